// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The sections of CadastrosAuxiliares.xml after the budget's: bank accounts,
// decrees, bank reconciliation, suppliers, political agents, spending
// authorisers and managers. Each section is its query (every value bound),
// its checks (the log's rows) and its writing.
#include "udmgeral_2020.h"

#include "basedados.h"
#include "conexao.h"
#include "echkcpf.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

using secoesxml::avancaBarra;
using secoesxml::comecaLeitura;
using secoesxml::empresaParametro;
using secoesxml::inseridoNoPeriodo;
using secoesxml::LinhaSecao;
using secoesxml::periodoDeJaneiro;
using secoesxml::Problemas;
using secoesxml::texto;
using secoesxml::valorUnico;

namespace {
// The sections share one flow: executaSecao hands the body a condition and a logger, a consulta
// function builds the read, LinhaSecao walks it forward, and each row is checked where the section
// has checks, written under NodeCadastrosAuxiliares and counted in vRegistros. Checks only log,
// which turns the condition to "0"; the row they complain of is still written. Bank reconciliation
// and suppliers are different in that udmGeral first stores a snapshot in a table and the section
// then reads that table, so the storing must come before the read. The methods need a run in
// progress and the root element already created.
const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares");
// The queries below spell out the same digits, as the prefix that tells cash accounts apart and as
// the court account of the added cash row. A change here must be made there too.
const QString caixaTce = QStringLiteral("111110100");

bool vazio(const QString& valor)
{
    // Text made of blanks counts as empty, as does a null QString.
    return valor.trimmed().isEmpty();
}

/// The budget units in use: those of the budget, of the commitments, of the
/// payables open at the period start and those the entities name. It reads
/// every commitment of the year and works out the payables: a query joins
/// it as a table, which the engine reads once; as the list of an IN it
/// would be read again for every row tested.
const QString sqlUnidadesEmUso = QStringLiteral(
    "SELECT TABUNIDADE.CODLO FROM TABUNIDADE "
    "JOIN DESDIS ON DESDIS.CODLO = TABUNIDADE.CODLO "
    "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    "WHERE DESDIS.EXTRA = 'N' AND COALESCE(TABUNIDADE.CODLO, '') <> '' "
    "UNION SELECT DESPES.CODLO_ANT FROM DESPES "
    "JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESPES.CODLO_ANT "
    "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
    "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    "WHERE TABEMPRESA.EMPRESA IS NOT NULL AND COALESCE(DESPES.CODLO_ANT, '') <> '' "
    "UNION SELECT DESPES.CODLO_ANT FROM CALCULA_APAGAR(:INI) AP "
    "JOIN DESDIS ON DESDIS.FICHA = AP.FICHA "
    "JOIN DESPES ON DESPES.PKEMP = AP.PKEMP "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = DESPES.CODLO_ANT "
    "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
    "WHERE DESDIS.BALCO STARTING WITH '3211' AND AP.VADEM > 0 AND COALESCE(DESPES.CODLO_ANT, '') <> '' "
    "UNION SELECT TABUNIDADE.CODLO FROM TABEMPRESA "
    "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO = TABEMPRESA.CODLO_TCE "
    "WHERE COALESCE(TABEMPRESA.CODLO_TCE, '') <> ''");

// ---- 5. bank accounts

const QString tipoContas = QStringLiteral("CADASTRO DE CONTA BANCARIA");

/// The run's cash accounts whose classification is not "0".
Consulta consultaCaixasMalClassificados(const Execucao& e)
{
    // The text from filtroEmpresa and the values from parametrosEmpresa belong together: one
    // restricts the entities, the other binds what that restriction names. The query has no dates,
    // so the period is not bound.
    Consulta q{QStringLiteral("SELECT CONTA, RECUR, EMPRESA, CLASSPI FROM DESCON "
                              "WHERE BALCO_TCE STARTING WITH '111110100' AND CLASSPI <> '0'") +
                   e.filtroEmpresa(QStringLiteral("DESCON.EMPRESA")),
               {}};
    e.parametrosEmpresa(q.parametros);
    return q;
}

/// Whether the accounts' file takes the cash row: in January always,
/// else when a cash account was inserted in the period.
bool contasComCaixa(const Execucao& e)
{
    // In January the count is not run, since the left side already decides. The count carries no
    // entity filter, so a cash account inserted for any entity in the period brings the cash row.
    return periodoDeJaneiro(e)
           || valorUnico(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE BALCO_TCE STARTING WITH '111110100' AND ") +
                             inseridoNoPeriodo(e, QStringLiteral("DT_INSERIR")),
                         e.periodo())
                      .toInt()
                  > 0;
}

/// The run's bank accounts but the cash ones (those inserted in the
/// period; January's also those inserted before it or without a date, so
/// that each goes once), and with comCaixa one cash row for the entity
/// typed.
Consulta consultaContas(const Execucao& e, bool comCaixa)
{
    // The entity typed is bound on top of the run's own parameters because the cash row names it;
    // the DESCON part is restricted by filtroEmpresa instead.
    Consulta q{QString(), e.parametros()};
    q.parametros.definir(QStringLiteral("EMPRESA"), empresaParametro(e.empresa));
    // The CASE turns the account's two-letter kind into the layout's number: 'FU' and 'FA' both
    // give 3, for example. A kind not listed, or a null one, falls to the ELSE and gets 1, the
    // same as 'CM'. The cash row's SELECT is matched to these columns by position, so a column
    // added or moved here must be added or moved there too.
    q.sql = QStringLiteral("SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO_TCE, "
                           "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI, "
                           "CASE WHEN DESCON.TIPO = 'CM' THEN 1 "
                           "WHEN DESCON.TIPO IN ('FU', 'FA') THEN 3 "
                           "WHEN DESCON.TIPO = 'QE' THEN 5 "
                           "WHEN DESCON.TIPO = 'CE' THEN 9 "
                           "WHEN DESCON.TIPO = 'CS' THEN 10 "
                           "WHEN DESCON.TIPO IN ('ED', 'EA') THEN 12 "
                           "WHEN DESCON.TIPO IN ('SD', 'SA') THEN 13 "
                           "ELSE 1 END AS TIPO_DEST_RECURSOS "
                           "FROM DESCON WHERE DESCON.BALCO_TCE NOT LIKE '111110100%'");
    q.sql += QStringLiteral(" AND ") + inseridoNoPeriodo(e, QStringLiteral("DESCON.DT_INSERIR"));
    q.sql += e.filtroEmpresa(QStringLiteral("DESCON.EMPRESA"));
    // The row is made of constants selected from CADCLI, which would repeat it for each row of
    // that table. UNION without ALL folds the copies into one, so it must not become UNION ALL.
    // With CADCLI empty there is no cash row. The text has to go in before the ORDER BY, which
    // then sorts both parts by column position: 6 is EMPRESA, 1 is CONTA and 5 is BALCO_TCE.
    if (comCaixa)
        q.sql += QStringLiteral(" UNION SELECT '000000000000', '000', '000000', 'CONTA CAIXA', '111110100', "
                                "CAST(:EMPRESA AS INTEGER), '000000000000', '0', 1 FROM CADCLI");
    // by entity, then account: the key of DESCON, and the cash row the only
    // other row, told apart by its court account
    q.sql += QStringLiteral(" ORDER BY 6, 1, 5");
    return q;
}

/// Logs each cash account the cursor holds.
void confereCaixas(LinhaSecao& c, const Problemas& erro)
{
    // The cursor only moves forward, so the caller gets it back at its end and cannot read these
    // accounts again.
    for (; !c.eof(); c.proximo())
        erro(texto(c, "CONTA"),
             QStringLiteral("CLASSIF. QX INVÁLIDA PARA CONTA CAIXA, ENTIDADE [") + texto(c, "EMPRESA") + QStringLiteral("]"),
             QStringLiteral("NO CONTAS, CONTAS CORRENTES, MANUTENCAO, MUDE PARA O TIPO \"CONTA PADRÃO\", ATENÇÃO: "
                            "SERÁ NECESSÁRIO REFAZER OS LANÇAMENTOS DO DIÁRIO/RAZÃO."));
}

/// A bank account's problems.
void confereConta(const LinhaSecao& c, const Problemas& problema)
{
    // Taken once because it is the log key of every problem below, whichever field is at fault.
    // The solution text is the same for them too, so the local erro needs just the message.
    const QString conta = texto(c, "CONTA");
    const auto erro = [&](const QString& mensagem) {
        problema(conta, mensagem, QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
    };
    // The court account is compared by its digits, so punctuation in it does not matter. The cash
    // row added by consultaContas carries this code and skips the checks on bank, agency, title
    // and classification, which its constants are not meant to meet.
    if (SomenteDigitos(texto(c, "BALCO_TCE")) != caixaTce) {
        const QString digitosBanco = SomenteDigitos(texto(c, "BANCO"));
        const QString recur = texto(c, "RECUR");
        // A bank text without digits is not logged here. "000" is, and so is a run of digits too
        // long for an int, because toInt then gives 0.
        if (!digitosBanco.isEmpty() && digitosBanco.toInt() == 0)
            erro(QStringLiteral("NUMERO DO BANCO INVALIDO"));
        if (vazio(texto(c, "AGENCIA")))
            erro(QStringLiteral("NUMERO DA AGENCIA INVALIDO"));
        if (vazio(recur))
            erro(QStringLiteral("TITULO DA CONTA INVALIDO"));
        // The length is taken without trimming, so blanks count: a title of four characters is
        // logged and one of five passes.
        if (recur.size() < 5)
            erro(QStringLiteral("TITULO DA CONTA INVALIDO"));
        if (vazio(texto(c, "CLASSPI")))
            erro(QStringLiteral("CLASSIF. QX NÃO INFORMADA"));
    }
    // Outside the block above, so the cash row is tested as well; its account of twelve zeros
    // passes. An account of one character, or none, is logged.
    if (conta.size() < 2)
        erro(QStringLiteral("CONTA INVÁLIDA, DEVE TER MAIS DE 1 DIGITO"));
}

void escreveConta(NoXml& pai, const LinhaSecao& c)
{
    // Child elements go in the order of these calls, and the document is written as the section
    // runs, so moving a line moves the element in the file. Bank, agency and account are brought
    // to widths of 3, 6 and 13 here, whereas escreveItemConciliacao writes them as the snapshot
    // stored them.
    NoXml n = pai.adicionaFilho(QStringLiteral("CadastroContaBancaria"));
    n.adicionaFilho(QStringLiteral("codigoBanco"), FormataCodigo(texto(c, "BANCO"), 3));
    n.adicionaFilho(QStringLiteral("codigoAgencia"), FormataCodigo(FormataAgencia(texto(c, "AGENCIA")), 6));
    n.adicionaFilho(QStringLiteral("numeroContBancaria"), FormataCodigo(FormataContaBancaria(texto(c, "CONTA")), 13));
    n.adicionaFilho(QStringLiteral("tipoContBancaria"), texto(c, "CLASSPI"));
    // The text is cleaned before it is cut, so the limit of 100 characters holds for what is
    // really written.
    n.adicionaFilho(QStringLiteral("descricaoContBancaria"), LimpaTextoXml(texto(c, "RECUR")).left(100));
    n.adicionaFilho(QStringLiteral("tipoDestRecursos"), texto(c, "TIPO_DEST_RECURSOS"));
}

// ---- 6. decrees

Consulta consultaDecretos(const Execucao& e)
{
    // A decree without a law takes the LEI of PARAMORC. COALESCE replaces a null only, so a LEI
    // stored as empty text stays empty and is caught by confereDecreto. Both ends of the period
    // are included, and CODIGO settles the order of decrees with the same date and number. There
    // is no entity filter: the decrees are those of the whole database.
    return {QStringLiteral("SELECT D.DECRETONUM AS DECRETO, "
                           "COALESCE(D.LEI, (SELECT FIRST 1 LEI FROM PARAMORC)) AS LEI, D.DTLAN, D.DATAPUB "
                           "FROM CADDECRETO D WHERE D.DTLAN >= :INI AND D.DTLAN <= :FIM "
                           "ORDER BY D.DTLAN, D.DECRETONUM, D.CODIGO"),
            e.periodo()};
}

/// A decree's problems.
void confereDecreto(const LinhaSecao& c, const Problemas& problema)
{
    const auto erro = [&](const QString& mensagem) {
        problema(texto(c, "DECRETO"), mensagem,
                 QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE DOTACAO, 1-SUPLEMENTACAO"));
    };
    // Blank after the fallback in the query, which means the decree's own LEI is empty text or
    // neither the decree nor PARAMORC has one.
    if (vazio(texto(c, "LEI")))
        erro(QStringLiteral("NUMERO DA LEI INVALIDO"));
    if (c.campo(QStringLiteral("DTLAN")).nulo())
        erro(QStringLiteral("DATA DO DECRETO INVALIDA"));
    // The missing date is logged and the decree still goes to escreveDecreto, which hands the null
    // date to DataXml.
    if (c.campo(QStringLiteral("DATAPUB")).nulo())
        erro(QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO INVALIDA"));
}

void escreveDecreto(NoXml& pai, const LinhaSecao& c, const QString& ano)
{
    // numeroDecreto receives its number and year before numeroLeiQueAutorizou is added, since
    // elements are written forward. Both years come from ano, the run's exercise, because the
    // query brings no year for the decree or for the law.
    NoXml d = pai.adicionaFilho(QStringLiteral("Decreto"));
    NoXml numero = d.adicionaFilho(QStringLiteral("numeroDecreto"));
    numero.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(texto(c, "DECRETO"), 8));
    numero.adicionaFilho(QStringLiteral("gen:ano"), ano);
    NoXml lei = d.adicionaFilho(QStringLiteral("numeroLeiQueAutorizou"));
    lei.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(texto(c, "LEI"), 8));
    lei.adicionaFilho(QStringLiteral("gen:ano"), ano);
    d.adicionaFilho(QStringLiteral("dataDecreto"), DataXml(c.campo(QStringLiteral("DTLAN")).data()));
    d.adicionaFilho(QStringLiteral("dataPublDecreto"), DataXml(c.campo(QStringLiteral("DATAPUB")).data()));
    d.adicionaFilho(QStringLiteral("tipoPublicacao"), QStringLiteral("1"));
}

// ---- 7. bank reconciliation

const QString tipoConciliacao = QStringLiteral("CONCILIAÇÃO BANCARIA");

/// The items stored for the entity typed under a reference, in their order.
Consulta consultaConciliacao(const QString& referencia, const QVariant& empresa)
{
    // Only one entity is read, the one typed, without the run's wider entity filter. When its code
    // is not an integer the parameter is null, the equality matches nothing and the section finds
    // no rows.
    return {QStringLiteral("SELECT * FROM TELMIR_CONCILIA WHERE REF = :REF AND EMPRESA = :EMPRESA ORDER BY ID"),
            {{QStringLiteral("REF"), referencia}, {QStringLiteral("EMPRESA"), empresa}}};
}

/// An item's problems.
void confereItemConciliacao(const LinhaSecao& c, const Problemas& erro)
{
    // Formatted as escreveItemConciliacao formats numeroSequencial, so the number in the log can
    // be searched for in the file.
    const QString sequencial = FormataCodigo(texto(c, "ID"), 8);
    // ValorXml gives no text when the amount does not fit the layout, and that is all this tests;
    // the text itself is discarded.
    if (!ValorXml(c.campo(QStringLiteral("VALOR")).decimal())) {
        // its own identifier: the account may be logged already
        erro(texto(c, "CONTA") + QStringLiteral(" Nº ") + sequencial,
             QStringLiteral("VALOR CONCILIADO MAIOR QUE O ACEITO PELO LAYOUT (aux:valorConciliado), Nº SEQUENCIAL = ") +
                 sequencial,
             QStringLiteral("VERIFIQUE O VALOR DO ITEM NA CONCILIAÇÃO BANCÁRIA DA CONTA"));
    }
    const QString item = QStringLiteral("CONTA ") + texto(c, "CONTA") + QStringLiteral(", Nº SEQUENCIAL = ") + sequencial;
    // An amount can be both too wide and below zero. The "NEGATIVO:" prefix keeps the two problems
    // under different keys: for account 123 one begins with "123 Nº" and the other with
    // "NEGATIVO:123 Nº".
    if (const auto negativo =
            secoesxml::valorNegativo(QStringLiteral("aux:valorConciliado"), item, c.campo(QStringLiteral("VALOR")).decimal()))
        erro(QStringLiteral("NEGATIVO:") + texto(c, "CONTA") + QStringLiteral(" Nº ") + sequencial, *negativo,
             QStringLiteral("VERIFIQUE O VALOR DO ITEM NA CONCILIAÇÃO BANCÁRIA DA CONTA"));
    // A stored "X" stands for an account without classification, as the message says. The key is
    // the bare account, since the problem belongs to the account and not to one of its items.
    if (texto(c, "TIPOCONTA") == QStringLiteral("X"))
        erro(texto(c, "CONTA"), QStringLiteral("CLASSIF. QX NÃO INFORMADA"),
             QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
}

void escreveItemConciliacao(NoXml& pai, const LinhaSecao& c)
{
    // Kept because it serves twice: codigoBanco gets it as stored, while the account type below
    // looks at its three-position form.
    const QString banco = texto(c, "BANCO");
    const Decimal valor = c.campo(QStringLiteral("VALOR")).decimal();
    NoXml n = pai.adicionaFilho(QStringLiteral("ConciliacaoBancaria"));
    n.adicionaFilho(QStringLiteral("codigoBanco"), banco);
    n.adicionaFilho(QStringLiteral("codigoAgencia"), texto(c, "AGENCIA"));
    n.adicionaFilho(QStringLiteral("numeroContBancaria"), texto(c, "CONTA"));
    // A bank whose three-position form is "000" gets account type "0", whatever TIPOCONTA holds;
    // this agrees with the "0" that cash accounts must keep. Other banks get the stored type,
    // including an "X" that confereItemConciliacao has logged.
    n.adicionaFilho(QStringLiteral("tipoContBancaria"),
                    FormataCodigo(banco, 3) != QStringLiteral("000") ? texto(c, "TIPOCONTA") : QStringLiteral("0"));
    n.adicionaFilho(QStringLiteral("numeroSequencial"), FormataCodigo(texto(c, "ID"), 8));
    n.adicionaFilho(QStringLiteral("tipoConcBancaria"), texto(c, "TIPOCONCILIA"));
    // Line breaks go first, then the text is cleaned, then completed with 150 as the target. The
    // final cut bounds a description that was longer than that to begin with.
    n.adicionaFilho(QStringLiteral("descricaoSobrValoConciliado"),
                    ComplementaHistorico(LimpaTextoXml(RetiraQuebraLinha(texto(c, "DESCRICAO"))), 150).left(150));
    n.adicionaFilho(QStringLiteral("dataFatoConciliado"), DataXml(c.campo(QStringLiteral("DATAFATO")).data()));
    n.adicionaFilho(QStringLiteral("numeroChequedocumento"), texto(c, "CHEQUE"));
    n.adicionaFilho(QStringLiteral("numeroDocDebiAutomatico"), texto(c, "DOC"));
    // an amount too wide goes whole, logged by the checks: the court refuses
    // it rather than taking a cut one for true
    n.adicionaFilho(QStringLiteral("valorConciliado"), ValorXmlInteiro(valor));
}

// ---- 10. suppliers

/// The suppliers stored under a reference, by document.
Consulta consultaFornecedores(const QString& referencia)
{
    // The reference is the month and year as text, such as "03.2024". There is no entity in the
    // condition, so the rows stored under a reference serve the whole run.
    return {QStringLiteral("SELECT * FROM TELMIR_FORNECEDOR WHERE REF = :REF ORDER BY CPFCNPJ"),
            {{QStringLiteral("REF"), referencia}}};
}

void escreveFornecedor(NoXml& pai, const LinhaSecao& c, TudmGeral& g)
{
    // a supplier without document is stored under its code, which
    // zero-padded may pass for a CNPJ (191, 272)
    const QString semDocumento = QStringLiteral("00000000000000");
    // Type "3" is decided before validation, so the stored code never reaches VALIDA_CPF_CNPJ, and
    // fourteen zeros go in its place. For other types the text written is what the validator
    // returns, not the column itself.
    const QString documento = texto(c, "TIPO") == QStringLiteral("3") ? semDocumento : g.VALIDA_CPF_CNPJ(texto(c, "CPFCNPJ"));
    NoXml f = pai.adicionaFilho(QStringLiteral("Fornecedor"));
    f.adicionaFilho(QStringLiteral("cpfCnpjCredor"), documento);
    f.adicionaFilho(QStringLiteral("nomeDenoOuRazaJuridica"), texto(c, "NOME"));
    f.adicionaFilho(QStringLiteral("endereco"), texto(c, "ENDERECO").left(150));
    f.adicionaFilho(QStringLiteral("numero"), FormataCodigo(texto(c, "NUMERO"), 5));
    f.adicionaFilho(QStringLiteral("bairro"), texto(c, "BAIRRO").left(60));
    f.adicionaFilho(QStringLiteral("numeroCep"), texto(c, "CEP"));
    f.adicionaFilho(QStringLiteral("telefone"), texto(c, "FONE"));
    // Keeps type and document in step. If the validator itself returned fourteen zeros for a
    // supplier stored with another type, the type becomes "3" here, so zeros do not go out with
    // the type of a person or company.
    f.adicionaFilho(QStringLiteral("tipoCredor"), documento == semDocumento ? QStringLiteral("3") : texto(c, "TIPO"));
    f.adicionaFilho(QStringLiteral("siglaUf"), texto(c, "UF"));
    f.adicionaFilho(QStringLiteral("municipio"), texto(c, "CIDADE"));
}

// ---- 11. political agents

const QString tipoAgente = QStringLiteral("AGENTE POLITICO");
// Shared by the checks on an agent and by the January problem of having no agent at all.
const QString solucaoAgente = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");

/// The agents with a kind registered in the period; a period that starts
/// the exercise sends every agent registered up to its end.
Consulta consultaAgentes(const Execucao& e)
{
    // Compares the exact day, unlike periodoDeJaneiro. For exercise 2024, a period from 2024-01-01
    // takes agents dated up to its end, earlier years included; one from 2024-03-01 takes those
    // dated within it. An agent without DATA fails both conditions, because a comparison with null
    // is not true.
    const bool inicioDoExercicio = e.inicio == QDate(e.exercicio.toInt(), 1, 1);
    return {QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA "
                           "FROM NORDU_AGENTEPOLITICO WHERE TIPO IS NOT NULL") +
                (inicioDoExercicio ? QStringLiteral(" AND (DATA <= :FIM)")
                                   : QStringLiteral(" AND (DATA >= :INI AND DATA <= :FIM)")) +
                QStringLiteral(" ORDER BY CODIGO"),
            e.periodo()};
}

/// An agent's problems.
void confereAgente(const LinhaSecao& c, const Problemas& erro)
{
    const QString cpf = texto(c, "CPF");
    // the checker takes a CPF without digits for a valid one; such an agent
    // is named in the log by its name, since agents without CPF would all
    // share one empty key
    const bool semDigitos = SomenteDigitos(cpf).isEmpty();
    const QString id = semDigitos ? texto(c, "NOME").trimmed() : cpf;
    // The query has already dropped agents with a null TIPO, so what is caught here is a blank
    // one.
    if (vazio(texto(c, "TIPO")))
        erro(id, QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO"), solucaoAgente);
    // The checker is a shared object that judges the CPF last given to it, so setCPF must come
    // right before Valid. Blanks around the CPF are dropped for the check but stay in the log key.
    dmXML->EvCheckCPF1->setCPF(cpf.trimmed());
    if (semDigitos || !dmXML->EvCheckCPF1->Valid())
        erro(id, QStringLiteral("CPF AGENTE POLITICO INVALIDO"), solucaoAgente);
}

void escreveAgente(NoXml& pai, const LinhaSecao& c)
{
    NoXml a = pai.adicionaFilho(QStringLiteral("AgentePolitico"));
    // Reduced to its digits whatever punctuation the registration has. An agent without digits,
    // already logged, goes with an empty element.
    a.adicionaFilho(QStringLiteral("cpfAgenPolitico"), SomenteDigitos(texto(c, "CPF")));
    a.adicionaFilho(QStringLiteral("numeroRgAgenPolitico"), FormataCodigo(texto(c, "RG"), 11));
    // Here and in the name and e-mail the cleaning comes before the cut, so the limits of 10, 60
    // and 50 characters apply to the cleaned text.
    a.adicionaFilho(QStringLiteral("orgaoExpedidor"), LimpaTextoXml(texto(c, "ORGAO")).left(10));
    a.adicionaFilho(QStringLiteral("nome"), LimpaTextoXml(texto(c, "NOME")).left(60));
    a.adicionaFilho(QStringLiteral("email"), LimpaTextoXml(texto(c, "EMAIL")).left(50));
    a.adicionaFilho(QStringLiteral("tipoAgenPolitico"), texto(c, "TIPO"));
}

// ---- 12. spending authorisers

/// The links of the units in use that begin or end in the period: the
/// ends and the starts together, joined once to the units in use.
Consulta consultaOrdenadores(const Execucao& e)
{
    // A template for both halves: %1 is the date column, used for the value and for the period
    // test, and %2 the type written to the file. A link that begins on 5 March and ends on 20
    // March gives two rows in a March run, type 1 dated the 5th and type 2 dated the 20th. A link
    // still open has a null DTFIM and gives no end row.
    const QString parte = QStringLiteral("SELECT O.UNIDADE, A.CPF, O.%1 AS DATA, '%2' AS TIPO "
                                         "FROM NORDU_ORDENADOR O "
                                         "JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG "
                                         "JOIN TABUNIDADE U ON U.CODLO = O.UNIDADE "
                                         "LEFT JOIN TABEMPRESA E ON E.CODLO_TCE = O.UNIDADE "
                                         "WHERE O.%1 >= :INI AND O.%1 <= :FIM");
    // DISTINCT is needed because the LEFT JOIN to TABEMPRESA repeats a link when several entities
    // name the same unit. The order is by DATA, TIPO, UNIDADE and CPF, so on a day when one
    // authoriser hands over to another the start (1) comes before the end (2). The period's :INI
    // also feeds CALCULA_APAGAR inside the list of units in use, so it must stay bound even if the
    // date tests change.
    return {QStringLiteral("SELECT DISTINCT T.UNIDADE, T.CPF, T.DATA, T.TIPO FROM (") +
                parte.arg(QStringLiteral("DTFIM"), QStringLiteral("2")) + QStringLiteral(" UNION ALL ") +
                parte.arg(QStringLiteral("DTINI"), QStringLiteral("1")) + QStringLiteral(") T JOIN (") +
                sqlUnidadesEmUso +
                QStringLiteral(") EM_USO ON EM_USO.CODLO = T.UNIDADE"
                               // the ends and the starts differ in TIPO: every
                               // column in the order makes it total
                               " ORDER BY 3, 4, 1, 2"),
            e.periodo()};
}

void escreveOrdenador(NoXml& pai, const LinhaSecao& c, const QString& ano)
{
    // The query gives one row for each start or end, so an authoriser with both in the period gets
    // two of these elements, told apart by tipoDataVigencia.
    NoXml o = pai.adicionaFilho(QStringLiteral("Ordenador"));
    o.adicionaFilho(QStringLiteral("cpfAgenPolitico"), SomenteDigitos(texto(c, "CPF")));
    o.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(texto(c, "UNIDADE"), 6));
    NoXml ato = o.adicionaFilho(QStringLiteral("numeroAtoQueNomeOrdenador"));
    // A fixed number, since the query brings none for the act of appointment; the year beside it
    // is the run's exercise, not the year of the link.
    ato.adicionaFilho(QStringLiteral("gen:numero"), QStringLiteral("000001"));
    ato.adicionaFilho(QStringLiteral("gen:ano"), ano);
    o.adicionaFilho(QStringLiteral("dataInicOuFimVigencia"), DataXml(c.campo(QStringLiteral("DATA")).data()));
    o.adicionaFilho(QStringLiteral("tipoDataVigencia"), texto(c, "TIPO"));
}

// ---- 13. managers

/// The managers' terms that begin or end in the period's month number, in
/// any year.
Consulta consultaGestores(const Execucao& e)
{
    // The test uses the month number alone: in a March 2024 run, a term begun on 2021-03-10 gives
    // a type 1 row dated 2021-03-10. A term without DTFIM gives no end row, as the month of a null
    // is null. DISTINCT folds the copies made when several entities name the unit. Unlike the
    // authorisers, managers are not restricted to the units in use.
    const QString parte = QStringLiteral("SELECT DISTINCT A.CPF, G.UNIDADE, G.DTINI AS DATA_ATO, G.%1 AS DATA, '%2' AS TIPO "
                                         "FROM NORDU_GESTOR G "
                                         "JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
                                         "LEFT JOIN TABEMPRESA E ON E.CODLO_TCE = G.UNIDADE "
                                         "WHERE EXTRACT(MONTH FROM G.%1) = :MES");
    // The parts cannot share a row, since TIPO differs, so UNION ALL spares the engine a search
    // for duplicates. The order reads unit, date, type, CPF and date of the act. :MES appears in
    // both parts and is bound once, from the month in which the period starts.
    return {parte.arg(QStringLiteral("DTINI"), QStringLiteral("1")) + QStringLiteral(" UNION ALL ") +
                parte.arg(QStringLiteral("DTFIM"), QStringLiteral("2")) +
                // each part's rows are distinct and the parts differ in TIPO:
                // every column in the order makes it total
                QStringLiteral(" ORDER BY 2, 4, 5, 1, 3"),
            {{QStringLiteral("MES"), e.inicio.month()}}};
}

void escreveGestor(NoXml& pai, const LinhaSecao& c, const QString& ano)
{
    NoXml g = pai.adicionaFilho(QStringLiteral("Gestor"));
    g.adicionaFilho(QStringLiteral("cpfAgenPolitico"), SomenteDigitos(texto(c, "CPF")));
    g.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(texto(c, "UNIDADE"), 6));
    NoXml ato = g.adicionaFilho(QStringLiteral("numeroAtoQueNomeGestor"));
    ato.adicionaFilho(QStringLiteral("gen:numero"), QStringLiteral("000001"));
    ato.adicionaFilho(QStringLiteral("gen:ano"), ano);
    // The type goes before the date here, the reverse of escreveOrdenador. The two writers look
    // alike but their element order differs, so they cannot be merged without a switch for it.
    g.adicionaFilho(QStringLiteral("tipoDataVigencia"), texto(c, "TIPO"));
    g.adicionaFilho(QStringLiteral("dataInicOuFimVigencia"), DataXml(c.campo(QStringLiteral("DATA")).data()));
}
} // namespace

// Two reads run one after the other. The first looks for cash accounts with a wrong classification
// and may end the run at the user's word; the second writes the bank accounts. The check comes
// first so that the user can stop before any account is written.
void TdmGeral2020::CadastroContas()
{
    executaSecao({5, QStringLiteral("5. CADASTRO DE CONTA BANCÁRIA"), QStringLiteral("CadastroContaBancaria"), tipoContas,
                  arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     // a cash account must keep the classification "0"
                     const Consulta caixas = consultaCaixasMalClassificados(e);
                     LinhaSecao linhasCaixas(caixas);
                     if (comecaLeitura(e, linhasCaixas)) {
                         confereCaixas(linhasCaixas, erro);
                         // Asked once, after the wrong accounts have all been logged, so the log
                         // is complete whichever answer is given. A yes aborts, which unwinds
                         // through executaSecao and geraDocumento and discards the document; a no
                         // goes on to the accounts.
                         if (retorno().pergunta(QStringLiteral("Erro na Classificação da Conta Caixa, Será Necessário "
                                                               "Corrigir e Relançar o Diário.") +
                                                QuebraLinha() + QuebraLinha() +
                                                QStringLiteral("Deseja Interromper a Geração dos Arquivos?")))
                             abortar();
                     }

                     // contasComCaixa decides whether the cash row joins the read, so its own
                     // count runs before the accounts' cursor is opened.
                     const Consulta q = consultaContas(e, contasComCaixa(e));
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     for (; !c.eof(); c.proximo()) {
                         // Check and write both look at the cursor's current row, so they must
                         // stay together before proximo moves on; a row passed cannot be read
                         // again.
                         confereConta(c, erro);
                         escreveConta(NodeCadastrosAuxiliares, c);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

// With no decree in the period the condition becomes "3" and no element is written. Otherwise it
// ends as "1", or as "0" once a check has logged something.
void TdmGeral2020::Decretos()
{
    executaSecao({6, QStringLiteral("6. DECRETOS"), QStringLiteral("Decreto"), QStringLiteral("DECRETOS"), arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaDecretos(e);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     for (; !c.eof(); c.proximo()) {
                         confereDecreto(c, erro);
                         // The exercise is passed as the year of both the decree and the law.
                         escreveDecreto(NodeCadastrosAuxiliares, c, e.exercicio);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

// Works in three steps: make sure January's items are stored, store those of the run's own month,
// then read back and write the latter alone. The January items stored on the way are not written
// by a later month's run.
void TdmGeral2020::ConciliacaoBancaria()
{
    executaSecao({7, QStringLiteral("7. CONCILIACAOBANCARIA"), QStringLiteral("ConciliacaoBancaria"), tipoConciliacao,
                  arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     TudmGeral& g = *udmGeral;
                     // For exercise 2024 this is "01.2024", the same form as the reference of the
                     // period's end, so both address rows of one table.
                     const QString referenciaJaneiro = QStringLiteral("01.") + e.exercicio;
                     const QVariant empresa = empresaParametro(e.empresa);
                     // The highest ID serves as a test of existence: 0 means that January has no
                     // item for this entity. A March 2024 run then stores "01.2024" before
                     // "03.2024"; with items already there, January is left as it is. The && below
                     // skips the storing in that case.
                     const int maior = valorUnico(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM TELMIR_CONCILIA "
                                                                    "WHERE REF = :REF AND EMPRESA = :EMPRESA"),
                                                     {{QStringLiteral("REF"), referenciaJaneiro},
                                                      {QStringLiteral("EMPRESA"), empresa}})
                                           .toInt();
                     // what the snapshot left out it logged; the section shows it
                     if (maior == 0 && !g.GRAVA_ConciliacaoBancaria(e, referenciaJaneiro, e.empresa))
                         condicao = QStringLiteral("0");
                     // the 'mm.yyyy' of the period end
                     const QString referencia = e.fim.toString(QStringLiteral("MM.yyyy"));
                     // Stored anew on every run, unlike January's first step. A false result marks
                     // the section "0" but does not end it: whatever was stored is still read and
                     // written.
                     if (!g.GRAVA_ConciliacaoBancaria(e, referencia, e.empresa))
                         condicao = QStringLiteral("0");

                     const Consulta q = consultaConciliacao(referencia, empresa);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         // An empty read after a failed store must stay "0"; setting "3" would
                         // show the section as having nothing to send and hide the problems
                         // logged.
                         if (condicao != QStringLiteral("0"))
                             condicao = QStringLiteral("3");
                         return;
                     }
                     for (; !c.eof(); c.proximo()) {
                         confereItemConciliacao(c, erro);
                         escreveItemConciliacao(NodeCadastrosAuxiliares, c);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

// January's suppliers are the base the later months rest on, so a month run without them stores
// them first and is reported. Storing happens in one transaction, and reading and writing follow
// once it is confirmed. The result is gathered in STATUS_TXT_FORNECEDOR and reaches the condition
// in the last line.
void TdmGeral2020::Fornecedores()
{
    executaSecao({10, QStringLiteral("10. FORNECEDORES"), QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDORES"),
                  arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     TudmGeral& g = *udmGeral;
                     // This field belongs to udmGeral and outlives the section, so it is set to
                     // "1" before the snapshots run; otherwise the result of an earlier run would
                     // carry over.
                     g.STATUS_TXT_FORNECEDOR = QStringLiteral("1");
                     const QString referencia = e.fim.toString(QStringLiteral("MM.yyyy"));
                     // Declared outside the transaction's block because it is needed after the
                     // rows have been written, when the problem is logged.
                     bool semJaneiro = false;
                     {
                         // the year's history changes whole or not at all: the
                         // snapshots join this one transaction
                         Transacao transacao(*dm->Conexao);
                         // a new year's first run starts the history afresh
                         if (periodoDeJaneiro(e))
                             dm->Conexao->executar(QStringLiteral("DELETE FROM TELMIR_FORNECEDOR"));
                         // In a January run the DELETE above has emptied the table, so the count
                         // below is 0 and January is stored again. In a later month the count
                         // tells whether January's run left its suppliers.
                         const QString referenciaJaneiro = QStringLiteral("01.") + e.exercicio;
                         const int deJaneiro =
                             valorUnico(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE REF = :REF"),
                                           {{QStringLiteral("REF"), referenciaJaneiro}})
                                 .toInt();
                         // Traced for 2024: a January run stores "01.2024" and skips the second
                         // call, as the reference is the same. A March run with January present
                         // stores "03.2024" alone. A March run without January stores both, and
                         // semJaneiro becomes true.
                         const bool gravouJaneiro = deJaneiro == 0;
                         // a later month storing January's suppliers: January's
                         // file, which sends them, was never made
                         semJaneiro = gravouJaneiro && !periodoDeJaneiro(e);
                         if (gravouJaneiro)
                             g.GRAVA_Fornecedores(e, referenciaJaneiro);
                         // a reference is replaced whole: the same one again
                         // would store and log just what it did
                         if (!gravouJaneiro || referencia != referenciaJaneiro)
                             g.GRAVA_Fornecedores(e, referencia);
                         // Leaving the block by an exception skips this line, so the DELETE and
                         // the snapshots are undone together and the earlier history stays.
                         transacao.confirma();
                     }

                     // the snapshot made the checks and logged them
                     const Consulta q = consultaFornecedores(referencia);
                     LinhaSecao c(q);
                     if (comecaLeitura(e, c)) {
                         for (; !c.eof(); c.proximo()) {
                             escreveFornecedor(NodeCadastrosAuxiliares, c, g);
                             ++vRegistros;
                             avancaBarra(e);
                         }
                     } else {
                         // No supplier was stored under this reference. The test on January comes
                         // after this one, so its "0" replaces the "3".
                         g.STATUS_TXT_FORNECEDOR = QStringLiteral("3");
                     }
                     if (semJaneiro) {
                         erro(QStringLiteral("01.") + e.exercicio,
                              QStringLiteral("O MÊS DE JANEIRO DE ") + e.exercicio +
                                  QStringLiteral(" NÃO FOI GERADO: OS FORNECEDORES ATÉ ESTE MÊS FORAM GRAVADOS EM JANEIRO "
                                                 "E NÃO SÃO ENVIADOS"),
                              QStringLiteral("GERE OS ARQUIVOS DE JANEIRO E ENVIE-OS ANTES DOS MESES SEGUINTES"));
                         // Set by hand although erro has already turned condicao to "0": the
                         // assignment below overwrites condicao with this field, and without this
                         // line the problem would be lost from the status.
                         g.STATUS_TXT_FORNECEDOR = QStringLiteral("0");
                     }
                     condicao = g.STATUS_TXT_FORNECEDOR;
                 });
}

// An empty read is a problem only in January, when the file is expected to carry the agents
// registered so far; in other months it is ordinary for none to have been added.
void TdmGeral2020::AgentePolitico()
{
    executaSecao({11, QStringLiteral("11. AGENTE POLITICO"), QStringLiteral("AgentePolitico"), tipoAgente, arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaAgentes(e);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         if (periodoDeJaneiro(e)) {
                             // The problem goes under an empty key, as there is no agent to name.
                             // The text mentions the date because agents without DATA are left out
                             // by the query as well.
                             erro(QString(), QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"),
                                  solucaoAgente);
                             // Comes after erro, which sets "0", so the section shows "3" while
                             // the problem stays in the log.
                             condicao = QStringLiteral("3");
                         }
                         return;
                     }
                     for (; !c.eof(); c.proximo()) {
                         confereAgente(c, erro);
                         escreveAgente(NodeCadastrosAuxiliares, c);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

// There are no checks here, so the logger is left unnamed and the condition is either "1" or "3".
// An authoriser's CPF is judged in the political agents' section, for the agents that section
// reads.
void TdmGeral2020::Ordenador()
{
    executaSecao({12, QStringLiteral("12. ORDENADOR"), QStringLiteral("Ordenador"), QString(), arquivoCadastros},
                 [this](QString& condicao, const Problemas&) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaOrdenadores(e);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     for (; !c.eof(); c.proximo()) {
                         escreveOrdenador(NodeCadastrosAuxiliares, c, e.exercicio);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

// Like the authorisers it only reads and writes, with no checks. Since the query goes by month
// number, terms that began in earlier years are sent again whenever their month comes round.
void TdmGeral2020::Gestor()
{
    executaSecao({13, QStringLiteral("13. GESTOR"), QStringLiteral("Gestor"), QString(), arquivoCadastros},
                 [this](QString& condicao, const Problemas&) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaGestores(e);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     for (; !c.eof(); c.proximo()) {
                         escreveGestor(NodeCadastrosAuxiliares, c, e.exercicio);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}
