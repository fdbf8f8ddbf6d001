// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The report of missing and divergent funding data: each row changes the
// demo entity, runs the report and compares its lines and the rows that its
// repairs leave (or, when it fails, the rows it must have left untouched).
#include "entidadesteste.h"
#include "excecoes.h"
#include "valor.h"

#include <QtTest>

namespace {

const QString crlf = QStringLiteral("\r\n");

// the demo's code tables lack the detail code '00' and the detail 20010000,
// so those sentences come even where ficha and account agree
QString naoExiste(const char* campo)
{
    return QStringLiteral("O ") + QLatin1String(campo)
        + QStringLiteral(" informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de "
                         "Aplicação)")
        + crlf;
}

} // namespace

class TstRelDetalhamento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void relatorio_data();
    void relatorio();
};

void TstRelDetalhamento::relatorio_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QStringList>("linhas");  // the whole report; "ERRO" when it must fail
    QTest::addColumn<QStringList>("consultas");  // one-value queries run after the report
    QTest::addColumn<QStringList>("valores");

    QTest::newRow("demo") << "QX" << "2020" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("demo 2019") << "QX" << "2019" << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("account filled from its revenue ficha")
        << "QX" << "2020" << QStringList{"UPDATE EXTRA SET FONGRUPO = NULL, FONRO = NULL WHERE EXTRA = 601"}
        << QStringList{} << QStringList{"SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 601", "SELECT FONRO FROM EXTRA WHERE EXTRA = 601"}
        << QStringList{"001", "10010000"};
    QTest::newRow("repairs made before a failure stay")
        << "QX" << "20X0" << QStringList{"UPDATE EXTRA SET FONGRUPO = NULL, FONRO = NULL WHERE EXTRA = 601"}
        << QStringList{"ERRO"} << QStringList{"SELECT COALESCE(FONGRUPO, 'nulo') FROM EXTRA WHERE EXTRA = 601"}
        << QStringList{"001"};
    QTest::newRow("RO copies the detail to the ficha")
        << "RO" << "2020" << QStringList{"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 9001"} << QStringList{}
        << QStringList{"SELECT FONRO FROM RECDIS WHERE FICHA = 9001"} << QStringList{"10010000"};
    QTest::newRow("QX keeps the detail empty")
        << "QX" << "2020" << QStringList{"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 9001"}
        << QStringList{"Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de receita !!!",
                       "Ficha Rec. n.º 9001 --- Ficha Extra: 601 --- Entidade: 1  " + crlf}
        << QStringList{"SELECT COALESCE(FONRO, 0) FROM RECDIS WHERE FICHA = 9001"} << QStringList{"0"};
    QTest::newRow("HABIL_FONRO S enables the copy")
        << "QX" << "2020"
        << QStringList{"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 9001",
                       "UPDATE CONFIG_QURM SET VALOR = ' S ' WHERE MODULO = 'CONTAS' AND PARAMETRO = 'HABIL_FONRO'"}
        << QStringList{} << QStringList{"SELECT FONRO FROM RECDIS WHERE FICHA = 9001"} << QStringList{"10010000"};
    QTest::newRow("divergent expense ficha")
        << "QX" << "2020" << QStringList{"UPDATE DESDIS SET FONGRUPO = '002', VINCODIGO = '999' WHERE FICHA = 9002"}
        << QStringList{"Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de despesa !!!",
                       "Ficha Desp. n.º 9002 --- Ficha Extra: 502 --- Entidade: 1  " + crlf + "Solução Ficha Desp. n° 9002 - "
                           + naoExiste("VINCODIGO") + naoExiste("FONGRUPO") + naoExiste("FONCODIGO") + naoExiste("FONRO")}
        << QStringList{} << QStringList{};
    QTest::newRow("blank parts of budget fichas")
        << "SP" << "2020"
        << QStringList{"UPDATE DESDIS SET FONINDUSO = NULL, VINGRUPO = ' ' WHERE FICHA = 1",
                       "UPDATE RECDIS SET VINGRUPO = '001 ', VINCODIGO = '001' WHERE FICHA = 9001",
                       "UPDATE EXTRA SET VINCODIGO = '001' WHERE EXTRA = 601"}
        << QStringList{"As seguintes fichas de receita estão com a vínculo 001 001. Este vínculo é inválido para o MIRTEK !!!",
                       "Ficha n.º 9001 --- Entidade: 1",
                       "As seguintes fichas de despesa estão com a fonte iduso vazio !!!", "Ficha n.º 1 --- Entidade: 2",
                       "As seguintes fichas de despesa estão com a vínculo grupo vazio !!!", "Ficha n.º 1 --- Entidade: 2"}
        << QStringList{} << QStringList{};
    QTest::newRow("STN source from 2019")
        << "QX" << "2019"
        << QStringList{"UPDATE EXTRA SET FONTE_STN = NULL WHERE EXTRA IN (501, 601)",
                       "UPDATE DESDIS SET FONTE_STN = '' WHERE FICHA = 9002"}
        << QStringList{"Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de despesa !!!",
                       "Ficha Desp. n.º 9002 --- Ficha Extra: 502 --- Entidade: 1  " + crlf
                           + "Solução Ficha Desp. n° 9002 - " + naoExiste("FONCODIGO")
                           + "Informe o FONTE_STN nos dados da Ficha, em: menu Despesa -> 5 - Fichas de Despesa -> 1 - "
                             "Manutenção de Ficha "
                           + crlf + naoExiste("FONRO"),
                       "As seguintes Fichas Extras estão com a Fonte STN vazia!!! ", "Extra n.º 601 --- Entidade: 1"}
        << QStringList{} << QStringList{};
    QTest::newRow("STN source before 2019")
        << "QX" << "2018" << QStringList{"UPDATE EXTRA SET FONTE_STN = NULL WHERE EXTRA IN (501, 601)"}
        << QStringList{} << QStringList{} << QStringList{};
}

void TstRelDetalhamento::relatorio()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QStringList, preparo);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, consultas);
    QFETCH(QStringList, valores);

    EntidadesTeste entidades;
    auto banco = entidades.entidadePropria();
    for (const QString& sql : preparo)
        banco->executar(sql);
    auto& v = entidades.objeto(uf, ano);
    if (linhas == QStringList{QStringLiteral("ERRO")}) {
        QVERIFY_THROWS_EXCEPTION(Excecao, v.VERIFICACOES_DESCON_DETALHE());
    } else {
        const QStringList lista = v.VERIFICACOES_DESCON_DETALHE();
        if (lista != linhas)
            qWarning().noquote() << lista.join(QStringLiteral("\n|"));
        QCOMPARE(lista, linhas);
    }
    QVERIFY(!v.conexao()->emTransacao());
    auto outra = entidades.entidadePropria();
    for (int i = 0; i < consultas.size(); ++i) {
        const PacoteDados r = outra->consultar(consultas[i]);
        QCOMPARE(r.linhas.size(), 1);
        QCOMPARE(textoDeValor(r.linhas.first().first()), valores[i]);
    }
}

QTEST_MAIN(TstRelDetalhamento)
#include "tst_reldetalhamento.moc"
