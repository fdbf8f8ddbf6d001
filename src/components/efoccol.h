// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Focus colouring: the control with the keyboard focus takes a colour (and
// optionally a font) of its own and gets its own back when the focus
// leaves it. One instance serves the whole application.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QWidget;

enum class TEvFocusControl { fcEdit, fcMemo, fcComboBox, fcListBox, fcRichEdit, fcTreeView, fcListView };

class TEvFocusColor : public QObject {
    Q_OBJECT
public:
    /// Takes over the application's focus-change notifications; a second
    /// instance takes them from the first.
    explicit TEvFocusColor(QObject* dono = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return FChangeColor; }
    void setChangeColor(bool v);
    bool ChangeFont() const { return FChangeFont; }
    void setChangeFont(bool v);
    QColor Color() const { return FColor; }
    void setColor(const QColor& c);
    QList<TEvFocusControl> Controls() const { return FControls; }
    void setControls(const QList<TEvFocusControl>& c) { FControls = c; }
    QFont Font() const { return FFont; }
    void setFont(const QFont& f);
    int SkipTag() const { return FSkipTag; }
    void setSkipTag(int t) { FSkipTag = t; }
    QStringList SpecialControls() const { return FSpecialControls; }
    void setSpecialControls(const QStringList& l);
    /// Asked before a control is coloured; setting the flag to false leaves it alone.
    std::function<void(TEvFocusColor* Sender, QWidget* NewControl, bool& Change)> OnChangeControl;

    /// Gives the coloured control back its look and colours the control
    /// that has the focus now.
    void ActiveControlChanged();
    /// The control coloured now, if any.
    QWidget* controleColorido() const;

private:
    bool FChangeColor = true;
    bool FChangeFont = true;
    QColor FColor;
    QList<TEvFocusControl> FControls;
    QFont FFont;
    int FSkipTag = 0;
    QStringList FSpecialControls;

    bool deTipoColorido(QWidget* w) const;
};
