// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The toolkit's own texts in Portuguese once the program's start has
// installed them, and the report preview opening at the page's width.
#include "relatorio.h"
#include "traducaoqt.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

/// The texts of a widget's buttons, without their mnemonic marks.
QStringList textosDosBotoes(const QWidget* w)
{
    QStringList r;
    for (const QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            r << b->text().remove(QLatin1Char('&'));
    return r;
}

/// Acts on the first visible window of type T once it shows: a modal window
/// runs its own loop, so the test looks for it from the event loop.
template <typename T>
void quandoAparecer(std::function<void(T*)> acao)
{
    auto* relogio = new QTimer;
    relogio->setInterval(20);
    QObject::connect(relogio, &QTimer::timeout, [relogio, acao] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) {
                relogio->stop();
                relogio->deleteLater();
                acao(t);
                return;
            }
        }
    });
    relogio->start();
}

} // namespace

class TstTraducaoQt : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void caixaDeTexto();
    void botoesPadrao_data();
    void botoesPadrao();
    void previaDoRelatorio();
};

void TstTraducaoQt::initTestCase()
{
    QVERIFY2(instalaTraducaoQt(*QCoreApplication::instance()),
             "traduções do Qt em pt_BR não instaladas (pacote qt6-translations-l10n)");
}

void TstTraducaoQt::caixaDeTexto()
{
    // the box that asks the new folder's name
    QInputDialog d;
    d.setLabelText(QStringLiteral("Nome da Nova Pasta"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const QStringList textos = textosDosBotoes(&d);
    QVERIFY2(textos.contains(QStringLiteral("Cancelar")), qPrintable(textos.join(QLatin1Char('|'))));
    QVERIFY2(!textos.contains(QStringLiteral("Cancel")), qPrintable(textos.join(QLatin1Char('|'))));
}

void TstTraducaoQt::botoesPadrao_data()
{
    QTest::addColumn<int>("botao");
    QTest::addColumn<QString>("ingles");
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << "Cancel";
    QTest::newRow("close") << int(QDialogButtonBox::Close) << "Close";
    QTest::newRow("yes") << int(QDialogButtonBox::Yes) << "Yes";
    QTest::newRow("save") << int(QDialogButtonBox::Save) << "Save";
}

void TstTraducaoQt::botoesPadrao()
{
    QFETCH(int, botao);
    QFETCH(QString, ingles);
    QDialogButtonBox caixa{QDialogButtonBox::StandardButtons(botao)};
    const QString texto = caixa.button(QDialogButtonBox::StandardButton(botao))->text().remove(QLatin1Char('&'));
    QVERIFY(!texto.isEmpty());
    QVERIFY2(texto != ingles, qPrintable(texto));
}

void TstTraducaoQt::previaDoRelatorio()
{
    QTextDocument documento(QStringLiteral("Log de Erros"));
    bool visto = false;
    QPrintPreviewWidget::ZoomMode modo = QPrintPreviewWidget::CustomZoom;
    bool larguraMarcada = false;
    QStringList acoes;
    quandoAparecer<QPrintPreviewDialog>([&](QPrintPreviewDialog* d) {
        visto = true;
        if (auto* w = d->findChild<QPrintPreviewWidget*>())
            modo = w->zoomMode();
        if (auto* a = d->findChild<QAction*>(QStringLiteral("fitWidthAction")))
            larguraMarcada = a->isChecked();
        for (const QAction* a : d->findChildren<QAction*>())
            acoes << a->text().remove(QLatin1Char('&'));
        d->reject();
    });
    imprimeRelatorio(documento, DestinoRelatorio::Visualizar, QStringLiteral("Log de Erros"));
    QVERIFY(visto);
    QCOMPARE(modo, QPrintPreviewWidget::FitToWidth);
    QVERIFY(larguraMarcada);
    // the preview's own actions in Portuguese
    QVERIFY2(!acoes.contains(QStringLiteral("Print")), qPrintable(acoes.join(QLatin1Char('|'))));
    QVERIFY2(acoes.contains(QStringLiteral("Imprimir")), qPrintable(acoes.join(QLatin1Char('|'))));
}

QTEST_MAIN(TstTraducaoQt)
#include "tst_traducaoqt.moc"
