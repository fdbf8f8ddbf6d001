// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A statement runner on one connection: set the SQL text and its :NAMED
// parameters, then open it and read its rows, or execute it.
#pragma once

#include "conexao.h"
#include "valor.h"

#include <QObject>
#include <QPointer>

class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Conexao* conexao = nullptr, QObject* dono = nullptr);

    Conexao* conexao() const { return m_conexao; }
    void setConexao(Conexao* c) { fechar(); m_conexao = c; }

    QString sql() const { return m_sql; }
    /// Closes the query and keeps the parameter values already set.
    void setSql(const QString& sql);
    Parametros& parametros() { return m_parametros; }
    void setParametro(const QString& nome, const QVariant& valor) { m_parametros.definir(nome, valor); }

    /// Runs the query and fetches its rows; the first row is current.
    void abrir();
    void fechar();
    bool ativo() const { return m_ativo; }
    /// Runs a statement that returns no rows; the number of rows it changed.
    qint64 executar();

    bool eof() const { return !m_ativo || m_linha >= m_pacote.linhas.size(); }
    bool vazio() const { return m_pacote.linhas.isEmpty(); }
    void primeiro() { m_linha = 0; }
    void proximo();
    qsizetype quantidade() const { return m_pacote.linhas.size(); }

    const ListaCampos& campos() const { return m_pacote.campos; }
    bool temCampo(const QString& nome) const;
    /// The current row's value of a field; throws ErroDataSet for an unknown field.
    Valor campo(const QString& nome) const;
    Valor campo(int indice) const;
    /// Rows already fetched, for callers that hand them on whole.
    const PacoteDados& pacote() const { return m_pacote; }

private:
    QPointer<Conexao> m_conexao;
    QString m_sql;
    Parametros m_parametros;
    PacoteDados m_pacote;
    qsizetype m_linha = 0;
    bool m_ativo = false;

    Conexao& conexaoValida() const;
};

/// Index of a field by name, without regard to case; -1 when absent.
int indiceCampo(const ListaCampos& campos, const QString& nome);
