// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Sections 1 to 4 of CadastrosAuxiliares.xml: budget, budget units,
// programs and actions.
#include "udmgeral_2020.h"

#include "basedados.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "formatadores.h"
#include "query.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QRegularExpression>

namespace {
const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares");

/// The period's date literal as it goes into a query: only a quoted
/// 'dd.mm.yyyy' is accepted, anything else ends the run.
QString literalData(const QString& literal)
{
    static const QRegularExpression formato(QStringLiteral("^'\\d{2}\\.\\d{2}\\.\\d{4}'$"));
    if (!formato.match(literal).hasMatch())
        throw Excecao(QStringLiteral("Data do período inválida: %1").arg(literal));
    return literal;
}

/// Whether the period starts in January (characters 5 and 6 of 'dd.mm.yyyy').
bool periodoDeJaneiro()
{
    return udmGeral->sDtIni.mid(4, 2) == QStringLiteral("01");
}

using secoesxml::abreConsulta;
using secoesxml::avancaBarra;

/// The money text of an amount; one too wide for the layout is logged
/// under its element's name and written whole, never cut, so that the court
/// refuses it rather than taking a wrong amount for true.
QString dinheiro(const Decimal& valor, const QString& elemento, const QString& erro, const QString& solucao,
                 QString& condicao)
{
    if (const std::optional<QString> texto = ValorXml(valor))
        return *texto;
    udmGeral->ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QStringLiteral("aux:") + elemento,
                           erro + QStringLiteral(" MAIOR QUE O ACEITO PELO LAYOUT (aux:") + elemento + QStringLiteral(")"),
                           solucao);
    condicao = QStringLiteral("0");
    return FormataValor(FloatFixo(valor, 2), 16);
}
} // namespace

void TdmGeral2020::Orcamento()
{
    executaSecao({1, QStringLiteral("1. ORCAMENTO"), QStringLiteral("Orcamento"), QStringLiteral("ORÇAMENTO"), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     if (!periodoDeJaneiro()) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const QString sql = QStringLiteral(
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
                         "ORDER BY P.CODIGO");
                     if (!abreConsulta(sql)) {
                         g.ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QStringLiteral("0"),
                                        QStringLiteral("CADASTRO NÃO ENCONTRADO"),
                                        QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO"));
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const ClientDataSet& c = *dmXML->cdsAux;
                     const auto erro = [&](const QString& texto, const QString& solucao) {
                         g.ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QString(), texto, solucao);
                         condicao = QStringLiteral("0");
                     };
                     const QString solucaoLdo = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DA LDO, LEI DA LDO");
                     const QString solucaoPpa = QStringLiteral("INFORME NO MODULO PPA/LDO MENU PROGRAMAS DO PPA, LEI DO PPA");
                     if (!DataValida(c.campo(QStringLiteral("DTPUBLICA_LOA")).data()))
                         erro(QStringLiteral("DATA DA PUBLICAÇÃO DA LOA"),
                              QStringLiteral("INFORME NO MODULO PPA/LDO MENU LEI DO PPA, DATA DA LEI"));
                     if (c.campo(QStringLiteral("PERC_LOA")).texto().isEmpty())
                         erro(QStringLiteral("PERCENTUAL AUTORIZADO PARA SUPLEMENTAÇÃO DA LOA INVALIDO"),
                              QStringLiteral("INFORME NO MODULO ORÇAMENTO MENU PARAMETROS, Nº DA LEI"));
                     if (c.campo(QStringLiteral("NUMERO_LOA")).texto().isEmpty())
                         erro(QStringLiteral("NUMERO DA LOA INVALIDO"), solucaoPpa);
                     if (!DataValida(c.campo(QStringLiteral("DTPUBLICA_LDO")).data()))
                         erro(QStringLiteral("DATA DE PUBLICAÇÃO DA LDO INVALIDA"), solucaoLdo);
                     if (c.campo(QStringLiteral("LEI_LDO")).texto().isEmpty())
                         erro(QStringLiteral("NUMERO DA LDO INVALIDO"), solucaoLdo);
                     if (c.campo(QStringLiteral("LEI_PPA")).texto().isEmpty())
                         erro(QStringLiteral("NUMERO DA LEI ORCAMENTARIA INVALIDO"), solucaoPpa);
                     if (!DataValida(c.campo(QStringLiteral("DTPUBLICA_PPA")).data()))
                         erro(QStringLiteral("DATA DE PUBLICAÇÃO DO PPA INVALIDA"), solucaoPpa);

                     Orcamento_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Orcamento"));
                     Orcamento_t.adicionaFilho(QStringLiteral("anoVigeLoa"), c.campo(QStringLiteral("ANO")).texto());
                     Orcamento_t.adicionaFilho(QStringLiteral("dataPublLoa"), DataXml(c.campo(QStringLiteral("DTPUBLICA_LOA")).data()));
                     Orcamento_t.adicionaFilhoFlutuante(QStringLiteral("percentualAutoSuplLoa"),
                                                        c.campo(QStringLiteral("PERC_LOA")).flutuante());
                     Orcamento_t.adicionaFilho(QStringLiteral("numeroLoa"), FormataCodigo(c.campo(QStringLiteral("NUMERO_LOA")).texto(), 8));
                     Orcamento_t.adicionaFilho(QStringLiteral("dataPublLdo"), DataXml(c.campo(QStringLiteral("DTPUBLICA_LDO")).data()));
                     numeroLdo_t = Orcamento_t.adicionaFilho(QStringLiteral("numeroLdo"));
                     numeroLdo_t.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(c.campo(QStringLiteral("LEI_LDO")).texto(), 6));
                     numeroLdo_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                     numeroLeiPpa_t = Orcamento_t.adicionaFilho(QStringLiteral("numeroLeiPpa"));
                     numeroLeiPpa_t.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(c.campo(QStringLiteral("LEI_PPA")).texto(), 6));
                     numeroLeiPpa_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                     Orcamento_t.adicionaFilho(QStringLiteral("dataPublPpa"), DataXml(c.campo(QStringLiteral("DTPUBLICA_PPA")).data()));
                     numeroLeiAltePpa_t = Orcamento_t.adicionaFilho(QStringLiteral("numeroLeiAltePpa"));
                     numeroLeiAltePpa_t.adicionaFilho(QStringLiteral("gen:numero"),
                                                      FormataCodigo(c.campo(QStringLiteral("ALT_LEI_PPA")).texto(), 6));
                     numeroLeiAltePpa_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                     Orcamento_t.adicionaFilho(QStringLiteral("dataPublAltePpa"),
                                               DataXml(c.campo(QStringLiteral("ALT_DTPUBLICA_PPA")).data()));
                     Orcamento_t.adicionaFilho(
                         QStringLiteral("valorRecePrevista"),
                         dinheiro(c.campo(QStringLiteral("RECEITA_PREVISTA")).decimal(), QStringLiteral("valorRecePrevista"),
                                  QStringLiteral("RECEITA PREVISTA"),
                                  QStringLiteral("VERIFIQUE A PREVISÃO DA RECEITA NO MODULO ORÇAMENTO"), condicao));
                     Orcamento_t.adicionaFilho(
                         QStringLiteral("valorDespFixada"),
                         dinheiro(c.campo(QStringLiteral("DESPESA_FIXADA")).decimal(), QStringLiteral("valorDespFixada"),
                                  QStringLiteral("DESPESA FIXADA"),
                                  QStringLiteral("VERIFIQUE AS DOTAÇÕES DA DESPESA NO MODULO ORÇAMENTO"), condicao));
                     ++vRegistros;
                     avancaBarra();
                 });
}

void TdmGeral2020::UnidadeOrcamentaria()
{
    executaSecao({2, QStringLiteral("2. UNIDADE ORCAMENTARIA"), QStringLiteral("UnidadeOrcamentaria"),
                  QStringLiteral("UNIDADE ORCAMENTARIA"), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const bool janeiro = periodoDeJaneiro();
                     FILTRA_DATA = janeiro ? QString()
                                           : QStringLiteral(" AND (T.DT_INSERIR >= ") + literalData(g.sDtIni) +
                                                 QStringLiteral(" AND T.DT_INSERIR<= ") + literalData(g.sDtFim) +
                                                 QStringLiteral(")");
                     const QString nome = QStringLiteral(
                         "COALESCE(NULLIF(SUBSTRING(T.NOME FROM 1 FOR 60), ''), 'UNIDADE ORÇAMENTARIA') AS NOME, "
                         "T.CODTCE AS TIPO ");
                     // the budget's units, the commitments' units and the units of
                     // the payables still open at the period's start
                     QString sql =
                         QStringLiteral("SELECT T.CODLO AS UNIDADE, ") + nome +
                         QStringLiteral("FROM TABUNIDADE T "
                                        "JOIN DESDIS ON DESDIS.CODLO = T.CODLO "
                                        "JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                                        "WHERE DESDIS.EXTRA = 'N' AND COALESCE(T.CODLO, '') <> ''") +
                         FILTRA_DATA +
                         QStringLiteral(" UNION SELECT DESPES.CODLO_ANT AS UNIDADE, ") + nome +
                         QStringLiteral("FROM DESPES "
                                        "JOIN TABUNIDADE T ON T.CODLO = DESPES.CODLO_ANT "
                                        "LEFT JOIN DESDIS ON DESDIS.FICHA = DESPES.FICHA "
                                        "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                                        "WHERE TABEMPRESA.EMPRESA IS NOT NULL AND COALESCE(DESPES.CODLO_ANT, '') <> ''") +
                         FILTRA_DATA +
                         QStringLiteral(" UNION SELECT DESPES.CODLO_ANT AS UNIDADE, ") + nome +
                         QStringLiteral("FROM CALCULA_APAGAR(") + literalData(g.sDtIni) +
                         QStringLiteral(") AP "
                                        "JOIN DESDIS ON DESDIS.FICHA = AP.FICHA "
                                        "JOIN DESPES ON DESPES.PKEMP = AP.PKEMP "
                                        "LEFT JOIN TABUNIDADE T ON T.CODLO = DESPES.CODLO_ANT "
                                        "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = DESDIS.EMPRESA "
                                        "WHERE DESDIS.BALCO STARTING WITH '3211' AND AP.VADEM > 0 "
                                        "AND COALESCE(DESPES.CODLO_ANT, '') <> ''") +
                         FILTRA_DATA;
                     if (janeiro)
                         sql += QStringLiteral(" UNION SELECT TABEMPRESA.CODLO_TCE AS UNIDADE, ") + nome +
                                QStringLiteral("FROM TABEMPRESA "
                                               "JOIN TABUNIDADE T ON T.CODLO = TABEMPRESA.CODLO_TCE "
                                               "WHERE COALESCE(TABEMPRESA.CODLO_TCE, '') <> ''");
                     // a unit's code gives its name and kind in every part
                     sql += QStringLiteral(" ORDER BY 1");
                     if (!abreConsulta(sql)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     Query& busca = *dm->qrAux;
                     const QString tipo = QStringLiteral("UNIDADE ORCAMENTARIA");
                     while (!c.eof()) {
                         const QString unidade = c.campo(QStringLiteral("UNIDADE")).texto();
                         if (!unidade.isEmpty()) {
                             busca.fechar();
                             busca.setSql(QStringLiteral("SELECT CODLO FROM TABUNIDADE WHERE CODLO = :CODLO"));
                             busca.setParametro(QStringLiteral("CODLO"), unidade);
                             busca.abrir();
                             const bool existe = !busca.vazio();
                             busca.fechar();
                             if (!existe) {
                                 g.ESCREVE_ERRO(2, tipo, unidade,
                                                QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"),
                                                QStringLiteral("ALTERE OS EMPENHOS DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"));
                                 condicao = QStringLiteral("0");
                             }
                         } else {
                             g.ESCREVE_ERRO(2, tipo, unidade, QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
                                            QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
                             condicao = QStringLiteral("0");
                         }
                         UnidadeOrcamentaria_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("UnidadeOrcamentaria"));
                         UnidadeOrcamentaria_t.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(unidade, 6));
                         UnidadeOrcamentaria_t.adicionaFilho(QStringLiteral("nomeUnidOrcamentaria"),
                                                             LimpaTextoXml(c.campo(QStringLiteral("NOME")).texto()).left(100));
                         ++vRegistros;
                         avancaBarra();
                         c.proximo();
                     }
                 });
}

void TdmGeral2020::Programas()
{
    executaSecao({3, QStringLiteral("3. PROGRAMAS"), QStringLiteral("Programas"), QStringLiteral("PROGRAMAS"), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     FILTRA_DATA = periodoDeJaneiro() ? QString()
                                                      : QStringLiteral(" WHERE (A.DT_INSERIR >= ") + literalData(g.sDtIni) +
                                                            QStringLiteral(" AND A.DT_INSERIR<= ") + literalData(g.sDtFim) +
                                                            QStringLiteral(")");
                     const QString sql = QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS "
                                                        "FROM TABPROGRAMA A "
                                                        "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA") +
                                         FILTRA_DATA + QStringLiteral(" ORDER BY A.PROGRAMA");
                     if (!abreConsulta(sql)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     while (!c.eof()) {
                         const QString nome = c.campo(QStringLiteral("NOME")).texto();
                         if (nome.isEmpty()) {
                             g.ESCREVE_ERRO(3, QStringLiteral("PROGRAMAS"), nome, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                                            QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
                             condicao = QStringLiteral("0");
                         }
                         QString objetivos = c.campo(QStringLiteral("OBJETIVOS")).texto();
                         if (objetivos.isEmpty())
                             objetivos = QStringLiteral("NADA INFORMADO");
                         Programa_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Programa"));
                         Programa_t.adicionaFilho(QStringLiteral("codigoPrograma"),
                                                  FormataCodigo(c.campo(QStringLiteral("PROGRAMA")).texto(), 4));
                         Programa_t.adicionaFilho(QStringLiteral("denominacaoPrograma"),
                                                  RetiraQuebraLinha(LimpaTextoXml(nome)).left(100));
                         Programa_t.adicionaFilho(QStringLiteral("descricaoObjePrograma"),
                                                  RetiraQuebraLinha(LimpaTextoXml(objetivos)).left(500));
                         ++vRegistros;
                         avancaBarra();
                         c.proximo();
                     }
                 });
}

void TdmGeral2020::Acao()
{
    executaSecao({4, QStringLiteral("4. AÇÃO"), QStringLiteral("Acao"), QStringLiteral("ACAO"), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     FILTRA_DATA = periodoDeJaneiro()
                                       ? QString()
                                       : QStringLiteral(" WHERE (TABPROJATIV.DT_INSERIR >= ") + literalData(g.sDtIni) +
                                             QStringLiteral(" AND TABPROJATIV.DT_INSERIR<= ") + literalData(g.sDtFim) +
                                             QStringLiteral(")");
                     const QString sql = QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, "
                                                        "CASE TABPROJATIV.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' "
                                                        "WHEN '3' THEN '0' WHEN '4' THEN '0' END AS TIPO "
                                                        "FROM TABPROJATIV "
                                                        "LEFT JOIN DESORC ON DESORC.PROJATIV = TABPROJATIV.PROJATIV") +
                                         FILTRA_DATA + QStringLiteral(" ORDER BY TABPROJATIV.PROJATIV");
                     if (!abreConsulta(sql)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     while (!c.eof()) {
                         const QString projativ = c.campo(QStringLiteral("PROJATIV")).texto();
                         const QString nome = c.campo(QStringLiteral("NOME")).texto();
                         if (nome.isEmpty()) {
                             g.ESCREVE_ERRO(4, QStringLiteral("ACAO"), projativ, QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                                            QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
                             condicao = QStringLiteral("0");
                         }
                         Acao_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Acao"));
                         Acao_t.adicionaFilho(QStringLiteral("codigoAcao"), FormataCodigo(projativ, 4));
                         Acao_t.adicionaFilho(QStringLiteral("denominacaoAcao"), RetiraQuebraLinha(LimpaTextoXml(nome)).left(300));
                         Acao_t.adicionaFilho(QStringLiteral("tipoAcao"), c.campo(QStringLiteral("TIPO")).texto());
                         ++vRegistros;
                         avancaBarra();
                         c.proximo();
                     }
                 });
}
