// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The pictures the screens' buttons and lists show.
#pragma once

#include <QIcon>
#include <QObject>

class TDMImg : public QObject {
    Q_OBJECT
public:
    explicit TDMImg(QObject* dono = nullptr);
    /// A standard picture by the name the screens use ("ok", "cancelar",
    /// "gravar", "excluir", "pesquisar", "imprimir", "sair"...); a null icon
    /// for an unknown name.
    QIcon icone(const QString& nome) const;
};

extern TDMImg* DMImg;
