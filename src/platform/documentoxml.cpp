// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "documentoxml.h"

#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "textoxml.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cmath>
#include <vector>
#include <cstdio>

namespace {

// Builds an XML document in one of two ways behind the same calls: as a libxml2 tree in memory, or
// written forward to a file through Fluxo, whose presence in m_fluxo picks the path. The tree
// stays open to changes until texto() or salva() puts it out. Written forward, an element goes out
// as it is made: it takes its attributes first, then either text or children, and adding through a
// handle closes whatever is still open below it. There the declaration and comments come before
// criaRaiz, and conclui ends the file.
const xmlChar* x(const QByteArray& b)
{
    // The pointer lives only as long as the byte array; a temporary argument lasts until the end
    // of the full call, by which time libxml2 has copied the text.
    return reinterpret_cast<const xmlChar*>(b.constData());
}

/// The shortest decimal text that reads back as the same double.
QString flutuanteCurto(double v)
{
    // Also catches negative zero, and keeps zero away from the log10 below.
    if (v == 0.0)
        return QStringLiteral("0");
    // Tries ever more significant digits until the text reads back equal; 17 are enough for any
    // finite double. 0.1 stops at the first try.
    for (int p = 1; p <= 17; ++p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        if (std::strtod(buf, nullptr) == v) {
            QString s = QString::fromLatin1(buf);
            // %g turns to an exponent for small numbers, and for large ones when p is short.
            // 1.5e-7 matches at p = 2; its log10 rounds down to -7, so 2 - 1 + 7 = 8 decimals give
            // 0.00000015. 100 matches at p = 1 as 1e+02; the count would be -2, is held at 0, and
            // gives 100.
            if (s.contains(QLatin1Char('e'))) {
                // no exponent in the files: fixed notation with the same digits
                std::snprintf(buf, sizeof buf, "%.*f", std::max(0, p - 1 - int(std::floor(std::log10(std::fabs(v))))), v);
                s = QString::fromLatin1(buf);
            }
            return s;
        }
    }
    return QString::number(v, 'f', 17);
}

/// A text as the in-memory document saves it: markup characters and the
/// carriage return as references, the rest in UTF-8. An attribute also
/// escapes the quote, the line feed and the tab.
QByteArray escapa(const QString& texto, bool atributo)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '<': r += QLatin1String("&lt;"); break;
        case '>': r += QLatin1String("&gt;"); break;
        case '&': r += QLatin1String("&amp;"); break;
        // An XML parser turns a literal carriage return into a line feed; only the reference
        // survives reading.
        case '\r': r += QLatin1String("&#13;"); break;
        case '"':
            if (atributo)
                r += QLatin1String("&quot;");
            else
                r += c;
            break;
        // In an attribute a parser reads a literal line feed or tab as a space, hence the
        // references there; in element text both stay as they are.
        case '\n':
            if (atributo)
                r += QLatin1String("&#10;");
            else
                r += c;
            break;
        case '\t':
            if (atributo)
                r += QLatin1String("&#9;");
            else
                r += c;
            break;
        // Halves of a surrogate pair pass one by one and are joined again by toUtf8.
        default: r += c;
        }
    }
    return r.toUtf8();
}

/// A namespace's URI as the in-memory document saves it: as it is, in
/// double quotes (one that holds a double quote is refused).
QByteArray uriDoNamespace(const QString& uri)
{
    if (uri.contains(QLatin1Char('"')))
        throw Excecao(QStringLiteral("Namespace com aspas não aceito: %1").arg(uri));
    return uri.toUtf8();
}

// Raised when a handle, or the root asked for, no longer stands for an open element; nothing can
// be added to what has been closed in the file.
[[noreturn]] void elementoConcluido()
{
    throw Excecao(QStringLiteral("Elemento XML já concluído: o documento é escrito em sequência."));
}

} // namespace

/// The document written forward: the elements still open, from the root
/// down, and the bytes not yet handed to the file.
struct DocumentoXml::Fluxo {
    struct Aberto {
        QByteArray nome;    ///< with its prefix
        QByteArray prefixo; ///< what a child without one takes
        // Tells apart elements that stood at the same depth one after the other; a handle is good
        // only while its number matches.
        quint64 serie;
        bool inicioFechado = false; ///< the start tag's ">" is written
        // Children and text exclude each other when writing forward: the indentation put around
        // children would otherwise become part of the text.
        bool comFilhos = false;
        bool comTexto = false;
    };

    explicit Fluxo(const QString& arquivo) : gravacao(arquivo) {}

    GravacaoArquivo gravacao;
    QByteArray versao = QByteArrayLiteral("1.0");
    QStringList comentarios; ///< before the root, written with it
    QList<QByteArray> prefixos; ///< those the root declares
    std::vector<Aberto> abertos;
    // Grows with each element and never goes back, so a closed element's number is not given
    // again.
    quint64 series = 0;
    bool comRaiz = false;
    bool concluido = false;

    void escreve(QByteArrayView b)
    {
        // the writing gathers the bytes in blocks itself
        gravacao.escreve(b);
    }
    void indenta(std::size_t nivel)
    {
        for (std::size_t i = 0; i < nivel; ++i)
            escreve("  ");
    }
    void emUso() const
    {
        if (concluido)
            throw Excecao(QStringLiteral("Documento XML já concluído."));
    }
    /// The open element of the handle, its open descendants closed first.
    Aberto& alcanca(const NoXml& no)
    {
        emUso();
        // The root has number 1 and its child A number 2, at level 1. Adding B through the root
        // closes A and puts B, number 3, at level 1; the old handle of A then finds 3 where it
        // expects 2 and throws.
        if (no.m_nivel < 0 || std::size_t(no.m_nivel) >= abertos.size() ||
            abertos[std::size_t(no.m_nivel)].serie != no.m_serie)
            elementoConcluido();
        // Closing from the innermost outwards keeps the end tags nested. The reference returned
        // points into the vector and is lost at the next push_back.
        while (abertos.size() > std::size_t(no.m_nivel) + 1)
            fechaUltimo();
        return abertos.back();
    }
    void fechaInicio(Aberto& a)
    {
        if (!a.inicioFechado) {
            escreve(">");
            a.inicioFechado = true;
        }
    }
    void fechaUltimo()
    {
        const Aberto& a = abertos.back();
        // Only an element with children gets its end tag on a line of its own; after text the end
        // tag follows directly, so that no white space is added to the value.
        if (a.comFilhos) {
            escreve("\n");
            indenta(abertos.size() - 1);
        }
        if (a.comFilhos || a.comTexto) {
            escreve("</");
            escreve(a.nome);
            escreve(">");
        } else {
            // Nothing was put inside, so the start tag is still open and closes itself here.
            escreve("/>");
        }
        abertos.pop_back();
    }
    QByteArray prefixoDeclarado(const QString& nome, qsizetype dois) const
    {
        const QByteArray prefixo = nome.left(dois).toUtf8();
        // Only prefixes declared on the root are known here; declaraNamespace must come before
        // their first use.
        if (!prefixos.contains(prefixo))
            throw Excecao(QStringLiteral("Prefixo sem namespace declarado no documento: %1").arg(nome));
        return prefixo;
    }
    void escreveDeclaracao(const QString& codificacao)
    {
        escreve("<?xml version=\"");
        escreve(versao);
        escreve("\" encoding=\"");
        escreve(codificacao.toUtf8());
        escreve("\"?>\n");
        for (const QString& c : comentarios) {
            escreve("<!--");
            // The text is checked only now, so a comment that is refused shows up when the root is
            // created or the document concluded, not when it was added.
            escreve(comentarioXmlValido(c).toUtf8());
            escreve("-->\n");
        }
        comentarios.clear();
    }
};

DocumentoXml::DocumentoXml() : m_doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}

DocumentoXml::DocumentoXml(const QString& arquivo) : m_fluxo(std::make_unique<Fluxo>(arquivo)) {}

DocumentoXml::~DocumentoXml()
{
    // The whole tree goes with the document; a NoXml of it must not be used afterwards.
    if (m_doc)
        xmlFreeDoc(m_doc);
}

void DocumentoXml::conclui()
{
    if (!m_fluxo)
        throw Excecao(QStringLiteral("Documento XML em memória: salve-o com salva()."));
    Fluxo& f = *m_fluxo;
    f.emUso();
    // Without a root the declaration and the comments held back have not been written yet.
    if (!f.comRaiz)
        f.escreveDeclaracao(m_codificacao);
    while (!f.abertos.empty())
        f.fechaUltimo();
    if (f.comRaiz)
        f.escreve("\n");
    // Set before the confirmation: if confirma throws, the document still counts as concluded and
    // takes no more calls.
    f.concluido = true;
    f.gravacao.confirma();
}

void DocumentoXml::adicionaComentario(const QString& texto)
{
    if (m_fluxo) {
        m_fluxo->emUso();
        if (m_fluxo->comRaiz)
            throw Excecao(QStringLiteral("Documento XML escrito em sequência: comentários só antes da raiz."));
        // Held back, since the XML declaration must precede it and may still be changed by
        // defineDeclaracao.
        m_fluxo->comentarios.append(texto);
        return;
    }
    // libxml2 writes a comment's text as it is given
    xmlNodePtr c = xmlNewDocComment(m_doc, x(comentarioXmlValido(texto).toUtf8()));
    // With a root in place, each comment goes right before it and so after the earlier ones: the
    // order of the calls is kept.
    xmlNodePtr r = xmlDocGetRootElement(m_doc);
    if (r)
        xmlAddPrevSibling(r, c);
    else
        xmlAddChild(reinterpret_cast<xmlNodePtr>(m_doc), c);
}

void DocumentoXml::defineDeclaracao(const QString& versao, const QString& codificacao)
{
    if (m_fluxo) {
        m_fluxo->emUso();
        // what is written forward is UTF-8, and declared before the root
        if (m_fluxo->comRaiz || codificacao.compare(QStringLiteral("utf-8"), Qt::CaseInsensitive) != 0)
            throw Excecao(QStringLiteral("Documento XML escrito em sequência: declaração %1 não aceita.").arg(codificacao));
        m_fluxo->versao = versao.toUtf8();
        m_codificacao = codificacao;
        return;
    }
    // The document owns its version string, so the old one is freed and the new one allocated by
    // libxml2 itself; xmlFreeDoc frees it later.
    xmlFree(const_cast<xmlChar*>(m_doc->version));
    m_doc->version = xmlStrdup(x(versao.toUtf8()));
    m_codificacao = codificacao;
}

NoXml DocumentoXml::criaRaiz(const QString& nome, const QString& uri)
{
    if (m_fluxo) {
        Fluxo& f = *m_fluxo;
        f.emUso();
        if (f.comRaiz)
            throw Excecao(QStringLiteral("Documento XML escrito em sequência: a raiz já existe."));
        f.escreveDeclaracao(m_codificacao);
        f.comRaiz = true;
        const qsizetype dois = nome.indexOf(QLatin1Char(':'));
        const QByteArray prefixo = dois < 0 ? QByteArray() : nome.left(dois).toUtf8();
        f.prefixos.append(prefixo);
        const QByteArray q = nome.toUtf8();
        // The start tag is left without its closing bracket, so that declaraNamespace and
        // defineAtributo can still add to it; the first content closes it through fechaInicio.
        f.escreve("<");
        f.escreve(q);
        f.escreve(prefixo.isEmpty() ? QByteArrayView(" xmlns=\"") : QByteArrayView(" xmlns:"));
        if (!prefixo.isEmpty()) {
            f.escreve(prefixo);
            f.escreve("=\"");
        }
        f.escreve(uriDoNamespace(uri));
        f.escreve("\"");
        f.abertos.push_back({q, prefixo, ++f.series});
        return NoXml(this, 0, f.series);
    }
    const qsizetype dois = nome.indexOf(QLatin1Char(':'));
    const QString prefixo = dois < 0 ? QString() : nome.left(dois);
    const QString local = dois < 0 ? nome : nome.mid(dois + 1);
    xmlNodePtr r = xmlNewDocNode(m_doc, nullptr, x(local.toUtf8()), nullptr);
    xmlDocSetRootElement(m_doc, r);
    // The namespace is declared on the node itself, so the node must exist first and gets it
    // afterwards. A null prefix makes it the default namespace.
    xmlNsPtr ns = xmlNewNs(r, x(uri.toUtf8()), prefixo.isEmpty() ? nullptr : x(prefixo.toUtf8()));
    xmlSetNs(r, ns);
    return NoXml(r, this);
}

void DocumentoXml::declaraNamespace(const QString& prefixo, const QString& uri)
{
    if (m_fluxo) {
        Fluxo& f = *m_fluxo;
        f.emUso();
        // Refuses a document without a root as well as one whose root already has a child or text:
        // the declaration belongs inside the root's start tag.
        if (f.abertos.size() != 1 || f.abertos.front().inicioFechado)
            throw Excecao(QStringLiteral("Documento XML escrito em sequência: namespace declarado depois do conteúdo da raiz."));
        const QByteArray p = prefixo.toUtf8();
        f.prefixos.append(p);
        f.escreve(" xmlns:");
        f.escreve(p);
        f.escreve("=\"");
        f.escreve(uriDoNamespace(uri));
        f.escreve("\"");
        return;
    }
    xmlNodePtr r = xmlDocGetRootElement(m_doc);
    if (!r)
        throw Excecao(QStringLiteral("Documento XML sem elemento raiz."));
    xmlNewNs(r, x(uri.toUtf8()), x(prefixo.toUtf8()));
}

NoXml DocumentoXml::raiz()
{
    if (m_fluxo) {
        if (m_fluxo->abertos.empty())
            elementoConcluido();
        return NoXml(this, 0, m_fluxo->abertos.front().serie);
    }
    return NoXml(xmlDocGetRootElement(m_doc), this);
}

QByteArray DocumentoXml::texto() const
{
    if (m_fluxo)
        throw Excecao(QStringLiteral("Documento XML escrito em sequência: o texto está só no arquivo."));
    xmlChar* mem = nullptr;
    int tamanho = 0;
    const QByteArray cod = m_codificacao.toUtf8();
    // Both settings are libxml2's own, not this document's; together with the format argument they
    // make the dump indent.
    xmlKeepBlanksDefault(0);
    xmlIndentTreeOutput = 1;
    xmlDocDumpFormatMemoryEnc(m_doc, &mem, &tamanho, cod.constData(), 1);
    QByteArray r(reinterpret_cast<const char*>(mem), tamanho);
    // The buffer was allocated by libxml2 and is given back to it once its bytes are copied.
    xmlFree(mem);
    return r;
}

void DocumentoXml::salva(const QString& arquivo) const
{
    salvaArquivo(arquivo, texto());
}

NoXml NoXml::adicionaFilho(const QString& nome)
{
    if (DocumentoXml::Fluxo* f = m_doc->m_fluxo.get()) {
        DocumentoXml::Fluxo::Aberto& pai = f->alcanca(*this);
        if (pai.comTexto)
            throw Excecao(QStringLiteral("Elemento XML com texto não recebe elementos: %1").arg(nome));
        const qsizetype dois = nome.indexOf(QLatin1Char(':'));
        // A name without a prefix takes the parent's: under "a:lista", "item" is written as
        // "a:item". A prefix not declared throws before any byte of the child is written.
        const QByteArray prefixo = dois < 0 ? pai.prefixo : f->prefixoDeclarado(nome, dois);
        const QByteArray local = (dois < 0 ? nome : nome.mid(dois + 1)).toUtf8();
        QByteArray q;
        q.reserve(prefixo.size() + 1 + local.size());
        if (!prefixo.isEmpty())
            q.append(prefixo).append(':');
        q.append(local);
        f->fechaInicio(pai);
        pai.comFilhos = true;
        f->escreve("\n");
        // Counted before the child is pushed, the open elements equal its level: a child of the
        // root gets one step, two spaces.
        f->indenta(f->abertos.size());
        f->escreve("<");
        f->escreve(q);
        // The push may move the vector, so pai must not be used from here on.
        f->abertos.push_back({std::move(q), prefixo, ++f->series});
        return NoXml(m_doc, int(f->abertos.size()) - 1, f->series);
    }
    const qsizetype dois = nome.indexOf(QLatin1Char(':'));
    xmlNsPtr ns = nullptr;
    QString local = nome;
    if (dois < 0) {
        ns = m_no->ns; // the parent's prefix and namespace
    } else {
        const QByteArray prefixo = nome.left(dois).toUtf8();
        local = nome.mid(dois + 1);
        ns = xmlSearchNs(m_doc->m_doc, m_no, x(prefixo));
        if (!ns)
            throw Excecao(QStringLiteral("Prefixo sem namespace declarado no documento: %1").arg(nome));
    }
    // Created without content; defineTexto adds the text as raw text, where markup characters need
    // no escaping by the caller.
    xmlNodePtr filho = xmlNewChild(m_no, ns, x(local.toUtf8()), nullptr);
    return NoXml(filho, m_doc);
}

NoXml NoXml::adicionaFilho(const QString& nome, const QString& texto)
{
    NoXml n = adicionaFilho(nome);
    n.defineTexto(texto);
    return n;
}

NoXml NoXml::adicionaFilhoInteiro(const QString& nome, qint64 valor)
{
    return adicionaFilho(nome, QString::number(valor));
}

NoXml NoXml::adicionaFilhoFlutuante(const QString& nome, double valor)
{
    return adicionaFilho(nome, flutuanteCurto(valor));
}

void NoXml::defineTexto(const QString& textoOriginal)
{
    // libxml2 escapes the markup characters when it saves the text node, but
    // passes a control character through
    const QString texto = textoXmlValido(textoOriginal);
    // Empty text leaves the element untouched, so it can still take attributes or children, and if
    // nothing follows it is written as an empty element.
    if (texto.isEmpty())
        return;
    if (DocumentoXml::Fluxo* f = m_doc->m_fluxo.get()) {
        DocumentoXml::Fluxo::Aberto& a = f->alcanca(*this);
        if (a.comFilhos)
            throw Excecao(QStringLiteral("Elemento XML com elementos não recebe texto."));
        f->fechaInicio(a);
        // Later calls may add more text; as in the tree, it is appended to what is there.
        a.comTexto = true;
        f->escreve(escapa(texto, false));
        return;
    }
    xmlNodeAddContent(m_no, x(texto.toUtf8()));
}

void NoXml::defineAtributo(const QString& nome, const QString& valorOriginal)
{
    const QString valor = textoXmlValido(valorOriginal);
    const qsizetype dois = nome.indexOf(QLatin1Char(':'));
    if (DocumentoXml::Fluxo* f = m_doc->m_fluxo.get()) {
        DocumentoXml::Fluxo::Aberto& a = f->alcanca(*this);
        // Once a child or text has closed the start tag, the file has no place left for an
        // attribute.
        if (a.inicioFechado)
            throw Excecao(QStringLiteral("Atributo XML depois do conteúdo do elemento: %1").arg(nome));
        // Called only for its check; the name is written with its prefix as given.
        if (dois >= 0)
            f->prefixoDeclarado(nome, dois);
        f->escreve(" ");
        f->escreve(nome.toUtf8());
        f->escreve("=\"");
        f->escreve(escapa(valor, true));
        f->escreve("\"");
        return;
    }
    if (dois < 0) {
        xmlSetProp(m_no, x(nome.toUtf8()), x(valor.toUtf8()));
        return;
    }
    // Looks through the element and its ancestors, so a prefix declared on the root is found from
    // any depth.
    xmlNsPtr ns = xmlSearchNs(m_doc->m_doc, m_no, x(nome.left(dois).toUtf8()));
    if (!ns)
        throw Excecao(QStringLiteral("Prefixo sem namespace declarado no documento: %1").arg(nome));
    xmlSetNsProp(m_no, ns, x(nome.mid(dois + 1).toUtf8()), x(valor.toUtf8()));
}

void NoXml::defineNulo()
{
    // The xsi prefix must have been declared by then, or defineAtributo throws.
    defineAtributo(QStringLiteral("xsi:nil"), QStringLiteral("true"));
}

QString NoXml::nome() const
{
    if (const DocumentoXml::Fluxo* f = m_doc->m_fluxo.get()) {
        // The same test as in alcanca, but asking for a name closes no descendants.
        if (m_nivel < 0 || std::size_t(m_nivel) >= f->abertos.size() || f->abertos[std::size_t(m_nivel)].serie != m_serie)
            elementoConcluido();
        return QString::fromUtf8(f->abertos[std::size_t(m_nivel)].nome);
    }
    const QString local = QString::fromUtf8(reinterpret_cast<const char*>(m_no->name));
    if (m_no->ns && m_no->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char*>(m_no->ns->prefix)) + QLatin1Char(':') + local;
    return local;
}
