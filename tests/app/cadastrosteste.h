// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Helpers of the court registration screens' tests: the installation they
// run on, values read straight from the databases, and an action run on a
// modal screen once it shows.
#pragma once

#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "ecalendario.h"
#include "edbdate.h"
#include "objetosteste.h"
#include "vinculounidade.h"

#include <QDialog>
#include <QGuiApplication>
#include <QStringList>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace teste {

/// The first column of the first row of a query on a connection (null when none).
inline QVariant escalar(Conexao* c, const QString& sql, const Parametros& p = {})
{
    const PacoteDados pacote = c->consultar(sql, p);
    if (pacote.linhas.isEmpty() || pacote.linhas.first().isEmpty())
        return {};
    return pacote.linhas.first().first();
}

inline int contagem(const QString& sql, const Parametros& p = {})
{
    return escalar(dm->Conexao, sql, p).toInt();
}

/// The rows of a table of the current year's database, all or those a condition keeps.
inline int contaLinhas(const QString& tabela, const QString& onde = {})
{
    return contagem(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                    + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde));
}

/// A field's texts down the dataset's rows, trimmed.
inline QStringList coluna(ClientDataSet* ds, const QString& campo)
{
    QStringList r;
    for (int i = 0; i < ds->quantidade(); ++i)
        r << ds->valorNaPosicao(i, ds->indiceCampo(campo)).toString().trimmed();
    return r;
}

/// Puts a link table (NORDU_ORDENADOR, NORDU_GESTOR) back to the rows given
/// as "CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM" values; new links are
/// numbered from 99 on.
inline void reescreveVinculos(const QString& tabela, const QStringList& linhas)
{
    dm->Conexao->executar(QStringLiteral("DELETE FROM ") + tabela);
    for (const QString& l : linhas)
        dm->Conexao->executar(
            QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (%2)").arg(tabela, l));
    dm->Conexao->executar(QStringLiteral("ALTER SEQUENCE GEN_%1_ID RESTART WITH 99").arg(tabela));
}

/// A link save the database refuses, corrected and saved, on either link
/// screen over its table rewritten by reescreveVinculos. The link (a new one
/// for agent 1 and unit 020900, or link 1 changed) ends before it starts;
/// "restricao" is a check the table refuses it by, "confirmacao" a commit
/// the database refuses while the table holds it. The refusal keeps the edit
/// look with the link pending; the end date typed afterwards is saved.
inline void vinculoRecusadoECorrigido(TFrmVinculoUnidade& f, const QString& tabela, bool inclusao,
                                      const QString& recusa)
{
    ObjetosTeste objetos(dm->Conexao);
    if (recusa == QStringLiteral("restricao")) {
        objetos.criar(QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT CK_TESTE_PERIODO "
                                     "CHECK (DTFIM IS NULL OR DTFIM >= DTINI)").arg(tabela),
                      QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT CK_TESTE_PERIODO").arg(tabela));
    } else {
        objetos.criar(QStringLiteral("CREATE EXCEPTION E_TESTE_PERIODO 'periodo recusado'"),
                      QStringLiteral("DROP EXCEPTION E_TESTE_PERIODO"));
        objetos.criar(QStringLiteral("CREATE TRIGGER T_TESTE_PERIODO ACTIVE ON TRANSACTION COMMIT POSITION 0 AS "
                                     "BEGIN IF (EXISTS(SELECT 1 FROM %1 WHERE DTFIM < DTINI)) THEN "
                                     "EXCEPTION E_TESTE_PERIODO; END").arg(tabela),
                      QStringLiteral("DROP TRIGGER T_TESTE_PERIODO"));
    }
    const QString linkUm = QStringLiteral("CODIGO = 1 AND CODIGO_AG = 3 AND UNIDADE = '010100' AND "
                                          "DTINI = '2020-01-01' AND DTFIM = '2020-12-31'");

    DialogosRoteirizados dialogos;
    f.FormShow();
    ClientDataSet* link = f.vinculo()->cdsVinculo;
    if (inclusao) {
        f.BitInserir->click();
        f.DBEdit1->setText(QStringLiteral("1"));
        f.DBEdit1Exit();
        f.DBEdit2->setText(QStringLiteral("020900"));
        f.DBEdit2Exit();
    } else {
        f.spFirst->click();
        QCOMPARE(link->campo(QStringLiteral("CODIGO")).inteiro(), 1);
        f.BitAlterar->click();
    }
    f.EvDBDateEdit1->setText(QStringLiteral("31/12/2020"));
    f.EvDBDateEdit2->setText(QStringLiteral("01/01/2020"));
    f.BitOk->click();

    // refused: the message, nothing stored, the edit look with the link pending
    QCOMPARE(dialogos.pedidos().size(), 1);
    QVERIFY2(dialogos.textos().first().startsWith(QStringLiteral("O seguinte erro ocorreu: ")),
             qPrintable(dialogos.textos().first()));
    QCOMPARE(dialogos.pedidos().first().tipo, TipoDialogo::Aviso);
    QVERIFY(!dm->Conexao->emTransacao());
    QCOMPARE(contaLinhas(tabela), 8);
    QCOMPARE(contaLinhas(tabela, linkUm), 1);
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(f.BitCancelar->isEnabled());
    QVERIFY(!f.BitInserir->isEnabled());
    // no walk can leave the link behind
    for (QPushButton* passo : {f.spFirst, f.spPrior, f.spNext, f.spLast})
        QVERIFY(!passo->isEnabled());
    QVERIFY(!f.DBGrid1->isEnabled());
    QCOMPARE(f.EvDBDateEdit2->text(), QStringLiteral("01/01/2020"));
    QCOMPARE(f.DBEdit1->text(), inclusao ? QStringLiteral("1") : QStringLiteral("3"));
    QCOMPARE(link->alteracoesPendentes(), 1);

    // the end date corrected by typing, then saved
    f.EvDBDateEdit2->selectAll();
    QTest::keyClicks(f.EvDBDateEdit2, QStringLiteral("31/12/2021"));
    dialogos.limpar();
    f.BitOk->click();
    QVERIFY2(dialogos.pedidos().isEmpty(), qPrintable(dialogos.textos().join(QLatin1Char('|'))));
    QVERIFY(!dm->Conexao->emTransacao());
    QCOMPARE(contaLinhas(tabela), inclusao ? 9 : 8);
    const QString salvo = inclusao ? QStringLiteral("CODIGO >= 100 AND CODIGO_AG = 1 AND UNIDADE = '020900'")
                                   : QStringLiteral("CODIGO = 1 AND CODIGO_AG = 3 AND UNIDADE = '010100'");
    QCOMPARE(contaLinhas(tabela, salvo + QStringLiteral(" AND DTINI = '2020-12-31' AND DTFIM = '2021-12-31'")), 1);
    QCOMPARE(contaLinhas(tabela, QStringLiteral("DTFIM < DTINI")), 0);
    // saved: the browse look, the link shown as stored, nothing pending
    QVERIFY(!f.BitOk->isEnabled());
    QVERIFY(f.spNext->isEnabled());
    QVERIFY(f.DBGrid1->isEnabled());
    QCOMPARE(f.EvDBDateEdit1->text(), QStringLiteral("31/12/2020"));
    QCOMPARE(f.EvDBDateEdit2->text(), QStringLiteral("31/12/2021"));
    QCOMPARE(link->alteracoesPendentes(), 0);
    QCOMPARE(f.vinculo()->cdsLista->quantidade(), inclusao ? 9 : 8);
}

/// The registration tests' ground: a 2020 installation with its demo, the
/// main data module on it, and a connection of the test's own to the
/// previous year's database.
class BaseCadastros {
public:
    BaseCadastros() : m_inst(std::make_unique<InstalacaoTeste>(2020)), m_anterior(std::make_unique<Conexao>())
    {
        dm = new Tdm;
        dm->DataModuleCreate();
        m_anterior->setDatabase(m_inst->caminhos().bancoAnterior);
        m_anterior->conectar();
    }
    ~BaseCadastros()
    {
        m_anterior.reset();
        delete dm;
        dm = nullptr;
        m_inst.reset();
    }
    BaseCadastros(const BaseCadastros&) = delete;
    BaseCadastros& operator=(const BaseCadastros&) = delete;

    InstalacaoTeste& instalacao() { return *m_inst; }
    Conexao* anterior() { return m_anterior.get(); }

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Conexao> m_anterior;
};

/// Runs acao on the dialog that achar finds as soon as it is visible (a
/// modal screen shown by the code under test).
inline void quandoVisivel(std::function<QDialog*()> achar, std::function<void(QDialog*)> acao)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, achar, acao] {
        QDialog* d = achar();
        if (!d || !d->isVisible())
            return;
        t->stop();
        t->deleteLater();
        acao(d);
    });
    t->start();
}

/// A link screen run modally, in the edit look: both date edits carry
/// their calendar button; the calendar opened there takes a click on its
/// arrows and its Esc closes only the calendar; Esc and the close button then
/// ask before the record goes (Não keeps it, Sim closes).
inline void datasEFechamentoNaEdicao(TFrmVinculoUnidade& f)
{
    DialogosRoteirizados dialogos;
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    f.BitInserir->click();
    QVERIFY(f.BitOk->isEnabled());
    QVERIFY(f.EvDBDateEdit1->botao()->isVisible());
    QVERIFY(f.EvDBDateEdit2->botao()->isVisible());

    QTest::mouseClick(f.EvDBDateEdit2->botao(), Qt::LeftButton);
    TFrmDBDateEdCal* cal = TFrmDBDateEdCal::FrmDBDateEdCal();
    QVERIFY(cal && cal->isVisible());
    QVERIFY(QTest::qWaitFor([cal] { return QGuiApplication::focusWindow() == cal->windowHandle(); }));
    const QString legenda = cal->caption();
    QWidget* setas = cal->upDown();
    QTest::mouseClick(cal->windowHandle(), Qt::LeftButton, {},
                      setas->mapTo(cal, QPoint(setas->width() / 4, setas->height() / 2)));
    QVERIFY(cal->caption() != legenda);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
    QVERIFY(!cal->isVisible());
    QVERIFY(f.isVisible());
    QVERIFY(dialogos.textos().isEmpty());

    const QString pergunta = QStringLiteral("Deseja Descartar as Alterações?");
    dialogos.responder({BotaoNao, BotaoSim});
    QTest::keyClick(f.DBEdit2, Qt::Key_Escape);
    QCOMPARE(dialogos.textos(), QStringList{pergunta});
    QVERIFY(f.isVisible());
    QVERIFY(f.BitOk->isEnabled());
    f.close();
    QCOMPARE(dialogos.textos(), (QStringList{pergunta, pergunta}));
    QVERIFY(!f.isVisible());
}

/// The answers to the question Esc asks while a record is typed.
inline void tabelaRespostasDescarte()
{
    QTest::addColumn<int>("resposta");
    QTest::newRow("não") << int(BotaoNao);
    QTest::newRow("sim") << int(BotaoSim);
}

/// Esc pressed in a date edit (comEsc) of a record being typed on a screen
/// run modally, whose fields (naTela) show what was typed (digitado); the
/// table held `antes` rows before. The question comes while every field
/// still shows what was typed. Não keeps the record as typed, and Ok saves
/// it: one row more in the table, the one `gravado` keeps. Sim drops it
/// (registro no longer edited) and closes the screen.
inline void escNaDataDoCadastro(TFrmCadastro& f, DialogosRoteirizados& dialogos, QWidget* comEsc,
                                const std::function<QStringList()>& naTela, const QStringList& digitado,
                                ClientDataSet* registro, const QString& tabela, int antes, const QString& gravado,
                                int resposta)
{
    QCOMPARE(naTela(), digitado);

    QStringList naPergunta;
    dialogos.aoMostrar = [&](const PedidoDialogo&) { naPergunta = naTela(); };
    dialogos.responder({resposta});
    QTest::keyClick(comEsc, Qt::Key_Escape);
    QCOMPARE(dialogos.textos(), QStringList{QStringLiteral("Deseja Descartar as Alterações?")});
    // nothing was reset before the question
    QCOMPARE(naPergunta, digitado);

    if (resposta == BotaoSim) {
        // the whole record goes, and the screen with it
        QVERIFY(!f.isVisible());
        QVERIFY(!cadastro::editando(registro));
        QCOMPARE(contaLinhas(tabela), antes);
        return;
    }
    // every field as typed, the date included, and the edit look kept
    QVERIFY(f.isVisible());
    QVERIFY(f.BitOk->isEnabled());
    QCOMPARE(naTela(), digitado);
    dialogos.limpar();
    f.BitOk->click();
    QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join(QLatin1Char('|'))));
    QCOMPARE(contaLinhas(tabela), antes + 1);
    QCOMPARE(contaLinhas(tabela, gravado), 1);
    f.close();
}

/// Esc pressed in a date edit of a link being typed on a link screen run
/// modally: agent 5, unit 020900, the start date typed as 01012020 and,
/// when naFinal, the end date as 31122020 with Esc in the end date; then
/// as escNaDataDoCadastro.
inline void escNaDataDoVinculo(TFrmVinculoUnidade& f, const QString& tabela, bool naFinal, int resposta)
{
    DialogosRoteirizados dialogos;
    f.setWindowModality(Qt::ApplicationModal);
    f.show();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const int antes = contaLinhas(tabela);
    f.BitInserir->click();
    f.DBEdit1->setText(QStringLiteral("5"));
    f.DBEdit1Exit();
    f.DBEdit2->setText(QStringLiteral("020900"));
    f.DBEdit2Exit();
    QVERIFY2(dialogos.textos().isEmpty(), qPrintable(dialogos.textos().join(QLatin1Char('|'))));
    const auto digita = [](TEvDBDateEdit* data, const QString& texto) {
        data->setFocus(Qt::TabFocusReason);
        QVERIFY(data->hasFocus());
        QTest::keyClicks(data, texto);
    };
    digita(f.EvDBDateEdit1, QStringLiteral("01012020"));
    if (naFinal)
        digita(f.EvDBDateEdit2, QStringLiteral("31122020"));
    TEvDBDateEdit* comEsc = naFinal ? f.EvDBDateEdit2 : f.EvDBDateEdit1;
    const QStringList digitado{QStringLiteral("5"), QStringLiteral("020900"), QStringLiteral("01/01/2020"),
                               naFinal ? QStringLiteral("31/12/2020") : QStringLiteral("  /  /    ")};
    const auto naTela = [&f] {
        return QStringList{f.DBEdit1->text(), f.DBEdit2->text(), f.EvDBDateEdit1->Text(), f.EvDBDateEdit2->Text()};
    };
    const QString gravado = QStringLiteral("CODIGO >= 99 AND CODIGO_AG = 5 AND UNIDADE = '020900' AND "
                                           "DTINI = '2020-01-01' AND ")
        + (naFinal ? QStringLiteral("DTFIM = '2020-12-31'") : QStringLiteral("DTFIM IS NULL"));
    escNaDataDoCadastro(f, dialogos, comEsc, naTela, digitado, f.vinculo()->cdsVinculo, tabela, antes, gravado,
                           resposta);
}

} // namespace teste
