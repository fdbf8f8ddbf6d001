// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeralmondeza.h"

#include "echkcpf.h"

TudmGeral* udmGeral = nullptr;

TudmGeral::TudmGeral(QObject* dono) : TudmGeralBase(dono), EvCheckCPF1(new TEvCheckCPF(this))
{
    setObjectName(QStringLiteral("udmGeral"));
    EvCheckCPF1->setObjectName(QStringLiteral("EvCheckCPF1"));
    EvCheckCPF1->setValid(true);
}
