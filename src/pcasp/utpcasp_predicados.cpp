// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Month movement, the complement-code pick lists and small predicates of the
// chart-of-accounts service.
#include "utpcasp.h"

#include "modelodataset.h"
#include "pacotedados.h"
#include "valor.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Decides, from the exercise year in FExercicio, whether a month has movement, which complement
// codes a funding source offers, and a few yes/no rules. Both pick-list methods go through
// carregaComplemento: it strips the dots from the source, lets a lambda with the year's rules fill
// a ListaComplemento, then has preencheAlvo put the result in the widget. The returned bool says
// whether the source calls for specific codes, not whether the list has entries. SQL runs through
// FDataAccess, and none of these methods assigns a member of the service.
int anoPredicado(const QString& exercicio)
{
    return Valor(exercicio, TipoCampo::Texto, QString()).inteiro();
}

QString semPontos(const QString& s)
{
    // remove edits the string in place, so it works on a copy; "1.500.0000" gives "15000000".
    return QString(s).remove(QLatin1Char('.'));
}

// Stricter than semPontos: blanks, hyphens and letters go too, so "1715.50-1" gives "1715501".
// isDigit also accepts decimal digits of other scripts.
QString somenteDigitos(const QString& s)
{
    QString out;
    for (const QChar c : s)
        if (c.isDigit())
            out.append(c);
    return out;
}

// A code without a case here gives an empty caption, and adiciona still appends it. A code new to
// the 2022 rules therefore needs its case first, or the user sees a blank entry.
QString legenda2022(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("0000-Não se Aplica");
    case 1001: return QStringLiteral("1001-Identificação das despesas com manutenção e desenvolvimento do ensino");
    case 1002: return QStringLiteral("1002-Identificação das despesas com ações e serviços públicos de saúde");
    case 1070:
        return QStringLiteral("1070-Identificação do percentual aplicado no pagamento da remuneração dos profissionais "
                              "da educação básica em efetivo exercício");
    case 1111: return QStringLiteral("1111-Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)");
    case 1121: return QStringLiteral("1121-Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)");
    case 1122: return QStringLiteral("1122-Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano Previdenciário)");
    case 1123:
        return QStringLiteral("1123-Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano Previdenciário)");
    case 1124:
        return QStringLiteral("1124-Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano Previdenciário)");
    case 1125:
        return QStringLiteral("1125-Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em "
                              "Capitalização (Plano Previdenciário)");
    case 1131: return QStringLiteral("1131-Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano Previdenciário)");
    case 1132:
        return QStringLiteral("1132-Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano Previdenciário)");
    case 1141: return QStringLiteral("1141-Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano Previdenciário)");
    case 1151: return QStringLiteral("1151-Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano Previdenciário)");
    case 2111: return QStringLiteral("2111-Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)");
    case 2121: return QStringLiteral("2121-Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)");
    case 2122: return QStringLiteral("2122-Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)");
    case 2123:
        return QStringLiteral("2123-Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano Financeiro)");
    case 2124:
        return QStringLiteral("2124-Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano Financeiro)");
    case 2125:
        return QStringLiteral("2125-Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em "
                              "Repartição (Plano Financeiro)");
    case 2131: return QStringLiteral("2131-Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)");
    case 2132: return QStringLiteral("2132-Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano Financeiro)");
    case 2141: return QStringLiteral("2141-Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)");
    case 2151: return QStringLiteral("2151-Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)");
    case 3110: return QStringLiteral("3110-Transf.União Emenda Parlam. individual");
    case 3120: return QStringLiteral("3120-Transf.União Emenda Parlam. bancada");
    default: return QString();
    }
}

// Knows fewer codes than legenda2022 and words some differently: 1111 is a "Plano Previdênciario"
// here. 1001, 1070 or 1122 would come back empty, so the rules for years before 2022 must keep to
// the codes listed.
QString legendaAnterior(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("0000-Não se Aplica");
    case 1111: return QStringLiteral("1111-Plano Previdênciario - Poder Executivo");
    case 1121: return QStringLiteral("1121-Plano Previdênciario - Poder Legislativo");
    case 1123: return QStringLiteral("1123-Plano Previdênciario - Tribunal de Contas dos Municípios");
    case 2111: return QStringLiteral("2111-Plano Financeiro - Poder Executivo");
    case 2121: return QStringLiteral("2121-Plano Financeiro - Poder Legislativo");
    case 2123: return QStringLiteral("2123-Plano Financeiro - Tribunal de Contas dos Municípios");
    case 3110: return QStringLiteral("3110-Transf.União Emenda Parlam. individual");
    case 3120: return QStringLiteral("3120-Transf.União Emenda Parlam. bancada");
    default: return QString();
    }
}

/// The captions and stored codes offered, in order.
struct ListaComplemento {
    // Entry i here describes entry i of codigos. preencheAlvo pairs them by index, so the two
    // lists must grow together, which the single-code adiciona takes care of.
    QStringList legendas;
    QList<int> codigos;
    void adiciona(int codigo, bool padrao2022)
    {
        legendas.append(padrao2022 ? legenda2022(codigo) : legendaAnterior(codigo));
        codigos.append(codigo);
    }
    // The parameter hides the member list of the same name. The order given is the order shown:
    // {1111, 1121, 1123, 0} puts "Não se Aplica" last.
    void adiciona(std::initializer_list<int> codigos, bool padrao2022)
    {
        for (int c : codigos)
            adiciona(c, padrao2022);
    }
    /// A group of 2022 codes that the source calls for.
    void oferece(std::initializer_list<int> codigos)
    {
        adiciona(codigos, true);
        especifica = true;
    }
    // Becomes the result of carregaComplemento. Adding a code does not set it by itself: oferece
    // does, and the rules for years before 2022 set it directly.
    bool especifica = false;
};

/// Puts the lists into a combo box (captions shown, codes as item data) or
/// into the pick list of a data grid's first COMPFR_STN column (captions
/// only); anything else is left alone.
void preencheAlvo(QObject* alvo, const ListaComplemento& l)
{
    if (auto* combo = qobject_cast<QComboBox*>(alvo)) {
        // Clearing first makes a second call, for another source, replace the old entries instead
        // of adding to them.
        combo->clear();
        // The item data is text without leading zeros: code 0 is stored as "0" although its
        // caption starts with "0000". A lookup by data has to use that form.
        for (int i = 0; i < l.legendas.size(); ++i)
            combo->addItem(l.legendas[i], QString::number(l.codigos[i]));
        return;
    }
    // A null target or another kind of object ends with modelo null. So does a grid whose own
    // model is a proxy, since the cast looks at the model set on the view and not at a source
    // behind it.
    auto* grade = qobject_cast<QAbstractItemView*>(alvo);
    auto* modelo = grade ? qobject_cast<ModeloDataSet*>(grade->model()) : nullptr;
    if (!modelo)
        return;
    for (int c = 0; c < modelo->columnCount(); ++c)
        if (modelo->campoDaColuna(c).toUpper() == QLatin1String("COMPFR_STN")) {
            modelo->setListaEscolha(c, l.legendas);
            return;
        }
}

/// Fills the list from regras, given the source code without its dots;
/// returns whether the source calls for specific complements. An empty
/// source or any error gives false and leaves the list as it was.
bool carregaComplemento(QObject* lista, const QString& fonte, const std::function<void(const QString&, ListaComplemento&)>& regras)
{
    try {
        const QString s = semPontos(fonte);
        // This test comes before the widget is touched, which is what keeps the old entries for an
        // empty source. A source made only of dots also counts as empty here.
        if (s.trimmed().isEmpty())
            return false;
        ListaComplemento l;
        // The rules write to a local list, so an exception thrown by them leaves the widget
        // unchanged.
        regras(s, l);
        // Runs even when the rules added nothing, and a combo box is then left empty. This differs
        // from an empty source, which keeps the previous entries.
        preencheAlvo(lista, l);
        return l.especifica;
    } catch (...) {
        return false;
    }
}

// Compares the whole text exactly: "50" or "0500" does not match "500".
bool umDe(const QString& numero, std::initializer_list<const char*> valores)
{
    for (const char* v : valores)
        if (numero == QLatin1String(v))
            return true;
    return false;
}

} // namespace

// Month 0 asks about the opening and looks at the companies themselves; months 1 to 12 look for
// postings and stop at the first query that finds one.
bool TPCASP::PossuiMovimentoMes(quint8 mes, const QString& empresa)
{
    // 13 and 14 are the closing months, without movement of their own; no
    // month comes after them
    if (mes > 12)
        return false;
    const QDate inicio(anoPredicado(FExercicio), 1, 1);
    Parametros parametros{{QStringLiteral("inicio"), inicio}, {QStringLiteral("mes"), int(mes)}};
    // A blank company means all companies. This flag controls both the parameter and the SQL
    // condition, so :empresa is defined exactly when a query names it.
    const bool porEmpresa = !empresa.trimmed().isEmpty();
    if (porEmpresa)
        parametros.definir(QStringLiteral("empresa"), empresa);
    // The company column sits in a different table in each query, hence the alias. The leading
    // "and" and the trailing space let the condition stand in the middle or at the end of a where
    // clause.
    const auto filtro = [&](const char* alias) -> QString {
        if (!porEmpresa)
            return QString();
        return QStringLiteral("and %1.empresa = :empresa ").arg(QLatin1String(alias));
    };
    const auto temLinha = [&](const QString& sql) {
        return !FDataAccess->ConsultaEntidade(sql, parametros).linhas.isEmpty();
    };
    // Missing data counts in the company's favour: a null abertura_diario reads as 'S', and null
    // dates do not exclude it. For 2023, a company with data_ext 2022-12-31 or data_inicio
    // 2023-01-02 is left out, while one that starts on 2023-01-01 is accepted.
    if (mes == 0)
        return temLinha(QStringLiteral("select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S' "
                                       "and (cast(a.data_ext as date) >= :inicio or a.data_ext is null) "
                                       "and (cast(a.data_inicio as date) <= :inicio or a.data_inicio is null) ")
                        + filtro("a"));
    // Amounts are cast to two decimals before the comparison with zero, so a remainder such as
    // 0.004 does not count as movement. Only the first query uses :inicio, and strictly: an entry
    // at the very start of January 1 does not match it.
    const QStringList consultas = {
        QStringLiteral("select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta and "
                       "b.contad = a.contad inner join descon c on c.conta = a.conta where a.dtlan > :inicio ")
            + filtro("c")
            + QStringLiteral("and (cast(a.debit as numeric(14,2)) > 0  or cast(a.credi as numeric(14,2)) > 0) "
                             "and extract(month from a.dtlan) = :mes"),
        QStringLiteral("select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
                       "and cast(a.vadem as numeric(14,2)) > 0 and extract(month from a.datae) = :mes ")
            + filtro("b"),
        QStringLiteral("select first 1 v.pkemp from viewliq v inner join despes a on a.pkemp = v.pkemp inner join desdis b "
                       "on b.ficha = a.ficha where b.extra = 'N' and cast(v.vadem as numeric(14,2)) > 0 and "
                       "extract(month from v.datae) = :mes ")
            + filtro("b"),
        QStringLiteral("select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
                       "and cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = :mes ")
            + filtro("b"),
        QStringLiteral("select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha where b.extra = 'N' "
                       "and cast(a.valor as numeric(14,2)) > 0 and extract(month from a.dtlan) = :mes ")
            + filtro("b"),
    };
    for (const QString& sql : consultas)
        if (temLinha(sql))
            return true;
    return false;
}

bool TPCASP::CarregaComplementoFonte(QObject* lista, const QString& fonte, const QString& tipo, const QString& funcao,
                                     const QString& receita)
{
    return carregaComplemento(lista, fonte, [&](const QString& s, ListaComplemento& l) {
        // The first digit of the source is skipped: "1.500.0000" arrives as "15000000" and gives
        // "500". A source of one digit gives an empty number, which matches none of the listed
        // ones.
        const QString numero = s.mid(1, 3);
        if (anoPredicado(FExercicio) >= 2022) {
            // Code 0 comes first from 2022 on and leaves especifica false. A source with no rule,
            // or a tipo other than "D" and "R", thus offers only "0000" and returns false.
            l.adiciona(0, true);
            if (tipo == QStringLiteral("D")) {
                // The tests that follow are separate ifs because their groups add up: source 500
                // with function "12" offers 0, 1001, 3110 and 3120, while with function "04" it
                // offers 0, 3110 and 3120.
                if (numero == QStringLiteral("500") && funcao.startsWith(QStringLiteral("12")))
                    l.oferece({1001});
                if (numero == QStringLiteral("500") && funcao.startsWith(QStringLiteral("10")))
                    l.oferece({1002});
                if (umDe(numero, {"540", "541", "542", "543"}))
                    l.oferece({1070});
                if (numero == QStringLiteral("800"))
                    l.oferece({1111, 1121});
                if (numero == QStringLiteral("801"))
                    l.oferece({2111, 2121});
                if (umDe(numero, {"500", "501", "599", "659", "669", "706", "749", "799", "899"}))
                    l.oferece({3110, 3120});
            } else if (tipo == QStringLiteral("R")) {
                const QString digitosReceita = somenteDigitos(receita);
                const QString receitaSemPontos = semPontos(receita);
                // Needs both the revenue and the source to match, and 543 is not accepted here
                // although the expense rule takes it. "1.7.1.5.50" with source 540 offers 0 and
                // 1070.
                if ((digitosReceita.left(4) == QStringLiteral("1715") || digitosReceita.left(4) == QStringLiteral("1751"))
                    && umDe(somenteDigitos(numero), {"540", "541", "542"}))
                    l.oferece({1070});
                // This test and the next look at the revenue alone, whatever the source. No
                // revenue code can meet more than one of the three prefix tests.
                if (receitaSemPontos.left(8) == QStringLiteral("17199901")
                    || receitaSemPontos.left(8) == QStringLiteral("24199901"))
                    l.oferece({3110, 3120});
                if (receitaSemPontos.left(3) == QStringLiteral("111"))
                    l.oferece({1001, 1002});
            }
            // Keeps the rules for earlier years, below, from adding to this list.
            return;
        }
        // Set up front because adiciona does not set it; only the final else takes it back. The
        // first matching branch wins, and source number 970 reaches that else, giving an empty
        // list and false.
        l.especifica = true;
        if (numero == QStringLiteral("410"))
            l.adiciona({1111, 1121, 1123, 0}, false);
        else if (numero == QStringLiteral("420"))
            l.adiciona({2111, 2121, 2123, 0}, false);
        else if (numero == QStringLiteral("550"))
            l.adiciona(3110, false);
        else if (numero == QStringLiteral("940"))
            l.adiciona({0, 3110, 3120}, false);
        else if (FEstado == QStringLiteral("RS") && s.mid(1, 1) == QStringLiteral("2"))
            l.adiciona({0, 3110, 3120}, false);
        else if (numero.left(2) != QStringLiteral("97"))
            l.adiciona({0, 3110, 3120}, false);
        else
            l.especifica = false;
    });
}

// Chooses by source alone, so it offers everything the source may take: 500 gives both 1001 and
// 1002, which the expense rules above separate by function.
bool TPCASP::CarregaComplementoFonte2022(QObject* lista, const QString& fonte)
{
    return carregaComplemento(lista, fonte, [&](const QString& s, ListaComplemento& l) {
        // Leaves the list empty, so before 2022 a filled source empties the combo box and the
        // result is false.
        if (anoPredicado(FExercicio) < 2022)
            return;
        const QString numero = s.mid(1, 3);
        l.adiciona(0, true);
        if (numero == QStringLiteral("500"))
            l.oferece({1001, 1002});
        if (umDe(numero, {"540", "541", "542", "543"}))
            l.oferece({1070});
        if (numero == QStringLiteral("800"))
            l.oferece({1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151});
        if (numero == QStringLiteral("801"))
            l.oferece({2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151});
        if (umDe(numero, {"500", "501", "599", "659", "669", "706", "749", "799", "899"}))
            l.oferece({3110, 3120});
    });
}

QVariant TPCASP::TabelaCatecNacional()
{
    // FExercicio goes in as it is stored, without anoPredicado, and the cast gives the parameter a
    // text type for the comparison with ANO.
    const PacoteDados p = FDataAccess->ConsultaPCASP(
        QStringLiteral("select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = CAST(:ano AS VARCHAR(1000))"),
        {{QStringLiteral("ano"), FExercicio}});
    return QVariant(pacoteParaXml(p));
}

bool TPCASP::NaturezaMaterialConsumo(const QString& natureza)
{
    // Positions count without dots: "3.3.90.30.00" becomes "33903000", with modalidade "90" and
    // elemento "30", which gives true. A nature too short to hold an elemento gives false.
    const QString s = semPontos(natureza);
    const QString modalidade = s.mid(2, 2);
    const QString elemento = s.mid(4, 2);
    // Elemento 32 counts only for MT from 2020 on. With modalidade 71 it falls through to the last
    // test, which rejects it.
    if (elemento == QStringLiteral("32") && modalidade != QStringLiteral("71"))
        return FEstado == QStringLiteral("MT") && anoPredicado(FExercicio) >= 2020;
    return elemento == QStringLiteral("30") && modalidade != QStringLiteral("71");
}

// Looks at F_UF_PLANO, not at FEstado as the other rules do. The match is exact, so the state must
// be in upper case.
bool TPCASP::UtilizaPadrao2022()
{
    static const QStringList estados = {
        QStringLiteral("AL"), QStringLiteral("CE"), QStringLiteral("GO"), QStringLiteral("MG"), QStringLiteral("MS"),
        QStringLiteral("MT"), QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RO"), QStringLiteral("RR"),
        QStringLiteral("RS"), QStringLiteral("TO"), QStringLiteral("SP")};
    return anoPredicado(FExercicio) >= 2022 && estados.contains(F_UF_PLANO);
}
