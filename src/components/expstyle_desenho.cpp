// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The drawing primitives every painter of the flat style shares. They draw
// pixel by pixel where the look depends on single pixels (frames, corners,
// chevrons), with no antialiasing.
#include "expstyle_p.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>

namespace xpstyle {

// The colours of each frame stand in the order DrawDoubleFrame reads them: outer top and left,
// inner top and left, outer bottom and right, inner bottom and right.
const Moldura FocusFrame{QColor(0xBC, 0xD4, 0xF6), QColor(0xBC, 0xD4, 0xF6), QColor(0x69, 0x82, 0xEE),
                         QColor(0x9D, 0xBB, 0xEB)};
const Moldura HotFrame{QColor(0xFE, 0xDD, 0x95), QColor(0xFD, 0xD8, 0x89), QColor(0xE5, 0x97, 0x00),
                       QColor(0xF9, 0xB7, 0x3B)};
const Moldura TabFrame{QColor(0xFF, 0xFF, 0xFF), QColor(0xF5, 0xF5, 0xEA), QColor(0xD5, 0xD0, 0xC4),
                       QColor(0xE2, 0xDF, 0xD6)};
const Moldura FlatFrame{QColor(0xFF, 0xFF, 0xFF), QColor(0xF5, 0xF5, 0xEA), QColor(0xE4, 0xE1, 0xD6),
                        QColor(0xF0, 0xF0, 0xE8)};
// Darker at the top left than at the bottom right, the reverse of TabFrame and FlatFrame, so the
// box looks sunken instead of raised.
const Moldura CheckFrame{QColor(0xE2, 0xDF, 0xD6), QColor(0xF0, 0xF0, 0xEA), QColor(0xF5, 0xF5, 0xEA),
                         QColor(0xF5, 0xF5, 0xEA)};
const Moldura ArrowFrameNormal{QColor(0xC9, 0xD8, 0xFC), QColor(0xC9, 0xD8, 0xFC), QColor(0xB2, 0xCD, 0xFB),
                               QColor(0xB6, 0xD1, 0xFB)};
const Moldura ArrowFrameHot{QColor(0xDD, 0xF0, 0xFE), QColor(0xDC, 0xED, 0xFD), QColor(0xC2, 0xE2, 0xFC),
                            QColor(0xC4, 0xE8, 0xFE)};
// The dark edge moves to the top left here, while ArrowFrameNormal has it at the bottom right;
// that makes the button look pushed in.
const Moldura ArrowFramePressed{QColor(0x7C, 0xA4, 0xF0), QColor(0x83, 0xA6, 0xF4), QColor(0xA2, 0xB2, 0xEE),
                                QColor(0x97, 0xA7, 0xEE)};
const Moldura ArrowFrameDisabled{QColor(0xF1, 0xF1, 0xEC), QColor(0xF0, 0xF0, 0xEA), QColor(0xEB, 0xEB, 0xE3),
                                 QColor(0xEC, 0xEC, 0xE4)};

namespace {

// Filling one pixel does not depend on the painter's pen, which drawing a point would.
void ponto(QPainter& p, int x, int y, const QColor& c)
{
    p.fillRect(x, y, 1, 1, c);
}

/// A line from (x0, y0) towards (x1, y1), the last point left out.
void linha(QPainter& p, int x0, int y0, int x1, int y1, const QColor& c)
{
    // Integer line stepping (Bresenham): dy is kept negative so that erro can hold both distances
    // in one sum. From (0, 0) to (4, 2) it paints (0, 0), (1, 1), (2, 1) and (3, 2). Equal start
    // and end paint nothing.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int erro = dx + dy;
    while (x0 != x1 || y0 != y1) {
        ponto(p, x0, y0, c);
        const int e2 = 2 * erro;
        if (e2 >= dy) {
            erro += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            erro += dx;
            y0 += sy;
        }
    }
}

/// A line through the points, the very last one left out.
void polilinha(QPainter& p, std::initializer_list<QPoint> pontos, const QColor& c)
{
    // A joint left out as the end of one segment is painted as the start of the next, so just the
    // last point of all is missing. Callers therefore give an end one step beyond the last pixel
    // they want.
    const QPoint* anterior = nullptr;
    for (const QPoint& q : pontos) {
        if (anterior)
            linha(p, anterior->x(), anterior->y(), q.x(), q.y(), c);
        anterior = &q;
    }
}

} // namespace

// The right and bottom edges lie outside the rectangle: retangulo(0, 0, 10, 5) is 10 wide and its
// QRect::right() is 9. The drawing code here uses direita and baixo in the same sense, so the last
// column is direita(r) - 1.
QRect retangulo(int l, int t, int r, int b)
{
    return QRect(l, t, r - l, b - t);
}

// 0 percent gives a and 100 gives b; percent has to stay in that range for the channels to be
// valid. Division drops the fraction: from 227 to 244 at 50 percent gives 227 + 8 = 235. Alpha is
// not carried over.
QColor MixColors(const QColor& a, const QColor& b, int percent)
{
    const auto canal = [percent](int x, int y) { return x + (y - x) * percent / 100; };
    return QColor(canal(a.red(), b.red()), canal(a.green(), b.green()), canal(a.blue(), b.blue()));
}

// Fills r with up to 256 bands going from de to para: direction 1 runs downwards, 3 to the right
// and 2 from the top left corner to the bottom right. Any other value, or an empty rectangle,
// paints nothing.
void BandGradient(QPainter& p, const QRect& r, int direcao, const QColor& de, const QColor& para)
{
    const int w = r.width();
    const int h = r.height();
    const auto banda = [&](int i) {
        const auto canal = [i](int x, int y) { return x + (y - x) * i / 255; };
        return QColor(canal(de.red(), para.red()), canal(de.green(), para.green()), canal(de.blue(), para.blue()));
    };
    if (direcao == 1) {
        for (int i = 0; i < 256; ++i) {
            // On a low rectangle most bands have no height and are passed over. With a height of
            // 10, the top row gets band 25 and the last row band 254, so the first colour is
            // already a tenth of the way. The limit at baixo(r) is needed because the last band
            // reaches past 255 / 255.
            const int y0 = r.top() + h * i / 255;
            const int y1 = r.top() + h * (i + 1) / 255;
            if (y1 > y0)
                p.fillRect(r.left(), y0, w, std::min(y1, baixo(r)) - y0, banda(i));
        }
    } else if (direcao == 3) {
        for (int i = 0; i < 256; ++i) {
            const int x0 = r.left() + w * i / 255;
            const int x1 = r.left() + w * (i + 1) / 255;
            if (x1 > x0)
                p.fillRect(x0, r.top(), std::min(x1, direita(r)) - x0, h, banda(i));
        }
    } else if (direcao == 2 && w > 0 && h > 0) {
        // The diagonal bands are drawn on an image of their own, which also cuts them to the
        // rectangle. It is first filled with the starting colour for pixels that no polygon
        // covers. An image without width or height could not be painted on, hence the test above.
        QImage b(w, h, QImage::Format_RGB32);
        b.fill(de);
        QPainter q(&b);
        q.setPen(Qt::NoPen);
        for (int i = 0; i < 256; ++i) {
            // The first 128 bands cover the triangle at the top left, up to the diagonal from the
            // bottom left to the top right corner; the other 128 go on from there to the bottom
            // right corner.
            QPolygon pol;
            if (i < 128)
                pol << QPoint(0, h * i / 128) << QPoint(0, h * (i + 1) / 128) << QPoint(w * (i + 1) / 128, 0)
                    << QPoint(w * i / 128, 0);
            else
                pol << QPoint(w * (i - 128) / 128, h) << QPoint(w * (i - 127) / 128, h)
                    << QPoint(w, h * (i - 127) / 128) << QPoint(w, h * (i - 128) / 128);
            q.setBrush(banda(i));
            q.drawPolygon(pol, Qt::OddEvenFill);
        }
        q.end();
        p.drawImage(r.topLeft(), b);
    }
}

// Draws a frame one pixel thick and shrinks r by that pixel on each side, so that repeated calls
// nest. An empty rectangle is left as it is.
void Frame3D(QPainter& p, QRect& r, const QColor& cima, const QColor& baixoCor)
{
    const int w = r.width();
    const int h = r.height();
    if (w <= 0 || h <= 0)
        return;
    p.fillRect(r.left(), r.top(), 1, h - 1, cima);
    p.fillRect(r.left(), r.top(), w - 1, 1, cima);
    // The lower colour is drawn last and over the full length, so it owns the top right and bottom
    // left corners that both pairs of lines share.
    p.fillRect(direita(r) - 1, r.top(), 1, h, baixoCor);
    p.fillRect(r.left(), baixo(r) - 1, w, 1, baixoCor);
    r.adjust(1, 1, -1, -1);
}

void DrawDoubleFrame(QPainter& p, const QRect& r, const Moldura& m)
{
    // Works on a copy because Frame3D shrinks its rectangle; the second call then lands just
    // inside the first.
    QRect q = r;
    Frame3D(p, q, m[0], m[2]);
    Frame3D(p, q, m[1], m[3]);
}

// Softens the three pixels around each corner, not the corner itself, with an even mix of border
// and background. It suits the outline of retanguloArredondado with an ellipse of 4, where these
// pixels have the full border colour and the corner is bare.
void SmoothCorners(QPainter& p, const QRect& r, const QColor& borda, const QColor& fundo)
{
    const QColor c = MixColors(borda, fundo, 50);
    for (const QPoint d : {QPoint(0, 1), QPoint(1, 1), QPoint(1, 0)}) {
        ponto(p, r.left() + d.x(), r.top() + d.y(), c);
        ponto(p, direita(r) - 1 - d.x(), r.top() + d.y(), c);
        ponto(p, r.left() + d.x(), baixo(r) - 1 - d.y(), c);
        ponto(p, direita(r) - 1 - d.x(), baixo(r) - 1 - d.y(), c);
    }
}

// The counterpart of SmoothCorners for a square outline: it mixes the four corner pixels
// themselves.
void CornerPixels(QPainter& p, const QRect& r, const QColor& a, const QColor& b)
{
    const QColor c = MixColors(a, b, 50);
    ponto(p, r.left(), r.top(), c);
    ponto(p, direita(r) - 1, r.top(), c);
    ponto(p, r.left(), baixo(r) - 1, c);
    ponto(p, direita(r) - 1, baixo(r) - 1, c);
}

void DrawCheckMark(QPainter& p, const QRect& r, const QColor& cor)
{
    const int l = r.left();
    const int t = r.top();
    // Three equal strokes, each one row lower, give the mark its thickness. It has a fixed size:
    // columns 2 to 8 from the left edge, rows 3 to 8 from the top.
    for (int i = 1; i <= 3; ++i)
        polilinha(p, {QPoint(l + 2, t + 3 + i), QPoint(l + 4, t + 5 + i), QPoint(l + 9, t + i)}, cor);
}

// Direction 0 points down, 1 up, 2 right and any other value left. The arms are centred on the
// middle of r and are not cut to it.
void DrawChevron(QPainter& p, const QRect& r, int direcao, int tamanho, const QColor& cor)
{
    const int cx = r.left() + r.width() / 2;
    const int cy = r.top() + r.height() / 2;
    // Three nested strokes of growing size start from the same row or column. With size 0 pointing
    // down, they span cx - 3 to cx + 3 at row cy - 1 and narrow to one pixel at cy + 2, nearly a
    // solid triangle; a larger size leaves the middle open.
    for (int b = tamanho + 1; b <= tamanho + 3; ++b) {
        switch (direcao) {
        case 0:
            polilinha(p, {QPoint(cx - b, cy - 1), QPoint(cx, cy - 1 + b), QPoint(cx + b + 1, cy - 2)}, cor);
            break;
        case 1:
            polilinha(p, {QPoint(cx - b, cy + 1), QPoint(cx, cy + 1 - b), QPoint(cx + b + 1, cy + 2)}, cor);
            break;
        case 2:
            polilinha(p, {QPoint(cx - 1, cy - b), QPoint(cx + b - 1, cy), QPoint(cx - 2, cy + b + 1)}, cor);
            break;
        default:
            polilinha(p, {QPoint(cx + 1, cy - b), QPoint(cx - b + 1, cy), QPoint(cx + 2, cy + b + 1)}, cor);
            break;
        }
    }
}

// An invalid pincel draws the outline alone, which DrawButtonFace uses when the face has the
// background colour. The corner pixels cut off are never touched, so what was there before remains
// visible.
void retanguloArredondado(QPainter& p, const QRect& r, int elipse, const QColor& caneta, const QColor& pincel)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (pincel.isValid())
        p.fillRect(r.adjusted(1, 1, -1, -1), pincel);
    // the outline, its corners cut by the ellipse
    const int k = elipse / 4; // pixels cut at each corner: 1 for 4 x 4, 1 for 6 x 6
    const int l = r.left();
    const int t = r.top();
    const int rr = direita(r) - 1;
    const int bb = baixo(r) - 1;
    // For a width of 20 starting at 0 and one pixel cut, this paints 18 pixels, columns 1 to 18.
    // With nothing cut, the lines meet in square corners.
    p.fillRect(l + k, t, rr - l + 1 - 2 * k, 1, caneta);
    p.fillRect(l + k, bb, rr - l + 1 - 2 * k, 1, caneta);
    p.fillRect(l, t + k, 1, bb - t + 1 - 2 * k, caneta);
    p.fillRect(rr, t + k, 1, bb - t + 1 - 2 * k, caneta);
    if (k > 0) {
        // A dot one step inside each corner thickens the bend where the corner pixel is missing.
        ponto(p, l + 1, t + 1, caneta);
        ponto(p, rr - 1, t + 1, caneta);
        ponto(p, l + 1, bb - 1, caneta);
        ponto(p, rr - 1, bb - 1, caneta);
    }
    p.restore();
}

void DrawArrowButton(QPainter& p, const QRect& r, bool habilitado, bool quente, bool pressionado, int direcao,
                     int tamanho)
{
    // Disabled outranks pressed, and pressed outranks hot; the border and the inner frame follow
    // the same order, so the three always match.
    const QColor pincel = !habilitado ? cor(clArrowBtnFaceDisable)
        : pressionado                 ? cor(clArrowBtnFaceShadow)
        : quente                      ? cor(clArrowBtnFaceLight)
                                      : cor(clArrowBtnFace);
    const QColor caneta = !habilitado ? cor(clArrowBtnBorderDisable)
        : pressionado                 ? cor(clArrowBtnBorderShadow)
                                      : cor(clArrowBtnBorder);
    // An ellipse of 2 cuts no pixel, so the outline is square and CornerPixels rounds it by
    // blending the corners with the window colour.
    retanguloArredondado(p, r, 2, caneta, pincel);
    CornerPixels(p, r, caneta, clWindow());
    const QRect q = r.adjusted(1, 1, -1, -1);
    DrawDoubleFrame(p, q,
                    !habilitado ? ArrowFrameDisabled
                        : pressionado ? ArrowFramePressed
                        : quente ? ArrowFrameHot
                                 : ArrowFrameNormal);
    DrawChevron(p, q, direcao, tamanho, habilitado ? cor(clArrow) : cor(clArrowDisable));
}

int CalcTextWidth(const QPainter& p, const QString& texto)
{
    return QFontMetrics(p.font()).horizontalAdvance(texto);
}

// Layout 0 puts the glyph left of the text, 2 above it, 3 below it and any other value right of
// it. The flag centro counts for layout 0 alone; without it the glyph starts 5 pixels from the
// left.
void DrawGlyphAndText(QPainter& p, const QRect& r, const QPixmap& glifo, const QString& texto, int espaco,
                      int layout, bool deslocado, bool centro, const QColor& corTexto)
{
    // Measured in device independent pixels, so a glyph made for a high resolution screen takes
    // its nominal size.
    const QSize tg = glifo.isNull() ? QSize(0, 0) : glifo.deviceIndependentSize().toSize();
    const int gw = tg.width();
    const int gh = tg.height();
    const int tw = texto.isEmpty() ? 0 : CalcTextWidth(p, texto) + 1;
    const int th = QFontMetrics(p.font()).height();
    // The gap exists only between two things; with the glyph or the text missing, the other would
    // otherwise sit off centre.
    const int sp = (texto.isEmpty() || gw == 0) ? 0 : espaco;
    const int w = r.width();
    const int h = r.height();
    int gx, gy, tx, ty;
    switch (layout) {
    case 0:
        // In a width of 75, a glyph of 16, a text of 31 and a gap of 4 start at (75 - 51) / 2 =
        // 12, which puts the text at 32.
        gx = centro ? (w - gw - tw - sp) / 2 : 5;
        gy = (h - gh) / 2;
        tx = gx + gw + sp;
        ty = (h - th) / 2;
        break;
    case 2:
        gx = (w - gw) / 2;
        gy = (h - gh - th - sp) / 2;
        tx = (w - tw) / 2 + (w - tw) % 2;
        ty = gy + gh + sp;
        break;
    case 3:
        gx = (w - gw) / 2;
        ty = (h - gh - th - sp) / 2;
        gy = ty + th + sp;
        tx = (w - tw) / 2;
        break;
    default:
        tx = (w - gw - tw - sp) / 2;
        gx = tx + tw + sp;
        gy = (h - gh) / 2;
        ty = (h - th) / 2;
        break;
    }
    const int d = deslocado ? 1 : 0;
    const QRect rg(r.left() + gx + d, r.top() + gy + d, gw, gh);
    QRect rt = retangulo(r.left() + tx + d, r.top() + ty + d, r.left() + tx + tw + d, r.top() + ty + th + d);
    rt.setLeft(std::max(rt.left(), 3));
    // The text stops 3 pixels before the right edge; what does not fit is shortened with an
    // ellipsis below.
    rt.setRight(std::min(rt.right(), direita(r) - 3 - 1));
    if (gw > 0)
        p.drawPixmap(rg, glifo);
    if (!texto.isEmpty()) {
        p.save();
        p.setPen(corTexto);
        p.drawText(rt, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                   QFontMetrics(p.font()).elidedText(texto, Qt::ElideRight, rt.width(), Qt::TextShowMnemonic));
        p.restore();
    }
}

void DrawButtonFace(QPainter& p, const QRect& r, const QString& texto, const QPixmap& glifo, int layout,
                    const QColor& cor_, int espaco, bool dropDown, bool plano, bool habilitado, bool abaixado,
                    bool pressionado, bool quente, bool centro, const QColor& corTexto)
{
    // A flat button that is disabled or idle takes the background colour cor_ as its face. The
    // mouse press is tested before the held-down state, so pressing a button that is already down
    // still changes its face.
    const QColor pincel = (plano && !habilitado) ? cor_
        : pressionado                           ? MixColors(cor(clBtnFaceShadow), cor(clBtnFaceLight), 50)
        : abaixado                              ? cor(clBtnFaceShadow)
        : (quente || !plano)                    ? cor(clBtnFaceLight)
                                                : cor_;
    const QColor caneta = !plano ? cor(clBtnBorder)
        : !habilitado            ? cor_
        : quente                 ? cor(clBtnBorder)
        : abaixado               ? cor(clBtnGrayText)
                                 : cor_;
    // Equal colours mean there is nothing to show: a flat idle button has both face and border
    // equal to cor_ and paints neither, leaving the background visible. Alpha is ignored in the
    // comparison.
    if (pincel.rgb() != cor_.rgb())
        retanguloArredondado(p, r, 4, caneta, pincel);
    else if (caneta.rgb() != cor_.rgb())
        retanguloArredondado(p, r, 4, caneta, QColor());
    QRect conteudo = r;
    if (dropDown) {
        if (quente) {
            // Two pixels wide, so the frame comes out as a dark line with a light one beside it,
            // an engraved separator.
            QRect sep = retangulo(direita(r) - 14, r.top() + 3, direita(r) - 12, baixo(r) - 2);
            Frame3D(p, sep, cor(clBtnGrayText), clWindow());
        }
        DrawChevron(p, retangulo(direita(r) - 12, r.top() + 3, direita(r) - 4, baixo(r) - 3), 0, 0, cor(clArrow));
        // Reserves 15 pixels for the arrow, so that the glyph and text are centred in what is
        // left.
        conteudo.setRight(direita(r) - 15 - 1);
    }
    // The content moves by a pixel when the button is held down, or pressed with the pointer on
    // it; dragging the pointer off moves it back.
    DrawGlyphAndText(p, conteudo, glifo, texto, espaco, layout, abaixado || (pressionado && quente), centro,
                     habilitado ? corTexto : cor(clBtnGrayText));
    // The inner frame makes the button look raised, so it is left out when disabled, pressed or
    // down. A normal button uses HotFrame under the pointer, a flat one shows FlatFrame only then.
    if (habilitado && !pressionado && !abaixado) {
        const QRect q = r.adjusted(1, 1, -1, -1);
        if ((plano && quente) || (!plano && !quente))
            DrawDoubleFrame(p, q, FlatFrame);
        else if (quente && !plano)
            DrawDoubleFrame(p, q, HotFrame);
    }
    if (!plano || (quente && habilitado))
        SmoothCorners(p, r, cor(clBtnBorder), cor_);
    else if (plano && abaixado && habilitado)
        SmoothCorners(p, r, cor(clBtnGrayText), cor_);
}

// Direction 0 draws a triangle pointing down, 1 one pointing up, and any other value draws
// nothing.
void DrawSortMark(QPainter& p, const QRect& r, int direcao, const QColor& cor)
{
    const int cx = r.left() + r.width() / 2;
    int cy;
    int passo;
    if (direcao == 0) {
        // In a rectangle 20 high, direction 0 has its tip at row 12 and widens up to row 9;
        // direction 1 has its tip at row 8 and widens down to row 11.
        cy = r.top() + 4 + (r.height() - 4) / 2;
        passo = -1;
    } else if (direcao == 1) {
        cy = r.top() + (r.height() - 4) / 2;
        passo = 1;
    } else {
        return;
    }
    // The tip is one pixel at cx - 1, and the rows after it are 3, 5 and 7 pixels wide around the
    // same column.
    ponto(p, cx - 1, cy, cor);
    for (int i = 1; i <= 3; ++i)
        linha(p, cx - i - 1, cy + passo * i, cx + i, cy + passo * i, cor);
}

// Posicao 0 means no image, 1 an image at the left and any other value one at the right;
// alinhamento 0 is left, 2 centred and any other value right. The caller sets the font and the pen
// of p, which give the text its look.
void PaintHeaderCell(QPainter& p, const QRect& r, const QPixmap& imagem, int posicao, const QString& texto,
                     int alinhamento, bool linhaEsq, bool linhaDir, bool pressionado, bool selecionado,
                     const QColor& face)
{
    const int w = r.width() + 1;
    const int h = r.height() + 1;
    if (w <= 1 || h <= 1)
        return;
    // The cell is composed on an image one pixel larger each way, and that extra row and column
    // are not copied to p.
    QImage b(w, h, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::transparent);
    QPainter q(&b);
    // A painter on an image starts with a default font, so the caller's has to be handed over
    // before any text is measured.
    q.setFont(p.font());
    const QColor face2 = pressionado ? MixColors(face, cor(clGridHeaderBorder), 50) : face;
    BandGradient(q, QRect(0, 0, w, h - 3), 1, MixColors(face2, clWindow(), 40), face2);
    const QSize ti = imagem.isNull() ? QSize(0, 0) : imagem.deviceIndependentSize().toSize();
    const int iw = ti.width();
    const int ih = ti.height();
    const int tw = CalcTextWidth(q, texto);
    int x = 3;
    int fimTexto = w - 3;
    QRect ri;
    if (posicao == 0) {
        // The lower limit of 3 keeps a text wider than its cell starting inside the left edge, so
        // that it is shortened at its end.
        x = alinhamento == 0 ? 3 : alinhamento == 2 ? std::max((w - tw) / 2, 3) : std::max(w - 4 - tw, 3);
    } else if (posicao == 1) {
        ri = QRect(3, (h - 3 - ih) / 2, iw, ih);
        x = alinhamento == 0 ? iw + 6 : alinhamento == 2 ? std::max(iw + 6, (w - tw) / 2) : std::max(iw + 6, w - 4 - tw);
    } else {
        ri = QRect(w - 3 - iw, (h - 3 - ih) / 2, iw, ih);
        x = alinhamento == 0 ? 3 : alinhamento == 2 ? std::max((w - tw) / 2, 3) : std::max(w - iw - 4 - tw, 3);
        fimTexto = w - iw - 3;
    }
    if (posicao != 0 && iw > 0)
        q.drawPixmap(ri, imagem);
    if (!texto.isEmpty()) {
        const QRect rt = retangulo(x, 0, fimTexto, h - 3);
        q.setPen(p.pen().color());
        q.drawText(rt, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                   QFontMetrics(q.font()).elidedText(texto, Qt::ElideRight, rt.width()));
    }
    const QColor base = selecionado ? cor(clGridHeaderSelected) : cor(clGridHeaderBorder);
    // In a cell 20 high h is 21, and the three lines fall on rows 17, 18 and 19 with 33, 66 and 99
    // percent of the border colour. They are drawn after the text so that the edge stays whole.
    for (int i = 1; i <= 3; ++i)
        q.fillRect(0, h - 5 + i, w, 1, MixColors(face, base, 33 * i));
    if (linhaEsq)
        q.fillRect(0, 2, 1, h - 7, MixColors(cor(clGridHeaderBorder), clWindow(), 90));
    // Column w - 2 is the last one copied to p, so the separator lies on the right edge of the
    // cell.
    if (linhaDir)
        q.fillRect(w - 2, 2, 1, h - 7, cor(clGridHeaderBorder));
    q.end();
    // the bottom row stays unpainted: it shows what lies under the cell
    p.drawImage(r.topLeft(), b, QRect(0, 0, w - 1, h - 1));
}

} // namespace xpstyle
