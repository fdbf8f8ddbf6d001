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

    /// An explicit transaction: every statement of this connection runs in it
    /// until confirmar or desfazer. Without one, each statement runs in a
    /// transaction of its own that is committed when the statement ends.
    void iniciarTransacao();
    void confirmar();
    void desfazer();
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
    struct Privado;
    std::unique_ptr<Privado> d;
    QString m_database;
    QString m_bibliotecaCliente;
    QString m_charsetServidor;
    bool m_cortaTextoFixo = false;

    PacoteDados rodar(const QString& sql, const Parametros& parametros, bool somenteUmaLinha,
                      qint64* afetadas);
};

/// An explicit transaction for a block of work: begun by the constructor,
/// committed by confirmar, rolled back by the destructor otherwise.
class Transacao {
public:
    explicit Transacao(Conexao& conexao);
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void confirmar();

private:
    Conexao& m_conexao;
    bool m_ativa = true;
};
