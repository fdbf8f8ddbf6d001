// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The date edit and its month calendar together: the calendar opens on the
// edit's date and the chosen day comes back into the edit.
#include "ecalendario.h"
#include "edateed.h"

#include <QTimer>
#include <QtTest>

class TstDataCalendario : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escolheDiaSeguinte();
};

void TstDataCalendario::escolheDiaSeguinte()
{
    QWidget form;
    auto* edit = new TEvDateEdit(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    edit->setDateText(QStringLiteral("15/03/2020"));
    QTimer::singleShot(50, [] {
        QWidget* cal = TFrmDateEdCal::FrmDateEdCal();
        QVERIFY(cal);
        QWidget* alvo = cal->focusWidget() ? cal->focusWidget() : cal;
        QTest::keyClick(alvo, Qt::Key_Right);
        QTest::keyClick(alvo, Qt::Key_Return);
    });
    edit->ShowCalendar();
    QCOMPARE(edit->DateText(), QStringLiteral("16/03/2020"));
}

QTEST_MAIN(TstDataCalendario)
#include "tst_datacalendario.moc"
