// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Date edit: the date rules with a fixed "today", and the edit itself on a
// real window: typing and leaving, the refused exit, the keys, and the
// DateText / Text / DateValue round trip.
#include "datas.h"
#include "edateed.h"

#include <QVBoxLayout>
#include <QtTest>

namespace {

// Missing day, month and year are filled from this date and short years are widened with it, so
// changing it changes many expected values below.
const QDate kHoje(2024, 6, 15);

// Expected values go through the same conversion as the edit's own, so no row depends on which day
// counts as zero.
double dia(int a, int m, int d)
{
    return datas::DataParaDia(QDate(a, m, d));
}

/// Counts the Return and Escape presses that reach the window.
class TeclasDoForm : public QObject {
public:
    int teclas = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            // The filter sits on the window, so it sees a key pressed in the edit only if the edit
            // lets it travel up to its parent.
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Escape)
                ++teclas;
        }
        // Never consumes the event; the filter only watches.
        return false;
    }
};

} // namespace

// The rows for the functions in datas need no widget; the others work on the window that init
// builds. Since init runs before each data row as well, no row sees text or handlers left by
// another.
class TstEvDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void normaliza_data();
    void normaliza();
    void completa_data();
    void completa();
    void diasNoMes_data();
    void diasNoMes();
    void dateText_data();
    void dateText();
    void digitaESai_data();
    void digitaESai();
    void recusaSemAssumeDefault();
    void teclas();
    void ativacaoNaoESaida();
    void cliqueADireitaDoTexto_data();
    void cliqueADireitaDoTexto();
    void posicaoCalendario_data();
    void posicaoCalendario();

private:
    // Owns the two edits through Qt's parent link, so cleanup deletes only this one.
    QWidget* m_form = nullptr;
    TEvDateEdit* m_ed = nullptr;
    QLineEdit* m_outro = nullptr;
    // Lives as long as the test object, longer than each window it is installed on, which is why
    // init has to reset its count.
    TeclasDoForm m_teclas;

    void entra();
    void sai();
};

void TstEvDateEdit::init()
{
    m_form = new QWidget;
    auto* l = new QVBoxLayout(m_form);
    m_ed = new TEvDateEdit(m_form);
    // Replaces the edit's source of the current date, so completing a date gives the same result
    // on whatever day the test runs.
    m_ed->hoje = [] { return kHoje; };
    m_ed->setShowButton(true);
    m_outro = new QLineEdit(m_form);
    l->addWidget(m_ed);
    l->addWidget(m_outro);
    m_teclas.teclas = 0;
    m_form->installEventFilter(&m_teclas);
    m_form->show();
    // Focus events reach the edits only in an active window, so nothing below would work before
    // this.
    QVERIFY(QTest::qWaitForWindowActive(m_form));
    // The focus is parked on the other edit, so that entra causes a real entry. If the date edit
    // already had it, setFocus would change nothing and OnEnter would not run.
    m_outro->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
}

void TstEvDateEdit::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

// Enters as the Tab key would. Rows that type over the existing date rely on the state this kind
// of entry leaves.
void TstEvDateEdit::entra()
{
    m_ed->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(m_ed->hasFocus());
}

// Does not check that the focus has gone, because a refused date brings it back; the callers check
// what they expect.
void TstEvDateEdit::sai()
{
    m_outro->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// NormalizeDate only rearranges what was written: parts are padded, short years widened and
// missing parts become zeros. It does not check the calendar.
void TstEvDateEdit::normaliza_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("over");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("completa") << "05/03/2024" << 0 << "05/03/2024";
    QTest::newRow("sem zeros") << "1/2/3" << 0 << "01/02/2023";
    QTest::newRow("ano de dois digitos") << "05/03/24" << 0 << "05/03/2024";
    // With OverCentury at 0 no year is moved back, so 99 stays in the century of today.
    QTest::newRow("99 sem OverCentury") << "05/03/99" << 0 << "05/03/2099";
    QTest::newRow("99 acima de OverCentury") << "05/03/99" << 50 << "05/03/1999";
    QTest::newRow("30 abaixo de OverCentury") << "05/03/30" << 50 << "05/03/2030";
    // The limit itself is not above the limit: 50 stays 2050, while 51 would become 1951.
    QTest::newRow("50 igual a OverCentury") << "05/03/50" << 50 << "05/03/2050";
    // A single digit takes the decade of today as well: 5 becomes 2025. In the next row 7 is above
    // 5, so 2027 drops a century to 1927.
    QTest::newRow("um digito") << "05/03/5" << 0 << "05/03/2025";
    QTest::newRow("um digito acima") << "05/03/7" << 5 << "05/03/1927";
    // Three digits take only the millennium, giving 2123. The century rule leaves them alone
    // although 123 is above 50.
    QTest::newRow("tres digitos") << "05/03/123" << 50 << "05/03/2123";
    QTest::newRow("mascara com brancos") << "5 /3 /24  " << 0 << "05/03/2024";
    // The month and year are not taken from today at this stage; the zeros mark them for
    // CompleteDate.
    QTest::newRow("so o dia") << "15/  /    " << 0 << "15/00/0000";
    QTest::newRow("vazio") << "" << 0 << "00/00/0000";
    QTest::newRow("letras") << "abc" << 0 << "00/00/0000";
    // Of an overlong part the last two digits count, so 123 is read as 23.
    QTest::newRow("dia longo") << "123/4/2020" << 0 << "23/04/2020";
}

void TstEvDateEdit::normaliza()
{
    QFETCH(QString, texto);
    QFETCH(int, over);
    QFETCH(QString, esperado);
    QCOMPARE(datas::NormalizeDate(texto, over, kHoje), esperado);
}

// CompleteDate takes the normalised form, fills zero parts from today and then brings the result
// within the calendar.
void TstEvDateEdit::completa_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("valida") << "05/03/2024" << kHoje << "05/03/2024";
    // The day is cut to the month's last one instead of running over into March.
    QTest::newRow("31/02 comum") << "31/02/2023" << kHoje << "28/02/2023";
    QTest::newRow("31/02 bissexto") << "31/02/2024" << kHoje << "29/02/2024";
    // Divisible by 100 but not by 400, so February has 28 days; 2000 in the next row is divisible
    // by 400 and keeps its 29.
    QTest::newRow("29/02/1900") << "29/02/1900" << kHoje << "28/02/1900";
    QTest::newRow("29/02/2000") << "29/02/2000" << kHoje << "29/02/2000";
    QTest::newRow("31/04") << "31/04/2024" << kHoje << "30/04/2024";
    // A month above 12 becomes December of the same year and the day is kept. It does not roll
    // into the next year.
    QTest::newRow("mes acima de 12") << "10/13/2023" << kHoje << "10/12/2023";
    QTest::newRow("so o dia") << "15/00/0000" << kHoje << "15/06/2024";
    QTest::newRow("so o ano") << "00/00/2023" << kHoje << "15/06/2023";
    // The cut must come after the filling: the day 31 is taken from today and only then reduced to
    // February's 28. This is why today is a column here.
    QTest::newRow("mes e ano no dia 31") << "00/02/2023" << QDate(2024, 1, 31) << "28/02/2023";
    QTest::newRow("dia 31 num mes de 30") << "31/00/0000" << kHoje << "30/06/2024";
}

void TstEvDateEdit::completa()
{
    QFETCH(QString, texto);
    QFETCH(QDate, hoje);
    QFETCH(QString, esperado);
    QCOMPARE(datas::CompleteDate(texto, hoje, true), esperado);
}

// Valid and empty are separate answers, and a text can be neither: a zero month with other parts
// filled in is wrong, not empty.
void TstEvDateEdit::diasNoMes_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<bool>("vazia");
    QTest::newRow("29/02 bissexto") << "29/02/2024" << true << false;
    QTest::newRow("29/02 comum") << "29/02/2023" << false << false;
    QTest::newRow("29/02/1900") << "29/02/1900" << false << false;
    QTest::newRow("29/02/2000") << "29/02/2000" << true << false;
    QTest::newRow("31/12") << "31/12/2023" << true << false;
    QTest::newRow("32/01") << "32/01/2023" << false << false;
    QTest::newRow("mes 0") << "10/00/2023" << false << false;
    QTest::newRow("ano 0") << "10/10/0000" << false << false;
    QTest::newRow("zeros") << "00/00/0000" << false << true;
    QTest::newRow("brancos") << "  /  /    " << false << true;
    QTest::newRow("vazio") << "" << false << true;
    // The year is widened to 2024 before the leap-year check, so the 29th is accepted.
    QTest::newRow("ano curto no seculo") << "29/02/24" << true << false;
}

void TstEvDateEdit::diasNoMes()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QFETCH(bool, vazia);
    QCOMPARE(datas::IsValidDate(texto, kHoje), valida);
    QCOMPARE(datas::IsEmptyDate(texto), vazia);
    // The conversion must agree with the two checks: it gives a real day just when the text is
    // valid, and DataVazia otherwise.
    QCOMPARE(datas::TextToDate(texto, kHoje) != datas::DataVazia, valida && !vazia);
}

// The last two columns differ for an empty date: DateText reads as zeros, while an edit that was
// never entered shows nothing.
void TstEvDateEdit::dateText_data()
{
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<int>("over");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("lido");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("completa") << "31/01/2020" << 0 << dia(2020, 1, 31) << "31/01/2020" << "31/01/2020";
    QTest::newRow("1/2/3") << "1/2/3" << 0 << dia(2023, 2, 1) << "01/02/2023" << "01/02/2023";
    QTest::newRow("over") << "5/3/99" << 50 << dia(1999, 3, 5) << "05/03/1999" << "05/03/1999";
    QTest::newRow("abc") << "abc" << 0 << datas::DataVazia << "00/00/0000" << "";
    // Writing DateText does not repair a date. The same 31/02/2023 typed by hand becomes
    // 28/02/2023 on leaving, but here it empties the edit.
    QTest::newRow("invalida") << "31/02/2023" << 0 << datas::DataVazia << "00/00/0000" << "";
    QTest::newRow("vazia") << "" << 0 << datas::DataVazia << "00/00/0000" << "";
}

void TstEvDateEdit::dateText()
{
    QFETCH(QString, escrito);
    QFETCH(int, over);
    QFETCH(double, valor);
    QFETCH(QString, lido);
    QFETCH(QString, mostrado);
    // Set before the text, because it takes effect when the year is widened: "5/3/99" becomes 1999
    // only with the limit already in place.
    m_ed->setOverCentury(over);
    // Starts from a real date, so the empty rows prove that the old one was cleared.
    m_ed->setDateValue(dia(2001, 1, 1));
    m_ed->setDateText(escrito);
    QCOMPARE(m_ed->DateValue(), valor);
    QCOMPARE(m_ed->DateText(), lido);
    QCOMPARE(m_ed->Text(), mostrado);
    QCOMPARE(m_ed->DateEmpty(), valor == datas::DataVazia);
    // and back through DateValue
    m_ed->setDateValue(datas::DataVazia);
    m_ed->setDateValue(valor);
    QCOMPARE(m_ed->DateText(), lido);
    QCOMPARE(m_ed->Text(), mostrado);
}

// Typing followed by leaving runs the whole chain: the masked text is normalised, completed from
// today and written back.
void TstEvDateEdit::digitaESai_data()
{
    QTest::addColumn<int>("posicao"); // where typing starts; -1: over the selection
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<int>("over");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("valor");
    QTest::newRow("ano curto") << -1 << "05/03/24" << 0 << "05/03/2024" << dia(2024, 3, 5);
    QTest::newRow("ponto como separador") << -1 << "05.03.24" << 0 << "05/03/2024" << dia(2024, 3, 5);
    QTest::newRow("over") << -1 << "05/03/99" << 50 << "05/03/1999" << dia(1999, 3, 5);
    // A separator typed early moves on to the next part and leaves a blank behind, so the text on
    // leaving has gaps that must be padded.
    QTest::newRow("um digito") << -1 << "5/3/5" << 0 << "05/03/2025" << dia(2025, 3, 5);
    QTest::newRow("31/02 comum") << -1 << "31/02/2023" << 0 << "28/02/2023" << dia(2023, 2, 28);
    QTest::newRow("29/02 bissexto") << -1 << "29/02/2024" << 0 << "29/02/2024" << dia(2024, 2, 29);
    QTest::newRow("mes 13") << -1 << "10/13/2023" << 0 << "10/12/2023" << dia(2023, 12, 10);
    QTest::newRow("so o dia") << -1 << "15" << 0 << "15/06/2024" << dia(2024, 6, 15);
    // Position 6 is the first place of the year, after two digits, a slash, two digits and a
    // slash. The blank day and month then come from today.
    QTest::newRow("so o ano") << 6 << "2023" << 0 << "15/06/2023" << dia(2023, 6, 15);
    // An untouched date is not completed from today. It keeps the mask's blanks, and typed zeros
    // in the next row stay zeros; both have the empty value.
    QTest::newRow("nada") << -1 << "" << 0 << "  /  /    " << datas::DataVazia;
    QTest::newRow("zeros") << -1 << "00000000" << 0 << "00/00/0000" << datas::DataVazia;
}

void TstEvDateEdit::digitaESai()
{
    QFETCH(int, posicao);
    QFETCH(QString, teclas);
    QFETCH(int, over);
    QFETCH(QString, texto);
    QFETCH(double, valor);
    m_ed->setOverCentury(over);
    int saidas = 0;
    m_ed->OnExit = [&saidas](TEvDateEdit*) { ++saidas; };
    entra();
    // The blank character is "_" on screen, but Text returns spaces for blank places, as the
    // expected texts show.
    QCOMPARE(m_ed->inputMask(), QStringLiteral("00/00/0000;_"));
    if (posicao >= 0)
        m_ed->setCursorPosition(posicao);
    QTest::keyClicks(m_ed, teclas);
    sai();
    QVERIFY(!m_ed->hasFocus());
    // Leaving rewrites the text, yet the handler must run once only.
    QCOMPARE(saidas, 1);
    QCOMPARE(m_ed->Text(), texto);
    QCOMPARE(m_ed->DateValue(), valor);
}

void TstEvDateEdit::recusaSemAssumeDefault()
{
    // Without this the edit would turn 31/02/2023 into 28/02/2023 and let the focus go.
    m_ed->setAssumeDefault(false);
    int erros = 0;
    int saidas = 0;
    m_ed->OnDateError = [&erros](TEvDateEdit*) { ++erros; };
    m_ed->OnExit = [&saidas](TEvDateEdit*) { ++saidas; };
    entra();
    QTest::keyClicks(m_ed, QStringLiteral("31/02/2023"));
    // Read while the bad text is already in the edit, so the later comparison shows that the
    // refused exit did not change the value.
    const double antes = m_ed->DateValue();
    sai();
    QCOMPARE(erros, 1);
    QCOMPARE(saidas, 0);
    // The focus may come back only after further events, so this waits for it instead of testing
    // once.
    QTRY_VERIFY(m_ed->hasFocus());
    QCOMPARE(m_ed->Text(), QStringLiteral("31/02/2023"));
    // The whole text is left selected, so the user's next keys replace the refused date.
    QCOMPARE(m_ed->selectedText(), m_ed->text());
    QCOMPARE(m_ed->DateValue(), antes);

    // a valid date then leaves normally
    m_ed->selectAll();
    QTest::keyClicks(m_ed, QStringLiteral("28/02/2023"));
    sai();
    // Still the one error from the first attempt; the counters are not reset in between.
    QCOMPARE(erros, 1);
    QCOMPARE(saidas, 1);
    QVERIFY(!m_ed->hasFocus());
    QCOMPARE(m_ed->DateValue(), dia(2023, 2, 28));
}

void TstEvDateEdit::teclas()
{
    int calendarios = 0;
    // Stands in for opening the calendar, so the test counts the calls without a popup taking the
    // focus from the edit.
    m_ed->abreCalendario = [&calendarios](TEvDateEdit*) { ++calendarios; };
    m_ed->setDateText(QStringLiteral("05/03/2024"));
    entra();
    // "C" is a command here, in either case, and must not reach the text.
    QTest::keyClick(m_ed, Qt::Key_C);
    QTest::keyClick(m_ed, Qt::Key_C, Qt::ShiftModifier);
    QCOMPARE(calendarios, 2);
    QTest::keyClick(m_ed, Qt::Key_Return);
    QTest::keyClick(m_ed, Qt::Key_Escape);
    // Both keys passed on to the window. A form relies on them for its own handling, so the edit
    // must not swallow them.
    QCOMPARE(m_teclas.teclas, 2);
    QCOMPARE(m_ed->Text(), QStringLiteral("05/03/2024"));

    // OnBtnClick replaces the calendar; a disabled button ignores "C"
    int cliques = 0;
    m_ed->OnBtnClick = [&cliques](TEvDateEdit*) { ++cliques; };
    QTest::mouseClick(m_ed->botao(), Qt::LeftButton);
    QCOMPARE(cliques, 1);
    QCOMPARE(calendarios, 2);
    m_ed->setEnabledBtn(false);
    // With the whole date selected, a letter that got through to normal editing would act on the
    // selection. The unchanged text shows that both letters are dropped.
    m_ed->selectAll();
    QTest::keyClick(m_ed, Qt::Key_C);
    QTest::keyClick(m_ed, Qt::Key_X);
    QCOMPARE(cliques, 1);
    QCOMPARE(m_ed->Text(), QStringLiteral("05/03/2024"));
}

// Switching to another window takes the focus away without the user leaving the field, so it must
// not complete, refuse or report anything.
void TstEvDateEdit::ativacaoNaoESaida()
{
    int entradas = 0;
    int saidas = 0;
    m_ed->OnEnter = [&entradas](TEvDateEdit*) { ++entradas; };
    m_ed->OnExit = [&saidas](TEvDateEdit*) { ++saidas; };
    // With refusal on, treating the switch as an exit would find only a partial date and would not
    // pass quietly.
    m_ed->setAssumeDefault(false);
    entra();
    QTest::keyClicks(m_ed, QStringLiteral("31/02"));
    // Sent by hand with the window's reason, so the edit goes through the handling while the real
    // focus stays where it is.
    QFocusEvent fora(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(m_ed, &fora);
    QFocusEvent dentro(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(m_ed, &dentro);
    // The single entry is the one made by entra; coming back to the window adds none.
    QCOMPARE(entradas, 1);
    QCOMPARE(saidas, 0);
    QCOMPARE(m_ed->Text(), QStringLiteral("31/02/    "));
}

// The click lands past the last character, where the caret would normally go to the end and leave
// no room to type. Unfinished dates continue at the first blank, and a complete one is typed over
// from the start.
void TstEvDateEdit::cliqueADireitaDoTexto_data()
{
    QTest::addColumn<QString>("antes"); // typed before the click
    QTest::addColumn<QString>("depois"); // typed after it
    QTest::addColumn<QString>("texto");
    QTest::newRow("vazia") << "" << "01022021" << "01/02/2021";
    QTest::newRow("dia e mês") << "0103" << "2021" << "01/03/2021";
    QTest::newRow("só o dia") << "07" << "082022" << "07/08/2022";
    QTest::newRow("completa") << "01032020" << "05062021" << "05/06/2021";
}

void TstEvDateEdit::cliqueADireitaDoTexto()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(QString, texto);
    entra();
    QTest::keyClicks(m_ed, antes);
    // a click in the focused edit, right of the text and left of the button
    const QPoint ponto(m_ed->width() - m_ed->botao()->width() - 6, m_ed->height() / 2);
    QTest::mouseClick(m_ed, Qt::LeftButton, {}, ponto);
    QVERIFY(m_ed->hasFocus());
    QTest::keyClicks(m_ed, depois);
    QCOMPARE(m_ed->Text(), texto);
}

void TstEvDateEdit::posicaoCalendario_data()
{
    QTest::addColumn<QPoint>("origem");
    QTest::addColumn<QPoint>("esperado");
    // Just below the edit and slightly left of it: x is 100 - 2 = 98 and y is 100 + 21 - 3 = 118.
    QTest::newRow("abaixo e a esquerda") << QPoint(100, 100) << QPoint(98, 100 + 21 - 3);
    // Too near the right side, x is measured back from the edit's right end: 900 + 100 - 179 - 2 =
    // 819. The height is unaffected.
    QTest::newRow("perto da direita") << QPoint(900, 100) << QPoint(900 + 100 - 179 - 2, 118);
    // Too near the bottom, it goes above the edit instead: y is 700 - 131 - 2 = 567, with x as in
    // the first row.
    QTest::newRow("perto do fundo") << QPoint(100, 700) << QPoint(98, 700 - 131 - 2);
}

void TstEvDateEdit::posicaoCalendario()
{
    QFETCH(QPoint, origem);
    QFETCH(QPoint, esperado);
    // A pure calculation from position, edit size and screen size, so the edges can be tested
    // without depending on the real screen.
    QCOMPARE(TEvDateEdit::PosicaoCalendario(origem, QSize(100, 21), QSize(1024, 768)), esperado);
}

QTEST_MAIN(TstEvDateEdit)
#include "tst_edateed.moc"
