// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// LancamentosContabeis.xml: the numbered accounting entries of the period,
// each with its header and the items its posting lines give, kind by kind.
// The month is read in one ordered pass (the lines, those it leaves out
// among them, with their descriptions) and streamed through the
// forward-only writer: an entry's lines are held only while the entry is
// written. The descriptions of the entries whose lines differ come from one
// more read, in the same order, opened at the first such entry.
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"

#include "basedados.h"
#include "conexao.h"
#include "configuracao.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <memory>

using namespace itenslancamento;

namespace {

const QString arquivoLancamentos = QStringLiteral("LancamentosContabeis");
const QString uriXs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString uriXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

using ItemWriter = void (TdmGeral2020::*)(const QString&, const QString&, const TdmGeral2020::LinhasItem&);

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

/// The header of an entry as one of its lines gives it.
struct Cabecalho {
    QString tipoLancamento;
    QDate data;
    QString tipoMovimento;
    QVariant unidade; ///< null when the entity has no court code

    bool operator==(const Cabecalho& o) const
    {
        return tipoLancamento == o.tipoLancamento && data == o.data && tipoMovimento == o.tipoMovimento &&
               unidade.isNull() == o.unidade.isNull() && unidade.toString() == o.unidade.toString();
    }
    /// The order of an entry's headers: by each column, a null unit first.
    bool operator<(const Cabecalho& o) const
    {
        if (tipoLancamento != o.tipoLancamento)
            return tipoLancamento < o.tipoLancamento;
        if (data != o.data)
            return data < o.data;
        if (tipoMovimento != o.tipoMovimento)
            return tipoMovimento < o.tipoMovimento;
        if (unidade.isNull() != o.unidade.isNull())
            return unidade.isNull();
        return unidade.toString() < o.unidade.toString();
    }
};

/// The positions of the columns the generator itself reads.
struct Posicoes {
    int seq, linha, especie, tipoLancamento, data, tipoMovimento, unidade, natureza, valor, situacao, conta, ie, discri;
    explicit Posicoes(const ColunasLinhas& c)
        : seq(c.comum(QStringLiteral("SEQ_TELMIR"))), linha(c.comum(QStringLiteral("LINHA_SEQUENCIA"))),
          especie(c.comum(QStringLiteral("ESPECIE"))),
          tipoLancamento(c.comum(QStringLiteral("CAB_TIPOLANC"))), data(c.comum(QStringLiteral("CAB_DATAE"))),
          tipoMovimento(c.comum(QStringLiteral("CAB_TIPO"))), unidade(c.comum(QStringLiteral("CAB_UNIDADE"))),
          natureza(c.comum(QStringLiteral("TIPONATULANCAMENTO"))), valor(c.comum(QStringLiteral("VALOR"))),
          situacao(c.comum(QStringLiteral("LINHA_SITUACAO"))), conta(c.comum(QStringLiteral("LINHA_CONTA"))),
          ie(c.comum(QStringLiteral("LINHA_IE"))), discri(c.comum(QStringLiteral("LINHA_DISCRI")))
    {
    }
};

Cabecalho cabecalhoDaLinha(const LinhaItem& l, const Posicoes& p)
{
    const QVariant& unidade = l.valor(p.unidade);
    return {l.valor(p.tipoLancamento).toString(), l.valor(p.data).toDate(), l.valor(p.tipoMovimento).toString(),
            unidade.isNull() ? QVariant() : QVariant(unidade.toString())};
}

/// The descriptions of the month's entries whose lines differ, read once
/// in entry order and taken as the entries come: the read opens at the
/// first such entry and only moves forward, one row held at a time.
class HistoricosDivergentes {
public:
    HistoricosDivergentes(Conexao& c, const Execucao& execucao) : m_conexao(c), m_execucao(execucao) {}

    /// The description of entry sequencia; asked in ascending entry order.
    QString texto(int sequencia)
    {
        if (!m_leitura) {
            // fetched ahead like the month's lines: the two reads take turns
            // on the connection by batches, not row by row
            const Consulta consulta = consultaHistoricosDivergentes(m_execucao);
            m_leitura = std::make_unique<Cursor>(m_conexao, consulta.sql, consulta.parametros,
                                                 Cursor::Leitura::Antecipada);
            m_temLinha = m_leitura->proximo();
        }
        while (m_temLinha && m_leitura->campo(0).inteiro() < sequencia)
            m_temLinha = m_leitura->proximo();
        if (m_temLinha && m_leitura->campo(0).inteiro() == sequencia)
            return m_leitura->campo(1).texto();
        // the reading transaction sees what others commit meanwhile: an
        // entry whose lines changed between the two reads is asked alone
        const Consulta consulta = consultaHistorico(m_execucao, sequencia);
        Cursor menor(m_conexao, consulta.sql, consulta.parametros);
        return menor.proximo() ? menor.campo(0).texto() : QString();
    }

private:
    Conexao& m_conexao;
    const Execucao& m_execucao;
    std::unique_ptr<Cursor> m_leitura;
    bool m_temLinha = false;
};

/// An entry's description as its lines give it: none when a line has
/// none, else the first of theirs in the database's text order. Lines that
/// agree need no comparison. For an entry whose lines differ, a column in
/// the code page's order is compared here as the lines come (the first of
/// equals kept, as the database keeps it); in any other collation the
/// database, whose collation decides, gives it.
class Historico {
public:
    explicit Historico(bool pelaPaginaDeCodigo) : m_pelaPagina(pelaPaginaDeCodigo) {}

    void acrescenta(const Valor& discri)
    {
        if (discri.nulo())
            m_semHistorico = true;
        if (m_semHistorico)
            return;
        QString texto = discri.texto();
        if (!m_algum) {
            m_texto = std::move(texto);
            m_algum = true;
        } else if (texto != m_texto) {
            m_diferem = true;
            if (m_pelaPagina && antesNaPaginaDeCodigo(texto, m_texto))
                m_texto = std::move(texto);
        }
    }
    QString texto(HistoricosDivergentes& divergentes, int sequencia) const
    {
        if (m_semHistorico || !m_algum)
            return {};
        if (!m_diferem || m_pelaPagina)
            return m_texto;
        return divergentes.texto(sequencia);
    }

private:
    bool m_pelaPagina;
    QString m_texto;
    bool m_algum = false;
    bool m_semHistorico = false;
    bool m_diferem = false;
};

/// Whether the month has a line to send, however the plan names its
/// columns.
bool mesTemLancamentos(Conexao& c, const Execucao& execucao)
{
    return !c.consultar(QStringLiteral("SELECT FIRST 1 1") + origemLinhas(execucao), execucao.parametros())
                .linhas.isEmpty();
}

/// The section whose rows name the entries' own problems.
const int secaoLancamento = 8;
const QString nomeSecaoLancamento = QStringLiteral("LANÇAMENTO CONTÁBIL");

/// A line's amount as the error rows name it, from its direction ("2"
/// credit) and amount as the reads give them.
QString valorDaLinha(const Valor& natureza, const Valor& valor)
{
    return (natureza.texto() == QStringLiteral("2") ? QStringLiteral("CRÉDITO DE ") : QStringLiteral("DÉBITO DE ")) +
           FloatFixo(valor.decimal(), 2);
}

/// A numbered line of the period that no file sends, as the error row
/// names it.
struct LinhaDeixada {
    QString sequencia;
    qint64 linha = 0;
    QString conta;
    QString valor; ///< "DÉBITO DE …" or "CRÉDITO DE …"
    Valor ie;
    QDate data;
    bool semTipoEnviado = false; ///< else: its account is missing or not in the court's chart
};

/// Logs a left-out line by entry number and line key, with its amount: the
/// file goes without it.
void relataLinhaDeixada(RetornoExecucao& r, const LinhaDeixada& l)
{
    const QString linha = QString::number(l.linha);
    const QString numero = QStringLiteral(", Nº TELMIR = ") + l.sequencia;
    QString erro, solucao;
    if (l.semTipoEnviado) {
        erro = QStringLiteral("LINHA ") + linha + QStringLiteral(" (") + l.valor + QStringLiteral(", CONTA ") + l.conta +
               QStringLiteral(") NÃO É ENVIADA EM NENHUM MÊS: ") +
               (l.ie.nulo() ? QStringLiteral("LANÇAMENTO SEM TIPO (IE)")
                : l.ie.inteiro() > 34
                    ? QStringLiteral("TIPO (IE) ") + l.ie.texto() + QStringLiteral(" FORA DOS TIPOS ENVIADOS")
                    : QStringLiteral("TIPO DE ENCERRAMENTO (IE) ") + l.ie.texto() + QStringLiteral(" DATADO DE ") +
                          l.data.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ANTES DE 31/12")) +
               numero;
        solucao = QStringLiteral("CORRIJA O TIPO (IE) OU A DATA DO LANÇAMENTO NO MODULO \"DIÁRIO RAZÃO\"") + numero;
    } else {
        erro = QStringLiteral("LINHA ") + linha + QStringLiteral(" (") + l.valor + QStringLiteral(") ") +
               (l.conta.isEmpty() ? QStringLiteral("SEM CONTA CONTÁBIL")
                                  : QStringLiteral("COM CONTA ") + l.conta +
                                        QStringLiteral(" FORA DO PLANO DE CONTAS DO TCE (CONPLA_TCE)")) +
               QStringLiteral(": A LINHA NÃO É ENVIADA E O LANÇAMENTO FICA DESBALANCEADO") + numero;
        solucao = QStringLiteral("CORRIJA A CONTA DA LINHA NO MODULO \"DIÁRIO RAZÃO\" OU INCLUA-A NO PLANO DE "
                                 "CONTAS DO TCE") +
                  numero;
    }
    r.erro(secaoLancamento, nomeSecaoLancamento, QStringLiteral("Nº TELMIR ") + l.sequencia + QStringLiteral(" LINHA ") + linha,
           erro, solucao);
    udmGeral->ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
}

/// Logs each line consultaLinhasDeixadas finds: a month whose lines are not
/// read still names those no file sends.
void relataLinhasDeixadas(Conexao& c, const Execucao& execucao, RetornoExecucao& r)
{
    const Consulta consulta = itenslancamento::consultaLinhasDeixadas(execucao);
    Cursor linhas(c, consulta.sql, consulta.parametros);
    while (linhas.proximo())
        relataLinhaDeixada(r, {linhas.campo(0).texto(), linhas.campo(1).inteiroLongo(), linhas.campo(2).texto().trimmed(),
                               valorDaLinha(linhas.campo(5), linhas.campo(6)), linhas.campo(3), linhas.campo(4).data(),
                               linhas.campo(7).texto() == QStringLiteral("T")});
}

/// The file's writing: the entries of the month as they come from the read.
class EscritaLancamentos {
public:
    EscritaLancamentos(TdmGeral2020& ger, const Execucao& execucao, const Posicoes& posicoes)
        : m_ger(ger), m_execucao(execucao), m_posicoes(posicoes)
    {
    }

    /// One entry: a copy per header its lines give, each with the items of
    /// its own lines.
    void escreve(const std::vector<LinhaItem>& linhas, const QString& discri)
    {
        TudmGeral& g = *udmGeral;
        RetornoExecucao& r = m_ger.retorno();
        const QString sequencia = QString::number(linhas.front().valor(m_posicoes.seq).toInt());
        const QString historico = discri.trimmed().isEmpty()
                                      ? QStringLiteral("HISTÓRICO NÃO INFORMADO")
                                      : LimpaTextoXml(RetiraQuebraLinha(discri.left(150)));

        std::vector<Cabecalho> cabecalhos;
        for (const LinhaItem& l : linhas) {
            Cabecalho c = cabecalhoDaLinha(l, m_posicoes);
            if (std::find(cabecalhos.begin(), cabecalhos.end(), c) == cabecalhos.end())
                cabecalhos.push_back(std::move(c));
        }
        std::sort(cabecalhos.begin(), cabecalhos.end());
        // lines that disagree in the header's columns make one copy per
        // header, each with the items of its own lines, so no amount reaches
        // the court twice
        const bool divergem = cabecalhos.size() > 1;

        ISipXmlSaxBuilder& w = *m_ger.vXMLDocNovo;
        const QString lancamento = QStringLiteral("lan:LancamentoContabil");
        for (const Cabecalho& cab : cabecalhos) {
            r.exportou();
            if (divergem) {
                r.erro(secaoLancamento, nomeSecaoLancamento, QStringLiteral("Nº TELMIR ") + sequencia,
                       QStringLiteral("AS LINHAS DO LANÇAMENTO DIVERGEM NO ESTORNO, NA DATA, NO TIPO DE MOVIMENTO OU "
                                      "NA UNIDADE ORÇAMENTÁRIA, Nº TELMIR = ") +
                           sequencia,
                       QStringLiteral("CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") + sequencia);
                g.ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
            }
            // an entry whose lines are all worth nothing at two decimals is
            // sent as a header without items
            const bool semValor = std::none_of(linhas.begin(), linhas.end(), [&](const LinhaItem& l) {
                return (!divergem || cabecalhoDaLinha(l, m_posicoes) == cab) &&
                       !l.campo("VALOR").decimal().comEscala(2).zero();
            });
            if (semValor) {
                r.erro(secaoLancamento, nomeSecaoLancamento,
                       QStringLiteral("Nº TELMIR ") + sequencia + QStringLiteral(" SEM VALOR"),
                       QStringLiteral("LANÇAMENTO SEM ITENS: TODAS AS SUAS LINHAS TÊM VALOR ZERO (EM DUAS CASAS "
                                      "DECIMAIS), Nº TELMIR = ") +
                           sequencia,
                       QStringLiteral("CORRIJA OS VALORES OU EXCLUA O LANÇAMENTO NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") +
                           sequencia);
                g.ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
            }
            w.beginTag(lancamento);
            valor(w, QStringLiteral("lan:numeroRegiOuLancamento"), FormataCodigo(sequencia, 12));
            valor(w, QStringLiteral("lan:dataRegiOuLancamento"), DataXml(cab.data));
            valor(w, QStringLiteral("lan:tipoLancContabil"), SomenteDigitos(cab.tipoLancamento));
            valor(w, QStringLiteral("lan:tipoMoviContabil"), SomenteDigitos(cab.tipoMovimento));
            valor(w, QStringLiteral("lan:historicoRegiContabil"), historico.left(150));
            valor(w, QStringLiteral("lan:codigoUnidOrcamentaria"), FormataCodigo(cab.unidade.toString(), 6));

            // the items, kind by kind in the order the read gives them; a
            // kind without a writer gives none
            std::size_t i = 0;
            while (i < linhas.size()) {
                const QString& especie = linhas[i].especie();
                TdmGeral2020::LinhasItem daEspecie;
                for (; i < linhas.size() && linhas[i].especie() == especie; ++i)
                    if (!divergem || cabecalhoDaLinha(linhas[i], m_posicoes) == cab)
                        daEspecie.push_back(&linhas[i]);
                const auto it = despacho().constFind(especie);
                if (it != despacho().constEnd() && !daEspecie.empty())
                    (m_ger.*it.value())(sequencia, especie, daEspecie);
            }

            w.endTag(lancamento);
            ++m_ger.vRegistros;
            secoesxml::avancaBarra(m_execucao);
        }
    }

private:
    TdmGeral2020& m_ger;
    const Execucao& m_execucao;
    const Posicoes& m_posicoes;
};

} // namespace

void TdmGeral2020::Gera_LancamentosContabeis(const Execucao& execucao)
{
    const Vigencia vigencia = iniciaExecucao(execucao);
    TudmGeral& g = *udmGeral;
    RetornoExecucao& r = retorno();
    const QString caminho = execucao.pasta + arquivoLancamentos + QStringLiteral(".xml");
    const QString elementoLancamento = QStringLiteral("LancamentoContabil");
    const QString elementoItem = QStringLiteral("LancamentoContabilItem");
    g.ERRO_LANCAMENTO_CONTABIL.clear();
    registraLogLancamentos = modoDesenvolvedor();
    vRegistros = 0;
    r.legenda(QStringLiteral("LANCAMENTO CONTABIL"));
    r.estado(elementoLancamento, arquivoLancamentos, QStringLiteral("2"), 0);

    Conexao& c = *dm->Conexao;
    // the file's reads see one state of the database
    TransacaoLeitura leitura(c);

    // the items' conta-corrente columns are those of QX's plan
    const IPCASPRef pcasp = g.getPCASP_OBJ();
    const QString plano = pcasp ? pcasp->UF_PLANO() : QString();
    if (plano != QStringLiteral("QX") && (!pcasp || mesTemLancamentos(c, execucao)))
        throw Excecao(QStringLiteral("O arquivo LancamentosContabeis.xml só pode ser gerado com o plano de contas do "
                                     "estado QX (plano em uso: ") +
                      plano + QStringLiteral(")."));

    QString condicao = QStringLiteral("1");
    bool haLinhas = false;
    if (plano == QStringLiteral("QX")) {
        const bool pelaPaginaDeCodigo = historicosNaOrdemDaPaginaDeCodigo(c);
        ColunasLinhas colunas;
        const Consulta consulta = consultaLinhas(execucao, &colunas);
        // the engine fetches the month's lines while the entries before them
        // are written
        Cursor linhas(c, consulta.sql, consulta.parametros, Cursor::Leitura::Antecipada);
        colunas.defineTipos(linhas.campos());
        const Posicoes p(colunas);
        const auto quantidade = static_cast<std::size_t>(colunas.quantidade());

        // the file opens with the first line to send: a month whose lines are
        // all left out writes no file
        const QString raiz = QStringLiteral("lan:LancamentosContabeis");
        const auto abreArquivo = [&] {
            vXMLDocNovo = std::make_shared<TSipXmlSaxBuilder>(caminho);
            ISipXmlSaxBuilder& w = *vXMLDocNovo;
            w.declareEncoding(ISipXmlSaxBuilder::Codificacao::Utf8);
            w.useIndentation();
            const CabecalhoArquivo cabecalho = cabecalhoArquivo(execucao);
            for (const QString& comentario : cabecalho.comentarios)
                w.comment(comentario);
            w.beginTag(raiz);
            w.tagAttribute(QStringLiteral("xmlns:lan"), namespaceTribunal(QStringLiteral("LancamentosContabeis")));
            w.tagAttribute(QStringLiteral("xmlns:cc"), namespaceTribunal(QStringLiteral("contasCorrentes")));
            w.tagAttribute(QStringLiteral("xmlns:gen"), namespaceTribunal(QStringLiteral("genericos")));
            w.tagAttribute(QStringLiteral("xmlns:tab"), namespaceTribunal(QStringLiteral("tabelasInternas")));
            w.tagAttribute(QStringLiteral("xmlns:aux"), namespaceTribunal(QStringLiteral("cadastrosAuxiliares")));
            w.tagAttribute(QStringLiteral("xmlns:xs"), uriXs);
            w.tagAttribute(QStringLiteral("xmlns:xsi"), uriXsi);
            w.beginTag(QStringLiteral("lan:PrestacaoContas"));
            for (const auto& [nome, conteudo] : cabecalho.prestacaoContas)
                valor(w, QStringLiteral("aux:") + nome, conteudo);
            w.endTag(QStringLiteral("lan:PrestacaoContas"));

            // the month is streamed: the bar shows work going on, not a share
            r.progresso(RetornoExecucao::Barra::Elemento, false, false, 0);
        };

        EscritaLancamentos escrita(*this, execucao, p);
        HistoricosDivergentes divergentes(c, execucao);
        std::vector<LinhaItem> doLancamento;
        std::vector<LinhaDeixada> deixadas;
        bool temLinha = linhas.proximo();
        while (temLinha) {
            const int seq = linhas.campo(p.seq).inteiro();
            doLancamento.clear();
            deixadas.clear();
            // the entry's description, over all of its lines: none when one
            // of them has none
            Historico historico(pelaPaginaDeCodigo);
            do {
                historico.acrescenta(linhas.campo(p.discri));
                const QString situacao = linhas.campo(p.situacao).texto();
                if (situacao == QStringLiteral("O")) {
                    // another month's line: that month sends it
                } else if (situacao == QStringLiteral("E")) {
                    // only the columns the line's kind reads are taken
                    QString especie = linhas.campo(p.especie).texto().trimmed();
                    std::vector<QVariant> valores(quantidade);
                    for (const int i : colunas.lidas(especie))
                        valores[std::size_t(i)] = linhas.variante(i);
                    doLancamento.emplace_back(colunas, std::move(especie), std::move(valores));
                } else {
                    deixadas.push_back({QString::number(seq), linhas.campo(p.linha).inteiroLongo(),
                                        linhas.campo(p.conta).texto().trimmed(),
                                        valorDaLinha(linhas.campo(p.natureza), linhas.campo(p.valor)),
                                        linhas.campo(p.ie), linhas.campo(p.data).data(),
                                        situacao == QStringLiteral("T")});
                }
                temLinha = linhas.proximo();
            } while (temLinha && linhas.campo(p.seq).inteiro() == seq);

            if (!doLancamento.empty()) {
                if (!haLinhas) {
                    abreArquivo();
                    haLinhas = true;
                }
                // the entry's lines kind by kind in the order of their codes,
                // each kind's in line order, so a month written twice gives
                // the same file
                std::sort(doLancamento.begin(), doLancamento.end(), [&](const LinhaItem& a, const LinhaItem& b) {
                    const int c = a.especie().compare(b.especie());
                    return c != 0 ? c < 0 : a.valor(p.linha).toLongLong() < b.valor(p.linha).toLongLong();
                });
                escrita.escreve(doLancamento, historico.texto(divergentes, seq));
            }
            // the entry's lines no file sends, in line order, after the entry
            std::sort(deixadas.begin(), deixadas.end(),
                      [](const LinhaDeixada& a, const LinhaDeixada& b) { return a.linha < b.linha; });
            for (const LinhaDeixada& l : deixadas)
                relataLinhaDeixada(r, l);
        }
        if (haLinhas) {
            vXMLDocNovo->endTag(raiz);
            vXMLDocNovo->writeToFile();
        }
    } else {
        // the numbered lines no file sends, though the month reads none
        relataLinhasDeixadas(c, execucao, r);
    }

    // the entries' row shows how many entries the period has (none: nothing
    // to send)
    r.estado(elementoLancamento, arquivoLancamentos, QStringLiteral("1"), vRegistros);
    r.legenda(QStringLiteral("LANCAMENTO CONTABIL ITEM"));
    r.estado(elementoItem, arquivoLancamentos, QStringLiteral("2"), 0);
    if (!haLinhas) {
        condicao = QStringLiteral("3");
        // the folder holds this run's files only: an earlier run's file of
        // a period that has no entry now would be taken for this one
        if (QFileInfo::exists(caminho) && !QFile::remove(caminho))
            throw Excecao(QStringLiteral("Não foi possível excluir o arquivo %1 de uma geração anterior.").arg(caminho));
    }
    r.progresso(RetornoExecucao::Barra::Geral, false, true, 0);
    if (!g.ERRO_LANCAMENTO_CONTABIL.trimmed().isEmpty())
        condicao = g.ERRO_LANCAMENTO_CONTABIL.trimmed();
    r.estado(elementoItem, arquivoLancamentos, condicao, vRegistros);
    if (r.parar())
        abortar();
}
