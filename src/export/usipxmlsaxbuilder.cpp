// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "usipxmlsaxbuilder.h"

#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "textoxml.h"
#include "win1252.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr char bom[] = "\xEF\xBB\xBF";
constexpr qsizetype tamanhoBom = sizeof bom - 1;

/// More names than a generator has means names made from data: they are
/// encoded each time rather than kept.
constexpr qsizetype maximoNomesGuardados = 1024;

/// The slots of the kept names' table at first.
constexpr std::size_t vagasIniciais = 128;

/// A hash of a name: its size and three of its eight-byte words, the first,
/// the middle and the last (overlapping in a short name; a name of less than
/// eight bytes whole). Every name the document gets is hashed; names alike
/// in those words are told apart by their characters all the same.
inline std::uint64_t hashNome(const QString& nome)
{
    constexpr std::uint64_t k = 0x9E3779B97F4A7C15u;
    const auto* p = reinterpret_cast<const unsigned char*>(nome.constData());
    const std::size_t tamanho = std::size_t(nome.size()) * sizeof(QChar);
    std::uint64_t primeira = 0;
    std::uint64_t meio = 0;
    std::uint64_t ultima = 0;
    if (tamanho >= 8) {
        std::memcpy(&primeira, p, 8);
        std::memcpy(&meio, p + (tamanho - 8) / 2, 8);
        std::memcpy(&ultima, p + tamanho - 8, 8);
    } else {
        for (std::size_t i = 0; i < tamanho; ++i)
            primeira |= std::uint64_t(p[i]) << (8 * i);
    }
    std::uint64_t h = (primeira ^ tamanho) * k;
    h = (h ^ (h >> 32) ^ meio) * k;
    h = (h ^ (h >> 32) ^ ultima) * k;
    return h ^ (h >> 29);
}

inline bool mesmosCaracteres(const QString& a, const QString& b)
{
    return a.size() == b.size() &&
           std::memcmp(a.constData(), b.constData(), std::size_t(a.size()) * sizeof(QChar)) == 0;
}

/// The most bytes one UTF-16 unit of a value can take: "&quot;".
constexpr qsizetype maiorUnidade = 6;

/// What a value's ASCII character becomes.
enum ClasseAscii : unsigned char { Copia, Omite, EComercial, Menor, Maior, Aspas };

constexpr std::array<unsigned char, 128> classesAscii = [] {
    std::array<unsigned char, 128> t{};
    for (char16_t c = 0; c < 128; ++c)
        t[c] = unidadeXmlValida(c) ? Copia : Omite;
    t['&'] = EComercial;
    t['<'] = Menor;
    t['>'] = Maior;
    t['"'] = Aspas;
    return t;
}();

template <qsizetype N>
int copia(char* p, const char (&s)[N])
{
    std::memcpy(p, s, N - 1);
    return int(N - 1);
}

/// Writes the UTF-8 of the unit at s[i] (of a pair, when it starts one), as
/// textoXmlValido and escapaXml would leave it, and moves i past it: at most
/// maiorUnidade bytes, none for a unit XML cannot carry.
inline int codificaUnidade(const char16_t* s, qsizetype n, qsizetype& i, char* p, bool atributo)
{
    const char16_t c = s[i++];
    if (c < 0x80) {
        switch (classesAscii[c]) {
        case Copia: *p = char(c); return 1;
        case Omite: return 0;
        case EComercial: return copia(p, "&amp;");
        case Menor: return copia(p, "&lt;");
        case Maior: return copia(p, "&gt;");
        default:
            if (atributo)
                return copia(p, "&quot;");
            *p = '"';
            return 1;
        }
    }
    if (c < 0x800) {
        p[0] = char(0xC0 | (c >> 6));
        p[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (QChar::isSurrogate(c)) {
        if (!QChar::isHighSurrogate(c) || i == n || !QChar::isLowSurrogate(s[i]))
            return 0;
        const char32_t u = QChar::surrogateToUcs4(c, s[i++]);
        p[0] = char(0xF0 | (u >> 18));
        p[1] = char(0x80 | ((u >> 12) & 0x3F));
        p[2] = char(0x80 | ((u >> 6) & 0x3F));
        p[3] = char(0x80 | (u & 0x3F));
        return 4;
    }
    if (!unidadeXmlValida(c))
        return 0;
    p[0] = char(0xE0 | (c >> 12));
    p[1] = char(0x80 | ((c >> 6) & 0x3F));
    p[2] = char(0x80 | (c & 0x3F));
    return 3;
}

/// The file, opened only when there is something to put in it.
class SaidaArquivo : public SaidaXml {
public:
    explicit SaidaArquivo(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    void escreve(QByteArrayView bytes) override { gravacao().escreve(bytes); }
    void conclui() override { gravacao().confirma(); }

private:
    GravacaoArquivo& gravacao()
    {
        if (!m_gravacao)
            m_gravacao.emplace(m_arquivo);
        return *m_gravacao;
    }

    QString m_arquivo;
    std::optional<GravacaoArquivo> m_gravacao;
};

} // namespace

QString escapaXml(const QString& textoOriginal, bool atributo)
{
    const QString texto = textoXmlValido(textoOriginal);
    QString r;
    r.reserve(texto.size());
    for (QChar c : texto) {
        switch (c.unicode()) {
        case '&': r += QStringLiteral("&amp;"); break;
        case '<': r += QStringLiteral("&lt;"); break;
        case '>': r += QStringLiteral("&gt;"); break;
        case '"':
            if (atributo) {
                r += QStringLiteral("&quot;");
                break;
            }
            r += c;
            break;
        default: r += c;
        }
    }
    return r;
}

// the two ways every byte goes in: first, so that they are inlined
inline void TSipXmlSaxBuilder::acrescenta(char c)
{
    if (m_usado == tamanhoBloco)
        descarrega();
    m_bloco[m_usado++] = c;
}

inline void TSipXmlSaxBuilder::acrescenta(QByteArrayView bytes)
{
    if (bytes.size() <= tamanhoBloco - m_usado) {
        std::memcpy(m_bloco.get() + m_usado, bytes.data(), size_t(bytes.size()));
        m_usado += bytes.size();
        return;
    }
    acrescentaEmBlocos(bytes.data(), bytes.size());
}

TSipXmlSaxBuilder::TSipXmlSaxBuilder(QString fileName)
    : m_arquivo(std::make_unique<SaidaArquivo>(std::move(fileName))), m_saida(*m_arquivo),
      m_bloco(new char[tamanhoBloco]), m_vagas(vagasIniciais), m_mascara(vagasIniciais - 1)
{
    iniciaBom();
}

TSipXmlSaxBuilder::TSipXmlSaxBuilder(SaidaXml& saida)
    : m_saida(saida), m_bloco(new char[tamanhoBloco]), m_vagas(vagasIniciais), m_mascara(vagasIniciais - 1)
{
    iniciaBom();
}

TSipXmlSaxBuilder::~TSipXmlSaxBuilder() = default;

void TSipXmlSaxBuilder::iniciaBom()
{
    // UTF-8 until declared otherwise; only an ANSI file goes without it
    m_tamanhoBom = m_codificacao == Codificacao::Ansi ? 0 : tamanhoBom;
    acrescenta(QByteArrayView(bom, m_tamanhoBom));
}

void TSipXmlSaxBuilder::recusa() const
{
    if (m_estado == Estado::Gravado)
        throw Excecao(QStringLiteral("TSipXmlSaxBuilder: o documento já foi gravado."));
    throw Excecao(QStringLiteral("TSipXmlSaxBuilder: a gravação do documento falhou."));
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::declareEncoding(Codificacao encoding)
{
    emUso();
    if (m_entregues > 0 || m_usado != m_tamanhoBom)
        throw Excecao(QStringLiteral("TSipXmlSaxBuilder: a codificação só pode ser declarada antes do conteúdo."));
    m_codificacao = encoding;
    m_usado = 0;
    iniciaBom();
    if (encoding == Codificacao::Utf8)
        acrescenta("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    else if (encoding == Codificacao::Ansi)
        acrescenta("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>");
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::useIndentation()
{
    emUso();
    m_indentacao = true;
    m_nivel = 0;
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::comment(const QString& text)
{
    emUso();
    const QByteArray texto = codifica(comentarioXmlValido(text));
    // inside an element, a comment is content: the start tag cannot end in "/>" after it
    abreConteudo();
    novaLinha(0);
    acrescenta("<!--");
    acrescenta(texto);
    acrescenta("-->");
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::beginTag(const QString& name)
{
    emUso();
    Aberta aberta{nomeGuardado(name)};
    if (!aberta.nome) {
        m_avulsos.push_back(codifica(name));
        aberta.nome = &m_avulsos.back();
        aberta.avulso = true;
    }
    abreConteudo();
    if (m_indentacao)
        novaLinha(m_abertas.empty() ? 0 : ++m_nivel);
    acrescenta('<');
    acrescenta(*aberta.nome);
    m_abertas.push_back(aberta);
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::tagAttribute(const QString& name, const QString& value)
{
    emUso();
    // an attribute belongs inside a start tag that has nothing after it yet
    if (m_abertas.empty() || m_abertas.back().comConteudo)
        throw Excecao(QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    QByteArray avulso;
    acrescenta(' ');
    acrescenta(nomeCodificado(name, avulso));
    acrescenta("=\"");
    escreveValor(value, true);
    acrescenta('"');
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::tagText(const QString& text)
{
    emUso();
    if (m_abertas.empty())
        throw Excecao(QStringLiteral("Stack is empty"));
    abreConteudo();
    escreveValor(text, false);
    m_abertas.back().comTexto = true;
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::endTag(const QString&)
{
    emUso();
    if (m_abertas.empty())
        throw Excecao(QStringLiteral("TSipXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
    const Aberta& item = m_abertas.back();
    if (item.comConteudo) {
        if (!item.comTexto && m_indentacao)
            novaLinha(m_nivel);
        acrescenta("</");
        acrescenta(*item.nome);
        acrescenta('>');
    } else {
        acrescenta("/>");
    }
    if (item.avulso)
        m_avulsos.pop_back();
    m_abertas.pop_back();
    if (m_indentacao && !m_abertas.empty() && m_nivel > 0)
        --m_nivel;
    return *this;
}

ISipXmlSaxBuilder& TSipXmlSaxBuilder::tagValue(const QString& name, const QString& text)
{
    emUso();
    QByteArray avulso;
    const QByteArray& nome = nomeCodificado(name, avulso);
    abreConteudo();
    // the line of an element one level below the open one; the level
    // itself is where it was once the element is closed
    if (m_indentacao)
        novaLinha(m_abertas.empty() ? 0 : m_nivel + 1);
    acrescenta('<');
    acrescenta(nome);
    acrescenta('>');
    escreveValor(text, false);
    acrescenta("</");
    acrescenta(nome);
    acrescenta('>');
    return *this;
}

void TSipXmlSaxBuilder::writeToFile()
{
    emUso();
    abreConteudo();
    descarrega();
    try {
        m_saida.conclui();
    } catch (...) {
        m_estado = Estado::Falhou;
        throw;
    }
    m_estado = Estado::Gravado;
}

const QByteArray* TSipXmlSaxBuilder::nomeGuardado(const QString& nome)
{
    // nearly always in the first slot it may take
    const std::uint64_t hash = hashNome(nome);
    const Vaga& vaga = m_vagas[std::size_t(hash) & m_mascara];
    if (vaga.hash == hash && vaga.nome && mesmosCaracteres(*vaga.nome, nome))
        return vaga.bytes;
    return procuraNome(nome, hash);
}

const QByteArray* TSipXmlSaxBuilder::procuraNome(const QString& nome, std::uint64_t hash)
{
    for (std::size_t v = std::size_t(hash) & m_mascara;; v = (v + 1) & m_mascara) {
        const Vaga& vaga = m_vagas[v];
        if (!vaga.nome)
            break;
        if (vaga.hash == hash && mesmosCaracteres(*vaga.nome, nome))
            return vaga.bytes;
    }
    if (m_guardados.size() >= std::size_t(maximoNomesGuardados))
        return nullptr;
    // characters of its own: the caller's may lie in a buffer it goes on
    // to use for another name. Names are the program's own: never escaped
    QString copia(nome.constData(), nome.size());
    QByteArray bytes = codifica(copia);
    const Guardado& guardado = m_guardados.emplace_back(Guardado{std::move(copia), std::move(bytes)});
    guardaNaTabela(hash, &guardado.nome, &guardado.bytes);
    return &guardado.bytes;
}

void TSipXmlSaxBuilder::guardaNaTabela(std::uint64_t hash, const QString* nome, const QByteArray* bytes)
{
    const auto poe = [this](const Vaga& nova) {
        std::size_t v = std::size_t(nova.hash) & m_mascara;
        while (m_vagas[v].nome)
            v = (v + 1) & m_mascara;
        m_vagas[v] = nova;
    };
    if (4 * m_guardados.size() > m_vagas.size()) {
        std::vector<Vaga> antigas(m_vagas.size() * 2);
        antigas.swap(m_vagas);
        m_mascara = m_vagas.size() - 1;
        for (const Vaga& v : antigas)
            if (v.nome)
                poe(v);
    }
    poe(Vaga{hash, nome, bytes});
}

const QByteArray& TSipXmlSaxBuilder::nomeCodificado(const QString& nome, QByteArray& avulso)
{
    if (const QByteArray* guardado = nomeGuardado(nome))
        return *guardado;
    avulso = codifica(nome);
    return avulso;
}

QByteArray TSipXmlSaxBuilder::codifica(const QString& texto)
{
    if (m_codificacao != Codificacao::Ansi)
        return texto.toUtf8();
    try {
        return paraWin1252(texto);
    } catch (...) {
        // a document missing what it was asked to hold is never saved
        m_estado = Estado::Falhou;
        throw;
    }
}

void TSipXmlSaxBuilder::abreConteudo()
{
    if (m_abertas.empty() || m_abertas.back().comConteudo)
        return;
    acrescenta('>');
    m_abertas.back().comConteudo = true;
}

void TSipXmlSaxBuilder::escreveValor(const QString& texto, bool atributo)
{
    if (m_codificacao == Codificacao::Ansi) {
        acrescenta(codifica(escapaXml(texto, atributo)));
        return;
    }
    // one pass from UTF-16 to the escaped UTF-8, straight into the block:
    // as many units at a time as the block has room for at their widest
    const auto* s = reinterpret_cast<const char16_t*>(texto.constData());
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype cabem = (tamanhoBloco - m_usado) / maiorUnidade;
        if (cabem > 0) {
            char* p = m_bloco.get() + m_usado;
            const qsizetype fim = i + qMin(n - i, cabem);
            while (i < fim) {
                const char16_t c = s[i];
                if (c < 0x80 && classesAscii[c] == Copia) { // nearly every character of the export's values
                    *p++ = char(c);
                    ++i;
                } else {
                    p += codificaUnidade(s, n, i, p, atributo);
                }
            }
            m_usado = p - m_bloco.get();
        } else {
            // the block's last bytes, one unit at a time, so that every block handed over is full
            char unidade[maiorUnidade];
            acrescenta(QByteArrayView(unidade, codificaUnidade(s, n, i, unidade, atributo)));
        }
    }
}

void TSipXmlSaxBuilder::novaLinha(int tabs)
{
    static constexpr char linha[] = "\r\n\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    constexpr int porVez = int(sizeof linha - 3);
    if (tabs <= porVez && qsizetype(sizeof linha - 1) <= tamanhoBloco - m_usado) {
        // the whole run copied at once, the block then taking only what the line needs
        std::memcpy(m_bloco.get() + m_usado, linha, sizeof linha - 1);
        m_usado += 2 + tabs;
        return;
    }
    acrescenta(QByteArrayView(linha, 2));
    for (; tabs > 0; tabs -= porVez)
        acrescenta(QByteArrayView(linha + 2, qMin(tabs, porVez)));
}

void TSipXmlSaxBuilder::acrescentaEmBlocos(const char* dados, qsizetype tamanho)
{
    for (;;) {
        const qsizetype parte = qMin(tamanho, tamanhoBloco - m_usado);
        std::memcpy(m_bloco.get() + m_usado, dados, size_t(parte));
        m_usado += parte;
        dados += parte;
        tamanho -= parte;
        if (tamanho == 0)
            return;
        descarrega();
    }
}

void TSipXmlSaxBuilder::descarrega()
{
    if (m_usado == 0)
        return;
    try {
        m_saida.escreve(QByteArrayView(m_bloco.get(), m_usado));
    } catch (...) {
        m_estado = Estado::Falhou;
        throw;
    }
    m_entregues += m_usado;
    m_usado = 0;
}
