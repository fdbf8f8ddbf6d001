// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Client-dataset XML data packets: <DATAPACKET><METADATA><FIELDS>... and
// <ROWDATA><ROW .../></ROWDATA>. The error log and the sub-element table are
// kept in this format.
#pragma once

#include "campodef.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantList>

struct PacoteDados {
    ListaCampos campos;
    QList<QVariantList> linhas; ///< one value per field, in field order; invalid QVariant = null
};

/// The packet as XML bytes (UTF-8, declared).
QByteArray pacoteParaXml(const PacoteDados& pacote);
/// Reads a packet. Tolerates a byte-order mark, an encoding declaration or
/// none (undeclared bytes that are not UTF-8 are read as Windows-1252).
/// Throws ErroConversao with a clear Portuguese message for a malformed packet.
PacoteDados pacoteDeXml(const QByteArray& xml);

/// Writes the packet to a file in one step through salvaArquivo. Throws
/// ErroArquivo when the file cannot be written; the previous file stays.
void gravarPacote(const PacoteDados& pacote, const QString& arquivo);
/// Reads a packet file. Throws Excecao when the file is missing,
/// ErroLeituraArquivo when it is unreadable or no regular file (a FIFO),
/// ErroArquivoCorrompido when it holds no valid packet.
PacoteDados lerPacote(const QString& arquivo);
/// The packet a file's bytes hold; ErroArquivoCorrompido naming the file
/// when they hold no valid packet.
PacoteDados pacoteDoArquivo(const QByteArray& xml, const QString& arquivo);
