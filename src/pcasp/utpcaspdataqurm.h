// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The service's data access over the main data module's connections.
#pragma once

#include "uipcasp.h"

#include <QPointer>

class ClientDataSet;
class Conexao;
class Query;

class TPCASPDataQURM : public IPCASPDataAccess {
public:
    /// cdsPCASP and QrPcasp work on the reference connection; conexao is the
    /// entity's.
    TPCASPDataQURM(ClientDataSet* cdsPCASP, Query* QrPcasp, Conexao* conexao);

    /// Opens the reference database for the query and closes it again,
    /// also when the query fails.
    PacoteDados ConsultaPCASP(const QString& sql, const Parametros& parametros) override;
    PacoteDados ConsultaEntidade(const QString& sql, const Parametros& parametros) override;

private:
    QPointer<ClientDataSet> m_cdsPCASP;
    QPointer<Query> m_QrPcasp;
    QPointer<Conexao> m_conexao;
};
