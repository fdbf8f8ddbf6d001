// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The forward-only XML writer, byte for byte.
#include "ajudasteste.h"
#include "leituraxml.h"
#include "listagravada.h"
#include "excecoes.h"
#include "restricoesarquivo.h"
#include "usipxmlsaxbuilder.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <libxml/parser.h>

#include <functional>

namespace {

/// What the writer hands over: how much, its hash, the largest block at
/// once; the bytes themselves only when asked to keep them.
class SaidaContada : public SaidaXml {
public:
    // With guarda false only the counts, the hash and the largest block are kept, so a very large
    // document can be checked without holding it in memory. The bytes member then stays empty and
    // must not be compared.
    explicit SaidaContada(bool guarda = true) : m_guarda(guarda) {}
    void escreve(QByteArrayView b) override
    {
        // A block handed over after conclui() fails the running test. QVERIFY only returns from
        // this function, so the late block is not counted and the writer carries on.
        QVERIFY(!concluida);
        total += b.size();
        maiorBloco = qMax(maiorBloco, b.size());
        hash.addData(b);
        if (m_guarda)
            bytes += b;
    }
    void conclui() override { concluida = true; }

    QByteArray bytes;
    // The hash depends on the bytes and their order, not on how they are split, so it can be
    // compared with one fed in parts of other sizes.
    QCryptographicHash hash{QCryptographicHash::Sha256};
    qsizetype total = 0;
    qsizetype maiorBloco = 0;
    bool concluida = false;

private:
    bool m_guarda;
};

// The control character must stay last and single: bytesDoGrande chops exactly one UTF-16 unit to
// get the text the writer is expected to give.
QString textoDoItem(int i)
{
    // two-, three- and four-byte characters, escapes and a control XML cannot carry
    return QStringLiteral("Ação – \U0001F600 nº %1 & \"x\" <y>\u0001").arg(i);
}

/// A document of three elements per item and the root, the way the
/// entries file is written.
void escreveGrande(ISipXmlSaxBuilder& w, int itens)
{
    // Closes each element it opens but never calls writeToFile, so callers can look at the output,
    // or drop the writer, between the last endTag and the save.
    w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8)
        .useIndentation()
        .comment(QStringLiteral("ENVIADO POR: Maria"))
        .beginTag(QStringLiteral("lan:LancamentosContabeis"))
        .tagAttribute(QStringLiteral("xmlns:lan"), QStringLiteral("http://x/lan"));
    for (int i = 0; i < itens; ++i) {
        // For i = 5 the attribute value is 5"<& and must come out as 5&quot;&lt;&amp;, so the
        // three attribute escapes are met in each item.
        w.beginTag(QStringLiteral("lan:LancamentoContabil"))
            .tagAttribute(QStringLiteral("n"), QStringLiteral("%1\"<&").arg(i))
            .beginTag(QStringLiteral("gen:nome"))
            .tagText(textoDoItem(i))
            .endTag(QStringLiteral("gen:nome"))
            .beginTag(QStringLiteral("gen:vazio"))
            .endTag(QStringLiteral("gen:vazio"))
            .endTag(QStringLiteral("lan:LancamentoContabil"));
    }
    w.endTag(QStringLiteral("lan:LancamentosContabeis"));
}

/// The bytes escreveGrande gives, a part at a time; returns how many.
qsizetype bytesDoGrande(int itens, const std::function<void(QByteArrayView)>& parte)
{
    qsizetype total = 0;
    // Hands over each part and counts it in the same step, so the returned size always matches
    // what the callback received.
    const auto poe = [&](const QByteArray& b) {
        parte(b);
        total += b.size();
    };
    // Line breaks come before each element, not after it, so the root's start tag ends this part
    // and the document itself ends without a line break.
    poe("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!--ENVIADO POR: Maria-->\r\n"
        "<lan:LancamentosContabeis xmlns:lan=\"http://x/lan\">");
    // itens must be at least 1: the part above already closes the root's start tag with ">", while
    // the writer gives an element without content as a self-closed tag.
    for (int i = 0; i < itens; ++i) {
        QString texto = textoDoItem(i);
        // Drops the trailing U+0001, which the writer leaves out of the file.
        texto.chop(1);
        // The ampersand has to be replaced first. Done last, it would also hit the one in "&lt;"
        // and turn it into "&amp;lt;".
        texto.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        texto.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
        // Quotes are escaped in the attribute but stay as they are in the text. gen:vazio is
        // self-closed because it never gets a tagText.
        poe("\r\n\t<lan:LancamentoContabil n=\"" + QByteArray::number(i) + "&quot;&lt;&amp;\">\r\n\t\t<gen:nome>" + texto.toUtf8()
            + "</gen:nome>\r\n\t\t<gen:vazio/>\r\n\t</lan:LancamentoContabil>");
    }
    poe("\r\n</lan:LancamentosContabeis>");
    return total;
}

} // namespace

// QTest pairs each slot ending in _data with the slot of the same name without the suffix, so the
// two have to be renamed together. The tests share no state: each makes its own writer and output.
class TstSipXml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void documentoIndentado();
    void semIndentacaoNemDeclaracao();
    void escapes();
    void nomesMontadosNaHora();
    void elementoDeValor_data();
    void elementoDeValor();
    void codificacoes_data();
    void codificacoes();
    void ansiSemOCaractere();
    void valoresQueXmlNaoAceita_data();
    void valoresQueXmlNaoAceita();
    void excecoes();
    void documentoGrande_data();
    void documentoGrande();
    void falhaAoGravar_data();
    void falhaAoGravar();
    void semWriteToFile_data();
    void semWriteToFile();
    void arquivoSoNoFim();
};

void TstSipXml::documentoIndentado()
{
    // Declared before the writer, so the writer is destroyed first, while the folder still exists.
    // The folder and its contents go away with this object.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LancamentosContabeis.xml"));
    TSipXmlSaxBuilder w(arquivo);
    // endTag closes the innermost open element whatever name it is given: "qualquer nome" closes
    // lan:SoAtributo here, and other tests pass an empty QString.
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
    // Calling tagText with an empty string is not the same as not calling it: gen:Texto gets a
    // start and an end tag, lan:Vazio is self-closed. An end tag goes on its own line only after
    // child elements; after text it stays on the same line.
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
    // Without declareEncoding the output is still UTF-8 with a BOM, but has no declaration. The
    // line break before a comment does not depend on useIndentation; the ones before elements do.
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
    w.writeToFile();
    // In "D&&E" each ampersand is escaped on its own. The double quote becomes &quot; in the
    // attribute, where it would end the value, and stays plain in the text.
    QCOMPARE(leArquivo(arquivo), QByteArray("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r a=\"x&quot;y&lt;z&amp;\">"
                                            "<t>A&amp;B &lt;C&gt; D&amp;&amp;E \"q\"</t></r>"));
    // the file stays well-formed
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    // xmlReadFile gives null for a document that is not well-formed, since no recovery option is
    // passed. A returned document belongs to the caller and has to be freed.
    QVERIFY(doc);
    xmlFreeDoc(doc);
}

void TstSipXml::nomesMontadosNaHora()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("n.xml"));
    TSipXmlSaxBuilder w(arquivo);
    w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8).beginTag(QStringLiteral("r"));
    QByteArray esperado("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><r>");
    // Seven names, e0 to e6, come back over and over, so i = 8 must give <e1>8</e1>. A writer that
    // recognized a name by the address of its characters alone would write an earlier name here.
    for (int i = 0; i < 3000; ++i) {
        // each name is freed before the next is made, so the next one's
        // characters come to lie where an earlier, different one's did
        const QString nome = QStringLiteral("e") + QString::number(i % 7);
        w.beginTag(nome).tagText(QString::number(i)).endTag(nome);
        const QByteArray n = "e" + QByteArray::number(i % 7);
        esperado += "<" + n + ">" + QByteArray::number(i) + "</" + n + ">";
    }
    w.endTag(QStringLiteral("r"));
    w.writeToFile();
    QCOMPARE(leArquivo(arquivo), esperado + "</r>");
}

// Stands outside any namespace and ahead of the first addColumn and QFETCH that use the enum,
// because it specializes a meta-type template, which cannot be done after that template is first
// used.
Q_DECLARE_METATYPE(ISipXmlSaxBuilder::Codificacao)

void TstSipXml::elementoDeValor_data()
{
    QTest::addColumn<ISipXmlSaxBuilder::Codificacao>("codificacao");
    QTest::addColumn<bool>("indentado");
    QTest::addColumn<int>("niveis");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("nomesAntes"); // names kept before: past the writer's limit, names are encoded each time
    const auto utf8 = ISipXmlSaxBuilder::Codificacao::Utf8;
    QTest::newRow("raiz") << utf8 << true << 0 << QStringLiteral("1") << 0;
    QTest::newRow("um nível") << utf8 << true << 1 << QStringLiteral("0000000000010.50") << 0;
    QTest::newRow("três níveis") << utf8 << true << 3 << QStringLiteral("x") << 0;
    QTest::newRow("vinte níveis") << utf8 << true << 20 << QStringLiteral("x") << 0;
    QTest::newRow("sem indentação") << utf8 << false << 2 << QStringLiteral("x") << 0;
    // An empty value must still give a start and an end tag, as tagText with an empty string does,
    // not a self-closed element.
    QTest::newRow("vazio") << utf8 << true << 2 << QString() << 0;
    QTest::newRow("escapes e acentos") << utf8 << true << 2 << QStringLiteral("Ação & <b> \"q\" \U0001F600\u0001") << 0;
    // The text may hold only characters found in Windows-1252; another one would make the writer
    // throw instead of giving bytes to compare.
    QTest::newRow("ANSI") << ISipXmlSaxBuilder::Codificacao::Ansi << true << 2 << QStringLiteral("Ação & € <b>") << 0;
    QTest::newRow("nome não guardado") << utf8 << true << 2 << QStringLiteral("v") << 1100;
}

void TstSipXml::elementoDeValor()
{
    // one call writes what beginTag, tagText and endTag write, and leaves the
    // writer where they leave it: the next elements line up alike
    QFETCH(ISipXmlSaxBuilder::Codificacao, codificacao);
    QFETCH(bool, indentado);
    QFETCH(int, niveis);
    QFETCH(QString, texto);
    QFETCH(int, nomesAntes);
    // Builds the same document both ways; only the calls that write cc:valor differ, so any
    // difference in the bytes comes from tagValue.
    const auto escreve = [&](bool numaChamada) {
        SaidaContada saida;
        TSipXmlSaxBuilder w(saida);
        w.declareEncoding(codificacao);
        if (indentado)
            w.useIndentation();
        // Each name is different, n0 to n1099 in the last row, because a repeated name would not
        // add to the names the writer keeps.
        for (int i = 0; i < nomesAntes; ++i)
            w.tagValue(QStringLiteral("n") + QString::number(i), QString());
        for (int i = 0; i < niveis; ++i)
            w.beginTag(QStringLiteral("nivel%1").arg(i));
        // Two in a row, so the value element is written both as the first child and after a
        // sibling. With niveis 0 they are top-level elements side by side, which is enough here
        // since the bytes are only compared, never parsed.
        for (int vez = 0; vez < 2; ++vez) {
            const QString nome = QStringLiteral("cc:valor");
            if (numaChamada)
                w.tagValue(nome, texto);
            else
                w.beginTag(nome).tagText(texto).endTag(nome);
        }
        // Shows the state left behind: if tagValue left the depth wrong by one, the tabs before
        // this element would differ.
        w.beginTag(QStringLiteral("depois")).endTag(QString());
        for (int i = 0; i < niveis; ++i)
            w.endTag(QString());
        w.writeToFile();
        return saida.bytes;
    };
    const QByteArray esperado = escreve(false);
    // Without this, two empty outputs would count as equal and the test would pass with nothing
    // written.
    QVERIFY(esperado.contains("cc:valor"));
    QCOMPARE(escreve(true), esperado);
}

void TstSipXml::codificacoes_data()
{
    QTest::addColumn<ISipXmlSaxBuilder::Codificacao>("codificacao");
    QTest::addColumn<QByteArray>("esperado");
    // Used by the two rows written in UTF-8. It starts with a line break because the comment comes
    // first, with or without a declaration before it.
    const QByteArray corpo = "\r\n<!--Atenção-->\r\n<r a=\"ç&amp;&quot;€\">\r\n\t<t>Ação – € &lt;ok&gt;</t>\r\n\t<v/>\r\n</r>";
    QTest::newRow("UTF-8") << ISipXmlSaxBuilder::Codificacao::Utf8
                           << "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + corpo;
    // the ANSI code page is Windows-1252, though the declaration names ISO-8859-2, and has no BOM
    QTest::newRow("ANSI") << ISipXmlSaxBuilder::Codificacao::Ansi
                          << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\r\n<!--Aten\xE7\xE3o-->\r\n"
                                        "<r a=\"\xE7&amp;&quot;\x80\">\r\n\t<t>A\xE7\xE3o \x96 \x80 &lt;ok&gt;</t>\r\n\t<v/>\r\n</r>");
    // This value leaves out the declaration but keeps the BOM and the UTF-8 bytes.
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
    // Gives the failing writer something to lose: the earlier content must still be there at the
    // end.
    criaArquivo(arquivo, "anterior");
    TSipXmlSaxBuilder w(arquivo);
    w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Ansi).beginTag(QStringLiteral("r"));
    // The error is accepted from tagText, endTag or writeToFile, so the test does not fix the
    // moment at which the text is converted.
    try {
        w.tagText(QStringLiteral("\u03A9")).endTag(QString());
        w.writeToFile();
        QFAIL("no exception");
    } catch (const ErroConversao& e) {
        QVERIFY2(e.mensagem().contains(QStringLiteral("U+03A9")), qPrintable(e.mensagem()));
    }
    // nor is the document saved without it
    QVERIFY_THROWS_EXCEPTION(Excecao, w.endTag(QString()));
    QVERIFY_THROWS_EXCEPTION(Excecao, w.writeToFile());
    QCOMPARE(leArquivo(arquivo), QByteArray("anterior"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("c.xml")});
}

void TstSipXml::valoresQueXmlNaoAceita_data()
{
    // The shared table has to provide the columns valor, texto and comentario, which the test
    // fetches by name.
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
    // The same value goes through the comment, the attribute and the text. The comment has its own
    // expected result because XML has no escapes inside comments and does not allow "--" there.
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
    // Parsed back instead of compared byte by byte, so what counts is the value a reader gets, not
    // the way it was escaped.
    const DocumentoLido lido = leDocumentoXml(leArquivo(arquivo));
    QVERIFY2(lido.bemFormado, qPrintable(lido.erro));
    QCOMPARE(lido.comentario, comentario);
    QCOMPARE(lido.atributo, texto);
    QCOMPARE(lido.texto, texto);
}

void TstSipXml::excecoes()
{
    SaidaContada saida;
    TSipXmlSaxBuilder w(saida);
    // Leaves two elements open with text already written, a state in which neither an attribute
    // nor an encoding can be accepted any more.
    w.beginTag(QStringLiteral("r")).beginTag(QStringLiteral("a")).tagText(QStringLiteral("v"));
    try {
        w.tagAttribute(QStringLiteral("x"), QStringLiteral("1"));
        QFAIL("attribute after content");
    } catch (const Excecao& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    }
    QVERIFY_THROWS_EXCEPTION(Excecao, w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Ansi)); // after content
    // The refused calls above leave the writer usable: both elements still close and the document
    // is saved. A failed conversion or a failed save, in the other tests, ends the writer for
    // good.
    w.endTag(QString()).endTag(QString());
    try {
        w.endTag(QString());
        QFAIL("nothing open");
    } catch (const Excecao& e) {
        QCOMPARE(e.mensagem(), QStringLiteral("TSipXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    }
    QVERIFY_THROWS_EXCEPTION(Excecao, w.tagText(QStringLiteral("x")));
    QVERIFY_THROWS_EXCEPTION(Excecao, w.tagAttribute(QStringLiteral("x"), QStringLiteral("1")));
    w.writeToFile();
    QCOMPARE(saida.bytes, QByteArray("\xEF\xBB\xBF<r><a>v</a></r>")); // a refused call writes nothing
    QVERIFY(saida.concluida);
    // once written, the document takes nothing more
    QVERIFY_THROWS_EXCEPTION(Excecao, w.beginTag(QStringLiteral("r")));
    QVERIFY_THROWS_EXCEPTION(Excecao, w.writeToFile());
    QCOMPARE(saida.bytes, QByteArray("\xEF\xBB\xBF<r><a>v</a></r>"));

    // A missing folder is not reported by the constructor or by the calls for this short document;
    // the error comes out of writeToFile.
    TSipXmlSaxBuilder semPasta(QStringLiteral("/nao/existe/x.xml"));
    semPasta.beginTag(QStringLiteral("r")).endTag(QString());
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, semPasta.writeToFile());
}

void TstSipXml::documentoGrande_data()
{
    QTest::addColumn<bool>("emArquivo");
    QTest::newRow("saída em memória") << false;
    QTest::newRow("arquivo") << true;
}

void TstSipXml::documentoGrande()
{
    QFETCH(bool, emArquivo);
    // An item with a five-digit number takes about 166 bytes, so the whole document is near 11.6
    // million bytes.
    const int itens = 70000; // three elements each
    QCryptographicHash esperado(QCryptographicHash::Sha256);
    const qsizetype tamanho = bytesDoGrande(itens, [&](QByteArrayView b) { esperado.addData(b); });

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LancamentosContabeis.xml"));
    SaidaContada saida(false);
    {
        // The writer lives in its own block, so it is already destroyed when the result is checked
        // and its destructor must not disturb what was saved.
        auto w = emArquivo ? std::make_unique<TSipXmlSaxBuilder>(arquivo) : std::make_unique<TSipXmlSaxBuilder>(saida);
        escreveGrande(*w, itens);
        if (!emArquivo) {
            // it went out while being written, a block at a time
            QVERIFY(saida.total > tamanho - TSipXmlSaxBuilder::tamanhoBloco);
            QVERIFY(!saida.concluida);
        }
        w->writeToFile();
    }
    if (emArquivo) {
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.size(), tamanho);
        QCryptographicHash lido(QCryptographicHash::Sha256);
        QVERIFY(lido.addData(&f));
        QCOMPARE(lido.result().toHex(), esperado.result().toHex());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("LancamentosContabeis.xml")});
    } else {
        QVERIFY(saida.concluida);
        QCOMPARE(saida.total, tamanho);
        QCOMPARE(saida.hash.result().toHex(), esperado.result().toHex());
        // Makes sure the document spans many blocks; with a small one the checks on block size
        // would prove little.
        QVERIFY2(tamanho > 100 * TSipXmlSaxBuilder::tamanhoBloco, qPrintable(QString::number(tamanho)));
        // Equality tells two things: no block is larger than the limit, and at least one is filled
        // up to it.
        QCOMPARE(saida.maiorBloco, TSipXmlSaxBuilder::tamanhoBloco);
    }
}

void TstSipXml::falhaAoGravar_data()
{
    QTest::addColumn<int>("itens");
    QTest::addColumn<bool>("antesDoFim");
    // past the file size limit before the end: the block that does not fit fails
    QTest::newRow("no meio do documento") << 70000 << true;
    // all of it still pending when the document ends
    QTest::newRow("ao gravar o fim") << 100 << false;
}

void TstSipXml::falhaAoGravar()
{
    QFETCH(int, itens);
    QFETCH(bool, antesDoFim);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LancamentosContabeis.xml"));
    criaArquivo(arquivo, "anterior");

    TSipXmlSaxBuilder w(arquivo);
    QString mensagem;
    bool noFim = false;
    {
        // The earlier file is created before the limit exists, and the limit object ends with this
        // block, before the checks that follow.
        LimiteTamanhoArquivo limite(4096);
        // Without an active limit nothing would fail and the test would say nothing about errors.
        QVERIFY(limite.ativo());
        try {
            escreveGrande(w, itens);
            // Reached only when each element was accepted, so it tells an error during the
            // document from one raised by writeToFile.
            noFim = true;
            w.writeToFile();
        } catch (const ErroArquivo& e) {
            mensagem = e.mensagem();
        }
    }
    // The message must name the destination the caller asked for, not some temporary file. The
    // cause after the colon depends on the system and is left open. With no error at all mensagem
    // is empty and this check fails.
    QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ")),
             qPrintable(mensagem));
    QCOMPARE(noFim, !antesDoFim);
    // a failed writer never saves what is left
    QVERIFY_THROWS_EXCEPTION(Excecao, w.endTag(QString()));
    QVERIFY_THROWS_EXCEPTION(Excecao, w.writeToFile());
    QCOMPARE(leArquivo(arquivo), QByteArray("anterior"));
    // The writer still exists at this point, so a temporary file has to be gone as soon as the
    // save fails, not only when the writer is destroyed. Hidden files are listed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LancamentosContabeis.xml")});
}

void TstSipXml::semWriteToFile_data()
{
    QTest::addColumn<int>("itens");
    QTest::addColumn<bool>("existia");
    // With 100 items the whole document is still pending when the writer is destroyed; with 70000
    // many blocks have already left it, and those must disappear as well.
    QTest::newRow("pequeno, arquivo anterior") << 100 << true;
    QTest::newRow("pequeno, arquivo novo") << 100 << false;
    QTest::newRow("grande, arquivo anterior") << 70000 << true;
    QTest::newRow("grande, arquivo novo") << 70000 << false;
}

void TstSipXml::semWriteToFile()
{
    QFETCH(int, itens);
    QFETCH(bool, existia);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("LancamentosContabeis.xml"));
    if (existia)
        criaArquivo(arquivo, "anterior");
    {
        // Each element is closed and the document is complete, yet destroying the writer must not
        // save it: only writeToFile may do that.
        TSipXmlSaxBuilder w(arquivo);
        escreveGrande(w, itens);
    } // an exception on the way: never written
    const QStringList arquivos = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (existia) {
        QCOMPARE(arquivos, QStringList{QStringLiteral("LancamentosContabeis.xml")});
        QCOMPARE(leArquivo(arquivo), QByteArray("anterior"));
    } else {
        // Not even an empty file may appear under the destination name.
        QCOMPARE(arquivos, QStringList());
    }
}

void TstSipXml::arquivoSoNoFim()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("l.xml"));
    criaArquivo(arquivo, "anterior");
    TSipXmlSaxBuilder w(arquivo);
    w.beginTag(QStringLiteral("r"));
    QCOMPARE(leArquivo(arquivo), QByteArray("anterior")); // nothing touches the file until it is written
    w.endTag(QString());
    w.writeToFile();
    QCOMPARE(leArquivo(arquivo), QByteArray("\xEF\xBB\xBF<r/>"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1); // no temporary left behind
}

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstSipXml)
#include "tst_sipxml.moc"
