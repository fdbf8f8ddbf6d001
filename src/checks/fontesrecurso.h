// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The source-of-funds code check (VALIDA_FONRO_FR): whether a detailed
// source-of-funds code is valid for the entity's state and exercise year.
// The monthly export asks it for every FONRO that it writes.
#pragma once

#include <QList>
#include <QString>

/// True when X is a valid detailed source-of-funds code for the state UF in
/// the exercise year Mexer. A state without rules accepts every code and
/// converts neither the year nor the code. Raises ErroConversao when the year,
/// or a code that a rule compares as a number, is not an integer in range;
/// nothing is caught here.
bool validaFonroFr(const QString& UF, const QString& Mexer, const QString& X);

/// The expanded list called nome (e.g. "listaQX2022"), sorted; empty for a
/// name that is not a list.
QList<qint64> listaFontes(const QString& nome);
