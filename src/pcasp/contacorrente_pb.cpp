// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Paraíba's conta-corrente table: kinds 0 to 10; kinds 3 to 6 change with
// the year. The group text of most kinds is one key expression that joins
// the conta-corrente's parts into a single text. VINCODIGO.VINCODIGO_TCE
// needs the caller's query to join the funding-code table VINCODIGO under
// that name, and kind 5 from 2017 DESCON and DESCON_DETALHE; kind 4 from
// 2017 reads RECORC_DEDUCOES, RECDIS and RECTAB in subqueries of its own.
#include "contacorrente_tabela.h"

namespace contacorrente {

namespace {

// The select lists of kinds 4 and 6 up to 2021, and of kind 6 after that, read this column from
// the joined table, so it is written with its table name. Without an alias the result column is
// still called VINCODIGO_TCE, the name their keys use.
constexpr Item vincodigoTce = expressao("VINCODIGO.VINCODIGO_TCE");

// For a CODRE starting with '95' it finds the deduction whose COD_TCE equals it and takes the
// first 8 characters of that row's CODRE without dots. For others it takes RECDIS.COD_TCE, or,
// when there is none, the first 8 characters of CODRE itself. The funding code follows twice:
// '1112043100' with no match and VINCODIGO_TCE '01' give '111204310101'. "first 1" keeps each
// subquery to a single value when several rows match. A '95' code with no deduction, or a null
// VINCODIGO_TCE, makes the whole text null, because joining with null yields null.
constexpr Item receitaTce = expressao(
    "case  when CONDIA_TCE.CODRE like '95%' then (select first 1                                        "
    "left(replace(D.CODRE, '.', ''), 8)                                         from RECORC_DEDUCOES D                "
    "                         where D.COD_TCE = CONDIA_TCE.CODRE)  else coalesce((select first 1 RECDIS.COD_TCE     "
    "            from RECDIS                 inner join RECTAB on RECDIS.CODRE = RECTAB.CODRE                 where "
    "RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), (replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || "
    "VINCODIGO.VINCODIGO_TCE || VINCODIGO.VINCODIGO_TCE");

// The padding gives parts a fixed width so that they can be joined without separators. In kind 2,
// CODLO '01' and NDOC 123 give '01000' and '0000123', so '010000000123'; kind 9 pads CODLO on the
// left instead, giving '00001'. A null CODLO becomes 'XXXXX', but a null NDOC makes the whole text
// null. RIGHT also cuts: only the last 13 characters of a longer CONTA remain. Kind 5 from 2017
// turns BALCO_TCE into one digit, so '111115002' gives 4 and an unlisted or null value gives 1.
// Kind 6 from 2017 cuts CDCATEC to 9 characters and appends VINCODIGO_TCE.
const Linha linhas[] = {
    // every year
    {0, qualquerAno, {"UG", "BALCO"}, aChave, {}, grupoProprio, {expressao("'Sem conta corrente'")}},
    {1, qualquerAno, {"UG", "BALCO", "ISF"}, aChave, {}, grupoProprio, {"ISF"}},
    {2, qualquerAno, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}, listaPropria, {"UG", "BALCO", "CODLO", "NDOC"},
        grupoProprio,
        {expressao("COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)")}},
    {7, qualquerAno, {"UG", "BALCO", "FORN_IDENT", "ISF"}, aChave, {}, grupoProprio,
        {expressao("COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')"
                   "||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")}},
    {8, qualquerAno, {"UG", "BALCO", "CODLO", "NDOC", "NUMLIQ", "ISF"}, listaPropria,
        {"UG", "BALCO", "CODLO", "ANO_DOC", "NDOC", "NUMLIQ", "ISF"}, grupoProprio,
        {expressao("CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')"
                   "||RIGHT('0000000'||CONDIA_TCE.NDOC,7)||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)"
                   "||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")}},
    {9, qualquerAno, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC"}, aChave, {}, grupoProprio,
        {expressao("COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC")}},
    {10, qualquerAno, {"UG", "BALCO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"}, aChave, {}, grupoProprio,
        {expressao("CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV")}},

    // up to 2016
    {4, ate(2016), {"UG", "BALCO", "CODRE", "VINCODIGO_TCE"}, listaPropria, {"UG", "BALCO", "CODRE", vincodigoTce},
        grupoProprio, {expressao("REPLACE(CONDIA_TCE.CODRE,'.','')")}},
    {5, ate(2016), {"UG", "BALCO", "CONTA", "ISF"}, aChave, {}, grupoProprio,
        {expressao("RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)"
                   "||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")}},
    {6, ate(2016), {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
        "VINCODIGO_TCE"}, listaPropria, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "CDCATEC", vincodigoTce}, grupoProprio,
        {expressao("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)"
                   "||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)"
                   "||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','')")}},

    // up to 2021
    {3, ate(2021), {"UG", "BALCO", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio,
        {expressao("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')")}},

    // 2017 to 2021
    {4, entre(2017, 2021), {"UG", "BALCO", "CODRE", "VINCODIGO_TCE"}, listaPropria,
        {"UG", "BALCO", "CODRE", vincodigoTce}, grupoProprio, {receitaTce}},

    // from 2017
    {5, desde(2017), {"UG", "BALCO", "CONTA", "ISF"}, aChave, {}, grupoProprio,
        {expressao("DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)"
                   "||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)"
                   "||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 "
                   "WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 "
                   "WHEN '111115099' THEN 7 ELSE 1 END|| "
                   "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)")}},
    {6, desde(2017), {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "CDCATEC",
        "VINCODIGO_TCE"}, listaPropria, {"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "CDCATEC", vincodigoTce}, grupoProprio,
        {expressao("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)"
                   "||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)"
                   "||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')"
                   "||VINCODIGO.VINCODIGO_TCE")}},

    // from 2022
    {3, desde(2022), {"UG", "BALCO", "VINGRUPO", "VINCODIGO"}, aChave, {}, grupoProprio, {"FONCODIGO"}},
    {4, desde(2022), {"UG", "BALCO", "CODRE", "FONCODIGO"}, aChave, {}, grupoProprio, {receitaTce}},
};

// The ranges of kinds 3 to 6 meet without gap or overlap: kind 4 changes after 2016 and after
// 2021, kind 3 after 2021, kinds 5 and 6 after 2016. Adding a period means closing the last open
// range first.
const Tabela tabela{linhas, true, false, anoPorTipo};

} // namespace

// The table holds SQL text only, so the joins must follow the year too: kind 4 still needs
// VINCODIGO from 2022, because receitaTce reads it although the key no longer names VINCODIGO_TCE.
const Tabela& tabelaPB()
{
    return tabela;
}

} // namespace contacorrente
