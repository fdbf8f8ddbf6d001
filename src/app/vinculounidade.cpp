// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "vinculounidade.h"

#include "basedados.h"
#include "cadastrocomum.h"
#include "clientdataset.h"
#include "conexao.h"
#include "edbdate.h"
#include "excecoes.h"
#include "modelodataset.h"
#include "pesqagentepublico.h"
#include "pesqunidadeorc.h"
#include "query.h"
#include "ufundo.h"
#include "unidadesorcamentarias.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// the list's columns that hold names: the agent's and the unit's
constexpr int colunaNome = 2;
// Both indexes follow the column order given to setColunas in the form's constructor: CODIGO 0,
// CPF 1, NOME 2, UNIDADE 3, NOME_UNIDADE 4. A column added or moved there before these means
// changing them here.
constexpr int colunaNomeUnidade = 4;

// the unit's name for the list: cut to 60, or the generic name
const QString nomeUnidadeLista = QStringLiteral(
    "CAST(COALESCE(NULLIF(TRIM(SUBSTRING(U.NOME FROM 1 FOR 60)), ''), 'UNIDADE ORÇAMENTARIA') AS VARCHAR(60))");

// Builds the select shared by the single link and the list, with no WHERE or ORDER BY so that each
// caller can append its own. The table and the name expression go in as SQL text, not as
// parameters. A link whose agent is gone drops out through the INNER JOIN, while one whose unit is
// unknown stays, with a null name.
QString selecaoVinculo(const QString& tabela, const QString& nomeUnidade)
{
    return QStringLiteral("SELECT V.CODIGO, V.CODIGO_AG, A.CPF, A.NOME, V.UNIDADE, %2 AS NOME_UNIDADE, "
                          "V.DTINI, V.DTFIM FROM %1 V "
                          "INNER JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = V.CODIGO_AG "
                          "LEFT JOIN TABUNIDADE U ON U.CODLO = V.UNIDADE")
        .arg(tabela, nomeUnidade);
}

/// The list's two names (the agent's and the unit's) share the width the
/// other columns leave by what each needs: both whole when they fit, with
/// what is left over shared; else a name that fits in half of it whole and
/// the other the rest; else half each (a cut name shows whole in its
/// cell's tooltip).
class RepartoNomes : public QObject {
public:
    // The grid is the parent, so this object lives as long as the grid and m_grade needs no check.
    explicit RepartoNomes(QTableView* grade) : QObject(grade), m_grade(grade)
    {
        // The viewport is watched rather than the grid because it also changes width when a
        // vertical scroll bar comes or goes.
        grade->viewport()->installEventFilter(this);
    }

    // With 600 pixels free, names needing 200 and 300 both fit and split the 100 left over, giving
    // 250 and 350. Needs of 200 and 500 give 200 and 400; needs of 400 and 500 give 300 each.
    void reparte()
    {
        QHeaderView* cab = m_grade->horizontalHeader();
        // Before the list is open the header may not have these sections yet, and there is nothing
        // to size.
        if (cab->count() <= colunaNomeUnidade)
            return;
        int outras = 0;
        for (int c = 0; c < cab->count(); ++c)
            if (c != colunaNome && c != colunaNomeUnidade && !cab->isSectionHidden(c))
                outras += cab->sectionSize(c);
        // When the other columns already fill the viewport, the free width stops at 0 instead of
        // going negative.
        const int livre = qMax(0, m_grade->viewport()->width() - outras);
        const auto precisa = [this, cab](int coluna) {
            // QTableView makes sizeHintForColumn protected, while QAbstractItemView has it public,
            // hence the base pointer. The larger of the contents and the title is taken, so a
            // short column does not cut its own heading.
            const QAbstractItemView* vista = m_grade;
            return qMax(vista->sizeHintForColumn(coluna), cab->sectionSizeHint(coluna));
        };
        int nome = precisa(colunaNome);
        int unidade = precisa(colunaNomeUnidade);
        if (nome + unidade <= livre) {
            const int sobra = livre - nome - unidade;
            nome += sobra / 2;
            // Taking the remainder instead of adding the other half gives the odd pixel to the
            // unit, so the two widths add up to exactly the free width.
            unidade = livre - nome;
        } else if (nome <= livre / 2) {
            unidade = livre - nome;
        } else if (unidade <= livre / 2) {
            nome = livre - unidade;
        } else {
            nome = livre / 2;
            unidade = livre - nome;
        }
        // These calls set the widths the view really uses only because both sections are in Fixed
        // mode, which the form's constructor sets.
        cab->resizeSection(colunaNome, nome);
        cab->resizeSection(colunaNomeUnidade, unidade);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Resize)
            reparte();
        // The base filter returns false, so the viewport still handles its own resize after the
        // names are shared out.
        return QObject::eventFilter(objeto, evento);
    }

private:
    QTableView* m_grade;
};

/// The budget-unit set in which the entities' own units count only when
/// some manager with an existing agent is registered for them.
ConsultaUnidades unidadesParaTodas()
{
    // Starts from the common unit query and narrows one part of it by editing its text, keeping
    // its parameters as they are. This ties it to the wording of SqlUnidadesOrcamentarias: parte4
    // must match that text to the letter, spaces included.
    ConsultaUnidades c = SqlUnidadesOrcamentarias(AnoExercicioCliente());
    const QString parte4 = QStringLiteral("FROM TABEMPRESA E LEFT JOIN TABUNIDADE U ON U.CODLO = E.CODLO_TCE "
                                          "WHERE E.CODLO_TCE <> ''");
    const qsizetype onde = c.sql.indexOf(parte4);
    // If the wording has changed, stopping here avoids running the unfiltered query, which would
    // create links for entities that have no registered manager.
    if (onde < 0)
        throw ErroDataSet(QStringLiteral("Consulta das unidades orçamentárias sem a parte das entidades"));
    // The insertion point is right after the WHERE condition of parte4, so the text can go on with
    // AND and whatever follows in the query is kept.
    c.sql.insert(onde + parte4.size(),
                 QStringLiteral(" AND EXISTS (SELECT 1 FROM NORDU_GESTOR G JOIN NORDU_AGENTEPOLITICO A "
                                "ON A.CODIGO = G.CODIGO_AG WHERE G.UNIDADE = E.CODLO_TCE)"));
    return c;
}

/// Shows a picker kept in its global pointer over the background and, when
/// one row is chosen, hands its Query1 to escolhido; the picker is freed
/// afterwards. False when nothing was chosen.
template <class Tela, class Escolhido>
bool escolheNaPesquisa(Tela*& tela, QWidget* dono, Escolhido escolhido)
{
    // tela is a reference to the global pointer itself, so the picker is reachable through it
    // while it is open.
    tela = new Tela(dono);
    // The destructor runs on each way out, including a cancelled picker and an exception from
    // escolhido, so the global pointer does not keep pointing to a deleted window.
    struct Libera {
        Tela*& t;
        ~Libera()
        {
            delete t;
            t = nullptr;
        }
    } libera{tela};
    if (MostraFormFundo(tela) != mrOk)
        return false;
    // The chosen row must be read inside this call: the picker is deleted as soon as the function
    // returns, so escolhido must not keep the dataset pointer.
    escolhido(tela->dataModule()->Query1);
    return true;
}

} // namespace

// ------------------------------------------------------------ data module

TdmVinculoUnidade::TdmVinculoUnidade(const TextosVinculo& textos, QObject* dono) : QObject(dono), m_textos(textos)
{
    // Two datasets split the work: cdsVinculo holds the one link being shown or edited, fetched by
    // its CODIGO, and cdsLista holds the rows of the grid.
    cdsVinculo = new ClientDataSet(this);
    cdsVinculo->setObjectName(textos.nomeDataSet);
    // The single link shows the unit's full name; only the list uses the version cut to 60
    // characters.
    cdsVinculo->setComandoSql(selecaoVinculo(textos.tabela, QStringLiteral("U.NOME"))
                              + QStringLiteral(" WHERE V.CODIGO = :CODIGO"));
    // The select joins three tables, so the one that receives the changes and its key have to be
    // named. CPF, NOME and NOME_UNIDADE come from the joins and are there for display.
    cdsVinculo->setTabelaAtualizacao(textos.tabela);
    cdsVinculo->setCamposChave({QStringLiteral("CODIGO")});
    cdsLista = new ClientDataSet(this);
    cdsLista->setObjectName(QStringLiteral("cdsLista"));
}

TdmVinculoUnidade::~TdmVinculoUnidade()
{
    cdsVinculo->fechar();
    cdsLista->fechar();
}

void TdmVinculoUnidade::abreLista()
{
    // The list is read again from the database, which is why the methods that change links call
    // this once they have succeeded. ordemLista is appended as it stands, so it must be a valid
    // ORDER BY list for the aliases V, A and U.
    cadastro::abrir(cdsLista, selecaoVinculo(m_textos.tabela, nomeUnidadeLista) + QStringLiteral(" ORDER BY ")
                                  + m_textos.ordemLista);
}

void TdmVinculoUnidade::mostraErro(const std::exception& e)
{
    MensagemOK(QStringLiteral("O seguinte erro ocorreu: ") + cadastro::mensagemDe(e), TipoDialogo::Aviso);
}

void TdmVinculoUnidade::carregaVinculo(const QVariant& codigo)
{
    cadastro::carregaRegistro(cdsVinculo, codigo);
}

void TdmVinculoUnidade::formShow()
{
    abreLista();
}

void TdmVinculoUnidade::navegacao(const QString& tipo)
{
    cadastro::navega(cdsLista, cdsVinculo, tipo, [this] { abreLista(); },
                     [this](const QVariant& codigo) { carregaVinculo(codigo); });
}

void TdmVinculoUnidade::defineAgente(const QVariant& codigo, const QVariant& cpf, const QVariant& nome)
{
    // The link is put in edit state first, as a field cannot be set on a record that is merely
    // being browsed. CPF and NOME are set together with the code so that the form shows the new
    // agent before anything is saved. Empty variants for all three clear the agent.
    cadastro::garanteEdicao(cdsVinculo, QStringLiteral("CODIGO"));
    cdsVinculo->setCampo(QStringLiteral("CODIGO_AG"), codigo);
    cdsVinculo->setCampo(QStringLiteral("CPF"), cpf);
    cdsVinculo->setCampo(QStringLiteral("NOME"), nome);
}

void TdmVinculoUnidade::defineUnidade(const QVariant& unidade, const QVariant& nome)
{
    // Works as defineAgente does: the code and its display name change together, and two empty
    // variants clear the unit.
    cadastro::garanteEdicao(cdsVinculo, QStringLiteral("CODIGO"));
    cdsVinculo->setCampo(QStringLiteral("UNIDADE"), unidade);
    cdsVinculo->setCampo(QStringLiteral("NOME_UNIDADE"), nome);
}

void TdmVinculoUnidade::buscarAgente(const QString& agente)
{
    const QString texto = agente.trimmed();
    // Leaving the field blank is not a search: the link is neither changed nor put in edit state.
    if (texto.isEmpty())
        return;
    // The field's validator accepts a lone sign, such as "+", which is not a number and so ends in
    // the exception below. Its limit of nine digits keeps what can be typed there within an int.
    bool numero = false;
    const int codigo = texto.toInt(&numero);
    if (!numero)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    Query* q = dm->qrAux;
    // Only agents with a TIPO above zero are accepted. A null or blank TIPO becomes '0' and is
    // left out, so its agent is reported as not found even though the row exists; a TIPO of '2'
    // passes.
    q->setSql(QStringLiteral("SELECT CODIGO, CPF, NOME FROM NORDU_AGENTEPOLITICO WHERE CODIGO = :CODIGO "
                             "AND CAST(COALESCE(NULLIF(TRIM(TIPO), ''), '0') AS INTEGER) > 0"));
    // qrAux is shared through dm, so parameters left by an earlier use are cleared before the new
    // one is set.
    q->parametros().limpar();
    q->setParametro(QStringLiteral("CODIGO"), codigo);
    q->abrir();
    if (!q->vazio()) {
        defineAgente(q->campo(QStringLiteral("CODIGO")).variante(), q->campo(QStringLiteral("CPF")).variante(),
                     q->campo(QStringLiteral("NOME")).variante());
        // The values have already been handed to the link, so the shared query can be closed for
        // its next user.
        q->fechar();
        return;
    }
    q->fechar();
    // A code that is not found does not leave the previous agent in place: code, CPF and name are
    // cleared before the user is told.
    defineAgente({}, {}, {});
    Mensagem(m_textos.agenteNaoEncontrado, m_textos.tipoNaoEncontrado, BotaoOK);
}

void TdmVinculoUnidade::buscarUnidadeOrcamentaria(const QString& unidOrcam)
{
    const QString texto = unidOrcam.trimmed();
    if (texto.isEmpty())
        return;
    // This is the shared cdsAUX, also used by the bulk registration and the import, so its rows
    // hold good only until the next one opens it.
    ClientDataSet* unidades = dm->cdsAUX;
    AbreUnidadesOrcamentarias(unidades);
    // The unit is looked up in the complete set, not in the narrower one of unidadesParaTodas, so
    // a unit that the bulk registration passes over can still be linked by hand.
    if (unidades->localizar(QStringLiteral("UNIDADE"), {texto})) {
        defineUnidade(unidades->campo(QStringLiteral("UNIDADE")).variante(),
                      unidades->campo(QStringLiteral("NOME")).variante());
        return;
    }
    // As with the agent, an unknown code clears the unit and its name instead of keeping the old
    // ones.
    defineUnidade({}, {});
    Mensagem(QStringLiteral("Unidade Orçamentária não Encontrada!"), m_textos.tipoNaoEncontrado, BotaoOK);
}

bool TdmVinculoUnidade::salvar()
{
    // The result tells the form whether to leave edit mode. Reopening the list is inside the same
    // try, so a failure there also shows the message and returns false.
    try {
        cadastro::gravar(cdsVinculo, dm->Conexao);
        abreLista();
        return true;
    } catch (const std::exception& e) {
        mostraErro(e);
    }
    return false;
}

void TdmVinculoUnidade::inserir()
{
    cadastro::novoRegistro(cdsVinculo);
}

void TdmVinculoUnidade::alterar()
{
    // With no link loaded there is nothing to put in edit state, and the call does nothing.
    if (cadastro::temRegistro(cdsVinculo))
        cdsVinculo->editar();
}

void TdmVinculoUnidade::cancelar()
{
    cadastro::cancelaRegistro(cdsVinculo);
}

void TdmVinculoUnidade::excluir()
{
    cadastro::excluiRegistro(cdsVinculo, dm->Conexao, [this] { abreLista(); },
                             [this](const std::exception& e) { mostraErro(e); });
}

void TdmVinculoUnidade::excluirTodos()
{
    if (Pergunta(m_textos.perguntaExcluirTodos, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoSim) != mrYes)
        return;
    try {
        // There is no WHERE, so the delete covers all the links in the table, not just the
        // selected one; the question above is what stands before it. The list is reopened only
        // after the delete has run.
        dm->qrAux->setSql(QStringLiteral("DELETE FROM ") + m_textos.tabela);
        dm->qrAux->parametros().limpar();
        dm->qrAux->executar();
        abreLista();
        Mensagem(QStringLiteral("Operação Realizada com Sucesso!"), TipoDialogo::Informacao, BotaoOK);
    } catch (const std::exception& e) {
        mostraErro(e);
    }
}

// Gives the current link's agent and dates to each unit found, one link per unit. The text
// arguments serve for the checks and to tell whether there is an end date; the values written come
// from the dataset's fields, so the caller must first move typed dates into them.
bool TdmVinculoUnidade::cadastrarParaTodasUnidades(const QString& agPolitico, const QString& dtInicio,
                                                   const QString& dtFim)
{
    if (agPolitico.trimmed().isEmpty()) {
        Mensagem(QStringLiteral("Selecione um Agente Político Antes de Continuar!, Operação Cancelada."),
                 TipoDialogo::Aviso, BotaoOK);
        return false;
    }
    if (DataVazia(dtInicio)) {
        Mensagem(QStringLiteral("Data Inicial não pode Ser Vazia!, Operação Cancelada."), TipoDialogo::Aviso, BotaoOK);
        return false;
    }
    // A "No" also returns true. The form then goes on to BitOkClick, which saves the link for its
    // one typed unit.
    if (Pergunta(m_textos.perguntaTodas, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoSim) != mrYes)
        return true;

    ClientDataSet* unidades = dm->cdsAUX;
    // These units come from the narrowed query, where an entity's own unit counts only if it has a
    // manager with an existing agent.
    const ConsultaUnidades c = unidadesParaTodas();
    cadastro::abrir(unidades, c.sql, c.parametros);
    if (unidades->vazio()) {
        Mensagem(QStringLiteral("Nenhuma Unidade Orçamentária Encontrada, Operação Cancelada!"),
                 TipoDialogo::Informacao, BotaoOK);
        return false;
    }

    try {
        cadastro::garanteEdicao(cdsVinculo, QStringLiteral("CODIGO"));
        // The values are copied out before the loop because novoRegistro starts a fresh record,
        // after which the fields no longer hold them.
        const QVariant agente = cdsVinculo->campo(QStringLiteral("CODIGO_AG")).variante();
        const QVariant cpf = cdsVinculo->campo(QStringLiteral("CPF")).variante();
        const QVariant nome = cdsVinculo->campo(QStringLiteral("NOME")).variante();
        const QVariant inicio = cdsVinculo->campo(QStringLiteral("DTINI")).variante();
        // An empty text means an open period, so the end date is written as null whatever the
        // field holds.
        const QVariant fim = DataVazia(dtFim) ? QVariant() : cdsVinculo->campo(QStringLiteral("DTFIM")).variante();
        bool primeira = true;
        // The loop walks the shared cdsAUX while it saves, so nothing called inside may reopen
        // that dataset.
        for (unidades->primeiro(); !unidades->eof(); unidades->proximo()) {
            // The first unit goes to the record already in cdsVinculo and each later one to a new
            // record. If link 12 is being changed and there are units A, B and C, link 12 takes A,
            // and B and C get new links.
            if (!primeira) {
                cadastro::novoRegistro(cdsVinculo);
            } else if (cdsVinculo->estado() == ClientDataSet::Estado::Inserindo) {
                // a new link lets the database number it; a link being
                // changed keeps its own code and takes the first unit
                cdsVinculo->setCampo(QStringLiteral("CODIGO"), 0);
            }
            primeira = false;
            // All the fields are set again on each pass, as from the second unit on the record is
            // new and has none of them.
            cdsVinculo->setCampo(QStringLiteral("CODIGO_AG"), agente);
            cdsVinculo->setCampo(QStringLiteral("CPF"), cpf);
            cdsVinculo->setCampo(QStringLiteral("NOME"), nome);
            cdsVinculo->setCampo(QStringLiteral("UNIDADE"), unidades->campo(QStringLiteral("UNIDADE")).variante());
            cdsVinculo->setCampo(QStringLiteral("NOME_UNIDADE"), unidades->campo(QStringLiteral("NOME")).variante());
            cdsVinculo->setCampo(QStringLiteral("DTINI"), inicio);
            cdsVinculo->setCampo(QStringLiteral("DTFIM"), fim);
            // Each link is saved before the next begins, since cdsVinculo works on one at a time.
            // An exception ends the loop, so the remaining units are not tried.
            cadastro::gravar(cdsVinculo, dm->Conexao);
        }
        abreLista();
        Mensagem(m_textos.sucessoTodas, TipoDialogo::Informacao, BotaoOK);
        return true;
    } catch (const std::exception& e) {
        mostraErro(e);
        return false;
    }
}

void TdmVinculoUnidade::importarExercAnterior()
{
    // The connection to the earlier year must be there before abreAnoAnterior can read from it;
    // without it the import ends before the user is asked anything.
    if (!cadastro::conectaAnoAnterior())
        return;
    if (Pergunta(m_textos.perguntaImportar, TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoSim) != mrYes)
        return;

    // Only some link tables have a TIPO to carry over. The same flag governs this column, the
    // INSERT chosen below and the TIPO parameter, and the three must agree.
    const QString tipo = m_textos.copiaTipo ? QStringLiteral(", V.TIPO") : QString();
    // The CPF is read instead of CODIGO_AG because the agent is found again by CPF, so the same
    // person may have a different code in each year. The order by CODIGO makes the links go in in
    // the order they had.
    ClientDataSet* anteriores = cadastro::abreAnoAnterior(
        QStringLiteral("SELECT A.CPF, V.DTINI, V.DTFIM, V.UNIDADE%2 FROM %1 V "
                       "INNER JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = V.CODIGO_AG ORDER BY V.CODIGO")
            .arg(m_textos.tabela, tipo));
    cadastro::abrir(dm->cdsAUX, QStringLiteral("SELECT CODIGO, CPF FROM NORDU_AGENTEPOLITICO ORDER BY CODIGO"));

    // the first current agent of each CPF text
    QHash<QString, QVariant> agentes;
    // Rows come in order of CODIGO, so when agents 3 and 8 have the same CPF, 3 is kept. The match
    // is on the exact text: a CPF written with punctuation does not match one without.
    for (dm->cdsAUX->primeiro(); !dm->cdsAUX->eof(); dm->cdsAUX->proximo()) {
        const QString cpf = dm->cdsAUX->campo(QStringLiteral("CPF")).texto();
        if (!agentes.contains(cpf))
            agentes.insert(cpf, dm->cdsAUX->campo(QStringLiteral("CODIGO")).variante());
    }

    // Both dates move on one year: a period from 2023-01-01 to 2023-12-31 becomes 2024-01-01 to
    // 2024-12-31, and a null end date stays null. The casts give the parameters a type, which they
    // would lack inside DATEADD. CODIGO goes in as 0 for the database to number.
    const QString sql = m_textos.copiaTipo
        ? QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM, TIPO) VALUES (0, :CODIGO_AG, "
                         ":UNIDADE, DATEADD(1 YEAR TO CAST(:DTINI AS DATE)), DATEADD(1 YEAR TO CAST(:DTFIM AS DATE)), "
                         ":TIPO)")
              .arg(m_textos.tabela)
        : QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (0, :CODIGO_AG, "
                         ":UNIDADE, DATEADD(1 YEAR TO CAST(:DTINI AS DATE)), DATEADD(1 YEAR TO CAST(:DTFIM AS DATE)))")
              .arg(m_textos.tabela);
    int importados = 0;
    for (anteriores->primeiro(); !anteriores->eof(); anteriores->proximo()) {
        const auto agente = agentes.constFind(anteriores->campo(QStringLiteral("CPF")).texto());
        // A link whose agent has no match by CPF among the current ones is skipped and does not
        // enter the count.
        if (agente == agentes.constEnd())
            continue;
        Parametros p;
        p.definir(QStringLiteral("CODIGO_AG"), agente.value());
        // The parameters have the same names as the fields, so one name serves both for reading
        // the old row and for filling the INSERT.
        for (const char* c : {"UNIDADE", "DTINI", "DTFIM"}) {
            const QString nome = QString::fromLatin1(c);
            p.definir(nome, anteriores->campo(nome).variante());
        }
        if (m_textos.copiaTipo)
            p.definir(QStringLiteral("TIPO"), anteriores->campo(QStringLiteral("TIPO")).variante());
        // The rows are read from the earlier year's dataset but written through dm->Conexao, the
        // connection that the other saves use.
        dm->Conexao->executar(sql, p);
        ++importados;
    }

    cadastro::avisaImportados(importados, [this] { abreLista(); });
}

// ------------------------------------------------------------------- form

TFrmVinculoUnidade::TFrmVinculoUnidade(TdmVinculoUnidade* dmVinculo, const Nomes& nomes, QWidget* dono)
    : TFrmCadastro(dono), m_dm(dmVinculo), m_ordenaPorTitulo(nomes.ordenaPorTitulo)
{
    // The data module is built by the caller, and from here on the form owns it.
    m_dm->setParent(this);
    setObjectName(nomes.objeto);
    setWindowTitle(nomes.legenda);
    ClientDataSet* link = m_dm->cdsVinculo;
    dsVinculo = new ModeloDataSet(link, this);
    dsLista = new ModeloDataSet(m_dm->cdsLista, this);
    // Fields and titles pair up by position. Two columns are titled COD, the link's own code and
    // the unit's, so a column cannot be told by its title.
    dsLista->setColunas({QStringLiteral("CODIGO"), QStringLiteral("CPF"), QStringLiteral("NOME"),
                         QStringLiteral("UNIDADE"), QStringLiteral("NOME_UNIDADE"), QStringLiteral("DTINI"),
                         QStringLiteral("DTFIM")},
                        {QStringLiteral("COD"), QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("COD"),
                         QStringLiteral("UNIDADE"), QStringLiteral("DTINI"), QStringLiteral("DTFIM")});

    auto* layout = new QVBoxLayout(this);
    lbTitulo = new QLabel(nomes.titulo, this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    lbTitulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(lbTitulo);

    auto* topo = new QHBoxLayout;
    // This creates the edit buttons, so it has to come before the loop that places them;
    // criaBarraInferior does the same for the lower bar.
    criaBotoesEdicao();
    BitExcluirTodos = cadastro::botao(this, "BitExcluirTodos", QStringLiteral("&Excluir Todos"));
    for (auto* b : {BitInserir, BitAlterar, BitExcluir, BitExcluirTodos})
        topo->addWidget(b);
    topo->addStretch();
    auto* aviso = new QLabel(nomes.aviso, this);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    topo->addWidget(aviso);
    layout->addLayout(topo);

    // Makes the display fields for values that come with a code. They are TDBEdit like the typed
    // ones, so atualizaControles refreshes them too, but they are read-only and stay out of the
    // tab order.
    const auto texto = [&](const char* nome, const char* campo) {
        auto* e = new TDBEdit(link, QString::fromLatin1(campo), this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        papelWidget(e, "TDBText");
        return e;
    };
    auto* painel = new QFormLayout;
    auto* linhaAgente = new QHBoxLayout;
    DBEdit1 = new TDBEdit(link, QStringLiteral("CODIGO_AG"), this);
    DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
    // an integer field takes only what can make a whole number
    DBEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]{0,9}")), DBEdit1));
    btnPesqAgPolitico = cadastro::botao(this, "btnPesqAgPolitico", QStringLiteral("..."), 66);
    lbCPF = texto("lbCPF", "CPF");
    lbNome = texto("lbNome", "NOME");
    linhaAgente->addWidget(DBEdit1);
    linhaAgente->addWidget(btnPesqAgPolitico);
    linhaAgente->addWidget(lbCPF);
    linhaAgente->addWidget(lbNome, 1);
    painel->addRow(QStringLiteral("Selecione o Agente Político:"), linhaAgente);
    auto* linhaUnidade = new QHBoxLayout;
    DBEdit2 = new TDBEdit(link, QStringLiteral("UNIDADE"), this);
    DBEdit2->setObjectName(QStringLiteral("DBEdit2"));
    DBEdit2->setMaxLength(6);
    // The bytes from toLatin1 live only until the end of this statement, so the pointer is good
    // for the call and no longer.
    btnPesqUnidade = cadastro::botao(this, nomes.botaoUnidade.toLatin1().constData(), QStringLiteral("..."), 66);
    lbNomeUnidade = texto("lbNomeUnidade", "NOME_UNIDADE");
    linhaUnidade->addWidget(DBEdit2);
    linhaUnidade->addWidget(btnPesqUnidade);
    linhaUnidade->addWidget(lbNomeUnidade, 1);
    painel->addRow(QStringLiteral("Selecione a Unidade Orçamentária:"), linhaUnidade);
    const auto data = [&](const char* nome, const char* campo) {
        auto* d = new TEvDBDateEdit(this);
        d->setObjectName(QLatin1String(nome));
        d->setDataSet(link);
        d->setDataField(QString::fromLatin1(campo));
        d->setShowButton(true);
        papelWidget(d, "TEvDBDateEdit");
        return d;
    };
    EvDBDateEdit1 = data("EvDBDateEdit1", "DTINI");
    EvDBDateEdit2 = data("EvDBDateEdit2", "DTFIM");
    auto* linhaDatas = new QHBoxLayout;
    linhaDatas->addWidget(new QLabel(QStringLiteral("Data Início:"), this));
    linhaDatas->addWidget(EvDBDateEdit1);
    linhaDatas->addWidget(new QLabel(QStringLiteral("Data Final:"), this));
    linhaDatas->addWidget(EvDBDateEdit2);
    btnTodasUnid = cadastro::botao(this, nomes.botaoTodas.toLatin1().constData(), nomes.legendaTodas, 66);
    linhaDatas->addWidget(btnTodasUnid);
    painel->addRow(linhaDatas);
    layout->addLayout(painel);
    // Chains the four typed fields so that Tab goes from one to the next without stopping at the
    // picker buttons placed between them.
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, EvDBDateEdit1);
    setTabOrder(EvDBDateEdit1, EvDBDateEdit2);

    lbLista = new QLabel(nomes.faixaLista, this);
    lbLista->setObjectName(QStringLiteral("lbLista"));
    layout->addWidget(lbLista);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    cadastro::configuraGrade(DBGrid1);
    DBGrid1->setModel(dsLista);
    if (!nomes.titulosCorDoTexto)
        DBGrid1->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { color: white; background-color: #535353; }"));
    layout->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    criaBarraInferior();
    for (auto* b : {BitOk, BitCancelar, BitSair})
        baixo->addWidget(b);
    baixo->addStretch();
    for (auto* b : {spFirst, spPrior, spNext, spLast, btnImport})
        baixo->addWidget(b);
    layout->addLayout(baixo);

    auto* teclas = new TeclasCadastro(this);
    teclas->vigiar({DBEdit1, DBEdit2, EvDBDateEdit1});

    connect(BitInserir, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitInserirClick);
    connect(BitAlterar, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitAlterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitExcluirClick);
    connect(BitExcluirTodos, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitExcluirTodosClick);
    connect(BitOk, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitCancelarClick);
    connect(BitSair, &QPushButton::clicked, this, &TFrmVinculoUnidade::BitSairClick);
    connect(btnImport, &QPushButton::clicked, this, &TFrmVinculoUnidade::btnImportClick);
    connect(btnPesqAgPolitico, &QPushButton::clicked, this, &TFrmVinculoUnidade::btnPesqAgPoliticoClick);
    connect(btnPesqUnidade, &QPushButton::clicked, this, &TFrmVinculoUnidade::btnPesqUnidadeClick);
    connect(btnTodasUnid, &QPushButton::clicked, this, &TFrmVinculoUnidade::btnTodasUnidClick);
    // editingFinished comes on Return as well as on leaving the field, and only while the
    // validator accepts the text, so the lookup does not run on text it refuses.
    connect(DBEdit1, &QLineEdit::editingFinished, this, &TFrmVinculoUnidade::DBEdit1Exit);
    connect(DBEdit2, &QLineEdit::editingFinished, this, &TFrmVinculoUnidade::DBEdit2Exit);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { DBGrid1DblClick(i.row()); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmVinculoUnidade::DBGrid1TitleClick);
    cadastro::acompanhaGrade(DBGrid1, m_dm->cdsLista);
    // codes and dates as wide as they are; the two names share the rest, so
    // the period (DTINI, DTFIM) shows without scrolling (the sections are
    // made again whenever the list opens or the grid changes width)
    QHeaderView* cab = DBGrid1->horizontalHeader();
    // This sets the mode of all the sections at once, so it has to come before fixa, which then
    // takes the two name columns out of it.
    cab->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* reparto = new RepartoNomes(DBGrid1);
    // A mode set for a single section needs that section to exist, hence the check against count.
    // With both names Fixed, the header's fit to contents no longer competes with the widths given
    // by reparte.
    const auto fixa = [cab, reparto] {
        for (const int coluna : {colunaNome, colunaNomeUnidade})
            if (coluna < cab->count())
                cab->setSectionResizeMode(coluna, QHeaderView::Fixed);
        reparto->reparte();
    };
    connect(cab, &QHeaderView::sectionCountChanged, this, fixa);
    // Covers the columns that exist already; the signal above covers those that appear later.
    fixa();
    // the list's fit to contents on reopening sizes the names as well: they
    // share again what the other columns leave
    connect(dsLista, &QAbstractItemModel::modelReset, reparto, [cab, reparto] {
        // resizeSections is a protected slot, so it is called by name. The direct call gives the
        // other columns their new widths at once, and reparte then measures those and not the old
        // ones.
        QMetaObject::invokeMethod(cab, "resizeSections", Qt::DirectConnection);
        reparto->reparte();
    });
    // wide enough for an agent's and a unit's usual names side by side,
    // and still inside a 1366x768 screen
    resize(1000, 560);
}

TFrmVinculoUnidade::~TFrmVinculoUnidade()
{
    // The module goes first, while the form's widgets still exist, and its own destructor closes
    // the datasets. Deleting it also takes it off the form's list of children, so it is not
    // deleted twice.
    delete m_dm;
    m_dm = nullptr;
}

void TFrmVinculoUnidade::abreDados()
{
    m_dm->formShow();
}

void TFrmVinculoUnidade::fechaDados()
{
    m_dm->cdsVinculo->fechar();
    m_dm->cdsLista->fechar();
}

void TFrmVinculoUnidade::atualizaControles()
{
    // Finds the typed fields and the display ones alike, so a new TDBEdit on the form needs no
    // entry here. The date fields are of another type and are reset one by one. The handlers call
    // this after changing the link through the data module, to bring the screen in line with it.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        e->carregar();
    EvDBDateEdit1->Reset();
    EvDBDateEdit2->Reset();
}

void TFrmVinculoUnidade::BitInserirClick()
{
    ModoEdicao(this);
    m_dm->inserir();
    atualizaControles();
    DBEdit1->setFocus();
}

void TFrmVinculoUnidade::BitAlterarClick()
{
    // The check comes before ModoEdicao so that the form does not take on its edit look with no
    // link to edit.
    if (!cadastro::temRegistro(m_dm->cdsVinculo))
        return;
    ModoEdicao(this);
    m_dm->alterar();
    atualizaControles();
    DBEdit1->setFocus();
}

void TFrmVinculoUnidade::BitOkClick()
{
    // dates typed and not yet left reach their fields first
    if (cadastro::editando(m_dm->cdsVinculo)) {
        EvDBDateEdit1->UpdateRecord();
        EvDBDateEdit2->UpdateRecord();
    }
    // a save that failed keeps the edit look: the link stays pending, to be
    // corrected and saved, or cancelled; the walk buttons stay out of reach
    if (m_dm->salvar())
        ModoConsulta(this);
    atualizaControles();
}

void TFrmVinculoUnidade::BitCancelarClick()
{
    m_dm->cancelar();
    ModoConsulta(this);
    atualizaControles();
}

void TFrmVinculoUnidade::BitExcluirClick()
{
    m_dm->excluir();
    ModoConsulta(this);
    atualizaControles();
}

void TFrmVinculoUnidade::BitExcluirTodosClick()
{
    m_dm->excluirTodos();
}

void TFrmVinculoUnidade::btnImportClick()
{
    m_dm->importarExercAnterior();
}

void TFrmVinculoUnidade::btnPesqAgPoliticoClick()
{
    const bool escolhido = escolheNaPesquisa(FrmPesqAgentePublico, this, [this](ClientDataSet* q) {
        m_dm->defineAgente(q->campo(QStringLiteral("CODIGO")).variante(), q->campo(QStringLiteral("CPF")).variante(),
                           q->campo(QStringLiteral("NOME")).variante());
    });
    // Leaving the picker without a choice clears the link's agent instead of keeping the one it
    // had, and puts the link in edit state through defineAgente.
    if (!escolhido)
        m_dm->defineAgente({}, {}, {});
    atualizaControles();
    DBEdit1->setFocus();
}

void TFrmVinculoUnidade::btnPesqUnidadeClick()
{
    const bool escolhido = escolheNaPesquisa(FrmPesqUnidadeOrc, this, [this](ClientDataSet* q) {
        m_dm->defineUnidade(q->campo(QStringLiteral("UNIDADE")).variante(), q->campo(QStringLiteral("NOME")).variante());
    });
    // The same holds for the unit: closing the picker with nothing chosen clears its code and
    // name.
    if (!escolhido)
        m_dm->defineUnidade({}, {});
    atualizaControles();
    DBEdit1->setFocus();
}

void TFrmVinculoUnidade::btnTodasUnidClick()
{
    // The bulk registration takes the dates from the dataset's fields, so a date still being typed
    // must reach them first; otherwise the links would get the earlier value.
    if (cadastro::editando(m_dm->cdsVinculo)) {
        EvDBDateEdit1->UpdateRecord();
        EvDBDateEdit2->UpdateRecord();
    }
    const bool ok = m_dm->cadastrarParaTodasUnidades(DBEdit1->text(), EvDBDateEdit1->text(), EvDBDateEdit2->text());
    atualizaControles();
    // After a success this takes the form out of edit mode by the usual save path. After a failed
    // check or an error the form stays as it was, for the user to correct the data.
    if (ok)
        BitOkClick();
}

void TFrmVinculoUnidade::DBEdit1Exit()
{
    m_dm->buscarAgente(DBEdit1->text());
    atualizaControles();
}

void TFrmVinculoUnidade::DBEdit2Exit()
{
    m_dm->buscarUnidadeOrcamentaria(DBEdit2->text());
    atualizaControles();
}

void TFrmVinculoUnidade::navegaDados(const QString& tipo)
{
    m_dm->navegacao(tipo);
}

void TFrmVinculoUnidade::DBGrid1DblClick(int linha)
{
    ClientDataSet* lista = m_dm->cdsLista;
    // The clicked row has to become the list's current record before its CODIGO is read, or the
    // link loaded would be that of another row.
    if (!cadastro::posicionaNaLinha(lista, linha))
        return;
    m_dm->carregaVinculo(lista->campo(QStringLiteral("CODIGO")).variante());
    atualizaControles();
}

void TFrmVinculoUnidade::DBGrid1TitleClick(int coluna)
{
    // The header signal is connected in any case; whether a click sorts is decided here, by the
    // option the form was built with.
    if (m_ordenaPorTitulo)
        cadastro::ordenaPelaColuna(m_dm->cdsLista, dsLista, coluna);
}
