// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// MG's maps from an application-code group, MG's configured chamber, and
// the revenue-source links read from the reference database.
#include "entidadesteste.h"
#include "excecoes.h"

#include <QtTest>

// The slots share one set of databases: initTestCase adds the link rows once and no later slot
// writes any, so the tests may run alone or in any order. A slot whose name ends in _data supplies
// the rows for the slot of the same name without the suffix. The tests go from the number maps and
// the chamber rule to the link lookup, and then to the two methods that apply its result to a
// source.
class TstMapasCodigos : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;

    // With semReferencia true the object points at a reference database that does not exist, so a
    // lookup that does run throws ErroBanco; the tests use this to prove that no lookup took
    // place. Each test is done with one returned reference before it asks for the next, so nothing
    // here relies on an earlier object staying valid.
    TVerificacoesCadastro& objeto(const char* uf, const char* ano = "2020", bool semReferencia = false)
    {
        // The object's CNPJ is cgcDemo, the same text that camara() later puts in the chamber
        // setting to obtain a match.
        return m_entidades->objeto(QString::fromLatin1(uf), QString::fromLatin1(ano), false, EntidadesTeste::cgcDemo,
                                   semReferencia);
    }

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls this once, after the last test, so the rows inserted at the start last for the
    // whole run.
    void cleanupTestCase() { m_entidades.reset(); }
    void mapasMG_data();
    void mapasMG();
    void camara();
    void vinculos_data();
    void vinculos();
    void filtrosGO();
    void validaEMonta();
    void semConsulta();
    void falhaDaConsulta();
};

// These rows come on top of links that the demo reference database already holds. The values 100,
// 101 and 102 expected later are not inserted here, so a change to the demo's own links also
// changes the results of this test.
void TstMapasCodigos::initTestCase()
{
    m_entidades = std::make_unique<EntidadesTeste>();
    auto c = m_entidades->referenciaPropria();
    // The default year matches that of objeto(), so a row is visible to the default object unless
    // it names another year.
    const auto vinculo = [&](const char* uf, const char* codre, const char* origem, const char* frg, const char* frc,
                             const char* vingrupo, const char* exercicio = "2020") {
        // A null pointer becomes an invalid QVariant, which is bound as NULL, while an empty
        // literal stays empty text. The two must remain apart because the rows below use both.
        const auto texto = [](const char* t) { return t ? QVariant(QString::fromLatin1(t)) : QVariant(); };
        c->executar(QStringLiteral("INSERT INTO TABRECEITA_FONTE (CODRE, EXERCICIO, UF, FONTE_ORIGEM, FRG, FRC, "
                                   "VINGRUPO) VALUES (:codre, :exercicio, :uf, :origem, :frg, :frc, :vingrupo)"),
                    {{QStringLiteral("codre"), texto(codre)},
                     {QStringLiteral("exercicio"), texto(exercicio)},
                     {QStringLiteral("uf"), texto(uf)},
                     {QStringLiteral("origem"), texto(origem)},
                     {QStringLiteral("frg"), texto(frg)},
                     {QStringLiteral("frc"), texto(frc)},
                     {QStringLiteral("vingrupo"), texto(vingrupo)}});
    };
    // MG: deductions (beginning with 9) that share eight digits and differ
    // at the tenth, and codes beginning with 999
    vinculo("MG", "9.5.1.1.1.2.50.0.1", "N", nullptr, nullptr, "201");
    // Its digits are 9511125009 against 9511125001 in the row above, so a search cut to eight or
    // nine digits would return both and one cut to ten can tell them apart.
    vinculo("MG", "9.5.1.1.1.2.50.0.9", "N", nullptr, nullptr, "202");
    vinculo("MG", "9.9.9.1.1.1.2.50.0.1", "N", nullptr, nullptr, "301");
    // The first eight digits are 99911125, as in the row for 301, so a search by eight digits has
    // to find both although the codes differ from the ninth digit on.
    vinculo("MG", "9.9.9.1.1.1.2.59.9.9", "N", nullptr, nullptr, "302");
    // Here the eighth digit is 6 (99911126), which keeps 303 out of the search that finds 301 and
    // 302.
    vinculo("MG", "9.9.9.1.1.1.2.60.0.0", "N", nullptr, nullptr, "303");
    // MG: linked sources 1500 and 1501, a blank one last, another year, another state
    vinculo("MG", "1.3.2.1.00.1.1", "N", nullptr, nullptr, "1500");
    // The same code with a second source: the lookup has to join several rows into one list,
    // giving "1500, 1501".
    vinculo("MG", "1.3.2.1.00.1.1", "N", nullptr, nullptr, "1501");
    // A blank value must not leave an empty item in the list. Its code, 13210012, is reached by
    // the shorter search 1321001 together with 13210011.
    vinculo("MG", "1.3.2.1.00.1.2", "N", nullptr, nullptr, "  ");
    // The objects work in 2020, so 1600 must not turn up; validaEMonta() checks that it is
    // refused.
    vinculo("MG", "1.3.2.1.00.1.1", "N", nullptr, nullptr, "1600", "2021");
    // SP has a row for the very code that the SP case asks for. Its empty result therefore shows
    // that the state is not looked up, not merely that it lacks data.
    vinculo("SP", "1.3.2.1.00.1.1", "N", nullptr, nullptr, "1700");
    // GO: by source group and code
    vinculo("GO", "9.1.7.1.8.01.2.1.1", "N", "90", "900", "900");
    // Cut to eight digits this is 91718012, the same as the row for 900, while the row for 902
    // gives 91718020 and stays out.
    vinculo("GO", "9.1.7.1.8.01.2.9.9", "N", "90", "901", "901");
    vinculo("GO", "9.1.7.1.8.02.0.0.0", "N", "91", "902", "902");
    // Cut to seven digits this code is 1718012, the same as for the searched 1.7.1.8.01.2.1, so
    // the blank row is matched and must then be dropped from the list.
    vinculo("GO", "1.7.1.8.01.2.9", "N", "10", "", "");  // blank values, last by code
}

// In each mapped row the first digit of the group repeats the iduso, as in 48, which gives 1 and
// 11. A number without a mapping gives two empty texts, so a new row must fill both columns or
// neither.
void TstMapasCodigos::mapasMG_data()
{
    QTest::addColumn<QString>("vingrupo");
    QTest::addColumn<QString>("iduso");
    QTest::addColumn<QString>("grupo");

    const auto linha = [](const char* v, const char* i, const char* g) {
        // The quotes in the row name keep '', '   ' and ' 70' distinguishable in the test log.
        QTest::addRow("'%s'", v) << QString::fromLatin1(v) << QString::fromLatin1(i) << QString::fromLatin1(g);
    };
    linha("0", "0", "00");
    linha("70", "0", "00");
    linha("2", "1", "10");
    linha("48", "1", "11");
    linha("54", "1", "11");
    linha("59", "1", "11");
    linha("55", "1", "12");
    linha("78", "1", "13");
    linha("88", "1", "14");
    linha("1", "2", "20");
    linha("67", "2", "21");
    linha("43", "2", "22");
    linha("6", "2", "23");
    linha("73", "2", "24");
    linha("89", "2", "25");
    linha("29", "3", "30");
    linha("56", "3", "31");
    linha("42", "3", "32");
    // Three different numbers, 3, 81 and 93, share one result, so the map cannot be reversed.
    linha("3", "4", "40");
    linha("81", "4", "40");
    linha("93", "4", "40");
    // The text is read as a number: a leading zero or a leading blank gives the same result as 70.
    // A trailing blank is refused, as camara() checks.
    linha("070", "0", "00");
    linha(" 70", "0", "00");
    // A number that lies between or outside the mapped ones is no error; both methods answer with
    // empty text.
    linha("9", "", "");
    linha("25", "", "");
    linha("41", "", "");
    linha("94", "", "");
    linha("-1", "", "");
    // Blank text also gives an empty result and must be caught before the conversion, which throws
    // for text such as "7a".
    linha("", "", "");
    linha("   ", "", "");
}

void TstMapasCodigos::mapasMG()
{
    QFETCH(QString, vingrupo);
    QFETCH(QString, iduso);
    QFETCH(QString, grupo);
    TVerificacoesCadastro& v = objeto("MG");
    QCOMPARE(v.RetornaFoniduso_GLAVOMG(vingrupo), iduso);
    QCOMPARE(v.RetornaFongrupo_GLAVOMG(vingrupo), grupo);
}

// Covers the texts that the maps refuse, then the chamber rule with its three conditions: a
// setting that is not empty, a setting equal to the entity's CNPJ, and a year up to 2017. An MG
// entity that is the chamber does not use the revenue-source links.
void TstMapasCodigos::camara()
{
    TVerificacoesCadastro& mg = objeto("MG");
    QVERIFY_THROWS_EXCEPTION(ErroConversao, mg.RetornaFoniduso_GLAVOMG(QStringLiteral("7a")));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, mg.RetornaFongrupo_GLAVOMG(QStringLiteral("70 ")));

    // an empty setting matches no entity, not even one without a CNPJ
    TVerificacoesCadastro& semCgc = m_entidades->objeto(QStringLiteral("MG"), QStringLiteral("2017"), false, QString());
    // Both the setting and the entity's CNPJ are empty here and the year is 2017, so a plain
    // comparison would find them equal and take the entity for the chamber.
    semCgc.setCnpjCamaraTelvoMG(QString());
    QVERIFY(!semCgc.Verifica_CamaraTelvoMG());
    QVERIFY(semCgc.utilizaVinculoReceitaFonte());

    // the chamber up to 2017, compared character for character
    TVerificacoesCadastro& mg2017 = objeto("MG", "2017", true);
    mg2017.setCnpjCamaraTelvoMG(EntidadesTeste::cgcDemo);
    QVERIFY(mg2017.Verifica_CamaraTelvoMG());
    QVERIFY(!mg2017.utilizaVinculoReceitaFonte());
    // no lookup runs for it (its reference database does not exist)
    QCOMPARE(mg2017.RetornaFiltroVincReceita(QStringLiteral("1.3.2.1.00.1.1"), QStringLiteral("vingrupo"),
                                             QStringLiteral("vingrupo")),
             QString());
    // Source 9 is not linked to this code, and an MG entity that uses links would refuse it. The
    // chamber accepts it because nothing is checked.
    QVERIFY(mg2017.validaVinculoReceitaFonte(QStringLiteral("1.3.2.1.00.1.1"), QStringLiteral("9"),
                                             QStringLiteral("vingrupo")));
    mg2017.setCnpjCamaraTelvoMG(QStringLiteral("05.132.874/0001-16"));
    QVERIFY(!mg2017.Verifica_CamaraTelvoMG());

    // from 2018 the chamber is any MG entity
    TVerificacoesCadastro& mg2018 = objeto("MG", "2018");
    mg2018.setCnpjCamaraTelvoMG(EntidadesTeste::cgcDemo);
    QVERIFY(!mg2018.Verifica_CamaraTelvoMG());
    QVERIFY(mg2018.utilizaVinculoReceitaFonte());

    // the year is read only for the chamber
    TVerificacoesCadastro& mgX = objeto("MG", "20X0", true);
    // This setting differs from the entity's CNPJ, so the answer is already no and the invalid
    // year 20X0 is never converted.
    mgX.setCnpjCamaraTelvoMG(QStringLiteral("00000000000000"));
    QVERIFY(!mgX.Verifica_CamaraTelvoMG());
    mgX.setCnpjCamaraTelvoMG(EntidadesTeste::cgcDemo);
    // Now the CNPJ matches, the year has to be read, and its conversion throws. Converting the
    // year before comparing the CNPJ would make the check above throw as well.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, mgX.Verifica_CamaraTelvoMG());

    // Of the states tried, GO uses the links without a chamber rule, and SP and QX do not use
    // them.
    QVERIFY(objeto("GO").utilizaVinculoReceitaFonte());
    QVERIFY(!objeto("SP").utilizaVinculoReceitaFonte());
    QVERIFY(!objeto("QX").utilizaVinculoReceitaFonte());
}

// A search code loses its dots, is cut to a length that depends on the state and on its first
// digits, and then matches the stored codes that begin with what is left. The expected text is the
// list of values joined by a comma and a blank.
void TstMapasCodigos::vinculos_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("codre");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado");

    // MG: 9 but not 999 keeps ten digits, 999 and the others eight
    QTest::newRow("MG 11 digits, 9") << "MG" << "95111250019" << "vingrupo" << "201";
    // These are nine digits, 951112500, fewer than the ten that are kept, so the search uses them
    // all and finds both 9511125001 and 9511125009. The row above has eleven, is cut to 9511125001
    // and finds 201 alone.
    QTest::newRow("MG 9 digits, 9") << "MG" << "9.5.1.1.1.2.50.0" << "vingrupo" << "201, 202";
    QTest::newRow("MG 999") << "MG" << "9.9.9.1.1.1.2.50.0.1" << "vingrupo" << "301, 302";
    // 132100119 is cut to 13210011 and matches both sources. The upper-case column name must work
    // like the lower-case one.
    QTest::newRow("MG other") << "MG" << "1.3.2.1.00.1.1.9" << "VINGRUPO" << "1500, 1501";
    // Seven digits, 1321001, also reach the row whose value is blank, and the list still has two
    // items.
    QTest::newRow("MG blank skipped") << "MG" << "1.3.2.1.00.1" << "vingrupo" << "1500, 1501";
    QTest::newRow("MG own source left out") << "MG" << "1.1.1.2.50.0.1" << "vingrupo" << "100, 101, 102";
    QTest::newRow("MG no row") << "MG" << "1.9.9.9.99.9.9" << "vingrupo" << "";
    // GO: 9 but not 999 keeps eight digits, the others seven
    QTest::newRow("GO 9") << "GO" << "9.1.7.1.8.01.2.1.1" << "frc" << "900, 901";
    // 17180121 is cut to 1718012, which also matches the blank row 17180129 added above; the two
    // values come from the demo's links.
    QTest::newRow("GO other") << "GO" << "1.7.1.8.01.2.1" << "frc" << "100, 101";
    QTest::newRow("GO blank last") << "GO" << "1.7.1.8.01" << "FRG" << "10, 11";
    // The lookup itself does search this column for GO. Skipping it is left to
    // validaVinculoReceitaFonte and montaFiltroVinculoReceitaFonte, as semConsulta() shows.
    QTest::newRow("GO vingrupo looked up") << "GO" << "1.7.1.8.01.2.1" << "vingrupo" << "100, 101";
    // other states have no links
    QTest::newRow("SP") << "SP" << "1.3.2.1.00.1.1" << "vingrupo" << "";
}

void TstMapasCodigos::vinculos()
{
    QFETCH(QString, uf);
    QFETCH(QString, codre);
    QFETCH(QString, campo);
    QFETCH(QString, esperado);
    TVerificacoesCadastro& v = m_entidades->objeto(uf, QStringLiteral("2020"));
    QCOMPARE(v.RetornaFiltroVincReceita(codre, campo, campo), esperado);
    // The lookup opens the reference connection for itself and must close it again;
    // falhaDaConsulta() checks the same after an error.
    QVERIFY(!v.conexaoPCASP()->conectado());
}

// An extra filter has the form COLUMN=prefix and narrows the linked rows by the beginning of that
// column. An entry that cannot be used is ignored, so it gives the full list and not an empty one.
void TstMapasCodigos::filtrosGO()
{
    TVerificacoesCadastro& go = objeto("GO");
    const QString codre = QStringLiteral("1.7.1.8.01.2.1");
    const auto frc = [&](const QStringList& filtros) {
        return go.RetornaFiltroVincReceita(codre, QStringLiteral("frc"), QStringLiteral("frc"), &filtros);
    };
    QCOMPARE(frc({QStringLiteral("FRG=10")}), QStringLiteral("100"));
    QCOMPARE(frc({QStringLiteral("FRG=1")}), QStringLiteral("100, 101"));  // a prefix
    // Several filters must all hold: FRG=1 alone keeps 100 and 101, and FRC=101 then leaves one.
    QCOMPARE(frc({QStringLiteral("FRG=1"), QStringLiteral("FRC=101")}), QStringLiteral("101"));
    // Filter names are case-sensitive, unlike the name of the column looked up, so "frg" counts as
    // unknown and is ignored.
    QCOMPARE(frc({QStringLiteral("frg=10")}), QStringLiteral("100, 101"));
    // An empty value is ignored, as are the blank value, the unknown column and the entry without
    // an equals sign that follow.
    QCOMPARE(frc({QStringLiteral("FRG=")}), QStringLiteral("100, 101"));
    QCOMPARE(frc({QStringLiteral("FRG=  ")}), QStringLiteral("100, 101"));
    QCOMPARE(frc({QStringLiteral("FRX=1")}), QStringLiteral("100, 101"));
    QCOMPARE(frc({QStringLiteral("FRG")}), QStringLiteral("100, 101"));
    // a value is a value, never SQL
    QCOMPARE(frc({QStringLiteral("FRG=1' OR ''='")}), QString());
    // The text is split at the first equals sign, so the value is "1=0" and matches nothing. A
    // result of 100 and 101 would mean that the filter had been ignored or cut to "1".
    QCOMPARE(frc({QStringLiteral("FRG=1=0")}), QString());
    // MG does not filter
    TVerificacoesCadastro& mg = objeto("MG");
    // The MG rows have no FRG, so this filter would empty the list if it were applied.
    const QStringList filtros{QStringLiteral("FRG=77")};
    QCOMPARE(mg.RetornaFiltroVincReceita(QStringLiteral("1.3.2.1.00.1.1"), QStringLiteral("vingrupo"),
                                         QStringLiteral("vingrupo"), &filtros),
             QStringLiteral("1500, 1501"));
}

// The two methods apply the same rule in two ways: one tests whether a given source begins with a
// linked value, the other writes that test as an SQL condition. They have to agree, or a source
// accepted on entry could be missing from a query.
void TstMapasCodigos::validaEMonta()
{
    TVerificacoesCadastro& mg = objeto("MG");
    const QString codre = QStringLiteral("1.3.2.1.00.1.1");
    const QString campo = QStringLiteral("vingrupo");
    // 150099 begins with 1500 and 15019 with 1501, so longer sources pass; blanks around the
    // source are trimmed first.
    for (const char* fonte : {"1500", "150099", "15019", " 1501 "})
        QVERIFY2(mg.validaVinculoReceitaFonte(codre, QString::fromLatin1(fonte), campo), fonte);
    // The prefix works in one direction: 15 is shorter than 1500 and fails. 1600 is linked to this
    // code, but in 2021.
    for (const char* fonte : {"1502", "15", "1600"})
        QVERIFY2(!mg.validaVinculoReceitaFonte(codre, QString::fromLatin1(fonte), campo), fonte);
    // The text starts with AND and ends with a blank because it is meant to be appended to a WHERE
    // clause that already has a condition. The outer brackets keep the ORs from joining that
    // condition.
    QCOMPARE(mg.montaFiltroVinculoReceitaFonte(QStringLiteral("D.FONTE"), codre, campo),
             QStringLiteral(" AND ((D.FONTE LIKE '1500%') OR (D.FONTE LIKE '1501%')) "));
    // one linked value
    QCOMPARE(mg.montaFiltroVinculoReceitaFonte(QStringLiteral("F"), QStringLiteral("95111250019"), campo),
             QStringLiteral(" AND ((F LIKE '201%')) "));
    // no link: every source passes, no condition
    QVERIFY(mg.validaVinculoReceitaFonte(QStringLiteral("1.9.9.9"), QStringLiteral("1"), campo));
    // An empty text leaves the caller's query unrestricted, which matches the acceptance of any
    // source just above.
    QCOMPARE(mg.montaFiltroVinculoReceitaFonte(QStringLiteral("F"), QStringLiteral("1.9.9.9"), campo), QString());
    // GO: the source group column is looked up, the application-code group is not
    TVerificacoesCadastro& go = objeto("GO");
    // 1019 begins with the linked 101, whereas 102 below begins with neither 100 nor 101.
    QVERIFY(go.validaVinculoReceitaFonte(QStringLiteral("1.7.1.8.01.2.1"), QStringLiteral("1019"),
                                         QStringLiteral("frc")));
    QVERIFY(!go.validaVinculoReceitaFonte(QStringLiteral("1.7.1.8.01.2.1"), QStringLiteral("102"),
                                          QStringLiteral("frc")));
    QCOMPARE(go.montaFiltroVinculoReceitaFonte(QStringLiteral("FRC"), QStringLiteral("1.7.1.8.01.2.1"),
                                               QStringLiteral("frc")),
             QStringLiteral(" AND ((FRC LIKE '100%') OR (FRC LIKE '101%')) "));
}

void TstMapasCodigos::semConsulta()
{
    // with no reference database, any lookup would fail: none runs here
    TVerificacoesCadastro& go = objeto("GO", "2020", true);
    // The column name is trimmed here and compared without regard to case in the next check;
    // otherwise these spellings would reach the lookup and throw.
    QVERIFY(go.validaVinculoReceitaFonte(QStringLiteral("1.7.1.8"), QStringLiteral("9"), QStringLiteral(" vingrupo ")));
    QCOMPARE(go.montaFiltroVinculoReceitaFonte(QStringLiteral("F"), QStringLiteral("1.7.1.8"),
                                               QStringLiteral("VinGrupo")),
             QString());
    for (const char* uf : {"SP", "QX"}) {
        TVerificacoesCadastro& v = objeto(uf, "2020", true);
        QCOMPARE(v.RetornaFiltroVincReceita(QStringLiteral("1.3.2.1"), QStringLiteral("vingrupo"),
                                            QStringLiteral("vingrupo")),
                 QString());
        QVERIFY(v.validaVinculoReceitaFonte(QStringLiteral("1.3.2.1"), QStringLiteral("9"), QStringLiteral("vingrupo")));
        QCOMPARE(v.montaFiltroVinculoReceitaFonte(QStringLiteral("F"), QStringLiteral("1.3.2.1"),
                                                  QStringLiteral("vingrupo")),
                 QString());
    }
    // blank arguments, and a code without digits
    TVerificacoesCadastro& mg = objeto("MG", "2020", true);
    // Each blank argument is tried in turn: code, source and column. A check that lacks one of
    // them accepts the source without a query.
    QVERIFY(mg.validaVinculoReceitaFonte(QStringLiteral(" "), QStringLiteral("9"), QStringLiteral("vingrupo")));
    QVERIFY(mg.validaVinculoReceitaFonte(QStringLiteral("1.3"), QStringLiteral(" "), QStringLiteral("vingrupo")));
    QVERIFY(mg.validaVinculoReceitaFonte(QStringLiteral("1.3"), QStringLiteral("9"), QString()));
    QCOMPARE(mg.montaFiltroVinculoReceitaFonte(QString(), QStringLiteral("1.3"), QStringLiteral("vingrupo")),
             QString());
    // With its letters and dot removed nothing is left to search for. A prefix search on empty
    // text would match every code, so the lookup is not run.
    QCOMPARE(mg.RetornaFiltroVincReceita(QStringLiteral("a.b"), QStringLiteral("vingrupo"),
                                         QStringLiteral("vingrupo")),
             QString());
    // the lookup that does run reports the missing database
    QVERIFY_THROWS_EXCEPTION(ErroBanco, mg.RetornaFiltroVincReceita(QStringLiteral("1.3"), QStringLiteral("vingrupo"),
                                                                    QStringLiteral("vingrupo")));
}

// A column that does not exist makes the SQL itself fail, with the database present and open,
// unlike the missing database in semConsulta().
void TstMapasCodigos::falhaDaConsulta()
{
    TVerificacoesCadastro& mg = objeto("MG");
    QVERIFY_THROWS_EXCEPTION(ErroBanco, mg.RetornaFiltroVincReceita(QStringLiteral("1.3.2.1.00.1.1"),
                                                                    QStringLiteral("nao_existe"),
                                                                    QStringLiteral("nao_existe")));
    // The connection has to be closed on the error path too, so that the next lookup can open it
    // again.
    QVERIFY(!mg.conexaoPCASP()->conectado());
    // the object goes on working after the failure
    QCOMPARE(mg.RetornaFiltroVincReceita(QStringLiteral("1.3.2.1.00.1.1"), QStringLiteral("vingrupo"),
                                         QStringLiteral("vingrupo")),
             QStringLiteral("1500, 1501"));
    QVERIFY(mg.VALIDA_IDUSO_FR(QStringLiteral("4")));
}

// The class is declared in a source file, so the moc output included below must come after it. The
// macro supplies main(), which makes each test file a program of its own.
QTEST_MAIN(TstMapasCodigos)
#include "tst_mapascodigos.moc"
