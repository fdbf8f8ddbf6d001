// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A connection to one Firebird database, with the settings QURM's
// connections use: dialect 3, attached in WIN1252, read-committed
// transactions that wait on locks, fixed-width text padded unless the
// connection trims it.
#pragma once

#include "pacotedados.h"
#include "parametros.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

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
    void desconectar();
    bool conectado() const;
    void setConectado(bool conectado) { conectado ? conectar() : desconectar(); }

    /// Whether a unit of work (Transacao) holds a transaction open on this
    /// connection: every statement then runs in it. Without one, each
    /// statement runs in a transaction of its own, committed when it ends.
    bool emTransacao() const;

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
    // the unit of work's own operations: only Transacao begins, commits or
    // rolls back, so no caller can own a transaction it did not begin
    void iniciarTransacao();
    void confirmar();
    void desfazer();
    /// Runs acao when the open transaction ends: true after its commit,
    /// false after its rollback (or the connection's loss).
    void aoTerminarTransacao(std::function<void(bool confirmada)> acao);

    struct Privado;
    std::unique_ptr<Privado> d;
    QString m_database;
    QString m_bibliotecaCliente;
    QString m_charsetServidor;
    bool m_cortaTextoFixo = false;

    PacoteDados rodar(const QString& sql, const Parametros& parametros, bool somenteUmaLinha,
                      qint64* afetadas);
};

/// The one way to group statements into a unit of work. When the connection
/// has a transaction open already, the unit joins it and neither commits nor
/// rolls it back: the outermost unit decides. Otherwise it begins one of its
/// own, which only confirma() commits; its destructor rolls back a
/// transaction that was not committed (an exception on the way, a failed
/// commit, a caller that gave up).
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
