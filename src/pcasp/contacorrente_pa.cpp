// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Pará's conta-corrente table: key and select lists only, kinds 0 to 15, 17
// and 18, the same in every year. Most keys end with the court's event and
// history codes, which the select lists do not read; CDCATEC and SUBDESDOBRO
// side by side are read as one code.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

const Linha linhas[] = {
    {0, qualquerAno, {"UG", "BALCO", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {1, qualquerAno, {"UG", "BALCO", "ISF", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {2, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA_XML", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {3, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA_XML", "FONINDUSO", "FONGRUPO", "FONCODIGO", "EVTCE",
        "HISTOTCE"}, aChaveSemEvento},
    {4, qualquerAno, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
        "SUBDESDOBRO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {5, qualquerAno, {"UG", "BALCO", "CODRE", "FONINDUSO", "FONGRUPO", "FONCODIGO", "EVTCE", "HISTOTCE"},
        aChaveSemEvento},
    {6, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChaveSemEvento},
    // the key ends with two empty names
    {7, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""}, listaPropria,
        {"UG", "BALCO", "FORN_IDENT"}},
    {8, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONINDUSO", "FONGRUPO", "FONCODIGO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC", "LICIT",
        "NUMLIC", "REGIMEDESPESA", "FORN_TIPO", "FORN_IDENT", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {9, qualquerAno, {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "ISF", "EVTCE", "HISTOTCE"},
        aChaveSemEvento},
    {10, qualquerAno, {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {11, qualquerAno, {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {12, qualquerAno, {"UG", "BALCO", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {13, qualquerAno, {"UG", "BALCO", "MES", "EXERC_COMPET", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "CDCATEC", "SUBDESDOBRO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "EVTCE", "HISTOTCE"},
        aChaveSemEvento},
    {14, qualquerAno, {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET", "EVTCE",
        "HISTOTCE"}, aChaveSemEvento},
    {15, qualquerAno, {"UG", "BALCO", "ISF", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {17, qualquerAno, {"UG", "BALCO", "ISF", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
    {18, qualquerAno, {"UG", "BALCO", "ISF", "EVTCE", "HISTOTCE"}, aChaveSemEvento},
};

const Tabela tabela{linhas, false, false, anoPorTipo};

} // namespace

const Tabela& tabelaPA()
{
    return tabela;
}

} // namespace contacorrente
