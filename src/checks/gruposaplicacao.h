// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Application codes that accompany a source of funds: the application group
// (VINGRUPO) and its detail code (VINCODIGO), as the entity's state and
// exercise year apply the official lists.
#pragma once

#include <QList>
#include <QString>

#include <functional>

/// True when X is a valid application group for the state UF in the year
/// Mexer. camaraTelvoMG answers whether the entity is the MG chamber that the
/// court treats apart; it is asked only by the MG rule up to 2019. Raises
/// ErroConversao for a code or year that a rule reads and is no integer.
bool verificaGrupoVinculo(const QString& UF, const QString& Mexer, bool planoPadrao, const QString& X,
                          const std::function<bool()>& camaraTelvoMG);

/// True when the group and detail pair is valid for the state UF in the year
/// Mexer (only SP, RN and RR have rules). Raises ErroConversao as
/// verificaGrupoVinculo does.
bool validaAplicacao(const QString& UF, const QString& Mexer, const QString& VINGRUPO, const QString& VINCODIGO);

/// For the tests: a named group list (e.g. "SP-2019", "D-2021", "MS-2020"),
/// sorted; empty for a name that is not a list.
QList<qint64> listaGruposAplicacao(const QString& nome);
