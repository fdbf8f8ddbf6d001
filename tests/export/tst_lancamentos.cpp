// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// LancamentosContabeis.xml: the file's frame, the demo entity's January
// entries with their items, the entry headers of each kind of month, the
// items of the account kinds and their problems, the status rows, and a run
// that fails or is cancelled.
#include "ajudasteste.h"
#include "ambientelancamentos.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "objetosteste.h"
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"
#include "utpcasp.h"
#include "utpcaspdataqurm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

namespace {

/// The entries of the file's text, whole, in order.
QStringList lancamentos(const QString& texto)
{
    // The lazy match stops at the first closing tag, so neighbouring entries come out as separate
    // texts. The pattern demands one leading tab and CR LF line ends: a change of the writer's
    // indentation or line ends gives an empty list here, not a parse error.
    return blocos(texto, QStringLiteral("\t<lan:LancamentoContabil>\r\n.*?\r\n\t</lan:LancamentoContabil>\r\n"));
}

/// The items of an entry, one text each: the conta-corrente element and
/// every value, "|"-separated, in document order.
QStringList itens(const QString& lancamento)
{
    QStringList r;
    // An item spans several lines, so the dot has to match line breaks too.
    const QRegularExpression item(QStringLiteral("<lan:LancamentoContabilItem>(.*?)</lan:LancamentoContabilItem>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    // The first alternative takes the name of a cc: element that is followed by a line break,
    // which is how a conta-corrente opens; the second takes the text of an element closed on the
    // spot. An opening cc: element cannot match the second, because after the blanks comes "<" and
    // not "</". So a generic item reads "1|0000000003450.00|cc:ContaGenerica|F|331110100".
    const QRegularExpression partes(QStringLiteral("<(cc:[A-Za-z]+)>\r\n|<[a-z]+:[A-Za-z]+>([^<]*)</"));
    for (auto it = item.globalMatch(lancamento); it.hasNext();) {
        QStringList valores;
        const QString corpo = it.next().captured(1);
        for (auto p = partes.globalMatch(corpo); p.hasNext();) {
            const auto m = p.next();
            // Group 1 is empty for a plain value. An element with no text then adds an empty
            // column, so the values after it keep their places.
            valores.append(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
        }
        r.append(valores.join(QLatin1Char('|')));
    }
    return r;
}

/// One journal line; colunas adds or replaces columns.
void insereLinha(Conexao& c, int sequencia, int seqTelmir, const QString& data, int ie, const QString& balco,
                 const QVariant& debito, const QVariant& credito, const QVariantMap& colunas = {})
{
    // The defaults make a normal, non-reversed line of entity 1 with no budget unit, document or
    // bank columns. Lines with the same seqTelmir form one entry. Use a sequencia of 1000 or more,
    // since cleanup() deletes the tests' lines by that number alone.
    QVariantMap v{{QStringLiteral("SEQUENCIA"), sequencia},
                  {QStringLiteral("SEQ_TELMIR"), seqTelmir},
                  {QStringLiteral("UG"), 1},
                  {QStringLiteral("DATAE"), QDate::fromString(data, Qt::ISODate)},
                  {QStringLiteral("IE"), ie},
                  {QStringLiteral("ESTORNO"), QStringLiteral("N")},
                  {QStringLiteral("DISCRI"), QStringLiteral("LANÇAMENTO %1").arg(seqTelmir)},
                  {QStringLiteral("BALCO"), balco},
                  {QStringLiteral("DEBIT"), debito},
                  {QStringLiteral("CREDI"), credito}};
    // insert() overwrites an existing key, so a test can replace a default as well as add a
    // column. {"IE", nulo} for instance turns the ie argument into a line without kind.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        v.insert(it.key(), it.value());
    Parametros p;
    QStringList nomes, marcas;
    // Names and markers are built in one pass over the same map, so the column list and the value
    // list cannot fall out of step. Each parameter is named after its column: BALCO is bound to
    // :BALCO.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        nomes.append(it.key());
        marcas.append(QLatin1Char(':') + it.key());
        p.definir(it.key(), it.value());
    }
    c.executar(QStringLiteral("INSERT INTO CONDIA_TCE (%1) VALUES (%2)").arg(nomes.join(QLatin1Char(',')),
                                                                            marcas.join(QLatin1Char(','))),
               p);
}

// An invalid QVariant, given where a column is to have no value: a debit line passes it for the
// credit, and a credit line for the debit.
const QVariant nulo{};

} // namespace

/// While it lives, the run's plan of accounts is PA's (another state's).
class PlanoDoPara {
public:
    // m_doEstado takes hold of the plan in use before the body replaces it, so the original stays
    // alive and can be put back.
    explicit PlanoDoPara(Tdm& dm) : m_dm(dm), m_doEstado(dm.PCASP_OBJ)
    {
        // The PA plan is built on the data module's own dataset, query and connection, not on
        // separate ones.
        dm.PCASP_OBJ = std::make_shared<TPCASP>(QStringLiteral("PA"), QStringLiteral("2020"),
                                                std::make_shared<TPCASPDataQURM>(dm.cdsPCASP, dm.QrPcasp, dm.Conexao));
    }
    // The plan is put back by the destructor because a failing QCOMPARE returns from the test at
    // once. A restoring line at the end of the test would be skipped then, and the tests after it
    // would run with PA's plan.
    ~PlanoDoPara() { m_dm.PCASP_OBJ = m_doEstado; }
    // A copy would put the plan back a second time, at the end of its own life, so copying is
    // ruled out.
    PlanoDoPara(const PlanoDoPara&) = delete;
    PlanoDoPara& operator=(const PlanoDoPara&) = delete;

private:
    // Held by reference: the data module must outlive this object.
    Tdm& m_dm;
    IPCASPRef m_doEstado;
};

// Tests of the journal entries file, all sharing one environment and one database. A typical test
// adds lines to CONDIA_TCE, runs the generator for one month through gera(), then compares the
// XML, the status rows in m_amb->lista and the log rows of a section, read with erros(). init()
// and cleanup() keep the tests apart, so each may reuse the line numbers from 1000 on.
class TstLancamentos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void cabecalhoERaiz();
    void janeiro();
    void periodoSemLancamentos();
    void linhasDivergentes_data();
    void linhasDivergentes();
    void linhasDivergentesNaUnidade();
    void contasSemEspecie();
    void planoDeOutroEstado();
    void valorAlemDoLayout();
    void tiposDeMes_data();
    void tiposDeMes();
    void cabecalhosDosLancamentos();
    void linhasDeOutroMesNaoSaoItens();
    void historicosDasLinhasDivergentes_data();
    void ordemDaPaginaDeCodigo_data();
    void ordemDaPaginaDeCodigo();
    void historicosDasLinhasDivergentes();
    void itensDasContas();
    void problemasDosItens();
    void erroAnteriorNaoPersiste();
    void falhaNaoDeixaArquivo();
    void cancelarDepoisDoArquivo();
    void linhasDeixadasDeFora_data();
    void linhasDeixadasDeFora();
    void mesSoComLinhasDeixadas();

private:
    QString gera(int mes, const QDate& inicio, const QDate& fim);

    // Created in initTestCase() and released in cleanupTestCase(), both times while the address
    // variable is set.
    std::unique_ptr<AmbienteLancamentos> m_amb;
};

void TstLancamentos::initTestCase()
{
    // Set before the environment is built and removed only after it is gone, so everything in
    // between sees the same address. The namespaces expected in cabecalhoERaiz() begin with it.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteLancamentos>();
    // The account added through this connection stays for the whole run: cleanup() deletes journal
    // lines only, and itensDasContas() posts a line to it.
    Conexao& c = *m_amb->dm->Conexao;
    // an account of a kind no item writer knows
    c.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                              "VALUES ('899990000', 'CONTROLE SEM ITEM', 'A', 'C', '(22) OUTRO', 'X')"));
}

void TstLancamentos::init()
{
    // The tests compare whole lists of status and log rows, so each must start without those of
    // the test before it.
    m_amb->prepara();
    // Several tests check that no file exists after the run, and a file left by an earlier test
    // would make them fail. When there is nothing to remove the call just returns false, which
    // does not matter here.
    QFile::remove(m_amb->arquivo());
}

void TstLancamentos::cleanup()
{
    m_amb->dm->Conexao->executar(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= 1000"));
}

void TstLancamentos::cleanupTestCase()
{
    // The environment goes first, while the address is still set.
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

QString TstLancamentos::gera(int mes, const QDate& inicio, const QDate& fim)
{
    // The month is passed apart from the period because the dates alone do not tell it: months 12,
    // 13 and 14 all end on 31 December, and 13 and 14 cover that day only. An exception of the
    // generator passes through to the test.
    return QString::fromUtf8(m_amb->gera(mes, inicio, fim));
}

void TstLancamentos::cabecalhoERaiz()
{
    gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    // Read back from disk as bytes, because the byte order mark and the CR LF line ends are part
    // of what is checked.
    const QByteArray texto = leArquivo(m_amb->arquivo());
    // The program version is asked for at run time, so a new release does not break the test,
    // while the other two versions are fixed text. The entity's name holds an ampersand, which
    // shows that header values are escaped.
    const QByteArray esperado =
        QByteArray("\xEF\xBB\xBF"
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                   "<!--VARDELO SOC. CIVIL LTDA - SOFTWARE-->\r\n"
                   "<!--ENVIADO POR: Maria da Silva-->\r\n"
                   "<!--VERSAO NOR-VA: ") +
        VersaoExecutavel().toUtf8() +
        QByteArray("-->\r\n"
                   "<!--VERSAO DIARIO RAZAO: 8.0.1-->\r\n"
                   "<!--VERSAO EVENTOS: 2020.02-->\r\n"
                   "<lan:LancamentosContabeis "
                   "xmlns:lan=\"http://www.tcm.qx.gov.br/telmir2020/xml/LancamentosContabeis\" "
                   "xmlns:cc=\"http://www.tcm.qx.gov.br/telmir2020/xml/contasCorrentes\" "
                   "xmlns:gen=\"http://www.tcm.qx.gov.br/telmir2020/xml/genericos\" "
                   "xmlns:tab=\"http://www.tcm.qx.gov.br/telmir2020/xml/tabelasInternas\" "
                   "xmlns:aux=\"http://www.tcm.qx.gov.br/telmir2020/xml/cadastrosAuxiliares\" "
                   "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\r\n"
                   "\t<lan:PrestacaoContas>\r\n"
                   "\t\t<aux:codigoUnidGestora>1147</aux:codigoUnidGestora>\r\n"
                   "\t\t<aux:nomeUnidGestora>PREFEITURA MUNICIPAL DE SANTA ROSA &amp; NORTE</aux:nomeUnidGestora>\r\n"
                   "\t\t<aux:cpfContador>31844720608</aux:cpfContador>\r\n"
                   "\t\t<aux:cpfGestor>52916387021</aux:cpfGestor>\r\n"
                   "\t\t<aux:anoReferencia>2020</aux:anoReferencia>\r\n"
                   "\t\t<aux:mesReferencia>01</aux:mesReferencia>\r\n"
                   "\t\t<aux:versaoXml>0</aux:versaoXml>\r\n"
                   "\t\t<aux:diaInicPresContas>01</aux:diaInicPresContas>\r\n"
                   "\t\t<aux:diaFinaPresContas>31</aux:diaFinaPresContas>\r\n"
                   "\t</lan:PrestacaoContas>\r\n"
                   "\t<lan:LancamentoContabil>\r\n");
    // Only the beginning is compared, up to the opening of the first entry; janeiro() checks the
    // entries themselves. A shorter file fails too, since left() then returns less than expected.
    QCOMPARE(texto.left(esperado.size()), esperado);
    // The root's closing tag is the very end of the file, with no line break after it.
    QVERIFY(texto.endsWith("\t</lan:LancamentoContabil>\r\n</lan:LancamentosContabeis>"));
    QVERIFY(m_amb->geradores->vXMLDocNovo);
}

void TstLancamentos::janeiro()
{
    const QString texto =
        gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    const QStringList lanc = lancamentos(texto);
    QCOMPARE(lanc.size(), 4);

    // Joins the header values of an entry into one text, so that a failure shows them all at once.
    const auto cabecalho = [](const QString& l) {
        return QStringList{filho(l, QStringLiteral("lan:numeroRegiOuLancamento")),
                           filho(l, QStringLiteral("lan:dataRegiOuLancamento")),
                           filho(l, QStringLiteral("lan:tipoLancContabil")),
                           filho(l, QStringLiteral("lan:tipoMoviContabil")),
                           filho(l, QStringLiteral("lan:historicoRegiContabil")),
                           filho(l, QStringLiteral("lan:codigoUnidOrcamentaria"))}
            .join(QLatin1Char('|'));
    };
    // The number is padded to twelve digits. Type 1 is an entry that is not a reversal, and 020100
    // is the entity's own unit, used when the lines do not decide on another.
    QCOMPARE(cabecalho(lanc[0]), QStringLiteral("000000000001|2020-01-10|1|2|%1|020100").arg(QStringLiteral("RECEBIMENTO DA COTA-PARTE DO FPM-1º DECENDIO DE JANEIRO")));
    QCOMPARE(filho(lanc[1], QStringLiteral("lan:numeroRegiOuLancamento")), QStringLiteral("000000000002"));
    QCOMPARE(filho(lanc[2], QStringLiteral("lan:dataRegiOuLancamento")), QStringLiteral("2020-01-22"));

    // entry 1: the resource controls (1) before the bank (2), then the
    // revenue kinds (4) (5) (6)
    QStringList e1 = itens(lanc[0]);
    // An item reads nature (1 debit, 2 credit), amount, conta-corrente element, its values and
    // last the account. Items are ordered by kind only, and the first two are both of kind (1), so
    // they may come either way round: they are cut off here and compared sorted below. The whole
    // entry has three debits and three credits of 412357.84, so each side adds up to 1237073.52.
    QCOMPARE(e1.mid(2),
             (QStringList{QStringLiteral("1|0000000412357.84|cc:DomicilioBancario|001|002417|0000000582317|1|F|111110200"),
                          QStringLiteral("2|0000000412357.84|cc:IdentificadorReceitas|17180120|F|10010000|452110100"),
                          QStringLiteral("1|0000000412357.84|cc:ReceitaArrecadar|17180120|10010000|621100000"),
                          QStringLiteral("2|0000000412357.84|cc:PrevisaoReceitaOrcamentaria|17180120|10010000|621200000")}));
    e1 = e1.mid(0, 2);
    e1.sort();
    QCOMPARE(e1, (QStringList{QStringLiteral("1|0000000412357.84|cc:DisponibilidadeFinanceira|10010000|F|721110000"),
                              QStringLiteral("2|0000000412357.84|cc:DisponibilidadeFinanceira|10010000|F|821110100")}));
    // entry 3: the account without conta-corrente (0), the liquidation (11),
    // the supplier (3) and the commitment (9)
    QCOMPARE(itens(lanc[2]),
             (QStringList{QStringLiteral("1|0000000003450.00|cc:ContaGenerica|F|331110100"),
                          QStringLiteral("2|0000000003450.00|cc:LiquidacaoEmpenho|020100|0000000015|"
                                         "0000000000000000000000001|2020-01-22|1|0000000000000000004821|00001|"
                                         "99200128417365000135550010000048211038472615|622130300"),
                          QStringLiteral("2|0000000003450.00|cc:CredorFornecedor|28417365000135|F|213110100"),
                          QStringLiteral("1|0000000003450.00|cc:EmissaoEmpenho|020100|0000000015|622130100")}));

    // Two status rows, one for the entries and one for the items, and both show the number of
    // entries. The icon tells the outcome: 1 for a run without errors, 0 for one that logged
    // problems, 3 for a month with nothing to send.
    QCOMPARE(m_amb->lista.linhas,
             (QStringList{QStringLiteral("LancamentoContabil 4 LancamentosContabeis.xml icone 1"),
                          QStringLiteral("LancamentoContabilItem 4 LancamentosContabeis.xml icone 1")}));
    // Entries are counted, not items: entry 1 alone has six items.
    QCOMPARE(m_amb->geradores->vRegistros, 4);
    // Set when there is a file to export; periodoSemLancamentos() checks that an empty month
    // leaves it off.
    QVERIFY(m_amb->geral->ARQUIVOEXPORTAR);
}

void TstLancamentos::periodoSemLancamentos()
{
    // an earlier run's file of the month would be taken for this run's
    criaArquivo(m_amb->arquivo(), "anterior");
    gera(2, QDate(2020, 2, 1), QDate(2020, 2, 29));
    QVERIFY(!QFileInfo::exists(m_amb->arquivo()));
    // With nothing to send the rows carry neither a count nor a file name.
    QCOMPARE(m_amb->lista.linhas, (QStringList{QStringLiteral("LancamentoContabil icone 3"),
                                          QStringLiteral("LancamentoContabilItem icone 3")}));
    QVERIFY(!m_amb->geral->ARQUIVOEXPORTAR);

    // what cannot be removed ends the run
    QVERIFY(QDir().mkpath(m_amb->arquivo() + QStringLiteral("/preso")));
    // A folder with something in it now stands at the file's path, and it cannot be removed as a
    // file. The run must stop with an exception instead of ending as a normal empty month with
    // something still at that path.
    QVERIFY_THROWS_EXCEPTION(Excecao, gera(2, QDate(2020, 2, 1),
                                           QDate(2020, 2, 29)));
    // init() removes a plain file only, so the folder has to go here or it would block the tests
    // that follow.
    QVERIFY(QDir(m_amb->arquivo()).removeRecursively());
}

void TstLancamentos::linhasDivergentes_data()
{
    QTest::addColumn<QVariantMap>("segunda"); // what the second line changes
    QTest::addColumn<QString>("cabecalhos");  // date|tipoLanc|tipoMovi|unit of each copy
    // The two expected headers are separated by a blank, in the order the copies have in the file.
    // Only the second line is changed, so the first header keeps the values of a plain line.
    QTest::newRow("estorno") << QVariantMap{{QStringLiteral("ESTORNO"), QStringLiteral("S")}}
                             << "2020-06-15|1|2|020100 2020-06-15|2|2|020100";
    // 16 June is still inside the month. A date in another month would not give a second copy,
    // because that line would not be in this file at all.
    QTest::newRow("data") << QVariantMap{{QStringLiteral("DATAE"), QDate(2020, 6, 16)}}
                          << "2020-06-15|1|2|020100 2020-06-16|1|2|020100";
    // Kind 2 is written as movement 1 and kind 10 as movement 2. The copies follow their header
    // values and not the line numbers, so here the second line's copy comes first.
    QTest::newRow("tipo de movimento") << QVariantMap{{QStringLiteral("IE"), 2}}
                                       << "2020-06-15|1|1|020100 2020-06-15|1|2|020100";
}

void TstLancamentos::linhasDivergentes()
{
    QFETCH(QVariantMap, segunda);
    QFETCH(QString, cabecalhos);
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-06-15");
    // A debit and a credit of 40.00 that balance as one entry. Once a differing column splits
    // them, each copy holds one side, and only the two copies together balance.
    insereLinha(c, 1000, 1400, dia, 10, QStringLiteral("311110100"), QStringLiteral("40.00"), nulo);
    insereLinha(c, 1001, 1400, dia, 10, QStringLiteral("237110100"), nulo, QStringLiteral("40.00"), segunda);
    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    QCOMPARE(lanc.size(), 2);
    QStringList obtidos;
    QStringList itensDasCopias;
    for (const QString& l : lanc) {
        obtidos.append(QStringList{filho(l, QStringLiteral("lan:dataRegiOuLancamento")),
                                   filho(l, QStringLiteral("lan:tipoLancContabil")),
                                   filho(l, QStringLiteral("lan:tipoMoviContabil")),
                                   filho(l, QStringLiteral("lan:codigoUnidOrcamentaria"))}
                           .join(QLatin1Char('|')));
        // each copy carries its own line only: the amounts reach the court once
        QCOMPARE(itens(l).size(), 1);
        itensDasCopias.append(itens(l));
    }
    QCOMPARE(obtidos.join(QLatin1Char(' ')), cabecalhos);
    // Sorted because the copy that comes first depends on the data row: with a different kind the
    // credit leads, with a different date the debit does.
    itensDasCopias.sort();
    QCOMPARE(itensDasCopias, (QStringList{QStringLiteral("1|0000000000040.00|cc:ContaGenerica|F|311110100"),
                                          QStringLiteral("2|0000000000040.00|cc:ContaGenerica|P|237110100")}));
    // The log gets one row for the entry, not one for each copy.
    QCOMPARE(m_amb->erros(8),
             QStringList{QStringLiteral("LANÇAMENTO CONTÁBIL|Nº TELMIR 1400|AS LINHAS DO LANÇAMENTO DIVERGEM NO ESTORNO, "
                                        "NA DATA, NO TIPO DE MOVIMENTO OU NA UNIDADE ORÇAMENTÁRIA, Nº TELMIR = 1400|"
                                        "CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = 1400")});
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 2 LancamentosContabeis.xml icone 0"));
}

void TstLancamentos::linhasDivergentesNaUnidade()
{
    // classes 5 and 6 carry the line's unit: two units, two copies
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-06-15");
    // The class is the account's first digit, so 622110000 is of class 6. This line names unit
    // 030200 while the next names none and takes the entity's 020100.
    insereLinha(c, 1000, 1401, dia, 10, QStringLiteral("622110000"), QStringLiteral("3.00"), nulo,
                {{QStringLiteral("CODLO"), QStringLiteral("030200")}, {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.30.00")}});
    insereLinha(c, 1001, 1401, dia, 10, QStringLiteral("622110000"), nulo, QStringLiteral("3.00"),
                {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.30.00")}});
    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    QCOMPARE(lanc.size(), 2);
    // Copies are ordered by unit, so 020100 comes before 030200 although its line was entered
    // second. That is why the credit, nature 2, is expected in the first copy and the debit in the
    // second.
    QCOMPARE(filho(lanc[0], QStringLiteral("lan:codigoUnidOrcamentaria")), QStringLiteral("020100"));
    QCOMPARE(filho(lanc[1], QStringLiteral("lan:codigoUnidOrcamentaria")), QStringLiteral("030200"));
    QCOMPARE(filho(lanc[0], QStringLiteral("lan:tipoNatuLancamento")), QStringLiteral("2"));
    QCOMPARE(filho(lanc[1], QStringLiteral("lan:tipoNatuLancamento")), QStringLiteral("1"));
    QCOMPARE(m_amb->erros(8).size(), 1);
}

void TstLancamentos::contasSemEspecie()
{
    Conexao& c = *m_amb->dm->Conexao;
    // The two accounts cover both ways of having no kind, a NULL and a column of blanks. They must
    // be treated alike.
    c.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                              "VALUES ('899980000', 'SEM ESPECIE NULA', 'A', 'C', NULL, 'X')"));
    c.executar(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                              "VALUES ('899970000', 'SEM ESPECIE VAZIA', 'A', 'D', '   ', 'X')"));
    const QString dia = QStringLiteral("2020-06-20");
    insereLinha(c, 1002, 1500, dia, 10, QStringLiteral("899980000"), nulo, QStringLiteral("12.00"));
    insereLinha(c, 1000, 1500, dia, 10, QStringLiteral("899970000"), QStringLiteral("5.00"), nulo);
    insereLinha(c, 1001, 1500, dia, 10, QStringLiteral("311110100"), QStringLiteral("7.00"), nulo);
    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    // Removed before the first check, because a failing QCOMPARE leaves the test at once and
    // cleanup() does not touch the plan of accounts.
    c.executar(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO IN ('899980000', '899970000')"));
    QCOMPARE(lanc.size(), 1);
    // every line is sent: those without a kind as generic items under "(0)",
    // in the lines' order, before the other kinds; the entry stays balanced
    QCOMPARE(itens(lanc[0]), (QStringList{QStringLiteral("1|0000000000005.00|cc:ContaGenerica|F|899970000"),
                                          QStringLiteral("2|0000000000012.00|cc:ContaGenerica|F|899980000"),
                                          QStringLiteral("1|0000000000007.00|cc:ContaGenerica|F|311110100")}));
    QVERIFY(m_amb->geral->cdsXML_Erros->vazio());
}

void TstLancamentos::planoDeOutroEstado()
{
    const PlanoDoPara plano(*m_amb->dm);
    // Caught by hand because the message is compared too, which QVERIFY_THROWS_EXCEPTION cannot
    // do.
    try {
        gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
        // Reached only if the run did not throw; without it such a run would skip the catch block
        // and the message would go unchecked.
        QFAIL("a run with another state's plan must stop");
    } catch (const Excecao& e) {
        // The message names both the state the file needs and the plan in use, so the user can
        // tell which one to change.
        QCOMPARE(e.mensagem(), QStringLiteral("O arquivo LancamentosContabeis.xml só pode ser gerado com o plano de "
                                              "contas do estado QX (plano em uso: PA)."));
    }
    QVERIFY(!QFileInfo::exists(m_amb->arquivo()));
    // a period without entries needs no plan
    gera(2, QDate(2020, 2, 1), QDate(2020, 2, 29));
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem icone 3"));
}

void TstLancamentos::valorAlemDoLayout()
{
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-06-22");
    // Thirteen digits before the point is the most the layout takes, so 9999999999999.99 is the
    // last amount that fits, and the next line is one cent more with fourteen digits. Both are
    // given as text so that no floating-point rounding can blur that cent.
    insereLinha(c, 1000, 1600, dia, 10, QStringLiteral("311110100"), QStringLiteral("9999999999999.99"), nulo);
    insereLinha(c, 1001, 1600, dia, 10, QStringLiteral("237110100"), nulo, QStringLiteral("10000000000000.00"));
    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    QCOMPARE(lanc.size(), 1);
    // the widest amount fits; the next one is written whole and logged, never cut
    QCOMPARE(itens(lanc[0]), (QStringList{QStringLiteral("1|9999999999999.99|cc:ContaGenerica|F|311110100"),
                                          QStringLiteral("2|10000000000000.00|cc:ContaGenerica|P|237110100")}));
    // Only the account of the amount that is too large is named; the one exactly at the limit adds
    // no row.
    QCOMPARE(m_amb->erros(21),
             QStringList{QStringLiteral("CONTA GENÉRICA|1600|VALOR LANÇADO MAIOR QUE O ACEITO PELO LAYOUT "
                                        "(lan:valorLancado), Nº TELMIR = 1600 CONTA = 237110100|VERIFIQUE O VALOR DO "
                                        "LANÇAMENTO NO MÓDULO DIÁRIO/RAZÃO")});
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 1 LancamentosContabeis.xml icone 0"));
}

void TstLancamentos::tiposDeMes_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QString>("esperado"); // number:tipoMovi of each entry
    // The lines made by the test all fall on 31 December, so the kind alone decides the month: 31
    // and 2 go to December, 33 to month 13 and 34 to month 14. They are written as movements 2, 1,
    // 3 and 4.
    QTest::newRow("dezembro") << 12 << QDate(2020, 12, 1) << "000000001002:2 000000001003:1";
    // Months 13 and 14 have a period of one day. December's period holds that day as well, which
    // is why the date cannot tell them apart.
    QTest::newRow("13") << 13 << QDate(2020, 12, 31) << "000000001000:3";
    QTest::newRow("14") << 14 << QDate(2020, 12, 31) << "000000001001:4";
}

void TstLancamentos::tiposDeMes()
{
    QFETCH(int, mes);
    QFETCH(QDate, inicio);
    QFETCH(QString, esperado);
    Conexao& c = *m_amb->dm->Conexao;
    // Each entry has a single line, enough here because only the headers are read.
    insereLinha(c, 1000, 1000, QStringLiteral("2020-12-31"), 33, QStringLiteral("237110100"), 10, nulo);
    insereLinha(c, 1001, 1001, QStringLiteral("2020-12-31"), 34, QStringLiteral("237110100"), 10, nulo);
    insereLinha(c, 1002, 1002, QStringLiteral("2020-12-31"), 31, QStringLiteral("237110100"), 10, nulo);
    insereLinha(c, 1003, 1003, QStringLiteral("2020-12-31"), 2, QStringLiteral("237110100"), 10, nulo);
    // no entry kind: never exported
    insereLinha(c, 1004, 1004, QStringLiteral("2020-12-31"), 2, QStringLiteral("237110100"), 10, nulo,
                {{QStringLiteral("IE"), nulo}});
    const QString texto = gera(mes, inicio, QDate(2020, 12, 31));
    QStringList obtido;
    for (const QString& l : lancamentos(texto))
        obtido.append(filho(l, QStringLiteral("lan:numeroRegiOuLancamento")) + QLatin1Char(':') +
                      filho(l, QStringLiteral("lan:tipoMoviContabil")));
    QCOMPARE(obtido.join(QLatin1Char(' ')), esperado);
    // The file's header shows month 13 or 14 as such, not as the calendar month 12 of its dates.
    QVERIFY(texto.contains(QStringLiteral("<aux:mesReferencia>%1</").arg(mes, 2, 10, QLatin1Char('0'))));
}

void TstLancamentos::cabecalhosDosLancamentos()
{
    Conexao& c = *m_amb->dm->Conexao;
    // The text before the X's is 30 characters long, quotes and line break included. Cut to the
    // column's 180 characters it keeps 150 X's.
    const QString longa = QStringLiteral("PAGAMENTO \"A\" & <B>\r\nDA FOLHA ") + QString(200, QLatin1Char('X'));
    // a reversal whose history is long, quoted and broken
    insereLinha(c, 1000, 1100, QStringLiteral("2020-06-05"), 10, QStringLiteral("237110100"), 10, nulo,
                {{QStringLiteral("ESTORNO"), QStringLiteral("S")}, {QStringLiteral("DISCRI"), longa.left(180)}});
    // classes 5 and 6: the line's unit, or the entity's where it has none
    insereLinha(c, 1001, 1101, QStringLiteral("2020-06-06"), 10, QStringLiteral("622110000"), 10, nulo,
                {{QStringLiteral("CODLO"), QStringLiteral("030200")}, {QStringLiteral("DISCRI"), QStringLiteral("   ")},
                 {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.30.00")}});
    // A NULL description and one of blanks, as in the entry before, must give the same replacement
    // text.
    insereLinha(c, 1002, 1102, QStringLiteral("2020-06-07"), 10, QStringLiteral("622110000"), 10, nulo,
                {{QStringLiteral("DISCRI"), nulo}, {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.30.00")}});
    // an entity outside the run's filter
    insereLinha(c, 1003, 1103, QStringLiteral("2020-06-08"), 10, QStringLiteral("237110100"), 10, nulo,
                {{QStringLiteral("UG"), 2}});
    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    // Four entries were made, and the one of entity 2 is left out.
    QCOMPARE(lanc.size(), 3);
    QCOMPARE(filho(lanc[0], QStringLiteral("lan:tipoLancContabil")), QStringLiteral("2"));
    // cut to 150 before cleaning: quotes become blanks, the line break goes
    const QString historico = filho(lanc[0], QStringLiteral("lan:historicoRegiContabil"));
    QVERIFY2(historico.startsWith(QStringLiteral("PAGAMENTO A &amp; &lt;B&gt;")), qPrintable(historico));
    QVERIFY(!historico.contains(QLatin1Char('\n')) && !historico.contains(QLatin1Char('\r')));
    QVERIFY(historico.endsWith(QLatin1Char('X')));
    // Cut to 150 first, the text keeps 150 - 30 = 120 X's, below the bound of 122. Cleaning first
    // would drop the quotes and the line break, leave room for at least 123 X's and fail here; no
    // cut at all would leave 150.
    QVERIFY(historico.count(QLatin1Char('X')) < 150 - 28);
    QCOMPARE(filho(lanc[0], QStringLiteral("lan:codigoUnidOrcamentaria")), QStringLiteral("020100"));
    QCOMPARE(filho(lanc[1], QStringLiteral("lan:tipoLancContabil")), QStringLiteral("1"));
    QCOMPARE(filho(lanc[1], QStringLiteral("lan:historicoRegiContabil")), QStringLiteral("HISTÓRICO NÃO INFORMADO"));
    QCOMPARE(filho(lanc[1], QStringLiteral("lan:codigoUnidOrcamentaria")), QStringLiteral("030200"));
    QCOMPARE(filho(lanc[2], QStringLiteral("lan:historicoRegiContabil")), QStringLiteral("HISTÓRICO NÃO INFORMADO"));
    QCOMPARE(filho(lanc[2], QStringLiteral("lan:codigoUnidOrcamentaria")), QStringLiteral("020100"));
}

void TstLancamentos::linhasDeOutroMesNaoSaoItens()
{
    // The three descriptions are chosen to tell the possible rules apart, since "0" sorts before
    // "A" and "A" before "B". Looking beyond the period would give July's "0 JULHO", and looking
    // only at the lines written as items would give "B JUNHO".
    Conexao& c = *m_amb->dm->Conexao;
    // one entry number on lines of June, of the closing kind and of July (a
    // numbering made by hand): the month's file carries only June's line of
    // the year's kind; the description is still the first of the period's
    // lines, whatever their kind
    insereLinha(c, 1000, 1500, QStringLiteral("2020-06-10"), 10, QStringLiteral("237110100"), QStringLiteral("10.00"), nulo,
                {{QStringLiteral("DISCRI"), QStringLiteral("B JUNHO")}});
    insereLinha(c, 1001, 1500, QStringLiteral("2020-07-10"), 10, QStringLiteral("237110100"), nulo, QStringLiteral("10.00"),
                {{QStringLiteral("DISCRI"), QStringLiteral("0 JULHO")}});
    insereLinha(c, 1002, 1500, QStringLiteral("2020-06-10"), 33, QStringLiteral("237110100"), nulo, QStringLiteral("10.00"),
                {{QStringLiteral("DISCRI"), QStringLiteral("A ENCERRAMENTO")}});
    const QStringList lanc = lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    QCOMPARE(lanc.size(), 1);
    QCOMPARE(lanc[0].count(QStringLiteral("<lan:LancamentoContabilItem>")), 1);
    QCOMPARE(filho(lanc[0], QStringLiteral("lan:tipoNatuLancamento")), QStringLiteral("1"));
    QCOMPARE(filho(lanc[0], QStringLiteral("lan:historicoRegiContabil")), QStringLiteral("A ENCERRAMENTO"));
}

void TstLancamentos::historicosDasLinhasDivergentes_data()
{
    // the column's collation: the code page's own order, compared by the
    // generator as the lines come; a language's, left to the database
    QTest::addColumn<QString>("colacao");
    QTest::addColumn<QString>("minusculas"); // entries 1604's and 1609's, as the file writes them
    QTest::addColumn<QString>("acentos");
    // In the code page "Z" (0x5A) comes before "a" (0x61), and the euro sign (0x80) before the
    // accented A (0xC1).
    QTest::newRow("página de código") << QString() << QStringLiteral("Z MAIUSCULAS") << QStringLiteral("€ TAXA");
    // The language's collation puts "a" before "Z" and the accented A before the euro sign. The
    // file writes those texts in capitals and without the accent, so the comparison has to use the
    // text as stored: in its written form "A MINUSCULAS" would win under the code page too.
    QTest::newRow("português") << QStringLiteral("WIN_PTBR") << QStringLiteral("A MINUSCULAS") << QStringLiteral("AGUA");
}

void TstLancamentos::historicosDasLinhasDivergentes()
{
    QFETCH(QString, colacao);
    QFETCH(QString, minusculas);
    QFETCH(QString, acentos);
    Conexao& c = *m_amb->dm->Conexao;
    // Each criar() gets a statement together with the one that undoes it. The column must be given
    // back its plain type before the domain can be dropped, because Firebird refuses to drop a
    // domain that a column still uses.
    teste::ObjetosTeste objetos(&c);
    // Without a collation the column stays as the database has it.
    if (!colacao.isEmpty()) {
        objetos.criar(QStringLiteral("CREATE DOMAIN D_TESTE_HISTORICO AS VARCHAR(180) CHARACTER SET WIN1252 COLLATE ") +
                          colacao,
                      QStringLiteral("DROP DOMAIN D_TESTE_HISTORICO"));
        objetos.criar(QStringLiteral("ALTER TABLE CONDIA_TCE ALTER COLUMN DISCRI TYPE D_TESTE_HISTORICO"),
                      QStringLiteral("ALTER TABLE CONDIA_TCE ALTER COLUMN DISCRI TYPE VARCHAR(180) CHARACTER SET WIN1252"));
    }
    // Makes sure the row really takes the path it is meant for: the generator's own comparison for
    // the code page, the database's for a language. Otherwise both rows could pass by the same
    // path.
    QCOMPARE(itenslancamento::historicosNaOrdemDaPaginaDeCodigo(c), colacao.isEmpty());
    // entries whose lines carry different descriptions, among others, in
    // one month: each takes the first of its lines' in the database's order
    // (the code page's: capitals before small letters), the first of equals
    // as it comes, none when a line has none
    struct Caso {
        // Ascending through the list, because the file gives the entries by number and the two
        // result lists are compared position by position.
        int numero;
        QVariantList historicos; ///< of its lines, in line order
        // As the file writes it, which is not always the stored text.
        QString esperado;
    };
    // In 1601 the winner is the second line, so neither the first nor the last line can simply be
    // taken. In 1602 trailing blanks do not count, and the two texts are equal. In 1603 a single
    // line without description is enough for the whole entry to have none.
    const QList<Caso> casos{
        {1600, {QStringLiteral("MESMO TEXTO"), QStringLiteral("MESMO TEXTO")}, QStringLiteral("MESMO TEXTO")},
        {1601, {QStringLiteral("B SEGUNDO"), QStringLiteral("A PRIMEIRO"), QStringLiteral("C TERCEIRO")},
         QStringLiteral("A PRIMEIRO")},
        {1602, {QStringLiteral("IGUAL"), QStringLiteral("IGUAL   ")}, QStringLiteral("IGUAL")},
        {1603, {QStringLiteral("COM TEXTO"), nulo}, QStringLiteral("HISTÓRICO NÃO INFORMADO")},
        {1604, {QStringLiteral("a minusculas"), QStringLiteral("Z MAIUSCULAS")}, minusculas},
        {1606, {QStringLiteral("D QUARTO"), QStringLiteral("C TERCEIRO")}, QStringLiteral("C TERCEIRO")},
        {1607, {QStringLiteral("N"), QStringLiteral("M")}, QStringLiteral("M")},
        {1609, {QStringLiteral("ÁGUA"), QStringLiteral("€ TAXA")}, acentos},
    };
    int linha = 1000;
    // The first line of each entry is a debit of 40.00 and the later ones are credits. The
    // differing columns are kept equal, so no entry is split into copies and each gives one
    // description.
    for (const Caso& caso : casos)
        for (qsizetype i = 0; i < caso.historicos.size(); ++i)
            insereLinha(c, linha++, caso.numero, QStringLiteral("2020-06-15"), 10,
                        i == 0 ? QStringLiteral("311110100") : QStringLiteral("237110100"),
                        i == 0 ? QVariant(QStringLiteral("40.00")) : nulo, i == 0 ? nulo : QVariant(QStringLiteral("40.00")),
                        {{QStringLiteral("DISCRI"), caso.historicos.at(i)}});
    // a line of an entity outside the run does not count
    insereLinha(c, linha++, 1606, QStringLiteral("2020-06-15"), 10, QStringLiteral("237110100"), nulo,
                QStringLiteral("1.00"), {{QStringLiteral("UG"), 2}, {QStringLiteral("DISCRI"), QStringLiteral("A OUTRA")}});
    // An expected text is the padded number and the description, such as "000000001600|MESMO
    // TEXTO". For 1606 it stays "C TERCEIRO": the other entity's "A OUTRA" would sort first if it
    // were counted.
    QStringList esperados;
    for (const Caso& caso : casos)
        esperados.append(QStringLiteral("%1|%2").arg(caso.numero, 12, 10, QLatin1Char('0')).arg(caso.esperado));
    QStringList obtidos;
    for (const QString& l : lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30))))
        obtidos.append(filho(l, QStringLiteral("lan:numeroRegiOuLancamento")) + QLatin1Char('|') +
                       filho(l, QStringLiteral("lan:historicoRegiContabil")));
    QCOMPARE(obtidos, esperados);
}

void TstLancamentos::ordemDaPaginaDeCodigo_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("capitais antes") << QStringLiteral("Z") << QStringLiteral("a");
    // A comparison by Unicode values would turn this pair round, since the euro sign is U+20AC and
    // the accented A is U+00C1. In the code page they are 0x80 and 0xC1.
    QTest::newRow("pela página de código") << QStringLiteral("€ TAXA") << QStringLiteral("ÁGUA");
    // Equal under blank padding: neither text comes before the other.
    QTest::newRow("brancos ao fim") << QStringLiteral("IGUAL") << QStringLiteral("IGUAL   ");
    // The shorter text is compared as if filled up with blanks. The tab (0x09) is below the blank
    // (0x20), so the longer text comes first, which a plain comparison by length would get wrong.
    QTest::newRow("abaixo do branco") << QStringLiteral("AB\tC") << QStringLiteral("AB");
    // The counterpart of the row above: "!" (0x21) is just over the blank, so here the shorter
    // text comes first.
    QTest::newRow("acima do branco") << QStringLiteral("AB") << QStringLiteral("AB!");
    QTest::newRow("vazio") << QString() << QStringLiteral(" ");
}

/// The generator's order of two descriptions is the database's, both ways.
void TstLancamentos::ordemDaPaginaDeCodigo()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    Conexao& c = *m_amb->dm->Conexao;
    // Asks the database itself, so the expected answer is not worked out a second time in the
    // test. The casts give both parameters a type and the column's character set, and RDB$DATABASE
    // is Firebird's table of one row, so the query returns one answer.
    const auto antesNoBanco = [&c](const QString& x, const QString& y) {
        return c.consultar(QStringLiteral("SELECT IIF(CAST(:X AS VARCHAR(20) CHARACTER SET WIN1252) < "
                                          "CAST(:Y AS VARCHAR(20) CHARACTER SET WIN1252), 1, 0) FROM RDB$DATABASE"),
                           {{QStringLiteral("X"), x}, {QStringLiteral("Y"), y}})
                   .linhas.value(0)
                   .value(0)
                   .toInt() == 1;
    };
    // Checked in both directions because a single "not before" cannot tell equal texts from
    // reversed ones: for equal texts both answers must be false.
    QCOMPARE(itenslancamento::antesNaPaginaDeCodigo(a, b), antesNoBanco(a, b));
    QCOMPARE(itenslancamento::antesNaPaginaDeCodigo(b, a), antesNoBanco(b, a));
}

void TstLancamentos::itensDasContas()
{
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-06-10");
    // worth nothing at two decimals, then the smallest value
    insereLinha(c, 1000, 1200, dia, 10, QStringLiteral("237110100"), QStringLiteral("0.00"), QStringLiteral("0.00"));
    // 0.01 is the smallest amount that still makes an item.
    insereLinha(c, 1001, 1200, dia, 10, QStringLiteral("311110100"), nulo, QStringLiteral("0.01"));
    // the cash account: bank 000 is always type 0
    insereLinha(c, 1002, 1200, dia, 10, QStringLiteral("111110100"), QStringLiteral("5.00"), nulo,
                {{QStringLiteral("BANCO"), QStringLiteral("000")}, {QStringLiteral("CONTA_TIPO"), QStringLiteral("3")}});
    // units of transfers and accrual
    insereLinha(c, 1003, 1200, dia, 10, QStringLiteral("451120100"), nulo, QStringLiteral("7.50"),
                {{QStringLiteral("ORGAORECEBEDOR"), QStringLiteral("20100")}});
    insereLinha(c, 1004, 1200, dia, 10, QStringLiteral("351120100"), QStringLiteral("7.50"), nulo,
                {{QStringLiteral("ORGAOCONCESSOR"), QStringLiteral("020100")}});
    // The document number 15 becomes a commitment number of ten digits.
    insereLinha(c, 1005, 1200, dia, 10, QStringLiteral("218810101"), nulo, QStringLiteral("2.00"),
                {{QStringLiteral("CODLO"), QStringLiteral("020100")}, {QStringLiteral("NDOC"), QStringLiteral("15")}});
    // a kind no writer knows
    insereLinha(c, 1006, 1200, dia, 10, QStringLiteral("899990000"), nulo, QStringLiteral("1.00"));

    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    QCOMPARE(lanc.size(), 1);
    const QStringList obtido = itens(lanc[0]);
    // kinds in the codes' text order: (18) (19) (2) (20) (21)
    QCOMPARE(obtido, (QStringList{
                         QStringLiteral("2|0000000000007.50|cc:UnidOrcamentariaRecebedor|020100|451120100"),
                         QStringLiteral("1|0000000000007.50|cc:UnidOrcamentariaConcesso|020100|351120100"),
                         QStringLiteral("1|0000000000005.00|cc:DomicilioBancario|000|000000|0000000000000|0|F|111110100"),
                         QStringLiteral("2|0000000000002.00|cc:Competencia|020100|") +
                             filho(lanc[0], QStringLiteral("cc:numeroEmpenho")) + QStringLiteral("|F|218810101"),
                         QStringLiteral("2|0000000000000.01|cc:ContaGenerica|F|311110100"),
                     }));
    // The expected item above takes the number from the output itself, so its length is checked
    // here on its own.
    QCOMPARE(filho(lanc[0], QStringLiteral("cc:numeroEmpenho")).size(), 10);
    QVERIFY(m_amb->geral->cdsXML_Erros->vazio());
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 1 LancamentosContabeis.xml icone 1"));
}

void TstLancamentos::problemasDosItens()
{
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-06-12");
    // a supplier line without document, an asset without surplus indicator
    // in two entries, a transfer without unit and an opening accrual
    insereLinha(c, 1000, 1300, dia, 10, QStringLiteral("213110100"), nulo, QStringLiteral("9.00"));
    insereLinha(c, 1001, 1300, dia, 10, QStringLiteral("111110200"), QStringLiteral("9.00"), nulo,
                {{QStringLiteral("ISF"), QStringLiteral("X")}, {QStringLiteral("BANCO"), QStringLiteral("001")},
                 {QStringLiteral("CONTA"), QStringLiteral("101")}, {QStringLiteral("CONTA_TIPO"), nulo}});
    // The same asset account and the same wrong indicator as in entry 1300, so that the log can be
    // checked for a repeated problem. The bank account does not exist, so there is no
    // classification to fall back on.
    insereLinha(c, 1002, 1301, dia, 10, QStringLiteral("111110200"), QStringLiteral("1.00"), nulo,
                {{QStringLiteral("ISF"), QStringLiteral("X")}, {QStringLiteral("BANCO"), QStringLiteral("001")},
                 {QStringLiteral("CONTA"), QStringLiteral("NAO-EXISTE")}, {QStringLiteral("CONTA_TIPO"), nulo}});
    insereLinha(c, 1003, 1301, dia, 10, QStringLiteral("451120100"), nulo, QStringLiteral("1.00"));
    // A document number starting with R, which the log below treats as an opening entry with no
    // valid commitment related to it.
    insereLinha(c, 1004, 1301, dia, 10, QStringLiteral("218810101"), nulo, QStringLiteral("1.00"),
                {{QStringLiteral("NDOC"), QStringLiteral("R12")}});
    const QStringList lanc =
        lancamentos(gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
    QCOMPARE(lanc.size(), 2);
    // every item is still written
    QCOMPARE(filho(lanc[0], QStringLiteral("cc:cpfCnpjCredor")), QStringLiteral("00000000000000"));
    // Five lines, five items: a problem is logged but does not take the line out of the file.
    QCOMPARE(itens(lanc[0]).size(), 2);
    QCOMPARE(itens(lanc[1]).size(), 3);
    // A missing unit is written as zeros, so the element keeps its six digits.
    QCOMPARE(filho(lanc[1], QStringLiteral("cc:codigoUnidOrcaRecebedora")), QStringLiteral("000000"));
    // with no type on the line, the bank account's classification, or none
    QCOMPARE(filho(lanc[1], QStringLiteral("cc:tipoContBancaria")), QString());
    // Account 101 is found, and its classification fills in the type missing on the line.
    QCOMPARE(filho(lanc[0], QStringLiteral("cc:tipoContBancaria")), QStringLiteral("1"));

    QCOMPARE(m_amb->erros(8), QStringList{QStringLiteral(
                           "LANÇAMENTO CONTÁBIL|1300|CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO|CORRIJA NO MODULO "
                           "\"DIÁRIO RAZÃO\", Nº TELMIR = 1300 CONTA = 213110100 TAG = (3)")});
    // one row per section and identifier: the first entry is named
    QCOMPARE(m_amb->erros(2), QStringList{QStringLiteral("DOMICÍLIO BANCÁRIO|111110200|INFICADOR DE SUPERAVIT FINANCEIRO "
                                                  "INESISTENTE, Nº TELMIR = 1300|CONTATE O SUPORTE!")});
    QCOMPARE(m_amb->erros(18), QStringList{QStringLiteral(
                            "ORGÃO RECEBEDOR|1301|UNIDADE ORÇAMENTÁRIA DO RECEBEDOR INVÁLIDA|INFORME NO MENU LATERAL "
                            "\"RELACIONAMENTOS\" DAS TABELAS\" ITEM \"RELACIONAMENTO DAS ENTIDADES (UG./UO.)\"")});
    // The identifier here is the document and not the entry; the entry's number is only in the
    // text. The choice of identifier matters because it decides which repeated problems share one
    // row.
    QCOMPARE(m_amb->erros(20), QStringList{QStringLiteral(
                            "COMPETENCIA|R12|LANÇAMENTO DE ABERTURA SEM CORRELACIONAMENTO DE EMPENHO VÁLIDO!  "
                            "Nº TELMIR = 1301|FAÇA O RELACIONAMENTO CORRETO")});
    // done with errors, the entries written counted
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 2 LancamentosContabeis.xml icone 0"));
}

void TstLancamentos::erroAnteriorNaoPersiste()
{
    // Stands for an error mark left by an earlier run. January has no problems, so the icon below
    // must be 1, which shows that the run starts from its own state.
    m_amb->geral->ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
    gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 4 LancamentosContabeis.xml icone 1"));
}

void TstLancamentos::falhaNaoDeixaArquivo()
{
    criaArquivo(m_amb->arquivo(), "anterior");
    TudmGeral& g = *m_amb->geral;
    // a failure while the entries are written
    int passos = 0;
    // Throws at the second step forward and not at the first, so the failure comes when the
    // writing is already under way.
    g.FProgressoBar1 = [&](QObject*, bool, bool inc, int) {
        if (inc && ++passos == 2)
            throw Excecao(QStringLiteral("falha"));
    };
    QVERIFY_THROWS_EXCEPTION(Excecao, gera(1, QDate(2020, 1, 1),
                                           QDate(2020, 1, 31)));
    // The earlier file is untouched, byte for byte, so a run that fails half way neither shortens
    // nor replaces it.
    QCOMPARE(leArquivo(m_amb->arquivo()), QByteArray("anterior"));
}

void TstLancamentos::cancelarDepoisDoArquivo()
{
    TudmGeral& g = *m_amb->geral;
    // "Cancelar" pressed while the entries are written: the file and its
    // status row are finished first
    g.FProgressoBar1 = [&](QObject*, bool, bool, int) { g._Parar = true; };
    // Cancelling has its own exception type, Abortar, which tells it from a failure.
    QVERIFY_THROWS_EXCEPTION(Abortar, gera(1, QDate(2020, 1, 1),
                                           QDate(2020, 1, 31)));
    // All four entries are there although the request came early: the run stops only once the file
    // is complete.
    QCOMPARE(lancamentos(QString::fromUtf8(leArquivo(m_amb->arquivo()))).size(), 4);
    QCOMPARE(m_amb->lista.linhas.last(), QStringLiteral("LancamentoContabilItem 4 LancamentosContabeis.xml icone 1"));
}

void TstLancamentos::linhasDeixadasDeFora_data()
{
    // entry 1700: a debit of 40.00 and a credit of 40.00 on 15 June, each
    // line changed by its map
    QTest::addColumn<QVariantMap>("primeira");
    QTest::addColumn<QVariantMap>("segunda");
    QTest::addColumn<int>("mes");
    QTest::addColumn<int>("lancamentos"); // entries written
    QTest::addColumn<int>("itens");       // items written, all entries
    QTest::addColumn<QStringList>("esperado");
    const QString tipo = QStringLiteral("LANÇAMENTO CONTÁBIL|Nº TELMIR 1700 LINHA 1001|LINHA 1001 (CRÉDITO DE 40,00, "
                                        "CONTA 237110100) NÃO É ENVIADA EM NENHUM MÊS: %1, Nº TELMIR = 1700|CORRIJA O "
                                        "TIPO (IE) OU A DATA DO LANÇAMENTO NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = 1700");
    // For a problem of the account the text has no account of its own: it is part of the reason,
    // or there is none to name.
    const QString conta = QStringLiteral("LANÇAMENTO CONTÁBIL|Nº TELMIR 1700 LINHA 1001|LINHA 1001 (CRÉDITO DE 40,00) %1: "
                                         "A LINHA NÃO É ENVIADA E O LANÇAMENTO FICA DESBALANCEADO, Nº TELMIR = 1700|"
                                         "CORRIJA A CONTA DA LINHA NO MODULO \"DIÁRIO RAZÃO\" OU INCLUA-A NO PLANO DE "
                                         "CONTAS DO TCE, Nº TELMIR = 1700");
    const QVariantMap nada;
    // The control row: both lines are sent and nothing is logged.
    QTest::newRow("completo") << nada << nada << 6 << 1 << 2 << QStringList{};
    QTest::newRow("conta fora do plano")
        << nada << QVariantMap{{QStringLiteral("BALCO"), QStringLiteral("999999999")}} << 6 << 1 << 1
        << QStringList{conta.arg(QStringLiteral("COM CONTA 999999999 FORA DO PLANO DE CONTAS DO TCE (CONPLA_TCE)"))};
    QTest::newRow("sem conta") << nada << QVariantMap{{QStringLiteral("BALCO"), nulo}} << 6 << 1 << 1
                               << QStringList{conta.arg(QStringLiteral("SEM CONTA CONTÁBIL"))};
    QTest::newRow("sem tipo") << nada << QVariantMap{{QStringLiteral("IE"), nulo}} << 6 << 1 << 1
                              << QStringList{tipo.arg(QStringLiteral("LANÇAMENTO SEM TIPO (IE)"))};
    QTest::newRow("tipo que nenhum mes envia")
        << nada << QVariantMap{{QStringLiteral("IE"), 40}} << 6 << 1 << 1
        << QStringList{tipo.arg(QStringLiteral("TIPO (IE) 40 FORA DOS TIPOS ENVIADOS"))};
    // Kind 33 is sent only in month 13, which covers just 31 December. Dated 15 June, the line
    // would be in no month's file, so June has to report it.
    QTest::newRow("encerramento antes de 31 de dezembro")
        << nada << QVariantMap{{QStringLiteral("IE"), 33}} << 6 << 1 << 1
        << QStringList{tipo.arg(QStringLiteral("TIPO DE ENCERRAMENTO (IE) 33 DATADO DE 15/06/2020, ANTES DE 31/12"))};
    // the closing entries of 31 December go in month 13: December leaves
    // them out without a word
    const QVariantMap encerramento{{QStringLiteral("IE"), 33}, {QStringLiteral("DATAE"), QDate(2020, 12, 31)}};
    QTest::newRow("encerramento em 31 de dezembro") << encerramento << encerramento << 12 << 0 << 0 << QStringList{};
    // 0.004 is 0.00 at two decimals, so neither line makes an item. The entry itself is still
    // written, without items, and gets one row for the whole entry rather than one for each line.
    QTest::newRow("linhas sem valor")
        << QVariantMap{{QStringLiteral("DEBIT"), QStringLiteral("0.004")}}
        << QVariantMap{{QStringLiteral("CREDI"), QStringLiteral("0.004")}} << 6 << 1 << 0
        << QStringList{QStringLiteral("LANÇAMENTO CONTÁBIL|Nº TELMIR 1700 SEM VALOR|LANÇAMENTO SEM ITENS: TODAS AS SUAS "
                                      "LINHAS TÊM VALOR ZERO (EM DUAS CASAS DECIMAIS), Nº TELMIR = 1700|CORRIJA OS "
                                      "VALORES OU EXCLUA O LANÇAMENTO NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = 1700")};
}

void TstLancamentos::linhasDeixadasDeFora()
{
    QFETCH(QVariantMap, primeira);
    QFETCH(QVariantMap, segunda);
    QFETCH(int, mes);
    // QFETCH declares a variable named after the column. This one and itens hide the functions of
    // the same names, which are therefore called with :: below.
    QFETCH(int, lancamentos);
    QFETCH(int, itens);
    QFETCH(QStringList, esperado);
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-06-15");
    insereLinha(c, 1000, 1700, dia, 10, QStringLiteral("311110100"), QStringLiteral("40.00"), nulo, primeira);
    insereLinha(c, 1001, 1700, dia, 10, QStringLiteral("237110100"), nulo, QStringLiteral("40.00"), segunda);
    // Cleared first, because its value after the run is compared and must come from this run
    // alone.
    m_amb->geral->ComErro = false;
    // The period follows from the month number, so a data row gives only the month: 6 or 12 here.
    const auto [inicio, fim] = periodoDoMes(2020, mes);
    // the demo's own entries of the month are written as ever beside them
    const QStringList lanc = ::lancamentos(gera(mes, inicio, fim));
    QStringList deste;
    for (const QString& l : lanc)
        if (filho(l, QStringLiteral("lan:numeroRegiOuLancamento")) == QStringLiteral("000000001700"))
            deste.append(l);
    QCOMPARE(deste.size(), lancamentos);
    // Added up over all copies of the entry, so the check holds however many there are.
    qsizetype escritos = 0;
    for (const QString& l : deste)
        escritos += ::itens(l).size();
    QCOMPARE(escritos, itens);
    // a line no file sends, or an entry without items, is named in the log
    // and the run ends with errors
    QCOMPARE(m_amb->erros(8), esperado);
    // The flag and the icon must agree with the log: each shows an error exactly when rows are
    // expected.
    QCOMPARE(m_amb->geral->ComErro, !esperado.isEmpty());
    QCOMPARE(m_amb->lista.linhas.last().endsWith(QStringLiteral(" icone 0")), !esperado.isEmpty());
}

void TstLancamentos::mesSoComLinhasDeixadas()
{
    // February has no entry of its own: entry 1700's lines are all left out
    Conexao& c = *m_amb->dm->Conexao;
    const QString dia = QStringLiteral("2020-02-10");
    // The two lines are left out for different reasons, this one for its account and the next for
    // its missing kind. Neither may hide the other in the log.
    insereLinha(c, 1000, 1700, dia, 10, QStringLiteral("999999999"), QStringLiteral("25.50"), nulo);
    insereLinha(c, 1001, 1700, dia, 10, QStringLiteral("237110100"), nulo, QStringLiteral("25.50"),
                QVariantMap{{QStringLiteral("IE"), nulo}});
    // One row for each line, in the order of the line numbers, each with its side, its amount and
    // its own reason.
    const QStringList esperado{
        QStringLiteral("LANÇAMENTO CONTÁBIL|Nº TELMIR 1700 LINHA 1000|LINHA 1000 (DÉBITO DE 25,50) COM CONTA 999999999 "
                       "FORA DO PLANO DE CONTAS DO TCE (CONPLA_TCE): A LINHA NÃO É ENVIADA E O LANÇAMENTO FICA "
                       "DESBALANCEADO, Nº TELMIR = 1700|CORRIJA A CONTA DA LINHA NO MODULO \"DIÁRIO RAZÃO\" OU "
                       "INCLUA-A NO PLANO DE CONTAS DO TCE, Nº TELMIR = 1700"),
        QStringLiteral("LANÇAMENTO CONTÁBIL|Nº TELMIR 1700 LINHA 1001|LINHA 1001 (CRÉDITO DE 25,50, CONTA 237110100) "
                       "NÃO É ENVIADA EM NENHUM MÊS: LANÇAMENTO SEM TIPO (IE), Nº TELMIR = 1700|CORRIJA O TIPO (IE) "
                       "OU A DATA DO LANÇAMENTO NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = 1700")};

    // an earlier run's file goes: the month sends nothing, and says why
    m_amb->geral->ComErro = false;
    criaArquivo(m_amb->arquivo(), "anterior");
    gera(2, QDate(2020, 2, 1), QDate(2020, 2, 29));
    // The month is treated as empty although the journal has lines in it, so the earlier file must
    // not remain.
    QVERIFY(!QFileInfo::exists(m_amb->arquivo()));
    QCOMPARE(m_amb->erros(8), esperado);
    QVERIFY(m_amb->geral->ComErro);

    // with another state's plan the month reads no line, and names the same
    const PlanoDoPara plano(*m_amb->dm);
    // Without this the rows of the first run would still be there, and the last check would pass
    // even if the second run logged nothing.
    m_amb->geral->cdsXML_Erros->esvaziar();
    // No exception is expected, unlike in planoDeOutroEstado(): with no entry to write, the wrong
    // plan does not stop the run.
    gera(2, QDate(2020, 2, 1), QDate(2020, 2, 29));
    QVERIFY(!QFileInfo::exists(m_amb->arquivo()));
    QCOMPARE(m_amb->erros(8), esperado);
}

// The class is declared in this source file, so the code that moc makes for it has to be included
// at the end.
QTEST_MAIN(TstLancamentos)
#include "tst_lancamentos.moc"
