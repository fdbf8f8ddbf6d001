// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A written XML document read back with libxml2, with no recovery: what a
// strict reader at the court would see.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

/// What the test documents hold: the first comment, the root's attribute
/// named "v" and the text of the root's first child element.
struct DocumentoLido {
    bool bemFormado = false;
    QString erro; ///< libxml2's first message when not well-formed
    QString comentario;
    QString atributo;
    QString texto;
};

inline DocumentoLido leDocumentoXml(const QByteArray& bytes)
{
    struct Coleta {
        static void erro(void* ctx, xmlErrorPtr e)
        {
            auto* destino = static_cast<QString*>(ctx);
            if (destino->isEmpty() && e && e->message)
                *destino = QString::fromUtf8(e->message).trimmed();
        }
        static void nada(void*, xmlErrorPtr) {}
    };
    DocumentoLido r;
    xmlSetStructuredErrorFunc(&r.erro, Coleta::erro);
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    xmlSetStructuredErrorFunc(nullptr, Coleta::nada);
    if (!doc)
        return r;
    r.bemFormado = true;
    const auto texto = [](xmlChar* t) {
        const QString s = t ? QString::fromUtf8(reinterpret_cast<const char*>(t)) : QString();
        xmlFree(t);
        return s;
    };
    for (xmlNodePtr n = doc->children; n; n = n->next)
        if (n->type == XML_COMMENT_NODE) {
            r.comentario = texto(xmlNodeGetContent(n));
            break;
        }
    xmlNodePtr raiz = xmlDocGetRootElement(doc);
    r.atributo = texto(xmlGetProp(raiz, reinterpret_cast<const xmlChar*>("v")));
    for (xmlNodePtr n = raiz->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) {
            r.texto = texto(xmlNodeGetContent(n));
            break;
        }
    xmlFreeDoc(doc);
    return r;
}

/// The rows of a value test for an XML writer: the value given, the text
/// and attribute value read back, the comment read back. XML 1.0 has no way
/// at all to carry a control character, U+FFFE/U+FFFF or half a surrogate
/// pair: they are dropped. A comment may neither hold "--" nor end with "-".
inline void tabelaValoresXml()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("comentario");
    const auto com = [](std::initializer_list<char16_t> meio) {
        QString s = QStringLiteral("a");
        for (char16_t c : meio)
            s += QChar(c);
        return s + QStringLiteral("b");
    };
    const QString ab = QStringLiteral("ab");
    QTest::newRow("U+0001") << com({0x01}) << ab << ab;
    QTest::newRow("U+000B") << com({0x0B}) << ab << ab;
    QTest::newRow("U+001F") << com({0x1F}) << ab << ab;
    QTest::newRow("U+FFFE") << com({0xFFFE}) << ab << ab;
    QTest::newRow("U+FFFF") << com({0xFFFF}) << ab << ab;
    QTest::newRow("substituto alto sozinho") << com({0xD800}) << ab << ab;
    QTest::newRow("substituto baixo sozinho") << com({0xDC00}) << ab << ab;
    QTest::newRow("substitutos invertidos") << com({0xDC00, 0xD83D}) << ab << ab;
    QTest::newRow("par de substitutos fica") << com({0xD83D, 0xDE00}) << com({0xD83D, 0xDE00}) << com({0xD83D, 0xDE00});
    QTest::newRow("--") << QStringLiteral("a--b") << QStringLiteral("a--b") << QStringLiteral("a-b");
    QTest::newRow("---- seguidos") << QStringLiteral("a----b") << QStringLiteral("a----b") << QStringLiteral("a-b");
    QTest::newRow("a-") << QStringLiteral("a-") << QStringLiteral("a-") << QStringLiteral("a");
    QTest::newRow("-->") << QStringLiteral("-->") << QStringLiteral("-->") << QStringLiteral("->");
    QTest::newRow("---") << QStringLiteral("---") << QStringLiteral("---") << QString();
    QTest::newRow("hífens separados por controles") << QStringLiteral("x") + QChar(0x01) + QStringLiteral("-") + QChar(0x02)
                                                       + QStringLiteral("-")
                                                   << QStringLiteral("x--") << QStringLiteral("x");
    QTest::newRow("texto comum") << QStringLiteral("Ação – \"ok\" & <1> - fim") << QStringLiteral("Ação – \"ok\" & <1> - fim")
                                 << QStringLiteral("Ação – \"ok\" & <1> - fim");
}
