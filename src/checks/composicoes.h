// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Compositions: the combinations of use identifier, source group, source
// code and detail that the MA source-of-funds classification admits from
// 2018 to 2020, written "u.g.cc.detail".
#pragma once

#include <QString>
#include <QStringList>

/// The valid compositions for the state UF in the year Mexer, in ascending
/// text order; empty outside MA or before 2018. Raises ErroConversao for a
/// year that is no integer when UF is MA.
QStringList composicoes(const QString& UF, const QString& Mexer);

/// Whether the four parts form a valid composition for the state UF in the
/// year Mexer. In MA from 2018 to 2020 the parts are zero-padded in place to
/// their widths first (never cut); elsewhere everything is valid and nothing
/// is touched.
bool composicaoValida(const QString& UF, const QString& Mexer, QString& Foniduso, QString& FONGRUPO,
                      QString& Foncodigo, QString& FONRO);

/// The compositions of the state and year that contain Desdobro (all when it
/// is empty), each followed by two blanks, five to a line, lines separated
/// by a carriage return.
QString composicaoValidaString(const QString& UF, const QString& Mexer, const QString& Desdobro);
