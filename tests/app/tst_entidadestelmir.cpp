// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "objetosteste.h"
#include "pesqunidadeorc.h"
#include "udm_telmirentidade.h"
#include "utelmientidade.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {
// Tests compare this text exactly, so the wording is part of what is checked. The failure text is
// a prefix: where the whole shape matters, a carriage return is expected after it, then the
// reason.
const QString sucesso = QStringLiteral("Informações Salvas com Sucesso!");
const QString falhou = QStringLiteral("Não Foi Possivel Salvar o Relacionamento:");

/// The entity's row as the database holds it now.
QVariantList linhaEntidade(int empresa)
{
    // The column order fixes the indices used throughout: 0 CODMIRTEK, 1 CODLO_TCE, 2 TRAVA, 3
    // TRAVADIARIO. init() writes m_original back by the same indices, so a column added here
    // belongs at the end.
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("select CODMIRTEK, CODLO_TCE, TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = :E"),
        {{QStringLiteral("E"), empresa}});
    // value(0) gives an empty list when no such entity exists, and indexing that list would then
    // fail, so callers pass an entity that is in the table.
    return p.linhas.value(0);
}

// Sets both lock dates straight in the database, past the screen. An invalid QDate is bound as
// null, so QDate() means "no lock". Call it before the screen opens, so that the dates are there
// when the list is loaded.
void defineTravas(int empresa, const QDate& trava, const QDate& travaDiario)
{
    dm->Conexao->executar(QStringLiteral("update TABEMPRESA set TRAVA = :T, TRAVADIARIO = :D where EMPRESA = :E"),
                          {{QStringLiteral("T"), trava.isValid() ? QVariant(trava) : QVariant()},
                           {QStringLiteral("D"), travaDiario.isValid() ? QVariant(travaDiario) : QVariant()},
                           {QStringLiteral("E"), empresa}});
}

/// A trigger that refuses any entity's CODMIRTEK 999 with the message given.
void recusaCodigo999(teste::ObjetosTeste& objetos, const QString& mensagem)
{
    // The exception comes first because the trigger's body names it. The message is pasted into a
    // quoted SQL literal, so it must hold no apostrophe.
    objetos.criar(QStringLiteral("CREATE EXCEPTION E_CODIGO_TESTE '%1'").arg(mensagem),
                  QStringLiteral("DROP EXCEPTION E_CODIGO_TESTE"));
    // It looks at the new CODMIRTEK alone. An update that touches just the lock dates passes, and
    // the refusal comes when the code itself is written.
    objetos.criar(QStringLiteral("CREATE TRIGGER TABEMPRESA_CODIGO_TESTE FOR TABEMPRESA ACTIVE BEFORE UPDATE "
                                 "POSITION 0 AS BEGIN IF (NEW.CODMIRTEK = 999) THEN EXCEPTION E_CODIGO_TESTE; END"),
                  QStringLiteral("DROP TRIGGER TABEMPRESA_CODIGO_TESTE"));
}

/// Another user's change, committed on a connection of its own.
void outroUsuarioExecuta(const QString& sql)
{
    // A second connection has its own transaction, so the change reaches the database without
    // passing through dm's connection or the rows the open screen already holds.
    Conexao outro;
    outro.setDatabase(dm->Conexao->database());
    outro.conectar();
    outro.executar(sql);
    outro.desconectar();
}

// Finds the row by its key, so tests don't depend on the list's order. The result counts from 0,
// as valorNaPosicao() and the grid's model do, while posicao() is 1 on a freshly opened list. It
// is -1 when the entity isn't loaded.
int linhaDaEmpresa(ClientDataSet* cds, int empresa)
{
    const int i = cds->indiceCampo(QStringLiteral("EMPRESA"));
    for (int n = 0; n < cds->quantidade(); ++n)
        if (cds->valorNaPosicao(n, i).toInt() == empresa)
            return n;
    return -1;
}

// Finds the column by field name, so most tests survive a reordering of the grid. It gives -1 for
// a field the grid doesn't show.
int colunaDoCampo(const TFTelmiEntidade& tela, const QString& campo)
{
    for (int c = 0; c < tela.dsEntidade->columnCount(); ++c)
        if (tela.dsEntidade->campoDaColuna(c) == campo)
            return c;
    return -1;
}

/// Types a value into an entity's cell, as the grid's editor hands it over.
void digita(TFTelmiEntidade& tela, int empresa, const QString& campo, const QString& valor)
{
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    const QModelIndex indice = tela.dsEntidade->index(linhaDaEmpresa(cds, empresa), colunaDoCampo(tela, campo));
    // The row is made current before the value goes in, as it would be for a user. The row is then
    // left in edit: the save comes later, from saiDaLinha() or OK.
    tela.DBGrid1->setCurrentIndex(indice);
    // QVERIFY returns from this helper alone. A refused value marks the test as failed, but the
    // caller goes on to its next line, so values expected to be refused call setData() themselves.
    QVERIFY(tela.dsEntidade->setData(indice, valor, Qt::EditRole));
}

/// Leaves the current row for another one, as the user moving in the grid.
void saiDaLinha(TFTelmiEntidade& tela, int paraEmpresa)
{
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    // Moving posts a row that is in edit, and the post is what saves it. With nothing typed the
    // move saves nothing and shows no message, so tests also use it just to reach an entity.
    tela.DBGrid1->setCurrentIndex(tela.dsEntidade->index(linhaDaEmpresa(cds, paraEmpresa), 0));
}

/// Runs acao on the unit picker as soon as it is shown.
void quandoPickerAbrir(std::function<void(TFrmPesqUnidadeOrc*)> acao)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* picker = qobject_cast<TFrmPesqUnidadeOrc*>(w);
            if (picker && picker->isVisible()) {
                // The timer stops before acao runs, so that a tick during acao can't run it a
                // second time. It is released with deleteLater because this lambda belongs to the
                // timer's own connection and is still executing.
                timer->stop();
                timer->deleteLater();
                acao(picker);
                return;
            }
        }
    });
    timer->start();
}
} // namespace

// Drives the entity grid against a test database and checks what each save leaves there. A test
// types into a cell, leaves the row or clicks OK, reads the messages caught by
// DialogosRoteirizados, then reads TABEMPRESA again through linhaEntidade(). All tests share the
// global dm and the rows kept in m_original. Saving lifts an entity's lock dates to write the row
// and puts them back, so many tests set the dates first and expect the same ones afterwards.
class TstEntidadesTelmir : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once before the tests and cleanupTestCase() once after them.
    // init() runs before each test function, and again for each row of its _data() table.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void tela();
    void gravaDigitado_data();
    void gravaDigitado();
    void travasVoltam_data();
    void travasVoltam();
    void alteradaPorOutroUsuario_data();
    void alteradaPorOutroUsuario();
    void pendenteGravadaDepois();
    void okComLinhaEmEdicao();
    void salvarDuasVezes();
    void escolheUnidade();
    void pickerCancelado();
    void unidadeLongaDemais();
    void nuncaGanhaLinha();
    void editorDaGrade();
    void falhaAoLiberarTravas();
    void travasNuncaVistasLimpas();
    void outraEntidadeRecusadaNaoBloqueia();
    void valorRecusadoNaGrade_data();
    void valorRecusadoNaGrade();
    void codigoTelmirNoEditor_data();
    void codigoTelmirNoEditor();
    void codigoTelmirSemSeparadores();

private:
    // The installation dm works on: it is created before dm and released after it.
    std::unique_ptr<InstalacaoTeste> m_inst;
    // Each entity's starting row, indexed by its EMPRESA number, 1 to 3. Slot 0 stays empty so
    // that no offset is needed.
    QVariantList m_original[4];
};

void TstEntidadesTelmir::initTestCase()
{
    // the program's locale, whose numbers have thousands separators
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    dm = new Tdm;
    dm->DataModuleCreate();
    // Read once, before a test has changed anything. The _data() functions may use these rows too,
    // since they run after initTestCase().
    for (int e = 1; e <= 3; ++e)
        m_original[e] = linhaEntidade(e);
}

void TstEntidadesTelmir::cleanupTestCase()
{
    // The reverse of the set-up: dm goes first, while the installation it was opened on still
    // exists.
    delete dm;
    dm = nullptr;
    m_inst.reset();
}

// Puts back the four columns the tests change, so a test that fails halfway doesn't spoil the next
// one. A test that alters another column or adds a row would have to undo it itself.
void TstEntidadesTelmir::init()
{
    // every test starts from the demo rows
    for (int e = 1; e <= 3; ++e)
        dm->Conexao->executar(QStringLiteral("update TABEMPRESA set CODMIRTEK = :C, CODLO_TCE = :U, TRAVA = :T, "
                                             "TRAVADIARIO = :D where EMPRESA = :E"),
                              {{QStringLiteral("C"), m_original[e][0]},
                               {QStringLiteral("U"), m_original[e][1]},
                               {QStringLiteral("T"), m_original[e][2]},
                               {QStringLiteral("D"), m_original[e][3]},
                               {QStringLiteral("E"), e}});
}

void TstEntidadesTelmir::tela()
{
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    QCOMPARE(tela.windowTitle(), QStringLiteral("Relacionamento das Entidades Contábeis (QURM - TELMIR)"));
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    QCOMPARE(cds->quantidade(), 3);
    QCOMPARE(cds->posicao(), 1);
    QCOMPARE(tela.dsEntidade->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Código TELMIR"));
    // only the two codes can be typed
    QVERIFY(!(tela.dsEntidade->flags(tela.dsEntidade->index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(!(tela.dsEntidade->flags(tela.dsEntidade->index(0, 1)) & Qt::ItemIsEditable));
    QVERIFY(tela.dsEntidade->flags(tela.dsEntidade->index(0, 2)) & Qt::ItemIsEditable);
    QVERIFY(tela.dsEntidade->flags(tela.dsEntidade->index(0, 3)) & Qt::ItemIsEditable);
    // The macro takes an expression, so the lambda is called on the spot. Editing the row is
    // allowed; what must throw is writing NOME, which proves the data set itself guards the name,
    // and not just the grid's flags.
    QVERIFY_THROWS_EXCEPTION(ErroDataSet, [&] {
        cds->editar();
        cds->setCampo(QStringLiteral("NOME"), QStringLiteral("OUTRO NOME"));
    }());
    // The failed write leaves the row in edit. Cancelling it returns the list to browsing, so that
    // the Voltar check below starts with nothing unsaved.
    cds->cancelar();
    // Voltar only closes: nothing is asked or saved
    tela.btncancelar->click();
    QVERIFY(!tela.isVisible());
    QVERIFY(d.textos().isEmpty());
}

void TstEntidadesTelmir::gravaDigitado_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitado");
    // A null QVariant here means the column must end as NULL, not as an empty text or 0.
    QTest::addColumn<QVariant>("gravado");
    QTest::newRow("codigo telmir") << 2 << QStringLiteral("CODMIRTEK") << QStringLiteral("2231") << QVariant(2231);
    QTest::newRow("telmir apagado") << 1 << QStringLiteral("CODMIRTEK") << QString() << QVariant();
    // The leading zero is part of the code: 020200 must come back as text with all six characters.
    QTest::newRow("unidade") << 3 << QStringLiteral("CODLO_TCE") << QStringLiteral("020200")
                             << QVariant(QStringLiteral("020200"));
    // An apostrophe would close a quoted literal if the text were pasted into the SQL. It has to
    // arrive in the column unchanged.
    QTest::newRow("unidade com apostrofo") << 1 << QStringLiteral("CODLO_TCE") << QStringLiteral("02'01")
                                           << QVariant(QStringLiteral("02'01"));
    QTest::newRow("unidade com aspas") << 2 << QStringLiteral("CODLO_TCE") << QStringLiteral("01\"01")
                                       << QVariant(QStringLiteral("01\"01"));
    // Two blanks count as no unit, so NULL is stored.
    QTest::newRow("unidade apagada") << 2 << QStringLiteral("CODLO_TCE") << QStringLiteral("  ") << QVariant();
}

void TstEntidadesTelmir::gravaDigitado()
{
    QFETCH(int, empresa);
    QFETCH(QString, campo);
    QFETCH(QString, digitado);
    QFETCH(QVariant, gravado);
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    digita(tela, empresa, campo, digitado);
    QVERIFY(d.textos().isEmpty()); // nothing is saved while the row is being edited
    // The target must differ from the edited entity, or there would be no move and no save: entity
    // 1 leaves for 2, the others leave for 1.
    saiDaLinha(tela, empresa == 1 ? 2 : 1);
    QCOMPARE(d.textos(), QStringList{sucesso});
    const QVariantList linha = linhaEntidade(empresa);
    const QVariant lido = linha[campo == QStringLiteral("CODMIRTEK") ? 0 : 1];
    // Nullness is compared on its own because a null and an empty text both read as "" through
    // toString().
    QCOMPARE(lido.isNull(), gravado.isNull());
    if (!gravado.isNull())
        QCOMPARE(lido.toString(), gravado.toString());
    // the other entities are untouched
    for (int e = 1; e <= 3; ++e)
        if (e != empresa)
            QCOMPARE(linhaEntidade(e), m_original[e]);
}

// All four combinations of lock dates being set or null, since a save has to give back a null as a
// null and a date as the same date.
void TstEntidadesTelmir::travasVoltam_data()
{
    QTest::addColumn<QDate>("trava");
    QTest::addColumn<QDate>("travaDiario");
    QTest::newRow("so trava") << QDate(2020, 3, 31) << QDate();
    QTest::newRow("so trava do diario") << QDate() << QDate(2020, 2, 29);
    QTest::newRow("nenhuma") << QDate() << QDate();
    QTest::newRow("as duas") << QDate(2020, 1, 31) << QDate(2020, 12, 31);
}

void TstEntidadesTelmir::travasVoltam()
{
    QFETCH(QDate, trava);
    QFETCH(QDate, travaDiario);
    defineTravas(2, trava, travaDiario);
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    digita(tela, 2, QStringLiteral("CODMIRTEK"), QStringLiteral("3001"));
    saiDaLinha(tela, 1);
    QCOMPARE(d.textos(), QStringList{sucesso});
    const QVariantList linha = linhaEntidade(2);
    QCOMPARE(linha[0].toInt(), 3001);
    // A null column reads as an invalid QDate, which equals the invalid QDate of the table, so one
    // comparison serves both cases. The isNull() checks below then confirm that the column itself
    // is null.
    QCOMPARE(linha[2].toDate(), trava);
    QCOMPARE(linha[3].toDate(), travaDiario);
    QCOMPARE(linha[2].isNull(), !trava.isValid());
    QCOMPARE(linha[3].isNull(), !travaDiario.isValid());
}

// Two outcomes of a change made while the screen is open. With the same column, 7777 is stored and
// the typed 5555 is refused. With another column both changes survive: 5555 from the screen and
// 020300 from the other user.
void TstEntidadesTelmir::alteradaPorOutroUsuario_data()
{
    QTest::addColumn<int>("empresa");
    QTest::addColumn<QString>("alteracao");
    QTest::addColumn<bool>("recusada");
    QTest::addColumn<int>("codigoFinal");
    QTest::addColumn<QVariant>("unidadeFinal");
    // the same code changed meanwhile: refused, the other user's value stays
    QTest::newRow("mesma coluna") << 2 << QStringLiteral("CODMIRTEK = 7777") << true << 7777 << m_original[2][1];
    // only the changed column is written and checked
    QTest::newRow("outra coluna") << 3 << QStringLiteral("CODLO_TCE = '020300'") << false << 5555
                                  << QVariant(QStringLiteral("020300"));
}

void TstEntidadesTelmir::alteradaPorOutroUsuario()
{
    QFETCH(int, empresa);
    QFETCH(QString, alteracao);
    QFETCH(bool, recusada);
    QFETCH(int, codigoFinal);
    QFETCH(QVariant, unidadeFinal);
    defineTravas(empresa, QDate(2020, 4, 30), QDate(2020, 5, 31));
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();

    // The order matters: after show(), so the screen holds the earlier values, and before the
    // save, so they are out of date by then. Done before show(), the change would simply be loaded
    // and nothing would conflict.
    outroUsuarioExecuta(QStringLiteral("update TABEMPRESA set %1 where EMPRESA = %2").arg(alteracao).arg(empresa));
    digita(tela, empresa, QStringLiteral("CODMIRTEK"), QStringLiteral("5555"));
    saiDaLinha(tela, 1);
    if (recusada) {
        QCOMPARE(d.textos().size(), 1);
        QVERIFY2(d.textos().first().startsWith(falhou + QLatin1Char('\r')), qPrintable(d.textos().first()));
        QCOMPARE(d.pedidos().first().tipo, TipoDialogo::Erro);
    } else {
        QCOMPARE(d.textos(), QStringList{sucesso});
    }
    const QVariantList linha = linhaEntidade(empresa);
    QCOMPARE(linha[0].toInt(), codigoFinal);
    QCOMPARE(linha[1].toString(), unidadeFinal.toString());
    // The lock dates must be in place on both paths, whether the save went through or was refused.
    QCOMPARE(linha[2].toDate(), QDate(2020, 4, 30));
    QCOMPARE(linha[3].toDate(), QDate(2020, 5, 31));
    // A refusal must also end its transaction, or the next save on this shared connection would
    // start inside it.
    QVERIFY(!dm->Conexao->emTransacao());
    // a refused change stays in the grid, pending
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    QCOMPARE(cds->valorNaPosicao(linhaDaEmpresa(cds, empresa), cds->indiceCampo(QStringLiteral("CODMIRTEK"))).toInt(),
             5555);
    QCOMPARE(cds->alteracoesPendentes(), recusada ? 1 : 0);
}

void TstEntidadesTelmir::pendenteGravadaDepois()
{
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    outroUsuarioExecuta(QStringLiteral("update TABEMPRESA set CODMIRTEK = 7777 where EMPRESA = 2"));
    digita(tela, 2, QStringLiteral("CODMIRTEK"), QStringLiteral("5555"));
    saiDaLinha(tela, 1);
    // The screen still compares against the code it loaded, which is no longer the 7777 in the
    // database.
    QVERIFY(d.textos().first().startsWith(falhou));

    // reopening the list drops the refused change and shows the database's value
    d.limpar();
    // The reload is what makes the second attempt work: the list now holds 7777 as the stored
    // value, so typing 5555 again matches the database and is saved. The messages were cleared
    // first, so the later check sees the new one alone.
    tela.dataModule()->formShow();
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    QCOMPARE(cds->alteracoesPendentes(), 0);
    QCOMPARE(cds->valorNaPosicao(linhaDaEmpresa(cds, 2), cds->indiceCampo(QStringLiteral("CODMIRTEK"))).toInt(), 7777);
    digita(tela, 2, QStringLiteral("CODMIRTEK"), QStringLiteral("5555"));
    saiDaLinha(tela, 1);
    QCOMPARE(d.textos(), QStringList{sucesso});
    QCOMPARE(linhaEntidade(2)[0].toInt(), 5555);
}

void TstEntidadesTelmir::okComLinhaEmEdicao()
{
    defineTravas(1, QDate(2020, 6, 30), QDate());
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    digita(tela, 1, QStringLiteral("CODLO_TCE"), QStringLiteral("020200"));
    // The row is still in edit here, so OK has to post it, and that post already saves. A second
    // save by the button itself would show as a second message.
    tela.btnOK->click();
    // the post saves the row: one save, one message
    QCOMPARE(d.textos(), QStringList{sucesso});
    const QVariantList linha = linhaEntidade(1);
    QCOMPARE(linha[1].toString(), QStringLiteral("020200"));
    QCOMPARE(linha[2].toDate(), QDate(2020, 6, 30));
    QVERIFY(linha[3].isNull());
}

void TstEntidadesTelmir::salvarDuasVezes()
{
    defineTravas(3, QDate(2020, 2, 29), QDate(2020, 1, 31));
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    saiDaLinha(tela, 3);
    // Nothing was typed, so there is no post to do the saving. OK still runs a save and confirms
    // it at each click, and the second run must find the lock dates as the first one left them.
    tela.btnOK->click();
    tela.btnOK->click();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(d.textos(), (QStringList{sucesso, sucesso}));
    const QVariantList linha = linhaEntidade(3);
    QCOMPARE(linha[0], m_original[3][0]);
    QCOMPARE(linha[1], m_original[3][1]);
    QCOMPARE(linha[2].toDate(), QDate(2020, 2, 29));
    QCOMPARE(linha[3].toDate(), QDate(2020, 1, 31));
}

void TstEntidadesTelmir::escolheUnidade()
{
    defineTravas(2, QDate(2020, 7, 31), QDate());
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    // The picker's unit goes to the current row, so entity 2 has to be current before the edit
    // button is used.
    saiDaLinha(tela, 2);
    quandoPickerAbrir([](TFrmPesqUnidadeOrc* picker) {
        picker->setOpcao(0);
        picker->MaskEdit1->setText(QStringLiteral("020900"));
        picker->BitBtn3Click();
        picker->BitBtn1Click();
    });
    // No OK and no change of row follow: the success message must come from this call, which puts
    // the chosen unit in the row and saves it.
    tela.DBGrid1EditButtonClick();
    QCOMPARE(d.textos(), QStringList{sucesso});
    const QVariantList linha = linhaEntidade(2);
    QCOMPARE(linha[1].toString(), QStringLiteral("020900"));
    QCOMPARE(linha[2].toDate(), QDate(2020, 7, 31));
}

void TstEntidadesTelmir::pickerCancelado()
{
    // Voltar in the picker leaves the entity's unit as it was, saves nothing
    QVERIFY(!m_original[3][1].toString().trimmed().isEmpty());
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    saiDaLinha(tela, 3);
    quandoPickerAbrir([](TFrmPesqUnidadeOrc* picker) { picker->BitBtn2Click(); });
    tela.DBGrid1EditButtonClick();
    QVERIFY2(d.textos().isEmpty(), qPrintable(d.textos().join(QLatin1Char('|'))));
    QCOMPARE(linhaEntidade(3), m_original[3]);
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    // Browsing again means that no half-open edit is left behind for a later move to save.
    QCOMPARE(cds->estado(), ClientDataSet::Estado::Navegando);
    // campo() reads the current row, which is still entity 3.
    QCOMPARE(cds->campo(QStringLiteral("CODLO_TCE")).variante(), m_original[3][1]);
}

void TstEntidadesTelmir::unidadeLongaDemais()
{
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    saiDaLinha(tela, 3);
    // the picker offers codes of up to 8 characters; the column holds 7
    quandoPickerAbrir([](TFrmPesqUnidadeOrc* picker) {
        // The long code is put into the picker's own list, and the row just posted is the current
        // one that BitBtn1Click() hands over. 02090001 has 8 characters, one more than the column
        // takes.
        ClientDataSet* unidades = picker->dataModule()->Query1;
        unidades->acrescentar();
        unidades->setCampo(QStringLiteral("UNIDADE"), QStringLiteral("02090001"));
        unidades->setCampo(QStringLiteral("NOME"), QStringLiteral("UNIDADE DE CÓDIGO LONGO"));
        unidades->postar();
        picker->BitBtn1Click();
    });
    tela.DBGrid1EditButtonClick();
    // refused with a warning: a cut code would name another unit
    QCOMPARE(d.textos().size(), 1);
    // The warning has to quote the code in full. Cut to 7 characters it would read 0209000, which
    // this check would not accept.
    QVERIFY2(d.textos().first().contains(QStringLiteral("02090001")), qPrintable(d.textos().first()));
    QCOMPARE(d.pedidos().first().tipo, TipoDialogo::Aviso);
    QCOMPARE(linhaEntidade(3), m_original[3]);
    QCOMPARE(tela.dataModule()->cdsEntidade->alteracoesPendentes(), 0);
}

void TstEntidadesTelmir::nuncaGanhaLinha()
{
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    // Insertion is refused by the data set itself, with Abortar, and the list must stay in
    // browsing instead of being left on a blank new row.
    QVERIFY_THROWS_EXCEPTION(Abortar, cds->inserir());
    QCOMPARE(cds->estado(), ClientDataSet::Estado::Navegando);
    tela.DBGrid1->setFocus();
    saiDaLinha(tela, 3);
    // The keys a user could try for a new row: Down, Insert, then Down again. The result is
    // counted in the data set, in the grid's model and in the table, so a row added at one level
    // alone is noticed too.
    QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
    QTest::keyClick(tela.DBGrid1, Qt::Key_Insert);
    QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
    QCOMPARE(cds->quantidade(), 3);
    QCOMPARE(tela.dsEntidade->rowCount(), 3);
    QCOMPARE(cds->alteracoesPendentes(), 0);
    QCOMPARE(dm->Conexao->consultar(QStringLiteral("select count(*) from TABEMPRESA")).linhas[0][0].toInt(), 3);
    QVERIFY(d.textos().isEmpty());
}

void TstEntidadesTelmir::editorDaGrade()
{
    defineTravas(1, QDate(2020, 8, 31), QDate(2020, 8, 31));
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    // The editor gets real key events below, so the window has to be on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    // Row 0 is taken to be entity 1, and the database checks at the end read that entity.
    const QModelIndex indice = tela.dsEntidade->index(0, colunaDoCampo(tela, QStringLiteral("CODMIRTEK")));
    tela.DBGrid1->setCurrentIndex(indice);
    tela.DBGrid1->edit(indice);
    // The editor is found by its object name, "editor" followed by the field's name.
    auto* editor = tela.DBGrid1->findChild<QLineEdit*>(QStringLiteral("editorCODMIRTEK"));
    QVERIFY(editor);
    editor->clear();
    // Typing sends one key at a time, so just the "a" is turned away and the digits around it
    // stay: 12a34 becomes 1234.
    QTest::keyClicks(editor, QStringLiteral("12a34")); // digits only
    QCOMPARE(editor->text(), QStringLiteral("1234"));
    // OK hands the open editor over and the post saves the row, once
    tela.btnOK->click();
    QCOMPARE(d.textos(), QStringList{sucesso});
    const QVariantList linha = linhaEntidade(1);
    QCOMPARE(linha[0].toInt(), 1234);
    QCOMPARE(linha[2].toDate(), QDate(2020, 8, 31));
    QCOMPARE(linha[3].toDate(), QDate(2020, 8, 31));
}

void TstEntidadesTelmir::travasNuncaVistasLimpas()
{
    // the database refuses entity 1's new code after its lock dates were lifted
    std::optional<teste::ObjetosTeste> objetos(dm->Conexao);
    recusaCodigo999(*objetos, QStringLiteral("Codigo recusado"));
    defineTravas(1, QDate(2020, 9, 30), QDate(2020, 10, 31));
    DialogosRoteirizados d;
    // another user looks at the lock dates while the message is on screen
    QVariantList vistas;
    // Runs while the failure message is showing, before the save has returned. Another connection
    // sees committed data alone, so finding both dates here means the lifted locks were undone, or
    // not committed, before the user was told.
    d.aoMostrar = [&vistas](const PedidoDialogo&) {
        Conexao outro;
        outro.setDatabase(dm->Conexao->database());
        vistas = outro.consultar(QStringLiteral("select TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = 1"))
                     .linhas.value(0);
        // and the program is ended there: nothing is left to put back
    };
    {
        TFTelmiEntidade tela(nullptr);
        tela.show();
        digita(tela, 1, QStringLiteral("CODMIRTEK"), QStringLiteral("999"));
        // The lock dates are lifted first, then the write of 999 trips the trigger, so the failure
        // comes at the moment the dates are clear.
        tela.btnOK->click();
    }
    objetos.reset();
    QCOMPARE(d.textos().size(), 1);
    QVERIFY2(d.textos().first().contains(QStringLiteral("Codigo recusado")), qPrintable(d.textos().first()));
    // If no message had been shown, vistas would still be empty and value(0) would give a null
    // date, so this check fails in that case as well.
    QCOMPARE(vistas.value(0).toDate(), QDate(2020, 9, 30));
    QCOMPARE(vistas.value(1).toDate(), QDate(2020, 10, 31));
    QVERIFY(!dm->Conexao->emTransacao());
    const QVariantList linha = linhaEntidade(1);
    QCOMPARE(linha[0], m_original[1][0]);
    QCOMPARE(linha[2].toDate(), QDate(2020, 9, 30));
    QCOMPARE(linha[3].toDate(), QDate(2020, 10, 31));
}

void TstEntidadesTelmir::outraEntidadeRecusadaNaoBloqueia()
{
    std::optional<teste::ObjetosTeste> objetos(dm->Conexao);
    recusaCodigo999(*objetos, QStringLiteral("Entidade travada"));
    DialogosRoteirizados d;
    {
        TFTelmiEntidade tela(nullptr);
        tela.show();
        // entity 2's value is refused when its row is left
        digita(tela, 2, QStringLiteral("CODMIRTEK"), QStringLiteral("999"));
        // The trigger refuses 999, and the row stays in the list as a pending change while the
        // test goes on with entity 1.
        saiDaLinha(tela, 1);
        QCOMPARE(d.textos().size(), 1);
        // entity 1's save is its own: entity 2's refused row does not block it
        digita(tela, 1, QStringLiteral("CODMIRTEK"), QStringLiteral("4321"));
        // If this save sent all pending rows, entity 2's 999 would trip the trigger again and the
        // second message would be another failure instead of success.
        saiDaLinha(tela, 3);
    }
    objetos.reset();
    QCOMPARE(d.textos().size(), 2);
    QCOMPARE(d.textos().last(), sucesso);
    QCOMPARE(linhaEntidade(1)[0].toInt(), 4321);
    QCOMPARE(linhaEntidade(2)[0], m_original[2][0]);
}

// The failure comes one step earlier than in travasNuncaVistasLimpas(): the first update, the one
// that lifts the dates, is itself refused. The 999 is an ordinary new code here, as no trigger
// objects to it.
void TstEntidadesTelmir::falhaAoLiberarTravas()
{
    // the database refuses to lift entity 1's lock dates
    dm->Conexao->executarDireto(QStringLiteral("CREATE EXCEPTION E_TRAVA_TESTE 'Travas bloqueadas'"));
    // It fires when entity 1's TRAVA goes from a date to null. Setting one date in place of
    // another passes, so defineTravas() still works with the trigger active.
    dm->Conexao->executarDireto(QStringLiteral(
        "CREATE TRIGGER TABEMPRESA_TRAVA_TESTE FOR TABEMPRESA ACTIVE BEFORE UPDATE POSITION 0 AS BEGIN "
        "IF (OLD.EMPRESA = 1 AND NEW.TRAVA IS NULL AND OLD.TRAVA IS NOT NULL) THEN EXCEPTION E_TRAVA_TESTE; END"));
    defineTravas(1, QDate(2020, 9, 30), QDate(2020, 10, 31));
    DialogosRoteirizados d;
    {
        TFTelmiEntidade tela(nullptr);
        tela.show();
        digita(tela, 1, QStringLiteral("CODMIRTEK"), QStringLiteral("999"));
        tela.btnOK->click();
    }
    // The trigger goes before the exception it uses. Both are dropped before the checks because a
    // failed check returns at once and would leave the trigger behind, blocking entity 1's saves
    // in later tests.
    dm->Conexao->executarDireto(QStringLiteral("DROP TRIGGER TABEMPRESA_TRAVA_TESTE"));
    dm->Conexao->executarDireto(QStringLiteral("DROP EXCEPTION E_TRAVA_TESTE"));
    // the save stops at the lock dates: one message, nothing stored
    QCOMPARE(d.textos().size(), 1);
    QVERIFY2(d.textos().first().startsWith(falhou + QLatin1Char('\r')), qPrintable(d.textos().first()));
    // The database's own text has to reach the user after the fixed prefix.
    QVERIFY2(d.textos().first().contains(QStringLiteral("Travas bloqueadas")), qPrintable(d.textos().first()));
    const QVariantList linha = linhaEntidade(1);
    QCOMPARE(linha[0], m_original[1][0]);
    QCOMPARE(linha[2].toDate(), QDate(2020, 9, 30));
    QCOMPARE(linha[3].toDate(), QDate(2020, 10, 31));
}

void TstEntidadesTelmir::valorRecusadoNaGrade_data()
{
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<bool>("noEditor");      // typed in the cell's editor and handed over by OK
    QTest::addColumn<QString>("unidadeAntes"); // a unit typed first in the same row, or none

    // Ten nines are all digits but go past 2147483647, the largest code accepted. "12a" is refused
    // for its letter instead.
    QTest::newRow("número grande demais") << QStringLiteral("9999999999") << false << QString();
    QTest::newRow("letras") << QStringLiteral("12a") << false << QString();
    QTest::newRow("número grande demais no editor, OK") << QStringLiteral("9999999999") << true << QString();
    // A unit already accepted in the same row must outlive the refusal of the code typed after it.
    QTest::newRow("unidade digitada antes") << QStringLiteral("12a") << false << QStringLiteral("020200");
}

void TstEntidadesTelmir::valorRecusadoNaGrade()
{
    QFETCH(QString, digitado);
    QFETCH(bool, noEditor);
    QFETCH(QString, unidadeAntes);
    defineTravas(2, QDate(2020, 11, 30), QDate(2020, 10, 31));
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    const QModelIndex celula =
        tela.dsEntidade->index(linhaDaEmpresa(cds, 2), colunaDoCampo(tela, QStringLiteral("CODMIRTEK")));
    // Kept as the grid shows it, so the checks after the refusal compare display with display.
    const QString mostradoAntes = tela.dsEntidade->data(celula).toString();
    if (!unidadeAntes.isEmpty())
        digita(tela, 2, QStringLiteral("CODLO_TCE"), unidadeAntes);

    // When a unit was typed first, digita() left the current cell on the unit's column, so it is
    // moved back to the code.
    tela.DBGrid1->setCurrentIndex(celula);
    if (noEditor) {
        tela.DBGrid1->edit(celula);
        auto* editor = tela.DBGrid1->findChild<QLineEdit*>(QStringLiteral("editorCODMIRTEK"));
        QVERIFY(editor);
        // the editor takes no such text as typed (codigoTelmirNoEditor): one
        // that reaches it otherwise is still refused when handed over
        editor->setText(digitado);
        // setText() doesn't go through the validator. This confirms that the unacceptable text
        // really is in the editor before OK is clicked.
        QCOMPARE(editor->text(), digitado);
        tela.btnOK->click();
    } else {
        // The model must answer false, which is why digita(), whose own check expects true, isn't
        // used here.
        QVERIFY(!tela.dsEntidade->setData(celula, digitado, Qt::EditRole));
    }

    // refused: its message alone, nothing stored, the cell shows the stored code
    QCOMPARE(d.textos().size(), 1);
    QVERIFY2(d.textos().first().contains(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitado)),
             qPrintable(d.textos().first()));
    QVERIFY(!dm->Conexao->emTransacao());
    QCOMPARE(linhaEntidade(2)[0], m_original[2][0]);
    QCOMPARE(linhaEntidade(2)[1], m_original[2][1]);
    QCOMPARE(tela.dsEntidade->data(celula).toString(), mostradoAntes);
    // This holds with a unit typed before, too: its row is still in edit and counts as pending
    // only once it is posted.
    QCOMPARE(cds->alteracoesPendentes(), 0);

    // leaving the row saves only what was accepted: nothing, or the unit typed before
    d.limpar();
    saiDaLinha(tela, 1);
    // With no unit typed, leaving the row must be silent, as nothing was accepted. With one, the
    // row is saved with the new unit and its former code.
    QCOMPARE(d.textos(), unidadeAntes.isEmpty() ? QStringList{} : QStringList{sucesso});
    const QVariantList linha = linhaEntidade(2);
    QCOMPARE(linha[0], m_original[2][0]);
    if (unidadeAntes.isEmpty())
        QCOMPARE(linha[1], m_original[2][1]);
    else
        QCOMPARE(linha[1].toString(), unidadeAntes);
    QCOMPARE(linha[2].toDate(), QDate(2020, 11, 30));
    QCOMPARE(linha[3].toDate(), QDate(2020, 10, 31));
    QCOMPARE(tela.dsEntidade->data(celula).toString(), mostradoAntes);
    QCOMPARE(cds->alteracoesPendentes(), 0);
    QCOMPARE(cds->estado(), ClientDataSet::Estado::Navegando);
}

// Typed text is judged key by key, so the good digits stay. Pasted text is judged whole, so one
// bad character leaves the editor empty: 1.148 ends as 1148 when typed and as nothing when pasted.
void TstEntidadesTelmir::codigoTelmirNoEditor_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("colado");    // pasted whole, else typed key by key
    QTest::addColumn<QString>("aceito");  // what the editor then holds
    QTest::addColumn<QString>("motivo");  // the refusal said, or none
    const QString soNumeros =
        QStringLiteral("O Código TELMIR aceita somente números, sem pontos, espaços ou outros sinais.");
    const QString ateOMaximo = QStringLiteral("O Código TELMIR vai até 2147483647.");
    QTest::newRow("número") << "2231" << false << "2231" << QString();
    QTest::newRow("o maior") << "2147483647" << false << "2147483647" << QString();
    // The limit is on the value, not on the length: 13 characters are accepted because they amount
    // to 2147483647.
    QTest::newRow("zeros à esquerda") << "0002147483647" << true << "0002147483647" << QString();
    QTest::newRow("ponto de milhar digitado") << "1.148" << false << "1148" << soNumeros;
    QTest::newRow("ponto de milhar colado") << "1.148" << true << "" << soNumeros;
    QTest::newRow("sinal") << "-5" << false << "5" << soNumeros;
    QTest::newRow("espaço colado") << " 12" << true << "" << soNumeros;
    // 214748364 fits. A final 8 would make 2147483648, one too many, so that key alone is refused.
    QTest::newRow("um além do maior") << "2147483648" << false << "214748364" << ateOMaximo;
    // Nine nines fit, while the tenth would make 9999999999. The tenth and eleventh keys are both
    // refused.
    QTest::newRow("onze noves") << "99999999999" << false << "999999999" << ateOMaximo;
    QTest::newRow("onze noves colados") << "99999999999" << true << "" << ateOMaximo;
}

void TstEntidadesTelmir::codigoTelmirNoEditor()
{
    QFETCH(QString, entrada);
    QFETCH(bool, colado);
    QFETCH(QString, aceito);
    QFETCH(QString, motivo);
    // a code none of the entries makes, so that each is saved
    dm->Conexao->executar(QStringLiteral("update TABEMPRESA set CODMIRTEK = 7 where EMPRESA = 2"));
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    const QModelIndex celula =
        tela.dsEntidade->index(linhaDaEmpresa(cds, 2), colunaDoCampo(tela, QStringLiteral("CODMIRTEK")));
    tela.DBGrid1->setCurrentIndex(celula);
    tela.DBGrid1->edit(celula);
    auto* editor = tela.DBGrid1->findChild<QLineEdit*>(QStringLiteral("editorCODMIRTEK"));
    QVERIFY(editor);
    auto* validador = editor->findChild<ValidadorCodigoTelmir*>();
    QVERIFY(validador);
    // The editor opens with the 7 in it. It is emptied before the spy is attached, so the spy
    // records just what the entry itself causes.
    editor->clear();
    QSignalSpy recusas(validador, &ValidadorCodigoTelmir::recusado);
    if (colado) {
        QGuiApplication::clipboard()->setText(entrada);
        QTest::keySequence(editor, QKeySequence::Paste);
    } else {
        QTest::keyClicks(editor, entrada);
    }
    QCOMPARE(editor->text(), aceito);
    QCOMPARE(recusas.isEmpty(), motivo.isEmpty());
    if (!motivo.isEmpty()) {
        // Several keys may be refused, as with the eleven nines, so the last refusal is the one
        // compared.
        QCOMPARE(recusas.last().first().toString(), motivo);
        QCOMPARE(QToolTip::text(), motivo); // said next to the cell
    }

    // Enter hands over whatever the editor holds, and leaving the row saves it
    QTest::keyClick(editor, Qt::Key_Return);
    // Polled, because the hand-over on Enter may finish only once events are processed. The number
    // conversion drops leading zeros: 0002147483647 is shown as 2147483647.
    QTRY_COMPARE(tela.dsEntidade->data(celula).toString(),
                 aceito.isEmpty() ? QString() : QString::number(aceito.toLongLong()));
    saiDaLinha(tela, 1);
    QCOMPARE(d.textos(), QStringList{sucesso});
    const QVariant gravado = linhaEntidade(2)[0];
    // An editor left empty by a refused paste is still handed over as a deletion, so the column
    // becomes NULL.
    QCOMPARE(gravado.isNull(), aceito.isEmpty());
    if (!aceito.isEmpty())
        QCOMPARE(gravado.toLongLong(), aceito.toLongLong());
}

// initTestCase() sets a locale that would write this number as 2.147.483.647. Those dots would be
// refused by the editor's own validator, so the cell and the editor must both show bare digits.
void TstEntidadesTelmir::codigoTelmirSemSeparadores()
{
    // the largest code is shown, and edited, as its digits
    dm->Conexao->executar(QStringLiteral("update TABEMPRESA set CODMIRTEK = 2147483647 where EMPRESA = 3"));
    DialogosRoteirizados d;
    TFTelmiEntidade tela(nullptr);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    ClientDataSet* cds = tela.dataModule()->cdsEntidade;
    const QModelIndex celula =
        tela.dsEntidade->index(linhaDaEmpresa(cds, 3), colunaDoCampo(tela, QStringLiteral("CODMIRTEK")));
    QCOMPARE(tela.dsEntidade->data(celula).toString(), QStringLiteral("2147483647"));
    tela.DBGrid1->setCurrentIndex(celula);
    tela.DBGrid1->edit(celula);
    auto* editor = tela.DBGrid1->findChild<QLineEdit*>(QStringLiteral("editorCODMIRTEK"));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("2147483647"));
    // The stored value has to satisfy the validator as it stands, or Enter couldn't hand back a
    // code nobody had changed.
    QVERIFY(editor->hasAcceptableInput());
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits until the editor is gone, so the next check reads the cell after the hand-over and not
    // behind an open editor.
    QTRY_VERIFY(!tela.DBGrid1->findChild<QLineEdit*>(QStringLiteral("editorCODMIRTEK")));
    QCOMPARE(tela.dsEntidade->data(celula).toString(), QStringLiteral("2147483647"));
    QVERIFY(d.textos().isEmpty());
}

// Supplies main() with the QApplication the widgets need. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TstEntidadesTelmir)
#include "tst_entidadestelmir.moc"
