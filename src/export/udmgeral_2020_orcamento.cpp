// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Sections 1 to 4 of CadastrosAuxiliares.xml: budget, budget units,
// programs and actions. Each section is its query (every value bound), its
// checks (the log's rows) and its writing.
#include "udmgeral_2020.h"

#include "formatadores.h"
#include "secoesxml.h"
#include "udmxml.h"

namespace {
// Builds the first four sections of the auxiliary-registrations XML out of database queries. Each
// section hands executaSecao a descriptor and a callback, which opens its query, logs what is
// wrong with the current row and then appends that row's element under the shared
// NodeCadastrosAuxiliares, counting it in vRegistros. A logged problem never holds a row back:
// checking and writing are separate steps, and the writer runs whatever the checks found. A
// section with nothing to send sets condicao to "3" and adds no element.
const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares");

using secoesxml::avancaBarra;
using secoesxml::comecaLeitura;
using secoesxml::inseridoNoPeriodo;
using secoesxml::LinhaSecao;
using secoesxml::periodoDeJaneiro;
using secoesxml::Problemas;
using secoesxml::texto;

// ---- 1. budget

const QString tipoOrcamento = QStringLiteral("ORÇAMENTO");

// Yields a row for each pairing of a PPA record of kind 'NV' with a CADCLI row, lowest CODIGO
// first; Orcamento uses the first row and ignores the rest. No parameter is bound, because the
// text holds no placeholder.
Consulta consultaOrcamento()
{
    // Each scalar subquery may return at most one row, or the engine fails the whole statement.
    // The two on the 'AL' records therefore take FIRST 1, both ordered by CODIGO so that the law
    // and its date come from the same record; the plain ones rely on their tables holding a single
    // match. When nothing matches, the column is null and the row is still returned. The two SUMs
    // are null, not zero, over an empty table.
    return {QStringLiteral(
                "SELECT C.MEXER AS ANO, P.DTPUBL AS DTPUBLICA_LOA, "
                "(SELECT PERCE FROM PARAMORC) AS PERC_LOA, "
                "(SELECT LEI FROM PARAMORC) AS NUMERO_LOA, "
                "(SELECT DTPUBL FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO') AS DTPUBLICA_LDO, "
                "(SELECT LEI FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'LDO') AS LEI_LDO, "
                "P.LEI AS LEI_PPA, P.DTPUBL AS DTPUBLICA_PPA, "
                "(SELECT FIRST 1 LEI FROM PPA_CADASTRO WHERE TIPO_LANC = 'AL' AND MODULO = 'ALT' "
                "ORDER BY CODIGO) AS ALT_LEI_PPA, "
                "(SELECT FIRST 1 DTPUBL FROM PPA_CADASTRO WHERE TIPO_LANC = 'AL' AND MODULO = 'ALT' "
                "ORDER BY CODIGO) AS ALT_DTPUBLICA_PPA, "
                "(SELECT SUM(DOTAC) FROM DESDIS) AS DESPESA_FIXADA, "
                "(SELECT SUM(TOTOR) FROM RECDIS) AS RECEITA_PREVISTA "
                "FROM PPA_CADASTRO P CROSS JOIN CADCLI C "
                "WHERE P.TIPO_LANC = 'NV' AND P.MODULO = 'PPA' "
                "ORDER BY P.CODIGO"),
            {}};
}

/// An amount too wide for the layout is logged under its element's name;
/// the writing sends it whole, never cut, so that the court refuses it
/// rather than taking a wrong amount for true.
void confereDinheiro(const Problemas& erro, const Decimal& valor, const QString& elemento, const QString& descricao,
                     const QString& solucao)
{
    // ValorXml's result tests false when the amount does not fit. For the revenue the row's id is
    // "aux:valorRecePrevista" and its text "RECEITA PREVISTA MAIOR QUE O ACEITO PELO LAYOUT
    // (aux:valorRecePrevista)".
    if (!ValorXml(valor))
        erro(QStringLiteral("aux:") + elemento,
             descricao + QStringLiteral(" MAIOR QUE O ACEITO PELO LAYOUT (aux:") + elemento + QStringLiteral(")"), solucao);
    // The sign is tested apart from the width, so one amount can log both rows. The " NEGATIVO"
    // suffix keeps their ids different.
    if (const auto negativo = secoesxml::valorNegativo(QStringLiteral("aux:") + elemento, descricao, valor))
        erro(QStringLiteral("aux:") + elemento + QStringLiteral(" NEGATIVO"), *negativo, solucao);
}

/// The budget's problems.
void confereOrcamento(const LinhaSecao& c, const Problemas& problema)
{
    // The budget is a single record, so its own problems carry an empty id and are told apart by
    // their message. The amounts further down go through problema directly, because
    // confereDinheiro supplies an id of its own.
    const auto erro = [&](const QString& mensagem, const QString& solucao) { problema(QString(), mensagem, solucao); };
    const QString solucaoLdo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
    const QString solucaoPpa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
    if (!DataValida(c.campo(QStringLiteral("DTPUBLICA_LOA")).data()))
        erro(QStringLiteral("DATA DA PUBLICAÇÃO DA LOA"), QStringLiteral("INFORME NO MODULO PPA/LDO MENU LEI DO PPA, DATA DA LEI"));
    // Tested as text rather than as a number: a percentage of zero has text and passes, and a
    // blank one is logged.
    if (texto(c, "PERC_LOA").isEmpty())
        erro(QStringLiteral("PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO DA LOA INVALIDO"),
             QStringLiteral("INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, Nº DA LEI"));
    if (texto(c, "NUMERO_LOA").isEmpty())
        erro(QStringLiteral("NUMERO DA LOA INVALIDO"), solucaoPpa);
    if (!DataValida(c.campo(QStringLiteral("DTPUBLICA_LDO")).data()))
        erro(QStringLiteral("DATA DE PUBLICAÇÃO DA LDO INVALIDA"), solucaoLdo);
    if (texto(c, "LEI_LDO").isEmpty())
        erro(QStringLiteral("NUMERO DA LDO INVALIDO"), solucaoLdo);
    if (texto(c, "LEI_PPA").isEmpty())
        erro(QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), solucaoPpa);
    if (!DataValida(c.campo(QStringLiteral("DTPUBLICA_PPA")).data()))
        erro(QStringLiteral("DATA DE PUBLICAÇÃO DO PPA INVALIDA"), solucaoPpa);
    // Both totals are compared as Decimal, the same form escreveOrcamento reads, so the amount
    // checked is exactly the amount written.
    confereDinheiro(problema, c.campo(QStringLiteral("RECEITA_PREVISTA")).decimal(), QStringLiteral("valorRecePrevista"),
                    QStringLiteral("RECEITA PREVISTA"), QStringLiteral("VERIFIQUE A PREVISÃO DA RECEITA NO MODULO ORÇAMENTO"));
    confereDinheiro(problema, c.campo(QStringLiteral("DESPESA_FIXADA")).decimal(), QStringLiteral("valorDespFixada"),
                    QStringLiteral("DESPESA FIXADA"), QStringLiteral("VERIFIQUE AS DOTAÇÕES DA DESPESA NO MODULO ORÇAMENTO"));
}

// Writes the one Orcamento element from the row confereOrcamento has just checked. Missing or
// refused values are not filtered out here, so the children are added in the same order whatever
// was logged.
void escreveOrcamento(NoXml& pai, const LinhaSecao& c, const QString& ano)
{
    NoXml o = pai.adicionaFilho(QStringLiteral("Orcamento"));
    o.adicionaFilho(QStringLiteral("anoVigeLoa"), texto(c, "ANO"));
    o.adicionaFilho(QStringLiteral("dataPublLoa"), DataXml(c.campo(QStringLiteral("DTPUBLICA_LOA")).data()));
    o.adicionaFilhoFlutuante(QStringLiteral("percentualAutoSuplLoa"), c.campo(QStringLiteral("PERC_LOA")).flutuante());
    // FormataCodigo brings the number to 8 places but never cuts it, so a longer one goes out
    // whole instead of turning into another law's number.
    o.adicionaFilho(QStringLiteral("numeroLoa"), FormataCodigo(texto(c, "NUMERO_LOA"), 8));
    o.adicionaFilho(QStringLiteral("dataPublLdo"), DataXml(c.campo(QStringLiteral("DTPUBLICA_LDO")).data()));
    // A law is a nested element, with the number to 6 places and then the year. The year is the
    // ano given by the caller, so the three laws written through this helper share it; they differ
    // in the element's name and in the column read.
    const auto lei = [&](const QString& elemento, const char* campo) {
        NoXml n = o.adicionaFilho(elemento);
        n.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(texto(c, campo), 6));
        n.adicionaFilho(QStringLiteral("gen:ano"), ano);
    };
    lei(QStringLiteral("numeroLdo"), "LEI_LDO");
    lei(QStringLiteral("numeroLeiPpa"), "LEI_PPA");
    o.adicionaFilho(QStringLiteral("dataPublPpa"), DataXml(c.campo(QStringLiteral("DTPUBLICA_PPA")).data()));
    lei(QStringLiteral("numeroLeiAltePpa"), "ALT_LEI_PPA");
    o.adicionaFilho(QStringLiteral("dataPublAltePpa"), DataXml(c.campo(QStringLiteral("ALT_DTPUBLICA_PPA")).data()));
    // an amount too wide goes whole (see confereDinheiro)
    o.adicionaFilho(QStringLiteral("valorRecePrevista"),
                    ValorXmlInteiro(c.campo(QStringLiteral("RECEITA_PREVISTA")).decimal()));
    o.adicionaFilho(QStringLiteral("valorDespFixada"), ValorXmlInteiro(c.campo(QStringLiteral("DESPESA_FIXADA")).decimal()));
}

// ---- 2. budget units

/// The budget's units, the commitments' units, the units of the payables
/// still open at the period's start and the units the entities name; those
/// inserted in the period, January's also those inserted before it or
/// without a date, so that each goes once. CADASTRADA is 1 when the unit is
/// in TABUNIDADE (a payable may name one that is not).
Consulta consultaUnidades(const Execucao& e)
{
    // The condition starts with AND and names the alias T. Each part of the union must therefore
    // already have a WHERE and must call TABUNIDADE T, or the statement does not parse.
    const QString periodo = QStringLiteral(" AND ") + inseridoNoPeriodo(e, QStringLiteral("T.DT_INSERIR"));
    // Shared by the four parts because UNION needs the same columns in the same order, and drops a
    // duplicate only when every column agrees. A null or blank name becomes 'UNIDADE
    // ORÇAMENTARIA'; a longer one is cut to 60 characters.
    const QString nome = QStringLiteral(
        "COALESCE(NULLIF(SUBSTRING(T.NOME FROM 1 FOR 60), ''), 'UNIDADE ORÇAMENTARIA') AS NOME, "
        "T.CODTCE AS TIPO, IIF(T.CODLO IS NULL, 0, 1) AS CADASTRADA ");
    // UNION, not UNION ALL, is what makes a unit found both in the budget and in a commitment come
    // out once. The payables part joins TABUNIDADE with a LEFT JOIN, so an unregistered unit keeps
    // its code with CADASTRADA 0. Its DT_INSERIR is then null, so it gets through where the
    // period's condition accepts a missing date, which is January. In the commitments part the
    // test on TABEMPRESA.EMPRESA makes the LEFT JOINs act as inner ones.
    QString sql = QStringLiteral("SELECT T.CODLO AS UNIDADE, ") + nome +
                  QStringLiteral("FROM TABUNIDADE T "
                                 "JOIN DESDIS ON DESDIS.CODLO = T.CODLO "
                                 "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                                 "WHERE DESDIS.EXTRA = 'N' AND COALESCE(T.CODLO, '') <> ''") +
                  periodo + QStringLiteral(" UNION SELECT DESPES.CODLO_ANT AS UNIDADE, ") + nome +
                  QStringLiteral("FROM DESPES "
                                 "JOIN TABUNIDADE T ON T.CODLO = DESPES.CODLO_ANT "
                                 "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                 "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                                 "WHERE TABEMPRESA.EMPRESA IS NOT NULL AND COALESCE(DESPES.CODLO_ANT, '') <> ''") +
                  periodo + QStringLiteral(" UNION SELECT DESPES.CODLO_ANT AS UNIDADE, ") + nome +
                  QStringLiteral("FROM CALCULA_APAGAR(:INI) AP "
                                 "JOIN DESDIS ON DESDIS.FICHA = AP.FICHA "
                                 "JOIN DESPES ON DESPES.PKEMP = AP.PKEMP "
                                 "LEFT JOIN TABUNIDADE T ON T.CODLO = DESPES.CODLO_ANT "
                                 "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                                 "WHERE DESDIS.BALCO STARTING WITH '3211' AND AP.VADEM > 0 "
                                 "AND COALESCE(DESPES.CODLO_ANT, '') <> ''") +
                  periodo;
    // The inner join keeps just the entity codes present in TABUNIDADE, so CADASTRADA is 1 for
    // this part. It closes with the same condition as the others, so an entity's unit is not sent
    // again each month.
    sql += QStringLiteral(" UNION SELECT TABEMPRESA.CODLO_TCE AS UNIDADE, ") + nome +
               QStringLiteral("FROM TABEMPRESA "
                              "JOIN TABUNIDADE T ON T.CODLO = TABEMPRESA.CODLO_TCE "
                              "WHERE COALESCE(TABEMPRESA.CODLO_TCE, '') <> ''") +
               periodo;
    // a unit's code gives its name and kind in every part
    sql += QStringLiteral(" ORDER BY 1");
    // The bound values must cover :INI, which CALCULA_APAGAR takes, as well as whatever the
    // insertion condition names.
    return {sql, e.periodo()};
}

/// A unit's problems.
void confereUnidade(const LinhaSecao& c, const Problemas& erro)
{
    const QString unidade = texto(c, "UNIDADE");
    // The branches exclude each other, so a unit logs at most one row: an empty code is not also
    // reported as missing from the current year.
    if (unidade.isEmpty())
        erro(unidade, QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
             QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    else if (c.campo(QStringLiteral("CADASTRADA")).inteiro() != 1)
        erro(unidade, QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
             QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
}

// Writes the unit even when confereUnidade has logged it as unregistered; such a unit carries the
// default name, since the query found none.
void escreveUnidade(NoXml& pai, const LinhaSecao& c)
{
    NoXml u = pai.adicionaFilho(QStringLiteral("UnidadeOrcamentaria"));
    u.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(texto(c, "UNIDADE"), 6));
    u.adicionaFilho(QStringLiteral("nomeUnidOrcamentaria"), LimpaTextoXml(texto(c, "NOME")).left(100));
}

// ---- 3. programs

/// The programs inserted in the period; January's also those inserted
/// before it or without a date, so that each goes once.
Consulta consultaProgramas(const Execucao& e)
{
    // The LEFT JOIN keeps a program that has no objectives recorded, with OBJETIVOS null. DISTINCT
    // then merges the rows that are equal in all three columns.
    return {QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS "
                           "FROM TABPROGRAMA A "
                           "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA") +
                QStringLiteral(" WHERE ") + inseridoNoPeriodo(e, QStringLiteral("A.DT_INSERIR")) +
                QStringLiteral(" ORDER BY A.PROGRAMA"),
            e.periodo()};
}

/// A program's problems.
void conferePrograma(const LinhaSecao& c, const Problemas& erro)
{
    const QString nome = texto(c, "NOME");
    if (nome.isEmpty())
        erro(nome, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
             QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
}

void escrevePrograma(NoXml& pai, const LinhaSecao& c)
{
    // Missing objectives are not logged by conferePrograma; a fixed text takes their place, so the
    // description element is not left empty.
    QString objetivos = texto(c, "OBJETIVOS");
    if (objetivos.isEmpty())
        objetivos = QStringLiteral("NADA INFORMADO");
    NoXml p = pai.adicionaFilho(QStringLiteral("Programa"));
    p.adicionaFilho(QStringLiteral("codigoPrograma"), FormataCodigo(texto(c, "PROGRAMA"), 4));
    // The cut comes last, so the 100 characters are counted on the text as it will be sent, after
    // cleaning and removal of line breaks.
    p.adicionaFilho(QStringLiteral("denominacaoPrograma"), RetiraQuebraLinha(LimpaTextoXml(texto(c, "NOME"))).left(100));
    p.adicionaFilho(QStringLiteral("descricaoObjePrograma"), RetiraQuebraLinha(LimpaTextoXml(objetivos)).left(500));
}

// ---- 4. actions

/// The actions inserted in the period; January's also those inserted
/// before it or without a date, so that each goes once.
Consulta consultaAcoes(const Execucao& e)
{
    // The registered type is translated to the layout's: '1' and '2' stay, '3' and '4' both become
    // '0', and anything else, say '5', gives null. TIPO_CADASTRO carries the untranslated value so
    // that the log can show it. DISTINCT is needed because the join repeats an action for each
    // matching DESORC row, and without it the action would be written as many times.
    return {QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, "
                           "CASE TABPROJATIV.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' "
                           "WHEN '3' THEN '0' WHEN '4' THEN '0' END AS TIPO, TABPROJATIV.TIPO AS TIPO_CADASTRO "
                           "FROM TABPROJATIV "
                           "LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV") +
                QStringLiteral(" WHERE ") + inseridoNoPeriodo(e, QStringLiteral("TABPROJATIV.DT_INSERIR")) +
                QStringLiteral(" ORDER BY TABPROJATIV.PROJATIV"),
            e.periodo()};
}

/// An action's problems.
void confereAcao(const LinhaSecao& c, const Problemas& erro)
{
    // The two checks are independent, and their ids differ: an action "2001" with no name and no
    // valid type logs one row under "2001" and another under "TIPO:2001".
    if (texto(c, "NOME").isEmpty())
        erro(texto(c, "PROJATIV"), QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
             QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    // the layout takes 0, 1 or 2 only: the court refuses the empty type the
    // row goes with
    if (texto(c, "TIPO").isEmpty())
        erro(QStringLiteral("TIPO:") + texto(c, "PROJATIV"),
             QStringLiteral("TIPO DA ACAO ") + texto(c, "PROJATIV") + QStringLiteral(" (") +
                 texto(c, "TIPO_CADASTRO").trimmed() +
                 QStringLiteral(") SEM CODIGO NO LEIAUTE (aux:tipoAcao): INFORME 1-PROJETO, 2-ATIVIDADE, "
                                "3 OU 4-OPERACAO ESPECIAL"),
             QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
}

// Writes the translated type as the query gave it, with no default, so an action of unknown type
// leaves an empty tipoAcao that matches the row confereAcao logged.
void escreveAcao(NoXml& pai, const LinhaSecao& c)
{
    NoXml a = pai.adicionaFilho(QStringLiteral("Acao"));
    a.adicionaFilho(QStringLiteral("codigoAcao"), FormataCodigo(texto(c, "PROJATIV"), 4));
    a.adicionaFilho(QStringLiteral("denominacaoAcao"), RetiraQuebraLinha(LimpaTextoXml(texto(c, "NOME"))).left(300));
    a.adicionaFilho(QStringLiteral("tipoAcao"), texto(c, "TIPO"));
}
} // namespace

// Sends the budget in January's period alone, and from one row: there is no loop, unlike the other
// three sections.
void TdmGeral2020::Orcamento()
{
    executaSecao({1, QStringLiteral("1. ORCAMENTO"), QStringLiteral("Orcamento"), tipoOrcamento, arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     // Tested before the query is built, so in other months the section ends
                     // without touching the database or logging a problem.
                     if (!periodoDeJaneiro(e)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const Consulta q = consultaOrcamento();
                     LinhaSecao c(q);
                     // An empty read is an error here, since January must have a budget, so it is
                     // logged as well as setting condicao. In the other sections it just means
                     // nothing was inserted in the period.
                     if (!comecaLeitura(e, c)) {
                         erro(QStringLiteral("0"), QStringLiteral("CADASTRO NÃO ENCONTRADO"),
                              QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"));
                         condicao = QStringLiteral("3");
                         return;
                     }
                     confereOrcamento(c, erro);
                     escreveOrcamento(NodeCadastrosAuxiliares, c, e.exercicio);
                     ++vRegistros;
                     avancaBarra(e);
                 });
}

void TdmGeral2020::UnidadeOrcamentaria()
{
    executaSecao({2, QStringLiteral("2. UNIDADE ORCAMENTARIA"), QStringLiteral("UnidadeOrcamentaria"),
                  QStringLiteral("UNIDADE ORCAMENTARIA"), arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaUnidades(e);
                     LinhaSecao c(q);
                     // A month without new units is normal: the section ends with condicao "3" and
                     // no row in the log.
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     // The check and the writer both read the cursor's current row, so both must
                     // run before proximo moves it on.
                     for (; !c.eof(); c.proximo()) {
                         confereUnidade(c, erro);
                         escreveUnidade(NodeCadastrosAuxiliares, c);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

void TdmGeral2020::Programas()
{
    executaSecao({3, QStringLiteral("3. PROGRAMAS"), QStringLiteral("Programas"), QStringLiteral("PROGRAMAS"), arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaProgramas(e);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     // Rows are written as they are read, in PROGRAMA order, so the elements
                     // follow the query's ORDER BY.
                     for (; !c.eof(); c.proximo()) {
                         conferePrograma(c, erro);
                         escrevePrograma(NodeCadastrosAuxiliares, c);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}

void TdmGeral2020::Acao()
{
    executaSecao({4, QStringLiteral("4. AÇÃO"), QStringLiteral("Acao"), QStringLiteral("ACAO"), arquivoCadastros},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     const Consulta q = consultaAcoes(e);
                     LinhaSecao c(q);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     // An action of registered type '5' goes through the whole pass: its type is
                     // logged, its element is added with an empty tipoAcao, and it still counts in
                     // vRegistros.
                     for (; !c.eof(); c.proximo()) {
                         confereAcao(c, erro);
                         escreveAcao(NodeCadastrosAuxiliares, c);
                         ++vRegistros;
                         avancaBarra(e);
                     }
                 });
}
