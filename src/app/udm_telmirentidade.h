// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The data module of the entities' court codes screen: the list of the
// accounting entities with their TELMIR code and own budget unit, saved a
// row at a time with the entity's lock dates lifted around the save.
#pragma once

#include <QHash>
#include <QObject>
#include <QVariantList>

class ClientDataSet;
class Query;

class TdmTelmirEntidade : public QObject {
    Q_OBJECT
public:
    explicit TdmTelmirEntidade(QObject* dono = nullptr);
    ~TdmTelmirEntidade() override;

    /// Every entity of TABEMPRESA: EMPRESA and NOME (read-only), CODMIRTEK
    /// and CODLO_TCE. New rows are refused without a message; every post
    /// saves at once.
    ClientDataSet* cdsEntidade = nullptr;
    /// The lock-date statements, on dm->Conexao.
    Query* sqlAux = nullptr;

    /// Reads the list again and goes to its first row.
    void formShow();
    /// Saves the pending changes for the current row's entity: its lock
    /// dates are cleared, the changes applied in a transaction of their
    /// own, and the dates written back whatever the outcome.
    void salvar();

private:
    /// EMPRESA -> CODMIRTEK and CODLO_TCE as last read from or written to
    /// the database: the previous values a save finds each row by.
    QHash<qint64, QVariantList> m_gravados;

    void guardaGravados();
    /// Writes each changed row: only the changed columns, the row found by
    /// EMPRESA and the previous values of those columns. Throws ErroBanco
    /// when a row is gone or was changed meanwhile by another user.
    void aplicaAlteracoes();
};

/// Whether two values of an entity's code read the same: both null (or
/// none), or the same text.
bool mesmoValorCodigo(const QVariant& a, const QVariant& b);
