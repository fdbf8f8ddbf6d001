// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "validacaoxsd.h"

#include "excecoes.h"

#include <QFile>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

namespace {

struct Erros {
    QString primeiro;
    int linha = 0;
    int coluna = 0;
    bool tem = false;
};

void coletaErro(void* ctx, xmlErrorPtr erro)
{
    auto* e = static_cast<Erros*>(ctx);
    if (e->tem || !erro)
        return;
    e->tem = true;
    e->primeiro = QString::fromUtf8(erro->message ? erro->message : "").trimmed();
    e->linha = erro->line;
    e->coluna = erro->int2;
}

void ignora(void*, xmlErrorPtr) {}

QString escapaAtributo(const QString& s)
{
    return s.toHtmlEscaped();
}

/// The targetNamespace a schema file declares; empty when it declares none.
QString namespaceDoEsquema(const QString& xsd)
{
    const QByteArray caminho = QFile::encodeName(xsd);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadFile(caminho.constData(), nullptr, XML_PARSE_NONET),
                                                       xmlFreeDoc);
    if (!doc)
        throw Excecao(QStringLiteral("Esquema XSD ilegível: ") + xsd);
    xmlNodePtr raiz = xmlDocGetRootElement(doc.get());
    xmlChar* ns = raiz ? xmlGetProp(raiz, reinterpret_cast<const xmlChar*>("targetNamespace")) : nullptr;
    const QString r = ns ? QString::fromUtf8(reinterpret_cast<const char*>(ns)) : QString();
    xmlFree(ns);
    return r;
}

} // namespace

ResultadoValidacao validarXmlComXsd(const QString& arquivo, const QList<std::pair<QString, QString>>& esquemas)
{
    // a schema is taken only under the namespace it declares itself
    for (const auto& [ns, xsd] : esquemas) {
        const QString declarado = namespaceDoEsquema(xsd);
        if (declarado != ns)
            throw Excecao(QStringLiteral("O esquema %1 declara o namespace \"%2\", não \"%3\".").arg(xsd, declarado, ns));
    }

    // one schema that imports every given one under its namespace
    QString mestre = QStringLiteral("<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n");
    for (const auto& [ns, xsd] : esquemas)
        mestre += QStringLiteral("<xs:import namespace=\"%1\" schemaLocation=\"%2\"/>\n")
                      .arg(escapaAtributo(ns), escapaAtributo(QUrl::fromLocalFile(xsd).toString(QUrl::FullyEncoded)));
    mestre += QStringLiteral("</xs:schema>\n");
    const QByteArray mestreUtf8 = mestre.toUtf8();

    Erros errosEsquema;
    std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> pctx(
        xmlSchemaNewMemParserCtxt(mestreUtf8.constData(), int(mestreUtf8.size())), xmlSchemaFreeParserCtxt);
    if (!pctx)
        throw Excecao(QStringLiteral("Não foi possível preparar a validação dos esquemas."));
    xmlSchemaSetParserStructuredErrors(pctx.get(), coletaErro, &errosEsquema);
    std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> esquema(xmlSchemaParse(pctx.get()), xmlSchemaFree);
    if (!esquema)
        throw Excecao(QStringLiteral("Esquema XSD inválido: ") + errosEsquema.primeiro);

    Erros errosDoc;
    xmlSetStructuredErrorFunc(&errosDoc, coletaErro);
    const QByteArray caminho = QFile::encodeName(arquivo);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadFile(caminho.constData(), nullptr, XML_PARSE_NONET),
                                                       xmlFreeDoc);
    xmlSetStructuredErrorFunc(nullptr, ignora);
    if (!doc)
        throw Excecao(QStringLiteral("Arquivo XML mal formado (linha %1): %2").arg(errosDoc.linha).arg(errosDoc.primeiro));

    Erros errosValidacao;
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> vctx(xmlSchemaNewValidCtxt(esquema.get()),
                                                                                 xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidStructuredErrors(vctx.get(), coletaErro, &errosValidacao);
    const int rc = xmlSchemaValidateDoc(vctx.get(), doc.get());

    ResultadoValidacao r;
    r.valido = rc == 0;
    if (!r.valido) {
        r.linha = errosValidacao.linha;
        r.coluna = errosValidacao.coluna;
        r.causa = errosValidacao.primeiro;
        QFile f(arquivo);
        if (r.linha > 0 && f.open(QIODevice::ReadOnly)) {
            const QList<QByteArray> linhas = f.readAll().split('\n');
            if (r.linha <= linhas.size())
                r.textoFonte = QString::fromUtf8(linhas[r.linha - 1]).trimmed();
        }
    }
    return r;
}
