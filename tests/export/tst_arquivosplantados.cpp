// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A run of the generation screen where another user planted something in
// place of a file the run writes: a link to one of this user's files, or a
// folder of their own where the posting log goes. The run stops with a
// message that names the file, the linked file stays as it was, and no
// success is announced. And a FIFO in place of a file the run reads gives
// a message instead of blocking the program.
#include "ajudasteste.h"
#include "ambienteexportacao.h"
#include "configuracao.h"
#include "excecoes.h"
#include "fifoteste.h"
#include "listagravada.h"
#include "uappexception.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "ugeraarquivoxml.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// the developer-mode word, passed as the second argument as QURM starts the module
const char* const palavraDesenvolvedor = "DESENV";

enum class Plantado { PastaDoLogDeOutroDono, PastaDoLogAberta, LogLancamentosLink, LogErrosLink, ParametrosLink };

} // namespace

Q_DECLARE_METATYPE(Plantado)

class TstArquivosPlantados : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void linkPlantado_data();
    void linkPlantado();
    void fifoNaoTrava_data();
    void fifoNaoTrava();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    std::unique_ptr<TfrmGeraArquivoXML> m_tela;
    QTemporaryDir m_saida;
    QTemporaryDir m_temporaria; ///< the system's temporary folder, as the run sees it
    QTemporaryDir m_daVitima;
    QByteArray m_tmpdir;
};

void TstArquivosPlantados::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_tmpdir = qgetenv("TMPDIR");
    m_amb = std::make_unique<AmbienteExportacao>();
}

void TstArquivosPlantados::init()
{
    m_amb->dialogos.limpar();
    qunsetenv("NORVA_LOG_LANCAMENTOS");
    qunsetenv("NORVA_MODO_DESENVOLVEDOR");
    m_tela = abreTelaGeracao();
    QVERIFY(m_tela);
}

void TstArquivosPlantados::cleanup()
{
    m_tela.reset();
    qunsetenv("NORVA_MODO_DESENVOLVEDOR");
    if (m_tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", m_tmpdir);
    for (const QString& f : {TfrmGeraArquivoXML::arquivoParametros(), TudmGeral::arquivoLogErros()})
        QFile::remove(f);
    QDir(m_temporaria.filePath(QStringLiteral("QX"))).removeRecursively();
}

void TstArquivosPlantados::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstArquivosPlantados::linkPlantado_data()
{
    QTest::addColumn<Plantado>("plantado");
    QTest::addColumn<QString>("nomeado"); // what the message names, relative to its folder
    QTest::newRow("pasta do log de lançamentos de outro dono") << Plantado::PastaDoLogDeOutroDono << "QX";
    QTest::newRow("pasta do log de lançamentos aberta a todos") << Plantado::PastaDoLogAberta << "QX";
    QTest::newRow("log de lançamentos é um link") << Plantado::LogLancamentosLink << "QX/LancamentoContabil.xml";
    QTest::newRow("LOG_ERROS.XML é um link") << Plantado::LogErrosLink << "LOG_ERROS.XML";
    QTest::newRow("NORVAPARAM.ini é um link") << Plantado::ParametrosLink << "NORVAPARAM.ini";
}

void TstArquivosPlantados::linkPlantado()
{
    QFETCH(Plantado, plantado);
    QFETCH(QString, nomeado);
    const QByteArray daVitima("[DORVA]\r\nconteudo=da vitima, que ninguem pode sobrescrever\r\n");
    const QString vitima = m_daVitima.filePath(QStringLiteral("vitima.txt"));
    criaArquivo(vitima, daVitima);

    QString alvo; // the file or folder the message must name
    switch (plantado) {
    case Plantado::PastaDoLogDeOutroDono:
    case Plantado::PastaDoLogAberta:
    case Plantado::LogLancamentosLink: {
        qputenv("NORVA_MODO_DESENVOLVEDOR", palavraDesenvolvedor);
        qputenv("TMPDIR", QFile::encodeName(m_temporaria.path()));
        QVERIFY(modoDesenvolvedor());
        const QString pasta = m_temporaria.filePath(QStringLiteral("QX"));
        QVERIFY(QDir().mkpath(pasta));
        QVERIFY(QFile::link(vitima, QDir(pasta).filePath(QStringLiteral("LancamentoContabil.xml"))));
        if (plantado == Plantado::PastaDoLogDeOutroDono) {
            if (geteuid() != 0)
                QSKIP("a folder of another owner needs a test run as root");
            QVERIFY(::lchown(QFile::encodeName(pasta).constData(), 65534, 65534) == 0);
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                     | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        } else if (plantado == Plantado::PastaDoLogAberta) {
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                     | QFile::WriteOther | QFile::ExeOther));
        } else {
            QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        alvo = m_temporaria.filePath(nomeado);
        break;
    }
    case Plantado::LogErrosLink:
        alvo = TudmGeral::arquivoLogErros();
        QCOMPARE(QFileInfo(alvo).fileName(), nomeado);
        QFile::remove(alvo);
        QVERIFY(QFile::link(vitima, alvo));
        break;
    case Plantado::ParametrosLink:
        alvo = TfrmGeraArquivoXML::arquivoParametros();
        QCOMPARE(QFileInfo(alvo).fileName(), nomeado);
        QFile::remove(alvo);
        QVERIFY(QFile::link(vitima, alvo));
        break;
    }

    preencheTelaGeracao(*m_tela, m_amb->dialogos, 0, m_saida.path());

    QString mostrada;
    try {
        m_tela->btnGeraArqClick();
    } catch (const std::exception& e) {
        // what the application's handler shows for it
        const std::optional<PedidoDialogo> p = TfrmAppException::resposta(e);
        QVERIFY(p);
        mostrada = p->texto;
    }
    QVERIFY2(mostrada.contains(QDir::toNativeSeparators(alvo)), qPrintable(mostrada));
    QCOMPARE(leArquivo(vitima), daVitima);
    for (const QString& texto : m_amb->dialogos.textos())
        QVERIFY2(!texto.contains(QStringLiteral("Sucesso")), qPrintable(texto));
    QVERIFY(!m_tela->emExecucao());
    QVERIFY(m_tela->btnGeraArq->isEnabled());
}

void TstArquivosPlantados::fifoNaoTrava_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("acao"); // 0 the screen shown, 1 "Gerar Arquivos", 2 the sub-element table loaded
    QTest::newRow("NORVAPARAM.ini, tela mostrada") << TfrmGeraArquivoXML::arquivoParametros() << 0;
    QTest::newRow("NORVAPARAM.ini, Gerar Arquivos") << TfrmGeraArquivoXML::arquivoParametros() << 1;
    QTest::newRow("tabela de subelementos") << m_saida.filePath(QStringLiteral("NORVA_SUBELEMDESP_2020.XML")) << 2;
}

void TstArquivosPlantados::fifoNaoTrava()
{
    QFETCH(QString, arquivo);
    QFETCH(int, acao);
    QFile::remove(arquivo);
    FifoTeste fifo(arquivo);
    QVERIFY(fifo.criado());
    preencheTelaGeracao(*m_tela, m_amb->dialogos, std::nullopt, m_saida.path());

    QString mensagem;
    const bool aTempo = fifo.executaSemTravar([&] {
        try {
            if (acao == 0)
                m_tela->FormShow();
            else if (acao == 1)
                m_tela->btnGeraArqClick();
            else
                dmXML->carregaSubelementos(arquivo);
        } catch (const Excecao& e) {
            mensagem = e.mensagem();
        }
    });
    QFile::remove(arquivo);
    QVERIFY2(aTempo, "the program waited on the FIFO");
    QVERIFY2(mensagem.contains(arquivo), qPrintable(mensagem));
    QVERIFY(!m_tela->emExecucao());
}

int main(int argc, char** argv)
{
    // the run's user code is the second argument, as QURM starts the module
    QByteArray p0(argv[0]), p1("1"), p2(palavraDesenvolvedor), p3("CONTADOR");
    char* argumentos[] = {p0.data(), p1.data(), p2.data(), p3.data(), nullptr};
    int n = 4;
    QApplication app(n, argumentos);
    TstArquivosPlantados t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_arquivosplantados.moc"
