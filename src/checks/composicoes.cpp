// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The MA compositions are written as the state's tables give them: the 2018
// list, the 2019 list as changes to it, and from 2020 the 2019 list (plus
// new entries) with the detail widened to nine characters: the group digit,
// the two-digit code and the six-digit detail.
#include "composicoes.h"

#include "leituracodigos.h"
#include "verificacoes_cadastro.h"

#include <algorithm>

namespace {

/// Compositions of the 2018-2019 form: use identifier, group, code, and the
/// first and last six-digit detail of a consecutive run.
struct Composicoes6 {
    int uso;
    int grupo;
    int codigo;
    int detalheDe;
    int detalheAte;
};

constexpr Composicoes6 lista2018[] = {
    {0, 1, 0, 0, 0},    {0, 1, 1, 0, 0},    {0, 1, 2, 0, 0},    {0, 1, 5, 15, 16},  {0, 1, 14, 8, 14},
    {0, 1, 15, 49, 53}, {0, 1, 16, 0, 0},   {0, 1, 17, 0, 0},   {0, 1, 18, 0, 0},   {0, 1, 19, 0, 0},
    {0, 1, 22, 54, 57}, {0, 1, 23, 54, 57}, {0, 1, 24, 54, 57}, {0, 1, 25, 54, 57}, {0, 1, 29, 0, 0},
    {0, 1, 30, 0, 0},   {0, 1, 31, 0, 0},   {0, 1, 40, 0, 0},   {0, 1, 90, 21, 24}, {0, 1, 91, 25, 28},
    {0, 1, 92, 0, 0},   {0, 1, 93, 0, 0},   {0, 2, 3, 0, 0},    {0, 2, 12, 0, 0},   {0, 2, 13, 0, 0},
    {0, 2, 92, 0, 0},   {0, 2, 93, 0, 0},
};

constexpr Composicoes6 sem2019[] = {{0, 1, 14, 8, 14}};

constexpr Composicoes6 com2019[] = {
    {0, 1, 14, 1, 2}, {0, 1, 32, 0, 0}, {0, 1, 35, 0, 1}, {0, 1, 35, 99, 99}, {0, 2, 0, 0, 0}, {0, 2, 4, 0, 0},
};

constexpr Composicoes6 com2020[] = {
    {0, 1, 14, 3, 4}, {0, 1, 15, 54, 59}, {0, 1, 29, 1, 1}, {0, 1, 32, 1, 1}, {0, 1, 33, 0, 0},
    {0, 1, 34, 0, 0}, {0, 1, 36, 2, 2},   {0, 1, 37, 0, 0}, {0, 2, 24, 54, 55},
};

/// Each composition of the runs, with a six-digit detail or, widened, a
/// nine-digit one.
template <typename Runs>
QStringList expandir(const Runs& runs, bool nove)
{
    QStringList l;
    for (const Composicoes6& c : runs)
        for (int d = c.detalheDe; d <= c.detalheAte; ++d) {
            const int detalhe = nove ? (c.grupo * 100 + c.codigo) * 1'000'000 + d : d;
            l.append(QStringLiteral("%1.%2.%3.%4")
                         .arg(c.uso)
                         .arg(c.grupo)
                         .arg(c.codigo, 2, 10, QLatin1Char('0'))
                         .arg(detalhe, nove ? 9 : 6, 10, QLatin1Char('0')));
        }
    return l;
}

QStringList ordenada(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

const QStringList& composicoes2018()
{
    static const QStringList l = ordenada(expandir(lista2018, false));
    return l;
}

/// The 2019 compositions, in the six-digit (2019) or nine-digit form.
QStringList composicoes2019(bool nove)
{
    QStringList l = expandir(lista2018, nove);
    for (const QString& s : expandir(sem2019, nove))
        l.removeAll(s);
    l.append(expandir(com2019, nove));
    return l;
}

const QStringList& lista2019()
{
    static const QStringList l = ordenada(composicoes2019(false));
    return l;
}

const QStringList& lista2020()
{
    static const QStringList l = ordenada(composicoes2019(true) + expandir(com2020, true));
    return l;
}

/// Puts zeros in front of the text until it is as wide as largura; never cuts.
QString& CompletaZerosEsquerda(QString& texto, qsizetype largura)
{
    if (texto.size() < largura)
        texto.prepend(QString(largura - texto.size(), QLatin1Char('0')));
    return texto;
}

} // namespace

QStringList composicoes(const QString& UF, const QString& Mexer)
{
    if (UF != QLatin1String("MA"))
        return {};
    const int ano = leituraCodigos::inteiro32(Mexer);
    if (ano < 2018)
        return {};
    if (ano == 2018)
        return composicoes2018();
    if (ano == 2019)
        return lista2019();
    return lista2020();
}

bool composicaoValida(const QString& UF, const QString& Mexer, QString& Foniduso, QString& FONGRUPO,
                      QString& Foncodigo, QString& FONRO)
{
    if (UF != QLatin1String("MA"))
        return true;
    const int ano = leituraCodigos::inteiro32(Mexer);
    if (ano < 2018 || ano > 2020)
        return true;
    const QString composicao = CompletaZerosEsquerda(Foniduso, 1) + u'.' + CompletaZerosEsquerda(FONGRUPO, 1) + u'.'
                               + CompletaZerosEsquerda(Foncodigo, 2) + u'.'
                               + CompletaZerosEsquerda(FONRO, ano == 2020 ? 9 : 6);
    return composicoes(UF, Mexer).contains(composicao, Qt::CaseInsensitive);
}

QString composicaoValidaString(const QString& UF, const QString& Mexer, const QString& Desdobro)
{
    QString texto;
    int contador = 0;
    for (const QString& c : composicoes(UF, Mexer)) {
        if (Desdobro.isEmpty() || c.contains(Desdobro)) {
            if (contador > 4) {
                texto += u'\r';
                contador = 0;
            }
            texto += c + QStringLiteral("  ");
        }
        ++contador;
    }
    return texto;
}

QStringList TVerificacoesCadastro::Composicoes(const QString& UF) const
{
    return composicoes(UF, Mexer);
}

bool TVerificacoesCadastro::Composicao_valida(QString& Foniduso, QString& FONGRUPO, QString& Foncodigo,
                                              QString& FONRO) const
{
    return composicaoValida(UF, Mexer, Foniduso, FONGRUPO, Foncodigo, FONRO);
}

QString TVerificacoesCadastro::Composicao_valida_string(const QString& Desdobro) const
{
    return composicaoValidaString(UF, Mexer, Desdobro);
}
