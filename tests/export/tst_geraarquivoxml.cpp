// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generation screen on a database made from db/: the period of each
// month choice, the remembered fields, the entity lookup, the run with its
// final messages, the cancel, the error panel and the status list's file.
#include "ajudasteste.h"
#include "ambiente.h"
#include "arquivoini.h"
#include "ambienteexportacao.h"
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "edateed.h"
#include "excecoes.h"
#include "localizaempresa.h"
#include "principalqx.h"
#include "publicacaointerrompida.h"
#include "query.h"
#include "trataerros.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "uappexception.h"
#include "ugeraarquivoxml.h"
#include "utpcasp.h"
#include "xmlbemformado.h"
#include "utpcaspdataqurm.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Acts on a window of type T as soon as one is shown (modal windows run
// their own loop, so the test waits for them this way).
template <typename T>
void quandoAparecer(std::function<void(T*)> acao, bool* apareceu = nullptr)
{
    auto* relogio = new QTimer;
    relogio->setInterval(20);
    QObject::connect(relogio, &QTimer::timeout, [relogio, acao, apareceu] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                relogio->stop();
                relogio->deleteLater();
                if (apareceu)
                    *apareceu = true;
                acao(t);
                return;
            }
        }
    });
    relogio->start();
}

/// Every entry of a folder, hidden ones too, with the bytes of each file.
QMap<QString, QByteArray> conteudo(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    const QDir d(pasta);
    for (const QFileInfo& i : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile f(i.filePath());
        r.insert(i.fileName(), i.isDir() ? QByteArray("<pasta>") : (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray()));
    }
    return r;
}

/// An earlier run's three files in a month folder.
QMap<QString, QByteArray> conjuntoAnterior(const QString& pasta)
{
    QDir().mkpath(pasta);
    for (const QString& nome : TfrmGeraArquivoXML::arquivosDaExecucao()) {
        QFile f(QDir(pasta).filePath(nome));
        if (f.open(QIODevice::WriteOnly))
            f.write("anterior " + nome.toUtf8());
    }
    return conteudo(pasta);
}

/// A click on a check box's square, as the user makes it.
void clicaCaixa(QCheckBox* caixa)
{
    QTest::mouseClick(caixa, Qt::LeftButton, {}, QPoint(6, caixa->height() / 2));
}

/// The folder's files a user sees (hidden entries left out).
QMap<QString, QByteArray> visiveis(const QString& pasta)
{
    QMap<QString, QByteArray> r = conteudo(pasta);
    r.removeIf([](const auto& i) { return i.key().startsWith(QLatin1Char('.')); });
    return r;
}

/// The folder's hidden entries.
QStringList ocultas(const QString& pasta)
{
    return QDir(pasta)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .filter(QRegularExpression(QStringLiteral("^\\.")));
}

QVariant valor(const QString& sql)
{
    const PacoteDados p = dm->Conexao->consultar(sql);
    return p.linhas.isEmpty() ? QVariant() : p.linhas.first().value(0);
}

} // namespace

class TstGeraArquivoXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void periodoDoMes_data();
    void periodoDoMes();
    void separadorNaoMudaPeriodo();
    void pastaDoMes_data();
    void pastaDoMes();
    void camposLembrados();
    void entidadePorCodigo();
    void entidadeDesconhecidaAbrePesquisa();
    void entidadeSemUnidadeAvisa();
    void semMesNaoExecuta();
    void periodoParcialRecusado_data();
    void periodoParcialRecusado();
    void mesDigitadoMantemPeriodoParcial_data();
    void mesDigitadoMantemPeriodoParcial();
    void cpfGravadoComMascara_data();
    void cpfGravadoComMascara();
    void divisorArrastadoGuardado();
    void execucaoGeraCadastros();
    void execucaoComErrosAbrePainel_data();
    void execucaoComErrosAbrePainel();
    void cancelarDuranteExecucao_data();
    void cancelarDuranteExecucao();
    void falhaNaoMexeNaPasta();
    void execucaoModalSalvoCancelar();
    void conexaoPerdida_data();
    void conexaoPerdida();
    void execucaoSubstituiConjunto();
    void publicacaoInterrompida_data();
    void publicacaoInterrompida();
    void aberturaAcertaPublicacao();
    void marcacaoDeJaneiro();
    void historicoSoComPublicacao_data();
    void historicoSoComPublicacao();
    void historicoNaoGravadoDepoisDePublicar();
    void erroDeLeituraNomeiaArquivoESecao();
    void arquivoDaListaAbreNoEditor();
    void coresDaGradeDeErros();
    void pelaJanelaPrincipal();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    std::unique_ptr<TfrmGeraArquivoXML> m_tela;
    QTemporaryDir m_saida;

    TfrmGeraArquivoXML& tela() { return *m_tela; }
    void preencheValido(int linhaMes = 0);
    void executaEsperando();
    /// The suppliers and reconciliation items stored, every column.
    QList<QVariantList> historico();
    /// January and March sent, each its folder.
    void janeiroEMarco();
    /// The screen after a run that published nothing (cancelled or failed).
    void telaDepoisDeExecucaoInterrompida(const QString& como, bool comErros);
};

void TstGeraArquivoXml::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteExportacao>();
}

void TstGeraArquivoXml::init()
{
    m_amb->dialogos.limpar();
    m_tela = abreTelaGeracao();
    QVERIFY(m_tela);
}

void TstGeraArquivoXml::cleanup()
{
    m_tela.reset();
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());
}

void TstGeraArquivoXml::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstGeraArquivoXml::preencheValido(int linhaMes)
{
    preencheTelaGeracao(tela(), m_amb->dialogos, linhaMes, m_saida.path());
}

void TstGeraArquivoXml::executaEsperando()
{
    tela().btnGeraArq->click();
    QVERIFY(!tela().emExecucao());
    QVERIFY(tela().btnGeraArq->isEnabled());
}

// ------------------------------------------------------------ the period

void TstGeraArquivoXml::periodoDoMes_data()
{
    QTest::addColumn<int>("linha");
    QTest::addColumn<QString>("dataIni");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::addColumn<QString>("sDtIni");
    QTest::addColumn<QString>("sDtFim");
    // January shows the partial period from the 2nd, but the run reads it
    // from the 1st; February of a leap year
    QTest::newRow("janeiro") << 0 << "02/01/2020" << "31/01/2020" << QDate(2020, 1, 1) << QDate(2020, 1, 31)
                             << "'01.01.2020'" << "'31.01.2020'";
    QTest::newRow("fevereiro") << 1 << "01/02/2020" << "29/02/2020" << QDate(2020, 2, 1) << QDate(2020, 2, 29)
                               << "'01.02.2020'" << "'29.02.2020'";
    QTest::newRow("abril") << 3 << "01/04/2020" << "30/04/2020" << QDate(2020, 4, 1) << QDate(2020, 4, 30)
                           << "'01.04.2020'" << "'30.04.2020'";
    QTest::newRow("dezembro") << 11 << "01/12/2020" << "31/12/2020" << QDate(2020, 12, 1) << QDate(2020, 12, 31)
                              << "'01.12.2020'" << "'31.12.2020'";
    QTest::newRow("movimento 13") << 13 << "31/12/2020" << "31/12/2020" << QDate(2020, 12, 31) << QDate(2020, 12, 31)
                                  << "'31.12.2020'" << "'31.12.2020'";
    QTest::newRow("movimento 14") << 14 << "31/12/2020" << "31/12/2020" << QDate(2020, 12, 31) << QDate(2020, 12, 31)
                                  << "'31.12.2020'" << "'31.12.2020'";
}

void TstGeraArquivoXml::periodoDoMes()
{
    QFETCH(int, linha);
    tela().cboMesTELMIR->setCurrentIndex(linha);
    QTEST(tela().DATAINI->DateText(), "dataIni");
    QTEST(tela().DATAFIM->DateText(), "dataFim");
    QTEST(tela().inicioPeriodo, "inicio");
    QTEST(tela().fimPeriodo, "fim");
    QTEST(tela().sDtIni, "sDtIni");
    QTEST(tela().sDtFim, "sDtFim");
}

void TstGeraArquivoXml::separadorNaoMudaPeriodo()
{
    QCOMPARE(tela().cboMesTELMIR->count(), 15);
    QCOMPARE(tela().cboMesTELMIR->itemText(12), QString(30, QLatin1Char('=')));
    QCOMPARE(tela().cboMesTELMIR->currentText(), QStringLiteral(" <Escolha o Mês>"));
    tela().cboMesTELMIR->setCurrentIndex(2);
    tela().cboMesTELMIR->setCurrentIndex(12);
    QCOMPARE(tela().sDtIni, QStringLiteral("'01.03.2020'"));
    QCOMPARE(tela().DATAFIM->DateText(), QStringLiteral("31/03/2020"));

    // the partial box shows the dates; unticking it clears the month
    QVERIFY(!tela().DATAINI->isVisible());
    tela().CbParcial->click();
    QVERIFY(tela().DATAINI->isVisible() && tela().DATAFIM->isVisible());
    tela().CbParcial->click();
    QVERIFY(!tela().DATAINI->isVisible());
    QCOMPARE(tela().cboMesTELMIR->currentIndex(), -1);
}

void TstGeraArquivoXml::pastaDoMes_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("pasta");
    QTest::newRow("barra final") << "/srv/envio/" << 3 << "/srv/envio/3/contabil/";
    QTest::newRow("sem barra final") << "/srv/envio" << 3 << "/srv/envio/3/contabil/";
    QTest::newRow("barras invertidas") << "/srv\\envio\\" << 11 << "/srv/envio/11/contabil/";
    QTest::newRow("movimento 14") << "/srv/envio/" << 14 << "/srv/envio/14/contabil/";
}

void TstGeraArquivoXml::pastaDoMes()
{
    QFETCH(QString, caminho);
    QFETCH(int, mes);
    QTEST(TfrmGeraArquivoXML::pastaDoMes(caminho, mes), "pasta");
}

// ------------------------------------------------------------ remembered fields

void TstGeraArquivoXml::camposLembrados()
{
    tela().edCaminho->setText(QStringLiteral("/srv/envio 'tce'/"));
    tela().edUnidade->setText(QStringLiteral("1147"));
    tela().edContador->setText(QStringLiteral("31844720608"));
    tela().edGestor->setText(QStringLiteral("5291"));
    tela().btnGeraArq->click(); // no month: stops, but the fields are kept
    const ArquivoIni ini(TfrmGeraArquivoXML::arquivoParametros());
    QCOMPARE(ini.lerTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CONTADOR")), QStringLiteral("318.447.206-08"));
    // the file keeps the blanks; reading an INI value drops trailing ones
    QCOMPARE(ini.lerTexto(QStringLiteral("DORVA"), QStringLiteral("XML_GESTOR")), QStringLiteral("529.1  .   -"));

    tela().definePercentualDivisor(64);
    QVERIFY(tela().close());
    QCOMPARE(ArquivoIni(TfrmGeraArquivoXML::arquivoParametros()).lerTexto(QStringLiteral("DORVA"), QStringLiteral("PNLERRO")),
             QStringLiteral("64"));

    // a new screen shows them again; the entity code is not remembered
    m_tela = std::make_unique<TfrmGeraArquivoXML>();
    m_tela->show();
    QCOMPARE(tela().edCaminho->text(), QStringLiteral("/srv/envio 'tce'/"));
    QCOMPARE(tela().edUnidade->text(), QStringLiteral("1147"));
    QCOMPARE(TfrmGeraArquivoXML::textoComMascara(tela().edContador), QStringLiteral("318.447.206-08"));
    QCOMPARE(TfrmGeraArquivoXML::textoComMascara(tela().edGestor), QStringLiteral("529.1  .   -  "));
    QVERIFY(tela().edEmpresa->text().isEmpty());
    QCOMPARE(tela().windowTitle(), QStringLiteral("T E L M I R  -  2020"));
    QCOMPARE(tela().percentualDivisor(), 100);
}

// ------------------------------------------------------------ the entity

void TstGeraArquivoXml::entidadePorCodigo()
{
    tela().chConsolidado->setChecked(false);
    tela().edEmpresa->setText(QStringLiteral("1"));
    tela().edEmpresaExit();
    QCOMPARE(tela().lblNome->text(), QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE"));
    QCOMPARE(tela().edUnidade->text(), QStringLiteral("1147"));
    QVERIFY(tela().chConsolidado->isChecked()); // type 1 exports the consolidated data
    QCOMPARE(TfrmGeraArquivoXML::textoComMascara(tela().edContador), QStringLiteral("318.447.206-08"));
    QCOMPARE(TfrmGeraArquivoXML::textoComMascara(tela().edGestor), QStringLiteral("529.163.870-21"));

    tela().edEmpresa->setText(QStringLiteral("2"));
    tela().edEmpresaExit();
    QCOMPARE(tela().edUnidade->text(), QStringLiteral("1148"));
    QVERIFY(!tela().chConsolidado->isChecked());
    QCOMPARE(TfrmGeraArquivoXML::textoComMascara(tela().edGestor), QStringLiteral("674.215.938-37"));
    QVERIFY(m_amb->dialogos.pedidos().isEmpty());

    // nothing but digits can be typed
    tela().edEmpresa->clear();
    QTest::keyClicks(tela().edEmpresa, QStringLiteral("1' OR 1=1"));
    QCOMPARE(tela().edEmpresa->text(), QStringLiteral("111"));
}

void TstGeraArquivoXml::entidadeDesconhecidaAbrePesquisa()
{
    bool apareceu = false;
    quandoAparecer<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa* p) { p->reject(); }, &apareceu);
    tela().edEmpresa->setText(QStringLiteral("999"));
    tela().edEmpresaExit();
    QVERIFY(apareceu);
    QVERIFY(tela().lblNome->text().isEmpty());

    // a picked row fills the screen as the lookup does
    quandoAparecer<TFrmPesquisaEmpresa>([](TFrmPesquisaEmpresa* p) {
        ClientDataSet* c = p->dataModule()->cdsLocEmpresa;
        QVERIFY(c->localizar(QStringLiteral("EMPRESA"), {2}));
        p->btnOkClick();
    });
    tela().btnEntidadeClick();
    QCOMPARE(tela().edEmpresa->text(), QStringLiteral("2"));
    QCOMPARE(tela().lblNome->text(), QStringLiteral("CÂMARA MUNICIPAL DE SANTA ROSA DO NORTE"));
    QCOMPARE(tela().edUnidade->text(), QStringLiteral("1148"));
}

void TstGeraArquivoXml::entidadeSemUnidadeAvisa()
{
    dm->Conexao->executar(QStringLiteral("UPDATE TABEMPRESA SET CODMIRTEK = NULL, CPF_GESTOR = NULL WHERE EMPRESA = 3"));
    tela().edUnidade->setText(QStringLiteral("7777"));
    tela().edGestor->setText(QStringLiteral("11122233344"));
    tela().edEmpresa->setText(QStringLiteral("3"));
    tela().edEmpresaExit();
    dm->Conexao->executar(QStringLiteral("UPDATE TABEMPRESA SET CODMIRTEK = 1147, CPF_GESTOR = '529.163.870-21' "
                                         "WHERE EMPRESA = 3"));
    QCOMPARE(tela().edUnidade->text(), QStringLiteral("7777"));
    QCOMPARE(TfrmGeraArquivoXML::textoComMascara(tela().edGestor), QStringLiteral("111.222.333-44"));
    QVERIFY(!tela().chConsolidado->isChecked());
    QCOMPARE(m_amb->dialogos.pedidos().size(), 1);
    const PedidoDialogo& aviso = m_amb->dialogos.pedidos().first();
    QCOMPARE(aviso.tipo, TipoDialogo::Aviso);
    const QStringList linhas = textoNaTela(aviso.texto).split(QLatin1Char('\n'));
    QCOMPARE(linhas.size(), 6);
    QCOMPARE(linhas.at(0), QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade "
                                          "Gestora\""));
    QVERIFY(linhas.at(2).isEmpty());
    // the menu item named as the main window's menu shows it
    TFrmPrincipalQX principal;
    principal.show();
    QVERIFY(QTest::qWaitForWindowExposed(&principal));
    const auto* botao = principal.findChild<QAbstractButton*>(QStringLiteral("spEntidadeTelmir"));
    QVERIFY(botao);
    const QString item = botao->text().replace(QLatin1Char('\n'), QLatin1Char(' '));
    QCOMPARE(item, QStringLiteral("Relacionamento das Entidades (UG./UO.)"));
    QCOMPARE(linhas.at(5), QStringLiteral("   >    >") + item);
}

// ------------------------------------------------------------ the run

void TstGeraArquivoXml::semMesNaoExecuta()
{
    tela().edCaminho->setText(m_saida.path());
    tela().btnGeraArq->click();
    QCOMPARE(m_amb->dialogos.textos(),
             (QStringList{QStringLiteral("Escolha o Mês de Referência !"), QStringLiteral("Nenhum Arquivo para Ser Exportado!")}));
    QCOMPARE(m_amb->dialogos.pedidos().first().titulo, QStringLiteral("Atenção"));
    QVERIFY(tela().btnGeraArq->isEnabled());

    // the separator row is no month either
    m_amb->dialogos.limpar();
    tela().cboMesTELMIR->setCurrentIndex(12);
    tela().btnGeraArq->click();
    QCOMPARE(m_amb->dialogos.textos().value(0), QStringLiteral("Escolha o Mês de Referência !"));
}

void TstGeraArquivoXml::periodoParcialRecusado_data()
{
    QTest::addColumn<QString>("dataIni");
    QTest::addColumn<QString>("dataFim");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("data vazia") << "" << "31/01/2020" << "Data Inicial do Período Parcial Inválida!";
    QTest::newRow("fim antes do inicio") << "20/01/2020" << "10/01/2020"
                                         << "A Data Inicial do Período Parcial é Posterior à Data Final!";
    QTest::newRow("fora do mes") << "02/01/2020" << "03/02/2020"
                                 << "O Período Parcial deve estar Dentro do Mês de Referência Escolhido!";
    QTest::newRow("outro ano") << "02/01/2019" << "31/01/2019"
                               << "O Período Parcial deve estar Dentro do Mês de Referência Escolhido!";
}

void TstGeraArquivoXml::periodoParcialRecusado()
{
    QFETCH(QString, dataIni);
    QFETCH(QString, dataFim);
    dm->Conexao->executar(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = NULL"));
    preencheValido(0);
    tela().CbParcial->click();
    tela().DATAINI->setDateText(dataIni);
    tela().DATAFIM->setDateText(dataFim);
    executaEsperando();
    QTEST(m_amb->dialogos.textos().value(0), "mensagem");
    QCOMPARE(m_amb->dialogos.textos().value(1), QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    // nothing reached the database: the January marking did not run
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR IS NOT NULL")).toInt(), 0);
    QVERIFY(!QFileInfo::exists(m_saida.filePath(QStringLiteral("1/contabil"))));
}

void TstGeraArquivoXml::mesDigitadoMantemPeriodoParcial_data()
{
    QTest::addColumn<QString>("como"); // how the month is given after the dates
    QTest::newRow("digitado e Gerar Arquivos") << "digitado";
    QTest::newRow("digitado e Enter") << "enter";
    QTest::newRow("escolhido na lista") << "lista";
}

void TstGeraArquivoXml::mesDigitadoMantemPeriodoParcial()
{
    QFETCH(QString, como);
    QFile::remove(m_saida.filePath(QStringLiteral("3/contabil/CadastrosAuxiliares.xml")));
    tela().edCaminho->setText(m_saida.path());
    tela().edEmpresa->setText(QStringLiteral("1"));
    tela().edEmpresaExit();
    m_amb->dialogos.limpar();
    // the partial period first, the month afterwards
    tela().CbParcial->click();
    tela().DATAINI->setDateText(QStringLiteral("10/03/2020"));
    tela().DATAFIM->setDateText(QStringLiteral("20/03/2020"));
    if (como == QStringLiteral("lista")) {
        tela().cboMesTELMIR->setCurrentIndex(2);
    } else {
        QLineEdit* texto = tela().cboMesTELMIR->lineEdit();
        texto->setFocus();
        texto->selectAll();
        QTest::keyClicks(texto, QStringLiteral("03 - Mar"));
        texto->setText(QStringLiteral("03 - Março"));
        if (como == QStringLiteral("enter"))
            QTest::keyClick(texto, Qt::Key_Return);
    }
    QCOMPARE(tela().DATAINI->DateText(), QStringLiteral("10/03/2020"));
    // the year's first run after January logs that January was never made
    const bool semJaneiro =
        dm->Conexao->consultar(QStringLiteral("SELECT 1 FROM TELMIR_FORNECEDOR WHERE REF = '01.2020'")).linhas.isEmpty();
    executaEsperando();
    QCOMPARE(m_amb->dialogos.textos().value(0),
             semJaneiro ? QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")
                        : QStringLiteral("Arquivos Gerados Com Sucesso!"));
    QCOMPARE(tela().ultimaExecucao().mes, 3);
    QCOMPARE(tela().ultimaExecucao().inicio, QDate(2020, 3, 10));
    QCOMPARE(tela().ultimaExecucao().fim, QDate(2020, 3, 20));
    QCOMPARE(tela().sDtIni, QStringLiteral("'10.03.2020'"));
    QCOMPARE(tela().DATAINI->DateText(), QStringLiteral("10/03/2020"));
    QCOMPARE(tela().DATAFIM->DateText(), QStringLiteral("20/03/2020"));
    QVERIFY(QFileInfo::exists(m_saida.filePath(QStringLiteral("3/contabil/CadastrosAuxiliares.xml"))));
}

void TstGeraArquivoXml::cpfGravadoComMascara_data()
{
    QTest::addColumn<int>("clique"); // where the empty edit is clicked before typing, in % of its width
    QTest::newRow("clique no meio do campo vazio") << 50;
    QTest::newRow("clique no fim do campo vazio") << 95;
}

void TstGeraArquivoXml::cpfGravadoComMascara()
{
    QFETCH(int, clique);
    QLineEdit* cpf = tela().edContador;
    QTest::mouseClick(cpf, Qt::LeftButton, {}, QPoint(cpf->width() * clique / 100, cpf->height() / 2));
    QCoreApplication::processEvents();
    QTest::keyClicks(cpf, QStringLiteral("31844720608"));
    tela().btnGeraArq->click(); // no month: stops, but the fields are kept
    // the text with its mask, from the first position on
    QCOMPARE(ArquivoIni(TfrmGeraArquivoXML::arquivoParametros()).lerTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CONTADOR")),
             QStringLiteral("318.447.206-08"));
    QCOMPARE(cpf->displayText(), QStringLiteral("318.447.206-08"));
}

void TstGeraArquivoXml::divisorArrastadoGuardado()
{
    tela().definePercentualDivisor(70);
    QSplitter* divisor = tela().RzSplitter1;
    QSplitterHandle* alca = divisor->handle(1);
    QVERIFY(alca && alca->isVisible());
    // the handle dragged by the mouse to 40 % of the splitter
    const QPoint pega(alca->width() / 2, alca->height() / 2);
    const QPoint destino = divisor->mapToGlobal(QPoint(pega.x(), divisor->height() * 40 / 100 + pega.y()));
    QMouseEvent aperta(QEvent::MouseButtonPress, QPointF(pega), QPointF(alca->mapToGlobal(pega)), Qt::LeftButton,
                       Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alca, &aperta);
    QMouseEvent move(QEvent::MouseMove, QPointF(alca->mapFromGlobal(destino)), QPointF(destino), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alca, &move);
    QMouseEvent solta(QEvent::MouseButtonRelease, QPointF(alca->mapFromGlobal(destino)), QPointF(destino), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(alca, &solta);
    QVERIFY(qAbs(tela().percentualDivisor() - 40) <= 2);
    const int arrastado = tela().percentualDivisor();

    // a resize keeps the dragged share
    tela().resize(1100, 800);
    QCoreApplication::processEvents();
    const QList<int> tamanhos = divisor->sizes();
    QVERIFY(qAbs(100 * tamanhos.at(0) / (tamanhos.at(0) + tamanhos.at(1)) - arrastado) <= 1);
    QCOMPARE(tela().percentualDivisor(), arrastado);

    // and the close writes it
    QVERIFY(tela().close());
    QCOMPARE(ArquivoIni(TfrmGeraArquivoXML::arquivoParametros()).lerTexto(QStringLiteral("DORVA"), QStringLiteral("PNLERRO")),
             QString::number(arrastado));
}

void TstGeraArquivoXml::execucaoGeraCadastros()
{
    dm->Conexao->executar(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = NULL"));
    preencheValido(0);
    tela().edCaminho->setText(m_saida.path()); // no trailing separator
    executaEsperando();
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    const QString arquivo = m_saida.filePath(QStringLiteral("1/contabil/CadastrosAuxiliares.xml"));
    QVERIFY(QFileInfo::exists(arquivo));

    // January marked every registration as inserted on 1 January
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR <> DATE '2020-01-01' "
                                  "OR DT_INSERIR IS NULL")).toInt(),
             0);
    // the run the generators read: the whole month from the 1st, the
    // consolidated unit's entities, the header values of the checks
    const Execucao& run = tela().ultimaExecucao();
    QCOMPARE(run.mes, 1);
    QCOMPARE(run.inicio, QDate(2020, 1, 1));
    QCOMPARE(run.fim, QDate(2020, 1, 31));
    QCOMPARE(tela().DtIni, QDate(2020, 1, 2));
    QCOMPARE(run.exercicio, QStringLiteral("2020"));
    QVERIFY(run.consolidado);
    QCOMPARE(run.empresas, (QList<int>{1, 3}));
    QCOMPARE(run.empresa, QStringLiteral("1"));
    QCOMPARE(run.codigoUnidade, QStringLiteral("1147"));
    QCOMPARE(run.nomeUnidade, QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE"));
    QCOMPARE(run.cpfContador, QStringLiteral("318.447.206-08"));
    QCOMPARE(run.cpfGestor, QStringLiteral("529.163.870-21"));
    QCOMPARE(run.usuario, argumentoLinhaComando(3));
    QCOMPARE(run.versaoExecutavel, QStringLiteral("8.0.1"));
    QCOMPARE(run.versaoEventos, QStringLiteral("2020.02"));
    QCOMPARE(run.tipoNEMPG, QStringLiteral("P"));
    QVERIFY(run.pasta.startsWith(m_saida.path() + QStringLiteral("/1/contabil/.norva-")));
    QVERIFY(!run.retorno);
    QCOMPARE(tela().CaminhoTXT, m_saida.path() + QStringLiteral("/1/contabil/"));
    // the status list shows the sections, each with a final state
    QVERIFY(tela().lstStatus->topLevelItemCount() >= 4);
    QCOMPARE(tela().lstStatus->topLevelItem(0)->text(0), QStringLiteral("Orcamento"));
    for (int i = 0; i < tela().lstStatus->topLevelItemCount(); ++i)
        QVERIFY(tela().lstStatus->topLevelItem(i)->data(0, Qt::UserRole).toInt() != 2);
    QVERIFY(!tela().btnVisualizar->isVisibleTo(&tela()));
    QCOMPARE(tela().GTodos->value(), 0);

    // a partial period sends its own days
    m_amb->dialogos.limpar();
    tela().cboMesTELMIR->setCurrentIndex(2);
    tela().CbParcial->click();
    tela().DATAINI->setDateText(QStringLiteral("10/03/2020"));
    tela().DATAFIM->setDateText(QStringLiteral("20/03/2020"));
    executaEsperando();
    QCOMPARE(tela().ultimaExecucao().inicio, QDate(2020, 3, 10));
    QCOMPARE(tela().ultimaExecucao().fim, QDate(2020, 3, 20));
    QCOMPARE(tela().ultimaExecucao().versaoEventos, QStringLiteral("2020.03"));
    QVERIFY(QFileInfo::exists(m_saida.filePath(QStringLiteral("3/contabil/CadastrosAuxiliares.xml"))));
}

void TstGeraArquivoXml::execucaoComErrosAbrePainel_data()
{
    QTest::addColumn<QString>("pnlerro");
    QTest::addColumn<int>("percentual");
    QTest::newRow("sem PNLERRO") << QString() << 70;
    QTest::newRow("PNLERRO 99") << "99" << 70;
    // the panel hidden when the screen closed: an error run shows it again
    QTest::newRow("PNLERRO 100") << "100" << 70;
    QTest::newRow("PNLERRO guardado") << "55" << 55;
}

void TstGeraArquivoXml::execucaoComErrosAbrePainel()
{
    QFETCH(QString, pnlerro);
    if (!pnlerro.isEmpty())
        ArquivoIni(TfrmGeraArquivoXML::arquivoParametros()).gravarTexto(QStringLiteral("DORVA"), QStringLiteral("PNLERRO"), pnlerro);
    // a program without a name is an error of the registrations section
    const QString nome = valor(QStringLiteral("SELECT NOME FROM TABPROGRAMA WHERE PROGRAMA = '0001'")).toString();
    dm->Conexao->executar(QStringLiteral("UPDATE TABPROGRAMA SET NOME = '' WHERE PROGRAMA = '0001'"));
    preencheValido(0);
    executaEsperando();
    dm->Conexao->executar(QStringLiteral("UPDATE TABPROGRAMA SET NOME = :NOME WHERE PROGRAMA = '0001'"),
                          {{QStringLiteral("NOME"), nome}});
    QCOMPARE(m_amb->dialogos.textos(),
             QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
    QVERIFY(tela().btnVisualizar->isVisibleTo(&tela()));
    QTEST(tela().percentualDivisor(), "percentual");
    QVERIFY(tela().RzSplitter1->sizes().at(1) > 0);
    // the panel shows several rows, also in the room the screen has on a
    // 1366x768 display
    for (const QSize tamanho : {QSize(1000, 720), QSize(1366, 670)}) {
        tela().resize(tamanho);
        QCoreApplication::processEvents();
        const QTableView* grade = tela().DBGridErro;
        QVERIFY2(grade->viewport()->height() >= 3 * grade->verticalHeader()->defaultSectionSize(),
                 qPrintable(QString::number(grade->viewport()->height())));
        // and the status list keeps two rows in sight
        QVERIFY(tela().lstStatus->viewport()->height() >= 2 * tela().lstStatus->fontMetrics().lineSpacing());
    }
    QVERIFY(QFileInfo::exists(TudmGeral::arquivoLogErros()));
    QVERIFY(udmGeral->cdsXML_Erros->quantidade() > 0);

    // the errors print from the saved log
    tela().destinoRelErro = DestinoRelatorio::Pdf;
    tela().arquivoRelErro = m_saida.filePath(QStringLiteral("erros.pdf"));
    tela().btnVisualizarClick();
    QVERIFY(QFileInfo(tela().arquivoRelErro).size() > 0);
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {tela().arquivoRelErro, QStringLiteral("-")});
    QVERIFY(texto.waitForFinished());
    QVERIFY(QString::fromUtf8(texto.readAllStandardOutput()).contains(QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO")));
}

void TstGeraArquivoXml::cancelarDuranteExecucao_data()
{
    QTest::addColumn<QString>("elemento"); // the status row whose start the cancel follows
    QTest::addColumn<bool>("comErros");    // the registrations logged an error before it
    QTest::newRow("primeira seção") << "Orcamento" << false;
    // the entries file, whose element bar only shows that work goes on
    QTest::newRow("arquivo de lançamentos") << "LancamentoContabil" << false;
    // two files are written by then, the third is being filled
    QTest::newRow("arquivo de empenhos") << "Empenho" << false;
    QTest::newRow("arquivo de empenhos, com erros") << "Empenho" << true;
}

void TstGeraArquivoXml::cancelarDuranteExecucao()
{
    QFETCH(QString, elemento);
    QFETCH(bool, comErros);
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    const QMap<QString, QByteArray> anterior = conjuntoAnterior(pasta);
    // a program without a name is an error of the registrations section
    const QString nome = valor(QStringLiteral("SELECT NOME FROM TABPROGRAMA WHERE PROGRAMA = '0001'")).toString();
    if (comErros)
        dm->Conexao->executar(QStringLiteral("UPDATE TABPROGRAMA SET NOME = '' WHERE PROGRAMA = '0001'"));
    const auto devolve = qScopeGuard([&nome] {
        dm->Conexao->executar(QStringLiteral("UPDATE TABPROGRAMA SET NOME = :NOME WHERE PROGRAMA = '0001'"),
                              {{QStringLiteral("NOME"), nome}});
    });
    preencheValido(0);
    bool fechou = true;
    bool clicou = false;
    // "Cancelar" pressed while a section is being filled; the screen refuses
    // to close meanwhile
    connect(tela().lstStatus->model(), &QAbstractItemModel::rowsInserted, &tela(), [&] {
        if (clicou || !tela().ilst || tela().ilst->text(0) != elemento)
            return;
        clicou = true;
        fechou = tela().close();
        tela().BitParar->click();
    });
    executaEsperando();
    QVERIFY(clicou);
    QVERIFY(!fechou);
    // the cancel is the last word, and the month folder is as it was
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    QCOMPARE(m_amb->dialogos.pedidos().first().titulo, QStringLiteral("Gerando Arquivo"));
    QCOMPARE(m_amb->dialogos.pedidos().first().tipo, TipoDialogo::Erro);
    QCOMPARE(conteudo(pasta), anterior);
    QVERIFY(tela().btnGeraArq->isEnabled());
    telaDepoisDeExecucaoInterrompida(QStringLiteral("cancelada"), comErros);
    QVERIFY(tela().isVisible());
    QVERIFY(tela().close());
}

void TstGeraArquivoXml::telaDepoisDeExecucaoInterrompida(const QString& como, bool comErros)
{
    // both bars at rest at zero, neither running its busy animation
    for (const QProgressBar* barra : {tela().GTodos, tela().GParte}) {
        QVERIFY2(barra->maximum() > barra->minimum(), qPrintable(barra->objectName()));
        QCOMPARE(barra->value(), barra->minimum());
    }
    QVERIFY(tela().lblStatus->text().isEmpty());
    // the status list names no file as generated: none was published
    QTreeWidget* lista = tela().lstStatus;
    QVERIFY(lista->topLevelItemCount() > 0);
    bool ditoNaLista = false;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* linha = lista->topLevelItem(i);
        QVERIFY2(linha->data(0, Qt::UserRole).toInt() != 1, qPrintable(linha->text(0)));
        QVERIFY2(linha->text(2).isEmpty(), qPrintable(linha->text(2)));
        ditoNaLista = ditoNaLista || linha->text(0).contains(como, Qt::CaseInsensitive);
    }
    QVERIFY(ditoNaLista);
    // the last row, the run's end, spans the list and carries its whole text
    const QTreeWidgetItem* fim = lista->topLevelItem(lista->topLevelItemCount() - 1);
    QVERIFY(fim->isFirstColumnSpanned());
    QCOMPARE(fim->toolTip(0), fim->text(0));
    // "Imprimir Erros" only with a log to print, and the log then in sight
    QCOMPARE(tela().btnVisualizar->isVisibleTo(&tela()), comErros);
    QCOMPARE(tela().RzSplitter1->sizes().at(1) > 0, comErros);
    if (comErros)
        QVERIFY(udmGeral->cdsXML_Erros->quantidade() > 0);
}

void TstGeraArquivoXml::falhaNaoMexeNaPasta()
{
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    const QMap<QString, QByteArray> anterior = conjuntoAnterior(pasta);
    // the entries file refuses another state's plan, after the first file
    // of the run was written
    const IPCASPRef doEstado = dm->PCASP_OBJ;
    dm->PCASP_OBJ = std::make_shared<TPCASP>(QStringLiteral("PA"), QStringLiteral("2020"),
                                             std::make_shared<TPCASPDataQURM>(dm->cdsPCASP, dm->QrPcasp, dm->Conexao));
    preencheValido(0);
    try {
        tela().btnGeraArqClick();
        dm->PCASP_OBJ = doEstado;
        QFAIL("the run must fail");
    } catch (const Excecao& e) {
        dm->PCASP_OBJ = doEstado;
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("O arquivo LancamentosContabeis.xml só pode ser gerado")),
                 qPrintable(e.mensagem()));
    }
    QVERIFY(!tela().emExecucao());
    QVERIFY(tela().btnGeraArq->isEnabled());
    // no message of its own: the application's handler shows the error
    QCOMPARE(m_amb->dialogos.textos(), QStringList());
    QCOMPARE(conteudo(pasta), anterior);
    QCOMPARE(udmGeral->CaminhoTXT, pasta + QLatin1Char('/'));
    telaDepoisDeExecucaoInterrompida(QStringLiteral("erro"), false);
}

void TstGeraArquivoXml::execucaoModalSalvoCancelar()
{
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    const QMap<QString, QByteArray> anterior = conjuntoAnterior(pasta);
    preencheValido(0);
    const QString caminho = tela().edCaminho->text();
    bool tentou = false;
    // while a section is being filled the user clicks and types on the
    // screen, then presses "Cancelar"
    connect(tela().lstStatus->model(), &QAbstractItemModel::rowsInserted, &tela(), [&] {
        if (tentou)
            return;
        tentou = true;
        clicaCaixa(tela().CbParcial);
        QTest::keyClicks(tela().edCaminho, QStringLiteral("x"));
        clicaCaixa(tela().chConsolidado);
        QTest::mouseClick(tela().BitParar, Qt::LeftButton);
    });
    executaEsperando();
    QVERIFY(tentou);
    // only the stop button took its click
    QVERIFY(!tela().CbParcial->isChecked());
    QVERIFY(tela().chConsolidado->isChecked());
    QCOMPARE(tela().edCaminho->text(), caminho);
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    QCOMPARE(conteudo(pasta), anterior);
    // after the run the screen takes input again
    clicaCaixa(tela().CbParcial);
    QVERIFY(tela().CbParcial->isChecked());
}

void TstGeraArquivoXml::conexaoPerdida_data()
{
    QTest::addColumn<QString>("etapa");    // the status caption the attachment is ended at
    QTest::addColumn<bool>("naUnidade");   // only once the step's unit of work is open

    // inside the suppliers' unit of work
    QTest::newRow("fornecedores") << QStringLiteral("FORNECEDORES") << true;
    // amid the entries, their lines fetched ahead by the engine
    QTest::newRow("lançamentos") << QStringLiteral("EMISSÃO DE EMPENHO") << false;
}

void TstGeraArquivoXml::conexaoPerdida()
{
    QFETCH(QString, etapa);
    QFETCH(bool, naUnidade);
    TfrmAppException::instalar();
    // the data module where the handler finds it, as the program makes it
    dm->setParent(QCoreApplication::instance());
    struct Solta {
        ~Solta() { dm->setParent(nullptr); }
    } solta;
    Conexao& c = *dm->Conexao;
    const QString fornecedores = QStringLiteral("SELECT CPFCNPJ, REF, NOME FROM TELMIR_FORNECEDOR ORDER BY CPFCNPJ, REF");
    // a stored January the run would replace
    preencheValido(0);
    executaEsperando();
    const QList<QVariantList> antes = c.consultar(fornecedores).linhas;
    QVERIFY(antes.size() >= 2);
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    const QMap<QString, QByteArray> anterior = conjuntoAnterior(pasta);

    // at the step's first row the attachment is ended from outside, and an
    // event the progress lets through meets the lost connection and reaches
    // the error handler
    bool perdeu = false;
    const TProgresso daTela = udmGeral->FProgressoBar1;
    struct Devolve {
        TProgresso original;
        ~Devolve() { udmGeral->FProgressoBar1 = original; }
    } devolve{daTela};
    udmGeral->FProgressoBar1 = [&, daTela](QObject* quem, bool somaTotal, bool avanca, int total) {
        daTela(quem, somaTotal, avanca, total);
        if (perdeu || !udmGeral->_lblStatusCaption.contains(etapa) || (naUnidade && !c.emTransacao()))
            return;
        perdeu = true;
        encerraAnexo(m_amb->instalacao.caminhos().bancoAno, anexoAtual(c));
        try {
            c.consultar(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
        } catch (...) {
            trataExcecaoAtual();
        }
    };
    m_amb->dialogos.limpar();
    try {
        tela().btnGeraArqClick();
        QFAIL("the run went on without its connection");
    } catch (...) {
        trataExcecaoAtual();
    }
    QVERIFY(perdeu);
    QVERIFY(!tela().emExecucao());
    const QStringList textos = m_amb->dialogos.textos();
    QVERIFY(!textos.isEmpty());
    QVERIFY2(textos.last().startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")), qPrintable(textos.join(QLatin1Char('|'))));
    // nothing of the unit stayed, and the connection serves again
    QCOMPARE(c.consultar(fornecedores).linhas, antes);
    QCOMPARE(conteudo(pasta), anterior);
}

void TstGeraArquivoXml::execucaoSubstituiConjunto()
{
    // February has no entry: its folder must not keep January's... or an
    // earlier February's entries file
    const QString pasta = m_saida.filePath(QStringLiteral("2/contabil"));
    QDir(pasta).removeRecursively();
    conjuntoAnterior(pasta);
    preencheValido(1);
    executaEsperando();
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    const QMap<QString, QByteArray> depois = conteudo(pasta);
    QCOMPARE(depois.keys(), (QStringList{QStringLiteral("CadastrosAuxiliares.xml"), QStringLiteral("EmpenhoseRP.xml")}));
    for (const QByteArray& bytes : depois)
        QVERIFY(bytes.contains("<?xml") && xmlBemFormado(bytes));
}

void TstGeraArquivoXml::publicacaoInterrompida_data()
{
    // the step of publishing the process dies at: 1 the new set's marker,
    // 2 to 4 the earlier files moved aside, 5 to 7 the new ones moved in
    QTest::addColumn<int>("passo");
    QTest::addColumn<bool>("ficaNovo"); // the new set is completed; else the earlier one stays
    QTest::newRow("antes da marca") << 1 << false;
    for (int passo = 2; passo <= 7; ++passo)
        QTest::addRow("renomeação %d", passo - 1) << passo << true;
}

void TstGeraArquivoXml::publicacaoInterrompida()
{
    QFETCH(int, passo);
    QFETCH(bool, ficaNovo);
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    const QMap<QString, QByteArray> anterior = conjuntoAnterior(pasta);
    QMap<QString, QByteArray> novo;
    for (const QString& nome : TfrmGeraArquivoXML::arquivosDaExecucao())
        novo.insert(nome, "novo " + nome.toUtf8());
    // a process that publishes the set and dies at that step
    const PublicacaoNoFilho morta = publicaNoFilho(pasta, novo, passo);
    QCOMPARE(morta.fim, FimPublicacao::Morreu);
    const QString deixada = ocultas(pasta).filter(QStringLiteral(".norva-")).value(0);
    QVERIFY(!deixada.isEmpty());

    // the month run again: before its own set moves in, the folder holds
    // one whole set by the rule, and only the run's own folder
    QMap<QString, QByteArray> acertado;
    QStringList ocultasNaPublicacao;
    bool publicou = false;
    publicacaomes::antesDoPasso = [&](const QString& destino) {
        // the run's own marker: its set is about to move in
        if (publicou || !destino.startsWith(QStringLiteral("grava ")) || !destino.endsWith(QStringLiteral("/.completo")))
            return;
        publicou = true;
        acertado = visiveis(pasta);
        ocultasNaPublicacao = ocultas(pasta).filter(QStringLiteral(".norva-"));
    };
    preencheValido(0);
    executaEsperando();
    publicacaomes::antesDoPasso = nullptr;
    QVERIFY(publicou);
    QCOMPARE(acertado, ficaNovo ? novo : anterior);
    QCOMPARE(ocultasNaPublicacao.size(), 1);
    QVERIFY(!ocultasNaPublicacao.contains(deixada));
    // the list says what was settled
    QVERIFY(tela().lstStatus->topLevelItemCount() > 0);
    const QString primeira = tela().lstStatus->topLevelItem(0)->text(0);
    QVERIFY2(primeira.startsWith(QStringLiteral("Mês 01: a ")), qPrintable(primeira));
    QVERIFY2(primeira.contains(ficaNovo ? QStringLiteral("foi concluída") : QStringLiteral("foi desfeita")),
             qPrintable(primeira));

    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    QCOMPARE(ocultas(pasta), QStringList());
    const QMap<QString, QByteArray> depois = visiveis(pasta);
    QStringList nomes = TfrmGeraArquivoXML::arquivosDaExecucao();
    nomes.sort();
    QCOMPARE(depois.keys(), nomes);
    for (const QByteArray& bytes : depois)
        QVERIFY(bytes.contains("<?xml") && xmlBemFormado(bytes));
}

void TstGeraArquivoXml::aberturaAcertaPublicacao()
{
    // a run of March died while its whole set was being moved in, one of
    // its files already in place
    const QString pasta = m_saida.filePath(QStringLiteral("3/contabil"));
    QDir(pasta).removeRecursively();
    conjuntoAnterior(pasta);
    QMap<QString, QByteArray> novo;
    const QStringList nomes = TfrmGeraArquivoXML::arquivosDaExecucao().mid(0, 2);
    for (const QString& nome : nomes)
        novo.insert(nome, "novo " + nome.toUtf8());
    // steps: the folder aside, the marker, three files aside, the first in
    QCOMPARE(publicaNoFilho(pasta, novo, 6).fim, FimPublicacao::Morreu);
    QCOMPARE(ocultas(pasta).filter(QStringLiteral(".norva-")).size(), 1);

    // the screen opened on that output folder settles it: the whole new
    // set, without the earlier run's third file, and no hidden folder; the
    // status list says so
    m_tela.reset();
    ArquivoIni(TfrmGeraArquivoXML::arquivoParametros()).gravarTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CAMINHO"),
                                                                     m_saida.path());
    m_tela = std::make_unique<TfrmGeraArquivoXML>();
    m_tela->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tela.get()));
    QCOMPARE(conteudo(pasta), novo);
    QCOMPARE(m_tela->lstStatus->topLevelItemCount(), 1);
    const QString linha = m_tela->lstStatus->topLevelItem(0)->text(0);
    QVERIFY2(linha.startsWith(QStringLiteral("Mês 03: a publicação interrompida da geração iniciada em ")), qPrintable(linha));
    QVERIFY2(linha.endsWith(QStringLiteral("foi concluída: o novo conjunto de arquivos está na pasta.")), qPrintable(linha));
    QCOMPARE(m_tela->lstStatus->topLevelItem(0)->toolTip(0), linha);
}

void TstGeraArquivoXml::marcacaoDeJaneiro()
{
    Conexao& c = *dm->Conexao;
    c.executar(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = NULL"));
    // a unit inserted in March and one of the year before
    const QVariant codlo = valor(QStringLiteral("SELECT MIN(CODLO) FROM TABUNIDADE"));
    const QVariant outra = valor(QStringLiteral("SELECT MAX(CODLO) FROM TABUNIDADE"));
    QVERIFY(codlo != outra);
    c.executar(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = DATE '2020-03-10' WHERE CODLO = :C"),
               {{QStringLiteral("C"), codlo}});
    c.executar(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = DATE '2019-11-03' WHERE CODLO = :C"),
               {{QStringLiteral("C"), outra}});
    c.executar(QStringLiteral("UPDATE DESCON SET DT_INSERIR = NULL"));
    c.executar(QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = NULL"));

    // a table that refuses the marking: none of the five is marked
    c.executarDireto(QStringLiteral("CREATE EXCEPTION E_TESTE_MARCACAO 'marcacao recusada'"));
    c.executarDireto(QStringLiteral("CREATE TRIGGER T_TESTE_MARCACAO FOR TABPROGRAMA BEFORE UPDATE AS "
                                    "BEGIN EXCEPTION E_TESTE_MARCACAO; END"));
    preencheValido(0);
    QVERIFY_THROWS_EXCEPTION(ErroBanco, tela().btnGeraArqClick());
    c.executarDireto(QStringLiteral("DROP TRIGGER T_TESTE_MARCACAO"));
    c.executarDireto(QStringLiteral("DROP EXCEPTION E_TESTE_MARCACAO"));
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR IS NOT NULL")).toInt(), 0);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR IS NOT NULL")).toInt(), 2);

    preencheValido(0);
    executaEsperando();
    // the year's start and the undated take 1 January; March keeps its date
    QCOMPARE(valor(QStringLiteral("SELECT DT_INSERIR FROM TABUNIDADE WHERE CODLO = '") + codlo.toString() +
                   QStringLiteral("'")).toDate(),
             QDate(2020, 3, 10));
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TABUNIDADE WHERE DT_INSERIR <> DATE '2020-01-01' "
                                  "OR DT_INSERIR IS NULL")).toInt(),
             1);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE DT_INSERIR <> DATE '2020-01-01' "
                                  "OR DT_INSERIR IS NULL")).toInt(),
             0);
    c.executar(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = DATE '2020-01-01'"));
}

QList<QVariantList> TstGeraArquivoXml::historico()
{
    Conexao& c = *dm->Conexao;
    QList<QVariantList> r = c.consultar(QStringLiteral("SELECT * FROM TELMIR_FORNECEDOR ORDER BY CPFCNPJ, REF")).linhas;
    r += c.consultar(QStringLiteral("SELECT * FROM TELMIR_CONCILIA ORDER BY ID")).linhas;
    return r;
}

void TstGeraArquivoXml::janeiroEMarco()
{
    for (const int linha : {0, 2}) {
        preencheValido(linha);
        executaEsperando();
        QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    }
    QVERIFY(valor(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE REF = '01.2020'")).toInt() > 0);
    QVERIFY(valor(QStringLiteral("SELECT COUNT(*) FROM TELMIR_CONCILIA WHERE REF = '03.2020'")).toInt() > 0);
}

void TstGeraArquivoXml::historicoSoComPublicacao_data()
{
    // how a run of January after March ends without publishing, its
    // supplier section (which clears the year's history) already run
    QTest::addColumn<QString>("como");
    QTest::newRow("cancelada no arquivo de empenhos") << "cancelada";
    QTest::newRow("erro no arquivo de lançamentos") << "erro";
    QTest::newRow("publicação recusada") << "recusada";
}

void TstGeraArquivoXml::historicoSoComPublicacao()
{
    QFETCH(QString, como);
    // March sends a supplier of its own
    Conexao& c = *dm->Conexao;
    c.executar(QStringLiteral("UPDATE DESPES SET DATAE = DATE '2020-03-05' WHERE PKEMP = "
                              "(SELECT MAX(P.PKEMP) FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA "
                              "WHERE D.EXTRA = 'N' AND P.VADEM <> 0 AND P.DATAE BETWEEN DATE '2020-01-01' AND DATE '2020-01-31')"));
    const auto devolve = qScopeGuard([&c] {
        c.executar(QStringLiteral("UPDATE DESPES SET DATAE = DATE '2020-01-31' WHERE DATAE = DATE '2020-03-05'"));
    });
    janeiroEMarco();
    const QList<QVariantList> antes = historico();
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    const QMap<QString, QByteArray> publicado = conteudo(pasta);

    m_amb->dialogos.limpar();
    preencheValido(0);
    if (como == QLatin1String("cancelada")) {
        bool clicou = false;
        const QMetaObject::Connection ligacao =
            connect(tela().lstStatus->model(), &QAbstractItemModel::rowsInserted, &tela(), [&] {
                if (clicou || !tela().ilst || tela().ilst->text(0) != QLatin1String("Empenho"))
                    return;
                clicou = true;
                tela().BitParar->click();
            });
        executaEsperando();
        // the later runs of this test go without it
        disconnect(ligacao);
        QVERIFY(clicou);
        QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Operação Cancelada pelo Usuário!")});
    } else if (como == QLatin1String("erro")) {
        // the entries file refuses another state's plan
        const IPCASPRef doEstado = dm->PCASP_OBJ;
        dm->PCASP_OBJ = std::make_shared<TPCASP>(QStringLiteral("PA"), QStringLiteral("2020"),
                                                 std::make_shared<TPCASPDataQURM>(dm->cdsPCASP, dm->QrPcasp, dm->Conexao));
        const auto volta = qScopeGuard([&doEstado] { dm->PCASP_OBJ = doEstado; });
        QVERIFY_THROWS_EXCEPTION(Excecao, tela().btnGeraArqClick());
    } else {
        // a folder where a file of the set goes
        QVERIFY(QFile::remove(QDir(pasta).filePath(QStringLiteral("EmpenhoseRP.xml"))));
        QVERIFY(QDir(pasta).mkdir(QStringLiteral("EmpenhoseRP.xml")));
        const auto tira = qScopeGuard([&pasta] { QDir(pasta).rmdir(QStringLiteral("EmpenhoseRP.xml")); });
        try {
            tela().btnGeraArqClick();
            QFAIL("the publishing must be refused");
        } catch (const Excecao& e) {
            QVERIFY2(e.mensagem().startsWith(QStringLiteral("Nada foi publicado")), qPrintable(e.mensagem()));
        }
        QDir(pasta).rmdir(QStringLiteral("EmpenhoseRP.xml"));
        criaArquivo(QDir(pasta).filePath(QStringLiteral("EmpenhoseRP.xml")), publicado.value(QStringLiteral("EmpenhoseRP.xml")));
    }
    for (const QString& texto : m_amb->dialogos.textos())
        QVERIFY2(!texto.contains(QStringLiteral("Sucesso")), qPrintable(texto));
    // the history is what the published months stored, row for row
    QCOMPARE(historico(), antes);
    QCOMPARE(conteudo(pasta), publicado);

    // April sends none of the suppliers January and March sent
    preencheValido(3);
    executaEsperando();
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR A WHERE A.REF = '04.2020' AND EXISTS "
                                  "(SELECT 1 FROM TELMIR_FORNECEDOR B WHERE B.CPFCNPJ = A.CPFCNPJ AND B.REF <> '04.2020')"))
                 .toInt(),
             0);
    const QByteArray marco = bytesDoArquivo(m_saida.filePath(QStringLiteral("3/contabil/CadastrosAuxiliares.xml")));
    const QByteArray abril = bytesDoArquivo(m_saida.filePath(QStringLiteral("4/contabil/CadastrosAuxiliares.xml")));
    const QRegularExpression documento(QStringLiteral("<aux:cpfCnpjCredor>(\\d+)</aux:cpfCnpjCredor>"));
    QStringList deMarco;
    for (const QRegularExpressionMatch& m : documento.globalMatch(QString::fromUtf8(marco)))
        deMarco.append(m.captured(1));
    QVERIFY(!deMarco.isEmpty());
    for (const QRegularExpressionMatch& m : documento.globalMatch(QString::fromUtf8(abril)))
        QVERIFY2(!deMarco.contains(m.captured(1)), qPrintable(m.captured(1)));
}

void TstGeraArquivoXml::historicoNaoGravadoDepoisDePublicar()
{
    TfrmAppException::instalar();
    dm->setParent(QCoreApplication::instance());
    struct Solta {
        ~Solta() { dm->setParent(nullptr); }
    } solta;
    janeiroEMarco();
    const QList<QVariantList> antes = historico();
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    conjuntoAnterior(pasta);

    // the attachment ends once the files are in place, before the history
    // is committed
    Conexao& c = *dm->Conexao;
    bool perdeu = false;
    publicacaomes::antesDoPasso = [&](const QString& passo) {
        if (perdeu || !passo.startsWith(QStringLiteral("remove a pasta ")) || passo.contains(QStringLiteral("/.anteriores")))
            return;
        perdeu = true;
        encerraAnexo(m_amb->instalacao.caminhos().bancoAno, anexoAtual(c));
    };
    const auto semGancho = qScopeGuard([] { publicacaomes::antesDoPasso = nullptr; });
    m_amb->dialogos.limpar();
    preencheValido(0);
    try {
        tela().btnGeraArqClick();
        QFAIL("a history not stored must not pass for success");
    } catch (const Excecao& e) {
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Os arquivos do mês foram publicados em %1, mas o histórico desta "
                                                         "geração (os fornecedores enviados e a conciliação bancária) não "
                                                         "foi gravado: ")
                                             .arg(QDir::toNativeSeparators(pasta + QLatin1Char('/')))),
                 qPrintable(e.mensagem()));
    }
    QVERIFY(perdeu);
    for (const QString& texto : m_amb->dialogos.textos())
        QVERIFY2(!texto.contains(QStringLiteral("Sucesso")), qPrintable(texto));
    // the files are the run's own, the history as it was
    const QMap<QString, QByteArray> depois = conteudo(pasta);
    QCOMPARE(depois.size(), 3);
    for (const QByteArray& bytes : depois)
        QVERIFY(bytes.contains("<?xml") && xmlBemFormado(bytes));
    QCOMPARE(historico(), antes);
    QTreeWidget* lista = tela().lstStatus;
    QVERIFY(lista->topLevelItemCount() > 1);
    QCOMPARE(lista->topLevelItem(lista->topLevelItemCount() - 1)->text(0),
             QStringLiteral("Arquivos publicados, mas o histórico da geração não foi gravado"));
}

void TstGeraArquivoXml::erroDeLeituraNomeiaArquivoESecao()
{
    // a column the engine cannot compute, met while the bank reconciliation
    // is read back
    Conexao& c = *dm->Conexao;
    c.executarDireto(QStringLiteral("ALTER TABLE TELMIR_CONCILIA ADD ERRO_TESTE COMPUTED BY (CAST('x' AS INTEGER))"));
    const auto tira = qScopeGuard([&c] { c.executarDireto(QStringLiteral("ALTER TABLE TELMIR_CONCILIA DROP ERRO_TESTE")); });
    const QString pasta = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(pasta).removeRecursively();
    const QMap<QString, QByteArray> anterior = conjuntoAnterior(pasta);
    preencheValido(0);
    try {
        tela().btnGeraArqClick();
        QFAIL("the run must fail");
    } catch (const ErroBanco& e) {
        const std::optional<PedidoDialogo> p = TfrmAppException::resposta(e);
        QVERIFY(p);
        QVERIFY2(p->texto.contains(QStringLiteral("Erro do banco de dados ao gerar o arquivo CadastrosAuxiliares.xml, "
                                                  "seção ConciliacaoBancaria (")),
                 qPrintable(p->texto));
        // then the engine's own text
        QVERIFY2(p->texto.contains(QStringLiteral("conversion error"), Qt::CaseInsensitive), qPrintable(p->texto));
        QCOMPARE(p->tipo, TipoDialogo::Erro);
    }
    QCOMPARE(conteudo(pasta), anterior);
}

void TstGeraArquivoXml::arquivoDaListaAbreNoEditor()
{
    // the "editor" writes the argument it was given
    const QString saida = m_saida.filePath(QStringLiteral("editor.txt"));
    const QString editor = m_saida.filePath(QStringLiteral("editor de texto.sh"));
    {
        QFile f(editor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(saida).toUtf8());
    }
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_amb->instalacao.gravaIni(QStringLiteral("BLOCO_NOTAS"), editor, QStringLiteral("NORVA"));

    preencheValido(0);
    executaEsperando();
    QTreeWidgetItem* comArquivo = nullptr;
    for (int i = 0; i < tela().lstStatus->topLevelItemCount() && !comArquivo; ++i)
        if (!tela().lstStatus->topLevelItem(i)->text(2).isEmpty())
            comArquivo = tela().lstStatus->topLevelItem(i);
    QVERIFY(comArquivo);
    tela().lstStatus->setCurrentItem(comArquivo);
    tela().lstStatusDblClick();
    const auto escrito = [&saida] {
        QFile f(saida);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QTRY_COMPARE(escrito(), m_saida.filePath(QStringLiteral("1/contabil/CadastrosAuxiliares.xml")));
}

void TstGeraArquivoXml::coresDaGradeDeErros()
{
    QCOMPARE(PintorGradeErros::corDeFundo(1, false, false), QColor(226, 241, 241));
    QCOMPARE(PintorGradeErros::corDeFundo(2, false, false), QColor(184, 220, 220));
    QCOMPARE(PintorGradeErros::corDeFundo(2, true, false), QColor(255, 184, 149));
    QCOMPARE(PintorGradeErros::corDeFundo(3, false, true), QColor(255, 184, 149));
}

void TstGeraArquivoXml::pelaJanelaPrincipal()
{
    m_tela.reset();
    QFile::remove(m_saida.filePath(QStringLiteral("1/contabil/CadastrosAuxiliares.xml")));
    TFrmPrincipalQX principal;
    principal.criaTelaGeracao = [] { return new TfrmGeraArquivoXML; };
    principal.resize(1100, 760);
    principal.show();
    principal.spGerarClick();
    QMdiSubWindow* janela = principal.filhoAtivo();
    QVERIFY(janela && janela->isMaximized());
    // a fixed frame with the title only: no icon, no minimise, maximise or close
    const Qt::WindowFlags bordas = janela->windowFlags();
    QVERIFY(bordas.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(bordas.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType botao : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                       Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
                                       Qt::WindowContextHelpButtonHint, Qt::WindowShadeButtonHint})
        QVERIFY(!bordas.testFlag(botao));
    auto* geracao = qobject_cast<TfrmGeraArquivoXML*>(janela->widget());
    QVERIFY(geracao);
    // a right-click on its title opens no system menu either
    QPointer<QWidget> menuAberto;
    QTimer::singleShot(0, &principal, [&menuAberto] {
        menuAberto = QApplication::activePopupWidget();
        if (menuAberto)
            menuAberto->close();
    });
    const int alturaTitulo = janela->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, janela);
    const QPoint titulo(janela->width() / 2, alturaTitulo / 2);
    QContextMenuEvent direito(QContextMenuEvent::Mouse, titulo, janela->mapToGlobal(titulo));
    QCoreApplication::sendEvent(janela, &direito);
    QCoreApplication::processEvents();
    QVERIFY2(!menuAberto, menuAberto ? qPrintable(menuAberto->metaObject()->className()) : "");
    QVERIFY(!janela->systemMenu());

    // while the run goes on, neither the menu nor closing the program takes
    // the screen away
    bool recusou = false;
    connect(geracao->lstStatus->model(), &QAbstractItemModel::rowsInserted, geracao, [&] {
        if (recusou)
            return;
        principal.spGerarClick();
        recusou = principal.filhoAtivo() == janela && !principal.close() && geracao->emExecucao();
    });
    geracao->cboMesTELMIR->setCurrentIndex(0);
    geracao->edCaminho->setText(m_saida.path());
    geracao->edEmpresa->setText(QStringLiteral("1"));
    geracao->edEmpresaExit();
    m_amb->dialogos.limpar();
    geracao->btnGeraArq->click();
    QVERIFY(recusou);
    QCOMPARE(m_amb->dialogos.textos().value(0), QStringLiteral("Arquivos Gerados Com Sucesso!"));
    QVERIFY(QFileInfo::exists(m_saida.filePath(QStringLiteral("1/contabil/CadastrosAuxiliares.xml"))));

    // once it has ended the menu replaces it with a new one
    QPointer<TfrmGeraArquivoXML> antiga(geracao);
    principal.spGerarClick();
    QVERIFY(!antiga);
    QVERIFY(qobject_cast<TfrmGeraArquivoXML*>(principal.filhoAtivo()->widget()));
}

QTEST_MAIN(TstGeraArquivoXml)
#include "tst_geraarquivoxml.moc"
