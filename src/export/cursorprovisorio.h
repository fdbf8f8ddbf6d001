// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// TEMPORARY stand-in until the platform cursor lands (removed before merge).
#pragma once
#include "conexao.h"
#include "excecoes.h"
#include "valor.h"
// Runs the query in the constructor and walks the rows kept in m_p. The position starts at -1, so
// proximo() must return true before campo() is read; an empty result returns false at once.
// indice() ignores case and gives -1 for an unknown name.
class Cursor {
public:
    Cursor(Conexao& c, const QString& sql, const Parametros& p = {}) : m_p(c.consultar(sql, p)) {}
    bool proximo() { return ++m_i < m_p.linhas.size(); }
    const ListaCampos& campos() const { return m_p.campos; }
    int indice(const QString& nome) const
    {
        for (int i = 0; i < m_p.campos.size(); ++i)
            if (m_p.campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    Valor campo(int i) const { return Valor(m_p.linhas[m_i][i], m_p.campos[i].tipo, m_p.campos[i].nome); }
    Valor campo(const QString& nome) const { return campo(indice(nome)); }
private:
    PacoteDados m_p;
    qsizetype m_i = -1;
};
class TransacaoLeitura {
public:
    explicit TransacaoLeitura(Conexao&) {}
};
