// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The consistency report: each row changes the demo entity, runs the report
// and compares its lines; then the correction of carried-over commitments
// through the previous year's database, its marker and its rollback.
#include "entidadesteste.h"
#include "impressaoverificacoes.h"
#include "instalacao.h"
#include "valor.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Each data row builds its own demo databases, since the statements that prepare it and the
// correction change stored rows. The whole report is compared, not just a part, so a line that one
// step adds by mistake fails rows that are about another step.
class TstRelConsistencia : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected lines have Brazilian number formats such as 1.234.567,80. Setting the default
    // locale keeps code that uses it from depending on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    void relatorio_data();
    void relatorio();
    void fichasContadas_data();
    void fichasContadas();
    void correcao_data();
    void correcao();
    void impressao();
};

// Each row gives the state, the year, the statements that spoil the demo and the complete report
// expected. Two rows leave the report empty here because their lines name a record that is known
// only once the database exists.
void TstRelConsistencia::relatorio_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QStringList>("preparo");
    QTest::addColumn<QStringList>("linhas");

    // With 'C' the correction of extra-budget commitments counts as done and is skipped, so these
    // rows test the checks alone. correcao() tests the other values.
    const QString marcaFeita = QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = 'C'");
    // The unspoiled demo must give an empty list, which is the baseline for the rows that follow:
    // the lines they expect come from their own statements.
    QTest::newRow("consistent") << "QX" << "2020" << QStringList{marcaFeita} << QStringList{};
    QTest::newRow("negative dotation balance")
        << "QX" << "2020" << QStringList{marcaFeita, "UPDATE DESDIS SET SATUA = -1234.5 WHERE FICHA = 1"}
        << QStringList{"  ********************    URGENTE ***************************",
                       "  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!",
                       "  Providencie a correção da dotação através de decretos de suplementação ou com anulação de empenhos!!!",
                       "  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e com triggers de "
                       "verificação de saldos desligadas ou com mal funcionamento!!!",
                       "  O banco deve ser enviado ao suporte técnico ou Representação para correção e inspeção para verificar "
                       "possível correção do problema!!!",
                       "  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco possa ser enviado "
                       "para correção !!!",
                       "  ********************    URGENTE ***************************",
                       "Ficha n.º 1 --- Entidade: 2 --SALDO DE DOTAÇÃO -1.234,500", "", "", ""};
    // The first statement moves one commitment to 2021 and the second finds it again by that date,
    // so their order matters. The subquery picks the lowest key among budget fichas and leaves out
    // type EX.
    QTest::newRow("commitment outside the year, listed twice")
        << "QX" << "2020"
        << QStringList{marcaFeita, "UPDATE DESPES SET DATAE = '2021-01-02' WHERE PKEMP = (SELECT MIN(D.PKEMP) FROM DESPES D"
                                   " JOIN DESDIS F ON F.FICHA = D.FICHA WHERE F.EXTRA = 'N' AND D.TPEM <> 'EX')",
                       "UPDATE DESPES SET VADEM = 1234567.8 WHERE DATAE = '2021-01-02'"}
        << QStringList{};  // filled in the test from the commitment chosen
    // The lowest paid order loses its SUBORD rows and nothing else, so the order itself can still
    // be read for the expected line.
    QTest::newRow("paid order without commitments")
        << "QX" << "2020" << QStringList{marcaFeita, "DELETE FROM SUBORD WHERE ORDPG = (SELECT MIN(ORDPG) FROM ORDPAG WHERE COMP = 'S')"}
        << QStringList{};  // filled in the test
    // Ficha 2 gets 000 in one table and 999 in the other, and ficha 3 a different group. The FONRO
    // set to NULL on ficha 3 must not add a line of its own.
    QTest::newRow("RR 2018 modules diverge")
        << "RR" << "2018"
        << QStringList{marcaFeita, "UPDATE DESDIS SET VINCODIGO = '000' WHERE FICHA = 2",
                       "UPDATE DESORC SET VINCODIGO = '999' WHERE FICHA = 2",
                       "UPDATE DESORC SET FONGRUPO = '999', FONRO = NULL WHERE FICHA = 3"}
        << QStringList{"As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no módulo orçamento:",
                       "Ficha 2: \"Código\" do Código de Aplicação.",
                       "Ficha 3: \"Grupo\" da Fonte de Recurso."};
    // The same difference in the group goes unreported in 2017: for RR the comparison of the two
    // modules depends on the year.
    QTest::newRow("RR 2017 no module check")
        << "RR" << "2017" << QStringList{marcaFeita, "UPDATE DESORC SET FONGRUPO = '999' WHERE FICHA = 3"} << QStringList{};
}

// Prepares the database through one connection and runs the report through the object's own, so
// the changes must be committed by the time the report reads them.
void TstRelConsistencia::relatorio()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QStringList, preparo);
    QFETCH(QStringList, linhas);

    EntidadesTeste entidades(ano.toInt());
    auto banco = entidades.entidadePropria();
    // Statements run in the order listed; some rows rely on what an earlier one did.
    for (const QString& sql : preparo)
        banco->executar(sql);
    // The row is recognised by the start of its name. After a renaming this block would be skipped
    // and the empty list would be compared, so the names here and in the data must change
    // together.
    if (QByteArray(QTest::currentDataTag()).startsWith("commitment outside")) {
        const auto r = banco->consultar(QStringLiteral("SELECT NEMPG, TPEM FROM DESPES WHERE DATAE = '2021-01-02'"));
        // The date stands for one commitment only if no other row of the demo has it; a second
        // match would make the expected block incomplete.
        QCOMPARE(r.linhas.size(), 1);
        const QStringList bloco{QString(), QStringLiteral("ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!"),
                                QStringLiteral("SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o "
                                               "valor do empenho!"),
                                QStringLiteral("Empenho Numero %1-%2 no valor de 1.234.567,80 !")
                                    .arg(textoDeValor(r.linhas[0][0]), textoDeValor(r.linhas[0][1]))};
        // The report finds this commitment in two places: the block comes twice, with four empty
        // lines between the copies and three at the end.
        linhas = bloco + QStringList{QString(), QString(), QString(), QString()} + bloco
            + QStringList{QString(), QString(), QString()};
    }
    if (QByteArray(QTest::currentDataTag()).startsWith("paid order")) {
        // The subquery repeats the one in the prepared statement and so finds the same order. That
        // works because the deletion touched SUBORD and not ORDPAG.
        const auto r = banco->consultar(
            QStringLiteral("SELECT ORDPGSEQ, EMPRESA FROM ORDPAG WHERE ORDPG = (SELECT MIN(ORDPG) FROM ORDPAG WHERE COMP = 'S')"));
        linhas = QStringList{QStringLiteral("As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! "),
                             QStringLiteral("Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! "),
                             QStringLiteral("Ordem de Pagamento n.º %1 - Entidade: %2")
                                 .arg(textoDeValor(r.linhas[0][0]), textoDeValor(r.linhas[0][1]))};
    }
    auto& v = entidades.objeto(uf, ano);
    const QStringList lista = v.VERIFICACOES_COM_ERRO();
    // QCOMPARE on lists shows just the first difference, so the full report is printed before it
    // fails.
    if (lista != linhas)
        qWarning().noquote() << lista.join(QStringLiteral("\n|"));
    QCOMPARE(lista, linhas);
}

// A commitment counts if its ficha is a budget one, or an extra one on account 321110100. When the
// object has an entity, the ficha must belong to it as well. The rows cross these conditions.
void TstRelConsistencia::fichasContadas_data()
{
    QTest::addColumn<QString>("extra");    // the ficha's EXTRA
    QTest::addColumn<QString>("balco");    // the ficha's BALCO
    QTest::addColumn<int>("empresa");      // the ficha's entity
    QTest::addColumn<QString>("filtro");   // the object's entity ("" = all)
    QTest::addColumn<bool>("listado");     // steps 2 to 4 list the commitment

    QTest::newRow("budget ficha") << "N" << "" << 1 << "" << true;
    QTest::newRow("extra ficha of the payables") << "S" << "321110100" << 1 << "" << true;
    QTest::newRow("extra ficha of another account") << "S" << "218810101" << 1 << "" << false;
    // The empty account is stored as NULL. A comparison with NULL is not true in SQL, so the ficha
    // must fall out quietly.
    QTest::newRow("extra ficha without account") << "S" << "" << 1 << "" << false;
    QTest::newRow("budget ficha, its entity") << "N" << "" << 1 << "1" << true;
    // This row and the payables row for another entity belong together: the entity condition must
    // cover both kinds of ficha. If the OR between the kinds lost its brackets, one of the two
    // would be listed for the wrong entity.
    QTest::newRow("budget ficha, another entity") << "N" << "" << 1 << "2" << false;
    QTest::newRow("payables ficha, its entity") << "S" << "321110100" << 2 << "2" << true;
    QTest::newRow("payables ficha, another entity") << "S" << "321110100" << 2 << "1" << false;
    // A matching entity is not enough: an extra ficha of another account stays out.
    QTest::newRow("other extra ficha, its entity") << "S" << "218810101" << 2 << "2" << false;
}

// One commitment is built so that it is wrong in steps 2, 3 and 4 at once. The report then has
// either all three blocks or nothing, which shows whether the steps agree on which fichas count.
void TstRelConsistencia::fichasContadas()
{
    QFETCH(QString, extra);
    QFETCH(QString, balco);
    QFETCH(int, empresa);
    QFETCH(QString, filtro);
    QFETCH(bool, listado);

    EntidadesTeste entidades(2020);
    {
        // one commitment of 100 liquidated at 200 and paid at 300: negative in
        // each of the three steps
        auto banco = entidades.entidadePropria();
        // Keeps the correction step from running, so that it neither moves commitments nor adds
        // lines.
        banco->executar(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = 'C'"));
        // SATUA is 0 and not negative, so the check for negative dotation balances adds no line
        // for this ficha.
        banco->executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, SATUA) VALUES (9101, :empresa, :extra, :balco, 0)"),
                        {{QStringLiteral("empresa"), empresa},
                         {QStringLiteral("extra"), extra},
                         {QStringLiteral("balco"), balco.isEmpty() ? QVariant() : QVariant(balco)}});
        // MIN without a GROUP BY returns exactly one row, so one commitment is inserted, and it
        // borrows a CODIF that the demo already uses.
        banco->executar(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM)"
                                       " SELECT 9101, :empresa, 9101, MIN(CODIF), 9101, 'OR', '2020-03-02', 100 FROM DESPES"),
                        {{QStringLiteral("empresa"), empresa}});
        // The liquidation of 200 is twice the committed 100, which is what the last of the three
        // blocks reports.
        banco->executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (9101, 1, 'L', '2020-03-03', 200)"));
        banco->executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (9101, 2, 'P', '2020-03-04', 300)"));
    }
    // The call is made for its effect on the database; the object it returns has no entity filter
    // to choose and is not used.
    entidades.objeto(QStringLiteral("QX"), QStringLiteral("2020"));  // the demo's state and year in CADCLI
    // Declared before v so that it is destroyed after it: the owner handed to the constructor must
    // outlive the object on the stack.
    QObject dono;
    // Constructed directly because this test has to choose the entity filter. An empty filter must
    // stay empty, as checked next, and not turn into some default entity.
    TVerificacoesCadastro v(&dono, filtro, entidades.instalacao().caminhos().bancoAno,
                            entidades.instalacao().caminhos().bancoPcasp, false);
    QCOMPARE(v.empresa(), filtro);

    QStringList linhas;
    // When the commitment does not count, the whole report must be empty, so a heading without
    // items would fail too.
    if (listado) {
        const QString ent = QString::number(empresa);
        // The figures follow from 100 committed, 200 liquidated and 300 paid: to pay 100 - 300 =
        // -200, processed 200 - 300 = -100, not processed 100 - 200 = -100. The third block shows
        // the commitment number padded to six digits and breaks its line with bare carriage
        // returns.
        linhas = QStringList{
            QStringLiteral("Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação do "
                           "empenho e verifique a possível solução!"),
            QStringLiteral("EMPENHO:9101 A PAGAR:-200,00 A PAGAR PROCESSADO:-100,00 A PAGAR NÃO PROCESSADO: -100,00"),
            QStringLiteral("Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a "
                           "situação do empenho e verifique a possível solução!"),
            QStringLiteral("ENTIDADE:%1->   EMPENHO:9101     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:-100,00").arg(ent),
            QStringLiteral("Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes "
                           "empenhos! Tire a situação do empenho e verifique a possível solução!"),
            QStringLiteral("ENTIDADE:%1->   EMPENHO:009101/OR\r     EMPENHADO:100,00\r     LIQUIDADO:200,00\r\r").arg(ent),
            QString(), QString(), QString()};
    }
    const QStringList lista = v.VERIFICACOES_COM_ERRO();
    if (lista != linhas)
        qWarning().noquote() << lista.join(QStringLiteral("\n|"));
    QCOMPARE(lista, linhas);
    v.Destroy();
}

// Each row starts with commitment 3 on ficha 9002, and a correction moves it to 9003. The marker
// decides whether the step runs at all; the expected ficha and marker show whether it was
// completed, skipped or undone.
void TstRelConsistencia::correcao_data()
{
    QTest::addColumn<QString>("marca");    // CORR_EXTRA before
    QTest::addColumn<bool>("anterior");    // whether the previous year's database exists
    QTest::addColumn<QString>("extra");    // BALCO of the previous year's ficha
    QTest::addColumn<bool>("falha");       // the update is refused
    QTest::addColumn<int>("ficha");        // the commitment's ficha afterwards
    QTest::addColumn<QString>("marcaFim"); // CORR_EXTRA afterwards ("" = null)
    QTest::addColumn<QStringList>("linhas");

    const QStringList erro{QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***")};
    // The marker is empty and last year's ficha is on an account other than the payables one, so
    // the commitment moves and the marker becomes C in the same run.
    QTest::newRow("corrected") << "" << true << "218810101" << false << 9003 << "C" << QStringList{};
    // The data still calls for a correction, but the marker stops it, so ficha 9002 stays.
    QTest::newRow("already done") << "C" << true << "218810101" << false << 9002 << "C" << QStringList{};
    // V also stops the step and is left as it is: the run is neither repeated nor marked as done.
    QTest::newRow("interrupted run") << "V" << true << "218810101" << false << 9002 << "V" << QStringList{};
    // Account 321110100 is exempt. As nothing is corrected, the marker stays empty as well.
    QTest::newRow("payables account not corrected") << "" << true << "321110100" << false << 9002 << "" << QStringList{};
    // A missing file for the previous year is no error: the report has no line about it and the
    // marker stays empty.
    QTest::newRow("no previous database") << "" << false << "218810101" << false << 9002 << "" << QStringList{};
    // The refused update must undo the marker along with the ficha, so that a later run can try
    // again; the report then consists of the one error line.
    QTest::newRow("refused update rolls back") << "" << true << "218810101" << true << 9002 << "" << erro;
}

// Sets up the previous year, then the current one, runs the report once and reads the outcome from
// the database. The links are ficha account 601, present in both years, and commitment key 3.
void TstRelConsistencia::correcao()
{
    QFETCH(QString, marca);
    QFETCH(bool, anterior);
    QFETCH(QString, extra);
    QFETCH(bool, falha);
    QFETCH(int, ficha);
    QFETCH(QString, marcaFim);
    QFETCH(QStringList, linhas);

    EntidadesTeste entidades(2020);
    const Instalacao& c = entidades.instalacao().caminhos();
    if (!anterior)
        QVERIFY(QFile::remove(c.bancoAnterior));
    if (anterior) {
        if (!QFile::exists(c.bancoAnterior))
            criarBancoEntidade(c.bancoAnterior, 2019, true);
        // The connection lives only inside this block, so the file is no longer held by the test
        // when the report opens it.
        Conexao ant;
        ant.setDatabase(c.bancoAnterior);
        ant.conectar();
        // commitment 3 of 2019, open, on an extra-budget ficha of account 601
        ant.executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO) VALUES (9003, 1, 'S', 601, :balco)"),
                     {{QStringLiteral("balco"), extra}});
        // Committed 100 with nothing paid and nothing annulled leaves 100 open, which is what
        // makes the commitment one that is carried over.
        ant.executar(QStringLiteral("UPDATE DESPES SET FICHA = 9003, VADEM = 100, VAPAG = 0, ANULA = 0 WHERE PKEMP = 3"));
    }
    {
        auto banco = entidades.entidadePropria();
        // This is where the commitment should go: a ficha of the current year with the same
        // FICHA_EXTRA, 601, as last year's. Its number need not be the same for the link to hold,
        // though it is 9003 in both here.
        banco->executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, BALCO) VALUES (9003, 1, 'S', 601, '218810101')"));
        // PKEMPE holds the commitment's key in the previous year; without it the two records could
        // not be paired.
        banco->executar(QStringLiteral("UPDATE DESPES SET PKEMPE = 3 WHERE PKEMP = 3"));
        // An empty marker is stored as NULL, the state before any correction, and not as empty
        // text.
        banco->executar(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = :m"),
                        {{QStringLiteral("m"), marca.isEmpty() ? QVariant() : QVariant(marca)}});
        // The constraint makes the database itself refuse the move to 9003, so the failure comes
        // in the middle of the correction. It can be added because commitment 3 is still on 9002.
        if (falha)
            banco->executarDireto(QStringLiteral("ALTER TABLE DESPES ADD CONSTRAINT CK_TESTE_FICHA CHECK (FICHA <> 9003)"));
    }
    auto& v = entidades.objeto(QStringLiteral("QX"), QStringLiteral("2020"));
    QCOMPARE(v.VERIFICACOES_COM_ERRO(), linhas);
    // Holds for the corrected, skipped and refused rows alike: a transaction left open would keep
    // its changes invisible to others.
    QVERIFY(!v.conexao()->emTransacao());

    // A second connection sees committed data only, so it tells a real commit from a change that
    // exists just inside the object's transaction.
    auto outra = entidades.entidadePropria();
    QCOMPARE(textoDeValor(outra->consultar(QStringLiteral("SELECT FICHA FROM DESPES WHERE PKEMP = 3")).linhas[0][0]),
             QString::number(ficha));
    // A NULL marker reads back as empty text, which is how the data rows write it.
    QCOMPARE(textoDeValor(outra->consultar(QStringLiteral("SELECT CORR_EXTRA FROM CADCLI")).linhas[0][0]), marcaFim);
}

// Prints two items to a PDF and reads the text back. The first breaks its lines with a bare
// carriage return, as the report does, and the second with carriage return and line feed; both
// must become separate printed lines.
void TstRelConsistencia::impressao()
{
    // The folder and the PDF in it are deleted when the test ends, also when a check fails.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("consistencia.pdf"));
    imprimeVerificacoes({QStringLiteral("ENTIDADE:1->   EMPENHO:000412/OR\r     EMPENHADO:10,00\r\r"),
                         QStringLiteral("Ficha Desp. n.º 9002 --- Ficha Extra: 502  \r\nSolucao do item\r\n")},
                        QStringLiteral("Verificações"), DestinoRelatorio::Pdf, pdf);
    QProcess texto;
    // Needs the pdftotext program on the path; if it cannot be started, the wait returns false and
    // the test fails. The dash sends the text to standard output.
    texto.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(texto.waitForFinished());
    const QStringList linhas = QString::fromUtf8(texto.readAllStandardOutput()).split(u'\n');
    // the item's own line breaks survive; pdftotext collapses the blanks
    QVERIFY(linhas.contains(QStringLiteral("ENTIDADE:1-> EMPENHO:000412/OR")));
    // contains() compares whole lines, so this passes only if the text was moved to a line of its
    // own and not run on after the commitment number.
    QVERIFY(linhas.contains(QStringLiteral("EMPENHADO:10,00")));
    QVERIFY(linhas.contains(QStringLiteral("Solucao do item")));
}

QTEST_MAIN(TstRelConsistencia)
#include "tst_relconsistencia.moc"
