// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeral_2020.h"

// The entries file comes with its own generator; until then the run goes on
// without it.
void TdmGeral2020::Gera_LancamentosContabeis() {}
