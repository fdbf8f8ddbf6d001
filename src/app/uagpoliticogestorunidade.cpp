// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uagpoliticogestorunidade.h"

namespace {

// Builds the manager variant of the unit-link screen: nomesTela gathers the texts, object names
// and list options, the public constructor makes the data module, and the private one passes both
// to the base class.
TFrmVinculoUnidade::Nomes nomesTela()
{
    TFrmVinculoUnidade::Nomes n;
    n.objeto = QStringLiteral("FrmAgPoliticoGestorUnidade");
    n.legenda = QStringLiteral("Cadastro de Gestores por Unidade Orçamentária ");
    n.titulo = QStringLiteral("  Cadastro de Gestores por Unidade Orçamentária ");
    n.aviso = QStringLiteral("Atenção! não cadastre o mesmo gestor \npara a mesma unidade no mesmo período!");
    n.botaoUnidade = QStringLiteral("btnPesqUnidadeOrcam");
    n.botaoTodas = QStringLiteral("btnCadGestorTodasUnid");
    n.legendaTodas = QStringLiteral("Cadastrar Gestores para todas as Unidade Orçamentárias");
    n.faixaLista = QString();
    n.ordenaPorTitulo = false;
    n.titulosCorDoTexto = true;
    return n;
}

} // namespace

TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(QWidget* dono)
    : TFrmAgPoliticoGestorUnidade(new TdmAgPoliticoGestorUnidade(), dono)
{
}

// The base and the typed member hold the same module, so dataModule() needs no cast.
TFrmAgPoliticoGestorUnidade::TFrmAgPoliticoGestorUnidade(TdmAgPoliticoGestorUnidade* dmGestor, QWidget* dono)
    : TFrmVinculoUnidade(dmGestor, nomesTela(), dono), _dmAgPoliticoGestorUnidade(dmGestor)
{
    // The base constructor has run by now; these are second names for its pointers, not new
    // objects.
    btnPesqUnidadeOrcam = btnPesqUnidade;
    btnCadGestorTodasUnid = btnTodasUnid;
    dsGESTOR = dsVinculo;
}
