// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Masked date edit with a calendar button. The user types a day-month-year
// date through an input mask; the edit keeps the date as a day number,
// completes a partial or impossible date when the user leaves it (or refuses
// it), paints its own text while it is not being edited, and carries a small
// button at its right end that opens the month calendar.
#pragma once

#include "datas.h"

#include <QDate>
#include <QLineEdit>
#include <QToolButton>

#include <functional>

class TEvDateEdit;

/// The calendar button: a flat tool button with a raised two-pixel frame
/// while it is up.
class TEvBtnDateEdit : public QToolButton {
    Q_OBJECT
public:
    explicit TEvBtnDateEdit(QWidget* pai = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class TEvDateEdit : public QLineEdit {
    Q_OBJECT
public:
    using Notificacao = std::function<void(TEvDateEdit* Sender)>;

    explicit TEvDateEdit(QWidget* pai = nullptr);
    ~TEvDateEdit() override;

    Qt::Alignment Alignment() const { return FAlignment; }
    void setAlignment(Qt::Alignment a);
    bool AssumeDefault() const { return FAssumeDefault; }
    void setAssumeDefault(bool v) { FAssumeDefault = v; }
    bool AutoHideCalendar() const { return FAutoHideCalendar; }
    void setAutoHideCalendar(bool v) { FAutoHideCalendar = v; }
    QChar BaseChar() const { return FBaseChar; }
    void setBaseChar(QChar c);
    bool Century() const { return FCentury; }
    void setCentury(bool v);
    /// The date in the display format; "00/00/0000" without a date.
    QString DateText() const;
    /// Pads day and month, completes the year, converts (an invalid text
    /// gives the empty date) and redisplays.
    void setDateText(const QString& texto);
    /// The day number (days since 30/12/1899); datas::DataVazia without a date.
    double DateValue() const { return FDate; }
    /// Stored as given, unchecked.
    void setDateValue(double dia);
    bool DateEmpty() const { return FDate == datas::DataVazia; }
    bool EnabledBtn() const { return FButton && FButton->isEnabled(); }
    void setEnabledBtn(bool v);
    QIcon Glyph() const { return FGlyph; }
    /// A null icon brings back the built-in calendar picture.
    void setGlyph(const QIcon& g);
    QString HintBtn() const { return FHintBtn; }
    void setHintBtn(const QString& h);
    int OverCentury() const { return FOverCentury; }
    /// 0..99; 0 turns the previous-century rule off.
    void setOverCentury(int v) { FOverCentury = qBound(0, v, 99); }
    bool ShowButton() const { return FShowButton; }
    void setShowButton(bool v);

    /// The text as shown: the mask's literals kept and a blank for every
    /// unfilled position; without a mask, the plain text.
    QString Text() const;
    /// Places the characters through the mask when one is in force.
    void setMaskedText(const QString& texto);

    /// Opens the calendar: the calendar hook below, which reads and writes
    /// DateValue.
    void ShowCalendar();
    /// The calendar's top-left corner for an edit whose client origin lies at
    /// origem on the screen: below the edit, or above it near the bottom of
    /// the desktop; left-aligned, or right-aligned near its right edge.
    static QPoint PosicaoCalendario(QPoint origem, QSize edit, QSize desktop,
                                    QSize calendario = QSize(179, 131));
    /// The calendar button, for its owner's layout and the calendar.
    QToolButton* botao() const { return FButton; }

    /// Runs instead of the calendar on a button click.
    Notificacao OnBtnClick;
    /// Runs instead of the beep when an invalid date is refused.
    Notificacao OnDateError;
    Notificacao OnChange;
    Notificacao OnEnter;
    Notificacao OnExit;
    /// Opens the month calendar for the edit; does nothing until the calendar
    /// is connected. New edits take it from calendarioPadrao.
    Notificacao abreCalendario;
    static Notificacao calendarioPadrao;
    /// Today's date for the completion rules.
    std::function<QDate()> hoje = [] { return QDate::currentDate(); };

protected:
    /// A refused date: the error hook or a beep, the text selected and the
    /// focus taken back when retomaFoco allows it.
    void DateError();
    /// Whether a refused date takes the focus back.
    virtual bool retomaFoco() const { return true; }
    /// After a click that left the caret where no digit can go (past the
    /// last one typed): the caret on the first blank, or, for a date typed
    /// whole, the whole text selected so typing replaces it.
    void caretOndeSeDigita();
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    Qt::Alignment FAlignment = Qt::AlignLeft;
    bool FAssumeDefault = true;
    bool FAutoHideCalendar = true;
    QChar FBaseChar = QLatin1Char('_');
    TEvBtnDateEdit* FButton = nullptr;
    bool FCentury = true;
    double FDate = datas::DataVazia;
    bool FFocused = false;
    QIcon FGlyph;
    QString FHintBtn;
    bool FSettingMask = false;
    bool FShowButton = false;
    QWidget* FWinBack = nullptr;
    int FOverCentury = 0;
    bool FSelecionaNoClique = false;

    static QChar separador() { return QLatin1Char('/'); }
    QString NormalizeDate(const QString& texto) const;
    void BtnClick();
    void Change();
    void ApplyMask();
    void UpdateDisplay();
    void PlaceButton();
    void SetEditRect();
};
