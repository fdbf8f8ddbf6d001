// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "gravacaoarquivo.h"

#include "arquivocomum.h"
#include "excecoes.h"
#include "motivosistema.h"

#include <QSaveFile>

#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QFile>

namespace {

QString textoEncerrada()
{
    return QStringLiteral("a gravação já foi encerrada");
}

} // namespace

GravacaoArquivo::GravacaoArquivo(QString arquivo) : m_arquivo(std::move(arquivo)), m_saida(new QSaveFile(m_arquivo))
{
    // QSaveFile would put the content where a link points, and a FIFO or a
    // device is no file to replace: only a regular file, or a new one
    exigeArquivoComumOuNovo(m_arquivo);
    m_saida->setDirectWriteFallback(true);
    if (!m_saida->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QString motivo = m_saida->errorString();
        m_saida.reset();
        throw ErroArquivo(m_arquivo, motivo);
    }
    m_pendente.reserve(GravacaoArquivo::tamanhoBloco);
}

GravacaoArquivo::~GravacaoArquivo()
{
    abandona();
}

void GravacaoArquivo::abandona()
{
    if (!m_saida)
        return;
    m_saida->cancelWriting();
    m_saida.reset(); // removes the temporary file now, not when the caller's scope ends
}

void GravacaoArquivo::falha(const QString& motivo)
{
    abandona();
    throw ErroArquivo(m_arquivo, motivo);
}

void GravacaoArquivo::escreve(QByteArrayView bytes)
{
    if (!m_saida)
        throw ErroArquivo(m_arquivo, textoEncerrada());
    if (m_pendente.size() + bytes.size() < GravacaoArquivo::tamanhoBloco) {
        m_pendente.append(bytes);
        return;
    }
    descarrega();
    if (bytes.size() >= GravacaoArquivo::tamanhoBloco)
        grava(bytes);
    else
        m_pendente.append(bytes);
}

void GravacaoArquivo::descarrega()
{
    grava(m_pendente);
    m_pendente.clear();
}

void GravacaoArquivo::grava(QByteArrayView bytes)
{
    const char* dados = bytes.data();
    qsizetype falta = bytes.size();
    // A short write is tried again for the rest: it either goes through or
    // fails with the system's own reason (disk full, file too large).
    while (falta > 0) {
        const qint64 escritos = m_saida->write(dados, falta);
        if (escritos <= 0 || m_saida->error() != QFileDevice::NoError)
            falha(m_saida->errorString());
        dados += escritos;
        falta -= escritos;
    }
}

void GravacaoArquivo::confirma()
{
    if (!m_saida)
        throw ErroArquivo(m_arquivo, textoEncerrada());
    descarrega();
    if (!m_saida->flush() || m_saida->error() != QFileDevice::NoError)
        falha(m_saida->errorString());
#ifdef Q_OS_UNIX
    // Some file systems report a full disk only when the data reaches it;
    // commit() syncs too, but ignores what the sync says.
    if (::fsync(m_saida->handle()) != 0 && errno != EINVAL && errno != EROFS)
        falha(motivoDoSistema(errno));
#endif
    if (!m_saida->commit()) {
        const QString motivo = m_saida->errorString();
        m_saida.reset();
        throw ErroArquivo(m_arquivo, motivo);
    }
    const bool semErro = m_saida->error() == QFileDevice::NoError;
    const QString motivo = m_saida->errorString();
    m_saida.reset();
    if (!semErro)
        throw ErroArquivo(m_arquivo, motivo);
}

void salvaArquivo(const QString& arquivo, QByteArrayView conteudo)
{
    GravacaoArquivo gravacao(arquivo);
    gravacao.escreve(conteudo);
    gravacao.confirma();
}

void sincronizaNoDisco(const QString& caminho)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ErroArquivo(caminho, motivoDoSistema(errno));
    // a file system that cannot sync a folder (EINVAL) keeps no journal of it to lose
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    const int erro = errno;
    ::close(fd);
    if (!ok)
        throw ErroArquivo(caminho, motivoDoSistema(erro));
#else
    Q_UNUSED(caminho);
#endif
}
