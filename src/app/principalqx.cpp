// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "principalqx.h"

#include "aguarde.h"
#include "ambiente.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "configuracao.h"
#include "efoccol.h"
#include "expstyle.h"
#include "funcoes.h"
#include "query.h"
#include "udmgeralbase.h"
#include "ufundo.h"
#include "validacaoxsd.h"

#include <QCoreApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

// Builds the application's main window in code and keeps its centre on either a plain panel or an
// MDI area. The constructor lays out and wires the widgets, then fills the texts that need no
// database; the first show event sizes the window and runs the work that reads and updates the
// database through dm, so dm must exist before the window is shown. Side menu clicks call the
// screen makers handed over from outside: the generation screen becomes an MDI child, the others
// run as dialogs through one shared helper. Closing the window first asks the MDI children to
// close, and one refusal keeps the window open.
TFrmPrincipalQX* FrmPrincipalQX = nullptr;

namespace {

// The group must already have a layout, as grupoMenu gives it, because the button is added
// straight to it. The 99 passed to papelWidget is the same number the constructor gives to both
// style helpers as the tag to skip.
QToolButton* itemMenu(QWidget* grupo, const char* nome, const QString& legenda, const QString& dica = {})
{
    auto* b = new QToolButton(grupo);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(legenda);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setAutoRaise(true);
    papelWidget(b, "TSpeedButton", 99);
    grupo->layout()->addWidget(b);
    return b;
}

// The page gets a vertical layout at once; itemMenu adds buttons to it, and the constructor later
// casts it to QVBoxLayout, so another layout type here would break that cast.
QWidget* grupoMenu(QToolBox* barra, const QString& legenda)
{
    auto* g = new QWidget(barra);
    auto* l = new QVBoxLayout(g);
    l->setContentsMargins(4, 4, 4, 4);
    barra->addItem(g, legenda);
    return g;
}

/// The last-modified moment as the platform's short date and long time,
/// the time left out at midnight.
QString dataHoraArquivo(const QDateTime& dt)
{
    const QString data = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    // The comparison includes milliseconds, so a file saved half a second past midnight still
    // prints " 00:00:00" after its date.
    if (dt.time() == QTime(0, 0))
        return data;
    return data + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TFrmPrincipalQX::TFrmPrincipalQX(QWidget* pai) : QMainWindow(pai), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FrmPrincipalQX"));
    setWindowTitle(nomeTribunal());
    // On a hidden window Qt holds the resize event back until the window is shown, so FormResize
    // does not run here, before PLeft and PRight exist.
    resize(1044, 788);

    auto* raiz = new QWidget(this);
    auto* vraiz = new QVBoxLayout(raiz);
    vraiz->setContentsMargins(0, 0, 0, 0);
    vraiz->setSpacing(0);

    // top bar: the banner and "Sair" at its right
    auto* topo = new QWidget(raiz);
    topo->setObjectName(QStringLiteral("PTopo"));
    topo->setFixedHeight(71);
    topo->setAutoFillBackground(true);
    // The selectors go by object name, so renaming PTopo would lose both the background and the
    // white text. The name also keeps the colour off the widgets inside the bar.
    topo->setStyleSheet(QStringLiteral("#PTopo { background-color: #1f4e79; } #PTopo QLabel { color: white; }"));
    auto* htopo = new QHBoxLayout(topo);
    auto* banner = new QLabel(QStringLiteral("<b>NOR-VA</b> &nbsp; TELMIR"), topo);
    banner->setObjectName(QStringLiteral("Image1"));
    QFont fb = banner->font();
    fb.setPointSize(18);
    banner->setFont(fb);
    htopo->addWidget(banner);
    htopo->addStretch();
    spSair = new QPushButton(QStringLiteral("Sair"), topo);
    spSair->setObjectName(QStringLiteral("spSair"));
    htopo->addWidget(spSair);
    vraiz->addWidget(topo);

    auto* meio = new QWidget(raiz);
    auto* hmeio = new QHBoxLayout(meio);
    hmeio->setContentsMargins(0, 0, 0, 0);
    hmeio->setSpacing(0);

    // side menu
    auto* coluna = new QWidget(meio);
    coluna->setFixedWidth(193);
    auto* vcoluna = new QVBoxLayout(coluna);
    vcoluna->setContentsMargins(0, 0, 0, 0);
    RzGroupBar1 = new QToolBox(coluna);
    RzGroupBar1->setObjectName(QStringLiteral("RzGroupBar1"));
    QWidget* telmir = grupoMenu(RzGroupBar1, QStringLiteral("TELMIR"));
    QWidget* relac = grupoMenu(RzGroupBar1, QStringLiteral("Relacionamentos"));
    QWidget* cadastros = grupoMenu(RzGroupBar1, QStringLiteral("Cadastros"));
    spGerar = itemMenu(telmir, "spGerar", QStringLiteral(" Gerar Arquivos          "),
                       QStringLiteral("Gerar Arquivos para o TELMIR"));
    spEntidadeTelmir = itemMenu(relac, "spEntidadeTelmir", QStringLiteral("Entidades para o Telmir"));
    spAgentes = itemMenu(cadastros, "spAgentes", QStringLiteral("Agentes Políticos"));
    spUnidadeOrc = itemMenu(cadastros, "spUnidadeOrc", QStringLiteral("Gestores por Unidade"));
    spOrdenadores = itemMenu(cadastros, "spOrdenadores", QStringLiteral("Ordenadores por Unidade"));
    // The stretch has to follow the last button of each group: it takes the spare height and keeps
    // the buttons together at the top.
    for (QWidget* g : {telmir, relac, cadastros})
        static_cast<QVBoxLayout*>(g->layout())->addStretch();
    vcoluna->addWidget(RzGroupBar1, 1);
    auto* rodape = new QWidget(coluna);
    rodape->setFixedHeight(56);
    auto* hrodape = new QHBoxLayout(rodape);
    BitHelp = new QPushButton(QStringLiteral("Arquivo de Help"), rodape);
    BitHelp->setObjectName(QStringLiteral("BitHelp"));
    BitHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
    BitHelp->setVisible(false);
    BitHelp->setProperty("tag", 99); // keeps its own look under the flat style
    hrodape->addWidget(BitHelp);
    vcoluna->addWidget(rodape);
    hmeio->addWidget(coluna);

    // centre: the margins around the centre panel, or the MDI area with its child
    PLeft = new QWidget(meio);
    PLeft->setObjectName(QStringLiteral("PLeft"));
    PLeft->setFixedWidth(9);
    PRight = new QWidget(meio);
    PRight->setObjectName(QStringLiteral("PRight"));
    PRight->setFixedWidth(9);
    m_centro = new QStackedWidget(meio);
    PCenter = new QWidget(m_centro);
    PCenter->setObjectName(QStringLiteral("PCenter"));
    auto* vcentro = new QVBoxLayout(PCenter);
    vcentro->addStretch();
    btnValidaXML = new QPushButton(QStringLiteral("Validar XML com XSD"), PCenter);
    btnValidaXML->setObjectName(QStringLiteral("btnValidaXML"));
    // Stays hidden until FormShow decides whether this run offers it.
    btnValidaXML->setVisible(false);
    vcentro->addWidget(btnValidaXML, 0, Qt::AlignCenter);
    m_mdi->setObjectName(QStringLiteral("areaMdi"));
    // The first page added to a stacked widget becomes its current one, so the window starts on
    // the plain panel without a call to atualizaCentro.
    m_centro->addWidget(PCenter);
    m_centro->addWidget(m_mdi);
    hmeio->addWidget(PLeft);
    hmeio->addWidget(m_centro, 1);
    hmeio->addWidget(PRight);
    vraiz->addWidget(meio, 1);
    setCentralWidget(raiz);

    // status bar: year, client, version, user
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    const int larguras[4] = {108, 360, 110, 40};
    for (int i = 0; i < 4; ++i) {
        m_painel[i] = new QLabel(this);
        m_painel[i]->setObjectName(QStringLiteral("Painel%1").arg(i));
        m_painel[i]->setAlignment(Qt::AlignCenter);
        m_painel[i]->setMinimumWidth(larguras[i]);
        // Only panel 1, the client's name, takes the spare width. The numbers above are minimum
        // widths, so a longer text can still widen its panel.
        statusBar()->addWidget(m_painel[i], i == 1 ? 1 : 0);
    }

    // money green on the focused control, fonts left alone, tag 99 exempt
    EvFocusColor1 = new TEvFocusColor(this);
    EvFocusColor1->setObjectName(QStringLiteral("EvFocusColor1"));
    EvFocusColor1->setColor(QColor(0xC0, 0xDC, 0xC0));
    EvFocusColor1->setChangeFont(false);
    EvFocusColor1->setSkipTag(99);

    // the flat look on every form; the side menu (tag 99) keeps its own
    EvXPStyle1 = new TEvXPStyle(this);
    EvXPStyle1->setObjectName(QStringLiteral("EvXPStyle1"));
    EvXPStyle1->setSkipTag(99);

    connect(spGerar, &QToolButton::clicked, this, &TFrmPrincipalQX::spGerarClick);
    connect(spEntidadeTelmir, &QToolButton::clicked, this, &TFrmPrincipalQX::spEntidadeTelmirClick);
    connect(spAgentes, &QToolButton::clicked, this, &TFrmPrincipalQX::spAgentesClick);
    connect(spUnidadeOrc, &QToolButton::clicked, this, &TFrmPrincipalQX::spUnidadeOrcClick);
    connect(spOrdenadores, &QToolButton::clicked, this, &TFrmPrincipalQX::spOrdenadoresClick);
    connect(spSair, &QPushButton::clicked, this, &TFrmPrincipalQX::spSairClick);
    connect(btnValidaXML, &QPushButton::clicked, this, &TFrmPrincipalQX::btnValidaXMLClick);
    // Passing this as the context object ties the lambda to the window; the disconnect in the
    // destructor finds it by that receiver.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { atualizaCentro(); });

    // Runs last because it writes to status panels 2 and 3, which must exist by then.
    FormCreate();
}

TFrmPrincipalQX::~TFrmPrincipalQX()
{
    // QWidget's destructor closes the child windows and the MDI area then
    // reports their activation: by then this is no main form any more
    disconnect(m_mdi, nullptr, this, nullptr);
    // FormDestroy
    if (dm && dm->Conexao)
        dm->Conexao->desconectar();
    // Cleared only when it names this very window, so destroying another instance leaves the
    // global pointer alone.
    if (FrmPrincipalQX == this)
        FrmPrincipalQX = nullptr;
}

// Sets the window title and the version and user panels. When the program file is not found, the
// title set by the constructor stays.
void TFrmPrincipalQX::FormCreate()
{
    // the running program is the module's program file
    const QFileInfo programa(arquivoPrograma());
    if (programa.exists())
        setWindowTitle(QStringLiteral("QURM 8.0 - MODULO NOR-VA - Atualizado dia ")
                       + dataHoraArquivo(programa.lastModified()) + QStringLiteral("   ") + QStringLiteral("Versão : ")
                       + VersaoExecutavel());
    m_painel[2]->setText(QStringLiteral("Versão : ") + VersaoExecutavel());
    m_painel[3]->setText(QStringLiteral("Usuário: ") + argumentoLinhaComando(3));
}

void TFrmPrincipalQX::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Qt sends a show event each time the window is shown again, but the start-up work belongs to
    // the first. The flag is set before that work, so a show event arriving during it does not
    // start it twice.
    if (!m_mostrou) {
        m_mostrou = true;
        ocupaTelaDisponivel();
        setWindowState(windowState() | Qt::WindowMaximized);
        FormShow();
    }
}

void TFrmPrincipalQX::ocupaTelaDisponivel()
{
    // Maximising is a request to the window manager; without one (the demo
    // under a bare X server) nobody acts on it and the window would keep its
    // design size, its status bar below a 768-pixel screen. So the window
    // takes the screen's free area itself, its frame (when it has one)
    // inside it, and the request to maximise still follows for a manager.
    const QScreen* tela = screen();
    if (!tela)
        return;
    const QRect livre = tela->availableGeometry();
    const QRect interno = geometry();
    const QRect externo = frameGeometry();
    // The frame's thickness on each side. With a free area of 1366 by 728 at 0,0 and a frame of 8
    // left, 30 top, 8 right and 8 bottom, the inside becomes 1350 by 690 at 8,30. Without a frame
    // the four margins are 0 and the window takes the whole area.
    const QMargins moldura(interno.left() - externo.left(), interno.top() - externo.top(),
                           externo.right() - interno.right(), externo.bottom() - interno.bottom());
    setGeometry(livre.marginsRemoved(moldura));
}

void TFrmPrincipalQX::FormShow()
{
    // Set here too, so that a direct call before the window is shown is not repeated by the first
    // show event.
    m_mostrou = true;
    ClientDataSet* cliente = dm->cdsCliente;
    cliente->fechar();
    cliente->abrir();
    if (udmGeralBase)
        udmGeralBase->mexer = cliente->campo(QStringLiteral("mexer")).texto();
    // The panels are filled before the dataset is closed, while its current row can still be read.
    m_painel[1]->setText(cliente->campo(QStringLiteral("clnt1")).texto());
    m_painel[0]->setText(udmGeralBase ? udmGeralBase->mexer : QString());
    cliente->fechar();

    // start-up repairs, each statement on its own
    Query* qrAux = dm->qrAux;
    // Turns blank units into NULL. Once done, a later start finds no blank row to change unless a
    // new one has been written.
    qrAux->setSql(QStringLiteral("UPDATE NORDU_ORDENADOR SET UNIDADE = NULL WHERE UNIDADE = ''"));
    qrAux->executar();

    // Without udmGeralBase both names point to the same query object, which the steps below have
    // to allow for.
    Query* qrAtualiza = udmGeralBase ? udmGeralBase->qrAtualiza : dm->qrAux;
    if (!qrAtualiza->conexao())
        qrAtualiza->setConexao(dm->Conexao);
    for (const char* tabela : {"DESDIS", "RECDIS"}) {
        const QString t = QString::fromLatin1(tabela);
        // COALESCE makes a NULL code count as blank, so TOT is the number of rows that already
        // have a code in COD_TCE. The table name is put into the text because SQL takes no
        // parameter there.
        qrAtualiza->setSql(QStringLiteral("SELECT COUNT(*) AS TOT FROM %1 WHERE COALESCE(COD_TCE, '') <> ''").arg(t));
        qrAtualiza->abrir();
        const QString total = qrAtualiza->campo(QStringLiteral("TOT")).texto();
        // Closed before the updates, since qrAux may be this same query and is about to receive
        // another statement.
        qrAtualiza->fechar();
        // One filled COD_TCE is enough to skip the table, which keeps codes already there from
        // being overwritten. The copy must run before BALCO_TCE is cleared, or the codes would be
        // lost.
        if (total == QStringLiteral("0")) {
            // the court codes move once into their new column
            qrAux->setSql(QStringLiteral("UPDATE %1 SET COD_TCE = BALCO_TCE").arg(t));
            qrAux->executar();
            qrAux->setSql(QStringLiteral("UPDATE %1 SET BALCO_TCE = NULL").arg(t));
            qrAux->executar();
        }
    }

    spEntidadeTelmir->setText(textoNaTela(QStringLiteral("Relacionamento das\rEntidades (UG./UO.)")));
    btnValidaXML->setVisible(DepuradorPresente());
}

void TFrmPrincipalQX::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    FormResize();
}

void TFrmPrincipalQX::FormResize()
{
    // a window narrower than the design width has no margins
    const int margem = int(Arredonda((width() - 1024) / 2.0, 0));
    PLeft->setFixedWidth(std::max(0, margem));
    PRight->setFixedWidth(std::max(0, margem));
}

void TFrmPrincipalQX::atualizaCentro()
{
    // the centre panel shows while no MDI child is open
    m_centro->setCurrentWidget(m_mdi->subWindowList().isEmpty() ? PCenter : static_cast<QWidget*>(m_mdi));
}

QMdiSubWindow* TFrmPrincipalQX::filhoAtivo() const
{
    QMdiSubWindow* s = m_mdi->activeSubWindow();
    // Qt reports no active child when the focus is outside the MDI area, for instance in another
    // window, so the first child in the list stands in. A hidden child counts as none for the
    // callers.
    if (!s && !m_mdi->subWindowList().isEmpty())
        s = m_mdi->subWindowList().constFirst();
    return s && s->isVisible() ? s : nullptr;
}

void TFrmPrincipalQX::spGerarClick()
{
    if (QMdiSubWindow* s = filhoAtivo()) {
        // closing may be refused (a run in progress keeps its screen)
        if (!s->close())
            return;
        // Delete-on-close only queues the deletion. Deleting here destroys the old screen before
        // the new one is made, and Qt drops the queued request along with the object.
        delete s;
    }
    if (!criaTelaGeracao)
        return;
    // Painting stops while the screen is built and placed, so the half-made state is not drawn. It
    // has to be switched on again when the maker throws, or the window would stay frozen.
    setUpdatesEnabled(false);
    QWidget* tela = nullptr;
    try {
        tela = criaTelaGeracao();
    } catch (...) {
        setUpdatesEnabled(true);
        throw;
    }
    if (tela) {
        // a fixed frame with its title only: no system menu (and so no icon),
        // no minimise, maximise or close; the menu replaces the screen
        QMdiSubWindow* s = m_mdi->addSubWindow(tela, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        s->setAttribute(Qt::WA_DeleteOnClose);
        // the frame keeps a menu of its own for a right-click on the title
        // (move, size, stay on top) whatever its flags say: it has none
        s->setSystemMenu(nullptr);
        // The MDI page comes to the front first, because a child on a hidden page is not visible
        // and filhoAtivo would not report it.
        m_centro->setCurrentWidget(m_mdi);
        s->showMaximized();
    }
    setUpdatesEnabled(true);
}

// Runs one dialog from start to end. An empty maker, or one that returns null, does nothing. The
// dialog belongs to this method, which deletes it after MostraFormFundo returns or throws, so a
// dialog made for this must not delete itself on closing.
void TFrmPrincipalQX::abreModal(const std::function<QDialog*()>& cria)
{
    if (!cria)
        return;
    QDialog* tela = cria();
    if (!tela)
        return;
    try {
        MostraFormFundo(tela);
    } catch (...) {
        delete tela;
        throw;
    }
    delete tela;
}

void TFrmPrincipalQX::spEntidadeTelmirClick()
{
    abreModal(criaTelaEntidades);
}

void TFrmPrincipalQX::spAgentesClick()
{
    abreModal(criaTelaAgentes);
}

void TFrmPrincipalQX::spUnidadeOrcClick()
{
    abreModal(criaTelaGestores);
}

void TFrmPrincipalQX::spOrdenadoresClick()
{
    abreModal(criaTelaOrdenadores);
}

void TFrmPrincipalQX::spSairClick()
{
    // With a screen open, the button closes only that screen; ending the program takes another
    // click. The centre is refreshed either way: after a refusal the child is still listed and the
    // MDI area stays in front.
    if (QMdiSubWindow* s = filhoAtivo()) {
        if (s->close())
            delete s;
        atualizaCentro();
        return;
    }
    close();
}

void TFrmPrincipalQX::keyPressEvent(QKeyEvent* e)
{
    // Esc ends the program only from the main window itself, not from a child
    if (e->key() == Qt::Key_Escape && !filhoAtivo()) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TFrmPrincipalQX::closeEvent(QCloseEvent* e)
{
    // subWindowList returns a copy, so children leaving the area during the loop do not disturb
    // it. Children closed before one refuses stay closed.
    for (QMdiSubWindow* s : m_mdi->subWindowList()) {
        if (!s->close()) {
            e->ignore();
            return;
        }
    }
    QMainWindow::closeEvent(e);
}

// The tests run in order, ignoring case, and the first match wins: "Nota Fiscal" gives 1, "recibo"
// gives 2, "Recibo fiscal" gives 1 because FISCA is looked for first, and "Fatura" or an empty
// text gives 4.
QString TFrmPrincipalQX::TCE_TipoDocumento(const QString& docum) const
{
    const QString d = docum.toUpper();
    if (d.contains(QStringLiteral("FISCA")))
        return QStringLiteral("1");
    if (d.contains(QStringLiteral("RECIBO")))
        return QStringLiteral("2");
    return QStringLiteral("4");
}

void TFrmPrincipalQX::btnValidaXMLClick()
{
    const QString pasta = pastaTesteXsd();
    const QString arquivo = pasta + QStringLiteral("CadastrosAuxiliares.xml");
    if (!QFileInfo::exists(arquivo)) {
        dialogos().mostrar({QStringLiteral("Atenção"), QStringLiteral("Arquivo Xml não Encontrado!"), TipoDialogo::Aviso,
                            BotaoOK, BotaoNenhum});
        return;
    }
    const QString base = enderecoTribunal() + QStringLiteral("/telmir2020/xml/");
    QList<std::pair<QString, QString>> esquemas;
    const std::pair<const char*, const char*> arquivos[] = {
        {"CadastrosAuxiliares.xsd", "cadastrosAuxiliares"},
        {"Genericos.xsd", "genericos"},
        {"tabelasInternas.xsd", "tabelasInternas"},
    };
    // Pairs each schema's namespace with its file. A schema file that is not in the folder is left
    // out of the list and does not stop the validation.
    for (const auto& [xsd, ns] : arquivos)
        if (QFileInfo::exists(pasta + QString::fromLatin1(xsd)))
            esquemas.append({base + QString::fromLatin1(ns), pasta + QString::fromLatin1(xsd)});

    Tfrmaguarde aguarde(QStringLiteral("Validando..."), this);
    aguarde.show();
    // Validation runs on this same thread, so the waiting window gets its chance to paint now.
    QCoreApplication::processEvents();
    ResultadoValidacao r;
    try {
        r = validarXmlComXsd(arquivo, esquemas);
    } catch (...) {
        aguarde.close();
        throw;
    }
    aguarde.close();
    if (r.valido) {
        Mensagem(QStringLiteral("XML validado com sucesso!"), TipoDialogo::Informacao, BotaoOK);
        return;
    }
    // The line is shown as reported, while the position is two less than the reported column: 14
    // appears as 12.
    dialogos().mostrar({QStringLiteral("Atenção"),
                        QStringLiteral("Arquivo inválido! \rLINHA:") + QString::number(r.linha) + QStringLiteral("\r")
                            + QStringLiteral("CARACTER NA POSIÇÃO:") + QString::number(r.coluna - 2) + QStringLiteral("\r")
                            + QStringLiteral("CAUSA DO ERRO:") + r.causa + r.textoFonte,
                        TipoDialogo::Aviso, BotaoOK, BotaoNenhum});
}
