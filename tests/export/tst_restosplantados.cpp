// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What is found under a run folder's name in a month folder that January
// was published into, planted by the user, by another user or by nobody in
// particular: links, open folders, forged sets, markers naming links. The
// generation screen opened on that output folder and the run of January
// leave each one as it is and say so: nothing outside the module's own run
// folder is followed, moved, completed or removed, the published set stays
// byte for byte until the module's own run replaces it, and the run goes
// through. And two workstations on one output folder: the second is refused
// while the first publishes.
#include "ajudasteste.h"
#include "ambienteexportacao.h"
#include "arquivoini.h"
#include "excecoes.h"
#include "publicacaointerrompida.h"
#include "publicacaomes.h"
#include "ugeraarquivoxml.h"
#include "xmlbemformado.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

enum class Resto {
    LinkParaPasta,
    LinkComMarcador,
    PastaAbertaMarcadorVazio,
    PastaAbertaForjada,
    MarcadorComLink,
    AnterioresLink,
    CopiaDoUsuario,
    LinkDeOutroUsuario,
    PastaDeOutroUsuario,
};

const char* const papelSegunda = "NORVA_TESTE_SEGUNDA_ESTACAO";
constexpr uid_t ninguem = 65534;

/// A run's record, as the module writes it, for the month folder pastaMes.
QByteArray registro(const QString& pastaMes)
{
    return "NOR-VA geracao 1\npasta=" + QFileInfo(pastaMes).canonicalFilePath().toUtf8()
           + "\nmaquina=outra\nprocesso=1\ninicio=2020-02-01T10:00:00\n";
}

/// A marker naming each file of `arquivos` with its size and digest.
QByteArray marcador(const QMap<QString, QByteArray>& arquivos)
{
    QByteArray r = "NOR-VA conjunto 1\n";
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it)
        r += QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() + ' '
             + QByteArray::number(it.value().size()) + ' ' + it.key().toUtf8() + '\n';
    return r;
}

void deposita(const QString& pasta, const QMap<QString, QByteArray>& arquivos)
{
    QDir().mkpath(pasta);
    for (auto it = arquivos.cbegin(); it != arquivos.cend(); ++it) {
        QDir().mkpath(QFileInfo(QDir(pasta).filePath(it.key())).path());
        criaArquivo(QDir(pasta).filePath(it.key()), it.value());
    }
}

bool modo(const QString& caminho, mode_t m)
{
    return ::chmod(QFile::encodeName(caminho).constData(), m) == 0;
}

/// Gives a folder and everything in it to another user.
bool daAOutroUsuario(const QString& caminho)
{
    bool ok = ::lchown(QFile::encodeName(caminho).constData(), ninguem, ninguem) == 0;
    const QMap<QString, QByteArray> dentro = arvore(caminho);
    for (auto it = dentro.cbegin(); it != dentro.cend(); ++it)
        ok = ok && ::lchown(QFile::encodeName(QDir(caminho).filePath(it.key())).constData(), ninguem, ninguem) == 0;
    return ok;
}

QStringList linhasDaLista(const QTreeWidget* lista)
{
    QStringList r;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        r.append(lista->topLevelItem(i)->text(0));
    return r;
}

QMap<QString, QByteArray> visiveis(const QString& pasta)
{
    QMap<QString, QByteArray> r = entradasDaPasta(pasta);
    r.removeIf([](const auto& i) { return i.key().startsWith(QLatin1Char('.')); });
    return r;
}

/// The second workstation: its own installation, the screen opened on the
/// same output folder, then January run there. What it saw goes to the
/// standard output, a line each.
int segundaEstacao(const QString& saida)
{
    AmbienteExportacao amb;
    ArquivoIni(TfrmGeraArquivoXML::arquivoParametros()).gravarTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CAMINHO"), saida);
    const std::unique_ptr<TfrmGeraArquivoXML> tela = abreTelaGeracao();
    if (!tela)
        return 2;
    QTextStream saidaPadrao(stdout);
    for (const QString& linha : linhasDaLista(tela->lstStatus))
        saidaPadrao << "ABERTURA: " << linha << '\n';
    preencheTelaGeracao(*tela, amb.dialogos, 0, saida);
    try {
        tela->btnGeraArqClick();
    } catch (const Excecao& e) {
        saidaPadrao << "ERRO: " << e.mensagem() << '\n';
    }
    for (const QString& texto : amb.dialogos.textos())
        saidaPadrao << "DIALOGO: " << texto << '\n';
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(Resto)

class TstRestosPlantados : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void restoPlantado_data();
    void restoPlantado();
    void duasEstacoes();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    std::unique_ptr<TfrmGeraArquivoXML> m_tela;
    QTemporaryDir m_saida;
    QTemporaryDir m_fora;
    QString m_mes;

    void abreTela();
    /// January run on the screen, to its last message.
    void geraJaneiro();
};

void TstRestosPlantados::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteExportacao>();
    m_mes = m_saida.filePath(QStringLiteral("1/contabil"));
}

void TstRestosPlantados::init()
{
    // January published into the output folder, as a fresh installation has it
    QDir(m_mes).removeRecursively();
    m_amb->dialogos.limpar();
    abreTela();
    geraJaneiro();
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    QCOMPARE(visiveis(m_mes).size(), 3);
    m_tela.reset();
}

void TstRestosPlantados::cleanup()
{
    m_tela.reset();
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());
    // a folder given to another user cannot always be emptied by its owner's rules
    modo(m_mes, 0755);
    QDir(m_saida.path()).removeRecursively();
    QDir().mkpath(m_saida.path());
    QDir(m_fora.path()).removeRecursively();
    QDir().mkpath(m_fora.path());
}

void TstRestosPlantados::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstRestosPlantados::abreTela()
{
    // the screen opens on the output folder it remembers
    ArquivoIni(TfrmGeraArquivoXML::arquivoParametros())
        .gravarTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CAMINHO"), m_saida.path());
    m_tela = abreTelaGeracao();
    QVERIFY(m_tela);
}

void TstRestosPlantados::geraJaneiro()
{
    preencheTelaGeracao(*m_tela, m_amb->dialogos, 0, m_saida.path());
    m_tela->btnGeraArqClick();
    QVERIFY(!m_tela->emExecucao());
}

void TstRestosPlantados::restoPlantado_data()
{
    QTest::addColumn<Resto>("resto");
    QTest::addColumn<QString>("nome");   // the entry planted in the month folder
    QTest::addColumn<QString>("motivo"); // why the module says it left it
    QTest::newRow("link para uma pasta") << Resto::LinkParaPasta << ".norva-x" << "é um link simbólico";
    QTest::newRow("link para uma pasta com marcador") << Resto::LinkComMarcador << ".norva-0123456789ab"
                                                      << "é um link simbólico";
    QTest::newRow("pasta 0755 com marcador vazio") << Resto::PastaAbertaMarcadorVazio << ".norva-x"
                                                   << "não é uma pasta privada de geração (permissões 0755)";
    QTest::newRow("pasta 0777 com conjunto forjado") << Resto::PastaAbertaForjada << ".norva-a1b2c3d4e5f6"
                                                     << "não é uma pasta privada de geração (permissões 0777)";
    QTest::newRow("marcador que nomeia um link") << Resto::MarcadorComLink << ".norva-00000000beef"
                                                 << "o arquivo CadastrosAuxiliares.xml não confere";
    QTest::newRow(".anteriores é um link") << Resto::AnterioresLink << ".norva-00000000cafe" << "não é uma pasta";
    QTest::newRow("cópia do próprio usuário") << Resto::CopiaDoUsuario << ".norva-copia-manual"
                                              << "não é uma pasta privada de geração (permissões 0755)";
    QTest::newRow("link de outro usuário em pasta 1777") << Resto::LinkDeOutroUsuario << ".norva-n"
                                                         << "é um link simbólico";
    QTest::newRow("pasta privada de outro usuário") << Resto::PastaDeOutroUsuario << ".norva-0000000f00d0"
                                                    << "pertence a outro usuário";
}

void TstRestosPlantados::restoPlantado()
{
    QFETCH(Resto, resto);
    QFETCH(QString, nome);
    QFETCH(QString, motivo);
    const QString plantado = QDir(m_mes).filePath(nome);
    const QMap<QString, QByteArray> publicado = visiveis(m_mes);
    // V: a folder of the user's outside the output folder
    const QString v = m_fora.path();
    deposita(v, {{QStringLiteral("a.txt"), "a"}, {QStringLiteral("sub/b.txt"), "b"}});

    if ((resto == Resto::LinkDeOutroUsuario || resto == Resto::PastaDeOutroUsuario) && ::geteuid() != 0)
        QSKIP("another user's entry needs a test run as root");
    QMap<QString, QByteArray> forjado;
    for (auto it = publicado.cbegin(); it != publicado.cend(); ++it)
        forjado.insert(it.key(), QByteArray(it.value()).replace("2020", "1999"));
    switch (resto) {
    case Resto::LinkParaPasta:
        QVERIFY(QFile::link(v, plantado));
        break;
    case Resto::LinkComMarcador:
        deposita(v, {{QStringLiteral(".completo"), "CadastrosAuxiliares.xml"},
                     {QStringLiteral("CadastrosAuxiliares.xml"), "0123456789"},
                     {QStringLiteral(".execucao"), registro(m_mes)}});
        QVERIFY(QFile::link(v, plantado));
        break;
    case Resto::PastaAbertaMarcadorVazio:
        deposita(plantado, {{QStringLiteral(".completo"), {}}});
        QVERIFY(modo(plantado, 0755));
        break;
    case Resto::PastaAbertaForjada: {
        QMap<QString, QByteArray> conteudo = forjado;
        conteudo.insert(QStringLiteral(".completo"), marcador(forjado));
        conteudo.insert(QStringLiteral(".execucao"), registro(m_mes));
        deposita(plantado, conteudo);
        QVERIFY(modo(plantado, 0777));
        break;
    }
    case Resto::MarcadorComLink: {
        const QByteArray senhas = bytesDoArquivo(QStringLiteral("/etc/passwd"));
        QVERIFY(!senhas.isEmpty());
        deposita(plantado, {{QStringLiteral(".completo"), marcador({{QStringLiteral("CadastrosAuxiliares.xml"), senhas}})},
                            {QStringLiteral(".execucao"), registro(m_mes)}});
        QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), QDir(plantado).filePath(QStringLiteral("CadastrosAuxiliares.xml"))));
        QVERIFY(modo(plantado, 0700));
        break;
    }
    case Resto::AnterioresLink:
        deposita(v, {{QStringLiteral("CadastrosAuxiliares.xml"), "de V"}});
        deposita(plantado, {{QStringLiteral(".execucao"), registro(m_mes)}});
        QVERIFY(QFile::link(v, QDir(plantado).filePath(QStringLiteral(".anteriores"))));
        QVERIFY(modo(plantado, 0700));
        break;
    case Resto::CopiaDoUsuario: {
        QMap<QString, QByteArray> copia = publicado;
        copia.insert(QStringLiteral("sub/nota.txt"), "minha nota");
        deposita(plantado, copia);
        break;
    }
    case Resto::LinkDeOutroUsuario:
        QVERIFY(modo(m_mes, 01777));
        QVERIFY(QFile::link(v, plantado));
        QVERIFY(daAOutroUsuario(plantado));
        break;
    case Resto::PastaDeOutroUsuario: {
        QMap<QString, QByteArray> conteudo = forjado;
        conteudo.insert(QStringLiteral(".completo"), marcador(forjado));
        conteudo.insert(QStringLiteral(".execucao"), registro(m_mes));
        deposita(plantado, conteudo);
        QVERIFY(modo(plantado, 0700));
        QVERIFY(daAOutroUsuario(plantado));
        break;
    }
    }
    const QMap<QString, QByteArray> deV = arvore(v);
    const QByteArray entrada = descreveEntrada(plantado);
    const QMap<QString, QByteArray> dentro = entrada == "<pasta>" ? arvore(plantado) : QMap<QString, QByteArray>();
    const auto intocados = [&] {
        QCOMPARE(arvore(v), deV);
        QCOMPARE(descreveEntrada(plantado), entrada);
        if (entrada == "<pasta>")
            QCOMPARE(arvore(plantado), dentro);
        QCOMPARE(bytesDoArquivo(QStringLiteral("/etc/passwd")).isEmpty(), false);
    };
    const auto ditoNaLista = [&](const QStringList& linhas) {
        const QString esperado = QStringLiteral("Mês 01: \"%1\" foi deixado como está: ").arg(nome);
        for (const QString& l : linhas)
            if ((l.startsWith(esperado) || l.contains(QStringLiteral("(%1)").arg(nome))
                 || l.contains(QStringLiteral("\"%1\"").arg(nome)))
                && l.contains(motivo))
                return true;
        return false;
    };

    // the screen opened on the output folder
    abreTela();
    const QStringList naAbertura = linhasDaLista(m_tela->lstStatus);
    QVERIFY2(ditoNaLista(naAbertura), qPrintable(naAbertura.join(u'\n')));
    intocados();
    QCOMPARE(visiveis(m_mes), publicado);

    // the run of January goes through with its own folder, and says again
    // what it left
    m_amb->dialogos.limpar();
    geraJaneiro();
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    QVERIFY2(ditoNaLista(linhasDaLista(m_tela->lstStatus)), qPrintable(linhasDaLista(m_tela->lstStatus).join(u'\n')));
    intocados();
    const QMap<QString, QByteArray> depois = visiveis(m_mes);
    QCOMPARE(depois.keys(), publicado.keys());
    for (const QByteArray& bytes : depois)
        QVERIFY(bytes.contains("<?xml") && bytes.contains("2020") && xmlBemFormado(bytes));
    // nothing of the run's own is left
    QStringList ocultas = entradasDaPasta(m_mes).keys().filter(QRegularExpression(QStringLiteral("^\\.")));
    QCOMPARE(ocultas, QStringList{nome});
}

void TstRestosPlantados::duasEstacoes()
{
    // while January is being written here, another installation on another
    // workstation opens its screen on the same output folder and starts
    // January too
    abreTela();
    preencheTelaGeracao(*m_tela, m_amb->dialogos, 0, m_saida.path());
    QString vista;
    bool iniciou = false;
    connect(m_tela->lstStatus->model(), &QAbstractItemModel::rowsInserted, m_tela.get(), [&] {
        if (iniciou)
            return;
        iniciou = true;
        QProcess segunda;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QString::fromLatin1(papelSegunda), m_saida.path());
        segunda.setProcessEnvironment(ambiente);
        segunda.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        segunda.start(QCoreApplication::applicationFilePath(), {});
        if (segunda.waitForFinished(240000) && segunda.exitStatus() == QProcess::NormalExit && segunda.exitCode() == 0)
            vista = QString::fromUtf8(segunda.readAllStandardOutput());
    });
    m_tela->btnGeraArqClick();
    QVERIFY(iniciou);

    // the first run publishes its set and says "Sucesso"
    QCOMPARE(m_amb->dialogos.textos(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
    const QMap<QString, QByteArray> publicado = visiveis(m_mes);
    QCOMPARE(publicado.size(), 3);
    for (const QByteArray& bytes : publicado)
        QVERIFY(xmlBemFormado(bytes));
    QCOMPARE(entradasDaPasta(m_mes).keys().filter(QRegularExpression(QStringLiteral("^\\."))), QStringList());

    // the second left the running one alone on opening, and was refused
    const QStringList linhas = vista.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(linhas.contains(QStringLiteral("ABERTURA: Mês 01: uma geração está em andamento na pasta %1; nada foi acertado nela.")
                                 .arg(QDir::toNativeSeparators(QDir::cleanPath(m_mes) + QLatin1Char('/')))),
             qPrintable(vista));
    QVERIFY2(linhas.contains(QStringLiteral("ERRO: A pasta %1 está sendo usada por outra geração do NOR-VA (nesta ou em "
                                            "outra estação). Aguarde o fim dela e gere o mês novamente.")
                                 .arg(QDir::toNativeSeparators(QDir::cleanPath(m_mes) + QLatin1Char('/')))),
             qPrintable(vista));
    for (const QString& l : linhas)
        QVERIFY2(!l.contains(QStringLiteral("Sucesso")), qPrintable(l));
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString saida = qEnvironmentVariable(papelSegunda);
    if (!saida.isEmpty())
        return segundaEstacao(saida);
    TstRestosPlantados t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_restosplantados.moc"
