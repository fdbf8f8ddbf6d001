// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "relatorio.h"

#include "excecoes.h"
#include "gravacaoarquivo.h"

#include <QAction>
#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTextDocument>

// Lays out a text document for one of three destinations. The PDF is built whole in memory and
// only then handed to the file, while the printer and the preview each go through a modal dialog
// and their own QPrinter. Only the PDF branch uses arquivoPdf.
void imprimeRelatorio(QTextDocument& documento, DestinoRelatorio destino, const QString& titulo,
                      const QString& arquivoPdf)
{
    switch (destino) {
    case DestinoRelatorio::Pdf: {
        // opened first, so a folder that cannot take the file fails before
        // the report is laid out
        GravacaoArquivo gravacao(arquivoPdf);
        QBuffer memoria;
        memoria.open(QIODevice::WriteOnly);
        {
            // The inner scope destroys the writer before the buffer is read, so the bytes taken
            // below are a finished PDF.
            QPdfWriter pdf(&memoria);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
            pdf.setTitle(titulo);
            pdf.setCreator(QStringLiteral("QURM"));
            documento.print(&pdf);
        }
        // With no bytes produced, this throws before anything is written or confirmed.
        if (memoria.data().isEmpty())
            throw ErroArquivo(arquivoPdf, QStringLiteral("o relatório não pôde ser gerado em PDF"));
        gravacao.escreve(memoria.data());
        gravacao.confirma();
        return;
    }
    case DestinoRelatorio::Impressora: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(titulo);
        QPrintDialog dialogo(&impressora);
        // Cancelling the dialog prints nothing and returns normally, so the caller gets no sign of
        // it.
        if (dialogo.exec() == QDialog::Accepted)
            documento.print(&impressora);
        return;
    }
    case DestinoRelatorio::Visualizar: {
        QPrinter impressora(QPrinter::HighResolution);
        impressora.setDocName(titulo);
        QPrintPreviewDialog previa(&impressora);
        previa.setWindowTitle(titulo);
        // opens at the page's width, where the lines can be read, instead of
        // the whole page shrunk into the window
        if (auto* largura = previa.findChild<QAction*>(QStringLiteral("fitWidthAction")))
            largura->trigger();
        else if (auto* previsao = previa.findChild<QPrintPreviewWidget*>())
            previsao->setZoomMode(QPrintPreviewWidget::FitToWidth);
        // Connected before exec, since the preview draws its pages by emitting paintRequested,
        // again whenever the page setup changes. The captured reference holds because exec returns
        // only once the dialog is closed.
        QObject::connect(&previa, &QPrintPreviewDialog::paintRequested, &previa,
                         [&documento](QPrinter* p) { documento.print(p); });
        previa.exec();
        return;
    }
    }
}
