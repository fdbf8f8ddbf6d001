// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// LancamentosContabeis.xml: the numbered accounting entries of the period,
// streamed through the forward-only writer, each entry with its header and
// the items its posting lines give, kind by kind.
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"

#include "clientdataset.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"
#include "udmxml.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace {

const QString arquivoLancamentos = QStringLiteral("LancamentosContabeis");
const QString uriXs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString uriXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

/// The month-kind condition on the line's IE: the closing entries in months
/// 13 and 14, the entries of the year in the others (a null IE never passes).
QString condicaoMes(const QString& mes)
{
    if (mes == QStringLiteral("13"))
        return QStringLiteral(" AND CONDIA_TCE.IE IN (32, 33)");
    if (mes == QStringLiteral("14"))
        return QStringLiteral(" AND CONDIA_TCE.IE = 34");
    return QStringLiteral(" AND CONDIA_TCE.IE < 32");
}

/// The joins and conditions shared by the entry query and the kind query.
QString origemLancamentos(const QString& mes)
{
    return QStringLiteral(" FROM CONDIA_TCE"
                          " JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
                          " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG"
                          " WHERE CONDIA_TCE.DATAE >= :INI AND CONDIA_TCE.DATAE <= :FIM"
                          " AND CONDIA_TCE.BALCO IS NOT NULL AND CONDIA_TCE.SEQ_TELMIR IS NOT NULL") +
           condicaoMes(mes) + udmGeral->FILTRO_EMPRESA;
}

using ItemWriter = void (TdmGeral2020::*)(const QString&, const QString&);

/// The item writer of each kind code; a code not here writes nothing.
const QHash<QString, ItemWriter>& despacho()
{
    static const QHash<QString, ItemWriter> tabela{
        {QStringLiteral("(0)"), &TdmGeral2020::Gera_ContaGenerica},
        {QStringLiteral("(1)"), &TdmGeral2020::Gera_DisponibilidadeFinanceira},
        {QStringLiteral("(2)"), &TdmGeral2020::Gera_DomicilioBancario},
        {QStringLiteral("(3)"), &TdmGeral2020::Gera_CredorFornecedor},
        {QStringLiteral("(4)"), &TdmGeral2020::Gera_IdentificadorReceitas},
        {QStringLiteral("(5)"), &TdmGeral2020::Gera_ReceitaArrecadar},
        {QStringLiteral("(6)"), &TdmGeral2020::Gera_PrevisaoReceitaOrcamentaria},
        {QStringLiteral("(7)"), &TdmGeral2020::Gera_DotacaoOrcamentaria},
        {QStringLiteral("(8)"), &TdmGeral2020::Gera_AltDotacaoOrcamentaria},
        {QStringLiteral("(9)"), &TdmGeral2020::Gera_EmissaoEmpenho},
        {QStringLiteral("(10)"), &TdmGeral2020::Gera_AnulacaoEmpenho},
        {QStringLiteral("(11)"), &TdmGeral2020::Gera_LiquidacaoEmpenho},
        {QStringLiteral("(12)"), &TdmGeral2020::Gera_PagamentoEmpenho},
        {QStringLiteral("(13)"), &TdmGeral2020::Gera_InscricaoRP},
        {QStringLiteral("(14)"), &TdmGeral2020::Gera_CancelamentoRP},
        {QStringLiteral("(15)"), &TdmGeral2020::Gera_LiquidacaoRP},
        {QStringLiteral("(16)"), &TdmGeral2020::Gera_PagamentoRP},
        {QStringLiteral("(17)"), &TdmGeral2020::Gera_CreditosAPagar},
        {QStringLiteral("(18)"), &TdmGeral2020::Gera_UnidOrcamentariaRecebedor},
        {QStringLiteral("(19)"), &TdmGeral2020::Gera_UnidOrcamentariaConcesso},
        {QStringLiteral("(20)"), &TdmGeral2020::Gera_Competencia},
        {QStringLiteral("(21)"), &TdmGeral2020::Gera_ContaGenerica},
    };
    return tabela;
}

void valor(ISipXmlSaxBuilder& w, const QString& nome, const QString& texto)
{
    w.beginTag(nome).tagText(texto).endTag(nome);
}

} // namespace

void TdmGeral2020::Gera_LancamentosContabeis(const Execucao& execucao)
{
    const Vigencia vigencia = iniciaExecucao(execucao);
    TudmGeral& g = *udmGeral;
    if (!dmLContabil) {
        // started without the entries' module (the program makes it at
        // start-up): one of the generators' own, on the main connection,
        // that clears the global when it goes
        auto* modulo = new TdmLContabil(this);
        dmLContabil = modulo;
        connect(modulo, &QObject::destroyed, [modulo] {
            if (dmLContabil == modulo)
                dmLContabil = nullptr;
        });
    }
    const QString caminho = g.CaminhoTXT + arquivoLancamentos + QStringLiteral(".xml");
    // an entry's header filter never outlives the entry, whatever ends the run
    cabecalhoDasLinhas.reset();
    struct Limpa {
        std::optional<CabecalhoLancamento>& c;
        ~Limpa() { c.reset(); }
    } limpa{cabecalhoDasLinhas};
    g.ERRO_LANCAMENTO_CONTABIL.clear();

    vRegistros = 0;
    g._lblStatusCaption = QStringLiteral("LANCAMENTO CONTABIL");

    const Parametros periodo{{QStringLiteral("INI"), secoesxml::inicioPeriodo()},
                             {QStringLiteral("FIM"), secoesxml::fimPeriodo()}};
    const QString mes = g.cboMesTELMIR.left(2);

    // the histories of the period, any kind of month
    ClientDataSet* discri = dmXML->cdsLANCdiscri;
    discri->fechar();
    discri->setComandoSql(QStringLiteral("SELECT DISTINCT CONDIA_TCE.SEQ_TELMIR, CONDIA_TCE.DISCRI FROM CONDIA_TCE"
                                         " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG"
                                         " WHERE CONDIA_TCE.SEQ_TELMIR IS NOT NULL"
                                         " AND CONDIA_TCE.DATAE >= :INI AND CONDIA_TCE.DATAE <= :FIM") +
                          g.FILTRO_EMPRESA + QStringLiteral(" ORDER BY CONDIA_TCE.SEQ_TELMIR, CONDIA_TCE.DISCRI"));
    discri->parametros() = periodo;
    discri->abrir();

    // the entry headers
    ClientDataSet* entradas = dmXML->cdsAux;
    entradas->fechar();
    entradas->setComandoSql(
        QStringLiteral("SELECT DISTINCT CONDIA_TCE.SEQ_TELMIR, ") + itenslancamento::expressaoTipoLancamento() +
        QStringLiteral(" AS TIPOLANC, CONDIA_TCE.DATAE, ") + itenslancamento::expressaoTipoMovimento() +
        QStringLiteral(" AS TIPO, ") + itenslancamento::expressaoUnidade(QStringLiteral("TABEMPRESA")) +
        QStringLiteral(" AS CODLO_TCE") + origemLancamentos(mes) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"));
    entradas->parametros() = periodo;
    entradas->abrir();

    // the entries' row is closed before any entry is written; it shows the
    // number of entries the period has (none: nothing to send)
    g.ESCREVE_ESTATUS_XML(QStringLiteral("LancamentoContabil"), arquivoLancamentos, QStringLiteral("2"), 0);
    g.ESCREVE_ESTATUS_XML(QStringLiteral("LancamentoContabil"), arquivoLancamentos, QStringLiteral("1"),
                          entradas->quantidade());
    g._lblStatusCaption = QStringLiteral("LANCAMENTO CONTABIL ITEM");
    g.ESCREVE_ESTATUS_XML(QStringLiteral("LancamentoContabilItem"), arquivoLancamentos, QStringLiteral("2"), 0);
    QString condicao = QStringLiteral("1");

    if (entradas->vazio()) {
        condicao = QStringLiteral("3");
        // the folder holds this run's files only: an earlier run's file of
        // a period that has no entry now would be taken for this one
        if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
            throw Excecao(QStringLiteral("Não foi possível excluir o arquivo %1 de uma geração anterior.").arg(caminho));
    } else {
        // the items' conta-corrente columns are those of QX's plan
        const IPCASPRef pcasp = g.getPCASP_OBJ();
        const QString plano = pcasp ? pcasp->UF_PLANO() : QString();
        if (plano != QStringLiteral("QX"))
            throw Excecao(QStringLiteral("O arquivo LancamentosContabeis.xml só pode ser gerado com o plano de contas do "
                                         "estado QX (plano em uso: ") +
                          plano + QStringLiteral(")."));

        // entries whose lines disagree in the header's columns come once per
        // header: each copy carries the items of its own lines only
        QHash<int, int> copias;
        for (entradas->primeiro(); !entradas->eof(); entradas->proximo())
            ++copias[entradas->campo(QStringLiteral("SEQ_TELMIR")).inteiro()];

        // the kinds of each entry, read once: the codes of an entry in text order
        ClientDataSet* especies = dmLContabil->cdsLANC_I;
        especies->fechar();
        especies->setComandoSql(
            QStringLiteral("SELECT DISTINCT CONDIA_TCE.SEQ_TELMIR,"
                           " CAST(CASE WHEN COALESCE(TRIM(CONPLA_TCE.ESPECIFIC), '') = '' THEN '(0)'"
                           " ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) END AS VARCHAR(50)) AS ESPECIFIC") +
            origemLancamentos(mes) + QStringLiteral(" ORDER BY 1, 2"));
        especies->parametros() = periodo;
        especies->abrir();
        QHash<int, QStringList> especiesDoLancamento;
        for (especies->primeiro(); !especies->eof(); especies->proximo())
            especiesDoLancamento[especies->campo(QStringLiteral("SEQ_TELMIR")).inteiro()].append(
                especies->campo(QStringLiteral("ESPECIFIC")).texto().trimmed());

        // the first description found for each number
        QHash<int, QString> historicos;
        for (discri->primeiro(); !discri->eof(); discri->proximo()) {
            const int seq = discri->campo(QStringLiteral("SEQ_TELMIR")).inteiro();
            if (!historicos.contains(seq))
                historicos.insert(seq, discri->campo(QStringLiteral("DISCRI")).texto());
        }

        auto escritor = std::make_shared<TSipXmlSaxBuilder>(caminho);
        vXMLDocNovo = escritor;
        ISipXmlSaxBuilder& w = *vXMLDocNovo;
        w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8);
        w.useIndentation();
        w.comment(QStringLiteral("VARDELO SOC. CIVIL LTDA - SOFTWARE"));
        w.comment(QStringLiteral("ENVIADO POR: ") + USUARIO);
        w.comment(QStringLiteral("VERSAO NOR-VA: ") + VersaoExecutavel());
        w.comment(QStringLiteral("VERSAO DIARIO RAZAO: ") + VRS_EXE);
        w.comment(QStringLiteral("VERSAO EVENTOS: ") + VRS_EVENTO);
        const QString raiz = QStringLiteral("lan:LancamentosContabeis");
        w.beginTag(raiz);
        w.tagAttribute(QStringLiteral("xmlns:lan"), namespaceTribunal(QStringLiteral("LancamentosContabeis")));
        w.tagAttribute(QStringLiteral("xmlns:cc"), namespaceTribunal(QStringLiteral("contasCorrentes")));
        w.tagAttribute(QStringLiteral("xmlns:gen"), namespaceTribunal(QStringLiteral("genericos")));
        w.tagAttribute(QStringLiteral("xmlns:tab"), namespaceTribunal(QStringLiteral("tabelasInternas")));
        w.tagAttribute(QStringLiteral("xmlns:aux"), namespaceTribunal(QStringLiteral("cadastrosAuxiliares")));
        w.tagAttribute(QStringLiteral("xmlns:xs"), uriXs);
        w.tagAttribute(QStringLiteral("xmlns:xsi"), uriXsi);
        w.beginTag(QStringLiteral("lan:PrestacaoContas"));
        valor(w, QStringLiteral("aux:codigoUnidGestora"), g.edUnidade);
        valor(w, QStringLiteral("aux:nomeUnidGestora"), g.lblNome);
        valor(w, QStringLiteral("aux:cpfContador"), SomenteDigitos(g.edContador));
        valor(w, QStringLiteral("aux:cpfGestor"), SomenteDigitos(g.edGestor));
        valor(w, QStringLiteral("aux:anoReferencia"), g.mexer);
        valor(w, QStringLiteral("aux:mesReferencia"), mes);
        valor(w, QStringLiteral("aux:versaoXml"), QStringLiteral("0"));
        valor(w, QStringLiteral("aux:diaInicPresContas"), g.sDtIni.mid(1, 2));
        valor(w, QStringLiteral("aux:diaFinaPresContas"), g.sDtFim.mid(1, 2));
        w.endTag(QStringLiteral("lan:PrestacaoContas"));

        vRegistros = 0;
        if (g.FProgressoBar1)
            g.FProgressoBar1(nullptr, false, false, entradas->quantidade());

        const QString lancamento = QStringLiteral("lan:LancamentoContabil");
        for (entradas->primeiro(); !entradas->eof(); entradas->proximo()) {
            g.ARQUIVOEXPORTAR = true;
            const int seq = entradas->campo(QStringLiteral("SEQ_TELMIR")).inteiro();
            const QString sequencia = QString::number(seq);
            const QString discriLido = historicos.value(seq);
            const QString historico = discriLido.trimmed().isEmpty()
                                          ? QStringLiteral("HISTÓRICO NÃO INFORMADO")
                                          : LimpaTextoXml(RetiraQuebraLinha(discriLido.left(150)));

            if (copias.value(seq) > 1) {
                g.ESCREVE_ERRO(8, QStringLiteral("LANÇAMENTO CONTÁBIL"), QStringLiteral("Nº TELMIR ") + sequencia,
                               QStringLiteral("AS LINHAS DO LANÇAMENTO DIVERGEM NO ESTORNO, NA DATA, NO TIPO DE MOVIMENTO OU "
                                              "NA UNIDADE ORÇAMENTÁRIA, Nº TELMIR = ") +
                                   sequencia,
                               QStringLiteral("CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") + sequencia);
                g.ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
                cabecalhoDasLinhas = CabecalhoLancamento{entradas->campo(QStringLiteral("TIPOLANC")).texto(),
                                                         entradas->campo(QStringLiteral("DATAE")).data(),
                                                         entradas->campo(QStringLiteral("TIPO")).texto(),
                                                         entradas->campo(QStringLiteral("CODLO_TCE")).variante()};
            } else {
                cabecalhoDasLinhas.reset();
            }

            w.beginTag(lancamento);
            valor(w, QStringLiteral("lan:numeroRegiOuLancamento"), FormataCodigo(sequencia, 12));
            valor(w, QStringLiteral("lan:dataRegiOuLancamento"),
                  DataXml(entradas->campo(QStringLiteral("DATAE")).data()));
            valor(w, QStringLiteral("lan:tipoLancContabil"),
                  SomenteDigitos(entradas->campo(QStringLiteral("TIPOLANC")).texto()));
            valor(w, QStringLiteral("lan:tipoMoviContabil"), SomenteDigitos(entradas->campo(QStringLiteral("TIPO")).texto()));
            valor(w, QStringLiteral("lan:historicoRegiContabil"), historico.left(150));
            valor(w, QStringLiteral("lan:codigoUnidOrcamentaria"),
                  FormataCodigo(entradas->campo(QStringLiteral("CODLO_TCE")).texto(), 6));

            // the items, kind by kind; a kind without a writer gives none
            for (const QString& codigo : especiesDoLancamento.value(seq)) {
                const auto it = despacho().constFind(codigo);
                if (it != despacho().constEnd())
                    (this->*it.value())(sequencia, codigo);
            }

            w.endTag(lancamento);
            ++vRegistros;
            secoesxml::avancaBarra();
        }
        w.endTag(raiz);
        w.writeToFile();
    }

    if (g.FProgressoBar2)
        g.FProgressoBar2(nullptr, false, true, 0);
    if (!g.ERRO_LANCAMENTO_CONTABIL.trimmed().isEmpty())
        condicao = g.ERRO_LANCAMENTO_CONTABIL.trimmed();
    g.ESCREVE_ESTATUS_XML(QStringLiteral("LancamentoContabilItem"), arquivoLancamentos, condicao, vRegistros);
    if (g._Parar)
        abortar();
}
