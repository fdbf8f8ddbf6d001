// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// CadastrosAuxiliares.xml: the bank accounts, the decrees and the bank
// reconciliation of the demo entities, with the problems they log. Every
// test works inside a transaction that is rolled back at its end.
#include "execucaocadastros.h"

#include "excecoes.h"
#include "funcoes.h"

#include <QRegularExpression>
#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

using namespace execucao;

namespace {

/// The values of every element nome in the text, in order; a name without
/// a prefix is the aux: one.
QStringList valoresDe(const QString& texto, const QString& nome)
{
    // A name that already has a colon is taken as it stands, so gen:numero keeps its prefix, while
    // valorConciliado becomes aux:valorConciliado.
    const QString completo = nome.contains(QLatin1Char(':')) ? nome : QStringLiteral("aux:") + nome;
    // The lazy group stops at the nearest closing tag; a greedy one could join neighbouring
    // elements of one line into a single value. The dot does not match a line break, so only
    // elements written on one line are found, and a self-closed empty element gives no entry at
    // all. Callers that count values depend on that.
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(QRegularExpression::escape(completo)));
    QStringList r;
    for (auto it = re.globalMatch(texto); it.hasNext();)
        r.append(it.next().captured(1));
    return r;
}

} // namespace

// QtTest runs the private slots in the order they are declared and pairs each test with the slot
// of the same name ending in _data, once per row. The tests share the environment in m_amb and
// follow one pattern: change the demo tables through executa, choose month and entity with
// preparaMes when January of the default entity is not wanted, run gera, then compare the text,
// the problem log and the final state of the section.
class TstCadastrosContas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void contasDeJaneiro();
    void contasPorEntidade_data();
    void contasPorEntidade();
    void contasPorEntidadeEConta();
    void contasComProblemas_data();
    void contasComProblemas();
    void caixaMalClassificado_data();
    void caixaMalClassificado();
    void contasDeMesPosterior();
    void decretos();
    void decretosComProblemas();
    void decretosDoMesmoDia();
    void conciliacaoDeJaneiro();
    void conciliacaoCaixaESemClassificacao();
    void conciliacaoComContaQueNaoCabe_data();
    void conciliacaoComContaQueNaoCabe();
    void valorConciliado_data();
    void valorConciliado();
    void itensDoMesmoDia();
    void itensIguais_data();
    void itensIguais();
    void registrosDoAnoUmaVez_data();
    void registrosDoAnoUmaVez();
    void mesesDeFechamento_data();
    void mesesDeFechamento();
    void arquivoBemFormado();

private:
    // Goes through the same connection the transaction of init was opened on, so what a test
    // inserts or updates here is visible to the run and is undone by cleanup.
    void executa(const QString& sql, const Parametros& p = {}) { dm->Conexao->executar(sql, p); }

    // Built once in initTestCase and released in cleanupTestCase. Its transaction is renewed for
    // every test and data row, but the object itself lives on, so state that is not in the
    // database has to be reset by hand.
    std::unique_ptr<AmbienteCadastros> m_amb;
};

// Runs once, before the first test. The variable is set before the environment is constructed, so
// nothing built there can miss it; arquivoBemFormado expects the namespace of the generated file
// to begin with this address.
void TstCadastrosContas::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteCadastros>();
}

// Called before each test and also before each row of a data-driven test, so rows cannot see each
// other's inserts.
void TstCadastrosContas::init()
{
    m_amb->prepara();
    // Questions recorded by an earlier test would break the checks on the whole list, such as the
    // empty one in contasDeJaneiro and the single question in caixaMalClassificado.
    m_amb->dialogos.limpar();
    // Opened last: the rollback in cleanup covers what is stored from here on, not what the
    // preparation above may have done.
    m_amb->transacao = std::make_unique<Transacao>(*dm->Conexao);
}

// QtTest calls this after a failed check too, so a test that returned early in the middle of its
// steps still has its changes undone.
void TstCadastrosContas::cleanup()
{
    m_amb->transacao.reset(); // rolls back what the test and the run stored
}

// Undoes initTestCase in reverse: the environment goes first, while the variable it was built
// under is still set.
void TstCadastrosContas::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

// The baseline of the default run: January, with no changes to the demo data. The whole text is
// compared, so a change in element order, indentation or zero padding fails here first.
void TstCadastrosContas::contasDeJaneiro()
{
    const QString texto = gera(*m_amb);
    QCOMPARE(elementos(texto, QStringLiteral("CadastroContaBancaria")),
             QStringLiteral("  <aux:CadastroContaBancaria>\n"
                            "    <aux:codigoBanco>000</aux:codigoBanco>\n"
                            "    <aux:codigoAgencia>000000</aux:codigoAgencia>\n"
                            "    <aux:numeroContBancaria>0000000000000</aux:numeroContBancaria>\n"
                            "    <aux:tipoContBancaria>0</aux:tipoContBancaria>\n"
                            "    <aux:descricaoContBancaria>CONTA CAIXA</aux:descricaoContBancaria>\n"
                            "    <aux:tipoDestRecursos>1</aux:tipoDestRecursos>\n"
                            "  </aux:CadastroContaBancaria>\n"
                            "  <aux:CadastroContaBancaria>\n"
                            "    <aux:codigoBanco>001</aux:codigoBanco>\n"
                            "    <aux:codigoAgencia>002417</aux:codigoAgencia>\n"
                            "    <aux:numeroContBancaria>0000000000101</aux:numeroContBancaria>\n"
                            "    <aux:tipoContBancaria>1</aux:tipoContBancaria>\n"
                            "    <aux:descricaoContBancaria>PREFEITURA-MOVIMENTO LIVRE</aux:descricaoContBancaria>\n"
                            "    <aux:tipoDestRecursos>1</aux:tipoDestRecursos>\n"
                            "  </aux:CadastroContaBancaria>\n"));
    // the account opened in March goes in March's file (contasDeMesPosterior)
    QCOMPARE(m_amb->lista.final(QStringLiteral("CadastroContaBancaria")), QStringLiteral("1/2"));
    // The number passed to erros selects whose problems are read: in these tests 5 goes with the
    // accounts, 6 with the decrees and 7 with the reconciliation. An empty list means nothing was
    // logged for that part.
    QCOMPARE(erros(*m_amb->geral, 5), QStringList());
    // A badly classified cash account makes the run ask a question (caixaMalClassificado); the
    // unchanged demo data must not cause one.
    QVERIFY(m_amb->dialogos.textos().isEmpty());
}

// One row per entity other than the prefecture, with the account number already padded to the
// thirteen digits of the file, so 150 is expected as 0000000000150.
void TstCadastrosContas::contasPorEntidade_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QString>("destino");
    QTest::newRow("câmara") << "2" << "0000000000150" << "CAMARA MUNICIPAL-DUODECIMO" << "1";
    QTest::newRow("fundo de saúde") << "3" << "0000000000205" << "FUNDO MUNICIPAL DE SAUDE-ATENCAO BASICA" << "13";
}

// Runs January again for another entity and checks that the accounts are filtered by it.
void TstCadastrosContas::contasPorEntidade()
{
    QFETCH(QString, empresa);
    // Same output folder and month as the default run; only the entity changes, so any difference
    // in the accounts comes from it.
    preparaMes(*m_amb, m_amb->saida.path(), 1, empresa);
    const QString contas = elementos(gera(*m_amb), QStringLiteral("CadastroContaBancaria"));
    // the entity's own account and the cash row, nothing of the others
    QCOMPARE(contas.count(QStringLiteral("<aux:CadastroContaBancaria>")), 2);
    QVERIFY(contas.contains(QStringLiteral("<aux:descricaoContBancaria>CONTA CAIXA</aux:descricaoContBancaria>")));
    QFETCH(QString, conta);
    QFETCH(QString, descricao);
    QFETCH(QString, destino);
    // The four lines are searched as one block, so the values must belong to the same account and
    // stand in this order. The account type is not a column of the data: it is 1 for entity 2 and
    // 2 for the other row, entity 3. The call replaces all four markers in one pass, so text put
    // in by one is not searched for the next.
    QVERIFY2(contas.contains(QStringLiteral("    <aux:numeroContBancaria>%1</aux:numeroContBancaria>\n"
                                            "    <aux:tipoContBancaria>%2</aux:tipoContBancaria>\n"
                                            "    <aux:descricaoContBancaria>%3</aux:descricaoContBancaria>\n"
                                            "    <aux:tipoDestRecursos>%4</aux:tipoDestRecursos>\n")
                                 .arg(conta, empresa == QStringLiteral("2") ? QStringLiteral("1") : QStringLiteral("2"),
                                      descricao, destino)),
             qPrintable(contas));
    // Account 101 belongs to the prefecture and would show up here if the entity filter were lost.
    QVERIFY(!contas.contains(QStringLiteral("0000000000101")));
}

void TstCadastrosContas::contasPorEntidadeEConta()
{
    // the accounts of entity 0 first, then the prefecture's, each by account
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, "
                           "TIPO, DT_INSERIR) VALUES ('900', 0, '001', '2417-3', '9001-0', 'CONSORCIO INTERMUNICIPAL', "
                           "'311210100', '111110200', '1', 'CM', '2020-01-01')"));
    // Inserted after account 900 although it must come out ahead of 101, so neither the order of
    // insertion nor the number alone can give the expected list.
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, "
                           "TIPO, DT_INSERIR) VALUES ('099', 1, '001', '2417-3', '0990-1', 'PREFEITURA - CONVENIOS', "
                           "'311210100', '111110200', '1', 'CM', '2020-01-01')"));
    const QString texto = gera(*m_amb);
    // Sorting by account alone would give 000, 099, 101, 900. Having 900 in front shows that the
    // entity is the first key; the cash row, all zeros, then heads the prefecture's accounts.
    QCOMPARE(valoresDe(elementos(texto, QStringLiteral("CadastroContaBancaria")), QStringLiteral("numeroContBancaria")),
             (QStringList{QStringLiteral("0000000000900"), QStringLiteral("0000000000000"), QStringLiteral("0000000000099"),
                          QStringLiteral("0000000000101")}));
}

// Each row changes the data of one extra account. The erro column holds the single problem
// expected in the log, empty when there is none, and descricao the title as it appears in the raw
// file.
void TstCadastrosContas::contasComProblemas_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("agencia");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("classificacao");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("descricao");
    const QString ok = QStringLiteral("FUNDO MUNICIPAL DE CULTURA");
    QTest::newRow("banco zero") << "777" << "000" << "1234-5" << ok << "1" << "NUMERO DO BANCO INVALIDO" << ok;
    // An empty bank is accepted while 000 is not, so the check rejects the zero bank rather than a
    // missing one.
    QTest::newRow("banco vazio passa") << "777" << "" << "1234-5" << ok << "1" << "" << ok;
    QTest::newRow("agência vazia") << "777" << "001" << "" << ok << "1" << "NUMERO DA AGENCIA INVALIDO" << ok;
    QTest::newRow("título vazio") << "777" << "001" << "1234-5" << "" << "1" << "TITULO DA CONTA INVALIDO" << "";
    QTest::newRow("título curto") << "777" << "001" << "1234-5" << "FMC" << "1" << "TITULO DA CONTA INVALIDO" << "FMC";
    QTest::newRow("sem classificação") << "777" << "001" << "1234-5" << ok << "" << "CLASSIF. QX NÃO INFORMADA" << ok;
    // Bank, agency, title and classification are all wrong here, yet one problem is expected: the
    // checks stop at the first, and the bank is checked first.
    QTest::newRow("vários problemas, o primeiro")
        << "777" << "000" << "" << "FMC" << "" << "NUMERO DO BANCO INVALIDO" << "FMC";
    QTest::newRow("conta de um dígito") << "7" << "001" << "1234-5" << ok << "1"
                                        << "CONTA INVÁLIDA, DEVE TER MAIS DE 1 DIGITO" << ok;
    // Double quotes are dropped, the apostrophe becomes a space and accents are removed. The
    // ampersand is kept and shows up escaped because the comparison is made on the raw text, not
    // on parsed XML.
    QTest::newRow("aspas, apóstrofo e e-comercial")
        << "777" << "001" << "1234-5" << "CONTA \"CULTURA\" D'ÁGUA & LAZER" << "1" << ""
        << "CONTA CULTURA D AGUA &amp; LAZER";
}

// Adds one account to the prefecture and checks both sides of a problem: the log gets it, and the
// account is still sent.
void TstCadastrosContas::contasComProblemas()
{
    QFETCH(QString, conta);
    QFETCH(QString, banco);
    QFETCH(QString, agencia);
    QFETCH(QString, titulo);
    QFETCH(QString, classificacao);
    QFETCH(QString, erro);
    QFETCH(QString, descricao);
    // Turns an empty test value into a database null. The bank is bound without it, because its
    // row is about an empty text and not about a null.
    const auto nuloSeVazio = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, "
                           "TIPO, DT_INSERIR) VALUES (:CONTA, 1, :BANCO, :AGENCIA, '8812-0', :RECUR, '311210100', "
                           "'111110200', :CLASSPI, 'CM', '2020-01-01')"),
            {{QStringLiteral("CONTA"), conta},
             {QStringLiteral("BANCO"), banco},
             {QStringLiteral("AGENCIA"), nuloSeVazio(agencia)},
             {QStringLiteral("RECUR"), nuloSeVazio(titulo)},
             {QStringLiteral("CLASSPI"), nuloSeVazio(classificacao)}});
    const QString contas = elementos(gera(*m_amb), QStringLiteral("CadastroContaBancaria"));
    // the account is written whatever its problems (with the cash row and 101)
    QCOMPARE(contas.count(QStringLiteral("<aux:CadastroContaBancaria>")), 3);
    // A missing title is written as a self-closed element, which the first search cannot match,
    // hence the second form for an empty description.
    QVERIFY2(contas.contains(QStringLiteral("<aux:descricaoContBancaria>%1</aux:descricaoContBancaria>").arg(descricao))
                 || (descricao.isEmpty() && contas.contains(QStringLiteral("<aux:descricaoContBancaria/>"))),
             qPrintable(contas));
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
    if (erro.isEmpty()) {
        // With no problem the state is 1/3 and with one it is 0/3: the first figure tells whether
        // the section went through without problems, the second counts the accounts written, which
        // is the same in both cases.
        QCOMPARE(erros(*m_amb->geral, 5), QStringList());
        QCOMPARE(m_amb->lista.final(QStringLiteral("CadastroContaBancaria")), QStringLiteral("1/3"));
    } else {
        // A row of the log reads section, account, problem and solution, divided by bars. The
        // account is shown as registered, 777 and not 0000000000777. Comparing the whole list also
        // proves that no second problem was logged for the same account.
        QCOMPARE(erros(*m_amb->geral, 5),
                 QStringList{QStringLiteral("CADASTRO DE CONTA BANCARIA|%1|%2|%3").arg(conta, erro, solucao)});
        QCOMPARE(m_amb->lista.final(QStringLiteral("CadastroContaBancaria")), QStringLiteral("0/3"));
    }
}

// The question is whether to interrupt the run, so No means carry on and Yes means stop.
void TstCadastrosContas::caixaMalClassificado_data()
{
    QTest::addColumn<int>("resposta");
    QTest::newRow("segue") << int(BotaoNao);
    QTest::newRow("interrompe") << int(BotaoSim);
}

// Covers both answers to the question asked when the cash account is classified as something else.
// The dialog text and the log are checked after the branches because they must be the same
// whichever button is pressed.
void TstCadastrosContas::caixaMalClassificado()
{
    QFETCH(int, resposta);
    // Account 100 is the cash account, whose type in the file is 0; giving it the 1 that account
    // 101 has is what provokes the question.
    executa(QStringLiteral("UPDATE DESCON SET CLASSPI = '1' WHERE CONTA = '100'"));
    // The folder outlives a single test, so a file left by an earlier one would spoil the check
    // that an interrupted run writes nothing. The path is joined without a separator, so pasta has
    // to end in one.
    QFile::remove(m_amb->geracao.pasta + QStringLiteral("CadastrosAuxiliares.xml"));
    // The answer must be queued before gera, because the question comes up during the run.
    m_amb->dialogos.responder({resposta});
    QString texto;
    if (resposta == BotaoSim) {
        // Answering Yes ends the run with Abortar, and the file must not exist afterwards, not
        // even in part.
        QVERIFY_THROWS_EXCEPTION(Abortar, gera(*m_amb));
        QVERIFY(!QFile::exists(m_amb->geracao.pasta + QStringLiteral("CadastrosAuxiliares.xml")));
    } else {
        texto = gera(*m_amb);
        // the cash row is still the synthetic one (with account 101; 160 is of March)
        QCOMPARE(elementos(texto, QStringLiteral("CadastroContaBancaria")).count(QStringLiteral("<aux:CadastroContaBancaria>")), 2);
        QCOMPARE(m_amb->lista.final(QStringLiteral("CadastroContaBancaria")), QStringLiteral("0/2"));
    }
    QCOMPARE(m_amb->dialogos.textos(),
             QStringList{QStringLiteral("Erro na Classificação da Conta Caixa, Será Necessário Corrigir e Relançar o Diário.")
                         + QuebraLinha() + QuebraLinha() + QStringLiteral("Deseja Interromper a Geração dos Arquivos?")});
    // Expected for both answers, so the problem has to be in the log before the run is abandoned;
    // logging it after the question was answered with Yes would lose it.
    QCOMPARE(erros(*m_amb->geral, 5),
             QStringList{QStringLiteral("CADASTRO DE CONTA BANCARIA|100|CLASSIF. QX INVÁLIDA PARA CONTA CAIXA, ENTIDADE [1]|"
                                        "NO CONTAS, CONTAS CORRENTES, MANUTENCAO, MUDE PARA O TIPO \"CONTA PADRÃO\", "
                                        "ATENÇÃO: SERÁ NECESSÁRIO REFAZER OS LANÇAMENTOS DO DIÁRIO/RAZÃO.")});
}

// Walks through March and April in one transaction, so each step builds on the accounts inserted
// by the steps before it. From February on, a month is meant to carry what was opened in it, not
// the full list again.
void TstCadastrosContas::contasDeMesPosterior()
{
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    // March sends the account opened in March, without a cash row
    const QString marco = elementos(gera(*m_amb), QStringLiteral("CadastroContaBancaria"));
    QCOMPARE(marco.count(QStringLiteral("<aux:CadastroContaBancaria>")), 1);
    QVERIFY(marco.contains(QStringLiteral("<aux:numeroContBancaria>0000000000160</aux:numeroContBancaria>")));
    // nothing new in April
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 4);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("CadastroContaBancaria")), QString());
    // With nothing to send the first figure is 3, which sets an empty month apart from 1, sent
    // without problems, and 0, sent with problems.
    QCOMPARE(m_amb->lista.final(QStringLiteral("CadastroContaBancaria")), QStringLiteral("3/0"));

    // a new account in April is sent alone
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, "
                           "TIPO, DT_INSERIR) VALUES ('310', 1, '104', '0931-0', '1450-2', 'FUNDEB 70% - MAGISTÉRIO', "
                           "'311210100', '111110200', '2', 'FU', '2020-04-16')"));
    // Drops the events of the empty April run, so the state read below can only come from the run
    // that follows.
    m_amb->lista.eventos.clear();
    // Shows where the fields come from: agency 0931-0 loses its check digit and is padded to
    // 000931, and the account number is CONTA, 310, not the bank's own number 1450-2 in CONTAC. In
    // the title the spaces around the hyphen and the accent go, but the percent sign stays.
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("CadastroContaBancaria")),
             QStringLiteral("  <aux:CadastroContaBancaria>\n"
                            "    <aux:codigoBanco>104</aux:codigoBanco>\n"
                            "    <aux:codigoAgencia>000931</aux:codigoAgencia>\n"
                            "    <aux:numeroContBancaria>0000000000310</aux:numeroContBancaria>\n"
                            "    <aux:tipoContBancaria>2</aux:tipoContBancaria>\n"
                            "    <aux:descricaoContBancaria>FUNDEB 70%-MAGISTERIO</aux:descricaoContBancaria>\n"
                            "    <aux:tipoDestRecursos>3</aux:tipoDestRecursos>\n"
                            "  </aux:CadastroContaBancaria>\n"));
    QCOMPARE(m_amb->lista.final(QStringLiteral("CadastroContaBancaria")), QStringLiteral("1/1"));

    // a cash account opened in April brings the cash row back
    executa(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, CONTAC, RECUR, BALCO, BALCO_TCE, CLASSPI, "
                           "TIPO, DT_INSERIR) VALUES ('311', 1, '000', '0000', '0', 'CAIXA DO ALMOXARIFADO', '311110100', "
                           "'111110100', '0', 'CM', '2020-04-20')"));
    // The month is still April, so account 310 is sent again next to the cash row, which makes
    // two.
    const QString contas = elementos(gera(*m_amb), QStringLiteral("CadastroContaBancaria"));
    QCOMPARE(contas.count(QStringLiteral("<aux:CadastroContaBancaria>")), 2);
    QVERIFY(contas.contains(QStringLiteral("<aux:descricaoContBancaria>CONTA CAIXA</aux:descricaoContBancaria>")));
    // The cash row has fixed contents: account 311 causes it to be written, but its own title must
    // not appear.
    QVERIFY(!contas.contains(QStringLiteral("ALMOXARIFADO")));
}

// Runs January, March and February in that order. Going back a month shows that the choice depends
// on the month being generated and not on which decrees an earlier run has already sent.
void TstCadastrosContas::decretos()
{
    // Markers: decree number, law number, date of the decree and date of publication. The year is
    // fixed because every decree compared here, and the law beside it, is of 2020.
    const QString decreto = QStringLiteral(
        "  <aux:Decreto>\n"
        "    <aux:numeroDecreto>\n"
        "      <gen:numero>%1</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroDecreto>\n"
        "    <aux:numeroLeiQueAutorizou>\n"
        "      <gen:numero>%2</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroLeiQueAutorizou>\n"
        "    <aux:dataDecreto>%3</aux:dataDecreto>\n"
        "    <aux:dataPublDecreto>%4</aux:dataPublDecreto>\n"
        "    <aux:tipoPublicacao>1</aux:tipoPublicacao>\n"
        "  </aux:Decreto>\n");
    // January's decree names no law: the budget law's number goes
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Decreto")),
             decreto.arg(QStringLiteral("00000012"), QStringLiteral("00001268"), QStringLiteral("2020-01-20"),
                         QStringLiteral("2020-01-21")));
    QCOMPARE(m_amb->lista.final(QStringLiteral("Decreto")), QStringLiteral("1/1"));
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    // This decree goes with law 1302, so the budget law's 1268 used in January is a fallback and
    // does not replace a law that is given.
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Decreto")),
             decreto.arg(QStringLiteral("00000031"), QStringLiteral("00001302"), QStringLiteral("2020-03-04"),
                         QStringLiteral("2020-03-05")));
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Decreto")), QString());
    QCOMPARE(m_amb->lista.final(QStringLiteral("Decreto")), QStringLiteral("3/0"));
    // Checked once at the end for all three runs: falling back on the budget law must not be
    // logged as a problem.
    QCOMPARE(erros(*m_amb->geral, 6), QStringList());
}

// Spoils one decree of the demo and adds a second with another defect. Like the accounts, both are
// still written, and the log gets one row for each.
void TstCadastrosContas::decretosComProblemas()
{
    executa(QStringLiteral("UPDATE CADDECRETO SET DATAPUB = NULL WHERE DECRETONUM = '012'"));
    executa(QStringLiteral("INSERT INTO CADDECRETO (CODIGO, DECRETONUM, LEI, DTLAN, DATAPUB) "
                           "VALUES (9, '015', '', '2020-01-30', '2020-01-31')"));
    const QString texto = elementos(gera(*m_amb), QStringLiteral("Decreto"));
    QCOMPARE(texto.count(QStringLiteral("<aux:Decreto>")), 2);
    // A null publication date does not leave the element out; it is written as this fixed date,
    // and the log row below is what tells the user about it.
    QVERIFY(texto.contains(QStringLiteral("<aux:dataPublDecreto>1899-12-30</aux:dataPublDecreto>")));
    QVERIFY(texto.contains(QStringLiteral("<gen:numero>00000000</gen:numero>")));
    const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO");
    // The log shows the decree number as registered, 012, where the file has it padded to
    // 00000012. The rows follow the order of the decrees.
    QCOMPARE(erros(*m_amb->geral, 6),
             (QStringList{QStringLiteral("DECRETOS|012|DATA DA PUBLICAÇÃO DO DECRETO INVALIDA|") + solucao,
                          QStringLiteral("DECRETOS|015|NUMERO DA LEI INVALIDO|") + solucao}));
    QCOMPARE(m_amb->lista.final(QStringLiteral("Decreto")), QStringLiteral("0/2"));
}

void TstCadastrosContas::decretosDoMesmoDia()
{
    // two decrees of one number and day: by their key, whatever the order
    // they were registered in
    executa(QStringLiteral("INSERT INTO CADDECRETO (CODIGO, DECRETONUM, LEI, DTLAN, DATAPUB) "
                           "VALUES (9, '014', '1.400', '2020-01-22', '2020-01-23')"));
    // Key 8 is inserted after key 9, so reading the rows in the order of insertion would put law
    // 1400 before 1399 and fail.
    executa(QStringLiteral("INSERT INTO CADDECRETO (CODIGO, DECRETONUM, LEI, DTLAN, DATAPUB) "
                           "VALUES (8, '014', '1.399', '2020-01-22', '2020-01-23')"));
    const QString texto = elementos(gera(*m_amb), QStringLiteral("Decreto"));
    // Every decree gives two values, its own number and then its law, so the six values are three
    // decrees. The dot in a law number is removed: 1.399 becomes 00001399. The prefix is passed
    // because these elements are not aux ones.
    QCOMPARE(valoresDe(texto, QStringLiteral("gen:numero")),
             (QStringList{QStringLiteral("00000012"), QStringLiteral("00001268"), QStringLiteral("00000014"),
                          QStringLiteral("00001399"), QStringLiteral("00000014"), QStringLiteral("00001400")}));
}

// The run stores the month's items in TELMIR_CONCILIA and numbers the file from the keys given
// there, so the table is read after gera and the expected text is built from it.
void TstCadastrosContas::conciliacaoDeJaneiro()
{
    const QString texto = elementos(gera(*m_amb), QStringLiteral("ConciliacaoBancaria"));
    const PacoteDados ids = dm->Conexao->consultar(
        QStringLiteral("SELECT ID FROM TELMIR_CONCILIA WHERE REF = '01.2020' AND EMPRESA = 1 ORDER BY ID"));
    QCOMPARE(ids.linhas.size(), 5);
    // The first key is not known beforehand. The test takes it from the table and requires the
    // others to follow without a gap: if it were 41, the five items would be numbered 41 to 45.
    const int primeiro = ids.linhas.first().value(0).toInt();
    // The account has twelve digits here against thirteen in the account register, so the two
    // expected forms of account 101 cannot be exchanged. The space before the closing tag of the
    // description is part of the expected text.
    const QString item = QStringLiteral(
        "  <aux:ConciliacaoBancaria>\n"
        "    <aux:codigoBanco>001</aux:codigoBanco>\n"
        "    <aux:codigoAgencia>002417</aux:codigoAgencia>\n"
        "    <aux:numeroContBancaria>000000000101</aux:numeroContBancaria>\n"
        "    <aux:tipoContBancaria>1</aux:tipoContBancaria>\n"
        "    <aux:numeroSequencial>%1</aux:numeroSequencial>\n"
        "    <aux:tipoConcBancaria>%2</aux:tipoConcBancaria>\n"
        "    <aux:descricaoSobrValoConciliado>%3 COMPLEMENTO DE HISTORICO - COMPLEMENTO DE HISTORICO - COMPLEMENTO DE "
        "HISTORICO </aux:descricaoSobrValoConciliado>\n"
        "    <aux:dataFatoConciliado>%4</aux:dataFatoConciliado>\n"
        "    <aux:numeroChequedocumento>%5</aux:numeroChequedocumento>\n"
        "    <aux:numeroDocDebiAutomatico>00000000000</aux:numeroDocDebiAutomatico>\n"
        "    <aux:valorConciliado>%6</aux:valorConciliado>\n"
        "  </aux:ConciliacaoBancaria>\n");
    // Pads to eight digits, so a first key of 41 gives 00000043 for the third item.
    const auto n = [primeiro](int i) { return QStringLiteral("%1").arg(primeiro + i, 8, 10, QLatin1Char('0')); };
    // by date, the statement balance last on its day; numbered as stored
    QCOMPARE(texto,
             item.arg(n(0), QStringLiteral("3"), QStringLiteral("CHEQUE 125-PAPELARIA NORTE COMERCIO LTDA"),
                      QStringLiteral("2020-01-01"), QStringLiteral("000125"), QStringLiteral("0000000002000.00"))
                 + item.arg(n(1), QStringLiteral("2"), QStringLiteral("TARIFA BANCARIA DE JANEIRO NAO CONTABILIZADA"),
                            QStringLiteral("2020-01-01"), QStringLiteral("000000"), QStringLiteral("0000000000049.90"))
                 + item.arg(n(2), QStringLiteral("4"), QStringLiteral("DEPOSITO DE ALUGUEL DO MERCADO MUNICIPAL"),
                            QStringLiteral("2020-01-01"), QStringLiteral("000000"), QStringLiteral("0000000001200.00"))
                 + item.arg(n(3), QStringLiteral("5"), QStringLiteral("RENDIMENTO DE APLICACAO AUTOMATICA NAO CONTABILIZADO"),
                            QStringLiteral("2020-01-01"), QStringLiteral("000000"), QStringLiteral("0000000000512.37"))
                 + item.arg(n(4), QStringLiteral("1"), QStringLiteral("SALDO CONFORME EXTRATO BANCARIO"),
                            QStringLiteral("2020-01-31"), QStringLiteral("000000"), QStringLiteral("0000000410907.84")));
    QCOMPARE(m_amb->lista.final(QStringLiteral("ConciliacaoBancaria")), QStringLiteral("1/5"));
    QCOMPARE(erros(*m_amb->geral, 7), QStringList());

    // the health fund's run sends its own account only, stored under its code
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 1, QStringLiteral("3"));
    const QString fundo = elementos(gera(*m_amb), QStringLiteral("ConciliacaoBancaria"));
    QCOMPARE(fundo.count(QStringLiteral("<aux:ConciliacaoBancaria>")), 1);
    QVERIFY(fundo.contains(QStringLiteral("<aux:codigoBanco>104</aux:codigoBanco>\n"
                                          "    <aux:codigoAgencia>000931</aux:codigoAgencia>\n"
                                          "    <aux:numeroContBancaria>000000000205</aux:numeroContBancaria>\n"
                                          "    <aux:tipoContBancaria>2</aux:tipoContBancaria>")));
    // The prefecture's five rows are gone after this run: what is kept for a month is the latest
    // run of one entity, not one set per entity. Anything that needs the stored numbers of an
    // entity has to read them before another entity is run.
    QCOMPARE(linhas(QStringLiteral("SELECT EMPRESA, COUNT(*) FROM TELMIR_CONCILIA WHERE REF = '01.2020' GROUP BY EMPRESA")),
             QStringList{QStringLiteral("3|1")});
}

// Two exceptions to the account data of an item: the cash account, which goes with zeros
// throughout, and an account with no classification, which cannot supply its type.
void TstCadastrosContas::conciliacaoCaixaESemClassificacao()
{
    // the cash account's statement, and account 101 not classified
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI, SALDO) "
                           "VALUES (90, '100', 0, 'SALDO DO CAIXA', '2020-01-31', 350.00, 350.00)"));
    executa(QStringLiteral("UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '101'"));
    const QString texto = elementos(gera(*m_amb), QStringLiteral("ConciliacaoBancaria"));
    QVERIFY2(texto.contains(QStringLiteral("    <aux:codigoBanco>000</aux:codigoBanco>\n"
                                           "    <aux:codigoAgencia>000000</aux:codigoAgencia>\n"
                                           "    <aux:numeroContBancaria>000000000000</aux:numeroContBancaria>\n"
                                           "    <aux:tipoContBancaria>0</aux:tipoContBancaria>\n")),
             qPrintable(texto));
    // The missing type is written as X in all five items of account 101, so none of them is left
    // out.
    QCOMPARE(texto.count(QStringLiteral("<aux:tipoContBancaria>X</aux:tipoContBancaria>")), 5);
    // Five items are affected but one row is expected, since the problem is reported once for the
    // account. The account is shown in its padded form here.
    QCOMPARE(erros(*m_amb->geral, 7),
             QStringList{QStringLiteral("CONCILIAÇÃO BANCARIA|000000000101|CLASSIF. QX NÃO INFORMADA|"
                                        "INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO")});
    // Six items: the five of account 101 and the cash balance added above.
    QCOMPARE(m_amb->lista.final(QStringLiteral("ConciliacaoBancaria")), QStringLiteral("0/6"));
}

// One row exceeds the three digits of the bank, the other the twelve of the account. The second is
// measured without its hyphen: 123456789012-3 becomes 1234567890123, which has thirteen.
void TstCadastrosContas::conciliacaoComContaQueNaoCabe_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<QString>("erro");
    QTest::newRow("banco de quatro dígitos")
        << "102" << "0001" << "(BANCO 0001, AGÊNCIA 002417, CONTA 000000000102)";
    QTest::newRow("conta de treze caracteres")
        << "123456789012-3" << "001" << "(BANCO 001, AGÊNCIA 002417, CONTA 1234567890123)";
}

// Unlike the other problems, this one keeps the items out of the file: cutting a number to fit
// would name a different account.
void TstCadastrosContas::conciliacaoComContaQueNaoCabe()
{
    QFETCH(QString, conta);
    QFETCH(QString, banco);
    QFETCH(QString, erro);
    insereContaComExtrato(conta, banco);
    // Cleared first, so that finding it set at the end proves this run set it.
    m_amb->geral->ComErro = false;
    const QString texto = gera(*m_amb);
    // the other account's month is sent whole; this one is logged, not sent
    const QString itens = elementos(texto, QStringLiteral("ConciliacaoBancaria"));
    // Both counts being five shows that every item sent belongs to account 101.
    QCOMPARE(itens.count(QStringLiteral("<aux:ConciliacaoBancaria>")), 5);
    QCOMPARE(itens.count(QStringLiteral("<aux:numeroContBancaria>000000000101</aux:numeroContBancaria>")), 5);
    // The log names the account as registered, hyphen included, and gives in brackets the values
    // that were measured, so the user can see which one is too long.
    QCOMPARE(erros(*m_amb->geral, 7),
             QStringList{QStringLiteral("CONCILIAÇÃO BANCARIA|%1|BANCO, AGÊNCIA OU CONTA MAIOR QUE O ACEITO NA "
                                        "CONCILIAÇÃO %2: ITENS DA CONTA NÃO ENVIADOS|INFORME NO MODULO CONTAS MENU "
                                        "CONTAS CORRENTES, MANUTENCAO")
                             .arg(conta, erro)});
    // The items held back are not counted, so the total stays at five while the first figure turns
    // to 0.
    QCOMPARE(m_amb->lista.final(QStringLiteral("ConciliacaoBancaria")), QStringLiteral("0/5"));
    QVERIFY(m_amb->geral->ComErro);
}

// Amounts around the limit of the field, which takes thirteen digits, a point and two decimals.
void TstCadastrosContas::valorConciliado_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("registrado"); // the log's row, %1 the item's number; none when empty
    // The marker occurs twice, for the item in the second column and again in the message; one
    // call of arg fills both.
    const QString largo = QStringLiteral("CONCILIAÇÃO BANCARIA|000000000101 Nº %1|VALOR CONCILIADO MAIOR QUE O ACEITO "
                                         "PELO LAYOUT (aux:valorConciliado), Nº SEQUENCIAL = %1|VERIFIQUE O VALOR DO "
                                         "ITEM NA CONCILIAÇÃO BANCÁRIA DA CONTA");
    QTest::newRow("o maior que cabe") << "9999999999999.99" << "9999999999999.99" << QString();
    // The first amount with fourteen digits before the point. It is written whole and logged,
    // because cutting a digit would send a different and believable amount.
    QTest::newRow("largo demais, inteiro e registrado") << "10000000000000.00" << "10000000000000.00" << largo;
    QTest::newRow("muito largo") << "123456789012345.67" << "123456789012345.67" << largo;
    // the layout has no sign: the amount goes without it, logged
    QTest::newRow("negativo") << "-20.00" << "0000000000020.00"
                              << QStringLiteral("CONCILIAÇÃO BANCARIA|NEGATIVO:000000000101 Nº %1|VALOR NEGATIVO (-20,00) "
                                                "EM aux:valorConciliado, CONTA 000000000101, Nº SEQUENCIAL = %1: O LEIAUTE "
                                                "NÃO TEM SINAL E O VALOR SEGUE SEM ELE|VERIFIQUE O VALOR DO ITEM NA "
                                                "CONCILIAÇÃO BANCÁRIA DA CONTA");
}

// Adds one item with the amount of the row, so the five usual items are there as well and six
// values are expected.
void TstCadastrosContas::valorConciliado()
{
    QFETCH(QString, valor);
    QFETCH(QString, escrito);
    QFETCH(QString, registrado);
    // The amount is bound as text and converted by the database: a floating-point parameter could
    // not be relied on to hold all seventeen digits of 123456789012345.67.
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI) "
                           "VALUES (92, '101', 4, 'DEPOSITO DA TRANSFERENCIA', '2020-01-31', CAST(:VALOR AS NUMERIC(18, 2)))"),
            {{QStringLiteral("VALOR"), valor}});
    m_amb->geral->ComErro = false;
    const QString texto = gera(*m_amb);
    const QStringList valores =
        valoresDe(elementos(texto, QStringLiteral("ConciliacaoBancaria")), QStringLiteral("valorConciliado"));
    QCOMPARE(valores.size(), 6);
    QVERIFY2(valores.contains(escrito), qPrintable(valores.join(QLatin1Char(' '))));
    // The item's number is given during the run, so it is looked up by the description, which no
    // other item has, to complete the expected log row.
    const PacoteDados item = dm->Conexao->consultar(
        QStringLiteral("SELECT CONTA, ID FROM TELMIR_CONCILIA WHERE REF = '01.2020' AND DESCRICAO = 'DEPOSITO DA TRANSFERENCIA'"));
    // Guards the access to the first row below: with no row stored, reading it would be invalid.
    QCOMPARE(item.linhas.size(), 1);
    const QString sequencial = QStringLiteral("%1").arg(item.linhas.first().value(1).toInt(), 8, 10, QLatin1Char('0'));
    if (!registrado.isEmpty()) {
        QCOMPARE(erros(*m_amb->geral, 7), QStringList{registrado.arg(sequencial)});
        QCOMPARE(m_amb->lista.final(QStringLiteral("ConciliacaoBancaria")), QStringLiteral("0/6"));
        QVERIFY(m_amb->geral->ComErro);
    } else {
        QCOMPARE(erros(*m_amb->geral, 7), QStringList());
        QCOMPARE(m_amb->lista.final(QStringLiteral("ConciliacaoBancaria")), QStringLiteral("1/6"));
    }
}

// Numbers go out in the file, so they must not depend on the order in which the rows happen to be
// read.
void TstCadastrosContas::itensDoMesmoDia()
{
    // two deposits of one account and day, registered out of order: the
    // snapshot numbers them by their description, so every run alike
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI) "
                           "VALUES (91, '101', 4, 'DEPOSITO B', '2020-01-29', 10.00)"));
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI) "
                           "VALUES (92, '101', 4, 'DEPOSITO A', '2020-01-29', 20.00)"));
    gera(*m_amb);
    // DEPOSITO A must have the lower key although it was registered second, with 92 against 91.
    // The rent deposit belongs to the demo data and is listed because it is of the same type.
    QCOMPARE(linhas(QStringLiteral("SELECT DESCRICAO FROM TELMIR_CONCILIA WHERE REF = '01.2020' AND TIPOCONCILIA = '4' "
                                   "ORDER BY ID")),
             (QStringList{QStringLiteral("DEPOSITO A"), QStringLiteral("DEPOSITO B"),
                          QStringLiteral("DEPOSITO DE ALUGUEL DO MERCADO MUNICIPAL")}));
}

void TstCadastrosContas::itensIguais_data()
{
    QTest::addColumn<int>("grupo");
    QTest::addColumn<int>("quantos");
    QTest::newRow("duas tarifas") << 1 << 2;
    QTest::newRow("três tarifas") << 1 << 3;
    QTest::newRow("dois depósitos") << 4 << 2;
}

// Fails if the run ever merges rows that look alike, for example by selecting distinct rows or by
// matching stored items on their written columns. Two equal bank charges are two real movements
// and both have to be reconciled.
void TstCadastrosContas::itensIguais()
{
    QFETCH(int, grupo);
    QFETCH(int, quantos);
    // items of one account, day and amount, equal in every column written:
    // only their own keys differ
    for (int i = 0; i < quantos; ++i)
        executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, DEBIT) "
                               "VALUES (:ID, '101', :GRUPO, 'TARIFA REPETIDA', '2020-01-29', 52.40)"),
                {{QStringLiteral("ID"), 93 + i}, {QStringLiteral("GRUPO"), grupo}});
    const QString texto = gera(*m_amb);
    // each is stored and sent as its own item
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_CONCILIA WHERE REF = '01.2020' AND DESCRICAO = 'TARIFA REPETIDA'")),
             QStringList{QString::number(quantos)});
    // The description occurs once in each item, so counting it counts the items sent.
    QCOMPARE(elementos(texto, QStringLiteral("ConciliacaoBancaria")).count(QStringLiteral("TARIFA REPETIDA")), quantos);
    QCOMPARE(erros(*m_amb->geral, 7), QStringList());
}

// Each row names an element of the file and the line that identifies one registration in it, all
// of them made in March.
void TstCadastrosContas::registrosDoAnoUmaVez_data()
{
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("codigo");
    // the demo's registrations of 2 March
    QTest::newRow("unidade") << "UnidadeOrcamentaria" << "<aux:codigoUnidOrcamentaria>021000</aux:codigoUnidOrcamentaria>";
    QTest::newRow("programa") << "Programa" << "<aux:codigoPrograma>0007</aux:codigoPrograma>";
    QTest::newRow("ação") << "Acao" << "<aux:codigoAcao>2020</aux:codigoAcao>";
    QTest::newRow("conta bancária") << "CadastroContaBancaria" << "<aux:numeroContBancaria>0000000000160</aux:numeroContBancaria>";
}

// Applies one rule to four kinds of registration: January takes everything up to its end, a later
// month takes what was registered in it, and a missing date counts as January. Together these send
// a registration in one file of the year.
void TstCadastrosContas::registrosDoAnoUmaVez()
{
    QFETCH(QString, elemento);
    QFETCH(QString, codigo);
    // January sends what was registered up to its end; a registration of
    // March goes in March's file only
    QVERIFY(!elementos(gera(*m_amb), elemento).contains(codigo));
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    QVERIFY(elementos(gera(*m_amb), elemento).contains(codigo));
    // and one without a date goes in January
    executa(QStringLiteral("UPDATE TABUNIDADE SET DT_INSERIR = NULL WHERE CODLO = '021000'"));
    executa(QStringLiteral("UPDATE TABPROGRAMA SET DT_INSERIR = NULL WHERE PROGRAMA = '0007'"));
    executa(QStringLiteral("UPDATE TABPROJATIV SET DT_INSERIR = NULL WHERE PROJATIV = '2020'"));
    executa(QStringLiteral("UPDATE DESCON SET DT_INSERIR = NULL WHERE CONTA = '160'"));
    // The month is still March, so the registration must have left that file as soon as its date
    // was removed; otherwise it would be sent twice.
    QVERIFY(!elementos(gera(*m_amb), elemento).contains(codigo));
    // Back to January, whose file lacked the registration at the start of the test and now has to
    // contain it.
    preparaMes(*m_amb, m_amb->saida.path(), 1);
    QVERIFY(elementos(gera(*m_amb), elemento).contains(codigo));
}

// Months after December, used for closing the year.
void TstCadastrosContas::mesesDeFechamento_data()
{
    QTest::addColumn<int>("mes");
    QTest::newRow("13") << 13;
    QTest::newRow("14") << 14;
}

// The closing runs send one thing, the balance of each reconciled account at the end of December,
// and none of the registers that belong to a normal month.
void TstCadastrosContas::mesesDeFechamento()
{
    QFETCH(int, mes);
    // a pending item of December, which the closing runs leave out
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, DEBIT) "
                           "VALUES (91, '101', 1, 'TARIFA DE DEZEMBRO', '2020-12-30', 52.00)"));
    preparaMes(*m_amb, m_amb->saida.path(), mes);
    const QString texto = gera(*m_amb);
    // only the reconciliation runs
    QCOMPARE(m_amb->lista.eventos.first(), QStringLiteral("+ConciliacaoBancaria"));
    // The section leaves two events of its own, so a total of two means that no other section
    // started.
    QCOMPARE(m_amb->lista.eventos.size(), 2);
    const QString itens = elementos(texto, QStringLiteral("ConciliacaoBancaria"));
    QCOMPARE(itens.count(QStringLiteral("<aux:ConciliacaoBancaria>")), 1);
    QVERIFY(itens.contains(QStringLiteral("<aux:tipoConcBancaria>1</aux:tipoConcBancaria>")));
    // Months 13 and 14 have no calendar date of their own, so the balance is dated the last day of
    // December.
    QVERIFY(itens.contains(QStringLiteral("<aux:dataFatoConciliado>2020-12-31</aux:dataFatoConciliado>")));
    QVERIFY(itens.contains(QStringLiteral("<aux:valorConciliado>0000000398114.02</aux:valorConciliado>")));
    // The rows are stored under December as well, not under 13 or 14, and the type is the balance
    // alone. January's reference is left out of the query so that rows kept under it do not affect
    // the comparison.
    QCOMPARE(linhas(QStringLiteral("SELECT REF, TIPOCONCILIA FROM TELMIR_CONCILIA WHERE REF <> '01.2020'")),
             QStringList{QStringLiteral("12.2020|1")});
    QVERIFY(!texto.contains(QStringLiteral("<aux:CadastroContaBancaria>")));
    QVERIFY(!texto.contains(QStringLiteral("<aux:Fornecedor>")));
}

// Reads the result with a real parser, where the other tests compare text. This catches a missing
// escape or an undeclared prefix that a text search would overlook.
void TstCadastrosContas::arquivoBemFormado()
{
    // a decree and an account with markup characters in their texts
    executa(QStringLiteral("UPDATE DESCON SET RECUR = 'PREFEITURA <MOVIMENTO> & \"LIVRE\"' WHERE CONTA = '101'"));
    // Kept in a variable because the parser is given a pointer into these bytes, which must stay
    // alive during the call.
    const QByteArray texto = gera(*m_amb).toUtf8();
    // The option forbids network access, so the test does not depend on the addresses in the file
    // being reachable. The result is null when the text is not well formed.
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr, XML_PARSE_NONET);
    QVERIFY(doc);
    const QString base = QStringLiteral("http://www.tcm.qx.gov.br/telmir2020/xml/");
    QStringList descricoes;
    QStringList numerosDeDecreto;
    // Declared as std::function because the lambda calls itself, which it could not do through an
    // auto variable. It goes through siblings in a loop and through children by recursion, so
    // values are collected in document order.
    std::function<void(xmlNodePtr)> percorre = [&](xmlNodePtr n) {
        for (xmlNodePtr c = n; c; c = c->next) {
            // The indentation between elements comes through as text nodes, which have no name or
            // value of interest.
            if (c->type != XML_ELEMENT_NODE)
                continue;
            // The parser gives the name without its prefix, so gen:numero arrives as numero and
            // has to be told apart by its namespace. An element outside any namespace has a null
            // ns.
            const QString nome = QString::fromUtf8(reinterpret_cast<const char*>(c->name));
            const QString uri = c->ns ? QString::fromUtf8(reinterpret_cast<const char*>(c->ns->href)) : QString();
            // Returns an allocated copy that the caller has to release with xmlFree, so it is
            // converted to a QString first.
            xmlChar* conteudo = xmlNodeGetContent(c);
            const QString valor = QString::fromUtf8(reinterpret_cast<const char*>(conteudo));
            xmlFree(conteudo);
            if (nome == QStringLiteral("descricaoContBancaria"))
                descricoes.append(valor);
            // The number of the law is also a gen:numero, so the parent decides: those under
            // numeroDecreto are kept and those under numeroLeiQueAutorizou are passed over.
            if (nome == QStringLiteral("numero") && uri == base + QStringLiteral("genericos") && c->parent
                && QString::fromUtf8(reinterpret_cast<const char*>(c->parent->name)) == QStringLiteral("numeroDecreto"))
                numerosDeDecreto.append(valor);
            percorre(c->children);
        }
    };
    percorre(xmlDocGetRootElement(doc));
    // Freed before the comparisons, since a failed QCOMPARE returns at once and would leave the
    // document allocated. The lists hold their own copies of the text.
    xmlFreeDoc(doc);
    // Parsing undoes the escaping, so the angle brackets and the ampersand come back as they were
    // registered. The double quotes do not, because they are removed from the title before it is
    // written.
    QCOMPARE(descricoes, (QStringList{QStringLiteral("CONTA CAIXA"), QStringLiteral("PREFEITURA <MOVIMENTO> & LIVRE")}));
    QCOMPARE(numerosDeDecreto, QStringList{QStringLiteral("00000012")});
}

// Supplies the main function that runs the class. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstCadastrosContas)
#include "tst_cadastros_contas.moc"
