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

    // Publishing, XML store, recent files and parameters
    // (basedados_publicacao.cpp); no screen of this module calls them.

    /// Offers to publish the report file ARQUIVO on the transparency portal
    /// when the entity and the user may publish.
    void SALVA_WEB(const QString& SUBGRUPO, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                   const QString& ARQUIVO);
    /// Records ARQUIVO as used now in the recent-file list of the data folder.
    void XML_RECENTES(const QString& ARQUIVO);
    /// Stores CDS as a data packet in the XML store under ARQUIVO's name
    /// (only when it has rows), then renames ARQUIVO on disk to
    /// "_IMPORTADO_" + its name.
    void SAVE_XML_DB(ClientDataSet* CDS, const QString& ARQUIVO);
    /// The same, also for an empty dataset.
    void SAVE_XML_DB_VAZIO(ClientDataSet* CDS, const QString& ARQUIVO);
    /// Takes ARQUIVO into the store when it is on disk, then loads CDS from
    /// the stored packet when there is one. A file that is a link, no
    /// regular file or no valid packet raises (ErroLeituraArquivo,
    /// ErroArquivoCorrompido) and leaves the store and the file as they were.
    void LOAD_XML_DB(ClientDataSet* CDS, const QString& ARQUIVO);
    /// Takes ARQUIVO into the store when it is on disk; whether it is stored.
    bool XML_DB_EXISTE(const QString& ARQUIVO);
    /// Removes ARQUIVO's name from the store; false on any error.
    bool XML_DB_DELETE(const QString& ARQUIVO);
    /// VALOR of CONFIG_QURM for the module and parameter, trimmed; empty
    /// when there is no such row.
    QString RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO);
    /// Always empty: nothing sets the values they return.
    QString getQURM_Login() const;
    QString getQURM_Codigo() const;
    /// The datasets of these services, made on first use: the published
    /// reports, the report-header view of CADCLI, the recent-file list and
    /// the parameter table.
    ClientDataSet* DSTABWEB();
    ClientDataSet* cdsCabRel();
    ClientDataSet* cdsRecente();
    ClientDataSet* CdsConfig_QURM();

private:
    std::function<void(const QString&)> m_gravaExercicio;
    std::unique_ptr<TVerificacoesCadastro> cVCad;
};

/// The one main data module of the run.
extern Tdm* dm;

/// The message and end of the program for a database that does not open.
[[noreturn]] void encerraBancoNaoEncontrado(const QString& texto);
