// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "validacaoxsd.h"

#include "arquivocomum.h"
#include "excecoes.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlschemas.h>

#include <memory>
#include <optional>

namespace {

/// The bytes of a file the check reads; a FIFO or a folder is no file.
QByteArray leParaValidar(const QString& arquivo, const QString& oque)
{
    std::optional<QByteArray> bytes;
    try {
        bytes = leArquivoComum(arquivo);
    } catch (const ErroLeituraArquivo& e) {
        throw Excecao(QStringLiteral("%1 ilegível: %2 (%3)").arg(oque, arquivo, e.motivo()));
    }
    if (!bytes)
        throw Excecao(QStringLiteral("%1 ilegível: %2 (o arquivo não existe)").arg(oque, arquivo));
    return *bytes;
}

/// While it lives, libxml2 reaches only the files given. Anything else a
/// schema or the document names (an entity's URL or local file, an imported
/// schema's location, a DTD) is not loaded but remembered, so the check can
/// report it: the schema parser substitutes entities and follows imports by
/// itself, and nothing tells it to stay off the network.
class SoArquivosDados {
public:
    explicit SoArquivosDados(const QStringList& arquivos) : m_anterior(xmlGetExternalEntityLoader())
    {
        for (const QString& a : arquivos)
            m_permitidos.insert(QFileInfo(a).canonicalFilePath());
        s_atual = this;
        xmlSetExternalEntityLoader(carrega);
    }
    ~SoArquivosDados()
    {
        xmlSetExternalEntityLoader(m_anterior);
        s_atual = nullptr;
    }
    SoArquivosDados(const SoArquivosDados&) = delete;
    SoArquivosDados& operator=(const SoArquivosDados&) = delete;

    struct Recusa {
        QString recurso;
        QString pedidoPor; ///< the file being read when it was asked for; empty when unknown
    };
    const QList<Recusa>& recusas() const { return m_recusas; }

    /// A given file's bytes for the check (oque names it in the message):
    /// the same read libxml2 is then served from.
    QByteArray le(const QString& arquivo, const QString& oque)
    {
        const QString canonico = QFileInfo(arquivo).canonicalFilePath();
        if (const auto it = m_lidos.constFind(canonico); !canonico.isEmpty() && it != m_lidos.constEnd())
            return it.value();
        const QByteArray bytes = leParaValidar(arquivo, oque);
        if (!canonico.isEmpty())
            m_lidos.insert(canonico, bytes);
        return bytes;
    }

private:
    /// The local file a URL names; empty for any other kind of address.
    static QString arquivoLocal(const QString& url)
    {
        const QUrl u(url);
        if (u.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            return u.toLocalFile();
        return u.scheme().isEmpty() && url.startsWith(QLatin1Char('/')) ? url : QString();
    }

    static xmlParserInputPtr carrega(const char* url, const char* id, xmlParserCtxtPtr ctxt)
    {
        SoArquivosDados* atual = s_atual;
        const QString recurso = QString::fromUtf8(url ? url : (id ? id : ""));
        const QString local = arquivoLocal(recurso);
        const QString canonico = local.isEmpty() ? QString() : QFileInfo(local).canonicalFilePath();
        if (atual && !canonico.isEmpty() && atual->m_permitidos.contains(canonico))
            if (const QByteArray* bytes = atual->lido(canonico))
                if (xmlParserInputPtr entrada = daMemoria(*bytes, canonico, ctxt))
                    return entrada;
        if (atual) {
            const char* origem = ctxt && ctxt->input && ctxt->input->filename ? ctxt->input->filename : nullptr;
            atual->m_recusas.append({recurso, origem ? arquivoLocal(QString::fromUtf8(origem)) : QString()});
        }
        return nullptr;
    }

    /// A given file's bytes, read once, as every file is read; null when
    /// it cannot be (not a regular file, unreadable).
    const QByteArray* lido(const QString& canonico)
    {
        auto it = m_lidos.constFind(canonico);
        if (it == m_lidos.constEnd()) {
            std::optional<QByteArray> bytes;
            try {
                bytes = leArquivoComum(canonico);
            } catch (const ErroLeituraArquivo&) {
            }
            if (!bytes)
                return nullptr;
            it = m_lidos.insert(canonico, *bytes);
        }
        return &it.value();
    }

    /// libxml2's input over bytes already read, named by its file so that
    /// what it names relatively is found beside it.
    static xmlParserInputPtr daMemoria(const QByteArray& bytes, const QString& arquivo, xmlParserCtxtPtr ctxt)
    {
        xmlParserInputBufferPtr buffer =
            xmlParserInputBufferCreateMem(bytes.constData(), int(bytes.size()), XML_CHAR_ENCODING_NONE);
        if (!buffer)
            return nullptr;
        xmlParserInputPtr entrada = xmlNewIOInputStream(ctxt, buffer, XML_CHAR_ENCODING_NONE);
        if (!entrada) {
            xmlFreeParserInputBuffer(buffer);
            return nullptr;
        }
        entrada->filename = reinterpret_cast<const char*>(
            xmlStrdup(reinterpret_cast<const xmlChar*>(QFile::encodeName(arquivo).constData())));
        return entrada;
    }

    static inline SoArquivosDados* s_atual = nullptr;
    xmlExternalEntityLoader m_anterior;
    QSet<QString> m_permitidos;
    QHash<QString, QByteArray> m_lidos;
    QList<Recusa> m_recusas;
};

QByteArray urlDe(const QString& arquivo)
{
    return QUrl::fromLocalFile(QFileInfo(arquivo).absoluteFilePath()).toString(QUrl::FullyEncoded).toUtf8();
}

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
QString namespaceDoEsquema(SoArquivosDados& dados, const QString& xsd)
{
    const QByteArray bytes = dados.le(xsd, QStringLiteral("Esquema XSD"));
    const QByteArray url = urlDe(xsd);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(bytes.constData(), int(bytes.size()), url.constData(), nullptr, XML_PARSE_NONET), xmlFreeDoc);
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
    QStringList dados{arquivo};
    for (const auto& par : esquemas)
        dados.append(par.second);
    SoArquivosDados soDados(dados);
    const auto recusado = [&soDados, &esquemas] {
        if (soDados.recusas().isEmpty())
            return;
        const SoArquivosDados::Recusa& r = soDados.recusas().first();
        QStringList nomes;
        for (const auto& par : esquemas)
            nomes.append(par.second);
        throw Excecao(QStringLiteral("Esquema XSD ilegível: %1 pede o recurso externo \"%2\", que não é carregado: a "
                                     "validação lê somente o arquivo XML e os esquemas informados.")
                          .arg(r.pedidoPor.isEmpty() ? nomes.join(QStringLiteral(", ")) : r.pedidoPor, r.recurso));
    };

    // a schema is taken only under the namespace it declares itself
    for (const auto& [ns, xsd] : esquemas) {
        const QString declarado = namespaceDoEsquema(soDados, xsd);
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
    // a schema that needed something it was not given is no schema to check against
    recusado();
    if (!esquema)
        throw Excecao(QStringLiteral("Esquema XSD inválido: ") + errosEsquema.primeiro);

    const QByteArray conteudo = leParaValidar(arquivo, QStringLiteral("Arquivo XML"));
    const QByteArray url = urlDe(arquivo);
    Erros errosDoc;
    xmlSetStructuredErrorFunc(&errosDoc, coletaErro);
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(conteudo.constData(), int(conteudo.size()), url.constData(), nullptr, XML_PARSE_NONET),
        xmlFreeDoc);
    xmlSetStructuredErrorFunc(nullptr, ignora);
    if (!soDados.recusas().isEmpty())
        throw Excecao(QStringLiteral("Arquivo XML ilegível: %1 pede o recurso externo \"%2\", que não é carregado.")
                          .arg(arquivo, soDados.recusas().first().recurso));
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
        if (r.linha > 0) {
            const QList<QByteArray> linhas = conteudo.split('\n');
            if (r.linha <= linhas.size())
                r.textoFonte = QString::fromUtf8(linhas[r.linha - 1]).trimmed();
        }
    }
    return r;
}
