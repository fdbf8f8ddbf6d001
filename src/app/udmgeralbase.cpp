// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeralbase.h"

#include "query.h"

// Publishes the latest run state constructed as udmGeralBase; a destroyed instance clears the
// pointer only if it still points to it.
TudmGeralBase* udmGeralBase = nullptr;

TudmGeralBase::TudmGeralBase(QObject* dono) : QObject(dono), qrAtualiza(new Query(nullptr, this))
{
    qrAtualiza->setObjectName(QStringLiteral("qrAtualiza"));
    udmGeralBase = this;
}

TudmGeralBase::~TudmGeralBase()
{
    if (udmGeralBase == this)
        udmGeralBase = nullptr;
}
