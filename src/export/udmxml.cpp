// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmxml.h"

TdmXML* dmXML = nullptr;

TdmXML::TdmXML(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("dmXML"));
}
