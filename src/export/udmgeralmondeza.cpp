// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeralmondeza.h"

#include "ambiente.h"
#include "arquivocomum.h"
#include "excecoes.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "query.h"
#include "secoesxml.h"
#include "configuracao.h"
#include "echkcnpj.h"
#include "echkcpf.h"
#include "formatadores.h"
#include "funcoes.h"
#include "textoxml.h"
#include "udmxml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QTextCursor>
#include <QTextDocument>

// Backs an export run: it keeps the run's settings, its error log and its status list, checks the
// database before the export, prints what the checks find and renumbers the period's ledger lines.
// defineExecucao takes over the run's choices; the code doing the export then reports through
// RetornoUdmGeral, which passes errors, status, caption and progress on to TudmGeral. The checks
// query through dm->Conexao, fill client data sets and turn their rows into text documents for
// imprimeRelatorio. The global udmGeral is set by the constructor and read by the progress
// callback for the caption, so the callback works, without a caption, when no instance exists.
TudmGeral* udmGeral = nullptr;

namespace {

// Precision and scale are left at their defaults, so a decimal field needs them set on the
// returned definition before it is used, as the constructor does for "valor".
CampoDef campo(const char* nome, TipoCampo tipo, int tamanho = 0)
{
    CampoDef c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

// Answer of VALIDA_CPF_CNPJ for a document that fails its check; it is as long as a CNPJ,
// whichever kind of document was asked about.
const QString zeros = QStringLiteral("00000000000000");

/// The revenue codes of the budget and of its deductions with the court's
/// codes they map to.
const QString sqlReceitas = QStringLiteral(
    "SELECT DISTINCT R.CODRENUMERO AS CODRE, SUBSTRING(O.CODRENUMERO FROM 1 FOR 8) AS COD_TCE "
    "FROM RECDIS D "
    "INNER JOIN RECTAB R ON R.CODRE = D.CODRE "
    "LEFT JOIN RECTAB O ON O.CODRE = R.CODRE_ORIGEM "
    "WHERE R.VALIDO = 'S' AND R.TIPO = 'A' AND D.EXTRA = 'N' AND D.CODRE NOT LIKE '9%' "
    "UNION "
    "SELECT DISTINCT REPLACE(X.COD_TCE, '.', '') AS CODRE, "
    "SUBSTRING(X.COD_TCE FROM 1 FOR 2) || SUBSTRING(O.CODRENUMERO FROM 1 FOR 8) AS COD_TCE "
    "FROM RECORC_DEDUCOES X "
    "LEFT JOIN RECTAB R ON R.CODRE = X.CODRE "
    "LEFT JOIN RECTAB O ON O.CODRE = R.CODRE_ORIGEM "
    "ORDER BY 1");

/// Budget units of the run's entities, from the budget records, the old
/// units of commitments and those of the payables at 1 January.
const QString sqlUnidadesPorEntidade = QStringLiteral(
    "SELECT DISTINCT U.CODLO, CAST(SUBSTRING(U.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOME, E.EMPRESA "
    "FROM TABUNIDADE U "
    "INNER JOIN DESDIS D ON D.CODLO = U.CODLO "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE D.EXTRA = 'N' AND U.CODLO IS NOT NULL AND U.CODLO <> '' %1 "
    "UNION "
    "SELECT DISTINCT U.CODLO, CAST(SUBSTRING(U.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOME, E.EMPRESA "
    "FROM DESPES P "
    "INNER JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT "
    "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE D.EMPRESA IS NOT NULL AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> '' %1 "
    "UNION "
    "SELECT DISTINCT U.CODLO, CAST(SUBSTRING(U.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS NOME, E.EMPRESA "
    "FROM CALCULA_APAGAR((SELECT FIRST 1 CAST('01.01.' || C.MEXER AS DATE) FROM CADCLI C)) R "
    "INNER JOIN DESPES P ON P.PKEMP = R.PKEMP "
    "INNER JOIN DESDIS D ON D.FICHA = R.FICHA "
    "INNER JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
    "WHERE D.BALCO STARTING WITH '3211' AND R.VADEM > 0 AND P.CODLO_ANT IS NOT NULL AND P.CODLO_ANT <> '' %1 "
    "ORDER BY 1");

/// Bank accounts without the court classification, and cash accounts
/// classified other than '0'; %1 is the entity condition on C.EMPRESA
/// (filtroEmpresas, its values bound).
const QString sqlContasSemClassificacao = QStringLiteral(
    "SELECT 1 AS ORDEM, CAST('CONTA BANCÁRIA SEM CLASSIFICAÇÃO NOR/VA' AS VARCHAR(60)) AS ERRO, "
    "C.EMPRESA, C.BANCO, C.AGENCIA, C.CONTA, C.CONTAC, "
    "CAST(CASE WHEN C.BALCO STARTING WITH '3111' THEN 'SIM' ELSE 'NAO' END AS VARCHAR(3)) AS CAIXA, C.CLASSPI "
    "FROM DESCON C "
    "WHERE (C.CLASSPI IS NULL OR TRIM(C.CLASSPI) = '') %1 "
    "UNION ALL "
    "SELECT 2, CAST('CONTA CAIXA COM CLASSIFICAÇÃO NOR/VA ERRADO' AS VARCHAR(60)), "
    "C.EMPRESA, C.BANCO, C.AGENCIA, C.CONTA, C.CONTAC, "
    "CAST(CASE WHEN C.BALCO STARTING WITH '3111' THEN 'SIM' ELSE 'NAO' END AS VARCHAR(3)), C.CLASSPI "
    "FROM DESCON C "
    "WHERE C.BALCO STARTING WITH '3111' AND COALESCE(TRIM(C.CLASSPI), '') <> '0' %1 "
    "ORDER BY 1, 3, 6");

/// One difference between a budget ficha and its budget line.
QString diferencaFicha(int seq, const char* tipo, const char* execucao, const char* orcamento)
{
    // IS DISTINCT FROM makes a null on one side a difference and a null on both sides a match,
    // which a plain <> would miss. The number goes in first; the three texts then replace %2 to %4
    // in one pass, so text put in is not searched for markers again. %3 and %4 are SQL
    // expressions, not values, and must come from constants. The trailing space lets UNION ALL be
    // appended.
    return QStringLiteral("SELECT %1 AS SEQ, CAST('%2' AS VARCHAR(30)) AS TIPO, D.EMPRESA, D.FICHA, "
                          "CAST(%3 AS VARCHAR(20)) AS EXECUCAO, CAST(%4 AS VARCHAR(20)) AS ORCAMENTO "
                          "FROM DESDIS D INNER JOIN DESORC O ON O.FICHA = D.FICHA "
                          "WHERE %3 IS DISTINCT FROM %4 ")
        .arg(seq)
        .arg(QString::fromUtf8(tipo), QString::fromLatin1(execucao), QString::fromLatin1(orcamento));
}

// The six selects share one column layout, and the final ORDER BY goes by position: kind of
// difference, entity, ficha. ppRelFonte starts a heading whenever TIPO changes, so it needs the
// rows of a kind together. The economic category is compared on its first 9 characters, so two
// codes that differ from the 10th on count as equal.
const QString sqlFichasDiferentes = diferencaFicha(1, "FUNCAO", "D.FUNCAO", "O.FUNCAO")
    + QStringLiteral("UNION ALL ") + diferencaFicha(2, "SUBFUNCAO", "D.SUBFUNCAO", "O.SUBFUNCAO")
    + QStringLiteral("UNION ALL ") + diferencaFicha(3, "PROGRAMA", "D.PROGRAMA", "O.PROGRAMA")
    + QStringLiteral("UNION ALL ") + diferencaFicha(4, "AÇÃO", "D.PROJATIV", "O.PROJATIV")
    + QStringLiteral("UNION ALL ")
    + diferencaFicha(5, "CATEGORIA ECONOMICA", "SUBSTRING(D.CATEC FROM 1 FOR 9)", "SUBSTRING(O.CATEC FROM 1 FOR 9)")
    + QStringLiteral("UNION ALL ") + diferencaFicha(6, "FONTE", "D.FONGRUPO", "O.FONGRUPO")
    + QStringLiteral("ORDER BY 1, 3, 4");

// The numbering continues after the six kinds of sqlFichasDiferentes, and ppRelFonte tests for 7
// to decide whether a difference column is printed. Fichas with no positive amount in DESDIS are
// left out of both halves. The difference is budget minus execution: 100.00 in DESDIS against
// 150.00 in DESORC gives 50.00. Kind 8 has no budget line, hence its null amounts.
const QString sqlDotacoesDiferentes = QStringLiteral(
    "SELECT 7 AS SEQ, CAST('DOTAÇÃO COM VALOR DIFERENTE' AS VARCHAR(40)) AS TIPO, D.EMPRESA, D.FICHA, "
    "CAST(D.DOTAC AS NUMERIC(15,2)) AS EXECUCAO, CAST(O.DOTAC AS NUMERIC(15,2)) AS ORCAMENTO, "
    "CAST(O.DOTAC - D.DOTAC AS NUMERIC(15,2)) AS DIFERENCA "
    "FROM DESDIS D INNER JOIN DESORC O ON O.FICHA = D.FICHA "
    "WHERE D.DOTAC > 0 AND D.DOTAC IS DISTINCT FROM O.DOTAC "
    "UNION ALL "
    "SELECT 8, CAST('DOTAÇÃO NÃO EXISTE NO ORÇAMENTO' AS VARCHAR(40)), D.EMPRESA, D.FICHA, "
    "CAST(D.DOTAC AS NUMERIC(15,2)), CAST(NULL AS NUMERIC(15,2)), CAST(NULL AS NUMERIC(15,2)) "
    "FROM DESDIS D "
    "WHERE D.DOTAC > 0 AND NOT EXISTS (SELECT 1 FROM DESORC O WHERE O.FICHA = D.FICHA) "
    "ORDER BY 1, 3, 4");

// A null becomes an empty cell, which keeps "no value" apart from a real zero, printed as 0,00. An
// amount of 1234.5 comes out as 1.234,50.
QString valorReal(const Valor& v)
{
    return v.nulo() ? QString() : QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.flutuante(), 'f', 2);
}

/// A text document with the checks' report header: titles, year, client.
QTextDocument* novoRelatorio(QObject* dono, const QStringList& titulos, const QString& exercicio)
{
    // The owner is a safeguard: the callers delete the document themselves once it is printed,
    // which also takes it off the owner's list of children.
    auto* doc = new QTextDocument(dono);
    QTextCursor c(doc);
    QTextCharFormat negrito;
    negrito.setFontWeight(QFont::Bold);
    negrito.setFontPointSize(11);
    QTextCharFormat normal;
    normal.setFontPointSize(9);
    bool primeiro = true;
    for (const QString& t : titulos) {
        // A new document already holds one empty block, so the first title goes into it and only
        // the later titles need a block of their own.
        if (!primeiro)
            c.insertBlock();
        primeiro = false;
        c.insertText(t, negrito);
    }
    // The first CADCLI row supplies the client's lines, read by position: 0 name, 1 address, 2
    // CNPJ. With no row the lines are still written, with blanks for the values, so the header
    // keeps its shape.
    const PacoteDados cli = dm->Conexao->consultar(QStringLiteral("SELECT CLNT1, ENDERE, CGC FROM CADCLI"));
    const auto valor = [&](int i) { return cli.linhas.isEmpty() ? QString() : textoDeValor(cli.linhas.first()[i]); };
    c.insertBlock();
    c.insertText(QStringLiteral("Exercício: ") + exercicio, normal);
    c.insertBlock();
    c.insertText(valor(0), normal);
    c.insertBlock();
    c.insertText(valor(1) + QStringLiteral("   CNPJ: ") + valor(2), normal);
    // Leaves an empty line under the header, because linha opens a block of its own before it
    // writes.
    c.insertBlock();
    return doc;
}

// Works from a fresh cursor moved to the end, so callers pass just the document and lines are
// appended in call order. An empty text gives a blank line, which the reports use to part their
// groups.
void linha(QTextDocument* doc, const QString& texto)
{
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    QTextCharFormat normal;
    normal.setFontPointSize(9);
    c.insertBlock();
    c.insertText(texto, normal);
}

} // namespace

// A step wins over the other two modes, and pTotal is then ignored. Adding to the total keeps the
// steps already made: a bar at 40 of 100 given 50 more stands at 40 of 150. With both flags false
// the bar starts again from 0 with the new total.
void aplicaProgresso(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal)
{
    if (pInc)
        barra->setValue(barra->value() + 1);
    else if (pAddTotal)
        barra->setMaximum(barra->maximum() + pTotal);
    else {
        barra->setMaximum(pTotal);
        barra->setValue(0);
    }
}

// The first call answers true because the clock has not started yet. After that the clock restarts
// only on a true answer, so refused calls do not push the next refresh further away, however
// densely they arrive.
bool RitmoDaTela::agora()
{
    if (m_relogio.isValid() && m_relogio.elapsed() < intervaloMs)
        return false;
    m_relogio.start();
    return true;
}

namespace {

/// The steps a bar has taken since the screen last showed it: the bar
/// itself is set only when the screen is brought up to date, as a progress
/// bar repaints itself at once whenever a step moves it by a pixel (on
/// every step when it has fewer steps than pixels).
struct PassosDaBarra {
    RitmoDaTela ritmo;
    // Runs ahead of the bar while steps are pending; it is taken from the bar again when a new
    // batch of steps begins.
    int valor = 0;
    /// The bar's value when the steps not yet shown began, or the value last
    /// put on it: anything else found there was set by the screen itself,
    /// and the steps counted before it no longer count.
    int aplicado = 0;
    // True while valor holds steps the bar does not show yet.
    bool pendente = false;
};

} // namespace

// The bar must outlive the returned function, which keeps plain pointers to it and to the label.
// The label may be null, and then just the bar is refreshed.
TProgresso progressoDaBarra(QProgressBar* barra, QLabel* rotulo)
{
    // the bar counts every step, but it is shown, and the screen's events
    // (the "Cancelar" click among them) handled, a few dozen times a
    // second, at a new total and at a section's last step: painting on
    // every row of a section cost the run far more than the rows themselves
    auto passos = std::make_shared<PassosDaBarra>();
    // The counters are held by a shared pointer, so copies of this function go on counting
    // together instead of each starting from its own state.
    return [barra, rotulo, passos](QObject*, bool pAddTotal, bool pInc, int pTotal) {
        PassosDaBarra& p = *passos;
        // While steps are waiting, the bar should still hold the value it had when they began. If
        // it does not, the waiting steps are dropped, as writing them would undo what the screen
        // has set.
        if (p.pendente && barra->value() != p.aplicado)
            p.pendente = false;
        if (pInc) {
            // as the bar takes a value: none beyond its range, unless it has
            // none (a bar that only shows work going on)
            if (!p.pendente) {
                p.valor = barra->value();
                p.aplicado = p.valor;
            }
            // A bar whose minimum and maximum are both 0 is in Qt's busy mode and has no upper
            // limit, so its steps are counted without end.
            const bool semFaixa = barra->maximum() == 0 && barra->minimum() == 0;
            if (semFaixa || p.valor + 1 <= barra->maximum()) {
                ++p.valor;
                p.pendente = true;
            }
            // The rhythm is asked first, so its clock restarts even when the last step would have
            // been shown anyway. With a maximum of 1000, step 999 may be held back, but step 1000
            // is put on the bar at once. A step beyond the maximum leaves nothing pending and
            // passes only when the rhythm allows it.
            if (!p.ritmo.agora() && !(p.pendente && p.valor == barra->maximum()))
                return;
        } else {
            // Steps already counted go on the bar before its total changes. With the bar at 40, 5
            // steps waiting and 50 added to the total, the bar moves to 45 first; otherwise those
            // 5 would be lost when pendente is cleared.
            if (p.pendente)
                barra->setValue(p.valor);
            p.pendente = false;
            aplicaProgresso(barra, pAddTotal, false, pTotal);
            // The answer is not needed, since a new total is shown in any case; the call lets the
            // clock restart if its interval has passed.
            p.ritmo.agora();
        }
        if (p.pendente) {
            barra->setValue(p.valor);
            p.pendente = false;
        }
        p.aplicado = barra->value();
        barra->update();
        // The caption is the text last stored by RetornoUdmGeral::legenda, so it reaches the label
        // at a refresh and not at the moment it is set.
        if (rotulo && udmGeral)
            rotulo->setText(udmGeral->_lblStatusCaption);
        // Event handlers run inside this call, in the middle of the caller's loop. Flags and data
        // they touch may have changed when the step returns, so a caller should not rely on values
        // it read before reporting progress.
        QCoreApplication::processEvents();
    };
}

// The data sets have this object as their parent and are prepared here without touching the
// database; their queries run when the methods need them.
TudmGeral::TudmGeral(QObject* dono)
    : TudmGeralBase(dono), EvCheckCPF1(new TEvCheckCPF(this)), cdsXML_Erros(new ClientDataSet(this)),
      cdsTEMP(new ClientDataSet(this)), cdsConta(new ClientDataSet(this)), cdsFonte(new ClientDataSet(this)),
      cdsDotac(new ClientDataSet(this)), cdsREC(new ClientDataSet(this))
{
    setObjectName(QStringLiteral("udmGeral"));
    // The newest instance takes the global pointer, even from one that is still alive.
    udmGeral = this;
    EvCheckCPF1->setObjectName(QStringLiteral("EvCheckCPF1"));
    EvCheckCPF1->setValid(true);

    cdsXML_Erros->setObjectName(QStringLiteral("cdsXML_Erros"));
    CampoDef resumo = campo("RESUMO_SOULUCAO", TipoCampo::Texto, 250);
    cdsXML_Erros->adicionarCampoCalculado(resumo);
    // Order and widths are relied on elsewhere: ESCREVE_ERRO rebuilds its keys from positions 0, 2
    // and 3 (SEQ, TIPO, ID) and cuts TIPO and ID at 60 characters. A change here must be made
    // there too, or repeated errors will no longer be recognised.
    cdsXML_Erros->definirCampos({campo("SEQ", TipoCampo::Inteiro), campo("STATUS", TipoCampo::Texto, 1),
                                 campo("TIPO", TipoCampo::Texto, 60), campo("ID", TipoCampo::Texto, 60),
                                 campo("ERRO", TipoCampo::Texto, 256), campo("SOLUCAO", TipoCampo::Memo)});
    // The calculated field holds the first 250 characters of the SOLUCAO memo, the width it was
    // defined with, so a list can show the solution as ordinary text.
    cdsXML_Erros->aoCalcular = [](ClientDataSet& ds) {
        ds.setCampo(QStringLiteral("RESUMO_SOULUCAO"), ds.campo(QStringLiteral("SOLUCAO")).texto().left(250));
    };
    cdsXML_Erros->criarDataSet();
    // Orders the log by section number and then by identifier, whatever order the errors were
    // reported in.
    cdsXML_Erros->adicionarIndice(QStringLiteral("IDX_SEQ_ID"), QStringLiteral("SEQ;ID"));
    cdsXML_Erros->setIndice(QStringLiteral("IDX_SEQ_ID"));

    cdsTEMP->setObjectName(QStringLiteral("cdsTEMP"));
    CampoDef valor = campo("valor", TipoCampo::Decimal);
    valor.precisao = 18;
    valor.escala = 4;
    // Only the layout is set here; SALVA_LOG creates the data set at its first entry, and
    // salvaLogLancamentos takes an inactive one to mean that nothing was logged.
    cdsTEMP->definirCampos({campo("sequencia", TipoCampo::Texto, 10), campo("balco", TipoCampo::Texto, 17),
                            campo("tiponaturezalancamento", TipoCampo::Texto, 1), valor,
                            campo("tipo", TipoCampo::Texto, 6), campo("obs", TipoCampo::Texto, 80)});

    cdsREC->setObjectName(QStringLiteral("cdsREC"));
    // The connection is set just before opening, in DEVOLVE_RECEITA, so dm need not be connected
    // when this object is built.
    cdsREC->setComandoSql(sqlReceitas);

    // No query yet: it depends on the chosen entities, and abreContas sets it.
    cdsConta->setObjectName(QStringLiteral("cdsConta"));
    cdsFonte->setObjectName(QStringLiteral("cdsFonte"));
    cdsFonte->setComandoSql(sqlFichasDiferentes);
    cdsDotac->setObjectName(QStringLiteral("cdsDotac"));
    cdsDotac->setComandoSql(sqlDotacoesDiferentes);
}

TudmGeral::~TudmGeral()
{
    // An older instance destroyed after a newer one was created must not clear the pointer the
    // newer one now owns.
    if (udmGeral == this)
        udmGeral = nullptr;
}

// Has to run before the methods that use these members, as it is the step that copies the run's
// choices into them.
void TudmGeral::defineExecucao(const Execucao& execucao)
{
    // In a Qt date format two single quotes stand for one quote in the output. The texts therefore
    // come out already quoted, as day, month and year parted by dots, ready to be placed in SQL as
    // date literals; quoting them again would break the statement.
    const QString formato = QStringLiteral("''dd.MM.yyyy''");
    sDtIni = execucao.inicio.toString(formato);
    sDtFim = execucao.fim.toString(formato);
    // The condition names TABEMPRESA.EMPRESA in full, so it fits only queries that use that table
    // without an alias. The other checks build their own condition for their own column.
    FILTRO_EMPRESA = filtroEmpresas(execucao.empresas, execucao.consolidado, QStringLiteral("TABEMPRESA.EMPRESA"));
    edEmpresa = execucao.empresa;
    cboMesTELMIR = linhaDoMes(execucao.mes);
    edUnidade = execucao.codigoUnidade;
    lblNome = execucao.nomeUnidade;
    edContador = execucao.cpfContador;
    edGestor = execucao.cpfGestor;
    CaminhoTXT = execucao.pasta;
    TipoNEMPG = execucao.tipoNEMPG;
}

// Records an error once for each combination of section number, TIPO and ID. A later report with
// the same three is dropped even if its message or solution differs, so the first one stands.
// ComErro is raised only when a row is added.
void TudmGeral::ESCREVE_ERRO(int SEQ, const QString& TIPO_, const QString& ID_, const QString& Erro_,
                             const QString& Solucao_)
{
    // the log is saved as XML: what XML cannot carry is dropped, as the
    // files' writers drop it, so no datum's character can refuse the log
    const QString TIPO = textoXmlValido(TIPO_);
    const QString ID = textoXmlValido(ID_);
    const QString Erro = textoXmlValido(Erro_);
    const QString Solucao = textoXmlValido(Solucao_);
    // the log may have been emptied or reloaded behind our back
    if (m_registrados.size() != cdsXML_Erros->quantidade()) {
        // A difference in count shows that the key set no longer matches the log, and the keys are
        // rebuilt from the stored rows. carregaLogErros relies on this: it clears the set and
        // leaves the rebuilding to the next error reported.
        m_registrados.clear();
        for (int i = 0; i < cdsXML_Erros->quantidade(); ++i)
            m_registrados.insert(QString::number(cdsXML_Erros->valorNaPosicao(i, 0).toInt()) + QChar(0x1F)
                                 + textoDeValor(cdsXML_Erros->valorNaPosicao(i, 2)) + QChar(0x1F)
                                 + textoDeValor(cdsXML_Erros->valorNaPosicao(i, 3)));
    }
    // keyed as stored: an identifier longer than its field is the same row
    // as its first 60 characters, and two sections sharing a number keep
    // each its own rows
    const QString chave = QString::number(SEQ) + QChar(0x1F) + TIPO.left(60) + QChar(0x1F) + ID.left(60);
    // The parts of the key are joined by the control character 0x1F, which XML cannot carry and
    // which cleaned text therefore does not contain. Without a separator, "A" with "BC" and "AB"
    // with "C" would give the same key.
    if (m_registrados.contains(chave))
        return;
    cdsXML_Erros->acrescentar();
    cdsXML_Erros->setCampo(QStringLiteral("SEQ"), SEQ);
    cdsXML_Erros->setCampo(QStringLiteral("STATUS"), QStringLiteral("E"));
    cdsXML_Erros->setCampo(QStringLiteral("TIPO"), TIPO);
    cdsXML_Erros->setCampo(QStringLiteral("ID"), ID);
    cdsXML_Erros->setCampo(QStringLiteral("ERRO"), Erro);
    cdsXML_Erros->setCampo(QStringLiteral("SOLUCAO"), Solucao);
    cdsXML_Erros->postar();
    m_registrados.insert(chave);
    ComErro = true;
}

// A section calls this first with "2", which adds its row, and later with its result; the later
// calls name no row, so the order matters. A result of "1" with 12 records fills in the count and
// the file name and sets icon 1. With no records the condition is ignored and icon 3 is set.
void TudmGeral::ESCREVE_ESTATUS_XML(const QString& ELEMENTO, const QString& ARQUIVO, const QString& CONDICAO,
                                    int REGISTROS)
{
    // A run without a status list is allowed, and its status calls do nothing.
    if (!listaStatus)
        return;
    if (CONDICAO == QStringLiteral("2")) {
        listaStatus->adicionaElemento(ELEMENTO);
    } else if (CONDICAO == QStringLiteral("3")) {
        listaStatus->defineIcone(3);
    } else if (REGISTROS > 0) {
        listaStatus->defineRegistros(QString::number(REGISTROS), ARQUIVO + QStringLiteral(".xml"));
        listaStatus->defineIcone(CONDICAO.toInt());
    } else {
        listaStatus->defineIcone(3);
    }
}

// Returns the bare digits of a valid document and the constant zeros for any other, so callers get
// a string of digits in every case. The checking is done by the components of dmXML, which must
// exist.
QString TudmGeral::VALIDA_CPF_CNPJ(const QString& DOCUMENTO)
{
    QString texto = LimpaTextoXml(DOCUMENTO);
    texto.remove(QLatin1Char('-'));
    // callers want digits: the length that decides CPF or CNPJ is the digits'
    const QString digitos = SomenteDigitos(texto);
    bool valido;
    // Exactly 14 digits are checked as a CNPJ; any other length goes to the CPF check, which is
    // left to refuse what is too short or too long.
    if (digitos.size() == 14) {
        dmXML->EvCheckCNPJ1->setCNPJ(texto);
        valido = dmXML->EvCheckCNPJ1->Valid();
    } else {
        dmXML->EvCheckCPF1->setCPF(texto);
        valido = dmXML->EvCheckCPF1->Valid();
    }
    // An empty document is turned into zeros whatever the CPF component answered for it.
    if (!valido || digitos.isEmpty())
        return zeros;
    return digitos;
}

// Gives the court's code for a budget code, or an empty string when the code is blank, unknown or
// ambiguous. The comparison is exact: surrounding spaces matter, although a text made of spaces
// alone is treated as blank. Once loaded, the table is kept, so later changes in the database are
// not seen by this object.
QString TudmGeral::DEVOLVE_RECEITA(const QString& RECEITA)
{
    if (RECEITA.trimmed().isEmpty())
        return QString();
    // loaded once (again while the table is empty) and kept as a lookup by
    // budget code: every revenue line of the month asks, and a pass over the
    // entity's revenue table each time grew with it
    if (m_receitasTribunal.isEmpty()) {
        cdsREC->fechar();
        cdsREC->setConexao(dm->Conexao);
        cdsREC->abrir();
        for (cdsREC->primeiro(); !cdsREC->eof(); cdsREC->proximo()) {
            // The index operator creates the entry on first sight, and linhas then counts how many
            // rows share the budget code. A later row overwrites codigo, which does no harm
            // because a code with more than one row is not used.
            ReceitaTribunal& r = m_receitasTribunal[cdsREC->campo(QStringLiteral("CODRE")).texto()];
            r.codigo = cdsREC->campo(QStringLiteral("COD_TCE")).texto();
            ++r.linhas;
        }
        cdsREC->fechar();
    }
    const auto it = m_receitasTribunal.constFind(RECEITA);
    // One budget code with two court codes gives linhas 2, and the answer is empty rather than an
    // arbitrary choice between them.
    return it != m_receitasTribunal.constEnd() && it->linhas == 1 ? it->codigo : QString();
}

// Reshapes a commitment number by the kind of numbering in TIPO; a kind other than "D" or "M"
// returns it unchanged.
QString TudmGeral::DEVOLVE_NEMPG(const QString& EMPENHO, const QString& TIPO)
{
    if (TIPO == QStringLiteral("D")) {
        // Seven characters lose the fourth and gain a leading zero: 1234567 becomes 0123567. The
        // other branch expects eight and drops the fifth: 12345678 becomes 1234678. Both results
        // are seven characters long.
        if (EMPENHO.size() == 7)
            return QLatin1Char('0') + EMPENHO.mid(0, 3) + EMPENHO.mid(4, 3);
        return EMPENHO.mid(0, 4) + EMPENHO.mid(5, 3);
    }
    // Six characters are padded to seven, so 123456 becomes 0123456; other lengths pass through as
    // they are.
    if (TIPO == QStringLiteral("M"))
        return EMPENHO.size() == 6 ? QLatin1Char('0') + EMPENHO : EMPENHO;
    return EMPENHO;
}

IPCASPRef TudmGeral::getPCASP_OBJ() const
{
    // Gives an empty reference while the main data module does not exist, so callers have to test
    // it before use.
    return dm ? dm->PCASP_OBJ : IPCASPRef();
}

void TudmGeral::SALVA_LOG(const QString& SEQUENCIA, const QString& TIPONATUREZA, const QString& BALCO,
                          const QString& TIPO, const QString& OBS, const Decimal& VALOR)
{
    // These entries exist for diagnosis alone, so an ordinary run neither creates nor fills the
    // data set.
    if (!modoDesenvolvedor())
        return;
    if (!cdsTEMP->ativo())
        cdsTEMP->criarDataSet();
    cdsTEMP->acrescentar();
    cdsTEMP->setCampo(QStringLiteral("sequencia"), SEQUENCIA);
    cdsTEMP->setCampo(QStringLiteral("balco"), BALCO);
    cdsTEMP->setCampo(QStringLiteral("tiponaturezalancamento"), TIPONATUREZA);
    cdsTEMP->setCampo(QStringLiteral("tipo"), TIPO);
    cdsTEMP->setCampo(QStringLiteral("obs"), OBS);
    // Decimal is not a type QVariant knows by itself, so it is wrapped explicitly and keeps its
    // exact value instead of passing through a double.
    cdsTEMP->setCampo(QStringLiteral("valor"), QVariant::fromValue(VALOR));
    cdsTEMP->postar();
}

void TudmGeral::salvaLogLancamentos()
{
    // With no entry logged, no file is written and an earlier one is left as it was.
    if (!modoDesenvolvedor() || !cdsTEMP->ativo())
        return;
    cdsTEMP->salvarArquivo(preparaLogLancamentos());
}

// Removes hyphens, dots, slashes and commas; other characters, spaces and letters included, are
// kept, and nothing is validated.
QString TudmGeral::tirapontosCPF(const QString& texto)
{
    QString r = texto;
    for (QChar c : {QLatin1Char('-'), QLatin1Char('.'), QLatin1Char('/'), QLatin1Char(',')})
        r.remove(c);
    return r;
}

// Chooses between the entity's own data and the client's general data. An unknown Campo gives an
// empty string, and so does a missing row.
QString TudmGeral::Retorna_Entidade(const QString& Campo, const QString& Entidade)
{
    bool ok = false;
    // A text that is not a whole number skips the entity query, and the empty packet then leads to
    // the client's data just as an unknown entity would.
    const int empresa = Entidade.trimmed().toInt(&ok);
    const PacoteDados e = ok ? dm->Conexao->consultar(QStringLiteral("SELECT NOME, ENDERECO, CGC, MNOME FROM TABEMPRESA "
                                                                     "WHERE EMPRESA = :EMPRESA"),
                                                      {{QStringLiteral("EMPRESA"), empresa}})
                             : PacoteDados();
    const PacoteDados c = dm->Conexao->consultar(QStringLiteral("SELECT CLNT1, ENDERE, CID FROM CADCLI"));
    // Looks the column up by name, so the order of the selects is free, and answers an empty text
    // when the column or the row is missing.
    const auto valor = [](const PacoteDados& p, const char* nome) {
        const int i = indiceCampo(p.campos, QString::fromLatin1(nome));
        return i < 0 || p.linhas.isEmpty() ? QString() : textoDeValor(p.linhas.first()[i]).trimmed();
    };
    // MNOME equal to "T" makes the entity appear under its own name; any other value, null
    // included, selects the client's.
    const bool daEntidade = valor(e, "MNOME") == QStringLiteral("T");
    if (Campo == QStringLiteral("NOME"))
        return daEntidade ? valor(e, "NOME") : valor(c, "CLNT1");
    if (Campo == QStringLiteral("ENDERECO"))
        return daEntidade ? valor(e, "ENDERECO") : valor(c, "ENDERE");
    if (Campo == QStringLiteral("CIDADE"))
        return valor(c, "CID");
    // No fallback here: without its own identity the entity gets an empty CNPJ, while name and
    // address come from CADCLI.
    if (Campo == QStringLiteral("CNPJ"))
        return daEntidade ? valor(e, "CGC") : QString();
    return QString();
}

// Counts line feeds in the raw bytes, so the encoding is not decoded. "a", line feed, "b" counts 1
// + 1 = 2, and the same text ending in a line feed also counts 2. A missing, empty or unreadable
// file gives 0, which ESCREVE_ESTATUS shows as icon 3.
int TudmGeral::QuantasLin(const QString& nomeDoArquivo)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = leArquivoComum(nomeDoArquivo);
    } catch (const ErroLeituraArquivo&) {
        return 0;
    }
    if (!bytes || bytes->isEmpty())
        return 0;
    // a last line without its line feed counts too
    return int(bytes->count('\n')) + (bytes->endsWith('\n') ? 0 : 1);
}

QString TudmGeral::arquivoLogErros()
{
    // The name is appended without a separator, so the folder has to end with one.
    return pastaPrograma() + QStringLiteral("LOG_ERROS.XML");
}

// Writes the emptied log to disk at once, so that a later carregaLogErros does not bring back the
// errors of an earlier run.
void TudmGeral::esvaziaLogErros()
{
    cdsXML_Erros->esvaziar();
    m_registrados.clear();
    cdsXML_Erros->salvarArquivo(arquivoLogErros());
}

void TudmGeral::salvaLogErros()
{
    cdsXML_Erros->salvarArquivo(arquivoLogErros());
}

void TudmGeral::carregaLogErros()
{
    cdsXML_Erros->carregarArquivo(arquivoLogErros());
    // The index is selected again after loading, to restore the order by section and identifier
    // that the constructor set up.
    cdsXML_Erros->setIndice(QStringLiteral("IDX_SEQ_ID"));
    m_registrados.clear();
}

// Builds one text block of four labelled lines per logged error, reading rows by position so that
// the log's current record need not be moved.
QStringList blocosRelErro(ClientDataSet* log)
{
    QStringList r;
    for (int i = 0; i < log->quantidade(); ++i) {
        const auto texto = [&](const char* nome) {
            return textoDeValor(log->valorNaPosicao(i, log->indiceCampo(QString::fromLatin1(nome))));
        };
        r.append(QStringLiteral("TIPO: ") + texto("TIPO") + QLatin1Char('\n') + QStringLiteral("ID: ") + texto("ID")
                 + QLatin1Char('\n') + QStringLiteral("ERRO:") + texto("ERRO") + QLatin1Char('\n')
                 + QStringLiteral("SOLUÇÃO: ") + texto("SOLUCAO"));
    }
    return r;
}

// Unlike the reports of the checks, this one gets the client's data from its caller and does not
// query CADCLI. The rows come from the log in memory, so a saved log must be loaded first.
void TudmGeral::imprimeRelErro(DestinoRelatorio destino, const QString& cliente, const QString& endereco,
                               const QString& cnpj, const QString& arquivoPdf)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat titulo;
    titulo.setFontWeight(QFont::Bold);
    titulo.setFontPointSize(12);
    c.insertText(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO TELMIR"), titulo);
    QTextCharFormat normal;
    normal.setFontPointSize(9);
    c.insertBlock();
    c.insertText(QStringLiteral("Exercício: ") + mexer, normal);
    c.insertBlock();
    c.insertText(cliente, normal);
    c.insertBlock();
    c.insertText(endereco + QStringLiteral("   CNPJ: ") + cnpj, normal);
    for (const QString& bloco : blocosRelErro(cdsXML_Erros)) {
        // Two blocks are inserted so that an empty line parts one error from the next; the line
        // feeds inside the text separate its four fields.
        c.insertBlock();
        c.insertBlock();
        c.insertText(bloco, normal);
    }
    imprimeRelatorio(doc, destino, QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO TELMIR"), arquivoPdf);
}

// Counterpart of ESCREVE_ESTATUS_XML for text files: ARQ is the row's title when CONDICAO is "2"
// and the path of the finished file when the result is reported. The file must be complete and
// closed by then, as its line count and size are read from disk.
void TudmGeral::ESCREVE_ESTATUS(const QString& ARQ, const QString& CONDICAO)
{
    if (!listaStatus)
        return;
    if (CONDICAO == QStringLiteral("2")) {
        listaStatus->adicionaElemento(ARQ);
        return;
    }
    if (CONDICAO == QStringLiteral("3")) {
        listaStatus->defineIcone(3);
        return;
    }
    const QFileInfo info(ARQ);
    const int linhas = QuantasLin(ARQ);
    // Size in units of 1024 bytes with a decimal comma: 2560 bytes give "2,50 Kb".
    const QString tamanho = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(info.size()) / 1024.0, 'f', 2)
        + QStringLiteral(" Kb");
    listaStatus->defineDetalhesArquivo(QString::number(linhas), info.lastModified().toString(QStringLiteral("dd/MM/yyyy")),
                                       tamanho, info.fileName());
    // An empty or unreadable file shows icon 3 even if the caller reported success.
    listaStatus->defineIcone(linhas == 0 ? 3 : CONDICAO.toInt());
}

// Stores the data set as XML in XMLFORFILES, one row per file name, replacing the content when the
// name is already there. The content comes from CDS and not from the file, which is merely renamed
// afterwards if it exists.
void TudmGeral::SAVE_XML_DB_VAZIO(ClientDataSet* CDS, const QString& ARQUIVO)
{
    const QFileInfo info(ARQUIVO);
    // Upper case makes the name a stable key, so the same file written with different case updates
    // one row instead of adding another.
    const QString nome = info.fileName().toUpper();
    // Pending changes are merged first, so that the packet holds the final rows and not a list of
    // edits.
    CDS->mesclarAlteracoes();
    const QByteArray pacote = pacoteParaXml(CDS->pacote());
    ClientDataSet xml;
    xml.setConexao(dm->Conexao);
    xml.setComandoSql(QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO =:NOME"));
    xml.setParametro(QStringLiteral("NOME"), nome);
    xml.abrir();
    if (xml.vazio()) {
        xml.acrescentar();
        xml.setCampo(QStringLiteral("NOMEARQUIVO"), nome);
    } else {
        xml.editar();
    }
    xml.setCampo(QStringLiteral("ARQUIVO"), pacote);
    xml.postar();
    xml.aplicarAtualizacoes(-1);
    // stored or not, the file is marked as taken in
    if (info.exists())
        QFile::rename(ARQUIVO, info.absolutePath() + QStringLiteral("/_IMPORTADO_") + info.fileName());
}

// Answers true only when there are repeated units and cdsUNIDADE_REL has rows for them; in that
// case it has also shown a message and printed one or two reports. Needs dmXML and an open
// connection.
bool TudmGeral::UNIDADE_ORCAMENTARIA_DUPLICADA(const QList<int>& empresas, bool consolidado)
{
    ClientDataSet* unidades = dmXML->cdsUNIDADE;
    unidades->fechar();
    unidades->setConexao(dm->Conexao);
    // The entity condition replaces %1 in all three parts of the union; the matching values are
    // bound by name on the next line, so both must be built from the same list of entities.
    unidades->setComandoSql(sqlUnidadesPorEntidade.arg(filtroEmpresas(empresas, consolidado, QStringLiteral("E.EMPRESA"))));
    unidades->parametros() = parametrosEmpresas(empresas);
    unidades->abrir();
    QStringList duplicadas;
    QString anterior;
    bool primeiro = true;
    // The query sorts by CODLO and its UNION removes identical rows, so neighbouring rows with one
    // code differ in entity or in unit name. A unit found under entities 1 and 2 gives two rows
    // and is added to the list once.
    for (unidades->primeiro(); !unidades->eof(); unidades->proximo()) {
        const QString codigo = unidades->campo(QStringLiteral("CODLO")).texto();
        if (!primeiro && codigo == anterior && !duplicadas.contains(codigo, Qt::CaseInsensitive))
            duplicadas.append(codigo);
        anterior = codigo;
        primeiro = false;
    }
    unidades->fechar();
    if (duplicadas.isEmpty())
        return false;

    // The list is captured by copy because the data sets keep this function as their filter, and
    // they outlive this call.
    const auto nasDuplicadas = [duplicadas](const ClientDataSet::Registro& r) {
        return duplicadas.contains(r.campo(QStringLiteral("CODLO")).texto(), Qt::CaseInsensitive);
    };
    // Unlike cdsUNIDADE, this data set gets neither query nor connection here; both must already
    // be in place, and the same goes for cdsFICHA below.
    ClientDataSet* rel = dmXML->cdsUNIDADE_REL;
    rel->fechar();
    rel->abrir();
    rel->setFiltro(nasDuplicadas);
    rel->setFiltrado(true);
    bool achou = false;
    if (!rel->vazio()) {
        achou = true;
        Mensagem(QStringLiteral("Existem Unidade Orçamentárias Duplicadas,") + QuebraLinha()
                     + QStringLiteral("Verifique os Restos à Pagar que possam estar Em Entidade Diferentes com a Mesma "
                                      "Undiade Orçamentária,")
                     + QuebraLinha()
                     + QStringLiteral("Verifique Também se não Existema Mais de Um Agente Político Cadastra para a Mesma "
                                      "Unidade Orçamentária,")
                     + QuebraLinha()
                     + QStringLiteral("Verifique se a mesma unidade orçamentária não consta em mais de uma entidade!"),
                 TipoDialogo::Informacao, BotaoOK);
        QTextDocument* doc = novoRelatorio(this,
                                           {QStringLiteral("RELAÇÃO DE EMPENHO COM UNIDADE ORÇAMENTÁRIA DIFERENTE"),
                                            QStringLiteral("OU GESTORES / ORDENADORES IGUAIS COM DUAS OU MAIS UNIDADES "
                                                           "ORÇAMENTÁRIAS")},
                                           mexer);
        for (rel->primeiro(); !rel->eof(); rel->proximo()) {
            const auto t = [&](const char* n) { return rel->campo(QString::fromLatin1(n)).texto(); };
            linha(doc, QStringList{t("CODLO"), t("EMPENHO"), rel->campo(QStringLiteral("DATA")).data().toString(QStringLiteral("dd/MM/yyyy")),
                                   t("ENTIDADE"), t("NOME_ENTIDADE"), t("ACAO"), t("CPF")}
                           .join(QStringLiteral("   ")));
        }
        imprimeRelatorio(*doc, destinoRelatorios, QStringLiteral("RelUNIDADE"),
                         pastaRelatorios + QStringLiteral("/RelUNIDADE.pdf"));
        delete doc;

        ClientDataSet* fichas = dmXML->cdsFICHA;
        fichas->fechar();
        fichas->abrir();
        fichas->setFiltro(nasDuplicadas);
        fichas->setFiltrado(true);
        if (!fichas->vazio()) {
            QTextDocument* docF = novoRelatorio(
                this, {QStringLiteral("RELAÇÃO DE UNIDADES ORÇAMENTÁRIAS QUE CONSTAM EM MAIS DE UMA ENTIDADE")}, mexer);
            QString unidade;
            for (fichas->primeiro(); !fichas->eof(); fichas->proximo()) {
                const auto t = [&](const char* n) { return fichas->campo(QString::fromLatin1(n)).texto(); };
                // A heading is printed whenever the code changes from one row to the next, so the
                // grouping depends on rows of the same unit arriving together.
                if (t("CODLO") != unidade) {
                    unidade = t("CODLO");
                    linha(docF, QStringLiteral("LISTA DE FICHAS PARA UNIDADE: ") + unidade);
                    linha(docF, QStringLiteral("Telmir   Unidade   Ficha   Entidade"));
                }
                linha(docF, QStringList{t("TELMI"), t("CODLO"), t("FICHA"), t("EMPRESA") + QStringLiteral(" - ") + t("ENTIDADE")}
                                .join(QStringLiteral("   ")));
            }
            linha(docF, QStringLiteral("A mesma unidade orçamentária está sendo utilizada por mais de uma entidade: "
                                       "altere as fichas para que cada unidade pertença a uma única entidade."));
            imprimeRelatorio(*docF, destinoRelatorios, QStringLiteral("RelFICHA"),
                             pastaRelatorios + QStringLiteral("/RelFICHA.pdf"));
            delete docF;
        }
        // The data sets belong to dmXML and are shared, so the filter is switched off again before
        // leaving; they stay open.
        fichas->setFiltrado(false);
    }
    rel->setFiltrado(false);
    return achou;
}

namespace {

// The lines of the period in the order their new entry numbers are given;
// the columns after SEQUENCIA are those whose equality makes one entry. The
// account's class counts by the nature of its information (patrimonial 1 to
// 4, budget 5 and 6, control 7 and 8), the classes that balance each other.
const QString sqlLinhasAcertoSequencia = QStringLiteral(
    "SELECT SEQUENCIA, IE, DATAE, EVTCE, CHAVE,"
    " CASE WHEN SUBSTRING(BALCO FROM 1 FOR 1) IN ('1', '2', '3', '4') THEN 1"
    " WHEN SUBSTRING(BALCO FROM 1 FOR 1) IN ('5', '6') THEN 2"
    " WHEN SUBSTRING(BALCO FROM 1 FOR 1) IN ('7', '8') THEN 3 END AS CLASSE,"
    " UG"
    " FROM CONDIA_TCE WHERE DATAE >= :INI AND DATAE <= :FIM"
    " ORDER BY DATAE, UG, IE, EVTCE, CHAVE, 6, SEQUENCIA");

// rows numbered between two sends of the pending changes
constexpr int linhasPorAplicacao = 1500;

} // namespace

// Gives the lines of the period new entry numbers, with one number shared by consecutive lines
// that agree on date, event, key, account class and the other grouping columns. It reads all lines
// first, clears the old numbers, then writes the new ones.
void TudmGeral::AcertaSequenciaTELMIR(const Execucao& execucao)
{
    Conexao& c = *dm->Conexao;
    const Parametros periodo = execucao.periodo();
    const PacoteDados linhas = c.consultar(sqlLinhasAcertoSequencia, periodo);

    // one transaction for the whole renumbering, so that a failure leaves
    // the period as it was numbered before
    Transacao t(c);
    c.executar(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_TELMIR = NULL WHERE DATAE >= :INI AND DATAE <= :FIM"), periodo);

    QList<QPair<QVariant, qint64>> pendentes;
    const auto aplica = [&] {
        for (const auto& [sequencia, numero] : pendentes)
            c.executar(QStringLiteral("UPDATE CONDIA_TCE SET SEQ_TELMIR = :NUMERO WHERE SEQUENCIA = :SEQUENCIA"),
                       {{QStringLiteral("NUMERO"), numero}, {QStringLiteral("SEQUENCIA"), sequencia}});
        pendentes.clear();
    };
    QVariantList grupoAnterior;
    qint64 numero = 0;
    for (const QVariantList& linha : linhas.linhas) {
        // SEQUENCIA, the first column, identifies the line and is left out of the comparison; with
        // it, no two lines would ever form one entry.
        const QVariantList grupo = linha.mid(1);
        if (numero == 0 || grupo != grupoAnterior) {
            // Generators stand outside transactions, so a run that is rolled back leaves a gap in
            // the numbers rather than reusing them.
            numero = c.gerador(QStringLiteral("GEN_CONPLA_TELMIR_ID"));
            grupoAnterior = grupo;
        }
        pendentes.append({linha.first(), numero});
        // Equality is enough, since the list grows by one at a time and is emptied as soon as it
        // reaches the limit.
        if (pendentes.size() == linhasPorAplicacao)
            aplica();
    }
    // Sends the last partial batch; with nothing pending, as in a period without lines, it does
    // nothing.
    aplica();
    t.confirma();
}

// True means nothing was found: no line on an account of the four listed types lacks its
// commitment in DESPES. A line with a null PKEMP matches no commitment and is counted. There is no
// period condition, so the whole table is examined.
bool TudmGeral::VerificaRP()
{
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE C INNER JOIN CONPLA_TCE P ON P.BALCO = C.BALCO WHERE ") +
        secoesxml::especieDaContaEntre(QStringLiteral("P"), {QStringLiteral("(13)"), QStringLiteral("(14)"),
                                                             QStringLiteral("(15)"), QStringLiteral("(16)")}) +
        QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DESPES D WHERE D.PKEMP = C.PKEMP)"));
    // COUNT returns one row even when nothing matches, so the first value can be read without
    // checking for an empty result.
    return p.linhas.first().first().toLongLong() == 0;
}

// True when the account type recorded on the ledger lines agrees with the one in the account
// register. Null and empty are taken as equal, so null against '' passes while null against '1' is
// a mismatch. Lines whose account is not in DESCON are not examined.
bool TudmGeral::VerificaContas()
{
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral(
        "SELECT COUNT(*) FROM CONDIA_TCE C INNER JOIN DESCON D ON D.CONTA = C.CONTA "
        "WHERE COALESCE(C.CONTA_TIPO, '') <> COALESCE(D.CLASSPI, '')"));
    return p.linhas.first().first().toLongLong() == 0;
}

// Has to be called before RelClassPI, which walks cdsConta as it finds it. Whether the accounts
// are in order can be told from the data set being empty.
void TudmGeral::abreContas(const QList<int>& empresas, bool consolidado)
{
    cdsConta->fechar();
    cdsConta->setConexao(dm->Conexao);
    cdsConta->setComandoSql(sqlContasSemClassificacao.arg(filtroEmpresas(empresas, consolidado, QStringLiteral("C.EMPRESA"))));
    cdsConta->parametros() = parametrosEmpresas(empresas);
    cdsConta->abrir();
}

void TudmGeral::RelClassPI()
{
    QTextDocument* doc = novoRelatorio(this,
                                       {QStringLiteral("RELATORIO DE ERROS - EXPORTAÇÃO TELMIR"),
                                        QStringLiteral("INCONSISTÊNCIA NO CADASTRO DAS CONTAS")},
                                       mexer);
    QString grupo;
    bool primeiro = true;
    for (cdsConta->primeiro(); !cdsConta->eof(); cdsConta->proximo()) {
        const auto t = [&](const char* n) { return cdsConta->campo(QString::fromLatin1(n)).texto(); };
        // The query sorts by kind of error first, so comparing with the previous row is enough to
        // print each heading once.
        if (primeiro || t("ERRO") != grupo) {
            grupo = t("ERRO");
            primeiro = false;
            linha(doc, QString());
            linha(doc, grupo);
            linha(doc, QStringLiteral("ENTIDADE   BANCO   AGENCIA   CONTA   CONTA COMPLETA   CAIXA   CLASSIFICAÇÃO NOR/VA"));
        }
        linha(doc, QStringList{t("EMPRESA"), t("BANCO"), t("AGENCIA"), t("CONTA"), t("CONTAC"), t("CAIXA"), t("CLASSPI")}
                       .join(QStringLiteral("   ")));
    }
    linha(doc, QString());
    linha(doc, QStringLiteral("Corrija a classificação NOR/VA das contas bancárias no módulo Contas (cadastro de contas "
                              "bancárias) e, em seguida, refaça a abertura e os lançamentos de rotina no módulo "
                              "Diário/Razão."));
    imprimeRelatorio(*doc, destinoRelatorios, QStringLiteral("RelClassPI"),
                     pastaRelatorios + QStringLiteral("/RelClassPI.pdf"));
    delete doc;
}

// Prints the differences between execution and budget from cdsFonte and cdsDotac, which must have
// been opened beforehand; one that is not active is skipped, and the report then has just its
// introduction and the other part.
void TudmGeral::ppRelFonte()
{
    QTextDocument* doc = novoRelatorio(this,
                                       {QStringLiteral("RELATORIO DE ERROS - EXPORTAÇÃO TELMIR"),
                                        QStringLiteral("INCONSISTÊNCIA NAS CARACTERISTICAS DA FICHA")},
                                       mexer);
    linha(doc, QStringLiteral("As fichas da execução e do orçamento devem ter as mesmas características: função, "
                              "subfunção, programa, ação, categoria econômica, natureza, modalidade, elemento, fonte "
                              "e os valores da dotação."));
    QString grupo;
    bool primeiro = true;
    if (cdsFonte->ativo())
        for (cdsFonte->primeiro(); !cdsFonte->eof(); cdsFonte->proximo()) {
            const auto t = [&](const char* n) { return cdsFonte->campo(QString::fromLatin1(n)).texto(); };
            if (primeiro || t("TIPO") != grupo) {
                grupo = t("TIPO");
                primeiro = false;
                linha(doc, QString());
                linha(doc, QStringLiteral("FICHA   ") + grupo + QStringLiteral(" EXECUÇÃO   ") + grupo
                               + QStringLiteral(" ORÇAMENTO   ENTIDADE"));
            }
            linha(doc, QStringList{t("FICHA"), t("EXECUCAO"), t("ORCAMENTO"), t("EMPRESA")}.join(QStringLiteral("   ")));
        }
    // Starts the grouping afresh, so that the first row on amounts gets its heading whatever group
    // the previous loop ended with.
    primeiro = true;
    if (cdsDotac->ativo())
        for (cdsDotac->primeiro(); !cdsDotac->eof(); cdsDotac->proximo()) {
            const auto c = [&](const char* n) { return cdsDotac->campo(QString::fromLatin1(n)); };
            // Kind 7 has amounts on both sides and so a difference to show; kind 8 has no budget
            // line, so its heading and rows leave that column out.
            const bool comDiferenca = c("SEQ").inteiro() == 7;
            if (primeiro || c("TIPO").texto() != grupo) {
                grupo = c("TIPO").texto();
                primeiro = false;
                linha(doc, QString());
                linha(doc, grupo);
                linha(doc, QStringLiteral("FICHA   VALOR NA EXECUÇÃO   VALOR NO ORÇAMENTO   ENTIDADE")
                               + (comDiferenca ? QStringLiteral("   DIFERENÇA") : QString()));
            }
            QStringList colunas{c("FICHA").texto(), valorReal(c("EXECUCAO")), valorReal(c("ORCAMENTO")),
                                c("EMPRESA").texto()};
            if (comDiferenca)
                colunas.append(valorReal(c("DIFERENCA")));
            linha(doc, colunas.join(QStringLiteral("   ")));
        }
    imprimeRelatorio(*doc, destinoRelatorios, QStringLiteral("ppRelFonte"),
                     pastaRelatorios + QStringLiteral("/ppRelFonte.pdf"));
    delete doc;
}

// ------------------------------------------------------------ the screen's reporter

void RetornoUdmGeral::erro(int secao, const QString& tipo, const QString& id, const QString& mensagem,
                           const QString& solucao)
{
    // The log decides whether this is a repeat, so a section may report the same problem as often
    // as it meets it.
    m_geral.ESCREVE_ERRO(secao, tipo, id, mensagem, solucao);
}

void RetornoUdmGeral::estado(const QString& elemento, const QString& arquivo, const QString& condicao, int registros)
{
    m_geral.ESCREVE_ESTATUS_XML(elemento, arquivo, condicao, registros);
}

void RetornoUdmGeral::legenda(const QString& texto)
{
    // Only stored; the progress callback copies it to the label at its next refresh.
    m_geral._lblStatusCaption = texto;
}

void RetornoUdmGeral::progresso(Barra barra, bool adicionaTotal, bool avanca, int total)
{
    // A bar that was not set is an empty function, and calling one would throw, hence the test.
    // The first argument, the sender, is not used by the callbacks made in progressoDaBarra.
    const TProgresso& p = barra == Barra::Elemento ? m_geral.FProgressoBar1 : m_geral.FProgressoBar2;
    if (p)
        p(nullptr, adicionaTotal, avanca, total);
}

bool RetornoUdmGeral::parar()
{
    // Just reads the flag, so a running section has to ask again and again, and stops only where
    // it asks.
    return m_geral._Parar;
}

bool RetornoUdmGeral::pergunta(const QString& texto)
{
    // Any answer other than mrYes counts as no.
    return Pergunta(texto, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoSim) == mrYes;
}

void RetornoUdmGeral::exportou()
{
    // The flag is raised here and not lowered, so one successful report is enough to mark the run
    // as having exported something.
    m_geral.ARQUIVOEXPORTAR = true;
}
