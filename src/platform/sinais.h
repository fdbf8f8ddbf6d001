// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#pragma once

/// Makes SIGINT and SIGTERM end the event loop the normal way (windows
/// closed, databases detached). Call at start, before the first database
/// connection: the signals are blocked in every thread and read by the event
/// loop, so no thread of the Firebird engine is ever interrupted by them.
void encerrarLacoPorSinal();
