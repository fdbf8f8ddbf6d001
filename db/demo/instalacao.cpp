// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "instalacao.h"

#include "arquivoini.h"
#include "conexao.h"
#include "excecoes.h"
#include "script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Builds an installation on disk: the paths come from a root folder and a year, then the INI is
// written, three databases are made from scripts held in the program's resources, and the table
// files are written out. Both kinds of database go through criaBanco, which runs the schema
// scripts and then, if asked, the demo ones. Failures checked here raise Excecao and nothing
// already made is removed, so a second run under the same root stops at the first database that
// exists.
QString barra(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

QString leRecurso(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw Excecao(QStringLiteral("Script não encontrado: %1").arg(caminho));
    return QString::fromUtf8(f.readAll());
}

/// Runs every script of a resource folder, in name order.
void rodaScripts(Conexao& c, const QString& pasta, int ano)
{
    const QDir dir(pasta);
    // The name order is the run order, so a script that needs another's tables must sort after it.
    for (const QString& nome : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QString texto = leRecurso(dir.filePath(nome));
        // Each {{ANO}} in a script becomes the year before it runs, so with 2020 the text
        // QURM{{ANO}} reads QURM2020.
        texto.replace(QStringLiteral("{{ANO}}"), QString::number(ano));
        executarScript(c, texto);
    }
}

void criaBanco(const QString& arquivo, const QString& schema, const QString& demo, int ano, bool comDemo)
{
    // Checked before anything is created, so an existing database is never opened or altered by
    // the scripts.
    if (QFileInfo::exists(arquivo))
        throw Excecao(QStringLiteral("A base de dados já existe: %1").arg(arquivo));
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    Conexao::criarBanco(arquivo);
    Conexao c;
    c.setDatabase(arquivo);
    c.conectar();
    // The schema goes first because the demo rows need its tables.
    rodaScripts(c, schema, ano);
    if (comDemo)
        rodaScripts(c, demo, ano);
    c.desconectar();
}

/// The product's tables that come with the table folder, whatever the entity.
void copiaTabelas(const QString& pastaTabelas)
{
    const QDir origem(QStringLiteral(":/db/demo/tabelas"));
    for (const QString& nome : origem.entryList(QDir::Files, QDir::Name)) {
        QFile entrada(origem.filePath(nome));
        if (!entrada.open(QIODevice::ReadOnly))
            throw Excecao(QStringLiteral("Tabela não encontrada: %1").arg(entrada.fileName()));
        // written anew rather than copied: a copy keeps the resource's
        // read-only permissions
        QFile saida(pastaTabelas + nome);
        // A write that fails returns -1, so a file that opens but cannot be written is also
        // reported.
        if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(entrada.readAll()) < 0)
            throw Excecao(QStringLiteral("Não é possível gravar o arquivo: %1").arg(saida.fileName()));
    }
}

} // namespace

Instalacao caminhosInstalacao(const QString& raizDada, int ano)
{
    Instalacao i;
    i.raiz = barra(QDir(raizDada).absolutePath());
    i.pastaPrograma = i.raiz + QStringLiteral("QURM_8/");
    i.ini = i.pastaPrograma + QStringLiteral("QURM.INI");
    i.pastaDados = i.pastaPrograma + QStringLiteral("DADOS/");
    // One arg call fills both %1 marks: 2020 gives ARQ2020/QURM2020.FDB, and the line below gives
    // ARQ2019/QURM2019.FDB.
    i.bancoAno = i.pastaDados + QStringLiteral("ARQ%1/QURM%1.FDB").arg(ano);
    i.bancoAnterior = i.pastaDados + QStringLiteral("ARQ%1/QURM%1.FDB").arg(ano - 1);
    i.pastaTabelas = i.pastaPrograma + QStringLiteral("MORSIL/");
    i.bancoPcasp = i.pastaTabelas + QStringLiteral("TCE_PCASP.FDB");
    return i;
}

void criarBancoEntidade(const QString& arquivo, int ano, bool comDemo)
{
    criaBanco(arquivo, QStringLiteral(":/db/schema/entidade"), QStringLiteral(":/db/demo/entidade"), ano, comDemo);
}

void criarBancoPcasp(const QString& arquivo, bool comDemo)
{
    // The reference database belongs to no year, so 0 is passed; a {{ANO}} mark in its scripts
    // would become 0.
    criaBanco(arquivo, QStringLiteral(":/db/schema/pcasp"), QStringLiteral(":/db/demo/pcasp"), 0, comDemo);
}

Instalacao criarInstalacao(const QString& raiz, int ano, bool comDemo)
{
    const Instalacao i = caminhosInstalacao(raiz, ano);
    if (!QDir().mkpath(i.pastaPrograma))
        throw Excecao(QStringLiteral("Não é possível criar o diretório: %1").arg(i.pastaPrograma));
    // a local installation on Linux: no server, '/' as separator, the year
    // folders under DADOS and the table folder beside it
    ArquivoIni ini(i.ini);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Ano"), QString::number(ano));
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Servidor"), QString());
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Caminho_Base_Dados"), i.pastaDados);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Diretorio_Servidor"), i.pastaDados);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
    criarBancoEntidade(i.bancoAno, ano, comDemo);
    criarBancoEntidade(i.bancoAnterior, ano - 1, comDemo);
    criarBancoPcasp(i.bancoPcasp, comDemo);
    // Must follow criarBancoPcasp: the table folder is created there, as the parent folder of the
    // reference database.
    copiaTabelas(i.pastaTabelas);
    return i;
}
