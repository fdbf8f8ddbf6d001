// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Every file the export writes, on a full disk: the save fails with the file
// error and the previous file stays whole, with nothing left beside it. And
// a read-only program folder still takes the error log it already holds.
#include "ambiente.h"
#include "arquivoini.h"
#include "clientdataset.h"
#include "documentoxml.h"
#include "excecoes.h"
#include "listagravada.h"
#include "relatorio.h"
#include "restricoesarquivo.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "usipxmlsaxbuilder.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// Checks that a save which fails leaves the earlier file as it was, for each writer named in
// Escritor. escreve turns a writer and a line count into one save. discoCheio calls it three times
// on the same path: a small file with room, a larger one under a file size limit, and the larger
// one again without the limit. The other test saves the error log in a folder that takes no new
// files. init and cleanup give every row its own program folder and modules, so no row sees files
// of another.
enum class Escritor { Lancamentos, Documento, LogErros, Ini, Pdf };

// Hidden and system files are included so that a temporary file left behind by a failed save shows
// up, even under a name that a normal listing would skip.
QStringList arquivosDa(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

// Needed for the Escritor column in the test data and for QFETCH. The macro has to stand outside
// the unnamed namespace, because it specialises a Qt template.
Q_DECLARE_METATYPE(Escritor)

class TstDiscoCheio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void discoCheio_data();
    void discoCheio();
    void logErrosEmPastaSomenteLeitura();

private:
    /// Writes the file the way the export does, with `linhas` lines of content.
    void escreve(Escritor escritor, const QString& arquivo, int linhas);

    std::unique_ptr<QTemporaryDir> m_pasta; ///< the program folder, new for every row
    std::unique_ptr<TdmXML> m_xml;
    std::unique_ptr<TudmGeral> m_geral;
};

// Qt Test calls this before every data row. The program folder is set last, once the new temporary
// folder exists.
void TstDiscoCheio::init()
{
    m_xml = std::make_unique<TdmXML>();
    dmXML = m_xml.get();
    m_geral = std::make_unique<TudmGeral>();
    m_pasta = std::make_unique<QTemporaryDir>();
    definirPastaPrograma(m_pasta->path());
}

// The program folder is unset before the temporary folder is deleted, so the setting doesn't keep
// naming a removed path. dmXML is likewise cleared before its object goes.
void TstDiscoCheio::cleanup()
{
    m_geral.reset();
    dmXML = nullptr;
    m_xml.reset();
    definirPastaPrograma(QString());
    m_pasta.reset();
}

// Each case ends in exactly one save to arquivo, and errors from it are left to the caller. More
// lines only mean a larger file.
void TstDiscoCheio::escreve(Escritor escritor, const QString& arquivo, int linhas)
{
    const auto valor = [](int i) { return QStringLiteral("Secretaria Municipal de Obras, linha %1").arg(i); };
    switch (escritor) {
    case Escritor::Lancamentos: {
        TSipXmlSaxBuilder w(arquivo);
        w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8).useIndentation().beginTag(QStringLiteral("lan:r"));
        for (int i = 0; i < linhas; ++i)
            w.beginTag(QStringLiteral("gen:nome")).tagText(valor(i)).endTag(QString());
        w.endTag(QString());
        w.writeToFile();
        return;
    }
    case Escritor::Documento: {
        DocumentoXml doc;
        NoXml raiz = doc.criaRaiz(QStringLiteral("aux:CadastrosAuxiliares"), QStringLiteral("http://t/aux"));
        for (int i = 0; i < linhas; ++i)
            raiz.adicionaFilho(QStringLiteral("nome"), valor(i));
        doc.salva(arquivo);
        return;
    }
    case Escritor::LogErros:
        // the log always goes to the program folder
        QCOMPARE(arquivo, TudmGeral::arquivoLogErros());
        // The IDs contain the line count: the small save uses 2-0 and 2-1, the large one 80-0 to
        // 80-79, so the large save adds rows with new IDs.
        for (int i = 0; i < linhas; ++i)
            m_geral->ESCREVE_ERRO(2, QStringLiteral("UNIDADE"), QStringLiteral("%1-%2").arg(linhas).arg(i), valor(i),
                                  valor(i));
        m_geral->salvaLogErros();
        return;
    case Escritor::Ini:
        // A single long value instead of many keys: 250 copies of a 38-character text joined by
        // spaces make 9749 characters.
        ArquivoIni(arquivo).gravarTexto(QStringLiteral("PARAMETROS"), QStringLiteral("XML_CAMINHO"),
                                        QStringList(linhas, valor(0)).join(QLatin1Char(' ')));
        return;
    case Escritor::Pdf: {
        QTextDocument doc;
        QString texto;
        for (int i = 0; i < linhas; ++i)
            texto += valor(i) + QLatin1Char('\n');
        doc.setPlainText(texto);
        imprimeRelatorio(doc, DestinoRelatorio::Pdf, QStringLiteral("RelErro"), arquivo);
        return;
    }
    }
}

// The line counts differ because the writers need different amounts of space per line. The log
// gets by with 80, since it stores the text twice in each row.
void TstDiscoCheio::discoCheio_data()
{
    QTest::addColumn<Escritor>("escritor");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("linhas"); ///< enough for 10 KB to 14 KB
    QTest::newRow("LancamentosContabeis.xml") << Escritor::Lancamentos << "LancamentosContabeis.xml" << 160;
    QTest::newRow("CadastrosAuxiliares.xml") << Escritor::Documento << "CadastrosAuxiliares.xml" << 160;
    QTest::newRow("EmpenhoseRP.xml") << Escritor::Documento << "EmpenhoseRP.xml" << 160;
    QTest::newRow("LOG_ERROS.XML") << Escritor::LogErros << "LOG_ERROS.XML" << 80;
    QTest::newRow("arquivo INI") << Escritor::Ini << "QURM.INI" << 250;
    QTest::newRow("relatório PDF") << Escritor::Pdf << "RelErro.pdf" << 100;
}

void TstDiscoCheio::discoCheio()
{
    QFETCH(Escritor, escritor);
    QFETCH(QString, nome);
    QFETCH(int, linhas);
    const QString arquivo = m_pasta->filePath(nome);
    escreve(escritor, arquivo, 2);
    const QByteArray anterior = leArquivo(arquivo);
    QVERIFY(!anterior.isEmpty());
    // room for the previous file, not for the new one; the new one is smaller
    // than Qt's own write buffer (16 KB), so the write that fails is the last
    // one, at commit
    const qint64 tamanhoLimite = anterior.size() + 1024;

    QString mensagem;
    {
        // The limit ends with this block, so the checks and the final save below run without it.
        LimiteTamanhoArquivo limite{rlim_t(tamanhoLimite)};
        QVERIFY(limite.ativo());
        // Only ErroArquivo is accepted. If nothing is thrown, mensagem stays empty and the check
        // on its beginning fails.
        try {
            escreve(escritor, arquivo, linhas);
        } catch (const ErroArquivo& e) {
            mensagem = e.mensagem();
        }
    }
    QVERIFY2(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral(": ")),
             qPrintable(mensagem));
    QCOMPARE(leArquivo(arquivo), anterior);
    QCOMPARE(arquivosDa(m_pasta->path()), QStringList{nome});

    // with room on the disk the same save goes through
    escreve(escritor, arquivo, linhas);
    // Proves that the content really didn't fit under the limit, so the failure above came from
    // the size. The next check keeps the file below Qt's buffer size, which the commit-time
    // failure relies on.
    QVERIFY(leArquivo(arquivo).size() > tamanhoLimite);
    QVERIFY(leArquivo(arquivo).size() < 16 * 1024);
}

void TstDiscoCheio::logErrosEmPastaSomenteLeitura()
{
    const QString pasta = m_pasta->path();
    // Creates the log while the folder still takes new files; the permission change below needs it
    // to exist.
    m_geral->esvaziaLogErros();
    const QString log = TudmGeral::arquivoLogErros();
    QVERIFY(QFile::setPermissions(log, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    // Without write permission no file can be created here, but the execute bit stays so that the
    // existing log can still be opened.
    QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Gives write permission back on every way out, including QSKIP and failed checks, so the
    // temporary folder can be deleted.
    const auto liberaPasta = qScopeGuard([&] { QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    {
        AcessoSemPrivilegio acesso;
        if (!AcessoSemPrivilegio::pastaRecusaArquivo(pasta))
            QSKIP("the folder takes new files even when read-only: the process overrides file permissions");
        m_geral->esvaziaLogErros();
        m_geral->ESCREVE_ERRO(3, QStringLiteral("AÇÃO"), QStringLiteral("0001"), QStringLiteral("Ação sem programa"),
                              QStringLiteral("Informe o programa"));
        m_geral->salvaLogErros();
    }
    // A second object loads the log from disk, so the count of one row proves what was saved and
    // not what m_geral holds in memory.
    TudmGeral outro;
    outro.carregaLogErros();
    QCOMPARE(outro.cdsXML_Erros->quantidade(), 1);
    QVERIFY(outro.cdsXML_Erros->localizar(QStringLiteral("SEQ"), {3}));
    QCOMPARE(arquivosDa(pasta), QStringList{QStringLiteral("LOG_ERROS.XML")});
}

QTEST_MAIN(TstDiscoCheio)
#include "tst_discocheio.moc"
