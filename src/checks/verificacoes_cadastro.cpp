// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "verificacoes_cadastro.h"

#include "clientdataset.h"
#include "conexao.h"
#include "fontesrecurso.h"
#include "query.h"

namespace {

::Conexao* novaConexao(QObject* dono, const QString& nome, const QString& database)
{
    auto* c = new ::Conexao(dono);
    c->setObjectName(nome);
    c->setDatabase(database);
    // The character set and the fixed-text trimming are set here, before the constructor calls
    // conectar() on the entity connection.
    c->setCharsetServidor(QStringLiteral("WIN1252"));
    c->setCortaTextoFixo(true);
    return c;
}

ClientDataSet* novoCds(QObject* dono, const QString& nome, ::Conexao* c)
{
    auto* d = new ClientDataSet(dono);
    d->setObjectName(nome);
    d->setConexao(c);
    return d;
}

Query* novaQuery(QObject* dono, const QString& nome, ::Conexao* c)
{
    // Query takes its connection in the constructor, ahead of the owner, so no setConexao call
    // follows as it does in novoCds.
    auto* q = new Query(c, dono);
    q->setObjectName(nome);
    return q;
}

} // namespace

TVerificacoesCadastro::TVerificacoesCadastro(QObject* AOwner, const QString& CodEmpresa, const QString& strConn,
                                             const QString& strConnPCASP, bool UtilizaPlanoPadrao)
{
    Empresa = CodEmpresa;
    // whatever is made before a failure is the owner's to free
    Conexao = novaConexao(AOwner, QStringLiteral("VC_Conexao"), strConn);
    // Must come before qrx->abrir() below, which reads cadcli through this connection.
    Conexao->conectar();
    ConexaoPCASP = novaConexao(AOwner, QStringLiteral("VC_ConexaoPCASP"), strConnPCASP);
    // Created with a blank database name so that qra, QANT and CDSANT can be bound to this one
    // object from the start.
    ConexaoAnt = novaConexao(AOwner, QStringLiteral("VC_ConexaoAnt"), QString());
    qra = novaQuery(AOwner, QStringLiteral("VC_qra"), ConexaoAnt);
    vUtilizaPlanoPadrao = UtilizaPlanoPadrao;

    qrx = novaQuery(AOwner, QStringLiteral("VC_qrx"), Conexao);
    qrx->setSql(QStringLiteral("select mexer, est, CGC, PCASP, CORR_EXTRA from cadcli"));
    qrx->abrir();
    Mexer = qrx->campo(QStringLiteral("mexer")).texto();
    // Upper-cased so that "sp" and "SP" give the same state; the other fields keep their stored
    // case.
    UF = qrx->campo(QStringLiteral("est")).texto().toUpper();
    CGC = qrx->campo(QStringLiteral("CGC")).texto();
    CORR_EXTRA = qrx->campo(QStringLiteral("CORR_EXTRA")).texto();
    PCASP = qrx->campo(QStringLiteral("PCASP")).texto();

    // each chain is a statement runner and the client dataset over it
    QAUX = novaQuery(AOwner, QStringLiteral("Q_AUX_TEMP"), Conexao);
    CDSAUX = novoCds(AOwner, QStringLiteral("CDS_AUX_TEMP"), Conexao);
    QVERIFICA = novaQuery(AOwner, QStringLiteral("Q_VERIFICA_TEMP"), Conexao);
    CDSVERIFICA = novoCds(AOwner, QStringLiteral("CDS_VERIFICA_TEMP"), Conexao);
    QANT = novaQuery(AOwner, QStringLiteral("Q_ANT_TEMP"), ConexaoAnt);
    CDSANT = novoCds(AOwner, QStringLiteral("CDS_ANT_TEMP"), ConexaoAnt);
}

// Call it while AOwner still lives: an owner that has already freed its children would leave these
// pointers dangling.
void TVerificacoesCadastro::Destroy()
{
    // Clears the member before deleting the object, so a repeated Destroy() only deletes null
    // pointers, which does nothing.
    const auto libera = [](auto*& campo) {
        auto* c = campo;
        campo = nullptr;
        delete c;
    };
    libera(qrx);
    libera(qra);
    libera(CDSAUX);
    libera(QAUX);
    libera(QVERIFICA);
    libera(CDSVERIFICA);
    // Connections go after the queries and datasets released above, which were built on them.
    libera(Conexao);
    libera(ConexaoPCASP);
    libera(ConexaoAnt);
}

bool TVerificacoesCadastro::VALIDA_FONRO_FR(const QString& X) const
{
    // Uses the state and year cached by the constructor, so later changes to cadcli are not seen
    // by this object.
    return validaFonroFr(UF, Mexer, X);
}
