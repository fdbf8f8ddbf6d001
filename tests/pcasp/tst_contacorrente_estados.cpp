// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The conta-corrente column lists of the states with tables of their own
// (AC, AM, BA, MG, MT, PA, PB, PE, PI, PR, RO, RR): representative kinds of
// each table in each mode, both sides of every change of year that a kind
// goes through, kinds the table does not have, MG's fund-source lists, and
// when each table reads the year. Expected texts are written out in full.
#include "contacorrente.h"
#include "excecoes.h"
#include "utpcasp.h"

#include <QtTest>

#include <initializer_list>
#include <memory>

namespace {

// The macros are plain string literals, so adjacent-literal concatenation can splice them into the
// expected texts below. This one is the select form: the value on the CONDIA_TCE row wins, and the
// plan's own indicator stands in only when that is null.
#define ISF_AS "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"
// Same expression without the alias, for group lists. The two must change together, otherwise a
// kind's select and group texts no longer describe the same column.
#define ISF_EXP "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"
#define CATEC "CONDIA_TCE.CDCATEC||'.'||COALESCE(CONDIA_TCE.SUBDESDOBRO, '00')"
// MG's two fund-source expressions (before and from 2018)
#define FONTE_ANTIGA " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo "
// One digit from foncodigo followed by two from vingrupo. With foncodigo '5' and vingrupo '101',
// padding gives '05' and '101', the cuts give '5' and '01', and the result is '501'. An empty text
// in either column becomes null through nullif, and so does the whole result.
#define FONTE_NOVA                                                                                                 \
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "                                   \
    "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"
// A row whose ANO_DOC is null or equals CADCLI.MEXER gives '10000'; another year is put after a
// '2', so 2019 gives '22019'. The two blanks before TIPORECURSO belong to the text, which is
// compared character by character.
#define TIPO_RECURSO                                                                                               \
    "CASE WHEN ((CONDIA_TCE.ANO_DOC = (SELECT CADCLI.MEXER FROM CADCLI)) OR (CONDIA_TCE.ANO_DOC IS NULL)) "        \
    "THEN '10000' ELSE '2'||CONDIA_TCE.ANO_DOC END AS  TIPORECURSO"
// Codes starting with 95 are looked up in RECORC_DEDUCOES. Others take the code from RECDIS
// through RECTAB, or, when there is none, the first eight characters of CODRE without dots:
// '1.1.1.2.01' is cut to '1.1.1.2.' and becomes '1112'. The long runs of blanks are part of the
// expected text, so reformatting this literal breaks the PB rows.
#define RECEITA_PB \
    "case  when CONDIA_TCE.CODRE like '95%' then (select first 1                                        " \
    "left(replace(D.CODRE, '.', ''), 8)                                         from RECORC_DEDUCOES " \
    "D                                         where D.COD_TCE = CONDIA_TCE.CODRE)  else " \
    "coalesce((select first 1 RECDIS.COD_TCE                 from RECDIS                 inner join " \
    "RECTAB on RECDIS.CODRE = RECTAB.CODRE                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE), " \
    "(replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || " \
    "VINCODIGO.VINCODIGO_TCE"

// A default-constructed QVariant is invalid, and that is what "empty answer" means here. It
// differs from a variant holding an empty text, which is valid.
const QVariant vazia;

// Builds the expected answer of mode "A". Order, repeats and empty names are all kept, because the
// lists are compared element by element; PA kind 7 ends in two empty names and RR kind 10 names
// ANO_DOC twice.
QVariant nomes(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* nome : lista)
        r.append(QString::fromUtf8(nome));
    return r;
}

// Wraps a text so that even "" gives a valid QVariant of type QString. AC kind 0 depends on this
// to be told apart from vazia.
QVariant texto(const char* t)
{
    return QString::fromUtf8(t);
}

// Adds one row to the table of respostas. The filter must be a real string, never a null pointer,
// since its first character is read to build the row's name.
void linhaF(const char* uf, const char* exercicio, int tipo, const char* modo, const char* filtro,
            const QVariant& esperado)
{
    // The row name identifies a failure, for example "'MG' '2024' 14 'TCES' (fonte)". The quotes
    // make a year such as ' 2015' visibly different from '2015'. The values streamed after it must
    // follow the order and exact types of the addColumn calls in respostas_data.
    QTest::addRow("'%s' '%s' %d '%s'%s", uf, exercicio, tipo, modo, *filtro ? " (fonte)" : "")
        << QString::fromUtf8(uf) << QString::fromUtf8(exercicio) << tipo << QString::fromUtf8(modo)
        << QString::fromUtf8(filtro) << esperado;
}

// For rows whose answer does not depend on the fund-source expression: it passes an empty filter,
// and the row name then carries no "(fonte)" mark.
void linha(const char* uf, const char* exercicio, int tipo, const char* modo, const QVariant& esperado)
{
    linhaF(uf, exercicio, tipo, modo, "", esperado);
}

/// Every mode of a kind gives the empty answer.
void ausente(const char* uf, const char* exercicio, int tipo)
{
    // The filter is filled in on purpose: an empty answer can then not be put down to a missing
    // fund-source expression. Each call adds five rows, one per mode.
    for (const char* modo : {"A", "S", "G", "TCES", "TCEG"})
        linhaF(uf, exercicio, tipo, modo, FONTE_NOVA, vazia);
}

// Turns the kind of answer into a word, so that a mismatch reads as "vazia" against "QString" or
// "QStringList" in the test output.
QString tipoDe(const QVariant& v)
{
    // An invalid variant has no type to name, so it is handled before metaType() is asked.
    if (!v.isValid())
        return QStringLiteral("vazia");
    return QString::fromLatin1(v.metaType().name());
}

/// Answers the service's queries as an MG entity on its own plan.
class DadosMG : public IPCASPDataAccess {
public:
    // The plan query finds nothing; the checks in servicoMG need only what ConsultaEntidade
    // answers.
    PacoteDados ConsultaPCASP(const QString&, const Parametros&) override { return {}; }
    // Answers with one row of one field and ignores the parameters. The text of the query alone
    // decides which field comes back.
    PacoteDados ConsultaEntidade(const QString& sql, const Parametros&) override
    {
        PacoteDados p;
        CampoDef c;
        c.tipo = TipoCampo::Texto;
        // The search is case-sensitive: only a query containing "pcasp" in lower case gets the
        // PCASP field, and any other gets CGC. Changing the case in the service's query would
        // change which answer it receives here.
        c.nome = sql.contains(QStringLiteral("pcasp")) ? QStringLiteral("PCASP") : QStringLiteral("CGC");
        p.campos = {c};
        // Outer braces hold the rows, inner braces the cells of one row, in the order of campos.
        // The value is picked from the field name just chosen, so name and value cannot drift
        // apart.
        p.linhas = {{c.nome == QStringLiteral("PCASP") ? QStringLiteral("S") : QStringLiteral("12345678000199")}};
        return p;
    }
};

} // namespace

// Qt Test finds the tests through the private slots and pairs each one with the slot of the same
// name plus "_data", which it runs first to fill the table. The test slot then runs once per row.
// servicoMG has no table and runs once. No state is kept between slots.
class TstContaCorrenteEstados : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void respostas_data();
    void respostas();
    void leituraDoAno_data();
    void leituraDoAno();
    void servicoMG();
};

// In the rows, mode "A" expects a list of names, while "S", "G", "TCES" and "TCEG" expect a single
// text. Where a kind changes in some year, the rows take the last year before it and the first
// year of it, such as 2021 and 2022 for PB kind 3. To add a change of year, add both sides.
void TstContaCorrenteEstados::respostas_data()
{
    // Columns have to exist before the first row is added. Their names are the ones QFETCH looks
    // up in respostas, and their order is the one linhaF streams.
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("filtro");
    // Declared as QVariant because the expected answer may be invalid, a list or a text, and the
    // difference has to survive the trip through the table.
    QTest::addColumn<QVariant>("esperado");

    // --- AC: kind 0 answers the empty text, not the empty answer
    linha("AC", "2024", 0, "A", nomes({"UG", "BALCO"}));
    linha("AC", "2024", 0, "S", texto(""));
    linha("AC", "2024", 0, "G", texto(""));
    linha("AC", "2024", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"));
    linha("AC", "2024", 1, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"));
    linha("AC", "2010", 9, "A", nomes({"UG", "BALCO", "CONTRATO", "ANO_CONTRATO"}));
    // Kind 1 does answer "S" and "G" for AC, so the empty result here comes from the mode.
    linha("AC", "2024", 1, "TCES", vazia);
    // Modes are case-sensitive: "s" is unknown even though "S" gives a text for the same kind.
    linha("AC", "2024", 1, "s", vazia);
    // Kind 9 answers above, so this checks the first number past it, and the next call a number
    // below zero. Both must give the empty answer in every mode.
    ausente("AC", "2024", 10);
    ausente("AC", "2024", -1);

    // --- AM: most lists leave BALCO out and read joined tables
    linha("AM", "2024", 0, "A", nomes({"UG", "BALCO", "CODLO", "ISF"}));
    linha("AM", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, " ISF_AS));
    // A kind may have names and a select text and still lack a group text; the answer is then
    // invalid, not "".
    linha("AM", "2024", 0, "G", vazia);
    // The names leave UG out although the select text below starts with it. The two lists are
    // independent, so neither can be derived from the other.
    linha("AM", "2024", 2, "A", nomes({"FONCODIGO", "BANCO", "AGENCIA", "CONTA"}));
    linha("AM", "2024", 2, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, "
                                      "CONDIA_TCE.CONTA"));
    linha("AM", "2024", 6, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, "
                                      "DESFOR.NOME AS DESFOR_NOME, CONDIA_TCE.CODIF"));
    linha("AM", "2024", 6, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, DESFOR.NOME, "
                                      "CONDIA_TCE.CODIF"));
    // When the row has no contract or supplier of its own, the values come from NUMCONTRATO and
    // from the DF_CONTR join. Each computed column gets an alias.
    linha("AM", "2024", 13, "S",
          texto("CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO) AS CONTRATO, "
                "CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, "
                "COALESCE(CONDIA_TCE.FORN_IDENT, DF_CONTR.MIRTEK_NUMERO) AS FORN_IDENT, "
                "COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP) AS FORN_TIPO, "
                "COALESCE(DESFOR.NOME, DF_CONTR.NOME) AS DESFOR_NOME"));
    // Same expressions in the same order as the select text, with the aliases dropped.
    linha("AM", "2024", 13, "G",
          texto("CONDIA_TCE.UG, COALESCE(CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO), CONDIA_TCE.ANO_CONTRATO, "
                "CONDIA_TCE.CONTRATO_ADIT, CONDIA_TCE.CONTRATO_ADIT_ANO, "
                "COALESCE(CONDIA_TCE.FORN_IDENT, DF_CONTR.MIRTEK_NUMERO), COALESCE(CONDIA_TCE.FORN_TIPO, DF_CONTR.CODTIP), "
                "COALESCE(DESFOR.NOME, DF_CONTR.NOME)"));
    // CATEC_GRUPO is the third character of the category, so '3.1.90' gives '1'. TIPO_RECURSO is
    // '2' for FICHA_DES from 8000 to 8999 and '1' otherwise: 8000 gives '2', 9000 gives '1', and a
    // null also falls to '1' because the comparisons are not true.
    linha("AM", "2024", 19, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1) AS CATEC_GRUPO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, "
                "CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END AS TIPO_RECURSO"));
    linha("AM", "2024", 19, "G",
          texto("CONDIA_TCE.UG, CONDIA_TCE.FONCODIGO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                "SUBSTRING(CONDIA_TCE.CDCATEC FROM 3 FOR 1), CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, "
                "CASE WHEN FICHA_DES >= 8000 AND FICHA_DES < 9000 THEN '2' ELSE '1' END"));
    linha("AM", "2024", 31, "S", texto("CONDIA_TCE.UG, RECTAB.NOMRE AS RECTAB_NOME"));
    linha("AM", "2024", 33, "A", nomes({"UG", "BALCO", "CODLO", "CDPROGRAMA", "CDPROJATIV", "CDACAO"}));
    // Kind 33 answers in the row before, so 34 checks the number right after it.
    ausente("AM", "2024", 34);

    // --- BA: no group lists; renumbered from 2016
    linha("BA", "2015", 9, "A", vazia);
    linha("BA", "2015", 9, "S", vazia);
    linha("BA", "2016", 9, "A", nomes({"UG", "BALCO", "FONGRUPO", "ISF"}));
    linha("BA", "2016", 9, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.ISF"));
    // Names and select text exist for this kind and year, so the empty answer belongs to the group
    // mode.
    linha("BA", "2016", 9, "G", vazia);
    // Kind 8 goes through two changes. NUMEROATO and TIPOATO join the list in 2014 and are still
    // there in 2015; in 2016 the same number stands for a different, much shorter list.
    linha("BA", "2013", 8, "A", nomes({"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO",
                                       "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML"}));
    linha("BA", "2014", 8, "A", nomes({"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO",
                                       "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML",
                                       "NUMEROATO", "TIPOATO"}));
    linha("BA", "2015", 8, "A", nomes({"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO",
                                       "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "DATA_XML",
                                       "NUMEROATO", "TIPOATO"}));
    linha("BA", "2016", 8, "A", nomes({"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}));
    linha("BA", "2016", 8, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
                                      "CONDIA_TCE.UE, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC"));
    linha("BA", "2015", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS));
    // The opposite case of kind 9: kind 0 answers in 2015 and is gone from 2016 on.
    ausente("BA", "2016", 0);
    linha("BA", "2015", 1, "A", nomes({"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"}));
    linha("BA", "2016", 1, "A", nomes({"UG", "BALCO", "ISF"}));
    // The last year in which kind 35 exists; the call after it expects nothing in 2016.
    linha("BA", "2015", 35, "A", nomes({"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "ANO_CONTRATO",
                                        "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT", "DATA_XML"}));
    ausente("BA", "2016", 35);
    ausente("BA", "2016", 12);
    // Numbers missing from one numbering are checked in that numbering's own year: 12 for 2016 and
    // 26 for 2015.
    ausente("BA", "2015", 26);
    // Kinds 99 and 2 keep their lists across the renumbering, so the loop takes 2015 and 2016 as
    // well as a year well away on each side.
    for (const char* ano : {"2010", "2015", "2016", "2024"}) {
        linha("BA", ano, 99, "A", nomes({"UG", "BALCO", "FICHA_DES"}));
        linha("BA", ano, 2, "A", nomes({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"}));
    }
    linha("BA", "2024", 99, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FICHA_DES"));
    linha("BA", "2024", 99, "G", vazia);

    // --- MG: also the fund-source lists
    linha("MG", "2024", 0, "A", nomes({"UG", "BALCO", "ISF"}));
    linha("MG", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS));
    // A filter is supplied, yet kind 0 stays empty in these modes: having one does not create a
    // list.
    for (const char* modo : {"G", "TCES", "TCEG"})
        linhaF("MG", "2024", 0, modo, FONTE_NOVA, vazia);
    // Against the group text further down, the fund-source lists take the unit from
    // TABUNIDADE.CODTCE instead of CODLO, and one expression replaces FONCODIGO, VINGRUPO and
    // VINCODIGO. FONTE_ANTIGA begins and ends with a blank, so the joined text has double blanks
    // around it, and they count in the comparison.
    linhaF("MG", "2017", 11, "TCES", FONTE_ANTIGA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                 FONTE_ANTIGA " AS FONTERECURSO"));
    linhaF("MG", "2017", 11, "TCEG", FONTE_ANTIGA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                 FONTE_ANTIGA));
    // The filter is passed here too, but mode "G" must ignore it and list the three stored
    // columns.
    linhaF("MG", "2017", 11, "G", FONTE_ANTIGA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                 "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO"));
    // A null CDACAO is listed as '0000'. The empty text is not replaced in this kind, unlike in
    // kind 20 from 2021.
    linha("MG", "2024", 14, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, "
                "CONDIA_TCE.VINCODIGO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC"));
    // The order differs from the select text: here FONCODIGO comes after the two VIN columns.
    // Since whole texts are compared, each order has to be kept as written.
    linha("MG", "2024", 14, "G",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                "COALESCE(CONDIA_TCE.CDACAO, '0000'), CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
                "CONDIA_TCE.FONCODIGO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC"));
    // Unlike kind 11, this kind keeps CODLO in its fund-source lists; only the three fund columns
    // give way to the expression.
    linhaF("MG", "2024", 14, "TCES", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                 "COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO, " FONTE_NOVA " AS FONTERECURSO, "
                 "CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC"));
    linhaF("MG", "2024", 14, "TCEG", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                 "COALESCE(CONDIA_TCE.CDACAO, '0000'), " FONTE_NOVA ", CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC"));
    // no fund-source lists of its own: they are its select and group lists
    linhaF("MG", "2024", 15, "TCES", FONTE_NOVA, texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.IE"));
    // Falling back to the group list means the expression without its alias, where the row above
    // has it with the alias.
    linhaF("MG", "2024", 15, "TCEG", FONTE_NOVA, texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP ", CONDIA_TCE.IE"));
    linha("MG", "2024", 19, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"));
    linha("MG", "2024", 21, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, "
                                       "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO"));
    linhaF("MG", "2020", 16, "S", FONTE_NOVA, texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", "
                                                    "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.FONCODIGO"));
    // The fund columns stand in the reverse order of the select text above: FONCODIGO, VINCODIGO,
    // VINGRUPO.
    linhaF("MG", "2020", 16, "G", FONTE_NOVA, texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP ", "
                                                    "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.VINGRUPO"));
    // Last year in which the fund source is listed for every row, whatever its indicator.
    linhaF("MG", "2020", 16, "TCES", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", " FONTE_NOVA " AS FONTERECURSO"));
    // From 2021 the fund source is filled only when the indicator is 'F'. With 'P', or with no
    // indicator on either side, the CASE gives NULL.
    linhaF("MG", "2021", 16, "TCES", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", "
                 "CASE WHEN " ISF_EXP " = 'F' THEN " FONTE_NOVA " ELSE NULL END AS FONTERECURSO"));
    linhaF("MG", "2021", 16, "TCEG", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP ", "
                 "CASE WHEN " ISF_EXP " = 'F' THEN " FONTE_NOVA " ELSE NULL END"));
    // Kind 17 carries CONTA up to 2020 and drops it in 2021, as the next row shows; kind 22 does
    // the same further down.
    linhaF("MG", "2020", 17, "TCEG", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP ", " FONTE_NOVA ", CONDIA_TCE.CONTA"));
    linhaF("MG", "2021", 17, "TCEG", FONTE_NOVA, texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP ", " FONTE_NOVA));
    linha("MG", "2021", 17, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.FONCODIGO, "
                                       "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO"));
    // TIPO_RECURSO takes the place of the plain ANO_DOC column that the select text of the same
    // year lists.
    linhaF("MG", "2020", 20, "TCES", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                 FONTE_NOVA " AS FONTERECURSO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, " TIPO_RECURSO));
    linha("MG", "2020", 20, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.FORN_IDENT, "
                "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.ANO_DOC"));
    // From 2021 CDACAO goes through NULLIF first, so both null and the empty text become '0000'.
    // In 2020 the column is listed untouched.
    linha("MG", "2021", 20, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                "COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000') AS CDACAO, "
                "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.FORN_IDENT, "
                "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.ANO_DOC"));
    linhaF("MG", "2021", 20, "TCEG", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, "
                 "COALESCE(NULLIF(CONDIA_TCE.CDACAO, ''), '0000'), " FONTE_NOVA ", CONDIA_TCE.FORN_IDENT, "
                 "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.ANO_DOC"));
    linha("MG", "2020", 22, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.CONTA"));
    linha("MG", "2021", 22, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS));
    // Kind 29 starts in 2021, so 2020 must be empty in every mode and the rows after it must
    // answer.
    ausente("MG", "2020", 29);
    linha("MG", "2021", 29, "A", nomes({"UG", "BALCO", "FONCODIGO", "VINGRUPO", "ISF"}));
    // The indicator comes last here, after the fund source, whereas kinds 16 and 17 put it first.
    linhaF("MG", "2021", 29, "TCES", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " FONTE_NOVA " AS FONTERECURSO, " ISF_AS));
    linha("MG", "2021", 30, "G",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                "CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.TIPO_MOV"));
    // TIPO_MOV is renamed only in this list; the group texts around it use the bare column. The
    // unit comes from TABUNIDADE, as in kind 11.
    linhaF("MG", "2021", 30, "TCES", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                 FONTE_NOVA " AS FONTERECURSO, CONDIA_TCE.TIPO_MOV AS TIPOEMP_RPPS"));
    linhaF("MG", "2021", 30, "TCEG", FONTE_NOVA,
           texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
                 "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
                 FONTE_NOVA ", CONDIA_TCE.TIPO_MOV"));
    ausente("MG", "2021", 32);
    ausente("MG", "2021", 1);
    // Kind 12 does answer "TCES", as servicoMG checks for 2017, so a lower-case mode alone
    // accounts for the empty result.
    linhaF("MG", "2024", 12, "tces", FONTE_NOVA, vazia);

    // --- MT: the exercise 2015 has rows of its own, compared as text
    ausente("MT", "2015", 28);
    // Only the exact text "2015" selects that year's rows. A leading blank, a decimal part or
    // letters are neither trimmed nor converted nor rejected; they get the same list as 2014 and
    // 2016.
    for (const char* ano : {"2014", "2016", " 2015", "2015.0", "abc"})
        linha("MT", ano, 28, "A", nomes({"UG", "BALCO", "CODDIVIDA_FUNDADA", "PROCESSO"}));
    linha("MT", "2016", 11, "A", nomes({"UG", "BALCO", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
                                        "CDPROJATIV", "CDCATEC", "SUBDESDOBRO", "FONINDUSO", "FONGRUPO",
                                        "FONCODIGO", "FONRO"}));
    // The names list CDCATEC and SUBDESDOBRO apart, while the select text joins them into one
    // column under the name CDCATEC.
    linha("MT", "2016", 11, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, " CATEC " AS CDCATEC, CONDIA_TCE.FONINDUSO, "
                "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO"));
    // In 2015 the four fund columns are absent from this kind; the rest of the text is the same.
    linha("MT", "2015", 11, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, " CATEC " AS CDCATEC"));
    linha("MT", "2016", 11, "G", vazia);
    // Two kind numbers share one list, so an edit to one has to be matched in the other.
    for (int tipo : {66, 81})
        linha("MT", "2016", tipo, "A", nomes({"UG", "BALCO", "NUMCONTRATO", "ANO_CONTRATO", "CONTRATO_TIPO",
                                              "CONTRATO_XML", "CONTRATO_ADIT", "CONTRATO_ADIT_ANO", "FORN_TIPO",
                                              "FORN_IDENT", "CDFUNCAO", "CDSUBFUNCAO", "CDCATEC", "FONINDUSO",
                                              "FONGRUPO", "FONCODIGO", "FONRO", "TIPO_MSC"}));
    // The select text also reads CONTRATO, which the names above do not include.
    linha("MT", "2016", 81, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, CONDIA_TCE.NUMCONTRATO, "
                "CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.CONTRATO_TIPO, CONDIA_TCE.CONTRATO_XML, CONDIA_TCE.CONTRATO_ADIT, "
                "CONDIA_TCE.CONTRATO_ADIT_ANO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.CDFUNCAO, "
                "CONDIA_TCE.CDSUBFUNCAO, " CATEC " AS CDCATEC, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, "
                "CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.TIPO_MSC"));
    linha("MT", "2015", 24, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, "
                "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, " CATEC ", "
                "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT"));
    linha("MT", "2015", 6, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, "
                "CONDIA_TCE.FONRO, ORGAORECEBEDOR, ORGAOCONCESSOR"));
    // A null FONINDUSO is listed as 0 in this kind; the other fund columns are taken as they are.
    linha("MT", "2024", 47, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.FONINDUSO, 0) AS FONINDUSO, "
                                       "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO"));
    // Not every kind differs in 2015: kinds 15 and 0 must give the same answer on both sides.
    for (const char* ano : {"2015", "2016"})
        linha("MT", ano, 15, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.GRUPO_PAT, "
                                        "CONDIA_TCE.CHAPA_PAT"));
    linha("MT", "2015", 0, "A", nomes({"UG", "BALCO", "ISF"}));
    linha("MT", "2016", 0, "A", nomes({"UG", "BALCO", "ISF"}));
    ausente("MT", "2016", 35);
    ausente("MT", "2016", 84);

    // --- PA: the court's event and history codes stay out of the select lists
    linha("PA", "2024", 7, "A", nomes({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "", ""}));
    // FORN_TIPO is among the names but not in the select text.
    linha("PA", "2024", 7, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT"));
    linha("PA", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO"));
    linha("PA", "2024", 1, "A", nomes({"UG", "BALCO", "ISF", "EVTCE", "HISTOTCE"}));
    // Compare with the names just above: EVTCE and HISTOTCE appear there and must not appear here.
    linha("PA", "2024", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS));
    linha("PA", "2024", 4, "S",
          texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
                "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, " CATEC " AS CDCATEC, CONDIA_TCE.FONINDUSO, "
                "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO"));
    linha("PA", "2024", 1, "G", vazia);
    ausente("PA", "2024", 16);
    ausente("PA", "2024", 19);

    // --- PB: most group texts are one key expression
    linha("PB", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO"));
    // A constant as key: every row falls into the same group.
    linha("PB", "2024", 0, "G", texto("'Sem conta corrente'"));
    linha("PB", "2024", 1, "G", texto(ISF_EXP));
    linha("PB", "2024", 2, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC"));
    // CODLO is filled with zeros on the right to five places and NDOC on the left to seven. CODLO
    // '0101' and NDOC '123' give '01010' and '0000123', so the key is '010100000123'. A null CODLO
    // gives 'XXXXX' instead.
    linha("PB", "2024", 2, "G", texto("COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')"
                                      "||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"));
    linha("PB", "2024", 8, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, "
                                      "CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ, " ISF_AS));
    // Up to 2021 the key is the code from the VINCODIGO table, or '00' when there is none; from
    // 2022 it is the row's own FONCODIGO.
    linha("PB", "2021", 3, "G", texto("COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"));
    linha("PB", "2022", 3, "G", texto("CONDIA_TCE.FONCODIGO"));
    linha("PB", "2016", 4, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE"));
    // Kind 4 changes at two points. The group key goes from the bare code without dots to the long
    // expression in 2017, while the names and the select text move from VINCODIGO_TCE to FONCODIGO
    // in 2022.
    linha("PB", "2016", 4, "G", texto("REPLACE(CONDIA_TCE.CODRE,'.','')"));
    linha("PB", "2017", 4, "G", texto(RECEITA_PB));
    linha("PB", "2021", 4, "A", nomes({"UG", "BALCO", "CODRE", "VINCODIGO_TCE"}));
    linha("PB", "2022", 4, "A", nomes({"UG", "BALCO", "CODRE", "FONCODIGO"}));
    linha("PB", "2022", 4, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONCODIGO"));
    // The key is the same as in 2017: the 2022 change touches the names and the select text only.
    linha("PB", "2022", 4, "G", texto(RECEITA_PB));
    // The account is filled with zeros on the left to thirteen places and followed by the
    // indicator: '12345' with 'F' gives '0000000012345F'.
    linha("PB", "2016", 5, "G", texto("RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||" ISF_EXP));
    // From 2017 bank and agency come first, hyphens are removed, and BALCO_TCE adds a digit, 1
    // when it matches none of the listed codes. Bank '001', agency '1234-5', account '6789-0',
    // BALCO_TCE '111115002' and 'F' give '001', '012345', '0000000067890', '4' and 'F' in a row.
    linha("PB", "2017", 5, "G",
          texto("DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)"
                "||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)||CASE DESCON_DETALHE.BALCO_TCE "
                "WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4 WHEN '111115003' THEN 5 "
                "WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END|| " ISF_EXP));
    linha("PB", "2016", 6, "G",
          texto("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)"
                "||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)"
                "||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||CONDIA_TCE.CDCATEC,'.','')"));
    // From 2017 the category is cut to nine characters before the dots go, and VINCODIGO_TCE is
    // added. '3.3.90.30.01' contributes '339030' here and '33903001' in the 2016 key.
    linha("PB", "2017", 6, "G",
          texto("REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)"
                "||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)"
                "||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||LEFT(CONDIA_TCE.CDCATEC,9),'.','')"
                "||VINCODIGO.VINCODIGO_TCE"));
    ausente("PB", "2024", 11);

    // --- PE: kind 3 changes four times
    linha("PE", "2014", 3, "G", texto("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)|| VINCODIGO.VINCODIGO_TCE), '.', '')"));
    // In 2015 the tail of the key changes from the VINCODIGO table's code to the row's VINGRUPO
    // and VINCODIGO; the revenue part stays.
    linha("PE", "2015", 3, "G", texto("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)"
                                      "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"));
    // Same text as 2015, pinned because it is the last year before the revenue code is cut.
    linha("PE", "2017", 3, "G", texto("REPLACE((RIGHT(CONDIA_TCE.CODRE||'000',11)"
                                      "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"));
    // Taking eight characters first keeps the start of the code. CODRE '1718011101' gives
    // '17180111' plus '000', all eleven places, whereas the 2017 text takes the last eleven of
    // '1718011101000' and gives '18011101000'.
    linha("PE", "2018", 3, "G", texto("REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)"
                                      "||(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)), '.', '')"));
    linha("PE", "2020", 3, "A", nomes({"UG", "BALCO", "CODRE", "VINGRUPO", "VINCODIGO"}));
    linha("PE", "2021", 3, "A", nomes({"UG", "BALCO", "CODRE", "FONRO"}));
    // Only the tail differs from 2018: FONRO replaces VINGRUPO and VINCODIGO, in line with the
    // names above.
    linha("PE", "2021", 3, "G", texto("REPLACE((RIGHT(substring(CONDIA_TCE.CODRE from 1 for 8)||'000',11)"
                                      "||(CONDIA_TCE.FONRO)), '.', '')"));
    // The indicator becomes a number in the key: 'F' gives '1', 'P' gives '2', and anything else,
    // null included, gives '99'.
    linha("PE", "2024", 0, "G",
          texto("CONDIA_TCE.UG||CONDIA_TCE.BALCO||CASE   WHEN coalesce(CONDIA_TCE.ISF, "
                "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1'   WHEN coalesce(CONDIA_TCE.ISF, "
                "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) = 'P' THEN '2' ELSE '99' END  AS ISF"));
    linha("PE", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS));
    linha("PE", "2020", 5, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, "
                                      "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDCATEC, CONDIA_TCE.VINGRUPO, "
                                      "CONDIA_TCE.VINCODIGO"));
    // In 2021 FONRO stands in for three columns at once: CDCATEC, VINGRUPO and VINCODIGO.
    linha("PE", "2021", 5, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.CDFUNCAO, "
                                      "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.FONRO"));
    // Kind 7 is the fund part of kind 3 on its own and changes in the same years, 2015 and 2021.
    // The parentheses in the later texts are part of what is compared.
    linha("PE", "2014", 7, "G", texto("VINCODIGO.VINCODIGO_TCE"));
    linha("PE", "2015", 7, "G", texto("(CONDIA_TCE.VINGRUPO||CONDIA_TCE.VINCODIGO)"));
    linha("PE", "2021", 7, "G", texto("(CONDIA_TCE.FONRO)"));
    ausente("PE", "2024", 8);

    // --- PI
    linha("PI", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO"));
    linha("PI", "2024", 0, "G", vazia);
    // A null FONGRUPO is listed as the integer 0. The group text below repeats the cast without
    // the alias.
    linha("PI", "2024", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, "
                                      "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER) AS FONGRUPO, " ISF_AS ", "
                                      "CONDIA_TCE.IE"));
    linha("PI", "2024", 1, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.FONINDUSO, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, "
                                      "CAST(COALESCE(CONDIA_TCE.FONGRUPO,0) AS INTEGER), " ISF_EXP ", CONDIA_TCE.IE"));
    linha("PI", "2015", 15, "A", nomes({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NUMLIQ"}));
    // NDOC_TIPO arrives in 2016 in front of NUMLIQ, not at the end, so the position of NUMLIQ
    // shifts by one.
    linha("PI", "2016", 15, "A", nomes({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "NDOC_TIPO",
                                        "NUMLIQ"}));
    linha("PI", "2021", 20, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.NDOC, "
                                       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, "
                                       "CONDIA_TCE.NUMLIQ, CONDIA_TCE.IE"));
    // FORN_IDENT and TIPO_RECURSO are added in 2022, on either side of IE.
    linha("PI", "2022", 20, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.NDOC, "
                                       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, "
                                       "CONDIA_TCE.NUMLIQ, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.IE, "
                                       "CONDIA_TCE.TIPO_RECURSO"));
    // Here IE comes before FORN_IDENT, the other way round from the select text.
    linha("PI", "2022", 20, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP ", CONDIA_TCE.NDOC, "
                                       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, "
                                       "CONDIA_TCE.NUMLIQ, CONDIA_TCE.IE, CONDIA_TCE.FORN_IDENT, "
                                       "CONDIA_TCE.TIPO_RECURSO"));
    ausente("PI", "2024", 22);

    // --- PR: six kinds
    ausente("PR", "2024", 1);
    linha("PR", "2024", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
                                      ISF_AS));
    linha("PR", "2024", 0, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
                                      ISF_EXP));
    linha("PR", "2024", 2, "G", vazia);
    linha("PR", "2024", 3, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, "
                                      "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, " ISF_EXP));
    linha("PR", "2024", 14, "A", nomes({"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}));

    // --- RO: renumbered in 2017 and 2021
    ausente("RO", "2020", 5);
    linha("RO", "2021", 5, "A", nomes({"UG", "BALCO", "BANCO", "AGENCIA", "CONTA", "FONINDUSO", "FONGRUPO",
                                       "FONCODIGO", "FONRO"}));
    // A null FONCODIGO becomes the text '00' and a null FONRO the number 0. The missing blank
    // before AS is part of the expected text in both places.
    linha("RO", "2016", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, "
                                      "COALESCE(CONDIA_TCE.FONCODIGO,'00')AS FONCODIGO, "
                                      "COALESCE(CONDIA_TCE.FONRO,0)AS FONRO, CONDIA_TCE.VINGRUPO, "
                                      "CONDIA_TCE.VINCODIGO, " ISF_AS));
    // The same number gives a much shorter list from 2017, and in 2021 a third one with the fund
    // columns and CODRE.
    linha("RO", "2017", 1, "A", nomes({"UG", "BALCO", "ISF"}));
    linha("RO", "2021", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.FONINDUSO, "
                                      "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, CONDIA_TCE.CODRE"));
    linha("RO", "2016", 3, "A", nomes({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}));
    ausente("RO", "2016", 6);
    // The names that kind 3 has in 2016 are found under kind 6 in 2020; in 2021 kind 6 loses ISF.
    // A kind number therefore means nothing for RO without its year.
    linha("RO", "2020", 6, "A", nomes({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT", "ISF"}));
    linha("RO", "2021", 6, "A", nomes({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}));
    // The year columns get aliases ending in _TCE, while the contract and agreement columns keep
    // their own names.
    linha("RO", "2021", 14, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CONTRATO, "
                                       "CONDIA_TCE.ANO_CONTRATO AS ANO_CONTRATO_TCE, CONDIA_TCE.CONVENIO, "
                                       "CONDIA_TCE.ANO_CONV AS ANO_CONVENIO_TCE, CONDIA_TCE.FORN_TIPO, "
                                       "CONDIA_TCE.FORN_IDENT"));
    linha("RO", "2021", 14, "G", vazia);
    ausente("RO", "2020", 12);
    ausente("RO", "2021", 18);

    // --- RR
    linha("RR", "2024", 13, "A", nomes({"UG", "BALCO", "CODLO", "UO", "DTREF", "ANO_DOC", "NDOC", "NDOC_TIPO"}));
    linha("RR", "2024", 10, "A", nomes({"UG", "BALCO", "CODLO", "UO", "DATA_XML", "ANO_DOC", "NDOC", "ANO_DOC"}));
    // The fund group is FONGRUPOTCE, or FONGRUPO when that is null or empty, or 0 when both are.
    // With '' and '15' it gives the integer 15.
    linha("RR", "2018", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), "
                                      "NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER) AS FONGRUPO, " ISF_AS));
    linha("RR", "2018", 1, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CAST(COALESCE(NULLIF(FONGRUPO.FONGRUPOTCE, ''), "
                                      "NULLIF(FONGRUPO.FONGRUPO, ''), 0) AS INTEGER), " ISF_EXP));
    // From 2019 the fund columns are read straight from CONDIA_TCE and no longer from the FONGRUPO
    // table.
    linha("RR", "2019", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONINDUSO, CONDIA_TCE.FONGRUPO, "
                                      "CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONRO, " ISF_AS));
    linha("RR", "2024", 15, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
                                       "CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, "
                                       "CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, CONDIA_TCE.FORN_IDENT, "
                                       "CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.FONINDUSO, "
                                       "CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, "
                                       "CONDIA_TCE.ORDPGSEQ, CONDIA_TCE.NDOC_TIPO"));
    linha("RR", "2024", 20, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_AS ", CONDIA_TCE.NDOC, "
                                       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.CODLO"));
    linha("RR", "2024", 0, "G", vazia);
    linha("RR", "2024", 21, "G", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " ISF_EXP));
    ausente("RR", "2024", 22);
}

// Asks the free function directly, with the filter given by the row, so neither a service nor a
// data source is involved.
void TstContaCorrenteEstados::respostas()
{
    QFETCH(QString, uf);
    QFETCH(QString, exercicio);
    QFETCH(int, tipo);
    QFETCH(QString, modo);
    QFETCH(QString, filtro);
    QFETCH(QVariant, esperado);

    const QVariant resposta = camposContaCorrente(uf, exercicio, tipo, modo, filtro);

    // The type is compared first because toString() gives an empty text for an invalid variant
    // too; without this, "" and the empty answer would pass for each other. A failed QCOMPARE
    // leaves the function, so the contents are compared only when the types agree. For an empty
    // answer this check is the whole test.
    QCOMPARE(tipoDe(resposta), tipoDe(esperado));
    if (esperado.typeId() == QMetaType::QStringList)
        QCOMPARE(resposta.toStringList(), esperado.toStringList());
    else if (esperado.typeId() == QMetaType::QString)
        QCOMPARE(resposta.toString(), esperado.toString());
}

// The column "le" says whether the call must convert the year to a number. leituraDoAno finds out
// by passing years that cannot be converted.
void TstContaCorrenteEstados::leituraDoAno_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("le");

    // BA, MG and RO read the year on every call, whatever the kind and mode
    for (const char* uf : {"BA", "MG", "RO"}) {
        // Kinds such as -1 and modes such as "x" are included to show that the conversion happens
        // before kind and mode are looked at.
        for (int tipo : {0, 2, 99, 500, -1}) {
            for (const char* modo : {"A", "S", "G", "TCES", "x"})
                QTest::addRow("%s %d '%s'", uf, tipo, modo) << QString::fromUtf8(uf) << tipo << QString::fromUtf8(modo) << true;
        }
    }
    // PB, PE, PI and RR only for the kinds whose rows change with the year
    const struct {
        const char* uf;
        // A kind expected to read the year; it yields a row with true.
        int comAno;
        // A kind of the same state expected to answer without reading it; it yields a row with
        // false.
        int semAno;
    } porTipo[] = {{"PB", 3, 0}, {"PB", 6, 9}, {"PE", 2, 0}, {"PE", 7, 6}, {"PI", 15, 1},
                   {"PI", 20, 21}, {"RR", 1, 2}, {"RR", 12, 20}};
    // Each entry gives two rows. {"PB", 3, 0} expects an error for kind 3 and none for kind 0 with
    // the same bad year.
    for (const auto& c : porTipo) {
        QTest::addRow("%s %d", c.uf, c.comAno) << QString::fromUtf8(c.uf) << c.comAno << QStringLiteral("A") << true;
        QTest::addRow("%s %d", c.uf, c.semAno) << QString::fromUtf8(c.uf) << c.semAno << QStringLiteral("A") << false;
    }
    // AC, AM, PA and PR never; MT compares the text
    for (const char* uf : {"AC", "AM", "PA", "PR", "MT"}) {
        // MT is asked for kind 28 as well, the one missing in 2015: even there a bad year must
        // raise nothing, since it is simply a text other than "2015".
        for (int tipo : {0, 2, 28, 500})
            QTest::addRow("%s %d", uf, tipo) << QString::fromUtf8(uf) << tipo << QStringLiteral("A") << false;
    }
}

// Detects the reading of the year by its side effect, the ErroConversao thrown for a year that is
// no integer. What the call returns is ignored.
void TstContaCorrenteEstados::leituraDoAno()
{
    QFETCH(QString, uf);
    QFETCH(int, tipo);
    QFETCH(QString, modo);
    QFETCH(bool, le);

    // The three cases are no digits at all, an empty text, and digits followed by a letter; the
    // last shows that a number at the start is not enough.
    for (const QString& exercicio : {QStringLiteral("abc"), QStringLiteral(""), QStringLiteral("2021x")}) {
        bool lancou = false;
        try {
            camposContaCorrente(uf, exercicio, tipo, modo, QStringLiteral(FONTE_NOVA));
        } catch (const ErroConversao& e) {
            lancou = true;
            // The message must quote the year exactly as given, so "2021x" appears whole between
            // the quotes.
            QCOMPARE(e.mensagem(), QStringLiteral("'%1' não é um valor inteiro válido").arg(exercicio));
        }
        // Works in both directions: it fails when a kind that should read the year stays silent
        // and when one that should not read it throws.
        QCOMPARE(lancou, le);
    }
}

// Goes through TPCASP instead of calling the free function, because here the service has to choose
// the fund-source expression from its own year.
void TstContaCorrenteEstados::servicoMG()
{
    // the service hands its own fund-source expression to MG's lists
    auto dados = std::make_shared<DadosMG>();
    TPCASP antigo(QStringLiteral("MG"), QStringLiteral("2017"), dados);
    // Checked first because the fund-source lists are MG's: if the service settled on another
    // plan, the comparisons below would fail for a less obvious reason.
    QCOMPARE(antigo.UF_PLANO(), QStringLiteral("MG"));
    QCOMPARE(antigo.CamposContaCorrente(12, QStringLiteral("TCES")).toString(),
             QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, " FONTE_ANTIGA " AS FONTERECURSO"));
    QCOMPARE(antigo.CamposContaCorrente(12, QStringLiteral("TCEG")).toString(),
             QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, " FONTE_ANTIGA));
    // Same data source, later year: 2021 must bring FONTE_NOVA where 2017 brought FONTE_ANTIGA.
    TPCASP novo(QStringLiteral("MG"), QStringLiteral("2021"), dados);
    QCOMPARE(novo.CamposContaCorrente(18, QStringLiteral("TCES")).toString(),
             QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, " FONTE_NOVA " AS FONTERECURSO"));
    // The select list of the same kind still names the three stored columns, so the expression
    // reaches only the fund-source modes.
    QCOMPARE(novo.CamposContaCorrente(18, QStringLiteral("S")).toString(),
             QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONCODIGO, CONDIA_TCE.VINGRUPO, "
                            "CONDIA_TCE.VINCODIGO"));
    // elsewhere the fund-source lists do not exist
    TPCASP ba(QStringLiteral("BA"), QStringLiteral("2021"), dados);
    QVERIFY(!ba.CamposContaCorrente(18, QStringLiteral("TCES")).isValid());
    // Kind 18 does exist for BA in 2021, which shows that the empty answer above comes from the
    // mode and not from the kind.
    QCOMPARE(ba.CamposContaCorrente(18, QStringLiteral("A")).toStringList(),
             QStringList({QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("CODRE"),
                          QStringLiteral("FONGRUPO"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")}));
}

// The generated main sets up no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(TstContaCorrenteEstados)
#include "tst_contacorrente_estados.moc"
