// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The main data module: the three connections, the shared statement
// runners and work datasets, the client record and the chart-of-accounts
// service.
#pragma once

#include "uipcasp.h"

#include <QObject>

#include <functional>
#include <memory>

class ClientDataSet;
class Conexao;
class ErroBanco;
class Query;
class TCadCli;
class TVerificacoesCadastro;

class Tdm : public QObject {
    Q_OBJECT
public:
    /// Builds the components; DataModuleCreate connects and loads.
    /// gravaExercicio receives the exercise year each time it is read (the
    /// export's run state keeps it).
    explicit Tdm(QObject* dono = nullptr, std::function<void(const QString&)> gravaExercicio = {});
    ~Tdm() override;

    /// The creation handler: connects the entity database, loads the
    /// client record, creates the chart-of-accounts service, passes the year on.
    void DataModuleCreate();

    // connections
    ::Conexao* Conexao = nullptr; ///< the entity's database of the year
    ::Conexao* ConexaoAnt = nullptr;
    ::Conexao* ConexaoPCASP = nullptr;

    // shared statement runners and work datasets
    Query* qrAux = nullptr;
    ClientDataSet* cdsAUX = nullptr;
    ClientDataSet* cdsAUX1 = nullptr;
    ClientDataSet* cdsAUX2 = nullptr;
    ClientDataSet* cdsAux4 = nullptr;
    ClientDataSet* cdsAnt = nullptr;
    Query* qrCliente = nullptr;
    ClientDataSet* cdsCliente = nullptr;
    ClientDataSet* cdsPCASP = nullptr;
    Query* QrPcasp = nullptr;

    std::unique_ptr<TCadCli> CadCli;
    IPCASPRef PCASP_OBJ;

    /// The registration-check object, made on the first read with
    /// connections of its own to this module's entity and reference
    /// databases; a failed making is tried again on the next read.
    TVerificacoesCadastro* clVerificacoesCadastro();

    void ConexaoBeforeConnect();
    void ConexaoAntBeforeConnect();
    void ConexaoPCASPBeforeConnect();
    void dspAUXUpdateError(const ErroBanco& E);
    void dspAUX1UpdateError(const ErroBanco& E);

private:
    std::function<void(const QString&)> m_gravaExercicio;
    std::unique_ptr<TVerificacoesCadastro> cVCad;
};

/// The one main data module of the run.
extern Tdm* dm;

/// The message and end of the program for a database that does not open.
[[noreturn]] void encerraBancoNaoEncontrado(const QString& texto);
