// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Fund-source group filters: fill a check list with the groups' captions, or
// give the SQL condition of the ticked groups or of one group.
#include "utpcasp.h"

#include "valor.h"

#include <QListWidget>
#include <QStringList>

#include <array>
#include <functional>

namespace {

int anoGrupo(const QString& exercicio)
{
    return Valor(exercicio, TipoCampo::Texto, QString()).inteiro();
}

/// (col LIKE 'p%' OR col LIKE 'q%' ...)
QString like(const QString& coluna, const QStringList& prefixos)
{
    // The "_" in a prefix is the one-character wildcard of LIKE, so '_.111' takes both 1.111 and
    // 2.111. Prefixes are pasted in without escaping and must be constants without quotes. The
    // list must not be empty, since "()" is not a condition.
    QStringList partes;
    for (const QString& p : prefixos)
        partes.append(coluna + QStringLiteral(" LIKE '") + p + QStringLiteral("%'"));
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

/// Joins group conditions by " OR " and wraps a non-blank result. A ticked
/// position beyond the family has no condition; joining it would leave a
/// dangling " OR " in the statement.
QString embrulha(const QStringList& condicoes)
{
    QStringList validas;
    for (const QString& c : condicoes)
        if (!c.trimmed().isEmpty())
            validas.append(c);
    const QString texto = validas.join(QStringLiteral(" OR "));
    if (texto.trimmed().isEmpty())
        return QString();
    // The outer parentheses keep the OR terms together when the caller sets the text beside an
    // AND. With no valid condition the result is empty, without parentheses.
    return QLatin1Char('(') + texto + QLatin1Char(')');
}

/// Fill mode: the box is cleared and receives the captions.
void carregaLista(QObject* lista, const QStringList& legendas)
{
    // The cast gives null for a null pointer or for another kind of object, and nothing is filled
    // then.
    auto* box = qobject_cast<QListWidget*>(lista);
    if (!box)
        return;
    box->clear();
    for (const QString& l : legendas) {
        // Giving the box as parent appends the item and hands over its ownership, so row i holds
        // caption i. marcados relies on that.
        auto* item = new QListWidgetItem(l, box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

/// Ticked mode on a check-list box: the conditions of the ticked positions.
QStringList marcados(QObject* lista, const std::function<QString(int)>& condicao)
{
    QStringList out;
    auto* box = qobject_cast<QListWidget*>(lista);
    if (!box)
        return out;
    // The row number is passed on as the group number, so the box must keep the order in which
    // carregaLista filled it.
    for (int i = 0; i < box->count(); ++i)
        if (box->item(i)->checkState() == Qt::Checked)
            out.append(condicao(i));
    return out;
}

// x must be an alias whose table has vingrupo and vincodigo. Each %1 is replaced by it in one
// call.
QString vincodigo(const QString& x)
{
    return QStringLiteral("(exists (select z.vingrupo from vincodigo z where z.vingrupo = %1.vingrupo and "
                          "z.vincodigo = %1.vincodigo and upper(filtropadrao) = 'COVID19'))")
        .arg(x);
}

// The same test over evcodigo, for an alias that has evgrupo and evcodigo; FiltroRecurso::covid
// applies it to the carried-over alias.
QString evcodigo(const QString& r)
{
    return QStringLiteral("(exists(select z.evgrupo from evcodigo z where z.evgrupo = %1.evgrupo and "
                          "z.evcodigo = %1.evcodigo and upper(z.filtropadrao) = 'COVID19'))")
        .arg(r);
}

/// The COVID-19 condition shared by the small families.
QString covid(const QString& estado, int ano, const QString& n)
{
    // MT and RS go by their FONRO lists when there is an alias, and a blank one sends them to the
    // general vincodigo test. In the SP and RN branches the arg call belongs to the last literal
    // alone, as vincodigo has already filled in its own text.
    QString c;
    const bool temAlias = !n.trimmed().isEmpty();
    if (estado == QStringLiteral("MT") && temAlias)
        c = QStringLiteral("(%1.FONRO IN (72000,73000,74000,75000,76000,77000,80000) )").arg(n);
    else if (estado == QStringLiteral("RS") && temAlias)
        c = QStringLiteral("(%1.FONRO IN (3140,3150,3160) )").arg(n);
    else if (estado == QStringLiteral("SP"))
        c = QStringLiteral("(") + vincodigo(n) + QStringLiteral(" OR (%1.vingrupo = '312'))").arg(n);
    else if (estado == QStringLiteral("RN"))
        c = QStringLiteral("(") + vincodigo(n) + QStringLiteral(" OR (%1.FONCODIGO = '919'))").arg(n);
    else
        c = vincodigo(n);
    // From 2022 two fund sources are added to whatever the state rule gave. The condition so far
    // goes in as %1 with its own parentheses, so the new OR terms cannot mix with it. The "%"
    // before a quote is left alone by arg, which replaces a "%" followed by a number.
    if (ano >= 2022)
        c = QStringLiteral("((%1) OR %2.FONTE_STN LIKE '_.602%' OR %2.FONTE_STN LIKE '_.603%' )").arg(c, n);
    return c;
}

// Used for years up to 2021 by both FiltroRecurso::vinculado and group 1 of FiltroGrupoFonte, so a
// change here alters both filters. From 2022 each has its own list.
const QStringList kEnsinoVinculado = {QStringLiteral("_.120"), QStringLiteral("_.121"), QStringLiteral("_.122"),
                                      QStringLiteral("_.123"), QStringLiteral("_.124"), QStringLiteral("_.125"),
                                      QStringLiteral("_.130"), QStringLiteral("_.140"), QStringLiteral("_.150"),
                                      QStringLiteral("_.190")};

// Used up to 2021. Sources 116 and 117 are shared with fundebOutros and told apart by the next
// four digits: 0060 belongs here and 0040 there. The same holds for 129, which joins in 2021 only.
QStringList magisterio(int ano)
{
    QStringList l = {QStringLiteral("_.112"), QStringLiteral("_.114"), QStringLiteral("_.116.0060"),
                     QStringLiteral("_.117.0060")};
    if (ano == 2021)
        l << QStringLiteral("_.118") << QStringLiteral("_.129.0060");
    return l;
}

// The counterpart of magisterio: no prefix may appear in both lists, or the same row would count
// in two groups.
QStringList fundebOutros(int ano)
{
    QStringList l = {QStringLiteral("_.113"), QStringLiteral("_.115"), QStringLiteral("_.116.0040"),
                     QStringLiteral("_.117.0040")};
    if (ano == 2021)
        l << QStringLiteral("_.119") << QStringLiteral("_.129.0040");
    return l;
}

/// How a group condition names its columns: on the current alias, or on
/// the carried-over alias with the previous-year classification.
struct Colunas {
    // The alias goes before the point as it stands, so it must not be blank; grupo checks that
    // before it builds a Colunas.
    QString a;          ///< alias
    bool restos = false; ///< carried-over form
    QString col(const char* nome) const { return a + QLatin1Char('.') + QLatin1String(nome); }
    QString cfpro() const { return restos ? col("CFPRO_ANT") : col("CFPRO"); }
    // The current form compares a column of its own, as in n.FUNCAO = '12', while the carried-over
    // form reads the start of the classification, as in r.CFPRO_ANT LIKE '12%'.
    QString funcao(const char* f) const
    {
        return restos ? cfpro() + QStringLiteral(" LIKE '") + QLatin1String(f) + QStringLiteral("%'")
                      : col("FUNCAO") + QStringLiteral(" = '") + QLatin1String(f) + QLatin1Char('\'');
    }
    QString subfuncao() const
    {
        // In a classification such as "12.365" the function takes two characters and the point
        // one, so the three from position 4 are "365".
        return restos ? QStringLiteral("SUBSTRING(%1 FROM 4 FOR 3)").arg(cfpro()) : col("SUBFUNCAO");
    }
    /// "FUNCAO IS NOT NULL and " on the current form, nothing carried over.
    QString funcaoDefinida() const { return restos ? QString() : col("FUNCAO") + QStringLiteral(" IS NOT NULL and "); }
};

// Builds the condition of one group for a fixed state and year. The call enters at grupo, which
// sends the current alias to forma and the carried-over one to formaRestos; both put together the
// same building blocks, and Colunas decides which columns these name. The objects hold no changing
// state, so the order of calls does not matter.
class FiltroRecurso {
public:
    FiltroRecurso(const QString& estado, int ano) : m_estado(estado), m_ano(ano) {}

    // These subfunctions do not tell the two infant groups apart, so forma adds the TIPO_QURM test
    // for CR or PE.
    QString infantil(const Colunas& c) const
    {
        return like(c.cfpro(), {QStringLiteral("12.365"), QStringLiteral("12.367"), QStringLiteral("12.368"),
                                QStringLiteral("12.122")});
    }
    // 12.361 and 12.366 pass on their own; 12.367, 12.368 and 12.122 are shared with infantil and
    // pass with TIPO_QURM 'EF' alone.
    QString fundamental(const Colunas& c) const
    {
        return QStringLiteral("(%1 OR %2 OR (%3 AND %4 = 'EF'))")
            .arg(like(c.cfpro(), {QStringLiteral("12.361")}), like(c.cfpro(), {QStringLiteral("12.366")}),
                 like(c.cfpro(), {QStringLiteral("12.367"), QStringLiteral("12.368"), QStringLiteral("12.122")}),
                 c.col("TIPO_QURM"));
    }
    // Differs from fundamental in 12.366, which here also needs 'EF'. A 12.366 row with another
    // TIPO_QURM passes there and not here.
    QString fundamental2022(const Colunas& c) const
    {
        return QStringLiteral("(%1 OR ((%2 OR %3) AND %4 = 'EF'))")
            .arg(like(c.cfpro(), {QStringLiteral("12.361")}), like(c.cfpro(), {QStringLiteral("12.366")}),
                 like(c.cfpro(), {QStringLiteral("12.367"), QStringLiteral("12.368"), QStringLiteral("12.122")}),
                 c.col("TIPO_QURM"));
    }
    QString proprios(const Colunas& c) const
    {
        const QString fs = c.col("FONTE_STN");
        // From 2022 the source alone no longer tells the purpose: 500 also serves health and
        // unlinked funds, and the complement 1001 picks the education share.
        if (m_ano >= 2022)
            return QStringLiteral("(%1 AND COALESCE(%2,0) = 1001)").arg(like(fs, {QStringLiteral("_.500")}), c.col("COMPFR_STN"));
        // Up to 2019 any first digit passes, while 2020 and 2021 take "1." alone: 2.111 counts in
        // 2019 but not in 2020. Source 001 counts only when TIPO_MSC marks it 'ED'.
        const QString p = m_ano <= 2019 ? QStringLiteral("_.") : QStringLiteral("1.");
        return QStringLiteral("(%1 OR (%2 AND %3 = 'ED'))")
            .arg(like(fs, {p + QStringLiteral("111")}), like(fs, {p + QStringLiteral("001")}), c.col("TIPO_MSC"));
    }
    // From 2022 this group and outros share the sources that begin with 54, and the complement
    // separates them: 1070 here, 0 there.
    QString professores(const Colunas& c) const
    {
        if (m_ano >= 2022)
            return QStringLiteral("(%1 AND COALESCE(%2,0) = 1070)").arg(like(c.col("FONTE_STN"), {QStringLiteral("_.54")}), c.col("COMPFR_STN"));
        return like(c.col("FONTE_STN"), magisterio(m_ano));
    }
    QString outros(const Colunas& c) const
    {
        // COALESCE is needed here: a null complement counts as 0, and without it the comparison
        // would drop those rows.
        if (m_ano >= 2022)
            return QStringLiteral("(%1 AND COALESCE(%2,0) = 0)").arg(like(c.col("FONTE_STN"), {QStringLiteral("_.54")}), c.col("COMPFR_STN"));
        return like(c.col("FONTE_STN"), fundebOutros(m_ano));
    }
    QString tipo(const Colunas& c, const char* t) const
    {
        return c.col("TIPO_QURM") + QStringLiteral(" IN ('") + QLatin1String(t) + QStringLiteral("')");
    }

    /// Group 3; balco2020 names the journal's account column of the
    /// carried-over form in 2020, which binds only the first alternative.
    QString vinculado(const Colunas& c, const QString& balco2020 = QString()) const
    {
        const QString fs = c.col("FONTE_STN");
        const QString f12 = c.funcao("12");
        const QString sub = c.subfuncao();
        if (m_ano <= 2019)
            return QStringLiteral("(%1 AND %2)").arg(f12, like(fs, kEnsinoVinculado));
        // In 2020 three alternatives are joined: the linked sources, source 1.111 in subfunctions
        // that the own-resource groups do not take, and 1.001 marked 'ED'. Subfunctions 361, 365,
        // 366, 367, 368 and 122 are left out because infantil and fundamental already cover them.
        if (m_ano == 2020) {
            QString primeira = QStringLiteral("(%1 AND %2)").arg(f12, like(fs, kEnsinoVinculado));
            // The account test goes inside the first alternative. Around the whole condition it
            // would also restrict the other two.
            if (!balco2020.isEmpty())
                primeira = QStringLiteral("(%1 LIKE '3211%' AND %2 AND %3)").arg(balco2020, f12, like(fs, kEnsinoVinculado));
            return QStringLiteral("(%1 OR (%2 AND %3 NOT IN ('361','365','366','367','368','122') AND %4) OR (%5 AND %6 = 'ED'))")
                .arg(primeira, f12, sub, like(fs, {QStringLiteral("1.111")}), like(fs, {QStringLiteral("1.001")}),
                     c.col("TIPO_MSC"));
        }
        QString fontes;
        // Both branches add the general source to the linked ones when nothing marks it for a
        // purpose: 001 with TIPO_MSC null or 'N' in 2021, 500 with a null or zero complement from
        // 2022.
        if (m_ano == 2021)
            fontes = QStringLiteral("(%1 or (%2 AND COALESCE(%3,'N') = 'N'))")
                         .arg(like(fs, kEnsinoVinculado), like(fs, {QStringLiteral("_.001")}), c.col("TIPO_MSC"));
        else
            fontes = QStringLiteral("(%1 or (%2 AND COALESCE(%3,0) = 0))")
                         .arg(like(fs, {QStringLiteral("_.550"), QStringLiteral("_.551"), QStringLiteral("_.552"),
                                        QStringLiteral("_.553"), QStringLiteral("_.569"), QStringLiteral("_.570"),
                                        QStringLiteral("_.571"), QStringLiteral("_.572"), QStringLiteral("_.573"),
                                        QStringLiteral("_.574"), QStringLiteral("_.575"), QStringLiteral("_.576"),
                                        QStringLiteral("_.599")}),
                              like(fs, {QStringLiteral("_.500")}), c.col("COMPFR_STN"));
        // The source test %4 binds the first alternative alone; the other two go by function,
        // subfunction and, in the last one, TIPO_QURM. Subfunctions 122 and 306 appear twice and
        // are told apart by TIPO_QURM: basic education in the first, EM, ES or EP in the last.
        return QStringLiteral("((%1 AND %2 IN ('365','367','368','122','306') AND %3 IN ('CR', 'PE', 'EF') AND %4) OR "
                              "(%1 AND %2 IN ('362','363','364')) OR (%1 AND %2 IN ('122','306') AND %3 IN ('EM', 'ES', 'EP')))")
            .arg(f12, sub, c.col("TIPO_QURM"), fontes);
    }

    // The health twin of proprios: sources 211 and 001 with the mark 'SD' up to 2021, then 1.500
    // with complement 1002, all within function 10.
    QString saudeProprios(const Colunas& c) const
    {
        const QString fs = c.col("fonte_stn");
        QString s;
        if (m_ano >= 2022)
            s = QStringLiteral("(%1 like '1.500%' AND COALESCE(%2,0) = 1002)").arg(fs, c.col("COMPFR_STN"));
        else {
            // As in proprios, "2." stops matching from 2020; saudeVinculado takes 2.211 and the
            // marked 2.001 from that year.
            const QString p = m_ano <= 2019 ? QStringLiteral("_.") : QStringLiteral("1.");
            s = QStringLiteral("(%1 or (%2 and %3 = 'SD'))")
                    .arg(like(fs, {p + QStringLiteral("211")}), like(fs, {p + QStringLiteral("001")}), c.col("tipo_msc"));
        }
        return QStringLiteral("(%1 and %2)").arg(c.funcao("10"), s);
    }

    QString saudeVinculado(const Colunas& c) const
    {
        const QString fs = c.col("fonte_stn");
        QString h;
        const QStringList ate2019 = {QStringLiteral("_.212"), QStringLiteral("_.213"), QStringLiteral("_.214"),
                                     QStringLiteral("_.215"), QStringLiteral("_.220"), QStringLiteral("_.230"),
                                     QStringLiteral("_.240"), QStringLiteral("_.250"), QStringLiteral("_.290")};
        if (m_ano <= 2019)
            h = like(fs, ate2019);
        else if (m_ano <= 2021) {
            // In 2020 and 2021 source 001 enters in two ways that do not overlap: with any first
            // digit when TIPO_MSC is null or 'N', and as 2.001 when it is 'SD'. 1.001 with 'SD' is
            // left to saudeProprios.
            QStringList partes = {like(fs, ate2019),
                                  QStringLiteral("(%1 and coalesce(%2, 'N') = 'N')").arg(like(fs, {QStringLiteral("_.001")}), c.col("tipo_msc")),
                                  like(fs, {QStringLiteral("2.211")})};
            // Source 560 belongs to the current form alone, so the same group differs between the
            // two aliases here beyond the column names.
            if (!c.restos)
                partes.append(like(fs, {QStringLiteral("_.560")}));
            partes.append(QStringLiteral("(%1 and coalesce(%2, 'N') = 'SD')").arg(like(fs, {QStringLiteral("2.001")}), c.col("tipo_msc")));
            h = QLatin1Char('(') + partes.join(QStringLiteral(" or ")) + QLatin1Char(')');
        } else {
            // Source 500 is divided by complement: none at all comes here, 1.500 with 1002 goes to
            // saudeProprios and 2.500 with 1002 comes here. The marker %4 stands twice for the one
            // complement column.
            h = QStringLiteral("(%1 or (%2 and coalesce(%4, 0) = 0) or (%3 and coalesce(%4, 0) = 1002))")
                    .arg(like(fs, {QStringLiteral("_.600"), QStringLiteral("_.601"), QStringLiteral("_.602"),
                                   QStringLiteral("_.603"), QStringLiteral("_.621"), QStringLiteral("_.622"),
                                   QStringLiteral("_.631"), QStringLiteral("_.632"), QStringLiteral("_.633"),
                                   QStringLiteral("_.634"), QStringLiteral("_.635"), QStringLiteral("_.636"),
                                   QStringLiteral("_.659"), QStringLiteral("_.707")}),
                         like(fs, {QStringLiteral("_.500")}), like(fs, {QStringLiteral("2.500")}), c.col("COMPFR_STN"));
        }
        return QStringLiteral("(%1 and %2)").arg(c.funcao("10"), h);
    }

    QString naoVinculado(const Colunas& c) const
    {
        const QString fs = c.col("fonte_stn");
        // Markers %1 and %2 stand together without a separator because funcaoDefinida either ends
        // in " and " or is empty. The complement is compared as text here, with '0' in place of
        // null.
        if (m_ano >= 2022)
            return QStringLiteral("(%1%2 and coalesce(%3, '0') = '0')")
                .arg(c.funcaoDefinida(),
                     like(fs, {QStringLiteral("_.500"), QStringLiteral("_.501"), QStringLiteral("_.880")}),
                     c.col("compfr_stn"));
        return QStringLiteral("(%1%2 and coalesce(%3, 'N') = 'N')")
            .arg(c.funcaoDefinida(), like(fs, {QStringLiteral("_.001"), QStringLiteral("_.090"), QStringLiteral("_.910")}),
                 c.col("tipo_msc"));
    }

    /// The current form of a group (groups 0 to 15 but 10) on c.
    QString forma(int g, const Colunas& c) const
    {
        // The same switch serves both aliases, as formaRestos calls it with the carried-over
        // columns. Groups 2 and 9 change to fundamental2022 from 2022, while group 6 keeps
        // fundamental in every year. Group 10 is absent because grupo answers it earlier.
        switch (g) {
        case 0: return QStringLiteral("(%1 AND %2 AND %3)").arg(infantil(c), tipo(c, "CR"), proprios(c));
        case 1: return QStringLiteral("(%1 AND %2 AND %3)").arg(infantil(c), tipo(c, "PE"), proprios(c));
        case 2:
            return QStringLiteral("(%1 AND %2)").arg(m_ano >= 2022 ? fundamental2022(c) : fundamental(c), proprios(c));
        case 3: return vinculado(c);
        case 4: return QStringLiteral("(%1 AND %2 AND %3)").arg(infantil(c), tipo(c, "CR"), professores(c));
        case 5: return QStringLiteral("(%1 AND %2 AND %3)").arg(infantil(c), tipo(c, "PE"), professores(c));
        case 6: return QStringLiteral("(%1 AND %2)").arg(fundamental(c), professores(c));
        case 7: return QStringLiteral("(%1 AND %2 AND %3)").arg(infantil(c), tipo(c, "CR"), outros(c));
        case 8: return QStringLiteral("(%1 AND %2 AND %3)").arg(infantil(c), tipo(c, "PE"), outros(c));
        case 9:
            return QStringLiteral("(%1 AND %2)").arg(m_ano >= 2022 ? fundamental2022(c) : fundamental(c), outros(c));
        case 11: return saudeProprios(c);
        case 12: return saudeVinculado(c);
        case 13: return naoVinculado(c);
        case 14: return QStringLiteral("(%1%2 = '3110')").arg(c.funcaoDefinida(), c.col("compfr_stn"));
        case 15: return QStringLiteral("(%1%2 = '3120')").arg(c.funcaoDefinida(), c.col("compfr_stn"));
        default: return QString();
        }
    }

    /// The carried-over form of a group on r (n names the journal's BALCO).
    QString formaRestos(int g, const QString& n, const QString& r) const
    {
        // From here on the building blocks read CFPRO_ANT, and function and subfunction are cut
        // out of it.
        const Colunas c{r, true};
        // without the current alias the journal's column goes unqualified:
        // a bare ".BALCO" would not run
        const QString colBalco = n.trimmed().isEmpty() ? QStringLiteral("BALCO") : n + QStringLiteral(".BALCO");
        const QString balco = QStringLiteral("(%1 LIKE '3211%')").arg(colBalco);
        // The account test of group 3 depends on the year: up to 2019 the code falls through and
        // it covers the whole condition, in 2020 it goes into the first alternative, and from 2021
        // there is none.
        if (g == 3) {
            if (m_ano == 2020)
                return vinculado(c, colBalco);
            if (m_ano > 2020)
                return vinculado(c);
        }
        // From 2022 these two groups ask for 'EF' on every subfunction, 12.361 included, which
        // fundamental2022 lets through without it. The values follow proprios for group 2 (500
        // with 1001) and outros for group 9 (54 with 0).
        if ((g == 2 || g == 9) && m_ano >= 2022) {
            const QString fonte = g == 2 ? QStringLiteral("_.500") : QStringLiteral("_.54");
            const QString comp = g == 2 ? QStringLiteral("1001") : QStringLiteral("0");
            return QStringLiteral("(%1 AND %2 AND %3 AND %4.TIPO_QURM = 'EF' AND COALESCE(%4.COMPFR_STN,0) = %5)")
                .arg(balco,
                     like(c.cfpro(), {QStringLiteral("12.361"), QStringLiteral("12.366"), QStringLiteral("12.367"),
                                      QStringLiteral("12.368"), QStringLiteral("12.122")}),
                     like(c.col("FONTE_STN"), {fonte}), r, comp);
        }
        const QString f = forma(g, c);
        // Without this return an empty form would give "(... AND )", which is not valid SQL.
        if (f.isEmpty())
            return f;
        return QStringLiteral("(%1 AND %2)").arg(balco, f);
    }

    // Takes both aliases at once, since MT and RS may merge them into a single value. Within this
    // class the name hides the free covid function, which has other rules.
    QString covid(const QString& n, const QString& r) const
    {
        const bool temN = !n.trimmed().isEmpty();
        const bool temR = !r.trimmed().isEmpty();
        if (m_estado == QStringLiteral("MT")) {
            if (!temN && !temR)
                return QString();
            QString fonro;
            // With both aliases the carried-over FONRO comes first and the current one fills in
            // where it is null.
            if (temN && temR)
                fonro = QStringLiteral("coalesce(%1.FONRO,%2.FONRO)").arg(r, n);
            else
                fonro = (temR ? r : n) + QStringLiteral(".FONRO");
            // Codes 72000 to 76000 count by themselves, whereas 77000 and 80000 also need a row in
            // fonro marked COVID19. The expression built above is inserted at each %1, so it must
            // stay usable inside the subquery.
            QString c = QStringLiteral("((%1 IN (72000,73000,74000,75000,76000)) or (%1 IN (77000,80000) and "
                                       "exists(select first 1 xf.fonro from fonro xf where xf.fonro = %1 and "
                                       "xf.filtropadrao = 'COVID19')))")
                            .arg(fonro);
            // The evcodigo test is added for MT when the carried-over alias stands alone; with
            // both aliases the FONRO test decides.
            if (temR && !temN)
                c = QStringLiteral("(%1 or %2)").arg(c, evcodigo(r));
            return c;
        }
        // For RS it is the other way round: evcodigo joins in when both aliases are given, and a
        // single alias goes by FONRO alone.
        if (m_estado == QStringLiteral("RS")) {
            if (temN && temR)
                return QStringLiteral("((coalesce(%1.FONRO,%2.FONRO) IN (3140,3150,3160)) or %3)").arg(r, n, evcodigo(r));
            if (temR)
                return QStringLiteral("(%1.FONRO IN (3140,3150,3160) )").arg(r);
            if (temN)
                return QStringLiteral("(%1.FONRO IN (3140,3150,3160) )").arg(n);
            return QString();
        }
        // For the remaining states the carried-over alias takes precedence: when it is given, the
        // current alias is not tested at all.
        if (temR) {
            if (m_estado == QStringLiteral("SP"))
                return QStringLiteral("(%1 OR (%2.vingrupo = '312') OR %3)").arg(vincodigo(r), r, evcodigo(r));
            if (m_estado == QStringLiteral("RN"))
                return QStringLiteral("(%1 OR (%2.foncodigo = '919') or %3)").arg(vincodigo(r), r, evcodigo(r));
            return QStringLiteral("(%1 or %2)").arg(vincodigo(r), evcodigo(r));
        }
        if (m_estado == QStringLiteral("SP"))
            return QStringLiteral("(%1 OR (%2.vingrupo = '312'))").arg(vincodigo(n), n);
        if (m_estado == QStringLiteral("RN"))
            return QStringLiteral("(%1 OR (%2.FONCODIGO = '919'))").arg(vincodigo(n), n);
        return vincodigo(n);
    }

    QString grupo(int g, const QString& n, const QString& r) const
    {
        if (g < 0 || g > 15)
            return QString();
        // Group 10 must leave before the split below, because its condition may combine both
        // aliases.
        if (g == 10)
            return covid(n, r);
        // Each alias that is not blank adds its own form, so a row passes through either one. Two
        // blank aliases give an empty text, which embrulha drops. The OR has no parentheses of its
        // own here; embrulha adds them around the final text.
        QStringList partes;
        if (!n.trimmed().isEmpty())
            partes.append(forma(g, Colunas{n, false}));
        if (!r.trimmed().isEmpty())
            partes.append(formaRestos(g, n, r));
        return partes.join(QStringLiteral(" OR "));
    }

private:
    QString m_estado;
    int m_ano;
};

} // namespace

QString TPCASP::FiltroGrupoCovidEmenda(const QString& alias, quint8 grupoOuModo, QObject* lista)
{
    const int ano = anoGrupo(FExercicio);
    const QString n = alias;
    // The case numbers are the rows of the list filled below, so captions and cases must keep the
    // same order.
    const auto condicao = [&](int g) -> QString {
        switch (g) {
        case 0: return covid(FEstado, ano, n);
        case 1: return QStringLiteral("(%1.compfr_stn = '3110')").arg(n);
        case 2: return QStringLiteral("(%1.compfr_stn = '3120')").arg(n);
        default: return QString();
        }
    };
    // Values 0 to 2 name a group, 3 reads the ticks and 4 fills the list. Any other value reaches
    // the default case and gives an empty filter.
    if (grupoOuModo == 4) {
        carregaLista(lista, {QStringLiteral("COVID-19"), QStringLiteral("Transf.União Emenda Parlam. individual"),
                             QStringLiteral("Transf.União Emenda Parlam. bancada")});
        return QString();
    }
    if (grupoOuModo == 3)
        return embrulha(marcados(lista, condicao));
    return embrulha({condicao(grupoOuModo)});
}

QString TPCASP::FiltroGrupoFonte(const QString& alias, quint8 grupoOuModo, QObject* lista)
{
    const int ano = anoGrupo(FExercicio);
    const QString n = alias;
    const auto fs = n + QStringLiteral(".FONTE_STN");
    // This family works on a single alias and tests no function or subfunction, so its groups are
    // wider than those of the same name in FiltroRecurso. The case numbers are the rows of the
    // list filled below.
    const auto condicao = [&](int g) -> QString {
        switch (g) {
        case 0:
            if (ano >= 2022)
                return QStringLiteral("(%1.FONTE_STN LIKE '_.500%' AND %1.COMPFR_STN = '1001')").arg(n);
            // Any first digit passes up to 2021, unlike FiltroRecurso::proprios, which asks for
            // "1." in 2020 and 2021.
            return QStringLiteral("(%1 OR (%2 AND %3.TIPO_MSC = 'ED'))")
                .arg(like(fs, {QStringLiteral("_.111")}), like(fs, {QStringLiteral("_.001")}), n);
        case 1:
            if (ano >= 2022)
                return like(fs, {QStringLiteral("_.550"), QStringLiteral("_.551"), QStringLiteral("_.552"),
                                 QStringLiteral("_.553"), QStringLiteral("_.569"), QStringLiteral("_.570"),
                                 QStringLiteral("_.571"), QStringLiteral("_.572"), QStringLiteral("_.574"),
                                 QStringLiteral("_.573"), QStringLiteral("_.599")});
            return like(fs, kEnsinoVinculado);
        case 2:
            // Groups 2 and 3 divide the sources that begin with 54 by complement: 1070 here, null
            // or zero in the next case. Up to 2021 the lists of magisterio and fundebOutros divide
            // them.
            if (ano >= 2022)
                return QStringLiteral("(%1.FONTE_STN LIKE '_.54%' AND %1.COMPFR_STN = '1070')").arg(n);
            return like(fs, magisterio(ano));
        case 3:
            if (ano >= 2022)
                return QStringLiteral("(%1.FONTE_STN LIKE '_.54%' AND COALESCE(%1.COMPFR_STN,0) = 0)").arg(n);
            return like(fs, fundebOutros(ano));
        case 4: {
            // this family applies the state's own source lists whatever the alias
            QString c;
            if (FEstado == QStringLiteral("MT"))
                c = QStringLiteral("(%1.FONRO in (72000,73000,74000,75000,76000,77000,80000))").arg(n);
            else if (FEstado == QStringLiteral("RS"))
                c = QStringLiteral("(%1.FONRO in (3140,3150,3160))").arg(n);
            else if (FEstado == QStringLiteral("SP"))
                c = QStringLiteral("(%1 OR (%2.VINGRUPO = '312'))").arg(vincodigo(n), n);
            else if (FEstado == QStringLiteral("RN"))
                c = QStringLiteral("(%1 OR (%2.FONCODIGO = '919'))").arg(vincodigo(n), n);
            else
                c = vincodigo(n);
            // The state condition is kept whole as %1, and from 2022 sources 602 and 603 count
            // whatever the state.
            if (ano >= 2022)
                c = QStringLiteral("((%1) OR %2.FONTE_STN LIKE '_.602%' OR %2.FONTE_STN LIKE '_.603%' )").arg(c, n);
            return c;
        }
        case 5:
            if (ano >= 2022)
                return QStringLiteral("(%1.FONTE_STN LIKE '1.500%' AND COALESCE(%1.COMPFR_STN,0) = 1002)").arg(n);
            {
                // In 2019 source 2.211 still counts as own health resources; from 2020 it moves to
                // the next group, which adds 2.211 and the marked 2.001.
                const QString p = ano <= 2019 ? QStringLiteral("_.") : QStringLiteral("1.");
                return QStringLiteral("(%1 or (%2 and %3.tipo_msc = 'SD'))")
                    .arg(like(n + QStringLiteral(".fonte_stn"), {p + QStringLiteral("211")}),
                         like(n + QStringLiteral(".fonte_stn"), {p + QStringLiteral("001")}), n);
            }
        case 6: {
            const QString f = n + QStringLiteral(".fonte_stn");
            // From 2022 source 500 enters this group only as 2.500 with complement 1002; 1.500
            // with the same complement belongs to group 5.
            if (ano >= 2022)
                return QStringLiteral("(%1 or (%2 and coalesce(%3.COMPFR_STN, '0') = '1002'))")
                    .arg(like(f, {QStringLiteral("_.622"), QStringLiteral("_.621"), QStringLiteral("_.600"),
                                  QStringLiteral("_.601"), QStringLiteral("_.631"), QStringLiteral("_.632"),
                                  QStringLiteral("_.633"), QStringLiteral("_.634"), QStringLiteral("_.635"),
                                  QStringLiteral("_.659"), QStringLiteral("_.707")}),
                         like(f, {QStringLiteral("2.500")}), n);
            const QString base = like(f, {QStringLiteral("_.212"), QStringLiteral("_.213"), QStringLiteral("_.214"),
                                          QStringLiteral("_.215"), QStringLiteral("_.220"), QStringLiteral("_.230"),
                                          QStringLiteral("_.240"), QStringLiteral("_.250"), QStringLiteral("_.290")});
            if (ano <= 2019)
                return base;
            return QStringLiteral("(%1 or %2 or %3 or (%4 and coalesce(%5.tipo_msc, 'N') = 'SD'))")
                .arg(base, like(f, {QStringLiteral("2.211")}), like(f, {QStringLiteral("_.560")}),
                     like(f, {QStringLiteral("2.001")}), n);
        }
        case 7: {
            const QString f = n + QStringLiteral(".fonte_stn");
            // The test on CONTA stands where FiltroRecurso::naoVinculado asks for FUNCAO, so the
            // alias must have that column. A null complement counts as '0' and a null tipo_msc as
            // 'N', which keeps unmarked rows in the group.
            if (ano >= 2022)
                return QStringLiteral("(%1.CONTA IS NOT NULL and %2 and coalesce(%1.compfr_stn, '0') = '0')")
                    .arg(n, like(f, {QStringLiteral("_.500"), QStringLiteral("_.501"), QStringLiteral("_.880")}));
            return QStringLiteral("(%1.CONTA IS NOT NULL and %2 and coalesce(%1.tipo_msc, 'N') = 'N')")
                .arg(n, like(f, {QStringLiteral("_.001"), QStringLiteral("_.090"), QStringLiteral("_.910")}));
        }
        default: return QString();
        }
    };
    // Values 0 to 7 name a group, 8 reads the ticks and 9 fills the list; anything higher gives an
    // empty filter.
    if (grupoOuModo == 9) {
        carregaLista(lista, {QStringLiteral("Ensino R.Próprios (25%)"), QStringLiteral("Ensino Vinculado (100%)"),
                             QStringLiteral("Fundeb Magistério"), QStringLiteral("Fundeb Outros"),
                             QStringLiteral("COVID-19"), QStringLiteral("Saúde R.Próprios (15%)"),
                             QStringLiteral("Saúde Vínculado (100%)"), QStringLiteral("Recurso não Vinculado")});
        return QString();
    }
    if (grupoOuModo == 8)
        return embrulha(marcados(lista, condicao));
    return embrulha({condicao(grupoOuModo)});
}

QString TPCASP::FiltroGrupoRecurso(const QString& alias, const QString& aliasRestos, TGrupoRecurso grupoOuModo,
                                   QObject* lista)
{
    const FiltroRecurso filtro(FEstado, anoGrupo(FExercicio));
    // Both list forms and the single group go through this one call, so they cannot differ in
    // their conditions.
    const auto condicao = [&](int g) { return filtro.grupo(g, alias, aliasRestos); };
    if (grupoOuModo == TGrupoRecurso::grCarregarLista) {
        QStringList legendas;
        // Ordinals without a caption are skipped. marcados reads rows as group numbers, so the
        // captions must run from 0 without a gap, or every later row would stand for the wrong
        // group.
        for (int i = 0; i <= int(TGrupoRecurso::grCarregarLista); ++i) {
            const QString l = GrupoRecursoToStr(TGrupoRecurso(i));
            if (!l.isEmpty())
                legendas.append(l);
        }
        carregaLista(lista, legendas);
        return QString();
    }
    if (grupoOuModo == TGrupoRecurso::grMarcados) {
        // TListaGrupos has no Q_OBJECT, so qobject_cast could not tell it from a plain QObject;
        // dynamic_cast can. Any other object, or null, goes on to marcados.
        if (auto* inteiros = dynamic_cast<TListaGrupos*>(lista)) {
            const QList<int> copia = inteiros->grupos;
            QStringList out;
            // The list holds group ordinals, not row numbers. One without a caption is left out,
            // and a repeated one merely repeats its condition in the OR, which selects the same
            // rows.
            for (int g : copia)
                if (!GrupoRecursoToStr(TGrupoRecurso(g)).isEmpty())
                    out.append(condicao(g));
            return embrulha(out);
        }
        return embrulha(marcados(lista, condicao));
    }
    return embrulha({condicao(int(grupoOuModo))});
}
