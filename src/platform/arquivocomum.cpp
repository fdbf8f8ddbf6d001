// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "arquivocomum.h"

#include "excecoes.h"
#include "motivosistema.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks what a path holds before a save, and reads whole files under the same condition: only a
// regular file will do. The reading side checks twice, by path before the open and by descriptor
// after it.
QString textoLink()
{
    return QStringLiteral("no lugar do arquivo há um link simbólico, que o programa não segue");
}

QString textoEspecial()
{
    return QStringLiteral("no lugar do arquivo há algo que não é um arquivo comum (uma pasta, um FIFO ou um "
                          "dispositivo)");
}

/// Closes the descriptor however the read ends.
struct Descritor {
    // A negative value means the open failed and there is nothing to close.
    int fd;
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

void exigeArquivoComumOuNovo(const QString& arquivo)
{
    struct stat st {};
    // nothing there (or a folder that cannot be reached, which the save
    // itself reports): a new file
    if (::lstat(QFile::encodeName(arquivo).constData(), &st) != 0)
        return;
    // lstat describes the link itself; stat would report its target and this test would never
    // match.
    if (S_ISLNK(st.st_mode))
        throw ErroArquivo(arquivo, textoLink());
    if (!S_ISREG(st.st_mode))
        throw ErroArquivo(arquivo, textoEspecial());
}

std::optional<QByteArray> leArquivoComum(const QString& arquivo, LinkNaLeitura link)
{
    const QByteArray caminho = QFile::encodeName(arquivo);
    const bool recusaLink = link == LinkNaLeitura::Recusa;
    const auto falha = [&arquivo](int erro) { return ErroLeituraArquivo(arquivo, motivoDoSistema(erro)); };

    struct stat st {};
    // stat follows links, so the link test below can match only when links are refused.
    if ((recusaLink ? ::lstat(caminho.constData(), &st) : ::stat(caminho.constData(), &st)) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw falha(errno);
    }
    if (S_ISLNK(st.st_mode))
        throw ErroLeituraArquivo(arquivo, textoLink(), true);
    if (!S_ISREG(st.st_mode))
        throw ErroLeituraArquivo(arquivo, textoEspecial(), true);

    // what was checked may be swapped before the open: the open itself does
    // not wait for a writer, and what it opened is checked again
    int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    if (recusaLink)
        flags |= O_NOFOLLOW;
    Descritor d{::open(caminho.constData(), flags)};
    if (d.fd < 0) {
        // With O_NOFOLLOW, ELOOP here means a link took the file's place after the check.
        if (recusaLink && errno == ELOOP)
            throw ErroLeituraArquivo(arquivo, textoLink(), true);
        // The file was removed between the check and the open.
        if (errno == ENOENT)
            return std::nullopt;
        throw falha(errno);
    }
    if (::fstat(d.fd, &st) != 0)
        throw falha(errno);
    if (!S_ISREG(st.st_mode))
        throw ErroLeituraArquivo(arquivo, textoEspecial(), true);

    QByteArray conteudo;
    // Only a size hint: the loop reads until the end, even if the file has grown since.
    conteudo.reserve(qsizetype(st.st_size));
    char bloco[64 * 1024];
    for (;;) {
        const ssize_t lidos = ::read(d.fd, bloco, sizeof bloco);
        if (lidos < 0) {
            // A signal interrupted the read before any data came, so it is tried again.
            if (errno == EINTR)
                continue;
            throw falha(errno);
        }
        if (lidos == 0)
            break;
        conteudo.append(bloco, qsizetype(lidos));
    }
    return conteudo;
}
