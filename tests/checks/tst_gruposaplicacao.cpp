// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Application groups and group-detail pairs by state and year, and the
// sizes and bounds of the group lists behind them.
#include "esperadoteste.h"
#include "gruposaplicacao.h"

#include <QtTest>

namespace {

// The split between Invalido and Erro depends on the state. An empty group is refused by PI and
// SP, but is an error for RN in 2020 and for MS, GO and RS.
constexpr auto V = Esperado::Valido;
constexpr auto I = Esperado::Invalido;
constexpr auto E = Esperado::Erro;

} // namespace

// Covers three levels: a group alone, a group with its detail, and the named lists of groups. The
// functions get everything through their arguments, including the question whether the entity is
// the chamber, so no fixture is needed.
class TstGruposAplicacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grupo_data();
    void grupo();
    void camaraMG();
    void aplicacao_data();
    void aplicacao();
    void listas_data();
    void listas();
};

// Each state has its own years of change, and rows are placed next to them. PI accepts 250 in 2015
// and 2017 but not in 2016, so a year cannot be assumed to keep what its neighbours allow.
void TstGruposAplicacao::grupo_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("planoPadrao");
    // Kept as text because blanks, signs and letters are part of what is tested. Unlike the
    // subfunction codes, a group is not reduced to its digits: "-1" stays negative and is refused
    // for RS.
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<Esperado>("esperado");
    struct Caso {
        const char* uf;
        const char* ano;
        bool planoPadrao;
        const char* grupo;
        Esperado esperado;
    };
    // Zeros in front do not matter: "000" is 0 for PI and "001" is 1 for RN. What is read first
    // shows in the rows with the year "abc": GO accepts 500 there, and RS accepts 9, so neither
    // needs the year for it, while PI raises an error. RS takes 0 to 9, tried at both ends with -1
    // and 10 just outside. With the standard chart RR accepts "abc" but still refuses an empty
    // group.
    for (const Caso& c : std::initializer_list<Caso>{
             // QX and the states without rules: everything
             {"QX", "2020", false, "", V},
             {"QX", "2020", false, "abc", V},
             {"QX", "abc", false, "100 ", V},
             {"BA", "2022", false, "x", V},
             {"CE", "abc", false, "abc", V},
             // PI
             {"PI", "2013", false, "", V},
             {"PI", "2013", false, "abc", V},
             {"PI", "2014", false, "", I},
             {"PI", "2016", false, "250", I},
             {"PI", "2015", false, "250", V},
             {"PI", "2017", false, "250", V},
             {"PI", "2017", false, "115", I},
             {"PI", "2018", false, "115", V},
             {"PI", "2018", false, "410", V},
             {"PI", "2019", false, "410", I},
             {"PI", "2021", false, "129", V},
             {"PI", "2022", false, "999", V},
             {"PI", "2022", false, "100", I},
             {"PI", "2022", false, "000", V},
             {"PI", "2022", false, " 120", V},  // leading blanks are read
             {"PI", "2022", false, "120 ", E},  // a trailing one is not
             {"PI", "2022", false, "abc", E},
             {"PI", "abc", false, "120", E},
             // RR
             {"RR", "2013", false, "abc", V},
             {"RR", "2020", true, "abc", V},
             {"RR", "2020", true, "", I},
             {"RR", "2020", false, "abc", E},
             {"RR", "2020", false, "131", V},
             {"RR", "2020", false, "115", I},
             {"RR", "2022", false, "115", V},
             {"RR", "2022", false, "0", I},
             // RN: lists in 2019 and 2020 only
             {"RN", "2019", false, "001", V},
             {"RN", "2019", false, "961", I},
             {"RN", "2020", false, "961", V},
             {"RN", "2020", false, "", E},
             {"RN", "2021", false, "", V},
             {"RN", "2018", false, "abc", V},
             // MS
             {"MS", "2013", false, "abc", V},
             {"MS", "2014", false, "515", V},
             {"MS", "2018", false, "61", V},
             {"MS", "2019", false, "61", I},
             {"MS", "2019", false, "38", V},
             {"MS", "2020", false, "503", I},
             {"MS", "2020", false, "339", V},
             {"MS", "2021", false, "333", I},
             {"MS", "2021", false, "334", V},
             {"MS", "2021", false, "341", V},
             {"MS", "2025", false, "12", I},
             {"MS", "2014", false, "", E},
             // SP
             {"SP", "2020", false, "", I},
             {"SP", "2014", false, "0", V},
             {"SP", "2014", false, "140", I},
             {"SP", "2015", false, "140", V},
             {"SP", "2017", false, "618", V},
             {"SP", "2018", false, "0", I},
             {"SP", "2018", false, "306", V},
             {"SP", "2019", false, "306", I},
             {"SP", "2019", false, "700", V},
             {"SP", "2020", false, "900", V},
             {"SP", "2021", false, "190", V},
             {"SP", "2021", false, "276", V},
             {"SP", "2022", false, "276", I},
             {"SP", "2030", false, "190", V},
             {"SP", "2010", false, "266", I},
             // GO
             {"GO", "2019", false, "750", V},
             {"GO", "abc", false, "500", V},   // 500 and above: the year is not read
             {"GO", "2019", false, "81", I},
             {"GO", "2020", false, "81", V},
             {"GO", "2020", false, "82", I},
             {"GO", "2021", false, "84", V},
             {"GO", "2022", false, "89", V},
             {"GO", "2022", false, "90", I},
             {"GO", "2022", false, "", E},
             // RS
             {"RS", "2020", false, "7", V},
             {"RS", "2020", false, "0", V},
             {"RS", "2020", false, "10", I},
             {"RS", "2020", false, "-1", I},
             {"RS", "abc", false, "9", V},
             {"RS", "2020", false, "", E},
             // MG (not the chamber)
             {"MG", "2019", false, "93", V},
             {"MG", "2019", false, "48", V},
             {"MG", "2019", false, "5", I},
             {"MG", "2020", false, "48", I},
             {"MG", "2020", false, "5", V},
             {"MG", "2021", false, "68", V},
             {"MG", "2021", false, "69", I},
             {"MG", "2022", false, "87", V},
             {"MG", "2022", false, "88", V},
             {"MG", "2022", false, "94", I},
             {"MG", "2017", false, "", E},
         })
        QTest::addRow("%s %s%s '%s'", c.uf, c.ano, c.planoPadrao ? " padrao" : "", c.grupo)
            << QString::fromUtf8(c.uf) << QString::fromUtf8(c.ano) << c.planoPadrao << QString::fromUtf8(c.grupo)
            << c.esperado;
}

void TstGruposAplicacao::grupo()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(bool, planoPadrao);
    QFETCH(QString, grupo);
    // Counts how often the check asks about the chamber. It starts at 0 for each row, because the
    // test method runs once per row.
    int perguntas = 0;
    const auto camara = [&perguntas] {
        ++perguntas;
        // All rows of grupo_data therefore describe an entity that is not the chamber; camaraMG
        // covers the other answer.
        return false;
    };
    // The count is complete when confere returns, and the comparison below relies on that. An
    // answer fetched without need would fail there even if the verdict were right.
    confere([&] { return verificaGrupoVinculo(uf, ano, planoPadrao, grupo, camara); });
    // only MG up to 2019 asks whether the entity is the chamber
    if (uf != QLatin1String("MG") || ano.toInt() > 2019)
        QCOMPARE(perguntas, 0);
}

void TstGruposAplicacao::camaraMG()
{
    // The chamber's groups are not checked up to 2019: an empty or
    // non-numeric group is valid and read as nothing.
    const auto camara = [] { return true; };
    // The same input is an error in grupo_data, where the answer to the chamber question is no.
    // Here the group must not be converted at all, since an exception would fail the test.
    QVERIFY(verificaGrupoVinculo(QStringLiteral("MG"), QStringLiteral("2017"), false, QString(), camara));
    QVERIFY(verificaGrupoVinculo(QStringLiteral("MG"), QStringLiteral("2019"), false, QStringLiteral("abc"), camara));
    // From 2020 being the chamber no longer helps: 48 is refused as it is for any other MG entity.
    // Together with the line above, this fixes 2019 as the last exempt year.
    QVERIFY(!verificaGrupoVinculo(QStringLiteral("MG"), QStringLiteral("2020"), false, QStringLiteral("48"), camara));
}

// Neither the standard chart nor the chamber has a column here, because validaAplicacao takes only
// state, year, group and detail.
void TstGruposAplicacao::aplicacao_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("grupo");
    // Text as well, since its length can matter: for RN in 2019 "000" is valid and "0000" is not,
    // while in 2020 both are.
    QTest::addColumn<QString>("detalhe");
    QTest::addColumn<Esperado>("esperado");
    struct Caso {
        const char* uf;
        const char* ano;
        const char* grupo;
        const char* detalhe;
        Esperado esperado;
    };
    // Blanks are treated differently from state to state. RN and RR accept a group with blanks
    // around it, such as " 560 ", while SP raises an error for "100 " in 2020. For SP from 2021
    // the group 261 has to be written exactly: " 261" and "0261" are refused with detail 1. Its
    // detail is read as a number, so "01" counts as 1, but "1 " is an error. A detail of zeros
    // passes even where only 1 and 2 are allowed.
    for (const Caso& c : std::initializer_list<Caso>{
             // QX and the states without rules
             {"QX", "2020", "", "", V},
             {"QX", "abc", "abc", "abc", V},
             {"PI", "2022", "abc", "", V},
             // SP from 2021: seven groups take only the details 1 and 2
             {"SP", "2021", "261", "1", V},
             {"SP", "2021", "261", "01", V},
             {"SP", "2021", "274", "2", V},
             {"SP", "2021", "261", "3", I},
             {"SP", "2021", " 261", "1", I},
             {"SP", "2021", "0261", "1", I},
             {"SP", "2021", "261", "1 ", E},
             {"SP", "2021", "261", "000", V},
             {"SP", "2021", "261", " 0000 ", V},
             {"SP", "2021", "190", "5", V},
             {"SP", "2021", "286", "5", V},
             {"SP", "2021", "110", "5", I},
             {"SP", "2022", "275", "000", I},   // no longer a group
             // SP before 2021: the detail is not examined
             {"SP", "2020", "110", "000", V},
             {"SP", "2020", "110", "001", I},
             {"SP", "2020", "100", "abc", V},
             {"SP", "2020", "100 ", "000", E},
             {"SP", "2020", "312", "7", V},
             {"SP", "2019", "312", "7", I},
             {"SP", "2019", "306", "000", I},
             {"SP", "2018", "306", "7", V},
             {"SP", "2017", "0", "000", I},     // 0 is no application group
             {"SP", "2014", "266", "7", V},     // up to 2017 the 2017 groups apply
             {"SP", "2017", "110", "7", I},
             {"SP", "2020", "", "000", I},
             {"SP", "2020", "100", "  ", I},
             {"SP", "abc", "", "000", I},       // blank first: the year is not read
             {"SP", "abc", "100", "000", E},
             // RN
             {"RN", "2019", "001", "000", V},
             {"RN", "2019", "001", "0000", I},
             {"RN", "2019", "001", "116", V},
             {"RN", "2019", "560", "000", I},
             {"RN", "2020", "001", "0000", V},
             {"RN", "2020", "001", "040 ", V},
             {"RN", "2020", "001", "60", V},
             {"RN", "2020", "001", "41", I},
             {"RN", "2020", " 560 ", "000", V},
             {"RN", "2020", "001", "abc", E},
             {"RN", "2021", "abc", "xyz", V},
             {"RN", "2020", "", "000", I},
             // RR
             {"RR", "2022", " 115 ", "abc", V},
             {"RR", "2022", "0", "000", I},
             {"RR", "2025", "0", "000", I},
             {"RR", "2021", "0", "000", V},
             {"RR", "2022", "", "000", I},
             {"RR", "2022", "abc", "000", E},
         })
        QTest::addRow("%s %s '%s' '%s'", c.uf, c.ano, c.grupo, c.detalhe)
            << QString::fromUtf8(c.uf) << QString::fromUtf8(c.ano) << QString::fromUtf8(c.grupo)
            << QString::fromUtf8(c.detalhe) << c.esperado;
}

void TstGruposAplicacao::aplicacao()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, grupo);
    QFETCH(QString, detalhe);
    confere([&] { return validaAplicacao(uf, ano, grupo, detalhe); });
}

// Looks at the lists by name, apart from the rules that choose one for a state and year. A failure
// here points at the list's contents, and a failure only in the tests above points at the choice.
void TstGruposAplicacao::listas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<qsizetype>("tamanho");
    // The first and last entries, together with the size, catch a list cut short or extended at
    // either end. An exchange in the middle that keeps the size is left to the single cases.
    QTest::addColumn<qint64>("primeiro");
    QTest::addColumn<qint64>("ultimo");
    struct Lista {
        const char* nome;
        qsizetype tamanho;
        qint64 primeiro;
        qint64 ultimo;
    };
    // The bounds can be checked against the group cases. GO grows by 1, 3 and 5 entries from 2019
    // to 2022 while its last group moves from 80 to 81, 84 and 89, and 90 is refused in 2022.
    // SP-2017 starts at 0 and SP-2018 at 100, in line with group 0 being refused in 2018. MG ends
    // at 93 in all four lists, and 94 is refused.
    for (const Lista& l : std::initializer_list<Lista>{
             {"G27", 27, 0, 530},       {"G42", 42, 100, 560},     {"RN-2019", 54, 1, 990},
             {"RN-2020", 56, 1, 990},   {"SP-2014", 50, 0, 620},   {"SP-2015", 52, 0, 620},
             {"SP-2016", 54, 0, 620},   {"SP-2017", 72, 0, 622},   {"SP-2018", 84, 100, 622},
             {"SP-2019", 116, 100, 700}, {"SP-2020", 123, 100, 900}, {"SP-2021", 124, 100, 900},
             {"SP-2022", 121, 100, 900}, {"D-2017", 20, 100, 600},  {"D-2018", 29, 100, 600},
             {"D-2019", 56, 100, 600},  {"D-2020", 59, 100, 900},  {"D-2021", 61, 100, 900},
             {"PI-2016", 26, 0, 530},   {"PI-2018", 29, 0, 560},   {"PI-2019", 32, 0, 560},
             {"PI-2022", 10, 0, 999},   {"MS-2014", 48, 0, 515},   {"MS-2019", 49, 0, 515},
             {"MS-2020", 67, 0, 515},   {"MS-2021", 65, 0, 515},   {"MG-2019", 38, 0, 93},
             {"MG-2020", 40, 0, 93},    {"MG-2021", 47, 0, 93},    {"MG-2022", 70, 0, 93},
             {"GO-2019", 55, 0, 80},    {"GO-2020", 56, 0, 81},    {"GO-2021", 59, 0, 84},
             {"GO-2022", 64, 0, 89},
         })
        QTest::newRow(l.nome) << QString::fromUtf8(l.nome) << l.tamanho << l.primeiro << l.ultimo;
}

void TstGruposAplicacao::listas()
{
    QFETCH(QString, nome);
    QFETCH(qsizetype, tamanho);
    QFETCH(qint64, primeiro);
    QFETCH(qint64, ultimo);
    // The name is passed on exactly as written in the row, so renaming a list means changing its
    // row too.
    const QList<qint64> lista = listaGruposAplicacao(nome);
    // Compared first because first() and last() need at least one entry. No row expects size 0,
    // and a mismatch leaves the function here, so an empty list never reaches them.
    QCOMPARE(lista.size(), tamanho);
    QCOMPARE(lista.first(), primeiro);
    QCOMPARE(lista.last(), ultimo);
}

QTEST_MAIN(TstGruposAplicacao)
#include "tst_gruposaplicacao.moc"
