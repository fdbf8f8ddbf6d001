// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The grids of the pickers and of the court registration lists as a 1366x768
// screen shows them, read from the grabbed widgets: the names take the free
// width and show whole, and the period's dates show without scrolling.
#include "cadastrosteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "localizaempresa.h"
#include "modelodataset.h"
#include "pesqagentepublico.h"
#include "pesqunidadeorc.h"
#include "uagpoliticogestorunidade.h"
#include "uagpoliticoordenador.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

#include <memory>

namespace {

// a name of the agents' column's full length (60)
const QString nomeLongo = QStringLiteral("JOAQUIM BARTOLOMEU FIGUEIREDO CASTELO BRANCO DE VASCONCELLOS");

/// The width a cell needs to show a text whole: the text and the margins
/// the item delegate keeps on either side.
int larguraParaTexto(const QTableView* v, const QString& texto)
{
    const int margem = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    return v->fontMetrics().horizontalAdvance(texto) + 2 * margem;
}

/// Shows a window at its own size on a 1366x768 screen and grabs it, so its
/// grids are laid out as the user sees them.
void mostra(QWidget* w)
{
    QVERIFY(w->width() <= 1366 && w->height() <= 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPixmap imagem = w->grab();
    QCOMPARE(imagem.size(), w->size() * imagem.devicePixelRatio());
}

/// The texts of a grid's column, as its model shows them.
QStringList textos(const QTableView* v, int coluna)
{
    QStringList r;
    for (int i = 0; i < v->model()->rowCount(); ++i)
        r << v->model()->index(i, coluna).data().toString();
    return r;
}

/// Agent 1's name as the database holds it.
QString nomeDoAgente()
{
    return teste::escalar(dm->Conexao, QStringLiteral("SELECT NOME FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 1"))
        .toString();
}

/// Names agent 1 for one test; the guard gives it back the name it had.
auto nomeTemporarioDoAgente(const QString& nome)
{
    const QString sql = QStringLiteral("UPDATE NORDU_AGENTEPOLITICO SET NOME = :NOME WHERE CODIGO = 1");
    const QString demo = nomeDoAgente();
    dm->Conexao->executar(sql, {{QStringLiteral("NOME"), nome}});
    return qScopeGuard([sql, demo] { dm->Conexao->executar(sql, {{QStringLiteral("NOME"), demo}}); });
}

/// The authorisers' or the managers' links screen, opened and shown.
std::unique_ptr<TFrmVinculoUnidade> telaDeVinculos(bool ordenadores)
{
    std::unique_ptr<TFrmVinculoUnidade> f;
    if (ordenadores)
        f = std::make_unique<TFrmAgPoliticoOrdenador>(nullptr);
    else
        f = std::make_unique<TFrmAgPoliticoGestorUnidade>(nullptr);
    f->FormShow();
    mostra(f.get());
    return f;
}

enum class Picker { Unidades, Agentes, Empresas };

} // namespace

Q_DECLARE_METATYPE(Picker)

class TstLegibilidade : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void nomeNosPickers_data();
    void nomeNosPickers();
    void periodoNasListas_data();
    void periodoNasListas();
    void nomesNasListas_data();
    void nomesNasListas();

private:
    std::unique_ptr<teste::BaseCadastros> m_base;
};

void TstLegibilidade::initTestCase()
{
    m_base = std::make_unique<teste::BaseCadastros>();
    for (const char* tabela : {"NORDU_ORDENADOR", "NORDU_GESTOR"})
        teste::reescreveVinculos(QLatin1String(tabela), {
            "1, 3, '010100', '2020-01-01', '2020-12-31'", "2, 1, '020400', '2020-01-01', '2020-12-31'",
            "3, 1, '020300', '2020-01-01', '2020-02-09'", "4, 6, '020300', '2020-02-10', '2020-12-31'"});
}

void TstLegibilidade::cleanupTestCase()
{
    m_base.reset();
}

void TstLegibilidade::nomeNosPickers_data()
{
    QTest::addColumn<Picker>("picker");
    QTest::addColumn<int>("colunaNome");
    QTest::newRow("unidades") << Picker::Unidades << 1;
    QTest::newRow("agentes") << Picker::Agentes << 2;
    QTest::newRow("empresas") << Picker::Empresas << 1;
}

void TstLegibilidade::nomeNosPickers()
{
    QFETCH(Picker, picker);
    QFETCH(int, colunaNome);
    std::unique_ptr<QDialog> janela;
    QTableView* grade = nullptr;
    if (picker == Picker::Empresas) {
        auto* f = new TFrmPesquisaEmpresa;
        janela.reset(f);
        f->FormShow();
        grade = f->gridpesquisa;
    } else {
        TFrmPesquisaLista* f = picker == Picker::Unidades ? static_cast<TFrmPesquisaLista*>(new TFrmPesqUnidadeOrc)
                                                          : new TFrmPesqAgentePublico;
        janela.reset(f);
        // every row: a search for names that start with nothing
        f->setOpcao(1);
        f->MaskEdit1->clear();
        f->BitBtn3Click();
        grade = f->DBGrid1;
    }
    mostra(janela.get());
    QVERIFY(grade->model()->rowCount() >= 2);

    const QHeaderView* cab = grade->horizontalHeader();
    const int livre = grade->viewport()->width();
    // the columns fill the grid, and the name has what the others leave
    QCOMPARE(cab->length(), livre);
    int outras = 0;
    for (int c = 0; c < cab->count(); ++c)
        if (c != colunaNome)
            outras += cab->sectionSize(c);
    QCOMPARE(cab->sectionSize(colunaNome), livre - outras);
    QVERIFY2(cab->sectionSize(colunaNome) * 2 > livre,
             qPrintable(QStringLiteral("nome com %1 de %2 pixels").arg(cab->sectionSize(colunaNome)).arg(livre)));
    // and every name shows whole, none elided
    for (const QString& nome : textos(grade, colunaNome))
        QVERIFY2(larguraParaTexto(grade, nome) <= cab->sectionSize(colunaNome), qPrintable(nome));
    // the codes beside it too
    for (int c = 0; c < cab->count(); ++c)
        for (const QString& texto : textos(grade, c))
            QVERIFY2(larguraParaTexto(grade, texto) <= cab->sectionSize(c), qPrintable(texto));
}

void TstLegibilidade::periodoNasListas_data()
{
    QTest::addColumn<bool>("ordenadores");
    QTest::newRow("ordenadores") << true;
    QTest::newRow("gestores") << false;
}

void TstLegibilidade::periodoNasListas()
{
    QFETCH(bool, ordenadores);
    DialogosRoteirizados dialogos;
    // an authoriser and a manager whose name fills its column
    const auto devolve = nomeTemporarioDoAgente(nomeLongo);
    const auto f = telaDeVinculos(ordenadores);
    QTableView* grade = f->DBGrid1;
    QCOMPARE(grade->model()->rowCount(), 4);
    QVERIFY(textos(grade, 2).contains(nomeLongo));

    const QHeaderView* cab = grade->horizontalHeader();
    const int livre = grade->viewport()->width();
    // nothing beyond the grid's right edge: no scrolling
    QCOMPARE(grade->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(cab->length(), livre);
    // DTINI and DTFIM inside the visible width, their dates whole
    for (const int c : {5, 6}) {
        QVERIFY(cab->sectionViewportPosition(c) >= 0);
        QVERIFY2(cab->sectionViewportPosition(c) + cab->sectionSize(c) <= livre,
                 qPrintable(QStringLiteral("coluna %1 termina em %2 de %3")
                                .arg(c)
                                .arg(cab->sectionViewportPosition(c) + cab->sectionSize(c))
                                .arg(livre)));
        for (const QString& data : textos(grade, c))
            QVERIFY2(larguraParaTexto(grade, data) <= cab->sectionSize(c), qPrintable(data));
    }
    // codes and the CPF whole as well; the two names share the rest
    for (const int c : {0, 1, 3})
        for (const QString& texto : textos(grade, c))
            QVERIFY2(larguraParaTexto(grade, texto) <= cab->sectionSize(c), qPrintable(texto));
}

void TstLegibilidade::nomesNasListas_data()
{
    QTest::addColumn<bool>("ordenadores");
    QTest::addColumn<bool>("agenteLongo"); // agent 1 named with the column's full length
    QTest::newRow("ordenadores") << true << false;
    QTest::newRow("gestores") << false << false;
    QTest::newRow("ordenadores, nome longo") << true << true;
    QTest::newRow("gestores, nome longo") << false << true;
}

void TstLegibilidade::nomesNasListas()
{
    QFETCH(bool, ordenadores);
    QFETCH(bool, agenteLongo);
    DialogosRoteirizados dialogos;
    const QString nomeDemo = nomeDoAgente();
    const auto devolve = nomeTemporarioDoAgente(agenteLongo ? nomeLongo : nomeDemo);
    const auto f = telaDeVinculos(ordenadores);
    QTableView* grade = f->DBGrid1;
    const QHeaderView* cab = grade->horizontalHeader();
    QCOMPARE(cab->length(), grade->viewport()->width());
    QVERIFY(textos(grade, 4).contains(QStringLiteral("SECRETARIA MUNICIPAL DE OBRAS E INFRAESTRUTURA")));

    // the demo's names all show whole: a short agent's name leaves its room
    // to the unit's; a name that cannot show whole shows so in its tooltip
    int cortados = 0;
    for (const int c : {2, 4}) {
        const QStringList nomes = textos(grade, c);
        for (int linha = 0; linha < nomes.size(); ++linha) {
            if (larguraParaTexto(grade, nomes[linha]) <= cab->sectionSize(c))
                continue;
            ++cortados;
            QVERIFY2(agenteLongo, qPrintable(nomes[linha]));
            const QRect celula = grade->visualRect(grade->model()->index(linha, c));
            QHelpEvent dica(QEvent::ToolTip, celula.center(), grade->viewport()->mapToGlobal(celula.center()));
            QCoreApplication::sendEvent(grade->viewport(), &dica);
            QTRY_COMPARE(QToolTip::text(), nomes[linha]);
            QToolTip::hideText();
        }
    }
    QCOMPARE(cortados > 0, agenteLongo);

    // the agent's name box: cut, it shows whole in its tooltip
    const int linhaAgente = int(textos(grade, 1).indexOf(
        teste::escalar(dm->Conexao, QStringLiteral("SELECT CPF FROM NORDU_AGENTEPOLITICO WHERE CODIGO = 1")).toString().trimmed()));
    QVERIFY(linhaAgente >= 0);
    f->DBGrid1DblClick(linhaAgente);
    f->lbNome->grab();
    QCOMPARE(f->lbNome->text(), agenteLongo ? nomeLongo : nomeDemo.trimmed());
    const bool cabe = f->lbNome->fontMetrics().horizontalAdvance(f->lbNome->text())
        < f->lbNome->width() - 8;
    QCOMPARE(f->lbNome->toolTip(), cabe ? QString() : f->lbNome->text());
    if (agenteLongo)
        QVERIFY(!cabe);
}

QTEST_MAIN(TstLegibilidade)
#include "tst_legibilidade.moc"
