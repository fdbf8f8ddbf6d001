// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generation screen opened, run and closed again and again: what it
// leaves behind in the process does not grow with the times it was opened.
#include "ambienteexportacao.h"
#include "ugeraarquivoxml.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

class TstTelaRepetida : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void figurasDosEstados();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    QTemporaryDir m_saida;
};

void TstTelaRepetida::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteExportacao>();
}

void TstTelaRepetida::cleanupTestCase()
{
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstTelaRepetida::figurasDosEstados()
{
    // Qt keeps what it paints of a picture (at a size, in a mode) in its
    // pixmap cache under that picture, for the life of the process: the
    // legend and the status rows, on every opening and every run, show the
    // same four pictures, never new ones
    QSet<qint64> figuras;
    int linhas = 0;
    for (int vez = 0; vez < 3; ++vez) {
        const std::unique_ptr<TfrmGeraArquivoXML> tela = abreTelaGeracao();
        QVERIFY(tela);
        for (const QLabel* rotulo : tela->findChildren<QLabel*>())
            if (!rotulo->pixmap().isNull())
                figuras.insert(rotulo->pixmap().cacheKey());
        preencheTelaGeracao(*tela, m_amb->dialogos, 0, m_saida.path());
        tela->btnGeraArq->click();
        QVERIFY(!tela->emExecucao());
        const QTreeWidget* lista = tela->lstStatus;
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QIcon icone = lista->topLevelItem(i)->icon(0);
            if (icone.isNull())
                continue;
            figuras.insert(icone.pixmap(16, 16).cacheKey());
            ++linhas;
        }
        QVERIFY(tela->close());
    }
    QVERIFY(linhas > 3 * 4);
    QVERIFY2(figuras.size() <= 4, qPrintable(QString::number(figuras.size())));
}

QTEST_MAIN(TstTelaRepetida)
#include "tst_telarepetida.moc"
