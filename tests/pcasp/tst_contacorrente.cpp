// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The conta-corrente column lists: every kind of the module's own table and
// of the standard plan's (each range of years at both of its ends) in every
// mode, the default answer and the empty one. The expected texts are written
// out in full, item by item, so that a slip in a table or in the way the
// texts are made shows.
#include "contacorrente.h"
#include "excecoes.h"

#include <QtTest>

#include <initializer_list>

namespace {

// A default-constructed QVariant is invalid: it holds neither a text nor a list. That is what the
// rows below mean by an empty answer, which is not the same as a valid QVariant holding an empty
// string.
const QVariant vazia;

// Builds a list answer. The QStringList turns into a QVariant on return, so the expected value
// carries the QStringList type that respostas() checks before it looks at the items. The order of
// the names counts as well.
QVariant nomes(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* nome : lista)
        r.append(QString::fromUtf8(nome));
    return r;
}

/// A text answer; no text at all is the empty answer.
QVariant texto(const char* t)
{
    // The null pointer is tested, not the length: nullptr gives an invalid QVariant, while ""
    // would give a valid one holding an empty QString. The group list of kind 0 of the own table
    // relies on this.
    return t ? QVariant(QString::fromUtf8(t)) : QVariant();
}

// Adds one row to the table that respostas() runs through. The values must be streamed in the
// order and with the types of the columns declared at the top of respostas_data(), since QtTest
// matches them by position: a new column needs a change in both places.
void linha(const char* uf, const char* exercicio, int tipo, const char* modo, const QVariant& esperado)
{
    // The row name is formatted printf-style from the raw char pointers. The quotes make blanks
    // and empty texts visible in a failure report, so that 'SP ' can be told from 'SP' and '' from
    // a lost argument.
    QTest::addRow("'%s' '%s' %d '%s'", uf, exercicio, tipo, modo)
        << QString::fromUtf8(uf) << QString::fromUtf8(exercicio) << tipo << QString::fromUtf8(modo)
        << esperado;
}

/// A kind of the module's own table; no row depends on the year.
void qx(int tipo, std::initializer_list<const char*> chave, const char* select, const char* grupo)
{
    // One call makes three rows: mode A expects the key as a list of bare names, S the select list
    // as one text and G the group list as one text. A nullptr for grupo makes the G row expect the
    // empty answer.
    linha("QX", "2024", tipo, "A", nomes(chave));
    linha("QX", "2024", tipo, "S", texto(select));
    linha("QX", "2024", tipo, "G", texto(grupo));
}

/// A row of the standard plan's table, asked in each of the given years.
void sp(int tipo, std::initializer_list<const char*> anos, std::initializer_list<const char*> chave,
        const char* select)
{
    // With two years and two modes a call makes four rows. Two years in one call state that both
    // ends of a range give the same answer, so a range that starts or stops a year off fails at
    // one of them. Mode G is left out here because its rows are added in a loop of their own
    // further down.
    for (const char* ano : anos) {
        linha("SP", ano, tipo, "A", nomes(chave));
        linha("SP", ano, tipo, "S", texto(select));
    }
}

// Names the kind of value held, so that a mismatch is reported as, say, "QStringList" against
// "vazia". An invalid QVariant has no type name, hence the word of its own.
QString tipoDe(const QVariant& v)
{
    // Must come before the name is asked for: the metatype of an invalid QVariant has no name to
    // convert.
    if (!v.isValid())
        return QStringLiteral("vazia");
    return QString::fromLatin1(v.metaType().name());
}

} // namespace

// QtTest pairs the slots by name: it runs respostas_data() first and then respostas() once for
// each row added there, and likewise for exercicioInvalido. A slot renamed without its _data
// partner loses its rows. colunas() has no data function and runs once.
class TstContaCorrente : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void respostas_data();
    void respostas();
    void exercicioInvalido_data();
    void exercicioInvalido();
    void colunas();
};

void TstContaCorrente::respostas_data()
{
    // These names are repeated as the variable names in the QFETCH lines of respostas(), and the
    // order is the one in which linha() streams its values.
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("exercicio");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("modo");
    // Declared as QVariant because an expected answer may be a list, a text or nothing at all, and
    // the test has to tell these three apart.
    QTest::addColumn<QVariant>("esperado");

    // The module's own state: key, select list, group list.
    qx(0, {"UG", "BALCO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO",
       nullptr);
    // The three lists differ on purpose. The key has the bare name ISF, the select list has the
    // COALESCE with its alias, and the group list has the same expression without "AS ISF", as an
    // alias cannot be declared in a GROUP BY. IE is in the select and group lists but not in the
    // key, so neither text can be derived from the key alone.
    qx(1, {"UG", "BALCO", "FONRO", "ISF"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.IE");
    // CONTA_TIPO comes out as '0' when the first nine characters of BALCO are 111110100, and as
    // the stored column otherwise. The runs of three blanks inside the CASE belong to the expected
    // text, because the comparison is exact. CONTA and IE are selected and grouped without being
    // in the key.
    qx(2, {"UG", "BALCO", "BANCO", "AGENCIA", "CONTA_XML", "DVCONTA_XML", "CONTA_TIPO", "ISF"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
       "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, "
       "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END AS CONTA_TIPO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
       "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA, "
       "CASE   WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 9) = '111110100' THEN '0'   ELSE CONDIA_TCE.CONTA_TIPO END, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.IE");
    // Has the ISF expression but no IE, unlike kinds 1 and 2: the one does not bring the other
    // along.
    qx(3, {"UG", "BALCO", "FORN_IDENT", "ISF"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
    // Here IE is part of the key, in second place, and keeps that place in both texts instead of
    // being added at the end as for kinds 1 and 2.
    qx(4, {"UG", "IE", "BALCO", "CODRE", "FONRO", "ISF"},
       "CONDIA_TCE.UG, CONDIA_TCE.IE, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF",
       "CONDIA_TCE.UG, CONDIA_TCE.IE, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
    // No expression takes part, so the select and group lists are the same text. That holds for
    // the rows below that lack ISF as well.
    qx(5, {"UG", "BALCO", "CODRE", "FONRO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO");
    // Expects the same lists as kind 5. They are written out again so that a change to one of the
    // two kinds does not go unnoticed in the other.
    qx(6, {"UG", "BALCO", "CODRE", "FONRO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONRO");
    qx(7, {"UG", "BALCO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
           "FONRO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
       "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONRO",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
       "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONRO");
    // Kind 7 with IE, NUMEROATO and DECRETO_TIPOALT put in between, not appended: the position of
    // each is checked too.
    qx(8, {"UG", "IE", "BALCO", "NUMEROATO", "CDCATEC", "CODLO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA",
           "CDPROJATIV", "DECRETO_TIPOALT", "FONRO"},
       "CONDIA_TCE.UG, CONDIA_TCE.IE, CONDIA_TCE.BALCO, CONDIA_TCE.NUMEROATO, CONDIA_TCE.CDCATEC, "
       "CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.DECRETO_TIPOALT, CONDIA_TCE.FONRO",
       "CONDIA_TCE.UG, CONDIA_TCE.IE, CONDIA_TCE.BALCO, CONDIA_TCE.NUMEROATO, CONDIA_TCE.CDCATEC, "
       "CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.DECRETO_TIPOALT, CONDIA_TCE.FONRO");
    // Kinds 9, 10 and 11 grow by steps: 10 adds DATA_XML and PKEMP to 9, and 11 adds NUMLIQ to 10.
    // DATA_XML goes in before NDOC, so kind 10 is not simply kind 9 with a longer tail.
    qx(9, {"UG", "BALCO", "CODLO", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC");
    qx(10, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "PKEMP"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.PKEMP",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.PKEMP");
    qx(11, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "PKEMP", "NUMLIQ"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.PKEMP, CONDIA_TCE.NUMLIQ",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.PKEMP, CONDIA_TCE.NUMLIQ");
    // CONTA_TIPO is the plain column here, without the CASE that kind 2 wraps around it, and CONTA
    // is in the key, which it is not for kind 2. The special form belongs to the row, not to the
    // column name.
    qx(12, {"UG", "BALCO", "CODLO", "NDOC", "ORDPGSEQ", "DATA_XML", "BANCO", "AGENCIA", "CONTA_XML",
            "DVCONTA_XML", "CONTA_TIPO", "CONTA", "FONRO", "PKEMP", "CDCATEC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ORDPGSEQ, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
       "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.CONTA, CONDIA_TCE.FONRO, "
       "CONDIA_TCE.PKEMP, CONDIA_TCE.CDCATEC",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ORDPGSEQ, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
       "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.CONTA, CONDIA_TCE.FONRO, "
       "CONDIA_TCE.PKEMP, CONDIA_TCE.CDCATEC");
    // NDOC_TIPO is in both texts but not in the key. Kind 14 differs from this one in a single
    // column, with DATA_XML in the place of DTREF.
    qx(13, {"UG", "BALCO", "CODLO", "DTREF", "NDOC", "ANO_DOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DTREF, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC_TIPO",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DTREF, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC_TIPO");
    qx(14, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "ANO_DOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC_TIPO",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC_TIPO");
    // PKEMP and NUMLIQ are put before NDOC_TIPO, so the column that is missing from the key still
    // closes both texts.
    qx(15, {"UG", "BALCO", "CODLO", "DATA_XML", "NDOC", "ANO_DOC", "PKEMP", "NUMLIQ"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.PKEMP, CONDIA_TCE.NUMLIQ, CONDIA_TCE.NDOC_TIPO",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATA_XML, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.PKEMP, CONDIA_TCE.NUMLIQ, CONDIA_TCE.NDOC_TIPO");
    // Here the column missing from the key, NDOC_TIPO, stands in the middle of the texts, between
    // CONTA and PKEMP. Next to kind 12, ORDPGSEQ has moved behind CONTA_TIPO, ANO_DOC has come in
    // and FONRO has gone.
    qx(16, {"UG", "BALCO", "CODLO", "NDOC", "ANO_DOC", "DATA_XML", "BANCO", "AGENCIA", "CONTA_XML",
            "DVCONTA_XML", "CONTA_TIPO", "ORDPGSEQ", "CONTA", "PKEMP", "CDCATEC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
       "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.ORDPGSEQ, CONDIA_TCE.CONTA, "
       "CONDIA_TCE.NDOC_TIPO, CONDIA_TCE.PKEMP, CONDIA_TCE.CDCATEC",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.CONTA_XML, "
       "CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.CONTA_TIPO, CONDIA_TCE.ORDPGSEQ, CONDIA_TCE.CONTA, "
       "CONDIA_TCE.NDOC_TIPO, CONDIA_TCE.PKEMP, CONDIA_TCE.CDCATEC");
    // The date column is DATAE, not the DATA_XML of most neighbouring kinds.
    qx(17, {"UG", "BALCO", "CODLO", "DATAE", "NDOC", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATAE, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.FORN_IDENT",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.DATAE, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.FORN_IDENT");
    // Kinds 18 and 19 differ in the last column alone, ORGAORECEBEDOR here and ORGAOCONCESSOR
    // there, which makes them easy to swap by mistake.
    qx(18, {"UG", "BALCO", "ORGAORECEBEDOR"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR");
    qx(19, {"UG", "BALCO", "ORGAOCONCESSOR"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAOCONCESSOR",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAOCONCESSOR");
    // The ISF expression stands in the middle of the list, so this row checks that the separators
    // around it are right on both sides.
    qx(20, {"UG", "BALCO", "CODLO", "ISF", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.NDOC",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.NDOC");
    // The last kind of this table. Its key and select list equal the default answer given to
    // states without a table, but its group list is joined with commas where the default one is
    // joined with "||".
    qx(21, {"UG", "BALCO", "ISF"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF",
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

    // The standard plan: key and select list; the rows with ranges of years at both ends of each.
    sp(0, {"2024"}, {"UG", "BALCO", "ISF"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, "
       "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF");
    // CA_COMPLETO is in the key and missing from the select list. This is so in all the
    // standard-plan rows below that have it, so here the key is not a subset of the selected
    // columns.
    sp(1, {"2024"}, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO");
    // The first range runs from the smallest 32-bit integer up to 2017 and the second from 2018 up
    // to the largest one. Asking at the four ends shows that there is neither a gap nor an overlap
    // at the change of year and that the outer ends are open.
    sp(2, {"-2147483648", "2017"}, {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                                    "DVCONTA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, "
       "CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML");
    // From 2018 on the four columns FONGRUPO, VINGRUPO, VINCODIGO and CA_COMPLETO join the key,
    // and the first three of them join the select list.
    sp(2, {"2018", "2147483647"}, {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                                   "DVCONTA_XML", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BANCO, CONDIA_TCE.AGENCIA, CONDIA_TCE.DVAGENCIA, "
       "CONDIA_TCE.CONTA_XML, CONDIA_TCE.DVCONTA_XML, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, "
       "CONDIA_TCE.VINCODIGO");
    sp(3, {"2024"}, {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    sp(4, {"2024"}, {"UG", "BALCO", "CODRE"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE");
    sp(5, {"2024"}, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, "
       "CONDIA_TCE.VINCODIGO");
    // Kind 5 with MES at the end. Kind 18 does the same with DATA_XML, so the three share their
    // first seven key names.
    sp(6, {"2024"}, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "MES"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, "
       "CONDIA_TCE.VINCODIGO, CONDIA_TCE.MES");
    sp(7, {"2024"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO",
                     "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO");
    // This kind changes between 2013 and 2014. The earlier range has no CA_COMPLETO although it
    // has FONGRUPO, VINGRUPO and VINCODIGO, so these four do not always come together.
    sp(8, {"-2147483648", "2013"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO",
                                    "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
                                    "VINCODIGO", "DATA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.DATA_XML");
    // CA_COMPLETO stands before VINCODIGO here, while the other rows that have both put it after.
    // The order is part of the expected key, so sorting it into the usual place would make the
    // mode A rows fail.
    sp(8, {"2014", "2147483647"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO",
                                   "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
                                   "CA_COMPLETO", "VINCODIGO", "DATA_XML", "NUMEROATO", "TIPOATO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.NUMEROATO, CONDIA_TCE.TIPOATO");
    // This kind changes between 2019 and 2020. The later range adds CA_COMPLETO to the key, and
    // puts CONVENIO_TIPO and CONTRATO_TIPO between REGIMEDESPESA and FORN_TIPO in both lists.
    sp(9, {"-2147483648", "2019"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO",
                                    "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
                                    "VINCODIGO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC", "LICIT",
                                    "NUMLIC", "REGIMEDESPESA", "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.TPEM_NDOC, CONDIA_TCE.LICIT, "
       "CONDIA_TCE.NUMLIC, CONDIA_TCE.REGIMEDESPESA, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    sp(9, {"2020", "2147483647"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO",
                                   "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
                                   "VINCODIGO", "CA_COMPLETO", "DATA_XML", "ANO_DOC", "NDOC", "TPEM_NDOC",
                                   "LICIT", "NUMLIC", "REGIMEDESPESA", "CONVENIO_TIPO", "CONTRATO_TIPO",
                                   "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.TPEM_NDOC, CONDIA_TCE.LICIT, "
       "CONDIA_TCE.NUMLIC, CONDIA_TCE.REGIMEDESPESA, CONDIA_TCE.CONVENIO_TIPO, CONDIA_TCE.CONTRATO_TIPO, "
       "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    // Kinds 10, 11, 15, 16, 17 and 29 expect the very same lists. Kind 14 looks alike but has no
    // CODLO.
    sp(10, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(11, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(12, {"2024"}, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "GRUPO_DES",
                      "MES"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.GRUPO_DES, CONDIA_TCE.MES");
    // The shortest row, and the two columns that begin all the other rows too.
    sp(13, {"2024"}, {"UG", "BALCO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO");
    sp(14, {"2024"}, {"UG", "BALCO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.UO, CONDIA_TCE.UE, CONDIA_TCE.DATA_XML, "
       "CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(15, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(16, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(17, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(18, {"2024"}, {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO",
                      "DATA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, "
       "CONDIA_TCE.VINCODIGO, CONDIA_TCE.DATA_XML");
    // Kinds 20 and 21 are this row without AD_PERIODO.
    sp(19, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
                      "FORN_IDENT", "AD_PERIODO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.FORN_TIPO, "
       "CONDIA_TCE.FORN_IDENT, CONDIA_TCE.AD_PERIODO");
    sp(20, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
                      "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.FORN_TIPO, "
       "CONDIA_TCE.FORN_IDENT");
    sp(21, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO",
                      "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.FORN_TIPO, "
       "CONDIA_TCE.FORN_IDENT");
    // Kinds 22, 23 and 24 share their lists and their change between 2020 and 2021. Each kind is
    // asked at all four ends, so moving the year for one of them would show.
    sp(22, {"-2147483648", "2020"}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO",
                                     "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, CONDIA_TCE.DATA_XML, "
       "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    // The new columns go in between NUMCONV and DATA_XML, not at the end. As elsewhere,
    // CA_COMPLETO is added to the key and left out of the select list.
    sp(22, {"2021", "2147483647"}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO",
                                    "VINCODIGO", "CA_COMPLETO", "DATA_XML", "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, CONDIA_TCE.FONGRUPO, "
       "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.DATA_XML, CONDIA_TCE.FORN_TIPO, "
       "CONDIA_TCE.FORN_IDENT");
    sp(23, {"-2147483648", "2020"}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO",
                                     "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, CONDIA_TCE.DATA_XML, "
       "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    sp(23, {"2021", "2147483647"}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO",
                                    "VINCODIGO", "CA_COMPLETO", "DATA_XML", "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, CONDIA_TCE.FONGRUPO, "
       "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.DATA_XML, CONDIA_TCE.FORN_TIPO, "
       "CONDIA_TCE.FORN_IDENT");
    sp(24, {"-2147483648", "2020"}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO",
                                     "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, CONDIA_TCE.DATA_XML, "
       "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    sp(24, {"2021", "2147483647"}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "FONGRUPO", "VINGRUPO",
                                    "VINCODIGO", "CA_COMPLETO", "DATA_XML", "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONV, CONDIA_TCE.NUMCONV, CONDIA_TCE.FONGRUPO, "
       "CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, CONDIA_TCE.DATA_XML, CONDIA_TCE.FORN_TIPO, "
       "CONDIA_TCE.FORN_IDENT");
    // A single range of years, so one year is enough. FONGRUPO and its companions are absent here,
    // while kind 35, which also has ANO_CONTRATO and NUMCONTRATO, does have them.
    sp(25, {"2024"}, {"UG", "BALCO", "ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.NUMCONTRATO, "
       "CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT");
    // The key of kind 7 followed by PROCESSO and DATA_XML.
    sp(26, {"2024"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO", "CDSUBFUNCAO",
                      "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO",
                      "PROCESSO", "DATA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.PROCESSO, CONDIA_TCE.DATA_XML");
    sp(27, {"-2147483648", "2019"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO",
                                     "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
                                     "VINCODIGO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO");
    // From 2020 on the key is that of kind 7 plus CONVENIO_TIPO. Up to 2019 it is that of kind 7
    // without CA_COMPLETO.
    sp(27, {"2020", "2147483647"}, {"UG", "BALCO", "CDCATEC", "CODLO", "UO", "UE", "CDFUNCAO",
                                    "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
                                    "VINCODIGO", "CA_COMPLETO", "CONVENIO_TIPO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.UO, "
       "CONDIA_TCE.UE, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
       "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.CONVENIO_TIPO");
    // NDOC comes before ANO_DOC here, the reverse of the neighbouring kinds, and there is no
    // DATA_XML.
    sp(28, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, CONDIA_TCE.NDOC, "
       "CONDIA_TCE.ANO_DOC");
    sp(29, {"2024"}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO, CONDIA_TCE.UO, CONDIA_TCE.UE, "
       "CONDIA_TCE.DATA_XML, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC");
    sp(30, {"-2147483648", "2019"}, {"UG", "BALCO", "ORGAORECEBEDOR"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR");
    // The later range selects NATCONTRAPARTIDA without having it in the key, the opposite of what
    // happens with CA_COMPLETO. Kind 36 does the same.
    sp(30, {"2020", "2147483647"}, {"UG", "BALCO", "ORGAORECEBEDOR", "BALCOC", "DATA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAORECEBEDOR, CONDIA_TCE.BALCOC, "
       "CONDIA_TCE.NATCONTRAPARTIDA, CONDIA_TCE.DATA_XML");
    sp(31, {"2024"}, {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO",
                      "VINGRUPO", "VINCODIGO", "CA_COMPLETO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, "
       "CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, "
       "CONDIA_TCE.VINCODIGO");
    sp(32, {"2024"}, {"UG", "BALCO", "ORGAOCONCESSOR"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.ORGAOCONCESSOR");
    sp(33, {"2024"}, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "ORGAOCONCESSOR",
                      "ORGAORECEBEDOR", "MES"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.ORGAOCONCESSOR, CONDIA_TCE.ORGAORECEBEDOR, CONDIA_TCE.MES");
    // Kind 33 with ANO_DOC and CODCONTRIBUICAO added at the end of both lists.
    sp(34, {"2024"}, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "ORGAOCONCESSOR",
                      "ORGAORECEBEDOR", "MES", "ANO_DOC", "CODCONTRIBUICAO"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.ORGAOCONCESSOR, CONDIA_TCE.ORGAORECEBEDOR, CONDIA_TCE.MES, CONDIA_TCE.ANO_DOC, "
       "CONDIA_TCE.CODCONTRIBUICAO");
    sp(35, {"2024"}, {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO", "ANO_CONTRATO",
                      "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT", "DATA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONGRUPO, CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO, "
       "CONDIA_TCE.ANO_CONTRATO, CONDIA_TCE.NUMCONTRATO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, "
       "CONDIA_TCE.DATA_XML");
    sp(36, {"2024"}, {"UG", "BALCO", "BALCOC", "DATA_XML"},
       "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.BALCOC, CONDIA_TCE.NATCONTRAPARTIDA, "
       "CONDIA_TCE.DATA_XML");

    // The standard plan has no group lists.
    for (int tipo = 0; tipo <= 36; ++tipo)
        linha("SP", "2024", tipo, "G", vazia);
    // The loop above asks with 2024, which for kind 2 falls in the range from 2018 on. These two
    // rows ask on both sides of its change of year, so that the earlier range is covered as well.
    linha("SP", "2017", 2, "G", vazia);
    linha("SP", "2018", 2, "G", vazia);

    // Kinds the tables do not have, in every mode.
    for (const char* modo : {"A", "S", "G"}) {
        // One past the last kind of this table, which runs from 0 to 21. For the standard plan,
        // which runs from 0 to 36, the same check is made with 37.
        linha("QX", "2024", 22, modo, vazia);
        linha("QX", "2024", -1, modo, vazia);
        linha("QX", "2024", std::numeric_limits<int>::max(), modo, vazia);
        linha("SP", "2024", 37, modo, vazia);
        linha("SP", "2024", -1, modo, vazia);
        // The text "abc" would raise ErroConversao if it were read, as it does for kind 2, so an
        // empty answer here shows that the kind is looked up first.
        linha("SP", "abc", std::numeric_limits<int>::min(), modo, vazia);  // no row, so no year to read
    }

    // Modes are compared as written: anything but A, S and G is unknown.
    for (const char* modo : {"s", "a", "g", "", " S", "S ", "TCES", "TCEG", "AS"}) {
        // An unknown mode is tried against a row of the own table, a standard-plan row without
        // ranges, one with ranges and the default answer for two states, because each may reach
        // its answer by another way.
        linha("QX", "2024", 1, modo, vazia);
        linha("SP", "2024", 0, modo, vazia);
        // The year has to be a valid one here: for a kind with ranges it is read before the mode,
        // so a bad year would raise an error instead of giving the empty answer.
        linha("SP", "2018", 2, modo, vazia);
        linha("TO", "2024", 99, modo, vazia);
        linha("", "2024", 99, modo, vazia);
    }

    // The module's own table never reads the year.
    linha("QX", "abc", 1, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FONRO, "
                                     "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, "
                                     "CONDIA_TCE.IE"));
    // An empty year is refused where it is read, so this row too would fail if the table looked at
    // it.
    linha("QX", "", 21, "A", nomes({"UG", "BALCO", "ISF"}));

    // The standard plan reads the year only for the kinds that have ranges of years.
    linha("SP", "abc", 3, "A", nomes({"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"}));
    // Both the empty text and "abc" are accepted for kinds with a single row, although the same
    // texts raise an error for kind 2.
    linha("SP", "", 0, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, "
                                  "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"));
    linha("SP", "abc", 36, "A", nomes({"UG", "BALCO", "BALCOC", "DATA_XML"}));

    // The year as the platform reads an integer: leading blanks, a sign, leading zeros.
    linha("SP", " 2018", 2, "A", nomes({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                                        "DVCONTA_XML", "FONGRUPO", "VINGRUPO", "VINCODIGO", "CA_COMPLETO"}));
    // The sign is taken as part of the number: "+2017" becomes 2017 and falls in the earlier
    // range, hence the list without FONGRUPO. A blank after the number, unlike one before it, is
    // refused in exercicioInvalido().
    linha("SP", "+2017", 2, "A", nomes({"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML",
                                        "DVCONTA_XML"}));
    // The leading zero must not mean octal. Read as decimal this is 2020, the first year of the
    // later range, with five names in the key. Read as octal it would be 1040 and give the three
    // names of the earlier range.
    linha("SP", "02020", 30, "A", nomes({"UG", "BALCO", "ORGAORECEBEDOR", "BALCOC", "DATA_XML"}));

    // A plan state without a table: the same answer for every kind and year.
    for (const char* uf : {"TO", "", "qx", "sp", "SP ", " QX", "XX"}) {
        // The state is compared as written, so "qx", "sp", "SP " and " QX" count as states without
        // a table. Kinds 0 and 1 exist in both tables and would give other results if one of these
        // texts were matched to its table after trimming or a change of case.
        for (int tipo : {99, 0, 1, -1}) {
            linha(uf, "2024", tipo, "A", nomes({"UG", "BALCO", "ISF"}));
            // The year is "abc" on purpose: the default answer has to come back without reading
            // it.
            linha(uf, "abc", tipo, "S", texto("CONDIA_TCE.UG, CONDIA_TCE.BALCO, "
                                              "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF"));
            // The default group text is a single SQL expression that joins the columns with "||",
            // not a comma-separated list like the group lists of the own table.
            linha(uf, "2024", tipo, "G", texto("CONDIA_TCE.UG||CONDIA_TCE.BALCO||"
                                               "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"));
            // An unknown mode gives the empty answer here too, so the default does not stand in
            // for a bad mode.
            linha(uf, "2024", tipo, "s", vazia);
        }
    }

    // States whose tables are their own: a kind none of them has gives the
    // empty answer, never the default one.
    for (const char* uf : {"AC", "AM", "BA", "MT", "MG", "PA", "PB", "PR", "PE", "PI", "RO", "RR"}) {
        // Getting the three default names back here would mean that the state had been taken for
        // one without a table.
        linha(uf, "2024", 999, "A", vazia);
        linha(uf, "2024", 999, "G", vazia);
        // Here it is the mode that is unknown, so the answer is empty whether or not the state has
        // a kind 0.
        linha(uf, "2024", 0, "s", vazia);
    }
}

void TstContaCorrente::respostas()
{
    // QFETCH looks the column up by the name of the variable and checks its type, so these must
    // agree with the addColumn calls.
    QFETCH(QString, uf);
    QFETCH(QString, exercicio);
    QFETCH(int, tipo);
    QFETCH(QString, modo);
    QFETCH(QVariant, esperado);

    const QVariant resposta = camposContaCorrente(uf, exercicio, tipo, modo);

    // The types are compared first because QVariant converts freely: a text can be read as a list
    // of one item, and an invalid value reads as an empty string. Comparing values alone would let
    // an answer of the wrong type pass. A failed QCOMPARE leaves the function, so the values below
    // are compared once the types agree.
    QCOMPARE(tipoDe(resposta), tipoDe(esperado));
    // Comparing as lists or as strings makes the report show the item or the text that differs.
    // For the empty answer neither branch is taken: the type check above has already said all
    // there is to say.
    if (esperado.typeId() == QMetaType::QStringList)
        QCOMPARE(resposta.toStringList(), esperado.toStringList());
    else if (esperado.typeId() == QMetaType::QString)
        QCOMPARE(resposta.toString(), esperado.toString());
}

void TstContaCorrente::exercicioInvalido_data()
{
    // The state is not a column because the test uses SP throughout.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QString>("exercicio");

    // Every standard-plan kind that has ranges of years, in every mode: the
    // year is read before the mode is looked at.
    for (int tipo : {2, 8, 9, 22, 23, 24, 27, 30}) {
        // With a valid year, modes G and "s" give the empty answer for kind 2; with a bad one they
        // have to raise the error all the same. The list of kinds above matches the kinds that
        // have two ranges in respostas_data(), so a kind that gains ranges has to be added here as
        // well.
        for (const char* modo : {"A", "S", "G", "s"})
            QTest::addRow("%d '%s'", tipo, modo) << tipo << QString::fromUtf8(modo) << QStringLiteral("abc");
    }
    // Covers missing digits, blanks after or inside the number, stray letters, lone signs and
    // decimal or thousands marks. The last three are about size: 2147483648 is one above the
    // largest 32-bit integer, -2147483649 one below the smallest, and the twenty nines do not fit
    // in 64 bits either.
    for (const char* exercicio : {"", " ", "2018 ", "20 18", "2018a", "-", "+", "20.18", "2,018",
                                  "2147483648", "-2147483649", "99999999999999999999"})
        QTest::addRow("2 '%s'", exercicio) << 2 << QStringLiteral("A") << QString::fromUtf8(exercicio);
}

void TstContaCorrente::exercicioInvalido()
{
    QFETCH(int, tipo);
    QFETCH(QString, modo);
    QFETCH(QString, exercicio);

    // The test passes through the catch block alone. An exception of another type is not caught
    // here and reaches QtTest, which counts it as a failure.
    try {
        camposContaCorrente(QStringLiteral("SP"), exercicio, tipo, modo);
        // Reached when the call returns normally. The answer itself is dropped, as no answer would
        // be right for these years.
        QFAIL("the year was accepted");
    } catch (const ErroConversao& e) {
        // The message has to quote the year exactly as given, blanks included: for "2018 " it is
        // "'2018 ' não é um valor inteiro válido". Trimming the text before reporting it would
        // fail this check.
        QCOMPARE(e.mensagem(), QStringLiteral("'%1' não é um valor inteiro válido").arg(exercicio));
    }
}

void TstContaCorrente::colunas()
{
    // The order is that in which the columns first appear when the select lists of the own table
    // are read from kind 0 to kind 21: UG and BALCO from kind 0, then FONRO, ISF and IE from kind
    // 1, and so on. A column used by several kinds is listed once. IE and NDOC_TIPO get their
    // places from the select lists, and names found in the standard plan alone, such as FONGRUPO
    // or MES, are absent.
    const QStringList esperadas = {
        QStringLiteral("UG"),          QStringLiteral("BALCO"),       QStringLiteral("FONRO"),
        QStringLiteral("ISF"),         QStringLiteral("IE"),          QStringLiteral("BANCO"),
        QStringLiteral("AGENCIA"),     QStringLiteral("CONTA_XML"),   QStringLiteral("DVCONTA_XML"),
        QStringLiteral("CONTA"),       QStringLiteral("CONTA_TIPO"),  QStringLiteral("FORN_IDENT"),
        QStringLiteral("CODRE"),       QStringLiteral("CDCATEC"),     QStringLiteral("CODLO"),
        QStringLiteral("CDFUNCAO"),    QStringLiteral("CDSUBFUNCAO"), QStringLiteral("CDPROGRAMA"),
        QStringLiteral("CDPROJATIV"),  QStringLiteral("NUMEROATO"),   QStringLiteral("DECRETO_TIPOALT"),
        QStringLiteral("NDOC"),        QStringLiteral("DATA_XML"),    QStringLiteral("PKEMP"),
        QStringLiteral("NUMLIQ"),      QStringLiteral("ORDPGSEQ"),    QStringLiteral("DTREF"),
        QStringLiteral("ANO_DOC"),     QStringLiteral("NDOC_TIPO"),   QStringLiteral("DATAE"),
        QStringLiteral("ORGAORECEBEDOR"), QStringLiteral("ORGAOCONCESSOR"),
    };
    // The comparison is of ordered lists, so a column that has moved fails just like a missing or
    // a repeated one.
    QCOMPARE(camposContaCorrenteColunas(), esperadas);
}

// Runs the tests under a QCoreApplication, so no display is needed. The include after it brings in
// the code moc generates for the class, which is needed because a class with Q_OBJECT is defined
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TstContaCorrente)
#include "tst_contacorrente.moc"
