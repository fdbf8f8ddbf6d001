// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Small helpers of the registration sections and of the snapshot writers:
// the run's January, an entity as a parameter, the work dataset's opening
// with the element bar, the authoriser links in force and the export's
// source-of-funds check.
#pragma once

#include "conexao.h"
#include "decimal.h"
#include "execucao.h"
#include "parametros.h"
#include "valor.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>
#include <vector>


namespace secoesxml {

/// A section's rows, read forward through the connection's cursor: each
/// row is fetched from the engine as the section writes it, so memory does
/// not grow with the rows. Opened on the first row; the current row answers
/// by column name as the work dataset does (the same Valor), each name's
/// position found once per section and kept by the name's characters.
class LinhaSecao {
public:
    /// Runs the read (in the connection's open transaction, else the file's
    /// reading one) and moves to its first row; leitura: whether the engine
    /// fetches the rows ahead while the section writes those before.
    explicit LinhaSecao(const Consulta& consulta, Cursor::Leitura leitura = Cursor::Leitura::AoPedir);
    LinhaSecao(const LinhaSecao&) = delete;
    LinhaSecao& operator=(const LinhaSecao&) = delete;

    /// Whether the rows are over (at once when the read has none).
    bool eof() const { return m_fim; }
    /// Moves to the next row.
    void proximo();

    bool temCampo(const QString& nome) const { return posicao(nome) >= 0; }
    /// A value of the current row; throws ErroDataSet naming a column the
    /// read does not have.
    Valor campo(const QString& nome) const;
    Valor campo(int indice) const { return m_cursor.campo(indice); }
    /// A value by a name as the code writes it ("NEMPG"): found by its
    /// characters in a small table of the section's names, without a QString
    /// made of it, so that reading it on every row costs little. Any text of
    /// the same characters finds the same column, wherever it lies.
    Valor campo(const char* nome) const { return m_cursor.campo(exigeNome(nome)); }

private:
    int posicao(const QString& nome) const;
    int exige(const QString& nome) const;
    /// The position of a column by the Latin-1 name nome (as exige finds
    /// it, in any case); throws as exige does.
    int exigeNome(const char* nome) const;
    /// exigeNome past the name's first slot: the other slots, then the name
    /// looked up and kept when none has it. Apart, so that the first slot's
    /// check stays small.
    Q_NEVER_INLINE int procuraNome(const char* nome, std::size_t tamanho, quint64 hash) const;

    /// A name the section was asked for, or a column's own: its hash, its
    /// bytes (kept in m_textos) and the column's position. An empty slot has
    /// no position.
    struct Nome {
        quint64 hash = 0;
        const char* bytes = nullptr;
        quint32 tamanho = 0;
        int indice = -1;
    };
    void guardaNome(QByteArray bytes, quint64 hash, int indice) const;

    Cursor m_cursor;
    bool m_fim = true;
    QHash<QString, int> m_posicoes;
    /// The names' bytes, where they stay (a deque never moves what it holds).
    mutable std::deque<QByteArray> m_textos;
    /// Open addressing, a power of two of slots, at most an eighth of them
    /// used (a name is then nearly always in the first slot it may take).
    mutable std::vector<Nome> m_nomes;
    mutable std::size_t m_mascara = 0; ///< the slots less one
};

/// A column of a section's current row as text.
QString texto(const LinhaSecao& c, const char* campo);
/// A single value of a query on the entity connection, through the main
/// data module's general query (null when there is no row).
QVariant valorUnico(const QString& sql, const Parametros& parametros = {});

/// An entity code as a query parameter: the integer, or null when the text
/// is not one (a null matches nothing).
QVariant empresaParametro(const QString& empresa);

/// Where a section's checks log a problem: the run's error log, under the
/// section's number and name; the section then ends as written with errors.
class Problemas {
public:
    Problemas(RetornoExecucao& retorno, int secao, const QString& tipo, QString& condicao)
        : m_retorno(retorno), m_secao(secao), m_tipo(tipo), m_condicao(condicao)
    {
    }
    void operator()(const QString& id, const QString& mensagem, const QString& solucao) const;

private:
    RetornoExecucao& m_retorno;
    int m_secao;
    QString m_tipo;
    QString& m_condicao;
};

/// Whether the run's period starts in January.
bool periodoDeJaneiro(const Execucao& execucao);
/// The condition on a registration's insertion date (coluna) that sends
/// each registration once: those inserted in the period; in January also
/// those inserted before it or without a date.
QString inseridoNoPeriodo(const Execucao& execucao, const QString& coluna);
/// Whether the section's read has rows; when it has, tells the run that
/// something is exported and restarts the element bar (the rows are read as
/// they go, so the bar shows work going on, not a share).
bool comecaLeitura(const Execucao& execucao, const LinhaSecao& linhas);
/// One step of the run's element bar.
void avancaBarra(const Execucao& execucao);

/// The spending-authoriser links (NORDU_ORDENADOR, alias ORD, with its
/// agent NORDU_AGENTEPOLITICO, alias AGP) of a unit in force at a date, as
/// the FROM and WHERE of a subquery: a link is in force from DTINI on, up to
/// DTFIM when it has one; without DTFIM it is still open. unidade and data
/// are SQL expressions (columns or parameters).
QString vinculosOrdenadorVigentes(const QString& unidade, const QString& data);
/// Scalar subquery: the CPF of the link in force; when links overlap, the
/// one begun last, then the highest CODIGO.
QString cpfOrdenadorVigente(const QString& unidade, const QString& data);
/// Scalar subquery: how many links are in force (more than one is a fault
/// of the registrations).
QString quantosOrdenadoresVigentes(const QString& unidade, const QString& data);

/// Whether the kind of the account plano (an alias of CONPLA_TCE) is one of
/// especies, as its ESPECIFIC's first four characters, trimmed, give it. A
/// code of four characters without blanks is those four characters once
/// trimmed, so it is tested as the account's prefix, without making the
/// trimmed text for every row; a shorter code is tested trimmed. None of
/// especies is the generic "(0)": an account without a kind matches none.
QString especieDaContaEntre(const QString& plano, const QStringList& especies);

/// Whether the text column coluna, in capitals, holds texto (in capitals,
/// of letters, digits and blanks): what UPPER(coluna) LIKE '%texto%' tests.
/// It is tested without UPPER, each letter by a class of its capital and
/// its small letter: the engine's first UPPER in an attachment sets up the
/// character set's case tables and looks for every ICU version it knows,
/// tens of milliseconds of a run. In WIN1252 a capital has no other small
/// letter, and the capital of any other character is the character itself.
QString maiusculasContem(const QString& coluna, const QString& texto);

/// The source-of-funds check as the export makes it: a code the state's
/// rules reject, and a code too long to convert to the number the rules
/// compare, are both invalid; the caller logs it and the run goes on.
bool fonteValidaNaExportacao(const QString& fonro);

/// Whether a CPF or CNPJ has its check digits right, as VALIDA_CPF_CNPJ
/// judges it (fourteen digits are checked as a CNPJ, any other number of
/// them as a CPF; a text without digits is not valid).
bool documentoValido(const QString& documento);

/// The problem of an amount below zero, which the layout's unsigned amounts
/// carry without its sign: the element, the row's key and the amount; none
/// for an amount of zero or more.
std::optional<QString> valorNegativo(const QString& elemento, const QString& chave, const Decimal& valor);

} // namespace secoesxml
