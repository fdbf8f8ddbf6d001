// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The manager registration screen: one agent per budget unit and mandate.
#pragma once

#include "udm_agpoliticogestorunidade.h"
#include "vinculounidade.h"

// Screen that ties managers to budget units, adding to TFrmVinculoUnidade a typed data module and
// its own names for inherited members.
class TFrmAgPoliticoGestorUnidade : public TFrmVinculoUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoGestorUnidade(QWidget* dono = nullptr);

    TdmAgPoliticoGestorUnidade* dataModule() const { return _dmAgPoliticoGestorUnidade; }

    QPushButton* btnPesqUnidadeOrcam = nullptr;
    QPushButton* btnCadGestorTodasUnid = nullptr;
    ModeloDataSet* dsGESTOR = nullptr;

private:
    // The new module must reach both the base and the member below, so the public constructor
    // delegates here.
    TFrmAgPoliticoGestorUnidade(TdmAgPoliticoGestorUnidade* dmGestor, QWidget* dono);
    TdmAgPoliticoGestorUnidade* _dmAgPoliticoGestorUnidade = nullptr;
};
