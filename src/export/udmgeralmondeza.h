// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's run state and services.
#pragma once

#include "udmgeralbase.h"

class TudmGeral : public TudmGeralBase {
    Q_OBJECT
public:
    explicit TudmGeral(QObject* dono = nullptr);
};

extern TudmGeral* udmGeral;
