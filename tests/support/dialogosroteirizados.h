// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A dialog service for tests: records every dialog asked for and answers
// from a script, so no test ever waits on a real message box.
#pragma once

#include "dialogos.h"

#include <QList>

#include <functional>

class DialogosRoteirizados : public ServicoDialogos {
public:
    /// Installs itself for its lifetime.
    DialogosRoteirizados();
    ~DialogosRoteirizados() override;

    /// Answers to give, in order; when they run out, the default button
    /// (or the first of the set) is pressed.
    void responder(std::initializer_list<int> respostas) { m_respostas.append(respostas); }

    int mostrar(const PedidoDialogo& pedido) override;

    /// Called as each dialog is shown, before it is answered: what a test
    /// looks at while the message is on screen.
    std::function<void(const PedidoDialogo&)> aoMostrar;

    const QList<PedidoDialogo>& pedidos() const { return m_pedidos; }
    /// Texts of the dialogs shown, in order.
    QStringList textos() const;
    void limpar() { m_pedidos.clear(); }

private:
    QList<PedidoDialogo> m_pedidos;
    QList<int> m_respostas;
};
