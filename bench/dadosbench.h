// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The bench's installations: the demo made from db/, and on it a January of
// 2020 as busy as the measurement needs and as consistent as a
// municipality's (every check of the generation screen passes), stored in
// one transaction with one prepared INSERT per table and every value bound.
#pragma once

#include <QString>

struct VolumeBench {
    /// Posting lines of numbered entries (three per entry), of every
    /// conta-corrente kind the entries file writes.
    int linhas = 0;
    /// Commitments of the month, each of its own supplier (as many
    /// suppliers), liquidated with an invoice; one in three paid, with ISS
    /// withheld, the payment allocated to its commitment; one in four under
    /// a price-registration adhesion ("carona") whose body is a supplier,
    /// found by its name. Half as many suppliers again have a commitment in
    /// a later month of the year. (Without commitments, 1,000 for the lines
    /// to point at.)
    int empenhos = 0;
    /// One entry in five whose lines carry differing descriptions (the
    /// entry's own is then the database's first of them); none otherwise.
    bool historicosDiferentes = true;
};

/// Makes the installation under raiz (a folder that must not hold one) and
/// fills it, with the units' spending authorisers and managers over the
/// years in place of the demo's. Returns the rows inserted.
qint64 preparaInstalacao(const QString& raiz, const VolumeBench& volume);
