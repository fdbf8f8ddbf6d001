// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A whole year through the generation screen on one database: the demo, the
// busy February of movimento.sql, February's activity repeated in every month
// from March to December, and the rows of ano.sql and of the copies made by
// carregaAno (a payment split over two orders, another naming an order the
// order table lacks, negative amounts, rows that point at nothing, numbered
// lines no month sends, an entry that rounds to zero, the closing entries,
// the chamber's own activity, which the prefecture's files leave out). The
// prefecture runs months 1 to 14 in order, and each month's files are read
// back and set against the database, element by element and field by field,
// by the rules of conciliacaoano.h; the year as a whole then by its lines
// that no month takes and its reconciliation items' numbers. Every
// discrepancy is listed; the test fails when there is any.
#include "conciliacaoano.h"

#include <QtTest>

using namespace conciliacao;

class TstAnoCompleto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br"); }
    void cleanupTestCase() { qunsetenv("NORVA_ENDERECO_TRIBUNAL"); }
    void ano();
};

void TstAnoCompleto::ano()
{
    AmbienteExportacao amb;
    Conexao& c = *amb.dm->Conexao;
    try {
        carregaAno(c);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    QCOMPARE(escalar(c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = '621390099'")).toInt(), 0);

    QTemporaryDir saidas;
    Conciliador conciliador(c, prefeitura());
    for (int mes = 1; mes <= 14; ++mes)
        conciliador.confere(executaMes(amb, conciliador.unidade(), mes, saidas.path()));
    conciliador.confereAno();

    QStringList falhas = conciliador.falhas;
    falhas.sort();
    for (const QString& f : std::as_const(falhas))
        qInfo("%s", qPrintable(f));
    QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 divergências, listadas acima").arg(falhas.size())));
}

QTEST_MAIN(TstAnoCompleto)
#include "tst_ano_completo.moc"
