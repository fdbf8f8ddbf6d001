// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#pragma once

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

/// Installs the toolkit's Brazilian Portuguese texts (the standard dialogs'
/// buttons, the print preview's actions) in `app`. False when the
/// translations are not installed (Debian: qt6-translations-l10n): the
/// toolkit's texts then stay in English.
inline bool instalaTraducaoQt(QCoreApplication& app)
{
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    return QCoreApplication::installTranslator(traducao);
}
