// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "decimal.h"
#include "excecoes.h"
#include "pacotedados.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <cstdint>
#include <limits>

namespace {

// Checks pacoteParaXml and pacoteDeXml, which turn typed fields and rows into DATAPACKET XML and
// back, and gravarPacote and lerPacote, which do the same through a file. Each _data slot fills a
// table, and Qt Test runs the slot of the matching name once per row, with QFETCH pulling the
// columns by name. The round trip looks at the written text before reading it back, so a mistake
// shared by writer and reader cannot cancel itself out. Failures are told apart by exception type
// as well as message: bad XML in memory gives ErroConversao, while lerPacote must report a broken
// file as another Excecao.
CampoDef campo(const QString& nome, TipoCampo tipo)
{
    CampoDef c;
    c.nome = nome;
    c.tipo = tipo;
    return c;
}

// Decimal compares by value, so 1.5 == 1.50; the text shows the scale too.
// Doubles must come back bit for bit, not merely close.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    // The type is part of the result. QVariant's own == may convert between numeric types, so an
    // int that came back as a qint64 would otherwise pass.
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<Decimal>())
        return a.value<Decimal>().paraTexto() == b.value<Decimal>().paraTexto();
    // Comparing the bits tells 0.0 from -0.0, which == on doubles does not.
    if (a.metaType() == QMetaType::fromType<double>())
        return std::bit_cast<std::uint64_t>(a.toDouble()) == std::bit_cast<std::uint64_t>(b.toDouble());
    // A null QString equals an empty one here, and the same goes for QByteArray, so the rows with
    // empty values only prove that a valid value of the right type came back.
    return a == b;
}

// Text for failure messages, showing the kind of value as well as its content, since mesmoValor
// can fail on the type alone.
QString descrever(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return QStringLiteral("Decimal(%1)").arg(v.value<Decimal>().paraTexto());
    // 17 significant digits tell any two different doubles apart; with fewer, two values one bit
    // apart could print alike. 0.1 shows as 0.10000000000000001.
    if (v.metaType() == QMetaType::fromType<double>())
        return QString::number(v.toDouble(), 'g', 17);
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName()), v.toString());
}

// A packet with one text field, the way Delphi writes it, around a value
// already encoded in some character set.
QByteArray pacoteTexto(const QByteArray& prologo, const QByteArray& valor)
{
    // Both parts go in as raw bytes with no escaping, so valor must not hold a double quote, & or
    // <. Nothing checks that its encoding agrees with the one prologo declares, which lets a test
    // make them disagree. An empty prologo gives a packet that starts at the root element.
    return prologo +
           "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"30\"/>"
           "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW T=\"" +
           valor + "\"/></ROWDATA></DATAPACKET>";
}

// Stops inside ROWDATA, for comLinha to add a row and close. There is one field for each kind of
// value that malformado_data spoils, and a row may name just the one it tests, because an absent
// attribute reads as null.
const QByteArray camposErro = "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                              "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/>"
                              "<FIELD attrname=\"DT\" fieldtype=\"date\"/>"
                              "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
                              "<FIELD attrname=\"VALOR\" fieldtype=\"fixedFMT\" DECIMALS=\"2\" WIDTH=\"15\"/>"
                              "<FIELD attrname=\"FOTO\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
                              "</FIELDS><PARAMS/></METADATA><ROWDATA>";

// The row is pasted in as it is, and the closing tags after it are 23 bytes long, which the
// truncated case in malformado_data counts on.
QByteArray comLinha(const QByteArray& row)
{
    return camposErro + row + "</ROWDATA></DATAPACKET>";
}

} // namespace

// Qt Test runs the private slots in the order declared and takes name_data as the table for name.
// The slots share no state: each builds its own packets or temporary directory, so one can be run
// alone or moved.
class TstPacoteDados : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void idaEVolta_data();
    void idaEVolta();
    void metadados();
    void codificacoes_data();
    void codificacoes();
    void leituraTolerante();
    void malformado_data();
    void malformado();
    void arquivos();
    void arquivoCorrompido_data();
    void arquivoCorrompido();
};

// The value in each row must have the very C++ type the reader returns, because mesmoValor
// compares types first: int for Smallint and Inteiro, qint64 for Largeint.
void TstPacoteDados::idaEVolta_data()
{
    QTest::addColumn<TipoCampo>("tipo");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("noXml"); // the attribute value exactly as written

    // 2024 is a leap year, so this day exists; malformado_data has the opposite case, 30 February.
    const QDate dia(2024, 2, 29);
    QTest::newRow("texto acentos e travessão")
        << TipoCampo::Texto << QVariant(QStringLiteral("Ação – São Paulo, é ü"))
        << QStringLiteral("Ação – São Paulo, é ü");
    // The single quote stays as it is because the attribute is delimited by double quotes; the
    // other four characters become entities.
    QTest::newRow("texto com caracteres de marcação")
        << TipoCampo::Texto << QVariant(QStringLiteral("a & b < c > d \"e\" 'f'"))
        << QStringLiteral("a &amp; b &lt; c &gt; d &quot;e&quot; 'f'");
    // Empty text keeps its attribute, V="", while a null drops it. Nothing else in the row tells
    // the two apart when it is read back.
    QTest::newRow("texto vazio não é nulo") << TipoCampo::Texto << QVariant(QString()) << QString();
    QTest::newRow("texto com espaços nas pontas")
        << TipoCampo::Texto << QVariant(QStringLiteral("  dois  espaços  ")) << QStringLiteral("  dois  espaços  ");
    // An XML parser turns a raw CR, LF or TAB inside an attribute into a space, so they have to be
    // written as character references or the line breaks would be lost on reading.
    QTest::newRow("memo com CR LF e TAB")
        << TipoCampo::Memo << QVariant(QStringLiteral("linha 1\r\nlinha 2\n\tfim – ok"))
        << QStringLiteral("linha 1&#13;&#10;linha 2&#10;&#9;fim – ok");
    QTest::newRow("smallint mínimo") << TipoCampo::Smallint << QVariant(-32768) << QStringLiteral("-32768");
    // Taken from numeric_limits because the literal -2147483648 is no int: it negates 2147483648,
    // which is already too large for one.
    QTest::newRow("inteiro mínimo") << TipoCampo::Inteiro << QVariant(std::numeric_limits<int>::min())
                                    << QStringLiteral("-2147483648");
    QTest::newRow("largeint máximo") << TipoCampo::Largeint << QVariant(std::numeric_limits<qint64>::max())
                                     << QStringLiteral("9223372036854775807");
    // Decimal takes the digits as an integer and then the scale: -1234567 with scale 2 is
    // -12345.67.
    QTest::newRow("decimal negativo") << TipoCampo::Decimal << QVariant::fromValue(Decimal(-1234567, 2))
                                      << QStringLiteral("-12345.67");
    // 5 with scale 3 has fewer digits than decimals, so the zeros on both sides of the point must
    // be filled in: 0.005.
    QTest::newRow("decimal menor que um") << TipoCampo::Decimal << QVariant::fromValue(Decimal(5, 3))
                                          << QStringLiteral("0.005");
    // 0.1 has no exact binary form. The text expected is the shortest one that reads back to the
    // same double, not 0.10000000000000001.
    QTest::newRow("flutuante 0.1") << TipoCampo::Flutuante << QVariant(0.1) << QStringLiteral("0.1");
    QTest::newRow("flutuante um terço") << TipoCampo::Flutuante << QVariant(1.0 / 3.0)
                                        << QStringLiteral("0.3333333333333333");
    QTest::newRow("flutuante enorme") << TipoCampo::Flutuante << QVariant(-2.5e300) << QStringLiteral("-2.5e+300");
    QTest::newRow("data") << TipoCampo::Data << QVariant(dia) << QStringLiteral("20240229");
    // The year is padded to four digits, which keeps the date at a fixed eight characters.
    QTest::newRow("data do ano 1") << TipoCampo::Data << QVariant(QDate(1, 1, 1)) << QStringLiteral("00010101");
    // Milliseconds follow the seconds with no separator, so 59999 is 59 s and 999 ms. They take
    // three digits: the 3 s and 42 ms of the date and time row below become 03042.
    QTest::newRow("hora com milissegundos") << TipoCampo::Hora << QVariant(QTime(23, 59, 59, 999))
                                            << QStringLiteral("23:59:59999");
    // QTime(0, 0) is a valid time, unlike a default QTime(), so midnight must be written and not
    // taken for a null.
    QTest::newRow("meia-noite") << TipoCampo::Hora << QVariant(QTime(0, 0)) << QStringLiteral("00:00:00000");
    QTest::newRow("data e hora") << TipoCampo::DataHora << QVariant(QDateTime(QDate(2023, 12, 31), QTime(7, 5, 3, 42)))
                                 << QStringLiteral("20231231T07:05:03042");
    // The length is given because the first byte is zero and the constructor would stop there. The
    // six bytes form two groups of three, 00 FF 10 and 3C 26 22, which Base64 writes as AP8Q and
    // PCYi with no padding.
    QTest::newRow("blob binário") << TipoCampo::Blob << QVariant(QByteArray("\x00\xFF\x10<&\"", 6))
                                  << QStringLiteral("AP8QPCYi");
    QTest::newRow("blob vazio") << TipoCampo::Blob << QVariant(QByteArray("")) << QString();
    QTest::newRow("verdadeiro") << TipoCampo::Booleano << QVariant(true) << QStringLiteral("TRUE");
    QTest::newRow("falso") << TipoCampo::Booleano << QVariant(false) << QStringLiteral("FALSE");
}

// Puts the value in one row and a null in the next, checks the written text, then reads it back. N
// numbers the rows, so that a null in V can be seen to leave its neighbour alone.
void TstPacoteDados::idaEVolta()
{
    QFETCH(TipoCampo, tipo);
    QFETCH(QVariant, valor);
    QFETCH(QString, noXml);

    PacoteDados pacote;
    pacote.campos = {campo(QStringLiteral("N"), TipoCampo::Inteiro), campo(QStringLiteral("V"), tipo)};
    // A QVariant without a type is the null of a row, whatever the type of the field.
    pacote.linhas = {{1, valor}, {2, QVariant()}};
    const QByteArray xml = pacoteParaXml(pacote);

    const QString texto = QString::fromUtf8(xml);
    // The prefix ends before the closing ?>, which leaves room for more in the declaration, such
    // as standalone.
    QVERIFY(texto.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"")));
    // With the /> straight after V, the writer may not add another attribute to the row.
    QVERIFY2(texto.contains(QStringLiteral("<ROW N=\"1\" V=\"%1\"/>").arg(noXml)), xml.constData());
    QVERIFY2(texto.contains(QLatin1String("<ROW N=\"2\"/>")), "a null value must leave the attribute out");

    const PacoteDados lido = pacoteDeXml(xml);
    // Sizes are compared before anything is indexed: QCOMPARE leaves the method when it fails, so
    // the lines below cannot run past the end of a short list.
    QCOMPARE(lido.linhas.size(), 2);
    QCOMPARE(lido.linhas[0].size(), 2);
    QVERIFY2(mesmoValor(lido.linhas[0][1], valor),
             qPrintable(descrever(lido.linhas[0][1]) + QStringLiteral(" != ") + descrever(valor)));
    QVERIFY(!lido.linhas[1][1].isValid());
    QCOMPARE(lido.linhas[1][0], QVariant(2));
}

// One packet covers the field types of idaEVolta together with the flags and sizes of CampoDef.
// The test checks the FIELD elements as text, then reads the packet and compares the definitions
// one by one.
void TstPacoteDados::metadados()
{
    CampoDef codigo = campo(QStringLiteral("CODIGO"), TipoCampo::Inteiro);
    codigo.obrigatorio = true;
    // chave and tabelaOrigem have no place in the XML: the FIELD expected for CODIGO holds just
    // the name, the type and required, and the comparison further down leaves both out.
    codigo.chave = true;
    codigo.tabelaOrigem = QStringLiteral("CLIENTES");
    CampoDef nome = campo(QStringLiteral("NOME"), TipoCampo::Texto);
    nome.tamanho = 60;
    CampoDef uf = campo(QStringLiteral("UF"), TipoCampo::Texto);
    uf.tamanho = 2;
    uf.fixo = true;
    CampoDef valor = campo(QStringLiteral("VALOR"), TipoCampo::Decimal);
    // For a decimal, precisao goes to WIDTH and escala to DECIMALS. For text, WIDTH carries
    // tamanho instead, as NOME and UF show.
    valor.precisao = 15;
    valor.escala = 2;
    valor.somenteLeitura = true;
    CampoDef total = campo(QStringLiteral("TOTAL"), TipoCampo::Decimal);
    // This keeps out both the field and its value: the row below gives TOTAL 9.99, and the name
    // must not turn up anywhere in the XML.
    total.calculado = true;
    // The spaces rule the name out as an attribute of ROW, so fieldname carries the real one. The
    // text expected below starts at fieldname and leaves open which attrname the writer picks.
    const CampoDef envio = campo(QStringLiteral("DATA DE ENVIO"), TipoCampo::Data); // no XML name
    const QList<CampoDef> resto = {
        campo(QStringLiteral("QTD"), TipoCampo::Smallint),   campo(QStringLiteral("ID"), TipoCampo::Largeint),
        campo(QStringLiteral("TAXA"), TipoCampo::Flutuante), campo(QStringLiteral("HORA"), TipoCampo::Hora),
        campo(QStringLiteral("QUANDO"), TipoCampo::DataHora), campo(QStringLiteral("OBS"), TipoCampo::Memo),
        campo(QStringLiteral("FOTO"), TipoCampo::Blob),      campo(QStringLiteral("ATIVO"), TipoCampo::Booleano),
    };

    PacoteDados pacote;
    pacote.campos = ListaCampos{codigo, nome, uf, valor, total, envio} + resto;
    QVariantList linha = {7, QStringLiteral("Zé"), QStringLiteral("SP"), QVariant::fromValue(Decimal(150, 2)),
                          QVariant::fromValue(Decimal(999, 2)), QDate(2020, 5, 1)};
    // Six values are given for fourteen fields; resize fills the other eight with invalid
    // QVariants, that is, nulls, so the row is as long as campos.
    linha.resize(pacote.campos.size());
    pacote.linhas = {linha};

    const QByteArray xml = pacoteParaXml(pacote);
    const QString texto = QString::fromUtf8(xml);
    // Most of these are whole elements, so a missing or extra attribute fails the test, and so
    // does a change in the order of attributes.
    const QStringList esperados = {
        QStringLiteral("<FIELD attrname=\"CODIGO\" fieldtype=\"i4\" required=\"true\"/>"),
        QStringLiteral("<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"60\"/>"),
        QStringLiteral("<FIELD attrname=\"UF\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"2\"/>"),
        QStringLiteral("<FIELD attrname=\"VALOR\" fieldtype=\"fixedFMT\" readonly=\"true\" DECIMALS=\"2\" WIDTH=\"15\"/>"),
        QStringLiteral("fieldname=\"DATA DE ENVIO\" fieldtype=\"date\"/>"),
        QStringLiteral("<FIELD attrname=\"QTD\" fieldtype=\"i2\"/>"),
        QStringLiteral("<FIELD attrname=\"ID\" fieldtype=\"i8\"/>"),
        QStringLiteral("<FIELD attrname=\"TAXA\" fieldtype=\"r8\"/>"),
        QStringLiteral("<FIELD attrname=\"HORA\" fieldtype=\"time\"/>"),
        QStringLiteral("<FIELD attrname=\"QUANDO\" fieldtype=\"dateTime\"/>"),
        QStringLiteral("<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" WIDTH=\"1\"/>"),
        QStringLiteral("<FIELD attrname=\"FOTO\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"),
        QStringLiteral("<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"),
        QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA>"),
    };
    for (const QString& e : esperados)
        QVERIFY2(texto.contains(e), qPrintable(e));
    QVERIFY2(!texto.contains(QLatin1String("TOTAL")), "a calculated field is never stored");

    const PacoteDados lido = pacoteDeXml(xml);
    ListaCampos gravados = pacote.campos;
    // Index 4 is TOTAL, after CODIGO, NOME, UF and VALOR. Moving a field in the list above means
    // changing this index and those used on the row below.
    gravados.removeAt(4);
    QCOMPARE(lido.campos.size(), gravados.size());
    // OBS is written with WIDTH="1" although its tamanho was never set, so the reader must not
    // take that WIDTH for a size: tamanho has to come back as CampoDef leaves it.
    for (int i = 0; i < gravados.size(); ++i) {
        const CampoDef& a = lido.campos[i];
        const CampoDef& e = gravados[i];
        QCOMPARE(a.nome, e.nome);
        QCOMPARE(a.tipo, e.tipo);
        QCOMPARE(a.tamanho, e.tamanho);
        QCOMPARE(a.precisao, e.precisao);
        QCOMPARE(a.escala, e.escala);
        QCOMPARE(a.fixo, e.fixo);
        QCOMPARE(a.obrigatorio, e.obrigatorio);
        QCOMPARE(a.somenteLeitura, e.somenteLeitura);
    }
    QCOMPARE(lido.linhas.size(), 1);
    QCOMPARE(lido.linhas[0].size(), gravados.size());
    // 150 with scale 2 is 1.50; the text is compared because the trailing zero has to survive as
    // well.
    QCOMPARE(lido.linhas[0][3].value<Decimal>().paraTexto(), QStringLiteral("1.50"));
    QCOMPARE(lido.linhas[0][4], QVariant(QDate(2020, 5, 1))); // after the calculated one, shifted left
    // Index 5 is QTD, the first of the fields that resize left null.
    QVERIFY(!lido.linhas[0][5].isValid());
}

// The same short text appears in each row, while the declaration, the byte order mark and the
// bytes vary. The dash in it is U+2013, which windows-1252 has at 0x96 and ISO-8859-1 does not
// have, so it shows which table was really used.
void TstPacoteDados::codificacoes_data()
{
    QTest::addColumn<QByteArray>("xml");

    const QByteArray utf8 = QStringLiteral("Ação – ç").toUtf8();
    // The same text in windows-1252: E7 is ç, E3 is ã and 96 is the dash. The letter o is no hex
    // digit, so the escape before it ends where it should.
    const QByteArray win1252("A\xE7\xE3o \x96 \xE7");
    const QByteArray declUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    const QByteArray semCodificacao = "<?xml version=\"1.0\" standalone=\"yes\"?>\n";

    QTest::newRow("BOM e UTF-8 declarado") << pacoteTexto("\xEF\xBB\xBF" + declUtf8, utf8);
    QTest::newRow("BOM sem declaração") << pacoteTexto("\xEF\xBB\xBF", utf8);
    QTest::newRow("windows-1252 declarado")
        << pacoteTexto("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", win1252);
    // Read strictly as ISO-8859-1, byte 96 would become a control character and not the dash, so
    // this label has to be read as windows-1252. The declaration also uses single quotes, which
    // XML allows.
    QTest::newRow("ISO-8859-1 declarado, bytes Windows")
        << pacoteTexto("<?xml version='1.0' encoding='ISO-8859-1'?>\r\n", win1252);
    // XML without a declared encoding is UTF-8 by default, but these bytes are not: E7 opens a
    // three-byte sequence and E3 cannot continue it. The reader must then fall back to
    // windows-1252.
    QTest::newRow("sem codificação, bytes WIN1252") << pacoteTexto(semCodificacao, win1252);
    QTest::newRow("sem prólogo, bytes WIN1252") << pacoteTexto({}, win1252);
    // The fallback may apply only when the bytes are no valid UTF-8. Here ç is C3 A7, which
    // windows-1252 would read as two characters.
    QTest::newRow("sem codificação, bytes UTF-8") << pacoteTexto(semCodificacao, utf8);
    QTest::newRow("sem prólogo, bytes UTF-8") << pacoteTexto({}, utf8);

    // The declaration inside still says UTF-8 while the bytes are UTF-16, so the byte order mark
    // has to win over it.
    const QString utf16 = QChar(QChar::ByteOrderMark) + QString::fromUtf8(pacoteTexto(declUtf8, utf8));
    // size() counts 16-bit units, hence the factor of two. The units are copied as they lie in
    // memory, which gives little-endian bytes on a little-endian machine.
    QTest::newRow("UTF-16LE com BOM")
        << QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
}

void TstPacoteDados::codificacoes()
{
    QFETCH(QByteArray, xml);
    const PacoteDados lido = pacoteDeXml(xml);
    QCOMPARE(lido.campos.size(), 1);
    QCOMPARE(lido.linhas.size(), 1);
    QCOMPARE(lido.linhas[0][0].toString(), QStringLiteral("Ação – ç"));
}

void TstPacoteDados::leituraTolerante()
{
    // Hand-written the way other programs and older versions leave them:
    // attributes in another order, a field type we do not know, no WIDTH,
    // RowState and unknown attributes on the rows, names in another case.
    const QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
                           "<DATAPACKET Version=\"2.0\">\r\n <METADATA>\r\n  <FIELDS>\r\n"
                           "   <FIELD required=\"true\" fieldtype=\"i4\" attrname=\"SEQ\"/>\r\n"
                           "   <FIELD attrname=\"NOME\" fieldtype=\"string\"/>\r\n"
                           "   <FIELD WIDTH=\"10\" DECIMALS=\"2\" fieldtype=\"fixed\" attrname=\"VALOR\"/>\r\n"
                           "   <FIELD attrname=\"ESTRANHO\" fieldtype=\"xyz.novo\" WIDTH=\"5\"/>\r\n"
                           "  </FIELDS>\r\n  <PARAMS CHANGE_LOG=\"1 0 4\"/>\r\n </METADATA>\r\n"
                           " <ROWDATA>\r\n"
                           "  <ROW RowState=\"4\" SEQ=\"1\" NOME=\"x\" VALOR=\"1.5\" ESTRANHO=\"abc\" OUTRO=\"?\"/>\r\n"
                           "  <ROW NOME=\"s&#243; nome\" seq=\"2\"></ROW>\r\n"
                           " </ROWDATA>\r\n</DATAPACKET>\r\n";
    const PacoteDados lido = pacoteDeXml(xml);

    QCOMPARE(lido.campos.size(), 4);
    QCOMPARE(lido.campos[0].tipo, TipoCampo::Inteiro);
    QVERIFY(lido.campos[0].obrigatorio);
    QCOMPARE(lido.campos[1].tipo, TipoCampo::Texto);
    // Without a WIDTH the size is 0.
    QCOMPARE(lido.campos[1].tamanho, 0);
    // The type fixed is read as a decimal just like fixedFMT, with WIDTH 10 as precision and
    // DECIMALS 2 as scale.
    QCOMPARE(lido.campos[2].tipo, TipoCampo::Decimal);
    QCOMPARE(lido.campos[2].precisao, 10);
    QCOMPARE(lido.campos[2].escala, 2);
    // An unknown field type falls back to text and keeps its WIDTH, so the column is not lost and
    // abc can still be read.
    QCOMPARE(lido.campos[3].tipo, TipoCampo::Texto);
    QCOMPARE(lido.campos[3].tamanho, 5);

    QCOMPARE(lido.linhas.size(), 2);
    // RowState and OUTRO match no field and add no column; a row is as long as campos.
    QCOMPARE(lido.linhas[0].size(), 4);
    QCOMPARE(lido.linhas[0][0], QVariant(1));
    // The attribute says 1.5, and the value takes the scale of the field, DECIMALS 2, to become
    // 1.50.
    QCOMPARE(lido.linhas[0][2].value<Decimal>().paraTexto(), QStringLiteral("1.50"));
    QCOMPARE(lido.linhas[0][3], QVariant(QStringLiteral("abc")));
    // The attribute is written seq and the field SEQ, so names match without regard to case. This
    // row also lists its attributes in another order and has a separate end tag.
    QCOMPARE(lido.linhas[1][0], QVariant(2));
    QCOMPARE(lido.linhas[1][1], QVariant(QStringLiteral("só nome")));
    QVERIFY(!lido.linhas[1][2].isValid());
}

// Each row spoils one thing. An empty trecho is contained in any message, so those rows check just
// the exception type and the fixed start of the text.
void TstPacoteDados::malformado_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("trecho"); // must appear in the message

    // A valid packet, so that the two rows built from it fail because of the damage and nothing
    // else.
    const QByteArray bom = comLinha("<ROW SEQ=\"1\"/>");
    QTest::newRow("não é XML") << QByteArray("isto não é um pacote") << QString();
    QTest::newRow("vazio") << QByteArray() << QString();
    // The closing tags take 23 bytes; dropping 20 leaves the text ending in </R, after a complete
    // row. The reader must not return the rows it already has.
    QTest::newRow("truncado") << bom.left(bom.size() - 20) << QString();
    // XML allows a single root element, so the reader has to go on to the end of the input even
    // after the packet is complete.
    QTest::newRow("lixo depois da raiz") << bom + "<outro/>" << QString();
    QTest::newRow("outra raiz") << QByteArray("<?xml version=\"1.0\"?><PACOTE/>") << QStringLiteral("DATAPACKET");
    QTest::newRow("sem METADATA") << QByteArray("<DATAPACKET Version=\"2.0\"></DATAPACKET>")
                                  << QStringLiteral("METADATA");
    QTest::newRow("sem FIELDS") << QByteArray("<DATAPACKET><METADATA><PARAMS/></METADATA><ROWDATA/></DATAPACKET>")
                                << QStringLiteral("FIELDS");
    // Bytes like those that codificacoes_data accepts without a declaration. Once UTF-8 is
    // declared there is no fallback, and the message has to name the encoding.
    QTest::newRow("UTF-8 declarado, bytes WIN1252")
        << pacoteTexto("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "A\xE7\xE3o") << QStringLiteral("UTF-8");
    // A parser that stopped at the first bad character would return 12 here.
    QTest::newRow("inteiro inválido") << comLinha("<ROW SEQ=\"12a\"/>") << QStringLiteral("SEQ");
    // One more than 2147483647, the largest int, so it must be refused and not wrap round to a
    // negative number.
    QTest::newRow("inteiro grande demais") << comLinha("<ROW SEQ=\"2147483648\"/>") << QStringLiteral("SEQ");
    // Eight digits in the right form, but February 2023 has 28 days.
    QTest::newRow("data inexistente") << comLinha("<ROW DT=\"20230230\"/>") << QStringLiteral("DT");
    QTest::newRow("lógico inválido") << comLinha("<ROW ATIVO=\"SIM\"/>") << QStringLiteral("ATIVO");
    QTest::newRow("decimal inválido") << comLinha("<ROW VALOR=\"1.2.3\"/>") << QStringLiteral("VALOR");
    // @ is outside the Base64 alphabet. QByteArray::fromBase64 skips such characters by default
    // and would yield an empty blob, so the decoding has to be strict.
    QTest::newRow("base64 inválido") << comLinha("<ROW FOTO=\"@@@\"/>") << QStringLiteral("FOTO");
}

void TstPacoteDados::malformado()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, trecho);
    try {
        pacoteDeXml(xml);
        // By default QFAIL records the failure and returns; it does not throw, so the handler
        // below cannot swallow it. An exception of a type not caught here still fails the test.
        QFAIL("no exception");
    } catch (const ErroConversao& e) {
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Pacote de dados inválido: ")), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(trecho), qPrintable(e.mensagem()));
    }
}

// A single file is written and read, then must survive a refused write. The last two cases are a
// folder and a file that do not exist, where the trouble is in the file system and not in the
// data.
void TstPacoteDados::arquivos()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("erros.xml"));

    PacoteDados pacote;
    pacote.campos = {campo(QStringLiteral("SEQ"), TipoCampo::Inteiro), campo(QStringLiteral("SOLUCAO"), TipoCampo::Memo)};
    pacote.linhas = {{1, QStringLiteral("Reinicie – \"já\"\r\nok")}};
    gravarPacote(pacote, arquivo);
    const PacoteDados lido = lerPacote(arquivo);
    QCOMPARE(lido.linhas, pacote.linhas);
    // The packet must be the only file in the directory: a temporary file left behind by the write
    // would show up here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("erros.xml")});

    // A value XML cannot carry is refused before the file is touched.
    PacoteDados ruim = pacote;
    // XML 1.0 forbids U+0007 even as a character reference, so unlike CR or TAB it cannot be
    // escaped.
    ruim.linhas = {{2, QStringLiteral("sino \x07")}};
    QVERIFY_THROWS_EXCEPTION(ErroConversao, gravarPacote(ruim, arquivo));
    QCOMPARE(lerPacote(arquivo).linhas, pacote.linhas);

    // Handlers are tried in order, so ErroConversao is named before Excecao: a handler for a base
    // class placed first would take both. The packet itself is valid; only the folder is missing.
    try {
        gravarPacote(pacote, dir.filePath(QStringLiteral("nao/existe/erros.xml")));
        QFAIL("no exception");
    } catch (const ErroConversao&) {
        QFAIL("a write failure is no conversion error");
    } catch (const Excecao& e) {
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")), qPrintable(e.mensagem()));
    }

    const QString ausente = dir.filePath(QStringLiteral("ausente.xml"));
    try {
        lerPacote(ausente);
        QFAIL("no exception");
    } catch (const ErroConversao&) {
        QFAIL("a missing file is no conversion error");
    } catch (const Excecao& e) {
        // The whole message is compared, with the path in the separators of the platform.
        QCOMPARE(e.mensagem(), QStringLiteral("Arquivo não encontrado: ") + QDir::toNativeSeparators(ausente));
    }

}

// detalhe is the part of the message that comes from the parser. It need not be complete, since
// the test looks for it inside the message.
void TstPacoteDados::arquivoCorrompido_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detalhe");
    // Cut in the middle of an attribute value, so the input ends before any element is closed.
    QTest::newRow("truncado") << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"SUB")
                              << QStringLiteral("Detalhe: Pacote de dados inválido: o documento termina antes do fim");
    // The length is given because the data holds zero bytes, at which the constructor would
    // otherwise stop. Only the common start of the detail is expected here.
    QTest::newRow("binário") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                             << QStringLiteral("Detalhe: Pacote de dados inválido: ");
    QTest::newRow("outro XML") << QByteArray("<html><body/></html>")
                               << QStringLiteral("Detalhe: Pacote de dados inválido: o elemento DATAPACKET não foi encontrado");
    // A file of no bytes does exist, so it counts as broken and not as missing.
    QTest::newRow("vazio") << QByteArray() << QStringLiteral("Detalhe: Pacote de dados inválido: o conteúdo está vazio.");
}

void TstPacoteDados::arquivoCorrompido()
{
    // a broken file is no typed value: the message names the file and says
    // what to do, the parser's own text comes after
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detalhe);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("NORVA_SUBELEMDESP_2020.XML"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes the buffer; without it lerPacote could open the file before the bytes are
    // there.
    f.close();
    try {
        lerPacote(arquivo);
        QFAIL("no exception");
    } catch (const ErroConversao&) {
        QFAIL("a broken file is no conversion error of a typed value");
    } catch (const Excecao& e) {
        const QString inicio = QStringLiteral("O arquivo %1 está corrompido ou não é o arquivo esperado.\n"
                                              "Obtenha o arquivo novamente")
                                   .arg(arquivo);
        QVERIFY2(e.mensagem().startsWith(inicio), qPrintable(e.mensagem()));
        // A blank line sets the detail apart from the advice to the user.
        QVERIFY2(e.mensagem().contains(QStringLiteral("\n\n") + detalhe), qPrintable(e.mensagem()));
    }
}

// Needs no window system, as it creates a QCoreApplication. The class is declared in a .cpp file,
// so the moc output has to be included at the end.
QTEST_GUILESS_MAIN(TstPacoteDados)
#include "tst_pacotedados.moc"
