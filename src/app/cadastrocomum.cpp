// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "cadastrocomum.h"

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "edbdate.h"
#include "excecoes.h"
#include "funcoes.h"
#include "modelodataset.h"
#include "pesqunidadeorc.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTableView>

#include <optional>

// ------------------------------------------------------------ bound edits

namespace {

/// The field's text on the current row. The dataset announces a rebuilt
/// view before it has placed its current row again, so a row number past
/// the end reads as no row.
QString textoCampo(const ClientDataSet* ds, const QString& campo)
{
    // A closed dataset or an unknown field reads as empty text, so a bound control goes blank
    // instead of raising.
    if (!ds || !ds->ativo() || !ds->temCampo(campo))
        return {};
    // Positions count from 1: with 3 rows, position 4 is past the end. The test is skipped while
    // inserting or editing, so the row being typed is read wherever it stands.
    if (!cadastro::editando(ds) && ds->posicao() > ds->quantidade())
        return {};
    return ds->campo(campo).texto().trimmed();
}

/// Whether a bound control may write into the dataset. A save that failed
/// has posted the record and left its change pending: the control puts the
/// record back into edit state, as the date edit does, so that what the user
/// corrects reaches the record the next save applies.
bool preparaEscrita(ClientDataSet* ds)
{
    if (cadastro::editando(ds))
        return true;
    // Plain browsing has nothing pending and is refused here, so a stray keystroke cannot start an
    // edit.
    if (!cadastro::temRegistro(ds) || ds->alteracoesPendentes() == 0)
        return false;
    ds->editar();
    // The state is read again after the call, so the caller writes only if the dataset really
    // entered edit state.
    return cadastro::editando(ds);
}

} // namespace

// Nothing is loaded here: the edit stays empty until one of the two dataset signals arrives or
// carregar is called.
TDBEdit::TDBEdit(ClientDataSet* ds, const QString& campo, QWidget* pai) : QLineEdit(pai), m_ds(ds), m_campo(campo)
{
    papelWidget(this, "TDBEdit");
    connect(ds, &ClientDataSet::registroMudou, this, &TDBEdit::carregar);
    connect(ds, &ClientDataSet::dadosMudaram, this, &TDBEdit::carregar);
    connect(this, &QLineEdit::textChanged, this, &TDBEdit::escrever);
}

void TDBEdit::carregar()
{
    // setText emits textChanged, which runs escrever before setText returns. Without the flag,
    // merely showing a row would write the value back and could put a record with pending changes
    // into edit state.
    m_carregando = true;
    setText(textoCampo(m_ds, m_campo));
    setCursorPosition(0);
    m_carregando = false;
}

void TDBEdit::paintEvent(QPaintEvent* e)
{
    QStyleOptionFrame painel;
    initStyleOption(&painel);
    // the room the plain edit gives its text: the contents less the text
    // margins and its own two pixels on either side
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &painel, this).marginsRemoved(textMargins());
    area.adjust(2, 0, -2, 0);
    // Measured after the two-pixel trim on each side: if the contents are 100 pixels wide, a text
    // of 97 is already too long for the 96 left. An editable box never counts as cut, since its
    // text can be scrolled.
    const bool cortado = isReadOnly() && fontMetrics().horizontalAdvance(text()) > area.width();
    const QString dica = cortado ? text() : QString();
    // Comparing first avoids a tooltip change event on every repaint; the tooltip is emptied again
    // once the text fits.
    if (toolTip() != dica)
        setToolTip(dica);
    if (!cortado) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    // The base paint is skipped on this path, so the frame and background have to be drawn here,
    // before the text goes over them.
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &painel, &p, this);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(area);
    p.drawText(area, static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter),
               fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}

void TDBEdit::escrever()
{
    // The flag is tested first because preparaEscrita has a side effect: it may put the dataset
    // into edit state, which a mere load must not do.
    if (m_carregando || !preparaEscrita(m_ds))
        return;
    try {
        // This runs at each change of the text. Typing "-5" into a numeric field tries "-" first,
        // which is refused, and then "-5", which is stored.
        m_ds->setCampo(m_campo, text().isEmpty() ? QVariant() : QVariant(text()));
    } catch (const ErroConversao&) {
        // a text the field cannot hold yet (a sign alone): the field keeps its value
    }
}

// The two lists run in parallel: with items "Sim", "Não" and values "S", "N", choosing the second
// item stores "N". Their order must therefore be changed together.
TDBComboBox::TDBComboBox(ClientDataSet* ds, const QString& campo, const QStringList& itens,
                         const QStringList& valores, QWidget* pai)
    : QComboBox(pai), m_ds(ds), m_campo(campo), m_valores(valores)
{
    papelWidget(this, "TRzDBComboBox");
    addItems(itens);
    // Filling an empty combo box selects its first item. The selection is cleared before the
    // signals are connected, so neither step reaches the dataset.
    setCurrentIndex(-1);
    connect(ds, &ClientDataSet::registroMudou, this, &TDBComboBox::carregar);
    connect(ds, &ClientDataSet::dadosMudaram, this, &TDBComboBox::carregar);
    connect(this, &QComboBox::currentIndexChanged, this, &TDBComboBox::escrever);
}

void TDBComboBox::carregar()
{
    m_carregando = true;
    const QString valor = textoCampo(m_ds, m_campo);
    // indexOf gives -1 for a value that is not in the list, which shows no item. The field keeps
    // that value, because escrever returns while the flag is set.
    setCurrentIndex(valor.isEmpty() ? -1 : int(m_valores.indexOf(valor)));
    m_carregando = false;
}

void TDBComboBox::escrever()
{
    if (m_carregando || !preparaEscrita(m_ds))
        return;
    const int i = currentIndex();
    // No selection, or an item beyond the end of the value list, is stored as null.
    m_ds->setCampo(m_campo, i >= 0 && i < m_valores.size() ? QVariant(m_valores[i]) : QVariant());
}

// ------------------------------------------------------------------- keys

void TeclasCadastro::vigiar(std::initializer_list<QWidget*> controles)
{
    for (QWidget* w : controles)
        w->installEventFilter(this);
}

bool TeclasCadastro::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto* w = qobject_cast<QWidget*>(objeto);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (!w || !w->window())
        return false;
    // a drop-down list that is open keeps its own arrows
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->view() && c->view()->isVisible())
        return false;
    // Returning true consumes the key. Otherwise Enter could go on to press the dialog's default
    // button, and an arrow on a closed combo box would change its choice and so write to the
    // record.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
        cadastro::moveFoco(w, true);
        return true;
    }
    if (tecla == Qt::Key_Up) {
        cadastro::moveFoco(w, false);
        return true;
    }
    return false;
}

bool EscPerguntaAntes::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(evento)->key() != Qt::Key_Escape)
        return QObject::eventFilter(objeto, evento);
    // The cast relies on the filter being installed on widgets only, as showEvent does. The screen
    // is looked up at each key press, and a window of another kind leaves the key to the edit.
    auto* tela = qobject_cast<TFrmCadastro*>(static_cast<QWidget*>(objeto)->window());
    // in the browse look no question is asked: the edit's own Esc stands
    if (!tela || !tela->emEdicao())
        return false;
    // reject may return with the screen still open when the user declines. The key is consumed
    // even then, so the edit does not act on it.
    tela->reject();
    return true;
}

// ------------------------------------------------------------------ screen

void TFrmCadastro::showEvent(QShowEvent* e)
{
    // The date edits are searched for at show time because a derived screen creates its controls
    // after the base constructor has run.
    QDialog::showEvent(e);
    // the date edits' Esc asks first (installing again changes nothing)
    for (TEvDBDateEdit* data : findChildren<TEvDBDateEdit*>())
        data->installEventFilter(m_esc);
    // A spontaneous show comes from the window system, such as a restore after minimizing. Running
    // FormShow then would reopen the data and return to the browse look in the middle of an edit.
    if (!e->spontaneous())
        FormShow();
}

void TFrmCadastro::FormShow()
{
    // The data is opened first, so that the controls refreshed at the end read the rows just
    // opened.
    abreDados();
    ModoConsulta(this);
    atualizaControles();
}

void TFrmCadastro::done(int r)
{
    // Accepting, reject and BitSairClick all end in done, so this one place closes the datasets,
    // before the dialog hands its result back.
    fechaDados();
    QDialog::done(r);
}

void TFrmCadastro::reject()
{
    // Esc and the window's close button both come here: a record being typed
    // is never dropped without the user saying so
    if (emEdicao()) {
        if (Pergunta(QStringLiteral("Deseja Descartar as Alterações?"), TipoDialogo::Confirmacao, BotaoSim | BotaoNao,
                     BotaoNao)
            != mrYes)
            return;
        // the screen's own cancel also gives the side menu back
        if (BitCancelar)
            BitCancelar->click();
    }
    // click() runs the cancel handlers before it returns, so the record is cancelled while its
    // datasets are still open; done closes them afterwards.
    done(mrCancel);
}

bool TFrmCadastro::emEdicao() const
{
    // The look is judged by the OK button, not by the dataset state, so whatever enables or
    // disables that button also decides whether reject asks. Before criaBarraInferior has made the
    // button, the answer is false.
    return BitOk && BitOk->isEnabled();
}

void TFrmCadastro::navegar(const QString& tipo)
{
    navegaDados(tipo);
    ModoConsulta(this);
    atualizaControles();
}

void TFrmCadastro::BitSairClick()
{
    // Calls done directly: the question belongs to reject, while the datasets are still closed by
    // done.
    done(mrCancel);
}

void TFrmCadastro::criaBotoesEdicao()
{
    BitInserir = cadastro::botao(this, "BitInserir", QStringLiteral("&Inserir"));
    BitAlterar = cadastro::botao(this, "BitAlterar", QStringLiteral("&Alterar"));
    BitExcluir = cadastro::botao(this, "BitExcluir", QStringLiteral("&Excluir"));
}

void TFrmCadastro::criaBarraInferior()
{
    spFirst = cadastro::botao(this, "spFirst", QStringLiteral("|<"));
    spPrior = cadastro::botao(this, "spPrior", QStringLiteral("<"));
    spNext = cadastro::botao(this, "spNext", QStringLiteral(">"));
    spLast = cadastro::botao(this, "spLast", QStringLiteral(">|"));
    btnImport = cadastro::botao(this, "btnImport", QStringLiteral("Imp. Todos do Exec. Anterior"));
    BitOk = cadastro::botao(this, "BitOk", QStringLiteral("&Ok"), 66);
    BitCancelar = cadastro::botao(this, "BitCancelar", QStringLiteral("&Cancelar"), 66);
    BitSair = cadastro::botao(this, "BitSair", QStringLiteral("&Voltar"));
    // These words are compared literally in cadastro::navega, so both places must change together.
    const std::pair<QPushButton*, QString> passos[] = {{spFirst, QStringLiteral("primeiro")},
                                                        {spPrior, QStringLiteral("anterior")},
                                                        {spNext, QStringLiteral("proximo")},
                                                        {spLast, QStringLiteral("ultimo")}};
    for (const auto& [passo, tipo] : passos)
        connect(passo, &QPushButton::clicked, this, [this, tipo] { navegar(tipo); });
}

// ---------------------------------------------------------------- helpers

namespace cadastro {

void abrir(ClientDataSet* ds, const QString& sql, const Parametros& parametros)
{
    // Connection, statement and parameters are replaced while the dataset is closed. Assigning the
    // whole parameter set keeps none from the previous statement.
    ds->fechar();
    ds->setConexao(dm->Conexao);
    ds->setComandoSql(sql);
    ds->parametros() = parametros;
    ds->abrir();
}

void gravar(ClientDataSet* ds, Conexao* conexao)
{
    // Posting moves the typed row into the change log; without it, the count of pending changes
    // below would miss that row. A post that fails raises before the transaction begins.
    if (editando(ds))
        ds->postar();
    // one unit of work: an error below rolls back what it began
    Transacao transacao(*conexao);
    if (ds->alteracoesPendentes() > 0) {
        // the resolver reports instead of raising: keep the first error and raise it
        std::optional<ErroBanco> erro;
        // The temporary handler refers to the local erro, so the previous one must be put back on
        // every way out, the exception path included.
        auto anterior = ds->aoErroAtualizacao;
        ds->aoErroAtualizacao = [&erro](const ErroBanco& e, ClientDataSet&) {
            if (!erro)
                erro = e;
        };
        int erros = 0;
        try {
            erros = ds->aplicarAtualizacoes(0);
        } catch (...) {
            ds->aoErroAtualizacao = anterior;
            throw;
        }
        ds->aoErroAtualizacao = anterior;
        // A positive count without a reported error still raises, here as a record not found.
        // Either throw leaves before confirma, so the transaction is not committed.
        if (erros > 0) {
            if (erro)
                throw *erro;
            throw ErroBanco(0, {QStringLiteral("Record not found or changed by another user")});
        }
    }
    transacao.confirma();
}

bool editando(const ClientDataSet* ds)
{
    return ds && (ds->estado() == ClientDataSet::Estado::Editando || ds->estado() == ClientDataSet::Estado::Inserindo);
}

bool temRegistro(const ClientDataSet* ds)
{
    return ds && ds->ativo() && !ds->vazio();
}

void garanteEdicao(ClientDataSet* ds, const QString& campoCodigo)
{
    if (editando(ds))
        return;
    // A closed dataset is reopened on code 0, comes up empty and falls into the append branch
    // below. Its statement must already be set, and campoCodigo names both the parameter and the
    // field.
    if (!ds->ativo()) {
        ds->setParametro(campoCodigo, 0);
        ds->abrir();
    }
    if (ds->vazio()) {
        ds->acrescentar();
        ds->setCampo(campoCodigo, 0);
    } else {
        ds->editar();
    }
}

void carregaRegistro(ClientDataSet* ds, const QVariant& codigo)
{
    // Only the connection and the CODIGO parameter are set here; the dataset must already carry
    // its statement.
    ds->fechar();
    ds->setConexao(dm->Conexao);
    ds->setParametro(QStringLiteral("CODIGO"), codigo);
    ds->abrir();
}

void novoRegistro(ClientDataSet* ds)
{
    // Opening on code 0 empties the dataset, so the appended row is the only one, whatever record
    // was shown before.
    carregaRegistro(ds, 0);
    ds->acrescentar();
    ds->setCampo(QStringLiteral("CODIGO"), 0);
}

void cancelaRegistro(ClientDataSet* ds)
{
    if (ds->ativo()) {
        // cancelar drops an edit not yet posted. Changes already posted, as after a failed gravar,
        // remain in the log and need the second call.
        ds->cancelar();
        if (ds->alteracoesPendentes() > 0)
            ds->cancelarAlteracoes();
    }
}

void excluiRegistro(ClientDataSet* ds, Conexao* conexao, const std::function<void()>& reabreLista,
                    const std::function<void(const std::exception&)>& aoFalhar)
{
    if (!temRegistro(ds) || ds->estado() == ClientDataSet::Estado::Inserindo) {
        ds->cancelar();
        return;
    }
    try {
        // An open edit is dropped first, so that only the delete goes into the save and not
        // half-typed values.
        ds->cancelar();
        ds->excluir();
        gravar(ds, conexao);
        reabreLista();
    } catch (const std::exception& e) {
        // a delete the database refuses leaves the row where it was
        if (aoFalhar)
            aoFalhar(e);
        // This runs after aoFalhar, so the callback still finds the delete pending. Undoing it
        // keeps the next gravar from trying the same delete again.
        if (ds->ativo())
            ds->cancelarAlteracoes();
    }
}

void navega(ClientDataSet* lista, const ClientDataSet* registro, const QString& tipo,
            const std::function<void()>& reabreLista, const std::function<void(const QVariant&)>& carrega)
{
    try {
        const bool extremo = tipo == QStringLiteral("primeiro") || tipo == QStringLiteral("ultimo");
        if (!lista->ativo() || extremo)
            reabreLista();
        if (tipo == QStringLiteral("primeiro")) {
            lista->primeiro();
        } else if (tipo == QStringLiteral("ultimo")) {
            lista->ultimo();
        } else {
            // The list may stand on another row than the record shown, so it is aligned first:
            // with codes 5, 7, 9 and 7 on show, "proximo" loads 9. With no record shown, the step
            // starts from the list's own row.
            if (temRegistro(registro))
                lista->localizar(QStringLiteral("CODIGO"), {registro->campo(QStringLiteral("CODIGO")).variante()});
            if (tipo == QStringLiteral("proximo"))
                lista->proximo();
            else if (tipo == QStringLiteral("anterior"))
                lista->anterior();
        }
        // An empty list loads nothing, and the record shown stays as it is.
        if (!lista->vazio())
            carrega(lista->campo(QStringLiteral("CODIGO")).variante());
    } catch (const std::exception&) {
        CaixaMensagem(QStringLiteral("Erro ao Abrir o Registro!"), QStringLiteral("Erro"), TipoDialogo::Erro);
    }
}

ClientDataSet* abreAnoAnterior(const QString& sql)
{
    // The dataset is shared and belongs to dm: each call closes the rows of the previous one, so a
    // caller must finish reading them before calling again.
    ClientDataSet* anteriores = dm->cdsAnt;
    anteriores->fechar();
    anteriores->setConexao(dm->ConexaoAnt);
    anteriores->setComandoSql(sql);
    anteriores->parametros().limpar();
    anteriores->abrir();
    return anteriores;
}

void avisaImportados(int importados, const std::function<void()>& reabreLista)
{
    if (importados > 0) {
        Mensagem(QStringLiteral("Foi importado %1 registros!").arg(importados), TipoDialogo::Informacao, BotaoOK);
        reabreLista();
    } else {
        Mensagem(QStringLiteral("Nenhum registro a ser importado!"), TipoDialogo::Informacao, BotaoOK);
    }
}

QString mensagemDe(const std::exception& e)
{
    // Our own exceptions carry their text as a QString; for others, the bytes of what() are read
    // as UTF-8.
    if (const auto* x = dynamic_cast<const Excecao*>(&e))
        return x->mensagem();
    return QString::fromUtf8(e.what());
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda, int tag)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    // Buttons inside a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    b->setAutoDefault(false);
    papelWidget(b, "TRzBitBtn", tag);
    return b;
}

void configuraGrade(QTableView* grade)
{
    papelWidget(grade, "TDBGrid");
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setItemDelegate(
        new PinturaListras(QColor(0xDA, 0xDA, 0xC5), QColor(0xF9, 0xF9, 0xF7), QColor(0xFF, 0xB6, 0x6C), grade));
    grade->verticalHeader()->setVisible(false);
}

void acompanhaGrade(QTableView* grade, ClientDataSet* lista)
{
    // one line per row, each column as wide as what it shows, like the
    // fields' display widths of a data grid
    grade->setWordWrap(false);
    // The grid must already have its model, since setModel also creates the selection model used
    // below. Giving it another model later would leave these connections on the old ones.
    grade->resizeColumnsToContents();
    QObject::connect(grade->model(), &QAbstractItemModel::modelReset, grade, [grade] { grade->resizeColumnsToContents(); });
    QObject::connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, grade,
                     [lista](const QModelIndex& atual) {
                         // Grid rows count from 0 and dataset positions from 1. The comparison
                         // avoids moving the list to the row it is already on. lista is held as a
                         // bare pointer and must outlive the connection.
                         if (atual.isValid() && lista->ativo() && lista->posicao() != atual.row() + 1)
                             lista->setPosicao(atual.row() + 1);
                     });
}

bool posicionaNaLinha(ClientDataSet* lista, int linha)
{
    // Row -1, as an invalid index gives, is refused; with 4 rows, 0 to 3 are accepted and become
    // positions 1 to 4.
    if (!lista->ativo() || linha < 0 || linha >= lista->quantidade())
        return false;
    lista->setPosicao(linha + 1);
    return true;
}

void ordenaPelaColuna(ClientDataSet* lista, const ModeloDataSet* modelo, int coluna)
{
    if (!lista->ativo() || lista->vazio())
        return;
    const QString campo = modelo->campoDaColuna(coluna);
    const int i = lista->indiceCampo(campo);
    if (i < 0)
        return;
    const CampoDef& def = lista->campos()[i];
    // A click on a calculated, blob or memo column is ignored and the current order stays.
    if (def.calculado || def.tipo == TipoCampo::Blob || def.tipo == TipoCampo::Memo)
        return;
    OrdenaGrid(lista, campo);
}

void moveFoco(QWidget* w, bool avancar)
{
    QWidget* janela = w->window();
    QWidget* n = avancar ? w->nextInFocusChain() : w->previousInFocusChain();
    // The focus chain is a ring, so coming back to w means no other control can take the focus,
    // which then stays where it is.
    while (n && n != w) {
        // Visibility counts only once the window is shown: before that, every child reports itself
        // as not visible and none would qualify.
        const bool alcancavel = n->isEnabled() && (n->focusPolicy() & Qt::TabFocus)
            && (!janela->isVisible() || n->isVisible()) && n->window() == janela;
        if (alcancavel) {
            n->setFocus(avancar ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
        n = avancar ? n->nextInFocusChain() : n->previousInFocusChain();
    }
}

bool conectaAnoAnterior()
{
    try {
        // Only Abortar is turned into false; other exceptions reach the caller. The state is still
        // checked afterwards, so a return without a connection also gives false.
        dm->ConexaoAnt->conectar();
    } catch (const Abortar&) {
        return false;
    }
    return dm->ConexaoAnt->conectado();
}

} // namespace cadastro
