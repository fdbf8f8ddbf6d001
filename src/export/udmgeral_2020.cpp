// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeral_2020.h"

#include "basedados.h"
#include "configuracao.h"
#include "conexao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"

#include <utility>

// Drives the writing of a document-built file. A Gera_ method sets the run through iniciaExecucao,
// and geraDocumento then opens vXMLDoc, calls the header callback and calls the sections, which
// append their elements under the root the header left behind. Sections pass through executaSecao,
// which reports the status row before and after the body and stops a cancelled run. The members
// vXMLDoc, vRegistros and m_execucao carry the state between these steps, so a section needs a run
// in progress, an open document and a root already created.
TdmGeral2020* dmGeral2020 = nullptr;

namespace {
const QString uriXs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString uriXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
} // namespace

TdmGeral2020::TdmGeral2020(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("dmGeral2020"));
}

TdmGeral2020::~TdmGeral2020() = default;

const Execucao& TdmGeral2020::execucao() const
{
    if (!m_execucao)
        throw Excecao(QStringLiteral("Nenhuma geração de arquivos em andamento."));
    return *m_execucao;
}

// The run is kept by pointer, so execucao must outlive the returned guard. std::exchange hands the
// guard the run that was set before, so a run started inside another gives the outer one back when
// it ends. The guard restores the pointer alone, not the header values set here.
TdmGeral2020::Vigencia TdmGeral2020::iniciaExecucao(const Execucao& execucao)
{
    USUARIO = execucao.usuario;
    VRS_EXE = execucao.versaoExecutavel;
    VRS_EVENTO = execucao.versaoEventos;
    udmGeral->defineExecucao(execucao);
    return Vigencia{*this, std::exchange(m_execucao, &execucao)};
}

QString TdmGeral2020::namespaceTribunal(const QString& esquema)
{
    return enderecoTribunal() + QStringLiteral("/telmir2020/xml/") + esquema;
}

// Names go without a prefix, which escreveCabecalho adds. Of the period's two dates only the day
// goes, in two digits: a period from 1 to 31 March gives "01" and "31".
CabecalhoArquivo cabecalhoArquivo(const Execucao& e)
{
    return {{QStringLiteral("VARDELO SOC. CIVIL LTDA - SOFTWARE"), QStringLiteral("ENVIADO POR: ") + e.usuario,
             QStringLiteral("VERSAO NOR-VA: ") + VersaoExecutavel(),
             QStringLiteral("VERSAO DIARIO RAZAO: ") + e.versaoExecutavel,
             QStringLiteral("VERSAO EVENTOS: ") + e.versaoEventos},
            {{QStringLiteral("codigoUnidGestora"), e.codigoUnidade},
             {QStringLiteral("nomeUnidGestora"), e.nomeUnidade},
             {QStringLiteral("cpfContador"), SomenteDigitos(e.cpfContador)},
             {QStringLiteral("cpfGestor"), SomenteDigitos(e.cpfGestor)},
             {QStringLiteral("anoReferencia"), e.exercicio},
             {QStringLiteral("mesReferencia"), e.mesTexto()},
             {QStringLiteral("versaoXml"), QStringLiteral("0")},
             {QStringLiteral("diaInicPresContas"), e.inicio.toString(QStringLiteral("dd"))},
             {QStringLiteral("diaFinaPresContas"), e.fim.toString(QStringLiteral("dd"))}}};
}

void TdmGeral2020::escreveCabecalho(DocumentoXml& doc, const QString& raiz, const QString& esquemaRaiz,
                                    const QStringList& outrosEsquemas, NoXml& noRaiz, const QString& prefixoFilhos)
{
    const CabecalhoArquivo cabecalho = cabecalhoArquivo(execucao());
    for (const QString& comentario : cabecalho.comentarios)
        doc.adicionaComentario(comentario);
    doc.defineDeclaracao(QStringLiteral("1.0"), QStringLiteral("utf-8"));
    noRaiz = doc.criaRaiz(raiz, namespaceTribunal(esquemaRaiz));
    // Each entry is "prefix=schema". "gen=genericos" declares gen with the court's namespace of
    // genericos; "xs=" and "xsi=" have nothing after the sign, because their prefix alone picks a
    // fixed W3C address.
    for (const QString& prefixoEsquema : outrosEsquemas) {
        const QString prefixo = prefixoEsquema.section(QLatin1Char('='), 0, 0);
        const QString esquema = prefixoEsquema.section(QLatin1Char('='), 1);
        const QString uri = prefixo == QStringLiteral("xs")    ? uriXs
                            : prefixo == QStringLiteral("xsi") ? uriXsi
                                                               : namespaceTribunal(esquema);
        doc.declaraNamespace(prefixo, uri);
    }
    NoXml prest = noRaiz.adicionaFilho(QStringLiteral("PrestacaoContas"));
    for (const auto& [nome, valor] : cabecalho.prestacaoContas)
        prest.adicionaFilho(prefixoFilhos + nome, valor);
}

void TdmGeral2020::executaSecao(const Secao& secao, const CorpoSecao& corpo)
{
    RetornoExecucao& r = retorno();
    r.legenda(secao.legenda);
    r.estado(secao.elemento, secao.arquivo, QStringLiteral("2"), 0);
    // Shared by reference between the body and its Problemas, so a problem logged halfway shows in
    // the final status row. vRegistros is a member and would otherwise still hold the count of the
    // section before.
    QString condicao = QStringLiteral("1");
    vRegistros = 0;
    corpo(condicao, secoesxml::Problemas(r, secao.numero, secao.tipoErro, condicao));
    r.progresso(RetornoExecucao::Barra::Geral, false, true, 0);
    r.estado(secao.elemento, secao.arquivo, condicao, vRegistros);
    // Tested after the final status row, so a section that finished while the user cancelled still
    // shows its result. A body that throws does not get this far, and its row is left at "2".
    if (r.parar())
        abortar();
}

void TdmGeral2020::geraDocumento(const QString& arquivo, const std::function<void()>& cabecalho,
                                 const std::function<void(int mes)>& secoes)
{
    // written into the file as the sections go: the file is never held whole
    vXMLDoc = std::make_unique<DocumentoXml>(execucao().pasta + arquivo);
    // Declared before the transaction, so on return or throw the transaction ends first and the
    // document goes after it, leaving vXMLDoc null.
    struct Libera {
        std::unique_ptr<DocumentoXml>& doc;
        ~Libera() { doc.reset(); }
    } libera{vXMLDoc};
    // the file's reads see one state of the database; what its sections
    // store runs in units of work of its own
    TransacaoLeitura leitura(*dm->Conexao);

    cabecalho();

    secoes(execucao().mes);
    vXMLDoc->conclui();
}

void TdmGeral2020::Gera_CadastrosAuxiliares(const Execucao& execucao)
{
    const Vigencia vigencia = iniciaExecucao(execucao);
    retorno().legenda(QStringLiteral("CADASTROS AUXILIARES"));
    geraDocumento(
        QStringLiteral("CadastrosAuxiliares.xml"),
        [this] {
            escreveCabecalho(*vXMLDoc, QStringLiteral("aux:CadastrosAuxiliares"), QStringLiteral("cadastrosAuxiliares"),
                             {QStringLiteral("gen=genericos"), QStringLiteral("tab=tabelasInternas"), QStringLiteral("xs="),
                              QStringLiteral("xsi=")},
                             NodeCadastrosAuxiliares);
        },
        [this](int mes) {
            // Months 13 and 14 send the bank reconciliation alone. Any other number outside 1 to
            // 12 leaves a file with just its header block.
            if (mes >= 1 && mes <= 12) {
                Orcamento();
                UnidadeOrcamentaria();
                Programas();
                Acao();
                CadastroContas();
                Decretos();
                ConciliacaoBancaria();
                Fornecedores();
                AgentePolitico();
                Ordenador();
                Gestor();
            } else if (mes == 13 || mes == 14) {
                ConciliacaoBancaria();
            }
        });
}
