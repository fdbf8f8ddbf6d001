// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The painters of the flat style: edits, combo boxes, buttons, check and
// radio boxes, group boxes, up-downs, progress bars, grids, headers, page
// controls and status bars. Each draws over what the control painted.
#include "expstyle.h"
#include "expstyle_p.h"

#include "clientdataset.h"
#include "modelodataset.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace xpstyle {

namespace {

/// The colour a control fills its background with (its Color).
QColor corDe(const QWidget* w)
{
    // Entry-like kinds (edit, combo, lookup combo, data grid, list view) take the palette's Base
    // colour; other kinds take the colour of their background role. A new kind with an editable
    // face has to join this list or its inner outline gets the window tone.
    const Tipo t = tipoControle(w);
    if (t == Tipo::Edit || t == Tipo::Combo || t == Tipo::LookupCombo || t == Tipo::DBGrid || t == Tipo::ListView)
        return w->palette().color(QPalette::Base);
    return w->palette().color(w->backgroundRole());
}

/// The brush colour of the control's parent.
QColor corDoPai(const QWidget* w)
{
    // A top-level control has no parent to read, so its own Window colour stands in and the
    // corners still blend with something.
    const QWidget* pai = w->parentWidget();
    return pai ? pai->palette().color(pai->backgroundRole()) : w->palette().color(QPalette::Window);
}

/// One-pixel outline on the outermost pixels of r.
void contorno(QPainter& p, const QRect& r, const QColor& c)
{
    // Frame3D shrinks the rectangle it is given, so the outline works on a copy and callers can go
    // on using r.
    QRect q = r;
    Frame3D(p, q, c, c);
}

// Pointer position in the coordinates of w, read at the moment of painting. Hover effects derived
// from it change on screen only when the control is repainted.
QPoint ponteiro(const QWidget* w)
{
    return w->mapFromGlobal(QCursor::pos());
}

// Asks Qt for the current state of the mouse button instead of relying on the flag kept in the
// hook, so a release shows at the next paint.
bool botaoEsquerdoAbaixado()
{
    return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
}

/// Whether the control shows the sunken edge that the outline replaces.
bool temBorda(const QWidget* w)
{
    // Line edits and spin boxes are not QFrames and keep their own frame flag, hence the separate
    // tests. A combo box matches none of the three and yields false, which is why PaintFlatEdit
    // checks for it before asking here.
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        return e->hasFrame();
    if (auto* s = qobject_cast<const QAbstractSpinBox*>(w))
        return s->hasFrame();
    if (auto* f = qobject_cast<const QFrame*>(w))
        return f->frameShape() != QFrame::NoFrame && f->frameWidth() > 0;
    return false;
}

// Icon pixmap at the button's icon size and the screen's pixel ratio. A disabled button gets the
// Disabled mode whatever mode the caller passes; a button without an icon gives a null pixmap.
QPixmap glifoDe(const QAbstractButton* b, QIcon::Mode modo)
{
    if (b->icon().isNull())
        return {};
    return b->icon().pixmap(b->iconSize(), b->devicePixelRatio(), b->isEnabled() ? modo : QIcon::Disabled);
}

// Leaves the focus mark to the control's own style; initFrom fills in palette and state, then the
// rectangle is replaced by the one wanted here.
void retanguloFocado(QPainter& p, const QWidget* w, const QRect& r)
{
    QStyleOptionFocusRect o;
    o.initFrom(w);
    o.rect = r;
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, w);
}

/// The combo box and the lookup combo box: the outline, and the arrow button
/// at the right end.
void pintaCombo(THookWindowProc* h, QPainter& p, bool lookup)
{
    QWidget* w = h->FControl();
    PaintFlatEdit(h, p);
    // PaintFlatEdit has used the two outermost pixels on each side, so the button starts inside
    // them. With a width of 100 and a scroll bar extent of 17, the inner right edge is 98 and the
    // button covers 81 to 97.
    QRect r = w->rect().adjusted(2, 2, -2, -2);
    r.setLeft(direita(r) - w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w));
    const bool dentro = r.contains(ponteiro(w));
    const auto* combo = qobject_cast<const QComboBox*>(w);
    // A combo box without an edit field opens from anywhere, so its button lights up wherever the
    // pointer is over the control. Editable and lookup combos light it only while the pointer is
    // on the button itself.
    const bool lista = !lookup && combo && !combo->isEditable();
    const bool quente = h->FMouseOver && (dentro || lista);
    // the button comes up when the button of the mouse does, on the list too
    const bool pressionado = h->FLButtonDown && botaoEsquerdoAbaixado();
    DrawArrowButton(p, r, w->isEnabled(), quente, pressionado, 0, 1);
}

} // namespace

// -------------------------------------------------------------- edits and buttons

void PaintFlatEdit(THookWindowProc* h, QPainter& p)
{
    QWidget* w = h->FControl();
    // Combo boxes skip the border test because temBorda cannot recognise them. Any other control
    // without a visible frame is left untouched, since an outline would cover its content.
    if (!qobject_cast<QComboBox*>(w) && tipoControle(w) != Tipo::LookupCombo && !temBorda(w))
        return;
    contorno(p, w->rect(), cor(clEditBorder));
    // The second ring, in the control's own background colour, covers what remains of a two-pixel
    // sunken edge inside the new outline.
    contorno(p, w->rect().adjusted(1, 1, -1, -1), corDe(w));
}

void PaintFlatCombo(THookWindowProc* h, QPainter& p)
{
    pintaCombo(h, p, false);
}

void PaintFlatLookupCombo(THookWindowProc* h, QPainter& p)
{
    pintaCombo(h, p, true);
}

// Splits the control into two arrow buttons along its orientation. The pointer is compared with
// the half size d to decide which one is hot or pressed; a pointer exactly at d lights neither.
void PaintFlatUpDown(THookWindowProc* h, QPainter& p)
{
    QWidget* w = h->FControl();
    QRect r = w->rect();
    contorno(p, r, clWindow());
    bool vertical = true;
    // The internal up-down keeps the vertical layout and uses its full rectangle. Others are inset
    // by one pixel, inside the outline just drawn, and give their orientation through a property;
    // a control lacking that property counts as vertical, because the default value differs from
    // Qt::Horizontal.
    if (classeDe(w) != QLatin1String("TEvInternalUpDown")) {
        vertical = w->property("orientation").value<Qt::Orientation>() != Qt::Horizontal;
        r.adjust(1, 1, -1, -1);
    }
    const QPoint pt = ponteiro(w);
    const bool hab = w->isEnabled();
    if (vertical) {
        // With an odd height both halves share the middle row and so stay equal: a height of 21
        // gives d = 10, the upper button covers rows 0 to 10 and the lower one rows 10 to 20. The
        // horizontal case divides the width in the same way.
        const int d = r.height() / 2;
        DrawArrowButton(p, retangulo(r.left(), r.top(), direita(r), baixo(r) - d), hab, h->FMouseOver && pt.y() < d,
                        h->FLButtonDown && pt.y() < d, 1, 0);
        DrawArrowButton(p, retangulo(r.left(), r.top() + d, direita(r), baixo(r)), hab, h->FMouseOver && d < pt.y(),
                        h->FLButtonDown && d < pt.y(), 0, 0);
    } else {
        const int d = r.width() / 2;
        DrawArrowButton(p, retangulo(r.left(), r.top(), direita(r) - d, baixo(r)), hab, h->FMouseOver && pt.x() < d,
                        h->FLButtonDown && pt.x() < d, 3, 0);
        DrawArrowButton(p, retangulo(r.left() + d, r.top(), direita(r), baixo(r)), hab, h->FMouseOver && d < pt.x(),
                        h->FLButtonDown && d < pt.x(), 2, 0);
    }
}

// Builds the button from the back forward: face, gradient, border, inner frame, corners, focus
// mark, caption. Each step paints over the one before, so the order matters. With bitmap set, the
// glyph and caption go through DrawGlyphAndText; otherwise only an elided caption is drawn.
void PaintFlatPushButton(THookWindowProc* h, QPainter& p, bool bitmap)
{
    auto* b = static_cast<QPushButton*>(h->FControl());
    const QColor pai = corDoPai(b);
    QRect r = b->rect();
    if (bitmap)
        p.fillRect(r, pai);
    else
        contorno(p, r, pai);
    const bool solto = !h->FLButtonDown && !h->FPressed;
    // The gradient leaves a plain band above it, which grows under the pointer. For a height of 24
    // the gradient starts at row 6 at rest and at row 12 when hovered.
    const int topoG = h->FMouseOver && solto ? r.top() + r.height() / 2 : r.top() + r.height() / 4;
    const QRect g = retangulo(r.left(), topoG, direita(r), baixo(r));
    // A mouse press counts only while the pointer is still over the button, so dragging off
    // restores the raised face. FPressed needs no pointer.
    if ((h->FLButtonDown && h->FMouseOver) || h->FPressed) {
        p.fillRect(r, cor(clBtnFaceSilver));
        BandGradient(p, g, 1, cor(clBtnFaceSilver), Qt::white);
    } else {
        p.fillRect(r, Qt::white);
        BandGradient(p, g, 1, cor(clBtnFaceLight), cor(clBtnFaceSilver));
    }
    retanguloArredondado(p, r, 4, cor(clBtnBorder), QColor());
    r.adjust(1, 1, -1, -1);
    if (solto) {
        const QWidget* ativo = QApplication::focusWidget();
        // The default button shows the focus frame while the focus is elsewhere, but gives it up
        // when a control of its own kind has the focus. With the focus in an edit the default
        // button is framed; once another button of the same kind is focused, only that one is.
        const bool padrao = b->isDefault() && !(ativo && tipoControle(ativo) == tipoControle(b));
        if (h->FMouseOver)
            DrawDoubleFrame(p, r, HotFrame);
        else if (b->hasFocus() || padrao)
            DrawDoubleFrame(p, r, FocusFrame);
    }
    // Uses the full rectangle again because r has been shrunk by now. It runs after the frames so
    // that they cannot overwrite the blended corner pixels.
    SmoothCorners(p, b->rect(), cor(clBtnBorder), pai);
    if (b->hasFocus())
        retanguloFocado(p, b, r.adjusted(1, 1, -1, -1));
    p.setFont(b->font());
    const QColor texto = b->isEnabled() ? b->palette().color(QPalette::ButtonText) : cor(clBtnGrayText);
    if (!bitmap) {
        // Three pixels are kept free at each side, and a longer caption is cut with an ellipsis.
        // The mnemonic flag goes to both calls so that the ampersand is not measured as a visible
        // character.
        const QRect rt = b->rect().adjusted(3, 0, -3, 0);
        p.setPen(texto);
        p.drawText(rt, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                   p.fontMetrics().elidedText(b->text(), Qt::ElideRight, rt.width(), Qt::TextShowMnemonic));
    } else {
        DrawGlyphAndText(p, b->rect(), glifoDe(b, QIcon::Normal), b->text(), 4, 0, h->FLButtonDown || h->FPressed,
                         true, texto);
    }
}

void PaintFlatSpeedButton(THookWindowProc* h, QPainter& p)
{
    auto* b = static_cast<QToolButton*>(h->FControl());
    // A mouse press needs the pointer over the button and the button of the mouse still down at
    // this moment; FPressed shows the pressed face by itself.
    const bool pressionado = (h->FMouseOver && botaoEsquerdoAbaixado()) || h->FPressed;
    // An icon-only button that has no icon falls back to its text, so it never comes out blank for
    // that reason.
    const bool comTexto = b->toolButtonStyle() != Qt::ToolButtonIconOnly || b->icon().isNull();
    const int layout = b->toolButtonStyle() == Qt::ToolButtonTextUnderIcon ? 2 : 0;
    p.setFont(b->font());
    DrawButtonFace(p, b->rect(), comTexto ? b->text() : QString(), glifoDe(b, QIcon::Normal), layout, corDoPai(b), 4,
                   false, b->autoRaise(), b->isEnabled(), b->isChecked(), pressionado, h->FMouseOver, true,
                   b->palette().color(QPalette::ButtonText));
}

void PaintFlatToolButton(THookWindowProc* h, QPainter& p)
{
    auto* b = static_cast<QToolButton*>(h->FControl());
    // The cast is unchecked, so this painter may be chosen only for a tool button whose parent is
    // a QToolBar. Colour and font are both taken from that bar.
    auto* barra = static_cast<QToolBar*>(b->parentWidget());
    const QColor corBarra = barra->palette().color(barra->backgroundRole());
    const bool plano = b->autoRaise();
    // Wipes the edge the control drew with the bar's colour in the states that have one: hovered,
    // checked or not flat. A flat button at rest is left as it is.
    if (h->FMouseOver || b->isChecked() || !plano)
        contorno(p, b->rect(), corBarra);
    const bool hab = b->isEnabled();
    const QPixmap glifo = glifoDe(b, hab && h->FMouseOver ? QIcon::Active : QIcon::Normal);
    const QString texto = b->toolButtonStyle() == Qt::ToolButtonIconOnly ? QString() : b->text();
    const bool lista = b->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
    if (!b->isVisible())
        return;
    // Here the hover comes from the real pointer position, not from FMouseOver, which above chose
    // the outline and the icon mode. The two can differ if the hook's flag lags behind the
    // pointer.
    const bool quente = b->rect().contains(ponteiro(b));
    p.setFont(barra->font());
    // Text beside the icon uses layout 0, a gap of 2 and no centring; the other styles use layout
    // 2, a gap of 1 and centred content. The separate drop-down part appears only for
    // MenuButtonPopup.
    DrawButtonFace(p, b->rect(), texto, glifo, lista ? 0 : 2, corBarra, lista ? 2 : 1,
                   b->popupMode() == QToolButton::MenuButtonPopup, plano, hab, b->isChecked(),
                   quente && botaoEsquerdoAbaixado(), quente, !lista, b->palette().color(QPalette::ButtonText));
}

// -------------------------------------------------------------- boxes

void PaintFlatCheckBox(THookWindowProc* h, QPainter& p)
{
    auto* c = static_cast<QCheckBox*>(h->FControl());
    const QRect r = c->rect();
    const bool legendaEsq = c->layoutDirection() == Qt::RightToLeft;
    // The box occupies a 13-pixel column at the start of the reading direction, so it moves to the
    // right end in a right-to-left layout.
    const QRect coluna = legendaEsq ? retangulo(direita(r) - 13, r.top(), direita(r), baixo(r))
                                    : retangulo(r.left(), r.top(), r.left() + 13, baixo(r));
    // the control's own box goes under its colour
    QStyleOptionButton o;
    o.initFrom(c);
    p.fillRect(c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c), corDe(c));
    p.fillRect(coluna, corDe(c));
    // Centres the 13-pixel box and lifts it by one pixel: in a control 20 high, (20 - 13) / 2 = 3,
    // so the box starts at row 2.
    const int topo = r.top() + (r.height() - 13) / 2 - 1;
    QRect caixa(coluna.left(), topo, 13, 13);
    const bool hab = c->isEnabled();
    const bool abaixo = h->FLButtonDown || h->FPressed;
    // The disabled state is tested first, so a disabled box keeps the window colour even if a
    // pressed flag is still set.
    const QColor pincel = !hab ? clWindow() : abaixo ? cor(clBtnFaceShadow) : cor(clBtnFaceLight);
    p.fillRect(caixa, pincel);
    contorno(p, caixa, hab ? cor(clCheckBorder) : clBtnShadow());
    caixa.adjust(1, 1, -1, -1);
    if (hab) {
        // The hot frame stays while the box is pressed under the pointer. A box held down with the
        // pointer elsewhere gets no inner frame, leaving the darker face to show the press.
        if (h->FMouseOver)
            DrawDoubleFrame(p, caixa, HotFrame);
        else if (!abaixo)
            DrawDoubleFrame(p, caixa, CheckFrame);
    }
    // The partial state has to be tested first, because isChecked is also true for a partially
    // checked QCheckBox. Inside the 11-pixel interior, the inset of 2 leaves a 7-pixel square.
    if (c->checkState() == Qt::PartiallyChecked)
        p.fillRect(caixa.adjusted(2, 2, -2, -2), h->FMouseOver ? cor(clCheckMark) : cor(clCheckMarkGrayed));
    else if (c->isChecked())
        DrawCheckMark(p, caixa, hab ? QColor(0x21, 0xA1, 0x21) : clBtnShadow());
}

namespace {

/// The radio glyph strip: the pixel (0, 0) holds the transparent colour;
/// four 14 x 14 circles from (1, 1): at rest, selected, under the pointer,
/// selected under the pointer.
QImage faixaRadio()
{
    // Built once, on the first call, and shared afterwards. It is returned by value, so a caller
    // that changes pixels detaches its own copy and the cached strip stays intact.
    static const QImage faixa = [] {
        QImage img(61, 16, QImage::Format_RGB32);
        img.fill(QColor(0xFF, 0x00, 0xFF));
        for (int k = 0; k < 4; ++k) {
            const bool marcado = k % 2 == 1;
            const bool quente = k >= 2;
            const int x0 = 1 + 15 * k;
            for (int dy = 0; dy < 14; ++dy)
                for (int dx = 0; dx < 14; ++dx) {
                    // Distance from the centre (6, 6) of the cell. Pixels beyond 6.5 keep the
                    // transparent colour, which includes the whole last row and column: at dx = 13
                    // the distance is at least 7.
                    const double d = std::hypot(dx - 6, dy - 6);
                    QColor c;
                    if (d > 6.5)
                        continue;
                    // The rings are tested from the outside in: outline, then the orange ring when
                    // hovered, then the green dot when selected, and the shaded face for the rest.
                    // At a distance of 5 a hovered circle is orange, while one at rest shows the
                    // face.
                    if (d > 5.4)
                        c = QColor(0x1C, 0x51, 0x80);
                    else if (quente && d > 4.3)
                        c = QColor(0xF9, 0xB7, 0x3B);
                    else if (marcado && d < 2.6)
                        c = QColor(0x21, 0xA1, 0x21);
                    else
                        c = MixColors(Qt::white, QColor(0xDC, 0xDC, 0xD7), dx * 100 / 13);
                    // Cells start at 1, 16, 31 and 46; PaintFlatRadio picks its cell by the same
                    // offsets, so spacing and order must change in both places.
                    img.setPixelColor(x0 + dx, 1 + dy, c);
                }
        }
        return img;
    }();
    return faixa;
}

} // namespace

void PaintFlatRadio(THookWindowProc* h, QPainter& p)
{
    auto* b = static_cast<QRadioButton*>(h->FControl());
    const QRect r = b->rect();
    const QColor corB = corDe(b);
    const bool legendaEsq = b->layoutDirection() == Qt::RightToLeft;
    const QRect coluna = legendaEsq ? retangulo(direita(r) - 14, r.top(), direita(r), baixo(r))
                                    : retangulo(r.left(), r.top(), r.left() + 14, baixo(r));
    QStyleOptionButton o;
    o.initFrom(b);
    p.fillRect(b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, b), corB);
    p.fillRect(coluna, corB);
    QImage faixa = faixaRadio();
    // Picks the cell by state: 1 at rest, 16 selected, 31 hovered, 46 hovered and selected.
    const int x0 = (h->FMouseOver ? 31 : 1) + (b->isChecked() ? 15 : 0);
    // A half-way mix of the control's background and a blue close to the outline. It softens the
    // steps of the circle, and since it depends on the control it cannot be stored in the shared
    // strip.
    const QColor c = MixColors(corB, QColor(0x21, 0x54, 0x81), 50);
    // Four points mirrored in both axes give 16 pixels around the centre (x0 + 6, 7). They lie on
    // the outline, for example (2, 6) at a distance of about 6.3, and are recoloured in this local
    // copy.
    for (const QPoint pq : {QPoint(2, 6), QPoint(4, 5), QPoint(5, 4), QPoint(6, 2)})
        for (const int sx : {-1, 1})
            for (const int sy : {-1, 1})
                faixa.setPixelColor(x0 + 6 + sx * pq.x(), 7 + sy * pq.y(), c);
    // the transparent colour shows the control's colour
    const QRgb transparente = faixa.pixel(0, 0);
    // The strip has no alpha channel, so the cell is converted before the transparent colour can
    // be replaced by clear pixels. Both formats return opaque values for these pixels, so the
    // direct comparison below holds.
    QImage alvo = faixa.copy(x0, 1, 14, 14).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < alvo.height(); ++y)
        for (int x = 0; x < alvo.width(); ++x)
            if (alvo.pixel(x, y) == transparente)
                alvo.setPixel(x, y, qRgba(0, 0, 0, 0));
    p.drawImage(QPoint(coluna.left(), r.top() + (r.height() - 14) / 2), alvo);
}

void PaintFlatGroupBox(THookWindowProc* h, QPainter& p)
{
    auto* g = static_cast<QGroupBox*>(h->FControl());
    const QColor corG = corDe(g);
    p.setFont(g->font());
    // A group box with a font of its own also keeps its own text colour; the others take the title
    // colour of the style.
    const QColor corTitulo =
        g->testAttribute(Qt::WA_SetFont) ? g->palette().color(QPalette::WindowText) : cor(clGroupBoxTitle);
    QRect r = g->rect();
    // Lowers the frame so that its top line runs through the middle of the title. With a font
    // height of 16 the top moves to 7, and the inset below puts the line at row 8.
    r.setTop(r.top() + p.fontMetrics().height() / 2 - 1);
    // the control's own frame and title go under its colour
    p.fillRect(g->rect(), corG);
    const QRect q = r.adjusted(1, 1, -1, -1);
    retanguloArredondado(p, q, 6, cor(clGroupBoxBorder), QColor());
    const QString titulo = g->title();
    if (titulo.isEmpty())
        return;
    // Measured from an empty rectangle at x = 8, which grows to the size of the text with the
    // mnemonic mark left out.
    const QRect rt = p.fontMetrics().boundingRect(QRect(8, 0, 0, 0), Qt::TextSingleLine | Qt::TextShowMnemonic, titulo);
    // Erases the piece of the frame line behind the title, so it must come after the frame and
    // before the text.
    p.fillRect(rt, corG);
    p.setPen(corTitulo);
    p.drawText(rt, Qt::TextSingleLine | Qt::TextShowMnemonic, titulo);
}

void PaintFlatProgress(THookWindowProc* h, QPainter& p)
{
    QWidget* w = h->FControl();
    const QColor pai = corDoPai(w);
    const QRect r = w->rect();
    // Only the edge is redrawn here: the filled part and its text remain as the control painted
    // them.
    contorno(p, r, pai);
    retanguloArredondado(p, r, 4, cor(clProgressBorder), QColor());
    DrawDoubleFrame(p, r.adjusted(1, 1, -1, -1), CheckFrame);
    SmoothCorners(p, r, cor(clProgressBorder), pai);
}

// -------------------------------------------------------------- grids and headers

namespace {

/// 0 none, 1 ascending, 2 descending: how the grid's dataset is sorted by
/// the field of the column.
int GridSortState(const QTableView* grade, int coluna)
{
    // Sort marks need a ModeloDataSet with a dataset behind it; a grid on any other model reports
    // no sorting.
    auto* modelo = qobject_cast<const ModeloDataSet*>(grade->model());
    const ClientDataSet* ds = modelo ? modelo->dataset() : nullptr;
    if (!ds)
        return 0;
    const QString campo = modelo->campoDaColuna(coluna);
    // A direct match with the index fields counts as ascending and ends the search before any
    // named index is examined. The comparison takes the whole list, so an index on "A;B" marks
    // neither column A nor column B.
    if (campo.compare(ds->camposIndice(), Qt::CaseInsensitive) == 0)
        return 1;
    // the index definition in force, if any
    const QString nome = ds->indice();
    const QStringList campos = nome.isEmpty() ? QStringList() : ds->camposDoIndice(nome);
    if (campos.isEmpty())
        return 0;
    // The fields of the named index are joined and compared as one text, so again only a
    // single-field index can match a column; its descending flag then chooses the direction.
    if (campo.compare(campos.join(QLatin1Char(';')), Qt::CaseInsensitive) != 0)
        return 0;
    return ds->indiceDescendente(nome) ? 2 : 1;
}

/// 0 left, 1 right, 2 centre.
int alinhamentoDe(Qt::Alignment a)
{
    // Qt's AlignCenter includes AlignHCenter and so gives 2. Left, justified and purely vertical
    // alignments all end as 0.
    if (a & Qt::AlignRight)
        return 1;
    if (a & Qt::AlignHCenter)
        return 2;
    return 0;
}

// The model's alignment for the section wins; the header's default applies when the model is
// missing or returns nothing for that role.
Qt::Alignment alinhamentoDaSecao(const QHeaderView* cab, int logico)
{
    const QVariant v = cab->model() ? cab->model()->headerData(logico, cab->orientation(), Qt::TextAlignmentRole)
                                    : QVariant();
    return v.isValid() ? Qt::Alignment(v.toInt()) : cab->defaultAlignment();
}

QString textoDaSecao(const QHeaderView* cab, int logico)
{
    return cab->model() ? cab->model()->headerData(logico, cab->orientation(), Qt::DisplayRole).toString() : QString();
}

/// The logical sections shown in the header's area, in visual order, with
/// their rectangles.
QList<QPair<int, QRect>> secoesVisiveis(const QHeaderView* cab)
{
    QList<QPair<int, QRect>> r;
    const QWidget* vp = cab->viewport();
    for (int v = 0; v < cab->count(); ++v) {
        // The loop counts visual positions, but sizes, positions and model data are asked by
        // logical index. Mixing them up would go unnoticed until a user moves a column.
        const int logico = cab->logicalIndex(v);
        if (cab->isSectionHidden(logico))
            continue;
        const int pos = cab->sectionViewportPosition(logico);
        const int tam = cab->sectionSize(logico);
        const QRect q = cab->orientation() == Qt::Horizontal ? QRect(pos, 0, tam, vp->height())
                                                               : QRect(0, pos, vp->width(), tam);
        // Sections scrolled partly out of view are kept with their full rectangle, which may start
        // at a negative position, so captions stay aligned while scrolling.
        if (q.intersects(vp->rect()))
            r.append({logico, q});
    }
    return r;
}

} // namespace

void PaintFlatGrid(THookWindowProc* h, QPainter& p)
{
    auto* grade = static_cast<QTableView*>(h->FControl());
    PaintFlatEdit(h, p);
    // the square where the two scroll bars meet
    const QScrollBar* hs = grade->horizontalScrollBar();
    const QScrollBar* vs = grade->verticalScrollBar();
    // The corner exists only when both bars are shown. In a grid 300 wide with a frame of 2 and a
    // vertical bar of 17, it spans columns 281 to 297.
    if (hs->isVisible() && vs->isVisible()) {
        const int fw = grade->frameWidth();
        p.fillRect(retangulo(grade->width() - fw - vs->width(), grade->height() - fw - hs->height(),
                             grade->width() - fw, grade->height() - fw),
                   cor(clGridHeaderFace));
    }
}

// Paints one of three parts, told apart by comparing parte with the viewports of the two headers:
// titles, indicator column, or else the corner. Pointer and rectangles are in the coordinates of
// that part, so they can be compared directly.
void PaintGridParte(THookWindowProc* h, QWidget* parte, QPainter& p)
{
    auto* grade = static_cast<QTableView*>(h->FControl());
    QHeaderView* titulos = grade->horizontalHeader();
    QHeaderView* indicador = grade->verticalHeader();
    const bool comIndicador = !indicador->isHidden();
    const QPoint pt = ponteiro(parte);
    const QColor face = cor(clGridHeaderFace);
    // Four pixels at each side do not count as a press, so grabbing a section border to resize it
    // does not sink the title.
    const auto pressionado = [&](const QRect& r) { return h->FLButtonDown && r.adjusted(4, 0, -4, 0).contains(pt); };

    if (parte == titulos->viewport()) {
        p.setFont(titulos->font());
        p.setPen(titulos->palette().color(QPalette::ButtonText));
        // With no current cell the value is -1, which no section has, so nothing is highlighted.
        // When whole rows are selected, the title highlight is dropped as well.
        const int atual = grade->currentIndex().isValid() ? grade->currentIndex().column() : -1;
        const bool linhaInteira = grade->selectionBehavior() == QAbstractItemView::SelectRows;
        // Starts with zero width at the left edge, so if no title is visible the remaining strip
        // covers the whole header.
        QRect ultimo(0, 0, 0, parte->height());
        bool primeiro = true;
        for (const auto& [logico, r] : secoesVisiveis(titulos)) {
            const int estado = GridSortState(grade, logico);
            QPixmap marca;
            if (estado != 0) {
                marca = QPixmap(12, r.height());
                // A new pixmap has undefined content and must be cleared first. The painter on it
                // lives in this block, so it has finished before the mark is handed to
                // PaintHeaderCell.
                marca.fill(Qt::transparent);
                QPainter m(&marca);
                DrawSortMark(m, retangulo(1, 2, 12, r.height()), estado == 1 ? 0 : 1, QColor(0x64, 0xA1, 0xC9));
            }
            const int alinhamento = alinhamentoDe(alinhamentoDaSecao(titulos, logico));
            PaintHeaderCell(p, r, marca, alinhamento == 1 ? 1 : 2, textoDaSecao(titulos, logico), alinhamento,
                            comIndicador || !primeiro, true, pressionado(r), logico == atual && !linhaInteira, face);
            primeiro = false;
            ultimo = r;
        }
        // the strip right of the last title
        const QRect resto = retangulo(direita(ultimo), 0, parte->width(), parte->height());
        // A rest of two pixels or less is skipped; so is a negative one, when the last title runs
        // past the right edge.
        if (resto.width() > 2)
            PaintHeaderCell(p, resto, QPixmap(), 0, QString(), 0, true, false, false, false, face);
    } else if (parte == indicador->viewport()) {
        const int atual = grade->currentIndex().isValid() ? grade->currentIndex().row() : -1;
        const QColor meio = MixColors(face, clWindow(), 50);
        int fim = 0;
        for (const auto& [logico, r0] : secoesVisiveis(indicador)) {
            // Frame3D shrinks this copy, which keeps the arrow inside the frame, while r0 retains
            // the true lower edge needed for fim.
            QRect r = r0;
            // The current row runs from the window colour to the half tone and the others from the
            // half tone to the face colour, so the current one stands out as lighter.
            if (logico == atual)
                BandGradient(p, r, 2, clWindow(), meio);
            else
                BandGradient(p, r, 2, meio, face);
            Frame3D(p, r, face, cor(clGridHeaderBorder));
            if (logico == atual)
                DrawChevron(p, r.translated(-1, 0), 2, 1, cor(clArrow));
            fim = baixo(r0);
        }
        // below the last row
        p.fillRect(retangulo(0, fim, parte->width(), parte->height()), grade->palette().color(QPalette::Base));
    } else {
        // the title of the indicator column
        const QRect r = parte->rect();
        PaintHeaderCell(p, r, QPixmap(), 0, QString(), 0, false, true, pressionado(r), false, face);
    }
}

// Works without a hook object, so presses are recognised from the live mouse state, and the dead
// zone at the section sides is 8 pixels here instead of the grid's 4.
void PaintHeaderWindow(QHeaderView* janela, QPainter& p)
{
    QWidget* vp = janela->viewport();
    p.setFont(janela->font());
    p.setPen(janela->palette().color(QPalette::ButtonText));
    const QPoint pt = ponteiro(vp);
    const QColor face = cor(clGridHeaderFace);
    const auto secoes = secoesVisiveis(janela);
    QRect ultimo;
    int i = 0;
    for (const auto& [logico, r] : secoes) {
        QPixmap imagem;
        const QVariant deco =
            janela->model() ? janela->model()->headerData(logico, janela->orientation(), Qt::DecorationRole) : QVariant();
        // Icons are rendered at 16 x 16, while a pixmap is used at its own size. Any other
        // decoration leaves the image null, and the cell is then drawn with image position 0.
        if (deco.canConvert<QIcon>() && !deco.value<QIcon>().isNull())
            imagem = deco.value<QIcon>().pixmap(16, 16);
        else if (deco.canConvert<QPixmap>())
            imagem = deco.value<QPixmap>();
        const bool pressionado = botaoEsquerdoAbaixado() && r.adjusted(8, 0, -8, 0).contains(pt);
        PaintHeaderCell(p, r, imagem, imagem.isNull() ? 0 : 1, textoDaSecao(janela, logico),
                        alinhamentoDe(alinhamentoDaSecao(janela, logico)), i > 0, true, pressionado, false, face);
        ultimo = r;
        ++i;
    }
    QRect resto = vp->rect();
    // With sections present, the rest begins at the right edge of the last one; without any, the
    // whole viewport is painted as one empty cell and gets no left line.
    if (!secoes.isEmpty())
        resto = retangulo(direita(ultimo), ultimo.top(), direita(resto), baixo(ultimo));
    if (resto.width() > 2)
        PaintHeaderCell(p, resto, QPixmap(), 0, QString(), 2, !secoes.isEmpty(), false, false, false, face);
}

void PaintFlatListView(THookWindowProc* h, QPainter& p)
{
    PaintFlatEdit(h, p);
    auto* arvore = qobject_cast<QTreeView*>(h->FControl());
    if (!arvore || arvore->header()->isHidden())
        return;
    // frames the header area in the header's face colour
    const QRect c = arvore->header()->geometry();
    const QColor face = cor(clGridHeaderFace);
    // The strips at x = 1 and y = 1 replace pixels of the inner ring drawn by PaintFlatEdit, so
    // that call has to come first.
    p.fillRect(retangulo(1, 1, 2, baixo(c) + 2), face);
    p.fillRect(retangulo(1, 1, direita(c) + 3, 2), face);
    p.fillRect(retangulo(direita(c) + 2, 1, direita(c) + 3, baixo(c) + 2), face);
}

// -------------------------------------------------------------- page controls

void PaintFlatPageControl(THookWindowProc* h, QPainter& p)
{
    auto* abas = static_cast<QTabWidget*>(h->FControl());
    // Setting a palette makes the control repaint, so doing it on every paint would keep it
    // painting endlessly. The comparison lets it happen just when the colour differs.
    if (abas->palette().color(QPalette::Window) != cor(clPageControlFace)) {
        QPalette pal = abas->palette();
        pal.setColor(QPalette::Window, cor(clPageControlFace));
        abas->setPalette(pal);
    }
    // The style needs the shape, size and position of the tab bar to work out where the page area
    // begins.
    QStyleOptionTabWidgetFrame o;
    o.initFrom(abas);
    o.shape = abas->tabBar()->shape();
    o.tabBarSize = abas->tabBar()->sizeHint();
    o.tabBarRect = abas->tabBar()->geometry();
    const QRect a = abas->style()->subElementRect(QStyle::SE_TabWidgetTabPane, &o, abas);
    const QRect r = abas->rect();
    // The body starts two pixels above the page area, and the strip above that line is filled with
    // the parent's colour as background for the tabs.
    const QRect corpo = retangulo(r.left(), a.top() - 2, direita(r), baixo(r));
    p.fillRect(corpo, cor(clPageControlFace));
    contorno(p, corpo, cor(clPageControlBorder));
    p.fillRect(retangulo(r.left(), r.top(), direita(r), a.top() - 2), corDoPai(abas));
}

namespace {

// Draws one tab into an image slightly larger than the tab and then copies its upper part.
// PaintPageTabs calls it for the inactive tabs first.
void PaintPageTab(QPainter& p, QTabWidget* abas, QTabBar* barra, int indice, bool focada)
{
    QRect t = barra->tabRect(indice);
    if (!t.isValid())
        return; // a hidden tab has no place to draw
    t.setWidth(t.width() - 1);
    const bool ativa = indice == barra->currentIndex();
    // Tested before the active tab is widened, so the two extra pixels at each side, which overlap
    // the neighbours, do not react to the pointer.
    const bool quente = t.contains(ponteiro(barra));
    if (ativa)
        t.adjust(-2, 0, 2, 0);
    const QColor pai = corDoPai(abas);
    // The four extra rows hold the rounded lower corners, which the copy at the end leaves out. An
    // inactive tab of 80 x 24 becomes 79 wide, is drawn in an 80 x 28 image, and 79 x 24 of it is
    // copied.
    QImage b(t.width() + 1, t.height() + 4, QImage::Format_RGB32);
    b.fill(pai);
    QPainter q(&b);
    q.setFont(barra->font());
    const QRect k(0, 0, b.width() - 1, b.height() - 1);
    retanguloArredondado(q, k, 4, cor(clPageControlTabBorder), ativa ? cor(clPageControlFace) : cor(clBtnFaceLight));
    const QTabBar::Shape forma = barra->shape();
    // Tabs at the left or right side use layout 2 for icon and text, those at the top or bottom
    // layout 0.
    const bool lateral = forma == QTabBar::RoundedWest || forma == QTabBar::RoundedEast
        || forma == QTabBar::TriangularWest || forma == QTabBar::TriangularEast;
    const QIcon icone = barra->tabIcon(indice);
    DrawGlyphAndText(q, k, icone.isNull() ? QPixmap() : icone.pixmap(barra->iconSize()), barra->tabText(indice), 4,
                     lateral ? 2 : 0, false, true, barra->tabTextColor(indice).isValid()
                         ? barra->tabTextColor(indice) : barra->palette().color(QPalette::WindowText));
    if (!ativa)
        DrawDoubleFrame(q, retangulo(k.left() + 1, k.top() + 1, direita(k) - 1, baixo(k) - 2), TabFrame);
    if (ativa || quente) {
        // The orange strip takes the top three rows, one pixel in from each side; its darker edge
        // colour is used again for the corners so that they match.
        QRect faixa = retangulo(k.left() + 1, k.top(), direita(k) - 1, k.top() + 3);
        q.fillRect(faixa, QColor(0xF9, 0xB7, 0x3B));
        Frame3D(q, faixa, QColor(0xE5, 0x97, 0x00), QColor(0xFD, 0xD8, 0x89));
        SmoothCorners(q, k, QColor(0xE5, 0x97, 0x00), abas->palette().color(QPalette::Window));
    } else {
        SmoothCorners(q, k, cor(clPageControlTabBorder), pai);
    }
    if (focada && ativa)
        retanguloFocado(q, barra, k.adjusted(3, 3, -3, -3));
    // Painting on the image has to end before it is used as a source below.
    q.end();
    // The active tab is one row taller and so covers the border line of the page, which makes both
    // look joined. Inactive tabs below the page move down by one row instead.
    if (ativa)
        t.setHeight(t.height() + 1);
    else if (forma == QTabBar::RoundedSouth || forma == QTabBar::TriangularSouth)
        t.translate(0, 1);
    // copied unscaled (a scaled copy smears the caption); the lower corners
    // stay under the page, so the tab joins it
    p.drawImage(t.topLeft(), b, QRect(0, 0, std::min(b.width(), t.width()), std::min(b.height() - 2, t.height())));
}

} // namespace

void PaintPageTabs(THookWindowProc* h, QTabBar* barra, QPainter& p)
{
    auto* abas = static_cast<QTabWidget*>(h->FControl());
    const bool focada = abas->hasFocus() || barra->hasFocus();
    // The current tab is wider than its place and must overlap its neighbours, so it is skipped
    // here and painted last. An index of -1 means there is no current tab.
    for (int i = 0; i < barra->count(); ++i)
        if (i != barra->currentIndex())
            PaintPageTab(p, abas, barra, i, focada);
    if (barra->currentIndex() >= 0)
        PaintPageTab(p, abas, barra, barra->currentIndex(), focada);
}

// -------------------------------------------------------------- status bars

void PaintFlatStatusBar(THookWindowProc* h, QPainter& p)
{
    auto* barra = static_cast<QStatusBar*>(h->FControl());
    const QColor c0 = barra->palette().color(barra->backgroundRole());
    const int w = barra->width();
    const int alt = barra->height();
    // The rectangle reaches three pixels beyond both sides, so the vertical edges of the three
    // frames fall outside and only horizontal lines show. It also ends one row too low, which
    // leaves three lines at the top and two at the bottom.
    QRect r = retangulo(-3, 0, w + 3, alt + 1);
    for (int i = 0; i < 3; ++i) {
        // The mix takes 0, 38 and 76 percent in turn while Frame3D moves each line one pixel
        // inwards, so the lines fade towards the bar's colour.
        const QColor c = MixColors(cor(clStatusBarBorder), c0, 38 * i);
        Frame3D(p, r, c, c);
    }
    if (!barra->currentMessage().isEmpty())
        return; // one simple panel: no separators
    QList<QWidget*> paineis;
    for (QObject* o : barra->children())
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isVisible()
            && !qobject_cast<QSizeGrip*>(static_cast<QWidget*>(o)))
            paineis.append(static_cast<QWidget*>(o));
    // The order of child objects need not be their order on screen, and the separators are placed
    // between neighbours, so the panels are sorted by their left edge.
    std::sort(paineis.begin(), paineis.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
    const QColor c = MixColors(cor(clStatusBarBorder), c0, 50);
    for (int i = 0; i + 1 < paineis.size(); ++i) {
        // Middle of the gap between two panels. If one ends at 100 and the next starts at 106, x
        // is 102: columns 101 to 104 are cleared and the groove takes 102 and 103. Fewer than two
        // panels give no separator.
        const int x = (direita(paineis[i]->geometry()) + paineis[i + 1]->x()) / 2 - 1;
        p.fillRect(retangulo(x - 1, 3, x + 3, alt - 2), c0);
        QRect sep = retangulo(x, 4, x + 2, alt - 3);
        Frame3D(p, sep, c, clWindow());
    }
}

void PaintSizeGrip(QWidget* grip, QPainter& p)
{
    // A grip outside a status bar uses its own Window colour as background.
    auto* barra = qobject_cast<QStatusBar*>(grip->parentWidget());
    const QColor c0 = barra ? barra->palette().color(barra->backgroundRole()) : grip->palette().color(QPalette::Window);
    p.fillRect(grip->rect(), c0);
    const QColor c = MixColors(cor(clStatusBarBorder), c0, 50);
    const int w = grip->width();
    const int alt = grip->height();
    // Builds a triangle of six dots against the lower right corner: three in the bottom row, then
    // two, then one, four pixels apart. In a 16 x 16 grip the light squares of the bottom row
    // start at x = 13, 9 and 5, with y = 13.
    for (int n = 3; n >= 1; --n)
        for (int k = 1; k <= n; ++k) {
            const int y = alt - 3 - 4 * (3 - n);
            const int x = w - 3 - 4 * (k - 1);
            // The light square goes first and the dark one over it, shifted up and left by one
            // pixel, so that a light rim remains at the lower right and the dot looks raised.
            p.fillRect(x, y, 2, 2, clWindow());
            p.fillRect(x - 1, y - 1, 2, 2, c);
        }
}

} // namespace xpstyle
