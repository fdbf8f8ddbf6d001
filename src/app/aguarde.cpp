// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "aguarde.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

// Builds a titled dialog holding one centred label; CustomizeWindowHint leaves out the default
// close button, and the caller shows the window and can change its text through pST.
Tfrmaguarde::Tfrmaguarde(const QString& texto, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), pST(new QLabel(texto, this))
{
    setObjectName(QStringLiteral("frmaguarde"));
    setWindowTitle(QStringLiteral("Aguarde..."));
    pST->setObjectName(QStringLiteral("pST"));
    pST->setAlignment(Qt::AlignCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(pST);
    resize(300, 80);
}
