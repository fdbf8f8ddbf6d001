// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts service: variant choice, the plan-year question and
// its cache, the code helpers, and the adapter over real connections.
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "query.h"
#include "utpcasp.h"
#include "utpcaspdataqurm.h"

#include <QtTest>

namespace {

// Checks TPCASP and its code helpers against canned rows, then the database adapter against a test
// installation. DadosFixos stands in for both databases: a test sets its public fields, hands it
// to the service as a shared pointer and afterwards reads from the same object what was asked.
// Since the constructor already queries, tests that count statements note the size of the record
// after construction and compare with it later. TCatec, TCodre and IndiceUF need no data access
// and are called directly. The last test creates the data module and counts how often the
// reference connection opens.
CampoDef campo(const QString& nome)
{
    CampoDef c;
    c.nome = nome;
    c.tipo = TipoCampo::Texto;
    return c;
}

/// Answers the service's queries from fixed rows and records them.
class DadosFixos : public IPCASPDataAccess {
public:
    QString pcasp;       ///< CADCLI.PCASP
    QString cgc;         ///< CADCLI.CGC
    // False makes both reference queries return their columns with no row, as for a state that the
    // table does not list.
    bool temEstado = true;
    QString flagReceita, flagDespesa, flagPlano, exercInicial;
    QStringList consultasPcasp;
    QList<Parametros> parametrosPcasp;

    PacoteDados ConsultaPCASP(const QString& sql, const Parametros& parametros) override
    {
        consultasPcasp.append(sql);
        parametrosPcasp.append(parametros);
        PacoteDados p;
        // The text decides the answer: a statement naming exerc_inicial asks for the first year,
        // and the rest get the three flags. The match is case-sensitive.
        if (sql.contains(QStringLiteral("exerc_inicial"))) {
            p.campos = {campo(QStringLiteral("EXERC_INICIAL"))};
            if (temEstado)
                p.linhas = {{exercInicial}};
        } else {
            p.campos = {campo(QStringLiteral("UTILIZA_RECEITA_PADRAO")), campo(QStringLiteral("UTILIZA_DESPESA_PADRAO")),
                        campo(QStringLiteral("UTILIZA_PLANO_PADRAO"))};
            if (temEstado)
                p.linhas = {{flagReceita, flagDespesa, flagPlano}};
        }
        return p;
    }
    PacoteDados ConsultaEntidade(const QString& sql, const Parametros&) override
    {
        PacoteDados p;
        if (sql.contains(QStringLiteral("pcasp"))) {
            p.campos = {campo(QStringLiteral("PCASP"))};
            p.linhas = {{pcasp}};
        } else {
            p.campos = {campo(QStringLiteral("CGC"))};
            p.linhas = {{cgc}};
        }
        return p;
    }
};

} // namespace

class TstPCASP : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void variantes_data();
    void variantes();
    void anoNaoNumerico_data();
    void anoNaoNumerico();
    void utilizaPcaspUmaVez();
    void filtroFonteMG_data();
    void filtroFonteMG();
    void indiceUF();
    void catec();
    void codre_data();
    void codre();
    void adaptadorFechaReferencia();
};

// A flag of S replaces the state by SP, so SNS for MG gives SP, MG, SP and then 1 for
// UtilizaPlanoPadrao. MA, PE and PB also have year rules that override the flags: PE 2013 with SNN
// still gets SP for the plan, and MA 2020 stays MA in spite of SSS.
void TstPCASP::variantes_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("temEstado");
    QTest::addColumn<QString>("flags"); // receita, despesa, plano
    QTest::addColumn<QString>("esperado"); // receita|despesa|plano|padrão
    QTest::newRow("MA 2019") << "MA" << "2019" << true << "NNN" << "SP|SP|SP|1";
    QTest::newRow("MA 2020 contra a tabela") << "MA" << "2020" << true << "SSS" << "MA|MA|MA|0";
    QTest::newRow("PE 2013") << "PE" << "2013" << true << "SNN" << "SP|PE|SP|1";
    QTest::newRow("PB 2013") << "PB" << "2013" << true << "NNN" << "SP|SP|SP|1";
    QTest::newRow("PB 2014") << "PB" << "2014" << true << "NNN" << "PB|PB|PB|0";
    QTest::newRow("bandeiras") << "MG" << "2020" << true << "SNS" << "SP|MG|SP|1";
    QTest::newRow("sem linha") << "QX" << "2020" << false << "" << "QX|QX|QX|0";
    // UtilizaPlanoPadrao cannot be derived by comparing the plan state with SP: here the plan is
    // SP's own and the answer is 0.
    QTest::newRow("SP próprio não é padrão") << "SP" << "2020" << true << "NNN" << "SP|SP|SP|0";
}

void TstPCASP::variantes()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(bool, temEstado);
    QFETCH(QString, flags);
    QFETCH(QString, esperado);
    auto dados = std::make_shared<DadosFixos>();
    dados->temEstado = temEstado;
    if (flags.size() == 3) {
        dados->flagReceita = flags.mid(0, 1);
        dados->flagDespesa = flags.mid(1, 1);
        dados->flagPlano = flags.mid(2, 1);
    }
    TPCASP p(uf, ano, dados);
    const QString obtido = QStringList{p.UF_RECEITA(), p.UF_DESPESA(), p.UF_PLANO(),
                                       p.UtilizaPlanoPadrao() ? QStringLiteral("1") : QStringLiteral("0")}
                               .join(QLatin1Char('|'));
    QCOMPARE(obtido, esperado);
    QVERIFY(dados->consultasPcasp.first().endsWith(QStringLiteral("where uf = CAST(:uf AS VARCHAR(1000))")));
    QCOMPARE(dados->parametrosPcasp.first().valor(QStringLiteral("uf")).toString(), uf);
}

void TstPCASP::anoNaoNumerico_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<bool>("usaAno"); // the state's rule reads the year
    QTest::newRow("QX") << "QX" << false;
    QTest::newRow("SP") << "SP" << false;
    QTest::newRow("RS") << "RS" << false;
    QTest::newRow("MA") << "MA" << true;
    QTest::newRow("PE") << "PE" << true;
    QTest::newRow("PB") << "PB" << true;
    QTest::newRow("MG") << "MG" << true;
}

// The year is converted to a number just where the state's rule needs it. QX, SP and RS are built
// with 20X0 and still apply the plan flag, while for the other states the constructor itself must
// throw, so reaching QFAIL means that the text was accepted.
void TstPCASP::anoNaoNumerico()
{
    QFETCH(QString, uf);
    QFETCH(bool, usaAno);
    auto dados = std::make_shared<DadosFixos>();
    dados->flagPlano = QStringLiteral("S");
    if (!usaAno) {
        TPCASP p(uf, QStringLiteral("20X0"), dados);
        QCOMPARE(p.UF_RECEITA(), uf);
        QCOMPARE(p.UF_PLANO(), QStringLiteral("SP"));
        QVERIFY(p.UtilizaPlanoPadrao());
        return;
    }
    try {
        TPCASP p(uf, QStringLiteral("20X0"), dados);
        QFAIL("a year the state's rule cannot read was accepted");
    } catch (const ErroConversao& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("'20X0' não é um valor inteiro válido"));
    }
}

void TstPCASP::utilizaPcaspUmaVez()
{
    auto dados = std::make_shared<DadosFixos>();
    // The first year 2021 lies after 2020, so the answer is false. Two calls with one more query
    // show that a negative answer is cached too, and not mistaken for one not yet asked.
    dados->exercInicial = QStringLiteral("2021");
    TPCASP p(QStringLiteral("QX"), QStringLiteral("2020"), dados);
    const qsizetype antes = dados->consultasPcasp.size();
    QVERIFY(!p.UtilizaPcasp());
    QVERIFY(!p.UtilizaPcasp());
    QCOMPARE(dados->consultasPcasp.size(), antes + 1);

    // a state missing from the table: an empty first year is below every year
    auto semLinha = std::make_shared<DadosFixos>();
    semLinha->temEstado = false;
    QVERIFY(TPCASP(QStringLiteral("QX"), QStringLiteral("2020"), semLinha).UtilizaPcasp());

    // PA 2014 with the plan flag answers without asking
    auto pa = std::make_shared<DadosFixos>();
    pa->pcasp = QStringLiteral("S");
    // 2099 would make the answer false if it were read, so a true result shows that the flag
    // decided.
    pa->exercInicial = QStringLiteral("2099");
    TPCASP ppa(QStringLiteral("PA"), QStringLiteral("2014"), pa);
    const qsizetype antesPa = pa->consultasPcasp.size();
    QVERIFY(ppa.UtilizaPcasp());
    QCOMPARE(pa->consultasPcasp.size(), antesPa);
}

void TstPCASP::filtroFonteMG_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("esperado");
    const QString antigo = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    // With foncodigo '5' and vingrupo '24' the padded texts are '05' and '024', from which '5' and
    // '24' are kept and joined as '524'. An empty column becomes null, and so does the whole
    // concatenation.
    const QString novo = QStringLiteral("SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                                        "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
    QTest::newRow("MG 2017") << "MG" << "2017" << antigo;
    QTest::newRow("MG 2018") << "MG" << "2018" << novo;
    QTest::newRow("QX") << "QX" << "2020" << QString();
}

void TstPCASP::filtroFonteMG()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, esperado);
    auto dados = std::make_shared<DadosFixos>();
    dados->cgc = QStringLiteral("12345678000199");
    QCOMPARE(TPCASP(uf, ano, dados).FiltroFonte(), esperado);
}

// The position is found regardless of case, and -1 marks an unknown state. The last check ties the
// enumerator to the same numbering, since the code formatting tested below takes either as its
// state number.
void TstPCASP::indiceUF()
{
    QCOMPARE(IndiceUF(QStringLiteral("AC")), 0);
    QCOMPARE(IndiceUF(QStringLiteral("qx")), 24);
    QCOMPARE(IndiceUF(QStringLiteral("RS")), 22);
    QCOMPARE(IndiceUF(QStringLiteral("TO")), 26);
    QCOMPARE(IndiceUF(QStringLiteral("XX")), -1);
    QCOMPARE(int(TPCASPUF::UfQX), 24);
}

// Parts are split at points or at spaces. Those after the fifth are joined without a separator
// into Subdesdobro, so 02 and 03 become 0203.
void TstPCASP::catec()
{
    const TCatec c(QStringLiteral("3.3.90.30.01.02.03"));
    QCOMPARE(c.Subdesdobro, QStringLiteral("0203"));
    QCOMPARE(c.ToString(), QStringLiteral("3.3.90.30.01.0203"));
    // With no fifth part the text ends at the element, without a trailing point. The form for a
    // state drops the points and writes zeros for the absent Subdesdobro: two for QX, eight for AL
    // and none for the unknown state -1.
    const TCatec curto(QStringLiteral("3.3.90.30"));
    QCOMPARE(curto.ToString(), QStringLiteral("3.3.90.30"));
    QCOMPARE(curto.ToString(TPCASPUF::UfQX, QStringLiteral("2020")), QStringLiteral("339030") + QStringLiteral("00"));
    QCOMPARE(curto.ToString(TPCASPUF::UfAL, QStringLiteral("2020")), QStringLiteral("33903000000000"));
    QCOMPARE(curto.ToString(-1, QStringLiteral("2020")), QStringLiteral("339030"));
    // The first four parts are joined even when empty, which leaves their three points.
    QCOMPARE(TCatec(QString()).ToString(), QStringLiteral("..."));
    QCOMPARE(TCatec(QStringLiteral("3 3 90 30")).Elemento, QStringLiteral("30"));
}

// The code has sixteen digits once its points are removed, and state and year decide how many
// leading digits remain. MS goes from 8 to 12 in 2021 and SP from 8 to 10 in 2019. An unknown
// state gets the digits uncut.
void TstPCASP::codre_data()
{
    QTest::addColumn<int>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("esperado");
    const QString digitos = QStringLiteral("1112500100000000");
    QTest::newRow("RS 2019") << int(TPCASPUF::UfRS) << "2019" << digitos.left(14);
    QTest::newRow("QX 2020") << int(TPCASPUF::UfQX) << "2020" << digitos.left(8);
    QTest::newRow("MS 2020") << int(TPCASPUF::UfMS) << "2020" << digitos.left(8);
    QTest::newRow("MS 2021") << int(TPCASPUF::UfMS) << "2021" << digitos.left(12);
    QTest::newRow("SP 2018") << int(TPCASPUF::UfSP) << "2018" << digitos.left(8);
    QTest::newRow("SP 2019") << int(TPCASPUF::UfSP) << "2019" << digitos.left(10);
    QTest::newRow("AL 2017") << int(TPCASPUF::UfAL) << "2017" << digitos.left(16);
    QTest::newRow("estado desconhecido") << -1 << "2020" << digitos;
}

void TstPCASP::codre()
{
    QFETCH(int, uf);
    QFETCH(QString, ano);
    QFETCH(QString, esperado);
    QCOMPARE(TCodre(QStringLiteral("1.1.1.2.50.0.1.00.00.00.00")).ToString(uf, ano), esperado);
}

void TstPCASP::adaptadorFechaReferencia()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    Tdm modulo;
    modulo.DataModuleCreate();
    // construction asked the reference database and closed it again
    QVERIFY(!modulo.ConexaoPCASP->conectado());
    QCOMPARE(modulo.PCASP_OBJ->UF_PLANO(), QStringLiteral("QX"));

    int aberturas = 0;
    // The module's own hook is kept and called from the counting one, so connecting still goes
    // through whatever preparation it does.
    const auto antes = modulo.ConexaoPCASP->antesDeConectar;
    modulo.ConexaoPCASP->antesDeConectar = [&](Conexao& c) {
        ++aberturas;
        antes(c);
    };
    TPCASPDataQURM adaptador(modulo.cdsPCASP, modulo.QrPcasp, modulo.Conexao);
    const QString porUf = QStringLiteral("select UF from ESTADOS_PCASP where uf = :uf");
    const PacoteDados p = adaptador.ConsultaPCASP(porUf, {{QStringLiteral("uf"), QStringLiteral("QX")}});
    QCOMPARE(p.linhas.size(), 1);
    QVERIFY(!modulo.ConexaoPCASP->conectado());
    // a value with a quote is a value, not a piece of the statement
    QVERIFY(adaptador.ConsultaPCASP(porUf, {{QStringLiteral("uf"), QStringLiteral("'")}}).linhas.isEmpty());
    // A failing statement must also close the connection before the exception reaches the caller;
    // the next line checks that.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, adaptador.ConsultaPCASP(QStringLiteral("select NADA from ESTADOS_PCASP"), {}));
    QVERIFY(!modulo.ConexaoPCASP->conectado());
    // One opening for each of the three ConsultaPCASP calls above, the failed one included.
    QCOMPARE(aberturas, 3);
    // the entity side stays connected
    const QString porEstado = QStringLiteral("select est from cadcli where est = :uf");
    const PacoteDados e = adaptador.ConsultaEntidade(porEstado, {{QStringLiteral("uf"), QStringLiteral("QX")}});
    QCOMPARE(e.linhas.first().first().toString(), QStringLiteral("QX"));
    QVERIFY(adaptador.ConsultaEntidade(porEstado, {{QStringLiteral("uf"), QStringLiteral("'")}}).linhas.isEmpty());
    QVERIFY(modulo.Conexao->conectado());
}

QTEST_MAIN(TstPCASP)
#include "tst_pcasp.moc"
