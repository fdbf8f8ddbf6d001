// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ecripto.h"

#include "excecoes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// A digit's index is its value: at() writes by it and indexOf() reads by it, so the order and the
// capitals matter.
const QString digitosHex = QStringLiteral("0123456789ABCDEF");

QString invertido(QString texto)
{
    std::reverse(texto.begin(), texto.end());
    return texto;
}

// Whether nothing is left once blanks and control characters are trimmed.
bool vazioAposAparar(const QString& texto)
{
    // An empty text counts as blank too, since all_of holds over nothing.
    return std::all_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.unicode() <= 32; });
}

QString hexDoisDigitos(int valor)
{
    // 10 gives "0A"; a value above 255 would take three digits and shift the pairs, so it must fit
    // one byte.
    return QString::number(valor, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

int valorHex(const QString& par)
{
    bool ok = false;
    const int v = par.toInt(&ok, 16);
    if (!ok || par.isEmpty())
        throw ErroConversao(QStringLiteral("'$%1' não é um valor inteiro válido").arg(par));
    return v;
}

} // namespace

QString chavePadraoEmbaralhamento()
{
    return qEnvironmentVariable("NORVA_CHAVE_EMBARALHAMENTO");
}

TEvCriptografa::TEvCriptografa(QObject* dono) : QObject(dono), FKey(chavePadraoEmbaralhamento()) {}

void TEvCriptografa::setKey(const QString& valor)
{
    if (valor == FKey)
        return;
    FKey = valor;
    // The texts were derived under the old key and would no longer match it.
    FText.clear();
    FCriptoBin.clear();
    FCriptoHex.clear();
}

void TEvCriptografa::setText(const QString& valor)
{
    if (valor == FText)
        return;
    FText = valor;
    FCriptoBin = TextToCriptoBin(FText);
    FCriptoHex = TextToCriptoHex(FText);
}

void TEvCriptografa::setCriptoBin(const QString& valor)
{
    if (valor == FCriptoBin)
        return;
    FCriptoBin = valor;
    // The plain text is decoded first because the Hex form is built from it; the fields are set
    // directly, so no setter runs in turn.
    FText = CriptoBinToText(FCriptoBin);
    FCriptoHex = TextToCriptoHex(FText);
}

void TEvCriptografa::setCriptoHex(const QString& valor)
{
    if (valor == FCriptoHex)
        return;
    FCriptoHex = valor;
    FText = CriptoHexToText(FCriptoHex);
    FCriptoBin = TextToCriptoBin(FText);
}

// The scrambled forms are byte forms: a key character beyond one byte counts
// by its low byte, so every value of the 128 form keeps its two digits.
int TEvCriptografa::codigoChave(qsizetype posicao) const
{
    return FKey.at(posicao).unicode() & 0xFF;
}

// Position n (from 1) takes the key character after it, cycling, plus n, as
// the mask of its low byte.
QString TEvCriptografa::mascara(const QString& texto) const
{
    const qsizetype L = FKey.size();
    if (L == 0)
        return {};
    QString r = texto;
    for (qsizetype n = 1; n <= r.size(); ++n) {
        // With a key of four, n = 1 takes character 1 and n = 4 wraps to character 0. The mask
        // stays below 256 and XOR undoes itself, so a second pass restores the text.
        const int m = (codigoChave(n % L) + int(n)) % 256;
        r[n - 1] = QChar(char16_t(r.at(n - 1).unicode() ^ m));
    }
    return r;
}

QString TEvCriptografa::TextToCriptoBin(const QString& SText) const
{
    return mascara(invertido(SText));
}

QString TEvCriptografa::CriptoBinToText(const QString& SText) const
{
    // Undone in the opposite order: the mask depends on the position, so it must come off before
    // the text is turned round.
    return FKey.isEmpty() ? QString() : invertido(mascara(SText));
}

QString TEvCriptografa::TextToCriptoHex(const QString& SText) const
{
    QString r;
    const QString bin = TextToCriptoBin(SText);
    r.reserve(bin.size() * 2);
    for (QChar c : bin) {
        // Only the low byte is written, so a character above 255 does not come back from this
        // form.
        const int baixo = c.unicode() & 0xFF;
        r += digitosHex.at(baixo >> 4);
        r += digitosHex.at(baixo & 0x0F);
    }
    return r;
}

QString TEvCriptografa::CriptoHexToText(const QString& SText) const
{
    QString bin;
    for (qsizetype i = 0; i + 1 < SText.size(); i += 2) {
        const QString par = SText.mid(i, 2).toUpper();
        const int v = 16 * int(digitosHex.indexOf(par.at(0))) + int(digitosHex.indexOf(par.at(1)));
        // "G1" gives 16 * -1 + 1 = -15, which is brought into the byte range as 241.
        bin += QChar(char16_t(((v % 256) + 256) % 256));
    }
    return CriptoBinToText(bin);
}

QString TEvCriptografa::TextToCripto128(const QString& SText) const
{
    QRandomGenerator gerador(quint32(QDateTime::currentMSecsSinceEpoch()));
    return TextToCripto128(SText, int(gerador.bounded(256)));
}

QString TEvCriptografa::TextToCripto128(const QString& SText, int inicio) const
{
    if (vazioAposAparar(SText) || FKey.isEmpty())
        return {};
    int a = inicio;
    QString r = hexDoisDigitos(a);
    qsizetype j = 0;
    for (QChar c : SText) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        // Each value depends on the one before. Start 10, 'A' (65) and key byte 33 give 75 ^ 33 =
        // 106, written "6A".
        a = ((a + c.unicode()) % 255) ^ codigoChave(j);
        r += hexDoisDigitos(a);
        j = (j + 1) % FKey.size();
    }
    return r;
}

QString TEvCriptografa::Cripto128ToText(const QString& SText) const
{
    if (vazioAposAparar(SText) || FKey.isEmpty())
        return {};
    int p = valorHex(SText.left(2));
    QString r;
    qsizetype j = 0;
    // at least one pair; none starts at or after the last character
    for (qsizetype i = 2; i == 2 || i < SText.size() - 1; i += 2) {
        const int c = valorHex(SText.mid(i, 2));
        const int v = c ^ codigoChave(j);
        // Undoes the sum mod 255: 75 after 10 gives 65, and 45 after 200 wraps to 100. Equal
        // values give 255, never 0.
        r += QChar(char16_t(v > p ? v - p : v - p + 255));
        // The next step subtracts the scrambled value, not the character, as the forward direction
        // added it.
        p = c;
        j = (j + 1) % FKey.size();
    }
    return r;
}
