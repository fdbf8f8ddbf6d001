// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The save routine: a failed write throws and leaves the previous file as it
// was, with nothing beside it; a read-only folder still takes a writable file.
#include "ajudasteste.h"
#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "motivosistema.h"
#include "restricoesarquivo.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

namespace {

// Hidden and system entries are included because a leftover temporary file may have a name that
// the default listing omits.
QStringList arquivosDa(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

/// Content of `tamanho` bytes, every line different.
QByteArray conteudo(int tamanho)
{
    QByteArray r;
    for (int i = 0; r.size() < tamanho; ++i)
        r += "<linha n=\"" + QByteArray::number(i) + "\">texto da linha</linha>\n";
    // The loop stops at the first whole line that reaches the size, and the excess is cut here.
    // With size 0 the loop never runs and the result is empty.
    r.truncate(tamanho);
    return r;
}

// Selects whether a row saves with salvaArquivo in one call or through GravacaoArquivo in pieces;
// both must give the same guarantees.
enum class Forma { UmaChamada, EmPedacos };

void grava(Forma forma, const QString& arquivo, const QByteArray& bytes)
{
    if (forma == Forma::UmaChamada) {
        salvaArquivo(arquivo, bytes);
        return;
    }
    // the way a streaming writer feeds it: many small chunks
    GravacaoArquivo g(arquivo);
    // sliced() requires the range to lie inside the data, so the last piece is shortened: 250
    // bytes go out as 100, 100 and 50.
    for (qsizetype i = 0; i < bytes.size(); i += 100)
        g.escreve(QByteArrayView(bytes).sliced(i, qMin<qsizetype>(100, bytes.size() - i)));
    // Without this call the target keeps its old content, as naoConfirmadaNaoTocaNoArquivo shows.
    g.confirma();
}

const QString prefixoErro = QStringLiteral("Não foi possível gravar o arquivo ");

} // namespace

// Lets QTest carry a Forma in a data column. It must stand at global scope and before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Forma)

class TstGravacaoArquivo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grava_data();
    void grava();
    void discoCheio_data();
    void discoCheio();
    void pastaSomenteLeitura();
    void naoConfirmadaNaoTocaNoArquivo();
    void pastaInexistente();
    void motivosEmPortugues_data();
    void motivosEmPortugues();
};

void TstGravacaoArquivo::grava_data()
{
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<int>("tamanho");
    QTest::newRow("uma chamada, pequeno") << Forma::UmaChamada << 10;
    // Saving no bytes must still replace the previous content with an empty file.
    QTest::newRow("uma chamada, vazio") << Forma::UmaChamada << 0;
    QTest::newRow("uma chamada, grande") << Forma::UmaChamada << 300000;
    QTest::newRow("em pedaços, grande") << Forma::EmPedacos << 300000;
}

void TstGravacaoArquivo::grava()
{
    QFETCH(Forma, forma);
    QFETCH(int, tamanho);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("a.xml"));
    // An existing file is put there first, so the test covers replacement and not just creation.
    criaArquivo(arquivo, "anterior");
    const QByteArray novo = conteudo(tamanho);
    ::grava(forma, arquivo, novo);
    QCOMPARE(bytesDoArquivo(arquivo), novo);
    QCOMPARE(arquivosDa(dir.path()), QStringList{QStringLiteral("a.xml")});
}

void TstGravacaoArquivo::discoCheio_data()
{
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<bool>("existia");
    // smaller than Qt's own write buffer: the write that fails is the one at commit
    QTest::newRow("uma chamada, cabe no buffer do Qt") << Forma::UmaChamada << 12000 << true;
    // Far more than the buffer holds, so writing already fails before the commit.
    QTest::newRow("uma chamada, grande") << Forma::UmaChamada << 300000 << true;
    QTest::newRow("em pedaços, cabe no buffer do Qt") << Forma::EmPedacos << 12000 << true;
    QTest::newRow("em pedaços, grande") << Forma::EmPedacos << 300000 << true;
    // With no earlier file to preserve, the failed save must leave the folder empty.
    QTest::newRow("arquivo novo") << Forma::UmaChamada << 12000 << false;
}

void TstGravacaoArquivo::discoCheio()
{
    QFETCH(Forma, forma);
    QFETCH(int, tamanho);
    QFETCH(bool, existia);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("CadastrosAuxiliares.xml"));
    const QByteArray anterior = conteudo(3000);
    if (existia)
        criaArquivo(arquivo, anterior);

    // Stays empty if nothing is thrown, and then the prefix check below fails; that is how a save
    // that wrongly succeeds is caught.
    QString mensagem;
    {
        // Imitates a full disk: every size in the table is above 4096 bytes. The block ends the
        // limit before the checks, and the previous file is created before it starts.
        LimiteTamanhoArquivo limite(4096);
        QVERIFY(limite.ativo());
        try {
            ::grava(forma, arquivo, conteudo(tamanho));
        } catch (const ErroArquivo& e) {
            mensagem = e.mensagem();
        }
    }
    QVERIFY2(mensagem.startsWith(prefixoErro + arquivo + QStringLiteral(": ")), qPrintable(mensagem));
    // The limit produces the "file too large" error and not "no space left", hence this wording.
    QVERIFY2(mensagem.endsWith(QStringLiteral("o arquivo ficaria grande demais")), qPrintable(mensagem));
    if (existia) {
        QCOMPARE(bytesDoArquivo(arquivo), anterior);
        // The old content being intact is not enough: a partial temporary file beside it would
        // also be a failure.
        QCOMPARE(arquivosDa(dir.path()), QStringList{QStringLiteral("CadastrosAuxiliares.xml")});
    } else {
        QCOMPARE(arquivosDa(dir.path()), QStringList());
    }
}

void TstGravacaoArquivo::pastaSomenteLeitura()
{
    QTemporaryDir raiz;
    const QString pasta = raiz.filePath(QStringLiteral("programa"));
    QVERIFY(QDir().mkpath(pasta));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("LOG_ERROS.XML"));
    criaArquivo(arquivo, "anterior");
    // QTemporaryDir creates a folder that only its owner can enter. The others need read and
    // execute rights here to reach the subfolder once privileges are dropped.
    QVERIFY(QFile::setPermissions(raiz.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                                   | QFile::ExeOther));
    QVERIFY(QFile::setPermissions(arquivo, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    // Without write permission on the folder no temporary file can be created beside the target,
    // so the save has to write into the existing file, which stays writable.
    QVERIFY(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Gives write permission back on every way out, including a failed check or the skip. It is
    // declared after `raiz` and so runs first; otherwise the temporary folder could not be
    // removed.
    const auto liberaPasta = qScopeGuard([&] { QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });

    const QByteArray novo = conteudo(20000);
    {
        AcessoSemPrivilegio acesso;
        // A process such as root ignores folder permissions, and the test would then pass without
        // exercising the read-only case.
        if (!AcessoSemPrivilegio::pastaRecusaArquivo(pasta))
            QSKIP("the folder takes new files even when read-only: the process overrides file permissions");
        salvaArquivo(arquivo, novo);
    }
    QCOMPARE(bytesDoArquivo(arquivo), novo);
    QCOMPARE(arquivosDa(pasta), QStringList{QStringLiteral("LOG_ERROS.XML")});
}

void TstGravacaoArquivo::naoConfirmadaNaoTocaNoArquivo()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("a.xml"));
    criaArquivo(arquivo, "anterior");
    {
        GravacaoArquivo g(arquivo);
        // Well beyond what Qt buffers, so data has really been written out by the time the target
        // is checked.
        g.escreve(conteudo(200000));
        g.escreve("fim");
        QCOMPARE(bytesDoArquivo(arquivo), QByteArray("anterior"));
    } // an exception on the way out of the writer: never confirmed
    QCOMPARE(bytesDoArquivo(arquivo), QByteArray("anterior"));
    QCOMPARE(arquivosDa(dir.path()), QStringList{QStringLiteral("a.xml")});

    // once confirmed, the save is over
    GravacaoArquivo g(arquivo);
    g.escreve("novo");
    g.confirma();
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, g.escreve("mais"));
    // A second confirmation is an error too, and neither refused call may disturb the "novo"
    // already saved.
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, g.confirma());
    QCOMPARE(bytesDoArquivo(arquivo), QByteArray("novo"));
}

void TstGravacaoArquivo::pastaInexistente()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nao/existe.xml"));
    try {
        salvaArquivo(arquivo, "x");
        QFAIL("no exception");
    } catch (const ErroArquivo& e) {
        // The exception carries the path and the reason separately, besides the message that joins
        // them, so each is checked.
        QCOMPARE(e.arquivo(), arquivo);
        QVERIFY2(e.mensagem().startsWith(prefixoErro + arquivo + QStringLiteral(": ")), qPrintable(e.mensagem()));
        QCOMPARE(e.motivo(), QStringLiteral("o arquivo ou a pasta não existe"));
    }
    // The failed save must not have created the missing folder as a side effect.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("nao"))).exists());
}



void TstGravacaoArquivo::motivosEmPortugues_data()
{
    QTest::addColumn<int>("erro");
    QTest::addColumn<QString>("motivo");
    // Rows use the errno names because the numbers differ between systems.
    QTest::newRow("disco cheio") << ENOSPC << "não há espaço livre no disco";
    QTest::newRow("somente leitura") << EROFS << "o disco ou a pasta é somente leitura";
    QTest::newRow("permissão") << EACCES << "permissão negada";
    QTest::newRow("não existe") << ENOENT << "o arquivo ou a pasta não existe";
    QTest::newRow("cota") << EDQUOT << "a cota de disco do usuário foi excedida";
    QTest::newRow("entrada e saída") << EIO << "erro de leitura ou gravação no disco";
    QTest::newRow("já existe") << EEXIST << "o arquivo ou a pasta já existe";
}

void TstGravacaoArquivo::motivosEmPortugues()
{
    QFETCH(int, erro);
    QFETCH(QString, motivo);
    QCOMPARE(motivoDoSistema(erro), motivo);
    // the system's own wording, as Qt and the C library give it, in an
    // error of a file
    for (const QString& ingles : {qt_error_string(erro), QString::fromLocal8Bit(std::strerror(erro))}) {
        // Here the reason arrives as system text instead of a code. The constructor has to
        // recognise it and arrive at the same Portuguese sentence as motivoDoSistema.
        const ErroArquivo e(QStringLiteral("/pasta/a.xml"), ingles);
        QCOMPARE(e.mensagem(), QStringLiteral("Não foi possível gravar o arquivo /pasta/a.xml: ") + motivo);
        const ErroLeituraArquivo l(QStringLiteral("/pasta/a.xml"), ingles);
        // Only the reason is compared for the read error, since the expected prefix speaks of
        // writing.
        QCOMPARE(l.motivo(), motivo);
    }
    // a text of its own stays as it is
    QCOMPARE(motivoEmPortugues(QStringLiteral("a gravação já foi encerrada")), QStringLiteral("a gravação já foi encerrada"));
}

QTEST_GUILESS_MAIN(TstGravacaoArquivo)
#include "tst_gravacaoarquivo.moc"
