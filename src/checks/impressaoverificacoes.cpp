// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "impressaoverificacoes.h"

#include <QTextCursor>
#include <QTextDocument>

// Joins the check lines into one plain-text document headed by the title and hands it to
// imprimeRelatorio with the chosen destination.
void imprimeVerificacoes(const QStringList& linhas, const QString& titulo, DestinoRelatorio destino,
                         const QString& arquivoPdf)
{
    QString texto = linhas.join(u'\n');
    // CR LF must go first; replacing the lone CR first would turn each pair into two line breaks.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    QTextDocument documento;
    documento.setPlainText(titulo + QStringLiteral("\n\n") + texto);
    imprimeRelatorio(documento, destino, titulo, arquivoPdf);
}
