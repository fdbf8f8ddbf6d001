// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmlcontabil.h"

#include "basedados.h"
#include "clientdataset.h"

// Builds one data module holding the client datasets of the accounting entries, all on the same
// connection. The constructor makes each dataset through novo(), then walks conjuntosPorEspecie()
// to give the per-kind datasets their update key and table; cdsUP_LANC gets the same table but a
// key of its own. No query is set here, so a dataset needs its SQL from the code that uses it
// before it can be opened.
TdmLContabil* dmLContabil = nullptr;

namespace {

// The new dataset is a child of dono, so Qt deletes it together with the module and no destructor
// is needed. nome is read as Latin-1.
ClientDataSet* novo(QObject* dono, Conexao* conexao, const char* nome)
{
    auto* ds = new ClientDataSet(dono);
    ds->setObjectName(QString::fromLatin1(nome));
    ds->setConexao(conexao);
    return ds;
}

} // namespace

TdmLContabil::TdmLContabil(QObject* dono, Conexao* conexao) : QObject(dono)
{
    setObjectName(QStringLiteral("dmLContabil"));
    if (!conexao && dm)
        conexao = dm->Conexao;

    // The members have no initial value, so each one must be assigned before the loop below:
    // conjuntosPorEspecie() copies the pointers as they stand and the loop dereferences them.
    cdsLANC_I = novo(this, conexao, "cdsLANC_I");
    cdsContaGenerica = novo(this, conexao, "cdsContaGenerica");
    cdsDisponibilidadeFinanceira = novo(this, conexao, "cdsDisponibilidadeFinanceira");
    cdsDomicilioBancario = novo(this, conexao, "cdsDomicilioBancario");
    cdsCredorFornecedor = novo(this, conexao, "cdsCredorFornecedor");
    cdsIdentificadorReceitas = novo(this, conexao, "cdsIdentificadorReceitas");
    cdsReceitaArrecadar = novo(this, conexao, "cdsReceitaArrecadar");
    cdsPrevisaoReceitaOrcamentaria = novo(this, conexao, "cdsPrevisaoReceitaOrcamentaria");
    cdsDotacaoOrcamentaria = novo(this, conexao, "cdsDotacaoOrcamentaria");
    cdsAltDotacaoOrcamentaria = novo(this, conexao, "cdsAltDotacaoOrcamentaria");
    cdsEmissaoEmpenho = novo(this, conexao, "cdsEmissaoEmpenho");
    cdsAnulacaoEmpenho = novo(this, conexao, "cdsAnulacaoEmpenho");
    cdsPagamentoEmpenho = novo(this, conexao, "cdsPagamentoEmpenho");
    cdsLiquidacaoEmpenho = novo(this, conexao, "cdsLiquidacaoEmpenho");
    cdsInscricaoRP = novo(this, conexao, "cdsInscricaoRP");
    cdsCancelamentoRP = novo(this, conexao, "cdsCancelamentoRP");
    cdsPagamentoRP = novo(this, conexao, "cdsPagamentoRP");
    cdsLiquidacaoRP = novo(this, conexao, "cdsLiquidacaoRP");
    cdsCreditosAPagar = novo(this, conexao, "cdsCreditosAPagar");
    cdsUnidOrcamentariaRecebedor = novo(this, conexao, "cdsUnidOrcamentariaRecebedor");
    cdsUnidOrcamentariaConcesso = novo(this, conexao, "cdsUnidOrcamentariaConcesso");
    cdsCompetencia = novo(this, conexao, "cdsCompetencia");
    cdsLANContabil = novo(this, conexao, "cdsLANContabil");
    cdsUP_LANC = novo(this, conexao, "cdsUP_LANC");

    // an update through a kind's dataset finds its lines by the entry
    // number: the query's columns come from the chart-of-accounts service
    // and need not carry the line key
    for (ClientDataSet* ds : conjuntosPorEspecie()) {
        ds->setCamposChave({QStringLiteral("SEQ_TELMIR")});
        ds->setTabelaAtualizacao(QStringLiteral("CONDIA_TCE"));
    }
    // Keyed by the line itself, not by the entry number, which is why this dataset is set up apart
    // from the loop although it writes to the same table.
    cdsUP_LANC->setCamposChave({QStringLiteral("SEQUENCIA")});
    cdsUP_LANC->setTabelaAtualizacao(QStringLiteral("CONDIA_TCE"));
}

// A kind left out of this list gets neither key nor update table from the constructor. cdsLANC_I,
// cdsLANContabil and cdsUP_LANC are not kinds and stay out. The list holds plain pointers; the
// module keeps ownership.
QList<ClientDataSet*> TdmLContabil::conjuntosPorEspecie() const
{
    return {cdsContaGenerica,         cdsDisponibilidadeFinanceira, cdsDomicilioBancario,
            cdsCredorFornecedor,      cdsIdentificadorReceitas,     cdsReceitaArrecadar,
            cdsPrevisaoReceitaOrcamentaria, cdsDotacaoOrcamentaria, cdsAltDotacaoOrcamentaria,
            cdsEmissaoEmpenho,        cdsAnulacaoEmpenho,           cdsPagamentoEmpenho,
            cdsLiquidacaoEmpenho,     cdsInscricaoRP,               cdsCancelamentoRP,
            cdsPagamentoRP,           cdsLiquidacaoRP,              cdsCreditosAPagar,
            cdsUnidOrcamentariaRecebedor, cdsUnidOrcamentariaConcesso, cdsCompetencia};
}
