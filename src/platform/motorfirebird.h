// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#pragma once

/// Whether the Firebird client is loaded and its embedded engine (what opens
/// a database by its file path) is installed beside it.
bool driverFirebirdDisponivel();
