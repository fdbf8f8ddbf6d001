// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts service as the rest of the program sees it.
#pragma once

#include "pacotedados.h"
#include "parametros.h"

#include <QString>
#include <QVariant>

#include <memory>

class QObject;

/// Runs the service's statements: on the reference database and on the
/// entity database, each answer a data packet. Every value reaches the
/// statement as a named parameter (:NOME), never inside its text.
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    virtual PacoteDados ConsultaPCASP(const QString& sql, const Parametros& parametros) = 0;
    virtual PacoteDados ConsultaEntidade(const QString& sql, const Parametros& parametros) = 0;
};

/// The debit and credit accounts and filters of an expense nature.
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString GetContaDebito() const = 0;
    virtual QString GetFiltroDebito() const = 0;
    virtual QString GetContaCredito() const = 0;
    virtual QString GetFiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& v) = 0;
    virtual void SetContaCredito(const QString& v) = 0;
    virtual void SetFiltroDebito(const QString& v) = 0;
    virtual void SetFiltroCredito(const QString& v) = 0;
};

/// The two patrimonial-balance accounts and their filters of a revenue code.
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& v) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& v) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& v) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& v) = 0;
};

using IPCASPDespesaResultRef = std::shared_ptr<IPCASPDespesaResult>;
using IPCASPReceitaResultRef = std::shared_ptr<IPCASPReceitaResult>;

/// The earmarked-resource groups of FiltroGrupoRecurso, and its two modes.
enum class TGrupoRecurso : int {
    grEnsinoInfantilCreche,
    grEnsinoInfantilPreEscola,
    grEnsinoFundamental,
    grEnsinoVinculado,
    grFundebProfCreche,
    grFundebProfPreEscola,
    grFundebProfFundamental,
    grFundebOutrosCreche,
    grFundebOutrosPreEscola,
    grFundebOutrosFundamental,
    grCovid19,
    grSaudeProprios,
    grSaudeVinculado,
    grRecursoNaoVinculado,
    grEmendaIndividual,
    grEmendaBancada,
    grMarcados,
    grCarregarLista,
};

/// The caption of a group (empty for the two modes).
QString GrupoRecursoToStr(TGrupoRecurso g);

/// The public chart of accounts as the entity's state and year apply it.
class IPCASP {
public:
    virtual ~IPCASP() = default;
    virtual IPCASPDespesaResultRef ContasDespesa(const QString& naturezaDespesa) = 0;
    virtual IPCASPReceitaResultRef ContasReceita(const QString& codigoReceita) = 0;
    /// The chart applies to the entity's year.
    virtual bool UtilizaPcasp() = 0;
    virtual bool UtilizaPcaspEstadual() = 0;
    /// The standard account plan is in force.
    virtual bool UtilizaPlanoPadrao() = 0;
    /// The state whose revenue table applies, or "SP" for the standard one.
    virtual QString UF_RECEITA() = 0;
    /// The state whose expense-nature table applies, or "SP".
    virtual QString UF_DESPESA() = 0;
    /// The state whose account plan applies, or "SP".
    virtual QString UF_PLANO() = 0;
    virtual bool UtilizaEstrutura2018() = 0;
    virtual int NiveisConta() = 0;
    virtual QString MascaraConta() = 0;
    virtual QString MascaraFonteSTN() = 0;
    virtual int TamanhoSubdesdobro(const QString& uf) = 0;
    virtual QString ContaContrapartida(const QString& conta) = 0;
    /// The column list of a conta-corrente kind: a QStringList of key names
    /// for mode "A", a text for the other modes, invalid when nothing applies.
    virtual QVariant CamposContaCorrente(int tipo, const QString& modo) = 0;
    virtual QVariant CamposMSC(int tipo, const QString& parte) = 0;
    virtual QVariant DadosArqAux(const QString& arquivo) = 0;
    virtual QString FiltroRecursoProprio(const QString& alias) = 0;
    virtual bool NaturezaDespesaValida(const QString& natureza, bool somenteAnalitica) = 0;
    virtual QString FiltroNaturezaDespesa(const QString& natureza, const QString& subelemento) = 0;
    virtual QString FiltroGrupoCovidEmenda(const QString& alias, quint8 grupoOuModo, QObject* lista) = 0;
    virtual QString FiltroGrupoFonte(const QString& alias, quint8 grupoOuModo, QObject* lista) = 0;
    virtual QString FiltroGrupoRecurso(const QString& alias, const QString& aliasRestos, TGrupoRecurso grupoOuModo,
                                       QObject* lista) = 0;
    virtual bool PossuiMovimentoMes(quint8 mes, const QString& empresa) = 0;
    virtual bool CarregaComplementoFonte(QObject* lista, const QString& fonte, const QString& tipo,
                                         const QString& funcao, const QString& receita) = 0;
    virtual bool CarregaComplementoFonte2022(QObject* lista, const QString& fonte) = 0;
    virtual QVariant TabelaCatecNacional() = 0;
    virtual bool NaturezaMaterialConsumo(const QString& natureza) = 0;
    virtual bool UtilizaPadrao2022() = 0;
};

using IPCASPRef = std::shared_ptr<IPCASP>;
