// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "leituracodigos.h"

#include "excecoes.h"

#include <algorithm>
#include <limits>

namespace leituraCodigos {

// Turns the texts of codes and years into values that the checks can compare. inteiro reads a
// whole text or raises, and inteiro32 narrows its result; branco, aparado and somenteDigitos test
// or reduce a text beforehand. No state is kept between calls, so the caller decides whether to
// trim first.
bool pertence(qint64 n, std::span<const Faixa> faixas)
{
    return std::any_of(faixas.begin(), faixas.end(), [n](const Faixa& f) { return n >= f.de && n <= f.ate; });
}

qint64 inteiro(const QString& texto, qint64 minimo, qint64 maximo)
{
    const auto erro = [&texto] {
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    };
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    const bool negativo = i < texto.size() && texto.at(i) == u'-';
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    if (i == texto.size())
        erro();
    // The limit is a magnitude: within 32 bits it is 2147483648 for a negative number and
    // 2147483647 otherwise.
    const qint64 limite = negativo ? -minimo : maximo;
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            erro();
        valor = valor * 10 + (c - u'0');
        // Checking after each digit keeps valor within the limit before the next multiplication,
        // so bounds of 18 digits cannot overflow 64 bits.
        if (valor > limite)
            erro();
    }
    return negativo ? -valor : valor;
}

int inteiro32(const QString& texto)
{
    return int(inteiro(texto, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool branco(const QString& texto)
{
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() <= u' '; });
}

QString aparado(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ')
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ')
        --fim;
    return texto.mid(inicio, fim - inicio);
}

QString somenteDigitos(const QString& texto)
{
    QString r;
    // A minus sign is dropped too: "-12.3" gives "123".
    for (QChar c : texto)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

} // namespace leituraCodigos
