// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ecalendario.h"

#include <QApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace EvCalendario {

// Shows a small month calendar beside an edit and hands the chosen day back through a callback and
// a signal. Free functions work out the grid, the month steps, the caption and the position, while
// small child widgets turn mouse and key input into calls on the window. A click or key goes
// through moveCelula to StrGridClick, which updates FActiveDate and refills the grid when the
// month changes; Enter or a double-click ends in StrGridDblClick. prepara has to run before the
// window is shown. The blocking ShowCalendar waits in a local event loop that hideEvent ends,
// whereas the twin's version returns at once.
QDate primeiraCelula(const QDate& ativa)
{
    const QDate primeiro(ativa.year(), ativa.month(), 1);
    // dayOfWeek: 1 Monday .. 7 Sunday; the week here starts on Sunday.
    const int w = primeiro.dayOfWeek() % 7; // 0 for Sunday
    // 1 May 2024 is a Wednesday, so w is 3 and the grid opens on Sunday 28 April.
    return primeiro.addDays(-w);
}

QList<QDate> grade(const QDate& ativa)
{
    QList<QDate> dias;
    const QDate s = primeiraCelula(ativa);
    // Six weeks hold any month: the worst case, 31 days starting on a Saturday, needs 6 + 31 = 37
    // cells.
    dias.reserve(42);
    for (int i = 0; i < 42; ++i)
        dias.append(s.addDays(i));
    return dias;
}

QPoint celulaDe(const QDate& ativa)
{
    // 15 May 2024 lies 17 days after 28 April, which gives column 3 and row 3. The added 1 skips
    // the row of day names.
    const qint64 e = primeiraCelula(ativa).daysTo(ativa);
    return QPoint(int(e % 7), int(e / 7) + 1);
}

QDate passo(const QDate& ativa, int sentido, Qt::KeyboardModifiers teclas)
{
    int ano = ativa.year();
    int mes = ativa.month();
    // Shift is tested first, so with both keys held the step is one year.
    if (teclas & Qt::ShiftModifier) {
        ano += sentido;
    } else if (teclas & Qt::ControlModifier) {
        ano += 10 * sentido;
    } else {
        mes += sentido;
        if (mes > 12) {
            mes = 1;
            ++ano;
        } else if (mes < 1) {
            mes = 12;
            --ano;
        }
    }
    if (ano < 1 || ano > 9999)
        return {};
    // The day is cut before the date is built, otherwise 31 January plus a month would be an
    // invalid date instead of the last day of February.
    const int dia = std::min(ativa.day(), QDate(ano, mes, 1).daysInMonth());
    return QDate(ano, mes, dia);
}

QChar separadorData(const QLocale& local)
{
    // Takes the first character of the short format that is not a letter, a space or a quote, so
    // dd.MM.yy gives a dot. The quote is skipped because it only marks literal text in the format.
    for (const QChar c : local.dateFormat(QLocale::ShortFormat))
        if (!c.isLetter() && !c.isSpace() && c != QLatin1Char('\''))
            return c;
    return QLatin1Char('/');
}

QString legenda(const QDate& ativa, const QLocale& local)
{
    QString mes = local.monthName(ativa.month(), QLocale::LongFormat);
    if (!mes.isEmpty() && mes.at(0) >= QLatin1Char('a') && mes.at(0) <= QLatin1Char('z'))
        mes[0] = mes.at(0).toUpper();
    return mes + separadorData(local) + QStringLiteral("%1").arg(ativa.year(), 4, 10, QLatin1Char('0'));
}

QPoint posicao(const QPoint& origem, const QSize& edit, const QRect& area)
{
    const int direita = area.x() + area.width();
    const int baixo = area.y() + area.height();
    // With the area's right edge at 1920 and an edit 100 wide at x 1800, 1800 + 179 passes the
    // edge, so the calendar goes to 1800 + 100 - 179 - 2 = 1719.
    const int x = direita < origem.x() + Largura ? origem.x() + edit.width() - Largura - 2 : origem.x() - 2;
    const int y = baixo < origem.y() + Altura ? origem.y() - Altura - 2 : origem.y() + edit.height() - 3;
    return QPoint(x, y);
}

} // namespace EvCalendario

namespace {

using namespace EvCalendario;

// The system colours the calendar names, taken from the application palette.
QColor clActiveCaption() { return QApplication::palette().color(QPalette::Active, QPalette::Highlight); }
QColor clCaptionText() { return QApplication::palette().color(QPalette::Active, QPalette::HighlightedText); }
QColor clInactiveCaption() { return QApplication::palette().color(QPalette::Mid); }
QColor clInactiveCaptionText() { return QApplication::palette().color(QPalette::Active, QPalette::WindowText); }
QColor clBtnFace() { return QApplication::palette().color(QPalette::Button); }
QColor clWindow() { return QApplication::palette().color(QPalette::Active, QPalette::Base); }
QColor clWindowText() { return QApplication::palette().color(QPalette::Active, QPalette::Text); }
QColor clGrayText() { return QApplication::palette().color(QPalette::Disabled, QPalette::Text); }

const QColor corForm(0x00, 0x00, 0x40);          // $400000
const QColor corCabecalhoAtivo(0x2B, 0x44, 0x53); // $53442B

// Guarded pointers, because the window becomes a child of the edit's window and is deleted with
// it. They then turn null and criaUnico builds a new one.
QPointer<TFrmDateEdCal> g_cal;
QPointer<TFrmDBDateEdCal> g_calDB;

template <typename T> T* criaUnico(QPointer<T>& p)
{
    if (!p) {
        p = new T;
        // The window is created without a parent, and the guarded pointer does not own it, so its
        // deletion is tied to the application's quit.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, p.data(), &QObject::deleteLater);
    }
    return p.data();
}

/// The edit's client origin on the screen, inside the frame it draws.
QPoint origemCliente(QWidget* edit)
{
    int borda = 0;
    // QLineEdit does not derive from QFrame, so its frame width has to come from the style. A
    // widget that is neither, or a line edit without a frame, keeps a border of 0.
    if (auto* le = qobject_cast<QLineEdit*>(edit); le && le->hasFrame())
        borda = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit);
    else if (auto* f = qobject_cast<QFrame*>(edit))
        borda = f->frameWidth();
    return edit->mapToGlobal(QPoint(borda, borda));
}

} // namespace

/// The header panel and every control that drags the window by a press.
class CalArrasto : public QFrame {
public:
    explicit CalArrasto(TFrmDateEdCal* f, QWidget* pai) : QFrame(pai), m_f(f) {}

protected:
    void mousePressEvent(QMouseEvent* e) override { m_f->mouseDown(this, e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { m_f->mouseMove(this, e->position().toPoint(), e->buttons()); }

private:
    TFrmDateEdCal* m_f;
};

/// Seven columns by seven rows: day names, then six weeks.
class CalGrade : public QWidget {
public:
    explicit CalGrade(TFrmDateEdCal* f, QWidget* pai) : QWidget(pai), m_f(f)
    {
        setFocusPolicy(Qt::StrongFocus);
        // paintEvent fills the whole rectangle itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    static QPoint celulaEm(const QPoint& p)
    {
        // The pixel row of the line under the day names belongs to no cell, so a point there gives
        // (-1, -1), as does one outside the grid.
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                if (TFrmDateEdCal::retanguloCelula(c, r).contains(p))
                    return QPoint(c, r);
        return QPoint(-1, -1);
    }

protected:
    // Returning false makes Qt pass Tab and Backtab on to keyPressEvent instead of changing the
    // focus.
    bool focusNextPrevChild(bool) override { return false; } // Tab moves between cells

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), clWindow());
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 7; ++c)
                m_f->desenhaCelula(p, c, r);
        // Line under the fixed row.
        p.setPen(clWindowText());
        p.drawLine(0, AlturaCelula, 7 * LarguraCelula - 1, AlturaCelula);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        const QPoint pos = e->position().toPoint();
        // Recorded before the button test and before any cell moves, because a drag that starts on
        // the grid also moves the window from this point.
        m_f->mouseDown(this, pos);
        if (e->button() != Qt::LeftButton)
            return;
        // The second press of a double-click does not move the cell: the
        // first one may have brought another month under the mouse.
        const bool segunda = m_ultimo.x() >= 0 && e->timestamp() - m_tempo < ulong(QApplication::doubleClickInterval())
                             && (pos - m_ultimo).manhattanLength() < QApplication::startDragDistance();
        // Clearing the point after a pair makes a third quick press count as a new first press.
        m_ultimo = segunda ? QPoint(-1, -1) : pos;
        m_tempo = e->timestamp();
        if (segunda)
            return;
        const QPoint c = celulaEm(pos);
        if (c.y() >= 1)
            m_f->moveCelula(c.x(), c.y());
    }
    void mouseMoveEvent(QMouseEvent* e) override { m_f->mouseMove(this, e->position().toPoint(), e->buttons()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // The cell test only keeps day names and gaps from choosing. The date taken is
        // FActiveDate, not the one under the mouse, since the first press may have refilled the
        // grid.
        if (e->button() == Qt::LeftButton && celulaEm(e->position().toPoint()).y() >= 1)
            m_f->StrGridDblClick();
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        const QPoint a = m_f->celulaAtual();
        switch (e->key()) {
        case Qt::Key_Escape:
            m_f->close();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_f->StrGridDblClick();
            return;
        case Qt::Key_Left:
            // The arrows stop at the grid's edge, where moveCelula ignores the unchanged cell.
            // Another month comes up only when the cell entered belongs to it.
            m_f->moveCelula(std::max(0, a.x() - 1), a.y());
            return;
        case Qt::Key_Right:
            m_f->moveCelula(std::min(6, a.x() + 1), a.y());
            return;
        case Qt::Key_Up:
            m_f->moveCelula(a.x(), std::max(1, a.y() - 1));
            return;
        case Qt::Key_Down:
            m_f->moveCelula(a.x(), std::min(6, a.y() + 1));
            return;
        case Qt::Key_Home:
            m_f->moveCelula(0, (e->modifiers() & Qt::ControlModifier) ? 1 : a.y());
            return;
        case Qt::Key_End:
            m_f->moveCelula(6, (e->modifiers() & Qt::ControlModifier) ? 6 : a.y());
            return;
        case Qt::Key_Tab: {
            // Numbers the 42 day cells from 0, adds one and wraps: from column 6 of row 2 it gives
            // 14, which is column 0 of row 3, and the last cell leads to the first.
            const int i = ((a.y() - 1) * 7 + a.x() + 1) % 42;
            m_f->moveCelula(i % 7, i / 7 + 1);
            return;
        }
        case Qt::Key_Backtab: {
            // Adding 41 steps back by one modulo 42 without going negative: the first cell gives
            // 41, which is column 6 of row 6.
            const int i = ((a.y() - 1) * 7 + a.x() + 41) % 42;
            m_f->moveCelula(i % 7, i / 7 + 1);
            return;
        }
        default:
            QWidget::keyPressEvent(e);
        }
    }

private:
    TFrmDateEdCal* m_f;
    // A negative x means that no first press is waiting for its second.
    QPoint m_ultimo{-1, -1};
    ulong m_tempo = 0;
};

/// Horizontal up-down: the left half steps back, the right half forward;
/// Shift and Ctrl held at the press step years and decades.
class CalUpDown : public QWidget {
public:
    explicit CalUpDown(TFrmDateEdCal* f, QWidget* pai) : QWidget(pai), m_f(f) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() != Qt::LeftButton)
            return;
        m_f->UpDownMonthClick(e->position().x() < width() / 2.0 ? -1 : +1, e->modifiers());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int meio = width() / 2;
        for (int lado = 0; lado < 2; ++lado) {
            const QRect r(lado * meio, 0, meio, height());
            p.fillRect(r, clBtnFace());
            // the previous half's arrow left its brush on the painter: the
            // frame alone is outlined, or the next half is filled solid
            p.setBrush(Qt::NoBrush);
            p.setPen(palette().color(QPalette::Dark));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const int cx = r.center().x() + 1;
            const int cy = r.center().y() + 1;
            QPolygon seta;
            if (lado == 0)
                seta << QPoint(cx - 2, cy) << QPoint(cx + 1, cy - 3) << QPoint(cx + 1, cy + 3);
            else
                seta << QPoint(cx + 2, cy) << QPoint(cx - 1, cy - 3) << QPoint(cx - 1, cy + 3);
            p.setPen(Qt::NoPen);
            p.setBrush(palette().color(QPalette::ButtonText));
            p.drawPolygon(seta);
        }
    }

private:
    TFrmDateEdCal* m_f;
};

/// The close button: a small cross.
class CalFechar : public QWidget {
public:
    explicit CalFechar(TFrmDateEdCal* f, QWidget* pai) : QWidget(pai), m_f(f) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Acts on the release, so a press can still be cancelled by letting go outside the button.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_f->BtnCloseClick();
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), clBtnFace());
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QPen(palette().color(QPalette::ButtonText), 1.5));
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF x = QRectF(rect()).adjusted(4.5, 3.5, -4.5, -3.5);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.bottomLeft(), x.topRight());
    }

private:
    TFrmDateEdCal* m_f;
};

TFrmDateEdCal::TFrmDateEdCal(QWidget* pai)
    : QWidget(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(Largura, Altura);
    setWindowTitle(QStringLiteral("..."));
    QFont f = font();
    // The size has to be set in pixels: desenhaCelula reads pixelSize(), which is -1 for a font
    // sized in points.
    f.setPixelSize(11);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, corForm);
    setPalette(pal);
    setAutoFillBackground(true);

    // PanBack: a raised bevel and a border of one pixel each round the client.
    auto* panMonth = new CalArrasto(this, this);
    // These rectangles are tied to Largura and Altura: the header ends at 18, where the grid
    // begins, and the grid ends at 129, leaving two pixels of border on each side.
    panMonth->setGeometry(2, 2, 175, 16);
    panMonth->setAutoFillBackground(true);
    FPanMonth = panMonth;
    FLegenda = new QLabel(panMonth);
    FLegenda->setGeometry(3, 0, 120, 16);
    FLegenda->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Lets a press on the caption reach the panel below, so the window can be dragged by its text
    // too.
    FLegenda->setAttribute(Qt::WA_TransparentForMouseEvents);
    FLegenda->setText(QStringLiteral("Janeiro/2000"));
    FUpDown = new CalUpDown(this, panMonth);
    FUpDown->setGeometry(127, 2, 30, 13);
    FBtnClose = new CalFechar(this, panMonth);
    FBtnClose->setGeometry(159, 2, 15, 13);
    FGrade = new CalGrade(this, this);
    FGrade->setGeometry(2, 18, 175, 111);
    setFocusProxy(FGrade);
    corCabecalho(clActiveCaption(), clCaptionText());

    // FormCreate
    FChangingCel = false;
    const QLocale local;
    // the short names end in a dot in Portuguese ("dom.", "seg."): in a
    // 25-pixel cell the dot runs into the next name, so it goes
    const auto nome = [&local](int dia) {
        QString n = local.dayName(dia, QLocale::ShortFormat);
        if (n.endsWith(QLatin1Char('.')))
            n.chop(1);
        return n;
    };
    // QLocale numbers Monday 1 to Sunday 7, so Sunday is added first to match column 0 of the
    // grid.
    FNomesDias.append(nome(7));
    for (int d = 1; d <= 6; ++d)
        FNomesDias.append(nome(d));
    FActiveDate = QDate::currentDate();
    FDias = EvCalendario::grade(FActiveDate);
}

TFrmDateEdCal::~TFrmDateEdCal()
{
    // The window can be deleted along with its parent while ShowCalendar is waiting; ending the
    // loop here lets that call return.
    if (FLaco)
        FLaco->quit();
}

void TFrmDateEdCal::paintEvent(QPaintEvent*)
{
    // PanBack: panel face with a raised one-pixel bevel.
    QPainter p(this);
    p.fillRect(rect(), clBtnFace());
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(0, 0, width() - 1, 0);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    p.drawLine(0, height() - 1, width() - 1, height() - 1);
}

TFrmDateEdCal* TFrmDateEdCal::FrmDateEdCal() { return g_cal.data(); }
TFrmDBDateEdCal* TFrmDBDateEdCal::FrmDBDateEdCal() { return g_calDB.data(); }

QRect TFrmDateEdCal::retanguloCelula(int col, int row)
{
    // Only the fixed row draws a line below itself.
    const int y = row == 0 ? 0 : AlturaCelula + 1 + (row - 1) * AlturaCelula;
    // Row 1 starts at y 16 and row 6 at 91; the extra pixel leaves room for the line at y 15.
    return QRect(col * LarguraCelula, y, LarguraCelula, AlturaCelula);
}

QDate TFrmDateEdCal::dataNaCelula(int col, int row) const
{
    if (col < 0 || col > 6 || row < 1 || row > 6)
        return {};
    return FDias.value((row - 1) * 7 + col);
}

QString TFrmDateEdCal::caption() const { return FLegenda->text(); }

void TFrmDateEdCal::corCabecalho(const QColor& fundo, const QColor& texto)
{
    QPalette pal = FPanMonth->palette();
    pal.setColor(QPalette::Window, fundo);
    pal.setColor(QPalette::WindowText, texto);
    FPanMonth->setPalette(pal);
    FLegenda->setPalette(pal);
}

QColor TFrmDateEdCal::corTextoCabecalho() const { return FPanMonth->palette().color(QPalette::WindowText); }
QColor TFrmDateEdCal::corFundoCabecalho() const { return FPanMonth->palette().color(QPalette::Window); }

void TFrmDateEdCal::SetColors(const QColor& texto, const QColor& fundo)
{
    // The pair is working state for desenhaCelula, which sets it anew for each cell.
    FTextColor = texto;
    FBackColor = fundo;
}

void TFrmDateEdCal::FillCalendar()
{
    // FDias has to be renewed before the cell moves, because cells are looked up by their position
    // in it.
    FDias = EvCalendario::grade(FActiveDate);
    FLegenda->setText(legenda(FActiveDate));
    // While the flag is set StrGridClick returns at once, so the move only places the highlight
    // and cannot start another refill.
    FChangingCel = true;
    moveCelula(celulaDe(FActiveDate).x(), celulaDe(FActiveDate).y());
    FChangingCel = false;
    // moveCelula does nothing when the new month's day falls in the same cell, so the repaint is
    // asked for here as well.
    FGrade->update();
}

void TFrmDateEdCal::moveCelula(int col, int row)
{
    if (col < 0 || col > 6 || row < 1 || row > 6)
        return;
    const QPoint nova(col, row);
    if (nova == FAtual)
        return;
    // Has to be set before StrGridClick, which reads the chosen date through FAtual.
    FAtual = nova;
    FGrade->update();
    StrGridClick();
}

void TFrmDateEdCal::StrGridClick()
{
    if (FChangingCel)
        return;
    const QDate d = dataNaCelula(FAtual.x(), FAtual.y());
    if (!d.isValid())
        return;
    // Comparing month numbers is enough within one grid, as its 42 days cannot hold the same month
    // of two years.
    const bool mesmoMes = d.month() == FActiveDate.month();
    FActiveDate = d;
    // With May 2024 shown, picking 28 April in the first cell rebuilds the grid from 31 March, and
    // the highlight moves to column 0 of row 5.
    if (!mesmoMes)
        FillCalendar();
}

void TFrmDateEdCal::StrGridDblClick()
{
    // Copied because the callback and the focus change run other code, which could alter
    // FActiveDate before the signal is sent.
    const QDate d = FActiveDate;
    if (FEscreve)
        FEscreve(d);
    if (FOnwerEdt) {
        // The text is written before this point so that selectAll covers the new date. Activating
        // the edit's window can already close the calendar through FormDeactivate; the close() at
        // the end serves the case where it is still open.
        FOnwerEdt->activateWindow();
        FOnwerEdt->setFocus(Qt::OtherFocusReason);
        // The edit is known only as a QWidget, so the method is looked up by name and skipped for
        // widgets that do not offer it.
        if (FOnwerEdt->metaObject()->indexOfMethod("selectAll()") >= 0)
            QMetaObject::invokeMethod(FOnwerEdt.data(), "selectAll");
    }
    Q_EMIT escolhido(d);
    close();
}

void TFrmDateEdCal::UpDownMonthClick(int sentido, Qt::KeyboardModifiers teclas)
{
    const QDate d = passo(FActiveDate, sentido, teclas);
    if (!d.isValid())
        return; // outside years 1 to 9999: keep what is shown
    FActiveDate = d;
    FillCalendar();
}

void TFrmDateEdCal::desenhaCelula(QPainter& p, int col, int row)
{
    const QRect r = retanguloCelula(col, row);
    QString texto;
    if (row == 0) {
        SetColors(clActiveCaption(), clBtnFace());
        texto = FNomesDias.value(col);
    } else {
        const QDate d = dataNaCelula(col, row);
        if (QPoint(col, row) == FAtual)
            SetColors(clCaptionText(), clActiveCaption());
        else
            SetColors(clWindowText(), clWindow());
        // Has to follow SetColors, which would overwrite the grey. Only the text changes, so the
        // background still shows whether the cell is current.
        if (d.month() != FActiveDate.month())
            FTextColor = clGrayText();
        texto = QString::number(d.day());
    }
    p.fillRect(r, FBackColor);
    // a day name wider than its cell is drawn in a smaller font, so that a
    // gap always parts it from the next one
    QFont fonte = font();
    if (row == 0) {
        const int livre = LarguraCelula - 2 * MargemNomeDia;
        // The name may take 25 - 2 * 2 = 21 pixels. The font shrinks a pixel at a time, and the
        // floor of 6 ends the loop even if the name still does not fit.
        while (QFontMetrics(fonte).horizontalAdvance(texto) > livre && fonte.pixelSize() > 6)
            fonte.setPixelSize(fonte.pixelSize() - 1);
    }
    const QFontMetrics fm(fonte);
    const int x = r.left() + (LarguraCelula - fm.horizontalAdvance(texto)) / 2;
    const int y = r.top() + (AlturaCelula - fm.height()) / 2;
    p.save();
    // The text is drawn with TextDontClip, so this clip is what keeps a wide one out of the next
    // cell. The save and restore around it keep clip, pen and font from reaching later drawing.
    p.setClipRect(r);
    p.setPen(FTextColor);
    p.setFont(fonte);
    p.drawText(QRect(x, y, std::max(fm.horizontalAdvance(texto), 1), fm.height()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, texto);
    p.restore();
}

void TFrmDateEdCal::mouseDown(QWidget*, const QPoint& p)
{
    FLastX = p.x();
    FLastY = p.y();
}

void TFrmDateEdCal::mouseMove(QWidget*, const QPoint& p, Qt::MouseButtons b)
{
    // The point is relative to the widget, which moves along with the window. After a press at x
    // 10 and a move to 14 the window shifts by 4 and the mouse is at 10 again, so FLastX and
    // FLastY stay as they are.
    if (b & Qt::LeftButton)
        move(pos() + QPoint(p.x() - FLastX, p.y() - FLastY));
}

void TFrmDateEdCal::FormActivate() { corCabecalho(corCabecalhoAtivo, QColor(0xFF, 0xFF, 0xFF)); }

void TFrmDateEdCal::FormDeactivate()
{
    corCabecalho(clInactiveCaption(), clInactiveCaptionText());
    if (isVisible() && FOnwerEdt && FAutoHide) {
        // closed because the user went elsewhere: the keys stay where he went
        FSaiuPorDesativacao = true;
        // close() runs hideEvent before it returns, so the flag is seen there and can be cleared
        // straight after.
        close();
        FSaiuPorDesativacao = false;
    }
}

void TFrmDateEdCal::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) {
        // The event comes both on gaining and on losing activation, so the current state decides
        // which handler runs.
        if (isActiveWindow())
            FormActivate();
        else
            FormDeactivate();
    }
    QWidget::changeEvent(e);
}

void TFrmDateEdCal::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    // Every way of closing passes through here, which is what lets the waiting ShowCalendar
    // return.
    if (FLaco)
        FLaco->quit();
    // the window that opened the calendar takes the keys again, not
    // whichever window the platform picks
    if (FOnwerEdt && !e->spontaneous() && !FSaiuPorDesativacao && FOnwerEdt->window()->isVisible()
        && QGuiApplication::applicationState() == Qt::ApplicationActive)
        FOnwerEdt->window()->activateWindow();
    // Also sent when sobreJanelaDe hides an open window to re-target it; FOnwerEdt is then still
    // the earlier edit.
    Q_EMIT fechado();
}

void TFrmDateEdCal::keyPressEvent(QKeyEvent* e)
{
    // Esc closes the calendar wherever its focus is; it never reaches the
    // window below, which would close and drop what is being typed there
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

void TFrmDateEdCal::sobreJanelaDe(QWidget* edit)
{
    // A separate top-level window is blocked by a modal dialog: parented to
    // the edit's window it takes clicks and keys even over a modal screen,
    // and being modal to that window, nothing below answers while it is open.
    QWidget* janela = edit ? edit->window() : nullptr;
    // Qt applies a changed modality only when a window is shown again, so an open calendar is
    // hidden first.
    if (isVisible())
        hide();
    // The flags are passed along because setParent with the parent alone would clear the window
    // flags and turn the calendar into a child inside the edit's window.
    if (parentWidget() != janela)
        setParent(janela, windowFlags());
    setWindowModality(Qt::WindowModal);
}

void TFrmDateEdCal::prepara(QWidget* edit, const QDate& inicio, bool autoHide, const Escrita& escreve)
{
    // Comes before move(), because Qt repositions a widget when it gets a new parent and would
    // undo the placement.
    sobreJanelaDe(edit);
    if (edit) {
        QScreen* tela = edit->screen() ? edit->screen() : QGuiApplication::primaryScreen();
        // Without a screen the area is made so large that the calendar normally stays below the
        // edit and left-aligned.
        const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
        move(posicao(origemCliente(edit), edit->size(), area));
    }
    FOnwerEdt = edit;
    FAutoHide = autoHide;
    FEscreve = escreve;
    FActiveDate = inicio.isValid() ? inicio : QDate::currentDate();
    FillCalendar();
}

QDate TFrmDateEdCal::ShowCalendar(QWidget* edit, const QDate& inicio, bool autoHide, const Escrita& escreve)
{
    // A guarded copy, as the window can be deleted while the loop below runs.
    QPointer<TFrmDateEdCal> cal = criaUnico(g_cal);
    // A call made while the first is still waiting leaves the open calendar's edit and callback
    // untouched.
    if (cal->FLaco)
        return {}; // already open
    QDate escolha;
    // The lambda refers to a local variable, so it must not stay in FEscreve once this function
    // returns.
    cal->prepara(edit, inicio, autoHide, [&escolha, escreve](const QDate& d) {
        escolha = d;
        if (escreve)
            escreve(d);
    });
    QEventLoop laco;
    // Stored before the window is shown, so that closing it at any moment finds the loop.
    cal->FLaco = &laco;
    cal->show();
    cal->raise();
    cal->activateWindow();
    cal->FGrade->setFocus(Qt::PopupFocusReason);
    // If the window was closed while being shown, quit() came before exec() and had no effect;
    // entering the loop then would wait with nothing left to end it.
    if (cal->isVisible())
        laco.exec();
    if (cal) {
        // The loop lives on this stack frame. A pointer left behind would dangle in hideEvent and
        // make the next call believe the calendar is open.
        cal->FLaco = nullptr;
        cal->FEscreve = {};
    }
    return escolha;
}

void TFrmDBDateEdCal::ShowCalendar(QWidget* edit, const QDate& inicio, bool autoHide, const Escrita& escreve)
{
    TFrmDBDateEdCal* cal = criaUnico(g_calDB);
    // The callback stays stored after the window closes, until the next call replaces it, so it
    // must not refer to the caller's local variables. An open twin is simply re-targeted at the
    // new edit.
    cal->prepara(edit, inicio, autoHide, escreve);
    cal->show();
    cal->raise();
    cal->activateWindow();
    cal->grade()->setFocus(Qt::PopupFocusReason);
}
