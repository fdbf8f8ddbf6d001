// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The frame that every item writer of LancamentosContabeis.xml is built on:
// one query per entry and kind, zero values skipped, the writer's checks,
// the posting log and the lan:LancamentoContabilItem skeleton around the
// writer's conta-corrente element. The writers of each group of kinds live
// in their own file and share it through this header.
#pragma once

#include <QString>

#include <functional>

class ClientDataSet;
class ISipXmlSaxBuilder;
class TdmGeral2020;

namespace itenslancamento {

/// One writer of the frame: its caption, the kind whose column list its
/// query reads, its dataset, the section of its error rows, any further
/// join, and its conta-corrente element.
struct Escritor {
    QString legenda;
    int tipoColunas;
    ClientDataSet* ds;
    int secao;
    QString nomeSecao;
    QString elemento;
    QString juncao = {};
    /// Columns placed before the frame's own, each followed by ", ".
    QString colunasIniciais = {};
    /// The posting log's observation of a line; empty when not given.
    std::function<QString(ClientDataSet& ds)> observacao = {};
};

/// Logs one data problem of the line (identifier, error, solution) under
/// the writer's section and marks the entries file as done with errors.
using Erro = std::function<void(const QString& id, const QString& erro, const QString& solucao)>;
/// The checks of one line: they log through erro() and never stop the item.
using Verificacoes = std::function<void(ClientDataSet& ds, const Erro& erro)>;
/// The children of the conta-corrente element of one line, before the
/// closing cc:codigoContContabil that the frame writes.
using Filhos = std::function<void(ISipXmlSaxBuilder& w, ClientDataSet& ds)>;

/// The entry header's columns as the entry query computes them from a line
/// of CONDIA_TCE: "2" for a reversal, else "1"; the band of IE; the unit the
/// court knows the line under (the line's own for classes 5 and 6, else the
/// entity's). A line's header is these three with its DATAE.
QString expressaoTipoLancamento();
QString expressaoTipoMovimento();
/// tabelaEmpresa names the entity's TABEMPRESA row; empty: a subquery by UG.
QString expressaoUnidade(const QString& tabelaEmpresa = {});
/// The condition that a journal line's kind (as the entries' kind query
/// names it: "(0)" for an account without one) is :TIPO.
QString condicaoEspecie();

/// One value element: begin, text, end.
void valor(ISipXmlSaxBuilder& w, const QString& nome, const QString& texto);
/// The text of a column of the current row.
QString texto(ClientDataSet& ds, const char* campo);

/// The common frame: query the entry's lines of the kind, skip those worth
/// nothing at two decimals, check, log and write each.
void escreveItens(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO,
                  const Verificacoes& verifica, const Filhos& filhos);

/// The financial-surplus attribute: ISF as read, "F" when empty or "X".
QString atributoSuperavit(ClientDataSet& ds);
/// The financial-surplus check: an asset account must say "F" or "P".
void verificaSuperavit(ClientDataSet& ds, const QString& SEQUENCIA, const Erro& erro);
/// The source-of-funds check of the line's FONRO.
void verificaFonte(ClientDataSet& ds, const QString& SEQUENCIA, const Erro& erro);
/// The solution of a line's missing data: where in the ledger module to fix
/// it, by account and entry number.
QString solucaoDiarioRazao(ClientDataSet& ds, const QString& SEQUENCIA);

} // namespace itenslancamento
