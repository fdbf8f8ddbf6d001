// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts service for one state and year.
#pragma once

#include "uipcasp.h"

#include <memory>

class TPCASP : public IPCASP {
public:
    /// Reads the entity's plan flag and chooses the variants at once.
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess);

    bool UtilizaPcasp() override;
    bool UtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
    QString UF_RECEITA() override { return F_UF_RECEITA; }
    QString UF_DESPESA() override { return F_UF_DESPESA; }
    QString UF_PLANO() override { return F_UF_PLANO; }

    /// The fund-source expression of MG's column lists; empty elsewhere.
    QString FiltroFonte() const { return FFiltroFonte; }

private:
    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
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
};

/// The CNPJ of the one MG entity whose fund-source expression takes the
/// newer form before 2018 (a setting).
QString cnpjFiltroFonteMG();
