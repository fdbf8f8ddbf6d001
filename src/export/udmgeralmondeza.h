// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's run state and services.
#pragma once

#include "udmgeralbase.h"

class TEvCheckCPF;

class TudmGeral : public TudmGeralBase {
    Q_OBJECT
public:
    explicit TudmGeral(QObject* dono = nullptr);

    /// The CPF checker of the registration screens.
    TEvCheckCPF* EvCheckCPF1;
};

extern TudmGeral* udmGeral;
