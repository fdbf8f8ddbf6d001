// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "excecoes.h"

#include <QDir>

#include <utility>

Excecao::Excecao(QString mensagem)
    : m_mensagem(std::move(mensagem)), m_utf8(m_mensagem.toUtf8())
{
}

ErroBanco::ErroBanco(long codigo, QStringList linhas, QString sql)
    : Excecao(linhas.join(QLatin1Char('\n'))), m_codigo(codigo), m_linhas(std::move(linhas)),
      m_sql(std::move(sql))
{
}

ErroArquivo::ErroArquivo(QString arquivo, QString motivo)
    : Excecao(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(QDir::toNativeSeparators(arquivo), motivo)),
      m_arquivo(std::move(arquivo)), m_motivo(std::move(motivo))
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
