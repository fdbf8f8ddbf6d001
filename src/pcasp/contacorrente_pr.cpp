// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Paraná's conta-corrente table: only kinds 0, 2, 3, 9, 14 and 15, the same
// in every year; only kinds 0 and 3 have a group list.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// Kinds 2, 9, 14 and 15 need nenhum because the table groups: without it they would group by their
// key. Kind 0 groups by its select items, so VINGRUPO and VINCODIGO split its groups although the
// key lacks them.
const Linha linhas[] = {
    {0, qualquerAno, {"UG", "BALCO", "ISF"}, listaPropria, {"UG", "BALCO", "VINGRUPO", "VINCODIGO", "ISF"}},
    {2, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML",
        "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave, {}, nenhum},
    {3, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "VINGRUPO", "VINCODIGO", "ISF"}, aChave},
    {9, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC", "LICIT",
        "NUMLIC", "REGIMEDESPESA", "FORN_TIPO", "FORN_IDENT"}, aChave, {}, nenhum},
    {14, qualquerAno, {"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChave, {}, nenhum},
    {15, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChave, {}, nenhum},
};

// The first true serves kinds 0 and 3; with no row tied to a year, anoPorTipo has no kind to read
// it for.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

// Gives access to a table private to this file.
const Tabela& tabelaPR()
{
    // Static storage keeps the reference valid.
    return tabela;
}

} // namespace contacorrente
