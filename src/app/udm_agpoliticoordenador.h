// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The data module of the spending-authoriser registration (NORDU_ORDENADOR).
#pragma once

#include "vinculounidade.h"

class TdmAgPoliticoOrdenador : public TdmVinculoUnidade {
    Q_OBJECT
public:
    explicit TdmAgPoliticoOrdenador(QObject* dono = nullptr);

    /// The authoriser link shown on the form.
    ClientDataSet* cdsORDENADOR = nullptr;

    void buscarAgPolitico(const QString& agente) { buscarAgente(agente); }
    bool cadastrarOrdenadorParaTodasUnidades(const QString& agPolitico, const QString& dtInicio, const QString& dtFim)
    {
        return cadastrarParaTodasUnidades(agPolitico, dtInicio, dtFim);
    }
};
