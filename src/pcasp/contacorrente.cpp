// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Each state's table is kept as data in the shape the court's layouts give
// it, one row per kind (or per kind and range of years), so that it can be
// read row by row against them; the texts are made from the rows on each call.
// The module's own table and the standard plan's are here; the other states'
// tables are in contacorrente_<uf>.cpp.
#include "contacorrente.h"
#include "contacorrente_tabela.h"

#include "excecoes.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace contacorrente {

namespace {

// ---------------------------------------------------------------------------
// The module's own state. Kinds 1 to 21 are those of the entries file's item
// writers; kind 0 is asked by none of them.

const Linha tabelaQX[] = {
    {0, qualquerAno, {"UG", "BALCO"}, aChave, {}, nenhum},
    // DisponibilidadeFinanceira
    {1, qualquerAno, {"UG", "BALCO", "FONRO", "ISF"}, aChaveMais, {"IE"}, comoSelect},
    // DomicilioBancario: postings on the accounts under 111110100 report account type 0
    {2, qualquerAno, {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"},
        listaPropria, {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA",
        expressao("CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO"),
        "ISF", "IE"}, comoSelect},
    // CredorFornecedor
    {3, qualquerAno, {"UG", "BALCO", "FORN_IDENT", "ISF"}, aChave, {}, comoSelect},
    // IdentificadorReceitas
    {4, qualquerAno, {"UG", "IE", "BALCO", "CODRE", "FONRO", "ISF"}, aChave, {}, comoSelect},
    // ReceitaArrecadar
    {5, qualquerAno, {"UG", "BALCO", "CODRE", "FONRO"}, aChave, {}, comoSelect},
    // PrevisaoReceitaOrcamentaria
    {6, qualquerAno, {"UG", "BALCO", "CODRE", "FONRO"}, aChave, {}, comoSelect},
    // DotacaoOrcamentaria
    {7, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
        "FONRO"}, aChave, {}, comoSelect},
    // AltDotacaoOrcamentaria
    {8, qualquerAno, {"UG", "IE", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO",
        "CDPROGRAMA", "CDPROJATIV", "DECRETO_TIPOALT", "FONRO"}, aChave, {}, comoSelect},
    // EmissaoEmpenho
    {9, qualquerAno, {"UG", "BALCO", "CODLO", "NDOC"}, aChave, {}, comoSelect},
    // AnulacaoEmpenho
    {10, qualquerAno, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "PKEMP"}, aChave, {}, comoSelect},
    // LiquidacaoEmpenho
    {11, qualquerAno, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "PKEMP", "NUMLIQ"}, aChave, {}, comoSelect},
    // PagamentoEmpenho
    {12, qualquerAno, {"UG", "BALCO", "CODLO", "NDOC", "ORDPGSEQ", "DATA_XML", "BANCO", "AGENCIA", "CONTA_XML",
        "DVCONTA_XML", "CONTA_TIPO", "CONTA", "FONRO", "PKEMP", "CDCATEC"}, aChave, {}, comoSelect},
    // InscricaoRP
    {13, qualquerAno, {"UG", "BALCO", "CODLO", "DTREF", "NDOC", "ANO_DOC"}, aChaveMais, {"NDOC_TIPO"},
        comoSelect},
    // CancelamentoRP
    {14, qualquerAno, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "ANO_DOC"}, aChaveMais, {"NDOC_TIPO"},
        comoSelect},
    // LiquidacaoRP
    {15, qualquerAno, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "ANO_DOC", "PKEMP", "NUMLIQ"}, aChaveMais,
        {"NDOC_TIPO"}, comoSelect},
    // PagamentoRP
    {16, qualquerAno, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "CONTA_XML",
        "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "CONTA", "PKEMP", "CDCATEC"},
        listaPropria, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "CONTA_XML",
        "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "CONTA", "NDOC_TIPO", "PKEMP", "CDCATEC"}, comoSelect},
    // CreditosAPagar
    {17, qualquerAno, {"UG", "BALCO", "CODLO", "DATAE", "NDOC", "FORN_IDENT"}, aChave, {}, comoSelect},
    // UnidOrcamentariaRecebedor
    {18, qualquerAno, {"UG", "BALCO", "ORGAORECEBEDOR"}, aChave, {}, comoSelect},
    // UnidOrcamentariaConcesso
    {19, qualquerAno, {"UG", "BALCO", "ORGAOCONCESSOR"}, aChave, {}, comoSelect},
    // Competencia
    {20, qualquerAno, {"UG", "BALCO", "CODLO", "ISF", "NDOC"}, aChave, {}, comoSelect},
    // ContaGenerica
    {21, qualquerAno, {"UG", "BALCO", "ISF"}, aChave, {}, comoSelect},
};

// ---------------------------------------------------------------------------
// The standard plan. No group lists; the select list reads the key but the
// complete source code CA_COMPLETO, unless the row writes its own.

const Linha tabelaSP[] = {
    {0, qualquerAno, {"UG", "BALCO", "ISF"}, aChaveSemCaCompleto},
    {1, qualquerAno, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"}, aChaveSemCaCompleto},
    {2, ate(2017), {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"},
        aChaveSemCaCompleto},
    {2, desde(2018), {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML", "FONGRUPO",
        "VINGRUPO", "VINCODIGO", "CA_COMPLETO"}, aChaveSemCaCompleto},
    {3, qualquerAno, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}, aChaveSemCaCompleto},
    {4, qualquerAno, {"UG", "BALCO", "CODRE"}, aChaveSemCaCompleto},
    {5, qualquerAno, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"},
        aChaveSemCaCompleto},
    {6, qualquerAno, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "MES"},
        aChaveSemCaCompleto},
    {7, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"}, aChaveSemCaCompleto},
    {8, ate(2013), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML"}, aChaveSemCaCompleto},
    {8, desde(2014), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "CA_COMPLETO", "VINCODIGO", "DATA_XML", "NUMEROATO", "TIPOATO"},
        aChaveSemCaCompleto},
    {9, ate(2019), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC", "LICIT",
        "NUMLIC", "REGIMEDESPESA", "FORN_TIPO", "FORN_IDENT"}, aChaveSemCaCompleto},
    {9, desde(2020), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "DATA_XML", "ANO_DOC", "NDOC",
        "TPEM_NDOC", "LICIT", "NUMLIC", "REGIMEDESPESA", "CONVENIO_TIPO", "CONTRATO_TIPO", "FORN_TIPO",
        "FORN_IDENT"}, aChaveSemCaCompleto},
    {10, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {11, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {12, qualquerAno, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "GRUPO_DES", "MES"},
        aChaveSemCaCompleto},
    {13, qualquerAno, {"UG", "BALCO"}, aChaveSemCaCompleto},
    {14, qualquerAno, {"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {15, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {16, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {17, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {18, qualquerAno, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "DATA_XML"},
        aChaveSemCaCompleto},
    {19, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
        "FORN_IDENT", "AD_PERIODO"}, aChaveSemCaCompleto},
    {20, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
        "FORN_IDENT"}, aChaveSemCaCompleto},
    {21, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
        "FORN_IDENT"}, aChaveSemCaCompleto},
    {22, ate(2020), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"},
        aChaveSemCaCompleto},
    {22, desde(2021), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO",
        "DATA_XML", "FORN_TIPO", "FORN_IDENT"}, aChaveSemCaCompleto},
    {23, ate(2020), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"},
        aChaveSemCaCompleto},
    {23, desde(2021), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO",
        "DATA_XML", "FORN_TIPO", "FORN_IDENT"}, aChaveSemCaCompleto},
    {24, ate(2020), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"},
        aChaveSemCaCompleto},
    {24, desde(2021), {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO",
        "DATA_XML", "FORN_TIPO", "FORN_IDENT"}, aChaveSemCaCompleto},
    {25, qualquerAno, {"UG", "BALCO", "ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT"},
        aChaveSemCaCompleto},
    {26, qualquerAno, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "PROCESSO", "DATA_XML"},
        aChaveSemCaCompleto},
    {27, ate(2019), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO"}, aChaveSemCaCompleto},
    {27, desde(2020), {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
        "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "CONVENIO_TIPO"},
        aChaveSemCaCompleto},
    {28, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}, aChaveSemCaCompleto},
    {29, qualquerAno, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}, aChaveSemCaCompleto},
    {30, ate(2019), {"UG", "BALCO", "ORGAORECEBEDOR"}, aChaveSemCaCompleto},
    {30, desde(2020), {"UG", "BALCO", "ORGAORECEBEDOR", "BALCOC", "DATA_XML"},
        listaPropria, {"UG", "BALCO", "ORGAORECEBEDOR", "BALCOC", "NATCONTRAPARTIDA", "DATA_XML"}},
    {31, qualquerAno, {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO",
        "VINGRUPO", "VINCODIGO", "CA_COMPLETO"}, aChaveSemCaCompleto},
    {32, qualquerAno, {"UG", "BALCO", "ORGAOCONCESSOR"}, aChaveSemCaCompleto},
    {33, qualquerAno, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "ORGAOCONCESSOR",
        "ORGAORECEBEDOR", "MES"}, aChaveSemCaCompleto},
    {34, qualquerAno, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "ORGAOCONCESSOR",
        "ORGAORECEBEDOR", "MES", "ANO_DOC", "CODCONTRIBUICAO"}, aChaveSemCaCompleto},
    {35, qualquerAno, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "ANO_CONTRATO",
        "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT", "DATA_XML"}, aChaveSemCaCompleto},
    {36, qualquerAno, {"UG", "BALCO", "BALCOC", "DATA_XML"},
        listaPropria, {"UG", "BALCO", "BALCOC", "NATCONTRAPARTIDA", "DATA_XML"}},
};

// Kinds 1 to 21 each ask for a group list made from their select list, and kind 0 asks for none,
// so "G" on kind 0 gives an invalid QVariant. No row is limited to certain years, so the year's
// text is not read for this table and cannot raise ErroConversao here.
const Tabela tabelaQXDados{tabelaQX, true, false, anoPorTipo};
// This table does not group, so "G" gives an invalid QVariant for every kind. The year is read as
// a number only for the kinds split by year: 2, 8, 9, 22, 23, 24, 27 and 30. For the others any
// text in exercicio is accepted.
const Tabela tabelaSPDados{tabelaSP, false, false, anoPorTipo};

/// What a plan state without a table of its own answers, whatever the kind.
const Linha linhaPadrao{0, qualquerAno, {"UG", "BALCO", "ISF"}, aChave};
// The fixed row is wrapped in an array because a Tabela is built over a range of rows.
const Linha linhasPadrao[] = {linhaPadrao};
// Goes straight to resposta with linhaPadrao and never through linhaDoTipo, so its way of reading
// the year plays no part. Its "G" is answered before it is reached.
const Tabela tabelaPadrao{linhasPadrao, false, false, anoPorTipo};

/// The default group "list" is one text: the three values concatenated.
constexpr char grupoPadrao[] =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

// Kept without an alias so that the same text serves both lists: the select list adds AS ISF to it
// and the group list takes it bare. It names CONPLA_TCE, so a query that uses it has to join that
// table.
constexpr char expressaoIsf[] = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

/// The expense nature and its sub-item read as one code.
constexpr char catecSubdesdobro[] = "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00') AS CDCATEC";

// ---------------------------------------------------------------------------
// Making the texts

[[noreturn]] void erroInteiro(const QString& texto)
{
    // The offending text is quoted exactly as received, blanks included. As this function never
    // returns, the checks in inteiro need no return of their own after calling it.
    throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

/// The platform's integer reading: leading blanks skipped, an optional sign
/// and decimal digits, nothing else, within 32 bits.
int inteiro(const QString& texto)
{
    // Only the space character is skipped, and only in front: " 2020" reads as 2020, while "2020 "
    // or a leading tab raises the error.
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    // The sign is noted before the index moves past it, since it decides both the limit below and
    // the final negation.
    const bool negativo = i < texto.size() && texto.at(i) == u'-';
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    // Reached by an empty text, by blanks alone and by a lone sign; without this check they would
    // all read as 0.
    if (i == texto.size())
        erroInteiro(texto);
    // The limit applies to the magnitude, which may be one larger for a negative number:
    // "-2147483648" passes with the limit 2147483648, while "2147483648" is refused against
    // 2147483647. The negation is done in 64 bits because the smallest int has no positive
    // counterpart in 32.
    const qint64 limite = negativo ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        // Compared by code unit, so only the digits 0 to 9 pass; digits of other scripts,
        // separators and a second sign raise the error.
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            erroInteiro(texto);
        valor = valor * 10 + (c - u'0');
        // Tested after each digit, not once at the end: valor never goes into the next step above
        // the limit, so a text of any length is refused long before the 64-bit value could
        // overflow.
        if (valor > limite)
            erroInteiro(texto);
    }
    // The sign is applied while the value is still 64 bits wide; the limit has already made sure
    // that the result fits an int.
    return int(negativo ? -valor : valor);
}

/// The fund-source expression where the surplus indicator is 'F', else NULL.
QString fonteSeIsfF(const Servico& servico)
{
    // Both lists take this text from here, so what is grouped by matches what is selected, apart
    // from the alias. filtroFonte goes in unchanged and has to be a complete SQL expression that
    // can stand after THEN.
    return QStringLiteral("CASE WHEN ") + QString::fromUtf8(expressaoIsf) + QStringLiteral(" = 'F' THEN ")
        + servico.filtroFonte + QStringLiteral(" ELSE NULL END");
}

// Writes one item of a select list. Computed items carry an alias so that the caller's query can
// read them by a column name; plain columns keep their own name.
QString itemSelect(const Item& item, const Servico& servico)
{
    switch (item.natureza) {
    // Goes out exactly as the row has it, so the alias has to be part of the row's text.
    case Item::Expressao:
        return QString::fromUtf8(item.texto);
    // Both fund-source variants come out under the one name FONTERECURSO, so a reader of the query
    // need not know which of them the row uses.
    case Item::FiltroFonte:
        return servico.filtroFonte + QStringLiteral(" AS FONTERECURSO");
    case Item::FiltroFonteSeIsfF:
        return fonteSeIsfF(servico) + QStringLiteral(" AS FONTERECURSO");
    case Item::Coluna:
        break;
    }
    // ISF is the one plain name that is not read straight from CONDIA_TCE: it becomes the COALESCE
    // with the account's indicator. Any other name just gets the prefix, so BALCO gives
    // CONDIA_TCE.BALCO.
    if (qstrcmp(item.texto, "ISF") == 0)
        return QString::fromUtf8(expressaoIsf) + QStringLiteral(" AS ISF");
    return QStringLiteral("CONDIA_TCE.") + QString::fromUtf8(item.texto);
}

/// An item of a group list; an expression of a select list loses its alias,
/// one the row writes for its group list stays as written.
QString itemGrupo(const Item& item, const Servico& servico, bool tiraApelido)
{
    // Follows itemSelect case by case and differs only in the aliases, which have no place in a
    // group list. A new kind of item has to be handled in both, or the two lists stop matching.
    switch (item.natureza) {
    case Item::Expressao: {
        if (!tiraApelido)
            return QString::fromUtf8(item.texto);
        // Takes off only an alias at the very end of the text, so an AS inside the expression, as
        // in a CAST, stays. For the module's kind 2, "CASE ... ELSE CONDIA_TCE.CONTA_TIPO END AS
        // CONTA_TIPO" is grouped by as "CASE ... ELSE CONDIA_TCE.CONTA_TIPO END". The match is
        // case-sensitive, so rows have to write AS in capitals.
        static const QRegularExpression apelido(QStringLiteral("\\s+AS\\s+\\w+$"));
        return QString::fromUtf8(item.texto).remove(apelido);
    }
    // The same text as in the select list, less AS FONTERECURSO.
    case Item::FiltroFonte:
        return servico.filtroFonte;
    case Item::FiltroFonteSeIsfF:
        return fonteSeIsfF(servico);
    case Item::Coluna:
        break;
    }
    if (qstrcmp(item.texto, "ISF") == 0)
        return QString::fromUtf8(expressaoIsf);
    return QStringLiteral("CONDIA_TCE.") + QString::fromUtf8(item.texto);
}

// Turns a row into the items of its select list, following the row's rule: the key as it stands,
// the key with names left out or merged, the key with items added, or a list of its own. Group
// lists marked comoSelect start from this result too, so a change here moves both.
std::vector<Item> itensSelect(const Linha& linha)
{
    std::vector<Item> itens;
    // The key is not looked at in this case, so the row has to repeat every key column it wants
    // selected. In the standard plan's kind 36 the key has four names and the select list five,
    // NATCONTRAPARTIDA being the extra one.
    if (linha.select == listaPropria)
        return {linha.itens.begin(), linha.itens.end()};
    // Copied into a vector so that the loop can look at the name after the current one by index.
    const std::vector<const char*> chave(linha.chave.begin(), linha.chave.end());
    for (std::size_t i = 0; i < chave.size(); ++i) {
        const char* nome = chave[i];
        // Only the select list drops it; mode "A" still names it. The standard plan's kind 1 has
        // six key names but selects five columns, UG to VINCODIGO.
        if (linha.select == aChaveSemCaCompleto && qstrcmp(nome, "CA_COMPLETO") == 0)
            continue;
        // EVTCE and HISTOTCE stay in the key that mode "A" returns, but are neither selected nor,
        // under comoSelect, grouped by.
        if (linha.select == aChaveSemEvento && (qstrcmp(nome, "EVTCE") == 0 || qstrcmp(nome, "HISTOTCE") == 0))
            continue;
        // The two names are merged only when SUBDESDOBRO comes right after CDCATEC in the key. In
        // any other order, or with CDCATEC alone, each goes out as a plain column, so the order of
        // names in a row matters. The bound on i keeps the look ahead inside the vector when
        // CDCATEC comes last.
        if ((linha.select == aChaveCatec || linha.select == aChaveSemEvento) && qstrcmp(nome, "CDCATEC") == 0
            && i + 1 < chave.size() && qstrcmp(chave[i + 1], "SUBDESDOBRO") == 0) {
            itens.push_back(expressao(catecSubdesdobro));
            // Skips SUBDESDOBRO, which the merged text already holds; otherwise it would be
            // selected a second time.
            ++i;
            continue;
        }
        itens.emplace_back(nome);
    }
    // The added items come after the whole key. The module's kind 1 selects UG, BALCO, FONRO, ISF
    // and then IE.
    if (linha.select == aChaveMais)
        itens.insert(itens.end(), linha.itens.begin(), linha.itens.end());
    return itens;
}

// The one place where lists are put together, with the writing of each item left to the function
// passed in. No comma is left at either end, and an empty list gives an empty text.
template <typename Texto>
QString junta(const std::vector<Item>& itens, Texto texto)
{
    QStringList partes;
    for (const Item& item : itens)
        partes.append(texto(item));
    return partes.join(QStringLiteral(", "));
}

QString textoSelect(const std::vector<Item>& itens, const Servico& servico)
{
    return junta(itens, [&](const Item& i) { return itemSelect(i, servico); });
}

// tiraApelido is true for items taken from a select list and false for items the row wrote for
// grouping, whose texts carry no alias to remove.
QString textoGrupo(const std::vector<Item>& itens, const Servico& servico, bool tiraApelido)
{
    return junta(itens, [&](const Item& i) { return itemGrupo(i, servico, tiraApelido); });
}

// The rows keep their own lists as initializer lists, while the text makers take vectors; this
// converts one into the other.
std::vector<Item> lista(std::initializer_list<Item> itens)
{
    return {itens.begin(), itens.end()};
}

// Settles the group rule of a row. A row that leaves it to the table gets its select list without
// aliases when the table groups, and nothing when it does not; a row with a rule of its own keeps
// it either way. Whether the table answers "G" at all is decided by the caller.
QVariant grupoDaLinha(const Tabela& tabela, const Linha& linha, const Servico& servico)
{
    const Grupo grupo = linha.grupo == regraDaTabela ? (tabela.agrupa ? comoSelect : nenhum) : linha.grupo;
    switch (grupo) {
    case comoSelect:
        return textoGrupo(itensSelect(linha), servico, true);
    case grupoProprio:
        return textoGrupo(lista(linha.itensGrupo), servico, false);
    case regraDaTabela:
    case nenhum:
        break;
    }
    // No group list is an invalid QVariant, not an empty text, so a caller can tell the two apart
    // with isValid().
    return {};
}

// Turns a row already chosen for the kind and year into the answer for one mode. The types differ:
// a QStringList for "A", a QString for the lists, and an invalid QVariant where the row or the
// table has no answer.
QVariant resposta(const Tabela& tabela, const Linha& linha, const Servico& servico, const QString& modo)
{
    if (modo == u"A") {
        QStringList nomes;
        // The names come straight from the key, without prefixes or select rules, so they need not
        // match the columns of "S" in number.
        for (const char* nome : linha.chave)
            nomes.append(QString::fromUtf8(nome));
        return nomes;
    }
    if (modo == u"S")
        return textoSelect(itensSelect(linha), servico);
    // The table's flag is tested first, so in a table that does not group, a row's own group list
    // has no effect on "G".
    if (modo == u"G")
        return tabela.agrupa ? grupoDaLinha(tabela, linha, servico) : QVariant();
    // For a table without the fund-source lists this mode falls through to the invalid answer at
    // the end, as an unknown mode does.
    if (modo == u"TCES" && tabela.fonteTce) {
        switch (linha.tces) {
        // A row that says nothing special for this mode gives the same text as "S".
        case regraDaTabela:
        case comoSelect:
            return textoSelect(itensSelect(linha), servico);
        case grupoProprio:
            return textoSelect(lista(linha.itensTces), servico);
        case nenhum:
            break;
        }
        return {};
    }
    if (modo == u"TCEG" && tabela.fonteTce) {
        // Unlike "G", this does not test the table's agrupa flag first, so a row with a group rule
        // of its own is answered even where "G" gives nothing. A row that leaves the rule to the
        // table still depends on that flag inside grupoDaLinha.
        switch (linha.tceg) {
        case regraDaTabela:
        case comoSelect:
            return grupoDaLinha(tabela, linha, servico);
        case grupoProprio:
            return textoGrupo(lista(linha.itensTceg), servico, false);
        case nenhum:
            break;
        }
        return {};
    }
    return {};
}

// Both ends count as inside the range, and exceto turns the answer round: with 2015 to 2016 and
// exceto set, 2014 and 2017 match while 2015 and 2016 do not.
bool contem(const Anos& anos, int ano)
{
    return (anos.de <= ano && ano <= anos.ate) != anos.exceto;
}

/// The row of the kind, reading the year as the table does.
const Linha* linhaDoTipo(const Tabela& tabela, const QString& exercicio, int tipo)
{
    const auto doTipo = [tipo](const Linha& l) { return l.tipo == tipo; };
    // Stays 0 where no year could be read, so only rows whose range covers 0 match then.
    int ano = 0;
    switch (tabela.leituraAno) {
    case anoSempre:
        // Read before the kind is looked for, so a bad year raises ErroConversao even for a kind
        // the table does not have.
        ano = inteiro(exercicio);
        break;
    case anoTexto2015:
        // A comparison of texts, with no conversion: "2016", " 2015" and an empty text all count
        // as 0 and raise nothing.
        ano = exercicio == u"2015" ? 2015 : 0;
        break;
    case anoPorTipo: {
        const auto& linhas = tabela.linhas;
        const auto primeira = std::find_if(linhas.begin(), linhas.end(), doTipo);
        // A kind without rows returns before the year is read, so a bad year raises no error for
        // it.
        if (primeira == linhas.end())
            return nullptr;
        // One row with a limited range is enough to make the whole kind depend on the year,
        // wherever that row stands among the kind's rows.
        const bool porAno = std::any_of(linhas.begin(), linhas.end(),
                                        [&](const Linha& l) { return doTipo(l) && !(l.anos == qualquerAno); });
        // Returns without converting exercicio, which may therefore be empty for such kinds.
        // Adding a year range to one of their rows makes a readable year a precondition for that
        // kind.
        if (!porAno)
            return &*primeira;
        ano = inteiro(exercicio);
        break;
    }
    }
    // The first matching row wins, so overlapping ranges are settled by their order in the table.
    // In the standard plan, kind 2 with "2017" takes the row without fund-source columns and with
    // "2018" the longer one. A year outside every range of the kind gives a null pointer.
    const auto linha = std::find_if(tabela.linhas.begin(), tabela.linhas.end(),
                                    [&](const Linha& l) { return doTipo(l) && contem(l.anos, ano); });
    return linha == tabela.linhas.end() ? nullptr : &*linha;
}

// ---------------------------------------------------------------------------
// One routine per plan state with a table, in the order they are looked for.

QVariant camposContaCorrenteAC(const Servico& s, int tipo, const QString& modo)
{
    // Like the routines below, it only ties a state to its table; the common signature lets the
    // dispatch table hold them all as plain function pointers.
    return responde(tabelaAC(), s, tipo, modo);
}

QVariant camposContaCorrenteAM(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaAM(), s, tipo, modo);
}

QVariant camposContaCorrenteBA(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaBA(), s, tipo, modo);
}

QVariant camposContaCorrenteMT(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaMT(), s, tipo, modo);
}

QVariant camposContaCorrenteMG(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaMG(), s, tipo, modo);
}

QVariant camposContaCorrentePA(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaPA(), s, tipo, modo);
}

QVariant camposContaCorrentePB(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaPB(), s, tipo, modo);
}

QVariant camposContaCorrentePR(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaPR(), s, tipo, modo);
}

// PE's routine also looks at the plan state itself; only the dispatch calls
// it, and only for "PE", so that look always passes.
QVariant camposContaCorrentePE(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaPE(), s, tipo, modo);
}

QVariant camposContaCorrentePI(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaPI(), s, tipo, modo);
}

QVariant camposContaCorrenteRO(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaRO(), s, tipo, modo);
}

QVariant camposContaCorrenteRR(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaRR(), s, tipo, modo);
}

QVariant camposContaCorrenteQX(const Servico& s, int tipo, const QString& modo)
{
    // The table is the one above, which camposContaCorrenteColunas also walks, so a column added
    // there becomes a required column of the journal table too.
    return responde(tabelaQXDados, s, tipo, modo);
}

QVariant camposContaCorrenteSP(const Servico& s, int tipo, const QString& modo)
{
    return responde(tabelaSPDados, s, tipo, modo);
}

// Pairs a plan state with its routine, so that the lookup is a walk over data and a new state
// takes one more entry.
struct Plano {
    const char16_t* uf;
    QVariant (*rotina)(const Servico& servico, int tipo, const QString& modo);
};

// A state missing from this list gets the fixed answer, even if a table for it exists.
constexpr Plano planos[] = {
    {u"AC", camposContaCorrenteAC}, {u"AM", camposContaCorrenteAM}, {u"BA", camposContaCorrenteBA},
    {u"MT", camposContaCorrenteMT}, {u"MG", camposContaCorrenteMG}, {u"PA", camposContaCorrentePA},
    {u"PB", camposContaCorrentePB}, {u"PR", camposContaCorrentePR}, {u"PE", camposContaCorrentePE},
    {u"PI", camposContaCorrentePI}, {u"RO", camposContaCorrenteRO}, {u"RR", camposContaCorrenteRR},
    {u"QX", camposContaCorrenteQX}, {u"SP", camposContaCorrenteSP},
};

} // namespace

// The common path of all the state routines: first the row for the kind and year, then its answer
// in the mode asked. Kept outside the unnamed namespace, unlike its helpers. The row pointer leads
// into the table and is not kept after the call.
QVariant responde(const Tabela& tabela, const Servico& servico, int tipo, const QString& modo)
{
    const Linha* linha = linhaDoTipo(tabela, servico.exercicio, tipo);
    return linha ? resposta(tabela, *linha, servico, modo) : QVariant();
}

} // namespace contacorrente

using namespace contacorrente;

// Looks for the state's routine and falls back on the fixed answer. For a state not in the list
// neither tipo nor exercicio is looked at, so no year text can raise an error there.
QVariant camposContaCorrente(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo,
                             const QString& filtroFonte)
{
    const Servico servico{exercicio, filtroFonte};
    for (const Plano& plano : planos) {
        // An exact comparison: "sp" or "SP " finds no entry and ends in the fixed answer, with no
        // error.
        if (ufPlano == QStringView(plano.uf))
            return plano.rotina(servico, tipo, modo);
    }
    // Has to come before resposta, because tabelaPadrao does not group and would turn "G" into an
    // invalid QVariant.
    if (modo == u"G")
        return QString::fromUtf8(grupoPadrao);
    // "A" gives UG, BALCO and ISF, "S" selects the same three, and any other mode gives an invalid
    // QVariant.
    return resposta(tabelaPadrao, linhaPadrao, servico, modo);
}

QStringList camposContaCorrenteColunas()
{
    // Captures only names prefixed with CONDIA_TCE, so the CONPLA_TCE column inside the ISF
    // expression is not reported as a journal column.
    static const QRegularExpression coluna(QStringLiteral("CONDIA_TCE\\.(\\w+)"));
    // An empty service will do, since no item of the module's own table reads the fund-source
    // expression and the rows are walked directly, without choosing by year.
    const Servico servico;
    QStringList colunas;
    for (const Linha& linha : tabelaQX) {
        for (const Item& item : itensSelect(linha)) {
            // The finished select text is searched, not the item's name, so columns used inside
            // expressions are found as well: the CASE of kind 2 yields both BALCO and CONTA_TIPO.
            auto achados = coluna.globalMatch(itemSelect(item, servico));
            while (achados.hasNext()) {
                const QString nome = achados.next().captured(1);
                // Keeps the first use and drops repeats: kind 0 gives UG and BALCO, then kind 1
                // adds FONRO, ISF and IE.
                if (!colunas.contains(nome))
                    colunas.append(nome);
            }
        }
    }
    return colunas;
}
