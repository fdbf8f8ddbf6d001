// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "query.h"

#include "excecoes.h"

// Runs a statement on the connection and serves its rows from memory: abrir stores the whole
// result in m_pacote, and m_linha walks over it. Opening, executing and changing the SQL all go
// through fechar first, which drops the rows, the position and the active flag together.
int indiceCampo(const ListaCampos& campos, const QString& nome)
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

Query::Query(Conexao* conexao, QObject* dono) : QObject(dono), m_conexao(conexao) {}

void Query::setSql(const QString& sql)
{
    fechar();
    m_sql = sql;
}

Conexao& Query::conexaoValida() const
{
    // The QPointer turns null when the connection is destroyed, so a query that outlived it ends
    // here too.
    if (!m_conexao)
        throw ErroDataSet(QStringLiteral("%1: conexão não definida.").arg(objectName()));
    return *m_conexao;
}

void Query::abrir()
{
    // Closed before the call, so a statement that throws leaves no rows of the previous run
    // behind.
    fechar();
    m_pacote = conexaoValida().consultar(m_sql, m_parametros);
    m_linha = 0;
    m_ativo = true;
}

void Query::fechar()
{
    m_ativo = false;
    m_pacote = PacoteDados();
    m_linha = 0;
}

qint64 Query::executar()
{
    fechar();
    return conexaoValida().executar(m_sql, m_parametros);
}

void Query::proximo()
{
    if (m_linha < m_pacote.linhas.size())
        ++m_linha;
}

bool Query::temCampo(const QString& nome) const
{
    return indiceCampo(m_pacote.campos, nome) >= 0;
}

Valor Query::campo(const QString& nome) const
{
    const int i = indiceCampo(m_pacote.campos, nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("%1: Field '%2' not found").arg(objectName(), nome));
    return campo(i);
}

Valor Query::campo(int indice) const
{
    if (!m_ativo)
        throw ErroDataSet(QStringLiteral("Cannot perform this operation on a closed dataset"));
    const CampoDef& def = m_pacote.campos[indice];
    // On an empty result or past the last row the field reads as null, still with its type and
    // name.
    if (m_linha >= m_pacote.linhas.size())
        return Valor(QVariant(), def.tipo, def.nome);
    return Valor(m_pacote.linhas[m_linha][indice], def.tipo, def.nome);
}
