// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The installation on a database server instead of the embedded engine: a
// Firebird server of the test's own (Debian's firebird3.0-server, run as a
// child process on a private loopback port, with its own configuration,
// lock, temporary folders and user database) serves the installation's
// databases, and QURM.INI names it in Servidor. Through it a registration
// is saved and the auxiliary-registrations file exported; then the server
// is killed in the middle of an export, the failure is taken as a lost
// connection, and once the server is back the handler's reconnect lets the
// next statement and the next run work.
#include "ambiente.h"
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "execucaocadastros.h"
#include "query.h"
#include "servidorfirebird.h"
#include "uappexception.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "xmlbemformado.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>


#include <functional>
#include <memory>
#include <optional>

namespace {

/// The generators' status list; onElemento runs when a section starts.
class Lista : public ListaStatusXml {
public:
    std::function<void(const QString&)> aoElemento;
    void adicionaElemento(const QString& e) override
    {
        if (aoElemento)
            aoElemento(e);
    }
    void defineIcone(int) override {}
    void defineRegistros(const QString&, const QString&) override {}
    void defineDetalhesArquivo(const QString&, const QString&, const QString&, const QString&) override {}
};

/// Scripted dialogs that run an action when a dialog's text starts with a
/// given text: what happens in the world while the message is on screen.
class Dialogos : public DialogosRoteirizados {
public:
    QString inicio;
    std::function<void()> enquantoMostra;
    int mostrar(const PedidoDialogo& pedido) override
    {
        if (enquantoMostra && !inicio.isEmpty() && pedido.texto.startsWith(inicio))
            enquantoMostra();
        return DialogosRoteirizados::mostrar(pedido);
    }
};

/// Runs work inside an event handler, as a button of a screen would, so an
/// exception goes to the program's handler. Remembers the database error
/// that left it and whether the connection still said it was connected.
class Acao : public QObject {
public:
    std::function<void()> trabalho;
    ::Conexao* conexao = nullptr;
    std::optional<ErroBanco> erro;
    bool conectadaAposErro = true;

    void executa()
    {
        erro.reset();
        QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
    }

    bool event(QEvent* e) override
    {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        try {
            trabalho();
        } catch (const ErroBanco& x) {
            erro = x;
            conectadaAposErro = conexao->conectado();
            throw;
        }
        return true;
    }
};

const QString decretoSalvo = QStringLiteral("077");

/// A file without the reconciliation items' sequence numbers, which every
/// run numbers anew.
QString semSequencial(const QByteArray& xml)
{
    static const QRegularExpression numero(QStringLiteral("<aux:numeroSequencial>\\d+</aux:numeroSequencial>"));
    return QString::fromUtf8(xml).replace(numero, QStringLiteral("<aux:numeroSequencial>#</aux:numeroSequencial>"));
}

} // namespace

class TstServidor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void conexoesPeloServidor();
    void gravaEExporta();
    void servidorCaiNoMeioDaExportacao();

private:
    /// Runs the auxiliary-registrations generator for January; the file as written.
    QByteArray exporta();

    std::unique_ptr<ServidorFirebird> m_servidor;
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Dialogos> m_dialogos;
    QTemporaryDir m_saida;
    QTemporaryDir m_relatorios;
    Lista m_lista;
    std::unique_ptr<TudmGeral> m_geral;
    Tdm* m_dm = nullptr;
    std::unique_ptr<TdmXML> m_xml;
    std::unique_ptr<TdmGeral2020> m_geradores;
};

void TstServidor::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    // the databases are made by the embedded engine and closed before the
    // server opens them
    m_inst = std::make_unique<InstalacaoTeste>();
    m_servidor = std::make_unique<ServidorFirebird>();
    const QString preparo = m_servidor->prepara();
    if (!preparo.isEmpty())
        QFAIL(qPrintable(preparo));
    const QString inicio = m_servidor->inicia();
    if (!inicio.isEmpty())
        QFAIL(qPrintable(inicio));
    m_inst->gravaIni(QStringLiteral("Servidor"), m_servidor->nome());
    // the server serves the installation with the program's login
    try {
        ::Conexao teste;
        teste.setDatabase(m_servidor->nome() + QLatin1Char(':') + m_inst->caminhos().bancoAno);
        teste.conectar();
    } catch (const ErroBanco& e) {
        QFAIL(qPrintable(QStringLiteral("o servidor Firebird recusou a conexão: ") + e.mensagem()));
    }

    m_dialogos = std::make_unique<Dialogos>();
    TfrmAppException::instalar();
    // the order of the program's start, as the export tests make it
    m_geral = std::make_unique<TudmGeral>();
    m_geral->destinoRelatorios = DestinoRelatorio::Pdf;
    m_geral->pastaRelatorios = m_relatorios.path();
    m_dm = new Tdm(QCoreApplication::instance());
    ::dm = m_dm;
    try {
        m_dm->DataModuleCreate();
    } catch (const std::exception& e) {
        QFAIL(qPrintable(QString::fromUtf8(e.what()) + QLatin1Char('\n') + m_dialogos->textos().join(QLatin1Char('\n'))));
    }
    m_geral->qrAtualiza->setConexao(m_dm->Conexao);
    m_xml = std::make_unique<TdmXML>(nullptr, m_dm->Conexao);
    dmXML = m_xml.get();
    m_geradores = std::make_unique<TdmGeral2020>();
    dmGeral2020 = m_geradores.get();
}

void TstServidor::cleanupTestCase()
{
    m_geradores.reset();
    dmGeral2020 = nullptr;
    m_xml.reset();
    dmXML = nullptr;
    delete m_dm;
    ::dm = nullptr;
    m_geral.reset();
    m_dialogos.reset();
    if (m_servidor)
        m_servidor->para();
    m_inst.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

QByteArray TstServidor::exporta()
{
    TudmGeral& g = *m_geral;
    g.mexer = QStringLiteral("2020");
    g._Parar = false;
    g.listaStatus = &m_lista;
    g.esvaziaLogErros();
    Execucao e = execucao::execucaoDoMes(m_saida.path(), 1);
    e.usuario = QStringLiteral("Maria da Silva");
    e.versaoExecutavel = QStringLiteral("8.0.1");
    e.versaoEventos = QStringLiteral("2020.02");
    RetornoUdmGeral retorno(g);
    e.retorno = &retorno;
    const QString arquivo = m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml"));
    QFile::remove(arquivo);
    m_geradores->Gera_CadastrosAuxiliares(e);
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TstServidor::conexoesPeloServidor()
{
    // every connection of the module goes to the server named in QURM.INI
    const QString prefixo = m_servidor->nome() + QLatin1Char(':');
    QVERIFY2(m_dm->Conexao->database().startsWith(prefixo), qPrintable(m_dm->Conexao->database()));
    QCOMPARE(m_dm->Conexao->database(), prefixo + m_inst->caminhos().bancoAno);
    m_dm->ConexaoPCASP->conectar();
    QCOMPARE(m_dm->ConexaoPCASP->database(), prefixo + m_inst->caminhos().bancoPcasp);
    const QString protocolo = QStringLiteral("SELECT MON$REMOTE_PROTOCOL FROM MON$ATTACHMENTS "
                                             "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION");
    for (::Conexao* c : {m_dm->Conexao, m_dm->ConexaoPCASP})
        QCOMPARE(c->consultar(protocolo).linhas.first().first().toString().trimmed(), QStringLiteral("TCPv4"));
}

void TstServidor::gravaEExporta()
{
    // a decree registered through a client dataset's apply
    ClientDataSet ds;
    ds.setConexao(m_dm->Conexao);
    ds.setComandoSql(QStringLiteral("SELECT * FROM CADDECRETO"));
    ds.setTabelaAtualizacao(QStringLiteral("CADDECRETO"));
    ds.setCamposChave({QStringLiteral("CODIGO")});
    ds.abrir();
    ds.inserir();
    ds.setCampo(QStringLiteral("CODIGO"), 77);
    ds.setCampo(QStringLiteral("DECRETONUM"), decretoSalvo);
    ds.setCampo(QStringLiteral("LEI"), QStringLiteral("1.250"));
    ds.setCampo(QStringLiteral("DTLAN"), QDate(2020, 1, 28));
    ds.setCampo(QStringLiteral("DATAPUB"), QDate(2020, 1, 29));
    ds.setCampo(QStringLiteral("DESCRICAO"), QStringLiteral("SUPLEMENTAÇÃO DA MERENDA ESCOLAR"));
    ds.postar();
    QCOMPARE(ds.aplicarAtualizacoes(), 0);
    QCOMPARE(ds.alteracoesPendentes(), 0);

    // another attachment through the server sees it committed
    ::Conexao outra;
    outra.setDatabase(m_dm->Conexao->database());
    QCOMPARE(outra.consultar(QStringLiteral("SELECT DESCRICAO FROM CADDECRETO WHERE CODIGO = 77"))
                 .linhas.first().first().toString(),
             QStringLiteral("SUPLEMENTAÇÃO DA MERENDA ESCOLAR"));
    outra.desconectar();

    // and the export, reading through the server, sends it
    const QByteArray xml = exporta();
    QVERIFY(xmlBemFormado(xml));
    QVERIFY2(xml.contains("<gen:numero>00000077</gen:numero>"), xml.constData());
    QVERIFY(xml.contains("<gen:numero>00001250</gen:numero>"));
    QVERIFY(xml.contains("<aux:dataDecreto>2020-01-28</aux:dataDecreto>"));
    QVERIFY(xml.contains("<aux:dataPublDecreto>2020-01-29</aux:dataPublDecreto>"));
    QVERIFY(m_dialogos->pedidos().isEmpty());
}

void TstServidor::servidorCaiNoMeioDaExportacao()
{
    const QByteArray completo = exporta();
    QVERIFY(xmlBemFormado(completo));
    m_dialogos->limpar();

    // the server dies while the run is between two sections
    m_lista.aoElemento = [&](const QString& elemento) {
        if (elemento == QStringLiteral("Decreto"))
            m_servidor->para();
    };
    // and is started again while the connection failure is on screen
    QString reinicio = QStringLiteral("não reiniciado");
    m_dialogos->inicio = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
    m_dialogos->enquantoMostra = [&] { reinicio = m_servidor->inicia(); };

    Acao gerar;
    gerar.conexao = m_dm->Conexao;
    gerar.trabalho = [&] { exporta(); };
    gerar.executa();
    m_lista.aoElemento = nullptr;
    m_dialogos->enquantoMostra = nullptr;

    // the failure was a lost connection, and the connection knew it
    QVERIFY2(gerar.erro.has_value(), "the run did not fail");
    QVERIFY2(gerar.erro->conexaoPerdida(),
             qPrintable(QStringLiteral("%1: %2").arg(gerar.erro->codigo()).arg(gerar.erro->mensagem())));
    QVERIFY(!gerar.conectadaAposErro);
    QVERIFY(!QFile::exists(m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml"))));
    // the handler said so and, with the server back, reconnected
    QVERIFY2(reinicio.isEmpty(), qPrintable(reinicio));
    QCOMPARE(m_dialogos->textos(),
             QStringList{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + gerar.erro->mensagem()});
    QVERIFY(m_dm->Conexao->conectado());

    // the next statement works, and the decree saved before the server
    // died (by gravaEExporta) is there
    QCOMPARE(m_dm->Conexao->consultar(QStringLiteral("SELECT DECRETONUM FROM CADDECRETO WHERE CODIGO = 77"))
                 .linhas.first().first().toString(),
             decretoSalvo);
    // and the next run writes the whole file again
    m_dialogos->limpar();
    Acao deNovo;
    deNovo.conexao = m_dm->Conexao;
    deNovo.trabalho = [&] { QCOMPARE(semSequencial(exporta()), semSequencial(completo)); };
    deNovo.executa();
    QVERIFY2(!deNovo.erro.has_value(), deNovo.erro ? qPrintable(deNovo.erro->mensagem()) : "");
    QVERIFY2(m_dialogos->pedidos().isEmpty(), qPrintable(m_dialogos->textos().join(QLatin1Char('\n'))));
}

int main(int argc, char* argv[])
{
    // the program's own application, whose event delivery hands every
    // handler's exception to the program's handler
    AplicacaoNorva app(argc, argv);
    TstServidor t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_servidor.moc"
