// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generators' shared work datasets: the callers close a dataset, set its
// query, open it and walk it; three of them carry fixed queries of the
// pre-run checks, and the sub-element table is read from the table folder.
#pragma once

#include "relatorio.h"

#include <QObject>
#include <QString>

class ClientDataSet;
class Conexao;
class TEvCheckCNPJ;
class TEvCheckCPF;

/// Carried-over commitments whose old unit code is not a unit of the year.
/// The payables are those open at the parameter DATA, 1 January of the
/// exercise.
extern const QString SqlErroUnidadeInexistente;
/// Units of the budget records and the commitments filed under a unit whose
/// first budget record belongs to another entity, with the unit's manager.
extern const QString SqlUnidadeRel;
/// Budget records by unit.
extern const QString SqlFichaPorUnidade;
/// The sub-element table's file in the product's table folder.
extern const QString ArquivoSubelementos;

class TdmXML : public QObject {
    Q_OBJECT
public:
    /// The datasets run on conexao; by default the main data module's
    /// entity connection, when the main data module exists.
    explicit TdmXML(QObject* dono = nullptr, Conexao* conexao = nullptr);

    /// The export's document checkers.
    TEvCheckCPF* EvCheckCPF1;
    TEvCheckCNPJ* EvCheckCNPJ1;

    ClientDataSet* cdsAux;
    ClientDataSet* cdsSUB;
    ClientDataSet* cdsLANCdiscri;
    ClientDataSet* cdsLANC_Zero;
    ClientDataSet* cdsErro;
    ClientDataSet* cdsUNIDADE;
    ClientDataSet* cdsUNIDADE_REL;
    ClientDataSet* cdsFICHA;

    /// Loads cdsSUB from the sub-element table (by default the one in the
    /// table folder). Throws Excecao when the file is missing or
    /// unreadable, ErroArquivoCorrompido when it is malformed or lacks a field.
    void carregaSubelementos(const QString& arquivo = {});
    /// Whether cdsSUB holds the element/sub-element pair (two digits each).
    bool subelementoExiste(const QString& elemento2, const QString& sub2);
    /// Prints cdsErro (the carried-over commitments with a unit missing in
    /// the year) grouped by type and key; for Pdf, into arquivoPdf.
    void RelErro(DestinoRelatorio destino, const QString& arquivoPdf = {});
};

extern TdmXML* dmXML;
