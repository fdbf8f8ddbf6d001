// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Month calendar: the six weeks of a month, stepping, choosing, closing and
// where the window goes beside an edit.
#include "ecalendario.h"

#include <QDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QtTest>

// QTest::addColumn and QFETCH handle a column through its metatype, so the modifier flags used by
// passo_data are declared here. The macro has to stand at global scope, outside the namespace
// below.
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {
QDate d(int a, int m, int dia) { return QDate(a, m, dia); }

/// Closes any calendar still open after a while, so that no test can hang.
void guarda()
{
    // The calendar is looked up when the timer fires, because it is not open yet when guarda is
    // called. Nothing cancels the timer, so the visibility check makes it do nothing if the test
    // has already closed the calendar.
    QTimer::singleShot(3000, [] {
        if (auto* c = TFrmDateEdCal::FrmDateEdCal(); c && c->isVisible())
            c->close();
    });
}

/// Clicks the up-down's next (+1) or previous (-1) half.
void clicaUpDown(TFrmDateEdCal& c, int sentido, Qt::KeyboardModifiers teclas)
{
    QWidget* ud = c.upDown();
    // A quarter or three quarters of the width keeps the click away from the line between the
    // halves: at a width of 40, x is 30 for next and 10 for previous.
    const QPoint p(sentido > 0 ? ud->width() * 3 / 4 : ud->width() / 4, ud->height() / 2);
    QTest::mouseClick(ud, Qt::LeftButton, teclas, p);
}

// Numbering follows dataNaCelula: row 0 holds the day names and rows 1 to 6 the weeks. The point
// is relative to the grid widget, so clicks using it must be sent to c.grade().
QPoint centro(int col, int row) { return TFrmDateEdCal::retanguloCelula(col, row).center(); }
} // namespace

// The date arithmetic of EvCalendario is checked from tables, and the TFrmDateEdCal window is then
// held to the same results. QtTest runs a slot once per row of the slot with the same name plus
// _data. Most window tests call prepara before show; the ones that use the blocking
// TFrmDateEdCal::ShowCalendar must queue their keys on a timer first, as no line after the call
// runs until the calendar closes.
class TstEvCalendario : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void grade_data();
    void grade();
    void passo_data();
    void passo();
    void legenda_data();
    void legenda();
    void upDownComTeclas_data();
    void upDownComTeclas();
    void diaCinzaTrazMes();
    void teclasDaGrade();
    void escolheEscreve();
    void modalEscSemData();
    void janelaDaEdicao();
    void modalEnterDevolveData();
    void posicao_data();
    void posicao();
    void posicaoNaTela();
    void coresDoCabecalho();
};

void TstEvCalendario::initTestCase()
{
    // The expected captions are in Portuguese, so the default locale is fixed before the first
    // test, whatever the machine's own setting.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void TstEvCalendario::grade_data()
{
    QTest::addColumn<QDate>("ativa");
    QTest::addColumn<QDate>("primeira");
    QTest::addColumn<int>("indiceDia1");
    QTest::addColumn<QDate>("ultima");
    // The cell is (column, row) and follows from the index of day 1. For 29 February 2024 the
    // index is 4 + 28 = 32, so the column is 32 % 7 = 4 and the row is 32 / 7 + 1 = 5.
    QTest::addColumn<QPoint>("celula");
    // A month starting on Sunday puts day 1 in the first cell; the rest runs into the next month.
    QTest::newRow("set-2024 domingo") << d(2024, 9, 15) << d(2024, 9, 1) << 0 << d(2024, 10, 12) << QPoint(0, 3);
    // Exactly four weeks starting on a Sunday: the month fills rows 1 to 4, and two whole rows of
    // March must still follow to make 42 days.
    QTest::newRow("fev-2015 domingo 28 dias") << d(2015, 2, 28) << d(2015, 2, 1) << 0 << d(2015, 3, 14) << QPoint(6, 4);
    QTest::newRow("fev-2024 bissexto") << d(2024, 2, 29) << d(2024, 1, 28) << 4 << d(2024, 3, 9) << QPoint(4, 5);
    QTest::newRow("fev-2023 comum") << d(2023, 2, 28) << d(2023, 1, 29) << 3 << d(2023, 3, 11) << QPoint(2, 5);
    // The latest possible start, a Saturday, pushes day 30 to index 6 + 29 = 35, which is the
    // first cell of row 6. This is why five weeks would not be enough.
    QTest::newRow("jun-2024 sabado") << d(2024, 6, 30) << d(2024, 5, 26) << 6 << d(2024, 7, 6) << QPoint(0, 6);
    QTest::newRow("dez-2024 virada") << d(2024, 12, 1) << d(2024, 12, 1) << 0 << d(2025, 1, 11) << QPoint(0, 1);
}

void TstEvCalendario::grade()
{
    QFETCH(QDate, ativa);
    QFETCH(QDate, primeira);
    QFETCH(int, indiceDia1);
    QFETCH(QDate, ultima);
    QFETCH(QPoint, celula);
    const QList<QDate> g = EvCalendario::grade(ativa);
    QCOMPARE(g.size(), 42);
    QCOMPARE(g.first(), primeira);
    QCOMPARE(g.last(), ultima);
    QCOMPARE(g.indexOf(QDate(ativa.year(), ativa.month(), 1)), indiceDia1);
    // Qt numbers the days from Monday as 1, so 7 means that the grid starts on a Sunday.
    QCOMPARE(g.first().dayOfWeek(), 7);
    // With the size and the first date already checked, steps of exactly one day rule out gaps and
    // repeats, also across the month ends.
    for (int i = 1; i < 42; ++i)
        QCOMPARE(g[i - 1].daysTo(g[i]), 1);
    QCOMPARE(EvCalendario::celulaDe(ativa), celula);

    // The window shows the same days and selects the active date.
    TFrmDateEdCal c;
    // No owner edit and an empty callback: the calendar can be prepared and read without an edit
    // and without being shown.
    c.prepara(nullptr, ativa, true, {});
    QCOMPARE(c.dataNaCelula(0, 1), primeira);
    QCOMPARE(c.dataNaCelula(6, 6), ultima);
    QCOMPARE(c.celulaAtual(), celula);
    QCOMPARE(c.dataNaCelula(celula.x(), celula.y()), ativa);
    // Row 0 belongs to the day names, so asking it for a date must give an invalid one rather than
    // the day before the first cell.
    QVERIFY(!c.dataNaCelula(0, 0).isValid());
}

void TstEvCalendario::passo_data()
{
    QTest::addColumn<QDate>("de");
    QTest::addColumn<int>("sentido");
    QTest::addColumn<Qt::KeyboardModifiers>("teclas");
    // An invalid date here means that the step is refused. Without keys the step is a month, with
    // Shift a year and with Ctrl ten years.
    QTest::addColumn<QDate>("para");
    const Qt::KeyboardModifiers nada = Qt::NoModifier;
    // The day is cut to the length of the target month: 31 January gives 29 February in 2024 and
    // 28 February in 2023, and does not spill into March.
    QTest::newRow("31jan24 +mes") << d(2024, 1, 31) << 1 << nada << d(2024, 2, 29);
    QTest::newRow("31jan23 +mes") << d(2023, 1, 31) << 1 << nada << d(2023, 2, 28);
    QTest::newRow("29fev24 shift+") << d(2024, 2, 29) << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << d(2025, 2, 28);
    QTest::newRow("15jun24 ctrl-") << d(2024, 6, 15) << -1 << Qt::KeyboardModifiers(Qt::ControlModifier) << d(2014, 6, 15);
    QTest::newRow("10jan24 -mes") << d(2024, 1, 10) << -1 << nada << d(2023, 12, 10);
    QTest::newRow("31dez24 +mes") << d(2024, 12, 31) << 1 << nada << d(2025, 1, 31);
    QTest::newRow("31mar24 -mes") << d(2024, 3, 31) << -1 << nada << d(2024, 2, 29);
    // With both keys down the step is one year, to 2025, and not ten, to 2034.
    QTest::newRow("shift vence ctrl") << d(2024, 6, 15) << 1
                                      << Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) << d(2025, 6, 15);
    // This row and the next two would land in years 10000, 0 and -5. The step is refused whole,
    // not cut to the nearest date that exists.
    QTest::newRow("9999 +ano recusa") << d(9999, 5, 1) << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << QDate();
    QTest::newRow("jan ano 1 -mes recusa") << d(1, 1, 5) << -1 << nada << QDate();
    QTest::newRow("0005 -decada recusa") << d(5, 1, 5) << -1 << Qt::KeyboardModifiers(Qt::ControlModifier) << QDate();
}

void TstEvCalendario::passo()
{
    QFETCH(QDate, de);
    QFETCH(int, sentido);
    QFETCH(Qt::KeyboardModifiers, teclas);
    QFETCH(QDate, para);
    QCOMPARE(EvCalendario::passo(de, sentido, teclas), para);
}

void TstEvCalendario::legenda_data()
{
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("texto");
    QTest::newRow("janeiro") << d(2000, 1, 15) << QStringLiteral("Janeiro/2000");
    QTest::newRow("marco") << d(2024, 3, 1) << QString::fromUtf8("Março/2024");
    // A year below 1000 is padded with zeros to four digits.
    QTest::newRow("ano curto") << d(987, 12, 1) << QStringLiteral("Dezembro/0987");
}

void TstEvCalendario::legenda()
{
    QFETCH(QDate, data);
    QFETCH(QString, texto);
    QCOMPARE(EvCalendario::legenda(data), texto);
    TFrmDateEdCal c;
    c.prepara(nullptr, data, true, {});
    QCOMPARE(c.caption(), texto);
}

// Sharing the rows of passo_data ties the up-down to EvCalendario::passo: a click must move the
// window exactly as the function moves the date.
void TstEvCalendario::upDownComTeclas_data() { passo_data(); }

void TstEvCalendario::upDownComTeclas()
{
    QFETCH(QDate, de);
    QFETCH(int, sentido);
    QFETCH(Qt::KeyboardModifiers, teclas);
    QFETCH(QDate, para);
    TFrmDateEdCal c;
    c.prepara(nullptr, de, true, {});
    // clicaUpDown aims by the up-down's size, so the window is shown first to let its layout
    // settle.
    c.show();
    clicaUpDown(c, sentido, teclas);
    const QDate esperado = para.isValid() ? para : de; // a refused step keeps the state
    // Active date, caption, first cell and selected cell must move together. From 31 January 2024
    // one month on, they are 29 February, Fevereiro/2024, 28 January and cell (4, 5).
    QCOMPARE(c.ActiveDate(), esperado);
    QCOMPARE(c.caption(), EvCalendario::legenda(esperado));
    QCOMPARE(c.dataNaCelula(0, 1), EvCalendario::primeiraCelula(esperado));
    QCOMPARE(c.celulaAtual(), EvCalendario::celulaDe(esperado));
}

void TstEvCalendario::diaCinzaTrazMes()
{
    TFrmDateEdCal c;
    // Stays invalid until the callback runs, which lets the test tell selecting a day from
    // choosing it.
    QDate escrita;
    c.prepara(nullptr, d(2023, 2, 10), true, [&](const QDate& x) { escrita = x; });
    c.show();
    // Row 6 of February 2023 ends in March: cell (6, 6) is 11 March.
    QCOMPARE(c.dataNaCelula(6, 6), d(2023, 3, 11));
    QTest::mouseClick(c.grade(), Qt::LeftButton, Qt::NoModifier, centro(6, 6));
    QCOMPARE(c.ActiveDate(), d(2023, 3, 11));
    QCOMPARE(c.caption(), QString::fromUtf8("Março/2023"));
    // The selection follows the date, not the spot clicked: March 2023 starts at index 3, so day
    // 11 has index 13 and moves from cell (6, 6) to (6, 2).
    QCOMPARE(c.celulaAtual(), EvCalendario::celulaDe(d(2023, 3, 11)));
    QVERIFY(!escrita.isValid());
    // A day of the month shown changes only the active date.
    QTest::mouseClick(c.grade(), Qt::LeftButton, Qt::NoModifier, centro(3, 2));
    // The March grid starts on 26 February and cell (3, 2) has index 3 + 7 = 10, which is 8 March.
    QCOMPARE(c.ActiveDate(), d(2023, 3, 8));
    QCOMPARE(c.caption(), QString::fromUtf8("Março/2023"));
    // A leading grey day brings the previous month.
    QCOMPARE(c.dataNaCelula(0, 1), d(2023, 2, 26));
    // First press selects it and brings February; the double-click chooses it.
    QTest::mouseClick(c.grade(), Qt::LeftButton, Qt::NoModifier, centro(0, 1));
    QCOMPARE(c.caption(), QStringLiteral("Fevereiro/2023"));
    // After the first press the February grid has 29 January at cell (0, 1), while the active
    // date, 26 February, sits in row 5. The double-click must choose the active date and not the
    // day now under the pointer.
    QTest::mouseDClick(c.grade(), Qt::LeftButton, Qt::NoModifier, centro(0, 1));
    QCOMPARE(escrita, d(2023, 2, 26));
    QVERIFY(!c.isVisible());
}

void TstEvCalendario::teclasDaGrade()
{
    TFrmDateEdCal c;
    // 1 September 2024 is a Sunday and sits in the top left cell, where both Left and Up meet
    // their limit.
    c.prepara(nullptr, d(2024, 9, 1), true, {});
    c.show();
    QCOMPARE(c.celulaAtual(), QPoint(0, 1));
    QTest::keyClick(c.grade(), Qt::Key_Left); // stays in column 0
    QCOMPARE(c.ActiveDate(), d(2024, 9, 1));
    QTest::keyClick(c.grade(), Qt::Key_Up); // not into the day names
    QCOMPARE(c.celulaAtual(), QPoint(0, 1));
    QTest::keyClick(c.grade(), Qt::Key_Right);
    QCOMPARE(c.ActiveDate(), d(2024, 9, 2));
    QTest::keyClick(c.grade(), Qt::Key_Down);
    QCOMPARE(c.ActiveDate(), d(2024, 9, 9));
    // Tab moves one day on inside the grid instead of passing the focus to another widget.
    QTest::keyClick(c.grade(), Qt::Key_Tab);
    QCOMPARE(c.ActiveDate(), d(2024, 9, 10));
    // Down to row 6: 6 October, a grey day, brings October up.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(c.grade(), Qt::Key_Down);
    // From 10 September the presses give 17 and 24 September, then 1 October, which brings the new
    // month with that day back in row 1. The fourth press therefore has room to reach 8 October in
    // row 2.
    QCOMPARE(c.ActiveDate(), d(2024, 10, 8));
    QCOMPARE(c.caption(), QStringLiteral("Outubro/2024"));
    QCOMPARE(c.celulaAtual(), EvCalendario::celulaDe(d(2024, 10, 8)));
}

void TstEvCalendario::escolheEscreve()
{
    QLineEdit edit;
    edit.show();
    TFrmDateEdCal c;
    c.prepara(&edit, d(2024, 1, 31), true, [&](const QDate& x) { edit.setText(x.toString(QStringLiteral("dd/MM/yyyy"))); });
    c.show();
    QSignalSpy fechou(&c, &TFrmDateEdCal::fechado);
    clicaUpDown(c, 1, Qt::NoModifier);
    QTest::keyClick(c.grade(), Qt::Key_Return);
    QCOMPARE(edit.text(), QStringLiteral("29/02/2024"));
    // QLineEdit::setText leaves nothing selected, so the selection has to be made after the
    // callback has written the text.
    QCOMPARE(edit.selectedText(), edit.text());
    QVERIFY(!c.isVisible());
    QCOMPARE(fechou.count(), 1);

    // Esc and the close button leave the edit alone.
    for (int modo = 0; modo < 2; ++modo) {
        // The same window is prepared again after closing, so the new date and callback must
        // replace the old ones. This callback would leave a visible mark if cancelling ran it.
        c.prepara(&edit, d(2020, 5, 5), true, [&](const QDate&) { edit.setText(QStringLiteral("errado")); });
        c.show();
        if (modo == 0)
            QTest::keyClick(c.grade(), Qt::Key_Escape);
        else
            QTest::mouseClick(c.botaoFechar(), Qt::LeftButton);
        QVERIFY(!c.isVisible());
        QCOMPARE(edit.text(), QStringLiteral("29/02/2024"));
    }
}

void TstEvCalendario::modalEscSemData()
{
    QLineEdit edit(QStringLiteral("intacto"));
    edit.show();
    guarda();
    // Queued before ShowCalendar, which blocks: the timer fires while the calendar is open. A
    // failed QVERIFY leaves just the lambda, and guarda then closes the calendar.
    QTimer::singleShot(0, [] {
        auto* c = TFrmDateEdCal::FrmDateEdCal();
        QVERIFY(c && c->isVisible());
        // Moves to 5 July first, so that Esc has a changed date to discard.
        QTest::keyClick(c->grade(), Qt::Key_Right);
        QTest::keyClick(c->grade(), Qt::Key_Escape);
    });
    bool escreveu = false;
    const QDate r = TFrmDateEdCal::ShowCalendar(&edit, d(2022, 7, 4), true, [&](const QDate&) { escreveu = true; });
    // Cancelling is reported by an invalid date, which callers must test before using the result.
    QVERIFY(!r.isValid());
    QVERIFY(!escreveu);
    QCOMPARE(edit.text(), QStringLiteral("intacto"));
}

void TstEvCalendario::janelaDaEdicao()
{
    // an edit on a modal screen: both calendars become windows of that
    // screen, modal to it, so the screen's modality does not block them
    QDialog tela;
    tela.setWindowModality(Qt::ApplicationModal);
    auto* edit = new QLineEdit(&tela);
    tela.show();
    guarda();
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* c = TFrmDateEdCal::FrmDateEdCal();
        // Read while the calendar is open and kept in visto, because ShowCalendar returns only
        // after it has closed.
        visto = c && c->isVisible() && c->parentWidget() == &tela && c->isWindow()
                && c->windowModality() == Qt::WindowModal;
        if (c)
            c->close();
    });
    TFrmDateEdCal::ShowCalendar(edit, d(2024, 6, 15));
    QVERIFY(visto);
    // Closing the calendar must not take its parent screen along.
    QVERIFY(tela.isVisible());

    TFrmDBDateEdCal::ShowCalendar(edit, d(2024, 6, 15));
    // This ShowCalendar returns with the calendar still open, so the checks need no timer and the
    // test closes the window itself.
    TFrmDBDateEdCal* db = TFrmDBDateEdCal::FrmDBDateEdCal();
    QVERIFY(db && db->isVisible());
    QCOMPARE(db->parentWidget(), &tela);
    QVERIFY(db->isWindow());
    QCOMPARE(db->windowModality(), Qt::WindowModal);
    db->close();
}

void TstEvCalendario::modalEnterDevolveData()
{
    QLineEdit edit;
    edit.show();
    guarda();
    QTimer::singleShot(0, [] {
        auto* c = TFrmDateEdCal::FrmDateEdCal();
        QVERIFY(c && c->isVisible());
        QCOMPARE(c->OwnerEdit() != nullptr, true);
        // Ctrl on the previous half goes back ten years, from 2024 to 2014, so the date returned
        // differs from the one passed in.
        QTest::mouseClick(c->upDown(), Qt::LeftButton, Qt::ControlModifier,
                          QPoint(c->upDown()->width() / 4, c->upDown()->height() / 2));
        QTest::keyClick(c->grade(), Qt::Key_Enter);
    });
    const QDate r = TFrmDateEdCal::ShowCalendar(&edit, d(2024, 6, 15), true,
                                                [&](const QDate& x) { edit.setText(x.toString(Qt::ISODate)); });
    QCOMPARE(r, d(2014, 6, 15));
    QCOMPARE(edit.text(), QStringLiteral("2014-06-15"));

    // An invalid start opens on today.
    guarda();
    // The second blocking call needs its own queued key and its own guarda. Return without any
    // move chooses the date the calendar opened on.
    QTimer::singleShot(0, [] {
        QTest::keyClick(TFrmDateEdCal::FrmDateEdCal()->grade(), Qt::Key_Return);
    });
    QCOMPARE(TFrmDateEdCal::ShowCalendar(&edit, QDate()), QDate::currentDate());
}

void TstEvCalendario::posicao_data()
{
    QTest::addColumn<QPoint>("origem");
    QTest::addColumn<QSize>("edit");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("esperada");
    const QSize e(100, 21);
    const QRect tela(0, 0, 1024, 768);
    // The normal place is 2 left of the edit and 3 above its lower edge: x = 100 - 2 = 98 and y =
    // 100 + 21 - 3 = 118.
    QTest::newRow("livre: abaixo, alinhado a esquerda") << QPoint(100, 100) << e << tela << QPoint(98, 118);
    QTest::newRow("cabe no limite direito") << QPoint(845, 100) << e << tela << QPoint(843, 118);
    // At 845 the sum 845 + 179 is just 1024, the right edge; one pixel more switches to right
    // alignment, giving x = 765 and ending 2 short of the edit's right side.
    QTest::newRow("passa a direita") << QPoint(846, 100) << e << tela << QPoint(846 + 100 - 179 - 2, 118);
    QTest::newRow("cabe no limite de baixo") << QPoint(100, 637) << e << tela << QPoint(98, 655);
    QTest::newRow("passa embaixo: acima") << QPoint(100, 638) << e << tela << QPoint(98, 638 - 131 - 2);
    QTest::newRow("canto") << QPoint(1000, 760) << e << tela << QPoint(1000 + 100 - 181, 760 - 133);
    // The limit is the area's x plus its width, here 2048: 1800 + 179 = 1979 still fits, though it
    // is larger than the width alone.
    QTest::newRow("segunda tela") << QPoint(1800, 100) << e << QRect(1024, 0, 1024, 768) << QPoint(1798, 118);
    QTest::newRow("segunda tela, borda") << QPoint(1900, 100) << e << QRect(1024, 0, 1000, 768)
                                        << QPoint(1900 + 100 - 181, 118);
}

void TstEvCalendario::posicao()
{
    QFETCH(QPoint, origem);
    QFETCH(QSize, edit);
    QFETCH(QRect, area);
    QFETCH(QPoint, esperada);
    QCOMPARE(EvCalendario::posicao(origem, edit, area), esperada);
}

void TstEvCalendario::posicaoNaTela()
{
    QScreen* tela = QGuiApplication::primaryScreen();
    QVERIFY(tela);
    const QRect area = tela->availableGeometry();
    QWidget janela(nullptr, Qt::FramelessWindowHint);
    // The small window sits in the bottom right corner of the usable area, leaving no room to the
    // right or below, so both alternative placements apply at once.
    janela.setGeometry(area.x() + area.width() - 120, area.y() + area.height() - 40, 120, 40);
    QWidget edit(&janela);
    edit.setGeometry(10, 10, 100, 21);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // Taken after the window is exposed, so the expected place follows from where the edit really
    // is.
    const QPoint o = edit.mapToGlobal(QPoint(0, 0));
    TFrmDateEdCal c;
    // prepara alone places the window; it is not shown here.
    c.prepara(&edit, d(2024, 1, 1), true, {});
    QCOMPARE(c.pos(), QPoint(o.x() + 100 - 179 - 2, o.y() - 131 - 2));
}

void TstEvCalendario::coresDoCabecalho()
{
    TFrmDateEdCal c;
    c.prepara(nullptr, d(2024, 1, 1), false, {});
    c.show();
    // Called directly, so the colours do not depend on the desktop really activating the window.
    c.FormActivate();
    QCOMPARE(c.corFundoCabecalho(), QColor(QStringLiteral("#2B4453")));
    QCOMPARE(c.corTextoCabecalho(), QColor(Qt::white));
    c.FormDeactivate(); // no owner edit: stays open
    QVERIFY(c.isVisible());
    QVERIFY(c.corFundoCabecalho() != QColor(QStringLiteral("#2B4453")));
}

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstEvCalendario)
#include "tst_ecalendario.moc"
