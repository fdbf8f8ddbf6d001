// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts service for one state and year.
#pragma once

#include "uipcasp.h"

#include <QList>
#include <QObject>

#include <memory>

class ClientDataSet;

/// The 27 states in the order that indexes every per-state table.
enum class TPCASPUF : int {
    UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO, UfMA, UfMG, UfMS, UfMT, UfPA,
    UfPB, UfPE, UfPI, UfPR, UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfQX, UfSP, UfTO,
};

/// The position of a two-letter state code (any case) in that order; -1
/// for a code that is none of the 27.
int IndiceUF(const QString& uf);

/// Characters a revenue code keeps for a state and year.
int TamanhoReceita(int indiceUf, int exercicio);
/// The default sub-item suffix of a state; empty for an unknown state.
QString SufixoSubdesdobro(int indiceUf);

/// An expense-nature code split into its parts.
class TCatec {
public:
    explicit TCatec(const QString& Value);
    QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;
    /// The parts joined by "." (desdobro and sub-item only when present).
    QString ToString() const;
    /// The parts joined without separators, the sub-item or else the
    /// state's default suffix; the year is not used.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;
    QString ToString(int indiceUf, const QString& _Exerc) const;

private:
    void DesmembraCodigo(const QString& Value);
};

/// A revenue code.
class TCodre {
public:
    explicit TCodre(const QString& Value) : Codre(Value) {}
    /// The code without points, cut to the length of the state and year.
    QString ToString(TPCASPUF Uf, const QString& _Exerc) const;
    QString ToString(int indiceUf, const QString& _Exerc) const;

private:
    QString Codre;
};

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString GetContaDebito() const override { return FContaDebito; }
    QString GetFiltroDebito() const override { return FFiltroDebito; }
    QString GetContaCredito() const override { return FContaCredito; }
    QString GetFiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& v) override { FContaDebito = v; }
    void SetContaCredito(const QString& v) override { FContaCredito = v; }
    void SetFiltroDebito(const QString& v) override { FFiltroDebito = v; }
    void SetFiltroCredito(const QString& v) override { FFiltroCredito = v; }

private:
    QString FFiltroCredito, FFiltroDebito, FContaCredito, FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString& v) override { FCONTA_BALCO_PATRIM_V = v; }
    void SetCONTA_BALCO_PATRIM_C(const QString& v) override { FCONTA_BALCO_PATRIM_C = v; }
    void SetFILTRO_BALCO_PATRIM_V(const QString& v) override { FFILTRO_BALCO_PATRIM_V = v; }
    void SetFILTRO_BALCO_PATRIM_C(const QString& v) override { FFILTRO_BALCO_PATRIM_C = v; }

private:
    QString FCONTA_BALCO_PATRIM_V, FFILTRO_BALCO_PATRIM_V, FCONTA_BALCO_PATRIM_C, FFILTRO_BALCO_PATRIM_C;
};

class TPCASP : public IPCASP {
public:
    /// Reads the entity's plan flag and chooses the variants at once.
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess);
    ~TPCASP() override;

    bool UtilizaPcasp() override;
    bool UtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString UF_RECEITA() override { return F_UF_RECEITA; }
    QString UF_DESPESA() override { return F_UF_DESPESA; }
    QString UF_PLANO() override { return F_UF_PLANO; }
    QVariant CamposContaCorrente(int tipo, const QString& modo) override;

    // lookups, masks and levels (utpcasp_consultas.cpp), balance-matrix
    // fragments and expense-nature filters (utpcasp_msc.cpp), group lists
    // and month movement
    IPCASPDespesaResultRef ContasDespesa(const QString& naturezaDespesa) override;
    IPCASPReceitaResultRef ContasReceita(const QString& codigoReceita) override;
    bool UtilizaPcaspEstadual() override;
    bool UtilizaEstrutura2018() override;
    int NiveisConta() override;
    QString MascaraConta() override;
    QString MascaraFonteSTN() override;
    int TamanhoSubdesdobro(const QString& uf) override;
    QString ContaContrapartida(const QString& conta) override;
    QVariant CamposMSC(int tipo, const QString& parte) override;
    QVariant DadosArqAux(const QString& arquivo) override;
    QString FiltroRecursoProprio(const QString& alias) override;
    bool NaturezaDespesaValida(const QString& natureza, bool somenteAnalitica) override;
    QString FiltroNaturezaDespesa(const QString& natureza, const QString& subelemento) override;
    QString FiltroGrupoCovidEmenda(const QString& alias, quint8 grupoOuModo, QObject* lista) override;
    QString FiltroGrupoFonte(const QString& alias, quint8 grupoOuModo, QObject* lista) override;
    QString FiltroGrupoRecurso(const QString& alias, const QString& aliasRestos, TGrupoRecurso grupoOuModo,
                               QObject* lista) override;
    bool PossuiMovimentoMes(quint8 mes, const QString& empresa) override;
    bool CarregaComplementoFonte(QObject* lista, const QString& fonte, const QString& tipo, const QString& funcao,
                                 const QString& receita) override;
    bool CarregaComplementoFonte2022(QObject* lista, const QString& fonte) override;
    QVariant TabelaCatecNacional() override;
    bool NaturezaMaterialConsumo(const QString& natureza) override;
    bool UtilizaPadrao2022() override;

    /// The fund-source expression of MG's column lists; empty elsewhere.
    QString FiltroFonte() const { return FFiltroFonte; }

private:
    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    std::unique_ptr<ClientDataSet> _CdsNMSC;
    QString FEstado;
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;

    void CarregaUFPadrao();
    bool ConsultaUtilizaPcasp();
    /// Loads the national expense-nature table into _CdsNMSC once.
    void CarregaCatecNacional();
};

/// A list of group ordinals that FiltroGrupoRecurso reads in its ticked mode,
/// in place of a check list.
class TListaGrupos : public QObject {
public:
    QList<int> grupos;
};

/// The CNPJ of the one MG entity whose fund-source expression takes the
/// newer form before 2018 (a setting).
QString cnpjFiltroFonteMG();
