// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambiente.h"
#include "basedados.h"
#include "bancoteste.h"
#include "classecadcli.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Checks how Tdm opens its three connections: the entity's database of the configured year, the
// previous year's and the reference one. One installation serves nearly all tests; initTestCase
// keeps a copy of its QURM.INI and init writes it back before each test. A test edits the ini
// first, then builds a Modulo and opens a connection, directly or through DataModuleCreate. The
// outcome is read from the connection's state, the recorded dialogs and the exception thrown.
const QString tituloErro = QStringLiteral("Erro na Base de Dados");
const QString semBancoEntidade =
    QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado.");
const QString semBancoAnterior = QStringLiteral(
    "Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão incompletos sem essas informações!");

/// A data module that records the years it passes on and the openings of
/// the reference connection.
struct Modulo {
    QStringList anos;
    int aberturasPcasp = 0;
    // Declared after the list and the counter because members are built in order and its callback
    // writes into the list. The callback captures this, so a Modulo has to stay where it was
    // built.
    Tdm dm{nullptr, [this](const QString& ano) { anos.append(ano); }};

    Modulo()
    {
        auto antes = dm.ConexaoPCASP->antesDeConectar;
        // The count rises after the old hook, so an opening that the old hook refuses by throwing
        // is not counted.
        dm.ConexaoPCASP->antesDeConectar = [this, antes](Conexao& c) {
            antes(c);
            ++aberturasPcasp;
        };
    }
};

} // namespace

class TstBaseDados : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void criacao();
    void bibliotecaCliente_data();
    void bibliotecaCliente();
    void bancoEntidadeAusente();
    void conexaoAnterior_data();
    void conexaoAnterior();
    void anoNaoNumerico_data();
    void anoNaoNumerico();
    void bancoTabelasAusente();
    void reconexaoReleIni();
    void falhaAoLerCadcli();

private:
    // Shared by the tests, so a database that one of them adds or moves is seen by those that run
    // after it.
    std::unique_ptr<InstalacaoTeste> m_inst;
    QByteArray m_ini;
};

void TstBaseDados::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    QFile f(m_inst->caminhos().ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Kept as raw bytes, so that writing them back restores the file exactly, whatever its
    // encoding.
    m_ini = f.readAll();
}

void TstBaseDados::init()
{
    // every test starts from the installation's own QURM.INI
    QFile f(m_inst->caminhos().ini);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(m_ini);
    f.close();
    // Set again before each test so that the folder does not depend on what the previous test left
    // behind.
    definirPastaPrograma(m_inst->caminhos().pastaPrograma);
}

void TstBaseDados::criacao()
{
    DialogosRoteirizados dialogos;
    Modulo m;
    m.dm.DataModuleCreate();

    QVERIFY(m.dm.Conexao->conectado());
    QCOMPARE(m.dm.Conexao->database(), m_inst->caminhos().bancoAno);
    QVERIFY(m.dm.CadCli);
    QCOMPARE(m.dm.CadCli->Estado(), QStringLiteral("QX"));
    QCOMPARE(m.dm.CadCli->Exercicio(), QStringLiteral("2020"));
    QVERIFY(m.dm.PCASP_OBJ);
    QVERIFY(!m.anos.isEmpty());
    // Only the last year is compared, because how often the module passes it on during creation is
    // not part of what is tested.
    QCOMPARE(m.anos.last(), QStringLiteral("2020"));

    // the reference database was reached for the service's first query and
    // closed after it; the previous year's is not touched
    QVERIFY(m.aberturasPcasp >= 1);
    QVERIFY(!m.dm.ConexaoPCASP->conectado());
    QCOMPARE(m.dm.ConexaoPCASP->database(), m_inst->caminhos().bancoPcasp);
    QCOMPARE(m.dm.ConexaoPCASP->charsetServidor(), QStringLiteral("WIN1252"));
    QVERIFY(!m.dm.ConexaoAnt->conectado());
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstBaseDados::bibliotecaCliente_data()
{
    QTest::addColumn<QString>("dll"); // null: no DLL key
    QTest::addColumn<QString>("entidade");
    QTest::addColumn<QString>("pcasp");

    // Without a configured library the two defaults differ, while a configured name replaces both.
    QTest::newRow("sem DLL") << QString() << "gds32.DLL" << "FBCLIENT.DLL";
    // This string is empty but not null, so the key is written with a blank value. It must lead to
    // the same defaults as a missing key.
    QTest::newRow("DLL vazia") << "" << "gds32.DLL" << "FBCLIENT.DLL";
    QTest::newRow("DLL configurada") << "fbclient.so.2" << "fbclient.so.2" << "fbclient.so.2";
}

void TstBaseDados::bibliotecaCliente()
{
    QFETCH(QString, dll);
    QFETCH(QString, entidade);
    QFETCH(QString, pcasp);

    // The test is for null and not for empty; otherwise the row with a blank key would repeat the
    // one without a key.
    if (!dll.isNull())
        m_inst->gravaIni(QStringLiteral("DLL"), dll);
    DialogosRoteirizados dialogos;
    Modulo m;
    m.dm.DataModuleCreate();
    QCOMPARE(m.dm.Conexao->bibliotecaCliente(), entidade);
    QVERIFY(m.aberturasPcasp >= 1);
    QCOMPARE(m.dm.ConexaoPCASP->bibliotecaCliente(), pcasp);
    // Creating the module leaves the previous year's connection closed, so it is opened here
    // before its library is compared.
    m.dm.ConexaoAnt->conectar();
    QVERIFY(m.dm.ConexaoAnt->conectado());
    QCOMPARE(m.dm.ConexaoAnt->bibliotecaCliente(), entidade);
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstBaseDados::bancoEntidadeAusente()
{
    // The installation has no database for 2031, so the first opening finds nothing.
    m_inst->gravaIni(QStringLiteral("Ano"), QStringLiteral("2031"));
    DialogosRoteirizados dialogos;
    Modulo m;
    QVERIFY_THROWS_EXCEPTION(FimPrograma, m.dm.DataModuleCreate());

    QCOMPARE(dialogos.pedidos().size(), 1);
    const PedidoDialogo& p = dialogos.pedidos().first();
    QCOMPARE(p.texto, semBancoEntidade);
    QCOMPARE(p.titulo, tituloErro);
    QCOMPARE(p.tipo, TipoDialogo::Erro);
    QVERIFY(!m.dm.Conexao->conectado());
    // Creation stopped at the connection, before either object was made.
    QVERIFY(!m.dm.CadCli);
    QVERIFY(!m.dm.PCASP_OBJ);
}

void TstBaseDados::conexaoAnterior_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("banco"); // under DADOS/; empty: there is none

    QTest::newRow("2020 abre 2019") << "2020" << "ARQ2019/QURM2019.FDB";
    // Only the previous year's connection is opened in this test, so the database of 2021 itself
    // is not needed.
    QTest::newRow("2021 abre 2020") << "2021" << "ARQ2020/QURM2020.FDB";
    QTest::newRow("2019 sem o banco de 2018") << "2019" << "";
}

void TstBaseDados::conexaoAnterior()
{
    QFETCH(QString, ano);
    QFETCH(QString, banco);

    m_inst->gravaIni(QStringLiteral("Ano"), ano);
    DialogosRoteirizados dialogos;
    Modulo m;
    if (banco.isEmpty()) {
        // A missing previous year raises Abortar, which the application's handler treats as
        // silent, after an information dialog. A missing entity database raises FimPrograma after
        // an error dialog.
        QVERIFY_THROWS_EXCEPTION(Abortar, m.dm.ConexaoAnt->conectar());
        QVERIFY(!m.dm.ConexaoAnt->conectado());
        QCOMPARE(dialogos.textos(), QStringList{semBancoAnterior});
        QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Informacao);
        QCOMPARE(dialogos.pedidos().first().botoes, int(BotaoOK));
    } else {
        m.dm.ConexaoAnt->conectar();
        QVERIFY(m.dm.ConexaoAnt->conectado());
        // The folder and the file name both carry the configured year minus one: 2020 leads to
        // ARQ2019/QURM2019.FDB.
        QCOMPARE(m.dm.ConexaoAnt->database(), m_inst->caminhos().pastaDados + banco);
        QVERIFY(dialogos.pedidos().isEmpty());
    }
}

void TstBaseDados::anoNaoNumerico_data()
{
    QTest::addColumn<QString>("ano");
    QTest::newRow("letras") << "20x0";
    QTest::newRow("vazio") << "";
}

void TstBaseDados::anoNaoNumerico()
{
    QFETCH(QString, ano);
    m_inst->gravaIni(QStringLiteral("Ano"), ano);
    DialogosRoteirizados dialogos;
    Modulo m;
    // The previous year is found by subtracting from the configured one, so "20x0" and a blank
    // value fail as conversions before any file is looked for, and no dialog appears.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, m.dm.ConexaoAnt->conectar());
    QVERIFY(!m.dm.ConexaoAnt->conectado());
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstBaseDados::bancoTabelasAusente()
{
    const QString pcasp = m_inst->caminhos().bancoPcasp;
    const QString guardado = pcasp + QStringLiteral(".guardado");
    QVERIFY(QFile::rename(pcasp, guardado));
    // Puts the file back even when a check fails and returns early, since the installation is
    // shared. It is declared before the module, so the file returns only after the module is
    // destroyed.
    const auto devolve = qScopeGuard([&] { QFile::rename(guardado, pcasp); });

    DialogosRoteirizados dialogos;
    Modulo m;
    QVERIFY_THROWS_EXCEPTION(FimPrograma, m.dm.DataModuleCreate());
    QCOMPARE(dialogos.textos(),
             QStringList{QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.")});
    QCOMPARE(dialogos.pedidos().first().titulo, tituloErro);
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Erro);
    QVERIFY(!m.dm.ConexaoPCASP->conectado());
    QVERIFY(!m.dm.PCASP_OBJ);
}

void TstBaseDados::reconexaoReleIni()
{
    const QString banco2021 = m_inst->caminhos().pastaDados + QStringLiteral("ARQ2021/QURM2021.FDB");
    // Created only when absent, because the file stays in the shared installation.
    if (!QFileInfo::exists(banco2021))
        criarBancoEntidade(banco2021, 2021, true);

    DialogosRoteirizados dialogos;
    Modulo m;
    m.dm.Conexao->conectar();
    QCOMPARE(m.dm.Conexao->database(), m_inst->caminhos().bancoAno);

    m_inst->gravaIni(QStringLiteral("Ano"), QStringLiteral("2021"));
    // The ini is read at an opening, so the new year takes effect only after the connection is
    // closed and opened again.
    m.dm.Conexao->desconectar();
    m.dm.Conexao->conectar();
    QVERIFY(m.dm.Conexao->conectado());
    QCOMPARE(m.dm.Conexao->database(), banco2021);
    // Unlike last(), value() with an index out of range returns an empty string, so an empty list
    // fails the comparison without stopping the program.
    QCOMPARE(m.anos.value(m.anos.size() - 1), QStringLiteral("2021"));

    // the database is tested again at each opening
    m_inst->gravaIni(QStringLiteral("Ano"), QStringLiteral("2031"));
    m.dm.Conexao->desconectar();
    QVERIFY_THROWS_EXCEPTION(FimPrograma, m.dm.Conexao->conectar());
    QVERIFY(!m.dm.Conexao->conectado());
    // The single message belongs to the last opening; the two that succeeded showed nothing.
    QCOMPARE(dialogos.textos(), QStringList{semBancoEntidade});
}

void TstBaseDados::falhaAoLerCadcli()
{
    // Uses its own installation because the dropped column could not be undone by init, which
    // restores only the ini.
    InstalacaoTeste propria(2020);
    {
        // The inner block destroys this connection before the module opens the same database.
        Conexao c;
        c.setDatabase(propria.caminhos().bancoAno);
        c.executarDireto(QStringLiteral("ALTER TABLE CADCLI DROP CONTROLE_RESERVA"));
    }
    DialogosRoteirizados dialogos;
    Modulo m;
    try {
        m.dm.DataModuleCreate();
        QFAIL("DataModuleCreate went on without the client row");
    } catch (const FimPrograma&) {
        QFAIL("a failed read of CADCLI is not a missing database");
    } catch (const Excecao& e) {
        // The column's name in the message shows that the error is the failed read itself and not
        // some later consequence.
        QVERIFY2(e.mensagem().contains(QStringLiteral("CONTROLE_RESERVA"), Qt::CaseInsensitive),
                 qPrintable(e.mensagem()));
    }
    QVERIFY(!m.dm.PCASP_OBJ);
    QVERIFY(dialogos.pedidos().isEmpty());
}

// The stock application is enough here, since exceptions are caught at the call and do not pass
// through the event loop.
QTEST_MAIN(TstBaseDados)
#include "tst_basedados.moc"
