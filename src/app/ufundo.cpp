// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ufundo.h"

#include "funcoes.h"
#include "uappexception.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <array>

// Shows a screen modally over a dark, translucent backdrop, with up to five backdrops nested.
// MostraFormFundo takes the first free level and runs the backdrop, whose timer then runs the
// screen held in X. The screen's result closes the backdrop and travels back to the caller. The
// five globals mark the levels in use.
TFrmFundo* FrmFundo = nullptr;
TFrmFundo* FrmFundo2 = nullptr;
TFrmFundo* FrmFundo3 = nullptr;
TFrmFundo* FrmFundo4 = nullptr;
TFrmFundo* FrmFundo5 = nullptr;

namespace {

const std::array<TFrmFundo**, 5> niveis{&FrmFundo, &FrmFundo2, &FrmFundo3, &FrmFundo4, &FrmFundo5};

} // namespace

TFrmFundo::TFrmFundo(QWidget* dono) : TFrmFundo(1, 100, false, dono) {}

// Levels 1 to 3 start the timer when shown; levels 4 and 5 start it on window activation instead.
TFrmFundo::TFrmFundo(int nivel, int intervalo, bool aCadaAtivacao, QWidget* dono)
    : QDialog(dono, Qt::FramelessWindowHint | Qt::Dialog), m_nivel(nivel), m_aCadaAtivacao(aCadaAtivacao),
      Timer1(new QTimer(this))
{
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    setWindowOpacity(200.0 / 255.0);
    setStyleSheet(QStringLiteral("QDialog { background-color: #535353; }"));
    setModal(true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(intervalo);
    connect(Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
    FormCreate();
}

TFrmFundo::~TFrmFundo()
{
    // Levels count from 1 and the array from 0, so level 3 clears FrmFundo3, and only if it still
    // points to this backdrop.
    TFrmFundo** global = niveis[std::size_t(m_nivel - 1)];
    if (*global == this)
        *global = nullptr;
}

void TFrmFundo::FormCreate()
{
    // the work area, without the task bars; the whole screen when unknown
    QScreen* tela = QGuiApplication::primaryScreen();
    QRect area = tela ? tela->availableGeometry() : QRect();
    if (area.isEmpty() && tela)
        area = tela->geometry();
    // QRect::right() is the last column inside the area, hence the + 1: columns 0 to 1919 give a
    // width of 1920.
    setGeometry(0, 0, area.right() + 1, area.bottom() + 1);
}

void TFrmFundo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_aCadaAtivacao)
        Timer1->start();
}

bool TFrmFundo::event(QEvent* e)
{
    if (m_aCadaAtivacao && e->type() == QEvent::WindowActivate)
        Timer1->start();
    return QDialog::event(e);
}

// Closing the backdrop by Esc must also report mrCancel rather than QDialog's own rejected code.
void TFrmFundo::reject()
{
    done(mrCancel);
}

void TFrmFundo::Timer1Timer()
{
    // QTimer repeats by default, and exec below runs an event loop in which it would keep firing.
    Timer1->stop();
    // the screen is shown once; a later activation does not show it again
    if (m_mostrou)
        return;
    m_mostrou = true;
    if (!X) {
        done(mrCancel);
        return;
    }
    int resultado = mrCancel;
    try {
        // what fails while the screen shows itself comes back here, also
        // under the application's own exception guard
        RepasseDaExibicao repasse(X);
        resultado = X->exec();
    } catch (...) {
        // a screen that cannot show itself closes its backdrop silently, and
        // is not left half shown
        try {
            // Hiding can itself throw; the inner guard makes sure the backdrop is still closed.
            if (X)
                X->hide();
        } catch (...) {
        }
        done(mrCancel);
        return;
    }
    // A screen closed with 0 counts as cancelled, which keeps 0 apart as MostraFormFundo's answer
    // when no level is free.
    done(resultado == 0 ? int(mrCancel) : resultado);
}

TFrmFundo2::TFrmFundo2(QWidget* dono) : TFrmFundo(2, 100, false, dono) {}
TFrmFundo3::TFrmFundo3(QWidget* dono) : TFrmFundo(3, 100, false, dono) {}
TFrmFundo4::TFrmFundo4(QWidget* dono) : TFrmFundo(4, 50, true, dono) {}
TFrmFundo5::TFrmFundo5(QWidget* dono) : TFrmFundo(5, 50, true, dono) {}

int MostraFormFundo(QDialog* Tela)
{
    int nivel = 0;
    // With FrmFundo and FrmFundo2 in use, nivel stops at 2 and a TFrmFundo3 is created. With all
    // five taken, Tela is not shown.
    while (nivel < 5 && *niveis[std::size_t(nivel)])
        ++nivel;
    if (nivel == 5)
        return 0;
    TFrmFundo* fundo = nullptr;
    switch (nivel) {
    case 0: fundo = new TFrmFundo(); break;
    case 1: fundo = new TFrmFundo2(); break;
    case 2: fundo = new TFrmFundo3(); break;
    case 3: fundo = new TFrmFundo4(); break;
    default: fundo = new TFrmFundo5(); break;
    }
    TFrmFundo** global = niveis[std::size_t(nivel)];
    *global = fundo;
    fundo->X = Tela;
    int resultado = mrCancel;
    try {
        resultado = fundo->exec();
    } catch (...) {
        *global = nullptr;
        delete fundo;
        throw;
    }
    *global = nullptr;
    // Only the backdrop is deleted; Tela was merely stored in X and remains the caller's.
    delete fundo;
    return resultado;
}
