// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the shell uses of the export's run state (udmGeral): the exercise
// year and its general statement runner. The export's TudmGeral is this
// and more; the one instance of the run is reachable here as udmGeralBase.
#pragma once

#include <QObject>
#include <QString>

class Query;

class TudmGeralBase : public QObject {
    Q_OBJECT
public:
    explicit TudmGeralBase(QObject* dono = nullptr);
    ~TudmGeralBase() override;

    /// The exercise year of the run.
    QString mexer;
    /// The general statement runner, on the entity connection once set.
    Query* qrAtualiza = nullptr;
};

/// The run state of this run; set while one exists.
extern TudmGeralBase* udmGeralBase;
