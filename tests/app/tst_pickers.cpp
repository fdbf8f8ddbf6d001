// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "arquivoini.h"
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "modelodataset.h"
#include "localizaempresa.h"
#include "pesqagentepublico.h"
#include "pesqunidadeorc.h"
#include "uopendiretorio.h"
#include "unidadesorcamentarias.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
// a name of the column's full length (60)
const QString nomeLongo = QStringLiteral("JOAQUIM BARTOLOMEU FIGUEIREDO CASTELO BRANCO DE VASCONCELLOS");

// Reads one column from first row to last, so a comparison with the result checks order as well as
// content. Values are trimmed, so blanks around a stored code do not count as a difference. An
// empty dataset gives an empty list, which is how the searches expected to find nothing are
// checked.
QStringList valores(ClientDataSet* ds, const QString& campo)
{
    QStringList r;
    for (int i = 0; i < ds->quantidade(); ++i)
        r << ds->valorNaPosicao(i, ds->indiceCampo(campo)).toString().trimmed();
    return r;
}
} // namespace

// Drives the picker forms by setting their fields and calling their click handlers directly, then
// reading the dataset behind the grid. The tests share one installation and the global dm, both
// made once in initTestCase. A row or connection change left by one test is therefore seen by the
// next, so each test that inserts rows or cuts the connection puts things back. A slot ending in
// _data supplies the rows with which the slot of the same name is run, once per row.
class TstPickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void conjuntoUnidades();
    void unidadeSemNome();
    void pesquisaUnidades();
    void pesquisaAgentes_data();
    void pesquisaAgentes();
    void agentePorCodigoNaoNumerico();
    void pesquisaPorNome_data();
    void pesquisaPorNome();
    void unidadePorCodigoForaDoConjunto();
    void pesquisaQueFalha();
    void empresas();
    void pastas();
    void pastaNovaPelaCaixa_data();
    void pastaNovaPelaCaixa();

private:
    // Owns the test installation for the whole run. It is made before dm and released after it.
    std::unique_ptr<InstalacaoTeste> m_inst;
};

void TstPickers::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    // The global that the tests use to reach the database. Nothing else here owns it, so
    // cleanupTestCase has to delete it.
    dm = new Tdm;
    dm->DataModuleCreate();
}

void TstPickers::cleanupTestCase()
{
    // Teardown runs in the reverse order of initTestCase: the data module goes while its
    // installation still exists. The pointer is then cleared so that it does not dangle.
    delete dm;
    dm = nullptr;
    m_inst.reset();
}

void TstPickers::conjuntoUnidades()
{
    ClientDataSet ds;
    AbreUnidadesOrcamentarias(&ds);
    const QStringList codigos = valores(&ds, QStringLiteral("UNIDADE"));
    QVERIFY(codigos.contains(QStringLiteral("010100")));
    QVERIFY(codigos.contains(QStringLiteral("020900")));
    // Sorting and removing duplicates leaves a list unchanged only if it was already ascending
    // with each code once. With 020100 before 010100 the sort would change it, and with 010100
    // twice the copy would be one shorter.
    QStringList ordenados = codigos;
    ordenados.sort();
    ordenados.removeDuplicates();
    QCOMPARE(codigos, ordenados);
    // The search also moves the dataset to the found row, and the NOME read next belongs to that
    // row.
    QVERIFY(ds.localizar(QStringLiteral("UNIDADE"), {QStringLiteral("020100")}));
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("GABINETE DO PREFEITO"));
}

void TstPickers::unidadeSemNome()
{
    // An entity that brings in unit code 099900 without a TABUNIDADE row being inserted for it.
    // The set must still list the code, under a general name and not under the entity's own name,
    // CONSORCIO.
    dm->Conexao->executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODLO_TCE) "
                                         "VALUES (77, 'CONSORCIO', 9, '099900')"));
    ClientDataSet ds;
    AbreUnidadesOrcamentarias(&ds);
    // The row is removed before the checks, because a failing QVERIFY returns from the function at
    // once and would leave it for the later tests. The set has already been read into ds, so the
    // checks still find the unit.
    dm->Conexao->executar(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA = 77"));
    QVERIFY(ds.localizar(QStringLiteral("UNIDADE"), {QStringLiteral("099900")}));
    QCOMPARE(ds.campo(QStringLiteral("NOME")).texto(), QStringLiteral("UNIDADE ORÇAMENTARIA"));
}

void TstPickers::pesquisaUnidades()
{
    TFrmPesqUnidadeOrc f;
    ClientDataSet* q = f.dataModule()->Query1;
    QCOMPARE(q->quantidade(), 0); // empty until the first search

    // Option 0 searches by code, and part of a code is enough: "0201" has to find 020100 alone,
    // not 020300 or 020900.
    f.setOpcao(0);
    f.MaskEdit1->setText(QStringLiteral("0201"));
    f.BitBtn3Click();
    QCOMPARE(valores(q, QStringLiteral("UNIDADE")), QStringList{QStringLiteral("020100")});

    // Option 1 searches by the beginning of the name. A semicolon separates words that must all be
    // present, and lower-case typing finds names whatever their case.
    f.setOpcao(1);
    f.MaskEdit1->setText(QStringLiteral("sec;educa"));
    f.BitBtn3Click();
    QCOMPARE(valores(q, QStringLiteral("UNIDADE")), QStringList{QStringLiteral("020300")});

    f.setOpcao(2);
    f.MaskEdit1->setText(QStringLiteral("FUNDO"));
    f.BitBtn3Click();
    // Checked by membership and not against a full list, so other units with the word in their
    // name may also appear. The absence of 020100, GABINETE DO PREFEITO, shows that the text does
    // filter.
    QVERIFY(valores(q, QStringLiteral("UNIDADE")).contains(QStringLiteral("020900")));
    QVERIFY(!valores(q, QStringLiteral("UNIDADE")).contains(QStringLiteral("020100")));
    // After a search that finds something the status bar stands on the first record. The total is
    // left open, as the number of matches is not fixed above.
    QVERIFY(f.Painel0->text().startsWith(QStringLiteral(" Registro 1 de ")));

    // a text longer than the code or name column is cut to it, not refused
    for (int opcao : {0, 1, 2}) {
        f.setOpcao(opcao);
        // The text has 11 + 120 = 131 characters. The search has to end normally with no rows,
        // since an exception from the database would fail the test here.
        f.MaskEdit1->setText(QStringLiteral("SECRETARIA ") + QString(120, QLatin1Char('X')));
        f.BitBtn3Click();
        QCOMPARE(q->quantidade(), 0);
    }

    // a quote is a value, not SQL
    for (int opcao : {0, 1, 2}) {
        f.setOpcao(opcao);
        // Pasted into a statement, this text would close the literal and add a condition true for
        // every row, filling the grid. No rows in any of the three options shows that it was
        // compared as plain text.
        f.MaskEdit1->setText(QStringLiteral("x' OR '1'='1"));
        f.BitBtn3Click();
        QCOMPARE(q->quantidade(), 0);
    }
}

void TstPickers::pesquisaAgentes_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos");
    // the accountant (type 0) and agents without a type are never offered
    QTest::newRow("todos") << 1 << "" << QStringList{"1", "2", "3", "4", "5", "6", "92"};
    // Blanks around a typed code are ignored, so " 3 " finds agent 3.
    QTest::newRow("codigo") << 0 << " 3 " << QStringList{"3"};
    // Asking for the accountant by his exact code does not get round the type filter, so the list
    // stays empty.
    QTest::newRow("codigo do contador") << 0 << "7" << QStringList{};
    // With option 1 the first word must begin the name, while a later word may stand anywhere in
    // it. That is why "maria;sousa" finds agent 2 and "sousa" alone, in the next row, finds
    // nobody.
    QTest::newRow("comeca com") << 1 << "maria;sousa" << QStringList{"2"};
    QTest::newRow("comeca com, nao contem") << 1 << "sousa" << QStringList{};
    QTest::newRow("contem") << 2 << "SANTOS" << QStringList{};
    // Both words must occur. Agents 90 and 91, inserted by the test, also contain DAS and an A, so
    // they would appear here if the type filter let them through.
    QTest::newRow("contem duas") << 2 << "das;a" << QStringList{"2", "6"};
    QTest::newRow("aspas sao texto") << 2 << "x' OR '1'='1" << QStringList{};
    // texts as long as the name column or longer reach the database cut to it
    QTest::newRow("nome inteiro, contem") << 2 << nomeLongo.toLower() << QStringList{"92"};
    QTest::newRow("nome inteiro, comeca com") << 1 << nomeLongo << QStringList{"92"};
    // The stored name fills all 60 characters. Adding " FILHO" makes 66, and the cut back to 60
    // gives exactly the stored name again, so agent 92 is found.
    QTest::newRow("mais longo, comeca com") << 1 << nomeLongo + QStringLiteral(" FILHO") << QStringList{"92"};
    // 75 letters, again beyond the 60 of the column. The search must run without an error and
    // match nobody.
    QTest::newRow("mais longo, contem") << 2 << QString(75, QLatin1Char('Z')) << QStringList{};
    // The cut applies to each word and not just to the whole text: the second word has 66
    // characters and matches once reduced to 60. It also overlaps the first, since JOAQUIM is the
    // beginning of that same name.
    QTest::newRow("segunda palavra mais longa") << 1 << QStringLiteral("joaquim;") + nomeLongo + QStringLiteral(" FILHO")
                                               << QStringList{"92"};
}

void TstPickers::pesquisaAgentes()
{
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    // beside the demo's agents: one without a type, one whose type is a
    // letter (neither offered, neither in the way of the others) and one
    // whose name fills the column
    dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) "
                                         "VALUES (90, '000.000.000-00', 'SEM TIPO DAS GRAÇAS', NULL)"));
    dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) "
                                         "VALUES (91, '000.000.000-91', 'TIPO EM LETRA DAS NEVES', 'X')"));
    dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) "
                                         "VALUES (92, '000.000.000-92', :NOME, '3')"),
                          {{QStringLiteral("NOME"), nomeLongo}});
    TFrmPesqAgentePublico f;
    ClientDataSet* q = f.dataModule()->Query1;
    f.setOpcao(opcao);
    f.MaskEdit1->setText(texto);
    // An error of the search is kept as text instead of ending the test, so that the three rows
    // are deleted first. The comparison with an empty string then reports it.
    QString erro;
    try {
        f.BitBtn3Click();
    } catch (const Excecao& e) {
        erro = e.mensagem();
    }
    // Deleted before any check can return early. This function runs once per data row and inserts
    // the same codes 90, 91 and 92 each time.
    dm->Conexao->executar(QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO WHERE CODIGO IN (90, 91, 92)"));
    QCOMPARE(erro, QString());
    // Compares with the "codigos" column of the current data row. The order of the codes counts as
    // well.
    QTEST(valores(q, QStringLiteral("CODIGO")), "codigos");
    // Applies to the code search that found something, which is the row for agent 3. The
    // accountant's code gives an empty dataset and has no record to read.
    if (opcao == 0 && !q->vazio()) {
        // The grid shows the type in words, whereas the table rows inserted above hold a single
        // character.
        QCOMPARE(q->campo(QStringLiteral("TIPO")).texto(), QStringLiteral("VEREADOR-PRESIDENTE"));
        QCOMPARE(q->campo(QStringLiteral("CPF")).texto(), QStringLiteral("674.215.938-37"));
    }
}

void TstPickers::agentePorCodigoNaoNumerico()
{
    TFrmPesqAgentePublico f;
    f.setOpcao(0);
    f.MaskEdit1->setText(QStringLiteral("3 OR 1=1"));
    // An agent's code is a number, so text that cannot be converted raises ErroConversao instead
    // of giving an empty list. A unit's code is text, and the unit picker answers a strange one
    // with no rows.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, f.BitBtn3Click());
}

namespace {

/// Names as users store them: characters whose capital WIN1252 lacks (ƒ, µ),
/// accents in both cases, a quote, and the characters a pattern reads as
/// operators. Each is a unit of the budget-unit set (an entity's own unit)
/// and an agent, under the same number.
const QList<std::pair<int, QString>> nomesGuardados{
    {1, QStringLiteral("ƒUNDO ƒ")},
    {2, QStringLiteral("LABORATÓRIO µ")},
    {3, QStringLiteral("SÃO JOÃO")},
    {4, QStringLiteral("são joão")},
    {5, QStringLiteral("O'BRIEN")},
    {6, QStringLiteral("100% SAÚDE")},
    {7, QStringLiteral("A_B")},
    {8, QStringLiteral("AXB")},
    {9, QStringLiteral("1000 SAÚDE")},
    {10, QStringLiteral("PLANO (A|B) [1]^2-3+4*5?{6}\\7")},
    {11, QStringLiteral("ŸÿOGA")},
};

QString codigoUnidade(int n)
{
    // The number is padded to two digits after the fixed prefix: 3 gives 0991003 and 11 gives
    // 0991011. The prefix lets the destructor delete these units together, and the digits after it
    // give the number back in pesquisaPorNome.
    return QStringLiteral("09910%1").arg(n, 2, 10, QLatin1Char('0'));
}

/// The names' rows, made for one test and removed after it.
class NomesGuardados {
public:
    NomesGuardados()
    {
        // Each name gets three rows under one number: the unit that bears it, the entity that
        // brings this unit into the set, and an agent. Entities and agents are numbered from 101
        // to 111, clear of the demo's own codes.
        for (const auto& [n, nome] : nomesGuardados) {
            dm->Conexao->executar(QStringLiteral("INSERT INTO TABUNIDADE (CODLO, NOME) VALUES (:C, :N)"),
                                  {{QStringLiteral("C"), codigoUnidade(n)}, {QStringLiteral("N"), nome}});
            // The entity has a neutral name of its own, so a unit found by one of the stored names
            // was found through TABUNIDADE.
            dm->Conexao->executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODLO_TCE) "
                                                 "VALUES (:E, 'ENTIDADE DE TESTE', 9, :C)"),
                                  {{QStringLiteral("E"), 100 + n}, {QStringLiteral("C"), codigoUnidade(n)}});
            dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) "
                                                 "VALUES (:E, '000.000.000-00', :N, '3')"),
                                  {{QStringLiteral("E"), 100 + n}, {QStringLiteral("N"), nome}});
        }
    }
    ~NomesGuardados()
    {
        // Runs on leaving the test, even when a failed comparison returns early, so the next data
        // row can insert the same keys. The conditions cover exactly the ranges the constructor
        // uses: numbers above 100 and codes beginning with 09910.
        dm->Conexao->executar(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA > 100"));
        dm->Conexao->executar(QStringLiteral("DELETE FROM TABUNIDADE WHERE CODLO STARTING WITH '09910'"));
        dm->Conexao->executar(QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 100"));
    }
};

/// The stored names a search found (the demo's own rows left out).
QList<int> achados(ClientDataSet* ds, const QString& campo, const std::function<int(const QString&)>& numero)
{
    // The function passed as numero turns a column value into the number of a stored name, or 0
    // for a row that is not one of them, which is dropped. The result is sorted, so the order of
    // the grid does not matter, but a name listed twice would still show as a difference.
    QList<int> r;
    for (const QString& v : valores(ds, campo))
        if (const int n = numero(v); n > 0)
            r.append(n);
    std::sort(r.begin(), r.end());
    return r;
}

} // namespace

void TstPickers::pesquisaPorNome_data()
{
    QTest::addColumn<int>("opcao"); // 1 begins with, 2 contains
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<int>>("nomes");
    using L = QList<int>;
    QTest::newRow("ƒ começa") << 1 << "ƒ" << L{1};
    QTest::newRow("ƒ contém") << 2 << "ƒundo" << L{1};
    // The capital of ƒ does not exist in WIN1252, so no stored name can hold it. The search gives
    // an empty result and must not fail or treat it as ƒ.
    QTest::newRow("Ƒ, fora do WIN1252") << 2 << "Ƒ" << L{};
    QTest::newRow("µ") << 2 << "µ" << L{2};
    QTest::newRow("Μ grego, fora do WIN1252") << 2 << "Μ" << L{};
    // "são" and "joão" alone would find 3 and 4. All the words are required, so the one that
    // WIN1252 cannot hold empties the whole result instead of being skipped.
    QTest::newRow("palavra fora do WIN1252 entre outras") << 2 << "são;Ω;joão" << L{};
    QTest::newRow("acentos minúsculos") << 1 << "são joão" << L{3, 4};
    QTest::newRow("acentos maiúsculos") << 2 << "JOÃO" << L{3, 4};
    // Case is ignored but accents are not: "sao" does not find SÃO JOÃO, though "são" does.
    QTest::newRow("sem acento não é o acentuado") << 2 << "sao" << L{};
    QTest::newRow("palavras") << 1 << "são;joão" << L{3, 4};
    // Both words occur in names 3 and 4, but the first one has to be the beginning, and these
    // names begin with SÃO.
    QTest::newRow("primeira palavra é começo") << 1 << "joão;são" << L{};
    QTest::newRow("aspas") << 1 << "o'brien" << L{5};
    QTest::newRow("só a aspa") << 2 << "'" << L{5};
    // Name 9, 1000 SAÚDE, is the trap: read as a wildcard, the percent sign would let "100%" match
    // it too.
    QTest::newRow("por cento é o sinal") << 1 << "100%" << L{6};
    QTest::newRow("por cento sozinho") << 2 << "%" << L{6};
    // Name 8, AXB, plays the same part for the underscore, which as a wildcard stands for any one
    // character.
    QTest::newRow("sublinhado é o sinal") << 1 << "a_b" << L{7};
    QTest::newRow("sublinhado sozinho") << 2 << "_" << L{7};
    // No stored name has both signs. As wildcards they would match nearly everything.
    QTest::newRow("os dois sinais") << 2 << "%;_" << L{};
    QTest::newRow("acento e maiúscula") << 2 << "saúde" << L{6, 9};
    // Almost the whole of name 10 in lower case. Its brackets, bar, plus, question mark and
    // backslash must be compared as characters, or the pattern would be invalid or mean something
    // else.
    QTest::newRow("operadores do padrão") << 2 << "(a|b) [1]^2-3+4*5?{6}\\7" << L{10};
    QTest::newRow("barra invertida") << 2 << "\\" << L{10};
    // Each letter is typed in the opposite case to the stored ŸÿOGA, so the match needs both sides
    // brought to the same case.
    QTest::newRow("Ÿ e ÿ") << 1 << "ÿŸ" << L{11};
}

void TstPickers::pesquisaPorNome()
{
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QList<int>, nomes);
    DialogosRoteirizados d;
    // Declared before the forms, so it is destroyed after them and the rows stay in place as long
    // as a form is open.
    const NomesGuardados guardados;

    TFrmPesqUnidadeOrc unidades;
    unidades.setOpcao(opcao);
    unidades.MaskEdit1->setText(texto);
    unidades.BitBtn3Click();
    // The number is what follows the five-character prefix: 0991003 gives 3. A demo unit such as
    // 020100 gives 0 and is left out.
    QCOMPARE(achados(unidades.dataModule()->Query1, QStringLiteral("UNIDADE"),
                     [](const QString& c) { return c.startsWith(QStringLiteral("09910")) ? c.mid(5).toInt() : 0; }),
             nomes);

    TFrmPesqAgentePublico agentes;
    agentes.setOpcao(opcao);
    agentes.MaskEdit1->setText(texto);
    agentes.BitBtn3Click();
    // Agent codes are shifted by 100: 103 gives 3, and a demo agent such as 6 gives a negative
    // number that is raised to 0 and dropped.
    QCOMPARE(achados(agentes.dataModule()->Query1, QStringLiteral("CODIGO"),
                     [](const QString& c) { return std::max(0, c.toInt() - 100); }),
             nomes);
    // Neither picker may open a message, not even for the texts that find nothing.
    QVERIFY(d.pedidos().isEmpty());
}

void TstPickers::unidadePorCodigoForaDoConjunto()
{
    // a code with a character WIN1252 cannot hold is no unit's code
    TFrmPesqUnidadeOrc f;
    f.setOpcao(0);
    f.MaskEdit1->setText(QStringLiteral("01Ω"));
    f.BitBtn3Click();
    QCOMPARE(f.dataModule()->Query1->quantidade(), 0);
    // The grid keeps its two columns although no row was found.
    QCOMPARE(f.DataSource1->columnCount(), 2);
}

void TstPickers::pesquisaQueFalha()
{
    // a search the database fails leaves the grid with its titles and the
    // status bar without the records of the search before it
    TFrmPesqUnidadeOrc unidades;
    TFrmPesqAgentePublico agentes;
    // Both pickers are driven through their common base. The first search must succeed and fill
    // the grid, otherwise the empty state checked after the failure would prove nothing.
    for (TFrmPesquisaLista* f : std::initializer_list<TFrmPesquisaLista*>{&unidades, &agentes}) {
        f->setOpcao(2);
        f->MaskEdit1->setText(QStringLiteral("a"));
        f->BitBtn3Click();
        const int colunas = f->DataSource1->columnCount();
        QVERIFY(colunas >= 2);
        QVERIFY(f->DataSource1->rowCount() > 0);
        QVERIFY(f->Painel0->text().startsWith(QStringLiteral(" Registro 1 de ")));

        // the connection lost, and not to be made again
        const auto antes = dm->Conexao->antesDeConectar;
        // With the connection closed and the hook throwing on each attempt to connect, the next
        // search cannot reach the database. The former hook is kept in antes.
        dm->Conexao->desconectar();
        dm->Conexao->antesDeConectar = [](Conexao&) {
            throw ErroBanco(0, {QStringLiteral("Unable to complete network request to host")});
        };
        bool falhou = false;
        try {
            f->BitBtn3Click();
        } catch (const Excecao&) {
            falhou = true;
        }
        // The connection belongs to dm, which the other form and the later tests use too. It is
        // restored before the checks, since a failing check would leave the function here.
        dm->Conexao->antesDeConectar = antes;
        dm->Conexao->conectar();
        QVERIFY(falhou);
        QCOMPARE(f->DataSource1->columnCount(), colunas);
        // The last column must still have a title, so equal column counts cannot hide a grid that
        // lost its headings.
        QVERIFY(!f->DataSource1->headerData(colunas - 1, Qt::Horizontal).toString().isEmpty());
        QCOMPARE(f->DataSource1->rowCount(), 0);
        QCOMPARE(f->Painel0->text(), QStringLiteral(" Registro 0 de 0"));
    }
}

void TstPickers::empresas()
{
    DialogosRoteirizados d;
    const QString ini = TFrmPesquisaEmpresa::arquivoParametros();
    // Starts without a saved choice, so the first form has to show the default, an unchecked box.
    QFile::remove(ini);
    {
        // The form lives in its own block so that it is gone before the file is read. The list
        // starts with entities 1 and 2, and ticking the box adds 3 at once, without a new
        // FormShow.
        TFrmPesquisaEmpresa f;
        f.FormShow();
        QVERIFY(!f.RzCheckBox1->isChecked());
        ClientDataSet* ds = f.dataModule()->cdsLocEmpresa;
        QCOMPARE(valores(ds, QStringLiteral("EMPRESA")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        f.RzCheckBox1->setChecked(true);
        QCOMPARE(valores(ds, QStringLiteral("EMPRESA")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }
    // A ticked box is stored as "-1" and an unticked one, further down, as "0".
    QCOMPARE(ArquivoIni(ini).lerTexto(QStringLiteral("DORVA"), QStringLiteral("MOSTRA_EMP")), QStringLiteral("-1"));
    {
        // A new form must take the saved choice from the file: the box comes up ticked and the
        // list already has 3 entities.
        TFrmPesquisaEmpresa f;
        f.FormShow();
        QVERIFY(f.RzCheckBox1->isChecked());
        QCOMPARE(f.dataModule()->cdsLocEmpresa->quantidade(), 3);
        f.RzCheckBox1->setChecked(false);
    }
    QCOMPARE(ArquivoIni(ini).lerTexto(QStringLiteral("DORVA"), QStringLiteral("MOSTRA_EMP")), QStringLiteral("0"));
    ArquivoIni(ini).gravarTexto(QStringLiteral("DORVA"), QStringLiteral("MOSTRA_EMP"), QStringLiteral("True"));
    QVERIFY(TFrmPesquisaEmpresa::lerMostraEmp());
    // "True" is accepted as ticked besides "-1", while a text that is neither number nor truth
    // value counts as unticked.
    ArquivoIni(ini).gravarTexto(QStringLiteral("DORVA"), QStringLiteral("MOSTRA_EMP"), QStringLiteral("lixo"));
    QVERIFY(!TFrmPesquisaEmpresa::lerMostraEmp());
    QVERIFY(d.pedidos().isEmpty());
}

void TstPickers::pastas()
{
    DialogosRoteirizados d;
    QTemporaryDir tmp;
    TfrmOpenDiretorio f;
    f.selecionaPasta(tmp.path());
    QCOMPARE(f.legenda->text(), QDir::cleanPath(tmp.path()) + QLatin1Char('/'));

    QString resposta = QStringLiteral("saida");
    // Replaces the form's input box, so no modal window waits for an answer. The answer is read
    // from resposta at each call, which lets the test change it between clicks.
    f.InputBox = [&](const QString& titulo, const QString& prompt, const QString& padrao) {
        Q_UNUSED(titulo);
        Q_UNUSED(prompt);
        Q_UNUSED(padrao);
        return resposta;
    };
    f.BitNovaPastaClick();
    QVERIFY(QFileInfo(tmp.filePath(QStringLiteral("saida"))).isDir());
    QVERIFY(d.pedidos().isEmpty());

    // Creating a folder also selects it, so the parent is chosen again. Otherwise the second
    // "saida" would be made inside the first and not be refused.
    f.selecionaPasta(tmp.path());
    f.BitNovaPastaClick();
    QCOMPARE(d.textos(), QStringList{QStringLiteral("Diretório Já Existe!")});

    d.limpar();
    // The name would lead out of the selected folder. It must be refused with one message, and
    // nothing may appear beside the temporary folder.
    resposta = QStringLiteral("../x");
    f.BitNovaPastaClick();
    QCOMPARE(d.pedidos().size(), 1);
    QVERIFY(!QFileInfo::exists(QDir::cleanPath(tmp.path() + QStringLiteral("/../x"))));
    // a refusal as every other message: its title and its icon
    QCOMPARE(d.pedidos().first().titulo, QStringLiteral("Atenção"));
    QCOMPARE(d.pedidos().first().tipo, TipoDialogo::Aviso);

    // choosing the folder
    f.BitOkClick();
    // The two refusals did not move the selection, so the folder taken is still the temporary one,
    // with its closing slash.
    QCOMPARE(f.DiretorioSelecionado, QDir::cleanPath(tmp.path()) + QLatin1Char('/'));
    QCOMPARE(f.result(), 2);

    // deleting an empty folder; a missing one is reported
    d.limpar();
    f.selecionaPasta(tmp.filePath(QStringLiteral("saida")));
    // This first deletion must be silent: the single message expected below belongs to the second
    // click, on the folder that is already gone.
    f.BitDeletePastaClick();
    QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("saida"))));
    f.BitDeletePastaClick();
    QCOMPARE(d.textos(), QStringList{QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!")});
}

void TstPickers::pastaNovaPelaCaixa_data()
{
    QTest::addColumn<bool>("aceita");
    QTest::addColumn<QString>("digitado"); // null: the default text left as it is
    QTest::addColumn<QStringList>("pastas");
    QTest::addColumn<QString>("escolhida"); // under the temporary folder; empty: the folder itself
    QTest::newRow("nome digitado") << true << QStringLiteral("saida") << QStringList{QStringLiteral("saida")}
                                   << QStringLiteral("saida/");
    QTest::newRow("padrao aceito") << true << QString() << QStringList{QStringLiteral("Nova Pasta")}
                                   << QStringLiteral("Nova Pasta/");
    // Cancelling makes no folder and leaves the selection on the temporary folder, even when a
    // name had been typed, as in the next row.
    QTest::newRow("caixa cancelada") << false << QString() << QStringList{} << QString();
    QTest::newRow("cancelada depois de digitar") << false << QStringLiteral("saida") << QStringList{} << QString();
}

void TstPickers::pastaNovaPelaCaixa()
{
    QFETCH(bool, aceita);
    QFETCH(QString, digitado);
    QFETCH(QStringList, pastas);
    QFETCH(QString, escolhida);
    DialogosRoteirizados d;
    QTemporaryDir tmp;
    TfrmOpenDiretorio f; // its own input box
    f.selecionaPasta(tmp.path());
    QString padrao;
    bool respondida = false;
    QTimer vigia;
    // The input box blocks BitNovaPastaClick in its own event loop, so the answer has to come from
    // a timer running in that loop. Until the box is open the cast gives null and the next tick
    // tries again.
    connect(&vigia, &QTimer::timeout, this, [&] {
        auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        // Stopped before answering, so the box is answered once.
        vigia.stop();
        respondida = true;
        // The default is read before the typed name replaces it. A null digitado leaves it in
        // place, which is how the "Nova Pasta" row accepts it.
        padrao = caixa->textValue();
        if (!digitado.isNull())
            caixa->setTextValue(digitado);
        if (aceita)
            caixa->accept();
        else
            caixa->reject();
    });
    vigia.start(10);
    f.BitNovaPastaClick();
    QVERIFY(respondida);
    QCOMPARE(padrao, QStringLiteral("Nova Pasta"));
    // Lists everything in the temporary folder, so an extra folder or file would also fail the
    // row.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), pastas);
    QVERIFY(d.pedidos().isEmpty());

    // the caption names the new folder, and "Selecionar" takes it
    const QString esperada = QDir::cleanPath(tmp.path()) + QLatin1Char('/') + escolhida;
    QCOMPARE(f.legenda->text(), esperada);
    // Goes through the button itself and so also checks that it is connected to its handler.
    f.BitOk->click();
    QCOMPARE(f.DiretorioSelecionado, esperada);
    QVERIFY(d.pedidos().isEmpty());
}

QTEST_MAIN(TstPickers)
#include "tst_pickers.moc"
