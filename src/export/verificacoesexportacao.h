// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The checks the generation screen runs before the generators: the
// conditions under which the court would reject the files, in their fixed
// order. Along the way they find the run's entities, load the
// sub-element table and read the files' header values.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

/// What the checks read of the generation screen.
struct EntradaVerificacoes {
    QDate inicio;         ///< the period's first day (1 January for January, not the screen's display date)
    QDate fim;            ///< the period's last day
    QString mesEscolhido; ///< the first two characters of the month combo's text ("01".."14")
    QString edEmpresa;    ///< the entity code as typed (a whole number, checked by the screen)
    QString edUnidade;    ///< the managing unit's court code
    QString edCaminho;    ///< the output folder as typed
    QString edContador;   ///< the accountant's CPF, with its mask characters
    QString edGestor;     ///< the manager's CPF, likewise
    bool consolidado = true;
};

/// What the checks hand back to the screen.
struct ResultadoVerificacoes {
    /// The entities the run reads: the unit's when consolidated, else the
    /// one chosen (entity 0 comes with it). Queries take them bound, through
    /// filtroEmpresas and parametrosEmpresas (execucao.h).
    QList<int> empresas;
    /// The files' header comments: who sends (the third command-line
    /// argument), and the versions of the month's latest PCASP_LOG row
    /// (empty when the month has none).
    QString usuario;
    QString versaoExecutavel;
    QString versaoEventos;
};

/// The screen's field a failing check puts the focus on.
enum class CampoTela { Nenhum, Mes, Empresa, Caminho, Contador, Gestor };

class TVerificacoesExportacao {
public:
    /// Puts the focus on a field of the screen; nothing when not set.
    std::function<void(CampoTela)> focaCampo;
    /// Shows the wait form while a long check runs and frees it after;
    /// nothing when not set.
    std::function<void(bool mostrar)> aguarde;

    /// Runs the checks in order. False when one fails: it has shown its
    /// message (and its reports) and the run stops. On the way it fills
    /// resultado (the entities and the header values) and loads dmXML.cdsSUB.
    /// Database errors go to the caller.
    bool executa(const EntradaVerificacoes& entrada, ResultadoVerificacoes& resultado);
};
