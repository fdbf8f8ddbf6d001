// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Validation of an XML file against XSD schemas, each under its target
// namespace.
#pragma once

#include <QList>
#include <QString>

#include <utility>

struct ResultadoValidacao {
    bool valido = false;
    int linha = 0;
    int coluna = 0;
    QString causa;
    QString textoFonte; ///< the offending line of the file, when known
};

/// esquemas: (namespace, XSD file) pairs. Throws Excecao when the file is
/// not well-formed XML or a schema cannot be read.
ResultadoValidacao validarXmlComXsd(const QString& arquivo, const QList<std::pair<QString, QString>>& esquemas);
