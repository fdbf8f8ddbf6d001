// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"
#include "clientdataset.h"
#include "objetosteste.h"
#include "conexao.h"
#include "decimal.h"
#include "excecoes.h"
#include "modelodataset.h"
#include "query.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Acao = std::function<void(ClientDataSet&)>;

// Column order matters: tests take NOME as column 1 and VALOR as column 3. The ORDER BY puts the
// fixture rows at positions equal to their CODIGO, 1 to 5, which the setPosicao calls rely on.
const QString sqlItens = QStringLiteral("SELECT CODIGO, NOME, GRUPO, VALOR, OBS, FOTO FROM T_ITEM ORDER BY CODIGO");

// The connection and the SQL must be set before abrir. The dataset is given the address of c, so c
// has to stay alive while ds uses it; the tests declare c first, which destroys it last.
void abre(ClientDataSet& ds, Conexao& c, const QString& sql = sqlItens)
{
    ds.setConexao(&c);
    ds.setComandoSql(sql);
    ds.abrir();
}

/// The visible rows' values of one field, in view order, read without moving.
QStringList coluna(const ClientDataSet& ds, const QString& campo = QStringLiteral("NOME"))
{
    QStringList r;
    // valorNaPosicao counts rows from 0, unlike posicao and setPosicao, which count from 1.
    for (int p = 0; p < ds.quantidade(); ++p)
        r.append(textoDeValor(ds.valorNaPosicao(p, ds.indiceCampo(campo))));
    return r;
}

/// The rows of the table as "CODIGO NOME VALOR" lines, in key order.
QStringList linhasTabela(Conexao& c)
{
    QStringList r;
    // Reads through a connection given by the caller, so with a second connection the result shows
    // only committed rows. textoDeValor writes decimals with a comma and null as nothing, hence
    // expected lines such as "5 ameixa " with a trailing blank.
    const PacoteDados p = c.consultar(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM T_ITEM ORDER BY CODIGO"));
    for (const QVariantList& l : p.linhas)
        r.append(QStringLiteral("%1 %2 %3").arg(l[0].toString(), l[1].toString(), textoDeValor(l[2])));
    return r;
}

qint64 conta(Conexao& c, const QString& sql)
{
    // Takes the first column of the first row without a check, so the query must return at least
    // one row. COUNT(*) without grouping always does.
    return c.consultar(sql).linhas.first().first().toLongLong();
}

// Stricter than QVariant's own comparison, which can treat an int and a qint64 of the same number
// as equal. A field that came back from a copy with another type must count as different. Two
// nulls are equal.
bool mesmoValor(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType())
        return false;
    if (a.metaType() == QMetaType::fromType<Decimal>())
        return a.value<Decimal>().paraTexto() == b.value<Decimal>().paraTexto();
    return a == b;
}

/// "posição, B when bof, E when eof": 3B- is row 3 at the beginning.
QString estado(const ClientDataSet& ds)
{
    return QString::number(ds.posicao()) + (ds.bof() ? QLatin1Char('B') : QLatin1Char('-'))
        + (ds.eof() ? QLatin1Char('E') : QLatin1Char('-'));
}

} // namespace

// Lets a QtTest table store an Acao in a QVariant. The macro has to stand at global scope, outside
// the unnamed namespace, and before the first addColumn<Acao>.
Q_DECLARE_METATYPE(Acao)

class TstClientDataSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs the slots in the order declared here, but initTestCase still comes before all of
    // them, and init before each test and each data row.
    void postarMantemOrdemEFiltro();
    void initTestCase();
    void init();

    void navegacao_data();
    void navegacao();
    void edicao();
    void erros_data();
    void erros();
    void localizar_data();
    void localizar();
    void filtro();
    void indices_data();
    void indices();
    void campoCalculado();
    void aplicar();
    void falhaAoAplicar_data();
    void falhaAoAplicar();
    void aplicarEmTransacaoAberta();
    void commitRecusadoMantemAlteracoes();
    void pacoteEArquivo();
    void modelo();

private:
    // Held as a member because the database file must outlast initTestCase; m_banco is the path
    // that each test opens with its own connection.
    std::unique_ptr<InstalacaoTeste> m_inst;
    QString m_banco;
};

// Creates the table once; init refills it. The column types are part of the tests: VARCHAR(10)
// cuts a long name, NUMERIC(15,2) rounds a value, NOT NULL on NOME makes postar refuse a row, and
// the two blobs carry text and binary data.
void TstClientDataSet::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>();
    m_banco = m_inst->caminhos().bancoAno;
    Conexao c;
    c.setDatabase(m_banco);
    c.executarDireto(QStringLiteral(
        "CREATE TABLE T_ITEM (CODIGO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(10) NOT NULL, GRUPO INTEGER, "
        "VALOR NUMERIC(15,2), OBS BLOB SUB_TYPE TEXT, FOTO BLOB SUB_TYPE BINARY)"));
    c.executarDireto(QStringLiteral("CREATE SEQUENCE G_ITEM"));
    // A row inserted with CODIGO 0 or null gets its key from the sequence, which is why the tests
    // append with 0. Any other code is kept, which lets a test provoke a duplicate key.
    c.executarDireto(QStringLiteral(
        "CREATE TRIGGER T_ITEM_BI FOR T_ITEM ACTIVE BEFORE INSERT POSITION 0 AS BEGIN "
        "IF (NEW.CODIGO IS NULL OR NEW.CODIGO = 0) THEN NEW.CODIGO = GEN_ID(G_ITEM, 1); END"));
}

// Restores the same five rows before each test and each data row, so the tests may commit changes
// and run in any order.
void TstClientDataSet::init()
{
    Conexao c;
    c.setDatabase(m_banco);
    c.executar(QStringLiteral("DELETE FROM T_ITEM"));
    // Removes a company that a failing case might have stored: the "não nulo" row appends EMPRESA
    // 70.
    c.executar(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA > 3"));
    // The names mix upper and lower case so that the two sort modes differ, each group but 3 has
    // two members, and ameixa's null VALOR serves the sorting and search cases.
    c.executar(QStringLiteral(
        "INSERT INTO T_ITEM (CODIGO, NOME, GRUPO, VALOR, FOTO) VALUES (1, 'banana', 2, 1.50, NULL)"));
    c.executar(QStringLiteral("INSERT INTO T_ITEM (CODIGO, NOME, GRUPO, VALOR) VALUES (2, 'Abacate', 1, 10.00)"));
    c.executar(QStringLiteral(
        "INSERT INTO T_ITEM (CODIGO, NOME, GRUPO, VALOR, FOTO) VALUES (3, 'cereja', 2, 0.10, x'FF00')"));
    c.executar(QStringLiteral("INSERT INTO T_ITEM (CODIGO, NOME, GRUPO, VALOR) VALUES (4, 'Damasco', 1, 7.25)"));
    c.executar(QStringLiteral("INSERT INTO T_ITEM (CODIGO, NOME, GRUPO, VALOR) VALUES (5, 'ameixa', 3, NULL)"));
    // Restarts well above the fixed codes 1 to 5, so a generated key cannot collide with a fixture
    // row.
    c.executarDireto(QStringLiteral("ALTER SEQUENCE G_ITEM RESTART WITH 100"));
}

void TstClientDataSet::navegacao_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("passos"); // F first, N next, P prior, L last, digit: setPosicao
    QTest::addColumn<QStringList>("estados"); // after opening, then after each step

    // Moving onto row 5 does not set eof; only the fifth N, which finds no further row, does, and
    // the position stays 5.
    QTest::newRow("para a frente") << sqlItens << "NNNNN"
                                   << QStringList{"1B-", "2--", "3--", "4--", "5--", "5-E"};
    // ultimo sets eof at once. The first P then goes to row 4, not merely back from the end, and
    // row 1 becomes "1--" on arrival; bof needs one more P.
    QTest::newRow("para trás") << sqlItens << "LPPPPP"
                               << QStringList{"1B-", "5-E", "4--", "3--", "2--", "1--", "1B-"};
    QTest::newRow("do fim ao começo") << sqlItens << "LNF3" << QStringList{"1B-", "5-E", "5-E", "1B-", "3--"};
    // With no rows the position is 0 and both flags hold, whatever the step.
    QTest::newRow("vazio") << "SELECT * FROM T_ITEM WHERE CODIGO < 0"
                           << "NPFL" << QStringList{"0BE", "0BE", "0BE", "0BE", "0BE"};
}

void TstClientDataSet::navegacao()
{
    QFETCH(QString, sql);
    QFETCH(QString, passos);
    QFETCH(QStringList, estados);

    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c, sql);

    // the usual loop, straight after opening
    int vistos = 0;
    // Works because eof turns true only after a step past the last row; if it were set on arriving
    // there, the last row would be missed. With no rows eof is true from the start and the body
    // never runs.
    while (!ds.eof()) {
        ++vistos;
        ds.proximo();
    }
    QCOMPARE(vistos, ds.quantidade());

    // Reopening brings back the just-opened state, since the loop has left the dataset at its end.
    ds.fechar();
    ds.abrir();
    QStringList obtidos{estado(ds)};
    for (QChar p : passos) {
        switch (p.unicode()) {
        case 'F': ds.primeiro(); break;
        case 'N': ds.proximo(); break;
        case 'P': ds.anterior(); break;
        case 'L': ds.ultimo(); break;
        // A digit is a position counted from 1; one character per step limits it to 9.
        default: ds.setPosicao(p.digitValue()); break;
        }
        obtidos.append(estado(ds));
    }
    QCOMPARE(obtidos, estados);
}

// One long scenario in which each step builds on the rows, position and pending count left by the
// one before, so inserting or removing a step shifts the numbers below it.
void TstClientDataSet::edicao()
{
    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c);

    // append
    ds.acrescentar();
    QCOMPARE(ds.estado(), ClientDataSet::Estado::Inserindo);
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("kiwi verde maduro")); // cut to VARCHAR(10)
    // Text with a decimal comma is converted to the field's scale of 2, so 3,456 rounds to 3.46.
    ds.setCampo(QStringLiteral("VALOR"), QStringLiteral("3,456"));
    // The row being appended is not counted until postar.
    QCOMPARE(ds.quantidade(), 5);
    ds.postar();
    QCOMPARE(ds.estado(), ClientDataSet::Estado::Navegando);
    QCOMPARE(ds.quantidade(), 6);
    QCOMPARE(ds.posicao(), 6);
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("kiwi verde"));
    QCOMPARE(ds.campo(QStringLiteral("VALOR")).decimal().paraTexto(), QStringLiteral("3.46"));
    QCOMPARE(ds.alteracoesPendentes(), 1);

    // edit and cancel, edit and post
    ds.primeiro();
    ds.editar();
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("BANANA"));
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("BANANA"));
    // Drops the edit without adding to the log: the pending count stays 1, from the append.
    ds.cancelar();
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("banana"));
    QCOMPARE(ds.alteracoesPendentes(), 1);
    ds.editar();
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("BANANA"));
    ds.proximo(); // moving posts the edit
    QCOMPARE(ds.estado(), ClientDataSet::Estado::Navegando);
    QCOMPARE(coluna(ds).first(), QStringLiteral("BANANA"));
    QCOMPARE(ds.alteracoesPendentes(), 2);
    ds.anterior();
    ds.editar();
    ds.setCampo(QStringLiteral("GRUPO"), 9);
    ds.postar();
    QCOMPARE(ds.alteracoesPendentes(), 2); // the same row, changed twice

    // delete: the next row becomes current
    ds.setPosicao(2);
    // Takes Abacate away. Position 2 now holds cereja, and the log covers three rows: one
    // appended, one edited and one deleted.
    ds.excluir();
    QCOMPARE(ds.quantidade(), 5);
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("cereja"));
    QCOMPARE(ds.alteracoesPendentes(), 3);
    // deleting an appended row leaves nothing to apply
    ds.ultimo();
    // kiwi verde is the last row and has never reached the database, so its append and its
    // deletion cancel out and the count drops from 3 to 2.
    ds.excluir();
    QCOMPARE(ds.alteracoesPendentes(), 2);
    // deleting while appending cancels the append
    ds.acrescentar();
    // Nothing was posted, so the count of 4 rows is what the two earlier deletions left: 6 - 1 -
    // 1.
    ds.excluir();
    QCOMPARE(ds.estado(), ClientDataSet::Estado::Navegando);
    QCOMPARE(ds.quantidade(), 4);

    // undoing the log while the current row is an appended one: the views
    // read the current row when told the data changed
    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("figo"));
    ds.postar();
    ds.ultimo();
    QStringList lidos;
    // The slot runs directly inside cancelarAlteracoes. If the signal came before the current row
    // was moved off the removed figo, this read would hit a row that no longer exists.
    const auto leitor = connect(&ds, &ClientDataSet::dadosMudaram, this,
                                [&] { lidos << ds.campo(QStringLiteral("NOME")).texto(); });
    ds.cancelarAlteracoes();
    // The slot captures locals by reference, so it is taken off before later steps can add to
    // lidos.
    disconnect(leitor);
    // Exactly one notification, with ameixa already current in place of figo.
    QCOMPARE(lidos, QStringList{QStringLiteral("ameixa")});
    QCOMPARE(ds.alteracoesPendentes(), 0);
    QCOMPARE(coluna(ds), (QStringList{"banana", "Abacate", "cereja", "Damasco", "ameixa"}));
    QCOMPARE(coluna(ds, QStringLiteral("GRUPO")), (QStringList{"2", "1", "2", "1", "3"}));
}

// Each action must end in an ErroDataSet with exactly this text. The test names the dataset
// dsItens, which appears as a prefix only in the messages about unknown fields.
void TstClientDataSet::erros_data()
{
    QTest::addColumn<Acao>("acao");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("obrigatório vazio") << Acao([](ClientDataSet& ds) {
        ds.acrescentar();
        ds.setCampo(QStringLiteral("CODIGO"), 0);
        ds.postar();
    }) << "Field 'NOME' must have a value";
    // The error comes from proximo, because moving posts the open edit and so runs the same
    // required-field check as postar.
    QTest::newRow("obrigatório apagado") << Acao([](ClientDataSet& ds) {
        ds.editar();
        ds.setCampo(QStringLiteral("NOME"), QVariant());
        ds.proximo();
    }) << "Field 'NOME' must have a value";
    QTest::newRow("fora de edição") << Acao([](ClientDataSet& ds) {
        ds.setCampo(QStringLiteral("NOME"), QStringLiteral("x"));
    }) << "Dataset not in edit or insert mode";
    QTest::newRow("depois de cancelar") << Acao([](ClientDataSet& ds) {
        ds.editar();
        ds.cancelar();
        ds.setCampo(QStringLiteral("NOME"), QStringLiteral("x"));
    }) << "Dataset not in edit or insert mode";
    QTest::newRow("campo desconhecido") << Acao([](ClientDataSet& ds) {
        ds.campo(QStringLiteral("NAO_HA"));
    }) << "dsItens: Field 'NAO_HA' not found";
    QTest::newRow("gravar campo desconhecido") << Acao([](ClientDataSet& ds) {
        ds.editar();
        ds.setCampo(QStringLiteral("NAO_HA"), 1);
    }) << "dsItens: Field 'NAO_HA' not found";
    QTest::newRow("fechado, ler") << Acao([](ClientDataSet& ds) {
        ds.fechar();
        ds.campo(QStringLiteral("NOME"));
    }) << "Cannot perform this operation on a closed dataset";
    QTest::newRow("fechado, navegar") << Acao([](ClientDataSet& ds) {
        ds.fechar();
        ds.proximo();
    }) << "Cannot perform this operation on a closed dataset";
    QTest::newRow("fechado, editar") << Acao([](ClientDataSet& ds) {
        ds.fechar();
        ds.editar();
    }) << "Cannot perform this operation on a closed dataset";
    // The table still has five rows; the filter rejects them all, and excluir judges by the view.
    QTest::newRow("excluir sem linhas") << Acao([](ClientDataSet& ds) {
        ds.setFiltro([](const ClientDataSet::Registro&) { return false; });
        ds.setFiltrado(true);
        ds.excluir();
    }) << "Cannot perform this operation on an empty dataset";
}

void TstClientDataSet::erros()
{
    QFETCH(Acao, acao);
    QFETCH(QString, mensagem);

    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    ds.setObjectName(QStringLiteral("dsItens"));
    abre(ds, c);
    try {
        acao(ds);
        QFAIL("no error");
    } catch (const ErroDataSet& e) {
        QCOMPARE(e.mensagem(), mensagem);
    }
    // An action that failed must leave nothing in the log; this also reads the count of a dataset
    // that the action has closed.
    QCOMPARE(ds.alteracoesPendentes(), 0);
}

// Field names are separated by semicolons and matched with the values in order. Options are flags
// that can be combined; 0 asks for an exact match with case.
void TstClientDataSet::localizar_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<int>("opcoes");
    QTest::addColumn<QString>("achado"); // empty: not found, the current row stays

    using CDS = ClientDataSet;
    QTest::newRow("exato") << "NOME" << QVariantList{"banana"} << 0 << "banana";
    QTest::newRow("caixa diferente") << "NOME" << QVariantList{"BANANA"} << 0 << "";
    QTest::newRow("sem caixa") << "NOME" << QVariantList{"BANANA"} << int(CDS::SemCaixa) << "banana";
    // Parcial alone still compares case, so "dam" does not match the start of "Damasco".
    QTest::newRow("parcial com caixa") << "NOME" << QVariantList{"dam"} << int(CDS::Parcial) << "";
    QTest::newRow("parcial sem caixa") << "NOME" << QVariantList{"dam"} << int(CDS::SemCaixa | CDS::Parcial)
                                       << "Damasco";
    QTest::newRow("parcial não é exato") << "NOME" << QVariantList{"Dam"} << 0 << "";
    QTest::newRow("dois campos") << "GRUPO;NOME" << QVariantList{2, "cereja"} << 0 << "cereja";
    QTest::newRow("dois campos, um não bate") << "GRUPO;NOME" << QVariantList{1, "cereja"} << 0 << "";
    // The text is converted to the field's type first, so "7,25" finds the stored 7.25.
    QTest::newRow("decimal como texto") << "VALOR" << QVariantList{"7,25"} << 0 << "Damasco";
    // Decimal takes the digits and the scale: 1000 with scale 2 is 10.00.
    QTest::newRow("decimal") << "VALOR" << QVariantList{QVariant::fromValue(Decimal(1000, 2))} << 0 << "Abacate";
    // 1 with scale 1 is 0.1, which must equal the stored 0.10: the number counts, not its scale.
    QTest::newRow("decimal de outra escala") << "VALOR" << QVariantList{QVariant::fromValue(Decimal(1, 1))} << 0
                                             << "cereja";
    // A null searches for a null field; ameixa is the only row without a VALOR.
    QTest::newRow("nulo") << "VALOR" << QVariantList{QVariant()} << 0 << "ameixa";
    QTest::newRow("inteiro ausente") << "GRUPO" << QVariantList{9} << 0 << "";
}

void TstClientDataSet::localizar()
{
    QFETCH(QString, campos);
    QFETCH(QVariantList, valores);
    QFETCH(int, opcoes);
    QFETCH(QString, achado);

    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c);
    // Starting at row 2 shows that the search is not limited to the rows after the current one:
    // banana, at row 1, must still be found. It also gives a known row to stay on when nothing
    // matches.
    ds.setPosicao(2); // Abacate
    const bool achou = ds.localizar(campos, valores, opcoes);
    QCOMPARE(achou, !achado.isEmpty());
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), achou ? achado : QStringLiteral("Abacate"));
    // A hit clears both flags even at either end of the view, as with banana in row 1 and ameixa
    // in row 5.
    if (achou)
        QVERIFY(!ds.bof() && !ds.eof());
}

void TstClientDataSet::filtro()
{
    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c);
    // Setting the predicate changes nothing by itself; setFiltrado switches it on. It gets a
    // Registro, not the dataset, so it can judge a row that is not the current one.
    ds.setFiltro([](const ClientDataSet::Registro& r) { return r.campo(QStringLiteral("GRUPO")).inteiro() == 2; });
    QCOMPARE(ds.quantidade(), 5); // not filtered yet
    ds.setFiltrado(true);
    QCOMPARE(coluna(ds), (QStringList{"banana", "cereja"}));
    QCOMPARE(estado(ds), QStringLiteral("1B-"));
    // Damasco exists but is in group 1, and localizar looks only at the visible rows.
    QVERIFY(!ds.localizar(QStringLiteral("NOME"), {QStringLiteral("Damasco")}));

    // a row edited out of the filter leaves the view
    ds.editar();
    // The current row is banana. With GRUPO 1 it no longer fits the filter, so only cereja is left
    // after posting.
    ds.setCampo(QStringLiteral("GRUPO"), 1);
    ds.postar();
    QCOMPARE(coluna(ds), QStringList{"cereja"});
    // a row appended into the filter joins it
    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("kiwi"));
    ds.setCampo(QStringLiteral("GRUPO"), 2);
    ds.postar();
    QCOMPARE(coluna(ds), (QStringList{"cereja", "kiwi"}));

    ds.setFiltrado(false);
    // Without the filter the rows are back in the order they were loaded: banana keeps its place
    // although it was hidden, and the appended kiwi comes last.
    QCOMPARE(coluna(ds), (QStringList{"banana", "Abacate", "cereja", "Damasco", "ameixa", "kiwi"}));
}

void TstClientDataSet::indices_data()
{
    QTest::addColumn<QString>("campos");
    QTest::addColumn<QString>("descendentes");
    QTest::addColumn<bool>("semCaixa");
    QTest::addColumn<QStringList>("ordem");

    // Case-sensitive order puts capitals before small letters, so Damasco precedes ameixa.
    QTest::newRow("nome") << "NOME" << "" << false
                          << QStringList{"Abacate", "Damasco", "ameixa", "banana", "cereja"};
    QTest::newRow("nome sem caixa") << "NOME" << "" << true
                                    << QStringList{"Abacate", "ameixa", "banana", "cereja", "Damasco"};
    // A descending field appears in both lists: the first makes it part of the index, the second
    // turns its direction.
    QTest::newRow("nome descendente") << "NOME" << "NOME" << true
                                      << QStringList{"Damasco", "cereja", "banana", "ameixa", "Abacate"};
    // The order is null, 0.10, 1.50, 7.25, 10.00. Compared as text, 10.00 would come before 7.25.
    QTest::newRow("valor como número, nulo primeiro") << "VALOR" << "" << false
                                                      << QStringList{"ameixa", "cereja", "banana", "Damasco", "Abacate"};
    // The descending list uses "valor" in small letters, so names match without case. Null moves
    // to the end when the direction turns.
    QTest::newRow("valor descendente") << "VALOR" << "valor" << false
                                       << QStringList{"Abacate", "Damasco", "banana", "cereja", "ameixa"};
    QTest::newRow("grupo e nome") << "GRUPO;NOME" << "" << true
                                  << QStringList{"Abacate", "Damasco", "banana", "cereja", "ameixa"};
    // Only GRUPO is reversed: 3, 2, 1, with the names still ascending inside each group.
    QTest::newRow("grupo descendente e nome") << "GRUPO;NOME" << "GRUPO" << true
                                              << QStringList{"ameixa", "banana", "cereja", "Abacate", "Damasco"};
    QTest::newRow("grupo e nome descendente") << "GRUPO;NOME" << "NOME" << true
                                              << QStringList{"Damasco", "Abacate", "cereja", "banana", "ameixa"};
}

void TstClientDataSet::indices()
{
    QFETCH(QString, campos);
    QFETCH(QString, descendentes);
    QFETCH(bool, semCaixa);
    QFETCH(QStringList, ordem);

    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c);
    // Adding an index only defines it; the order changes with setIndice. The search in between
    // makes cereja current, so that the reordering can be seen to keep it.
    ds.adicionarIndice(QStringLiteral("IX"), campos, descendentes, semCaixa);
    QVERIFY(ds.localizar(QStringLiteral("NOME"), {QStringLiteral("cereja")}));
    ds.setIndice(QStringLiteral("IX"));
    QCOMPARE(coluna(ds), ordem);
    // the current row stays current
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("cereja"));
    // indexOf counts from 0 and posicao from 1.
    QCOMPARE(ds.posicao(), int(ordem.indexOf(QStringLiteral("cereja"))) + 1);

    // a posted row takes its place in the order
    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("bergamota"));
    ds.setCampo(QStringLiteral("GRUPO"), 2);
    ds.setCampo(QStringLiteral("VALOR"), 2);
    ds.postar();
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("bergamota"));
    QCOMPARE(coluna(ds).at(ds.posicao() - 1), QStringLiteral("bergamota"));
    // Where bergamota lands depends on the index under test. Removing it and comparing the rest
    // with ordem shows that the other rows did not move, without a second expected list per case.
    QStringList semNovo = coluna(ds);
    semNovo.removeOne(QStringLiteral("bergamota"));
    QCOMPARE(semNovo, ordem);

    // With no index name the load order returns, with the appended row last.
    ds.setIndice(QString());
    QCOMPARE(coluna(ds), (QStringList{"banana", "Abacate", "cereja", "Damasco", "ameixa", "bergamota"}));
    QVERIFY_THROWS_EXCEPTION(ErroDataSet, ds.setIndice(QStringLiteral("NAO_HA")));
}

void TstClientDataSet::campoCalculado()
{
    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    CampoDef rotulo;
    rotulo.nome = QStringLiteral("ROTULO");
    rotulo.tipo = TipoCampo::Texto;
    rotulo.tamanho = 40;
    // The field and its callback are set before opening, because the rows are calculated as they
    // are loaded.
    ds.adicionarCampoCalculado(rotulo);
    // Called for each row with that row as the current one: campo reads it and setCampo fills in
    // the calculated field, with no editar before it. Both names go into one arg call, so a
    // percent sign in a value is not taken for a placeholder.
    ds.aoCalcular = [](ClientDataSet& d) {
        d.setCampo(QStringLiteral("ROTULO"), QStringLiteral("%1/%2").arg(d.campo(QStringLiteral("GRUPO")).texto(),
                                                                         d.campo(QStringLiteral("NOME")).texto()));
    };
    abre(ds, c);
    QCOMPARE(coluna(ds, QStringLiteral("ROTULO")),
             (QStringList{"2/banana", "1/Abacate", "2/cereja", "1/Damasco", "3/ameixa"}));

    ds.editar();
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("prata"));
    ds.postar();
    QCOMPARE(ds.campo(QStringLiteral("ROTULO")).texto(), QStringLiteral("2/prata"));
    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("kiwi"));
    ds.postar();
    // GRUPO was not set, so its text is empty and nothing stands before the slash.
    QCOMPARE(ds.campo(QStringLiteral("ROTULO")).texto(), QStringLiteral("/kiwi"));
    QVERIFY(ds.indiceCampo(QStringLiteral("ROTULO")) >= 0);
    // The dataset knows the field but its packet does not carry it, so what is built from the
    // packet sees only the real columns.
    QCOMPARE(indiceCampo(ds.pacote().campos, QStringLiteral("ROTULO")), -1);

    // the calculated field is never written
    QCOMPARE(ds.aplicarAtualizacoes(), 0);
    // T_ITEM has no ROTULO column, so both rows arriving proves that the field was left out of the
    // statements.
    QCOMPARE(conta(c, QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE NOME IN ('prata', 'kiwi')")), qint64(2));
    // and it survives a reopening
    ds.fechar();
    ds.abrir();
    QCOMPARE(coluna(ds, QStringLiteral("ROTULO")).first(), QStringLiteral("2/prata"));
}

void TstClientDataSet::aplicar()
{
    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c);

    // someone else changes Damasco's value meanwhile
    outra.executar(QStringLiteral("UPDATE T_ITEM SET VALOR = 99.99 WHERE CODIGO = 4"));

    // Only NOME changes here, while the dataset still holds the old 7.25 in VALOR. Writing all
    // fields back would undo the other user's 99.99.
    ds.setPosicao(4);
    ds.editar();
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("Damasco2"));
    ds.postar();
    ds.setPosicao(3);
    ds.editar();
    // 20 with scale 2 is 0.20.
    ds.setCampo(QStringLiteral("VALOR"), QVariant::fromValue(Decimal(20, 2)));
    // The length is given because the second byte is zero and would otherwise end the data after
    // one byte.
    ds.setCampo(QStringLiteral("FOTO"), QByteArray("\xFE\x00", 2));
    ds.setCampo(QStringLiteral("OBS"), QStringLiteral("nota 1\r\nação – 2"));
    ds.postar();
    ds.primeiro();
    ds.excluir();
    // Two rows appended with the same provisional code 0: each must get its own key, and applying
    // must not confuse them.
    for (const QString& nome : {QStringLiteral("kiwi"), QStringLiteral("lima")}) {
        ds.acrescentar();
        ds.setCampo(QStringLiteral("CODIGO"), 0);
        ds.setCampo(QStringLiteral("NOME"), nome);
        ds.postar();
    }
    // Two edited rows, one deleted and two appended.
    QCOMPARE(ds.alteracoesPendentes(), 5);
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("lima"));

    int avisos = 0;
    // Called for an error reported by the database while applying; it captures avisos by
    // reference, so the counter must exist as long as the callback can run.
    ds.aoErroAtualizacao = [&](const ErroBanco&, ClientDataSet&) { ++avisos; };
    QCOMPARE(ds.aplicarAtualizacoes(), 0);
    QCOMPARE(avisos, 0);
    QCOMPARE(ds.alteracoesPendentes(), 0);
    // Without a transaction opened by the caller, applying opens its own and must have ended it by
    // the time it returns.
    QVERIFY(!c.emTransacao());

    // the codes the database gave, read back into the rows; the current row kept
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("lima"));
    const QStringList codigos = coluna(ds, QStringLiteral("CODIGO"));
    // banana is gone, so the view is Abacate, cereja, Damasco2, ameixa, kiwi, lima, which puts the
    // appended rows at indexes 4 and 5.
    const int kiwi = codigos.at(4).toInt(), lima = codigos.at(5).toInt();
    QVERIFY(kiwi > 5);
    // The rows are sent in the order they were posted, so the sequence gives lima the higher code.
    QVERIFY(lima > kiwi);
    // only the changed fields were written: the other user's value stays
    QCOMPARE(linhasTabela(outra), (QStringList{"2 Abacate 10,00", "3 cereja 0,20", "4 Damasco2 99,99", "5 ameixa ",
                                               QStringLiteral("%1 kiwi ").arg(kiwi),
                                               QStringLiteral("%1 lima ").arg(lima)}));
    const PacoteDados blobs = outra.consultar(QStringLiteral("SELECT FOTO, OBS FROM T_ITEM WHERE CODIGO = 3"));
    QCOMPARE(blobs.linhas.first()[0].toByteArray(), QByteArray("\xFE\x00", 2));
    QCOMPARE(blobs.linhas.first()[1].toString(), QStringLiteral("nota 1\r\nação – 2"));

    // the codes read back are the keys of later changes
    QVERIFY(ds.localizar(QStringLiteral("NOME"), {QStringLiteral("kiwi")}));
    // A second round on rows added in the first. If they still held 0 as their key, neither the
    // update nor the deletion would find its row in the table.
    ds.editar();
    ds.setCampo(QStringLiteral("VALOR"), 5);
    ds.postar();
    ds.ultimo();
    ds.excluir(); // lima
    // After the last row is deleted there is no next one, so the row before it becomes current.
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("kiwi"));
    QCOMPARE(ds.aplicarAtualizacoes(), 0);
    QCOMPARE(linhasTabela(outra),
             (QStringList{"2 Abacate 10,00", "3 cereja 0,20", "4 Damasco2 99,99", "5 ameixa ",
                          QStringLiteral("%1 kiwi 5,00").arg(kiwi)}));
}

// Each case makes at least one change that would succeed, alongside one that fails, so the count
// can show whether the good part was rolled back too.
void TstClientDataSet::falhaAoAplicar_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Acao>("alteracoes");
    QTest::addColumn<long>("codigo"); // -1: the apply throws ErroConversao
    QTest::addColumn<QString>("verificacao"); // a count that shows nothing of the apply stayed
    QTest::addColumn<qint64>("esperado");

    // The row actions take this helper by copy. They run after this function has returned, when a
    // reference to it would be dangling.
    const auto acrescenta = [](ClientDataSet& ds, int codigo, const QString& nome) {
        ds.acrescentar();
        ds.setCampo(QStringLiteral("CODIGO"), codigo);
        ds.setCampo(QStringLiteral("NOME"), nome);
        ds.postar();
    };
    // kiwi is inserted without trouble; the second row then asks for code 1, which banana has.
    // Neither may stay.
    QTest::newRow("chave duplicada") << sqlItens << Acao([=](ClientDataSet& ds) {
        acrescenta(ds, 0, QStringLiteral("kiwi"));
        acrescenta(ds, 1, QStringLiteral("repetido"));
    }) << 335544665L << "SELECT COUNT(*) FROM T_ITEM WHERE NOME IN ('kiwi', 'repetido')" << qint64(0);
    // Deleting banana makes Abacate current, so editar works on that row. The appended row then
    // takes Abacate's key 2. A count of 2 shows that the deletion and the new name were both
    // undone.
    QTest::newRow("exclusão e alteração antes da chave duplicada") << sqlItens << Acao([=](ClientDataSet& ds) {
        ds.excluir(); // banana
        ds.editar();  // Abacate
        ds.setCampo(QStringLiteral("NOME"), QStringLiteral("mudou"));
        ds.postar();
        acrescenta(ds, 2, QStringLiteral("repetido"));
    }) << 335544665L << "SELECT COUNT(*) FROM T_ITEM WHERE NOME IN ('banana', 'Abacate')" << qint64(2);
    // Uses a table of the installation. postar accepts a new row with only EMPRESA set, so the
    // refusal comes from the database, after the change to TIPO has been sent.
    QTest::newRow("não nulo") << "SELECT EMPRESA, TIPO FROM TABEMPRESA ORDER BY EMPRESA" << Acao([](ClientDataSet& ds) {
        ds.editar();
        ds.setCampo(QStringLiteral("TIPO"), 9);
        ds.postar();
        ds.acrescentar();
        ds.setCampo(QStringLiteral("EMPRESA"), 70);
        ds.postar();
    }) << 335544347L << "SELECT COUNT(*) FROM TABEMPRESA WHERE TIPO = 9 OR EMPRESA = 70" << qint64(0);
    // The other connection deletes Abacate after the local edit was posted. The update then finds
    // no row, which the database does not treat as an error, so it is reported with code 0. The
    // deletion of banana must be undone as well.
    QTest::newRow("linha excluída por outro") << sqlItens << Acao([this](ClientDataSet& ds) {
        ds.excluir(); // banana
        ds.editar();  // Abacate, which someone else deletes
        ds.setCampo(QStringLiteral("GRUPO"), 7);
        ds.postar();
        Conexao outra;
        outra.setDatabase(m_banco);
        outra.executar(QStringLiteral("DELETE FROM T_ITEM WHERE CODIGO = 2"));
    }) << 0L << "SELECT COUNT(*) FROM T_ITEM WHERE NOME = 'banana'" << qint64(1);
    // The snowman has no WIN1252 code. The name is short enough for the column, so the conversion
    // is what fails, after kiwi has been taken in.
    QTest::newRow("texto fora do WIN1252") << sqlItens << Acao([=](ClientDataSet& ds) {
        acrescenta(ds, 0, QStringLiteral("kiwi"));
        acrescenta(ds, 0, QStringLiteral("neve ☃"));
    }) << -1L << "SELECT COUNT(*) FROM T_ITEM WHERE NOME = 'kiwi'" << qint64(0);
}

void TstClientDataSet::falhaAoAplicar()
{
    QFETCH(QString, sql);
    QFETCH(Acao, alteracoes);
    QFETCH(long, codigo);
    QFETCH(QString, verificacao);
    QFETCH(qint64, esperado);

    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c, sql);
    alteracoes(ds);
    const int pendentes = ds.alteracoesPendentes();
    // The second column is NOME in one query and TIPO in the other, so its name is taken from the
    // dataset.
    const QStringList antes = coluna(ds, ds.campos().at(1).nome);

    QList<long> codigos;
    QStringList mensagens;
    ds.aoErroAtualizacao = [&](const ErroBanco& e, ClientDataSet&) {
        codigos.append(e.codigo());
        mensagens.append(e.mensagem());
    };
    // A conversion failure is thrown to the caller and must bypass the callback; a database error
    // is counted in the result and goes through it.
    if (codigo < 0) {
        QVERIFY_THROWS_EXCEPTION(ErroConversao, ds.aplicarAtualizacoes());
        QVERIFY(codigos.isEmpty());
    } else {
        QCOMPARE(ds.aplicarAtualizacoes(), 1);
        QCOMPARE(codigos, QList<long>{codigo});
        QVERIFY(!mensagens.first().isEmpty());
    }
    // everything of this apply rolled back, the change log kept
    QVERIFY(!c.emTransacao());
    // A connection of its own sees only what was committed, whatever state c is in.
    Conexao outra;
    outra.setDatabase(m_banco);
    QCOMPARE(conta(outra, verificacao), esperado);
    QCOMPARE(ds.alteracoesPendentes(), pendentes);
    // The user's edits must still be visible, so that they can be corrected and applied again.
    QCOMPARE(coluna(ds, ds.campos().at(1).nome), antes);
}

// When the caller already has a transaction open, applying joins it and leaves the commit to the
// caller. The log may be emptied only once that commit succeeds, so the dataset has to learn how
// the transaction ends.
void TstClientDataSet::aplicarEmTransacaoAberta()
{
    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    const QString kiwis = QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE NOME = 'kiwi'");
    ClientDataSet ds;
    abre(ds, c);

    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("kiwi"));
    ds.postar();
    // The same pending row goes through both passes: it is rolled back first, then sent again and
    // committed.
    for (const bool confirma : {false, true}) {
        // Held by pointer so that the transaction can be ended at a chosen point; destroying it
        // without confirma rolls it back.
        auto unidade = std::make_unique<Transacao>(c);
        QCOMPARE(ds.aplicarAtualizacoes(), 0);
        // the caller's transaction is still open and decides; until it has
        // committed, the change is pending and may not be sent twice
        QVERIFY(c.emTransacao());
        QCOMPARE(ds.alteracoesPendentes(), 1);
        // The row has been sent in this transaction but is still pending. A second insert would
        // store it twice, so the call is refused.
        QVERIFY_THROWS_EXCEPTION(ErroDataSet, ds.aplicarAtualizacoes());
        // c sees its own uncommitted row, while the other connection does not until the commit.
        QCOMPARE(conta(c, kiwis), qint64(1));
        QCOMPARE(conta(outra, kiwis), qint64(0));
        if (confirma)
            unidade->confirma();
        unidade.reset();
        QCOMPARE(conta(outra, kiwis), qint64(confirma ? 1 : 0));
        // rolled back: the row is still to be sent; committed: merged, with the key the database gave
        QCOMPARE(ds.alteracoesPendentes(), confirma ? 0 : 1);
    }
    QVERIFY(ds.localizar(QStringLiteral("NOME"), {QStringLiteral("kiwi")}));
    // The code is compared with the stored one, not a fixed number: a rollback does not give
    // sequence values back, so the first pass has used one up.
    QCOMPARE(qint64(ds.campo(QStringLiteral("CODIGO")).inteiro()),
             conta(outra, QStringLiteral("SELECT CODIGO FROM T_ITEM WHERE NOME = 'kiwi'")));
}

// Here the update itself succeeds and only the commit fails. The log must therefore be kept until
// the commit is through, not merely until the last statement has run.
void TstClientDataSet::commitRecusadoMantemAlteracoes()
{
    Conexao c, outra;
    c.setDatabase(m_banco);
    outra.setDatabase(m_banco);
    // the database refuses any commit that would store a "recusado"
    teste::ObjetosTeste objetos(&c);
    // Each call takes a statement and the one that removes its object. The exception comes first
    // because the trigger names it.
    objetos.criar(QStringLiteral("CREATE EXCEPTION E_RECUSA_ITEM 'commit recusado'"),
                  QStringLiteral("DROP EXCEPTION E_RECUSA_ITEM"));
    // Fires on each commit in this database, including those of other connections, for as long as
    // a row named recusado is visible to it.
    objetos.criar(QStringLiteral("CREATE TRIGGER T_RECUSA_ITEM ACTIVE ON TRANSACTION COMMIT POSITION 0 AS BEGIN "
                                 "IF (EXISTS(SELECT 1 FROM T_ITEM WHERE NOME = 'recusado')) THEN EXCEPTION E_RECUSA_ITEM; END"),
                  QStringLiteral("DROP TRIGGER T_RECUSA_ITEM"));

    ClientDataSet ds;
    abre(ds, c);
    QList<long> codigos;
    ds.aoErroAtualizacao = [&codigos](const ErroBanco& e, ClientDataSet&) { codigos.append(e.codigo()); };
    ds.setPosicao(1);
    ds.editar();
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("recusado"));
    ds.postar();
    // A refused commit counts as one error and reaches the callback, just as a failed statement
    // does.
    QCOMPARE(ds.aplicarAtualizacoes(), 1);
    QCOMPARE(codigos.size(), 1);
    // nothing stored, the change still pending: a second try still sends it
    QVERIFY(!c.emTransacao());
    QCOMPARE(conta(outra, QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE NOME = 'recusado'")), qint64(0));
    QCOMPARE(ds.alteracoesPendentes(), 1);
    // The repeat fails the same way and does not throw: the first try's transaction has ended, so
    // the change does not count as already sent.
    QCOMPARE(ds.aplicarAtualizacoes(), 1);
    QCOMPARE(ds.alteracoesPendentes(), 1);
    // corrected, it is saved
    ds.editar();
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("aceito"));
    ds.postar();
    QCOMPARE(ds.aplicarAtualizacoes(), 0);
    QCOMPARE(ds.alteracoesPendentes(), 0);
    QCOMPARE(conta(outra, QStringLiteral("SELECT COUNT(*) FROM T_ITEM WHERE NOME = 'aceito'")), qint64(1));
}

// Copies a dataset through a packet in memory and through a file, and compares the fields and each
// value with the source. Two changes are still pending, so the copies must show the edited state
// and not what the database holds.
void TstClientDataSet::pacoteEArquivo()
{
    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    abre(ds, c);
    ds.setPosicao(3);
    ds.editar();
    // Line breaks, a tab, markup characters and curly quotes. An XML reader turns a plain "\r\n"
    // into "\n", so the carriage return survives only if it is written escaped.
    ds.setCampo(QStringLiteral("OBS"), QStringLiteral("linha 1\r\nação – “2”\r\n\ttab & <xml>"));
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("Ação–Ñ"));
    ds.postar();
    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("novo"));
    // Fifteen digits, the full width of NUMERIC(15,2), so any loss of precision along the way
    // would show.
    ds.setCampo(QStringLiteral("VALOR"), QStringLiteral("1234567890123,45"));
    ds.postar();

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("itens.xml"));
    ds.salvarArquivo(arquivo);

    // Neither copy gets a connection: a packet or a file is enough to open a dataset.
    ClientDataSet doPacote, doArquivo;
    doPacote.carregarPacote(ds.pacote());
    doArquivo.carregarArquivo(arquivo);
    for (ClientDataSet* copia : {&doPacote, &doArquivo}) {
        QVERIFY(copia->ativo());
        // The source has two pending changes, but the copies start with an empty log and take the
        // edited values as their original ones.
        QCOMPARE(copia->alteracoesPendentes(), 0);
        QCOMPARE(copia->campos().size(), ds.campos().size());
        for (int i = 0; i < ds.campos().size(); ++i) {
            QCOMPARE(copia->campos()[i].nome, ds.campos()[i].nome);
            QCOMPARE(copia->campos()[i].tipo, ds.campos()[i].tipo);
        }
        QCOMPARE(copia->quantidade(), ds.quantidade());
        for (int p = 0; p < ds.quantidade(); ++p)
            for (int i = 0; i < ds.campos().size(); ++i) {
                // Both sides are read by position, so the order of the rows is compared as well
                // and no current row moves.
                const QVariant a = ds.valorNaPosicao(p, i), b = copia->valorNaPosicao(p, i);
                QVERIFY2(mesmoValor(a, b), qPrintable(QStringLiteral("row %1 %2: %3 / %4")
                                                          .arg(p)
                                                          .arg(ds.campos()[i].nome, textoDeValor(a), textoDeValor(b))));
            }
    }
    // A loaded dataset stands on its first row.
    QCOMPARE(doArquivo.campo(QStringLiteral("NOME")).texto(), QStringLiteral("banana"));
    doArquivo.setPosicao(3);
    QCOMPARE(doArquivo.campo(QStringLiteral("OBS")).texto(), QStringLiteral("linha 1\r\nação – “2”\r\n\ttab & <xml>"));
}

void TstClientDataSet::modelo()
{
    Conexao c;
    c.setDatabase(m_banco);
    ClientDataSet ds;
    ModeloDataSet modelo(&ds);
    // Attached while the dataset is still closed, so it checks the model's signals through
    // opening, appending, sorting, filtering and closing. Its findings count as failures of this
    // test.
    QAbstractItemModelTester testador(&modelo, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(modelo.rowCount(), 0);
    QCOMPARE(modelo.columnCount(), 0);

    abre(ds, c);
    QCOMPARE(modelo.rowCount(), 5);
    QCOMPARE(modelo.columnCount(), 6);
    QCOMPARE(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
    const int valor = 3;
    // EditRole gives the raw Decimal, whose own text uses a point; the default display role gives
    // the formatted text with a comma.
    QCOMPARE(modelo.data(modelo.index(3, valor), Qt::EditRole).value<Decimal>().paraTexto(), QStringLiteral("7.25"));
    QCOMPARE(modelo.data(modelo.index(3, valor)).toString(), QStringLiteral("7,25"));
    QCOMPARE(modelo.data(modelo.index(3, 1)).toString(), QStringLiteral("Damasco"));
    // ameixa has no VALOR: null is an invalid QVariant for editing but an empty text for display.
    QVERIFY(!modelo.data(modelo.index(4, valor), Qt::EditRole).isValid());
    QCOMPARE(modelo.data(modelo.index(4, valor)).toString(), QString());
    QCOMPARE(modelo.data(modelo.index(0, 0), Qt::EditRole).typeId(), QMetaType::Int);
    QCOMPARE(ds.posicao(), 1); // reading the model does not move the dataset

    ds.acrescentar();
    ds.setCampo(QStringLiteral("CODIGO"), 0);
    ds.setCampo(QStringLiteral("NOME"), QStringLiteral("kiwi"));
    ds.postar();
    QCOMPARE(modelo.rowCount(), 6);
    QCOMPARE(modelo.data(modelo.index(5, 1)).toString(), QStringLiteral("kiwi"));

    // Field names first, then their headings in the same order. Model columns now follow this
    // list: VALOR moves from index 3 to 1.
    modelo.setColunas({QStringLiteral("NOME"), QStringLiteral("VALOR")}, {QStringLiteral("Nome"), QStringLiteral("Valor")});
    QCOMPARE(modelo.columnCount(), 2);
    QCOMPARE(modelo.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Valor"));
    QCOMPARE(modelo.data(modelo.index(1, 1)).toString(), QStringLiteral("10,00"));

    ds.adicionarIndice(QStringLiteral("IX"), QStringLiteral("NOME"), QStringLiteral("NOME"), true);
    ds.setIndice(QStringLiteral("IX"));
    QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("kiwi"));
    // The filter joins the descending index already in use. Group 1 has Abacate and Damasco, so
    // Damasco comes first; kiwi has no group and drops out.
    ds.setFiltro([](const ClientDataSet::Registro& r) { return r.campo(QStringLiteral("GRUPO")).inteiro() == 1; });
    ds.setFiltrado(true);
    QCOMPARE(modelo.rowCount(), 2);
    QCOMPARE(modelo.data(modelo.index(0, 0)).toString(), QStringLiteral("Damasco"));

    ds.fechar();
    QCOMPARE(modelo.rowCount(), 0);
    // No columns while closed, even though setColunas has been called.
    QCOMPARE(modelo.columnCount(), 0);
}

void TstClientDataSet::postarMantemOrdemEFiltro()
{
    // rows posted one at a time into an ordered, filtered dataset take their
    // place as a full sort would give it (ties kept in posting order)
    ClientDataSet ds;
    CampoDef seq;
    seq.nome = QStringLiteral("SEQ");
    seq.tipo = TipoCampo::Inteiro;
    CampoDef id;
    id.nome = QStringLiteral("ID");
    id.tipo = TipoCampo::Texto;
    id.tamanho = 10;
    // The dataset lives in memory only: fields defined by hand and criarDataSet take the place of
    // a connection and SQL.
    ds.definirCampos({seq, id});
    ds.criarDataSet();
    ds.adicionarIndice(QStringLiteral("IX"), QStringLiteral("SEQ"));
    ds.setIndice(QStringLiteral("IX"));
    ds.setFiltro([](const ClientDataSet::Registro& r) { return !r.campo(QStringLiteral("ID")).texto().startsWith(QLatin1Char('x')); });
    ds.setFiltrado(true);
    // The two 3s test ties: d must go after c. The 2 goes between existing rows, xa is hidden by
    // the filter though its key ties with a, and z must go to the front.
    const QList<std::pair<int, QString>> linhas{{3, QStringLiteral("c")}, {1, QStringLiteral("a")}, {3, QStringLiteral("d")},
                                                {2, QStringLiteral("b")}, {1, QStringLiteral("xa")}, {0, QStringLiteral("z")}};
    for (const auto& [n, t] : linhas) {
        ds.acrescentar();
        ds.setCampo(QStringLiteral("SEQ"), n);
        ds.setCampo(QStringLiteral("ID"), t);
        ds.postar();
    }
    // Walks the dataset itself, so it leaves the current row at the end; a test that needs a
    // certain row has to search for it again afterwards.
    const auto ordem = [&] {
        QStringList r;
        for (ds.primeiro(); !ds.eof(); ds.proximo())
            r.append(ds.campo(QStringLiteral("ID")).texto());
        return r.join(QLatin1Char(','));
    };
    QCOMPARE(ordem(), QStringLiteral("z,a,b,c,d"));
    QVERIFY(ds.localizar(QStringLiteral("ID"), {QStringLiteral("a")}));
    ds.editar();
    // From 1 to 9, a moves from second place to the last one, behind both 3s.
    ds.setCampo(QStringLiteral("SEQ"), 9);
    ds.postar();
    QCOMPARE(ds.campo(QStringLiteral("ID")).texto(), QStringLiteral("a")); // the edited row stays current
    QCOMPARE(ordem(), QStringLiteral("z,b,c,d,a"));
    ds.setFiltrado(false);
    // The hidden xa was kept in order too: its 1 places it between z with 0 and b with 2.
    QCOMPARE(ordem(), QStringLiteral("z,xa,b,c,d,a"));
}

QTEST_MAIN(TstClientDataSet)
#include "tst_clientdataset.moc"
