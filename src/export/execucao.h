// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// One run of the monthly export as a value: what the generation screen
// settled after its checks (the period, the month, the entities, the folder,
// the header block's values) and where the generators report while they
// work. The generators read the run from here, never from the screen.
#pragma once

#include "parametros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

/// Where a run's generators report: the error log, the screen's status list,
/// caption and bars, the user's stop and the one question a section asks.
/// The screen answers through udmGeral (RetornoUdmGeral); tests record.
class RetornoExecucao {
public:
    virtual ~RetornoExecucao() = default;

    /// A data problem of a section (the error log keeps one row per section
    /// and identifier).
    virtual void erro(int secao, const QString& tipo, const QString& id, const QString& mensagem,
                      const QString& solucao) = 0;
    /// The status list's row of an element: condition "2" being filled, "1"
    /// written, "0" written with errors, "3" nothing to send.
    virtual void estado(const QString& elemento, const QString& arquivo, const QString& condicao, int registros) = 0;
    /// The caption under the bars: what is being read now.
    virtual void legenda(const QString& texto) = 0;

    enum class Barra { Elemento, Geral };
    /// A bar: avanca moves it one part; else adicionaTotal adds total parts;
    /// else it restarts at total parts.
    virtual void progresso(Barra barra, bool adicionaTotal, bool avanca, int total) = 0;
    /// Whether the user asked the run to stop.
    virtual bool parar() = 0;
    /// A yes-or-no question to the user; true for yes.
    virtual bool pergunta(const QString& texto) = 0;
    /// Something of the period is being sent (a file will be written).
    virtual void exportou() = 0;
};

/// A section's read: its SQL and the values it binds.
struct Consulta {
    QString sql;
    Parametros parametros;
};

/// The run's settings, as the generation screen leaves them after its checks.
struct Execucao {
    /// The period: a month, or a part of one; months 13 and 14 are 31 December.
    QDate inicio;
    QDate fim;
    /// The month chosen, 1 to 12, 13 (closing) or 14 (after closing).
    int mes = 0;
    /// The exercise, as the program holds it ("2020").
    QString exercicio;
    /// A consolidated run sends every entity of the unit.
    bool consolidado = false;
    /// The entities the run reads: the unit's when consolidated; else the one
    /// chosen (entity 0, the shared registrations, always comes with it).
    QList<int> empresas;
    /// The entity typed on the screen (as typed).
    QString empresa;
    /// Where the files are written, ending in '/'.
    QString pasta;

    // the header block of the three files
    QString codigoUnidade;
    QString nomeUnidade;
    QString cpfContador;
    QString cpfGestor;
    /// The header comments: who sends, and the versions of the month's log.
    QString usuario;
    QString versaoExecutavel;
    QString versaoEventos;
    /// The entity's format of commitment numbers.
    QString tipoNEMPG = QStringLiteral("P");

    RetornoExecucao* retorno = nullptr;

    /// The month as two digits ("03").
    QString mesTexto() const;
    /// The period as the parameters INI and FIM.
    Parametros periodo() const;
    /// The entity condition on a column, beginning with " AND ": its values
    /// are the parameters EMPRESA_0, EMPRESA_1... that parametrosEmpresa adds.
    QString filtroEmpresa(const QString& coluna = QStringLiteral("TABEMPRESA.EMPRESA")) const;
    /// Adds the entity condition's values to parametros.
    void parametrosEmpresa(Parametros& parametros) const;
    /// The period's and the entities' parameters together.
    Parametros parametros() const;
    /// The reporter; throws when the run has none.
    RetornoExecucao& reporta() const;
};

/// The entity condition of a run on a column: consolidated, the entities of
/// the unit (or no entity at all); else entity 0 or the one chosen. The values
/// are the parameters EMPRESA_0... of parametrosEmpresas, which adds them to
/// the parameters given.
QString filtroEmpresas(const QList<int>& empresas, bool consolidado, const QString& coluna);
Parametros parametrosEmpresas(const QList<int>& empresas, Parametros parametros = {});

/// The generation screen's row of a month: "03 - Março"; the closing months
/// "13 - Movimento 13" and "14 - Movimento 14".
QString linhaDoMes(int mes);

/// The period a month of a year sends, first and last day: the whole month;
/// the closing months 13 and 14 are 31 December.
std::pair<QDate, QDate> periodoDoMes(int ano, int mes);
