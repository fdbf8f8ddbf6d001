// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The report of missing and divergent funding data: each row changes the
// demo entity, runs the report and compares its lines and the rows that its
// repairs leave (or, when it fails, the rows it must have left untouched).
#include "entidadesteste.h"
#include "excecoes.h"
#include "valor.h"

#include <QtTest>

namespace {

// Ends each sentence within a report item, so one item can hold several lines while remaining one
// entry of the list.
const QString crlf = QStringLiteral("\r\n");

// the demo's code tables lack the detail code '00' and the detail 20010000,
// so those sentences come even where ficha and account agree
QString naoExiste(const char* campo)
{
    // The sentence is the same for each field, so the rows can chain calls in the order in which
    // the report names the fields.
    return QStringLiteral("O ") + QLatin1String(campo)
        + QStringLiteral(" informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de "
                         "Aplicação)")
        + crlf;
}

// An extra-budget account with no source of its own and the fichas linked to
// it, numbered below 9000 so that no other list names them.
QStringList contaSemFonte(const QStringList& fichas)
{
    // The four source columns are left out of the INSERT and so stay NULL, ready to be filled. The
    // STN source and the application code are given the same values as in ficha(), so that they
    // cause no divergence of their own.
    QStringList sql{QStringLiteral("INSERT INTO EXTRA (EMPRESA, EXTRA, NOME, BALCO, FONTE_STN, VINGRUPO, VINCODIGO)"
                                   " VALUES (1, 602, 'CAUCOES', '218820101', '1.001.0000', '001', '000')")};
    // The account goes in first and the rest follows in the caller's order. One row depends on
    // this to store the same fichas the other way round, and others pass an UPDATE or ALTER
    // instead of a ficha.
    for (const QString& f : fichas)
        sql << f;
    return sql;
}

QString ficha(const char* tabela, int numero, const char* fonte)
{
    // fonte is raw SQL with exactly four values, in the order FONINDUSO, FONGRUPO, FONCODIGO,
    // FONRO. "1, '01', NULL, NULL" thus leaves the last two open. Texts need their quotes.
    return QStringLiteral("INSERT INTO %1 (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONTE_STN, VINGRUPO, VINCODIGO,"
                          " FONINDUSO, FONGRUPO, FONCODIGO, FONRO) VALUES (%2, 1, 'S', 602, '1.001.0000', '001',"
                          " '000', %3)")
        .arg(QLatin1String(tabela))
        .arg(numero)
        .arg(QLatin1String(fonte));
}

// Joins the four columns into one text so that a single query shows the whole source, as in
// 1/01/11/15000000. The tilde replaces NULL, because one NULL would turn the entire concatenation
// into NULL.
const QString fonteDaConta = QStringLiteral(
    "SELECT COALESCE(CAST(FONINDUSO AS VARCHAR(12)), '~') || '/' || COALESCE(FONGRUPO, '~') || '/'"
    " || COALESCE(FONCODIGO, '~') || '/' || COALESCE(CAST(FONRO AS VARCHAR(20)), '~') FROM EXTRA WHERE EXTRA = 602");

const QString cabecalhoConflito = QStringLiteral(
    "As seguintes Fichas Extras não foram preenchidas, pois as fichas ligadas a elas têm fontes de recurso "
    "diferentes. Informe a fonte na Ficha Extra !!!");

} // namespace

// The report repairs data before it lists what is still wrong, so each row checks both its lines
// and the stored result. The repairs fill an account from its fichas and, where enabled, copy the
// detail from the account to a ficha.
class TstRelDetalhamento : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void relatorio_data();
    void relatorio();
};

// consultas and valores are parallel lists: the first value belongs to the first query, and so on.
// A row that empties both checks the lines alone.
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
    // Ficha 9001 is linked to account 601 and supplies both missing columns. The empty report
    // shows that the account is filled before it is compared.
    QTest::newRow("account filled from its revenue ficha")
        << "QX" << "2020" << QStringList{"UPDATE EXTRA SET FONGRUPO = NULL, FONRO = NULL WHERE EXTRA = 601"}
        << QStringList{} << QStringList{"SELECT FONGRUPO FROM EXTRA WHERE EXTRA = 601", "SELECT FONRO FROM EXTRA WHERE EXTRA = 601"}
        << QStringList{"001", "10010000"};
    // the fichas of an account fill it only where none of its columns holds
    // two values; else the account is left as it is and named
    const QString fichaA = ficha("RECDIS", 801, "1, '01', NULL, NULL");
    const QString fichaB = ficha("RECDIS", 802, "2, '02', '10', 15000000");
    // The fichas are named in numerical order, whichever was stored first.
    const QStringList conflitoAB{cabecalhoConflito,
                                 QStringLiteral("Extra n.º 602 --- Entidade: 1 --- Fichas de receita: 801, 802")};
    // FONCODIGO and FONRO have one candidate each, yet they stay empty too: a disagreement in one
    // column blocks the whole account, which avoids a source mixed from two fichas.
    QTest::newRow("fichas that disagree leave the account empty")
        << "QX" << "2020" << contaSemFonte({fichaA, fichaB}) << conflitoAB << QStringList{fonteDaConta}
        << QStringList{"~/~/~/~"};
    // Guards against taking the values of whichever ficha the database returns first.
    QTest::newRow("the same fichas stored the other way round")
        << "QX" << "2020" << contaSemFonte({fichaB, fichaA}) << conflitoAB << QStringList{fonteDaConta}
        << QStringList{"~/~/~/~"};
    // NULL does not count as a disagreement, so the group comes from 801 and the detail from 802.
    // The account's own code 11 is kept although ficha 802 says 10: just the empty columns are
    // filled.
    QTest::newRow("fichas that agree fill the empty columns")
        << "QX" << "2020"
        << contaSemFonte({ficha("RECDIS", 802, "1, NULL, '10', 15000000"), fichaA,
                          QStringLiteral("UPDATE EXTRA SET FONCODIGO = '11' WHERE EXTRA = 602")})
        << QStringList{} << QStringList{fonteDaConta} << QStringList{"1/01/11/15000000"};
    // Expense ficha 803 alone would give 1/01/10/15000000. It is not used, since it would hide the
    // conflict among the revenue fichas.
    QTest::newRow("no expense ficha fills an account whose revenue fichas disagree")
        << "QX" << "2020" << contaSemFonte({fichaA, fichaB, ficha("DESDIS", 803, "1, '01', '10', 15000000")})
        << conflitoAB << QStringList{fonteDaConta} << QStringList{"~/~/~/~"};
    // Revenue is read first and fills FONINDUSO with 1. The expense fichas then differ in the
    // group, 02 against 01, so they add nothing, not even the undisputed code 10, but what revenue
    // gave stays.
    QTest::newRow("expense fichas that disagree")
        << "QX" << "2020"
        << contaSemFonte({ficha("RECDIS", 801, "1, NULL, NULL, NULL"),
                          ficha("DESDIS", 804, "1, '02', NULL, NULL"), ficha("DESDIS", 803, "1, '01', '10', NULL")})
        << QStringList{cabecalhoConflito, QStringLiteral("Extra n.º 602 --- Entidade: 1 --- Fichas de despesa: 803, 804")}
        << QStringList{fonteDaConta} << QStringList{"1/~/~/~"};
    // Account 601 could be filled, but 602 would get the detail 99, which the constraint refuses.
    // All accounts are filled in one transaction, so 601 has to be empty again afterwards.
    QTest::newRow("a filling that fails leaves every account as it was")
        << "QX" << "2020"
        << contaSemFonte({QStringLiteral("UPDATE EXTRA SET FONGRUPO = NULL WHERE EXTRA = 601"),
                          QStringLiteral("ALTER TABLE EXTRA ADD CONSTRAINT CK_TESTE_FONRO CHECK (FONRO <> 99)"),
                          ficha("RECDIS", 801, "1, '01', NULL, 99")})
        << QStringList{"ERRO"}
        << QStringList{"SELECT COALESCE(FONGRUPO, 'nulo') FROM EXTRA WHERE EXTRA = 601", fonteDaConta}
        << QStringList{"nulo", "~/~/~/~"};
    // Here the filling is complete and committed before the invalid year makes the report fail, so
    // unlike in the row above the new value remains.
    QTest::newRow("repairs made before a failure stay")
        << "QX" << "20X0" << QStringList{"UPDATE EXTRA SET FONGRUPO = NULL, FONRO = NULL WHERE EXTRA = 601"}
        << QStringList{"ERRO"} << QStringList{"SELECT COALESCE(FONGRUPO, 'nulo') FROM EXTRA WHERE EXTRA = 601"}
        << QStringList{"001"};
    // For RO the empty detail of ficha 9001 is taken from account 601, and with both equal no
    // divergence is left to report.
    QTest::newRow("RO copies the detail to the ficha")
        << "RO" << "2020" << QStringList{"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 9001"} << QStringList{}
        << QStringList{"SELECT FONRO FROM RECDIS WHERE FICHA = 9001"} << QStringList{"10010000"};
    // The same gap is not repaired for QX. NULL against 10010000 then counts as a divergence and
    // the ficha is named.
    QTest::newRow("QX keeps the detail empty")
        << "QX" << "2020" << QStringList{"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 9001"}
        << QStringList{"Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de receita !!!",
                       "Ficha Rec. n.º 9001 --- Ficha Extra: 601 --- Entidade: 1  " + crlf}
        << QStringList{"SELECT COALESCE(FONRO, 0) FROM RECDIS WHERE FICHA = 9001"} << QStringList{"0"};
    // The setting gives another state the repair that RO has by default; blanks around the S are
    // trimmed.
    QTest::newRow("HABIL_FONRO S enables the copy")
        << "QX" << "2020"
        << QStringList{"UPDATE RECDIS SET FONRO = NULL WHERE FICHA = 9001",
                       "UPDATE CONFIG_QURM SET VALOR = ' S ' WHERE MODULO = 'CONTAS' AND PARAMETRO = 'HABIL_FONRO'"}
        << QStringList{} << QStringList{"SELECT FONRO FROM RECDIS WHERE FICHA = 9001"} << QStringList{"10010000"};
    // Two columns are changed but four sentences come: those for FONCODIGO and FONRO are due to
    // the demo's code tables and not to this row's statement.
    QTest::newRow("divergent expense ficha")
        << "QX" << "2020" << QStringList{"UPDATE DESDIS SET FONGRUPO = '002', VINCODIGO = '999' WHERE FICHA = 9002"}
        << QStringList{"Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes fichas de despesa !!!",
                       "Ficha Desp. n.º 9002 --- Ficha Extra: 502 --- Entidade: 1  " + crlf + "Solução Ficha Desp. n° 9002 - "
                           + naoExiste("VINCODIGO") + naoExiste("FONGRUPO") + naoExiste("FONCODIGO") + naoExiste("FONRO")}
        << QStringList{} << QStringList{};
    // A single blank counts as empty, and '001 ' is trimmed before it is compared with the invalid
    // pair. Account 601 gets the same VINCODIGO as its ficha; otherwise the row would also report
    // a divergence.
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
    // The empty STN source of ficha 9002 differs from its account's and adds a sentence on where
    // to enter it. Of the two accounts cleared, just 601 is listed.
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
    // The same accounts are cleared, but for 2018 an empty STN source is accepted.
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

    // Fresh databases for each row, because both the prepared statements and the repairs leave
    // lasting changes.
    EntidadesTeste entidades;
    auto banco = entidades.entidadePropria();
    for (const QString& sql : preparo)
        banco->executar(sql);
    auto& v = entidades.objeto(uf, ano);
    // The list with the single text ERRO is a marker, not a report line: the call must throw, and
    // the queries below then check what the failed run left behind.
    if (linhas == QStringList{QStringLiteral("ERRO")}) {
        QVERIFY_THROWS_EXCEPTION(Excecao, v.VERIFICACOES_DESCON_DETALHE());
    } else {
        const QStringList lista = v.VERIFICACOES_DESCON_DETALHE();
        if (lista != linhas)
            qWarning().noquote() << lista.join(QStringLiteral("\n|"));
        QCOMPARE(lista, linhas);
    }
    // Checked after success and after failure, so an error must end its transaction before it
    // leaves the report.
    QVERIFY(!v.conexao()->emTransacao());
    // Reading through another connection shows what was really committed, not what the object's
    // own connection might still see.
    auto outra = entidades.entidadePropria();
    for (int i = 0; i < consultas.size(); ++i) {
        const PacoteDados r = outra->consultar(consultas[i]);
        // Each query has to return exactly one row; an empty result would otherwise be read past
        // its end in the next step.
        QCOMPARE(r.linhas.size(), 1);
        QCOMPARE(textoDeValor(r.linhas.first().first()), valores[i]);
    }
}

QTEST_MAIN(TstRelDetalhamento)
#include "tst_reldetalhamento.moc"
