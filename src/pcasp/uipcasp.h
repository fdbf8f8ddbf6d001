// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts service as the rest of the program sees it.
#pragma once

#include "pacotedados.h"

#include <QString>

#include <memory>

/// Runs SQL texts for the service: on the reference database and on the
/// entity database, each answer a data packet.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    virtual PacoteDados ConsultaPCASP(const QString& sql) = 0;
    virtual PacoteDados ConsultaEntidade(const QString& sql) = 0;
};

/// The public chart of accounts as the entity's state and year apply it.
class IPCASP {
public:
    virtual ~IPCASP() = default;
    /// The chart applies to the entity's year.
    virtual bool UtilizaPcasp() = 0;
    /// The standard account plan is in force.
    virtual bool UtilizaPlanoPadrao() = 0;
    /// The state whose revenue table applies, or "SP" for the standard one.
    virtual QString UF_RECEITA() = 0;
    /// The state whose expense-nature table applies, or "SP".
    virtual QString UF_DESPESA() = 0;
    /// The state whose account plan applies, or "SP".
    virtual QString UF_PLANO() = 0;
};

using IPCASPRef = std::shared_ptr<IPCASP>;
