// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uagpolitico.h"

#include "cadastrocomum.h"
#include "clientdataset.h"
#include "echkcpf.h"
#include "edbdate.h"
#include "funcoes.h"
#include "modelodataset.h"
#include "udm_agpolitico.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// A dialog for registering political agents, with an edit tab bound to one dataset and a list tab
// bound to another, both owned by the data module _dmAgPolitico. FormCreate makes that module
// first, because the widgets, models and signal connections take their dataset pointers from it.
// The insert, edit, cancel and delete handlers pass the work to the module and then reload the
// controls, so the screen follows the dataset. A double click in the list loads the chosen agent
// by CODIGO and returns to the edit tab. A save that is refused leaves the form in edit mode and
// may move the focus to the field the module names.
TFrmAgPolitico::TFrmAgPolitico(QWidget* dono) : TFrmCadastro(dono)
{
    FormCreate();
}

TFrmAgPolitico::~TFrmAgPolitico()
{
    // The module goes while the form's own members still exist, ahead of the child cleanup in the
    // base destructors. Qt takes a destroyed child off its parent's list, so the parent does not
    // delete it a second time.
    delete _dmAgPolitico;
    _dmAgPolitico = nullptr;
}

void TFrmAgPolitico::FormCreate()
{
    setObjectName(QStringLiteral("FrmAgPolitico"));
    setWindowTitle(QStringLiteral("Cadastro de Agente Político"));
    _dmAgPolitico = new TdmAgPolitico(this);
    ClientDataSet* agente = _dmAgPolitico->cdsAGENTE;
    dsAGENTE = new ModeloDataSet(agente, this);
    dsLista = new ModeloDataSet(_dmAgPolitico->cdsLista, this);
    // The order here fixes the grid's column numbers, which DBGrid1TitleClick receives when a
    // title is clicked: 0 is CODIGO, 2 is NOME.
    dsLista->setColunas({QStringLiteral("CODIGO"), QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("TIPO")});
    EvCheckCPF1 = new TEvCheckCPF(this);

    auto* layout = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    // The edit buttons have to exist before they are placed in the row below and connected further
    // down.
    criaBotoesEdicao();
    topo->addWidget(BitInserir);
    topo->addWidget(BitAlterar);
    topo->addWidget(BitExcluir);
    topo->addStretch();
    layout->addLayout(topo);

    PagMan = new QTabWidget(this);
    PagMan->setObjectName(QStringLiteral("PagMan"));
    layout->addWidget(PagMan, 1);

    // the edit tab
    TabCad = new QWidget(PagMan);
    TabCad->setObjectName(QStringLiteral("TabCad"));
    auto* cad = new QVBoxLayout(TabCad);
    auto* campos = new QFormLayout;
    EvDBDateEdit1 = new TEvDBDateEdit(TabCad);
    EvDBDateEdit1->setObjectName(QStringLiteral("EvDBDateEdit1"));
    EvDBDateEdit1->setDataSet(agente);
    EvDBDateEdit1->setDataField(QStringLiteral("DATA"));
    EvDBDateEdit1->setShowButton(true);
    papelWidget(EvDBDateEdit1, "TEvDBDateEdit");
    // Builds an edit bound to one field of the agent dataset, with a limit on the characters
    // typed. The object name matters beyond styling: BitOkClick finds the widget to focus by that
    // name, so renaming one here breaks the match with the name the data module gives.
    const auto edit = [&](const char* nome, const char* campo, int tamanho) {
        auto* e = new TDBEdit(agente, QString::fromLatin1(campo), TabCad);
        e->setObjectName(QLatin1String(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    DBEdit9 = edit("DBEdit9", "CPF", 15);
    DBEdit3 = edit("DBEdit3", "RG", 10);
    DBEdit4 = edit("DBEdit4", "ORGAO", 10);
    DBEdit2 = edit("DBEdit2", "NOME", 60);
    DBEdit10 = edit("DBEdit10", "MUNICIPIO", 60);
    DBEdit5 = edit("DBEdit5", "UF", 2);
    DBEdit6 = edit("DBEdit6", "EMAIL", 50);
    // The two lists run in parallel, captions first and field values second, so "3 - Vereador"
    // pairs with "3". Add or remove entries in both at the same position.
    RzDBComboBox1 = new TDBComboBox(agente, QStringLiteral("TIPO"),
                                    {QStringLiteral("1 - Prefeito"), QStringLiteral("2 - Vice-Prefeito"),
                                     QStringLiteral("3 - Vereador"), QStringLiteral("4 - Presidente da Câmara"),
                                     QStringLiteral("5 - Secretário Municipal"), QStringLiteral("6 - Gestor de Fundo"),
                                     QStringLiteral("7 - Diretor/Presidente"), QStringLiteral("8 - Superintendente")},
                                    {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                     QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                                    TabCad);
    RzDBComboBox1->setObjectName(QStringLiteral("RzDBComboBox1"));
    DBEdit1 = edit("DBEdit1", "CODIGO", 10);
    DBEdit1->setReadOnly(true);
    // The code is shown but not typed. Having no focus policy also keeps it out of the tab chain
    // and makes BitOkClick pass over it when looking for a field to focus.
    DBEdit1->setFocusPolicy(Qt::NoFocus);
    campos->addRow(QStringLiteral("Data Cadastro:"), EvDBDateEdit1);
    campos->addRow(QStringLiteral("CPF do Agente:"), DBEdit9);
    campos->addRow(QStringLiteral("RG do Agente:"), DBEdit3);
    campos->addRow(QStringLiteral("Órgão Expeditor:"), DBEdit4);
    campos->addRow(QStringLiteral("Nome do Agente:"), DBEdit2);
    campos->addRow(QStringLiteral("Cidade:"), DBEdit10);
    campos->addRow(QStringLiteral("UF:"), DBEdit5);
    campos->addRow(QStringLiteral("e-mail:"), DBEdit6);
    campos->addRow(QStringLiteral("Tipo de Agente Político"), RzDBComboBox1);
    campos->addRow(QStringLiteral("Código:"), DBEdit1);
    cad->addLayout(campos);
    auto* aviso = new QLabel(
        QStringLiteral("Atenção! A Data de Cadastro será Usada para que o sistema Exporte as Informações do\n"
                       "Cadastro do Agente Político portanto se quiser que os Cadastros sejam exportados em\n"
                       "janeiro de 2010, preencha esse campo com uma Data dentro da mesma Referência\n"
                       "ex.: 01/01/2010."),
        TabCad);
    aviso->setObjectName(QStringLiteral("lbAviso"));
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    cad->addWidget(aviso);
    cad->addStretch();
    PagMan->addTab(TabCad, QStringLiteral(" Cadastro "));
    // Each call puts the second widget right after the first, so the pairs must stay in chain
    // order, from the date to the agent type.
    setTabOrder(EvDBDateEdit1, DBEdit9);
    setTabOrder(DBEdit9, DBEdit3);
    setTabOrder(DBEdit3, DBEdit4);
    setTabOrder(DBEdit4, DBEdit2);
    setTabOrder(DBEdit2, DBEdit10);
    setTabOrder(DBEdit10, DBEdit5);
    setTabOrder(DBEdit5, DBEdit6);
    setTabOrder(DBEdit6, RzDBComboBox1);

    // the list tab
    TabVis = new QWidget(PagMan);
    TabVis->setObjectName(QStringLiteral("TabVis"));
    auto* vis = new QVBoxLayout(TabVis);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Campo para Pesquisa:"), TabVis));
    edPesquisar = new QLineEdit(TabVis);
    edPesquisar->setObjectName(QStringLiteral("edPesquisar"));
    papelWidget(edPesquisar, "TEdit", 99);
    busca->addWidget(edPesquisar, 1);
    rdOpcao = new QGroupBox(TabVis);
    rdOpcao->setObjectName(QStringLiteral("rdOpcao"));
    papelWidget(rdOpcao, "TRzRadioGroup");
    auto* linhaOpcoes = new QHBoxLayout(rdOpcao);
    opcoes = new QButtonGroup(this);
    const QStringList legendas{QStringLiteral("&Código"), QStringLiteral("&Descrição")};
    for (int i = 0; i < legendas.size(); ++i) {
        auto* r = new QRadioButton(legendas[i], rdOpcao);
        r->setObjectName(QStringLiteral("rdOpcao_%1").arg(i));
        // The button's id is its index in legendas, and that id is what BitPesquisarClick hands to
        // the search: 0 for the code, 1 for the description. Reordering the captions changes what
        // the search receives.
        opcoes->addButton(r, i);
        linhaOpcoes->addWidget(r);
    }
    // One option is checked from the start, so checkedId() does not return -1 on the first search.
    opcoes->button(1)->setChecked(true);
    busca->addWidget(rdOpcao);
    BitPesquisar = cadastro::botao(TabVis, "BitPesquisar", QStringLiteral("Pesquisar"));
    busca->addWidget(BitPesquisar);
    vis->addLayout(busca);
    DBGrid1 = new QTableView(TabVis);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    cadastro::configuraGrade(DBGrid1);
    DBGrid1->setModel(dsLista);
    vis->addWidget(DBGrid1, 1);
    auto* rodape = new QHBoxLayout;
    pnMsg = new QLabel(QStringLiteral(".: 0 Registros encontrados."), TabVis);
    pnMsg->setObjectName(QStringLiteral("pnMsg"));
    rodape->addWidget(pnMsg, 1);
    rodape->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar"), TabVis));
    vis->addLayout(rodape);
    PagMan->addTab(TabVis, QStringLiteral(" Visualizar "));

    // the bottom bar
    auto* baixo = new QHBoxLayout;
    // Creates the buttons the two loops below read through their member pointers, so it must come
    // before them.
    criaBarraInferior();
    for (auto* b : {spFirst, spPrior, spNext, spLast, btnImport})
        baixo->addWidget(b);
    baixo->addStretch();
    for (auto* b : {BitOk, BitCancelar, BitSair})
        baixo->addWidget(b);
    layout->addLayout(baixo);

    auto* teclas = new TeclasCadastro(this);
    // DBEdit9 is left out on purpose: its keys go to this form's eventFilter, which checks the CPF
    // before moving the focus.
    teclas->vigiar({EvDBDateEdit1, DBEdit3, DBEdit4, DBEdit2, DBEdit10, DBEdit5, DBEdit6, RzDBComboBox1});
    DBEdit9->installEventFilter(this);

    connect(BitInserir, &QPushButton::clicked, this, &TFrmAgPolitico::BitInserirClick);
    connect(BitAlterar, &QPushButton::clicked, this, &TFrmAgPolitico::BitAlterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &TFrmAgPolitico::BitExcluirClick);
    connect(BitOk, &QPushButton::clicked, this, &TFrmAgPolitico::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TFrmAgPolitico::BitCancelarClick);
    connect(BitSair, &QPushButton::clicked, this, &TFrmAgPolitico::BitSairClick);
    connect(BitPesquisar, &QPushButton::clicked, this, &TFrmAgPolitico::BitPesquisarClick);
    connect(btnImport, &QPushButton::clicked, this, &TFrmAgPolitico::btnImportClick);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { DBGrid1DblClick(i.row()); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmAgPolitico::DBGrid1TitleClick);
    // The counter follows the list dataset's own signal, so the code that changes the list need
    // not update the label.
    connect(_dmAgPolitico->cdsLista, &ClientDataSet::dadosMudaram, this, &TFrmAgPolitico::atualizaContagem);
    cadastro::acompanhaGrade(DBGrid1, _dmAgPolitico->cdsLista);
    resize(720, 520);
}

void TFrmAgPolitico::abreDados()
{
    _dmAgPolitico->formShow();
}

void TFrmAgPolitico::fechaDados()
{
    _dmAgPolitico->cdsAGENTE->fechar();
    _dmAgPolitico->cdsLista->fechar();
}

void TFrmAgPolitico::atualizaControles()
{
    // Edits are found by type, so a new TDBEdit on the form is reloaded without a change here. The
    // combo box and the date edit are reloaded by name, and another control of those kinds would
    // need its own line.
    for (TDBEdit* e : findChildren<TDBEdit*>())
        e->carregar();
    RzDBComboBox1->carregar();
    EvDBDateEdit1->Reset();
}

void TFrmAgPolitico::atualizaContagem()
{
    ClientDataSet* ds = _dmAgPolitico->cdsLista;
    // In any other dataset state the label keeps its last text. With 12 records it reads ".: 12
    // Registros encontrados.".
    if (ds->estado() == ClientDataSet::Estado::Navegando)
        pnMsg->setText(QStringLiteral(".: %1 Registros encontrados.").arg(ds->quantidade()));
}

void TFrmAgPolitico::focoNaData()
{
    // The page comes forward first, since a widget on a hidden page cannot take the keyboard at
    // once.
    PagMan->setCurrentWidget(TabCad);
    EvDBDateEdit1->setFocus();
}

void TFrmAgPolitico::BitInserirClick()
{
    ModoEdicao(this);
    _dmAgPolitico->inserir();
    atualizaControles();
    focoNaData();
}

void TFrmAgPolitico::BitAlterarClick()
{
    // The test comes before ModoEdicao, so when it fails the form stays in the mode it was in.
    if (!cadastro::temRegistro(_dmAgPolitico->cdsAGENTE))
        return;
    ModoEdicao(this);
    _dmAgPolitico->alterar();
    atualizaControles();
    focoNaData();
}

void TFrmAgPolitico::BitOkClick()
{
    // a date typed and not yet left reaches its field first
    if (cadastro::editando(_dmAgPolitico->cdsAGENTE))
        EvDBDateEdit1->UpdateRecord();
    // The save gets the text on screen for the CPF, the name and the agent type. Only a true
    // result returns the form to consultation mode; otherwise what was typed stays open for
    // correction.
    if (_dmAgPolitico->salvar(DBEdit9->text(), DBEdit2->text(), RzDBComboBox1->currentText())) {
        ModoConsulta(this);
        atualizaControles();
        return;
    }
    // Read after the refused save; an empty name means there is no field to go to, and the focus
    // stays where it is.
    const QString nome = _dmAgPolitico->ComponenteFocus;
    if (nome.isEmpty())
        return;
    // The name is matched against the object names set in FormCreate, so "DBEdit9" would lead to
    // the CPF. An unknown name, a disabled widget or one that takes no focus is passed over.
    if (auto* w = findChild<QWidget*>(nome); w && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
        PagMan->setCurrentWidget(TabCad);
        w->setFocus();
    }
}

void TFrmAgPolitico::BitCancelarClick()
{
    _dmAgPolitico->cancelar();
    ModoConsulta(this);
    // Reloaded last, so the controls show what the dataset holds after the cancel instead of the
    // abandoned typing.
    atualizaControles();
}

void TFrmAgPolitico::BitExcluirClick()
{
    _dmAgPolitico->excluir();
    ModoConsulta(this);
    atualizaControles();
}

void TFrmAgPolitico::BitPesquisarClick()
{
    _dmAgPolitico->pesquisar(edPesquisar->text(), opcoes->checkedId());
}

void TFrmAgPolitico::btnImportClick()
{
    _dmAgPolitico->importarExercAnterior();
}

void TFrmAgPolitico::navegaDados(const QString& tipo)
{
    _dmAgPolitico->navegacao(tipo);
}

void TFrmAgPolitico::DBGrid1DblClick(int linha)
{
    ClientDataSet* lista = _dmAgPolitico->cdsLista;
    // The list must stand on the clicked row before CODIGO is read, because campo() reads from the
    // dataset and not from the grid. If it cannot be placed there, the agent on the edit tab is
    // left as it was.
    if (!cadastro::posicionaNaLinha(lista, linha))
        return;
    _dmAgPolitico->carregaAgente(lista->campo(QStringLiteral("CODIGO")).variante());
    atualizaControles();
    PagMan->setCurrentWidget(TabCad);
}

void TFrmAgPolitico::DBGrid1TitleClick(int coluna)
{
    cadastro::ordenaPelaColuna(_dmAgPolitico->cdsLista, dsLista, coluna);
}

bool TFrmAgPolitico::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only key presses in the CPF edit are handled here; every other event goes on to the base
    // class.
    if (objeto != DBEdit9 || evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    const bool avanca = tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down;
    if (!avanca && tecla != Qt::Key_Up)
        return false;
    EvCheckCPF1->setCPF(DBEdit9->text().trimmed());
    // Return, Enter, Down and Up all pass this check before the focus moves. On an invalid CPF the
    // key is consumed, so the focus stays in the field in either direction.
    if (!EvCheckCPF1->Valid()) {
        MensagemOK(QStringLiteral("CPF do Agente Político Inválido!"), TipoDialogo::Personalizado);
        return true;
    }
    cadastro::moveFoco(DBEdit9, avanca);
    // The key is consumed once the focus has moved; a Return passed on could reach the dialog and
    // press its default button.
    return true;
}
