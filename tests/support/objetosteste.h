// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Database objects a test makes for itself (a check, an exception, a
// trigger that refuses a write or a commit), dropped again when it ends.
#pragma once

#include "conexao.h"

#include <QStringList>

namespace teste {

/// Database objects a test makes for itself (a constraint, an exception, a
/// trigger): each is dropped again, the last made first, when the test ends.
class ObjetosTeste {
public:
    explicit ObjetosTeste(Conexao* conexao) : m_conexao(conexao) {}
    ~ObjetosTeste()
    {
        for (auto i = m_remocoes.crbegin(); i != m_remocoes.crend(); ++i)
            m_conexao->executarDireto(*i);
    }
    ObjetosTeste(const ObjetosTeste&) = delete;
    ObjetosTeste& operator=(const ObjetosTeste&) = delete;

    /// Runs the statement that makes an object and keeps the one that drops it.
    void criar(const QString& criacao, const QString& remocao)
    {
        m_conexao->executarDireto(criacao);
        m_remocoes.append(remocao);
    }

private:
    Conexao* m_conexao;
    QStringList m_remocoes;
};

} // namespace teste
