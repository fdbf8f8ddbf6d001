// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The report of inconsistencies that the accountant must fix before the
// data can be sent, and the one-off correction of carried-over commitments
// on extra-budget fichas, matched through the previous year's database.
#include "verificacoes_cadastro.h"

#include "conexao.h"
#include "leituracodigos.h"
#include "query.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <functional>
#include <optional>

namespace {

// Runs a series of SELECTs on the entity's database and turns each row found into report text, so
// an empty list means that no check had anything to say. The checks share one query object and one
// list, which acrescenta fills with a heading and its rows only when the query returns some. Two
// steps of another kind come last: a correction that writes to DESPES, tried only when its stored
// marker permits, and a comparison of the accounting and budget tables for RR. The correction
// matches rows of two databases in memory, since each is read through its own connection.
const QString cr = QStringLiteral("\r");

QString valor(double v)
{
    // The default locale chooses the separators: under a Brazilian one 1234.5 gives 1.234,50 and
    // -20 gives -20,00.
    return QLocale().toString(v, 'f', 2);
}

/// Grouped thousands and three decimals, without the zero before the
/// decimal separator below one.
QString valorTresCasas(double v)
{
    // The zero is looked for together with the decimal separator, so only a lone zero is cut. With
    // a comma as separator, 0.5 goes from 0,500 to ,500 and -0.5 from -0,500 to -,500, while 10.5
    // stays 10,500.
    QString t = QLocale().toString(v, 'f', 3);
    const QString zero = QStringLiteral("0") + QLocale().decimalPoint();
    if (t.startsWith(zero))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1Char('-') + zero))
        t.remove(1, 1);
    return t;
}

// Closes the shared query before giving it new text and replaces the whole parameter set, so no
// value of the previous check stays behind. The query is left open for the caller to read.
void consulta(Query& q, const QString& sql, const Parametros& parametros)
{
    q.fechar();
    q.setSql(sql);
    q.parametros() = parametros;
    q.abrir();
}

// The heading depends on the rows: an empty result leaves the list as it was, which lets later
// steps test the list to learn whether anything has been found. The linha function formats the
// current row and must read only columns that the SELECT names.
void acrescenta(Query& q, QStringList& lista, const QString& sql, const Parametros& parametros,
                const QStringList& cabecalho, const std::function<QString(const Query&)>& linha)
{
    consulta(q, sql, parametros);
    if (q.vazio())
        return;
    lista << cabecalho;
    for (q.primeiro(); !q.eof(); q.proximo())
        lista << linha(q);
}

} // namespace

// The old connection is dropped before the database name changes. A failure to connect is an
// ordinary answer here, returned as false, because the previous year's database may not be there;
// errors raised by the two earlier calls still reach the caller.
bool TVerificacoesCadastro::AbreBancoAnterior(const QString& banco)
{
    ConexaoAnt->desconectar();
    ConexaoAnt->setDatabase(banco);
    try {
        ConexaoAnt->conectar();
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Moves a carried-over commitment to the ficha that now stands for its old account, in three
// lookups. Say commitment 50 has PKEMPE 12 and ficha 300. Commitment 12 of the previous year
// belongs to account 77, and the current ficha 410 has an account whose EXTRA_ANT is 77, so
// commitment 50 is moved to ficha 410. A commitment for which either lookup fails is left alone.
void TVerificacoesCadastro::CorrigeEmpenhosExtras(int ano)
{
    // Writes the marker on all rows of CADCLI, as the UPDATE has no condition. V stands while the
    // pass runs, C once corrections were made, and a null QVariant clears it.
    const auto marca = [this](const QVariant& v) {
        Conexao->executar(QStringLiteral("UPDATE CADCLI SET CORR_EXTRA = :marca"), {{QStringLiteral("marca"), v}});
    };
    try {
        // The name is copied first because replace changes the string in place. With Mexer 2020,
        // each 2020 in the current database name becomes 2019.
        const QString anterior =
            QString(Conexao->database()).replace(Mexer, QString::number(ano - 1));
        // Decides the final marker: C needs at least one changed commitment. It stays zero when
        // the previous database does not open.
        int alterados = 0;
        // the corrections and their marker are one unit of work; an error
        // rolls it back before the marker is cleared
        std::optional<Transacao> correcao;
        if (AbreBancoAnterior(anterior)) {
            // Set before the transaction starts, so a rollback of the corrections does not undo
            // it. That is why each way out of this method has to write the marker again.
            marca(QStringLiteral("V"));
            correcao.emplace(*Conexao);
            // PKEMPE holds the commitment's key in the previous year's database; rows without one
            // were not carried over and cannot be matched.
            const PacoteDados atuais = Conexao->consultar(
                QStringLiteral("SELECT PKEMP, PKEMPE, FICHA FROM DESPES WHERE PKEMPE IS NOT NULL ORDER BY PKEMP"));
            // the previous year's open extra-budget commitments, by PKEMP
            QHash<qint64, qint64> contaAnterior;
            // Open means that VADEM less VAPAG and ANULA is not zero. The casts to two decimals
            // keep a tiny floating-point residue from passing for an open balance, and a null
            // VAPAG or ANULA counts as zero. COALESCE on BALCO keeps rows where it is null, which
            // NOT IN would otherwise drop.
            const PacoteDados ant = ConexaoAnt->consultar(QStringLiteral(
                "SELECT D.PKEMP, D.NEMPG, D.TPEM, E.EXTRA AS FICHA FROM DESPES D"
                " JOIN DESDIS F ON F.FICHA = D.FICHA"
                " JOIN EXTRA E ON E.EMPRESA = F.EMPRESA AND E.EXTRA = F.FICHA_EXTRA"
                " WHERE F.EXTRA = 'S' AND SUBSTRING(COALESCE(F.BALCO, '') FROM 1 FOR 4) NOT IN ('3237', '3211')"
                " AND D.VADEM > 0 AND CAST(D.VADEM AS NUMERIC(14,2)) - (CAST(COALESCE(D.VAPAG, 0) AS NUMERIC(14,2))"
                " + CAST(COALESCE(D.ANULA, 0) AS NUMERIC(14,2))) <> 0 ORDER BY D.PKEMP"));
            // Columns are read by position: 0 is the previous PKEMP and 3 the account. A change to
            // the SELECT list must keep these two places.
            for (const auto& l : ant.linhas)
                contaAnterior.insert(l.value(0).toLongLong(), l.value(3).toLongLong());
            // the current fichas by their account's previous-year code; the
            // first one wins
            QHash<qint64, qint64> fichaPorConta;
            // EXTRA_ANT ties a current account to its number in the previous year. Accounts
            // without it cannot be reached from an old commitment and are left out.
            const PacoteDados fichas = Conexao->consultar(QStringLiteral(
                "SELECT F.FICHA, E.EXTRA_ANT FROM DESDIS F"
                " JOIN EXTRA E ON E.EMPRESA = F.EMPRESA AND E.EXTRA = F.FICHA_EXTRA"
                " WHERE E.EXTRA_ANT IS NOT NULL ORDER BY F.FICHA"));
            // The test is needed because insert would overwrite an existing key. With the rows
            // ordered by FICHA, the lowest ficha of each old account is kept.
            for (const auto& l : fichas.linhas)
                if (!fichaPorConta.contains(l.value(1).toLongLong()))
                    fichaPorConta.insert(l.value(1).toLongLong(), l.value(0).toLongLong());
            for (const auto& l : atuais.linhas) {
                // Looks up PKEMPE, not PKEMP, since the keys of this map are those of the previous
                // year.
                const auto conta = contaAnterior.constFind(l.value(1).toLongLong());
                if (conta == contaAnterior.cend())
                    continue;
                const auto ficha = fichaPorConta.constFind(*conta);
                // A commitment already on the right ficha is skipped and not counted, so a run
                // that finds all of them right ends as one with nothing to correct.
                if (ficha == fichaPorConta.cend() || *ficha == l.value(2).toLongLong())
                    continue;
                Conexao->executar(QStringLiteral("UPDATE DESPES SET FICHA = :ficha WHERE PKEMP = :pkemp"),
                                  {{QStringLiteral("ficha"), *ficha}, {QStringLiteral("pkemp"), l.value(0)}});
                ++alterados;
            }
        }
        // Nothing changed, or the previous database did not open. The transaction is ended first,
        // so that the marker is cleared outside it; with no transaction begun, reset does nothing.
        // A null marker lets a later report try again.
        if (alterados == 0) {
            correcao.reset();
            marca(QVariant());
            ConexaoAnt->desconectar();
        } else {
            // Written inside the transaction, so that C and the corrections are committed together
            // or not at all.
            marca(QStringLiteral("C"));
            correcao->confirma();
        }
    } catch (const std::exception&) {
        // By the time control gets here correcao has been destroyed, as it was declared inside the
        // try block, so this write is not part of the rolled-back work. The error is passed on for
        // the caller to report.
        marca(QVariant());
        throw;
    }
}

// The order of the steps is the order of the report. The correction comes after the lists that
// read DESPES, so those show the commitments as they were before it.
QStringList TVerificacoesCadastro::VERIFICACOES_COM_ERRO()
{
    QStringList lista;
    Query& q = qrxEntidade();
    // Mexer is text; its number gives the first and last day of the year, used as bounds, and the
    // year limits tested further down.
    const int ano = leituraCodigos::inteiro32(Mexer);
    const QDate inicio(ano, 1, 1);
    const QDate fim(ano, 12, 31);
    const bool porEntidade = !Empresa.isEmpty();
    // Steps 2 to 4 count the budget fichas and, of the extra-budget ones, only
    // those of the earlier years' payables (account 3211...); any other extra
    // ficha's commitments are not the court's to see here.
    const QString porEmpresa = porEntidade ? QStringLiteral(" AND F.EMPRESA = :empresa") : QString();
    // Begins with AND because it is placed after WHERE 1 = 1. The outer parentheses keep the OR
    // from escaping the entity condition that may follow.
    const QString filtro =
        QStringLiteral(" AND (F.EXTRA = 'N' OR (F.EXTRA = 'S' AND F.BALCO STARTING WITH '3211'))") + porEmpresa;
    // The entity parameter is defined only when the text above contains :empresa, so that the
    // statement and its parameters agree.
    Parametros comFim{{QStringLiteral("fim"), fim}};
    if (porEntidade)
        comFim.definir(QStringLiteral("empresa"), Empresa);
    const Parametros periodo{{QStringLiteral("ini"), inicio}, {QStringLiteral("fim"), fim}};

    const QString estrelas = QStringLiteral("  ********************    URGENTE ***************************");
    // The cast rounds before the comparison: a balance of -0.004 becomes 0.00 and is not listed,
    // while -0.01 is. This check covers all entities, whatever Empresa holds.
    acrescenta(q, lista,
               QStringLiteral("SELECT FICHA, EMPRESA, SATUA FROM DESDIS WHERE EXTRA = 'N'"
                              " AND CAST(SATUA AS NUMERIC(14,2)) < 0 ORDER BY FICHA"),
               {},
               {estrelas, QStringLiteral("  As seguintes fichas de despesa estão com SALDOS DE DOTAÇÃO NEGATIVOS!!!"),
                QStringLiteral("  Providencie a correção da dotação através de decretos de suplementação ou com "
                               "anulação de empenhos!!!"),
                QStringLiteral("  Esse erro só ocorre em casos que o banco de dados esta com problemas estruturais e "
                               "com triggers de verificação de saldos desligadas ou com mal funcionamento!!!"),
                QStringLiteral("  O banco deve ser enviado ao suporte técnico ou Representação para correção e "
                               "inspeção para verificar possível correção do problema!!!"),
                QStringLiteral("  Após corrigir os saldos o script 8943 deve ser executado novamente até que o banco "
                               "possa ser enviado para correção !!!"),
                estrelas},
               [](const Query& r) {
                   return QStringLiteral("Ficha n.º ") + r.campo(QStringLiteral("FICHA")).texto()
                       + QStringLiteral(" --- Entidade: ") + r.campo(QStringLiteral("EMPRESA")).texto()
                       + QStringLiteral(" --SALDO DE DOTAÇÃO ") + valorTresCasas(r.campo(QStringLiteral("SATUA")).flutuante());
               });

    // A negative sum in any one of the three columns is enough. A commitment with 100 to pay,
    // split into -20 processed and 120 not processed, is listed although its total looks right,
    // which is why the line prints all three.
    acrescenta(q, lista,
               QStringLiteral("SELECT C.PKEMP, F.EMPRESA, C.NEMPG, SUM(C.APAGAR) AS APAGAR,"
                              " SUM(C.PROCESSADO) AS PROCESSADO, SUM(C.NPROCESSADO) AS NPROCESSADO"
                              " FROM CALCULA_APAGAR(:fim) C JOIN DESDIS F ON F.FICHA = C.FICHA WHERE 1 = 1%1"
                              " GROUP BY C.PKEMP, F.EMPRESA, C.NEMPG"
                              " HAVING SUM(C.APAGAR) < 0 OR SUM(C.PROCESSADO) < 0 OR SUM(C.NPROCESSADO) < 0")
                   .arg(filtro),
               comFim,
               {QStringLiteral("Inconsistência encontrada com o valor a pagar dos seguintes empenhos! Tire a situação "
                               "do empenho e verifique a possível solução!")},
               [](const Query& r) {
                   return QStringLiteral("EMPENHO:") + r.campo(QStringLiteral("NEMPG")).texto()
                       + QStringLiteral(" A PAGAR:") + valor(r.campo(QStringLiteral("APAGAR")).flutuante())
                       + QStringLiteral(" A PAGAR PROCESSADO:") + valor(r.campo(QStringLiteral("PROCESSADO")).flutuante())
                       + QStringLiteral(" A PAGAR NÃO PROCESSADO: ")
                       + valor(r.campo(QStringLiteral("NPROCESSADO")).flutuante());
               });

    // Negative when more was paid than liquidated: VALIQ 500 and VAPAG 520 give -20.00. The
    // difference is rounded to cents in both the SELECT and the HAVING, so the value tested is the
    // value printed.
    acrescenta(q, lista,
               QStringLiteral("SELECT S.PKEMP, F.EMPRESA, D.NEMPG,"
                              " CAST(SUM(S.VALIQ) - SUM(S.VAPAG) AS NUMERIC(14,2)) AS DIFERENCA"
                              " FROM CALCULA_SITUACAO(:fim) S JOIN DESPES D ON D.PKEMP = S.PKEMP"
                              " JOIN DESDIS F ON F.FICHA = S.FICHA WHERE 1 = 1%1 GROUP BY S.PKEMP, F.EMPRESA, D.NEMPG"
                              " HAVING CAST(SUM(S.VALIQ) - SUM(S.VAPAG) AS NUMERIC(14,2)) < 0")
                   .arg(filtro),
               comFim,
               {QStringLiteral("Inconsistência encontrada com o valor a pagar processado dos seguintes empenhos! Tire a "
                               "situação do empenho e verifique a possível solução!")},
               [](const Query& r) {
                   return QStringLiteral("ENTIDADE:") + r.campo(QStringLiteral("EMPRESA")).texto()
                       + QStringLiteral("->   EMPENHO:") + r.campo(QStringLiteral("NEMPG")).texto()
                       + QStringLiteral("     VALOR A PAGAR PROCESSADO ESTÁ NEGATIVO:")
                       + valor(r.campo(QStringLiteral("DIFERENCA")).flutuante());
               });

    // Compares the stage before: VADEM 300 with VALIQ 350 gives -50.00 and is listed.
    acrescenta(q, lista,
               QStringLiteral("SELECT S.PKEMP, D.TPEM, F.EMPRESA, D.NEMPG, SUM(S.VADEM) AS VADEM, SUM(S.VALIQ) AS VALIQ"
                              " FROM CALCULA_SITUACAO(:fim) S JOIN DESPES D ON D.PKEMP = S.PKEMP"
                              " JOIN DESDIS F ON F.FICHA = S.FICHA WHERE 1 = 1%1"
                              " GROUP BY S.PKEMP, D.TPEM, F.EMPRESA, D.NEMPG"
                              " HAVING CAST(SUM(S.VADEM) - SUM(S.VALIQ) AS NUMERIC(14,2)) < 0"
                              " ORDER BY F.EMPRESA, D.NEMPG, D.TPEM")
                   .arg(filtro),
               comFim,
               {QStringLiteral("Inconsistência encontrada com o valor Liquidado maior que o empenhado dos seguintes "
                               "empenhos! Tire a situação do empenho e verifique a possível solução!")},
               [](const Query& r) {
                   // One list entry holds several display lines, parted by carriage returns. The
                   // number is padded with zeros to six digits, so commitment 123 of type OR
                   // appears as 000123/OR.
                   return QStringLiteral("ENTIDADE:") + r.campo(QStringLiteral("EMPRESA")).texto()
                       + QStringLiteral("->   EMPENHO:")
                       + QStringLiteral("%1").arg(r.campo(QStringLiteral("NEMPG")).inteiroLongo(), 6, 10, QLatin1Char('0'))
                       + QStringLiteral("/") + r.campo(QStringLiteral("TPEM")).texto() + cr
                       + QStringLiteral("     EMPENHADO:") + valor(r.campo(QStringLiteral("VADEM")).flutuante()) + cr
                       + QStringLiteral("     LIQUIDADO:") + valor(r.campo(QStringLiteral("VALIQ")).flutuante()) + cr + cr;
               });

    // Both limits belong to the year, so 1 January and 31 December are accepted. No heading is
    // passed, because each line carries its own explanation.
    acrescenta(q, lista,
               QStringLiteral("SELECT NLANC, DTLAN FROM RECEIT WHERE DTLAN < :ini OR DTLAN > :fim ORDER BY DTLAN, NLANC"),
               periodo, {}, [](const Query& r) {
                   return QStringLiteral("Receita Numero ") + r.campo(QStringLiteral("NLANC")).texto()
                       + QStringLiteral(" no dia ") + QLocale().toString(r.campo(QStringLiteral("DTLAN")).data(), QLocale::ShortFormat)
                       + QStringLiteral("! Não podem haver receitas efetuadas fora do exercício! Altere a data ou zere a "
                                        "receita!");
               });

    // Used at two places in the report, which differ only in the number of blank lines after the
    // block. Those blanks, like the heading, are written only when there are rows.
    const auto foraDoExercicio = [&](int vaziasNoFim) {
        consulta(q,
                 QStringLiteral("SELECT D.NEMPG, D.TPEM, D.VADEM FROM DESPES D JOIN DESDIS F ON F.FICHA = D.FICHA"
                                " WHERE F.EXTRA = 'N' AND (D.DATAE < :ini OR D.DATAE > :fim) ORDER BY D.NEMPG, D.TPEM"),
                 periodo);
        if (q.vazio())
            return;
        lista << QString() << QStringLiteral("ERRO:EXISTEM EMPENHOS COM DATA FORA DO EXERCÍCIO!")
              << QStringLiteral("SOLUÇÃO: Altere a data dos empenhos abaixo para o data correta ou zere o valor do "
                                "empenho!");
        for (q.primeiro(); !q.eof(); q.proximo())
            lista << QStringLiteral("Empenho Numero ") + q.campo(QStringLiteral("NEMPG")).texto() + QStringLiteral("-")
                    + q.campo(QStringLiteral("TPEM")).texto() + QStringLiteral(" no valor de ")
                    + valor(q.campo(QStringLiteral("VADEM")).flutuante()) + QStringLiteral(" !");
        for (int i = 0; i < vaziasNoFim; ++i)
            lista << QString();
    };
    foraDoExercicio(1);
    // Spacing is added only to a list that already has content; otherwise an empty report would
    // come back with blank lines and seem to hold findings.
    if (!lista.isEmpty())
        lista << QString() << QString() << QString();

    // A budget ficha has EXTRA = 'N', so a commitment of type EX on one contradicts its own
    // classification.
    acrescenta(q, lista,
               QStringLiteral("SELECT D.NEMPG, F.EMPRESA FROM DESPES D JOIN DESDIS F ON F.FICHA = D.FICHA"
                              " WHERE D.TPEM = 'EX' AND F.EXTRA = 'N' ORDER BY D.FICHA, D.NEMPG"),
               {},
               {QStringLiteral("Os seguintes empenhos estão classificadas com fichas Orçamentárias e com o Tipo do "
                               "Empenho Extra-Orçamentário!!! "),
                QStringLiteral("Entre na tela de empenho e efetue a alteração ou reincorpore!!! ")},
               [](const Query& r) {
                   return QStringLiteral("Empenho n.º ") + r.campo(QStringLiteral("NEMPG")).texto()
                       + QStringLiteral(" - Entidade: ") + r.campo(QStringLiteral("EMPRESA")).texto();
               });

    foraDoExercicio(3);

    // COMP = 'S' selects the paid orders, and NOT EXISTS keeps those with no row in SUBORD. The
    // link is ORDPG, while the line shows ORDPGSEQ.
    acrescenta(q, lista,
               QStringLiteral("SELECT O.ORDPGSEQ, O.EMPRESA FROM ORDPAG O WHERE O.COMP = 'S'"
                              " AND NOT EXISTS (SELECT 1 FROM SUBORD S WHERE S.ORDPG = O.ORDPG) ORDER BY O.ORDPG"),
               {},
               {QStringLiteral("As seguintes Ordens de Pagamento estão pagas e não constam os empenhos!!! "),
                QStringLiteral("Entre na Ordem de Pagamento (tecla F10) e efetue a correção!!! ")},
               [](const Query& r) {
                   return QStringLiteral("Ordem de Pagamento n.º ") + r.campo(QStringLiteral("ORDPGSEQ")).texto()
                       + QStringLiteral(" - Entidade: ") + r.campo(QStringLiteral("EMPRESA")).texto();
               });

    // A null CONTR_VARIACAO counts as '0' on both sides, so null against '0' is no divergence. The
    // join to RECTAB supplies no column but limits the check to codes present there.
    if (PCASP == QLatin1String("S"))
        acrescenta(q, lista,
                   QStringLiteral("SELECT R.FICHA, R.CODRE, R.EMPRESA FROM RECDIS R JOIN RECORC O ON O.FICHA = R.FICHA"
                                  " JOIN RECTAB T ON T.CODRE = R.CODRE"
                                  " WHERE COALESCE(R.CONTR_VARIACAO, '0') <> COALESCE(O.CONTR_VARIACAO, '0')"
                                  " ORDER BY R.FICHA"),
                   {},
                   {QStringLiteral("As seguintes Fichas de Receita estão com o Controle de Variação divergente do "
                                   "Orçamento com o Contas!!! ")},
                   [](const Query& r) {
                       return QStringLiteral("Ficha n.º ") + r.campo(QStringLiteral("FICHA")).texto() + QStringLiteral("-")
                           + r.campo(QStringLiteral("CODRE")).texto() + QStringLiteral(" --- Entidade: ")
                           + r.campo(QStringLiteral("EMPRESA")).texto();
                   });

    // Has a parameter set of its own because this statement has no :fim. It takes porEmpresa and
    // not filtro, so extra-budget fichas are included. A commitment is listed when the table row
    // matching all five parts of its category is marked EXCLUIDO.
    if (UF == QLatin1String("SP") && Mexer == QLatin1String("2020")) {
        Parametros p;
        if (porEntidade)
            p.definir(QStringLiteral("empresa"), Empresa);
        acrescenta(q, lista,
                   QStringLiteral("SELECT D.NEMPG, D.FICHA, D.CATEC FROM DESPES D JOIN DESDIS F ON F.FICHA = D.FICHA"
                                  " JOIN TABCATEC T ON T.CATEGORIA = D.CATEGORIA AND T.GRUPO = D.GRUPO"
                                  " AND T.MODALIDADE = D.MODALIDADE AND T.ELEMENTO = D.ELEMENTO AND T.DESDOBRO = D.DESDOBRO"
                                  " WHERE COALESCE(T.EXCLUIDO, 'N') = 'S'%1 ORDER BY D.NEMPG")
                       .arg(porEmpresa),
                   p, {QStringLiteral("Os Empenhos abaixo estão com Categoria Econômica inválida para o MIRTEK!!! ")},
                   [](const Query& r) {
                       return QStringLiteral("Empenho n.º ") + r.campo(QStringLiteral("NEMPG")).texto()
                           + QStringLiteral("- Ficha: ") + r.campo(QStringLiteral("FICHA")).texto()
                           + QStringLiteral(" --- Categoria: ") + r.campo(QStringLiteral("CATEC")).texto();
                   });
    }

    // C means that corrections were already made and V that a pass has begun; either one prevents
    // another. A failure becomes one line of the report, so the remaining check still runs and the
    // findings so far are returned.
    if (ano >= 2012 && CORR_EXTRA != QLatin1String("C") && CORR_EXTRA != QLatin1String("V")) {
        try {
            CorrigeEmpenhosExtras(ano);
        } catch (const std::exception&) {
            lista << QStringLiteral("*** ERRO ao efetuar a conferência dos empenhos extras ***");
        }
    }

    if (UF == QLatin1String("RR") && ano >= 2018)
        DivergenciasModulos(lista);
    q.fechar();
    return lista;
}

// Compares each ficha in the accounting tables with the same ficha number in the budget tables.
// The database marks which of the six columns differ, and the code turns the marks into words.
void TVerificacoesCadastro::DivergenciasModulos(QStringList& lista)
{
    // Yields S or N for one column. A comparison with null is not true in SQL, so a null on either
    // side gives N and does not by itself select the ficha.
    const auto diferente = [](const QString& c) {
        return QStringLiteral("CASE WHEN C.%1 <> O.%1 THEN 'S' ELSE 'N' END AS %1_Diferente").arg(c);
    };
    // The order matters: the flag for entry i is result column 2 + i, and its words are entry i of
    // rotulos. A new column must be added to both lists, and the loop limit of 6 raised.
    const QStringList campos{QStringLiteral("FONINDUSO"), QStringLiteral("FONCODIGO"), QStringLiteral("FONGRUPO"),
                             QStringLiteral("FONRO"),     QStringLiteral("VINGRUPO"),  QStringLiteral("VINCODIGO")};
    QStringList flags;
    QStringList difere;
    for (const QString& c : campos) {
        flags << diferente(c);
        difere << QStringLiteral("C.%1 <> O.%1").arg(c);
    }
    // All five pieces are put in by one arg call, so a percent sign inside one of them is not
    // taken for a placeholder. Both halves of the UNION have the same columns: type, ficha, then
    // the six flags.
    const auto parte = [&](const QString& tag, const QString& contas, const QString& orcamento) {
        return QStringLiteral("SELECT '%1' AS TIPO, C.FICHA, %2 FROM %3 C JOIN %4 O ON O.FICHA = C.FICHA WHERE %5")
            .arg(tag, flags.join(QStringLiteral(", ")), contas, orcamento, difere.join(QStringLiteral(" OR ")));
    };
    const PacoteDados linhas =
        Conexao->consultar(parte(QStringLiteral("RECEITA"), QStringLiteral("RECDIS"), QStringLiteral("RECORC"))
                           + QStringLiteral(" UNION ALL ")
                           + parte(QStringLiteral("DESPESA"), QStringLiteral("DESDIS"), QStringLiteral("DESORC"))
                           + QStringLiteral(" ORDER BY 1, 2"));
    struct Rotulo {
        const char* campo;
        const char* texto;
    };
    static constexpr Rotulo rotulos[] = {
        {"FONINDUSO", "\"Identificador de Uso\" da Fonte de Recurso (IDUSO),"},
        {"FONCODIGO", "\"Código\" da Fonte de Recurso,"},
        {"FONGRUPO", "\"Grupo\" da Fonte de Recurso,"},
        {"FONRO", "\"Detalhamento\" da Fonte de Recurso (FONRO),"},
        {"VINGRUPO", "\"Grupo\" do Código de Aplicação,"},
        {"VINCODIGO", "\"Código\" do Código de Aplicação."},
    };
    // The single result is walked once for each type, which puts expense before revenue and gives
    // each its own heading.
    for (const auto& [tag, cabecalho] :
         {std::pair{QStringLiteral("DESPESA"),
                    QStringLiteral("As seguintes Fichas da Despesa estão com informações divergentes no módulo contas e no "
                                   "módulo orçamento:")},
          std::pair{QStringLiteral("RECEITA"),
                    QStringLiteral("As seguintes Fichas da Receita estão com informações divergentes no módulo contas e no "
                                   "módulo orçamento:")}}) {
        QStringList daTag;
        for (const auto& l : linhas.linhas) {
            if (textoDeValor(l.value(0)) != tag)
                continue;
            QString linha = QStringLiteral("Ficha ") + textoDeValor(l.value(1)) + QStringLiteral(":");
            for (int i = 0; i < 6; ++i)
                if (textoDeValor(l.value(2 + i)).trimmed() == QLatin1String("S"))
                    linha += QStringLiteral(" ") + QString::fromUtf8(rotulos[i].texto);
            // The labels but the last end in a comma, so the sentence is closed here. When only
            // FONGRUPO and FONRO differ, the comma after (FONRO) becomes a full stop; when
            // VINCODIGO differs too, the full stop is already there.
            if (linha.endsWith(QLatin1Char(',')))
                linha[linha.size() - 1] = QLatin1Char('.');
            daTag << linha;
        }
        if (daTag.isEmpty())
            continue;
        // The blank line parts this block from earlier findings and is left out when it would open
        // the report.
        if (!lista.isEmpty())
            lista << QString();
        lista << cabecalho << daTag;
    }
}
