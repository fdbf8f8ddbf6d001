// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Balance-matrix (MSC) fragments, auxiliary files, the filter of the
// state's own resources and the expense-nature checks against the national
// table.
#include "utpcasp.h"

#include "clientdataset.h"
#include "valor.h"

#include <QStringList>

#include <vector>

namespace {

// Doubles inner apostrophes before quoting, so O'X becomes 'O''X'. The characters % and _ pass
// through untouched, which the LIKE prefixes built further down rely on.
QString literal(const QString& texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

int anoDe(const QString& exercicio)
{
    return Valor(exercicio, TipoCampo::Texto, QString()).inteiro();
}

// ------------------------------------------------------- balance matrix

struct Coluna {
    QString expressao;
    QString apelido;
    bool constante = false; ///< left out of the group-by list
};

// The order of the values matters: tests such as f >= F2020e2021 are meant to take in FOutros as
// well, so a new band has to keep its place in time.
enum Faixa { F2018, F2019, F2020e2021, FOutros };

// Compares the text exactly, so whatever is not one of the four years named here, 2022 as well as
// 2017 or an empty text, lands in FOutros.
Faixa faixaDe(const QString& exercicio)
{
    if (exercicio == QStringLiteral("2018"))
        return F2018;
    if (exercicio == QStringLiteral("2019"))
        return F2019;
    if (exercicio == QStringLiteral("2020") || exercicio == QStringLiteral("2021"))
        return F2020e2021;
    return FOutros;
}

// The aliases a and X come from none of the joins built here; the query that receives the fragment
// has to supply them.
const QString idSupFinan = QStringLiteral("coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN)");

Coluna PO() { return {QStringLiteral("C.CONTA_MATRIZ"), QStringLiteral("PO")}; }
// Accounts under 1 or 2 give '1' when the indicator is F and '2' for anything else, a null
// indicator included. Other accounts give null.
Coluna FP()
{
    return {QStringLiteral("case when (a.balco like '1%' or a.balco like '2%') then (case ") + idSupFinan
                + QStringLiteral(" when 'F' then '1' else '2' end) else null end"),
            QStringLiteral("FP")};
}
// Marked constant so that CamposMSC selects it but keeps it out of the grouping.
Coluna DCConstante() { return {QStringLiteral("'0'"), QStringLiteral("DC"), true}; }
// Accounts under 21 give '1' outright, those under 22 only with indicator F, and the rest null.
// Alias B has to come from the surrounding query.
Coluna DCCalculado()
{
    return {QStringLiteral("case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND ") + idSupFinan
                + QStringLiteral(" = 'F' THEN '1' else null end"),
            QStringLiteral("DC")};
}
Coluna FR() { return {QStringLiteral("A.FONTE_STN"), QStringLiteral("FR")}; }
// A null or all-zero code such as '0000' becomes NULL; any other keeps its original text, leading
// zeros included. The cast needs numeric content.
Coluna CF()
{
    return {QStringLiteral("CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END"),
            QStringLiteral("CF")};
}
Coluna NR() { return {QStringLiteral("D.CONTA_MATRIZ"), QStringLiteral("NR")}; }
Coluna FS() { return {QStringLiteral("E.CONTA_MATRIZ"), QStringLiteral("FS")}; }
// The 2018 form reads alias D, which CamposMSC joins to TABCATEC for type 7 in that year only.
// Later years take the code straight from A and need no such join.
Coluna ND(Faixa f)
{
    return {f == F2018 ? QStringLiteral("SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8)") : QStringLiteral("A.CDCATEC_STN"),
            QStringLiteral("ND")};
}
Coluna ES() { return {QStringLiteral("CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END"), QStringLiteral("ES")}; }
Coluna AI() { return {QStringLiteral("A.ANO_DOC"), QStringLiteral("AI")}; }

/// The columns of a fragment type in a year band; false when the band has
/// no such type.
bool colunasMSC(int tipo, Faixa f, std::vector<Coluna>& c)
{
    const bool comCF = f == FOutros;          // types 4 and 5
    // Unlike comCF, this covers 2020 and 2021 too, because FOutros sorts after F2020e2021.
    const bool cfDesde2020 = f >= F2020e2021; // types 6, 7 and 9
    switch (tipo) {
    case 1: c = {PO()}; break;
    case 2: c = {PO(), FP()}; break;
    case 3: c = {PO(), FP(), DCConstante()}; break;
    case 4:
        c = {PO(), FP(), FR()};
        if (comCF)
            c.push_back(CF());
        break;
    case 5:
        c = {PO(), FR()};
        if (comCF)
            c.push_back(CF());
        break;
    case 6:
        c = {PO(), FR()};
        // Columns are pushed in output order, so CF has to go in before NR; the select and group
        // lists both follow this sequence.
        if (cfDesde2020)
            c.push_back(CF());
        c.push_back(NR());
        break;
    case 7:
        c = {PO(), FS(), FR()};
        if (cfDesde2020)
            c.push_back(CF());
        c.push_back(ND(f));
        if (f == F2019 || f == F2020e2021)
            c.push_back(ES());
        break;
    case 8:
        if (f == F2018)
            c = {PO(), FP(), DCConstante(), FR()};
        else
            c = {PO(), FP(), FR(), DCCalculado()};
        break;
    case 9:
        // Returning false here makes CamposMSC answer with an invalid QVariant, and it also means
        // ND is never asked for its 2018 form by type 9.
        if (f == F2018)
            return false;
        c = {PO(), FS(), FR()};
        if (cfDesde2020)
            c.push_back(CF());
        c.push_back(ND(f));
        if (f == F2019 || f == F2020e2021)
            c.push_back(ES());
        c.push_back(AI());
        break;
    default: return false;
    }
    return true;
}

const QString joinEmpresa = QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
const QString joinFuncao =
    QStringLiteral(" LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ");

} // namespace

// Builds one piece per call: S for the select list, L for the joins, G for the grouping. A caller
// should ask for all three with the same tipo and exercise, since the columns use aliases that
// only the matching joins define.
QVariant TPCASP::CamposMSC(int tipo, const QString& parte)
{
    const bool select = parte == QStringLiteral("S"), joins = parte == QStringLiteral("L"),
               grupo = parte == QStringLiteral("G");
    if (!select && !joins && !grupo)
        return QVariant();
    // Type 0 is valid but adds nothing, hence an empty string, while an unknown part or type
    // yields an invalid QVariant.
    if (tipo == 0)
        return QString();
    const Faixa f = faixaDe(FExercicio);
    std::vector<Coluna> colunas;
    if (!colunasMSC(tipo, f, colunas))
        return QVariant();

    // Every column ends in a comma, the last one too, so the caller must continue with another
    // column. Type 1 gives " C.CONTA_MATRIZ PO, ".
    if (select) {
        QString r;
        for (const Coluna& c : colunas)
            r += QLatin1Char(' ') + c.expressao + QLatin1Char(' ') + c.apelido + QLatin1Char(',');
        return r + QLatin1Char(' ');
    }
    // Starts with a comma, so the caller needs a grouping expression of its own before it. The
    // list cannot be empty, as PO is in every type and is not constant; type 3 groups by PO and FP
    // but leaves DC out.
    if (grupo) {
        QStringList expressoes;
        for (const Coluna& c : colunas)
            if (!c.constante)
                expressoes.append(c.expressao);
        return QStringLiteral(" ,") + expressoes.join(QStringLiteral(", ")) + QLatin1Char(' ');
    }

    // joins
    if (tipo == 7 && f == F2018)
        return joinEmpresa + QStringLiteral(" LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC ") + joinFuncao;
    if (tipo == 7 || tipo == 9)
        return joinEmpresa + joinFuncao;
    // Types 1 to 5 and 8 read no table joined here other than C.
    if (tipo != 6)
        return joinEmpresa;

    // type 6: the revenue nature of the code
    const int niveis = NiveisConta();
    // The level count is checked only for the joins; the select and group parts of type 6 have
    // returned by now.
    if (niveis < 8 || niveis > 11)
        return QVariant();
    // NR always reads alias D. With 8 levels D is matched directly by code; with more, the code
    // finds F and F leads to D.
    const bool origem = niveis >= 9; // matched through an F row and its origin
    const QString m = origem ? QStringLiteral("F") : QStringLiteral("D");
    QString casamento;
    if (f == F2018) {
        // The prefix grows with the levels: 9 levels take ten characters plus '00', giving a
        // twelve-digit key.
        const int k = niveis == 8 ? 8 : niveis == 9 ? 10 : niveis == 10 ? 12 : 14;
        casamento = QStringLiteral("substring(A.CODRE FROM 1 FOR %1)||'00'").arg(k);
    } else {
        // Suffix and prefix length go together: 9 levels use eight characters plus '0000', 10
        // levels twelve plus '00', so the keys have 12 and 14 digits.
        const QString s = niveis == 9 ? QStringLiteral("'0000'") : QStringLiteral("'00'");
        const int k = niveis <= 9 ? 8 : niveis == 10 ? 12 : 14;
        const bool desde2020 = f >= F2020e2021;
        // For codes starting with 9 the leading digit is skipped. With 9 levels, 9111250010 gives
        // 11125001 and then 111250010000.
        QString caso2 = QStringLiteral("substring(A.CODRE from 2 for %1)||%2").arg(k).arg(s);
        QString caso4 = QStringLiteral("substring(A.CODRE from 1 for %1)||%2").arg(k).arg(s);
        // Here the key comes from a lookup by COD_TCE instead of from the code's own digits. FIRST
        // 1 keeps the subquery to a single value; with no row it is null and the join finds
        // nothing.
        if (niveis == 8 && F_UF_RECEITA == QStringLiteral("PB"))
            caso2 = QStringLiteral("(SELECT FIRST 1 SUBSTRING(REPLACE(Z.CODRE, '.', '') FROM 1 FOR 8)||'00' "
                                   "FROM RECORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE )");
        // Ten characters plus '00' instead of eight plus '0000': the key keeps its 12 digits but
        // retains two more of the code.
        if (desde2020 && niveis == 9 && FEstado == QStringLiteral("PA"))
            caso4 = QStringLiteral("substring(A.CODRE from 1 for 10)||'00'");
        // A nine-character code has nothing at position 10, so its eight remaining digits get six
        // zeros; a thirteen-character one leaves twelve and gets two. Both keys reach 14 digits.
        if (desde2020 && niveis == 10 && FEstado == QStringLiteral("MS"))
            caso2 = QStringLiteral("(CASE WHEN substring(a.codre from 10 for 1) <> '' "
                                   "THEN substring(A.CODRE from 2 for 12)||'00' "
                                   "ELSE substring(A.CODRE from 2 for 12)||'000000' END)");
        // The order of the branches counts: codes under 97 also match '9%' and must be caught
        // first, while those under 999 are excluded from the second branch so that they reach the
        // third.
        casamento = QStringLiteral("(CASE WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9', '1')||") + s
            + QStringLiteral(" WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN ") + caso2
            + QStringLiteral(" WHEN A.CODRE LIKE '999%' THEN A.CODRE||'0' ELSE ") + caso4 + QStringLiteral(" END)");
    }
    QString r = joinEmpresa + QStringLiteral(" LEFT JOIN RECTAB ") + m + QStringLiteral(" ON ") + m
        + QStringLiteral(".CODRENUMERO = ") + casamento;
    // These conditions sit in the ON clause, so a row without a valid match stays in the result
    // with nulls instead of being dropped.
    if (f != F2018) {
        r += QStringLiteral(" AND ") + m + QStringLiteral(".VALIDO = 'S'");
        if (f >= F2020e2021)
            r += QStringLiteral(" AND ") + m + QStringLiteral(".CONTA_MATRIZ IS NOT NULL");
    }
    r += QLatin1Char(' ');
    // Must follow the join of F, whose CODRE_ORIGEM it uses.
    if (origem)
        r += QStringLiteral(" LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ");
    return r;
}

// ------------------------------------------------------- auxiliary files

QVariant TPCASP::DadosArqAux(const QString& arquivo)
{
    ClientDataSet cds;
    // The name is upper-cased here but the column is not, so it finds only names stored in upper
    // case.
    cds.carregarPacote(FDataAccess->ConsultaPCASP(QStringLiteral("select codigo,dados from arq_aux where nomearq = CAST(:nome AS VARCHAR(1000))"),
                                                  {{QStringLiteral("nome"), arquivo.toUpper()}}));
    // An unknown name gives an invalid QVariant. Otherwise the first row is used, and the query
    // sets no order among duplicates.
    if (cds.vazio())
        return QVariant();
    cds.primeiro();
    return cds.campo(QStringLiteral("DADOS")).variante();
}

// ------------------------------------------------------- own resources

QString TPCASP::FiltroRecursoProprio(const QString& alias)
{
    // The lists go into the SQL as bare numbers and the column is cast to integer, so leading
    // zeros make no difference: 0001 matches a stored '1' or '01'.
    struct Regra {
        std::initializer_list<const char*> estados;
        const char* coluna;
        const char* lista;
    };
    static const Regra regras[] = {
        {{"BA"}, "FONCODIGO", "0,01"},
        {{"CE"}, "FONCODIGO", "1"},
        {{"MT", "MS"}, "FONCODIGO", "0,1"},
        {{"PA"}, "FONGRUPO", "1,3"},
        {{"PI", "RR"}, "FONGRUPO", "1,901"},
        {{"SP"}, "FONGRUPO", "1,4,91,94"},
        {{"RS"}, "FONCODIGO", "0001,0020"},
        {{"MG"}, "VINGRUPO", "000,001"},
        {{"AM"}, "FONCODIGO", "010"},
        {{"AP", "MA", "RO"}, "FONCODIGO", "00,01"},
        {{"RN"}, "FONCODIGO", "00,000"},
        {{"PB"}, "FONCODIGO", "00,001,111"},
        {{"RJ"}, "FONCODIGO", "0,00,11"},
        {{"TO"}, "FONCODIGO", "00"},
    };
    // Handled apart from the table because its second group of codes counts only together with
    // certain VINGRUPO values, which are compared as text.
    if (FEstado == QStringLiteral("GO"))
        return QStringLiteral(" ((CAST(") + alias + QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ")
            + QStringLiteral(" (CAST(") + alias + QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + alias
            + QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");
    for (const Regra& r : regras)
        for (const char* uf : r.estados)
            if (FEstado == QLatin1String(uf))
                return QStringLiteral(" ( CAST(") + alias + QLatin1Char('.') + QLatin1String(r.coluna)
                    + QStringLiteral(" AS INTEGER) IN (") + QLatin1String(r.lista) + QStringLiteral(") ) ");
    // A state without a rule gives an empty string, so the caller must allow for that before
    // placing an AND in front.
    return QString();
}

// ------------------------------------------------------- national expense natures

namespace {

struct PartesNatureza {
    QString semPontos, c, g, m, e, d;
};

// For 3.3.90.94.01 the parts are 3, 3, 90, 94 and 01. A shorter code leaves the missing parts
// empty, and digits after the eighth survive only in semPontos.
PartesNatureza partesDe(const QString& natureza)
{
    PartesNatureza p;
    p.semPontos = QString(natureza).remove(QLatin1Char('.'));
    p.c = p.semPontos.mid(0, 1);
    p.g = p.semPontos.mid(1, 1);
    p.m = p.semPontos.mid(2, 2);
    p.e = p.semPontos.mid(4, 2);
    p.d = p.semPontos.mid(6, 2);
    return p;
}

} // namespace

void TPCASP::CarregaCatecNacional()
{
    // The rows stay those of the exercise at the time of loading for as long as the dataset
    // remains active.
    if (_CdsNMSC->ativo())
        return;
    _CdsNMSC->carregarPacote(FDataAccess->ConsultaPCASP(
        QStringLiteral("select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
                       "where uf = 'ZZ' and ano = CAST(:ano AS VARCHAR(1000))"),
        {{QStringLiteral("ano"), FExercicio}}));
}

// The code counts as valid only when all five parts match a row; a prefix is not enough. An empty
// table makes every code invalid.
bool TPCASP::NaturezaDespesaValida(const QString& natureza, bool somenteAnalitica)
{
    CarregaCatecNacional();
    if (_CdsNMSC->vazio())
        return false;
    const PartesNatureza p = partesDe(natureza);
    const QString campos = QStringLiteral("C;G;M;E;D;TIPO");
    _CdsNMSC->setCamposIndice(campos);
    const auto procura = [&](const char* tipo) {
        return _CdsNMSC->localizar(campos, {p.c, p.g, p.m, p.e, p.d, QString::fromLatin1(tipo)});
    };
    // The strict mode accepts only rows of type A; otherwise a row of type S will do as well.
    if (somenteAnalitica)
        return procura("A");
    return procura("S") || procura("A");
}

QString TPCASP::FiltroNaturezaDespesa(const QString& natureza, const QString& subelemento)
{
    // The same cached dataset serves NaturezaDespesaValida, so a filter left on would hide rows
    // from its lookups. The guard below clears it on every return.
    CarregaCatecNacional();
    // whatever happens the cache leaves without a filter
    struct Limpa {
        ClientDataSet& ds;
        ~Limpa()
        {
            ds.setFiltrado(false);
            ds.setFiltro(nullptr);
        }
    } limpa{*_CdsNMSC};

    if (_CdsNMSC->vazio())
        return QString();
    PartesNatureza p = partesDe(natureza);
    const QString codigo =
        subelemento.trimmed().isEmpty() ? p.semPontos : p.c + p.g + p.m + p.e + subelemento;

    // Only the group used in the search changes: 339094 is looked for as 319094, and 319034 as
    // 339034.
    if (FEstado == QStringLiteral("GO")) {
        const QString cgme = p.c + p.g + p.m + p.e;
        if (cgme == QStringLiteral("339094") || cgme == QStringLiteral("339001") || cgme == QStringLiteral("339003"))
            p.g = QStringLiteral("1");
        else if (cgme == QStringLiteral("319034"))
            p.g = QStringLiteral("3");
    }

    // the most specific level of the code that the table has
    const auto existe = [&](int partes) {
        _CdsNMSC->setFiltrado(false);
        // p is copied at each call, after the change for GO. With partes at 2, only C and G are
        // compared.
        _CdsNMSC->setFiltro([p, partes](const ClientDataSet::Registro& r) {
            return r.campo(QStringLiteral("C")).texto() == p.c
                && (partes < 2 || r.campo(QStringLiteral("G")).texto() == p.g)
                && (partes < 3 || r.campo(QStringLiteral("M")).texto() == p.m)
                && (partes < 4 || r.campo(QStringLiteral("E")).texto() == p.e);
        });
        _CdsNMSC->setFiltrado(true);
        return !_CdsNMSC->vazio();
    };
    const auto semelhante = [](const QString& prefixo) {
        return QStringLiteral(" TABCATEC.CATEC LIKE ") + literal(prefixo + QLatin1Char('%')) + QLatin1Char(' ');
    };
    QString r;
    // Tries the longest prefix first. If the table lacks 339094 but has rows under 3390, the
    // condition becomes LIKE '3390%'.
    if (existe(4))
        r = semelhante(p.c + p.g + p.m + p.e);
    else if (existe(3))
        r = semelhante(p.c + p.g + p.m);
    else if (existe(2))
        r = semelhante(p.c + p.g);
    else if (existe(1))
        r = semelhante(p.c);
    else {
        bool temNove = false;
        // Reached only when no row has this category at all. Category 7 may then fall back to the
        // row 9.9.99.99.99, provided the table has it.
        if (p.c == QStringLiteral("7")) {
            _CdsNMSC->setFiltrado(false);
            _CdsNMSC->setFiltro([](const ClientDataSet::Registro& x) {
                return x.campo(QStringLiteral("C")).texto() == QStringLiteral("9")
                    && x.campo(QStringLiteral("G")).texto() == QStringLiteral("9")
                    && x.campo(QStringLiteral("M")).texto() == QStringLiteral("99")
                    && x.campo(QStringLiteral("E")).texto() == QStringLiteral("99")
                    && x.campo(QStringLiteral("D")).texto() == QStringLiteral("99");
            });
            _CdsNMSC->setFiltrado(true);
            temNove = !_CdsNMSC->vazio();
        }
        // a condition that matches nothing, so that the caller finds no rows
        r = temNove ? semelhante(QStringLiteral("99999999")) : semelhante(QStringLiteral("-1"));
    }

    if (anoDe(FExercicio) >= 2021) {
        // AL is tested on six digits, so any subelement qualifies there; the other states need the
        // full eight.
        const QString oito = codigo.left(8), seis = codigo.left(6);
        bool com98 = false, so339098 = false;
        if (QStringList{QStringLiteral("AC"), QStringLiteral("AM"), QStringLiteral("CE"), QStringLiteral("PB"),
                        QStringLiteral("RN"), QStringLiteral("RS"), QStringLiteral("RO")}
                .contains(F_UF_DESPESA))
            com98 = oito == QStringLiteral("33200101") || oito == QStringLiteral("33200301");
        else if (F_UF_DESPESA == QStringLiteral("AL"))
            com98 = seis == QStringLiteral("332001") || seis == QStringLiteral("332003");
        else if (F_UF_DESPESA == QStringLiteral("RR"))
            com98 = oito == QStringLiteral("33200101");
        else if (F_UF_DESPESA == QStringLiteral("SP"))
            so339098 = oito == QStringLiteral("33909398");
        // The inner parentheses keep the first condition whole and the outer ones hold the ORs
        // together, so the caller can add AND conditions. In AC, 33200101 also brings in 339098
        // and 339198.
        if (com98)
            r = QStringLiteral(" ((") + r
                + QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ");
        else if (so339098)
            r = QStringLiteral(" ((") + r + QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%')) ");
    }
    return r;
}
