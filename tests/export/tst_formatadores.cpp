// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The shapes the court's layout accepts, and the traps around them: blank
// runs, quotes, control characters, accents, rounding of half cents.
#include "excecoes.h"
#include "formatadores.h"

#include <QtTest>

#include <limits>

namespace {

// Begins and ends with a blank, and ComplementaHistorico must keep both: the first parts it from
// the text before it, so "ABC" becomes "ABC COMPLEMENTO ... HISTORICO ". Trimming this constant
// would break the rows that expect it.
const QString Filler = QStringLiteral(" COMPLEMENTO DE HISTORICO - COMPLEMENTO DE HISTORICO - COMPLEMENTO DE HISTORICO ");
const QString Emoji = QStringLiteral("\U0001F600"); // one character, two UTF-16 units

// Builds a control character from its code, so it can be joined to the text around it. A hex
// escape inside a literal also takes the hex digits that follow: "\x01b" is the single character
// 0x1B, not 0x01 and a "b".
QString ctl(char16_t c)
{
    return QString(QChar(c));
}

} // namespace

// Each test is a pair: the slot ending in _data fills a table and QtTest runs the slot of the same
// name once for each row. QFETCH finds a column by its name and type, so both must agree with
// addColumn. The rows share no state and can be added, moved or run alone.
class TstFormatadores : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void limpaTextoXml_data();
    void limpaTextoXml();
    void retiraAcentos_data();
    void retiraAcentos();
    void larguras_data();
    void larguras();
    void formataNumero_data();
    void formataNumero();
    void contaEAgencia_data();
    void contaEAgencia();
    void retiraQuebraLinha_data();
    void retiraQuebraLinha();
    void complementaHistorico_data();
    void complementaHistorico();
    void datas_data();
    void datas();
    void floatFixoDecimal_data();
    void floatFixoDecimal();
    void floatFixoDouble_data();
    void floatFixoDouble();
    void formataValor_data();
    void formataValor();
    void dinheiro_data();
    void dinheiro();
    void valorXml_data();
    void valorXml();
};

// The expected texts fix the order of the cleaning steps as well as their effect: accents go
// before letters are raised, control characters before blanks are joined, and blanks are joined
// before " - " is tightened to "-". A reordering that looks harmless shows up in the rows that mix
// two steps.
void TstFormatadores::limpaTextoXml_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("nome de empresa") << QStringLiteral("  Pão d'Água \"Ltda\" - ME/SA  ")
                                     << QStringLiteral("PAO D AGUA LTDA-ME SA");
    // Pairs of blanks are joined in a single pass, not until one is left: three blanks are a pair
    // and a single, so two remain, and four are two pairs, so again two remain.
    QTest::newRow("tres brancos viram dois") << QStringLiteral("a   b") << QStringLiteral("A  B");
    QTest::newRow("quatro brancos viram dois") << QStringLiteral("a    b") << QStringLiteral("A  B");
    QTest::newRow("so aspas barras e brancos") << QStringLiteral("' \" / \\ '\"") << QString();
    QTest::newRow("vazio") << QString() << QString();
    // CR and LF are treated differently. CR becomes a blank, so "a\r\nb" keeps both a blank and
    // the line feed, while LF stays in the middle of a text.
    QTest::newRow("LF fica, CR vira branco") << QStringLiteral("a\r\nb\rc") << QStringLiteral("A \nB C");
    QTest::newRow("hifen com branco de um lado fica") << QStringLiteral("a -b c- d")
                                                      << QStringLiteral("A -B C- D");
    // Character 31 has to become a hyphen before the other control characters are dropped and
    // before the hyphen is tightened: " a ", 31, " b " turns into "a - b" and then "A-B".
    QTest::newRow("caractere 31 vira hifen") << QStringLiteral(" a ") + ctl(0x1F) + QStringLiteral(" b ")
                                             << QStringLiteral("A-B");
    QTest::newRow("controle no meio some") << QStringLiteral("a") + ctl(0x01) + QStringLiteral("b")
                                           << QStringLiteral("AB");
    // With the control character gone, the two blanks beside it meet and are joined into one.
    // Joining first would find no pair and leave "A  B".
    QTest::newRow("controle some antes de juntar brancos")
        << QStringLiteral("a ") + ctl(0x02) + QStringLiteral(" b") << QStringLiteral("A B");
    QTest::newRow("TAB no meio fica, nas pontas sai") << QStringLiteral("\ta\tb\n") << QStringLiteral("A\tB");
    // U+00A0 is neither trimmed nor joined, even in pairs. QString::trimmed() and simplified()
    // count it as white space, so they can't stand in for the blank handling here.
    QTest::newRow("espaco sem quebra fica")
        << QStringLiteral("\u00A0a\u00A0\u00A0b\u00A0") << QStringLiteral("\u00A0A\u00A0\u00A0B\u00A0");
    // Only a to z are raised, after the accents are gone: "ÿ" becomes "y" and then "Y", while "Ÿ"
    // has no entry in the accent table and stays. QString::toUpper() would change "æ" and "ø" and
    // turn "ß" into "SS".
    QTest::newRow("so letras ASCII sobem") << QStringLiteral("æøß ºª ÿŸ ação") << QStringLiteral("æøß ºª YŸ ACAO");
    QTest::newRow("travessao fica") << QStringLiteral("obra – fase 2") << QStringLiteral("OBRA – FASE 2");
    QTest::newRow("crase e agudo soltos saem") << QStringLiteral("d`a´b") << QStringLiteral("DAB");
    QTest::newRow("codigo ja limpo fica") << QStringLiteral("020100") << QStringLiteral("020100");
    QTest::newRow("data e sinais ficam") << QStringLiteral("2020-01-31;R$12,50(A)") << QStringLiteral("2020-01-31;R$12,50(A)");
    QTest::newRow("barra sem brancos vira branco") << QStringLiteral("A/B") << QStringLiteral("A B");
    QTest::newRow("minuscula sem brancos sobe") << QStringLiteral("Ab1") << QStringLiteral("AB1");
    // DEL, code 127, is kept: the dropping of control characters covers those below the blank, and
    // the trimming of the ends doesn't take it either.
    QTest::newRow("so um DEL") << QStringLiteral("\u007F") << QStringLiteral("\u007F");
    // Shows why blanks are joined first: "a  -  b" becomes "a - b" and then "A-B". Tightening
    // first would take just one blank from each side and end as "A - B".
    QTest::newRow("brancos juntados antes do hifen") << QStringLiteral("a  -  b") << QStringLiteral("A-B");
    // One pass again: the first " - " becomes "-" and uses up the blank that the second hyphen
    // would need before it, so "- b" no longer matches and "A-- B" is left.
    QTest::newRow("hifens seguidos uma passada") << QStringLiteral("a - - b") << QStringLiteral("A-- B");
    // The single quote becomes a blank and is not removed, so three blanks stand in a row and one
    // pass leaves two. The loose grave accent in the next row is removed, which leaves a pair that
    // joins into one.
    QTest::newRow("aspas entre brancos viram tres") << QStringLiteral("a ' b") << QStringLiteral("A  B");
    QTest::newRow("crase entre brancos junta") << QStringLiteral("a ` b") << QStringLiteral("A B");
    QTest::newRow("historico com acentos e barra") << QStringLiteral("Pagto. ref. NF 12/2020 - Serviço de manutenção")
                                                   << QStringLiteral("PAGTO. REF. NF 12 2020-SERVICO DE MANUTENCAO");
    QTest::newRow("caractere fora do plano basico") << QStringLiteral("a \U0001F600 b") << QStringLiteral("A \U0001F600 B");
}

void TstFormatadores::limpaTextoXml()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(LimpaTextoXml(texto), esperado);
}

// The replacement is one character for one and keeps the case, so the length doesn't change. It is
// a fixed table, not a Unicode decomposition: decomposing would also turn "Ÿ" into "Y", and its
// compatibility form would turn "º" into "o".
void TstFormatadores::retiraAcentos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("exemplo") << QStringLiteral("Ação Ýes ñ Ç") << QStringLiteral("Acao Yes n C");
    QTest::newRow("tabela inteira")
        << QStringLiteral("áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ")
        << QStringLiteral("aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY");
    QTest::newRow("fora da tabela e caixa intactos") << QStringLiteral("ºª Ÿ Æ ð ß abc – '\"")
                                                     << QStringLiteral("ºª Ÿ Æ ð ß abc – '\"");
}

void TstFormatadores::retiraAcentos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RetiraAcentos(texto), esperado);
}

// The four width formatters side by side: which cut, which pad, and where.
void TstFormatadores::larguras_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    // Takes the cells in the order of the columns above, so both must change together. The
    // function's name travels as text and has to match a name tested in larguras().
    const auto row = [](const char* nome, const char* f, const QString& t, int n, const QString& e) {
        QTest::newRow(nome) << QString::fromLatin1(f) << t << n << e;
    };
    row("codigo com pontos", "FormataCodigo", QStringLiteral("02.001"), 6, QStringLiteral("002001"));
    // Dots and blanks are removed before the width is counted: " 1 2.3 " is "123", and five zeros
    // bring it to 8. Padding first would count characters that are dropped later.
    row("codigo com brancos", "FormataCodigo", QStringLiteral(" 1 2.3 "), 8, QStringLiteral("00000123"));
    // A code longer than the width comes back whole. FormataCodigo and CompletaZerosEsquerda only
    // pad, so a caller with a fixed-width field can't rely on them to limit the length.
    row("codigo longo nao corta", "FormataCodigo", QStringLiteral("1234567"), 3, QStringLiteral("1234567"));
    row("codigo vazio", "FormataCodigo", QString(), 4, QStringLiteral("0000"));
    row("codigo limpo com pontos curto", "FormataCodigo", QStringLiteral("A1.2"), 6, QStringLiteral("000A12"));
    row("codigo limpo com pontos longo", "FormataCodigo", QStringLiteral("12.345"), 3, QStringLiteral("12345"));
    row("codigo so de pontos", "FormataCodigo", QStringLiteral(".."), 2, QStringLiteral("00"));
    row("codigo com minusculas e pontos", "FormataCodigo", QStringLiteral("a.b"), 3, QStringLiteral("0AB"));
    // In a code the quote and the slash leave nothing behind, whereas LimpaTextoXml leaves a blank
    // in their place.
    row("codigo com aspas e barra", "FormataCodigo", QStringLiteral("a'b/c"), 5, QStringLiteral("00ABC"));
    row("codigo com controle", "FormataCodigo", QStringLiteral("1") + ctl(0x0B) + QStringLiteral("2"), 3,
        QStringLiteral("012"));
    // The no-break space is kept and counts as one character, so "1", U+00A0 and "2" need a single
    // zero for width 4.
    row("codigo com espaco sem quebra", "FormataCodigo", QStringLiteral("1\u00A02"), 4,
        QStringLiteral("01\u00A02"));
    row("zeros", "CompletaZerosEsquerda", QStringLiteral("123"), 6, QStringLiteral("000123"));
    row("zeros longo nao corta", "CompletaZerosEsquerda", QStringLiteral("1234567"), 6,
        QStringLiteral("1234567"));
    row("zeros vazio", "CompletaZerosEsquerda", QString(), 3, QStringLiteral("000"));
    // The width counts characters, not UTF-16 units: Emoji is one character, so two zeros are
    // added. QString::size() gives 2 for it and would lead to one zero.
    row("zeros conta caracteres", "CompletaZerosEsquerda", Emoji, 3, QStringLiteral("00") + Emoji);
    row("corta zeros curto", "CompletaCortaZeros", QStringLiteral("123"), 5, QStringLiteral("00123"));
    // The cut keeps the left end: "1234567" at 5 is "12345", so the last digits are lost, not the
    // first.
    row("corta zeros longo", "CompletaCortaZeros", QStringLiteral("1234567"), 5, QStringLiteral("12345"));
    row("corta zeros vazio", "CompletaCortaZeros", QString(), 3, QStringLiteral("000"));
    row("corta zeros nao parte caractere", "CompletaCortaZeros", Emoji + QStringLiteral("ab"), 2,
        Emoji + QStringLiteral("a"));
    row("espacos curto", "CompletaEspacos", QStringLiteral("ABC"), 6, QStringLiteral("ABC   "));
    row("espacos longo", "CompletaEspacos", QStringLiteral("ABC"), 2, QStringLiteral("AB"));
    row("espacos vazio", "CompletaEspacos", QString(), 3, QStringLiteral("   "));
    row("espacos dinheiro intacto", "CompletaEspacos", QStringLiteral("0000000001234.50"), 16,
        QStringLiteral("0000000001234.50"));
    // Two characters are kept, which are three UTF-16 units here. Cutting at two units would lose
    // the "a", and an odd cut inside Emoji would leave half a surrogate pair.
    row("espacos nao parte caractere", "CompletaEspacos", Emoji + QStringLiteral("ab"), 2,
        Emoji + QStringLiteral("a"));
}

void TstFormatadores::larguras()
{
    QFETCH(QString, funcao);
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QString r;
    // The names must be spelled as in the rows, because the last branch takes every other name as
    // CompletaEspacos. That function has the width first and the text second, the reverse of the
    // other three.
    if (funcao == QLatin1String("FormataCodigo"))
        r = FormataCodigo(texto, tamanho);
    else if (funcao == QLatin1String("CompletaZerosEsquerda"))
        r = CompletaZerosEsquerda(texto, tamanho);
    else if (funcao == QLatin1String("CompletaCortaZeros"))
        r = CompletaCortaZeros(texto, tamanho);
    else
        r = CompletaEspacos(tamanho, texto);
    QCOMPARE(r, esperado);
}

// The digits are gathered from the whole text, read as one 32-bit integer and padded with zeros:
// "Proc. 0042/2020" gives 00422020, the number 422020, and at width 8 "00422020" again. A text
// without digits counts as zero.
void TstFormatadores::formataNumero_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado"); // empty: conversion error
    QTest::newRow("processo") << QStringLiteral("Proc. 0042/2020") << 8 << QStringLiteral("00422020");
    QTest::newRow("vazio") << QString() << 6 << QStringLiteral("000000");
    QTest::newRow("sem digitos") << QStringLiteral("abc") << 3 << QStringLiteral("000");
    QTest::newRow("zeros a esquerda caem") << QStringLiteral("007") << 2 << QStringLiteral("07");
    QTest::newRow("longo nao corta") << QStringLiteral("123456") << 3 << QStringLiteral("123456");
    QTest::newRow("maior inteiro") << QStringLiteral("2147483647") << 0 << QStringLiteral("2147483647");
    // The range applies to the number, not to the count of digits: the leading zeros fall away,
    // the ten digits left still fit, and two zeros fill the width of 12.
    QTest::newRow("maior inteiro com zeros") << QStringLiteral("000002147483647") << 12
                                             << QStringLiteral("002147483647");
    // One above the largest 32-bit integer: the result is a conversion error, neither a wrapped
    // number nor the digits as text, although they would fill the width exactly.
    QTest::newRow("passa do inteiro") << QStringLiteral("2147483648") << 10 << QString();
    QTest::newRow("muitos digitos") << QStringLiteral("1.234.567.890.123") << 10 << QString();
}

void TstFormatadores::formataNumero()
{
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    // Empty can serve as the error mark because no successful row expects an empty text: even an
    // empty input gives zeros at its width.
    if (esperado.isEmpty())
        QVERIFY_THROWS_EXCEPTION(ErroConversao, FormataNumero(texto, tamanho));
    else
        QCOMPARE(FormataNumero(texto, tamanho), esperado);
}

void TstFormatadores::contaEAgencia_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    const auto row = [](const char* nome, const char* f, const QString& t, const QString& e) {
        QTest::newRow(nome) << QString::fromLatin1(f) << t << e;
    };
    row("conta com digito letra", "FormataContaBancaria", QStringLiteral("12.345-x"), QStringLiteral("12345X"));
    // A blank at the end is not trimmed to reach the digit before it: the whole account comes back
    // empty. A control character at the end does the same, but a no-break space is kept as the
    // last character.
    row("conta terminada em branco", "FormataContaBancaria", QStringLiteral("12345 "), QString());
    row("conta de um digito", "FormataContaBancaria", QStringLiteral("5"), QStringLiteral("5"));
    row("conta vazia", "FormataContaBancaria", QString(), QString());
    row("conta caixa", "FormataContaBancaria", QStringLiteral("000000000000"), QStringLiteral("000000000000"));
    row("conta terminada em controle", "FormataContaBancaria", QStringLiteral("123") + ctl(0x01), QString());
    row("conta terminada em espaco sem quebra", "FormataContaBancaria", QStringLiteral("1-2\u00A0"),
        QStringLiteral("12\u00A0"));
    row("conta com letra acentuada", "FormataContaBancaria", QStringLiteral("1-ç"), QStringLiteral("1ç"));
    row("ultimo", "UltimoCaracter", QStringLiteral("abc"), QStringLiteral("C"));
    row("ultimo vazio", "UltimoCaracter", QString(), QString());
    row("ultimo branco", "UltimoCaracter", QStringLiteral("x "), QStringLiteral(" "));
    // Raising the last letter covers ASCII alone and removes no accent, so "é" is unchanged here
    // just as "1-ç" keeps its "ç" in the account.
    row("ultimo acentuado nao sobe", "UltimoCaracter", QStringLiteral("é"), QStringLiteral("é"));
    row("ultimo fora do BMP", "UltimoCaracter", QStringLiteral("12") + Emoji, Emoji);
    row("agencia com digito", "FormataAgencia", QStringLiteral("1234-5"), QStringLiteral("01234"));
    row("agencia curta", "FormataAgencia", QStringLiteral("0012"), QStringLiteral("00012"));
    row("agencia vazia", "FormataAgencia", QString(), QStringLiteral("00000"));
    // The agency is the first four digits found, filled with zeros to five. "AG 12.345-6" has the
    // digits 123456, so 1234 gives "01234"; the hyphen doesn't decide where the number ends.
    row("agencia com texto", "FormataAgencia", QStringLiteral("AG 12.345-6"), QStringLiteral("01234"));
}

void TstFormatadores::contaEAgencia()
{
    QFETCH(QString, funcao);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    if (funcao == QLatin1String("FormataContaBancaria"))
        QCOMPARE(FormataContaBancaria(texto), esperado);
    else if (funcao == QLatin1String("UltimoCaracter"))
        QCOMPARE(UltimoCaracter(texto), esperado);
    else
        QCOMPARE(FormataAgencia(texto), esperado);
}

// Line breaks are removed with nothing in their place, so words on two lines run together: "b\nc"
// is "bc". LimpaTextoXml instead turns CR into a blank and keeps LF.
void TstFormatadores::retiraQuebraLinha_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("CR e LF somem sem branco") << QStringLiteral("a\r\nb\nc\r") << QStringLiteral("abc");
    QTest::newRow("TAB e brancos ficam") << QStringLiteral(" a\tb  c ") << QStringLiteral(" a\tb  c ");
    QTest::newRow("so quebras") << QStringLiteral("\r\n") << QString();
}

void TstFormatadores::retiraQuebraLinha()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RetiraQuebraLinha(texto), esperado);
}

// The filler is added, once and whole, when the text has no more characters than the given size.
// That size is a threshold and not the final width: "ABC" with 3 gets the full filler, with 2 it
// stays as it is.
void TstFormatadores::complementaHistorico_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("igual ao tamanho") << QStringLiteral("ABC") << 3 << QStringLiteral("ABC") + Filler;
    QTest::newRow("maior que o tamanho") << QStringLiteral("ABC") << 2 << QStringLiteral("ABC");
    QTest::newRow("vazio") << QString() << 0 << Filler;
    QTest::newRow("conta caracteres") << Emoji + Emoji << 2 << Emoji + Emoji + Filler;
}

void TstFormatadores::complementaHistorico()
{
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QCOMPARE(ComplementaHistorico(texto, tamanho), esperado);
}

void TstFormatadores::datas_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("valida");
    QTest::newRow("comum") << QDate(2020, 3, 5) << QStringLiteral("2020-03-05") << true;
    QTest::newRow("fim do ano") << QDate(2020, 12, 31) << QStringLiteral("2020-12-31") << true;
    // DataXml turns a null date into day zero, so its text alone can't tell that a date was
    // missing. DataValida refuses both the null date and day zero itself.
    QTest::newRow("vazia") << QDate() << QStringLiteral("1899-12-30") << false;
    QTest::newRow("data zero") << QDate(1899, 12, 30) << QStringLiteral("1899-12-30") << false;
    // Only the exact day zero is refused, not what lies around it: the next day is valid, and so
    // is the year 1 below.
    QTest::newRow("dia seguinte a data zero") << QDate(1899, 12, 31) << QStringLiteral("1899-12-31") << true;
    QTest::newRow("bissexto") << QDate(2024, 2, 29) << QStringLiteral("2024-02-29") << true;
    QTest::newRow("ano um") << QDate(1, 1, 1) << QStringLiteral("0001-01-01") << true;
    // DataXml still writes a year of five digits, but the result no longer has the yyyy-mm-dd
    // shape, so DataValida refuses it.
    QTest::newRow("ano de cinco digitos") << QDate(10000, 1, 1) << QStringLiteral("10000-01-01") << false;
}

void TstFormatadores::datas()
{
    QFETCH(QDate, data);
    QFETCH(QString, xml);
    QFETCH(bool, valida);
    QCOMPARE(DataXml(data), xml);
    QCOMPARE(DataValida(data), valida);
}

// A value is the units divided by ten to the scale: -12345 with scale 1 is -1234.5. Halves round
// away from zero on both sides, so 12.345 gives 12,35 and -12.345 gives -12,35.
void TstFormatadores::floatFixoDecimal_data()
{
    QTest::addColumn<qint64>("unidades");
    QTest::addColumn<int>("escala");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("exemplo") << qint64(-12345) << 1 << 2 << QStringLiteral("-1234,50");
    QTest::newRow("meio centavo sobe") << qint64(12345) << 3 << 2 << QStringLiteral("12,35");
    QTest::newRow("meio centavo negativo desce") << qint64(-12345) << 3 << 2 << QStringLiteral("-12,35");
    QTest::newRow("so meio centavo") << qint64(5) << 3 << 2 << QStringLiteral("0,01");
    QTest::newRow("so meio centavo negativo") << qint64(-5) << 3 << 2 << QStringLiteral("-0,01");
    // The sign is decided after rounding: -0.004 rounds to zero and must not be written as
    // "-0,00".
    QTest::newRow("negativo que vira zero sem sinal") << qint64(-4) << 3 << 2 << QStringLiteral("0,00");
    QTest::newRow("zero") << qint64(0) << 0 << 2 << QStringLiteral("0,00");
    QTest::newRow("inteiro") << qint64(7) << 0 << 2 << QStringLiteral("7,00");
    QTest::newRow("sem casas") << qint64(-25) << 1 << 0 << QStringLiteral("-3");
    QTest::newRow("vai um ate a frente") << qint64(99995) << 4 << 2 << QStringLiteral("10,00");
    QTest::newRow("18 digitos") << qint64(999999999999999999) << 2 << 2 << QStringLiteral("9999999999999999,99");
    // No more than 18 significant digits are kept, even within the asked places:
    // 12345678901234567.89 has 19, so it rounds to ...567.9 and a zero fills the second place.
    QTest::newRow("19 digitos arredonda no 18o") << qint64(1234567890123456789) << 2 << 2
                                                 << QStringLiteral("12345678901234567,90");
    QTest::newRow("19 digitos inteiros") << qint64(1234567890123456789) << 0 << 2
                                         << QStringLiteral("1234567890123456790,00");
    // The magnitude of the smallest qint64 doesn't fit in a qint64, so plain negation would
    // overflow. Rounding to 18 digits then turns ...758.08 into ...758.1, written "758,10".
    QTest::newRow("menor int64") << std::numeric_limits<qint64>::min() << 2 << 2
                                 << QStringLiteral("-92233720368547758,10");
}

void TstFormatadores::floatFixoDecimal()
{
    QFETCH(qint64, unidades);
    QFETCH(int, escala);
    QFETCH(int, casas);
    QFETCH(QString, esperado);
    QCOMPARE(FloatFixo(Decimal(unidades, escala), casas), esperado);
}

void TstFormatadores::floatFixoDouble_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("exemplo") << -1234.5 << 2 << QStringLiteral("-1234,50");
    // 0.125 is exact in binary, so this is a true half and goes away from zero. Rounding halves to
    // even would give 0,12.
    QTest::newRow("meio exato sobe") << 0.125 << 2 << QStringLiteral("0,13");
    QTest::newRow("meio exato negativo") << -0.125 << 2 << QStringLiteral("-0,13");
    // the double nearest 2.675 lies below the half, though 2.675 * 100 gives 267.5
    QTest::newRow("2.675 abaixo do meio") << 2.675 << 2 << QStringLiteral("2,67");
    QTest::newRow("1.045 abaixo do meio") << 1.045 << 2 << QStringLiteral("1,04");
    QTest::newRow("8.345 acima do meio") << 8.345 << 2 << QStringLiteral("8,35");
    QTest::newRow("negativo que vira zero") << -0.001 << 2 << QStringLiteral("0,00");
    QTest::newRow("zero negativo") << -0.0 << 2 << QStringLiteral("0,00");
    QTest::newRow("subnormal") << 1e-320 << 2 << QStringLiteral("0,00");
    // The double nearest 0.1 is about 0.10000000000000000555. Eighteen significant digits round it
    // to ...006, and zeros fill the rest of the 20 places.
    QTest::newRow("18 significativos") << 0.1 << 20 << QStringLiteral("0,10000000000000000600");
    QTest::newRow("grande") << 1e16 << 2 << QStringLiteral("10000000000000000,00");
}

void TstFormatadores::floatFixoDouble()
{
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(QString, esperado);
    QCOMPARE(FloatFixo(valor, casas), esperado);
}

// The sign is dropped, so the result is a magnitude. Thousands points have to go before the comma
// becomes a point, or the decimal point would go with them: "1.234,50" is "1234,50", then
// "1234.50", then nine zeros in front.
void TstFormatadores::formataValor_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("negativo") << QStringLiteral("-1234,50") << 16 << QStringLiteral("0000000001234.50");
    QTest::newRow("com milhar") << QStringLiteral("1.234,50") << 16 << QStringLiteral("0000000001234.50");
    QTest::newRow("zero") << QStringLiteral("0,00") << 16 << QStringLiteral("0000000000000.00");
    // An empty text gives sixteen zeros without a decimal point, which differs from the
    // "0000000000000.00" of a zero amount.
    QTest::newRow("vazio") << QString() << 16 << QStringLiteral("0000000000000000");
    // a point is a thousands mark here, so a point-decimal text loses its point
    QTest::newRow("ponto decimal") << QStringLiteral("1234.50") << 16 << QStringLiteral("0000000000123450");
    QTest::newRow("passa de 16") << QStringLiteral("10000000000000,00") << 16
                                 << QStringLiteral("10000000000000.00");
    // The number of decimals is not completed: "12,5" stays "12.5" and only the left is padded.
    // Two places come from FloatFixo, not from here.
    QTest::newRow("sinal entre brancos") << QStringLiteral(" - 12,5 ") << 8 << QStringLiteral("000012.5");
    QTest::newRow("controle") << QStringLiteral("12,5") + ctl(0x01) << 6 << QStringLiteral("0012.5");
}

void TstFormatadores::formataValor()
{
    QFETCH(QString, texto);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QCOMPARE(FormataValor(texto, tamanho), esperado);
}

// Money as the writers build it: FormataValor(FloatFixo(v, 2), 16), some
// then through CompletaEspacos(16, ...).
void TstFormatadores::dinheiro_data()
{
    QTest::addColumn<qint64>("unidades");
    QTest::addColumn<int>("escala");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("espacos");
    QTest::newRow("negativo") << qint64(-123450) << 2 << QStringLiteral("0000000001234.50")
                              << QStringLiteral("0000000001234.50");
    QTest::newRow("meio centavo") << qint64(12345) << 3 << QStringLiteral("0000000000012.35")
                                  << QStringLiteral("0000000000012.35");
    QTest::newRow("meio centavo negativo") << qint64(-5) << 3 << QStringLiteral("0000000000000.01")
                                           << QStringLiteral("0000000000000.01");
    QTest::newRow("maior de 16") << qint64(999999999999999) << 2 << QStringLiteral("9999999999999.99")
                                 << QStringLiteral("9999999999999.99");
    // 10000000000000.00 needs 17 characters. FormataValor leaves it whole, but CompletaEspacos
    // cuts the last one and leaves a single decimal, so the second step changes the text of
    // amounts from this size on.
    QTest::newRow("dez trilhoes") << qint64(1000000000000000) << 2 << QStringLiteral("10000000000000.00")
                                  << QStringLiteral("10000000000000.0");
}

void TstFormatadores::dinheiro()
{
    QFETCH(qint64, unidades);
    QFETCH(int, escala);
    QFETCH(QString, valor);
    QFETCH(QString, espacos);
    // FloatFixo rounds to cents and writes a decimal comma without thousands marks, the form
    // FormataValor reads. Passing text with a decimal point instead would multiply the amount by a
    // hundred.
    const QString r = FormataValor(FloatFixo(Decimal(unidades, escala), 2), 16);
    QCOMPARE(r, valor);
    QCOMPARE(CompletaEspacos(16, r), espacos);
}

// There is no column for the expected text, as valorXml() works it out. The rows gather around the
// limit: 9999999999999.99 is exactly 16 characters and fits, 10000000000000.00 is 17 and doesn't,
// whatever scale the units come in.
void TstFormatadores::valorXml_data()
{
    QTest::addColumn<qint64>("unidades");
    QTest::addColumn<int>("escala");
    QTest::newRow("zero") << qint64(0) << 2;
    QTest::newRow("centavo") << qint64(1) << 2;
    QTest::newRow("negativo") << qint64(-123450) << 2;
    QTest::newRow("inteiro") << qint64(7) << 0;
    QTest::newRow("uma casa") << qint64(-55) << 1;
    QTest::newRow("tres casas arredondam") << qint64(12345) << 3;
    QTest::newRow("quatro casas") << qint64(-99995) << 4;
    QTest::newRow("maior que cabe") << qint64(999999999999999) << 2;
    QTest::newRow("primeiro que nao cabe") << qint64(1000000000000000) << 2;
    QTest::newRow("inteiro que nao cabe") << qint64(10000000000000) << 0;
    QTest::newRow("inteiro que cabe") << qint64(9999999999999) << 0;
    QTest::newRow("menor int64") << std::numeric_limits<qint64>::min() << 2;
    QTest::newRow("maior int64") << std::numeric_limits<qint64>::max() << 0;
}

void TstFormatadores::valorXml()
{
    // the amount element: the general formatting of an amount, refused
    // when it needs more than 16 characters
    QFETCH(qint64, unidades);
    QFETCH(int, escala);
    const Decimal v(unidades, escala);
    const QString geral = FormataValor(FloatFixo(v, 2), 16);
    // The optional is spelled out because nullopt and a plain QString have no common type for the
    // conditional. As the expected value comes from FloatFixo and FormataValor, this checks
    // agreement with them; the exact texts are fixed by their own tests.
    const std::optional<QString> esperado = geral.size() > 16 ? std::nullopt : std::optional<QString>(geral);
    QCOMPARE(ValorXml(v), esperado);
    // as written: the same text, whole when it does not fit
    QCOMPARE(ValorXmlInteiro(v), geral);
}

// Runs on a QCoreApplication, since nothing here needs a window: the tests work without a display.
QTEST_GUILESS_MAIN(TstFormatadores)
#include "tst_formatadores.moc"
