// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "principalqx.h"

#include "basedados.h"
#include "conexao.h"

#include <QMdiArea>

TFrmPrincipalQX* FrmPrincipalQX = nullptr;

TFrmPrincipalQX::TFrmPrincipalQX(QWidget* pai) : QMainWindow(pai), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FrmPrincipalQX"));
    setCentralWidget(m_mdi);
    setWindowTitle(QStringLiteral("QURM 8.0 - MODULO NOR-VA"));
}

TFrmPrincipalQX::~TFrmPrincipalQX()
{
    if (dm && dm->Conexao)
        dm->Conexao->desconectar();
}
