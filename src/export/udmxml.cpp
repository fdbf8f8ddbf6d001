// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmxml.h"

#include "echkcnpj.h"
#include "echkcpf.h"

TdmXML* dmXML = nullptr;

TdmXML::TdmXML(QObject* dono)
    : QObject(dono), EvCheckCPF1(new TEvCheckCPF(this)), EvCheckCNPJ1(new TEvCheckCNPJ(this))
{
    setObjectName(QStringLiteral("dmXML"));
    EvCheckCPF1->setObjectName(QStringLiteral("EvCheckCPF1"));
    EvCheckCNPJ1->setObjectName(QStringLiteral("EvCheckCNPJ1"));
    // the module's resource stores Valid True for the CPF checker: with the
    // empty number that makes it start valid; the CNPJ checker starts invalid
    EvCheckCPF1->setValid(true);
}
