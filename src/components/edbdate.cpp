// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "edbdate.h"

#include "clientdataset.h"
#include "datas.h"
#include "ecalendario.h"
#include "excecoes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

// The same '/' the base class keeps in its private separador(), which this class cannot reach.
constexpr QChar kSep = QLatin1Char('/');

// Switching windows or opening a popup does not count as entering or leaving the edit. The focus
// handlers then skip the reload and the write, so a half-typed date survives the switch.
bool trocaDeJanela(Qt::FocusReason r)
{
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason;
}

bool editando(const ClientDataSet* ds)
{
    return ds && (ds->estado() == ClientDataSet::Estado::Editando
                  || ds->estado() == ClientDataSet::Estado::Inserindo);
}

/// Keys that change the text: they need the dataset in edit state first.
bool alteraTexto(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers m = e->modifiers();
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Insert:
        // Only Shift+Insert pastes; Insert alone changes no text and must not wake the dataset.
        return m & Qt::ShiftModifier;
    case Qt::Key_V:
    case Qt::Key_X:
        // Without Ctrl, V and X drop to the text test below, where a letter gives false. Ctrl+V
        // gives true here.
        if (m & Qt::ControlModifier)
            return true;
        break;
    default:
        break;
    }
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut))
        return true;
    const QString t = e->text();
    return t.size() == 1 && (t.at(0).isDigit() || t.at(0) == kSep || t.at(0) == QLatin1Char('.'));
}

} // namespace

TEvDBDateEdit::TEvDBDateEdit(QWidget* pai) : TEvDateEdit(pai)
{
    // Calls the QLineEdit version because this class's own setReadOnly sets the link's flag
    // instead. The edit stays closed until the dataset is editing.
    QLineEdit::setReadOnly(true);
    // ShowCalendar is not virtual, so the base's hook has to be pointed at this class's version.
    abreCalendario = [](TEvDateEdit* e) { static_cast<TEvDBDateEdit*>(e)->ShowCalendar(); };
    // Text set while DataChange loads the field is not a user change. Any other change of text,
    // including setText from the calendar or from the completion on exit, marks the edit as
    // modified.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_carregando)
            m_modificado = true;
    });
    DataChange();
}

TEvDBDateEdit::~TEvDBDateEdit()
{
    // the hook left in the dataset stops reaching the edit
    if (m_elo)
        m_elo->edit = nullptr;
}

void TEvDBDateEdit::setDataSet(ClientDataSet* ds)
{
    if (ds == m_ds)
        return;
    for (const auto& c : m_conexoes)
        disconnect(c);
    m_conexoes.clear();
    // The old dataset still holds the lambda, which cannot be unhooked from the chain. Clearing
    // the shared Elo makes it skip this edit and just call the next hook.
    if (m_elo)
        m_elo->edit = nullptr;
    m_elo.reset();
    m_ds = ds;
    if (ds) {
        m_conexoes << connect(ds, &ClientDataSet::registroMudou, this, [this] { DataChange(); })
                   << connect(ds, &ClientDataSet::dadosMudaram, this, [this] { DataChange(); })
                   << connect(ds, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
        // the edit's value goes into the field before the dataset's own checks
        m_elo = std::make_shared<Elo>();
        m_elo->edit = this;
        auto anterior = ds->antesDePostar;
        // The lambda owns a share of the Elo, so it can outlive the edit. UpdateRecord runs before
        // the earlier hook, which therefore already sees the typed date in the field.
        ds->antesDePostar = [elo = m_elo, anterior](ClientDataSet& d) {
            if (elo->edit)
                elo->edit->UpdateRecord();
            if (anterior)
                anterior(d);
        };
    }
    DataChange();
}

void TEvDBDateEdit::setDataField(const QString& nome)
{
    if (nome == m_campo)
        return;
    m_campo = nome;
    DataChange();
}

void TEvDBDateEdit::setReadOnly(bool v)
{
    m_somenteLeitura = v;
    EditingChange();
}

void TEvDBDateEdit::setCentury(bool v)
{
    // The mask depends on the century setting, so DataChange rebuilds it. That reload also drops
    // text not yet written.
    TEvDateEdit::setCentury(v);
    DataChange();
}

void TEvDBDateEdit::setBaseChar(QChar c)
{
    if (c.isNull())
        return;
    TEvDateEdit::setBaseChar(c);
    DataChange();
}

QString TEvDBDateEdit::normaliza() const
{
    return datas::NormalizeDate(Text(), OverCentury(), hoje(), kSep);
}

// Worked out from the text on each call, not from the base's stored day number, so it can differ
// from the field until UpdateRecord runs.
double TEvDBDateEdit::DateValue() const
{
    const QString n = normaliza();
    if (datas::IsValidDate(n, hoje()) && !datas::IsEmptyDate(n))
        return datas::TextToDate(n, hoje());
    return datas::DataVazia;
}

bool TEvDBDateEdit::DateEmpty() const
{
    return DateValue() == datas::DataVazia;
}

bool TEvDBDateEdit::temCampo() const
{
    return m_ds && m_ds->ativo() && !m_campo.isEmpty() && m_ds->temCampo(m_campo);
}

QVariant TEvDBDateEdit::valorCampo() const
{
    if (!temCampo())
        return {};
    // The emptiness test applies only outside edit state, so a row being inserted into an empty
    // dataset is still read.
    if (!editando(m_ds) && m_ds->vazio())
        return {};
    try {
        const Valor v = m_ds->campo(m_campo);
        if (v.nulo())
            return {};
        return v.data();
    } catch (const Excecao&) {
        return {};
    }
}

bool TEvDBDateEdit::Editing() const
{
    return temCampo() && editando(m_ds);
}

bool TEvDBDateEdit::CanModify() const
{
    if (m_somenteLeitura || !temCampo())
        return false;
    // temCampo has already confirmed the dataset and the field name, which the index lookup relies
    // on.
    const int i = m_ds->indiceCampo(m_campo);
    const CampoDef& c = m_ds->campos().at(i);
    return !c.somenteLeitura && !c.calculado;
}

// Called before a key or a chosen day changes the text. AutoEdit matters only for a browsing
// dataset: one already editing gives true even with AutoEdit off, provided CanModify holds. The
// answer is read from the dataset's state afterwards.
bool TEvDBDateEdit::Edit()
{
    if (CanModify() && !editando(m_ds) && m_autoEdit)
        m_ds->editar();
    EditingChange();
    return CanModify() && editando(m_ds);
}

void TEvDBDateEdit::Reset()
{
    m_modificado = false;
    DataChange();
}

void TEvDBDateEdit::UpdateRecord()
{
    if (!m_modificado)
        return;
    UpdateData();
    // Cleared only after UpdateData returns. If it throws, the text stays marked and the next exit
    // or post tries again.
    m_modificado = false;
}

void TEvDBDateEdit::EditingChange()
{
    // Must name QLineEdit: this class's setReadOnly calls EditingChange and would recurse without
    // end.
    QLineEdit::setReadOnly(!(Editing() && CanModify()));
}

// Reloads mask, text, button and read-only state from the field. Unwritten text is lost, so
// anything typed must be saved before calling it. A null or unreadable value shows as empty text;
// without a field the mask goes too.
void TEvDBDateEdit::DataChange()
{
    m_carregando = true;
    if (temCampo()) {
        const QString mascara = datas::BuildEditMask(Century(), BaseChar(), kSep);
        if (inputMask() != mascara)
            setInputMask(mascara);
        const QVariant v = valorCampo();
        const QDate d = v.toDate();
        setText(v.isValid() && d.isValid() ? datas::DateToText(datas::DataParaDia(d), Century(), kSep)
                                           : QString());
    } else {
        setInputMask(QString());
        setText(QString());
    }
    m_carregando = false;
    m_modificado = false;
    setEnabledBtn(temCampo());
    EditingChange();
    if (hasFocus() && !Editing())
        selectAll();
    update();
}

void TEvDBDateEdit::UpdateData()
{
    if (!Editing())
        return; // nothing to write into: the dataset left edit state
    const QString n = normaliza();
    const QDate hj = hoje();
    // Empty is tested first, so a cleared edit writes null instead of being completed to a default
    // date.
    if (datas::IsEmptyDate(n)) {
        m_ds->setCampo(m_campo, QVariant());
    } else if (datas::IsValidDate(n, hj) || AssumeDefault()) {
        // The century argument is fixed at true here, whatever Century() says about the display,
        // so the conversion gets the full year.
        const QString completa = datas::CompleteDate(n, hj, true, kSep);
        m_ds->setCampo(m_campo, datas::DiaParaData(datas::TextToDate(completa, hj)));
    } else {
        DateError();
        abortar();
    }
}

void TEvDBDateEdit::SetFocused(bool v)
{
    if (v == m_focado)
        return;
    m_focado = v;
    update();
    // Reloads from the field on entry and on exit. On exit UpdateRecord must therefore come first,
    // or the typed date would be thrown away.
    Reset();
}

void TEvDBDateEdit::ShowCalendar()
{
    if (!m_ds)
        return;
    // With AutoEdit off, a browsing dataset would not accept the chosen day, so the calendar does
    // not open.
    if (!m_autoEdit && !editando(m_ds))
        return;
    const double d = DateValue();
    const QDate inicio = d == datas::DataVazia ? QDate() : datas::DiaParaData(d);
    // The choice arrives after this method has returned, when the edit may already be destroyed.
    QPointer<TEvDBDateEdit> self(this);
    TFrmDBDateEdCal::ShowCalendar(this, inicio, AutoHideCalendar(), [self](const QDate& escolhida) {
        if (!self)
            return;
        // The order matters. Taking the focus can run SetFocused(true), which reloads the field,
        // so the chosen date is set after it. That setText also marks the edit as modified.
        self->Edit();
        self->setFocus(Qt::OtherFocusReason);
        self->setText(datas::DateToText(datas::DataParaDia(escolhida), self->Century(), kSep));
        self->selectAll();
    });
}

void TEvDBDateEdit::focusInEvent(QFocusEvent* e)
{
    if (trocaDeJanela(e->reason()) && m_focado) {
        QLineEdit::focusInEvent(e);
        return;
    }
    SetFocused(true);
    QLineEdit::focusInEvent(e);
    if (OnEnter)
        OnEnter(this);
    selectAll();
    // The press that brought the focus arrives after this event and would undo the selection; the
    // flag tells mousePressEvent to select again.
    m_selecionaNoClique = e->reason() == Qt::MouseFocusReason;
    update();
}

void TEvDBDateEdit::mousePressEvent(QMouseEvent* e)
{
    TEvDateEdit::mousePressEvent(e);
    // The click that enters the edit selects the whole text, as in the
    // plain edit; so does any click into an empty one, where a caret after
    // the mask's blanks would take no digit. Other clicks right of the
    // typed digits were placed by the plain edit's handling above.
    if (e->button() == Qt::LeftButton && (m_selecionaNoClique || datas::IsEmptyDate(normaliza())))
        selectAll();
    m_selecionaNoClique = false;
}

// Completes or refuses the text, writes it, then reloads the field. m_focado turns false only when
// all of this succeeds. After a refusal it stays true, so a returning focus finds SetFocused with
// nothing to do and the wrong text remains for correction.
void TEvDBDateEdit::focusOutEvent(QFocusEvent* e)
{
    if (trocaDeJanela(e->reason()) || !m_focado) {
        QLineEdit::focusOutEvent(e);
        return;
    }
    const QDate hj = hoje();
    const QString n = normaliza();
    if (datas::IsValidDate(n, hj) || datas::IsEmptyDate(n)) {
        if (!datas::IsEmptyDate(n))
            setText(datas::CompleteDate(n, hj, Century(), kSep));
    } else if (AssumeDefault()) {
        setText(datas::CompleteDate(n, hj, Century(), kSep));
    } else {
        // The base handles the loss of focus first, because DateError may take the focus straight
        // back.
        QLineEdit::focusOutEvent(e);
        DateError();
        return;
    }
    try {
        UpdateRecord();
    } catch (...) {
        // The write failed: the user is brought back to the text, still marked as modified, and
        // the error goes on to the caller.
        selectAll();
        setFocus(Qt::OtherFocusReason);
        QLineEdit::focusOutEvent(e);
        throw;
    }
    SetFocused(false);
    QLineEdit::focusOutEvent(e);
    if (OnExit)
        OnExit(this);
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        // the typed text goes; the key goes on to the window's cancel button
        Reset();
        selectAll();
        e->ignore();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->ignore();
        return;
    default:
        break;
    }
    // Edit() runs before the key reaches the base, since the edit is read-only until the dataset
    // is editing. If that is refused, the key is swallowed. Keys that only move the caret skip
    // this test.
    if (alteraTexto(e) && !Edit()) {
        e->accept();
        return;
    }
    TEvDateEdit::keyPressEvent(e);
}

void TEvDBDateEdit::paintEvent(QPaintEvent* e)
{
    setEnabledBtn(temCampo());
    // Tests m_focado, not hasFocus(), so the edit keeps its editing look while another window is
    // active.
    if (m_focado) {
        QLineEdit::paintEvent(e);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame op;
    initStyleOption(&op);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &op, &p, this);
    // Outside editing, a text without a valid date paints as an empty frame, which hides the
    // mask's blanks.
    const QString texto = DateValue() != datas::DataVazia ? Text() : QString();
    if (texto.isEmpty())
        return;
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &op, this);
    const QMargins m = textMargins();
    r.adjust(m.left() + 2, m.top(), -(m.right() + 2), -m.bottom());
    p.setFont(font());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.setClipRect(r);
    p.drawText(r, static_cast<int>((Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter), texto);
}
