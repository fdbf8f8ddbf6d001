// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The spending-authoriser registration screen: one agent per budget unit
// and period.
#pragma once

#include "udm_agpoliticoordenador.h"
#include "vinculounidade.h"

// Screen that ties spending authorisers to budget units, adding to TFrmVinculoUnidade a typed data
// module and its own names for inherited members.
class TFrmAgPoliticoOrdenador : public TFrmVinculoUnidade {
    Q_OBJECT
public:
    explicit TFrmAgPoliticoOrdenador(QWidget* dono = nullptr);

    TdmAgPoliticoOrdenador* dataModule() const { return _dmAgPoliticoOrdenador; }

    QPushButton* btnPesqUnidOrcam = nullptr;
    QPushButton* btnCadOrdenadorTodasUnid = nullptr;
    ModeloDataSet* dsORDENADOR = nullptr;

private:
    // Takes the module already made, so that the base and the member below share one object.
    TFrmAgPoliticoOrdenador(TdmAgPoliticoOrdenador* dmOrdenador, QWidget* dono);
    TdmAgPoliticoOrdenador* _dmAgPoliticoOrdenador = nullptr;
};
