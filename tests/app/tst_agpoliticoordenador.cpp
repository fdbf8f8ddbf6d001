// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"
#include "basedados.h"
#include "cadastrocomum.h"
#include "cadastrosteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "edbdate.h"
#include "excecoes.h"
#include "funcoes.h"
#include "pesqagentepublico.h"
#include "pesqunidadeorc.h"
#include "uagpoliticoordenador.h"
#include "ufundo.h"
#include "unidadesorcamentarias.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// These questions are compared character for character with the dialog texts, so they change
// together with the screen's wording.
const QString perguntaTodas =
    QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?");
const QString perguntaImportar =
    QStringLiteral("Deseja realmente importar todos os Ordenadores por Unidades do exercicio anterior?");
// The ending differs from the managers' screen, which says "Encontrada" for the same miss, so the
// two suites cannot share one constant.
const QString agenteNaoEncontrado = QStringLiteral("Código do Agente Político não Encontrado!");
const QString unidadeNaoEncontrada = QStringLiteral("Unidade Orçamentária não Encontrada!");

// An empty condition stands for the whole table; tests use it to compare against the 8 links
// written by init().
int contaLinks(const QString& onde = {})
{
    return teste::contaLinhas(QStringLiteral("NORDU_ORDENADOR"), onde);
}

/// Picks in a search picker: the option, the text, the search, then OK
/// (or back when ok is false).
void escolhe(TFrmPesquisaLista* p, int opcao, const QString& texto, bool pesquisar, bool ok)
{
    // With pesquisar false, opcao and texto are ignored and the picker is closed with no search
    // made. When a search is wanted, the option and the text have to be set before BitBtn3 runs
    // it.
    if (pesquisar) {
        p->setOpcao(opcao);
        p->MaskEdit1->setText(texto);
        p->BitBtn3->click();
    }
    (ok ? p->BitBtn1 : p->BitBtn2)->click();
}

} // namespace

// NORDU_ORDENADOR is rewritten by init() before each test and each data row, so tests start from
// the same 8 links and need not clean that table. Changes to the table's constraints or to the
// previous year's database outlive init(), and the tests that make them also arrange their
// undoing.
class TstAgPoliticoOrdenador : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void inserirComCodigosDigitados();
    void buscas_data();
    void buscas();
    void agenteNaoNumerico();
    void codigoDoAgenteSoAceitaNumero();
    void seletores();
    void cancelar();
    void todasUnidades_data();
    void todasUnidades();
    void todasUnidadesAlterando();
    void excluir();
    void excluirTodos_data();
    void excluirTodos();
    void erroAoSalvar_data();
    void erroAoSalvar();
    void todasUnidadesRecusadas();
    void navegacaoELista();
    void importacao();
    void datasEFechamentoNaEdicao();
    void escNaDataPerguntaAntes_data();
    void escNaDataPerguntaAntes();

private:
    // Created in initTestCase() and released in cleanupTestCase(). The import test reaches the
    // previous year's connection through it.
    std::unique_ptr<teste::BaseCadastros> m_base;
};

void TstAgPoliticoOrdenador::datasEFechamentoNaEdicao()
{
    TFrmAgPoliticoOrdenador f(nullptr);
    teste::datasEFechamentoNaEdicao(f);
}

// Shared with the managers' suite; the table has to supply the int column "resposta" fetched
// below.
void TstAgPoliticoOrdenador::escNaDataPerguntaAntes_data()
{
    teste::tabelaRespostasDescarte();
}

// The true argument selects the end date. The managers' suite passes false for the start date.
void TstAgPoliticoOrdenador::escNaDataPerguntaAntes()
{
    QFETCH(int, resposta);
    TFrmAgPoliticoOrdenador f(nullptr);
    // Esc in the end date
    teste::escNaDataDoVinculo(f, QStringLiteral("NORDU_ORDENADOR"), true, resposta);
}

// Qt Test runs this once, before the first init() needs the tables.
void TstAgPoliticoOrdenador::initTestCase()
{
    m_base = std::make_unique<teste::BaseCadastros>();
}

void TstAgPoliticoOrdenador::cleanupTestCase()
{
    m_base.reset();
}

// Here code order is also the order by unit and start date, unlike in the managers' suite: unit
// 020300 passes from agent 1 (link 4, until 2020-02-09) to agent 6 (link 5, from 2020-02-10). The
// codes stay below 100 because tests find newly saved links with CODIGO >= 100.
void TstAgPoliticoOrdenador::init()
{
    // the demo's links, under fixed codes
    teste::reescreveVinculos(QStringLiteral("NORDU_ORDENADOR"), {
        "1, 3, '010100', '2020-01-01', '2020-12-31'", "2, 1, '020100', '2020-01-01', '2020-12-31'",
        "3, 1, '020200', '2020-01-01', '2020-12-31'", "4, 1, '020300', '2020-01-01', '2020-02-09'",
        "5, 6, '020300', '2020-02-10', '2020-12-31'", "6, 2, '020400', '2020-01-01', '2020-12-31'",
        "7, 5, '020900', '2020-01-01', '2020-12-31'", "8, 1, '021000', '2020-03-02', '2020-12-31'"});
}

// Follows one insertion from the idle screen to the stored row: which buttons are enabled, the
// names looked up when a code field is left, and the state after saving.
void TstAgPoliticoOrdenador::inserirComCodigosDigitados()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    // Until an insertion or a change begins, saving, the agent picker and one-for-all are
    // disabled. Deleting the whole list needs no open record and stays enabled.
    QVERIFY(!f.BitOk->isEnabled());
    QVERIFY(!f.btnPesqAgPolitico->isEnabled());
    QVERIFY(!f.btnCadOrdenadorTodasUnid->isEnabled());
    QVERIFY(f.BitExcluirTodos->isEnabled());

    f.BitInserir->click();
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(f.btnPesqAgPolitico->isEnabled());
    QVERIFY(f.btnPesqUnidOrcam->isEnabled());
    QVERIFY(f.btnCadOrdenadorTodasUnid->isEnabled());
    // The grid is locked during editing, so a double-click cannot load another link over the one
    // being typed.
    QVERIFY(!f.DBGrid1->isEnabled());

    f.DBEdit1->setText(QStringLiteral("6"));
    // setText() moves no focus, so the exit handler is called directly; it is what fills in the
    // CPF and the name.
    f.DBEdit1Exit();
    QCOMPARE(f.lbCPF->text(), QStringLiteral("265.830.417-07"));
    QCOMPARE(f.lbNome->text(), QStringLiteral("FRANCISCO DAS CHAGAS ALVES"));
    f.DBEdit2->setText(QStringLiteral("020300"));
    f.DBEdit2Exit();
    QCOMPARE(f.lbNomeUnidade->text(), QStringLiteral("SECRETARIA MUNICIPAL DE EDUCAÇÃO"));
    // The end date is left untouched to check that an open link can be saved, with DTFIM null.
    f.EvDBDateEdit1->setText(QStringLiteral("01/04/2020"));
    f.BitOk->click();

    // Saving asks nothing and reports nothing when it succeeds.
    QVERIFY(dialogos.pedidos().isEmpty());
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("SELECT CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM FROM NORDU_ORDENADOR WHERE CODIGO >= 100"));
    QCOMPARE(p.linhas.size(), 1);
    // The first code given to a new link is 100, well clear of the fixed codes 1 to 8.
    QCOMPARE(p.linhas[0][0].toInt(), 100);
    QCOMPARE(p.linhas[0][1].toInt(), 6);
    QCOMPARE(p.linhas[0][2].toString(), QStringLiteral("020300"));
    QCOMPARE(p.linhas[0][3].toDate(), QDate(2020, 4, 1));
    QVERIFY(p.linhas[0][4].isNull());
    QVERIFY(!f.BitOk->isEnabled());
    // The list is reloaded after saving, 8 links plus the new one, and the saved link stays on the
    // screen.
    QCOMPARE(f.vinculo()->cdsLista->quantidade(), 9);
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("6"));
    // The save must close its own transaction; one left open would carry over into whatever uses
    // this connection next.
    QVERIFY(!dm->Conexao->emTransacao());
}

// A miss is expected to give empty strings for the CPF and the unit name, so the rows state both
// the message and what must be cleared. Rows with an empty code check that no lookup is reported
// for that field.
void TstAgPoliticoOrdenador::buscas_data()
{
    QTest::addColumn<QString>("agente");
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("nomeUnidade");

    QTest::newRow("achados") << "1" << "020900" << QStringList{} << "529.163.870-21" << "FUNDO MUNICIPAL DE SAÚDE";
    // Spaces around the agent code are ignored: " 1 " must find the same CPF as "1".
    QTest::newRow("código do agente com espaços") << " 1 " << "020900" << QStringList{} << "529.163.870-21"
                                         << "FUNDO MUNICIPAL DE SAÚDE";
    // Agent 7 is refused with the same message as 99, so the user cannot tell a code that may not
    // be chosen from one not found.
    QTest::newRow("contador não se escolhe") << "7" << "" << QStringList{agenteNaoEncontrado} << "" << "";
    QTest::newRow("agente inexistente") << "99" << "" << QStringList{agenteNaoEncontrado} << "" << "";
    QTest::newRow("unidade inexistente") << "" << "999999" << QStringList{unidadeNaoEncontrada} << "" << "";
    // A typed unit has to be the full code. The picker is more lenient: in seletores() the search
    // text "0209" does lead to unit 020900.
    QTest::newRow("começo de código não basta") << "" << "0209" << QStringList{unidadeNaoEncontrada} << "" << "";
}

// Works on a change to link 1 and not on an insertion, so the fields hold values beforehand and a
// miss can be seen to clear them.
void TstAgPoliticoOrdenador::buscas()
{
    QFETCH(QString, agente);
    QFETCH(QString, unidade);
    QFETCH(QStringList, mensagens);
    QFETCH(QString, cpf);
    QFETCH(QString, nomeUnidade);

    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.spFirst->click();
    f.BitAlterar->click();
    // the link starts with agent 3 and unit 010100: a miss empties them
    f.DBEdit1->setText(agente);
    f.DBEdit1Exit();
    f.DBEdit2->setText(unidade);
    f.DBEdit2Exit();
    QCOMPARE(dialogos.textos(), mensagens);
    // This screen reports a miss as information, while the managers' screen uses a warning.
    for (const PedidoDialogo& p : dialogos.pedidos())
        QCOMPARE(p.tipo, TipoDialogo::Informacao);
    ClientDataSet* link = f.dataModule()->cdsORDENADOR;
    // Runs for hits and misses alike: for agent 99 the expected CPF is "", which proves that the
    // previous agent's CPF does not linger.
    if (!agente.trimmed().isEmpty())
        QCOMPARE(link->campo(QStringLiteral("CPF")).texto(), cpf);
    if (!unidade.trimmed().isEmpty()) {
        QCOMPARE(link->campo(QStringLiteral("NOME_UNIDADE")).texto(), nomeUnidade);
        QCOMPARE(f.lbNomeUnidade->text(), nomeUnidade);
    }
    // Selects the rows where the agent was the miss; in the unit misses the agent text is empty.
    if (!mensagens.isEmpty() && !agente.isEmpty()) {
        QVERIFY(link->campo(QStringLiteral("CODIGO_AG")).nulo());
        QVERIFY(f.lbNome->text().isEmpty());
    }
    f.BitCancelar->click();
    // The lookups change the record in memory alone. After cancelling, the stored link still has
    // agent 3 and unit 010100.
    QCOMPARE(contaLinks(QStringLiteral("CODIGO = 1 AND CODIGO_AG = 3 AND UNIDADE = '010100'")), 1);
}

// Calls the data module without the form, because the form's field filters out letters before they
// get this far. Text such as "1x" raises a conversion error and is not reported as an agent that
// was not found.
void TstAgPoliticoOrdenador::agenteNaoNumerico()
{
    DialogosRoteirizados dialogos;
    TdmAgPoliticoOrdenador d;
    d.inserir();
    QVERIFY_THROWS_EXCEPTION(ErroConversao, d.buscarAgPolitico(QStringLiteral("1x")));
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstAgPoliticoOrdenador::codigoDoAgenteSoAceitaNumero()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    // Real key events are needed here, since setText() would bypass the filtering of typed
    // characters. Of "1a5" the letter is dropped and 15 remains.
    QTest::keyClicks(f.DBEdit1, QStringLiteral("1a5"));
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("15"));
    // The code reaches the dataset as it is typed, before the exit handler has looked it up.
    QCOMPARE(f.dataModule()->cdsORDENADOR->campo(QStringLiteral("CODIGO_AG")).inteiro(), 15);
    f.BitCancelar->click();
    QVERIFY(dialogos.pedidos().isEmpty());
}

// Covers the three ways out of a picker: OK on a found row, back, and OK with no search made. The
// last two run while a value is already chosen, so they show that it is replaced by null and not
// kept.
void TstAgPoliticoOrdenador::seletores()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.BitInserir->click();

    // Registered before the click, which returns once the picker has closed.
    teste::quandoVisivel([]() -> QDialog* { return FrmPesqAgentePublico; }, [](QDialog* d) {
        // the picker sits over its backdrop
        const bool fundo = FrmFundo != nullptr;
        // The backdrop is read before the pick, since both windows are gone afterwards, and
        // checked after it. A failing QVERIFY returns from the lambda, and doing that first would
        // leave the picker open.
        escolhe(static_cast<TFrmPesquisaLista*>(d), 0, QStringLiteral("5"), true, true);
        QVERIFY(fundo);
    });
    f.btnPesqAgPolitico->click();
    // Both global pointers must be null again once the picker has closed, or the next test for
    // them would see a window that is gone.
    QVERIFY(!FrmPesqAgentePublico);
    QVERIFY(!FrmFundo);
    ClientDataSet* link = f.dataModule()->cdsORDENADOR;
    QCOMPARE(link->campo(QStringLiteral("CODIGO_AG")).inteiro(), 5);
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("5"));
    QCOMPARE(f.lbNome->text(), QStringLiteral("LUCIANA MENDES CARVALHO"));

    teste::quandoVisivel([]() -> QDialog* { return FrmPesqUnidadeOrc; }, [](QDialog* d) {
        // Part of the code is enough for the search: "0209" brings up 020900, and the full code is
        // what reaches the link.
        escolhe(static_cast<TFrmPesquisaLista*>(d), 0, QStringLiteral("0209"), true, true);
    });
    f.btnPesqUnidOrcam->click();
    QVERIFY(!FrmPesqUnidadeOrc);
    QCOMPARE(link->campo(QStringLiteral("UNIDADE")).texto(), QStringLiteral("020900"));
    QCOMPARE(f.lbNomeUnidade->text(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));

    // back empties what was picked; OK before any search hands an empty row
    teste::quandoVisivel([]() -> QDialog* { return FrmPesqAgentePublico; }, [](QDialog* d) {
        escolhe(static_cast<TFrmPesquisaLista*>(d), 0, QStringLiteral("1"), true, false);
    });
    f.btnPesqAgPolitico->click();
    // Agent 5 was chosen above, so a null here means that going back cleared it.
    QVERIFY(link->campo(QStringLiteral("CODIGO_AG")).nulo());
    QVERIFY(f.lbCPF->text().isEmpty());
    teste::quandoVisivel([]() -> QDialog* { return FrmPesqUnidadeOrc; }, [](QDialog* d) {
        // The 0 and the empty text have no effect because no search is made.
        escolhe(static_cast<TFrmPesquisaLista*>(d), 0, {}, false, true);
    });
    f.btnPesqUnidOrcam->click();
    QVERIFY(link->campo(QStringLiteral("UNIDADE")).nulo());
    QVERIFY(f.lbNomeUnidade->text().isEmpty());
    QVERIFY(dialogos.pedidos().isEmpty());
    f.BitCancelar->click();
}

// Cancelling an insertion has to leave no trace in three places: the dataset's pending changes,
// the table and the transaction.
void TstAgPoliticoOrdenador::cancelar()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    f.DBEdit1->setText(QStringLiteral("2"));
    f.DBEdit1Exit();
    f.BitCancelar->click();
    QVERIFY(!f.BitOk->isEnabled());
    QCOMPARE(f.dataModule()->cdsORDENADOR->alteracoesPendentes(), 0);
    QCOMPARE(contaLinks(), 8);
    QVERIFY(!dm->Conexao->emTransacao());
}

// The first two rows stop at a check made before the question, so they expect a message, no new
// link and a screen still in edit mode for the user to correct. The other two answer the question,
// and edit mode ends after either answer.
void TstAgPoliticoOrdenador::todasUnidades_data()
{
    QTest::addColumn<QString>("agente");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<int>("resposta"); // 0: no question
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("novos");    // -1: one per unit of the set
    QTest::addColumn<bool>("editando");

    QTest::newRow("sem agente") << "" << "01/01/2020" << "" << 0
                                << QStringList{"Selecione um Agente Político Antes de Continuar!, Operação Cancelada."}
                                << 0 << true;
    QTest::newRow("sem data inicial") << "6" << "" << "" << 0
                                      << QStringList{"Data Inicial não pode Ser Vazia!, Operação Cancelada."} << 0
                                      << true;
    // Answering no still saves, but just the link on the screen; that is why one new link is
    // expected and not zero.
    QTest::newRow("não: só o vínculo da tela") << "6" << "01/01/2020" << "" << int(BotaoNao)
                                               << QStringList{perguntaTodas} << 1 << false;
    QTest::newRow("sim: todas as unidades") << "6" << "01/01/2020" << "31/12/2020" << int(BotaoSim)
                                            << QStringList{perguntaTodas,
                                                           "Ordenadores de Despesa Cadastrados Com Sucesso!"}
                                            << -1 << false;
}

void TstAgPoliticoOrdenador::todasUnidades()
{
    QFETCH(QString, agente);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, resposta);
    QFETCH(QStringList, mensagens);
    QFETCH(int, novos);
    QFETCH(bool, editando);

    ClientDataSet unidades;
    AbreUnidadesOrcamentarias(&unidades);
    // Several units are required, or one-for-all could not be told apart from saving a single
    // link.
    QVERIFY(unidades.quantidade() >= 7);
    // The number of units depends on the data, so -1 is replaced here by the size of the set the
    // application opens.
    if (novos < 0)
        novos = unidades.quantidade();

    DialogosRoteirizados dialogos;
    // An answer is queued just for the rows that reach the question; 0 means that the checks stop
    // before it.
    if (resposta)
        dialogos.responder({resposta});
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    // With no agent in the row the field is left untouched, so the check meets a link that has had
    // no agent at all.
    if (!agente.isEmpty()) {
        f.DBEdit1->setText(agente);
        f.DBEdit1Exit();
    }
    f.EvDBDateEdit1->setText(inicio);
    f.EvDBDateEdit2->setText(fim);
    f.btnCadOrdenadorTodasUnid->click();

    QCOMPARE(dialogos.textos(), mensagens);
    // Yes is the button already selected when the question appears.
    if (resposta)
        QCOMPARE(dialogos.pedidos().first().botaoPadrao, int(BotaoSim));
    QCOMPARE(contaLinks(QStringLiteral("CODIGO >= 100")), novos);
    QCOMPARE(f.BitOk->isEnabled(), editando);
    QVERIFY(!dm->Conexao->emTransacao());
    // True for the yes row alone. Each new link must carry the agent and both dates of the screen,
    // and as many distinct units as links means that no unit was given twice.
    if (novos > 1) {
        QCOMPARE(contaLinks(QStringLiteral("CODIGO >= 100 AND CODIGO_AG = 6 AND DTINI = '2020-01-01' "
                                           "AND DTFIM = '2020-12-31'")),
                 novos);
        QCOMPARE(teste::contagem(QStringLiteral("SELECT COUNT(DISTINCT UNIDADE) FROM NORDU_ORDENADOR WHERE CODIGO >= 100")),
                 novos);
        QCOMPARE(f.vinculo()->cdsLista->quantidade(), 8 + novos);
    }
    // Each copy has to be given a code of its own; a link stored with code 0 would be one that was
    // skipped.
    QCOMPARE(contaLinks(QStringLiteral("CODIGO = 0")), 0);
    if (editando)
        f.BitCancelar->click();
}

// Starts from link 1, which already has an agent and a start date, so the checks before the
// question are met without typing anything.
void TstAgPoliticoOrdenador::todasUnidadesAlterando()
{
    // a link being changed keeps its own code and takes the first unit
    DialogosRoteirizados dialogos;
    dialogos.responder({BotaoSim});
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.spFirst->click();
    f.BitAlterar->click();
    f.btnCadOrdenadorTodasUnid->click();
    ClientDataSet unidades;
    AbreUnidadesOrcamentarias(&unidades);
    // One unit is taken by the link being changed, so N units add N - 1 rows: with 7 units the
    // table would go from 8 to 14.
    QCOMPARE(contaLinks(), 8 + unidades.quantidade() - 1);
    // Link 1 is rewritten with the unit in position 0 of the set, so the expected value comes from
    // the set and not from a fixed code.
    QCOMPARE(teste::escalar(dm->Conexao, QStringLiteral("SELECT UNIDADE FROM NORDU_ORDENADOR WHERE CODIGO = 1")).toString(),
             unidades.valorNaPosicao(0, unidades.indiceCampo(QStringLiteral("UNIDADE"))).toString());
    QCOMPARE(contaLinks(QStringLiteral("CODIGO = 0")), 0);
}

// Deletes a single link, first with nothing loaded and then with the last one on the screen. No
// question is asked, unlike when the whole list is deleted.
void TstAgPoliticoOrdenador::excluir()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.BitExcluir->click(); // nothing shown
    QCOMPARE(contaLinks(), 8);
    // The delete acts on the loaded link, so one is brought up first. The last is link 8, unit
    // 021000, and 7 remain after it goes.
    f.spLast->click();
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("021000"));
    f.BitExcluir->click();
    QVERIFY(dialogos.pedidos().isEmpty());
    QCOMPARE(contaLinks(), 7);
    QCOMPARE(contaLinks(QStringLiteral("CODIGO = 8")), 0);
    QCOMPARE(f.vinculo()->cdsLista->quantidade(), 7);
}

// "restantes" is checked against both the table and the list on the screen: 8 after no, 0 after
// yes.
void TstAgPoliticoOrdenador::excluirTodos_data()
{
    QTest::addColumn<int>("resposta");
    QTest::addColumn<QStringList>("mensagens");
    QTest::addColumn<int>("restantes");

    const QString pergunta = QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?");
    QTest::newRow("não") << int(BotaoNao) << QStringList{pergunta} << 8;
    QTest::newRow("sim") << int(BotaoSim) << QStringList{pergunta, "Operação Realizada com Sucesso!"} << 0;
}

void TstAgPoliticoOrdenador::excluirTodos()
{
    QFETCH(int, resposta);
    QFETCH(QStringList, mensagens);
    QFETCH(int, restantes);

    DialogosRoteirizados dialogos;
    dialogos.responder({resposta});
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    f.BitExcluirTodos->click();
    QCOMPARE(dialogos.textos(), mensagens);
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Confirmacao);
    QCOMPARE(contaLinks(), restantes);
    QCOMPARE(f.vinculo()->cdsLista->quantidade(), restantes);
}

// Crosses insertion and change with the two kinds of refusal, one by a table constraint and one at
// the confirmation. The managers' suite keeps just one case of each kind.
void TstAgPoliticoOrdenador::erroAoSalvar_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::addColumn<QString>("recusa");

    QTest::newRow("inclusão recusada pela restrição") << true << "restricao";
    QTest::newRow("inclusão com a confirmação recusada") << true << "confirmacao";
    QTest::newRow("alteração recusada pela restrição") << false << "restricao";
    QTest::newRow("alteração com a confirmação recusada") << false << "confirmacao";
}

void TstAgPoliticoOrdenador::erroAoSalvar()
{
    QFETCH(bool, inclusao);
    QFETCH(QString, recusa);
    TFrmAgPoliticoOrdenador f(nullptr);
    teste::vinculoRecusadoECorrigido(f, QStringLiteral("NORDU_ORDENADOR"), inclusao, recusa);
}

// Makes the database refuse the links, to check that a failed one-for-all saves nothing and leaves
// the user in edit mode with the values still there.
void TstAgPoliticoOrdenador::todasUnidadesRecusadas()
{
    teste::ObjetosTeste objetos(dm->Conexao);
    // Creating the constraint works because the 8 links from init() all end after they start. The
    // second statement is its undoing, handed over together with the first so that the table does
    // not keep the constraint for later tests.
    objetos.criar(QStringLiteral("ALTER TABLE NORDU_ORDENADOR ADD CONSTRAINT CK_TESTE_PERIODO "
                                 "CHECK (DTFIM IS NULL OR DTFIM >= DTINI)"),
                  QStringLiteral("ALTER TABLE NORDU_ORDENADOR DROP CONSTRAINT CK_TESTE_PERIODO"));
    DialogosRoteirizados dialogos;
    dialogos.responder({BotaoSim});
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    // one-for-all stops at the first refused unit, with the save's message
    f.BitInserir->click();
    f.DBEdit1->setText(QStringLiteral("1"));
    f.DBEdit1Exit();
    // The period is reversed on purpose: an end of 2020-01-01 before a start of 2020-12-31 breaks
    // the constraint.
    f.EvDBDateEdit1->setText(QStringLiteral("31/12/2020"));
    f.EvDBDateEdit2->setText(QStringLiteral("01/01/2020"));
    f.btnCadOrdenadorTodasUnid->click();
    // Two dialogs: the question, then the error. A refusal per unit would have given more.
    QCOMPARE(dialogos.pedidos().size(), 2);
    QVERIFY(dialogos.textos().last().startsWith(QStringLiteral("O seguinte erro ocorreu: ")));
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(!dm->Conexao->emTransacao());
    // Still the 8 links from init(), and the check above shows that no transaction was left open
    // by the failure.
    QCOMPARE(contaLinks(), 8);
    f.BitCancelar->click();
    QVERIFY(!f.BitOk->isEnabled());
    // Cancelling after the refusal must also drop the links prepared in memory, or a later save
    // would send them again.
    QCOMPARE(f.dataModule()->cdsORDENADOR->alteracoesPendentes(), 0);
}

void TstAgPoliticoOrdenador::navegacaoELista()
{
    // Inserted before the form opens, so that the list loads it. No unit has code 777777, and that
    // code also sorts after the others, which puts link 9 last.
    dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) "
                                         "VALUES (9, 2, '777777', '2020-05-01')"));
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    ClientDataSet* lista = f.vinculo()->cdsLista;
    QCOMPARE(teste::coluna(lista, QStringLiteral("CODIGO")), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    // a unit without a row of its own shows the generic name
    QCOMPARE(teste::coluna(lista, QStringLiteral("NOME_UNIDADE")).last(), QStringLiteral("UNIDADE ORÇAMENTARIA"));

    ClientDataSet* link = f.dataModule()->cdsORDENADOR;
    f.spLast->click();
    QCOMPARE(link->campo(QStringLiteral("CODIGO")).inteiro(), 9);
    QCOMPARE(f.lbNome->text(), QStringLiteral("MARIA DAS GRAÇAS OLIVEIRA SOUSA"));
    f.spPrior->click();
    QCOMPARE(link->campo(QStringLiteral("CODIGO")).inteiro(), 8);
    // The first link is 1, so one step forward gives 2.
    f.spFirst->click();
    f.spNext->click();
    QCOMPARE(link->campo(QStringLiteral("CODIGO")).inteiro(), 2);

    // a title click sorts; a double-click loads the row
    f.DBGrid1TitleClick(3); // UNIDADE
    QCOMPARE(teste::coluna(lista, QStringLiteral("UNIDADE")).last(), QStringLiteral("777777"));
    // A second click on the same title reverses the order, which brings 777777 from the last row
    // to the first.
    f.DBGrid1TitleClick(3);
    QCOMPARE(teste::coluna(lista, QStringLiteral("UNIDADE")).first(), QStringLiteral("777777"));
    // Row 0 now holds link 9. Getting 9 and not 1 shows that the row is taken from the list as
    // sorted.
    f.DBGrid1DblClick(0);
    QCOMPARE(link->campo(QStringLiteral("CODIGO")).inteiro(), 9);
    QVERIFY(dialogos.pedidos().isEmpty());
}

// Runs the import three times: refused, accepted, and accepted again over its own result. The
// previous year's data is prepared first and put back at the end, since init() does not reset it.
void TstAgPoliticoOrdenador::importacao()
{
    Conexao* ant = m_base->anterior();
    // last year: the demo's eight links, one of them still open, and one
    // of an agent this year does not have
    ant->executar(QStringLiteral("UPDATE NORDU_ORDENADOR SET DTFIM = NULL WHERE UNIDADE = '021000'"));
    ant->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) "
                                 "VALUES (30, '135.792.468-01', 'EX-SECRETÁRIO', '5')"));
    ant->executar(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                                 "VALUES (0, 30, '020200', '2019-01-01', '2019-06-30')"));
    // Confirms the starting point: the 8 links of the previous year plus the one just added for
    // agent 30.
    const int doAno = teste::escalar(ant, QStringLiteral("SELECT COUNT(*) FROM NORDU_ORDENADOR")).toInt();
    QCOMPARE(doAno, 9);

    DialogosRoteirizados dialogos;
    TFrmAgPoliticoOrdenador f(nullptr);
    f.FormShow();
    // The refusal must leave the table at 8 links.
    dialogos.responder({BotaoNao});
    f.btnImport->click();
    QCOMPARE(dialogos.textos(), QStringList{perguntaImportar});
    QCOMPARE(contaLinks(), 8);

    // Clears the dialogs recorded so far, so that the next comparison sees this run's texts alone.
    // No answer is queued now, and the import goes ahead.
    dialogos.limpar();
    f.btnImport->click();
    // Nine links exist in the previous year and 8 are imported: the one of agent 30 is left out
    // because this year has no agent with that CPF.
    QCOMPARE(dialogos.textos(), (QStringList{perguntaImportar, QStringLiteral("Foi importado 8 registros!")}));
    QCOMPARE(dialogos.pedidos().last().tipo, TipoDialogo::Informacao);
    // 8 links of this year plus 8 imported. The count that follows expects 5 with the full year's
    // dates: the remaining 3 are the two halves of unit 020300 and the open link of unit 021000.
    // An end of 2019-12-31, for example, becomes 2020-12-31.
    QCOMPARE(f.vinculo()->cdsLista->quantidade(), 16);
    // dates a year later; the open link stays open; agents by CPF
    QCOMPARE(contaLinks(QStringLiteral("CODIGO >= 100 AND DTINI = '2020-01-01' AND DTFIM = '2020-12-31'")), 5);
    QCOMPARE(contaLinks(QStringLiteral("CODIGO >= 100 AND UNIDADE = '021000' AND DTINI = '2020-03-02' AND DTFIM IS NULL")),
             1);
    // The link that begins in mid-year keeps its day and month and belongs to agent 6 of this
    // year.
    QCOMPARE(contaLinks(QStringLiteral("CODIGO >= 100 AND UNIDADE = '020300' AND CODIGO_AG = 6 AND DTINI = '2020-02-10'")),
             1);

    // a second run inserts them again
    dialogos.limpar();
    f.btnImport->click();
    QCOMPARE(dialogos.textos().last(), QStringLiteral("Foi importado 8 registros!"));
    // 16 + 8: the import does not look for links that are already there.
    QCOMPARE(contaLinks(), 24);

    // The link goes before the agent it refers to. These three statements put the previous year
    // back as it was, including the end date cleared above.
    ant->executar(QStringLiteral("DELETE FROM NORDU_ORDENADOR WHERE CODIGO_AG = 30"));
    ant->executar(QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 30"));
    ant->executar(QStringLiteral("UPDATE NORDU_ORDENADOR SET DTFIM = '2019-12-31' WHERE UNIDADE = '021000'"));
}

// The .moc include below must follow the class, because the generated code for a Q_OBJECT class in
// a .cpp needs its full declaration.
QTEST_MAIN(TstAgPoliticoOrdenador)
#include "tst_agpoliticoordenador.moc"
