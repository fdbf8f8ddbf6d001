// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The group lists keep the shape in which the states' tables describe them
// from year to year ("last year's list without these, with these"), so that
// they can be read line by line against those tables.
#include "gruposaplicacao.h"

#include "conjuntocodigos.h"
#include "verificacoes_cadastro.h"

namespace {

using leituraCodigos::aparado;
using leituraCodigos::branco;
using leituraCodigos::inteiro32;
using listasCodigos::ConjuntoCodigos;

// ---------------------------------------------------------------------------
// Lists shared by several states

const ConjuntoCodigos& g27()
{
    // PI and RR check against this list, and pi2016() derives from it, so an edit here affects
    // both states. Group 0 is a member.
    static const ConjuntoCodigos c{
        0,   100, 110, 120, 130, 131, 200, 210, 220, 230, 240, 250, 260, 270,
        280, 300, 310, 320, 330, 340, 400, 410, 420, 500, 510, 520, 530,
    };
    return c;
}

const ConjuntoCodigos& g42()
{
    // The runs expand to 42 codes: those of g27() without 0, plus 16 more such as 115 to 119 and
    // 540 to 560. RR thus stops accepting group 0 when it moves to this list in 2022.
    static const ConjuntoCodigos c{
        100, 110, {115, 120}, 130, 131, 135, 140, 150, 160, 170, 200, 210, 215, 220, 230, 240, 250, 260,
        270, 280, 300, 310, 315, 320, 330, 340, 345, 400, 410, 420, 500, 510, 520, 530, 540, 550, 560,
    };
    return c;
}

// ---------------------------------------------------------------------------
// RN

const ConjuntoCodigos& rn2019()
{
    static const ConjuntoCodigos c{
        1,   90,  {111, 117}, {120, 125}, 130, 140, {150, 152}, 190, {211, 215}, 220, 230, 240, 250, 290,
        311, 312, 390,        410,        420, 430, 510,        520, 530,        540, 610, 620, 630, 910,
        920, 930, 940,        950,        971, 972, 979,        980, 990,
    };
    return c;
}

const ConjuntoCodigos& rn2020()
{
    // 961 and 962 pass only in the 2020 list; in 2019 they fail.
    static const ConjuntoCodigos c = rn2019().mais({961, 962});
    return c;
}

/// The groups that a 2020 application pair may carry.
const ConjuntoCodigos& rn2020Aplicacao()
{
    // The extra 560 applies to pairs alone: in 2020 aplicacaoRN accepts group 560, while grupoRN,
    // which uses rn2020(), rejects it.
    static const ConjuntoCodigos c = rn2020().mais({560});
    return c;
}

// ---------------------------------------------------------------------------
// SP: the groups of each year, and the groups that may carry a detail code

const ConjuntoCodigos& sp2014()
{
    static const ConjuntoCodigos c{
        0,   100, 110, 111, 120, 121, 130, 131, 200, 210, 211, 220, 221, 230, 231, 240, 241,
        {250, 253}, {260, 265}, 300, 310, 311, 320, 330, 340, 400, 410, 411, 420, 430, 440, 450,
        460, 470, 500, 510, 511, 600, {610, 612}, 620,
    };
    return c;
}

const ConjuntoCodigos& sp2015()
{
    // Each SP year is derived from the one before, so a code changed in an early list carries
    // through to sp2022() unless a later step adds or removes it.
    static const ConjuntoCodigos c = sp2014().mais({140, 141});
    return c;
}

const ConjuntoCodigos& sp2016()
{
    static const ConjuntoCodigos c = sp2015().mais({212, 213});
    return c;
}

const ConjuntoCodigos& sp2017()
{
    static const ConjuntoCodigos c =
        sp2016().mais({{266, 269}, {271, 274}, 601, 602, {613, 618}, 621, 622});
    return c;
}

/// The groups of an application pair up to 2017.
const ConjuntoCodigos& sp2017Aplicacao()
{
    // aplicacaoSP uses this one list for every year up to 2017, so a pair of 2014 may carry group
    // 140 although sp2014() lacks it. Group 0 passes the group check in those years but not the
    // pair check.
    static const ConjuntoCodigos c = sp2017().menos({0});
    return c;
}

const ConjuntoCodigos& sp2018()
{
    // Group 0 goes out here and is not added back, so the later lists lack it too and pairs need
    // no separate list from 2018 on.
    static const ConjuntoCodigos c = sp2017().menos({0}).mais({{301, 309}, 350, 351, 360, 361});
    return c;
}

const ConjuntoCodigos& sp2019()
{
    // 306 leaves the run 301 to 309 that sp2018() added, so 301 to 305 and 307 to 309 remain.
    // d2019() takes out the same code and the two must stay in step.
    static const ConjuntoCodigos c = sp2018().menos({306}).mais(
        {{201, 207}, 232, 233, 242, 243, {275, 277}, {280, 288}, {291, 299}, 700});
    return c;
}

const ConjuntoCodigos& sp2020()
{
    static const ConjuntoCodigos c = sp2019().mais({312, {603, 606}, 800, 900});
    return c;
}

const ConjuntoCodigos& sp2021()
{
    static const ConjuntoCodigos c = sp2020().mais({190});
    return c;
}

const ConjuntoCodigos& sp2022()
{
    // 275 to 277, added in 2019, go out again; this list also serves every later year.
    static const ConjuntoCodigos c = sp2021().menos({{275, 277}});
    return c;
}

const ConjuntoCodigos& spGrupos(int ano)
{
    // The default branch covers both ends: 2014 and earlier give sp2014(), and years after 2021
    // give sp2022(). A list for a new year needs its own case here, or that year keeps using
    // sp2022().
    switch (ano) {
    case 2015: return sp2015();
    case 2016: return sp2016();
    case 2017: return sp2017();
    case 2018: return sp2018();
    case 2019: return sp2019();
    case 2020: return sp2020();
    case 2021: return sp2021();
    default: return ano <= 2014 ? sp2014() : sp2022();
    }
}

const ConjuntoCodigos& d2017()
{
    // The d lists hold the groups that may carry a detail other than zero. aplicacaoSP consults
    // them only after the group has passed the year's group list, so a code added here alone has
    // no effect.
    static const ConjuntoCodigos c{
        100, 130, 200, 210, 212, 213, 220, 230, 240, 260, {264, 269}, 300, 400, 500, 600,
    };
    return c;
}

const ConjuntoCodigos& d2018()
{
    static const ConjuntoCodigos c = d2017().mais({{301, 309}});
    return c;
}

const ConjuntoCodigos& d2019()
{
    // 286 is left out although sp2019() has it, so in 2019 and 2020 that group passes only with a
    // zero detail; d2021() lets it in.
    static const ConjuntoCodigos c = d2018().menos({306}).mais(
        {{201, 207}, 232, 233, 242, 243, {280, 285}, 287, 288, {291, 299}});
    return c;
}

const ConjuntoCodigos& d2020()
{
    static const ConjuntoCodigos c = d2019().mais({312, 800, 900});
    return c;
}

const ConjuntoCodigos& d2021()
{
    // 261 to 263 and 271 to 274 are absent here because aplicacaoSP decides them beforehand, by
    // their text.
    static const ConjuntoCodigos c = d2020().mais({190, 286});
    return c;
}

// ---------------------------------------------------------------------------
// PI

const ConjuntoCodigos& pi2016()
{
    // Used for 2016 alone; 2014, 2015 and 2017 check against g27() and accept 250.
    static const ConjuntoCodigos c = g27().menos({250});
    return c;
}

const ConjuntoCodigos& pi2018()
{
    static const ConjuntoCodigos c{
        0,   100, 110, 115, 120, 130, 135, 140, 150, 160, 170, 200, 210, 215, 220,
        230, 240, 270, 280, 300, 310, 315, 340, 345, 400, 410, 540, 550, 560,
    };
    return c;
}

const ConjuntoCodigos& pi2019()
{
    // Serves 2019 to 2021. 410 goes out, while 116, 118, 119 and 129 come in beside the 115 and
    // 120 already listed.
    static const ConjuntoCodigos c = pi2018().menos({410}).mais({116, 118, 119, 129});
    return c;
}

const ConjuntoCodigos& pi2022()
{
    static const ConjuntoCodigos c{0, 120, 150, 200, 215, 220, 230, 300, 315, 999};
    return c;
}

// ---------------------------------------------------------------------------
// MS

const ConjuntoCodigos& ms2014()
{
    static const ConjuntoCodigos c{
        0,        {2, 17},  {19, 21}, {23, 25}, {27, 29}, 31, 32, 36, 37, {49, 53}, 56, 57, 61,
        {71, 74}, {501, 505}, 515,
    };
    return c;
}

const ConjuntoCodigos& ms2019()
{
    // Taking out 73 and adding 75 and 76 turns the run 71 to 74 into 71, 72 and 74 to 76.
    static const ConjuntoCodigos c = ms2014().menos({61, 73}).mais({38, 75, 76});
    return c;
}

const ConjuntoCodigos& ms2020()
{
    // Of the run 501 to 505 only 501 and 502 remain; 515 is not touched.
    static const ConjuntoCodigos c =
        ms2019().menos({{503, 505}}).mais({{83, 87}, 111, 121, 211, 212, {310, 312}, {331, 339}});
    return c;
}

const ConjuntoCodigos& ms2021()
{
    // With the earlier 36 to 38 and 49 to 53, the added 39 to 48 close one run from 36 to 53.
    // Likewise 331 to 339 becomes 334 to 341.
    static const ConjuntoCodigos c =
        ms2020().menos({{8, 17}, 20, 57, {331, 333}}).mais({18, {39, 48}, 340, 341});
    return c;
}

// ---------------------------------------------------------------------------
// GO (groups of 500 and above are valid in every year)

const ConjuntoCodigos& go2019()
{
    static const ConjuntoCodigos c{
        0, {2, 17}, {19, 21}, {23, 25}, {27, 29}, 31, 32, 36, 37, {49, 53}, {56, 65}, {71, 80},
    };
    return c;
}

const ConjuntoCodigos& go2020()
{
    static const ConjuntoCodigos c = go2019().mais({81});
    return c;
}

const ConjuntoCodigos& go2021()
{
    // The GO lists from 2020 on each start from go2019(), not from the year before, so a code
    // added to go2020() does not reach this list.
    static const ConjuntoCodigos c = go2019().mais({{81, 84}});
    return c;
}

const ConjuntoCodigos& go2022()
{
    static const ConjuntoCodigos c = go2019().mais({{81, 89}});
    return c;
}

// ---------------------------------------------------------------------------
// MG

const ConjuntoCodigos& mg2019()
{
    static const ConjuntoCodigos c{{0, 3}, 12, 13, {16, 19}, {22, 24}, 29, {42, 58}, 60, {88, 93}};
    return c;
}

const ConjuntoCodigos& mg2020()
{
    // 48 to 52 leave the run 42 to 58, which splits into 42 to 47 and 53 to 58; the added 59, 61
    // and 62 join the existing 60 to extend the second part to 62.
    static const ConjuntoCodigos c = mg2019().menos({{48, 52}}).mais({{5, 8}, 59, 61, 62});
    return c;
}

const ConjuntoCodigos& mg2021()
{
    static const ConjuntoCodigos c = mg2020().mais({30, {63, 68}});
    return c;
}

const ConjuntoCodigos& mg2022()
{
    // The additions close gaps left by the earlier years: the list now runs 0 to 8, 12, 13, 16 to
    // 24, 29 to 31, 42 to 47 and 53 to 93.
    static const ConjuntoCodigos c = mg2021().mais({4, 20, 21, 31, {69, 87}});
    return c;
}

// ---------------------------------------------------------------------------
// The group check, state by state

bool grupoPI(const QString& Mexer, const QString& X)
{
    // The year is read before anything else, so a year that is no integer raises even for an empty
    // group. Up to 2013 the group is not read at all.
    const int ano = inteiro32(Mexer);
    if (ano <= 2013)
        return true;
    // Not in the state's table: an empty group is no group.
    if (X.isEmpty())
        return false;
    // This test must stay ahead of the one for 2017 and earlier, which would otherwise take 2016
    // and accept group 250.
    if (ano == 2016)
        return pi2016().contem(inteiro32(X));
    if (ano <= 2017)
        return g27().contem(inteiro32(X));
    if (ano == 2018)
        return pi2018().contem(inteiro32(X));
    if (ano <= 2021)
        return pi2019().contem(inteiro32(X));
    return pi2022().contem(inteiro32(X));
}

bool grupoRR(const QString& Mexer, bool planoPadrao, const QString& X)
{
    if (inteiro32(Mexer) <= 2013)
        return true;
    // Not in the state's table: an empty group is no group.
    if (X.isEmpty())
        return false;
    // With the standard plan any text that is not empty passes from 2014 on, without being read as
    // a number.
    if (planoPadrao)
        return true;
    return (inteiro32(Mexer) <= 2021 ? g27() : g42()).contem(inteiro32(X));
}

bool grupoRN(const QString& Mexer, const QString& X)
{
    const int ano = inteiro32(Mexer);
    if (ano == 2020)
        return rn2020().contem(inteiro32(X));
    if (ano == 2019)
        return rn2019().contem(inteiro32(X));
    // Only 2019 and 2020 have lists here; in other years the group text is not read, so even a
    // text that is no number passes.
    return true;
}

bool grupoMS(const QString& Mexer, const QString& X)
{
    const int ano = inteiro32(Mexer);
    // The state's tables begin in 2014; before them no group is checked.
    if (ano <= 2013)
        return true;
    // From here on the group is converted, so an empty text raises ErroConversao, where grupoPI,
    // grupoRR and grupoSP return false.
    if (ano <= 2018)
        return ms2014().contem(inteiro32(X));
    if (ano == 2019)
        return ms2019().contem(inteiro32(X));
    if (ano == 2020)
        return ms2020().contem(inteiro32(X));
    return ms2021().contem(inteiro32(X));
}

bool grupoSP(const QString& Mexer, const QString& X)
{
    // Not in the state's tables: an empty group is no group.
    if (X.isEmpty())
        return false;
    return spGrupos(inteiro32(Mexer)).contem(inteiro32(X));
}

bool grupoGO(const QString& Mexer, const QString& X)
{
    const int n = inteiro32(X);
    // The group is read first, and 500 or more returns before the year is converted: group 500
    // passes even with a year that is no integer.
    if (n >= 500)
        return true;
    const int ano = inteiro32(Mexer);
    if (ano <= 2019)
        return go2019().contem(n);
    if (ano == 2020)
        return go2020().contem(n);
    if (ano == 2021)
        return go2021().contem(n);
    return go2022().contem(n);
}

bool grupoMG(const QString& Mexer, const QString& X, const std::function<bool()>& camaraTelvoMG)
{
    const int ano = inteiro32(Mexer);
    // When camaraTelvoMG answers true the group is not read, so any text passes. From 2020 on the
    // question is not asked.
    if (ano <= 2019)
        return camaraTelvoMG() || mg2019().contem(inteiro32(X));
    if (ano == 2020)
        return mg2020().contem(inteiro32(X));
    if (ano == 2021)
        return mg2021().contem(inteiro32(X));
    return mg2022().contem(inteiro32(X));
}

// ---------------------------------------------------------------------------
// The group and detail pair, state by state

bool aplicacaoSP(const QString& Mexer, const QString& VINGRUPO, const QString& VINCODIGO)
{
    if (branco(VINGRUPO) || branco(VINCODIGO))
        return false;
    const int ano = inteiro32(Mexer);
    // The group is converted untrimmed: " 261" is read as 261, but "261 " raises, because inteiro
    // refuses a trailing blank.
    const int grupo = inteiro32(VINGRUPO);
    // The group must be in the year's list before its detail matters, so a zero detail does not
    // rescue an unknown group.
    if (!(ano <= 2017 ? sp2017Aplicacao() : spGrupos(ano)).contem(grupo))
        return false;
    const QString codigo = aparado(VINCODIGO);
    // Zero is known by its text: "000" and "0000" pass with any listed group, while "0" or "00"
    // count as an ordinary detail and go on to the d lists.
    if (codigo == QLatin1String("000") || codigo == QLatin1String("0000"))
        return true;
    // From here to 2020 the detail's own value is not read; what counts is whether the group may
    // carry one.
    if (ano <= 2017)
        return d2017().contem(grupo);
    if (ano == 2018)
        return d2018().contem(grupo);
    if (ano == 2019)
        return d2019().contem(grupo);
    if (ano == 2020)
        return d2020().contem(grupo);
    // From 2021 these groups carry only the details 1 and 2; they are known
    // by their exact three-character text.
    for (const char* g : {"261", "262", "263", "271", "272", "273", "274"})
        if (VINGRUPO == QLatin1String(g)) {
            // Group "261" with detail "02" passes and with "3" fails. Written "0261" the group
            // misses this loop, and with the same "02" it is refused below because d2021() lacks
            // 261.
            const int detalhe = inteiro32(VINCODIGO);
            return detalhe == 1 || detalhe == 2;
        }
    return d2021().contem(grupo);
}

bool aplicacaoRN(const QString& Mexer, const QString& VINGRUPO, const QString& VINCODIGO)
{
    // Not in the state's tables: a pair without a group or detail is no pair.
    if (branco(VINGRUPO) || branco(VINCODIGO))
        return false;
    const int ano = inteiro32(Mexer);
    // The group is trimmed before it is read, so "100 " does not raise here as it would in
    // aplicacaoSP. Outside 2019 and 2020 the group is only tested for blanks.
    if (ano == 2020 && !rn2020Aplicacao().contem(inteiro32(aparado(VINGRUPO))))
        return false;
    if (ano == 2019 && !rn2019().contem(inteiro32(aparado(VINGRUPO))))
        return false;
    // This matters for 2019, whose details do not include zero: "000" passes here, but "0" is read
    // as 0 below and fails.
    if (aparado(VINCODIGO) == QLatin1String("000"))
        return true;
    if (ano == 2020) {
        const int detalhe = inteiro32(aparado(VINCODIGO));
        return detalhe == 0 || detalhe == 40 || detalhe == 60;
    }
    if (ano == 2019) {
        const int detalhe = inteiro32(aparado(VINCODIGO));
        return detalhe == 116 || detalhe == 117 || detalhe == 410 || detalhe == 420;
    }
    return true;
}

bool aplicacaoRR(const QString& Mexer, const QString& VINGRUPO, const QString& VINCODIGO)
{
    // The state's table begins in 2022 (the same groups as the group check
    // from 2022 on); a pair without a group or detail is no pair.
    if (branco(VINGRUPO) || branco(VINCODIGO))
        return false;
    if (inteiro32(Mexer) < 2022)
        return true;
    // The detail only has to be present; its value is not compared.
    return g42().contem(inteiro32(aparado(VINGRUPO)));
}

// Pairs a name with the function that returns the list rather than with the list itself, so the
// table can be constexpr and a list is still built only when first asked for.
struct ListaNomeada {
    const char* nome;
    const ConjuntoCodigos& (*lista)();
};

// Serves listaGruposAplicacao alone: a new list needs an entry here to be found by name, but the
// checks call the list functions directly.
constexpr ListaNomeada listasNomeadas[] = {
    {"G27", g27},         {"G42", g42},         {"RN-2019", rn2019},  {"RN-2020", rn2020},
    {"SP-2014", sp2014},  {"SP-2015", sp2015},  {"SP-2016", sp2016},  {"SP-2017", sp2017},
    {"SP-2018", sp2018},  {"SP-2019", sp2019},  {"SP-2020", sp2020},  {"SP-2021", sp2021},
    {"SP-2022", sp2022},  {"D-2017", d2017},    {"D-2018", d2018},    {"D-2019", d2019},
    {"D-2020", d2020},    {"D-2021", d2021},    {"PI-2016", pi2016},  {"PI-2018", pi2018},
    {"PI-2019", pi2019},  {"PI-2022", pi2022},  {"MS-2014", ms2014},  {"MS-2019", ms2019},
    {"MS-2020", ms2020},  {"MS-2021", ms2021},  {"GO-2019", go2019},  {"GO-2020", go2020},
    {"GO-2021", go2021},  {"GO-2022", go2022},  {"MG-2019", mg2019},  {"MG-2020", mg2020},
    {"MG-2021", mg2021},  {"MG-2022", mg2022},
};

} // namespace

bool verificaGrupoVinculo(const QString& UF, const QString& Mexer, bool planoPadrao, const QString& X,
                          const std::function<bool()>& camaraTelvoMG)
{
    // UF is compared exactly, so a lower-case or padded abbreviation matches no state and falls
    // through to the final return, which accepts every group.
    const auto uf = [&UF](const char* sigla) { return UF == QLatin1String(sigla); };
    if (uf("PI"))
        return grupoPI(Mexer, X);
    if (uf("RR"))
        return grupoRR(Mexer, planoPadrao, X);
    if (uf("CE"))
        return true;
    if (uf("RN"))
        return grupoRN(Mexer, X);
    if (uf("MS"))
        return grupoMS(Mexer, X);
    if (uf("SP"))
        return grupoSP(Mexer, X);
    if (uf("GO"))
        return grupoGO(Mexer, X);
    if (uf("RS")) {
        const int n = inteiro32(X);
        // RS reads no year. Leading zeros are harmless: "07" is 7 and passes, while "10" fails.
        return n >= 0 && n <= 9;
    }
    if (uf("MG"))
        return grupoMG(Mexer, X, camaraTelvoMG);
    return true;
}

bool validaAplicacao(const QString& UF, const QString& Mexer, const QString& VINGRUPO, const QString& VINCODIGO)
{
    if (UF == QLatin1String("SP"))
        return aplicacaoSP(Mexer, VINGRUPO, VINCODIGO);
    if (UF == QLatin1String("RN"))
        return aplicacaoRN(Mexer, VINGRUPO, VINCODIGO);
    if (UF == QLatin1String("RR"))
        return aplicacaoRR(Mexer, VINGRUPO, VINCODIGO);
    // In the other states every pair passes, blank ones included.
    return true;
}

QList<qint64> listaGruposAplicacao(const QString& nome)
{
    for (const ListaNomeada& l : listasNomeadas)
        if (nome == QLatin1String(l.nome))
            return l.lista().ordenados();
    return {};
}

bool TVerificacoesCadastro::VERIFICA_GRUPO_VINCULO(const QString& X) const
{
    // The chamber question is wrapped in a lambda so that Verifica_CamaraTelvoMG runs only if
    // grupoMG asks for it.
    return verificaGrupoVinculo(UF, Mexer, vUtilizaPlanoPadrao, X, [this] { return Verifica_CamaraTelvoMG(); });
}

bool TVerificacoesCadastro::VALIDA_VINGRUPO(const QString& VINGRUPO) const
{
    // Refuses a blank group before any state rule, so it fails even in CE, where the group check
    // accepts everything, and does not raise in states that convert it at once.
    if (branco(VINGRUPO))
        return false;
    return VERIFICA_GRUPO_VINCULO(VINGRUPO);
}

bool TVerificacoesCadastro::VALIDA_APLICACAO(const QString& VINGRUPO, const QString& VINCODIGO) const
{
    return validaAplicacao(UF, Mexer, VINGRUPO, VINCODIGO);
}
