// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A run that publishes a set into a month folder in a process of its own,
// which dies at a chosen step (or has one step fail), as a crash or a kill
// would stop the module. And what a month folder holds, read without
// following links.
#pragma once

#include "excecoes.h"
#include "publicacaomes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

/// How the process that published ended.
enum class FimPublicacao { Morreu, Publicou, Recusou, Falhou };

struct PublicacaoNoFilho {
    FimPublicacao fim = FimPublicacao::Falhou;
    /// The steps the process started, in order; the last is the one it died
    /// at, when it died.
    QStringList passos;
};

/// Publishes `novos` (name → bytes) into pastaMes from a child process that
/// dies just before its step number `morreNo` (none when negative); step
/// number `falhaNo` fails as a refused rename would. The steps are counted
/// from the first one of publishing, the run folder already made.
inline PublicacaoNoFilho publicaNoFilho(const QString& pastaMes, const QMap<QString, QByteArray>& novos, int morreNo,
                                        int falhaNo = -1)
{
    PublicacaoNoFilho r;
    int canal[2];
    if (::pipe(canal) != 0)
        return r;
    const pid_t filho = ::fork();
    if (filho < 0)
        return r;
    if (filho == 0) {
        ::close(canal[0]);
        int codigo = 3;
        try {
            const publicacaomes::TravaDoMes trava(pastaMes);
            publicacaomes::PastaDaExecucao pasta(trava);
            for (auto it = novos.cbegin(); it != novos.cend(); ++it) {
                QFile f(QDir(pasta.caminho()).filePath(it.key()));
                if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
                    ::_exit(4);
            }
            int n = 0;
            publicacaomes::antesDoPasso = [&](const QString& passo) {
                const QByteArray linha = passo.toUtf8() + '\n';
                if (::write(canal[1], linha.constData(), static_cast<size_t>(linha.size())) != linha.size())
                    ::_exit(5);
                const int este = n++;
                if (este == morreNo)
                    ::_exit(0);
                if (este == falhaNo)
                    throw Excecao(QStringLiteral("falha simulada"));
            };
            try {
                pasta.publica();
                codigo = 1;
            } catch (const Excecao&) {
                codigo = 2;
            }
        } catch (...) {
            codigo = 3;
        }
        ::_exit(codigo);
    }
    ::close(canal[1]);
    QByteArray saida;
    char bloco[4096];
    for (ssize_t n; (n = ::read(canal[0], bloco, sizeof bloco)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        saida.append(bloco, n);
    }
    ::close(canal[0]);
    int estado = 0;
    if (::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return r;
    r.passos = QString::fromUtf8(saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    switch (WEXITSTATUS(estado)) {
    case 0: r.fim = FimPublicacao::Morreu; break;
    case 1: r.fim = FimPublicacao::Publicou; break;
    case 2: r.fim = FimPublicacao::Recusou; break;
    default: r.fim = FimPublicacao::Falhou; break;
    }
    return r;
}

/// What one entry holds, read without following a link: a regular file's
/// bytes, "<link> target", "<pasta>"; empty when nothing is there.
inline QByteArray descreveEntrada(const QString& caminho)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {};
    if (S_ISLNK(st.st_mode))
        return "<link> " + QFile::encodeName(QFileInfo(caminho).symLinkTarget());
    if (S_ISDIR(st.st_mode))
        return "<pasta>";
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
}

inline QStringList nomesDaPasta(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

/// Every entry of a folder, hidden ones too, as descreveEntrada gives it.
inline QMap<QString, QByteArray> entradasDaPasta(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString& nome : nomesDaPasta(pasta))
        r.insert(nome, descreveEntrada(QDir(pasta).filePath(nome)));
    return r;
}

/// Everything under a folder, recursively, as relative path → what
/// descreveEntrada gives (a folder's path ends with "/").
inline QMap<QString, QByteArray> arvore(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString& nome : nomesDaPasta(pasta)) {
        const QString caminho = QDir(pasta).filePath(nome);
        const QByteArray entrada = descreveEntrada(caminho);
        if (entrada != "<pasta>") {
            r.insert(nome, entrada);
            continue;
        }
        r.insert(nome + QLatin1Char('/'), entrada);
        const QMap<QString, QByteArray> sub = arvore(caminho);
        for (auto it = sub.cbegin(); it != sub.cend(); ++it)
            r.insert(nome + QLatin1Char('/') + it.key(), it.value());
    }
    return r;
}
