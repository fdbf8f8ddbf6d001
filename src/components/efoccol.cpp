// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "efoccol.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeView>

namespace {

/// The one record of the application: the control coloured now and the
/// look it had.
struct Registro {
    // Becomes null if the control is destroyed while coloured, so giving back its look is skipped.
    QPointer<QWidget> controle;
    QPalette paleta;
    QFont fonte;
    // Whether the control had a palette of its own (WA_SetPalette) or only an inherited one;
    // fontePropria does the same for the font. The restore puts these attributes back as they
    // were.
    bool paletaPropria = false;
    bool fontePropria = false;
};
Registro g_registro;
TEvFocusColor* g_ativo = nullptr;

/// The palette roles a control paints its background with.
void pintaFundo(QPalette& p, const QColor& c)
{
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Button, c);
}

// A "classe" property takes the place of the Qt class name. A plain QDial without it gives
// "QDial", and that is the name to put in the special controls.
QString classeDe(const QWidget* w)
{
    const QString papel = w->property("classe").toString();
    return papel.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : papel;
}

} // namespace

// Starts with an empty record and the owner's font, if the owner is a widget. It colours nothing
// itself: a control that already has the focus waits for the next focus change or a setter call.
TEvFocusColor::TEvFocusColor(QObject* dono)
    : QObject(dono), FColor(QStringLiteral("#FFFFE1")), // the tooltip background colour
      FControls{TEvFocusControl::fcEdit, TEvFocusControl::fcMemo, TEvFocusControl::fcComboBox,
                TEvFocusControl::fcListBox, TEvFocusControl::fcRichEdit}
{
    if (auto* w = qobject_cast<QWidget*>(dono))
        FFont = w->font();
    g_registro = Registro();
    if (g_ativo && g_ativo != this)
        g_ativo->disconnect(qApp);
    g_ativo = this;
    // The lambda ignores the signal's two widgets; ActiveControlChanged asks for the current focus
    // itself, so the setters can call it too.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this] { ActiveControlChanged(); });
}

TEvFocusColor::~TEvFocusColor()
{
    // the control coloured now keeps the colours; no later change reaches us
    g_registro = Registro();
    if (g_ativo == this)
        g_ativo = nullptr;
}

QWidget* TEvFocusColor::controleColorido() const
{
    return g_registro.controle;
}

void TEvFocusColor::setChangeColor(bool v)
{
    if (v == FChangeColor)
        return;
    FChangeColor = v;
    // Runs the whole cycle again, so the focused control gets its own look back and is then
    // coloured by the new settings at once.
    ActiveControlChanged();
}

void TEvFocusColor::setChangeFont(bool v)
{
    if (v == FChangeFont)
        return;
    FChangeFont = v;
    ActiveControlChanged();
}

void TEvFocusColor::setColor(const QColor& c)
{
    if (c == FColor)
        return;
    FColor = c;
    ActiveControlChanged();
}

void TEvFocusColor::setFont(const QFont& f)
{
    FFont = f;
    ActiveControlChanged();
}

void TEvFocusColor::setSpecialControls(const QStringList& l)
{
    FSpecialControls = l;
    ActiveControlChanged();
}

// The first match decides, so order matters. The "TDBLookup" test precedes QComboBox to make a
// lookup combo count as a list box, and QListWidget precedes its base QListView. A QTreeView
// marked "TListView" counts as a list view. Special names are looked up only for controls of no
// known kind: listing a line edit there does not help when fcEdit is off.
bool TEvFocusColor::deTipoColorido(QWidget* w) const
{
    const QString papel = w->property("classe").toString();
    TEvFocusControl tipo;
    if (qobject_cast<QTextEdit*>(w))
        tipo = TEvFocusControl::fcRichEdit;
    else if (qobject_cast<QPlainTextEdit*>(w))
        tipo = TEvFocusControl::fcMemo;
    else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w))
        tipo = TEvFocusControl::fcEdit;
    else if (papel.startsWith(QStringLiteral("TDBLookup")))
        tipo = TEvFocusControl::fcListBox; // the lookup list and the lookup combo box
    else if (qobject_cast<QComboBox*>(w))
        tipo = TEvFocusControl::fcComboBox;
    else if (qobject_cast<QListWidget*>(w) || papel == QStringLiteral("TListBox"))
        tipo = TEvFocusControl::fcListBox;
    else if (qobject_cast<QTreeView*>(w) && papel != QStringLiteral("TListView"))
        tipo = TEvFocusControl::fcTreeView;
    else if (qobject_cast<QListView*>(w) || papel == QStringLiteral("TListView"))
        tipo = TEvFocusControl::fcListView;
    else
        return FSpecialControls.contains(classeDe(w), Qt::CaseInsensitive);
    return FControls.contains(tipo);
}

// Gives the last control its look back, then looks for one to colour. The restore must come first:
// when a setter runs this for the same control, saving before restoring would record the highlight
// as its original look.
void TEvFocusColor::ActiveControlChanged()
{
    // 1. give back
    if (QWidget* anterior = g_registro.controle) {
        anterior->setPalette(g_registro.paletaPropria ? g_registro.paleta : QPalette());
        if (!g_registro.paletaPropria)
            anterior->setAttribute(Qt::WA_SetPalette, false);
        anterior->setFont(g_registro.fonte);
        if (!g_registro.fontePropria)
            anterior->setAttribute(Qt::WA_SetFont, false);
        anterior->update();
    }
    // Emptied before the early returns below, so a focus on a control that is not coloured leaves
    // nothing to restore next time.
    g_registro = Registro();

    // 2-6. the control with the focus now, when it is one to colour
    QWidget* w = QApplication::focusWidget();
    // a line edit inside a combo box or a spin box stands for its box
    if (w && w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
        w = w->parentWidget();
    if (!w || !deTipoColorido(w))
        return;
    if (!FChangeColor && !FChangeFont)
        return;
    // A skip tag of 0 turns this rule off, so controls without a "tag" property, which read as 0,
    // are not skipped. With FSkipTag 5, a control tagged 5 is left alone and the hook is not
    // called.
    bool mudar = !(FSkipTag != 0 && w->property("tag").toInt() == FSkipTag);
    if (mudar && OnChangeControl)
        OnChangeControl(this, w, mudar);
    if (!mudar)
        return;

    // 7-9. keep its look and colour it
    g_registro.controle = w;
    // Palette and font are both saved whichever switch is on, because the restore puts both back.
    g_registro.paleta = w->palette();
    g_registro.paletaPropria = w->testAttribute(Qt::WA_SetPalette);
    g_registro.fonte = w->font();
    g_registro.fontePropria = w->testAttribute(Qt::WA_SetFont);
    if (FChangeColor) {
        // Starts from the control's own palette, so its text and selection colours stay.
        QPalette p = w->palette();
        pintaFundo(p, FColor);
        w->setPalette(p);
    }
    if (FChangeFont)
        w->setFont(FFont);
    w->update();
}
