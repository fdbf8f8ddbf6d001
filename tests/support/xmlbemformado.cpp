// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "xmlbemformado.h"

#include <libxml/parser.h>

namespace {

void ignora(void*, xmlErrorPtr) {}

} // namespace

bool xmlBemFormado(const QByteArray& bytes, QString* erro)
{
    // The handler is libxml2 state that outlives this call, so it is reset before returning.
    xmlSetStructuredErrorFunc(nullptr, ignora);
    // Without XML_PARSE_RECOVER, malformed input yields a null document instead of a partial tree.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool ok = doc != nullptr;
    if (!ok && erro) {
        // libxml2 messages usually end in a newline, which trimmed() drops.
        const xmlError* e = xmlGetLastError();
        *erro = e ? QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed())
                  : QStringLiteral("documento não lido");
    }
    // xmlFreeDoc accepts null, so a failed parse needs no branch.
    xmlFreeDoc(doc);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    return ok;
}
