// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"
#include "basedados.h"
#include "cadastrocomum.h"
#include "cadastrosteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "edbdate.h"
#include "funcoes.h"
#include "pesqagentepublico.h"
#include "uagpoliticogestorunidade.h"
#include "ufundo.h"
#include "unidadesorcamentarias.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// QCOMPARE matches dialog texts character for character, so this wording has to change together
// with the one the screen shows.
const QString perguntaTodas = QStringLiteral("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?");
const QString perguntaImportar =
    QStringLiteral("Deseja realmente importar todos os Gestores por Unidadeo do exercicio anterior?");

// Called without a condition it stands for the whole table, which is how excluirTodos expects 0.
int contaGestores(const QString& onde = {})
{
    return teste::contaLinhas(QStringLiteral("NORDU_GESTOR"), onde);
}

// Lists the units of the links a test has just created. The links from init() have codes 1 to 8
// and new ones start at 100, so CODIGO >= 100 separates the two. The ordering matters because the
// result is compared as a list, position by position.
QStringList unidadesGravadas()
{
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("SELECT UNIDADE FROM NORDU_GESTOR WHERE CODIGO >= 100 ORDER BY UNIDADE"));
    QStringList r;
    for (const QVariantList& l : p.linhas)
        r << l.first().toString();
    return r;
}

} // namespace

// Qt Test calls init() before each test and each data row, so tests may change NORDU_GESTOR
// freely. Other tables and the previous year's database live for the whole run, and a test that
// changes them puts them back itself. A slot ending in _data supplies the rows for the test of the
// same name.
class TstAgPoliticoGestorUnidade : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void buscasNaoEncontradas_data();
    void buscasNaoEncontradas();
    void listaPorUnidadeEInicio();
    void salvarComSeletor();
    void erroAoSalvar_data();
    void erroAoSalvar();
    void todasUnidadesEntidadeSemGestor_data();
    void todasUnidadesEntidadeSemGestor();
    void excluirTodos();
    void importacaoLevaTipo();
    void datasEFechamentoNaEdicao();
    void escNaDataPerguntaAntes_data();
    void escNaDataPerguntaAntes();

private:
    // Owned for the whole run, from initTestCase() to cleanupTestCase(). Its anterior() gives the
    // connection to the previous year that the import test changes.
    std::unique_ptr<teste::BaseCadastros> m_base;
};

void TstAgPoliticoGestorUnidade::datasEFechamentoNaEdicao()
{
    TFrmAgPoliticoGestorUnidade f(nullptr);
    teste::datasEFechamentoNaEdicao(f);
}

// The rows come from a table shared with the authorisers' suite and must provide the int column
// "resposta" that the test fetches.
void TstAgPoliticoGestorUnidade::escNaDataPerguntaAntes_data()
{
    teste::tabelaRespostasDescarte();
}

// The authorisers' suite passes true to the same helper for the end date, so the two suites
// together cover both date fields.
void TstAgPoliticoGestorUnidade::escNaDataPerguntaAntes()
{
    QFETCH(int, resposta);
    TFrmAgPoliticoGestorUnidade f(nullptr);
    // Esc in the start date, the end date left empty
    teste::escNaDataDoVinculo(f, QStringLiteral("NORDU_GESTOR"), false, resposta);
}

// Runs once, ahead of the first init(), which already needs the tables to rewrite.
void TstAgPoliticoGestorUnidade::initTestCase()
{
    m_base = std::make_unique<teste::BaseCadastros>();
}

void TstAgPoliticoGestorUnidade::cleanupTestCase()
{
    m_base.reset();
}

// Links 4 and 5 share unit 020300, and 5 starts first (2020-01-01 against 2020-02-10). Code order
// and start order therefore differ, which listaPorUnidadeEInicio depends on. Keep these codes
// below 100, since the tests recognise new links by CODIGO >= 100.
void TstAgPoliticoGestorUnidade::init()
{
    teste::reescreveVinculos(QStringLiteral("NORDU_GESTOR"), {
        "1, 3, '010100', '2020-01-01', '2020-12-31'", "2, 1, '020100', '2020-01-01', '2020-12-31'",
        "3, 1, '020200', '2020-01-01', '2020-12-31'", "4, 6, '020300', '2020-02-10', '2020-12-31'",
        "5, 1, '020300', '2020-01-01', '2020-02-09'", "6, 1, '020400', '2020-01-01', '2020-12-31'",
        "7, 5, '020900', '2020-01-01', '2020-12-31'", "8, 1, '021000', '2020-03-02', '2020-12-31'"});
}

// Each row fills one field and leaves the other empty. As a single message is expected, the rows
// also prove that leaving an empty field raises none.
void TstAgPoliticoGestorUnidade::buscasNaoEncontradas_data()
{
    QTest::addColumn<QString>("agente");
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("agente") << "7" << "" << "Código do Agente Político não Encontrada!";
    QTest::newRow("unidade") << "" << "123456" << "Unidade Orçamentária não Encontrada!";
}

void TstAgPoliticoGestorUnidade::buscasNaoEncontradas()
{
    QFETCH(QString, agente);
    QFETCH(QString, unidade);
    QFETCH(QString, mensagem);

    DialogosRoteirizados dialogos;
    TFrmAgPoliticoGestorUnidade f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    f.DBEdit1->setText(agente);
    // Setting the text from code does not move the focus, so the exit handler that does the lookup
    // is called by hand.
    f.DBEdit1Exit();
    f.DBEdit2->setText(unidade);
    f.DBEdit2Exit();
    QCOMPARE(dialogos.textos(), QStringList{mensagem});
    // the manager screen warns where the authoriser screen informs
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Aviso);
    // A failed lookup clears the typed code, so 7 or 123456 must be gone from its field.
    QVERIFY(f.DBEdit1->text().isEmpty());
    QVERIFY(f.DBEdit2->text().isEmpty());
    f.BitCancelar->click();
}

void TstAgPoliticoGestorUnidade::listaPorUnidadeEInicio()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoGestorUnidade f(nullptr);
    f.FormShow();
    ClientDataSet* lista = f.vinculo()->cdsLista;
    // Code 5 comes before 4 because both belong to unit 020300 and 5 starts on 2020-01-01, 4 on
    // 2020-02-10.
    const QStringList ordem{"1", "2", "3", "5", "4", "6", "7", "8"};
    QCOMPARE(teste::coluna(lista, QStringLiteral("CODIGO")), ordem);
    // a title click does not reorder
    f.DBGrid1TitleClick(2);
    QCOMPARE(teste::coluna(lista, QStringLiteral("CODIGO")), ordem);
    // The navigation buttons follow the list's order: the last link is 8 (unit 021000) and the one
    // before it is 7 (unit 020900).
    f.spLast->click();
    QCOMPARE(f.dataModule()->cdsGESTOR->campo(QStringLiteral("CODIGO")).inteiro(), 8);
    f.spPrior->click();
    QCOMPARE(f.dataModule()->cdsGESTOR->campo(QStringLiteral("CODIGO")).inteiro(), 7);
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstAgPoliticoGestorUnidade::salvarComSeletor()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoGestorUnidade f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    // The handler is registered before the click because the picker has already done its work when
    // click() returns. The first lambda reads the global pointer late, once the picker exists; its
    // value at this point would be of no use.
    teste::quandoVisivel([]() -> QDialog* { return FrmPesqAgentePublico; }, [](QDialog* d) {
        auto* p = static_cast<TFrmPesqAgentePublico*>(d);
        p->setOpcao(2);
        p->MaskEdit1->setText(QStringLiteral("CHAGAS"));
        p->BitBtn3->click();
        p->BitBtn1->click();
    });
    f.btnPesqAgPolitico->click();
    QCOMPARE(f.DBEdit1->text(), QStringLiteral("6"));
    f.DBEdit2->setText(QStringLiteral("010100"));
    f.DBEdit2Exit();
    f.EvDBDateEdit1->setText(QStringLiteral("01/01/2020"));
    f.EvDBDateEdit2->setText(QStringLiteral("30/06/2020"));
    f.BitOk->click();
    QVERIFY(dialogos.pedidos().isEmpty());
    // The new link gets code 100, the typed 30/06/2020 is stored as 2020-06-30, and TIPO stays
    // null because the screen was given no value for it. Link 1 has the same unit and start date,
    // so the list check that follows also fixes how such a tie is shown: 1, then 100.
    QCOMPARE(contaGestores(QStringLiteral("CODIGO = 100 AND CODIGO_AG = 6 AND UNIDADE = '010100' AND "
                                          "DTINI = '2020-01-01' AND DTFIM = '2020-06-30' AND TIPO IS NULL")),
             1);
    // the new link takes its place by unit and start date
    QCOMPARE(teste::coluna(f.vinculo()->cdsLista, QStringLiteral("CODIGO")).mid(0, 2), (QStringList{"1", "100"}));
}

// The strings in "recusa" are keys read by teste::vinculoRecusadoECorrigido, so they must match
// the ones it knows.
void TstAgPoliticoGestorUnidade::erroAoSalvar_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::addColumn<QString>("recusa");

    // the authorisers' screen is the twin: one case of each kind here
    QTest::newRow("inclusão recusada pela restrição") << true << "restricao";
    QTest::newRow("alteração com a confirmação recusada") << false << "confirmacao";
}

void TstAgPoliticoGestorUnidade::erroAoSalvar()
{
    QFETCH(bool, inclusao);
    QFETCH(QString, recusa);
    TFrmAgPoliticoGestorUnidade f(nullptr);
    teste::vinculoRecusadoECorrigido(f, QStringLiteral("NORDU_GESTOR"), inclusao, recusa);
}

void TstAgPoliticoGestorUnidade::todasUnidadesEntidadeSemGestor_data()
{
    QTest::addColumn<bool>("comGestor");
    QTest::newRow("unidade da entidade sem gestor fica de fora") << false;
    QTest::newRow("unidade da entidade com gestor entra") << true;
}

// Registers the manager for all units twice: once while the entity's own unit 030100 has no
// manager, and once while it has one. The expected list starts from the same unit set the
// application opens, and 030100 is taken out of it in the first case.
void TstAgPoliticoGestorUnidade::todasUnidadesEntidadeSemGestor()
{
    QFETCH(bool, comGestor);

    // the health fund's own unit becomes one that no budget row uses
    dm->Conexao->executar(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE, CODMIRTEK) "
                                         "VALUES ('030100', 'FUNDO DE PREVIDÊNCIA', '030100', 30100)"));
    dm->Conexao->executar(QStringLiteral("UPDATE TABEMPRESA SET CODLO_TCE = '030100' WHERE EMPRESA = 3"));
    // The links from init() go away so that the one inserted below, if there is one, is the sole
    // manager on record before the screen opens.
    dm->Conexao->executar(QStringLiteral("DELETE FROM NORDU_GESTOR"));
    if (comGestor)
        dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) "
                                             "VALUES (1, 5, '030100', '2020-01-01')"));
    ClientDataSet conjunto;
    AbreUnidadesOrcamentarias(&conjunto);
    QStringList esperadas = teste::coluna(&conjunto, QStringLiteral("UNIDADE"));
    // Guards the test itself: if the set did not contain 030100, removing it below would prove
    // nothing.
    QVERIFY(esperadas.contains(QStringLiteral("030100")));
    if (!comGestor)
        esperadas.removeAll(QStringLiteral("030100"));

    DialogosRoteirizados dialogos;
    dialogos.responder({BotaoSim});
    TFrmAgPoliticoGestorUnidade f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    f.DBEdit1->setText(QStringLiteral("1"));
    f.DBEdit1Exit();
    // The end date is left empty on purpose; the count below expects DTFIM to be null in every new
    // link.
    f.EvDBDateEdit1->setText(QStringLiteral("01/01/2020"));
    f.btnCadGestorTodasUnid->click();

    QCOMPARE(dialogos.textos(), (QStringList{perguntaTodas, QStringLiteral("Gestores Cadastrados Com Sucesso!")}));
    QCOMPARE(unidadesGravadas(), esperadas);
    // The link inserted by hand is not counted, as it has code 1 and agent 5.
    QCOMPARE(contaGestores(QStringLiteral("CODIGO >= 100 AND DTFIM IS NULL AND CODIGO_AG = 1")), esperadas.size());
    // A disabled OK button shows that the screen has left edit mode after saving.
    QVERIFY(!f.BitOk->isEnabled());

    // init() rewrites just NORDU_GESTOR, so these two tables are put back here. The next data row
    // inserts unit 030100 again and needs it gone.
    dm->Conexao->executar(QStringLiteral("UPDATE TABEMPRESA SET CODLO_TCE = '020900' WHERE EMPRESA = 3"));
    dm->Conexao->executar(QStringLiteral("DELETE FROM TABUNIDADE WHERE CODLO = '030100'"));
}

// No answer is scripted, and the test relies on the question then going ahead as if confirmed.
void TstAgPoliticoGestorUnidade::excluirTodos()
{
    DialogosRoteirizados dialogos;
    TFrmAgPoliticoGestorUnidade f(nullptr);
    f.FormShow();
    f.BitExcluirTodos->click();
    QCOMPARE(dialogos.textos(), (QStringList{QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?"),
                                             QStringLiteral("Operação Realizada com Sucesso!")}));
    QCOMPARE(contaGestores(), 0);
    QCOMPARE(f.vinculo()->cdsLista->quantidade(), 0);
    // the authorisers are untouched
    QVERIFY(teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_ORDENADOR")) > 0);
}

void TstAgPoliticoGestorUnidade::importacaoLevaTipo()
{
    Conexao* ant = m_base->anterior();
    // Marks one of the previous year's links, so that a TIPO carried over can be told from one
    // left null.
    ant->executar(QStringLiteral("UPDATE NORDU_GESTOR SET TIPO = '2' WHERE UNIDADE = '020900'"));

    DialogosRoteirizados dialogos;
    TFrmAgPoliticoGestorUnidade f(nullptr);
    f.FormShow();
    f.btnImport->click();
    QCOMPARE(dialogos.textos(), (QStringList{perguntaImportar, QStringLiteral("Foi importado 8 registros!")}));
    QCOMPARE(contaGestores(QStringLiteral("CODIGO >= 100")), 8);
    QCOMPARE(contaGestores(QStringLiteral("CODIGO >= 100 AND UNIDADE = '020900' AND TIPO = '2' AND CODIGO_AG = 5 "
                                          "AND DTINI = '2020-01-01' AND DTFIM = '2020-12-31'")),
             1);
    // Eight links were imported and one carries TIPO '2', which leaves 7 with null.
    QCOMPARE(contaGestores(QStringLiteral("CODIGO >= 100 AND TIPO IS NULL")), 7);
    // The previous year's database is shared by the whole run and init() does not touch it, so the
    // mark is removed here.
    ant->executar(QStringLiteral("UPDATE NORDU_GESTOR SET TIPO = NULL"));
}

// The .moc include has to stay after the class: Q_OBJECT is used in a .cpp, so the generated code
// needs the full declaration in this same unit.
QTEST_MAIN(TstAgPoliticoGestorUnidade)
#include "tst_agpoliticogestorunidade.moc"
