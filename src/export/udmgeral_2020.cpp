// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeral_2020.h"

TdmGeral2020* dmGeral2020 = nullptr;

TdmGeral2020::TdmGeral2020(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("dmGeral2020"));
}
