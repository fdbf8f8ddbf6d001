// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ecoladocumento.h"

#include "echkcpf.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>

namespace {

constexpr int digitosCpf = 11;
constexpr int digitosCnpj = 14;

} // namespace

TEvColaDocumento::TEvColaDocumento(QLineEdit* edit) : QObject(edit), m_edit(edit)
{
    setObjectName(QStringLiteral("EvColaDocumento"));
    edit->installEventFilter(this);
}

TEvColaDocumento* TEvColaDocumento::instalar(QLineEdit* edit)
{
    return edit ? new TEvColaDocumento(edit) : nullptr;
}

int TEvColaDocumento::digitosDaMascara(const QString& mascara)
{
    int n = 0;
    for (qsizetype i = 0; i < mascara.size(); ++i) {
        const QChar c = mascara[i];
        if (c == QLatin1Char(';'))
            break; // the blank character follows
        if (c == QLatin1Char('\\')) {
            ++i; // an escaped character is a literal
            continue;
        }
        if (c == QLatin1Char('0') || c == QLatin1Char('9') || c == QLatin1Char('D') || c == QLatin1Char('d'))
            ++n;
    }
    return n;
}

std::optional<QString> TEvColaDocumento::digitosColados(const QString& texto)
{
    // a copied cell or line brings its line break or tab along: only the
    // ends are trimmed, the number itself must be written as numbers are
    return EChk::digitosDe(texto.trimmed());
}

void TEvColaDocumento::recusa(const QString& motivo)
{
    m_recusa = motivo;
    QApplication::beep();
    QToolTip::showText(m_edit->mapToGlobal(QPoint(0, m_edit->height())), motivo, m_edit);
}

bool TEvColaDocumento::colar(const QString& texto)
{
    const int capacidade = digitosDaMascara(m_edit->inputMask());
    if (m_edit->isReadOnly() || (capacidade != digitosCpf && capacidade != digitosCnpj))
        return false;
    const QString documento = capacidade == digitosCpf ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    const std::optional<QString> colados = digitosColados(texto);
    if (!colados || colados->isEmpty()) {
        recusa(QStringLiteral("O texto colado não é um %1: ele só pode ter números, espaços, pontos, traço "
                              "e barra.")
                   .arg(documento));
        return false;
    }
    if (colados->size() != capacidade) {
        recusa(QStringLiteral("O texto colado tem %1 dígito(s) e um %2 tem %3.")
                   .arg(colados->size())
                   .arg(documento)
                   .arg(capacidade));
        return false;
    }
    // through the edit's own insertion, so that the paste is undone with
    // Ctrl+Z and told as an edit like any other; the whole text selected
    // backwards, since a masked edit inserts at the caret, not at the
    // selection's start
    const int tamanho = int(m_edit->displayText().size());
    m_edit->setSelection(tamanho, -tamanho);
    m_edit->insert(*colados);
    m_edit->setCursorPosition(int(m_edit->displayText().size()));
    m_recusa.clear();
    return true;
}

void TEvColaDocumento::menuDeContexto(const QPoint& posicaoGlobal)
{
    QMenu* menu = m_edit->createStandardContextMenu();
    if (!menu)
        return;
    // the menu's paste is the edit's own paste slot: it is found by that
    // connection (made by name or by member, as the toolkit's version has
    // it) and sent here instead
    const auto acoes = menu->actions();
    for (QAction* acao : acoes) {
        if (QObject::disconnect(acao, SIGNAL(triggered()), m_edit, SLOT(paste()))
            || QObject::disconnect(acao, &QAction::triggered, m_edit, &QLineEdit::paste)) {
            connect(acao, &QAction::triggered, this,
                    [this] { colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); });
            break;
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(posicaoGlobal);
}

bool TEvColaDocumento::eventFilter(QObject* objeto, QEvent* evento)
{
    // only the events a paste comes by are looked at: the edit is asked
    // nothing otherwise (a focus-out while it is being destroyed finds it
    // no line edit any more)
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonRelease:
    case QEvent::ContextMenu:
    case QEvent::Drop: break;
    default: return QObject::eventFilter(objeto, evento);
    }
    if (objeto != m_edit || m_edit->isReadOnly())
        return QObject::eventFilter(objeto, evento);
    const int capacidade = digitosDaMascara(m_edit->inputMask());
    if (capacidade != digitosCpf && capacidade != digitosCnpj)
        return QObject::eventFilter(objeto, evento);

    switch (evento->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)) {
            colar(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
            return true;
        }
        break;
    case QEvent::MouseButtonRelease: {
        // the selection pasted with the middle button, where the system has one
        const auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
            m_edit->deselect();
            colar(QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        break;
    }
    case QEvent::ContextMenu:
        menuDeContexto(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(evento);
        // text dragged within the edit itself is moved by the edit
        if (d->source() != m_edit && d->mimeData() && d->mimeData()->hasText()) {
            // the edit ends its drag feedback (the drop caret) as on a leave
            QDragLeaveEvent saida;
            QCoreApplication::sendEvent(m_edit, &saida);
            m_edit->deselect();
            m_edit->setCursorPosition(m_edit->cursorPositionAt(d->position().toPoint()));
            colar(d->mimeData()->text());
            d->acceptProposedAction();
            return true;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}
