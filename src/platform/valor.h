// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A field's value with the conversions the program reads it through.
#pragma once

#include "campodef.h"
#include "decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

/// Read-only view of one value of a row. Conversions follow the platform
/// the program came from: a null reads as the empty text, 0 or an empty date;
/// numbers as text use a decimal comma; dates as text are dd/mm/yyyy.
class Valor {
public:
    Valor() = default;
    Valor(QVariant valor, TipoCampo tipo, QString nome) : m_valor(std::move(valor)), m_tipo(tipo), m_nome(std::move(nome)) {}

    bool nulo() const { return !m_valor.isValid() || m_valor.isNull(); }
    const QVariant& variante() const { return m_valor; }
    TipoCampo tipo() const { return m_tipo; }

    QString texto() const;
    int inteiro() const;
    qint64 inteiroLongo() const;
    Decimal decimal() const;
    double flutuante() const;
    QDate data() const;
    QDateTime dataHora() const;
    bool booleano() const;
    QByteArray bytes() const;

private:
    QVariant m_valor;
    TipoCampo m_tipo = TipoCampo::Texto;
    QString m_nome;
};

/// The text of a value as the field reads it (see Valor::texto).
QString textoDeValor(const QVariant& valor);
