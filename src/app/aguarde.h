// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The small "Aguarde..." window shown during a long step.
#pragma once

#include <QDialog>

class QLabel;

class Tfrmaguarde : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmaguarde(const QString& texto, QWidget* pai = nullptr);
    QLabel* pST;
};
