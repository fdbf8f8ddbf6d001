// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The checks of the parts of a source-of-funds classification: the use
// identifier (FONINDUSO), the source group (FONGRUPO) and the source detail
// code (FONCODIGO), by the entity's state and exercise year.
//
// Each check tries its states in a fixed order; the first that matches the
// entity decides, and a state without rules accepts every code without
// converting anything. The lists keep the shape in which the states' tables
// give them (runs of codes).
#include "leituracodigos.h"
#include "verificacoes_cadastro.h"

#include <QSet>

using leituraCodigos::branco;
using leituraCodigos::Faixa;
using leituraCodigos::inteiro32;
using leituraCodigos::pertence;

namespace {

// The group list of the 2022 standard (73 values).
constexpr Faixa grupos2022[] = {
    500, 501, {540, 544}, {550, 553}, {569, 576}, {599, 603}, 621, 622, {631, 636}, {659, 661}, 665, 669,
    {700, 710}, {749, 761}, {799, 803}, {860, 862}, 869, 880, 898, 899,
};

// The detail list of the 2022 standard (26 values).
constexpr Faixa detalhes2022[] = {
    0, 1001, 1002, 1070, 1111, {1121, 1125}, 1131, 1132, 1141, 1151,
    2111, {2121, 2125}, 2131, 2132, 2141, 2151, 3110, 3120,
};

// The ends of a run count as members: {540, 544} stands for five groups. The list is shared by
// several states and, for RO and MT, by the check of the detail code, so a change here reaches all
// of them.
bool emGrupos2022(int n)
{
    return pertence(n, grupos2022);
}

/// The 2022 group list without 760 and 803 (CE and PI).
bool emGrupos2022Sem760e803(int n)
{
    // Leaves 73 - 2 = 71 groups, the row count that tabelasRetidas gives for PI from 2022. The two
    // are taken out here because both lie inside runs of the shared list, {749, 761} and {799,
    // 803}.
    return n != 760 && n != 803 && emGrupos2022(n);
}

// Used for PB, RN, RR and TO from 2022. RN takes codes out of it and TO adds some, so those
// differences stay with the state and not in the list.
bool emDetalhes2022(int n)
{
    return pertence(n, detalhes2022);
}

// Exact comparison of the state's letters, case included.
bool eh(const QString& uf, const char* estado)
{
    return uf == QLatin1String(estado);
}

} // namespace

// Returns only a verdict and leaves any message to the caller. Where a year stands in the same
// condition as the state, a year outside it falls through to the final true: CE in 2018 accepts
// any use, while in 2019 it takes 1 or 2.
bool TVerificacoesCadastro::VALIDA_IDUSO_FR(const QString& X) const
{
    // Both conversions are functions so that they happen only where a rule asks for the number. A
    // state without rules reaches the end without converting the year or the code, and PA never
    // converts the year.
    const auto ano = [this] { return inteiro32(Mexer); };
    const auto numero = [&X] { return inteiro32(X); };

    // The empty test comes first, so an empty code is refused without being converted. It catches
    // only a text of length zero, not one made of spaces.
    if (eh(UF, "PA"))
        return !X.isEmpty() && pertence(numero(), {{0, 5}});
    if (eh(UF, "MG")) {
        if (X.isEmpty())
            return false;
        // The exemption follows the empty test: such an entity may use any code, but it must give
        // one.
        if (Verifica_CamaraTelvoMG())
            return true;
        return pertence(numero(), {{0, 4}});
    }
    if (eh(UF, "MS")) {
        // MS is the state here whose use may be left out, up to 2021; from 2022 on an empty one is
        // refused.
        if (X.isEmpty())
            return ano() < 2022;
        if (ano() <= 2013)
            return pertence(numero(), {1, 2});
        return pertence(numero(), {{0, 5}});
    }
    if (eh(UF, "MA")) {
        if (X.isEmpty())
            return false;
        // Up to 2019 any use that is not empty passes. In 2020 and 2021 only 0 does, and from 2022
        // the uses are 1, 2 and 9, the ones the loader writes for MA.
        if (ano() < 2020)
            return true;
        if (ano() <= 2021)
            return numero() == 0;
        return pertence(numero(), {1, 2, 9});
    }
    if (eh(UF, "MT")) {
        if (X.isEmpty())
            return false;
        // The year is compared as text here, so MT's uses are checked without converting it.
        if (Mexer == QLatin1String("2015"))
            return pertence(numero(), {{0, 5}});
        if (Mexer == QLatin1String("2022"))
            return pertence(numero(), {{1, 9}});
        // Every year other than 2015 and 2022 ends here: 0 to 6 and 9 are eight uses, the count in
        // tabelasRetidas for 2016 to 2020.
        return pertence(numero(), {{0, 6}, 9});
    }
    if (eh(UF, "GO"))
        return !X.isEmpty() && pertence(numero(), {{0, 5}});
    if (eh(UF, "RN") && ano() >= 2019 && ano() <= 2020)
        return pertence(numero(), {1, 2});
    if (eh(UF, "RN") && ano() >= 2022)
        return !X.isEmpty() && pertence(numero(), {1, 2, 9});
    if (eh(UF, "CE") && ano() >= 2019)
        return !X.isEmpty() && pertence(numero(), {1, 2});
    if (eh(UF, "PI")) {
        if (ano() >= 2019 && ano() <= 2021)
            return pertence(numero(), {1, 2});
        if (ano() >= 2022)
            return !X.isEmpty() && pertence(numero(), {1, 2, 9});
        // Before 2019 PI refuses every use, whereas TO below accepts every one in the years before
        // its list begins.
        return false;
    }
    if (eh(UF, "TO")) {
        if (ano() >= 2022)
            return pertence(numero(), {1, 2, 9});
        return true;
    }
    if (eh(UF, "RR") && ano() >= 2019 && ano() <= 2021)
        return !X.isEmpty() && pertence(numero(), {1, 2});
    if (eh(UF, "RR") && ano() >= 2022)
        return pertence(numero(), {1, 2, 9});
    if (eh(UF, "PB") && ano() >= 2022)
        return pertence(numero(), {1, 2, 9});
    // 0 to 6 are seven uses, as tabelasRetidas counts for RO from 2022. Before that year any use
    // passes.
    if (eh(UF, "RO") && ano() >= 2022)
        return pertence(numero(), {{0, 6}});
    return true;
}

// Follows the same plan as VALIDA_IDUSO_FR, but tests for a blank code with branco instead of
// isEmpty. Within a state the years are tested in order, so a later test such as "<= 2017" relies
// on the earlier ones having returned.
bool TVerificacoesCadastro::VALIDA_GRUPO_FR(const QString& X) const
{
    const auto ano = [this] { return inteiro32(Mexer); };
    const auto numero = [&X] { return inteiro32(X); };

    if (eh(UF, "CE")) {
        // CE refuses every group before 2022, also one that is not blank.
        if (branco(X) || ano() < 2022)
            return false;
        return emGrupos2022Sem760e803(numero());
    }
    if (eh(UF, "PB")) {
        // Compared as text, so "1" passes and "01" does not. A blank code equals neither and needs
        // no test of its own.
        if (ano() >= 2018 && ano() <= 2021)
            return X == QLatin1String("1") || X == QLatin1String("2");
        if (ano() >= 2022)
            return emGrupos2022(numero());
        // PB has no group list before 2018: a code is asked for, nothing
        // more is known.
        return !branco(X);
    }
    if (eh(UF, "PI")) {
        // This comes before the blank test, so up to 2013 even a blank group passes.
        if (ano() <= 2013)
            return true;
        if (branco(X))
            return false;
        const int n = numero();
        // Covers 2014 to 2017, as the earlier years have already returned. The second run is the
        // first with 900 added: 1 to 11 and 901 to 911.
        if (ano() <= 2017)
            return pertence(n, {{1, 11}, {901, 911}});
        if (ano() == 2018)
            return pertence(n, {1, 110, {112, 120}, 130, 140, 190, 210, 220, 221, 230, 240, 290, 311, 312, 390,
                                410, 420, 910, 920, 930, 940, 950, 960, 970, 980, 990});
        if (ano() == 2019)
            return pertence(n, {1, 90, 110, {112, 114}, {120, 125}, 130, 140, 190, {212, 215}, 220, 221, 230, 240,
                                290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 610, 620, 630, 910, 920, 930,
                                940, 950, 970, 980, 990});
        if (ano() == 2020)
            return pertence(n, {1, 90, {112, 117}, {120, 125}, 130, 140, 190, {212, 215}, 220, 221, 230, 240, 290,
                                311, 312, 390, 410, 420, 430, 510, 520, 530, 550, 610, 620, 630, 910, 920, 930,
                                940, 950, 961, 962, 971, 972, 979, 980, 990});
        // Compared with 2020 this adds 118, 119 and 129, the first two by closing the gap between
        // {112, 117} and {120, 125}.
        if (ano() == 2021)
            return pertence(n, {1, 90, {112, 125}, 129, 130, 140, 190, {212, 215}, 220, 221, 230, 240, 290, 311,
                                312, 390, 410, 420, 430, 510, 520, 530, 550, 610, 620, 630, 910, 920, 930, 940,
                                950, 961, 962, 971, 972, 979, 980, 990});
        return emGrupos2022Sem760e803(n);
    }
    if (eh(UF, "TO")) {
        if (ano() < 2022)
            return true;
        return !branco(X) && emGrupos2022(numero());
    }
    if (eh(UF, "RR")) {
        if (ano() <= 2013)
            return true;
        if (branco(X))
            return false;
        // With this setting any group passes from 2014 on, but a blank one has already been
        // refused above.
        if (vUtilizaPlanoPadrao)
            return true;
        const int n = numero();
        if (ano() <= 2016)
            return pertence(n, {{1, 11}, {901, 911}});
        if (ano() == 2017)
            return pertence(n, {{1, 17}, {901, 915}, 917});
        if (ano() == 2018)
            return pertence(n, {1, {111, 121}, 130, 140, 190, {211, 221}, 230, 240, 290, 311, 312, 390, 410, 420,
                                450, 910, 920, 930, 940, 950, 970, 980, 990});
        // Serves 2019 and 2020 alike. The list of 2021 below differs from it by 116, 117, 129, 961
        // and 962.
        if (ano() <= 2020)
            return pertence(n, {1, 90, {111, 115}, {118, 125}, 130, 140, {150, 152}, 190, {211, 215}, 220, 230,
                                240, 250, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 550, 610, 620,
                                630, 910, 920, 930, 940, 950, 971, 972, 979, 980, 990});
        if (ano() == 2021)
            return pertence(n, {1, 90, {111, 125}, 129, 130, 140, {150, 152}, 190, {211, 215}, 220, 230, 240, 250,
                                290, 311, 312, 390, 410, 420, 430, 510, 520, 530, 540, 550, 610, 620, 630, 910,
                                920, 930, 940, 950, 961, 962, 971, 972, 979, 980, 990});
        return emGrupos2022(n);
    }
    if (eh(UF, "RO")) {
        // RO's table begins in 2016; a blank code, and any code before
        // then, is not a known group.
        if (ano() < 2016 || branco(X))
            return false;
        // From 2022 RO gives the values 1, 2 and 9 as its group, and the groups of the 2022
        // standard stand in its detail code, so VALIDA_CODIGO_FR checks those.
        if (ano() >= 2022)
            return pertence(numero(), {1, 2, 9});
        return pertence(numero(), {{1, 3}, 6, 9});
    }
    if (eh(UF, "RN")) {
        // RN's groups are three characters long, blanks counted.
        if (branco(X))
            return false;
        // The length is taken from the text as given, while the list compares numbers. "90" is
        // refused for having two characters although 90 is on the list.
        if (ano() == 2021)
            return X.size() == 3
                   && pertence(numero(), {1, 90, {111, 115}, {118, 125}, 130, 140, {150, 152}, 190, {211, 215},
                                          220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 510, 520, 530,
                                          540, 550, 560, 610, 620, 630, 910, 920, 930, 940, 950, 961, 962, 971,
                                          972, 979, 980, 990});
        if (ano() >= 2022)
            return X.size() == 3 && emGrupos2022(numero());
        // No group list before 2021.
        return true;
    }
    if (eh(UF, "MA")) {
        if (branco(X))
            return false;
        // Three periods follow each other: 0 to 6 up to 2019, 1 and 2 in 2020 and 2021, then the
        // 2022 standard.
        if (ano() <= 2019)
            return pertence(numero(), {{0, 6}});
        if (ano() <= 2021)
            return pertence(numero(), {1, 2});
        return emGrupos2022(numero());
    }
    if (eh(UF, "PA"))
        return !branco(X) && pertence(numero(), {{1, 3}, 6, 9});
    if (eh(UF, "SP")) {
        if (branco(X))
            return false;
        // 2021 adds 19 to the list of 2018, and 2018 added 8 and 98 to the one before. The second
        // run is the first with 90 added: 8 goes with 98.
        if (ano() >= 2021)
            return pertence(numero(), {{1, 8}, 19, {91, 98}});
        if (ano() >= 2018)
            return pertence(numero(), {{1, 8}, {91, 98}});
        return pertence(numero(), {{1, 7}, {91, 97}});
    }
    // MS, MG, GO and MT: a blank code is no group, as in the states above.
    if (eh(UF, "MS")) {
        if (branco(X))
            return false;
        if (ano() <= 2013)
            return pertence(numero(), {{0, 5}, 10, {12, 31}, 50, 51, 70, 71, {80, 82}, {88, 94}});
        // Applies from 2014 on. The long list up to 2013 holds codes that MS from then on checks
        // as detail codes, such as 12 to 31.
        return pertence(numero(), {1, 2});
    }
    if (eh(UF, "MG")) {
        if (branco(X))
            return false;
        if (Verifica_CamaraTelvoMG())
            return true;
        // Sixteen groups: 0, five from 10, six from 20, three from 30, and 40. tabelasRetidas
        // gives MG the same count.
        return pertence(numero(), {0, {10, 14}, {20, 25}, {30, 32}, 40});
    }
    if (eh(UF, "GO"))
        return !branco(X) && pertence(numero(), {1, 2});
    if (eh(UF, "MT")) {
        if (branco(X))
            return false;
        // As with RO, the group holds 1, 2 and 9 from 2022 and the groups of the standard move to
        // the detail code.
        if (ano() >= 2022)
            return pertence(numero(), {1, 2, 9});
        if (ano() >= 2018)
            return pertence(numero(), {1, 3});
        return pertence(numero(), {1, 3, 9});
    }
    return true;
}

// Most states test here with isEmpty; PB, MA and, in 2021, RN use branco. States without a block,
// such as CE, PI and SP, accept any detail code.
bool TVerificacoesCadastro::VALIDA_CODIGO_FR(const QString& X) const
{
    const auto ano = [this] { return inteiro32(Mexer); };
    const auto numero = [&X] { return inteiro32(X); };

    if (eh(UF, "PB")) {
        if (branco(X))
            return false;
        if (ano() >= 2022)
            return emDetalhes2022(numero());
        // Differs from 2020 by 118, 119 and 199. Each year has its complete list, so changing one
        // leaves the others as they are.
        if (ano() == 2021)
            return pertence(numero(), {1, 90, {111, 115}, {118, 125}, 130, 140, {150, 152}, 190, 199, {211, 215},
                                       220, 230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 450, 510, 520, 530,
                                       540, 610, 620, 630, 910, 920, 930, 940, 950, 961, 962, 971, 972, 979, 980,
                                       {990, 993}});
        if (ano() == 2020)
            return pertence(numero(), {1, 90, {111, 115}, {120, 125}, 130, 140, {150, 152}, 190, {211, 215}, 220,
                                       230, 240, 250, 290, 311, 312, 390, 410, 420, 430, 450, 510, 520, 530, 540,
                                       610, 620, 630, 910, 920, 930, 940, 950, 961, 962, 971, 972, 979, 980,
                                       {990, 993}});
        // Reached only for 2018 and 2019, since the later years have returned above; moved up, it
        // would take them all.
        if (ano() >= 2018)
            return pertence(numero(), {1, 90, {111, 115}, {120, 125}, 130, 140, 190, {211, 213}, 220, 230, 240,
                                       290, 311, 312, 390, 410, 420, 450, 910, 920, 930, 940, 950, 970, 980, 990});
        // PB has no code list before 2018: a code is asked for, nothing more
        // is known.
        return true;
    }
    if (eh(UF, "RO")) {
        if (X.isEmpty())
            return false;
        // This is the group list used on a detail code, the counterpart of RO's short group list
        // in VALIDA_GRUPO_FR.
        if (ano() >= 2022)
            return emGrupos2022(numero());
        if (ano() >= 2020)
            return pertence(numero(), {{0, 6}, {8, 33}, {90, 94}});
        // The runs leave out 7 and 18. From 2020 on 18 is accepted, while 7 stays out.
        if (ano() == 2019)
            return pertence(numero(), {{0, 6}, {8, 17}, {19, 28}, {90, 94}});
        if (ano() == 2018)
            return pertence(numero(), {{0, 26}, {90, 94}});
        if (ano() == 2017)
            return pertence(numero(), {{0, 26}, 46, 81, {90, 94}});
        if (ano() == 2016)
            return pertence(numero(), {{0, 17}, {19, 22}, {90, 94}});
        // Before 2016 RO refuses every code, in line with its groups.
        return false;
    }
    if (eh(UF, "RN")) {
        if (ano() == 2021) {
            // a blank code is no code, as in the other states
            if (branco(X))
                return false;
            // Compared as text of four characters, so "0040" passes and "40" does not. The set is
            // built once, on the first call that gets here, and kept.
            static const QSet<QString> codigos2021{QStringLiteral("0000"), QStringLiteral("0040"),
                                                   QStringLiteral("0060"), QStringLiteral("2100")};
            return codigos2021.contains(leituraCodigos::aparado(X));
        }
        if (ano() >= 2022) {
            // Six codes are taken out of the 26 of the standard, which leaves 20, the count in
            // tabelasRetidas for RN from 2022. 1123 lies inside the run {1121, 1125} and so has to
            // be excluded separately.
            const int n = numero();
            return emDetalhes2022(n) && !pertence(n, {1123, 1125, 1132, 2123, 2125, 2132});
        }
        return true;
    }
    // The year is part of the condition, so before 2018 MA falls through to the final true and
    // even a blank code passes.
    if (eh(UF, "MA") && ano() >= 2018) {
        if (branco(X))
            return false;
        if (ano() == 2018)
            return pertence(numero(), {{0, 3}, 5, {12, 19}, {22, 25}, {29, 31}, 40, {90, 93}});
        if (ano() == 2019)
            return pertence(numero(), {{0, 5}, {12, 19}, {22, 25}, {29, 33}, 35, 40, {90, 93}});
        if (ano() <= 2021)
            return pertence(numero(), {{0, 5}, {12, 19}, {22, 25}, {29, 37}, 40, {90, 93}});
        // From 2022 the single code 0 is left, which agrees with the one row counted in
        // tabelasRetidas.
        return numero() == 0;
    }
    if (eh(UF, "PA"))
        return !X.isEmpty()
               && pertence(numero(), {{0, 2}, {4, 6}, 8, 9, 11, 13, {15, 17}, 19, 21, 22, 24, {29, 33}, {36, 43},
                                      {45, 48}, {50, 68}, {70, 81}});
    if (eh(UF, "MS")) {
        if (X.isEmpty())
            return false;
        if (ano() <= 2013)
            return pertence(numero(), {0, {2, 17}, {19, 21}, {23, 25}, {27, 29}, 31, 32, 36, 37, {49, 53},
                                       {56, 59}, 61, {71, 74}, {501, 505}});
        if (ano() <= 2018)
            return pertence(numero(), {{0, 5}, 10, {12, 31}, {41, 44}, 47, 48, 50, 51, 70, 71, {80, 82}, 86,
                                       {88, 94}});
        // These are 56 codes, the count given for MS in 2019.
        if (ano() == 2019)
            return pertence(numero(), {{0, 5}, 10, {12, 34}, {41, 44}, 47, 48, 50, 51, 54, 60, 61, 70, 71,
                                       {80, 82}, {84, 86}, {88, 94}});
        // Adds 7, 55, 65, 68, 75 and 76 to the list of 2019: the "56 + 6" of tabelasRetidas.
        if (ano() == 2020)
            return pertence(numero(), {{0, 5}, 7, 10, {12, 34}, {41, 44}, 47, 48, 50, 51, 54, 55, 60, 61, 65, 68,
                                       70, 71, 75, 76, {80, 82}, {84, 86}, {88, 94}});
        // Applies to 2021 and every later year; the run {50, 55} brings in 52 and 53.
        return pertence(numero(), {{0, 5}, 7, 10, {12, 34}, {41, 44}, 47, 48, {50, 55}, 60, 61, 65, 68, 70, 71,
                                   75, 76, {80, 82}, {84, 86}, {88, 94}});
    }
    if (eh(UF, "GO")) {
        if (X.isEmpty())
            return false;
        if (ano() <= 2019)
            return pertence(numero(), {{0, 6}, 8, 10, {12, 32}, 50, 51, 58, {70, 78}, {89, 94}});
        if (ano() == 2020)
            return pertence(numero(), {{0, 6}, 8, 10, {12, 32}, 50, 51, 58, {70, 78}, {80, 82}, {89, 94}});
        // The runs and single codes add up to 56, the count in tabelasRetidas for GO in 2021.
        // Compared with 2020, 83 to 86 and 79 are new.
        if (ano() == 2021)
            return pertence(numero(), {{0, 6}, 8, 10, {12, 32}, 50, 51, 58, {70, 86}, {89, 94}});
        // Not just an extension of 2021: 7, 9, 11, 33 and 35 to 44 come in, while 89 and 94 are no
        // longer accepted.
        return pertence(numero(), {{0, 33}, {35, 44}, 50, 51, 58, {70, 86}, {90, 93}});
    }
    if (eh(UF, "MG")) {
        if (X.isEmpty())
            return false;
        if (Verifica_CamaraTelvoMG())
            return true;
        return pertence(numero(), {1, 2});
    }
    if (eh(UF, "RR")) {
        if (ano() >= 2022)
            return emDetalhes2022(numero());
        return true;
    }
    if (eh(UF, "MT")) {
        if (X.isEmpty())
            return false;
        // 711 lies just outside the run {700, 710} of the shared list and is added for MT alone,
        // giving 73 + 1 = 74 codes. Put into the shared list, it would pass for the other states
        // too.
        if (ano() >= 2022)
            return emGrupos2022(numero()) || numero() == 711;
        if (ano() == 2020 || ano() == 2021)
            return pertence(numero(), {{0, 2}, 12, {14, 19}, {21, 27}, {29, 37}, {41, 47}, {50, 54}, {70, 72},
                                       {81, 84}, {90, 94}});
        if (ano() == 2019)
            return pertence(numero(), {{0, 2}, 12, {14, 19}, {21, 27}, {29, 32}, 37, {41, 47}, {50, 54}, {81, 84},
                                       {90, 94}});
        if (ano() == 2018)
            return pertence(numero(), {{0, 2}, 12, {14, 19}, {21, 27}, {29, 32}, {41, 44}, 46, 47, {50, 54}, 81,
                                       82, {90, 93}});
        // The year is compared as text from here on. The three tests exclude each other, so their
        // order does not matter.
        if (Mexer == QLatin1String("2017"))
            return pertence(numero(), {{0, 2}, {12, 19}, {21, 27}, {29, 32}, {41, 44}, {50, 54}, 81, 82, {90, 93}});
        if (Mexer == QLatin1String("2015"))
            return pertence(numero(), {{0, 4}, {12, 19}, {21, 24}, 29, 30, {41, 43}, 80, 81, {90, 94}});
        if (Mexer == QLatin1String("2016"))
            return pertence(numero(), {{0, 2}, 12, {14, 19}, {21, 27}, 29, 30, {41, 43}, {50, 54}, 81, {90, 94}});
        // Left for the years that no test above names, such as 2014.
        return pertence(numero(), {{0, 2}, {12, 19}, {21, 27}, 29, 30, {41, 43}, {50, 54}, 81, {90, 94}});
    }
    if (eh(UF, "BA")) {
        if (X.isEmpty())
            return false;
        // From 2020 the codes 9, 55 and 97 join the earlier list; 55 is the one the loader writes
        // for BA from the same year.
        if (ano() >= 2020)
            return pertence(numero(), {{0, 4}, 9, 10, {14, 16}, {18, 24}, {28, 30}, 42, 44, 50, 55, {80, 86},
                                       {90, 97}});
        return pertence(numero(), {{0, 4}, 10, {14, 16}, {18, 24}, {28, 30}, 42, 44, 50, {80, 86}, {90, 96}});
    }
    if (eh(UF, "TO")) {
        // Before the empty test, so up to 2021 an empty code passes as well.
        if (ano() < 2022)
            return true;
        if (X.isEmpty())
            return false;
        // The run 9010 to 9020 adds 11 codes to the 26 of the standard: 37, the count in
        // tabelasRetidas for TO.
        return emDetalhes2022(numero()) || pertence(numero(), {{9010, 9020}});
    }
    return true;
}
