// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// QURM's configuration file and folder layout: where QURM.INI is, which
// folder or database path a short code names, environment variables and
// the database test the connections run before opening.
#pragma once

#include <QString>
#include <QStringList>

/// The folder (ending with a separator) holding the configuration file to
/// read: the program folder, or the user's own copy when the program
/// folder's QURM.INI sets TERMINAL_SERVICES to "S". Also installs the
/// application-wide exception handler.
QString PastaConfiguracao(const QString& Arquivo);

/// QURM.INI as PastaConfiguracao finds it (the file name matched without
/// regard to case).
QString ArquivoQurmIni();

/// Makes AppException the handler of every exception that leaves an event.
void InstalaTratadorExcecao();

/// The value of an environment variable; empty when it is not set.
QString LeVariavelAmbiente(const QString& Nome);

/// QURM's folders and database paths by code ("D" data, "B" databases,
/// "BA" the previous year's, "TD" tables, "TB" the reference database...).
/// Creates some folders; throws Excecao "Não é possível criar o
/// diretório: ..." when it cannot, ErroConversao for a year or a code
/// number that is not a number.
QString CaminhoPorCodigo(const QString& Codigo);

/// Whether the database file Arquivo opens in the folder of Modo (its
/// first "D" read as "B": "D" tests the databases folder).
bool TestaConexaoBanco(const QString& Arquivo, const QString& Modo);

/// A file in a folder, its name matched without regard to case as Windows
/// does; the name as given when no file matches.
QString ArquivoSemCaixa(const QString& pasta, const QString& nome);

/// Shows the dialogs for the message of a failed update of the main data
/// module's shared datasets: constraint names, the locked database,
/// required values; a deadlock ends the program once control returns to
/// the event loop.
void TrataErroBanco(const QString& TextoErro);

/// Starts a program with its arguments apart (no shell reads them), in the
/// caller's folder and environment, without waiting; whether it started.
bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos);
