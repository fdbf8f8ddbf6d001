// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Pick lists of the areas and subareas of the budget's function and
// subfunction pairs (the classification that concerns children and
// adolescents), the same for every state and year.
//
// A list comes in description mode ("D": "code - description", for showing)
// or value mode ("V": the codes alone, for storing); a screen fills a combo
// box with the entries of one mode, e.g. combo->addItems(list).
#pragma once

#include <QString>
#include <QStringList>

/// The areas that the function (two digits, e.g. "10") and subfunction
/// (three digits) admit, in list order; empty when either is blank or Tp is
/// neither "D" nor "V".
QStringList areasOCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp);

/// The subareas of an area code such as "1.4", in list order; empty when the
/// area has none or Tp is neither "D" nor "V".
QStringList subareasOCA(const QString& Area, const QString& Tp);
