// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Roraima's conta-corrente table: kinds 0 to 21; kinds 1, 4 to 8 and 12
// change with the year. Up to 2018 the fund group is read through the
// fund-group table, which the caller's query joins as FONGRUPO.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// FONGRUPO before the dot is the joined table, not the CONDIA_TCE column that the plain name
// stands for. COALESCE sets the preference: FONGRUPOTCE first, then the table's own FONGRUPO, then
// 0. With a null FONGRUPOTCE and a FONGRUPO of '5' the result is the integer 5; with both null it
// is 0. The cast needs values that read as whole numbers. The last AS names the result FONGRUPO,
// the same name the later rows give; the AS inside CAST is part of the expression.
constexpr Item fongrupoTce = expressao(
    "CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) AS FONGRUPO");

// The key and the select list can differ in content and order: kinds 10 and 17 repeat ANO_DOC in
// the key but select it once, and kind 2 selects BALCO before the fund columns. Kind 20 uses
// aChaveMais, so it selects UG, BALCO, ISF, NDOC, ANO_DOC and CODLO while its key stays at three
// names. Kind 15 writes out its own group list, with FONINDUSO after FONCODIGO. In 2018 kind 5
// selects one fund value, through the joined table; in 2019 it selects FONINDUSO, FONGRUPO,
// FONCODIGO and FONRO by plain name, and the join is no longer needed.
const Linha linhas[] = {
    // every year
    {0, qualquerAno, {"UG", "BALCO"}, aChave, {}, nenhum},
    {2, qualquerAno, {"UG", "FONINDUSO", "FONGRUPO", "FONCODIGO", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA",
        "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"}, listaPropria,
        {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
        "DVCONTA_XML", "CONTA_TIPO", "ISF"}},
    {3, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}, listaPropria,
        {"UG", "BALCO", "FORN_IDENT", "ISF"}},
    {9, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "NDOC"}},
    // ANO_DOC twice in the key
    {10, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "ANO_DOC"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC"}},
    {11, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "NUMLIQ"}},
    {13, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DTREF", "ANO_DOC", "NDOC", "NDOC_TIPO"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DTREF", "NDOC", "ANO_DOC", "NDOC_TIPO"}},
    {14, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "TPEM_NDOC"}},
    {15, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA",
        "FORN_IDENT", "FONINDUSO", "FONGRUPO", "FONCODIGO", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ",
        "NDOC_TIPO"}, aChave, {}, grupoProprio,
        {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "FORN_IDENT",
        "FONGRUPO", "FONCODIGO", "FONINDUSO", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "NDOC_TIPO"}},
    {16, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ", "NDOC_TIPO"},
        listaPropria, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "ANO_DOC", "NUMLIQ", "NDOC_TIPO"}},
    // ANO_DOC twice in the key
    {17, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT",
        "ANO_DOC"}, listaPropria, {"UG", "BALCO", "CODLO", "UO", "DATA_XML", "NDOC", "FORN_IDENT", "ANO_DOC"}},
    {18, qualquerAno, {"UG", "BALCO", "ORGAORECEBEDOR"}, aChave},
    {19, qualquerAno, {"UG", "BALCO", "ORGAOCONCESSOR"}, aChave},
    {20, qualquerAno, {"UG", "BALCO", "ISF"}, aChaveMais, {"NDOC", "ANO_DOC", "CODLO"}},
    {21, qualquerAno, {"UG", "BALCO", "ISF"}, aChave},

    // up to 2018
    {1, ate(2018), {"UG", "BALCO", "FONGRUPO", "ISF"}, listaPropria, {"UG", "BALCO", fongrupoTce, "ISF"}},
    {4, ate(2018), {"UG", "BALCO", "CODRE", "FONGRUPO", "ISF"}, listaPropria,
        {"UG", "BALCO", "CODRE", fongrupoTce, "ISF"}},
    {5, ate(2018), {"UG", "BALCO", "CODRE", "FONGRUPO"}, listaPropria, {"UG", "BALCO", "CODRE", fongrupoTce}},
    {6, ate(2018), {"UG", "BALCO", "CODRE", "FONGRUPO"}, listaPropria, {"UG", "BALCO", "CODRE", fongrupoTce}},
    {7, ate(2018), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "FONGRUPO"}, listaPropria, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO",
        "CDPROGRAMA", "CDPROJATIV", fongrupoTce}},
    {8, ate(2018), {"UG", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "DECRETO_TIPOALT"}, listaPropria,
        {"UG", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        fongrupoTce, "DECRETO_TIPOALT"}},
    {12, ate(2018), {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "ORDPGSEQ", "FONGRUPO", "VINGRUPO",
        "VINCODIGO", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"},
        listaPropria, {"UG", "BALCO", "CODLO", "UO", "NDOC", "ORDPGSEQ", fongrupoTce, "VINGRUPO", "VINCODIGO",
        "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO"}},

    // from 2019
    {1, desde(2019), {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "ISF"}, aChave},
    {4, desde(2019), {"UG", "BALCO", "CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "ISF"}, aChave},
    {5, desde(2019), {"UG", "BALCO", "CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}, aChave},
    {6, desde(2019), {"UG", "BALCO", "CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}, aChave},
    {7, desde(2019), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}, aChave},
    {8, desde(2019), {"UG", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "UO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "DECRETO_TIPOALT"}, aChave},
    {12, desde(2019), {"UG", "BALCO", "CODLO", "UO", "NDOC", "ANO_DOC", "ORDPGSEQ", "FONINDUSO", "FONGRUPO",
        "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
        "DVCONTA_XML", "CONTA_TIPO", "NUMLIQ", "FORN_IDENT"}, listaPropria,
        {"UG", "BALCO", "CODLO", "UO", "NDOC", "ORDPGSEQ", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO",
        "VINCODIGO", "DATA_XML", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "NUMLIQ",
        "FORN_IDENT"}},
};

// Rows without a group rule of their own group by their select items, so up to 2018 the grouping
// also goes through the joined fund-group table. Kinds 1, 4 to 8 and 12 have one row ending in
// 2018 and one starting in 2019; a change to one end must be matched in the other, or a year is
// left with no row or with two.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

// The returned table only describes the lists. The caller's query must supply the tables they
// name, above all the FONGRUPO join for years up to 2018.
const Tabela& tabelaRR()
{
    // The unnamed namespace hides this table from the other states' files, which use the same
    // name; the reference outlives the call because the table is static.
    return tabela;
}

} // namespace contacorrente
