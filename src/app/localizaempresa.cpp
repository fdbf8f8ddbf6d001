// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "localizaempresa.h"

#include "arquivoini.h"
#include "basedados.h"
#include "clientdataset.h"
#include "funcoes.h"
#include "modelodataset.h"
#include "pesqunidadeorc.h"
#include "trataerros.h"

#include <QCheckBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Lets the user choose a row of TABEMPRESA. The form owns a data module whose dataset feeds the
// grid through a model: showing the form reads MOSTRA_EMP, sets the check box and opens the query,
// and a toggle of the box reopens it with or without the TIPO restriction. The grid's current row
// is copied to the dataset's position, so the dataset's current record is the answer once the form
// ends. The buttons, a double click and reject() all finish in done(), which freezes that
// position. The setting is written back in the form's destructor, not when the box changes.
TFrmPesquisaEmpresa* FrmPesquisaEmpresa = nullptr;

namespace {
const QString secao = QStringLiteral("DORVA");
const QString chave = QStringLiteral("MOSTRA_EMP");
} // namespace

// -------------------------------------------------------------- data module

TdmLocalizaEmpresa::TdmLocalizaEmpresa(QObject* dono) : QObject(dono)
{
    cdsLocEmpresa = new ClientDataSet(this);
    cdsLocEmpresa->setObjectName(QStringLiteral("cdsLocEmpresa"));
}

// The body runs while the dataset, a child object, still exists; QObject deletes it afterwards.
TdmLocalizaEmpresa::~TdmLocalizaEmpresa()
{
    cdsLocEmpresa->fechar();
}

void TdmLocalizaEmpresa::formShow(bool mostrarTodasEntidade)
{
    abreCds(mostrarTodasEntidade);
}

// With false the command ends in "WHERE TIPO IN (1, 2, 8) ORDER BY EMPRESA", which also leaves out
// rows whose TIPO is null; with true the WHERE part is absent.
void TdmLocalizaEmpresa::abreCds(bool mostrarTodasEntidade)
{
    QString sql = QStringLiteral("SELECT EMPRESA, NOME, CODMIRTEK, TIPO, CPF_CONT, CPF_GESTOR FROM TABEMPRESA");
    if (!mostrarTodasEntidade)
        sql += QStringLiteral(" WHERE TIPO IN (1, 2, 8)");
    sql += QStringLiteral(" ORDER BY EMPRESA");
    // The list may still be open from an earlier call, as each toggle of the box comes here, so it
    // is closed before its connection and command change.
    cdsLocEmpresa->fechar();
    cdsLocEmpresa->setConexao(dm->Conexao);
    cdsLocEmpresa->setComandoSql(sql);
    cdsLocEmpresa->abrir();
}

// --------------------------------------------------------------------- form

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
    setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
    _dmLocalizaEmpresa = new TdmLocalizaEmpresa(this);

    auto* layout = new QVBoxLayout(this);
    gridpesquisa = new QTableView(this);
    gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
    papelWidget(gridpesquisa, "TDBGrid", 99);
    gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
    gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridpesquisa->setItemDelegate(
        new PinturaListras(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C), gridpesquisa));
    QFont titulos(QStringLiteral("Arial"));
    titulos.setBold(true);
    gridpesquisa->horizontalHeader()->setFont(titulos);
    dsLocEmpresa = new ModeloDataSet(_dmLocalizaEmpresa->cdsLocEmpresa, this);
    // Fields and titles pair up by position: CODMIRTEK appears under the title TELMIR.
    dsLocEmpresa->setColunas({QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODMIRTEK")},
                             {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("TELMIR")});
    gridpesquisa->setModel(dsLocEmpresa);
    // the entity's name takes the width the two codes leave (the sections
    // are made again whenever the dataset opens)
    QHeaderView* cab = gridpesquisa->horizontalHeader();
    cab->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Section 1 is NOME. The count is checked because a header that has no such section yet cannot
    // be given a resize mode for it.
    const auto estica = [cab] {
        if (cab->count() > 1)
            cab->setSectionResizeMode(1, QHeaderView::Stretch);
    };
    connect(cab, &QHeaderView::sectionCountChanged, this, estica);
    // The signal reports only later changes of the count, so sections that already exist are
    // handled by this direct call.
    estica();
    layout->addWidget(gridpesquisa, 1);

    auto* baixo = new QHBoxLayout;
    RzCheckBox1 = new QCheckBox(QStringLiteral("Mostrar Todas Entidades"), this);
    RzCheckBox1->setObjectName(QStringLiteral("RzCheckBox1"));
    papelWidget(RzCheckBox1, "TCheckBox");
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    papelWidget(btnOk, "TBitBtn");
    BitBtn1 = new QPushButton(QStringLiteral("&Voltar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Otherwise moving the focus to this button would make it the dialog's default, and Enter
    // would cancel instead of pressing btnOk.
    BitBtn1->setAutoDefault(false);
    papelWidget(BitBtn1, "TBitBtn");
    baixo->addWidget(RzCheckBox1);
    baixo->addStretch();
    baixo->addWidget(btnOk);
    baixo->addWidget(BitBtn1);
    layout->addLayout(baixo);

    connect(btnOk, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::btnOkClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmPesquisaEmpresa::BitBtn1Click);
    connect(gridpesquisa, &QTableView::doubleClicked, btnOk, &QPushButton::click);
    // toggled is also emitted when FormShow ticks the box from the setting; m_carregando keeps
    // that from opening the list a second time.
    connect(RzCheckBox1, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!m_carregando)
            _dmLocalizaEmpresa->abreCds(marcado);
    });
    // setModel gives the view a new selection model, so this connection has to come after it. Rows
    // count from 0 and dataset positions from 1: row 0 is position 1.
    connect(gridpesquisa->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) {
                // once the picker has ended, its row is the answer: a late
                // focus or layout of the grid must not move it
                ClientDataSet* ds = _dmLocalizaEmpresa->cdsLocEmpresa;
                if (!m_encerrado && atual.isValid() && ds->ativo() && ds->posicao() != atual.row() + 1)
                    ds->setPosicao(atual.row() + 1);
            });
    resize(560, 380);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa()
{
    // An exception leaving a destructor would end the program, hence the catch of everything. The
    // box can still be read here because child widgets live until the base destructor runs.
    try {
        ArquivoIni(arquivoParametros()).gravarInteiro(secao, chave, RzCheckBox1->isChecked() ? -1 : 0);
    } catch (...) {
        // a setting that cannot be written does not keep the picker from closing
    }
    // Deleted here rather than left to the parent, so that the list is closed before the child
    // widgets go.
    delete _dmLocalizaEmpresa;
    _dmLocalizaEmpresa = nullptr;
}

QString TFrmPesquisaEmpresa::arquivoParametros()
{
    return ArquivoSemCaixa(CaminhoPorCodigo(QStringLiteral("D")), QStringLiteral("NORVAPARAM.ini"));
}

// A stored -1 converts to a number other than 0 and gives true, "TRUE" matches the text test, and
// an empty value or "abc" fails the conversion and gives false. Exceptions also end as false, so a
// failed read leads to the restricted list.
bool TFrmPesquisaEmpresa::lerMostraEmp()
{
    try {
        const QString valor = ArquivoIni(arquivoParametros()).lerTexto(secao, chave).trimmed();
        if (valor.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
            return true;
        bool numero = false;
        const qlonglong n = valor.toLongLong(&numero);
        return numero && n != 0;
    } catch (...) {
        return false;
    }
}

void TFrmPesquisaEmpresa::FormShow()
{
    const bool todas = lerMostraEmp();
    // setChecked emits toggled only when the state changes, so the signal cannot be relied on to
    // open the list; it is silenced and formShow is called once in either case.
    m_carregando = true;
    RzCheckBox1->setChecked(todas);
    m_carregando = false;
    _dmLocalizaEmpresa->formShow(todas);
}

void TFrmPesquisaEmpresa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Acting on them would reread the setting and undo a tick that has not been written
    // yet.
    if (!e->spontaneous())
        FormShow();
}

void TFrmPesquisaEmpresa::btnOkClick()
{
    done(mrOk);
}

void TFrmPesquisaEmpresa::BitBtn1Click()
{
    done(mrCancel);
}

// QDialog's own reject would end with 0, which is mrNone here; this gives Esc and the close icon
// the same result as the Voltar button.
void TFrmPesquisaEmpresa::reject()
{
    done(mrCancel);
}

void TFrmPesquisaEmpresa::done(int resultado)
{
    // Set before QDialog::done, because hiding the dialog can move the focus and with it the
    // grid's current row. It stays set for the object's life, so one instance gives one answer.
    m_encerrado = true;
    QDialog::done(resultado);
}
