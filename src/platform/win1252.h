// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Windows-1252, the character set of QURM's databases.
#pragma once

#include <QByteArray>
#include <QString>

/// Bytes to text. Every byte has a meaning (the five bytes Windows leaves
/// undefined map to the control characters of the same number).
QString deWin1252(const QByteArray& bytes);
QString deWin1252(const char* bytes, qsizetype tamanho);

/// Text to bytes. A character Windows-1252 cannot hold raises ErroConversao
/// naming the character; nothing is replaced silently.
QByteArray paraWin1252(const QString& texto);

/// Whether every character of the text has a Windows-1252 byte.
bool cabeEmWin1252(const QString& texto);
