// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The registration-check object: the official code tables of the public
// budget classification by state and year, over connections of its own to
// the entity's and the reference database.
#pragma once

#include <QString>

class ClientDataSet;
class Conexao;
class QObject;
class Query;

class TVerificacoesCadastro {
public:
    /// Opens its own entity connection at once (strConn) and reads the
    /// entity's year, state, CNPJ and flags from CADCLI; the reference
    /// (strConnPCASP) and previous-year connections stay closed. Its
    /// connections and datasets belong to AOwner. Database errors reach the
    /// caller.
    TVerificacoesCadastro(QObject* AOwner, const QString& CodEmpresa, const QString& strConn,
                          const QString& strConnPCASP, bool UtilizaPlanoPadrao);
    TVerificacoesCadastro(const TVerificacoesCadastro&) = delete;
    TVerificacoesCadastro& operator=(const TVerificacoesCadastro&) = delete;

    /// Frees the connections and datasets it made (the previous year's
    /// dataset chain is left to the owner).
    void Destroy();

    /// Whether the source-of-funds code is valid for the entity's state and
    /// year. Raises ErroConversao for a code or year that is no whole number
    /// where the rule converts it.
    bool VALIDA_FONRO_FR(const QString& X) const;
    /// The text of the last error of the official code-table loader.
    QString Erros() const { return vErros; }

    // read by the checks and by tests
    const QString& exercicio() const { return Mexer; }
    const QString& uf() const { return UF; }
    const QString& cgc() const { return CGC; }
    const QString& corrExtra() const { return CORR_EXTRA; }
    const QString& pcasp() const { return PCASP; }
    const QString& empresa() const { return Empresa; }
    bool utilizaPlanoPadrao() const { return vUtilizaPlanoPadrao; }
    ::Conexao* conexao() const { return Conexao; }
    ::Conexao* conexaoPCASP() const { return ConexaoPCASP; }
    ::Conexao* conexaoAnt() const { return ConexaoAnt; }

private:
    ::Conexao* Conexao = nullptr;
    ::Conexao* ConexaoPCASP = nullptr;
    ::Conexao* ConexaoAnt = nullptr;
    Query* qrx = nullptr;
    Query* qra = nullptr;
    QString Empresa;
    QString Mexer;
    QString UF;
    QString CGC;
    QString CORR_EXTRA;
    QString PCASP;
    QString vErros;
    bool vUtilizaPlanoPadrao = false;
    ClientDataSet* CDSAUX = nullptr;
    Query* QAUX = nullptr;
    ClientDataSet* CDSVERIFICA = nullptr;
    Query* QVERIFICA = nullptr;
    ClientDataSet* CDSANT = nullptr;
    Query* QANT = nullptr;
};
