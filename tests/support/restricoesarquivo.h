// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Conditions the tests put a save under: a full disk, a read-only folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <csignal>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

/// While it lives, a write that would take a file past `bytes` fails with
/// EFBIG, the way a full disk refuses it, for any user, root included. Only
/// the soft limit is lowered, so the old one comes back without privileges;
/// SIGXFSZ is ignored meanwhile, or the first refused write would end the
/// test program.
class LimiteTamanhoArquivo {
public:
    explicit LimiteTamanhoArquivo(rlim_t bytes)
    {
        m_lido = getrlimit(RLIMIT_FSIZE, &m_anterior) == 0;
        if (!m_lido)
            return;
        m_sinal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit novo = m_anterior;
        novo.rlim_cur = m_anterior.rlim_max == RLIM_INFINITY || bytes < m_anterior.rlim_max ? bytes : m_anterior.rlim_max;
        m_ativo = setrlimit(RLIMIT_FSIZE, &novo) == 0;
    }
    ~LimiteTamanhoArquivo()
    {
        if (!m_lido)
            return;
        setrlimit(RLIMIT_FSIZE, &m_anterior);
        std::signal(SIGXFSZ, m_sinal);
    }
    LimiteTamanhoArquivo(const LimiteTamanhoArquivo&) = delete;
    LimiteTamanhoArquivo& operator=(const LimiteTamanhoArquivo&) = delete;

    bool ativo() const { return m_ativo; }

private:
    rlimit m_anterior{};
    void (*m_sinal)(int) = SIG_DFL;
    bool m_lido = false;
    bool m_ativo = false;
};

/// While it lives, this thread meets file permissions as an ordinary user.
/// Root passes every permission check, so a read-only folder would not be
/// one for a test run as root: the file-system user becomes "nobody" (the
/// capabilities that override permissions go with it) and comes back after.
/// Nothing happens for a test not run as root.
class AcessoSemPrivilegio {
public:
    AcessoSemPrivilegio()
    {
        if (geteuid() != 0)
            return;
        setfsgid(semDono);
        setfsuid(semDono);
        m_trocado = true;
    }
    ~AcessoSemPrivilegio()
    {
        if (!m_trocado)
            return;
        setfsuid(0);
        setfsgid(0);
    }
    AcessoSemPrivilegio(const AcessoSemPrivilegio&) = delete;
    AcessoSemPrivilegio& operator=(const AcessoSemPrivilegio&) = delete;

    /// True when a new file cannot be created in pasta: the folder really is
    /// read-only for this thread now.
    static bool pastaRecusaArquivo(const QString& pasta)
    {
        QFile sonda(QDir(pasta).filePath(QStringLiteral("sonda")));
        if (!sonda.open(QIODevice::WriteOnly))
            return true;
        sonda.close();
        sonda.remove();
        return false;
    }

private:
    static constexpr unsigned semDono = 65534; // "nobody"
    bool m_trocado = false;
};
