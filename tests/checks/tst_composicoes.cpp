// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// MA's compositions of use identifier, group, code and detail: the lists by
// year, the check with its zero-padding, and the display text.
#include "composicoes.h"
#include "excecoes.h"

#include <QtTest>

// Checks three functions over the same compositions: the list for a state and year, the check of
// four separate parts, and the text that shows the list. Tables filled by the _data slots drive
// the first three tests, one call per row, while the unfiltered text and the unreadable year have
// slots of their own. The rows fix where the year matters: the lists change in 2018, 2019 and
// 2020, and the detail grows from six digits to nine in 2020.
class TstComposicoes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listas_data();
    void listas();
    void valida_data();
    void valida();
    void texto_data();
    void texto();
    void textoSemFiltro();
    void anoInvalido();
};

void TstComposicoes::listas_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    // The column type is qsizetype, so each row wraps its number; a plain int would not match the
    // column and Qt Test would stop.
    QTest::addColumn<qsizetype>("tamanho");
    QTest::addColumn<QString>("primeira");
    QTest::addColumn<QString>("ultima");
    QTest::newRow("MA 2017") << "MA" << "2017" << qsizetype(0) << QString() << QString();
    QTest::newRow("MA 2018") << "MA" << "2018" << qsizetype(56) << "0.1.00.000000" << "0.2.93.000000";
    QTest::newRow("MA 2019") << "MA" << "2019" << qsizetype(57) << "0.1.00.000000" << "0.2.93.000000";
    QTest::newRow("MA 2020") << "MA" << "2020" << qsizetype(73) << "0.1.00.100000000" << "0.2.93.293000000";
    QTest::newRow("MA 2024") << "MA" << "2024" << qsizetype(73) << "0.1.00.100000000" << "0.2.93.293000000";
    // The state is compared with case, so ma gets an empty list.
    QTest::newRow("ma 2018") << "ma" << "2018" << qsizetype(0) << QString() << QString();
    QTest::newRow("QX 2020") << "QX" << "2020" << qsizetype(0) << QString() << QString();
    // For another state the year is not converted, so abc gives an empty list here but raises for
    // MA in anoInvalido().
    QTest::newRow("QX abc") << "QX" << "abc" << qsizetype(0) << QString() << QString();
}

void TstComposicoes::listas()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(qsizetype, tamanho);
    QFETCH(QString, primeira);
    QFETCH(QString, ultima);
    const QStringList l = composicoes(uf, ano);
    QCOMPARE(l.size(), tamanho);
    // first() and last() need a list that is not empty.
    if (tamanho == 0)
        return;
    QCOMPARE(l.first(), primeira);
    QCOMPARE(l.last(), ultima);
    // Sorting a copy and comparing shows that the list comes in ascending order.
    // removeDuplicates() returns how many entries it removed, so zero means that none repeats.
    QStringList ordenada = l;
    ordenada.sort();
    QCOMPARE(l, ordenada);
    QCOMPARE(ordenada.removeDuplicates(), qsizetype(0));
}

void TstComposicoes::valida_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QStringList>("partes");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<QStringList>("depois");
    // Packs the four parts in the order identifier, group, code, detail, for both the input and
    // the expected state afterwards.
    const auto p = [](const char* a, const char* b, const char* c, const char* d) {
        return QStringList{QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c), QString::fromUtf8(d)};
    };
    // The parts are padded with zeros on the left to widths 1, 1, 2 and 6, so 0, 1, 0, 0 becomes
    // 0.1.00.000000, the first entry of the 2018 list.
    QTest::newRow("2018 zeros") << "MA" << "2018" << p("0", "1", "0", "0") << true << p("0", "1", "00", "000000");
    QTest::newRow("2018 14.8") << "MA" << "2018" << p("0", "1", "14", "8") << true << p("0", "1", "14", "000008");
    // Valid in 2018 but not in 2019. The parts stay padded even when the answer is false.
    QTest::newRow("2019 14.8") << "MA" << "2019" << p("0", "1", "14", "8") << false << p("0", "1", "14", "000008");
    QTest::newRow("2019 14.1") << "MA" << "2019" << p("0", "1", "14", "1") << true << p("0", "1", "14", "000001");
    QTest::newRow("2019 35.99") << "MA" << "2019" << p("0", "1", "35", "99") << true << p("0", "1", "35", "000099");
    QTest::newRow("2018 25.57") << "MA" << "2018" << p("", "1", "25", "57") << true << p("0", "1", "25", "000057");
    QTest::newRow("2018 25.58") << "MA" << "2018" << p("0", "1", "25", "58") << false << p("0", "1", "25", "000058");
    QTest::newRow("2020 widened") << "MA" << "2020" << p("0", "1", "0", "100000000") << true
                                  << p("0", "1", "00", "100000000");
    QTest::newRow("2020 new") << "MA" << "2020" << p("0", "2", "24", "224000055") << true
                              << p("0", "2", "24", "224000055");
    // From 2020 the detail is padded to nine digits. A lone 0 becomes nine zeros, which is not the
    // 100000000 accepted above for code 00.
    QTest::newRow("2020 short detail") << "MA" << "2020" << p("0", "1", "00", "0") << false
                                       << p("0", "1", "00", "000000000");
    // Padding only lengthens: a part already longer than its width stays as it is, and then
    // matches nothing.
    QTest::newRow("2018 long part") << "MA" << "2018" << p("00", "1", "0", "0") << false
                                    << p("00", "1", "00", "000000");
    QTest::newRow("2018 empty") << "MA" << "2018" << p("", "", "", "") << false << p("0", "0", "00", "000000");
    // Padding does not look at the characters; 0a already has two, and the composition is refused
    // because it is not in the list.
    QTest::newRow("2018 letter") << "MA" << "2018" << p("0", "1", "0a", "0") << false << p("0", "1", "0a", "000000");
    // Outside 2018 to 2020 the check accepts whatever it gets and pads nothing, although
    // composicoes() still returns a list for 2024.
    QTest::newRow("2021 untouched") << "MA" << "2021" << p("x", "", "", "") << true << p("x", "", "", "");
    QTest::newRow("2017 untouched") << "MA" << "2017" << p("x", "", "", "") << true << p("x", "", "", "");
    QTest::newRow("QX untouched") << "QX" << "2018" << p("", "", "", "") << true << p("", "", "", "");
    QTest::newRow("QX year not read") << "QX" << "abc" << p("", "", "", "") << true << p("", "", "", "");
}

void TstComposicoes::valida()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QStringList, partes);
    QFETCH(bool, valida);
    QFETCH(QStringList, depois);
    // The parts are passed as references into the fetched list, so the padding done by the call
    // shows up in partes and can be compared next.
    QCOMPARE(composicaoValida(uf, ano, partes[0], partes[1], partes[2], partes[3]), valida);
    QCOMPARE(partes, depois);
}

void TstComposicoes::texto_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("desdobro");
    QTest::addColumn<QString>("texto");
    // Entries left out by the filter still count towards the line break. That is why a break
    // stands before the very first match and four matches spread over two lines.
    QTest::newRow("filtered, breaks by the whole list")
        << "MA" << "2018" << "000054"
        << "\r0.1.22.000054  0.1.23.000054  \r0.1.24.000054  0.1.25.000054  ";
    QTest::newRow("nothing found") << "MA" << "2018" << "zzz" << QString();
    QTest::newRow("QX") << "QX" << "2018" << QString() << QString();
    QTest::newRow("MA before the lists") << "MA" << "2017" << QString() << QString();
    // Part of the detail is enough to match. The only match is the last of 73 entries, so the
    // break before it comes from the entries passed over.
    QTest::newRow("2020 one") << "MA" << "2020" << "293" << "\r0.2.93.293000000  ";
}

void TstComposicoes::texto()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, desdobro);
    QFETCH(QString, texto);
    QCOMPARE(composicaoValidaString(uf, ano, desdobro), texto);
}

void TstComposicoes::textoSemFiltro()
{
    // Unfiltered: five to a line, each followed by two blanks.
    const QString todas = composicaoValidaString(QStringLiteral("MA"), QStringLiteral("2019"), QString());
    // Unfiltered text does not begin with a break; otherwise the first piece would be empty and
    // there would be 13 pieces.
    const QStringList linhas = todas.split(u'\r');
    // 57 entries make 11 full lines of five and a last line of two, which the counts of double
    // blanks below confirm.
    QCOMPARE(linhas.size(), 12); // 57 compositions
    QCOMPARE(linhas.first(),
             QStringLiteral("0.1.00.000000  0.1.01.000000  0.1.02.000000  0.1.05.000015  0.1.05.000016  "));
    for (const QString& l : linhas.mid(0, 11))
        QCOMPARE(l.count(QStringLiteral("  ")), 5);
    QCOMPARE(linhas.last().count(QStringLiteral("  ")), 2);
}

// For MA the year has to be an integer, and all three functions raise ErroConversao for 20x8
// instead of returning an empty result.
void TstComposicoes::anoInvalido()
{

    QString a = QStringLiteral("0");
    // The check changes its parts in place, so it needs named variables and cannot take
    // temporaries.
    QString b = a, c = a, d = a;
    QVERIFY_THROWS_EXCEPTION(ErroConversao, composicoes(QStringLiteral("MA"), QStringLiteral("20x8")));
    QVERIFY_THROWS_EXCEPTION(ErroConversao,
                             composicaoValida(QStringLiteral("MA"), QStringLiteral("20x8"), a, b, c, d));
    QCOMPARE(a, QStringLiteral("0"));
    QVERIFY_THROWS_EXCEPTION(ErroConversao,
                             composicaoValidaString(QStringLiteral("MA"), QStringLiteral("20x8"), QString()));
}

QTEST_MAIN(TstComposicoes)
#include "tst_composicoes.moc"
