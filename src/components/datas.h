// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Date rules of the date edits: how a typed text becomes day, month and
// year, when it is a date, how a partial date is completed and how a day
// number is written back. Every rule that depends on the current date takes
// it as a parameter, so the callers (and the tests) decide what "today" is.
#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace datas {

/// The day number of a missing date: one day before 1 January of year 1.
inline constexpr double DataVazia = -693594.0;

/// Year, month and day as read from the fixed positions of a date text.
struct PartesData {
    int ano = 0;
    int mes = 0;
    int dia = 0;
    bool operator==(const PartesData&) const = default;
};

/// Day number (days since 30/12/1899) of a calendar date; the empty date for
/// an invalid QDate.
double DataParaDia(QDate d);
/// Calendar date of a day number (the fraction is ignored); an invalid QDate
/// for the empty date or a number outside the calendar.
QDate DiaParaData(double dia);

/// "dd/mm/yyyy", or "dd/mm/yy" without the century (Qt's date format syntax:
/// "dd/MM/yyyy").
QString DisplayFormat(bool century, QChar sep = QLatin1Char('/'));
/// The input mask of the edit in Qt's mask syntax: optional digits with the
/// separators, and the blank character: "00/00/0000;_".
QString BuildEditMask(bool century, QChar baseChar = QLatin1Char('_'), QChar sep = QLatin1Char('/'));

/// Turns whatever was typed into "dd/mm/yyyy": day and month padded to two
/// digits, a year of fewer than four digits completed with the leading digits
/// of today's year (a one- or two-digit year above overCentury, when it is
/// not 0, taking those of the previous century); no year gives "0000".
QString NormalizeDate(const QString& texto, int overCentury, QDate hoje, QChar sep = QLatin1Char('/'));
/// Day from characters 1-2, month from 4-5, year from 7-10, blanks dropped,
/// an empty piece 0; a text of exactly 8 characters (two-digit year) gets
/// today's century added to its year.
PartesData SplitDate(const QString& texto, QDate hoje);
/// The text holds none of the digits 1 to 9.
bool IsEmptyDate(const QString& texto);
bool LeapYear(int ano);
/// Days of the month (1..12) in the year.
int DaysInMonth(int mes, int ano);
bool IsValidDate(const QString& texto, QDate hoje);
/// Day number of a valid, non-empty text, else the empty date.
double TextToDate(const QString& texto, QDate hoje);
/// The date written with the display format; the empty date as "00/00/0000"
/// ("00/00/00" without the century).
QString DateToText(double dia, bool century, QChar sep = QLatin1Char('/'));
/// A valid date from any text: year, month or day missing taken from today,
/// a month above 12 becomes 12, a day past the month's end its last day.
QString CompleteDate(const QString& texto, QDate hoje, bool century, QChar sep = QLatin1Char('/'));

} // namespace datas
