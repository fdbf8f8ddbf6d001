// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ajudasteste.h"
#include "bancoteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "decimal.h"
#include "excecoes.h"
#include "query.h"

#include <QTest>

#include <memory>

namespace {

// Tests how a forward-only cursor reads from a Firebird database, and how reading transactions
// behave around it. The suite builds one database with mixed column types and two stored
// procedures, then each test opens its own connections on it. Cursor results are checked against
// consultar, or against values worked out from the row number, and most cursor tests run once for
// each way of fetching. What the engine holds (transactions, prepared statements, rows produced)
// is read back through its monitoring tables and a session variable. The later tests cover which
// transaction a read runs in and what may write beside it.
const QString sqlTransacao = QStringLiteral("SELECT CURRENT_TRANSACTION AS T FROM RDB$DATABASE");

/// The transaction a read runs in, read through one of the connection's
/// query paths.
qint64 transacaoDaLeitura(Conexao& c, const QString& via)
{
    // The three names tested here pick a query path; another name, such as "consultar", falls
    // through to escalar at the end. The objects are local, so whatever they hold open is released
    // before the caller compares ids.
    if (via == QLatin1String("Query")) {
        Query q(&c);
        q.setSql(sqlTransacao);
        q.abrir();
        return q.campo(QStringLiteral("T")).inteiroLongo();
    }
    if (via == QLatin1String("ClientDataSet")) {
        ClientDataSet ds;
        ds.setConexao(&c);
        ds.setComandoSql(sqlTransacao);
        ds.abrir();
        return ds.campo(QStringLiteral("T")).inteiroLongo();
    }
    if (via == QLatin1String("Cursor")) {
        Cursor k(c, sqlTransacao);
        // RDB$DATABASE holds exactly one row, so a cursor without one is a failure. Transaction
        // ids are positive, so -1 cannot be mistaken for one.
        if (!k.proximo())
            return -1;
        return k.campo(QStringLiteral("T")).inteiroLongo();
    }
    return escalar(c, sqlTransacao).toLongLong();
}

/// Whether the engine holds the transaction as read-only.
bool somenteLeitura(Conexao& c, qint64 transacao)
{
    // Firebird fills the monitoring tables once per transaction and keeps that picture until the
    // transaction ends. Repeated checks inside one reading transaction would therefore show the
    // same state, even if the engine has moved on.
    return escalar(c, QStringLiteral("SELECT MON$READ_ONLY FROM MON$TRANSACTIONS WHERE MON$TRANSACTION_ID = :T"),
                   {{QStringLiteral("T"), transacao}})
               .toInt()
        == 1;
}

/// Statements the connection holds prepared whose text contains marca.
qint64 preparados(Conexao& c, const QString& marca)
{
    // The mark goes in as a parameter, so this query's own text does not contain it and the count
    // leaves itself out. The tests put the mark in an SQL comment, which the engine keeps as part
    // of the statement text.
    return escalar(c,
                   QStringLiteral("SELECT COUNT(*) FROM MON$STATEMENTS WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                  "AND MON$SQL_TEXT CONTAINING :M"),
                   {{QStringLiteral("M"), marca}})
        .toLongLong();
}

/// Read-only transactions open on the connection's attachment.
qint64 leiturasAbertas(Conexao& c)
{
    // Outside a TransacaoLeitura the count runs in a transaction that is not read-only, so it does
    // not count itself and the tests can expect 0. Inside one, the reading transaction would be
    // part of the number.
    return escalar(c, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE MON$ATTACHMENT_ID = "
                                     "CURRENT_CONNECTION AND MON$READ_ONLY = 1"))
        .toLongLong();
}

/// Values compared by type and content (Decimal by its digits).
void comparaValor(const QVariant& lido, const QVariant& esperado)
{
    // Type and null state are checked before content because comparing two QVariants may convert
    // between types, and a null string equals an empty one. A failed QCOMPARE returns from this
    // helper alone; the calling test goes on to its next value.
    QCOMPARE(lido.metaType(), esperado.metaType());
    QCOMPARE(lido.isNull(), esperado.isNull());
    if (esperado.userType() == qMetaTypeId<Decimal>())
        QCOMPARE(lido.value<Decimal>().paraTexto(), esperado.value<Decimal>().paraTexto());
    else
        QCOMPARE(lido, esperado);
}

/// Each row of a table once per way a cursor fetches: the rows asked for
/// one by one, and fetched ahead by a thread of the cursor's own.
template <class F>
void porLeitura(F linha)
{
    // The suffix starts with a blank because the row names append it directly, giving for example
    // "CHAR cortado (antecipada)". It also keeps the names of the two runs apart.
    linha(Cursor::Leitura::AoPedir, " (ao pedir)");
    linha(Cursor::Leitura::Antecipada, " (antecipada)");
}

/// Where a cursor reads, and how that ends under it.
enum class Onde { Propria, Leitura, Transacao };
// Desconectar ends the connection from its own side, AnexoEncerrado has the attachment closed by
// its number, and FimDaTransacao ends just the surrounding transaction while the attachment stays.
enum class Fim { Desconectar, AnexoEncerrado, FimDaTransacao };

} // namespace

// QTest keeps data columns in QVariant, so these enums are declared as metatypes for addColumn and
// QFETCH. The macro specialises a template of the global namespace, so it has to stand outside the
// anonymous one.
Q_DECLARE_METATYPE(Cursor::Leitura)
Q_DECLARE_METATYPE(Onde)
Q_DECLARE_METATYPE(Fim)

class TstCursor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase once and init before each data row of each test. It pairs a test
    // with its data by name, so a slot and its _data partner must be renamed together.
    void initTestCase();
    void init();

    void mesmasLinhasQueConsultar_data();
    void mesmasLinhasQueConsultar();
    void muitasLinhas_data();
    void muitasLinhas();
    void variosCursores_data();
    void variosCursores();
    void limpezaDoCache_data();
    void limpezaDoCache();
    void erroDaConsulta_data();
    void erroDaConsulta();
    void errosDeCampoEParametro();
    void cursorInterrompido_data();
    void cursorInterrompido();
    void antecipadaLidaDentroDaConexao();

    void umaTransacaoDeLeitura_data();
    void umaTransacaoDeLeitura();
    void leituraNaoGrava_data();
    void leituraNaoGrava();
    void escritasForaDaLeitura_data();
    void escritasForaDaLeitura();
    void transacaoDentroDaLeitura_data();
    void transacaoDentroDaLeitura();

private:
    // Owns the test installation for the whole run. m_banco is the database path taken from it,
    // and the connections in the tests open that same file.
    std::unique_ptr<InstalacaoTeste> m_inst;
    QString m_banco;
};

void TstCursor::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020, false);
    m_banco = m_inst->caminhos().bancoAno;
    Conexao c;
    c.setDatabase(m_banco);
    // One column per kind of type the conversions have to handle, with two NUMERIC scales and both
    // text and binary blobs. ID is the one required column, so the field descriptions are compared
    // with that flag both set and unset.
    c.executarDireto(QStringLiteral(
        "CREATE TABLE T_MISTO (ID INTEGER NOT NULL PRIMARY KEY, FIXO CHAR(10), TEXTO VARCHAR(60), "
        "VALOR NUMERIC(15,2), TAXA NUMERIC(4,1), GRANDE BIGINT, DATA DATE, MOMENTO TIMESTAMP, HORA TIME, "
        "MEMO BLOB SUB_TYPE TEXT, BIN BLOB SUB_TYPE BINARY, FRACAO DOUBLE PRECISION, FLAG BOOLEAN)"));
    c.executarDireto(QStringLiteral("CREATE TABLE T_GRAVADA (ID INTEGER NOT NULL PRIMARY KEY, ORIGEM VARCHAR(20))"));
    c.executarDireto(QStringLiteral("CREATE SEQUENCE G_CURSOR"));
    // rows made as they are fetched; the session variable tells how many the
    // engine has made so far
    c.executarDireto(QStringLiteral(
        "CREATE PROCEDURE P_CONTA (N INTEGER) RETURNS (I INTEGER, DOBRO BIGINT, ROTULO VARCHAR(20)) AS "
        "DECLARE X INTEGER; "
        "BEGIN I = 1; WHILE (I <= N) DO BEGIN DOBRO = I * 2; ROTULO = 'linha ' || I; "
        "X = RDB$SET_CONTEXT('USER_SESSION', 'PRODUZIDAS', I); SUSPEND; I = I + 1; END END"));
    // a query that writes
    c.executarDireto(QStringLiteral(
        "CREATE PROCEDURE P_GRAVA RETURNS (ID INTEGER) AS "
        "BEGIN ID = 1; INSERT INTO T_GRAVADA (ID, ORIGEM) VALUES (1, 'procedimento'); SUSPEND; END"));

    // Grows to at least 100000 characters, more than one blob segment can hold, so reading it back
    // takes several pieces. Each line carries the length reached so far, so a lost, repeated or
    // swapped piece changes the text.
    QString memo;
    while (memo.size() < 100000)
        memo += QStringLiteral("Município – ação nº %1\r\n").arg(memo.size());
    const QString insere = QStringLiteral(
        "INSERT INTO T_MISTO (ID, FIXO, TEXTO, VALOR, TAXA, GRANDE, DATA, MOMENTO, HORA, MEMO, BIN, FRACAO, FLAG) "
        "VALUES (:ID, :FIXO, :TEXTO, :VALOR, :TAXA, :GRANDE, :DATA, :MOMENTO, :HORA, :MEMO, :BIN, :FRACAO, :FLAG)");
    // Row 1 holds values that a narrower conversion would damage: 1234567890123.45 uses all 15
    // digits of NUMERIC(15,2), and 9000000000 does not fit in 32 bits. BIN starts with a zero
    // byte, so its length of 4 is passed explicitly; otherwise the array would end before its
    // first byte.
    c.executar(insere, {{QStringLiteral("ID"), 1},
                        {QStringLiteral("FIXO"), QStringLiteral("Ação")},
                        {QStringLiteral("TEXTO"), QStringLiteral("Município – nº 1 € “aspas”")},
                        {QStringLiteral("VALOR"), QVariant::fromValue(Decimal::deTexto("1234567890123.45"))},
                        {QStringLiteral("TAXA"), QVariant::fromValue(Decimal(25, 1))},
                        {QStringLiteral("GRANDE"), qint64(9000000000)},
                        {QStringLiteral("DATA"), QDate(2020, 2, 29)},
                        {QStringLiteral("MOMENTO"), QDateTime(QDate(2020, 3, 1), QTime(10, 20, 30, 400))},
                        {QStringLiteral("HORA"), QTime(8, 15)},
                        {QStringLiteral("MEMO"), QStringLiteral("linha 1\r\nação – 2")},
                        {QStringLiteral("BIN"), QByteArray("\x00\x01\xFF\x80", 4)},
                        {QStringLiteral("FRACAO"), 0.1},
                        {QStringLiteral("FLAG"), true}});
    // Row 2 is null in each column but the key. The names are set in a loop, so a column added to
    // T_MISTO and to the insert needs its name here too.
    Parametros nulos;
    for (const char* n : {"FIXO", "TEXTO", "VALOR", "TAXA", "GRANDE", "DATA", "MOMENTO", "HORA", "MEMO", "BIN",
                          "FRACAO", "FLAG"})
        nulos.definir(QString::fromLatin1(n), QVariant());
    nulos.definir(QStringLiteral("ID"), 2);
    c.executar(insere, nulos);
    // Row 3 holds the edges: blanks on both sides of a CHAR, empty text and empty binary, negative
    // and zero numbers, a date before 1900, the last millisecond of a day, and the long memo.
    c.executar(insere, {{QStringLiteral("ID"), 3},
                        {QStringLiteral("FIXO"), QStringLiteral("  x ")},
                        {QStringLiteral("TEXTO"), QString()},
                        {QStringLiteral("VALOR"), QVariant::fromValue(Decimal(-1, 2))},
                        {QStringLiteral("TAXA"), QVariant::fromValue(Decimal(0, 1))},
                        {QStringLiteral("GRANDE"), qint64(-1)},
                        {QStringLiteral("DATA"), QDate(1899, 12, 30)},
                        {QStringLiteral("MOMENTO"), QDateTime(QDate(2000, 1, 1), QTime(0, 0))},
                        {QStringLiteral("HORA"), QTime(23, 59, 59, 999)},
                        {QStringLiteral("MEMO"), memo},
                        {QStringLiteral("BIN"), QByteArray("")},
                        {QStringLiteral("FRACAO"), -2.5},
                        {QStringLiteral("FLAG"), false}});
}

// Empties T_GRAVADA before each data row. The tests insert fixed keys (1 or 7) and expect exact
// counts, so a row left by an earlier run would break the primary key or the count.
void TstCursor::init()
{
    Conexao c;
    c.setDatabase(m_banco);
    c.executar(QStringLiteral("DELETE FROM T_GRAVADA"));
}

void TstCursor::mesmasLinhasQueConsultar_data()
{
    QTest::addColumn<bool>("corta");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<Cursor::Leitura>("leitura");

    porLeitura([](Cursor::Leitura leitura, const char* como) {
        // The IDs are 1 to 3 and the query asks for those above minimo: 0 gives all three rows and
        // 10 gives none. The empty result still has its columns compared.
        QTest::addRow("CHAR completado%s", como) << false << 0 << 3 << leitura;
        QTest::addRow("CHAR cortado%s", como) << true << 0 << 3 << leitura;
        QTest::addRow("nenhuma linha%s", como) << false << 10 << 0 << leitura;
    });
}

void TstCursor::mesmasLinhasQueConsultar()
{
    QFETCH(bool, corta);
    QFETCH(int, minimo);
    QFETCH(int, linhas);
    QFETCH(Cursor::Leitura, leitura);

    Conexao c;
    c.setDatabase(m_banco);
    // Set before both reads, so that consultar and the cursor work under the same rule for CHAR
    // padding.
    c.setCortaTextoFixo(corta);
    // The three computed columns have no plain table column behind them, which exercises the
    // origin and size fields of the description. In row 2 DOBRO and JUNTO are null, because
    // arithmetic and || with a null operand give null.
    const QString sql = QStringLiteral(
        "SELECT M.*, M.VALOR * 2 AS DOBRO, CAST(M.FIXO AS CHAR(12)) AS LARGO, 'Ç' || M.TEXTO AS JUNTO "
        "FROM T_MISTO M WHERE M.ID > :MINIMO ORDER BY M.ID");
    // The name is in lower case while the SQL says :MINIMO, so the expected row counts also prove
    // that parameter names match without regard to case.
    const Parametros p{{QStringLiteral("minimo"), minimo}};
    const PacoteDados esperado = c.consultar(sql, p);
    QCOMPARE(esperado.linhas.size(), linhas);

    Cursor k(c, sql, p, leitura);
    const ListaCampos& campos = k.campos();
    // The sizes must agree before the loop, which uses the same index in both lists. QCOMPARE
    // leaves the test here if they do not.
    QCOMPARE(campos.size(), esperado.campos.size());
    for (int i = 0; i < campos.size(); ++i) {
        const CampoDef& a = campos[i];
        const CampoDef& b = esperado.campos[i];
        QCOMPARE(a.nome, b.nome);
        QCOMPARE(a.tipo, b.tipo);
        QCOMPARE(a.tamanho, b.tamanho);
        QCOMPARE(a.precisao, b.precisao);
        QCOMPARE(a.escala, b.escala);
        QCOMPARE(a.fixo, b.fixo);
        QCOMPARE(a.obrigatorio, b.obrigatorio);
        QCOMPARE(a.tabelaOrigem, b.tabelaOrigem);
        QCOMPARE(a.campoOrigem, b.campoOrigem);
        QCOMPARE(k.indice(a.nome.toLower()), i);
    }
    // indice answers -1 for an unknown name, whereas campo throws ErroDataSet for one, as
    // errosDeCampoEParametro checks.
    QCOMPARE(k.indice(QStringLiteral("NAO_HA")), -1);

    int lidas = 0;
    while (k.proximo()) {
        // Stops the test at a surplus row before it is used as an index past the end of the
        // expected list.
        QVERIFY(lidas < esperado.linhas.size());
        const QVariantList& linha = esperado.linhas[lidas];
        for (int i = 0; i < campos.size(); ++i) {
            const Valor v = k.campo(i);
            QCOMPARE(v.tipo(), campos[i].tipo);
            comparaValor(v.variante(), linha[i]);
            comparaValor(k.campo(campos[i].nome).variante(), linha[i]);
        }
        ++lidas;
    }
    QCOMPARE(lidas, linhas);
    // Asking again after the end gives false once more; it neither throws nor starts over.
    QVERIFY(!k.proximo());
    if (linhas > 0) {
        // the text that proves the conversions: accents, padding, scale
        QCOMPARE(esperado.linhas[0][k.indice(QStringLiteral("FIXO"))].toString(),
                 corta ? QStringLiteral("Ação") : QStringLiteral("Ação      "));
        // 1234567890123.45 * 2 = 2469135780246.90. The final zero must survive because the scale
        // stays 2, and a pass through floating point could lose digits here.
        QCOMPARE(esperado.linhas[0][k.indice(QStringLiteral("DOBRO"))].value<Decimal>().paraTexto(),
                 QStringLiteral("2469135780246.90"));
    }
}

void TstCursor::muitasLinhas_data()
{
    QTest::addColumn<int>("ate"); // rows read before the cursor ends; -1: all
    QTest::addColumn<Cursor::Leitura>("leitura");

    porLeitura([](Cursor::Leitura leitura, const char* como) {
        QTest::addRow("lidas até o fim%s", como) << -1 << leitura;
        QTest::addRow("interrompida cedo%s", como) << 100 << leitura;
    });
}

void TstCursor::muitasLinhas()
{
    QFETCH(int, ate);
    QFETCH(Cursor::Leitura, leitura);
    constexpr int total = 20000;
    // the rows the engine may have made ahead of the reader: a few batches
    const int adiante = leitura == Cursor::Leitura::Antecipada ? 2000 : 1000;

    Conexao c;
    c.setDatabase(m_banco);
    // Reads the number of the last row P_CONTA produced. USER_SESSION variables belong to the
    // attachment, so this has to go through c, the connection the cursor is reading on.
    const auto produzidas = [&] {
        return escalar(c, QStringLiteral("SELECT CAST(RDB$GET_CONTEXT('USER_SESSION', 'PRODUZIDAS') AS INTEGER) "
                                         "FROM RDB$DATABASE"))
            .toInt();
    };
    auto k = std::make_unique<Cursor>(c, QStringLiteral("SELECT I, DOBRO, ROTULO FROM P_CONTA(:N)"),
                                      Parametros{{QStringLiteral("N"), total}}, leitura);
    // Positions are looked up once before the loop, so the 20000 rows are read by index without a
    // search by name.
    const int i = k->indice(QStringLiteral("I"));
    const int dobro = k->indice(QStringLiteral("DOBRO"));
    const int rotulo = k->indice(QStringLiteral("ROTULO"));
    int lidas = 0;
    qint64 soma = 0;
    // The limit is tested before proximo, so an interrupted read stops while still on row 100. The
    // other order would fetch row 101 and spoil the check of ROTULO below.
    while ((ate < 0 || lidas < ate) && k->proximo()) {
        ++lidas;
        QCOMPARE(k->campo(i).inteiro(), lidas);
        soma += k->campo(dobro).inteiroLongo();
        if (lidas == 10) {
            // the engine makes rows as they are read, not all of them at the start
            QVERIFY2(produzidas() < adiante, qPrintable(QString::number(produzidas())));
            QCOMPARE(leiturasAbertas(c), qint64(1));
        }
    }
    if (ate < 0) {
        QCOMPARE(lidas, total);
        // DOBRO is twice the row number, so the sum is 2 * (1 + ... + n) = n * (n + 1), here 20000
        // * 20001 = 400020000. A skipped or repeated row changes it.
        QCOMPARE(soma, qint64(total) * (total + 1));
        // at its end the cursor let go of its engine cursor and its transaction
        QCOMPARE(leiturasAbertas(c), qint64(0));
        QVERIFY(!k->proximo());
        // Past the end there is no current row, so reading a field throws ErroDataSet and does not
        // return the last row's value.
        QVERIFY_THROWS_EXCEPTION(ErroDataSet, k->campo(rotulo));
    } else {
        QCOMPARE(lidas, ate);
        QCOMPARE(k->campo(rotulo).texto(), QStringLiteral("linha %1").arg(ate));
        QCOMPARE(leiturasAbertas(c), qint64(1));
        // Destroying the cursor midway must end its transaction too. The production count checked
        // afterwards shows that closing did not make the engine run through the remaining rows.
        k.reset();
        QCOMPARE(leiturasAbertas(c), qint64(0));
        QVERIFY(produzidas() < adiante);
    }
}

void TstCursor::variosCursores_data()
{
    QTest::addColumn<bool>("mesmoSql");
    QTest::addColumn<Cursor::Leitura>("leitura");

    porLeitura([](Cursor::Leitura leitura, const char* como) {
        QTest::addRow("duas consultas%s", como) << false << leitura;
        QTest::addRow("a mesma consulta duas vezes%s", como) << true << leitura;
    });
}

void TstCursor::variosCursores()
{
    QFETCH(bool, mesmoSql);
    QFETCH(Cursor::Leitura, leitura);

    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    const QString marca = QStringLiteral("marca-dupla");
    const QString sqlA = QStringLiteral("SELECT I, ROTULO FROM P_CONTA(:N) /* marca-dupla */");
    const QString sqlB = mesmoSql ? sqlA : QStringLiteral("SELECT DOBRO AS I, ROTULO FROM P_CONTA(:N)");
    {
        Cursor a(c, sqlA, {{QStringLiteral("N"), 300}}, leitura);
        Cursor b(c, sqlB, {{QStringLiteral("N"), 200}}, leitura);
        int lidasA = 0, lidasB = 0;
        bool temA = true, temB = true;
        while (temA || temB) {
            // A cursor that has ended is not asked again. b stops after 200 rows while a goes on
            // alone to 300, which also proves that the end of one leaves the other reading.
            if (temA && (temA = a.proximo())) {
                ++lidasA;
                QCOMPARE(a.campo(0).inteiro(), lidasA);
            }
            if (temB && (temB = b.proximo())) {
                ++lidasB;
                QCOMPARE(b.campo(QStringLiteral("I")).inteiro(), mesmoSql ? lidasB : 2 * lidasB);
                QCOMPARE(b.campo(QStringLiteral("rotulo")).texto(), QStringLiteral("linha %1").arg(lidasB));
            }
            // Holds in a single turn, since a advances by one row per turn. That matters because
            // the insert below uses the fixed key 1 and would fail the second time.
            if (lidasA == 50 && temB) {
                // the connection serves other statements meanwhile, the same text too
                QCOMPARE(c.consultar(sqlA, {{QStringLiteral("N"), 5}}).linhas.size(), 5);
                QCOMPARE(c.executar(QStringLiteral("INSERT INTO T_GRAVADA (ID, ORIGEM) VALUES (1, 'entre')")),
                         qint64(1));
                QCOMPARE(conta(outra, QStringLiteral("T_GRAVADA")), qint64(1));
                // With the same SQL, a and b each need a prepared statement of their own, hence 2;
                // otherwise only a's text carries the mark. The consultar call just made with that
                // text leaves no additional one behind.
                QCOMPARE(preparados(c, marca), qint64(mesmoSql ? 2 : 1));
            }
        }
        QCOMPARE(lidasA, 300);
        QCOMPARE(lidasB, 200);
    }
    // what was prepared apart is gone; the cached statement stays for the next use
    QCOMPARE(preparados(c, marca), qint64(1));
    // The count stays at 1 with this cursor open, so it reads through the statement already in the
    // cache and does not prepare another.
    Cursor deNovo(c, sqlA, {{QStringLiteral("N"), 3}});
    QCOMPARE(preparados(c, marca), qint64(1));
    int n = 0;
    while (deNovo.proximo())
        ++n;
    QCOMPARE(n, 3);
}

void TstCursor::limpezaDoCache_data()
{
    QTest::addColumn<bool>("direto"); // a statement run as written; else the cache filled up
    QTest::addColumn<Cursor::Leitura>("leitura");

    porLeitura([](Cursor::Leitura leitura, const char* como) {
        QTest::addRow("comando direto%s", como) << true << leitura;
        QTest::addRow("cache cheio%s", como) << false << leitura;
    });
}

void TstCursor::limpezaDoCache()
{
    QFETCH(bool, direto);
    QFETCH(Cursor::Leitura, leitura);

    Conexao c;
    c.setDatabase(m_banco);
    const QString marca = QStringLiteral("marca-limpeza");
    {
        Cursor k(c, QStringLiteral("SELECT I FROM P_CONTA(500) /* marca-limpeza */"), {}, leitura);
        for (int i = 1; i <= 10; ++i) {
            QVERIFY(k.proximo());
            QCOMPARE(k.campo(0).inteiro(), i);
        }
        if (direto) {
            // The pair leaves the schema as it was, so the next data row can create the same
            // sequence again.
            c.executarDireto(QStringLiteral("CREATE SEQUENCE G_LIMPEZA"));
            c.executarDireto(QStringLiteral("DROP SEQUENCE G_LIMPEZA"));
        } else {
            // Each number makes a different SQL text and so another statement for the cache, which
            // pushes older entries out while the cursor is in mid-read.
            for (int i = 0; i < 200; ++i)
                QCOMPARE(escalar(c, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(i)).toInt(), i);
        }
        // the statement the cursor reads through outlived the clean-up
        QCOMPARE(preparados(c, marca), qint64(1));
        // Continues at 11, directly after the 10 rows read before the clean-up, so a statement
        // prepared again or a lost batch would show as a wrong number.
        for (int i = 11; i <= 500; ++i) {
            QVERIFY(k.proximo());
            QCOMPARE(k.campo(0).inteiro(), i);
        }
        QVERIFY(!k.proximo());
    }
    // and was freed with it, no longer being the cache's
    QCOMPARE(preparados(c, marca), qint64(0));
}

void TstCursor::erroDaConsulta_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("antes"); // rows read before the error; -1: at the opening
    QTest::addColumn<Cursor::Leitura>("leitura");

    porLeitura([](Cursor::Leitura leitura, const char* como) {
        QTest::addRow("tabela inexistente%s", como) << "SELECT * FROM NAO_EXISTE" << -1 << leitura;
        QTest::addRow("coluna inexistente%s", como) << "SELECT NADA FROM T_MISTO" << -1 << leitura;
        // 10 / (I - 3) gives -5 and -10 for rows 1 and 2 and divides by zero at row 3, so two rows
        // can be read before the error.
        QTest::addRow("divisão por zero na terceira linha%s", como) << "SELECT 10 / (I - 3) FROM P_CONTA(5)" << 2
                                                                     << leitura;
        // past the first batches fetched ahead
        QTest::addRow("divisão por zero na linha 1500%s", como) << "SELECT 10 / (I - 1500) FROM P_CONTA(3000)"
                                                                 << 1499 << leitura;
    });
}

void TstCursor::erroDaConsulta()
{
    QFETCH(QString, sql);
    QFETCH(int, antes);
    QFETCH(Cursor::Leitura, leitura);

    Conexao c;
    c.setDatabase(m_banco);
    // Filled inside the catch block: the caught exception ends with that block, so a copy is kept
    // for comparison. consultar reads the whole result in one call, so it meets even the error at
    // row 1500.
    std::unique_ptr<ErroBanco> esperado;
    try {
        c.consultar(sql);
        QFAIL("consultar ran");
    } catch (const ErroBanco& e) {
        esperado = std::make_unique<ErroBanco>(e);
    }
    QCOMPARE(esperado->sql(), sql);

    const auto confere = [&](const ErroBanco& e) {
        QCOMPARE(e.sql(), sql);
        QCOMPARE(e.codigo(), esperado->codigo());
        QCOMPARE(e.linhas(), esperado->linhas());
    };
    // An error in the statement itself has to surface from the constructor in both fetch modes,
    // not be put off until the first proximo.
    if (antes < 0) {
        try {
            Cursor k(c, sql, {}, leitura);
            QFAIL("opened");
        } catch (const ErroBanco& e) {
            confere(e);
        }
    } else {
        Cursor k(c, sql, {}, leitura);
        // The good rows must all arrive before the error does, even when the fetching thread has
        // already run into it further ahead.
        for (int i = 0; i < antes; ++i)
            QVERIFY(k.proximo());
        try {
            k.proximo();
            QFAIL("read past the error");
        } catch (const ErroBanco& e) {
            confere(e);
        }
        // never an end that looks like the last row
        try {
            k.proximo();
            QFAIL("read on after the error");
        } catch (const ErroBanco& e) {
            confere(e);
        }
    }
    // the connection goes on working
    QCOMPARE(escalar(c, QStringLiteral("SELECT COUNT(*) FROM T_MISTO")).toInt(), 3);
    // Zero shows that neither a cursor that failed to open nor one that failed midway left its
    // reading transaction behind.
    QCOMPARE(leiturasAbertas(c), qint64(0));
}

void TstCursor::errosDeCampoEParametro()
{
    Conexao c;
    c.setDatabase(m_banco);
    const QString sql = QStringLiteral("SELECT ID FROM T_MISTO WHERE ID = :ID OR TEXTO = :FALTA");
    QString deConsultar;
    try {
        // FALTA gets no value, so the failure is an ErroDataSet about the parameters. The message
        // is kept because the cursor must give the very same one.
        c.consultar(sql, {{QStringLiteral("ID"), 1}});
        QFAIL("consultar ran");
    } catch (const ErroDataSet& e) {
        deConsultar = e.mensagem();
    }
    try {
        Cursor k(c, sql, {{QStringLiteral("ID"), 1}});
        QFAIL("opened without a value for FALTA");
    } catch (const ErroDataSet& e) {
        QCOMPARE(e.mensagem(), deConsultar);
        QVERIFY2(e.mensagem().contains(QLatin1String("FALTA")), qPrintable(e.mensagem()));
    }

    Cursor k(c, QStringLiteral("SELECT ID FROM T_MISTO ORDER BY ID"));
    QVERIFY_THROWS_EXCEPTION(ErroDataSet, k.campo(0)); // no row yet
    QVERIFY(k.proximo());
    try {
        k.campo(QStringLiteral("NAO_HA"));
        QFAIL("found");
    } catch (const ErroDataSet& e) {
        QVERIFY2(e.mensagem().contains(QLatin1String("NAO_HA")), qPrintable(e.mensagem()));
    }
    // The query has a single column, so index 1 is the first one out of range. The read after it
    // shows that a failed lookup leaves the current row usable.
    QVERIFY_THROWS_EXCEPTION(ErroDataSet, k.campo(1));
    QCOMPARE(k.campo(QStringLiteral("id")).inteiro(), 1);
}

void TstCursor::cursorInterrompido_data()
{
    QTest::addColumn<Onde>("onde");
    QTest::addColumn<Fim>("fim");
    // Called modo because QFETCH declares a variable with the column's name, and the test already
    // uses leitura for its reading transaction.
    QTest::addColumn<Cursor::Leitura>("modo");

    porLeitura([](Cursor::Leitura leitura, const char* como) {
        QTest::addRow("transação própria, desconectar%s", como) << Onde::Propria << Fim::Desconectar << leitura;
        QTest::addRow("transação própria, anexo encerrado%s", como) << Onde::Propria << Fim::AnexoEncerrado << leitura;
        QTest::addRow("leitura, desconectar%s", como) << Onde::Leitura << Fim::Desconectar << leitura;
        QTest::addRow("leitura, anexo encerrado%s", como) << Onde::Leitura << Fim::AnexoEncerrado << leitura;
        QTest::addRow("leitura terminada%s", como) << Onde::Leitura << Fim::FimDaTransacao << leitura;
        QTest::addRow("transação confirmada%s", como) << Onde::Transacao << Fim::FimDaTransacao << leitura;
    });
}

void TstCursor::cursorInterrompido()
{
    QFETCH(Onde, onde);
    QFETCH(Fim, fim);
    QFETCH(Cursor::Leitura, modo);

    Conexao c;
    c.setDatabase(m_banco);
    c.conectar();
    const qint64 primeiro = anexoAtual(c);
    std::unique_ptr<TransacaoLeitura> leitura;
    std::unique_ptr<Transacao> transacao;
    // The surrounding transaction has to exist before the cursors open, because that is what makes
    // them read inside it and end with it.
    if (onde == Onde::Leitura)
        leitura = std::make_unique<TransacaoLeitura>(c);
    if (onde == Onde::Transacao)
        transacao = std::make_unique<Transacao>(c);
    // Well above the 2000 rows allowed to be fetched ahead, so part of the result is still in the
    // engine when the cut comes.
    constexpr int total = 5000;
    const QString sql = QStringLiteral("SELECT I FROM P_CONTA(%1)").arg(total);
    auto k = std::make_unique<Cursor>(c, sql, Parametros{}, modo);
    QVERIFY(k->proximo());
    // another cursor of its own on the same connection, ended with it
    auto propria = std::make_unique<Cursor>(c, sql, Parametros{}, modo);
    QVERIFY(propria->proximo());

    switch (fim) {
    case Fim::Desconectar: c.desconectar(); break;
    case Fim::AnexoEncerrado: encerraAnexo(m_banco, primeiro); break;
    // The data rows combine this end only with Leitura or Transacao, so when there is no reading
    // transaction, transacao is set.
    case Fim::FimDaTransacao:
        if (leitura)
            leitura.reset();
        else
            transacao->confirma();
        break;
    }

    // Expects the next read to fail with an ErroBanco carrying the cursor's SQL. Only a closed
    // attachment must also be reported as a lost connection; the other two ends are not checked
    // for it.
    const auto cortado = [&] {
        try {
            k->proximo();
            QFAIL("read on");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.sql(), sql);
            if (fim == Fim::AnexoEncerrado)
                QVERIFY2(e.conexaoPerdida(), qPrintable(e.mensagem()));
        }
    };
    // This is the one case where rows already fetched may still come out. After a disconnect or
    // the end of the transaction, the first call to cortado must throw at once, even in this mode.
    if (fim == Fim::AnexoEncerrado && modo == Cursor::Leitura::Antecipada) {
        // the rows fetched before the attachment went are read, a few
        // batches at most, then its loss: never an end that looks whole
        int depois = 0;
        try {
            while (k->proximo())
                ++depois;
            QFAIL("read to the end");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.sql(), sql);
            QVERIFY2(e.conexaoPerdida(), qPrintable(e.mensagem()));
        }
        QVERIFY2(depois < 2000, qPrintable(QString::number(depois)));
    }
    cortado();
    cortado(); // and stays so
    // The cut cursor throws ErroBanco here, not the ErroDataSet of a cursor that merely has no
    // row, so the caller learns the real cause.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, k->campo(0));
    if (fim != Fim::FimDaTransacao || onde == Onde::Propria)
        QVERIFY_THROWS_EXCEPTION(ErroBanco, propria->proximo());

    // the connection serves on, attached anew when it had to
    QCOMPARE(escalar(c, QStringLiteral("SELECT COUNT(*) FROM T_MISTO")).toInt(), 3);
    // Checked in both directions: a disconnect or a closed attachment must lead to a new
    // attachment number, while the end of a transaction must keep the old one.
    QCOMPARE(anexoAtual(c) != primeiro, fim != Fim::FimDaTransacao);
    if (leitura) // still lasting: the reads run in a reading transaction again
        QVERIFY(somenteLeitura(c, transacaoDaLeitura(c, QStringLiteral("consultar"))));
    // Reads all 5000 rows while the two broken cursors still exist, so they must not get in the
    // way of new ones on the same connection.
    Cursor novo(c, sql, {}, modo);
    int n = 0;
    while (novo.proximo())
        ++n;
    QCOMPARE(n, total);
    // The cursors go before the transactions they were opened in. Destroying them after the
    // connection has moved on must leave it outside any unit of work.
    k.reset();
    propria.reset();
    leitura.reset();
    transacao.reset();
    QVERIFY(!c.emTransacao());
}

void TstCursor::antecipadaLidaDentroDaConexao()
{
    // what runs when a unit of work ends runs inside the connection's own
    // call: rows fetched ahead are read from there too, never waiting on a
    // fetch that waits for that call
    Conexao c;
    c.setDatabase(m_banco);
    // More than can be waiting already fetched, so the loop in the callback needs further batches
    // while confirma is still running.
    constexpr int total = 3000;
    Cursor k(c, QStringLiteral("SELECT I FROM P_CONTA(%1)").arg(total), {}, Cursor::Leitura::Antecipada);
    QVERIFY(k.proximo());
    int lidas = 1;
    // Opened after the cursor, which therefore reads in a transaction of its own. A cursor opened
    // inside t would be cut off by the commit, as cursorInterrompido shows.
    Transacao t(c);
    QCOMPARE(c.executar(QStringLiteral("INSERT INTO T_GRAVADA (ID, ORIGEM) VALUES (1, 'ao terminar')")), qint64(1));
    // Runs within confirma and captures by reference, so k and lidas must outlive that call. lidas
    // starts at 1 for the row read above and reaches 3000 by the time confirma returns.
    t.aoTerminar([&](bool confirmada) {
        QVERIFY(confirmada);
        while (k.proximo())
            QCOMPARE(k.campo(0).inteiro(), ++lidas);
    });
    t.confirma();
    QCOMPARE(lidas, total);
    QCOMPARE(conta(c, QStringLiteral("T_GRAVADA")), qint64(1));
}

void TstCursor::umaTransacaoDeLeitura_data()
{
    QTest::addColumn<QString>("via");

    QTest::newRow("consultar") << "consultar";
    QTest::newRow("Query") << "Query";
    QTest::newRow("ClientDataSet") << "ClientDataSet";
    QTest::newRow("Cursor") << "Cursor";
}

void TstCursor::umaTransacaoDeLeitura()
{
    QFETCH(QString, via);

    Conexao c;
    c.setDatabase(m_banco);
    // without it, one transaction per statement
    QVERIFY(transacaoDaLeitura(c, via) != transacaoDaLeitura(c, via));

    qint64 primeira = 0;
    {
        TransacaoLeitura leitura(c);
        primeira = transacaoDaLeitura(c, via);
        QCOMPARE(transacaoDaLeitura(c, via), primeira);
        QCOMPARE(transacaoDaLeitura(c, QStringLiteral("consultar")), primeira);
        {
            // A second TransacaoLeitura on the same connection joins the first. The check after
            // this block proves that its end does not close the outer one.
            TransacaoLeitura junta(c);
            QCOMPARE(transacaoDaLeitura(c, via), primeira);
        }
        QCOMPARE(transacaoDaLeitura(c, via), primeira);
        QVERIFY(somenteLeitura(c, primeira));
        // A reading transaction does not count as a unit of work, so emTransacao stays false while
        // it is open.
        QVERIFY(!c.emTransacao());
    }
    {
        // A new id shows that the first transaction really ended with its scope and was not kept
        // for later use.
        TransacaoLeitura outra(c);
        const qint64 segunda = transacaoDaLeitura(c, via);
        QVERIFY(segunda != primeira);
        QCOMPARE(transacaoDaLeitura(c, via), segunda);
    }
    QCOMPARE(leiturasAbertas(c), qint64(0));
}

void TstCursor::leituraNaoGrava_data()
{
    QTest::addColumn<bool>("cursor");  // a Cursor, else consultar
    QTest::addColumn<bool>("leitura"); // inside a TransacaoLeitura
    QTest::addColumn<bool>("grava");

    QTest::newRow("consultar na leitura") << false << true << false;
    QTest::newRow("cursor na leitura") << true << true << false;
    QTest::newRow("cursor por conta própria") << true << false << false;
    // The contrast to the other rows: consultar on its own runs in a transaction that may write,
    // and commits what the query wrote.
    QTest::newRow("consultar por conta própria") << false << false << true;
}

void TstCursor::leituraNaoGrava()
{
    QFETCH(bool, cursor);
    QFETCH(bool, leitura);
    QFETCH(bool, grava);

    // outra sees nothing but committed data, so its count tells whether the write lasted, not
    // merely whether it ran.
    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    std::unique_ptr<TransacaoLeitura> t;
    if (leitura)
        t = std::make_unique<TransacaoLeitura>(c);
    const QString sql = QStringLiteral("SELECT ID FROM P_GRAVA");
    // Both paths return qsizetype, as a lambda with a deduced return type requires. Opening and
    // fetching both happen in here, so the error is caught whichever of the two raises it.
    const auto roda = [&] {
        if (!cursor)
            return c.consultar(sql).linhas.size();
        Cursor k(c, sql);
        qsizetype n = 0;
        while (k.proximo())
            ++n;
        return n;
    };
    if (grava) {
        QCOMPARE(roda(), qsizetype(1));
    } else {
        try {
            roda();
            QFAIL("wrote");
        } catch (const ErroBanco& e) {
            QCOMPARE(e.codigo(), 335544361L); // attempted update during read-only transaction
            QCOMPARE(e.sql(), sql);
        }
    }
    t.reset();
    QCOMPARE(conta(outra, QStringLiteral("T_GRAVADA")), qint64(grava ? 1 : 0));
}

void TstCursor::escritasForaDaLeitura_data()
{
    QTest::addColumn<QString>("via");

    QTest::newRow("executar") << "executar";
    QTest::newRow("executarRetornando") << "executarRetornando";
    QTest::newRow("executarDireto") << "executarDireto";
    QTest::newRow("gerador") << "gerador";
    QTest::newRow("aplicarAtualizacoes") << "aplicarAtualizacoes";
}

void TstCursor::escritasForaDaLeitura()
{
    QFETCH(QString, via);

    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    TransacaoLeitura leitura(c);
    // The id is noted before the write and compared at the end, which proves that the write ran
    // elsewhere and left the reading transaction open.
    const qint64 t = transacaoDaLeitura(c, QStringLiteral("consultar"));
    ClientDataSet ds;
    ds.setConexao(&c);
    ds.setComandoSql(QStringLiteral("SELECT ID, ORIGEM FROM T_GRAVADA"));
    ds.setTabelaAtualizacao(QStringLiteral("T_GRAVADA"));
    ds.abrir();
    {
        // a cursor open in the reading transaction does not stand in the way
        Cursor aberto(c, QStringLiteral("SELECT I FROM P_CONTA(10)"));
        QVERIFY(aberto.proximo());
        if (via == QLatin1String("gerador")) {
            // Sequences live outside transactions, so the other connection sees the new value
            // without a commit. Called with 0, gerador returns that same value, so the check does
            // not advance it.
            const qint64 v = c.gerador(QStringLiteral("G_CURSOR"));
            QCOMPARE(outra.gerador(QStringLiteral("G_CURSOR"), 0), v);
        } else {
            if (via == QLatin1String("executar")) {
                QCOMPARE(c.executar(QStringLiteral("INSERT INTO T_GRAVADA (ID) VALUES (:ID)"), {{QStringLiteral("ID"), 7}}),
                         qint64(1));
            } else if (via == QLatin1String("executarRetornando")) {
                QCOMPARE(c.executarRetornando(QStringLiteral("INSERT INTO T_GRAVADA (ID) VALUES (7) RETURNING ID"))
                             .value(0)
                             .toInt(),
                         7);
            } else if (via == QLatin1String("executarDireto")) {
                c.executarDireto(QStringLiteral("INSERT INTO T_GRAVADA (ID) VALUES (7)"));
            } else {
                // The row is added, filled, posted and only then applied. The counts that follow
                // show that it reached the database.
                ds.acrescentar();
                ds.setCampo(QStringLiteral("ID"), 7);
                ds.postar();
                QCOMPARE(ds.aplicarAtualizacoes(), 0);
            }
            // committed at once: another connection sees it, and so does the
            // reading transaction, read committed
            QCOMPARE(conta(outra, QStringLiteral("T_GRAVADA")), qint64(1));
            QCOMPARE(conta(c, QStringLiteral("T_GRAVADA")), qint64(1));
        }
        // The first row was read before the write and the second comes after it, so the cursor
        // went on without losing its place.
        QVERIFY(aberto.proximo());
        QCOMPARE(aberto.campo(0).inteiro(), 2);
    }
    QCOMPARE(transacaoDaLeitura(c, QStringLiteral("consultar")), t);
    QVERIFY(!c.emTransacao());
}

void TstCursor::transacaoDentroDaLeitura_data()
{
    QTest::addColumn<bool>("confirma");

    QTest::newRow("confirmada") << true;
    QTest::newRow("desfeita") << false;
}

void TstCursor::transacaoDentroDaLeitura()
{
    QFETCH(bool, confirma);

    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    TransacaoLeitura leitura(c);
    const qint64 t = transacaoDaLeitura(c, QStringLiteral("consultar"));
    QCOMPARE(conta(c, QStringLiteral("T_GRAVADA")), qint64(0));
    {
        // A writing transaction opened inside a reading one is a real one of its own, so aninhada
        // is false and its commit or rollback takes effect.
        Transacao escrita(c);
        QVERIFY(!escrita.aninhada());
        c.executar(QStringLiteral("INSERT INTO T_GRAVADA (ID) VALUES (1)"));
        // its reads run in it and see its writes
        for (const QString& via : {QStringLiteral("consultar"), QStringLiteral("Cursor")})
            QVERIFY(transacaoDaLeitura(c, via) != t);
        QCOMPARE(conta(c, QStringLiteral("T_GRAVADA")), qint64(1));
        Cursor k(c, QStringLiteral("SELECT ID FROM T_GRAVADA"));
        QVERIFY(k.proximo());
        QCOMPARE(k.campo(0).inteiro(), 1);
        QVERIFY(!k.proximo());
        // The connection's own reads already count 1 here, while another connection still sees 0,
        // because nothing has been committed yet.
        QCOMPARE(conta(outra, QStringLiteral("T_GRAVADA")), qint64(0));
        // Without confirma, leaving the block undoes the insert; the "desfeita" row relies on this
        // and expects a count of 0 afterwards.
        if (confirma)
            escrita.confirma();
    }
    // back in the reading transaction, which sees what was committed
    QCOMPARE(transacaoDaLeitura(c, QStringLiteral("consultar")), t);
    QCOMPARE(conta(c, QStringLiteral("T_GRAVADA")), qint64(confirma ? 1 : 0));
    // Repeats the count through a cursor, so both reading paths are shown to be back in step with
    // what was committed.
    Cursor k(c, QStringLiteral("SELECT COUNT(*) FROM T_GRAVADA"));
    QVERIFY(k.proximo());
    QCOMPARE(k.campo(0).inteiroLongo(), qint64(confirma ? 1 : 0));
}

// Makes a main without a graphical application. The moc output is included below because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TstCursor)
#include "tst_cursor.moc"
