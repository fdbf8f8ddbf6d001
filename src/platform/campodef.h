// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Description of one field of a dataset or of a data packet.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

/// Field kinds. Values travel in QVariant: Texto and Memo as QString, Inteiro
/// and Smallint as int, Largeint as qint64, Decimal as Decimal, Flutuante as
/// double, Data as QDate, Hora as QTime, DataHora as QDateTime, Blob as
/// QByteArray, Booleano as bool. A null value is an invalid QVariant.
enum class TipoCampo { Texto, Smallint, Inteiro, Largeint, Decimal, Flutuante, Data, Hora, DataHora, Memo, Blob, Booleano };

struct CampoDef {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;        ///< characters of a Texto field
    int precisao = 0;       ///< digits of a Decimal field
    int escala = 0;         ///< decimals of a Decimal field
    bool fixo = false;      ///< CHAR(n): padded to tamanho
    bool obrigatorio = false;
    bool somenteLeitura = false;
    bool calculado = false; ///< filled by the dataset's calculation hook, never stored
    bool chave = false;     ///< part of the key the resolver uses in WHERE
    QString tabelaOrigem;   ///< table the value comes from (empty for expressions)
    QString campoOrigem;    ///< column of that table
};

using ListaCampos = QList<CampoDef>;
