// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The connection over Firebird's own C++ interface. Interfaces the engine
// hands us are released here and nowhere else: commit, rollback, detach,
// close and free release them on success; after a failure they are still
// ours to release().
#include "conexao.h"

#include "ambiente.h"
#include "decimal.h"
#include "excecoes.h"
#include "query.h"
#include "win1252.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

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

namespace {

constexpr unsigned charsetWin1252 = 53;
constexpr unsigned charsetOctets = 1;
constexpr unsigned dialeto = 3;
constexpr int maxComandosGuardados = 128;
/// isc_lost_db_connection: what a unit of work whose attachment was closed
/// under it reports, as a lost connection does.
constexpr long codigoConexaoPerdida = 335544741;

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

IProvider* provedor()
{
    // one dispatcher for the process; it lives until the process ends
    static IProvider* p = master()->getDispatcher();
    return p;
}

IUtil* util()
{
    return master()->getUtilInterface();
}

/// A status for one call sequence; disposed when it goes out of scope.
struct Status {
    ThrowStatusWrapper w{master()->getStatus()};
    Status() = default;
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    ~Status() { w.dispose(); }
    ThrowStatusWrapper* operator&() { return &w; }
};

QString textoStatus(IStatus* s)
{
    std::vector<char> buf(2048);
    for (;;) {
        const unsigned n = util()->formatStatus(buf.data(), unsigned(buf.size()), s);
        if (n + 1 < buf.size() || buf.size() > (1u << 20)) {
            const QByteArray bytes(buf.data(), qsizetype(std::min<std::size_t>(n, buf.size())));
            // the engine's messages are ASCII; names and values in them come in
            // the attachment's character set
            const QString utf8 = QString::fromUtf8(bytes);
            return utf8.contains(QChar::ReplacementCharacter) ? deWin1252(bytes) : utf8;
        }
        buf.resize(buf.size() * 4);
    }
}

[[noreturn]] void lancaErroBanco(const FbException& e, const QString& sql)
{
    IStatus* s = e.getStatus();
    const intptr_t* v = s->getErrors();
    long codigo = 0;
    if (v && v[0] == isc_arg_gds)
        codigo = long(v[1]);
    // every code of the status: what tells a lost attachment may come below
    // another code
    QList<long> codigos;
    for (const intptr_t* a = v; a && *a != isc_arg_end;) {
        if (*a == isc_arg_gds)
            codigos.append(long(a[1]));
        a += *a == isc_arg_cstring ? 3 : 2;
    }
    QStringList linhas;
    for (const QString& l : textoStatus(s).split(QLatin1Char('\n'))) {
        QString t = l.trimmed();
        // the client marks each line after the first with a '-'
        if (!linhas.isEmpty() && t.startsWith(QLatin1Char('-')))
            t = t.mid(1).trimmed();
        if (!t.isEmpty())
            linhas.append(t);
    }
    throw ErroBanco(codigo, linhas, sql, codigos);
}

/// Runs f, turning the engine's exception into ErroBanco.
template <class F>
auto fb(const QString& sql, F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        lancaErroBanco(e, sql);
    }
}

QByteArray nomeArquivo(const QString& database)
{
    return QFile::encodeName(database);
}

/// A transaction handle with the connection's settings.
ITransaction* iniciaTransacaoFb(IAttachment* anexo, bool somenteLeitura = false)
{
    Status st;
    IXpbBuilder* tpb = util()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    try {
        tpb->insertTag(&st, somenteLeitura ? isc_tpb_read : isc_tpb_write);
        tpb->insertTag(&st, isc_tpb_read_committed);
        tpb->insertTag(&st, isc_tpb_rec_version);
        tpb->insertTag(&st, isc_tpb_wait);
        ITransaction* t = anexo->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return t;
    } catch (...) {
        tpb->dispose();
        throw;
    }
}

/// Runs the call that ends an interface (commit, rollback, free, close),
/// which releases it when it succeeds; when it fails the interface is still
/// ours to release. Never throws: used on the way out of a failure too.
template <class I, class F>
void encerra(I* i, F chamada)
{
    if (!i)
        return;
    CheckStatusWrapper st(master()->getStatus());
    chamada(i, &st);
    if (st.getState() & IStatus::STATE_ERRORS)
        i->release();
    st.dispose();
}

void liberaTransacao(ITransaction* t, bool confirma)
{
    encerra(t, [confirma](ITransaction* tra, CheckStatusWrapper* st) {
        if (confirma)
            tra->commit(st);
        else
            tra->rollback(st);
    });
}

/// Frees a prepared statement.
void liberaComando(IStatement* s)
{
    encerra(s, [](IStatement* cmd, CheckStatusWrapper* st) { cmd->free(st); });
}

/// Closes an engine cursor.
void fechaCursorFb(IResultSet* rs)
{
    encerra(rs, [](IResultSet* r, CheckStatusWrapper* st) { r->close(st); });
}

void exigeParametros(const SqlPosicional& pos, const Parametros& parametros)
{
    for (const QString& nome : pos.nomes)
        if (!parametros.contem(nome))
            throw ErroDataSet(QStringLiteral("Parâmetro '%1' sem valor.").arg(nome));
}

/// What every statement does first: the connection opened when it is not,
/// the named parameters turned positional, each given a value.
SqlPosicional preparaChamada(Conexao& conexao, const QString& sql, const Parametros& parametros)
{
    if (!conexao.conectado())
        conexao.conectar();
    SqlPosicional pos = converteParametros(sql);
    exigeParametros(pos, parametros);
    return pos;
}

/// Whether the statement changes rows (INSERT, UPDATE, DELETE, MERGE). With
/// RETURNING the engine reports them as procedure calls, so the text tells.
bool comandoDml(const QString& sql)
{
    static const QRegularExpression dml(
        QStringLiteral("^(\\s|--[^\\n]*|/\\*.*?\\*/)*(INSERT|UPDATE|DELETE|MERGE)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return dml.match(sql).hasMatch();
}

/// Releases a reference-counted interface when its owner goes out of scope.
struct Liberar {
    void operator()(IReferenceCounted* i) const
    {
        if (i)
            i->release();
    }
};

struct Coluna {
    unsigned tipo = 0;
    unsigned subtipo = 0;
    int escala = 0;
    unsigned tamanho = 0;
    unsigned deslocamento = 0;
    unsigned deslocamentoNulo = 0;
    unsigned charset = 0;
};

template <typename T>
T le(const unsigned char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void grava(unsigned char* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QDate dataFb(ISC_DATE d)
{
    unsigned a = 0, m = 0, dia = 0;
    util()->decodeDate(d, &a, &m, &dia);
    return QDate(int(a), int(m), int(dia));
}

QTime horaFb(ISC_TIME t)
{
    unsigned h = 0, mi = 0, s = 0, fr = 0;
    util()->decodeTime(t, &h, &mi, &s, &fr);
    return QTime(int(h), int(mi), int(s), int(fr / 10));
}

ISC_DATE paraDataFb(const QDate& d)
{
    return util()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

ISC_TIME paraHoraFb(const QTime& t)
{
    return util()->encodeTime(unsigned(t.hour()), unsigned(t.minute()), unsigned(t.second()),
                              unsigned(t.msec()) * 10);
}

int casasInteiro(unsigned tipo)
{
    switch (tipo) {
    case SQL_SHORT: return 4;
    case SQL_LONG: return 9;
    default: return 18;
    }
}

CampoDef definicaoCampo(IMessageMetadata* meta, unsigned i, const Coluna& c)
{
    Status st;
    CampoDef def;
    def.nome = QString::fromUtf8(meta->getAlias(&st, i));
    if (def.nome.isEmpty())
        def.nome = QString::fromUtf8(meta->getField(&st, i));
    def.tabelaOrigem = QString::fromUtf8(meta->getRelation(&st, i)).trimmed();
    def.campoOrigem = QString::fromUtf8(meta->getField(&st, i)).trimmed();
    def.obrigatorio = !meta->isNullable(&st, i);
    switch (c.tipo) {
    case SQL_TEXT:
    case SQL_VARYING:
        def.tipo = c.charset == charsetOctets ? TipoCampo::Blob : TipoCampo::Texto;
        def.tamanho = int(c.tamanho);
        def.fixo = c.tipo == SQL_TEXT;
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.escala < 0) {
            def.tipo = TipoCampo::Decimal;
            def.escala = -c.escala;
            def.precisao = casasInteiro(c.tipo);
        } else {
            def.tipo = c.tipo == SQL_SHORT ? TipoCampo::Smallint
                : c.tipo == SQL_LONG      ? TipoCampo::Inteiro
                                          : TipoCampo::Largeint;
        }
        break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        def.tipo = TipoCampo::Flutuante;
        break;
    case SQL_TYPE_DATE: def.tipo = TipoCampo::Data; break;
    case SQL_TYPE_TIME: def.tipo = TipoCampo::Hora; break;
    case SQL_TIMESTAMP: def.tipo = TipoCampo::DataHora; break;
    case SQL_BLOB: def.tipo = c.subtipo == 1 ? TipoCampo::Memo : TipoCampo::Blob; break;
    case SQL_BOOLEAN: def.tipo = TipoCampo::Booleano; break;
    default: def.tipo = TipoCampo::Texto; break;
    }
    return def;
}

/// The columns of a statement's output message, described once: where each
/// value lies in the message and what it is.
void descreveSaida(IMessageMetadata* saida, std::vector<Coluna>& colunas, ListaCampos& campos)
{
    Status st;
    const unsigned n = saida->getCount(&st);
    colunas.assign(n, Coluna());
    campos.reserve(qsizetype(n));
    for (unsigned i = 0; i < n; ++i) {
        Coluna& c = colunas[i];
        c.tipo = saida->getType(&st, i) & ~1u;
        c.subtipo = unsigned(saida->getSubType(&st, i));
        c.escala = saida->getScale(&st, i);
        c.tamanho = saida->getLength(&st, i);
        c.deslocamento = saida->getOffset(&st, i);
        c.deslocamentoNulo = saida->getNullOffset(&st, i);
        c.charset = saida->getCharSet(&st, i);
        campos.append(definicaoCampo(saida, i, c));
    }
}

/// The attachment in one thread at a time: the program's own thread, in
/// calls within calls, or the thread of a cursor that reads ahead, one fetch
/// at a time. Firebird's client promises no more than that of a connection.
class UsoDoAnexo {
public:
    /// Enters, waiting for the other thread's fetch to end.
    void entra()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (m_niveis > 0 && m_dono == std::this_thread::get_id())
            ++m_niveis;
        else
            tomaQuandoLivre(trava, 1);
    }
    void sai()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (--m_niveis > 0)
            return;
        m_dono = std::thread::id();
        trava.unlock();
        m_livre.notify_all();
    }
    /// Enters once the attachment is free and no one waits in entra() (the
    /// program's calls go first: a fetch ahead never delays them by more
    /// than one row), or not at all when parar is set meanwhile (then
    /// returns false); the one who sets it calls acorda() after.
    bool entraSeNao(const std::atomic<bool>& parar)
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        m_livre.wait(trava, [&] { return (m_niveis == 0 && m_esperando == 0) || parar.load(); });
        if (parar.load())
            return false;
        m_dono = std::this_thread::get_id();
        m_niveis = 1;
        return true;
    }
    /// Wakes a thread waiting in entraSeNao to see its stop.
    void acorda()
    {
        { const std::lock_guard<std::mutex> trava(m_mutex); }
        m_livre.notify_all();
    }
    /// Lets go however deep the calling thread is in, while it waits for the
    /// other one; returns the depth that retoma() takes up again.
    int soltaTudo()
    {
        std::unique_lock<std::mutex> trava(m_mutex);
        if (m_niveis == 0 || m_dono != std::this_thread::get_id())
            return 0;
        const int niveis = std::exchange(m_niveis, 0);
        m_dono = std::thread::id();
        trava.unlock();
        m_livre.notify_all();
        return niveis;
    }
    void retoma(int niveis)
    {
        if (niveis == 0)
            return;
        std::unique_lock<std::mutex> trava(m_mutex);
        tomaQuandoLivre(trava, niveis);
    }

private:
    /// Waits, counted among those who wait, for the attachment to be free,
    /// then takes it at that depth.
    void tomaQuandoLivre(std::unique_lock<std::mutex>& trava, int niveis)
    {
        ++m_esperando;
        m_livre.wait(trava, [this] { return m_niveis == 0; });
        --m_esperando;
        m_dono = std::this_thread::get_id();
        m_niveis = niveis;
    }

    std::mutex m_mutex;
    std::condition_variable m_livre;
    std::thread::id m_dono;
    int m_niveis = 0;
    int m_esperando = 0; ///< threads waiting in entra() or retoma()
};

/// While it lives, its thread is in the attachment.
class NoAnexo {
public:
    explicit NoAnexo(UsoDoAnexo& uso) : m_uso(uso) { m_uso.entra(); }
    ~NoAnexo() { m_uso.sai(); }
    NoAnexo(const NoAnexo&) = delete;
    NoAnexo& operator=(const NoAnexo&) = delete;

private:
    UsoDoAnexo& m_uso;
};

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

/// An input message built from the parameters' values.
struct Entrada {
    std::unique_ptr<IMessageMetadata, Liberar> meta;
    std::vector<unsigned char> dados;
    unsigned char* buffer() { return meta ? dados.data() : nullptr; }
};

} // namespace

struct Conexao::Privado {
    static IAttachment* anexa(const QString& db, const LoginBanco& login);

    /// Taken around every call into the engine: a cursor that reads ahead
    /// fetches from a thread of its own.
    UsoDoAnexo uso;

    IAttachment* anexo = nullptr;
    ITransaction* explicita = nullptr;
    QList<std::function<void(bool)>> aoTerminar; // of the explicit transaction

    /// Tells those waiting for the explicit transaction how it ended.
    void terminou(bool confirmada)
    {
        const QList<std::function<void(bool)>> acoes = std::exchange(aoTerminar, {});
        for (const auto& acao : acoes)
            acao(confirmada);
    }
    QHash<QString, IStatement*> comandos; // prepared statements by SQL text
    /// Statements with an engine cursor open: one cursor at a time each.
    QSet<IStatement*> ocupados;
    /// The reading transaction (TransacaoLeitura) and how many of them last;
    /// the engine transaction begins at the first read that needs it.
    ITransaction* leitura = nullptr;
    int niveisLeitura = 0;
    /// The cursors open on this connection, cut off when their transaction
    /// or the attachment ends before them.
    QList<Cursor*> cursores;
    /// The error that showed the attachment gone; null while it serves. Its
    /// handles stay until the next opening or desconectar releases them.
    std::unique_ptr<ErroBanco> perda;

    /// Runs f; an error that says the attachment is gone is noted before it
    /// goes on.
    template <class F>
    auto vigia(F&& f) -> decltype(f())
    {
        try {
            return f();
        } catch (const ErroBanco& e) {
            notaPerda(e);
            throw;
        }
    }

    void notaPerda(const ErroBanco& e)
    {
        if (e.conexaoPerdida() && !perda)
            perda = std::make_unique<ErroBanco>(e);
    }

    /// The unit of work whose transaction went with its attachment (closed,
    /// or lost): set until the outermost Transacao of that unit ends. While
    /// it is set, every statement and the unit's commit fail with it, so no
    /// part of the unit runs, let alone commits, on another attachment.
    std::unique_ptr<ErroBanco> unidadePerdida;
    /// Waiting for the connection to be free of a unit of work.
    QList<std::function<void()>> aoLiberar;

    /// Why the open unit of work cannot go on; null while it can (or when
    /// none is open).
    const ErroBanco* erroDaUnidade() const
    {
        if (unidadePerdida)
            return unidadePerdida.get();
        return explicita ? perda.get() : nullptr;
    }

    void exigeUnidadeViva(const QString& sql) const
    {
        if (const ErroBanco* e = erroDaUnidade())
            throw e->naInstrucao(sql);
    }

    /// Runs what waited for the unit of work to end, once none is open.
    void liberou() noexcept
    {
        if (explicita || unidadePerdida)
            return;
        const QList<std::function<void()>> acoes = std::exchange(aoLiberar, {});
        for (const auto& acao : acoes)
            acao();
    }

    /// Empties the cache. A statement a cursor reads through leaves the cache
    /// but lives on: devolve frees it when its cursor ends.
    void limpaComandos()
    {
        for (IStatement* s : std::as_const(comandos))
            if (!ocupados.contains(s))
                liberaComando(s);
        comandos.clear();
    }

    /// The prepared statement for a positional SQL text, taken for one
    /// execution or cursor until devolve: the cached one when it is free,
    /// else one prepared now (kept in the cache when the cache has none for
    /// this text).
    IStatement* prepara(const QString& sql, ITransaction* tra)
    {
        IStatement* cmd = comandos.value(sql);
        if (!cmd || ocupados.contains(cmd)) {
            Status st;
            const QByteArray texto = paraWin1252(sql);
            IStatement* novo = anexo->prepare(&st, tra, unsigned(texto.size()), texto.constData(), dialeto,
                                              IStatement::PREPARE_PREFETCH_METADATA);
            if (!cmd) {
                if (comandos.size() >= maxComandosGuardados)
                    limpaComandos();
                comandos.insert(sql, novo);
            }
            cmd = novo;
        }
        ocupados.insert(cmd);
        return cmd;
    }

    /// Gives back a statement taken by prepara; one the cache does not hold
    /// (prepared apart, or dropped from the cache meanwhile) is freed.
    void devolve(const QString& sql, IStatement* cmd) noexcept
    {
        ocupados.remove(cmd);
        if (comandos.value(sql) != cmd)
            liberaComando(cmd);
    }

    /// The transaction a query runs in: the open Transacao's, else the
    /// reading transaction while one lasts; null for one of its own.
    ITransaction* transacaoConsulta()
    {
        if (explicita)
            return explicita;
        if (niveisLeitura > 0 && !leitura)
            leitura = iniciaTransacaoFb(anexo, true);
        return leitura;
    }

    /// The transaction a statement runs in: a query (leitura) in
    /// transacaoConsulta's, anything else in the open Transacao's; without
    /// one, a transaction of its own (propria), read-only when asked.
    ITransaction* transacaoPara(bool leitura, bool somenteLeitura, bool& propria)
    {
        ITransaction* t = leitura ? transacaoConsulta() : explicita;
        propria = t == nullptr;
        return propria ? iniciaTransacaoFb(anexo, somenteLeitura) : t;
    }

    /// Input message of one execution: its layout built from the values'
    /// own types; the engine converts them to the parameters' types.
    Entrada montaEntrada(IStatement* cmd, const SqlPosicional& pos, const Parametros& parametros,
                         ITransaction* tra);
    /// One value of a fetched row, as every read gives it.
    QVariant valor(const Coluna& c, const unsigned char* msg, ITransaction* tra, bool cortaTextoFixo);

    QByteArray leBlob(ITransaction* tra, ISC_QUAD* id)
    {
        Status st;
        IBlob* b = anexo->openBlob(&st, tra, id, 0, nullptr);
        QByteArray r;
        try {
            char seg[32768];
            for (;;) {
                unsigned lidos = 0;
                const int cc = b->getSegment(&st, sizeof seg, seg, &lidos);
                if (cc != IStatus::RESULT_OK && cc != IStatus::RESULT_SEGMENT)
                    break;
                r.append(seg, qsizetype(lidos));
            }
            b->close(&st);
        } catch (...) {
            b->release();
            throw;
        }
        return r;
    }

    ISC_QUAD criaBlob(ITransaction* tra, const QByteArray& dados)
    {
        Status st;
        ISC_QUAD id{};
        IBlob* b = anexo->createBlob(&st, tra, &id, 0, nullptr);
        try {
            for (qsizetype p = 0; p < dados.size(); p += 32768) {
                const qsizetype n = std::min<qsizetype>(32768, dados.size() - p);
                b->putSegment(&st, unsigned(n), dados.constData() + p);
            }
            b->close(&st);
        } catch (...) {
            b->release();
            throw;
        }
        return id;
    }
};

Conexao::Conexao(QObject* dono) : QObject(dono), d(std::make_unique<Privado>()) {}

Conexao::~Conexao()
{
    desconectar();
}

bool Conexao::conectado() const
{
    return d->anexo != nullptr && !d->perda;
}

void Conexao::conectar()
{
    const NoAnexo noAnexo(d->uso);
    if (conectado())
        return;
    // a unit of work open on the lost attachment is marked lost with it
    if (d->perda)
        desconectar();
    if (antesDeConectar)
        antesDeConectar(*this);
    const LoginBanco login = loginBanco();
    const QString db = m_database;
    try {
        d->anexo = Privado::anexa(db, login);
    } catch (const ErroBanco& e) {
        throw ErroClienteFirebird(e.codigo(), e.linhas());
    }
}

IAttachment* Conexao::Privado::anexa(const QString& db, const LoginBanco& login)
{
    return fb(QString(), [&] {
        Status st;
        IXpbBuilder* dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        try {
            dpb->insertString(&st, isc_dpb_user_name, login.usuario.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_password, login.senha.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
            dpb->insertInt(&st, isc_dpb_sql_dialect, int(dialeto));
            IAttachment* a = provedor()->attachDatabase(&st, nomeArquivo(db).constData(),
                                                        dpb->getBufferLength(&st), dpb->getBuffer(&st));
            dpb->dispose();
            return a;
        } catch (...) {
            dpb->dispose();
            throw;
        }
    });
}

void Conexao::desconectar()
{
    if (!d->anexo)
        return;
    const NoAnexo noAnexo(d->uso);
    soltaCursores(nullptr);
    d->limpaComandos();
    // nothing to lose in a read-only transaction: it ends as it would have
    liberaTransacao(std::exchange(d->leitura, nullptr), true);
    if (d->explicita) {
        // the unit of work goes with its attachment: what is left of it
        // fails, here or on the next attachment, until it ends
        liberaTransacao(std::exchange(d->explicita, nullptr), false);
        d->unidadePerdida = d->perda
            ? std::make_unique<ErroBanco>(*d->perda)
            : std::make_unique<ErroBanco>(
                  codigoConexaoPerdida,
                  QStringList{QStringLiteral("Conexão com o banco de dados fechada durante uma transação; nada dela "
                                             "foi gravado.")});
        d->terminou(false);
    }
    // a lost connection cannot detach; the handle is then released
    encerra(std::exchange(d->anexo, nullptr), [](IAttachment* a, CheckStatusWrapper* st) { a->detach(st); });
    d->perda.reset();
}

void Conexao::iniciarTransacao()
{
    const NoAnexo noAnexo(d->uso);
    if (!conectado())
        conectar();
    if (d->explicita || d->unidadePerdida)
        throw ErroBanco(0, {QStringLiteral("Já existe uma transação ativa nesta conexão.")});
    d->explicita = fb(QString(), [&] { return iniciaTransacaoFb(d->anexo); });
    d->aoTerminar.clear();
}

void Conexao::confirmar()
{
    const NoAnexo noAnexo(d->uso);
    d->exigeUnidadeViva(QString());
    if (!d->explicita)
        throw ErroBanco(0, {QStringLiteral("Nenhuma transação ativa nesta conexão.")});
    soltaCursores(d->explicita);
    d->vigia([&] {
        fb(QString(), [&] {
            Status st;
            d->explicita->commit(&st);
        });
    });
    // committed: Firebird released the transaction
    d->explicita = nullptr;
    d->terminou(true);
    d->liberou();
}

void Conexao::aoTerminarTransacao(std::function<void(bool confirmada)> acao)
{
    if (d->unidadePerdida) {
        acao(false); // it will never be committed
        return;
    }
    if (!d->explicita)
        throw ErroBanco(0, {QStringLiteral("Nenhuma transação ativa nesta conexão.")});
    d->aoTerminar.append(std::move(acao));
}

void Conexao::desfazer()
{
    const NoAnexo noAnexo(d->uso);
    if (d->unidadePerdida) {
        // the engine undid it with the attachment: the unit ends here
        d->unidadePerdida.reset();
        d->liberou();
        return;
    }
    if (!d->explicita)
        throw ErroBanco(0, {QStringLiteral("Nenhuma transação ativa nesta conexão.")});
    soltaCursores(d->explicita);
    ITransaction* t = d->explicita;
    d->explicita = nullptr;
    d->terminou(false);
    try {
        d->vigia([&] {
            fb(QString(), [&] {
                Status st;
                t->rollback(&st);
            });
        });
    } catch (...) {
        t->release();
        d->liberou();
        throw;
    }
    d->liberou();
}

bool Conexao::emTransacao() const
{
    return d->explicita != nullptr || d->unidadePerdida != nullptr;
}

void Conexao::quandoSemTransacao(std::function<void()> acao)
{
    if (!emTransacao()) {
        acao();
        return;
    }
    d->aoLiberar.append(std::move(acao));
}

void Conexao::exigeUnidadeViva() const
{
    d->exigeUnidadeViva(QString());
}

PacoteDados Conexao::consultar(const QString& sql, const Parametros& parametros)
{
    return rodar(sql, parametros, true, false, nullptr);
}

qint64 Conexao::executar(const QString& sql, const Parametros& parametros)
{
    qint64 afetadas = 0;
    rodar(sql, parametros, false, false, &afetadas);
    return afetadas;
}

QVariantList Conexao::executarRetornando(const QString& sql, const Parametros& parametros,
                                         ListaCampos* campos)
{
    PacoteDados p = rodar(sql, parametros, false, true, nullptr);
    if (campos)
        *campos = p.campos;
    return p.linhas.isEmpty() ? QVariantList() : p.linhas.first();
}

void Conexao::executarDireto(const QString& sql)
{
    const NoAnexo noAnexo(d->uso);
    d->exigeUnidadeViva(sql);
    if (!conectado())
        conectar();
    // metadata may change under the prepared statements
    d->limpaComandos();
    const QByteArray texto = paraWin1252(sql);
    ITransaction* tra = d->explicita;
    const bool propria = tra == nullptr;
    if (propria)
        tra = d->vigia([&] { return fb(sql, [&] { return iniciaTransacaoFb(d->anexo); }); });
    try {
        d->vigia([&] {
            fb(sql, [&] {
                Status st;
                d->anexo->execute(&st, tra, unsigned(texto.size()), texto.constData(), dialeto, nullptr,
                                  nullptr, nullptr, nullptr);
                if (propria) {
                    tra->commit(&st);
                    tra = nullptr;
                }
            });
        });
    } catch (...) {
        if (propria)
            liberaTransacao(tra, false);
        throw;
    }
}

qint64 Conexao::gerador(const QString& nome, qint64 incremento)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(nome).hasMatch())
        throw ErroBanco(0, {QStringLiteral("Nome de gerador inválido: %1").arg(nome)});
    // a value taken is taken for good: never in the reading transaction
    const PacoteDados p = rodar(QStringLiteral("SELECT GEN_ID(%1, %2) FROM RDB$DATABASE").arg(nome).arg(incremento),
                                {}, false, false, nullptr);
    return p.linhas.first().first().toLongLong();
}

Entrada Conexao::Privado::montaEntrada(IStatement* cmd, const SqlPosicional& pos, const Parametros& parametros,
                                       ITransaction* tra)
{
    Status st;
    Entrada r;
    std::unique_ptr<IMessageMetadata, Liberar> entradaOrigGuarda(cmd->getInputMetadata(&st));
    IMessageMetadata* entradaOrig = entradaOrigGuarda.get();
    const unsigned nEntrada = entradaOrig->getCount(&st);
    if (nEntrada == 0)
        return r;
    std::vector<unsigned> tiposOrig(nEntrada), subtiposOrig(nEntrada);
    for (unsigned i = 0; i < nEntrada; ++i) {
        tiposOrig[i] = entradaOrig->getType(&st, i) & ~1u;
        subtiposOrig[i] = unsigned(entradaOrig->getSubType(&st, i));
    }
    std::vector<QVariant> valores(nEntrada);
    for (unsigned i = 0; i < nEntrada && i < unsigned(pos.nomes.size()); ++i)
        valores[i] = parametros.valor(pos.nomes[qsizetype(i)]);
    std::vector<QByteArray> textos(nEntrada);

    std::unique_ptr<IMetadataBuilder, Liberar> mbGuarda(entradaOrig->getBuilder(&st));
    IMetadataBuilder* mb = mbGuarda.get();
    for (unsigned i = 0; i < nEntrada; ++i) {
        const QVariant& v = valores[i];
        const unsigned orig = tiposOrig[i];
        if (!v.isValid() || v.isNull()) {
            mb->setType(&st, i, orig | 1u);
            continue;
        }
        mb->setScale(&st, i, 0);
        mb->setSubType(&st, i, 0);
        if (orig == SQL_BLOB) {
            mb->setType(&st, i, SQL_BLOB | 1u);
            mb->setSubType(&st, i, int(subtiposOrig[i]));
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::Long:
            mb->setType(&st, i, SQL_INT64 | 1u);
            mb->setLength(&st, i, sizeof(ISC_INT64));
            mb->setScale(&st, i, 0);
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            mb->setType(&st, i, SQL_DOUBLE | 1u);
            mb->setLength(&st, i, sizeof(double));
            mb->setScale(&st, i, 0);
            break;
        case QMetaType::Bool:
            mb->setType(&st, i, SQL_BOOLEAN | 1u);
            mb->setLength(&st, i, 1);
            break;
        case QMetaType::QDate:
            mb->setType(&st, i, SQL_TYPE_DATE | 1u);
            mb->setLength(&st, i, sizeof(ISC_DATE));
            break;
        case QMetaType::QTime:
            mb->setType(&st, i, SQL_TYPE_TIME | 1u);
            mb->setLength(&st, i, sizeof(ISC_TIME));
            break;
        case QMetaType::QDateTime:
            mb->setType(&st, i, SQL_TIMESTAMP | 1u);
            mb->setLength(&st, i, sizeof(ISC_TIMESTAMP));
            break;
        default:
            if (v.userType() == qMetaTypeId<Decimal>()) {
                const Decimal dec = v.value<Decimal>();
                mb->setType(&st, i, SQL_INT64 | 1u);
                mb->setLength(&st, i, sizeof(ISC_INT64));
                mb->setScale(&st, i, -dec.escala());
            } else {
                textos[i] = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : paraWin1252(v.toString());
                mb->setType(&st, i, SQL_VARYING | 1u);
                mb->setCharSet(&st, i, v.typeId() == QMetaType::QByteArray ? charsetOctets : charsetWin1252);
                mb->setLength(&st, i, unsigned(std::max<qsizetype>(1, textos[i].size())));
            }
        }
    }
    r.meta.reset(mb->getMetadata(&st));
    IMessageMetadata* entrada = r.meta.get();
    r.dados.assign(entrada->getMessageLength(&st), 0);
    unsigned char* b = r.dados.data();
    for (unsigned i = 0; i < nEntrada; ++i) {
        unsigned char* p = b + entrada->getOffset(&st, i);
        unsigned char* nulo = b + entrada->getNullOffset(&st, i);
        const QVariant& v = valores[i];
        if (!v.isValid() || v.isNull()) {
            grava<short>(nulo, -1);
            continue;
        }
        grava<short>(nulo, 0);
        const unsigned t = entrada->getType(&st, i) & ~1u;
        switch (t) {
        case SQL_BLOB: {
            QByteArray dados;
            if (v.typeId() == QMetaType::QByteArray)
                dados = v.toByteArray();
            else
                dados = paraWin1252(v.toString());
            grava<ISC_QUAD>(p, criaBlob(tra, dados));
            break;
        }
        case SQL_INT64:
            if (v.userType() == qMetaTypeId<Decimal>())
                grava<ISC_INT64>(p, v.value<Decimal>().unidades());
            else
                grava<ISC_INT64>(p, v.toLongLong());
            break;
        case SQL_DOUBLE: grava<double>(p, v.toDouble()); break;
        case SQL_BOOLEAN: *p = v.toBool() ? 1 : 0; break;
        case SQL_TYPE_DATE: grava<ISC_DATE>(p, paraDataFb(v.toDate())); break;
        case SQL_TYPE_TIME: grava<ISC_TIME>(p, paraHoraFb(v.toTime())); break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts{paraDataFb(dt.date()), paraHoraFb(dt.time())};
            grava<ISC_TIMESTAMP>(p, ts);
            break;
        }
        case SQL_VARYING: {
            const QByteArray& tx = textos[i];
            grava<short>(p, short(tx.size()));
            std::memcpy(p + 2, tx.constData(), std::size_t(tx.size()));
            break;
        }
        default:
            break;
        }
    }
    return r;
}

QVariant Conexao::Privado::valor(const Coluna& c, const unsigned char* msg, ITransaction* tra, bool cortaTextoFixo)
{
    if (le<short>(msg + c.deslocamentoNulo))
        return QVariant();
    const unsigned char* p = msg + c.deslocamento;
    switch (c.tipo) {
    case SQL_TEXT: {
        const char* s = reinterpret_cast<const char*>(p);
        qsizetype n = qsizetype(c.tamanho);
        if (c.charset == charsetOctets)
            return QByteArray(s, n);
        if (cortaTextoFixo)
            while (n > 0 && s[n - 1] == ' ')
                --n;
        return deWin1252(s, n);
    }
    case SQL_VARYING: {
        const auto n = qsizetype(le<unsigned short>(p));
        const char* s = reinterpret_cast<const char*>(p + 2);
        if (c.charset == charsetOctets)
            return QByteArray(s, n);
        return deWin1252(s, n);
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 v = c.tipo == SQL_SHORT ? le<short>(p)
            : c.tipo == SQL_LONG             ? le<ISC_LONG>(p)
                                             : le<ISC_INT64>(p);
        if (c.escala < 0)
            return QVariant::fromValue(Decimal(v, -c.escala));
        if (c.tipo == SQL_INT64)
            return QVariant(qint64(v));
        return QVariant(int(v));
    }
    case SQL_FLOAT: return double(le<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return le<double>(p);
    case SQL_TYPE_DATE: return dataFb(le<ISC_DATE>(p));
    case SQL_TYPE_TIME: return horaFb(le<ISC_TIME>(p));
    case SQL_TIMESTAMP: {
        const auto ts = le<ISC_TIMESTAMP>(p);
        return QDateTime(dataFb(ts.timestamp_date), horaFb(ts.timestamp_time));
    }
    case SQL_BLOB: {
        auto id = le<ISC_QUAD>(p);
        const QByteArray dados = leBlob(tra, &id);
        if (c.subtipo == 1)
            return deWin1252(dados);
        return dados;
    }
    case SQL_BOOLEAN: return bool(*p);
    default: return QVariant();
    }
}

PacoteDados Conexao::rodar(const QString& sqlNomeado, const Parametros& parametros, bool leitura,
                           bool somenteUmaLinha, qint64* afetadas)
{
    const NoAnexo noAnexo(d->uso);
    d->exigeUnidadeViva(sqlNomeado);
    const SqlPosicional pos = preparaChamada(*this, sqlNomeado, parametros);
    bool propria = false;
    ITransaction* tra =
        d->vigia([&] { return fb(sqlNomeado, [&] { return d->transacaoPara(leitura, false, propria); }); });

    PacoteDados resultado;
    IStatement* cmd = nullptr;
    try {
        d->vigia([&] { fb(sqlNomeado, [&] {
            Status st;
            cmd = d->prepara(pos.sql, tra);
            Entrada entrada = d->montaEntrada(cmd, pos, parametros, tra);

            std::unique_ptr<IMessageMetadata, Liberar> saidaGuarda(cmd->getOutputMetadata(&st));
            IMessageMetadata* saida = saidaGuarda.get();
            std::vector<Coluna> colunas;
            descreveSaida(saida, colunas, resultado.campos);
            const auto nSaida = unsigned(colunas.size());
            std::vector<unsigned char> bufSaida(saida->getMessageLength(&st));

            const bool corta = m_cortaTextoFixo;
            const auto leLinha = [&] {
                QVariantList linha;
                linha.reserve(qsizetype(nSaida));
                for (const Coluna& c : colunas)
                    linha.append(d->valor(c, bufSaida.data(), tra, corta));
                return linha;
            };

            const unsigned tipoCmd = cmd->getType(&st);
            if (tipoCmd == isc_info_sql_stmt_select || tipoCmd == isc_info_sql_stmt_select_for_upd) {
                IResultSet* rs = cmd->openCursor(&st, tra, entrada.meta.get(), entrada.buffer(), saida, 0);
                try {
                    while (rs->fetchNext(&st, bufSaida.data()) == IStatus::RESULT_OK) {
                        resultado.linhas.append(leLinha());
                        if (somenteUmaLinha)
                            break;
                    }
                    rs->close(&st);
                } catch (...) {
                    rs->release();
                    throw;
                }
            } else {
                cmd->execute(&st, tra, entrada.meta.get(), entrada.buffer(), nSaida ? saida : nullptr,
                             nSaida ? bufSaida.data() : nullptr);
                const auto n = qint64(cmd->getAffectedRecords(&st));
                // an UPDATE or DELETE ... RETURNING that finds no row still fills
                // the output message, with nulls: that is no row
                if (nSaida && !(n == 0 && comandoDml(pos.sql)))
                    resultado.linhas.append(leLinha());
                if (afetadas)
                    *afetadas = n;
            }
            d->devolve(pos.sql, std::exchange(cmd, nullptr));
            if (propria) {
                tra->commit(&st);
                tra = nullptr;
            }
        }); });
    } catch (...) {
        if (cmd)
            d->devolve(pos.sql, cmd);
        if (propria)
            liberaTransacao(tra, false);
        throw;
    }
    return resultado;
}

void Conexao::criarBanco(const QString& database)
{
    const LoginBanco login = loginBanco();
    fb(QString(), [&] {
        Status st;
        IXpbBuilder* dpb = util()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
        try {
            dpb->insertString(&st, isc_dpb_user_name, login.usuario.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_password, login.senha.toUtf8().constData());
            dpb->insertString(&st, isc_dpb_lc_ctype, "WIN1252");
            dpb->insertString(&st, isc_dpb_set_db_charset, "WIN1252");
            dpb->insertInt(&st, isc_dpb_sql_dialect, int(dialeto));
            dpb->insertInt(&st, isc_dpb_page_size, 8192);
            // demo and test databases: no forced writes, they are made and thrown away in bulk
            dpb->insertInt(&st, isc_dpb_force_write, 0);
            IAttachment* a = provedor()->createDatabase(&st, nomeArquivo(database).constData(),
                                                        dpb->getBufferLength(&st), dpb->getBuffer(&st));
            dpb->dispose();
            a->detach(&st);
        } catch (...) {
            dpb->dispose();
            throw;
        }
    });
}

bool Conexao::testaAbertura(const QString& database)
{
    try {
        Conexao c;
        c.setDatabase(database);
        c.conectar();
        c.desconectar();
        return true;
    } catch (const Excecao&) {
        return false;
    }
}

Transacao::Transacao(Conexao& conexao) : m_conexao(conexao), m_aninhada(conexao.emTransacao())
{
    if (!m_aninhada)
        m_conexao.iniciarTransacao();
}

Transacao::~Transacao()
{
    if (m_aninhada || !m_ativa)
        return;
    try {
        m_conexao.desfazer();
    } catch (...) {
        // a rollback that fails leaves nothing to do but let the engine end it
    }
}

void Transacao::confirma()
{
    if (m_aninhada) {
        // the outer unit commits; one that is lost already fails here
        m_conexao.exigeUnidadeViva();
        return;
    }
    if (!m_ativa)
        return;
    m_conexao.confirmar(); // a refused commit throws and leaves the rollback to the destructor
    m_ativa = false;
}

void Transacao::aoTerminar(std::function<void(bool confirmada)> acao)
{
    if (!m_aninhada && !m_ativa) {
        acao(true); // already committed
        return;
    }
    m_conexao.aoTerminarTransacao(std::move(acao));
}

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

void Conexao::entrarLeitura()
{
    ++d->niveisLeitura;
}

void Conexao::sairLeitura() noexcept
{
    if (--d->niveisLeitura > 0 || !d->leitura)
        return;
    const NoAnexo noAnexo(d->uso);
    soltaCursores(d->leitura);
    // read-only: a commit the engine refuses loses nothing, and on a lost
    // attachment only the handle is left to release
    liberaTransacao(std::exchange(d->leitura, nullptr), true);
}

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

TransacaoLeitura::TransacaoLeitura(Conexao& conexao) : m_conexao(conexao)
{
    m_conexao.entrarLeitura();
}

TransacaoLeitura::~TransacaoLeitura()
{
    m_conexao.sairLeitura();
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
