// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Bahia's conta-corrente table: key and select lists only. The year is read
// on every call; the kinds were renumbered from 2016.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// A kind may have several rows, but their year ranges do not overlap, so one year matches at most
// one of them. Kind 8 shows it: 2013 takes the row ending in DATA_XML, 2014 the one that adds
// NUMEROATO and TIPOATO, 2016 the document key. Both ends of a range count. From 2016 the old key
// of kind 0 is under 1, that of 1 under 3, that of 3 under 6 and 7, that of 7 under 4 and that of
// 28 under 8. Keep the ranges disjoint when adding a row, and close the old one at the year
// before.
const Linha linhas[] = {
    // every year
    {2, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"}, aChave},
    {5, qualquerAno, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {99, qualquerAno, {"UG", "BALCO", "FICHA_DES"}, aChave},

    // up to 2013
    {8, ate(2013), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML"}, aChave},

    // up to 2015
    {0, ate(2015), {"UG", "BALCO", "ISF"}, aChave},
    {1, ate(2015), {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {3, ate(2015), {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {4, ate(2015), {"UG", "BALCO", "CODRE"}, aChave},
    {6, ate(2015), {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "MES"}, aChave},
    {7, ate(2015), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {19, ate(2015), {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT",
        "AD_PERIODO"}, aChave},
    {20, ate(2015), {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT"},
        aChave},
    {21, ate(2015), {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT"},
        aChave},
    {22, ate(2015), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {23, ate(2015), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {24, ate(2015), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {25, ate(2015), {"UG", "BALCO", "ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {27, ate(2015), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {28, ate(2015), {"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}, aChave},
    {29, ate(2015), {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChave},
    {30, ate(2015), {"UG", "BALCO", "ORGAORECEBEDOR"}, aChave},
    {31, ate(2015), {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
        "VINCODIGO"}, aChave},
    {32, ate(2015), {"UG", "BALCO", "ORGAOCONCESSOR"}, aChave},
    {33, ate(2015), {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES"},
        aChave},
    {34, ate(2015), {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES",
        "ANO_DOC", "CODCONTRIBUICAO"}, aChave},
    {35, ate(2015), {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "ANO_CONTRATO", "NUMCONTRATO",
        "FORN_TIPO", "FORN_IDENT", "DATA_XML"}, aChave},

    // 2014 and 2015
    {8, entre(2014, 2015), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML", "NUMEROATO", "TIPOATO"}, aChave},

    // from 2016
    {1, desde(2016), {"UG", "BALCO", "ISF"}, aChave},
    {3, desde(2016), {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {4, desde(2016), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {6, desde(2016), {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {7, desde(2016), {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {8, desde(2016), {"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}, aChave},
    // the posting's own surplus indicator, without the account's as fallback
    {9, desde(2016), {"UG", "BALCO", "FONGRUPO", "ISF"}, listaPropria,
        {"UG", "BALCO", "FONGRUPO", expressao("CONDIA_TCE.ISF")}},
    {10, desde(2016), {"UG", "BALCO", "FONGRUPO"}, aChave},
    {11, desde(2016), {"UG", "BALCO", "FONGRUPO"}, aChave},
    {14, desde(2016), {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"}, aChave},
    {17, desde(2016), {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
    {18, desde(2016), {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChave},
};

// Both flags are false, as in Pará's table, the other one that holds only key and select lists; no
// row here gives a group list. anoSempre goes with the renumbering: kind 1 means the surplus
// indicator's key in 2016 but the funding key in 2015, so a kind number says nothing definite
// without its year.
const Tabela tabela{linhas, false, false, anoSempre};

} // namespace

// Takes no year: it hands over the rows of all years together, and the choice among them is made
// later from the range in each row. Kinds such as 0 and 19 have no row from 2016, and kinds such
// as 9 and 10 have none before it.
const Tabela& tabelaBA()
{
    // A reference to an object with static storage: the caller does not own it and must not free
    // it, and it stays valid until the program ends.
    return tabela;
}

} // namespace contacorrente
