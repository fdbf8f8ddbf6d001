// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Flat visual style: gives the standard controls of every form a flat,
// light look and draws every menu in the same manner. It subclasses no
// control: each eligible control gets a hook object (an event filter) that
// paints the flat look over the control's own painting, and every menu gets
// a drawing style of ours. One palette of named colours, held once for the
// whole program, feeds all the painters.
#pragma once

#include <QColor>
#include <QEvent>
#include <QObject>
#include <QPointer>

class QMenu;
class QProxyStyle;
class QWidget;

class THookWindowProc;

class TEvXPStyle : public QObject {
    Q_OBJECT
public:
    /// Starts following the forms of the application as they are first
    /// shown; the controls and menus of the forms that exist already are
    /// styled at once (the first pass over all forms).
    explicit TEvXPStyle(QObject* dono = nullptr);
    /// Gives every hooked control and every menu back its own look.
    ~TEvXPStyle() override;

    bool Active() const { return FActive; }
    /// True styles every form there is now; false only stops following new
    /// forms (what is styled stays styled).
    void setActive(bool v);
    int SkipTag() const { return FSkipTag; }
    /// Controls and menus whose tag equals this value are left alone; 0
    /// skips nothing.
    void setSkipTag(int t) { FSkipTag = t; }

    /// Hooks every eligible control inside WinCtl (never WinCtl itself).
    void InitControls(QWidget* WinCtl);
    /// Draws every menu of the form (menu bars and pop-up menus) in the flat
    /// manner.
    void InitMenus(QWidget* FOwner);

    /// Sets the palette colour named Id (exact, case-sensitive); an unknown
    /// Id changes nothing. Controls show it at their next painting.
    static void ChangeColor(const QString& Id, const QColor& Color);
    /// The palette colour named Id; an invalid colour for an unknown Id.
    static QColor CorDaPaleta(const QString& Id);

    /// The hook of a control, when it has one.
    static THookWindowProc* gancho(const QWidget* w);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool FActive = true;
    int FSkipTag = 0;
    /// Menus drawn by us, given back their own drawing when we go.
    QList<QPointer<QMenu>> m_menus;
    QList<QPointer<QWidget>> m_barras;
    QProxyStyle* m_estiloMenu;

    /// A form seen for the first time: its controls and menus are styled.
    void NotifyFormChange(QWidget* forma);
    void InitAllForms();
    void AttachHook(QWidget* w);
    void HookMenuItem(QMenu* menu);
    bool pulado(const QObject* o) const;
};

/// The hook of one control: follows the pointer, the left mouse button and
/// the space bar on it, and paints the flat look after the control paints.
class THookWindowProc : public QObject {
    Q_OBJECT
public:
    THookWindowProc(QWidget* controle, TEvXPStyle* dono);
    ~THookWindowProc() override;

    QWidget* FControl() const { return m_controle; }
    bool FLButtonDown = false;
    bool FMouseOver = false;
    bool FPressed = false;
    /// The last event handled, recorded after the control handled it.
    QEvent::Type FMsg = QEvent::None;

    /// Also watches a part of the control that is a widget of its own (the
    /// headers of a grid, the tab bar of a page control, the size grip of a
    /// status bar); its painting belongs to the control's painter.
    void acompanhaParte(QWidget* parte);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<QWidget> m_controle;
    QList<QPointer<QWidget>> m_partes;

    bool HookMessage(QWidget* w, QEvent* e);
    bool eventoDaParte(QWidget* parte, QEvent* e);
    void repinta();
};
