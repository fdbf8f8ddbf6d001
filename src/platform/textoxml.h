// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What XML 1.0 can carry. Both XML writers pass every value through here, so
// a control character read from the database can never make a file
// ill-formed: XML has no way at all to write it, not even as a reference.
#pragma once

#include <QString>

/// The text without the characters XML 1.0 cannot carry (controls other
/// than TAB, LF and CR; U+FFFE and U+FFFF; surrogates without their pair).
/// A text that has none comes back as it was.
QString textoXmlValido(const QString& texto);

/// The text of a comment: textoXmlValido, every run of "-" that is more
/// than one written as a single "-", and no "-" at the end (a comment
/// may neither hold "--" nor end with "-").
QString comentarioXmlValido(const QString& texto);
