// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the export tests read back: a status list that keeps one line per
// section (element, then its icon and record counts as they come), the
// bytes of a written file and the elements found in its text.
#pragma once

#include "udmgeralmondeza.h"
#include "xmlbemformado.h"

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

class ListaPorSecao : public ListaStatusXml {
public:
    QStringList linhas;
    void adicionaElemento(const QString& e) override { linhas.append(e); }
    void defineIcone(int i) override { linhas.last() += QStringLiteral(" icone %1").arg(i); }
    void defineRegistros(const QString& r, const QString& a) override
    {
        linhas.last() += QLatin1Char(' ') + r + QLatin1Char(' ') + a;
    }
    void defineDetalhesArquivo(const QString&, const QString&, const QString&, const QString&) override {}
};

/// The file's bytes; empty when it cannot be read. An XML file the module
/// wrote (one that starts as XML: the tests' stand-ins of earlier files do
/// not) must always be well formed: the test fails where one is not.
inline QByteArray leArquivo(const QString& arquivo)
{
    QFile f(arquivo);
    const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const bool xml = bytes.startsWith('<') || bytes.startsWith("\xEF\xBB\xBF");
    QString erro;
    if (xml && !xmlBemFormado(bytes, &erro))
        QTest::qFail(qPrintable(QStringLiteral("%1 mal formado: %2").arg(arquivo, erro)), __FILE__, __LINE__);
    return bytes;
}

/// Every match of padrao in the text, whole, in order; padrao may span lines.
inline QStringList blocos(const QString& texto, const QString& padrao)
{
    QStringList r;
    const QRegularExpression re(padrao, QRegularExpression::DotMatchesEverythingOption);
    for (auto it = re.globalMatch(texto); it.hasNext();)
        r.append(it.next().captured(0));
    return r;
}

/// The value of a child in an element's text ("" when empty, "<ausente>"
/// when not there).
inline QString filho(const QString& bloco, const QString& nome)
{
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>|<%1/>").arg(QRegularExpression::escape(nome)));
    const auto m = re.match(bloco);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<ausente>");
}

/// The value of the child nome in each of the elements' texts, in order.
inline QStringList filhos(const QStringList& blocos, const QString& nome)
{
    QStringList r;
    for (const QString& b : blocos)
        r.append(filho(b, nome));
    return r;
}
