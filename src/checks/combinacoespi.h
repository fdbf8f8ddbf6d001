// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The combinations that the auxiliary tables of the court's reception system,
// in the form the state PI uses, admit: source of funds with application
// group, and source complement with source of funds. They apply whatever the
// entity's state.
#pragma once

#include <QString>

/// True when the source FONGRUPO admits the application group VINGRUPO in
/// the year Mexer; on False MSG says why (it is emptied first). Raises
/// ErroConversao for a year, source or group that is no integer where it is
/// read (MSG then stays empty).
bool validaVingrupoTelmirPI(const QString& Mexer, const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG);

/// True when the source complement FONRO admits the source FONGRUPO in the
/// year Mexer; on False MSG says why (it is emptied first). Raises
/// ErroConversao as validaVingrupoTelmirPI does.
bool validaComplFonteTelmirPI(const QString& Mexer, const QString& FONGRUPO, const QString& FONRO, QString& MSG);
