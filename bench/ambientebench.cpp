// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambientebench.h"

#include "ambiente.h"
#include "arquivoini.h"
#include "basedados.h"
#include "excecoes.h"
#include "execucaocadastros.h"
#include "query.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QDir>

AmbienteBench::AmbienteBench(const QString& raiz, const QString& servidor) : caminhos(caminhosInstalacao(raiz, 2020))
{
    // QURM.INI names the data folder by its full path: a copy of an
    // installation must read its own databases, not the original's
    ArquivoIni ini(caminhos.ini);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Caminho_Base_Dados"), caminhos.pastaDados);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Diretorio_Servidor"), caminhos.pastaDados);
    if (!servidor.isEmpty())
        ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Servidor"), servidor);
    definirPastaPrograma(caminhos.pastaPrograma);
    saida = caminhos.raiz + QStringLiteral("SAIDA");
    if (!QDir().mkpath(saida))
        throw Excecao(QStringLiteral("Não foi possível criar a pasta %1").arg(saida));
    iniciaModulos(saida);
}

AmbienteBench::~AmbienteBench()
{
    encerraModulos();
    definirPastaPrograma(QString());
}

void AmbienteBench::preparaMes(int mes, ListaStatusXml* lista)
{
    geral->mexer = QStringLiteral("2020");
    geral->listaStatus = lista;
    geral->esvaziaLogErros();
    // the generation screen's checks load the court's sub-element table
    // before any file is generated
    xml->carregaSubelementos();
    geracao = execucao::execucaoDoMes(saida, mes);
    geracao.usuario = QStringLiteral("Maria da Silva");
    geracao.versaoExecutavel = QStringLiteral("8.0.1");
    geracao.versaoEventos = QStringLiteral("2020.02");
    geracao.retorno = retorno.get();
    // the run state's own fields follow the run before any generator
    // starts (the generators set them again; the snapshots are handed the
    // run itself, the checks their own input)
    geral->defineExecucao(geracao);
}
