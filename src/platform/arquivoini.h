// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// INI files as Windows reads and writes them.
#pragma once

#include <QString>
#include <QStringList>

/// An INI file with Windows semantics: section and key names compared without
/// regard to case, values trimmed of surrounding blanks and otherwise kept as
/// written (no escapes: C:\temp stays as it is), the first occurrence of a
/// section or key wins, and writing a key keeps every other line of the file.
/// The file is read at each call, as Windows does; a missing file reads as
/// empty. Something other than a regular file in its place (a FIFO, a folder)
/// throws ErroLeituraArquivo naming the file.
class ArquivoIni {
public:
    explicit ArquivoIni(QString arquivo);

    const QString& arquivo() const { return m_arquivo; }

    QString lerTexto(const QString& secao, const QString& chave, const QString& padrao = {}) const;
    /// The key's value as an integer; the default when missing or not a whole number.
    int lerInteiro(const QString& secao, const QString& chave, int padrao) const;
    bool existeChave(const QString& secao, const QString& chave) const;
    QStringList secoes() const;
    QStringList chaves(const QString& secao) const;

    /// Writes the key: replaces the value of its first occurrence, else adds it
    /// at the end of the section (creating the section at the end of the file).
    /// Written in one step through salvaArquivo; throws ErroArquivo when the
    /// file cannot be written (the previous file stays).
    void gravarTexto(const QString& secao, const QString& chave, const QString& valor);
    void gravarInteiro(const QString& secao, const QString& chave, int valor);

private:
    QString m_arquivo;
};
