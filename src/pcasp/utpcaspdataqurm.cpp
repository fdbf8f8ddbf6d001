// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "utpcaspdataqurm.h"

#include "clientdataset.h"
#include "conexao.h"
#include "query.h"

// Runs reference queries on one shared dataset, disconnecting after each, and entity queries on a
// dataset local to the call.
TPCASPDataQURM::TPCASPDataQURM(ClientDataSet* cdsPCASP, Query* QrPcasp, Conexao* conexao)
    : m_cdsPCASP(cdsPCASP), m_QrPcasp(QrPcasp), m_conexao(conexao)
{
}

PacoteDados TPCASPDataQURM::ConsultaPCASP(const QString& sql, const Parametros& parametros)
{
    // An earlier result may still be open on the shared dataset.
    m_cdsPCASP->fechar();
    m_QrPcasp->fechar();
    const auto encerra = [this] {
        m_cdsPCASP->fechar();
        if (Conexao* c = m_QrPcasp->conexao())
            c->desconectar();
    };
    try {
        m_cdsPCASP->setComandoSql(sql);
        m_cdsPCASP->parametros() = parametros;
        m_cdsPCASP->abrir();
        // The packet is taken before encerra closes the dataset it comes from.
        PacoteDados p = m_cdsPCASP->pacote();
        encerra();
        return p;
    } catch (...) {
        encerra();
        // The caller still gets the original error, after the disconnect.
        throw;
    }
}

PacoteDados TPCASPDataQURM::ConsultaEntidade(const QString& sql, const Parametros& parametros)
{
    ClientDataSet cds;
    cds.setConexao(m_conexao);
    cds.setComandoSql(sql);
    cds.parametros() = parametros;
    cds.abrir();
    PacoteDados p = cds.pacote();
    cds.fechar();
    return p;
}
