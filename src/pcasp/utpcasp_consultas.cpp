// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Lookups of the chart of accounts: the accounts an expense nature or a
// revenue code moves, the account structure, its masks and levels, and the
// counterpart of a liability account.
#include "utpcasp.h"

#include "clientdataset.h"
#include "valor.h"

#include <QSet>

namespace {

int anoDe(const QString& exercicio)
{
    return Valor(exercicio, TipoCampo::Texto, QString()).inteiro();
}

bool umDe(const QString& uf, std::initializer_list<const char*> lista)
{
    for (const char* s : lista)
        if (uf == QLatin1String(s))
            return true;
    return false;
}

/// A filter text of the tables with the account marker turned into the
/// entries' account column.
QString trocaMarcador(const QString& filtro)
{
    return QString(filtro).replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

} // namespace

IPCASPDespesaResultRef TPCASP::ContasDespesa(const QString& naturezaDespesa)
{
    const int uf = IndiceUF(FEstado);
    const TCatec catec(naturezaDespesa);
    ClientDataSet cds;
    // the codes are bound wider than their columns: a code that cannot be
    // stored there finds no row instead of raising a truncation error
    cds.carregarPacote(FDataAccess->ConsultaPCASP(
        QStringLiteral("select * from TABCATEC where CATEC = CAST(:catec AS VARCHAR(1000)) and uf = CAST(:uf AS VARCHAR(1000)) and ano = CAST(:ano AS VARCHAR(1000))"),
        {{QStringLiteral("catec"), catec.ToString(uf, FExercicio)},
         {QStringLiteral("uf"), F_UF_DESPESA},
         {QStringLiteral("ano"), FExercicio}}));
    if (cds.vazio() && FEstado == QStringLiteral("RS"))
        // RS keeps its own sub-items in the entity's table
        cds.carregarPacote(FDataAccess->ConsultaEntidade(
            QStringLiteral("select * from tabcatec_sub where catecsub = CAST(:catecsub AS VARCHAR(1000)) and valido = 'S' and importado = 'N'"),
            {{QStringLiteral("catecsub"), naturezaDespesa}}));

    auto r = std::make_shared<TPCASPDespesaResult>();
    if (!cds.vazio()) {
        cds.primeiro();
        r->SetFiltroDebito(trocaMarcador(cds.campo(QStringLiteral("EMPENHO_DEBITO")).texto()));
        r->SetFiltroCredito(trocaMarcador(cds.campo(QStringLiteral("EMPENHO_CREDITO")).texto()));
        r->SetContaDebito(cds.campo(QStringLiteral("CONTA_VARIACAO")).texto());
        r->SetContaCredito(cds.campo(QStringLiteral("CONTA_COMPETEN")).texto());
    }
    return r;
}

IPCASPReceitaResultRef TPCASP::ContasReceita(const QString& codigoReceita)
{
    const TCodre codre(codigoReceita);
    ClientDataSet cds;
    cds.carregarPacote(FDataAccess->ConsultaPCASP(
        QStringLiteral("select * from tabreceita where codre = CAST(:codre AS VARCHAR(1000)) and uf = CAST(:uf AS VARCHAR(1000)) and ano = CAST(:ano AS VARCHAR(1000))"),
        {{QStringLiteral("codre"), codre.ToString(IndiceUF(FEstado), FExercicio)},
         {QStringLiteral("uf"), F_UF_RECEITA},
         {QStringLiteral("ano"), FExercicio}}));
    auto r = std::make_shared<TPCASPReceitaResult>();
    if (!cds.vazio()) {
        cds.primeiro();
        r->SetFILTRO_BALCO_PATRIM_V(trocaMarcador(cds.campo(QStringLiteral("FILTRO_VARIACAO")).texto()));
        r->SetFILTRO_BALCO_PATRIM_C(trocaMarcador(cds.campo(QStringLiteral("FILTRO_COMPETEN")).texto()));
        r->SetCONTA_BALCO_PATRIM_V(cds.campo(QStringLiteral("CONTA_VARIACAO")).texto());
        r->SetCONTA_BALCO_PATRIM_C(cds.campo(QStringLiteral("CONTA_COMPETEN")).texto());
    }
    return r;
}

bool TPCASP::UtilizaPcaspEstadual()
{
    return UtilizaPcasp() && umDe(FEstado, {"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

bool TPCASP::UtilizaEstrutura2018()
{
    const int ano = anoDe(FExercicio);
    // TO moved to the new structure a year later
    return ano >= 2018 && !(FEstado == QStringLiteral("TO") && ano == 2018);
}

int TPCASP::NiveisConta()
{
    if (UtilizaEstrutura2018()) {
        const int ano = anoDe(FExercicio);
        if (umDe(FEstado, {"RS", "MT", "TO", "RO", "PR", "AL"}))
            return 11;
        if (FEstado == QStringLiteral("BA") || (FEstado == QStringLiteral("MS") && ano >= 2021))
            return 10;
        if (umDe(FEstado, {"AC", "CE", "PA", "RN"}))
            return 9;
        if (umDe(F_UF_RECEITA, {"SP", "MA"}) && ano >= 2019)
            return 9;
        return 8;
    }
    if (umDe(FEstado, {"TO", "AL"}))
        return 11;
    if (umDe(FEstado, {"RO", "RS"}))
        return 10;
    if (FEstado == QStringLiteral("PR"))
        return 9;
    if (umDe(FEstado, {"MT", "PA", "AC"}))
        return 8;
    return 7;
}

QString TPCASP::MascaraConta()
{
    const int niveis = NiveisConta();
    if (UtilizaEstrutura2018()) {
        switch (niveis) {
        case 11: return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
        case 10: return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
        case 9: return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
        default: return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
        }
    }
    switch (niveis) {
    case 11: return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 10: return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
    case 9: return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
    case 8: return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
    default: return QStringLiteral("0000\\.00\\.00\\.00;1;_");
    }
}

QString TPCASP::MascaraFonteSTN()
{
    const int ano = anoDe(FExercicio);
    return ano >= 2019 && ano <= 2021 ? QStringLiteral("9.999.9999;1;") : QStringLiteral("9.999;1;");
}

int TPCASP::TamanhoSubdesdobro(const QString& uf)
{
    return int(SufixoSubdesdobro(IndiceUF(uf)).size());
}

QString TPCASP::ContaContrapartida(const QString& conta)
{
    const QString anterior = QString::number(anoDe(FExercicio) - 1);
    ClientDataSet cds;
    cds.carregarPacote(FDataAccess->ConsultaPCASP(
        // within a group the debit comes before the credit whatever order
        // the rows were stored in: the debit's counterpart is the next row
        QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO = CAST(:ano AS VARCHAR(1000))"
                       " AND UF = CAST(:uf AS VARCHAR(1000)) ORDER BY GRUPO, D_C DESC, CONTA"),
        {{QStringLiteral("ano"), anterior}, {QStringLiteral("uf"), F_UF_PLANO}}));
    if (cds.vazio() || !cds.localizar(QStringLiteral("CONTA"), {conta}))
        return QString();
    if (cds.campo(QStringLiteral("D_C")).texto() != QStringLiteral("D"))
        return QString();
    // on the last row moving on stays put: the account itself is answered
    cds.proximo();
    return cds.campo(QStringLiteral("CONTA")).texto();
}
