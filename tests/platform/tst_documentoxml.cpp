// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The XML document layer: prefixes and namespaces, values, nil groups, the
// saved text.
#include "documentoxml.h"
#include "excecoes.h"
#include "leituraxml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstDocumentoXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cabecalhoEPrefixos();
    void valores_data();
    void valores();
    void salvaInteiro();
    void valoresQueXmlNaoAceita_data();
    void valoresQueXmlNaoAceita();
};

void TstDocumentoXml::cabecalhoEPrefixos()
{
    DocumentoXml doc;
    doc.adicionaComentario(QStringLiteral("VARDELO SOC. CIVIL LTDA - SOFTWARE"));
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
    orc.adicionaFilho(QStringLiteral("vazio"), QString());
    orc.adicionaFilho(QStringLiteral("grupo")).defineNulo();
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
    QVERIFY_THROWS_EXCEPTION(Excecao, raiz.adicionaFilho(QStringLiteral("emp:nada")));
}

void TstDocumentoXml::valores_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("inteiro") << 10.0 << "10";
    QTest::newRow("meio") << 12.5 << "12.5";
    QTest::newRow("centavos") << 1234.56 << "1234.56";
    QTest::newRow("décimo") << 0.1 << "0.1";
    QTest::newRow("negativo") << -3.25 << "-3.25";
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
    QVERIFY_THROWS_EXCEPTION(Excecao, doc.salva(dir.filePath(QStringLiteral("nao/existe.xml"))));
}

void TstDocumentoXml::valoresQueXmlNaoAceita_data()
{
    tabelaValoresXml();
}

void TstDocumentoXml::valoresQueXmlNaoAceita()
{
    QFETCH(QString, valor);
    QFETCH(QString, texto);
    QFETCH(QString, comentario);
    DocumentoXml doc;
    doc.adicionaComentario(valor);
    NoXml raiz = doc.criaRaiz(QStringLiteral("emp:EmpenhoseRP"), QStringLiteral("http://t/emp"));
    raiz.defineAtributo(QStringLiteral("v"), valor);
    raiz.adicionaFilho(QStringLiteral("t"), valor);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("EmpenhoseRP.xml"));
    doc.salva(arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const DocumentoLido lido = leDocumentoXml(f.readAll());
    QVERIFY2(lido.bemFormado, qPrintable(lido.erro));
    QCOMPARE(lido.comentario, comentario);
    QCOMPARE(lido.atributo, texto);
    QCOMPARE(lido.texto, texto);
}

QTEST_GUILESS_MAIN(TstDocumentoXml)
#include "tst_documentoxml.moc"
