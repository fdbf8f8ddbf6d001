// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "datas.h"

#include <QStringList>

#include <cmath>

namespace datas {

namespace {

// Converts between typed date text, its day, month and year numbers, and a day count held in a
// double. SplitDate cuts the text at fixed positions, so loosely typed input such as 1/2/24 has to
// go through NormalizeDate first. IsValidDate, TextToDate and CompleteDate build on that split,
// and DateToText goes the other way. DataVazia stands for a missing date in the day counts, and no
// state is kept between calls.
const QDate kDiaZero(1899, 12, 30);

/// A piece of a date text as a number: blanks dropped, empty gives 0.
int numeroDe(QString peca)
{
    peca.remove(QLatin1Char(' '));
    if (peca.isEmpty())
        return 0;
    bool ok = false;
    const int n = peca.toInt(&ok, 10);
    return ok ? n : 0;
}

/// The last two characters of "00" followed by the piece.
QString doisDigitos(const QString& peca)
{
    return (QStringLiteral("00") + peca).right(2);
}

} // namespace

double DataParaDia(QDate d)
{
    if (!d.isValid())
        return DataVazia;
    return static_cast<double>(kDiaZero.daysTo(d));
}

QDate DiaParaData(double dia)
{
    // DataVazia needs its own test because it lies inside the limit and would otherwise become a
    // real QDate. The other two tests keep the cast to qint64 defined.
    if (dia == DataVazia || !std::isfinite(dia) || std::fabs(dia) > 4.0e6)
        return {};
    return kDiaZero.addDays(static_cast<qint64>(std::trunc(dia)));
}

QString DisplayFormat(bool century, QChar sep)
{
    return QStringLiteral("dd") + sep + QStringLiteral("MM") + sep +
           (century ? QStringLiteral("yyyy") : QStringLiteral("yy"));
}

QString BuildEditMask(bool century, QChar baseChar, QChar sep)
{
    return QStringLiteral("00") + sep + QStringLiteral("00") + sep +
           (century ? QStringLiteral("0000") : QStringLiteral("00")) + QLatin1Char(';') + baseChar;
}

QString NormalizeDate(const QString& texto, int overCentury, QDate hoje, QChar sep)
{
    QString limpo;
    for (const QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == sep)
            limpo += c;
    limpo += sep;
    limpo += sep;
    const QStringList partes = limpo.split(sep);
    const QString dia = doisDigitos(partes.value(0));
    const QString mes = doisDigitos(partes.value(1));
    QString ano = partes.value(2);
    if (ano.isEmpty())
        ano = QStringLiteral("0000");

    int anoAtual = hoje.year();
    // With today in 2024 and overCentury 50, 75 becomes 1975 and 30 becomes 2030; a single 5 takes
    // three leading digits and gives 2025.
    if (overCentury != 0 && ano.size() < 3 && ano.toInt() > overCentury)
        anoAtual -= 100;
    if (ano.size() < 4)
        ano = QString::number(anoAtual).left(4 - ano.size()) + ano;
    return dia + sep + mes + sep + ano;
}

PartesData SplitDate(const QString& texto, QDate hoje)
{
    PartesData p;
    p.dia = numeroDe(texto.mid(0, 2));
    p.mes = numeroDe(texto.mid(3, 2));
    p.ano = numeroDe(texto.mid(6, 4));
    // Only two year digits were read here: in 2024, 01/02/24 gives 24 + 2000.
    if (texto.size() == 8)
        p.ano += hoje.year() / 100 * 100;
    return p;
}

bool IsEmptyDate(const QString& texto)
{
    for (const QChar c : texto)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return false;
    return true;
}

bool LeapYear(int ano)
{
    return ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0);
}

int DaysInMonth(int mes, int ano)
{
    static const char kDias[] = "312831303130313130313031";
    if (mes < 1 || mes > 12)
        return 0;
    if (mes == 2 && LeapYear(ano))
        return 29;
    // Each month takes two characters: month 4 reads positions 6 and 7, giving 30.
    return (kDias[2 * mes - 2] - '0') * 10 + (kDias[2 * mes - 1] - '0');
}

bool IsValidDate(const QString& texto, QDate hoje)
{
    const PartesData p = SplitDate(texto, hoje);
    // DaysInMonth accepts year 0, so the year needs its own test.
    return p.dia >= 1 && p.mes >= 1 && p.mes <= 12 && p.dia <= DaysInMonth(p.mes, p.ano) && p.ano != 0;
}

double TextToDate(const QString& texto, QDate hoje)
{
    if (IsEmptyDate(texto) || !IsValidDate(texto, hoje))
        return DataVazia;
    const PartesData p = SplitDate(texto, hoje);
    return DataParaDia(QDate(p.ano, p.mes, p.dia));
}

QString DateToText(double dia, bool century, QChar sep)
{
    if (dia == DataVazia)
        return QStringLiteral("00") + sep + QStringLiteral("00") + sep +
               (century ? QStringLiteral("0000") : QStringLiteral("00"));
    return DiaParaData(dia).toString(DisplayFormat(century, sep));
}

QString CompleteDate(const QString& texto, QDate hoje, bool century, QChar sep)
{
    PartesData p = SplitDate(texto, hoje);
    // Year and month are settled before the day, since the month's length depends on both. With
    // today 31/05/2024, a text holding just month 02 takes day 31, which is then cut to
    // 29/02/2024.
    if (p.ano == 0)
        p.ano = hoje.year();
    if (p.mes == 0)
        p.mes = hoje.month();
    else if (p.mes > 12)
        p.mes = 12;
    if (p.dia == 0)
        p.dia = hoje.day();
    if (p.dia > DaysInMonth(p.mes, p.ano))
        p.dia = DaysInMonth(p.mes, p.ano);
    return DateToText(DataParaDia(QDate(p.ano, p.mes, p.dia)), century, sep);
}

} // namespace datas
