// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "arquivoini.h"

#include "arquivocomum.h"
#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "win1252.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QByteArray bomUtf8("\xEF\xBB\xBF");

// An ASCII-only file could be either; it is written the way a new file is,
// so a file Windows wrote keeps being one Windows reads.
enum class Codificacao { Indefinida, Utf8, Win1252 };

// Each line keeps its own terminator, so untouched lines (and a file with
// mixed endings) are written back exactly as they were read.
struct Linha {
    QString texto;
    QString fim; // "\r\n", "\n", or empty for a last line without one
};

struct Conteudo {
    QList<Linha> linhas;
    Codificacao codificacao = Codificacao::Indefinida;
    bool bom = false;
    QString fimDeLinha = QStringLiteral("\r\n"); // what lines we add end with
};

bool mesmoNome(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<QString> decodificaUtf8(QByteArrayView bytes)
{
    // ConvertInitialBom: the file's own BOM is already gone, a second one is text.
    QStringDecoder decodificador(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    QString texto = decodificador.decode(bytes);
    if (decodificador.hasError())
        return std::nullopt;
    return texto;
}

Conteudo interpreta(const QByteArray& bytes)
{
    Conteudo c;
    QByteArrayView corpo(bytes);
    QString texto;
    if (corpo.startsWith(bomUtf8)) {
        c.bom = true;
        corpo = corpo.sliced(bomUtf8.size());
    }
    const bool soAscii = std::all_of(corpo.begin(), corpo.end(),
                                     [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    if (auto utf8 = decodificaUtf8(corpo); utf8 && (c.bom || !soAscii)) {
        c.codificacao = Codificacao::Utf8;
        texto = std::move(*utf8);
    } else {
        // Windows-1252 gives every byte a character, so the text goes back to
        // the same bytes; an ASCII file decodes the same either way.
        c.codificacao = soAscii && !c.bom ? Codificacao::Indefinida : Codificacao::Win1252;
        texto = deWin1252(corpo.data(), corpo.size());
    }

    bool fimVisto = false;
    qsizetype inicio = 0;
    while (inicio < texto.size()) {
        const qsizetype nl = texto.indexOf(QLatin1Char('\n'), inicio);
        Linha linha;
        if (nl < 0) {
            linha.texto = texto.sliced(inicio);
            inicio = texto.size();
        } else {
            qsizetype fimTexto = nl;
            if (fimTexto > inicio && texto[fimTexto - 1] == QLatin1Char('\r'))
                --fimTexto;
            linha.texto = texto.sliced(inicio, fimTexto - inicio);
            linha.fim = texto.sliced(fimTexto, nl + 1 - fimTexto);
            inicio = nl + 1;
            if (!fimVisto) {
                c.fimDeLinha = linha.fim;
                fimVisto = true;
            }
        }
        c.linhas.append(std::move(linha));
    }
    return c;
}

// A missing or unreadable file reads as empty, as Windows has it; something
// else in its place (a FIFO would block the program) is an error.
Conteudo le(const QString& arquivo)
{
    try {
        const auto bytes = leArquivoComum(arquivo);
        return bytes ? interpreta(*bytes) : Conteudo();
    } catch (const ErroLeituraArquivo& e) {
        if (e.especial())
            throw;
        return {};
    }
}

bool ehComentario(const QString& aparado)
{
    return aparado.startsWith(QLatin1Char(';'));
}

std::optional<QString> nomeDaSecao(const QString& texto)
{
    const QString aparado = texto.trimmed();
    if (!aparado.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype fecha = aparado.indexOf(QLatin1Char(']'));
    return (fecha < 0 ? aparado.sliced(1) : aparado.sliced(1, fecha - 1)).trimmed();
}

struct LinhaChave {
    QString chave;
    qsizetype igual; // position of the '=' in the line
};

std::optional<LinhaChave> chaveDaLinha(const QString& texto)
{
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty() || ehComentario(aparado) || aparado.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype igual = texto.indexOf(QLatin1Char('='));
    if (igual < 0)
        return std::nullopt;
    QString chave = texto.first(igual).trimmed();
    if (chave.isEmpty())
        return std::nullopt;
    return LinhaChave{std::move(chave), igual};
}

struct Faixa {
    qsizetype cabecalho; // the section's header line
    qsizetype fim;       // the next header, or the number of lines
};

// Only the first occurrence of a section counts, for reading and for writing.
std::optional<Faixa> achaSecao(const QList<Linha>& linhas, const QString& secao)
{
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const auto nome = nomeDaSecao(linhas[i].texto);
        if (!nome || !mesmoNome(*nome, secao))
            continue;
        qsizetype fim = i + 1;
        while (fim < linhas.size() && !nomeDaSecao(linhas[fim].texto))
            ++fim;
        return Faixa{i, fim};
    }
    return std::nullopt;
}

std::optional<qsizetype> achaChave(const QList<Linha>& linhas, const Faixa& faixa, const QString& chave)
{
    for (qsizetype i = faixa.cabecalho + 1; i < faixa.fim; ++i) {
        const auto lc = chaveDaLinha(linhas[i].texto);
        if (lc && mesmoNome(lc->chave, chave))
            return i;
    }
    return std::nullopt;
}

std::optional<QString> valorDe(const QString& arquivo, const QString& secao, const QString& chave)
{
    const Conteudo c = le(arquivo);
    const auto faixa = achaSecao(c.linhas, secao.trimmed());
    if (!faixa)
        return std::nullopt;
    const auto i = achaChave(c.linhas, *faixa, chave.trimmed());
    if (!i)
        return std::nullopt;
    const QString& texto = c.linhas[*i].texto;
    return texto.sliced(chaveDaLinha(texto)->igual + 1).trimmed();
}

QByteArray codifica(const Conteudo& c)
{
    QString texto;
    for (const Linha& l : c.linhas)
        texto += l.texto + l.fim;
    // A BOM in front of bytes that are not UTF-8 is kept too: it was there.
    const QByteArray inicio = c.bom ? bomUtf8 : QByteArray();
    // What cannot go in Windows-1252 would be lost; UTF-8 keeps it, and the
    // next read recognises the file as UTF-8.
    if (c.codificacao != Codificacao::Utf8 && cabeEmWin1252(texto))
        return inicio + paraWin1252(texto);
    return inicio + texto.toUtf8();
}

bool temQuebra(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

} // namespace

ArquivoIni::ArquivoIni(QString arquivo) : m_arquivo(std::move(arquivo)) {}

QString ArquivoIni::lerTexto(const QString& secao, const QString& chave, const QString& padrao) const
{
    return valorDe(m_arquivo, secao, chave).value_or(padrao);
}

int ArquivoIni::lerInteiro(const QString& secao, const QString& chave, int padrao) const
{
    const auto valor = valorDe(m_arquivo, secao, chave);
    if (!valor)
        return padrao;
    bool ok = false;
    const int n = valor->toInt(&ok, 10);
    return ok ? n : padrao;
}

bool ArquivoIni::existeChave(const QString& secao, const QString& chave) const
{
    return valorDe(m_arquivo, secao, chave).has_value();
}

QStringList ArquivoIni::secoes() const
{
    QStringList nomes;
    for (const Linha& l : le(m_arquivo).linhas) {
        const auto nome = nomeDaSecao(l.texto);
        if (nome && !nomes.contains(*nome, Qt::CaseInsensitive))
            nomes.append(*nome);
    }
    return nomes;
}

QStringList ArquivoIni::chaves(const QString& secao) const
{
    const Conteudo c = le(m_arquivo);
    QStringList nomes;
    const auto faixa = achaSecao(c.linhas, secao.trimmed());
    if (!faixa)
        return nomes;
    for (qsizetype i = faixa->cabecalho + 1; i < faixa->fim; ++i) {
        const auto lc = chaveDaLinha(c.linhas[i].texto);
        if (lc && !nomes.contains(lc->chave, Qt::CaseInsensitive))
            nomes.append(lc->chave);
    }
    return nomes;
}

void ArquivoIni::gravarTexto(const QString& secaoOriginal, const QString& chaveOriginal, const QString& valor)
{
    const auto falha = [this](const QString& motivo) { return ErroArquivo(m_arquivo, motivo); };

    // Names the file could not give back are refused rather than written into
    // a line that would read as something else.
    const QString secao = secaoOriginal.trimmed();
    const QString chave = chaveOriginal.trimmed();
    if (secao.isEmpty() || secao.contains(QLatin1Char(']')) || temQuebra(secao))
        throw falha(QStringLiteral("nome de seção inválido \"%1\"").arg(secaoOriginal));
    if (chave.isEmpty() || chave.contains(QLatin1Char('=')) || chave.startsWith(QLatin1Char(';'))
        || chave.startsWith(QLatin1Char('[')) || temQuebra(chave))
        throw falha(QStringLiteral("nome de chave inválido \"%1\"").arg(chaveOriginal));
    if (temQuebra(valor))
        throw falha(QStringLiteral("o valor da chave \"%1\" tem quebra de linha").arg(chave));

    Conteudo c;
    try {
        if (const auto bytes = leArquivoComum(m_arquivo))
            c = interpreta(*bytes);
    } catch (const ErroLeituraArquivo& e) {
        // writing now would throw away what we could not read
        throw falha(e.motivo());
    }
    auto& linhas = c.linhas;
    const auto novaLinha = [&c](QString texto) { return Linha{std::move(texto), c.fimDeLinha}; };
    const auto terminaUltima = [&c](qsizetype i) {
        if (c.linhas[i].fim.isEmpty())
            c.linhas[i].fim = c.fimDeLinha;
    };

    if (const auto faixa = achaSecao(linhas, secao)) {
        if (const auto i = achaChave(linhas, *faixa, chave)) {
            // Only the value changes: the key's spelling and the blanks around
            // the '=' stay as the user left them.
            QString& texto = linhas[*i].texto;
            const qsizetype igual = chaveDaLinha(texto)->igual;
            qsizetype inicioValor = igual + 1;
            while (inicioValor < texto.size() && texto[inicioValor].isSpace())
                ++inicioValor;
            texto = texto.first(valor.isEmpty() ? igual + 1 : inicioValor) + valor;
        } else {
            // After the section's last line with content, so the blank lines
            // that separate it from the next section stay after it.
            qsizetype ultima = faixa->cabecalho;
            for (qsizetype j = faixa->cabecalho + 1; j < faixa->fim; ++j) {
                const QString aparado = linhas[j].texto.trimmed();
                if (!aparado.isEmpty() && !ehComentario(aparado))
                    ultima = j;
            }
            terminaUltima(ultima);
            linhas.insert(ultima + 1, novaLinha(chave + QLatin1Char('=') + valor));
        }
    } else {
        if (!linhas.isEmpty()) {
            terminaUltima(linhas.size() - 1);
            if (!linhas.last().texto.trimmed().isEmpty())
                linhas.append(novaLinha(QString()));
        }
        linhas.append(novaLinha(QLatin1Char('[') + secao + QLatin1Char(']')));
        linhas.append(novaLinha(chave + QLatin1Char('=') + valor));
    }

    salvaArquivo(m_arquivo, codifica(c));
}

void ArquivoIni::gravarInteiro(const QString& secao, const QString& chave, int valor)
{
    gravarTexto(secao, chave, QString::number(valor));
}
