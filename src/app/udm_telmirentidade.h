// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The data module of the entities' court codes screen: the list of the
// accounting entities with their TELMIR code and own budget unit, saved a
// row at a time with the entity's lock dates lifted around the save.
#pragma once

#include <optional>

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
    /// Saves the current row's entity: in one unit of work its lock dates
    /// are cleared, its changed codes written and the dates put back, so no
    /// one else ever sees the dates cleared and a failure leaves all as it was.
    void salvar();

private:
    /// EMPRESA -> CODMIRTEK and CODLO_TCE as last read from or written to
    /// the database: the previous values a save finds each row by.
    QHash<qint64, QVariantList> m_gravados;

    /// What the database holds, as last read or saved: of every entity, or of one.
    void guardaGravados(std::optional<qint64> soEmpresa = std::nullopt);
    /// Writes the entity's row when it changed: only the changed columns, the
    /// row found by EMPRESA and the previous values of those columns. Throws
    /// ErroBanco when the row is gone or was changed meanwhile by another user.
    void aplicaAlteracoes(qint64 empresaSalva);
};

/// Whether two values of an entity's code read the same: both null (or
/// none), or the same text.
bool mesmoValorCodigo(const QVariant& a, const QVariant& b);
