// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The module's own settings, read from the environment (NORVA_...), each
// with its default.
#pragma once

#include <QString>

/// The court's web address; the layout's namespaces are this followed by
/// "/telmir2020/xml/" and the schema's name.
QString enderecoTribunal();
/// The court's full name, the main window's caption when the program file
/// cannot be read.
QString nomeTribunal();
/// The user code that turns developer mode on; empty (the default) turns
/// it off for everyone.
QString palavraModoDesenvolvedor();
/// Whether this run is in developer mode (the second command-line argument
/// equals the developer-mode word).
bool modoDesenvolvedor();
/// The developer's test folder of the XSD tool (a month-1 "contabil"
/// folder of a test run, with the court's schemas beside the file).
QString pastaTesteXsd();

/// The developer posting log's file: NORVA_LOG_LANCAMENTOS, by default
/// QX/LancamentoContabil.xml under the system's temporary folder.
QString arquivoLogLancamentos();
/// Makes the posting log's folder ready and gives the log's file. The
/// default folder lies in the temporary folder every user shares: it is
/// made private (owner-only), and one found with another owner, other
/// rights, or as a link is refused. A link or anything but a regular file
/// in the file's place is refused too. Throws Excecao naming the folder or
/// the file.
QString preparaLogLancamentos();
