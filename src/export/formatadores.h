// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The formatters every value passes through on its way into the court's
// files: no state, no database. Lengths count characters (code points), so
// a cut never splits a character in two.
#pragma once

#include "decimal.h"

#include <QDate>
#include <QString>

#include <optional>

/// Upper-case text the layout accepts: no quotes, slashes, accents, carriage
/// returns or doubled blanks; line feeds stay.
QString LimpaTextoXml(const QString& Texto);
/// Accented Latin letters replaced by plain ones; nothing else changes.
QString RetiraAcentos(const QString& Texto);
/// A code without points and blanks, zero-padded on the left; never cut.
QString FormataCodigo(const QString& Texto, int Tamanho);
/// Zeros prepended up to Tamanho characters; never cut.
QString CompletaZerosEsquerda(const QString& Texto, int Tamanho);
/// Exactly Tamanho characters: cut on the right or zero-padded on the left.
QString CompletaCortaZeros(const QString& Texto, int Tamanho);
/// Exactly Tamanho characters: cut or blank-padded on the right.
QString CompletaEspacos(int Tamanho, const QString& Texto);
/// The integer the text's digits make, zero-padded. Throws ErroConversao
/// when it does not fit a signed 32-bit integer.
QString FormataNumero(const QString& Texto, int Tamanho);
/// The account's digits followed by its check character; empty when the
/// account ends in a blank.
QString FormataContaBancaria(const QString& Conta);
/// The last character, ASCII letters upper-cased.
QString UltimoCaracter(const QString& Texto);
/// The agency's first four digits as five.
QString FormataAgencia(const QString& Agencia);
/// The text without carriage returns and line feeds.
QString RetiraQuebraLinha(const QString& Texto);
/// The text lengthened by a fixed filler when it is not longer than Tamanho,
/// so short histories reach the layout's minimum length.
QString ComplementaHistorico(const QString& Texto, int Tamanho);
/// YYYY-MM-DD; a null date is the empty date 30/12/1899.
QString DataXml(const QDate& Data);
/// Whether the date is set (neither null nor 30/12/1899) and a calendar date.
bool DataValida(const QDate& Data);
/// Fixed notation with a decimal comma and exactly Casas decimals, rounded
/// half away from zero to at most 18 significant digits.
QString FloatFixo(const Decimal& Valor, int Casas);
/// The same from the double's exact decimal value, for amounts that are
/// doubles already (values computed with Arredonda, DOUBLE columns).
QString FloatFixo(double Valor, int Casas);
/// Amount text (decimal comma, "." as grouping) as unsigned digits with a
/// "." decimal separator, zero-padded to Tamanho; never cut.
QString FormataValor(const QString& Texto, int Tamanho);
/// The layout's money text of an amount: FormataValor of the amount at two
/// decimals, 16 characters (13 digits, point, 2 decimals); nothing when the
/// amount needs more, so the caller logs it instead of writing it cut.
std::optional<QString> ValorXml(const Decimal& Valor);
/// The money text as written: ValorXml's, or the whole text of an amount too
/// wide, never cut, so that the court refuses it rather than take a wrong
/// amount. It is longer than 16 characters exactly when ValorXml gives none.
QString ValorXmlInteiro(const Decimal& Valor);
