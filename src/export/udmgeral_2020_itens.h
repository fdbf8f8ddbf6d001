// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The frame that every item writer of LancamentosContabeis.xml is built on.
// The month's posting lines are read once, in one ordered query that gives
// every line with its entry's header and the columns of every kind; the
// generator groups them by entry and hands each writer the lines of its
// kind. The frame skips zero values, runs the writer's checks, keeps the
// posting log and writes the lan:LancamentoContabilItem skeleton around the
// writer's conta-corrente element. The writers of each group of kinds live
// in their own file and share it through this header.
#pragma once

#include "campodef.h"
#include "execucao.h"
#include "parametros.h"
#include "valor.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

class Conexao;

class ISipXmlSaxBuilder;
class TdmGeral2020;

namespace itenslancamento {

/// The columns of the month's read, and where each kind finds its own:
/// kinds that name one column alike share it, a kind whose column of the
/// same name is computed otherwise gets a column of its own.
class ColunasLinhas {
public:
    ColunasLinhas() = default;
    // the names resolved point into the object's own table: moved, never copied
    ColunasLinhas(const ColunasLinhas&) = delete;
    ColunasLinhas& operator=(const ColunasLinhas&) = delete;
    ColunasLinhas(ColunasLinhas&&) = default;
    ColunasLinhas& operator=(ColunasLinhas&&) = default;
    /// Fills the columns' types from the read's own description.
    void defineTipos(const ListaCampos& campos);
    /// The position of a column every line has (header, value, kind).
    int comum(const QString& nome) const { return m_comuns.value(nome, -1); }
    const QString& nome(int indice) const { return m_nomes.at(std::size_t(indice)); }
    TipoCampo tipo(int indice) const { return m_tipos.at(std::size_t(indice)); }
    int quantidade() const { return int(m_nomes.size()); }
    /// The column map of a kind; null when the read has no such kind.
    const QHash<QString, int>* mapa(const QString& especie) const;
    /// The positions of the month's read a line of the kind is read at: the
    /// common columns and the kind's own, in order (the other columns stay
    /// unread).
    const std::vector<int>& lidas(const QString& especie) const;
    /// The position and name of column nome for the kind whose map is mapa
    /// (a common column when the kind has none of that name; position -1
    /// when neither has it). Resolved once per kind and name: the writers
    /// read their columns by name for every line.
    std::pair<int, const QString*> posicao(const QHash<QString, int>* mapa, const char* nome) const;

private:
    friend Consulta consultaLinhas(const Execucao& execucao, ColunasLinhas* colunas);
    std::vector<QString> m_nomes;
    std::vector<TipoCampo> m_tipos;
    QHash<QString, int> m_comuns;
    QHash<QString, QHash<QString, int>> m_porEspecie; ///< kind -> column name -> position
    mutable QHash<QString, std::vector<int>> m_lidas;
    struct Resolvida {
        QByteArray chave; ///< the name as asked, to tell a reused address from the literal
        QString nome;
        int indice;
    };
    struct HashPar {
        std::size_t operator()(const std::pair<const void*, const char*>& p) const noexcept
        {
            const auto a = reinterpret_cast<std::uintptr_t>(p.first);
            const auto b = reinterpret_cast<std::uintptr_t>(p.second);
            return std::size_t((a >> 4) * 31u ^ (b >> 3) ^ (b >> 11));
        }
    };
    using Resolvidas = std::unordered_map<std::pair<const void*, const char*>, Resolvida, HashPar>;
    mutable Resolvidas m_resolvidas;
    /// The names last resolved, a slot per kind and address (the last one
    /// wins), in front of m_resolvidas, whose entries never move.
    static constexpr std::size_t ultimasGuardadas = 512;
    mutable std::array<const Resolvidas::value_type*, ultimasGuardadas> m_ultimas{};
};

/// One posting line as read, with the columns of its kind by name. The
/// columns' description outlives every line of the read.
class LinhaItem {
public:
    LinhaItem(const ColunasLinhas& colunas, QString especie, std::vector<QVariant> valores)
        : m_colunas(&colunas), m_mapa(colunas.mapa(especie)), m_especie(std::move(especie)),
          m_valores(std::move(valores))
    {
    }
    /// A column of the line's kind (or of every line); throws ErroDataSet
    /// naming it when the kind has none of that name.
    Valor campo(const QString& nome) const;
    Valor campo(const char* nome) const;
    /// The column's text, as Valor::texto() gives it.
    QString texto(const char* nome) const;
    /// A column every line has, by position.
    const QVariant& valor(int indice) const { return m_valores.at(std::size_t(indice)); }
    const QString& especie() const { return m_especie; }

private:
    const ColunasLinhas* m_colunas;
    const QHash<QString, int>* m_mapa;
    QString m_especie;
    std::vector<QVariant> m_valores;
};

/// The lines one writer call gets: those of one kind of one entry (of one
/// of its headers, when its lines disagree in them), in line order.
using LinhasItem = std::vector<const LinhaItem*>;

/// The FROM and WHERE of the lines the month sends: the period's numbered
/// lines of the month's kind and entities, with their accounts (in the
/// court's chart) and entities.
QString origemLinhas(const Execucao& execucao);
/// The month's read of the run: every posting line of the period's numbered
/// entries and entities, with the entry's header (CAB_TIPOLANC, CAB_DATAE, CAB_TIPO,
/// CAB_UNIDADE), the line's kind (ESPECIE), direction and value, account
/// (LINHA_CONTA), IE (LINHA_IE) and description (LINHA_DISCRI), what
/// becomes of it (LINHA_SITUACAO: 'E' sent; 'T' of a kind no month sends;
/// 'O' of another month's kind; 'C' of the month's kind with its account
/// missing or not in the court's chart), and the conta-corrente
/// columns of every kind, those of the commitment kinds' tables included,
/// in entry order (an entry's lines in no order: the caller orders them by
/// kind, then by the line key LINHA_SEQUENCIA). colunas, when given,
/// receives where each kind finds its columns.
Consulta consultaLinhas(const Execucao& execucao, ColunasLinhas* colunas = nullptr);

/// The descriptions of the period's entries whose lines give differing
/// ones (byte for byte; entries with a line without one are left out),
/// each the first of its lines' in the database's text order: SEQ_TELMIR
/// and MIN(DISCRI), one row per such entry, in entry order. Read once for
/// the month, beside the month's read, over the same lines (every numbered
/// line of the period and entities, whatever becomes of it), when the
/// column's collation is not the code page's own (see below).
Consulta consultaHistoricosDivergentes(const Execucao& execucao);

/// The description of entry sequencia alone, as consultaHistoricosDivergentes()
/// gives it (one row, MIN(DISCRI)).
Consulta consultaHistorico(const Execucao& execucao, int sequencia);

/// Whether the database orders the lines' descriptions by their WIN1252
/// bytes (the column in the code page's own collation): the first of an
/// entry's lines' descriptions is then found among its lines as they come
/// (antesNaPaginaDeCodigo), and consultaHistoricosDivergentes() is not
/// needed. Any other collation (or character set) leaves the order to the
/// database.
bool historicosNaOrdemDaPaginaDeCodigo(Conexao& conexao);

/// Whether a comes before b in the code page's own order, as the database
/// compares them: trailing blanks left out (so "A" and "A  " are equal, and
/// neither comes before the other), then byte for byte in WIN1252, the
/// shorter first.
bool antesNaPaginaDeCodigo(const QString& a, const QString& b);

/// The lines consultaLinhas() gives as left out (LINHA_SITUACAO 'T' or 'C')
/// alone, for a month whose lines are not read (a state other than QX's
/// plan): SEQ_TELMIR, SEQUENCIA, BALCO, IE, DATAE, TIPONATULANCAMENTO and
/// VALOR (as consultaLinhas() gives them) and MOTIVO ('T' or 'C'), in entry
/// order, then line order.
Consulta consultaLinhasDeixadas(const Execucao& execucao);

/// One writer of the frame: its caption, the section of its error rows and
/// its conta-corrente element.
struct Escritor {
    QString legenda;
    int secao;
    QString nomeSecao;
    QString elemento;
    /// The posting log's observation of a line; empty when not given.
    std::function<QString(const LinhaItem& ds)> observacao = {};
};

/// Logs one data problem of the line (identifier, error, solution) under
/// the writer's section and marks the entries file as done with errors.
using Erro = std::function<void(const QString& id, const QString& erro, const QString& solucao)>;
/// The checks of one line: they log through erro() and never stop the item.
using Verificacoes = std::function<void(const LinhaItem& ds, const Erro& erro)>;
/// The children of the conta-corrente element of one line, before the
/// closing cc:codigoContContabil that the frame writes.
using Filhos = std::function<void(ISipXmlSaxBuilder& w, const LinhaItem& ds)>;

/// The entry header's columns as computed from a line of CONDIA_TCE: "2"
/// for a reversal, else "1"; the band of IE; the unit the court knows the
/// line under (the line's own for classes 5 and 6, else the entity's). A
/// line's header is these three with its DATAE.
QString expressaoTipoLancamento();
QString expressaoTipoMovimento();
/// tabelaEmpresa names the entity's TABEMPRESA row; empty: a subquery by UG.
QString expressaoUnidade(const QString& tabelaEmpresa = {});
/// A line's kind: "(n)" from its account's ESPECIFIC, "(0)" for an account
/// without one.
QString expressaoEspecie();

/// A table some commitment kinds read beside the journal: the kinds, the
/// columns it gives them, the table (with its alias) and its condition on
/// the line (CONDIA_TCE): its key column equal to the line's, and the rest.
/// The month's read joins it to its kinds' lines.
struct TabelaDasEspecies {
    QStringList especies;
    QString colunas;
    QString tabela;
    QString chave;       ///< the table's key column the line's key meets
    QString chaveLinha;  ///< the line's column it meets
    QString condicao;    ///< the rest of the join's condition, if any
};
const std::vector<TabelaDasEspecies>& tabelasDasEspecies();

/// One value element: begin, text, end.
void valor(ISipXmlSaxBuilder& w, const QString& nome, const QString& texto);
/// The text of a column of the line.
QString texto(const LinhaItem& ds, const char* campo);

/// The common frame: the given lines of the kind, skipping those worth
/// nothing at two decimals; each checked, logged and written.
void escreveItens(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO,
                  const LinhasItem& linhas, const Verificacoes& verifica, const Filhos& filhos);

/// The financial-surplus attribute: ISF as read, "F" when empty or "X".
QString atributoSuperavit(const LinhaItem& ds);
/// The financial-surplus check: an asset account must say "F" or "P".
void verificaSuperavit(const LinhaItem& ds, const QString& SEQUENCIA, const Erro& erro);
/// The source-of-funds check of the line's FONRO.
void verificaFonte(const LinhaItem& ds, const QString& SEQUENCIA, const Erro& erro);
/// The solution of a line's missing data: where in the ledger module to fix
/// it, by account and entry number.
QString solucaoDiarioRazao(const LinhaItem& ds, const QString& SEQUENCIA);

} // namespace itenslancamento
