// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the program learns from the machine it runs on: its own folder, its
// command line, its settings.
#pragma once

#include <QString>

/// The folder of the running program, ending with '/'. A test may set it
/// with definirPastaPrograma.
QString pastaPrograma();
void definirPastaPrograma(const QString& pasta);

/// The running program's file (the executable).
QString arquivoPrograma();

/// Command-line argument n, counted as Windows does: 0 is the program, 1 the
/// first argument. Empty when there are fewer arguments.
QString argumentoLinhaComando(int n);

/// The one database login every connection uses. It is a setting: the
/// variables NORVA_BANCO_USUARIO and NORVA_BANCO_SENHA, defaulting to the
/// login QURM installations are made with. Never logged or shown.
struct LoginBanco {
    QString usuario;
    QString senha;
};
LoginBanco loginBanco();
