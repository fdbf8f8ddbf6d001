// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's data modules on an installation prepared beforehand (by
// "preparar"), opened the way the export tests' environment opens a fresh
// one: while it lives, the globals dm, udmGeral, dmXML and dmGeral2020 point
// at its objects and dialogs are answered by script. The run is built the
// way the generation screen builds it: its fields as the user leaves them,
// the checks, then the run the generators are handed.
#pragma once

#include "dialogosroteirizados.h"
#include "execucao.h"
#include "instalacao.h"
#include "modulosexportacao.h"
#include "verificacoesexportacao.h"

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

    /// The generation screen's fields for a whole month of 2020 of the demo
    /// prefecture (entity 1) as the screen leaves them once the entity is
    /// looked up: its unit, its CPFs, consolidated as its type says; the
    /// output folder saida.
    EntradaVerificacoes entradaDoMes(int mes) const;

    /// What the screen does before its checks: the exercise, no error and
    /// nothing exported yet, an empty error log, the status rows going to
    /// lista.
    void preparaExecucao(ListaStatusXml* lista);

    /// The checks as the screen runs them (without its wait form); true when
    /// every one passed without a dialog or a report. The dialogs shown are
    /// in dialogos.
    bool verifica(const EntradaVerificacoes& entrada, ResultadoVerificacoes& resultado);

    /// The run the screen hands the generators after its checks, writing
    /// into pasta (a folder of its own, as the screen's run folder).
    Execucao execucaoDaTela(const EntradaVerificacoes& entrada, const ResultadoVerificacoes& resultado,
                            const QString& pasta) const;

    /// Reports the checks printed (PDF files): none on data the court takes.
    int relatoriosImpressos() const;

    /// The run the generators are given.
    Execucao geracao;

    Instalacao caminhos;
    DialogosRoteirizados dialogos;
    /// The output folder typed on the screen, inside the installation.
    QString saida;
    /// Where the checks' reports are printed.
    QString relatorios;
};
