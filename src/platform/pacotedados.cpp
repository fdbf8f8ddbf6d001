// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "pacotedados.h"

#include "arquivocomum.h"
#include "decimal.h"
#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "win1252.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>

#include <optional>

namespace {

// Turns a field list with its rows into a DATAPACKET document and back. Writing first settles
// which fields are stored and under which attribute names, then appends the field descriptions and
// one ROW per record to a single string. Reading decodes the bytes to text and walks the elements
// once, so the descriptions have to come before the rows matched to them. TipoCampo decides both
// how a value is written and how it is parsed, so textoDoValor and lerValor must be changed
// together, as must escreverCampo and lerCampo.
const QString prefixoErro = QStringLiteral("Pacote de dados inválido: ");

// Being noreturn, it can end a failed check, and the code after the check may rely on the
// condition.
[[noreturn]] void invalido(const QString& motivo)
{
    throw ErroConversao(prefixoErro + motivo);
}

// ---------------------------------------------------------------------------
// Writing

// The packet is assembled by hand rather than with QXmlStreamWriter so the
// escaping is ours: CR, LF and TAB must go out as character references, or
// any reader's attribute-value normalisation turns them into spaces.
void escaparAtributo(QString& saida, const QString& valor, const QString& campo)
{
    // Only a lower bound: an escape makes the text grow, one & becoming five characters, and the
    // string then reallocates by itself.
    saida.reserve(saida.size() + valor.size());
    for (qsizetype i = 0; i < valor.size(); ++i) {
        const QChar c = valor[i];
        switch (c.unicode()) {
        case u'&': saida += QLatin1String("&amp;"); continue;
        case u'<': saida += QLatin1String("&lt;"); continue;
        case u'>': saida += QLatin1String("&gt;"); continue;
        case u'"': saida += QLatin1String("&quot;"); continue;
        case u'\r': saida += QLatin1String("&#13;"); continue;
        case u'\n': saida += QLatin1String("&#10;"); continue;
        case u'\t': saida += QLatin1String("&#9;"); continue;
        default: break;
        }
        // CR, LF and TAB have already left the loop as references, so whatever is still below 0x20
        // here is a control character to refuse.
        bool permitido = c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF;
        // A character beyond U+FFFF takes two UTF-16 units. The pair is copied whole and the index
        // moved past its second half, so the low-surrogate branch meets only halves without a
        // partner: D83D DE00 passes, D83D alone is refused.
        if (c.isHighSurrogate()) {
            permitido = i + 1 < valor.size() && valor[i + 1].isLowSurrogate();
            if (permitido) {
                saida += c;
                saida += valor[++i];
                continue;
            }
        } else if (c.isLowSurrogate()) {
            permitido = false;
        }
        // XML 1.0 has no way at all to carry these, not even as a reference;
        // refusing beats writing a file nobody can read back.
        if (!permitido)
            throw ErroConversao(QStringLiteral("O campo %1 contém o caractere U+%2, que não pode ser "
                                               "gravado em um pacote de dados.")
                                    .arg(campo, QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        saida += c;
    }
}

// nome is written as it stands and must already be a valid XML name. campo serves only the error
// message of escaparAtributo.
void atributo(QString& saida, QLatin1String nome, const QString& valor, const QString& campo = {})
{
    saida += QLatin1Char(' ');
    saida += nome;
    saida += QLatin1String("=\"");
    escaparAtributo(saida, valor, campo);
    saida += QLatin1Char('"');
}

// Decides whether a field can use its own name as an attribute. "VALOR TOTAL" fails for the space
// and "2VIA" for the leading digit, and pacoteParaXml then makes up a name for them.
bool nomeXmlValido(const QString& nome)
{
    if (nome.isEmpty())
        return false;
    const QChar primeiro = nome.front();
    if (!primeiro.isLetter() && primeiro != QLatin1Char('_'))
        return false;
    for (const QChar c : nome) {
        if (c.isSurrogate())
            return false;
        if (!c.isLetterOrNumber() && c != QLatin1Char('_') && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return false;
    }
    return true;
}

[[noreturn]] void valorNaoGravavel(const CampoDef& campo, const QVariant& valor)
{
    throw ErroConversao(QStringLiteral("O valor \"%1\" do campo %2 não pode ser gravado no pacote de dados.")
                            .arg(valor.toString(), campo.nome));
}

QString textoData(const CampoDef& campo, const QVariant& valor, QDate d)
{
    // yyyyMMdd has room for nothing else, and the reader would refuse it
    if (d.year() < 1 || d.year() > 9999)
        valorNaoGravavel(campo, valor);
    // Zero padding fixes the length at eight digits, which is what lets lerData split the text
    // without separators: 5 March 2024 gives 20240305.
    return QString::asprintf("%04d%02d%02d", d.year(), d.month(), d.day());
}

// Milliseconds glued to the seconds, the way Delphi writes them.
QString textoHora(QTime t)
{
    // The milliseconds are written even when zero, so 14:30 gives 14:30:00000, and 09:05:07 plus
    // 30 ms gives 09:05:07030.
    return QString::asprintf("%02d:%02d:%02d%03d", t.hour(), t.minute(), t.second(), t.msec());
}

/// The attribute text of a non-null value; nullopt when the value is null
/// (an invalid QVariant, or a date/time that holds no date/time).
std::optional<QString> textoDoValor(const CampoDef& campo, const QVariant& valor)
{
    if (!valor.isValid())
        return std::nullopt;
    bool ok = true;
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        // An empty string is not null: it yields an empty attribute, which lerValor gives back as
        // an empty string, so the two stay distinct in the file.
        return valor.toString();
    case TipoCampo::Smallint:
    case TipoCampo::Inteiro:
    case TipoCampo::Largeint: {
        // ok turns false when the variant cannot become an integer, so a text such as abc is
        // refused instead of being stored as 0.
        const qint64 n = valor.toLongLong(&ok);
        if (!ok)
            valorNaoGravavel(campo, valor);
        return QString::number(n);
    }
    case TipoCampo::Decimal:
        if (valor.metaType() == QMetaType::fromType<Decimal>())
            return valor.value<Decimal>().paraTexto();
        // A variant of another kind goes through its string form. The ErroConversao of a failed
        // parse is exchanged for one that names the field.
        try {
            return Decimal::deTexto(valor.toString()).paraTexto();
        } catch (const ErroConversao&) {
            // This call must not return, or control would run on into the Flutuante case. The
            // Decimal case of lerValor depends on valorInvalido in the same way.
            valorNaoGravavel(campo, valor);
        }
    case TipoCampo::Flutuante: {
        const double d = valor.toDouble(&ok);
        if (!ok)
            valorNaoGravavel(campo, valor);
        // shortest text that reads back to the very same double
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case TipoCampo::Data: {
        const QDate d = valor.toDate();
        if (!d.isValid())
            return std::nullopt;
        return textoData(campo, valor, d);
    }
    case TipoCampo::Hora: {
        const QTime t = valor.toTime();
        if (!t.isValid())
            return std::nullopt;
        return textoHora(t);
    }
    case TipoCampo::DataHora: {
        const QDateTime dt = valor.toDateTime();
        if (!dt.isValid())
            return std::nullopt;
        // The date and time are taken as the QDateTime shows them and no offset or zone is
        // written, as in 20240305T09:05:07030.
        return textoData(campo, valor, dt.date()) + QLatin1Char('T') + textoHora(dt.time());
    }
    case TipoCampo::Blob:
        // The field says bin.hex, but binary content goes out as base64 in
        // the attribute, as client datasets themselves do.
        return QString::fromLatin1(valor.toByteArray().toBase64());
    case TipoCampo::Booleano:
        return valor.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    }
    // Reached only when tipo matches none of the cases above; the value then goes out as plain
    // text.
    return valor.toString();
}

// Describes one field as a FIELD element. A Decimal with precisao 15 and escala 2 gives
// fieldtype="fixedFMT" DECIMALS="2" WIDTH="15". A fieldtype that lerCampo does not know would come
// back as Texto, so a new one has to be added there too.
void escreverCampo(QString& saida, const CampoDef& c, const QString& nomeXml)
{
    saida += QLatin1String("<FIELD");
    atributo(saida, QLatin1String("attrname"), nomeXml);
    // Left out when both names agree, since lerCampo then falls back to attrname.
    if (nomeXml != c.nome)
        atributo(saida, QLatin1String("fieldname"), c.nome);

    QLatin1String tipo;
    QLatin1String subtipo;
    // Zero means that no WIDTH is written, and lerInteiroDeMetadado turns the absent attribute
    // back into zero.
    int largura = 0;
    // A flag rather than a test on escala, so that a Decimal with scale 0 still gets DECIMALS="0".
    bool escreveDecimais = false;
    switch (c.tipo) {
    case TipoCampo::Texto:
        tipo = QLatin1String("string");
        largura = c.tamanho;
        if (c.fixo)
            subtipo = QLatin1String("FixedChar");
        break;
    case TipoCampo::Smallint: tipo = QLatin1String("i2"); break;
    case TipoCampo::Inteiro: tipo = QLatin1String("i4"); break;
    case TipoCampo::Largeint: tipo = QLatin1String("i8"); break;
    case TipoCampo::Decimal:
        tipo = QLatin1String("fixedFMT");
        largura = c.precisao;
        escreveDecimais = true;
        break;
    case TipoCampo::Flutuante: tipo = QLatin1String("r8"); break;
    case TipoCampo::Data: tipo = QLatin1String("date"); break;
    case TipoCampo::Hora: tipo = QLatin1String("time"); break;
    case TipoCampo::DataHora: tipo = QLatin1String("dateTime"); break;
    case TipoCampo::Memo:
        // Memo and Blob share this fieldtype and are told apart by SUBTYPE alone. lerCampo takes a
        // bin.hex field without one of its text subtypes for a Blob, so dropping the subtype would
        // change the field's type on the way back.
        tipo = QLatin1String("bin.hex");
        subtipo = QLatin1String("Text");
        largura = 1;
        break;
    case TipoCampo::Blob:
        tipo = QLatin1String("bin.hex");
        subtipo = QLatin1String("Binary");
        break;
    case TipoCampo::Booleano: tipo = QLatin1String("boolean"); break;
    }
    atributo(saida, QLatin1String("fieldtype"), tipo);
    if (c.obrigatorio)
        atributo(saida, QLatin1String("required"), QStringLiteral("true"));
    if (c.somenteLeitura)
        atributo(saida, QLatin1String("readonly"), QStringLiteral("true"));
    if (subtipo.size() > 0)
        atributo(saida, QLatin1String("SUBTYPE"), subtipo);
    if (escreveDecimais)
        atributo(saida, QLatin1String("DECIMALS"), QString::number(c.escala));
    if (largura > 0)
        atributo(saida, QLatin1String("WIDTH"), QString::number(largura));
    saida += QLatin1String("/>");
}

// ---------------------------------------------------------------------------
// Reading

bool mesmoNome(QStringView a, QLatin1String b)
{
    // XML itself treats names that differ in case as different; here <datapacket> is accepted like
    // <DATAPACKET>.
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The exact spelling wins over one that differs in case. nullopt means the attribute is absent,
// which is not the same as empty: lerInteiroDeMetadado takes the first as 0 and rejects the
// second.
std::optional<QString> lerAtributo(const QXmlStreamAttributes& atributos, QLatin1String nome)
{
    if (atributos.hasAttribute(nome))
        return atributos.value(nome).toString();
    for (const QXmlStreamAttribute& a : atributos)
        if (mesmoNome(a.qualifiedName(), nome))
            return a.value().toString();
    return std::nullopt;
}

// A text that is present must be a whole number of at least 0, so WIDTH="" and WIDTH="-1" both
// reject the packet.
int lerInteiroDeMetadado(const QXmlStreamAttributes& atributos, QLatin1String nome, const QString& campo)
{
    const std::optional<QString> texto = lerAtributo(atributos, nome);
    if (!texto)
        return 0;
    bool ok = false;
    const int n = texto->trimmed().toInt(&ok);
    if (!ok || n < 0)
        invalido(QStringLiteral("o atributo %1 do campo %2 não é um número (\"%3\").").arg(nome, campo, *texto));
    return n;
}

// Only the word true counts, in any case and with blanks around it. Other texts, 1 included, give
// false without an error, unlike a Booleano value in lerValor.
bool lerLogico(const QXmlStreamAttributes& atributos, QLatin1String nome)
{
    const std::optional<QString> texto = lerAtributo(atributos, nome);
    return texto && texto->trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Keeps attrname beside the definition, because def.nome may hold the fieldname text while the ROW
// attributes are matched by attrname.
struct CampoLido {
    CampoDef def;
    QString nomeXml;
};

// Rebuilds a field from its attributes. With attrname="CAMPO2" fieldname="VALOR TOTAL"
// fieldtype="fixedFMT" DECIMALS="2" WIDTH="15" the result is a Decimal called VALOR TOTAL,
// precisao 15 and escala 2, whose values are looked for under CAMPO2.
CampoLido lerCampo(const QXmlStreamAttributes& atributos)
{
    CampoLido lido;
    const std::optional<QString> nomeXml = lerAtributo(atributos, QLatin1String("attrname"));
    if (!nomeXml || nomeXml->isEmpty())
        invalido(QStringLiteral("há um campo sem o atributo attrname."));
    lido.nomeXml = *nomeXml;
    // fieldname carries the real name when it is not a valid XML name
    const std::optional<QString> nome = lerAtributo(atributos, QLatin1String("fieldname"));
    CampoDef& c = lido.def;
    c.nome = nome && !nome->isEmpty() ? *nome : *nomeXml;

    // Lower-cased once here, so the names compared below have to be in lower case: the fixedFMT
    // that escreverCampo writes is tested as fixedfmt.
    const QString tipo = lerAtributo(atributos, QLatin1String("fieldtype")).value_or(QString()).trimmed().toLower();
    const QString subtipo = lerAtributo(atributos, QLatin1String("SUBTYPE")).value_or(QString()).trimmed().toLower();
    // Read before the type is looked at, so a malformed WIDTH rejects the packet even for a type
    // that makes no use of it.
    const int largura = lerInteiroDeMetadado(atributos, QLatin1String("WIDTH"), c.nome);
    c.obrigatorio = lerLogico(atributos, QLatin1String("required"));
    c.somenteLeitura = lerLogico(atributos, QLatin1String("readonly"));

    if (tipo == QLatin1String("i2") || tipo == QLatin1String("ui2") || tipo == QLatin1String("i1") ||
        tipo == QLatin1String("ui1")) {
        // Signed and unsigned small integers fold into one type. lerValor parses it as an int, so
        // a ui2 value such as 65535 is still read.
        c.tipo = TipoCampo::Smallint;
    } else if (tipo == QLatin1String("i4")) {
        c.tipo = TipoCampo::Inteiro;
    } else if (tipo == QLatin1String("i8") || tipo == QLatin1String("ui4") || tipo == QLatin1String("ui8")) {
        // ui4 is widened because values above 2147483647 would fail the int parse used for
        // Inteiro.
        c.tipo = TipoCampo::Largeint;
    } else if (tipo == QLatin1String("fixed") || tipo == QLatin1String("fixedfmt")) {
        c.tipo = TipoCampo::Decimal;
        c.precisao = largura;
        c.escala = lerInteiroDeMetadado(atributos, QLatin1String("DECIMALS"), c.nome);
    } else if (tipo == QLatin1String("r8") || tipo == QLatin1String("r4")) {
        c.tipo = TipoCampo::Flutuante;
    } else if (tipo == QLatin1String("date")) {
        c.tipo = TipoCampo::Data;
    } else if (tipo == QLatin1String("time")) {
        c.tipo = TipoCampo::Hora;
    } else if (tipo == QLatin1String("datetime") || tipo == QLatin1String("sqldatetime")) {
        c.tipo = TipoCampo::DataHora;
    } else if (tipo == QLatin1String("boolean")) {
        c.tipo = TipoCampo::Booleano;
    } else if (tipo == QLatin1String("bin.hex")) {
        const bool texto = subtipo == QLatin1String("text") || subtipo == QLatin1String("widetext") ||
                           subtipo == QLatin1String("formatted");
        c.tipo = texto ? TipoCampo::Memo : TipoCampo::Blob;
    } else {
        // string, string.uni and whatever kind we do not know: the value is
        // kept as the text it is in the attribute
        c.tipo = TipoCampo::Texto;
        c.tamanho = largura;
        c.fixo = subtipo == QLatin1String("fixedchar");
    }
    return lido;
}

// linha is the record's number counted from 1, shown to the user as registro, and not a line of
// the file.
[[noreturn]] void valorInvalido(const CampoDef& c, const QString& texto, int linha, const QString& esperado)
{
    invalido(QStringLiteral("o valor \"%1\" do campo %2 (registro %3) não é %4.")
                 .arg(texto, c.nome, QString::number(linha), esperado));
}

// Takes 20240305 as well as 2024-03-05. The pattern checks digits only; QDate then turns down
// impossible days such as 20240230.
std::optional<QDate> lerData(QStringView texto)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{4})-?(\\d{2})-?(\\d{2})$"));
    const QRegularExpressionMatch m = formato.match(texto.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate d(m.capturedView(1).toInt(), m.capturedView(2).toInt(), m.capturedView(3).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

// "hh:mm:sszzz" as written; also "hh:mm", "hh:mm:ss" and a separated fraction.
std::optional<QTime> lerHora(QStringView texto)
{
    // Group 3 holds the seconds, group 4 three digits glued to them and group 5 up to three digits
    // after a dot or comma. Further fraction digits are matched but dropped, without rounding.
    static const QRegularExpression formato(
        QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:(\\d{3})|[.,](\\d{1,3})\\d*)?)?$"));
    const QRegularExpressionMatch m = formato.match(texto.trimmed().toString());
    if (!m.hasMatch())
        return std::nullopt;
    // Glued digits are milliseconds as they stand, so 09:05:07030 gives 30. Separated digits are a
    // decimal fraction and are padded on the right: 09:05:07.5 gives 500 and 09:05:07.1239 gives
    // 123.
    int ms = 0;
    if (m.hasCaptured(4))
        ms = m.capturedView(4).toInt();
    else if (m.hasCaptured(5))
        ms = m.capturedView(5).toString().leftJustified(3, QLatin1Char('0')).toInt();
    // Missing seconds count as 0. The pattern lets 24:00 and 10:60 through, and QTime makes them
    // invalid.
    const QTime t(m.capturedView(1).toInt(), m.capturedView(2).toInt(),
                  m.hasCaptured(3) ? m.capturedView(3).toInt() : 0, ms);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

// Parses the text of one attribute that is present, so null is never decided here: an empty text
// is an empty string for Texto and Memo but an error for the integer, date and time types.
QVariant lerValor(const CampoDef& c, const QString& texto, int linha)
{
    bool ok = false;
    switch (c.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        // Returned untrimmed, unlike the numbers and dates, because blanks at the ends belong to
        // the text.
        return texto;
    case TipoCampo::Smallint:
    case TipoCampo::Inteiro: {
        const int n = texto.trimmed().toInt(&ok);
        if (!ok)
            valorInvalido(c, texto, linha, QStringLiteral("um número inteiro"));
        return n;
    }
    case TipoCampo::Largeint: {
        const qint64 n = texto.trimmed().toLongLong(&ok);
        if (!ok)
            valorInvalido(c, texto, linha, QStringLiteral("um número inteiro"));
        return n;
    }
    case TipoCampo::Decimal:
        try {
            Decimal d = Decimal::deTexto(texto);
            // The scale is only ever raised to the declared one: with escala 2, 1.5 becomes 1.50,
            // while 1.234 keeps its three places and is not rounded.
            if (d.escala() < c.escala)
                d = d.comEscala(c.escala);
            return QVariant::fromValue(d);
        } catch (const ErroConversao&) {
            valorInvalido(c, texto, linha, QStringLiteral("um número decimal"));
        }
    case TipoCampo::Flutuante: {
        QString t = texto.trimmed();
        if (!t.contains(QLatin1Char('.')))
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        const double d = t.toDouble(&ok);
        if (!ok)
            valorInvalido(c, texto, linha, QStringLiteral("um número"));
        return d;
    }
    case TipoCampo::Data: {
        const std::optional<QDate> d = lerData(texto);
        if (!d)
            valorInvalido(c, texto, linha, QStringLiteral("uma data"));
        return *d;
    }
    case TipoCampo::Hora: {
        const std::optional<QTime> t = lerHora(texto);
        if (!t)
            valorInvalido(c, texto, linha, QStringLiteral("uma hora"));
        return *t;
    }
    case TipoCampo::DataHora: {
        // A text without T is a date alone and gets midnight. Once there is a T, both sides must
        // parse, so 20240305T is refused.
        const qsizetype sep = texto.indexOf(QLatin1Char('T'), 0, Qt::CaseInsensitive);
        const std::optional<QDate> d = lerData(QStringView(texto).left(sep < 0 ? texto.size() : sep));
        const std::optional<QTime> t = sep < 0 ? std::optional<QTime>(QTime(0, 0)) : lerHora(QStringView(texto).mid(sep + 1));
        if (!d || !t)
            valorInvalido(c, texto, linha, QStringLiteral("uma data e hora"));
        return QDateTime(*d, *t);
    }
    case TipoCampo::Blob: {
        // By default the decoder skips characters outside the base64 alphabet, and damaged content
        // would pass as a different value; the option makes it fail instead.
        auto r = QByteArray::fromBase64Encoding(texto.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            valorInvalido(c, texto, linha, QStringLiteral("um conteúdo binário em base64"));
        return *r;
    }
    case TipoCampo::Booleano: {
        // 1 and 0 are accepted besides the words that textoDoValor writes.
        const QString t = texto.trimmed();
        if (t.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1"))
            return true;
        if (t.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || t == QLatin1String("0"))
            return false;
        valorInvalido(c, texto, linha, QStringLiteral("um valor lógico (TRUE ou FALSE)"));
    }
    }
    // Counterpart of the last line of textoDoValor: a tipo outside the cases above keeps its text.
    return texto;
}

// Returns a text even for bad bytes, so callers have to test valido before using it. inicio must
// lie within the bytes.
QString textoUtf8(const QByteArray& bytes, qsizetype inicio, bool* valido)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error; otherwise the
    // decoder would hold it back, waiting for more.
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = decodificador.decode(QByteArrayView(bytes).sliced(inicio));
    *valido = !decodificador.hasError();
    return texto;
}

// nullopt stands both for a missing declaration and for one that names no encoding; decodificar
// treats the two alike.
std::optional<QString> codificacaoDeclarada(const QByteArray& xml)
{
    // The declaration has to be read before the encoding is known. Its own characters are ASCII,
    // so reading these bytes as Latin-1 is enough to find the name.
    const QByteArray inicio = xml.left(200).trimmed();
    if (!inicio.startsWith("<?xml"))
        return std::nullopt;
    // The search stops at the end of the declaration, so an encoding="..." further on in the
    // document is not mistaken for it.
    const qsizetype fim = inicio.indexOf("?>");
    // The back-reference makes the closing quote the same kind as the opening one.
    static const QRegularExpression encoding(QStringLiteral("\\sencoding\\s*=\\s*([\"'])([^\"']*)\\1"));
    const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(inicio.left(fim < 0 ? inicio.size() : fim)));
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(2).trimmed();
}

/// The packet as text, from whatever bytes it came in. QXmlStreamReader is
/// then fed the text, which makes it ignore the declared encoding.
QString decodificar(const QByteArray& xml)
{
    bool valido = false;
    // Byte-order marks are tested before the declaration, since they show how the bytes are really
    // stored. A mark also rules out the Windows-1252 fallback: a bad byte after it is an error.
    if (xml.startsWith("\xEF\xBB\xBF")) {
        QString texto = textoUtf8(xml, 3, &valido);
        if (!valido)
            invalido(QStringLiteral("o arquivo começa como UTF-8 mas contém bytes que não são UTF-8."));
        return texto;
    }
    if (xml.startsWith("\xFF\xFE") || xml.startsWith("\xFE\xFF")) {
        QStringDecoder decodificador(xml.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        QString texto = decodificador.decode(QByteArrayView(xml).sliced(2));
        if (decodificador.hasError())
            invalido(QStringLiteral("o texto UTF-16 do arquivo está corrompido."));
        return texto;
    }

    const std::optional<QString> declarada = codificacaoDeclarada(xml);
    if (!declarada) {
        // Delphi's plain XML format writes the ANSI bytes with no declaration;
        // anything that is not UTF-8 is taken to be that.
        QString texto = textoUtf8(xml, 0, &valido);
        // UTF-8 has to be tried first, because Windows-1252 has a character for nearly every byte
        // and would garble real UTF-8. The reverse mistake is rare: "ção" in Windows-1252 is E7 E3
        // 6F, which is not valid UTF-8.
        return valido ? texto : deWin1252(xml);
    }
    const QString nome = declarada->toLower();
    if (nome == QLatin1String("utf-8") || nome == QLatin1String("utf8")) {
        QString texto = textoUtf8(xml, 0, &valido);
        if (!valido)
            invalido(QStringLiteral("o arquivo declara UTF-8 mas contém bytes que não são UTF-8."));
        return texto;
    }
    // Files labelled Latin-1 come from Windows and hold Windows-1252; the two
    // differ only in 0x80-0x9F, which Latin-1 spends on control characters.
    static const QStringList nomes1252 = {
        QStringLiteral("windows-1252"), QStringLiteral("cp1252"), QStringLiteral("x-cp1252"),
        QStringLiteral("iso-8859-1"), QStringLiteral("iso8859-1"), QStringLiteral("iso_8859-1"),
        QStringLiteral("latin1"), QStringLiteral("latin-1"), QStringLiteral("l1"),
        QStringLiteral("us-ascii"), QStringLiteral("ascii"),
    };
    // Text that is pure ASCII reads the same in Windows-1252, and a file wrongly labelled ASCII
    // still gets its accents.
    if (nomes1252.contains(nome))
        return deWin1252(xml);
    // Other names are left to the converters Qt has. An unknown name gives an invalid decoder,
    // which is why isValid is asked before decoding.
    QStringDecoder decodificador(declarada->toLatin1().constData());
    if (!decodificador.isValid())
        invalido(QStringLiteral("a codificação \"%1\" não é suportada.").arg(*declarada));
    QString texto = decodificador.decode(xml);
    if (decodificador.hasError())
        invalido(QStringLiteral("o arquivo contém bytes inválidos para a codificação \"%1\".").arg(*declarada));
    return texto;
}

// Must be called while the reader still stands at the error, as the message takes its position
// from there. Line and column count in the decoded text, not in the file's bytes.
[[noreturn]] void erroXml(const QXmlStreamReader& leitor)
{
    QString motivo;
    switch (leitor.error()) {
    case QXmlStreamReader::PrematureEndOfDocumentError:
        motivo = QStringLiteral("o documento termina antes do fim");
        break;
    case QXmlStreamReader::NotWellFormedError:
    case QXmlStreamReader::UnexpectedElementError:
    case QXmlStreamReader::CustomError:
    case QXmlStreamReader::NoError:
        motivo = QStringLiteral("XML malformado");
        break;
    }
    // Qt's own text, in English, stays for whoever debugs the file
    invalido(QStringLiteral("%1 na linha %2, coluna %3 (%4).")
                 .arg(motivo, QString::number(leitor.lineNumber()), QString::number(leitor.columnNumber()),
                      leitor.errorString()));
}

} // namespace

// Throws ErroConversao when two stored fields share a valid name or a value cannot be written;
// since the result is returned only at the end, no partial packet gets out.
QByteArray pacoteParaXml(const PacoteDados& pacote)
{
    // gravados and nomesXml run in parallel: entry k of each belongs to the same stored field, and
    // gravados[k] is that field's index both in campos and in a row.
    QList<int> gravados;
    QStringList nomesXml;
    QSet<QString> usados;
    // The valid names are collected in a pass of their own, so that a made-up name cannot take one
    // that a later field owns. A repeated name is refused because XML forbids the same attribute
    // twice on one ROW.
    for (int i = 0; i < pacote.campos.size(); ++i) {
        const CampoDef& c = pacote.campos[i];
        // Calculated fields are left out of the descriptions and the rows alike, and their names
        // do not count as used.
        if (c.calculado)
            continue;
        if (!nomeXmlValido(c.nome))
            continue;
        if (usados.contains(c.nome))
            throw ErroConversao(QStringLiteral("O campo %1 aparece mais de uma vez no pacote de dados.").arg(c.nome));
        usados.insert(c.nome);
    }
    for (int i = 0; i < pacote.campos.size(); ++i) {
        const CampoDef& c = pacote.campos[i];
        if (c.calculado)
            continue;
        gravados.append(i);
        QString nomeXml = c.nome;
        // A name XML cannot hold goes in fieldname, with a made-up attrname.
        if (!nomeXmlValido(c.nome)) {
            // Counting starts at the field's position and goes on until a name is free. With
            // "VALOR TOTAL" first and "CAMPO1" second, CAMPO1 is taken, so the first field gets
            // CAMPO2.
            int n = i + 1;
            do
                nomeXml = QStringLiteral("CAMPO%1").arg(n++);
            while (usados.contains(nomeXml));
            // Recorded so that the next field in need of a made-up name does not get the same one.
            usados.insert(nomeXml);
        }
        nomesXml.append(nomeXml);
    }

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                 "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (int k = 0; k < gravados.size(); ++k)
        escreverCampo(xml, pacote.campos[gravados[k]], nomesXml[k]);
    xml += QLatin1String("</FIELDS><PARAMS/></METADATA><ROWDATA>");
    for (const QVariantList& linha : pacote.linhas) {
        xml += QLatin1String("<ROW");
        for (int k = 0; k < gravados.size(); ++k) {
            const int i = gravados[k];
            const CampoDef& c = pacote.campos[i];
            // value(i) gives an invalid QVariant when the row is shorter than the field list, so
            // missing values at the end go out as nulls.
            const std::optional<QString> texto = textoDoValor(c, linha.value(i));
            if (!texto)
                continue; // null: the attribute is left out
            xml += QLatin1Char(' ');
            xml += nomesXml[k];
            xml += QLatin1String("=\"");
            // The attribute carries the XML name, but an error names the field as the user knows
            // it.
            escaparAtributo(xml, *texto, c.nome);
            xml += QLatin1Char('"');
        }
        xml += QLatin1String("/>");
    }
    xml += QLatin1String("</ROWDATA></DATAPACKET>\n");
    // Has to stay UTF-8, as the declaration at the head of the text says so.
    return xml.toUtf8();
}

// A single forward pass. Each loop over readNextStartElement ends at its parent's end tag, so a
// child must be consumed, by a loop of its own or by skipCurrentElement, before the next turn.
PacoteDados pacoteDeXml(const QByteArray& xml)
{
    const QString texto = decodificar(xml);
    if (texto.trimmed().isEmpty())
        invalido(QStringLiteral("o conteúdo está vazio."));

    QXmlStreamReader leitor(texto);
    // Prefixes are left unresolved, so one that was never declared does not stop the reader.
    leitor.setNamespaceProcessing(false);
    if (!leitor.readNextStartElement()) {
        // readNextStartElement returns false for broken XML as well as for a missing root, so the
        // error is asked about first to report the right cause.
        if (leitor.hasError())
            erroXml(leitor);
        invalido(QStringLiteral("o elemento DATAPACKET não foi encontrado."));
    }
    if (!mesmoNome(leitor.name(), QLatin1String("DATAPACKET")))
        invalido(QStringLiteral("o elemento DATAPACKET não foi encontrado (o documento começa por %1).")
                     .arg(leitor.name().toString()));

    PacoteDados pacote;
    QList<QString> nomesXml;
    // The flags record that the elements were seen, not that they held anything: an empty FIELDS
    // gives a packet without fields and is accepted.
    bool temMetadata = false;
    bool temFields = false;
    // Both map attrname to the field's index. The exact spelling is tried first, so fields called
    // Nome and NOME get their own values; the lower-case map helps when a ROW spells the name
    // differently, and there the later of two such fields wins.
    QHash<QString, int> porNome;
    QHash<QString, int> porNomeMinusculo;

    while (leitor.readNextStartElement()) {
        if (mesmoNome(leitor.name(), QLatin1String("METADATA"))) {
            temMetadata = true;
            while (leitor.readNextStartElement()) {
                if (!mesmoNome(leitor.name(), QLatin1String("FIELDS"))) {
                    leitor.skipCurrentElement(); // PARAMS and the like
                    continue;
                }
                temFields = true;
                while (leitor.readNextStartElement()) {
                    if (mesmoNome(leitor.name(), QLatin1String("FIELD"))) {
                        CampoLido lido = lerCampo(leitor.attributes());
                        const int indice = int(pacote.campos.size());
                        porNome.insert(lido.nomeXml, indice);
                        porNomeMinusculo.insert(lido.nomeXml.toLower(), indice);
                        pacote.campos.append(lido.def);
                    }
                    // a nested dataset's own FIELDS live inside its FIELD
                    leitor.skipCurrentElement();
                }
            }
        } else if (mesmoNome(leitor.name(), QLatin1String("ROWDATA"))) {
            // Values are converted as the rows are read, which needs each field's type, so rows
            // that come first cannot be taken in.
            if (!temFields)
                invalido(QStringLiteral("o elemento ROWDATA vem antes da descrição dos campos (METADATA/FIELDS)."));
            while (leitor.readNextStartElement()) {
                if (mesmoNome(leitor.name(), QLatin1String("ROW"))) {
                    // Starts with one invalid QVariant per field, so a field whose attribute is
                    // absent from the ROW stays null.
                    QVariantList linha(pacote.campos.size());
                    const int numero = int(pacote.linhas.size()) + 1;
                    for (const QXmlStreamAttribute& a : leitor.attributes()) {
                        const QString nome = a.qualifiedName().toString();
                        int indice = porNome.value(nome, -1);
                        if (indice < 0)
                            indice = porNomeMinusculo.value(nome.toLower(), -1);
                        if (indice < 0)
                            continue; // RowState and anything else we do not know
                        linha[indice] = lerValor(pacote.campos[indice], a.value().toString(), numero);
                    }
                    pacote.linhas.append(linha);
                }
                // Moves to the end tag, past anything nested. Without it the next
                // readNextStartElement would meet this row's end tag, return false and end the
                // loop after one record.
                leitor.skipCurrentElement();
            }
        } else {
            leitor.skipCurrentElement();
        }
    }
    // whatever follows the root must still be well formed
    while (!leitor.atEnd() && !leitor.hasError())
        leitor.readNext();
    // The loops above end quietly when the XML breaks, since readNextStartElement just returns
    // false. This check keeps a truncated file from passing as a shorter packet, and it comes
    // before the two below so that the real cause is reported.
    if (leitor.hasError())
        erroXml(leitor);
    if (!temMetadata)
        invalido(QStringLiteral("o elemento METADATA não foi encontrado."));
    if (!temFields)
        invalido(QStringLiteral("o elemento FIELDS não foi encontrado."));
    return pacote;
}

// The XML is built in full before salvaArquivo is called, so a value that cannot be written throws
// ErroConversao before the file is touched.
void gravarPacote(const PacoteDados& pacote, const QString& arquivo)
{
    salvaArquivo(arquivo, pacoteParaXml(pacote));
}

PacoteDados lerPacote(const QString& arquivo)
{
    const std::optional<QByteArray> xml = leArquivoComum(arquivo);
    if (!xml)
        throw Excecao(QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(arquivo)));
    // Goes through pacoteDoArquivo rather than pacoteDeXml, so that the error for a bad packet
    // names the file.
    return pacoteDoArquivo(*xml, arquivo);
}

// Only ErroConversao is translated, with its message carried along as the detail; other exceptions
// pass through unchanged.
PacoteDados pacoteDoArquivo(const QByteArray& xml, const QString& arquivo)
{
    try {
        return pacoteDeXml(xml);
    } catch (const ErroConversao& e) {
        throw ErroArquivoCorrompido(arquivo, e.mensagem());
    }
}
