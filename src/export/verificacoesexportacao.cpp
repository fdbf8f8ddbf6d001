// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "verificacoesexportacao.h"

#include "ambiente.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "echkcpf.h"
#include "excecoes.h"
#include "funcoes.h"
#include "query.h"
#include "secoesxml.h"
#include "trataerros.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QDate>
#include <QFileInfo>

namespace {

const QString tituloAtencao = QStringLiteral("Atenção");
const QString tituloInterrompido = QStringLiteral("Lançamento interrompido!!!");

/// The line that sends the user to the payment allocation screen.
const QString linhaRateio = QStringLiteral(
    "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ "
    "empenhos\"");

void aviso(const QString& texto)
{
    CaixaMensagem(texto, tituloAtencao, TipoDialogo::Informacao);
}

void avisoInterrompido(const QString& texto)
{
    CaixaMensagem(texto, tituloInterrompido, TipoDialogo::Aviso);
}

/// The entity code as typed, or a null when it is not a whole number.
QVariant codigoEntidade(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    return ok ? QVariant(codigo) : QVariant();
}

/// Runs a query on the shared statement runner and returns it open.
Query& consulta(const QString& sql, const Parametros& parametros = {})
{
    Query& q = *dm->qrAux;
    q.fechar();
    q.parametros() = parametros;
    q.setSql(sql);
    q.abrir();
    return q;
}

/// The first column of the first row of a count query.
qint64 conta(const QString& sql, const Parametros& parametros = {})
{
    Query& q = consulta(sql, parametros);
    return q.vazio() ? 0 : q.campo(0).inteiroLongo();
}

/// The entity's TIPO, trimmed; empty when the entity or its type is missing.
QString tipoEntidade(const QString& empresa)
{
    Query& q = consulta(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"),
                        {{QStringLiteral("EMPRESA"), codigoEntidade(empresa)}});
    return q.vazio() ? QString() : q.campo(0).texto().trimmed();
}

/// Opens a dataset of the checks on the entity connection.
void abre(ClientDataSet* ds, const QString& sql, const Parametros& parametros = {})
{
    ds->fechar();
    ds->setConexao(dm->Conexao);
    if (!sql.isEmpty())
        ds->setComandoSql(sql);
    ds->parametros() = parametros;
    ds->abrir();
}

/// The question about a payment allocation: "Vou efetuar!" (Yes), "Já
/// efetuei!" (No), or the dialog closed.
int perguntaRateio(const QString& texto)
{
    PedidoDialogo pedido;
    pedido.titulo = QStringLiteral("DIARIO TCE");
    pedido.texto = texto;
    pedido.tipo = TipoDialogo::Informacao;
    pedido.botoes = BotaoSim | BotaoNao;
    pedido.legendas = {{BotaoSim, QStringLiteral("&Vou efetuar!")}, {BotaoNao, QStringLiteral("&Já efetuei!")}};
    return dialogos().mostrar(pedido);
}

/// Payment orders with an allocation row never allocated to its commitment.
const QString sqlRateioSemId = QStringLiteral(
    "SELECT COUNT(*) FROM ORDPAG P "
    "INNER JOIN RATEIO_PAGAMENTO R ON R.ORDPG = P.ORDPG "
    "WHERE P.COMP = 'S' AND P.DTPAG BETWEEN :DTINI AND :DTFIM AND R.ID IS NULL");

/// Paid orders without any allocation row.
const QString sqlOrdemSemRateio = QStringLiteral(
    "SELECT P.ORDPG, P.ORDPGSEQ, P.EMPRESA FROM ORDPAG P "
    "LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = P.ORDPG "
    "WHERE P.COMP = 'S' AND P.DTPAG BETWEEN :DTINI AND :DTFIM AND R.ID IS NULL "
    "ORDER BY P.EMPRESA, P.ORDPGSEQ");

/// Commitments whose allocated payments of the period (withholding items
/// apart) differ from the payments recorded on them in the period.
/// The allocation rows and the payments are read once, together: each
/// (commitment, number) group of allocations ('R') gets its commitment's
/// payments ('P' groups) through the window sum. A per-group subquery on
/// DESSUB would have the engine combine the commitment's index with a range
/// over the whole period's movements for every group, which grows with the
/// square of the month. The number breaks ties on the commitment so the first
/// row is the lowest number, as the groups come out.
const QString sqlRateioDiferente = QStringLiteral(
    "SELECT X.PKEMP, X.NEMPG FROM ("
    "  SELECT U.PKEMP, U.NEMPG, U.ORIGEM, SUM(U.RATEADO) AS RATEADO, "
    "         SUM(SUM(U.PAGO)) OVER (PARTITION BY U.PKEMP) AS PAGO "
    "  FROM (SELECT R.PKEMP, R.NEMPG, 'R' AS ORIGEM, R.VALOR AS RATEADO, "
    "               CAST(NULL AS NUMERIC(15,2)) AS PAGO "
    "        FROM RATEIO_PAGAMENTO R "
    "        WHERE R.DTLAN BETWEEN :DTINI AND :DTFIM AND COALESCE(R.ITEM, '') <> '99999' "
    "        UNION ALL "
    "        SELECT S.PKEMP, NULL, 'P', NULL, S.VADEM FROM DESSUB S "
    "        WHERE S.TIPO = 'P' AND S.DATAE BETWEEN :DTINI AND :DTFIM) U "
    "  GROUP BY U.PKEMP, U.NEMPG, U.ORIGEM) X "
    "WHERE X.ORIGEM = 'R' "
    "  AND CAST(COALESCE(X.RATEADO, 0) AS NUMERIC(15,2)) <> CAST(COALESCE(X.PAGO, 0) AS NUMERIC(15,2)) "
    "ORDER BY X.PKEMP, X.NEMPG");

/// Units whose commitments of the period met more than one spending
/// authoriser in force at the commitment's date (the condition the
/// commitments file looks the authoriser up with); filtro is the entity
/// condition on D.EMPRESA (filtroEmpresas, its values bound).
QString sqlOrdenadoresPorUnidade(const QString& filtro)
{
    return QStringLiteral("SELECT DISTINCT D.EMPRESA, D.CODLO AS UNIDADE FROM DESPES P "
                          "INNER JOIN DESDIS D ON D.FICHA = P.FICHA "
                          "WHERE P.DATAE BETWEEN :DTINI AND :DTFIM AND P.VADEM > 0 AND D.EXTRA = 'N' ") +
           filtro + QStringLiteral(" AND ") +
           secoesxml::quantosOrdenadoresVigentes(QStringLiteral("D.CODLO"), QStringLiteral("P.DATAE")) +
           QStringLiteral(" > 1 ORDER BY 1, 2");
}

/// Journal lines of the period that the routine entries left without an
/// entry number for the court; %1 the entry kinds, %2 the entity condition
/// on E.EMPRESA (filtroEmpresas, its values bound).
const QString sqlRotinaSemIdentificacao = QStringLiteral(
    "SELECT DISTINCT C.SEQ_TELMIR, C.DATAE, "
    "CAST(CASE WHEN C.IE < 4 THEN '1' WHEN C.IE BETWEEN 4 AND 31 THEN '2' WHEN C.IE >= 32 THEN '3' "
    "ELSE '0' END AS VARCHAR(1)) AS TIPO, E.CODLO_TCE "
    "FROM CONDIA_TCE C "
    "INNER JOIN CONPLA_TCE P ON P.BALCO = C.BALCO "
    "INNER JOIN TABEMPRESA E ON E.EMPRESA = C.UG "
    "WHERE C.DATAE BETWEEN :DTINI AND :DTFIM AND C.BALCO IS NOT NULL AND C.SEQ_TELMIR IS NULL "
    "AND %1 %2 "
    "ORDER BY 1");

} // namespace

bool TVerificacoesExportacao::executa(const EntradaVerificacoes& entrada, ResultadoVerificacoes& resultado)
{
    const auto foca = [this](CampoTela campo) {
        if (focaCampo)
            focaCampo(campo);
    };
    const auto espera = [this](bool mostrar) {
        if (aguarde)
            aguarde(mostrar);
    };
    // the wait form around a duplicated-unit search, freed in every case
    const auto unidadesDuplicadas = [&] {
        espera(true);
        try {
            const bool r = udmGeral->UNIDADE_ORCAMENTARIA_DUPLICADA(resultado.empresas, entrada.consolidado);
            espera(false);
            return r;
        } catch (...) {
            espera(false);
            throw;
        }
    };

    TudmGeral& g = *udmGeral;
    const QString mesEscolhido = entrada.mesEscolhido.left(2);
    // the period's month: 12 for the closing months
    const int mes = entrada.inicio.month();
    const Parametros periodo{{QStringLiteral("DTINI"), entrada.inicio}, {QStringLiteral("DTFIM"), entrada.fim}};

    // 1. the closing months are not sent by a municipal chamber
    if (mesEscolhido == QStringLiteral("13") || mesEscolhido == QStringLiteral("14")) {
        if (tipoEntidade(entrada.edEmpresa) == QStringLiteral("2")) {
            aviso(QStringLiteral("Movimentação do Mês 13 e ou 14 Não é Necessária para Entidades do Tipo Câmara ! "
                                 "Conforme Nota Técnica nº 03/2015."));
            foca(CampoTela::Mes);
            return false;
        }
    }

    // 2. the exercise year
    if (g.mexer.size() != 4) {
        aviso(QStringLiteral("O Exercício (") + g.mexer + QStringLiteral(") não é Válido!"));
        return false;
    }

    // 3. the entity
    if (entrada.edEmpresa.trimmed().isEmpty()) {
        aviso(QStringLiteral("Entidade Contábil, Não Pode Ficar Vázio!"));
        foca(CampoTela::Empresa);
        return false;
    }

    // 4. the output folder
    QString pasta = entrada.edCaminho;
    while (pasta.endsWith(QLatin1Char('\\')))
        pasta.chop(1);
    if (pasta.trimmed().isEmpty() || !QFileInfo(pasta).isDir()) {
        aviso(QStringLiteral("Caminho Onde Serão Salvos o Arquivos Não Existe ou Está Inacessível!"));
        foca(CampoTela::Caminho);
        return false;
    }

    // 5. the values of the files' header comments
    {
        Query& q = consulta(QStringLiteral("SELECT FIRST 1 VRS_EXE, VRS_EVENTO FROM PCASP_LOG "
                                           "WHERE REF = :REF ORDER BY SEQ DESC"),
                            {{QStringLiteral("REF"), mes}});
        resultado.usuario = argumentoLinhaComando(3);
        resultado.versaoExecutavel = q.vazio() ? QString() : q.campo(0).texto();
        resultado.versaoEventos = q.vazio() ? QString() : q.campo(1).texto();
    }

    // 6. the product database's script version
    if (conta(QStringLiteral("SELECT MAX(NROSCRIPT) FROM VERSAO")) <= 7210) {
        aviso(QStringLiteral("O MORSIL está desatualizado, faça a Atualização Antes de Continuar!") + QuebraLinha()
              + QStringLiteral("Versão mínima é a 7211!"));
        return false;
    }

    // 7. the run's entities; queries take them as bound values
    if (entrada.consolidado) {
        Query& q = consulta(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA WHERE CODMIRTEK = :UNIDADE ORDER BY EMPRESA"),
                            {{QStringLiteral("UNIDADE"), codigoEntidade(entrada.edUnidade)}});
        resultado.empresas.clear();
        for (q.primeiro(); !q.eof(); q.proximo())
            resultado.empresas.append(q.campo(0).inteiro());
        if (resultado.empresas.isEmpty()) {
            // a consolidated run without entities would send files without
            // any entity's data
            aviso(QStringLiteral("Nenhuma Entidade Contábil Encontrada para a Unidade Gestora Informada!"));
            return false;
        }
    } else {
        resultado.empresas = {entrada.edEmpresa.trimmed().toInt()};
    }
    // the entity condition on a query's own column, with its values
    const auto filtroEm = [&](const QString& coluna) {
        return filtroEmpresas(resultado.empresas, entrada.consolidado, coluna);
    };
    const Parametros periodoEEmpresas = parametrosEmpresas(resultado.empresas, periodo);

    // 8. January: the budget units of the year
    if (mes == 1 && unidadesDuplicadas()) {
        if (Pergunta(QStringLiteral("Foi Encontrado Problemas com as Unidades Orçamentárias!, Deseja Interromper a "
                                    "Exportação?"),
                     TipoDialogo::Confirmacao, BotaoSim | BotaoNao, BotaoNenhum)
            == mrYes)
            return false;
    }

    // 9. the accountant's and the manager's CPF: present, and with their
    // check digits right
    if (SomenteDigitos(entrada.edContador).trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe o CPF do Contador Responsável pela Geração dos Arquivos!!"));
        foca(CampoTela::Contador);
        return false;
    }
    if (!TEvCheckCPF::IsValid(entrada.edContador)) {
        aviso(QStringLiteral("CPF do Contador Responsável pela Geração dos Arquivos Inválido!!"));
        foca(CampoTela::Contador);
        return false;
    }
    if (SomenteDigitos(entrada.edGestor).trimmed().isEmpty()) {
        aviso(QStringLiteral("Informe o CPF do Gestor Responsável pela Geração dos Arquivos!!"));
        foca(CampoTela::Gestor);
        return false;
    }
    if (!TEvCheckCPF::IsValid(entrada.edGestor)) {
        aviso(QStringLiteral("CPF do Gestor Responsável pela Geração dos Arquivos Inválido!!"));
        foca(CampoTela::Gestor);
        return false;
    }

    // 10. carried-over commitments whose unit is gone (the payables open at
    // 1 January of the exercise), then the duplicated units
    bool anoOk = false;
    const int ano = g.mexer.toInt(&anoOk);
    if (!anoOk)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(g.mexer));
    abre(dmXML->cdsErro, QString(), {{QStringLiteral("DATA"), QDate(ano, 1, 1)}});
    if (!dmXML->cdsErro->vazio())
        dmXML->RelErro(g.destinoRelatorios, g.pastaRelatorios + QStringLiteral("/RelErro.pdf"));
    if (unidadesDuplicadas())
        return false;

    // 11. the court registrations
    const struct {
        const char* tabela;
        const char* primeira;
        const char* segunda;
    } cadastros[] = {
        {"NORDU_AGENTEPOLITICO",
         "Não foi Encontrado Nenhum Agente Político Cadastro, Cadastre-os antes de Continuar!",
         "Acesse o Menu \"Cadastros\" > \"Agentes Políticos\""},
        {"NORDU_ORDENADOR",
         "Não foi Encontrado Nenhum Ordenador de Despesa Cadastro, Cadastre-os antes de Continuar!",
         "Acesse o Menu \"Cadastros\" > \"Ordenadores por Unidade\""},
        {"NORDU_GESTOR", "Não foi Encontrado Nenhum Gestor Cadastro, Cadastre-os antes de Continuar!",
         "Acesse o Menu \"Cadastros\" > \"Gestores por Unidade\""},
    };
    for (const auto& c : cadastros) {
        if (conta(QStringLiteral("SELECT COUNT(*) TOT FROM ") + QString::fromLatin1(c.tabela)) == 0) {
            avisoInterrompido(QString::fromUtf8(c.primeira) + QuebraLinha() + QString::fromUtf8(c.segunda));
            return false;
        }
    }

    // 12. the sub-element table of the product's table folder
    {
        const QString arquivo = ArquivoSemCaixa(CaminhoPorCodigo(QStringLiteral("TD")), ArquivoSubelementos);
        if (!QFileInfo(arquivo).isFile()) {
            avisoInterrompido(QStringLiteral("Para essa versão do Telmir é necessário um arquivo de parâmetros que não "
                                             "foi encontrado!")
                              + QuebraLinha()
                              + QStringLiteral("Atualize o sistema baixando o módulo: \"QURM - Auxiliares (Morsil)\""));
            return false;
        }
        dmXML->carregaSubelementos(arquivo);
        dmXML->cdsSUB->primeiro();
    }

    // 13. the entity's type
    if (tipoEntidade(entrada.edEmpresa).isEmpty()) {
        avisoInterrompido(QStringLiteral("Tipo da Entidade Não Definido!") + QuebraLinha()
                          + QStringLiteral("Entre no módulo contas, no menu \"Cadastro Auxiliares\" - \"14-Entidades "
                                           "Contábeis\" - \"TIPO DE ENTIDADE\""));
        return false;
    }

    // 14. one spending authoriser per unit at each commitment's date
    {
        ClientDataSet* aux = dmXML->cdsAux;
        abre(aux, sqlOrdenadoresPorUnidade(filtroEm(QStringLiteral("D.EMPRESA"))), periodoEEmpresas);
        if (!aux->vazio()) {
            QString unidades;
            for (aux->primeiro(); !aux->eof(); aux->proximo())
                unidades += QLatin1Char('[') + aux->campo(QStringLiteral("UNIDADE")).texto() + QStringLiteral("] ");
            Mensagem(QStringLiteral("Existem mais de um Ordenador de Despesa para a(s) Unidade(s) listadas abaixo:")
                         + QuebraLinha() + QuebraLinha() + unidades + QuebraLinha() + QuebraLinha()
                         + QStringLiteral("Corrija nesse módulo em \"Cadastro\" >\"Ordenadores por Unidade "
                                          "Orçamentária\"")
                         + QuebraLinha() + QuebraLinha() + QStringLiteral("Operação será cancelada!"),
                     TipoDialogo::Aviso, BotaoOK);
            return false;
        }
    }

    // 15. the court classification of the bank accounts
    g.abreContas(resultado.empresas, entrada.consolidado);
    if (!g.cdsConta->vazio()) {
        Mensagem(QStringLiteral("Problemas com a Classificação do NOR/VA para Contas Bancárias"),
                 TipoDialogo::Personalizado, BotaoOK);
        g.RelClassPI();
        if (CaixaMensagem(QStringLiteral("Deseja interromper a exportação dos Arquivos ?"), tituloAtencao,
                          TipoDialogo::Informacao, BotaoSim | BotaoNao)
            == mrYes)
            return false;
    }

    // 16. the payments of the period and their allocation to commitments
    if (conta(sqlRateioSemId, periodo) > 0) {
        avisoInterrompido(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!")
                          + QuebraLinha() + linhaRateio);
        return false;
    }
    {
        Query& q = consulta(sqlOrdemSemRateio, periodo);
        if (!q.vazio()) {
            q.primeiro();
            const QString ordem = q.campo(QStringLiteral("ORDPGSEQ")).texto();
            const QString empresa = q.campo(QStringLiteral("EMPRESA")).texto();
            const int r = perguntaRateio(QStringLiteral("Foram encontrados alguns pagamentos sem especificação do "
                                                        "empenho!")
                                         + QuebraLinha() + linhaRateio + QLatin1Char('!'));
            if (r == BotaoSim)
                return false;
            if (r == BotaoNao) {
                CaixaMensagem(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                             "ORDEM DE PAGAMENTO N.")
                                  + ordem + QStringLiteral(" ENTIDADE:") + empresa + QLatin1Char('!'),
                              tituloAtencao, TipoDialogo::Aviso);
                return false;
            }
        }
    }
    {
        Query& q = consulta(sqlRateioDiferente, periodo);
        if (!q.vazio()) {
            q.primeiro();
            const QString empenho = q.campo(QStringLiteral("NEMPG")).texto();
            const int r = perguntaRateio(QStringLiteral("Foram encontrados alguns Empenhos com problemas no rateio de "
                                                        "pagamento!")
                                         + QuebraLinha() + linhaRateio + QLatin1Char('!'));
            if (r == BotaoSim)
                return false;
            if (r == BotaoNao) {
                CaixaMensagem(QStringLiteral("Se o Rateio já foi efetuado. Então verifique um possível problema com o "
                                             "empenho N.")
                                  + empenho + QLatin1Char('!'),
                              tituloAtencao, TipoDialogo::Aviso);
                return false;
            }
        }
    }

    // 17. December (and the closing months): the journal's year-end closing
    if (mes == 12) {
        const QDate fimDoAno(g.mexer.toInt(), 12, 31);
        if (conta(QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE IE IN (33, 34) AND DATAE = :DATA"),
                  {{QStringLiteral("DATA"), fimDoAno}})
            == 0) {
            Mensagem(QStringLiteral("Efetue a Finalização do Diário antes de efetuar o envio do mês de dezembro!"),
                     TipoDialogo::Informacao, BotaoOK);
            return false;
        }
    }

    // 18. routine entries left without the court's entry number
    {
        QString tipos = QStringLiteral("C.IE < 32");
        if (mesEscolhido == QStringLiteral("13"))
            tipos = QStringLiteral("C.IE IN (32, 33)");
        else if (mesEscolhido == QStringLiteral("14"))
            tipos = QStringLiteral("C.IE = 34");
        ClientDataSet* aux = dmXML->cdsAux;
        abre(aux, sqlRotinaSemIdentificacao.arg(tipos, filtroEm(QStringLiteral("E.EMPRESA"))), periodoEEmpresas);
        if (!aux->vazio()) {
            Mensagem(QStringLiteral("Existem Lançamentos de Rotina sem Identificação para o TELMIR, para Corrigir...")
                         + QuebraLinha()
                         + QStringLiteral("Efetue Novamente os Lançamentos de Rotina no Módulo Diário/Razão para o "
                                          "Perído!")
                         + QuebraLinha() + QuebraLinha()
                         + QStringLiteral("Se o Problema Persistir Entre em Contato com o Suporte"),
                     TipoDialogo::Aviso, BotaoOK);
            return false;
        }
    }

    // 19. budget fichas that disagree with the budget
    abre(g.cdsFonte, QString());
    abre(g.cdsDotac, QString());
    if (!g.cdsFonte->vazio() || !g.cdsDotac->vazio()) {
        g.ppRelFonte();
        if (Pergunta(QStringLiteral("Deseja Gerar os Arquivos mesmo Assim?"), TipoDialogo::Confirmacao,
                     BotaoSim | BotaoNao, BotaoNenhum)
            == mrNo)
            return false;
    }
    return true;
}
