// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "utelmientidade.h"

#include "clientdataset.h"
#include "funcoes.h"
#include "udm_telmirentidade.h"
#include "ufundo.h"
#include "uappexception.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// Edits two columns of an entity grid: a numeric code typed in its cell, and a unit code typed or
// picked on another screen. The delegate builds the editors, the model's setData moves the
// accepted text into the dataset's current record, and the record is saved when its row is left or
// OK is pressed. Grid and dataset keep each other on the same row, the grid counting from 0 and
// the dataset from 1. Refused values raise a counter in the model, which tells the OK button
// whether committing the open editor succeeded.
const QString campoEmpresa = QStringLiteral("EMPRESA");
const QString campoNome = QStringLiteral("NOME");
const QString campoTelmir = QStringLiteral("CODMIRTEK");
const QString campoUnidade = QStringLiteral("CODLO_TCE");
/// Characters of TABEMPRESA.CODLO_TCE.
constexpr int tamanhoUnidade = 7;

// An index of another model gives an empty name, which matches neither editable column, so the
// delegate falls back to its base class.
QString campoDoIndice(const QModelIndex& indice)
{
    const auto* modelo = qobject_cast<const ModeloDataSet*>(indice.model());
    return modelo ? modelo->campoDaColuna(indice.column()) : QString();
}
} // namespace

// ------------------------------------------------------------------ model

ModeloTelmirEntidade::ModeloTelmirEntidade(ClientDataSet* dataset, QObject* dono)
    : ModeloDataSet(dataset, dono), m_cds(dataset)
{
}

// The editable columns are recognised by field name, so changing the column order in setColunas
// does not open the wrong ones.
Qt::ItemFlags ModeloTelmirEntidade::flags(const QModelIndex& indice) const
{
    Qt::ItemFlags f = ModeloDataSet::flags(indice);
    const QString campo = campoDaColuna(indice.column());
    if (campo == campoTelmir || campo == campoUnidade)
        f |= Qt::ItemIsEditable;
    return f;
}

// An unposted value lives in the dataset's current record, so the row under edit (row 2 is
// position 3) is read from there and the other rows come from the base model. EditRole gets the
// raw value, DisplayRole its text.
QVariant ModeloTelmirEntidade::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return QVariant();
    const QString campo = campoDaColuna(indice.column());
    if (papel == Qt::TextAlignmentRole && campo == campoUnidade)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // the row being edited shows what was typed, not yet posted
    if ((papel == Qt::DisplayRole || papel == Qt::EditRole) && m_cds->estado() == ClientDataSet::Estado::Editando
        && indice.row() == m_cds->posicao() - 1 && m_cds->temCampo(campo)) {
        const QVariant v = m_cds->campo(campo).variante();
        return papel == Qt::EditRole ? v : QVariant(textoDeValor(v));
    }
    return ModeloDataSet::data(indice, papel);
}

// Returns true also when the value was already there; false means the cell cannot be edited or the
// value was refused, and only a refusal raises the counter.
bool ModeloTelmirEntidade::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    bool editava = true;
    try {
        // The move comes first because editar and setCampo work on the current record. It can post
        // the row being left, so a failure of that post also ends in the catch below.
        if (m_cds->posicao() != indice.row() + 1)
            m_cds->setPosicao(indice.row() + 1);
        // Read after the move and before editar, so it tells whether an earlier cell had already
        // begun this row's edit. The initial true covers a move that fails: the catch then cancels
        // nothing, and the row still under edit keeps its values.
        editava = m_cds->estado() == ClientDataSet::Estado::Editando;
        const QString campo = campoDaColuna(indice.column());
        QVariant novo = valor;
        if (novo.typeId() == QMetaType::QString && novo.toString().trimmed().isEmpty())
            novo = QVariant(); // an emptied cell clears the code
        // Leaving before editar keeps a browsing row out of the editing state, so opening and
        // closing an editor without a change has nothing to post.
        if (mesmoValorCodigo(m_cds->campo(campo).variante(), novo))
            return true;
        m_cds->editar();
        m_cds->setCampo(campo, novo);
        // The whole row is announced, since its other cells are now read from the record under
        // edit as well.
        Q_EMIT dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
        return true;
    } catch (...) {
        // A value the field refuses changes nothing: a row that was not being
        // edited goes back to browsing, so that leaving it posts (and reports
        // saved) nothing; an edit begun before keeps what it had accepted.
        ++m_recusas;
        if (!editava && m_cds->estado() == ClientDataSet::Estado::Editando) {
            m_cds->cancelar();
            Q_EMIT dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
        }
        // No exception is passed along, so this call has to stay inside the catch, where the
        // current one can still be reached.
        trataExcecaoAtual(this);
        return false;
    }
}

// ---------------------------------------------------------- TELMIR code

ValidadorCodigoTelmir::ValidadorCodigoTelmir(QObject* dono) : QValidator(dono) {}

// The number is compared as text, so a pasted run of digits of any length cannot overflow. With
// leading zeros gone, a longer text is a larger number, and texts of equal length sort as their
// numbers do. Were the limit 500, "0499" would pass as "499", "501" would fail the comparison and
// "1000" the length test. An empty text and plain zeros pass.
QString ValidadorCodigoTelmir::motivoRecusa(const QString& texto)
{
    // The explicit range admits ASCII digits only; QChar::isDigit would also accept the digits of
    // other scripts.
    for (const QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QStringLiteral("O Código TELMIR aceita somente números, sem pontos, espaços ou outros sinais.");
    // leading zeros are no value: what counts is the number they make
    qsizetype inicio = 0;
    while (inicio < texto.size() && texto[inicio] == QLatin1Char('0'))
        ++inicio;
    const QStringView algarismos = QStringView(texto).mid(inicio);
    const QString limite = QString::number(maximo);
    if (algarismos.size() > limite.size() || (algarismos.size() == limite.size() && algarismos.compare(limite) > 0))
        return QStringLiteral("O Código TELMIR vai até %1.").arg(limite);
    return {};
}

// The line edit undoes a change judged Invalid, so the cell keeps its previous text while the
// signal carries the reason. Intermediate is not needed: taking digits away from an acceptable
// number leaves an acceptable one.
QValidator::State ValidadorCodigoTelmir::validate(QString& texto, int& posicao) const
{
    Q_UNUSED(posicao);
    const QString motivo = motivoRecusa(texto);
    if (motivo.isEmpty())
        return Acceptable; // the empty text clears the code
    Q_EMIT recusado(motivo);
    return Invalid;
}

// ---------------------------------------------------------------- editors

EditorTelmirEntidade::EditorTelmirEntidade(QObject* dono)
    : PinturaListras(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C), dono)
{
}

QWidget* EditorTelmirEntidade::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                            const QModelIndex& indice) const
{
    const QString campo = campoDoIndice(indice);
    if (campo == campoTelmir) {
        auto* edit = new QLineEdit(pai);
        edit->setObjectName(QStringLiteral("editorCODMIRTEK"));
        // The line edit owns the validator, so both go when the view deletes the editor.
        auto* validador = new ValidadorCodigoTelmir(edit);
        validador->setObjectName(QStringLiteral("validadorCODMIRTEK"));
        edit->setValidator(validador);
        edit->setFrame(false);
        // the refusal is said next to the cell, without taking the focus
        // from it: a message box would end the edit
        connect(validador, &ValidadorCodigoTelmir::recusado, edit, [edit](const QString& motivo) {
            QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), motivo, edit);
            QApplication::beep();
        });
        return edit;
    }
    if (campo == campoUnidade) {
        auto* caixa = new QWidget(pai);
        caixa->setObjectName(QStringLiteral("editorCODLO_TCE"));
        auto* linha = new QHBoxLayout(caixa);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(0);
        auto* edit = new QLineEdit(caixa);
        edit->setObjectName(QStringLiteral("editorCODLO_TCE_texto"));
        // This limits typing only; a code from the picker does not pass through here and is
        // measured in DBGrid1EditButtonClick.
        edit->setMaxLength(tamanhoUnidade);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFrame(false);
        auto* reticencias = new QToolButton(caixa);
        reticencias->setObjectName(QStringLiteral("editorCODLO_TCE_botao"));
        reticencias->setText(QStringLiteral("..."));
        reticencias->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(edit, 1);
        linha->addWidget(reticencias);
        // The view gives the focus to the box it received; the proxy hands it on to the text
        // field, and the button beside it never takes it.
        caixa->setFocusProxy(edit);
        // closeEditor goes out without a commitData before it, which is what drops the typed text.
        // The const_cast is needed because createEditor is const and these signals are not.
        connect(reticencias, &QToolButton::clicked, this, [this, caixa] {
            // what was typed gives way to the picker's answer
            Q_EMIT const_cast<EditorTelmirEntidade*>(this)->closeEditor(caixa, QAbstractItemDelegate::NoHint);
            Q_EMIT const_cast<EditorTelmirEntidade*>(this)->botaoEditarClicado();
        });
        return caixa;
    }
    return PinturaListras::createEditor(pai, opcao, indice);
}

void EditorTelmirEntidade::setEditorData(QWidget* editor, const QModelIndex& indice) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    // The unit editor is a box, so its text field is looked up among the children; when there is
    // none, the editor came from the base class.
    if (!edit)
        edit = editor->findChild<QLineEdit*>();
    if (!edit) {
        PinturaListras::setEditorData(editor, indice);
        return;
    }
    // what the database holds is shown as it is, never refused
    const QSignalBlocker calado(const_cast<QValidator*>(edit->validator()));
    // setText runs the validator too, so without the blocker a stored code it refuses would raise
    // the tooltip and the beep just by opening the cell. The unit editor has no validator, and
    // QSignalBlocker accepts a null pointer.
    edit->setText(textoDeValor(indice.data(Qt::EditRole)).trimmed());
}

void EditorTelmirEntidade::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit)
        edit = editor->findChild<QLineEdit*>();
    if (!edit) {
        PinturaListras::setModelData(editor, modelo, indice);
        return;
    }
    // The returned value is not needed here: setData reports a refusal itself and counts it in
    // recusas.
    modelo->setData(indice, edit->text(), Qt::EditRole);
}

// ----------------------------------------------------------------- screen

TFTelmiEntidade::TFTelmiEntidade(QWidget* dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("FTelmiEntidade"));
    setWindowTitle(QStringLiteral("Relacionamento das Entidades Contábeis (QURM - TELMIR)"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);

    lblTitulo = new QLabel(QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos TELMIR"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont fonte = lblTitulo->font();
    fonte.setBold(true);
    lblTitulo->setFont(fonte);
    layout->addWidget(lblTitulo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    papelWidget(DBGrid1, "TDBGrid", 99);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    // The view does not take ownership of its delegate; having the grid as parent is what frees
    // it.
    auto* editores = new EditorTelmirEntidade(DBGrid1);
    DBGrid1->setItemDelegate(editores);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    papelWidget(btnOK, "TBitBtn");
    btncancelar = new QPushButton(QStringLiteral("&Voltar"), this);
    btncancelar->setObjectName(QStringLiteral("btncancelar"));
    btncancelar->setAutoDefault(false);
    papelWidget(btncancelar, "TBitBtn");
    baixo->addStretch();
    baixo->addWidget(btnOK);
    baixo->addWidget(btncancelar);
    layout->addLayout(baixo);

    connect(btnOK, &QPushButton::clicked, this, &TFTelmiEntidade::btnOKClick);
    connect(btncancelar, &QPushButton::clicked, this, &TFTelmiEntidade::btncancelarClick);
    // Queued, so that the modal picker starts after the button's click has returned, not from
    // inside a handler of the editor being closed.
    connect(editores, &EditorTelmirEntidade::botaoEditarClicado, this, &TFTelmiEntidade::DBGrid1EditButtonClick,
            Qt::QueuedConnection);
    resize(760, 420);

    // Comes last because it hands the model to the grid created above.
    FormCreate();
}

TFTelmiEntidade::~TFTelmiEntidade()
{
    // the grid lets go of the model before the dataset goes
    DBGrid1->setModel(nullptr);
    // FormCreate makes the data module without a parent, so this delete is what frees it.
    delete _dmTelmirEntidade;
    _dmTelmirEntidade = nullptr;
}

void TFTelmiEntidade::FormCreate()
{
    _dmTelmirEntidade = new TdmTelmirEntidade;
    ClientDataSet* cds = _dmTelmirEntidade->cdsEntidade;
    dsEntidade = new ModeloTelmirEntidade(cds, this);
    dsEntidade->setColunas({campoEmpresa, campoNome, campoTelmir, campoUnidade},
                           {QStringLiteral("Empresa"), QStringLiteral("Descrição da Unidade"),
                            QStringLiteral("Código TELMIR"), QStringLiteral("Cod. Unidade")});
    // The grid gets its selection model here, so the connection to currentRowChanged below must
    // follow.
    DBGrid1->setModel(dsEntidade);

    // the grid and the dataset follow each other's current row; leaving an
    // edited row posts it, and the post saves it
    connect(cds, &ClientDataSet::registroMudou, this, [this, cds] {
        // A position of 0 gives row -1 and leaves the grid alone. The row comparison keeps this
        // handler and the next from answering each other endlessly, and std::max turns the -1 of a
        // grid without a current cell into column 0.
        const int linha = cds->posicao() - 1;
        if (linha >= 0 && DBGrid1->currentIndex().row() != linha)
            DBGrid1->setCurrentIndex(dsEntidade->index(linha, std::max(0, DBGrid1->currentIndex().column())));
    });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [cds](const QModelIndex& atual) {
                if (!atual.isValid() || !cds->ativo() || cds->posicao() == atual.row() + 1)
                    return;
                try {
                    // Moving can post the row being left and so can throw; the exception is
                    // handled here because it must not travel through Qt's signal delivery.
                    cds->setPosicao(atual.row() + 1);
                } catch (...) {
                    trataExcecaoAtual(cds);
                }
            });
}

void TFTelmiEntidade::FormShow()
{
    _dmTelmirEntidade->formShow();
    // Column 1 is the description, which takes the spare width; the test avoids naming a header
    // section that does not exist.
    if (dsEntidade->columnCount() > 1)
        DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    if (dsEntidade->rowCount() > 0)
        DBGrid1->setCurrentIndex(dsEntidade->index(0, 0));
}

void TFTelmiEntidade::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, as when a minimised window is restored;
    // running FormShow then would throw the user back to the first row.
    if (!e->spontaneous())
        FormShow();
}

// commitData and closeEditor are protected in the view, hence the calls by name. They are direct,
// so setData has finished, and recusas is up to date, when this returns. The commit precedes the
// close, while the editor still has its text.
void TFTelmiEntidade::gravaEditorAberto()
{
    const auto filhos = DBGrid1->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* editor : filhos) {
        // An editor already closed stays hidden until Qt deletes it; committing it would write its
        // old text again.
        if (!editor->isVisible())
            continue;
        QMetaObject::invokeMethod(DBGrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(DBGrid1, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

void TFTelmiEntidade::btnOKClick()
{
    // commitData returns nothing, so a refusal can be noticed only as a change in this count.
    const int recusas = dsEntidade->recusas();
    gravaEditorAberto();
    // the open editor's value was refused, and the refusal told: the save
    // waits for the value to be corrected
    if (dsEntidade->recusas() != recusas)
        return;
    _dmTelmirEntidade->salvar();
}

void TFTelmiEntidade::btncancelarClick()
{
    close();
}

void TFTelmiEntidade::DBGrid1EditButtonClick()
{
    ClientDataSet* cds = _dmTelmirEntidade->cdsEntidade;
    if (!cds->ativo() || cds->vazio())
        return;
    auto* picker = new TFrmPesqUnidadeOrc(this);
    // The picker outlives its closing, so its query can still be read; the unit is copied out
    // before the delete. A result of 0, when no backdrop was free, counts as no choice.
    const int resultado = MostraFormFundo(picker);
    // leaving the picker without a unit is no choice: the entity keeps the
    // unit it had, and nothing is saved
    const bool escolheu = resultado == mrOk && !picker->dataModule()->Query1->vazio();
    QVariant unidade;
    if (escolheu)
        unidade = picker->dataModule()->Query1->campo(QStringLiteral("UNIDADE")).texto().trimmed();
    delete picker;
    if (!escolheu)
        return;
    // A chosen row with a blank code clears the entity's unit, with a null instead of an empty
    // text.
    if (unidade.toString().isEmpty())
        unidade = QVariant();
    if (unidade.toString().size() > tamanhoUnidade) {
        // the column holds 7 characters: a cut code would name another unit
        MensagemOK(QStringLiteral("O código da unidade ") + unidade.toString()
                       + QStringLiteral(" tem mais de 7 caracteres e não pode ser relacionado à entidade."),
                   TipoDialogo::Aviso);
        return;
    }
    // Unlike a typed value, the picked one is posted at once, together with whatever was typed
    // earlier in the same row.
    cds->editar();
    cds->setCampo(campoUnidade, unidade);
    cds->postar();
}

bool TFTelmiEntidade::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBGrid1 && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // the list never gains a row
        if (tecla->key() == Qt::Key_Insert)
            return true;
        // Ctrl with either Enter key does the work of the "..." button without opening an editor.
        // In other columns the key goes on to the grid.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            && (tecla->modifiers() & Qt::ControlModifier)
            && dsEntidade->campoDaColuna(DBGrid1->currentIndex().column()) == campoUnidade) {
            DBGrid1EditButtonClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
