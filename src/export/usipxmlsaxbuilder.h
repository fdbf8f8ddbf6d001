// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The forward-only XML writer of the accounting-entries file: markup goes
// out as the generator calls it, a block at a time, into the file being
// saved, which takes the place of the previous one only when complete.
#pragma once

#include "gravacaoarquivo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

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
    /// One element holding text alone: what beginTag(name), tagText(text)
    /// and endTag(name) write, in one call.
    virtual ISipXmlSaxBuilder& tagValue(const QString& name, const QString& text) = 0;
    virtual void writeToFile() = 0;
};

/// Where a forward-only writer's bytes go, a block at a time, as the
/// document grows: the writer never holds more than one block.
class SaidaXml {
public:
    virtual ~SaidaXml() = default;
    /// The next bytes of the document. Throws when they cannot be kept.
    virtual void escreve(QByteArrayView bytes) = 0;
    /// The document is complete. Throws when it cannot be kept.
    virtual void conclui() = 0;
};

class TSipXmlSaxBuilder : public ISipXmlSaxBuilder {
public:
    /// The size of the blocks handed to the output; only the last is smaller.
    /// The file's own block: a whole block goes to the file without a copy.
    static constexpr qsizetype tamanhoBloco = GravacaoArquivo::tamanhoBloco;

    /// Writes into the file through a GravacaoArquivo, opened when the first
    /// block is full: a writer destroyed before writeToFile() leaves no file
    /// behind and the previous one whole.
    explicit TSipXmlSaxBuilder(QString fileName);
    /// Writes into saida, which outlives the writer.
    explicit TSipXmlSaxBuilder(SaidaXml& saida);
    ~TSipXmlSaxBuilder() override;
    TSipXmlSaxBuilder(const TSipXmlSaxBuilder&) = delete;
    TSipXmlSaxBuilder& operator=(const TSipXmlSaxBuilder&) = delete;

    /// Only before any content: the encoding decides every byte written.
    ISipXmlSaxBuilder& declareEncoding(Codificacao encoding) override;
    ISipXmlSaxBuilder& useIndentation() override;
    ISipXmlSaxBuilder& comment(const QString& text) override;
    ISipXmlSaxBuilder& beginTag(const QString& name) override;
    ISipXmlSaxBuilder& tagAttribute(const QString& name, const QString& value) override;
    ISipXmlSaxBuilder& tagText(const QString& text) override;
    ISipXmlSaxBuilder& endTag(const QString& name) override;
    /// The same bytes as beginTag, tagText and endTag, without opening the
    /// element on the stack.
    ISipXmlSaxBuilder& tagValue(const QString& name, const QString& text) override;
    /// Hands over what is pending and completes the output: for a file, it
    /// takes the place of the previous one. A failed write, here or on the
    /// way, throws ErroArquivo and leaves the previous file whole; the
    /// writer takes nothing more after either.
    void writeToFile() override;

private:
    /// One open element. Its start tag stays without its ">" until
    /// something goes into it, so that an empty one can still end in "/>".
    struct Aberta {
        const QByteArray* nome; ///< kept in m_guardados, or the last of m_avulsos
        bool avulso = false;
        bool comConteudo = false;
        bool comTexto = false;
    };
    enum class Estado { Escrevendo, Gravado, Falhou };

    void iniciaBom();
    void emUso() const
    {
        if (m_estado != Estado::Escrevendo)
            recusa();
    }
    [[noreturn]] void recusa() const;
    /// The name in the document's encoding as kept, found by its
    /// characters (kept at its first use); null once the writer keeps as
    /// many names as it may.
    const QByteArray* nomeGuardado(const QString& nome);
    /// nomeGuardado past the name's first slot: the other slots, then the
    /// name kept when none has it. Apart, so that the first slot's check
    /// stays small.
    Q_NEVER_INLINE const QByteArray* procuraNome(const QString& nome, std::uint64_t hash);
    /// The name in the document's encoding: as kept, else encoded into avulso.
    const QByteArray& nomeCodificado(const QString& nome, QByteArray& avulso);
    void guardaNaTabela(std::uint64_t hash, const QString* nome, const QByteArray* bytes);
    QByteArray codifica(const QString& texto);
    void abreConteudo();
    void escreveValor(const QString& texto, bool atributo);
    void novaLinha(int tabs);
    void acrescenta(char c);
    void acrescenta(QByteArrayView bytes);
    void acrescentaEmBlocos(const char* dados, qsizetype tamanho);
    void descarrega();

    std::unique_ptr<SaidaXml> m_arquivo; ///< the output when the writer was given a file name
    SaidaXml& m_saida;
    std::unique_ptr<char[]> m_bloco;
    qsizetype m_usado = 0;
    qsizetype m_entregues = 0; ///< bytes already handed to the output
    qsizetype m_tamanhoBom = 0;
    Estado m_estado = Estado::Escrevendo;
    Codificacao m_codificacao = Codificacao::Utf8;
    std::vector<Aberta> m_abertas;
    /// The names of the open elements that m_guardados does not keep,
    /// innermost last (a deque never moves what it holds).
    std::deque<QByteArray> m_avulsos;
    bool m_indentacao = false;
    int m_nivel = 0; ///< TABs in front of a line: one per level below the root
    /// Names in the document's encoding: a few dozen, written millions of
    /// times. A name kept is a copy of its own of the characters asked for,
    /// and stays where it is (a deque never moves what it holds), so that an
    /// open element points at its name rather than sharing it (a count kept
    /// atomically).
    struct Guardado {
        QString nome;
        QByteArray bytes;
    };
    std::deque<Guardado> m_guardados;
    /// The kept names by a hash of their characters: open addressing, a
    /// power of two of slots, at most a quarter of them used (a name is
    /// then nearly always in the first slot it may take). A slot answers
    /// for a name only when its characters are the same, wherever they lie.
    struct Vaga {
        std::uint64_t hash = 0;
        const QString* nome = nullptr;
        const QByteArray* bytes = nullptr;
    };
    std::vector<Vaga> m_vagas;
    std::size_t m_mascara; ///< the slots less one
};

/// The text without what XML cannot carry (textoXmlValido), with "&", "<"
/// and ">" (and, in attributes, '"') as entities.
QString escapaXml(const QString& texto, bool atributo);
