// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts lookups: account structure, levels and masks by
// state, year and variant; the accounts of expense natures and revenue
// codes; the counterpart account; the filters of own resources and of
// expense natures; and the same lookups over a real installation.
#include "bancoteste.h"
#include "conexao.h"
#include "excecoes.h"
#include "utpcasp.h"

#include <QtTest>

namespace {

// Checks the lookups of TPCASP in two ways: against answers prepared in memory and against the
// databases of a test installation. In the first, DadosFixos picks an answer by a fragment of the
// SQL and records the text with its values filled in, so a test can compare both the result and
// the exact question. The servico helpers build the service around it; because construction
// queries too, tests that inspect the reference record clear it first. In the second,
// DadosInstalacao forwards the same interface to two open connections, which shows that the
// database accepts the statements and filters.
CampoDef campo(const QString& nome)
{
    CampoDef c;
    c.nome = nome;
    c.tipo = TipoCampo::Texto;
    return c;
}

// Each inner list must give its values in the order of campos; nothing here checks the lengths.
// Columns with no lines are the normal form of an empty result.
PacoteDados pacote(const QStringList& campos, const QList<QStringList>& linhas)
{
    PacoteDados p;
    for (const QString& c : campos)
        p.campos.append(campo(c));
    for (const QStringList& l : linhas) {
        QVariantList v;
        for (const QString& x : l)
            v.append(x);
        p.linhas.append(v);
    }
    return p;
}

/// The statement as asked with each parameter shown as [value]; the values
/// never stand in the statement's own text.
QString comValores(const QString& sql, const Parametros& parametros)
{
    // The conversion turns named parameters into question marks and lists their names in order, so
    // taking the next name at each mark puts the value where it is bound. uf = :uf with QX becomes
    // uf = [QX]. A question mark beyond the list of names is copied as it is.
    const SqlPosicional s = converteParametros(sql);
    QString out;
    qsizetype n = 0;
    for (const QChar c : s.sql) {
        if (c == QLatin1Char('?') && n < s.nomes.size())
            out += QLatin1Char('[') + parametros.valor(s.nomes.at(n++)).toString() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

/// Answers by the first fragment of the SQL text that matches; records the
/// statements asked, with their values.
class DadosFixos : public IPCASPDataAccess {
public:
    QString flagReceita; ///< UTILIZA_RECEITA_PADRAO of the state
    // The default lies before the years used in these tests, so the plan counts as in force unless
    // a test sets a later year.
    QString exercInicial = QStringLiteral("2010");
    // Pairs of SQL fragment and answer, searched in order: when two fragments match, the one
    // appended first wins.
    QList<QPair<QString, PacoteDados>> respostasPcasp, respostasEntidade;
    QStringList consultasPcasp, consultasEntidade;

    PacoteDados ConsultaPCASP(const QString& sql, const Parametros& parametros) override
    {
        consultasPcasp.append(comValores(sql, parametros));
        // The first-year and flag questions are answered from the fields, ahead of the prepared
        // list, but they have already been recorded like the rest.
        if (sql.contains(QStringLiteral("exerc_inicial")))
            return pacote({QStringLiteral("EXERC_INICIAL")}, {{exercInicial}});
        if (sql.contains(QStringLiteral("UTILIZA_RECEITA_PADRAO")))
            return pacote({QStringLiteral("UTILIZA_RECEITA_PADRAO"), QStringLiteral("UTILIZA_DESPESA_PADRAO"),
                           QStringLiteral("UTILIZA_PLANO_PADRAO")},
                          {{flagReceita, flagReceita, QString()}});
        return responde(respostasPcasp, sql);
    }
    PacoteDados ConsultaEntidade(const QString& sql, const Parametros& parametros) override
    {
        // The entity's register is answered before recording, so consultasEntidade holds just the
        // other lookups and needs no clearing.
        if (sql.contains(QStringLiteral("from cadcli")))
            return pacote({QStringLiteral("PCASP"), QStringLiteral("CGC")}, {{QStringLiteral("S"), QString()}});
        consultasEntidade.append(comValores(sql, parametros));
        return responde(respostasEntidade, sql);
    }

private:
    static PacoteDados responde(const QList<QPair<QString, PacoteDados>>& r, const QString& sql)
    {
        for (const auto& [trecho, p] : r)
            if (sql.contains(trecho, Qt::CaseInsensitive))
                return p;
        // No match gives an empty result rather than a failure, so a test that prepares nothing
        // sees empty tables.
        return pacote({QStringLiteral("X")}, {});
    }
};

// The service shares the double with the test, which keeps its own pointer to change answers and
// read the record after construction.
std::unique_ptr<TPCASP> servico(const QString& uf, const QString& ano, std::shared_ptr<DadosFixos> d)
{
    return std::make_unique<TPCASP>(uf, ano, std::move(d));
}

std::unique_ptr<TPCASP> servico(const QString& uf, const QString& ano, const QString& flagReceita = QString())
{
    auto d = std::make_shared<DadosFixos>();
    d->flagReceita = flagReceita;
    return servico(uf, ano, d);
}

// Column order for the rows in contasDespesa. EMPENHO_DEBITO and EMPENHO_CREDITO hold the filters,
// while CONTA_VARIACAO supplies the debit account and CONTA_COMPETEN the credit account.
const QStringList colunasCatec{QStringLiteral("CATEC"), QStringLiteral("EMPENHO_DEBITO"), QStringLiteral("EMPENHO_CREDITO"),
                               QStringLiteral("CONTA_VARIACAO"), QStringLiteral("CONTA_COMPETEN")};

PacoteDados nacional()
{
    // C, G, M, E, D, TIPO
    return pacote({QStringLiteral("C"), QStringLiteral("G"), QStringLiteral("M"), QStringLiteral("E"), QStringLiteral("D"),
                   QStringLiteral("TIPO")},
                  {{"3", "3", "90", "30", "00", "S"},
                   {"3", "3", "90", "30", "01", "S"},
                   {"3", "3", "90", "39", "00", "A"},
                   {"3", "1", "90", "94", "00", "A"},
                   {"3", "3", "20", "98", "00", "A"},
                   {"4", "4", "90", "52", "00", "A"},
                   {"9", "9", "99", "99", "99", "A"}});
}

} // namespace

class TstPCASPConsultas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void estrutura_data();
    void estrutura();
    void estadual_data();
    void estadual();
    void tamanhoSubdesdobro_data();
    void tamanhoSubdesdobro();
    void contasDespesa_data();
    void contasDespesa();
    void contasReceita();
    void contaContrapartida_data();
    void contaContrapartida();
    void recursoProprio_data();
    void recursoProprio();
    void naturezaValida_data();
    void naturezaValida();
    void filtroNatureza_data();
    void filtroNatureza();
    void tabelaNacionalVazia();
    void instalacaoReal();
};

void TstPCASPConsultas::estrutura_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("flagReceita");
    QTest::addColumn<bool>("estrutura2018");
    QTest::addColumn<int>("niveis");
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("mascaraFonte");

    // The number in each name is the count of levels: the four digits of the first block count one
    // each, and so does each later block. m8 is 4 + 4 and a11 is 4 + 7. The m masks go with the
    // 2018 structure, the a masks with the earlier one.
    const QString m8 = QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
    const QString m9 = QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
    const QString m10 = QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
    const QString m11 = QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
    const QString a7 = QStringLiteral("0000\\.00\\.00\\.00;1;_");
    const QString a8 = QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    const QString a9 = QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    const QString a10 = QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    const QString a11 = QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    const QString f4 = QStringLiteral("9.999;1;"), f8 = QStringLiteral("9.999.9999;1;");

    QTest::newRow("MS 2020") << "MS" << "2020" << "" << true << 8 << m8 << f8;
    QTest::newRow("MS 2021") << "MS" << "2021" << "" << true << 10 << m10 << f8;
    // TO moves to the 2018 structure a year later than RS and QX do and keeps its 11 levels, while
    // RS goes from 10 to 11 at the change.
    QTest::newRow("TO 2018 earlier structure") << "TO" << "2018" << "" << false << 11 << a11 << f4;
    QTest::newRow("TO 2019") << "TO" << "2019" << "" << true << 11 << m11 << f8;
    QTest::newRow("RS 2017") << "RS" << "2017" << "" << false << 10 << a10 << f4;
    QTest::newRow("RS 2018") << "RS" << "2018" << "" << true << 11 << m11 << f4;
    QTest::newRow("BA 2020") << "BA" << "2020" << "" << true << 10 << m10 << f8;
    QTest::newRow("PA 2022") << "PA" << "2022" << "" << true << 9 << m9 << f4;
    QTest::newRow("PA 2017") << "PA" << "2017" << "" << false << 8 << a8 << f4;
    QTest::newRow("PR 2016") << "PR" << "2016" << "" << false << 9 << a9 << f4;
    QTest::newRow("QX 2018 own revenue") << "QX" << "2018" << "" << true << 8 << m8 << f4;
    // The revenue variant makes a difference for QX in 2019, where S gives 9 levels and no flag
    // gives 8; in 2018 both give 8.
    QTest::newRow("QX 2018 standard revenue") << "QX" << "2018" << "S" << true << 8 << m8 << f4;
    QTest::newRow("QX 2019 standard revenue") << "QX" << "2019" << "S" << true << 9 << m9 << f8;
    QTest::newRow("QX 2019 own revenue") << "QX" << "2019" << "" << true << 8 << m8 << f8;
    QTest::newRow("QX 2017") << "QX" << "2017" << "S" << false << 7 << a7 << f4;
    QTest::newRow("MA 2020 own revenue") << "MA" << "2020" << "" << true << 9 << m9 << f8;
    QTest::newRow("unknown state 2015") << "ZQ" << "2015" << "" << false << 7 << a7 << f4;
}

void TstPCASPConsultas::estrutura()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, flagReceita);
    const auto s = servico(uf, ano, flagReceita);
    QTEST(s->UtilizaEstrutura2018(), "estrutura2018");
    QTEST(s->NiveisConta(), "niveis");
    QTEST(s->MascaraConta(), "mascara");
    QTEST(s->MascaraFonteSTN(), "mascaraFonte");
}

void TstPCASPConsultas::estadual_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("exercInicial");
    QTest::addColumn<bool>("esperado");
    // Two conditions meet here: the state has a chart of its own and the first year has been
    // reached. With the service at 2020, PR answers true for 2013 and false for 2030; QX and SP
    // stay false although 2013 has passed.
    QTest::newRow("PR in force") << "PR" << "2013" << true;
    QTest::newRow("PR not yet") << "PR" << "2030" << false;
    QTest::newRow("AL") << "AL" << "2013" << true;
    QTest::newRow("QX") << "QX" << "2013" << false;
    QTest::newRow("SP") << "SP" << "2013" << false;
}

void TstPCASPConsultas::estadual()
{
    QFETCH(QString, uf);
    auto d = std::make_shared<DadosFixos>();
    QFETCH(QString, exercInicial);
    d->exercInicial = exercInicial;
    QTEST(servico(uf, QStringLiteral("2020"), d)->UtilizaPcaspEstadual(), "esperado");
}

void TstPCASPConsultas::tamanhoSubdesdobro_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("tamanho");
    QTest::newRow("AL") << "AL" << 8;
    QTest::newRow("TO") << "TO" << 8;
    QTest::newRow("RO") << "RO" << 6;
    QTest::newRow("rs lower case") << "rs" << 6;
    QTest::newRow("MT") << "MT" << 4;
    QTest::newRow("PR") << "PR" << 4;
    QTest::newRow("qx lower case") << "qx" << 2;
    QTest::newRow("SC") << "SC" << 2;
    QTest::newRow("unknown") << "ZQ" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TstPCASPConsultas::tamanhoSubdesdobro()
{
    QFETCH(QString, uf);
    // The service belongs to QX in every row; the length follows the argument, not the service's
    // own state.
    QTEST(servico(QStringLiteral("QX"), QStringLiteral("2020"))->TamanhoSubdesdobro(uf), "tamanho");
}

void TstPCASPConsultas::contasDespesa_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<bool>("naReferencia");
    QTest::addColumn<QString>("catecPedido");  // CATEC asked of the reference table
    QTest::addColumn<QString>("consultaEntidade"); // catecsub asked of the entity, empty when not asked
    QTest::addColumn<QString>("filtroDebito");
    QTest::addColumn<QString>("contaDebito");

    // The marker occurs twice in the stored filter, so replacing just the first would leave one
    // behind and fail this comparison.
    const QString dois = QStringLiteral("(BALCO LIKE '3311%' OR BALCO LIKE '3312%')");
    // The asked code drops the points and fills an absent sub-item with zeros of the state's
    // length: 3.3.90.30.01 becomes 33903001 plus 00 for QX. A sub-item that is present is used as
    // it stands, so for RS 3.3.90.30.01.02 becomes 3390300102 without further zeros.
    QTest::newRow("QX found, marker twice")
        << "QX" << "3.3.90.30.01" << true << "3390300100" << "" << dois << "331110100";
    QTest::newRow("QX missing: empty, no second query") << "QX" << "3.3.90.30.99" << false << "3390309900" << "" << ""
                                                        << "";
    QTest::newRow("RS found") << "RS" << "3.3.90.30.01.02" << true << "3390300102" << "" << dois << "331110100";
    // RS goes on to the entity's own table when the reference has no row, and there the nature is
    // sought as it was given, points included. QX stops after the reference.
    QTest::newRow("RS missing: entity sub-items with points")
        << "RS" << "3.3.90.30.01.77" << false << "3390300177" << "3.3.90.30.01.77" << "BALCO = '331119900'"
        << "331119900";
    // The quote passes through as part of the group: 3.3' becomes 33' plus the zeros, two for QX
    // and six for RS.
    QTest::newRow("quote is a value") << "QX" << "3.3'" << false << "33'00" << "" << "" << "";
    QTest::newRow("RS quote is a value") << "RS" << "3.3'" << false << "33'000000" << "3.3'" << "BALCO = '331119900'"
                                         << "331119900";
}

void TstPCASPConsultas::contasDespesa()
{
    QFETCH(QString, uf);
    QFETCH(QString, natureza);
    QFETCH(bool, naReferencia);
    QFETCH(QString, catecPedido);
    QFETCH(QString, consultaEntidade);
    auto d = std::make_shared<DadosFixos>();
    if (naReferencia)
        d->respostasPcasp.append(
            {QStringLiteral("from TABCATEC"),
             pacote(colunasCatec, {{"x", "(/*CONTA*/ LIKE '3311%' OR /*CONTA*/ LIKE '3312%')", "/*CONTA*/ LIKE '2131%'",
                                    "331110100", "213110100"}})});
    else
        d->respostasPcasp.append({QStringLiteral("from TABCATEC"), pacote(colunasCatec, {})});
    // The entity's answer is prepared in every case. An empty result for QX therefore shows that
    // the entity was not asked, not that it had nothing.
    d->respostasEntidade.append({QStringLiteral("tabcatec_sub"),
                                 pacote({QStringLiteral("CATECSUB"), QStringLiteral("EMPENHO_DEBITO"),
                                         QStringLiteral("EMPENHO_CREDITO"), QStringLiteral("CONTA_VARIACAO"),
                                         QStringLiteral("CONTA_COMPETEN")},
                                        {{"x", "/*CONTA*/ = '331119900'", "/*CONTA*/ = '213119900'", "331119900",
                                          "213119900"}})});
    const auto s = servico(uf, QStringLiteral("2020"), d);
    d->consultasPcasp.clear();
    const IPCASPDespesaResultRef r = s->ContasDespesa(natureza);
    QCOMPARE(d->consultasPcasp.size(), 1);
    QCOMPARE(d->consultasPcasp.first(), QStringLiteral("select * from TABCATEC where CATEC = CAST([") + catecPedido
                                            + QStringLiteral("] AS VARCHAR(1000)) and uf = CAST([") + uf
                                            + QStringLiteral("] AS VARCHAR(1000)) and ano = CAST([2020] AS VARCHAR(1000))"));
    if (consultaEntidade.isEmpty()) {
        QVERIFY(d->consultasEntidade.isEmpty());
    } else {
        QCOMPARE(d->consultasEntidade.size(), 1);
        QCOMPARE(d->consultasEntidade.first(), QStringLiteral("select * from tabcatec_sub where catecsub = CAST([") + consultaEntidade
                                                   + QStringLiteral("] AS VARCHAR(1000)) and valido = 'S' and importado = 'N'"));
    }
    QTEST(r->GetFiltroDebito(), "filtroDebito");
    QTEST(r->GetContaDebito(), "contaDebito");
    // The four values go together: without a row they are all empty, and with one the credit side
    // must be filled as well, its marker replaced.
    if (r->GetContaDebito().isEmpty()) {
        QVERIFY(r->GetFiltroCredito().isEmpty());
        QVERIFY(r->GetContaCredito().isEmpty());
    } else {
        QVERIFY(r->GetFiltroCredito().startsWith(QStringLiteral("BALCO ")));
        QVERIFY(r->GetContaCredito().startsWith(QStringLiteral("2131")));
    }
}

void TstPCASPConsultas::contasReceita()
{
    auto d = std::make_shared<DadosFixos>();
    // The flag moves the revenue variant to SP, but the code is still cut to the length of RS.
    // SP's own length for 2019 would be 10, so the expected statement shows that the two choices
    // are separate.
    d->flagReceita = QStringLiteral("S");
    d->respostasPcasp.append(
        {QStringLiteral("from tabreceita"),
         pacote({QStringLiteral("CODRE"), QStringLiteral("FILTRO_VARIACAO"), QStringLiteral("FILTRO_COMPETEN"),
                 QStringLiteral("CONTA_VARIACAO"), QStringLiteral("CONTA_COMPETEN")},
                {{"x", "/*CONTA*/ LIKE '4%' AND /*CONTA*/ <> '4'", "/*CONTA*/ LIKE '1121%'", "411250100", "112110100"}})});
    const auto s = servico(QStringLiteral("RS"), QStringLiteral("2019"), d);
    d->consultasPcasp.clear();
    const IPCASPReceitaResultRef r = s->ContasReceita(QStringLiteral("1.1.1.2.50.0.1.00.00.00.00"));
    // RS keeps 14 characters; its revenue variant is the standard one here
    QCOMPARE(d->consultasPcasp.first(),
             QStringLiteral("select * from tabreceita where codre = CAST([11125001000000] AS VARCHAR(1000)) and uf = CAST([SP] AS "
                            "VARCHAR(1000)) and ano = CAST([2019] AS VARCHAR(1000))"));
    QCOMPARE(r->GetFILTRO_BALCO_PATRIM_V(), QStringLiteral("BALCO LIKE '4%' AND BALCO <> '4'"));
    QCOMPARE(r->GetFILTRO_BALCO_PATRIM_C(), QStringLiteral("BALCO LIKE '1121%'"));
    QCOMPARE(r->GetCONTA_BALCO_PATRIM_V(), QStringLiteral("411250100"));
    QCOMPARE(r->GetCONTA_BALCO_PATRIM_C(), QStringLiteral("112110100"));

    // no row: four empty values
    d->respostasPcasp.clear();
    const IPCASPReceitaResultRef vazio = s->ContasReceita(QStringLiteral("9.9"));
    QVERIFY(vazio->GetCONTA_BALCO_PATRIM_V().isEmpty() && vazio->GetCONTA_BALCO_PATRIM_C().isEmpty()
            && vazio->GetFILTRO_BALCO_PATRIM_V().isEmpty() && vazio->GetFILTRO_BALCO_PATRIM_C().isEmpty());
}

void TstPCASPConsultas::recursoProprio_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("esperado");
    // The text is compared as a whole, spaces and leading zeros included. The zeros do not change
    // the meaning, since the column is cast to an integer: '01' becomes 1 and matches 01.
    QTest::newRow("BA") << "BA" << " ( CAST(F.FONCODIGO AS INTEGER) IN (0,01) ) ";
    QTest::newRow("MS") << "MS" << " ( CAST(F.FONCODIGO AS INTEGER) IN (0,1) ) ";
    QTest::newRow("PI") << "PI" << " ( CAST(F.FONGRUPO AS INTEGER) IN (1,901) ) ";
    QTest::newRow("SP") << "SP" << " ( CAST(F.FONGRUPO AS INTEGER) IN (1,4,91,94) ) ";
    QTest::newRow("MG") << "MG" << " ( CAST(F.VINGRUPO AS INTEGER) IN (000,001) ) ";
    QTest::newRow("RO") << "RO" << " ( CAST(F.FONCODIGO AS INTEGER) IN (00,01) ) ";
    QTest::newRow("PB") << "PB" << " ( CAST(F.FONCODIGO AS INTEGER) IN (00,001,111) ) ";
    QTest::newRow("TO") << "TO" << " ( CAST(F.FONCODIGO AS INTEGER) IN (00) ) ";
    // GO has two conditions joined by OR; the outer parentheses keep them together when a caller
    // adds AND.
    QTest::newRow("GO") << "GO"
                        << " ((CAST(F.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(F.FONCODIGO AS INTEGER) IN "
                           "(90,91,92,93) AND F.VINGRUPO IN ('024','028','032'))) ";
    // QX and SC have no rule and get an empty text, which a caller cannot simply place after an
    // AND.
    QTest::newRow("QX") << "QX" << "";
    QTest::newRow("SC") << "SC" << "";
}

void TstPCASPConsultas::recursoProprio()
{
    QFETCH(QString, uf);
    QTEST(servico(uf, QStringLiteral("2020"))->FiltroRecursoProprio(QStringLiteral("F")), "esperado");
}

void TstPCASPConsultas::naturezaValida_data()
{
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<bool>("analitica");
    QTest::addColumn<bool>("esperado");
    // A synthetic nature is accepted only when the second argument is false; an analytic one
    // passes either way. 3.3.90 lacks its element and so matches no row.
    QTest::newRow("synthetic, analytic only") << "3.3.90.30.01" << true << false;
    QTest::newRow("synthetic, any") << "3.3.90.30.01" << false << true;
    QTest::newRow("analytic, analytic only") << "3.3.90.39.00" << true << true;
    QTest::newRow("analytic, any") << "3.3.90.39.00" << false << true;
    QTest::newRow("missing") << "3.3.90.30.55" << false << false;
    QTest::newRow("short code") << "3.3.90" << false << false;
}

void TstPCASPConsultas::naturezaValida()
{
    QFETCH(QString, natureza);
    QFETCH(bool, analitica);
    auto d = std::make_shared<DadosFixos>();
    // The national rows are asked under the state ZZ, which stands in the statement as a literal
    // and so can serve as the fragment here.
    d->respostasPcasp.append({QStringLiteral("uf = 'ZZ'"), nacional()});
    const auto s = servico(QStringLiteral("QX"), QStringLiteral("2021"), d);
    d->consultasPcasp.clear();
    QTEST(s->NaturezaDespesaValida(natureza, analitica), "esperado");
    // a second question answers from the cache
    s->NaturezaDespesaValida(natureza, !analitica);
    // The opposite flag causes no second query, so the cache is not tied to the flag of the first
    // question.
    QCOMPARE(d->consultasPcasp.size(), 1);
    QCOMPARE(d->consultasPcasp.first(),
             QStringLiteral("select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec where "
                            "uf = 'ZZ' and ano = CAST([2021] AS VARCHAR(1000))"));
}

void TstPCASPConsultas::filtroNatureza_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("esperado");
    // Wraps a filter the way the service does when it adds the two codes ending in 98. The outer
    // parentheses keep the OR from reaching past the filter into the rest of a WHERE.
    const auto mais98 = [](const char* inicio) {
        return QStringLiteral(" ((") + QString::fromLatin1(inicio)
            + QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ");
    };
    QTest::newRow("element") << "QX" << "2021" << "3.3.90.30.01" << "" << " TABCATEC.CATEC LIKE '339030%' ";
    QTest::newRow("modality") << "QX" << "2021" << "3.3.90.31.01" << "" << " TABCATEC.CATEC LIKE '3390%' ";
    QTest::newRow("group") << "QX" << "2021" << "3.3.91.31" << "" << " TABCATEC.CATEC LIKE '33%' ";
    QTest::newRow("category") << "QX" << "2021" << "3.2.91.31" << "" << " TABCATEC.CATEC LIKE '3%' ";
    // With no matching category the pattern is -1, which no numeric code begins with, so the
    // filter matches nothing instead of everything.
    QTest::newRow("no category") << "QX" << "2021" << "5.2.91.31" << "" << " TABCATEC.CATEC LIKE '-1%' ";
    // Category 7 is missing from the rows too, yet it takes this fixed pattern and not -1.
    QTest::newRow("category 7") << "QX" << "2021" << "7.1.00.00" << "" << " TABCATEC.CATEC LIKE '99999999%' ";
    QTest::newRow("GO group 1") << "GO" << "2021" << "3.3.90.94" << "" << " TABCATEC.CATEC LIKE '319094%' ";
    QTest::newRow("QX keeps group") << "QX" << "2021" << "3.3.90.94" << "" << " TABCATEC.CATEC LIKE '3390%' ";
    // Element 01 is missing under 3.3.20, hence 3320; the codes ending in 98 are added because the
    // year and the fifth part match the rule for RR. Changing the year to 2020 or the fifth part
    // to 02 leaves the plain filter.
    QTest::newRow("RR 2021 98-modalities") << "RR" << "2021" << "3.3.20.01.01" << ""
                                           << mais98(" TABCATEC.CATEC LIKE '3320%' ");
    QTest::newRow("RR 2020 without") << "RR" << "2020" << "3.3.20.01.01" << "" << " TABCATEC.CATEC LIKE '3320%' ";
    QTest::newRow("RR 2021 other sub-element") << "RR" << "2021" << "3.3.20.01.02" << "" << " TABCATEC.CATEC LIKE '3320%' ";
    // The second argument replaces the fifth part: 99 does not qualify by itself, 01 does. Two
    // blanks count as no replacement.
    QTest::newRow("RR 2021 via override") << "RR" << "2021" << "3.3.20.01.99" << "01"
                                          << mais98(" TABCATEC.CATEC LIKE '3320%' ");
    QTest::newRow("blank override ignored") << "RR" << "2021" << "3.3.20.01.99" << "  " << " TABCATEC.CATEC LIKE '3320%' ";
    // AL is decided by the first six digits, 332003, so 77 as fifth part does not prevent the
    // addition.
    QTest::newRow("AL 2021 six digits") << "AL" << "2021" << "3.3.20.03.77" << ""
                                        << mais98(" TABCATEC.CATEC LIKE '3320%' ");
    QTest::newRow("SP 2021") << "SP" << "2021" << "3.3.90.93.98" << ""
                             << " (( TABCATEC.CATEC LIKE '3390%' ) OR (TABCATEC.CATEC LIKE '339098%')) ";
}

void TstPCASPConsultas::filtroNatureza()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, natureza);
    QFETCH(QString, sub);
    auto d = std::make_shared<DadosFixos>();
    d->respostasPcasp.append({QStringLiteral("uf = 'ZZ'"), nacional()});
    const auto s = servico(uf, ano, d);
    QTEST(s->FiltroNaturezaDespesa(natureza, sub), "esperado");
    // the cache leaves unfiltered: the validity check still sees every row
    QVERIFY(s->NaturezaDespesaValida(QStringLiteral("4.4.90.52.00"), true));
}

void TstPCASPConsultas::tabelaNacionalVazia()
{
    // With no answer prepared, the national table is empty. The filter is then an empty text, not
    // the -1 pattern, while the validity check answers false.
    const auto s = servico(QStringLiteral("QX"), QStringLiteral("2021"));
    QCOMPARE(s->FiltroNaturezaDespesa(QStringLiteral("3.3.90.30"), QString()), QString());
    QVERIFY(!s->NaturezaDespesaValida(QStringLiteral("3.3.90.30"), false));
}

namespace {

/// The service's queries on the two databases of an installation.
class DadosInstalacao : public IPCASPDataAccess {
public:
    DadosInstalacao(Conexao& pcasp, Conexao& entidade) : referencia(&pcasp), m_entidade(entidade) {}
    PacoteDados ConsultaPCASP(const QString& sql, const Parametros& parametros) override
    {
        return referencia->consultar(sql, parametros);
    }
    PacoteDados ConsultaEntidade(const QString& sql, const Parametros& parametros) override
    {
        return m_entidade.consultar(sql, parametros);
    }
    // Public and a pointer, unlike the entity side, so a test can switch an existing service to
    // another connection. Neither connection is owned here.
    Conexao* referencia;

private:
    Conexao& m_entidade;
};

} // namespace

void TstPCASPConsultas::instalacaoReal()
{
    InstalacaoTeste inst;
    Conexao pcasp, entidade;
    pcasp.setDatabase(inst.caminhos().bancoPcasp);
    entidade.setDatabase(inst.caminhos().bancoAno);
    pcasp.conectar();
    entidade.conectar();
    // the program adds the plan flag to older databases itself
    entidade.executarDireto(QStringLiteral("ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"));
    entidade.executar(QStringLiteral("INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, "
                                     "CONTA_VARIACAO) VALUES ('3.3.90.30.01.05', 'S', 'N', '/*CONTA*/ = ''1''', '331119900')"));
    const auto dados = std::make_shared<DadosInstalacao>(pcasp, entidade);

    // The ALTER TABLE above has to come before the service is used, since it reads the PCASP
    // column from CADCLI.
    TPCASP qx(QStringLiteral("QX"), QStringLiteral("2020"), dados);
    const IPCASPDespesaResultRef despesa = qx.ContasDespesa(QStringLiteral("3.3.90.30.01"));
    QCOMPARE(despesa->GetFiltroDebito(), QStringLiteral("BALCO LIKE '3311%'"));
    QCOMPARE(despesa->GetFiltroCredito(), QStringLiteral("BALCO LIKE '2131%'"));
    QCOMPARE(despesa->GetContaDebito(), QStringLiteral("331110100"));
    QCOMPARE(despesa->GetContaCredito(), QStringLiteral("213110100"));
    // The sub-item inserted above exists in the entity, but QX does not look there.
    QVERIFY(qx.ContasDespesa(QStringLiteral("3.3.90.30.01.05"))->GetContaDebito().isEmpty());

    const IPCASPReceitaResultRef receita = qx.ContasReceita(QStringLiteral("1.1.1.2.50.0.1"));
    QCOMPARE(receita->GetCONTA_BALCO_PATRIM_V(), QStringLiteral("411250100"));
    QCOMPARE(receita->GetFILTRO_BALCO_PATRIM_C(), QStringLiteral("BALCO LIKE '1121%'"));

    QCOMPARE(qx.ContaContrapartida(QStringLiteral("213110100")), QStringLiteral("218910100"));
    QCOMPARE(qx.ContaContrapartida(QStringLiteral("213110200")), QStringLiteral("213110200"));
    QVERIFY(qx.NaturezaDespesaValida(QStringLiteral("3.3.90.30.01"), true));
    // The installation's table differs from nacional(): here 3.3.90.30.01 is analytic, and its 00
    // is not accepted as such.
    QVERIFY(!qx.NaturezaDespesaValida(QStringLiteral("3.3.90.30.00"), true));
    QCOMPARE(qx.FiltroNaturezaDespesa(QStringLiteral("3.3.90.30.01"), QString()),
             QStringLiteral(" TABCATEC.CATEC LIKE '339030%' "));

    // auxiliary files: the name is looked up in upper case; none gives null
    pcasp.executar(QStringLiteral("INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (1, 'LEIAUTE.XSD', '<xs:schema/>')"));
    QCOMPARE(qx.DadosArqAux(QStringLiteral("leiaute.xsd")).toString(), QStringLiteral("<xs:schema/>"));
    QVERIFY(qx.DadosArqAux(QStringLiteral("nada.xsd")).isNull());
    QCOMPARE(qx.DadosArqAux(QStringLiteral("o'brien.xsd")).isNull(), true);
    // a quote in a name is part of the value
    pcasp.executar(QStringLiteral("INSERT INTO ARQ_AUX (CODIGO, NOMEARQ, DADOS) VALUES (2, 'O''BRIEN.XSD', '<a/>')"));
    QCOMPARE(qx.DadosArqAux(QStringLiteral("o'brien.xsd")).toString(), QStringLiteral("<a/>"));
    // codes longer than their columns find nothing
    QVERIFY(qx.ContasDespesa(QStringLiteral("3.3.90.30.01.") + QString(40, QLatin1Char('9')))->GetContaDebito().isEmpty());
    QVERIFY(qx.ContasReceita(QString(40, QLatin1Char('1')))->GetCONTA_BALCO_PATRIM_V().isEmpty());
    QVERIFY(qx.DadosArqAux(QString(200, QLatin1Char('X'))).isNull());

    // RS: a nature missing from the reference table comes from the entity's sub-items
    TPCASP rs(QStringLiteral("RS"), QStringLiteral("2020"), dados);
    const IPCASPDespesaResultRef sub = rs.ContasDespesa(QStringLiteral("3.3.90.30.01.05"));
    QCOMPARE(sub->GetFiltroDebito(), QStringLiteral("BALCO = '1'"));
    QCOMPARE(sub->GetContaDebito(), QStringLiteral("331119900"));
    QVERIFY(sub->GetContaCredito().isEmpty());

    // the natures filter runs in a real query of the entity's natures
    const PacoteDados p = entidade.consultar(QStringLiteral("SELECT CATEC FROM TABCATEC WHERE ")
                                             + QString(qx.FiltroNaturezaDespesa(QStringLiteral("3.3.90.30.01"), QString()))
                                                   .replace(QStringLiteral("'339030%'"), QStringLiteral("'3.3.90.30%'")));
    // The entity's TABCATEC keeps its codes with points, while the filter is written for codes
    // without them, so the query above replaces the pattern first. The rest of the filter runs
    // unchanged.
    QCOMPARE(p.linhas.size(), 1);
    const PacoteDados nada = entidade.consultar(QStringLiteral("SELECT CATEC FROM TABCATEC WHERE ")
                                                + qx.FiltroNaturezaDespesa(QStringLiteral("5.1.00.00"), QString()));
    QCOMPARE(nada.linhas.size(), 0);

    // a missing reference table raises to the caller
    Conexao semTabela;
    semTabela.setDatabase(inst.caminhos().bancoAno);
    semTabela.conectar();
    // The service holds the same dados object, so changing its pointer redirects qx without
    // rebuilding it. The year database serves as the reference here because it lacks the tables
    // asked for.
    dados->referencia = &semTabela;
    QVERIFY_THROWS_EXCEPTION(ErroBanco, qx.DadosArqAux(QStringLiteral("leiaute.xsd")));
    QVERIFY_THROWS_EXCEPTION(ErroBanco, qx.ContaContrapartida(QStringLiteral("213110100")));
}

void TstPCASPConsultas::contaContrapartida_data()
{
    QTest::addColumn<bool>("creditoPrimeiro"); // each group's credit stored before its debit
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("esperado");
    // The two stored orders guard against a lookup that merely takes the row after the match. With
    // credits first the rows run 218810100, 211110100, 228810100, so the row after the debit of
    // group 1 is the credit of group 2.
    for (const bool creditoPrimeiro : {false, true}) {
        const char* ordem = creditoPrimeiro ? "credit stored first" : "debit stored first";
        QTest::addRow("%s: debit of group 1", ordem) << creditoPrimeiro << "211110100" << "218810100";
        QTest::addRow("%s: debit of group 2", ordem) << creditoPrimeiro << "221110100" << "228810100";
        // The lookup works from debit to credit: a known credit account gives an empty text, like
        // a missing one, and a debit whose group has no credit gives itself.
        QTest::addRow("%s: credit is empty", ordem) << creditoPrimeiro << "218810100" << "";
        QTest::addRow("%s: lone debit on the last row", ordem) << creditoPrimeiro << "231110100" << "231110100";
        QTest::addRow("%s: missing", ordem) << creditoPrimeiro << "299999999" << "";
        QTest::addRow("%s: prefix is not a match", ordem) << creditoPrimeiro << "2111101" << "";
    }
}

void TstPCASPConsultas::contaContrapartida()
{
    QFETCH(bool, creditoPrimeiro);
    QFETCH(QString, conta);
    InstalacaoTeste inst;
    Conexao pcasp, entidade;
    pcasp.setDatabase(inst.caminhos().bancoPcasp);
    entidade.setDatabase(inst.caminhos().bancoAno);
    pcasp.conectar();
    entidade.conectar();
    entidade.executarDireto(QStringLiteral("ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"));
    // Removes the event's existing rows, so that groups and order come just from the rows inserted
    // below.
    pcasp.executar(QStringLiteral("DELETE FROM GRUPO WHERE EVENTO = '8.13-22'"));
    struct Linha {
        int grupo;
        const char* conta;
        const char* dc;
    };
    QList<Linha> linhas{{1, "211110100", "D"}, {1, "218810100", "C"}, {2, "221110100", "D"}, {2, "228810100", "C"}};
    if (creditoPrimeiro) {
        linhas.swapItemsAt(0, 1);
        linhas.swapItemsAt(2, 3);
    }
    // Appended after the swaps, so it is last in both orders, with nothing following it to be
    // mistaken for its credit.
    linhas.append({3, "231110100", "D"});
    // These rows carry the year 2019 although the service is built for 2020, and the expected
    // results depend on them being the ones asked; the row for 2020 below counts as the other
    // year.
    for (const Linha& l : linhas)
        pcasp.executar(QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF)"
                                      " VALUES (:grupo, :conta, :dc, '8.13-22', '2019', 'QX')"),
                       {{QStringLiteral("grupo"), l.grupo},
                        {QStringLiteral("conta"), QString::fromLatin1(l.conta)},
                        {QStringLiteral("dc"), QString::fromLatin1(l.dc)}});
    // another year's and another plan's rows of the same event are not asked
    pcasp.executar(QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF)"
                                  " VALUES (1, '211110100', 'D', '8.13-22', '2020', 'QX')"));
    // Group 0 has a debit and no credit. If this row were asked, 211110100 could come back as its
    // own counterpart instead of 218810100.
    pcasp.executar(QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF)"
                                  " VALUES (0, '211110100', 'D', '8.13-22', '2019', 'SP')"));
    const auto dados = std::make_shared<DadosInstalacao>(pcasp, entidade);
    TPCASP qx(QStringLiteral("QX"), QStringLiteral("2020"), dados);
    QTEST(qx.ContaContrapartida(conta), "esperado");
}

QTEST_MAIN(TstPCASPConsultas)
#include "tst_pcasp_consultas.moc"
