// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "motorfirebird.h"

#include <firebird/Interface.h>

#include <QDir>
#include <QFile>

// Asks the Firebird client for its plugin directory and looks there for a file matching
// libEngine*.so; it does not load the engine, so true means only present.
bool driverFirebirdDisponivel()
{
    Firebird::IMaster* master = Firebird::fb_get_master_interface();
    if (!master)
        return false;
    const char* plugins = master->getConfigManager()->getDirectory(Firebird::IConfigManager::DIR_PLUGINS);
    if (!plugins)
        return false;
    const QDir dir(QFile::decodeName(plugins));
    return !dir.entryList({QStringLiteral("libEngine*.so")}, QDir::Files).isEmpty();
}
