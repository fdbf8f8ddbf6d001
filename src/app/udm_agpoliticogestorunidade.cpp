// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udm_agpoliticogestorunidade.h"

namespace {

// Configures the shared unit-link module for managers: the table, list order, messages and import
// rule go to TdmVinculoUnidade, which does the work. The constructor then publishes the base's
// dataset under the name cdsGESTOR.
TextosVinculo textosGestor()
{
    TextosVinculo t;
    t.tabela = QStringLiteral("NORDU_GESTOR");
    t.nomeDataSet = QStringLiteral("cdsGESTOR");
    t.ordemLista = QStringLiteral("V.UNIDADE, V.DTINI, V.CODIGO");
    // TIPO is QURM's: the import keeps what last year's row had
    t.copiaTipo = true;
    t.tipoNaoEncontrado = TipoDialogo::Aviso;
    t.agenteNaoEncontrado = QStringLiteral("Código do Agente Político não Encontrada!");
    t.perguntaTodas = QStringLiteral("Deseja Cadastrar o Mesmo Gestor para Todas a Unidades Orçamentárias?");
    t.sucessoTodas = QStringLiteral("Gestores Cadastrados Com Sucesso!");
    t.perguntaExcluirTodos = QStringLiteral("Deseja Realmente Excluir Toda a Lista de Gestores?");
    t.perguntaImportar =
        QStringLiteral("Deseja realmente importar todos os Gestores por Unidadeo do exercicio anterior?");
    return t;
}

} // namespace

TdmAgPoliticoGestorUnidade::TdmAgPoliticoGestorUnidade(QObject* dono) : TdmVinculoUnidade(textosGestor(), dono)
{
    setObjectName(QStringLiteral("dmAgPoliticoGestorUnidade"));
    // This is a second pointer to the dataset the base already holds, not another dataset, so a
    // change through either name shows in both.
    cdsGESTOR = cdsVinculo;
}
