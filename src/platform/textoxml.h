// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What XML 1.0 can carry. Both XML writers keep only what this file says XML
// can carry, so a control character read from the database can never make a
// file ill-formed: XML has no way at all to write it, not even as a reference.
#pragma once

#include <QString>

/// Whether XML 1.0 can carry this UTF-16 unit by itself. A surrogate never
/// can: it is carried only with its pair.
constexpr bool unidadeXmlValida(char16_t c)
{
    return (c >= 0x20 && c < 0xD800) || c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD);
}

/// The text without the characters XML 1.0 cannot carry (controls other
/// than TAB, LF and CR; U+FFFE and U+FFFF; surrogates without their pair).
/// A text that has none comes back as it was.
QString textoXmlValido(const QString& texto);

/// The text of a comment: textoXmlValido, every run of "-" that is more
/// than one written as a single "-", and no "-" at the end (a comment
/// may neither hold "--" nor end with "-").
QString comentarioXmlValido(const QString& texto);
