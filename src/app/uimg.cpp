// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uimg.h"

#include <QApplication>
#include <QHash>
#include <QStyle>

// Resolves the picture names the screens use to the standard icons of the application's Qt style,
// so no image is loaded here and the look follows the style in force at each call.
TDMImg* DMImg = nullptr;

TDMImg::TDMImg(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("DMImg"));
}

QIcon TDMImg::icone(const QString& nome) const
{
    // Built once, on the first call, and kept for the later ones. Keys must be written in lower
    // case because the lookup lowers the name it gets: "Gravar" finds "gravar", while a key with a
    // capital would never match.
    static const QHash<QString, QStyle::StandardPixmap> mapa{
        {QStringLiteral("ok"), QStyle::SP_DialogOkButton},
        {QStringLiteral("cancelar"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("gravar"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("excluir"), QStyle::SP_TrashIcon},
        {QStringLiteral("novo"), QStyle::SP_FileIcon},
        {QStringLiteral("pesquisar"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("imprimir"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("pasta"), QStyle::SP_DirIcon},
        {QStringLiteral("sair"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("primeiro"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("anterior"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("proximo"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("ultimo"), QStyle::SP_MediaSkipForward},
        {QStringLiteral("erro"), QStyle::SP_MessageBoxCritical},
        {QStringLiteral("aviso"), QStyle::SP_MessageBoxWarning},
        {QStringLiteral("informacao"), QStyle::SP_MessageBoxInformation},
    };
    const auto it = mapa.constFind(nome.toLower());
    // Without an application object there is no style to ask, so even a known name gives the null
    // icon.
    if (it == mapa.constEnd() || !qApp)
        return QIcon();
    return QApplication::style()->standardIcon(it.value());
}
