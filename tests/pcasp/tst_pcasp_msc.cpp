// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The balance-matrix fragments: their shape by type, part and year band,
// and every fragment spliced into a grouped query that runs on a database
// made from db/.
#include "bancoteste.h"
#include "query.h"
#include "conexao.h"
#include "utpcasp.h"

#include <QtTest>

namespace {

// Builds a text field with nothing but its name set, which is all the stubbed answers below need.
CampoDef campo(const QString& nome)
{
    CampoDef c;
    c.nome = nome;
    c.tipo = TipoCampo::Texto;
    return c;
}

/// The state's own variants everywhere, the chart in force.
class SemReferencia : public IPCASPDataAccess {
public:
    // Answers with a column but no rows, whatever the SQL, so a lookup made through it finds
    // nothing.
    PacoteDados ConsultaPCASP(const QString&, const Parametros&) override
    {
        PacoteDados p;
        p.campos = {campo(QStringLiteral("X"))};
        return p;
    }
    // One row with PCASP = 'S', whatever entity is asked about. Together with the empty answer
    // above it makes the fragment text depend on uf, ano, tipo and parte alone, with no database
    // behind it.
    PacoteDados ConsultaEntidade(const QString&, const Parametros&) override
    {
        PacoteDados p;
        p.campos = {campo(QStringLiteral("PCASP"))};
        p.linhas = {{QStringLiteral("S")}};
        return p;
    }
};

// Builds a fresh TPCASP for each call, so no state passes from one case to the next. The QVariant
// is returned as it comes because callers must tell an invalid one (no such fragment) from a valid
// empty string (type 0).
QVariant fragmento(const QString& uf, const QString& ano, int tipo, const QString& parte)
{
    TPCASP s(uf, ano, std::make_shared<SemReferencia>());
    return s.CamposMSC(tipo, parte);
}

// The FP expression expected in types 3, 4 and 8. Accounts starting with 1 or 2 give '1' when the
// flag is 'F' and '2' otherwise; other accounts give null. The comparison is exact, so letter case
// and spacing count. For the row in consulta, ISF is null, X supplies 'F' and the result is '1'.
const QString FP = QStringLiteral(
    "case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' "
    "then '1' else '2' end) else null end");

/// A source row of each kind, an X row and a B account over the demo entity.
QString consulta(const QString& select, const QString& joins, const QString& grupo, const QString& codre)
{
    // The select fragment must be empty or end with a comma, since COUNT(*) follows it, and the
    // group fragment must be empty or start with one, since it follows A.UG. Aliases A, X and B
    // are fixed here; C, D, E and F must come from the joins fragment. X and B hold one row each
    // and join ON 1 = 1, so the single source row is not multiplied.
    return QStringLiteral("SELECT ") + select
        + QStringLiteral(
              " COUNT(*) N FROM (SELECT 1 UG, CAST('111110100' AS VARCHAR(30)) BALCO, CAST(NULL AS VARCHAR(1)) ISF, "
              "CAST('1500' AS VARCHAR(12)) FONTE_STN, CAST('1001' AS VARCHAR(10)) COMPFR_STN, CAST('")
        + codre
        + QStringLiteral("' AS VARCHAR(30)) CODRE, CAST('3.3.90.30.01' AS VARCHAR(20)) CDCATEC, CAST('04' AS VARCHAR(2)) "
                         "CDFUNCAO, CAST('122' AS VARCHAR(3)) CDSUBFUNCAO, CAST('33903001' AS VARCHAR(10)) CDCATEC_STN, "
                         "CAST('ED' AS VARCHAR(2)) TIPO_MSC, 2020 ANO_DOC FROM RDB$DATABASE) A "
                         "LEFT JOIN (SELECT CAST('F' AS VARCHAR(1)) IDENTIFICADOR_SUP_FINAN FROM RDB$DATABASE) X ON 1 = 1 "
                         "LEFT JOIN (SELECT CAST('2131101' AS VARCHAR(30)) CONTA_MATRIZ FROM RDB$DATABASE) B ON 1 = 1 ")
        + joins + QStringLiteral(" GROUP BY A.UG ") + grupo;
}

} // namespace

// The forma and naoAtribuido tests compare text and need no database; rodam and receitaCasada run
// the spliced queries on m_conexao.
class TstPCASPMsc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void forma_data();
    void forma();
    void naoAtribuido_data();
    void naoAtribuido();
    void rodam_data();
    void rodam();
    void receitaCasada_data();
    void receitaCasada();

private:
    // Declared before m_conexao so that it is destroyed after it: the connection goes away while
    // the installation holding its database still exists.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Conexao> m_conexao;
};

// Qt Test runs this once before the other tests, so the rows inserted here are shared by all the
// cases that query.
void TstPCASPMsc::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>();
    m_conexao = std::make_unique<Conexao>();
    m_conexao->setDatabase(m_inst->caminhos().bancoAno);
    m_conexao->conectar();
    // revenue natures of the matrix, at 8 levels and through an origin at 11
    m_conexao->executar(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, CODRENUMERO, TIPO, VALIDO, CODRE_ORIGEM, CONTA_MATRIZ) VALUES ('9.1.1.2.50.0.1', "
        "'1112500100', 'A', 'S', NULL, '11125001')"));
    // The 11-level nature. Its CODRE_ORIGEM names the CODRE of the row above, which is how the RS
    // joins get from F to D.
    m_conexao->executar(QStringLiteral(
        "INSERT INTO RECTAB (CODRE, CODRENUMERO, TIPO, VALIDO, CODRE_ORIGEM, CONTA_MATRIZ) VALUES ('9.1.1.2.50.0.1.01', "
        "'1112500101000000', 'A', 'S', '9.1.1.2.50.0.1', '1112500101')"));
    // COD_TCE is the deduction code used by the PB case of receitaCasada; the CODRE beside it,
    // without its dots, is the 11125001 expected there.
    m_conexao->executar(QStringLiteral(
        "INSERT INTO RECORC_DEDUCOES (CODIGO, CODRE, COD_TCE, DESCRICAO) VALUES (901, '1.1.1.2.50.0.1', '9111250011', "
        "'DEDUCAO DE TESTE')"));
}

// Expected texts are compared whole, leading and trailing blanks included, because the fragments
// are spliced with no separator added.
void TstPCASPMsc::forma_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("parte");
    QTest::addColumn<QString>("esperado");

    // Type 0 adds no column, so its three parts are empty yet still valid.
    for (const char* parte : {"S", "L", "G"})
        QTest::addRow("type 0 %s", parte) << "QX" << "2020" << 0 << parte << "";
    QTest::newRow("type 1 select") << "QX" << "2020" << 1 << "S" << " C.CONTA_MATRIZ PO, ";
    QTest::newRow("type 1 joins") << "QX" << "2020" << 1 << "L" << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ";
    QTest::newRow("type 3 2018 select ends with a comma")
        << "QX" << "2018" << 3 << "S" << " C.CONTA_MATRIZ PO, " + FP + " FP, '0' DC, ";
    // The '0' DC column of the select is a constant, so the group carries just the two expressions
    // that vary by row.
    QTest::newRow("type 3 group leaves the constant out") << "QX" << "2018" << 3 << "G" << " ,C.CONTA_MATRIZ, " + FP + " ";
    QTest::newRow("type 4 2018 group") << "QX" << "2018" << 4 << "G" << " ,C.CONTA_MATRIZ, " + FP + ", A.FONTE_STN ";
    // CF turns a missing or all-zero COMPFR_STN into null: null becomes '0', which casts to 0. A
    // value such as '1001' passes through unchanged. The 2021 row below has no CF.
    QTest::newRow("type 5 2023 select")
        << "QX" << "2023" << 5 << "S"
        << " C.CONTA_MATRIZ PO, A.FONTE_STN FR, CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE "
           "A.COMPFR_STN END CF, ";
    QTest::newRow("type 5 2021 select") << "QX" << "2021" << 5 << "S" << " C.CONTA_MATRIZ PO, A.FONTE_STN FR, ";
    // ND is cut from the matrix account of the D join, so this select works only beside the
    // TABCATEC join expected in the next row.
    QTest::newRow("type 7 2018 select")
        << "QX" << "2018" << 7 << "S"
        << " C.CONTA_MATRIZ PO, E.CONTA_MATRIZ FS, A.FONTE_STN FR, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) ND, ";
    QTest::newRow("type 7 2018 joins")
        << "QX" << "2018" << 7 << "L"
        << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC  LEFT JOIN "
           "TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ";
    QTest::newRow("type 9 2019 joins")
        << "QX" << "2019" << 9 << "L"
        << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND "
           "E.SUBFUNCAO = A.CDSUBFUNCAO ";
    // ND is read straight from the source row here, which is why the joins above have no D. For
    // the row in consulta, TIPO_MSC 'ED' gives ES '1' and AI is 2020.
    QTest::newRow("type 9 2019 select")
        << "QX" << "2019" << 9 << "S"
        << " C.CONTA_MATRIZ PO, E.CONTA_MATRIZ FS, A.FONTE_STN FR, A.CDCATEC_STN ND, CASE WHEN A.TIPO_MSC = 'ED' THEN "
           "'1' WHEN A.TIPO_MSC = 'SD' THEN '2' END ES, A.ANO_DOC AI, ";
    // The last expression looks at B.CONTA_MATRIZ: accounts in 21 give '1' outright, those in 22
    // only when the flag is 'F'. The 2131101 in consulta takes the first branch.
    QTest::newRow("type 8 2019 group")
        << "QX" << "2019" << 8 << "G"
        << " ,C.CONTA_MATRIZ, " + FP
            + ", A.FONTE_STN, case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND "
              "coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end ";
    QTest::newRow("type 6 2018 8 levels")
        << "QX" << "2018" << 6 << "L"
        << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 "
           "FOR 8)||'00' ";
    // Longer codes match F first and reach D through CODRE_ORIGEM, so D stands for the origin
    // nature and not for the code itself.
    QTest::newRow("type 6 2018 11 levels")
        << "RS" << "2018" << 6 << "L"
        << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 "
           "FOR 14)||'00'  LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ";
    // The order of the WHEN branches matters, since '97%' also fits '9%'. 9711250011 becomes
    // 171125001100, 9111250011 drops its leading 9 and becomes 1112500100, 9991250011 becomes
    // 99912500110, and a plain 1112500111 becomes 1112500100. VALIDO is tested in the ON clause,
    // so an invalid nature leaves D null without dropping the source row.
    QTest::newRow("type 6 2019 8 levels")
        << "QX" << "2019" << 6 << "L"
        << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRENUMERO = (CASE WHEN A.CODRE LIKE "
           "'97%' THEN replace(A.CODRE, '9', '1')||'00' WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN "
           "substring(A.CODRE from 2 for 8)||'00' WHEN A.CODRE LIKE '999%' THEN A.CODRE||'0' ELSE substring(A.CODRE from 1 "
           "for 8)||'00' END) AND D.VALIDO = 'S' ";
    // At 9 levels a plain code keeps ten digits and gains '00', while a deduction keeps eight and
    // gains '0000', so both come out twelve digits long.
    QTest::newRow("type 6 2023 9 levels PA")
        << "PA" << "2023" << 6 << "L"
        << " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB F ON F.CODRENUMERO = (CASE WHEN A.CODRE LIKE "
           "'97%' THEN replace(A.CODRE, '9', '1')||'0000' WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN "
           "substring(A.CODRE from 2 for 8)||'0000' WHEN A.CODRE LIKE '999%' THEN A.CODRE||'0' ELSE substring(A.CODRE from "
           "1 for 10)||'00' END) AND F.VALIDO = 'S' AND F.CONTA_MATRIZ IS NOT NULL  LEFT JOIN RECTAB D ON D.CODRE = "
           "F.CODRE_ORIGEM ";
}

void TstPCASPMsc::forma()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(int, tipo);
    QFETCH(QString, parte);
    const QVariant v = fragmento(uf, ano, tipo, parte);
    // Must come before the comparison: an invalid QVariant also reads as an empty string and would
    // pass for type 0.
    QVERIFY(v.isValid());
    QTEST(v.toString(), "esperado");
}

// Combinations that must give an invalid QVariant, not an empty text. Type 9 is refused in 2018
// though forma expects it in 2019.
void TstPCASPMsc::naoAtribuido_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("parte");
    QTest::newRow("type 9 in 2018") << "QX" << "2018" << 9 << "S";
    QTest::newRow("type 9 in 2018 joins") << "QX" << "2018" << 9 << "L";
    QTest::newRow("type 10") << "QX" << "2021" << 10 << "S";
    QTest::newRow("negative type") << "QX" << "2021" << -1 << "G";
    QTest::newRow("unknown part") << "QX" << "2021" << 1 << "X";
    // The part is checked even for type 0, and its letter case counts: 's' is not 'S'.
    QTest::newRow("unknown part, type 0") << "QX" << "2021" << 0 << "s";
    QTest::newRow("type 6 joins at 7 levels") << "QX" << "2017" << 6 << "L";
}

void TstPCASPMsc::naoAtribuido()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(int, tipo);
    QFETCH(QString, parte);
    QVERIFY(!fragmento(uf, ano, tipo, parte).isValid());
}

// Six states, five years and ten types make 300 rows.
void TstPCASPMsc::rodam_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("tipo");
    // 8 levels (QX, PB), 9 (PA), 10 (BA, MS from 2021), 11 (RS)
    for (const char* uf : {"QX", "PB", "PA", "BA", "MS", "RS"})
        for (const char* ano : {"2018", "2019", "2020", "2021", "2023"})
            for (int tipo = 0; tipo <= 9; ++tipo)
                QTest::addRow("%s %s type %d", uf, ano, tipo) << uf << ano << tipo;
}

void TstPCASPMsc::rodam()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(int, tipo);
    const QVariant s = fragmento(uf, ano, tipo, QStringLiteral("S"));
    // The select alone decides the skip, as for type 9 in 2018. Once it is valid, the joins and
    // group must be valid too.
    if (!s.isValid())
        QSKIP("no such type in this year");
    const QVariant l = fragmento(uf, ano, tipo, QStringLiteral("L"));
    const QVariant g = fragmento(uf, ano, tipo, QStringLiteral("G"));
    QVERIFY(l.isValid() && g.isValid());
    // One code for each branch of the revenue CASE: plain, 97, other 9 and 999. Codes that match
    // no nature still return the source row, because the joins are LEFT JOINs.
    for (const char* codre : {"1112500111", "9711250011", "9111250011", "9991250011"}) {
        const PacoteDados p =
            m_conexao->consultar(consulta(s.toString(), l.toString(), g.toString(), QString::fromLatin1(codre)));
        QCOMPARE(p.linhas.size(), 1);
        // Type 0 selects no PO, so its first column is the count.
        if (tipo > 0)
            QCOMPARE(p.linhas.first().first().toString(), QStringLiteral("10131")); // PO
    }
}

// Checks that the type 6 joins find the right nature, where rodam asks only that they run.
void TstPCASPMsc::receitaCasada_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("codre");
    QTest::addColumn<QString>("nr");
    QTest::newRow("QX 2020 plain code") << "QX" << "2020" << "1112500111" << "11125001";
    QTest::newRow("QX 2020 deduction code") << "QX" << "2020" << "9111250011" << "11125001";
    QTest::newRow("PB 2020 deduction through the entity's table") << "PB" << "2020" << "9111250011" << "11125001";
    QTest::newRow("QX 2018 plain code") << "QX" << "2018" << "1112500111" << "11125001";
    QTest::newRow("RS 2020 through the origin") << "RS" << "2020" << "11125001010000" << "11125001";
    // The first 14 digits plus '00' make 1112500101000000, the second RECTAB row inserted in
    // initTestCase; its origin 9.1.1.2.50.0.1 carries 11125001.
    QTest::newRow("RS 2018 through the origin") << "RS" << "2018" << "11125001010000" << "11125001";
    // No nature has this number, so the LEFT JOIN leaves NR null, which reads as an empty string.
    QTest::newRow("QX 2020 unknown code") << "QX" << "2020" << "1999999999" << "";
}

void TstPCASPMsc::receitaCasada()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QString, codre);
    // All three parts must come from the same state, year and type, since the select and group use
    // aliases that the joins define.
    const QString sql = consulta(fragmento(uf, ano, 6, QStringLiteral("S")).toString(),
                                 fragmento(uf, ano, 6, QStringLiteral("L")).toString(),
                                 fragmento(uf, ano, 6, QStringLiteral("G")).toString(), codre);
    const PacoteDados p = m_conexao->consultar(sql);
    QCOMPARE(p.linhas.size(), 1);
    const int nr = indiceCampo(p.campos, QStringLiteral("NR"));
    // Guards the row access below against a select that has no NR column.
    QVERIFY(nr >= 0);
    QTEST(p.linhas.first()[nr].toString(), "nr");
}

// The .moc include that follows is needed because the Q_OBJECT class is declared in this .cpp and
// not in a header.
QTEST_MAIN(TstPCASPMsc)
#include "tst_pcasp_msc.moc"
