// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Publishing a printed report as a PDF on the entity's transparency
// portal (TAB_TRANSP_WEB), guarded by the entity's and the user's
// permission.
#pragma once

#include "relatorio.h"

#include <QString>

#include <functional>

class ClientDataSet;
class Conexao;
class QTextDocument;

/// The text scrambler's Bin form under its default key, both ways: the
/// user table keeps user codes and permissions in that form, one byte a
/// character, read and compared as bytes. Tests put
/// their own in place; an empty one finds no user.
struct EmbaralhadorPermissao {
    std::function<QString(const QString&)> textoParaBin;
    std::function<QString(const QString&)> binParaTexto;
};
void defineEmbaralhadorPermissao(EmbaralhadorPermissao embaralhador);

/// Whether the user of this run (second command-line argument) may read
/// character 20 of their permission string as "S" in SENHA.
bool LePermissaoUsuario(Conexao* Conexao);

/// True in developer mode; else whether the entity publishes on the
/// portal (CADCLI.TRANSP_WEB "S") and the user may publish. False on any error.
bool PodePublicarWeb(Conexao* Conexao);

/// Prints the report to a file of the given device type.
void GeraRelatorioPDF(QTextDocument* Relatorio, DestinoRelatorio Dispositivo, const QString& Arquivo);

/// Stores the PDF ARQUIVO (or, without one, the report printed to a PDF of
/// its own in the system's temporary folder, deleted afterwards) in the
/// portal table's row for the year,
/// entity, group, subgroup, report code and period (a row with no period
/// also matches), adding the row when there is none. Shows the error and
/// returns false when anything fails.
bool SalvaRelatorioWeb(const QString& EXERCICIO, const QString& ENTIDADE, const QString& GRUPO,
                       const QString& SUBGRUPO, const QString& CODIGOREL, const QString& RELATORIO,
                       const QString& PERIODO, const QString& ARQUIVO, QTextDocument* Relatorio,
                       ClientDataSet* TabelaWeb, const QString& ITEM = {});
