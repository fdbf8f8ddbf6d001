// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udm_agpoliticoordenador.h"

namespace {

// Configures the shared unit-link module for spending authorisers, handing the base its table,
// messages and rules. Here the list is ordered by code alone and copiaTipo is off. The constructor
// then exposes the base's dataset as cdsORDENADOR.
TextosVinculo textosOrdenador()
{
    TextosVinculo t;
    t.tabela = QStringLiteral("NORDU_ORDENADOR");
    t.nomeDataSet = QStringLiteral("cdsORDENADOR");
    t.ordemLista = QStringLiteral("V.CODIGO");
    t.copiaTipo = false;
    t.tipoNaoEncontrado = TipoDialogo::Informacao;
    t.agenteNaoEncontrado = QStringLiteral("Código do Agente Político não Encontrado!");
    t.perguntaTodas =
        QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para Todas a Unidades Orçamentárias?");
    t.sucessoTodas = QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!");
    t.perguntaExcluirTodos = QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?");
    t.perguntaImportar =
        QStringLiteral("Deseja realmente importar todos os Ordenadores por Unidades do exercicio anterior?");
    return t;
}

} // namespace

TdmAgPoliticoOrdenador::TdmAgPoliticoOrdenador(QObject* dono) : TdmVinculoUnidade(textosOrdenador(), dono)
{
    setObjectName(QStringLiteral("dmAgPoliticoOrdenador"));
    // Both names point to the same dataset, so nothing has to be copied or kept in step between
    // them.
    cdsORDENADOR = cdsVinculo;
}
