// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// One dataset per conta-corrente kind of the accounting entries, so that
// each item writer keeps its own open result while the entries generator
// walks the entries.
#pragma once

#include <QList>
#include <QObject>

class ClientDataSet;
class Conexao;

class TdmLContabil : public QObject {
    Q_OBJECT
public:
    /// The datasets run on conexao; by default the main data module's
    /// entity connection, when the main data module exists.
    explicit TdmLContabil(QObject* dono = nullptr, Conexao* conexao = nullptr);

    ClientDataSet* cdsLANC_I;

    ClientDataSet* cdsContaGenerica;
    ClientDataSet* cdsDisponibilidadeFinanceira;
    ClientDataSet* cdsDomicilioBancario;
    ClientDataSet* cdsCredorFornecedor;
    ClientDataSet* cdsIdentificadorReceitas;
    ClientDataSet* cdsReceitaArrecadar;
    ClientDataSet* cdsPrevisaoReceitaOrcamentaria;
    ClientDataSet* cdsDotacaoOrcamentaria;
    ClientDataSet* cdsAltDotacaoOrcamentaria;
    ClientDataSet* cdsEmissaoEmpenho;
    ClientDataSet* cdsAnulacaoEmpenho;
    ClientDataSet* cdsPagamentoEmpenho;
    ClientDataSet* cdsLiquidacaoEmpenho;
    ClientDataSet* cdsInscricaoRP;
    ClientDataSet* cdsCancelamentoRP;
    ClientDataSet* cdsPagamentoRP;
    ClientDataSet* cdsLiquidacaoRP;
    ClientDataSet* cdsCreditosAPagar;
    ClientDataSet* cdsUnidOrcamentariaRecebedor;
    ClientDataSet* cdsUnidOrcamentariaConcesso;
    ClientDataSet* cdsCompetencia;

    ClientDataSet* cdsLANContabil;
    ClientDataSet* cdsUP_LANC;

    /// The 21 per-kind datasets, in the order above.
    QList<ClientDataSet*> conjuntosPorEspecie() const;
};

extern TdmLContabil* dmLContabil;
