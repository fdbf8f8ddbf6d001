// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A set of code numbers written as runs, and derived from another set by
// "without these, with these", the way the states' tables change from one
// year to the next. Built once, then only asked.
#pragma once

#include "leituracodigos.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <initializer_list>

namespace listasCodigos {

using leituraCodigos::Faixa;

class ConjuntoCodigos {
public:
    ConjuntoCodigos() = default;
    ConjuntoCodigos(std::initializer_list<Faixa> faixas) { incluir(faixas); }

    /// A copy with these runs added.
    ConjuntoCodigos mais(std::initializer_list<Faixa> faixas) const
    {
        ConjuntoCodigos c = *this;
        c.incluir(faixas);
        return c;
    }
    /// A copy with these runs taken out.
    ConjuntoCodigos menos(std::initializer_list<Faixa> faixas) const
    {
        ConjuntoCodigos c = *this;
        for (const Faixa& f : faixas)
            for (qint64 v = f.de; v <= f.ate; ++v)
                c.m_codigos.remove(v);
        return c;
    }

    bool contem(qint64 codigo) const { return m_codigos.contains(codigo); }
    /// The numbers in ascending order.
    QList<qint64> ordenados() const
    {
        QList<qint64> l(m_codigos.cbegin(), m_codigos.cend());
        std::sort(l.begin(), l.end());
        return l;
    }

private:
    void incluir(std::initializer_list<Faixa> faixas)
    {
        for (const Faixa& f : faixas)
            for (qint64 v = f.de; v <= f.ate; ++v)
                m_codigos.insert(v);
    }

    QSet<qint64> m_codigos;
};

} // namespace listasCodigos
