// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "documentoxml.h"

#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "textoxml.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <cmath>
#include <cstdio>

namespace {

const xmlChar* x(const QByteArray& b)
{
    return reinterpret_cast<const xmlChar*>(b.constData());
}

/// The shortest decimal text that reads back as the same double.
QString flutuanteCurto(double v)
{
    if (v == 0.0)
        return QStringLiteral("0");
    for (int p = 1; p <= 17; ++p) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*g", p, v);
        if (std::strtod(buf, nullptr) == v) {
            QString s = QString::fromLatin1(buf);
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

} // namespace

DocumentoXml::DocumentoXml() : m_doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}

DocumentoXml::~DocumentoXml()
{
    xmlFreeDoc(m_doc);
}

void DocumentoXml::adicionaComentario(const QString& texto)
{
    // libxml2 writes a comment's text as it is given
    xmlNodePtr c = xmlNewDocComment(m_doc, x(comentarioXmlValido(texto).toUtf8()));
    xmlNodePtr r = xmlDocGetRootElement(m_doc);
    if (r)
        xmlAddPrevSibling(r, c);
    else
        xmlAddChild(reinterpret_cast<xmlNodePtr>(m_doc), c);
}

void DocumentoXml::defineDeclaracao(const QString& versao, const QString& codificacao)
{
    xmlFree(const_cast<xmlChar*>(m_doc->version));
    m_doc->version = xmlStrdup(x(versao.toUtf8()));
    m_codificacao = codificacao;
}

NoXml DocumentoXml::criaRaiz(const QString& nome, const QString& uri)
{
    const qsizetype dois = nome.indexOf(QLatin1Char(':'));
    const QString prefixo = dois < 0 ? QString() : nome.left(dois);
    const QString local = dois < 0 ? nome : nome.mid(dois + 1);
    xmlNodePtr r = xmlNewDocNode(m_doc, nullptr, x(local.toUtf8()), nullptr);
    xmlDocSetRootElement(m_doc, r);
    xmlNsPtr ns = xmlNewNs(r, x(uri.toUtf8()), prefixo.isEmpty() ? nullptr : x(prefixo.toUtf8()));
    xmlSetNs(r, ns);
    return NoXml(r, this);
}

void DocumentoXml::declaraNamespace(const QString& prefixo, const QString& uri)
{
    xmlNodePtr r = xmlDocGetRootElement(m_doc);
    if (!r)
        throw Excecao(QStringLiteral("Documento XML sem elemento raiz."));
    xmlNewNs(r, x(uri.toUtf8()), x(prefixo.toUtf8()));
}

NoXml DocumentoXml::raiz()
{
    return NoXml(xmlDocGetRootElement(m_doc), this);
}

QByteArray DocumentoXml::texto() const
{
    xmlChar* mem = nullptr;
    int tamanho = 0;
    const QByteArray cod = m_codificacao.toUtf8();
    xmlKeepBlanksDefault(0);
    xmlIndentTreeOutput = 1;
    xmlDocDumpFormatMemoryEnc(m_doc, &mem, &tamanho, cod.constData(), 1);
    QByteArray r(reinterpret_cast<const char*>(mem), tamanho);
    xmlFree(mem);
    return r;
}

void DocumentoXml::salva(const QString& arquivo) const
{
    salvaArquivo(arquivo, texto());
}

NoXml NoXml::adicionaFilho(const QString& nome)
{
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
    if (texto.isEmpty())
        return;
    xmlNodeAddContent(m_no, x(texto.toUtf8()));
}

void NoXml::defineAtributo(const QString& nome, const QString& valorOriginal)
{
    const QString valor = textoXmlValido(valorOriginal);
    const qsizetype dois = nome.indexOf(QLatin1Char(':'));
    if (dois < 0) {
        xmlSetProp(m_no, x(nome.toUtf8()), x(valor.toUtf8()));
        return;
    }
    xmlNsPtr ns = xmlSearchNs(m_doc->m_doc, m_no, x(nome.left(dois).toUtf8()));
    if (!ns)
        throw Excecao(QStringLiteral("Prefixo sem namespace declarado no documento: %1").arg(nome));
    xmlSetNsProp(m_no, ns, x(nome.mid(dois + 1).toUtf8()), x(valor.toUtf8()));
}

void NoXml::defineNulo()
{
    defineAtributo(QStringLiteral("xsi:nil"), QStringLiteral("true"));
}

QString NoXml::nome() const
{
    const QString local = QString::fromUtf8(reinterpret_cast<const char*>(m_no->name));
    if (m_no->ns && m_no->ns->prefix)
        return QString::fromUtf8(reinterpret_cast<const char*>(m_no->ns->prefix)) + QLatin1Char(':') + local;
    return local;
}
