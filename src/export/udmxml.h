// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generators' shared work datasets.
#pragma once

#include <QObject>

class TdmXML : public QObject {
    Q_OBJECT
public:
    explicit TdmXML(QObject* dono = nullptr);
};

extern TdmXML* dmXML;
