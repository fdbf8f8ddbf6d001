// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A folder laid out as a QURM installation, with databases made from the
// project's schema scripts: the demo runs on one, and so does every test
// that needs a database.
#pragma once

#include <QString>

struct Instalacao {
    QString raiz;          ///< the folder given
    QString pastaPrograma; ///< <raiz>/QURM_8/, holds QURM.INI (and the program, in the demo)
    QString ini;           ///< QURM.INI
    QString pastaDados;    ///< <raiz>/QURM_8/DADOS/, the year folders inside
    QString bancoAno;      ///< DADOS/ARQ<ano>/QURM<ano>.FDB
    QString bancoAnterior; ///< DADOS/ARQ<ano-1>/QURM<ano-1>.FDB
    QString pastaTabelas;  ///< <raiz>/QURM_8/MORSIL/
    QString bancoPcasp;    ///< MORSIL/TCE_PCASP.FDB
};

/// The paths of an installation under raiz, without creating anything.
Instalacao caminhosInstalacao(const QString& raiz, int ano);

/// Creates the installation: folders, QURM.INI, the year's database, the
/// previous year's and the reference database. With comDemo the databases
/// get the demo entity's rows. Existing database files are an error.
Instalacao criarInstalacao(const QString& raiz, int ano, bool comDemo = true);

/// Creates one entity database for the year from the schema scripts.
void criarBancoEntidade(const QString& arquivo, int ano, bool comDemo);
/// Creates the reference database from its schema scripts.
void criarBancoPcasp(const QString& arquivo, bool comDemo);
