// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The one way the program writes a file. A save either puts the whole new
// content in place or throws ErroArquivo with the previous file as it was and
// no temporary file left: a full disk must never pass for a saved file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

class QSaveFile;

/// One file being written: opened, fed in chunks, then confirmed. Until
/// confirma() returns, the file on disk is untouched; an object destroyed
/// unconfirmed (an exception on the way) throws away what was written.
///
/// When the folder refuses the temporary file but the file itself may be
/// written (a read-only program folder), the file is written in place. A
/// failure then still throws, but the previous content is already gone.
class GravacaoArquivo {
public:
    /// Opens the file for writing; throws ErroArquivo when it cannot, or
    /// when the path holds a link or anything but a regular file.
    explicit GravacaoArquivo(QString arquivo);
    ~GravacaoArquivo();
    GravacaoArquivo(const GravacaoArquivo&) = delete;
    GravacaoArquivo& operator=(const GravacaoArquivo&) = delete;

    /// The block the file is written in: smaller writes are gathered up to
    /// it, one of this size or more goes to the file as it is. QSaveFile is
    /// opened unbuffered, so that no write can fail unseen inside Qt's buffer
    /// (its commit() then renames the short file into place and reports
    /// success); this block keeps small writes from costing a system call
    /// each.
    static constexpr qsizetype tamanhoBloco = 64 * 1024;

    const QString& arquivo() const { return m_arquivo; }

    /// Appends bytes. Throws ErroArquivo, and gives the save up, when they
    /// cannot be written.
    void escreve(QByteArrayView bytes);
    /// Puts the written content in place of the file. Throws ErroArquivo,
    /// and gives the save up, when any step of it fails.
    void confirma();

private:
    void descarrega();
    void grava(QByteArrayView bytes);
    void abandona();
    [[noreturn]] void falha(const QString& motivo);

    QString m_arquivo;
    std::unique_ptr<QSaveFile> m_saida;
    QByteArray m_pendente; ///< bytes not yet handed to the file, written in large blocks
};

/// Writes the whole file in one step. Throws ErroArquivo.
void salvaArquivo(const QString& arquivo, QByteArrayView conteudo);

/// Flushes a file, or a folder's entries (names created, renamed or
/// removed in it), to the disk. Throws ErroArquivo when the system cannot.
void sincronizaNoDisco(const QString& caminho);
