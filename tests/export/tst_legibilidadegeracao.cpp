// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generation screen as a 1366x768 screen shows it, read from the
// grabbed widgets: the entity's name elided with its tooltip, the error
// grid's solution as wide as the error and wrapped whole.
#include "ambienteexportacao.h"
#include "udmgeralmondeza.h"
#include "ugeraarquivoxml.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

// The same name serves both outcomes: it is expected to fit whole at a width of 1340 and to be
// elided at 520.
const QString nomeEntidade = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA DO NORTE");
const QString nomeLongo = QStringLiteral("CONSÓRCIO INTERMUNICIPAL DE SAÚDE, SANEAMENTO BÁSICO E DESENVOLVIMENTO "
                                         "SUSTENTÁVEL DAS MICRORREGIÕES DO VALE DO RIO SANTA ROSA DO NORTE");
// At 257 characters it is just over the 250 that the grid is expected to keep, so the test also
// covers the cut.
const QString solucaoLonga =
    QStringLiteral("Verifique no cadastro de credores o CPF ou CNPJ informado para o credor do empenho, corrija o "
                   "documento conforme o comprovante e gere novamente o arquivo do mês; persistindo a divergência, "
                   "confira também o tipo de pessoa do credor e o seu endereço completo.");

} // namespace

// Qt Test calls the private slots by name: each `_data` slot fills the table for the slot it is
// named after, which then runs once per row with a new screen.
class TstLegibilidadeGeracao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void nomeDaEntidade_data();
    void nomeDaEntidade();
    void colunaSolucao_data();
    void colunaSolucao();

private:
    // Built once before the first test and shared by all rows, so what a row leaves in it is seen
    // by the next.
    std::unique_ptr<AmbienteExportacao> m_amb;
};

void TstLegibilidadeGeracao::initTestCase()
{
    m_amb = std::make_unique<AmbienteExportacao>();
}

void TstLegibilidadeGeracao::cleanupTestCase()
{
    m_amb.reset();
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());
}

void TstLegibilidadeGeracao::nomeDaEntidade_data()
{
    QTest::addColumn<int>("largura");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("elidido");
    // the screen maximised in the main window of a 1366x768 screen, and narrower
    QTest::newRow("nome da demonstracao, tela cheia") << 1340 << nomeEntidade << false;
    QTest::newRow("nome longo, tela cheia") << 1340 << nomeLongo << true;
    QTest::newRow("nome da demonstracao, tela estreita") << 520 << nomeEntidade << true;
    QTest::newRow("nome longo, tela estreita") << 700 << nomeLongo << true;
}

void TstLegibilidadeGeracao::nomeDaEntidade()
{
    QFETCH(int, largura);
    QFETCH(QString, nome);
    QFETCH(bool, elidido);
    TfrmGeraArquivoXML tela;
    tela.resize(largura, 700);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    tela.lblNome->setText(nome);
    // Grabbing renders the label at once, so what is read below follows a paint with the new name.
    const QPixmap imagem = tela.lblNome->grab();
    QVERIFY(!imagem.isNull());

    // the export still reads the whole name
    QCOMPARE(tela.lblNome->text(), nome);
    // If the property were missing this would be an empty string, which passes the width check but
    // fails both branches below.
    const QString exibido = tela.lblNome->property("textoExibido").toString();
    const int caixa = tela.lblNome->contentsRect().width();
    QVERIFY2(tela.lblNome->fontMetrics().horizontalAdvance(exibido) <= caixa,
             qPrintable(QStringLiteral("%1 em %2 pixels").arg(exibido).arg(caixa)));
    if (elidido) {
        QVERIFY2(exibido.endsWith(QChar(0x2026)), qPrintable(exibido));
        // The ellipsis counts as one character, so at least ten of the name must remain.
        QVERIFY(exibido.size() > 10);
        // cut between letters, never inside one: what shows is the name's start
        QVERIFY2(nome.startsWith(exibido.chopped(1)), qPrintable(exibido));
        QCOMPARE(tela.lblNome->toolTip(), nome);
    } else {
        QCOMPARE(exibido, nome);
        QVERIFY(tela.lblNome->toolTip().isEmpty());
    }
}

void TstLegibilidadeGeracao::colunaSolucao_data()
{
    QTest::addColumn<int>("largura");
    QTest::newRow("tela cheia") << 1340;
    QTest::newRow("tela estreita") << 900;
}

void TstLegibilidadeGeracao::colunaSolucao()
{
    QFETCH(int, largura);
    // The log is shared through `udmGeral`; emptying it first is what makes the single row
    // expected below certain.
    udmGeral->esvaziaLogErros();
    udmGeral->ESCREVE_ERRO(1, QStringLiteral("Credores"), QStringLiteral("123"),
                           QStringLiteral("CPF/CNPJ do credor inválido"), solucaoLonga);
    TfrmGeraArquivoXML tela;
    tela.resize(largura, 700);
    tela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tela));
    tela.definePercentualDivisor(50);
    QTableView* grade = tela.DBGridErro;
    QVERIFY(grade->isVisible());
    // Pending layout and resize events must run before the column and row sizes are read.
    QCoreApplication::processEvents();
    const QPixmap imagem = grade->grab();
    QVERIFY(!imagem.isNull());
    QCOMPARE(grade->model()->rowCount(), 1);

    const QHeaderView* cab = grade->horizontalHeader();
    const int livre = grade->viewport()->width();
    // Equality rules out both an empty strip at the right and columns running past the visible
    // area.
    QCOMPARE(cab->length(), livre);
    // the error and the solution share what the short columns leave
    const int curtas = cab->sectionSize(0) + cab->sectionSize(1) + cab->sectionSize(2) + cab->sectionSize(3);
    // One pixel of difference allows for an odd remainder: 801 pixels split into 400 and 401, and
    // the halving below rounds down to 400.
    QVERIFY(qAbs(cab->sectionSize(5) - cab->sectionSize(4)) <= 1);
    QVERIFY(cab->sectionSize(5) >= (livre - curtas) / 2);
    // and the row is as tall as the solution wrapped in its column
    const QString solucao = grade->model()->index(0, 5).data().toString();
    // The stored text is the first 250 characters, so the height is measured on this text and not
    // on the original.
    QCOMPARE(solucao, solucaoLonga.left(250));
    // Item text is inset on both sides by the focus margin plus one; with a margin of 2, a 400
    // pixel column leaves 394 for wrapping.
    const int margem = grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1;
    const QRect necessario = grade->fontMetrics().boundingRect(
        QRect(0, 0, cab->sectionSize(5) - 2 * margem, 10000), Qt::TextWordWrap, solucao);
    // Without this the height check could pass on a single line and prove nothing about wrapping.
    QVERIFY(necessario.height() > grade->fontMetrics().height()); // more than one line
    QVERIFY2(grade->rowHeight(0) >= necessario.height(),
             qPrintable(QStringLiteral("linha de %1 pixels, a solução precisa de %2")
                            .arg(grade->rowHeight(0))
                            .arg(necessario.height())));
    // A failed check returns early and skips this, so the next row relies on the emptying at the
    // start.
    udmGeral->esvaziaLogErros();
}

// Widgets need the QApplication this macro creates, and the moc output is included because the
// Q_OBJECT class lives in a source file.
QTEST_MAIN(TstLegibilidadeGeracao)
#include "tst_legibilidadegeracao.moc"
