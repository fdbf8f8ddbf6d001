// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What stands where the program writes or reads a file. A link planted in
// its place is not followed by a save, and a FIFO, a folder or a dangling
// link is an error naming the file: the file the link points at stays as it
// was, and a read never waits for a writer.
#include "ajudasteste.h"
#include "arquivoini.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "fifoteste.h"
#include "gravacaoarquivo.h"
#include "pacotedados.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Lugar is what already stands at the path before the program touches it; Escritor and Leitor
// choose the routine under test.
enum class Lugar { Link, LinkQuebrado, Fifo, Pasta };
enum class Escritor { Salva, Ini, Pacote };
enum class Leitor { Ini, Pacote, DataSet };

// One column and one row, enough to give gravarPacote real content to write.
PacoteDados pacoteDeUmaLinha()
{
    CampoDef c;
    c.nome = QStringLiteral("NOME");
    c.tamanho = 20;
    PacoteDados p;
    p.campos = {c};
    p.linhas = {{QStringLiteral("GRAVADO")}};
    return p;
}

/// Puts the thing asked for at `arquivo`; the victim is the file another
/// user would have the program overwrite.
bool planta(Lugar lugar, const QString& arquivo, const QString& vitima, FifoTeste** fifo)
{
    switch (lugar) {
    case Lugar::Link:
        // QFile::link takes the target first and the name of the link second.
        return QFile::link(vitima, arquivo);
    case Lugar::LinkQuebrado:
        // The target name does not exist, so the link dangles. A writer that followed it would
        // create that file, which the save test looks for afterwards.
        return QFile::link(vitima + QStringLiteral(".nao-existe"), arquivo);
    // The caller takes ownership of the FifoTeste. The other kinds leave the pointer alone, so a
    // null one tells the caller there is no FIFO.
    case Lugar::Fifo:
        *fifo = new FifoTeste(arquivo);
        return (*fifo)->criado();
    case Lugar::Pasta:
        return QDir().mkdir(arquivo);
    }
    return false;
}

} // namespace

// Lets QVariant carry the enums through addColumn and QFETCH. The macro specialises a Qt template,
// so it must stand at global scope, after the unnamed namespace closes.
Q_DECLARE_METATYPE(Lugar)
Q_DECLARE_METATYPE(Escritor)
Q_DECLARE_METATYPE(Leitor)

class TstArquivoComum : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gravacaoNaoSegueLink_data();
    void gravacaoNaoSegueLink();
    void leituraDeArquivoEspecial_data();
    void leituraDeArquivoEspecial();
    void leituraSegueLinkParaArquivo();
};

// Three writers against three obstacles, nine rows; the folder is tried by the read test alone.
void TstArquivoComum::gravacaoNaoSegueLink_data()
{
    QTest::addColumn<Escritor>("escritor");
    QTest::addColumn<Lugar>("lugar");
    const std::pair<const char*, Escritor> escritores[] = {
        {"salvaArquivo", Escritor::Salva}, {"arquivo INI", Escritor::Ini}, {"pacote de dados", Escritor::Pacote}};
    const std::pair<const char*, Lugar> lugares[] = {
        {"link", Lugar::Link}, {"link quebrado", Lugar::LinkQuebrado}, {"FIFO", Lugar::Fifo}};
    for (const auto& [nomeEscritor, escritor] : escritores)
        for (const auto& [nomeLugar, lugar] : lugares)
            QTest::addRow("%s, %s", nomeEscritor, nomeLugar) << escritor << lugar;
}

void TstArquivoComum::gravacaoNaoSegueLink()
{
    QFETCH(Escritor, escritor);
    QFETCH(Lugar, lugar);
    // The victim lives in a folder of its own, so the listing at the end of the test sees just
    // what the save left beside the planted file.
    QTemporaryDir compartilhada;
    QTemporaryDir daVitima;
    const QString vitima = daVitima.filePath(QStringLiteral("segredo.txt"));
    criaArquivo(vitima, "[a]\r\nconteudo=da vitima\r\n");
    const QString arquivo = compartilhada.filePath(QStringLiteral("NORVAPARAM.ini"));
    FifoTeste* fifo = nullptr;
    QVERIFY(planta(lugar, arquivo, vitima, &fifo));
    // Frees the FIFO object on leaving the test; it holds null for the link cases.
    const std::unique_ptr<FifoTeste> donoFifo(fifo);

    QString mensagem;
    // Keeps the text of the ErroArquivo for the checks below. A save that succeeds leaves mensagem
    // empty and so fails the prefix check.
    const auto grava = [&] {
        try {
            switch (escritor) {
            case Escritor::Salva: salvaArquivo(arquivo, "novo conteudo"); break;
            case Escritor::Ini: ArquivoIni(arquivo).gravarTexto(QStringLiteral("DORVA"), QStringLiteral("X"), QStringLiteral("1")); break;
            case Escritor::Pacote: gravarPacote(pacoteDeUmaLinha(), arquivo); break;
            }
        } catch (const ErroArquivo& e) {
            mensagem = e.mensagem();
        }
    };
    // Opening a FIFO for writing normally blocks until a reader appears, so these cases run
    // through executaSemTravar to turn a hang into a failure.
    if (fifo)
        QVERIFY2(fifo->executaSemTravar(grava), "the save waited on the FIFO");
    else
        grava();

    QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ")),
             qPrintable(mensagem));
    QCOMPARE(bytesDoArquivo(vitima), QByteArray("[a]\r\nconteudo=da vitima\r\n"));
    QVERIFY(!QFileInfo::exists(vitima + QStringLiteral(".nao-existe")));
    const QFileInfo depois(arquivo);
    // The link must still be a link: a save that swapped it for a new file would spare the victim
    // but fail here.
    QCOMPARE(depois.isSymLink(), lugar == Lugar::Link || lugar == Lugar::LinkQuebrado);
    // isFile follows links, so it is true for the intact link to the victim. Without a link, a
    // regular file here would mean the FIFO had been replaced.
    QVERIFY(!depois.isFile() || depois.isSymLink());
    // QDir::System is needed to list FIFOs and dangling links, and Hidden shows dot files, so a
    // temporary file left behind by the failed save would appear.
    QCOMPARE(QDir(compartilhada.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("NORVAPARAM.ini")});
}

// Links are not among these cases because a read may follow them, as leituraSegueLinkParaArquivo
// checks.
void TstArquivoComum::leituraDeArquivoEspecial_data()
{
    QTest::addColumn<Leitor>("leitor");
    QTest::addColumn<Lugar>("lugar");
    const std::pair<const char*, Leitor> leitores[] = {
        {"arquivo INI", Leitor::Ini}, {"pacote de dados", Leitor::Pacote}, {"dataset", Leitor::DataSet}};
    for (const auto& [nome, leitor] : leitores) {
        QTest::addRow("%s, FIFO", nome) << leitor << Lugar::Fifo;
        QTest::addRow("%s, pasta", nome) << leitor << Lugar::Pasta;
    }
}

void TstArquivoComum::leituraDeArquivoEspecial()
{
    QFETCH(Leitor, leitor);
    QFETCH(Lugar, lugar);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("NORVA_SUBELEMDESP_2020.XML"));
    FifoTeste* fifo = nullptr;
    // The victim is empty because planta uses it for the link kinds alone.
    QVERIFY(planta(lugar, arquivo, QString(), &fifo));
    const std::unique_ptr<FifoTeste> donoFifo(fifo);

    QString mensagem;
    const auto le = [&] {
        try {
            switch (leitor) {
            case Leitor::Ini: ArquivoIni(arquivo).lerTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CAMINHO")); break;
            case Leitor::Pacote: lerPacote(arquivo); break;
            case Leitor::DataSet: ClientDataSet().carregarArquivo(arquivo); break;
            }
        } catch (const Excecao& e) {
            mensagem = e.mensagem();
        }
    };
    // Opening a FIFO for reading normally blocks until a writer appears, hence the same guard as
    // in the save test.
    if (fifo)
        QVERIFY2(fifo->executaSemTravar(le), "the read waited on the FIFO");
    else
        le();
    QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível ler o arquivo ") + arquivo + QStringLiteral(": ")),
             qPrintable(mensagem));
    // The FIFO and the folder must give the same reason, whichever reader met them.
    QVERIFY2(mensagem.contains(QStringLiteral("não é um arquivo comum")), qPrintable(mensagem));
}

void TstArquivoComum::leituraSegueLinkParaArquivo()
{
    // reading through a link harms nobody: a settings file kept elsewhere
    // still reads
    QTemporaryDir pasta;
    const QString alvo = pasta.filePath(QStringLiteral("alvo.ini"));
    criaArquivo(alvo, "[DORVA]\r\nXML_CAMINHO=/dados\r\n");
    const QString link = pasta.filePath(QStringLiteral("NORVAPARAM.ini"));
    QVERIFY(QFile::link(alvo, link));
    // No default is passed here, so '/dados' must have come through the link. The missing file
    // below gets the default 'p', which shows that absence is not an error.
    QCOMPARE(ArquivoIni(link).lerTexto(QStringLiteral("DORVA"), QStringLiteral("XML_CAMINHO")), QStringLiteral("/dados"));
    // and a missing file still reads as empty
    QCOMPARE(ArquivoIni(pasta.filePath(QStringLiteral("nada.ini"))).lerTexto(QStringLiteral("DORVA"), QStringLiteral("X"), QStringLiteral("p")),
             QStringLiteral("p"));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TstArquivoComum)
#include "tst_arquivocomum.moc"
