// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Pasting into masked CPF and CNPJ edits: the digits alone, or nothing.
#include "ecoladocumento.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

namespace {

// In a Qt mask "0" permits a digit without requiring one, and the character after the semicolon
// stands for a blank, here a space. An empty CPF edit therefore still displays its dots and dash
// around spaces, which is the text the refused rows expect.
const QString mascaraCpf = QStringLiteral("000.000.000-00; ");
const QString mascaraCnpj = QStringLiteral("00.000.000/0000-00; ");

/// A masked edit as the screens make them, with the paste filter attached.
struct EditDocumento {
    QLineEdit edit;
    TEvColaDocumento* cola;
    // The mask goes in before the text, so bare digits are laid out by it: "11122233344" displays
    // as 111.222.333-44. The struct keeps the pointer that instalar returns but does not delete
    // it.
    explicit EditDocumento(const QString& mascara, const QString& texto = {})
    {
        edit.setInputMask(mascara);
        edit.setText(texto);
        cola = TEvColaDocumento::instalar(&edit);
    }
};

} // namespace

// Drives the same filter through the keyboard, the context menu, a drop and a direct call. The
// edit's display shows what was written, and ultimaRecusa tells whether the last paste was turned
// down.
class TstEColaDocumento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colagem_data();
    void colagem();
    void menuDeContexto();
    void arrastar();
    void outrasMascaras();
};

// Rows are accepted when the clipboard holds exactly as many digits as the mask has places, 11 or
// 14, with nothing between them but spaces, line ends and the number's own punctuation. The others
// expect the edit to stay as it was.
void TstEColaDocumento::colagem_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("antes");    // what the edit holds (digits)
    QTest::addColumn<int>("cursor");       // where the caret is
    QTest::addColumn<QString>("colado");   // the clipboard's text
    QTest::addColumn<QString>("exibido");  // what the edit then shows
    const QString cpfVazio = QStringLiteral("   .   .   -  ");
    const QString cpf = QStringLiteral("674.215.938-37");
    QTest::newRow("espaços") << mascaraCpf << QString() << 0 << " 674 215 938 37" << cpf;
    QTest::newRow("pontos e traço") << mascaraCpf << QString() << 0 << cpf << cpf;
    QTest::newRow("quebra de linha de uma célula") << mascaraCpf << QString() << 0 << "67421593837\r\n" << cpf;
    // The caret stands inside the second group, yet the number must fill the mask from its first
    // place.
    QTest::newRow("caret no meio") << mascaraCpf << QString() << 6 << "674 215 938 37" << cpf;
    // All of the old number is replaced, though nothing is selected and the caret is at 5.
    QTest::newRow("sobre outro CPF") << mascaraCpf << "11122233344" << 5 << "674.215.938-37" << cpf;
    // Twelve digits are refused whole. Cutting them to the first eleven would show a plausible but
    // wrong number.
    QTest::newRow("dígitos demais") << mascaraCpf << QString() << 0 << "674.215.938-370" << cpfVazio;
    QTest::newRow("dígitos de menos") << mascaraCpf << QString() << 0 << "674.215" << cpfVazio;
    QTest::newRow("letras") << mascaraCpf << QString() << 0 << "CPF 674.215.938-37" << cpfVazio;
    // Starting from a filled edit shows that a refusal also keeps the earlier content, which the
    // blank rows cannot show.
    QTest::newRow("letra no número") << mascaraCpf << "11122233344" << 0 << "674.215.938-3A"
                                     << QStringLiteral("111.222.333-44");
    QTest::newRow("vírgula") << mascaraCpf << QString() << 0 << "674,215,938-37" << cpfVazio;
    QTest::newRow("sem dígito") << mascaraCpf << QString() << 0 << " .-" << cpfVazio;
    QTest::newRow("CNPJ com espaços") << mascaraCnpj << QString() << 0 << "05 132 874 0001 16"
                                      << QStringLiteral("05.132.874/0001-16");
    QTest::newRow("CNPJ escrito") << mascaraCnpj << QString() << 0 << "05.132.874/0001-16"
                                  << QStringLiteral("05.132.874/0001-16");
    // Eleven digits do not fill the fourteen places, so a number valid for one mask is refused by
    // the other.
    QTest::newRow("CPF num CNPJ") << mascaraCnpj << QString() << 0 << cpf << QStringLiteral("  .   .   /    -  ");
}

void TstEColaDocumento::colagem()
{
    QFETCH(QString, mascara);
    QFETCH(QString, antes);
    QFETCH(int, cursor);
    QFETCH(QString, colado);
    QFETCH(QString, exibido);
    EditDocumento e(mascara, antes);
    e.edit.setCursorPosition(cursor);
    const QString inicial = e.edit.displayText();
    // textEdited is not emitted by setText, so the spy sees just what the paste does, and an
    // accepted paste must count as one edit.
    QSignalSpy editado(&e.edit, &QLineEdit::textEdited);
    QGuiApplication::clipboard()->setText(colado);

    QTest::keySequence(&e.edit, QKeySequence::Paste);

    QCOMPARE(e.edit.displayText(), exibido);
    // Acceptance is derived from the row, not stored in it: the display is expected to change or
    // not. A new accepted row must therefore start from content different from its result, or it
    // would be taken for a refusal.
    const bool aceito = exibido != inicial;
    QCOMPARE(e.cola->ultimaRecusa().isEmpty(), aceito);
    QCOMPARE(editado.size(), aceito ? 1 : 0);
    if (aceito) {
        // The caret ends after the last place, at 14 for a CPF and 18 for a CNPJ, separators
        // counted.
        QCOMPARE(e.edit.cursorPosition(), int(exibido.size()));
        // the paste is undone as one edit
        e.edit.undo();
        QCOMPARE(e.edit.displayText(), inicial);
    }
}

void TstEColaDocumento::menuDeContexto()
{
    EditDocumento e(mascaraCpf);
    e.edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.edit));
    QGuiApplication::clipboard()->setText(QStringLiteral(" 674 215 938 37"));
    QContextMenuEvent pedido(QContextMenuEvent::Mouse, QPoint(2, 2), e.edit.mapToGlobal(QPoint(2, 2)));
    // QLineEdit opens its menu without blocking, so sendEvent returns while the menu is still up
    // and the next line can find it as the active popup.
    QCoreApplication::sendEvent(&e.edit, &pedido);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* colar = nullptr;
    // The label is looked up through QLineEdit's own translation and matched with contains,
    // because the action's text may carry the shortcut after it.
    for (QAction* a : menu->actions())
        if (a->text().contains(QLineEdit::tr("&Paste")))
            colar = a;
    QVERIFY(colar);
    // The action belongs to the menu, so it is triggered before the menu is closed.
    colar->trigger();
    menu->close();
    QCOMPARE(e.edit.displayText(), QStringLiteral("674.215.938-37"));
}

void TstEColaDocumento::arrastar()
{
    EditDocumento e(mascaraCpf);
    e.edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.edit));
    // Imitates a whole drag: the enter event first, then the drop. Both are delivered
    // synchronously, so the mime data on the stack outlives their use.
    const auto solta = [&](const QString& texto) {
        QMimeData dados;
        dados.setText(texto);
        QDragEnterEvent entra(QPoint(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&e.edit, &entra);
        QDropEvent solto(QPointF(5, 5), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&e.edit, &solto);
    };
    solta(QStringLiteral("674 215 938 37"));
    QCOMPARE(e.edit.displayText(), QStringLiteral("674.215.938-37"));
    // The second drop lands on a filled edit, so the refusal must leave the first number in place.
    solta(QStringLiteral("abc"));
    QCOMPARE(e.edit.displayText(), QStringLiteral("674.215.938-37"));
    QVERIFY(!e.cola->ultimaRecusa().isEmpty());
}

void TstEColaDocumento::outrasMascaras()
{
    // an edit whose mask is not a CPF's or a CNPJ's pastes as it always did
    EditDocumento data(QStringLiteral("00/00/0000; "));
    // A plain QLineEdit with the same mask serves as the reference, so the test does not have to
    // spell out how Qt itself lays "01 02 2020" into the mask.
    QLineEdit semFiltro;
    semFiltro.setInputMask(data.edit.inputMask());
    data.edit.setCursorPosition(0);
    semFiltro.setCursorPosition(0);
    QGuiApplication::clipboard()->setText(QStringLiteral("01 02 2020"));
    QTest::keySequence(&data.edit, QKeySequence::Paste);
    QTest::keySequence(&semFiltro, QKeySequence::Paste);
    QCOMPARE(data.edit.displayText(), semFiltro.displayText());
    QVERIFY(data.edit.displayText() != QStringLiteral("  /  /    ")); // the paste took place
    QVERIFY(data.cola->ultimaRecusa().isEmpty());
    // nor is a read-only edit written
    EditDocumento leitura(mascaraCpf);
    leitura.edit.setReadOnly(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("674.215.938-37"));
    // Called directly, so the result is checked without the key handling of a read-only edit
    // coming first. False means nothing was written, although the number itself fits the mask.
    QVERIFY(!leitura.cola->colar(QStringLiteral("674.215.938-37")));
    QCOMPARE(leitura.edit.displayText(), QStringLiteral("   .   .   -  "));
}

QTEST_MAIN(TstEColaDocumento)
#include "tst_ecoladocumento.moc"
