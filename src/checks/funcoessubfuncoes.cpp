// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The subfunction lists of the states are the base list of the national
// functional classification with a few codes taken out or added, written
// here in that shape.
#include "funcoessubfuncoes.h"

#include "conjuntocodigos.h"
#include "verificacoes_cadastro.h"

namespace {

using leituraCodigos::inteiro32;
using listasCodigos::ConjuntoCodigos;

// Decides which function and subfunction codes are valid for a state and year. Each list is a
// function-local static built on first use, and the subfunction variants start from base() through
// mais and menos, so a change to base() reaches them too. subfuncoes picks the list for
// validaSubfuncao and for listaSubfuncoes, which keeps the check and the listing in step. The
// TVerificacoesCadastro methods hand the object's state, year and plan flag to the free functions.
const ConjuntoCodigos& funcoes()
{
    static const ConjuntoCodigos c{{1, 28}, 99};
    return c;
}

const ConjuntoCodigos& funcoesMT()
{
    static const ConjuntoCodigos c = funcoes().mais({77});
    return c;
}

/// The base list: 115 subfunctions.
const ConjuntoCodigos& base()
{
    static const ConjuntoCodigos c{
        31, 32, 61, 62, 91, 92, {121, 131}, {151, 153}, {181, 183}, 211, 212, {241, 244}, {271, 274},
        {301, 306}, {331, 334}, {361, 368}, 391, 392, {421, 423}, {451, 453}, 481, 482, 511, 512,
        {541, 545}, {571, 573}, {601, 609}, 631, 632, {661, 665}, {691, 695}, 721, 722, {751, 754},
        {781, 785}, {811, 813}, {841, 847}, 997, 999,
    };
    return c;
}

/// The base list from 2014 on in most states: without 601 to 604.
const ConjuntoCodigos& semDesportoAntigo()
{
    static const ConjuntoCodigos c = base().menos({{601, 604}});
    return c;
}

const ConjuntoCodigos& semDesportoAntigoE847()
{
    static const ConjuntoCodigos c = base().menos({{601, 604}, 847});
    return c;
}

const ConjuntoCodigos& semDesportoAntigoE368()
{
    static const ConjuntoCodigos c = base().menos({368, {601, 604}});
    return c;
}

const ConjuntoCodigos& sem602e603()
{
    static const ConjuntoCodigos c = base().menos({602, 603});
    return c;
}

const ConjuntoCodigos& sem603e604()
{
    static const ConjuntoCodigos c = base().menos({603, 604});
    return c;
}

const ConjuntoCodigos& sem847e997()
{
    static const ConjuntoCodigos c = base().menos({847, 997});
    return c;
}

const ConjuntoCodigos& sem847()
{
    static const ConjuntoCodigos c = base().menos({847});
    return c;
}

const ConjuntoCodigos& sem608a609e847()
{
    static const ConjuntoCodigos c = base().menos({608, 609, 847});
    return c;
}

const ConjuntoCodigos& mtAte2015()
{
    // Inherits the removal of 608, 609 and 847 from the list that PE uses up to 2013, so an edit
    // to that list changes MT as well.
    static const ConjuntoCodigos c = sem608a609e847().mais({779});
    return c;
}

const ConjuntoCodigos& mtDe2016()
{
    // Starts again from base(), not from mtAte2015(): 608 and 609 become valid again in 2016, 368
    // goes out, and 779 has to be added anew.
    static const ConjuntoCodigos c = base().menos({368, 847}).mais({779});
    return c;
}

const ConjuntoCodigos& sp2021()
{
    static const ConjuntoCodigos c = base().mais({312});
    return c;
}

/// The list of the state for the year; nullptr where every number is valid.
/// ano is read only where the state's lists depend on it.
template <typename Ano>
const ConjuntoCodigos* subfuncoes(const QString& UF, Ano ano, bool planoPadrao)
{
    const auto uf = [&UF](const char* sigla) { return UF == QLatin1String(sigla); };
    if (uf("CE"))
        return &semDesportoAntigo();
    if (uf("GO"))
        return &base();
    // The year is converted only here, after CE and GO have returned, so a year text that is no
    // integer raises for the other states but not for those two.
    const int a = ano();
    if (uf("RR")) {
        if (a <= 2013)
            return &base();
        return planoPadrao ? nullptr : &semDesportoAntigoE847();
    }
    if (uf("PI"))
        return a <= 2013 ? &sem602e603() : &semDesportoAntigo();
    if (uf("MS"))
        return a <= 2019 ? &sem603e604() : &semDesportoAntigo();
    if (uf("PA"))
        return a <= 2017 ? &sem847e997() : &semDesportoAntigo();
    if (uf("MT"))
        return a <= 2015 ? &mtAte2015() : &mtDe2016();
    if (uf("PE"))
        return a <= 2013 ? &sem608a609e847() : &semDesportoAntigoE847();
    if (uf("RJ"))
        return a <= 2014 ? &sem847() : &semDesportoAntigoE847();
    if (uf("SP")) {
        if (a <= 2020)
            return &base();
        // 312 belongs to 2021 alone: it fails in 2020 and again from 2022, when 601 to 604 go out
        // as well.
        return a == 2021 ? &sp2021() : &semDesportoAntigo();
    }
    if (uf("MG"))
        return a <= 2019 ? &base() : &semDesportoAntigoE368();
    return a <= 2013 ? &base() : &semDesportoAntigo();
}

} // namespace

bool validaFuncao(const QString& UF, const QString& Mexer, bool planoPadrao, const QString& X)
{
    // Signs and separators vanish before the check, so "-1.2" is checked as 12.
    const QString d = leituraCodigos::somenteDigitos(X);
    if (d.isEmpty())
        return false;
    if (UF == QLatin1String("MT"))
        return funcoesMT().contem(inteiro32(d));
    if (UF == QLatin1String("RR")) {
        // The plan flag comes first, so the year is not read when it is set. The code is not
        // converted either: one digit in X is enough to pass.
        if (planoPadrao || inteiro32(Mexer) <= 2013)
            return true;
    }
    return funcoes().contem(inteiro32(d));
}

bool validaSubfuncao(const QString& UF, const QString& Mexer, bool planoPadrao, const QString& X,
                     const QString& ANO)
{
    const QString d = leituraCodigos::somenteDigitos(X);
    if (d.isEmpty())
        return false;
    // Only an empty ANO falls back to Mexer. An ANO of blanks is kept, and raises where the
    // state's rule reads the year.
    const QString& anoTexto = ANO.isEmpty() ? Mexer : ANO;
    // The year goes in as a callable so that subfuncoes decides whether it is converted at all;
    // the captured reference is needed only during this call.
    const ConjuntoCodigos* lista = subfuncoes(UF, [&anoTexto] { return inteiro32(anoTexto); }, planoPadrao);
    // Without a list the digits are accepted unconverted, so their number is not held to 32 bits.
    return !lista || lista->contem(inteiro32(d));
}

QList<qint64> listaSubfuncoes(const QString& UF, int ano, bool planoPadrao)
{
    const ConjuntoCodigos* lista = subfuncoes(UF, [ano] { return ano; }, planoPadrao);
    return lista ? lista->ordenados() : QList<qint64>();
}

bool TVerificacoesCadastro::VALIDA_FUNCAO(const QString& X) const
{
    return validaFuncao(UF, Mexer, vUtilizaPlanoPadrao, X);
}

bool TVerificacoesCadastro::VALIDA_SUBFUNCAO(const QString& X, const QString& ANO) const
{
    return validaSubfuncao(UF, Mexer, vUtilizaPlanoPadrao, X, ANO);
}

bool TVerificacoesCadastro::VALIDA_FUNCAOSUBFUNCAO(const QString& F, const QString& S) const
{
    // Every pair is accepted: no state's tables restrict the pairs.
    Q_UNUSED(F);
    Q_UNUSED(S);
    return true;
}
