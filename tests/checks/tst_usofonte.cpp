// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The use identifier, source group and source detail code checks by state
// and year: codes accepted and refused at the edges of their lists, blank
// and empty codes, text comparisons, and the conversion errors.
#include "entidadesteste.h"
#include "esperadoteste.h"

#include <QtTest>

namespace {

// Drives three code checks from one table and compares each answer with the outcome the row
// expects. valida_data declares the columns and calls linha to add the rows; valida then runs once
// per row, asks the shared entities for an object of that state and year, sets its chamber CNPJ
// and picks the check to call. The entities are made before the first row and outlive the last, so
// every row sets the chamber afresh. A separate test reads the text of the conversion error.
enum class Checagem { Iduso, Grupo, Codigo };

// Both flags default to false, so a row names just the one that differs, as in {.camara = true}.
struct Opcoes {
    bool planoPadrao = false;
    bool camara = false;  // the entity is the configured MG chamber
};

// The streamed values are matched to the columns of valida_data by position and type, so a change
// of order here needs the same change there.
void linha(Checagem c, const char* uf, const char* ano, const char* codigo, Esperado e, Opcoes o = {})
{
    // Indexed by the enum's integer value: the names must keep the order of Checagem, and a new
    // enumerator needs its name here or the index runs past the array.
    static const char* const nomes[] = {"IDUSO", "GRUPO", "CODIGO"};
    // The row name carries all the inputs, so a failure can be placed without a debugger: linha(G,
    // "PB", "2020", "01", F) gives GRUPO PB 2020 '01'. The quotes make an empty or blank code
    // visible, and the flags add a word only when set.
    QTest::addRow("%s %s %s '%s'%s%s", nomes[int(c)], uf, ano, codigo, o.planoPadrao ? " plano" : "",
                  o.camara ? " camara" : "")
        << c << QString::fromUtf8(uf) << QString::fromUtf8(ano) << QString::fromUtf8(codigo) << e << o.planoPadrao
        << o.camara;
}

constexpr auto V = Esperado::Valido;
constexpr auto F = Esperado::Invalido;
constexpr auto E = Esperado::Erro;
constexpr auto I = Checagem::Iduso;
constexpr auto G = Checagem::Grupo;
constexpr auto C = Checagem::Codigo;

} // namespace

// Lets the enum travel as a test data column. The macro specialises a Qt template, so it stands at
// global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Checagem)

class TstUsoFonte : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;

private Q_SLOTS:
    void initTestCase() { m_entidades = std::make_unique<EntidadesTeste>(); }
    void cleanupTestCase() { m_entidades.reset(); }
    void valida_data();
    void valida();
    void erroNomeiaTexto();
};

// Many rows stand in pairs around an edge, either two codes in one year or one code in two years,
// so a list or year limit that moves by one breaks a row.
void TstUsoFonte::valida_data()
{
    QTest::addColumn<Checagem>("checagem");
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<Esperado>("esperado");
    QTest::addColumn<bool>("planoPadrao");
    QTest::addColumn<bool>("camara");

    // QX, the module's state, has no rules: nothing is converted
    for (Checagem c : {I, G, C}) {
        linha(c, "QX", "2020", "", V);
        linha(c, "QX", "2022", "abc", V);
        linha(c, "QX", "20X0", "1.5", V);
    }

    // use identifier
    linha(I, "PA", "2020", "", F);
    // PA takes 0 to 5 at its edges. The empty code above is a plain refusal while x raises, so
    // emptiness has to be tested before the conversion.
    linha(I, "PA", "2020", "0", V);
    linha(I, "PA", "2020", "5", V);
    linha(I, "PA", "2020", "6", F);
    linha(I, "PA", "2020", "x", E);
    linha(I, "MG", "2020", "", F);
    linha(I, "MG", "2020", "4", V);
    linha(I, "MG", "2020", "5", F);
    // The chamber's wider answer depends on the year as well as on the CNPJ: 7 passes in 2017 and
    // is refused in 2018.
    linha(I, "MG", "2017", "7", V, {.camara = true});
    linha(I, "MG", "2018", "7", F, {.camara = true});
    linha(I, "MS", "2021", "", V);
    linha(I, "MS", "2022", "", F);
    linha(I, "MS", "2021", " ", E);  // blank but not empty: converted
    linha(I, "MS", "2013", "0", F);
    linha(I, "MS", "2013", "2", V);
    linha(I, "MS", "2014", "5", V);
    linha(I, "MS", "2014", "6", F);
    // MA reads the code differently by year: in 2019 abc passes and only emptiness is refused,
    // while 0 passes in 2020 and is refused in 2022.
    linha(I, "MA", "2019", "abc", V);
    linha(I, "MA", "2019", "", F);
    linha(I, "MA", "2020", "0", V);
    linha(I, "MA", "2021", "1", F);
    linha(I, "MA", "2022", "9", V);
    linha(I, "MA", "2022", "0", F);
    linha(I, "MT", "2022", "9", V);
    linha(I, "MT", "2022", "0", F);
    linha(I, "MT", "2021", "0", V);
    linha(I, "MT", "2021", "9", V);
    // 7 is refused in 2021 although 0 and 9 pass, so the accepted codes are a list with a gap and
    // not a range.
    linha(I, "MT", "2021", "7", F);
    linha(I, "MT", "2015", "5", V);
    linha(I, "MT", "2015", "6", F);
    linha(I, "GO", "2020", "5", V);
    linha(I, "GO", "2020", "6", F);
    // The same empty code raises for RN in 2020 and is refused in 2022, so whether emptiness is
    // tested before converting varies by year within one state.
    linha(I, "RN", "2020", "", E);
    linha(I, "RN", "2019", "2", V);
    linha(I, "RN", "2020", "3", F);
    linha(I, "RN", "2021", "abc", V);
    linha(I, "RN", "2022", "9", V);
    linha(I, "RN", "2022", "", F);
    linha(I, "RN", "2018", "x", V);
    linha(I, "CE", "2019", "2", V);
    linha(I, "CE", "2019", "3", F);
    linha(I, "CE", "2018", "", V);
    linha(I, "PI", "2018", "1", F);
    // PI shows the same split: empty raises in 2019 and is refused in 2022, where TO and RR raise.
    linha(I, "PI", "2019", "", E);
    linha(I, "PI", "2021", "2", V);
    linha(I, "PI", "2022", "", F);
    linha(I, "PI", "2022", "9", V);
    linha(I, "TO", "2021", "", V);
    linha(I, "TO", "2022", "", E);
    linha(I, "TO", "2022", "9", V);
    linha(I, "TO", "2022", "3", F);
    linha(I, "RR", "2019", "", F);
    linha(I, "RR", "2021", "2", V);
    linha(I, "RR", "2022", "", E);
    linha(I, "RR", "2022", "9", V);
    linha(I, "RR", "2018", "x", V);
    linha(I, "PB", "2022", "3", F);
    linha(I, "PB", "2022", "9", V);
    linha(I, "PB", "2021", "x", V);
    linha(I, "RO", "2022", "6", V);
    linha(I, "RO", "2022", "7", F);
    linha(I, "RO", "2021", "", V);

    // source group
    linha(G, "PB", "2020", "1", V);
    linha(G, "PB", "2020", "2", V);
    linha(G, "PB", "2020", "01", F);  // compared as text
    linha(G, "PB", "2020", "3", F);
    // From text in 2020, PB has moved to numbers by 2022: the empty code no longer compares
    // unequal but raises.
    linha(G, "PB", "2022", "899", V);
    linha(G, "PB", "2022", "", E);
    linha(G, "RN", "2022", "500", V);
    linha(G, "RN", "2022", "0500", F);  // four characters
    linha(G, "RN", "2022", "50", F);
    linha(G, "RN", "2022", "899", V);
    linha(G, "RN", "2022", "760", V);
    // Three characters long, so the length alone does not make a code acceptable.
    linha(G, "RN", "2022", " 50", F);
    linha(G, "RN", "2021", "560", V);
    linha(G, "RN", "2021", "090", V);
    // Equal to 090 as a number, but refused because the leading zero counts.
    linha(G, "RN", "2021", "90", F);
    linha(G, "RN", "2021", "   ", F);
    // 760 and 803 sit just past accepted codes, 759 and 802. CE and PI refuse 760 in 2022, while
    // RN and RR accept it.
    linha(G, "CE", "2022", "760", F);
    linha(G, "CE", "2022", "803", F);
    linha(G, "CE", "2022", "759", V);
    linha(G, "CE", "2022", "802", V);
    linha(G, "CE", "2022", " ", F);
    linha(G, "CE", "2021", "500", F);
    linha(G, "PI", "2022", "760", F);
    linha(G, "PI", "2022", "803", F);
    linha(G, "PI", "2022", "759", V);
    linha(G, "PI", "2022", "802", V);
    linha(G, "PI", "2013", "", V);
    linha(G, "PI", "2014", "", F);
    linha(G, "PI", "2014", "911", V);
    linha(G, "PI", "2017", "912", F);
    linha(G, "PI", "2018", "960", V);
    // Codes enter PI's list by year: 550 is refused in 2019 and accepted in 2020, 118 is refused
    // in 2020 and accepted in 2021.
    linha(G, "PI", "2019", "550", F);
    linha(G, "PI", "2020", "550", V);
    linha(G, "PI", "2020", "118", F);
    linha(G, "PI", "2021", "118", V);
    // With the standard chart RR accepts 999, which its own list refuses in the same year; a blank
    // code is refused even so.
    linha(G, "RR", "2019", "999", V, {.planoPadrao = true});
    linha(G, "RR", "2019", " ", F, {.planoPadrao = true});
    linha(G, "RR", "2019", "999", F);
    linha(G, "RR", "2019", "550", V);
    linha(G, "RR", "2013", "", V);
    linha(G, "RR", "2016", "911", V);
    linha(G, "RR", "2017", "917", V);
    linha(G, "RR", "2017", "916", F);
    linha(G, "RR", "2018", "450", V);
    linha(G, "RR", "2020", "129", F);
    linha(G, "RR", "2021", "129", V);
    linha(G, "RR", "2022", "760", V);
    linha(G, "TO", "2021", "x", V);
    linha(G, "TO", "2022", "", F);
    linha(G, "TO", "2022", "899", V);
    linha(G, "TO", "2022", "898", V);
    linha(G, "TO", "2022", "897", F);
    linha(G, "RO", "2016", "6", V);
    linha(G, "RO", "2021", "4", F);
    linha(G, "RO", "2022", "9", V);
    linha(G, "RO", "2022", "3", F);
    linha(G, "MA", "2019", "6", V);
    linha(G, "MA", "2020", "3", F);
    linha(G, "MA", "2022", "500", V);
    linha(G, "MA", "2022", "", F);
    linha(G, "PA", "2020", "9", V);
    linha(G, "PA", "2020", "4", F);
    linha(G, "PA", "2020", "", F);
    linha(G, "SP", "2021", "19", V);
    linha(G, "SP", "2020", "19", F);
    // 98 is accepted in 2020 and refused in 2017, when 97 still passes, so SP's upper edge moves
    // with the year.
    linha(G, "SP", "2020", "98", V);
    linha(G, "SP", "2017", "98", F);
    linha(G, "SP", "2017", "97", V);
    linha(G, "MS", "2013", "94", V);
    linha(G, "MS", "2014", "3", F);
    linha(G, "MG", "2020", "40", V);
    linha(G, "MG", "2020", "41", F);
    linha(G, "MG", "2017", "999", V, {.camara = true});
    linha(G, "GO", "2020", "2", V);
    linha(G, "GO", "2020", "3", F);
    linha(G, "MT", "2022", "9", V);
    // 9 passes in 2017, fails in 2018 and passes again in 2022, so no single year limit can decide
    // it.
    linha(G, "MT", "2018", "9", F);
    linha(G, "MT", "2017", "9", V);
    // The conversion is to an integer: 1.0 raises and is not cut down to 1.
    linha(G, "MT", "2020", "1.0", E);

    // source detail code
    linha(C, "RN", "2021", " 0040 ", V);  // trimmed, compared as text
    linha(C, "RN", "2021", "40", F);
    linha(C, "RN", "2021", "2100", V);
    linha(C, "RN", "2022", "1123", F);
    linha(C, "RN", "2022", "1124", V);
    linha(C, "RN", "2019", "x", V);
    linha(C, "TO", "2022", "9020", V);
    linha(C, "TO", "2022", "3120", V);
    linha(C, "TO", "2022", "1123", V);
    linha(C, "TO", "2022", "9021", F);
    linha(C, "TO", "2022", "", F);
    linha(C, "TO", "2021", "", V);
    linha(C, "MT", "2022", "711", V);  // not in the 2022 group list
    linha(C, "MT", "2022", "712", F);
    linha(C, "MT", "2021", "72", V);
    linha(C, "MT", "2019", "72", F);
    linha(C, "MT", "2017", "13", V);
    // 13 passes in 2014, fails in 2016 and returns in 2017; the years cannot be merged into one
    // range.
    linha(C, "MT", "2016", "13", F);
    linha(C, "MT", "2015", "80", V);
    linha(C, "MT", "2014", "13", V);
    linha(C, "PB", "2021", "993", V);
    linha(C, "PB", "2021", "199", V);
    linha(C, "PB", "2020", "199", F);
    linha(C, "PB", "2019", "213", V);
    linha(C, "PB", "2019", "214", F);
    linha(C, "PB", "2022", "3120", V);
    // A blank is refused for PB, whereas the RO row below raises on the same text.
    linha(C, "PB", "2022", " ", F);
    linha(C, "RO", "2015", "0", F);
    linha(C, "RO", "2017", "46", V);
    linha(C, "RO", "2018", "46", F);
    linha(C, "RO", "2020", "", F);
    linha(C, "RO", "2020", " ", E);  // only an empty code is refused unread
    linha(C, "RO", "2022", "899", V);
    linha(C, "MA", "2017", "abc", V);
    linha(C, "MA", "2022", "0", V);
    linha(C, "MA", "2022", "1", F);
    linha(C, "MA", "2019", "35", V);
    linha(C, "MA", "2018", "35", F);
    linha(C, "PA", "2020", "81", V);
    linha(C, "PA", "2020", "82", F);
    linha(C, "MS", "2021", "55", V);
    linha(C, "MS", "2020", "52", F);
    linha(C, "MS", "2013", "505", V);
    linha(C, "GO", "2022", "33", V);
    linha(C, "GO", "2022", "34", F);
    linha(C, "GO", "2019", "80", F);
    linha(C, "GO", "2020", "80", V);
    linha(C, "MG", "2017", "99", V, {.camara = true});
    linha(C, "MG", "2018", "2", V);
    linha(C, "MG", "2018", "3", F);
    linha(C, "RR", "2022", "2151", V);
    linha(C, "RR", "2022", "9010", F);
    linha(C, "RR", "2021", "abc", V);
    // BA gains both 97 and 9 between 2019 and 2020, so the year must be looked at before the code.
    linha(C, "BA", "2020", "97", V);
    linha(C, "BA", "2019", "97", F);
    linha(C, "BA", "2019", "9", F);
    linha(C, "BA", "2020", "9", V);
    linha(C, "BA", "2020", "", F);
}

void TstUsoFonte::valida()
{
    QFETCH(Checagem, checagem);
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, codigo);
    QFETCH(bool, planoPadrao);
    QFETCH(bool, camara);

    TVerificacoesCadastro& v = m_entidades->objeto(uf, ano, planoPadrao);
    // Written on every row, with an empty CNPJ when the row has no chamber, so that no setting
    // from an earlier row can reach this one.
    v.setCnpjCamaraTelvoMG(camara ? EntidadesTeste::cgcDemo : QString());
    // The call goes in as a lambda, so a conversion error arises inside confere and can count as
    // an expected outcome.
    confere([&] {
        switch (checagem) {
        case Checagem::Iduso:
            return v.VALIDA_IDUSO_FR(codigo);
        case Checagem::Grupo:
            return v.VALIDA_GRUPO_FR(codigo);
        case Checagem::Codigo:
            // Leaves the switch for the return below, which gives every path through the lambda a
            // value.
            break;
        }
        return v.VALIDA_CODIGO_FR(codigo);
    });
}

void TstUsoFonte::erroNomeiaTexto()
{
    // a year that is no integer raises where a rule converts it
    TVerificacoesCadastro& v = m_entidades->objeto(QStringLiteral("MS"), QStringLiteral("20X1"));
    try {
        v.VALIDA_IDUSO_FR(QStringLiteral("1"));
        // Reached only if the call returned. It ends the test, so a missing exception cannot pass
        // unnoticed.
        QFAIL("no error");
    } catch (const ErroConversao& e) {
        // The text quoted is the year and not the code, since "1" would convert.
        QCOMPARE(e.mensagem(), QStringLiteral("'20X1' não é um valor inteiro válido"));
    }
    // PA reads the code without the year
    TVerificacoesCadastro& pa = m_entidades->objeto(QStringLiteral("PA"), QStringLiteral("20X1"));
    // The same bad year does no harm here: 3 is accepted and 4 refused. Converting the year ahead
    // of the state's branch would make both calls raise.
    QVERIFY(pa.VALIDA_IDUSO_FR(QStringLiteral("3")));
    QVERIFY(!pa.VALIDA_GRUPO_FR(QStringLiteral("4")));
}

QTEST_MAIN(TstUsoFonte)
#include "tst_usofonte.moc"
