// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Amazonas's conta-corrente table: kinds 0 to 33, the same in every year.
// Most select lists leave BALCO out and read names from further tables that
// the caller's query joins under these names: DESFOR (NOME), RECTAB (NOMRE),
// DF_CONTR (MIRTEK_NUMERO, CODTIP, NOME) and DF_CONC (NOME).
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// The name comes from the joined table DESFOR, so it is written out with its table and given the
// alias DESFOR_NOME. Kinds 13 and 22 build their own expression with a fallback but keep the same
// alias, so the result column has one name whichever kind is asked for.
constexpr Item desforNome = expressao("DESFOR.NOME AS DESFOR_NOME");
// Used by the four kinds whose key is CODRE with UG and BALCO: 15, 30, 31 and 32. The last two
// select the name without the code itself.
constexpr Item rectabNome = expressao("RECTAB.NOMRE AS RECTAB_NOME");
// COALESCE takes NUMCONTRATO only when CONTRATO is null: null and '45' give '45', while an empty
// CONTRATO is kept as it is. The alias keeps the column name CONTRATO, the name used in the keys
// of kinds 13 and 14, the two rows that select it.
constexpr Item contrato = expressao("COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO) AS CONTRATO");

// One row for each kind, and the select list often differs from the key. Kinds 2 to 5 select UG
// without having it in the key, and kind 7 also selects ANO_DOC and NDOC. In kind 13 the
// supplier's number, type and name each fall back to DF_CONTR on their own. Kind 19 takes the
// third character of CDCATEC, so '3.1.90' gives '1' and '319011' gives '9'. Its TIPO_RECURSO is
// '2' for FICHA_DES 8000 to 8999 and '1' otherwise, null included. FICHA_DES has no table prefix
// there, so it must stay unambiguous among the joined tables.
const Linha linhas[] = {
    {0, qualquerAno, {"UG", "BALCO", "CODLO", "ISF"}, aChave, {}, nenhum},
    {1, qualquerAno, {"UG", "CODLO", "FONCODIGO"}, listaPropria, {"UG", "FONCODIGO"}},
    {2, qualquerAno, {"FONCODIGO", "BANCO", "AGENCIA", "CONTA"}, listaPropria,
        {"UG", "FONCODIGO", "BANCO", "AGENCIA", "CONTA"}},
    {3, qualquerAno, {"BANCO", "AGENCIA", "CONTA"}, listaPropria, {"UG", "BANCO", "AGENCIA", "CONTA"}},
    {4, qualquerAno, {"CODLO", "CDCATEC"}, listaPropria, {"UG", "CDCATEC"}},
    {5, qualquerAno, {"CODRE"}, listaPropria, {"UG", "CODRE"}},
    {6, qualquerAno, {"UG", "BALCO", "CODLO", "FORN_TIPO", "FORN_IDENT", "CODIF"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome, "CODIF"}},
    {7, qualquerAno, {"UG", "BALCO", "CODLO", "FORN_TIPO", "FORN_IDENT", "CODIF", "NUMLIC", "LICIT"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome, "LICIT", "NUMLIC", "ANO_DOC", "NDOC", "CODIF"}},
    {8, qualquerAno, {"UG", "BALCO", "CODLO", "FORN_TIPO", "FORN_IDENT", "CODIF", "DATA_XML"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome, "CODIF", "DATA_XML"}},
    {9, qualquerAno, {"UG", "BALCO", "CODLO", "FORN_TIPO", "FORN_IDENT", "CODIF", "DATA_XML"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome, "DATA_XML"}},
    {10, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CODIF"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome}},
    {11, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CODIF"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome}},
    {12, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CODLO", "NDOC"}, listaPropria,
        {"UG", "FORN_IDENT", "FORN_TIPO", desforNome, "ANO_DOC", "NDOC", "CODIF", "CODLO"}},
    {13, qualquerAno, {"UG", "BALCO", "CONTRATO", "ANO_CONTRATO", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO", "CODIF"},
        listaPropria, {"UG", contrato, "ANO_CONTRATO", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO",
        expressao("COALESCE(CONDIA_TCE.FORN_IDENT, DF_CONTR.MIRTEK_NUMERO) AS FORN_IDENT"),
        expressao("COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP) AS FORN_TIPO"),
        expressao("COALESCE(DESFOR.NOME, DF_CONTR.NOME) AS DESFOR_NOME")}},
    {14, qualquerAno, {"UG", "BALCO", "CONTRATO", "ANO_CONTRATO", "CONTRATO_TIPO", "CONTRATO_ADIT",
        "CONTRATO_ADIT_ANO"}, listaPropria,
        {"UG", contrato, "ANO_CONTRATO", "CONTRATO_TIPO", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO"}},
    {15, qualquerAno, {"UG", "BALCO", "CODRE"}, listaPropria, {"UG", "CODRE", rectabNome}},
    {16, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CODIF"}, listaPropria,
        {"UG", "FORN_TIPO", "FORN_IDENT", desforNome, "CODIF"}},
    {17, qualquerAno, {"UG", "BALCO", "CODLO", "FORN_TIPO", "FORN_IDENT", "CODIF", "FONCODIGO"}, listaPropria,
        {"UG", "FORN_IDENT", "CODIF", "FONCODIGO"}},
    {18, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CODIF"}, listaPropria,
        {"UG", "FORN_IDENT", "CODIF"}},
    {19, qualquerAno, {"UG", "BALCO", "CODLO", "FONCODIGO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "ANO_DOC", "NDOC"},
        listaPropria, {"UG", "FONCODIGO", "CDFUNCAO", "CDSUBFUNCAO",
        expressao("SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS CATEC_GRUPO"), "ANO_DOC", "NDOC",
        expressao("CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO")}},
    {20, qualquerAno, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "ANO_CONV", "NUMCONV", desforNome}},
    {21, qualquerAno, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "ANO_CONV", "NUMCONV", desforNome}},
    {22, qualquerAno, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "ANO_CONV", "NUMCONV", expressao("COALESCE(DESFOR.NOME, DF_CONC.NOME) AS DESFOR_NOME")}},
    {23, qualquerAno, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "ANO_CONV", "NUMCONV", desforNome}},
    {24, qualquerAno, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "ANO_CONV", "NUMCONV", desforNome}},
    {25, qualquerAno, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "ANO_CONV", "NUMCONV", desforNome}},
    {26, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "FORN_TIPO", "FORN_IDENT", desforNome}},
    {27, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "FORN_TIPO", "FORN_IDENT", desforNome}},
    {28, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "CODLO", "NDOC"}, listaPropria,
        {"UG", desforNome, "ANO_DOC", "NDOC"}},
    {29, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "FORN_TIPO", "FORN_IDENT", desforNome}},
    {30, qualquerAno, {"UG", "BALCO", "CODRE"}, listaPropria, {"UG", "CODRE", rectabNome}},
    {31, qualquerAno, {"UG", "BALCO", "CODRE"}, listaPropria, {"UG", rectabNome}},
    {32, qualquerAno, {"UG", "BALCO", "CODRE"}, listaPropria, {"UG", rectabNome}},
    {33, qualquerAno, {"UG", "BALCO", "CODLO", "CDPROGRAMA", "CDPROJATIV", "CDACAO"}, listaPropria,
        {"UG", "CDPROGRAMA", "CDPROJATIV", "CDACAO"}},
};

// Takes the same settings as Acre's table. Only kind 0 states a group rule, nenhum; the other rows
// stop after the select list and leave the group fields at their defaults.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

// The way into this table from other files: linhas and tabela sit in an unnamed namespace, which
// lets each state's file use the same two names without a clash at link time.
const Tabela& tabelaAM()
{
    return tabela;
}

} // namespace contacorrente
