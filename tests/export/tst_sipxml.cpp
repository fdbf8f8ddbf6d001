// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The forward-only XML writer, byte for byte.
#include "leituraxml.h"
#include "listagravada.h"
#include "excecoes.h"
#include "usipxmlsaxbuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <libxml/parser.h>

class TstSipXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentoIndentado();
    void semIndentacaoNemDeclaracao();
    void escapes();
    void codificacoes_data();
    void codificacoes();
    void ansiSemOCaractere();
    void valoresQueXmlNaoAceita_data();
    void valoresQueXmlNaoAceita();
    void excecoes();
    void arquivoSoNoFim();
};

void TstSipXml::documentoIndentado()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LancamentosContabeis.xml"));
    TSipXmlSaxBuilder w(arquivo);
    w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8)
        .useIndentation()
        .comment(QStringLiteral("ENTIDADE: PREFEITURA"))
        .comment(QStringLiteral("ENVIADO POR: Maria"))
        .beginTag(QStringLiteral("lan:LancamentosContabeis"))
        .tagAttribute(QStringLiteral("xmlns:lan"), QStringLiteral("http://x/lan"))
        .tagAttribute(QStringLiteral("xmlns:gen"), QStringLiteral("http://x/gen"))
        .beginTag(QStringLiteral("lan:LancamentoContabil"))
        .beginTag(QStringLiteral("gen:Numero"))
        .tagText(QStringLiteral("1"))
        .endTag(QStringLiteral("gen:Numero"))
        .beginTag(QStringLiteral("lan:Vazio"))
        .endTag(QStringLiteral("lan:Vazio"))
        .beginTag(QStringLiteral("lan:SoAtributo"))
        .tagAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true"))
        .endTag(QStringLiteral("qualquer nome"))
        .beginTag(QStringLiteral("gen:Texto"))
        .tagText(QString())
        .endTag(QStringLiteral("gen:Texto"))
        .beginTag(QStringLiteral("lan:Item"))
        .beginTag(QStringLiteral("cc:Valor"))
        .tagText(QStringLiteral("0000000000010.50"))
        .endTag(QStringLiteral("cc:Valor"))
        .endTag(QStringLiteral("lan:Item"))
        .endTag(QStringLiteral("lan:LancamentoContabil"))
        .endTag(QStringLiteral("lan:LancamentosContabeis"));
    w.writeToFile();
    const QByteArray esperado =
        "\xEF\xBB\xBF"
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<!--ENTIDADE: PREFEITURA-->\r\n"
        "<!--ENVIADO POR: Maria-->\r\n"
        "<lan:LancamentosContabeis xmlns:lan=\"http://x/lan\" xmlns:gen=\"http://x/gen\">\r\n"
        "\t<lan:LancamentoContabil>\r\n"
        "\t\t<gen:Numero>1</gen:Numero>\r\n"
        "\t\t<lan:Vazio/>\r\n"
        "\t\t<lan:SoAtributo xsi:nil=\"true\"/>\r\n"
        "\t\t<gen:Texto></gen:Texto>\r\n"
        "\t\t<lan:Item>\r\n"
        "\t\t\t<cc:Valor>0000000000010.50</cc:Valor>\r\n"
        "\t\t</lan:Item>\r\n"
        "\t</lan:LancamentoContabil>\r\n"
        "</lan:LancamentosContabeis>";
    QCOMPARE(leArquivo(arquivo), esperado);
}

void TstSipXml::semIndentacaoNemDeclaracao()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("a.xml"));
    TSipXmlSaxBuilder w(arquivo);
    w.comment(QStringLiteral("c")).beginTag(QStringLiteral("r")).beginTag(QStringLiteral("a")).tagText(QStringLiteral("Ação – ok"))
        .endTag(QString()).beginTag(QStringLiteral("b")).endTag(QString()).endTag(QString());
    w.writeToFile();
    QCOMPARE(leArquivo(arquivo), QByteArray("\xEF\xBB\xBF\r\n<!--c--><r><a>A\xC3\xA7\xC3\xA3o \xE2\x80\x93 ok</a><b/></r>"));
}

void TstSipXml::escapes()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("e.xml"));
    TSipXmlSaxBuilder w(arquivo);
    w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8)
        .beginTag(QStringLiteral("r"))
        .tagAttribute(QStringLiteral("a"), QStringLiteral("x\"y<z&"))
        .beginTag(QStringLiteral("t"))
        .tagText(QStringLiteral("A&B <C> D&&E \"q\""))
        .endTag(QString())
        .endTag(QString());
    QCOMPARE(w.buffer(), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"x&quot;y&lt;z&amp;\">"
                                    "<t>A&amp;B &lt;C&gt; D&amp;&amp;E \"q\"</t></r>"));
    w.writeToFile();
    // the file stays well-formed
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    QVERIFY(doc);
    xmlFreeDoc(doc);
}

Q_DECLARE_METATYPE(ISipXmlSaxBuilder::Codificacao)

void TstSipXml::codificacoes_data()
{
    QTest::addColumn<ISipXmlSaxBuilder::Codificacao>("codificacao");
    QTest::addColumn<QByteArray>("esperado");
    const QByteArray corpo = "\r\n<!--Atenção-->\r\n<r a=\"ç&amp;&quot;€\">\r\n\t<t>Ação – € &lt;ok&gt;</t>\r\n\t<v/>\r\n</r>";
    QTest::newRow("UTF-8") << ISipXmlSaxBuilder::Codificacao::Utf8
                           << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo;
    // the ANSI code page is Windows-1252, though the declaration names ISO-8859-2, and has no BOM
    QTest::newRow("ANSI") << ISipXmlSaxBuilder::Codificacao::Ansi
                          << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<!--Aten\xE7\xE3o-->\r\n"
                                        "<r a=\"\xE7&amp;&quot;\x80\">\r\n\t<t>A\xE7\xE3o \x96 \x80 &lt;ok&gt;</t>\r\n\t<v/>\r\n</r>");
    QTest::newRow("outra") << ISipXmlSaxBuilder::Codificacao::Outra << "\xEF\xBB\xBF" + corpo;
}

void TstSipXml::codificacoes()
{
    QFETCH(ISipXmlSaxBuilder::Codificacao, codificacao);
    QFETCH(QByteArray, esperado);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("c.xml"));
    TSipXmlSaxBuilder w(arquivo);
    w.declareEncoding(codificacao)
        .useIndentation()
        .comment(QStringLiteral("Atenção"))
        .beginTag(QStringLiteral("r"))
        .tagAttribute(QStringLiteral("a"), QStringLiteral("ç&\"€"))
        .beginTag(QStringLiteral("t"))
        .tagText(QStringLiteral("Ação – € <ok>"))
        .endTag(QString())
        .beginTag(QStringLiteral("v"))
        .endTag(QString())
        .endTag(QString());
    w.writeToFile();
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), esperado);
}

void TstSipXml::ansiSemOCaractere()
{
    // a character the code page lacks is an error, never a "?" in the file
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("c.xml"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    try {
        TSipXmlSaxBuilder w(arquivo);
        w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Ansi)
            .beginTag(QStringLiteral("r"))
            .tagText(QStringLiteral("\u03A9"))
            .endTag(QString());
        w.writeToFile();
        QFAIL("no exception");
    } catch (const ErroConversao& e) {
        QVERIFY2(e.mensagem().contains(QStringLiteral("U+03A9")), qPrintable(e.mensagem()));
    }
    QCOMPARE(leArquivo(arquivo), QByteArray("anterior"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.xml")});
}

void TstSipXml::valoresQueXmlNaoAceita_data()
{
    tabelaValoresXml();
}

void TstSipXml::valoresQueXmlNaoAceita()
{
    QFETCH(QString, valor);
    QFETCH(QString, texto);
    QFETCH(QString, comentario);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LancamentosContabeis.xml"));
    TSipXmlSaxBuilder w(arquivo);
    w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8)
        .useIndentation()
        .comment(valor)
        .beginTag(QStringLiteral("r"))
        .tagAttribute(QStringLiteral("v"), valor)
        .beginTag(QStringLiteral("t"))
        .tagText(valor)
        .endTag(QString())
        .endTag(QString());
    w.writeToFile();
    const DocumentoLido lido = leDocumentoXml(leArquivo(arquivo));
    QVERIFY2(lido.bemFormado, qPrintable(lido.erro));
    QCOMPARE(lido.comentario, comentario);
    QCOMPARE(lido.atributo, texto);
    QCOMPARE(lido.texto, texto);
}

void TstSipXml::excecoes()
{
    TSipXmlSaxBuilder w(QStringLiteral("/nao/existe/x.xml"));
    w.beginTag(QStringLiteral("r")).beginTag(QStringLiteral("a")).tagText(QStringLiteral("v"));
    try {
        w.tagAttribute(QStringLiteral("x"), QStringLiteral("1"));
        QFAIL("attribute after content");
    } catch (const Excecao& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    }
    w.endTag(QString()).endTag(QString());
    const QByteArray antes = w.buffer();
    try {
        w.endTag(QString());
        QFAIL("nothing open");
    } catch (const Excecao& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("TSipXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    }
    QVERIFY_THROWS_EXCEPTION(Excecao, w.tagText(QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(Excecao, w.tagAttribute(QStringLiteral("x"), QStringLiteral("1")));
    QCOMPARE(w.buffer(), antes); // a refused call writes nothing
    QVERIFY_THROWS_EXCEPTION(Excecao, w.writeToFile());
}

void TstSipXml::arquivoSoNoFim()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("l.xml"));
    {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    TSipXmlSaxBuilder w(arquivo);
    w.beginTag(QStringLiteral("r"));
    QCOMPARE(leArquivo(arquivo), QByteArray("anterior")); // nothing touches the file until it is written
    w.endTag(QString());
    w.writeToFile();
    QCOMPARE(leArquivo(arquivo), QByteArray("\xEF\xBB\xBF<r/>"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left behind
}

QTEST_GUILESS_MAIN(TstSipXml)
#include "tst_sipxml.moc"
