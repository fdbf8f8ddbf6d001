// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The units of work: Transacao, TransacaoLeitura, and the connection's side
// of them (beginning, committing and rolling back the explicit transaction,
// the reading transaction's levels).
#include "transacao.h"

#include "conexao.h"
#include "conexao_p.h"
#include "excecoes.h"

#include <firebird/Interface.h>

#include <utility>

using namespace Firebird;
using namespace conexaofb;

void Conexao::iniciarTransacao()
{
    const NoAnexo noAnexo(d->uso);
    if (!conectado())
        conectar();
    if (d->explicita || d->unidadePerdida)
        throw ErroBanco(0, {QStringLiteral("Já existe uma transação ativa nesta conexão.")});
    d->explicita = fb(QString(), [&] { return iniciaTransacaoFb(d->anexo); });
    d->aoTerminar.clear();
}

void Conexao::confirmar()
{
    const NoAnexo noAnexo(d->uso);
    d->exigeUnidadeViva(QString());
    if (!d->explicita)
        throw ErroBanco(0, {QStringLiteral("Nenhuma transação ativa nesta conexão.")});
    soltaCursores(d->explicita);
    d->vigia([&] {
        fb(QString(), [&] {
            Status st;
            d->explicita->commit(&st);
        });
    });
    // committed: Firebird released the transaction
    d->explicita = nullptr;
    d->terminou(true);
    d->liberou();
}

void Conexao::aoTerminarTransacao(std::function<void(bool confirmada)> acao)
{
    if (d->unidadePerdida) {
        acao(false); // it will never be committed
        return;
    }
    if (!d->explicita)
        throw ErroBanco(0, {QStringLiteral("Nenhuma transação ativa nesta conexão.")});
    d->aoTerminar.append(std::move(acao));
}

void Conexao::desfazer()
{
    const NoAnexo noAnexo(d->uso);
    if (d->unidadePerdida) {
        // the engine undid it with the attachment: the unit ends here
        d->unidadePerdida.reset();
        d->liberou();
        return;
    }
    if (!d->explicita)
        throw ErroBanco(0, {QStringLiteral("Nenhuma transação ativa nesta conexão.")});
    soltaCursores(d->explicita);
    ITransaction* t = d->explicita;
    d->explicita = nullptr;
    d->terminou(false);
    try {
        d->vigia([&] {
            fb(QString(), [&] {
                Status st;
                t->rollback(&st);
            });
        });
    } catch (...) {
        t->release();
        d->liberou();
        throw;
    }
    d->liberou();
}

bool Conexao::emTransacao() const
{
    return d->explicita != nullptr || d->unidadePerdida != nullptr;
}

void Conexao::quandoSemTransacao(std::function<void()> acao)
{
    if (!emTransacao()) {
        acao();
        return;
    }
    d->aoLiberar.append(std::move(acao));
}

void Conexao::exigeUnidadeViva() const
{
    d->exigeUnidadeViva(QString());
}

Transacao::Transacao(Conexao& conexao) : m_conexao(conexao), m_aninhada(conexao.emTransacao())
{
    if (!m_aninhada)
        m_conexao.iniciarTransacao();
}

Transacao::~Transacao()
{
    if (m_aninhada || !m_ativa)
        return;
    try {
        m_conexao.desfazer();
    } catch (...) {
        // a rollback that fails leaves nothing to do but let the engine end it
    }
}

void Transacao::confirma()
{
    if (m_aninhada) {
        // the outer unit commits; one that is lost already fails here
        m_conexao.exigeUnidadeViva();
        return;
    }
    if (!m_ativa)
        return;
    m_conexao.confirmar(); // a refused commit throws and leaves the rollback to the destructor
    m_ativa = false;
}

void Transacao::aoTerminar(std::function<void(bool confirmada)> acao)
{
    if (!m_aninhada && !m_ativa) {
        acao(true); // already committed
        return;
    }
    m_conexao.aoTerminarTransacao(std::move(acao));
}

void Conexao::entrarLeitura()
{
    ++d->niveisLeitura;
}

void Conexao::sairLeitura() noexcept
{
    if (--d->niveisLeitura > 0 || !d->leitura)
        return;
    const NoAnexo noAnexo(d->uso);
    soltaCursores(d->leitura);
    // read-only: a commit the engine refuses loses nothing, and on a lost
    // attachment only the handle is left to release
    liberaTransacao(std::exchange(d->leitura, nullptr), true);
}

TransacaoLeitura::TransacaoLeitura(Conexao& conexao) : m_conexao(conexao)
{
    m_conexao.entrarLeitura();
}

TransacaoLeitura::~TransacaoLeitura()
{
    m_conexao.sairLeitura();
}
