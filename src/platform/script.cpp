// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "script.h"

#include "conexao.h"

#include <QRegularExpression>

// Splits a script into statements and runs them one by one. A single pass gathers text into atual
// until the terminator in force appears; fecha then either stores the piece or, for a SET TERM,
// switches the terminator. Quotes and comments are tested before the terminator, so a ';' inside
// them ends nothing.
QStringList divideScript(const QString& script)
{
    QStringList r;
    QString terminador = QStringLiteral(";");
    QString atual;
    const qsizetype n = script.size();
    qsizetype i = 0;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // a SET TERM may follow comments that are part of the same piece of text
    static const QRegularExpression comentariosIniciais(QStringLiteral("^(\\s*(--[^\\n]*|/\\*.*?\\*/))*\\s*"),
                                                        QRegularExpression::DotMatchesEverythingOption);
    const auto fecha = [&] {
        const QString s = atual.trimmed();
        atual.clear();
        if (s.isEmpty())
            return;
        // After "SET TERM ^ ;" the captured "^" takes over, so the ';' inside a procedure body is
        // plain text until "END^". Comments ahead of a SET TERM are dropped with it.
        const QRegularExpressionMatch m = setTerm.match(s.mid(comentariosIniciais.match(s).capturedLength()));
        if (m.hasMatch()) {
            terminador = m.captured(1);
            return;
        }
        r.append(s);
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            // A doubled quote needs no special case: 'it''s' is read as two adjacent literals, and
            // the copied text is the same.
            while (j < n && script[j] != c)
                ++j;
            atual += script.mid(i, j - i + 1);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && script[i + 1] == QLatin1Char('-')) {
            qsizetype j = script.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            atual += script.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && script[i + 1] == QLatin1Char('*')) {
            qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            atual += script.mid(i, j - i);
            i = j;
        } else if (script.mid(i, terminador.size()) == terminador) {
            // SET TERM itself ends with the terminator in force, not the one it sets
            const qsizetype tamanho = terminador.size();
            // fecha may change terminador, hence the size taken beforehand: at the end of "SET
            // TERM !! ;" one character is skipped, not two.
            fecha();
            i += tamanho;
        } else {
            atual += c;
            ++i;
        }
    }
    // The last statement may lack a terminator.
    fecha();
    // a statement that is only comments is no statement
    QStringList limpos;
    static const QRegularExpression soComentario(QStringLiteral("^(\\s*(--[^\\n]*|/\\*.*?\\*/))*\\s*$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    for (const QString& s : std::as_const(r))
        if (!soComentario.match(s).hasMatch())
            limpos.append(s);
    return limpos;
}

void executarScript(Conexao& conexao, const QString& script)
{
    static const QRegularExpression commit(QStringLiteral("^\\s*COMMIT(\\s+WORK)?\\s*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // The whole script is divided before the first statement runs.
    for (const QString& s : divideScript(script)) {
        if (commit.match(s).hasMatch())
            continue;
        // An exception here leaves the loop, and the statements already run stay done.
        conexao.executarDireto(s);
    }
}
