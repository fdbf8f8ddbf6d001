// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "dialogos.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <array>

namespace {

// Turns a request for a message box into a QMessageBox, waits for the user and gives back the
// chosen Botao. Callers reach the service through dialogos(), which answers with the installed one
// or, without one, the built-in boxes. The button table ties each Botao flag to its Qt role, and
// the order of its rows settles which button of a set counts as the first.
struct BotaoInfo {
    Botao botao;
    QMessageBox::ButtonRole papel;
};

constexpr std::array<BotaoInfo, 12> ordemBotoes{{
    {BotaoSim, QMessageBox::YesRole},
    {BotaoNao, QMessageBox::NoRole},
    {BotaoOK, QMessageBox::AcceptRole},
    {BotaoCancelar, QMessageBox::RejectRole},
    {BotaoAbortar, QMessageBox::RejectRole},
    {BotaoRepetir, QMessageBox::AcceptRole},
    {BotaoIgnorar, QMessageBox::AcceptRole},
    {BotaoAll, QMessageBox::YesRole},
    {BotaoNoToAll, QMessageBox::NoRole},
    {BotaoYesToAll, QMessageBox::YesRole},
    {BotaoAjuda, QMessageBox::HelpRole},
    {BotaoFechar, QMessageBox::RejectRole},
}};

class CaixasDeMensagem : public ServicoDialogos {
public:
    int mostrar(const PedidoDialogo& p) override
    {
        QMessageBox caixa(QApplication::activeWindow());
        caixa.setWindowTitle(p.titulo.isEmpty() ? QApplication::applicationName() : p.titulo);
        caixa.setText(textoNaTela(p.texto));
        switch (p.tipo) {
        case TipoDialogo::Aviso: caixa.setIcon(QMessageBox::Warning); break;
        case TipoDialogo::Erro: caixa.setIcon(QMessageBox::Critical); break;
        case TipoDialogo::Informacao: caixa.setIcon(QMessageBox::Information); break;
        case TipoDialogo::Confirmacao: caixa.setIcon(QMessageBox::Question); break;
        case TipoDialogo::Personalizado: caixa.setIcon(QMessageBox::NoIcon); break;
        }
        QList<std::pair<QAbstractButton*, Botao>> botoes;
        // An empty set still gets an OK, so that the user has a button to leave by.
        const int conjunto = p.botoes == BotaoNenhum ? int(BotaoOK) : p.botoes;
        for (const BotaoInfo& b : ordemBotoes) {
            if (!(conjunto & b.botao))
                continue;
            // A caption in the request wins over the standard one; the box owns the button.
            QPushButton* bt = caixa.addButton(p.legendas.value(b.botao, legendaBotao(b.botao)), b.papel);
            if (p.legendas.contains(b.botao))
                bt->setCursor(Qt::PointingHandCursor);
            botoes.append({bt, b.botao});
            // With no default asked for, the first button added takes it: Sim and Não together
            // give Sim.
            if (p.botaoPadrao == b.botao || (p.botaoPadrao == BotaoNenhum && botoes.size() == 1))
                caixa.setDefaultButton(bt);
        }
        caixa.exec();
        // Without a matching button the answer is BotaoCancelar, even if the set did not hold it.
        for (const auto& [bt, b] : botoes)
            if (caixa.clickedButton() == bt)
                return b;
        return BotaoCancelar;
    }
};

// Holds no widget, so it can exist before the QApplication; each box is made inside mostrar.
CaixasDeMensagem g_caixas;
ServicoDialogos* g_servico = nullptr;

} // namespace

ServicoDialogos& dialogos()
{
    return g_servico ? *g_servico : g_caixas;
}

void instalarServicoDialogos(ServicoDialogos* servico)
{
    // Only the pointer is kept: the service must outlive its use here, or be replaced first.
    g_servico = servico;
}

QString textoNaTela(const QString& texto)
{
    QString t = texto;
    // The pair goes first; if the lone CR did, "a\r\nb" would show two line breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

QString legendaBotao(Botao botao)
{
    switch (botao) {
    case BotaoSim: return QStringLiteral("&Sim");
    case BotaoNao: return QStringLiteral("&Não");
    case BotaoOK: return QStringLiteral("OK");
    case BotaoCancelar: return QStringLiteral("Cancelar");
    case BotaoAbortar: return QStringLiteral("&Abortar");
    case BotaoRepetir: return QStringLiteral("&Repetir");
    case BotaoIgnorar: return QStringLiteral("&Ignorar");
    case BotaoAll: return QStringLiteral("&Todos");
    case BotaoNoToAll: return QStringLiteral("N&ão para Todos");
    case BotaoYesToAll: return QStringLiteral("Sim para T&odos");
    case BotaoAjuda: return QStringLiteral("Aj&uda");
    case BotaoFechar: return QStringLiteral("&Fechar");
    case BotaoNenhum: break;
    }
    return QString();
}
