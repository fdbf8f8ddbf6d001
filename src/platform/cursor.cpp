// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The forward-only cursor, its rows fetched as asked or ahead of the reader
// by a thread of its own, and the connection cutting off the cursors whose
// transaction or attachment ends under them.
#include "cursor.h"

#include "conexao.h"
#include "conexao_p.h"
#include "excecoes.h"
#include "query.h"

#include <firebird/Interface.h>

#include <QList>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using namespace Firebird;
using namespace conexaofb;

namespace {

/// The rows of an engine cursor fetched ahead of the reader by a thread of
/// its own, in batches, while the reader works on the rows before them. The
/// reader gets them in order, then the end or the error that stopped the
/// fetching, where it came. Never more than a few batches wait: memory does
/// not grow with the rows.
class LeituraAntecipada {
public:
    LeituraAntecipada(IResultSet* rs, UsoDoAnexo& uso, std::size_t tamanhoLinha, QString sql)
        : m_rs(rs), m_uso(uso), m_tamanho(tamanhoLinha),
          m_porLote(std::clamp<std::size_t>(bytesPorLote / std::max<std::size_t>(1, tamanhoLinha), 1, linhasPorLote)),
          m_sql(std::move(sql)), m_leitor([this] { busca(); })
    {
    }
    /// Stops the fetching (a fetch under way ends first) and waits for it.
    ~LeituraAntecipada()
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            m_parar = true;
        }
        m_mudou.notify_all();
        m_uso.acorda();
        if (m_leitor.joinable())
            m_leitor.join();
    }
    LeituraAntecipada(const LeituraAntecipada&) = delete;
    LeituraAntecipada& operator=(const LeituraAntecipada&) = delete;

    /// Copies the next row into linha; false at the end. Throws the error
    /// that stopped the fetching once the rows before it are read.
    bool proxima(unsigned char* linha)
    {
        if (m_posicao == m_linhasDoLote) {
            // a thread inside the attachment lets go of it while it waits, or
            // the fetching could never go on
            const int niveis = m_uso.soltaTudo();
            std::unique_lock<std::mutex> trava(m_mutex);
            if (m_livres.size() < lotesProntos)
                m_livres.push_back(std::move(m_lote));
            m_mudou.wait(trava, [this] { return !m_prontos.empty() || m_fim; });
            const bool haLote = !m_prontos.empty();
            if (haLote) {
                m_lote = std::move(m_prontos.front());
                m_prontos.pop_front();
                m_linhasDoLote = m_lote.size() / m_tamanho;
                m_posicao = 0;
            }
            const std::exception_ptr erro = m_erro;
            trava.unlock();
            m_mudou.notify_all();
            m_uso.retoma(niveis);
            if (!haLote) {
                if (erro)
                    std::rethrow_exception(erro);
                return false;
            }
        }
        std::memcpy(linha, m_lote.data() + m_posicao * m_tamanho, m_tamanho);
        ++m_posicao;
        return true;
    }

private:
    /// A batch: up to 64 KB of rows, and never so many narrow ones that the
    /// engine runs far ahead of the reader.
    static constexpr std::size_t bytesPorLote = 64 * 1024;
    static constexpr std::size_t linhasPorLote = 256;
    static constexpr std::size_t lotesProntos = 4;

    void busca()
    {
        Status st;
        std::vector<unsigned char> lote;
        std::size_t linhas = 0;
        std::exception_ptr erro;
        bool fim = false;
        try {
            while (!fim) {
                {
                    std::unique_lock<std::mutex> trava(m_mutex);
                    m_mudou.wait(trava, [this] { return m_parar || m_prontos.size() < lotesProntos; });
                    if (m_parar)
                        return;
                    if (!m_livres.empty()) {
                        lote = std::move(m_livres.back());
                        m_livres.pop_back();
                    }
                }
                linhas = 0;
                lote.resize(m_porLote * m_tamanho);
                while (linhas < m_porLote && !fim) {
                    if (!m_uso.entraSeNao(m_parar))
                        return;
                    try {
                        fim = fb(m_sql, [&] { return m_rs->fetchNext(&st, lote.data() + linhas * m_tamanho); }) !=
                              IStatus::RESULT_OK;
                    } catch (...) {
                        erro = std::current_exception();
                        fim = true;
                    }
                    m_uso.sai();
                    if (!fim)
                        ++linhas;
                }
                entrega(lote, linhas, fim, erro);
            }
        } catch (...) {
            // no memory for a batch: the reader gets the rows so far, then this
            entrega(lote, linhas, true, std::current_exception());
        }
    }

    void entrega(std::vector<unsigned char>& lote, std::size_t linhas, bool fim, std::exception_ptr erro)
    {
        {
            const std::lock_guard<std::mutex> trava(m_mutex);
            if (linhas > 0) {
                lote.resize(linhas * m_tamanho);
                m_prontos.push_back(std::move(lote));
            }
            m_fim = fim;
            m_erro = std::move(erro);
        }
        m_mudou.notify_all();
    }

    IResultSet* const m_rs;
    UsoDoAnexo& m_uso;
    const std::size_t m_tamanho;
    const std::size_t m_porLote;
    const QString m_sql;

    std::mutex m_mutex;
    std::condition_variable m_mudou;
    std::deque<std::vector<unsigned char>> m_prontos;
    std::vector<std::vector<unsigned char>> m_livres;
    bool m_fim = false;
    std::exception_ptr m_erro;
    std::atomic<bool> m_parar = false;

    // the reader's own
    std::vector<unsigned char> m_lote;
    std::size_t m_linhasDoLote = 0;
    std::size_t m_posicao = 0;

    std::thread m_leitor; // last: it starts once everything above is made
};

} // namespace

struct Cursor::Estado {
    Conexao* conexao = nullptr; // null once the cursor let go of it
    QString sql;                // as the caller wrote it, for errors
    QString sqlPosicional;      // the key of the statement cache
    bool cortaTextoFixo = false;
    ITransaction* tra = nullptr;
    bool traPropria = false;
    IStatement* cmd = nullptr;
    IResultSet* rs = nullptr;
    std::unique_ptr<IMessageMetadata, Liberar> saida;
    std::vector<Coluna> colunas;
    ListaCampos campos;
    std::vector<unsigned char> linha;
    /// The rows fetched ahead, for a cursor that reads ahead.
    std::unique_ptr<LeituraAntecipada> antecipada;
    bool naLinha = false;
    /// Why the cursor was cut off before its end.
    std::unique_ptr<ErroBanco> interrupcao;
    Status st;
};

void Conexao::soltaCursores(ITransaction* t) noexcept
{
    if (d->cursores.isEmpty())
        return;
    const ErroBanco motivo = d->perda ? *d->perda
        : t ? ErroBanco(0, {QStringLiteral("Leitura interrompida: a transação em que ela corria terminou.")})
            : ErroBanco(0, {QStringLiteral("Leitura interrompida: a conexão com o banco de dados foi fechada.")});
    const QList<Cursor*> cursores = d->cursores;
    for (Cursor* c : cursores)
        if (!t || c->e->tra == t)
            c->libera(&motivo);
}

Cursor::Cursor(Conexao& conexao, const QString& sql, const Parametros& parametros, Leitura leitura)
    : e(std::make_unique<Estado>())
{
    const NoAnexo noAnexo(conexao.d->uso);
    conexao.d->exigeUnidadeViva(sql);
    const SqlPosicional pos = preparaChamada(conexao, sql, parametros);
    e->sql = sql;
    e->sqlPosicional = pos.sql;
    e->cortaTextoFixo = conexao.cortaTextoFixo();
    Conexao::Privado* d = conexao.d.get();
    e->conexao = &conexao;
    d->cursores.append(this);
    try {
        d->vigia([&] { fb(sql, [&] {
            e->tra = d->transacaoPara(true, true, e->traPropria);
            e->cmd = d->prepara(pos.sql, e->tra);
            Entrada entrada = d->montaEntrada(e->cmd, pos, parametros, e->tra);
            e->saida.reset(e->cmd->getOutputMetadata(&e->st));
            descreveSaida(e->saida.get(), e->colunas, e->campos);
            e->linha.assign(e->saida->getMessageLength(&e->st), 0);
            e->rs = e->cmd->openCursor(&e->st, e->tra, entrada.meta.get(), entrada.buffer(), e->saida.get(), 0);
        }); });
        if (leitura == Leitura::Antecipada)
            e->antecipada = std::make_unique<LeituraAntecipada>(e->rs, d->uso, e->linha.size(), sql);
    } catch (...) {
        libera();
        throw;
    }
}

Cursor::~Cursor()
{
    libera();
}

void Cursor::libera(const ErroBanco* motivo) noexcept
{
    e->naLinha = false;
    if (motivo && !e->interrupcao)
        e->interrupcao = std::make_unique<ErroBanco>(motivo->naInstrucao(e->sql));
    // the reading thread ends before anything it reads through does
    e->antecipada.reset();
    if (!e->conexao)
        return;
    Conexao::Privado* d = e->conexao->d.get();
    const NoAnexo noAnexo(d->uso);
    if (e->rs)
        fechaCursorFb(std::exchange(e->rs, nullptr));
    e->saida.reset();
    if (e->cmd)
        d->devolve(e->sqlPosicional, std::exchange(e->cmd, nullptr));
    // read-only: a commit the engine refuses loses nothing
    if (e->traPropria)
        liberaTransacao(e->tra, true);
    e->tra = nullptr;
    d->cursores.removeOne(this);
    e->conexao = nullptr;
}

bool Cursor::proximo()
{
    if (e->interrupcao)
        throw ErroBanco(*e->interrupcao);
    if (!e->rs)
        return false;
    Conexao::Privado* d = e->conexao->d.get();
    bool haLinha = false;
    try {
        if (e->antecipada) {
            // rows fetched before the attachment was found gone are not given
            // as if it still served: the read fails as one row by row would
            if (d->perda)
                throw d->perda->naInstrucao(e->sql);
            haLinha = d->vigia([&] { return e->antecipada->proxima(e->linha.data()); });
        } else {
            const NoAnexo noAnexo(d->uso);
            haLinha = d->vigia([&] { return fb(e->sql, [&] { return e->rs->fetchNext(&e->st, e->linha.data()); }); }) ==
                      IStatus::RESULT_OK;
        }
    } catch (const ErroBanco& erro) {
        // the rest of the rows cannot be had: every later call says so
        libera(&erro);
        throw;
    }
    e->naLinha = haLinha;
    if (!e->naLinha)
        libera();
    return e->naLinha;
}

const ListaCampos& Cursor::campos() const
{
    return e->campos;
}

int Cursor::indice(const QString& nome) const
{
    return indiceCampo(e->campos, nome);
}

Valor Cursor::campo(int indice) const
{
    QVariant v = variante(indice);
    const CampoDef& def = e->campos[indice];
    return Valor(std::move(v), def.tipo, def.nome);
}

QVariant Cursor::variante(int indice) const
{
    if (e->interrupcao)
        throw ErroBanco(*e->interrupcao);
    if (!e->naLinha)
        throw ErroDataSet(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (indice < 0 || indice >= int(e->colunas.size()))
        throw ErroDataSet(QStringLiteral("Field index %1 out of range").arg(indice));
    const Coluna& c = e->colunas[std::size_t(indice)];
    Conexao::Privado* d = e->conexao->d.get();
    if (c.tipo != SQL_BLOB)
        return d->valor(c, e->linha.data(), e->tra, e->cortaTextoFixo);
    const NoAnexo noAnexo(d->uso);
    return d->vigia([&] { return fb(e->sql, [&] { return d->valor(c, e->linha.data(), e->tra, e->cortaTextoFixo); }); });
}

Valor Cursor::campo(const QString& nome) const
{
    const int i = indice(nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("Field '%1' not found").arg(nome));
    return campo(i);
}
