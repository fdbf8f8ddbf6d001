// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The frame of the auxiliary-registrations file: header comments, root and
// namespaces, the PrestacaoContas block, the month's sections, the cancel.
#include "ambiente.h"
#include "ambienteexportacao.h"
#include "listagravada.h"
#include "bancoteste.h"
#include "basedados.h"
#include "conexao.h"
#include "configuracao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "funcoes.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

// Stores the calls as text in one list, so a test can check their order across methods. A new row
// is stored with a leading plus sign, as in "+Orcamento", and the tests use that sign to tell rows
// from the other calls.
class ListaGravada : public ListaStatusXml {
public:
    QStringList eventos;
    void adicionaElemento(const QString& e) override { eventos.append(QStringLiteral("+") + e); }
    void defineIcone(int i) override { eventos.append(QStringLiteral("icone %1").arg(i)); }
    void defineRegistros(const QString& r, const QString& a) override { eventos.append(r + QLatin1Char(' ') + a); }
    // Left empty so that file details add no entries between the ones the tests count by position.
    void defineDetalhesArquivo(const QString&, const QString&, const QString&, const QString&) override {}
};

/// The screen's reporter, with "Cancelar" pressed as the first section
/// moves the overall bar.
class RetornoQueCancela : public RetornoUdmGeral {
public:
    using RetornoUdmGeral::RetornoUdmGeral;
    // The flag is raised before the base class gets the call, so a stop check made during or after
    // that call already sees it. Only the overall bar triggers it; moves of another bar just pass
    // through.
    void progresso(Barra barra, bool adicionaTotal, bool avanca, int total) override
    {
        if (barra == Barra::Geral)
            m_parar = true;
        RetornoUdmGeral::progresso(barra, adicionaTotal, avanca, total);
    }
    bool parar() override { return m_parar; }

private:
    // Never goes back to false, so one object serves one cancelled run.
    bool m_parar = false;
};

} // namespace

class TstGeraCadastros : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void mesDeFechamento();
    void cabecalhoEmJaneiro();
    void cancelarNaoDeixaArquivo();
    void mesRepetidoIgual_data();
    void mesRepetidoIgual();

private:
    // Held by pointer because it is built only after the environment variable is set, and released
    // before the variable is removed.
    std::unique_ptr<AmbienteExportacao> m_amb;
    QTemporaryDir m_saida;
    // Handed to m_amb by address in init. As a later member it would be destroyed before m_amb,
    // but cleanupTestCase has released m_amb by then.
    ListaGravada m_lista;
};

void TstGeraCadastros::initTestCase()
{
    // Set before the environment object is built, so that its construction already sees the
    // address. The namespaces expected in mesDeFechamento start with this same text.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteExportacao>();
}

void TstGeraCadastros::init()
{
    // Runs first, so that the fields changed below have the last word over what it prepares.
    m_amb->preparaGeracao(m_saida.path(), &m_lista);
    // Gives the header comment "VERSAO EVENTOS: " with nothing after the colon, as mesDeFechamento
    // expects.
    m_amb->geracao.versaoEventos.clear();
    // no entity typed: the reconciliation has no accounts to send
    m_amb->geracao.empresa.clear();
    // January is the default month; a test for another month calls defineMes again.
    m_amb->defineMes(1);
    // Cleared after the preparation, because the tests look at the first recorded event and it
    // must come from the run itself.
    m_lista.eventos.clear();
    // The directory is shared by the tests, so a file left by an earlier one would make
    // cancelarNaoDeixaArquivo fail.
    QFile::remove(m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml")));
}

void TstGeraCadastros::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstGeraCadastros::mesDeFechamento()
{
    // Month 13 is sent as it is, and its period starts and ends on day 31.
    m_amb->defineMes(13);
    m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao);
    // The whole file is compared byte for byte, indentation and line ends included. The ampersand
    // in the name must come out escaped, and the program version is asked for at run time so that
    // a new version does not break the test.
    const QByteArray esperado =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!--VARDELO SOC. CIVIL LTDA - SOFTWARE-->\n"
        "<!--ENVIADO POR: Maria da Silva-->\n"
        "<!--VERSAO NOR-VA: " + VersaoExecutavel().toUtf8() + "-->\n"
        "<!--VERSAO DIARIO RAZAO: 8.0.1-->\n"
        "<!--VERSAO EVENTOS: -->\n"
        "<aux:CadastrosAuxiliares xmlns:aux=\"http://www.tcm.qx.gov.br/telmir2020/xml/cadastrosAuxiliares\" "
        "xmlns:gen=\"http://www.tcm.qx.gov.br/telmir2020/xml/genericos\" "
        "xmlns:tab=\"http://www.tcm.qx.gov.br/telmir2020/xml/tabelasInternas\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <aux:PrestacaoContas>\n"
        "    <aux:codigoUnidGestora>1147</aux:codigoUnidGestora>\n"
        "    <aux:nomeUnidGestora>PREFEITURA MUNICIPAL DE SANTA ROSA &amp; NORTE</aux:nomeUnidGestora>\n"
        "    <aux:cpfContador>31844720608</aux:cpfContador>\n"
        "    <aux:cpfGestor>52916387021</aux:cpfGestor>\n"
        "    <aux:anoReferencia>2020</aux:anoReferencia>\n"
        "    <aux:mesReferencia>13</aux:mesReferencia>\n"
        "    <aux:versaoXml>0</aux:versaoXml>\n"
        "    <aux:diaInicPresContas>31</aux:diaInicPresContas>\n"
        "    <aux:diaFinaPresContas>31</aux:diaFinaPresContas>\n"
        "  </aux:PrestacaoContas>\n"
        "</aux:CadastrosAuxiliares>\n";
    QCOMPARE(leArquivo(m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml"))), esperado);
    // only the bank reconciliation runs in the closing months
    QCOMPARE(m_lista.eventos.first(), QStringLiteral("+ConciliacaoBancaria"));
    // The check on the first row alone would not notice a budget section that ran later.
    QCOMPARE(m_lista.eventos.count(QStringLiteral("+Orcamento")), 0);
}

void TstGeraCadastros::cabecalhoEmJaneiro()
{
    m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao);
    const QString arquivo = m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml"));
    const QString texto = QString::fromUtf8(leArquivo(arquivo));
    QVERIFY(texto.contains(QStringLiteral("    <aux:mesReferencia>01</aux:mesReferencia>\n")));
    QVERIFY(texto.contains(QStringLiteral("    <aux:diaInicPresContas>01</aux:diaInicPresContas>\n"
                                          "    <aux:diaFinaPresContas>31</aux:diaFinaPresContas>\n")));
    // every section ran, in order, each with its running row first
    QStringList secoes;
    for (const QString& e : m_lista.eventos)
        if (e.startsWith(QLatin1Char('+')))
            secoes.append(e.mid(1));
    // Comparing whole lists catches a missing, repeated, additional or misplaced section alike.
    QCOMPARE(secoes, (QStringList{QStringLiteral("Orcamento"), QStringLiteral("UnidadeOrcamentaria"), QStringLiteral("Programas"),
                                  QStringLiteral("Acao"), QStringLiteral("CadastroContaBancaria"), QStringLiteral("Decreto"),
                                  QStringLiteral("ConciliacaoBancaria"), QStringLiteral("Fornecedor"),
                                  QStringLiteral("AgentePolitico"), QStringLiteral("Ordenador"), QStringLiteral("Gestor")}));
    // the file parses, and each element is in the namespace of its prefix
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    // The parser returns null when the file is not well formed.
    QVERIFY(doc);
    const QString base = enderecoTribunal() + QStringLiteral("/telmir2020/xml/");
    // A std::function is needed because the lambda calls itself. A failed check inside returns
    // only from the current level, though the failure is still recorded.
    std::function<void(xmlNodePtr)> confere = [&](xmlNodePtr n) {
        for (xmlNodePtr c = n; c; c = c->next) {
            // Skips the text nodes that hold the indentation.
            if (c->type != XML_ELEMENT_NODE)
                continue;
            // Must come before the prefix is read, since an element without a namespace has a null
            // pointer here.
            QVERIFY(c->ns);
            const QString prefixo = QString::fromUtf8(reinterpret_cast<const char*>(c->ns->prefix));
            const QString uri = QString::fromUtf8(reinterpret_cast<const char*>(c->ns->href));
            // A prefix other than "aux" and "gen" is held to the address of the internal tables.
            const QString esperado = prefixo == QStringLiteral("aux")   ? base + QStringLiteral("cadastrosAuxiliares")
                                     : prefixo == QStringLiteral("gen") ? base + QStringLiteral("genericos")
                                                                        : base + QStringLiteral("tabelasInternas");
            QCOMPARE(uri, esperado);
            confere(c->children);
        }
    };
    confere(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
}

void TstGeraCadastros::cancelarNaoDeixaArquivo()
{
    // "Cancelar" pressed while the first section runs
    RetornoQueCancela cancela(*m_amb->geral);
    m_amb->geracao.retorno = &cancela;
    // The abort must reach the caller as this exception type; a normal return or another type
    // fails.
    QVERIFY_THROWS_EXCEPTION(Abortar, m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao));
    QVERIFY(!QFileInfo::exists(m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml"))));
    QVERIFY(!m_amb->geradores->vXMLDoc);
    // the section that was running wrote its final status row
    QCOMPARE(m_lista.eventos.first(), QStringLiteral("+Orcamento"));
    // Guards the index on the next line.
    QVERIFY(m_lista.eventos.size() >= 2);
    QVERIFY(!m_lista.eventos[1].startsWith(QLatin1Char('+')));
}

void TstGeraCadastros::mesRepetidoIgual_data()
{
    QTest::addColumn<int>("mes");
    QTest::newRow("janeiro") << 1;
    QTest::newRow("fevereiro") << 2;
    QTest::newRow("encerramento") << 13;
}

void TstGeraCadastros::mesRepetidoIgual()
{
    QFETCH(int, mes);
    TudmGeral& g = *m_amb->geral;
    m_amb->defineMes(mes);
    // Opened before the inserts so that they fall inside it; the test itself does not commit.
    Transacao t(*dm->Conexao);
    Conexao& c = *dm->Conexao;
    // rows alike in every column an order might stop at: decrees of one
    // number and day, authorisers of one unit and day, deposits of one day
    c.executar(QStringLiteral("INSERT INTO CADDECRETO (CODIGO, DECRETONUM, LEI, DTLAN, DATAPUB) "
                              "VALUES (9, '014', '1.400', '2020-02-12', '2020-02-13')"));
    c.executar(QStringLiteral("INSERT INTO CADDECRETO (CODIGO, DECRETONUM, LEI, DTLAN, DATAPUB) "
                              "VALUES (8, '014', '1.399', '2020-02-12', '2020-02-13')"));
    // Agent 4 goes in before 3, and the other columns given are equal, so only CODIGO_AG can tell
    // the two rows apart.
    for (const int agente : {4, 3})
        c.executar(QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) "
                                  "VALUES (0, :AG, '020200', '2020-02-20', NULL)"),
                   {{QStringLiteral("AG"), agente}});
    c.executar(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI) "
                              "VALUES (91, '101', 4, 'DEPOSITO B', '2020-01-29', 10.00)"));
    // By ID deposit B comes first, by name deposit A, so an order that wavers between the two
    // would show.
    c.executar(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI) "
                              "VALUES (92, '101', 4, 'DEPOSITO A', '2020-01-29', 10.00)"));
    const QString arquivo = m_saida.filePath(QStringLiteral("CadastrosAuxiliares.xml"));
    // the reconciliation items are numbered anew at every run
    const QRegularExpression sequencial(QStringLiteral("<aux:numeroSequencial>\\d+</aux:numeroSequencial>"));
    QByteArray anterior;
    for (int vez = 0; vez < 2; ++vez) {
        // Starts both runs from an empty error log, so the first cannot influence the second
        // through it.
        g.esvaziaLogErros();
        m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao);
        // Read into memory because the next run writes to the same path.
        const QByteArray bytes = leArquivo(arquivo);
        xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        xmlFreeDoc(doc);
        // Numbers such as 17 and 23 both become the same empty element, so the remaining text must
        // match exactly.
        const QByteArray mascarado =
            QString::fromUtf8(bytes).replace(sequencial, QStringLiteral("<aux:numeroSequencial/>")).toUtf8();
        if (vez == 1)
            QCOMPARE(mascarado, anterior);
        anterior = mascarado;
    }
}

QTEST_MAIN(TstGeraCadastros)
#include "tst_geracadastros.moc"
