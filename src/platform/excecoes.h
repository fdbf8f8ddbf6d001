// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Exception kinds of the program. Everything the program raises derives from
// Excecao, so the application-wide handler can tell the kinds apart by type.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

/// Base of every exception the program raises: a Portuguese message.
class Excecao : public std::exception {
public:
    explicit Excecao(QString mensagem);
    /// The message shown to the user.
    const QString& mensagem() const { return m_mensagem; }
    /// UTF-8 copy of the message, for std::exception users.
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_mensagem;
    QByteArray m_utf8;
};

/// A database error: the engine's error codes and its message lines.
class ErroBanco : public Excecao {
public:
    /// codigos: every code of the engine's status, the first one included;
    /// empty means codigo alone.
    ErroBanco(long codigo, QStringList linhas, QString sql = {}, QList<long> codigos = {});
    /// Firebird's first error code (335544xxx), 0 when the layer raised it itself.
    long codigo() const { return m_codigo; }
    /// Every error code of the engine's status, in its order.
    const QList<long>& codigos() const { return m_codigos; }
    /// Whether the error says the attachment is gone: ended from another
    /// attachment, the database shut down, or the server out of reach.
    /// Nothing more can run on that attachment; only a new one serves.
    bool conexaoPerdida() const;
    /// The engine's message lines, verbatim.
    const QStringList& linhas() const { return m_linhas; }
    /// The statement text that failed (never its parameter values); may be empty.
    const QString& sql() const { return m_sql; }
    /// The same error, as the statement sql meets it.
    ErroBanco naInstrucao(const QString& sql) const { return ErroBanco(m_codigo, m_linhas, sql, m_codigos); }

private:
    long m_codigo;
    QList<long> m_codigos;
    QStringList m_linhas;
    QString m_sql;
};

/// A database error of the client library itself, met while attaching to
/// a database (what statements meet is ErroBanco).
class ErroClienteFirebird : public ErroBanco {
public:
    using ErroBanco::ErroBanco;
};

/// A value that could not be converted (a text that is no number, a character
/// the database's character set cannot hold, a bad date).
class ErroConversao : public Excecao {
public:
    using Excecao::Excecao;
};

/// A text holding a character the database's character set cannot hold: no
/// date or number was mistyped, the text itself cannot be stored.
class ErroTextoNaoGravavel : public ErroConversao {
public:
    using ErroConversao::ErroConversao;
};

/// An error raised by a dataset (a required field left empty, a field not
/// found). Its messages are the platform's own English texts, which the
/// application-wide handler recognises and shows in Portuguese.
class ErroDataSet : public Excecao {
public:
    using Excecao::Excecao;
};

/// A file that could not be written. The message names the file and says
/// why; whatever the file held before is still there.
class ErroArquivo : public Excecao {
public:
    ErroArquivo(QString arquivo, QString motivo);
    const QString& arquivo() const { return m_arquivo; }
    const QString& motivo() const { return m_motivo; }

private:
    QString m_arquivo;
    QString m_motivo;
};

/// A file that could not be read: missing where it must be, unreadable, or
/// something other than a regular file in its place (a FIFO, which would
/// block the program; a folder; a device; a link where links are refused).
class ErroLeituraArquivo : public Excecao {
public:
    /// especial: the path holds something other than a regular file.
    ErroLeituraArquivo(QString arquivo, QString motivo, bool especial = false);
    const QString& arquivo() const { return m_arquivo; }
    const QString& motivo() const { return m_motivo; }
    bool especial() const { return m_especial; }

private:
    QString m_arquivo;
    QString m_motivo;
    bool m_especial;
};

/// A file the program reads (a table the product ships, a file it saved
/// itself) whose content cannot be what it should: the user can do nothing
/// with it but obtain the file again. The parser's own detail goes last.
class ErroArquivoCorrompido : public Excecao {
public:
    ErroArquivoCorrompido(QString arquivo, QString detalhe);
    const QString& arquivo() const { return m_arquivo; }
    const QString& detalhe() const { return m_detalhe; }

private:
    QString m_arquivo;
    QString m_detalhe;
};

/// The silent abort: unwinds an operation without any message to the user.
class Abortar : public Excecao {
public:
    Abortar();
};

/// Ends the program with a non-zero exit status once its message has been
/// shown (a missing database at start-up, a deadlock). Never shown itself.
class FimPrograma : public Excecao {
public:
    explicit FimPrograma(int codigoSaida = 1);
    int codigoSaida() const { return m_codigoSaida; }

private:
    int m_codigoSaida;
};

/// Raises the silent abort.
[[noreturn]] void abortar();
