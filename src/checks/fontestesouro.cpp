// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The national treasury's (STN) source-of-funds codes by exercise, their
// four-digit complement codes from 2020, and the translation of a short
// source code into its full form through the entity's FONTE_STN table.
//
// The lists keep the shape in which the treasury publishes them (sources
// used with detail 0000 only, and sources with their own details); each is
// expanded once, into the codes without dots, on first use. Sources and
// details are written without their leading zeros (001 is 1, 0040 is 40): a
// leading zero would make the literal octal.
#include "clientdataset.h"
#include "leituracodigos.h"
#include "verificacoes_cadastro.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

using leituraCodigos::Faixa;
using leituraCodigos::inteiro32;

namespace {

using Codigos = std::vector<qint64>;  // sorted

/// A source and the four-digit details it is used with.
struct FonteDetalhes {
    int fonte;
    std::initializer_list<int> detalhes;
};

// 2019 to 2021: exercise digit (1 or 2), source, detail: 1.001.0000 is 10010000.
constexpr qint64 pesoExercicioDetalhado = 10'000'000;
// From 2022: exercise digit (1, 2 or 9) and source: 1.500 is 1500.
constexpr qint64 pesoExercicio2022 = 1'000;

constexpr Faixa stn2019SoDetalhe0000[] = {
    1, 90, {111, 115}, {120, 125}, 130, 140, {150, 152}, 190, {211, 215}, 220, 230, 240, 250, 290, 311, 312,
    390, 430, 450, 510, 520, 530, 540, 610, 620, 630, 910, 920, 930, 940, 950, 971, 972, 979, 980, 990,
};
constexpr FonteDetalhes stn2019Detalhadas[] = {
    {116, {0, 40, 60}},
    {117, {0, 40, 60}},
    {410, {0, 111, 121, 131, 211, 212, 213, 214, 215, 221, 222, 231, 232, 390, 511, 611, 621}},
    {420, {0, 111, 121, 131, 211, 212, 213, 214, 215, 221, 223, 231, 232, 390, 391, 511, 611, 621}},
};

constexpr Faixa stn2020SoDetalhe0000[] = {
    1, 90, {111, 115}, {120, 125}, 130, 140, {150, 152}, 190, {211, 213}, 220, 230, 240, 250, 290, 311, 312,
    390, 410, 420, 430, 450, 510, 520, 530, 540, 550, 560, 610, 620, 630, 910, 920, 930, 940, 950, 961, 962,
    971, 972, 979, 980, 990,
};
constexpr FonteDetalhes stn2020Detalhadas[] = {
    {116, {0, 40, 60}},
    {117, {0, 40, 60}},
    {214, {0, 2100}},
    {215, {0, 2100}},
};

// 2021: the 2020 list and these.
constexpr Faixa stn2021MaisSoDetalhe0000[] = {118, 119, 460};
constexpr FonteDetalhes stn2021MaisDetalhadas[] = {
    {129, {0, 40, 60}},
};

constexpr Faixa stn2022Fontes[] = {
    500, 501, {540, 544}, {550, 553}, {569, 576}, {599, 603}, 621, 622, {631, 636}, {659, 661}, 665, 669,
    {700, 711}, {749, 761}, {799, 803}, {860, 862}, 869, 880, 898, 899,
};

constexpr Faixa complementos2020[] = {
    1111, {1121, 1125}, 1131, 1132, 1141, 1151, 2111, {2121, 2125}, 2131, 2132, 2141, 2151, 3110, 3120,
};
// From 2022: the 2020 complements and these.
constexpr Faixa complementos2022Mais[] = {1001, 1002, 1070};

void incluirDetalhados(Codigos& lista, std::span<const Faixa> soDetalhe0000, std::span<const FonteDetalhes> detalhadas)
{
    for (qint64 exercicio : {1, 2}) {
        const qint64 base = exercicio * pesoExercicioDetalhado;
        for (const Faixa& f : soDetalhe0000)
            for (qint64 fonte = f.de; fonte <= f.ate; ++fonte)
                lista.push_back(base + fonte * 10'000);
        for (const FonteDetalhes& f : detalhadas)
            for (int d : f.detalhes)
                lista.push_back(base + qint64(f.fonte) * 10'000 + d);
    }
}

Codigos ordenada(Codigos lista)
{
    std::sort(lista.begin(), lista.end());
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    return lista;
}

const Codigos& lista2019()
{
    static const Codigos lista = [] {
        Codigos l;
        incluirDetalhados(l, stn2019SoDetalhe0000, stn2019Detalhadas);
        return ordenada(std::move(l));
    }();
    return lista;
}

const Codigos& lista2020()
{
    static const Codigos lista = [] {
        Codigos l;
        incluirDetalhados(l, stn2020SoDetalhe0000, stn2020Detalhadas);
        return ordenada(std::move(l));
    }();
    return lista;
}

const Codigos& lista2021()
{
    static const Codigos lista = [] {
        Codigos l = lista2020();
        incluirDetalhados(l, stn2021MaisSoDetalhe0000, stn2021MaisDetalhadas);
        return ordenada(std::move(l));
    }();
    return lista;
}

const Codigos& lista2022()
{
    static const Codigos lista = [] {
        Codigos l;
        for (qint64 exercicio : {1, 2, 9})
            for (const Faixa& f : stn2022Fontes)
                for (qint64 fonte = f.de; fonte <= f.ate; ++fonte)
                    l.push_back(exercicio * pesoExercicio2022 + fonte);
        return ordenada(std::move(l));
    }();
    return lista;
}

/// The year's source list; null before 2019.
const Codigos* listaDoAno(int ano)
{
    if (ano < 2019)
        return nullptr;
    if (ano == 2019)
        return &lista2019();
    if (ano == 2020)
        return &lista2020();
    if (ano == 2021)
        return &lista2021();
    return &lista2022();
}

bool contem(const Codigos& lista, qint64 codigo)
{
    return std::binary_search(lista.begin(), lista.end(), codigo);
}

/// A code as the checks compare it: its digits as a whole number, 0 when it
/// has none.
int codigoLido(const QString& F)
{
    QString digitos = leituraCodigos::somenteDigitos(F);
    if (digitos.isEmpty())
        digitos = QStringLiteral("0");
    return inteiro32(digitos);
}

/// 10010000 as 1.001.0000, 1500 as 1.500.
QString pontuado(qint64 codigo, bool detalhado)
{
    const QString s = QString::number(codigo);
    if (detalhado)
        return s.left(1) + u'.' + s.mid(1, 3) + u'.' + s.mid(4);
    return s.left(1) + u'.' + s.mid(1);
}

} // namespace

bool TVerificacoesCadastro::VALIDA_FONTESTN(const QString& F) const
{
    const Codigos* lista = listaDoAno(inteiro32(Mexer));
    if (!lista)
        return true;  // no list before 2019: the code is not read
    return contem(*lista, codigoLido(F));
}

bool TVerificacoesCadastro::VALIDA_COMPL_FONTESTN(const QString& F) const
{
    const int ano = inteiro32(Mexer);
    // Complement codes begin in 2020; before then, as the source check
    // before its lists, every code is accepted and none is read.
    if (ano < 2020)
        return true;
    const int codigo = codigoLido(F);
    if (ano >= 2022 && leituraCodigos::pertence(codigo, complementos2022Mais))
        return true;
    return leituraCodigos::pertence(codigo, complementos2020);
}

QString TVerificacoesCadastro::RETORNA_LISTA_FONTE_STN() const
{
    const int ano = inteiro32(Mexer);
    const Codigos* lista = listaDoAno(ano);
    if (!lista)
        return {};
    QStringList itens;
    itens.reserve(qsizetype(lista->size()));
    for (qint64 codigo : *lista)
        itens.append(u'\'' + pontuado(codigo, ano <= 2021) + u'\'');
    return itens.join(QStringLiteral(", "));
}

QString TVerificacoesCadastro::RETORNA_FONTE_STN(const QString& FONTE_STN)
{
    static const QString comandoFonteStn = QStringLiteral("SELECT * FROM FONTE_STN ORDER BY FONTE_STN");
    static const QString indiceFonteStn = QStringLiteral("FONTE_STN");

    QString resultado = FONTE_STN;
    // The code table is read once and kept in the dataset. The dataset is
    // shared with other operations: one left open over another statement is
    // read again over the code table.
    if (CDSAUX->ativo() && CDSAUX->comandoSql() != comandoFonteStn)
        CDSAUX->fechar();
    if (!CDSAUX->ativo()) {
        CDSAUX->setComandoSql(comandoFonteStn);
        CDSAUX->abrir();
        if (!CDSAUX->indices().contains(indiceFonteStn, Qt::CaseInsensitive))
            CDSAUX->adicionarIndice(indiceFonteStn, QStringLiteral("FONTE_STN"));
        CDSAUX->setIndice(indiceFonteStn);
    }
    if (!leituraCodigos::branco(FONTE_STN) && inteiro32(Mexer) == 2019) {
        if (CDSAUX->localizar(QStringLiteral("FONTE_STN"), {FONTE_STN + QStringLiteral(".0000")}))
            resultado = CDSAUX->campo(QStringLiteral("FONTE_STN")).texto();
        else
            resultado.clear();
    }
    return resultado;
}
