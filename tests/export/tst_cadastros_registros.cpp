// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// CadastrosAuxiliares.xml: the new suppliers, the political agents and the
// terms of the spending authorisers and managers of the demo entity. Every
// test works inside a transaction that is rolled back at its end.
#include "execucaocadastros.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

using namespace execucao;

// Drives the auxiliary-register export month by month and compares the XML it returns, the error
// log and the progress list with expected text. A test usually inserts or changes rows, picks a
// month with preparaMes, runs gera and cuts one kind of element out of the result with elementos.
// The tests share one environment and one database connection, and init and cleanup put a fresh
// transaction around each test. Supplier tests also depend on the order of the months run, because
// the export remembers in a table whom it has already sent.
class TstCadastrosRegistros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls these four by name: initTestCase and cleanupTestCase once around the whole
    // run, init and cleanup around each test and around each row of a test with a _data slot. A
    // row therefore never sees what the row before it inserted.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void fornecedoresDeJaneiro();
    void fornecedoresSoOsNovos();
    void fornecedorComDocumentoInvalido();
    void fornecedoresSemJaneiro_data();
    void fornecedoresSemJaneiro();
    void fornecedoresDaCamara();
    void fornecedorSemDocumento_data();
    void fornecedorSemDocumento();
    void agentesDeJaneiro();
    void agentesDosOutrosMeses();
    void agentesComProblemas_data();
    void agentesComProblemas();
    void janeiroSemAgentes();
    void ordenadores();
    void ordenadoresDasUnidadesEmUso();
    void gestores();
    void termosDoMesmoDia();

private:
    // Runs on the shared connection, so what a test inserts belongs to the transaction opened by
    // init and is visible to the export run on that connection. Parameter names are given without
    // the colon they have in the SQL.
    void executa(const QString& sql, const Parametros& p = {}) { dm->Conexao->executar(sql, p); }
    /// A supplier with a commitment of the prefecture on the given day.
    void novoFornecedor(int codigo, const QString& nome, const QString& documento, const QString& dia);

    // Owns the environment for the whole run, including the transaction of the current test, the
    // output folder, the error log and the progress list that the tests read.
    std::unique_ptr<AmbienteCadastros> m_amb;
};

void TstCadastrosRegistros::initTestCase()
{
    // Set before the environment is built, so that anything reading the variable during
    // construction or later finds it. cleanupTestCase removes it only after the environment is
    // gone.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteCadastros>();
}

void TstCadastrosRegistros::init()
{
    // Runs before the transaction opens, so whatever prepara does is not covered by the rollback.
    // The rows a test adds must come after the next line.
    m_amb->prepara();
    m_amb->transacao = std::make_unique<Transacao>(*dm->Conexao);
}

void TstCadastrosRegistros::cleanup()
{
    // Runs also when a check failed, since QCOMPARE and QVERIFY only return from the test
    // function. The transaction has to end here: otherwise the next init would call prepara inside
    // it, and would build the new Transacao before the old one is destroyed.
    m_amb->transacao.reset();
}

void TstCadastrosRegistros::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

// The commitment is what makes the supplier count for the export, and its day decides from which
// month on. The fixed values are chosen to show the formatting: number 88 is sent as 00088, the
// CEP loses its hyphen, the accent of COMÉRCIO is dropped and the NULL phone becomes NAO
// INFORMADO. The day is an ISO date such as 2020-02-12; any other form gives an invalid QDate.
void TstCadastrosRegistros::novoFornecedor(int codigo, const QString& nome, const QString& documento, const QString& dia)
{
    executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP, ENDER, NUMERO, BAIRRO, CEP, "
                           "CEPCI, UF, TELEF) VALUES (:CODIF, :NOME, :INSMF, NULL, '02', 'RUA DO COMÉRCIO', '88', "
                           "'CENTRO', '68990-000', 'SANTA ROSA DO NORTE', 'QX', NULL)"),
            {{QStringLiteral("CODIF"), codigo}, {QStringLiteral("NOME"), nome}, {QStringLiteral("INSMF"), documento}});
    // The key and the commitment number are both 500 plus the supplier code, so code 60 gives 560.
    // Two suppliers in one test need different codes, and a test that also inserts commitments by
    // hand must keep clear of these keys.
    executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, "
                           "MODALIDADE, ELEMENTO, DESDOBRO, CATEC) VALUES (:PKEMP, 1, 3, :CODIF, :PKEMP, 'OR', :DATAE, "
                           "150.00, '3', '3', '90', '30', '16', '3.3.90.30.16')"),
            {{QStringLiteral("PKEMP"), 500 + codigo}, {QStringLiteral("CODIF"), codigo},
             {QStringLiteral("DATAE"), QDate::fromString(dia, Qt::ISODate)}});
}

void TstCadastrosRegistros::fornecedoresDeJaneiro()
{
    // The eight values go through a single arg call, which replaces all the markers in one pass,
    // so a percent sign inside a value could not be taken for a marker. State and city are fixed
    // in the template because the three expected suppliers share them.
    const QString fornecedor = QStringLiteral(
        "  <aux:Fornecedor>\n"
        "    <aux:cpfCnpjCredor>%1</aux:cpfCnpjCredor>\n"
        "    <aux:nomeDenoOuRazaJuridica>%2</aux:nomeDenoOuRazaJuridica>\n"
        "    <aux:endereco>%3</aux:endereco>\n"
        "    <aux:numero>%4</aux:numero>\n"
        "    <aux:bairro>%5</aux:bairro>\n"
        "    <aux:numeroCep>%6</aux:numeroCep>\n"
        "    <aux:telefone>%7</aux:telefone>\n"
        "    <aux:tipoCredor>%8</aux:tipoCredor>\n"
        "    <aux:siglaUf>QX</aux:siglaUf>\n"
        "    <aux:municipio>SANTA ROSA DO NORTE</aux:municipio>\n"
        "  </aux:Fornecedor>\n");
    // the payroll (not a valid document: zeros and kind 3), then the
    // prefecture's suppliers with commitments up to January's end
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Fornecedor")),
             fornecedor.arg(QStringLiteral("00000000000000"), QStringLiteral("FOLHA DE PAGAMENTO"),
                            QStringLiteral("PRACA DA MATRIZ, 100"), QStringLiteral("00000"), QStringLiteral("CENTRO"),
                            QStringLiteral("68990000"), QStringLiteral("(99) 3521-1100"), QStringLiteral("3"))
                 + fornecedor.arg(QStringLiteral("28417365000135"), QStringLiteral("PAPELARIA NORTE COMERCIO LTDA"),
                                  QStringLiteral("RUA MARECHAL DEODORO"), QStringLiteral("00412"), QStringLiteral("CENTRO"),
                                  QStringLiteral("68990000"), QStringLiteral("(99) 3521-4470"), QStringLiteral("2"))
                 + fornecedor.arg(QStringLiteral("41963827000188"), QStringLiteral("CONSTRUTORA RIO CLARO ENGENHARIA LTDA"),
                                  QStringLiteral("AVENIDA BRASIL"), QStringLiteral("01580"), QStringLiteral("JARDIM AMERICA"),
                                  QStringLiteral("68990120"), QStringLiteral("(99) 3521-8812"), QStringLiteral("2")));
    // The text is a state and the number of elements written. In these tests state 1 goes with
    // elements and no error, as in 1/3 here, state 0 with elements and a logged error, as in 0/4,
    // and state 3 with no element at all, as in 3/0.
    QCOMPARE(m_amb->lista.final(QStringLiteral("Fornecedor")), QStringLiteral("1/3"));
    QCOMPARE(erros(*m_amb->geral, 10), QStringList());
}

// Each row lists the months run beforehand, the month under test and whether that last run must
// log the missing January.
void TstCadastrosRegistros::fornecedoresSemJaneiro_data()
{
    QTest::addColumn<QList<int>>("antes");
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("registrado");
    QTest::newRow("março sem janeiro") << QList<int>{} << 3 << true;
    QTest::newRow("março depois de janeiro") << QList<int>{1} << 3 << false;
    QTest::newRow("janeiro") << QList<int>{} << 1 << false;
    // March stored January's snapshot: April finds it
    QTest::newRow("abril depois de março sem janeiro") << QList<int>{3} << 4 << false;
}

// Checks when the export complains that January was never generated. What counts is the stored
// supplier history, not the list of months run: March without January logs the line, yet April
// after that March does not, because March has already stored the suppliers under January.
void TstCadastrosRegistros::fornecedoresSemJaneiro()
{
    QFETCH(QList<int>, antes);
    QFETCH(int, mes);
    QFETCH(bool, registrado);
    // The history must start empty, or rows already stored for January would keep the message from
    // appearing in the first row.
    executa(QStringLiteral("DELETE FROM TELMIR_FORNECEDOR"));
    for (int anterior : antes) {
        preparaMes(*m_amb, m_amb->saida.path(), anterior);
        gera(*m_amb);
    }
    preparaMes(*m_amb, m_amb->saida.path(), mes);
    // An earlier run in the loop may have raised the flag, so it is lowered to make the check at
    // the end speak of the last run alone.
    m_amb->geral->ComErro = false;
    gera(*m_amb);
    // the suppliers up to this month are stored under January, which sends
    // them: without January's file they are never sent, and the log says so
    const QString linha = QStringLiteral("FORNECEDORES|01.2020|O MÊS DE JANEIRO DE 2020 NÃO FOI GERADO: OS FORNECEDORES "
                                         "ATÉ ESTE MÊS FORAM GRAVADOS EM JANEIRO E NÃO SÃO ENVIADOS|GERE OS ARQUIVOS DE "
                                         "JANEIRO E ENVIE-OS ANTES DOS MESES SEGUINTES");
    // Looks for this one line instead of comparing the whole log, so other supplier messages do
    // not disturb the test. In the April row the earlier March run did log it, so the check also
    // needs that line to be absent from the log once April has run.
    QCOMPARE(erros(*m_amb->geral, 10).contains(linha), registrado);
    if (registrado)
        QVERIFY(m_amb->geral->ComErro);
}

// Follows one year's history through January, February, March and January again. A supplier is
// sent in the first month that finds it and is then remembered under that month, so the order of
// the runs below is part of the test and cannot be changed.
void TstCadastrosRegistros::fornecedoresSoOsNovos()
{
    gera(*m_amb);
    // February: nobody new
    m_amb->lista.eventos.clear();
    // The progress events of the previous month are cleared before each new run, so that final
    // speaks of the run just made.
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Fornecedor")), QString());
    QCOMPARE(m_amb->lista.final(QStringLiteral("Fornecedor")), QStringLiteral("3/0"));

    // a new supplier in February, with quotes, an ampersand and accents in
    // its name, goes in February only, also when February runs again
    novoFornecedor(60, QStringLiteral("JOÃO & FILHOS \"MATERIAIS\" D'ÁGUA LTDA"), QStringLiteral("11.222.333/0001-81"),
                   QStringLiteral("2020-02-12"));
    // a change to a supplier sent in January does not send it again
    executa(QStringLiteral("UPDATE DESFOR SET NOME = 'PAPELARIA NORTE COMÉRCIO E SERVIÇOS LTDA' WHERE CODIF = 1"));
    // The second pass repeats February with its supplier already stored. It must be sent again,
    // because it is remembered under February itself; a filter that left out everything stored
    // would give zero elements here.
    for (int vez = 0; vez < 2; ++vez) {
        m_amb->lista.eventos.clear();
        const QString texto = elementos(gera(*m_amb), QStringLiteral("Fornecedor"));
        QCOMPARE(texto.count(QStringLiteral("<aux:Fornecedor>")), 1);
        QVERIFY2(texto.contains(QStringLiteral(
                     "    <aux:cpfCnpjCredor>11222333000181</aux:cpfCnpjCredor>\n"
                     "    <aux:nomeDenoOuRazaJuridica>JOAO &amp; FILHOS MATERIAIS D AGUA LTDA</aux:nomeDenoOuRazaJuridica>\n"
                     "    <aux:endereco>RUA DO COMERCIO</aux:endereco>\n"
                     "    <aux:numero>00088</aux:numero>\n"
                     "    <aux:bairro>CENTRO</aux:bairro>\n"
                     "    <aux:numeroCep>68990000</aux:numeroCep>\n"
                     "    <aux:telefone>NAO INFORMADO</aux:telefone>\n"
                     "    <aux:tipoCredor>2</aux:tipoCredor>\n")),
                 qPrintable(texto));
        QCOMPARE(m_amb->lista.final(QStringLiteral("Fornecedor")), QStringLiteral("1/1"));
    }
    // The stored row keeps the name sent in January although the register was changed since. The
    // table also holds the document with its hyphen, while the XML carries the digits alone, so
    // the search has to use the hyphenated form.
    QCOMPARE(linhas(QStringLiteral("SELECT REF, NOME FROM TELMIR_FORNECEDOR WHERE CPFCNPJ = '284173650001-35'")),
             QStringList{QStringLiteral("01.2020|PAPELARIA NORTE COMERCIO LTDA")});

    // March sends neither
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Fornecedor")), QString());
    // January again starts the year's history afresh: everybody up to
    // January's end, and February's supplier is new in February once more
    preparaMes(*m_amb, m_amb->saida.path(), 1);
    gera(*m_amb);
    // A single reference is left, so the January run has removed February's stored rows as well as
    // replacing its own. That is why supplier 60 counts as new again in the February run that
    // follows.
    QCOMPARE(linhas(QStringLiteral("SELECT DISTINCT REF FROM TELMIR_FORNECEDOR")), QStringList{QStringLiteral("01.2020")});
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Fornecedor")).count(QStringLiteral("<aux:Fornecedor>")), 1);
}

// The document is the valid 11.222.333/0001-81 with its check digits changed to 99. The supplier
// is still sent, but with fourteen zeros for the document and kind 3, and the log names it by its
// code.
void TstCadastrosRegistros::fornecedorComDocumentoInvalido()
{
    novoFornecedor(61, QStringLiteral("COMERCIAL BOA VISTA LTDA"), QStringLiteral("11.222.333/0001-99"),
                   QStringLiteral("2020-01-14"));
    const QString texto = elementos(gera(*m_amb), QStringLiteral("Fornecedor"));
    QVERIFY2(texto.contains(QStringLiteral("    <aux:cpfCnpjCredor>00000000000000</aux:cpfCnpjCredor>\n"
                                           "    <aux:nomeDenoOuRazaJuridica>COMERCIAL BOA VISTA LTDA</aux:nomeDenoOuRazaJuridica>\n")),
             qPrintable(texto));
    // Two elements have kind 3: this supplier and the payroll. Only the supplier appears in the
    // log below, so the payroll's zero document is not treated as an error.
    QCOMPARE(texto.count(QStringLiteral("<aux:tipoCredor>3</aux:tipoCredor>")), 2);
    QCOMPARE(erros(*m_amb->geral, 10),
             QStringList{QStringLiteral("FORNECEDORES|61|CPF/CNPJ DO FORNECEDOR INVALIDO|INFORME NO MODULO CONTAS MENU "
                                        "CADASTROS AUXILIARES, 3-FORNECEDORES")});
    // January's three suppliers and the new one make four, and the logged document turns the state
    // to 0.
    QCOMPARE(m_amb->lista.final(QStringLiteral("Fornecedor")), QStringLiteral("0/4"));
}

// The last argument of preparaMes selects the entity. The two elements expected are the payroll
// and one person, so the prefecture's suppliers must not leak into the chamber's run. A CPF is
// sent with its eleven digits, not padded to the fourteen of a CNPJ.
void TstCadastrosRegistros::fornecedoresDaCamara()
{
    // the chamber's run: its own supplier, a person (CPF, kind 1) whose
    // city and state come from the client record, besides the payroll
    preparaMes(*m_amb, m_amb->saida.path(), 1, QStringLiteral("2"));
    const QString texto = elementos(gera(*m_amb), QStringLiteral("Fornecedor"));
    QCOMPARE(texto.count(QStringLiteral("<aux:Fornecedor>")), 2);
    QVERIFY2(texto.contains(QStringLiteral("  <aux:Fornecedor>\n"
                                           "    <aux:cpfCnpjCredor>41827593628</aux:cpfCnpjCredor>\n"
                                           "    <aux:nomeDenoOuRazaJuridica>MARIA DAS GRACAS FERREIRA LIMA</aux:nomeDenoOuRazaJuridica>\n"
                                           "    <aux:endereco>TRAVESSA SAO BENEDITO</aux:endereco>\n"
                                           "    <aux:numero>00037</aux:numero>\n"
                                           "    <aux:bairro>SAO JOSE</aux:bairro>\n"
                                           "    <aux:numeroCep>68990240</aux:numeroCep>\n"
                                           "    <aux:telefone>(99) 98802-1133</aux:telefone>\n"
                                           "    <aux:tipoCredor>1</aux:tipoCredor>\n"
                                           "    <aux:siglaUf>QX</aux:siglaUf>\n"
                                           "    <aux:municipio>SANTA ROSA DO NORTE</aux:municipio>\n"
                                           "  </aux:Fornecedor>\n")),
             qPrintable(texto));
    QVERIFY(!texto.contains(QStringLiteral("PAPELARIA")));
    // the payroll takes the chamber's address
    QVERIFY(texto.contains(QStringLiteral("<aux:endereco>RUA DAS PALMEIRAS, 215</aux:endereco>")));
    QCOMPARE(erros(*m_amb->geral, 10), QStringList());
}

void TstCadastrosRegistros::fornecedorSemDocumento_data()
{
    QTest::addColumn<int>("codigo");
    // zero-padded to fourteen digits, 191 and 272 are valid CNPJs, 70 is not
    QTest::newRow("código 191") << 191;
    // Worked for 00000000000272: the twelfth digit is 2, so the first check digit is 11 - (2 x 2)
    // = 7. The second takes 2 x 3 + 7 x 2 = 20, which leaves 9 modulo 11, and 11 - 9 = 2. Both
    // match the final 72, so a validity test on the padded code alone would accept it.
    QTest::newRow("código 272") << 272;
    QTest::newRow("código 70") << 70;
}

// A supplier without a document is stored under its code, padded with zeros to fourteen digits.
// Some codes then look like valid CNPJs, so the export must not judge the stored number by its
// check digits: in each row the supplier has to end as kind 3, with zeros in the XML and a line in
// the log.
void TstCadastrosRegistros::fornecedorSemDocumento()
{
    QFETCH(int, codigo);
    novoFornecedor(codigo, QStringLiteral("COMERCIAL SEM DOCUMENTO LTDA"), QString(), QStringLiteral("2020-01-14"));
    const QString texto = elementos(gera(*m_amb), QStringLiteral("Fornecedor"));
    // stored under its code, sent without document
    QCOMPARE(linhas(QStringLiteral("SELECT CPFCNPJ, TIPO FROM TELMIR_FORNECEDOR WHERE NOME = 'COMERCIAL SEM DOCUMENTO LTDA'")),
             QStringList{QStringLiteral("%1|3").arg(codigo, 14, 10, QLatin1Char('0'))});
    QVERIFY2(texto.contains(QStringLiteral("    <aux:cpfCnpjCredor>00000000000000</aux:cpfCnpjCredor>\n"
                                           "    <aux:nomeDenoOuRazaJuridica>COMERCIAL SEM DOCUMENTO LTDA</aux:nomeDenoOuRazaJuridica>\n"
                                           "    <aux:endereco>RUA DO COMERCIO</aux:endereco>\n"
                                           "    <aux:numero>00088</aux:numero>\n"
                                           "    <aux:bairro>CENTRO</aux:bairro>\n"
                                           "    <aux:numeroCep>68990000</aux:numeroCep>\n"
                                           "    <aux:telefone>NAO INFORMADO</aux:telefone>\n"
                                           "    <aux:tipoCredor>3</aux:tipoCredor>\n")),
             qPrintable(texto));
    // The padded code, 00000000000191 for code 191, is a key for the history table and must not
    // reach the XML as if it were a document.
    QVERIFY(!texto.contains(QStringLiteral("%1</aux:cpfCnpjCredor>").arg(codigo, 14, 10, QLatin1Char('0'))));
    QCOMPARE(erros(*m_amb->geral, 10),
             QStringList{QStringLiteral("FORNECEDORES|%1|CPF/CNPJ DO FORNECEDOR INVALIDO|INFORME NO MODULO CONTAS MENU "
                                        "CADASTROS AUXILIARES, 3-FORNECEDORES").arg(codigo)});
}

// Six agents fall in January, and startsWith also fixes which of them comes first. The RG is
// padded with zeros to eleven digits.
void TstCadastrosRegistros::agentesDeJaneiro()
{
    const QString texto = elementos(gera(*m_amb), QStringLiteral("AgentePolitico"));
    QCOMPARE(texto.count(QStringLiteral("<aux:AgentePolitico>")), 6);
    QVERIFY(texto.startsWith(QStringLiteral("  <aux:AgentePolitico>\n"
                                            "    <aux:cpfAgenPolitico>52916387021</aux:cpfAgenPolitico>\n"
                                            "    <aux:numeroRgAgenPolitico>00004518273</aux:numeroRgAgenPolitico>\n"
                                            "    <aux:orgaoExpedidor>SSP QX</aux:orgaoExpedidor>\n"
                                            "    <aux:nome>ANTONIO CARLOS FERREIRA LIMA</aux:nome>\n"
                                            "    <aux:email>GABINETE@SANTAROSADONORTE.QX.GOV.BR</aux:email>\n"
                                            "    <aux:tipoAgenPolitico>1</aux:tipoAgenPolitico>\n"
                                            "  </aux:AgentePolitico>\n")));
    // registered in February: not yet
    QVERIFY(!texto.contains(QStringLiteral("26583041707")));
    QCOMPARE(m_amb->lista.final(QStringLiteral("AgentePolitico")), QStringLiteral("1/6"));
    QCOMPARE(erros(*m_amb->geral, 11), QStringList());
}

// Agents are chosen by the month they were registered in. February is run here without a January
// run before it and still sends one agent, not seven, unlike the suppliers, which depend on the
// stored history.
void TstCadastrosRegistros::agentesDosOutrosMeses()
{
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    const QString texto = elementos(gera(*m_amb), QStringLiteral("AgentePolitico"));
    QCOMPARE(texto.count(QStringLiteral("<aux:AgentePolitico>")), 1);
    QVERIFY(texto.contains(QStringLiteral("<aux:cpfAgenPolitico>26583041707</aux:cpfAgenPolitico>")));
    // March: nobody, nothing logged
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("AgentePolitico")), QString());
    QCOMPARE(m_amb->lista.final(QStringLiteral("AgentePolitico")), QStringLiteral("3/0"));
    QCOMPARE(erros(*m_amb->geral, 11), QStringList());
}

// The id column is the text by which the log names the agent: the CPF as typed, or the name when
// the CPF has no digit. An empty erro means the row must pass without any log line.
void TstCadastrosRegistros::agentesComProblemas_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("erro");
    const QString nome = QStringLiteral("JOANA D'ARC \"PRETA\" & SILVA");
    const QString cpfInvalido = QStringLiteral("CPF AGENTE POLITICO INVALIDO");
    // The last digit is wrong. For 529163870 the first sum is 251, which leaves 9 modulo 11 and
    // gives 2; the second, with that 2 included, is 296, which leaves 10 and gives 1. The valid
    // ending is therefore 21, not 22.
    QTest::newRow("CPF inválido") << "529.163.870-22" << "3" << "529.163.870-22" << cpfInvalido;
    // without a digit the CPF is no CPF; the agent is named by its name
    QTest::newRow("CPF vazio") << "" << "3" << nome << cpfInvalido;
    QTest::newRow("CPF sem dígitos") << "   .   .   -  " << "3" << nome << cpfInvalido;
    QTest::newRow("tipo vazio") << "741.852.963-55" << "" << "741.852.963-55" << "TIPO INVÁLIDO OU NÃO INFORMADO";
    // With two faults a single line is logged, and the type is checked before the CPF.
    QTest::newRow("tipo vazio e CPF inválido, o primeiro")
        << "111.111.111-12" << "" << "111.111.111-12" << "TIPO INVÁLIDO OU NÃO INFORMADO";
    QTest::newRow("tipo e CPF vazios, o primeiro") << "" << "" << nome << "TIPO INVÁLIDO OU NÃO INFORMADO";
    QTest::newRow("sem problemas") << "741.852.963-55" << "3" << "" << "";
}

// Adds a seventh agent to January's six and checks both its element and its log line. An invalid
// CPF is sent with the digits it has, unlike a supplier's document, which is replaced by zeros.
void TstCadastrosRegistros::agentesComProblemas()
{
    QFETCH(QString, cpf);
    QFETCH(QString, tipo);
    QFETCH(QString, id);
    QFETCH(QString, erro);
    // The type is bound as the row gives it, so an empty one is stored as empty text and not as
    // NULL. The difference matters: an agent with an empty type is sent and logged, while
    // janeiroSemAgentes shows that a NULL type leaves the agent out.
    executa(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, EMAIL, TIPO, DATA) "
                           "VALUES (0, :CPF, NULL, NULL, 'JOANA D''ARC \"PRETA\" & SILVA', NULL, :TIPO, '2020-01-20')"),
            {{QStringLiteral("CPF"), cpf}, {QStringLiteral("TIPO"), tipo}});
    const QString texto = elementos(gera(*m_amb), QStringLiteral("AgentePolitico"));
    // Builds the expected CPF the way the layout has it, digits only. When no digit is left, the
    // element is written closed and empty, not with zeros.
    const QString digitos = QString(cpf).remove(QRegularExpression(QStringLiteral("\\D")));
    const QString elementoCpf = digitos.isEmpty()
                                    ? QStringLiteral("    <aux:cpfAgenPolitico/>\n")
                                    : QStringLiteral("    <aux:cpfAgenPolitico>%1</aux:cpfAgenPolitico>\n").arg(digitos);
    // the agent is written all the same, names cleaned for the layout
    QVERIFY2(texto.contains(elementoCpf
                            + QStringLiteral("    <aux:numeroRgAgenPolitico>00000000000</aux:numeroRgAgenPolitico>\n"
                                             "    <aux:orgaoExpedidor/>\n"
                                             "    <aux:nome>JOANA D ARC PRETA &amp; SILVA</aux:nome>\n"
                                             "    <aux:email/>\n")),
             qPrintable(texto));
    // Seven elements are counted in both outcomes; only the state differs, 1 without an error and
    // 0 with one.
    if (erro.isEmpty()) {
        QCOMPARE(erros(*m_amb->geral, 11), QStringList());
        QCOMPARE(m_amb->lista.final(QStringLiteral("AgentePolitico")), QStringLiteral("1/7"));
        return;
    }
    QCOMPARE(erros(*m_amb->geral, 11),
             QStringList{QStringLiteral("AGENTE POLITICO|%1|%2|INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES "
                                        "POLITICOS").arg(id, erro)});
    QCOMPARE(m_amb->lista.final(QStringLiteral("AgentePolitico")), QStringLiteral("0/7"));
}

// January without a single agent is an error, whereas an empty March in agentesDosOutrosMeses logs
// nothing. The state is 3 all the same, so the progress list alone does not tell the two cases
// apart.
void TstCadastrosRegistros::janeiroSemAgentes()
{
    // agents without a type are not sent at all
    executa(QStringLiteral("UPDATE NORDU_AGENTEPOLITICO SET TIPO = NULL"));
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("AgentePolitico")), QString());
    QCOMPARE(erros(*m_amb->geral, 11),
             QStringList{QStringLiteral("AGENTE POLITICO||NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!|"
                                        "INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS")});
    QCOMPARE(m_amb->lista.final(QStringLiteral("AgentePolitico")), QStringLiteral("3/0"));
}

// A term is sent as separate elements for its start, with type 1, and its end, with type 2, each
// in the month its date falls in. February thus has one term ending on the 9th and its successor
// starting on the 10th. The elements are ordered by date before unit, since unit 020300 comes
// ahead of 020200.
void TstCadastrosRegistros::ordenadores()
{
    const QString ordenador = QStringLiteral(
        "  <aux:Ordenador>\n"
        "    <aux:cpfAgenPolitico>%1</aux:cpfAgenPolitico>\n"
        "    <aux:codigoUnidOrcamentaria>%2</aux:codigoUnidOrcamentaria>\n"
        "    <aux:numeroAtoQueNomeOrdenador>\n"
        "      <gen:numero>000001</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroAtoQueNomeOrdenador>\n"
        "    <aux:dataInicOuFimVigencia>%3</aux:dataInicOuFimVigencia>\n"
        "    <aux:tipoDataVigencia>%4</aux:tipoDataVigencia>\n"
        "  </aux:Ordenador>\n");
    // a one-day authoriser of a unit in use (start before end), and one of
    // a unit nothing uses, which is left out
    executa(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                           "VALUES (0, 2, '020200', '2020-02-20', '2020-02-20')"));
    // The unit gets a record of its own, so that its authoriser is left out for want of use and
    // not for want of a unit.
    executa(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE, CODMIRTEK, DT_INSERIR) "
                           "VALUES ('029900', 'UNIDADE SEM USO', '029900', 29900, '2020-01-01')"));
    executa(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                           "VALUES (0, 2, '029900', '2020-02-03', NULL)"));
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Ordenador")),
             ordenador.arg(QStringLiteral("52916387021"), QStringLiteral("020300"), QStringLiteral("2020-02-09"),
                           QStringLiteral("2"))
                 + ordenador.arg(QStringLiteral("26583041707"), QStringLiteral("020300"), QStringLiteral("2020-02-10"),
                                 QStringLiteral("1"))
                 + ordenador.arg(QStringLiteral("48291506370"), QStringLiteral("020200"), QStringLiteral("2020-02-20"),
                                 QStringLiteral("1"))
                 + ordenador.arg(QStringLiteral("48291506370"), QStringLiteral("020200"), QStringLiteral("2020-02-20"),
                                 QStringLiteral("2")));
    QCOMPARE(m_amb->lista.final(QStringLiteral("Ordenador")), QStringLiteral("1/4"));
    // nothing changed in April
    m_amb->lista.eventos.clear();
    // Runs after February in the same transaction: the open terms inserted or already present are
    // not repeated in a month in which none of their dates falls.
    preparaMes(*m_amb, m_amb->saida.path(), 4);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Ordenador")), QString());
    QCOMPARE(m_amb->lista.final(QStringLiteral("Ordenador")), QStringLiteral("3/0"));
}

// Each case inserts a unit, the rows that do or do not put it to use, and an authoriser. The units
// sent are then compared with the cases marked as sent. A new case needs a unit code of the form
// 0299 and two digits, or the pattern at the end will not see it, and fichas and commitment keys
// not used by another case.
void TstCadastrosRegistros::ordenadoresDasUnidadesEmUso()
{
    // a unit of its own for each way of being in use, each with an
    // authoriser starting in February, a day apart: only those of the units
    // in use are sent
    struct Caso {
        QString unidade;
        // Run in the order given. A ficha must come before the commitment that names it, and a
        // commitment before its settlement and payment.
        QStringList uso; ///< what puts the unit to use, or not
        bool enviado;
    };
    const QList<Caso> casos{
        // a budget ficha
        {QStringLiteral("029901"),
         {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (20, 1, 'N', '029901')")},
         true},
        // an extra-budget ficha alone
        {QStringLiteral("029902"),
         {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (9020, 1, 'S', '029902')")},
         false},
        // the year-of-origin unit of a commitment of the entity
        {QStringLiteral("029903"),
         {QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, DATAE, VADEM, CODLO_ANT) "
                         "VALUES (701, 1, 3, 1, 701, '2020-02-03', 50.00, '029903')")},
         true},
        // a payable still open at the period's start, of a ficha of no entity
        {QStringLiteral("029904"),
         {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (9021, NULL, 'S', '321110100')"),
          QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, DATAE, VADEM, CODLO_ANT) "
                         "VALUES (702, NULL, 9021, 1, 702, '2019-12-10', 100.00, '029904')")},
         true},
        // the same, paid before the period
        {QStringLiteral("029905"),
         {QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO) VALUES (9022, NULL, 'S', '321110100')"),
          QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, DATAE, VADEM, CODLO_ANT) "
                         "VALUES (703, NULL, 9022, 1, 703, '2019-12-10', 100.00, '029905')"),
          QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (703, 1, 'L', '2019-12-20', 100.00)"),
          QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM, NUMLIQ) "
                         "VALUES (703, 2, 'P', '2020-01-15', 100.00, 1)")},
         false},
        // the unit an entity names
        {QStringLiteral("029906"),
         {QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODLO_TCE) VALUES (4, 'CONSORCIO', '029906')")},
         true},
        // nothing
        {QStringLiteral("029907"), {}, false},
    };
    QStringList esperadas;
    for (qsizetype i = 0; i < casos.size(); ++i) {
        const Caso& caso = casos.at(i);
        executa(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE, DT_INSERIR) "
                               "VALUES (:U, 'UNIDADE DE TESTE', :U, '2020-01-01')"),
                {{QStringLiteral("U"), caso.unidade}});
        for (const QString& sql : caso.uso)
            executa(sql);
        // The start days run from 11 to 17 February, one for each of the seven cases. As the
        // export orders by date, the units come out in the order of the list. In 2020 February has
        // room for nineteen cases, since 11 + 18 = 29.
        executa(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                               "VALUES (0, 2, :U, :DTINI, NULL)"),
                {{QStringLiteral("U"), caso.unidade}, {QStringLiteral("DTINI"), QDate(2020, 2, 11 + int(i))}});
        if (caso.enviado)
            esperadas.append(caso.unidade);
    }
    // February is the month of the start dates and also the period against which the payables are
    // measured. The payment of 15 January settles the 100.00 of unit 029905 before it begins,
    // while the 100.00 of unit 029904 is still open.
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    QStringList enviadas;
    // Captures only units beginning with 0299, so the authorisers of the demo data in February do
    // not enter the comparison.
    const QRegularExpression unidade(QStringLiteral("<aux:codigoUnidOrcamentaria>(0299\\d\\d)<"));
    // The iterator keeps its own copy of the text it searches, so it may be built from the
    // temporary string returned by elementos.
    for (auto it = unidade.globalMatch(elementos(gera(*m_amb), QStringLiteral("Ordenador"))); it.hasNext();)
        enviadas.append(it.next().captured(1));
    // The lists are compared in order: 029901, 029903, 029904 and 029906.
    QCOMPARE(enviadas, esperadas);
}

// Managers follow the rule of the authorisers, one element for each start or end date in the
// month, but their layout puts the type before the date. The third and fourth values below are
// therefore swapped in relation to ordenadores.
void TstCadastrosRegistros::gestores()
{
    const QString gestor = QStringLiteral(
        "  <aux:Gestor>\n"
        "    <aux:cpfAgenPolitico>%1</aux:cpfAgenPolitico>\n"
        "    <aux:codigoUnidOrcamentaria>%2</aux:codigoUnidOrcamentaria>\n"
        "    <aux:numeroAtoQueNomeGestor>\n"
        "      <gen:numero>000001</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroAtoQueNomeGestor>\n"
        "    <aux:tipoDataVigencia>%3</aux:tipoDataVigencia>\n"
        "    <aux:dataInicOuFimVigencia>%4</aux:dataInicOuFimVigencia>\n"
        "  </aux:Gestor>\n");
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Gestor")),
             gestor.arg(QStringLiteral("52916387021"), QStringLiteral("020300"), QStringLiteral("2"),
                        QStringLiteral("2020-02-09"))
                 + gestor.arg(QStringLiteral("26583041707"), QStringLiteral("020300"), QStringLiteral("1"),
                              QStringLiteral("2020-02-10")));
    // a mandate that ended in March of an earlier year comes back every March
    executa(QStringLiteral("INSERT INTO NORDU_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                           "VALUES (0, 5, '020900', '2017-01-01', '2019-03-31')"));
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    const QString marco = elementos(gera(*m_amb), QStringLiteral("Gestor"));
    // One of the two is the mandate just inserted, matched by its month although its year is 2019;
    // the other comes from the demo data. The mandate's start, in January 2017, is not sent in
    // March.
    QCOMPARE(marco.count(QStringLiteral("<aux:Gestor>")), 2);
    QVERIFY(marco.contains(gestor.arg(QStringLiteral("70315829460"), QStringLiteral("020900"), QStringLiteral("2"),
                                      QStringLiteral("2019-03-31"))));
    QCOMPARE(m_amb->lista.final(QStringLiteral("Gestor")), QStringLiteral("1/2"));
    m_amb->lista.eventos.clear();
    preparaMes(*m_amb, m_amb->saida.path(), 4);
    QCOMPARE(elementos(gera(*m_amb), QStringLiteral("Gestor")), QString());
    QCOMPARE(m_amb->lista.final(QStringLiteral("Gestor")), QStringLiteral("3/0"));
}

// With the same day, unit and type, nothing but the CPF is left to order the elements, so without
// it their order would depend on how the database returns the rows.
void TstCadastrosRegistros::termosDoMesmoDia()
{
    // two authorisers and two managers of one unit starting on one day,
    // registered out of order: by CPF, the last column of each order
    for (const int agente : {4, 3}) {
        executa(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                               "VALUES (0, :AG, '020200', '2020-02-20', NULL)"),
                {{QStringLiteral("AG"), agente}});
        executa(QStringLiteral("INSERT INTO NORDU_GESTOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                               "VALUES (0, :AG, '020200', '2020-02-20', NULL)"),
                {{QStringLiteral("AG"), agente}});
    }
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    // Generated once and searched twice, so both kinds of element are checked in the same file.
    const QString texto = gera(*m_amb);
    // Returns the CPFs of one kind of element in the order they appear, for unit 020200 alone;
    // February also has terms of unit 020300. The unit follows the CPF directly in both layouts,
    // with a line break and indentation between them that the pattern skips, so one pattern serves
    // for both.
    const auto cpfs = [&texto](const QString& elemento) {
        QStringList r;
        const QRegularExpression re(QStringLiteral("<aux:cpfAgenPolitico>(\\d+)</aux:cpfAgenPolitico>\\s*"
                                                   "<aux:codigoUnidOrcamentaria>020200<"));
        for (auto it = re.globalMatch(elementos(texto, elemento)); it.hasNext();)
            r.append(it.next().captured(1));
        return r;
    };
    const QStringList esperado{QStringLiteral("67421593837"), QStringLiteral("91736452061")};
    QCOMPARE(cpfs(QStringLiteral("Ordenador")), esperado);
    QCOMPARE(cpfs(QStringLiteral("Gestor")), esperado);
}

// Supplies the main function that runs the private slots in the order of their declaration. The
// moc file is included below because the class with Q_OBJECT is defined in this source and not in
// a header.
QTEST_MAIN(TstCadastrosRegistros)
#include "tst_cadastros_registros.moc"
