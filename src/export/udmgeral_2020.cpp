// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmgeral_2020.h"

#include "configuracao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "udmgeralmondeza.h"

#include <utility>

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

void TdmGeral2020::escreveCabecalho(DocumentoXml& doc, const QString& raiz, const QString& esquemaRaiz,
                                    const QStringList& outrosEsquemas, NoXml& noRaiz, const QString& prefixoFilhos)
{
    doc.adicionaComentario(QStringLiteral("VARDELO SOC. CIVIL LTDA - SOFTWARE"));
    doc.adicionaComentario(QStringLiteral("ENVIADO POR: ") + USUARIO);
    doc.adicionaComentario(QStringLiteral("VERSAO NOR-VA: ") + VersaoExecutavel());
    doc.adicionaComentario(QStringLiteral("VERSAO DIARIO RAZAO: ") + VRS_EXE);
    doc.adicionaComentario(QStringLiteral("VERSAO EVENTOS: ") + VRS_EVENTO);
    doc.defineDeclaracao(QStringLiteral("1.0"), QStringLiteral("utf-8"));
    noRaiz = doc.criaRaiz(raiz, namespaceTribunal(esquemaRaiz));
    for (const QString& prefixoEsquema : outrosEsquemas) {
        const QString prefixo = prefixoEsquema.section(QLatin1Char('='), 0, 0);
        const QString esquema = prefixoEsquema.section(QLatin1Char('='), 1);
        const QString uri = prefixo == QStringLiteral("xs")    ? uriXs
                            : prefixo == QStringLiteral("xsi") ? uriXsi
                                                               : namespaceTribunal(esquema);
        doc.declaraNamespace(prefixo, uri);
    }
    TudmGeral& g = *udmGeral;
    NoXml prest = noRaiz.adicionaFilho(QStringLiteral("PrestacaoContas"));
    const auto filho = [&](const char* nome, const QString& valor) {
        prest.adicionaFilho(prefixoFilhos + QLatin1String(nome), valor);
    };
    filho("codigoUnidGestora", g.edUnidade);
    filho("nomeUnidGestora", g.lblNome);
    filho("cpfContador", SomenteDigitos(g.edContador));
    filho("cpfGestor", SomenteDigitos(g.edGestor));
    filho("anoReferencia", g.mexer);
    filho("mesReferencia", g.cboMesTELMIR.left(2));
    filho("versaoXml", QStringLiteral("0"));
    filho("diaInicPresContas", g.sDtIni.mid(1, 2));
    filho("diaFinaPresContas", g.sDtFim.mid(1, 2));
}

void TdmGeral2020::executaSecao(const Secao& secao, const std::function<void(QString& condicao)>& corpo)
{
    TudmGeral& g = *udmGeral;
    g._lblStatusCaption = secao.legenda;
    g.ESCREVE_ESTATUS_XML(secao.elemento, secao.arquivo, QStringLiteral("2"), 0);
    QString condicao = QStringLiteral("1");
    vRegistros = 0;
    corpo(condicao);
    if (g.FProgressoBar2)
        g.FProgressoBar2(nullptr, false, true, 0);
    g.ESCREVE_ESTATUS_XML(secao.elemento, secao.arquivo, condicao, vRegistros);
    if (g._Parar)
        abortar();
}

void TdmGeral2020::geraDocumento(const QString& arquivo, const std::function<void()>& cabecalho,
                                 const std::function<void(int mes)>& secoes)
{
    TudmGeral& g = *udmGeral;
    vXMLDoc = std::make_unique<DocumentoXml>();
    struct Libera {
        std::unique_ptr<DocumentoXml>& doc;
        ~Libera() { doc.reset(); }
    } libera{vXMLDoc};

    cabecalho();

    bool ok = false;
    const int mes = g.cboMesTELMIR.left(2).toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(g.cboMesTELMIR.left(2)));
    secoes(mes);
    vXMLDoc->salva(g.CaminhoTXT + arquivo);
}

void TdmGeral2020::Gera_CadastrosAuxiliares(const Execucao& execucao)
{
    const Vigencia vigencia = iniciaExecucao(execucao);
    udmGeral->_lblStatusCaption = QStringLiteral("CADASTROS AUXILIARES");
    geraDocumento(
        QStringLiteral("CadastrosAuxiliares.xml"),
        [this] {
            escreveCabecalho(*vXMLDoc, QStringLiteral("aux:CadastrosAuxiliares"), QStringLiteral("cadastrosAuxiliares"),
                             {QStringLiteral("gen=genericos"), QStringLiteral("tab=tabelasInternas"), QStringLiteral("xs="),
                              QStringLiteral("xsi=")},
                             NodeCadastrosAuxiliares);
            NodePrestacao = NodeCadastrosAuxiliares;
        },
        [this](int mes) {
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
