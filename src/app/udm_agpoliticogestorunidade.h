// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The data module of the manager registration per budget unit (NORDU_GESTOR).
#pragma once

#include "vinculounidade.h"

class TdmAgPoliticoGestorUnidade : public TdmVinculoUnidade {
    Q_OBJECT
public:
    explicit TdmAgPoliticoGestorUnidade(QObject* dono = nullptr);

    /// The manager link shown on the form.
    ClientDataSet* cdsGESTOR = nullptr;

    void buscarAgentePolitico(const QString& agPolitico) { buscarAgente(agPolitico); }
    bool cadastrarGestorParaTodasUnidades(const QString& agPolitico, const QString& dtInicio, const QString& dtFim)
    {
        return cadastrarParaTodasUnidades(agPolitico, dtInicio, dtFim);
    }
};
