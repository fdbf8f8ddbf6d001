// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambiente.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
// Answers from Qt's application object and the environment, except for this folder, which takes
// precedence once set.
QString g_pastaPrograma;

QString comBarra(QString pasta)
{
    // An empty folder stays empty, so definirPastaPrograma with an empty text restores the real
    // one.
    if (!pasta.isEmpty() && !pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}
} // namespace

QString pastaPrograma()
{
    if (!g_pastaPrograma.isEmpty())
        return g_pastaPrograma;
    return comBarra(QCoreApplication::applicationDirPath());
}

void definirPastaPrograma(const QString& pasta)
{
    g_pastaPrograma = comBarra(pasta);
}

QString arquivoPrograma()
{
    return QCoreApplication::applicationFilePath();
}

QString argumentoLinhaComando(int n)
{
    // value gives an empty string for an index out of range.
    return QCoreApplication::arguments().value(n);
}

LoginBanco loginBanco()
{
    LoginBanco l;
    // A variable set to empty does not fall back.
    l.usuario = qEnvironmentVariable("NORVA_BANCO_USUARIO", QStringLiteral("SYSDBA"));
    l.senha = qEnvironmentVariable("NORVA_BANCO_SENHA", QStringLiteral("masterkey"));
    return l;
}
