// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Helpers of the court registration screens' tests: the installation they
// run on, values read straight from the databases, and an action run on a
// modal screen once it shows.
#pragma once

#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"

#include <QDialog>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace teste {

/// The first column of the first row of a query on a connection (null when none).
inline QVariant escalar(Conexao* c, const QString& sql, const Parametros& p = {})
{
    const PacoteDados pacote = c->consultar(sql, p);
    if (pacote.linhas.isEmpty() || pacote.linhas.first().isEmpty())
        return {};
    return pacote.linhas.first().first();
}

inline int contagem(const QString& sql, const Parametros& p = {})
{
    return escalar(dm->Conexao, sql, p).toInt();
}

/// The rows of a table of the current year's database, all or those a condition keeps.
inline int contaLinhas(const QString& tabela, const QString& onde = {})
{
    return contagem(QStringLiteral("SELECT COUNT(*) FROM ") + tabela
                    + (onde.isEmpty() ? QString() : QStringLiteral(" WHERE ") + onde));
}

/// A field's texts down the dataset's rows, trimmed.
inline QStringList coluna(ClientDataSet* ds, const QString& campo)
{
    QStringList r;
    for (int i = 0; i < ds->quantidade(); ++i)
        r << ds->valorNaPosicao(i, ds->indiceCampo(campo)).toString().trimmed();
    return r;
}

/// Puts a link table (NORDU_ORDENADOR, NORDU_GESTOR) back to the rows given
/// as "CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM" values; new links are
/// numbered from 99 on.
inline void reescreveVinculos(const QString& tabela, const QStringList& linhas)
{
    dm->Conexao->executar(QStringLiteral("DELETE FROM ") + tabela);
    for (const QString& l : linhas)
        dm->Conexao->executar(
            QStringLiteral("INSERT INTO %1 (CODIGO, CODIGO_AG, UNIDADE, DTINI, DTFIM) VALUES (%2)").arg(tabela, l));
    dm->Conexao->executar(QStringLiteral("ALTER SEQUENCE GEN_%1_ID RESTART WITH 99").arg(tabela));
}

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

/// The registration tests' ground: a 2020 installation with its demo, the
/// main data module on it, and a connection of the test's own to the
/// previous year's database.
class BaseCadastros {
public:
    BaseCadastros() : m_inst(std::make_unique<InstalacaoTeste>(2020)), m_anterior(std::make_unique<Conexao>())
    {
        dm = new Tdm;
        dm->DataModuleCreate();
        m_anterior->setDatabase(m_inst->caminhos().bancoAnterior);
        m_anterior->conectar();
    }
    ~BaseCadastros()
    {
        m_anterior.reset();
        delete dm;
        dm = nullptr;
        m_inst.reset();
    }
    BaseCadastros(const BaseCadastros&) = delete;
    BaseCadastros& operator=(const BaseCadastros&) = delete;

    InstalacaoTeste& instalacao() { return *m_inst; }
    Conexao* anterior() { return m_anterior.get(); }

private:
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<Conexao> m_anterior;
};

/// Runs acao on the dialog that achar finds as soon as it is visible (a
/// modal screen shown by the code under test).
inline void quandoVisivel(std::function<QDialog*()> achar, std::function<void(QDialog*)> acao)
{
    auto* t = new QTimer;
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, t, [t, achar, acao] {
        QDialog* d = achar();
        if (!d || !d->isVisible())
            return;
        t->stop();
        t->deleteLater();
        acao(d);
    });
    t->start();
}

} // namespace teste
