// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's bench. "preparar" makes a test installation with a busy
// January once; each measurement then runs in a process of its own (peak
// memory is the process's) on a fresh copy of it and prints one line of
// figures as name=value pairs:
//   bench_exportacao preparar <pasta> lancamentos <linhas>
//   bench_exportacao preparar <pasta> empenhos <empenhos>
//   bench_exportacao lancamentos <pasta>   the entries file
//   bench_exportacao referencia <pasta>    the same rows read from the database alone
//   bench_exportacao empenhos <pasta>      the commitments file
//   bench_exportacao cadastros <pasta>     the auxiliary file
// ms is the wall time of the run alone, pico_kb the peak resident memory
// above what the process held just before it (VmHWM after minus VmRSS
// before, the peak mark reset first).
#include "ambientebench.h"
#include "dadosbench.h"

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "contacorrente.h"
#include "excecoes.h"
#include "execucaocadastros.h"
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

#include <functional>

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
    qint64 picoKb = 0;
};

Medida mede(const std::function<void()>& corrida)
{
    const bool zerado = zeraPico();
    const qint64 antes = statusKb("VmRSS");
    QElapsedTimer relogio;
    relogio.start();
    corrida();
    Medida m;
    m.ms = relogio.elapsed();
    m.picoKb = statusKb("VmHWM") - antes;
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

/// The query of the file's posting lines and its values.
struct ConsultaLinhas {
    QString sql;
    Parametros parametros;
};

/// The posting lines of the run, in the file's order, with the entry's
/// header columns, the line's kind, direction and value and every column
/// the kinds' writers read (the liquidation's document and the payroll
/// month through the same joins), built from the generator's own
/// expressions.
ConsultaLinhas linhasDoPeriodo(const Execucao& e)
{
    QString colunas;
    for (const QString& c : camposContaCorrenteColunas())
        colunas += QStringLiteral(", CONDIA_TCE.") + c;
    const QString condicaoMes = e.mes == 13   ? QStringLiteral(" AND CONDIA_TCE.IE IN (32, 33)")
                                : e.mes == 14 ? QStringLiteral(" AND CONDIA_TCE.IE = 34")
                                              : QStringLiteral(" AND CONDIA_TCE.IE < 32");
    const QString especie =
        QStringLiteral("CAST(CASE WHEN COALESCE(TRIM(CONPLA_TCE.ESPECIFIC), '') = '' THEN '(0)'"
                       " ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) END AS VARCHAR(50))");
    const QString sql =
        QStringLiteral("SELECT CONDIA_TCE.SEQ_TELMIR, ") + itenslancamento::expressaoTipoLancamento() +
        QStringLiteral(" AS TIPOLANC, CONDIA_TCE.DATAE, ") + itenslancamento::expressaoTipoMovimento() +
        QStringLiteral(" AS TIPO, ") + itenslancamento::expressaoUnidade(QStringLiteral("TABEMPRESA")) +
        QStringLiteral(" AS CODLO_TCE, CONDIA_TCE.DISCRI, ") + especie +
        QStringLiteral(" AS ESPECIFIC, CONDIA_TCE.SEQUENCIA,"
                       " CAST(CASE WHEN COALESCE(CONDIA_TCE.DEBIT, 0) = 0 THEN '2' ELSE '1' END AS VARCHAR(1))"
                       " AS TIPONATULANCAMENTO,"
                       " CASE WHEN COALESCE(CONDIA_TCE.DEBIT, 0) = 0 THEN CONDIA_TCE.CREDI ELSE CONDIA_TCE.DEBIT END"
                       " AS VALOR, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN") +
        colunas +
        QStringLiteral(", V.DOC, (SELECT FIRST 1 N.NOTA FROM NOTA N WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB"
                       " ORDER BY N.SEQ) AS NUMERO_DOCFISCAL, D.REFFOLHA"
                       " FROM CONDIA_TCE"
                       " JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
                       " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG"
                       " LEFT JOIN VIEWLIQ V ON V.PKEMP = CONDIA_TCE.PKEMP AND V.NUMSUB = CONDIA_TCE.NUMLIQ"
                       " LEFT JOIN DESPES D ON D.PKEMP = CONDIA_TCE.PKEMP"
                       " WHERE CONDIA_TCE.DATAE >= :INI AND CONDIA_TCE.DATAE <= :FIM"
                       " AND CONDIA_TCE.BALCO IS NOT NULL AND CONDIA_TCE.SEQ_TELMIR IS NOT NULL") +
        condicaoMes + e.filtroEmpresa(QStringLiteral("CONDIA_TCE.UG")) +
        QStringLiteral(" ORDER BY CONDIA_TCE.SEQ_TELMIR, 7, CONDIA_TCE.SEQUENCIA");
    return {sql, e.parametros()};
}

/// Where the reference read gets its query and how it reads the rows: the
/// one place that changes when the generator's own query and the
/// forward-only cursor are the ones to measure against.
const std::function<ConsultaLinhas(const Execucao&)> consultaDoArquivo = linhasDoPeriodo;

/// Reads every row of the query, every value taken; returns the rows.
qint64 leLinhas(Conexao& conexao, const ConsultaLinhas& consulta, qint64& valores)
{
    const PacoteDados pacote = conexao.consultar(consulta.sql, consulta.parametros);
    qint64 linhas = 0;
    for (const QVariantList& linha : pacote.linhas) {
        ++linhas;
        for (const QVariant& v : linha)
            valores += v.isValid() ? 1 : 0;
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

    AmbienteBench amb(copia.path());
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
            << " bytes=" << QFileInfo(arquivo).size() << " ms=" << m.ms << " pico_kb=" << m.picoKb
            << " erros=" << errosNoLog(g) << Qt::endl;
        return itens > 0 ? 0 : 1;
    }
    if (comando == QStringLiteral("referencia")) {
        const ConsultaLinhas consulta = consultaDoArquivo(amb.geracao);
        qint64 linhas = 0;
        qint64 valores = 0;
        const Medida m = mede([&] { linhas = leLinhas(*amb.dm->Conexao, consulta, valores); });
        out << "referencia linhas=" << linhas << " valores=" << valores << " ms=" << m.ms << " pico_kb=" << m.picoKb
            << Qt::endl;
        return linhas > 0 ? 0 : 1;
    }
    if (comando == QStringLiteral("empenhos")) {
        const Medida m = mede([&] { ger.Gera_EmpenhoseRP(amb.geracao); });
        const QString arquivo = amb.geracao.pasta + QStringLiteral("EmpenhoseRP.xml");
        const QString final = lista.final(QStringLiteral("Empenho"));
        out << "empenhos empenhos=" << final.section(QLatin1Char('/'), 1) << " estado=" << final.section(QLatin1Char('/'), 0, 0)
            << " bytes=" << QFileInfo(arquivo).size() << " ms=" << m.ms << " pico_kb=" << m.picoKb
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
            << " ms=" << m.ms << " pico_kb=" << m.picoKb << " transacoes=" << transacoes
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
                   "     bench_exportacao lancamentos|referencia|empenhos|cadastros <pasta>"
                << Qt::endl;
        return 2;
    }
    try {
        const QString comando = args.takeFirst();
        if (comando == QStringLiteral("preparar"))
            return preparar(args);
        return corrida(comando, args.at(0));
    } catch (const Excecao& e) {
        QTextStream(stderr) << "bench_exportacao: " << e.mensagem() << Qt::endl;
        return 1;
    }
}
