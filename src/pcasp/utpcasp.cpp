// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "utpcasp.h"

#include "clientdataset.h"
#include "contacorrente.h"
#include "excecoes.h"
#include "query.h"
#include "valor.h"

#include <QStringList>

#include <array>

namespace {

/// The first field of the first row as text; empty for no row.
QString primeiroTexto(const PacoteDados& p)
{
    if (p.linhas.isEmpty() || p.linhas.first().isEmpty())
        return QString();
    return textoDeValor(p.linhas.first().first());
}

// A column that is absent and a result with no rows both come back as empty text, so a caller that
// tests for "S" reads either one as "not set".
QString campoTexto(const PacoteDados& p, const QString& nome)
{
    const int i = indiceCampo(p.campos, nome);
    if (i < 0 || p.linhas.isEmpty())
        return QString();
    return textoDeValor(p.linhas.first()[i]);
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

// All the choices are made here once, and UtilizaPcasp alone waits for its first call. Later
// changes to cadcli or ESTADOS_PCASP therefore do not reach the variants of an existing object.
TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess)
    : FDataAccess(std::move(DataAccess)), FExercicio(Exercicio), _CdsNMSC(std::make_unique<ClientDataSet>()),
      FEstado(Estado)
{
    FCunsultaUtilizaPcasp = true;
    // Only an exact "S" turns the flag on; no row, an empty value or a lower-case "s" leaves it
    // off.
    FPCASPAtivo = primeiroTexto(FDataAccess->ConsultaEntidade(QStringLiteral("select pcasp from cadcli"), {})) == QStringLiteral("S");
    if (FEstado == QStringLiteral("MG")) {
        const QString cgc = campoTexto(FDataAccess->ConsultaEntidade(QStringLiteral("select cgc from cadcli"), {}), QStringLiteral("CGC"));
        const QString configurado = cnpjFiltroFonteMG();
        // From 2018 every MG entity takes the newer form; up to 2017 only the one whose cgc equals
        // the setting does. The comparison is on the exact text, so punctuation counts, and an
        // empty setting matches nobody, not even an entity with an empty cgc.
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
    // a text value is bound wider than its column: a value that cannot be
    // stored there finds no row instead of raising a truncation error
    const PacoteDados p = FDataAccess->ConsultaPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP"
                       " where uf = CAST(:uf AS VARCHAR(1000))"),
        {{QStringLiteral("uf"), FEstado}});
    // only the states whose rule depends on the year read it as a number, so
    // the others work with any year text
    const auto ano = [this] { return anoDe(FExercicio); };
    const bool ma = FEstado == QStringLiteral("MA");
    // The state test comes first so that the short circuit keeps other states from reading the
    // year.
    const bool antigo =
        (FEstado == QStringLiteral("RR") || FEstado == QStringLiteral("PI") || FEstado == QStringLiteral("PB")) && ano() < 2014;

    // each choice by the first rule that matches
    const auto escolhe = [&](const QString& flag, bool planoPE) {
        // MA ignores the flags of ESTADOS_PCASP: 2019 gives "SP" and 2020 gives "MA" for revenue,
        // expense and plan alike.
        if (ma)
            return ano() >= 2020 ? FEstado : QStringLiteral("SP");
        if (antigo || planoPE)
            return QStringLiteral("SP");
        if (campoTexto(p, flag) == QStringLiteral("S"))
            return QStringLiteral("SP");
        return FEstado;
    };
    F_UF_RECEITA = escolhe(QStringLiteral("UTILIZA_RECEITA_PADRAO"), false);
    F_UF_DESPESA = escolhe(QStringLiteral("UTILIZA_DESPESA_PADRAO"), false);
    // The year rule of PE touches the plan alone: in 2013 its plan is "SP", while revenue and
    // expense still follow their table flags.
    const bool planoPE = FEstado == QStringLiteral("PE") && ano() < 2014;
    F_UF_PLANO = escolhe(QStringLiteral("UTILIZA_PLANO_PADRAO"), planoPE);
    // São Paulo's own plan is also written "SP": the flag follows the rule, not the text
    FUtilizaPlanoPadrao = ma ? ano() < 2020
                             : (antigo || planoPE || campoTexto(p, QStringLiteral("UTILIZA_PLANO_PADRAO")) == QStringLiteral("S"));
}

bool TPCASP::UtilizaPcasp()
{
    // The answer is stored before the flag is cleared, so a query that throws is tried again on
    // the next call.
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
        QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = CAST(:uf AS VARCHAR(1000))"), {{QStringLiteral("uf"), FEstado}});
    // This is a text comparison, which orders four-digit years as numbers would: a first year of
    // "2015" is not <= "2014". A state without a row gives empty text, which sorts before any
    // year, so the answer is then true.
    return primeiroTexto(p) <= FExercicio;
}

// Defined here because the unique_ptr needs the complete ClientDataSet to delete it, and the
// header only declares that class.
TPCASP::~TPCASP() = default;

QVariant TPCASP::CamposContaCorrente(int tipo, const QString& modo)
{
    // The column lists follow the plan's state, not the entity's: MA in 2019 asks for those of
    // "SP".
    return camposContaCorrente(F_UF_PLANO, FExercicio, tipo, modo, FFiltroFonte);
}

// ------------------------------------------------ state index and per-state tables

namespace {

// The position in this list is the state index: it must stay in step with TPCASPUF and with the
// rows of tamanhosReceita, where "SP" is 25 in all three.
const std::array<const char*, 27> siglas{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                         "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "QX", "SP", "TO"};

// characters a revenue code keeps, by state, in four year bands:
// up to 2017 | 2018 | 2019-2020 | from 2021
const std::array<std::array<int, 4>, 27> tamanhosReceita{{
    {8, 10, 10, 10},   // AC
    {16, 14, 14, 14},  // AL
    {8, 8, 8, 8},      // AM
    {8, 8, 8, 8},      // AP
    {8, 12, 12, 12},   // BA
    {8, 10, 10, 10},   // CE
    {8, 8, 8, 8},      // DF
    {8, 8, 8, 8},      // ES
    {8, 8, 8, 8},      // GO
    {8, 8, 8, 8},      // MA
    {8, 8, 8, 8},      // MG
    {8, 8, 8, 12},     // MS
    {10, 14, 14, 14},  // MT
    {10, 10, 10, 10},  // PA
    {8, 8, 8, 8},      // PB
    {8, 8, 8, 8},      // PE
    {8, 8, 8, 8},      // PI
    {12, 14, 14, 14},  // PR
    {8, 8, 8, 8},      // RJ
    {8, 10, 10, 10},   // RN
    {14, 14, 14, 14},  // RO
    {8, 8, 8, 8},      // RR
    {14, 14, 14, 14},  // RS
    {8, 8, 8, 8},      // SC
    {8, 8, 8, 8},      // QX
    {8, 8, 10, 10},    // SP
    {16, 16, 16, 16},  // TO
}};

} // namespace

int IndiceUF(const QString& uf)
{
    static const QStringList lista = [] {
        QStringList l;
        for (const char* s : siglas)
            l.append(QString::fromLatin1(s));
        return l;
    }();
    // Case is ignored here, whereas the rules that compare FEstado directly need upper case.
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].compare(uf, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TamanhoReceita(int indiceUf, int exercicio)
{
    // Accepts the -1 of IndiceUF and passes it on, which TCodre::ToString reads as "do not cut".
    if (indiceUf < 0 || indiceUf >= int(tamanhosReceita.size()))
        return -1;
    // The thresholds run from the latest year down, so the first match is the right band: 2020 is
    // band 2 and 2016 is band 0. SP thus keeps 8 characters in 2018 and 10 in 2019.
    const int faixa = exercicio >= 2021 ? 3 : exercicio >= 2019 ? 2 : exercicio == 2018 ? 1 : 0;
    return tamanhosReceita[std::size_t(indiceUf)][std::size_t(faixa)];
}

QString SufixoSubdesdobro(int indiceUf)
{
    if (indiceUf < 0 || indiceUf >= int(siglas.size()))
        return QString();
    const QString uf = QString::fromLatin1(siglas[std::size_t(indiceUf)]);
    // The length matters as much as the zeros, because TamanhoSubdesdobro measures this text: 8,
    // 6, 4 or 2 characters.
    if (uf == QStringLiteral("AL") || uf == QStringLiteral("TO"))
        return QStringLiteral("00000000");
    if (uf == QStringLiteral("RO") || uf == QStringLiteral("RS"))
        return QStringLiteral("000000");
    if (uf == QStringLiteral("MT") || uf == QStringLiteral("PA") || uf == QStringLiteral("PR"))
        return QStringLiteral("0000");
    return QStringLiteral("00");
}

// ------------------------------------------------------------- TCatec, TCodre

TCatec::TCatec(const QString& Value)
{
    DesmembraCodigo(Value);
}

// "3.3.90.30.01.05" fills the six parts in order, and anything after the sixth is appended to
// Subdesdobro. A code without separators lands whole in Categoria, which the undotted ToString
// still joins correctly.
void TCatec::DesmembraCodigo(const QString& Value)
{
    if (Value.isEmpty())
        return;
    QString v = Value;
    // Each space counts as one separator, so "3.3. 90" has an empty third part and 90 moves on to
    // Elemento.
    v.replace(QLatin1Char(' '), QLatin1Char('.'));
    const QStringList partes = v.split(QLatin1Char('.'));
    QString* destino[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i < 5)
            *destino[i] = partes[i];
        else
            Subdesdobro += partes[i];
    }
}

QString TCatec::ToString() const
{
    QString r = Categoria + QLatin1Char('.') + Grupo + QLatin1Char('.') + Modalidade + QLatin1Char('.') + Elemento;
    if (!Desdobro.isEmpty())
        r += QLatin1Char('.') + Desdobro;
    if (!Subdesdobro.isEmpty())
        r += QLatin1Char('.') + Subdesdobro;
    return r;
}

QString TCatec::ToString(int indiceUf, const QString&) const
{
    // "3.3.90.30.01" becomes "3390300100" for SP and "33903001000000" for RS. An index outside the
    // table adds no suffix.
    return Categoria + Grupo + Modalidade + Elemento + Desdobro
        + (Subdesdobro.isEmpty() ? SufixoSubdesdobro(indiceUf) : Subdesdobro);
}

QString TCatec::ToString(TPCASPUF Uf, const QString& _Exerc) const
{
    return ToString(int(Uf), _Exerc);
}

QString TCodre::ToString(int indiceUf, const QString& _Exerc) const
{
    QString semPontos = Codre;
    semPontos.remove(QLatin1Char('.'));
    const int n = TamanhoReceita(indiceUf, anoDe(_Exerc));
    // "1.7.2.1.01.02.00" loses its points and is cut to "17210102" for SP in 2018, but keeps all
    // ten digits in 2019. A shorter code is returned as it is, without padding.
    return n < 0 ? semPontos : semPontos.left(n);
}

QString TCodre::ToString(TPCASPUF Uf, const QString& _Exerc) const
{
    return ToString(int(Uf), _Exerc);
}

// ---------------------------------------------------------- group captions

QString GrupoRecursoToStr(TGrupoRecurso g)
{
    // The order is that of the group numbers in FiltroRecurso::forma, and the row of a caption in
    // the check list becomes the group number. A caption must not move without its condition.
    static const std::array<const char*, 16> legendas{
        "Ensino Infantil - Creche (R.Próprios-25%)",
        "Ensino Infantil - Pré-Escola (R.Próprios-25%)",
        "Ensino Fundamental (R.Próprios-25%)",
        "Ensino Vinculado (100%)",
        "Fundeb Prof. Educação Básica - Infantil - Creche",
        "Fundeb Prof. Educação Básica - Infantil - Pré-Escola",
        "Fundeb Prof .Educação Básica - Fundamental",
        "Fundeb Outros - Infantil - Creche",
        "Fundeb Outros - Infantil - Pré-Escola",
        "Fundeb Outros - Fundamental",
        "COVID-19",
        "Saúde (R.Próprios-15%)",
        "Saúde Vínculado(100%)",
        "Recurso não Vinculado",
        "Transf.União Emenda Parlam. individual",
        "Transf.União Emenda Parlam. bancada",
    };
    // The empty text outside 0 to 15 is what FiltroGrupoRecurso uses to leave out values that are
    // not groups.
    const int i = int(g);
    return i >= 0 && i < int(legendas.size()) ? QString::fromUtf8(legendas[std::size_t(i)]) : QString();
}

