// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Acre's conta-corrente table: kinds 0 to 9, the same in every year.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// Rows are filled by position: kind, years, key, select rule and list, group rule and list. An
// aChave row gives no select list of its own. Kinds 4 and 7 have the same key, as do 8 and 9, but
// each row stands alone, so a change to one does not reach its twin.
const Linha linhas[] = {
    // kind 0 answers the empty text, not the empty answer
    {0, qualquerAno, {"UG", "BALCO"}, listaPropria, {}, grupoProprio, {}},
    {1, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {2, qualquerAno, {"UG", "BALCO", "CODRE"}, aChave},
    {3, qualquerAno, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
        "FONGRUPO"}, aChave},
    {4, qualquerAno, {"UG", "BALCO", "NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "CDCATEC", "FONGRUPO", "FORN_IDENT", "FORN_TIPO"}, aChave},
    {5, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "FONGRUPO",
        "VINGRUPO", "VINCODIGO"}, aChave},
    {6, qualquerAno, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {7, qualquerAno, {"UG", "BALCO", "NDOC", "ANO_DOC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "CDCATEC", "FONGRUPO", "FORN_IDENT", "FORN_TIPO"}, aChave},
    {8, qualquerAno, {"UG", "BALCO", "CONTRATO", "ANO_CONTRATO"}, aChave},
    {9, qualquerAno, {"UG", "BALCO", "CONTRATO", "ANO_CONTRATO"}, aChave},
};

// Built from linhas, so it stays below it. The year mode is anoPorTipo, and no row here depends on
// the year.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

const Tabela& tabelaAC()
{
    return tabela;
}

} // namespace contacorrente
