// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "basedados.h"

#include "ambiente.h"
#include "arquivoini.h"
#include "classecadcli.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "motorfirebird.h"
#include "query.h"
#include "trataerros.h"
#include "utpcasp.h"
#include "utpcaspdataqurm.h"
#include "verificacoes_cadastro.h"

// Ties the program to three databases: the entity's for the year, the previous year's and the
// reference one. The constructor only creates and wires components; each connection gets its path
// and client library from its own before-connect handler, which reads the INI at that moment.
// DataModuleCreate then opens the entity connection first, because the client record is read
// through it and the chart-of-accounts service is built from that record. A missing entity or
// reference database ends the program, while a missing previous year only brings a notice and
// abortar.
Tdm* dm = nullptr;

namespace {

const QString tituloErroBanco = QStringLiteral("Erro na Base de Dados");

struct ChavesConexao {
    QString ano;
    QString dll;
};

ChavesConexao leAnoDll()
{
    const ArquivoIni ini(ArquivoQurmIni());
    return {ini.lerTexto(QStringLiteral("QURM"), QStringLiteral("ano")), ini.lerTexto(QStringLiteral("QURM"), QStringLiteral("DLL"))};
}

// Surrounding blanks are accepted, so " 2020 " gives 2019; an empty or non-numeric year raises
// ErroConversao before any path is built from it.
int anoAnterior(const QString& ano)
{
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(ano));
    return n - 1;
}

} // namespace

void encerraBancoNaoEncontrado(const QString& texto)
{
    dialogos().mostrar({tituloErroBanco, texto, TipoDialogo::Erro, BotaoOK, BotaoNenhum});
    // Ends the run by exception, so the handlers that call this never go on to set a path for a
    // database that was not found.
    throw FimPrograma(1);
}

Tdm::Tdm(QObject* dono, std::function<void(const QString&)> gravaExercicio)
    : QObject(dono), m_gravaExercicio(std::move(gravaExercicio))
{
    setObjectName(QStringLiteral("dm"));
    // Takes the handler as a member pointer so that one lambda serves all three connections.
    // Inside the class the name Conexao means the member, hence ::Conexao for the type.
    const auto conexao = [this](const char* nome, void (Tdm::*antes)()) {
        auto* c = new ::Conexao(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setCortaTextoFixo(false);
        c->antesDeConectar = [this, antes](::Conexao&) { (this->*antes)(); };
        return c;
    };
    // The connections must exist before the queries and datasets below, which receive the
    // pointer's value at the call and would otherwise be given null.
    Conexao = conexao("Conexao", &Tdm::ConexaoBeforeConnect);
    ConexaoAnt = conexao("ConexaoAnt", &Tdm::ConexaoAntBeforeConnect);
    ConexaoPCASP = conexao("ConexaoPCASP", &Tdm::ConexaoPCASPBeforeConnect);

    const auto query = [this](const char* nome, ::Conexao* c) {
        auto* q = new Query(c, this);
        q->setObjectName(QString::fromLatin1(nome));
        return q;
    };
    const auto cds = [this](const char* nome, ::Conexao* c, void (Tdm::*erro)(const ErroBanco&)) {
        auto* d = new ClientDataSet(this);
        d->setObjectName(QString::fromLatin1(nome));
        d->setConexao(c);
        // With a null handler, as for cdsCliente and cdsPCASP, the dataset's own error callback
        // stays unset.
        if (erro)
            d->aoErroAtualizacao = [this, erro](const ErroBanco& e, ClientDataSet&) { (this->*erro)(e); };
        return d;
    };
    qrAux = query("qrAux", Conexao);
    cdsAUX = cds("cdsAUX", Conexao, &Tdm::dspAUXUpdateError);
    cdsAUX1 = cds("cdsAUX1", Conexao, &Tdm::dspAUX1UpdateError);
    cdsAUX2 = cds("cdsAUX2", Conexao, &Tdm::dspAUX1UpdateError);
    cdsAux4 = cds("cdsAux4", Conexao, &Tdm::dspAUX1UpdateError);
    cdsAnt = cds("cdsAnt", ConexaoAnt, &Tdm::dspAUXUpdateError);
    qrCliente = query("qrCliente", Conexao);
    qrCliente->setSql(QStringLiteral("SELECT * FROM CADCLI"));
    cdsCliente = cds("cdsCliente", Conexao, nullptr);
    cdsCliente->setComandoSql(QStringLiteral("SELECT * FROM CADCLI"));
    cdsPCASP = cds("cdsPCASP", ConexaoPCASP, nullptr);
    QrPcasp = query("QrPcasp", ConexaoPCASP);
}

// Defined here, where TCadCli and TVerificacoesCadastro are complete types; the header only
// declares them, and unique_ptr needs the full type to delete its object.
Tdm::~Tdm() = default;

void Tdm::DataModuleCreate()
{
    Conexao->conectar();
    CadCli = std::make_unique<TCadCli>(Conexao, -1);
    auto adaptador = std::make_shared<TPCASPDataQURM>(cdsPCASP, QrPcasp, Conexao);
    PCASP_OBJ = std::make_shared<TPCASP>(CadCli->Estado(), CadCli->Exercicio(), adaptador);
    // The second time the year is passed on: ConexaoBeforeConnect gave the INI's, and this one,
    // from the client record, replaces it.
    if (m_gravaExercicio)
        m_gravaExercicio(CadCli->Exercicio());
}

void Tdm::ConexaoBeforeConnect()
{
    // Read again at each connection, so a year changed in the INI takes effect the next time one
    // opens.
    ChavesConexao k = leAnoDll();
    if (m_gravaExercicio)
        m_gravaExercicio(k.ano);
    if (!TestaConexaoBanco(QStringLiteral("QURM") + k.ano + QStringLiteral(".FDB"), QStringLiteral("D")))
        encerraBancoNaoEncontrado(QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    if (k.dll.isEmpty())
        k.dll = QStringLiteral("gds32.DLL");
    // A year of 2020 in the INI gives QURM2020.FDB in the folder that CaminhoPorCodigo returns.
    Conexao->setDatabase(CaminhoPorCodigo(QStringLiteral("B")) + QStringLiteral("QURM") + k.ano + QStringLiteral(".FDB"));
    Conexao->setBibliotecaCliente(k.dll);
}

void Tdm::ConexaoAntBeforeConnect()
{
    ChavesConexao k = leAnoDll();
    const QString anterior = QString::number(anoAnterior(k.ano));
    // Unlike the other two databases, this one is optional: the user is told that some reports
    // will be incomplete, and the program is not ended.
    if (!TestaConexaoBanco(QStringLiteral("QURM") + anterior + QStringLiteral(".FDB"), QStringLiteral("DA"))) {
        dialogos().mostrar({QStringLiteral("Informação"),
                            QStringLiteral("Não foi encontrada a Base de Dados do ano Anterior ! Alguns relatórios ficarão "
                                           "incompletos sem essas informações!"),
                            TipoDialogo::Informacao, BotaoOK, BotaoNenhum});
        abortar();
    }
    if (k.dll.isEmpty())
        k.dll = QStringLiteral("gds32.DLL");
    ConexaoAnt->setBibliotecaCliente(k.dll);
    ConexaoAnt->setDatabase(CaminhoPorCodigo(QStringLiteral("BA")) + QStringLiteral("QURM") + anterior + QStringLiteral(".FDB"));
}

void Tdm::ConexaoPCASPBeforeConnect()
{
    // Tested before the file, so a missing driver gets its own message instead of being reported
    // as a missing database.
    if (!driverFirebirdDisponivel())
        encerraBancoNaoEncontrado(
            QStringLiteral("Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado "
                           "(dbxfb.dlll) !!! \r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático "
                           "e marque a opção \"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado."));
    QString dll = leAnoDll().dll;
    // The fallback library here is FBCLIENT.DLL, not the gds32.DLL of the other two connections; a
    // DLL key in the INI applies to all three.
    if (dll.isEmpty())
        dll = QStringLiteral("FBCLIENT.DLL");
    if (TestaConexaoBanco(QStringLiteral("TCE_PCASP.FDB"), QStringLiteral("TD"))) {
        ConexaoPCASP->setBibliotecaCliente(dll);
        ConexaoPCASP->setDatabase(CaminhoPorCodigo(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB"));
        ConexaoPCASP->setCharsetServidor(QStringLiteral("WIN1252"));
    } else {
        encerraBancoNaoEncontrado(QStringLiteral("Base de Dados do sistema não encontrada ") + QStringLiteral("TCE_PCASP.FDB")
                                  + QStringLiteral("!!! O Sistema será finalizado."));
    }
}

// The database paths and the plan choice are taken at the first successful call and kept, so later
// changes to the connections do not reach the object. A path is filled in only by its connection's
// before-connect handler, and while PCASP_OBJ is null the plan argument is false.
TVerificacoesCadastro* Tdm::clVerificacoesCadastro()
{
    if (!cVCad)
        cVCad = std::make_unique<TVerificacoesCadastro>(this, QString(), Conexao->database(), ConexaoPCASP->database(),
                                                        PCASP_OBJ && PCASP_OBJ->UtilizaPlanoPadrao());
    return cVCad.get();
}

// Wired in the constructor to cdsAUX and cdsAnt.
void Tdm::dspAUXUpdateError(const ErroBanco& E)
{
    TrataErroBanco(E.mensagem());
}

// Wired to cdsAUX1, cdsAUX2 and cdsAux4, so a change here affects all three.
void Tdm::dspAUX1UpdateError(const ErroBanco& E)
{
    TrataErroBanco(E.mensagem());
}
