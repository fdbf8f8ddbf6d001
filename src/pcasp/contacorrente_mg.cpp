// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Minas Gerais's conta-corrente table. Besides the key, select and group
// lists it answers "TCES" and "TCEG": a select and a group list in which the
// source of funds is the service's fund-source expression instead of the
// funding columns (where a row gives none, they are its select and group
// lists). TABUNIDADE.CODTCE needs the caller's query to join the unit table
// under that name. The year is read on every call.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// Stands in the place of CODLO in the "TCES" and "TCEG" lists of kinds 11 and 30, while kinds 14,
// 20 and 27 keep CODLO there. It carries no alias, because the same item goes into a select list
// and into a group list, and an AS would not be valid SQL in GROUP BY.
constexpr Item codtce = expressao("TABUNIDADE.CODTCE");
// Gives '10000' when the document's year equals CADCLI.MEXER or is null, else '2' followed by the
// year: with MEXER 2023, 2023 gives '10000' and 2021 gives '22021'. The null test is needed
// because a comparison with null is not true, and the ELSE would then join '2' to null and yield
// null. The subquery is used as a single value, so CADCLI must not return more than one row. The
// alias makes this an item for select lists only; the group lists of kind 20 use ANO_DOC, the one
// posting column it depends on.
constexpr Item tipoRecurso = expressao(
    "CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR (CONDIA_TCE.ANO_DOC IS NULL)) THEN '10000' "
    "ELSE '2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO");
// Renames TIPO_MOV in the result of kind 30, both in its select list and in its "TCES" list. The
// key and the "TCEG" list use the plain name TIPO_MOV, since the alias belongs only in a select
// list.
constexpr Item tipoEmpRpps = expressao("CONDIA_TCE.TIPO_MOV AS TIPOEMP_RPPS");

// Four rule and list pairs follow the key: select, group, "TCES", "TCEG". They go by position, so
// a row that needs the last two must still write regraDaTabela, {} for the group. The last two
// lists match except in kinds 14, 20 and 30, where the select side has an alias or tipoRecurso.
// Kinds 16, 17, 20, 22 and 28 change in 2021: 16 moves to filtroFonteSeIsfF, and 17, 22 and 28
// drop CONTA from the select but keep it in the key. A null CDACAO becomes '0000' in kind 14; kind
// 20 from 2021 also turns an empty one into '0000'.
const Linha linhas[] = {
    // every year
    {0, qualquerAno, {"UG", "BALCO", "ISF"}, aChave, {}, nenhum, {}, nenhum, {}, nenhum},
    {11, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", "FONCODIGO", "VINGRUPO", "VINCODIGO"}, aChave, {}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CDCATEC", codtce, "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", filtroFonte},
        grupoProprio, {"UG", "BALCO", "CDCATEC", codtce, "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", filtroFonte}},
    {12, qualquerAno, {"UG", "BALCO", "CODRE", "FONCODIGO", "VINGRUPO", "VINCODIGO"}, aChave, {}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CODRE", filtroFonte},
        grupoProprio, {"UG", "BALCO", "CODRE", filtroFonte}},
    {13, qualquerAno, {"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "CDACAO"}, aChave},
    {14, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "NDOC", "ANO_DOC"},
        listaPropria, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO"), "FONCODIGO", "VINGRUPO", "VINCODIGO", "NDOC",
        "ANO_DOC"},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(CONDIA_TCE.CDACAO, '0000')"), "VINGRUPO", "VINCODIGO", "FONCODIGO", "NDOC", "ANO_DOC"},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO"), filtroFonte, "NDOC", "ANO_DOC"},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(CONDIA_TCE.CDACAO, '0000')"), filtroFonte, "NDOC", "ANO_DOC"}},
    {15, qualquerAno, {"UG", "BALCO", "ISF"}, aChaveMais, {"IE"}},
    {18, qualquerAno, {"UG", "BALCO", "FONCODIGO", "VINGRUPO", "VINCODIGO"}, aChave, {}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", filtroFonte},
        grupoProprio, {"UG", "BALCO", filtroFonte}},
    {19, qualquerAno, {"UG", "BALCO", "FORN_IDENT", "FORN_TIPO"}, listaPropria, {"UG", "BALCO", "FORN_IDENT"}},
    {21, qualquerAno, {"UG", "BALCO", "FONCODIGO", "VINGRUPO", "FORN_IDENT", "FORN_TIPO"},
        listaPropria, {"UG", "BALCO", "FORN_IDENT", "FORN_TIPO", "FONCODIGO", "VINGRUPO"}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "FORN_IDENT", "FORN_TIPO", filtroFonte},
        grupoProprio, {"UG", "BALCO", "FORN_IDENT", "FORN_TIPO", filtroFonte}},
    {23, qualquerAno, {"UG", "BALCO", "CODRE"}, aChave},
    {24, qualquerAno, {"UG", "BALCO", "CODLO"}, aChave},
    {25, qualquerAno, {"UG", "BALCO", "CODRE", "ISF"}, aChave},
    {26, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}, aChave},
    {27, qualquerAno, {"UG", "BALCO", "CODLO", "FONCODIGO", "VINGRUPO", "ISF"}, aChave, {}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CODLO", filtroFonte, "ISF"},
        grupoProprio, {"UG", "BALCO", "CODLO", filtroFonte, "ISF"}},

    // up to 2020
    {16, ate(2020), {"UG", "BALCO", "ISF", "FONCODIGO", "VINGRUPO", "VINCODIGO"},
        listaPropria, {"UG", "BALCO", "ISF", "VINGRUPO", "VINCODIGO", "FONCODIGO"},
        grupoProprio, {"UG", "BALCO", "ISF", "FONCODIGO", "VINCODIGO", "VINGRUPO"},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonte},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonte}},
    {17, ate(2020), {"UG", "BALCO", "ISF", "FONCODIGO", "VINGRUPO", "VINCODIGO", "CONTA"}, aChave, {},
        regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonte, "CONTA"},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonte, "CONTA"}},
    {20, ate(2020), {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "FORN_IDENT", "FORN_TIPO", "ANO_DOC"}, aChave, {},
        regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", filtroFonte, "FORN_IDENT", "FORN_TIPO", tipoRecurso},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", filtroFonte, "FORN_IDENT", "FORN_TIPO", "ANO_DOC"}},
    {22, ate(2020), {"UG", "BALCO", "ISF", "CONTA"}, aChave},
    {28, ate(2020), {"UG", "BALCO", "CONTA", "FONCODIGO", "VINGRUPO"}, aChave, {}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CONTA", filtroFonte},
        grupoProprio, {"UG", "BALCO", "CONTA", filtroFonte}},

    // from 2021
    {16, desde(2021), {"UG", "BALCO", "ISF", "FONCODIGO", "VINGRUPO", "VINCODIGO"},
        listaPropria, {"UG", "BALCO", "ISF", "VINGRUPO", "VINCODIGO", "FONCODIGO"},
        grupoProprio, {"UG", "BALCO", "ISF", "FONCODIGO", "VINCODIGO", "VINGRUPO"},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonteSeIsfF},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonteSeIsfF}},
    {17, desde(2021), {"UG", "BALCO", "ISF", "FONCODIGO", "VINGRUPO", "VINCODIGO", "CONTA"},
        listaPropria, {"UG", "BALCO", "ISF", "FONCODIGO", "VINGRUPO", "VINCODIGO"}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonte},
        grupoProprio, {"UG", "BALCO", "ISF", filtroFonte}},
    {20, desde(2021), {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "FORN_IDENT", "FORN_TIPO", "ANO_DOC"},
        listaPropria, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO"), "FONCODIGO", "VINGRUPO",
        "VINCODIGO", "FORN_IDENT", "FORN_TIPO", "ANO_DOC"}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO"), filtroFonte, "FORN_IDENT",
        "FORN_TIPO", tipoRecurso},
        grupoProprio, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        expressao("COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000')"), filtroFonte, "FORN_IDENT", "FORN_TIPO",
        "ANO_DOC"}},
    {22, desde(2021), {"UG", "BALCO", "ISF", "CONTA"}, listaPropria, {"UG", "BALCO", "ISF"}},
    {28, desde(2021), {"UG", "BALCO", "CONTA", "FONCODIGO", "VINGRUPO"},
        listaPropria, {"UG", "BALCO", "FONCODIGO", "VINGRUPO"}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", filtroFonte},
        grupoProprio, {"UG", "BALCO", filtroFonte}},
    {29, desde(2021), {"UG", "BALCO", "FONCODIGO", "VINGRUPO", "ISF"}, aChave, {}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", filtroFonte, "ISF"},
        grupoProprio, {"UG", "BALCO", filtroFonte, "ISF"}},
    {30, desde(2021), {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", "FONCODIGO", "VINGRUPO", "VINCODIGO", "TIPO_MOV"},
        listaPropria, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", "FONCODIGO", "VINGRUPO", "VINCODIGO", tipoEmpRpps}, regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CDCATEC", codtce, "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", filtroFonte, tipoEmpRpps},
        grupoProprio, {"UG", "BALCO", "CDCATEC", codtce, "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "CDACAO", filtroFonte, "TIPO_MOV"}},
    {31, desde(2021), {"UG", "BALCO", "CODRE", "FONCODIGO", "VINGRUPO", "VINCODIGO", "COMPFR_STN"}, aChave, {},
        regraDaTabela, {},
        grupoProprio, {"UG", "BALCO", "CODRE", filtroFonte, "COMPFR_STN"},
        grupoProprio, {"UG", "BALCO", "CODRE", filtroFonte, "COMPFR_STN"}},
};

// The second flag is true in this table alone, the one whose rows carry "TCES" and "TCEG" lists.
// anoSempre fits rows that share a kind and differ by year: kind 28 selects CONTA in 2020 and not
// in 2021. Kinds 29 to 31 have rows only from 2021, so an earlier year finds none for them.
const Tabela tabela{linhas, true, true, anoSempre};

} // namespace

// Gives out the rows of all years and all four lists at once. Changing a list here does not change
// the caller's joins: a row that uses codtce still relies on TABUNIDADE being in the query.
const Tabela& tabelaMG()
{
    // Nothing is built or copied on a call; each call refers to the same constant object.
    return tabela;
}

} // namespace contacorrente
