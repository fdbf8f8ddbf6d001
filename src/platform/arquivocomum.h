// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What a path holds before the program reads or writes it. Only a regular
// file is read; a file is written only where a regular file is, or nothing:
// a link planted where the program writes would send the save to another
// file, and a FIFO where it reads would block the program in open.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Throws ErroArquivo naming the file when its path holds a symbolic link
/// or anything but a regular file (a folder, a FIFO, a device). A regular
/// file or nothing at all passes.
void exigeArquivoComumOuNovo(const QString& arquivo);

enum class LinkNaLeitura { Segue, Recusa };

/// The whole content of a regular file; nullopt when nothing is there. The
/// path is checked before it is opened, and the file opened never waits for
/// a writer. Throws ErroLeituraArquivo naming the file when the path holds
/// anything but a regular file (especial() true; a link too, when links are
/// refused) or the file cannot be read.
std::optional<QByteArray> leArquivoComum(const QString& arquivo, LinkNaLeitura link = LinkNaLeitura::Segue);
