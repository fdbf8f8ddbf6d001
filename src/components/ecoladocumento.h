// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Pasting into a CPF or CNPJ edit with an input mask: a masked line edit
// places what is pasted character by character, blanks and misplaced
// separators included (" 674 215 938 37" became " 67.4 2.15 -93"). This
// filter gives the edit the number's digits alone, or nothing.
#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;

/// Attached to a line edit whose input mask has the digits of a CPF (11)
/// or a CNPJ (14), it takes over every way text is pasted into it (the
/// paste keys, the context menu's paste, the middle button's selection, a
/// drop): a text holding the number's whole count of digits, written with
/// digits, blanks, '.', '-', '/' or '_', replaces what the edit holds with
/// its digits alone; any other text is refused whole, the edit left as it
/// was, with a beep and a word next to the edit (fewer or more digits than
/// the number has, a letter, a comma). Typing is left alone, and so is an
/// edit whose mask is not a CPF's or a CNPJ's. The filter belongs to the
/// edit and goes with it.
class TEvColaDocumento : public QObject {
    Q_OBJECT
public:
    /// Attaches a filter to the edit and returns it (owned by the edit).
    static TEvColaDocumento* instalar(QLineEdit* edit);

    /// The digits an input mask takes (its '0', '9', 'D' and 'd' positions).
    static int digitosDaMascara(const QString& mascara);
    /// The digits of a pasted text, when it is a number written with digits,
    /// blanks and the separators of a CPF or CNPJ; nothing otherwise.
    static std::optional<QString> digitosColados(const QString& texto);

    /// Pastes Texto into the edit as the rules above say, the caret after
    /// the last digit; false when the paste was refused. An edit that is read
    /// only, or whose mask is no CPF's or CNPJ's, is not touched (false).
    bool colar(const QString& texto);

    /// The reason of the last refusal, in Portuguese (empty before any).
    QString ultimaRecusa() const { return m_recusa; }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit TEvColaDocumento(QLineEdit* edit);
    QLineEdit* m_edit;
    QString m_recusa;

    void recusa(const QString& motivo);
    void menuDeContexto(const QPoint& posicaoGlobal);
};
