// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "usipxmlsaxbuilder.h"

#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "textoxml.h"
#include "win1252.h"

namespace {
const QByteArray crlf("\r\n");
} // namespace

QString escapaXml(const QString& textoOriginal, bool atributo)
{
    const QString texto = textoXmlValido(textoOriginal);
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '"':
            if (atributo) {
                r += QStringLiteral("&quot;");
                break;
            }
            r += c;
            break;
        default: r += c;
        }
    }
    return r;
}

TSipXmlSaxBuilder::TSipXmlSaxBuilder(QString fileName) : FFilename(std::move(fileName)) {}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::declareEncoding(Codificacao encoding)
{
    FEncoding = encoding;
    QByteArray nome;
    if (encoding == Codificacao::Utf8)
        nome = "UTF-8";
    else if (encoding == Codificacao::Ansi)
        nome = "ISO-8859-2";
    else
        return *this;
    sb += "<?xml version=\"1.0\" encoding=\"" + nome + "\"?>";
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::useIndentation()
{
    FIndentacao = true;
    FIndentStack = 0;
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::comment(const QString& text)
{
    sb += crlf + "<!--" + comentarioXmlValido(text).toUtf8() + "-->";
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::beginTag(const QString& name)
{
    if (FIndentacao)
        sb += crlf;
    if (!FTagStack.isEmpty()) {
        FTagStack.last().FComConteudo = true;
        if (FIndentacao) {
            ++FIndentStack;
            sb += QByteArray(FIndentStack, '\t');
        }
    }
    sb += '<' + name.toUtf8() + '>';
    FTagStack.append(TSipXmlSaxBuilderTagStackItem(name));
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::tagAttribute(const QString& name, const QString& value)
{
    // an attribute belongs inside a start tag that has nothing after it yet
    if (FTagStack.isEmpty() || FTagStack.last().comConteudo())
        throw Excecao(QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    sb.chop(1);
    sb += ' ' + name.toUtf8() + "=\"" + escapaXml(value, true).toUtf8() + "\">";
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::tagText(const QString& text)
{
    if (FTagStack.isEmpty())
        throw Excecao(QStringLiteral("Stack is empty"));
    sb += escapaXml(text, false).toUtf8();
    FTagStack.last().FComConteudo = true;
    FTagStack.last().FTagValue = true;
    return *this;
}

TSipXmlSaxBuilderTagStackItem TSipXmlSaxBuilder::PopTag()
{
    if (FTagStack.isEmpty())
        throw Excecao(QStringLiteral("TSipXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    return FTagStack.takeLast();
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::endTag(const QString&)
{
    const TSipXmlSaxBuilderTagStackItem item = PopTag();
    if (item.comConteudo()) {
        if (!item.tagValue() && FIndentacao)
            sb += crlf + QByteArray(FIndentStack, '\t');
        sb += "</" + item.name().toUtf8() + '>';
    } else {
        sb.insert(sb.size() - 1, '/');
    }
    if (FIndentacao && !FTagStack.isEmpty() && FIndentStack > 0)
        --FIndentStack;
    return *this;
}

void TSipXmlSaxBuilder::writeToFile()
{
    QByteArray conteudo;
    if (FEncoding == Codificacao::Ansi) {
        conteudo = paraWin1252(QString::fromUtf8(sb));
    } else {
        conteudo = QByteArray("\xEF\xBB\xBF", 3) + sb;
    }
    salvaArquivo(FFilename, conteudo);
}
