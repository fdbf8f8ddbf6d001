// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "textoxml.h"

namespace {

/// The length of the character at i when XML can carry it (2 for a
/// surrogate pair), 0 when it cannot.
int tamanhoValido(const QString& texto, qsizetype i)
{
    const char16_t c = texto[i].unicode();
    if (unidadeXmlValida(c))
        return 1;
    if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && QChar::isLowSurrogate(texto[i + 1].unicode()))
        return 2;
    return 0;
}

} // namespace

QString textoXmlValido(const QString& texto)
{
    qsizetype i = 0;
    // the usual case: nothing to drop, and the text is shared, not copied
    for (int n; i < texto.size() && (n = tamanhoValido(texto, i)) > 0;)
        i += n;
    if (i == texto.size())
        return texto;

    QString r;
    r.reserve(texto.size());
    r += QStringView(texto).first(i);
    while (i < texto.size()) {
        const int n = tamanhoValido(texto, i);
        if (n > 0)
            r += QStringView(texto).sliced(i, n);
        i += n > 0 ? n : 1;
    }
    return r;
}

QString comentarioXmlValido(const QString& texto)
{
    QString r = textoXmlValido(texto);
    if (!r.contains(QLatin1String("--")) && !r.endsWith(QLatin1Char('-')))
        return r;
    QString s;
    s.reserve(r.size());
    for (const QChar c : std::as_const(r))
        if (c != QLatin1Char('-') || !s.endsWith(QLatin1Char('-')))
            s += c;
    if (s.endsWith(QLatin1Char('-')))
        s.chop(1);
    return s;
}
