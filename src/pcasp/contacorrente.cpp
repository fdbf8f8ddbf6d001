// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Each state's table is kept as data in the shape the court's layouts give
// it, one row per kind (or per kind and range of years), so that it can be
// read row by row against them; the texts are made from the rows on each call.
#include "contacorrente.h"

#include "excecoes.h"

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <span>
#include <vector>

namespace {

/// An item of a select list: a CONDIA_TCE column by its name, or an SQL
/// expression written out whole. The name ISF stands for the posting's
/// surplus indicator with its account's as fallback.
struct Item {
    constexpr Item(const char* nome) : texto(nome) {}  // implicit, so that lists read as plain names
    const char* texto;
    bool expressao = false;
};

/// An expression kept exactly as written, blanks included; in a select list
/// it ends with its " AS alias", which the group list leaves out.
constexpr Item expressao(const char* texto)
{
    Item item(texto);
    item.expressao = true;
    return item;
}

/// How a row's select list is made.
enum Selecao {
    aChave,               // the key's names
    aChaveMais,           // the key's names, then the row's items
    listaPropria,         // the row's items, written out
    aChaveSemCaCompleto,  // the key's names but CA_COMPLETO (the standard plan's rule)
};

/// How a row's group list is made.
enum Grupo {
    nenhum,      // the row does not group
    comoSelect,  // the select items without their aliases
};

/// The exercise years a row applies to, both ends included.
struct Anos {
    int de;
    int ate;
    bool operator==(const Anos&) const = default;
};

constexpr Anos qualquerAno{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

constexpr Anos ate(int ano)
{
    return {std::numeric_limits<int>::min(), ano};
}

constexpr Anos desde(int ano)
{
    return {ano, std::numeric_limits<int>::max()};
}

struct Linha {
    int tipo;
    Anos anos;
    std::initializer_list<const char*> chave;
    Selecao select;
    std::initializer_list<Item> itens = {};
    Grupo grupo = nenhum;
};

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

/// What a plan state without a table of its own answers, whatever the kind.
const Linha linhaPadrao{0, qualquerAno, {"UG", "BALCO", "ISF"}, aChave};

/// The default group "list" is one text: the three values concatenated.
constexpr char grupoPadrao[] =
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

constexpr char expressaoIsf[] = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";

// ---------------------------------------------------------------------------
// Making the texts

[[noreturn]] void erroInteiro(const QString& texto)
{
    throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
}

/// The platform's integer reading: leading blanks skipped, an optional sign
/// and decimal digits, nothing else, within 32 bits.
int inteiro(const QString& texto)
{
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i) == u' ')
        ++i;
    const bool negativo = i < texto.size() && texto.at(i) == u'-';
    if (i < texto.size() && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        ++i;
    if (i == texto.size())
        erroInteiro(texto);
    const qint64 limite = negativo ? -qint64(std::numeric_limits<int>::min()) : std::numeric_limits<int>::max();
    qint64 valor = 0;
    for (; i < texto.size(); ++i) {
        const char16_t c = texto.at(i).unicode();
        if (c < u'0' || c > u'9')
            erroInteiro(texto);
        valor = valor * 10 + (c - u'0');
        if (valor > limite)
            erroInteiro(texto);
    }
    return int(negativo ? -valor : valor);
}

QString itemSelect(const Item& item)
{
    if (item.expressao)
        return QString::fromUtf8(item.texto);
    if (qstrcmp(item.texto, "ISF") == 0)
        return QString::fromUtf8(expressaoIsf) + QStringLiteral(" AS ISF");
    return QStringLiteral("CONDIA_TCE.") + QString::fromUtf8(item.texto);
}

QString itemGrupo(const Item& item)
{
    if (item.expressao) {
        static const QRegularExpression apelido(QStringLiteral("\\s+AS\\s+\\w+$"));
        return QString::fromUtf8(item.texto).remove(apelido);
    }
    if (qstrcmp(item.texto, "ISF") == 0)
        return QString::fromUtf8(expressaoIsf);
    return itemSelect(item);
}

std::vector<Item> itensSelect(const Linha& linha)
{
    std::vector<Item> itens;
    if (linha.select != listaPropria) {
        for (const char* nome : linha.chave) {
            if (linha.select != aChaveSemCaCompleto || qstrcmp(nome, "CA_COMPLETO") != 0)
                itens.emplace_back(nome);
        }
    }
    if (linha.select == aChaveMais || linha.select == listaPropria)
        itens.insert(itens.end(), linha.itens.begin(), linha.itens.end());
    return itens;
}

QString junta(const std::vector<Item>& itens, QString (*texto)(const Item&))
{
    QStringList partes;
    for (const Item& item : itens)
        partes.append(texto(item));
    return partes.join(QStringLiteral(", "));
}

QVariant resposta(const Linha& linha, const QString& modo)
{
    if (modo == u"A") {
        QStringList nomes;
        for (const char* nome : linha.chave)
            nomes.append(QString::fromUtf8(nome));
        return nomes;
    }
    if (modo == u"S")
        return junta(itensSelect(linha), itemSelect);
    if (modo == u"G" && linha.grupo == comoSelect)
        return junta(itensSelect(linha), itemGrupo);
    return {};
}

/// The row of the kind; the year is read only when the kind's rows depend on it.
const Linha* linhaDoTipo(std::span<const Linha> tabela, const QString& exercicio, int tipo)
{
    const auto doTipo = [tipo](const Linha& l) { return l.tipo == tipo; };
    const auto primeira = std::find_if(tabela.begin(), tabela.end(), doTipo);
    if (primeira == tabela.end())
        return nullptr;
    const bool porAno = std::any_of(tabela.begin(), tabela.end(),
                                    [&](const Linha& l) { return doTipo(l) && !(l.anos == qualquerAno); });
    if (!porAno)
        return &*primeira;
    const int ano = inteiro(exercicio);
    const auto linha = std::find_if(tabela.begin(), tabela.end(), [&](const Linha& l) {
        return doTipo(l) && l.anos.de <= ano && ano <= l.anos.ate;
    });
    return linha == tabela.end() ? nullptr : &*linha;
}

QVariant responde(std::span<const Linha> tabela, const QString& exercicio, int tipo, const QString& modo)
{
    const Linha* linha = linhaDoTipo(tabela, exercicio, tipo);
    return linha ? resposta(*linha, modo) : QVariant();
}

// ---------------------------------------------------------------------------
// One routine per plan state with a table, in the order they are looked for.

// The tables of these states come with the states themselves.
QVariant camposContaCorrenteAC(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrenteAM(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrenteBA(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrenteMT(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrenteMG(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrentePA(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrentePB(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrentePR(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrentePE(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrentePI(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrenteRO(const QString&, int, const QString&) { return {}; }
QVariant camposContaCorrenteRR(const QString&, int, const QString&) { return {}; }

QVariant camposContaCorrenteQX(const QString& exercicio, int tipo, const QString& modo)
{
    return responde(tabelaQX, exercicio, tipo, modo);
}

QVariant camposContaCorrenteSP(const QString& exercicio, int tipo, const QString& modo)
{
    return responde(tabelaSP, exercicio, tipo, modo);
}

struct Plano {
    const char16_t* uf;
    QVariant (*rotina)(const QString& exercicio, int tipo, const QString& modo);
};

constexpr Plano planos[] = {
    {u"AC", camposContaCorrenteAC}, {u"AM", camposContaCorrenteAM}, {u"BA", camposContaCorrenteBA},
    {u"MT", camposContaCorrenteMT}, {u"MG", camposContaCorrenteMG}, {u"PA", camposContaCorrentePA},
    {u"PB", camposContaCorrentePB}, {u"PR", camposContaCorrentePR}, {u"PE", camposContaCorrentePE},
    {u"PI", camposContaCorrentePI}, {u"RO", camposContaCorrenteRO}, {u"RR", camposContaCorrenteRR},
    {u"QX", camposContaCorrenteQX}, {u"SP", camposContaCorrenteSP},
};

} // namespace

QVariant camposContaCorrente(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo)
{
    for (const Plano& plano : planos) {
        if (ufPlano == QStringView(plano.uf))
            return plano.rotina(exercicio, tipo, modo);
    }
    if (modo == u"G")
        return QString::fromUtf8(grupoPadrao);
    return resposta(linhaPadrao, modo);
}

QStringList camposContaCorrenteColunas()
{
    static const QRegularExpression coluna(QStringLiteral("CONDIA_TCE\\.(\\w+)"));
    QStringList colunas;
    for (const Linha& linha : tabelaQX) {
        for (const Item& item : itensSelect(linha)) {
            auto achados = coluna.globalMatch(itemSelect(item));
            while (achados.hasNext()) {
                const QString nome = achados.next().captured(1);
                if (!colunas.contains(nome))
                    colunas.append(nome);
            }
        }
    }
    return colunas;
}
