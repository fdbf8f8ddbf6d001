// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Data-aware date edit on an in-memory dataset: following the row, typing
// into edit state, the field written on exit or post, null for an empty
// date, Esc, and the refused date stopping the post.
#include "clientdataset.h"
#include "ecalendario.h"
#include "edbdate.h"
#include "excecoes.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {
// Gives short years their century: "23" typed below becomes 2023.
const QDate kHoje(2024, 6, 15);
}

// The edit and the dataset hold the date separately. Typing changes only the edit; leaving it or
// posting moves the date into the field, and scrolling or cancelling brings the field's value
// back.
class TstEvDBDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void mostraESegueRegistro();
    void digitarEditaEGravaNaSaida();
    void gravaAoPostar();
    void vazioGravaNulo();
    void escRestaura();
    void recusaParaPostagem();
    void semCampo();
    void cliqueNaVaziaSeleciona_data();
    void cliqueNaVaziaSeleciona();
    void cliqueADireitaDoTexto_data();
    void cliqueADireitaDoTexto();

private:
    QWidget* m_form = nullptr;
    TEvDBDateEdit* m_ed = nullptr;
    QLineEdit* m_outro = nullptr;
    ClientDataSet* m_ds = nullptr;

    void entra();
    void sai();
    void linha(int id, const QVariant& data);
};

// An invalid QVariant as the date leaves the field null, which is how the second row is made.
void TstEvDBDateEdit::linha(int id, const QVariant& data)
{
    m_ds->acrescentar();
    m_ds->setCampo(QStringLiteral("ID"), id);
    m_ds->setCampo(QStringLiteral("DATA"), data);
    m_ds->postar();
}

// Two rows, the first with 31/01/2020 and the second without a date. They are posted before the
// edit is attached, so the edit takes no part in storing them.
void TstEvDBDateEdit::init()
{
    m_ds = new ClientDataSet;
    CampoDef id;
    id.nome = QStringLiteral("ID");
    id.tipo = TipoCampo::Inteiro;
    CampoDef data;
    data.nome = QStringLiteral("DATA");
    data.tipo = TipoCampo::Data;
    m_ds->definirCampos({id, data});
    m_ds->criarDataSet();
    linha(1, QDate(2020, 1, 31));
    linha(2, QVariant());
    // Adding rows moves the dataset along, so it is put back on the row that the tests start from.
    m_ds->primeiro();

    m_form = new QWidget;
    auto* l = new QVBoxLayout(m_form);
    m_ed = new TEvDBDateEdit(m_form);
    m_ed->hoje = [] { return kHoje; };
    m_ed->setShowButton(true);
    m_ed->setDataSet(m_ds);
    m_ed->setDataField(QStringLiteral("DATA"));
    m_outro = new QLineEdit(m_form);
    l->addWidget(m_ed);
    l->addWidget(m_outro);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    m_outro->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

// The edit goes with its form before the dataset is deleted, so it is never left pointing at a
// dataset that no longer exists.
void TstEvDBDateEdit::cleanup()
{
    delete m_form;
    m_form = nullptr;
    delete m_ds;
    m_ds = nullptr;
}

void TstEvDBDateEdit::entra()
{
    m_ed->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(m_ed->hasFocus());
}

void TstEvDBDateEdit::sai()
{
    m_outro->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// The click is tried both as the thing that gives the edit its focus and on an edit already
// entered, since the two arrive by different event orders.
void TstEvDBDateEdit::cliqueNaVaziaSeleciona_data()
{
    QTest::addColumn<bool>("jaFocada");
    QTest::newRow("o clique entra na edição") << false;
    QTest::newRow("edição já com o foco") << true;
}

void TstEvDBDateEdit::cliqueNaVaziaSeleciona()
{
    QFETCH(bool, jaFocada);
    m_ds->proximo(); // the row without a date
    // The edit is read-only while browsing, so the dataset is put into edit state before the
    // click.
    m_ds->editar();
    QVERIFY(m_ed->DateEmpty());
    if (jaFocada)
        entra();
    // a click past the mask's blanks, left of the button
    const QPoint ponto(m_ed->width() - m_ed->botao()->width() - 6, m_ed->height() / 2);
    QTest::mouseClick(m_ed, Qt::LeftButton, {}, ponto);
    QVERIFY(m_ed->hasFocus());
    // Blanks and separators are all selected, so typing starts at the day although the click was
    // at the far right.
    QCOMPARE(m_ed->selectedText(), m_ed->displayText());
    QTest::keyClicks(m_ed, QStringLiteral("01022021"));
    QCOMPARE(m_ed->Text(), QStringLiteral("01/02/2021"));
    sai();
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2021, 2, 1));
}

// The first row types nothing before the click, so the record's own date is in the edit. Being
// complete, it must be replaced just like one typed by hand.
void TstEvDBDateEdit::cliqueADireitaDoTexto_data()
{
    QTest::addColumn<QString>("antes"); // typed before the click
    QTest::addColumn<QString>("depois"); // typed after it
    QTest::addColumn<QDate>("data");
    QTest::newRow("data do registro") << "" << "05062021" << QDate(2021, 6, 5);
    QTest::newRow("dia e mês") << "0103" << "2021" << QDate(2021, 3, 1);
    QTest::newRow("só o dia") << "07" << "082022" << QDate(2022, 8, 7);
    QTest::newRow("completa") << "01032020" << "09102023" << QDate(2023, 10, 9);
}

void TstEvDBDateEdit::cliqueADireitaDoTexto()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(QDate, data);
    m_ds->editar();
    entra();
    // Typed right after entering, these digits replace the record's date, so "0103" leaves the
    // year blank and not 2020.
    QTest::keyClicks(m_ed, antes);
    // a click in the focused edit, right of the text and left of the button
    const QPoint ponto(m_ed->width() - m_ed->botao()->width() - 6, m_ed->height() / 2);
    QTest::mouseClick(m_ed, Qt::LeftButton, {}, ponto);
    QVERIFY(m_ed->hasFocus());
    QTest::keyClicks(m_ed, depois);
    QCOMPARE(m_ed->Text(), data.toString(QStringLiteral("dd/MM/yyyy")));
    sai();
    // Checked after leaving, because the field does not follow the edit while it is being typed
    // in.
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), data);
}

void TstEvDBDateEdit::mostraESegueRegistro()
{
    QCOMPARE(m_ed->Text(), QStringLiteral("31/01/2020"));
    QVERIFY(m_ed->EnabledBtn());
    QVERIFY(m_ed->isReadOnly()); // browsing
    m_ds->proximo();
    // A null field is shown as the blank mask even without focus, unlike the plain date edit,
    // which shows no text at all.
    QCOMPARE(m_ed->Text(), QStringLiteral("  /  /    "));
    QVERIFY(m_ed->DateEmpty());
    m_ds->primeiro();
    QCOMPARE(m_ed->Text(), QStringLiteral("31/01/2020"));
}

void TstEvDBDateEdit::digitarEditaEGravaNaSaida()
{
    entra();
    // Entering alone must not start an edit, or passing through the field with Tab would leave the
    // record being changed.
    QCOMPARE(m_ds->estado(), ClientDataSet::Estado::Navegando);
    QTest::keyClicks(m_ed, QStringLiteral("31/02/23"));
    QCOMPARE(m_ds->estado(), ClientDataSet::Estado::Editando);
    // The dataset is already editing, but the field still holds the old date.
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2020, 1, 31));
    sai();
    // The typed text goes through the same completion as in the plain edit: 23 becomes 2023, and
    // the 31st is cut to the 28th.
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2023, 2, 28));
    QCOMPARE(m_ed->Text(), QStringLiteral("28/02/2023"));
}

void TstEvDBDateEdit::gravaAoPostar()
{
    entra();
    QTest::keyClicks(m_ed, QStringLiteral("05/03/24"));
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2020, 1, 31));
    // Posted with the focus still in the edit. The pending text has to be collected during the
    // post, or a save made without leaving the field would lose it.
    m_ds->postar();
    QCOMPARE(m_ds->estado(), ClientDataSet::Estado::Navegando);
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2024, 3, 5));
}

void TstEvDBDateEdit::vazioGravaNulo()
{
    entra();
    // One Delete is enough because entering left the whole date selected.
    QTest::keyClick(m_ed, Qt::Key_Delete);
    QCOMPARE(m_ds->estado(), ClientDataSet::Estado::Editando);
    sai();
    // Null is written already on leaving, and the post below must keep it so instead of storing
    // zeros or today's date.
    QVERIFY(m_ds->campo(QStringLiteral("DATA")).nulo());
    m_ds->postar();
    QVERIFY(m_ds->campo(QStringLiteral("DATA")).nulo());
    QCOMPARE(m_ed->Text(), QStringLiteral("  /  /    "));
}

void TstEvDBDateEdit::escRestaura()
{
    int esc = 0;
    // A local filter that counts Esc at the window. It returns false, so the key still goes on to
    // its usual handling.
    struct Filtro : QObject {
        int* n;
        explicit Filtro(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape)
                ++*n;
            return false;
        }
    } filtro(&esc);
    m_form->installEventFilter(&filtro);
    entra();
    QTest::keyClicks(m_ed, QStringLiteral("01/01/99"));
    QVERIFY(m_ed->Modified());
    // Throws the typed text away and reads the field again, leaving everything selected as after
    // an entry.
    QTest::keyClick(m_ed, Qt::Key_Escape);
    QCOMPARE(m_ed->Text(), QStringLiteral("31/01/2020"));
    QCOMPARE(m_ed->selectedText(), m_ed->displayText());
    QCOMPARE(esc, 1); // passed on to the window
    sai();
    // Leaving after Esc must not write the discarded 01/01/99.
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2020, 1, 31));
    // The filter lives on this function's stack, while the form stays until cleanup.
    m_form->removeEventFilter(&filtro);
}

void TstEvDBDateEdit::recusaParaPostagem()
{
    int erros = 0;
    m_ed->OnDateError = [&erros](TEvDateEdit*) { ++erros; };
    // Otherwise 31/02/2023 would be completed to the 28th and the post would succeed.
    m_ed->setAssumeDefault(false);
    entra();
    QTest::keyClicks(m_ed, QStringLiteral("31/02/2023"));
    // The refusal travels out of the post as an exception, so the record is not stored and the
    // dataset stays in edit state with the user's text at hand.
    QVERIFY_THROWS_EXCEPTION(Abortar, m_ds->postar());
    QCOMPARE(erros, 1);
    QCOMPARE(m_ds->estado(), ClientDataSet::Estado::Editando);
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2020, 1, 31));
    // the exit is refused too, and the field keeps its value
    sai();
    // Each refused attempt reports once: one for the post and one for the exit.
    QCOMPARE(erros, 2);
    QCOMPARE(m_ds->campo(QStringLiteral("DATA")).data(), QDate(2020, 1, 31));
    // Ends the edit on the dataset's side, and the edit must drop the refused text and show the
    // field again.
    m_ds->cancelar();
    QCOMPARE(m_ed->Text(), QStringLiteral("31/01/2020"));
}

void TstEvDBDateEdit::semCampo()
{
    // Without a dataset the edit is inert: no mask, no text and a disabled button.
    m_ed->setDataSet(nullptr);
    QCOMPARE(m_ed->text(), QString());
    QVERIFY(m_ed->inputMask().isEmpty());
    QVERIFY(!m_ed->EnabledBtn());
    m_ed->ShowCalendar(); // does nothing without a dataset
    // The calendar form may not exist at all if nothing has opened it, so either no form or a
    // hidden one passes.
    QVERIFY(!TFrmDBDateEdCal::FrmDBDateEdCal() || !TFrmDBDateEdCal::FrmDBDateEdCal()->isVisible());
}

QTEST_MAIN(TstEvDBDateEdit)
#include "tst_edbdate.moc"
