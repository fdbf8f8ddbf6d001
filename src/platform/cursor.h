// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The forward-only read of a query on a connection.
#pragma once

#include "pacotedados.h"
#include "parametros.h"
#include "valor.h"

#include <QString>
#include <QVariant>

#include <memory>

class Conexao;
class ErroBanco;

/// A forward-only read of one query: the statement is prepared once (the
/// connection's cache of prepared statements), its columns are described
/// once, and rows are fetched from the engine as they are read, so memory
/// does not grow with the number of rows.
///
/// It reads in the connection's open Transacao, else in its open
/// TransacaoLeitura, else in a read-only transaction of its own that lasts
/// while the engine cursor is open. A cursor whose transaction or connection
/// ends before it is read to the end is cut off: its next proximo() throws
/// ErroBanco. The cursor must not be moved while open; the connection knows
/// it by its address.
class Cursor {
public:
    /// How the rows come from the engine: each when proximo() asks for it,
    /// or fetched ahead of the reader by a thread of its own while the reader
    /// works on the rows before (a long read of rows that each take work).
    /// Either way the rows, their values and the errors come alike, in the
    /// same order; the connection serves one thread at a time meanwhile.
    enum class Leitura { AoPedir, Antecipada };

    /// Opens the query (named parameters as Conexao::consultar takes them).
    /// Throws ErroBanco / ErroDataSet like consultar (a missing parameter
    /// value is the same ErroDataSet).
    Cursor(Conexao& conexao, const QString& sql, const Parametros& parametros = {},
           Leitura leitura = Leitura::AoPedir);
    /// Never throws; closes the engine cursor, ends a transaction of its own.
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    /// Moves to the next row; false when there are no more (the engine
    /// cursor is then closed at once).
    bool proximo();
    /// The columns, as consultar describes them (same CampoDef values).
    const ListaCampos& campos() const;
    /// 0-based position of a column by name, as the query names it
    /// (case-insensitive like ClientDataSet); -1 when absent.
    int indice(const QString& nome) const;
    /// A value of the current row (the same Valor, same QVariant types, the
    /// same trimming of CHAR by cortaTextoFixo, blobs read whole, as
    /// consultar gives). Throws ErroDataSet when no row is current.
    Valor campo(int indice) const;
    /// Throws ErroDataSet naming the field when the query has no such column.
    Valor campo(const QString& nome) const;
    /// campo(indice)'s value alone, for a reader that keeps rows: no Valor
    /// made around it.
    QVariant variante(int indice) const;

private:
    friend class Conexao;
    struct Estado;
    std::unique_ptr<Estado> e;

    /// Lets go of everything the cursor holds on its connection; never throws.
    /// With a reason, the cursor was cut off before its end and its next
    /// proximo() throws it.
    void libera(const ErroBanco* motivo = nullptr) noexcept;
};
