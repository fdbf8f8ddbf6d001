// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "configuracao.h"

#include "ambiente.h"

#include <QDir>

QString enderecoTribunal()
{
    QString e = qEnvironmentVariable("NORVA_ENDERECO_TRIBUNAL", QStringLiteral("http://www.tcm.qx.gov.br"));
    while (e.endsWith(QLatin1Char('/')))
        e.chop(1);
    return e;
}

QString nomeTribunal()
{
    return qEnvironmentVariable("NORVA_NOME_TRIBUNAL", QStringLiteral("TRIBUNAL DE CONTAS DOS MUNICÍPIOS DO ESTADO"));
}

QString palavraModoDesenvolvedor()
{
    return qEnvironmentVariable("NORVA_MODO_DESENVOLVEDOR");
}

bool modoDesenvolvedor()
{
    const QString palavra = palavraModoDesenvolvedor();
    return !palavra.isEmpty() && argumentoLinhaComando(2) == palavra;
}

QString pastaTesteXsd()
{
    QString p = qEnvironmentVariable("NORVA_PASTA_TESTE_XSD", pastaPrograma() + QStringLiteral("TESTE/1/contabil/"));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString arquivoLogLancamentos()
{
    return qEnvironmentVariable("NORVA_LOG_LANCAMENTOS", QDir::tempPath() + QStringLiteral("/QX/LancamentoContabil.xml"));
}
