// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Exact decimal numbers for NUMERIC and DECIMAL columns and for money:
// an integer count of units of 10^-escala. Never passes through a double.
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>

class Decimal {
public:
    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t unidades, int escala) : m_unidades(unidades), m_escala(escala) {}

    /// Reads "123", "-1.50", "0,25" (point or comma as decimal separator).
    /// Throws ErroConversao for anything else.
    static Decimal deTexto(const QString& texto);

    std::int64_t unidades() const { return m_unidades; }
    int escala() const { return m_escala; }

    /// The same value with another number of decimals; rounds halves away
    /// from zero when decimals are dropped.
    Decimal comEscala(int escala) const;
    /// Text with a point as decimal separator and exactly escala() decimals.
    QString paraTexto() const;
    /// Only for display or for values that are doubles in the database.
    double paraDouble() const;

    Decimal operator+(const Decimal& o) const;
    Decimal operator-(const Decimal& o) const;
    Decimal operator-() const { return Decimal(-m_unidades, m_escala); }
    bool operator==(const Decimal& o) const;
    bool operator<(const Decimal& o) const;
    bool operator!=(const Decimal& o) const { return !(*this == o); }
    bool operator>(const Decimal& o) const { return o < *this; }
    bool operator<=(const Decimal& o) const { return !(o < *this); }
    bool operator>=(const Decimal& o) const { return !(*this < o); }
    bool zero() const { return m_unidades == 0; }

private:
    std::int64_t m_unidades = 0;
    int m_escala = 0;
};

Q_DECLARE_METATYPE(Decimal)
