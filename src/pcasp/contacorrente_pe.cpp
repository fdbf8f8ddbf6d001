// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Pernambuco's conta-corrente table: kinds 0 to 7; kinds 2 to 5 and 7
// change with the year. The group text of each kind is one key expression
// that joins the conta-corrente's parts into a single text.
// VINCODIGO.VINCODIGO_TCE needs the caller's query to join the
// funding-code table VINCODIGO under that name.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

/// The surplus indicator as the court codes it: 'F' 1, 'P' 2, otherwise 99.
#define PE_ISF                                                                                                   \
    "CASE   WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   "                 \
    "WHEN coalesce(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END"

// Each row's fields go by position, so {} holds the place of the select items where the key serves
// as the select list. Codes are padded by putting zeros in front and cutting from the right: BANCO
// '1' becomes '0001', then '001'. For kind 3 the zeros go behind: CODRE '11125001' gives
// '11125001000', but the ten characters of '1112500123' grow to 13 and RIGHT drops the first two.
// The rows from 2018 on cut the code to 8 characters first, which keeps its start. All these cuts
// come before REPLACE takes the dots out, so a dot counts as a character.
const Linha linhas[] = {
    // every year
    // (the group text of kind 0 keeps the alias it is written with)
    {0, qualquerAno, {"UG", "BALCO", "ISF"}, aChave, {}, grupoProprio,
        {expressao("CONDIA_TCE.UG||CONDIA_TCE.BALCO||" PE_ISF "  AS ISF")}},
    {1, qualquerAno, {"UG", "BALCO", "ISF"}, aChave, {}, grupoProprio, {expressao(PE_ISF)}},
    {6, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "ISF"}, aChave, {},
        grupoProprio,
        {expressao("REPLACE(( RIGHT(('000'||CONDIA_TCE.BANCO),3)    || RIGHT(('000000'||CONDIA_TCE.AGENCIA),5) "
                   "|| RIGHT(('0'||CONDIA_TCE.DVAGENCIA),1) ||  RIGHT(('00000000000'||CONDIA_TCE.CONTA_XML),11) "
                   "|| RIGHT(('0'||CONDIA_TCE.DVCONTA_XML),1) || " PE_ISF "),'.','')")}},

    // up to 2014
    {2, ate(2014), {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, aChave, {},
        grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                   "||VINCODIGO.VINCODIGO_TCE),'.','')")}},
    {3, ate(2014), {"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio,
        {expressao("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')")}},
    {4, ate(2014), {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, aChave,
        {}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO"
                   "||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||VINCODIGO.VINCODIGO_TCE),'.','')")}},
    {5, ate(2014), {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, aChave,
        {}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                   "||VINCODIGO.VINCODIGO_TCE||CONDIA_TCE.ANO_DOC),'.','')")}},
    {7, ate(2014), {"UG", "BALCO", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio,
        {expressao("VINCODIGO.VINCODIGO_TCE")}},

    // 2015 to 2017
    {3, entre(2015, 2017), {"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio,
        {expressao("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')")}},

    // 2015 to 2020
    {2, entre(2015, 2020), {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"}, aChave,
        {}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                   "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','')")}},
    {4, entre(2015, 2020), {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"},
        aChave, {}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO"
                   "||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)),'.','')")}},
    {5, entre(2015, 2020), {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "VINGRUPO", "VINCODIGO"},
        aChave, {}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                   "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)||CONDIA_TCE.ANO_DOC),'.','')")}},
    {7, entre(2015, 2020), {"UG", "BALCO", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio,
        {expressao("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)")}},

    // 2018 to 2020
    {3, entre(2018, 2020), {"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio,
        {expressao("REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)"
                   "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')")}},

    // from 2021
    {2, desde(2021), {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"}, aChave, {}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                   "||(CONDIA_TCE.FONRO)),'.','')")}},
    {3, desde(2021), {"UG", "BALCO", "CODRE", "FONRO"}, aChave, {}, grupoProprio,
        {expressao("REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)||(CONDIA_TCE.FONRO)), '.', '')")}},
    {4, desde(2021), {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"}, aChave, {},
        grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.ANO_DOC||CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO"
                   "||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)||(CONDIA_TCE.FONRO)),'.','')")}},
    {5, desde(2021), {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONRO"}, listaPropria,
        {"UG", "BALCO", "ANO_DOC", "CDFUNCAO", "CDSUBFUNCAO", "FONRO"}, grupoProprio,
        {expressao("REPLACE((CONDIA_TCE.CDFUNCAO||CONDIA_TCE.CDSUBFUNCAO||SUBSTRING(CONDIA_TCE.CDCATEC from 1 for 9)"
                   "||(CONDIA_TCE.FONRO)||CONDIA_TCE.ANO_DOC),'.','')")}},
    {7, desde(2021), {"UG", "BALCO", "FONRO"}, aChave, {}, grupoProprio, {expressao("(CONDIA_TCE.FONRO)")}},
};

#undef PE_ISF

// The span looks at linhas and copies nothing, so the array has to stay at namespace scope and
// outlive the table. With anoPorTipo, kinds 0, 1 and 6 need no year, while the others pick their
// row by it. Their ranges must meet without a gap or an overlap: kind 3 changes in 2015, 2018 and
// 2021, the other four in 2015 and 2021. Going from 2017 to 2018 therefore changes the text of
// kind 3 but not that of kind 2. A new range means closing the one before it.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

// The group texts set demands on the caller's query. Kinds 0, 1 and 6 read CONPLA_TCE besides
// CONDIA_TCE. The join of VINCODIGO matters only up to 2014, since later rows take VINGRUPO and
// VINCODIGO, and from 2021 FONRO, from CONDIA_TCE itself. In standard SQL a null part makes the
// whole joined text null; the surplus indicator escapes this because its ELSE turns null into
// '99'.
const Tabela& tabelaPE()
{
    // The states' files use the same names linhas and tabela; the unnamed namespace keeps them
    // apart, so this is Pernambuco's own table. It has static storage, and the reference stays
    // good for the whole run.
    return tabela;
}

} // namespace contacorrente
