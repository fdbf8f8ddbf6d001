// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A connection to one Firebird database, with the settings QURM's
// connections use: dialect 3, attached in WIN1252, read-committed
// transactions that wait on locks, fixed-width text padded unless the
// connection trims it.
#pragma once

#include "pacotedados.h"
#include "parametros.h"
#include "valor.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ErroBanco;
namespace Firebird {
class ITransaction;
}

class Conexao : public QObject {
    Q_OBJECT
public:
    explicit Conexao(QObject* dono = nullptr);
    ~Conexao() override;

    /// The database: a file path for the embedded engine, or "server:path".
    QString database() const { return m_database; }
    void setDatabase(const QString& database) { m_database = database; }
    /// The client library named by the configuration. Kept as set; the
    /// system's Firebird client serves every connection.
    QString bibliotecaCliente() const { return m_bibliotecaCliente; }
    void setBibliotecaCliente(const QString& b) { m_bibliotecaCliente = b; }
    /// The server character set named by the configuration; empty means the
    /// database's own. Text always travels as WIN1252.
    QString charsetServidor() const { return m_charsetServidor; }
    void setCharsetServidor(const QString& c) { m_charsetServidor = c; }
    /// Whether trailing blanks of CHAR(n) values are cut when read.
    bool cortaTextoFixo() const { return m_cortaTextoFixo; }
    void setCortaTextoFixo(bool corta) { m_cortaTextoFixo = corta; }

    /// Runs at every opening, before attaching; it may change the settings
    /// above or throw to stop the opening.
    std::function<void(Conexao&)> antesDeConectar;

    void conectar();
    /// Detaches. Open cursors are cut off first and the reading transaction
    /// ends; a TransacaoLeitura that still lasts begins a new one at the next
    /// read.
    void desconectar();
    bool conectado() const;
    void setConectado(bool conectado) { conectado ? conectar() : desconectar(); }

    /// Whether a unit of work (Transacao) holds a transaction open on this
    /// connection: every statement then runs in it. Without one, each
    /// statement runs in a transaction of its own, committed when it ends,
    /// except queries while a TransacaoLeitura lasts, which run in that one.
    bool emTransacao() const;
    /// Runs acao now when no unit of work is open; otherwise once the open
    /// one has ended (committed, rolled back, or ended after it was lost).
    /// acao must not throw.
    void quandoSemTransacao(std::function<void()> acao);

    /// Runs a query and fetches every row (blobs whole).
    PacoteDados consultar(const QString& sql, const Parametros& parametros = {});
    /// Runs a statement; returns the number of rows it changed.
    qint64 executar(const QString& sql, const Parametros& parametros = {});
    /// Runs a statement that returns one row (INSERT ... RETURNING,
    /// EXECUTE PROCEDURE); an empty list when it returns none.
    QVariantList executarRetornando(const QString& sql, const Parametros& parametros = {},
                                    ListaCampos* campos = nullptr);
    /// Runs a statement as written, without looking for parameters: DDL,
    /// procedure bodies.
    void executarDireto(const QString& sql);
    /// Next value of a generator.
    qint64 gerador(const QString& nome, qint64 incremento = 1);

    /// Creates a database file (WIN1252, dialect 3) and leaves it detached.
    static void criarBanco(const QString& database);

    /// Whether a connection to the database opens (and closes again).
    static bool testaAbertura(const QString& database);

private:
    friend class Transacao;
    friend class TransacaoLeitura;
    friend class Cursor;
    // the unit of work's own operations: only Transacao begins, commits or
    // rolls back, so no caller can own a transaction it did not begin
    void iniciarTransacao();
    void confirmar();
    void desfazer();
    /// Throws the lost-connection error when the open unit of work went with
    /// its attachment.
    void exigeUnidadeViva() const;
    /// Runs acao when the open transaction ends: true after its commit,
    /// false after its rollback (or the connection's loss).
    void aoTerminarTransacao(std::function<void(bool confirmada)> acao);
    // the reading transaction's own operations, for TransacaoLeitura
    void entrarLeitura();
    void sairLeitura() noexcept;
    /// Cuts off the cursors reading in the transaction t (every cursor when
    /// null) before it or the attachment ends under them.
    void soltaCursores(Firebird::ITransaction* t) noexcept;

    struct Privado;
    std::unique_ptr<Privado> d;
    QString m_database;
    QString m_bibliotecaCliente;
    QString m_charsetServidor;
    bool m_cortaTextoFixo = false;

    /// leitura: a query, which may run in the reading transaction; anything
    /// else may write and never does.
    PacoteDados rodar(const QString& sql, const Parametros& parametros, bool leitura, bool somenteUmaLinha,
                      qint64* afetadas);
};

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

/// A forward-only read of one query: the statement is prepared once (the
/// connection's cache of prepared statements), its columns are described
/// once, and rows are fetched from the engine as they are read, so memory
/// does not grow with the number of rows.
///
/// It reads in the connection's open Transacao, else in its open
/// TransacaoLeitura, else in a read-only transaction of its own that lasts
/// while the engine cursor is open. A cursor whose transaction or connection
/// ends before it is read to the end is cut off: its next proximo() throws
/// ErroBanco. The cursor must not be moved while open; the connection knows
/// it by its address.
class Cursor {
public:
    /// How the rows come from the engine: each when proximo() asks for it,
    /// or fetched ahead of the reader by a thread of its own while the reader
    /// works on the rows before (a long read of rows that each take work).
    /// Either way the rows, their values and the errors come alike, in the
    /// same order; the connection serves one thread at a time meanwhile.
    enum class Leitura { AoPedir, Antecipada };

    /// Opens the query (named parameters as Conexao::consultar takes them).
    /// Throws ErroBanco / ErroDataSet like consultar (a missing parameter
    /// value is the same ErroDataSet).
    Cursor(Conexao& conexao, const QString& sql, const Parametros& parametros = {},
           Leitura leitura = Leitura::AoPedir);
    /// Never throws; closes the engine cursor, ends a transaction of its own.
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    /// Moves to the next row; false when there are no more (the engine
    /// cursor is then closed at once).
    bool proximo();
    /// The columns, as consultar describes them (same CampoDef values).
    const ListaCampos& campos() const;
    /// 0-based position of a column by name, as the query names it
    /// (case-insensitive like ClientDataSet); -1 when absent.
    int indice(const QString& nome) const;
    /// A value of the current row (the same Valor, same QVariant types, the
    /// same trimming of CHAR by cortaTextoFixo, blobs read whole, as
    /// consultar gives). Throws ErroDataSet when no row is current.
    Valor campo(int indice) const;
    /// Throws ErroDataSet naming the field when the query has no such column.
    Valor campo(const QString& nome) const;
    /// campo(indice)'s value alone, for a reader that keeps rows: no Valor
    /// made around it.
    QVariant variante(int indice) const;

private:
    friend class Conexao;
    struct Estado;
    std::unique_ptr<Estado> e;

    /// Lets go of everything the cursor holds on its connection; never throws.
    /// With a reason, the cursor was cut off before its end and its next
    /// proximo() throws it.
    void libera(const ErroBanco* motivo = nullptr) noexcept;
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
