// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "uagpoliticoordenador.h"

namespace {

// Builds the spending-authoriser variant of the unit-link screen: nomesTela gathers the texts,
// object names and list options, and the two constructors chain so that one new data module
// reaches the base class and the typed member.
TFrmVinculoUnidade::Nomes nomesTela()
{
    TFrmVinculoUnidade::Nomes n;
    n.objeto = QStringLiteral("FrmAgPoliticoOrdenador");
    n.legenda = QStringLiteral("Cadastro de Ordenador de Despesa");
    n.titulo = QStringLiteral("  Cadastro de Ordenadores de Despesa");
    n.aviso = QStringLiteral("Atenção! não cadastre o mesmo ordenador \npara a mesma unidade no mesmo período!");
    n.botaoUnidade = QStringLiteral("btnPesqUnidOrcam");
    n.botaoTodas = QStringLiteral("btnCadOrdenadorTodasUnid");
    n.legendaTodas = QStringLiteral("Cadastrar Ordenador para todas as Unidade Orçamentárias");
    n.faixaLista = QStringLiteral("Lista de Ordenadores de Despesa");
    n.ordenaPorTitulo = true;
    n.titulosCorDoTexto = false;
    return n;
}

} // namespace

TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(QWidget* dono)
    : TFrmAgPoliticoOrdenador(new TdmAgPoliticoOrdenador(), dono)
{
}

// The base takes the module as its general type; the member keeps the exact one for dataModule().
TFrmAgPoliticoOrdenador::TFrmAgPoliticoOrdenador(TdmAgPoliticoOrdenador* dmOrdenador, QWidget* dono)
    : TFrmVinculoUnidade(dmOrdenador, nomesTela(), dono), _dmAgPoliticoOrdenador(dmOrdenador)
{
    // Aliases of what the base constructor has already made, so they must be copied after it.
    btnPesqUnidOrcam = btnPesqUnidade;
    btnCadOrdenadorTodasUnid = btnTodasUnid;
    dsORDENADOR = dsVinculo;
}
