// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The application-wide exception handler: every exception that leaves an
// event handler ends here and becomes a Portuguese dialog, or nothing.
#pragma once

#include "dialogos.h"

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <optional>

class TfrmAppException : public QObject {
    Q_OBJECT
public:
    /// Creates the one handler (kept for the whole run) and makes it the
    /// application's exception handler; a second call only re-assigns it.
    static void instalar();
    /// The installed handler; nullptr before instalar.
    static TfrmAppException* instancia();

    /// Shows the dialog for the exception, or nothing. Never throws.
    void AppException(QObject* Sender, const std::exception& E);
    /// The same for an exception that is no std::exception.
    void AppExceptionDesconhecida(QObject* Sender);
    /// The dialog the handler shows for an exception (none for a silent
    /// one), and whether the entity connection is then reopened.
    static std::optional<PedidoDialogo> resposta(const std::exception& E, bool* reconectar = nullptr);

private:
    explicit TfrmAppException(QObject* dono);
};

/// The application: events are delivered inside a guard that hands any
/// exception to the installed handler, so none escapes the event loop. The
/// exceptions of a screen being shown under a RepasseDaExibicao are the
/// exception: they go on to the code that shows it.
class AplicacaoNorva : public QApplication {
    Q_OBJECT
public:
    AplicacaoNorva(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

/// While it lives, and until the screen's own show event has been handled,
/// an exception raised by the events that show the screen (its show handler,
/// its children's) is not handed to the application's handler: it goes on to
/// the code that called show or exec, as a direct call's exception would. A
/// backdrop that shows a screen thus learns that the screen could not show
/// itself, and closes without a message. Later exceptions of the screen, once
/// it is on screen, go to the handler as any other.
class RepasseDaExibicao {
public:
    explicit RepasseDaExibicao(QWidget* tela);
    ~RepasseDaExibicao();
    RepasseDaExibicao(const RepasseDaExibicao&) = delete;
    RepasseDaExibicao& operator=(const RepasseDaExibicao&) = delete;

    /// Whether an exception raised while evento was delivered to receptor
    /// belongs to a screen being shown under a live RepasseDaExibicao.
    static bool repassa(const QObject* receptor, const QEvent* evento);
    /// Notes an event delivered without an exception: the screen's own show
    /// event ends its showing.
    static void entregue(const QObject* receptor, const QEvent* evento);

private:
    QPointer<QWidget> m_tela;
    bool m_mostrando;
};

/// Hands the exception being handled (inside a catch block) to the
/// installed handler, or, before one is installed, to a plain message.
/// A request to end the program ends the event loop with its status.
void trataExcecaoAtual(QObject* Sender = nullptr) noexcept;
