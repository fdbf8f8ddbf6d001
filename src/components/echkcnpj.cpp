// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "echkcnpj.h"

// Binds the shared document validator to the 14-digit CNPJ check and its weights.
TEvCheckCNPJ::TEvCheckCNPJ(QObject* dono)
    : TEvCheckDocumento(&TEvCheckCNPJ::IsValid, dono)
{
}

bool TEvCheckCNPJ::IsValid(const QString& S)
{
    return EChk::confere(S, 14, &EChk::verificadoresCNPJ);
}
