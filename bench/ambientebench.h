// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's data modules on an installation prepared beforehand (by
// "preparar"), opened the way the export tests' environment opens a fresh
// one: while it lives, the globals dm, udmGeral, dmXML and dmGeral2020 point
// at its objects and dialogs are answered by script.
#pragma once

#include "dialogosroteirizados.h"
#include "execucao.h"
#include "instalacao.h"
#include "modulosexportacao.h"

#include <QString>

#include <memory>

class ListaStatusXml;

class AmbienteBench : public ModulosExportacao {
public:
    /// Opens the installation under raiz (a folder "preparar" made, or a copy
    /// of one: its QURM.INI is pointed at its own data folder), its databases
    /// served by the embedded engine or, when given, by the database server
    /// servidor ("address/port").
    explicit AmbienteBench(const QString& raiz, const QString& servidor = QString());
    ~AmbienteBench();
    AmbienteBench(const AmbienteBench&) = delete;
    AmbienteBench& operator=(const AmbienteBench&) = delete;

    /// The run of the demo prefecture (entity 1, with entity 0) for a whole
    /// month of 2020, written into the folder saida, its status rows going
    /// to lista and reported through udmGeral as the screen does.
    void preparaMes(int mes, ListaStatusXml* lista);

    /// The run the generators are given.
    Execucao geracao;

    Instalacao caminhos;
    DialogosRoteirizados dialogos;
    /// The files' folder, inside the installation.
    QString saida;
};
