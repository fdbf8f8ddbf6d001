// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The supplier and bank-reconciliation snapshots: what is stored under a
// reference, how the rows are numbered, what a repeated month does, and the
// problems the supplier snapshot logs.
#include "echkcpf.h"
#include "execucaocadastros.h"

#include "excecoes.h"
#include "objetosteste.h"

#include <QtTest>

#include <memory>

using namespace execucao;

namespace {

/// While it lives, the database refuses to store in tabela a row whose
/// coluna holds valor, as a constraint or a locked row would.
class Recusa {
public:
    // The exception goes in first because the trigger's body names it. Table, column and value are
    // pasted into the SQL text, not bound, so valor must not hold an apostrophe. Both database
    // objects have fixed names, so two Recusa cannot live at once; a second one would collide with
    // the first.
    Recusa(const QString& tabela, const QString& coluna, const QString& valor)
    {
        Conexao& c = *dm->Conexao;
        c.executarDireto(QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE 'GRAVACAO RECUSADA'"));
        c.executarDireto(QStringLiteral("CREATE TRIGGER RECUSA_TESTE FOR %1 ACTIVE BEFORE INSERT AS BEGIN "
                                        "IF (NEW.%2 = '%3') THEN EXCEPTION E_RECUSA_TESTE; END")
                             .arg(tabela, coluna, valor));
    }
    // Drops in the reverse order of creation, since the exception cannot go while the trigger
    // still uses it. A destructor must not let an exception out, which would end the program, so a
    // failed drop only leaves a warning naming what stayed behind.
    ~Recusa()
    {
        try {
            Conexao& c = *dm->Conexao;
            c.executarDireto(QStringLiteral("DROP TRIGGER RECUSA_TESTE"));
            c.executarDireto(QStringLiteral("DROP EXCEPTION E_RECUSA_TESTE"));
        } catch (const Excecao& e) {
            qWarning("a recusa de teste ficou no banco: %s", e.what());
        }
    }
    // A copy would drop the same trigger and exception a second time.
    Recusa(const Recusa&) = delete;
    Recusa& operator=(const Recusa&) = delete;
};

/// A valid CNPJ with the given root, formatted ("00.000.123/0001-91").
QString cnpjValido(int raiz)
{
    // The root is padded with zeros to eight digits and followed by the branch 0001: 3150 gives
    // "000031500001". A root of more than eight digits would shift every cut made below.
    const QString doze = QStringLiteral("%1").arg(raiz, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    const auto [primeiro, segundo] = EChk::verificadoresCNPJ(doze);
    const QString digitos = doze + QString::number(primeiro) + QString::number(segundo);
    // Cuts the fourteen digits as 2, 3, 3, 4 and 2, so root 3150 reads 00.003.150/0001 and then
    // its two check digits.
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(digitos.mid(0, 2), digitos.mid(2, 3), digitos.mid(5, 3), digitos.mid(8, 4), digitos.mid(12, 2));
}

} // namespace

// Each test arranges rows in the source tables, calls GRAVA_ConciliacaoBancaria or
// GRAVA_Fornecedores (the last test runs gera instead) and compares what was stored. linhas gives
// each row as its fields joined by "|", and erros gives the logged problems in the same form, so
// expected values are plain strings. All tests share one environment and one database: whatever a
// test leaves committed must be removed by init or by the test itself.
class TstSnapshots : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slots in the order declared here, with init before each test and before
    // each data row. A slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();
    void conciliacaoNumeradaPeloGerador();
    void conciliacaoRepetidaSubstitui();
    void conciliacaoDeFevereiro();
    void conciliacaoDeFechamento();
    void conciliacaoComItensQueNaoGravam_data();
    void conciliacaoComItensQueNaoGravam();
    void fornecedorQueNaoGrava();
    void recusadoDaLugarAoMesmoDocumento();
    void fornecedoresNumaTransacao();
    void folhaEntreFornecedoresPeloCodigo_data();
    void folhaEntreFornecedoresPeloCodigo();
    void transacaoRecusadaNaoGravaNada_data();
    void transacaoRecusadaNaoGravaNada();
    void descricaoLongaCortada();
    void chavesDosFornecedores_data();
    void chavesDosFornecedores();
    void fornecedorGravadoUmaVez();
    void fornecedorComProblemas_data();
    void fornecedorComProblemas();
    void folhaSemCidade();
    void entidadesEDuplicados();
    void primeiraExecucaoEmMarco();

private:
    void executa(const QString& sql, const Parametros& p = {}) { dm->Conexao->executar(sql, p); }
    // Reads the sequence without moving it, because GEN_ID with a step of 0 returns the current
    // value. RDB$DATABASE holds exactly one row, so the query yields one number.
    qlonglong gerador() const
    {
        return dm->Conexao->consultar(QStringLiteral("SELECT GEN_ID(GEN_TELMIR_CONCILIA_ID, 0) FROM RDB$DATABASE"))
            .linhas.value(0)
            .value(0)
            .toLongLong();
    }
    /// A supplier of the prefecture with a January commitment.
    void novoFornecedor(int codigo, const QVariant& documento, const QString& nome = QStringLiteral("COMERCIAL BOA VISTA LTDA"),
                        const QString& numero = QStringLiteral("88"));

    // Built once for the whole run and reset by hand in cleanupTestCase, so that it goes before
    // the environment variable does.
    std::unique_ptr<AmbienteCadastros> m_amb;
};

void TstSnapshots::initTestCase()
{
    // Set before the environment is built, so that anything read while it is being constructed
    // already finds it.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteCadastros>();
}

void TstSnapshots::init()
{
    // The environment is prepared first and the log emptied after it, so a test that counts logged
    // problems starts from none.
    m_amb->prepara();
    m_amb->geral->esvaziaLogErros();
    // what an earlier test stored or added, gone
    executa(QStringLiteral("DELETE FROM TELMIR_CONCILIA"));
    // The tests number their own reconciliation items 93, 95 and 96, so everything from 90 up
    // belongs to them. A new test should keep its IDs in that range, or its items will leak into
    // the tests after it.
    executa(QStringLiteral("DELETE FROM CONCILIACAO WHERE ID >= 90"));
    // The second accounts that conciliacaoComItensQueNaoGravam inserts, one for each value of its
    // conta column; a new account there has to be added here too.
    executa(QStringLiteral("DELETE FROM DESCON WHERE CONTA IN ('102', '123456789012-3')"));
    // Only the snapshot is emptied. The suppliers in DESFOR need no cleaning here, because the
    // tests add them inside a Transacao they never confirm, or delete them themselves.
    executa(QStringLiteral("DELETE FROM TELMIR_FORNECEDOR"));
}

void TstSnapshots::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

void TstSnapshots::novoFornecedor(int codigo, const QVariant& documento, const QString& nome, const QString& numero)
{
    // The street has an accent and the CEP a hyphen on purpose: the snapshot holds RUA DO COMERCIO
    // and 68990000, which chavesDosFornecedores compares.
    executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, TELEF) "
                           "VALUES (:CODIF, :NOME, :INSMF, '02', 'RUA DO COMÉRCIO', :NUMERO, 'CENTRO', '68990-000', "
                           "'SANTA ROSA DO NORTE', 'QX', '(99) 3521-0000')"),
            {{QStringLiteral("CODIF"), codigo},
             {QStringLiteral("NOME"), nome},
             {QStringLiteral("INSMF"), documento},
             {QStringLiteral("NUMERO"), numero}});
    // The commitment's key is 500 plus the supplier's code, bound once and used for both PKEMP and
    // NEMPG. Distinct codes therefore give distinct commitments: 3001 to 3300 become 3501 to 3800,
    // the range fornecedoresNumaTransacao deletes.
    executa(QStringLiteral("INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, CODIF, NEMPG, TPEM, DATAE, VADEM, CATEGORIA, GRUPO, "
                           "MODALIDADE, ELEMENTO, DESDOBRO, CATEC) VALUES (:PKEMP, 1, 3, :CODIF, :PKEMP, 'OR', "
                           "'2020-01-14', 150.00, '3', '3', '90', '30', '16', '3.3.90.30.16')"),
            {{QStringLiteral("PKEMP"), 500 + codigo}, {QStringLiteral("CODIF"), codigo}});
}

void TstSnapshots::conciliacaoNumeradaPeloGerador()
{
    TudmGeral& g = *m_amb->geral;
    // rows numbered before by someone else, and the sequence left behind
    executa(QStringLiteral("INSERT INTO TELMIR_CONCILIA (ID, EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA) "
                           "VALUES (40, 2, '11.2019', '001', '002417', '000000000150', '1')"));
    // The sequence now stands far below the 40 already in the table. Numbering from it alone would
    // run into that row, so the call has to go past the highest ID of the whole table, of any
    // reference: 40 is followed by 41 to 45.
    executa(QStringLiteral("ALTER SEQUENCE GEN_TELMIR_CONCILIA_ID RESTART WITH 3"));
    QVERIFY(g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), QStringLiteral("1")));
    QCOMPARE(linhas(QStringLiteral("SELECT ID FROM TELMIR_CONCILIA WHERE REF = '01.2020' ORDER BY ID")),
             (QStringList{QStringLiteral("41"), QStringLiteral("42"), QStringLiteral("43"), QStringLiteral("44"),
                          QStringLiteral("45")}));
    QCOMPARE(g.vRegistros, 5);
    QCOMPARE(g._lblStatusCaption, QStringLiteral("7. GRAVANDO ... CONCILIACAOBANCARIA"));
    // a sequence already ahead is left alone
    executa(QStringLiteral("ALTER SEQUENCE GEN_TELMIR_CONCILIA_ID RESTART WITH 100"));
    QVERIFY(g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), QStringLiteral("1")));
    // The five rows of the first call are gone, so the lowest and highest ID are those of the new
    // set, 101 to 105, although the table's highest ID before the call was only 45.
    QCOMPARE(linhas(QStringLiteral("SELECT MIN(ID), MAX(ID) FROM TELMIR_CONCILIA WHERE REF = '01.2020'")),
             QStringList{QStringLiteral("101|105")});
    // The sequence ends on the last number used, so whoever draws the next one does not collide
    // with these rows.
    QCOMPARE(gerador(), 105);
}

// The rows are read in ID order, so the comparison also fixes the order of storing: the account's
// four items first, its statement balance last. The items are dated the 1st and the balance the
// last day of the month. Cheque 125 is padded to 000125, and rows without a cheque get six zeros.
void TstSnapshots::conciliacaoRepetidaSubstitui()
{
    TudmGeral& g = *m_amb->geral;
    QVERIFY(g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), QStringLiteral("1")));
    QVERIFY(g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), QStringLiteral("3")));
    // the reference holds one set, of the last entity's call: the items of
    // the run's entities, stored under the code it was given
    QCOMPARE(linhas(QStringLiteral("SELECT EMPRESA, BANCO, AGENCIA, CONTA, TIPOCONTA, TIPOCONCILIA, DESCRICAO, DATAFATO, "
                                   "CHEQUE, DOC, VALOR, SALDO FROM TELMIR_CONCILIA WHERE REF = '01.2020' ORDER BY ID")),
             (QStringList{
                 QStringLiteral("3|001|002417|000000000101|1|3|CHEQUE 125-PAPELARIA NORTE COMERCIO LTDA|2020-01-01|000125|"
                                "00000000000|2000.00|0.00"),
                 QStringLiteral("3|001|002417|000000000101|1|2|TARIFA BANCARIA DE JANEIRO NAO CONTABILIZADA|2020-01-01|"
                                "000000|00000000000|49.90|0.00"),
                 QStringLiteral("3|001|002417|000000000101|1|4|DEPOSITO DE ALUGUEL DO MERCADO MUNICIPAL|2020-01-01|000000|"
                                "00000000000|1200.00|0.00"),
                 QStringLiteral("3|001|002417|000000000101|1|5|RENDIMENTO DE APLICACAO AUTOMATICA NAO CONTABILIZADO|"
                                "2020-01-01|000000|00000000000|512.37|0.00"),
                 QStringLiteral("3|001|002417|000000000101|1|1|SALDO CONFORME EXTRATO BANCARIO|2020-01-31|000000|"
                                "00000000000|410907.84|0.00")}));
}

void TstSnapshots::conciliacaoDeFevereiro()
{
    // a leap year: the statement's item takes 29 February, the others the 1st
    QVERIFY(m_amb->geral->GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("02.2020"), QStringLiteral("1")));
    // No filter by reference is needed, as init has emptied the table: these two rows are all the
    // call stored.
    QCOMPARE(linhas(QStringLiteral("SELECT TIPOCONCILIA, DATAFATO, VALOR FROM TELMIR_CONCILIA ORDER BY ID")),
             (QStringList{QStringLiteral("2|2020-02-01|49.90"), QStringLiteral("1|2020-02-29|398114.02")}));
}

void TstSnapshots::conciliacaoDeFechamento()
{
    TudmGeral& g = *m_amb->geral;
    // Adds a second fee to December, so that the first call stores two items of type 2 beside the
    // balance of type 1. Without items there, the closing run would have nothing to leave out.
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, DEBIT) "
                           "VALUES (95, '101', 1, 'TARIFA DE DEZEMBRO', '2020-12-30', 52.00)"));
    QVERIFY(g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("12.2020"), QStringLiteral("1")));
    QCOMPARE(linhas(QStringLiteral("SELECT TIPOCONCILIA FROM TELMIR_CONCILIA ORDER BY ID")),
             (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("2")}));
    // the closing runs store December again with the statement balances only
    preparaMes(*m_amb, m_amb->saida.path(), 14);
    // The arguments are the same as in the first call. Only the month prepared, 14 instead of 12,
    // makes the three rows shrink to one, and the reference stays 12.2020.
    QVERIFY(g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("12.2020"), QStringLiteral("1")));
    QCOMPARE(linhas(QStringLiteral("SELECT REF, TIPOCONCILIA, DATAFATO FROM TELMIR_CONCILIA ORDER BY ID")),
             QStringList{QStringLiteral("12.2020|1|2020-12-31")});
}

// Each row describes a second account and what should keep it, or its fee, from being stored.
// gravadas lists the accounts that end up in the month with their number of rows, and erros the
// opening of each problem logged.
void TstSnapshots::conciliacaoComItensQueNaoGravam_data()
{
    QTest::addColumn<QString>("conta");
    QTest::addColumn<QString>("banco");
    QTest::addColumn<bool>("recusaItem");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QStringList>("gravadas");
    QTest::addColumn<QStringList>("erros");
    // %1 is the account as registered, while %2 and %3 are the bank and the account as they would
    // be sent. Account 102 is padded to 000000000102, and 123456789012-3 loses its hyphen and
    // becomes thirteen digits.
    const QString naoCabe = QStringLiteral("CONCILIAÇÃO BANCARIA|%1|BANCO, AGÊNCIA OU CONTA MAIOR QUE O ACEITO NA "
                                           "CONCILIAÇÃO (BANCO %2, AGÊNCIA 002417, CONTA %3): ITENS DA CONTA NÃO "
                                           "ENVIADOS|INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
    // Ends at the colon because the rest is the database's own text. The test therefore compares
    // only how each logged line begins.
    const QString naoGravado = QStringLiteral("CONCILIAÇÃO BANCARIA|%1|ITEM DA CONCILIAÇÃO NÃO GRAVADO: ");
    // A bank or account that is too long keeps out everything of that account, both fee and
    // balance, and logs one problem for the two rows. Account 101 is not affected and keeps its
    // five.
    QTest::newRow("banco de quatro dígitos")
        << "102" << "0001" << false << "1" << QStringList{QStringLiteral("000000000101|5")}
        << QStringList{naoCabe.arg(QStringLiteral("102"), QStringLiteral("0001"), QStringLiteral("000000000102"))};
    QTest::newRow("conta de treze caracteres")
        << "123456789012-3" << "001" << false << "1" << QStringList{QStringLiteral("000000000101|5")}
        << QStringList{naoCabe.arg(QStringLiteral("123456789012-3"), QStringLiteral("001"), QStringLiteral("1234567890123"))};
    // the refused item alone stays out, its account's statement is stored
    QTest::newRow("item recusado pelo banco de dados")
        << "102" << "001" << true << "1" << QStringList{QStringLiteral("000000000101|5"), QStringLiteral("000000000102|1")}
        << QStringList{naoGravado.arg(QStringLiteral("102"))};
    // no entity code: every item is refused, each account logged once
    QTest::newRow("sem código de entidade")
        << "102" << "001" << false << "" << QStringList()
        << QStringList{naoGravado.arg(QStringLiteral("101")), naoGravado.arg(QStringLiteral("102"))};
}

void TstSnapshots::conciliacaoComItensQueNaoGravam()
{
    QFETCH(QString, conta);
    QFETCH(QString, banco);
    QFETCH(bool, recusaItem);
    QFETCH(QString, empresa);
    QFETCH(QStringList, gravadas);
    QFETCH(QStringList, erros);
    TudmGeral& g = *m_amb->geral;
    // a second account of the prefecture: its statement and a bank fee
    insereContaComExtrato(conta, banco);
    // The fee's name is the value the Recusa below looks for in DESCRICAO, so the two texts must
    // stay equal. Init removes the item by its ID, 93.
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, DEBIT) "
                           "VALUES (93, :CONTA, 1, 'ITEM RECUSADO', '2020-01-30', 12.50)"),
            {{QStringLiteral("CONTA"), conta}});
    // Held by pointer because only one data row wants the refusal. It lives to the end of the
    // function, and a QVERIFY or QCOMPARE that fails and returns early still drops the trigger.
    std::unique_ptr<Recusa> recusa;
    if (recusaItem)
        recusa = std::make_unique<Recusa>(QStringLiteral("TELMIR_CONCILIA"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("ITEM RECUSADO"));
    // the month stored before, which the new call replaces
    executa(QStringLiteral("INSERT INTO TELMIR_CONCILIA (ID, EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA) "
                           "VALUES (0, 1, '01.2020', '001', '002417', '000000000101', '1')"));
    // Cleared first, so that finding it true afterwards proves this call set it.
    g.ComErro = false;

    // One item left out is enough for a false result, although the other items are stored all the
    // same.
    QVERIFY(!g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), empresa));
    // Account 101 counts five rows and not six, so the row stored earlier was replaced. With no
    // entity code the list is empty: the old row goes even when nothing new takes its place.
    QCOMPARE(linhas(QStringLiteral("SELECT CONTA, COUNT(*) FROM TELMIR_CONCILIA WHERE REF = '01.2020' "
                                   "GROUP BY CONTA ORDER BY CONTA")),
             gravadas);
    // The qualifier is needed because the fetched variable erros hides the function of that name.
    // The number picks the step whose problems are read: 7 here and 10 for the suppliers, as in
    // the captions of the two steps.
    const QStringList registrados = execucao::erros(g, 7);
    // Checked before the loop, which indexes both lists by the length of the expected one.
    QCOMPARE(registrados.size(), erros.size());
    for (qsizetype i = 0; i < erros.size(); ++i)
        QVERIFY2(registrados[i].startsWith(erros[i]), qPrintable(registrados[i]));
    // the run ends "com erro", and nothing is left half done
    QVERIFY(g.ComErro);
    QVERIFY(!dm->Conexao->emTransacao());
}

void TstSnapshots::fornecedorQueNaoGrava()
{
    TudmGeral& g = *m_amb->geral;
    // Declared before the transaction, so it is destroyed after it: the trigger is dropped only
    // once the transaction and its uncommitted rows are gone.
    const Recusa recusa(QStringLiteral("TELMIR_FORNECEDOR"), QStringLiteral("NOME"), QStringLiteral("COMERCIAL RECUSADA LTDA"));
    Transacao t(*dm->Conexao);
    novoFornecedor(74, QStringLiteral("11.222.333/0001-81"), QStringLiteral("COMERCIAL RECUSADA LTDA"));
    // Starts from "1" so that the "0" checked at the end can only come from this call.
    g.STATUS_TXT_FORNECEDOR = QStringLiteral("1");
    g.ComErro = false;
    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    // the others are stored, the refused one is logged under its key
    QCOMPARE(linhas(QStringLiteral("SELECT CPFCNPJ FROM TELMIR_FORNECEDOR ORDER BY 1")),
             (QStringList{QStringLiteral("000000000000-00"), QStringLiteral("284173650001-35"),
                          QStringLiteral("419638270001-88")}));
    const QStringList registrados = erros(g, 10);
    QCOMPARE(registrados.size(), 1);
    // The key is the document without dots and slash but with its hyphen: 11.222.333/0001-81
    // becomes 112223330001-81. What follows the colon is the database's message, so the line is
    // checked by its beginning and its end.
    QVERIFY2(registrados.first().startsWith(
                 QStringLiteral("FORNECEDORES|112223330001-81|FORNECEDOR NÃO GRAVADO [COMERCIAL RECUSADA LTDA]: ")),
             qPrintable(registrados.first()));
    QVERIFY(registrados.first().endsWith(QStringLiteral("|CORRIJA O PROBLEMA INDICADO E GERE OS ARQUIVOS NOVAMENTE")));
    QCOMPARE(g.STATUS_TXT_FORNECEDOR, QStringLiteral("0"));
    QVERIFY(g.ComErro);
}

/// Of two suppliers sharing a document, the first refused by the database,
/// the second is the one stored (the rows go to the database in batches).
void TstSnapshots::recusadoDaLugarAoMesmoDocumento()
{
    TudmGeral& g = *m_amb->geral;
    const Recusa recusa(QStringLiteral("TELMIR_FORNECEDOR"), QStringLiteral("NOME"), QStringLiteral("COMERCIAL RECUSADA LTDA"));
    Transacao t(*dm->Conexao);
    novoFornecedor(74, QStringLiteral("11.222.333/0001-81"), QStringLiteral("COMERCIAL RECUSADA LTDA"));
    novoFornecedor(75, QStringLiteral("11.222.333/0001-81"), QStringLiteral("COMERCIAL ACEITA LTDA"));
    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    // A document may count as taken only once a row with it is really stored. If the refused
    // attempt already claimed it, the second supplier would be skipped as a repeat and neither
    // would be in the table.
    QCOMPARE(linhas(QStringLiteral("SELECT CPFCNPJ, NOME FROM TELMIR_FORNECEDOR WHERE CPFCNPJ = '112223330001-81'")),
             QStringList{QStringLiteral("112223330001-81|COMERCIAL ACEITA LTDA")});
    // The three rows stored without any added supplier, plus the accepted one of the pair.
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR")), QStringList{QStringLiteral("4")});
    // the refusal logged, beside the duplicate document itself
    const QString registrados = erros(g, 10).join(QLatin1Char('\n'));
    // The two problems name the same document in different forms: the duplicate as registered,
    // with its mask, and the refusal by the key of the snapshot.
    QVERIFY2(registrados.contains(QStringLiteral("|11.222.333/0001-81|FORNECEDOR EM DUPLICIDADE|")), qPrintable(registrados));
    QVERIFY2(registrados.contains(QStringLiteral("|112223330001-81|FORNECEDOR NÃO GRAVADO [COMERCIAL RECUSADA LTDA]: ")),
             qPrintable(registrados));
    QCOMPARE(erros(g, 10).size(), 2);
}

// The payroll's place lies between the two codes: -7 comes before it and 74 after it, so each row
// makes a different one of the pair win.
void TstSnapshots::folhaEntreFornecedoresPeloCodigo_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("gravado");
    QTest::newRow("código antes do da folha") << -7 << QStringLiteral("FORNECEDOR COM O DOCUMENTO DA FOLHA");
    QTest::newRow("código depois do da folha") << 74 << QStringLiteral("FOLHA DE PAGAMENTO");
}

/// In January the payroll goes among the suppliers in their order by code:
/// of a supplier and the payroll sharing a document, the first by code is
/// the one stored.
void TstSnapshots::folhaEntreFornecedoresPeloCodigo()
{
    QFETCH(int, codigo);
    QFETCH(QString, gravado);
    TudmGeral& g = *m_amb->geral;
    Transacao t(*dm->Conexao);
    // Given the document the payroll itself is stored under, so the two compete for one key.
    novoFornecedor(codigo, QStringLiteral("00.000.000/0000-00"), QStringLiteral("FORNECEDOR COM O DOCUMENTO DA FOLHA"));
    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    QCOMPARE(linhas(QStringLiteral("SELECT NOME FROM TELMIR_FORNECEDOR WHERE CPFCNPJ = '000000000000-00'")),
             QStringList{gravado});
    // Three in both cases: the two other suppliers, and whichever of the pair came first. The
    // loser adds no row.
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE REF = '01.2020'")),
             QStringList{QStringLiteral("3")});
}

void TstSnapshots::fornecedoresNumaTransacao()
{
    TudmGeral& g = *m_amb->geral;
    Conexao& c = *dm->Conexao;
    // 300 suppliers of January, kept until the test ends
    struct Remove {
        // These suppliers are committed, so no rollback takes them away. The commitments are
        // deleted before the suppliers they point to. Being declared first, the object is
        // destroyed last, after the triggers and the table created below.
        ~Remove()
        {
            dm->Conexao->executar(QStringLiteral("DELETE FROM DESPES WHERE PKEMP BETWEEN 3501 AND 3800"));
            dm->Conexao->executar(QStringLiteral("DELETE FROM DESFOR WHERE CODIF BETWEEN 3001 AND 3300"));
        }
    } remove;
    {
        // Confirmed and closed before the call, which must open and commit a transaction of its
        // own. Each code yields a different valid CNPJ, so neither duplicates nor invalid
        // documents add to the log.
        Transacao t(c);
        for (int codigo = 3001; codigo <= 3300; ++codigo)
            novoFornecedor(codigo, cnpjValido(codigo), QStringLiteral("FORNECEDOR DE TESTE %1").arg(codigo));
        t.confirma();
    }
    // the transaction of every supplier row stored; and one supplier in the
    // middle that the database refuses
    teste::ObjetosTeste objetos(&c);
    // Each object is handed over with the statement that removes it. The table comes first, as the
    // trigger that follows writes to it.
    objetos.criar(QStringLiteral("CREATE TABLE TESTE_GRAVACOES (TRANSACAO BIGINT)"),
                  QStringLiteral("DROP TABLE TESTE_GRAVACOES"));
    // Fires after each insert and notes the number of the transaction doing it. An insert that is
    // refused never gets this far, so it leaves no note.
    objetos.criar(QStringLiteral("CREATE TRIGGER TESTE_GRAVACOES_AI FOR TELMIR_FORNECEDOR ACTIVE AFTER INSERT AS BEGIN "
                                 "INSERT INTO TESTE_GRAVACOES (TRANSACAO) VALUES (CURRENT_TRANSACTION); END"),
                  QStringLiteral("DROP TRIGGER TESTE_GRAVACOES_AI"));
    const Recusa recusa(QStringLiteral("TELMIR_FORNECEDOR"), QStringLiteral("NOME"), QStringLiteral("FORNECEDOR DE TESTE 3150"));

    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));

    // every row stored by one transaction, committed: the demo's three and
    // the new ones but the refused
    QVERIFY(!c.emTransacao());
    // One distinct transaction, and 300 + 3 - 1 = 302 rows. Storing supplier by supplier, or
    // starting over after the refusal, would show more than one number here.
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(DISTINCT TRANSACAO), COUNT(*) FROM TESTE_GRAVACOES")),
             QStringList{QStringLiteral("1|302")});
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE REF = '01.2020'")),
             QStringList{QStringLiteral("302")});
    // The refused supplier's neighbours on both sides are stored, so a refusal in the middle of a
    // batch costs only its own row.
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE NOME IN "
                                   "('FORNECEDOR DE TESTE 3149', 'FORNECEDOR DE TESTE 3150', 'FORNECEDOR DE TESTE 3151')")),
             QStringList{QStringLiteral("2")});
    const QStringList registrados = erros(g, 10);
    QCOMPARE(registrados.size(), 1);
    // The key as the snapshot forms it, without dots and slash but with the hyphen kept: for
    // supplier 3150 it starts with 000031500001.
    const QString chave = QString(cnpjValido(3150)).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    QVERIFY2(registrados.first().startsWith(QStringLiteral("FORNECEDORES|") + chave +
                                            QStringLiteral("|FORNECEDOR NÃO GRAVADO [FORNECEDOR DE TESTE 3150]: ")),
             qPrintable(registrados.first()));
    QCOMPARE(g.STATUS_TXT_FORNECEDOR, QStringLiteral("0"));
    // Counts the suppliers gone through, not those stored: 300 + 3, the refused one included.
    QCOMPARE(g.vRegistros, 303);
}

void TstSnapshots::transacaoRecusadaNaoGravaNada_data()
{
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("anterior");
    // GRAVADO ANTES marks the row as the old one. The trigger in the test recognises new rows by
    // the lack of that text in coluna, so the text must be the same in both places.
    QTest::newRow("fornecedores") << "TELMIR_FORNECEDOR" << "NOME"
                                  << "INSERT INTO TELMIR_FORNECEDOR (CPFCNPJ, REF, NOME) "
                                     "VALUES ('999999999-99', '01.2020', 'GRAVADO ANTES')";
    QTest::newRow("conciliação") << "TELMIR_CONCILIA" << "DESCRICAO"
                                 << "INSERT INTO TELMIR_CONCILIA (ID, EMPRESA, REF, BANCO, AGENCIA, CONTA, TIPOCONTA, "
                                    "DESCRICAO) VALUES (0, 1, '01.2020', '001', '002417', '000000000101', '1', "
                                    "'GRAVADO ANTES')";
}

void TstSnapshots::transacaoRecusadaNaoGravaNada()
{
    QFETCH(QString, tabela);
    QFETCH(QString, coluna);
    QFETCH(QString, anterior);
    TudmGeral& g = *m_amb->geral;
    // the month as stored before, and a database that refuses to commit
    // any new row of it
    executa(anterior);
    // Created only after the earlier row is stored, and removed again when the test ends, since a
    // trigger on commit concerns every transaction of the database.
    teste::ObjetosTeste objetos(dm->Conexao);
    objetos.criar(QStringLiteral("CREATE EXCEPTION E_RECUSA_MES 'mes recusado'"), QStringLiteral("DROP EXCEPTION E_RECUSA_MES"));
    // A trigger on commit lets each insert through and refuses only at the end, when the
    // transaction is about to become permanent. A commit with nothing but the old row in the month
    // passes.
    objetos.criar(QStringLiteral("CREATE TRIGGER T_RECUSA_MES ACTIVE ON TRANSACTION COMMIT POSITION 0 AS BEGIN "
                                 "IF (EXISTS(SELECT 1 FROM %1 WHERE REF = '01.2020' AND %2 <> 'GRAVADO ANTES')) THEN "
                                 "EXCEPTION E_RECUSA_MES; END")
                      .arg(tabela, coluna),
                  QStringLiteral("DROP TRIGGER T_RECUSA_MES"));
    // A refused row is logged and the call goes on, but a refused commit leaves nothing to save,
    // so here both calls must let ErroBanco out. Neither logging it nor returning false would do.
    if (tabela == QStringLiteral("TELMIR_FORNECEDOR"))
        QVERIFY_THROWS_EXCEPTION(ErroBanco, g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020")));
    else
        QVERIFY_THROWS_EXCEPTION(
            ErroBanco, (void)g.GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), QStringLiteral("1")));
    // nothing of the new month, and the old one kept whole
    QVERIFY(!dm->Conexao->emTransacao());
    // Reads the whole table without a filter: the old row must be the only one, so whatever the
    // call had deleted or inserted was undone together.
    QCOMPARE(linhas(QStringLiteral("SELECT REF, %1 FROM %2").arg(coluna, tabela)),
             QStringList{QStringLiteral("01.2020|GRAVADO ANTES")});
}

void TstSnapshots::descricaoLongaCortada()
{
    // 118 characters long, with accents, to exercise both the cut to 80 and the plain letters of
    // the stored text.
    const QString longa = QStringLiteral("TRANSFERÊNCIA RECEBIDA DO FUNDO NACIONAL DE DESENVOLVIMENTO DA EDUCAÇÃO - "
                                         "COMPLEMENTAÇÃO DA UNIÃO AO FUNDEB DE JANEIRO");
    executa(QStringLiteral("INSERT INTO CONCILIACAO (ID, CONTA, GRUPO, NOME, DTLAN, CREDI) "
                           "VALUES (96, '101', 2, :NOME, '2020-01-29', 7300.00)"),
            {{QStringLiteral("NOME"), longa}});
    QVERIFY(m_amb->geral->GRAVA_ConciliacaoBancaria(m_amb->geracao, QStringLiteral("01.2020"), QStringLiteral("1")));
    // Found by its amount, because the description is the very thing that changes.
    const QStringList descricoes = linhas(QStringLiteral("SELECT DESCRICAO FROM TELMIR_CONCILIA WHERE VALOR = 7300"));
    QCOMPARE(descricoes.size(), 1);
    QCOMPARE(descricoes.first().size(), 80);
    QVERIFY(descricoes.first().startsWith(QStringLiteral("TRANSFERENCIA RECEBIDA DO FUNDO NACIONAL")));
    // The five items January has anyway and this one: the long name is shortened, not left out.
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_CONCILIA")), QStringList{QStringLiteral("6")});
}

// chave is the key expected in CPFCNPJ, tipo the kind of document stored, and erro the problem
// logged, empty for none. Rows with a problem still expect a stored supplier.
void TstSnapshots::chavesDosFornecedores_data()
{
    QTest::addColumn<QVariant>("documento");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("erro");
    const QString invalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");
    // With its mask a CPF has 14 characters, as many as a CNPJ typed without one. Both are
    // expected as type 1, but only the first has a valid document.
    QTest::newRow("CPF com máscara") << QVariant(QStringLiteral("741.852.963-55")) << "741852963-55" << "1" << "";
    QTest::newRow("CNPJ com máscara") << QVariant(QStringLiteral("11.222.333/0001-81")) << "112223330001-81" << "2" << "";
    QTest::newRow("CNPJ só dígitos, tomado por CPF")
        << QVariant(QStringLiteral("11222333000181")) << "11222333000181" << "1" << invalido;
    // Eleven bare digits are filled with zeros on the left up to fourteen and go in as type 2, so
    // even a CPF with correct check digits is logged as invalid.
    QTest::newRow("CPF só dígitos, curto") << QVariant(QStringLiteral("74185296355")) << "00074185296355" << "2" << invalido;
    QTest::newRow("CNPJ inválido") << QVariant(QStringLiteral("11.222.333/0001-99")) << "112223330001-99" << "2" << invalido;
    // Without a document the key is made from the supplier's code: 70 padded to fourteen digits,
    // with type 3. It depends on the code 70 the test uses, so the two must change together.
    QTest::newRow("sem documento") << QVariant() << "00000000000070" << "3" << invalido;
}

void TstSnapshots::chavesDosFornecedores()
{
    QFETCH(QVariant, documento);
    QFETCH(QString, chave);
    QFETCH(QString, tipo);
    QFETCH(QString, erro);
    Transacao t(*dm->Conexao);
    novoFornecedor(70, documento);
    m_amb->geral->STATUS_TXT_FORNECEDOR = QStringLiteral("1");
    m_amb->geral->GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    // Finds the row by name, since the key is under test. The address loses its accent and the CEP
    // its hyphen, while the telephone keeps its punctuation.
    QCOMPARE(linhas(QStringLiteral("SELECT CPFCNPJ, REF, NOME, ENDERECO, NUMERO, BAIRRO, CEP, FONE, TIPO, UF, CIDADE "
                                   "FROM TELMIR_FORNECEDOR WHERE NOME = 'COMERCIAL BOA VISTA LTDA'")),
             QStringList{QStringLiteral("%1|01.2020|COMERCIAL BOA VISTA LTDA|RUA DO COMERCIO|88|CENTRO|68990000|"
                                        "(99) 3521-0000|%2|QX|SANTA ROSA DO NORTE")
                             .arg(chave, tipo)});
    // A clean supplier must leave the preset "1" alone. A problem turns it to "0" and is logged
    // under the supplier's code, 70, not under the document, which may be missing.
    if (erro.isEmpty()) {
        QCOMPARE(erros(*m_amb->geral, 10), QStringList());
        QCOMPARE(m_amb->geral->STATUS_TXT_FORNECEDOR, QStringLiteral("1"));
    } else {
        QCOMPARE(erros(*m_amb->geral, 10),
                 QStringList{QStringLiteral("FORNECEDORES|70|%1|INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, "
                                            "3-FORNECEDORES").arg(erro)});
        QCOMPARE(m_amb->geral->STATUS_TXT_FORNECEDOR, QStringLiteral("0"));
    }
}

void TstSnapshots::fornecedorGravadoUmaVez()
{
    Transacao t(*dm->Conexao);
    TudmGeral& g = *m_amb->geral;
    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    QCOMPARE(linhas(QStringLiteral("SELECT CPFCNPJ, REF FROM TELMIR_FORNECEDOR ORDER BY 1")),
             (QStringList{QStringLiteral("000000000000-00|01.2020"), QStringLiteral("284173650001-35|01.2020"),
                          QStringLiteral("419638270001-88|01.2020")}));
    QCOMPARE(g.vRegistros, 3);
    QCOMPARE(g._lblStatusCaption, QStringLiteral("10. GRAVANDO ... FORNECEDORES"));
    // February: a changed supplier already stored stays as it was, and
    // two suppliers sharing a document are stored once, the first
    executa(QStringLiteral("UPDATE DESFOR SET ENDER = 'RUA NOVA' WHERE CODIF = 1"));
    // Added after January was stored, so February finds them new although their commitments are of
    // January.
    novoFornecedor(71, QStringLiteral("11.222.333/0001-81"), QStringLiteral("COMERCIAL BOA VISTA LTDA"));
    novoFornecedor(72, QStringLiteral("11.222.333/0001-81"), QStringLiteral("COMERCIAL BOA VISTA LTDA - FILIAL"));
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("02.2020"));
    // The condition takes in the changed supplier too. It still shows reference 01.2020 and its
    // old street, so a document once stored is neither updated nor repeated under a later month.
    QCOMPARE(linhas(QStringLiteral("SELECT CPFCNPJ, REF, ENDERECO FROM TELMIR_FORNECEDOR WHERE REF = '02.2020' OR CPFCNPJ "
                                   "= '284173650001-35' ORDER BY 1")),
             (QStringList{QStringLiteral("112223330001-81|02.2020|RUA DO COMERCIO"),
                          QStringLiteral("284173650001-35|01.2020|RUA MARECHAL DEODORO")}));
    // February again: the same
    g.GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("02.2020"));
    // The only supplier new in February is still there once: a repeated call neither loses nor
    // doubles it.
    QCOMPARE(linhas(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE REF = '02.2020'")),
             QStringList{QStringLiteral("1")});
}

void TstSnapshots::fornecedorComProblemas_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("gravado");
    QTest::addColumn<QString>("erro");
    // Above the limit of 99999, so it is logged, yet the number goes into the snapshot unchanged.
    QTest::newRow("número grande") << "COMERCIAL BOA VISTA LTDA" << "123456" << "123456"
                                   << "NÚMERO DO ENDEREÇO DO FORNECEDOR INVÁLIDO. DEVE ESTAR ENTRE 0 E 99999";
    // Text that is no number is stored as 0 and is no problem at all.
    QTest::newRow("sem número") << "COMERCIAL BOA VISTA LTDA" << "S/N" << "0" << "";
    // BOA VISTA has nine characters, one short of the minimum. An empty name gets a message of its
    // own, without the minimum.
    QTest::newRow("nome curto") << "BOA VISTA" << "88" << "88" << "NOME DO FORNECEDOR INVALIDO, DEVE TER NO MINIMO 10 CARACTERES";
    QTest::newRow("nome vazio") << "" << "88" << "88" << "NOME DO FORNECEDOR INVALIDO";
}

void TstSnapshots::fornecedorComProblemas()
{
    QFETCH(QString, nome);
    QFETCH(QString, numero);
    QFETCH(QString, gravado);
    QFETCH(QString, erro);
    Transacao t(*dm->Conexao);
    novoFornecedor(73, QStringLiteral("11.222.333/0001-81"), nome, numero);
    m_amb->geral->GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    // stored whatever was logged
    QCOMPARE(linhas(QStringLiteral("SELECT NUMERO FROM TELMIR_FORNECEDOR WHERE CPFCNPJ = '112223330001-81'")),
             QStringList{gravado});
    // Exactly one problem or none: an empty name, which is also shorter than ten characters, must
    // not be logged twice.
    QCOMPARE(erros(*m_amb->geral, 10),
             erro.isEmpty() ? QStringList()
                            : QStringList{QStringLiteral("FORNECEDORES|73|%1|INFORME NO MODULO CONTAS MENU CADASTROS "
                                                         "AUXILIARES, 3-FORNECEDORES").arg(erro)});
}

void TstSnapshots::folhaSemCidade()
{
    Transacao t(*dm->Conexao);
    // Empties the city in every row of CADCLI. The transaction is never confirmed, so later tests
    // see the cities again.
    executa(QStringLiteral("UPDATE CADCLI SET CID = NULL"));
    m_amb->geral->GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    // The payroll has no record among the suppliers, so its problem is logged under a fixed label
    // instead of a code, and the advice points to the entity's own data.
    QCOMPARE(erros(*m_amb->geral, 10),
             QStringList{QStringLiteral("FORNECEDORES|FOLHA (INTERNO)|CIDADE DO FORNECEDOR INVALIDO|*INFORME NO MODULO "
                                        "CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE")});
    // outside January there is no payroll supplier
    m_amb->geral->esvaziaLogErros();
    preparaMes(*m_amb, m_amb->saida.path(), 2);
    m_amb->geral->GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("02.2020"));
    // The city is still missing at this point, so the empty log can only mean that the payroll was
    // not looked at.
    QCOMPARE(erros(*m_amb->geral, 10), QStringList());
}

void TstSnapshots::entidadesEDuplicados()
{
    Transacao t(*dm->Conexao);
    // With this supplier gone, the municipal chamber's document matches nobody in DESFOR, which is
    // the first of the two problems expected.
    executa(QStringLiteral("DELETE FROM DESFOR WHERE CODIF = 91"));
    // Shares its document with a supplier already registered. It has no commitment, so the
    // duplicate has to be found in the register itself and not among the suppliers being stored.
    executa(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (93, 'PAPELARIA NORTE', '28.417.365/0001-35')"));
    m_amb->geral->GRAVA_Fornecedores(m_amb->geracao, QStringLiteral("01.2020"));
    QCOMPARE(erros(*m_amb->geral, 10),
             (QStringList{QStringLiteral("FORNECEDORES|05.987.321/0001-45|FORNECEDOR NÃO CADASTRADO [CÂMARA MUNICIPAL DE "
                                         "SANTA ROSA DO NORTE]|FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS "
                                         "AUXILIARES, 3-FORNECEDORES"),
                          QStringLiteral("FORNECEDORES|28.417.365/0001-35|FORNECEDOR EM DUPLICIDADE|INFORME NESSE MESMO "
                                         "MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS")}));
    QCOMPARE(m_amb->geral->STATUS_TXT_FORNECEDOR, QStringLiteral("0"));
}

void TstSnapshots::primeiraExecucaoEmMarco()
{
    Transacao t(*dm->Conexao);
    // the year's first run is March's: everybody up to March goes under
    // January, and March has nobody new
    preparaMes(*m_amb, m_amb->saida.path(), 3);
    // Runs the whole generation and not a single step, because which months are stored, and in
    // what order, is decided outside the two snapshot methods.
    gera(*m_amb);
    // A single group means that no row carries 03.2020.
    QCOMPARE(linhas(QStringLiteral("SELECT REF, COUNT(*) FROM TELMIR_FORNECEDOR GROUP BY REF")),
             QStringList{QStringLiteral("01.2020|2")});
    QCOMPARE(m_amb->lista.final(QStringLiteral("Fornecedor")), QStringLiteral("3/0"));
    // the reconciliation stored January first, then March
    QCOMPARE(linhas(QStringLiteral("SELECT REF, COUNT(*) FROM TELMIR_CONCILIA WHERE EMPRESA = 1 GROUP BY REF ORDER BY REF")),
             (QStringList{QStringLiteral("01.2020|5"), QStringLiteral("03.2020|2")}));
}

// Supplies main and the application object. The include after it brings in the code moc generates
// for the class, which is needed here because a class with Q_OBJECT is defined in a source file
// and not in a header.
QTEST_MAIN(TstSnapshots)
#include "tst_snapshots.moc"
