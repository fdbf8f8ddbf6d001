// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Month calendar of the date edits: a small borderless window with the month
// and year, a month up-down and a close button over six weeks of seven days
// starting on Sunday. It is a window of the window holding the edit and modal
// to it, so it answers over modal screens and Esc closes only the calendar.
// One window serves every plain date edit and waits in a modal loop; its twin
// serves the data-aware edits and returns at once.
#pragma once

#include <QColor>
#include <QDate>
#include <QList>
#include <QLocale>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

class QEventLoop;
class QLabel;

namespace EvCalendario {

constexpr int Largura = 179; ///< the window's width
constexpr int Altura = 131;  ///< the window's height
constexpr int LarguraCelula = 25;
constexpr int AlturaCelula = 15;
/// Blank pixels each side of a day name in its cell.
constexpr int MargemNomeDia = 2;

/// The Sunday on or before the first of the month of `ativa`.
QDate primeiraCelula(const QDate& ativa);
/// The 42 days of the six weeks shown for the month of `ativa`, row by row.
QList<QDate> grade(const QDate& ativa);
/// Column and row (rows 1 to 6; row 0 holds the day names) of `ativa`.
QPoint celulaDe(const QDate& ativa);
/// One step of the up-down: a month, a year with Shift, ten years with Ctrl;
/// the day is cut to the length of the new month. An invalid date when the
/// year leaves 1 to 9999.
QDate passo(const QDate& ativa, int sentido, Qt::KeyboardModifiers teclas);
/// "Janeiro/2000": long month name with upper-case first letter, the date
/// separator and the four-digit year.
QString legenda(const QDate& ativa, const QLocale& local = QLocale());
/// The locale's date separator.
QChar separadorData(const QLocale& local = QLocale());
/// Where the calendar goes for an edit whose client origin is at `origem`
/// (screen coordinates): below it, or above it when it would pass the
/// bottom of `area`; left-aligned, or right-aligned when it would pass the
/// right edge.
QPoint posicao(const QPoint& origem, const QSize& edit, const QRect& area);

} // namespace EvCalendario

class TFrmDateEdCal : public QWidget {
    Q_OBJECT
public:
    /// Writes the chosen date into the edit that opened the calendar.
    using Escrita = std::function<void(const QDate&)>;

    explicit TFrmDateEdCal(QWidget* pai = nullptr);
    ~TFrmDateEdCal() override;

    /// Opens the program's calendar next to `edit` at `inicio` (today when
    /// invalid) and waits until it closes. Returns the chosen date, or an
    /// invalid date when it closed without a choice. On a choice `escreve`
    /// runs first, then the edit takes the focus and selects all its text.
    static QDate ShowCalendar(QWidget* edit, const QDate& inicio, bool autoHide = true,
                              const Escrita& escreve = {});
    /// The window of ShowCalendar, once created.
    static TFrmDateEdCal* FrmDateEdCal();

    QDate ActiveDate() const { return FActiveDate; }
    /// Sets the active date without refilling.
    void setActiveDate(const QDate& d) { FActiveDate = d; }
    bool AutoHideCalendar() const { return FAutoHide; }
    QWidget* OwnerEdit() const { return FOnwerEdt; }

    /// Re-targets the window at `edit`, places it beside the edit on its
    /// screen, sets the active date and fills the grid. Shows nothing.
    void prepara(QWidget* edit, const QDate& inicio, bool autoHide, const Escrita& escreve);

    void FillCalendar();
    void SetColors(const QColor& texto, const QColor& fundo);

    /// The header's text.
    QString caption() const;
    /// The date in a cell of rows 1 to 6; invalid for row 0 or outside.
    QDate dataNaCelula(int col, int row) const;
    QPoint celulaAtual() const { return FAtual; }
    /// Moves the grid's current cell as a click or a key would.
    void moveCelula(int col, int row);
    /// The cell's rectangle in the grid's coordinates.
    static QRect retanguloCelula(int col, int row);

    QWidget* grade() const { return FGrade; }
    QWidget* upDown() const { return FUpDown; }
    QWidget* botaoFechar() const { return FBtnClose; }
    QWidget* cabecalho() const { return FPanMonth; }
    /// Header colours now (text, background).
    QColor corTextoCabecalho() const;
    QColor corFundoCabecalho() const;

    // Event handlers.
    void StrGridClick();
    void StrGridDblClick();
    void UpDownMonthClick(int sentido, Qt::KeyboardModifiers teclas);
    void BtnCloseClick() { close(); }
    void FormActivate();
    void FormDeactivate();

Q_SIGNALS:
    void escolhido(const QDate& data);
    void fechado();

protected:
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class CalGrade;
    friend class CalArrasto;

    QDate FActiveDate;
    QColor FBackColor;
    bool FChangingCel = false;
    int FLastX = 0;
    int FLastY = 0;
    QPointer<QWidget> FOnwerEdt;
    QColor FTextColor;

    bool FAutoHide = true;
    bool FSaiuPorDesativacao = false;
    Escrita FEscreve;
    QList<QDate> FDias;
    QStringList FNomesDias;
    QPoint FAtual{0, 1};
    QEventLoop* FLaco = nullptr;

    QWidget* FPanMonth = nullptr;
    QLabel* FLegenda = nullptr;
    QWidget* FUpDown = nullptr;
    QWidget* FBtnClose = nullptr;
    QWidget* FGrade = nullptr;

    void corCabecalho(const QColor& fundo, const QColor& texto);
    /// Makes the calendar a window of the edit's window, modal to it.
    void sobreJanelaDe(QWidget* edit);
    void mouseDown(QWidget* w, const QPoint& p);
    void mouseMove(QWidget* w, const QPoint& p, Qt::MouseButtons b);
    void desenhaCelula(class QPainter& p, int col, int row);
};

/// The data-aware edits' twin: same window, shown without a modal loop.
class TFrmDBDateEdCal : public TFrmDateEdCal {
    Q_OBJECT
public:
    using TFrmDateEdCal::TFrmDateEdCal;
    /// Opens the twin next to `edit` and returns at once; `escreve` runs
    /// when a day is chosen.
    static void ShowCalendar(QWidget* edit, const QDate& inicio, bool autoHide = true,
                             const Escrita& escreve = {});
    static TFrmDBDateEdCal* FrmDBDateEdCal();
};
