// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The budget-unit set: the units of the budget, the previous units of the
// commitments, the units of the payables carried over and the entities' own
// units, each once, ordered by code (UNIDADE, text 8; NOME, text 60).
#pragma once

#include "parametros.h"

#include <QString>

class ClientDataSet;

/// The statement of the set and the values of its parameters.
struct ConsultaUnidades {
    QString sql;
    Parametros parametros;
};

/// The set for the exercise year Ano ("2020"). With a non-empty trimmed
/// Texto the parts are restricted by Opcao: 0 the code begins with the
/// text, 1 the name matches MontaFiltroLike's words, 2 the name contains
/// every word. The typed text always travels as a parameter; a text with a
/// character WIN1252 cannot hold finds nothing.
ConsultaUnidades SqlUnidadesOrcamentarias(const QString& Ano, const QString& Texto = {}, int Opcao = 0);

/// The exercise year of the client record (dm->qrCliente's MEXER).
QString AnoExercicioCliente();

/// Opens the set on dm->Conexao into DataSet (restricted as above).
void AbreUnidadesOrcamentarias(ClientDataSet* DataSet, const QString& Texto = {}, int Opcao = 0);

/// Opens DataSet with the statement and parameters it was given; when the
/// read fails the dataset is left open and empty, with the fields it had,
/// and the failure goes on to the caller.
void AbreOuEsvazia(ClientDataSet* DataSet);
