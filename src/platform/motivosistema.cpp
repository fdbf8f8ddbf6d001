// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "motivosistema.h"

#include <QCoreApplication>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace {

// Puts system errors into Portuguese through one table that pairs errno values with texts.
// motivoDoSistema looks a number up in it and returns the text, while motivoEmPortugues works on a
// finished message, replacing the English wording of each table entry wherever it occurs.
struct Motivo {
    int erro;
    const char* texto;
};

// clang-format off
constexpr std::array<Motivo, 13> motivos{{
    {ENOSPC, "não há espaço livre no disco"},
    {EDQUOT, "a cota de disco do usuário foi excedida"},
    {EROFS, "o disco ou a pasta é somente leitura"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {ENOENT, "o arquivo ou a pasta não existe"},
    {EIO, "erro de leitura ou gravação no disco"},
    {EEXIST, "o arquivo ou a pasta já existe"},
    {ENOTDIR, "um dos nomes do caminho não é uma pasta"},
    {EISDIR, "o caminho é uma pasta"},
    {ELOOP, "o caminho é um link simbólico"},
    {ENOTEMPTY, "a pasta não está vazia"},
    {EFBIG, "o arquivo ficaria grande demais"},
}};
// clang-format on

/// The C library's own English text of `erro`, whatever the locale.
QString textoIngles(int erro)
{
    // Built once, on the first call, and kept for the life of the process. If newlocale fails it
    // stays null and the English text is empty.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c ? QString::fromLocal8Bit(strerror_l(erro, c)) : QString();
}

} // namespace

QString motivoDoSistema(int erro)
{
    for (const Motivo& m : motivos)
        if (m.erro == erro)
            return QString::fromUtf8(m.texto);
    return QStringLiteral("erro %1 do sistema (%2)").arg(erro).arg(textoIngles(erro));
}

QString motivoEmPortugues(const QString& motivo)
{
    QString r = motivo;
    // Replacement is by substring, so the rest of the message, such as a path, is kept. An empty
    // English text is skipped because every string contains it.
    for (const Motivo& m : motivos) {
        // the C library's text, and Qt's own wording of the few it words itself
        for (const QString& ingles : {textoIngles(m.erro), qt_error_string(m.erro)})
            if (!ingles.isEmpty() && r.contains(ingles, Qt::CaseInsensitive))
                r.replace(ingles, QString::fromUtf8(m.texto), Qt::CaseInsensitive);
    }
    return r;
}
