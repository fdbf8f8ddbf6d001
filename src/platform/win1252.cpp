// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "win1252.h"

#include "excecoes.h"

#include <array>

namespace {

// 0x80..0x9F; the rest of the set equals Latin-1.
constexpr std::array<char16_t, 32> faixa80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Returns the byte for one UTF-16 unit, or -1 when there is none. Outside the table the code is
// its own byte; inside it, the position gives the byte: U+2122 sits at index 25, hence 0x99.
// U+0080 is not in the table, so it has no byte.
int byteDe(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < int(faixa80.size()); ++i)
        if (faixa80[std::size_t(i)] == c)
            return 0x80 + i;
    return -1;
}

} // namespace

QString deWin1252(const char* bytes, qsizetype tamanho)
{
    // The buffer starts uninitialised; the loop must write every position.
    QString s(tamanho, Qt::Uninitialized);
    QChar* d = s.data();
    for (qsizetype i = 0; i < tamanho; ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break the
        // range test and the table index. Byte 0x93 reads entry 19, U+201C.
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(faixa80[b - 0x80]) : QChar(b);
    }
    return s;
}

QString deWin1252(const QByteArray& bytes)
{
    return deWin1252(bytes.constData(), bytes.size());
}

QByteArray paraWin1252(const QString& texto)
{
    QByteArray r;
    // Each UTF-16 unit that fits takes one byte, so the sizes match.
    r.resize(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const int b = byteDe(texto[i].unicode());
        if (b < 0) {
            // A surrogate half never has a byte, so the pair is joined to let the message name the
            // whole character: D83D DE00 is reported as U+1F600.
            const char32_t cp = (texto[i].isHighSurrogate() && i + 1 < texto.size())
                ? QChar::surrogateToUcs4(texto[i], texto[i + 1])
                : texto[i].unicode();
            throw ErroTextoNaoGravavel(
                QStringLiteral("O caractere \"%1\" (U+%2) não pode ser gravado na base de dados "
                               "(conjunto de caracteres WIN1252).")
                    .arg(QString::fromUcs4(&cp, 1),
                         QString::number(uint(cp), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        }
        r[i] = char(b);
    }
    return r;
}

bool cabeEmWin1252(const QString& texto)
{
    // Uses the same test as paraWin1252, so true means that conversion will not refuse the text;
    // an empty text fits.
    for (QChar c : texto)
        if (byteDe(c.unicode()) < 0)
            return false;
    return true;
}
