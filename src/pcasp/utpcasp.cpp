// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "utpcasp.h"

#include "query.h"
#include "valor.h"

namespace {

/// The first field of the first row as text; empty for no row.
QString primeiroTexto(const PacoteDados& p)
{
    if (p.linhas.isEmpty() || p.linhas.first().isEmpty())
        return QString();
    return textoDeValor(p.linhas.first().first());
}

QString campoTexto(const PacoteDados& p, const QString& nome)
{
    const int i = indiceCampo(p.campos, nome);
    if (i < 0 || p.linhas.isEmpty())
        return QString();
    return textoDeValor(p.linhas.first()[i]);
}

QString literal(const QString& texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

int anoDe(const QString& exercicio)
{
    return Valor(exercicio, TipoCampo::Texto, QString()).inteiro();
}

} // namespace

QString cnpjFiltroFonteMG()
{
    return qEnvironmentVariable("NORVA_CNPJ_FILTRO_FONTE_MG");
}

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), FEstado(Estado)
{
    FCunsultaUtilizaPcasp = true;
    FPCASPAtivo = primeiroTexto(FDataAccess->ConsultaEntidade(QStringLiteral("select pcasp from cadcli"))) == QStringLiteral("S");
    if (FEstado == QStringLiteral("MG")) {
        const QString cgc = campoTexto(FDataAccess->ConsultaEntidade(QStringLiteral("select cgc from cadcli")), QStringLiteral("CGC"));
        const QString configurado = cnpjFiltroFonteMG();
        if ((!configurado.isEmpty() && cgc == configurado) || anoDe(FExercicio) > 2017)
            FFiltroFonte = QStringLiteral("SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
                                          "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
        else
            FFiltroFonte = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    }
    CarregaUFPadrao();
}

void TPCASP::CarregaUFPadrao()
{
    const PacoteDados p = FDataAccess->ConsultaPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP where uf = ")
        + literal(FEstado));
    const int ano = anoDe(FExercicio);
    const bool ma = FEstado == QStringLiteral("MA");
    const bool antigo = ano < 2014
        && (FEstado == QStringLiteral("RR") || FEstado == QStringLiteral("PI") || FEstado == QStringLiteral("PB"));

    // each choice by the first rule that matches
    const auto escolhe = [&](const QString& flag, bool planoPE) {
        if (ma)
            return ano >= 2020 ? FEstado : QStringLiteral("SP");
        if (antigo || planoPE)
            return QStringLiteral("SP");
        if (campoTexto(p, flag) == QStringLiteral("S"))
            return QStringLiteral("SP");
        return FEstado;
    };
    F_UF_RECEITA = escolhe(QStringLiteral("UTILIZA_RECEITA_PADRAO"), false);
    F_UF_DESPESA = escolhe(QStringLiteral("UTILIZA_DESPESA_PADRAO"), false);
    const bool planoPE = FEstado == QStringLiteral("PE") && ano < 2014;
    F_UF_PLANO = escolhe(QStringLiteral("UTILIZA_PLANO_PADRAO"), planoPE);
    // São Paulo's own plan is also written "SP": the flag follows the rule, not the text
    FUtilizaPlanoPadrao = ma ? ano < 2020
                             : (antigo || planoPE || campoTexto(p, QStringLiteral("UTILIZA_PLANO_PADRAO")) == QStringLiteral("S"));
}

bool TPCASP::UtilizaPcasp()
{
    if (FCunsultaUtilizaPcasp) {
        FUtilizaPcasp = ConsultaUtilizaPcasp();
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::ConsultaUtilizaPcasp()
{
    if (FExercicio == QStringLiteral("2014") && FEstado == QStringLiteral("PA") && FPCASPAtivo)
        return true;
    const PacoteDados p = FDataAccess->ConsultaPCASP(
        QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ") + literal(FEstado));
    return primeiroTexto(p) <= FExercicio;
}
