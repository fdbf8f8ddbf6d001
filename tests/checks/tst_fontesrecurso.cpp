// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The source-of-funds code check by state and year, and the sizes and bounds
// of the code lists behind it.
#include "esperadoteste.h"
#include "fontesrecurso.h"

#include <QtTest>

#include <algorithm>

namespace {

// The row is named after state, year and code, so a failure shows its whole input; the quotes make
// blanks in the code visible. The refused text stays empty unless a conversion error is expected.
void linha(const char* uf, const char* ano, const char* codigo, Esperado esperado, const char* recusado = "")
{
    QTest::addRow("%s %s '%s'", uf, ano, codigo)
        << QString::fromUtf8(uf) << QString::fromUtf8(ano) << QString::fromUtf8(codigo) << esperado
        << QString::fromUtf8(recusado);
}

void valido(const char* uf, const char* ano, const char* codigo)
{
    linha(uf, ano, codigo, Esperado::Valido);
}

// Stands for a call that returns false, as opposed to erro(), where the call must throw.
void invalido(const char* uf, const char* ano, const char* codigo)
{
    linha(uf, ano, codigo, Esperado::Invalido);
}

/// The conversion error, naming the text that is not an integer.
void erro(const char* uf, const char* ano, const char* codigo, const char* recusado)
{
    linha(uf, ano, codigo, Esperado::Erro, recusado);
}

} // namespace

// Works at two levels: valida() goes through the public check by state and year, while listas()
// and pertence() look straight into the code lists by name. A wrong list entry can thus be told
// from a wrong choice of list.
class TstFontesRecurso : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valida_data();
    void valida();
    void listas_data();
    void listas();
    void pertence_data();
    void pertence();
};

// Besides the accepted codes, the rows fix which input is looked at first. That order decides
// between a refusal and a conversion error when both year and code are bad, and it differs from
// state to state.
void TstFontesRecurso::valida_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<Esperado>("esperado");
    QTest::addColumn<QString>("recusado");

    // QX from 2022
    valido("QX", "2022", "15000000");
    valido("QX", "2022", "25993120");
    valido("QX", "2022", "97077071");
    valido("QX", "2022", "98800000");
    valido("QX", "2030", "15000000");
    invalido("QX", "2022", "17060000");  // a PA code
    invalido("QX", "2022", "10010000");  // a 2020-2021 code
    invalido("QX", "2022", "");
    invalido("QX", "2022", "   ");
    invalido("QX", "2022", "\t\r\n");
    erro("QX", "2022", "1.500.0000", "1.500.0000");
    erro("QX", "2022", "abc", "abc");
    // Codes are compared as numbers, so a leading zero or a plus sign makes no difference:
    // 015000000 is 15000000.
    valido("QX", "2022", "015000000");
    valido("QX", "2022", "+15000000");
    invalido("QX", "2022", "-15000000");
    // The integer reading is lopsided: a trailing blank is an error, while the leading blank in
    // the next row is accepted.
    erro("QX", "2022", "15000000 ", "15000000 ");
    valido("QX", "2022", " 15000000"); // leading blanks are skipped by the integer reading
    erro("QX", "2022", "-", "-");
    // The two ends of the 32-bit range can still be read and are merely not in the list. One step
    // beyond, 2147483648 and -2147483649 are conversion errors.
    invalido("QX", "2022", "2147483647");
    invalido("QX", "2022", "-2147483648");
    erro("QX", "2022", "2147483648", "2147483648");
    erro("QX", "2022", "-2147483649", "-2147483649");
    erro("QX", "20X2", "15000000", "20X2");
    invalido("QX", "20X2", "");  // emptiness is tested before the year is read
    // QX 2020 and 2021
    valido("QX", "2021", "10015173");
    valido("QX", "2021", "24202151");
    valido("QX", "2020", "10010000");
    valido("QX", "2020", "29903120");
    invalido("QX", "2021", "15000000");
    // A year before the first list refuses the code instead of letting it through, whereas AL
    // below accepts anything before 2022.
    invalido("QX", "2019", "10010000");

    // AL: nothing before 2022, the QX list from then on
    valido("AL", "2021", "");
    // Before 2022 the code is not read at all, so even "abc" passes without a conversion error.
    valido("AL", "2021", "abc");
    erro("AL", "20X1", "", "20X1");  // the year is read before the code
    valido("AL", "2022", "97077071");
    invalido("AL", "2022", "17060000");
    invalido("AL", "2022", " ");
    erro("AL", "2022", "1.500.0000", "1.500.0000");

    // A state without rules reads neither the year nor the code.
    valido("SP", "20X2", "abc");
    valido("SP", "2022", "");

    // PA
    valido("PA", "2018", "10010000");
    valido("PA", "2018", "1001");
    // The first four digits are the code and the next four a year: 2950 and 2017, which is earlier
    // than the exercise 2018. With 2018 as the year part, code 2001 is refused below.
    valido("PA", "2018", "29502017");
    valido("PA", "2018", "20012017");
    invalido("PA", "2018", "20012018");
    invalido("PA", "2018", "2001");  // no year part: the exercise year, not an earlier one
    // Four blanks in place of the year count as no year part, giving the same refusal as the bare
    // 2001.
    invalido("PA", "2018", "2001    ");
    invalido("PA", "2018", "10000000");
    invalido("PA", "2018", "");
    // The text is cut before it is converted, so the error names the first four characters,
    // "1.00", and not the whole code. In the next row only the year part "20X7" is at fault.
    erro("PA", "2018", "1.001", "1.00");
    erro("PA", "2018", "200120X7", "20X7");
    erro("PA", "20X8", "", "20X8");  // the year is read before the code
    invalido("PA", "2017", "10010000");
    // 2019 to 2021 are checked by the shape of the official tables.
    valido("PA", "2019", "10010000");
    valido("PA", "2019", "29900000");
    // One below the lowest accepted code, 10010000; 29900001 is likewise one above the accepted
    // 29900000. 19950000 lies between the two and is still refused, so a simple range test would
    // not do.
    invalido("PA", "2019", "10009999");
    invalido("PA", "2019", "29900001");
    invalido("PA", "2019", "19950000");
    invalido("PA", "2019", "30010000");
    invalido("PA", "2019", "");
    valido("PA", "2020", "11111111");
    // First digits 1 and 2 do not follow the same rule: 11111111 passes while 21111111 is refused,
    // and 21111112 passes again.
    invalido("PA", "2020", "21111111");
    valido("PA", "2020", "21111112");
    valido("PA", "2021", "10011111");
    valido("PA", "2021", "20010000");
    invalido("PA", "2021", "20011111");
    invalido("PA", "2021", "20013120");
    valido("PA", "2022", "15003110");
    valido("PA", "2022", "17060000");
    valido("PA", "2022", "15000000");
    // The code 15000000 is accepted just above, but its counterpart starting with 2 is not, so one
    // half of the list cannot be derived from the other.
    invalido("PA", "2022", "25000000");
    invalido("PA", "2022", "15993110");
    invalido("PA", "2022", "97077071");
    invalido("PA", "2022", "");

    // MA
    valido("MA", "2023", "0");
    // Read as a number this is 0, the same code as the row above.
    valido("MA", "2023", "0000");
    invalido("MA", "2023", "1");
    // An empty code is refused before the year is read; with "0" in the next row the year is
    // reached, and 20X3 raises the error.
    invalido("MA", "20X3", "");
    erro("MA", "20X3", "0", "20X3");
    valido("MA", "2018", "7");
    valido("MA", "2018", "57");
    invalido("MA", "2018", "17");
    valido("MA", "2019", "99");
    invalido("MA", "2019", "3");
    valido("MA", "2020", "105000015");
    valido("MA", "2020", "115000049");
    valido("MA", "2020", "224000055");
    invalido("MA", "2020", "99999999");
    invalido("MA", "2020", "293000001");
    valido("MA", "2021", "1090");
    valido("MA", "2021", "1992");
    valido("MA", "2021", "2990");
    invalido("MA", "2021", "2991");
    invalido("MA", "2021", "1116");
    // Code 0 is refused here only because 2017 has no list; MA accepts it in 2023.
    invalido("MA", "2017", "0");

    // RO
    valido("RO", "2020", "104");
    valido("RO", "2020", "9999");
    invalido("RO", "2020", "105");
    valido("RO", "2021", "0");
    invalido("RO", "2015", "0");
    // In a year without a list the code is not converted, so "abc" is refused rather than raising
    // an error.
    invalido("RO", "2015", "abc");
    valido("RO", "2019", "98");
    invalido("RO", "2019", "99");
    valido("RO", "2016", "85");
    valido("RO", "2016", "99");
    invalido("RO", "2016", "86");
    valido("RO", "2017", "97");
    invalido("RO", "2018", "98");
    valido("RO", "2022", "1070");
    invalido("RO", "2022", "1126");
    // Accepted in 2020 but not in 2022, so the lists are not cumulative.
    invalido("RO", "2022", "9999");

    // MT
    valido("MT", "2023", "2000");
    // The change of year works in both directions: 600 is valid in 2022 and no longer in 2023,
    // while 2000 is the reverse.
    invalido("MT", "2023", "600");
    invalido("MT", "2023", "21000");
    valido("MT", "2022", "600");
    valido("MT", "2022", "3120800");
    invalido("MT", "2022", "2000");
    valido("MT", "2021", "25000");
    invalido("MT", "2021", "26000");
    valido("MT", "2021", "81000");
    invalido("MT", "2020", "81000");
    valido("MT", "2019", "23000");
    invalido("MT", "2018", "21000");
    valido("MT", "2016", "21000");
    invalido("MT", "2016", "22000");
    invalido("MT", "2016", "");

    // CE: ten-digit codes, beyond 32 bits
    valido("CE", "2019", "1090000000");
    valido("CE", "2019", "1990000001");
    invalido("CE", "2019", "2001000000");
    valido("CE", "2021", "2990000003");
    valido("CE", "2020", "1001000000");
    invalido("CE", "2020", "1000999999");
    invalido("CE", "2020", "1990000004");
    invalido("CE", "2020", "3001000000");
    valido("CE", "2022", "1500100100");
    valido("CE", "2022", "2500100100");
    // The leading zero makes eleven characters, but the value has ten digits and is accepted. Ten
    // nines below are just not in the list, while 10000000000 is a conversion error: the limit is
    // on the value, not on the length of the text.
    valido("CE", "2022", "01500100100");
    valido("CE", "2022", "1543107000");
    valido("CE", "2022", "1899000002");
    invalido("CE", "2022", "2899000002");
    valido("CE", "2022", "2899000001");
    invalido("CE", "2022", "1800000000");
    invalido("CE", "2022", "1599311000");
    // An eight-digit code is not padded to ten digits; as a number it is simply absent.
    invalido("CE", "2022", "15001001");
    invalido("CE", "2022", "9999999999");
    erro("CE", "2022", "10000000000", "10000000000");
    invalido("CE", "2022", "");

    // PE
    valido("PE", "2021", "10910000");
    valido("PE", "2021", "19790000");
    invalido("PE", "2021", "20010000");
    valido("PE", "2022", "15001001");
    valido("PE", "2022", "98990000");
    valido("PE", "2022", "17003110");
    valido("PE", "2022", "18000000");
    // Valid for QX and PA in the same year but refused here, as PE has a list of its own starting
    // at 15001001.
    invalido("PE", "2022", "15000000");
    invalido("PE", "2022", "97077071");
    invalido("PE", "2022", "18001111");
    invalido("PE", "2022", "");
    invalido("PE", "2020", "10010000");
}

void TstFontesRecurso::valida()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, codigo);
    QFETCH(Esperado, esperado);
    QFETCH(QString, recusado);

    // These rows need the exception and its exact message. Returning from the handler is
    // essential, because reaching QFAIL means that the call ended normally.
    if (esperado == Esperado::Erro) {
        try {
            validaFonroFr(uf, ano, codigo);
        } catch (const ErroConversao& e) {
            QCOMPARE(e.mensagem(), QStringLiteral("'%1' não é um valor inteiro válido").arg(recusado));
            return;
        }
        QFAIL("no conversion error");
    }
    QCOMPARE(validaFonroFr(uf, ano, codigo), esperado == Esperado::Valido);
}

// The counts guard against entries lost or added by an edit. Where a list is also counted by first
// digit, the parts add up to the whole: 99 + 99 + 99 = 297 for listaQX2022 and 95 + 94 = 189 for
// listaPA2022.
void TstFontesRecurso::listas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("primeiroDigito");  // empty: the whole list
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<qint64>("menor");  // -1: not stated
    QTest::addColumn<qint64>("maior");

    // The limits default to -1 so that rows counting one first digit can leave them out.
    const auto l = [](const char* nome, const char* primeiro, int quantidade, qint64 menor = -1, qint64 maior = -1) {
        QTest::addRow("%s %s", nome, primeiro)
            << QString::fromUtf8(nome) << QString::fromUtf8(primeiro) << quantidade << menor << maior;
    };
    l("listaQX2022", "", 297, 15000000, 98800000);
    l("listaQX2022", "1", 99);
    l("listaQX2022", "2", 99);
    l("listaQX2022", "9", 99);
    l("listaQX2020", "", 194, 10010000, 29903120);
    l("listaQX2020", "1", 97);
    l("listaQX2020", "2", 97);
    l("listaPA2022", "", 189);
    l("listaPA2022", "1", 95);
    l("listaPA2022", "2", 94);
    // The limits 1001 and 2950 show that this list holds only the four-digit codes; the year part
    // seen in valida_data() is handled outside it.
    l("listaPA2018", "", 83, 1001, 2950);
    l("listaPA2020Primeiro1", "", 6, 11111111, 11113120);
    l("listaPA2021Primeiro1", "", 22, 10011111, 10013120);
    l("listaCE2022", "", 179);
    l("listaCE2022", "1", 90);
    l("listaCE2022", "2", 89);
    l("listaPE2022", "", 219, 15001001, 98990000);
    l("listaPE2022", "1", 73);
    l("listaPE2022", "2", 73);
    l("listaPE2022", "9", 73);
    l("listaMA2018", "", 28, 0, 57);
    l("listaMA2019", "", 23, 0, 99);
    l("listaMA2021", "", 120, 1001, 2990);
    l("listaMA2021", "1", 61);
    l("listaMA2021", "2", 59);
    l("listaRO2022", "", 26, 0, 3120);
    l("listaRO2020", "", 106, 0, 9999);
    l("listaRO2019", "", 100, 0, 9999);
    l("listaRO2017", "", 99, 0, 99);
    l("listaRO2016", "", 87, 0, 99);
    l("listaMT2022", "", 26, 0, 3120800);
    l("listaMT2021", "", 60, 0, 112000);
    l("listaMT2020", "", 55, 0, 112000);
    l("listaMT2019", "", 43, 0, 70000);
    l("listaMT2017", "", 40, 0, 70000);
    l("listaMT2016", "", 43, 0, 60000);
}

void TstFontesRecurso::listas()
{
    QFETCH(QString, nome);
    QFETCH(QString, primeiroDigito);
    QFETCH(int, quantidade);
    QFETCH(qint64, menor);
    QFETCH(qint64, maior);

    QList<qint64> lista = listaFontes(nome);
    // Order is checked on the whole list before filtering, and it is also what makes first() and
    // last() below the smallest and largest code.
    QVERIFY(std::is_sorted(lista.cbegin(), lista.cend()));
    // An empty first digit is a prefix of any text, so nothing is removed and the whole list is
    // counted.
    lista.removeIf([&](qint64 c) { return !QString::number(c).startsWith(primeiroDigito); });
    QCOMPARE(lista.size(), quantidade);
    // Zero is a real code and the true minimum of several lists, hence a negative mark for "not
    // stated". The size check above has already ruled out an empty list, since every expected
    // count is positive.
    if (menor >= 0)
        QCOMPARE(lista.first(), menor);
    if (maior >= 0)
        QCOMPARE(lista.last(), maior);
}

// Spot checks for single codes, which the counts cannot give: swapping one code for another leaves
// the size unchanged.
void TstFontesRecurso::pertence_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<qint64>("codigo");
    QTest::addColumn<bool>("pertence");

    const auto p = [](const char* nome, qint64 codigo, bool pertence) {
        // The cast makes the argument match %lld whatever type qint64 stands for on the platform.
        QTest::addRow("%s %lld", nome, static_cast<long long>(codigo))
            << QString::fromUtf8(nome) << codigo << pertence;
    };
    p("listaQX2022", 15001001, true);
    p("listaQX2022", 25401070, true);
    p("listaQX2022", 97077072, true);
    p("listaQX2022", 98012151, true);
    // This code and 15003110 belong to listaPA2022, as the rows further down show; their absence
    // here keeps the two lists from being merged.
    p("listaQX2022", 17060000, false);
    p("listaQX2022", 97070000, false);
    p("listaQX2022", 15003110, false);
    p("listaQX2020", 10015173, true);
    p("listaQX2020", 14101111, true);
    p("listaQX2020", 29401401, true);
    p("listaPA2022", 15003110, true);
    p("listaPA2022", 17060000, true);
    p("listaCE2022", 1500100100, true);
}

void TstFontesRecurso::pertence()
{
    QFETCH(QString, nome);
    QFETCH(qint64, codigo);
    QFETCH(bool, pertence);

    QCOMPARE(listaFontes(nome).contains(codigo), pertence);
}

// Needs no graphical application, as the checks and lists here are called directly, without the
// entity fixture or dialogs of the other tests.
QTEST_GUILESS_MAIN(TstFontesRecurso)
#include "tst_fontesrecurso.moc"
