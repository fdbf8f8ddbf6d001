// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "valor.h"

#include "excecoes.h"

#include <cmath>

// Reads one variant value as text, a number, a date, a flag or bytes. A null is answered first,
// with an empty or zero result, so the type tests below it see only real values. Decimal is a
// registered custom type, so it is recognised by its meta type id before the built-in types are
// examined. Stored types convert directly, while text is parsed and, in the integer, floating,
// date and flag readers, raises ErroConversao when it does not fit.
QString textoDeValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().paraTexto().replace(QLatin1Char('.'), QLatin1Char(','));
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 reads as "0,3". From 1e15
        // upwards the 'g' format switches to an exponent.
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is left out, so a timestamp holding only a date reads like a
        // date.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

QString Valor::texto() const
{
    return textoDeValor(m_valor);
}

// Doubles round to the nearest integer with halves away from zero, so 2.5 gives 3 and -2.5 gives
// -3. Text must be a whole number once trimmed: "12,5" and an empty text both raise ErroConversao.
qint64 Valor::inteiroLongo() const
{
    if (nulo())
        return 0;
    if (m_valor.userType() == qMetaTypeId<Decimal>())
        return m_valor.value<Decimal>().comEscala(0).unidades();
    switch (m_valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return m_valor.toLongLong();
    case QMetaType::Double:
        return qint64(std::llround(m_valor.toDouble()));
    case QMetaType::Bool:
        return m_valor.toBool() ? 1 : 0;
    default: {
        bool ok = false;
        const qint64 r = m_valor.toString().trimmed().toLongLong(&ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(m_valor.toString()));
        return r;
    }
    }
}

int Valor::inteiro() const
{
    const qint64 v = inteiroLongo();
    // Checked before narrowing, so 3000000000 raises an error instead of wrapping to another
    // number.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(v));
    return int(v);
}

Decimal Valor::decimal() const
{
    if (nulo())
        return Decimal();
    if (m_valor.userType() == qMetaTypeId<Decimal>())
        return m_valor.value<Decimal>();
    switch (m_valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return Decimal(m_valor.toLongLong(), 0);
    // Ten fixed decimals: 0.1 goes through "0.1000000000", and finer digits are rounded away.
    case QMetaType::Double:
        // a double column: through its shortest exact decimal text
        return Decimal::deTexto(QString::number(m_valor.toDouble(), 'f', 10));
    default:
        return Decimal::deTexto(m_valor.toString());
    }
}

double Valor::flutuante() const
{
    if (nulo())
        return 0.0;
    if (m_valor.userType() == qMetaTypeId<Decimal>())
        return m_valor.value<Decimal>().paraDouble();
    if (m_valor.typeId() == QMetaType::QString) {
        bool ok = false;
        const double r = m_valor.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw ErroConversao(QStringLiteral("'%1' não é um valor numérico válido.").arg(m_valor.toString()));
        return r;
    }
    return m_valor.toDouble();
}

QDate Valor::data() const
{
    if (nulo())
        return QDate();
    if (m_valor.typeId() == QMetaType::QDateTime)
        return m_valor.toDateTime().date();
    if (m_valor.typeId() == QMetaType::QDate)
        return m_valor.toDate();
    // Text has to match day, month and four-digit year exactly; "2020-12-31" raises ErroConversao.
    const QDate d = QDate::fromString(m_valor.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida.").arg(m_valor.toString()));
    return d;
}

QDateTime Valor::dataHora() const
{
    if (nulo())
        return QDateTime();
    if (m_valor.typeId() == QMetaType::QDate)
        return QDateTime(m_valor.toDate(), QTime(0, 0));
    if (m_valor.typeId() == QMetaType::QDateTime)
        return m_valor.toDateTime();
    // Text goes through data(), so it yields midnight of that day, and text that also carries a
    // time is refused.
    return QDateTime(data(), QTime(0, 0));
}

bool Valor::booleano() const
{
    if (nulo())
        return false;
    // Text is accepted only as true or false in any letter case, which covers what textoDeValor
    // writes for a flag; "1" as text raises ErroConversao, while a numeric 1 reads as true.
    if (m_valor.typeId() == QMetaType::QString) {
        const QString t = m_valor.toString().trimmed();
        if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
            return false;
        throw ErroConversao(QStringLiteral("'%1' não é um valor lógico válido.").arg(t));
    }
    return m_valor.toBool();
}

QByteArray Valor::bytes() const
{
    if (nulo())
        return QByteArray();
    if (m_valor.typeId() == QMetaType::QByteArray)
        return m_valor.toByteArray();
    // Anything but a byte array is returned as the UTF-8 bytes of its text, not as Windows-1252.
    return m_valor.toString().toUtf8();
}
