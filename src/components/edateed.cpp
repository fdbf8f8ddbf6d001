// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "edateed.h"

#include "ecalendario.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionToolButton>
#include <QTimer>

namespace {

/// The built-in picture of the button: a small calendar page (the greyed
/// copy for a disabled button comes from the icon itself).
QIcon glifoCalendario()
{
    QPixmap p(13, 13);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QColor(QStringLiteral("#000000")));
    g.setBrush(QColor(QStringLiteral("#FFFFFF")));
    g.drawRect(1, 2, 10, 9);
    g.fillRect(2, 3, 9, 2, QColor(QStringLiteral("#C00000")));
    g.setPen(QColor(QStringLiteral("#808080")));
    for (int y = 6; y <= 9; y += 2)
        for (int x = 3; x <= 9; x += 2)
            g.drawPoint(x, y);
    // The painter must let go of the pixmap before the icon takes its copy.
    g.end();
    return QIcon(p);
}

/// Window (de)activation and pop-up menus move the focus without the user
/// entering or leaving the edit.
bool trocaDeJanela(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

} // namespace

// ---------------------------------------------------------------------------

TEvBtnDateEdit::TEvBtnDateEdit(QWidget* pai) : QToolButton(pai)
{
    // A click on the button leaves the focus in the edit, so it sets off no exit check.
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TEvBtnDateEdit::paintEvent(QPaintEvent* e)
{
    QToolButton::paintEvent(e);
    // A pressed button keeps the style's own look; the raised frame below is only for the released
    // state.
    if (isDown())
        return;
    QPainter p(this);
    const QRect r = rect();
    // The dark lines come last, so they win the two corners they share with the light ones.
    auto moldura = [&p](QRect q, const QColor& claro, const QColor& escuro) {
        p.setPen(claro);
        p.drawLine(q.topLeft(), q.topRight());
        p.drawLine(q.topLeft(), q.bottomLeft());
        p.setPen(escuro);
        p.drawLine(q.bottomLeft(), q.bottomRight());
        p.drawLine(q.topRight(), q.bottomRight());
    };
    const QPalette& pal = palette();
    moldura(r, pal.color(QPalette::Button), pal.color(QPalette::Shadow));
    moldura(r.adjusted(1, 1, -1, -1), pal.color(QPalette::Light), pal.color(QPalette::Dark));
}

// ---------------------------------------------------------------------------

// the month calendar: the edit's date, or today for an empty edit, and the
// chosen day written back
TEvDateEdit::Notificacao TEvDateEdit::calendarioPadrao = [](TEvDateEdit* edit) {
    const QDate inicio = edit->DateEmpty() ? QDate() : datas::DiaParaData(edit->DateValue());
    TFrmDateEdCal::ShowCalendar(edit, inicio, edit->AutoHideCalendar(),
                                [edit](const QDate& d) { edit->setDateText(d.toString(QStringLiteral("dd/MM/yyyy"))); });
};

TEvDateEdit::TEvDateEdit(QWidget* pai) : QLineEdit(pai), abreCalendario(calendarioPadrao)
{
    // Qt's parent chain owns both widgets: the edit deletes the backing, and the backing the
    // button.
    FWinBack = new QWidget(this);
    FButton = new TEvBtnDateEdit(FWinBack);
    FButton->setCursor(Qt::ArrowCursor);
    connect(FButton, &QToolButton::clicked, this, [this] { BtnClick(); });
    setGlyph(QIcon());
    // Text set by code comes through here as well as typed text, so FDate is read again after
    // either.
    connect(this, &QLineEdit::textChanged, this, [this] { Change(); });
    setShowButton(false);
}

TEvDateEdit::~TEvDateEdit() = default;

void TEvDateEdit::setAlignment(Qt::Alignment a)
{
    if (a == FAlignment)
        return;
    FAlignment = a;
    QLineEdit::setAlignment(a | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::setBaseChar(QChar c)
{
    if (c.isNull() || c == FBaseChar)
        return;
    FBaseChar = c;
    // The mask is rebuilt first, which also reads the date again; UpdateDisplay then shows that
    // date, or takes the mask off again when there is none.
    ApplyMask();
    UpdateDisplay();
    update();
}

void TEvDateEdit::setCentury(bool v)
{
    if (v == FCentury)
        return;
    FCentury = v;
    ApplyMask();
    UpdateDisplay();
    update();
}

QString TEvDateEdit::DateText() const
{
    return datas::DateToText(FDate, FCentury, separador());
}

void TEvDateEdit::setDateText(const QString& texto)
{
    // Showing the date may change the text, and then Change reads FDate back from what is shown
    // and calls OnChange.
    FDate = datas::TextToDate(NormalizeDate(texto), hoje());
    UpdateDisplay();
}

void TEvDateEdit::setDateValue(double dia)
{
    FDate = dia;
    UpdateDisplay();
}

void TEvDateEdit::setEnabledBtn(bool v)
{
    FButton->setEnabled(v);
}

void TEvDateEdit::setGlyph(const QIcon& g)
{
    FGlyph = g.isNull() ? glifoCalendario() : g;
    FButton->setIcon(FGlyph);
}

void TEvDateEdit::setHintBtn(const QString& h)
{
    if (h == FHintBtn)
        return;
    FHintBtn = h;
    FButton->setToolTip(h);
}

void TEvDateEdit::setShowButton(bool v)
{
    FShowButton = v;
    if (v) {
        PlaceButton();
    } else {
        FWinBack->setGeometry(0, 0, 0, 0);
        FButton->setGeometry(0, 0, 0, 0);
    }
    FWinBack->setVisible(v);
    // Comes after the button is placed or collapsed, since the text margin is taken from the
    // button's width.
    SetEditRect();
    update();
}

QString TEvDateEdit::Text() const
{
    if (inputMask().isEmpty())
        return text();
    // Under a mask text() leaves the blanks out, which would shift the digits; displayText() keeps
    // every position, and the blanks become spaces.
    QString t = displayText();
    t.replace(FBaseChar, QLatin1Char(' '));
    return t;
}

void TEvDateEdit::setMaskedText(const QString& texto)
{
    setText(texto);
}

QString TEvDateEdit::NormalizeDate(const QString& texto) const
{
    return datas::NormalizeDate(texto, FOverCentury, hoje(), separador());
}

void TEvDateEdit::BtnClick()
{
    if (OnBtnClick)
        OnBtnClick(this);
    else
        ShowCalendar();
}

void TEvDateEdit::ShowCalendar()
{
    if (abreCalendario)
        abreCalendario(this);
}

QPoint TEvDateEdit::PosicaoCalendario(QPoint origem, QSize edit, QSize desktop, QSize calendario)
{
    QPoint p;
    // Too near the right edge, the calendar lines up with the edit's right side: x 900, edit 100
    // wide, calendar 200, desktop 1000 give 900 + 100 - 200 - 2 = 798.
    if (desktop.width() < origem.x() + calendario.width())
        p.setX(origem.x() + edit.width() - calendario.width() - 2);
    else
        p.setX(origem.x() - 2);
    // Without room downwards it goes above: y 700, calendar 160 high, desktop 800 give 700 - 160 -
    // 2 = 538. Otherwise it overlaps the edit's bottom by 3 pixels.
    if (desktop.height() < origem.y() + calendario.height())
        p.setY(origem.y() - calendario.height() - 2);
    else
        p.setY(origem.y() + edit.height() - 3);
    return p;
}

void TEvDateEdit::Change()
{
    // FDate follows the text even while the mask is being set; FSettingMask silences only
    // OnChange.
    FDate = datas::TextToDate(NormalizeDate(Text()), hoje());
    if (!FSettingMask && OnChange)
        OnChange(this);
}

void TEvDateEdit::ApplyMask()
{
    // Kept in a local because clearing the text below runs Change, which overwrites FDate. The
    // last setText brings the date back.
    const double d = datas::TextToDate(NormalizeDate(Text()), hoje());
    // Emptied first, so that the new mask has no old characters to fit into its positions.
    setText(QString());
    setInputMask(datas::BuildEditMask(FCentury, FBaseChar, separador()));
    setText(d != datas::DataVazia ? datas::DateToText(d, FCentury, separador()) : QString());
}

void TEvDateEdit::UpdateDisplay()
{
    if (FDate == datas::DataVazia) {
        // Without a mask an empty edit shows neither blanks nor separators; focusInEvent puts the
        // mask back at the next entry.
        setInputMask(QString());
        setText(QString());
    } else {
        // With the mask in force (entered, or left with a date) the text
        // goes through it; an edit emptied since its last entry shows the
        // plain text until the next entry.
        setText(datas::DateToText(FDate, FCentury, separador()));
    }
    if (hasFocus())
        selectAll();
}

void TEvDateEdit::DateError()
{
    if (OnDateError)
        OnDateError(this);
    else
        QApplication::beep();
    selectAll();
    // The focus has already moved on: take it back once the change is over.
    QTimer::singleShot(0, this, [this] {
        // Asked again when the timer fires, as the edit may have been hidden or disabled
        // meanwhile. With the edit as context, the call is dropped if the edit is destroyed.
        if (isVisible() && isEnabled() && retomaFoco()) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
    });
}

void TEvDateEdit::focusInEvent(QFocusEvent* e)
{
    // Coming back from another window or a popup resumes the same entry: the mask, the half-typed
    // text and the selection stay, and OnEnter is not called again.
    if (trocaDeJanela(e->reason()) && FFocused) {
        QLineEdit::focusInEvent(e);
        return;
    }
    FSettingMask = true;
    // FFocused is still true after a refused exit, so the bad text stays as typed for the user to
    // correct.
    if (!FFocused)
        ApplyMask();
    QLineEdit::focusInEvent(e);
    if (OnEnter)
        OnEnter(this);
    selectAll();
    // The press that brought the focus arrives after this event and would drop the selection;
    // mousePressEvent sees the flag and selects again.
    FSelecionaNoClique = e->reason() == Qt::MouseFocusReason;
    FFocused = true;
    update();
    // Cleared last, so changes made by an OnEnter handler do not reach OnChange either.
    FSettingMask = false;
}

void TEvDateEdit::focusOutEvent(QFocusEvent* e)
{
    if (trocaDeJanela(e->reason()) || !FFocused) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    // Read once, so the check, the completion and the final date all use the same day.
    const QDate hj = hoje();
    const QString n = NormalizeDate(Text());
    // An empty date is a valid exit and its text is left alone; a valid one is rewritten in its
    // completed form.
    if (datas::IsValidDate(n, hj) || datas::IsEmptyDate(n)) {
        if (!datas::IsEmptyDate(n))
            setText(datas::CompleteDate(n, hj, FCentury, separador()));
    } else if (FAssumeDefault) {
        setText(datas::CompleteDate(n, hj, FCentury, separador()));
    } else {
        // The base class still gets the event, but FFocused stays true and OnExit is not called:
        // the entry is not over until a later exit succeeds.
        QLineEdit::focusOutEvent(e);
        DateError();
        return;
    }
    FFocused = false;
    // Settled before OnExit, so its handler finds the final date.
    FDate = datas::TextToDate(Text(), hj);
    update();
    QLineEdit::focusOutEvent(e);
    if (OnExit)
        OnExit(this);
}

void TEvDateEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Never typed: the window's default and cancel buttons take them.
        e->ignore();
        return;
    default:
        break;
    }
    const QString t = e->text();
    // Goes through click(), so OnBtnClick applies as for the mouse. With the button disabled the
    // letter falls through and is dropped below.
    if ((t == QLatin1String("C") || t == QLatin1String("c")) && FButton->isEnabled()) {
        e->accept();
        FButton->click();
        return;
    }
    if (t == QLatin1String(".") && separador() != QLatin1Char('.')) {
        // A dot stands in for the separator, as on a numeric keypad. The original event takes over
        // the copy's accepted state, so an unused key can still go on to the parent.
        QKeyEvent troca(e->type(), Qt::Key_Slash, e->modifiers(), QString(separador()),
                        e->isAutoRepeat(), static_cast<ushort>(e->count()));
        QLineEdit::keyPressEvent(&troca);
        e->setAccepted(troca.isAccepted());
        return;
    }
    // Keys without text, such as the arrows, and control characters such as Backspace are not
    // printable and go on to the base class. A space is printable and is dropped.
    if (t.size() == 1 && t.at(0).isPrint() && !t.at(0).isDigit() && t.at(0) != separador()) {
        // The mask takes no other character; dropped here so that a selection
        // is not erased by a key the mask refuses anyway.
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TEvDateEdit::mousePressEvent(QMouseEvent* e)
{
    // The base class goes first because it moves the caret and clears the selection, which the
    // code below then sets.
    QLineEdit::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        if (FSelecionaNoClique)
            selectAll();
        else
            caretOndeSeDigita();
    }
    // Any press uses the flag up, so only the first one after entering selects everything.
    FSelecionaNoClique = false;
}

void TEvDateEdit::caretOndeSeDigita()
{
    if (inputMask().isEmpty() || hasSelectedText())
        return;
    // the text as shown: the mask's literals, typed digits and blanks
    const QString t = displayText();
    // With "12/__/____" and the caret at 7, no digit follows and the first blank is at 3, so the
    // caret moves to 3.
    const int caret = cursorPosition();
    for (int i = caret; i < t.size(); ++i)
        if (t.at(i).isDigit())
            return; // a digit at or after the caret: typing there overwrites it
    const int branco = t.indexOf(FBaseChar);
    if (branco < 0) {
        // A full date with the caret past its last digit has no room left; selecting it lets the
        // next digit start over.
        selectAll();
        return;
    }
    // the first blank left of or at the caret, where the date goes on
    if (branco < caret || caret >= t.size())
        setCursorPosition(branco);
}

void TEvDateEdit::paintEvent(QPaintEvent* e)
{
    // The base class paints only the focused edit. Otherwise the frame and text are drawn here, so
    // that an edit without a date shows no mask.
    if (hasFocus()) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame op;
    initStyleOption(&op);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &op, &p, this);
    const QString texto = FDate != datas::DataVazia ? Text() : QString();
    if (texto.isEmpty())
        return;
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &op, this);
    const QMargins m = textMargins();
    // The right margin already holds the button's width, so the text is aligned within the space
    // left of it.
    r.adjust(m.left() + 2, m.top(), -(m.right() + 2), -m.bottom());
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, static_cast<int>((FAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), texto);
}

void TEvDateEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    // In this order because SetEditRect reads the button's new width.
    PlaceButton();
    SetEditRect();
}

void TEvDateEdit::PlaceButton()
{
    if (!FShowButton)
        return;
    const int f = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int cw = width() - 2 * f;
    const int ch = height() - 2 * f;
    // The button is a square of the inner height behind a one-pixel strip. For 120 x 24 and a
    // frame of 2, ch is 20 and the backing starts at 97, 21 wide, ending at the inner edge, 118.
    FWinBack->setGeometry(f + cw - ch - 1, f, ch + 1, ch);
    FButton->setGeometry(1, 0, ch, ch);
}

void TEvDateEdit::SetEditRect()
{
    // Typed text never runs under the button (a hidden button has width 0).
    const int b = FShowButton ? FButton->width() + 2 : 0;
    setTextMargins(0, 0, b, 0);
}
