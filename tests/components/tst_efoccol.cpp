// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Focus colouring on real widgets: who is coloured, who is given back.
#include "efoccol.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// Differs from the base colour an edit normally has, so comparing a field with it tells a coloured
// control from one left alone.
const QColor verde(0xC0, 0xDC, 0xC0);

QColor fundo(QWidget* w)
{
    return w->palette().color(QPalette::Base);
}

/// Gives the focus and lets the application tell the component.
void foca(QWidget* w)
{
    // Focus reaches the widget only while its window is active, which is why init waits for
    // activation before any test calls this.
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}
} // namespace

// Each test moves the focus with foca and then reads two things: the Base colour a widget ends up
// with, and controleColorido, the control the component holds coloured (null when none). The form,
// its three controls and the component are built anew for each test.
class TstEvFocusColor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void coloreDevolve();
    void tagIgnorada();
    void vetoDoEvento();
    void tiposPorControls();
    void corNovaNaHora();
    void controleDestruido();

private:
    QWidget* m_form = nullptr;
    QLineEdit* m_a = nullptr;
    QLineEdit* m_b = nullptr;
    QPushButton* m_botao = nullptr;
    TEvFocusColor* m_cor = nullptr;
    QColor m_original;
};

void TstEvFocusColor::init()
{
    m_form = new QWidget;
    auto* l = new QVBoxLayout(m_form);
    m_a = new QLineEdit(m_form);
    m_b = new QLineEdit(m_form);
    m_botao = new QPushButton(QStringLiteral("OK"), m_form);
    l->addWidget(m_a);
    l->addWidget(m_b);
    l->addWidget(m_botao);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // Read before the component exists, so this is the uncoloured base that a control must show
    // again once given back.
    m_original = fundo(m_a);
    m_cor = new TEvFocusColor(m_form);
    m_cor->setColor(verde);
    m_cor->setChangeFont(false);
    m_cor->setSkipTag(99);
}

void TstEvFocusColor::cleanup()
{
    // The edits and the button are children of the form and go with it. A child already deleted by
    // a test has left the parent's list, so it is not freed twice.
    delete m_form;
}

void TstEvFocusColor::coloreDevolve()
{
    foca(m_a);
    QCOMPARE(fundo(m_a), verde);
    foca(m_b);
    QCOMPARE(fundo(m_a), m_original);
    QCOMPARE(fundo(m_b), verde);
    foca(m_botao);
    QCOMPARE(fundo(m_b), m_original);
    QVERIFY(!m_cor->controleColorido());
}

void TstEvFocusColor::tagIgnorada()
{
    m_b->setProperty("tag", 99);
    bool perguntou = false;
    m_cor->OnChangeControl = [&](TEvFocusColor*, QWidget*, bool&) { perguntou = true; };
    // The tag is checked before the event is raised, hence perguntou stays false. With SkipTag 0,
    // m_a is coloured although it has no tag: a missing tag does not count as a match for 0.
    foca(m_b);
    QCOMPARE(fundo(m_b), m_original);
    QVERIFY(!perguntou);
    m_cor->setSkipTag(0);
    foca(m_a);
    QCOMPARE(fundo(m_a), verde);
}

void TstEvFocusColor::vetoDoEvento()
{
    foca(m_a);
    m_cor->OnChangeControl = [&](TEvFocusColor*, QWidget* w, bool& mudar) { mudar = w != m_b; };
    foca(m_b);
    QCOMPARE(fundo(m_a), m_original); // given back all the same
    QCOMPARE(fundo(m_b), m_original);
}

void TstEvFocusColor::tiposPorControls()
{
    auto* memo = new QPlainTextEdit(m_form);
    auto* rico = new QTextEdit(m_form);
    m_form->layout()->addWidget(memo);
    m_form->layout()->addWidget(rico);
    m_cor->setControls({TEvFocusControl::fcEdit});
    foca(memo);
    QVERIFY(!m_cor->controleColorido());
    m_cor->setControls({TEvFocusControl::fcMemo});
    foca(rico);
    QVERIFY(!m_cor->controleColorido());
    foca(memo);
    QCOMPARE(m_cor->controleColorido(), static_cast<QWidget*>(memo));
    // a button's class named as special is coloured; an edit's is not without fcEdit
    m_cor->setSpecialControls({QStringLiteral("QPushButton"), QStringLiteral("QLineEdit")});
    foca(m_botao);
    QCOMPARE(m_cor->controleColorido(), static_cast<QWidget*>(m_botao));
    foca(m_a);
    QVERIFY(!m_cor->controleColorido());
    // neither colour nor font: focus changes only give back
    m_cor->setControls({TEvFocusControl::fcEdit});
    m_cor->setChangeColor(false);
    foca(m_b);
    QVERIFY(!m_cor->controleColorido());
}

void TstEvFocusColor::corNovaNaHora()
{
    foca(m_a);
    m_cor->setColor(Qt::yellow);
    QCOMPARE(fundo(m_a), QColor(Qt::yellow));
}

void TstEvFocusColor::controleDestruido()
{
    foca(m_a);
    // Deletes the control while it is focused and coloured. The component must drop its pointer at
    // once, or the next focus change would give the colours back to a freed widget.
    delete m_a;
    m_a = nullptr;
    QVERIFY(!m_cor->controleColorido());
    foca(m_b);
    QCOMPARE(fundo(m_b), verde);
}

QTEST_MAIN(TstEvFocusColor)
#include "tst_efoccol.moc"
