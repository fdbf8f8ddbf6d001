// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "pesqunidadeorc.h"

#include "clientdataset.h"
#include "funcoes.h"
#include "modelodataset.h"
#include "unidadesorcamentarias.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

// Provides the striped grid painting, the search-list form and the budget-unit picker built on it.
// A derived form creates its dataset and binds it with ligarDataSet; the search button then passes
// the typed text and option to the derived executarPesquisa, which refills that dataset. Dataset
// and grid follow each other: navigation buttons move the dataset and the grid's row follows,
// while a row chosen in the grid moves the dataset. Positions count from 1 and rows from 0, and
// each side acts only on a difference, which stops the two from triggering each other without end.
TFrmPesqUnidadeOrc* FrmPesqUnidadeOrc = nullptr;

// ------------------------------------------------------------------ painting

PinturaListras::PinturaListras(QColor impar, QColor par, QColor destaque, QObject* dono)
    : QStyledItemDelegate(dono), m_impar(impar), m_par(par), m_destaque(destaque)
{
}

// The highlight wins over the stripes. Otherwise row 0 is record 1 and takes the odd colour, row 1
// is record 2 and takes the even one.
void PinturaListras::paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const
{
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    const bool destacada = (o.state & QStyle::State_Selected) || (o.state & QStyle::State_HasFocus);
    const QColor fundo = destacada ? m_destaque : ((indice.row() + 1) % 2 == 1 ? m_impar : m_par);
    // The colour is laid down first, because the base paint draws the text on top of it.
    pintor->fillRect(o.rect, fundo);
    // Cleared once the colour is chosen; left set, they would make the style draw its own
    // selection colour and focus mark over the fill.
    o.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    o.backgroundBrush = fundo;
    o.palette.setColor(QPalette::Text, Qt::black);
    QStyledItemDelegate::paint(pintor, o, indice);
}

// Steps in only for tooltips over a valid cell whose text is cut; the rest goes to the base
// delegate.
bool PinturaListras::helpEvent(QHelpEvent* evento, QAbstractItemView* vista, const QStyleOptionViewItem& opcao,
                               const QModelIndex& indice)
{
    if (evento->type() != QEvent::ToolTip || !indice.isValid())
        return QStyledItemDelegate::helpEvent(evento, vista, opcao, indice);
    QStyleOptionViewItem o = opcao;
    initStyleOption(&o, indice);
    // the cell's room for text: its width less the margins the item keeps
    // on either side
    const int margem = vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 1;
    // With a margin of 3, a text 95 pixels wide needs 101 and shows a tooltip in a cell of 100,
    // while one of 94 just fits and does not.
    if (!o.text.isEmpty() && o.fontMetrics.horizontalAdvance(o.text) + 2 * margem > o.rect.width()) {
        // Giving the cell's rectangle makes the tooltip vanish when the mouse leaves that cell.
        QToolTip::showText(evento->globalPos(), o.text, vista, vista->visualRect(indice));
        return true;
    }
    return QStyledItemDelegate::helpEvent(evento, vista, opcao, indice);
}

// ------------------------------------------------------------------- layout

namespace {
// Push buttons in a dialog are auto-default unless told otherwise, and one of them would then
// react to Enter. Switching that off leaves Enter to the edit's returnPressed and to the grid's
// event filter.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    papelWidget(b, "TBitBtn");
    return b;
}
} // namespace

TFrmPesquisaLista::TFrmPesquisaLista(QWidget* dono) : QDialog(dono)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    auto* barra = new QHBoxLayout;
    RadioGroup1 = new QGroupBox(QStringLiteral(" Opções de Pesquisa: "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    papelWidget(RadioGroup1, "TRadioGroup");
    opcoes = new QButtonGroup(this);
    auto* colunas = new QHBoxLayout(RadioGroup1);
    const QStringList legendas{QStringLiteral("&1- Código"), QStringLiteral("&2- Começa com"),
                               QStringLiteral("&3- Contém")};
    // The loop index becomes the button's id, and that id is the option number handed to
    // executarPesquisa. The caption "&1- Código" therefore has id 0, and reordering the captions
    // would change what each search does.
    for (int i = 0; i < legendas.size(); ++i) {
        auto* r = new QRadioButton(legendas[i], RadioGroup1);
        r->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        opcoes->addButton(r, i);
        colunas->addWidget(r);
    }
    // The group is exclusive, so with one button checked from the start there is always a selected
    // option.
    opcoes->button(1)->setChecked(true);
    barra->addWidget(RadioGroup1, 1);
    MaskEdit1 = new QLineEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    papelWidget(MaskEdit1, "TMaskEdit");
    QPalette p = MaskEdit1->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // clInfoBk
    MaskEdit1->setPalette(p);
    barra->addWidget(MaskEdit1, 1);
    BitBtn3 = botao(this, "BitBtn3", QStringLiteral("&Pesquisar"));
    barra->addWidget(BitBtn3);
    layout->addLayout(barra);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    papelWidget(DBGrid1, "TDBGrid");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setItemDelegate(
        new PinturaListras(QColor(0xEF, 0xEF, 0xE6), QColor(0xF7, 0xF7, 0xEF), QColor(0xF7, 0xDE, 0x9C), DBGrid1));
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    BitBtn1 = botao(this, "BitBtn1", QStringLiteral("&OK"));
    BitBtn2 = botao(this, "BitBtn2", QStringLiteral("&Voltar"));
    BitBtn5 = botao(this, "BitBtn5", QStringLiteral("|<"));
    BitBtn6 = botao(this, "BitBtn6", QStringLiteral("<"));
    BitBtn7 = botao(this, "BitBtn7", QStringLiteral(">"));
    BitBtn8 = botao(this, "BitBtn8", QStringLiteral(">|"));
    for (auto* b : {BitBtn5, BitBtn6, BitBtn7, BitBtn8})
        baixo->addWidget(b);
    baixo->addStretch();
    baixo->addWidget(BitBtn1);
    baixo->addWidget(BitBtn2);
    layout->addLayout(baixo);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    Painel0 = new QLabel(StatusBar1);
    Painel1 = new QLabel(StatusBar1);
    StatusBar1->addWidget(Painel0, 1);
    StatusBar1->addWidget(Painel1, 1);
    layout->addWidget(StatusBar1);

    // idClicked follows user clicks, not setChecked, so setOpcao does not move the focus.
    connect(opcoes, &QButtonGroup::idClicked, this, [this] { MaskEdit1->setFocus(); });
    connect(MaskEdit1, &QLineEdit::returnPressed, BitBtn3, &QPushButton::click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmPesquisaLista::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmPesquisaLista::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmPesquisaLista::BitBtn2Click);
    // The numbers passed to navegar are those in the buttons' names, not positions or steps.
    connect(BitBtn5, &QPushButton::clicked, this, [this] { navegar(5); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { navegar(6); });
    connect(BitBtn7, &QPushButton::clicked, this, [this] { navegar(7); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { navegar(8); });
    connect(DBGrid1, &QTableView::doubleClicked, this, &TFrmPesquisaLista::BitBtn1Click);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmPesquisaLista::tituloClicado);
    resize(640, 440);
}

// Meant to be called once, from the derived constructor, after the dataset exists: each call makes
// another model and another set of connections. Fields and titles pair up by position.
void TFrmPesquisaLista::ligarDataSet(ClientDataSet* ds, const QStringList& campos, const QStringList& titulos)
{
    m_ds = ds;
    DataSource1 = new ModeloDataSet(ds, this);
    DataSource1->setColunas(campos, titulos);
    DBGrid1->setModel(DataSource1);
    // the name is what the user looks for: it takes the width the codes
    // leave, instead of a fixed hundred pixels cut mid-word
    // (the sections are made again whenever the dataset opens)
    QHeaderView* cab = DBGrid1->horizontalHeader();
    cab->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Looked up by field name, not title: column 2 in the agent picker, 1 in the unit picker.
    // Without a NOME field the result is -1 and no column is stretched.
    const int nome = int(campos.indexOf(QStringLiteral("NOME")));
    const auto estica = [cab, nome] {
        if (nome >= 0 && nome < cab->count())
            cab->setSectionResizeMode(nome, QHeaderView::Stretch);
    };
    connect(cab, &QHeaderView::sectionCountChanged, this, estica);
    estica();
    connect(ds, &ClientDataSet::dadosMudaram, this, &TFrmPesquisaLista::atualizaStatus);
    connect(ds, &ClientDataSet::registroMudou, this, &TFrmPesquisaLista::atualizaStatus);
    // Brings the grid to the dataset's record: position 3 selects row 2, and a position below 1
    // selects nothing. The handler this sets off finds the position already equal and stops there.
    connect(ds, &ClientDataSet::registroMudou, this, [this] {
        const int linha = m_ds->posicao() - 1;
        if (linha >= 0 && DBGrid1->currentIndex().row() != linha)
            DBGrid1->setCurrentIndex(DataSource1->index(linha, 0));
    });
    // The opposite direction, from grid to dataset. It must follow setModel, which replaces the
    // view's selection model.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                if (atual.isValid() && m_ds->ativo() && m_ds->posicao() != atual.row() + 1)
                    m_ds->setPosicao(atual.row() + 1);
            });
}

int TFrmPesquisaLista::opcaoSelecionada() const
{
    return opcoes->checkedId();
}

void TFrmPesquisaLista::setOpcao(int indice)
{
    // An unknown index has no button and leaves the selection as it was.
    if (auto* b = opcoes->button(indice))
        b->setChecked(true);
}

// QDialog's own version would end with 0, which is mrNone here.
void TFrmPesquisaLista::reject()
{
    done(mrCancel);
}

void TFrmPesquisaLista::BitBtn3Click()
{
    // If the search throws, as the agent picker does for a code that is not a number, the next
    // line is skipped and the focus stays where it was. After a normal search the grid takes it,
    // so Enter then accepts the current row.
    executarPesquisa(MaskEdit1->text(), opcaoSelecionada());
    DBGrid1->setFocus();
}

// Shared end of the OK button, a double click on the grid and Enter in the grid.
void TFrmPesquisaLista::BitBtn1Click()
{
    done(mrOk);
}

void TFrmPesquisaLista::BitBtn2Click()
{
    done(mrCancel);
}

void TFrmPesquisaLista::navegar(int botao)
{
    // Covers a click before a dataset is bound or while it is closed.
    if (!m_ds || !m_ds->ativo())
        return;
    switch (botao) {
    case 5: m_ds->primeiro(); break;
    case 6: m_ds->anterior(); break;
    case 7: m_ds->proximo(); break;
    case 8: m_ds->ultimo(); break;
    default: break;
    }
}

void TFrmPesquisaLista::atualizaStatus()
{
    // In any state other than browsing the panel keeps its last text. Position 3 of 57 reads "
    // Registro 3 de 57".
    if (!m_ds || m_ds->estado() != ClientDataSet::Estado::Navegando)
        return;
    Painel0->setText(QStringLiteral(" Registro %1 de %2").arg(m_ds->posicao()).arg(m_ds->quantidade()));
}

// Turns the clicked column into a field and sorts by it. Nothing happens on an empty list, for a
// column whose field the dataset lacks, or for blob, memo and calculated fields.
void TFrmPesquisaLista::tituloClicado(int coluna)
{
    if (!m_ds || !m_ds->ativo() || m_ds->vazio())
        return;
    const QString campo = DataSource1->campoDaColuna(coluna);
    const int i = m_ds->indiceCampo(campo);
    if (i < 0)
        return;
    const TipoCampo tipo = m_ds->campos().at(i).tipo;
    if (tipo == TipoCampo::Blob || tipo == TipoCampo::Memo || m_ds->campos().at(i).calculado)
        return;
    OrdenaGrid(m_ds, campo);
}

// Sees the grid's keys before the grid does. Both the main Enter and the keypad one accept the
// row, and returning true keeps the key from being handled a second time; other events pass
// through.
bool TFrmPesquisaLista::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BitBtn1Click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// ------------------------------------------------------------- unit picker

TdmPesqUnidadeOrc::TdmPesqUnidadeOrc(QObject* dono) : QObject(dono)
{
    Query1 = new ClientDataSet(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    CampoDef unidade;
    unidade.nome = QStringLiteral("UNIDADE");
    unidade.tamanho = 8;
    CampoDef nome;
    nome.nome = QStringLiteral("NOME");
    nome.tamanho = 60;
    // Declaring the fields lets the dataset exist before any query has run, so the grid can be
    // bound to it in the form's constructor.
    Query1->definirCampos({unidade, nome});
    Query1->criarDataSet();
}

// The query itself is built in AbreUnidadesOrcamentarias, which receives the text and option
// unchanged.
void TdmPesqUnidadeOrc::pesquisar(const QString& campo, int opcaoIndex)
{
    AbreUnidadesOrcamentarias(Query1, campo, opcaoIndex);
}

TFrmPesqUnidadeOrc::TFrmPesqUnidadeOrc(QWidget* dono) : TFrmPesquisaLista(dono)
{
    setObjectName(QStringLiteral("FrmPesqUnidadeOrc"));
    setWindowTitle(QStringLiteral("Pesquisa Unidade Orçamentária"));
    _dmPesqUnidadeOrc = new TdmPesqUnidadeOrc(this);
    // NOME is shown under another title but keeps its field name, which is what ligarDataSet looks
    // for when choosing the column to stretch.
    ligarDataSet(_dmPesqUnidadeOrc->Query1, {QStringLiteral("UNIDADE"), QStringLiteral("NOME")},
                 {QStringLiteral("UNIDADE"), QStringLiteral("DESCRIÇÃO DA UNIDADE")});
}

TFrmPesqUnidadeOrc::~TFrmPesqUnidadeOrc()
{
    // Query1 is a child of the data module and goes with it; Qt drops the dataset's signal
    // connections to the form at that point.
    delete _dmPesqUnidadeOrc;
    _dmPesqUnidadeOrc = nullptr;
}

void TFrmPesqUnidadeOrc::executarPesquisa(const QString& campo, int opcaoIndex)
{
    _dmPesqUnidadeOrc->pesquisar(campo, opcaoIndex);
}

void TFrmPesqUnidadeOrc::showEvent(QShowEvent* e)
{
    TFrmPesquisaLista::showEvent(e);
    // Done at each show, after the base has handled the event, so that typing goes straight to the
    // search text.
    MaskEdit1->setFocus();
}
