// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's data modules started and stopped in the program's order, for
// the tests' environment and the bench: while they live, the globals dm,
// udmGeral, dmXML and dmGeral2020 point at them.
#pragma once

#include <QString>

#include <memory>

class Tdm;
class TdmGeral2020;
class TdmXML;
class TudmGeral;
class RetornoUdmGeral;

class ModulosExportacao {
public:
    ModulosExportacao();
    ~ModulosExportacao();
    ModulosExportacao(const ModulosExportacao&) = delete;
    ModulosExportacao& operator=(const ModulosExportacao&) = delete;

    /// The run state, the main data module on the installation already in
    /// place, then the generators' modules on its connection; the checks'
    /// reports go to PDF files in pastaRelatorios.
    void iniciaModulos(const QString& pastaRelatorios);
    /// The modules in the opposite order, the globals cleared with them;
    /// nothing when they are not started.
    void encerraModulos();

    std::unique_ptr<TudmGeral> geral;
    Tdm* dm = nullptr;
    std::unique_ptr<TdmXML> xml;
    std::unique_ptr<TdmGeral2020> geradores;
    std::unique_ptr<RetornoUdmGeral> retorno;
};
