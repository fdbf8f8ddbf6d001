// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Inside the flat style: the palette by index, the kinds of control it
// knows, the shared drawing primitives and the painters.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

#include <array>

class QHeaderView;
class QPainter;
class QStyleOptionMenuItem;
class QTabBar;
class QWidget;
class THookWindowProc;

namespace xpstyle {

/// The palette, in the order of its Ids.
enum Cor : int {
    clEditBorder, clBtnFaceShadow, clBtnFaceLight, clBtnBorder, clBtnGrayText, clBtnFaceSilver,
    clCheckBorder, clCheckMark, clCheckMarkGrayed, clGroupBoxBorder, clGroupBoxTitle,
    clProgressBorder, clProgressBackground, clProgressBar, clArrowBtnBorder, clArrowBtnBorderShadow,
    clArrowBtnBorderDisable, clArrowBtnFace, clArrowBtnFaceLight, clArrowBtnFaceShadow,
    clArrowBtnFaceDisable, clArrow, clArrowDisable, clPageControlBorder, clPageControlFace,
    clPageControlTabBorder, clStatusBarBorder, clGridHeaderFace, clGridHeaderBorder,
    clGridHeaderSelected, NumCores
};
QColor cor(Cor c);

/// The system colours the painters use.
QColor clWindow();
QColor clMenuText();
QColor clBtnShadow();
QColor clGrayText();

/// The kinds of control the style hooks, in the order the painters are
/// chosen; Nenhum is a control left alone.
enum class Tipo {
    Nenhum, Edit, ListView, DBGrid, BitBtn, Button, SpeedButton, ToolButton, CheckBox, Radio,
    GroupBox, UpDown, Progress, LookupCombo, PageControl, Combo, StatusBar, Header
};
Tipo tipoControle(const QWidget* w);
/// The class a control stands for: its role in the screens when it has
/// one, else its own class.
QString classeDe(const QWidget* w);

/// Four colours: outer top-left, inner top-left, outer bottom-right, inner
/// bottom-right.
using Moldura = std::array<QColor, 4>;
extern const Moldura FocusFrame, HotFrame, TabFrame, FlatFrame, CheckFrame, ArrowFrameNormal,
    ArrowFrameHot, ArrowFramePressed, ArrowFrameDisabled;

// Rectangles: right and bottom edges exclusive, as QRect(QPoint, QPoint)
// is not; the helpers below take Left, Top, Right, Bottom.
QRect retangulo(int l, int t, int r, int b);
/// The exclusive right and bottom edges.
inline int direita(const QRect& r)
{
    return r.left() + r.width();
}
inline int baixo(const QRect& r)
{
    return r.top() + r.height();
}

QColor MixColors(const QColor& a, const QColor& b, int percent);
void BandGradient(QPainter& p, const QRect& r, int direcao, const QColor& de, const QColor& para);
/// One-pixel frame on the outermost pixels of r; r shrinks by one.
void Frame3D(QPainter& p, QRect& r, const QColor& cima, const QColor& baixo);
void DrawDoubleFrame(QPainter& p, const QRect& r, const Moldura& m);
void SmoothCorners(QPainter& p, const QRect& r, const QColor& borda, const QColor& fundo);
void CornerPixels(QPainter& p, const QRect& r, const QColor& a, const QColor& b);
void DrawCheckMark(QPainter& p, const QRect& r, const QColor& cor);
void DrawChevron(QPainter& p, const QRect& r, int direcao, int tamanho, const QColor& cor);
void DrawArrowButton(QPainter& p, const QRect& r, bool habilitado, bool quente, bool pressionado, int direcao,
                     int tamanho);
int CalcTextWidth(const QPainter& p, const QString& texto);
void DrawGlyphAndText(QPainter& p, const QRect& r, const QPixmap& glifo, const QString& texto, int espaco,
                      int layout, bool deslocado, bool centro, const QColor& corTexto);
void DrawButtonFace(QPainter& p, const QRect& r, const QString& texto, const QPixmap& glifo, int layout,
                    const QColor& cor, int espaco, bool dropDown, bool plano, bool habilitado, bool abaixado,
                    bool pressionado, bool quente, bool centro, const QColor& corTexto);
void DrawSortMark(QPainter& p, const QRect& r, int direcao, const QColor& cor);
void PaintHeaderCell(QPainter& p, const QRect& r, const QPixmap& imagem, int posicao, const QString& texto,
                     int alinhamento, bool linhaEsq, bool linhaDir, bool pressionado, bool selecionado,
                     const QColor& face);
/// The fill of a rounded rectangle with the given corner ellipse, outline in the pen.
void retanguloArredondado(QPainter& p, const QRect& r, int elipse, const QColor& caneta, const QColor& pincel);

// The painters, run by the hook after the control painted (a speed button
// and the parts of grids, headers and tab bars are painted by them alone).
void PaintFlatEdit(THookWindowProc* h, QPainter& p);
void PaintFlatCombo(THookWindowProc* h, QPainter& p);
void PaintFlatLookupCombo(THookWindowProc* h, QPainter& p);
void PaintFlatUpDown(THookWindowProc* h, QPainter& p);
void PaintFlatPushButton(THookWindowProc* h, QPainter& p, bool bitmap);
void PaintFlatSpeedButton(THookWindowProc* h, QPainter& p);
void PaintFlatToolButton(THookWindowProc* h, QPainter& p);
void PaintFlatCheckBox(THookWindowProc* h, QPainter& p);
void PaintFlatRadio(THookWindowProc* h, QPainter& p);
void PaintFlatGroupBox(THookWindowProc* h, QPainter& p);
void PaintFlatProgress(THookWindowProc* h, QPainter& p);
void PaintFlatGrid(THookWindowProc* h, QPainter& p);
void PaintFlatListView(THookWindowProc* h, QPainter& p);
void PaintFlatPageControl(THookWindowProc* h, QPainter& p);
void PaintFlatStatusBar(THookWindowProc* h, QPainter& p);
/// The title row (horizontal header) or indicator column (vertical header)
/// of a data grid, or the corner above the indicator column.
void PaintGridParte(THookWindowProc* h, QWidget* parte, QPainter& p);
void PaintHeaderWindow(QHeaderView* janela, QPainter& p);
void PaintPageTabs(THookWindowProc* h, QTabBar* barra, QPainter& p);
void PaintSizeGrip(QWidget* grip, QPainter& p);

/// A menu entry (menu-bar item or item of a drop-down or pop-up menu).
void DrawMenuEntry(QPainter& p, const QStyleOptionMenuItem& item, bool barra, const QWidget* w);

} // namespace xpstyle
