// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A QURM installation in a temporary folder, made from db/ for one test.
#pragma once

#include "instalacao.h"

#include <QTemporaryDir>

class InstalacaoTeste {
public:
    /// Makes the installation (demo rows unless comDemo is false) and points
    /// the program folder at it.
    explicit InstalacaoTeste(int ano = 2020, bool comDemo = true);
    ~InstalacaoTeste();

    const Instalacao& caminhos() const { return m_inst; }
    QString pasta() const { return m_dir.path(); }
    /// Writes a key of QURM.INI.
    void gravaIni(const QString& chave, const QString& valor, const QString& secao = QStringLiteral("QURM")) const;

private:
    QTemporaryDir m_dir;
    Instalacao m_inst;
};
