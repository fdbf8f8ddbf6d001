// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the connection, its units of work and its cursors share inside the
// platform layer: the engine's interfaces and how they are ended, the use of
// the attachment by one thread at a time, the description of a statement's
// columns, and the connection's own state. Never included outside
// conexao.cpp, transacao.cpp and cursor.cpp.
#pragma once

#include "conexao.h"
#include "excecoes.h"
#include "parametros.h"
#include "win1252.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

struct LoginBanco;

namespace conexaofb {

inline constexpr unsigned dialeto = 3;
inline constexpr int maxComandosGuardados = 128;

Firebird::IMaster* master();

/// A status for one call sequence; disposed when it goes out of scope.
struct Status {
    Firebird::ThrowStatusWrapper w{master()->getStatus()};
    Status() = default;
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    ~Status() { w.dispose(); }
    Firebird::ThrowStatusWrapper* operator&() { return &w; }
};

[[noreturn]] void lancaErroBanco(const Firebird::FbException& e, const QString& sql);

/// Runs f, turning the engine's exception into ErroBanco.
template <class F>
auto fb(const QString& sql, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        lancaErroBanco(e, sql);
    }
}

/// A transaction handle with the connection's settings.
Firebird::ITransaction* iniciaTransacaoFb(Firebird::IAttachment* anexo, bool somenteLeitura = false);
/// Commits or rolls back a transaction, releasing it either way; never throws.
void liberaTransacao(Firebird::ITransaction* t, bool confirma);
/// Frees a prepared statement.
void liberaComando(Firebird::IStatement* s);
/// Closes an engine cursor.
void fechaCursorFb(Firebird::IResultSet* rs);

/// What every statement does first: the connection opened when it is not,
/// the named parameters turned positional, each given a value.
SqlPosicional preparaChamada(Conexao& conexao, const QString& sql, const Parametros& parametros);

/// Releases a reference-counted interface when its owner goes out of scope.
struct Liberar {
    void operator()(Firebird::IReferenceCounted* i) const
    {
        if (i)
            i->release();
    }
};

struct Coluna {
    unsigned tipo = 0;
    unsigned subtipo = 0;
    int escala = 0;
    unsigned tamanho = 0;
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;
    unsigned charset = 0;
};

/// The columns of a statement's output message, described once: where each
/// value lies in the message and what it is.
void descreveSaida(Firebird::IMessageMetadata* saida, std::vector<Coluna>& colunas, ListaCampos& campos);

/// The attachment in one thread at a time: the program's own thread, in
/// calls within calls, or the thread of a cursor that reads ahead, one fetch
/// at a time. Firebird's client promises no more than that of a connection.
class UsoDoAnexo {
public:
    /// Enters, waiting for the other thread's fetch to end.
    void entra()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (m_niveis > 0 && m_dono == std::this_thread::get_id())
            ++m_niveis;
        else
            tomaQuandoLivre(trava, 1);
    }
    void sai()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (--m_niveis > 0)
            return;
        m_dono = std::thread::id();
        trava.unlock();
        m_livre.notify_all();
    }
    /// Enters once the attachment is free and no one waits in entra() (the
    /// program's calls go first: a fetch ahead never delays them by more
    /// than one row), or not at all when parar is set meanwhile (then
    /// returns false); the one who sets it calls acorda() after.
    bool entraSeNao(const std::atomic<bool>& parar)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_livre.wait(trava, [&] { return (m_niveis == 0 && m_esperando == 0) || parar.load(); });
        if (parar.load())
            return false;
        m_dono = std::this_thread::get_id();
        m_niveis = 1;
        return true;
    }
    /// Wakes a thread waiting in entraSeNao to see its stop.
    void acorda()
    {
        { const std::lock_guard<std::mutex> trava(m_mutex); }
        m_livre.notify_all();
    }
    /// Lets go however deep the calling thread is in, while it waits for the
    /// other one; returns the depth that retoma() takes up again.
    int soltaTudo()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (m_niveis == 0 || m_dono != std::this_thread::get_id())
            return 0;
        const int niveis = std::exchange(m_niveis, 0);
        m_dono = std::thread::id();
        trava.unlock();
        m_livre.notify_all();
        return niveis;
    }
    void retoma(int niveis)
    {
        if (niveis == 0)
            return;
        std::unique_lock<std::mutex> trava(m_mutex);
        tomaQuandoLivre(trava, niveis);
    }

private:
    /// Waits, counted among those who wait, for the attachment to be free,
    /// then takes it at that depth.
    void tomaQuandoLivre(std::unique_lock<std::mutex>& trava, int niveis)
    {
        ++m_esperando;
        m_livre.wait(trava, [this] { return m_niveis == 0; });
        --m_esperando;
        m_dono = std::this_thread::get_id();
        m_niveis = niveis;
    }

    std::mutex m_mutex;
    std::condition_variable m_livre;
    std::thread::id m_dono;
    int m_niveis = 0;
    int m_esperando = 0; ///< threads waiting in entra() or retoma()
};

/// While it lives, its thread is in the attachment.
class NoAnexo {
public:
    explicit NoAnexo(UsoDoAnexo& uso) : m_uso(uso) { m_uso.entra(); }
    ~NoAnexo() { m_uso.sai(); }
    NoAnexo(const NoAnexo&) = delete;
    NoAnexo& operator=(const NoAnexo&) = delete;

private:
    UsoDoAnexo& m_uso;
};

/// An input message built from the parameters' values.
struct Entrada {
    std::unique_ptr<Firebird::IMessageMetadata, Liberar> meta;
    std::vector<unsigned char> dados;
    unsigned char* buffer() { return meta ? dados.data() : nullptr; }
};

} // namespace conexaofb

struct Conexao::Privado {
    static Firebird::IAttachment* anexa(const QString& db, const LoginBanco& login);

    /// Taken around every call into the engine: a cursor that reads ahead
    /// fetches from a thread of its own.
    conexaofb::UsoDoAnexo uso;

    Firebird::IAttachment* anexo = nullptr;
    Firebird::ITransaction* explicita = nullptr;
    QList<std::function<void(bool)>> aoTerminar; // of the explicit transaction

    /// Tells those waiting for the explicit transaction how it ended.
    void terminou(bool confirmada)
    {
        const QList<std::function<void(bool)>> acoes = std::exchange(aoTerminar, {});
        for (const auto& acao : acoes)
            acao(confirmada);
    }
    QHash<QString, Firebird::IStatement*> comandos; // prepared statements by SQL text
    /// Statements with an engine cursor open: one cursor at a time each.
    QSet<Firebird::IStatement*> ocupados;
    /// The reading transaction (TransacaoLeitura) and how many of them last;
    /// the engine transaction begins at the first read that needs it.
    Firebird::ITransaction* leitura = nullptr;
    int niveisLeitura = 0;
    /// The cursors open on this connection, cut off when their transaction
    /// or the attachment ends before them.
    QList<Cursor*> cursores;
    /// The error that showed the attachment gone; null while it serves. Its
    /// handles stay until the next opening or desconectar releases them.
    std::unique_ptr<ErroBanco> perda;

    /// Runs f; an error that says the attachment is gone is noted before it
    /// goes on.
    template <class F>
    auto vigia(F&& f) -> decltype(f())
    {
        try {
            return f();
        } catch (const ErroBanco& e) {
            notaPerda(e);
            throw;
        }
    }

    void notaPerda(const ErroBanco& e)
    {
        if (e.conexaoPerdida() && !perda)
            perda = std::make_unique<ErroBanco>(e);
    }

    /// The unit of work whose transaction went with its attachment (closed,
    /// or lost): set until the outermost Transacao of that unit ends. While
    /// it is set, every statement and the unit's commit fail with it, so no
    /// part of the unit runs, let alone commits, on another attachment.
    std::unique_ptr<ErroBanco> unidadePerdida;
    /// Waiting for the connection to be free of a unit of work.
    QList<std::function<void()>> aoLiberar;

    /// Why the open unit of work cannot go on; null while it can (or when
    /// none is open).
    const ErroBanco* erroDaUnidade() const
    {
        if (unidadePerdida)
            return unidadePerdida.get();
        return explicita ? perda.get() : nullptr;
    }

    void exigeUnidadeViva(const QString& sql) const
    {
        if (const ErroBanco* e = erroDaUnidade())
            throw e->naInstrucao(sql);
    }

    /// Runs what waited for the unit of work to end, once none is open.
    void liberou() noexcept
    {
        if (explicita || unidadePerdida)
            return;
        const QList<std::function<void()>> acoes = std::exchange(aoLiberar, {});
        for (const auto& acao : acoes)
            acao();
    }

    /// Empties the cache. A statement a cursor reads through leaves the cache
    /// but lives on: devolve frees it when its cursor ends.
    void limpaComandos()
    {
        for (Firebird::IStatement* s : std::as_const(comandos))
            if (!ocupados.contains(s))
                conexaofb::liberaComando(s);
        comandos.clear();
    }

    /// The prepared statement for a positional SQL text, taken for one
    /// execution or cursor until devolve: the cached one when it is free,
    /// else one prepared now (kept in the cache when the cache has none for
    /// this text).
    Firebird::IStatement* prepara(const QString& sql, Firebird::ITransaction* tra)
    {
        Firebird::IStatement* cmd = comandos.value(sql);
        if (!cmd || ocupados.contains(cmd)) {
            conexaofb::Status st;
            const QByteArray texto = paraWin1252(sql);
            Firebird::IStatement* novo = anexo->prepare(&st, tra, unsigned(texto.size()), texto.constData(),
                                                        conexaofb::dialeto,
                                                        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
            if (!cmd) {
                if (comandos.size() >= conexaofb::maxComandosGuardados)
                    limpaComandos();
                comandos.insert(sql, novo);
            }
            cmd = novo;
        }
        ocupados.insert(cmd);
        return cmd;
    }

    /// Gives back a statement taken by prepara; one the cache does not hold
    /// (prepared apart, or dropped from the cache meanwhile) is freed.
    void devolve(const QString& sql, Firebird::IStatement* cmd) noexcept
    {
        ocupados.remove(cmd);
        if (comandos.value(sql) != cmd)
            conexaofb::liberaComando(cmd);
    }

    /// The transaction a query runs in: the open Transacao's, else the
    /// reading transaction while one lasts; null for one of its own.
    Firebird::ITransaction* transacaoConsulta()
    {
        if (explicita)
            return explicita;
        if (niveisLeitura > 0 && !leitura)
            leitura = conexaofb::iniciaTransacaoFb(anexo, true);
        return leitura;
    }

    /// The transaction a statement runs in: a query (leitura) in
    /// transacaoConsulta's, anything else in the open Transacao's; without
    /// one, a transaction of its own (propria), read-only when asked.
    Firebird::ITransaction* transacaoPara(bool leitura, bool somenteLeitura, bool& propria)
    {
        Firebird::ITransaction* t = leitura ? transacaoConsulta() : explicita;
        propria = t == nullptr;
        return propria ? conexaofb::iniciaTransacaoFb(anexo, somenteLeitura) : t;
    }

    /// Input message of one execution: its layout built from the values'
    /// own types; the engine converts them to the parameters' types.
    conexaofb::Entrada montaEntrada(Firebird::IStatement* cmd, const SqlPosicional& pos,
                                    const Parametros& parametros, Firebird::ITransaction* tra);
    /// One value of a fetched row, as every read gives it.
    QVariant valor(const conexaofb::Coluna& c, const unsigned char* msg, Firebird::ITransaction* tra,
                   bool cortaTextoFixo);

    QByteArray leBlob(Firebird::ITransaction* tra, ISC_QUAD* id)
    {
        conexaofb::Status st;
        Firebird::IBlob* b = anexo->openBlob(&st, tra, id, 0, nullptr);
        QByteArray r;
        try {
            char seg[32768];
            for (;;) {
                unsigned lidos = 0;
                const int cc = b->getSegment(&st, sizeof seg, seg, &lidos);
                if (cc != Firebird::IStatus::RESULT_OK && cc != Firebird::IStatus::RESULT_SEGMENT)
                    break;
                r.append(seg, qsizetype(lidos));
            }
            b->close(&st);
        } catch (...) {
            b->release();
            throw;
        }
        return r;
    }

    ISC_QUAD criaBlob(Firebird::ITransaction* tra, const QByteArray& dados)
    {
        conexaofb::Status st;
        ISC_QUAD id{};
        Firebird::IBlob* b = anexo->createBlob(&st, tra, &id, 0, nullptr);
        try {
            for (qsizetype p = 0; p < dados.size(); p += 32768) {
                const qsizetype n = std::min<qsizetype>(32768, dados.size() - p);
                b->putSegment(&st, unsigned(n), dados.constData() + p);
            }
            b->close(&st);
        } catch (...) {
            b->release();
            throw;
        }
        return id;
    }
};
