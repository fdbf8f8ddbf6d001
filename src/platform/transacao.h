// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The units of work of a connection: the one that writes (Transacao) and
// the one its reads share (TransacaoLeitura).
#pragma once

#include <functional>

class Conexao;

/// The one way to group statements into a unit of work. When the connection
/// has a transaction open already, the unit joins it and neither commits nor
/// rolls it back: the outermost unit decides. Otherwise it begins one of its
/// own, which only confirma() commits; its destructor rolls back a
/// transaction that was not committed (an exception on the way, a failed
/// commit, a caller that gave up).
///
/// A unit belongs to its attachment: when the connection is closed or lost
/// while the unit is open, the unit is lost. Its later statements and its
/// confirma() throw the lost-connection error (ErroBanco::conexaoPerdida),
/// also after the connection was opened again, and nothing of it is
/// committed; the connection serves again once the outermost unit ended.
class Transacao {
public:
    explicit Transacao(Conexao& conexao);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    /// Commits a transaction of its own (throws ErroBanco when the database
    /// refuses; the transaction is then rolled back by the destructor); for a
    /// joined one, nothing: the outer unit commits.
    void confirma();
    /// Whether the unit joined a transaction that was already open.
    bool aninhada() const { return m_aninhada; }
    /// Runs acao when the transaction this unit is part of ends: with true
    /// once the work is committed for good (this unit's own commit, or the
    /// outer unit's when joined), with false when it is rolled back.
    void aoTerminar(std::function<void(bool confirmada)> acao);

private:
    Conexao& m_conexao;
    bool m_aninhada = false;
    bool m_ativa = true;
};

/// A read-only, read-committed transaction (waiting on locks, record
/// versions, like the connection's other transactions) that the connection's
/// reads run in while it lasts: every query (consultar, ClientDataSet::abrir,
/// Query, Cursor) outside a Transacao runs in it instead of in one
/// transaction of its own per statement. Statements that write (executar,
/// executarRetornando, executarDireto, gerador, applies) never run in it:
/// outside a Transacao they keep their own transaction each, and a Transacao
/// opened while it lasts works as ever (its statements, reads included, run
/// in the write transaction). When that Transacao ends, reads return to the
/// reading transaction, which sees what was committed.
///
/// A TransacaoLeitura opened while another lasts joins it; the outermost one
/// ends it. The engine transaction begins at the first read that needs it,
/// and begins anew after the connection was closed or lost while it lasted.
/// Ending it commits (a read-only transaction has nothing to lose); the
/// destructor never throws.
class TransacaoLeitura {
public:
    explicit TransacaoLeitura(Conexao& conexao);
    ~TransacaoLeitura();
    TransacaoLeitura(const TransacaoLeitura&) = delete;
    TransacaoLeitura& operator=(const TransacaoLeitura&) = delete;

private:
    Conexao& m_conexao;
};
