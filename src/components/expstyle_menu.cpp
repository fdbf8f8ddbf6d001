// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Menu drawing of the flat style: menu-bar items on the window colour with
// a coloured gradient under the pointer or while their menu is open; items
// of drop-down and pop-up menus with an image column, a light highlight in
// a dark-blue frame, check boxes, grey images when disabled, bold default
// items and right-aligned shortcuts.
#include "expstyle_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace xpstyle {

namespace {

const QColor azulEscuro(0x00, 0x00, 0x80);
const QColor colunaImagem(0x87, 0xAD, 0xE4);

/// The grey of one colour: the mean of its channels plus the lightness,
/// never above 246.
QColor GrayColor(const QColor& c, int claridade)
{
    int v = (c.red() + c.green() + c.blue()) / 3 + claridade;
    if (v >= 246)
        v = 246;
    return QColor(v, v, v);
}

/// Every pixel made grey; a run of one colour is converted once.
QImage GrayBitmap(const QImage& origem, int claridade)
{
    QImage img = origem.convertToFormat(QImage::Format_ARGB32);
    QRgb anterior = 0;
    QRgb cinza = 0;
    bool temAnterior = false;
    for (int y = 0; y < img.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb px = linha[x];
            if (!temAnterior || px != anterior) {
                const QColor g = GrayColor(QColor::fromRgb(px), claridade);
                cinza = qRgba(g.red(), g.green(), g.blue(), qAlpha(px));
                anterior = px;
                temAnterior = true;
            }
            linha[x] = cinza;
        }
    }
    return img;
}

} // namespace

void DrawMenuEntry(QPainter& p, const QStyleOptionMenuItem& item, bool barra, const QWidget* w)
{
    const QRect a = item.rect;
    const bool comImagem = !item.icon.isNull();
    const int b = (barra && !comImagem) ? 0 : 24;
    const QRect coluna = retangulo(a.left(), a.top(), a.left() + b, a.top() + a.height());
    QRect texto = retangulo(a.left() + b, a.top(), a.left() + a.width(), a.top() + a.height());
    const bool destacado = item.state & QStyle::State_Selected;
    const bool aberto = item.state & QStyle::State_Sunken; // the bar item whose menu is open
    const bool habilitado = item.state & QStyle::State_Enabled;

    p.fillRect(a, clWindow());
    if (barra)
        p.fillRect(coluna, clWindow());
    else
        BandGradient(p, coluna, 3, clWindow(), colunaImagem);

    if (destacado) {
        QRect q = a;
        Frame3D(p, q, azulEscuro, azulEscuro);
        if (barra && !aberto)
            BandGradient(p, q, 1, MixColors(clWindow(), QColor(0xFF, 0xD4, 0x97), 25), QColor(0xFF, 0xD4, 0x97));
        else if (barra)
            BandGradient(p, q, 1, MixColors(clWindow(), colunaImagem, 25), colunaImagem);
        else
            p.fillRect(q, QColor(0xFF, 0xEE, 0xC2));
    }

    if (item.checked && !barra) {
        QRect c = coluna.adjusted(3, 3, -3, -3);
        p.fillRect(c, destacado ? QColor(0xFE, 0x80, 0x3E) : QColor(0xFF, 0xC0, 0x6F));
        QRect borda = c;
        Frame3D(p, borda, azulEscuro, azulEscuro);
        const int dx = (c.width() - 9) / 2;
        const int dy = (c.height() - 10) / 2;
        c.adjust(dx, dy, -dx, -dy);
        DrawCheckMark(p, c, Qt::black);
    }

    if (comImagem) {
        QPixmap g = item.icon.pixmap(16, 16);
        if (!habilitado)
            g = QPixmap::fromImage(GrayBitmap(g.toImage(), 20));
        DrawGlyphAndText(p, coluna, g, QString(), 0, 0, false, true, clMenuText());
    }

    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        const int y = (texto.top() + texto.top() + texto.height()) / 2;
        p.fillRect(retangulo(texto.left() + 6, y, texto.left() + texto.width(), y + 1), QColor(0x6A, 0x8C, 0xCB));
        return;
    }

    QFont f = item.font;
    f.setBold(item.menuItemType == QStyleOptionMenuItem::DefaultItem);
    f.setItalic(false);
    f.setUnderline(false);
    p.setFont(f);
    p.setPen(habilitado ? clMenuText() : clGrayText());
    texto.adjust(6, 0, -6, 0);
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    const QString legenda = tab < 0 ? item.text : item.text.left(tab);
    const int comMarca = (w && w->style()->styleHint(QStyle::SH_UnderlineShortcut, &item, w)) ? Qt::TextShowMnemonic
                                                                                                : Qt::TextHideMnemonic;
    p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | comMarca, legenda);
    if (!barra && tab >= 0)
        p.drawText(texto, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, item.text.mid(tab + 1));
    // the arrow of an item with a sub-menu, which the platform draws beside owner-drawn items
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        DrawChevron(p, retangulo(texto.left() + texto.width(), a.top(), a.left() + a.width(), a.top() + a.height()), 2,
                    0, habilitado ? clMenuText() : clGrayText());
}

} // namespace xpstyle
