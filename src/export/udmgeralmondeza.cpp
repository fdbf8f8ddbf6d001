// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeralmondeza.h"

TudmGeral* udmGeral = nullptr;

TudmGeral::TudmGeral(QObject* dono) : TudmGeralBase(dono)
{
    setObjectName(QStringLiteral("udmGeral"));
}
