// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Printing of the registration checks' text reports (one item per entry,
// items may hold several lines).
#pragma once

#include "relatorio.h"

#include <QStringList>

/// Prints the report's lines as plain text under the title; a lone CR or a
/// CR LF inside an item breaks the line. For Pdf, into arquivoPdf.
void imprimeVerificacoes(const QStringList& linhas, const QString& titulo, DestinoRelatorio destino,
                         const QString& arquivoPdf = {});
