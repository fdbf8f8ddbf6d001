// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "parametros.h"

// Keeps parameter values by name and rewrites SQL with named parameters into SQL with '?' marks.
// Values stay in a list in the order they were first set, and indice is the one lookup behind
// setting, testing and reading. It tries the caller's hint, then the hash if there is one, then a
// scan. A name given twice keeps its first place and takes the last value.
Parametros::Parametros(std::initializer_list<std::pair<QString, QVariant>> valores)
{
    for (const auto& [n, v] : valores)
        definir(n, v);
}

namespace {
/// From how many names on the names are found by a hash.
constexpr qsizetype muitosNomes = 16;
} // namespace

qsizetype Parametros::indice(const QString& nome, qsizetype provavel) const
{
    // The hint is only a guess: out of range or on another name, it falls through to the real
    // search, so a wrong one costs time but not correctness.
    if (provavel >= 0 && provavel < m_valores.size() &&
        m_valores[provavel].first.compare(nome, Qt::CaseInsensitive) == 0)
        return provavel;
    if (!m_porNome.isEmpty())
        return m_porNome.value(nome.toCaseFolded(), -1);
    for (qsizetype i = 0; i < m_valores.size(); ++i)
        if (m_valores[i].first.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Parametros::definir(const QString& nome, const QVariant& valor)
{
    const qsizetype i = indice(nome);
    if (i >= 0) {
        m_valores[i].second = valor;
        return;
    }
    m_valores.append({nome, valor});
    // The 16th distinct name builds the hash over the whole list; later names add one entry each.
    // Positions stay valid because entries are appended or overwritten in place, and limpar
    // empties both containers together.
    if (!m_porNome.isEmpty())
        m_porNome.insert(nome.toCaseFolded(), m_valores.size() - 1);
    else if (m_valores.size() >= muitosNomes)
        for (qsizetype j = 0; j < m_valores.size(); ++j)
            m_porNome.insert(m_valores[j].first.toCaseFolded(), j);
}

bool Parametros::contem(const QString& nome, qsizetype provavel) const
{
    return indice(nome, provavel) >= 0;
}

QVariant Parametros::valor(const QString& nome, qsizetype provavel) const
{
    const qsizetype i = indice(nome, provavel);
    return i >= 0 ? m_valores[i].second : QVariant();
}

namespace {
bool letraNome(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}
} // namespace

SqlPosicional converteParametros(const QString& sql)
{
    SqlPosicional r;
    r.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // a doubled quote inside stays inside
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // With no closing quote j is n, so the rest of the text is copied and the loop ends.
            r.sql += sql.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            r.sql += sql.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.sql += sql.mid(i, j - i);
            // The colon must start a name and not follow one: "12:30" and "A:B" stay as they are.
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n
                   && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))
                   && (i == 0 || !letraNome(sql[i - 1]))) {
            qsizetype j = i + 1;
            while (j < n && letraNome(sql[j]))
                ++j;
            // In "WHERE A = :ID" i is 10 and j stops at 13, so two characters from 11 give "ID". A
            // name used twice is listed twice, one entry for each '?'.
            r.nomes.append(sql.mid(i + 1, j - i - 1));
            r.sql += QLatin1Char('?');
            i = j;
        } else {
            r.sql += c;
            ++i;
        }
    }
    return r;
}
