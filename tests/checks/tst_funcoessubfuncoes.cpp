// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Function and subfunction codes by state and year, and the sizes of the
// subfunction lists that the states apply.
#include "esperadoteste.h"
#include "funcoessubfuncoes.h"

#include <QtTest>

namespace {

// One case for either check. anoSub comes last and has a default, so rows that don't need it can
// leave it out. When it is empty, the subfunction check goes by ano.
struct Caso {
    const char* uf;
    const char* ano;
    bool planoPadrao;
    const char* codigo;
    Esperado esperado;
    const char* anoSub = ""; // the year given to the subfunction check
};

// Turns the table into test rows. The values are streamed in the column order of colunas, which
// differs from the order in Caso: anoSub goes before esperado. The row name carries every input,
// so cases that share a code but differ in state, year or chart can be told apart.
void linhas(std::initializer_list<Caso> casos)
{
    for (const Caso& c : casos)
        QTest::addRow("%s %s%s '%s' '%s'", c.uf, c.ano, c.planoPadrao ? " padrao" : "", c.codigo, c.anoSub)
            << QString::fromUtf8(c.uf) << QString::fromUtf8(c.ano) << c.planoPadrao << QString::fromUtf8(c.codigo)
            << QString::fromUtf8(c.anoSub) << c.esperado;
}

// Shared by both _data methods so that linhas can fill either. The function test never fetches
// anoSub; the column is there to keep the two layouts equal. A change here needs the same change
// in the streaming order of linhas.
void colunas()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("planoPadrao");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("anoSub");
    QTest::addColumn<Esperado>("esperado");
}

// Invalido is a plain refusal and Erro a failed reading: function 2147483647 still fits 32 bits
// and is merely unknown, while 2147483648 no longer fits.
constexpr auto V = Esperado::Valido;
constexpr auto I = Esperado::Invalido;
constexpr auto E = Esperado::Erro;

} // namespace

// The functions under test take all their input as arguments, so the class holds no state and its
// rows do not depend on one another.
class TstFuncoesSubfuncoes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void funcao_data();
    void funcao();
    void subfuncao_data();
    void subfuncao();
    void listas_data();
    void listas();
};

// The digits are picked out of the text before the number is read, which is why "7a" and "1.2" are
// valid. Text without digits is refused and raises no error.
void TstFuncoesSubfuncoes::funcao_data()
{
    colunas();
    // Both sides of each limit are tried: 28 passes and 29 fails, 77 passes in MT and 78 fails.
    // For RR the order of the tests shows in the inputs. With the standard chart even an
    // unreadable year and an 11-digit code pass, so neither is read. Without it the year decides:
    // 2013 accepts everything, and from 2014 the code is checked.
    linhas({
        // QX and every state without rules of its own: 1 to 28 and 99
        {"QX", "2020", false, "01", V},
        {"QX", "2020", false, "28", V},
        {"QX", "2020", false, "99", V},
        {"QX", "2020", false, "29", I},
        {"QX", "2020", false, "0", I},
        {"QX", "2020", false, "77", I},
        {"QX", "2020", false, "7a", V},       // read as 7
        {"QX", "2020", false, "0031", I},     // 31
        {"QX", "2020", false, "1.2", V},      // 12
        {"QX", "2020", false, "", I},
        {"QX", "2020", false, "abc", I},
        {"QX", "2020", false, " - ", I},
        {"QX", "abc", false, "10", V},        // the year is not read
        {"QX", "2020", false, "2147483647", I},
        {"QX", "2020", false, "2147483648", E}, // beyond 32 bits
        {"QX", "2020", false, "12345678901", E},
        {"PE", "2022", false, "04", V},
        {"SP", "2022", false, "77", I},
        // MT adds 77
        {"MT", "2022", false, "77", V},
        {"MT", "2022", false, "78", I},
        {"MT", "2022", false, "99", V},
        // RR: the standard chart, then the year
        {"RR", "2020", true, "0", V},
        {"RR", "2020", true, "12345678901", V},
        {"RR", "abc", true, "50", V},
        {"RR", "2013", false, "0", V},
        {"RR", "2013", false, "12345678901", V},
        {"RR", "2014", false, "0", I},
        {"RR", "2014", false, "28", V},
        {"RR", "abc", false, "28", E},
        {"RR", "abc", false, "", I},          // no digits: no year read
    });
}

void TstFuncoesSubfuncoes::funcao()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(bool, planoPadrao);
    QFETCH(QString, codigo);
    // The call runs inside confere so that a conversion error counts as the outcome Erro and does
    // not end the test. The expected value is read there from the current row.
    confere([&] { return validaFuncao(uf, ano, planoPadrao, codigo); });
}

// Most states are tried on both sides of the year in which their list changes, with a code that
// enters or leaves it. Shifting such a boundary by one year makes at least one row of the pair
// fail.
void TstFuncoesSubfuncoes::subfuncao_data()
{
    colunas();
    // "31", "031" and "0031" all read as 31, and "-122" as 122 because the sign is no digit. The
    // separate year is stricter: " 2020 " with blanks is an error. For RR the order is the reverse
    // of the function check. In 2013 the standard chart does not help 312, while from 2014 it lets
    // even 12345678901 through unread.
    linhas({
        // QX: the base list, from 2014 without 601 to 604
        {"QX", "2013", false, "601", V},
        {"QX", "2014", false, "601", I},
        {"QX", "2013", false, "605", V},
        {"QX", "2014", false, "605", V},
        {"QX", "2014", false, "604", I},
        {"QX", "2022", false, "031", V},
        {"QX", "2022", false, "31", V},
        {"QX", "2022", false, "0031", V},
        {"QX", "2022", false, "030", I},
        {"QX", "2022", false, "999", V},
        {"QX", "2022", false, "998", I},
        {"QX", "2022", false, "312", I},
        {"QX", "2012", false, "601", I, "2020"}, // the given year overrides the exercise
        {"QX", "2020", false, "601", V, "2013"},
        {"QX", "2020", false, "12.2", V},
        {"QX", "2020", false, " 122 ", V},
        {"QX", "2020", false, "-122", V},
        {"QX", "2020", false, "", I},
        {"QX", "2020", false, "", I, "abc"},     // no digits: no year read
        {"QX", "2020", false, "122", E, "abc"},
        {"QX", "abc", false, "122", E},
        {"QX", "2020", false, "122", E, " 2020 "}, // the given year is not trimmed
        {"QX", "2020", false, "12345678901", E},
        // 12.2 reads 122 everywhere
        {"CE", "2020", false, "12.2", V},
        {"RR", "2020", false, "12.2", V},
        {"MT", "2010", false, "12.2", V},
        {"SP", "2021", false, "12.2", V},
        {"MG", "2022", false, "12.2", V},
        // CE and GO do not read the year
        {"CE", "2000", false, "601", I},
        {"CE", "2000", false, "605", V},
        {"CE", "abc", false, "122", V},
        {"GO", "abc", false, "122", V},
        {"GO", "2022", false, "601", V},
        // RR: year first, then the standard chart
        {"RR", "2013", true, "312", I},
        {"RR", "2013", false, "601", V},
        {"RR", "2014", true, "312", V},
        {"RR", "2014", true, "12345678901", V},
        {"RR", "2014", false, "312", I},
        {"RR", "2014", false, "847", I},
        {"RR", "2014", false, "846", V},
        {"RR", "2014", false, "601", I},
        // PI
        {"PI", "2013", false, "601", V},
        {"PI", "2013", false, "602", I},
        {"PI", "2014", false, "601", I},
        {"PI", "2014", false, "605", V},
        // MS
        {"MS", "2019", false, "602", V},
        {"MS", "2019", false, "603", I},
        {"MS", "2020", false, "602", I},
        // PA
        {"PA", "2017", false, "847", I},
        {"PA", "2017", false, "997", I},
        {"PA", "2017", false, "601", V},
        {"PA", "2018", false, "847", V},
        {"PA", "2018", false, "601", I},
        // MT
        {"MT", "2015", false, "779", V},
        {"MT", "2015", false, "608", I},
        {"MT", "2015", false, "368", V},
        {"MT", "2016", false, "608", V},
        {"MT", "2016", false, "368", I},
        {"MT", "2016", false, "847", I},
        {"MT", "2016", false, "779", V},
        // PE
        {"PE", "2013", false, "609", I},
        {"PE", "2013", false, "601", V},
        {"PE", "2014", false, "609", V},
        {"PE", "2014", false, "847", I},
        // RJ
        {"RJ", "2014", false, "847", I},
        {"RJ", "2014", false, "601", V},
        {"RJ", "2015", false, "601", I},
        // SP: 312 only in 2021
        {"SP", "2020", false, "312", I},
        {"SP", "2020", false, "601", V},
        {"SP", "2021", false, "312", V},
        {"SP", "2021", false, "601", V},
        {"SP", "2022", false, "312", I},
        {"SP", "2022", false, "601", I},
        // MG
        {"MG", "2019", false, "368", V},
        {"MG", "2020", false, "368", I},
        {"MG", "2020", false, "367", V},
    });
}

void TstFuncoesSubfuncoes::subfuncao()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(bool, planoPadrao);
    QFETCH(QString, codigo);
    // Takes the place of ano when it is filled. With "2020" the code 601 is refused although the
    // exercise is 2012, and with "2013" it is accepted although the exercise is 2020.
    QFETCH(QString, anoSub);
    confere([&] { return validaSubfuncao(uf, ano, planoPadrao, codigo, anoSub); });
}

// Pins the size of each list, which catches a code lost or added that the single cases above do
// not happen to try.
void TstFuncoesSubfuncoes::listas_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("ano");
    QTest::addColumn<bool>("planoPadrao");
    // The same type as QList::size(), so the comparison needs no conversion.
    QTest::addColumn<qsizetype>("tamanho");
    struct Lista {
        const char* uf;
        int ano;
        bool planoPadrao;
        qsizetype tamanho;
    };
    // The sizes agree with the cases above. QX falls from 115 to 111 in 2014, which is the four
    // codes 601 to 604. SP rises from 115 to 116 in 2021, the year that admits 312. RR with the
    // standard chart has an empty list in 2014, although validaSubfuncao accepts any code there:
    // empty means nothing to check against, not that everything is refused.
    for (const Lista& l : std::initializer_list<Lista>{
             {"QX", 2013, false, 115}, {"QX", 2014, false, 111}, {"CE", 2010, false, 111},
             {"RR", 2013, false, 115}, {"RR", 2014, false, 110}, {"RR", 2014, true, 0},
             {"PI", 2013, false, 113}, {"PI", 2014, false, 111}, {"MS", 2019, false, 113},
             {"MS", 2020, false, 111}, {"PA", 2017, false, 113}, {"PA", 2018, false, 111},
             {"MT", 2015, false, 113}, {"MT", 2016, false, 114}, {"PE", 2013, false, 112},
             {"PE", 2014, false, 110}, {"RJ", 2014, false, 114}, {"RJ", 2015, false, 110},
             {"SP", 2020, false, 115}, {"SP", 2021, false, 116}, {"SP", 2022, false, 111},
             {"GO", 2030, false, 115}, {"MG", 2019, false, 115}, {"MG", 2020, false, 110},
         })
        QTest::addRow("%s %d%s", l.uf, l.ano, l.planoPadrao ? " padrao" : "")
            << QString::fromUtf8(l.uf) << l.ano << l.planoPadrao << l.tamanho;
}

void TstFuncoesSubfuncoes::listas()
{
    QFETCH(QString, uf);
    QFETCH(int, ano);
    QFETCH(bool, planoPadrao);
    QFETCH(qsizetype, tamanho);
    const QList<qint64> lista = listaSubfuncoes(uf, ano, planoPadrao);
    // Must come before the ends are looked at. QCOMPARE leaves the function on a mismatch, so
    // below this line the list is known to have tamanho entries.
    QCOMPARE(lista.size(), tamanho);
    // first() and last() may not be called on an empty list, so the row with size 0 stops here. MT
    // is tested by size alone; the other lists must start at 31 and end at 999.
    if (tamanho > 0 && uf != QLatin1String("MT")) {
        QCOMPARE(lista.first(), qint64(31));
        QCOMPARE(lista.last(), qint64(999));
    }
}

QTEST_MAIN(TstFuncoesSubfuncoes)
#include "tst_funcoessubfuncoes.moc"
