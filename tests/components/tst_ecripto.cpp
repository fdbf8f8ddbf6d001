// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The scrambler's three forms and its properties that follow each other.
#include "ecripto.h"
#include "excecoes.h"

#include <QtTest>

namespace {
// Four different characters, so a result shows which of them was used at a given position.
const QString chave = QStringLiteral("#%&*");
}

// The expected values are computed from character codes in the tests themselves, so a change to
// the key's order, the offset or the reversal of the text shows up as a failure.
class TstECripto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test function and data row. It also restores the variable that chavePadrao
    // removes, without which the objects made in later tests would start with an empty key.
    void init() { qputenv("NORVA_CHAVE_EMBARALHAMENTO", chave.toLatin1()); }
    void chavePadrao();
    void formaBinConhecida();
    void idaEVolta_data();
    void idaEVolta();
    void propriedadesSeguemUmaAOutra();
    void hexMinusculoENaoHex();
    void forma128();
    void forma128Erros();
    void chaveVazia();
    void chaveAcimaDe255_data();
    void chaveAcimaDe255();
};

void TstECripto::chavePadrao()
{
    TEvCriptografa c;
    QCOMPARE(c.Key(), chave);
    QVERIFY(c.Text().isEmpty() && c.CriptoBin().isEmpty() && c.CriptoHex().isEmpty());
    // A second object is made after the removal, since the first one already has its key.
    qunsetenv("NORVA_CHAVE_EMBARALHAMENTO");
    QVERIFY(TEvCriptografa().Key().isEmpty());
}

void TstECripto::formaBinConhecida()
{
    TEvCriptografa c;
    // one character: XOR with (the key's second character + 1)
    QCOMPARE(c.TextToCriptoBin(QStringLiteral("A")), QString(QChar(char16_t('A' ^ (('%' + 1) % 256)))));
    // "AB" reversed is "BA": masks ('%' + 1) and ('&' + 2)
    const QString esperado = QString(QChar(char16_t('B' ^ ('%' + 1)))) + QChar(char16_t('A' ^ ('&' + 2)));
    // Traced: 'B' (0x42) with 0x26 gives 0x64, then 'A' (0x41) with 0x26 + 2 = 0x28 gives 0x69, so
    // "AB" becomes "di".
    QCOMPARE(c.TextToCriptoBin(QStringLiteral("AB")), esperado);
    // the fifth position wraps to the key's second character again
    const QString cinco = c.TextToCriptoBin(QStringLiteral("00000"));
    // The key index is the position modulo the key's length. Position 5 gives index 1, '%', and
    // the mask 0x25 + 5 = 0x2A; position 4 gives index 0, '#', and the mask 0x23 + 4 = 0x27. Equal
    // characters make the reversal irrelevant here.
    QCOMPARE(cinco.at(4).unicode(), char16_t('0' ^ (('%' + 5) % 256)));
    QCOMPARE(cinco.at(3).unicode(), char16_t('0' ^ (('#' + 4) % 256)));
    // The Hex form is the Bin form with two uppercase digits per character, so "A" gives "67".
    QCOMPARE(c.TextToCriptoHex(QStringLiteral("A")),
             QStringLiteral("%1").arg('A' ^ ('%' + 1), 2, 16, QLatin1Char('0')).toUpper());
}

void TstECripto::idaEVolta_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("voltaPeloHex");
    QTest::newRow("codigo de usuario") << QStringLiteral("000123") << true;
    QTest::newRow("acentos e aspas") << QStringLiteral("JOÃO D'ÁVILA \"CHEFE\"") << true;
    // Long enough for key code plus position to pass 255: at position 300 the key character is
    // '#', and 35 + 300 = 335 wraps to 79. Both directions must wrap alike.
    QTest::newRow("longo") << QString(300, QLatin1Char('x')) << true;
    QTest::newRow("vazio") << QString() << true;
    // above 255 only the Bin form keeps the character
    QTest::newRow("acima de 255") << QStringLiteral("R$ 5 – €") << false;
}

void TstECripto::idaEVolta()
{
    QFETCH(QString, texto);
    QFETCH(bool, voltaPeloHex);
    TEvCriptografa a;
    // A separate object, so its text can come only from the Bin form it is given and not from what
    // the first one remembers.
    TEvCriptografa b;
    a.setText(texto);
    QCOMPARE(a.CriptoBin().size(), texto.size());
    QCOMPARE(a.CriptoHex().size(), texto.size() * 2);
    QCOMPARE(a.CriptoHex(), a.CriptoHex().toUpper());
    // a Bin form written into another scrambler with the same key
    b.setCriptoBin(a.CriptoBin());
    QCOMPARE(b.Text(), texto);
    // The two booleans must be equal, so the wide row also has to fail the Hex round trip: two hex
    // digits hold one byte, and '€' needs more.
    QCOMPARE(a.CriptoHexToText(a.CriptoHex()) == texto, voltaPeloHex);
}

void TstECripto::propriedadesSeguemUmaAOutra()
{
    TEvCriptografa c;
    c.setText(QStringLiteral("usuario 7"));
    const QString bin = c.CriptoBin();
    const QString hex = c.CriptoHex();
    // Text is emptied first, so the values checked below must have been rebuilt from the Hex form.
    c.setText(QString());
    c.setCriptoHex(hex);
    QCOMPARE(c.Text(), QStringLiteral("usuario 7"));
    QCOMPARE(c.CriptoBin(), bin);

    // the same key changes nothing; another one empties all three
    c.setKey(chave);
    QCOMPARE(c.Text(), QStringLiteral("usuario 7"));
    // Stored forms made with the old key would no longer match the new one. Callers must set the
    // key before the text, as is done again here.
    c.setKey(QStringLiteral("!?.,"));
    QVERIFY(c.Text().isEmpty() && c.CriptoBin().isEmpty() && c.CriptoHex().isEmpty());
    c.setText(QStringLiteral("usuario 7"));
    QVERIFY(c.CriptoBin() != bin);
}

void TstECripto::hexMinusculoENaoHex()
{
    TEvCriptografa c;
    c.setText(QStringLiteral("Senha"));
    const QString hex = c.CriptoHex();
    TEvCriptografa d;
    d.setCriptoHex(hex.toLower());
    QCOMPARE(d.Text(), QStringLiteral("Senha"));
    QCOMPARE(d.CriptoHex(), hex.toLower()); // kept as written
    // an odd last digit is ignored; a non-digit counts as -1, no error
    QCOMPARE(c.CriptoHexToText(hex + QLatin1Char('7')), QStringLiteral("Senha"));
    // Only the length is fixed: one pair of digits gives one character, whatever its value.
    QCOMPARE(c.CriptoHexToText(QStringLiteral("ZZ")).size(), 1);
}

void TstECripto::forma128()
{
    TEvCriptografa c;
    const QString texto = QStringLiteral("PERMISSAO SSNN ção");
    const QString f = c.TextToCripto128(texto, 0x3C);
    QVERIFY(f.startsWith(QStringLiteral("3C")));
    // Two digits for the start value, then two per character: 18 characters give 2 + 36 = 38
    // digits.
    QCOMPARE(f.size(), 2 + 2 * texto.size());
    QCOMPARE(f, f.toUpper());
    QCOMPARE(c.TextToCripto128(texto, 0x3C), f); // only the start value is random
    QCOMPARE(c.Cripto128ToText(f), texto);
    // Without a second argument the start value varies between calls, but it travels in the first
    // two digits, so reading needs nothing besides the key.
    QCOMPARE(c.Cripto128ToText(c.TextToCripto128(texto)), texto);
    // The ends and the middle of the byte range. The text also has outer spaces, which must
    // survive even though a text of blanks alone gives nothing.
    for (int inicio : {0, 1, 127, 254, 255})
        QCOMPARE(c.Cripto128ToText(c.TextToCripto128(QStringLiteral(" a b "), inicio)), QStringLiteral(" a b "));
    // blanks only: nothing; a character of code 0 comes back as 255
    QVERIFY(c.TextToCripto128(QStringLiteral("   \t")).isEmpty());
    QCOMPARE(c.Cripto128ToText(c.TextToCripto128(QString(QChar(0)) + QLatin1Char('x'), 10)).at(0).unicode(), char16_t(255));
}

// Unlike the Hex form, this one is strict. A start value with nothing after it, a bad digit in the
// body and a bad digit in the start value all throw, while blank input is simply an empty text.
void TstECripto::forma128Erros()
{
    TEvCriptografa c;
    QVERIFY_THROWS_EXCEPTION(ErroConversao, c.Cripto128ToText(QStringLiteral("3C")));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, c.Cripto128ToText(QStringLiteral("3CG1")));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, c.Cripto128ToText(QStringLiteral("X1A0")));
    QVERIFY(c.Cripto128ToText(QStringLiteral("  ")).isEmpty());
}

// With no key there is no mask to apply. Each direction then returns nothing, so the plain text is
// never handed back as if it were scrambled.
void TstECripto::chaveVazia()
{
    TEvCriptografa c;
    c.setKey(QString());
    c.setText(QStringLiteral("abc"));
    QVERIFY(c.CriptoBin().isEmpty() && c.CriptoHex().isEmpty());
    QVERIFY(c.TextToCripto128(QStringLiteral("abc")).isEmpty());
    QVERIFY(c.CriptoBinToText(QStringLiteral("abc")).isEmpty());
}

void TstECripto::chaveAcimaDe255_data()
{
    QTest::addColumn<QString>("chaveLarga");
    QTest::addColumn<QString>("chaveBaixa");
    // each wide character scrambles as the character of its low byte
    QTest::newRow("L com traco") << QStringLiteral("#\u0141&*") << QStringLiteral("#A&*");
    QTest::newRow("euro") << QStringLiteral("\u20AC%&*") << QStringLiteral("\u00AC%&*");
    QTest::newRow("s longo no fim") << QStringLiteral("#%&\u017F") << QStringLiteral("#%&\u007F");
    // The low bytes are 0x23, 0x45, 0x26 and 0x2A, that is "#E&*", so all four positions are
    // reduced.
    QTest::newRow("todas") << QStringLiteral("\u0123\u0145\u0126\u012A") << QStringLiteral("#E&*");
}

void TstECripto::chaveAcimaDe255()
{
    QFETCH(QString, chaveLarga);
    QFETCH(QString, chaveBaixa);
    TEvCriptografa larga;
    larga.setKey(chaveLarga);
    TEvCriptografa baixa;
    baixa.setKey(chaveBaixa);
    const QString texto = QStringLiteral("PERMISSAO SSNN ção 0042");
    QCOMPARE(larga.TextToCriptoBin(texto), baixa.TextToCriptoBin(texto));
    QCOMPARE(larga.TextToCriptoHex(texto), baixa.TextToCriptoHex(texto));
    // The start value is given explicitly because random ones would make the two outputs differ
    // for reasons other than the key.
    for (int inicio : {0, 0x3C, 255}) {
        const QString f = larga.TextToCripto128(texto, inicio);
        QCOMPARE(f, baixa.TextToCripto128(texto, inicio));
        QCOMPARE(f.size(), 2 + 2 * texto.size());
        QCOMPARE(larga.Cripto128ToText(f), texto);
    }
    QCOMPARE(larga.CriptoBinToText(larga.TextToCriptoBin(texto)), texto);
}

QTEST_GUILESS_MAIN(TstECripto)
#include "tst_ecripto.moc"
