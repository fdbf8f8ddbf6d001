// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The tables below are the court's auxiliary tables row by row. The list
// text of a row is what a refusal quotes; it is kept exactly as the court's
// table writes it, irregular spacing, "ou" and "e" included.
#include "combinacoespi.h"

#include "leituracodigos.h"
#include "verificacoes_cadastro.h"

#include <initializer_list>
#include <span>

namespace {

using leituraCodigos::aparado;
using leituraCodigos::branco;
using leituraCodigos::Faixa;
using leituraCodigos::inteiro32;
using leituraCodigos::pertence;

/// The number of a code: trimmed, then read as an integer.
int numero(const QString& codigo)
{
    // The tables hold numbers, so both sides of a comparison are numbers too: the source that the
    // court's list writes as "001" is the entry 1.
    return inteiro32(aparado(codigo));
}

QString entreAspas(const QString& texto)
{
    return u'"' + texto + u'"';
}

// ---------------------------------------------------------------------------
// Source of funds and application group

/// Sources, the application groups valid with them (none listed: every group,
/// not examined) and the list text of a refusal.
struct FonteGrupos {
    // An entry is a single number or an inner pair that stands for a range. {1, 901} is therefore
    // two sources, while {{115, 119}, 130, 140} is the range 115 to 119 followed by two single
    // sources. Dropping or adding a pair of braces changes which sources a row covers.
    std::initializer_list<Faixa> fontes;
    // An empty list and {0} are opposites: the first lets any group through, the second admits
    // only the group numbered 0, written "000".
    std::initializer_list<Faixa> grupos;
    // Shown to the user but never parsed; nothing compares it with the numbers beside it, so a
    // change to a row has to be made in both places.
    const char* texto;
};

// Sources 1 to 11 share their row with the source 900 higher, with one exception: 8 also admits
// the groups 230 and 240, which 908 does not, so these two have separate rows.
const FonteGrupos ate2017[] = {
    {{1, 901}, {100, 120, 130, 131, 200, 300, 340, 400, 500}, "100,120,130,131,200,300,340,400,500"},
    {{2, 5, 902, 905}, {110}, "110"},
    {{3, 903}, {110, 400, 410}, "110,400,410"},
    {{4, 6, 904, 906}, {100}, "100"},
    {{7, 907}, {100, 200, 300}, "100,200,300"},
    {{8}, {200, 210, 220, 230, 240}, "200,210,220,230,240"},
    {{908}, {200, 210, 220}, "200,210,220"},
    {{9, 909}, {230, 240, 250, 260, 270, 280}, "230,240,250,260,270,280"},
    {{10, 910}, {300, 310, 320, 330, 340}, "300,310,320,330,340"},
    {{11, 911}, {500, 510, 520, 530}, "500,510,520,530"},
};

// The pairs here without inner braces, such as {110, 114}, are two separate sources: 111 has no
// row and is refused, while 112 and 113 have rows of their own.
const FonteGrupos de2018[] = {
    {{1},
     {100, 120, 135, 140, 150, 160, 170, 200, 215, 220, 300, 315, 340, 345, 400},
     "100, 120, 135, 140, 150, 160, 170, 200, 215, 220, 300, 315, 340, 345, 400"},
    {{110, 114}, {230, 240, 270, 280}, "230, 240, 270 , 280"},
    {{112}, {230, 270}, "230, 270"},
    {{113}, {240, 280}, "240,280"},
    {{{115, 119}, 130, 140}, {200}, "200"},
    {{120}, {210}, "210"},
    {{190}, {200, 230, 240}, "200, 230, 240"},
    {{210, 221, 230, 240, 290}, {300}, "300"},
    {{220}, {310}, "310"},
    {{311, 390}, {400}, "400"},
    {{312}, {410}, "410"},
    {{410}, {135, 150, 540, 550}, "135,150,540,550"},
    {{420}, {540, 560}, "540,560"},
    {{910}, {100, 200, 300, 340, 400}, "100, 200, 300, 340, 400"},
    {{920}, {100, 115, 400}, "100,115,400"},
    {{930}, {130, 135, 150, 160, 170, 550, 560}, "130, 135, 150, 160, 170, 550, 560"},
    {{940}, {110, 115}, "110,115"},
    {{950, 960, 990}, {115, 120}, "115,120"},
    {{970, 980}, {0}, "000"},
};

// The range 120 to 124 stops short of 125, which belongs to the next row but one group away: 124
// goes with group 115 and 125 with group 110.
const FonteGrupos de2019[] = {
    {{1},
     {100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400},
     "100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400"},
    {{90},
     {100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400},
     "100, 110, 115, 120, 135, 140, 150, 160, 170, 210,  310, 400"},
    {{110, 114}, {215, 220, 230, 240, 270, 280}, "215, 220, 230, 240, 270, 280"},
    {{112}, {230, 270}, "230, 270"},
    {{113}, {215, 220, 240, 280}, "215,220,240,280"},
    {{{120, 124}, 130, 140, 212, 213, 221, 230, 240, 610, 920}, {115}, "115"},
    {{125, 220, 312, 510, 520}, {110}, "110"},
    {{190, 214, 215, 290, 940}, {115, 116}, "115,116"},
    {{311, 390}, {116, 400}, "116,400"},
    {{410}, {135, 150, 550}, "135,150,550"},
    {{420}, {560}, "560"},
    {{430}, {540}, "540"},
    {{530}, {100, 115, 120}, "100,115,120"},
    {{620, 630, 950}, {115, 120}, "115,120"},
    {{910}, {100, 200, 215, 220, 300, 315, 340, 345, 400}, "100, 200, 215, 220, 300, 315, 340, 345, 400"},
    {{930}, {130, 135, 150, 160, 170, 540, 550, 560}, "130, 135, 150, 160, 170, 540, 550, 560"},
    {{970, 980}, {0}, "000"},
    {{990}, {115, 116, 120}, "115,116,120"},
};

/// 2020 and 2021; the sources 118, 119 and 129 exist only from 2021.
const FonteGrupos de2020[] = {
    {{1},
     {100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400},
     "100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, 345, 400"},
    {{90},
     {100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400},
     "100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400"},
    {{112, 114, 118}, {230, 270}, "230, 270"},
    {{113, 115, 119}, {215, 220, 240, 280}, "215,220,240,280"},
    {{116, 117, 129}, {215, 220, 230, 240, 270, 280}, "215, 220, 230, 240, 270, 280"},
    {{{120, 124}, 130, 140, 190, {212, 215}, 221, 230, 240, 290, 610, 920, 940, 961, 962}, {115}, "115"},
    {{125, 220, 312, 510, 520}, {110}, "110"},
    {{311, 390}, {400}, "400"},
    {{410}, {135, 150, 550}, "135,150,550"},
    {{420}, {560}, "560"},
    {{430}, {540}, "540"},
    {{530}, {100, 115, 120}, "100,115,120"},
    {{550}, {100}, "100"},
    {{620, 630, 950, 990}, {115, 120}, "115,120"},
    {{910}, {100, 200, 215, 220, 300, 315, 340, 345, 400}, "100, 200, 215, 220, 300, 315, 340, 345, 400"},
    {{930}, {130, 135, 150, 160, 170, 540, 550, 560}, "130, 135, 150, 160, 170, 540, 550, 560"},
    {{971, 972, 979, 980}, {0}, "000"},
};

// The row of 860 to 862, 869 and 898 has no groups, so any group passes and its list text is never
// quoted. A source in no row at all is refused instead, so leaving a source out is not the same as
// leaving it unrestricted.
const FonteGrupos de2022[] = {
    {{500}, {120, 200, 215, 220, 300, 315, 999, 1501}, "120, 1501, 200, 215, 220, 300, 315,999"},
    {{501}, {120, 150, 999}, "120, 150, 999"},
    {{540, 541}, {215, 220, 230, 999}, "215, 220, 230, 999"},
    {{542}, {215, 220, 230, 999}, "215, 220, 230 ou 999"},
    {{543}, {215, 220, 999}, "215, 220 ou 999"},
    {{544, {550, 553}, {569, 576}, {599, 603}, 621, 622, {631, 636}, {659, 661}, 665, 669, {700, 710}, 749,
      754, 757, 758, 801, 802},
     {999},
     "999"},
    {{{750, 753}, 759, 761, 799, 899}, {120, 999}, "120,999"},
    {{755, 756, 800}, {150, 999}, "150,999"},
    {{{860, 862}, 869, 898}, {}, ""},
    {{880}, {200, 215, 220, 300, 315, 999}, "200, 215, 220, 300, 315 ou 999"},
};

// Chooses the table by year. The first and the last are open-ended: a year before 2017 uses the
// 2017 rows, and a year after 2022 goes on using those of 2022 until a new branch is added ahead
// of the last return. The span only views an array with static lifetime, so it can be returned.
std::span<const FonteGrupos> tabelaFonteGrupos(int ano)
{
    if (ano <= 2017)
        return ate2017;
    if (ano == 2018)
        return de2018;
    if (ano == 2019)
        return de2019;
    if (ano <= 2021)
        return de2020;
    return de2022;
}

// Returns the row that lists the source, or null when the year does not know it. The pointer leads
// into the static tables, so it stays valid and is not to be freed.
const FonteGrupos* linhaDaFonte(int ano, int fonte)
{
    // 2020 and 2021 share one table, so the sources that start in 2021 are held back here. Source
    // 118 with group 230 is thus refused in 2020 and accepted in 2021.
    if (ano == 2020 && (fonte == 118 || fonte == 119 || fonte == 129))
        return nullptr;
    // The search ends at the first row that lists the source; a second row for it in the same
    // table would never be reached.
    for (const FonteGrupos& l : tabelaFonteGrupos(ano))
        if (pertence(fonte, l.fontes))
            return &l;
    return nullptr;
}

// Serves two refusals, a blank group and an unknown source, and quotes the source as the caller
// wrote it, not as the number that was looked up.
QString fonteInvalida(const QString& FONGRUPO)
{
    return QStringLiteral("Fonte de recurso ") + entreAspas(FONGRUPO) + QStringLiteral(" inválido para o TELMIR!");
}

// ---------------------------------------------------------------------------
// Source complement and source of funds

enum class Fontes {
    Todas,   // every source, not examined
    Somente, // only the sources listed
    Exceto,  // every source but those listed
};

// One row may serve several complements. Its rule decides how the sources are read: as those
// admitted, as those refused, or not at all.
struct ComplementoFontes {
    std::initializer_list<int> complementos;
    // With Exceto the sources below are the forbidden ones, so the same list under Somente would
    // mean the reverse.
    Fontes regra;
    std::initializer_list<Faixa> fontes;
    const char* texto;
};

/// 2020 and 2021; the complement 2100 exists only from 2021.
const ComplementoFontes complementos2020[] = {
    {{0}, Fontes::Todas, {}, ""},
    {{1111, 1121}, Fontes::Somente, {1, 90, 410, 930, 940, 990}, "001, 090, 410, 930, 940, 990"},
    {{2100}, Fontes::Somente, {214, 215}, "214, 215"},
    {{2111, 2121}, Fontes::Somente, {1, 90, 420, 930, 940, 990}, "001, 090, 420, 930, 940, 990"},
    {{3111}, Fontes::Somente, {214, 215, 220, 221, 290}, "214, 215, 220, 221, 290"},
    {{3112},
     Fontes::Somente,
     {124, 125, 190, 311, 312, 390, 510, 550, 940, 990},
     "124, 125, 190, 311, 312, 390, 510, 550, 940, 990"},
    {{3120},
     Fontes::Somente,
     {124, 125, 190, 214, 215, 220, 221, 290, 311, 312, 390, 510, 940, 990},
     "124, 125, 190, 214, 215, 220, 221, 290, 311, 312, 390, 510, 940, 990"},
    {{9110}, Fontes::Somente, {190}, "190"},
    {{9120}, Fontes::Somente, {990}, "990"},
    {{9130}, Fontes::Somente, {940}, "940"},
    {{9999}, Fontes::Exceto, {410, 420}, "410,420"},
};

// Complements 2100, 9110 and 9130 have no row here, so they are refused in 2022 although the table
// of the years before knows them. The ranges include both ends, as the text of 3111 spells out:
// {600, 603} stands for 600, 601, 602 and 603.
const ComplementoFontes complementos2022[] = {
    {{0}, Fontes::Todas, {}, ""},
    {{1111, 1121},
     Fontes::Somente,
     {500, 501, 749, 755, 756, 799, 800, 899},
     "500, 501, 749, 755, 756, 799, 800, 899"},
    {{2111, 2121},
     Fontes::Somente,
     {500, 501, 749, 755, 756, 799, 801, 899},
     "500, 501, 749, 755, 756, 799, 801, 899"},
    {{3111}, Fontes::Somente, {{600, 603}, 631, 659}, "600, 601, 602, 603, 631 ou 659"},
    {{3112},
     Fontes::Somente,
     {569, 570, 599, 660, 665, 669, 700, 706, 749, 799, 899},
     "569, 570, 599, 660, 665, 669, 700, 706, 749, 799 ou 899"},
    {{3120},
     Fontes::Somente,
     {569, 570, {599, 603}, 631, 659, 660, 665, 669, 700, 749, 799, 899},
     "569, 570, 599, 600, 601, 602, 603, 631, 659,660, 665, 669, 700, 749, 799, 899"},
    {{9120}, Fontes::Somente, {899}, "899"},
    {{9999}, Fontes::Exceto, {800, 801}, "800 e 801"},
};

// Gives the static row of a complement, or null when the year does not have it. The caller lets
// only 2020 to 2022 through; the choice of table below relies on that, since a year other than
// 2022 gets the older one.
const ComplementoFontes* linhaDoComplemento(int ano, int complemento)
{
    if (ano == 2020 && complemento == 2100)
        return nullptr;
    // The two arrays differ in type, so one side is made a span explicitly and the other converts
    // to it; without this the conditional has no common type.
    const std::span<const ComplementoFontes> tabela =
        ano == 2022 ? std::span<const ComplementoFontes>(complementos2022) : complementos2020;
    for (const ComplementoFontes& l : tabela)
        for (int c : l.complementos)
            if (c == complemento)
                return &l;
    return nullptr;
}

} // namespace

// Tells whether the group may go with the source in the year. On true MSG is empty, on false it
// holds the refusal to show. In 2018, source 112 with group 270 passes, while with 240 it is
// refused and the message quotes "230, 270".
bool validaVingrupoTelmirPI(const QString& Mexer, const QString& FONGRUPO, const QString& VINGRUPO, QString& MSG)
{
    MSG.clear();
    // Tested before the source is looked up, so a blank group is refused even for a source that
    // would accept any group, such as 860 in 2022.
    if (branco(VINGRUPO)) {
        MSG = fonteInvalida(FONGRUPO);
        return false;
    }
    const int ano = inteiro32(Mexer);
    const FonteGrupos* linha = linhaDaFonte(ano, numero(FONGRUPO));
    if (!linha) {
        // A source the year's table does not know admits no group.
        MSG = fonteInvalida(FONGRUPO);
        return false;
    }
    // The test for an empty list has to stand beside the membership test: a number belongs to no
    // empty list, so the unrestricted sources would otherwise be refused.
    if (linha->grupos.size() == 0 || pertence(numero(VINGRUPO), linha->grupos))
        return true;
    MSG = QStringLiteral("Conforme tabela auxiliar do TELMIR as possíveis combinações corretas para a Fonte ")
          + entreAspas(FONGRUPO) + QStringLiteral(" seriam apenas os grupos de código de aplicação ")
          + entreAspas(QString::fromUtf8(linha->texto));
    return false;
}

// Checks the complement against the source of funds. In 2021 complement 2100 with source 214
// passes; in 2020 the same pair is refused, because that complement has no row yet.
bool validaComplFonteTelmirPI(const QString& Mexer, const QString& FONGRUPO, const QString& FONRO, QString& MSG)
{
    MSG.clear();
    const int ano = inteiro32(Mexer);
    // The court's table of complements covers 2020 to 2022; outside it no
    // combination is restricted.
    if (ano < 2020 || ano > 2022)
        return true;
    // A blank complement is read as number 0, whose row admits every source, so leaving it out is
    // accepted. The quoted text of a refusal uses this same variable.
    const QString complemento = branco(FONRO) ? QStringLiteral("0000") : FONRO;
    const ComplementoFontes* linha = linhaDoComplemento(ano, numero(complemento));
    QString lista;
    // Starts as refused so that a complement without a row, which skips the switch, ends in the
    // refusal and not in acceptance.
    bool valido = false;
    if (linha) {
        switch (linha->regra) {
        case Fontes::Todas:
            return true;
        case Fontes::Somente:
            valido = pertence(numero(FONGRUPO), linha->fontes);
            break;
        case Fontes::Exceto:
            // Complement 9999 in 2022 refuses 800 and 801 and takes any other number, even one
            // that the table of sources does not know, since that table is not consulted here.
            valido = !pertence(numero(FONGRUPO), linha->fontes);
            break;
        }
        if (!valido)
            lista = entreAspas(QString::fromUtf8(linha->texto));
    }
    if (valido)
        return true;
    MSG = QStringLiteral("Conforme tabela auxiliar do TELMIR as possíveis combinações corretas para o complemnto de "
                         "fonte ")
          + entreAspas(complemento) + QStringLiteral(" seriam apenas as Fontes ") + lista;
    return false;
}

// The rule itself keeps no state; the member only supplies Mexer as the year. MSG is overwritten
// on each call, so an earlier message does not survive.
bool TVerificacoesCadastro::VALIDA_VINGRUPO_TELMIR_PI(const QString& FONGRUPO, const QString& VINGRUPO,
                                                      QString& MSG) const
{
    return validaVingrupoTelmirPI(Mexer, FONGRUPO, VINGRUPO, MSG);
}

// Shares the year with the group check above but not its outcome: a pair of source and complement
// can pass here while the source's group is refused there, so a caller that needs both has to call
// both.
bool TVerificacoesCadastro::VALIDA_COMPL_FONTE_TELMIR_PI(const QString& FONGRUPO, const QString& FONRO,
                                                         QString& MSG) const
{
    return validaComplFonteTelmirPI(Mexer, FONGRUPO, FONRO, MSG);
}
