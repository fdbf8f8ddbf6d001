// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "dialogosroteirizados.h"

#include <QStringList>

DialogosRoteirizados::DialogosRoteirizados()
{
    instalarServicoDialogos(this);
}

DialogosRoteirizados::~DialogosRoteirizados()
{
    instalarServicoDialogos(nullptr);
}

int DialogosRoteirizados::mostrar(const PedidoDialogo& pedido)
{
    // Recorded before the callback, so aoMostrar already finds this dialog last in pedidos().
    m_pedidos.append(pedido);
    if (aoMostrar)
        aoMostrar(pedido);
    // Read after the callback, so aoMostrar can still call responder() to answer this dialog.
    if (!m_respostas.isEmpty())
        return m_respostas.takeFirst();
    if (pedido.botaoPadrao != BotaoNenhum)
        return pedido.botaoPadrao;
    // Doubling b tests one bit at a time, so the lowest set bit wins.
    for (int b = 1; b <= BotaoFechar; b <<= 1)
        if (pedido.botoes & b)
            return b;
    return BotaoOK;
}

QStringList DialogosRoteirizados::textos() const
{
    QStringList r;
    for (const PedidoDialogo& p : m_pedidos)
        r.append(p.texto);
    return r;
}
