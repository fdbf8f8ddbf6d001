// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"
#include "basedados.h"
#include "cadastrocomum.h"
#include "cadastrosteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "ecalendario.h"
#include "edbdate.h"
#include "excecoes.h"
#include "funcoes.h"
#include "modelodataset.h"
#include "uagpolitico.h"
#include "udm_agpolitico.h"
#include "ufundo.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The tests compare these texts whole with what the screen says, accents and final mark included,
// so a change of wording in the screen has to be repeated here.
const QString semCpf = QStringLiteral("É Obrigatorio Preencher o Campo CPF!");
const QString semNome = QStringLiteral("É Obrigatorio Preencher o Campo NOME!");
const QString semTipo = QStringLiteral("É Obrigatorio Preencher o Campo TIPO!");
const QString cpfInvalido = QStringLiteral("CPF do Agente Político Inválido!");
const QString perguntaImportar = QStringLiteral("Deseja realmente importar todos os agentes do exercicio anterior?");
const QString nadaImportar = QStringLiteral("Nenhum registro a ser importado!");

// Reads the code from the record data set, cdsAGENTE, and not from the list, cdsLista. It
// therefore tells which agent the form has loaded, whatever row the list stands on.
int codigoMostrado(TFrmAgPolitico& f)
{
    return f.dataModule()->cdsAGENTE->campo(QStringLiteral("CODIGO")).inteiro();
}

// Both names are also written out inside SQL literals, in recusaGravacao and
// gravacaoRecusadaCorrigida, so a change here has to be made there too.
const QString nomeRecusado = QStringLiteral("NOME RECUSADO");
const QString nomeCorrigido = QStringLiteral("NOME CORRIGIDO");

/// Makes the database refuse a save of an agent: "restricao" refuses the
/// name nomeRecusado, "primeira" refuses the first write whatever it holds
/// (a sequence counts the writes outside any transaction), "confirmacao"
/// refuses the commit of a transaction that stores nomeRecusado.
void recusaGravacao(teste::ObjetosTeste& objetos, const QString& recusa)
{
    // IS DISTINCT FROM yields true for a null name where <> would yield null, so only the one
    // refused name breaks the constraint.
    if (recusa == QStringLiteral("restricao")) {
        objetos.criar(QStringLiteral("ALTER TABLE NORDU_AGENTEPOLITICO ADD CONSTRAINT CK_TESTE_NOME "
                                     "CHECK (NOME IS DISTINCT FROM 'NOME RECUSADO')"),
                      QStringLiteral("ALTER TABLE NORDU_AGENTEPOLITICO DROP CONSTRAINT CK_TESTE_NOME"));
        return;
    }
    // Created before the trigger because the trigger names it. Firebird will not drop an exception
    // that a trigger still uses, so the drops have to run in the reverse order.
    objetos.criar(QStringLiteral("CREATE EXCEPTION E_TESTE_RECUSA 'gravacao recusada'"),
                  QStringLiteral("DROP EXCEPTION E_TESTE_RECUSA"));
    if (recusa == QStringLiteral("primeira")) {
        objetos.criar(QStringLiteral("CREATE SEQUENCE G_TESTE_RECUSA"), QStringLiteral("DROP SEQUENCE G_TESTE_RECUSA"));
        // On a new sequence the first write gets 1 and is refused. The rollback does not take the
        // count back, so the retry gets 2 and passes even with the same name.
        objetos.criar(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA FOR NORDU_AGENTEPOLITICO ACTIVE "
                                     "BEFORE INSERT OR UPDATE POSITION 0 AS BEGIN "
                                     "IF (GEN_ID(G_TESTE_RECUSA, 1) = 1) THEN EXCEPTION E_TESTE_RECUSA; END"),
                      QStringLiteral("DROP TRIGGER T_TESTE_RECUSA"));
    } else {
        // Any text other than the two above ends up here. The trigger runs inside the transaction
        // being committed and sees its rows, so the write itself succeeds and the error comes only
        // from the commit. Once the name is corrected, EXISTS finds nothing and the commit goes
        // through.
        objetos.criar(QStringLiteral("CREATE TRIGGER T_TESTE_RECUSA ACTIVE ON TRANSACTION COMMIT POSITION 0 AS BEGIN "
                                     "IF (EXISTS(SELECT 1 FROM NORDU_AGENTEPOLITICO WHERE NOME = 'NOME RECUSADO')) "
                                     "THEN EXCEPTION E_TESTE_RECUSA; END"),
                      QStringLiteral("DROP TRIGGER T_TESTE_RECUSA"));
    }
}

/// Replaces the text of a bound edit by typing, as the user does.
void redigita(QLineEdit* edit, const QString& texto)
{
    // With everything selected, the first key replaces the old text. The keys pass through the
    // edit's own input handling, which setText skips, so the bound field is fed as it is for a
    // user.
    edit->selectAll();
    QTest::keyClicks(edit, texto);
}

} // namespace

// Drives the agents screen through its own buttons and edits and then checks the result with SQL
// on dm->Conexao, so that an error in the form's data sets cannot hide behind the form's display.
// The tests share one database prepared in initTestCase and rely on its seven demo agents, codes 1
// to 7. A slot ending in _data supplies the rows for the test of the same name.
// DialogosRoteirizados stands in for the user at message boxes: it records each request and gives
// the scripted answers.
class TstAgPolitico : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void aberturaPeloFundo();
    void inserirSalvar();
    void validacao_data();
    void validacao();
    void alterarCancelarSalvar();
    void erroAoSalvar();
    void gravacaoRecusadaCorrigida_data();
    void gravacaoRecusadaCorrigida();
    void excluir();
    void excluirRecusado();
    void navegacao();
    void pesquisa_data();
    void pesquisa();
    void pesquisaCodigoNaoNumerico();
    void tipoContador();
    void gradeOrdenaECarrega();
    void teclasCpf_data();
    void teclasCpf();
    void importacao();
    void importacaoSemBancoAnterior();
    void calendarioNaTelaModal();
    void fecharPerguntaNaEdicao_data();
    void fecharPerguntaNaEdicao();
    void escNaDataPerguntaAntes_data();
    void escNaDataPerguntaAntes();

private:
    // Lives from initTestCase to cleanupTestCase. The import tests also use it to reach the
    // earlier year's connection and the installation's ini file.
    std::unique_ptr<teste::BaseCadastros> m_base;
};

// Built once for the whole run, not per test. The tests use dm without checking it, so it has to
// be ready when this constructor returns.
void TstAgPolitico::initTestCase()
{
    m_base = std::make_unique<teste::BaseCadastros>();
}

void TstAgPolitico::cleanupTestCase()
{
    m_base.reset();
}

// Runs before each test and each data row. It removes only codes above 7: a test that edits one of
// the seven demo agents must put it back itself, and rows added to the earlier year's database are
// not touched. The sequence of codes is not reset, which is why the tests ask for a code above 7
// and not for 8.
void TstAgPolitico::init()
{
    // every test starts from the demo's agents
    dm->Conexao->executar(QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 7"));
}

void TstAgPolitico::aberturaPeloFundo()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    // Registered before MostraFormFundo, because that call does not return until the screen
    // closes. The checks and the closing click therefore have to run from inside it, once the form
    // is visible.
    teste::quandoVisivel([&f]() -> QDialog* { return &f; }, [](QDialog* d) {
        auto* tela = static_cast<TFrmAgPolitico*>(d);
        // the list is open and the browse look applied
        QCOMPARE(tela->pnMsg->text(), QStringLiteral(".: 7 Registros encontrados."));
        QVERIFY(!tela->BitOk->isEnabled());
        QVERIFY(tela->BitInserir->isEnabled());
        // Ends the modal run. Without this click MostraFormFundo below would keep waiting.
        tela->BitSair->click();
    });
    // Leaving by the exit button counts as a cancel, and by the time the call returns the backdrop
    // is gone and the global FrmFundo is null again.
    QCOMPARE(MostraFormFundo(&f), int(mrCancel));
    QVERIFY(!FrmFundo);
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstAgPolitico::inserirSalvar()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    // Calls the show handler directly: the list is loaded and the browse look applied with no
    // window on screen. The tests that open the form this way do not depend on focus or on window
    // activation.
    f.FormShow();
    QVERIFY(f.DBGrid1->isEnabled());
    QVERIFY(!f.DBEdit9->isEnabled());

    // Insert switches to the record page and swaps the two looks: the edits and the save button
    // become enabled, while the grid and the insert button are disabled, so the list cannot move
    // under a record being typed.
    f.BitInserir->click();
    QCOMPARE(f.PagMan->currentWidget(), f.TabCad);
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(!f.BitInserir->isEnabled());
    QVERIFY(!f.DBGrid1->isEnabled());
    QVERIFY(f.DBEdit9->isEnabled());
    QVERIFY(f.DBEdit9->text().isEmpty());

    f.EvDBDateEdit1->setText(QStringLiteral("15/03/2020"));
    f.DBEdit9->setText(QStringLiteral("123.456.789-09"));
    f.DBEdit3->setText(QStringLiteral("998877"));
    f.DBEdit4->setText(QStringLiteral("SSP/QX"));
    // quotes of both kinds travel as they are
    const QString nome = QStringLiteral("JOÃO D'ÁVILA \"JOÃOZINHO\"");
    // The name holds an apostrophe and double quotes, so a save that pasted it into the SQL text
    // would fail or store something else.
    f.DBEdit2->setText(nome);
    f.DBEdit10->setText(QStringLiteral("SANTA ROSA DO NORTE"));
    f.DBEdit5->setText(QStringLiteral("QX"));
    f.DBEdit6->setText(QStringLiteral("joao@exemplo.qx"));
    // The stored type is the digit one above the combo's index: index 2 is saved as '3', as
    // checked below.
    f.RzDBComboBox1->setCurrentIndex(2);
    f.BitOk->click();

    QVERIFY(dialogos.pedidos().isEmpty());
    // Reads the row back from the database and not from the form. The values are then taken by
    // position, so the indexes used on l follow the order of this column list.
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral(
        "SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 7"));
    QCOMPARE(p.linhas.size(), 1);
    const QVariantList& l = p.linhas.first();
    QVERIFY(l[0].toInt() > 7);
    QCOMPARE(l[1].toString(), QStringLiteral("123.456.789-09"));
    QCOMPARE(l[2].toString(), QStringLiteral("998877"));
    QCOMPARE(l[4].toString(), nome);
    QCOMPARE(l[8].toString(), QStringLiteral("3"));
    QCOMPARE(l[9].toDate(), QDate(2020, 3, 15));
    // the code the database gave is on the form, the list reread, the browse look back
    QCOMPARE(codigoMostrado(f), l[0].toInt());
    QCOMPARE(f.DBEdit1->text(), l[0].toString());
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: 8 Registros encontrados."));
    QVERIFY(!f.BitOk->isEnabled());
    QVERIFY(f.BitInserir->isEnabled());
    // A transaction left open by the save would carry over to the next test, which uses the same
    // connection.
    QVERIFY(!dm->Conexao->emTransacao());
}

// Each row fills the form with one CPF, name and type. The last column holds the name of the
// control to be corrected, and stays empty when the save is expected to pass.
void TstAgPolitico::validacao_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    QTest::addColumn<QString>("foco");

    QTest::newRow("sem CPF") << "" << "FULANO" << 1 << semCpf << "DBEdit9";
    // Three spaces count as no CPF at all, and the single space in the next row likewise as no
    // name.
    QTest::newRow("CPF em branco") << "   " << "FULANO" << 1 << semCpf << "DBEdit9";
    QTest::newRow("sem nome") << "529.163.870-21" << " " << 1 << semNome << "DBEdit2";
    // Index -1 leaves the combo with nothing chosen.
    QTest::newRow("sem tipo") << "529.163.870-21" << "FULANO" << -1 << semTipo << "RzDBComboBox1";
    // the save asks only for a CPF text, not a valid one
    QTest::newRow("CPF só pontuação") << "..-" << "FULANO" << 0 << "" << "";
    // Eleven equal digits are saved here, yet teclasCpf shows the same text refused when the user
    // leaves the field by key. The two checks are separate.
    QTest::newRow("CPF inválido") << "111.111.111-11" << "FULANO" << 0 << "" << "";
}

void TstAgPolitico::validacao()
{
    QFETCH(QString, cpf);
    QFETCH(QString, nome);
    QFETCH(int, tipo);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);

    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    f.DBEdit9->setText(cpf);
    f.DBEdit2->setText(nome);
    f.RzDBComboBox1->setCurrentIndex(tipo);
    f.BitOk->click();

    // Counted before the branch because both outcomes need it: one new row after a save, none
    // after a refusal.
    const int novos = teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 7"));
    if (mensagem.isEmpty()) {
        QVERIFY(dialogos.pedidos().isEmpty());
        QCOMPARE(novos, 1);
        QVERIFY(!f.BitOk->isEnabled());
        return;
    }
    QCOMPARE(dialogos.textos(), QStringList{mensagem});
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Aviso);
    // The form is not on screen in this test, so real focus cannot be checked. The data module
    // keeps the name of the control to focus, and that is compared instead.
    QCOMPARE(f.dataModule()->ComponenteFocus, foco);
    QCOMPARE(novos, 0);
    // still editing: the record can be completed and saved
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(cadastro::editando(f.dataModule()->cdsAGENTE));
}

void TstAgPolitico::alterarCancelarSalvar()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    // Opening the screen loads the list but shows no agent, so Change has no record to edit and
    // the save button stays disabled.
    f.FormShow();
    // Change does nothing while no agent is shown
    f.BitAlterar->click();
    QVERIFY(!f.BitOk->isEnabled());

    // First loads agent 1 into the record, which gives Change something to work on.
    f.spFirst->click();
    QCOMPARE(codigoMostrado(f), 1);
    f.BitAlterar->click();
    QVERIFY(f.BitOk->isEnabled());
    f.DBEdit2->setText(QStringLiteral("OUTRO NOME"));
    // Cancel has to bring back the old name on the form and leave the stored one alone, hence a
    // check on each side.
    f.BitCancelar->click();
    QVERIFY(!f.BitOk->isEnabled());
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("ANTÔNIO CARLOS FERREIRA LIMA"));
    QCOMPARE(teste::escalar(dm->Conexao, QStringLiteral("SELECT NOME FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 1")).toString(),
             QStringLiteral("ANTÔNIO CARLOS FERREIRA LIMA"));

    f.BitAlterar->click();
    f.DBEdit6->setText(QStringLiteral("prefeito@santarosadonorte.qx.gov.br"));
    f.BitOk->click();
    QVERIFY(dialogos.pedidos().isEmpty());
    QCOMPARE(teste::escalar(dm->Conexao, QStringLiteral("SELECT EMAIL FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 1")).toString(),
             QStringLiteral("prefeito@santarosadonorte.qx.gov.br"));
    // Sets the address by hand, since init deletes only codes above 7 and would leave this edit of
    // agent 1 for the tests that follow.
    dm->Conexao->executar(QStringLiteral(
        "UPDATE NORDU_AGENTEPOLITICO SET EMAIL = 'gabinete@santarosadonorte.qx.gov.br' WHERE CODIGO = 1"));
}

void TstAgPolitico::erroAoSalvar()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    f.BitInserir->click();
    f.DBEdit9->setText(QStringLiteral("529.163.870-21"));
    f.DBEdit2->setText(QStringLiteral("FULANO"));
    f.RzDBComboBox1->setCurrentIndex(0);
    // the database refuses the row: a code that already exists
    f.dataModule()->cdsAGENTE->setCampo(QStringLiteral("CODIGO"), 1);
    f.BitOk->click();

    QCOMPARE(dialogos.pedidos().size(), 1);
    // Only the start is compared: what follows is the error's own text and depends on the
    // database.
    QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("O seguinte erro ocorreu: ")));
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Erro);
    // The failed save has to roll back and still leave the form in edit, so that the user can
    // correct the record or cancel it.
    QVERIFY(!dm->Conexao->emTransacao());
    QVERIFY(f.BitOk->isEnabled());
    QCOMPARE(teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO")), 7);

    // cancel throws the attempt away
    f.BitCancelar->click();
    // Zero pending changes means the refused row has left the data set's change log, so a later
    // save cannot send it again.
    QCOMPARE(f.dataModule()->cdsAGENTE->alteracoesPendentes(), 0);
    QVERIFY(!f.BitOk->isEnabled());
}

void TstAgPolitico::gravacaoRecusadaCorrigida_data()
{
    QTest::addColumn<bool>("inclusao");
    QTest::addColumn<QString>("recusa");

    // Crosses both operations with the three kinds of refusal, which makes six rows.
    for (const bool inclusao : {true, false}) {
        const char* operacao = inclusao ? "inclusão" : "alteração";
        QTest::addRow("%s, nome recusado pela restrição", operacao) << inclusao << "restricao";
        QTest::addRow("%s, primeira gravação recusada", operacao) << inclusao << "primeira";
        QTest::addRow("%s, confirmação recusada", operacao) << inclusao << "confirmacao";
    }
}

// Checks that a save refused by the database can be corrected and repeated on the same screen. The
// refusal may come from the row, from the first write or from the commit, and in each case the
// second save must store the record once, with the corrections.
void TstAgPolitico::gravacaoRecusadaCorrigida()
{
    QFETCH(bool, inclusao);
    QFETCH(QString, recusa);

    // Agent 2 is the one changed in the alteration rows, and init would not restore it.
    const QVariantList original =
        dm->Conexao->consultar(QStringLiteral("SELECT NOME, TIPO FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 2")).linhas.value(0);
    // Runs on every way out, including a failed check that returns early. It is declared before
    // objetos and the form, and C++ destroys in reverse order, so the update runs after both are
    // gone. In the insertion rows it writes back the values already there.
    const auto restaura = qScopeGuard([&original] {
        dm->Conexao->executar(QStringLiteral("UPDATE NORDU_AGENTEPOLITICO SET NOME = :NOME, TIPO = :TIPO WHERE CODIGO = 2"),
                              {{QStringLiteral("NOME"), original.value(0)}, {QStringLiteral("TIPO"), original.value(1)}});
    });
    teste::ObjetosTeste objetos(dm->Conexao);
    // Set up before the form opens, so the refusal is in force for the form's first save.
    recusaGravacao(objetos, recusa);

    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    ClientDataSet* agente = f.dataModule()->cdsAGENTE;
    if (inclusao) {
        f.BitInserir->click();
        f.DBEdit9->setText(QStringLiteral("529.163.870-21"));
        f.RzDBComboBox1->setCurrentIndex(2);
    } else {
        // First shows agent 1 and Next shows agent 2, the agent that the guard above restores.
        f.spFirst->click();
        f.spNext->click();
        QCOMPARE(codigoMostrado(f), 2);
        f.BitAlterar->click();
    }
    redigita(f.DBEdit2, nomeRecusado);
    f.BitOk->click();

    // refused: the error shown, nothing stored, the screen still editing the change
    QCOMPARE(dialogos.pedidos().size(), 1);
    QVERIFY2(dialogos.textos().first().startsWith(QStringLiteral("O seguinte erro ocorreu: ")),
             qPrintable(dialogos.textos().first()));
    QVERIFY(!dm->Conexao->emTransacao());
    QCOMPARE(teste::contaLinhas(QStringLiteral("NORDU_AGENTEPOLITICO")), 7);
    // Looks for both names, so a row stored under either of them by the refused save would be
    // noticed.
    QCOMPARE(teste::contaLinhas(QStringLiteral("NORDU_AGENTEPOLITICO"),
                                QStringLiteral("NOME IN ('NOME RECUSADO', 'NOME CORRIGIDO')")),
             0);
    // Save enabled and Next disabled together mean the edit look is still on. Moving to another
    // agent now would abandon the change.
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(!f.spNext->isEnabled());
    QCOMPARE(f.DBEdit2->text(), nomeRecusado);
    // One pending change, not zero: the refused record stays in the log, so the second save has
    // something to send.
    QCOMPARE(agente->alteracoesPendentes(), 1);

    // the user corrects the name and picks another type: both reach the record
    redigita(f.DBEdit2, nomeCorrigido);
    // Index 4 becomes type '5'. Both corrections are also checked in the data set, because after a
    // failed save the edits could show new text while the record kept the old.
    f.RzDBComboBox1->setCurrentIndex(4);
    QCOMPARE(f.DBEdit2->text(), nomeCorrigido);
    QCOMPARE(agente->campo(QStringLiteral("NOME")).texto(), nomeCorrigido);
    QCOMPARE(agente->campo(QStringLiteral("TIPO")).texto(), QStringLiteral("5"));

    // Forgets the error already recorded, so the check after the second save sees only what that
    // save asks or reports.
    dialogos.limpar();
    f.BitOk->click();
    QVERIFY2(dialogos.pedidos().isEmpty(), qPrintable(dialogos.textos().join(QLatin1Char('|'))));
    QVERIFY(!dm->Conexao->emTransacao());
    const PacoteDados gravados = dm->Conexao->consultar(QStringLiteral(
        "SELECT CODIGO, TIPO FROM NORDU_AGENTEPOLITICO WHERE NOME IN ('NOME RECUSADO', 'NOME CORRIGIDO')"));
    // Exactly one row: a retry that sent both the refused and the corrected version would leave
    // two.
    QCOMPARE(gravados.linhas.size(), 1);
    QCOMPARE(gravados.linhas[0][1].toString(), QStringLiteral("5"));
    if (inclusao)
        QVERIFY(gravados.linhas[0][0].toInt() > 7);
    else
        QCOMPARE(gravados.linhas[0][0].toInt(), 2);
    // An insertion brings the seven demo agents to eight, while an alteration leaves seven.
    QCOMPARE(teste::contaLinhas(QStringLiteral("NORDU_AGENTEPOLITICO")), inclusao ? 8 : 7);
    // saved: the browse look, the stored agent shown, nothing pending
    QVERIFY(!f.BitOk->isEnabled());
    QCOMPARE(codigoMostrado(f), gravados.linhas[0][0].toInt());
    QCOMPARE(f.DBEdit2->text(), nomeCorrigido);
    QCOMPARE(agente->alteracoesPendentes(), 0);
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: %1 Registros encontrados.").arg(inclusao ? 8 : 7));
}

void TstAgPolitico::excluir()
{
    // Inserted by SQL before the form opens, so the list loads it as the eighth agent.
    dm->Conexao->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO) "
                                         "VALUES (0, '000.000.001-91', 'A EXCLUIR', '3')"));
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    // nothing shown: nothing deleted
    f.BitExcluir->click();
    QCOMPARE(teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO")), 8);

    // The new agent is the last of the list. The name is checked before the click, to be sure that
    // the right record is about to go.
    f.spLast->click();
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("A EXCLUIR"));
    f.BitExcluir->click();
    // The screen deletes at once, without asking the user to confirm.
    QVERIFY(dialogos.pedidos().isEmpty());
    QCOMPARE(teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO WHERE NOME = 'A EXCLUIR'")), 0);
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: 7 Registros encontrados."));
    QVERIFY(!f.BitOk->isEnabled());
    QVERIFY(!dm->Conexao->emTransacao());
}

void TstAgPolitico::excluirRecusado()
{
    // the database refuses to delete the mayor
    dm->Conexao->executarDireto(QStringLiteral("CREATE EXCEPTION E_TESTE_NAO_EXCLUI 'agente protegido'"));
    // Refuses just agent 1, and does so before the row is removed. The delete then fails inside
    // the form's transaction.
    dm->Conexao->executarDireto(QStringLiteral(
        "CREATE TRIGGER TESTE_NAO_EXCLUI FOR NORDU_AGENTEPOLITICO ACTIVE BEFORE DELETE POSITION 0 AS "
        "BEGIN IF (OLD.CODIGO = 1) THEN EXCEPTION E_TESTE_NAO_EXCLUI; END"));
    {
        // The form lives in its own block, so that it and its data sets are destroyed before the
        // trigger is dropped.
        DialogosRoteirizados dialogos;
        TFrmAgPolitico f(nullptr);
        f.FormShow();
        f.spFirst->click();
        f.BitExcluir->click();
        // rolled back without a word; the agent is still there and shown
        QVERIFY(dialogos.pedidos().isEmpty());
        QVERIFY(!dm->Conexao->emTransacao());
        QCOMPARE(teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 1")), 1);
        QCOMPARE(codigoMostrado(f), 1);
        // Besides the row in the database, the deletion noted in the data set has to be undone.
        // Otherwise it would stay pending and go out with a later save.
        QCOMPARE(f.dataModule()->cdsAGENTE->alteracoesPendentes(), 0);
        QVERIFY(!f.BitOk->isEnabled());
    }
    // The trigger goes first because it uses the exception, which Firebird will not drop while
    // something depends on it.
    dm->Conexao->executarDireto(QStringLiteral("DROP TRIGGER TESTE_NAO_EXCLUI"));
    dm->Conexao->executarDireto(QStringLiteral("DROP EXCEPTION E_TESTE_NAO_EXCLUI"));
}

void TstAgPolitico::navegacao()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    // each button and the agent it shows
    const auto anda = [&f](std::initializer_list<std::pair<QPushButton*, int>> passos) {
        for (const auto& [botao, codigo] : passos) {
            botao->click();
            QCOMPARE(codigoMostrado(f), codigo);
        }
    };
    f.spNext->click(); // no agent shown yet: the list's current row moves on
    // Prior on the first agent stays at 1 and Next on the last stays at 7, so neither end wraps
    // round or leaves the form empty.
    anda({{f.spFirst, 1}, {f.spPrior, 1}, {f.spNext, 2}, {f.spLast, 7}, {f.spNext, 7}, {f.spPrior, 6}});

    // within a search Next and Prior stay in its rows; First reloads them all
    f.opcoes->button(1)->setChecked(true);
    f.edPesquisar->setText(QStringLiteral("MARIA"));
    f.BitPesquisar->click();
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: 1 Registros encontrados."));
    // The search leaves one row, agent 2, so Next shows it and then stays on it. First drops the
    // search: it goes to agent 1, which was not among the rows found, and the count returns to 7.
    anda({{f.spNext, 2}, {f.spNext, 2}, {f.spFirst, 1}});
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: 7 Registros encontrados."));
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstAgPolitico::pesquisa_data()
{
    QTest::addColumn<int>("opcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("codigos"); // empty with a message
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("código") << 0 << "3" << QStringList{"3"} << "";
    // Spaces around the number are ignored.
    QTest::newRow("código com espaços") << 0 << " 5 " << QStringList{"5"} << "";
    // An unknown code is not an error: the list simply comes back empty, with no message.
    QTest::newRow("código inexistente") << 0 << "99" << QStringList{} << "";
    // An empty code is refused with a warning, while an empty name, further down, lists every
    // agent.
    QTest::newRow("código vazio") << 0 << "" << QStringList{} << "Preencher o campo para realizar a pesquisa por código!";
    QTest::newRow("parte do nome") << 1 << "CARLOS" << QStringList{"1"} << "";
    // The search by name respects case. The demo names are in capitals, so a word in small letters
    // finds nothing.
    QTest::newRow("nome em minúsculas não acha") << 1 << "carlos" << QStringList{} << "";
    // The apostrophe has to travel as data. No demo agent matches, so the expected result is an
    // empty list and not an SQL error.
    QTest::newRow("nome com aspas") << 1 << "D'ÁVILA" << QStringList{} << "";
    QTest::newRow("nome vazio lista todos") << 1 << "" << QStringList{"1", "2", "3", "4", "5", "6", "7"} << "";
    // a word longer than the search's column reaches the database cut to it
    QTest::newRow("nome mais longo que a coluna") << 1 << QString(10000, QLatin1Char('A')) << QStringList{} << "";
}

void TstAgPolitico::pesquisa()
{
    QFETCH(int, opcao);
    QFETCH(QString, texto);
    QFETCH(QStringList, codigos);
    QFETCH(QString, mensagem);

    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    f.opcoes->button(opcao)->setChecked(true);
    f.edPesquisar->setText(texto);
    f.BitPesquisar->click();
    if (!mensagem.isEmpty()) {
        QCOMPARE(dialogos.textos(), QStringList{mensagem});
        QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Aviso);
        // the list is left as it was
        QCOMPARE(f.dataModule()->cdsLista->quantidade(), 7);
        return;
    }
    QVERIFY(dialogos.pedidos().isEmpty());
    // The codes are compared in list order too, so the rows also fix the order in which agents are
    // returned.
    QCOMPARE(teste::coluna(f.dataModule()->cdsLista, QStringLiteral("CODIGO")), codigos);
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: %1 Registros encontrados.").arg(codigos.size()));
}

void TstAgPolitico::pesquisaCodigoNaoNumerico()
{
    DialogosRoteirizados dialogos;
    TdmAgPolitico d;
    // Calls the data module alone, with no form around it. Text that merely begins with a digit is
    // not cut down to 1: the conversion throws, and the module itself shows no message.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, d.pesquisar(QStringLiteral("1a"), 0));
    QVERIFY(dialogos.pedidos().isEmpty());
}

void TstAgPolitico::tipoContador()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    ClientDataSet* lista = f.dataModule()->cdsLista;
    // The list shows each type as a word, and the demo has one agent for each of these seven.
    QCOMPARE(teste::coluna(lista, QStringLiteral("TIPO")),
             (QStringList{"PREFEITO", "VICE-PREFEITO", "VEREADOR-PRESIDENTE", "VEREADOR", "GESTOR DE FUNDO",
                          "SECRETARIO MUNICIPAL", "CONTADOR"}));
    f.spLast->click();
    QCOMPARE(codigoMostrado(f), 7);
    // Agent 7 is the CONTADOR, whose type has no entry in the combo. The combo has to show nothing
    // chosen and must not keep the entry of an agent shown before.
    QCOMPARE(f.RzDBComboBox1->currentIndex(), -1);
    // Moving to agent 6 then finds its entry, which shows that the empty choice did not stick.
    f.spPrior->click();
    QCOMPARE(f.RzDBComboBox1->currentText(), QStringLiteral("5 - Secretário Municipal"));
}

void TstAgPolitico::gradeOrdenaECarrega()
{
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    ClientDataSet* lista = f.dataModule()->cdsLista;
    // The number is the grid column, counted from zero.
    f.DBGrid1TitleClick(2); // NOME
    QStringList nomes = teste::coluna(lista, QStringLiteral("NOME"));
    QStringList ordenados = nomes;
    // QStringList::sort compares character codes and ignores the rules of any language, so the
    // list's own ordering has to give the same result for the demo names.
    ordenados.sort();
    QCOMPARE(nomes, ordenados);
    QCOMPARE(nomes.first(), QStringLiteral("ANA PAULA RODRIGUES NUNES"));

    // Goes to the list page first, so that ending on the record page is the work of the
    // double-click.
    f.PagMan->setCurrentWidget(f.TabVis);
    // Row 0 is the first of the sorted list, agent 4. Had the row been looked up in the original
    // order, agent 1 would be shown instead.
    f.DBGrid1DblClick(0);
    QCOMPARE(f.PagMan->currentWidget(), f.TabCad);
    QCOMPARE(codigoMostrado(f), 4);
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("ANA PAULA RODRIGUES NUNES"));
}

void TstAgPolitico::teclasCpf_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("aceito");

    // The last check digit worked out: the first ten digits, weighted from 11 down to 2, add up to
    // 296, which leaves 10 when divided by 11, and 11 - 10 = 1. So an ending of 21 is right, and
    // the 22 in the rows below is wrong.
    QTest::newRow("válido, Enter") << "529.163.870-21" << int(Qt::Key_Return) << true;
    QTest::newRow("válido sem máscara, seta para baixo") << "52916387021" << int(Qt::Key_Down) << true;
    QTest::newRow("dígito errado, Enter") << "529.163.870-22" << int(Qt::Key_Return) << false;
    // Eleven equal digits satisfy the check-digit sums: 65 leaves 10 when divided by 11, which
    // gives 1. They have to be refused by a rule of their own.
    QTest::newRow("onze iguais, Enter") << "111.111.111-11" << int(Qt::Key_Return) << false;
    QTest::newRow("dígito errado, seta para cima") << "529.163.870-22" << int(Qt::Key_Up) << false;
    // Without a single digit the field counts as not filled in, so the key moves on without a
    // message.
    QTest::newRow("só pontuação") << "..-" << int(Qt::Key_Return) << true;
    QTest::newRow("curto demais") << "1234" << int(Qt::Key_Down) << false;
}

void TstAgPolitico::teclasCpf()
{
    QFETCH(QString, cpf);
    QFETCH(int, tecla);
    QFETCH(bool, aceito);

    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    // A real window this time, because the test is about where the keyboard focus goes.
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    f.BitInserir->click();
    f.DBEdit9->setFocus();
    f.DBEdit9->setText(cpf);
    QTest::keyClick(f.DBEdit9, Qt::Key(tecla));
    if (aceito) {
        QVERIFY(dialogos.pedidos().isEmpty());
        // Some platforms do not activate the window, and then there is no focus widget at all. The
        // focus is compared only when there is one.
        if (QApplication::focusWidget())
            QVERIFY(QApplication::focusWidget() != f.DBEdit9);
    } else {
        QCOMPARE(dialogos.textos(), QStringList{cpfInvalido});
        QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Personalizado);
        if (QApplication::focusWidget())
            QCOMPARE(QApplication::focusWidget(), f.DBEdit9);
    }
    // the key never reaches the text
    QCOMPARE(f.DBEdit9->text(), cpf);
    // Leaves edit mode before closing, since closing during an edit asks whether to discard the
    // changes.
    f.BitCancelar->click();
    f.close();
}

void TstAgPolitico::importacao()
{
    Conexao* ant = m_base->anterior();
    // init cleans only the current year's database, so rows left in the earlier one are removed
    // here.
    ant->executar(QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 7"));
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();

    // the same people in both years: nothing to import
    f.btnImport->click();
    // No answer was scripted, and the import still goes on past the question to its second
    // message. The default button is checked below to be Sim.
    QCOMPARE(dialogos.textos(), (QStringList{perguntaImportar, nadaImportar}));
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Confirmacao);
    QCOMPARE(dialogos.pedidos().first().botaoPadrao, int(BotaoSim));
    QCOMPARE(dialogos.pedidos().last().tipo, TipoDialogo::Informacao);

    // two new agents with one CPF, one born on a leap day, one without a
    // date; and an agent of this year written without punctuation
    ant->executar(QStringLiteral(
        "INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA) "
        "VALUES (20, '246.813.579-05', '11', 'SSP', 'PEDRO D''ALVA', 'SANTA ROSA', 'QX', 'p@x.qx', '3', '2020-02-29')"));
    ant->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
                                 "VALUES (21, '246.813.579-05', 'PEDRO DALVA', '5', NULL)"));
    ant->executar(QStringLiteral("INSERT INTO NORDU_AGENTEPOLITICO (CODIGO, CPF, NOME, TIPO, DATA) "
                                 "VALUES (22, '52916387021', 'ANTÔNIO CARLOS FERREIRA LIMA', '1', '2019-01-01')"));

    // No ends it
    dialogos.limpar();
    // From here the scripted answer is used up by the next question: Não must stop the import
    // before anything is written.
    dialogos.responder({BotaoNao});
    f.btnImport->click();
    QCOMPARE(dialogos.textos(), QStringList{perguntaImportar});
    QCOMPARE(teste::contagem(QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO")), 7);

    dialogos.limpar();
    f.btnImport->click();
    // All three come in. Agents 20 and 21 share a CPF, so a new agent does not block another in
    // the same run. Agent 22 has a CPF this year already holds, but without the punctuation, so
    // CPFs are matched as written.
    QCOMPARE(dialogos.textos(), (QStringList{perguntaImportar, QStringLiteral("Foi importado 3 registros!")}));
    QCOMPARE(f.pnMsg->text(), QStringLiteral(".: 10 Registros encontrados."));
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral(
        "SELECT CPF, RG, NOME, TIPO, DATA, CODIGO FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 7 ORDER BY CODIGO"));
    QCOMPARE(p.linhas.size(), 3);
    QCOMPARE(p.linhas[0][0].toString(), QStringLiteral("246.813.579-05"));
    QCOMPARE(p.linhas[0][1].toString(), QStringLiteral("11"));
    QCOMPARE(p.linhas[0][2].toString(), QStringLiteral("PEDRO D'ALVA"));
    QCOMPARE(p.linhas[0][3].toString(), QStringLiteral("3"));
    // The import moves dates on by one year. 29 February 2020 has no counterpart in 2021 and
    // becomes the 28th, 1 January 2019 becomes 1 January 2020, and a missing date stays null.
    QCOMPARE(p.linhas[0][4].toDate(), QDate(2021, 2, 28));
    QCOMPARE(p.linhas[1][2].toString(), QStringLiteral("PEDRO DALVA"));
    QVERIFY(p.linhas[1][4].isNull());
    QCOMPARE(p.linhas[2][0].toString(), QStringLiteral("52916387021"));
    QCOMPARE(p.linhas[2][4].toDate(), QDate(2020, 1, 1));
    QVERIFY(p.linhas[0][5].toInt() > 7);

    // a second run finds every CPF
    dialogos.limpar();
    f.btnImport->click();
    QCOMPARE(dialogos.textos(), (QStringList{perguntaImportar, nadaImportar}));
    // Leaves the earlier year as it was found, since init does not look there.
    ant->executar(QStringLiteral("DELETE FROM NORDU_AGENTEPOLITICO WHERE CODIGO > 7"));
}

void TstAgPolitico::importacaoSemBancoAnterior()
{
    // Closes the earlier year's connection, so the import has to open it again and reads the year
    // set on the next line.
    dm->ConexaoAnt->desconectar();
    m_base->instalacao().gravaIni(QStringLiteral("Ano"), QStringLiteral("2019"));
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.FormShow();
    f.btnImport->click();
    // Put back right after the click and before any check, so that a failed check cannot leave the
    // wrong year for the tests that follow.
    m_base->instalacao().gravaIni(QStringLiteral("Ano"), QStringLiteral("2020"));
    // the connection's own message, and no question
    QCOMPARE(dialogos.pedidos().size(), 1);
    QVERIFY(dialogos.textos().first().startsWith(QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior")));
    QVERIFY(!dm->ConexaoAnt->conectado());
}

void TstAgPolitico::calendarioNaTelaModal()
{
    // the screen runs modally over the backdrop, as the side menu opens it
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    // With the modality set, show() blocks the other windows as a modal run would but returns at
    // once, so the test can go on and act as the user.
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.BitInserir->click();
    f.DBEdit2->setText(QStringLiteral("NOME EM DIGITAÇÃO"));
    TEvDBDateEdit* data = f.EvDBDateEdit1;
    QVERIFY(data->botao()->isVisible());

    // Opens the calendar by its button and returns it only once it is visible and its window has
    // the focus. Null means that it did not get there, and the caller checks for that.
    const auto abre = [&]() -> TFrmDBDateEdCal* {
        QTest::mouseClick(data->botao(), Qt::LeftButton);
        TFrmDBDateEdCal* cal = TFrmDBDateEdCal::FrmDBDateEdCal();
        // the calendar holds the keyboard: waits for the activation the platform reports
        if (!cal || !cal->isVisible()
            || !QTest::qWaitFor([cal] { return QGuiApplication::focusWindow() == cal->windowHandle(); }))
            return nullptr;
        return cal;
    };
    // clicks go in as the window system hands them over, where a window
    // blocked by a modal one never sees them
    const auto clica = [](TFrmDateEdCal* cal, QWidget* alvo, const QPoint& ponto, bool duplo = false) {
        // The event goes to the calendar's window, not to the widget, so a point inside the target
        // has to be turned into window coordinates first.
        const QPoint p = alvo->mapTo(cal, ponto);
        if (duplo)
            QTest::mouseDClick(cal->windowHandle(), Qt::LeftButton, {}, p);
        else
            QTest::mouseClick(cal->windowHandle(), Qt::LeftButton, {}, p);
    };
    TFrmDBDateEdCal* cal = abre();
    QVERIFY(cal);
    // the month arrows and the days answer clicks
    const QString legenda = cal->caption();
    QWidget* setas = cal->upDown();
    // Three quarters of the width and half the height: in a control 40 wide and 20 high that is
    // (30, 10), well inside the right-hand half and away from the dividing line.
    clica(cal, setas, QPoint(setas->width() * 3 / 4, setas->height() / 2));
    QVERIFY(cal->caption() != legenda);
    clica(cal, cal->grade(), TFrmDateEdCal::retanguloCelula(3, 4).center());
    QCOMPARE(cal->celulaAtual(), QPoint(3, 4));
    // Esc, sent where the user's keys go, closes the calendar only
    QCOMPARE(QGuiApplication::focusWindow(), cal->windowHandle());
    // Sent to whichever window has the focus, not to the calendar by name. If the form behind
    // received the key, it would ask about discarding the record.
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QVERIFY(!cal->isVisible());
    QVERIFY(f.isVisible());
    QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join(QLatin1Char('|'))));
    QVERIFY(cadastro::editando(f.dataModule()->cdsAGENTE));
    QCOMPARE(f.DBEdit2->text(), QStringLiteral("NOME EM DIGITAÇÃO"));

    // its close button
    cal = abre();
    QVERIFY(cal);
    clica(cal, cal->botaoFechar(), cal->botaoFechar()->rect().center());
    QVERIFY(!cal->isVisible());
    QVERIFY(f.isVisible());

    // a double-click picks the day
    cal = abre();
    QVERIFY(cal);
    // Read before the double-click, because that click closes the calendar.
    const QDate dia = cal->dataNaCelula(4, 3);
    clica(cal, cal->grade(), TFrmDateEdCal::retanguloCelula(4, 3).center(), true);
    QVERIFY(!cal->isVisible());
    QVERIFY(f.isVisible());
    QCOMPARE(data->Text(), dia.toString(QStringLiteral("dd/MM/yyyy")));
    QVERIFY(dialogos.textos().isEmpty());
}

// The answer is 0 where no question is expected, and the test then scripts none. The last column
// tells whether the form should end up closed.
void TstAgPolitico::fecharPerguntaNaEdicao_data()
{
    QTest::addColumn<bool>("edicao");
    QTest::addColumn<bool>("pelaTecla");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("esc, sim") << true << true << int(BotaoSim) << true;
    QTest::newRow("esc, não") << true << true << int(BotaoNao) << false;
    QTest::newRow("fechar, sim") << true << false << int(BotaoSim) << true;
    QTest::newRow("fechar, não") << true << false << int(BotaoNao) << false;
    QTest::newRow("consulta, esc") << false << true << 0 << true;
    QTest::newRow("consulta, fechar") << false << false << 0 << true;
}

void TstAgPolitico::fecharPerguntaNaEdicao()
{
    QFETCH(bool, edicao);
    QFETCH(bool, pelaTecla);
    QFETCH(int, resposta);
    QFETCH(bool, fecha);
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM NORDU_AGENTEPOLITICO");
    // Taken before the form opens and compared at the end: whether the changes are discarded or
    // kept on screen, closing must not store anything.
    const int antes = teste::contagem(sql);
    DialogosRoteirizados dialogos;
    if (resposta)
        dialogos.responder({resposta});
    TFrmAgPolitico f(nullptr);
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const QString nome = QStringLiteral("NOME EM DIGITAÇÃO");
    if (edicao) {
        f.BitInserir->click();
        f.DBEdit2->setText(nome);
    }
    // Esc goes to a control that is enabled in each mode: the name edit while inserting, the grid
    // while browsing. The other route is close(), and both have to lead to the same question.
    if (pelaTecla)
        QTest::keyClick(edicao ? static_cast<QWidget*>(f.DBEdit2) : f.DBGrid1, Qt::Key_Escape);
    else
        f.close();

    if (edicao) {
        QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Deseja Descartar as Alterações?")});
        // Two buttons only, so the user cannot dismiss the question by a third way out.
        QCOMPARE(dialogos.pedidos().first().botoes, int(BotaoSim | BotaoNao));
    } else {
        QVERIFY(dialogos.textos().isEmpty());
    }
    QCOMPARE(f.isVisible(), !fecha);
    if (!fecha) {
        // the screen and the record stay as they were
        QVERIFY(f.BitOk->isEnabled());
        QVERIFY(cadastro::editando(f.dataModule()->cdsAGENTE));
        QCOMPARE(f.DBEdit2->text(), nome);
    }
    QCOMPARE(teste::contagem(sql), antes);
}

void TstAgPolitico::escNaDataPerguntaAntes_data()
{
    // The rows come from a table shared through the test helpers, which has to supply the
    // "resposta" column that the test fetches.
    teste::tabelaRespostasDescarte();
}

void TstAgPolitico::escNaDataPerguntaAntes()
{
    QFETCH(int, resposta);
    const int antes = teste::contaLinhas(QStringLiteral("NORDU_AGENTEPOLITICO"));
    DialogosRoteirizados dialogos;
    TFrmAgPolitico f(nullptr);
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.BitInserir->click();
    // Insert puts the cursor in the date, so the keys that follow need no click first.
    QVERIFY(f.EvDBDateEdit1->hasFocus());
    QTest::keyClicks(f.EvDBDateEdit1, QStringLiteral("01012020"));
    // Leaving the field completes the first date. Returning to it later then tests a date typed
    // over one already entered.
    f.DBEdit9->setFocus(Qt::TabFocusReason);
    redigita(f.DBEdit9, QStringLiteral("529.163.870-21"));
    redigita(f.DBEdit2, QStringLiteral("AGENTE COM DATA"));
    f.RzDBComboBox1->setCurrentIndex(4);
    // back in the registration date, retyped, then Esc
    f.EvDBDateEdit1->setFocus(Qt::BacktabFocusReason);
    // Only digits are typed, and the edit supplies the slashes. Day comes first: 02012020 shows as
    // 02/01/2020, which is 2 January.
    QTest::keyClicks(f.EvDBDateEdit1, QStringLiteral("02012020"));
    // Reads the four controls at the moment it is called, so the helper can compare the screen
    // again after Esc. The order has to match the list digitado below.
    const auto naTela = [&f] {
        return QStringList{f.EvDBDateEdit1->Text(), f.DBEdit9->text(), f.DBEdit2->text(),
                           f.RzDBComboBox1->currentText()};
    };
    const QStringList digitado{QStringLiteral("02/01/2020"), QStringLiteral("529.163.870-21"),
                               QStringLiteral("AGENTE COM DATA"), QStringLiteral("5 - Secretário Municipal")};
    // Não: the agent as typed, and saved so with its date
    teste::escNaDataDoCadastro(f, dialogos, f.EvDBDateEdit1, naTela, digitado, f.dataModule()->cdsAGENTE,
                               QStringLiteral("NORDU_AGENTEPOLITICO"), antes,
                               QStringLiteral("NOME = 'AGENTE COM DATA' AND CPF = '529.163.870-21' AND TIPO = '5' "
                                              "AND DATA = '2020-01-02'"),
                               resposta);
}

// Supplies main() with a QApplication, which the widgets need. The class is declared in a .cpp, so
// the moc output has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TstAgPolitico)
#include "tst_agpolitico.moc"
