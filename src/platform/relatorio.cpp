// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "relatorio.h"

#include "excecoes.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

void imprimeRelatorio(QTextDocument& documento, DestinoRelatorio destino, const QString& titulo,
                      const QString& arquivoPdf)
{
    switch (destino) {
    case DestinoRelatorio::Pdf: {
        QFile teste(arquivoPdf);
        if (!teste.open(QIODevice::WriteOnly))
            throw Excecao(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivoPdf, teste.errorString()));
        teste.close();
        QPdfWriter pdf(arquivoPdf);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("QURM"));
        documento.print(&pdf);
        return;
    }
    case DestinoRelatorio::Impressora: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(titulo);
        QPrintDialog dialogo(&impressora);
        if (dialogo.exec() == QDialog::Accepted)
            documento.print(&impressora);
        return;
    }
    case DestinoRelatorio::Visualizar: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(titulo);
        QPrintPreviewDialog previa(&impressora);
        previa.setWindowTitle(titulo);
        QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                         [&documento](QPrinter* p) { documento.print(p); });
        previa.exec();
        return;
    }
    }
}
