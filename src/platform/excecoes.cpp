// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "excecoes.h"

#include "motivosistema.h"

#include <QDir>

#include <utility>

Excecao::Excecao(QString mensagem)
    : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8())
{
}

ErroBanco::ErroBanco(long codigo, QStringList linhas, QString sql, QList<long> codigos)
    : Excecao(linhas.join(QLatin1Char('\n'))), m_codigo(codigo),
      m_codigos(codigos.isEmpty() ? QList<long>{codigo} : std::move(codigos)), m_linhas(std::move(linhas)),
      m_sql(std::move(sql))
{
}

bool ErroBanco::conexaoPerdida() const
{
    // Firebird's status codes of an attachment that is gone; the engine may
    // put any of them first or below another code
    static const QList<long> perdida{
        335544856, // isc_att_shutdown: connection shutdown (ended from MON$ATTACHMENTS, server going down)
        335544528, // isc_shutdown: database shutdown
        335544648, // isc_conn_lost: connection lost to pipe server
        335544721, // isc_network_error: unable to complete network request to host
        335544726, // isc_net_read_err: error reading data from the connection
        335544727, // isc_net_write_err: error writing data to the connection
        335544741, // isc_lost_db_connection: connection lost to database
    };
    for (const long c : m_codigos)
        if (perdida.contains(c))
            return true;
    return false;
}

ErroArquivo::ErroArquivo(QString arquivo, QString motivo)
    : Excecao(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                  .arg(QDir::toNativeSeparators(arquivo), motivoEmPortugues(motivo))),
      m_arquivo(std::move(arquivo)), m_motivo(motivoEmPortugues(motivo))
{
}

ErroLeituraArquivo::ErroLeituraArquivo(QString arquivo, QString motivo, bool especial)
    : Excecao(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                  .arg(QDir::toNativeSeparators(arquivo), motivoEmPortugues(motivo))),
      m_arquivo(std::move(arquivo)), m_motivo(motivoEmPortugues(motivo)), m_especial(especial)
{
}

ErroArquivoCorrompido::ErroArquivoCorrompido(QString arquivo, QString detalhe)
    : Excecao(QStringLiteral("O arquivo %1 está corrompido ou não é o arquivo esperado.\n"
                             "Obtenha o arquivo novamente (pela atualização do sistema ou de onde ele veio) "
                             "e repita a operação.\n\nDetalhe: %2")
                  .arg(QDir::toNativeSeparators(arquivo), detalhe)),
      m_arquivo(std::move(arquivo)), m_detalhe(std::move(detalhe))
{
}

Abortar::Abortar() : Excecao(QStringLiteral("Operation aborted")) {}

FimPrograma::FimPrograma(int codigoSaida)
    : Excecao(QStringLiteral("O Sistema será finalizado.")), m_codigoSaida(codigoSaida)
{
}

void abortar()
{
    throw Abortar();
}
