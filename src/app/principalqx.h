// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The main window: the MDI area, the side menu and the status bar.
#pragma once

#include <QMainWindow>

class QMdiArea;

class TFrmPrincipalQX : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmPrincipalQX(QWidget* pai = nullptr);
    ~TFrmPrincipalQX() override;

    QMdiArea* areaMdi() const { return m_mdi; }

private:
    QMdiArea* m_mdi;
};

extern TFrmPrincipalQX* FrmPrincipalQX;
