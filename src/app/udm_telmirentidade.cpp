// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udm_telmirentidade.h"

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "query.h"

namespace {
const QString sqlEntidade = QStringLiteral("select EMPRESA, NOME, CODMIRTEK, CODLO_TCE from TABEMPRESA");
const QString sqlLeTravas = QStringLiteral("select TRAVA, TRAVADIARIO from TABEMPRESA where EMPRESA = :EMPRESA");
const QString sqlLimpaTravas =
    QStringLiteral("update TABEMPRESA set TRAVA = null, TRAVADIARIO = null where EMPRESA = :EMPRESA");
const QString sqlGravaTravaDiario = QStringLiteral("update TABEMPRESA set TRAVADIARIO = :DATA where EMPRESA = :EMPRESA");
const QString sqlGravaTrava = QStringLiteral("update TABEMPRESA set TRAVA = :DATA where EMPRESA = :EMPRESA");

// the columns the screen writes, in the order m_gravados keeps them
const QStringList colunasEditaveis{QStringLiteral("CODMIRTEK"), QStringLiteral("CODLO_TCE")};

/// A lock date as the save keeps it: none for a null or empty date.
QDate dataTrava(const Valor& v)
{
    if (v.nulo())
        return {};
    const QDate d = v.data();
    if (!d.isValid() || DataVazia(d.toString(QStringLiteral("dd/MM/yyyy"))))
        return {};
    return d;
}
} // namespace

bool mesmoValorCodigo(const QVariant& a, const QVariant& b)
{
    const bool nuloA = !a.isValid() || a.isNull();
    const bool nuloB = !b.isValid() || b.isNull();
    if (nuloA || nuloB)
        return nuloA == nuloB;
    return textoDeValor(a) == textoDeValor(b);
}

TdmTelmirEntidade::TdmTelmirEntidade(QObject* dono) : QObject(dono)
{
    setObjectName(QStringLiteral("dmTelmirEntidade"));
    cdsEntidade = new ClientDataSet(this);
    cdsEntidade->setObjectName(QStringLiteral("cdsEntidade"));
    cdsEntidade->setConexao(dm->Conexao);
    cdsEntidade->setComandoSql(sqlEntidade);
    cdsEntidade->setTabelaAtualizacao(QStringLiteral("TABEMPRESA"));
    // the list never gains a row
    cdsEntidade->aoNovoRegistro = [](ClientDataSet& ds) {
        ds.cancelar();
        throw Abortar();
    };
    cdsEntidade->depoisDePostar = [this](ClientDataSet&) { salvar(); };
    sqlAux = new Query(dm->Conexao, this);
    sqlAux->setObjectName(QStringLiteral("sqlAux"));
}

TdmTelmirEntidade::~TdmTelmirEntidade() = default;

void TdmTelmirEntidade::formShow()
{
    cdsEntidade->fechar();
    PacoteDados pacote = dm->Conexao->consultar(sqlEntidade);
    for (CampoDef& c : pacote.campos)
        if (c.nome.compare(QStringLiteral("EMPRESA"), Qt::CaseInsensitive) == 0
            || c.nome.compare(QStringLiteral("NOME"), Qt::CaseInsensitive) == 0)
            c.somenteLeitura = true;
    cdsEntidade->carregarPacote(pacote);
    guardaGravados();
    cdsEntidade->primeiro();
}

void TdmTelmirEntidade::guardaGravados(std::optional<qint64> soEmpresa)
{
    if (!soEmpresa)
        m_gravados.clear();
    const int empresa = cdsEntidade->indiceCampo(QStringLiteral("EMPRESA"));
    QList<int> indices;
    for (const QString& c : colunasEditaveis)
        indices.append(cdsEntidade->indiceCampo(c));
    for (int n = 0; n < cdsEntidade->quantidade(); ++n) {
        if (soEmpresa && cdsEntidade->valorNaPosicao(n, empresa).toLongLong() != *soEmpresa)
            continue;
        QVariantList valores;
        for (int i : indices)
            valores.append(cdsEntidade->valorNaPosicao(n, i));
        m_gravados.insert(cdsEntidade->valorNaPosicao(n, empresa).toLongLong(), valores);
    }
}

void TdmTelmirEntidade::aplicaAlteracoes(qint64 empresaSalva)
{
    Conexao* conexao = dm->Conexao;
    const int iEmpresa = cdsEntidade->indiceCampo(QStringLiteral("EMPRESA"));
    for (int n = 0; n < cdsEntidade->quantidade(); ++n) {
        const qint64 empresa = cdsEntidade->valorNaPosicao(n, iEmpresa).toLongLong();
        // only the entity being saved: another entity's pending row is its
        // own save's business, and must not block this one
        if (empresa != empresaSalva)
            continue;
        const QVariantList anteriores = m_gravados.value(empresa);
        QStringList sets, condicoes{QStringLiteral("EMPRESA = :EMPRESA")};
        Parametros p;
        p.definir(QStringLiteral("EMPRESA"), empresa);
        for (int c = 0; c < colunasEditaveis.size(); ++c) {
            const QString& coluna = colunasEditaveis[c];
            const QVariant atual = cdsEntidade->valorNaPosicao(n, cdsEntidade->indiceCampo(coluna));
            const QVariant anterior = anteriores.value(c);
            if (mesmoValorCodigo(atual, anterior))
                continue;
            sets.append(QStringLiteral("%1 = :NOVO_%1").arg(coluna));
            p.definir(QStringLiteral("NOVO_") + coluna, atual);
            if (!anterior.isValid() || anterior.isNull()) {
                condicoes.append(QStringLiteral("%1 IS NULL").arg(coluna));
            } else {
                condicoes.append(QStringLiteral("%1 = :ANTIGO_%1").arg(coluna));
                p.definir(QStringLiteral("ANTIGO_") + coluna, anterior);
            }
        }
        if (sets.isEmpty())
            continue;
        const QString sql = QStringLiteral("update TABEMPRESA set %1 where %2")
                                .arg(sets.join(QStringLiteral(", ")), condicoes.join(QStringLiteral(" and ")));
        if (conexao->executar(sql, p) == 0)
            throw ErroBanco(0, {QStringLiteral("Record not found or changed by another user")}, sql);
    }
}

void TdmTelmirEntidade::salvar()
{
    Conexao* conexao = dm->Conexao;
    const qint64 empresa = cdsEntidade->campo(QStringLiteral("EMPRESA")).variante().toLongLong();
    const auto mostraErro = [](const QString& texto) {
        MensagemOK(QStringLiteral("Não Foi Possivel Salvar o Relacionamento:") + QuebraLinha() + texto,
                   TipoDialogo::Erro);
    };

    // a row still being edited is posted, and that post saves it (the
    // dataset saves after every post): one save, one message
    if (cdsEntidade->estado() == ClientDataSet::Estado::Editando
        || cdsEntidade->estado() == ClientDataSet::Estado::Inserindo) {
        try {
            cdsEntidade->postar();
        } catch (const Abortar&) {
        } catch (const Excecao& e) {
            mostraErro(e.mensagem());
        }
        return;
    }

    try {
        // The entity's lock dates are lifted for the save and put back in the
        // same unit of work: no other connection ever sees them cleared, and
        // a save that fails (or a program ended meanwhile) leaves them as
        // they were.
        Transacao transacao(*conexao);
        QDate trava, travaDiario;
        sqlAux->setSql(sqlLeTravas);
        sqlAux->setParametro(QStringLiteral("EMPRESA"), empresa);
        sqlAux->abrir();
        if (!sqlAux->vazio()) {
            trava = dataTrava(sqlAux->campo(QStringLiteral("TRAVA")));
            travaDiario = dataTrava(sqlAux->campo(QStringLiteral("TRAVADIARIO")));
        }
        sqlAux->fechar();
        sqlAux->setSql(sqlLimpaTravas);
        sqlAux->setParametro(QStringLiteral("EMPRESA"), empresa);
        sqlAux->executar();

        aplicaAlteracoes(empresa);

        if (travaDiario.isValid()) {
            sqlAux->setSql(sqlGravaTravaDiario);
            sqlAux->setParametro(QStringLiteral("DATA"), travaDiario);
            sqlAux->setParametro(QStringLiteral("EMPRESA"), empresa);
            sqlAux->executar();
        }
        if (trava.isValid()) {
            sqlAux->setSql(sqlGravaTrava);
            sqlAux->setParametro(QStringLiteral("DATA"), trava);
            sqlAux->setParametro(QStringLiteral("EMPRESA"), empresa);
            sqlAux->executar();
        }
        transacao.confirma();
    } catch (const Abortar&) {
        sqlAux->fechar();
        return;
    } catch (const Excecao& e) {
        sqlAux->fechar();
        mostraErro(e.mensagem());
        return;
    } catch (const std::exception& e) {
        sqlAux->fechar();
        mostraErro(QString::fromUtf8(e.what()));
        return;
    }
    // what the database now holds for the entity is what a later save compares with
    // (another entity's edits stay: a later save finds them against what it
    // holds, whatever the dataset's own log says)
    guardaGravados(empresa);
    cdsEntidade->mesclarAlteracoes();
    Mensagem(QStringLiteral("Informações Salvas com Sucesso!"), TipoDialogo::Informacao, BotaoOK);
}
