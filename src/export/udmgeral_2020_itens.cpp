// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The item writers of LancamentosContabeis.xml: every posting line of an
// entry becomes one lan:LancamentoContabilItem with its direction, value and
// the conta-corrente block of its account's kind. All writers share one
// frame (the query, the skipping of zero values, the checks, the posting
// log and the item skeleton); here are the frame and the writers of the
// kinds that describe the account itself.
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"

#include "basedados.h"
#include "clientdataset.h"
#include "decimal.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"
#include "verificacoes_cadastro.h"

#include <functional>

namespace itenslancamento {

QString expressaoTipoLancamento()
{
    return QStringLiteral("CAST(CASE WHEN CONDIA_TCE.ESTORNO = 'S' THEN '2' ELSE '1' END AS VARCHAR(1))");
}

QString expressaoTipoMovimento()
{
    return QStringLiteral("CAST(CASE WHEN CONDIA_TCE.IE < 4 THEN '1' WHEN CONDIA_TCE.IE BETWEEN 4 AND 31 THEN '2'"
                          " WHEN CONDIA_TCE.IE IN (32, 33) THEN '3' WHEN CONDIA_TCE.IE = 34 THEN '4' ELSE '0' END"
                          " AS VARCHAR(1))");
}

QString expressaoUnidade(const QString& tabelaEmpresa)
{
    const QString daEntidade = tabelaEmpresa.isEmpty()
                                   ? QStringLiteral("(SELECT EU.CODLO_TCE FROM TABEMPRESA EU WHERE EU.EMPRESA = CONDIA_TCE.UG)")
                                   : tabelaEmpresa + QStringLiteral(".CODLO_TCE");
    return QStringLiteral("CAST(CASE WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 1) IN ('5', '6')"
                          " THEN COALESCE(CONDIA_TCE.CODLO, %1) ELSE %1 END AS VARCHAR(10))")
        .arg(daEntidade);
}

QString condicaoEspecie()
{
    // an account without a kind is written as a generic one: its lines must
    // answer to "(0)" here as they do in the entries' kind query
    return QStringLiteral("CAST(CASE WHEN COALESCE(TRIM(CONPLA_TCE.ESPECIFIC), '') = '' THEN '(0)'"
                          " ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) END AS VARCHAR(50)) = :TIPO");
}

void valor(ISipXmlSaxBuilder& w, const QString& nome, const QString& texto)
{
    w.beginTag(nome).tagText(texto).endTag(nome);
}

QString texto(ClientDataSet& ds, const char* campo)
{
    return ds.campo(QString::fromLatin1(campo)).texto();
}

void escreveItens(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO, const Verificacoes& verifica,
                  const Filhos& filhos)
{
    TudmGeral& g = *udmGeral;
    if (!ger.vXMLDocNovo)
        throw Excecao(QStringLiteral("Arquivo de lançamentos contábeis não iniciado."));
    g._lblStatusCaption = e.legenda;
    ClientDataSet& ds = *e.ds;
    ds.fechar();

    const IPCASPRef pcasp = g.getPCASP_OBJ();
    if (!pcasp)
        throw Excecao(QStringLiteral("Plano de contas não carregado."));
    const QString colunas = pcasp->CamposContaCorrente(e.tipoColunas, QStringLiteral("S")).toString();
    bool numero = false;
    const int seq = SEQUENCIA.toInt(&numero);
    QString filtroCabecalho;
    if (ger.cabecalhoDasLinhas)
        filtroCabecalho = QStringLiteral(" AND ") + expressaoTipoLancamento() +
                          QStringLiteral(" = :CAB_TIPOLANC AND CONDIA_TCE.DATAE = :CAB_DATAE AND ") +
                          expressaoTipoMovimento() + QStringLiteral(" = :CAB_TIPO AND ") + expressaoUnidade() +
                          QStringLiteral(" IS NOT DISTINCT FROM :CAB_UNIDADE");
    // the entry's lines are found by their number; "|| ''" keeps the engine
    // from reaching them through the account index instead, which reads
    // every line of the account in the period for each entry
    ds.setComandoSql(
        QStringLiteral("SELECT ") + e.colunasIniciais +
        QStringLiteral("CAST(CASE WHEN COALESCE(CONDIA_TCE.DEBIT, 0) = 0 THEN '2' ELSE '1' END AS VARCHAR(1))"
                       " AS TIPONATULANCAMENTO,"
                       " CASE WHEN COALESCE(CONDIA_TCE.DEBIT, 0) = 0 THEN CONDIA_TCE.CREDI ELSE CONDIA_TCE.DEBIT END"
                       " AS VALOR, ") +
        colunas +
        QStringLiteral(" FROM CONDIA_TCE JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO || ''") + e.juncao +
        QStringLiteral(" WHERE ") + condicaoEspecie() + QStringLiteral(" AND CONDIA_TCE.SEQ_TELMIR = :SEQUENCIA") +
        filtroCabecalho +
        // the lines in their own order, so a month written twice gives the same file
        QStringLiteral(" ORDER BY CONDIA_TCE.SEQUENCIA"));
    Parametros parametros{{QStringLiteral("TIPO"), TIPO},
                          {QStringLiteral("SEQUENCIA"), numero ? QVariant(seq) : QVariant()}};
    if (ger.cabecalhoDasLinhas) {
        const TdmGeral2020::CabecalhoLancamento& c = *ger.cabecalhoDasLinhas;
        parametros.definir(QStringLiteral("CAB_TIPOLANC"), c.tipoLancamento);
        parametros.definir(QStringLiteral("CAB_DATAE"), c.data);
        parametros.definir(QStringLiteral("CAB_TIPO"), c.tipoMovimento);
        parametros.definir(QStringLiteral("CAB_UNIDADE"), c.unidade);
    }
    ds.parametros() = parametros;
    ds.abrir();

    ISipXmlSaxBuilder& w = *ger.vXMLDocNovo;
    const auto erro = [&](const QString& id, const QString& mensagem, const QString& solucao) {
        g.ESCREVE_ERRO(e.secao, e.nomeSecao, id, mensagem, solucao);
        g.ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
    };
    for (ds.primeiro(); !ds.eof(); ds.proximo()) {
        const Decimal v = ds.campo(QStringLiteral("VALOR")).decimal();
        if (v.comEscala(2).zero())
            continue;
        verifica(ds, erro);
        const QString natureza = texto(ds, "TIPONATULANCAMENTO");
        g.SALVA_LOG(SEQUENCIA, natureza, texto(ds, "BALCO"), TIPO, e.observacao ? e.observacao(ds) : QString(), v);

        w.beginTag(QStringLiteral("lan:LancamentoContabilItem"));
        valor(w, QStringLiteral("lan:tipoNatuLancamento"), natureza);
        const std::optional<QString> valorLancado = ValorXml(v);
        if (!valorLancado)
            erro(SEQUENCIA, QStringLiteral("VALOR LANÇADO MAIOR QUE O ACEITO PELO LAYOUT (lan:valorLancado), Nº TELMIR = ") +
                                SEQUENCIA + QStringLiteral(" CONTA = ") + texto(ds, "BALCO"),
                 QStringLiteral("VERIFIQUE O VALOR DO LANÇAMENTO NO MÓDULO DIÁRIO/RAZÃO"));
        // an amount too wide for the layout is written whole, never cut
        valor(w, QStringLiteral("lan:valorLancado"), valorLancado.value_or(FormataValor(FloatFixo(v, 2), 16)));
        w.beginTag(QStringLiteral("lan:ContaCorrente"));
        w.beginTag(e.elemento);
        filhos(w, ds);
        valor(w, QStringLiteral("cc:codigoContContabil"), texto(ds, "BALCO"));
        w.endTag(e.elemento);
        w.endTag(QStringLiteral("lan:ContaCorrente"));
        w.endTag(QStringLiteral("lan:LancamentoContabilItem"));
    }
}

QString atributoSuperavit(ClientDataSet& ds)
{
    const QString isf = texto(ds, "ISF");
    const QString t = isf.trimmed();
    return t.isEmpty() || t == QStringLiteral("X") ? QStringLiteral("F") : isf;
}

void verificaSuperavit(ClientDataSet& ds, const QString& SEQUENCIA, const Erro& erro)
{
    const QString isf = texto(ds, "ISF").trimmed();
    if (texto(ds, "BALCO").startsWith(QLatin1Char('1')) && isf != QStringLiteral("F") && isf != QStringLiteral("P"))
        erro(texto(ds, "BALCO"), QStringLiteral("INFICADOR DE SUPERAVIT FINANCEIRO INESISTENTE, Nº TELMIR = ") + SEQUENCIA,
             QStringLiteral("CONTATE O SUPORTE!"));
}

void verificaFonte(ClientDataSet& ds, const QString& SEQUENCIA, const Erro& erro)
{
    if (!secoesxml::fonteValidaNaExportacao(texto(ds, "FONRO")))
        erro(SEQUENCIA, QStringLiteral("FONTE DE RECURSO INVÁLIDO"),
             QStringLiteral("CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") + SEQUENCIA +
                 QStringLiteral(" CONTA = ") + texto(ds, "BALCO"));
}

QString solucaoDiarioRazao(ClientDataSet& ds, const QString& SEQUENCIA)
{
    return QStringLiteral("VERIFIQUE NO MÓDULO DIÁRIO/RAZÃO, CONTA CONTÁBIL = ") + texto(ds, "BALCO") +
        QStringLiteral(", Nº TELMIR = ") + SEQUENCIA;
}

} // namespace itenslancamento

using namespace itenslancamento;

namespace {

/// The receiving and granting units: the unit column, its check and element.
void escreveUnidade(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO, const char* coluna,
                    const QString& mensagem, const QString& elementoUnidade)
{
    escreveItens(
        ger, e, SEQUENCIA, TIPO,
        [&](ClientDataSet& ds, const Erro& erro) {
            if (texto(ds, coluna).trimmed().isEmpty())
                erro(SEQUENCIA, mensagem,
                     QStringLiteral("INFORME NO MENU LATERAL \"RELACIONAMENTOS\" DAS TABELAS\" ITEM \"RELACIONAMENTO "
                                    "DAS ENTIDADES (UG./UO.)\""));
        },
        [&](ISipXmlSaxBuilder& w, ClientDataSet& ds) { valor(w, elementoUnidade, FormataCodigo(texto(ds, coluna), 6)); });
}

} // namespace

void TdmGeral2020::Gera_ContaGenerica(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveItens(*this, {QStringLiteral("21. CONTA GENÉRICA "), 21, dmLContabil->cdsContaGenerica, 21,
                  QStringLiteral("CONTA GENÉRICA"), QStringLiteral("cc:ContaGenerica")},
                 SEQUENCIA, TIPO, [&](ClientDataSet& ds, const Erro& erro) { verificaSuperavit(ds, SEQUENCIA, erro); },
                 [](ISipXmlSaxBuilder& w, ClientDataSet& ds) {
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                 });
}

void TdmGeral2020::Gera_DisponibilidadeFinanceira(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveItens(*this, {QStringLiteral("1. DISPONIBILIDADE FINANCEIRA "), 1, dmLContabil->cdsDisponibilidadeFinanceira, 1,
                  QStringLiteral("DISPONIBILIDADE FINANCEIRA"), QStringLiteral("cc:DisponibilidadeFinanceira"),
                  QStringLiteral(" JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG")},
                 SEQUENCIA, TIPO,
                 [&](ClientDataSet& ds, const Erro& erro) {
                     verificaFonte(ds, SEQUENCIA, erro);
                     verificaSuperavit(ds, SEQUENCIA, erro);
                 },
                 [](ISipXmlSaxBuilder& w, ClientDataSet& ds) {
                     valor(w, QStringLiteral("cc:tipoFontRecurso"), FormataCodigo(texto(ds, "FONRO"), 8));
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                 });
}

void TdmGeral2020::Gera_DomicilioBancario(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveItens(
        *this, {QStringLiteral("2. DOMICÍLIO BANCÁRIO "), 2, dmLContabil->cdsDomicilioBancario, 2,
         QStringLiteral("DOMICÍLIO BANCÁRIO"), QStringLiteral("cc:DomicilioBancario")},
        SEQUENCIA, TIPO,
        [&](ClientDataSet& ds, const Erro& erro) {
            if (texto(ds, "BALCO").trimmed() == QStringLiteral("111110100") &&
                texto(ds, "CONTA_TIPO").trimmed() != QStringLiteral("0"))
                erro(texto(ds, "CONTA_XML"),
                     QStringLiteral("CLASSIFICAÇÃO DA CONTA NOR-VA INCORRETA, Nº TELMIR = ") + SEQUENCIA,
                     QStringLiteral("INFORME NO MÓDULO \"CONTAS\" EM \"MANUTENÇÃO DAS CONTAS CORRENTES\", ATENÇÃO SERÁ "
                                    "NECESSÁRIO RE-GERAR O DIÁRIO!"));
            verificaSuperavit(ds, SEQUENCIA, erro);
        },
        [](ISipXmlSaxBuilder& w, ClientDataSet& ds) {
            const QString banco = FormataCodigo(texto(ds, "BANCO"), 3);
            QString tipoConta;
            if (banco == QStringLiteral("000")) {
                tipoConta = QStringLiteral("0");
            } else {
                tipoConta = texto(ds, "CONTA_TIPO");
                if (tipoConta.isEmpty()) {
                    ClientDataSet* aux = dm->cdsAUX2;
                    aux->fechar();
                    aux->setComandoSql(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = :CONTA"));
                    aux->parametros() = Parametros{{QStringLiteral("CONTA"), texto(ds, "CONTA")}};
                    aux->abrir();
                    if (!aux->vazio())
                        tipoConta = aux->campo(QStringLiteral("CLASSPI")).texto();
                    aux->fechar();
                }
            }
            valor(w, QStringLiteral("cc:codigoBanco"), banco);
            valor(w, QStringLiteral("cc:codigoAgencia"), FormataCodigo(texto(ds, "AGENCIA"), 6));
            valor(w, QStringLiteral("cc:numeroContBancaria"),
                  FormataCodigo(texto(ds, "CONTA_XML") + texto(ds, "DVCONTA_XML"), 13));
            valor(w, QStringLiteral("cc:tipoContBancaria"), tipoConta);
            valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
        });
}

void TdmGeral2020::Gera_CredorFornecedor(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveItens(*this, {QStringLiteral("3. CREDOR/FORNECEDOR "), 3, dmLContabil->cdsCredorFornecedor, 8,
                  QStringLiteral("LANÇAMENTO CONTÁBIL"), QStringLiteral("cc:CredorFornecedor")},
                 SEQUENCIA, TIPO,
                 [&](ClientDataSet& ds, const Erro& erro) {
                     if (texto(ds, "FORN_IDENT").trimmed().isEmpty())
                         erro(SEQUENCIA, QStringLiteral("CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO"),
                              QStringLiteral("CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") + SEQUENCIA +
                                  QStringLiteral(" CONTA = ") + texto(ds, "BALCO") + QStringLiteral(" TAG = (3)"));
                     verificaSuperavit(ds, SEQUENCIA, erro);
                 },
                 [](ISipXmlSaxBuilder& w, ClientDataSet& ds) {
                     valor(w, QStringLiteral("cc:cpfCnpjCredor"), udmGeral->VALIDA_CPF_CNPJ(texto(ds, "FORN_IDENT")));
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                 });
}

void TdmGeral2020::Gera_UnidOrcamentariaRecebedor(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveUnidade(*this, {QStringLiteral("18. ORGAO RECEBEDOR "), 18, dmLContabil->cdsUnidOrcamentariaRecebedor, 18,
                    QStringLiteral("ORGÃO RECEBEDOR"), QStringLiteral("cc:UnidOrcamentariaRecebedor")},
                   SEQUENCIA, TIPO, "ORGAORECEBEDOR", QStringLiteral("UNIDADE ORÇAMENTÁRIA DO RECEBEDOR INVÁLIDA"),
                   QStringLiteral("cc:codigoUnidOrcaRecebedora"));
}

void TdmGeral2020::Gera_UnidOrcamentariaConcesso(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveUnidade(*this, {QStringLiteral("19. ORGAO CONCESSOR "), 19, dmLContabil->cdsUnidOrcamentariaConcesso, 19,
                    QStringLiteral("ORGÃO CONCESSOR"), QStringLiteral("cc:UnidOrcamentariaConcesso")},
                   SEQUENCIA, TIPO, "ORGAOCONCESSOR", QStringLiteral("UNIDADE ORÇAMENTÁRIA DO CONCESSOR INVÁLIDA"),
                   QStringLiteral("cc:codigoUnidOrcaConcessora"));
}

void TdmGeral2020::Gera_Competencia(const QString& SEQUENCIA, const QString& TIPO)
{
    escreveItens(
        *this, {QStringLiteral("20. COMPETENCIA "), 20, dmLContabil->cdsCompetencia, 20, QStringLiteral("COMPETENCIA"),
         QStringLiteral("cc:Competencia")},
        SEQUENCIA, TIPO,
        [&](ClientDataSet& ds, const Erro& erro) {
            const QString ndoc = texto(ds, "NDOC");
            if (texto(ds, "BALCO").startsWith(QStringLiteral("2188")) &&
                (ndoc.startsWith(QLatin1Char('D')) || ndoc.startsWith(QLatin1Char('R'))))
                erro(ndoc,
                     QStringLiteral("LANÇAMENTO DE ABERTURA SEM CORRELACIONAMENTO DE EMPENHO VÁLIDO!  Nº TELMIR = ") +
                         SEQUENCIA,
                     QStringLiteral("FAÇA O RELACIONAMENTO CORRETO"));
            verificaSuperavit(ds, SEQUENCIA, erro);
        },
        [](ISipXmlSaxBuilder& w, ClientDataSet& ds) {
            valor(w, QStringLiteral("cc:codigoUnidOrcamentaria"), FormataCodigo(texto(ds, "CODLO"), 6));
            valor(w, QStringLiteral("cc:numeroEmpenho"),
                  FormataCodigo(TudmGeral::DEVOLVE_NEMPG(texto(ds, "NDOC"), udmGeral->TipoNEMPG), 10));
            valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
        });
}
