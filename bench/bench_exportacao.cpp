// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's bench. "preparar" makes a test installation with a busy
// January once; each measurement then runs in a process of its own (peak
// memory is the process's) on a fresh copy of it and prints one line of
// figures as name=value pairs:
//   bench_exportacao preparar <pasta> lancamentos <linhas>
//   bench_exportacao preparar <pasta> empenhos <empenhos>
//   bench_exportacao lancamentos <pasta>   the entries file
//   bench_exportacao referencia <pasta>    the same rows read from the database alone
//   bench_exportacao minima <pasta>        the lines' raw columns in one minimal query
//   bench_exportacao empenhos <pasta>      the commitments file
//   bench_exportacao cadastros <pasta>     the auxiliary file
// ms is the wall time of the run alone, pico_kb the peak resident memory
// above what the process held just before it (VmHWM after minus VmRSS
// before, the peak mark reset first), heap_kb the peak of the C heap above
// what it held just before the run: the module's own memory with Qt's and
// the libraries', without the embedded engine's pools, counted only where
// NORVA_BENCH_HEAP is set (the counting slows the run a little) and never
// in a build with the sanitizers, which own the allocator (-1 otherwise).
// With NORVA_BENCH_SERVIDOR set, a Firebird server of the run's own serves
// the copy instead of the embedded engine.
#include "ambientebench.h"
#include "dadosbench.h"
#ifdef NORVA_CONTA_HEAP
#include "contagemheap.h"
#endif

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "execucaocadastros.h"
#include "servidorfirebird.h"
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"
#include "udmgeralmondeza.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>

#include <functional>
#include <memory>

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

/// Where the reference read gets its queries: the generator's own read of
/// the month's posting lines (the commitment kinds' tables, the lines the
/// month leaves out and the lines' descriptions among them; the bench's
/// entries agree in their descriptions, so no entry asks for its own).
std::vector<Consulta> consultasDoArquivo(const Execucao& e)
{
    std::vector<Consulta> c{itenslancamento::consultaLinhas(e)};
    if (qEnvironmentVariableIsSet("NORVA_BENCH_SQL"))
        for (const auto& q : c)
            QTextStream(stderr) << q.sql << Qt::endl;
    return c;
}

/// The yardstick of the file's own reads: one query of the month's lines
/// with their raw columns, their account's kind and their entity's unit, in
/// entry order, nothing computed.
Consulta consultaMinima(const Execucao& e)
{
    return {QStringLiteral("SELECT CONDIA_TCE.*, CONPLA_TCE.ESPECIFIC, TABEMPRESA.CODLO_TCE") +
                itenslancamento::origemLinhas(e) + QStringLiteral(" ORDER BY CONDIA_TCE.SEQ_TELMIR"),
            e.parametros()};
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
// The commands

int preparar(const QStringList& args)
{
    if (args.size() != 3)
        throw Excecao(QStringLiteral("uso: preparar <pasta> lancamentos|empenhos <quantidade>"));
    VolumeBench volume;
    bool ok = false;
    const int quantidade = args.at(2).toInt(&ok);
    if (!ok || quantidade <= 0)
        throw Excecao(QStringLiteral("quantidade inválida: %1").arg(args.at(2)));
    if (args.at(1) == QStringLiteral("lancamentos"))
        volume.linhas = quantidade;
    else if (args.at(1) == QStringLiteral("empenhos"))
        volume.empenhos = quantidade;
    else
        throw Excecao(QStringLiteral("conjunto desconhecido: %1").arg(args.at(1)));
    QElapsedTimer relogio;
    relogio.start();
    const qint64 linhas = preparaInstalacao(args.at(0), volume);
    saida() << "preparar pasta=" << args.at(0) << " " << args.at(1) << "=" << quantidade << " linhas_gravadas=" << linhas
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
    execucao::ListaStatus lista;
    amb.preparaMes(1, &lista);
    TdmGeral2020& ger = *amb.geradores;
    TudmGeral& g = *amb.geral;
    QTextStream& out = saida();

    if (comando == QStringLiteral("lancamentos")) {
        const Medida m = mede([&] { ger.Gera_LancamentosContabeis(amb.geracao); });
        const QString arquivo = amb.geracao.pasta + QStringLiteral("LancamentosContabeis.xml");
        const qint64 itens = contaNoArquivo(arquivo, QByteArrayLiteral("<lan:LancamentoContabilItem>"));
        out << "lancamentos linhas=" << itens << " lancamentos=" << ger.vRegistros
            << " bytes=" << QFileInfo(arquivo).size() << ' ' << figuras(m)
            << " erros=" << errosNoLog(g) << Qt::endl;
        return itens > 0 ? 0 : 1;
    }
    if (comando == QStringLiteral("referencia")) {
        const std::vector<Consulta> consultas = consultasDoArquivo(amb.geracao);
        qint64 linhas = 0;
        qint64 valores = 0;
        const Medida m = mede([&] {
            // as the generator reads: in one reading transaction
            TransacaoLeitura leitura(*amb.dm->Conexao);
            linhas = leLinhas(*amb.dm->Conexao, consultas.at(0), valores);
            for (std::size_t i = 1; i < consultas.size(); ++i)
                leLinhas(*amb.dm->Conexao, consultas.at(i), valores);
        });
        out << "referencia linhas=" << linhas << " valores=" << valores << ' ' << figuras(m)
            << Qt::endl;
        return linhas > 0 ? 0 : 1;
    }
    if (comando == QStringLiteral("minima")) {
        const Consulta consulta = consultaMinima(amb.geracao);
        qint64 linhas = 0;
        qint64 valores = 0;
        const Medida m = mede([&] {
            TransacaoLeitura leitura(*amb.dm->Conexao);
            linhas = leLinhas(*amb.dm->Conexao, consulta, valores);
        });
        out << "minima linhas=" << linhas << " valores=" << valores << ' ' << figuras(m) << Qt::endl;
        return linhas > 0 ? 0 : 1;
    }
    if (comando == QStringLiteral("empenhos")) {
        const Medida m = mede([&] { ger.Gera_EmpenhoseRP(amb.geracao); });
        const QString arquivo = amb.geracao.pasta + QStringLiteral("EmpenhoseRP.xml");
        const QString final = lista.final(QStringLiteral("Empenho"));
        out << "empenhos empenhos=" << final.section(QLatin1Char('/'), 1) << " estado=" << final.section(QLatin1Char('/'), 0, 0)
            << " bytes=" << QFileInfo(arquivo).size() << ' ' << figuras(m)
            << " erros=" << errosNoLog(g) << Qt::endl;
        return QFileInfo::exists(arquivo) ? 0 : 1;
    }
    if (comando == QStringLiteral("cadastros")) {
        // every transaction the run starts on the entity's database, reads
        // (each statement outside a unit of work is one) and commits alike
        Conexao& c = *amb.dm->Conexao;
        const auto transacaoAtual = [&c] {
            return c.consultar(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).linhas.value(0).value(0).toLongLong();
        };
        const qint64 antes = transacaoAtual();
        const Medida m = mede([&] { ger.Gera_CadastrosAuxiliares(amb.geracao); });
        // the reading of the number is itself one transaction
        const qint64 transacoes = transacaoAtual() - antes - 1;
        const qint64 guardados =
            c.consultar(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR")).linhas.value(0).value(0).toLongLong();
        const QString arquivo = amb.geracao.pasta + QStringLiteral("CadastrosAuxiliares.xml");
        const QString final = lista.final(QStringLiteral("Fornecedor"));
        out << "cadastros fornecedores=" << final.section(QLatin1Char('/'), 1)
            << " estado=" << final.section(QLatin1Char('/'), 0, 0) << " bytes=" << QFileInfo(arquivo).size()
            << ' ' << figuras(m) << " transacoes=" << transacoes
            << " instantaneo=" << guardados << " erros=" << errosNoLog(g) << Qt::endl;
        return QFileInfo::exists(arquivo) ? 0 : 1;
    }
    throw Excecao(QStringLiteral("comando desconhecido: %1").arg(comando));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() < 2) {
        saida() << "uso: bench_exportacao preparar <pasta> lancamentos|empenhos <quantidade>\n"
                   "     bench_exportacao lancamentos|referencia|minima|empenhos|cadastros <pasta>"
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
