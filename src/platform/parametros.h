// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Values of a statement's named parameters (:NOME in the SQL text).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

/// Parameter values by name; names compare without regard to case. A name
/// present with an invalid QVariant is a null; an absent name is an error
/// when the statement uses it.
class Parametros {
public:
    Parametros() = default;
    Parametros(std::initializer_list<std::pair<QString, QVariant>> valores);

    void definir(const QString& nome, const QVariant& valor);
    /// provavel: where the name is likely to be (a statement's parameters
    /// are mostly given in the order the text names them), looked at first
    bool contem(const QString& nome, qsizetype provavel = -1) const;
    QVariant valor(const QString& nome, qsizetype provavel = -1) const;
    void limpar()
    {
        m_valores.clear();
        m_porNome.clear();
    }
    bool vazio() const { return m_valores.isEmpty(); }

private:
    QList<std::pair<QString, QVariant>> m_valores;
    /// Where each name is, by its case-folded form, once there are many
    /// (a statement that stores many rows at once): empty while few.
    QHash<QString, qsizetype> m_porNome;
    qsizetype indice(const QString& nome, qsizetype provavel = -1) const;
};

/// The SQL text with each :NOME turned into '?', and the names in order of
/// appearance. Quoted strings, quoted identifiers and comments are left alone.
struct SqlPosicional {
    QString sql;
    QList<QString> nomes;
};
SqlPosicional converteParametros(const QString& sql);
