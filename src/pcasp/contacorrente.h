// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The conta-corrente column lists: which columns of the journal table
// CONDIA_TCE make up the conta-corrente of each kind, by the state whose
// account plan applies. The entries file's item writers place the select
// list of their kind in their query, which reads CONDIA_TCE joined with
// CONPLA_TCE on BALCO (the surplus indicator falls back on the account's).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

/// The conta-corrente of kind `tipo` in the table of the plan state `ufPlano`
/// ("SP" for the standard plan; a state without a table of its own gets one
/// fixed answer for every kind). Mode "A": the key names, a QStringList.
/// Mode "S": the select list, a QString. Mode "G": the list to group by, a
/// QString. A kind the table does not have, a mode the row does not handle
/// or any other mode (case matters): an invalid QVariant. When the kind's
/// rows depend on the year (BA, MG and RO: on every call), `exercicio` is
/// read as an integer and a text that is not one raises ErroConversao; MT
/// only compares it with "2015". The MG table also answers "TCES" and
/// "TCEG" (select and group lists that read the source of funds through
/// `filtroFonte`, the service's fund-source expression, inserted unchanged).
/// Some states' texts name further tables that the caller's query must join.
QVariant camposContaCorrente(const QString& ufPlano, const QString& exercicio, int tipo, const QString& modo,
                             const QString& filtroFonte = QString());

/// Every CONDIA_TCE column that the select lists of the module's own state
/// (QX, kinds 0 to 21) read, once each, in order of first use: the columns
/// the journal table must have for the export's item queries to run.
QStringList camposContaCorrenteColunas();
