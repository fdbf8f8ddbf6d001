// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// An XML document, built in memory and saved whole, or written forward
// into its file as it is built: the layer the two document-built court files
// are written through. An element added without a prefix takes its parent's
// prefix and namespace; a prefixed name takes the namespace the root
// declares for that prefix. Both ways give the same bytes.
#pragma once

#include <QList>
#include <QString>

#include <memory>

struct _xmlDoc;
struct _xmlNode;

class NoXml {
public:
    NoXml() = default;
    bool valido() const { return m_no != nullptr || m_serie != 0; }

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
    NoXml(DocumentoXml* doc, int nivel, quint64 serie) : m_doc(doc), m_nivel(nivel), m_serie(serie) {}
    _xmlNode* m_no = nullptr;
    DocumentoXml* m_doc = nullptr;
    // a document written forward: the element's depth and its number in
    // the document, so that a handle of an element already closed is known
    int m_nivel = -1;
    quint64 m_serie = 0;
};

class DocumentoXml {
public:
    /// A document built in memory, saved by salva().
    DocumentoXml();
    /// A document written into arquivo as it is built, in the same bytes,
    /// without being held: an element is complete once something is added
    /// outside it, and a handle of a completed element refuses any further
    /// addition (as does a text or child added where the other already is).
    /// The file takes the place of the previous one only at conclui(); a
    /// document destroyed before leaves the previous file whole. Throws
    /// ErroArquivo when the file cannot be opened.
    explicit DocumentoXml(const QString& arquivo);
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
    /// A document written forward: completes it and puts its file in place.
    /// Throws ErroArquivo when it cannot; the previous file stays.
    void conclui();

private:
    friend class NoXml;
    struct Fluxo;
    _xmlDoc* m_doc = nullptr;
    QString m_codificacao = QStringLiteral("utf-8");
    std::unique_ptr<Fluxo> m_fluxo;
};
