// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Publishing a run's files into its month folder as one set, one run per
// month folder at a time, and settling what an interrupted run of this same
// user left there.
//
// A run holds the month folder's lock (an flock on ".norva.trava", which the
// kernel releases when the process dies) from before it looks at the folder
// until its own folder is gone. It writes its files into a folder of its own,
// ".norva-" and twelve hexadecimal digits, made private (0700) and holding
// the run's record ".execucao": the month folder it publishes into, the host,
// the process and the start time. Publishing then: (1) flushes every new
// file and the run folder; (2) puts the marker ".completo" in place, naming
// each file of the new set with its size and SHA-256: from here on the new
// set is whole on disk; (3) moves the month folder's earlier files into
// ".anteriores" in the run folder; (4) moves the new files in and flushes
// the month folder; (5) removes the run folder, the earlier files first and
// the marker and the record last, so that a crash at any step leaves either
// the earlier set or the new set whole, and the rule below settles it.
//
// The rule for a run folder left behind: with its marker, and every file the
// marker names there as a regular file of that size and digest (in the run
// folder, or already moved into the month folder), the move-in is completed;
// without a marker no earlier file stays aside, so anything found in
// ".anteriores" goes back. Either way the run folder is then removed. Only a
// real folder (never a link), of this user, private, named in the module's
// form and holding a record of this very month folder is settled; anything
// else named ".norva-*" is reported and never followed, read, moved or
// removed.
#pragma once

#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/types.h>

#include <functional>
#include <memory>

namespace publicacaomes {

/// The files a run may leave in the month folder, in the order they are
/// written.
const QStringList& arquivosDoConjunto();

/// Called before each step that changes the disk (the record or the marker
/// put in place, each rename, unlink and removal of a folder) with a
/// description of it; tests stop the process there, or make the step fail
/// by throwing.
extern std::function<void(const QString& passo)> antesDoPasso;

/// The month folder's lock, held for a whole run. Another run of the same
/// folder, in this process, another one or another workstation, cannot take
/// it while this object lives.
class TravaDoMes {
public:
    /// Takes the lock; throws Excecao naming the folder when another run
    /// holds it, or when the folder or its lock file cannot be opened.
    explicit TravaDoMes(const QString& pastaMes);
    /// The lock when no other run holds it, else null.
    static std::unique_ptr<TravaDoMes> tenta(const QString& pastaMes);
    ~TravaDoMes();
    TravaDoMes(const TravaDoMes&) = delete;
    TravaDoMes& operator=(const TravaDoMes&) = delete;

    const QString& pastaMes() const { return m_pastaMes; }

private:
    TravaDoMes() = default;
    bool pega(const QString& pastaMes);

    QString m_pastaMes;
    int m_pasta = -1;
    int m_trava = -1;
};

/// A run's own folder in the month folder, made private with its record.
/// Destroyed unpublished, it goes with what the run wrote into it; the month
/// folder keeps the earlier set.
class PastaDaExecucao {
public:
    /// Makes the folder; the caller holds the month folder's lock. Throws
    /// Excecao when it cannot be made.
    PastaDaExecucao(const TravaDoMes& trava);
    ~PastaDaExecucao();
    PastaDaExecucao(const PastaDaExecucao&) = delete;
    PastaDaExecucao& operator=(const PastaDaExecucao&) = delete;

    /// The folder's path, without a separator at the end.
    QString caminho() const;

    /// Puts the set of files written into this folder in place in the month
    /// folder: the earlier set's files go, the new set's come, as one. Throws
    /// Excecao, with the month folder's earlier set whole, when the folder is
    /// no longer this run's own, holds no file of the set, or any step fails.
    /// What is returned is a notice for the user when the set was published
    /// but the run folder could not be removed afterwards (empty otherwise).
    QString publica();

private:
    struct stat identidade() const;

    QString m_pastaMes;
    QString m_canonica;
    QString m_nome;
    int m_pasta = -1;
    int m_propria = -1;
    dev_t m_dispositivo = 0;
    ino_t m_inode = 0;
    bool m_encerrada = false;
};

/// One line of what settling a month folder did or left alone.
struct Acerto {
    QString texto;
    bool deixado = false; ///< an entry left as it is (not the module's own, or not settled)
};

/// Settles the user's own interrupted runs in one month folder: each run
/// folder of this user is completed or restored, then removed; every other
/// ".norva-*" entry is left as it is and reported. A month folder where a
/// run is going on is left whole and reported. `rotulo` names the month in
/// the lines ("Mês 01"). Throws Excecao when a step of settling fails.
QList<Acerto> acerta(const QString& pastaMes, const QString& rotulo);

/// The same, with the month folder's lock already held by the caller.
QList<Acerto> acerta(const TravaDoMes& trava, const QString& rotulo);

} // namespace publicacaomes
