// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Publishing a set into a month folder and settling what an interrupted run
// left: a process killed before any step of publishing, rolling back or
// cleaning up leaves the earlier set or the new one whole once settled; the
// month folder's lock keeps a second run out; publishing refuses a run
// folder that is no longer its own; a marker or record of any size is
// judged without being read whole.
#include "ajudasteste.h"
#include "excecoes.h"
#include "publicacaointerrompida.h"
#include "publicacaomes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using publicacaomes::Acerto;

QMap<QString, QByteArray> conjunto(const QString& prefixo, const QStringList& nomes)
{
    QMap<QString, QByteArray> r;
    for (const QString& nome : nomes)
        r.insert(nome, prefixo.toUtf8() + ' ' + nome.toUtf8() + QByteArray(100, 'x'));
    return r;
}

void deposita(const QString& pasta, const QMap<QString, QByteArray>& arquivos)
{
    QDir().mkpath(pasta);
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        criaArquivo(QDir(pasta).filePath(it.key()), it.value());
}

QMap<QString, QByteArray> visiveis(const QString& pasta)
{
    QMap<QString, QByteArray> r = entradasDaPasta(pasta);
    r.removeIf([](const auto& i) { return i.key().startsWith(QLatin1Char('.')); });
    return r;
}

QStringList ocultas(const QString& pasta)
{
    return entradasDaPasta(pasta).keys().filter(QRegularExpression(QStringLiteral("^\\.")));
}

/// Whether the set a run left is the new one, by the steps it took: the
/// marker in place makes it the new set, the marker taken away by a roll-back
/// the earlier one again; a failed step did not happen.
bool ficaNovo(const QStringList& passos, int falhaNo, FimPublicacao fim)
{
    if (fim == FimPublicacao::Publicou)
        return true;
    if (fim == FimPublicacao::Recusou)
        return false;
    bool novo = false;
    // the last step is the one the process died before
    for (int i = 0; i + 1 < passos.size(); ++i) {
        if (i == falhaNo)
            continue;
        if (passos[i].startsWith(QStringLiteral("grava ")) && passos[i].endsWith(QStringLiteral("/.completo")))
            novo = true;
        if (falhaNo >= 0 && i > falhaNo && passos[i].startsWith(QStringLiteral("remove "))
            && passos[i].endsWith(QStringLiteral("/.completo")))
            novo = false;
    }
    return novo;
}

QString textos(const QList<Acerto>& linhas)
{
    QStringList r;
    for (const Acerto& a : linhas)
        r.append(a.texto);
    return r.join(QLatin1Char('\n'));
}

} // namespace

class TstPublicacaoMes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void mortoEmCadaPasso_data();
    void mortoEmCadaPasso();
    void segundaExecucaoRecusada();
    void travaNaoSegueLink();
    void execucaoEmAndamentoNaoEAcertada();
    void publicacaoRecusada_data();
    void publicacaoRecusada();
    void arquivosPequenosGrandesDemais_data();
    void arquivosPequenosGrandesDemais();
    void marcadorQueNaoConfereDeixaPasta();

private:
    QTemporaryDir m_saida;
    QString m_mes;
};

void TstPublicacaoMes::init()
{
    QVERIFY(m_saida.isValid());
    m_mes = m_saida.filePath(QStringLiteral("1/contabil"));
    QDir(m_mes).removeRecursively();
    QVERIFY(QDir().mkpath(m_mes));
    publicacaomes::antesDoPasso = nullptr;
}

void TstPublicacaoMes::mortoEmCadaPasso_data()
{
    QTest::addColumn<QStringList>("anteriores");
    QTest::addColumn<QStringList>("novos");
    const QStringList todos = publicacaomes::arquivosDoConjunto();
    QTest::newRow("três por três") << todos << todos;
    QTest::newRow("três por dois") << todos << QStringList{todos[0], todos[2]};
    QTest::newRow("nenhum por três") << QStringList() << todos;
    QTest::newRow("um por dois") << QStringList{todos[1]} << QStringList{todos[0], todos[1]};
}

void TstPublicacaoMes::mortoEmCadaPasso()
{
    QFETCH(QStringList, anteriores);
    QFETCH(QStringList, novos);
    const QMap<QString, QByteArray> anterior = conjunto(QStringLiteral("anterior"), anteriores);
    const QMap<QString, QByteArray> novo = conjunto(QStringLiteral("novo"), novos);
    const auto recomeca = [&] {
        QDir(m_mes).removeRecursively();
        deposita(m_mes, anterior);
    };

    // the steps of a publishing that goes through
    recomeca();
    const PublicacaoNoFilho inteira = publicaNoFilho(m_mes, novo, -1);
    QCOMPARE(inteira.fim, FimPublicacao::Publicou);
    QCOMPARE(visiveis(m_mes), novo);
    QCOMPARE(ocultas(m_mes), QStringList());

    // every step that can fail as a rename, the marker's included, and none
    QList<int> falhas{-1};
    for (int i = 0; i < inteira.passos.size(); ++i)
        if (inteira.passos[i].startsWith(QStringLiteral("renomeia ")) || inteira.passos[i].startsWith(QStringLiteral("grava ")))
            falhas.append(i);
    int mortes = 0;
    for (const int falhaNo : std::as_const(falhas)) {
        for (int morreNo = 0;; ++morreNo) {
            recomeca();
            const PublicacaoNoFilho r = publicaNoFilho(m_mes, novo, morreNo, falhaNo);
            const QByteArray onde =
                QStringLiteral("falha no passo %1, morte no passo %2 (%3)").arg(falhaNo).arg(morreNo).arg(r.passos.value(morreNo)).toUtf8();
            QVERIFY2(r.fim != FimPublicacao::Falhou, onde.constData());
            const bool esperaNovo = ficaNovo(r.passos, falhaNo, r.fim);
            const QList<Acerto> linhas = publicacaomes::acerta(m_mes, QStringLiteral("Mês 01"));
            // settled: one whole set, nothing of the run left behind
            QVERIFY2(visiveis(m_mes) == (esperaNovo ? novo : anterior), onde.constData());
            QVERIFY2(ocultas(m_mes).isEmpty(), qPrintable(ocultas(m_mes).join(u' ') + QLatin1Char(' ') + onde));
            for (const Acerto& a : linhas)
                QVERIFY2(!a.deixado && a.texto.startsWith(QStringLiteral("Mês 01: a ")), qPrintable(a.texto));
            if (r.fim != FimPublicacao::Morreu)
                break;
            ++mortes;
            // a process killed amid publishing leaves its folder, which is
            // settled and said
            QVERIFY2(linhas.size() <= 1, qPrintable(textos(linhas)));
        }
    }
    QVERIFY(mortes > inteira.passos.size());
}

void TstPublicacaoMes::segundaExecucaoRecusada()
{
    {
        const publicacaomes::TravaDoMes primeira(m_mes);
        QVERIFY(!publicacaomes::TravaDoMes::tenta(m_mes));
        try {
            const publicacaomes::TravaDoMes segunda(m_mes);
            QFAIL("a second run of the same month folder must be refused");
        } catch (const Excecao& e) {
            QVERIFY2(e.mensagem().contains(QDir::toNativeSeparators(m_mes)), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("outra geração")), qPrintable(e.mensagem()));
        }
        // the same folder by another spelling of its path
        QVERIFY(!publicacaomes::TravaDoMes::tenta(m_mes + QStringLiteral("/../contabil/")));
    }
    // released and its file gone with the run
    QCOMPARE(ocultas(m_mes), QStringList());
    QVERIFY(publicacaomes::TravaDoMes::tenta(m_mes));

    // a run killed while it holds the lock leaves it free
    const PublicacaoNoFilho morta = publicaNoFilho(m_mes, conjunto(QStringLiteral("novo"), {QStringLiteral("EmpenhoseRP.xml")}), 1);
    QCOMPARE(morta.fim, FimPublicacao::Morreu);
    QVERIFY(ocultas(m_mes).contains(QStringLiteral(".norva.trava")));
    QVERIFY(publicacaomes::TravaDoMes::tenta(m_mes));
}

void TstPublicacaoMes::travaNaoSegueLink()
{
    QTemporaryDir vitima;
    const QString alvo = vitima.filePath(QStringLiteral("importante.txt"));
    criaArquivo(alvo, "não mexa");
    QVERIFY(QFile::link(alvo, QDir(m_mes).filePath(QStringLiteral(".norva.trava"))));
    try {
        const publicacaomes::TravaDoMes trava(m_mes);
        QFAIL("a lock file that is a link must be refused");
    } catch (const Excecao& e) {
        QVERIFY2(e.mensagem().contains(QStringLiteral(".norva.trava")), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(QStringLiteral("link")), qPrintable(e.mensagem()));
    }
    QCOMPARE(bytesDoArquivo(alvo), QByteArray("não mexa"));
    QCOMPARE(QFileInfo(alvo).size(), qint64(9));
}

void TstPublicacaoMes::execucaoEmAndamentoNaoEAcertada()
{
    const publicacaomes::TravaDoMes trava(m_mes);
    publicacaomes::PastaDaExecucao pasta(trava);
    deposita(pasta.caminho(), conjunto(QStringLiteral("novo"), publicacaomes::arquivosDoConjunto()));
    const QMap<QString, QByteArray> antes = arvore(m_mes);
    const QList<Acerto> linhas = publicacaomes::acerta(m_mes, QStringLiteral("Mês 01"));
    QCOMPARE(linhas.size(), 1);
    QVERIFY(linhas[0].deixado);
    QVERIFY2(linhas[0].texto.contains(QStringLiteral("uma geração está em andamento")), qPrintable(linhas[0].texto));
    QCOMPARE(arvore(m_mes), antes);
    QCOMPARE(pasta.publica(), QString());
    QCOMPARE(visiveis(m_mes), conjunto(QStringLiteral("novo"), publicacaomes::arquivosDoConjunto()));
}

void TstPublicacaoMes::publicacaoRecusada_data()
{
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("pasta removida") << "removida" << "não existe mais ou foi trocada";
    QTest::newRow("pasta trocada") << "trocada" << "não existe mais ou foi trocada";
    QTest::newRow("sem arquivos") << "vazia" << "nenhum arquivo desta geração";
    QTest::newRow("registro trocado") << "registro" << "registro desta geração";
    QTest::newRow("arquivo que é link") << "link" << "não é um arquivo comum";
}

void TstPublicacaoMes::publicacaoRecusada()
{
    QFETCH(QString, como);
    QFETCH(QString, motivo);
    deposita(m_mes, conjunto(QStringLiteral("anterior"), publicacaomes::arquivosDoConjunto()));
    QTemporaryDir fora;
    criaArquivo(fora.filePath(QStringLiteral("alheio.xml")), "alheio");
    QMap<QString, QByteArray> antes;
    {
        const publicacaomes::TravaDoMes trava(m_mes);
        publicacaomes::PastaDaExecucao pasta(trava);
        const QString propria = pasta.caminho();
        if (como != QLatin1String("vazia"))
            deposita(propria, conjunto(QStringLiteral("novo"), {QStringLiteral("CadastrosAuxiliares.xml")}));
        if (como == QLatin1String("removida") || como == QLatin1String("trocada")) {
            QVERIFY(QDir(propria).removeRecursively());
            if (como == QLatin1String("trocada")) {
                deposita(propria, conjunto(QStringLiteral("forjado"), publicacaomes::arquivosDoConjunto()));
                QFile::setPermissions(propria, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            }
        } else if (como == QLatin1String("registro")) {
            criaArquivo(QDir(propria).filePath(QStringLiteral(".execucao")), "NOR-VA geracao 1\npasta=/outra\n");
        } else if (como == QLatin1String("link")) {
            QVERIFY(QFile::link(fora.filePath(QStringLiteral("alheio.xml")),
                                QDir(propria).filePath(QStringLiteral("EmpenhoseRP.xml"))));
        }
        antes = visiveis(m_mes);
        try {
            pasta.publica();
            QFAIL("publishing must be refused");
        } catch (const Excecao& e) {
            QVERIFY2(e.mensagem().contains(motivo), qPrintable(e.mensagem()));
            QVERIFY2(e.mensagem().contains(QStringLiteral("Nada foi publicado")), qPrintable(e.mensagem()));
        }
        QCOMPARE(visiveis(m_mes), antes);
    }
    QCOMPARE(visiveis(m_mes), antes);
    QCOMPARE(bytesDoArquivo(fora.filePath(QStringLiteral("alheio.xml"))), QByteArray("alheio"));
    // the run's own folder went; one put in its place is not the run's to take
    const QStringList restos = ocultas(m_mes);
    QCOMPARE(restos.size(), como == QLatin1String("trocada") ? 1 : 0);
}

void TstPublicacaoMes::arquivosPequenosGrandesDemais_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::newRow("marcador") << ".completo";
    QTest::newRow("registro") << ".execucao";
}

void TstPublicacaoMes::arquivosPequenosGrandesDemais()
{
    QFETCH(QString, arquivo);
    const QMap<QString, QByteArray> anterior = conjunto(QStringLiteral("anterior"), publicacaomes::arquivosDoConjunto());
    deposita(m_mes, anterior);
    // a run that died before its first step leaves its own folder
    QCOMPARE(publicaNoFilho(m_mes, conjunto(QStringLiteral("novo"), {QStringLiteral("EmpenhoseRP.xml")}), 0).fim,
             FimPublicacao::Morreu);
    const QStringList pastas = ocultas(m_mes).filter(QStringLiteral(".norva-"));
    QCOMPARE(pastas.size(), 1);
    // 305 MB of nothing, made in an instant and never read
    QFile grande(QDir(QDir(m_mes).filePath(pastas[0])).filePath(arquivo));
    QVERIFY(grande.open(QIODevice::WriteOnly));
    QVERIFY(grande.resize(qint64(305) * 1024 * 1024));
    grande.close();
    const QMap<QString, QByteArray> antes = arvore(m_mes);

    const QList<Acerto> linhas = publicacaomes::acerta(m_mes, QStringLiteral("Mês 01"));
    QCOMPARE(linhas.size(), 1);
    QVERIFY(linhas[0].deixado);
    QVERIFY2(linhas[0].texto.contains(QStringLiteral("319815680 bytes")), qPrintable(linhas[0].texto));
    QVERIFY2(linhas[0].texto.contains(pastas[0]), qPrintable(linhas[0].texto));
    QCOMPARE(visiveis(m_mes), anterior);
    QCOMPARE(QFileInfo(grande.fileName()).size(), qint64(305) * 1024 * 1024);
    // only the dead run's lock file went, with the lock settling took
    QStringList esperado = antes.keys();
    esperado.removeOne(QStringLiteral(".norva.trava"));
    QCOMPARE(arvore(m_mes).keys(), esperado);
}

void TstPublicacaoMes::marcadorQueNaoConfereDeixaPasta()
{
    // a run killed once its set was whole and one file was in place; then
    // its other file changes in its folder: the set is no longer the one
    // the marker names, so nothing is completed and nothing is removed
    const QStringList todos = publicacaomes::arquivosDoConjunto();
    const QMap<QString, QByteArray> anterior = conjunto(QStringLiteral("anterior"), todos);
    deposita(m_mes, anterior);
    const QMap<QString, QByteArray> novo = conjunto(QStringLiteral("novo"), {todos[0], todos[1]});
    const PublicacaoNoFilho inteira = publicaNoFilho(m_mes, novo, -1);
    const QRegularExpression entrada(QStringLiteral("^renomeia .*/\\.norva-[0-9a-f]{12}/") + todos[1]);
    qsizetype segundaEntrada = 0;
    while (segundaEntrada < inteira.passos.size() && !entrada.match(inteira.passos[segundaEntrada]).hasMatch())
        ++segundaEntrada;
    QVERIFY(segundaEntrada < inteira.passos.size());
    QDir(m_mes).removeRecursively();
    deposita(m_mes, anterior);
    QCOMPARE(publicaNoFilho(m_mes, novo, int(segundaEntrada)).fim, FimPublicacao::Morreu);
    const QString pasta = QDir(m_mes).filePath(ocultas(m_mes).filter(QStringLiteral(".norva-")).value(0));
    criaArquivo(QDir(pasta).filePath(todos[1]), "forjado");
    const QMap<QString, QByteArray> antes = arvore(m_mes);

    const QList<Acerto> linhas = publicacaomes::acerta(m_mes, QStringLiteral("Mês 01"));
    QCOMPARE(linhas.size(), 1);
    QVERIFY(linhas[0].deixado);
    QVERIFY2(linhas[0].texto.contains(todos[1] + QStringLiteral(" não confere")), qPrintable(linhas[0].texto));
    QMap<QString, QByteArray> esperado = antes;
    esperado.remove(QStringLiteral(".norva.trava"));
    QCOMPARE(arvore(m_mes), esperado);
}

QTEST_GUILESS_MAIN(TstPublicacaoMes)
#include "tst_publicacaomes.moc"
