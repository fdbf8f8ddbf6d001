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

class Tdm;
class TdmGeral2020;
class TdmXML;
class TudmGeral;

class AmbienteExportacao {
public:
    explicit AmbienteExportacao(int ano = 2020);
    ~AmbienteExportacao();

    InstalacaoTeste instalacao;
    DialogosRoteirizados dialogos;
    QTemporaryDir relatorios;
    std::unique_ptr<TudmGeral> geral;
    Tdm* dm = nullptr;
    std::unique_ptr<TdmXML> xml;
    std::unique_ptr<TdmGeral2020> geradores;
};
