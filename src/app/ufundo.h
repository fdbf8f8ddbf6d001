// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The dimming backdrops: a dark translucent form over the screen's work
// area under every modal screen, one per nesting level, five levels.
#pragma once

#include <QDialog>
#include <QPointer>

class QTimer;

class TFrmFundo : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFundo(QWidget* dono = nullptr);
    ~TFrmFundo() override;

    /// The screen shown over the backdrop; not owned.
    QPointer<QDialog> X;

    /// Closing the backdrop while it is modal ends it with mrCancel.
    void reject() override;

protected:
    TFrmFundo(int nivel, int intervalo, bool aCadaAtivacao, QWidget* dono);
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    int m_nivel;
    bool m_aCadaAtivacao;
    bool m_mostrou = false;
    QTimer* Timer1;
    void FormCreate();
    void Timer1Timer();
};

class TFrmFundo2 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo2(QWidget* dono = nullptr);
};

class TFrmFundo3 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo3(QWidget* dono = nullptr);
};

class TFrmFundo4 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo4(QWidget* dono = nullptr);
};

class TFrmFundo5 : public TFrmFundo {
    Q_OBJECT
public:
    explicit TFrmFundo5(QWidget* dono = nullptr);
};

/// The backdrop of each level while it is busy; nullptr when free.
extern TFrmFundo* FrmFundo;
extern TFrmFundo* FrmFundo2;
extern TFrmFundo* FrmFundo3;
extern TFrmFundo* FrmFundo4;
extern TFrmFundo* FrmFundo5;

/// Shows a screen modally over the lowest free backdrop and returns the
/// screen's modal result (mrOk 1, mrCancel 2...); 0 without showing
/// anything when all five levels are busy. The caller keeps the screen.
int MostraFormFundo(QDialog* Tela);
