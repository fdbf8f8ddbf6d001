// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Values of a statement's named parameters (:NOME in the SQL text).
#pragma once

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
    bool contem(const QString& nome) const;
    QVariant valor(const QString& nome) const;
    void limpar() { m_valores.clear(); }
    bool vazio() const { return m_valores.isEmpty(); }

private:
    QList<std::pair<QString, QVariant>> m_valores;
    qsizetype indice(const QString& nome) const;
};

/// The SQL text with each :NOME turned into '?', and the names in order of
/// appearance. Quoted strings, quoted identifiers and comments are left alone.
struct SqlPosicional {
    QString sql;
    QList<QString> nomes;
};
SqlPosicional converteParametros(const QString& sql);
