// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's data modules on a test installation made from db/: while the
// environment lives, the globals dm, udmGeral, dmXML and dmGeral2020 point
// at its objects, dialogs are answered by script and the checks' reports go
// to PDF files in a temporary folder.
#pragma once

#include "bancoteste.h"
#include "dialogosroteirizados.h"

#include <QTemporaryDir>

#include <memory>

class ListaStatusXml;
class Tdm;
class TdmGeral2020;
class TdmXML;
class TudmGeral;

class AmbienteExportacao {
public:
    explicit AmbienteExportacao(int ano = 2020);
    ~AmbienteExportacao();

    /// A generation of 2020 for the demo prefecture (entities 0 and 1) into
    /// pasta, its status rows going to lista: the header block's values and
    /// comments, no cancel, no bars, nothing exported yet, an empty error
    /// log. The period is the test's.
    void preparaGeracao(const QString& pasta, ListaStatusXml* lista);

    InstalacaoTeste instalacao;
    DialogosRoteirizados dialogos;
    QTemporaryDir relatorios;
    std::unique_ptr<TudmGeral> geral;
    Tdm* dm = nullptr;
    std::unique_ptr<TdmXML> xml;
    std::unique_ptr<TdmGeral2020> geradores;
};
