// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The entity's client row (CADCLI) in typed properties.
#pragma once

#include <QString>

#include <memory>

class Conexao;
class Query;

class TCadCli {
public:
    /// Reads the row at once (when the connection is or can be connected).
    /// _db is the database number of the multi-database layout; -1 means none.
    TCadCli(Conexao* _Conexao, int _db);
    ~TCadCli();
    TCadCli(const TCadCli&) = delete;
    TCadCli& operator=(const TCadCli&) = delete;

    void refreshConnection(int _db);
    /// The condition that narrows a statement to this database number, or
    /// the empty text when the layout is not in use.
    QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO);
    /// Any column of the row, as text.
    QString GetCampo(const QString& campo);
    /// Writes one column of the row (the column is the program's choice).
    void SetCampo(const QString& campo, const QString& valor);

    QString Exercicio() const { return FExercicio; }
    QString Estado() const { return FEstado; }
    QString CNPJ() const { return FCNPJ; }
    QString Empresa();
    QString EmpresaTipo();
    bool SEMXML() const { return FSEMXML; }
    QString CLNT1() const { return FCLNT1; }
    int CICLO_PPA() const { return FCicloPPA; }
    bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
    QString CIDADE() const { return FCidade; }
    QString ENDERECO() const { return FENDERECO; }
    QString CHAVE();
    bool PCASP() const { return FPCASP; }
    QString Cidade_IBGE() const { return FCidade_IBGE; }
    bool EstruturaDB();
    int DB();
    QString TRAVA();
    void setTRAVA(const QString& valor);
    QString TRAVADIARIO();
    void setTRAVADIARIO(const QString& valor);

private:
    int vNROSCRIPT = -1;
    std::unique_ptr<Query> FQuery;
    Conexao* FConexao;
    QString FExercicio;
    QString FEstado;
    QString FCNPJ;
    bool FSEMXML = false;
    QString FCLNT1;
    int FCicloPPA = 0;
    bool FCONTROLE_RESERVA = false;
    QString FCidade;
    QString FENDERECO;
    bool FPCASP = false;
    QString FCidade_IBGE;
    bool FEstruturaDB = false;
    int FDB = -1;
    QString FTRAVA;
    QString FTRAVADIARIO;

    void CarregaCampos();
    bool conectado() const;
    /// Runs a query of one column and gives its first row's text.
    QString leColuna(const QString& sql, const QString& coluna);
    QString leTrava(QString& cache, const QString& coluna);
};
