// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "decimal.h"
#include "excecoes.h"
#include "win1252.h"

#include <QTest>

#include <limits>

// Pins down the decimal number type and the Windows-1252 conversion, mostly with rows that a
// `_data` slot feeds to the test of the same name. A Decimal is a 64-bit count of units plus a
// number of decimal places, so the rows expect exact integers and exact text, never a tolerance.
// The arithmetic test builds its operands with deTexto and reads results with paraTexto, so a
// parsing error shows up there as well. The slots share no state and can run alone. Input that
// cannot be represented has to end in ErroConversao, not in a wrapped or altered value.
class TstDecimal : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void deTexto_data();
    void deTexto();
    void textoInvalido_data();
    void textoInvalido();
    void comEscala_data();
    void comEscala();
    void aritmetica_data();
    void aritmetica();
    void estouro();
    void win1252TodosOsBytes();
    void win1252Caracteres_data();
    void win1252Caracteres();
    void win1252Recusa_data();
    void win1252Recusa();
};

void TstDecimal::deTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<qint64>("unidades");
    QTest::addColumn<int>("escala");
    QTest::addColumn<QString>("paraTexto");

    QTest::newRow("inteiro") << "123" << qint64(123) << 0 << "123";
    // Trailing zeros count towards the scale: "-1.50" is -150 units at scale 2, not -15 at scale
    // 1.
    QTest::newRow("ponto") << "-1.50" << qint64(-150) << 2 << "-1.50";
    // A comma is read as the decimal separator too, but text is written with a point, so "0,25"
    // comes back as "0.25".
    QTest::newRow("vírgula") << "0,25" << qint64(25) << 2 << "0.25";
    QTest::newRow("espaços e sinal") << "  +7,0 " << qint64(70) << 1 << "7.0";
    QTest::newRow("só fração") << ",5" << qint64(5) << 1 << "0.5";
    // The sign belongs to the units and must survive a zero whole part: -5 units at scale 3 are
    // padded with zeros to "-0.005".
    QTest::newRow("zeros à esquerda da fração") << "-0.005" << qint64(-5) << 3 << "-0.005";
    QTest::newRow("valor grande") << "1234567890123.45" << qint64(123456789012345) << 2
                                  << "1234567890123.45";
    QTest::newRow("máximo") << "9223372036854775807" << std::numeric_limits<qint64>::max() << 0
                            << "9223372036854775807";
}

void TstDecimal::deTexto()
{
    QFETCH(QString, texto);
    QFETCH(qint64, unidades);
    QFETCH(int, escala);
    QFETCH(QString, paraTexto);

    const Decimal d = Decimal::deTexto(texto);
    // Units and scale are compared separately because == ignores the scale, and would let 1.5 pass
    // for 1.50.
    QCOMPARE(d.unidades(), unidades);
    QCOMPARE(d.escala(), escala);
    QCOMPARE(d.paraTexto(), paraTexto);
    // the text reads back as the same number
    QCOMPARE(Decimal::deTexto(d.paraTexto()).unidades(), unidades);
}

void TstDecimal::textoInvalido_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazio") << "";
    QTest::newRow("brancos") << "   ";
    QTest::newRow("letras") << "abc";
    QTest::newRow("só sinal") << "-";
    QTest::newRow("só separador") << ",";
    // There is no thousands separator: a second separator makes the text invalid, so "1.234,56" is
    // refused instead of being read as 1234.56.
    QTest::newRow("dois separadores") << "1.234,56";
    QTest::newRow("expoente") << "1e5";
    QTest::newRow("sinal no meio") << "12-3";
    // Twenty digits exceed the 64-bit maximum of 9223372036854775807, which must be detected
    // during parsing.
    QTest::newRow("fora do limite") << "99999999999999999999";
}

void TstDecimal::textoInvalido()
{
    QFETCH(QString, texto);
    QVERIFY_THROWS_EXCEPTION(ErroConversao, Decimal::deTexto(texto));
}

void TstDecimal::comEscala_data()
{
    QTest::addColumn<Decimal>("valor");
    QTest::addColumn<int>("escala");
    QTest::addColumn<QString>("esperado");

    // A half rounds away from zero: 1005 units at scale 3 are 1.005, which gives 1.01, and the
    // negative row mirrors it to -1.01.
    QTest::newRow("meio para cima") << Decimal(1005, 3) << 2 << "1.01";
    QTest::newRow("meio negativo para baixo") << Decimal(-1005, 3) << 2 << "-1.01";
    QTest::newRow("abaixo do meio") << Decimal(1004, 3) << 2 << "1.00";
    QTest::newRow("negativo abaixo do meio") << Decimal(-1004, 3) << 2 << "-1.00";
    // 2.5 has to become 3; rounding half to even would give 2.
    QTest::newRow("para inteiro") << Decimal(25, 1) << 0 << "3";
    QTest::newRow("para inteiro negativo") << Decimal(-25, 1) << 0 << "-3";
    // Raising the scale multiplies the units and loses nothing: 15 at scale 1 becomes 1500 at
    // scale 3.
    QTest::newRow("mais casas") << Decimal(15, 1) << 3 << "1.500";
    QTest::newRow("mesma escala") << Decimal(-7, 2) << 2 << "-0.07";
}

void TstDecimal::comEscala()
{
    QFETCH(Decimal, valor);
    QFETCH(int, escala);
    QFETCH(QString, esperado);

    const Decimal r = valor.comEscala(escala);
    QCOMPARE(r.escala(), escala);
    QCOMPARE(r.paraTexto(), esperado);
}

void TstDecimal::aritmetica_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("soma");
    QTest::addColumn<QString>("diferenca");
    QTest::addColumn<int>("ordem"); // sign of a - b

    QTest::newRow("décimos") << "0.10" << "0.20" << "0.30" << "-0.10" << -1;
    // The result takes the larger of the two scales: 1.5 is treated as 1.50, and adding 2.25 gives
    // 3.75.
    QTest::newRow("escalas diferentes") << "1.5" << "2.25" << "3.75" << "-0.75" << -1;
    // Equal values compare equal whatever their scale, while the sum and the difference still keep
    // three places.
    QTest::newRow("mesmo valor, outra escala") << "1.5" << "1.500" << "3.000" << "0.000" << 0;
    QTest::newRow("negativos") << "-0.01" << "-0.02" << "-0.03" << "0.01" << 1;
    QTest::newRow("grandes") << "1234567890123.45" << "0.55" << "1234567890124.00" << "1234567890122.90" << 1;
}

void TstDecimal::aritmetica()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, soma);
    QFETCH(QString, diferenca);
    QFETCH(int, ordem);

    const Decimal x = Decimal::deTexto(a), y = Decimal::deTexto(b);
    QCOMPARE((x + y).paraTexto(), soma);
    QCOMPARE((x - y).paraTexto(), diferenca);
    QCOMPARE(x + y, Decimal::deTexto(soma));
    // All six operators are checked against the one expected sign, so they cannot contradict each
    // other: with 0, only ==, <= and >= may be true.
    QCOMPARE(x == y, ordem == 0);
    QCOMPARE(x != y, ordem != 0);
    QCOMPARE(x < y, ordem < 0);
    QCOMPARE(x > y, ordem > 0);
    QCOMPARE(x <= y, ordem <= 0);
    QCOMPARE(x >= y, ordem >= 0);
}

void TstDecimal::estouro()
{
    const Decimal maximo(std::numeric_limits<qint64>::max(), 0);
    QVERIFY_THROWS_EXCEPTION(ErroConversao, maximo + Decimal(1, 0));
    // Adding a decimal place needs ten times the units, so even a change of scale without
    // arithmetic can overflow.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, maximo.comEscala(1));
    // the minimum has no positive counterpart, yet its text is exact
    QCOMPARE(Decimal(std::numeric_limits<qint64>::min(), 2).paraTexto(), "-92233720368547758.08");
}

void TstDecimal::win1252TodosOsBytes()
{
    QByteArray todos;
    // The counter is an int because an 8-bit one would never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        todos.append(char(b));
    const QString texto = deWin1252(todos);
    // One character per byte, including the few bytes to which Windows-1252 assigns no character,
    // such as 0x81; they must also survive the way back.
    QCOMPARE(texto.size(), 256);
    QVERIFY(cabeEmWin1252(texto));
    QCOMPARE(paraWin1252(texto), todos);
}

void TstDecimal::win1252Caracteres_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("bytes");

    // A hexadecimal escape swallows every hex digit that follows it. These literals work because
    // the next character is never 0-9 or a-f; new rows must keep to that or split the literal.
    QTest::newRow("acentos") << "Ação Município" << QByteArray("A\xE7\xE3o Munic\xEDpio");
    // The dash is byte 0x96. Latin-1 has control codes in 0x80-0x9F, so this row tells the two
    // encodings apart.
    QTest::newRow("travessão") << "Ação – Município" << QByteArray("A\xE7\xE3o \x96 Munic\xEDpio");
    QTest::newRow("euro e aspas") << "€ “x” ‘y’ …" << QByteArray("\x80 \x93x\x94 \x91y\x92 \x85");
    QTest::newRow("latin-1 alto") << "ÿ ß ñ Ü" << QByteArray("\xFF \xDF \xF1 \xDC");
    QTest::newRow("quebras de linha") << "a\r\nb" << QByteArray("a\r\nb");
}

void TstDecimal::win1252Caracteres()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, bytes);
    QVERIFY(cabeEmWin1252(texto));
    QCOMPARE(paraWin1252(texto), bytes);
    QCOMPARE(deWin1252(bytes), texto);
}

void TstDecimal::win1252Recusa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("caractere");
    QTest::addColumn<QString>("codigo");

    QTest::newRow("boneco de neve") << "neve ☃ aqui" << "☃" << "U+2603";
    // Neither character fits, and the error is expected to name the first one.
    QTest::newRow("chinês") << "中文" << "中" << "U+4E2D";
    // This character takes two UTF-16 units in a QString; the message must give the whole code
    // point, not one surrogate.
    QTest::newRow("fora do plano básico") << "ok 😀" << "😀" << "U+1F600";
}

void TstDecimal::win1252Recusa()
{
    QFETCH(QString, texto);
    QFETCH(QString, caractere);
    QFETCH(QString, codigo);

    QVERIFY(!cabeEmWin1252(texto));
    try {
        paraWin1252(texto);
        QFAIL("the text was converted");
    } catch (const ErroConversao& e) {
        QVERIFY2(e.mensagem().contains(caractere), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(codigo), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(QLatin1String("WIN1252")), qPrintable(e.mensagem()));
    }
}

QTEST_GUILESS_MAIN(TstDecimal)
#include "tst_decimal.moc"
