// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Sections 1 to 4 of CadastrosAuxiliares.xml: budget, budget units,
// programs and actions.
#include "udmgeral_2020.h"

namespace {
const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares");
} // namespace

void TdmGeral2020::Orcamento()
{
    executaSecao({1, QStringLiteral("1. ORCAMENTO"), QStringLiteral("Orcamento"), QStringLiteral("ORÇAMENTO"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::UnidadeOrcamentaria()
{
    executaSecao({2, QStringLiteral("2. UNIDADE ORCAMENTARIA"), QStringLiteral("UnidadeOrcamentaria"),
                  QStringLiteral("UNIDADE ORCAMENTARIA"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::Programas()
{
    executaSecao({3, QStringLiteral("3. PROGRAMAS"), QStringLiteral("Programas"), QStringLiteral("PROGRAMAS"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::Acao()
{
    executaSecao({4, QStringLiteral("4. AÇÃO"), QStringLiteral("Acao"), QStringLiteral("ACAO"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}
