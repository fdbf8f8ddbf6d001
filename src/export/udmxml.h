// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generators' shared work datasets.
#pragma once

#include <QObject>

class TEvCheckCNPJ;
class TEvCheckCPF;

class TdmXML : public QObject {
    Q_OBJECT
public:
    explicit TdmXML(QObject* dono = nullptr);

    /// The export's document checkers.
    TEvCheckCPF* EvCheckCPF1;
    TEvCheckCNPJ* EvCheckCNPJ1;
};

extern TdmXML* dmXML;
