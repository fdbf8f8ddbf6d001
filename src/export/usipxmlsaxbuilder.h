// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The forward-only XML writer of the accounting-entries file: markup is
// appended to one buffer as the generator calls it and the file is written
// once, at the end.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class ISipXmlSaxBuilder {
public:
    /// The encodings a file can be declared in: UTF-8, the system's ANSI
    /// code page (declared as "ISO-8859-2", as the writer always did), or
    /// another one, which is not declared.
    enum class Codificacao { Utf8, Ansi, Outra };

    virtual ~ISipXmlSaxBuilder() = default;
    virtual ISipXmlSaxBuilder& declareEncoding(Codificacao encoding) = 0;
    virtual ISipXmlSaxBuilder& useIndentation() = 0;
    virtual ISipXmlSaxBuilder& comment(const QString& text) = 0;
    virtual ISipXmlSaxBuilder& beginTag(const QString& name) = 0;
    virtual ISipXmlSaxBuilder& tagAttribute(const QString& name, const QString& value) = 0;
    virtual ISipXmlSaxBuilder& tagText(const QString& text) = 0;
    virtual ISipXmlSaxBuilder& endTag(const QString& name) = 0;
    virtual void writeToFile() = 0;
};

/// One open element: its name and whether it has content, and whether that
/// content is text.
class TSipXmlSaxBuilderTagStackItem {
public:
    explicit TSipXmlSaxBuilderTagStackItem(QString tagName) : FName(std::move(tagName)) {}
    const QString& name() const { return FName; }
    bool comConteudo() const { return FComConteudo; }
    bool tagValue() const { return FTagValue; }
    bool Equals(const TSipXmlSaxBuilderTagStackItem& o) const { return FName == o.FName; }

private:
    friend class TSipXmlSaxBuilder;
    QString FName;
    bool FComConteudo = false;
    bool FTagValue = false;
};

class TSipXmlSaxBuilder : public ISipXmlSaxBuilder {
public:
    explicit TSipXmlSaxBuilder(QString fileName);

    ISipXmlSaxBuilder& declareEncoding(Codificacao encoding) override;
    ISipXmlSaxBuilder& useIndentation() override;
    ISipXmlSaxBuilder& comment(const QString& text) override;
    ISipXmlSaxBuilder& beginTag(const QString& name) override;
    ISipXmlSaxBuilder& tagAttribute(const QString& name, const QString& value) override;
    ISipXmlSaxBuilder& tagText(const QString& text) override;
    ISipXmlSaxBuilder& endTag(const QString& name) override;
    /// Writes the document in one step through salvaArquivo: a failed write
    /// throws ErroArquivo and leaves the previous file whole.
    void writeToFile() override;

    /// The document so far, as UTF-8.
    const QByteArray& buffer() const { return sb; }

protected:
    QByteArray sb;
    QString FFilename;
    Codificacao FEncoding = Codificacao::Utf8;
    QList<TSipXmlSaxBuilderTagStackItem> FTagStack;
    bool FIndentacao = false;
    int FIndentStack = 0; ///< TABs in front of a line: one per level below the root

private:
    TSipXmlSaxBuilderTagStackItem PopTag();
};

/// The text without what XML cannot carry (textoXmlValido), with "&", "<"
/// and ">" (and, in attributes, '"') as entities.
QString escapaXml(const QString& texto, bool atributo);
