// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The well-formedness check every produced XML file of the tests goes
// through: libxml2's own parser, without recovery.
#pragma once

#include <QByteArray>
#include <QString>

/// Whether the bytes are a well-formed XML document; when not, erro gets
/// libxml2's first message with its line.
bool xmlBemFormado(const QByteArray& bytes, QString* erro = nullptr);
