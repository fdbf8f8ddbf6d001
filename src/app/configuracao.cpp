// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "configuracao.h"

#include "ambiente.h"
#include "arquivocomum.h"
#include "excecoes.h"
#include "motivosistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// Reads the module's settings from the environment on each call and keeps nothing between calls,
// so a changed variable shows at once. The simple readers feed the others: the developer word
// decides modoDesenvolvedor, and the log path goes through preparaLogLancamentos, which must run
// before the log is written.
QString enderecoTribunal()
{
    QString e = qEnvironmentVariable("NORVA_ENDERECO_TRIBUNAL", QStringLiteral("http://www.tcm.qx.gov.br"));
    while (e.endsWith(QLatin1Char('/')))
        e.chop(1);
    return e;
}

QString nomeTribunal()
{
    // The default serves only when the variable is not set; one set to nothing gives an empty
    // name.
    return qEnvironmentVariable("NORVA_NOME_TRIBUNAL", QStringLiteral("TRIBUNAL DE CONTAS DOS MUNICÍPIOS DO ESTADO"));
}

QString palavraModoDesenvolvedor()
{
    return qEnvironmentVariable("NORVA_MODO_DESENVOLVEDOR");
}

bool modoDesenvolvedor()
{
    const QString palavra = palavraModoDesenvolvedor();
    // Without the first test, an empty argument would equal an unset word and turn the mode on.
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

QString preparaLogLancamentos()
{
    const QString arquivo = arquivoLogLancamentos();
    const QString pasta = QFileInfo(arquivo).absolutePath();
    if (qEnvironmentVariableIsSet("NORVA_LOG_LANCAMENTOS")) {
        // a folder the developer chose: made as asked
        if (!QDir().mkpath(pasta))
            throw Excecao(QStringLiteral("Não foi possível criar a pasta %1 do log de lançamentos.")
                              .arg(QDir::toNativeSeparators(pasta)));
    } else {
        // another user could have made the shared folder first, with a link
        // in it to one of this user's files
        const QByteArray caminho = QFile::encodeName(pasta);
        // Makes one level only, with owner rights from the start. EEXIST is let through because
        // the checks below decide whether the folder found will do.
        if (::mkdir(caminho.constData(), S_IRWXU) != 0 && errno != EEXIST)
            throw Excecao(QStringLiteral("Não foi possível criar a pasta %1 do log de lançamentos: %2")
                              .arg(QDir::toNativeSeparators(pasta), motivoDoSistema(errno)));
        struct stat st {};
        // lstat looks at a link itself, not at its target, so a link to a folder fails S_ISDIR.
        // Mode 0700 passes; 0755 is refused.
        if (::lstat(caminho.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
            || (st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
            throw Excecao(QStringLiteral("A pasta %1 do log de lançamentos não é privada deste usuário: pertence a outro "
                                         "usuário, é um link ou outros usuários têm acesso a ela. O log não foi "
                                         "gravado; apague a pasta (ou peça a quem a criou que a apague) e gere os "
                                         "arquivos novamente.")
                              .arg(QDir::toNativeSeparators(pasta)));
    }
    // Comes after the folder is ready, and covers the path chosen by variable as well as the
    // default.
    exigeArquivoComumOuNovo(arquivo);
    return arquivo;
}
