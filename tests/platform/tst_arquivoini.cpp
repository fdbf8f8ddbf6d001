// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ajudasteste.h"
#include "arquivoini.h"

#include "excecoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A null byte array in a table row means the file does not exist at all.
const QByteArray semArquivo;

// Handed to lerTexto as its fallback, so it must differ from each value stored in the rows. An
// empty string could not do this job, because "k=" is an existing key whose value is empty.
const QString padrao = QStringLiteral("(padrão)");

// Writes the bytes in binary mode, so the "\r\n" and "\n" of a table row reach the disk unchanged.
// The path is returned in either case; for a null array it names a file that is not there.
QString criaArquivo(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString caminho = dir.filePath(QStringLiteral("qurm.ini"));
    // isNull rather than isEmpty: an empty array that is not null would still create a file of
    // zero bytes.
    if (!bytes.isNull()) {
        QFile f(caminho);
        // qFatal ends the run, since the QtTest macros return without a value and cannot be used
        // in a function that returns one.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot create the test file");
    }
    return caminho;
}

} // namespace

class TstArquivoIni : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void leitura_data();
    void leitura();
    void inteiro_data();
    void inteiro();
    void secoesEChaves();
    void gravacao_data();
    void gravacao();
    void falhaNaGravacao_data();
    void falhaNaGravacao();
};

void TstArquivoIni::leitura_data()
{
    QTest::addColumn<QByteArray>("arquivo");
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("esperado"); // padrao: the key must not exist

    QTest::newRow("case-insensitive names")
        << QByteArray("[Qurm]\r\nAno=2024\r\n") << QStringLiteral("QURM") << QStringLiteral("ano")
        << QStringLiteral("2024");
    // The blanks around the key and value go, but the two spaces inside "dois  espaços" stay. The
    // section argument " a " must be trimmed as well to match [a].
    QTest::newRow("blanks around key and value")
        << QByteArray("[a]\n \t Nome  =   dois  espaços \t\n") << QStringLiteral(" a ")
        << QStringLiteral("nome") << QStringLiteral("dois  espaços");
    // The file holds Dir="C:\temp\novo". A reader that processed escapes would turn \t into a tab
    // and \n into a line break, and one that unquoted values would drop the quotes.
    QTest::newRow("backslashes and quotes kept")
        << QByteArray("[a]\nDir=\"C:\\temp\\novo\"\n") << QStringLiteral("a") << QStringLiteral("dir")
        << QStringLiteral("\"C:\\temp\\novo\"");
    // Only the first equals sign separates: "a=b=c" is key a with value "b=c".
    QTest::newRow("inner equals sign") << QByteArray("[a]\na=b=c\n") << QStringLiteral("a")
                                       << QStringLiteral("a") << QStringLiteral("b=c");
    QTest::newRow("empty value exists") << QByteArray("[a]\nk=\n") << QStringLiteral("a")
                                        << QStringLiteral("k") << QString();
    QTest::newRow("first key wins") << QByteArray("[a]\nk=1\nK=2\n") << QStringLiteral("a")
                                    << QStringLiteral("k") << QStringLiteral("1");
    QTest::newRow("first section wins") << QByteArray("[a]\nk=1\n[b]\nk=0\n[A]\nk=2\n")
                                        << QStringLiteral("a") << QStringLiteral("k") << QStringLiteral("1");
    // [A] repeats [a], so its j is out of reach and the fallback comes back, even though no key of
    // that name is in the first occurrence.
    QTest::newRow("second section occurrence not searched")
        << QByteArray("[a]\nk=1\n[A]\nj=2\n") << QStringLiteral("a") << QStringLiteral("j") << padrao;
    QTest::newRow("key of the next section") << QByteArray("[a]\n[b]\nk=1") << QStringLiteral("a")
                                             << QStringLiteral("k") << padrao;
    QTest::newRow("comment line") << QByteArray("[a]\n ;k=1\n") << QStringLiteral("a")
                                  << QStringLiteral("k") << padrao;
    QTest::newRow("comment does not hide the key")
        << QByteArray("[a]\n;k=1\nk=2") << QStringLiteral("a") << QStringLiteral("k") << QStringLiteral("2");
    QTest::newRow("lines before any section") << QByteArray("k=1\n[a]\n") << QStringLiteral("a")
                                              << QStringLiteral("k") << padrao;
    QTest::newRow("missing file") << semArquivo << QStringLiteral("a") << QStringLiteral("k") << padrao;
    // E7 and E3 are ç and ã in Windows-1252, and 80 is the euro sign, which Latin-1 does not have.
    // E7 followed by E3 is not valid UTF-8, so these bytes cannot be taken for it.
    QTest::newRow("windows-1252 bytes")
        << QByteArray("[Se\xE7\xE3o]\r\nNome=A\xE7\xE3o \x80 1\r\n") << QStringLiteral("seção")
        << QStringLiteral("nome") << QStringLiteral("Ação € 1");
    // The byte order mark must not stay glued to "[Seção]", or the line would not start with a
    // bracket. The lookup with SEÇÃO also needs case folding beyond ASCII.
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF[Seção]\nNome=Ação €\n")
                                    << QStringLiteral("SEÇÃO") << QStringLiteral("nome")
                                    << QStringLiteral("Ação €");
    // With no mark, the content has to decide: read as Windows-1252, "Ação" would come out as
    // "AÃ§Ã£o".
    QTest::newRow("utf-8 without bom") << QByteArray("[a]\nNome=Ação\n") << QStringLiteral("a")
                                       << QStringLiteral("nome") << QStringLiteral("Ação");
}

void TstArquivoIni::leitura()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, esperado);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ArquivoIni ini(criaArquivo(dir, arquivo));
    QCOMPARE(ini.lerTexto(secao, chave, padrao), esperado);
    // existeChave has to agree with lerTexto, including for the empty value, where the text is
    // empty but the key exists.
    QCOMPARE(ini.existeChave(secao, chave), esperado != padrao);
}

// Each line is placed in a section [a] by inteiro(), which passes 31337 as the fallback. A row
// expecting 31337 therefore means that the text was not accepted as an integer or the key is
// absent.
void TstArquivoIni::inteiro_data()
{
    QTest::addColumn<QByteArray>("linha");
    QTest::addColumn<int>("esperado");

    QTest::newRow("plain") << QByteArray("n=42") << 42;
    QTest::newRow("blanks and minus") << QByteArray("n = -7 ") << -7;
    QTest::newRow("plus sign") << QByteArray("n=+5") << 5;
    // No partial parse: the leading 12 is not returned.
    QTest::newRow("trailing letters") << QByteArray("n=12abc") << 31337;
    QTest::newRow("empty") << QByteArray("n=") << 31337;
    QTest::newRow("fraction") << QByteArray("n=1.5") << 31337;
    QTest::newRow("hexadecimal") << QByteArray("n=0x10") << 31337;
    QTest::newRow("digit groups") << QByteArray("n=1 000") << 31337;
    // One more than the largest 32-bit int, 2147483647; it must give the fallback and not wrap to
    // a negative number.
    QTest::newRow("too large") << QByteArray("n=2147483648") << 31337;
    QTest::newRow("missing key") << QByteArray("m=1") << 31337;
}

void TstArquivoIni::inteiro()
{
    QFETCH(QByteArray, linha);
    QFETCH(int, esperado);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const ArquivoIni ini(criaArquivo(dir, "[a]\r\n" + linha + "\r\n"));
    QCOMPARE(ini.lerInteiro(QStringLiteral("a"), QStringLiteral("n"), 31337), esperado);
}

void TstArquivoIni::secoesEChaves()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Not listed: k, which precedes any section; c=9, a comment; "sem igual", which has no equals
    // sign; A, a repeat of a; and c=4, because [UM] repeats [Um]. Names keep the spelling and
    // order of their first occurrence.
    const ArquivoIni ini(criaArquivo(
        dir, "k=0\n[Um]\na=1\n; c=9\nB=2\nA=3\nsem igual\n[dois]\n[UM]\nc=4\n"));
    QCOMPARE(ini.secoes(), QStringList({QStringLiteral("Um"), QStringLiteral("dois")}));
    QCOMPARE(ini.chaves(QStringLiteral("um")), QStringList({QStringLiteral("a"), QStringLiteral("B")}));
    QCOMPARE(ini.chaves(QStringLiteral("dois")), QStringList());
    // An absent section gives the same empty list as the existing but keyless [dois] above.
    QCOMPARE(ini.chaves(QStringLiteral("tres")), QStringList());
}

void TstArquivoIni::gravacao_data()
{
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<QString>("secao");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QByteArray>("depois");

    // Only the value changes: the indent, the spelling "Ano" and the blanks around the equals sign
    // stay, while the blank after 2023 goes. The comment's Windows-1252 bytes must come back
    // identical.
    QTest::newRow("replace keeps the other lines")
        << QByteArray("; configura\xE7\xE3o do QURM\r\n[Geral]\r\n; ano corrente\r\n  Ano = 2023 \r\n"
                      "Dir=C:\\temp\\novo\r\n\r\n[Outra]\r\nAno=1\r\n")
        << QStringLiteral("geral") << QStringLiteral("ANO") << QStringLiteral("2024")
        << QByteArray("; configura\xE7\xE3o do QURM\r\n[Geral]\r\n; ano corrente\r\n  Ano = 2024\r\n"
                      "Dir=C:\\temp\\novo\r\n\r\n[Outra]\r\nAno=1\r\n");
    QTest::newRow("replace in the first occurrence")
        << QByteArray("[a]\nx=1\ny=1\n[A]\ny=2\n") << QStringLiteral("a") << QStringLiteral("Y")
        << QStringLiteral("3") << QByteArray("[a]\nx=1\ny=3\n[A]\ny=2\n");
    // The blank after the equals sign goes too, so "x = 1" becomes "x =" with nothing trailing.
    QTest::newRow("replace with empty") << QByteArray("[a]\nx = 1\n") << QStringLiteral("a")
                                        << QStringLiteral("x") << QString() << QByteArray("[a]\nx =\n");
    // z goes right after x=1, not at the end of the section, so the closing comment and the blank
    // line stay in front of [b].
    QTest::newRow("add after the section's last key")
        << QByteArray("[a]\nx=1\n; fim de a\n\n[b]\ny=2\n") << QStringLiteral("A") << QStringLiteral("z")
        << QStringLiteral("3") << QByteArray("[a]\nx=1\nz=3\n; fim de a\n\n[b]\ny=2\n");
    QTest::newRow("add to a section without keys")
        << QByteArray("[a]\r\n\r\n[b]\r\n") << QStringLiteral("a") << QStringLiteral("x")
        << QStringLiteral("1") << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\n");
    // The unfinished last line first gets a newline; otherwise the result would be "x=1y=2". The
    // new line uses "\n", as the rest of this file does.
    QTest::newRow("add after a last line without newline")
        << QByteArray("[a]\nx=1") << QStringLiteral("a") << QStringLiteral("y") << QStringLiteral("2")
        << QByteArray("[a]\nx=1\ny=2\n");
    // The file's "\r\n" is used for the completed last line, the separating blank line and both
    // new lines.
    QTest::newRow("new section") << QByteArray("[a]\r\nx=1") << QStringLiteral("b") << QStringLiteral("y")
                                 << QStringLiteral("C:\\temp") << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=C:\\temp\r\n");
    QTest::newRow("new file in windows-1252")
        << semArquivo << QStringLiteral("Seção") << QStringLiteral("Nome") << QStringLiteral("Ação €")
        << QByteArray("[Se\xE7\xE3o]\r\nNome=A\xE7\xE3o \x80\r\n");
    // Ω has no Windows-1252 code, so the whole new file is written as UTF-8, without a byte order
    // mark.
    QTest::newRow("new file beyond windows-1252")
        << semArquivo << QStringLiteral("a") << QStringLiteral("Nome") << QStringLiteral("Ωmega")
        << QByteArray("[a]\r\nNome=Ωmega\r\n");
    QTest::newRow("utf-8 file stays utf-8")
        << QByteArray("\xEF\xBB\xBF[a]\nn=Ação\n") << QStringLiteral("a") << QStringLiteral("m")
        << QStringLiteral("ç") << QByteArray("\xEF\xBB\xBF[a]\nn=Ação\nm=ç\n");
    QTest::newRow("windows-1252 file given a foreign character")
        << QByteArray("[a]\nn=A\xE7\xE3o\n") << QStringLiteral("a") << QStringLiteral("n")
        << QStringLiteral("Ωmega") << QByteArray("[a]\nn=Ωmega\n");
}

void TstArquivoIni::gravacao()
{
    QFETCH(QByteArray, antes);
    QFETCH(QString, secao);
    QFETCH(QString, chave);
    QFETCH(QString, valor);
    QFETCH(QByteArray, depois);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ArquivoIni ini(criaArquivo(dir, antes));
    ini.gravarTexto(secao, chave, valor);
    // Compares raw bytes, so a change of encoding, line ending or untouched line shows up; the
    // next check reads the value back through the same object.
    QCOMPARE(bytesDoArquivo(ini.arquivo()), depois);
    QCOMPARE(ini.lerTexto(secao, chave, padrao), valor);
}

void TstArquivoIni::falhaNaGravacao_data()
{
    QTest::addColumn<QString>("relativo");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("valor");

    QTest::newRow("folder does not exist") << QStringLiteral("nao/existe/qurm.ini") << QStringLiteral("x")
                                           << QStringLiteral("2");
    // Written as is, this value would end the line and add a section [b] with a key y to the file.
    QTest::newRow("line break in the value")
        << QStringLiteral("qurm.ini") << QStringLiteral("x") << QStringLiteral("2\n[b]\ny=3");
    // Since lines are split at the first equals sign, "x=y=2" would be read back as key x with
    // value "y=2".
    QTest::newRow("equals sign in the key") << QStringLiteral("qurm.ini") << QStringLiteral("x=y")
                                            << QStringLiteral("2");
}

void TstArquivoIni::falhaNaGravacao()
{
    QFETCH(QString, relativo);
    QFETCH(QString, chave);
    QFETCH(QString, valor);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray original("[a]\r\nx=1\r\n");
    // Always creates qurm.ini, even for the row that writes elsewhere, so that the final
    // comparison has a file to check.
    criaArquivo(dir, original);
    const QString caminho = dir.filePath(relativo);
    ArquivoIni ini(caminho);
    try {
        ini.gravarTexto(QStringLiteral("a"), chave, valor);
        QFAIL("no exception");
    } catch (const Excecao& e) {
        // The message must start with this text and the path exactly as given to the constructor;
        // what follows, such as the cause, is left open.
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + caminho),
                 qPrintable(e.mensagem()));
    }
    QCOMPARE(bytesDoArquivo(dir.filePath(QStringLiteral("qurm.ini"))), original);
    // A failed write must not leave newly created folders behind.
    QVERIFY(!QDir(dir.filePath(QStringLiteral("nao"))).exists());
}

QTEST_GUILESS_MAIN(TstArquivoIni)
#include "tst_arquivoini.moc"
