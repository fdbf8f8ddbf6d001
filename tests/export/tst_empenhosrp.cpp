// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// EmpenhoseRP.xml: the file's frame, the sections each month runs, the
// commitments, withholdings and carried-over payables of the demo entity,
// and the values and problems of commitments made up for the purpose.
#include "ambienteexportacao.h"
#include "listagravada.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "configuracao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QFile>
#include <QRegularExpression>
#include "xmlbemformado.h"

#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

/// The elements named elemento in the text, whole, in order.
QStringList elementos(const QString& texto, const QString& elemento)
{
    return blocos(texto, QStringLiteral("  <emp:%1>\\n.*?\\n  </emp:%1>\\n").arg(elemento));
}

// Both ends count, and the entity does not matter: whatever is dated in June goes, whichever slot
// put it there.
void apagaJunho(Conexao& c)
{
    c.executar(QStringLiteral("DELETE FROM DESPES WHERE DATAE BETWEEN '2020-06-01' AND '2020-06-30'"));
}

} // namespace

// Tests the generator at two levels. gera runs all of it and reads the file back from disk, while
// secao calls one section method on a document made for it. secaoComAjustes wraps secao in a
// transaction, so a case can bend the demo data and leave no trace. Three results are compared:
// the XML text, the status rows in m_lista and the error log read by erros. Slots that change data
// outside secaoComAjustes delete or restore it themselves.
class TstEmpenhosRP : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void mes14SoCabecalho();
    void mes13SoRestos();
    void janeiro();
    void marco();
    void filtroDeEntidade();
    void empenhosDeJunho_data();
    void empenhosDeJunho();
    void orgaoDaAta_data();
    void orgaoDaAta();
    void problemasDeJunho();
    void tiposDeRetencao_data();
    void tiposDeRetencao();
    void maiusculasComoAsDoBanco();
    void retencaoSobreEstorno();
    void restosComProblemas();
    void restosDeJaneiro();
    void restosComVariasLiquidacoes();
    void cancelarNaoDeixaArquivo();
    void ordenadorVigente_data();
    void ordenadorVigente();
    void semContaDeDebito_data();
    void semContaDeDebito();
    void fonteQueNaoConverte_data();
    void fonteQueNaoConverte();
    void valoresLargos_data();
    void valoresLargos();
    void ordemDasRetencoes();
    void deixadosDeFora_data();
    void deixadosDeFora();
    void retencaoPelaMenorOrdemCadastrada();
    void retencaoEmVariasOrdens_data();
    void retencaoEmVariasOrdens();
    void valoresNegativos_data();
    void valoresNegativos();
    void credorComDigitoErrado_data();
    void credorComDigitoErrado();
    void linhasComoOConjuntoDeTrabalho();

private:
    void periodo(int mes, const QDate& inicio, const QDate& fim);
    /// The run reads every entity of the installation.
    void todasEntidades() { soEntidades({0, 1, 2, 3}); }
    /// The run reads one entity only (not even the shared entity 0).
    void soEntidade(int empresa) { soEntidades({empresa}); }
    // Works on the geracao object that init prepared, so it belongs after init and before the run.
    // consolidado goes on even for a single entity, as the list alone tells the cases apart.
    void soEntidades(const QList<int>& empresas)
    {
        m_amb->geracao.consolidado = true;
        m_amb->geracao.empresas = empresas;
    }
    QString gera(int mes, const QDate& inicio, const QDate& fim);
    /// The error log's rows of a section: "ID|ERRO|SOLUCAO", sorted.
    QStringList erros(int secao) const;
    /// Runs one section for a period on a document of its own and returns
    /// the text.
    QString secao(void (TdmGeral2020::*metodo)(), int mes, const QDate& inicio, const QDate& fim);
    /// The commitments section of June; June's commitments are deleted after.
    QString empenhosGeradosEmJunho();
    /// One section by its method's name, on the demo plus the statements
    /// sql, all rolled back after: "Empenhos" for June with a commitment of
    /// 100.00 (PKEMP and number 100, unit 020100) made before sql runs, the
    /// other sections for January (or, with mes 13, for the closing month).
    QString secaoComAjustes(const QString& metodo, const QStringList& sql, int mes = 1);

    std::unique_ptr<AmbienteExportacao> m_amb;
    // One directory serves the whole run, which is why init removes the file of the previous slot.
    QTemporaryDir m_saida;
    // Receives one row per section that ran: its name, the number of elements, the file and an
    // icon. "Empenho 2 EmpenhoseRP.xml icone 1" is a section with two elements and no problem, and
    // "Retencao icone 3" is one that ran and found nothing. Icon 0 marks a section that wrote
    // elements but also logged problems.
    ListaPorSecao m_lista;
};

void TstEmpenhosRP::initTestCase()
{
    // This address is the base of the namespaces that mes14SoCabecalho compares letter by letter.
    // It is set before the environment is built, so nothing in there can start with another value.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteExportacao>();
    m_amb->xml->carregaSubelementos();
}

// Qt Test calls this before each slot and also before each data row, so a row starts with no
// status rows and no file from the row before it.
void TstEmpenhosRP::init()
{
    m_amb->preparaGeracao(m_saida.path(), &m_lista);
    // Cleared after the preparation, which already holds the list's address, so the slots see only
    // what their own run adds.
    m_lista.linhas.clear();
    // With the old file gone, what gera reads comes from its own run, and cancelarNaoDeixaArquivo
    // can take an existing file as proof that one was left behind.
    QFile::remove(m_saida.filePath(QStringLiteral("EmpenhoseRP.xml")));
}

void TstEmpenhosRP::cleanupTestCase()
{
    // The environment goes first, so the address is there for as long as it lives.
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstEmpenhosRP::periodo(int mes, const QDate& inicio, const QDate& fim)
{
    m_amb->definePeriodo(mes, inicio, fim);
}

// Runs the complete generator, with its choice of sections for the month, and returns the bytes on
// disk decoded as UTF-8. The period has to be set first because the run works from it.
QString TstEmpenhosRP::gera(int mes, const QDate& inicio, const QDate& fim)
{
    periodo(mes, inicio, fim);
    m_amb->geradores->Gera_EmpenhoseRP(m_amb->geracao);
    return QString::fromUtf8(leArquivo(m_saida.filePath(QStringLiteral("EmpenhoseRP.xml"))));
}

QStringList TstEmpenhosRP::erros(int secao) const
{
    // One log holds the rows of all sections, and SEQ tells them apart: 15 for Empenhos up to 18
    // for RetencaoRP, as numeroDaSecao lists. The result is in text order and not in the order of
    // logging, so an expected list of several rows has to be sorted too.
    ClientDataSet* log = m_amb->geral->cdsXML_Erros;
    QStringList r;
    for (log->primeiro(); !log->eof(); log->proximo())
        if (log->campo(QStringLiteral("SEQ")).inteiro() == secao)
            r.append(QStringList{log->campo(QStringLiteral("ID")).texto(), log->campo(QStringLiteral("ERRO")).texto(),
                                 log->campo(QStringLiteral("SOLUCAO")).texto()}
                         .join(QLatin1Char('|')));
    r.sort();
    return r;
}

// Does by hand what the full generator does around a section, so one method can be checked alone
// and nothing is written to disk. The text returned still begins with the header block, which
// elementos steps over.
QString TstEmpenhosRP::secao(void (TdmGeral2020::*metodo)(), int mes, const QDate& inicio, const QDate& fim)
{
    periodo(mes, inicio, fim);
    TdmGeral2020& ger = *m_amb->geradores;
    // The returned object has to stay alive until the text has been taken, so it is bound to a
    // name. Left unnamed, it would be destroyed at the end of this statement.
    const auto vigencia = ger.iniciaExecucao(m_amb->geracao);
    // The section methods write into this document. The header comes next because it opens the
    // root element under which the sections' elements are placed.
    ger.vXMLDoc = std::make_unique<DocumentoXml>();
    ger.cabecalhoEmpenhoseRP();
    (ger.*metodo)();
    const QString texto = QString::fromUtf8(ger.vXMLDoc->texto());
    // Released once the text is copied, which leaves the generators without a document, the state
    // that mes14SoCabecalho also expects after a full run.
    ger.vXMLDoc.reset();
    return texto;
}

// Deletes June's commitments only once the text is taken. If the section throws, the deletion is
// skipped, and preparaJunho clears the month the next time it is called.
QString TstEmpenhosRP::empenhosGeradosEmJunho()
{
    const QString texto = secao(&TdmGeral2020::Empenhos, 6, QDate(2020, 6, 1),
                                QDate(2020, 6, 30));
    apagaJunho(*dm->Conexao);
    return texto;
}

// Month 14 runs no section, so the result is small enough to compare whole. This is the one place
// that fixes the comments at the top, the namespaces and the full header block.
void TstEmpenhosRP::mes14SoCabecalho()
{
    const QString texto = gera(14, QDate(2020, 12, 31),
                               QDate(2020, 12, 31));
    // Only the program's version is computed, since it changes from build to build. The ampersand
    // in the entity's name must come out as &amp;, and both day fields show 31 because the period
    // starts and ends on the same date.
    const QString esperado =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                       "<!--VARDELO SOC. CIVIL LTDA - SOFTWARE-->\n"
                       "<!--ENVIADO POR: Maria da Silva-->\n"
                       "<!--VERSAO NOR-VA: ") +
        VersaoExecutavel() +
        QStringLiteral("-->\n"
                       "<!--VERSAO DIARIO RAZAO: 8.0.1-->\n"
                       "<!--VERSAO EVENTOS: 2020.02-->\n"
                       "<emp:EmpenhoseRP xmlns:emp=\"http://www.tcm.qx.gov.br/telmir2020/xml/empenhoseRP\" "
                       "xmlns:gen=\"http://www.tcm.qx.gov.br/telmir2020/xml/genericos\" "
                       "xmlns:tab=\"http://www.tcm.qx.gov.br/telmir2020/xml/tabelasInternas\" "
                       "xmlns:aux=\"http://www.tcm.qx.gov.br/telmir2020/xml/cadastrosAuxiliares\" "
                       "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                       "  <emp:PrestacaoContas>\n"
                       "    <aux:codigoUnidGestora>1147</aux:codigoUnidGestora>\n"
                       "    <aux:nomeUnidGestora>PREFEITURA MUNICIPAL DE SANTA ROSA &amp; NORTE</aux:nomeUnidGestora>\n"
                       "    <aux:cpfContador>31844720608</aux:cpfContador>\n"
                       "    <aux:cpfGestor>52916387021</aux:cpfGestor>\n"
                       "    <aux:anoReferencia>2020</aux:anoReferencia>\n"
                       "    <aux:mesReferencia>14</aux:mesReferencia>\n"
                       "    <aux:versaoXml>0</aux:versaoXml>\n"
                       "    <aux:diaInicPresContas>31</aux:diaInicPresContas>\n"
                       "    <aux:diaFinaPresContas>31</aux:diaFinaPresContas>\n"
                       "  </emp:PrestacaoContas>\n"
                       "</emp:EmpenhoseRP>\n");
    QCOMPARE(texto, esperado);
    QVERIFY(m_lista.linhas.isEmpty());
    QVERIFY(!m_amb->geradores->vXMLDoc);
}

// Runs over all entities, since the health fund's payables belong to the list. The rows are
// compared unsorted, so their order is under test as well as their content. The amounts are what
// is left to pay: 3,450.00 less 2,000.00 gives 1,450.00 for commitment 15.
void TstEmpenhosRP::mes13SoRestos()
{
    todasEntidades();
    const QString texto = gera(13, QDate(2020, 12, 31),
                               QDate(2020, 12, 31));
    // only the payables the year leaves to the next, each once
    QCOMPARE(m_lista.linhas, QStringList{QStringLiteral("RestosApagar 6 EmpenhoseRP.xml icone 1")});
    // The status list above has a single row, so the other three sections did not run at all. A
    // section that runs and finds nothing leaves a row with icon 3, as marco shows.
    QCOMPARE(elementos(texto, QStringLiteral("Empenho")).size(), 0);
    QCOMPARE(elementos(texto, QStringLiteral("Retencao")).size(), 0);
    QCOMPARE(elementos(texto, QStringLiteral("RetencaoRP")).size(), 0);
    QStringList restos;
    for (const QString& b : elementos(texto, QStringLiteral("RestosApagar")))
        restos.append(QStringList{filho(b, QStringLiteral("emp:codigoUnidOrcamentaria")), filho(b, QStringLiteral("emp:numeroRp")),
                                  filho(b, QStringLiteral("emp:tipoRestPagar")), filho(b, QStringLiteral("emp:valorEmpenho")),
                                  filho(b, QStringLiteral("emp:cpfOrdeDespesa"))}
                          .join(QLatin1Char('|')));
    // in the order of entity, unit, number and kind
    QCOMPARE(restos, (QStringList{
                         // liquidated in January, 2,000.00 of 3,450.00 paid
                         QStringLiteral("020100|0000000015|1|0000000001450.00|52916387021"),
                         QStringLiteral("020200|0000000016|2|0000000012800.00|52916387021"),
                         // a payable of an earlier year liquidated in the year: processed
                         QStringLiteral("020200|0000000412|1|0000000010000.00|52916387021"),
                         QStringLiteral("020400|0000000031|2|0000000086500.00|48291506370"),
                         // health fund: the rest of 800.00 after the annulment, and the March global commitment
                         QStringLiteral("020900|0000000004|2|0000000000500.00|70315829460"),
                         QStringLiteral("020900|0000000012|2|0000000004200.00|70315829460"),
                     }));
    QVERIFY(erros(17).isEmpty());
}

// Runs with the entity choice that init leaves, which brings in the prefecture's rows only. The
// commitments of the chamber and of the health fund in the same month are the matter of
// filtroDeEntidade.
void TstEmpenhosRP::janeiro()
{
    const QString texto = gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    QCOMPARE(m_lista.linhas, (QStringList{QStringLiteral("Empenho 2 EmpenhoseRP.xml icone 1"),
                                          QStringLiteral("Retencao 1 EmpenhoseRP.xml icone 1"),
                                          QStringLiteral("RestosApagar 2 EmpenhoseRP.xml icone 1"),
                                          QStringLiteral("RetencaoRP 2 EmpenhoseRP.xml icone 1")}));
    QVERIFY(m_amb->geral->ARQUIVOEXPORTAR);
    QVERIFY(erros(15).isEmpty());
    QVERIFY(erros(17).isEmpty());
    QVERIFY(texto.contains(QStringLiteral("    <aux:mesReferencia>01</aux:mesReferencia>\n")));

    // the sections' elements follow the header block in the order the sections ran
    static const QRegularExpression filhosDaRaiz(QStringLiteral("\\n  <emp:(\\w+)>"));
    // The pattern asks for a line break, two blanks and the tag, so it captures the root's direct
    // children only, since anything nested is indented further. After the header there are seven
    // names, which agree with the 2, 1, 2 and 2 of the status rows.
    QStringList ordem;
    for (auto it = filhosDaRaiz.globalMatch(texto); it.hasNext();)
        ordem.append(it.next().captured(1));
    QCOMPARE(ordem, (QStringList{QStringLiteral("PrestacaoContas"), QStringLiteral("Empenho"), QStringLiteral("Empenho"),
                                 QStringLiteral("Retencao"), QStringLiteral("RestosApagar"), QStringLiteral("RestosApagar"),
                                 QStringLiteral("RetencaoRP"), QStringLiteral("RetencaoRP")}));

    // commitment 16: estimated, on the bidding process 044/19 (tomada de preços)
    const QStringList empenhos = elementos(texto, QStringLiteral("Empenho"));
    // Compared whole, to fix the order of the fields as well as their values. Several are derived:
    // process 044/19 gives number 00000044 and year 2019, element 39 with its sub-element 16 gives
    // 3916, and the amount is padded to thirteen integer digits. value() yields an empty text if
    // the element is absent, so the comparison fails instead of asserting.
    QCOMPARE(empenhos.value(1),
             QStringLiteral("  <emp:Empenho>\n"
                            "    <emp:codigoUnidOrcamentaria>020200</emp:codigoUnidOrcamentaria>\n"
                            "    <emp:codigoFuncao>4</emp:codigoFuncao>\n"
                            "    <emp:codigoSubFuncao>123</emp:codigoSubFuncao>\n"
                            "    <emp:codigoPrograma>0003</emp:codigoPrograma>\n"
                            "    <emp:codigoAcao>2004</emp:codigoAcao>\n"
                            "    <emp:codigoCateEconomica>3</emp:codigoCateEconomica>\n"
                            "    <emp:codigoNatuDespesa>3</emp:codigoNatuDespesa>\n"
                            "    <emp:codigoModaAplicacao>90</emp:codigoModaAplicacao>\n"
                            "    <emp:codigoElemDespesa>39</emp:codigoElemDespesa>\n"
                            "    <emp:tipoFontRecurso>10010000</emp:tipoFontRecurso>\n"
                            "    <emp:codigoSubeDespesa>3916</emp:codigoSubeDespesa>\n"
                            "    <emp:anoEmisEmpenho>2020</emp:anoEmisEmpenho>\n"
                            "    <emp:numeroEmpenho>0000000016</emp:numeroEmpenho>\n"
                            "    <emp:dataEmisEmpenho>2020-01-20</emp:dataEmisEmpenho>\n"
                            "    <emp:tipoProcessoLicitatorio>2</emp:tipoProcessoLicitatorio>\n"
                            "    <emp:OrgaoRespAtaRegPrecos>\n"
                            "      <gen:cnpj>00000000000000</gen:cnpj>\n"
                            "      <gen:nome/>\n"
                            "    </emp:OrgaoRespAtaRegPrecos>\n"
                            "    <emp:tipoModaLicitacao>2</emp:tipoModaLicitacao>\n"
                            "    <emp:naProcLicitatorio>\n"
                            "      <gen:numero>00000044</gen:numero>\n"
                            "      <gen:ano>2019</gen:ano>\n"
                            "    </emp:naProcLicitatorio>\n"
                            "    <emp:naContrato xsi:nil=\"true\"/>\n"
                            "    <emp:naConvenio xsi:nil=\"true\"/>\n"
                            "    <emp:historicoEmpenho>SERVICOS DE MANUTENCAO PREDIAL DA SECRETARIA DE ADMINISTRACAO</emp:historicoEmpenho>\n"
                            "    <emp:cpfOrdeDespesa>52916387021</emp:cpfOrdeDespesa>\n"
                            "    <emp:cpfCnpjCredor>41963827000188</emp:cpfCnpjCredor>\n"
                            "    <emp:tipoEmpenho>2</emp:tipoEmpenho>\n"
                            "    <emp:valorEmpenho>0000000012800.00</emp:valorEmpenho>\n"
                            "  </emp:Empenho>\n"));
    // commitment 15: no bidding
    QCOMPARE(filho(empenhos.value(0), QStringLiteral("emp:numeroEmpenho")), QStringLiteral("0000000015"));
    QCOMPARE(filho(empenhos.value(0), QStringLiteral("emp:tipoProcessoLicitatorio")), QStringLiteral("1"));
    QCOMPARE(filho(empenhos.value(0), QStringLiteral("emp:tipoModaLicitacao")), QStringLiteral("33"));
    // Without a process the number and the year are not left out: they are written as eight and
    // four zeros.
    QCOMPARE(filho(empenhos.value(0), QStringLiteral("gen:numero")), QStringLiteral("00000000"));
    QCOMPARE(filho(empenhos.value(0), QStringLiteral("gen:ano")), QStringLiteral("0000"));

    // the ISS withheld from the payment of commitment 15, on its liquidation 1
    QCOMPARE(elementos(texto, QStringLiteral("Retencao")),
             QStringList{QStringLiteral("  <emp:Retencao>\n"
                                        "    <emp:codigoUnidOrcamentaria>020100</emp:codigoUnidOrcamentaria>\n"
                                        "    <emp:numeroEmpenho>0000000015</emp:numeroEmpenho>\n"
                                        "    <emp:numeroDocuLiquOuPagamento>0000000000000000000000001</emp:numeroDocuLiquOuPagamento>\n"
                                        "    <emp:tipoRetencao>1</emp:tipoRetencao>\n"
                                        "    <emp:tipoOrigRetencao>1</emp:tipoOrigRetencao>\n"
                                        "    <emp:valorRetencao>0000000000069.00</emp:valorRetencao>\n"
                                        "  </emp:Retencao>\n")});
    // ISS and INSS withheld from the payment of the processed payable 388
    QStringList rp;
    for (const QString& b : elementos(texto, QStringLiteral("RetencaoRP"))) {
        QVERIFY(b.startsWith(QStringLiteral("  <emp:RetencaoRP>\n"
                                            "    <emp:codigoUnidOrcamentaria>020400</emp:codigoUnidOrcamentaria>\n"
                                            "    <emp:anoEmisRp>2019</emp:anoEmisRp>\n"
                                            "    <emp:numeroEmpenho>0000000388</emp:numeroEmpenho>\n"
                                            "    <emp:tipoRestPagar>1</emp:tipoRestPagar>\n"
                                            "    <emp:numeroDocuLiquOuPagamento>0000000000000000000000001</emp:numeroDocuLiquOuPagamento>\n")));
        rp.append(filho(b, QStringLiteral("emp:tipoRetencao")) + QLatin1Char('|') + filho(b, QStringLiteral("emp:tipoOrigRetencao")) +
                  QLatin1Char('|') + filho(b, QStringLiteral("emp:valorRetencao")));
    }
    // In text order "10|" comes before "1|", because the digit 0 sorts below the bar. The expected
    // list follows that order and not the numeric one.
    rp.sort();
    QCOMPARE(rp, (QStringList{QStringLiteral("10|1|0000000005280.00"), QStringLiteral("1|1|0000000000960.00")}));

    // the payables carried over into the year
    const QStringList restos = elementos(texto, QStringLiteral("RestosApagar"));
    // The conditional below picks which of the two variables receives the block. The status row
    // already proved that there are two payables, so a swapped or repeated kind shows up as an
    // empty or wrong text.
    QString processado, naoProcessado;
    for (const QString& b : restos)
        (filho(b, QStringLiteral("emp:tipoRestPagar")) == QStringLiteral("1") ? processado : naoProcessado) = b;
    // Payables do not follow the commitments in each field. With no bidding process the number is
    // zeros here too, but the year is the exercise, 2020, where a commitment gets 0000. The amount
    // is the whole 48,000.00, and tipoRestPagar 1 says that it was liquidated before the year.
    QCOMPARE(processado,
             QStringLiteral("  <emp:RestosApagar>\n"
                            "    <emp:codigoUnidOrcamentaria>020400</emp:codigoUnidOrcamentaria>\n"
                            "    <emp:codigoFuncao>15</emp:codigoFuncao>\n"
                            "    <emp:codigoSubFuncao>451</emp:codigoSubFuncao>\n"
                            "    <emp:codigoPrograma>0005</emp:codigoPrograma>\n"
                            "    <emp:codigoAcao>1008</emp:codigoAcao>\n"
                            "    <emp:codigoCateEconomica>4</emp:codigoCateEconomica>\n"
                            "    <emp:codigoNatuDespesa>4</emp:codigoNatuDespesa>\n"
                            "    <emp:codigoModaAplicacao>90</emp:codigoModaAplicacao>\n"
                            "    <emp:codigoElemDespesa>51</emp:codigoElemDespesa>\n"
                            "    <emp:codigoSubeDespesa>5100</emp:codigoSubeDespesa>\n"
                            "    <emp:tipoFontRecurso>10010000</emp:tipoFontRecurso>\n"
                            "    <emp:anoEmisEmpenho>2019</emp:anoEmisEmpenho>\n"
                            "    <emp:numeroRp>0000000388</emp:numeroRp>\n"
                            "    <emp:dataEmisRp>2019-09-14</emp:dataEmisRp>\n"
                            "    <emp:tipoModaLicitacao>33</emp:tipoModaLicitacao>\n"
                            "    <emp:naProcLicitatorio>\n"
                            "      <gen:numero>00000000</gen:numero>\n"
                            "      <gen:ano>2020</gen:ano>\n"
                            "    </emp:naProcLicitatorio>\n"
                            "    <emp:historicoRp>MEDICAO FINAL DA PAVIMENTACAO DA RUA DAS ACACIAS-CONTRATO 12</emp:historicoRp>\n"
                            "    <emp:cpfOrdeDespesa>48291506370</emp:cpfOrdeDespesa>\n"
                            "    <emp:cpfCnpjCredor>41963827000188</emp:cpfCnpjCredor>\n"
                            "    <emp:codigoAplicacao>999</emp:codigoAplicacao>\n"
                            "    <emp:tipoEmpenho>3</emp:tipoEmpenho>\n"
                            "    <emp:valorEmpenho>0000000048000.00</emp:valorEmpenho>\n"
                            "    <emp:tipoRestPagar>1</emp:tipoRestPagar>\n"
                            "  </emp:RestosApagar>\n"));
    // not processed: its whole value (nothing liquidated before the year),
    // a history shorter than 50 characters completed
    QCOMPARE(filho(naoProcessado, QStringLiteral("emp:numeroRp")), QStringLiteral("0000000412"));
    QCOMPARE(filho(naoProcessado, QStringLiteral("emp:valorEmpenho")), QStringLiteral("0000000025000.00"));
    // This history has 49 characters, one below the limit, so the complement is added after a
    // blank. The one of payable 388 has 60 and goes unchanged. Commitments use a limit of their
    // own, 10 characters, as empenhosDeJunho_data shows.
    QCOMPARE(filho(naoProcessado, QStringLiteral("emp:historicoRp")),
             QStringLiteral("MANUTENCAO DA REDE DE DRENAGEM DO BAIRRO SAO JOSE TEXTO COMPLEMENTAR DO EMPENHO DE DESPESA DA ENTIDADE"));
    QCOMPARE(filho(naoProcessado, QStringLiteral("emp:tipoEmpenho")), QStringLiteral("1"));

    // the file parses, and each element is in the namespace of its prefix
    const QString arquivo = m_saida.filePath(QStringLiteral("EmpenhoseRP.xml"));
    // XML_PARSE_NONET keeps libxml2 from fetching anything over the network. A text that is not
    // well formed gives a null document, which the next check catches.
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    QVERIFY(doc);
    const QString base = enderecoTribunal() + QStringLiteral("/telmir2020/xml/");
    const QMap<QString, QString> uris{{QStringLiteral("emp"), base + QStringLiteral("empenhoseRP")},
                                      {QStringLiteral("gen"), base + QStringLiteral("genericos")},
                                      {QStringLiteral("aux"), base + QStringLiteral("cadastrosAuxiliares")}};
    int elementosVistos = 0;
    // Held in a std::function so that the lambda can call itself. It follows the siblings through
    // next and goes down through children, skipping text and comment nodes. A failed check inside
    // returns from the lambda and not from the slot, so the document is still freed below. A
    // prefix absent from the map gives an empty address, and the comparison fails.
    std::function<void(xmlNodePtr)> confere = [&](xmlNodePtr n) {
        for (xmlNodePtr c = n; c; c = c->next) {
            if (c->type != XML_ELEMENT_NODE)
                continue;
            ++elementosVistos;
            QVERIFY(c->ns);
            const QString prefixo = QString::fromUtf8(reinterpret_cast<const char*>(c->ns->prefix));
            QCOMPARE(QString::fromUtf8(reinterpret_cast<const char*>(c->ns->href)), uris.value(prefixo));
            confere(c->children);
        }
    };
    confere(xmlDocGetRootElement(doc));
    xmlFreeDoc(doc);
    // Guards against a walk that met next to nothing and so had nothing to fail on.
    QVERIFY(elementosVistos > 100);
}

// Shows the other meaning of an empty section. Here all four sections run and three leave a row
// with icon 3, whereas in month 13 the ones not wanted leave no row at all.
void TstEmpenhosRP::marco()
{
    todasEntidades();
    const QString texto = gera(3, QDate(2020, 3, 1), QDate(2020, 3, 31));
    // no withholding in March, and no payables section outside January
    QCOMPARE(m_lista.linhas, (QStringList{QStringLiteral("Empenho 2 EmpenhoseRP.xml icone 1"),
                                          QStringLiteral("Retencao icone 3"), QStringLiteral("RestosApagar icone 3"),
                                          QStringLiteral("RetencaoRP icone 3")}));
    const QStringList empenhos = elementos(texto, QStringLiteral("Empenho"));
    QCOMPARE(empenhos.size(), 2);
    // the paving, under contract 015/2020 on the concorrência 007/20
    QVERIFY(empenhos[0].contains(QStringLiteral("    <emp:numeroEmpenho>0000000031</emp:numeroEmpenho>\n")));
    // Contract and agreement take the same place in the layout, and a commitment that lacks one
    // has it as a nil element. This one has the contract, with its number padded to eight
    // characters, and no agreement. The next one is the reverse.
    QVERIFY(empenhos[0].contains(QStringLiteral("    <emp:tipoModaLicitacao>3</emp:tipoModaLicitacao>\n"
                                                "    <emp:naProcLicitatorio>\n"
                                                "      <gen:numero>00000007</gen:numero>\n"
                                                "      <gen:ano>2020</gen:ano>\n"
                                                "    </emp:naProcLicitatorio>\n"
                                                "    <emp:naContrato>\n"
                                                "      <gen:tipoContrato>1</gen:tipoContrato>\n"
                                                "      <gen:nrContrato>00000015</gen:nrContrato>\n"
                                                "      <gen:anoContrato>2020</gen:anoContrato>\n"
                                                "    </emp:naContrato>\n"
                                                "    <emp:naConvenio xsi:nil=\"true\"/>\n")));
    // The authoriser follows the commitment's unit, so this document differs from the one that
    // most of the January rows carry.
    QCOMPARE(filho(empenhos[0], QStringLiteral("emp:cpfOrdeDespesa")), QStringLiteral("48291506370"));
    // the health fund's global commitment under the state agreement (kind 12)
    QVERIFY(empenhos[1].contains(QStringLiteral("    <emp:naContrato xsi:nil=\"true\"/>\n"
                                                "    <emp:naConvenio>\n"
                                                "      <gen:tipoConvenio>4</gen:tipoConvenio>\n"
                                                "      <gen:nrConvenio>00000003</gen:nrConvenio>\n"
                                                "      <gen:anoConvenio>2020</gen:anoConvenio>\n"
                                                "    </emp:naConvenio>\n")));
    QCOMPARE(filho(empenhos[1], QStringLiteral("emp:tipoEmpenho")), QStringLiteral("3"));
    // Element 39 and sub-element 05 joined.
    QCOMPARE(filho(empenhos[1], QStringLiteral("emp:codigoSubeDespesa")), QStringLiteral("3905"));
}

// Generates twice in one slot for two single entities. The second run overwrites the file of the
// first, and init does not come in between, so the status rows have to be cleared by hand.
void TstEmpenhosRP::filtroDeEntidade()
{
    // the chamber alone: its own commitment, nothing withheld, no payables
    soEntidade(2);
    QString texto = gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    QStringList empenhos = elementos(texto, QStringLiteral("Empenho"));
    QCOMPARE(empenhos.size(), 1);
    QCOMPARE(filho(empenhos[0], QStringLiteral("emp:codigoUnidOrcamentaria")), QStringLiteral("010100"));
    // a person as creditor: the CPF's digits
    QCOMPARE(filho(empenhos[0], QStringLiteral("emp:cpfCnpjCredor")), QStringLiteral("41827593628"));
    QCOMPARE(filho(empenhos[0], QStringLiteral("emp:cpfOrdeDespesa")), QStringLiteral("67421593837"));
    QCOMPARE(m_lista.linhas, (QStringList{QStringLiteral("Empenho 1 EmpenhoseRP.xml icone 1"),
                                          QStringLiteral("Retencao icone 3"), QStringLiteral("RestosApagar icone 3"),
                                          QStringLiteral("RetencaoRP icone 3")}));

    // the health fund: the commitment's value as issued, before its annulment
    m_lista.linhas.clear();
    soEntidade(3);
    texto = gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    empenhos = elementos(texto, QStringLiteral("Empenho"));
    QCOMPARE(empenhos.size(), 1);
    // Month 13 shows 500.00 for this same commitment, because there the annulment has been taken
    // off. Here the amount stays at the 800.00 it was issued for.
    QCOMPARE(filho(empenhos[0], QStringLiteral("emp:valorEmpenho")), QStringLiteral("0000000000800.00"));
    QCOMPARE(filho(empenhos[0], QStringLiteral("emp:tipoFontRecurso")), QStringLiteral("12140000"));
}

namespace {
/// A commitment of June on the prefecture's ficha 3 (unit 020100, whose
/// authoriser is the mayor), adjusted by the given assignments.
void insereEmpenhoDeJunho(Conexao& c, int pkemp, const QString& ajuste)
{
    // PKEMP is bound once and used twice, as the key and as the commitment's number, so key 100
    // comes out as 0000000100. The defaults make a commitment with nothing to log: registered
    // supplier 1, sub-element 16 of element 30 and a known source of funds. A case changes only
    // what it is about.
    c.executar(QStringLiteral(
                   "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, PRODU, "
                   "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC, FONRO) "
                   "VALUES (:PKEMP, 1, 3, 1, :PKEMP, 'OR', '2020-06-10', 100.00, 'MATERIAL DE EXPEDIENTE PARA O ALMOXARIFADO', "
                   "'3', '3', '90', '30', '16', '3.3.90.30.16', 10010000)"),
               {{QStringLiteral("PKEMP"), pkemp}});
    // The text goes into the SET list as it stands, so one case can change several columns by
    // separating them with commas. An empty text leaves the defaults alone.
    if (!ajuste.isEmpty())
        c.executar(QStringLiteral("UPDATE DESPES SET %1 WHERE PKEMP = :PKEMP").arg(ajuste), {{QStringLiteral("PKEMP"), pkemp}});
}

/// The registrations June's commitments refer to (made once), and no
/// commitment in June.
void preparaJunho(Conexao& c)
{
    // June is cleared on each call, even when the registrations below are already in place, so a
    // case starts without commitments from another slot.
    apagaJunho(c);
    // Remembers for the whole process that the registrations exist. They therefore have to be made
    // outside a transaction that is rolled back: the rows would vanish while this flag stayed set,
    // and later cases would refer to registrations that are not there.
    static bool feito = false;
    if (feito)
        return;
    feito = true;
    c.executar(QStringLiteral("INSERT INTO MODLIC (CODMOD, DESCMODLEI, CODMOD_TCE) VALUES (8, 'PREGÃO - SISTEMA PRÓPRIO', 6)"));
    // Each process stands for one way of writing a number: more than five digits, no slash,
    // nothing but zeros, a year of two or of four digits. The third value is the installation's
    // own modality code, and MODLIC turns it into the court's, so code 8 above becomes 6 in the
    // file.
    const QStringList processos{
        QStringLiteral("(10, '123456/21', 1, 'N', 'N', NULL)"), QStringLiteral("(11, '45', 5, 'N', 'N', NULL)"),
        QStringLiteral("(12, '000/20', 6, 'N', 'N', NULL)"), QStringLiteral("(13, '015/20', 8, 'N', 'N', NULL)"),
        QStringLiteral("(14, '002/20', 7, 'S', 'S', 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE & CIA')"),
        QStringLiteral("(15, '15/2021', 1, 'N', 'N', NULL)")};
    for (const QString& p : processos) {
        c.executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, CODMOD, CARONA, REGISTROPRECO, NOME_ORGAO_CARONA_RP) "
                                  "VALUES ") +
                   p);
        // Takes the two characters after the opening bracket as the key, so "(10, '123456/21',
        // ..." links 10 to 10. The keys in these lists must therefore have exactly two digits.
        c.executar(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (%1, %1)").arg(p.mid(1, 2)));
    }
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(40, 'CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE & CIA', '11.222.333/0001-81', '11222333000181', '02')"));
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(41, 'FORNECEDOR ESTRANGEIRO', 'P-123', NULL, '03')"));
    // Suppliers 41 and 42 both lack a usable document but end differently. The foreign one, with
    // 'P-123', is written with fourteen zeros and nothing is logged, while this one, with no
    // document at all, leaves the field empty and is logged in problemasDeJunho.
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(42, 'FORNECEDOR SEM DOCUMENTO', NULL, NULL, '02')"));
    c.executar(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CONTRATO_XML, CONTRATONUM, ANO, TIPOCO) "
                              "VALUES ('C-77/2020', NULL, NULL, NULL, NULL)"));
    // This contract has three candidates for its number, and the one meant for the file wins:
    // '0088A' padded to eight gives 0000088A. The contract above has only its code, so the part
    // before the slash is used and C-77 becomes 0000C-77.
    c.executar(QStringLiteral("INSERT INTO CONTRATOS (CODIGO, CONTRATO_XML, CONTRATONUM, ANO, TIPOCO) "
                              "VALUES ('088/2020', '0088A', '88', 2020, '2')"));
    c.executar(QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, TIPO) VALUES ('CV-9', '12.345', 2019, '2')"));
    c.executar(QStringLiteral("INSERT INTO CADCONV (CONVENIO, NUMCONV, ANO, TIPO) VALUES ('CV-10', '10', NULL, '99')"));
    // a unit without spending authoriser, its ficha without source of funds
    c.executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONRO) "
                              "VALUES (50, 1, 'N', '029900', '04', '122', '0002', '2002', NULL)"));
    // adhesions to price records: of a body registered twice as supplier
    // (the higher code first), without the body's name, with an empty name
    // (a supplier has one), of a body that is no supplier; and a process of
    // a body's name that is no price record
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(45, 'SECRETARIA ESTADUAL DE SAÚDE', '99.888.777/0001-66', '99888777000166', '02')"));
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(44, 'SECRETARIA ESTADUAL DE SAÚDE', '22.333.444/0001-55', '22333444000155', '02')"));
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(46, '', '55.666.777/0001-88', '55666777000188', '02')"));
    // a body registered with trailing blanks in its name, and again without
    // them under a higher code
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(49, 'HOSPITAL REGIONAL', '44.555.666/0001-99', '44555666000199', '02')"));
    c.executar(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP) VALUES "
                              "(47, 'HOSPITAL REGIONAL  ', '33.444.555/0001-77', '33444555000177', '02')"));
    const QStringList atas{QStringLiteral("(16, '016/20', NULL, 'S', 'S', 'SECRETARIA ESTADUAL DE SAÚDE')"),
                           QStringLiteral("(17, '017/20', NULL, 'S', 'S', NULL)"),
                           QStringLiteral("(18, '018/20', NULL, 'S', 'S', '')"),
                           QStringLiteral("(19, '019/20', NULL, 'S', 'S', 'CONSÓRCIO SEM CADASTRO')"),
                           QStringLiteral("(20, '020/20', NULL, 'S', 'N', 'SECRETARIA ESTADUAL DE SAÚDE')"),
                           QStringLiteral("(21, '021/20', NULL, 'S', 'S', 'SECRETARIA ESTADUAL DE SAÚDE   ')"),
                           QStringLiteral("(22, '022/20', NULL, 'S', 'S', 'HOSPITAL REGIONAL')"),
                           QStringLiteral("(23, '023/20', NULL, 'S', 'S', 'HOSPITAL REGIONAL ')")};
    for (const QString& p : atas) {
        c.executar(QStringLiteral("INSERT INTO CADLIC (NUMLIC, PROCLIC, CODMOD, CARONA, REGISTROPRECO, NOME_ORGAO_CARONA_RP) "
                                  "VALUES ") +
                   p);
        c.executar(QStringLiteral("INSERT INTO CADLICITACAO (NLICITACAO, NUMLIC) VALUES (%1, %1)").arg(p.mid(1, 2)));
    }
}

/// How many supplier rows (DESFOR) this connection has read so far, by the
/// engine's own counters.
qint64 leiturasDeFornecedores()
{
    // Adds the sequential and the indexed reads of DESFOR made by this connection. Firebird fixes
    // the content of its monitoring tables at the first read within a transaction, so two calls
    // inside one transaction would return the same number and their difference would say nothing.
    // There is no row until the table has been touched, which counts as zero.
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral(
        "SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS FROM MON$ATTACHMENTS A "
        "INNER JOIN MON$TABLE_STATS T ON T.MON$STAT_ID = A.MON$STAT_ID "
        "INNER JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = T.MON$RECORD_STAT_ID "
        "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION AND T.MON$TABLE_NAME = 'DESFOR'"));
    return p.linhas.isEmpty() ? 0 : p.linhas.at(0).at(0).toLongLong();
}
} // namespace

// Each row pairs the columns to change on the standard commitment with the fields to look at,
// written as name=value. Nothing after the sign means that the field reads empty, and <nulo> asks
// for a nil element. Fields that a case does not list are not checked.
void TstEmpenhosRP::empenhosDeJunho_data()
{
    QTest::addColumn<QString>("ajuste");
    QTest::addColumn<QStringList>("esperado");
    // Turns the literals into text as UTF-8, so that the accented names survive.
    const auto l = [](std::initializer_list<const char*> v) {
        QStringList r;
        for (const char* s : v)
            r.append(QString::fromUtf8(s));
        return r;
    };
    QTest::newRow("sem licitacao") << QString()
                                   << l({"emp:tipoProcessoLicitatorio=1", "emp:tipoModaLicitacao=33", "gen:numero=00000000",
                                         "gen:ano=0000", "gen:cnpj=00000000000000", "gen:nome="});
    // For '123456/21' only the five digits next to the slash count, 23456, then padded to eight.
    // The two-digit year 21 becomes 2021.
    QTest::newRow("processo com barra: os cinco ultimos antes dela")
        << QStringLiteral("NUMLIC = 10")
        << l({"emp:tipoProcessoLicitatorio=2", "emp:tipoModaLicitacao=1", "gen:numero=00023456", "gen:ano=2021"});
    QTest::newRow("processo com ano de quatro digitos")
        << QStringLiteral("NUMLIC = 15") << l({"gen:numero=00000015", "gen:ano=2021"});
    QTest::newRow("processo sem barra: ano do exercicio")
        << QStringLiteral("NUMLIC = 11") << l({"emp:tipoModaLicitacao=5", "gen:numero=00000045", "gen:ano=2020"});
    // A process number made only of zeros wipes the year as well: '000/20' gives 0000 and not
    // 2020.
    QTest::newRow("processo zerado") << QStringLiteral("NUMLIC = 12")
                                     << l({"emp:tipoModaLicitacao=8", "gen:numero=00000000", "gen:ano=0000"});
    // The process is '015/20', a usable number, yet both fields are zeros: the court's modality 6
    // suppresses them. The 6 comes from the registration in MODLIC, since the process itself
    // carries code 8.
    QTest::newRow("modalidade 6 do tribunal")
        << QStringLiteral("NUMLIC = 13") << l({"emp:tipoModaLicitacao=6", "gen:numero=00000000", "gen:ano=0000"});
    // Needs both flags of the process set, the adhesion and the price record. Only then does the
    // type become 4 and the body's name lead to a supplier's document. Process 20, with the first
    // flag alone, names no body in orgaoDaAta_data.
    QTest::newRow("adesao a ata de outro orgao")
        << QStringLiteral("NUMLIC = 14")
        << l({"emp:tipoProcessoLicitatorio=4", "gen:cnpj=11222333000181",
              "gen:nome=CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE &amp; CIA", "emp:tipoModaLicitacao=9",
              "gen:numero=00000002", "gen:ano=2020"});
    // Supplier 1 has a valid document, so the fourteen zeros come from the classification: group 1
    // with element 11 here, group 3 with element 48 in the next row.
    QTest::newRow("pessoal, elemento 11") << QStringLiteral("GRUPO = '1', ELEMENTO = '11', DESDOBRO = '01'")
                                          << l({"emp:cpfCnpjCredor=00000000000000", "emp:codigoSubeDespesa=1101"});
    QTest::newRow("grupo 3, elemento 48") << QStringLiteral("ELEMENTO = '48', DESDOBRO = '01'")
                                          << l({"emp:cpfCnpjCredor=00000000000000"});
    QTest::newRow("credor sem CPF nem CNPJ") << QStringLiteral("CODIF = 41") << l({"emp:cpfCnpjCredor=00000000000000"});
    QTest::newRow("tipo fora da lista") << QStringLiteral("TPEM = 'EX'") << l({"emp:tipoEmpenho="});
    QTest::newRow("tipo DA") << QStringLiteral("TPEM = 'DA'") << l({"emp:tipoEmpenho=4"});
    QTest::newRow("tipo RD") << QStringLiteral("TPEM = 'RD'") << l({"emp:tipoEmpenho=2"});
    QTest::newRow("tipo nulo") << QStringLiteral("TPEM = NULL") << l({"emp:tipoEmpenho="});
    // With the row below this fixes the limit: nine characters get the complement, ten do not.
    QTest::newRow("historico de 9 caracteres")
        << QStringLiteral("PRODU = 'ABCDEFGHI'")
        << l({"emp:historicoEmpenho=ABCDEFGHI TEXTO COMPLEMENTAR DO EMPENHO DE DESPESA DA ENTIDADE"});
    QTest::newRow("historico de 10 caracteres") << QStringLiteral("PRODU = 'ABCDEFGHIJ'")
                                                << l({"emp:historicoEmpenho=ABCDEFGHIJ"});
    QTest::newRow("sem historico") << QStringLiteral("PRODU = NULL")
                                   << l({"emp:historicoEmpenho=NADA FOI INFORMADO NO HISTORICO DO EMPENHO DE DESPESA"});
    // Four things happen to one text: letters become capitals, double quotes are dropped, a
    // carriage return with its line feed becomes a single blank, and the remaining markup
    // characters are escaped.
    QTest::newRow("historico com marcacao e quebras")
        << QStringLiteral("PRODU = 'Obra <escola> & \"quadra\"' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'reforma'")
        << l({"emp:historicoEmpenho=OBRA &lt;ESCOLA&gt; &amp; QUADRA REFORMA"});
    // Of 1,500 characters the first 1,000 remain: the X and 999 of the Ys that follow it.
    QTest::newRow("historico longo cortado em 1000")
        << QStringLiteral("PRODU = RPAD('X', 1500, 'Y')")
        << QStringList{QStringLiteral("emp:historicoEmpenho=X") + QString(999, QLatin1Char('Y'))};
    QTest::newRow("contrato sem tipo nem ano")
        << QStringLiteral("CONTRATO = 'C-77/2020'")
        << l({"gen:tipoContrato=", "gen:nrContrato=0000C-77", "gen:anoContrato="});
    QTest::newRow("numero do contrato para o arquivo")
        << QStringLiteral("CONTRATO = '088/2020'")
        << l({"gen:tipoContrato=2", "gen:nrContrato=0000088A", "gen:anoContrato=2020"});
    QTest::newRow("contrato inexistente") << QStringLiteral("CONTRATO = 'NAO-HA'") << l({"emp:naContrato=<nulo>"});
    // The agreement's number is registered as '12.345'. The point goes and the digits are padded
    // to 00012345. Kind 2 is written as 3, while a kind outside the list, like the 99 of the next
    // case, leaves the field empty.
    QTest::newRow("convenio tipo 2")
        << QStringLiteral("CONVENIO = 'CV-9'")
        << l({"gen:tipoConvenio=3", "gen:nrConvenio=00012345", "gen:anoConvenio=2019", "emp:naContrato=<nulo>"});
    QTest::newRow("convenio de tipo desconhecido")
        << QStringLiteral("CONVENIO = 'CV-10'") << l({"gen:tipoConvenio=", "gen:nrConvenio=00000010", "gen:anoConvenio="});
    // Seven integer digits are padded to thirteen and the single decimal is completed: 1234567.8
    // gives 0000001234567.80.
    QTest::newRow("centavos") << QStringLiteral("VADEM = 1234567.8") << l({"emp:valorEmpenho=0000001234567.80"});
    QTest::newRow("numero e datas") << QString()
                                    << l({"emp:numeroEmpenho=0000000100", "emp:anoEmisEmpenho=2020",
                                          "emp:dataEmisEmpenho=2020-06-10", "emp:cpfOrdeDespesa=52916387021",
                                          "emp:cpfCnpjCredor=28417365000135"});
}

// Inserts one commitment, runs the section and compares only the fields named in the row. The last
// check matters as much as the fields: icon 1 for each case means that none of these unusual
// inputs counts as a problem.
void TstEmpenhosRP::empenhosDeJunho()
{
    QFETCH(QString, ajuste);
    QFETCH(QStringList, esperado);
    Conexao& c = *dm->Conexao;
    preparaJunho(c);
    insereEmpenhoDeJunho(c, 100, ajuste);
    const QStringList empenhos = elementos(empenhosGeradosEmJunho(), QStringLiteral("Empenho"));
    QCOMPARE(empenhos.size(), 1);
    for (const QString& par : esperado) {
        // Splits at the first equals sign only, so a value that held one itself would stay whole.
        const QString nome = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        if (valor == QStringLiteral("<nulo>"))
            QVERIFY2(empenhos[0].contains(QStringLiteral("<%1 xsi:nil=\"true\"/>").arg(nome)), qPrintable(nome));
        else
            QCOMPARE(filho(empenhos[0], nome), valor);
    }
    QCOMPARE(m_lista.linhas, QStringList{QStringLiteral("Empenho 1 EmpenhoseRP.xml icone 1")});
}

// Each row lists the processes of the commitments to make and, for each commitment in order,
// "document|name". The third column says whether names have to be looked up among the suppliers,
// which decides how many reads orgaoDaAta allows.
void TstEmpenhosRP::orgaoDaAta_data()
{
    QTest::addColumn<QList<int>>("processos");
    QTest::addColumn<QStringList>("esperado");
    QTest::addColumn<bool>("procura");
    // per commitment, in order: the body's document and name
    const QString secretaria = QStringLiteral("22333444000155|SECRETARIA ESTADUAL DE SAÚDE");
    const QString semNome = QStringLiteral("00000000000000|");
    const QString vazio = QStringLiteral("55666777000188|");
    const QString consorcio = QStringLiteral("11222333000181|CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO VALE &amp; CIA");
    const QString hospital = QStringLiteral("33444555000177|HOSPITAL REGIONAL");
    QTest::newRow("nome de dois fornecedores: o de menor codigo") << QList<int>{16} << QStringList{secretaria} << true;
    QTest::newRow("sem nome: nada procurado") << QList<int>{17} << QStringList{semNome} << false;
    QTest::newRow("nome vazio: o fornecedor de nome vazio") << QList<int>{18} << QStringList{vazio} << true;
    QTest::newRow("nome que nenhum fornecedor tem")
        << QList<int>{19} << QStringList{QStringLiteral("00000000000000|CONSÓRCIO SEM CADASTRO")} << true;
    QTest::newRow("sem registro de precos: nada procurado") << QList<int>{20} << QStringList{semNome} << false;
    // the database compares names blank-padded
    QTest::newRow("nome com brancos no fim")
        << QList<int>{21} << QStringList{QStringLiteral("22333444000155|SECRETARIA ESTADUAL DE SAÚDE   ")} << true;
    // Supplier 47 has trailing blanks in its name and supplier 49 has none, yet both process names
    // lead to 47, the lower code. The file shows the process's own spelling, so the second
    // commitment keeps its trailing blank although both share one document.
    QTest::newRow("fornecedor com brancos no fim: o de menor codigo")
        << QList<int>{22, 23} << QStringList{hospital, hospital + QLatin1Char(' ')} << true;
    // each name once however many commitments carry it; no name and the
    // empty name apart, in either order
    QTest::newRow("varios empenhos")
        << QList<int>{16, 17, 18, 14, 16, 21, 18, 17, 20, 23, 19, 22}
        << QStringList{secretaria, semNome, vazio, consorcio, secretaria,
                       QStringLiteral("22333444000155|SECRETARIA ESTADUAL DE SAÚDE   "), vazio, semNome, semNome,
                       hospital + QLatin1Char(' '), QStringLiteral("00000000000000|CONSÓRCIO SEM CADASTRO"), hospital}
        << true;
}

// Checks the result and its cost. The names must lead to the right documents, and the supplier
// table may be read at most once for all of them together, measured with the engine's own
// counters.
void TstEmpenhosRP::orgaoDaAta()
{
    QFETCH(QList<int>, processos);
    QFETCH(QStringList, esperado);
    QFETCH(bool, procura);
    Conexao& c = *dm->Conexao;
    preparaJunho(c);
    // The keys rise with the position in the list, so the commitments come out in the order of the
    // expected rows.
    for (qsizetype i = 0; i < processos.size(); ++i)
        insereEmpenhoDeJunho(c, 300 + int(i), QStringLiteral("NUMLIC = %1").arg(processos.at(i)));
    // Counted before the first reading of the counters, because this query reads DESFOR itself and
    // would otherwise be charged to the section.
    const qint64 fornecedores =
        c.consultar(QStringLiteral("SELECT COUNT(*) FROM DESFOR")).linhas.at(0).at(0).toLongLong();
    const qint64 antes = leiturasDeFornecedores();
    const QString texto = secao(&TdmGeral2020::Empenhos, 6, QDate(2020, 6, 1), QDate(2020, 6, 30));
    // Taken straight after the section and before anything else touches the database, so the
    // difference belongs to the section alone.
    const qint64 lidos = leiturasDeFornecedores() - antes;
    apagaJunho(c);

    QStringList orgaos;
    for (const QString& b : elementos(texto, QStringLiteral("Empenho")))
        orgaos.append(filho(b, QStringLiteral("gen:cnpj")) + QLatin1Char('|') + filho(b, QStringLiteral("gen:nome")));
    QCOMPARE(orgaos, esperado);
    // the creditor of each commitment (read twice: by the commitments' read
    // and by the check for a creditor not registered), and the suppliers at
    // most once for all the names looked up: never once per name or per
    // commitment
    const qint64 limite = 2 * processos.size() + (procura ? fornecedores : 0);
    // For a single commitment with no name to look up the limit is 2. For the row with twelve
    // commitments it is 24 plus the number of registered suppliers, far from the twelve passes
    // that one search per commitment would take.
    QVERIFY2(lidos <= limite, qPrintable(QStringLiteral("%1 fornecedores lidos, até %2 esperados").arg(lidos).arg(limite)));
}

void TstEmpenhosRP::problemasDeJunho()
{
    Conexao& c = *dm->Conexao;
    preparaJunho(c);
    // two commitments of a supplier without document, two of a unit
    // without authoriser, bad sub-element and source of funds
    insereEmpenhoDeJunho(c, 201, QStringLiteral("CODIF = 42"));
    insereEmpenhoDeJunho(c, 202, QStringLiteral("CODIF = 42"));
    insereEmpenhoDeJunho(c, 203, QStringLiteral("FICHA = 50, DESDOBRO = '99', FONRO = 99999999"));
    insereEmpenhoDeJunho(c, 204, QStringLiteral("FICHA = 50, FONRO = 99999999"));
    insereEmpenhoDeJunho(c, 205, QStringLiteral("FICHA = 50, FONRO = NULL, ELEMENTO = NULL, DESDOBRO = NULL"));
    const QString texto = empenhosGeradosEmJunho();

    const QString fonte = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    // Problems of a registration are logged once, however many commitments share it: 201 and 202
    // give one row for supplier 42, which names the first, and the three commitments of unit
    // 029900 give one row for the unit. Problems of the commitment itself come once for each. For
    // 205 the missing codes leave gaps in the text, "3.3.90. ()".
    QStringList esperado{
        QStringLiteral("42|CPF/CNPJ DO CREDOR INVALIDO|INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES (EMPENHO:201)"),
        QStringLiteral("029900|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA|INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> "
                       "\"CADASTRO DE ORDENADORES DE DESPESA\""),
        // sub-element and source both wrong: one row, the sub-element's
        QStringLiteral("203|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90.30 (99) ] NA ENTIDADE  1 NÃO É VÁLIDO|") + fonte,
        QStringLiteral("204|FONTE DE RECURSO INFORMADA NO EMPENHO - [Fr.Detalhe: 99999999] NA ENTIDADE  1 NÃO É VÁLIDO|") + fonte,
        QStringLiteral("205|SUBELEMENTO INFORMADO NO EMPENHO - [3.3.90. () ] NA ENTIDADE  1 NÃO É VÁLIDO|") + fonte,
    };
    esperado.sort();
    QCOMPARE(erros(15), esperado);
    // every commitment is written all the same
    const QStringList empenhos = elementos(texto, QStringLiteral("Empenho"));
    QCOMPARE(empenhos.size(), 5);
    QCOMPARE(m_lista.linhas, QStringList{QStringLiteral("Empenho 5 EmpenhoseRP.xml icone 0")});
    // Keyed by number, so the checks below do not depend on the order of writing. A number that is
    // not there gives an empty block.
    QMap<QString, QString> porNumero;
    for (const QString& b : empenhos)
        porNumero.insert(filho(b, QStringLiteral("emp:numeroEmpenho")), b);
    // Each kind of bad value has a form of its own in the file: a missing creditor stays empty, a
    // missing authoriser is eleven zeros, an invalid source of funds is written as typed, and a
    // null source or sub-element becomes zeros.
    QCOMPARE(filho(porNumero.value(QStringLiteral("0000000201")), QStringLiteral("emp:cpfCnpjCredor")), QString());
    QCOMPARE(filho(porNumero.value(QStringLiteral("0000000203")), QStringLiteral("emp:cpfOrdeDespesa")),
             QStringLiteral("00000000000"));
    QCOMPARE(filho(porNumero.value(QStringLiteral("0000000204")), QStringLiteral("emp:tipoFontRecurso")),
             QStringLiteral("99999999"));
    QCOMPARE(filho(porNumero.value(QStringLiteral("0000000205")), QStringLiteral("emp:tipoFontRecurso")),
             QStringLiteral("00000000"));
    QCOMPARE(filho(porNumero.value(QStringLiteral("0000000205")), QStringLiteral("emp:codigoSubeDespesa")),
             QStringLiteral("0000"));
}

void TstEmpenhosRP::tiposDeRetencao_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("tipo");
    // The name decides by the words it contains, and the order of the tests matters. COMISSÃO
    // counts as 1 because the letters ISS occur inside it. "CONSIGNAÇÕES INSS SAÚDE" is 5 although
    // it also has the words of 6, and "INSS SAÚDE FUNDEB 60" is 6 and not 7. A name that matches
    // nothing falls to 5.
    const std::pair<const char*, const char*> casos[] = {
        {"ISS RETIDO NA FONTE", "1"},
        {"COMISSÃO DE LEILOEIRO", "1"},
        {"iss retido de prestadores", "1"},
        {"IRRF SOBRE SERVIÇOS", "2"},
        {"INSS", "5"},
        {"CONSIGNAÇÕES INSS SAÚDE", "5"},
        {"INSS SAÚDE FUNDEB 60", "6"},
        {"INSS FUNDEB 60%", "7"},
        {"INSS EDUCAÇÃO", "8"},
        {"INSS CAMARA", "9"},
        {"INSS DEMAIS SECRETARIAS", "10"},
        {"PREVIDÊNCIA PRÓPRIA SAÚDE", "11"},
        {"PREVIDÊNCIA FUNDEB 60%", "12"},
        {"PREVIDÊNCIA EDUCAÇÃO", "13"},
        {"PREVIDÊNCIA CAMARA", "14"},
        {"PREVIDÊNCIA DEMAIS", "15"},
        {"INSS FUNDEB 40%", "16"},
        {"PREVIDÊNCIA FUNDEB 40%", "17"},
        {"EMPRÉSTIMO CONSIGNADO", "18"},
        {"PENSÃO ALIMENTÍCIA", "19"},
        {"CONTRIBUIÇÃO SINDICAL", "20"},
        {"FALTAS E ATRASOS", "21"},
        {"OUTRAS RETENÇÕES", "5"},
        // small letters, accented ones among them, count as their capitals
        {"consignações inss saúde", "5"},
        {"Inss Saúde", "6"},
        {"previdência educação", "13"},
        {"pensão alimentícia", "19"},
        {"Consignado em Folha", "18"},
        // an accent is not its letter
        {"INSS SAUDE", "5"},
        {"PENSAO", "5"},
        // a character without a capital in the character set (ƒ) made the
        // engine's UPPER fail the run
        {"ISS \u0192", "1"},
    };
    for (const auto& [nome, tipo] : casos)
        QTest::newRow(nome) << QString::fromUtf8(nome) << QString::fromLatin1(tipo);
}

// The two entries and their ficha are made once and stay, and each row only renames the revenue
// behind them, so the name alone can change the kind. No other slot runs the withholdings of July.
void TstEmpenhosRP::tiposDeRetencao()
{
    QFETCH(QString, nome);
    QFETCH(QString, tipo);
    Conexao& c = *dm->Conexao;
    static bool preparado = false;
    if (!preparado) {
        preparado = true;
        c.executar(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE, TIPO, VALIDO) VALUES ('9.9.9', 'X', 'A', 'S')"));
        // A ficha used by nothing but this slot, so renaming its revenue does not touch the demo's
        // own withholdings.
        c.executar(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (9101, 1, 'S', '9.9.9', 0)"));
        // two entries withheld from the payment of commitment 15 in July
        c.executar(QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                                  "VALUES (101, 1, 9101, '2020-07-03', 10.00, 15, 2)"));
        c.executar(QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                                  "VALUES (102, 1, 9101, '2020-07-20', 5.50, 15, 2)"));
    }
    c.executar(QStringLiteral("UPDATE RECTAB SET NOMRE = :NOME WHERE CODRE = '9.9.9'"), {{QStringLiteral("NOME"), nome}});
    const QStringList retencoes = elementos(secao(&TdmGeral2020::Retencao, 7,
                                                  QDate(2020, 7, 1), QDate(2020, 7, 31)),
                                            QStringLiteral("Retencao"));
    // the two entries of one kind on one payment document: one element, summed
    QCOMPARE(retencoes.size(), 1);
    QCOMPARE(filho(retencoes[0], QStringLiteral("emp:tipoRetencao")), tipo);
    // 10.00 and 5.50, entered on two dates, add up in one element.
    QCOMPARE(filho(retencoes[0], QStringLiteral("emp:valorRetencao")), QStringLiteral("0000000000015.50"));
}

// The kind tests do without the engine's UPPER, which fails on a character that has no capital.
// Since they stand in for it, this slot asks the engine to compare the two forms directly instead
// of trusting a table of expected results.
void TstEmpenhosRP::maiusculasComoAsDoBanco()
{
    // every capital and digit of the entity's character set, against every
    // character of it as a name: the test without UPPER gives what
    // UPPER(name) LIKE gives, in the engine itself
    const QString letras = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                          "ŠŒŽŸÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ");
    // One query per letter runs through the codes 32 to 255 and returns those on which the two
    // forms disagree. IS DISTINCT FROM also reports a null on one side only, where a plain
    // comparison would give null and hide the difference. The excluded codes are those without a
    // character in WIN1252, and 131.
    for (const QChar letra : letras) {
        // 0x83 (ƒ) has no capital in the character set: UPPER fails on it
        const QString sql =
            QStringLiteral("WITH RECURSIVE N AS (SELECT 32 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 255), "
                           "C AS (SELECT I, CAST(ASCII_CHAR(I) AS VARCHAR(1) CHARACTER SET WIN1252) AS NOMRE FROM N "
                           "WHERE I NOT IN (129, 131, 141, 143, 144, 157)) "
                           "SELECT W.I FROM C W WHERE (UPPER(W.NOMRE) LIKE '%") +
            letra + QStringLiteral("%') IS DISTINCT FROM (") +
            secoesxml::maiusculasContem(QStringLiteral("W.NOMRE"), letra) + QLatin1Char(')');
        const PacoteDados p = dm->Conexao->consultar(sql);
        // An empty result is the success. Otherwise the message gives the letter and the code of
        // the first character that differs.
        QVERIFY2(p.linhas.isEmpty(), qPrintable(QStringLiteral("%1: o caractere %2 difere")
                                                    .arg(letra)
                                                    .arg(p.linhas.value(0).value(0).toInt())));
    }
    // and over whole names, where the test needs every character in a row
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE ") +
            secoesxml::maiusculasContem(QStringLiteral(":NOME"), QStringLiteral("SAÚDE")),
        {{QStringLiteral("NOME"), QStringLiteral("inss saúde - sa úde")}});
    // This name holds the word whole and also split by a blank, and matches because of the first.
    // The name below has only the split form and must not match, which shows that the characters
    // are wanted next to each other.
    QCOMPARE(p.linhas.at(0).at(0).toInt(), 1);
    const PacoteDados q = dm->Conexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE WHERE ") +
            secoesxml::maiusculasContem(QStringLiteral("CAST(:NOME AS VARCHAR(40))"), QStringLiteral("SAÚDE")),
        {{QStringLiteral("NOME"), QStringLiteral("inss sa úde")}});
    QCOMPARE(q.linhas.at(0).at(0).toInt(), 0);
}

// Follows the link from payment to document. Payment 8 points through NUMLIQ to entry 7, which is
// itself a reversal and points through NUMSUBA to liquidation 1, so the document is 1, padded to
// twenty-five digits. Payment 9 has no NUMLIQ and stops at once.
void TstEmpenhosRP::retencaoSobreEstorno()
{
    Conexao& c = *dm->Conexao;
    // a payment of the reversal of liquidation 1: the document is the
    // liquidation the reversal undoes; a payment with no liquidation link
    // gets twenty-five zeros
    c.executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM, NUMLIQ, NUMSUBA) "
                              "VALUES (15, 7, 'L', '2020-08-03', -50.00, NULL, 1)"));
    c.executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM, NUMLIQ, NUMSUBA) "
                              "VALUES (15, 8, 'P', '2020-08-04', 0.01, 7, NULL)"));
    c.executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM, NUMLIQ, NUMSUBA) "
                              "VALUES (16, 9, 'P', '2020-08-04', 0.01, NULL, NULL)"));
    // Both payments need a payment order, because a withholding whose payment has none is left out
    // of the section, as deixadosDeFora_data shows.
    c.executar(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (15, 8, 3)"));
    c.executar(QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (16, 9, 3)"));
    c.executar(QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                              "VALUES (201, 1, 9003, '2020-08-04', 1.00, 15, 8)"));
    c.executar(QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                              "VALUES (202, 1, 9003, '2020-08-04', 2.00, 16, 9)"));
    // not counted: nothing withheld
    c.executar(QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                              "VALUES (203, 1, 9003, '2020-08-05', 0.00, 16, 9)"));
    const QStringList retencoes = elementos(secao(&TdmGeral2020::Retencao, 8,
                                                  QDate(2020, 8, 1), QDate(2020, 8, 31)),
                                            QStringLiteral("Retencao"));
    // Removed before any comparison: this slot runs outside a transaction, and a failed check
    // would leave the slot and its rows behind for the others.
    c.executar(QStringLiteral("DELETE FROM RECEIT WHERE ID >= 200"));
    c.executar(QStringLiteral("DELETE FROM SUBORD WHERE NUMSUB IN (8, 9) AND ORDPG = 3"));
    c.executar(QStringLiteral("DELETE FROM DESSUB WHERE NUMSUB >= 7 AND DATAE >= '2020-08-01'"));
    QStringList r;
    for (const QString& b : retencoes)
        r.append(filho(b, QStringLiteral("emp:numeroEmpenho")) + QLatin1Char('|') +
                 filho(b, QStringLiteral("emp:numeroDocuLiquOuPagamento")) + QLatin1Char('|') +
                 filho(b, QStringLiteral("emp:valorRetencao")));
    r.sort();
    QCOMPARE(r, (QStringList{QStringLiteral("0000000015|0000000000000000000000001|0000000000001.00"),
                             QStringLiteral("0000000016|0000000000000000000000000|0000000000002.00")}));
    // Three entries were made and two count, as the one of 0.00 gives no element.
    QCOMPARE(m_lista.linhas, QStringList{QStringLiteral("Retencao 2 EmpenhoseRP.xml icone 1")});
}

// Spoils the two payables of the demo in different ways and runs the whole generator. Unlike the
// commitments, where one row covers a bad sub-element and a bad source, payable 412 gets a row for
// each of its two problems.
void TstEmpenhosRP::restosComProblemas()
{
    Conexao& c = *dm->Conexao;
    // payable 412 filed under a "99" unit with a source of funds the state
    // does not know; payable 388 without classification, in a unit without
    // authoriser
    c.executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '990100', FONRO = 99999999 WHERE PKEMP = 3"));
    c.executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '020500', CFPRO_ANT = NULL WHERE PKEMP = 2"));
    const QString texto = gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    // The original values are put back straight after the run and before the checks, because the
    // change is committed and later slots count on these payables.
    c.executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '020200', FONRO = 10010000 WHERE PKEMP = 3"));
    c.executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '020400', CFPRO_ANT = '15.451.0005.1008' WHERE PKEMP = 2"));

    QStringList esperado{
        QStringLiteral("412/1|EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA|INFORME NO MODULO CONTAS MENU DESPESA > "
                       "\"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA"),
        QStringLiteral("412|FONTE DE RECURSO INFORMADA NO EMPENHO - [Fr.Detalhe: 99999999] NÃO É VÁLIDO|"
                       "INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS"),
        QStringLiteral("20500|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA|INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> "
                       "\"CADASTRO DE ORDENADORES DE DESPESA\""),
        QStringLiteral("388|EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO|INFORME NO MODULO CONTAS MENU DESPESA > 7 > 9 "
                       "(CLIQUE EM MANUTENCAO TIPO)"),
    };
    esperado.sort();
    QCOMPARE(erros(17), esperado);
    // Index 2 is the third section to run, after the commitments and their withholdings. Both
    // payables are still written, so the icon is 0 with a count of 2.
    QCOMPARE(m_lista.linhas.value(2), QStringLiteral("RestosApagar 2 EmpenhoseRP.xml icone 0"));
    QMap<QString, QString> porNumero;
    for (const QString& b : elementos(texto, QStringLiteral("RestosApagar")))
        porNumero.insert(filho(b, QStringLiteral("emp:numeroRp")), b);
    const QString r412 = porNumero.value(QStringLiteral("0000000412"));
    // The creditor is registered and has a valid document, yet it comes out empty for a payable
    // filed under such a unit.
    QCOMPARE(filho(r412, QStringLiteral("emp:cpfCnpjCredor")), QString());
    QCOMPARE(filho(r412, QStringLiteral("emp:codigoUnidOrcamentaria")), QStringLiteral("990100"));
    const QString r388 = porNumero.value(QStringLiteral("0000000388"));
    // Without a classification the function is a single zero and the programme four, so the
    // elements hold a number all the same.
    QCOMPARE(filho(r388, QStringLiteral("emp:codigoFuncao")), QStringLiteral("0"));
    QCOMPARE(filho(r388, QStringLiteral("emp:codigoPrograma")), QStringLiteral("0000"));
    QCOMPARE(filho(r388, QStringLiteral("emp:cpfOrdeDespesa")), QStringLiteral("00000000000"));
}
// Covers the payables that the year inherits, where three things decide: what was liquidated
// before the year, the class of the debit account and the year of issue.
void TstEmpenhosRP::restosDeJaneiro()
{
    Conexao& c = *dm->Conexao;
    // 5,000.00 of payable 412 liquidated in its own year; two payables of
    // earlier years in liquidation (debit account of class 2), of 2012 and of
    // 2013
    c.executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (3, 5, 'L', '2019-12-15', 5000.00)"));
    // The key serves as the number again. Apart from the key, the two rows made from this differ
    // only in their date, so the year alone explains why one is written and the other is not.
    const QString insere = QStringLiteral(
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, PRODU, FONRO, "
        "CODLO_ANT, CFPRO_ANT, CATEC_ANT, BALCO_DEBITO) "
        "VALUES (:PKEMP, 1, 9002, 2, :PKEMP, 'OR', :DATAE, 700.00, 'RESTO EM LIQUIDAÇÃO', 10010000, "
        "'020200', '04.123.0003.2004', '3.3.90.39.16', '213110100')");
    c.executar(insere, {{QStringLiteral("PKEMP"), 60}, {QStringLiteral("DATAE"), QDate(2012, 11, 5)}});
    c.executar(insere, {{QStringLiteral("PKEMP"), 61}, {QStringLiteral("DATAE"), QDate(2013, 11, 5)}});
    // a partial period inside January runs the January query all the same
    const QString texto = gera(1, QDate(2020, 1, 10), QDate(2020, 1, 20));
    // The added rows go before the comparisons, so a failure does not leave extra payables for the
    // slots that follow.
    c.executar(QStringLiteral("DELETE FROM DESPES WHERE PKEMP IN (60, 61)"));
    c.executar(QStringLiteral("DELETE FROM DESSUB WHERE PKEMP = 3 AND NUMSUB = 5"));
    QStringList restos;
    for (const QString& b : elementos(texto, QStringLiteral("RestosApagar")))
        restos.append(filho(b, QStringLiteral("emp:numeroRp")) + QLatin1Char('|') + filho(b, QStringLiteral("emp:tipoRestPagar")) +
                      QLatin1Char('|') + filho(b, QStringLiteral("emp:valorEmpenho")));
    restos.sort();
    // Payable 412 goes with 25,000.00 less 5,000.00, that is 20,000.00. Of the two in liquidation
    // only the one of 2013 appears, with kind 3. Payable 388 is untouched and shows that the
    // others did not disturb it.
    QCOMPARE(restos, (QStringList{QStringLiteral("0000000061|3|0000000000700.00"),
                                  QStringLiteral("0000000388|1|0000000048000.00"),
                                  QStringLiteral("0000000412|2|0000000020000.00")}));
    // The header keeps the days asked for, even though the payables are those of the whole month.
    QVERIFY(texto.contains(QStringLiteral("<aux:diaInicPresContas>10</aux:diaInicPresContas>")));
}

void TstEmpenhosRP::restosComVariasLiquidacoes()
{
    Conexao& c = *dm->Conexao;
    // commitment 16 (12,800.00) liquidated twice in the year, nothing paid
    c.executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (16, 1, 'L', '2020-09-10', 2000.00)"));
    c.executar(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM) VALUES (16, 2, 'L', '2020-10-10', 3000.00)"));
    todasEntidades();
    const QString texto = gera(13, QDate(2020, 12, 31),
                               QDate(2020, 12, 31));
    c.executar(QStringLiteral("DELETE FROM DESSUB WHERE PKEMP = 16"));
    QStringList restos;
    // Narrowed to commitment 16, as the other payables of the closing month are checked in
    // mes13SoRestos.
    for (const QString& b : elementos(texto, QStringLiteral("RestosApagar")))
        if (filho(b, QStringLiteral("emp:numeroRp")) == QStringLiteral("0000000016"))
            restos.append(filho(b, QStringLiteral("emp:tipoRestPagar")) + QLatin1Char('|') +
                          filho(b, QStringLiteral("emp:valorEmpenho")));
    restos.sort();
    // the processed part once, whatever the number of liquidations
    QCOMPARE(restos, (QStringList{QStringLiteral("1|0000000005000.00"), QStringLiteral("2|0000000007800.00")}));
}

namespace {
/// The screen's reporter whose stop button is pressed as soon as a
/// section's rows start to move the element bar.
class ParaNaPrimeiraLinha : public RetornoUdmGeral {
public:
    // Keeps a reference of its own to the object that the base class also receives, because the
    // stop flag is set there.
    explicit ParaNaPrimeiraLinha(TudmGeral& geral) : RetornoUdmGeral(geral), m_geral(geral) {}
    void progresso(Barra barra, bool adicionaTotal, bool avanca, int total) override
    {
        // The base class does its normal work first, so the run is an ordinary one up to the
        // moment of the stop.
        RetornoUdmGeral::progresso(barra, adicionaTotal, avanca, total);
        // what the screen's stop button does
        if (barra == Barra::Elemento)
            m_geral._Parar = true;
    }

private:
    TudmGeral& m_geral;
};
} // namespace

// Stops a full run from inside its own progress report. What is expected is an orderly end:
// Abortar reaches the caller, no file is left, the document is released and the section under way
// still closes its status row.
void TstEmpenhosRP::cancelarNaoDeixaArquivo()
{
    // "Cancelar" pressed while the commitments section runs
    ParaNaPrimeiraLinha tela(*m_amb->geral);
    // The run keeps only the address, so the reporter has to stay alive until gera has ended.
    m_amb->geracao.retorno = &tela;
    QVERIFY_THROWS_EXCEPTION(Abortar, gera(1, QDate(2020, 1, 1),
                                           QDate(2020, 1, 31)));
    QVERIFY(!QFileInfo::exists(m_saida.filePath(QStringLiteral("EmpenhoseRP.xml"))));
    QVERIFY(!m_amb->geradores->vXMLDoc);
    // the section that was running closed its status row; no other began
    QCOMPARE(m_lista.linhas, QStringList{QStringLiteral("Empenho 2 EmpenhoseRP.xml icone 1")});
}


namespace {
const QString solucaoOrdenador =
    QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"");

/// The element of the given kind whose number (numeroEmpenho or numeroRp) is numero; empty when none.
QString elementoDeNumero(const QString& texto, const QString& elemento, const QString& numero)
{
    // Looks at both number fields because the kinds differ: payables carry numeroRp, while
    // commitments and withholdings carry numeroEmpenho. When several elements share the number,
    // the first one is returned.
    for (const QString& b : elementos(texto, elemento))
        if (filho(b, QStringLiteral("emp:numeroEmpenho")) == numero || filho(b, QStringLiteral("emp:numeroRp")) == numero)
            return b;
    return QString();
}

/// The section number of the error rows of a section method.
int numeroDaSecao(const QString& metodo)
{
    static const QHash<QString, int> numeros{{QStringLiteral("Empenhos"), 15},
                                             {QStringLiteral("Retencao"), 16},
                                             {QStringLiteral("RestosInscritos"), 17},
                                             {QStringLiteral("RetencaoRP"), 18}};
    // A name that is not in the table gives 0, a number that none of the four sections uses.
    return numeros.value(metodo);
}

} // namespace

// A unit may be linked to several authorisers over time. Each row changes those links and states
// which document must be written and what is logged. Commitments look at their own date, payables
// at 1 January.
void TstEmpenhosRP::ordenadorVigente_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QStringList>("esperado");
    const QString varios = QStringLiteral("|UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA|") + solucaoOrdenador;
    // The end date goes in without quotes, so a case can pass NULL or a date that brings its own
    // quotes. The start date is quoted here.
    const auto vinculo = [](const char* agente, const char* unidade, const char* inicio, const char* fim) {
        return QStringLiteral("INSERT INTO NORDU_ORDENADOR (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (0, %1, '%2', '%3', %4)")
            .arg(QLatin1String(agente), QLatin1String(unidade), QLatin1String(inicio), QLatin1String(fim));
    };
    // commitment 100 of 10 June, unit 020100 (the mayor from 1 January)
    QTest::newRow("empenho: vinculo sem fim")
        << QStringLiteral("Empenhos") << QStringList{QStringLiteral("UPDATE NORDU_ORDENADOR SET DTFIM = NULL WHERE UNIDADE = '020100'")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100") << QStringLiteral("52916387021") << QStringList{};
    // The only link starts on 1 July and the commitment is of 10 June, so nobody answers for the
    // unit on that day: eleven zeros and a row that says so.
    QTest::newRow("empenho: vinculo sem fim que comeca depois")
        << QStringLiteral("Empenhos")
        << QStringList{QStringLiteral("UPDATE NORDU_ORDENADOR SET DTINI = '2020-07-01', DTFIM = NULL WHERE UNIDADE = '020100'")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100") << QStringLiteral("00000000000")
        << QStringList{QStringLiteral("020100|UNIDADE ORÇ. SEM ORDENADOR DE DESPESA|") + solucaoOrdenador};
    // On 10 June the mayor's link, from 1 January, and the new one, from 1 June, both hold. The
    // later start wins, and the doubt is logged with the unit and the date, even though a document
    // was found.
    QTest::newRow("empenho: dois vinculos, o comecado por ultimo")
        << QStringLiteral("Empenhos") << QStringList{vinculo("2", "020100", "2020-06-01", "NULL")} << QStringLiteral("Empenho")
        << QStringLiteral("0000000100") << QStringLiteral("48291506370")
        << QStringList{QStringLiteral("020100 EM 10/06/2020") + varios};
    // With equal start dates the first rule cannot decide, so the higher code does, which is the
    // link added here.
    QTest::newRow("empenho: dois vinculos do mesmo dia, o de maior codigo")
        << QStringLiteral("Empenhos") << QStringList{vinculo("2", "020100", "2020-01-01", "'2020-12-31'")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100") << QStringLiteral("48291506370")
        << QStringList{QStringLiteral("020100 EM 10/06/2020") + varios};
    QTest::newRow("empenho negativo: dois vinculos")
        << QStringLiteral("Empenhos")
        << QStringList{QStringLiteral("UPDATE DESPES SET VADEM = -100.00 WHERE PKEMP = 100"),
                       vinculo("5", "020100", "2020-03-01", "NULL")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100") << QStringLiteral("70315829460")
        << QStringList{QStringLiteral("020100 EM 10/06/2020") + varios,
                       // the amount goes without its sign, logged
                       QStringLiteral("valorEmpenho NEGATIVO:020100/100|VALOR NEGATIVO (-100,00) EM valorEmpenho, EMPENHO "
                                      "020100/100: O LEIAUTE NÃO TEM SINAL E O VALOR SEGUE SEM ELE|O LEIAUTE NÃO ACEITA VALOR "
                                      "NEGATIVO: VERIFIQUE O VALOR NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS (EMPENHO:100)")};
    // payable 412 of unit 020200 (the mayor from 1 January), looked up at 1 January
    QTest::newRow("restos: vinculo sem fim")
        << QStringLiteral("RestosInscritos")
        << QStringList{QStringLiteral("UPDATE NORDU_ORDENADOR SET DTFIM = NULL WHERE UNIDADE = '020200'")}
        << QStringLiteral("RestosApagar") << QStringLiteral("0000000412") << QStringLiteral("52916387021") << QStringList{};
    // The added link began in 2019 and has no end, so two hold on 1 January 2020. The mayor's
    // began that same day, later than the other, and stays.
    QTest::newRow("restos: dois vinculos, o comecado por ultimo")
        << QStringLiteral("RestosInscritos") << QStringList{vinculo("5", "020200", "2019-06-01", "NULL")}
        << QStringLiteral("RestosApagar") << QStringLiteral("0000000412") << QStringLiteral("52916387021")
        << QStringList{QStringLiteral("20200 EM 01/01/2020") + varios};
}

// The adjustments are already rolled back when the log is read. The log is a dataset kept by the
// module, and its rows survive that.
void TstEmpenhosRP::ordenadorVigente()
{
    QFETCH(QString, metodo);
    QFETCH(QStringList, sql);
    QFETCH(QString, elemento);
    QFETCH(QString, numero);
    QFETCH(QString, cpf);
    QFETCH(QStringList, esperado);
    const QString texto = secaoComAjustes(metodo, sql);
    const QString bloco = elementoDeNumero(texto, elemento, numero);
    QVERIFY(!bloco.isEmpty());
    QCOMPARE(filho(bloco, QStringLiteral("emp:cpfOrdeDespesa")), cpf);
    QCOMPARE(erros(numeroDaSecao(metodo)), esperado);
    // Ties the icon to the log in both directions: 0 when rows are expected, and not 0 when there
    // are none.
    QCOMPARE(m_lista.linhas.value(0).endsWith(QStringLiteral(" icone 0")), !esperado.isEmpty());
}

// Only an account of the liabilities makes the payable one in liquidation, kind 3. A missing
// account counts like one of expense, and null and empty are kept as separate rows because a
// comparison in SQL treats them differently.
void TstEmpenhosRP::semContaDeDebito_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("nula: nao processado") << QStringLiteral("NULL") << QStringLiteral("2");
    QTest::newRow("vazia: nao processado") << QStringLiteral("''") << QStringLiteral("2");
    QTest::newRow("de despesa: nao processado") << QStringLiteral("'331110100'") << QStringLiteral("2");
    QTest::newRow("do passivo: em liquidacao") << QStringLiteral("'213110100'") << QStringLiteral("3");
}

void TstEmpenhosRP::semContaDeDebito()
{
    QFETCH(QString, conta);
    QFETCH(QString, tipo);
    // payable 412 (not processed, nothing liquidated before the year) with
    // 10.00 of ISS withheld from a payment in January
    const QStringList sql{QStringLiteral("UPDATE DESPES SET BALCO_DEBITO = %1 WHERE PKEMP = 3").arg(conta),
                          QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (3, 9, 2, 10.00)"),
                          QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                                         "VALUES (301, 1, 9003, '2020-01-25', 10.00, 3, 9)")};
    // The same statements are applied twice, once for each section. That works because the first
    // call rolls them back: entry 301 would otherwise exist already. Running both sections shows
    // that they give one payable the same kind.
    const QString restos = elementoDeNumero(secaoComAjustes(QStringLiteral("RestosInscritos"), sql),
                                            QStringLiteral("RestosApagar"), QStringLiteral("0000000412"));
    QCOMPARE(filho(restos, QStringLiteral("emp:tipoRestPagar")), tipo);
    QCOMPARE(filho(restos, QStringLiteral("emp:valorEmpenho")), QStringLiteral("0000000025000.00"));
    const QString retencao = elementoDeNumero(secaoComAjustes(QStringLiteral("RetencaoRP"), sql),
                                              QStringLiteral("RetencaoRP"), QStringLiteral("0000000412"));
    QCOMPARE(filho(retencao, QStringLiteral("emp:tipoRestPagar")), tipo);
    QCOMPARE(filho(retencao, QStringLiteral("emp:valorRetencao")), QStringLiteral("0000000000010.00"));
}

// The value 3000000000 is above 2147483647, the largest signed 32-bit number, so a conversion to
// that type fails. The commitment case changes its ficha as well, so both places agree and only
// the size of the number is in question.
void TstEmpenhosRP::fonteQueNaoConverte_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("esperado");
    const QString solucao = QStringLiteral("|INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
    // ten digits: more than the state's rules can compare as a number
    QTest::newRow("empenho")
        << QStringLiteral("Empenhos")
        << QStringList{QStringLiteral("UPDATE DESDIS SET FONRO = 3000000000 WHERE FICHA = 3"),
                       QStringLiteral("UPDATE DESPES SET FONRO = 3000000000 WHERE PKEMP = 100")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100")
        << QStringList{QStringLiteral("100|FONTE DE RECURSO INFORMADA NO EMPENHO - [Fr.Detalhe: 3000000000] NA ENTIDADE  1 "
                                      "NÃO É VÁLIDO") +
                       solucao};
    QTest::newRow("restos a pagar")
        << QStringLiteral("RestosInscritos") << QStringList{QStringLiteral("UPDATE DESPES SET FONRO = 3000000000 WHERE PKEMP = 3")}
        << QStringLiteral("RestosApagar") << QStringLiteral("0000000412")
        << QStringList{QStringLiteral("412|FONTE DE RECURSO INFORMADA NO EMPENHO - [Fr.Detalhe: 3000000000] NÃO É VÁLIDO") +
                       solucao};
}

// The run has to finish: a source that cannot be converted is a problem of the data and not an
// exception. It is written with its ten digits, although a normal source has eight.
void TstEmpenhosRP::fonteQueNaoConverte()
{
    QFETCH(QString, metodo);
    QFETCH(QStringList, sql);
    QFETCH(QString, elemento);
    QFETCH(QString, numero);
    QFETCH(QStringList, esperado);
    const QString texto = secaoComAjustes(metodo, sql);
    // the source is logged as invalid and written as read; the section ends with errors
    QCOMPARE(erros(numeroDaSecao(metodo)), esperado);
    QCOMPARE(filho(elementoDeNumero(texto, elemento, numero), QStringLiteral("emp:tipoFontRecurso")),
             QStringLiteral("3000000000"));
    QCOMPARE(m_lista.linhas.size(), 1);
    QVERIFY2(m_lista.linhas[0].endsWith(QStringLiteral(" icone 0")), qPrintable(m_lista.linhas[0]));
}

// The limit is the field's width: thirteen integer digits, the point and two decimals make 16
// characters. The first row fills it exactly with 9999999999999.99, and the second, one cent more,
// needs 17.
void TstEmpenhosRP::valoresLargos_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("esperado");
    const QString solucao = QStringLiteral("|O LEIAUTE ACEITA ATÉ 13 DÍGITOS INTEIROS E 2 DECIMAIS: VERIFIQUE O VALOR NO "
                                           "MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS (EMPENHO:%1)");
    // The log shows the amount with a decimal comma and the file with a point, so the two texts
    // are given separately in each row.
    const QString cabe = QStringLiteral("|VALOR DE %1 (%2) NÃO CABE NOS 16 CARACTERES DO LEIAUTE");
    QTest::newRow("empenho de 13 digitos")
        << QStringLiteral("Empenhos") << QStringList{QStringLiteral("UPDATE DESPES SET VADEM = 9999999999999.99 WHERE PKEMP = 100")}
        << QStringLiteral("Empenho") << QStringLiteral("valorEmpenho") << QStringList{QStringLiteral("9999999999999.99")}
        << QStringList{};
    QTest::newRow("empenho de 14 digitos")
        << QStringLiteral("Empenhos") << QStringList{QStringLiteral("UPDATE DESPES SET VADEM = 10000000000000.00 WHERE PKEMP = 100")}
        << QStringLiteral("Empenho") << QStringLiteral("valorEmpenho") << QStringList{QStringLiteral("10000000000000.00")}
        << QStringList{QStringLiteral("valorEmpenho:020100/100") +
                       cabe.arg(QStringLiteral("valorEmpenho"), QStringLiteral("10000000000000,00")) +
                       solucao.arg(QStringLiteral("100"))};
    // Only payable 388 is enlarged. The other one, 412, comes first in the file because its unit
    // 020200 sorts before 020400. The log's key gets a third part here, the kind of payable.
    QTest::newRow("restos a pagar processados")
        << QStringLiteral("RestosInscritos")
        << QStringList{QStringLiteral("UPDATE DESPES SET VADEM = 12345678901234.56 WHERE PKEMP = 2")}
        << QStringLiteral("RestosApagar") << QStringLiteral("valorEmpenho")
        << QStringList{QStringLiteral("0000000025000.00"), QStringLiteral("12345678901234.56")}
        << QStringList{QStringLiteral("valorEmpenho:020400/388/1") +
                       cabe.arg(QStringLiteral("valorEmpenho"), QStringLiteral("12345678901234,56")) +
                       solucao.arg(QStringLiteral("388"))};
    QTest::newRow("retencao")
        << QStringLiteral("Retencao") << QStringList{QStringLiteral("UPDATE RECEIT SET VAREC = 10000000000000.00 WHERE ID = 3")}
        << QStringLiteral("Retencao") << QStringLiteral("valorRetencao") << QStringList{QStringLiteral("10000000000000.00")}
        << QStringList{QStringLiteral("valorRetencao:020100/15/1/1") +
                       cabe.arg(QStringLiteral("valorRetencao"), QStringLiteral("10000000000000,00")) +
                       solucao.arg(QStringLiteral("15"))};
    // Entry 1 is the INSS of payable 388, kind 10, so it follows the ISS of 960.00, kind 1. The
    // key in the log also ends in that 10, which tells the two withholdings of one payment apart.
    QTest::newRow("retencao de restos a pagar")
        << QStringLiteral("RetencaoRP") << QStringList{QStringLiteral("UPDATE RECEIT SET VAREC = 99999999999999.99 WHERE ID = 1")}
        << QStringLiteral("RetencaoRP") << QStringLiteral("valorRetencao")
        << QStringList{QStringLiteral("0000000000960.00"), QStringLiteral("99999999999999.99")}
        << QStringList{QStringLiteral("valorRetencao:020400/388/1/1/10") +
                       cabe.arg(QStringLiteral("valorRetencao"), QStringLiteral("99999999999999,99")) +
                       solucao.arg(QStringLiteral("388"))};
}

// Cutting the amount to the width would put a wrong but plausible number in the file, so the whole
// text is expected there, in a document that is still well formed.
void TstEmpenhosRP::valoresLargos()
{
    QFETCH(QString, metodo);
    QFETCH(QStringList, sql);
    QFETCH(QString, elemento);
    QFETCH(QString, valor);
    QFETCH(QStringList, valores);
    QFETCH(QStringList, esperado);
    const QString texto = secaoComAjustes(metodo, sql);
    QVERIFY(xmlBemFormado(texto.toUtf8()));
    // never cut: an amount that does not fit is written whole, and logged
    QCOMPARE(filhos(elementos(texto, elemento), QStringLiteral("emp:") + valor), valores);
    QCOMPARE(erros(numeroDaSecao(metodo)), esperado);
    QCOMPARE(m_lista.linhas.value(0).endsWith(QStringLiteral(" icone 0")), !esperado.isEmpty());
}

// The new withholding sits on unit 010200, before the 020100 of the prefecture's. Sorted by unit
// alone it would come first, but entity 3 comes after entity 1, so it must be second.
void TstEmpenhosRP::ordemDasRetencoes()
{
    // a withholding of the health fund (entity 3) on a unit whose code comes
    // before the prefecture's: the rows follow the entity, then the unit
    todasEntidades();
    const QString texto = secaoComAjustes(
        QStringLiteral("Retencao"),
        {QStringLiteral("UPDATE DESDIS SET CODLO = '010200' WHERE FICHA = 8"),
         QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (18, 9, 2, 10.00)"),
         QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                        "VALUES (302, 3, 9003, '2020-01-20', 5.00, 18, 9)")});
    QStringList ordem;
    for (const QString& b : elementos(texto, QStringLiteral("Retencao")))
        ordem.append(filho(b, QStringLiteral("emp:codigoUnidOrcamentaria")) + QLatin1Char('|') +
                     filho(b, QStringLiteral("emp:numeroEmpenho")));
    QCOMPARE(ordem, (QStringList{QStringLiteral("020100|0000000015"), QStringLiteral("010200|0000000004")}));
}

// The sections read through inner joins, so a row whose supplier, payment order or revenue is not
// registered would disappear without a word. Each case breaks one such link and states how many
// elements remain and which row must be logged. A first row with nothing broken gives the normal
// count for the commitments and for the withholdings.
void TstEmpenhosRP::deixadosDeFora_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<int>("escritos");
    QTest::addColumn<QStringList>("esperado");
    const QString fornecedor = QStringLiteral("CADASTRE O FORNECEDOR NO MODULO CONTAS MENU CADASTROS AUXILIARES, "
                                              "3-FORNECEDORES, OU CORRIJA O FORNECEDOR DO EMPENHO NO MENU \"DESPESA\", "
                                              "1-EMPENHOS (EMPENHO:%1)");
    const QString ordem = QStringLiteral("VINCULE O PAGAMENTO A UMA ORDEM DE PAGAMENTO NO MODULO CONTAS MENU \"CONTA "
                                         "CORRENTE\" - \"6-ORDEM DE PAGAMENTO\" (EMPENHO:%1)");
    QTest::newRow("empenho com fornecedor")
        << QStringLiteral("Empenhos") << 6 << QStringList{} << QStringLiteral("Empenho") << 1 << QStringList{};
    QTest::newRow("empenho sem fornecedor")
        << QStringLiteral("Empenhos") << 6 << QStringList{QStringLiteral("UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 100")}
        << QStringLiteral("Empenho") << 0
        << QStringList{QStringLiteral("EMPENHO 100/1|EMPENHO 100 (ENTIDADE 1, UNIDADE 020100, VALOR 100,00) NÃO É "
                                      "ENVIADO: O FORNECEDOR 999 NÃO ESTÁ CADASTRADO (DESFOR)|") +
                       fornecedor.arg(100)};
    QTest::newRow("retencao com ordem de pagamento")
        << QStringLiteral("Retencao") << 1 << QStringList{} << QStringLiteral("Retencao") << 1 << QStringList{};
    QTest::newRow("retencao sem ordem de pagamento")
        << QStringLiteral("Retencao") << 1
        << QStringList{QStringLiteral("DELETE FROM SUBORD WHERE PKEMP = 15 AND NUMSUB = 2")} << QStringLiteral("Retencao")
        << 0
        << QStringList{QStringLiteral("RETENÇÃO 3|RETENÇÃO 3 (EMPENHO 15, UNIDADE 020100, VALOR 69,00) NÃO É ENVIADA: "
                                      "O PAGAMENTO 2 NÃO TEM ORDEM DE PAGAMENTO (SUBORD)|") +
                       ordem.arg(15)};
    const QString receita = QStringLiteral("CORRIJA A FICHA DE RECEITA DA RETENÇÃO OU CADASTRE SUA RECEITA NO MODULO "
                                           "CONTAS (EMPENHO:%1)");
    // The two places are filled in one call, the reason first and then the solution, so a case
    // states only what differs.
    const QString retencao3 =
        QStringLiteral("RETENÇÃO 3|RETENÇÃO 3 (EMPENHO 15, UNIDADE 020100, VALOR 69,00) NÃO É ENVIADA: %1|%2");
    // Here the payment does have an order, but only in SUBORD, with no such order in ORDPAG. The
    // message differs from the case with none at all, because there is an order to name.
    QTest::newRow("retencao com ordem fora de ORDPAG")
        << QStringLiteral("Retencao") << 1
        << QStringList{QStringLiteral("UPDATE SUBORD SET ORDPG = 99 WHERE PKEMP = 15 AND NUMSUB = 2")}
        << QStringLiteral("Retencao") << 0
        << QStringList{retencao3.arg(QStringLiteral("NENHUMA ORDEM DE PAGAMENTO DO PAGAMENTO 2 ESTÁ CADASTRADA (ORDPAG); "
                                                    "A MENOR É A 99"),
                                     ordem.arg(15))};
    // an unregistered order lower than a registered one hides nothing: the
    // payment is read through its lowest registered order
    QTest::newRow("retencao com a menor de duas ordens fora de ORDPAG")
        << QStringLiteral("Retencao") << 1
        << QStringList{QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (15, 2, 0, 10.00)")}
        << QStringLiteral("Retencao") << 1 << QStringList{};
    // With 98 and 99 both unregistered the withholding is logged once, and the text names the
    // lower one.
    QTest::newRow("retencao com duas ordens, nenhuma em ORDPAG")
        << QStringLiteral("Retencao") << 1
        << QStringList{QStringLiteral("UPDATE SUBORD SET ORDPG = 99 WHERE PKEMP = 15 AND NUMSUB = 2"),
                       QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (15, 2, 98, 10.00)")}
        << QStringLiteral("Retencao") << 0
        << QStringList{retencao3.arg(QStringLiteral("NENHUMA ORDEM DE PAGAMENTO DO PAGAMENTO 2 ESTÁ CADASTRADA (ORDPAG); "
                                                    "A MENOR É A 98"),
                                     ordem.arg(15))};
    QTest::newRow("retencao sem ficha de receita")
        << QStringLiteral("Retencao") << 1 << QStringList{QStringLiteral("UPDATE RECEIT SET FICHA = 9999 WHERE ID = 3")}
        << QStringLiteral("Retencao") << 0
        << QStringList{retencao3.arg(QStringLiteral("A FICHA DE RECEITA 9999 NÃO ESTÁ CADASTRADA (RECDIS)"), receita.arg(15))};
    // The ficha exists this time, but its revenue does not, so the message names RECTAB where the
    // case above names RECDIS.
    QTest::newRow("retencao com receita fora de RECTAB")
        << QStringLiteral("Retencao") << 1
        << QStringList{QStringLiteral("UPDATE RECDIS SET CODRE = '9.9.9.9' WHERE FICHA = 9003")}
        << QStringLiteral("Retencao") << 0
        << QStringList{retencao3.arg(QStringLiteral("A RECEITA DA FICHA 9003 NÃO ESTÁ CADASTRADA (RECTAB)"), receita.arg(15))};
    QTest::newRow("retencao sem fornecedor")
        << QStringLiteral("Retencao") << 1 << QStringList{QStringLiteral("UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 15")}
        << QStringLiteral("Retencao") << 0
        << QStringList{QStringLiteral("RETENÇÃO 3|RETENÇÃO 3 (EMPENHO 15, UNIDADE 020100, VALOR 69,00) NÃO É ENVIADA: "
                                      "O FORNECEDOR 999 DO EMPENHO NÃO ESTÁ CADASTRADO (DESFOR)|") +
                       fornecedor.arg(15)};
    // Two withholdings hang on the one payment, so a single missing order leaves out both, and
    // each is logged with its own amount.
    QTest::newRow("retencao de restos sem ordem de pagamento")
        << QStringLiteral("RetencaoRP") << 1
        << QStringList{QStringLiteral("DELETE FROM SUBORD WHERE PKEMP = 2 AND NUMSUB = 2")} << QStringLiteral("RetencaoRP")
        << 0
        << QStringList{QStringLiteral("RETENÇÃO 1|RETENÇÃO 1 (EMPENHO 388, UNIDADE 020400, VALOR 5280,00) NÃO É "
                                      "ENVIADA: O PAGAMENTO 2 NÃO TEM ORDEM DE PAGAMENTO (SUBORD)|") +
                           ordem.arg(388),
                       QStringLiteral("RETENÇÃO 2|RETENÇÃO 2 (EMPENHO 388, UNIDADE 020400, VALOR 960,00) NÃO É "
                                      "ENVIADA: O PAGAMENTO 2 NÃO TEM ORDEM DE PAGAMENTO (SUBORD)|") +
                           ordem.arg(388)};
    QTest::newRow("restos de janeiro sem fornecedor")
        << QStringLiteral("RestosInscritos") << 1
        << QStringList{QStringLiteral("UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 3")} << QStringLiteral("RestosApagar")
        << 1
        << QStringList{QStringLiteral("EMPENHO 412/1|RESTO A PAGAR DO EMPENHO 412 (ENTIDADE 1, UNIDADE 020200, VALOR "
                                      "25000,00) NÃO É ENVIADO: O FORNECEDOR 999 NÃO ESTÁ CADASTRADO (DESFOR)|") +
                       fornecedor.arg(412)};
    // In the closing month the prefecture leaves four payables, as mes13SoRestos lists them for
    // the units 020100 to 020400. Without commitment 16 three remain.
    QTest::newRow("restos do encerramento sem fornecedor")
        << QStringLiteral("RestosInscritos") << 13
        << QStringList{QStringLiteral("UPDATE DESPES SET CODIF = 999 WHERE PKEMP = 16")} << QStringLiteral("RestosApagar")
        << 3
        << QStringList{QStringLiteral("EMPENHO 16/1|RESTO A PAGAR DO EMPENHO 16 (ENTIDADE 1, UNIDADE 020200, VALOR "
                                      "12800,00) NÃO É ENVIADO: O FORNECEDOR 999 NÃO ESTÁ CADASTRADO (DESFOR)|") +
                       fornecedor.arg(16)};
}

void TstEmpenhosRP::deixadosDeFora()
{
    QFETCH(QString, metodo);
    QFETCH(int, mes);
    QFETCH(QStringList, sql);
    QFETCH(QString, elemento);
    QFETCH(int, escritos);
    QFETCH(QStringList, esperado);
    // The flag may still be set from an earlier row, so it is lowered here and the last check then
    // shows what this run did.
    m_amb->geral->ComErro = false;
    // a row the section's joins drop is named in the log; the file is what
    // it was without it
    const QString texto = secaoComAjustes(metodo, sql, mes);
    QCOMPARE(elementos(texto, elemento).size(), escritos);
    QCOMPARE(erros(numeroDaSecao(metodo)), esperado);
    // Icon 0 needs elements as well as problems. A section that logged rows but wrote nothing does
    // not show it, and for that case ComErro is the sign that something was left out.
    QCOMPARE(m_lista.linhas.value(0).endsWith(QStringLiteral(" icone 0")), !esperado.isEmpty() && escritos > 0);
    QCOMPARE(m_amb->geral->ComErro, !esperado.isEmpty());
}

void TstEmpenhosRP::retencaoPelaMenorOrdemCadastrada()
{
    // the withholding of 69.00 goes as it goes without the unregistered
    // order 0 beside its payment's registered order 3
    const QString sem = secaoComAjustes(QStringLiteral("Retencao"), {});
    const QString com = secaoComAjustes(
        QStringLiteral("Retencao"), {QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (15, 2, 0, 10.00)")});
    QCOMPARE(elementos(com, QStringLiteral("Retencao")).size(), 1);
    QCOMPARE(filho(elementos(com, QStringLiteral("Retencao")).value(0), QStringLiteral("emp:valorRetencao")),
             QStringLiteral("0000000000069.00"));
    // The whole text is compared and not just the amount, so the extra order can change no other
    // field either.
    QCOMPARE(com, sem);
}

// A payment can be split over several orders, and a join would then return its withholding once
// for each. As entries of one kind are added together, the fault would show as a larger amount:
// 138.00 for two orders, or 2,880.00 in place of 960.00 for three.
void TstEmpenhosRP::retencaoEmVariasOrdens_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QStringList>("valores");
    // the payments behind the demo's withholdings, each split over one more
    // payment order: before it and after it
    QTest::newRow("retencao, ordem posterior")
        << QStringLiteral("Retencao") << QStringList{QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (15, 2, 4, 1450.00)")}
        << QStringList{QStringLiteral("0000000000069.00")};
    QTest::newRow("retencao, ordem anterior")
        << QStringLiteral("Retencao") << QStringList{QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (15, 2, 1, 1450.00)")}
        << QStringList{QStringLiteral("0000000000069.00")};
    QTest::newRow("retencao de restos a pagar, tres ordens")
        << QStringLiteral("RetencaoRP")
        << QStringList{QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (2, 2, 1, 100.00)"),
                       QStringLiteral("INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG, VALOR) VALUES (2, 2, 4, 100.00)")}
        << QStringList{QStringLiteral("0000000000960.00"), QStringLiteral("0000000005280.00")};
}

// The method's name also serves as the element's name. That holds for Retencao and RetencaoRP, but
// not for RestosInscritos, whose elements are called RestosApagar.
void TstEmpenhosRP::retencaoEmVariasOrdens()
{
    QFETCH(QString, metodo);
    QFETCH(QStringList, sql);
    QFETCH(QStringList, valores);
    const QString texto = secaoComAjustes(metodo, sql);
    // each withholding once, whatever the number of orders of its payment
    QCOMPARE(filhos(elementos(texto, metodo), QStringLiteral("emp:valorRetencao")), valores);
    QCOMPARE(erros(numeroDaSecao(metodo)), QStringList());
}

// The two kinds of amount are treated differently. A commitment or a payable is one row and goes
// without its sign, so -75.00 becomes 75.00. A withholding is a sum of entries, where dropping the
// sign of one would falsify the total, so the negative entry is not sent at all.
void TstEmpenhosRP::valoresNegativos_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QStringList>("valores");
    QTest::addColumn<QStringList>("esperado");
    const QString semSinal = QStringLiteral(": O LEIAUTE NÃO TEM SINAL E O VALOR SEGUE SEM ELE");
    const QString solucao = QStringLiteral("|O LEIAUTE NÃO ACEITA VALOR NEGATIVO: VERIFIQUE O VALOR NO MODULO CONTAS MENU "
                                           "\"DESPESA\", 1-EMPENHOS (EMPENHO:%1)");
    QTest::newRow("empenho")
        << QStringLiteral("Empenhos") << QStringList{QStringLiteral("UPDATE DESPES SET VADEM = -75.00 WHERE PKEMP = 100")}
        << QStringLiteral("Empenho") << QStringLiteral("valorEmpenho") << QStringList{QStringLiteral("0000000000075.00")}
        << QStringList{QStringLiteral("valorEmpenho NEGATIVO:020100/100|VALOR NEGATIVO (-75,00) EM valorEmpenho, "
                                      "EMPENHO 020100/100") +
                       semSinal + solucao.arg(QStringLiteral("100"))};
    // Payable 412 comes along unchanged with its 25,000.00. The log's text names the kind of row
    // and the same three-part key used for amounts that are too wide.
    QTest::newRow("restos a pagar")
        << QStringLiteral("RestosInscritos") << QStringList{QStringLiteral("UPDATE DESPES SET VADEM = -500.00 WHERE PKEMP = 2")}
        << QStringLiteral("RestosApagar") << QStringLiteral("valorEmpenho")
        << QStringList{QStringLiteral("0000000025000.00"), QStringLiteral("0000000000500.00")}
        << QStringList{QStringLiteral("valorEmpenho NEGATIVO:020400/388/1|VALOR NEGATIVO (-500,00) EM valorEmpenho, "
                                      "RESTO A PAGAR 020400/388/1") +
                       semSinal + solucao.arg(QStringLiteral("388"))};
    // a negative withholding is left out of the sum, and said so
    QTest::newRow("retencao")
        << QStringLiteral("Retencao")
        << QStringList{QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                                      "VALUES (301, 1, 9003, '2020-01-28', -30.00, 15, 2)")}
        << QStringLiteral("Retencao") << QStringLiteral("valorRetencao") << QStringList{QStringLiteral("0000000000069.00")}
        << QStringList{QStringLiteral("valorRetencao NEGATIVO:301|VALOR NEGATIVO (-30,00) EM valorRetencao, RETENÇÃO Nº 301, "
                                      "EMPENHO 020100/15") +
                       semSinal + QStringLiteral(" (RETENÇÃO NÃO ENVIADA)") + solucao.arg(QStringLiteral("15"))};
    // Ficha 9003 is the ISS, so taking the entry into the sum would have given 930.00. The 960.00
    // stays, and the log names entry 301, so the user can find it.
    QTest::newRow("retencao de restos a pagar")
        << QStringLiteral("RetencaoRP")
        << QStringList{QStringLiteral("INSERT INTO RECEIT (ID, EMPRESA, FICHA, DTLAN, VAREC, PKEMP, NUMSUB) "
                                      "VALUES (301, 1, 9003, '2020-01-18', -30.00, 2, 2)")}
        << QStringLiteral("RetencaoRP") << QStringLiteral("valorRetencao")
        << QStringList{QStringLiteral("0000000000960.00"), QStringLiteral("0000000005280.00")}
        << QStringList{QStringLiteral("valorRetencao NEGATIVO:301|VALOR NEGATIVO (-30,00) EM valorRetencao, RETENÇÃO Nº 301, "
                                      "EMPENHO 020400/388") +
                       semSinal + QStringLiteral(" (RETENÇÃO NÃO ENVIADA)") + solucao.arg(QStringLiteral("388"))};
}

void TstEmpenhosRP::valoresNegativos()
{
    QFETCH(QString, metodo);
    QFETCH(QStringList, sql);
    QFETCH(QString, elemento);
    QFETCH(QString, valor);
    QFETCH(QStringList, valores);
    QFETCH(QStringList, esperado);
    m_amb->geral->ComErro = false;
    const QString texto = secaoComAjustes(metodo, sql);
    // what is written does not change; the sign the layout cannot carry is logged
    QCOMPARE(filhos(elementos(texto, elemento), QStringLiteral("emp:") + valor), valores);
    QCOMPARE(erros(numeroDaSecao(metodo)), esperado);
    // Each row of this table has a negative amount, so the flag is expected without condition. It
    // was lowered before the run, so it cannot be left over from another row.
    QVERIFY(m_amb->geral->ComErro);
    QVERIFY2(m_lista.linhas.value(0).endsWith(QStringLiteral(" icone 0")), qPrintable(m_lista.linhas.value(0)));
}

void TstEmpenhosRP::credorComDigitoErrado_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QStringList>("sql");
    QTest::addColumn<QString>("elemento");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QStringList>("esperado");
    const QString solucao = QStringLiteral("|INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES (EMPENHO:%1)");
    QTest::newRow("empenho, cnpj certo")
        << QStringLiteral("Empenhos") << QStringList{} << QStringLiteral("Empenho") << QStringLiteral("0000000100")
        << QStringLiteral("28417365000135") << QStringList{};
    // Only INSMF is changed, and the document in the file follows it, digits without punctuation.
    // The last digit goes from 5 to 6, which breaks the check digits and nothing else.
    QTest::newRow("empenho, cnpj errado")
        << QStringLiteral("Empenhos") << QStringList{QStringLiteral("UPDATE DESFOR SET INSMF = '28.417.365/0001-36' WHERE CODIF = 1")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100") << QStringLiteral("28417365000136")
        << QStringList{QStringLiteral("1|CPF/CNPJ DO CREDOR COM DÍGITO VERIFICADOR INVALIDO (28417365000136)") +
                       solucao.arg(QStringLiteral("100"))};
    // The supplier is turned into a person as well, so the eleven digits are tested as a CPF and
    // not as a CNPJ that is too short.
    QTest::newRow("empenho, cpf errado")
        << QStringLiteral("Empenhos")
        << QStringList{QStringLiteral("UPDATE DESFOR SET INSMF = '418.275.936-29', CODTIP = '01' WHERE CODIF = 1")}
        << QStringLiteral("Empenho") << QStringLiteral("0000000100") << QStringLiteral("41827593629")
        << QStringList{QStringLiteral("1|CPF/CNPJ DO CREDOR COM DÍGITO VERIFICADOR INVALIDO (41827593629)") +
                       solucao.arg(QStringLiteral("100"))};
    // the supplier's row names the first of its payables, 412
    QTest::newRow("restos a pagar, cnpj errado")
        << QStringLiteral("RestosInscritos")
        << QStringList{QStringLiteral("UPDATE DESFOR SET INSMF = '41.963.827/0001-89' WHERE CODIF = 2")}
        << QStringLiteral("RestosApagar") << QStringLiteral("0000000388") << QStringLiteral("41963827000189")
        << QStringList{QStringLiteral("2|CPF/CNPJ DO CREDOR COM DÍGITO VERIFICADOR INVALIDO (41963827000189)") +
                       solucao.arg(QStringLiteral("412"))};
}

// Not the same as a missing document, which leaves the field empty: here there is a value, it goes
// to the file as registered, and the log repeats it beside the supplier's code.
void TstEmpenhosRP::credorComDigitoErrado()
{
    QFETCH(QString, metodo);
    QFETCH(QStringList, sql);
    QFETCH(QString, elemento);
    QFETCH(QString, numero);
    QFETCH(QString, documento);
    QFETCH(QStringList, esperado);
    const QString texto = secaoComAjustes(metodo, sql);
    // sent as it is, and logged when its check digits are wrong
    QCOMPARE(filho(elementoDeNumero(texto, elemento, numero), QStringLiteral("emp:cpfCnpjCredor")), documento);
    QCOMPARE(erros(numeroDaSecao(metodo)), esperado);
}

QString TstEmpenhosRP::secaoComAjustes(const QString& metodo, const QStringList& sql, int mes)
{
    Conexao& c = *dm->Conexao;
    // Comes before the transaction opens, so the registrations made on the first call stay. Made
    // inside, they would be rolled back with the case, while preparaJunho would still count them
    // as done.
    if (metodo == QStringLiteral("Empenhos"))
        preparaJunho(c);
    // the adjustments live in a unit of work never committed
    Transacao desfaz(c);
    // Inserted ahead of the case's own statements, so they can refer to commitment 100 and change
    // it.
    if (metodo == QStringLiteral("Empenhos"))
        insereEmpenhoDeJunho(c, 100, QString());
    for (const QString& s : sql)
        c.executar(s);
    // The section reads through the same connection, so it sees the uncommitted changes. Its text
    // is complete before desfaz is destroyed on the way out, which undoes them.
    if (metodo == QStringLiteral("Empenhos"))
        return secao(&TdmGeral2020::Empenhos, 6, QDate(2020, 6, 1),
                     QDate(2020, 6, 30));
    const QHash<QString, void (TdmGeral2020::*)()> metodos{{QStringLiteral("Retencao"), &TdmGeral2020::Retencao},
                                                            {QStringLiteral("RestosInscritos"), &TdmGeral2020::RestosInscritos},
                                                            {QStringLiteral("RetencaoRP"), &TdmGeral2020::RetencaoRP}};
    // A wrong name in a data row is a mistake in the test itself, so the program ends here.
    // value() would otherwise return a null member pointer, and calling through it is undefined.
    if (!metodos.contains(metodo))
        qFatal("no section %s", qPrintable(metodo));
    // The closing month is a single day, 31 December at both ends, the same period that
    // mes13SoRestos uses. For Empenhos the month argument has no effect, since that branch has
    // returned already.
    if (mes == 13)
        return secao(metodos.value(metodo), 13, QDate(2020, 12, 31), QDate(2020, 12, 31));
    return secao(metodos.value(metodo), 1, QDate(2020, 1, 1),
                 QDate(2020, 1, 31));
}

void TstEmpenhosRP::linhasComoOConjuntoDeTrabalho()
{
    // the sections' checks and writing read a row read forward as they read
    // the work dataset: by any case of a name, the first of columns sharing
    // a name, the same values (nulls, fixed-width text, blobs, numbers,
    // dates); an unknown name fails the same way
    const Consulta consulta{QStringLiteral("SELECT A.*, B.*, 0 AS PKEMP, CAST('X ' AS CHAR(4)) AS FIXO, "
                                           "CAST(NULL AS VARCHAR(5)) AS NADA FROM DESPES A "
                                           "INNER JOIN DESDIS B ON B.FICHA = A.FICHA ORDER BY A.PKEMP"),
                            {}};
    // The work dataset is shared, so it is closed before it takes this query and closed again
    // after the comparison.
    ClientDataSet& conjunto = *m_amb->xml->cdsAux;
    conjunto.fechar();
    conjunto.setComandoSql(consulta.sql);
    conjunto.parametros() = consulta.parametros;
    conjunto.abrir();
    QVERIFY(conjunto.quantidade() > 2);
    // Stands on its first row as soon as it is built, as the dataset does after abrir, so neither
    // needs a step before the first read.
    secoesxml::LinhaSecao linha(consulta);
    int linhas = 0;
    // Both readers run the same ordered query and advance together, so each pass compares the same
    // row. PKEMP is selected twice: from DESPES and again as the constant 0, so a reader that took
    // the last column of that name would give 0 and fail.
    for (; !conjunto.eof(); conjunto.proximo(), linha.proximo()) {
        QVERIFY(!linha.eof());
        for (const CampoDef& c : conjunto.campos()) {
            // Each column is read under its own name and in small letters, and value, type and
            // text are compared apart: a null and an empty text, for instance, can look the same
            // as text.
            for (const QString& nome : {c.nome, c.nome.toLower()}) {
                const Valor esperado = conjunto.campo(nome);
                const Valor lido = linha.campo(nome);
                QCOMPARE(lido.variante(), esperado.variante());
                QCOMPARE(lido.tipo(), esperado.tipo());
                QCOMPARE(lido.texto(), esperado.texto());
            }
        }
        QCOMPARE(secoesxml::texto(linha, "PKEMP"), conjunto.campo(QStringLiteral("PKEMP")).texto());
        QCOMPARE(secoesxml::texto(linha, "FIXO"), conjunto.campo(QStringLiteral("FIXO")).texto());
        QVERIFY(linha.temCampo(QStringLiteral("nempg")));
        QVERIFY(!linha.temCampo(QStringLiteral("NAOHA")));
        // The type of the exception counts, and both ways of reading a field are tried, since the
        // sections use one or the other.
        QVERIFY_THROWS_EXCEPTION(ErroDataSet, linha.campo(QStringLiteral("NAOHA")));
        QVERIFY_THROWS_EXCEPTION(ErroDataSet, secoesxml::texto(linha, "NAOHA"));
        ++linhas;
    }
    // The loop ends with the dataset, so this shows that the forward reader has no row left over.
    // The check inside the loop covers the opposite case.
    QVERIFY(linha.eof());
    QCOMPARE(linhas, conjunto.quantidade());
    conjunto.fechar();

    const secoesxml::LinhaSecao vazia(
        Consulta{QStringLiteral("SELECT PKEMP FROM DESPES WHERE PKEMP < 0"), {}});
    // A query without rows is at its end from the start, so a loop over it does not run even once.
    QVERIFY(vazia.eof());
}

QTEST_MAIN(TstEmpenhosRP)
#include "tst_empenhosrp.moc"
