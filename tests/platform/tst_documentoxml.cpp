// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The XML document layer: prefixes and namespaces, values, nil groups, the
// saved text.
#include "documentoxml.h"
#include "excecoes.h"
#include "leituraxml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Builds small documents through DocumentoXml and NoXml, then compares the bytes or reads them
// back with leDocumentoXml. A document created without a path stays in memory and gives its
// content through texto() or salva(); one created with a path is written as it is built and needs
// conclui() before the file appears. constroi makes the same calls on both kinds, so their bytes
// can be compared. In the streaming kind the order of calls matters, and the last test covers what
// it must refuse.
class TstDocumentoXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cabecalhoEPrefixos();
    void valores_data();
    void valores();
    void salvaInteiro();
    void valoresQueXmlNaoAceita_data();
    void valoresQueXmlNaoAceita();
    void emFluxoOsMesmosBytes_data();
    void emFluxoOsMesmosBytes();
    void emFluxoSoParaDiante();
};

namespace {

/// The same document through either way of writing it.
void constroi(DocumentoXml& doc, const QString& valor)
{
    doc.adicionaComentario(QStringLiteral("VARDELO SOC. CIVIL LTDA - SOFTWARE"));
    doc.adicionaComentario(valor);
    // The declaration is set after the comments but belongs on the first line of the output, so a
    // streaming document must not commit the comments before it.
    doc.defineDeclaracao(QStringLiteral("1.0"), QStringLiteral("utf-8"));
    // The ampersand in the namespace checks that this attribute value is escaped the same way in
    // both modes.
    NoXml raiz = doc.criaRaiz(QStringLiteral("emp:EmpenhoseRP"), QStringLiteral("http://t/emp?a=1&b=2"));
    doc.declaraNamespace(QStringLiteral("gen"), QStringLiteral("http://t/gen"));
    // Namespaces are declared after the root is created but before its first child, while the
    // root's start tag can still take attributes. The xsi prefix is needed by defineNulo, which
    // writes xsi:nil.
    doc.declaraNamespace(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    raiz.defineAtributo(QStringLiteral("v"), valor);
    NoXml prest = raiz.adicionaFilho(QStringLiteral("PrestacaoContas"));
    prest.adicionaFilho(QStringLiteral("nome"), valor);
    prest.adicionaFilho(QStringLiteral("vazio"), QString());
    // Starting this sibling completes PrestacaoContas: when streaming, `prest` can take no more
    // children from here on.
    NoXml e = raiz.adicionaFilho(QStringLiteral("Empenho"));
    e.adicionaFilhoInteiro(QStringLiteral("codigo"), -42);
    NoXml orgao = e.adicionaFilho(QStringLiteral("Orgao"));
    orgao.adicionaFilho(QStringLiteral("gen:cnpj"), QStringLiteral("00000000000000"));
    NoXml fundo = orgao.adicionaFilho(QStringLiteral("gen:fundo"));
    // A child without a prefix, under a parent whose prefix differs from the root's: both modes
    // must choose the same one.
    fundo.adicionaFilho(QStringLiteral("mais"), valor);
    fundo.adicionaFilho(QStringLiteral("nada"));
    // Going back to `e` after two deeper levels makes the streaming writer close gen:fundo and
    // Orgao before this element.
    e.adicionaFilhoFlutuante(QStringLiteral("percentual"), 12.5);
    // The nil mark comes after the element was created, so its start tag cannot be finished at
    // creation.
    e.adicionaFilho(QStringLiteral("naContrato")).defineNulo();
    NoXml texto = e.adicionaFilho(QStringLiteral("historico"));
    texto.defineTexto(valor);
    // Text is set twice on one element; both modes have to treat the second call alike.
    texto.defineTexto(QStringLiteral(" & mais"));
    raiz.adicionaFilho(QStringLiteral("Retencao"));
}

} // namespace

void TstDocumentoXml::cabecalhoEPrefixos()
{
    DocumentoXml doc;
    doc.adicionaComentario(QStringLiteral("VARDELO SOC. CIVIL LTDA - SOFTWARE"));
    // The ampersand stays as it is in a comment, where XML recognises no entities, while the same
    // character in element text below becomes &amp;.
    doc.adicionaComentario(QStringLiteral("ENVIADO POR: Maria & José"));
    doc.defineDeclaracao(QStringLiteral("1.0"), QStringLiteral("utf-8"));
    NoXml raiz = doc.criaRaiz(QStringLiteral("aux:CadastrosAuxiliares"), QStringLiteral("http://t/aux"));
    doc.declaraNamespace(QStringLiteral("gen"), QStringLiteral("http://t/gen"));
    doc.declaraNamespace(QStringLiteral("xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    NoXml prest = raiz.adicionaFilho(QStringLiteral("PrestacaoContas"));
    prest.adicionaFilho(QStringLiteral("nomeUnidGestora"), QStringLiteral("CÂMARA & CIA <1>"));
    prest.adicionaFilho(QStringLiteral("versaoXml"), QStringLiteral("0"));
    NoXml orc = raiz.adicionaFilho(QStringLiteral("Orcamento"));
    orc.adicionaFilho(QStringLiteral("gen:numero"), QStringLiteral("12"));
    // A null string gives an empty element without xsi:nil; only defineNulo adds that attribute.
    orc.adicionaFilho(QStringLiteral("vazio"), QString());
    orc.adicionaFilho(QStringLiteral("grupo")).defineNulo();
    // The name was given without a prefix and took the root's, and the handle reports the full
    // name.
    QCOMPARE(prest.nome(), QStringLiteral("aux:PrestacaoContas"));
    const QByteArray esperado =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<!--VARDELO SOC. CIVIL LTDA - SOFTWARE-->\n"
        "<!--ENVIADO POR: Maria & José-->\n"
        "<aux:CadastrosAuxiliares xmlns:aux=\"http://t/aux\" xmlns:gen=\"http://t/gen\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "  <aux:PrestacaoContas>\n"
        "    <aux:nomeUnidGestora>CÂMARA &amp; CIA &lt;1&gt;</aux:nomeUnidGestora>\n"
        "    <aux:versaoXml>0</aux:versaoXml>\n"
        "  </aux:PrestacaoContas>\n"
        "  <aux:Orcamento>\n"
        "    <gen:numero>12</gen:numero>\n"
        "    <aux:vazio/>\n"
        "    <aux:grupo xsi:nil=\"true\"/>\n"
        "  </aux:Orcamento>\n"
        "</aux:CadastrosAuxiliares>\n";
    QCOMPARE(doc.texto(), esperado);
    // The prefix emp was never declared here, so the element would not be namespace-valid and is
    // refused.
    QVERIFY_THROWS_EXCEPTION(Excecao, raiz.adicionaFilho(QStringLiteral("emp:nada")));
}

void TstDocumentoXml::valores_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inteiro") << 10.0 << "10";
    QTest::newRow("meio") << 12.5 << "12.5";
    // 1234.56 has no exact binary form; the text must be the short decimal, not the digits of the
    // nearest double.
    QTest::newRow("centavos") << 1234.56 << "1234.56";
    QTest::newRow("décimo") << 0.1 << "0.1";
    QTest::newRow("negativo") << -3.25 << "-3.25";
    // Fourteen digits must be written in full: common default formatting with six significant
    // digits would turn to an exponent.
    QTest::newRow("grande") << 12345678901234.0 << "12345678901234";
    QTest::newRow("zero") << 0.0 << "0";
}

void TstDocumentoXml::valores()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    DocumentoXml doc;
    NoXml r = doc.criaRaiz(QStringLiteral("a:r"), QStringLiteral("http://t/a"));
    r.adicionaFilhoFlutuante(QStringLiteral("v"), valor);
    r.adicionaFilhoInteiro(QStringLiteral("i"), -42);
    const QString t = QString::fromUtf8(doc.texto());
    // The tags are part of the search, so an expected "10" cannot match inside a longer number
    // such as 100.
    QVERIFY2(t.contains(QStringLiteral("<a:v>") + texto + QStringLiteral("</a:v>")), qPrintable(t));
    QVERIFY(t.contains(QStringLiteral("<a:i>-42</a:i>")));
}

void TstDocumentoXml::salvaInteiro()
{
    QTemporaryDir dir;
    DocumentoXml doc;
    doc.criaRaiz(QStringLiteral("a:r"), QStringLiteral("http://t/a"));
    const QString arquivo = dir.filePath(QStringLiteral("x.xml"));
    doc.salva(arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), doc.texto());
    // The folder `nao` does not exist; saving must report that instead of returning quietly.
    QVERIFY_THROWS_EXCEPTION(Excecao, doc.salva(dir.filePath(QStringLiteral("nao/existe.xml"))));
}

void TstDocumentoXml::valoresQueXmlNaoAceita_data()
{
    // The shared table has to supply the columns valor, texto and comentario, which the test
    // fetches by name.
    tabelaValoresXml();
}

void TstDocumentoXml::valoresQueXmlNaoAceita()
{
    QFETCH(QString, valor);
    QFETCH(QString, texto);
    QFETCH(QString, comentario);
    DocumentoXml doc;
    // The same value goes into a comment, an attribute and an element. The comment has its own
    // expected column because XML restricts comments differently, for example by forbidding a
    // double hyphen.
    doc.adicionaComentario(valor);
    NoXml raiz = doc.criaRaiz(QStringLiteral("emp:EmpenhoseRP"), QStringLiteral("http://t/emp"));
    raiz.defineAtributo(QStringLiteral("v"), valor);
    raiz.adicionaFilho(QStringLiteral("t"), valor);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("EmpenhoseRP.xml"));
    doc.salva(arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Reading the file back shows that it is well formed and what a reader receives, which a
    // comparison of raw text would not.
    const DocumentoLido lido = leDocumentoXml(f.readAll());
    QVERIFY2(lido.bemFormado, qPrintable(lido.erro));
    QCOMPARE(lido.comentario, comentario);
    QCOMPARE(lido.atributo, texto);
    QCOMPARE(lido.texto, texto);
}

void TstDocumentoXml::emFluxoOsMesmosBytes_data()
{
    tabelaValoresXml();
    // The two empty strings only fill the columns texto and comentario; this test fetches nothing
    // but valor.
    QTest::newRow("marcação e quebras") << QStringLiteral("<a> & \"b\" 'c'\r\n\td") << QString() << QString();
    QTest::newRow("acentos e fora do plano básico")
        << QStringLiteral("SAÚDE — ") + QString::fromUcs4(U"\U0001F600") << QString() << QString();
    QTest::newRow("vazio") << QString() << QString() << QString();
}

void TstDocumentoXml::emFluxoOsMesmosBytes()
{
    QFETCH(QString, valor);
    DocumentoXml memoria;
    constroi(memoria, valor);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("EmpenhoseRP.xml"));
    {
        DocumentoXml fluxo(arquivo);
        constroi(fluxo, valor);
        // Nothing may be visible at the target path before conclui(), so nobody can pick up half a
        // document.
        QVERIFY(!QFile::exists(arquivo));
        fluxo.conclui();
    }
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), memoria.texto());
}

void TstDocumentoXml::emFluxoSoParaDiante()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("x.xml"));
    QFile anterior(arquivo);
    QVERIFY(anterior.open(QIODevice::WriteOnly));
    QVERIFY(anterior.write("anterior") == 8);
    anterior.close();
    {
        DocumentoXml doc(arquivo);
        NoXml raiz = doc.criaRaiz(QStringLiteral("a:r"), QStringLiteral("http://t/a"));
        NoXml primeiro = raiz.adicionaFilho(QStringLiteral("primeiro"));
        // Adding this second child completes `primeiro`, which is why `primeiro` refuses a child
        // just below.
        NoXml comTexto = raiz.adicionaFilho(QStringLiteral("t"), QStringLiteral("x"));
        // an element completed, a child where text is, an attribute after
        // content, a prefix not declared: refused, never written out of place
        QVERIFY_THROWS_EXCEPTION(Excecao, primeiro.adicionaFilho(QStringLiteral("tarde")));
        QVERIFY_THROWS_EXCEPTION(Excecao, comTexto.adicionaFilho(QStringLiteral("filho")));
        QVERIFY_THROWS_EXCEPTION(Excecao, raiz.defineAtributo(QStringLiteral("v"), QStringLiteral("1")));
        QVERIFY_THROWS_EXCEPTION(Excecao, raiz.adicionaFilho(QStringLiteral("emp:nada")));
        // A streaming document does not keep its content, so it cannot return it as text.
        QVERIFY_THROWS_EXCEPTION(Excecao, doc.texto());
        // given up before its end: the previous file stays whole
    }
    // Opening by path again reads whatever file is there now, so a replaced or truncated file
    // would be noticed.
    QVERIFY(anterior.open(QIODevice::ReadOnly));
    QCOMPARE(anterior.readAll(), QByteArray("anterior"));
}

QTEST_GUILESS_MAIN(TstDocumentoXml)
#include "tst_documentoxml.moc"
