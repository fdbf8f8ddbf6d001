// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The extra source-of-funds rules of SP from 2021: extra items (extra
// fichas, revenue posted as extra, payments of extra commitments) may be
// obliged to carry one fixed extra source group and application code, and
// budget items may never carry them. The obligation is the entity's setting
// CONTAS / CONTROLE_EXTRA, read afresh at every call.
#include "conexao.h"
#include "leituracodigos.h"
#include "query.h"
#include "verificacoes_cadastro.h"

#include <memory>

namespace {

/// The kinds of item the two validations know; -1 for any other.
int tipoItem(const QString& tipoValidacao)
{
    // Folding to upper case makes "ficha" and "FICHA" the same kind. The number returned is an
    // index into the four message arrays below, so their entries must stay in the order ficha,
    // receita, pagamento. Callers have to test for -1 before indexing.
    const QString t = tipoValidacao.toUpper();
    if (t == QLatin1String("FICHA"))
        return 0;
    if (t == QLatin1String("RECEITA"))
        return 1;
    if (t == QLatin1String("PAGAMENTO"))
        return 2;
    return -1;
}

// First lines of the extra items' messages, by kind of item.
const char* const extraSemGrupo[] = {
    "Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de Recurso Extra!",
    "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Grupo da "
    "Fonte de Recurso Extra!",
    "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Grupo da "
    "Fonte de Recurso Extra!",
};
// Used once the source group has already passed, so these texts speak only of the application
// code.
const char* const extraSemAplicacao[] = {
    "Conforme parametrizado, nas fichas extras deve ser informado o Código de Aplicação Extra!",
    "Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária com o Código de "
    "Aplicação Extra!",
    "Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária com o Código de "
    "Aplicação Extra!",
};

// First lines of the budget items' messages, by kind of item.
const char* const orcamentoComGrupo[] = {
    "Não é permitido cadastrar ficha orçamentária com Grupo da Fonte de Recurso Extra! ",
    "Não é permitido lançar receita orçamentária em conta bancária com Grupo da Fonte de Recurso Extra! ",
    "Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo da Fonte "
    "de Recurso Extra! ",
};
const char* const orcamentoComAplicacao[] = {
    "Não é permitido cadastrar ficha orçamentária com Grupo do Código de Aplicação Extra! ",
    "Não é permitido lançar receita orçamentária em conta bancária com Grupo do Código de Aplicação Extra! ",
    "Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária com Grupo do "
    "Código de Aplicação Extra! ",
};

/// A message line followed by the dialogs' line break (a carriage return).
QString mensagem(const char* primeira, const QString& segunda)
{
    // The literals hold accented letters and arrive as plain char pointers, hence the explicit
    // UTF-8 decoding.
    return QString::fromUtf8(primeira) + QStringLiteral("\r") + segunda;
}

} // namespace

// The state is tested first, so outside SP the year is never converted and a malformed Mexer does
// no harm there. In SP a year that is no integer raises ErroConversao, which passes up through the
// methods below that rely on this one.
bool TVerificacoesCadastro::Existe_Fonte_Extra() const
{
    return UF == QLatin1String("SP") && leituraCodigos::inteiro32(Mexer) >= 2021;
}

// Runs on a query object of its own, released on return, so no other open result set is disturbed.
// A missing row gives an empty string, which callers can't tell from an empty value; if several
// rows match, only the first is read.
QString TVerificacoesCadastro::LeParametroConfig(const QString& modulo, const QString& parametro) const
{
    auto q = std::make_unique<Query>(Conexao);
    q->setSql(QStringLiteral("SELECT VALOR FROM CONFIG_QURM WHERE modulo = :modulo  AND parametro = :parametro"));
    q->setParametro(QStringLiteral("modulo"), modulo);
    q->setParametro(QStringLiteral("parametro"), parametro);
    q->abrir();
    return q->eof() ? QString() : leituraCodigos::aparado(q->campo(QStringLiteral("VALOR")).texto());
}

// The year and state test comes first and spares the database query where the rule can't apply.
// Only a capital "S" obliges; a missing setting or "s" counts as no.
bool TVerificacoesCadastro::Obriga_fonte_extra_tce() const
{
    if (!Existe_Fonte_Extra())
        return false;
    return LeParametroConfig(QStringLiteral("CONTAS"), QStringLiteral("CONTROLE_EXTRA")) == QLatin1String("S");
}

// Gives the fixed code for one field name, in any letter case. Empty means that no code applies,
// either because of the state or year or because the name is unknown. The joined entry must remain
// the group followed by the code: "190" + "000" = "190000".
QString TVerificacoesCadastro::Retorna_Fonte_Extra(const QString& AtpFonte) const
{
    if (!Existe_Fonte_Extra())
        return {};
    const QString tipo = AtpFonte.toUpper();
    if (tipo == QLatin1String("FONGRUPO"))
        return QStringLiteral("19");
    if (tipo == QLatin1String("VINGRUPO"))
        return QStringLiteral("190");
    if (tipo == QLatin1String("VINCODIGO"))
        return QStringLiteral("000");
    if (tipo == QLatin1String("VINGRUPOVINCODIGO"))
        return QStringLiteral("190000");
    return {};
}

// Without the obligation any value passes. With it the match is exact text, so " 19" fails for
// FONGRUPO, and an unknown field name accepts only an empty AFonte.
bool TVerificacoesCadastro::Fonte_Extra_Valida(const QString& AtpFonte, const QString& AFonte) const
{
    if (!Obriga_fonte_extra_tce())
        return true;
    return AFonte == Retorna_Fonte_Extra(AtpFonte);
}

// Checks the source group first and the application code second, stopping at the first failure, so
// msgErro describes one problem at a time.
bool TVerificacoesCadastro::Valida_Fonte_Extra(const QString& foninduso, const QString& FONGRUPO,
                                               const QString& Foncodigo, const QString& FONRO,
                                               const QString& VINGRUPO, const QString& VINCODIGO,
                                               const QString& tipoValidacao, QString& msgErro) const
{
    // only the groups and the application code decide
    Q_UNUSED(foninduso);
    Q_UNUSED(Foncodigo);
    Q_UNUSED(FONRO);
    msgErro.clear();
    if (!Obriga_fonte_extra_tce() || UF != QLatin1String("SP"))
        return true;
    const int tipo = tipoItem(tipoValidacao);
    if (!Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), FONGRUPO)) {
        // An unknown kind is still refused, but msgErro stays empty; a false result therefore
        // doesn't guarantee a text to show.
        if (tipo >= 0)
            msgErro = mensagem(extraSemGrupo[tipo],
                               QStringLiteral("F.R.Grupo Extra: ") + Retorna_Fonte_Extra(QStringLiteral("FONGRUPO")));
        return false;
    }
    // Group and code are judged as one joined text: "190" with "000" passes, while "190" with
    // "001" becomes "190001" and fails.
    if (Fonte_Extra_Valida(QStringLiteral("VINGRUPOVINCODIGO"), VINGRUPO + VINCODIGO))
        return true;
    if (tipo >= 0)
        msgErro = mensagem(extraSemAplicacao[tipo],
                           QStringLiteral("C.A.Grupo Extra: ") + Retorna_Fonte_Extra(QStringLiteral("VINGRUPO"))
                               + QStringLiteral(" e C.A.Código Extra: ")
                               + Retorna_Fonte_Extra(QStringLiteral("VINCODIGO")));
    return false;
}

// Unlike the check for extra items, this one never reads the setting: in SP from 2021 the ban
// holds even when the obligation is off.
bool TVerificacoesCadastro::Valida_Fonte_Orcam(const QString& foninduso, const QString& FONGRUPO,
                                               const QString& Foncodigo, const QString& FONRO,
                                               const QString& VINGRUPO, const QString& VINCODIGO,
                                               const QString& tipoValidacao, QString& msgErro) const
{
    // only the groups decide
    Q_UNUSED(foninduso);
    Q_UNUSED(Foncodigo);
    Q_UNUSED(FONRO);
    Q_UNUSED(VINCODIGO);
    msgErro.clear();
    const QString grupoExtra = Retorna_Fonte_Extra(QStringLiteral("FONGRUPO"));
    const QString vinGrupoExtra = Retorna_Fonte_Extra(QStringLiteral("VINGRUPO"));
    const int tipo = tipoItem(tipoValidacao);
    // The emptiness test matters outside SP or before 2021, where the extra code is empty: without
    // it, an item with a blank FONGRUPO would equal it and be refused.
    if (!grupoExtra.isEmpty() && FONGRUPO == grupoExtra) {
        if (tipo >= 0)
            msgErro = mensagem(orcamentoComGrupo[tipo], QStringLiteral("F.R.Grupo Extra: ") + grupoExtra);
        return false;
    }
    // The group alone is enough to refuse, so "190" fails whatever VINCODIGO holds.
    if (!vinGrupoExtra.isEmpty() && VINGRUPO == vinGrupoExtra) {
        if (tipo >= 0)
            msgErro = mensagem(orcamentoComAplicacao[tipo], QStringLiteral("C.A.Grupo Extra: ") + vinGrupoExtra);
        return false;
    }
    return true;
}
