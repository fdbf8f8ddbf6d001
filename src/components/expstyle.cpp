// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "expstyle.h"

#include "expstyle_p.h"
#include "modelodataset.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyleOptionMenuItem>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

namespace xpstyle {

namespace {

// One palette entry. ChangeColor and CorDaPaleta find it by comparing the id exactly, while cor()
// ignores the id and reaches the entry by its position.
struct EntradaPaleta {
    const char* id;
    QColor cor;
};

/// The palette of the whole program, in the order its Ids are compared.
std::array<EntradaPaleta, NumCores>& paleta()
{
    // The position of an entry is its key for cor(), which turns a Cor value straight into an
    // index. An entry added, removed or moved here has to be matched in the Cor enumeration, or
    // callers get a neighbouring colour. The table is built on the first call, and ChangeColor
    // writes into this same copy.
    static std::array<EntradaPaleta, NumCores> p{{
        {"clEditBorder", QColor(0x75, 0x9D, 0xC3)},
        {"clBtnFaceShadow", QColor(0xE3, 0xE3, 0xDB)},
        {"clBtnFaceLight", QColor(0xF4, 0xF4, 0xEE)},
        {"clBtnBorder", QColor(0x00, 0x3C, 0x74)},
        {"clBtnGrayText", QColor(0xA1, 0xA1, 0x92)},
        {"clBtnFaceSilver", QColor(0xCD, 0xCC, 0xDF)},
        {"clCheckBorder", QColor(0x1C, 0x51, 0x80)},
        {"clCheckMark", QColor(0x21, 0xA1, 0x21)},
        {"clCheckMarkGrayed", QColor(0x73, 0xC1, 0x72)},
        {"clGroupBoxBorder", QColor(0xAC, 0xA8, 0x99)},
        {"clGroupBoxTitle", QColor(0x28, 0x4D, 0xA6)},
        {"clProgressBorder", QColor(0x68, 0x68, 0x68)},
        {"clProgressBackground", QColor(0xFF, 0xFF, 0xFF)},
        {"clProgressBar", QColor(0x16, 0xAB, 0x0B)},
        {"clArrowBtnBorder", QColor(0xA5, 0xB9, 0xE7)},
        {"clArrowBtnBorderShadow", QColor(0x85, 0x92, 0xD9)},
        {"clArrowBtnBorderDisable", QColor(0xE5, 0xE5, 0xDB)},
        {"clArrowBtnFace", QColor(0xC1, 0xD3, 0xFB)},
        {"clArrowBtnFaceLight", QColor(0xD2, 0xEA, 0xFE)},
        {"clArrowBtnFaceShadow", QColor(0x93, 0xAC, 0xF2)},
        {"clArrowBtnFaceDisable", QColor(0xED, 0xED, 0xE6)},
        {"clArrow", QColor(0x4D, 0x64, 0x85)},
        {"clArrowDisable", QColor(0xC9, 0xC9, 0xC2)},
        {"clPageControlBorder", QColor(0x91, 0x9B, 0x9C)},
        {"clPageControlFace", QColor(0xF8, 0xF7, 0xF6)},
        {"clPageControlTabBorder", QColor(0x91, 0xA7, 0xB4)},
        {"clStatusBarBorder", QColor(0x95, 0x93, 0x85)},
        {"clGridHeaderFace", QColor(0xE7, 0xE5, 0xD9)},
        {"clGridHeaderBorder", QColor(0xB3, 0xB1, 0xA7)},
        {"clGridHeaderSelected", QColor(0xE5, 0x97, 0x00)},
    }};
    return p;
}

/// Every hook there is, by its control.
QHash<const QWidget*, THookWindowProc*>& ganchos()
{
    // A hook adds its entry in its constructor and removes it in its destructor or when the
    // control is destroyed. The key is a bare address, so an entry left behind would make
    // InitControls take a new widget at that address for one already hooked.
    static QHash<const QWidget*, THookWindowProc*> g;
    return g;
}

// Roles treated as text fields whatever Qt class carries them: even a bare QWidget with the role
// TMaskEdit comes out of tipoControle as Tipo::Edit.
bool papelDeEdit(const QString& papel)
{
    return papel == QLatin1String("TEdit") || papel == QLatin1String("TDBEdit") || papel == QLatin1String("TMaskEdit")
        || papel == QLatin1String("TMemo") || papel == QLatin1String("TEvDateEdit")
        || papel == QLatin1String("TEvDBDateEdit");
}

} // namespace

// The index is not checked, so c has to be below NumCores. The colour is read at the moment of the
// call, and a change made through ChangeColor shows as soon as a caller asks again.
QColor cor(Cor c)
{
    return paleta()[static_cast<std::size_t>(c)].cor;
}

// This function and the three below ask the application palette on each call instead of paleta(),
// so they follow changes of that palette and ChangeColor does not reach them.
QColor clWindow()
{
    return QApplication::palette().color(QPalette::Base);
}

QColor clMenuText()
{
    return QApplication::palette().color(QPalette::WindowText);
}

QColor clBtnShadow()
{
    return QApplication::palette().color(QPalette::Dark);
}

QColor clGrayText()
{
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

// The dynamic property outranks the Qt class: a QPushButton whose property says TBitBtn answers
// TBitBtn, one without the property answers QPushButton. The widget must not be null.
QString classeDe(const QWidget* w)
{
    const QString papel = w->property("classe").toString();
    return papel.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : papel;
}

// The first test that matches decides, so a role that overrides a Qt class has to be tested before
// that class. A QTreeView in the role TListView is a ListView, although the later test for
// QTreeView would make it an Edit. HookMessage asks again for each event, but AttachHook picks the
// parts to watch once, so the role must be set before the control is hooked.
Tipo tipoControle(const QWidget* w)
{
    const QString papel = w->property("classe").toString();
    const QString classe = classeDe(w);
    // the controls of the component pack keep their own look
    if (papel.startsWith(QLatin1String("TRz")))
        return Tipo::Nenhum;
    // three kinds known by their class name alone
    if (classe == QLatin1String("TEvInternalUpDown") || papel == QLatin1String("TUpDown"))
        return Tipo::UpDown;
    if (classe == QLatin1String("TEvGauge") || qobject_cast<const QProgressBar*>(w))
        return Tipo::Progress;
    if (classe == QLatin1String("TDBLookupComboBox"))
        return Tipo::LookupCombo;
    if (papel == QLatin1String("TListView"))
        return Tipo::ListView;
    // A table with no model yet is fine: casting the null model gives null, and without the role
    // TDBGrid the table counts as an Edit.
    if (auto* t = qobject_cast<const QTableView*>(w))
        return papel == QLatin1String("TDBGrid") || qobject_cast<const ModeloDataSet*>(t->model()) ? Tipo::DBGrid
                                                                                                   : Tipo::Edit;
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QListView*>(w) || qobject_cast<const QTreeView*>(w) || papelDeEdit(papel))
        return Tipo::Edit;
    // Stands before the push button, tool button and check box tests, so that the role wins over
    // the button's class.
    if (qobject_cast<const QAbstractButton*>(w) && papel == QLatin1String("TSpeedButton"))
        return Tipo::SpeedButton;
    if (qobject_cast<const QPushButton*>(w))
        return papel == QLatin1String("TBitBtn") ? Tipo::BitBtn : Tipo::Button;
    // The direct parent decides: a tool button on a panel that itself sits on a tool bar is a
    // SpeedButton.
    if (qobject_cast<const QToolButton*>(w))
        return qobject_cast<const QToolBar*>(w->parentWidget()) ? Tipo::ToolButton : Tipo::SpeedButton;
    if (qobject_cast<const QCheckBox*>(w))
        return Tipo::CheckBox;
    if (qobject_cast<const QRadioButton*>(w))
        return Tipo::Radio;
    if (qobject_cast<const QGroupBox*>(w))
        return Tipo::GroupBox;
    if (qobject_cast<const QTabWidget*>(w))
        return Tipo::PageControl;
    if (qobject_cast<const QComboBox*>(w))
        return Tipo::Combo;
    if (qobject_cast<const QStatusBar*>(w))
        return Tipo::StatusBar;
    if (qobject_cast<const QHeaderView*>(w))
        return Tipo::Header;
    // A widget that ends here, such as a QLabel, gets no hook, but InitControls may still look
    // inside it.
    return Tipo::Nenhum;
}

// ------------------------------------------------------------------ menus

namespace {

/// The drawing of menus by the style: the bar and the items of drop-down
/// and pop-up menus drawn and measured by us, the rest as the application
/// draws it.
class EstiloMenu : public QProxyStyle {
public:
    void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        // The cast gives null when the option is of another type, and the call then goes on to the
        // application's own style.
        if (auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt)) {
            if (el == CE_MenuItem) {
                DrawMenuEntry(*p, *item, false, w);
                return;
            }
            if (el == CE_MenuBarItem) {
                DrawMenuEntry(*p, *item, true, w);
                return;
            }
        }
        if (el == CE_MenuBarEmptyArea) {
            // the bar right of its last item
            p->fillRect(opt->rect, Qt::white);
            return;
        }
        QProxyStyle::drawControl(el, opt, p, w);
    }

    // The application's size is taken first and then only enlarged. A bar caption 40 pixels wide
    // with an icon needs 40 + 12 + 24 = 76: a base width of 60 becomes 76, one of 90 stays 90. The
    // shortcut marker '&' is removed before measuring because it is not drawn as a character.
    QSize sizeFromContents(ContentsType ct, const QStyleOption* opt, const QSize& tam,
                           const QWidget* w) const override
    {
        const QSize s = QProxyStyle::sizeFromContents(ct, opt, tam, w);
        // items of drop-down and pop-up menus are wider and higher
        if (ct == CT_MenuItem)
            return s + QSize(74, 5);
        // a bar item as wide as its caption with the margins it is drawn with
        auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
        if (ct == CT_MenuBarItem && item) {
            QString legenda = item->text;
            legenda.remove(QLatin1Char('&'));
            const int largura = item->fontMetrics.horizontalAdvance(legenda) + 12 + (item->icon.isNull() ? 0 : 24);
            return QSize(std::max(s.width(), largura), s.height());
        }
        return s;
    }
};

// Marks an action whose menu work is done. InitMenus reads it so as not to toggle the same bar
// item again and to pass over a menu already reached through its bar.
const char* const propMenu = "evXPStyleMenu";

} // namespace

} // namespace xpstyle

using namespace xpstyle;

// ------------------------------------------------------------------ TEvXPStyle

TEvXPStyle::TEvXPStyle(QObject* dono) : QObject(dono), m_estiloMenu(new EstiloMenu)
{
    // QWidget::setStyle takes no ownership, so the one style shared by the bars and menus is tied
    // to the life of this object.
    m_estiloMenu->setParent(this);
    // A filter on the application sees the events of the other widgets too, which is how
    // eventFilter notices a form being shown without the form knowing about the style.
    qApp->installEventFilter(this);
    // the first pass over all forms, once the owner has been built
    QMetaObject::invokeMethod(
        this, [this] {
            // Tested when the queued call runs, so setActive(false) straight after construction
            // cancels the first pass.
            if (FActive)
                InitAllForms();
        },
        Qt::QueuedConnection);
}

TEvXPStyle::~TEvXPStyle()
{
    // The application object can be gone before this one at the end of the program; qApp is null
    // then.
    if (qApp)
        qApp->removeEventFilter(this);
    // what we hooked gets its own look back
    for (THookWindowProc* h : findChildren<THookWindowProc*>(Qt::FindDirectChildrenOnly))
        delete h;
    // Bars and menus must let go of m_estiloMenu here, because it is a child of this object and is
    // deleted as soon as this destructor has finished.
    for (const QPointer<QWidget>& b : m_barras)
        if (b)
            b->setStyle(nullptr);
    for (const QPointer<QMenu>& m : m_menus)
        if (m)
            m->setStyle(nullptr);
}

void TEvXPStyle::setActive(bool v)
{
    // Setting the value it already has makes no new pass over the forms.
    if (v == FActive)
        return;
    FActive = v;
    if (v)
        InitAllForms();
}

bool TEvXPStyle::pulado(const QObject* o) const
{
    // A control without the property reads as tag 0, so the test for 0 comes first; without it the
    // default FSkipTag would skip every untagged control. With FSkipTag 5, a control tagged 5 is
    // skipped and an untagged one is not.
    return FSkipTag != 0 && o->property("tag").toInt() == FSkipTag;
}

bool TEvXPStyle::eventFilter(QObject* o, QEvent* e)
{
    // a form shown for the first time while the style is active
    if (e->type() == QEvent::Show && FActive && o->isWidgetType()) {
        auto* w = static_cast<QWidget*>(o);
        // An MDI screen is a child widget, not a window, so it is tested by class. Pop-ups and
        // tool tips have other window types and are left out.
        const bool forma = (w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            || qobject_cast<QMdiSubWindow*>(w);
        if (forma && !w->property("evXPStyleForma").toBool()) {
            // Keeps a form that is hidden and shown again from being walked each time, so controls
            // added later need a new call of InitControls. InitAllForms does not set this mark; a
            // form it has styled is walked once more when shown, and gancho prevents double hooks.
            w->setProperty("evXPStyleForma", true);
            NotifyFormChange(w);
        }
    }
    return false;
}

void TEvXPStyle::NotifyFormChange(QWidget* forma)
{
    InitControls(forma);
    InitMenus(forma);
}

void TEvXPStyle::InitAllForms()
{
    // The list includes hidden windows, so forms that are built but not yet shown are styled too.
    for (QWidget* forma : QApplication::topLevelWidgets()) {
        if (forma->windowType() != Qt::Window && forma->windowType() != Qt::Dialog)
            continue;
        InitControls(forma);
        InitMenus(forma);
        // the screens inside the MDI area are forms of their own
        for (QMdiSubWindow* filho : forma->findChildren<QMdiSubWindow*>()) {
            InitControls(filho);
            InitMenus(filho);
        }
    }
}

namespace {

/// Whether InitControls looks inside a control: not inside the controls
/// whose inner widgets are parts of their own (editors, views, tab bars),
/// nor inside the MDI area, whose screens are forms of their own.
bool percorreFilhos(const QWidget* w)
{
    // Of the scroll areas, QScrollArea alone is entered, since it holds a page of ordinary
    // controls; in the others the inner widgets belong to the view.
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(w))
        return qobject_cast<const QScrollArea*>(area) && !qobject_cast<const QMdiArea*>(area);
    return !(qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
             || qobject_cast<const QTabBar*>(w) || qobject_cast<const QToolButton*>(w));
}

/// Inner widgets that Qt adds to a control and that are not controls of a form.
bool parteInterna(const QWidget* w)
{
    // These classes are private to Qt, so they can be told only by name, and a class derived from
    // them would not match.
    const char* classe = w->metaObject()->className();
    return qstrcmp(classe, "QLineEditIconButton") == 0 || qstrcmp(classe, "QToolBarExtension") == 0
        || qstrcmp(classe, "QMenuBarExtension") == 0;
}

} // namespace

// Walks the children depth first and can be repeated freely: a control that has its hook is not
// hooked again, but its children are still visited, so a later pass picks up what was added since.
void TEvXPStyle::InitControls(QWidget* WinCtl)
{
    if (!WinCtl)
        return;
    // A copy of the list keeps the loop valid should the children change during the walk.
    const QObjectList filhos = WinCtl->children();
    for (QObject* o : filhos) {
        if (!o->isWidgetType())
            continue;
        auto* w = static_cast<QWidget*>(o);
        // A dialog owned by this form is among its children but is a form of its own, reached
        // through eventFilter or InitAllForms.
        if (w->isWindow() || parteInterna(w))
            continue;
        if (pulado(w))
            continue; // the control and everything inside it
        if (!gancho(w)) {
            AttachHook(w);
            w->update();
        }
        if (percorreFilhos(w) && !w->children().isEmpty())
            InitControls(w);
    }
}

// Besides the control itself, some kinds need their parts watched: tab bars, header viewports and
// size grips are separate widgets whose events never reach a filter on the control. The static
// casts below hold because tipoControle gives those kinds to one Qt class each.
void TEvXPStyle::AttachHook(QWidget* w)
{
    const Tipo tipo = tipoControle(w);
    if (tipo == Tipo::Nenhum)
        return;
    // a header inside a view belongs to its view
    if (tipo == Tipo::Header && qobject_cast<QAbstractItemView*>(w->parentWidget()))
        return;
    // The hook enters itself in ganchos() and belongs to this object, so the pointer is needed
    // here just to add parts.
    auto* h = new THookWindowProc(w, this);
    switch (tipo) {
    case Tipo::Progress: {
        // The control still paints itself before PaintFlatProgress does, so its own palette gets
        // the flat colours as well. Starting from a copy keeps its other roles.
        QPalette p = w->palette();
        p.setColor(QPalette::Base, cor(clProgressBackground));
        p.setColor(QPalette::Window, cor(clProgressBackground));
        p.setColor(QPalette::Highlight, cor(clProgressBar));
        w->setPalette(p);
        break;
    }
    case Tipo::PageControl: {
        auto* abas = static_cast<QTabWidget*>(w);
        QPalette p = w->palette();
        p.setColor(QPalette::Window, cor(clPageControlFace));
        w->setPalette(p);
        h->acompanhaParte(abas->tabBar());
        // Without tracking, mouse moves arrive only while a button is held, and the bar would not
        // be repainted as the pointer goes from tab to tab.
        abas->tabBar()->setMouseTracking(true);
        break;
    }
    case Tipo::ListView:
        // The role alone makes a ListView, so the widget may be of a class that has no header to
        // follow.
        if (auto* arvore = qobject_cast<QTreeView*>(w))
            h->acompanhaParte(arvore->header()->viewport());
        break;
    case Tipo::DBGrid: {
        auto* grade = static_cast<QTableView*>(w);
        // A header paints its sections on its viewport, so the filter has to sit there and not on
        // the QHeaderView.
        h->acompanhaParte(grade->horizontalHeader()->viewport());
        h->acompanhaParte(grade->verticalHeader()->viewport());
        // The corner button is a direct child of the table; limiting the search to that level
        // keeps buttons placed in cells out of it.
        if (auto* canto = grade->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            h->acompanhaParte(canto);
        break;
    }
    case Tipo::Header:
        h->acompanhaParte(static_cast<QHeaderView*>(w)->viewport());
        break;
    case Tipo::StatusBar:
        if (auto* grip = w->findChild<QSizeGrip*>())
            h->acompanhaParte(grip);
        break;
    case Tipo::UpDown:
    case Tipo::Combo:
        // HookMessage repaints these kinds on mouse moves, which need tracking to arrive with no
        // button held.
        w->setMouseTracking(true);
        break;
    default:
        break;
    }
}

THookWindowProc* TEvXPStyle::gancho(const QWidget* w)
{
    // The map is shared by all TEvXPStyle objects, so a control hooked by one counts as hooked for
    // another.
    return ganchos().value(w, nullptr);
}

void TEvXPStyle::InitMenus(QWidget* FOwner)
{
    if (!FOwner)
        return;
    for (QMenuBar* barra : FOwner->findChildren<QMenuBar*>()) {
        if (pulado(barra))
            continue;
        // The comparison keeps a second pass from listing the bar twice in m_barras.
        if (barra->style() != m_estiloMenu) {
            barra->setStyle(m_estiloMenu);
            m_barras.append(barra);
        }
        for (QAction* a : barra->actions()) {
            // Must be read before the next line sets the mark, or it would never be true. A hidden
            // item is left out because the toggle below would show it.
            const bool refaz = a->isVisible() && !a->property(propMenu).toBool();
            a->setProperty(propMenu, true);
            if (QMenu* m = a->menu())
                HookMenuItem(m);
            if (refaz) {
                // rebuilds the bar so that the new drawing shows at once
                a->setVisible(false);
                a->setVisible(true);
            }
        }
    }
    // the window menu of an MDI screen belongs to its frame, not to the form
    const auto* sub = qobject_cast<QMdiSubWindow*>(FOwner);
    for (QMenu* menu : FOwner->findChildren<QMenu*>())
        if (!pulado(menu) && !menu->menuAction()->property(propMenu).toBool() && !(sub && menu == sub->systemMenu()))
            HookMenuItem(menu);
}

// Qt does not pass a widget's style on to its children, so each submenu needs its own setStyle and
// the method calls itself for them.
void TEvXPStyle::HookMenuItem(QMenu* menu)
{
    menu->menuAction()->setProperty(propMenu, true);
    if (menu->style() != m_estiloMenu) {
        menu->setStyle(m_estiloMenu);
        m_menus.append(menu);
    }
    for (QAction* a : menu->actions()) {
        a->setProperty(propMenu, true);
        if (QMenu* sub = a->menu())
            HookMenuItem(sub);
    }
}

void TEvXPStyle::ChangeColor(const QString& Id, const QColor& Color)
{
    for (auto& e : paleta())
        if (Id == QLatin1String(e.id)) {
            e.cor = Color;
            return;
        }
}

QColor TEvXPStyle::CorDaPaleta(const QString& Id)
{
    for (const auto& e : paleta())
        if (Id == QLatin1String(e.id))
            return e.cor;
    return {};
}

// ------------------------------------------------------------------ THookWindowProc

THookWindowProc::THookWindowProc(QWidget* controle, TEvXPStyle* dono) : QObject(dono), m_controle(controle)
{
    // Inserting replaces an entry already there, so a control must not get a second hook;
    // InitControls asks gancho first.
    ganchos().insert(controle, this);
    controle->installEventFilter(this);
    // the control going away takes its hook with it
    connect(controle, &QObject::destroyed, this, [this, controle] {
        // The captured address serves purely as a key, since the control is already being
        // destroyed. The hook is deleted later because it is still receiving this signal.
        ganchos().remove(controle);
        deleteLater();
    });
}

THookWindowProc::~THookWindowProc()
{
    // Null when the control went first; its map entry was removed by the destroyed handler, and
    // only the parts are left to release.
    if (m_controle) {
        ganchos().remove(m_controle);
        m_controle->removeEventFilter(this);
        m_controle->update();
    }
    for (const QPointer<QWidget>& parte : m_partes)
        if (parte) {
            parte->removeEventFilter(this);
            parte->update();
        }
}

void THookWindowProc::acompanhaParte(QWidget* parte)
{
    m_partes.append(parte);
    parte->installEventFilter(this);
}

void THookWindowProc::repinta()
{
    // Needs a living control, which eventFilter has checked before any event leads here. Updates
    // are queued, so several in a row become one painting.
    m_controle->update();
    for (const QPointer<QWidget>& parte : m_partes)
        if (parte)
            parte->update();
}

bool THookWindowProc::eventFilter(QObject* o, QEvent* e)
{
    if (!m_controle)
        return false;
    try {
        if (o == m_controle)
            return HookMessage(m_controle, e);
        return eventoDaParte(static_cast<QWidget*>(o), e);
    } catch (...) {
        // a failing painter leaves the control as far as it was drawn
        return e->type() == QEvent::Paint;
    }
}

// A paint is handled completely here and swallowed. The other events just change the state flags,
// ask for a repaint and return false, so that the control still acts on them.
bool THookWindowProc::HookMessage(QWidget* w, QEvent* e)
{
    const QEvent::Type tipo = e->type();
    const Tipo kind = tipoControle(w);
    switch (tipo) {
    // The control's event() is called directly, so the paint does not pass through this filter
    // again, and by way of QObject because QWidget declares it protected.
    case QEvent::Paint: {
        // the control paints first, except a speed button and a header
        // control, which the flat painter draws alone
        if (kind != Tipo::SpeedButton && kind != Tipo::Header)
            static_cast<QObject*>(w)->event(e);
        FMsg = tipo;
        // Opened after the control has finished painting, since a widget can have just one active
        // painter at a time.
        QPainter p(w);
        switch (kind) {
        case Tipo::Edit: PaintFlatEdit(this, p); break;
        case Tipo::ListView: PaintFlatListView(this, p); break;
        case Tipo::DBGrid: PaintFlatGrid(this, p); break;
        case Tipo::BitBtn: PaintFlatPushButton(this, p, true); break;
        case Tipo::Button: PaintFlatPushButton(this, p, false); break;
        case Tipo::SpeedButton: PaintFlatSpeedButton(this, p); break;
        case Tipo::ToolButton: PaintFlatToolButton(this, p); break;
        case Tipo::CheckBox: PaintFlatCheckBox(this, p); break;
        case Tipo::Radio: PaintFlatRadio(this, p); break;
        case Tipo::GroupBox: PaintFlatGroupBox(this, p); break;
        case Tipo::UpDown: PaintFlatUpDown(this, p); break;
        case Tipo::Progress: PaintFlatProgress(this, p); break;
        case Tipo::LookupCombo: PaintFlatLookupCombo(this, p); break;
        case Tipo::PageControl: PaintFlatPageControl(this, p); break;
        case Tipo::Combo: PaintFlatCombo(this, p); break;
        case Tipo::StatusBar: PaintFlatStatusBar(this, p); break;
        case Tipo::Header: break; // drawn on its sections' area
        case Tipo::Nenhum: break;
        }
        return true;
    }
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::PaletteChange:
        FMsg = tipo;
        repinta();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        // The space bar is what presses a button from the keyboard; its automatic repeats would
        // only cause needless repaints.
        if (k->key() != Qt::Key_Space || k->isAutoRepeat())
            return false;
        FMsg = tipo;
        const bool abaixa = tipo == QEvent::KeyPress;
        if (abaixa && FPressed)
            return false;
        FPressed = abaixa;
        repinta();
        return false;
    }
    case QEvent::MouseMove:
        FMsg = tipo;
        // Repaints on a move are limited to kinds with an arrow area, where the position inside
        // the control can matter; for the others Enter and Leave are enough.
        if (w->isEnabled() && (kind == Tipo::UpDown || kind == Tipo::Combo || kind == Tipo::LookupCombo))
            repinta();
        return false;
    // The second press of a double click arrives as MouseButtonDblClick instead of a press, so
    // both must set the flag.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        FMsg = tipo;
        FLButtonDown = true;
        repinta();
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
            return false;
        FMsg = tipo;
        FLButtonDown = false;
        repinta();
        return false;
    case QEvent::EnabledChange:
        FMsg = tipo;
        // While disabled, Enter and Leave are not recorded, so a flag left set would survive the
        // pointer's departure.
        if (!w->isEnabled())
            FMouseOver = false;
        repinta();
        return false;
    case QEvent::Enter:
    case QEvent::Leave:
        FMsg = tipo;
        if (w->isEnabled()) {
            FMouseOver = tipo == QEvent::Enter;
            repinta();
        }
        return false;
    default:
        return false;
    }
}

bool THookWindowProc::eventoDaParte(QWidget* parte, QEvent* e)
{
    const QEvent::Type tipo = e->type();
    if (tipo == QEvent::Paint) {
        if (auto* barra = qobject_cast<QTabBar*>(parte)) {
            // the tabs are drawn over the tab bar's own painting
            static_cast<QObject*>(parte)->event(e);
            QPainter p(parte);
            PaintPageTabs(this, barra, p);
            return true;
        }
        if (qobject_cast<QSizeGrip*>(parte)) {
            // redrawn only on a form that can be resized
            const QWidget* forma = parte->window();
            // A form of fixed size returns false here, and the grip paints itself.
            if (forma->minimumSize() == forma->maximumSize())
                return false;
            QPainter p(parte);
            PaintSizeGrip(parte, p);
            return true;
        }
        QPainter p(parte);
        // A header viewport has its QHeaderView as parent. On a DBGrid it goes to PaintGridParte
        // together with the corner button; on other kinds PaintHeaderWindow draws it. The part's
        // own painting does not run.
        if (auto* cab = qobject_cast<QHeaderView*>(parte->parentWidget());
                   cab && tipoControle(m_controle) != Tipo::DBGrid) {
            PaintHeaderWindow(cab, p);
        } else {
            PaintGridParte(this, parte, p);
        }
        return true;
    }
    if (tipo == QEvent::MouseButtonPress || tipo == QEvent::MouseButtonRelease) {
        // The flag belongs to the whole hook, so a press on a header or tab also reads as a press
        // on the control, though just the part is repainted.
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            FLButtonDown = tipo == QEvent::MouseButtonPress;
        FMsg = tipo;
        parte->update();
    } else if (tipo == QEvent::MouseMove || tipo == QEvent::Enter || tipo == QEvent::Leave) {
        parte->update();
    }
    return false;
}
