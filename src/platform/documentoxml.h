// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// An XML document built in memory and saved whole: the layer the two
// document-built court files are written through. An element added without
// a prefix takes its parent's prefix and namespace; a prefixed name takes
// the namespace the root declares for that prefix.
#pragma once

#include <QList>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

class NoXml {
public:
    NoXml() = default;
    bool valido() const { return m_no != nullptr; }

    /// A child element: "nome" in this element's namespace, "p:nome" in the
    /// namespace the root declares for p.
    NoXml adicionaFilho(const QString& nome);
    /// The same with a text value (an empty text gives an element without content).
    NoXml adicionaFilho(const QString& nome, const QString& texto);
    NoXml adicionaFilhoInteiro(const QString& nome, qint64 valor);
    /// A floating-point value in its shortest form, "." as decimal separator.
    NoXml adicionaFilhoFlutuante(const QString& nome, double valor);
    void defineTexto(const QString& texto);
    void defineAtributo(const QString& nome, const QString& valor);
    /// An absent optional group: xsi:nil="true".
    void defineNulo();
    QString nome() const;

private:
    friend class DocumentoXml;
    NoXml(_xmlNode* no, class DocumentoXml* doc) : m_no(no), m_doc(doc) {}
    _xmlNode* m_no = nullptr;
    DocumentoXml* m_doc = nullptr;
};

class DocumentoXml {
public:
    DocumentoXml();
    ~DocumentoXml();
    DocumentoXml(const DocumentoXml&) = delete;
    DocumentoXml& operator=(const DocumentoXml&) = delete;

    /// A comment before the root element, in the order given. Every text,
    /// attribute value and comment drops what XML cannot carry (textoxml.h).
    void adicionaComentario(const QString& texto);
    /// The declaration's version and encoding (written as given).
    void defineDeclaracao(const QString& versao, const QString& codificacao);
    /// The root "p:nome" in namespace uri, its own declaration first.
    NoXml criaRaiz(const QString& nome, const QString& uri);
    /// Declares a further prefix on the root.
    void declaraNamespace(const QString& prefixo, const QString& uri);
    NoXml raiz();
    /// The text of the document as it is saved (UTF-8, elements indented
    /// by two blanks per level).
    QByteArray texto() const;
    /// Saves the document in one step through salvaArquivo. Throws
    /// ErroArquivo when the file cannot be written; the previous file stays.
    void salva(const QString& arquivo) const;

private:
    friend class NoXml;
    _xmlDoc* m_doc;
    QString m_codificacao = QStringLiteral("utf-8");
};
