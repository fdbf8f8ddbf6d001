// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// One test installation and registration-check objects over it for any
// state, year and CNPJ: CADCLI is rewritten before each object is made, and
// each object is made once per combination.
#pragma once

#include "bancoteste.h"
#include "conexao.h"
#include "verificacoes_cadastro.h"

#include <QHash>
#include <QObject>

#include <memory>

class EntidadesTeste {
public:
    static inline const QString cgcDemo = QStringLiteral("05132874000116");

    explicit EntidadesTeste(int ano = 2020) : m_inst(ano)
    {
        // the program adds this column to older databases itself
        entidade().executarDireto(QStringLiteral("ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"));
    }

    const InstalacaoTeste& instalacao() const { return m_inst; }

    /// A connection of the test's own to the entity's database.
    std::unique_ptr<Conexao> entidadePropria() const { return conexao(m_inst.caminhos().bancoAno); }
    /// A connection of the test's own to the reference database.
    std::unique_ptr<Conexao> referenciaPropria() const { return conexao(m_inst.caminhos().bancoPcasp); }

    /// The object of an entity of that state, year (as stored) and CNPJ.
    /// With semReferencia its reference database does not exist, so any
    /// lookup there fails.
    TVerificacoesCadastro& objeto(const QString& uf, const QString& ano, bool planoPadrao = false,
                                  const QString& cgc = cgcDemo, bool semReferencia = false)
    {
        const QString chave = QStringList{uf, ano, planoPadrao ? QStringLiteral("S") : QStringLiteral("N"), cgc,
                                          semReferencia ? QStringLiteral("S") : QStringLiteral("N")}
                                  .join(u'|');
        if (auto it = m_objetos.constFind(chave); it != m_objetos.cend())
            return *it->get();
        entidade().executar(QStringLiteral("UPDATE CADCLI SET EST = :uf, MEXER = :ano, CGC = :cgc"),
                            {{QStringLiteral("uf"), uf}, {QStringLiteral("ano"), ano}, {QStringLiteral("cgc"), cgc}});
        const QString referencia = semReferencia ? m_inst.pasta() + QStringLiteral("/NAO_EXISTE.FDB")
                                                 : m_inst.caminhos().bancoPcasp;
        auto v = std::make_shared<TVerificacoesCadastro>(&m_dono, QString(), m_inst.caminhos().bancoAno, referencia,
                                                         planoPadrao);
        m_objetos.insert(chave, v);
        return *v;
    }

private:
    InstalacaoTeste m_inst;
    QObject m_dono;  // owns the objects' connections and datasets
    QHash<QString, std::shared_ptr<TVerificacoesCadastro>> m_objetos;
    std::unique_ptr<Conexao> m_entidade;

    static std::unique_ptr<Conexao> conexao(const QString& banco)
    {
        auto c = std::make_unique<Conexao>();
        c->setDatabase(banco);
        c->conectar();
        return c;
    }

    Conexao& entidade()
    {
        if (!m_entidade)
            m_entidade = conexao(m_inst.caminhos().bancoAno);
        return *m_entidade;
    }
};
