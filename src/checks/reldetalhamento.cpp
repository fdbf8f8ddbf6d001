// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The report of missing and divergent funding data on revenue and expense
// fichas, extra-budget accounts and bank-account details. Before listing it
// fills what it can from the linked fichas: an account is filled only from
// fichas that agree, all of that filling is one unit of work, and each copy
// of a source detail is committed as it is made.
#include "verificacoes_cadastro.h"

#include "conexao.h"
#include "leituracodigos.h"
#include "query.h"

#include <functional>

namespace {

// Fills gaps first and lists what remains, so a field that could be copied from a linked ficha or
// account is not reported as missing. The filling of accounts runs in one transaction, revenue
// fichas before expense ones, with a shared list of refused accounts. The lists then run once for
// RECDIS and once for DESDIS, with the FONRO copy placed just before the check on that column.
// Divergent expense fichas also get advice from RetornaSolucaoDivergencia, which uses the separate
// query QAUX. The STN lists close the report from 2019 on.
const QString crlf = QStringLiteral("\r\n");

// Builds SQL text from a column name; it does not test a value. The outer parentheses let callers
// put NOT before it or join it with AND and OR, and a null column makes the whole condition true.
QString branco(const QString& coluna)
{
    return QStringLiteral("(%1 IS NULL OR TRIM(%1) = '')").arg(coluna);
}

// Serves the lists whose SELECT returns FICHA and EMPRESA; a new caller must name both columns.
QString linhaFicha(const Query& q)
{
    return QStringLiteral("Ficha n.º ") + q.campo(QStringLiteral("FICHA")).texto() + QStringLiteral(" --- Entidade: ")
        + q.campo(QStringLiteral("EMPRESA")).texto();
}

/// Runs the query and appends, when it returns rows, the header lines and one
/// line per row.
void listaConsulta(Query& q, QStringList& lista, const QString& sql, const Parametros& parametros,
                   const QStringList& cabecalho, const std::function<QString(const Query&)>& linha)
{
    // The query is shared by all lists, so it is closed and its parameters replaced before each
    // use. It stays open afterwards, until the next use or the final close.
    q.fechar();
    q.setSql(sql);
    q.parametros() = parametros;
    q.abrir();
    if (q.vazio())
        return;
    lista << cabecalho;
    for (q.primeiro(); !q.eof(); q.proximo())
        lista << linha(q);
}

} // namespace

/// Fills the empty source columns of each account that lacks a source part
/// from the fichas of tabela linked to it that have one. Those fichas must
/// agree: no column may hold two different non-empty values among them, so
/// the account never gets a mix that no ficha carries. An account whose
/// fichas disagree is not written: it joins recusadas (and is passed over by
/// later calls) and semAcordo names it with its fichas. The result does not
/// depend on the order the rows are stored in.
void TVerificacoesCadastro::PreencheExtraDasFichas(const QString& tabela, bool& houvePares, QStringList& recusadas,
                                                   QStringList& semAcordo)
{
    // Each name is used three ways: as the column to update and, with the prefix E_ or F_, as the
    // alias of the account's or the ficha's value. A new column therefore needs both aliases in
    // the SELECT.
    static const char* const colunas[] = {"FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO"};
    Query& q = qrxEntidade();
    q.fechar();
    // FONRO is filled along with the others but does not select an account: one that lacks only
    // FONRO is not picked here. The ORDER BY is required, since the loop below takes neighbouring
    // rows with the same account as one group.
    q.setSql(QStringLiteral(
                 "SELECT E.EMPRESA, E.EXTRA, F.FICHA, E.FONINDUSO AS E_FONINDUSO, E.FONGRUPO AS E_FONGRUPO,"
                 " E.FONCODIGO AS E_FONCODIGO, E.FONRO AS E_FONRO, F.FONINDUSO AS F_FONINDUSO,"
                 " F.FONGRUPO AS F_FONGRUPO, F.FONCODIGO AS F_FONCODIGO, F.FONRO AS F_FONRO"
                 " FROM %1 F JOIN EXTRA E ON E.EMPRESA = F.EMPRESA AND E.EXTRA = F.FICHA_EXTRA"
                 " WHERE (E.FONINDUSO IS NULL OR %2 OR %3)"
                 " AND (F.FONINDUSO IS NOT NULL OR NOT %4 OR NOT %5)"
                 " ORDER BY E.EMPRESA, E.EXTRA, F.FICHA")
                 .arg(tabela, branco(QStringLiteral("E.FONGRUPO")), branco(QStringLiteral("E.FONCODIGO")),
                      branco(QStringLiteral("F.FONGRUPO")), branco(QStringLiteral("F.FONCODIGO"))));
    q.abrir();
    // True when the query returned rows, even if all of their accounts turn out to be refused.
    houvePares = !q.vazio();
    // The rows are copied out so that the query can be closed before the updates change the table
    // it reads.
    const PacoteDados pares = q.pacote();
    q.fechar();
    const int iEmpresa = indiceCampo(pares.campos, QStringLiteral("EMPRESA"));
    const int iExtra = indiceCampo(pares.campos, QStringLiteral("EXTRA"));
    const int iFicha = indiceCampo(pares.campos, QStringLiteral("FICHA"));
    const QString tipo = tabela == QLatin1String("RECDIS") ? QStringLiteral("receita") : QStringLiteral("despesa");

    // the rows come grouped by account
    for (qsizetype inicio = 0; inicio < pares.linhas.size();) {
        const QVariantList& conta = pares.linhas.at(inicio);
        // The separator keeps keys apart: without it entity 1 with account 23 and entity 12 with
        // account 3 would both read 123.
        const QString chave = textoDeValor(conta.value(iEmpresa)) + u'|' + textoDeValor(conta.value(iExtra));
        // The group is the range from inicio up to but not including fim. Its first row always
        // matches its own key, so fim moves at least one row and the outer loop ends.
        qsizetype fim = inicio;
        while (fim < pares.linhas.size()
               && textoDeValor(pares.linhas.at(fim).value(iEmpresa)) + u'|'
                       + textoDeValor(pares.linhas.at(fim).value(iExtra))
                   == chave)
            ++fim;
        // Refused during an earlier call, for the other table. Filling it now from fichas that
        // agree among themselves would ignore that conflict.
        if (recusadas.contains(chave)) {
            inicio = fim;
            continue;
        }

        // each column's one value among the fichas, or none
        QList<QVariant> valores;
        // Values are compared as text and empty ones are passed over. FONCODIGO values 500, empty
        // and 500 give 500, while 500 and 501 clear the flag. One conflicting column refuses the
        // whole account, even when the account already has a value in that column.
        bool acordo = true;
        for (const char* coluna : colunas) {
            const int i = indiceCampo(pares.campos, QStringLiteral("F_") + QLatin1String(coluna));
            QVariant unico;
            for (qsizetype l = inicio; l < fim; ++l) {
                const QVariant v = pares.linhas.at(l).value(i);
                if (textoDeValor(v).isEmpty())
                    continue;
                if (textoDeValor(unico).isEmpty())
                    unico = v;
                else if (textoDeValor(unico) != textoDeValor(v))
                    acordo = false;
            }
            // Appended once for each entry of colunas and in the same order, empty or not, because
            // the update loop pairs the two by index.
            valores.append(unico);
        }

        if (!acordo) {
            // The key is kept for later calls, while the text below is only for the reader of the
            // report.
            recusadas.append(chave);
            QStringList fichas;
            for (qsizetype l = inicio; l < fim; ++l)
                fichas.append(textoDeValor(pares.linhas.at(l).value(iFicha)));
            // Names each ficha once, in ascending order from the query, should the join return it
            // more than once.
            fichas.removeDuplicates();
            semAcordo.append(QStringLiteral("Extra n.º ") + textoDeValor(conta.value(iExtra))
                             + QStringLiteral(" --- Entidade: ") + textoDeValor(conta.value(iEmpresa))
                             + QStringLiteral(" --- Fichas de ") + tipo + QStringLiteral(": ")
                             + fichas.join(QStringLiteral(", ")));
            inicio = fim;
            continue;
        }

        // Only a column that is empty on the account and has a value among the fichas is written,
        // so existing data is never replaced. The account's values come from the group's first
        // row, as they are the same in all its rows. The column name goes into the SQL text from
        // the fixed list; the values go in as parameters.
        for (qsizetype c = 0; c < valores.size(); ++c) {
            const QString coluna = QLatin1String(colunas[c]);
            const QVariant daConta = conta.value(indiceCampo(pares.campos, QStringLiteral("E_") + coluna));
            if (textoDeValor(daConta).isEmpty() && !textoDeValor(valores.at(c)).isEmpty())
                Conexao->executar(QStringLiteral("UPDATE EXTRA SET %1 = :valor WHERE EMPRESA = :empresa AND EXTRA = :extra")
                                      .arg(coluna),
                                  {{QStringLiteral("valor"), valores.at(c)},
                                   {QStringLiteral("empresa"), conta.value(iEmpresa)},
                                   {QStringLiteral("extra"), conta.value(iExtra)}});
        }
        inicio = fim;
    }
}

// Copies FONRO in whichever direction fills a gap: from the ficha to the account when the account
// has none, or from the account to its fichas when they have none. Pairs with a value on both
// sides are not selected, so a divergence is left for the report to show.
void TVerificacoesCadastro::CopiaFonroExtra(const QString& tabela)
{
    Query& q = qrxEntidade();
    q.fechar();
    // Takes budget fichas and those numbered 9000 or more, the same range that the lists of empty
    // fields count.
    q.setSql(QStringLiteral("SELECT E.EMPRESA, E.EXTRA, E.FONRO AS E_FONRO, F.FONRO AS F_FONRO"
                            " FROM %1 F JOIN EXTRA E ON E.EMPRESA = F.EMPRESA AND E.EXTRA = F.FICHA_EXTRA"
                            " WHERE (F.EXTRA = 'N' OR F.FICHA >= 9000)"
                            " AND ((E.FONRO IS NULL AND F.FONRO IS NOT NULL) OR (E.FONRO IS NOT NULL AND F.FONRO IS NULL))")
                 .arg(tabela));
    q.abrir();
    const PacoteDados pares = q.pacote();
    const int iEmpresa = indiceCampo(pares.campos, QStringLiteral("EMPRESA"));
    const int iExtra = indiceCampo(pares.campos, QStringLiteral("EXTRA"));
    const int iConta = indiceCampo(pares.campos, QStringLiteral("E_FONRO"));
    const int iFicha = indiceCampo(pares.campos, QStringLiteral("F_FONRO"));
    for (const auto& par : pares.linhas) {
        const Parametros p{{QStringLiteral("empresa"), par.value(iEmpresa)}, {QStringLiteral("extra"), par.value(iExtra)}};
        Parametros comValor = p;
        // The SELECT tests for null, while this tests the text, so a pair with null on one side
        // and empty text on the other is left as it is.
        if (textoDeValor(par.value(iConta)).isEmpty() && !textoDeValor(par.value(iFicha)).isEmpty()) {
            comValor.definir(QStringLiteral("valor"), par.value(iFicha));
            Conexao->executar(QStringLiteral("UPDATE EXTRA SET FONRO = :valor WHERE EMPRESA = :empresa AND EXTRA = :extra"),
                              comValor);
        } else if (!textoDeValor(par.value(iConta)).isEmpty() && textoDeValor(par.value(iFicha)).isEmpty()) {
            comValor.definir(QStringLiteral("valor"), par.value(iConta));
            // The condition is the link to the account and not a ficha number, so one statement
            // reaches every ficha of tabela linked to that account in the entity.
            Conexao->executar(
                QStringLiteral("UPDATE %1 SET FONRO = :valor WHERE EMPRESA = :empresa AND FICHA_EXTRA = :extra").arg(tabela),
                comValor);
        }
    }
}

// Explains, column by column, why an expense ficha and its extra account diverge and on which
// screen to put it right. It reads DESDIS, so it must be given an expense ficha. It works on QAUX
// and leaves the report's main query alone.
QString TVerificacoesCadastro::RetornaSolucaoDivergencia(const QString& ficha, const QString& extra)
{
    QString texto;
    // Each name serves both as the column compared and as the reference table in which its value
    // is looked up.
    for (const char* nome : {"VINGRUPO", "VINCODIGO", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONTE_STN", "FONRO"}) {
        const QString f = QString::fromLatin1(nome);
        const bool grupo = f == QLatin1String("VINGRUPO");
        // A VINCODIGO is looked up together with its VINGRUPO, so a code that exists only under
        // another group counts as absent. The other columns are looked up alone.
        const QString juncaoTabela = f == QLatin1String("VINCODIGO")
            ? QStringLiteral("T.VINGRUPO = D.VINGRUPO AND T.VINCODIGO = D.VINCODIGO")
            : QStringLiteral("T.%1 = D.%1").arg(f);
        QAUX->fechar();
        // With LEFT joins a row comes back even when the account or the reference entry is
        // missing, and the empty B or C tells which. VINGRUPO uses INNER joins, so it gives no
        // row, and no advice, unless both exist.
        QAUX->setSql(QStringLiteral("SELECT %1 D.%2 AS A, E.%2 AS B, T.%2 AS C FROM DESDIS D"
                                    " %3 JOIN EXTRA E ON E.EMPRESA = D.EMPRESA AND E.EXTRA = D.FICHA_EXTRA"
                                    " %3 JOIN %2 T ON %4"
                                    " WHERE D.FICHA = :ficha OR E.EXTRA = :extra")
                         .arg(grupo ? QString() : QStringLiteral("DISTINCT"), f,
                              grupo ? QStringLiteral("INNER") : QStringLiteral("LEFT"), juncaoTabela));
        QAUX->setParametro(QStringLiteral("ficha"), ficha.toLongLong());
        // An empty account number is sent as null, which matches no row; converted to a number it
        // would become 0 and search for account 0.
        QAUX->setParametro(QStringLiteral("extra"), extra.isEmpty() ? QVariant() : QVariant(extra.toLongLong()));
        QAUX->abrir();
        if (QAUX->vazio())
            continue;
        // The heading is written once, at the first name that returns a row, even if no sentence
        // follows it.
        if (texto.isEmpty())
            texto = QStringLiteral("Solução Ficha Desp. n° ") + ficha + QStringLiteral(" - ");
        const QString a = QAUX->campo(QStringLiteral("A")).texto();
        const QString b = QAUX->campo(QStringLiteral("B")).texto();
        const QString c = QAUX->campo(QStringLiteral("C")).texto();
        // The order of the tests matters. When A is empty the join to the reference table finds
        // nothing, so C is empty too; testing C first would blame the reference table for a value
        // that was never entered. Only the first fault found is told for each name: with A 1, B 2
        // and C 1, it is the disagreement.
        if (a.isEmpty())
            texto += QStringLiteral("Informe o ") + f
                + QStringLiteral(" nos dados da Ficha, em: menu Despesa -> 5 - Fichas de Despesa -> 1 - Manutenção de Ficha ")
                + crlf;
        else if (b.isEmpty())
            texto += QStringLiteral("Informe o ") + f
                + QStringLiteral(" nos dados da Ficha Extra, em: menu Despesa -> 5 - Fichas de Despesa -> 3 - Ficha Extra - Manutenção")
                + crlf;
        else if (c.isEmpty())
            texto += QStringLiteral("O ") + f
                + QStringLiteral(" informado nas Ficha não existe em: menu Cadastros Auxiliares -> 6 - Vínculos (Código de Aplicação)")
                + crlf;
        else if (a != b)
            texto += QStringLiteral("Verrifique, os dados do ") + f
                + QStringLiteral(" da Ficha e da Ficha Extra, os mesmo estão em desacordo. ") + f
                + QStringLiteral(" Ficha: ") + a + QStringLiteral(", Ficha Extra: ") + b + crlf;
    }
    // Closed here because the loop closes QAUX only before its next use.
    QAUX->fechar();
    return texto;
}

QStringList TVerificacoesCadastro::VERIFICACOES_DESCON_DETALHE()
{
    QStringList lista;
    // the filling of the accounts is committed whole before the lists; the
    // copies of a detail take effect each at once, and the repairs made
    // before a failure stay
    {
        // RO always copies, without reading the setting; elsewhere HABIL_FONRO must be S. The
        // setting governs only the copy, as the list of empty FONRO values below is for RO alone.
        const bool copiaFonro = UF == QLatin1String("RO")
            || LeParametroConfig(QStringLiteral("CONTAS"), QStringLiteral("HABIL_FONRO")) == QLatin1String("S");

        // Declared outside the transaction's block because its lines are added to the report after
        // the commit.
        QStringList semAcordo;
        {
            // Covers both calls. If either throws, confirma is not reached and the filling of both
            // tables is undone.
            Transacao preenchimento(*Conexao);
            QStringList recusadas;
            bool houvePares = false;
            PreencheExtraDasFichas(QStringLiteral("RECDIS"), houvePares, recusadas, semAcordo);
            // The same recusadas goes to both calls, so an account whose revenue fichas disagree
            // is not filled from its expense fichas either.
            if (houvePares)
                PreencheExtraDasFichas(QStringLiteral("DESDIS"), houvePares, recusadas, semAcordo);
            preenchimento.confirma();
        }
        if (!semAcordo.isEmpty())
            lista << QStringLiteral("As seguintes Fichas Extras não foram preenchidas, pois as fichas ligadas a elas "
                                    "têm fontes de recurso diferentes. Informe a fonte na Ficha Extra !!!")
                  << semAcordo;

        // Everything in this loop runs for revenue fichas first and then, with the same
        // conditions, for expense fichas.
        for (const bool receita : {true, false}) {
            const QString tabela = receita ? QStringLiteral("RECDIS") : QStringLiteral("DESDIS");
            const QString tipo = receita ? QStringLiteral("receita") : QStringLiteral("despesa");
            // The parentheses around the OR make the condition added after the final AND apply to
            // both kinds of ficha.
            const QString contadas = QStringLiteral("SELECT FICHA, EMPRESA FROM %1 WHERE (EXTRA = 'N' OR FICHA >= 9000) AND ")
                                         .arg(tabela);
            // The condition is joined to the text as it stands, so one that contains OR must bring
            // its own parentheses, as those built by branco do.
            const auto vazias = [&](const QString& condicao, const QString& falta) {
                listaConsulta(qrxEntidade(), lista, contadas + condicao + QStringLiteral(" ORDER BY FICHA"), {},
                              {QStringLiteral("As seguintes fichas de %1 estão com a %2 !!!").arg(tipo, falta)},
                              linhaFicha);
            };
            vazias(QStringLiteral("FONINDUSO IS NULL"), QStringLiteral("fonte iduso vazio"));
            vazias(branco(QStringLiteral("FONGRUPO")), QStringLiteral("fonte grupo vazio"));
            vazias(branco(QStringLiteral("FONCODIGO")), QStringLiteral("fonte código vazio"));
            // Must come before the FONRO list, which then names only the fichas that the copy
            // could not fill.
            if (copiaFonro)
                CopiaFonroExtra(tabela);
            if (UF == QLatin1String("RO"))
                vazias(QStringLiteral("FONRO IS NULL"), QStringLiteral("fonte detalhada vazia"));
            vazias(branco(QStringLiteral("VINGRUPO")), QStringLiteral("vínculo grupo vazio"));
            vazias(branco(QStringLiteral("VINCODIGO")), QStringLiteral("vínculo código vazio"));
            // Unlike the lists above, this one covers all fichas of the table, without the limit
            // on EXTRA or on the number. TRIM lets padded codes match.
            if (UF == QLatin1String("SP"))
                listaConsulta(qrxEntidade(), lista,
                              QStringLiteral("SELECT FICHA, EMPRESA FROM %1 WHERE TRIM(VINGRUPO) = '001'"
                                             " AND TRIM(VINCODIGO) = '001' ORDER BY FICHA")
                                  .arg(tabela),
                              {},
                              {QStringLiteral("As seguintes fichas de %1 estão com a vínculo 001 001. Este vínculo é "
                                              "inválido para o MIRTEK !!!")
                                   .arg(tipo)},
                              linhaFicha);

            // the divergence lines are built after the query, since the
            // solution text runs queries of its own
            QStringList divergentes;
            // FONINDUSO and FONRO take -1 for null, so null against 12 is a divergence and null
            // against null is not. The other columns are compared directly, and there a null on
            // either side does not count.
            listaConsulta(qrxEntidade(), divergentes,
                          QStringLiteral("SELECT F.FICHA, F.FICHA_EXTRA, F.EMPRESA FROM %1 F"
                                         " JOIN EXTRA E ON E.EMPRESA = F.EMPRESA AND E.EXTRA = F.FICHA_EXTRA"
                                         " WHERE F.FICHA >= 9000 AND (F.VINGRUPO <> E.VINGRUPO OR F.VINCODIGO <> E.VINCODIGO"
                                         " OR F.FONGRUPO <> E.FONGRUPO OR F.FONCODIGO <> E.FONCODIGO"
                                         " OR F.FONTE_STN <> E.FONTE_STN"
                                         " OR COALESCE(F.FONINDUSO, -1) <> COALESCE(E.FONINDUSO, -1)"
                                         " OR COALESCE(F.FONRO, -1) <> COALESCE(E.FONRO, -1)) ORDER BY F.FICHA")
                              .arg(tabela),
                          {}, {}, [](const Query& q) {
                              // Packs the three identifiers into one string, because listaConsulta
                              // collects only text; the loop below splits them again in the same
                              // order.
                              return q.campo(QStringLiteral("FICHA")).texto() + u'|'
                                  + q.campo(QStringLiteral("FICHA_EXTRA")).texto() + u'|'
                                  + q.campo(QStringLiteral("EMPRESA")).texto();
                          });
            if (!divergentes.isEmpty()) {
                lista << QStringLiteral("Existe(m) divergência(s) entre vínculo ou fonte de recurso para as seguintes "
                                        "fichas de %1 !!!")
                             .arg(tipo);
                for (const QString& d : divergentes) {
                    const QStringList c = d.split(u'|');
                    // the solution sentences name the expense screens; the
                    // revenue lines carry none
                    const QString solucao = receita ? QString() : RetornaSolucaoDivergencia(c[0], c[1]);
                    // The parentheses around the choice of label are needed: + binds more tightly
                    // than ?:, so without them the rest of the line would be added only to the
                    // expense label. The solution goes into the same list entry, after a line
                    // break.
                    lista << (receita ? QStringLiteral("Ficha Rec. n.º ") : QStringLiteral("Ficha Desp. n.º ")) + c[0]
                            + QStringLiteral(" --- Ficha Extra: ") + c[1] + QStringLiteral(" --- Entidade: ") + c[2]
                            + QStringLiteral("  ") + crlf + solucao;
                }
            }
        }

        if (leituraCodigos::inteiro32(Mexer) >= 2019) {
            // Accounts whose BALCO begins with 3211 are exempt. COALESCE keeps those with a null
            // BALCO in the list, as a comparison with null would drop them.
            listaConsulta(qrxEntidade(), lista,
                          QStringLiteral("SELECT EXTRA, EMPRESA FROM EXTRA WHERE %1"
                                         " AND COALESCE(BALCO, '') NOT STARTING WITH '3211' ORDER BY EMPRESA, EXTRA")
                              .arg(branco(QStringLiteral("FONTE_STN"))),
                          {}, {QStringLiteral("As seguintes Fichas Extras estão com a Fonte STN vazia!!! ")},
                          [](const Query& q) {
                              return QStringLiteral("Extra n.º ") + q.campo(QStringLiteral("EXTRA")).texto()
                                  + QStringLiteral(" --- Entidade: ") + q.campo(QStringLiteral("EMPRESA")).texto();
                          });
            listaConsulta(qrxEntidade(), lista,
                          QStringLiteral("SELECT FICHA, EMPRESA FROM RECDIS WHERE %1 ORDER BY FICHA")
                              .arg(branco(QStringLiteral("FONTE_STN"))),
                          {}, {QStringLiteral("As seguintes Fichas Extras de Receitas estão com a Fonte STN vazia!!! ")},
                          linhaFicha);
            // The same 3211 exemption applies to expense fichas, here limited to those with EXTRA
            // = 'S'.
            listaConsulta(qrxEntidade(), lista,
                          QStringLiteral("SELECT FICHA, EMPRESA FROM DESDIS WHERE EXTRA = 'S' AND %1"
                                         " AND COALESCE(BALCO, '') NOT STARTING WITH '3211' ORDER BY FICHA")
                              .arg(branco(QStringLiteral("FONTE_STN"))),
                          {}, {QStringLiteral("As seguintes Fichas Extras de Despesas estão com a Fonte STN vazia!!! ")},
                          linhaFicha);
            // One account can have several details without the source, so DISTINCT names it only
            // once.
            listaConsulta(qrxEntidade(), lista,
                          QStringLiteral("SELECT DISTINCT C.EMPRESA, C.CONTA FROM DESCON_DETALHE D"
                                         " JOIN DESCON C ON C.CONTA = D.CONTA WHERE %1 ORDER BY C.EMPRESA, C.CONTA")
                              .arg(branco(QStringLiteral("D.FONTE_STN"))),
                          {},
                          {QStringLiteral("Detalhamentos de Contas Bancárias estão com a Fonte STN vazia!!! "),
                           QStringLiteral("Solução: Informe a Fonte STN para o Detalhamento da Conta através do "
                                          "cadastro de Conta Bancária.")},
                          [](const Query& q) {
                              return QStringLiteral("Conta n.º ") + q.campo(QStringLiteral("CONTA")).texto()
                                  + QStringLiteral(" --- Entidade: ") + q.campo(QStringLiteral("EMPRESA")).texto();
                          });
        }
        // Leaves the shared query closed for the next operation, whichever of the lists above was
        // the last to use it.
        qrxEntidade().fechar();
    }
    return lista;
}
