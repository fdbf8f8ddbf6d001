// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The item writers of the commitment stages of LancamentosContabeis.xml:
// the year's commitments (issue, annulment, liquidation with its fiscal
// document, payment with its bank account and payroll month, credits to be
// paid) and the payables carried over from earlier years (inscription,
// cancellation, liquidation and payment). All run on the item frame; each
// logs the commitment number as the posting log's observation.
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"

#include "basedados.h"
#include "clientdataset.h"
#include "formatadores.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"

#include <QDate>

#include <functional>

using namespace itenslancamento;

namespace {

/// The commitment number as the court expects it, by the entity's format.
QString numeroEmpenho(const LinhaItem& ds, const QString& tipoNEMPG)
{
    return TudmGeral::DEVOLVE_NEMPG(texto(ds, "NDOC"), tipoNEMPG);
}

/// A writer of these kinds: its section number is its kind's, its caption
/// the section's number and name, and its log observation the commitment
/// number.
Escritor escritor(int tipo, const QString& nome, const QString& elemento, const QString& tipoNEMPG)
{
    return {QString::number(tipo) + QStringLiteral(". ") + nome + QLatin1Char(' '), tipo, nome, elemento,
            [tipoNEMPG](const LinhaItem& linha) { return FormataCodigo(numeroEmpenho(linha, tipoNEMPG), 7); }};
}

/// The missing-data checks of one line: a value is missing when empty after
/// trimming, a date when its text is one of the empty date's spellings; the
/// problem is corrected in the journal.
struct Diario {
    const LinhaItem& ds;
    const Erro& erro;
    const QString& SEQUENCIA;

    bool vazio(const char* campo) const { return texto(ds, campo).trimmed().isEmpty(); }
    bool semData(const char* campo) const
    {
        // a date column is empty when null or the empty date, as its text
        // would say; no text is made for it
        const Valor v = ds.campo(campo);
        if (v.variante().typeId() == QMetaType::QDate) {
            const QDate d = v.variante().toDate();
            return !d.isValid() || d == QDate(1899, 12, 30);
        }
        return DataVazia(v.texto());
    }
    void falta(bool condicao, const QString& id, const QString& mensagem) const
    {
        if (condicao)
            erro(id, mensagem, solucaoDiarioRazao(ds, SEQUENCIA));
    }
    /// The column empty: an error of the entry.
    void exige(const char* campo, const QString& mensagem) const { falta(vazio(campo), SEQUENCIA, mensagem); }
    /// The date column missing: an error of the entry.
    void exigeData(const char* campo, const QString& mensagem) const { falta(semData(campo), SEQUENCIA, mensagem); }
};

/// The frame with the line's checks made on its Diario.
void escreve(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO,
             const LinhasItem& linhas, const std::function<void(const Diario& d)>& verifica, const Filhos& filhos)
{
    escreveItens(
        ger, e, SEQUENCIA, TIPO, linhas, [&](const LinhaItem& ds, const Erro& erro) { verifica(Diario{ds, erro, SEQUENCIA}); },
        filhos);
}

void unidade(ISipXmlSaxBuilder& w, const LinhaItem& ds)
{
    valor(w, QStringLiteral("cc:codigoUnidOrcamentaria"), FormataCodigo(texto(ds, "CODLO"), 6));
}

void empenho(ISipXmlSaxBuilder& w, const LinhaItem& ds, const QString& tipoNEMPG)
{
    valor(w, QStringLiteral("cc:numeroEmpenho"), FormataCodigo(numeroEmpenho(ds, tipoNEMPG), 10));
}

QString dataXml(const LinhaItem& ds, const char* campo)
{
    return DataXml(ds.campo(campo).data());
}

// ---------------------------------------------------------------------------
// Liquidations: the fiscal document of the liquidation view's row

/// The document kind of the liquidation (1 invoice, 3 receipt, 9 any other
/// or no liquidation row) and its number, series and access key: from the
/// first invoice of NOTA or the receipt of VIEWLIQ_DOCFISCAL, "0" when that
/// row is missing, NULL for the other kinds.
const QString colunasDocumentoFiscal = QStringLiteral(
    "CAST(CASE V.DOC WHEN 'NOTA FISCAL' THEN '1' WHEN 'RECIBO' THEN '3' ELSE '9' END AS VARCHAR(1))"
    " AS TIPO_DOCU_FISCAL,"
    " CASE V.DOC"
    " WHEN 'NOTA FISCAL' THEN COALESCE((SELECT FIRST 1 N.NOTA FROM NOTA N"
    " WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB ORDER BY N.SEQ), '0')"
    " WHEN 'RECIBO' THEN COALESCE((SELECT FIRST 1 R.NUMDOC FROM VIEWLIQ_DOCFISCAL R"
    " WHERE R.PKEMP = V.PKEMP AND R.NUMSUB = V.NUMSUB), '0')"
    " END AS NUMERO_DOCFISCAL,"
    " CASE V.DOC"
    " WHEN 'NOTA FISCAL' THEN COALESCE((SELECT FIRST 1 N.SERIE FROM NOTA N"
    " WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB ORDER BY N.SEQ), '0')"
    " WHEN 'RECIBO' THEN COALESCE((SELECT FIRST 1 R.SERIE FROM VIEWLIQ_DOCFISCAL R"
    " WHERE R.PKEMP = V.PKEMP AND R.NUMSUB = V.NUMSUB), '0')"
    " END AS SERIE_DOCFISCAL,"
    " CASE V.DOC"
    " WHEN 'NOTA FISCAL' THEN COALESCE((SELECT FIRST 1 N.NFE_CHAVE_ACESSO FROM NOTA N"
    " WHERE N.PKEMP = V.PKEMP AND N.NUMSUB = V.NUMSUB ORDER BY N.SEQ), '0')"
    " END AS CHAVE_ACESSO_NFE");

/// The fiscal document's checks, by commitment number: the kind missing,
/// or an invoice without number or series.
void verificaDocumentoFiscal(const Diario& d, const QString& tipoDocumento)
{
    const QString ndoc = texto(d.ds, "NDOC");
    const QString sufixo =
        QStringLiteral(", EMPENHO = ") + ndoc + QStringLiteral(", LIQUIDAÇÃO = ") + texto(d.ds, "NUMLIQ");
    if (tipoDocumento.isEmpty()) {
        d.falta(true, ndoc, QStringLiteral("TIPO DE DOCUMENTO FISCAL VAZIO") + sufixo);
    } else if (tipoDocumento == QStringLiteral("1")) {
        d.falta(d.vazio("NUMERO_DOCFISCAL"), ndoc, QStringLiteral("NÚMERO DA NOTA VAZIO") + sufixo);
        d.falta(d.vazio("SERIE_DOCFISCAL"), ndoc, QStringLiteral("SÉRIE DA NOTA VAZIA") + sufixo);
    }
}

/// From the liquidation's number to the fiscal document's access key.
void escreveLiquidacao(ISipXmlSaxBuilder& w, const LinhaItem& ds, const QString& tipoDocumento)
{
    valor(w, QStringLiteral("cc:numeroDocuLiquidacao"), FormataCodigo(texto(ds, "NUMLIQ"), 25));
    valor(w, QStringLiteral("cc:dataLiquidacao"), dataXml(ds, "DATA_XML"));
    valor(w, QStringLiteral("cc:tipoDocumento"), tipoDocumento);
    valor(w, QStringLiteral("cc:numeroDocuFiscal"), FormataCodigo(texto(ds, "NUMERO_DOCFISCAL").trimmed(), 22));
    valor(w, QStringLiteral("cc:serieDocuFiscal"), FormataCodigo(texto(ds, "SERIE_DOCFISCAL").trimmed(), 5));
    valor(w, QStringLiteral("cc:numChaveAcessoNFe"), FormataCodigo(texto(ds, "CHAVE_ACESSO_NFE").trimmed(), 44));
}

// ---------------------------------------------------------------------------
// Payments: the bank account paid from and the payroll reference month

} // namespace

namespace itenslancamento {

const std::vector<TabelaDasEspecies>& tabelasDasEspecies()
{
    static const std::vector<TabelaDasEspecies> tabelas{
        {{QStringLiteral("(11)"), QStringLiteral("(15)")}, colunasDocumentoFiscal, QStringLiteral("VIEWLIQ V"),
         QStringLiteral("V.PKEMP"), QStringLiteral("CONDIA_TCE.PKEMP"), QStringLiteral("V.NUMSUB = CONDIA_TCE.NUMLIQ")},
        // the payroll reference of the payment's commitment
        {{QStringLiteral("(12)"), QStringLiteral("(16)")}, QStringLiteral("D.REFFOLHA"), QStringLiteral("DESPES D"),
         QStringLiteral("D.PKEMP"), QStringLiteral("CONDIA_TCE.PKEMP"), QString()},
    };
    return tabelas;
}

} // namespace itenslancamento

namespace {

/// The court classification of the entity's bank account; empty when the
/// account is not registered.
QString classificacaoConta(const QString& conta)
{
    ClientDataSet& aux = *dm->cdsAUX1;
    aux.fechar();
    aux.setComandoSql(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = :CONTA"));
    aux.parametros() = Parametros{{QStringLiteral("CONTA"), conta}};
    aux.abrir();
    const QString classe = aux.vazio() ? QString() : aux.campo(QStringLiteral("CLASSPI")).texto();
    aux.fechar();
    return classe;
}

/// The bank account the payment left: cash (bank "000") is type "0"; a
/// line without type takes its account's classification, and without
/// account either the type is left out. The crediting account is not known.
void escreveBancoPagamento(ISipXmlSaxBuilder& w, const LinhaItem& ds)
{
    const QString banco = FormataCodigo(texto(ds, "BANCO"), 3);
    valor(w, QStringLiteral("cc:codigoBanco"), banco);
    valor(w, QStringLiteral("cc:codigoAgencia"), FormataCodigo(texto(ds, "AGENCIA"), 6));
    valor(w, QStringLiteral("cc:numeroContBancaria"),
          FormataCodigo(texto(ds, "CONTA_XML") + texto(ds, "DVCONTA_XML"), 12));
    const QString tipoConta = QStringLiteral("cc:tipoContBancaria");
    if (banco == QStringLiteral("000"))
        valor(w, tipoConta, QStringLiteral("0"));
    else if (!texto(ds, "CONTA_TIPO").isEmpty())
        valor(w, tipoConta, texto(ds, "CONTA_TIPO"));
    else if (!texto(ds, "CONTA").trimmed().isEmpty())
        valor(w, tipoConta, classificacaoConta(texto(ds, "CONTA")));
    valor(w, QStringLiteral("cc:codigoBancCredConta"), QStringLiteral("000"));
    valor(w, QStringLiteral("cc:codigoAgenCredConta"), QStringLiteral("000000"));
    valor(w, QStringLiteral("cc:naContBancCredito"), QString());
}

/// The payroll month of a payment: only payroll elements of expense
/// ("04", "11", "12" and "13") have one, the commitment's "MM/AAAA".
struct ReferenciaFolha {
    bool folha = false;
    bool informada = false; // not empty and with a "/"
    QString mes;
    QString ano;
};

ReferenciaFolha referenciaFolha(const LinhaItem& ds)
{
    ReferenciaFolha r;
    static const QStringList elementos{QStringLiteral("04"), QStringLiteral("11"), QStringLiteral("12"),
                                       QStringLiteral("13")};
    r.folha = elementos.contains(texto(ds, "CDCATEC").mid(7, 2));
    const QString referencia = texto(ds, "REFFOLHA").trimmed();
    if (r.folha && referencia.contains(QLatin1Char('/'))) {
        const QStringList partes = referencia.split(QLatin1Char('/'));
        r.informada = true;
        r.mes = partes.at(0);
        r.ano = partes.at(1);
    }
    return r;
}

/// The payroll month's checks; invalida is the error of a reference that is
/// empty or has no "/".
void verificaFolha(const Diario& d, const QString& invalida)
{
    const ReferenciaFolha r = referenciaFolha(d.ds);
    if (!r.folha)
        return;
    const QString ndoc = texto(d.ds, "NDOC");
    if (!r.informada) {
        d.falta(true, d.SEQUENCIA, invalida + ndoc);
        return;
    }
    d.falta(r.mes.trimmed().isEmpty(), d.SEQUENCIA,
            QStringLiteral("MÊS DE REFERÊNCIA DA FOLHA DE PAGAMENTO VAZIO, EMPENHO = ") + ndoc);
    d.falta(r.ano.trimmed().isEmpty(), d.SEQUENCIA,
            QStringLiteral("ANO DE REFERÊNCIA DA FOLHA DE PAGAMENTO VAZIO, EMPENHO = ") + ndoc);
}

/// Year and month of the payroll, as split; nil when there is none.
void escreveFolha(ISipXmlSaxBuilder& w, const LinhaItem& ds)
{
    const ReferenciaFolha r = referenciaFolha(ds);
    const QString ano = QStringLiteral("cc:anoReferenciaFolha");
    const QString mes = QStringLiteral("cc:mesReferenciaFolha");
    if (r.informada) {
        valor(w, ano, r.ano);
        valor(w, mes, r.mes);
        return;
    }
    for (const QString& nome : {ano, mes})
        w.beginTag(nome).tagAttribute(QStringLiteral("xsi:nil"), QStringLiteral("true")).tagText(QString()).endTag(nome);
}

// ---------------------------------------------------------------------------
// Carried-over payables

/// The payable's type: as the journal records it, else by the account
/// (processed payables 532.../632... type "1", not processed in liquidation
/// 6312... type "3", any other type "2").
QString tipoRestoPagar(const LinhaItem& ds)
{
    const QString tipo = texto(ds, "NDOC_TIPO");
    if (!tipo.isEmpty())
        return tipo;
    const QString balco = texto(ds, "BALCO");
    if (balco.startsWith(QStringLiteral("532")) || balco.startsWith(QStringLiteral("632")))
        return QStringLiteral("1");
    if (balco.startsWith(QStringLiteral("6312")))
        return QStringLiteral("3");
    return QStringLiteral("2");
}

/// A liquidation or payment of a payable whose type the journal left out.
void verificaTipoResto(const Diario& d)
{
    if (d.vazio("NDOC_TIPO"))
        d.erro(texto(d.ds, "NDOC"), QStringLiteral("NÃO FOI PREENCHIDO O TIPO DE RP, Nº TELMIR = ") + d.SEQUENCIA,
               QStringLiteral("SOLICITAR VERIFICAÇÃO DO EVENTO"));
}

/// Unit, year, commitment and type of the payable's cancellation,
/// liquidation and payment items.
void escreveResto(ISipXmlSaxBuilder& w, const LinhaItem& ds, const QString& nempg)
{
    unidade(w, ds);
    valor(w, QStringLiteral("cc:anoEmisRp"), texto(ds, "ANO_DOC"));
    empenho(w, ds, nempg);
    valor(w, QStringLiteral("cc:tipoRestPagar"), tipoRestoPagar(ds));
}

const QString unidadeVazia = QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA VAZIO");
const QString anoRestoVazio = QStringLiteral("ANO DO EMPENHO DE RESTO VAZIO");
const QString restoVazio = QStringLiteral("NÚMERO DO EMPENHO DE RESTO VAZIO");

} // namespace

void TdmGeral2020::Gera_EmissaoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(9, QStringLiteral("EMISSÃO DE EMPENHO"),
                 QStringLiteral("cc:EmissaoEmpenho"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            d.exige("NDOC", QStringLiteral("NÚMERO DO EMPENHO ESTÁ VAZIO"));
            d.exige("CODLO", unidadeVazia);
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            unidade(w, ds);
            empenho(w, ds, nempg);
        });
}

void TdmGeral2020::Gera_AnulacaoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(10, QStringLiteral("ANULAÇÃO DE EMPENHO"),
                 QStringLiteral("cc:AnulacaoEmpenho"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            d.exige("NDOC", QStringLiteral("NÚMERO DO EMPENHO ANULADO ESTÁ VAZIO"));
            d.exigeData("DATA_XML", QStringLiteral("DATA DA ANULAÇÃO ESTÁ VAZIA"));
            d.exige("CODLO", unidadeVazia);
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            unidade(w, ds);
            empenho(w, ds, nempg);
            valor(w, QStringLiteral("cc:numeroDocuAnulacao"), FormataCodigo(texto(ds, "PKEMP"), 8));
            valor(w, QStringLiteral("cc:dataEmisAnulacao"), dataXml(ds, "DATA_XML"));
        });
}

void TdmGeral2020::Gera_LiquidacaoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(11, QStringLiteral("LIQUIDAÇÃO DE EMPENHO"),
                 QStringLiteral("cc:LiquidacaoEmpenho"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            const QString ndoc = texto(d.ds, "NDOC");
            d.exige("NDOC", QStringLiteral("NÚMERO DO EMPENHO ESTÁ VAZIO"));
            d.falta(d.vazio("NUMLIQ"), ndoc, QStringLiteral("NÃO FOI PREENCHIDO O NRO DA LIQUIDAÇÃO"));
            d.falta(d.semData("DATA_XML"), ndoc, QStringLiteral("DATA DA LIQUIDAÇÃO VAZIA"));
            verificaDocumentoFiscal(d, texto(d.ds, "TIPO_DOCU_FISCAL"));
            d.exige("CODLO", unidadeVazia);
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            unidade(w, ds);
            empenho(w, ds, nempg);
            escreveLiquidacao(w, ds, texto(ds, "TIPO_DOCU_FISCAL"));
        });
}

void TdmGeral2020::Gera_PagamentoEmpenho(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(12, QStringLiteral("PAGAMENTO DE EMPENHO"),
                 QStringLiteral("cc:PagamentoEmpenho"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            verificaFonte(d.ds, d.SEQUENCIA, d.erro);
            d.exige("NDOC", QStringLiteral("NÚMERO DO EMPENHO VAZIO"));
            d.exigeData("DATA_XML", QStringLiteral("DATA DO PAGAMENTO VAZIA"));
            d.exige("CODLO", unidadeVazia);
            verificaFolha(d, QStringLiteral("MÊS/ANO DE REFERÊNCIA DA FOLHA DE PAGAMENTO VAZIO OU INVÁLIDO "
                                            "(FORMATO MM/AAAA), EMPENHO = "));
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            unidade(w, ds);
            empenho(w, ds, nempg);
            valor(w, QStringLiteral("cc:numeroDocuPagamento"), FormataCodigo(texto(ds, "ORDPGSEQ"), 25));
            valor(w, QStringLiteral("cc:tipoFontRecurso"), FormataCodigo(texto(ds, "FONRO"), 8));
            valor(w, QStringLiteral("cc:codigoAplicacao"), QStringLiteral("999"));
            valor(w, QStringLiteral("cc:dataPagamento"), dataXml(ds, "DATA_XML"));
            escreveBancoPagamento(w, ds);
            escreveFolha(w, ds);
        });
}

void TdmGeral2020::Gera_CreditosAPagar(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(17, QStringLiteral("CREDITOS A PAGAR"),
                 QStringLiteral("cc:CreditosAPagar"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            d.exigeData("DATAE", QStringLiteral("DATA DO CRÉDITO VAZIA"));
            d.exige("FORN_IDENT", QStringLiteral("CPF/CNPJ DO CREDOR VAZIO"));
            d.falta(!d.vazio("FORN_IDENT") && !secoesxml::documentoValido(texto(d.ds, "FORN_IDENT")), d.SEQUENCIA,
                    QStringLiteral("CPF/CNPJ DO CREDOR COM DÍGITO VERIFICADOR INVÁLIDO (") + texto(d.ds, "FORN_IDENT").trimmed() +
                        QLatin1Char(')'));
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            unidade(w, ds);
            empenho(w, ds, nempg);
            valor(w, QStringLiteral("cc:dataCredito"), dataXml(ds, "DATAE"));
            valor(w, QStringLiteral("cc:cpfCnpjCredor"), SomenteDigitos(texto(ds, "FORN_IDENT")));
        });
}

void TdmGeral2020::Gera_InscricaoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(13, QStringLiteral("INSCRIÇÃO DE RP"), QStringLiteral("cc:InscricaoRP"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            d.exige("ANO_DOC", anoRestoVazio);
            d.exige("CODLO", unidadeVazia);
            d.exige("NDOC", restoVazio);
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            valor(w, QStringLiteral("cc:anoEmisEmpenho"), texto(ds, "ANO_DOC"));
            unidade(w, ds);
            empenho(w, ds, nempg);
            valor(w, QStringLiteral("cc:tipoRestPagar"), tipoRestoPagar(ds));
            // payables of the years before are inscribed on the layout's
            // first day
            const QDate inscricao = ds.campo(QStringLiteral("DTREF")).data();
            const QDate inicio(2020, 1, 1);
            valor(w, QStringLiteral("cc:dataInscricao"),
                  DataXml(inscricao.isValid() && inscricao >= inicio ? inscricao : inicio));
        });
}

void TdmGeral2020::Gera_CancelamentoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(14, QStringLiteral("CANCELAMENTO DE RP"),
                 QStringLiteral("cc:CancelamentoRP"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            d.exige("CODLO", unidadeVazia);
            d.exige("ANO_DOC", anoRestoVazio);
            d.exige("NDOC", restoVazio);
            d.exigeData("DATA_XML", QStringLiteral("DATA DE CANCELAMENTO DO RESTO VAZIA"));
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            escreveResto(w, ds, nempg);
            valor(w, QStringLiteral("cc:dataCancelamento"), dataXml(ds, "DATA_XML"));
        });
}

void TdmGeral2020::Gera_LiquidacaoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(15, QStringLiteral("LIQUIDAÇÃO DE RP"),
                 QStringLiteral("cc:LiquidacaoRP"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            d.exige("CODLO", unidadeVazia);
            d.exige("ANO_DOC", anoRestoVazio);
            d.exige("NDOC", restoVazio);
            verificaTipoResto(d);
            d.exige("NUMLIQ", QStringLiteral("NÚMERO DA LIQUIDAÇÃO VAZIO"));
            d.exigeData("DATA_XML", QStringLiteral("DATA DA LIQUIDAÇÃO VAZIA"));
            verificaDocumentoFiscal(d, texto(d.ds, "TIPO_DOCU_FISCAL").trimmed());
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            escreveResto(w, ds, nempg);
            escreveLiquidacao(w, ds, texto(ds, "TIPO_DOCU_FISCAL").trimmed());
        });
}

void TdmGeral2020::Gera_PagamentoRP(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    const QString& nempg = execucao().tipoNEMPG;
    escreve(
        *this,
        escritor(16, QStringLiteral("PAGAMENTO DE RP"), QStringLiteral("cc:PagamentoRP"), nempg),
        SEQUENCIA, TIPO, linhas,
        [](const Diario& d) {
            verificaTipoResto(d);
            d.exige("CODLO", unidadeVazia);
            d.exige("ANO_DOC", anoRestoVazio);
            d.exige("NDOC", restoVazio);
            d.exigeData("DATA_XML", QStringLiteral("DATA DO PAGAMENTO VAZIA"));
            verificaFolha(d, QStringLiteral("MÊS/ANO DE REFERÊNCIA DA FOLHA DE PAGAMENTO RP VAZIO OU INVÁLIDO "
                                            "(FORMATO MM/AAAA), EMPENHO = "));
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            escreveResto(w, ds, nempg);
            valor(w, QStringLiteral("cc:numeroDocuPagamento"), FormataCodigo(texto(ds, "ORDPGSEQ"), 25));
            valor(w, QStringLiteral("cc:dataPagamento"), dataXml(ds, "DATA_XML"));
            escreveBancoPagamento(w, ds);
            escreveFolha(w, ds);
        });
}
