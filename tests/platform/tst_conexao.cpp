// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ajudasteste.h"
#include "bancoteste.h"
#include "conexao.h"
#include "decimal.h"
#include "excecoes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Doubles the apostrophes inside the text and puts one at each end, so d'água becomes 'd''água'.
// The argument is taken by value because replace() changes it in place.
QString literal(QString texto)
{
    return QLatin1Char('\'') + texto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// How a unit of work ends in transacoes(). The first two use a single Transacao, the two Aninhada
// values an inner one joined to an outer one, and CommitRecusado needs the commit trigger made in
// initTestCase().
enum class Fim { Destruida, Confirmada, AninhadaConfirmadaExternaDestruida, AninhadaDestruidaExternaConfirmada,
                 CommitRecusado };

} // namespace

// Lets transacoes_data() carry Fim in a column of the test table. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Fim)

class TstConexao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, before the first test; the tables, sequences and triggers made here
    // are shared by all the tests.
    void initTestCase();
    // Runs before each data row as well as before each plain test, so every row starts with both
    // tables empty.
    void init();

    // Qt Test pairs a slot with the one of the same name ending in _data: the data slot fills a
    // table and the test runs once for each of its rows.
    void textoAcentuado_data();
    void textoAcentuado();
    void foraDoWin1252_data();
    void foraDoWin1252();
    void textoFixo_data();
    void textoFixo();
    void numerico_data();
    void numerico();
    void somaExata();
    void erroBanco_data();
    void erroBanco();
    void parametrosNomeados();
    void blobs_data();
    void blobs();
    void transacoes_data();
    void transacoes();
    void variasConexoes();
    void antesDeConectar();
    void bancoInexistente_data();
    void bancoInexistente();
    void gerador();
    void geradorNomeInvalido_data();
    void geradorNomeInvalido();
    void executarRetornando();
    void anexoEncerrado_data();
    void anexoEncerrado();
    void unidadeSemAnexo_data();
    void unidadeSemAnexo();

private:
    // Held as a member so that the installation whose database the tests open lives as long as the
    // test object.
    std::unique_ptr<InstalacaoTeste> m_inst;
    // Path of the shared database. The tests make their own Conexao objects and point them here,
    // so no connection state passes from one test to the next.
    QString m_banco;
};

void TstConexao::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020, false);
    m_banco = m_inst->caminhos().bancoAno;
    Conexao c;
    c.setDatabase(m_banco);
    // The column types matter to the tests: FIXO is ten characters wide for the padding cases,
    // TEXTO is its variable-length counterpart, and VALOR has scale 2, which numerico() expects
    // back in the field description.
    c.executarDireto(QStringLiteral(
        "CREATE TABLE T_VALOR (ID INTEGER NOT NULL PRIMARY KEY, TEXTO VARCHAR(60), FIXO CHAR(10), "
        "MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, VALOR NUMERIC(15,2))"));
    c.executarDireto(QStringLiteral("CREATE TABLE T_AUTO (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) NOT NULL)"));
    c.executarDireto(QStringLiteral("CREATE SEQUENCE G_AUTO"));
    // A code of null or 0 is replaced by the next value of G_AUTO before the row is stored.
    // executarRetornando() inserts 0 and reads the real code back; erroBanco() inserts 5, which
    // the trigger leaves alone.
    c.executarDireto(QStringLiteral(
        "CREATE TRIGGER T_AUTO_BI FOR T_AUTO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(G_AUTO, 1); END"));
    // Kept apart from G_AUTO so that inserts into T_AUTO don't move the values that gerador()
    // compares.
    c.executarDireto(QStringLiteral("CREATE SEQUENCE G_TESTE"));
    // a commit the database refuses: any transaction holding a row 99
    c.executarDireto(QStringLiteral("CREATE EXCEPTION E_RECUSA 'commit recusado'"));
    // The trigger fires on the commit of any connection to this database, not just the one under
    // test. ID 99 is therefore reserved for the refused commit in transacoes(); another test using
    // it would be unable to commit.
    c.executarDireto(QStringLiteral(
        "CREATE TRIGGER T_RECUSA ACTIVE ON TRANSACTION COMMIT POSITION 0 AS BEGIN "
        "IF (EXISTS(SELECT 1 FROM T_VALOR WHERE ID = 99)) THEN EXCEPTION E_RECUSA; END"));
}

void TstConexao::init()
{
    Conexao c;
    c.setDatabase(m_banco);
    // No Transacao is open here, so each statement is committed by itself. The sequences are not
    // put back, which is why the tests compare their values with earlier ones and not with fixed
    // numbers.
    c.executar(QStringLiteral("DELETE FROM T_VALOR"));
    c.executar(QStringLiteral("DELETE FROM T_AUTO"));
}

void TstConexao::textoAcentuado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("acentos e travessão") << "Ação – Município";
    // These characters lie in the range where WIN1252 and Latin-1 differ: € is byte 0x80 in
    // WIN1252 and has no code in Latin-1. A plain Latin-1 conversion would pass the next row but
    // lose these.
    QTest::newRow("faixa 0x80") << "€ “aspas” ‘simples’ … • ™ Š œ";
    QTest::newRow("latin-1") << "ÀÉÎÕÜ çñ ß ÿ ª º °";
    // Needs the doubling done by literal(); as a parameter the apostrophe goes in as it is.
    QTest::newRow("apóstrofo") << "d'água";
    QTest::newRow("quebra de linha") << "linha 1\r\nlinha 2";
    // Must be stored as an empty string and not as null: a null would not match TEXTO = :TEXTO and
    // the two rows would not be found.
    QTest::newRow("vazio") << "";
}

void TstConexao::textoAcentuado()
{
    QFETCH(QString, texto);
    Conexao c;
    c.setDatabase(m_banco);
    // executar() returns the number of rows affected, here the one inserted.
    QCOMPARE(c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (:ID, :TEXTO)"),
                        {{QStringLiteral("ID"), 1}, {QStringLiteral("TEXTO"), texto}}),
             qint64(1));
    // the same text written inside the statement itself
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (2, %1)").arg(literal(texto)));

    // Row 1 came in as a parameter and row 2 as a literal. Finding both with one parameter shows
    // that the two routes store equal text. OCTET_LENGTH gives the stored size: "Ação – Município"
    // takes 16 bytes for its 16 characters, where UTF-8 would take 21.
    const PacoteDados p = c.consultar(
        QStringLiteral("SELECT ID, TEXTO, OCTET_LENGTH(TEXTO) FROM T_VALOR WHERE TEXTO = :TEXTO ORDER BY ID"),
        {{QStringLiteral("TEXTO"), texto}});
    QCOMPARE(p.linhas.size(), 2);
    for (const QVariantList& l : p.linhas) {
        // The type is checked as well as the value, since toString() would also convert a byte
        // array or an invalid variant without complaint.
        QCOMPARE(l[1].typeId(), QMetaType::QString);
        QCOMPARE(l[1].toString(), texto);
        // stored as WIN1252: one byte per character
        QCOMPARE(l[2].toLongLong(), qint64(texto.size()));
    }

    // and another connection reads it the same
    Conexao outra;
    outra.setDatabase(m_banco);
    QCOMPARE(escalar(outra, QStringLiteral("SELECT TEXTO FROM T_VALOR WHERE ID = 1")).toString(), texto);
}

void TstConexao::foraDoWin1252_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("caractere");
    // When it isn't "literal" the value is put into the SQL as a column name, so it must be a real
    // text column of T_VALOR.
    QTest::addColumn<QString>("via"); // a literal in the SQL text, or the parameter of a column

    QTest::newRow("boneco de neve, parâmetro") << "Neve ☃" << "☃" << "TEXTO";
    QTest::newRow("boneco de neve, literal") << "Neve ☃" << "☃" << "literal";
    QTest::newRow("chinês, parâmetro de memo") << "Município 中" << "中" << "MEMO";
    // Outside the basic plane, so QString holds it as two code units. The message has to show the
    // whole pair, not half of it.
    QTest::newRow("emoji, literal") << "ok 😀" << "😀" << "literal";
}

void TstConexao::foraDoWin1252()
{
    QFETCH(QString, texto);
    QFETCH(QString, caractere);
    QFETCH(QString, via);

    Conexao c;
    c.setDatabase(m_banco);
    try {
        // The literal route makes the statement text itself impossible to convert; the other keeps
        // the statement plain ASCII and leaves the bad character to the parameter alone.
        if (via == QLatin1String("literal"))
            c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (1, %1)").arg(literal(texto)));
        else
            c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, FIXO, %1) VALUES (1, 'a', :VALOR)").arg(via),
                       {{QStringLiteral("VALOR"), texto}});
        // Reached only if no exception came; QFAIL records the failure and leaves the test.
        QFAIL("the text was written");
    } catch (const ErroConversao& e) {
        // The user has to be able to find the culprit, so the message must name the character as
        // well as the character set.
        QVERIFY2(e.mensagem().contains(caractere), qPrintable(e.mensagem()));
        QVERIFY2(e.mensagem().contains(QLatin1String("WIN1252")), qPrintable(e.mensagem()));
    }
    // The failed conversion must not leave a transaction open behind it, nor a row with the other
    // columns filled.
    QVERIFY(!c.emTransacao());
    QCOMPARE(conta(c, QStringLiteral("T_VALOR")), qint64(0));
    // the connection goes on working
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (1, 'ok')"));
    QCOMPARE(conta(c, QStringLiteral("T_VALOR")), qint64(1));
}

void TstConexao::textoFixo_data()
{
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<bool>("corta");
    QTest::addColumn<QString>("lido");

    // FIXO is CHAR(10), so "AB" comes back with eight blanks after it unless the connection cuts
    // them.
    QTest::newRow("completa com brancos") << "AB" << false << "AB        ";
    QTest::newRow("corta os brancos") << "AB" << true << "AB";
    // The width counts characters: the four of "Ação" get six blanks, although the word would be
    // six bytes long in UTF-8.
    QTest::newRow("acentos completados") << "Ação" << false << "Ação      ";
    QTest::newRow("acentos cortados") << "Ação" << true << "Ação";
    // Only blanks at the end go. The one after the x can't be told from padding and is lost too,
    // while the two in front stay.
    QTest::newRow("brancos à esquerda ficam") << "  x " << true << "  x";
    QTest::newRow("cheio") << "0123456789" << false << "0123456789";
    QTest::newRow("vazio completado") << "" << false << "          ";
    QTest::newRow("vazio cortado") << "" << true << "";
}

void TstConexao::textoFixo()
{
    QFETCH(QString, gravado);
    QFETCH(bool, corta);
    QFETCH(QString, lido);

    Conexao c;
    c.setDatabase(m_banco);
    // The setting belongs to the connection and is made before the query whose text it shapes.
    c.setCortaTextoFixo(corta);
    // One parameter feeds both columns, so the same text can be compared as fixed and as variable
    // length.
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, FIXO, TEXTO) VALUES (1, :T, :T)"),
               {{QStringLiteral("T"), gravado}});
    const PacoteDados p = c.consultar(QStringLiteral("SELECT FIXO, TEXTO FROM T_VALOR"));
    QCOMPARE(p.linhas.first()[0].toString(), lido);
    // variable-length text is never cut
    QCOMPARE(p.linhas.first()[1].toString(), gravado);
    // The field description still says fixed and ten wide when the blanks are cut: the setting
    // changes the values, not the metadata.
    QVERIFY(p.campos[0].fixo);
    QCOMPARE(p.campos[0].tamanho, 10);
    QVERIFY(!p.campos[1].fixo);
}

void TstConexao::numerico_data()
{
    // A QVariant column lets one test take Decimal, int, double and string values, all of which
    // must end up as the same column type.
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("lido");

    // The first argument is the number without its point and the second the count of decimals: 10
    // with 2 decimals is 0.10.
    QTest::newRow("décimos") << QVariant::fromValue(Decimal(10, 2)) << "0.10";
    QTest::newRow("treze dígitos inteiros") << QVariant::fromValue(Decimal::deTexto("1234567890123.45"))
                                           << "1234567890123.45";
    QTest::newRow("negativo") << QVariant::fromValue(Decimal(-1, 2)) << "-0.01";
    // Uses all fifteen digits of NUMERIC(15,2), thirteen before the point and two after.
    QTest::newRow("maior negativo") << QVariant::fromValue(Decimal::deTexto("-9999999999999.99"))
                                    << "-9999999999999.99";
    // 15 with one decimal is 1.5; it has to be rescaled to the column's two decimals, not stored
    // as the digits 15, which would read 0.15.
    QTest::newRow("outra escala") << QVariant::fromValue(Decimal(15, 1)) << "1.50";
    QTest::newRow("inteiro") << QVariant(7) << "7.00";
    // 0.1 has no exact binary form, so the value must be rounded to the column's scale on the way
    // in.
    QTest::newRow("double") << QVariant(0.1) << "0.10";
    QTest::newRow("texto") << QVariant(QStringLiteral("99.99")) << "99.99";
}

void TstConexao::numerico()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, lido);

    Conexao c;
    c.setDatabase(m_banco);
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, VALOR) VALUES (1, :V)"), {{QStringLiteral("V"), valor}});
    const PacoteDados p = c.consultar(QStringLiteral("SELECT VALOR FROM T_VALOR"));
    // Whatever type was written, the column decides what is read: a Decimal of scale 2.
    QCOMPARE(p.campos[0].tipo, TipoCampo::Decimal);
    QCOMPARE(p.campos[0].escala, 2);
    // Kept as the variant that was read, so that the lookup below binds exactly what the query
    // returned, with no conversion by the test.
    const QVariant v = p.linhas.first().first();
    QCOMPARE(v.metaType(), QMetaType::fromType<Decimal>());
    QCOMPARE(v.value<Decimal>().escala(), 2);
    QCOMPARE(v.value<Decimal>().paraTexto(), lido);
    // and it finds its own row when given back as a parameter
    QCOMPARE(escalar(c, QStringLiteral("SELECT COUNT(*) FROM T_VALOR WHERE VALOR = :V"), {{QStringLiteral("V"), v}})
                 .toLongLong(),
             qint64(1));
}

// Adds 0.10 and 0.20 and asks for exactly 0.30. Passing through double anywhere would risk the
// familiar 0.30000000000000004.
void TstConexao::somaExata()
{
    Conexao c;
    c.setDatabase(m_banco);
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, VALOR) VALUES (1, 0.10)"));
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, VALOR) VALUES (2, :V)"),
               {{QStringLiteral("V"), QVariant::fromValue(Decimal(20, 2))}});
    const QVariant soma = escalar(c, QStringLiteral("SELECT SUM(VALOR) FROM T_VALOR"));
    QCOMPARE(soma.metaType(), QMetaType::fromType<Decimal>());
    QVERIFY(soma.value<Decimal>() == Decimal(30, 2));
    QCOMPARE(soma.value<Decimal>().paraTexto(), QStringLiteral("0.30"));

    // The same sum without a table column behind it, so the scale has to come from the
    // expression's own description. RDB$DATABASE is Firebird's system table of one row, used to
    // select a bare expression.
    const QVariant expressao = escalar(
        c, QStringLiteral("SELECT CAST(0.10 AS NUMERIC(15,2)) + CAST(0.20 AS NUMERIC(15,2)) FROM RDB$DATABASE"));
    QVERIFY(expressao.value<Decimal>() == Decimal(30, 2));
}

void TstConexao::erroBanco_data()
{
    QTest::addColumn<QString>("sql");
    // The column is long, so the codes below carry the L suffix: Qt Test requires the type of the
    // data to match that of the column.
    QTest::addColumn<long>("codigo");
    QTest::addColumn<QString>("trecho");

    // Collides with the row 1 that erroBanco() inserts before it runs the statement.
    QTest::newRow("chave primária") << "INSERT INTO T_VALOR (ID) VALUES (1)" << 335544665L << "PRIMARY or UNIQUE KEY";
    QTest::newRow("tabela inexistente") << "SELECT * FROM NAO_EXISTE" << 335544569L << "NAO_EXISTE";
    // A code of 5 keeps the trigger out of the way, so the null NOME is the only thing wrong with
    // the row.
    QTest::newRow("não nulo") << "INSERT INTO T_AUTO (CODIGO, NOME) VALUES (5, NULL)" << 335544347L << "NOME";
    // Eleven characters for a column of ten. An UPDATE fails this way only if it finds a row,
    // which the test supplies.
    QTest::newRow("texto longo demais") << "UPDATE T_VALOR SET FIXO = 'ABCDEFGHIJK'" << 335544321L << "truncation";
}

void TstConexao::erroBanco()
{
    QFETCH(QString, sql);
    QFETCH(long, codigo);
    QFETCH(QString, trecho);

    Conexao c;
    c.setDatabase(m_banco);
    // Committed on its own before the failing statement, so the count of 1 at the end tells that
    // the error neither added a row nor undid this one.
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID) VALUES (1)"));
    try {
        c.executar(sql);
        QFAIL("no error");
    } catch (const ErroBanco& e) {
        QCOMPARE(e.codigo(), codigo);
        QVERIFY(!e.linhas().isEmpty());
        // The fragment is looked for in the joined lines, because the database reports an error in
        // several parts and the telling name may be in any of them.
        QVERIFY2(e.linhas().join(QLatin1Char('\n')).contains(trecho), qPrintable(e.mensagem()));
        QCOMPARE(e.mensagem(), e.linhas().join(QLatin1Char('\n')));
        // The error carries the statement exactly as it was given to executar().
        QCOMPARE(e.sql(), sql);
    }
    // A statement outside a Transacao must clean up after itself when it fails.
    QVERIFY(!c.emTransacao());
    QCOMPARE(conta(c, QStringLiteral("T_VALOR")), qint64(1));
}

void TstConexao::parametrosNomeados()
{
    Conexao c;
    c.setDatabase(m_banco);
    // Without this FIXO would read back as "Zé" and eight blanks, and the comparison with the same
    // text would fail.
    c.setCortaTextoFixo(true);

    // one name used twice, given with another case
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO, FIXO) VALUES (:ID, :NOME, :NOME)"),
               {{QStringLiteral("id"), 1}, {QStringLiteral("Nome"), QStringLiteral("Zé")}});
    PacoteDados p = c.consultar(QStringLiteral("SELECT TEXTO, FIXO FROM T_VALOR WHERE ID = :ID"),
                                {{QStringLiteral("ID"), 1}});
    QCOMPARE(p.linhas.first()[0].toString(), QStringLiteral("Zé"));
    QCOMPARE(p.linhas.first()[1].toString(), QStringLiteral("Zé"));

    // names inside quotes and comments are not parameters
    p = c.consultar(QStringLiteral("SELECT ':NOME', \":X\".ID FROM T_VALOR \":X\" /* :Y */ WHERE ID = :ID -- :Z\n"),
                    {{QStringLiteral("ID"), 1}});
    // Only ID was given a value. Had :NOME, :X, :Y or :Z been taken for a parameter, the query
    // would have failed for want of a value, as the last case of this test shows.
    QCOMPARE(p.linhas.size(), 1);
    QCOMPARE(p.linhas.first()[0].toString(), QStringLiteral(":NOME"));

    // an invalid value writes a null
    c.executar(QStringLiteral("UPDATE T_VALOR SET TEXTO = :T WHERE ID = :ID"),
               {{QStringLiteral("T"), QVariant()}, {QStringLiteral("ID"), 1}});
    // A null in the database is read as an invalid QVariant, which keeps it apart from an empty
    // string.
    QVERIFY(!escalar(c, QStringLiteral("SELECT TEXTO FROM T_VALOR")).isValid());

    // many names (rows stored in one statement): each found whatever its
    // case and its place among the values, a value given again replacing it
    QStringList termos;
    Parametros muitos;
    // The statement names v0 to v39 in rising order and lower case, while the values go in as V39
    // down to V0. Each value equals the number in its name.
    for (int i = 0; i < 40; ++i) {
        termos.append(QStringLiteral("CAST(:v%1 AS INTEGER)").arg(i));
        muitos.definir(QStringLiteral("V%1").arg(39 - i), 39 - i);
    }
    // Given in lower case after V7 was set in upper case, so it must replace the 7 and not stand
    // beside it.
    muitos.definir(QStringLiteral("v7"), 1007);
    // The numbers 0 to 39 add up to 780; putting 1007 in place of 7 adds 1000, which makes 1780.
    QCOMPARE(escalar(c, QStringLiteral("SELECT ") + termos.join(QStringLiteral(" + ")) + QStringLiteral(" FROM RDB$DATABASE"),
                     muitos)
                 .toInt(),
             780 + 1000);

    // a name without a value is an error before anything runs
    try {
        // ID = 1 alone would match the existing row, so if the statement ran with FALTA as null
        // the row would be gone and the count below would show it.
        c.executar(QStringLiteral("DELETE FROM T_VALOR WHERE ID = :ID OR TEXTO = :FALTA"), {{QStringLiteral("ID"), 1}});
        QFAIL("ran without a value for FALTA");
    } catch (const ErroDataSet& e) {
        QVERIFY2(e.mensagem().contains(QLatin1String("FALTA")), qPrintable(e.mensagem()));
    }
    QCOMPARE(conta(c, QStringLiteral("T_VALOR")), qint64(1));
}

void TstConexao::blobs_data()
{
    QTest::addColumn<QString>("memo");
    QTest::addColumn<QByteArray>("binario");

    QTest::newRow("vazios") << "" << QByteArray("");
    // The length is given because the data holds a zero byte, at which a constructor from a plain
    // C string would stop.
    QTest::newRow("curtos") << "linha 1\r\nação – 2\r\n" << QByteArray("\x00\x01\xFF\r\n\x80", 6);

    // Each line ends with the size reached so far, so no two lines are alike and a piece lost,
    // repeated or out of order shows in the comparison.
    QString memo;
    while (memo.size() < 100000)
        memo += QStringLiteral("Município – ação nº %1\r\n").arg(memo.size());
    // Steps of 7 modulo 256 pass through all 256 byte values before repeating, since 7 and 256
    // share no factor.
    QByteArray binario;
    for (int i = 0; i < 70000; ++i)
        binario.append(char(i * 7 % 256));
    // A Firebird blob segment has a 16-bit length, at most 65535 bytes. Both values are longer, so
    // they must be written and read in more than one piece.
    QTest::newRow("maiores que um segmento") << memo << binario;
}

void TstConexao::blobs()
{
    QFETCH(QString, memo);
    QFETCH(QByteArray, binario);

    Conexao c;
    c.setDatabase(m_banco);
    c.executar(QStringLiteral("INSERT INTO T_VALOR (ID, MEMO, BIN) VALUES (1, :MEMO, :BIN)"),
               {{QStringLiteral("MEMO"), memo}, {QStringLiteral("BIN"), binario}});
    const PacoteDados p = c.consultar(QStringLiteral("SELECT MEMO, BIN, OCTET_LENGTH(MEMO) FROM T_VALOR"));
    // The blob's subtype decides the type: text becomes a Memo read as QString, binary a Blob read
    // as QByteArray with its bytes untouched.
    QCOMPARE(p.campos[0].tipo, TipoCampo::Memo);
    QCOMPARE(p.campos[1].tipo, TipoCampo::Blob);
    const QVariantList& l = p.linhas.first();
    // For the empty row this also tells an empty memo from a null one, which would come back as an
    // invalid variant.
    QCOMPARE(l[0].typeId(), QMetaType::QString);
    QCOMPARE(l[0].toString(), memo);
    // Memos are stored in WIN1252 too: as many bytes as characters, even with the accents and the
    // dash.
    QCOMPARE(l[2].toLongLong(), qint64(memo.size()));
    QCOMPARE(l[1].typeId(), QMetaType::QByteArray);
    QCOMPARE(l[1].toByteArray(), binario);
}

void TstConexao::transacoes_data()
{
    QTest::addColumn<Fim>("fim");
    // Serves twice: whether the two rows survive, and the one value that the aoTerminar callback
    // must have received.
    QTest::addColumn<bool>("fica");

    QTest::newRow("destruída sem confirmar") << Fim::Destruida << false;
    QTest::newRow("confirmada") << Fim::Confirmada << true;
    // a joined unit neither commits nor rolls back: the outer one decides
    QTest::newRow("aninhada confirmada, externa destruída") << Fim::AninhadaConfirmadaExternaDestruida << false;
    QTest::newRow("aninhada destruída, externa confirmada") << Fim::AninhadaDestruidaExternaConfirmada << true;
    QTest::newRow("commit recusado") << Fim::CommitRecusado << false;
}

void TstConexao::transacoes()
{
    QFETCH(Fim, fim);
    QFETCH(bool, fica);

    // outra is a second attachment that looks on from outside; it never takes part in the
    // transaction of c.
    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    // The work common to all the endings. A failed check in here leaves only the lambda, not the
    // test, but the failure is still recorded.
    const auto trabalho = [&] {
        QVERIFY(c.emTransacao());
        c.executar(QStringLiteral("INSERT INTO T_VALOR (ID) VALUES (1)"));
        c.executar(QStringLiteral("INSERT INTO T_VALOR (ID) VALUES (2)"));
        // seen inside, not outside
        QCOMPARE(conta(c, QStringLiteral("T_VALOR")), qint64(2));
        QCOMPARE(conta(outra, QStringLiteral("T_VALOR")), qint64(0));
    };
    QList<bool> avisos; // what aoTerminar was told
    // Each case has its own block, so its Transacao objects are destroyed before the checks after
    // the switch. Those checks see the final state, with commit or rollback done.
    switch (fim) {
    case Fim::Destruida:
    case Fim::Confirmada: {
        Transacao t(c);
        QVERIFY(!t.aninhada());
        t.aoTerminar([&avisos](bool confirmada) { avisos.append(confirmada); });
        trabalho();
        // If confirma() isn't called, the end of the block destroys the unit and rolls it back.
        if (fim == Fim::Confirmada)
            t.confirma();
        break;
    }
    case Fim::AninhadaConfirmadaExternaDestruida:
    case Fim::AninhadaDestruidaExternaConfirmada: {
        // Declared outside the inner block so that it outlives interna. Both work on the same
        // connection, and the second finds the transaction already open.
        Transacao externa(c);
        {
            Transacao interna(c);
            QVERIFY(interna.aninhada());
            // Registered on the inner unit, yet it must wait for the outer one to end, since only
            // then is it known whether the rows stay.
            interna.aoTerminar([&avisos](bool confirmada) { avisos.append(confirmada); });
            trabalho();
            if (fim == Fim::AninhadaConfirmadaExternaDestruida)
                interna.confirma();
        }
        // the inner unit's end changed nothing
        QVERIFY(c.emTransacao());
        QVERIFY(avisos.isEmpty());
        QCOMPARE(conta(c, QStringLiteral("T_VALOR")), qint64(2));
        // In the other nested case the outer unit is left unconfirmed and takes the rows with it,
        // although the inner one was confirmed.
        if (fim == Fim::AninhadaDestruidaExternaConfirmada)
            externa.confirma();
        break;
    }
    case Fim::CommitRecusado: {
        Transacao t(c);
        t.aoTerminar([&avisos](bool confirmada) { avisos.append(confirmada); });
        trabalho();
        // The row that makes the T_RECUSA trigger raise its exception when the commit is tried.
        c.executar(QStringLiteral("INSERT INTO T_VALOR (ID) VALUES (99)"));
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t.confirma());
        // still open: the destructor rolls it back
        QVERIFY(c.emTransacao());
        // A refused commit isn't an end yet: the callback is told false only when the destructor
        // rolls back.
        QVERIFY(avisos.isEmpty());
        break;
    }
    }
    QVERIFY(!c.emTransacao());
    // Compares the whole list, so a callback called twice fails just like one not called or one
    // given the wrong value.
    QCOMPARE(avisos, QList<bool>{fica});
    const qint64 esperado = fica ? 2 : 0;
    QCOMPARE(conta(c, QStringLiteral("T_VALOR")), esperado);
    // The outer connection must agree with c, which shows that the rows were really committed or
    // really gone.
    QCOMPARE(conta(outra, QStringLiteral("T_VALOR")), esperado);
}

void TstConexao::variasConexoes()
{
    Conexao a, b;
    a.setDatabase(m_banco);
    b.setDatabase(m_banco);
    a.conectar();
    b.conectar();
    // Both are open at once, each with its own attachment to the same database.
    QVERIFY(a.conectado() && b.conectado());

    a.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (1, 'de A')"));
    // A wrote without a Transacao, so the row is already committed and B can read it.
    QCOMPARE(escalar(b, QStringLiteral("SELECT TEXTO FROM T_VALOR WHERE ID = 1")).toString(), QStringLiteral("de A"));
    b.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (2, 'de B')"));
    QCOMPARE(escalar(a, QStringLiteral("SELECT TEXTO FROM T_VALOR WHERE ID = 2")).toString(), QStringLiteral("de B"));

    // read committed: A's running transaction sees what B commits meanwhile
    auto deA = std::make_unique<Transacao>(a);
    QCOMPARE(conta(a, QStringLiteral("T_VALOR")), qint64(2));
    b.executar(QStringLiteral("INSERT INTO T_VALOR (ID, TEXTO) VALUES (3, 'de B')"));
    // The count goes from 2 to 3 inside one transaction of A, with nothing restarted.
    QCOMPARE(conta(a, QStringLiteral("T_VALOR")), qint64(3));
    {
        Transacao deB(b);
        b.executar(QStringLiteral("UPDATE T_VALOR SET TEXTO = 'mudou' WHERE ID = 1"));
        // While B's update is pending, A gets the last committed version at once; it neither sees
        // the new text nor waits for B.
        QCOMPARE(escalar(a, QStringLiteral("SELECT TEXTO FROM T_VALOR WHERE ID = 1")).toString(), QStringLiteral("de A"));
        deB.confirma();
    }
    QCOMPARE(escalar(a, QStringLiteral("SELECT TEXTO FROM T_VALOR WHERE ID = 1")).toString(), QStringLiteral("mudou"));
    // Ends A's unit without confirming. It only read, so the three rows stay.
    deA.reset();
    QCOMPARE(conta(a, QStringLiteral("T_VALOR")), qint64(3));
}

void TstConexao::antesDeConectar()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Conexao c;
    // No file is ever made at this path. Opening can succeed only because the hook puts another
    // database in its place.
    c.setDatabase(dir.filePath(QStringLiteral("outro.fdb")));
    int vezes = 0;
    // The hook receives the connection itself and may still change its database: the path is read
    // after the hook has run.
    c.antesDeConectar = [&](Conexao& conexao) {
        ++vezes;
        conexao.setDatabase(m_banco);
    };

    c.conectar();
    QCOMPARE(vezes, 1);
    QCOMPARE(c.database(), m_banco);
    c.conectar(); // already open: nothing to do
    QCOMPARE(vezes, 1);
    c.desconectar();
    QVERIFY(!c.conectado());
    // Closing doesn't use up the hook: it is called again for this opening, which the query itself
    // brings about.
    c.consultar(QStringLiteral("SELECT 1 FROM RDB$DATABASE")); // opens on demand
    QCOMPARE(vezes, 2);
    // Closing doesn't call the hook and opening does, so the pair adds one to the count.
    c.setConectado(false);
    c.setConectado(true);
    QCOMPARE(vezes, 3);

    // a hook that throws stops the opening
    Conexao recusada;
    // The path is a good one, so only the hook can be what keeps the connection closed.
    recusada.setDatabase(m_banco);
    recusada.antesDeConectar = [](Conexao&) { throw Excecao(QStringLiteral("recusada")); };
    QVERIFY_THROWS_EXCEPTION(Excecao, recusada.conectar());
    QVERIFY(!recusada.conectado());
}

void TstConexao::bancoInexistente_data()
{
    QTest::addColumn<QString>("nome");
    // Null and empty differ here: the test writes a file whenever the array isn't null.
    QTest::addColumn<QByteArray>("conteudo"); // null: no file at all

    QTest::newRow("arquivo inexistente") << "nada.fdb" << QByteArray();
    QTest::newRow("pasta inexistente") << "sem/pasta/nada.fdb" << QByteArray();
    QTest::newRow("arquivo que não é banco") << "texto.fdb" << QByteArray(20000, 'x');
}

void TstConexao::bancoInexistente()
{
    QFETCH(QString, nome);
    QFETCH(QByteArray, conteudo);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString caminho = dir.filePath(nome);
    // The inner block closes the file, and so flushes it, before the database is asked to open it.
    if (!conteudo.isNull()) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }

    Conexao c;
    c.setDatabase(caminho);
    try {
        c.conectar();
        QFAIL("connected");
    } catch (const ErroBanco& e) {
        // The failure comes from the database and has its code, unlike the names refused in
        // geradorNomeInvalido(), whose code is 0.
        QVERIFY(e.codigo() != 0);
        QVERIFY(!e.linhas().isEmpty());
    }
    QVERIFY(!c.conectado());
    // testaAbertura() answers false for the same path where conectar() throws.
    QVERIFY(!Conexao::testaAbertura(caminho));
    // The file exists only if the test wrote it: a failed opening must not leave a new one behind.
    QCOMPARE(QFile::exists(caminho), !conteudo.isNull());
    QVERIFY(Conexao::testaAbertura(m_banco));
}

void TstConexao::gerador()
{
    Conexao c;
    c.setDatabase(m_banco);
    const qint64 v1 = c.gerador(QStringLiteral("G_TESTE"));
    const qint64 v2 = c.gerador(QStringLiteral("G_TESTE"));
    // The step is 1 when none is given.
    QCOMPARE(v2, v1 + 1);
    // The name is found whatever its case, and the result is the value after the step: v2 + 10.
    QCOMPARE(c.gerador(QStringLiteral("g_teste"), 10), v2 + 10);
    // A step of 0 reads the current value without moving the sequence, which geradorNomeInvalido()
    // relies on.
    QCOMPARE(c.gerador(QStringLiteral("G_TESTE"), 0), v2 + 10);

    // a value taken inside a rolled back transaction is not given again
    qint64 v3 = 0;
    {
        // Destroyed without confirma(), so it rolls back; sequences stand outside transactions and
        // keep their new value.
        Transacao desfeita(c);
        v3 = c.gerador(QStringLiteral("G_TESTE"));
    }
    QVERIFY(c.gerador(QStringLiteral("G_TESTE")) > v3);
}

void TstConexao::geradorNomeInvalido_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("vazio") << "";
    QTest::newRow("começa com dígito") << "1G";
    QTest::newRow("com espaço") << "G TESTE";
    // Quotes are refused even around the name of a sequence that exists.
    QTest::newRow("entre aspas") << "\"G_TESTE\"";
    // Pasted into a query as it is, this would end the call early and bring in a statement of its
    // own.
    QTest::newRow("outro comando") << "G_TESTE, 1) FROM RDB$DATABASE; DELETE FROM T_VALOR --";
    QTest::newRow("expressão") << "G_TESTE + 1";
}

void TstConexao::geradorNomeInvalido()
{
    QFETCH(QString, nome);
    Conexao c;
    c.setDatabase(m_banco);
    // Read with step 0, to be compared at the end: a refused name must not have moved the
    // sequence.
    const qint64 antes = c.gerador(QStringLiteral("G_TESTE"), 0);
    try {
        c.gerador(nome);
        QFAIL("accepted");
    } catch (const ErroBanco& e) {
        // A code of 0 means that the name was refused before reaching the database, which would
        // have given a code of its own.
        QCOMPARE(e.codigo(), 0L);
        QVERIFY2(e.mensagem().contains(nome), qPrintable(e.mensagem()));
    }
    QCOMPARE(c.gerador(QStringLiteral("G_TESTE"), 0), antes);
}

void TstConexao::executarRetornando()
{
    Conexao c;
    c.setDatabase(m_banco);
    // The 0 makes the trigger draw a code from G_AUTO. RETURNING gives the row as stored, so the
    // code comes back without a second query.
    const QString insere = QStringLiteral("INSERT INTO T_AUTO (CODIGO, NOME) VALUES (0, :NOME) RETURNING CODIGO, NOME");
    ListaCampos campos;
    // The last argument is optional and receives the descriptions of the returned fields, in the
    // order of the RETURNING list.
    const QVariantList r1 = c.executarRetornando(insere, {{QStringLiteral("NOME"), QStringLiteral("Ação")}}, &campos);
    QCOMPARE(r1.size(), 2);
    QCOMPARE(campos.size(), 2);
    QCOMPARE(campos[0].nome, QStringLiteral("CODIGO"));
    QCOMPARE(campos[1].nome, QStringLiteral("NOME"));
    QVERIFY(r1[0].toLongLong() > 0);
    QCOMPARE(r1[1].toString(), QStringLiteral("Ação"));

    const QVariantList r2 = c.executarRetornando(insere, {{QStringLiteral("NOME"), QStringLiteral("Outro")}});
    // Asks only for a greater code, not for the next one, as a sequence may leave gaps.
    QVERIFY(r2[0].toLongLong() > r1[0].toLongLong());
    QCOMPARE(escalar(c, QStringLiteral("SELECT NOME FROM T_AUTO WHERE CODIGO = :C"), {{QStringLiteral("C"), r2[0]}})
                 .toString(),
             QStringLiteral("Outro"));

    const QVariantList alterado = c.executarRetornando(
        QStringLiteral("UPDATE T_AUTO SET NOME = 'Novo' WHERE CODIGO = :C RETURNING CODIGO, NOME"),
        {{QStringLiteral("C"), r1[0]}});
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    QCOMPARE(alterado, (QVariantList{r1[0], QStringLiteral("Novo")}));

    // no row changed: no row returned
    const QVariantList nenhum = c.executarRetornando(
        QStringLiteral("UPDATE T_AUTO SET NOME = 'x' WHERE CODIGO = -1 RETURNING CODIGO, NOME"));
    QVERIFY2(nenhum.isEmpty(), qPrintable(QStringLiteral("%1 values").arg(nenhum.size())));
}

void TstConexao::anexoEncerrado_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("direto");     // executarDireto instead of executar
    QTest::addColumn<bool>("transacao");  // the attachment ends inside an explicit transaction

    QTest::newRow("consulta") << "SELECT COUNT(*) FROM T_VALOR" << false << false;
    QTest::newRow("gravação") << "INSERT INTO T_VALOR (ID) VALUES (9)" << false << false;
    QTest::newRow("comando direto") << "CREATE SEQUENCE G_PERDIDA" << true << false;
    QTest::newRow("gravação dentro de uma transação") << "INSERT INTO T_VALOR (ID) VALUES (9)" << false << true;
}

void TstConexao::anexoEncerrado()
{
    QFETCH(QString, sql);
    QFETCH(bool, direto);
    QFETCH(bool, transacao);

    Conexao c;
    c.setDatabase(m_banco);
    c.conectar();
    // Noted while the attachment is alive: it tells encerraAnexo() which one to end, and later
    // shows that a new one took its place.
    const qint64 primeiro = anexoAtual(c);
    std::unique_ptr<Transacao> t;
    if (transacao) {
        t = std::make_unique<Transacao>(c);
        c.executar(QStringLiteral("INSERT INTO T_VALOR (ID) VALUES (1)"));
    }
    // Ended from outside, so c isn't told; it finds out when it next runs a statement.
    encerraAnexo(m_banco, primeiro);

    // Both branches of the conditional must have the same type, so the row count that executar()
    // returns is cast to void.
    const auto roda = [&] { direto ? c.executarDireto(sql) : void(c.executar(sql)); };
    try {
        roda();
        QFAIL("ran on an ended attachment");
    } catch (const ErroBanco& e) {
        QVERIFY2(e.conexaoPerdida(), qPrintable(QStringLiteral("%1: %2").arg(e.codigo()).arg(e.mensagem())));
        QVERIFY2(e.codigos().contains(335544856L), qPrintable(e.mensagem()));
    }
    // The error itself closes the connection; that is what lets the next use open a new one.
    QVERIFY(!c.conectado());

    if (transacao) {
        // the rest of that unit of work fails as well: on a new attachment it
        // would be committed piecemeal
        try {
            // Without the check for a lost unit this call would attach again and succeed, and row
            // 9 would be kept without row 1.
            roda();
            QFAIL("ran after its transaction was lost");
        } catch (const ErroBanco& e) {
            QVERIFY2(e.conexaoPerdida(), qPrintable(e.mensagem()));
        }
        QVERIFY(!c.conectado());
        // Confirming must fail too, or the caller would believe that row 1 had been saved.
        QVERIFY_THROWS_EXCEPTION(ErroBanco, t->confirma());
        // Destroying the unit is what frees the connection; up to here each use of it was refused.
        t.reset();
    }

    // the next use attaches anew
    roda();
    QVERIFY(c.conectado());
    QVERIFY(anexoAtual(c) != primeiro);
    QVERIFY(!c.emTransacao());
    Conexao outra;
    outra.setDatabase(m_banco);
    // nothing of the lost transaction was kept
    QCOMPARE(escalar(outra, QStringLiteral("SELECT COUNT(*) FROM T_VALOR WHERE ID = 1")).toLongLong(), qint64(0));
    // This time the sequence was really created. It is dropped because init() clears only the two
    // tables and the database is shared with the other tests.
    if (direto)
        outra.executarDireto(QStringLiteral("DROP SEQUENCE G_PERDIDA"));
}

void TstConexao::unidadeSemAnexo_data()
{
    QTest::addColumn<bool>("encerrado"); // the attachment ended from another one; else desconectar
    QTest::addColumn<bool>("aninhada");  // the rest of the work goes on in a joined unit
    QTest::newRow("anexo encerrado") << true << false;
    QTest::newRow("desconectada") << false << false;
    QTest::newRow("desconectada, unidade aninhada") << false << true;
}

void TstConexao::unidadeSemAnexo()
{
    QFETCH(bool, encerrado);
    QFETCH(bool, aninhada);
    const auto insere = [](Conexao& c, int id) {
        c.executar(QStringLiteral("INSERT INTO T_VALOR (ID) VALUES (:ID)"), {{QStringLiteral("ID"), id}});
    };
    // Passes only if the call throws an ErroBanco that reports a lost connection. QFAIL leaves
    // just the lambda, so the test goes on with the failure recorded.
    const auto exigePerda = [](const std::function<void()>& f, const char* oQue) {
        try {
            f();
            QFAIL(oQue);
        } catch (const ErroBanco& e) {
            QVERIFY2(e.conexaoPerdida(), qPrintable(QStringLiteral("%1: %2").arg(e.codigo()).arg(e.mensagem())));
        }
    };

    Conexao c;
    c.setDatabase(m_banco);
    auto t = std::make_unique<Transacao>(c);
    insere(c, 1);
    // Stays false for as long as the unit t exists, even with its transaction lost, and turns true
    // when t is destroyed.
    bool livre = false;
    c.quandoSemTransacao([&livre] { livre = true; });
    if (encerrado) {
        encerraAnexo(m_banco, anexoAtual(c));
        // An attachment ended from outside is noticed only on use, so a statement has to fail
        // first. With desconectar() the loss is known at once.
        exigePerda([&] { insere(c, 2); }, "ran on an ended attachment");
    } else {
        c.desconectar();
    }
    // closed and opened again, as the error handler's reconnect does
    c.desconectar();
    c.conectar();
    QVERIFY(c.conectado());
    // The new attachment has no transaction of its own, but t still lives and the connection goes
    // on counting itself as inside that unit.
    QVERIFY(c.emTransacao());
    std::unique_ptr<Transacao> interna;
    if (aninhada) {
        // Begun after the reconnection, it still joins the lost unit instead of starting a fresh
        // one, so it can't be used to get round the refusal.
        interna = std::make_unique<Transacao>(c);
        QVERIFY(interna->aninhada());
    }
    // the rest of the unit never runs on the new attachment
    exigePerda([&] { insere(c, 3); }, "part of a lost unit ran on a new attachment");
    // Each way of running a statement is tried on its own: executar(), executarDireto() and,
    // below, a Cursor, which must fail already in its constructor.
    exigePerda([&] { c.executarDireto(QStringLiteral("CREATE SEQUENCE G_UNIDADE_PERDIDA")); },
               "a statement of a lost unit ran on a new attachment");
    exigePerda([&] { Cursor cur(c, QStringLiteral("SELECT ID FROM T_VALOR")); }, "a lost unit read on a new attachment");
    // The inner unit goes before the outer one, the order in which nested scopes would end them.
    if (interna) {
        exigePerda([&] { interna->confirma(); }, "a joined unit of a lost one confirmed");
        interna.reset();
    }
    exigePerda([&] { t->confirma(); }, "a lost unit confirmed");
    // Failed confirmations don't end the unit, so the callback must still be waiting.
    QVERIFY(!livre);
    t.reset();

    // once the unit has ended the connection serves again
    QVERIFY(livre);
    QVERIFY(!c.emTransacao());
    Conexao outra;
    outra.setDatabase(m_banco);
    // Row 1 went with the old attachment, and rows 2 and 3 were refused, so nothing of the unit
    // was kept.
    QCOMPARE(conta(outra, QStringLiteral("T_VALOR")), qint64(0));
    // With the unit gone, the statement commits by itself again and the other connection sees the
    // row.
    insere(c, 4);
    QCOMPARE(conta(outra, QStringLiteral("T_VALOR")), qint64(1));
}

// Supplies a main() with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TstConexao)
#include "tst_conexao.moc"
