// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// CPF validator: checks a person's taxpayer number by its check digits,
// keeps a Valid flag that follows the number it holds, and can guard the
// exit of one line edit. The CNPJ validator (echkcnpj.h) is built on the
// same base and the same check routines.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace EChk {

/// The digits of S in their order. Nothing when S holds a character other
/// than a digit, the blank, '-', '.', '/' or '_'.
std::optional<QString> digitosDe(const QString& S);

/// The two check digits of a CPF from its first nine digits: the first is
/// (1*d1 + 2*d2 + ... + 9*d9) mod 11 mod 10, the second
/// (1*d2 + 2*d3 + ... + 8*d9 + 9*first) mod 11 mod 10.
std::pair<int, int> verificadoresCPF(QStringView nove);

/// The two check digits of a CNPJ from its first twelve digits: weights
/// 6 7 8 9 2 3 4 5 6 7 8 9 over d1..d12, then 5 6 7 8 9 2 3 4 5 6 7 8 9
/// over d1..d12 and the first check digit; each sum mod 11 mod 10.
std::pair<int, int> verificadoresCNPJ(QStringView doze);

/// The whole check of a number of `tamanho` digits whose last two are
/// the check digits given by `verificadores`: a forbidden character is
/// invalid, no digit at all is valid, another count of digits or all
/// digits equal is invalid. Never throws.
bool confere(const QString& S, qsizetype tamanho, std::pair<int, int> (*verificadores)(QStringView));

} // namespace EChk

/// What the CPF and CNPJ validators share: the number held, the Valid flag
/// that follows it and the guard of one line edit.
///
/// The guard: leaving the edit (the focus going to another control of its
/// window) with a text that does not check calls OnError with the edit as
/// Sender, or beeps when there is no OnError; the text is selected and the
/// focus given back to the edit. The focus-out then never reaches the edit
/// nor the event filters it had before it was attached, so its own exit
/// handling (editingFinished among it) runs only on a valid exit. The
/// window losing activation, a popup menu opening, or the edit being
/// hidden or disabled is no exit and checks nothing.
class TEvCheckDocumento : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool Valid READ Valid WRITE setValid)
    Q_PROPERTY(QLineEdit* Associate READ Associate WRITE setAssociate)
public:
    /// Gives the guarded edit back its own exit handling.
    ~TEvCheckDocumento() override;

    bool Valid() const { return FValid; }
    /// The value written is ignored: Valid becomes the check of the number
    /// held (a new validator told true thus holds the empty number as valid).
    void setValid(bool ignorado);

    QLineEdit* Associate() const { return FAssociate; }
    /// Attaches the edit whose exit is guarded (or none); the edit attached
    /// before gets its own exit handling back. A destroyed edit is forgotten.
    void setAssociate(QLineEdit* edit);

    /// Called when the guarded edit is left with a number that does not
    /// check; Sender is the edit.
    std::function<void(QObject* Sender)> OnError;

    /// The system's beep, sounded on an invalid exit without OnError.
    static std::function<void()> Bipe;

protected:
    TEvCheckDocumento(bool (*valida)(const QString&), QObject* dono);

    const QString& numero() const { return FNumero; }
    /// A different text is stored and checked; the same text changes nothing.
    void setNumero(const QString& S);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool (*FValida)(const QString&);
    QString FNumero;
    QPointer<QLineEdit> FAssociate;
    bool FValid = false;

    /// The exit check of the guarded edit; false keeps the focus in it.
    bool AssociateExit(QObject* Sender);
};

class TEvCheckCPF : public TEvCheckDocumento {
    Q_OBJECT
    Q_PROPERTY(QString CPF READ CPF WRITE setCPF)
public:
    explicit TEvCheckCPF(QObject* dono = nullptr);

    /// Whether S is a CPF that checks (11 digits), or holds no digit at all.
    static bool IsValid(const QString& S);

    QString CPF() const { return numero(); }
    void setCPF(const QString& S) { setNumero(S); }
};
