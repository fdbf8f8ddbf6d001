// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generators of the three monthly files.
#pragma once

#include <QObject>

class TdmGeral2020 : public QObject {
    Q_OBJECT
public:
    explicit TdmGeral2020(QObject* dono = nullptr);
};

extern TdmGeral2020* dmGeral2020;
