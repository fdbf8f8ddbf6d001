// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Piauí's conta-corrente table: kinds 0 to 21; kinds 15, 16 and 20 change
// with the year.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// A null FONGRUPO becomes 0, so postings without a fund group fall together with those of group 0.
// The alias repeats the column's name, so a reader of the result finds FONGRUPO whether a row
// lists this item or the plain column. The text holds " AS " twice: the one inside CAST belongs to
// the expression, and only the last one starts the alias that a group list leaves out.
constexpr Item fongrupo = expressao("CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO");

// The key and the select list are separate: kind 1 selects IE, which its key lacks, and kind 3
// leaves out the key's FORN_TIPO. Except for kind 0, which has no group list, and kind 20 from
// 2022, which writes out its own, grouping follows the select items, so a column added there is
// grouped by too. In kind 2 a BALCO that starts with '111110100' gives CONTA_TIPO '0':
// '11111010000' matches, while '11111190000' keeps the posting's own type. The cut of 9 must equal
// the length of that literal, or the comparison fails.
const Linha linhas[] = {
    // every year
    {0, qualquerAno, {"UG", "BALCO"}, aChave, {}, nenhum},
    {1, qualquerAno, {"UG", "FONINDUSO", "BALCO", "FONRO", "FONGRUPO", "ISF"}, listaPropria,
        {"UG", "FONINDUSO", "BALCO", "FONRO", fongrupo, "ISF", "IE"}},
    {2, qualquerAno, {"UG", "FONINDUSO", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML",
        "CONTA_TIPO", "ISF", "FONRO", "FONGRUPO", "TIPO_MOV"}, listaPropria,
        {"UG", "FONINDUSO", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA",
        expressao("CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   "
                  "ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO"),
        "ISF", "FONRO", fongrupo, "TIPO_MOV", "IE"}},
    {3, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}, listaPropria,
        {"UG", "BALCO", "FORN_IDENT", "ISF"}},
    {4, qualquerAno, {"UG", "FONINDUSO", "IE", "BALCO", "CODRE", "FONRO", "FONGRUPO", "ISF"}, listaPropria,
        {"UG", "FONINDUSO", "IE", "BALCO", "CODRE", "FONRO", fongrupo, "ISF"}},
    {5, qualquerAno, {"UG", "FONINDUSO", "BALCO", "CODRE", "FONRO", "FONGRUPO"}, listaPropria,
        {"UG", "FONINDUSO", "BALCO", "CODRE", "FONRO", fongrupo}},
    {6, qualquerAno, {"UG", "FONINDUSO", "BALCO", "CODRE", "FONRO", "FONGRUPO"}, listaPropria,
        {"UG", "FONINDUSO", "BALCO", "CODRE", "FONRO", fongrupo}},
    {7, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "FONRO", "FONGRUPO", "FONINDUSO"}, aChave},
    {8, qualquerAno, {"UG", "IE", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "UO", "FONINDUSO", "CDFUNCAO",
        "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONRO", "FONGRUPO", "DECRETO_TIPOALT"}, listaPropria,
        {"UG", "IE", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "UO", "FONINDUSO", "CDFUNCAO", "CDSUBFUNCAO",
        "CDPROGRAMA", "CDPROJATIV", "FONRO", fongrupo, "DECRETO_TIPOALT"}},
    {9, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "NDOC"}},
    {10, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NDOCA", "TIPO_MOV"},
        listaPropria, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "NDOCA", "TIPO_MOV"}},
    {11, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "NUMLIQ", "GRUPO"}},
    {12, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "ORDPGSEQ", "FONRO", "FONGRUPO", "VINGRUPO",
        "VINCODIGO", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO",
        "FORN_IDENT", "NUMLIQ", "CONTA", "FONINDUSO"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "NDOC", "ORDPGSEQ", "FONRO", fongrupo, "VINGRUPO", "VINCODIGO", "DATA_XML",
        "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "FORN_IDENT", "NUMLIQ", "CONTA",
        "FONINDUSO", "GRUPO"}},
    {13, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DTREF", "ANO_DOC", "NDOC", "NUMLIQ"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DTREF", "NDOC", "ANO_DOC", "NDOC_TIPO", "NUMLIQ"}},
    {14, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "NDOC_TIPO", "NUMLIQ"}},
    {17, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "DATAE", "ANO_DOC", "NDOC", "FORN_TIPO",
        "FORN_IDENT"}, listaPropria, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "DATAE", "NDOC", "FORN_IDENT"}},
    {18, qualquerAno, {"UG", "BALCO", "ORGAORECEBEDOR"}, aChave},
    {19, qualquerAno, {"UG", "BALCO", "ORGAOCONCESSOR"}, aChave},
    {21, qualquerAno, {"UG", "BALCO", "ISF"}, aChave},

    // up to 2015
    {15, ate(2015), {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}},
    {16, ate(2015), {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA",
        "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ"}, aChave},

    // up to 2021
    {20, ate(2021), {"UG", "BALCO", "ISF", "ANO_DOC", "DATA_XML", "NUMLIQ"}, listaPropria,
        {"UG", "BALCO", "ISF", "NDOC", "ANO_DOC", "CODLO", "ANO_DOC", "DATA_XML", "NUMLIQ", "IE"}},

    // from 2016
    {15, desde(2016), {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NDOC_TIPO", "NUMLIQ"},
        listaPropria, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "NDOC_TIPO", "NUMLIQ"}},
    {16, desde(2016), {"UG", "BALCO", "CODLO", "UO", "NDOC", "NDOC_TIPO", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA",
        "DVAGENCIA", "NUMLIQ", "FONRO", "FONGRUPO", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "CONTA",
        "FONINDUSO"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "NUMLIQ",
        "FONRO", "FONGRUPO", "ATO_DATA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "NDOC_TIPO",
        "FORN_IDENT", "CONTA", "FONINDUSO"}},

    // from 2022
    {20, desde(2022), {"UG", "BALCO", "ISF", "ANO_DOC", "DATA_XML", "NUMLIQ", "TIPO_RECURSO", "FORN_IDENT"},
        listaPropria, {"UG", "BALCO", "ISF", "NDOC", "ANO_DOC", "CODLO", "ANO_DOC", "DATA_XML", "NUMLIQ",
        "FORN_IDENT", "IE", "TIPO_RECURSO"}, grupoProprio,
        {"UG", "BALCO", "ISF", "NDOC", "ANO_DOC", "CODLO", "ANO_DOC", "DATA_XML", "NUMLIQ", "IE", "FORN_IDENT",
        "TIPO_RECURSO"}},
};

// The first true lets the rows without a group rule of their own group by their select items. Only
// kinds 15, 16 and 20 need the year, and their ranges meet exactly: 2015 takes the older row of
// kind 15, and 2016 the newer one, which also selects NDOC_TIPO and NUMLIQ. Kind 20 changes
// between 2021 and 2022. When a range is split, both ends must move together, so that one year
// still matches one row.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

// Hands out the table by reference; the choice of row by kind, year and mode is left to responde,
// which takes the table as its first argument.
const Tabela& tabelaPI()
{
    // The table and its rows are constant and live as long as the program, so callers may keep the
    // reference but cannot change it.
    return tabela;
}

} // namespace contacorrente
