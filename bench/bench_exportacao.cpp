// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's bench. "preparar" makes a test installation with a busy
// month once; each measurement then runs in a process of its own (peak
// memory is the process's) on a fresh copy of it and prints one line of
// figures as name=value pairs:
//   bench_exportacao preparar <pasta> <empenhos> <linhas> [iguais]
//   bench_exportacao tela <pasta>          the whole run as the generation screen starts it
//   bench_exportacao verificacoes <pasta>  the screen's checks alone
//   bench_exportacao cadastros <pasta>     the auxiliary file
//   bench_exportacao lancamentos <pasta>   the entries file
//   bench_exportacao empenhos <pasta>      the commitments file
//   bench_exportacao publicacao <pasta>    the rest of the screen's run: the month
//                                          folder's lock and run folder, January's
//                                          registration dates, publishing, the history
//   bench_exportacao referencia <pasta>    the entries file's rows read from the database alone
//   bench_exportacao minima <pasta>        the columns the entries file takes, in one minimal query
// Every part is run as the screen runs it: its checks first (untimed but
// for "verificacoes"), then the run the screen builds from them, the files
// inside the screen's unit of work. ms is the wall time of the part alone,
// pico_kb the peak resident memory above what the process held just before
// it (VmHWM after minus VmRSS before, the peak mark reset first), heap_kb
// the peak of the C heap above what it held just before the part: the
// module's own memory with Qt's and the libraries', without the embedded
// engine's pools, counted only where NORVA_BENCH_HEAP is set (the counting
// slows the run a little) and never in a build with the sanitizers, which
// own the allocator (-1 otherwise).
// With NORVA_BENCH_SERVIDOR set, a Firebird server of the run's own serves
// the copy instead of the embedded engine.
#include "ambientebench.h"
#include "ambienteexportacao.h"
#include "dadosbench.h"
#ifdef NORVA_CONTA_HEAP
#include "contagemheap.h"
#endif

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "execucaocadastros.h"
#include "publicacaomes.h"
#include "query.h"
#include "servidorfirebird.h"
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"
#include "udmgeralmondeza.h"
#include "ugeraarquivoxml.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>
#include <QAbstractItemModel>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

namespace {

QTextStream& saida()
{
    static QTextStream s(stdout);
    return s;
}

// ---------------------------------------------------------------------------
// Memory and time

/// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray prefixo = QByteArray(campo) + ':';
        for (const QByteArray& linha : f.readAll().split('\n')) {
            bool ok = false;
            const qint64 kb = linha.mid(prefixo.size()).trimmed().split(' ').value(0).toLongLong(&ok);
            if (linha.startsWith(prefixo) && ok)
                return kb;
        }
    }
    throw Excecao(QStringLiteral("Memória do processo ilegível: %1 em /proc/self/status").arg(QString::fromLatin1(campo)));
}

/// Resets the peak mark to what the process holds now, so that the peak of
/// opening the installation does not hide the run's; false when the kernel
/// does not allow it (the peak then may be the opening's).
bool zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && f.write("5") == 1;
}

struct Medida {
    qint64 ms = 0;
    qint64 cpuMs = 0; ///< processor time (user and system) of the run: steadier than ms on a busy machine
    qint64 picoKb = 0;
    qint64 heapKb = -1; ///< peak of the C heap above its start; -1 where it is not counted
};

/// The measurement's figures, as every command prints them.
QString figuras(const Medida& m)
{
    return QStringLiteral("ms=%1 cpu_ms=%2 pico_kb=%3 heap_kb=%4").arg(m.ms).arg(m.cpuMs).arg(m.picoKb).arg(m.heapKb);
}

qint64 cpuMs()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return qint64(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000 +
           qint64(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000;
}

Medida mede(const std::function<void()>& corrida)
{
    const bool zerado = zeraPico();
    const qint64 antes = statusKb("VmRSS");
#ifdef NORVA_CONTA_HEAP
    const long long heapAntes = zeraPicoHeap();
#endif
    const qint64 cpuAntes = cpuMs();
    QElapsedTimer relogio;
    relogio.start();
    corrida();
    Medida m;
    m.ms = relogio.elapsed();
    m.cpuMs = cpuMs() - cpuAntes;
    m.picoKb = statusKb("VmHWM") - antes;
#ifdef NORVA_CONTA_HEAP
    if (heapContado())
        m.heapKb = (picoHeap() - heapAntes) / 1024;
#endif
    if (!zerado)
        saida() << "# aviso: o pico de memória não pôde ser zerado; pode ser o da abertura" << Qt::endl;
    return m;
}

/// Two stretches of one part measured apart, as one: their times added,
/// the higher of their peaks.
Medida soma(const Medida& a, const Medida& b)
{
    Medida m;
    m.ms = a.ms + b.ms;
    m.cpuMs = a.cpuMs + b.cpuMs;
    m.picoKb = std::max(a.picoKb, b.picoKb);
    m.heapKb = std::max(a.heapKb, b.heapKb);
    return m;
}

// ---------------------------------------------------------------------------
// Installations

/// A copy of the prepared installation, so that a run never sees what an
/// earlier one stored (snapshots, the error log) and runs repeat.
void copiaPasta(const QString& origem, const QString& destino)
{
    const QDir raiz(origem);
    if (!raiz.exists())
        throw Excecao(QStringLiteral("Instalação não encontrada: %1").arg(origem));
    QDirIterator it(origem, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString alvo = destino + QLatin1Char('/') + raiz.relativeFilePath(arquivo);
        if (!QDir().mkpath(QFileInfo(alvo).absolutePath()) || !QFile::copy(arquivo, alvo))
            throw Excecao(QStringLiteral("Não foi possível copiar %1 para %2").arg(arquivo, alvo));
    }
}

/// Occurrences of a tag in a file, read in blocks (after the measurement).
qint64 contaNoArquivo(const QString& caminho, const QByteArray& marca)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Excecao(QStringLiteral("Arquivo não gerado: %1").arg(caminho));
    qint64 n = 0;
    QByteArray resto;
    while (!f.atEnd()) {
        QByteArray bloco = resto + f.read(1 << 20);
        qsizetype desde = 0;
        for (qsizetype p = bloco.indexOf(marca); p >= 0; p = bloco.indexOf(marca, p + marca.size())) {
            ++n;
            desde = p + marca.size();
        }
        // a tag cut at the block's end is counted with the next block
        resto = bloco.mid(std::max(desde, bloco.size() - marca.size() + 1));
    }
    return n;
}

/// The rows of the run's error log; with NORVA_BENCH_ERROS set they are
/// also listed on stderr, to check that the data is what the court takes.
qint64 errosNoLog(TudmGeral& g)
{
    const bool lista = qEnvironmentVariableIsSet("NORVA_BENCH_ERROS");
    QTextStream erro(stderr);
    qint64 n = 0;
    ClientDataSet* log = g.cdsXML_Erros;
    for (log->primeiro(); !log->eof(); log->proximo()) {
        ++n;
        if (lista)
            erro << log->campo(QStringLiteral("SEQ")).texto() << '|' << log->campo(QStringLiteral("ID")).texto() << '|'
                 << log->campo(QStringLiteral("ERRO")).texto() << Qt::endl;
    }
    return n;
}

// ---------------------------------------------------------------------------
// The reference read: the entries file's rows answered by the database
// through the project's own reading, with nothing written

/// Where the reference read gets its queries: the generator's own reads of
/// the month, the posting lines (the commitment kinds' tables, the lines the
/// month leaves out and the lines' descriptions among them) and, where the
/// database orders the descriptions otherwise than by the code page, the
/// descriptions of the entries whose lines differ, read once beside it. The
/// first is the one whose rows are counted.
std::vector<Consulta> consultasDoArquivo(Conexao& conexao, const Execucao& e)
{
    std::vector<Consulta> c{itenslancamento::consultaLinhas(e)};
    if (!itenslancamento::historicosNaOrdemDaPaginaDeCodigo(conexao))
        c.push_back(itenslancamento::consultaHistoricosDivergentes(e));
    if (qEnvironmentVariableIsSet("NORVA_BENCH_SQL"))
        for (const auto& q : c)
            QTextStream(stderr) << q.sql << Qt::endl;
    return c;
}

/// The posting lines' columns the month's read takes to write the file, in
/// the order it names them: every CONDIA_TCE column its select list reads,
/// whatever it computes of them. Taken from the read itself, so that the
/// yardstick follows the file as it changes.
QStringList colunasDasLinhas(const Execucao& e)
{
    const QString sql = itenslancamento::consultaLinhas(e).sql;
    const qsizetype fim = sql.indexOf(QStringLiteral(" FROM CONDIA_TCE "));
    if (!sql.startsWith(QStringLiteral("SELECT ")) || fim < 0)
        throw Excecao(QStringLiteral("Leitura do mês irreconhecível: ") + sql.left(200));
    static const QRegularExpression coluna(QStringLiteral("\\bCONDIA_TCE\\.(\\w+)"));
    QStringList colunas;
    for (const QRegularExpressionMatch& m : coluna.globalMatch(sql.mid(7, fim - 7)))
        if (!colunas.contains(m.captured(1)))
            colunas.append(m.captured(1));
    return colunas;
}

/// The yardstick of the file's own reads: one query of the month's lines
/// with the raw columns the file is written from, their account's kind and
/// their entity's unit, in entry order, nothing computed and nothing joined
/// but the account and the entity.
Consulta consultaMinima(const Execucao& e)
{
    QStringList lista;
    for (const QString& c : colunasDasLinhas(e))
        lista.append(QStringLiteral("CONDIA_TCE.") + c);
    lista << QStringLiteral("CONPLA_TCE.ESPECIFIC") << QStringLiteral("TABEMPRESA.CODLO_TCE");
    Consulta c{QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) + itenslancamento::origemLinhas(e) +
                   QStringLiteral(" ORDER BY CONDIA_TCE.SEQ_TELMIR"),
               e.parametros()};
    if (qEnvironmentVariableIsSet("NORVA_BENCH_SQL"))
        QTextStream(stderr) << c.sql << Qt::endl;
    return c;
}

/// Reads every row of the query through the forward-only cursor, fetched
/// ahead as the generator fetches the month's lines, every value taken;
/// returns the rows.
qint64 leLinhas(Conexao& conexao, const Consulta& consulta, qint64& valores)
{
    Cursor cursor(conexao, consulta.sql, consulta.parametros, Cursor::Leitura::Antecipada);
    const int colunas = int(cursor.campos().size());
    qint64 linhas = 0;
    while (cursor.proximo()) {
        ++linhas;
        for (int i = 0; i < colunas; ++i)
            valores += cursor.campo(i).nulo() ? 0 : 1;
    }
    return linhas;
}

// ---------------------------------------------------------------------------
// The run as the screen makes it

/// The registration tables the screen dates 1 January in a January run.
const QStringList tabelasMarcadasEmJaneiro = {QStringLiteral("DESDIS"), QStringLiteral("DESCON"),
                                              QStringLiteral("TABPROJATIV"), QStringLiteral("TABPROGRAMA"),
                                              QStringLiteral("TABUNIDADE")};

/// The dialogs shown so far, one a line on stderr.
void listaDialogos(const AmbienteBench& amb)
{
    QTextStream erro(stderr);
    for (const QString& t : amb.dialogos.textos())
        erro << "# diálogo: " << QString(t).replace(QLatin1Char('\n'), QLatin1Char(' ')) << Qt::endl;
    if (amb.relatoriosImpressos() > 0)
        erro << "# relatórios impressos em " << amb.relatorios << Qt::endl;
}

/// Bytes of the run's files in a folder.
qint64 bytesDosArquivos(const QString& pasta)
{
    qint64 bytes = 0;
    for (const QString& nome : TfrmGeraArquivoXML::arquivosDaExecucao())
        bytes += QFileInfo(QDir(pasta).filePath(nome)).size();
    return bytes;
}

const QByteArray marcaItem = QByteArrayLiteral("<lan:LancamentoContabilItem>");

/// The whole run through a real generation screen on the offscreen
/// platform, its bars, caption and status list live: filled as the user
/// fills it (January, the output folder, entity 1 looked up), then
/// "Gerar Arquivos". The dialogs are answered by script; the run passes
/// when the only one is the closing message of success.
int tela(AmbienteBench& amb)
{
    std::unique_ptr<TfrmGeraArquivoXML> t = abreTelaGeracao();
    if (!t)
        throw Excecao(QStringLiteral("A tela de geração não apareceu"));
    preencheTelaGeracao(*t, amb.dialogos, 0, amb.saida);
    // NORVA_BENCH_SECOES: when each row of the status list came, listed on
    // stderr after the run (where the screen's run spends its time)
    QElapsedTimer desdeOInicio;
    QList<std::pair<int, qint64>> chegadas;
    if (qEnvironmentVariableIsSet("NORVA_BENCH_SECOES"))
        QObject::connect(t->lstStatus->model(), &QAbstractItemModel::rowsInserted, t.get(),
                         [&](const QModelIndex& pai, int primeira, int) {
                             if (!pai.isValid())
                                 chegadas.append({primeira, desdeOInicio.elapsed()});
                         });
    const Medida m = mede([&] {
        desdeOInicio.start();
        t->btnGeraArqClick();
    });
    for (const auto& [linha, ms] : std::as_const(chegadas)) {
        const QTreeWidgetItem* item = t->lstStatus->topLevelItem(linha);
        QTextStream(stderr) << "# " << ms << " ms: " << (item ? item->text(0) : QStringLiteral("?")) << Qt::endl;
    }

    const QString pastaMes = TfrmGeraArquivoXML::pastaDoMes(amb.saida, 1);
    const qint64 linhas = contaNoArquivo(pastaMes + QStringLiteral("LancamentosContabeis.xml"), marcaItem);
    // the status list's rows of the commitments and the suppliers: records
    // and final state
    const auto linhaDaLista = [&t](const QString& elemento) -> std::pair<qint64, int> {
        for (int i = 0; i < t->lstStatus->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = t->lstStatus->topLevelItem(i);
            if (item->text(0) == elemento)
                return {item->text(1).toLongLong(), item->data(0, Qt::UserRole).toInt()};
        }
        return {0, -1};
    };
    const auto [empenhos, estadoEmpenhos] = linhaDaLista(QStringLiteral("Empenho"));
    const auto [fornecedores, estadoFornecedores] = linhaDaLista(QStringLiteral("Fornecedor"));
    const bool sucesso = amb.dialogos.textos() == QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")};
    saida() << "tela linhas=" << linhas << " empenhos=" << empenhos << " fornecedores=" << fornecedores
            << " itens=" << linhas + empenhos + fornecedores << " estado=" << estadoEmpenhos << '/' << estadoFornecedores
            << " bytes=" << bytesDosArquivos(pastaMes) << ' ' << figuras(m)
            << " dialogos=" << amb.dialogos.pedidos().size() << " relatorios=" << amb.relatoriosImpressos()
            << " erros=" << errosNoLog(*amb.geral) << Qt::endl;
    if (!sucesso)
        listaDialogos(amb);
    return sucesso && linhas > 0 ? 0 : 1;
}

/// One part of the screen's run, without the screen, in the order
/// TfrmGeraArquivoXML::executa goes: the checks (timed by "verificacoes",
/// else run untimed, as every part needs the run they settle), then the
/// month folder, its lock and the settling of what an interrupted run
/// left, the run's own folder, the unit of work that keeps the run's
/// history and January's registration dates, then the files, then
/// publishing and the history's commit. Only the part named is timed; the
/// files other than a file part's own are not made (but by "publicacao",
/// which makes all three untimed, so that it publishes and commits what a
/// run does).
int parte(const QString& comando, AmbienteBench& amb)
{
    QTextStream& out = saida();
    execucao::ListaStatus lista;
    amb.preparaExecucao(&lista);
    const EntradaVerificacoes entrada = amb.entradaDoMes(1);
    ResultadoVerificacoes resultado;
    if (comando == QStringLiteral("verificacoes")) {
        bool passou = false;
        const Medida m = mede([&] { passou = amb.verifica(entrada, resultado); });
        QStringList empresas;
        for (const int e : std::as_const(resultado.empresas))
            empresas.append(QString::number(e));
        out << "verificacoes passou=" << (passou ? 1 : 0) << " empresas=" << empresas.join(QLatin1Char(','))
            << ' ' << figuras(m) << " dialogos=" << amb.dialogos.pedidos().size()
            << " relatorios=" << amb.relatoriosImpressos() << Qt::endl;
        if (!passou)
            listaDialogos(amb);
        return passou ? 0 : 1;
    }
    if (!amb.verifica(entrada, resultado)) {
        listaDialogos(amb);
        throw Excecao(QStringLiteral("As verificações pararam a geração"));
    }
    TudmGeral& g = *amb.geral;
    Conexao& conexao = *amb.dm->Conexao;

    if (comando == QStringLiteral("referencia") || comando == QStringLiteral("minima")) {
        amb.geracao = amb.execucaoDaTela(entrada, resultado, amb.saida);
        g.defineExecucao(amb.geracao);
        const std::vector<Consulta> consultas = comando == QStringLiteral("referencia")
                                                    ? consultasDoArquivo(conexao, amb.geracao)
                                                    : std::vector<Consulta>{consultaMinima(amb.geracao)};
        qint64 linhas = 0;
        qint64 valores = 0;
        const Medida m = mede([&] {
            // as the generator reads: in one reading transaction
            TransacaoLeitura leitura(conexao);
            linhas = leLinhas(conexao, consultas.at(0), valores);
            for (std::size_t i = 1; i < consultas.size(); ++i)
                leLinhas(conexao, consultas.at(i), valores);
        });
        out << comando << " linhas=" << linhas << " valores=" << valores;
        if (comando == QStringLiteral("minima"))
            out << " colunas=" << colunasDasLinhas(amb.geracao).size() + 2;
        out << ' ' << figuras(m) << Qt::endl;
        return linhas > 0 ? 0 : 1;
    }

    // every transaction the part starts on the entity's database besides
    // the run's unit of work: reads outside it and commits of their own
    const auto transacaoAtual = [&conexao] {
        return conexao.consultar(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).linhas.value(0).value(0).toLongLong();
    };
    const qint64 transacaoAntes = transacaoAtual();

    const bool publica = comando == QStringLiteral("publicacao");
    const QString pastaMes = TfrmGeraArquivoXML::pastaDoMes(entrada.edCaminho, 1);
    std::optional<publicacaomes::TravaDoMes> trava;
    std::optional<publicacaomes::PastaDaExecucao> temporaria;
    std::optional<Transacao> historico;
    const auto preparo = [&] {
        if (!QDir().mkpath(pastaMes))
            throw Excecao(QStringLiteral("Não foi possível criar a pasta ") + pastaMes);
        trava.emplace(pastaMes);
        publicacaomes::acerta(*trava, QStringLiteral("Mês 01"));
        temporaria.emplace(*trava);
        historico.emplace(conexao);
        const QDate primeiro(2020, 1, 1);
        for (const QString& tabela : tabelasMarcadasEmJaneiro) {
            g.qrAtualiza->setSql(QStringLiteral("UPDATE ") + tabela +
                                 QStringLiteral(" SET DT_INSERIR = :DATA WHERE DT_INSERIR IS NULL OR DT_INSERIR < :DATA"));
            g.qrAtualiza->setParametro(QStringLiteral("DATA"), primeiro);
            g.qrAtualiza->executar();
        }
    };
    Medida antes;
    if (publica)
        antes = mede(preparo);
    else
        preparo();
    amb.geracao = amb.execucaoDaTela(entrada, resultado, temporaria->caminho());
    const Execucao& e = amb.geracao;
    TdmGeral2020& ger = *amb.geradores;
    // the part's figures, then the run's unit of work given up and the
    // transactions counted
    const auto termina = [&](const QString& figurasDaParte) {
        historico.reset();
        const qint64 transacoes = transacaoAtual() - transacaoAntes - 2;
        out << figurasDaParte << " transacoes=" << transacoes << " erros=" << errosNoLog(g) << Qt::endl;
    };

    if (comando == QStringLiteral("cadastros")) {
        const Medida m = mede([&] { ger.Gera_CadastrosAuxiliares(e); });
        const qint64 guardados =
            conexao.consultar(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR")).linhas.value(0).value(0).toLongLong();
        const QString arquivo = e.pasta + QStringLiteral("CadastrosAuxiliares.xml");
        const QString final = lista.final(QStringLiteral("Fornecedor"));
        const bool feito = QFileInfo::exists(arquivo);
        termina(QStringLiteral("cadastros fornecedores=%1 estado=%2 bytes=%3 %4 instantaneo=%5")
                    .arg(final.section(QLatin1Char('/'), 1), final.section(QLatin1Char('/'), 0, 0))
                    .arg(QFileInfo(arquivo).size())
                    .arg(figuras(m))
                    .arg(guardados));
        return feito ? 0 : 1;
    }
    if (comando == QStringLiteral("lancamentos")) {
        const Medida m = mede([&] { ger.Gera_LancamentosContabeis(e); });
        const QString arquivo = e.pasta + QStringLiteral("LancamentosContabeis.xml");
        const qint64 itens = contaNoArquivo(arquivo, marcaItem);
        termina(QStringLiteral("lancamentos linhas=%1 lancamentos=%2 bytes=%3 %4")
                    .arg(itens)
                    .arg(ger.vRegistros)
                    .arg(QFileInfo(arquivo).size())
                    .arg(figuras(m)));
        return itens > 0 ? 0 : 1;
    }
    if (comando == QStringLiteral("empenhos")) {
        const Medida m = mede([&] { ger.Gera_EmpenhoseRP(e); });
        const QString arquivo = e.pasta + QStringLiteral("EmpenhoseRP.xml");
        const QString final = lista.final(QStringLiteral("Empenho"));
        const bool feito = QFileInfo::exists(arquivo);
        termina(QStringLiteral("empenhos empenhos=%1 estado=%2 bytes=%3 %4")
                    .arg(final.section(QLatin1Char('/'), 1), final.section(QLatin1Char('/'), 0, 0))
                    .arg(QFileInfo(arquivo).size())
                    .arg(figuras(m)));
        return feito ? 0 : 1;
    }
    if (publica) {
        ger.Gera_CadastrosAuxiliares(e);
        ger.Gera_LancamentosContabeis(e);
        ger.Gera_EmpenhoseRP(e);
        QString aviso;
        const Medida depois = mede([&] {
            g.salvaLogLancamentos();
            aviso = temporaria->publica();
            historico->confirma();
        });
        if (!aviso.isEmpty())
            QTextStream(stderr) << "# aviso da publicação: " << aviso << Qt::endl;
        const Medida m = soma(antes, depois);
        int arquivos = 0;
        for (const QString& nome : TfrmGeraArquivoXML::arquivosDaExecucao())
            arquivos += QFileInfo::exists(pastaMes + nome) ? 1 : 0;
        termina(QStringLiteral("publicacao arquivos=%1 bytes=%2 %3 preparo_ms=%4 publica_ms=%5")
                    .arg(arquivos)
                    .arg(bytesDosArquivos(pastaMes))
                    .arg(figuras(m))
                    .arg(antes.ms)
                    .arg(depois.ms));
        return arquivos >= 3 ? 0 : 1;
    }
    throw Excecao(QStringLiteral("comando desconhecido: %1").arg(comando));
}

// ---------------------------------------------------------------------------
// The commands

int preparar(const QStringList& args)
{
    if (args.size() < 3 || args.size() > 4 || (args.size() == 4 && args.at(3) != QStringLiteral("iguais")))
        throw Excecao(QStringLiteral("uso: preparar <pasta> <empenhos> <linhas> [iguais]"));
    VolumeBench volume;
    bool ok = false;
    volume.empenhos = args.at(1).toInt(&ok);
    if (!ok || volume.empenhos <= 0)
        throw Excecao(QStringLiteral("quantidade de empenhos inválida: %1").arg(args.at(1)));
    volume.linhas = args.at(2).toInt(&ok);
    if (!ok || volume.linhas <= 0)
        throw Excecao(QStringLiteral("quantidade de linhas inválida: %1").arg(args.at(2)));
    volume.historicosDiferentes = args.size() == 3;
    QElapsedTimer relogio;
    relogio.start();
    const qint64 linhas = preparaInstalacao(args.at(0), volume);
    saida() << "preparar pasta=" << args.at(0) << " empenhos=" << volume.empenhos << " linhas=" << volume.linhas
            << " historicos=" << (volume.historicosDiferentes ? "diferentes" : "iguais") << " linhas_gravadas=" << linhas
            << " ms=" << relogio.elapsed() << Qt::endl;
    return 0;
}

/// Runs one measurement on a copy of the installation at pasta.
int corrida(const QString& comando, const QString& pasta)
{
    QTemporaryDir copia;
    if (!copia.isValid())
        throw Excecao(QStringLiteral("Pasta temporária indisponível"));
    copiaPasta(pasta, copia.path());
    // NORVA_BENCH_MANTER keeps the copy and the files written, to look at
    if (qEnvironmentVariableIsSet("NORVA_BENCH_MANTER")) {
        copia.setAutoRemove(false);
        saida() << "# cópia mantida em " << copia.path() << Qt::endl;
    }
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");

    // NORVA_BENCH_SERVIDOR: a database server of the run's own serves the
    // copy instead of the embedded engine; it is a process apart, so the
    // peaks measured hold the module and the Firebird client alone
    std::unique_ptr<ServidorFirebird> servidor;
    if (qEnvironmentVariableIsSet("NORVA_BENCH_SERVIDOR")) {
        servidor = std::make_unique<ServidorFirebird>();
        QString erro = servidor->prepara();
        if (erro.isEmpty())
            erro = servidor->inicia();
        if (!erro.isEmpty())
            throw Excecao(QStringLiteral("Servidor próprio: ") + erro);
    }

    AmbienteBench amb(copia.path(), servidor ? servidor->nome() : QString());
    if (comando == QStringLiteral("tela"))
        return tela(amb);
    return parte(comando, amb);
}

/// Qt's messages, but for the offscreen platform's notes that say nothing
/// of the run (no runtime folder, no window sizes to pass on).
QtMessageHandler mensagensDoQt = nullptr;
void filtraMensagens(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg &&
        (texto.contains(QLatin1String("propagateSizeHints")) || texto.contains(QLatin1String("XDG_RUNTIME_DIR"))))
        return;
    mensagensDoQt(tipo, contexto, texto);
}

} // namespace

int main(int argc, char** argv)
{
    // the generation screen runs on the offscreen platform, as in the tests
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mensagensDoQt = qInstallMessageHandler(filtraMensagens);
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        saida() << "uso: bench_exportacao preparar <pasta> <empenhos> <linhas> [iguais]\n"
                   "     bench_exportacao tela|verificacoes|cadastros|lancamentos|empenhos|publicacao|referencia|minima "
                   "<pasta>"
                << Qt::endl;
        return 2;
    }
    try {
        const QString comando = args.takeFirst();
        // the installation's QURM.INI names its folders by full path
        args[0] = QFileInfo(args.at(0)).absoluteFilePath();
        if (comando == QStringLiteral("preparar"))
            return preparar(args);
        return corrida(comando, args.at(0));
    } catch (const Excecao& e) {
        QTextStream(stderr) << "bench_exportacao: " << e.mensagem() << Qt::endl;
        return 1;
    }
}
