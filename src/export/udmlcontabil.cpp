// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmlcontabil.h"

TdmLContabil* dmLContabil = nullptr;

TdmLContabil::TdmLContabil(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("dmLContabil"));
}
