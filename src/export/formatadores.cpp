// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "formatadores.h"

#include "excecoes.h"
#include "funcoes.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool emPar(const QString& s, qsizetype i)
{
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
}

// length in characters, a surrogate pair counting once
qsizetype comprimento(const QString& s)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < s.size(); ++i, ++n)
        if (emPar(s, i))
            ++i;
    return n;
}

// the first n characters
QString esquerda(const QString& s, qsizetype n)
{
    qsizetype i = 0;
    for (qsizetype k = 0; k < n && i < s.size(); ++k)
        i += emPar(s, i) ? 2 : 1;
    return s.left(i);
}

// the platform's trim: blanks and control characters at both ends, nothing
// else (a no-break space stays)
QString apara(const QString& s)
{
    qsizetype ini = 0, fim = s.size();
    while (ini < fim && s[ini].unicode() <= u' ')
        ++ini;
    while (fim > ini && s[fim - 1].unicode() <= u' ')
        --fim;
    return s.mid(ini, fim - ini);
}

// upper-cases a to z only; accented and other letters keep their case
char16_t maiusculaAscii(char16_t u)
{
    return u >= u'a' && u <= u'z' ? char16_t(u - (u'a' - u'A')) : u;
}

QString maiusculasAscii(QString s)
{
    for (QChar& c : s)
        c = QChar(maiusculaAscii(c.unicode()));
    return s;
}

QString semBrancos(QString s)
{
    return s.remove(QLatin1Char(' '));
}

// the shared tail of FormataCodigo and FormataNumero
QString codigoLimpo(const QString& Texto, int Tamanho)
{
    return CompletaZerosEsquerda(semBrancos(apara(LimpaTextoXml(Texto))), Tamanho);
}

struct TabelaAcentos {
    std::array<char16_t, 0x40> para{}; // U+00C0 to U+00FF; 0 = unchanged
    TabelaAcentos()
    {
        constexpr std::u16string_view de = u"áâãàäåÁÂÃÀÄÅéêèëÉÊÈËíîìïÍÎÌÏóôõòöÓÔÕÒÖúûùüÚÛÙÜçÇñÑýÿÝ";
        constexpr std::u16string_view em = u"aaaaaaAAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUcCnNyyY";
        static_assert(de.size() == em.size());
        for (std::size_t i = 0; i < de.size(); ++i)
            para[de[i] - 0xC0] = em[i];
    }
};

// the letter without its accent; any other character as it is
char16_t semAcento(char16_t u)
{
    static const TabelaAcentos tabela;
    return u >= 0xC0 && u <= 0xFF && tabela.para[u - 0xC0] != 0 ? tabela.para[u - 0xC0] : u;
}

// Rounds the magnitude given by its exact digits (integer and fraction parts)
// once, half away from zero, at Casas decimals or at the 18th significant
// digit, whichever comes first, and writes it with a decimal comma.
QString fixoDeDigitos(bool negativo, QString inteiro, const QString& fracao, int Casas)
{
    if (Casas < 0)
        Casas = 0;
    while (!inteiro.isEmpty() && inteiro[0] == u'0')
        inteiro.remove(0, 1);
    const QString digitos = inteiro + fracao;
    const qsizetype ponto = inteiro.size(); // digits before the decimal point
    qsizetype primeiro = 0;
    while (primeiro < digitos.size() && digitos[primeiro] == u'0')
        ++primeiro;
    // cut = number of leading digits of `digitos` that are kept
    qsizetype corte = ponto + Casas;
    if (primeiro < digitos.size() && corte - primeiro > 18)
        corte = primeiro + 18;
    std::vector<int> mantidos;
    mantidos.reserve(std::size_t(std::max<qsizetype>(ponto + Casas, 0)) + 1);
    for (qsizetype i = 0; i < ponto + Casas; ++i)
        mantidos.push_back(i < corte && i < digitos.size() ? digitos[i].unicode() - u'0' : 0);
    int aumentos = 0; // a carry past the first digit
    if (corte < digitos.size() && digitos[corte] >= u'5') {
        qsizetype i = corte - 1;
        for (; i >= 0; --i) {
            if (mantidos[std::size_t(i)] == 9) {
                mantidos[std::size_t(i)] = 0;
            } else {
                ++mantidos[std::size_t(i)];
                break;
            }
        }
        if (i < 0)
            aumentos = 1;
    }
    QString parteInteira = aumentos ? QStringLiteral("1") : QString();
    bool zero = !aumentos;
    for (qsizetype i = 0; i < ponto; ++i) {
        if (mantidos[std::size_t(i)] != 0)
            zero = false;
        if (!parteInteira.isEmpty() || mantidos[std::size_t(i)] != 0)
            parteInteira += QChar(u'0' + mantidos[std::size_t(i)]);
    }
    if (parteInteira.isEmpty())
        parteInteira = QStringLiteral("0");
    QString decimais;
    for (qsizetype i = ponto; i < ponto + Casas; ++i) {
        if (mantidos[std::size_t(i)] != 0)
            zero = false;
        decimais += QChar(u'0' + mantidos[std::size_t(i)]);
    }
    // an amount that rounds to zero carries no sign
    QString r = negativo && !zero ? QStringLiteral("-") : QString();
    r += parteInteira;
    if (Casas > 0)
        r += QLatin1Char(',') + decimais;
    return r;
}

} // namespace

namespace {

/// Whether LimpaTextoXml leaves the text as it is: printable ASCII without
/// blanks, lower case letters or the characters it replaces or drops (the
/// codes, numbers and dates the files carry nearly always are).
bool jaLimpo(const QString& Texto)
{
    for (const QChar c : Texto) {
        const char16_t u = c.unicode();
        if (u <= u' ' || u > u'~' || (u >= u'a' && u <= u'z') || u == u'\'' || u == u'"' || u == u'\\' ||
            u == u'/' || u == u'`')
            return false;
    }
    return true;
}

} // namespace

QString LimpaTextoXml(const QString& Texto)
{
    if (jaLimpo(Texto))
        return Texto;
    // Each character is kept, replaced or dropped on its own (the rules touch
    // disjoint characters, accents and case never make a blank or a hyphen),
    // so this is one pass; then the blanks are joined and the hyphens closed
    // up in a pass each, as single left-to-right replacements would, and the
    // ends trimmed.
    QString s(Texto.size(), Qt::Uninitialized);
    char16_t* const d = reinterpret_cast<char16_t*>(s.data());
    qsizetype n = 0;
    for (const QChar c : Texto) {
        char16_t u = c.unicode();
        if (u < 0x20) {
            // control characters XML cannot carry never reach a file:
            // dropped first, as if never typed
            if (u == 0x1F)
                u = u'-';
            else if (u == u'\r')
                u = u' ';
            else if (u != u'\t' && u != u'\n')
                continue;
        } else if (u == u'\'' || u == u'"' || u == u'\\' || u == u'/') {
            u = u' ';
        } else if (u == u'`' || u == 0xB4) {
            continue;
        }
        d[n++] = maiusculaAscii(semAcento(u));
    }
    // two blanks become one, in one pass: three become two
    qsizetype m = 0;
    for (qsizetype i = 0; i < n;) {
        if (d[i] == u' ' && i + 1 < n && d[i + 1] == u' ') {
            d[m++] = u' ';
            i += 2;
        } else {
            d[m++] = d[i++];
        }
    }
    n = m;
    m = 0;
    for (qsizetype i = 0; i < n;) {
        if (d[i] == u' ' && i + 2 < n && d[i + 1] == u'-' && d[i + 2] == u' ') {
            d[m++] = u'-';
            i += 3;
        } else {
            d[m++] = d[i++];
        }
    }
    s.truncate(m);
    return apara(s);
}

QString RetiraAcentos(const QString& Texto)
{
    QString s = Texto;
    for (QChar& c : s)
        c = QChar(semAcento(c.unicode()));
    return s;
}

QString FormataCodigo(const QString& Texto, int Tamanho)
{
    if (!jaLimpo(Texto))
        return codigoLimpo(QString(Texto).remove(QLatin1Char('.')), Tamanho);
    // a code with nothing to clean (nearly every one) loses only its dots
    return CompletaZerosEsquerda(Texto.contains(QLatin1Char('.')) ? QString(Texto).remove(QLatin1Char('.')) : Texto,
                                 Tamanho);
}

QString CompletaZerosEsquerda(const QString& Texto, int Tamanho)
{
    const qsizetype falta = Tamanho - comprimento(Texto);
    return falta > 0 ? QString(falta, QLatin1Char('0')) + Texto : Texto;
}

QString CompletaCortaZeros(const QString& Texto, int Tamanho)
{
    if (Tamanho <= 0)
        return QString();
    return CompletaZerosEsquerda(esquerda(Texto, Tamanho), Tamanho);
}

QString CompletaEspacos(int Tamanho, const QString& Texto)
{
    if (Tamanho <= 0)
        return QString();
    const QString r = esquerda(Texto, Tamanho);
    const qsizetype falta = Tamanho - comprimento(r);
    return falta > 0 ? r + QString(falta, QLatin1Char(' ')) : r;
}

QString FormataNumero(const QString& Texto, int Tamanho)
{
    QString digitos = SomenteDigitos(Texto);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    qsizetype i = 0;
    while (i < digitos.size() - 1 && digitos[i] == u'0')
        ++i;
    const QString significativos = digitos.mid(i);
    // a 32-bit integer, as the run has always read these numbers
    if (significativos.size() > 10 || significativos.toLongLong() > 2147483647)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(digitos));
    return codigoLimpo(significativos, Tamanho);
}

QString FormataContaBancaria(const QString& Conta)
{
    const QString ultimo = UltimoCaracter(Conta);
    if (apara(ultimo).isEmpty())
        return QString();
    return SomenteDigitos(Conta.left(Conta.size() - ultimo.size())) + ultimo;
}

QString UltimoCaracter(const QString& Texto)
{
    if (Texto.isEmpty())
        return QString();
    const qsizetype n = Texto.size() >= 2 && Texto[Texto.size() - 1].isLowSurrogate()
                                && Texto[Texto.size() - 2].isHighSurrogate()
                            ? 2
                            : 1;
    return maiusculasAscii(Texto.right(n));
}

QString FormataAgencia(const QString& Agencia)
{
    // the fifth digit is the agency's check digit, which the layout leaves out
    return CompletaCortaZeros(SomenteDigitos(Agencia).left(4), 5);
}

QString RetiraQuebraLinha(const QString& Texto)
{
    QString s = Texto;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString ComplementaHistorico(const QString& Texto, int Tamanho)
{
    if (Tamanho >= comprimento(Texto))
        return Texto
            + QStringLiteral(" COMPLEMENTO DE HISTORICO - COMPLEMENTO DE HISTORICO - COMPLEMENTO DE HISTORICO ");
    return Texto;
}

QString DataXml(const QDate& Data)
{
    const QDate d = Data.isValid() ? Data : QDate(1899, 12, 30);
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    if (ano < 1 || ano > 9999)
        return QStringLiteral("%1-%2-%3")
            .arg(ano, 4, 10, QLatin1Char('0'))
            .arg(mes, 2, 10, QLatin1Char('0'))
            .arg(dia, 2, 10, QLatin1Char('0'));
    // written for every line: the digits are put in place
    const char16_t texto[10] = {char16_t(u'0' + ano / 1000),     char16_t(u'0' + ano / 100 % 10),
                                char16_t(u'0' + ano / 10 % 10),  char16_t(u'0' + ano % 10),
                                u'-',                            char16_t(u'0' + mes / 10),
                                char16_t(u'0' + mes % 10),       u'-',
                                char16_t(u'0' + dia / 10),       char16_t(u'0' + dia % 10)};
    return QString(reinterpret_cast<const QChar*>(texto), 10);
}

bool DataValida(const QDate& Data)
{
    if (!Data.isValid() || Data == QDate(1899, 12, 30))
        return false;
    return Data.year() >= 1 && Data.year() <= 9999;
}

QString FloatFixo(const Decimal& Valor, int Casas)
{
    QString texto = Valor.paraTexto();
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    if (negativo)
        texto.remove(0, 1);
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    if (ponto < 0)
        return fixoDeDigitos(negativo, texto, QString(), Casas);
    return fixoDeDigitos(negativo, texto.left(ponto), texto.mid(ponto + 1), Casas);
}

QString FloatFixo(double Valor, int Casas)
{
    if (std::isnan(Valor))
        return QStringLiteral("NAN");
    if (std::isinf(Valor))
        return Valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // every double is an exact decimal of at most 1074 decimals and 309
    // integer digits; the rounding works on those digits, never on the double
    std::vector<char> buf(1500);
    std::snprintf(buf.data(), buf.size(), "%.1080f", std::fabs(Valor));
    const QString texto = QString::fromLatin1(buf.data());
    const qsizetype ponto = texto.indexOf(QLatin1Char('.'));
    return fixoDeDigitos(std::signbit(Valor), texto.left(ponto), texto.mid(ponto + 1), Casas);
}

QString FormataValor(const QString& Texto, int Tamanho)
{
    QString s = apara(LimpaTextoXml(QString(Texto).remove(QLatin1Char('.'))));
    s.remove(QLatin1Char('-'));
    s = semBrancos(s);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return CompletaZerosEsquerda(s, Tamanho);
}

std::optional<QString> ValorXml(const Decimal& Valor)
{
    // an amount of at most two decimals needs no rounding: its digits as
    // they are, without sign, the same text the general way gives
    constexpr std::int64_t limite = 1'000'000'000'000'000; // 10^15 cents: 16 characters and more
    if (Valor.escala() >= 0 && Valor.escala() <= 2 && Valor.unidades() > -limite && Valor.unidades() < limite) {
        std::int64_t centavos = Valor.unidades() < 0 ? -Valor.unidades() : Valor.unidades();
        for (int e = Valor.escala(); e < 2; ++e)
            centavos *= 10;
        if (centavos < limite) {
            char texto[17];
            int i = 16;
            texto[i] = 0;
            for (int casa = 0; casa < 16; ++casa) {
                if (casa == 2)
                    texto[--i] = '.';
                else {
                    texto[--i] = char('0' + centavos % 10);
                    centavos /= 10;
                }
            }
            return QString::fromLatin1(texto, 16);
        }
    }
    const QString texto = FormataValor(FloatFixo(Valor, 2), 16);
    if (texto.size() > 16)
        return std::nullopt;
    return texto;
}

QString ValorXmlInteiro(const Decimal& Valor)
{
    if (std::optional<QString> texto = ValorXml(Valor))
        return *std::move(texto);
    return FormataValor(FloatFixo(Valor, 2), 16);
}
