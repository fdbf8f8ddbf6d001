// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// CadastrosAuxiliares.xml: the budget, budget units, programs and actions of
// the demo entity's January, and the problems they log.
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "funcoes.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

// Generates the January 2020 CadastrosAuxiliares.xml from a test installation and compares the
// saved text and the error log with fixed expectations. initTestCase builds the data modules once
// for the class. geraSecoes then empties the log, runs the generator, keeps the whole file in
// m_arquivo and returns the slice from the budget to the last action, while errosDasSecoes reads
// the log rows of that same run. Qt Test runs the slots in declaration order, and the tests depend
// on it: janeiro needs the unchanged data, and problemasRegistrados updates tables outside a
// Transacao, so it has to stay last.
class TstCadastrosAuxiliares : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void janeiro();
    void valoresDoOrcamento_data();
    void valoresDoOrcamento();
    void problemasRegistrados();

private:
    /// Runs the generator for January and returns the four sections'
    /// elements as saved.
    QString geraSecoes();
    /// The log's rows of sections 1 to 4: "SEQ|TIPO|ID|ERRO|SOLUCAO".
    QStringList errosDasSecoes() const;

    // Declared before the modules, so it exists before initTestCase creates them and is destroyed
    // after them.
    DialogosRoteirizados m_dialogos;
    // The owners from here to m_gerador are declared in creation order. Members are destroyed in
    // reverse, so even without cleanupTestCase the generator would go first and the installation
    // last.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TudmGeral> m_geral;
    std::unique_ptr<TdmXML> m_xml;
    std::unique_ptr<TdmGeral2020> m_gerador;
    QString m_arquivo; ///< the whole file of the last run
    // the header comments' values of the next run
    QString m_usuario;
    // Ends up in the VERSAO DIARIO RAZAO comment of the file header. The NOR-VA comment is
    // compared with VersaoExecutavel() instead, so the two versions may differ.
    QString m_versaoExe;
    QString m_versaoEventos;
    // One folder serves the whole class: every run writes CadastrosAuxiliares.xml at the same
    // path, and the folder is deleted together with the test object.
    QTemporaryDir m_saida;
};

// Builds the chain the generator works on, from the installation up to the generator itself. The
// globals dm, dmXML and dmGeral2020 get plain pointers, while ownership stays with the members.
// The order matters because TdmXML receives dm->Conexao, so dm has to point at a module on which
// DataModuleCreate has already run.
void TstCadastrosAuxiliares::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    m_dm = std::make_unique<Tdm>();
    m_dm->DataModuleCreate();
    dm = m_dm.get();
    m_geral = std::make_unique<TudmGeral>();
    m_xml = std::make_unique<TdmXML>(nullptr, dm->Conexao);
    dmXML = m_xml.get();
    m_gerador = std::make_unique<TdmGeral2020>();
    dmGeral2020 = m_gerador.get();
}

// Undoes initTestCase backwards. Each global is set to null before the object behind it is
// destroyed, so none of them is left dangling while the remaining modules are torn down.
void TstCadastrosAuxiliares::cleanupTestCase()
{
    dmGeral2020 = nullptr;
    m_gerador.reset();
    dmXML = nullptr;
    m_xml.reset();
    m_geral.reset();
    dm = nullptr;
    m_dm.reset();
    m_inst.reset();
}

// Returns an empty string if the file can't be opened; in that case m_arquivo still holds the text
// of the run before. The user and the two versions come from members, so a test that checks the
// header has to set them before calling this.
QString TstCadastrosAuxiliares::geraSecoes()
{
    TudmGeral& g = *udmGeral;
    g.mexer = QStringLiteral("2020");
    // Without this the rows of an earlier run would still be in the log, and errosDasSecoes would
    // report them as problems of this one.
    g.esvaziaLogErros();
    // Execucao receives only a pointer to this object, so it is a local that lives until after
    // Gera_CadastrosAuxiliares has returned.
    RetornoUdmGeral retorno(g);
    Execucao e;
    e.inicio = QDate(2020, 1, 1);
    e.fim = QDate(2020, 1, 31);
    e.mes = 1;
    e.exercicio = QStringLiteral("2020");
    e.empresas = {1};
    e.empresa = QStringLiteral("1");
    // The slash is added here because the file name is later appended to the folder directly, both
    // in this function and in the open below.
    e.pasta = m_saida.path() + QLatin1Char('/');
    e.codigoUnidade = QStringLiteral("1147");
    e.nomeUnidade = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE");
    // Given with punctuation on purpose: the header block is expected to hold digits only, so
    // 318.447.206-08 comes out as 31844720608.
    e.cpfContador = QStringLiteral("318.447.206-08");
    e.cpfGestor = QStringLiteral("529.163.870-21");
    e.usuario = m_usuario;
    e.versaoExecutavel = m_versaoExe;
    e.versaoEventos = m_versaoEventos;
    e.retorno = &retorno;
    m_gerador->Gera_CadastrosAuxiliares(e);

    QFile f(e.pasta + QStringLiteral("CadastrosAuxiliares.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QString texto = QString::fromUtf8(f.readAll());
    m_arquivo = texto;
    // The two leading spaces belong to the marker, so the slice begins at the start of the
    // indented line, just as the expected text in janeiro does.
    const qsizetype inicio = texto.indexOf(QStringLiteral("  <aux:Orcamento>"));
    const QString fim = QStringLiteral("</aux:Acao>\n");
    const qsizetype ultimo = texto.lastIndexOf(fim);
    // Covers both markers. A missing budget gives inicio = -1, and a missing action gives ultimo =
    // -1, which is below any valid inicio. The full text is returned then, so a failed comparison
    // shows what was really written.
    if (inicio < 0 || ultimo < inicio)
        return texto;
    // The length includes the closing tag and its line break, 12 characters in all. With inicio at
    // 1000 and ultimo at 6000 the slice is 5012 characters long and ends just after the last
    // action.
    return texto.mid(inicio, ultimo + fim.size() - inicio);
}

// Reads the log that the last run left in udmGeral, so it has to be called after geraSecoes. It is
// const for the test object only: the walk moves the current row of the shared log.
QStringList TstCadastrosAuxiliares::errosDasSecoes() const
{
    ClientDataSet* log = udmGeral->cdsXML_Erros;
    QStringList r;
    for (log->primeiro(); !log->eof(); log->proximo()) {
        // The sections after the actions are generated in the same run and may log rows of their
        // own. Those are left out here, so a change in them doesn't break these tests.
        const int seq = log->campo(QStringLiteral("SEQ")).inteiro();
        if (seq >= 1 && seq <= 4)
            r.append(QStringList{QString::number(seq), log->campo(QStringLiteral("TIPO")).texto(),
                                 log->campo(QStringLiteral("ID")).texto(), log->campo(QStringLiteral("ERRO")).texto(),
                                 log->campo(QStringLiteral("SOLUCAO")).texto()}
                         .join(QLatin1Char('|')));
    }
    // Makes the result independent of the order in which problems were logged, so expected lists
    // have to be written in sorted order too. For example, 4|ACAO|2020 comes before
    // 4|ACAO|TIPO:1005 because digits sort before letters.
    r.sort();
    return r;
}

// The baseline: unchanged data must give exactly this text and no log rows. It compares the
// sections first and then the file from its first byte, so a difference in the sections is
// reported without the header around it.
void TstCadastrosAuxiliares::janeiro()
{
    // Details worth knowing before editing this text: amounts have 13 integer digits padded with
    // zeros, as in 0000043450000.00, and units, programs and actions are in ascending code order.
    // Program 0004 shows NADA INFORMADO as its objective. Program 0007 and action 2020 are absent
    // here, and problemasRegistrados gets them written by clearing their DT_INSERIR.
    const QString esperado = QStringLiteral(
        "  <aux:Orcamento>\n"
        "    <aux:anoVigeLoa>2020</aux:anoVigeLoa>\n"
        "    <aux:dataPublLoa>2017-12-15</aux:dataPublLoa>\n"
        "    <aux:percentualAutoSuplLoa>12.5</aux:percentualAutoSuplLoa>\n"
        "    <aux:numeroLoa>00001268</aux:numeroLoa>\n"
        "    <aux:dataPublLdo>2019-07-10</aux:dataPublLdo>\n"
        "    <aux:numeroLdo>\n"
        "      <gen:numero>001254</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroLdo>\n"
        "    <aux:numeroLeiPpa>\n"
        "      <gen:numero>001187</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroLeiPpa>\n"
        "    <aux:dataPublPpa>2017-12-15</aux:dataPublPpa>\n"
        "    <aux:numeroLeiAltePpa>\n"
        "      <gen:numero>001231</gen:numero>\n"
        "      <gen:ano>2020</gen:ano>\n"
        "    </aux:numeroLeiAltePpa>\n"
        "    <aux:dataPublAltePpa>2019-04-22</aux:dataPublAltePpa>\n"
        "    <aux:valorRecePrevista>0000043450000.00</aux:valorRecePrevista>\n"
        "    <aux:valorDespFixada>0000012235000.00</aux:valorDespFixada>\n"
        "  </aux:Orcamento>\n"
        "  <aux:UnidadeOrcamentaria>\n"
        "    <aux:codigoUnidOrcamentaria>010100</aux:codigoUnidOrcamentaria>\n"
        "    <aux:nomeUnidOrcamentaria>CAMARA MUNICIPAL DE SANTA ROSA DO NORTE</aux:nomeUnidOrcamentaria>\n"
        "  </aux:UnidadeOrcamentaria>\n"
        "  <aux:UnidadeOrcamentaria>\n"
        "    <aux:codigoUnidOrcamentaria>020100</aux:codigoUnidOrcamentaria>\n"
        "    <aux:nomeUnidOrcamentaria>GABINETE DO PREFEITO</aux:nomeUnidOrcamentaria>\n"
        "  </aux:UnidadeOrcamentaria>\n"
        "  <aux:UnidadeOrcamentaria>\n"
        "    <aux:codigoUnidOrcamentaria>020200</aux:codigoUnidOrcamentaria>\n"
        "    <aux:nomeUnidOrcamentaria>SECRETARIA MUNICIPAL DE ADMINISTRACAO E FINANCAS</aux:nomeUnidOrcamentaria>\n"
        "  </aux:UnidadeOrcamentaria>\n"
        "  <aux:UnidadeOrcamentaria>\n"
        "    <aux:codigoUnidOrcamentaria>020300</aux:codigoUnidOrcamentaria>\n"
        "    <aux:nomeUnidOrcamentaria>SECRETARIA MUNICIPAL DE EDUCACAO</aux:nomeUnidOrcamentaria>\n"
        "  </aux:UnidadeOrcamentaria>\n"
        "  <aux:UnidadeOrcamentaria>\n"
        "    <aux:codigoUnidOrcamentaria>020400</aux:codigoUnidOrcamentaria>\n"
        "    <aux:nomeUnidOrcamentaria>SECRETARIA MUNICIPAL DE OBRAS E INFRAESTRUTURA</aux:nomeUnidOrcamentaria>\n"
        "  </aux:UnidadeOrcamentaria>\n"
        "  <aux:UnidadeOrcamentaria>\n"
        "    <aux:codigoUnidOrcamentaria>020900</aux:codigoUnidOrcamentaria>\n"
        "    <aux:nomeUnidOrcamentaria>FUNDO MUNICIPAL DE SAUDE</aux:nomeUnidOrcamentaria>\n"
        "  </aux:UnidadeOrcamentaria>\n"
        "  <aux:Programa>\n"
        "    <aux:codigoPrograma>0001</aux:codigoPrograma>\n"
        "    <aux:denominacaoPrograma>PROCESSO LEGISLATIVO</aux:denominacaoPrograma>\n"
        "    <aux:descricaoObjePrograma>GARANTIR O FUNCIONAMENTO DA CAMARA MUNICIPAL</aux:descricaoObjePrograma>\n"
        "  </aux:Programa>\n"
        "  <aux:Programa>\n"
        "    <aux:codigoPrograma>0002</aux:codigoPrograma>\n"
        "    <aux:denominacaoPrograma>GESTAO DO GABINETE</aux:denominacaoPrograma>\n"
        "    <aux:descricaoObjePrograma>COORDENAR AS ACOES DO GOVERNO MUNICIPAL</aux:descricaoObjePrograma>\n"
        "  </aux:Programa>\n"
        "  <aux:Programa>\n"
        "    <aux:codigoPrograma>0003</aux:codigoPrograma>\n"
        "    <aux:denominacaoPrograma>ADMINISTRACAO E FINANCAS</aux:denominacaoPrograma>\n"
        "    <aux:descricaoObjePrograma>MODERNIZAR A GESTAO FISCAL E TRIBUTARIA DO MUNICIPIO</aux:descricaoObjePrograma>\n"
        "  </aux:Programa>\n"
        "  <aux:Programa>\n"
        "    <aux:codigoPrograma>0004</aux:codigoPrograma>\n"
        "    <aux:denominacaoPrograma>EDUCACAO DE QUALIDADE</aux:denominacaoPrograma>\n"
        "    <aux:descricaoObjePrograma>NADA INFORMADO</aux:descricaoObjePrograma>\n"
        "  </aux:Programa>\n"
        "  <aux:Programa>\n"
        "    <aux:codigoPrograma>0005</aux:codigoPrograma>\n"
        "    <aux:denominacaoPrograma>CIDADE PAVIMENTADA</aux:denominacaoPrograma>\n"
        "    <aux:descricaoObjePrograma>PAVIMENTAR E DRENAR AS VIAS URBANAS</aux:descricaoObjePrograma>\n"
        "  </aux:Programa>\n"
        "  <aux:Programa>\n"
        "    <aux:codigoPrograma>0006</aux:codigoPrograma>\n"
        "    <aux:denominacaoPrograma>SAUDE PARA TODOS</aux:denominacaoPrograma>\n"
        "    <aux:descricaoObjePrograma>AMPLIAR O ACESSO A ATENCAO BASICA</aux:descricaoObjePrograma>\n"
        "  </aux:Programa>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>0001</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>AMORTIZACAO E ENCARGOS DA DIVIDA</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>0</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>1005</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>CONSTRUCAO DE CRECHE</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>1</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>1008</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>PAVIMENTACAO DE VIAS URBANAS</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>1</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>2001</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>MANUTENCAO DA CAMARA MUNICIPAL</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>2</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>2002</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>MANUTENCAO DO GABINETE</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>2</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>2004</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>MANUTENCAO DA ADMINISTRACAO</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>2</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>2010</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>MANUTENCAO DO ENSINO FUNDAMENTAL</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>2</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>2015</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>ATENCAO BASICA A SAUDE</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>2</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>2016</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>MEDIA E ALTA COMPLEXIDADE</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>2</aux:tipoAcao>\n"
        "  </aux:Acao>\n"
        "  <aux:Acao>\n"
        "    <aux:codigoAcao>9999</aux:codigoAcao>\n"
        "    <aux:denominacaoAcao>RESERVA DE CONTINGENCIA</aux:denominacaoAcao>\n"
        "    <aux:tipoAcao>0</aux:tipoAcao>\n"
        "  </aux:Acao>\n");
    // These three must be set before geraSecoes, which copies them into Execucao. They keep their
    // values afterwards, so the later tests run with the same header when the whole class is
    // executed.
    m_usuario = QStringLiteral("Maria da Silva");
    m_versaoExe = QStringLiteral("8.0.1");
    m_versaoEventos = QStringLiteral("2020.01");
    // This call also fills m_arquivo, which the header checks below read, so it has to come before
    // them.
    QCOMPARE(geraSecoes(), esperado);
    // the whole file: declaration, comments, root, header block, sections
    const QString cabecalho = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!--VARDELO SOC. CIVIL LTDA - SOFTWARE-->\n"
        "<!--ENVIADO POR: Maria da Silva-->\n"
        "<!--VERSAO NOR-VA: %1-->\n"
        "<!--VERSAO DIARIO RAZAO: 8.0.1-->\n"
        "<!--VERSAO EVENTOS: 2020.01-->\n"
        "<aux:CadastrosAuxiliares xmlns:aux=\"http://www.tcm.qx.gov.br/telmir2020/xml/cadastrosAuxiliares\" "
        "xmlns:gen=\"http://www.tcm.qx.gov.br/telmir2020/xml/genericos\" "
        "xmlns:tab=\"http://www.tcm.qx.gov.br/telmir2020/xml/tabelasInternas\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <aux:PrestacaoContas>\n"
        "    <aux:codigoUnidGestora>1147</aux:codigoUnidGestora>\n"
        "    <aux:nomeUnidGestora>PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE</aux:nomeUnidGestora>\n"
        "    <aux:cpfContador>31844720608</aux:cpfContador>\n"
        "    <aux:cpfGestor>52916387021</aux:cpfGestor>\n"
        "    <aux:anoReferencia>2020</aux:anoReferencia>\n"
        "    <aux:mesReferencia>01</aux:mesReferencia>\n"
        "    <aux:versaoXml>0</aux:versaoXml>\n"
        "    <aux:diaInicPresContas>01</aux:diaInicPresContas>\n"
        "    <aux:diaFinaPresContas>31</aux:diaFinaPresContas>\n"
        "  </aux:PrestacaoContas>\n").arg(VersaoExecutavel());
    // the sections that follow have tests of their own
    QCOMPARE(m_arquivo.left((cabecalho + esperado).size()), cabecalho + esperado);
    // The comparison above covers only the beginning of the file. This one makes sure the root
    // element is closed, so a file cut short in the later sections is still noticed.
    QVERIFY(m_arquivo.endsWith(QStringLiteral("</aux:CadastrosAuxiliares>\n")));
    QVERIFY(udmGeral->ARQUIVOEXPORTAR);
    // Unchanged data must log nothing for sections 1 to 4. This gives the other tests their
    // meaning, since the rows they find can then be put down to their own updates.
    QCOMPARE(errosDasSecoes(), QStringList());
}

// Each row changes one amount and lists both totals as written plus the log rows expected. The
// updates touch the row with the lowest FICHA because only the sum matters. Unchanged, the sums
// are 43450000.00 for revenue and 12235000.00 for expenditure. In the negative case 12235000 -
// 20000000 gives -7765000, written as 0000007765000.00, while the sign survives only in the log
// message.
void TstCadastrosAuxiliares::valoresDoOrcamento_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QString>("despesa");
    // An empty list means the run must log nothing. A filled one also makes the test require that
    // ComErro was raised.
    QTest::addColumn<QStringList>("erros");
    // Taking off the current total makes the new sum exactly 9999999999999.99, which uses all 13
    // integer digits. It is the upper edge, and no row is expected in the log.
    QTest::newRow("o maior que cabe")
        << "UPDATE RECDIS SET TOTOR = TOTOR + 9999999999999.99 - 43450000 WHERE FICHA = (SELECT MIN(FICHA) FROM RECDIS)"
        << "9999999999999.99" << "0000012235000.00" << QStringList();
    // The total becomes 10000000000000 + 43450000 = 10000043450000, which has 14 integer digits,
    // one more than the layout takes.
    QTest::newRow("receita larga demais")
        << "UPDATE RECDIS SET TOTOR = TOTOR + 10000000000000 WHERE FICHA = (SELECT MIN(FICHA) FROM RECDIS)"
        << "10000043450000.00" << "0000012235000.00"
        << QStringList{QStringLiteral("1|ORÇAMENTO|aux:valorRecePrevista|RECEITA PREVISTA MAIOR QUE O ACEITO PELO LAYOUT "
                                      "(aux:valorRecePrevista)|VERIFIQUE A PREVISÃO DA RECEITA NO MODULO ORÇAMENTO")};
    // The same overflow on the other side: 90000000000000 + 12235000 = 90000012235000, again 14
    // digits. Revenue keeps its usual value, which shows that the two limits are checked
    // separately.
    QTest::newRow("despesa larga demais")
        << "UPDATE DESDIS SET DOTAC = DOTAC + 90000000000000 WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)"
        << "0000043450000.00" << "90000012235000.00"
        << QStringList{QStringLiteral("1|ORÇAMENTO|aux:valorDespFixada|DESPESA FIXADA MAIOR QUE O ACEITO PELO LAYOUT "
                                      "(aux:valorDespFixada)|VERIFIQUE AS DOTAÇÕES DA DESPESA NO MODULO ORÇAMENTO")};
    // the layout has no sign: the amount goes without it, logged
    QTest::newRow("despesa negativa")
        << "UPDATE DESDIS SET DOTAC = DOTAC - 20000000 WHERE FICHA = (SELECT MIN(FICHA) FROM DESDIS)"
        << "0000043450000.00" << "0000007765000.00"
        << QStringList{QStringLiteral("1|ORÇAMENTO|aux:valorDespFixada NEGATIVO|VALOR NEGATIVO (-7765000,00) EM "
                                      "aux:valorDespFixada, DESPESA FIXADA: O LEIAUTE NÃO TEM SINAL E O VALOR SEGUE SEM "
                                      "ELE|VERIFIQUE AS DOTAÇÕES DA DESPESA NO MODULO ORÇAMENTO")};
}

// Applies the row's update, generates, and then checks the written amounts, that the file is
// well-formed XML, and the log.
void TstCadastrosAuxiliares::valoresDoOrcamento()
{
    QFETCH(QString, sql);
    QFETCH(QString, receita);
    QFETCH(QString, despesa);
    QFETCH(QStringList, erros);
    // Opened before the update and not committed here. Every row's expected totals start from the
    // original sums, so a change that outlived its row would be added to the next one and also
    // reach problemasRegistrados.
    Transacao t(*dm->Conexao);
    dm->Conexao->executar(sql);
    // Cleared by hand so that a true value at the end can only come from this run and not from the
    // row before.
    udmGeral->ComErro = false;
    const QString secoes = geraSecoes();
    // an amount too wide for the layout is written whole, never cut
    QVERIFY2(secoes.contains(QStringLiteral("    <aux:valorRecePrevista>%1</aux:valorRecePrevista>\n"
                                            "    <aux:valorDespFixada>%2</aux:valorDespFixada>\n")
                                 .arg(receita, despesa)),
             qPrintable(secoes));
    // Parses the whole file, not only the slice, since an odd amount must not damage the document
    // around it. XML_PARSE_NONET keeps the parser off the network.
    const QByteArray bytes = m_arquivo.toUtf8();
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    // xmlReadMemory returns null for text that isn't well-formed. A failed QVERIFY leaves the
    // function at once, so xmlFreeDoc is reached only with a real document. Freeing it before the
    // next check avoids a leak if that one fails.
    QVERIFY(doc);
    xmlFreeDoc(doc);
    QCOMPARE(errosDasSecoes(), erros);
    if (!erros.isEmpty())
        QVERIFY(udmGeral->ComErro);
}

// Spoils one piece of data for each kind of problem, generates once, and checks that the elements
// are still written and that exactly five rows are logged. The updates aren't wrapped in a
// Transacao, so a test placed after this one would start from the changed data.
void TstCadastrosAuxiliares::problemasRegistrados()
{
    Conexao& c = *dm->Conexao;
    // A missing percentage is written as 0 instead of 12.5, and the log row for it carries no ID.
    c.executar(QStringLiteral("UPDATE PARAMORC SET PERCE = NULL"));
    // Points a commitment at a unit that doesn't exist in the current year. The unit is then
    // listed under the generic name UNIDADE ORCAMENTARIA, and its code becomes the ID of the log
    // row.
    c.executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '099900' WHERE PKEMP = 3"));
    // registered without a date: January sends them
    c.executar(QStringLiteral("UPDATE TABPROGRAMA SET NOME = NULL, DT_INSERIR = NULL WHERE PROGRAMA = '0007'"));
    // Two effects are needed together: the empty DT_INSERIR brings the action into January, and
    // the empty NOME makes it a problem. With the date left in place it would be missing from the
    // file, as in janeiro.
    c.executar(QStringLiteral("UPDATE TABPROJATIV SET NOME = NULL, DT_INSERIR = NULL WHERE PROJATIV = '2020'"));
    // a type the layout has no code for
    c.executar(QStringLiteral("UPDATE TABPROJATIV SET TIPO = '7' WHERE PROJATIV = '1005'"));
    // One run for all the updates, so the checks below also show that one problem doesn't keep the
    // others from being logged.
    const QString secoes = geraSecoes();
    // the elements are written all the same
    QVERIFY(secoes.contains(QStringLiteral("<aux:percentualAutoSuplLoa>0</aux:percentualAutoSuplLoa>")));
    QVERIFY(secoes.contains(QStringLiteral("    <aux:codigoUnidOrcamentaria>099900</aux:codigoUnidOrcamentaria>\n"
                                           "    <aux:nomeUnidOrcamentaria>UNIDADE ORCAMENTARIA</aux:nomeUnidOrcamentaria>\n")));
    // A missing name gives an empty element rather than no element, so the record keeps its
    // structure. The same holds for the action checked next.
    QVERIFY(secoes.contains(QStringLiteral("    <aux:codigoPrograma>0007</aux:codigoPrograma>\n"
                                           "    <aux:denominacaoPrograma/>\n")));
    QVERIFY(secoes.contains(QStringLiteral("    <aux:codigoAcao>2020</aux:codigoAcao>\n"
                                           "    <aux:denominacaoAcao/>\n")));
    // Only the type is lost: type 7 leaves tipoAcao empty, while the name of action 1005 is
    // written as usual.
    QVERIFY(secoes.contains(QStringLiteral("    <aux:codigoAcao>1005</aux:codigoAcao>\n"
                                           "    <aux:denominacaoAcao>CONSTRUCAO DE CRECHE</aux:denominacaoAcao>\n"
                                           "    <aux:tipoAcao/>\n")));
    // Listed in the order errosDasSecoes sorts them. The program row has an empty ID, whereas the
    // action row carries its code, and the type problem uses TIPO:1005.
    QCOMPARE(errosDasSecoes(),
             (QStringList{
                 QStringLiteral("1|ORÇAMENTO||PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO DA LOA INVALIDO|"
                                "INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, Nº DA LEI"),
                 QStringLiteral("2|UNIDADE ORCAMENTARIA|099900|CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL|"
                                "ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"),
                 QStringLiteral("3|PROGRAMAS||DENOMINACAO DO PROGRAMA INVALIDO|"
                                "INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"),
                 QStringLiteral("4|ACAO|2020|DENOMINACAO DA ACAO INVALIDA|"
                                "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"),
                 QStringLiteral("4|ACAO|TIPO:1005|TIPO DA ACAO 1005 (7) SEM CODIGO NO LEIAUTE (aux:tipoAcao): INFORME "
                                "1-PROJETO, 2-ATIVIDADE, 3 OU 4-OPERACAO ESPECIAL|"
                                "INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA")}));
}

QTEST_MAIN(TstCadastrosAuxiliares)
#include "tst_cadastrosauxiliares.moc"
