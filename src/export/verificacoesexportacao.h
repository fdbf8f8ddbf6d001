// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The checks the generation screen runs before the generators: the
// conditions under which the court would reject the files, in their fixed
// order. Along the way they build the run's entity filter, load the
// sub-element table and read the files' header values.
#pragma once

#include <QList>
#include <QString>

#include <functional>

/// What the checks read of the generation screen.
struct EntradaVerificacoes {
    QString sDtIni;       ///< first day of the period, a quoted literal '01.03.2020'
    QString sDtFim;       ///< last day, likewise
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
    QString FILTRO_EMPRESA;    ///< the entity filter, beginning with AND
    QString FILTRO_EMPRESA_IN; ///< the consolidated entity numbers, "(1,2)"
    /// The entities the run reads: the unit's when consolidated, else the
    /// one chosen (entity 0 comes with it).
    QList<int> empresas;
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
    /// message (and its reports) and the run stops. On the way it sets
    /// udmGeral.FILTRO_EMPRESA, loads dmXML.cdsSUB and the header values of
    /// dmGeral2020. Database errors go to the caller.
    bool executa(const EntradaVerificacoes& entrada, ResultadoVerificacoes& resultado);
};
