// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "echkcpf.h"

#include <QApplication>
#include <QFocusEvent>

#include <array>

namespace EChk {

namespace {

/// sum of weight * digit over the digits given, mod 11, mod 10
template <std::size_t N>
int digitoPonderado(QStringView digitos, const std::array<int, N>& pesos, int ultimo = -1)
{
    int soma = 0;
    const qsizetype n = qMin<qsizetype>(digitos.size(), qsizetype(N));
    for (qsizetype i = 0; i < n; ++i)
        soma += pesos[std::size_t(i)] * digitos[i].digitValue();
    if (ultimo >= 0 && n < qsizetype(N))
        soma += pesos[std::size_t(n)] * ultimo;
    return soma % 11 % 10;
}

} // namespace

std::optional<QString> digitosDe(const QString& S)
{
    QString d;
    d.reserve(S.size());
    for (const QChar c : S) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9')
            d.append(c);
        else if (u != u' ' && u != u'-' && u != u'.' && u != u'/' && u != u'_')
            return std::nullopt;
    }
    return d;
}

std::pair<int, int> verificadoresCPF(QStringView nove)
{
    static constexpr std::array<int, 9> pesos1{1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<int, 9> pesos2{1, 2, 3, 4, 5, 6, 7, 8, 9}; // over d2..d9 and the first
    const int k1 = digitoPonderado(nove.left(9), pesos1);
    const int k2 = digitoPonderado(nove.mid(1, 8), pesos2, k1);
    return {k1, k2};
}

std::pair<int, int> verificadoresCNPJ(QStringView doze)
{
    static constexpr std::array<int, 12> pesos1{6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::array<int, 13> pesos2{5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9};
    const int k1 = digitoPonderado(doze.left(12), pesos1);
    const int k2 = digitoPonderado(doze.left(12), pesos2, k1);
    return {k1, k2};
}

bool confere(const QString& S, qsizetype tamanho, std::pair<int, int> (*verificadores)(QStringView))
{
    const std::optional<QString> d = digitosDe(S);
    if (!d)
        return false;
    if (d->isEmpty())
        return true;
    if (d->size() != tamanho)
        return false;
    if (d->count(d->front()) == tamanho)
        return false;
    const auto [k1, k2] = verificadores(QStringView(*d).left(tamanho - 2));
    return d->at(tamanho - 2).digitValue() == k1 && d->at(tamanho - 1).digitValue() == k2;
}

} // namespace EChk

std::function<void()> TEvCheckDocumento::Bipe = [] { QApplication::beep(); };

TEvCheckDocumento::TEvCheckDocumento(bool (*valida)(const QString&), QObject* dono)
    : QObject(dono), FValida(valida)
{
}

TEvCheckDocumento::~TEvCheckDocumento()
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
}

void TEvCheckDocumento::setValid(bool /*ignorado*/)
{
    FValid = FValida(FNumero);
}

void TEvCheckDocumento::setNumero(const QString& S)
{
    if (S == FNumero)
        return;
    FNumero = S;
    FValid = FValida(FNumero);
}

void TEvCheckDocumento::setAssociate(QLineEdit* edit)
{
    if (edit == FAssociate)
        return;
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = edit;
    // installed last, the guard sees the focus-out before the edit's
    // earlier filters and the edit itself
    if (edit)
        edit->installEventFilter(this);
}

bool TEvCheckDocumento::eventFilter(QObject* watched, QEvent* event)
{
    // an edit being destroyed loses its focus in QWidget's destructor, when
    // it is a QLineEdit no more: that is no exit to check, and the guarded
    // pointer may not even be read as a QLineEdit then
    if (event->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched) && FAssociate
        && watched == FAssociate) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason && FAssociate->isVisible()
            && FAssociate->isEnabled())
            return !AssociateExit(watched);
    }
    return QObject::eventFilter(watched, event);
}

bool TEvCheckDocumento::AssociateExit(QObject* Sender)
{
    QPointer<QLineEdit> edit = FAssociate;
    // the text as the edit shows it, blanks of a mask included
    const QString texto = edit->echoMode() == QLineEdit::Normal ? edit->displayText() : edit->text();
    if (FValida(texto))
        return true;
    if (OnError)
        OnError(Sender);
    else if (Bipe)
        Bipe();
    if (edit) {
        edit->selectAll();
        edit->setFocus(Qt::OtherFocusReason);
    }
    return false;
}

TEvCheckCPF::TEvCheckCPF(QObject* dono)
    : TEvCheckDocumento(&TEvCheckCPF::IsValid, dono)
{
}

bool TEvCheckCPF::IsValid(const QString& S)
{
    return EChk::confere(S, 11, &EChk::verificadoresCPF);
}
