// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Small helpers the tests share: a value read from the database, the
// attachments as the engine numbers them, a file laid down before a test
// and read back after it.
#pragma once

#include "conexao.h"
#include "script.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <QVariant>

/// The first column of the first row of a query.
inline QVariant escalar(Conexao& c, const QString& sql, const Parametros& p = {})
{
    const PacoteDados r = c.consultar(sql, p);
    if (r.linhas.isEmpty() || r.linhas.first().isEmpty())
        return QVariant();
    return r.linhas.first().first();
}

/// The rows of a table.
inline qint64 conta(Conexao& c, const QString& tabela)
{
    return escalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
}

/// The attachment's id as the engine numbers it.
inline qint64 anexoAtual(Conexao& c)
{
    return escalar(c, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toLongLong();
}

/// Ends another attachment of the database, as an administrator would.
inline void encerraAnexo(const QString& banco, qint64 id)
{
    Conexao admin;
    admin.setDatabase(banco);
    QCOMPARE(admin.executar(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                            {{QStringLiteral("ID"), id}}),
             qint64(1));
}

/// A file with the bytes given; a test that cannot lay it down stops.
inline void criaArquivo(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot create the test file");
}

/// The whole of a file; empty when it cannot be read.
inline QByteArray bytesDoArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Runs the SQL script in arquivo with every {{ANO}} in it replaced by ano;
/// false, and nothing run, when the file is empty or cannot be read.
inline bool executaScriptDoArquivo(Conexao& c, const QString& arquivo, int ano)
{
    const QByteArray texto = bytesDoArquivo(arquivo);
    if (texto.isEmpty())
        return false;
    executarScript(c, QString::fromUtf8(texto).replace(QStringLiteral("{{ANO}}"), QString::number(ano)));
    return true;
}
