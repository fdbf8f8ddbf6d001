// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udm_agpolitico.h"

#include "basedados.h"
#include "cadastrocomum.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "funcoes.h"

#include <QSet>

namespace {

// Keeps two datasets over NORDU_AGENTEPOLITICO: a list for browsing and the single agent being
// edited. Searches only change the list, through abreLista, while navegacao can also load an agent
// by code into cdsAGENTE. inserir or alterar puts the record in an editable state before salvar
// writes it. Saving, deleting and importing hand the work to the cadastro helpers and the shared
// connection in dm, and each has abreLista, without a filter, as its way to refresh the list.
const QString sqlAGENTE = QStringLiteral("SELECT * FROM NORDU_AGENTEPOLITICO WHERE CODIGO = :CODIGO");

// the list's columns, the type shown by its caption
const QString sqlLista = QStringLiteral(
    "SELECT CODIGO, CPF, NOME, CAST(CASE TIPO WHEN '0' THEN 'CONTADOR' WHEN '1' THEN 'PREFEITO' "
    "WHEN '2' THEN 'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' "
    "WHEN '5' THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'GESTOR DE FUNDO' "
    "WHEN '7' THEN 'DIRETOR/PRESIDENTE' WHEN '8' THEN 'SUPERINTENDENTE' ELSE '' END AS VARCHAR(20)) AS TIPO "
    "FROM NORDU_AGENTEPOLITICO");

// CODIGO goes in as 0, so last year's code is not carried over. DATA moves forward one year, so
// 2023-03-10 is stored as 2024-03-10 and a null stays null. The cast gives the parameter a type
// for DATEADD to work on.
const QString sqlInsereImportado = QStringLiteral(
    "INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) "
    "VALUES (0, :CPF, :RG, :ORGAO, :NOME, :MUNICIPIO, :UF, :EMAIL, :TIPO, "
    "DATEADD(1 YEAR TO CAST(:DATA AS DATE)))");

} // namespace

TdmAgPolitico::TdmAgPolitico(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("dmAgPolitico"));
    cdsAGENTE = new ClientDataSet(this);
    cdsAGENTE->setObjectName(QStringLiteral("cdsAGENTE"));
    cdsAGENTE->setComandoSql(sqlAGENTE);
    cdsAGENTE->setTabelaAtualizacao(QStringLiteral("NORDU_AGENTEPOLITICO"));
    cdsAGENTE->setCamposChave({QStringLiteral("CODIGO")});
    // The list gets no statement here because abreLista builds its text on every opening, with or
    // without a filter.
    cdsLista = new ClientDataSet(this);
    cdsLista->setObjectName(QStringLiteral("cdsLista"));
}

TdmAgPolitico::~TdmAgPolitico()
{
    // Both datasets are children of this object, so they are still alive here; QObject deletes
    // them after this body has run.
    cdsAGENTE->fechar();
    cdsLista->fechar();
}

// filtro is pasted into the statement as SQL, so it must be a condition written in this class and
// never user text; the value travels apart as :FILTRO. With "CODIGO = :FILTRO" and 12 the
// statement ends in "WHERE CODIGO = :FILTRO ORDER BY CODIGO". Without a filter no parameter is
// defined and valor is ignored.
void TdmAgPolitico::abreLista(const QString& filtro, const QVariant& valor)
{
    Parametros p;
    QString sql = sqlLista;
    if (!filtro.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + filtro;
        p.definir(QStringLiteral("FILTRO"), valor);
    }
    cadastro::abrir(cdsLista, sql + QStringLiteral(" ORDER BY CODIGO"), p);
}

void TdmAgPolitico::carregaAgente(const QVariant& codigo)
{
    cadastro::carregaRegistro(cdsAGENTE, codigo);
}

void TdmAgPolitico::formShow()
{
    abreLista();
}

void TdmAgPolitico::navegacao(const QString& tipo)
{
    cadastro::navega(cdsLista, cdsAGENTE, tipo, [this] { abreLista(); },
                     [this](const QVariant& codigo) { carregaAgente(codigo); });
}

void TdmAgPolitico::pesquisar(const QString& campo, int opcaoIndex)
{
    // Index 0 searches by code; every other index searches by name.
    if (opcaoIndex == 0) {
        if (campo.isEmpty()) {
            MensagemOK(QStringLiteral("Preencher o campo para realizar a pesquisa por código!"), TipoDialogo::Aviso);
            return;
        }
        bool numero = false;
        // Blanks around the number are accepted, so " 12 " searches for 12. "12a" or a number too
        // large for an int leaves numero false and raises the error, which quotes the text as
        // typed.
        const int codigo = campo.trimmed().toInt(&numero);
        if (!numero)
            throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(campo));
        abreLista(QStringLiteral("CODIGO = :FILTRO"), codigo);
    } else {
        // the pattern is bound as 200 characters: a longer word, cut to
        // it, still cannot be in a name and finds nothing
        constexpr int tamanhoPadrao = 200;
        // The 2 reserves room for the two % signs added here, which leaves 198 of the 200
        // characters for the text. The cast has to use the same size as the cut.
        abreLista(QStringLiteral("NOME LIKE CAST(:FILTRO AS VARCHAR(%1))").arg(tamanhoPadrao),
                  QLatin1Char('%') + CabeNoPadrao(campo, tamanhoPadrao, 2) + QLatin1Char('%'));
    }
}

// The three texts are only checked here; what gets written is the content of cdsAGENTE. The first
// empty one, in the order CPF, NOME, TIPO, decides the message and the control named in
// ComponenteFocus.
bool TdmAgPolitico::salvar(const QString& cpf, const QString& nome, const QString& tipo)
{
    ComponenteFocus.clear();
    if (cpf.trimmed().isEmpty()) {
        ComponenteFocus = QStringLiteral("DBEdit9");
        Mensagem(QStringLiteral("É Obrigatorio Preencher o Campo CPF!"), TipoDialogo::Aviso, BotaoOK);
        return false;
    }
    if (nome.trimmed().isEmpty()) {
        ComponenteFocus = QStringLiteral("DBEdit2");
        Mensagem(QStringLiteral("É Obrigatorio Preencher o Campo NOME!"), TipoDialogo::Aviso, BotaoOK);
        return false;
    }
    if (tipo.trimmed().isEmpty()) {
        ComponenteFocus = QStringLiteral("RzDBComboBox1");
        Mensagem(QStringLiteral("É Obrigatorio Preencher o Campo TIPO!"), TipoDialogo::Aviso, BotaoOK);
        return false;
    }
    // A std::exception from the save or from reopening the list becomes a message and a false
    // result, so the caller does not have to catch it.
    try {
        cadastro::gravar(cdsAGENTE, dm->Conexao);
        abreLista();
        return true;
    } catch (const std::exception& e) {
        MensagemOK(QStringLiteral("O seguinte erro ocorreu: ") + cadastro::mensagemDe(e), TipoDialogo::Erro);
    }
    return false;
}

void TdmAgPolitico::inserir()
{
    cadastro::novoRegistro(cdsAGENTE);
}

void TdmAgPolitico::alterar()
{
    // Without a current record there is nothing to edit, and the call ends silently.
    if (cadastro::temRegistro(cdsAGENTE))
        cdsAGENTE->editar();
}

void TdmAgPolitico::excluir()
{
    cadastro::excluiRegistro(cdsAGENTE, dm->Conexao, [this] { abreLista(); });
}

void TdmAgPolitico::cancelar()
{
    cadastro::cancelaRegistro(cdsAGENTE);
}

void TdmAgPolitico::importarExercAnterior()
{
    // The previous year's connection comes first, so the question is not asked when there is
    // nothing to import from.
    if (!cadastro::conectaAnoAnterior())
        return;
    if (Pergunta(QStringLiteral("Deseja realmente importar todos os agentes do exercicio anterior?"),
                 TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoSim)
        != mrYes)
        return;

    ClientDataSet* anteriores = cadastro::abreAnoAnterior(QStringLiteral("SELECT * FROM NORDU_AGENTEPOLITICO"));
    cadastro::abrir(dm->cdsAUX, QStringLiteral("SELECT CPF FROM NORDU_AGENTEPOLITICO"));

    // the CPFs as stored, compared as they are
    QSet<QString> atuais;
    // The current CPFs are read once into a set, so the loop below needs no query for each of last
    // year's agents.
    for (dm->cdsAUX->primeiro(); !dm->cdsAUX->eof(); dm->cdsAUX->proximo())
        atuais.insert(dm->cdsAUX->campo(QStringLiteral("CPF")).texto());

    int importados = 0;
    for (anteriores->primeiro(); !anteriores->eof(); anteriores->proximo()) {
        if (atuais.contains(anteriores->campo(QStringLiteral("CPF")).texto()))
            continue;
        Parametros p;
        // Each name serves both as the column read from last year's row and as the parameter of
        // sqlInsereImportado, so this list and that statement must change together. CODIGO is left
        // out because the statement supplies it.
        for (const char* c : {"CPF", "RG", "ORGAO", "NOME", "MUNICIPIO", "UF", "EMAIL", "TIPO", "DATA"}) {
            const QString nome = QString::fromLatin1(c);
            p.definir(nome, anteriores->campo(nome).variante());
        }
        dm->Conexao->executar(sqlInsereImportado, p);
        ++importados;
    }

    cadastro::avisaImportados(importados, [this] { abreLista(); });
}
