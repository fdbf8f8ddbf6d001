// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A text scrambled under a key, and back: the Bin form (same length,
// unreadable characters), the Hex form (the Bin form in hexadecimal digits)
// and the 128 form (hexadecimal digits behind a random start value on which
// every later digit depends). The user table's permission strings are kept
// in the Bin form, so its algorithm and key must not change.
#pragma once

#include <QObject>
#include <QString>

/// The key new scramblers start with: NORVA_CHAVE_EMBARALHAMENTO (four
/// printable punctuation characters, the key the user table was written
/// with). Unset, the key is empty and every form is empty.
QString chavePadraoEmbaralhamento();

class TEvCriptografa : public QObject {
    Q_OBJECT
public:
    explicit TEvCriptografa(QObject* dono = nullptr);

    QString CriptoBin() const { return FCriptoBin; }
    QString CriptoHex() const { return FCriptoHex; }
    QString Key() const { return FKey; }
    QString Text() const { return FText; }
    /// Each write keeps the written form as written and derives the others.
    void setCriptoBin(const QString& valor);
    void setCriptoHex(const QString& valor);
    /// A different key empties the three texts.
    void setKey(const QString& valor);
    void setText(const QString& valor);

    // conversions under the held key; they change no property. With an
    // empty key every form is empty.
    QString TextToCriptoBin(const QString& SText) const;
    QString TextToCriptoHex(const QString& SText) const;
    /// The start value is drawn at random on every call.
    QString TextToCripto128(const QString& SText) const;
    /// The same with a given start value (0 to 255).
    QString TextToCripto128(const QString& SText, int inicio) const;
    QString CriptoBinToText(const QString& SText) const;
    /// Pairs of digits from the first character; an odd last one is ignored
    /// and a character that is no digit counts as -1.
    QString CriptoHexToText(const QString& SText) const;
    /// Throws ErroConversao for a pair that is not hexadecimal, and for an
    /// input with no pair after the start value.
    QString Cripto128ToText(const QString& SText) const;

private:
    QString FKey;
    QString FText;
    QString FCriptoBin;
    QString FCriptoHex;

    /// The code of the key character at posicao (from 0), its low byte only.
    int codigoChave(qsizetype posicao) const;
    QString mascara(const QString& texto) const;
};
