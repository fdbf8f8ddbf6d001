// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The registration-check object over a real installation: what it reads of
// CADCLI, its own connections, and the main data module making it once.
#include "bancoteste.h"
#include "basedados.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "verificacoes_cadastro.h"

#include <QtTest>

// Checks the object in two ways: built directly from database paths, and obtained from the data
// module that makes it on demand. Each test creates its own installation, so edits to CADCLI or to
// a path do not carry over. The module's tests call DataModuleCreate first, because the object
// takes its paths from the module's connections.
class TstVerificacoes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void leCadcliComConexoesProprias();
    void umaVezSoPeloDm();
    void falhaTentaDeNovo();
};

void TstVerificacoes::leCadcliComConexoesProprias()
{
    InstalacaoTeste inst;
    {
        // The block ends this connection's life before the object under test opens its own on the
        // same database.
        Conexao c;
        c.setDatabase(inst.caminhos().bancoAno);
        // The column has to exist before the update below can fill it.
        c.executarDireto(QStringLiteral("ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"));
        c.executar(QStringLiteral("UPDATE CADCLI SET EST = 'qx', PCASP = 'S', CORR_EXTRA = 'C'"));
    }
    QObject dono;
    TVerificacoesCadastro v(&dono, QString(), inst.caminhos().bancoAno, inst.caminhos().bancoPcasp, true);
    QCOMPARE(v.exercicio(), QStringLiteral("2020"));
    QCOMPARE(v.uf(), QStringLiteral("QX")); // stored in lower case, kept upper-cased
    QCOMPARE(v.cgc(), QStringLiteral("05132874000116"));
    QCOMPARE(v.pcasp(), QStringLiteral("S"));
    QCOMPARE(v.corrExtra(), QStringLiteral("C"));
    QCOMPARE(v.empresa(), QString());
    QVERIFY(v.utilizaPlanoPadrao());
    QCOMPARE(v.Erros(), QString());
    QVERIFY(v.conexao()->conectado());
    QVERIFY(v.conexao()->cortaTextoFixo());
    // Construction connects to the year's database alone: the PCASP connection has its path but
    // stays closed, and the third has no path at all.
    QVERIFY(!v.conexaoPCASP()->conectado());
    QCOMPARE(v.conexaoPCASP()->database(), inst.caminhos().bancoPcasp);
    QVERIFY(!v.conexaoAnt()->conectado());
    QVERIFY(v.conexaoAnt()->database().isEmpty());
    // the export's question answers from the year and state read here
    QVERIFY(v.VALIDA_FONRO_FR(QStringLiteral("10015173")));
    QVERIFY(!v.VALIDA_FONRO_FR(QStringLiteral("15000000")));
    v.Destroy();
    // Destroy drops the connections while v itself is still in scope, so the accessor must give
    // null afterwards.
    QVERIFY(!v.conexao());
}

void TstVerificacoes::umaVezSoPeloDm()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    Tdm modulo;
    modulo.DataModuleCreate();
    // findChildren searches the whole object tree, so the count sees the new connections only if
    // they are parented under the module.
    const auto conexoes = [&] { return modulo.findChildren<Conexao*>().size(); };
    const qsizetype antes = conexoes();
    TVerificacoesCadastro* primeiro = modulo.clVerificacoesCadastro();
    // Three more for conexao, conexaoPCASP and conexaoAnt. The second call must return the same
    // pointer and leave the count alone.
    QCOMPARE(conexoes(), antes + 3);
    QCOMPARE(modulo.clVerificacoesCadastro(), primeiro);
    QCOMPARE(conexoes(), antes + 3);
    QCOMPARE(primeiro->conexao()->database(), modulo.Conexao->database());
    QCOMPARE(primeiro->conexaoPCASP()->database(), modulo.ConexaoPCASP->database());
    QCOMPARE(primeiro->utilizaPlanoPadrao(), modulo.PCASP_OBJ->UtilizaPlanoPadrao());
    QCOMPARE(primeiro->uf(), QStringLiteral("QX"));
    QVERIFY(d.pedidos().isEmpty());
}

void TstVerificacoes::falhaTentaDeNovo()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    Tdm modulo;
    modulo.DataModuleCreate();
    const QString certo = modulo.Conexao->database();
    // A path with no database behind it makes the first request raise.
    modulo.Conexao->setDatabase(certo + QStringLiteral(".nao"));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, modulo.clVerificacoesCadastro());
    modulo.Conexao->setDatabase(certo);
    // The failed attempt must leave nothing behind: with the path restored, the same call builds a
    // working object.
    TVerificacoesCadastro* v = modulo.clVerificacoesCadastro();
    QVERIFY(v);
    QCOMPARE(v->exercicio(), QStringLiteral("2020"));
}

QTEST_MAIN(TstVerificacoes)
#include "tst_verificacoes.moc"
