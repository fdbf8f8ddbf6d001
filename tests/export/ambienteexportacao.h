// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's data modules on a test installation made from db/: while the
// environment lives, the globals dm, udmGeral, dmXML and dmGeral2020 point
// at its objects, dialogs are answered by script and the checks' reports go
// to PDF files in a temporary folder.
#pragma once

#include "bancoteste.h"
#include "dialogosroteirizados.h"
#include "execucao.h"
#include "modulosexportacao.h"

#include <QTemporaryDir>

#include <memory>
#include <optional>

class ListaStatusXml;
class TfrmGeraArquivoXML;

class AmbienteExportacao : public ModulosExportacao {
public:
    explicit AmbienteExportacao(int ano = 2020);
    ~AmbienteExportacao();

    /// A generation of 2020 for the demo prefecture (entities 0 and 1) into
    /// pasta, its status rows going to lista: the header block's values and
    /// comments, no cancel, no bars, nothing exported yet, an empty error
    /// log, reported through udmGeral as the screen does. The period is the
    /// test's (defineMes or geracao's own fields).
    void preparaGeracao(const QString& pasta, ListaStatusXml* lista);
    /// The whole month of 2020 (13 and 14: the closing day).
    void defineMes(int mes);
    /// A part of a month of 2020.
    void definePeriodo(int mes, const QDate& inicio, const QDate& fim);

    /// The run the tests hand to the generators.
    Execucao geracao;

    InstalacaoTeste instalacao;
    DialogosRoteirizados dialogos;
    QTemporaryDir relatorios;
};

/// The generation screen at the tests' size, shown; null when it never
/// comes up on the screen.
std::unique_ptr<TfrmGeraArquivoXML> abreTelaGeracao();

/// The screen ready for a run of entity 1 into pasta: the month of the
/// combo's row linhaMes (none: the month as it is), the folder, the entity
/// looked up as when the user leaves its field; the dialogs shown so far
/// are forgotten.
void preencheTelaGeracao(TfrmGeraArquivoXML& tela, DialogosRoteirizados& dialogos, std::optional<int> linhaMes,
                         const QString& pasta);
