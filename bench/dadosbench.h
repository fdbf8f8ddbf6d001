// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The bench's installations: the demo made from db/, and on it a January of
// 2020 as busy as the measurement needs, stored in one transaction with one
// prepared INSERT per table and every value bound.
#pragma once

#include <QString>

struct VolumeBench {
    /// Posting lines of numbered entries (three per entry), of every
    /// conta-corrente kind the entries file writes.
    int linhas = 0;
    /// Commitments of the month, each of its own supplier (as many
    /// suppliers), liquidated with an invoice; one in three paid, with ISS
    /// withheld; one in four under a price-registration adhesion ("carona")
    /// whose body is a supplier, found by its name.
    int empenhos = 0;
};

/// Makes the installation under raiz (a folder that must not hold one) and
/// fills it. Returns the rows inserted.
qint64 preparaInstalacao(const QString& raiz, const VolumeBench& volume);
