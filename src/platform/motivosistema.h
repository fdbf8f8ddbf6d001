// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Why the system refused a file or folder, in the user's language. The C
// library and Qt give their reasons in English ("No space left on device");
// a message of the module names the reason in Portuguese for the errors a
// user meets in practice, and keeps the system's text only for the rare rest.
#pragma once

#include <QString>

/// The reason for the system error `erro` (an errno value).
QString motivoDoSistema(int erro);

/// A reason as the system or Qt worded it, with the usual system errors'
/// English texts put in Portuguese; any other text is kept as it is.
QString motivoEmPortugues(const QString& motivo);
