// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Rondônia's conta-corrente table: key and select lists only. The year is
// read on every call; the kinds were renumbered in 2017 and again in 2021.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// A null code is read as the text '00', so it cannot be told from a stored '00'. No blank stands
// before AS, which SQL accepts after a closing bracket. The rows up to 2020 that list the fund
// source use this item; those from 2021 name the plain column.
constexpr Item foncodigo = expressao("COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO");
// The fallback here is the number 0, not a text as for FONCODIGO, so it suits a numeric column.
// The alias keeps the column's own name for whoever reads the result.
constexpr Item fonro = expressao("COALESCE(CONDIA_TCE.FONRO,0)AS FONRO");

// The same content moves between kinds, so a kind means nothing without its year. The fund-source
// list is kind 1 in 2016 and kind 3 in 2017; the FORN_TIPO and FORN_IDENT list is kind 3 in 2016
// and kind 6 in 2017, and loses ISF in 2021. Some kinds have no row in some years: kind 5 starts
// in 2021, and kind 6 has none before 2017. From 2021 kinds 1, 2, 3 and 8 select ISF without
// having it in their key.
const Linha linhas[] = {
    // up to 2016
    {1, ate(2016), {"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"}, listaPropria,
        {"UG", "BALCO", "FONGRUPO", foncodigo, fonro, "VINGRUPO", "VINCODIGO", "ISF"}},
    {3, ate(2016), {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}, aChave},

    // up to 2020
    {0, ate(2020), {"UG", "BALCO", "ISF"}, aChave},
    {2, ate(2020), {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"}, aChave},
    {4, ate(2020), {"UG", "BALCO", "CODRE", "ISF"}, aChave},

    // 2017 to 2020
    {1, entre(2017, 2020), {"UG", "BALCO", "ISF"}, aChave},
    {3, entre(2017, 2020), {"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"},
        listaPropria, {"UG", "BALCO", "FONGRUPO", foncodigo, fonro, "VINGRUPO", "VINCODIGO", "ISF"}},
    {6, entre(2017, 2020), {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}, aChave},
    {9, entre(2017, 2020), {"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"},
        listaPropria, {"UG", "BALCO", "FONGRUPO", foncodigo, fonro, "VINGRUPO", "VINCODIGO", "ISF"}},
    {10, entre(2017, 2020), {"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"},
        listaPropria, {"UG", "BALCO", "FONGRUPO", foncodigo, fonro, "VINGRUPO", "VINCODIGO", "ISF"}},
    {11, entre(2017, 2020), {"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"},
        listaPropria, {"UG", "BALCO", "FONGRUPO", foncodigo, fonro, "VINGRUPO", "VINCODIGO", "ISF"}},
    {13, entre(2017, 2020), {"UG", "BALCO", "FONGRUPO", "FONCODIGO", "FONRO", "VINGRUPO", "VINCODIGO", "ISF"},
        listaPropria, {"UG", "BALCO", "FONGRUPO", foncodigo, fonro, "VINGRUPO", "VINCODIGO", "ISF"}},

    // from 2021
    {0, desde(2021), {"UG", "BALCO", "ISF"}, aChave},
    {1, desde(2021), {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "CODRE"}, listaPropria,
        {"UG", "BALCO", "ISF", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "CODRE"}},
    {2, desde(2021), {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}, listaPropria,
        {"UG", "BALCO", "ISF", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"}},
    {3, desde(2021), {"UG", "BALCO", "CODLO", "CDCATEC", "CDPROJATIV", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"},
        listaPropria, {"UG", "BALCO", "CODLO", "ISF", "CDCATEC", "CDPROJATIV", "FONINDUSO", "FONGRUPO", "FONCODIGO",
        "FONRO"}},
    {4, desde(2021), {"UG", "BALCO", "DESALD"}, aChave},
    {5, desde(2021), {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"},
        aChave},
    {6, desde(2021), {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {7, desde(2021), {"UG", "BALCO", "NDOC", "ANO_DOC"}, aChave},
    {8, desde(2021), {"UG", "BALCO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "TIPO_MOV"}, listaPropria,
        {"UG", "BALCO", "ISF", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "TIPO_MOV"}},
    {9, desde(2021), {"UG", "BALCO"}, aChave},
    {10, desde(2021), {"UG", "BALCO", "DIVIDA"}, aChave},
    {11, desde(2021), {"UG", "BALCO", "DIVIDA"}, aChave},
    {12, desde(2021), {"UG", "BALCO", "ATO_DATA", "NUMEROATO", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {13, desde(2021), {"UG", "BALCO"}, aChave},
    {14, desde(2021), {"UG", "BALCO", "CONTRATO", "CONVENIO", "FORN_TIPO", "FORN_IDENT"}, listaPropria,
        {"UG", "BALCO", "CONTRATO", expressao("CONDIA_TCE.ANO_CONTRATO AS ANO_CONTRATO_TCE"), "CONVENIO",
        expressao("CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE"), "FORN_TIPO", "FORN_IDENT"}},
    {15, desde(2021), {"UG", "BALCO"}, aChave},
    {16, desde(2021), {"UG", "BALCO", "ANO_DOC", "FORN_TIPO", "FORN_IDENT"}, aChave},
    {17, desde(2021), {"UG", "BALCO", "CDPROJATIV"}, aChave},
};

// The first false turns grouping off, so the rows can leave their group rule at its default and
// get no group list. No row here holds for every year, which is why the year is always needed:
// even kind 0, alike before and after 2021, has two rows to choose from.
const Tabela tabela{linhas, false, false, anoSempre};

} // namespace

// The caller gets the rows of all years together; the year is applied later, when a row is looked
// up.
const Tabela& tabelaRO()
{
    // The reference points to static storage, so nothing is copied or freed.
    return tabela;
}

} // namespace contacorrente
