// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The connection over Firebird's own C++ interface. Interfaces the engine
// hands us are released here, in transacao.cpp and in cursor.cpp, and
// nowhere else: commit, rollback, detach, close and free release them on
// success; after a failure they are still ours to release().
#include "conexao.h"

#include "ambiente.h"
#include "conexao_p.h"
#include "decimal.h"
#include "excecoes.h"
#include "win1252.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using namespace Firebird;
using namespace conexaofb;

namespace {

constexpr unsigned charsetWin1252 = 53;
constexpr unsigned charsetOctets = 1;
/// isc_lost_db_connection: what a unit of work whose attachment was closed
/// under it reports, as a lost connection does.
constexpr long codigoConexaoPerdida = 335544741;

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

QByteArray nomeArquivo(const QString& database)
{
    return QFile::encodeName(database);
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

void exigeParametros(const SqlPosicional& pos, const Parametros& parametros)
{
    for (qsizetype i = 0; i < pos.nomes.size(); ++i)
        if (!parametros.contem(pos.nomes[i], i))
            throw ErroDataSet(QStringLiteral("Parâmetro '%1' sem valor.").arg(pos.nomes[i]));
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

} // namespace

namespace conexaofb {

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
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

/// A transaction handle with the connection's settings.
ITransaction* iniciaTransacaoFb(IAttachment* anexo, bool somenteLeitura)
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

} // namespace conexaofb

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
        valores[i] = parametros.valor(pos.nomes[qsizetype(i)], qsizetype(i));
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
