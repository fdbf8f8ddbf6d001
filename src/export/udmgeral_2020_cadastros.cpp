// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeral_2020.h"

#include "udmgeralmondeza.h"

namespace {
const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares");
} // namespace

// The sections of bank accounts, decrees, reconciliation, suppliers and the
// court registrations run in the frame and send nothing yet: their queries
// and elements come with their own work.
void TdmGeral2020::CadastroContas()
{
    executaSecao({5, QStringLiteral("5. CADASTRO DE CONTA BANCÁRIA"), QStringLiteral("CadastroContaBancaria"),
                  QStringLiteral("CADASTRO DE CONTA BANCARIA"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::Decretos()
{
    executaSecao({6, QStringLiteral("6. DECRETOS"), QStringLiteral("Decreto"), QStringLiteral("DECRETOS"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::ConciliacaoBancaria()
{
    executaSecao({7, QStringLiteral("7. CONCILIACAOBANCARIA"), QStringLiteral("ConciliacaoBancaria"),
                  QStringLiteral("CONCILIAÇÃO BANCARIA"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::Fornecedores()
{
    executaSecao({10, QStringLiteral("10. FORNECEDORES"), QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDORES"),
                  arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::AgentePolitico()
{
    executaSecao({11, QStringLiteral("11. AGENTE POLITICO"), QStringLiteral("AgentePolitico"),
                  QStringLiteral("AGENTE POLITICO"), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::Ordenador()
{
    executaSecao({12, QStringLiteral("12. ORDENADOR"), QStringLiteral("Ordenador"), QString(), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}

void TdmGeral2020::Gestor()
{
    executaSecao({13, QStringLiteral("13. GESTOR"), QStringLiteral("Gestor"), QString(), arquivoCadastros},
                 [](QString& c) { c = QStringLiteral("3"); });
}
