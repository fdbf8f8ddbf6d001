// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ugeraarquivoxml.h"

#include "arquivocomum.h"

#include "aguarde.h"
#include "arquivoini.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "configuracao.h"
#include "datas.h"
#include "ecoladocumento.h"
#include "edateed.h"
#include "excecoes.h"
#include "funcoes.h"
#include "gravacaoarquivo.h"
#include "localizaempresa.h"
#include "modelodataset.h"
#include "query.h"
#include "trataerros.h"
#include "udmgeral_2020.h"
#include "udmxml.h"
#include "ufundo.h"
#include "uopendiretorio.h"
#include "verificacoesexportacao.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

TfrmGeraArquivoXML* frmGeraArquivoXML = nullptr;

namespace {

const QString secaoParametros = QStringLiteral("DORVA");
const QString atencao = QStringLiteral("Atenção");
const QString separadorMeses = QString(30, QLatin1Char('='));
const QString semMes = QStringLiteral(" <Escolha o Mês>");
const QString mascaraCpf = QStringLiteral("000.000.000-00; ");

// the rows of the month combo; the separator sits between December and 13
const QStringList linhasMes = {
    linhaDoMes(1),  linhaDoMes(2),  linhaDoMes(3),  linhaDoMes(4),  linhaDoMes(5),  linhaDoMes(6),  linhaDoMes(7),
    linhaDoMes(8),  linhaDoMes(9),  linhaDoMes(10), linhaDoMes(11), linhaDoMes(12), separadorMeses, linhaDoMes(13),
    linhaDoMes(14),
};
constexpr int linhaSeparador = 12;

// the month number a combo row stands for (13 and 14 for the closing rows)
int mesDaLinha(int linha)
{
    return linha < linhaSeparador ? linha + 1 : linha;
}

// The four state pictures of the status list: a coloured disc each.
QIcon disco(const QColor& cor, const QColor& borda)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(QPen(borda, 1.2));
    pintor.setBrush(cor);
    pintor.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    return QIcon(p);
}

QLabel* legenda(int icone, const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    auto* w = new QWidget(pai);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 8, 0);
    auto* figura = new QLabel(w);
    figura->setPixmap(TfrmGeraArquivoXML::iconeEstado(icone).pixmap(16, 16));
    h->addWidget(figura);
    h->addWidget(l);
    l->setParent(w);
    return l;
}

// Marks the rows of a registration table as inserted on 1 January, so that
// the later months send only the rows inserted in their period.
const QStringList tabelasMarcadasEmJaneiro = {QStringLiteral("DESDIS"), QStringLiteral("DESCON"),
                                              QStringLiteral("TABPROJATIV"), QStringLiteral("TABPROGRAMA"),
                                              QStringLiteral("TABUNIDADE")};

/// The entity's name: a name longer than the box ends in "…" and shows
/// whole in the tooltip, where a plain label cuts it mid-letter. text()
/// stays the whole name, which the export writes.
class RotuloElidido : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return QSize(0, QLabel::minimumSizeHint().height()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect area = contentsRect();
        const QString exibido = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
        const QString dica = exibido == text() ? QString() : text();
        if (toolTip() != dica)
            setToolTip(dica);
        setProperty("textoExibido", exibido);
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, exibido);
    }
};

/// While a run lasts the screen is modal for everything but "Cancelar": the
/// user's input to the windows that were open when it began (this screen,
/// the main window and its menu) is dropped unless it goes to the stop
/// button, so nothing the progress lets through reaches the database under
/// the run. Windows the run opens itself (its messages, its question) take
/// input as ever.
class SoCancelar : public QObject {
public:
    explicit SoCancelar(QWidget* cancelar) : m_cancelar(cancelar)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                m_janelas.append(w);
        qApp->installEventFilter(this);
    }
    ~SoCancelar() override { qApp->removeEventFilter(this); }
    SoCancelar(const SoCancelar&) = delete;
    SoCancelar& operator=(const SoCancelar&) = delete;

protected:
    bool eventFilter(QObject* objeto, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::InputMethod:
            break;
        case QEvent::Shortcut:
            // a menu's shortcut belongs to no window the run opened
            return objeto != m_cancelar && !(objeto->isWidgetType() && !naJanelaDeAntes(objeto));
        default:
            return false;
        }
        // the window system's own window passes it on to a widget, or to nothing
        return objeto->isWidgetType() && naJanelaDeAntes(objeto);
    }

private:
    QPointer<QWidget> m_cancelar;
    QList<QPointer<QWidget>> m_janelas;

    /// Whether the widget is in a window open before the run, and is not
    /// the stop button.
    bool naJanelaDeAntes(QObject* objeto) const
    {
        auto* w = static_cast<QWidget*>(objeto);
        if (m_cancelar && (w == m_cancelar || m_cancelar->isAncestorOf(w)))
            return false;
        return m_janelas.contains(QPointer<QWidget>(w->window()));
    }
};

} // namespace

// ------------------------------------------------------------ error grid

QColor PintorGradeErros::corDeFundo(int registro, bool selecionada, bool focada)
{
    if (selecionada || focada)
        return QColor(255, 184, 149);
    return registro % 2 ? QColor(226, 241, 241) : QColor(184, 220, 220);
}

void PintorGradeErros::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const
{
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool selecionada = opcao->state & QStyle::State_Selected;
    const bool focada = opcao->state & QStyle::State_HasFocus;
    const QColor fundo = corDeFundo(indice.row() + 1, selecionada, focada);
    opcao->backgroundBrush = fundo;
    opcao->palette.setColor(QPalette::Text, Qt::black);
    opcao->palette.setColor(QPalette::HighlightedText, Qt::black);
    opcao->palette.setColor(QPalette::Highlight, fundo);
    // the cell is painted with our colours whatever the style's selection look
    opcao->state &= ~QStyle::State_Selected;
}

// ------------------------------------------------------------ the screen

TfrmGeraArquivoXML::TfrmGeraArquivoXML(QWidget* dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("frmGeraArquivoXML"));
    setWindowTitle(QStringLiteral("Gera Arquivo XML"));
    frmGeraArquivoXML = this;

    auto* raiz = new QVBoxLayout(this);

    auto* pTitulo = new QWidget(this);
    pTitulo->setObjectName(QStringLiteral("pTitulo"));
    pTitulo->setAutoFillBackground(true);
    auto* ht = new QHBoxLayout(pTitulo);
    RzLabel1 = new QLabel(QStringLiteral("T E L M I R - 2020"), pTitulo);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    QFont ft = RzLabel1->font();
    ft.setPointSize(ft.pointSize() + 6);
    ft.setBold(true);
    RzLabel1->setFont(ft);
    ht->addWidget(RzLabel1, 0, Qt::AlignCenter);
    raiz->addWidget(pTitulo);

    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);
    auto* esquerda = new QVBoxLayout;
    auto* direita = new QVBoxLayout;
    topo->addLayout(esquerda, 1);
    topo->addLayout(direita, 2);

    // reference month and partial period
    auto* gRef = new QGroupBox(QStringLiteral(" Selecione a Referência "), this);
    auto* lRef = new QGridLayout(gRef);
    cboMesTELMIR = new QComboBox(gRef);
    cboMesTELMIR->setObjectName(QStringLiteral("cboMesTELMIR"));
    cboMesTELMIR->setEditable(true);
    cboMesTELMIR->setInsertPolicy(QComboBox::NoInsert);
    cboMesTELMIR->setMaxVisibleItems(15);
    cboMesTELMIR->addItems(linhasMes);
    cboMesTELMIR->setCurrentIndex(-1);
    cboMesTELMIR->setEditText(semMes);
    lRef->addWidget(cboMesTELMIR, 0, 0, 1, 2);
    CbParcial = new QCheckBox(QStringLiteral("Gerar Mês Parcial"), gRef);
    CbParcial->setObjectName(QStringLiteral("CbParcial"));
    lRef->addWidget(CbParcial, 1, 0, 1, 2);
    DATAINI = new TEvDateEdit(gRef);
    DATAINI->setObjectName(QStringLiteral("DATAINI"));
    DATAINI->setShowButton(true);
    DATAINI->setDateText(QStringLiteral("01/01/2020"));
    DATAINI->setVisible(false);
    DATAFIM = new TEvDateEdit(gRef);
    DATAFIM->setObjectName(QStringLiteral("DATAFIM"));
    DATAFIM->setShowButton(true);
    DATAFIM->setDateText(QStringLiteral("31/01/2020"));
    DATAFIM->setVisible(false);
    lRef->addWidget(DATAINI, 2, 0);
    lRef->addWidget(DATAFIM, 2, 1);
    esquerda->addWidget(gRef);
    lblStatus = new QLabel(QStringLiteral("..."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setTextFormat(Qt::PlainText);
    esquerda->addWidget(lblStatus);
    esquerda->addStretch();

    // output folder
    auto* gCaminho = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
    auto* lCaminho = new QHBoxLayout(gCaminho);
    edCaminho = new QLineEdit(gCaminho);
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = new QToolButton(gCaminho);
    btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
    btnAbrir->setText(QStringLiteral("..."));
    lCaminho->addWidget(edCaminho, 1);
    lCaminho->addWidget(btnAbrir);
    direita->addWidget(gCaminho);

    // entity and managing unit
    auto* gEnt = new QGroupBox(QStringLiteral(" Entidade Contábil: "), this);
    auto* lEnt = new QGridLayout(gEnt);
    edEmpresa = new QLineEdit(gEnt);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    // the entity code is a whole number: nothing else can be typed
    edEmpresa->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), edEmpresa));
    edEmpresa->setFixedWidth(90);
    edEmpresa->installEventFilter(this);
    btnEntidade = new QToolButton(gEnt);
    btnEntidade->setObjectName(QStringLiteral("btnEntidade"));
    btnEntidade->setText(QStringLiteral("..."));
    lblNome = new RotuloElidido(gEnt);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    lblNome->setTextFormat(Qt::PlainText);
    // a long name is elided at the box's edge instead of narrowing the code
    lblNome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    edUnidade = new QLineEdit(gEnt);
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    edUnidade->setMaximumWidth(90);
    lEnt->addWidget(edEmpresa, 0, 0);
    lEnt->addWidget(btnEntidade, 0, 1);
    lEnt->addWidget(lblNome, 0, 2);
    lEnt->addWidget(new QLabel(QStringLiteral("Unidade Gestora: "), gEnt), 1, 0, 1, 2);
    lEnt->addWidget(edUnidade, 1, 2, Qt::AlignLeft);
    lEnt->setColumnStretch(2, 1);
    direita->addWidget(gEnt);

    // options
    auto* gOp = new QGroupBox(QStringLiteral(" Opções da Exportação: "), this);
    auto* lOp = new QGridLayout(gOp);
    chConsolidado = new QCheckBox(QStringLiteral("Exportar Dados Consolidados"), gOp);
    chConsolidado->setObjectName(QStringLiteral("chConsolidado"));
    chConsolidado->setChecked(true);
    lOp->addWidget(chConsolidado, 0, 0, 1, 4);
    const auto cpf = [gOp](const char* nome) {
        auto* e = new QLineEdit(gOp);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(mascaraCpf);
        e->setMaxLength(14);
        // a pasted CPF goes in as its digits alone, or not at all
        TEvColaDocumento::instalar(e);
        return e;
    };
    edContador = cpf("edContador");
    edGestor = cpf("edGestor");
    edContador->installEventFilter(this);
    edGestor->installEventFilter(this);
    lOp->addWidget(new QLabel(QStringLiteral("CPF do Contador:"), gOp), 1, 0);
    lOp->addWidget(edContador, 1, 1);
    lOp->addWidget(new QLabel(QStringLiteral("CPF do Gestor"), gOp), 1, 2);
    lOp->addWidget(edGestor, 1, 3);
    direita->addWidget(gOp);

    GTodos = new QProgressBar(this);
    GTodos->setObjectName(QStringLiteral("GTodos"));
    GParte = new QProgressBar(this);
    GParte->setObjectName(QStringLiteral("GParte"));
    for (QProgressBar* b : {GTodos, GParte}) {
        b->setRange(0, 0 + 1);
        b->setValue(0);
        b->setTextVisible(false);
        raiz->addWidget(b);
    }

    auto* botoes = new QHBoxLayout;
    BitParar = new QPushButton(QStringLiteral("Cancelar"), this);
    BitParar->setObjectName(QStringLiteral("BitParar"));
    btnGeraArq = new QPushButton(QStringLiteral("Gerar Arquivos"), this);
    btnGeraArq->setObjectName(QStringLiteral("btnGeraArq"));
    btnVisualizar = new QPushButton(QStringLiteral("Imprimir Erros"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    btnVisualizar->setVisible(false);
    botoes->addWidget(BitParar);
    botoes->addStretch();
    botoes->addWidget(btnVisualizar);
    botoes->addWidget(btnGeraArq);
    raiz->addLayout(botoes);

    // status list above, error panel below
    RzSplitter1 = new QSplitter(Qt::Vertical, this);
    RzSplitter1->setObjectName(QStringLiteral("RzSplitter1"));
    auto* pStatus = new QWidget(RzSplitter1);
    auto* lStatus = new QVBoxLayout(pStatus);
    lStatus->setContentsMargins(0, 0, 0, 0);
    lstStatus = new QTreeWidget(pStatus);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    lstStatus->setColumnCount(3);
    lstStatus->setHeaderLabels({QStringLiteral("Nome do Elemento"), QStringLiteral("Registros"), QStringLiteral("Arquivo")});
    lstStatus->setRootIsDecorated(false);
    lstStatus->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstStatus->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstStatus->header()->resizeSection(0, 320);
    lStatus->addWidget(lstStatus);
    auto* lLegenda = new QHBoxLayout;
    lLegenda->addWidget(legenda(0, QStringLiteral("Dados incorretos no arquivo"), pStatus)->parentWidget());
    lLegenda->addWidget(legenda(1, QStringLiteral("Gerado com Sucesso"), pStatus)->parentWidget());
    lLegenda->addWidget(legenda(3, QStringLiteral("Nenhuma Informação Encontrada"), pStatus)->parentWidget());
    lLegenda->addWidget(legenda(2, QStringLiteral("Sendo Preenchido"), pStatus)->parentWidget());
    lLegenda->addStretch();
    lStatus->addLayout(lLegenda);
    auto* pErro = new QWidget(RzSplitter1);
    auto* lErro = new QVBoxLayout(pErro);
    lErro->setContentsMargins(0, 0, 0, 0);
    lErro->addWidget(new QLabel(QStringLiteral("Loq de Erros - Arquivos Exportados"), pErro));
    DBGridErro = new QTableView(pErro);
    DBGridErro->setObjectName(QStringLiteral("DBGridErro"));
    papelWidget(DBGridErro, "TDBGrid", 99);
    DBGridErro->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridErro->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridErro->setItemDelegate(new PintorGradeErros(DBGridErro));
    DBGridErro->verticalHeader()->setVisible(false);
    dsXML_Erros = nullptr;
    if (udmGeral) {
        dsXML_Erros = new ModeloDataSet(udmGeral->cdsXML_Erros, this);
        dsXML_Erros->setColunas({QStringLiteral("STATUS"), QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("ID"),
                                 QStringLiteral("ERRO"), QStringLiteral("RESUMO_SOULUCAO")},
                                {QStringLiteral("..."), QStringLiteral("SEQ"), QStringLiteral("TIPO"), QStringLiteral("CHAVE"),
                                 QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")});
        DBGridErro->setModel(dsXML_Erros);
        QHeaderView* cab = DBGridErro->horizontalHeader();
        // the error and its solution share what the short columns leave
        // (the solution, last, used to get only the scraps), and a row is
        // as tall as its longest text wrapped, so the solution reads whole
        const int larguras[] = {30, 40, 170, 130};
        for (int i = 0; i < 4; ++i)
            cab->resizeSection(i, larguras[i]);
        cab->setSectionResizeMode(4, QHeaderView::Stretch);
        cab->setSectionResizeMode(5, QHeaderView::Stretch);
        DBGridErro->setWordWrap(true);
        DBGridErro->setTextElideMode(Qt::ElideNone);
        // once per burst of changes, and once after a run rather than at
        // each row it logs: measuring every row again is not free
        auto* ajuste = new QTimer(DBGridErro);
        ajuste->setSingleShot(true);
        connect(ajuste, &QTimer::timeout, DBGridErro, [this, ajuste] {
            if (m_executando)
                ajuste->start(250);
            else
                DBGridErro->resizeRowsToContents();
        });
        const auto ajustar = [ajuste] { ajuste->start(0); };
        connect(dsXML_Erros, &QAbstractItemModel::modelReset, ajuste, ajustar);
        connect(dsXML_Erros, &QAbstractItemModel::rowsInserted, ajuste, ajustar);
        connect(dsXML_Erros, &QAbstractItemModel::dataChanged, ajuste, ajustar);
        connect(cab, &QHeaderView::sectionResized, ajuste, ajustar);
    }
    lErro->addWidget(DBGridErro);
    RzSplitter1->addWidget(pStatus);
    RzSplitter1->addWidget(pErro);
    RzSplitter1->setCollapsible(0, false);
    raiz->addWidget(RzSplitter1, 1);
    // the position the user drags is the one kept: a resize and the close
    // use it, not the one the run set
    connect(RzSplitter1, &QSplitter::splitterMoved, this, [this] { guardaPercentual(); });

    connect(cboMesTELMIR, &QComboBox::currentIndexChanged, this, [this](int) { cboMesTELMIRChange(); });
    connect(CbParcial, &QCheckBox::clicked, this, [this] { CbParcialClick(); });
    connect(btnEntidade, &QToolButton::clicked, this, [this] { btnEntidadeClick(); });
    connect(btnAbrir, &QToolButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnGeraArq, &QPushButton::clicked, this, [this] { btnGeraArqClick(); });
    connect(BitParar, &QPushButton::clicked, this, [this] { BitPararClick(); });
    connect(btnVisualizar, &QPushButton::clicked, this, [this] { btnVisualizarClick(); });
    connect(lstStatus, &QTreeWidget::itemDoubleClicked, this, [this] { lstStatusDblClick(); });

    FormCreate();
}

TfrmGeraArquivoXML::~TfrmGeraArquivoXML()
{
    if (udmGeral && udmGeral->listaStatus == this) {
        udmGeral->listaStatus = nullptr;
        udmGeral->FProgressoBar1 = nullptr;
        udmGeral->FProgressoBar2 = nullptr;
    }
    if (frmGeraArquivoXML == this)
        frmGeraArquivoXML = nullptr;
}

void TfrmGeraArquivoXML::FormCreate()
{
    // the generators' work dataset drives the status line
    if (dmXML) {
        connect(dmXML->cdsAux, &ClientDataSet::registroMudou, this, [this] { AtualizaStatus(); });
        connect(dmXML->cdsAux, &ClientDataSet::dadosMudaram, this, [this] { AtualizaStatus(); });
    }
    if (udmGeral) {
        udmGeral->FProgressoBar1 = progressoDaBarra(GParte, lblStatus);
        udmGeral->FProgressoBar2 = progressoDaBarra(GTodos, lblStatus);
        udmGeral->listaStatus = this;
    }
}

QString TfrmGeraArquivoXML::arquivoParametros()
{
    return TFrmPesquisaEmpresa::arquivoParametros();
}

QString TfrmGeraArquivoXML::textoComMascara(const QLineEdit* edit)
{
    if (edit->inputMask().isEmpty())
        return edit->text();
    // the digits from the first position on, whatever position the caret
    // was in when they were typed: a blank never comes before a digit
    QLineEdit arrumado;
    arrumado.setInputMask(edit->inputMask());
    arrumado.setText(SomenteDigitos(edit->text()));
    return arrumado.displayText();
}

QString TfrmGeraArquivoXML::pastaDoMes(const QString& caminho, int mes)
{
    // whatever separator was typed, the month folder is a folder of its own
    QString base = caminho;
    base.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(base).filePath(QString::number(mes) + QStringLiteral("/contabil"))) + QLatin1Char('/');
}

const QStringList& TfrmGeraArquivoXML::arquivosDaExecucao()
{
    return publicacaomes::arquivosDoConjunto();
}

namespace {

/// Marks a status row that says what settling a month folder did.
constexpr int papelAcerto = Qt::UserRole + 1;

} // namespace

QList<publicacaomes::Acerto> TfrmGeraArquivoXML::acertaPublicacoes(const QString& caminho)
{
    QList<publicacaomes::Acerto> linhas;
    if (caminho.trimmed().isEmpty())
        return linhas;
    for (int mes = 1; mes <= 14; ++mes) {
        const QString rotulo = QStringLiteral("Mês %1").arg(mes, 2, 10, QLatin1Char('0'));
        const QString pasta = pastaDoMes(caminho, mes);
        try {
            linhas += publicacaomes::acerta(pasta, rotulo);
        } catch (const Excecao& e) {
            // left as it is: the run of that month settles it first, and
            // says what stops it
            linhas.append({QStringLiteral("%1: a pasta %2 não pôde ser acertada: %3")
                               .arg(rotulo, QDir::toNativeSeparators(pasta), e.mensagem()),
                           true});
        }
    }
    return linhas;
}

void TfrmGeraArquivoXML::mostraAcertos(const QList<publicacaomes::Acerto>& linhas)
{
    for (const publicacaomes::Acerto& a : linhas) {
        auto* item = new QTreeWidgetItem(lstStatus, {a.texto});
        item->setToolTip(0, a.texto);
        item->setFirstColumnSpanned(true);
        const int icone = a.deixado ? 2 : 1;
        item->setIcon(0, iconeEstado(icone));
        item->setData(0, Qt::UserRole, icone);
        item->setData(0, papelAcerto, true);
    }
}

void TfrmGeraArquivoXML::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_mostrou) {
        m_mostrou = true;
        FormShow();
    }
    aplicaPercentual();
}

void TfrmGeraArquivoXML::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    aplicaPercentual();
}

void TfrmGeraArquivoXML::FormShow()
{
    if (dm) {
        ClientDataSet* cliente = dm->cdsCliente;
        cliente->fechar();
        cliente->abrir();
        if (udmGeral)
            udmGeral->mexer = cliente->campo(QStringLiteral("mexer")).texto();
        cliente->fechar();
    }
    const QString titulo = QStringLiteral("T E L M I R  -  ") + (udmGeral ? udmGeral->mexer : QString());
    setWindowTitle(titulo);
    RzLabel1->setText(titulo);

    const ArquivoIni ini(arquivoParametros());
    edCaminho->setText(ini.lerTexto(secaoParametros, QStringLiteral("XML_CAMINHO")));
    edUnidade->setText(ini.lerTexto(secaoParametros, QStringLiteral("XML_UNIDADE")));
    edContador->setText(ini.lerTexto(secaoParametros, QStringLiteral("XML_CONTADOR")));
    edGestor->setText(ini.lerTexto(secaoParametros, QStringLiteral("XML_GESTOR")));
    definePercentualDivisor(100);
    // the user's own runs that an interruption left unsettled, and whatever
    // else was found under a run folder's name
    mostraAcertos(acertaPublicacoes(edCaminho->text()));
}

void TfrmGeraArquivoXML::closeEvent(QCloseEvent* e)
{
    // a run in progress keeps its screen
    if (m_executando) {
        e->ignore();
        return;
    }
    ArquivoIni ini(arquivoParametros());
    ini.gravarTexto(secaoParametros, QStringLiteral("PNLERRO"), QString::number(percentualDivisor()));
    QWidget::closeEvent(e);
}

bool TfrmGeraArquivoXML::eventFilter(QObject* objeto, QEvent* e)
{
    if (objeto == edEmpresa && e->type() == QEvent::FocusOut) {
        // leaving the field, not the window: another window taking the
        // focus (a message, the picker itself) is no exit
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this] { edEmpresaExit(); }, Qt::QueuedConnection);
    }
    if ((objeto == edContador || objeto == edGestor)
        && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonRelease)) {
        // an empty CPF is typed from its first position, wherever the click
        // put the caret
        auto* cpf = static_cast<QLineEdit*>(objeto);
        if (SomenteDigitos(cpf->text()).isEmpty())
            QMetaObject::invokeMethod(cpf, [cpf] {
                if (SomenteDigitos(cpf->text()).isEmpty())
                    cpf->setCursorPosition(0);
            }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(objeto, e);
}

// ------------------------------------------------------------ splitter

int TfrmGeraArquivoXML::percentualDivisor() const
{
    return m_percentual;
}

void TfrmGeraArquivoXML::definePercentualDivisor(int percentual)
{
    m_percentual = qBound(0, percentual, 100);
    aplicaPercentual();
}

void TfrmGeraArquivoXML::guardaPercentual()
{
    const QList<int> tamanhos = RzSplitter1->sizes();
    const int total = tamanhos.value(0) + tamanhos.value(1);
    if (total <= 0)
        return;
    m_percentual = qBound(0, static_cast<int>(qRound(100.0 * tamanhos.value(0) / total)), 100);
}

void TfrmGeraArquivoXML::aplicaPercentual()
{
    const int total = RzSplitter1->height();
    if (total <= 0)
        return;
    int cima = total * m_percentual / 100;
    // a panel in sight shows a few rows of errors, not one, while the list
    // above keeps as much: on a small screen the kept share alone left the
    // panel a single row
    if (m_percentual < 99) {
        const int linha = fontMetrics().lineSpacing() + 8;
        // its caption, the grid's titles and four rows
        const int painel = linha + DBGridErro->horizontalHeader()->sizeHint().height() +
                           4 * DBGridErro->verticalHeader()->defaultSectionSize() + 4;
        // the list keeps its titles, two rows and the legend
        const int lista = lstStatus->header()->sizeHint().height() + 3 * linha + 4;
        if (total - cima < painel)
            cima = std::max(lista, total - painel);
    }
    RzSplitter1->setSizes({cima, total - cima});
}

// ------------------------------------------------------------ period

void TfrmGeraArquivoXML::cboMesTELMIRChange()
{
    defineMes(cboMesTELMIR->currentIndex());
}

void TfrmGeraArquivoXML::defineMes(int linha)
{
    if (linha < 0 || linha == linhaSeparador)
        return;
    m_linhaMes = linha;
    bool ok = false;
    const int ano = udmGeral ? udmGeral->mexer.toInt(&ok) : 0;
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(udmGeral ? udmGeral->mexer : QString()));
    const int mes = mesDaLinha(linha);
    const auto [inicio, fim] = periodoDoMes(ano, mes);
    definePeriodo(inicio, fim);
    // January is shown from the 2nd; the run still reads it from the 1st
    DtIni = mes == 1 ? inicio.addDays(1) : inicio;
    DtFim = fim;
    // a partial period already typed inside this month is the user's: the
    // month typed into the box (or chosen again) does not widen it
    if (CbParcial->isChecked()) {
        const QDate ini = QDate::fromString(DATAINI->DateText(), QStringLiteral("dd/MM/yyyy"));
        const QDate fim = QDate::fromString(DATAFIM->DateText(), QStringLiteral("dd/MM/yyyy"));
        const auto dentro = [this](const QDate& d) {
            return d.isValid() && d.year() == DtFim.year() && d.month() == DtFim.month();
        };
        if (dentro(ini) && dentro(fim))
            return;
    }
    DATAINI->setDateText(DtIni.toString(QStringLiteral("dd/MM/yyyy")));
    DATAFIM->setDateText(DtFim.toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmGeraArquivoXML::definePeriodo(const QDate& inicio, const QDate& fim)
{
    inicioPeriodo = inicio;
    fimPeriodo = fim;
    const QString formato = QStringLiteral("''dd.MM.yyyy''");
    sDtIni = inicio.toString(formato);
    sDtFim = fim.toString(formato);
}

void TfrmGeraArquivoXML::CbParcialClick()
{
    const bool parcial = CbParcial->isChecked();
    DATAINI->setVisible(parcial);
    DATAFIM->setVisible(parcial);
    if (!parcial) {
        cboMesTELMIR->setCurrentIndex(-1);
        cboMesTELMIR->setEditText(semMes);
        m_linhaMes = -1;
    }
}

int TfrmGeraArquivoXML::linhaMesEscolhida()
{
    // the combo is editable: a row typed in full counts as chosen
    const int achada = cboMesTELMIR->findText(cboMesTELMIR->currentText(), Qt::MatchExactly);
    if (achada < 0 || achada == linhaSeparador)
        return -1;
    if (achada != cboMesTELMIR->currentIndex() || achada != m_linhaMes) {
        // the typed row becomes the chosen one, once
        {
            const QSignalBlocker semAviso(cboMesTELMIR);
            cboMesTELMIR->setCurrentIndex(achada);
            cboMesTELMIR->setEditText(linhasMes.at(achada));
        }
        defineMes(achada);
    }
    return achada;
}

bool TfrmGeraArquivoXML::lePeriodoParcial(int linhaMes)
{
    const auto recusa = [this](const QString& texto, TEvDateEdit* campo) {
        CaixaMensagem(texto, atencao, TipoDialogo::Informacao);
        campo->setFocus();
        return false;
    };
    if (DATAINI->DateEmpty())
        return recusa(QStringLiteral("Data Inicial do Período Parcial Inválida!"), DATAINI);
    if (DATAFIM->DateEmpty())
        return recusa(QStringLiteral("Data Final do Período Parcial Inválida!"), DATAFIM);
    const QDate ini = datas::DiaParaData(DATAINI->DateValue());
    const QDate fim = datas::DiaParaData(DATAFIM->DateValue());
    if (!ini.isValid())
        return recusa(QStringLiteral("Data Inicial do Período Parcial Inválida!"), DATAINI);
    if (!fim.isValid())
        return recusa(QStringLiteral("Data Final do Período Parcial Inválida!"), DATAFIM);
    if (ini > fim)
        return recusa(QStringLiteral("A Data Inicial do Período Parcial é Posterior à Data Final!"), DATAINI);
    const int mes = qMin(mesDaLinha(linhaMes), 12);
    const int ano = udmGeral->mexer.toInt();
    if (ini.year() != ano || fim.year() != ano || ini.month() != mes || fim.month() != mes)
        return recusa(QStringLiteral("O Período Parcial deve estar Dentro do Mês de Referência Escolhido!"), DATAINI);
    DtIni = ini;
    DtFim = fim;
    definePeriodo(ini, fim);
    return true;
}

// ------------------------------------------------------------ entity

void TfrmGeraArquivoXML::usaEntidade(const Valor& empresa, const Valor& nome, const Valor& codmirtek, const Valor& tipo,
                                     const Valor& cpfContador, const Valor& cpfGestor)
{
    edEmpresa->setText(empresa.texto());
    lblNome->setText(nome.texto());
    if (!codmirtek.texto().isEmpty()) {
        edUnidade->setText(codmirtek.texto());
    } else {
        MensagemOK(QStringLiteral("Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"")
                       + QuebraLinha()
                       + QStringLiteral("Estão Corretos e de Acordo Com os Códigos do T E L M I R!") + QuebraLinha()
                       + QuebraLinha() + QStringLiteral("Para isso Utilize o Menu:") + QuebraLinha()
                       + QStringLiteral("   >Relacionamentos") + QuebraLinha()
                       + QStringLiteral("   >    >Relacionamento das Entidades (UG./UO.)"),
                   TipoDialogo::Aviso);
    }
    chConsolidado->setChecked(tipo.texto().trimmed() == QStringLiteral("1"));
    if (!cpfContador.texto().isEmpty())
        edContador->setText(cpfContador.texto());
    if (!cpfGestor.texto().isEmpty())
        edGestor->setText(cpfGestor.texto());
}

void TfrmGeraArquivoXML::edEmpresaExit()
{
    const QString texto = edEmpresa->text().trimmed();
    if (texto.isEmpty() || !dm)
        return;
    bool ok = false;
    const int empresa = texto.toInt(&ok);
    if (!ok) {
        CaixaMensagem(QStringLiteral("O Código da Entidade Contábil deve ser um Número Inteiro!"), atencao,
                      TipoDialogo::Informacao);
        edEmpresa->setFocus();
        return;
    }
    ClientDataSet* c = dm->cdsAux4;
    c->fechar();
    c->setComandoSql(QStringLiteral("SELECT EMPRESA, NOME, CODMIRTEK, CPF_CONT, CPF_GESTOR, TIPO FROM TABEMPRESA "
                                    "WHERE EMPRESA = :EMPRESA"));
    c->setParametro(QStringLiteral("EMPRESA"), empresa);
    c->abrir();
    if (c->vazio()) {
        c->fechar();
        btnEntidadeClick();
        return;
    }
    usaEntidade(c->campo(QStringLiteral("EMPRESA")), c->campo(QStringLiteral("NOME")), c->campo(QStringLiteral("CODMIRTEK")),
                c->campo(QStringLiteral("TIPO")), c->campo(QStringLiteral("CPF_CONT")), c->campo(QStringLiteral("CPF_GESTOR")));
    c->fechar();
}

void TfrmGeraArquivoXML::btnEntidadeClick()
{
    auto* picker = new TFrmPesquisaEmpresa(this);
    const std::unique_ptr<TFrmPesquisaEmpresa> libera(picker);
    if (MostraFormFundo(picker) == 1) {
        ClientDataSet* c = picker->dataModule()->cdsLocEmpresa;
        usaEntidade(c->campo(QStringLiteral("EMPRESA")), c->campo(QStringLiteral("NOME")), c->campo(QStringLiteral("CODMIRTEK")),
                    c->campo(QStringLiteral("TIPO")), c->campo(QStringLiteral("CPF_CONT")), c->campo(QStringLiteral("CPF_GESTOR")));
    }
    edEmpresa->setFocus();
}

void TfrmGeraArquivoXML::btnAbrirClick()
{
    auto* picker = new TfrmOpenDiretorio(this);
    const std::unique_ptr<TfrmOpenDiretorio> libera(picker);
    MostraFormFundo(picker);
    const QString pasta = picker->DiretorioSelecionado;
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        edCaminho->setText(pasta);
}

// ------------------------------------------------------------ the run

void TfrmGeraArquivoXML::focaCampo(int campo)
{
    switch (static_cast<CampoTela>(campo)) {
    case CampoTela::Mes: cboMesTELMIR->setFocus(); break;
    case CampoTela::Empresa: edEmpresa->setFocus(); break;
    case CampoTela::Caminho: edCaminho->setFocus(); break;
    case CampoTela::Contador: edContador->setFocus(); break;
    case CampoTela::Gestor: edGestor->setFocus(); break;
    case CampoTela::Nenhum: break;
    }
}

void TfrmGeraArquivoXML::btnGeraArqClick()
{
    if (m_executando)
        return;
    TudmGeral& g = *udmGeral;
    g.ComErro = false;
    g.ARQUIVOEXPORTAR = false;

    ArquivoIni ini(arquivoParametros());
    // the CPFs as they are kept: the digits from the first position on
    for (QLineEdit* cpf : {edContador, edGestor})
        cpf->setText(textoComMascara(cpf));
    ini.gravarTexto(secaoParametros, QStringLiteral("XML_CAMINHO"), edCaminho->text());
    ini.gravarTexto(secaoParametros, QStringLiteral("XML_UNIDADE"), edUnidade->text());
    ini.gravarTexto(secaoParametros, QStringLiteral("XML_CONTADOR"), textoComMascara(edContador));
    ini.gravarTexto(secaoParametros, QStringLiteral("XML_GESTOR"), textoComMascara(edGestor));

    m_executando = true;
    m_publicou = false;
    const SoCancelar modal(BitParar);
    try {
        g.esvaziaLogErros();
        definePercentualDivisor(100);
        executa();
    } catch (const Abortar&) {
        // the cancel protocol: a generator saw "Cancelar" and unwound; the
        // month folder is as it was, and the cancel is the last word
        finalizaExecucao(FimExecucao::Cancelada);
        CaixaMensagem(QStringLiteral("Operação Cancelada pelo Usuário!"), QStringLiteral("Gerando Arquivo"), TipoDialogo::Erro);
        return;
    } catch (...) {
        // the error itself is shown by the application's handler, after this
        finalizaExecucao(FimExecucao::Falhou);
        throw;
    }
    // a run stopped by a check ends as one that found nothing to send
    finalizaExecucao(FimExecucao::Concluida);
}

void TfrmGeraArquivoXML::executa()
{
    TudmGeral& g = *udmGeral;

    // the period, and the entity code, before anything reaches the database
    const int linhaMes = linhaMesEscolhida();
    if (linhaMes < 0) {
        CaixaMensagem(QStringLiteral("Escolha o Mês de Referência !"), atencao, TipoDialogo::Informacao);
        cboMesTELMIR->setFocus();
        return;
    }
    if (CbParcial->isChecked() && !lePeriodoParcial(linhaMes))
        return;
    const QString textoEmpresa = edEmpresa->text().trimmed();
    bool ok = true;
    if (!textoEmpresa.isEmpty())
        textoEmpresa.toInt(&ok);
    if (!ok) {
        CaixaMensagem(QStringLiteral("O Código da Entidade Contábil deve ser um Número Inteiro!"), atencao,
                      TipoDialogo::Informacao);
        edEmpresa->setFocus();
        return;
    }

    // the checks, in their order; a failing one has told the user
    TVerificacoesExportacao verificacoes;
    verificacoes.focaCampo = [this](CampoTela c) { focaCampo(static_cast<int>(c)); };
    std::unique_ptr<Tfrmaguarde> aguarde;
    verificacoes.aguarde = [this, &aguarde](bool mostrar) {
        if (mostrar) {
            aguarde = std::make_unique<Tfrmaguarde>(QStringLiteral("Aguarde..."), this);
            aguarde->show();
            QCoreApplication::processEvents();
        } else {
            aguarde.reset();
        }
    };
    EntradaVerificacoes entrada;
    entrada.inicio = inicioPeriodo;
    entrada.fim = fimPeriodo;
    entrada.mesEscolhido = cboMesTELMIR->currentText().left(2);
    entrada.edEmpresa = textoEmpresa;
    entrada.edUnidade = edUnidade->text();
    entrada.edCaminho = edCaminho->text();
    entrada.edContador = textoComMascara(edContador);
    entrada.edGestor = textoComMascara(edGestor);
    entrada.consolidado = chConsolidado->isChecked();
    ResultadoVerificacoes resultado;
    const bool passou = verificacoes.executa(entrada, resultado);
    aguarde.reset();
    if (!passou)
        return;

    const PacoteDados cliente = dm->Conexao->consultar(QStringLiteral("SELECT FORMATO_EMP FROM CADCLI"));
    const QString TipoNEMPG = cliente.linhas.isEmpty() || cliente.linhas.first().value(0).isNull()
                                  ? QStringLiteral("P")
                                  : cliente.linhas.first().value(0).toString();

    // the screen for the run
    lstStatus->clear();
    ilst = nullptr;
    GParte->setValue(0);
    lblStatus->clear();
    btnVisualizar->setVisible(false);
    btnVisualizar->setEnabled(false);
    g._Parar = false;
    btnGeraArq->setEnabled(false);
    const int mes = mesDaLinha(linhaMes);
    aplicaProgresso(GTodos, false, false, mes <= 12 ? 16 : 1);

    CaminhoTXT = pastaDoMes(edCaminho->text(), mes);
    if (!QDir().mkpath(CaminhoTXT))
        throw Excecao(QStringLiteral("Não foi possível criar a pasta ") + CaminhoTXT);
    // one run per month folder, here or on another workstation, until this
    // run's folder is gone
    const publicacaomes::TravaDoMes trava(CaminhoTXT);
    // what an interrupted run of this user left here is settled first
    mostraAcertos(publicacaomes::acerta(trava, QStringLiteral("Mês %1").arg(mes, 2, 10, QLatin1Char('0'))));
    // the run writes into a folder of its own and moves its set into place
    // only when the whole run has finished: a cancel, a failure or a lost
    // connection leaves the month folder as it was
    publicacaomes::PastaDaExecucao temporaria(trava);

    // what the run stores (January's registration dates, the entries'
    // numbering, the supplier and bank-reconciliation snapshots) is one unit
    // of work, which the run reads back as it goes and which is committed
    // only once the month's files are in place: a run that publishes nothing
    // stores nothing
    Transacao historico(*dm->Conexao);
    // January: every registration of the year's start counts as inserted
    // on 1 January; what was inserted later in the year keeps its date,
    // so re-sending January never takes it out of its own month
    if (inicioPeriodo.month() == 1) {
        const QDate primeiro(g.mexer.toInt(), 1, 1);
        for (const QString& tabela : tabelasMarcadasEmJaneiro) {
            g.qrAtualiza->setSql(QStringLiteral("UPDATE ") + tabela +
                                 QStringLiteral(" SET DT_INSERIR = :DATA WHERE DT_INSERIR IS NULL OR DT_INSERIR < :DATA"));
            g.qrAtualiza->setParametro(QStringLiteral("DATA"), primeiro);
            g.qrAtualiza->executar();
        }
    }

    QCoreApplication::processEvents();
    if (g._Parar) {
        CaixaMensagem(QStringLiteral("Operação Cancelada!!"), atencao, TipoDialogo::Informacao);
        return;
    }

    if (modoDesenvolvedor()) {
        const QString log = preparaLogLancamentos();
        QFile::remove(log);
        g.cdsTEMP->fechar();
        g.cdsTEMP->criarDataSet();
        g.cdsTEMP->salvarArquivo(log);
        g.cdsTEMP->carregarArquivo(log);
    }

    // the run as the generators see it
    Execucao execucao;
    execucao.inicio = inicioPeriodo;
    execucao.fim = fimPeriodo;
    execucao.mes = mes;
    execucao.exercicio = g.mexer;
    execucao.consolidado = chConsolidado->isChecked();
    execucao.empresas = resultado.empresas;
    execucao.empresa = textoEmpresa;
    execucao.pasta = temporaria.caminho() + QLatin1Char('/');
    execucao.codigoUnidade = edUnidade->text();
    execucao.nomeUnidade = lblNome->text();
    execucao.cpfContador = textoComMascara(edContador);
    execucao.cpfGestor = textoComMascara(edGestor);
    execucao.usuario = resultado.usuario;
    execucao.versaoExecutavel = resultado.versaoExecutavel;
    execucao.versaoEventos = resultado.versaoEventos;
    execucao.tipoNEMPG = TipoNEMPG;
    m_ultimaExecucao = execucao;
    RetornoUdmGeral retorno(g);
    execucao.retorno = &retorno;
    // whatever ends the run, the run state names the month folder again
    struct Devolve {
        QString& caminho;
        QString mes;
        ~Devolve() { caminho = mes; }
    } devolve{g.CaminhoTXT, CaminhoTXT};

    geraArquivo(QStringLiteral("CadastrosAuxiliares.xml"), [&] { dmGeral2020->Gera_CadastrosAuxiliares(execucao); });
    geraArquivo(QStringLiteral("LancamentosContabeis.xml"), [&] { dmGeral2020->Gera_LancamentosContabeis(execucao); });
    geraArquivo(QStringLiteral("EmpenhoseRP.xml"), [&] { dmGeral2020->Gera_EmpenhoseRP(execucao); });
    g.salvaLogLancamentos();
    const QString aviso = temporaria.publica();
    m_publicou = true;
    if (!aviso.isEmpty())
        mostraAcertos({{aviso, true}});
    try {
        historico.confirma();
    } catch (const Excecao& e) {
        throw Excecao(QStringLiteral("Os arquivos do mês foram publicados em %1, mas o histórico desta geração "
                                     "(os fornecedores enviados e a conciliação bancária) não foi gravado: %2\n"
                                     "Os fornecedores deste mês serão enviados de novo na próxima geração.")
                          .arg(QDir::toNativeSeparators(CaminhoTXT), e.mensagem()));
    }
}

void TfrmGeraArquivoXML::geraArquivo(const QString& arquivo, const std::function<void()>& gera)
{
    try {
        gera();
    } catch (const ErroClienteFirebird&) {
        throw;
    } catch (const ErroBanco& e) {
        // a lost connection stays as it is: its handling reconnects
        if (e.conexaoPerdida())
            throw;
        // the engine's text alone names neither the file nor the section
        const QString secao = ilst ? ilst->text(0) : QString();
        const QString etapa = udmGeral ? udmGeral->_lblStatusCaption : QString();
        QStringList linhas = e.linhas();
        linhas.prepend(QStringLiteral("Erro do banco de dados ao gerar o arquivo %1, seção %2 (%3). O banco de dados "
                                      "informou:")
                           .arg(arquivo, secao, etapa));
        throw ErroBanco(e.codigo(), linhas, e.sql(), e.codigos());
    }
}

void TfrmGeraArquivoXML::finalizaExecucao(FimExecucao fim)
{
    TudmGeral& g = *udmGeral;
    m_executando = false;
    // both bars at rest at zero; a bar left with no parts (one that only
    // showed work going on) would go on with its busy animation
    for (QProgressBar* barra : {GParte, GTodos}) {
        if (barra->maximum() <= barra->minimum())
            barra->setRange(0, 1);
        barra->setValue(0);
    }
    lblStatus->clear();
    repaint();
    btnGeraArq->setEnabled(true);
    BitParar->setEnabled(true);
    btnVisualizar->setEnabled(true);
    // "Imprimir Erros" goes with the log of the errors logged (a run logs a
    // row whenever it marks itself with errors), and with the panel that
    // shows them
    const auto mostraErros = [this, &g] {
        g.salvaLogErros();
        btnVisualizar->setVisible(true);
        const QString pnl = ArquivoIni(arquivoParametros()).lerTexto(secaoParametros, QStringLiteral("PNLERRO")).trimmed();
        bool ok = false;
        const int p = pnl.toInt(&ok);
        // 99 and 100 both leave the panel out of sight: an error run shows it
        definePercentualDivisor(!ok || p >= 99 || p < 0 ? 70 : p);
    };
    if (fim != FimExecucao::Concluida) {
        // nothing was published: the folder holds the earlier run's set, so
        // no row may name a file of this run as generated; the list says so
        // instead (what settling the month folder did stays: it happened all
        // the same). Files published whose history was not stored keep their
        // rows. The stop's own message (or the error) is the last word, and
        // the rows logged until then stay readable
        for (int i = lstStatus->topLevelItemCount() - 1; i >= 0 && !m_publicou; --i)
            if (!lstStatus->topLevelItem(i)->data(0, papelAcerto).toBool())
                delete lstStatus->takeTopLevelItem(i);
        ilst = nullptr;
        const QString fimTexto = fim == FimExecucao::Cancelada ? QStringLiteral("Geração cancelada - nenhum arquivo foi publicado")
                                 : m_publicou
                                     ? QStringLiteral("Arquivos publicados, mas o histórico da geração não foi gravado")
                                     : QStringLiteral("Geração interrompida por erro - nenhum arquivo foi publicado");
        // the whole text across the list, and in its tooltip
        auto* linhaFim = new QTreeWidgetItem(lstStatus, {fimTexto});
        linhaFim->setFirstColumnSpanned(true);
        linhaFim->setToolTip(0, fimTexto);
        if (g.ComErro)
            mostraErros();
        else
            btnVisualizar->setVisible(false);
        return;
    }
    if (g.ComErro) {
        mostraErros();
        MensagemOK(QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"), TipoDialogo::Aviso);
    } else {
        if (g.ARQUIVOEXPORTAR)
            MensagemOK(QStringLiteral("Arquivos Gerados Com Sucesso!"), TipoDialogo::Informacao);
        else
            MensagemOK(QStringLiteral("Nenhum Arquivo para Ser Exportado!"), TipoDialogo::Aviso);
        btnVisualizar->setVisible(false);
    }
}

void TfrmGeraArquivoXML::BitPararClick()
{
    if (udmGeral)
        udmGeral->_Parar = true;
    QCoreApplication::processEvents();
}

void TfrmGeraArquivoXML::AtualizaStatus()
{
    if (!udmGeral || !dmXML || !dmXML->cdsAux->ativo())
        return;
    // on every move of the work dataset: shown as often as the bars are
    if (!m_ritmoStatus.agora())
        return;
    lblStatus->setText(udmGeral->_lblStatusCaption);
    QCoreApplication::processEvents();
}

// ------------------------------------------------------------ errors

void TfrmGeraArquivoXML::btnVisualizarClick()
{
    Tfrmaguarde aguarde(QStringLiteral("Aguarde..."), this);
    aguarde.show();
    QCoreApplication::processEvents();
    ClientDataSet* cliente = dm->cdsCliente;
    cliente->fechar();
    cliente->abrir();
    const QString nome = cliente->campo(QStringLiteral("CLNT1")).texto();
    const QString endereco = cliente->campo(QStringLiteral("ENDERE")).texto();
    const QString cnpj = cliente->campo(QStringLiteral("CGC")).texto();
    cliente->fechar();
    udmGeral->carregaLogErros();
    udmGeral->imprimeRelErro(destinoRelErro, nome, endereco, cnpj, arquivoRelErro);
}

// ------------------------------------------------------------ status list

QIcon TfrmGeraArquivoXML::iconeEstado(int icone)
{
    // drawn once for the process: Qt keeps what it paints of a picture in its
    // pixmap cache under that picture, so a picture drawn anew for every row
    // and legend of every opening piled up there, run after run
    static const QIcon icones[] = {disco(QColor(220, 40, 40), QColor(120, 0, 0)),
                                   disco(QColor(40, 170, 60), QColor(0, 90, 20)),
                                   disco(QColor(250, 200, 40), QColor(140, 100, 0)),
                                   disco(QColor(170, 170, 170), QColor(90, 90, 90))};
    return icones[icone >= 0 && icone <= 2 ? icone : 3];
}

void TfrmGeraArquivoXML::adicionaElemento(const QString& elemento)
{
    ilst = new QTreeWidgetItem(lstStatus, {elemento});
    ilst->setIcon(0, iconeEstado(2));
    ilst->setData(0, Qt::UserRole, 2);
    lstStatus->setCurrentItem(ilst);
    lstStatus->scrollToItem(ilst);
    QCoreApplication::processEvents();
    lstStatus->setFocus();
}

void TfrmGeraArquivoXML::defineIcone(int icone)
{
    if (!ilst)
        return;
    ilst->setIcon(0, iconeEstado(icone));
    ilst->setData(0, Qt::UserRole, icone);
}

void TfrmGeraArquivoXML::defineRegistros(const QString& registros, const QString& arquivo)
{
    if (!ilst)
        return;
    ilst->setText(1, registros);
    ilst->setText(2, arquivo);
}

void TfrmGeraArquivoXML::defineDetalhesArquivo(const QString& linhas, const QString& data, const QString& tamanho,
                                               const QString& nome)
{
    if (!ilst)
        return;
    // a text file shows its line count, date and size; its name is the file
    ilst->setText(1, linhas);
    ilst->setToolTip(0, data + QStringLiteral("  ") + tamanho);
    ilst->setText(2, nome);
}

void TfrmGeraArquivoXML::lstStatusDblClick()
{
    const QTreeWidgetItem* linha = lstStatus->currentItem();
    if (!linha || linha->text(2).isEmpty())
        return;
    const int linhaMes = cboMesTELMIR->findText(cboMesTELMIR->currentText(), Qt::MatchExactly);
    if (linhaMes < 0 || linhaMes == linhaSeparador)
        return;
    const QString arquivo = pastaDoMes(edCaminho->text(), mesDaLinha(linhaMes)) + linha->text(2);
    if (!QFileInfo::exists(arquivo))
        return;
    const ArquivoIni ini(ArquivoSemCaixa(PastaConfiguracao(QStringLiteral("QURM.INI")), QStringLiteral("Qurm.ini")));
    const QString editor = ini.lerTexto(QStringLiteral("NORVA"), QStringLiteral("BLOCO_NOTAS"));
    if (editor.isEmpty() || !QFileInfo::exists(editor))
        return;
    ExecutaPrograma(editor, {arquivo});
}
