// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// CNPJ validator: the CPF validator's twin for the number of a legal
// entity (14 digits, its own weights).
#pragma once

#include "echkcpf.h"

class TEvCheckCNPJ : public TEvCheckDocumento {
    Q_OBJECT
    Q_PROPERTY(QString CNPJ READ CNPJ WRITE setCNPJ)
public:
    explicit TEvCheckCNPJ(QObject* dono = nullptr);

    /// Whether S is a CNPJ that checks (14 digits), or holds no digit at all.
    static bool IsValid(const QString& S);

    QString CNPJ() const { return numero(); }
    void setCNPJ(const QString& S) { setNumero(S); }
};
