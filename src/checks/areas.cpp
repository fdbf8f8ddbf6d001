// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "areas.h"

#include "leituracodigos.h"
#include "verificacoes_cadastro.h"

#include <initializer_list>

namespace {

/// An area: the function that admits it, its code and description, and the
/// subfunctions under which it is offered (none listed: any subfunction).
struct AreaOCA {
    // Compared with the argument as whole text, so the leading zero counts: "08" selects rows and
    // "8" selects none.
    const char* funcao;
    const char* codigo;
    const char* descricao;
    // The list does not own its strings. The arrays behind it live as long as the namespace-scope
    // table does, so a row must not be built from a temporary and kept.
    std::initializer_list<const char*> subfuncoes;
};

// The order of the rows is the order of the pick list. For function "12" and subfunction "361" the
// rows 2.2, 2.8 and 2.9 match, in that order. An area code may stand under more than one function,
// as 3.6 does under "08" and "14", so the code alone does not identify a row.
const AreaOCA areas[] = {
    {"04", "1.10", "Atividades Administrativas", {}},
    {"08", "3.2", "Exploração Sexual", {"243"}},
    {"08", "3.3", "Trabalho Infantil", {"243"}},
    {"08", "3.4", "Assistência Social", {"234", "243", "244"}},
    {"08", "3.5", "Transferência de Renda às Famílias", {"845"}},
    {"08", "3.6", "Pesquisas", {"571", "572", "573"}},
    {"10", "1.1", "Combate à Mortalidade na Infância e Materna", {"301", "302", "306"}},
    {"10", "1.2", "Promoção da Saúde", {"301", "302", "306"}},
    {"10", "1.3", "Desnutrição", {"301", "302", "306"}},
    {"10", "1.6", "Suporte Profilático/Terapêutico", {"303"}},
    {"10", "1.7", "Combate a Doenças e Agravos", {"302", "303"}},
    {"10", "1.8", "Combate ao HIV/AIDS", {"304", "305"}},
    {"10", "1.9", "Pesquisas", {"304", "571", "572", "573"}},
    {"12", "2.1", "Educação Infantil", {"243", "365"}},
    {"12", "2.2", "Ensino Fundamental", {"361"}},
    {"12", "2.3", "Ensino Médio", {"362"}},
    {"12", "2.4", "Alfabetização de Jovens e Adultos", {"366"}},
    {"12", "2.6", "Ações de Impossível Desagregação", {"363", "367"}},
    {"12", "2.7", "Alimentação Escolar", {"306", "845"}},
    {"12", "2.8", "Combate a Evasão Escolar", {"361", "362"}},
    {"12", "2.9", "Material Didático e Transporte Escolar", {"361", "362", "785"}},
    {"12", "2.10", "Capacitação e Qualificação de Professores", {"128"}},
    {"12", "2.13", "Pesquisas", {"571", "572", "573"}},
    {"13", "2.11", "Difusão Cultural", {"392"}},
    {"14", "3.1", "Sistema de Garantias de Direitos", {"243", "421", "422", "846"}},
    {"14", "3.6", "Pesquisas", {"571", "572", "573"}},
    {"16", "1.5", "Habitação", {"481", "482"}},
    {"17", "1.4", "Saneamento", {"511", "512"}},
    {"27", "2.12", "Desporto e Lazer", {}},
};

// The code is written out in full, parent prefix included ("1.4.1" under "1.4"); nothing joins or
// checks the two, so they must be kept in step by hand.
struct Subarea {
    const char* codigo;
    const char* descricao;
};

// Keyed by the area code alone: the function that led to the area plays no part in its subareas.
struct SubareasDe {
    const char* area;
    std::initializer_list<Subarea> subareas;
};

// An area with no row here, such as "1.10", simply gets an empty list. Each area code stands in
// one row; a second row for the same code would add its entries after those of the first.
const SubareasDe subareas[] = {
    {"1.4",
     {{"1.4.1", "Abastecimento de Água"},
      {"1.4.2", "Esgotamento Sanitário"},
      {"1.4.3", "Coleta de Lixo"},
      {"1.4.4", "Saneamento"}}},
    {"2.1", {{"2.1.1", "Creche"}, {"2.1.2", "Educação Pré-Escolar"}}},
    {"2.2", {{"2.2.1", "Ensino Fundamental"}, {"2.2.2", "FUNDEF"}}},
    {"3.1",
     {{"3.1.1", "Defesa dos Direitos das Crianças e Adolescentes"},
      {"3.1.2", "Criança/Adolescente em Conflito com a Lei"},
      {"3.1.3", "Conselhos Tutelares"}}},
    {"3.3",
     {{"3.3.1", "Erradicação do Trabalho Infantil"},
      {"3.3.2", "Qualificação e Capacitação Profissional"},
      {"3.3.3", "Educação Profissional"}}},
    {"3.4",
     {{"3.4.1", "Assistência à Criança e ao Adolescente"},
      {"3.4.2", "Assistência Comunitária"},
      {"3.4.3", "Geração de Renda"}}},
};

/// The entry of a code in the mode: "code - description" or the code alone.
QString entrada(const char* codigo, const char* descricao, bool descricoes)
{
    // The descriptions hold accented letters in UTF-8, so they have to be decoded as such; read as
    // Latin-1, "Saúde" would come out garbled.
    const QString c = QString::fromUtf8(codigo);
    return descricoes ? c + QStringLiteral(" - ") + QString::fromUtf8(descricao) : c;
}

// The comparison is case-sensitive: "d" or "v" counts as no mode, and the callers then return an
// empty list.
bool modoValido(const QString& Tp)
{
    return Tp == QLatin1String("D") || Tp == QLatin1String("V");
}

} // namespace

QStringList areasOCA(const QString& Funcao, const QString& SubFuncao, const QString& Tp)
{
    QStringList lista;
    // The blank subfunction has to be refused here: rows without subfunctions, such as 1.10 under
    // "04", would otherwise still be offered for it.
    if (leituraCodigos::branco(Funcao) || leituraCodigos::branco(SubFuncao) || !modoValido(Tp))
        return lista;
    const bool descricoes = Tp == QLatin1String("D");
    for (const AreaOCA& a : areas) {
        if (Funcao != QLatin1String(a.funcao))
            continue;
        // A row without subfunctions starts as offered and the loop has nothing to visit. For the
        // others one equal subfunction is enough, since the flag is only ever switched on.
        bool oferecida = a.subfuncoes.size() == 0;
        for (const char* s : a.subfuncoes)
            oferecida = oferecida || SubFuncao == QLatin1String(s);
        if (oferecida)
            lista.append(entrada(a.codigo, a.descricao, descricoes));
    }
    return lista;
}

QStringList subareasOCA(const QString& Area, const QString& Tp)
{
    QStringList lista;
    if (leituraCodigos::branco(Area) || !modoValido(Tp))
        return lista;
    const bool descricoes = Tp == QLatin1String("D");
    // The comparison takes the whole code, so "1.4" does not pick up a longer code that begins the
    // same way.
    for (const SubareasDe& s : subareas)
        if (Area == QLatin1String(s.area))
            for (const Subarea& sub : s.subareas)
                lista.append(entrada(sub.codigo, sub.descricao, descricoes));
    return lista;
}

// Hands the arguments on to areasOCA without touching any member, so the caller fills the combo
// box itself from the returned list.
QStringList TVerificacoesCadastro::CarregaComboarea_OCA(const QString& Funcao, const QString& SubFuncao,
                                                        const QString& Tp, bool LimpaCampos) const
{
    // LimpaCampos is part of the screens' call and changes nothing here.
    Q_UNUSED(LimpaCampos);
    return areasOCA(Funcao, SubFuncao, Tp);
}

QStringList TVerificacoesCadastro::CarregaComboSubArea_OCA(const QString& Area, const QString& Tp,
                                                           bool LimpaCampos) const
{
    Q_UNUSED(LimpaCampos);
    return subareasOCA(Area, Tp);
}
