// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// How the registration checks read the codes and years they compare: the
// platform's integer reading, blank tests, trimming and digit extraction,
// and code lists written as runs of numbers.
#pragma once

#include <QString>

#include <initializer_list>
#include <span>

namespace leituraCodigos {

/// A run of numbers, both ends included; a single number is a run of one.
struct Faixa {
    constexpr Faixa(qint64 valor) : de(valor), ate(valor) {}
    constexpr Faixa(qint64 primeiro, qint64 ultimo) : de(primeiro), ate(ultimo) {}
    qint64 de;
    qint64 ate;
};

/// Whether n lies in one of the runs.
bool pertence(qint64 n, std::span<const Faixa> faixas);
inline bool pertence(qint64 n, std::initializer_list<Faixa> faixas)
{
    return pertence(n, std::span<const Faixa>(faixas.begin(), faixas.size()));
}

/// The platform's integer reading: leading blanks skipped, an optional sign
/// and decimal digits, nothing else (a trailing blank is an error), leading
/// zeros harmless, from minimo to maximo (both of 18 digits at most).
/// Raises ErroConversao naming the text.
qint64 inteiro(const QString& texto, qint64 minimo, qint64 maximo);

/// The same reading within 32 bits.
int inteiro32(const QString& texto);

/// Empty, or blanks and control characters only.
bool branco(const QString& texto);

/// The text without blanks and control characters at either end.
QString aparado(const QString& texto);

/// The characters "0" to "9" of the text, in order. (The shell's routine of
/// the same purpose lives in the application library, which builds on this
/// one.)
QString somenteDigitos(const QString& texto);

} // namespace leituraCodigos
