// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The main data module's publishing, XML store, recent-file and parameter
// services.
#include "basedados.h"

#include "arquivocomum.h"
#include "clientdataset.h"
#include "conexao.h"
#include "configuracao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "pacotedados.h"
#include "publicacaoweb.h"
#include "trataerros.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <optional>

namespace {
const QString arquivoRecentes = QStringLiteral("ARQMIRTEKRECENTE.XML");
const QString sqlXmlDb = QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO =:NOME");
const QString sqlXmlDelete = QStringLiteral("delete from XMLFORFILES where NOMEARQUIVO =:NOME");

/// The store's key of a file: its name without folder, upper-cased.
QString nomeNoBanco(const QString& ARQUIVO)
{
    return QFileInfo(ARQUIVO).fileName().toUpper();
}

/// Marks a file on disk as taken into the store.
void renomeiaImportado(const QString& ARQUIVO)
{
    const QFileInfo info(ARQUIVO);
    if (info.exists())
        QFile::rename(ARQUIVO, info.absolutePath() + QStringLiteral("/_IMPORTADO_") + info.fileName());
}

/// Opens the store's row of a name (none when it is not stored).
void abreNoBanco(ClientDataSet& xml, Conexao* conexao, const QString& nome)
{
    xml.setObjectName(QStringLiteral("cdsXML_DB"));
    xml.setConexao(conexao);
    xml.setComandoSql(sqlXmlDb);
    xml.setParametro(QStringLiteral("NOME"), nome);
    xml.abrir();
}

/// Writes the content under the name in XMLFORFILES as one unit of work
/// (joining an open one). A row the database refuses raises its error; what
/// must wait for the row to be stored for good (renaming the file) goes in
/// depoisDeGravar, which runs only once the row is committed.
void gravaNoBanco(Conexao* conexao, const QString& nome, const QByteArray& conteudo,
                  const std::function<void()>& depoisDeGravar = {})
{
    ClientDataSet xml;
    abreNoBanco(xml, conexao, nome);
    if (xml.vazio()) {
        xml.acrescentar();
        xml.setCampo(QStringLiteral("NOMEARQUIVO"), nome);
    } else {
        xml.editar();
    }
    xml.setCampo(QStringLiteral("ARQUIVO"), conteudo);
    xml.postar();
    std::optional<ErroBanco> erro;
    xml.aoErroAtualizacao = [&erro](const ErroBanco& e, ClientDataSet&) {
        if (!erro)
            erro = e;
    };
    Transacao transacao(*conexao);
    if (xml.aplicarAtualizacoes(-1) > 0) {
        if (erro)
            throw *erro;
        throw ErroBanco(0, {QStringLiteral("Record not found or changed by another user")});
    }
    if (depoisDeGravar)
        transacao.aoTerminar([depoisDeGravar](bool confirmada) {
            if (confirmada)
                depoisDeGravar();
        });
    transacao.confirma();
}

/// Takes a file on disk into the store; the file is renamed as imported
/// only once its row is committed. Only a regular file of its own (no link
/// to another file) holding a valid data packet replaces the stored one:
/// anything else raises before the store or the file is touched. Gives the
/// packet taken in; nothing when there was no file.
std::optional<PacoteDados> importaArquivo(Conexao* conexao, const QString& ARQUIVO)
{
    const std::optional<QByteArray> conteudo = leArquivoComum(ARQUIVO, LinkNaLeitura::Recusa);
    if (!conteudo)
        return std::nullopt;
    PacoteDados pacote = pacoteDoArquivo(*conteudo, ARQUIVO);
    gravaNoBanco(conexao, nomeNoBanco(ARQUIVO), *conteudo, [ARQUIVO] { renomeiaImportado(ARQUIVO); });
    return pacote;
}

/// The stored content of a name; null when the name is not stored.
QByteArray lidoDoBanco(Conexao* conexao, const QString& nome, bool* existe)
{
    ClientDataSet xml;
    abreNoBanco(xml, conexao, nome);
    *existe = !xml.vazio();
    const QByteArray conteudo = *existe ? xml.campo(QStringLiteral("ARQUIVO")).bytes() : QByteArray();
    xml.fechar();
    return conteudo;
}

/// A text field of a size, calculated or read.
CampoDef campoTexto(const QString& nome, int tamanho, bool calculado = false)
{
    CampoDef c;
    c.nome = nome;
    c.tamanho = tamanho;
    c.calculado = calculado;
    return c;
}

/// The module's own dataset of a name, made and set up by monta at the first call.
template <class Monta>
ClientDataSet* datasetDoModulo(QObject* modulo, const QString& nome, Monta monta)
{
    if (auto* ds = modulo->findChild<ClientDataSet*>(nome, Qt::FindDirectChildrenOnly))
        return ds;
    auto* ds = new ClientDataSet(modulo);
    ds->setObjectName(nome);
    monta(ds);
    return ds;
}

QString cnpjPontuado(const QString& cgc)
{
    const QString d = SomenteDigitos(cgc);
    return d.mid(0, 2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/')
        + d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2);
}
} // namespace

// ------------------------------------------------------------------ datasets

ClientDataSet* Tdm::DSTABWEB()
{
    return datasetDoModulo(this, QStringLiteral("DSTABWEB"), [this](ClientDataSet* ds) {
        ds->setConexao(Conexao);
        ds->setComandoSql(QStringLiteral("select * from TAB_TRANSP_WEB"));
        ds->setTabelaAtualizacao(QStringLiteral("TAB_TRANSP_WEB"));
        ds->aoErroAtualizacao = [](const ErroBanco& e, ClientDataSet&) { TrataErroBanco(e.mensagem()); };
    });
}

ClientDataSet* Tdm::cdsCabRel()
{
    return datasetDoModulo(this, QStringLiteral("cdsCabRel"), [this](ClientDataSet* ds) {
        ds->setConexao(Conexao);
        ds->setComandoSql(QStringLiteral("select * from CADCLI"));
        ds->adicionarCampoCalculado(campoTexto(QStringLiteral("End_CGC"), 150, true));
        ds->adicionarCampoCalculado(campoTexto(QStringLiteral("Ano"), 60, true));
        ds->aoCalcular = [](ClientDataSet& d) {
            d.setCampo(QStringLiteral("End_CGC"), d.campo(QStringLiteral("ENDERE")).texto()
                                                      + QStringLiteral("  -  CNPJ: ")
                                                      + cnpjPontuado(d.campo(QStringLiteral("CGC")).texto()));
            d.setCampo(QStringLiteral("Ano"), QStringLiteral("Orçamento Programa     -     Exercício de  ")
                                                  + d.campo(QStringLiteral("MEXER")).texto());
        };
    });
}

ClientDataSet* Tdm::cdsRecente()
{
    return datasetDoModulo(this, QStringLiteral("cdsRecente"), [](ClientDataSet* ds) {
        CampoDef dataHora;
        dataHora.nome = QStringLiteral("DATAHORA");
        dataHora.tipo = TipoCampo::DataHora;
        ds->definirCampos({campoTexto(QStringLiteral("ARQUIVO"), 255), dataHora});
    });
}

ClientDataSet* Tdm::CdsConfig_QURM()
{
    return datasetDoModulo(this, QStringLiteral("CdsConfig_QURM"), [this](ClientDataSet* ds) {
        ds->setConexao(Conexao);
        ds->setComandoSql(
            QStringLiteral("select * from CONFIG_QURM where modulo = :MODULO and parametro = :PARAMETRO"));
    });
}

// ---------------------------------------------------------------- publishing

void Tdm::SALVA_WEB(const QString& SUBGRUPO, const QString& SIGLA, const QString& TITULO, const QString& PERIODO,
                    const QString& ARQUIVO)
{
    if (!PodePublicarWeb(Conexao))
        return;
    PedidoDialogo pedido;
    pedido.titulo = QStringLiteral("PUBLICAR WEB ?");
    pedido.texto = QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?");
    pedido.tipo = TipoDialogo::Confirmacao;
    pedido.botoes = BotaoSim | BotaoNao;
    pedido.botaoPadrao = BotaoNao;
    if (dialogos().mostrar(pedido) != BotaoSim)
        return;
    ClientDataSet* cab = cdsCabRel();
    if (!cab->ativo())
        cab->abrir();
    SalvaRelatorioWeb(cab->campo(QStringLiteral("MEXER")).texto().trimmed(),
                      cab->campo(QStringLiteral("EMPRESA")).texto(), QStringLiteral("PRESTACAO"), SUBGRUPO, SIGLA,
                      TITULO, PERIODO, ARQUIVO, nullptr, DSTABWEB());
}

// ------------------------------------------------------------- recent files

void Tdm::XML_RECENTES(const QString& ARQUIVO)
{
    const QString arquivo = CaminhoPorCodigo(QStringLiteral("D")) + arquivoRecentes;
    ClientDataSet* ds = cdsRecente();
    ds->fechar();
    if (!QFileInfo::exists(arquivo)) {
        ds->criarDataSet();
        ds->salvarArquivo(arquivo);
        ds->fechar();
    }
    ds->carregarArquivo(arquivo);
    for (ds->primeiro(); !ds->eof();) {
        if (ds->campo(QStringLiteral("ARQUIVO")).texto() == ARQUIVO)
            ds->excluir();
        else
            ds->proximo();
    }
    ds->mesclarAlteracoes();
    ds->salvarArquivo(arquivo);
    const QDateTime agora = QDateTime::currentDateTime();
    ds->acrescentar();
    ds->setCampo(QStringLiteral("ARQUIVO"), ARQUIVO);
    ds->setCampo(QStringLiteral("DATAHORA"), QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute(),
                                                                          agora.time().second())));
    ds->postar();
    ds->mesclarAlteracoes();
    ds->salvarArquivo(arquivo);
}

// ---------------------------------------------------------------- XML store

void Tdm::SAVE_XML_DB(ClientDataSet* CDS, const QString& ARQUIVO)
{
    if (!CDS->ativo() || CDS->vazio())
        return;
    SAVE_XML_DB_VAZIO(CDS, ARQUIVO);
}

void Tdm::SAVE_XML_DB_VAZIO(ClientDataSet* CDS, const QString& ARQUIVO)
{
    CDS->mesclarAlteracoes();
    gravaNoBanco(Conexao, nomeNoBanco(ARQUIVO), pacoteParaXml(CDS->pacote()), [ARQUIVO] { renomeiaImportado(ARQUIVO); });
}

bool Tdm::XML_DB_EXISTE(const QString& ARQUIVO)
{
    if (importaArquivo(Conexao, ARQUIVO))
        return true;
    bool existe = false;
    lidoDoBanco(Conexao, nomeNoBanco(ARQUIVO), &existe);
    return existe;
}

void Tdm::LOAD_XML_DB(ClientDataSet* CDS, const QString& ARQUIVO)
{
    // the packet just taken in is the stored one: no need to read it back
    if (std::optional<PacoteDados> importado = importaArquivo(Conexao, ARQUIVO)) {
        CDS->fechar();
        CDS->carregarPacote(*importado);
        return;
    }
    bool existe = false;
    const QByteArray conteudo = lidoDoBanco(Conexao, nomeNoBanco(ARQUIVO), &existe);
    if (existe) {
        CDS->fechar();
        CDS->carregarPacote(pacoteDeXml(conteudo));
    }
}

bool Tdm::XML_DB_DELETE(const QString& ARQUIVO)
{
    try {
        Conexao->executar(sqlXmlDelete, {{QStringLiteral("NOME"), nomeNoBanco(ARQUIVO)}});
        return true;
    } catch (...) {
        return false;
    }
}

// ---------------------------------------------------------------- parameters

QString Tdm::RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO)
{
    ClientDataSet* ds = CdsConfig_QURM();
    ds->fechar();
    ds->setParametro(QStringLiteral("MODULO"), MODULO);
    ds->setParametro(QStringLiteral("PARAMETRO"), PARAMETRO);
    ds->abrir();
    const QString valor = ds->vazio() ? QString() : ds->campo(QStringLiteral("VALOR")).texto().trimmed();
    ds->fechar();
    return valor;
}

QString Tdm::getQURM_Login() const
{
    return {};
}

QString Tdm::getQURM_Codigo() const
{
    return {};
}
