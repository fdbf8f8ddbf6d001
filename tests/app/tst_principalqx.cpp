// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambiente.h"
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "configuracao.h"
#include "dialogosroteirizados.h"
#include "funcoes.h"
#include "principalqx.h"
#include "udmgeralbase.h"
#include "ufundo.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

/// Each row of a budget table as "FICHA|COD_TCE|BALCO_TCE", a null as "<null>".
QStringList codigosTce(Conexao& c, const QString& tabela)
{
    // Ordered by FICHA, so lists taken before and after a change can be compared line by line.
    const PacoteDados p =
        c.consultar(QStringLiteral("SELECT FICHA, COD_TCE, BALCO_TCE FROM %1 ORDER BY FICHA").arg(tabela));
    // Keeps a null apart from an empty string. The move has to leave BALCO_TCE null, and an empty
    // text there would show as a difference.
    const auto texto = [](const QVariant& v) {
        return v.isValid() && !v.isNull() ? v.toString() : QStringLiteral("<null>");
    };
    QStringList r;
    for (const QVariantList& l : p.linhas)
        r.append(l[0].toString() + QLatin1Char('|') + texto(l[1]) + QLatin1Char('|') + texto(l[2]));
    return r;
}

/// The rows after the one-time move: the old code in COD_TCE, BALCO_TCE empty.
QStringList movidos(const QStringList& antes)
{
    QStringList r;
    for (const QString& l : antes) {
        const QStringList c = l.split(QLatin1Char('|'));
        // For example "5|<null>|1234" becomes "5|1234|<null>". A row with both codes null stays
        // the same. The split relies on the codes having no bar in them.
        r.append(c[0] + QLatin1Char('|') + c[2] + QStringLiteral("|<null>"));
    }
    return r;
}

int escalar(Conexao& c, const QString& sql)
{
    // Takes the first column of the first row, so the statement has to return one. The COUNT(*)
    // queries it is used with do so even when nothing matches.
    return c.consultar(sql).linhas.first().first().toInt();
}

/// A registration screen that ends at once with mrOk, noting the backdrop
/// it was shown over.
class TelaCadastro : public QDialog {
public:
    // Only noted, not owned. The backdrop may be gone when the value is read, so it is good for a
    // null test and no more.
    TFrmFundo* fundoAoMostrar = nullptr;
    int exec() override
    {
        fundoAoMostrar = FrmFundo;
        // Set before the event loop starts and fired once it runs. Calling done(1) directly here
        // would come too early, as exec would then show the dialog and wait.
        QTimer::singleShot(0, this, [this] { done(1); });
        return QDialog::exec();
    }
};

// A failed QVERIFY returns from this helper only. The test is marked as failed, but its function
// goes on with the file missing or incomplete.
void escreve(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

} // namespace

// Exercises the main window against a fresh installation for each test and each data row, because
// showing the window changes the database: it clears empty units and moves codes between columns.
// init and cleanup build and remove that state, while initTestCase records the environment that
// validacaoXsd replaces. The tests call FormShow and the click handlers directly, or go through
// the buttons where the connection between them matters.
class TstPrincipalQX : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void criacao();
    void primeiraExibicao();
    void mudancaCodigoTce_data();
    void mudancaCodigoTce();
    void proximaAberturaNaoMoveDeNovo();
    void margens_data();
    void margens();
    void ocupaATela();
    void telaGeracaoESair();
    void escFechaSoSemFilho();
    void telasCadastro_data();
    void telasCadastro();
    void tipoDocumento_data();
    void tipoDocumento();
    void validacaoXsd_data();
    void validacaoXsd();

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    // Made in init and deleted in cleanup, so it lives as long as one test or data row.
    TudmGeralBase* m_geral = nullptr;
    QByteArray m_pastaXsd;
    QByteArray m_endereco;
    // Kept apart from the value, because qgetenv gives an empty array both for an unset variable
    // and for one set to nothing.
    bool m_temPastaXsd = false;
    bool m_temEndereco = false;
};

void TstPrincipalQX::initTestCase()
{
    // closing the main window must not end the test program
    QApplication::setQuitOnLastWindowClosed(false);
    m_temPastaXsd = qEnvironmentVariableIsSet("NORVA_PASTA_TESTE_XSD");
    m_pastaXsd = qgetenv("NORVA_PASTA_TESTE_XSD");
    m_temEndereco = qEnvironmentVariableIsSet("NORVA_ENDERECO_TRIBUNAL");
    m_endereco = qgetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstPrincipalQX::init()
{
    // The installation comes first, then the general module, then dm, and cleanup undoes this in
    // reverse. Both modules have the application as parent, which alone would keep them until the
    // program ends.
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    m_geral = new TudmGeralBase(qApp);
    dm = new Tdm(qApp);
    dm->DataModuleCreate();
}

void TstPrincipalQX::cleanup()
{
    // Deleted by hand, which also takes the object off the application's list of children, so it
    // is not freed twice.
    delete dm;
    dm = nullptr;
    delete m_geral;
    m_geral = nullptr;
    m_inst.reset();
    // Put back after each test, so the folder and address set by validacaoXsd do not reach the
    // tests that follow. A variable that was not there is removed again and not left empty.
    if (m_temPastaXsd)
        qputenv("NORVA_PASTA_TESTE_XSD", m_pastaXsd);
    else
        qunsetenv("NORVA_PASTA_TESTE_XSD");
    if (m_temEndereco)
        qputenv("NORVA_ENDERECO_TRIBUNAL", m_endereco);
    else
        qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstPrincipalQX::criacao()
{
    TFrmPrincipalQX w;
    const QString versao = QStringLiteral("Versão : ") + VersaoExecutavel();
    // the program file is the running executable: the caption takes its date
    const QDateTime modificado = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    // Only the beginning and the end of the caption are fixed here; what stands between the date
    // and the version is left open.
    QVERIFY2(w.windowTitle().startsWith(QStringLiteral("QURM 8.0 - MODULO NOR-VA - Atualizado dia ")
                                        + modificado.date().toString(QStringLiteral("dd/MM/yyyy"))),
             qPrintable(w.windowTitle()));
    QVERIFY2(w.windowTitle().endsWith(QStringLiteral("   ") + versao), qPrintable(w.windowTitle()));
    // Three dots: the version has four parts.
    QVERIFY(VersaoExecutavel().count(QLatin1Char('.')) == 3);
    QCOMPARE(w.painelStatus(2)->text(), versao);
    QVERIFY(w.painelStatus(3)->text().startsWith(QStringLiteral("Usuário: ")));
    // The user shown is the third command-line argument. The expected text is built from the same
    // call, so the test holds whatever arguments it is started with.
    QCOMPARE(w.painelStatus(3)->text(), QStringLiteral("Usuário: ") + argumentoLinhaComando(3));
}

void TstPrincipalQX::primeiraExibicao()
{
    DialogosRoteirizados dialogos;
    Conexao& c = *dm->Conexao;
    // A row with an empty unit, planted for the first showing to turn into NULL.
    c.executar(QStringLiteral(
        "INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI) VALUES (0, 1, '', '2020-03-01')"));
    const QString semUnidade = QStringLiteral("SELECT COUNT(*) FROM NORDU_ORDENADOR WHERE UNIDADE IS NULL");
    const QString comUnidade = QStringLiteral("SELECT COUNT(*) FROM NORDU_ORDENADOR WHERE UNIDADE <> ''");
    // Counted after the insert and before the window exists, so later differences come from the
    // window alone. The next count must be above zero, or "the others were kept" would hold
    // without proving anything.
    const int nulosAntes = escalar(c, semUnidade);
    const int preenchidosAntes = escalar(c, comUnidade);
    QVERIFY(preenchidosAntes > 0);

    // Held by pointer so that the window can be destroyed in mid-test while dm is still there to
    // be asked about the connection.
    auto w = std::make_unique<TFrmPrincipalQX>();
    auto* item = w->findChild<QToolButton*>(QStringLiteral("spEntidadeTelmir"));
    QVERIFY(item);
    // Read before showing, as FormShow gives the item a different text.
    QCOMPARE(item->text(), QStringLiteral("Entidades para o Telmir"));
    w->show(); // the first showing runs FormShow

    QCOMPARE(w->painelStatus(0)->text(), QStringLiteral("2020"));
    QCOMPARE(w->painelStatus(1)->text(), QStringLiteral("MUNICIPIO DE SANTA ROSA DO NORTE"));
    QCOMPARE(udmGeralBase->mexer, QStringLiteral("2020"));
    QCOMPARE(item->text(), QStringLiteral("Relacionamento das\nEntidades (UG./UO.)"));
    auto* botaoXsd = w->findChild<QWidget*>(QStringLiteral("btnValidaXML"));
    QVERIFY(botaoXsd);
    QVERIFY(!botaoXsd->isVisible());
    // isVisible is also false when a parent is hidden. isVisibleTo shows that the button itself
    // was hidden and would not appear with its window.
    QVERIFY(!botaoXsd->isVisibleTo(w.get()));

    // the empty unit became NULL, the others were kept
    QCOMPARE(escalar(c, QStringLiteral("SELECT COUNT(*) FROM NORDU_ORDENADOR WHERE UNIDADE = ''")), 0);
    QCOMPARE(escalar(c, semUnidade), nulosAntes + 1);
    QCOMPARE(escalar(c, comUnidade), preenchidosAntes);
    // The client dataset must be closed again once the entity's name has been shown.
    QVERIFY(!dm->cdsCliente->ativo());
    QVERIFY(dialogos.pedidos().isEmpty());

    // the window's end disconnects the entity database
    w.reset();
    QVERIFY(!dm->Conexao->conectado());
}

void TstPrincipalQX::mudancaCodigoTce_data()
{
    QTest::addColumn<QString>("jaTemCodigo"); // the table where one row already has COD_TCE
    QTest::newRow("nenhuma") << QString();
    QTest::newRow("DESDIS") << QStringLiteral("DESDIS");
    QTest::newRow("RECDIS") << QStringLiteral("RECDIS");
}

void TstPrincipalQX::mudancaCodigoTce()
{
    QFETCH(QString, jaTemCodigo);
    DialogosRoteirizados dialogos;
    Conexao& c = *dm->Conexao;
    // One row with a code in COD_TCE is enough for the whole table to count as already moved. The
    // other table is judged on its own and must still be moved.
    if (!jaTemCodigo.isEmpty())
        c.executar(QStringLiteral("UPDATE %1 SET COD_TCE = 'JA1' WHERE FICHA = 1").arg(jaTemCodigo));
    const QStringList tabelas{QStringLiteral("DESDIS"), QStringLiteral("RECDIS")};
    QMap<QString, QStringList> antes;
    for (const QString& t : tabelas) {
        antes[t] = codigosTce(c, t);
        QVERIFY(antes[t].size() > 1);
        // A row ending in digits has an old code to move. Without one, the table before and after
        // the move would look the same.
        QVERIFY(!antes[t].filter(QRegularExpression(QStringLiteral("\\|[0-9]+$"))).isEmpty()); // BALCO_TCE filled
    }

    TFrmPrincipalQX w;
    // Called directly, without showing the window, since only the database work matters here.
    w.FormShow();
    for (const QString& t : tabelas) {
        if (t == jaTemCodigo)
            QCOMPARE(codigosTce(c, t), antes[t]); // left untouched
        else
            QCOMPARE(codigosTce(c, t), movidos(antes[t]));
    }
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstPrincipalQX::proximaAberturaNaoMoveDeNovo()
{
    DialogosRoteirizados dialogos;
    Conexao& c = *dm->Conexao;
    {
        // The first opening makes the move. The block then ends the window, which also disconnects
        // the database, so it has to be connected again below.
        TFrmPrincipalQX w;
        w.FormShow();
    }
    // the next start, with a court code typed again into the old column
    c.conectar();
    c.executar(QStringLiteral("UPDATE DESDIS SET BALCO_TCE = 'NOVO' WHERE FICHA = 2"));
    c.executar(QStringLiteral("UPDATE RECDIS SET BALCO_TCE = 'NOVO' WHERE FICHA = 2"));
    const QStringList desdis = codigosTce(c, QStringLiteral("DESDIS"));
    const QStringList recdis = codigosTce(c, QStringLiteral("RECDIS"));
    // Makes sure the update reached row 2, so that the comparison after the second opening really
    // covers a typed code.
    QVERIFY(desdis.contains(QRegularExpression(QStringLiteral("^2\\|[^|]+\\|NOVO$"))));

    TFrmPrincipalQX w;
    w.FormShow();
    // The tables must stay exactly as they were. A second move would carry NOVO into COD_TCE and
    // lose the code already there.
    QCOMPARE(codigosTce(c, QStringLiteral("DESDIS")), desdis);
    QCOMPARE(codigosTce(c, QStringLiteral("RECDIS")), recdis);
    QCOMPARE(w.painelStatus(0)->text(), QStringLiteral("2020"));
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstPrincipalQX::margens_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<int>("margem");
    QTest::newRow("1024") << 1024 << 0;
    // Each margin is half of what exceeds 1024, with a half pixel rounded up: 1025 gives 0.5 and
    // so 1, 1027 gives 1.5 and so 2, and 1100 gives 38. At 900 the half would be -62, which is
    // held at 0.
    QTest::newRow("1025 meio pixel") << 1025 << 1;
    QTest::newRow("1027") << 1027 << 2;
    QTest::newRow("1100") << 1100 << 38;
    QTest::newRow("900 estreita") << 900 << 0;
}

void TstPrincipalQX::margens()
{
    QFETCH(int, largura);
    QFETCH(int, margem);
    // a narrow window must not ask for negative margins
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Negative sizes")));
    TFrmPrincipalQX w;
    w.show();
    // The window comes up maximised, and a size can only be set reliably once it is back to
    // normal.
    w.setWindowState(Qt::WindowNoState);
    w.resize(largura, 700);
    // The window system may apply the new size later, so the width is waited for, and then the
    // margins that follow from it.
    QTRY_COMPARE(w.width(), largura);
    auto* esquerda = w.findChild<QWidget*>(QStringLiteral("PLeft"));
    auto* direita = w.findChild<QWidget*>(QStringLiteral("PRight"));
    QVERIFY(esquerda && direita);
    QTRY_COMPARE(esquerda->width(), margem);
    QTRY_COMPARE(direita->width(), margem);
}

void TstPrincipalQX::ocupaATela()
{
    DialogosRoteirizados dialogos;
    TFrmPrincipalQX w;
    w.show();
    QScreen* tela = w.screen();
    QVERIFY(tela);
    const QRect livre = tela->availableGeometry();
    // Whether the whole status bar, in screen coordinates, lies in the free area. A window
    // reaching behind a task bar would fail this even with the right width.
    const auto barraNaTela = [&] {
        return livre.contains(QRect(w.statusBar()->mapToGlobal(QPoint(0, 0)), w.statusBar()->size()));
    };
    // at once, without waiting for anyone to act on the request to maximise
    // (nobody does without a window manager): the frame is the free area
    QCOMPARE(w.frameGeometry(), livre);
    QVERIFY(barraNaTela());
    QVERIFY(w.windowState() & Qt::WindowMaximized);
    // and so it stays once the platform has answered the request
    QTRY_VERIFY(w.isMaximized());
    // Lets resize events still waiting be handled, so the second geometry check sees the settled
    // window and not one about to change.
    QCoreApplication::processEvents();
    QCOMPARE(w.frameGeometry(), livre);
    QVERIFY(barraNaTela());
}

void TstPrincipalQX::telaGeracaoESair()
{
    DialogosRoteirizados dialogos;
    TFrmPrincipalQX w;
    // These pointers become null when the screen is deleted, which is how the test tells a freed
    // screen from one merely closed.
    QList<QPointer<QWidget>> telas;
    w.criaTelaGeracao = [&telas] {
        auto* t = new QWidget;
        telas.append(t);
        return t;
    };
    w.show();
    auto* centro = w.findChild<QWidget*>(QStringLiteral("PCenter"));
    QVERIFY(centro);
    QVERIFY(centro->isVisible());

    w.spGerarClick();
    QCOMPARE(telas.size(), 1);
    QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    QCOMPARE(w.areaMdi()->subWindowList().first()->widget(), telas[0].data());
    QVERIFY(w.filhoAtivo());
    // The centre panel gives way to the open screen and must come back when that screen is closed.
    QVERIFY(!centro->isVisible());

    // a second click frees the open screen and opens a fresh one
    w.findChild<QToolButton*>(QStringLiteral("spGerar"))->click();
    QCOMPARE(telas.size(), 2);
    QVERIFY(telas[0].isNull());
    QVERIFY(!telas[1].isNull());
    QCOMPARE(w.areaMdi()->subWindowList().size(), 1);
    QCOMPARE(w.areaMdi()->subWindowList().first()->widget(), telas[1].data());

    // "Sair" closes the screen only, then the window
    w.spSairClick();
    QVERIFY(telas[1].isNull());
    QVERIFY(w.areaMdi()->subWindowList().isEmpty());
    QVERIFY(w.isVisible());
    QVERIFY(centro->isVisible());
    w.spSairClick();
    QVERIFY(!w.isVisible());
    // Leaving must not have opened another screen.
    QCOMPARE(telas.size(), 2);
    QVERIFY(dialogos.pedidos().isEmpty());

    // without the screen the item does nothing
    TFrmPrincipalQX sem;
    sem.spGerarClick();
    QVERIFY(sem.areaMdi()->subWindowList().isEmpty());
}

void TstPrincipalQX::escFechaSoSemFilho()
{
    TFrmPrincipalQX w;
    w.criaTelaGeracao = [] { return new QWidget; };
    w.show();
    w.spGerarClick();
    QVERIFY(w.filhoAtivo());
    // With a screen open, Escape leaves the window alone. After the screen is closed the same key
    // closes the window.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());

    w.spSairClick();
    QVERIFY(!w.filhoAtivo());
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

void TstPrincipalQX::telasCadastro_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("tela"); // 0 entities, 1 agents, 2 managers, 3 authorisers
    QTest::newRow("spEntidadeTelmir") << QStringLiteral("spEntidadeTelmir") << 0;
    QTest::newRow("spAgentes") << QStringLiteral("spAgentes") << 1;
    QTest::newRow("spUnidadeOrc") << QStringLiteral("spUnidadeOrc") << 2;
    QTest::newRow("spOrdenadores") << QStringLiteral("spOrdenadores") << 3;
}

void TstPrincipalQX::telasCadastro()
{
    QFETCH(QString, item);
    QFETCH(int, tela);
    DialogosRoteirizados dialogos;
    TFrmPrincipalQX w;
    auto* botao = w.findChild<QToolButton*>(item);
    QVERIFY(botao);

    // not handed over: nothing happens
    botao->click();
    QVERIFY(!FrmFundo);

    // One counter per screen, so a button wired to the wrong screen shows up as well as one that
    // opens two.
    int criadas[4] = {0, 0, 0, 0};
    QPointer<TelaCadastro> ultima;
    TFrmFundo* fundo = nullptr;
    const auto fabrica = [&](int i) {
        // The index is captured by value because the parameter i ends when fabrica returns. The
        // counters and pointers are captured by reference, so the test can read them afterwards.
        return [&, i]() -> QDialog* {
            ++criadas[i];
            auto* t = new TelaCadastro;
            ultima = t;
            // The backdrop is copied out when the dialog finishes, because the dialog is freed
            // before the checks below can ask it.
            QObject::connect(t, &QDialog::finished, t, [&fundo, t] { fundo = t->fundoAoMostrar; });
            return t;
        };
    };
    w.criaTelaEntidades = fabrica(0);
    w.criaTelaAgentes = fabrica(1);
    w.criaTelaGestores = fabrica(2);
    w.criaTelaOrdenadores = fabrica(3);

    botao->click();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(criadas[i], i == tela ? 1 : 0);
    QVERIFY(fundo);          // shown over the level-1 backdrop
    QVERIFY(ultima.isNull()); // and freed after
    QVERIFY(!FrmFundo);
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstPrincipalQX::tipoDocumento_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("tipo");
    // The text is searched for a word whatever its case: upper-case "NOTA FISCAL" and lower-case
    // "fiscal recibo" both give 1. The last row also fixes the order, since FISCAL wins over
    // RECIBO. Anything else, even an empty text, gives 4.
    QTest::newRow("nota fiscal") << "NOTA FISCAL" << "1";
    QTest::newRow("recibo minusculo") << "recibo" << "2";
    QTest::newRow("outro") << "outro" << "4";
    QTest::newRow("vazio") << "" << "4";
    QTest::newRow("fiscal antes de recibo") << "fiscal recibo" << "1";
}

void TstPrincipalQX::tipoDocumento()
{
    QFETCH(QString, documento);
    QFETCH(QString, tipo);
    TFrmPrincipalQX w;
    QCOMPARE(w.TCE_TipoDocumento(documento), tipo);
}

void TstPrincipalQX::validacaoXsd_data()
{
    QTest::addColumn<QByteArray>("quantidade"); // the required child, or empty for none
    QTest::addColumn<int>("linhaErro");         // 0: valid
    QTest::newRow("valido") << QByteArray("  <cad:quantidade>12</cad:quantidade>\n") << 0;
    QTest::newRow("texto no inteiro") << QByteArray("  <cad:quantidade>doze</cad:quantidade>\n") << 4;
    QTest::newRow("filho ausente") << QByteArray() << 3;
}

void TstPrincipalQX::validacaoXsd()
{
    QFETCH(QByteArray, quantidade);
    QFETCH(int, linhaErro);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    // Points the window at the temporary folder. It is still empty, so the first click must report
    // that the XML was not found.
    qputenv("NORVA_PASTA_TESTE_XSD", QFile::encodeName(pasta.path()));
    // Ends in a slash on purpose: the check on ns below wants exactly one slash between the
    // address and what follows it.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://tribunal.teste.example/");
    DialogosRoteirizados dialogos;
    TFrmPrincipalQX w;

    w.btnValidaXMLClick();
    QCOMPARE(dialogos.pedidos().size(), 1);
    QCOMPARE(dialogos.pedidos()[0].titulo, QStringLiteral("Atenção"));
    QCOMPARE(dialogos.pedidos()[0].texto, QStringLiteral("Arquivo Xml não Encontrado!"));
    QCOMPARE(dialogos.pedidos()[0].tipo, TipoDialogo::Aviso);
    // Cleared so that the count after the second click covers that click alone.
    dialogos.limpar();

    // The schema and the document must name the same namespace, or the root element would not be
    // recognised and each row would fail for the wrong reason.
    const QByteArray ns = (enderecoTribunal() + QStringLiteral("/telmir2020/xml/cadastrosAuxiliares")).toUtf8();
    QVERIFY(ns.startsWith("http://tribunal.teste.example/telmir"));
    escreve(pasta.filePath(QStringLiteral("CadastrosAuxiliares.xsd")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + ns
                + "\" elementFormDefault=\"qualified\">\n"
                  "  <xs:element name=\"cadastro\">\n"
                  "    <xs:complexType><xs:sequence>\n"
                  "      <xs:element name=\"quantidade\" type=\"xs:int\" minOccurs=\"1\"/>\n"
                  "    </xs:sequence></xs:complexType>\n"
                  "  </xs:element>\n"
                  "</xs:schema>\n");
    escreve(pasta.filePath(QStringLiteral("CadastrosAuxiliares.xml")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!-- arquivo de teste -->\n"
            "<cad:cadastro xmlns:cad=\"" + ns + "\">\n" + quantidade + "</cad:cadastro>\n");

    // The same click as before, now with both files in place. It must give exactly one message,
    // whether the file is valid or not.
    w.btnValidaXMLClick();
    QCOMPARE(dialogos.pedidos().size(), 1);
    const PedidoDialogo& p = dialogos.pedidos()[0];
    if (linhaErro == 0) {
        QCOMPARE(p.texto, QStringLiteral("XML validado com sucesso!"));
        QCOMPARE(p.tipo, TipoDialogo::Informacao);
    } else {
        QCOMPARE(p.titulo, QStringLiteral("Atenção"));
        QCOMPARE(p.tipo, TipoDialogo::Aviso);
        // The line number is compared exactly, as it comes from the layout of the test file. For
        // the position and the cause only the labels are required, which leaves the parser's
        // wording free.
        QVERIFY2(p.texto.startsWith(QStringLiteral("Arquivo inválido! \rLINHA:%1\r").arg(linhaErro)),
                 qPrintable(p.texto));
        QVERIFY(p.texto.contains(QStringLiteral("\rCARACTER NA POSIÇÃO:")));
        QVERIFY(p.texto.contains(QStringLiteral("\rCAUSA DO ERRO:")));
    }
}

QTEST_MAIN(TstPrincipalQX)
#include "tst_principalqx.moc"
