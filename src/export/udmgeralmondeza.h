// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's run state and services.
#pragma once

#include <QObject>
#include <QString>

class TudmGeral : public QObject {
    Q_OBJECT
public:
    explicit TudmGeral(QObject* dono = nullptr);

    /// The exercise year of the run.
    QString mexer;
};

extern TudmGeral* udmGeral;
