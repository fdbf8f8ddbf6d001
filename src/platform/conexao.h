// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A connection to one Firebird database, with the settings QURM's
// connections use: dialect 3, attached in WIN1252, read-committed
// transactions that wait on locks, fixed-width text padded unless the
// connection trims it.
#pragma once

#include "pacotedados.h"
#include "parametros.h"
#include "valor.h"
// the units of work and the cursor, which the connection's users take with it
#include "cursor.h"
#include "transacao.h"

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
