// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Printed reports: a text document sent to the print preview, the printer
// or a PDF file.
#pragma once

#include <QString>

class QTextDocument;

enum class DestinoRelatorio { Visualizar, Impressora, Pdf };

/// Prints the document; for Pdf, into arquivoPdf, saved through
/// GravacaoArquivo. Throws ErroArquivo when the PDF cannot be written.
void imprimeRelatorio(QTextDocument& documento, DestinoRelatorio destino, const QString& titulo,
                      const QString& arquivoPdf = {});
