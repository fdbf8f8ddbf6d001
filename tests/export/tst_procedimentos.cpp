// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The procedures, views and numbering of QURM's database that the export
// reads, on the demo entity's database made from db/.
#include "bancoteste.h"
#include "conexao.h"
#include "decimal.h"

#include <QDate>
#include <QtTest>

#include <memory>

class TstProcedimentos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void calculaApagar_data();
    void calculaApagar();
    void concilia();
    void viewLiq();
    void telmirConciliaNumerada();

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Conexao> m_conexao;

    /// Every row of the query as its values joined by '|' (money with its
    /// two decimals, dates as yyyy-MM-dd, null as "null").
    QStringList linhas(const QString& sql);
};

namespace {

QString texto(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().paraTexto();
    if (v.userType() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    return v.toString().trimmed();
}

} // namespace

QStringList TstProcedimentos::linhas(const QString& sql)
{
    const PacoteDados p = m_conexao->consultar(sql);
    QStringList r;
    for (const QVariantList& l : p.linhas) {
        QStringList valores;
        for (const QVariant& v : l)
            valores.append(texto(v));
        r.append(valores.join(QLatin1Char('|')));
    }
    return r;
}

void TstProcedimentos::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    m_conexao = std::make_unique<Conexao>();
    m_conexao->setDatabase(m_inst->caminhos().bancoAno);
    m_conexao->conectar();
}

void TstProcedimentos::calculaApagar_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("esperado");
    // PKEMP|FICHA|CODIF|PROCESSADO|NPROCESSADO
    // On 1 January only the two payables carried over are open: 2 liquidated
    // in December and not yet paid, 3 not liquidated at all.
    QTest::newRow("01.01") << QStringLiteral("01.01.2020")
                           << QStringList{QStringLiteral("2|9001|2|48000.00|0.00"),
                                          QStringLiteral("3|9002|2|0.00|25000.00")};
    // On 31 January: 2 paid on the 18th and 17 paid in full on the 12th are
    // gone; 3 liquidated in part, 15 liquidated and paid in part, 16 not
    // liquidated, 18 annulled in part.
    QTest::newRow("31.01") << QStringLiteral("31.01.2020")
                           << QStringList{QStringLiteral("3|9002|2|10000.00|15000.00"),
                                          QStringLiteral("15|3|1|1450.00|0.00"),
                                          QStringLiteral("16|4|2|0.00|12800.00"),
                                          QStringLiteral("18|8|4|0.00|500.00")};
    // On 11 January 17 is liquidated (10th) and not yet paid (12th), 18 is
    // already annulled in part (9th); 15 and 16 are not yet issued.
    QTest::newRow("11.01") << QStringLiteral("11.01.2020")
                           << QStringList{QStringLiteral("2|9001|2|48000.00|0.00"),
                                          QStringLiteral("3|9002|2|0.00|25000.00"),
                                          QStringLiteral("17|2|3|1500.00|0.00"),
                                          QStringLiteral("18|8|4|0.00|500.00")};
}

void TstProcedimentos::calculaApagar()
{
    QFETCH(QString, data);
    QFETCH(QStringList, esperado);
    // the literal form the export uses, joined as the export joins it
    const QString sql = QStringLiteral("SELECT Z.PKEMP, Z.FICHA, Z.CODIF, Z.PROCESSADO, Z.NPROCESSADO "
                                       "FROM CALCULA_APAGAR('%1') Z "
                                       "INNER JOIN DESPES A ON A.PKEMP = Z.PKEMP "
                                       "INNER JOIN DESDIS B ON B.FICHA = Z.FICHA "
                                       "INNER JOIN DESFOR C ON C.CODIF = Z.CODIF "
                                       "ORDER BY Z.PKEMP")
                            .arg(data);
    QCOMPARE(linhas(sql), esperado);

    // the payables carried over on the 3211 fichas keep their original unit
    const QStringList rp = linhas(QStringLiteral("SELECT A.CODLO_ANT FROM CALCULA_APAGAR('%1') Z "
                                                 "INNER JOIN DESDIS B ON B.FICHA = Z.FICHA "
                                                 "INNER JOIN DESPES A ON A.PKEMP = Z.PKEMP "
                                                 "WHERE B.BALCO LIKE '3211%' AND Z.VADEM > 0 ORDER BY Z.PKEMP")
                                      .arg(data));
    QVERIFY(!rp.isEmpty());
    QVERIFY(rp.last() == QStringLiteral("020200"));
}

void TstProcedimentos::concilia()
{
    const PacoteDados p = m_conexao->consultar(QStringLiteral("SELECT * FROM CONCILIA('31.01.2020')"));
    QStringList nomes;
    for (const CampoDef& c : p.campos)
        nomes.append(c.nome);
    for (const QString& c : {QStringLiteral("CONTA"), QStringLiteral("GRUPO"), QStringLiteral("NOME"),
                             QStringLiteral("DTLAN"), QStringLiteral("CHEQN"), QStringLiteral("CREDI"),
                             QStringLiteral("DEBIT"), QStringLiteral("SALDO")})
        QVERIFY2(nomes.contains(c), qPrintable(c));

    // as the reconciliation snapshot reads it: joined to the accounts,
    // groups 0 to 4, value = credit + debit
    const QString sql = QStringLiteral(
        "SELECT P.CONTA, P.GRUPO, P.DTLAN, P.CHEQN, COALESCE(P.CREDI, 0) + COALESCE(P.DEBIT, 0), P.SALDO "
        "FROM CONCILIA('%1') P INNER JOIN DESCON ON DESCON.CONTA = P.CONTA "
        "WHERE P.GRUPO BETWEEN 0 AND 4 AND DESCON.EMPRESA = 1 "
        "ORDER BY P.CONTA, P.GRUPO");
    QCOMPARE(linhas(sql.arg(QStringLiteral("31.01.2020"))),
             (QStringList{QStringLiteral("101|0|2020-01-31|null|410907.84|410907.84"),
                          QStringLiteral("101|1|2020-01-30|null|49.90|null"),
                          QStringLiteral("101|2|2020-01-31|null|512.37|null"),
                          QStringLiteral("101|3|2020-01-28|125|2000.00|null"),
                          QStringLiteral("101|4|2020-01-31|null|1200.00|null")}));
    // a month later: February's statement, the cheque and the deposit
    // settled, the bank fee still pending
    QCOMPARE(linhas(sql.arg(QStringLiteral("29.02.2020"))),
             (QStringList{QStringLiteral("101|0|2020-02-28|null|398114.02|398114.02"),
                          QStringLiteral("101|1|2020-01-30|null|49.90|null")}));
    // before any statement: nothing
    QVERIFY(linhas(sql.arg(QStringLiteral("31.12.2019"))).isEmpty());
}

void TstProcedimentos::viewLiq()
{
    QCOMPARE(linhas(QStringLiteral("SELECT PKEMP, NUMSUB, NUMSUBA, DOC, DATAE, VADEM FROM VIEWLIQ ORDER BY PKEMP, NUMSUB")),
             (QStringList{QStringLiteral("2|1|null|NOTA FISCAL|2019-12-10|48000.00"),
                          QStringLiteral("3|1|null|NOTA FISCAL|2020-01-25|10000.00"),
                          QStringLiteral("15|1|null|NOTA FISCAL|2020-01-22|3450.00"),
                          QStringLiteral("17|1|null|RECIBO|2020-01-10|1500.00")}));
    QCOMPARE(linhas(QStringLiteral("SELECT PKEMP, NUMSUB, NUMDOC, SERIE FROM VIEWLIQ_DOCFISCAL ORDER BY PKEMP")),
             QStringList{QStringLiteral("17|1|37|A")});

    // the journal's liquidation of commitment 15 finds its row and its invoice
    QCOMPARE(linhas(QStringLiteral("SELECT DISTINCT V.DOC, N.NOTA, N.SERIE, CHAR_LENGTH(N.NFE_CHAVE_ACESSO) "
                                   "FROM CONDIA_TCE "
                                   "LEFT JOIN VIEWLIQ V ON V.PKEMP = CONDIA_TCE.PKEMP AND V.NUMSUB = CONDIA_TCE.NUMLIQ "
                                   "LEFT JOIN NOTA N ON N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB "
                                   "WHERE CONDIA_TCE.NUMLIQ IS NOT NULL")),
             QStringList{QStringLiteral("NOTA FISCAL|4821|1|44")});
    // and the creditor of the journal is the commitment's supplier
    QCOMPARE(linhas(QStringLiteral("SELECT DISTINCT F.CODIF, F.INSMF FROM CONDIA_TCE "
                                   "INNER JOIN DESPES D ON D.PKEMP = CONDIA_TCE.PKEMP "
                                   "INNER JOIN DESFOR F ON F.CODIF = D.CODIF AND F.MIRTEK_NUMERO = CONDIA_TCE.FORN_IDENT")),
             QStringList{QStringLiteral("1|28.417.365/0001-35")});
}

void TstProcedimentos::telmirConciliaNumerada()
{
    const QString insere = QStringLiteral(
        "INSERT INTO TELMIR_CONCILIA (EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, ID, TIPOCONCILIA, "
        "DESCRICAO, DATAFATO, CHEQUE, DOC, VALOR, SALDO) "
        "VALUES (1, :REF, '001', '024173', '000000582317', '1', 0, '1', 'SALDO CONFORME EXTRATO BANCARIO', "
        ":DATA, '000000', '00000000000', 410907.84, 0)");
    const Parametros par{{QStringLiteral("REF"), QStringLiteral("01.2020")},
                         {QStringLiteral("DATA"), QDate(2020, 1, 31)}};
    QCOMPARE(m_conexao->executar(insere, par), qint64(1));
    QCOMPARE(m_conexao->executar(insere, par), qint64(1));
    QCOMPARE(linhas(QStringLiteral("SELECT ID FROM TELMIR_CONCILIA ORDER BY ID")),
             (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

    // brought up to the table's highest number, the sequence gives the next
    m_conexao->executarDireto(QStringLiteral("ALTER SEQUENCE GEN_TELMIR_CONCILIA_ID RESTART WITH 40"));
    QCOMPARE(m_conexao->executar(insere, par), qint64(1));
    QCOMPARE(linhas(QStringLiteral("SELECT MAX(ID) FROM TELMIR_CONCILIA")), QStringList{QStringLiteral("41")});
}

QTEST_MAIN(TstProcedimentos)
#include "tst_procedimentos.moc"
