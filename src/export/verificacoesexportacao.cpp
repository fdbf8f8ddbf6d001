// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "verificacoesexportacao.h"

bool TVerificacoesExportacao::executa(const EntradaVerificacoes&, ResultadoVerificacoes&)
{
    return true;
}
