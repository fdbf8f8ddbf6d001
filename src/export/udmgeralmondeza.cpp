// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeralmondeza.h"

TudmGeral* udmGeral = nullptr;

TudmGeral::TudmGeral(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("udmGeral"));
}
