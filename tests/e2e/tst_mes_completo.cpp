// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Whole months as an accountant sends them: on a database made from db/ the
// generation screen runs the month (month, entity, folder, "Gerar
// Arquivos", dialogs answered by script) and every file it leaves in the
// month folder, with the error log when the run logged errors, must equal
// byte for byte the file checked in under esperados/<case>/. Only what
// changes from build to build is masked: the program's version comment.
// The same month run again on the same database must give the same bytes,
// apart from the reconciliation items' sequence numbers, which the
// reconciliation snapshot renumbers at every run.
//
// An intended change of the output is taken by running the test with
// NORVA_E2E_ATUALIZA=1: the expected files are then rewritten from this
// run (and the ones the run no longer writes removed) instead of compared.
#include "ajudasteste.h"
#include "ambienteexportacao.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "listagravada.h"
#include "udmgeralmondeza.h"
#include "ugeraarquivoxml.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <libxml/parser.h>

#include <memory>

namespace {

const QString nomeLog = QStringLiteral("LOG_ERROS.XML");
/// The dialogs the run showed, one a line: the run's outcome as the user saw it.
const QString nomeMensagens = QStringLiteral("mensagens.txt");

/// One run's output: the file names and their bytes; a folder left in the
/// month folder is named with a final "/" and has no bytes.
using Saida = QMap<QString, QByteArray>;

QString pastaEsperados(const QString& caso)
{
    return QStringLiteral(NORVA_E2E_FONTES "/esperados/") + caso;
}

bool atualizando()
{
    return qEnvironmentVariableIntValue("NORVA_E2E_ATUALIZA") == 1;
}

/// Every text between abre and the next fecha replaced by "#", byte for
/// byte elsewhere.
QByteArray mascara(QByteArray texto, const QByteArray& abre, const QByteArray& fecha)
{
    for (qsizetype i = texto.indexOf(abre); i >= 0; i = texto.indexOf(abre, i)) {
        i += abre.size();
        const qsizetype fim = texto.indexOf(fecha, i);
        if (fim < 0)
            break;
        texto.replace(i, fim - i, "#");
    }
    return texto;
}

/// The build's version, the one value of the files that is not the data's.
QByteArray semVersao(const QByteArray& texto)
{
    return mascara(texto, "VERSAO NOR-VA: ", "-->");
}

/// The reconciliation items' sequence numbers, new at every run.
QByteArray semSequenciaConciliacao(const QByteArray& texto)
{
    return mascara(texto, "numeroSequencial>", "<");
}

/// libxml2's verdict without recovery: empty when the text is well-formed.
QString malFormado(const QByteArray& texto)
{
    xmlResetLastError();
    xmlDocPtr doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    QString erro;
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        erro = e ? QStringLiteral("linha %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed())
                 : QStringLiteral("documento não lido");
    }
    xmlFreeDoc(doc);
    return erro;
}

/// Where two texts first differ: the line and column, and that stretch of
/// each line (a file written on one line, as the error log, shows the spot
/// and not the whole file). Empty when they are equal.
QString primeiraDiferenca(const QByteArray& esperado, const QByteArray& obtido)
{
    if (esperado == obtido)
        return {};
    const QList<QByteArray> a = esperado.split('\n');
    const QList<QByteArray> b = obtido.split('\n');
    const QByteArray fim = QByteArrayLiteral("<fim do arquivo>");
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    const QByteArray la = i < a.size() ? a.at(i) : fim;
    const QByteArray lb = i < b.size() ? b.at(i) : fim;
    qsizetype coluna = 0;
    while (coluna < la.size() && coluna < lb.size() && la.at(coluna) == lb.at(coluna))
        ++coluna;
    const qsizetype inicio = qMax<qsizetype>(0, coluna - 60);
    const auto trecho = [inicio](const QByteArray& linha) {
        // a carriage return shown, so that line ends that differ can be seen
        return (inicio > 0 ? QStringLiteral("...") : QString())
            + QString::fromUtf8(linha.mid(inicio, 160)).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    };
    return QStringLiteral("primeira diferença na linha %1, coluna %2 (esperadas %3 linhas, geradas %4)\n"
                          "  esperado: %5\n  gerado:   %6")
        .arg(i + 1)
        .arg(coluna + 1)
        .arg(a.size())
        .arg(b.size())
        .arg(trecho(la), trecho(lb));
}

/// The first file of a run that libxml2 does not read, with its error.
QString primeiroMalFormado(const Saida& arquivos)
{
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        if (it.key() != nomeMensagens && !it.key().endsWith(QLatin1Char('/')))
            if (const QString erro = malFormado(it.value()); !erro.isEmpty())
                return it.key() + QStringLiteral(" mal formado, ") + erro;
    return {};
}

} // namespace

class TstMesCompleto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void mes_data();
    void mes();

private:
    Saida executa(AmbienteExportacao& amb, int linhaMes, const QString& pasta);
};

void TstMesCompleto::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
}

void TstMesCompleto::cleanupTestCase()
{
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

/// The month through the screen into pasta: the files of the month folder,
/// the error log when the run logged errors, and the dialogs shown.
Saida TstMesCompleto::executa(AmbienteExportacao& amb, int linhaMes, const QString& pasta)
{
    Saida saida;
    if (!QDir().mkpath(pasta))
        return saida;
    auto tela = abreTelaGeracao();
    if (!tela)
        return saida;
    preencheTelaGeracao(*tela, amb.dialogos, linhaMes, pasta);
    tela->btnGeraArq->click();

    saida.insert(nomeMensagens, amb.dialogos.textos().join(QLatin1Char('\n')).toUtf8() + '\n');
    const QDir mes(TfrmGeraArquivoXML::pastaDoMes(pasta, linhaMes + 1));
    for (const QString& nome : mes.entryList(QDir::Files | QDir::Hidden))
        saida.insert(nome, leArquivo(mes.filePath(nome)));
    for (const QString& nome : mes.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        saida.insert(nome + QLatin1Char('/'), {});
    if (udmGeral->cdsXML_Erros->quantidade() > 0)
        saida.insert(nomeLog, leArquivo(TudmGeral::arquivoLogErros()));
    tela.reset();
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());
    return saida;
}

void TstMesCompleto::mes_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<QList<int>>("antes");
    QTest::addColumn<int>("linhaMes");
    // the demo as db/ makes it
    QTest::newRow("janeiro_demo") << QString() << QList<int>{} << 0;
    // the demo with the test's own rows: January, whose payables carried
    // over include the test's; then the busy February (every conta-corrente
    // kind, commitments with withholdings, payables carried over, a
    // reconciliation), sent after January as the accountant sends it
    // (January's run keeps the year's first registrations, which February's
    // files leave out)
    const QString movimento = QStringLiteral("movimento.sql");
    QTest::newRow("janeiro_movimentado") << movimento << QList<int>{} << 0;
    QTest::newRow("fevereiro_movimentado") << movimento << QList<int>{0} << 1;
}

void TstMesCompleto::mes()
{
    QFETCH(QString, carga);
    QFETCH(QList<int>, antes);
    QFETCH(int, linhaMes);
    const QString caso = QString::fromLatin1(QTest::currentDataTag());

    AmbienteExportacao amb;
    if (!carga.isEmpty()) {
        QVERIFY2(executaScriptDoArquivo(*amb.dm->Conexao, QStringLiteral(NORVA_E2E_FONTES "/") + carga, 2020),
                 qPrintable(carga));
    }

    QTemporaryDir saidas;
    for (int anterior : antes) {
        const QString erro = primeiroMalFormado(executa(amb, anterior, saidas.filePath(QStringLiteral("anterior%1").arg(anterior))));
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
    }
    const Saida primeira = executa(amb, linhaMes, saidas.filePath(QStringLiteral("primeira")));
    // a run that wrote nothing has only its dialogs to show
    QVERIFY2(primeira.size() > 1, primeira.value(nomeMensagens).constData());
    const Saida segunda = executa(amb, linhaMes, saidas.filePath(QStringLiteral("segunda")));

    // every file the runs wrote is a document, and nothing else is left
    for (const Saida* s : {&primeira, &segunda}) {
        const QString erro = primeiroMalFormado(*s);
        QVERIFY2(erro.isEmpty(), qPrintable(erro));
        for (const QString& nome : s->keys())
            QVERIFY2(!nome.endsWith(QLatin1Char('/')), qPrintable(QStringLiteral("pasta deixada na pasta do mês: ") + nome));
    }

    // the same month again gives the same files
    QCOMPARE(segunda.keys(), primeira.keys());
    for (auto it = primeira.cbegin(); it != primeira.cend(); ++it) {
        const QString diferenca = primeiraDiferenca(semSequenciaConciliacao(semVersao(it.value())),
                                                    semSequenciaConciliacao(semVersao(segunda.value(it.key()))));
        QVERIFY2(diferenca.isEmpty(), qPrintable(it.key() + QStringLiteral(", segunda execução: ") + diferenca));
    }

    const QDir esperados(pastaEsperados(caso));
    if (atualizando()) {
        QVERIFY(QDir().mkpath(esperados.path()));
        for (const QString& nome : esperados.entryList(QDir::Files))
            if (!primeira.contains(nome))
                QVERIFY2(QFile::remove(esperados.filePath(nome)), qPrintable(nome));
        for (auto it = primeira.cbegin(); it != primeira.cend(); ++it) {
            QFile f(esperados.filePath(it.key()));
            QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(f.fileName()));
            const QByteArray texto = semVersao(it.value());
            QVERIFY2(f.write(texto) == texto.size() && f.flush(), qPrintable(f.fileName()));
        }
        qInfo("%s: arquivos esperados regravados em %s", qPrintable(caso), qPrintable(esperados.path()));
        return;
    }

    // the same files as expected, each whole
    QVERIFY2(esperados.exists(), qPrintable(QStringLiteral("sem arquivos esperados em ") + esperados.path()
                                            + QStringLiteral(" (gere-os com NORVA_E2E_ATUALIZA=1)")));
    QStringList nomesEsperados = esperados.entryList(QDir::Files);
    nomesEsperados.sort();
    QCOMPARE(primeira.keys(), nomesEsperados);
    for (auto it = primeira.cbegin(); it != primeira.cend(); ++it) {
        const QString diferenca = primeiraDiferenca(leArquivo(esperados.filePath(it.key())), semVersao(it.value()));
        QVERIFY2(diferenca.isEmpty(), qPrintable(caso + QLatin1Char('/') + it.key() + QStringLiteral(": ") + diferenca));
    }
}

QTEST_MAIN(TstMesCompleto)
#include "tst_mes_completo.moc"
