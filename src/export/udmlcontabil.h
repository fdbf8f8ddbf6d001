// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// One dataset per conta-corrente kind of the accounting entries.
#pragma once

#include <QObject>

class TdmLContabil : public QObject {
    Q_OBJECT
public:
    explicit TdmLContabil(QObject* dono = nullptr);
};

extern TdmLContabil* dmLContabil;
