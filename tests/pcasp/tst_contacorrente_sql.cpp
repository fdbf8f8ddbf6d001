// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Each select list of the module's own state, placed in a query as the
// entries file's item writers place it, runs on a database made from db/.
#include "bancoteste.h"
#include "conexao.h"
#include "contacorrente.h"

#include <QtTest>

// Runs the select and group lists built by camposContaCorrente against a real year database, so
// that a wrong column or malformed expression shows up as a refused query. initTestCase opens one
// connection that the later slots share. The data function supplies the kinds, and a separate
// check compares the declared column names with the database catalogue.
class TstContaCorrenteSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void selectRoda_data();
    void selectRoda();
    void colunasExistem();

private:
    // Declared before the connection because members are destroyed in reverse order: the
    // connection goes first, then the installation whose database it uses.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Conexao> m_conexao;
};

void TstContaCorrenteSql::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>();
    m_conexao = std::make_unique<Conexao>();
    m_conexao->setDatabase(m_inst->caminhos().bancoAno);
    m_conexao->conectar();
}

void TstContaCorrenteSql::selectRoda_data()
{
    QTest::addColumn<int>("tipo");
    for (int tipo = 0; tipo <= 21; ++tipo)
        QTest::newRow(qPrintable(QStringLiteral("tipo %1").arg(tipo))) << tipo;
}

void TstContaCorrenteSql::selectRoda()
{
    QFETCH(int, tipo);
    const QString lista = camposContaCorrente(QStringLiteral("QX"), QStringLiteral("2020"), tipo, QStringLiteral("S")).toString();
    QVERIFY(!lista.isEmpty());
    const QString sql = QStringLiteral("SELECT CONDIA_TCE.SEQ_TELMIR, ") + lista
        + QStringLiteral(" FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO");
    const PacoteDados p = m_conexao->consultar(sql);
    // SEQ_TELMIR is one field, so more than two means that the list adds at least two of its own.
    QVERIFY(p.campos.size() > 2);
    // grouped by its group list, where the kind has one
    const QVariant grupo = camposContaCorrente(QStringLiteral("QX"), QStringLiteral("2020"), tipo, QStringLiteral("G"));
    if (grupo.isValid()) {
        const QString sqlG = QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = "
                                            "CONDIA_TCE.BALCO GROUP BY ")
            + grupo.toString();
        m_conexao->consultar(sqlG);
    }
}

void TstContaCorrenteSql::colunasExistem()
{
    // RDB$FIELD_NAME is a blank-padded CHAR in Firebird; without TRIM the comparison with the
    // plain names below would fail.
    const PacoteDados p = m_conexao->consultar(
        QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CONDIA_TCE'"));
    QStringList colunas;
    for (const QVariantList& l : p.linhas)
        colunas.append(l.first().toString());
    for (const QString& c : camposContaCorrenteColunas())
        QVERIFY2(colunas.contains(c), qPrintable(c));
}

QTEST_MAIN(TstContaCorrenteSql)
#include "tst_contacorrente_sql.moc"
