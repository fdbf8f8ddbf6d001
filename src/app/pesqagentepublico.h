// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The political-agent picker: the agents with a type, searched by code or name.
#pragma once

#include "pesqunidadeorc.h"

class TdmPesqAgentePublico : public QObject {
    Q_OBJECT
public:
    explicit TdmPesqAgentePublico(QObject* dono = nullptr);
    /// CODIGO (integer, required), CPF (text 15), NOME (text 60), TIPO (the type's caption).
    ClientDataSet* Query1 = nullptr;
    /// Option 0: the code equal to the text (a text that is not a whole
    /// number is an error); 1 and 2: MontaFiltroLike on the name.
    void pesquisar(const QString& campo, int opcaoIndex);
};

class TFrmPesqAgentePublico : public TFrmPesquisaLista {
    Q_OBJECT
public:
    explicit TFrmPesqAgentePublico(QWidget* dono = nullptr);
    ~TFrmPesqAgentePublico() override;

    TdmPesqAgentePublico* dataModule() const { return _dmPesqAgentePublico; }

protected:
    void executarPesquisa(const QString& campo, int opcaoIndex) override;

private:
    TdmPesqAgentePublico* _dmPesqAgentePublico = nullptr;
};

extern TFrmPesqAgentePublico* FrmPesqAgentePublico;
