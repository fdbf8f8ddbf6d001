// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "decimal.h"

#include "excecoes.h"

#include <algorithm>
#include <limits>

namespace {

// Reads, rescales, prints and compares decimal numbers held as a 64-bit count of units and a
// number of decimals. Sums and comparisons first bring both sides to the larger scale through
// comEscala, so 1.5 and 1.50 meet as 150 and 150. Growing the scale goes through multiplica, which
// throws ErroConversao on overflow, so a comparison can throw too. The power of ten fits 64 bits
// only up to n = 18.
std::int64_t potencia10(int n)
{
    std::int64_t p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

std::int64_t multiplica(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        throw ErroConversao(QStringLiteral("Valor numérico fora do limite."));
    return r;
}

} // namespace

Decimal Decimal::deTexto(const QString& textoOriginal)
{
    const QString texto = textoOriginal.trimmed();
    const auto invalido = [&] {
        return ErroConversao(QStringLiteral("'%1' não é um valor numérico válido.").arg(textoOriginal));
    };
    if (texto.isEmpty())
        throw invalido();
    int i = 0;
    bool negativo = false;
    if (texto[0] == QLatin1Char('-') || texto[0] == QLatin1Char('+')) {
        negativo = texto[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t unidades = 0;
    // -1 while no separator was seen, then the count of decimals; a second separator finds it at 0
    // or more and is refused. "-1,50" ends as 150 units at scale 2, negated at the return.
    int escala = -1;
    bool algumDigito = false;
    for (; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (escala >= 0)
                throw invalido();
            escala = 0;
            continue;
        }
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw invalido();
        algumDigito = true;
        if (escala >= 18)
            continue; // beyond 18 decimals nothing can be held; digits dropped
        unidades = multiplica(unidades, 10);
        if (__builtin_add_overflow(unidades, c.unicode() - u'0', &unidades))
            throw invalido();
        if (escala >= 0)
            ++escala;
    }
    // Catches a sign or a separator standing alone; ".5" and "5." both pass.
    if (!algumDigito)
        throw invalido();
    return Decimal(negativo ? -unidades : unidades, std::max(escala, 0));
}

Decimal Decimal::comEscala(int escala) const
{
    if (escala == m_escala)
        return *this;
    if (escala > m_escala)
        return Decimal(multiplica(m_unidades, potencia10(escala - m_escala)), escala);
    // 1.25 to one decimal: divisor 10, quotient 12, remainder 5; 5 * 2 reaches 10, so 13 units,
    // 1.3. The remainder carries the sign of the value, and -1.25 gives -1.3.
    const std::int64_t divisor = potencia10(m_escala - escala);
    std::int64_t q = m_unidades / divisor;
    const std::int64_t r = m_unidades % divisor;
    // halves away from zero
    if (r != 0 && (r < 0 ? -r : r) * 2 >= divisor)
        q += m_unidades < 0 ? -1 : 1;
    return Decimal(q, escala);
}

QString Decimal::paraTexto() const
{
    const bool negativo = m_unidades < 0;
    // magnitude as unsigned, so the minimum int64 does not overflow
    std::uint64_t mag = negativo ? std::uint64_t(0) - std::uint64_t(m_unidades) : std::uint64_t(m_unidades);
    QString digitos = QString::number(mag);
    if (m_escala > 0) {
        // Zeros go in front until one digit is left before the point: 5 units at scale 2 become
        // 005, then 0.05.
        if (digitos.size() <= m_escala)
            digitos = QString(m_escala - digitos.size() + 1, QLatin1Char('0')) + digitos;
        digitos.insert(digitos.size() - m_escala, QLatin1Char('.'));
    }
    return negativo ? QLatin1Char('-') + digitos : digitos;
}

double Decimal::paraDouble() const
{
    return double(m_unidades) / double(potencia10(m_escala));
}

Decimal Decimal::operator+(const Decimal& o) const
{
    const int e = std::max(m_escala, o.m_escala);
    std::int64_t r = 0;
    if (__builtin_add_overflow(comEscala(e).m_unidades, o.comEscala(e).m_unidades, &r))
        throw ErroConversao(QStringLiteral("Valor numérico fora do limite."));
    return Decimal(r, e);
}

Decimal Decimal::operator-(const Decimal& o) const
{
    return *this + (-o);
}

bool Decimal::operator==(const Decimal& o) const
{
    const int e = std::max(m_escala, o.m_escala);
    return comEscala(e).m_unidades == o.comEscala(e).m_unidades;
}

bool Decimal::operator<(const Decimal& o) const
{
    const int e = std::max(m_escala, o.m_escala);
    return comEscala(e).m_unidades < o.comEscala(e).m_unidades;
}
