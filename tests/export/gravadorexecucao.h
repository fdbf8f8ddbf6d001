// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A run's reporter for tests: it keeps what the generators report (error
// rows, status rows, captions, bar calls, whether something was exported,
// the questions asked) and answers the user's side as the test arranged it
// (a preset answer, a stop armed after some steps of the overall bar).
#pragma once

#include "execucao.h"

#include <QSet>
#include <QStringList>

class GravadorExecucao : public RetornoExecucao {
public:
    /// The error rows, "SEQ|TIPO|ID|ERRO|SOLUCAO", in the order reported;
    /// like the log, one row per section (number and name) and identifier,
    /// both as stored (60 characters).
    QStringList erros;
    /// The status rows, "ELEMENTO CONDICAO REGISTROS".
    QStringList estados;
    /// The captions, in order.
    QStringList legendas;
    /// The element bar's calls, and the overall bar's steps (avanca).
    int chamadasElemento = 0;
    int passosGeral = 0;
    /// Whether the run said that something is being sent.
    bool exportado = false;
    /// The questions asked, and the answer each gets.
    QStringList perguntas;
    bool resposta = false;
    /// Arms the stop: parar() is true once the overall bar has made passos
    /// steps.
    void pararApos(int passos) { m_passosParada = passos; }
    /// The error rows of one section ("TIPO|ID|ERRO|SOLUCAO").
    QStringList errosDaSecao(int secao) const
    {
        QStringList r;
        const QString prefixo = QString::number(secao) + QLatin1Char('|');
        for (const QString& e : erros)
            if (e.startsWith(prefixo))
                r.append(e.mid(prefixo.size()));
        return r;
    }

    void erro(int secao, const QString& tipo, const QString& id, const QString& mensagem,
              const QString& solucao) override
    {
        const QString chave = QString::number(secao) + QChar(0x1F) + tipo.left(60) + QChar(0x1F) + id.left(60);
        if (m_registrados.contains(chave))
            return;
        m_registrados.insert(chave);
        erros.append(QStringList{QString::number(secao), tipo, id, mensagem, solucao}.join(QLatin1Char('|')));
    }
    void estado(const QString& elemento, const QString&, const QString& condicao, int registros) override
    {
        estados.append(QStringLiteral("%1 %2 %3").arg(elemento, condicao).arg(registros));
    }
    void legenda(const QString& texto) override { legendas.append(texto); }
    void progresso(Barra barra, bool, bool avanca, int) override
    {
        if (barra == Barra::Elemento)
            ++chamadasElemento;
        else if (avanca)
            ++passosGeral;
    }
    bool parar() override { return m_passosParada >= 0 && passosGeral >= m_passosParada; }
    bool pergunta(const QString& texto) override
    {
        perguntas.append(texto);
        return resposta;
    }
    void exportou() override { exportado = true; }

private:
    int m_passosParada = -1;
    QSet<QString> m_registrados;
};
