// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "secoesxml.h"

#include "basedados.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "verificacoes_cadastro.h"

namespace secoesxml {

void Problemas::operator()(const QString& id, const QString& mensagem, const QString& solucao) const
{
    m_retorno.erro(m_secao, m_tipo, id, mensagem, solucao);
    m_condicao = QStringLiteral("0");
}

LinhaSecao::LinhaSecao(const Consulta& consulta, Cursor::Leitura leitura)
    : m_cursor(*dm->Conexao, consulta.sql, consulta.parametros, leitura)
{
    // the first of columns sharing a name answers, as in the work dataset
    const ListaCampos& campos = m_cursor.campos();
    for (int i = 0; i < int(campos.size()); ++i) {
        const QString nome = campos[i].nome.toUpper();
        if (!m_posicoes.contains(nome))
            m_posicoes.insert(nome, i);
    }
    m_fim = !m_cursor.proximo();
}

void LinhaSecao::proximo()
{
    if (!m_fim)
        m_fim = !m_cursor.proximo();
}

int LinhaSecao::posicao(const QString& nome) const
{
    const auto it = m_posicoes.constFind(nome);
    if (it != m_posicoes.constEnd())
        return it.value();
    return m_posicoes.value(nome.toUpper(), -1);
}

int LinhaSecao::exige(const QString& nome) const
{
    const int i = posicao(nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("Field '%1' not found").arg(nome));
    return i;
}

Valor LinhaSecao::campo(const QString& nome) const
{
    return m_cursor.campo(exige(nome));
}

Valor LinhaSecao::campo(const char* nome) const
{
    for (const auto& [literal, indice] : m_literais)
        if (literal == nome)
            return m_cursor.campo(indice);
    const int i = exige(QString::fromLatin1(nome));
    m_literais.emplace_back(nome, i);
    return m_cursor.campo(i);
}

QString texto(const LinhaSecao& c, const char* campo)
{
    return c.campo(campo).texto();
}

QVariant valorUnico(const QString& sql, const Parametros& parametros)
{
    Query& q = *dm->qrAux;
    q.fechar();
    q.setSql(sql);
    q.parametros() = parametros;
    q.abrir();
    const QVariant v = q.vazio() ? QVariant() : q.campo(0).variante();
    q.fechar();
    return v;
}

QVariant empresaParametro(const QString& empresa)
{
    bool ok = false;
    const int codigo = empresa.trimmed().toInt(&ok);
    return ok ? QVariant(codigo) : QVariant();
}

bool periodoDeJaneiro(const Execucao& execucao)
{
    return execucao.inicio.month() == 1;
}

QString inseridoNoPeriodo(const Execucao& execucao, const QString& coluna)
{
    return periodoDeJaneiro(execucao) ? QStringLiteral("(%1 IS NULL OR %1 <= :FIM)").arg(coluna)
                                      : QStringLiteral("(%1 >= :INI AND %1 <= :FIM)").arg(coluna);
}

bool comecaLeitura(const Execucao& execucao, const LinhaSecao& linhas)
{
    if (linhas.eof())
        return false;
    RetornoExecucao& r = execucao.reporta();
    r.exportou();
    r.progresso(RetornoExecucao::Barra::Elemento, false, false, 0);
    return true;
}

void avancaBarra(const Execucao& execucao)
{
    execucao.reporta().progresso(RetornoExecucao::Barra::Elemento, false, true, 0);
}

QString vinculosOrdenadorVigentes(const QString& unidade, const QString& data)
{
    return QStringLiteral("FROM NORDU_ORDENADOR ORD "
                          "INNER JOIN NORDU_AGENTEPOLITICO AGP ON AGP.CODIGO = ORD.CODIGO_AG "
                          "WHERE ORD.UNIDADE = %1 AND ORD.DTINI <= %2 AND (ORD.DTFIM IS NULL OR %2 <= ORD.DTFIM)")
        .arg(unidade, data);
}

QString cpfOrdenadorVigente(const QString& unidade, const QString& data)
{
    return QStringLiteral("(SELECT FIRST 1 AGP.CPF ") + vinculosOrdenadorVigentes(unidade, data) +
           QStringLiteral(" ORDER BY ORD.DTINI DESC, ORD.CODIGO DESC)");
}

QString quantosOrdenadoresVigentes(const QString& unidade, const QString& data)
{
    return QStringLiteral("(SELECT COUNT(*) ") + vinculosOrdenadorVigentes(unidade, data) + QLatin1Char(')');
}

QString especieDaContaEntre(const QString& plano, const QStringList& especies)
{
    Q_ASSERT(!especies.contains(QStringLiteral("(0)")));
    const QString especific = plano + QStringLiteral(".ESPECIFIC");
    QStringList condicoes;
    QStringList curtas;
    for (const QString& e : especies) {
        if (e.size() == 4 && !e.contains(QLatin1Char(' ')))
            condicoes.append(especific + QStringLiteral(" STARTING WITH '") + e + QLatin1Char('\''));
        else
            curtas.append(e);
    }
    if (!curtas.isEmpty())
        condicoes.append(QStringLiteral("TRIM(SUBSTRING(") + especific + QStringLiteral(" FROM 1 FOR 4)) IN ('") +
                         curtas.join(QStringLiteral("', '")) + QStringLiteral("')"));
    return QLatin1Char('(') + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString maiusculasContem(const QString& coluna, const QString& texto)
{
    QString padrao = QStringLiteral("%");
    for (const QChar c : texto) {
        // a character the pattern would read as an operator would change
        // what is tested: the texts are the program's own
        Q_ASSERT(c.isLetterOrNumber() || c == QLatin1Char(' '));
        Q_ASSERT(c == c.toUpper());
        const QChar minuscula = c.toLower();
        if (minuscula == c)
            padrao += c;
        else
            padrao += QLatin1Char('[') + c + minuscula + QLatin1Char(']');
    }
    return coluna + QStringLiteral(" SIMILAR TO '") + padrao + QStringLiteral("%'");
}

bool fonteValidaNaExportacao(const QString& fonro)
{
    try {
        return dm->clVerificacoesCadastro()->VALIDA_FONRO_FR(fonro);
    } catch (const ErroConversao&) {
        return false;
    }
}

bool documentoValido(const QString& documento)
{
    // the module's one rule: what VALIDA_CPF_CNPJ would send as zeros
    return udmGeral->VALIDA_CPF_CNPJ(documento) != QStringLiteral("00000000000000");
}

std::optional<QString> valorNegativo(const QString& elemento, const QString& chave, const Decimal& valor)
{
    if (valor.unidades() >= 0)
        return std::nullopt;
    return QStringLiteral("VALOR NEGATIVO (") + FloatFixo(valor, 2) + QStringLiteral(") EM ") + elemento +
           QStringLiteral(", ") + chave + QStringLiteral(": O LEIAUTE NÃO TEM SINAL E O VALOR SEGUE SEM ELE");
}

} // namespace secoesxml
