// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The code lists below keep the shape in which the official tables describe
// them (runs of sources, per-source detail tables, "the 2022 list without
// these / with these"), so that they can be read line by line against them.
// Each list is expanded into a hash set once, on first use: the export asks
// for every row it writes.
//
// Sources and details are written without their leading zeros (source 001 is
// 1, detail 0000 is 0): a leading zero would make the literal octal.
#include "fontesrecurso.h"

#include "leituracodigos.h"

#include <QSet>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

namespace {

using leituraCodigos::branco;
using leituraCodigos::Faixa;
using leituraCodigos::inteiro32;

using Codigos = QSet<qint64>;

/// A source and the four-digit details it is used with.
struct FonteDetalhes {
    int fonte;
    std::initializer_list<int> detalhes;
};

constexpr qint64 dezMilhoes = 10'000'000;  // weight of the first digit of an eight-digit code
constexpr qint64 umBilhao = 1'000'000'000;  // weight of the first digit of a CE ten-digit code

// ---------------------------------------------------------------------------
// Reading the code

/// CE codes have ten digits, more than 32 bits hold; anything longer is an error.
qint64 inteiroDezDigitos(const QString& texto)
{
    return leituraCodigos::inteiro(texto, -9'999'999'999, 9'999'999'999);
}

// ---------------------------------------------------------------------------
// Expanding the lists

void incluir(Codigos& lista, std::span<const Faixa> faixas, qint64 fator = 1)
{
    for (const Faixa& f : faixas)
        for (qint64 v = f.de; v <= f.ate; ++v)
            lista.insert(v * fator);
}

Codigos expandir(std::span<const Faixa> faixas, qint64 fator = 1)
{
    Codigos lista;
    incluir(lista, faixas, fator);
    return lista;
}

/// Seven-digit codes (source * 10000 + detail): the sources used with detail
/// 0000 only, and those with their own details.
Codigos seteDigitos(std::span<const Faixa> soDetalhe0000, std::span<const FonteDetalhes> detalhadas)
{
    Codigos lista = expandir(soDetalhe0000, 10'000);
    for (const FonteDetalhes& f : detalhadas)
        for (int d : f.detalhes)
            lista.insert(qint64(f.fonte) * 10'000 + d);
    return lista;
}

/// base without sem, with com.
Codigos semCom(Codigos base, std::span<const qint64> sem, std::span<const qint64> com)
{
    for (qint64 c : sem)
        base.remove(c);
    for (qint64 c : com)
        base.insert(c);
    return base;
}

/// Every code of setes preceded by the first digit primeiro.
void incluirComPrimeiro(Codigos& lista, qint64 primeiro, const Codigos& setes, qint64 peso = dezMilhoes)
{
    for (qint64 c : setes)
        lista.insert(primeiro * peso + c);
}

// ---------------------------------------------------------------------------
// QX, from 2022 (also AL from 2022, and the base of the PA, CE and PE 2022 lists)

constexpr Faixa qx2022SoDetalhe0000[] = {
    501, 543, 544, {550, 553}, {569, 576}, {600, 603}, 621, 622, {631, 636}, 660, 661, 665,
    {700, 705}, {708, 710}, {749, 761}, 799, 802, 803, {860, 862}, 869, 880,
};

constexpr FonteDetalhes qx2022Detalhadas[] = {
    {500, {0, 1001, 1002}},
    {540, {0, 1070}},
    {541, {0, 1070}},
    {542, {0, 1070}},
    {599, {0, 3110, 3120}},
    {659, {0, 3110, 3120}},
    {669, {0, 3110, 3120}},
    {706, {3110}},
    {707, {7071, 7072}},
    {800, {0, 1111, 1121, 1122, 1124, 1131, 1132, 1141, 1151}},
    {801, {0, 2111, 2121, 2122, 2124, 2131, 2132, 2141, 2151}},
};

const Codigos& setesQX2022()
{
    static const Codigos lista = seteDigitos(qx2022SoDetalhe0000, qx2022Detalhadas);
    return lista;
}

const Codigos& listaQX2022()
{
    static const Codigos lista = [] {
        Codigos l;
        for (qint64 primeiro : {1, 2, 9})
            incluirComPrimeiro(l, primeiro, setesQX2022());
        return l;
    }();
    return lista;
}

/// The details other than 0000 of the sources 800 and 801, which CE and PE
/// leave out of their 2022 lists.
std::vector<qint64> detalhesDe800e801()
{
    std::vector<qint64> codigos;
    for (const FonteDetalhes& f : qx2022Detalhadas)
        if (f.fonte == 800 || f.fonte == 801)
            for (int d : f.detalhes)
                if (d != 0)
                    codigos.push_back(qint64(f.fonte) * 10'000 + d);
    return codigos;
}

// ---------------------------------------------------------------------------
// QX, 2020 and 2021

constexpr Faixa qx2020SoDetalhe0000[] = {
    {111, 115}, {120, 125}, 130, 140, {150, 152}, 211, 212, 230, 240, 250, 312, 430, 510, 520,
    530, 540, 610, 620, 630, 910, 920, 930, 950, 961, 962, 971, 972, 979, 980,
};

constexpr FonteDetalhes qx2020Detalhadas[] = {
    {1, {0, 5173, 9919}},
    {190, {0, 3110, 3120}},
    {213, {0, 9919}},
    {214, {0, 9919}},
    {215, {0, 9919}},
    {220, {0, 9919}},
    {290, {0, 3110, 3120, 5173, 9719, 9819, 9919}},
    {311, {0, 9919}},
    {390, {0, 3110, 3120, 5173, 9819, 9919}},
    {410, {0, 1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151}},
    {420, {0, 2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151}},
    {550, {3110}},
    {940, {0, 1401}},
    {990, {0, 3110, 3120}},
};

const Codigos& listaQX2020()
{
    static const Codigos lista = [] {
        const Codigos setes = seteDigitos(qx2020SoDetalhe0000, qx2020Detalhadas);
        Codigos l;
        for (qint64 primeiro : {1, 2})
            incluirComPrimeiro(l, primeiro, setes);
        return l;
    }();
    return lista;
}

// ---------------------------------------------------------------------------
// PA

/// 2018: the first four characters of the code.
constexpr Faixa pa2018Prefixos[] = {
    1001, 1021, {1111, 1120}, 1130, 1140, 1190, {1211, 1221}, 1230, 1240, 1290, 1311, 1312, 1390,
    1410, 1420, 1450, 1910, 1920, 1930, 1940, 1950, 1970, 1980, 1990,
    2001, 2021, {2111, 2120}, 2130, 2140, 2190, {2211, 2221}, 2230, 2240, 2290, 2311, 2312, 2390,
    2410, 2420, 2450, 2910, 2920, 2930, 2940, 2950,
};

const Codigos& listaPA2018()
{
    static const Codigos lista = expandir(pa2018Prefixos);
    return lista;
}

/// 2020: codes that exist with first digit 1 only.
constexpr Faixa pa2020SoPrimeiro1[] = {
    11111111, 11111121, 11112111, 11112121, 11113110, 11113120,
};

const Codigos& listaPA2020Primeiro1()
{
    static const Codigos lista = expandir(pa2020SoPrimeiro1);
    return lista;
}

/// 2021: the details of source 001 that exist with first digit 1 only.
constexpr Faixa pa2021Fonte001SoPrimeiro1[] = {
    1111, {1121, 1125}, 1131, 1132, 1141, 1151,
    2111, {2121, 2125}, 2131, 2132, 2141, 2151,
    3110, 3120,
};

const Codigos& listaPA2021Primeiro1()
{
    static const Codigos lista = [] {
        Codigos l;
        for (qint64 d : expandir(pa2021Fonte001SoPrimeiro1))
            l.insert(1 * dezMilhoes + 1 * 10'000 + d);  // 1, source 001, detail
        return l;
    }();
    return lista;
}

/// 2022 on, first digit 1: the QX list without these, with these.
constexpr qint64 pa2022SemQX[] = {
    5993110, 5993120, 6593110, 6593120, 6693110, 6693120, 7063110, 7077071, 7077072,
    8001122, 8001124, 8001131, 8001132, 8001141, 8001151,
    8012122, 8012124, 8012131, 8012132, 8012141, 8012151,
};
constexpr qint64 pa2022ComQX[] = {
    5003110, 5003120, 5013110, 5013120, 5401080, 5431070, 7060000, 7070000,
    7490010, 7490020, 7490030, 7490040, 7490050, 7490060, 7510010, 8980000, 8990000,
};
/// First digit 2: the first-digit-1 codes without these.
constexpr qint64 pa2022SemPrimeiro2[] = {5000000};

const Codigos& listaPA2022()
{
    static const Codigos lista = [] {
        const Codigos com1 = semCom(setesQX2022(), pa2022SemQX, pa2022ComQX);
        const Codigos com2 = semCom(com1, pa2022SemPrimeiro2, {});
        Codigos l;
        incluirComPrimeiro(l, 1, com1);
        incluirComPrimeiro(l, 2, com2);
        return l;
    }();
    return lista;
}

/// An eight-digit code of first digit 1 or 2 whose seven-digit rest lies
/// between 0010000 and 9900000, the bounds of the PA tables of 2019 to 2021.
bool formaPA2019a2021(qint64 n)
{
    const qint64 primeiro = n / dezMilhoes;
    const qint64 resto = n % dezMilhoes;
    return (primeiro == 1 || primeiro == 2) && resto >= 10'000 && resto <= 9'900'000;
}

bool validaPA(const QString& Mexer, const QString& X)
{
    const int ano = inteiro32(Mexer);
    if (ano == 2018) {
        if (branco(X))
            return false;
        if (!listaPA2018().contains(inteiro32(X.left(4))))
            return false;
        if (!X.startsWith(u'2'))
            return true;
        // Codes of earlier years' commitments carry that year after the prefix;
        // without it the code is taken as of the exercise year, which is not earlier.
        QString anoDoCodigo = X.mid(4, 4);
        if (branco(anoDoCodigo))
            anoDoCodigo = Mexer;
        return inteiro32(anoDoCodigo) < ano;
    }
    if (ano == 2019) {
        if (branco(X))
            return false;
        // Checks the shape of the official table (198 codes: 1 or 2 followed by
        // 99 seven-digit codes, 10010000 to 29900000), whose codes we do not hold.
        return formaPA2019a2021(inteiro32(X));
    }
    if (ano == 2020) {
        if (branco(X))
            return false;
        // Checks the shape of the official table (150 codes, 10010000 to
        // 29900000); its six first-digit-1-only codes are the ones we hold.
        const qint64 n = inteiro32(X);
        if (n / dezMilhoes == 2 && listaPA2020Primeiro1().contains(n - dezMilhoes))
            return false;
        return formaPA2019a2021(n);
    }
    if (ano == 2021) {
        if (branco(X))
            return false;
        // Checks the shape of the official table (186 codes, 10010000 to
        // 29900000); its 22 first-digit-1-only codes of source 001 are the ones we hold.
        const qint64 n = inteiro32(X);
        if (n / dezMilhoes == 2 && listaPA2021Primeiro1().contains(n - dezMilhoes))
            return false;
        return formaPA2019a2021(n);
    }
    if (ano >= 2022) {
        if (branco(X))
            return false;
        return listaPA2022().contains(inteiro32(X));
    }
    // Before 2018 PA has no table: no code is known to be valid.
    return false;
}

// ---------------------------------------------------------------------------
// MA

constexpr Faixa ma2018[] = {0, {7, 16}, {21, 28}, {49, 57}};
constexpr Faixa ma2019[] = {{0, 2}, 15, 16, {21, 28}, {49, 57}, 99};

/// 2021: four-digit codes, first digit 1 or 2 followed by a source.
constexpr Faixa ma2021FontesPrimeiro1[] = {
    1, 90, {111, 115}, {118, 125}, 129, 130, 140, {150, 152}, 190, 199, {211, 215}, 220, 230,
    240, 250, 290, 311, 312, 390, 410, 420, 430, 450, 510, 520, 530, 540, 610, 620, 630, 910,
    920, 930, 940, 950, 961, 962, 971, 972, 979, 980, {990, 992},
};
/// First digit 2: the sources of first digit 1 without these.
constexpr qint64 ma2021SemPrimeiro2[] = {991, 992};

const Codigos& listaMA2018()
{
    static const Codigos lista = expandir(ma2018);
    return lista;
}

const Codigos& listaMA2019()
{
    static const Codigos lista = expandir(ma2019);
    return lista;
}

const Codigos& listaMA2021()
{
    static const Codigos lista = [] {
        const Codigos com1 = expandir(ma2021FontesPrimeiro1);
        const Codigos com2 = semCom(com1, ma2021SemPrimeiro2, {});
        Codigos l;
        incluirComPrimeiro(l, 1, com1, 1000);
        incluirComPrimeiro(l, 2, com2, 1000);
        return l;
    }();
    return lista;
}

bool validaMA(const QString& Mexer, const QString& X)
{
    if (branco(X))
        return false;
    const int ano = inteiro32(Mexer);
    if (ano == 2018)
        return listaMA2018().contains(inteiro32(X));
    if (ano == 2019)
        return listaMA2019().contains(inteiro32(X));
    if (ano == 2020) {
        // Checks the shape of the official table (74 nine-digit codes, a source
        // from 100 to 293 and six digits), whose codes we do not hold.
        const int n = inteiro32(X);
        return n >= 100'000'000 && n <= 293'000'000;
    }
    if (ano == 2021)
        return listaMA2021().contains(inteiro32(X));
    if (ano >= 2022)
        return inteiro32(X) == 0;
    // Before 2018 MA has no table: no code is known to be valid.
    return false;
}

// ---------------------------------------------------------------------------
// RO

constexpr Faixa ro2022[] = {
    0, 1001, 1002, 1070, 1111, {1121, 1125}, 1131, 1132, 1141, 1151,
    2111, {2121, 2125}, 2131, 2132, 2141, 2151, 3110, 3120,
};
constexpr Faixa ro2020[] = {{0, 104}, 9999};  // 2020 and 2021
constexpr Faixa ro2019[] = {{0, 98}, 9999};
constexpr Faixa ro2017[] = {{0, 97}, 99};  // 2017 and 2018
constexpr Faixa ro2016[] = {{0, 85}, 99};

const Codigos& listaRO2022()
{
    static const Codigos lista = expandir(ro2022);
    return lista;
}

const Codigos& listaRO2020()
{
    static const Codigos lista = expandir(ro2020);
    return lista;
}

const Codigos& listaRO2019()
{
    static const Codigos lista = expandir(ro2019);
    return lista;
}

const Codigos& listaRO2017()
{
    static const Codigos lista = expandir(ro2017);
    return lista;
}

const Codigos& listaRO2016()
{
    static const Codigos lista = expandir(ro2016);
    return lista;
}

bool validaRO(const QString& Mexer, const QString& X)
{
    if (branco(X))
        return false;
    const int ano = inteiro32(Mexer);
    if (ano == 2020 || ano == 2021)
        return listaRO2020().contains(inteiro32(X));
    if (ano >= 2022)
        return listaRO2022().contains(inteiro32(X));
    if (ano == 2019)
        return listaRO2019().contains(inteiro32(X));
    if (ano == 2016)
        return listaRO2016().contains(inteiro32(X));
    if (ano == 2017 || ano == 2018)
        return listaRO2017().contains(inteiro32(X));
    return false;
}

// ---------------------------------------------------------------------------
// CE (ten-digit codes)

/// 2022 on: the QX seven-digit codes without these (and without the details
/// of 800 and 801 other than 0000), with these, each as 1 + code + 00 ...
constexpr qint64 ce2022SemQX[] = {
    5993110, 5993120, 6593110, 6593120, 6693110, 6693120, 7063110, 7077071, 7077072,
    8000000, 8010000,
};
constexpr qint64 ce2022ComQX[] = {5431070, 7060000, 7070000, 8990000};
/// ... and these whole codes.
constexpr qint64 ce2022DezDigitos[] = {
    1665000001, 1665000002, 1665000003, 1749000001, 1800111101, 1800111102, 1800112101,
    1800112102, 1801211101, 1801211102, 1801212101, 1801212102, 1899000001, 1899000002,
};
/// First digit 2: the same with 2 in front, without these.
constexpr qint64 ce2022SemPrimeiro2[] = {2899000002};

const Codigos& listaCE2022()
{
    static const Codigos lista = [] {
        const Codigos setes = semCom(semCom(setesQX2022(), ce2022SemQX, ce2022ComQX), detalhesDe800e801(), {});
        Codigos com1;
        for (qint64 c : setes)
            com1.insert(1 * umBilhao + c * 100);
        for (qint64 c : ce2022DezDigitos)
            com1.insert(c);
        Codigos l = com1;
        for (qint64 c : com1)
            l.insert(c + umBilhao);
        for (qint64 c : ce2022SemPrimeiro2)
            l.remove(c);
        return l;
    }();
    return lista;
}

bool validaCE(const QString& Mexer, const QString& X)
{
    if (branco(X))
        return false;
    const int ano = inteiro32(Mexer);
    if (ano <= 2019) {
        // Checks the shape of the official table (62 codes beginning with 1,
        // 1001000000 to 1990000003), whose codes we do not hold.
        const qint64 n = inteiroDezDigitos(X);
        return n >= 1'001'000'000 && n <= 1'990'000'003;
    }
    if (ano == 2020 || ano == 2021) {
        // Checks the shape of the official table (1 or 2 followed by 60
        // nine-digit codes, 1001000000 to 2990000003), whose codes we do not hold.
        const qint64 n = inteiroDezDigitos(X);
        const qint64 primeiro = n / umBilhao;
        const qint64 resto = n % umBilhao;
        return (primeiro == 1 || primeiro == 2) && resto >= 1'000'000 && resto <= 990'000'003;
    }
    return listaCE2022().contains(inteiroDezDigitos(X));
}

// ---------------------------------------------------------------------------
// MT (every list but 2022's is written in thousands)

constexpr Faixa mt2022[] = {
    0, {600, 605}, 609, 700, 701, {800, 804}, 1001000, 1002000, 1070000, 1111000, 1121000,
    2111000, 2121000, 3110000, 3110800, 3120000, 3120800,
};
constexpr Faixa mt2021Milhares[] = {
    0, {2, 25}, {27, 29}, 31, 32, {36, 38}, {49, 61}, {70, 78}, {80, 82}, 111, 112,
};
constexpr Faixa mt2020Milhares[] = {
    0, {2, 23}, 29, 31, 32, {36, 38}, {49, 61}, {70, 78}, 80, 82, 111, 112,
};
constexpr Faixa mt2019Milhares[] = {0, {2, 23}, 29, 31, 32, {36, 38}, {49, 61}, 70};
/// 2017 and 2018, and every year from 2023.
constexpr Faixa mt2017Milhares[] = {0, {2, 20}, 29, 31, 32, {36, 38}, {49, 61}, 70};
/// 2016 and earlier.
constexpr Faixa mt2016Milhares[] = {0, {2, 21}, {23, 25}, {27, 29}, 31, 32, 36, 37, {49, 60}};

const Codigos& listaMT2022()
{
    static const Codigos lista = expandir(mt2022);
    return lista;
}

const Codigos& listaMT2021()
{
    static const Codigos lista = expandir(mt2021Milhares, 1000);
    return lista;
}

const Codigos& listaMT2020()
{
    static const Codigos lista = expandir(mt2020Milhares, 1000);
    return lista;
}

const Codigos& listaMT2019()
{
    static const Codigos lista = expandir(mt2019Milhares, 1000);
    return lista;
}

const Codigos& listaMT2017()
{
    static const Codigos lista = expandir(mt2017Milhares, 1000);
    return lista;
}

const Codigos& listaMT2016()
{
    static const Codigos lista = expandir(mt2016Milhares, 1000);
    return lista;
}

bool validaMT(const QString& Mexer, const QString& X)
{
    if (branco(X))
        return false;
    const int ano = inteiro32(Mexer);
    if (ano == 2022)
        return listaMT2022().contains(inteiro32(X));
    if (ano == 2021)
        return listaMT2021().contains(inteiro32(X));
    if (ano == 2020)
        return listaMT2020().contains(inteiro32(X));
    if (ano == 2019)
        return listaMT2019().contains(inteiro32(X));
    if (ano == 2017 || ano == 2018 || ano >= 2023)
        return listaMT2017().contains(inteiro32(X));
    return listaMT2016().contains(inteiro32(X));
}

// ---------------------------------------------------------------------------
// PE

/// 2022 on: the QX seven-digit codes without these (and without the details
/// of 800 and 801 other than 0000), with these, after 1, 2 or 9.
constexpr qint64 pe2022SemQX[] = {
    5000000, 5750000, 5760000, 5993110, 5993120, 6360000, 6593110, 6593120, 6693110, 6693120,
    7063110, 7077071, 7077072, 7080000, 7090000, 7100000,
};
constexpr qint64 pe2022ComQX[] = {7003110, 7003120, 7060000, 7070000, 8980000, 8990000};

const Codigos& listaPE2022()
{
    static const Codigos lista = [] {
        const Codigos setes = semCom(semCom(setesQX2022(), pe2022SemQX, pe2022ComQX), detalhesDe800e801(), {});
        Codigos l;
        for (qint64 primeiro : {1, 2, 9})
            incluirComPrimeiro(l, primeiro, setes);
        return l;
    }();
    return lista;
}

bool validaPE(const QString& Mexer, const QString& X)
{
    if (branco(X))
        return false;
    const int ano = inteiro32(Mexer);
    if (ano == 2021) {
        // Checks the shape of the official table (73 codes beginning with 1,
        // 10010000 to 19900000), whose codes we do not hold.
        const int n = inteiro32(X);
        return n >= 10'010'000 && n <= 19'900'000;
    }
    if (ano >= 2022)
        return listaPE2022().contains(inteiro32(X));
    // Before 2021 PE has no table: no code is known to be valid.
    return false;
}

// ---------------------------------------------------------------------------
// QX and AL

bool validaQX(const QString& Mexer, const QString& X)
{
    if (branco(X))
        return false;
    const int ano = inteiro32(Mexer);
    if (ano >= 2022)
        return listaQX2022().contains(inteiro32(X));
    if (ano == 2020 || ano == 2021)
        return listaQX2020().contains(inteiro32(X));
    // Before 2020 QX has no table: no code is known to be valid.
    return false;
}

bool validaAL(const QString& Mexer, const QString& X)
{
    // AL checks nothing before the 2022 standard.
    if (inteiro32(Mexer) < 2022)
        return true;
    if (branco(X))
        return false;
    return listaQX2022().contains(inteiro32(X));
}

struct ListaNomeada {
    const char* nome;
    const Codigos& (*lista)();
};

constexpr ListaNomeada listasNomeadas[] = {
    {"listaQX2022", listaQX2022},
    {"listaQX2020", listaQX2020},
    {"listaPA2018", listaPA2018},
    {"listaPA2020Primeiro1", listaPA2020Primeiro1},
    {"listaPA2021Primeiro1", listaPA2021Primeiro1},
    {"listaPA2022", listaPA2022},
    {"listaMA2018", listaMA2018},
    {"listaMA2019", listaMA2019},
    {"listaMA2021", listaMA2021},
    {"listaRO2022", listaRO2022},
    {"listaRO2020", listaRO2020},
    {"listaRO2019", listaRO2019},
    {"listaRO2017", listaRO2017},
    {"listaRO2016", listaRO2016},
    {"listaCE2022", listaCE2022},
    {"listaMT2022", listaMT2022},
    {"listaMT2021", listaMT2021},
    {"listaMT2020", listaMT2020},
    {"listaMT2019", listaMT2019},
    {"listaMT2017", listaMT2017},
    {"listaMT2016", listaMT2016},
    {"listaPE2022", listaPE2022},
};

} // namespace

bool validaFonroFr(const QString& UF, const QString& Mexer, const QString& X)
{
    if (UF == QLatin1String("PA"))
        return validaPA(Mexer, X);
    if (UF == QLatin1String("MA"))
        return validaMA(Mexer, X);
    if (UF == QLatin1String("RO"))
        return validaRO(Mexer, X);
    if (UF == QLatin1String("CE"))
        return validaCE(Mexer, X);
    if (UF == QLatin1String("MT"))
        return validaMT(Mexer, X);
    if (UF == QLatin1String("PE"))
        return validaPE(Mexer, X);
    if (UF == QLatin1String("QX"))
        return validaQX(Mexer, X);
    if (UF == QLatin1String("AL"))
        return validaAL(Mexer, X);
    return true;
}

QList<qint64> listaFontes(const QString& nome)
{
    for (const ListaNomeada& l : listasNomeadas) {
        if (nome == QLatin1String(l.nome)) {
            const Codigos& codigos = l.lista();
            QList<qint64> ordenada(codigos.cbegin(), codigos.cend());
            std::sort(ordenada.begin(), ordenada.end());
            return ordenada;
        }
    }
    return {};
}
