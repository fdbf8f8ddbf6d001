// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "secoesxml.h"

#include "basedados.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "verificacoes_cadastro.h"

#include <cstring>

namespace secoesxml {

// Helpers for exporting database rows by sections: error reporting, a row reader, SQL text
// builders and value checks. A LinhaSecao runs its query and already stands on the first row, so a
// caller tests for the end, reads fields and then advances. Field names go through an
// open-addressed hash table first and through the slower m_posicoes map when that misses, and
// spellings found the slow way are added to the table. The SQL builders return text to be pasted
// into a larger statement, and their arguments go in unescaped.
void Problemas::operator()(const QString& id, const QString& mensagem, const QString& solucao) const
{
    m_retorno.erro(m_secao, m_tipo, id, mensagem, solucao);
    // Each problem leaves the condition at "0" and nothing here sets it back, so records that
    // follow an error cannot clear it.
    m_condicao = QStringLiteral("0");
}

namespace {

/// A hash of a name of tamanho bytes: its size and three of its eight-byte
/// words, the first, the middle and the last (overlapping in a short name;
/// a name of less than eight bytes whole, in two words of four or three
/// bytes). Names alike in those words are told apart by their bytes all the
/// same.
inline quint64 hashNome(const char* nome, std::size_t tamanho)
{
    constexpr quint64 k = 0x9E3779B97F4A7C15u;
    quint64 primeira = 0;
    quint64 meio = 0;
    quint64 ultima = 0;
    // The three words may overlap: for 10 bytes they start at offsets 0, 1 and 2. Copying with
    // memcpy avoids unaligned reads.
    if (tamanho >= 8) {
        std::memcpy(&primeira, nome, 8);
        std::memcpy(&meio, nome + (tamanho - 8) / 2, 8);
        std::memcpy(&ultima, nome + tamanho - 8, 8);
    } else if (tamanho >= 4) {
        quint32 a = 0;
        quint32 b = 0;
        std::memcpy(&a, nome, 4);
        std::memcpy(&b, nome + tamanho - 4, 4);
        primeira = a | quint64(b) << 32;
    } else if (tamanho > 0) {
        primeira = quint8(nome[0]) | quint64(quint8(nome[tamanho / 2])) << 8 | quint64(quint8(nome[tamanho - 1])) << 16;
    }
    // The size separates names whose words agree: "AB" and "ABB" both give the bytes A, B, B, but
    // enter here with 2 and 3.
    quint64 h = (primeira ^ tamanho) * k;
    h = (h ^ (h >> 32) ^ meio) * k;
    h = (h ^ (h >> 32) ^ ultima) * k;
    // Slots are taken from the low bits, so the high bits are folded down into them.
    return h ^ (h >> 29);
}

} // namespace

LinhaSecao::LinhaSecao(const Consulta& consulta, Cursor::Leitura leitura)
    : m_cursor(*dm->Conexao, consulta.sql, consulta.parametros, leitura)
{
    // the first of columns sharing a name answers, as in the work dataset
    const ListaCampos& campos = m_cursor.campos();
    // The size stays a power of two, so that m_mascara can replace a division, and at least eight
    // times the columns plus one: 7 columns fit in 64 slots, 8 need 72 and get 128.
    std::size_t vagas = 64;
    while (vagas < 8 * (std::size_t(campos.size()) + 1))
        vagas *= 2;
    m_nomes.resize(vagas);
    m_mascara = vagas - 1;
    for (int i = 0; i < int(campos.size()); ++i) {
        const QString nome = campos[i].nome.toUpper();
        if (m_posicoes.contains(nome))
            continue;
        m_posicoes.insert(nome, i);
        // the names the code writes find their column at once; a name Latin-1
        // cannot hold is looked up through m_posicoes
        QByteArray bytes = nome.toLatin1();
        // toLatin1 replaces what it cannot hold, so only a name that survives the round trip is
        // kept. One with a zero byte could never match a length taken by strlen.
        if (QString::fromLatin1(bytes) == nome && !bytes.contains('\0')) {
            const quint64 hash = hashNome(bytes.constData(), std::size_t(bytes.size()));
            guardaNome(std::move(bytes), hash, i);
        }
    }
    // The first row is fetched here, so an empty result is known before any call to proximo().
    m_fim = !m_cursor.proximo();
}

void LinhaSecao::proximo()
{
    if (!m_fim)
        m_fim = !m_cursor.proximo();
}

int LinhaSecao::posicao(const QString& nome) const
{
    const auto it = m_posicoes.constFind(nome);
    if (it != m_posicoes.constEnd())
        return it.value();
    // Keys are in upper case, so the conversion is paid only when the name as given is not found;
    // -1 means no such column.
    return m_posicoes.value(nome.toUpper(), -1);
}

int LinhaSecao::exige(const QString& nome) const
{
    const int i = posicao(nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("Field '%1' not found").arg(nome));
    return i;
}

Valor LinhaSecao::campo(const QString& nome) const
{
    return m_cursor.campo(exige(nome));
}

int LinhaSecao::exigeNome(const char* nome) const
{
    // nearly always in the first slot it may take
    const std::size_t tamanho = std::strlen(nome);
    const quint64 hash = hashNome(nome, tamanho);
    const Nome& n = m_nomes[std::size_t(hash) & m_mascara];
    if (n.hash == hash && n.indice >= 0 && n.tamanho == tamanho && std::memcmp(n.bytes, nome, tamanho) == 0)
        return n.indice;
    // This call may grow the table and leave n dangling, so n must not be used after it.
    return procuraNome(nome, tamanho, hash);
}

int LinhaSecao::procuraNome(const char* nome, std::size_t tamanho, quint64 hash) const
{
    // Entries are never removed one by one, so a free slot proves the name absent. The load limit
    // in guardaNome guarantees that there is one, which ends the loop.
    for (std::size_t v = std::size_t(hash) & m_mascara;; v = (v + 1) & m_mascara) {
        const Nome& n = m_nomes[v];
        if (n.indice < 0)
            break;
        if (n.hash == hash && n.tamanho == tamanho && std::memcmp(n.bytes, nome, tamanho) == 0)
            return n.indice;
    }
    // another case of a column's name: found as any name is, then kept
    const int i = exige(QString::fromLatin1(nome, qsizetype(tamanho)));
    // An unknown name has already thrown in exige, so only spellings of real columns are kept.
    // This changes the table from a const method: one object must not be read by two threads at
    // once.
    guardaNome(QByteArray(nome, qsizetype(tamanho)), hash, i);
    return i;
}

void LinhaSecao::guardaNome(QByteArray bytes, quint64 hash, int indice) const
{
    // Does not look for duplicates; callers add only names they know are not in the table.
    const auto poe = [this](const Nome& novo) {
        std::size_t v = std::size_t(novo.hash) & m_mascara;
        while (m_nomes[v].indice >= 0)
            v = (v + 1) & m_mascara;
        m_nomes[v] = novo;
    };
    // Keeps at most one slot in eight taken: 64 slots hold 8 names, and the ninth (72 > 64)
    // doubles them to 128.
    if (8 * (m_textos.size() + 1) > m_nomes.size()) {
        std::vector<Nome> antigos(m_nomes.size() * 2);
        antigos.swap(m_nomes);
        // The mask must change before the entries are put back, because poe derives each slot from
        // it.
        m_mascara = m_nomes.size() - 1;
        for (const Nome& n : antigos)
            if (n.indice >= 0)
                poe(n);
    }
    // The slot keeps only a pointer to these bytes; m_textos owns them and must not drop or alter
    // them while the table is in use.
    const QByteArray& texto = m_textos.emplace_back(std::move(bytes));
    poe(Nome{hash, texto.constData(), quint32(texto.size()), indice});
}

QString texto(const LinhaSecao& c, const char* campo)
{
    return c.campo(campo).texto();
}

QVariant valorUnico(const QString& sql, const Parametros& parametros)
{
    // qrAux is shared, so calling this closes whatever result a caller still had open on it.
    Query& q = *dm->qrAux;
    q.fechar();
    q.setSql(sql);
    q.parametros() = parametros;
    q.abrir();
    // No row gives a null QVariant; otherwise the first column of the first row is taken before
    // the query closes.
    const QVariant v = q.vazio() ? QVariant() : q.campo(0).variante();
    q.fechar();
    return v;
}

QVariant empresaParametro(const QString& empresa)
{
    bool ok = false;
    const int codigo = empresa.trimmed().toInt(&ok);
    // " 012 " gives 12; empty or non-numeric text gives a null QVariant.
    return ok ? QVariant(codigo) : QVariant();
}

bool periodoDeJaneiro(const Execucao& execucao)
{
    return execucao.inicio.month() == 1;
}

QString inseridoNoPeriodo(const Execucao& execucao, const QString& coluna)
{
    // January also takes rows with no date or an earlier one; other months take only INI to FIM,
    // both included. The January text has no :INI, which matters when binding parameters.
    return periodoDeJaneiro(execucao) ? QStringLiteral("(%1 IS NULL OR %1 <= :FIM)").arg(coluna)
                                      : QStringLiteral("(%1 >= :INI AND %1 <= :FIM)").arg(coluna);
}

bool comecaLeitura(const Execucao& execucao, const LinhaSecao& linhas)
{
    if (linhas.eof())
        return false;
    RetornoExecucao& r = execucao.reporta();
    r.exportou();
    r.progresso(RetornoExecucao::Barra::Elemento, false, false, 0);
    return true;
}

void avancaBarra(const Execucao& execucao)
{
    execucao.reporta().progresso(RetornoExecucao::Barra::Elemento, false, true, 0);
}

QString vinculosOrdenadorVigentes(const QString& unidade, const QString& data)
{
    // Both ends of the term count, and a null DTFIM means it is still open. The data expression
    // appears twice in the text.
    return QStringLiteral("FROM NORDU_ORDENADOR ORD "
                          "INNER JOIN NORDU_AGENTEPOLITICO AGP ON AGP.CODIGO = ORD.CODIGO_AG "
                          "WHERE ORD.UNIDADE = %1 AND ORD.DTINI <= %2 AND (ORD.DTFIM IS NULL OR %2 <= ORD.DTFIM)")
        .arg(unidade, data);
}

QString cpfOrdenadorVigente(const QString& unidade, const QString& data)
{
    // When several are in force the latest DTINI wins, then the highest CODIGO.
    return QStringLiteral("(SELECT FIRST 1 AGP.CPF ") + vinculosOrdenadorVigentes(unidade, data) +
           QStringLiteral(" ORDER BY ORD.DTINI DESC, ORD.CODIGO DESC)");
}

QString quantosOrdenadoresVigentes(const QString& unidade, const QString& data)
{
    return QStringLiteral("(SELECT COUNT(*) ") + vinculosOrdenadorVigentes(unidade, data) + QLatin1Char(')');
}

QString especieDaContaEntre(const QString& plano, const QStringList& especies)
{
    Q_ASSERT(!especies.contains(QStringLiteral("(0)")));
    const QString especific = plano + QStringLiteral(".ESPECIFIC");
    QStringList condicoes;
    QStringList curtas;
    for (const QString& e : especies) {
        // A full four-character code can be tested as a prefix. A shorter one cannot, since '02'
        // would also match '0201', so it is compared with the trimmed first four characters. The
        // list must not be empty, or the result is just "()".
        if (e.size() == 4 && !e.contains(QLatin1Char(' ')))
            condicoes.append(especific + QStringLiteral(" STARTING WITH '") + e + QLatin1Char('\''));
        else
            curtas.append(e);
    }
    if (!curtas.isEmpty())
        condicoes.append(QStringLiteral("TRIM(SUBSTRING(") + especific + QStringLiteral(" FROM 1 FOR 4)) IN ('") +
                         curtas.join(QStringLiteral("', '")) + QStringLiteral("')"));
    return QLatin1Char('(') + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString maiusculasContem(const QString& coluna, const QString& texto)
{
    // SIMILAR TO matches the whole value, hence the % at both ends: "IR 1" becomes '%[Ii][Rr] 1%'.
    QString padrao = QStringLiteral("%");
    for (const QChar c : texto) {
        // a character the pattern would read as an operator would change
        // what is tested: the texts are the program's own
        Q_ASSERT(c.isLetterOrNumber() || c == QLatin1Char(' '));
        Q_ASSERT(c == c.toUpper());
        const QChar minuscula = c.toLower();
        if (minuscula == c)
            padrao += c;
        else
            padrao += QLatin1Char('[') + c + minuscula + QLatin1Char(']');
    }
    return coluna + QStringLiteral(" SIMILAR TO '") + padrao + QStringLiteral("%'");
}

bool fonteValidaNaExportacao(const QString& fonro)
{
    try {
        return dm->clVerificacoesCadastro()->VALIDA_FONRO_FR(fonro);
    } catch (const ErroConversao&) {
        // Text that cannot be converted counts as not valid; other exceptions pass through to the
        // caller.
        return false;
    }
}

bool documentoValido(const QString& documento)
{
    // the module's one rule: what VALIDA_CPF_CNPJ would send as zeros
    return udmGeral->VALIDA_CPF_CNPJ(documento) != QStringLiteral("00000000000000");
}

std::optional<QString> valorNegativo(const QString& elemento, const QString& chave, const Decimal& valor)
{
    // Zero is not negative and gives no message. The text is only returned, so reporting it is
    // left to the caller.
    if (valor.unidades() >= 0)
        return std::nullopt;
    return QStringLiteral("VALOR NEGATIVO (") + FloatFixo(valor, 2) + QStringLiteral(") EM ") + elemento +
           QStringLiteral(", ") + chave + QStringLiteral(": O LEIAUTE NÃO TEM SINAL E O VALOR SEGUE SEM ELE");
}

} // namespace secoesxml
