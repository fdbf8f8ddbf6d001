// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The sections of CadastrosAuxiliares.xml after the budget's: bank accounts,
// decrees, bank reconciliation, suppliers, political agents, spending
// authorisers and managers.
#include "udmgeral_2020.h"

#include "basedados.h"
#include "clientdataset.h"
#include "echkcpf.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

using namespace secoesxml;

namespace {
const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares");
const QString caixaTce = QStringLiteral("111110100");

QString texto(const ClientDataSet& c, const char* campo)
{
    return c.campo(QString::fromLatin1(campo)).texto();
}

bool vazio(const QString& valor)
{
    return valor.trimmed().isEmpty();
}

/// A count or a single value through the main data module's general query.
QVariant consultaUnica(const QString& sql, const Parametros& parametros)
{
    Query& q = *dm->qrAux;
    q.fechar();
    q.setSql(sql);
    q.parametros() = parametros;
    q.abrir();
    const QVariant v = q.vazio() ? QVariant() : q.campo(0).variante();
    q.fechar();
    return v;
}

/// The budget units in use: those of the budget, of the commitments, of the
/// payables open at the period start and those the entities name.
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
} // namespace

void TdmGeral2020::CadastroContas()
{
    const QString tipo = QStringLiteral("CADASTRO DE CONTA BANCARIA");
    executaSecao({5, QStringLiteral("5. CADASTRO DE CONTA BANCÁRIA"), QStringLiteral("CadastroContaBancaria"), tipo,
                  arquivoCadastros},
                 [this, &tipo](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const QString filtro = filtroEmpresa(QStringLiteral("DESCON.EMPRESA"));

                     // a cash account must keep the classification "0"
                     bool caixaErrado = false;
                     if (abreConsulta(QStringLiteral("SELECT CONTA, RECUR, EMPRESA, CLASSPI FROM DESCON "
                                                     "WHERE BALCO_TCE STARTING WITH '111110100' AND CLASSPI <> '0'") +
                                      filtro)) {
                         ClientDataSet& c = *dmXML->cdsAux;
                         for (; !c.eof(); c.proximo()) {
                             g.ESCREVE_ERRO(5, tipo, texto(c, "CONTA"),
                                            QStringLiteral("CLASSIF. QX INVÁLIDA PARA CONTA CAIXA, ENTIDADE [") +
                                                texto(c, "EMPRESA") + QStringLiteral("]"),
                                            QStringLiteral("NO CONTAS, CONTAS CORRENTES, MANUTENCAO, MUDE PARA O TIPO "
                                                           "\"CONTA PADRÃO\", ATENÇÃO: SERÁ NECESSÁRIO REFAZER OS "
                                                           "LANÇAMENTOS DO DIÁRIO/RAZÃO."));
                             condicao = QStringLiteral("0");
                             caixaErrado = true;
                         }
                     }
                     if (caixaErrado
                         && Pergunta(QStringLiteral("Erro na Classificação da Conta Caixa, Será Necessário Corrigir e "
                                                    "Relançar o Diário.") +
                                         QuebraLinha() + QuebraLinha() +
                                         QStringLiteral("Deseja Interromper a Geração dos Arquivos?"),
                                     TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoSim)
                                == mrYes)
                         abortar();

                     const bool janeiro = periodoDeJaneiro();
                     Parametros parametros{{QStringLiteral("INI"), inicioPeriodo()}, {QStringLiteral("FIM"), fimPeriodo()},
                                           {QStringLiteral("EMPRESA"), empresaParametro(g.edEmpresa)}};
                     FILTRA_DATA = QStringLiteral(" WHERE DESCON.BALCO_TCE NOT LIKE '111110100%' ");
                     if (!janeiro)
                         FILTRA_DATA += QStringLiteral(" AND (DESCON.DT_INSERIR >= :INI AND DESCON.DT_INSERIR <= :FIM)");
                     const bool comCaixa =
                         janeiro
                         || consultaUnica(QStringLiteral("SELECT COUNT(*) FROM DESCON WHERE BALCO_TCE STARTING WITH "
                                                         "'111110100' AND DT_INSERIR >= :INI AND DT_INSERIR <= :FIM"),
                                          parametros)
                                    .toInt()
                                > 0;
                     QString sql = QStringLiteral(
                                       "SELECT DESCON.CONTA, DESCON.BANCO, DESCON.AGENCIA, DESCON.RECUR, DESCON.BALCO_TCE, "
                                       "DESCON.EMPRESA, DESCON.CONTAC, DESCON.CLASSPI, "
                                       "CASE WHEN DESCON.TIPO = 'CM' THEN 1 "
                                       "WHEN DESCON.TIPO IN ('FU', 'FA') THEN 3 "
                                       "WHEN DESCON.TIPO = 'QE' THEN 5 "
                                       "WHEN DESCON.TIPO = 'CE' THEN 9 "
                                       "WHEN DESCON.TIPO = 'CS' THEN 10 "
                                       "WHEN DESCON.TIPO IN ('ED', 'EA') THEN 12 "
                                       "WHEN DESCON.TIPO IN ('SD', 'SA') THEN 13 "
                                       "ELSE 1 END AS TIPO_DEST_RECURSOS "
                                       "FROM DESCON") +
                                   FILTRA_DATA + filtro;
                     if (comCaixa)
                         sql += QStringLiteral(" UNION SELECT '000000000000', '000', '000000', 'CONTA CAIXA', '111110100', "
                                               "CAST(:EMPRESA AS INTEGER), '000000000000', '0', 1 FROM CADCLI");
                     // by entity, then account: the key of DESCON, and the cash row
                     // the only other row, told apart by its court account
                     sql += QStringLiteral(" ORDER BY 6, 1, 5");
                     if (!abreConsulta(sql, parametros)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     const QString solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
                     for (; !c.eof(); c.proximo()) {
                         const QString conta = texto(c, "CONTA");
                         const QString banco = texto(c, "BANCO");
                         const QString agencia = texto(c, "AGENCIA");
                         const QString recur = texto(c, "RECUR");
                         const QString classpi = texto(c, "CLASSPI");
                         const auto erro = [&](const QString& mensagem) {
                             g.ESCREVE_ERRO(5, tipo, conta, mensagem, solucao);
                             condicao = QStringLiteral("0");
                         };
                         if (SomenteDigitos(texto(c, "BALCO_TCE")) != caixaTce) {
                             const QString digitosBanco = SomenteDigitos(banco);
                             if (!digitosBanco.isEmpty() && digitosBanco.toInt() == 0)
                                 erro(QStringLiteral("NUMERO DO BANCO INVALIDO"));
                             if (vazio(agencia))
                                 erro(QStringLiteral("NUMERO DA AGENCIA INVALIDO"));
                             if (vazio(recur))
                                 erro(QStringLiteral("TITULO DA CONTA INVALIDO"));
                             if (recur.size() < 5)
                                 erro(QStringLiteral("TITULO DA CONTA INVALIDO"));
                             if (vazio(classpi))
                                 erro(QStringLiteral("CLASSIF. QX NÃO INFORMADA"));
                         }
                         if (conta.size() < 2)
                             erro(QStringLiteral("CONTA INVÁLIDA, DEVE TER MAIS DE 1 DIGITO"));

                         CadastroContaBancaria_t =
                             NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("CadastroContaBancaria"));
                         CadastroContaBancaria_t.adicionaFilho(QStringLiteral("codigoBanco"), FormataCodigo(banco, 3));
                         CadastroContaBancaria_t.adicionaFilho(QStringLiteral("codigoAgencia"),
                                                               FormataCodigo(FormataAgencia(agencia), 6));
                         CadastroContaBancaria_t.adicionaFilho(QStringLiteral("numeroContBancaria"),
                                                               FormataCodigo(FormataContaBancaria(conta), 13));
                         CadastroContaBancaria_t.adicionaFilho(QStringLiteral("tipoContBancaria"), classpi);
                         CadastroContaBancaria_t.adicionaFilho(QStringLiteral("descricaoContBancaria"),
                                                               LimpaTextoXml(recur).left(100));
                         CadastroContaBancaria_t.adicionaFilho(QStringLiteral("tipoDestRecursos"),
                                                               texto(c, "TIPO_DEST_RECURSOS"));
                         ++vRegistros;
                         avancaBarra();
                     }
                 });
}

void TdmGeral2020::Decretos()
{
    executaSecao({6, QStringLiteral("6. DECRETOS"), QStringLiteral("Decreto"), QStringLiteral("DECRETOS"), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     FILTRA_DATA.clear();
                     const QString sql = QStringLiteral(
                         "SELECT D.DECRETONUM AS DECRETO, "
                         "COALESCE(D.LEI, (SELECT FIRST 1 LEI FROM PARAMORC)) AS LEI, D.DTLAN, D.DATAPUB "
                         "FROM CADDECRETO D WHERE D.DTLAN >= :INI AND D.DTLAN <= :FIM "
                         "ORDER BY D.DTLAN, D.DECRETONUM, D.CODIGO");
                     if (!abreConsulta(sql, {{QStringLiteral("INI"), inicioPeriodo()},
                                             {QStringLiteral("FIM"), fimPeriodo()}})) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     for (; !c.eof(); c.proximo()) {
                         const QString decreto = texto(c, "DECRETO");
                         const auto erro = [&](const QString& mensagem) {
                             g.ESCREVE_ERRO(6, QStringLiteral("DECRETOS"), decreto, mensagem,
                                            QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA, 5-MONUTENCAO DE "
                                                           "DOTACAO, 1-SUPLEMENTACAO"));
                             condicao = QStringLiteral("0");
                         };
                         if (vazio(texto(c, "LEI")))
                             erro(QStringLiteral("NUMERO DA LEI INVALIDO"));
                         if (c.campo(QStringLiteral("DTLAN")).nulo())
                             erro(QStringLiteral("DATA DO DECRETO INVALIDA"));
                         if (c.campo(QStringLiteral("DATAPUB")).nulo())
                             erro(QStringLiteral("DATA DA PUBLICAÇÃO DO DECRETO INVALIDA"));

                         Decreto_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Decreto"));
                         numeroDecreto_t = Decreto_t.adicionaFilho(QStringLiteral("numeroDecreto"));
                         numeroDecreto_t.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(decreto, 8));
                         numeroDecreto_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                         numeroLeiQueAutorizou_t = Decreto_t.adicionaFilho(QStringLiteral("numeroLeiQueAutorizou"));
                         numeroLeiQueAutorizou_t.adicionaFilho(QStringLiteral("gen:numero"), FormataCodigo(texto(c, "LEI"), 8));
                         numeroLeiQueAutorizou_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                         Decreto_t.adicionaFilho(QStringLiteral("dataDecreto"), DataXml(c.campo(QStringLiteral("DTLAN")).data()));
                         Decreto_t.adicionaFilho(QStringLiteral("dataPublDecreto"),
                                                 DataXml(c.campo(QStringLiteral("DATAPUB")).data()));
                         Decreto_t.adicionaFilho(QStringLiteral("tipoPublicacao"), QStringLiteral("1"));
                         ++vRegistros;
                         avancaBarra();
                     }
                 });
}

void TdmGeral2020::ConciliacaoBancaria()
{
    executaSecao({7, QStringLiteral("7. CONCILIACAOBANCARIA"), QStringLiteral("ConciliacaoBancaria"),
                  QStringLiteral("CONCILIAÇÃO BANCARIA"), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const QString referenciaJaneiro = QStringLiteral("01.") + g.mexer;
                     const QVariant empresa = empresaParametro(g.edEmpresa);
                     const int maior = consultaUnica(QStringLiteral("SELECT COALESCE(MAX(ID), 0) FROM TELMIR_CONCILIA "
                                                                    "WHERE REF = :REF AND EMPRESA = :EMPRESA"),
                                                     {{QStringLiteral("REF"), referenciaJaneiro},
                                                      {QStringLiteral("EMPRESA"), empresa}})
                                           .toInt();
                     // what the snapshot left out it logged; the section shows it
                     if (maior == 0 && !g.GRAVA_ConciliacaoBancaria(referenciaJaneiro, g.edEmpresa))
                         condicao = QStringLiteral("0");
                     // the 'mm.yyyy' of the period end
                     const QString referencia = g.sDtFim.mid(4, 7);
                     if (!g.GRAVA_ConciliacaoBancaria(referencia, g.edEmpresa))
                         condicao = QStringLiteral("0");

                     if (!abreConsulta(QStringLiteral("SELECT * FROM TELMIR_CONCILIA WHERE REF = :REF AND EMPRESA = :EMPRESA "
                                                      "ORDER BY ID"),
                                       {{QStringLiteral("REF"), referencia}, {QStringLiteral("EMPRESA"), empresa}})) {
                         if (condicao != QStringLiteral("0"))
                             condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     for (; !c.eof(); c.proximo()) {
                         const QString banco = texto(c, "BANCO");
                         const QString tipoConta = texto(c, "TIPOCONTA");
                         const QString sequencial = FormataCodigo(texto(c, "ID"), 8);
                         const Decimal valor = c.campo(QStringLiteral("VALOR")).decimal();
                         const std::optional<QString> valorConciliado = ValorXml(valor);
                         if (!valorConciliado) {
                             // its own identifier: the account may be logged already
                             g.ESCREVE_ERRO(7, QStringLiteral("CONCILIAÇÃO BANCARIA"),
                                            texto(c, "CONTA") + QStringLiteral(" Nº ") + sequencial,
                                            QStringLiteral("VALOR CONCILIADO MAIOR QUE O ACEITO PELO LAYOUT "
                                                           "(aux:valorConciliado), Nº SEQUENCIAL = ") +
                                                sequencial,
                                            QStringLiteral("VERIFIQUE O VALOR DO ITEM NA CONCILIAÇÃO BANCÁRIA DA CONTA"));
                             condicao = QStringLiteral("0");
                         }
                         if (tipoConta == QStringLiteral("X")) {
                             g.ESCREVE_ERRO(7, QStringLiteral("CONCILIAÇÃO BANCARIA"), texto(c, "CONTA"),
                                            QStringLiteral("CLASSIF. QX NÃO INFORMADA"),
                                            QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
                             condicao = QStringLiteral("0");
                         }
                         ConciliacaoBancaria_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("ConciliacaoBancaria"));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("codigoBanco"), banco);
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("codigoAgencia"), texto(c, "AGENCIA"));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("numeroContBancaria"), texto(c, "CONTA"));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("tipoContBancaria"),
                                                             FormataCodigo(banco, 3) != QStringLiteral("000")
                                                                 ? tipoConta
                                                                 : QStringLiteral("0"));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("numeroSequencial"), sequencial);
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("tipoConcBancaria"), texto(c, "TIPOCONCILIA"));
                         ConciliacaoBancaria_t.adicionaFilho(
                             QStringLiteral("descricaoSobrValoConciliado"),
                             ComplementaHistorico(LimpaTextoXml(RetiraQuebraLinha(texto(c, "DESCRICAO"))), 150).left(150));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("dataFatoConciliado"),
                                                             DataXml(c.campo(QStringLiteral("DATAFATO")).data()));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("numeroChequedocumento"), texto(c, "CHEQUE"));
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("numeroDocDebiAutomatico"), texto(c, "DOC"));
                         // an amount too wide goes whole, logged above: the court
                         // refuses it rather than taking a cut one for true
                         ConciliacaoBancaria_t.adicionaFilho(QStringLiteral("valorConciliado"),
                                                             valorConciliado.value_or(FormataValor(FloatFixo(valor, 2), 16)));
                         ++vRegistros;
                         avancaBarra();
                     }
                 });
}

void TdmGeral2020::Fornecedores()
{
    executaSecao({10, QStringLiteral("10. FORNECEDORES"), QStringLiteral("Fornecedor"), QStringLiteral("FORNECEDORES"),
                  arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     g.STATUS_TXT_FORNECEDOR = QStringLiteral("1");
                     // a new year's first run starts the history afresh
                     if (periodoDeJaneiro())
                         dm->Conexao->executar(QStringLiteral("DELETE FROM TELMIR_FORNECEDOR"));
                     const QString referenciaJaneiro = QStringLiteral("01.") + g.mexer;
                     const int deJaneiro = consultaUnica(QStringLiteral("SELECT COUNT(*) FROM TELMIR_FORNECEDOR WHERE REF = :REF"),
                                                         {{QStringLiteral("REF"), referenciaJaneiro}})
                                               .toInt();
                     if (deJaneiro == 0)
                         g.GRAVA_Fornecedores(referenciaJaneiro);
                     const QString referencia = g.sDtFim.mid(4, 7);
                     g.GRAVA_Fornecedores(referencia);

                     if (abreConsulta(QStringLiteral("SELECT * FROM TELMIR_FORNECEDOR WHERE REF = :REF ORDER BY CPFCNPJ"),
                                      {{QStringLiteral("REF"), referencia}})) {
                         ClientDataSet& c = *dmXML->cdsAux;
                         for (; !c.eof(); c.proximo()) {
                             // a supplier without document is stored under its code,
                             // which zero-padded may pass for a CNPJ (191, 272)
                             const QString documento = texto(c, "TIPO") == QStringLiteral("3")
                                                           ? QStringLiteral("00000000000000")
                                                           : g.VALIDA_CPF_CNPJ(texto(c, "CPFCNPJ"));
                             Fornecedor_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Fornecedor"));
                             Fornecedor_t.adicionaFilho(QStringLiteral("cpfCnpjCredor"), documento);
                             Fornecedor_t.adicionaFilho(QStringLiteral("nomeDenoOuRazaJuridica"), texto(c, "NOME"));
                             Fornecedor_t.adicionaFilho(QStringLiteral("endereco"), texto(c, "ENDERECO").left(150));
                             Fornecedor_t.adicionaFilho(QStringLiteral("numero"), FormataCodigo(texto(c, "NUMERO"), 5));
                             Fornecedor_t.adicionaFilho(QStringLiteral("bairro"), texto(c, "BAIRRO").left(60));
                             Fornecedor_t.adicionaFilho(QStringLiteral("numeroCep"), texto(c, "CEP"));
                             Fornecedor_t.adicionaFilho(QStringLiteral("telefone"), texto(c, "FONE"));
                             Fornecedor_t.adicionaFilho(QStringLiteral("tipoCredor"),
                                                        documento == QStringLiteral("00000000000000") ? QStringLiteral("3")
                                                                                                      : texto(c, "TIPO"));
                             Fornecedor_t.adicionaFilho(QStringLiteral("siglaUf"), texto(c, "UF"));
                             Fornecedor_t.adicionaFilho(QStringLiteral("municipio"), texto(c, "CIDADE"));
                             ++vRegistros;
                             avancaBarra();
                         }
                     } else {
                         g.STATUS_TXT_FORNECEDOR = QStringLiteral("3");
                     }
                     condicao = g.STATUS_TXT_FORNECEDOR;
                 });
}

void TdmGeral2020::AgentePolitico()
{
    const QString tipo = QStringLiteral("AGENTE POLITICO");
    executaSecao({11, QStringLiteral("11. AGENTE POLITICO"), QStringLiteral("AgentePolitico"), tipo, arquivoCadastros},
                 [this, &tipo](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const QString solucao = QStringLiteral("INFORME NESSE MODULO CADASTRO AUXILIARES MENU AGENTES POLITICOS");
                     // the year's first run sends every agent registered up to its end
                     FILTRA_DATA = g.sDtIni == QStringLiteral("'01.01.") + g.mexer + QStringLiteral("'")
                                       ? QStringLiteral(" AND (DATA <= :FIM)")
                                       : QStringLiteral(" AND (DATA >= :INI AND DATA <= :FIM)");
                     const QString sql = QStringLiteral("SELECT CODIGO, CPF, RG, ORGAO, NOME, MUNICIPIO, UF, EMAIL, TIPO, DATA "
                                                        "FROM NORDU_AGENTEPOLITICO WHERE TIPO IS NOT NULL") +
                                         FILTRA_DATA + QStringLiteral(" ORDER BY CODIGO");
                     if (!abreConsulta(sql, {{QStringLiteral("INI"), inicioPeriodo()}, {QStringLiteral("FIM"), fimPeriodo()}})) {
                         if (periodoDeJaneiro()) {
                             g.ESCREVE_ERRO(11, tipo, QString(),
                                            QStringLiteral("NENHUM AGENTE POLITICO CADASTRADO OU DATA NÃO INFORMADA!"), solucao);
                             condicao = QStringLiteral("3");
                         }
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     for (; !c.eof(); c.proximo()) {
                         const QString cpf = texto(c, "CPF");
                         // the checker takes a CPF without digits for a valid one;
                         // such an agent is named in the log by its name, since
                         // agents without CPF would all share one empty key
                         const bool semDigitos = SomenteDigitos(cpf).isEmpty();
                         const QString id = semDigitos ? texto(c, "NOME").trimmed() : cpf;
                         if (vazio(texto(c, "TIPO"))) {
                             g.ESCREVE_ERRO(11, tipo, id, QStringLiteral("TIPO INVÁLIDO OU NÃO INFORMADO"), solucao);
                             condicao = QStringLiteral("0");
                         }
                         dmXML->EvCheckCPF1->setCPF(cpf.trimmed());
                         if (semDigitos || !dmXML->EvCheckCPF1->Valid()) {
                             g.ESCREVE_ERRO(11, tipo, id, QStringLiteral("CPF AGENTE POLITICO INVALIDO"), solucao);
                             condicao = QStringLiteral("0");
                         }
                         AgentePolitico_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("AgentePolitico"));
                         AgentePolitico_t.adicionaFilho(QStringLiteral("cpfAgenPolitico"), SomenteDigitos(cpf));
                         AgentePolitico_t.adicionaFilho(QStringLiteral("numeroRgAgenPolitico"), FormataCodigo(texto(c, "RG"), 11));
                         AgentePolitico_t.adicionaFilho(QStringLiteral("orgaoExpedidor"), LimpaTextoXml(texto(c, "ORGAO")).left(10));
                         AgentePolitico_t.adicionaFilho(QStringLiteral("nome"), LimpaTextoXml(texto(c, "NOME")).left(60));
                         AgentePolitico_t.adicionaFilho(QStringLiteral("email"), LimpaTextoXml(texto(c, "EMAIL")).left(50));
                         AgentePolitico_t.adicionaFilho(QStringLiteral("tipoAgenPolitico"), texto(c, "TIPO"));
                         ++vRegistros;
                         avancaBarra();
                     }
                 });
}

void TdmGeral2020::Ordenador()
{
    executaSecao({12, QStringLiteral("12. ORDENADOR"), QStringLiteral("Ordenador"), QString(), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     FILTRA_DATA.clear();
                     const QString parte = QStringLiteral(
                         "SELECT DISTINCT O.UNIDADE, A.CPF, O.%1 AS DATA, '%2' AS TIPO "
                         "FROM NORDU_ORDENADOR O "
                         "JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = O.CODIGO_AG "
                         "JOIN TABUNIDADE U ON U.CODLO = O.UNIDADE "
                         "LEFT JOIN TABEMPRESA E ON E.CODLO_TCE = O.UNIDADE "
                         "WHERE O.%1 >= :INI AND O.%1 <= :FIM AND O.UNIDADE IN (%3)");
                     const QString sql = parte.arg(QStringLiteral("DTFIM"), QStringLiteral("2"), sqlUnidadesEmUso) +
                                         QStringLiteral(" UNION ALL ") +
                                         parte.arg(QStringLiteral("DTINI"), QStringLiteral("1"), sqlUnidadesEmUso) +
                                         // each part's rows are distinct and the parts differ
                                         // in TIPO: every column in the order makes it total
                                         QStringLiteral(" ORDER BY 3, 4, 1, 2");
                     if (!abreConsulta(sql, {{QStringLiteral("INI"), inicioPeriodo()}, {QStringLiteral("FIM"), fimPeriodo()}})) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     for (; !c.eof(); c.proximo()) {
                         Ordenador_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Ordenador"));
                         Ordenador_t.adicionaFilho(QStringLiteral("cpfAgenPolitico"), SomenteDigitos(texto(c, "CPF")));
                         Ordenador_t.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(texto(c, "UNIDADE"), 6));
                         AtoQueNomeOrdenador_t = Ordenador_t.adicionaFilho(QStringLiteral("numeroAtoQueNomeOrdenador"));
                         AtoQueNomeOrdenador_t.adicionaFilho(QStringLiteral("gen:numero"), QStringLiteral("000001"));
                         AtoQueNomeOrdenador_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                         Ordenador_t.adicionaFilho(QStringLiteral("dataInicOuFimVigencia"),
                                                   DataXml(c.campo(QStringLiteral("DATA")).data()));
                         Ordenador_t.adicionaFilho(QStringLiteral("tipoDataVigencia"), texto(c, "TIPO"));
                         ++vRegistros;
                         avancaBarra();
                     }
                 });
}

void TdmGeral2020::Gestor()
{
    executaSecao({13, QStringLiteral("13. GESTOR"), QStringLiteral("Gestor"), QString(), arquivoCadastros},
                 [this](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const QString parte = QStringLiteral(
                         "SELECT DISTINCT A.CPF, G.UNIDADE, G.DTINI AS DATA_ATO, G.%1 AS DATA, '%2' AS TIPO "
                         "FROM NORDU_GESTOR G "
                         "JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG "
                         "LEFT JOIN TABEMPRESA E ON E.CODLO_TCE = G.UNIDADE "
                         "WHERE EXTRACT(MONTH FROM G.%1) = :MES");
                     const QString sql = parte.arg(QStringLiteral("DTINI"), QStringLiteral("1")) + QStringLiteral(" UNION ALL ") +
                                         parte.arg(QStringLiteral("DTFIM"), QStringLiteral("2")) +
                                         // each part's rows are distinct and the parts differ
                                         // in TIPO: every column in the order makes it total
                                         QStringLiteral(" ORDER BY 2, 4, 5, 1, 3");
                     // the month number of the period, in any year
                     if (!abreConsulta(sql, {{QStringLiteral("MES"), inicioPeriodo().month()}})) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     for (; !c.eof(); c.proximo()) {
                         Gestor_t = NodeCadastrosAuxiliares.adicionaFilho(QStringLiteral("Gestor"));
                         Gestor_t.adicionaFilho(QStringLiteral("cpfAgenPolitico"), SomenteDigitos(texto(c, "CPF")));
                         Gestor_t.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(texto(c, "UNIDADE"), 6));
                         AtoQueNomeGesto_t = Gestor_t.adicionaFilho(QStringLiteral("numeroAtoQueNomeGestor"));
                         AtoQueNomeGesto_t.adicionaFilho(QStringLiteral("gen:numero"), QStringLiteral("000001"));
                         AtoQueNomeGesto_t.adicionaFilho(QStringLiteral("gen:ano"), g.mexer);
                         Gestor_t.adicionaFilho(QStringLiteral("tipoDataVigencia"), texto(c, "TIPO"));
                         Gestor_t.adicionaFilho(QStringLiteral("dataInicOuFimVigencia"),
                                                DataXml(c.campo(QStringLiteral("DATA")).data()));
                         ++vRegistros;
                         avancaBarra();
                     }
                 });
}
