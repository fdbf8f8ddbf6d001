// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The checks run before the generators: the demo entity passes them, and
// each check stops the run with its own message when its condition fails.
#include "ambiente.h"
#include "ambienteexportacao.h"
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "trataerros.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "verificacoesexportacao.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

namespace {

const QString atencao = QStringLiteral("Atenção");
const QString interrompido = QStringLiteral("Lançamento interrompido!!!");
// Ends without the closing mark: casos compares a dialog's text by its start, while
// perguntaDoRateio adds the "!" and compares the whole.
const QString linhaRateio = QStringLiteral(
    "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
    "empenhos\"");

/// One way of making the run fail (or pass): what to change, the answers to
/// give, and what the last dialog must say.
struct Caso {
    const char* nome;
    // Run inside an open transaction on the connection the checks read through, so they see the
    // changed rows without a commit.
    QStringList sql;
    // May be left empty; the loop calls it only when it is set. It works on the demo input, which
    // passes as it stands, so the change made here or in sql accounts for the outcome.
    std::function<void(EntradaVerificacoes&)> ajuste;
    // One answer per dialog, in the order the dialogs come. With duplicated units in January, for
    // instance, a first dialog takes OK, the question whether to stop takes "Não", and the warning
    // that ends the run takes OK again.
    QList<int> respostas;
    bool passa;
    QString titulo; ///< of the last dialog; empty when none is expected
    // Compared with the start of the dialog's text, so a variable ending can be left off. Empty
    // means that no dialog at all may appear, even if a report is printed: payables of an unknown
    // unit print RelErro.pdf and the run goes on without a message.
    QString texto;
    // The comparison is exact: a report printed but not listed here fails the case as much as a
    // missing one. Their order does not matter.
    QStringList relatorios = {}; ///< PDF files that must have been printed
    // The last field the checks asked to focus. Left at Nenhum, the case fails if another field
    // gets the focus.
    CampoTela foco = CampoTela::Nenhum;
};

// The code and the dates are set together because neither gives the other: months "13" and "14"
// both cover the single day 31 December 2020, and a partial period keeps the code "01" with fewer
// days.
void mes(EntradaVerificacoes& e, const char* m, const QDate& inicio, const QDate& fim)
{
    e.mesEscolhido = QString::fromLatin1(m);
    e.inicio = inicio;
    e.fim = fim;
}

const QString unidadeDuplicada = QStringLiteral("Existem Unidade Orçamentárias Duplicadas,\r");
// Puts a record of entity 3 on unit 020100. The consolidated demo run covers entities 1 and 3, so
// the clash falls inside it.
const QString fichaDuplicada = QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (777, 3, 'N', '020100')");
// With this entry of 31 December the cases for December and for months 13 and 14 pass; without it
// they stop with the message that asks for the Finalização.
const QString fechamento = QStringLiteral(
    "INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
    "VALUES (900, 900, 1, '2020-12-31', 33, '237110100', 10.00)");

} // namespace

// The environment is built once and shared by the tests. init puts back the exercise, the recorded
// dialogs and the printed files; changes to the database are undone by the tests themselves, which
// make them in a transaction they do not commit.
class TstVerificacoesExportacao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void demoPassa_data();
    void demoPassa();
    void casos();
    void perguntaDoRateio();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    QTemporaryDir m_saida;

    EntradaVerificacoes entradaDemo() const;
    bool executa(const EntradaVerificacoes& e, ResultadoVerificacoes& r, CampoTela* foco = nullptr);
};

void TstVerificacoesExportacao::initTestCase()
{
    m_amb = std::make_unique<AmbienteExportacao>();
}

// Qt Test calls this before each test function and data row. The loops in casos and
// perguntaDoRateio call it again for each of their cases, since to Qt Test a whole loop is a
// single test.
void TstVerificacoesExportacao::init()
{
    // One case sets the exercise to "20", and the run state outlives that case.
    m_amb->geral->mexer = QStringLiteral("2020");
    m_amb->dialogos.limpar();
    // Reports are checked by listing this folder, so a PDF left by an earlier case would be taken
    // for one printed now.
    for (const QString& f : QDir(m_amb->relatorios.path()).entryList(QDir::Files))
        QFile::remove(m_amb->relatorios.filePath(f));
}

void TstVerificacoesExportacao::cleanupTestCase()
{
    m_amb.reset();
}

EntradaVerificacoes TstVerificacoesExportacao::entradaDemo() const
{
    EntradaVerificacoes e;
    mes(e, "01", QDate(2020, 1, 1), QDate(2020, 1, 31));
    e.edEmpresa = QStringLiteral("1");
    e.edUnidade = QStringLiteral("1147");
    e.edCaminho = m_saida.path() + QLatin1Char('\\');
    // Both numbers here have correct check digits. For 318447206 the weights 10 to 2 give 210,
    // remainder 1 by 11, and a remainder below 2 gives the digit 0; the weights 11 to 2 give 245,
    // remainder 3, so the digit is 8. The case that ends in 09 is therefore wrong in its last
    // digit alone.
    e.edContador = QStringLiteral("318.447.206-08");
    e.edGestor = QStringLiteral("529.163.870-21");
    e.consolidado = true;
    return e;
}

// True means two things together: the checks passed and the wait form was hidden as often as it
// was shown. The warning in the log tells the second failure from the first. foco may be null;
// otherwise it receives the field the checks ask to focus, and keeps the caller's value if they
// ask for none.
bool TstVerificacoesExportacao::executa(const EntradaVerificacoes& e, ResultadoVerificacoes& r, CampoTela* foco)
{
    TVerificacoesExportacao v;
    int esperas = 0;
    // Showing counts +1 and hiding -1, so a sum of 0 at the end means the calls balance, even when
    // one pair is nested in another.
    v.aguarde = [&](bool mostrar) { esperas += mostrar ? 1 : -1; };
    v.focaCampo = [foco](CampoTela c) {
        if (foco)
            *foco = c;
    };
    const bool ok = v.executa(e, r);
    if (esperas != 0)
        qWarning("the wait form was left open");
    return ok && esperas == 0;
}

// The entities follow from the unit and the flag: unit 1147 gives 1 and 3 when consolidated and 1
// alone otherwise, and unit 1148 gives 2. The event version goes by month, "2020.02" for January
// and "2020.03" for March. In February, with no registered routine, both versions are empty and
// the checks still pass.
void TstVerificacoesExportacao::demoPassa_data()
{
    QTest::addColumn<QString>("mes");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("unidade");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QList<int>>("empresas");
    QTest::addColumn<QString>("vrsExe");
    QTest::addColumn<QString>("vrsEvento");

    QTest::newRow("janeiro consolidado") << "01" << "1" << "1147" << true << QList<int>{1, 3} << "8.0.1" << "2020.02";
    QTest::newRow("março consolidado") << "03" << "1" << "1147" << true << QList<int>{1, 3} << "8.0.1" << "2020.03";
    QTest::newRow("janeiro da câmara") << "01" << "2" << "1148" << false << QList<int>{2} << "8.0.1" << "2020.02";
    QTest::newRow("fevereiro sem rotina registrada") << "02" << "1" << "1147" << false << QList<int>{1} << "" << "";
}

void TstVerificacoesExportacao::demoPassa()
{
    QFETCH(QString, mes);
    QFETCH(QString, empresa);
    QFETCH(QString, unidade);
    QFETCH(bool, consolidado);
    QFETCH(QList<int>, empresas);
    QFETCH(QString, vrsExe);
    QFETCH(QString, vrsEvento);

    EntradaVerificacoes e = entradaDemo();
    // The period ends one month after its first day, less one day: 1 February 2020 goes to 1 March
    // and back to 29 February, so leap years need no special care.
    const QDate ini(2020, mes.toInt(), 1);
    e.mesEscolhido = mes;
    e.inicio = ini;
    e.fim = ini.addMonths(1).addDays(-1);
    e.edEmpresa = empresa;
    e.edUnidade = unidade;
    e.consolidado = consolidado;
    // Marker values: had executa written to the generators, the comparisons further down would no
    // longer find "outro" and "antigo".
    m_amb->geradores->USUARIO = QStringLiteral("outro");
    m_amb->geradores->VRS_EXE = QStringLiteral("antigo");
    m_amb->geradores->VRS_EVENTO = QStringLiteral("antigo");
    // Closed on purpose, so that finding it open and filled afterwards shows that this call of
    // executa loaded it and not an earlier row of the test.
    m_amb->xml->cdsSUB->fechar();

    ResultadoVerificacoes r;
    QVERIFY(executa(e, r));
    QCOMPARE(m_amb->dialogos.textos(), QStringList());
    QCOMPARE(r.empresas, empresas);
    QCOMPARE(r.versaoExecutavel, vrsExe);
    QCOMPARE(r.versaoEventos, vrsEvento);
    // The expected user is read from the test's own command line, so the check does not depend on
    // how the test is started.
    QCOMPARE(r.usuario, argumentoLinhaComando(3));
    // the run takes them from the result: the generators' header values and
    // the run state's entity text are not the checks' to write
    QCOMPARE(m_amb->geradores->USUARIO, QStringLiteral("outro"));
    QCOMPARE(m_amb->geradores->VRS_EXE, QStringLiteral("antigo"));
    QCOMPARE(m_amb->geradores->VRS_EVENTO, QStringLiteral("antigo"));
    QVERIFY(m_amb->geral->FILTRO_EMPRESA.isEmpty());
    QVERIFY(m_amb->xml->cdsSUB->ativo());
    QVERIFY(!m_amb->xml->cdsSUB->vazio());
    QCOMPARE(m_amb->xml->cdsSUB->posicao(), 1);
    QVERIFY(QDir(m_amb->relatorios.path()).entryList(QDir::Files).isEmpty());
}

void TstVerificacoesExportacao::casos()
{
    // These four helpers can be combined, as in camara followed by mes13. The table's lambdas hold
    // them by reference, so they have to outlive it. Months 13 and 14 have the same dates and
    // differ in the code alone.
    const auto dezembro = [](EntradaVerificacoes& e) { mes(e, "12", QDate(2020, 12, 1), QDate(2020, 12, 31)); };
    const auto mes13 = [](EntradaVerificacoes& e) { mes(e, "13", QDate(2020, 12, 31), QDate(2020, 12, 31)); };
    const auto mes14 = [](EntradaVerificacoes& e) { mes(e, "14", QDate(2020, 12, 31), QDate(2020, 12, 31)); };
    const auto camara = [](EntradaVerificacoes& e) {
        e.edEmpresa = QStringLiteral("2");
        e.edUnidade = QStringLiteral("1148");
    };
    const QString finalizacao = QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!");
    const QString camaraTexto = QStringLiteral("Movimentação do Mês 13 e ou 14 Não é Necessária para Entidades do Tipo "
                                               "Câmara ! Conforme Nota Técnica nº 03/2015.");
    const QString rotina = QStringLiteral(
        "Existem Lançamentos de Rotina sem Identificação para o TELMIR, para Corrigir...\r"
        "Efetue Novamente os Lançamentos de Rotina no Módulo Diário/Razão para o Perído!\r\r"
        "Se o Problema Persistir Entre em Contato com o Suporte");

    // Several cases sit on either side of a limit. An entry of 20 January without a number passes
    // in a period ending on the 19th and stops one ending on the 20th. A payable of 2009 prints a
    // report unless it was paid before the exercise, here in 2015. An open-ended officer link
    // clashes when it starts on 1 January, but not on 1 February, after the period. An IE 32 entry
    // without a number stops month 13 and not month 14.
    const QList<Caso> casos = {
        {"câmara no mês 13", {}, [&](EntradaVerificacoes& e) { camara(e); mes13(e); }, {}, false, atencao,
         camaraTexto, {}, CampoTela::Mes},
        {"câmara no mês 14", {}, [&](EntradaVerificacoes& e) { camara(e); mes14(e); }, {}, false, atencao,
         camaraTexto, {}, CampoTela::Mes},
        {"câmara em dezembro sem finalização", {}, [&](EntradaVerificacoes& e) { camara(e); dezembro(e); }, {},
         false, QStringLiteral("Informação"), finalizacao},
        {"exercício inválido", {}, [this](EntradaVerificacoes&) { m_amb->geral->mexer = QStringLiteral("20"); }, {},
         false, atencao, QStringLiteral("O Exercício (20) não é Válido!")},
        {"entidade vazia", {}, [](EntradaVerificacoes& e) { e.edEmpresa = QStringLiteral(" "); }, {}, false,
         atencao, QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"), {}, CampoTela::Empresa},
        {"pasta inexistente", {}, [this](EntradaVerificacoes& e) { e.edCaminho = m_saida.filePath(QStringLiteral("nada\\")); },
         {}, false, atencao, QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"), {},
         CampoTela::Caminho},
        {"pasta vazia", {}, [](EntradaVerificacoes& e) { e.edCaminho.clear(); }, {}, false, atencao,
         QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"), {}, CampoTela::Caminho},
        {"consolidado de unidade sem entidade", {},
         [](EntradaVerificacoes& e) {
             // No entity belongs to unit 9999, so a consolidated run has nothing to cover. It
             // stops with a message of its own, and no field gets the focus.
             e.edUnidade = QStringLiteral("9999");
             e.consolidado = true;
         },
         {}, false, atencao, QStringLiteral("Nenhuma Entidade Contábil Encontrada para a Unidade Gestora Informada!")},
        {"banco desatualizado", {QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 7210")}, {}, {}, false, atencao,
         QStringLiteral("O MORSIL está desatualizado, faça a Atualização Antes de Continuar!\rVersão mínima é a 7211!")},
        {"unidades duplicadas em janeiro, interrompe", {fichaDuplicada}, {}, {BotaoOK, BotaoSim}, false,
         QStringLiteral("Confirmação"),
         QStringLiteral("Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja Interromper a Exportação?"),
         {QStringLiteral("RelUNIDADE.pdf"), QStringLiteral("RelFICHA.pdf")}},
        {"unidades duplicadas em janeiro, não interrompe", {fichaDuplicada}, {}, {BotaoOK, BotaoNao, BotaoOK}, false,
         QStringLiteral("Informação"), unidadeDuplicada,
         {QStringLiteral("RelUNIDADE.pdf"), QStringLiteral("RelFICHA.pdf")}},
        {"unidades duplicadas em março", {fichaDuplicada},
         [](EntradaVerificacoes& e) { mes(e, "03", QDate(2020, 3, 1), QDate(2020, 3, 31)); }, {}, false,
         QStringLiteral("Informação"), unidadeDuplicada,
         {QStringLiteral("RelUNIDADE.pdf"), QStringLiteral("RelFICHA.pdf")}},
        {"sem CPF do contador", {}, [](EntradaVerificacoes& e) { e.edContador = QStringLiteral("   .   .   -  "); },
         {}, false, atencao, QStringLiteral("Informe o CPF do Contador Responsável pela Geração dos Arquivos!!"), {},
         CampoTela::Contador},
        {"sem CPF do gestor", {}, [](EntradaVerificacoes& e) { e.edGestor.clear(); }, {}, false, atencao,
         QStringLiteral("Informe o CPF do Gestor Responsável pela Geração dos Arquivos!!"), {}, CampoTela::Gestor},
        // present is not enough: the check digits must be right
        {"CPF do contador com dígito errado", {}, [](EntradaVerificacoes& e) { e.edContador = QStringLiteral("318.447.206-09"); },
         {}, false, atencao, QStringLiteral("CPF do Contador Responsável pela Geração dos Arquivos Inválido!!"), {},
         CampoTela::Contador},
        {"CPF do gestor incompleto", {}, [](EntradaVerificacoes& e) { e.edGestor = QStringLiteral("529.1  .   -  "); }, {},
         false, atencao, QStringLiteral("CPF do Gestor Responsável pela Geração dos Arquivos Inválido!!"), {},
         CampoTela::Gestor},
        {"CPF do gestor de dígitos iguais", {}, [](EntradaVerificacoes& e) { e.edGestor = QStringLiteral("111.111.111-11"); },
         {}, false, atencao, QStringLiteral("CPF do Gestor Responsável pela Geração dos Arquivos Inválido!!"), {},
         CampoTela::Gestor},
        {"restos a pagar de unidade inexistente: relatório e segue",
         {QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CODLO_ANT) "
                         "VALUES (900, 1, 9002, 2, 901, 'OR', '2009-05-10', 100.00, '999999')")},
         {}, {}, true, QString(), QString(), {QStringLiteral("RelErro.pdf")}},
        // the payables are those open at 1 January of the exercise
        {"restos a pagar do ano anterior de unidade inexistente: relatório e segue",
         {QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CODLO_ANT) "
                         "VALUES (900, 1, 9002, 2, 901, 'OR', '2019-05-10', 100.00, '999999')")},
         {}, {}, true, QString(), QString(), {QStringLiteral("RelErro.pdf")}},
        {"empenho antigo pago antes do exercício não é resto a pagar",
         {QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CODLO_ANT) "
                         "VALUES (900, 1, 9002, 2, 901, 'OR', '2009-05-10', 100.00, '999999')"),
          QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (900, 1, 'L', '2015-03-01', 100.00)"),
          QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (900, 2, 'P', '2015-03-02', 100.00)")},
         {}, {}, true, QString(), QString()},
        {"sem agentes políticos", {QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO")}, {}, {}, false, interrompido,
         QStringLiteral("Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!\r"
                        "Acesse o Menu \"Cadastros\" > \"Agentes Políticos\"")},
        {"sem ordenadores", {QStringLiteral("DELETE FROM NORDU_ORDENADOR")}, {}, {}, false, interrompido,
         QStringLiteral("Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!\r"
                        "Acesse o Menu \"Cadastros\" > \"Ordenadores por Unidade\"")},
        {"sem gestores", {QStringLiteral("DELETE FROM NORDU_GESTOR")}, {}, {}, false, interrompido,
         QStringLiteral("Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!\r"
                        "Acesse o Menu \"Cadastros\" > \"Gestores por Unidade\"")},
        {"entidade sem tipo", {QStringLiteral("UPDATE TABEMPRESA SET TIPO = NULL WHERE EMPRESA = 1")}, {}, {}, false,
         interrompido,
         QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu \"Cadastro Auxiliares\" - "
                        "\"14-Entidades Contábeis\" - \"TIPO DE ENTIDADE\"")},
        {"dois ordenadores na unidade",
         {QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                         "VALUES (0, 2, '020100', '2020-01-01', '2020-12-31')")},
         {}, {}, false, QStringLiteral("Aviso"),
         QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\r[020100] \r\r"
                        "Corrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade Orçamentária\"\r\r"
                        "Operação será cancelada!")},
        // a link without end date is in force from its start on
        {"ordenador sem data final ao lado de outro",
         {QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                         "VALUES (0, 2, '020100', '2020-01-01', NULL)")},
         {}, {}, false, QStringLiteral("Aviso"),
         QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:\r\r[020100] \r\r")},
        {"ordenador sem data final que começa depois do período",
         {QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                         "VALUES (0, 2, '020100', '2020-02-01', NULL)")},
         {}, {}, true, QString(), QString()},
        {"dois ordenadores em unidade de outra entidade",
         {QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                         "VALUES (0, 4, '010100', '2020-01-01', '2020-12-31')")},
         {}, {}, true, QString(), QString()},
        {"conta bancária sem classificação, interrompe", {QStringLiteral("UPDATE DESCON SET CLASSPI = '' WHERE CONTA = '101'")},
         {}, {BotaoOK, BotaoSim}, false, atencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?"),
         {QStringLiteral("RelClassPI.pdf")}},
        {"caixa classificado errado, segue", {QStringLiteral("UPDATE DESCON SET CLASSPI = '1' WHERE CONTA = '100'")},
         {}, {BotaoOK, BotaoNao}, true, atencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?"),
         {QStringLiteral("RelClassPI.pdf")}},
        // the accounts of the run's entities only: the fund's in the
        // consolidated run, not the chamber's
        {"conta do fundo sem classificação no consolidado",
         {QStringLiteral("UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '205'")}, {}, {BotaoOK, BotaoSim}, false,
         atencao, QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), {QStringLiteral("RelClassPI.pdf")}},
        {"conta do fundo sem classificação fora do consolidado",
         {QStringLiteral("UPDATE DESCON SET CLASSPI = NULL WHERE CONTA = '205'")},
         [](EntradaVerificacoes& e) { e.consolidado = false; }, {}, true, QString(), QString()},
        {"conta da câmara sem classificação", {QStringLiteral("UPDATE DESCON SET CLASSPI = '' WHERE CONTA = '150'")}, {},
         {}, true, QString(), QString()},
        {"rateio sem empenho", {QStringLiteral("UPDATE RATEIO_PAGAMENTO SET ID = NULL WHERE ORDPG = 3")}, {}, {},
         false, interrompido,
         QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r") + linhaRateio},
        {"retenção fora do rateio",
         {QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, ITEM, VALOR, DTLAN) "
                         "VALUES (4, 3, 15, 15, '99999', 150.00, '2020-01-28')")},
         {}, {}, true, QString(), QString()},
        {"item a mais no rateio",
         {QStringLiteral("INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, PKEMP, NEMPG, ITEM, VALOR, DTLAN) "
                         "VALUES (4, 3, 15, 15, '00002', 150.00, '2020-01-28')")},
         {}, {BotaoNao}, false, atencao,
         QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o empenho N.15!")},
        {"dezembro sem finalização", {}, dezembro, {}, false, QStringLiteral("Informação"), finalizacao},
        {"mês 13 sem finalização", {}, mes13, {}, false, QStringLiteral("Informação"), finalizacao},
        {"mês 14 sem finalização", {}, mes14, {}, false, QStringLiteral("Informação"), finalizacao},
        {"dezembro finalizado", {fechamento}, dezembro, {}, true, QString(), QString()},
        {"mês 13 finalizado", {fechamento}, mes13, {}, true, QString(), QString()},
        {"mês 14 finalizado", {fechamento}, mes14, {}, true, QString(), QString()},
        {"câmara em dezembro finalizado", {fechamento}, [&](EntradaVerificacoes& e) { camara(e); dezembro(e); }, {},
         true, QString(), QString()},
        {"lançamento de rotina sem número",
         {QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
                         "VALUES (901, NULL, 1, '2020-01-20', 5, '622110000', 10.00)")},
         {}, {}, false, QStringLiteral("Aviso"), rotina},
        // a partial period reads its own days only
        {"lançamento de rotina sem número fora do período parcial",
         {QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
                         "VALUES (901, NULL, 1, '2020-01-20', 5, '622110000', 10.00)")},
         [](EntradaVerificacoes& e) { mes(e, "01", QDate(2020, 1, 1), QDate(2020, 1, 19)); }, {}, true, QString(),
         QString()},
        {"lançamento de rotina sem número no último dia do período parcial",
         {QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
                         "VALUES (901, NULL, 1, '2020-01-20', 5, '622110000', 10.00)")},
         [](EntradaVerificacoes& e) { mes(e, "01", QDate(2020, 1, 10), QDate(2020, 1, 20)); }, {}, false,
         QStringLiteral("Aviso"), rotina},
        {"lançamento de rotina sem número de outra entidade",
         {QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
                         "VALUES (901, NULL, 2, '2020-01-20', 5, '622110000', 10.00)")},
         {}, {}, true, QString(), QString()},
        {"encerramento sem número no mês 13",
         {fechamento, QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
                                     "VALUES (901, NULL, 1, '2020-12-31', 32, '237110100', 10.00)")},
         mes13, {}, false, QStringLiteral("Aviso"), rotina},
        {"encerramento do mês 13 não conta no 14",
         {fechamento, QStringLiteral("INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, BALCO, DEBIT) "
                                     "VALUES (901, NULL, 1, '2020-12-31', 32, '237110100', 10.00)")},
         mes14, {}, true, QString(), QString()},
        {"característica da ficha diferente, não gera", {QStringLiteral("UPDATE DESORC SET FUNCAO = '02' WHERE FICHA = 3")},
         {}, {BotaoNao}, false, QStringLiteral("Confirmação"), QStringLiteral("Deseja Gerar os Arquivos mesmo Assim?"),
         {QStringLiteral("ppRelFonte.pdf")}},
        {"dotação diferente, gera", {QStringLiteral("UPDATE DESDIS SET DOTAC = 96000 WHERE FICHA = 3")}, {},
         {BotaoSim}, true, QStringLiteral("Confirmação"), QStringLiteral("Deseja Gerar os Arquivos mesmo Assim?"),
         {QStringLiteral("ppRelFonte.pdf")}},
        {"dotação fora do orçamento", {QStringLiteral("DELETE FROM DESORC WHERE FICHA = 10")}, {}, {BotaoNao}, false,
         QStringLiteral("Confirmação"), QStringLiteral("Deseja Gerar os Arquivos mesmo Assim?"),
         {QStringLiteral("ppRelFonte.pdf")}},
    };

    // The cases are a loop and not data rows, so the first failure ends the function and the cases
    // after it do not run. The failure messages carry the case's name because Qt Test knows only
    // the function.
    for (const Caso& c : casos) {
        init();
        const QByteArray nome = c.nome;
        Conexao& banco = *m_amb->dm->Conexao;
        // the case's rows live in a unit of work never committed
        auto ajustes = std::make_unique<Transacao>(banco);
        // Statements run in list order, which matters where one builds on another: the two DESSUB
        // rows for PKEMP 900 come after the DESPES row they belong to.
        for (const QString& sql : c.sql)
            banco.executar(sql);
        EntradaVerificacoes e = entradaDemo();
        if (c.ajuste)
            c.ajuste(e);
        // A case that lists no answers may still open a dialog: the chamber in month 13 gives none
        // and expects a message.
        for (int resposta : c.respostas)
            m_amb->dialogos.responder({resposta});
        ResultadoVerificacoes r;
        CampoTela foco = CampoTela::Nenhum;
        bool ok = false;
        // Without this an exception would end the test without telling which case raised it. The
        // case's changes are undone first, then the failure is reported under its name.
        try {
            ok = executa(e, r, &foco);
        } catch (...) {
            ajustes.reset();
            QFAIL((nome + ": exception").constData());
        }
        // Ends the transaction as soon as the run is over. Nothing below reads the changed rows,
        // and the next case starts again from the demo data.
        ajustes.reset();
        QVERIFY2(ok == c.passa, nome.constData());
        const QList<PedidoDialogo>& pedidos = m_amb->dialogos.pedidos();
        // The expected text decides here, not passa: a case may pass and still show dialogs, as
        // when the wrongly classified cash account goes on after "Não" to the question whether to
        // stop.
        if (c.texto.isEmpty()) {
            QVERIFY2(pedidos.isEmpty(), (nome + ": " + m_amb->dialogos.textos().join(QLatin1Char('|')).toUtf8()).constData());
        } else {
            // last() needs a list that is not empty, so a missing dialog has to be reported before
            // it is called.
            QVERIFY2(!pedidos.isEmpty(), nome.constData());
            QVERIFY2(pedidos.last().texto.startsWith(c.texto),
                     (nome + ": " + pedidos.last().texto.toUtf8()).constData());
            QVERIFY2(pedidos.last().titulo == c.titulo, (nome + ": " + pedidos.last().titulo.toUtf8()).constData());
        }
        QVERIFY2(foco == c.foco, nome.constData());
        QStringList impressos = QDir(m_amb->relatorios.path()).entryList(QDir::Files, QDir::Name);
        QStringList esperados = c.relatorios;
        // The folder listing comes sorted by name, while the table names RelUNIDADE.pdf before
        // RelFICHA.pdf, so the expected names are sorted as well.
        esperados.sort();
        QVERIFY2(impressos == esperados, (nome + ": " + impressos.join(QLatin1Char(',')).toUtf8()).constData());
    }
}

// Follows the three ways out of one question. "Sim" is captioned as a promise to do the
// apportionment and stops the run at once. "Não" says it was already done; a second dialog then
// names the payment order and the run stops too. Cancelling is the answer that lets the export go
// on.
void TstVerificacoesExportacao::perguntaDoRateio()
{
    const EntradaVerificacoes e = entradaDemo();
    Conexao& banco = *m_amb->dm->Conexao;
    const QString texto = QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\r")
        + linhaRateio + QLatin1Char('!');
    const struct {
        int resposta;
        bool passa;
        int dialogos;
    } respostas[] = {{BotaoSim, false, 1}, {BotaoNao, false, 2}, {BotaoCancelar, true, 1}};
    for (const auto& caso : respostas) {
        init();
        auto ajustes = std::make_unique<Transacao>(banco);
        // Removes the apportionment of order 3 altogether, which brings up the question titled
        // "DIARIO TCE". In casos the rows stay with an empty ID, and a message with the same words
        // stops the run under another title.
        banco.executar(QStringLiteral("DELETE FROM RATEIO_PAGAMENTO WHERE ORDPG = 3"));
        m_amb->dialogos.responder({caso.resposta});
        ResultadoVerificacoes r;
        const bool ok = executa(e, r);
        ajustes.reset();
        QCOMPARE(ok, caso.passa);
        const QList<PedidoDialogo>& p = m_amb->dialogos.pedidos();
        // Checked before the entries are read, since the second one exists only after the answer
        // "Não".
        QCOMPARE(p.size(), caso.dialogos);
        QCOMPARE(p[0].titulo, QStringLiteral("DIARIO TCE"));
        QCOMPARE(p[0].texto, texto);
        QCOMPARE(p[0].tipo, TipoDialogo::Informacao);
        // Two buttons are offered, yet a cancel is among the answers tested, so the checks must
        // cope with a reply that neither button gives.
        QCOMPARE(p[0].botoes, int(BotaoSim | BotaoNao));
        QCOMPARE(p[0].legendas.value(BotaoSim), QStringLiteral("&Vou efetuar!"));
        QCOMPARE(p[0].legendas.value(BotaoNao), QStringLiteral("&Já efetuei!"));
        if (caso.dialogos == 2) {
            QCOMPARE(p[1].titulo, atencao);
            QCOMPARE(p[1].tipo, TipoDialogo::Aviso);
            // This message names the payment order and the entity, 3 and 1. The extra item in
            // casos leads to a similar one that names the commitment, N.15.
            QCOMPARE(p[1].texto, QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                                "ORDEM DE PAGAMENTO N.3 ENTIDADE:1!"));
        }
    }

    // the sub-element table missing from the table folder
    init();
    const QString arquivo = ArquivoSemCaixa(CaminhoPorCodigo(QStringLiteral("TD")), ArquivoSubelementos);
    // The table is moved aside and not deleted, so the same file can be put back after the run.
    QVERIFY(QFile::rename(arquivo, arquivo + QStringLiteral(".bak")));
    ResultadoVerificacoes r;
    const bool ok = executa(e, r);
    // Put back before the outcome is checked: a failing check returns at once and would leave
    // later runs without the table. That is why the result of executa waits in ok.
    QVERIFY(QFile::rename(arquivo + QStringLiteral(".bak"), arquivo));
    QVERIFY(!ok);
    // A missing table stops the run with this one dialog; no question comes before it.
    QCOMPARE(m_amb->dialogos.pedidos().size(), 1);
    QCOMPARE(m_amb->dialogos.pedidos()[0].titulo, interrompido);
    QCOMPARE(m_amb->dialogos.pedidos()[0].texto,
             QStringLiteral("Para essa versão do Telmir é necessário um arquivo de parâmetros que não foi encontrado!\r"
                            "Atualize o sistema baixando o módulo: \"QURM - Auxiliares (Morsil)\""));
}

QTEST_MAIN(TstVerificacoesExportacao)
#include "tst_verificacoesexportacao.moc"
