// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The one service behind every message box and question of the program.
#pragma once

#include <QMap>
#include <QString>

enum class TipoDialogo { Aviso, Erro, Informacao, Confirmacao, Personalizado };

/// Buttons of a dialog; a set is an OR of them. The answer is one of them.
enum Botao : int {
    BotaoNenhum = 0,
    BotaoSim = 1 << 0,
    BotaoNao = 1 << 1,
    BotaoOK = 1 << 2,
    BotaoCancelar = 1 << 3,
    BotaoAbortar = 1 << 4,
    BotaoRepetir = 1 << 5,
    BotaoIgnorar = 1 << 6,
    BotaoAll = 1 << 7,
    BotaoNoToAll = 1 << 8,
    BotaoYesToAll = 1 << 9,
    BotaoAjuda = 1 << 10,
    BotaoFechar = 1 << 11,
};

struct PedidoDialogo {
    QString titulo;  ///< caption; empty gives the application's title
    QString texto;   ///< a carriage return alone breaks the line on screen
    TipoDialogo tipo = TipoDialogo::Informacao;
    int botoes = BotaoOK;
    int botaoPadrao = BotaoNenhum; ///< none: the first button of the set
    /// Captions of buttons that do not read as the standard ones.
    QMap<int, QString> legendas = {};
};

class ServicoDialogos {
public:
    virtual ~ServicoDialogos() = default;
    /// Shows the dialog and waits for the user; returns the button pressed
    /// (BotaoCancelar when the dialog is closed without a button).
    virtual int mostrar(const PedidoDialogo& pedido) = 0;
};

/// The service in use: the real message boxes unless another was installed.
ServicoDialogos& dialogos();
/// Installs a service (tests install a scripted one); nullptr restores the
/// real message boxes. The caller keeps ownership.
void instalarServicoDialogos(ServicoDialogos* servico);

/// The text as the screen shows it: CR LF and a lone CR become line breaks.
QString textoNaTela(const QString& texto);
/// The Portuguese caption of a button.
QString legendaBotao(Botao botao);
