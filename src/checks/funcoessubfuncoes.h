// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Function and subfunction codes of the budget's functional classification,
// as the entity's state and exercise year apply the official lists.
#pragma once

#include <QList>
#include <QString>

/// True when X (reduced to its digits) is a valid function code for the
/// state UF in the year Mexer. Raises ErroConversao for a number beyond 32
/// bits, or a year that is no integer where the rule reads it.
bool validaFuncao(const QString& UF, const QString& Mexer, bool planoPadrao, const QString& X);

/// True when X (reduced to its digits) is a valid subfunction code for the
/// state UF in the year ANO, or Mexer when ANO is empty. Raises ErroConversao
/// as validaFuncao does.
bool validaSubfuncao(const QString& UF, const QString& Mexer, bool planoPadrao, const QString& X,
                     const QString& ANO);

/// For the tests: the subfunction list that applies to the state in the year,
/// sorted; empty where every number is accepted.
QList<qint64> listaSubfuncoes(const QString& UF, int ano, bool planoPadrao);
