// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The items of LancamentosContabeis.xml for the commitment stages and the
// carried-over payables: each kind's conta-corrente children and checks,
// the liquidation's fiscal document, the payment's bank account and payroll
// month, and the payable's type.
#include "ambientelancamentos.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// Goes into SEQ_TELMIR of the test line and into the expected error texts. The line's SEQUENCIA,
// the limit in cleanup and the "LINHA = 2000" texts repeat 2000 as literals and do not follow a
// change made here.
constexpr int numeroTelmir = 2000;

/// Inserts one row into a table, a value per column.
void insere(Conexao& c, const QString& tabela, const QVariantMap& valores)
{
    Parametros p;
    // The parameter names are the column names, matching the marks built below.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        p.definir(it.key(), it.value());
    // The column list and the marks come from the same key list, so they stay in step. With NDOC
    // and UG the statement reads "(NDOC,UG) VALUES (:NDOC,:UG)". Table and column names go into
    // the text as they are; only the values are bound.
    const QStringList nomes = valores.keys();
    QStringList marcas;
    for (const QString& n : nomes)
        marcas.append(QLatin1Char(':') + n);
    c.executar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(tabela, nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
               p);
}

/// Each item of the file: its direction, value, conta-corrente element and
/// the values of its children in document order ("nil" for a nil element),
/// "|"-separated.
QStringList itensDoArquivo(const QByteArray& xml)
{
    QStringList itens;
    QStringList atual;
    // True between the start and end tags of an item, so that elements outside the items are
    // ignored.
    bool dentro = false;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        // An item is added only when it closes, with all its children collected by then.
        if (x.isEndElement() && x.qualifiedName() == u"lan:LancamentoContabilItem") {
            itens.append(atual.join(QLatin1Char('|')));
            dentro = false;
        }
        if (!x.isStartElement())
            continue;
        if (x.qualifiedName() == u"lan:LancamentoContabilItem") {
            dentro = true;
            // A name with a capital first letter is taken as a container, so the loop goes on into
            // its children. Only one with the "cc" prefix leaves its name in the result. Reading
            // it as text would fail, since readElementText does not accept child elements by
            // default.
            atual.clear();
        } else if (dentro && x.name().at(0).isUpper()) {
            if (x.prefix() == u"cc")
                atual.append(x.qualifiedName().toString());
        } else if (dentro) {
            // Read before readElementText, which moves the reader on to the end tag and away from
            // these attributes.
            const bool nulo = x.attributes().value(QStringLiteral("xsi:nil")) == u"true";
            const QString texto = x.readElementText();
            // An empty element without the nil mark gives an empty text, seen as "||" in the
            // expected items, so the two cases stay distinct.
            atual.append(nulo && texto.isEmpty() ? QStringLiteral("nil") : texto);
        }
    }
    return itens;
}

/// Where a journal problem is corrected, for a line of the test entry.
QString diario(const QString& balco)
{
    // For account 622130100 the text ends in "CONTA CONTÁBIL = 622130100, Nº TELMIR = 2000".
    return QStringLiteral("VERIFIQUE NO MÓDULO DIÁRIO/RAZÃO, CONTA CONTÁBIL = %1, Nº TELMIR = %2")
        .arg(balco)
        .arg(numeroTelmir);
}

// Expected as the access key when the liquidation has no key to send.
const QString zeros44(44, QLatin1Char('0'));
// Expected as the fiscal document's number when there is none.
const QString zeros22(22, QLatin1Char('0'));
/// The access key of the demo's invoice 4821 of commitment 15.
const QString chaveNota4821 = QStringLiteral("99200128417365000135550010000048211038472615");

} // namespace

// The data-driven tests add one line to CONDIA_TCE, run June and look at the resulting file;
// cleanup then deletes the line. The two January tests add nothing and check the demo data. The
// supporting accounts, commitments and liquidations are inserted once, in initTestCase, and the
// rows of itens_data refer to them by PKEMP, NUMLIQ and account.
class TstItensEmpenhos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void itens_data();
    void itens();
    void tipoRestoPagar_data();
    void tipoRestoPagar();
    void elementosVaziosENulos();
    void janeiroDaDemonstracao();
    void fundoDeSaudeEmJaneiro();

private:
    /// One line of the test entry on conta, with colunas, then the run of
    /// June; the file's text.
    QByteArray geraLinha(const QString& conta, const QVariantMap& colunas);

    std::unique_ptr<AmbienteLancamentos> m_amb;
};

void TstItensEmpenhos::initTestCase()
{
    // Set before the environment object is built, so that its construction already sees it.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteLancamentos>();
    Conexao& c = *m_amb->dm->Conexao;
    // payable accounts whose type only the account's prefix decides
    for (const auto& [balco, especific] : {std::pair{"631710000", "(13) INSCRIÇÃO DE RP"},
                                           std::pair{"622100099", "(14) CANCELAMENTO DE RP"}})
        insere(c, QStringLiteral("CONPLA_TCE"),
               {{QStringLiteral("BALCO"), QString::fromLatin1(balco)},
                {QStringLiteral("TITCO"), QStringLiteral("CONTA DE TESTE")},
                {QStringLiteral("TIPO"), QStringLiteral("A")},
                {QStringLiteral("ESPECIFIC"), QString::fromUtf8(especific)},
                {QStringLiteral("IDENTIFICADOR_SUP_FINAN"), QStringLiteral("X")}});
    // commitments with the payroll months of their payments
    const QList<std::pair<int, QVariant>> folhas{
        {901, QStringLiteral("03/2020")}, {902, QStringLiteral("032020")}, {903, QStringLiteral("/2020")}, {904, {}}};
    // The rows of itens_data choose a payroll month through PKEMP: 901 has a valid one, 902 lacks
    // the slash, 903 lacks the month and 904 has a null.
    for (const auto& [pkemp, referencia] : folhas)
        insere(c, QStringLiteral("DESPES"),
               {{QStringLiteral("PKEMP"), pkemp},
                {QStringLiteral("EMPRESA"), 1},
                {QStringLiteral("FICHA"), 1},
                {QStringLiteral("CODIF"), 1},
                {QStringLiteral("NEMPG"), pkemp},
                {QStringLiteral("DATAE"), QDate(2020, 3, 2)},
                {QStringLiteral("VADEM"), QStringLiteral("100.00")},
                {QStringLiteral("REFFOLHA"), referencia}});
    // two invoice liquidations of commitment 16: the first without its
    // invoice row, the second with an invoice without number or series
    for (int numsub : {1, 2})
        insere(c, QStringLiteral("DESSUB"),
               {{QStringLiteral("PKEMP"), 16},
                {QStringLiteral("NUMSUB"), numsub},
                {QStringLiteral("TIPO"), QStringLiteral("L")},
                {QStringLiteral("DATAE"), QDate(2020, 6, 10)},
                {QStringLiteral("VADEM"), QStringLiteral("100.00")},
                {QStringLiteral("DOC"), QStringLiteral("NOTA FISCAL")}});
    // A blank number and a null series: the row exists, yet has nothing to send. This differs from
    // liquidation 1, which has no invoice row at all.
    insere(c, QStringLiteral("NOTA"),
           {{QStringLiteral("PKEMP"), 16},
            {QStringLiteral("NUMSUB"), 2},
            {QStringLiteral("SEQ"), 1},
            {QStringLiteral("NOTA"), QStringLiteral(" ")},
            {QStringLiteral("SERIE"), QString()}});
}

void TstItensEmpenhos::init()
{
    // QtTest calls this before each data row, not just once per test function.
    m_amb->prepara();
}

void TstItensEmpenhos::cleanup()
{
    m_amb->dm->Conexao->executar(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 2000"));
}

void TstItensEmpenhos::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

QByteArray TstItensEmpenhos::geraLinha(const QString& conta, const QVariantMap& colunas)
{
    // The defaults make a debit of 100.00 on 15 June, inside the period generated below.
    QVariantMap linha{{QStringLiteral("SEQUENCIA"), 2000},
                      {QStringLiteral("SEQ_TELMIR"), numeroTelmir},
                      {QStringLiteral("UG"), 1},
                      {QStringLiteral("DATAE"), QDate(2020, 6, 15)},
                      {QStringLiteral("IE"), 10},
                      {QStringLiteral("ESTORNO"), QStringLiteral("N")},
                      {QStringLiteral("DISCRI"), QStringLiteral("LINHA DE TESTE")},
                      {QStringLiteral("BALCO"), conta},
                      {QStringLiteral("DEBIT"), QStringLiteral("100.00")}};
    // Columns given by the caller replace the defaults. A null DEBIT together with a CREDI of
    // 100.00 therefore turns the line into a credit.
    linha.insert(colunas);
    insere(*m_amb->dm->Conexao, QStringLiteral("CONDIA_TCE"), linha);
    return m_amb->gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30));
}

void TstItensEmpenhos::itens_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QVariantMap>("colunas");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("esperados"); // the error rows of the writer's section

    const QString n = QString::number(numeroTelmir);
    // Works on a copy, so the base map stays as it was for the next rows; a key present in both
    // takes the second map's value.
    const auto mais = [](QVariantMap m, const QVariantMap& outras) {
        m.insert(outras);
        return m;
    };
    // Joins the four parts with the separator that the rows from m_amb->erros are compared in.
    const auto erro = [](const QString& secao, const QString& id, const QString& texto, const QString& solucao) {
        return QStringList{secao, id, texto, solucao}.join(QLatin1Char('|'));
    };

    // issue
    QTest::newRow("emissão") << "622130100" << QVariantMap{{"NDOC", "15"}, {"CODLO", "20100"}}
                             << "1|0000000000100.00|cc:EmissaoEmpenho|020100|0000000015|622130100" << QStringList{};
    // The item is still written, with zeros for both fields, but only the missing number is
    // reported; the missing unit is not.
    QTest::newRow("emissão sem número nem unidade")
        << "622130100" << QVariantMap{} << "1|0000000000100.00|cc:EmissaoEmpenho|000000|0000000000|622130100"
        << QStringList{erro("EMISSÃO DE EMPENHO", n, "NÚMERO DO EMPENHO ESTÁ VAZIO", diario("622130100"))};

    // annulment
    const QVariantMap anulacao{{"NDOC", "18"}, {"CODLO", "030100"}, {"PKEMP", 18}, {"DATA_XML", QDate(2020, 6, 9)}};
    QTest::newRow("anulação") << "622920109" << anulacao
                              << "1|0000000000100.00|cc:AnulacaoEmpenho|030100|0000000018|00000018|2020-06-09|622920109"
                              << QStringList{};
    // A missing date goes out as 1899-12-30, the zero of Delphi's date type, and is reported.
    QTest::newRow("anulação sem data")
        << "622920109" << mais(anulacao, {{"DATA_XML", {}}})
        << "1|0000000000100.00|cc:AnulacaoEmpenho|030100|0000000018|00000018|1899-12-30|622920109"
        << QStringList{erro("ANULAÇÃO DE EMPENHO", n, "DATA DA ANULAÇÃO ESTÁ VAZIA", diario("622920109"))};
    // A stored zero date counts as missing, with the same item and the same error as a null.
    QTest::newRow("anulação na data zero")
        << "622920109" << mais(anulacao, {{"DATA_XML", QDate(1899, 12, 30)}})
        << "1|0000000000100.00|cc:AnulacaoEmpenho|030100|0000000018|00000018|1899-12-30|622920109"
        << QStringList{erro("ANULAÇÃO DE EMPENHO", n, "DATA DA ANULAÇÃO ESTÁ VAZIA", diario("622920109"))};

    // liquidation: the fiscal document of the liquidation view's row
    const QVariantMap liquidacao{{"NDOC", "15"}, {"CODLO", "020100"}, {"PKEMP", 15}, {"NUMLIQ", 1},
                                 {"DATA_XML", QDate(2020, 6, 10)}, {"DEBIT", {}}, {"CREDI", "100.00"}};
    // Direction 2, because the base map clears DEBIT and fills CREDI. Each row adds the commitment
    // number and what follows it.
    const QString liq = QStringLiteral("2|0000000000100.00|cc:LiquidacaoEmpenho|020100|");
    // Invoice 4821 is padded to 22 digits and its series to five, and this is the case that
    // carries a real access key.
    QTest::newRow("liquidação com nota fiscal")
        << "622130300" << liquidacao
        << liq + "0000000015|0000000000000000000000001|2020-06-10|1|0000000000000000004821|00001|" + chaveNota4821 +
               "|622130300"
        << QStringList{};
    // A receipt is document type 3. It keeps its number and series, with zeros as the access key.
    QTest::newRow("liquidação com recibo")
        << "622130300" << mais(liquidacao, {{"NDOC", "3"}, {"PKEMP", 17}})
        << liq + "0000000003|0000000000000000000000001|2020-06-10|3|0000000000000000000037|0000A|" + zeros44 +
               "|622130300"
        << QStringList{};
    // No liquidation has PKEMP 999, so the document falls back to type 9 with zeros, and no error
    // is logged. The commitment number still comes from NDOC.
    QTest::newRow("liquidação sem linha na visão")
        << "622130300" << mais(liquidacao, {{"PKEMP", 999}})
        << liq + "0000000015|0000000000000000000000001|2020-06-10|9|" + zeros22 + "|00000|" + zeros44 + "|622130300"
        << QStringList{};
    // The type stays 1 because the liquidation itself says it is an invoice; with no invoice row
    // the remaining fields are zeros, without an error.
    QTest::newRow("nota fiscal sem a nota")
        << "622130300" << mais(liquidacao, {{"NDOC", "16"}, {"PKEMP", 16}})
        << liq + "0000000016|0000000000000000000000001|2020-06-10|1|" + zeros22 + "|00000|" + zeros44 + "|622130300"
        << QStringList{};
    // the series error has the number's identifier: one row
    QTest::newRow("nota fiscal sem número nem série")
        << "622130300" << mais(liquidacao, {{"NDOC", "16"}, {"PKEMP", 16}, {"NUMLIQ", 2}})
        << liq + "0000000016|0000000000000000000000002|2020-06-10|1|" + zeros22 + "|00000|" + zeros44 + "|622130300"
        << QStringList{erro("LIQUIDAÇÃO DE EMPENHO", "16", "NÚMERO DA NOTA VAZIO, EMPENHO = 16, LIQUIDAÇÃO = 2",
                            diario("622130300"))};
    // Without its number the liquidation finds no document, hence type 9. The date is missing too,
    // but only the number is reported, and under commitment 15 instead of the TELMIR number.
    QTest::newRow("liquidação sem número nem data")
        << "622130300" << mais(liquidacao, {{"NUMLIQ", {}}, {"DATA_XML", {}}})
        << liq + "0000000015|" + QString(25, QLatin1Char('0')) + "|1899-12-30|9|" + zeros22 + "|00000|" + zeros44 +
               "|622130300"
        << QStringList{erro("LIQUIDAÇÃO DE EMPENHO", "15", "NÃO FOI PREENCHIDO O NRO DA LIQUIDAÇÃO",
                            diario("622130300"))};

    // payment: bank block and payroll month
    const QVariantMap pagamento{{"NDOC", "901"},         {"CODLO", "020100"},      {"PKEMP", 901},
                                {"ORDPGSEQ", 77},        {"FONRO", 10010000},      {"DATA_XML", QDate(2020, 6, 20)},
                                {"BANCO", "001"},        {"AGENCIA", "2417"},      {"CONTA_XML", "58231"},
                                {"DVCONTA_XML", "7"},    {"CONTA_TIPO", "1"},      {"CDCATEC", "3.1.90.11.01"}};
    // Builds the item up to the payroll month: the first argument is the padded commitment number,
    // the second the paying bank block. The crediting account at the end is empty, so the text
    // closes with two separators and the caller goes on with year, month and account.
    const auto pag = [](const QString& ndoc, const QString& banco) {
        return QStringLiteral("1|0000000000100.00|cc:PagamentoEmpenho|020100|%1|0000000000000000000000077|10010000|"
                              "999|2020-06-20|%2|000|000000||")
            .arg(ndoc, banco);
    };
    // Agency 2417 is padded to six digits; account 58231 and its check digit 7 are joined and
    // padded to twelve. The last part is the account type.
    const QString bb = QStringLiteral("001|002417|000000582317|1");
    // The reference "03/2020" is split at the slash and sent with the year first.
    QTest::newRow("pagamento da folha") << "622130400" << pagamento
                                        << pag("0000000901", bb) + "2020|03|622130400" << QStringList{};
    // The rows append 901 even when PKEMP is 902 or 904, because the message quotes NDOC, which
    // they leave unchanged.
    const QString invalida =
        QStringLiteral("MÊS/ANO DE REFERÊNCIA DA FOLHA DE PAGAMENTO VAZIO OU INVÁLIDO (FORMATO MM/AAAA), EMPENHO = ");
    // "032020" has all the digits, but without the slash neither part is used and both elements
    // are nil.
    QTest::newRow("folha sem barra")
        << "622130400" << mais(pagamento, {{"PKEMP", 902}}) << pag("0000000901", bb) + "nil|nil|622130400"
        << QStringList{erro("PAGAMENTO DE EMPENHO", n, invalida + "901", diario("622130400"))};
    // With "/2020" the year is still sent. The month is an empty element, not a nil one, and has a
    // message of its own.
    QTest::newRow("folha sem mês")
        << "622130400" << mais(pagamento, {{"PKEMP", 903}}) << pag("0000000901", bb) + "2020||622130400"
        << QStringList{erro("PAGAMENTO DE EMPENHO", n, "MÊS DE REFERÊNCIA DA FOLHA DE PAGAMENTO VAZIO, EMPENHO = 901",
                            diario("622130400"))};
    // A second payroll classification, 3.1.90.13.00, needs the reference as well, so the null is
    // reported.
    QTest::newRow("folha sem referência")
        << "622130400" << mais(pagamento, {{"PKEMP", 904}, {"CDCATEC", "3.1.90.13.00"}})
        << pag("0000000901", bb) + "nil|nil|622130400"
        << QStringList{erro("PAGAMENTO DE EMPENHO", n, invalida + "901", diario("622130400"))};
    // The same commitment without a reference gives no error here: under 3.3.90.39.00 the payroll
    // month does not apply.
    QTest::newRow("outro elemento") << "622130400" << mais(pagamento, {{"PKEMP", 904}, {"CDCATEC", "3.3.90.39.00"}})
                                    << pag("0000000901", bb) + "nil|nil|622130400" << QStringList{};
    // With bank 000 and type 3 on the line, the account type goes out as 0.
    QTest::newRow("caixa") << "622130400" << mais(pagamento, {{"BANCO", "000"}, {"CONTA_TIPO", "3"}})
                           << pag("0000000901", "000|002417|000000582317|0") + "2020|03|622130400" << QStringList{};
    // With neither type nor account on the line the type element is left out altogether, so the
    // block has three parts instead of four.
    QTest::newRow("sem tipo nem conta") << "622130400" << mais(pagamento, {{"CONTA_TIPO", {}}})
                                        << pag("0000000901", "001|002417|000000582317") + "2020|03|622130400"
                                        << QStringList{};
    // The type missing from the line is taken from the registered account 205, which gives 2.
    QTest::newRow("sem tipo, conta cadastrada")
        << "622130400" << mais(pagamento, {{"CONTA_TIPO", {}}, {"CONTA", "205"}})
        << pag("0000000901", "001|002417|000000582317|2") + "2020|03|622130400" << QStringList{};
    // An account that is not registered leaves the type element present but empty, unlike the case
    // with no account at all.
    QTest::newRow("sem tipo, conta não cadastrada")
        << "622130400" << mais(pagamento, {{"CONTA_TIPO", {}}, {"CONTA", "X-99"}})
        << pag("0000000901", "001|002417|000000582317|") + "2020|03|622130400" << QStringList{};
    // the source of funds is checked first, with the same identifier
    QTest::newRow("fonte inválida sem empenho")
        << "622130400" << mais(pagamento, {{"NDOC", {}}, {"FONRO", 99999999}})
        << pag("0000000000", bb).replace(QStringLiteral("|10010000|"), QStringLiteral("|99999999|")) +
               "2020|03|622130400"
        << QStringList{erro("PAGAMENTO DE EMPENHO", n, "FONTE DE RECURSO INVÁLIDO",
                            "CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = " + n + " CONTA = 622130400")};

    // credits to be paid
    const QVariantMap credito{{"NDOC", "15"}, {"CODLO", "020100"}, {"FORN_IDENT", "28.417.365/0001-35"},
                              {"DEBIT", {}},  {"CREDI", "100.00"}};
    // The date is the line's own DATAE, 15 June, and the creditor's document loses its
    // punctuation.
    QTest::newRow("crédito") << "218910100" << credito
                             << "2|0000000000100.00|cc:CreditosAPagar|020100|0000000015|2020-06-15|28417365000135|"
                                "218910100"
                             << QStringList{};
    // The creditor's element stays in the item, empty, and the gap is reported.
    QTest::newRow("crédito sem credor")
        << "218910100" << mais(credito, {{"FORN_IDENT", {}}})
        << "2|0000000000100.00|cc:CreditosAPagar|020100|0000000015|2020-06-15||218910100"
        << QStringList{erro("CREDITOS A PAGAR", n, "CPF/CNPJ DO CREDOR VAZIO", diario("218910100"))};
    // a document with wrong check digits goes as it is, and is logged
    QTest::newRow("crédito de credor com dígito errado")
        << "218910100" << mais(credito, {{"FORN_IDENT", "28.417.365/0001-36"}})
        << "2|0000000000100.00|cc:CreditosAPagar|020100|0000000015|2020-06-15|28417365000136|218910100"
        << QStringList{erro("CREDITOS A PAGAR", n, "CPF/CNPJ DO CREDOR COM DÍGITO VERIFICADOR INVÁLIDO (28.417.365/0001-36)",
                            diario("218910100"))};
    // the supplier's item sends such a document as fourteen zeros
    QTest::newRow("fornecedor com dígito errado")
        << "213110100" << QVariantMap{{"FORN_IDENT", "28417365000136"}, {"ISF", "F"}, {"DEBIT", {}}, {"CREDI", "100.00"}}
        << "2|0000000000100.00|cc:CredorFornecedor|00000000000000|F|213110100"
        << QStringList{erro("LANÇAMENTO CONTÁBIL", n,
                            "CNPJ/CPF DO CREDOR/FORNECEDOR COM DÍGITO VERIFICADOR INVÁLIDO (28417365000136), ENVIADO COMO ZEROS",
                            "CORRIJA NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES, Nº TELMIR = " + n +
                                " CONTA = 213110100 TAG = (3)")};
    // The counterpart of the case above: with 35 as check digits the document is sent unchanged
    // and nothing is logged.
    QTest::newRow("fornecedor com documento certo")
        << "213110100" << QVariantMap{{"FORN_IDENT", "28417365000135"}, {"ISF", "F"}, {"DEBIT", {}}, {"CREDI", "100.00"}}
        << "2|0000000000100.00|cc:CredorFornecedor|28417365000135|F|213110100" << QStringList{};
    // a negative amount goes without its sign, and is logged with its line
    const QString negativo = "VALOR NEGATIVO (-100,00) EM lan:valorLancado, Nº TELMIR = " + n +
                             " LINHA = 2000 CONTA = %1: O LEIAUTE NÃO TEM SINAL E O VALOR SEGUE SEM ELE";
    const QString solucaoNegativo = QStringLiteral("VERIFIQUE O VALOR DO LANÇAMENTO NO MÓDULO DIÁRIO/RAZÃO");
    // The direction stays 2: the minus sign is dropped and does not turn the credit into a debit.
    // The error's identifier joins the TELMIR number and the line's sequence, here
    // "NEGATIVO:2000/2000".
    QTest::newRow("crédito negativo")
        << "218910100" << mais(credito, {{"CREDI", "-100.00"}})
        << "2|0000000000100.00|cc:CreditosAPagar|020100|0000000015|2020-06-15|28417365000135|218910100"
        << QStringList{erro("CREDITOS A PAGAR", "NEGATIVO:" + n + "/2000", negativo.arg("218910100"), solucaoNegativo)};
    // The same rule on the debit side: direction 1 is kept, and the error goes under the title of
    // the general entry.
    QTest::newRow("débito negativo")
        << "213110100" << QVariantMap{{"FORN_IDENT", "28417365000135"}, {"ISF", "F"}, {"DEBIT", "-100.00"}}
        << "1|0000000000100.00|cc:CredorFornecedor|28417365000135|F|213110100"
        << QStringList{erro("LANÇAMENTO CONTÁBIL", "NEGATIVO:" + n + "/2000", negativo.arg("213110100"), solucaoNegativo)};

    // inscription of payables: never before the layout's first day
    const QVariantMap inscricao{{"NDOC", "412"}, {"ANO_DOC", "2019"}, {"CODLO", "020200"}};
    // The 2 at the end is the payable's type, derived from the account's prefix because these rows
    // give no NDOC_TIPO.
    const QString insc = QStringLiteral("1|0000000000100.00|cc:InscricaoRP|2019|020200|0000000412|2|");
    // 31 December 2019 is raised to 1 January 2020.
    QTest::newRow("inscrição do ano anterior") << "531700000" << mais(inscricao, {{"DTREF", QDate(2019, 12, 31)}})
                                               << insc + "2020-01-01|531700000" << QStringList{};
    // A date after the limit is kept, here 2 January.
    QTest::newRow("inscrição no ano") << "531700000" << mais(inscricao, {{"DTREF", QDate(2020, 1, 2)}})
                                      << insc + "2020-01-02|531700000" << QStringList{};
    // A missing date also becomes 1 January 2020 and, unlike in the annulment and the
    // cancellation, is not an error.
    QTest::newRow("inscrição sem data") << "531700000" << inscricao << insc + "2020-01-01|531700000"
                                        << QStringList{};
    // The year is sent empty and the number as zeros, yet only the year is reported.
    QTest::newRow("inscrição sem ano nem número")
        << "531700000" << mais(inscricao, {{"NDOC", {}}, {"ANO_DOC", {}}})
        << "1|0000000000100.00|cc:InscricaoRP||020200|0000000000|2|2020-01-01|531700000"
        << QStringList{erro("INSCRIÇÃO DE RP", n, "ANO DO EMPENHO DE RESTO VAZIO", diario("531700000"))};

    // cancellation: the date as it is
    QTest::newRow("cancelamento") << "631900000" << mais(inscricao, {{"DATA_XML", QDate(2019, 12, 31)}})
                                  << "1|0000000000100.00|cc:CancelamentoRP|020200|2019|0000000412|2|2019-12-31|631900000"
                                  << QStringList{};
    // Here no lower limit applies: the missing date goes out as the zero date and is reported.
    QTest::newRow("cancelamento sem data")
        << "631900000" << inscricao
        << "1|0000000000100.00|cc:CancelamentoRP|020200|2019|0000000412|2|1899-12-30|631900000"
        << QStringList{erro("CANCELAMENTO DE RP", n, "DATA DE CANCELAMENTO DO RESTO VAZIA", diario("631900000"))};

    // liquidation of payables: the type left out is derived and reported
    const QVariantMap liquidacaoRP = mais(
        inscricao, {{"PKEMP", 3}, {"NUMLIQ", 1}, {"DATA_XML", QDate(2020, 6, 25)}, {"DEBIT", {}}, {"CREDI", "100.00"}});
    // The placeholder stands for the payable's type, the one part that differs between the rows
    // using this text.
    const QString liqRP =
        QStringLiteral("2|0000000000100.00|cc:LiquidacaoRP|020200|2019|0000000412|%1|0000000000000000000000001|"
                       "2020-06-25|1|0000000000000000001033|00001|") +
        zeros44 + QStringLiteral("|631200000");
    // Prefix 6312 gives type 3, and the error is filed under payable 412.
    QTest::newRow("liquidação de RP sem tipo")
        << "631200000" << liquidacaoRP << liqRP.arg(QLatin1Char('3'))
        << QStringList{erro("LIQUIDAÇÃO DE RP", "412", "NÃO FOI PREENCHIDO O TIPO DE RP, Nº TELMIR = " + n,
                            "SOLICITAR VERIFICAÇÃO DO EVENTO")};
    // The type on the line wins: 2 is sent although the prefix would give 3, and nothing is
    // reported.
    QTest::newRow("liquidação de RP") << "631200000" << mais(liquidacaoRP, {{"NDOC_TIPO", "2"}})
                                      << liqRP.arg(QLatin1Char('2')) << QStringList{};
    // Without a liquidation number no document is found either, so type 9 and zeros appear as for
    // commitments, but only the number is reported.
    QTest::newRow("liquidação de RP sem número")
        << "631200000" << mais(liquidacaoRP, {{"NDOC_TIPO", "2"}, {"NUMLIQ", {}}})
        << QStringLiteral("2|0000000000100.00|cc:LiquidacaoRP|020200|2019|0000000412|2|%1|2020-06-25|9|%2|00000|%3|"
                          "631200000")
               .arg(QString(25, QLatin1Char('0')), zeros22, zeros44)
        << QStringList{erro("LIQUIDAÇÃO DE RP", n, "NÚMERO DA LIQUIDAÇÃO VAZIO", diario("631200000"))};

    // payment of payables: no source of funds, the payroll error's own text
    const QVariantMap pagamentoRP = mais(
        pagamento, {{"NDOC", "388"}, {"ANO_DOC", "2019"}, {"CODLO", "020200"}, {"NDOC_TIPO", "1"}, {"PKEMP", 904}});
    // The map inherits a source of funds from the commitment's payment, but the item has no place
    // for it. It carries the year and the payable's type instead.
    const QString pagRP = QStringLiteral("1|0000000000100.00|cc:PagamentoRP|020200|2019|0000000388|1|"
                                         "0000000000000000000000077|2020-06-20|") +
                          bb + QStringLiteral("|000|000000||");
    // The message names the payable, 388, and has its own wording with "RP".
    QTest::newRow("pagamento de RP da folha sem referência")
        << "632200000" << pagamentoRP << pagRP + "nil|nil|632200000"
        << QStringList{erro("PAGAMENTO DE RP", n,
                            "MÊS/ANO DE REFERÊNCIA DA FOLHA DE PAGAMENTO RP VAZIO OU INVÁLIDO (FORMATO MM/AAAA), "
                            "EMPENHO = 388",
                            diario("632200000"))};
    // Prefix 6322 gives type 1, the value the base map had, so the item changes only in its unit.
    // The two errors have different identifiers and both remain. The text is copied first because
    // replace changes it in place.
    QTest::newRow("pagamento de RP sem tipo nem unidade")
        << "632200000" << mais(pagamentoRP, {{"NDOC_TIPO", {}}, {"CODLO", {}}, {"PKEMP", 901}})
        << QString(pagRP).replace(QStringLiteral("|020200|"), QStringLiteral("|000000|")) + "2020|03|632200000"
        << QStringList{erro("PAGAMENTO DE RP", "388", "NÃO FOI PREENCHIDO O TIPO DE RP, Nº TELMIR = " + n,
                            "SOLICITAR VERIFICAÇÃO DO EVENTO"),
                       erro("PAGAMENTO DE RP", n, "CÓDIGO DA UNIDADE ORÇAMENTÁRIA VAZIO", diario("632200000"))};
}

void TstItensEmpenhos::itens()
{
    QFETCH(QString, conta);
    QFETCH(QVariantMap, colunas);
    QFETCH(QString, item);
    QFETCH(QStringList, esperados);
    // The list must hold exactly one item, so an additional one fails too.
    QCOMPARE(itensDoArquivo(geraLinha(conta, colunas)), QStringList{item});
    QStringList obtidos;
    // Errors are gathered from all these sections, so one filed under an unexpected section is not
    // overlooked.
    for (int secao = 1; secao <= 21; ++secao)
        obtidos += m_amb->erros(secao);
    // Both lists are sorted because the order of the errors is not part of what is checked.
    obtidos.sort();
    esperados.sort();
    QCOMPARE(obtidos, esperados);
    // an item with problems marks the file as done with errors
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 1 LancamentosContabeis.xml icone %1")
                                        .arg(esperados.isEmpty() ? 1 : 0));
}

void TstItensEmpenhos::tipoRestoPagar_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QVariant>("tipo"); // NDOC_TIPO of the line
    QTest::addColumn<QString>("esperado");
    // A type on the line is used as it is, although prefix 532 alone would give 1.
    QTest::newRow("informado") << "532700000" << QVariant(QStringLiteral("3")) << "3";
    QTest::newRow("532") << "532700000" << QVariant() << "1";
    QTest::newRow("632") << "632100000" << QVariant() << "1";
    QTest::newRow("632, cancelamento") << "632900000" << QVariant() << "1";
    QTest::newRow("6311") << "631100000" << QVariant() << "2";
    // Only this prefix gives 3; its neighbours 6311 and 6313 give 2.
    QTest::newRow("6312") << "631200000" << QVariant() << "3";
    QTest::newRow("6313") << "631300000" << QVariant() << "2";
    // One of the two accounts added by initTestCase.
    QTest::newRow("6317") << "631710000" << QVariant() << "2";
    QTest::newRow("5317") << "531700000" << QVariant() << "2";
    // The other added account, marked there as a cancellation of payables.
    QTest::newRow("6221") << "622100099" << QVariant() << "2";
    QTest::newRow("6322, pagamento") << "632200000" << QVariant() << "1";
    QTest::newRow("6314, pagamento") << "631400000" << QVariant() << "2";
}

void TstItensEmpenhos::tipoRestoPagar()
{
    QFETCH(QString, conta);
    QFETCH(QVariant, tipo);
    QFETCH(QString, esperado);
    // Only type and number are given. Errors about the other empty columns are possible and are
    // not looked at here.
    const QString texto = QString::fromUtf8(geraLinha(
        conta, {{QStringLiteral("NDOC_TIPO"), tipo}, {QStringLiteral("NDOC"), QStringLiteral("412")}}));
    QCOMPARE(filho(texto, QStringLiteral("cc:tipoRestPagar")), esperado);
}

void TstItensEmpenhos::elementosVaziosENulos()
{
    // the crediting account is an empty element; a payroll month that does
    // not apply, nil
    const QString texto = QString::fromUtf8(
        geraLinha(QStringLiteral("622130400"), {{QStringLiteral("NDOC"), QStringLiteral("7")},
                                                {QStringLiteral("FONRO"), 10010000},
                                                {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.39.00")}}));
    // The raw text is compared because a reader would treat a start and end tag the same as a
    // self-closing element.
    QVERIFY(texto.contains(QStringLiteral("<cc:naContBancCredito></cc:naContBancCredito>")));
    // The match also fixes the CR LF line end after the element.
    QVERIFY(texto.contains(QStringLiteral("<cc:anoReferenciaFolha xsi:nil=\"true\"></cc:anoReferenciaFolha>\r\n")));
    QVERIFY(texto.contains(QStringLiteral("<cc:mesReferenciaFolha xsi:nil=\"true\"></cc:mesReferenciaFolha>\r\n")));
}

void TstItensEmpenhos::janeiroDaDemonstracao()
{
    TudmGeral& g = *m_amb->geral;
    // No test line is added, so the file comes from the demo data alone.
    m_amb->gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    const QStringList todos = itensDoArquivo(leArquivo(m_amb->arquivo()));
    QStringList obtidos;
    // The separator after "Empenho" ties the match to the end of the element name. It keeps the
    // commitment stages and leaves out the other kinds of item.
    for (const QString& i : todos)
        if (i.contains(QStringLiteral("Empenho|")))
            obtidos.append(i);
    // the commitment of entry 2, then its issue and liquidation in entry 3
    QCOMPARE(obtidos,
             (QStringList{QStringLiteral("2|0000000003450.00|cc:EmissaoEmpenho|020100|0000000015|622130100"),
                          QStringLiteral("2|0000000003450.00|cc:LiquidacaoEmpenho|020100|0000000015|"
                                         "0000000000000000000000001|2020-01-22|1|0000000000000000004821|00001|") +
                              chaveNota4821 + QStringLiteral("|622130300"),
                          QStringLiteral("1|0000000003450.00|cc:EmissaoEmpenho|020100|0000000015|622130100")}));
    // The demo month must also pass every check of the run without leaving an error.
    QVERIFY(g.cdsXML_Erros->vazio());
}

void TstItensEmpenhos::fundoDeSaudeEmJaneiro()
{
    // the health fund's commitment 4 and its partial annulment ("(10)"
    // comes before "(9)")
    // the fund's own run
    TudmGeral& g = *m_amb->geral;
    // Changed after init has prepared the run and before the file is generated, so that only this
    // entity is included.
    m_amb->geracao.empresas = {3};
    m_amb->gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    QStringList obtidos;
    for (const QString& i : itensDoArquivo(leArquivo(m_amb->arquivo())))
        if (i.contains(QStringLiteral("Empenho|")))
            obtidos.append(i);
    // The issue account receives 800.00 on side 2 and 300.00 on side 1, which leaves 500.00 after
    // the partial annulment. The order matters: the annulment comes before the issue line of the
    // same entry.
    QCOMPARE(obtidos,
             (QStringList{QStringLiteral("2|0000000000800.00|cc:EmissaoEmpenho|020900|0000000004|622130100"),
                          QStringLiteral("2|0000000000300.00|cc:AnulacaoEmpenho|020900|0000000004|00000018|2020-01-09|"
                                         "622920109"),
                          QStringLiteral("1|0000000000300.00|cc:EmissaoEmpenho|020900|0000000004|622130100")}));
    QVERIFY(g.cdsXML_Erros->vazio());
}

QTEST_MAIN(TstItensEmpenhos)
#include "tst_itens_empenhos.moc"
