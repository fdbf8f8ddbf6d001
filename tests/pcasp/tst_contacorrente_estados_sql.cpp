// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Every select list of the states with tables of their own, and every group
// list and MG fund-source list, placed in a query as a caller would place it,
// runs on a database made from db/. The further tables some lists name are
// joined under the names the lists use: the entity's own tables where it has
// them (DESFOR, RECTAB, TABUNIDADE, DESCON), one-row stand-ins for the rest.
#include "bancoteste.h"
#include "conexao.h"
#include "contacorrente.h"

#include <QSet>
#include <QtTest>

namespace {

const char* const estados[] = {"AC", "AM", "BA", "MG", "MT", "PA", "PB", "PE", "PI", "PR", "RO", "RR"};
// both sides of every change of year in those tables
const char* const anos[] = {"2013", "2014", "2015", "2016", "2017", "2018", "2019", "2020", "2021", "2022"};

const QString de = QStringLiteral(
    " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " LEFT JOIN DESFOR ON DESFOR.MIRTEK_NUMERO = CONDIA_TCE.FORN_IDENT"
    " LEFT JOIN DESFOR DF_CONTR ON DF_CONTR.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN DESFOR DF_CONC ON DF_CONC.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN RECTAB ON RECTAB.CODRENUMERO = CONDIA_TCE.CODRE"
    " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = CONDIA_TCE.CODLO"
    " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA"
    " LEFT JOIN (SELECT CAST('01' AS VARCHAR(4)) AS VINCODIGO_TCE FROM RDB$DATABASE) VINCODIGO ON 1 = 1"
    " LEFT JOIN (SELECT CAST('1' AS VARCHAR(5)) AS FONGRUPO, CAST('1' AS VARCHAR(5)) AS FONGRUPOTCE"
    " FROM RDB$DATABASE) FONGRUPO ON 1 = 1"
    " LEFT JOIN (SELECT CAST('111115000' AS VARCHAR(21)) AS BALCO_TCE FROM RDB$DATABASE) DESCON_DETALHE ON 1 = 1");

// MG's two fund-source expressions
const QString fontes[] = {
    QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo "),
    QStringLiteral("SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                   "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)"),
};

/// Group texts kept as the table writes them although no query can group by
/// them: PE's kind 0 carries a column alias.
bool grupoSemUso(const QString& uf, int tipo)
{
    return uf == u"PE" && tipo == 0;
}

} // namespace

class TstContaCorrenteEstadosSql : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void listasRodam_data();
    void listasRodam();

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Conexao> m_conexao;
};

void TstContaCorrenteEstadosSql::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>();
    m_conexao = std::make_unique<Conexao>();
    m_conexao->setDatabase(m_inst->caminhos().bancoAno);
    m_conexao->conectar();
}

void TstContaCorrenteEstadosSql::listasRodam_data()
{
    QTest::addColumn<QString>("uf");
    for (const char* uf : estados)
        QTest::newRow(uf) << QString::fromUtf8(uf);
}

void TstContaCorrenteEstadosSql::listasRodam()
{
    QFETCH(QString, uf);

    // each distinct text once
    QSet<QString> selects, grupos;
    int tipos = 0;
    for (const char* ano : anos) {
        for (int tipo = 0; tipo <= 100; ++tipo) {
            for (const QString& fonte : fontes) {
                const QString ex = QString::fromUtf8(ano);
                const QVariant s = camposContaCorrente(uf, ex, tipo, QStringLiteral("S"), fonte);
                if (!s.isValid())
                    continue;
                ++tipos;
                if (!s.toString().isEmpty())
                    selects.insert(s.toString());
                const QVariant tces = camposContaCorrente(uf, ex, tipo, QStringLiteral("TCES"), fonte);
                if (tces.isValid())
                    selects.insert(tces.toString());
                if (grupoSemUso(uf, tipo))
                    continue;
                for (const char* modo : {"G", "TCEG"}) {
                    const QVariant g = camposContaCorrente(uf, ex, tipo, QString::fromUtf8(modo), fonte);
                    if (g.isValid() && !g.toString().isEmpty())
                        grupos.insert(g.toString());
                }
            }
        }
    }
    QVERIFY(tipos > 0);

    for (const QString& lista : std::as_const(selects)) {
        const QString sql = QStringLiteral("SELECT CONDIA_TCE.SEQ_TELMIR, ") + lista + de;
        try {
            const PacoteDados p = m_conexao->consultar(sql);
            QVERIFY(p.campos.size() > 1);
        } catch (const std::exception& e) {
            QFAIL(qPrintable(lista + QStringLiteral("\n") + QString::fromUtf8(e.what())));
        }
    }
    for (const QString& grupo : std::as_const(grupos)) {
        const QString sql = QStringLiteral("SELECT COUNT(*)") + de + QStringLiteral(" GROUP BY ") + grupo;
        try {
            m_conexao->consultar(sql);
        } catch (const std::exception& e) {
            QFAIL(qPrintable(grupo + QStringLiteral("\n") + QString::fromUtf8(e.what())));
        }
    }
}

QTEST_MAIN(TstContaCorrenteEstadosSql)
#include "tst_contacorrente_estados_sql.moc"
