// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#pragma once

/// Makes SIGINT and SIGTERM end the event loop the normal way (windows
/// closed, databases detached) instead of being swallowed. Call after the
/// first database connection: the Firebird engine installs handlers of its
/// own when it starts.
void encerrarLacoPorSinal();
