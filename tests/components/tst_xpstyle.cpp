// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Flat visual style: the palette, which controls are hooked and when, and
// what the painters leave on screen.
#include "clientdataset.h"
#include "edateed.h"
#include "expstyle.h"
#include "modelodataset.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

using Fabrica = std::function<QWidget*(QWidget* pai)>;

// One palette entry: the name ChangeColor and CorDaPaleta take, and the colour it must have before
// anything changes it.
struct Padrao {
    const char* id;
    QRgb cor;
};

// Serves three tests' needs at once: the expected defaults, the values cleanup writes back, and
// the list mudaCor scans for unwanted changes. A palette entry left out here would keep a test's
// colour for the tests that follow.
const Padrao padroes[] = {
    {"clEditBorder", 0x759DC3}, {"clBtnFaceShadow", 0xE3E3DB}, {"clBtnFaceLight", 0xF4F4EE},
    {"clBtnBorder", 0x003C74}, {"clBtnGrayText", 0xA1A192}, {"clBtnFaceSilver", 0xCDCCDF},
    {"clCheckBorder", 0x1C5180}, {"clCheckMark", 0x21A121}, {"clCheckMarkGrayed", 0x73C172},
    {"clGroupBoxBorder", 0xACA899}, {"clGroupBoxTitle", 0x284DA6}, {"clProgressBorder", 0x686868},
    {"clProgressBackground", 0xFFFFFF}, {"clProgressBar", 0x16AB0B}, {"clArrowBtnBorder", 0xA5B9E7},
    {"clArrowBtnBorderShadow", 0x8592D9}, {"clArrowBtnBorderDisable", 0xE5E5DB}, {"clArrowBtnFace", 0xC1D3FB},
    {"clArrowBtnFaceLight", 0xD2EAFE}, {"clArrowBtnFaceShadow", 0x93ACF2}, {"clArrowBtnFaceDisable", 0xEDEDE6},
    {"clArrow", 0x4D6485}, {"clArrowDisable", 0xC9C9C2}, {"clPageControlBorder", 0x919B9C},
    {"clPageControlFace", 0xF8F7F6}, {"clPageControlTabBorder", 0x91A7B4}, {"clStatusBarBorder", 0x959385},
    {"clGridHeaderFace", 0xE7E5D9}, {"clGridHeaderBorder", 0xB3B1A7}, {"clGridHeaderSelected", 0xE59700},
};

QColor rgb(QRgb v)
{
    // The table's values have no alpha byte; fromRgb ignores alpha and gives an opaque colour, so
    // they compare equal to painted pixels.
    return QColor::fromRgb(v);
}

QColor paleta(const char* id)
{
    return TEvXPStyle::CorDaPaleta(QString::fromLatin1(id));
}

QColor pixel(QWidget* w, QPoint p)
{
    // Renders the widget afresh on each call, so the result reflects its state and palette at that
    // moment. The point is in widget coordinates, which match image pixels only at a device pixel
    // ratio of 1.
    return w->grab().toImage().pixelColor(p);
}

QWidget* comPapel(QWidget* w, const char* classe)
{
    // Gives a plain widget the class name the style looks at, so that a control can be tested by
    // name without its real type.
    w->setProperty("classe", QString::fromLatin1(classe));
    return w;
}

void entra(QWidget* w)
{
    // Delivered straight to the widget, so the hot state does not depend on where the real pointer
    // is.
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)));
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

// Lets a factory travel through a test table's column, which stores values as QVariant. It has to
// stand at global scope, before the first addColumn of that type.
Q_DECLARE_METATYPE(Fabrica)

class TstEvXPStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void paletaPadrao_data();
    void paletaPadrao();
    void mudaCor_data();
    void mudaCor();
    void tiposGanchados_data();
    void tiposGanchados();
    void tagPulada();
    void ativoESegueFormas();
    void ganchoUnicoESaiComControle();
    void ponteiroEEspaco();
    void contornoDoEdit_data();
    void contornoDoEdit();
    void faceDoBotao_data();
    void faceDoBotao();
    void faceDasAbas();
    void marcaDaCaixa();
    void marcaDeOrdem_data();
    void marcaDeOrdem();
    void destaqueDoMenu();

private:
    QWidget* m_form = nullptr;
    TEvXPStyle* m_estilo = nullptr;

    /// A shown form holding the widget, styled by a fresh style.
    QWidget* monta(QWidget* w);
    void novoEstilo();
};

// Leaves the form hidden and without a style: a test first fills it, then shows it, and only then
// creates the style.
void TstEvXPStyle::init()
{
    m_form = new QWidget;
    m_form->setLayout(new QVBoxLayout);
    m_form->resize(300, 200);
}

void TstEvXPStyle::cleanup()
{
    // The hooks are children of the style and go with it, while the controls still exist. The
    // pointer is cleared because the palette tests create no style, and deleting null is harmless.
    delete m_estilo;
    m_estilo = nullptr;
    delete m_form;
    m_form = nullptr;
    // The palette is static and outlives the style, so a colour changed by one test would show up
    // in the next without this.
    for (const Padrao& p : padroes)
        TEvXPStyle::ChangeColor(QString::fromLatin1(p.id), rgb(p.cor));
}

void TstEvXPStyle::novoEstilo()
{
    m_estilo = new TEvXPStyle;
    m_estilo->setSkipTag(99);
    // The style does its first pass from the event loop, not in its constructor; until events are
    // processed gancho would still give null.
    QCoreApplication::processEvents(); // the first pass over the forms
}

// The order matters: the widget is in a visible form before the style is created, so the first
// pass finds it. The same pointer comes back, which lets callers cast it to the type they passed
// in.
QWidget* TstEvXPStyle::monta(QWidget* w)
{
    m_form->layout()->addWidget(w);
    m_form->show();
    novoEstilo();
    return w;
}

// ------------------------------------------------------------------ palette

void TstEvXPStyle::paletaPadrao_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QColor>("cor");
    for (const Padrao& p : padroes)
        QTest::newRow(p.id) << QString::fromLatin1(p.id) << rgb(p.cor);
}

void TstEvXPStyle::paletaPadrao()
{
    QFETCH(QString, id);
    QFETCH(QColor, cor);
    QCOMPARE(TEvXPStyle::CorDaPaleta(id), cor);
}

void TstEvXPStyle::mudaCor_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("muda");
    QTest::newRow("exact") << "clArrow" << true;
    QTest::newRow("last") << "clGridHeaderSelected" << true;
    // Names match exactly. A different case, a trailing blank, an unknown name or an empty one is
    // ignored without an error, and no entry changes.
    QTest::newRow("letter case") << "clarrow" << false;
    QTest::newRow("trailing blank") << "clArrow " << false;
    QTest::newRow("sort mark has no id") << "clSortMark" << false;
    QTest::newRow("empty") << "" << false;
}

void TstEvXPStyle::mudaCor()
{
    QFETCH(QString, id);
    QFETCH(bool, muda);
    const QColor nova(1, 2, 3);
    TEvXPStyle::ChangeColor(id, nova);
    // Goes over the whole palette rather than the one entry, so a change that also spills into a
    // neighbouring colour fails too.
    for (const Padrao& p : padroes) {
        const bool esta = muda && id == QLatin1String(p.id);
        QCOMPARE(paleta(p.id), esta ? nova : rgb(p.cor));
    }
}

// ------------------------------------------------------------------ hooking

void TstEvXPStyle::tiposGanchados_data()
{
    QTest::addColumn<Fabrica>("cria");
    QTest::addColumn<bool>("ganchado");
    // The rows hold factories, not widgets, because the data function runs before init: there is
    // no form yet to be the parent.
    const auto linha = [](const char* nome, Fabrica f, bool g) { QTest::newRow(nome) << f << g; };
    linha("edit", [](QWidget* p) { return new QLineEdit(p); }, true);
    linha("derived edit", [](QWidget* p) { return new TEvDateEdit(p); }, true);
    linha("memo", [](QWidget* p) { return new QPlainTextEdit(p); }, true);
    linha("spin box", [](QWidget* p) { return new QSpinBox(p); }, true);
    linha("combo box", [](QWidget* p) { return new QComboBox(p); }, true);
    linha("push button", [](QWidget* p) { return new QPushButton(p); }, true);
    linha("speed button", [](QWidget* p) { return new QToolButton(p); }, true);
    linha("check box", [](QWidget* p) { return new QCheckBox(p); }, true);
    linha("radio button", [](QWidget* p) { return new QRadioButton(p); }, true);
    linha("group box", [](QWidget* p) { return new QGroupBox(p); }, true);
    linha("page control", [](QWidget* p) { return new QTabWidget(p); }, true);
    linha("grid", [](QWidget* p) { return new QTableView(p); }, true);
    linha("status bar", [](QWidget* p) { return new QStatusBar(p); }, true);
    linha("progress bar", [](QWidget* p) { return new QProgressBar(p); }, true);
    // The classe property counts in both directions: it gets a bare QWidget hooked under a known
    // name, and keeps a real QPushButton out when it names TRzBitBtn. The name must be one the
    // style knows, so TEvDBLookupComboBox is left alone where TDBLookupComboBox is hooked.
    linha("up-down by name", [](QWidget* p) { return comPapel(new QWidget(p), "TEvInternalUpDown"); }, true);
    linha("gauge by name", [](QWidget* p) { return comPapel(new QWidget(p), "TEvGauge"); }, true);
    linha("lookup combo by name", [](QWidget* p) { return comPapel(new QWidget(p), "TDBLookupComboBox"); }, true);
    linha("lookup combo renamed", [](QWidget* p) { return comPapel(new QWidget(p), "TEvDBLookupComboBox"); }, false);
    linha("pack button", [](QWidget* p) { return comPapel(new QPushButton(p), "TRzBitBtn"); }, false);
    linha("label", [](QWidget* p) { return new QLabel(p); }, false);
    linha("slider", [](QWidget* p) { return new QSlider(p); }, false);
    linha("panel", [](QWidget* p) { return new QFrame(p); }, false);
}

void TstEvXPStyle::tiposGanchados()
{
    QFETCH(Fabrica, cria);
    QFETCH(bool, ganchado);
    QWidget* w = monta(cria(m_form));
    QCOMPARE(TEvXPStyle::gancho(w) != nullptr, ganchado);
    // the inner widgets of a control are parts of it, never hooked
    for (QWidget* dentro : w->findChildren<QWidget*>())
        if (!qobject_cast<TEvBtnDateEdit*>(dentro))
            QVERIFY2(!TEvXPStyle::gancho(dentro), dentro->metaObject()->className());
    // the date edit's calendar button is a speed button of the form
    if (auto* data = qobject_cast<TEvDateEdit*>(w))
        QVERIFY(TEvXPStyle::gancho(data->botao()));
    QVERIFY(!TEvXPStyle::gancho(m_form));
}

void TstEvXPStyle::tagPulada()
{
    auto* painel = new QFrame(m_form);
    // A skipped container takes its contents with it: the edit inside has tag 0, not 99, and must
    // still go without a hook.
    painel->setProperty("tag", 99);
    auto* dentro = new QLineEdit(painel);
    dentro->setProperty("tag", 0);
    auto* marcado = new QToolButton(m_form);
    marcado->setProperty("tag", 99);
    auto* livre = new QLineEdit(m_form);
    m_form->layout()->addWidget(painel);
    m_form->layout()->addWidget(marcado);
    m_form->layout()->addWidget(livre);
    m_form->show();
    novoEstilo();
    QVERIFY(!TEvXPStyle::gancho(dentro));
    QVERIFY(!TEvXPStyle::gancho(marcado));
    QVERIFY(TEvXPStyle::gancho(livre));
    // with SkipTag 0 nothing is skipped
    m_estilo->setSkipTag(0);
    // The earlier skip is not remembered: another pass over the same form hooks the controls it
    // had passed over.
    m_estilo->InitControls(m_form);
    QVERIFY(TEvXPStyle::gancho(dentro));
    QVERIFY(TEvXPStyle::gancho(marcado));
}

void TstEvXPStyle::ativoESegueFormas()
{
    auto* antes = new QLineEdit(m_form);
    m_form->layout()->addWidget(antes);
    m_form->show();
    // Built here and not through novoEstilo, because it has to be inactive before the first pass
    // runs from the event loop.
    m_estilo = new TEvXPStyle;
    m_estilo->setActive(false);
    QCoreApplication::processEvents();
    QVERIFY(!TEvXPStyle::gancho(antes));

    // inactive: a form shown now is not followed
    QWidget outra;
    auto* editOutra = new QLineEdit(&outra);
    outra.show();
    QVERIFY(!TEvXPStyle::gancho(editOutra));

    // active again: every form there is gets styled
    m_estilo->setActive(true);
    // No events are processed between the call and the checks: activating styles the existing
    // forms before it returns. The same holds below for a form being shown.
    QVERIFY(TEvXPStyle::gancho(antes));
    QVERIFY(TEvXPStyle::gancho(editOutra));

    // a form first shown while active is styled at its showing
    QWidget nova;
    auto* editNova = new QLineEdit(&nova);
    nova.show();
    QVERIFY(TEvXPStyle::gancho(editNova));

    // inactive after styling: what is styled stays, new forms are left alone
    m_estilo->setActive(false);
    QVERIFY(TEvXPStyle::gancho(editNova));
    QWidget depois;
    auto* editDepois = new QLineEdit(&depois);
    depois.show();
    QVERIFY(!TEvXPStyle::gancho(editDepois));
}

void TstEvXPStyle::ganchoUnicoESaiComControle()
{
    auto* e = static_cast<QLineEdit*>(monta(new QLineEdit));
    // Other controls of the form may have hooks too, so the test compares counts before and after
    // instead of expecting exactly one.
    const qsizetype ganchos = m_estilo->findChildren<THookWindowProc*>().size();
    QPointer<THookWindowProc> h = TEvXPStyle::gancho(e);
    m_estilo->InitControls(m_form);
    QCOMPARE(m_estilo->findChildren<THookWindowProc*>().size(), ganchos);
    QCOMPARE(TEvXPStyle::gancho(e), h.data());
    delete e;
    // Runs deletions that were put off with deleteLater, so that the hook is really gone when the
    // guarded pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(h.isNull());
    QCOMPARE(m_estilo->findChildren<THookWindowProc*>().size(), ganchos - 1);
}

void TstEvXPStyle::ponteiroEEspaco()
{
    auto* b = static_cast<QPushButton*>(monta(new QPushButton(QStringLiteral("OK"))));
    THookWindowProc* h = TEvXPStyle::gancho(b);
    QVERIFY(h);
    // a disabled control under the pointer is not hot; disabling clears it
    b->setEnabled(false);
    // The pointer enters while the button is disabled, so the hot flag must stay off. Later it is
    // disabled while hot, and the flag must fall although no leave event is sent.
    entra(b);
    QVERIFY(!h->FMouseOver);
    b->setEnabled(true);
    entra(b);
    QVERIFY(h->FMouseOver);
    b->setEnabled(false);
    QVERIFY(!h->FMouseOver);
    b->setEnabled(true);
    // the space bar holds the pressed look until it comes up
    QTest::keyPress(b, Qt::Key_Space);
    // The keyboard and the mouse have separate flags, FPressed for the space bar and FLButtonDown
    // for the left button, and each must be cleared by its own release.
    QVERIFY(h->FPressed);
    QTest::keyRelease(b, Qt::Key_Space);
    QVERIFY(!h->FPressed);
    QTest::mousePress(b, Qt::LeftButton);
    QVERIFY(h->FLButtonDown);
    QTest::mouseRelease(b, Qt::LeftButton);
    QVERIFY(!h->FLButtonDown);
}

// ------------------------------------------------------------------ painting

void TstEvXPStyle::contornoDoEdit_data()
{
    QTest::addColumn<bool>("moldura");
    QTest::addColumn<QColor>("corNova");
    QTest::newRow("outline") << true << QColor();
    QTest::newRow("changed colour") << true << QColor(Qt::red);
    QTest::newRow("no border") << false << QColor();
}

void TstEvXPStyle::contornoDoEdit()
{
    QFETCH(bool, moldura);
    QFETCH(QColor, corNova);
    auto* e = static_cast<QLineEdit*>(monta(new QLineEdit));
    // The frame and the colour change after the hook is in place, so the painter has to read both
    // when it paints, not when it hooks.
    e->setFrame(moldura);
    if (corNova.isValid())
        TEvXPStyle::ChangeColor(QStringLiteral("clEditBorder"), corNova);
    const QColor borda = corNova.isValid() ? corNova : paleta("clEditBorder");
    // Halfway down the left edge, away from the corners. The next pixel inwards must already be
    // the base colour, which proves the outline is one pixel wide.
    const QPoint meio(0, e->height() / 2);
    if (moldura) {
        QCOMPARE(pixel(e, meio), borda);
        QCOMPARE(pixel(e, meio + QPoint(1, 0)), e->palette().color(QPalette::Base));
        QCOMPARE(pixel(e, QPoint(e->width() / 2, e->height() - 1)), borda);
    } else {
        QVERIFY(pixel(e, meio) != borda);
    }
}

void TstEvXPStyle::faceDoBotao_data()
{
    QTest::addColumn<int>("modo"); // 0 at rest, 1 hot, 2 pressed by the mouse, 3 held by the space bar
    QTest::addColumn<int>("linha");
    QTest::addColumn<QColor>("cor");
    // The rows are counted from the button's top: 0 is the outline, 1 the hot frame, 2 the first
    // row of the face, still above the caption.
    QTest::newRow("at rest") << 0 << 2 << QColor(Qt::white);
    QTest::newRow("hot frame") << 1 << 1 << rgb(0xFEDD95);
    QTest::newRow("pressed") << 2 << 2 << paleta("clBtnFaceSilver");
    QTest::newRow("space bar") << 3 << 2 << paleta("clBtnFaceSilver");
    QTest::newRow("outline") << 0 << 0 << paleta("clBtnBorder");
}

void TstEvXPStyle::faceDoBotao()
{
    QFETCH(int, modo);
    QFETCH(int, linha);
    QFETCH(QColor, cor);
    auto* b = new QPushButton(QStringLiteral("Gravar"));
    b->setFocusPolicy(Qt::NoFocus); // no focus frame
    b->setMinimumHeight(24);
    monta(b);
    // A mouse press is made with the pointer inside, so mode 2 also shows that the pressed face
    // wins over the hot one. The space bar needs no pointer, and QTest sends the key to the button
    // although it takes no focus.
    if (modo == 1 || modo == 2)
        entra(b);
    if (modo == 2)
        QTest::mousePress(b, Qt::LeftButton);
    if (modo == 3)
        QTest::keyPress(b, Qt::Key_Space);
    QCOMPARE(pixel(b, QPoint(b->width() / 2, linha)), cor);
    if (modo == 2)
        QTest::mouseRelease(b, Qt::LeftButton);
}

void TstEvXPStyle::faceDasAbas()
{
    auto* abas = static_cast<QTabWidget*>(monta(new QTabWidget));
    abas->addTab(new QWidget, QStringLiteral("Geral"));
    abas->addTab(new QWidget, QStringLiteral("Fontes"));
    abas->setCurrentIndex(0);
    QTabBar* barra = abas->tabBar();
    const QRect ativa = barra->tabRect(0);
    const QRect outra = barra->tabRect(1);
    const QImage img = barra->grab().toImage();
    // Four pixels in from the tab's left edge is past its border and short of its caption, so the
    // sample is the bare face.
    QCOMPARE(img.pixelColor(ativa.left() + 4, ativa.center().y()), paleta("clPageControlFace"));
    QCOMPARE(img.pixelColor(outra.left() + 4, outra.center().y()), paleta("clBtnFaceLight"));
    // the active tab's top strip is orange; the other's top is its border
    QCOMPARE(img.pixelColor(ativa.center().x(), ativa.top() + 1), rgb(0xF9B73B));
    QCOMPARE(img.pixelColor(outra.center().x(), outra.top()), paleta("clPageControlTabBorder"));
    // the page control takes its face colour
    QCOMPARE(abas->palette().color(QPalette::Window), paleta("clPageControlFace"));
}

void TstEvXPStyle::marcaDaCaixa()
{
    auto* c = static_cast<QCheckBox*>(monta(new QCheckBox(QStringLiteral("Ativo"))));
    c->setChecked(true);
    // the tick keeps its own green whatever the palette says
    TEvXPStyle::ChangeColor(QStringLiteral("clCheckMark"), Qt::red);
    // The box is 13 pixels high, centred and raised by one. With a height of 21, topo is (21 - 13)
    // / 2 - 1 = 3: the border is sampled at (0, 9) and the tick at (3, 8).
    const int topo = (c->height() - 13) / 2 - 1;
    const QImage img = c->grab().toImage();
    QCOMPARE(img.pixelColor(0, topo + 6), paleta("clCheckBorder"));
    QCOMPARE(img.pixelColor(1 + 2, topo + 1 + 4), rgb(0x21A121));
}

void TstEvXPStyle::marcaDeOrdem_data()
{
    // A "-" in camposDesc means no named index, so the sort comes from camposIndice. An empty
    // camposDesc still creates the index, with no descending field, and must give the ascending
    // mark.
    QTest::addColumn<QString>("camposIndice");
    QTest::addColumn<QString>("camposDesc"); // a named index over CODIGO, descending on these
    QTest::addColumn<int>("estado"); // 0 no mark, 1 pointing down, 2 pointing up
    QTest::newRow("not sorted") << "" << "-" << 0;
    QTest::newRow("index fields") << "CODIGO" << "-" << 1;
    QTest::newRow("index fields, other case") << "codigo" << "-" << 1;
    QTest::newRow("other field") << "NOME" << "-" << 0;
    QTest::newRow("named ascending") << "" << "" << 1;
    QTest::newRow("named descending") << "" << "CODIGO" << 2;
}

void TstEvXPStyle::marcaDeOrdem()
{
    QFETCH(QString, camposIndice);
    QFETCH(QString, camposDesc);
    QFETCH(int, estado);
    ClientDataSet ds;
    CampoDef codigo;
    codigo.nome = QStringLiteral("CODIGO");
    codigo.tipo = TipoCampo::Inteiro;
    CampoDef nome;
    nome.nome = QStringLiteral("NOME");
    nome.tamanho = 20;
    ds.definirCampos({codigo, nome});
    ds.criarDataSet();
    if (camposDesc != QLatin1String("-")) {
        ds.adicionarIndice(QStringLiteral("idx"), QStringLiteral("CODIGO"), camposDesc);
        ds.setIndice(QStringLiteral("idx"));
    } else {
        ds.setCamposIndice(camposIndice);
    }
    auto* grade = new QTableView;
    grade->setModel(new ModeloDataSet(&ds, grade));
    monta(grade);
    QHeaderView* titulos = grade->horizontalHeader();
    const QImage img = titulos->viewport()->grab().toImage();
    // the rows of the mark in the first title, from its top
    QList<int> largura;
    for (int y = 0; y < img.height(); ++y) {
        int n = 0;
        for (int x = 0; x < titulos->sectionSize(0); ++x)
            n += img.pixelColor(x, y) == rgb(0x64A1C9) ? 1 : 0;
        if (n > 0)
            largura.append(n);
    }
    delete grade; // before the dataset it shows
    if (estado == 0) {
        QVERIFY(largura.isEmpty());
        return;
    }
    QCOMPARE(largura.size(), 4);
    QCOMPARE(estado == 1 ? largura.constFirst() : largura.constLast(), 7);
    QCOMPARE(estado == 1 ? largura.constLast() : largura.constFirst(), 1);
}

void TstEvXPStyle::destaqueDoMenu()
{
    QMainWindow janela;
    QMenu* arquivo = janela.menuBar()->addMenu(QStringLiteral("&Arquivo"));
    QAction* abrir = arquivo->addAction(QStringLiteral("Abrir"));
    QAction* sair = arquivo->addAction(QStringLiteral("Sair"));
    // It has no parent and is not in the menu bar, so its item height is the measure for the
    // styled menu, whose items must be exactly 5 pixels taller.
    QMenu simples; // the same items, drawn as the application draws them
    simples.addAction(QStringLiteral("Abrir"));
    janela.show();
    novoEstilo();
    QCOMPARE(arquivo->style(), janela.menuBar()->style());

    arquivo->popup(QPoint(0, 0));
    simples.popup(QPoint(0, 0));
    arquivo->setActiveAction(abrir);
    const QRect ga = arquivo->actionGeometry(abrir);
    const QRect gs = arquivo->actionGeometry(sair);
    QCOMPARE(ga.height(), simples.actionGeometry(simples.actions().constFirst()).height() + 5);
    const QImage img = arquivo->grab().toImage();
    // Near the item's right end and just below its top, clear of both caption and frame. The same
    // spot in the item that is not active must keep the application's base colour.
    QCOMPARE(img.pixelColor(ga.right() - 3, ga.top() + 2), rgb(0xFFEEC2));
    QCOMPARE(img.pixelColor(ga.left(), ga.center().y()), rgb(0x000080));
    QCOMPARE(img.pixelColor(gs.right() - 3, gs.top() + 2), QApplication::palette().color(QPalette::Base));
    arquivo->hide();
    simples.hide();
}

QTEST_MAIN(TstEvXPStyle)
#include "tst_xpstyle.moc"
