// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// SQL scripts as isql reads them: statements end with the terminator (';'
// unless SET TERM changed it), comments and quoted text are left whole.
#pragma once

#include <QString>
#include <QStringList>

class Conexao;

/// The statements of a script, without terminators, SET TERM lines or
/// empty statements. COMMIT statements are kept.
QStringList divideScript(const QString& script);

/// Runs every statement of the script as written, each committed on its own
/// (a COMMIT in the script is then a no-op). Throws ErroBanco at the first
/// failure, naming the statement.
void executarScript(Conexao& conexao, const QString& script);
