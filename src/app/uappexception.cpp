// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uappexception.h"

#include "dialogos.h"
#include "excecoes.h"

namespace {
TfrmAppException* g_handler = nullptr;
} // namespace

TfrmAppException::TfrmAppException(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("frmAppException"));
}

void TfrmAppException::instalar()
{
    if (!g_handler)
        g_handler = new TfrmAppException(QCoreApplication::instance());
}

TfrmAppException* TfrmAppException::instancia()
{
    return g_handler;
}

void TfrmAppException::AppException(QObject*, const std::exception& E)
{
    try {
        if (dynamic_cast<const Abortar*>(&E) || dynamic_cast<const FimPrograma*>(&E))
            return;
        PedidoDialogo p;
        p.titulo = QStringLiteral("Atenção");
        p.tipo = TipoDialogo::Informacao;
        if (const auto* x = dynamic_cast<const Excecao*>(&E))
            p.texto = x->mensagem();
        else
            p.texto = QString::fromUtf8(E.what());
        if (!p.texto.isEmpty())
            dialogos().mostrar(p);
    } catch (...) {
        // the handler of last resort has nobody to hand a failure to
    }
}

void TfrmAppException::AppExceptionDesconhecida(QObject*)
{
    try {
        dialogos().mostrar({QStringLiteral("Atenção"), QStringLiteral("Erro desconhecido."), TipoDialogo::Erro,
                            BotaoOK, BotaoNenhum});
    } catch (...) {
    }
}

void trataExcecaoAtual(QObject* Sender) noexcept
{
    try {
        throw;
    } catch (const FimPrograma& e) {
        QCoreApplication::exit(e.codigoSaida());
    } catch (const std::exception& e) {
        if (g_handler) {
            g_handler->AppException(Sender, e);
        } else if (!dynamic_cast<const Abortar*>(&e)) {
            try {
                const auto* x = dynamic_cast<const Excecao*>(&e);
                dialogos().mostrar({QString(), x ? x->mensagem() : QString::fromUtf8(e.what()), TipoDialogo::Erro,
                                    BotaoOK, BotaoNenhum});
            } catch (...) {
            }
        }
    } catch (...) {
        if (g_handler)
            g_handler->AppExceptionDesconhecida(Sender);
    }
}

AplicacaoNorva::AplicacaoNorva(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoNorva::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        trataExcecaoAtual(receptor);
        return false;
    }
}
