// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambientebench.h"

#include "ambiente.h"
#include "arquivoini.h"
#include "basedados.h"
#include "conexao.h"
#include "excecoes.h"
#include "query.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QDir>

// Binds the global data modules to one installation and turns its database rows into the input and
// the run that the generators take. The constructor settles the INI, the program folder and the
// output folders before it starts the modules. Callers then go through preparaExecucao,
// entradaDoMes, verifica and execucaoDaTela in that order, since the last copies what the checks
// left in resultado.
AmbienteBench::AmbienteBench(const QString& raiz, const QString& servidor) : caminhos(caminhosInstalacao(raiz, 2020))
{
    // QURM.INI names the data folder by its full path: a copy of an
    // installation must read its own databases, not the original's
    ArquivoIni ini(caminhos.ini);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Caminho_Base_Dados"), caminhos.pastaDados);
    ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Diretorio_Servidor"), caminhos.pastaDados);
    // With no server given the key is not written, so a Servidor entry already in the INI stays.
    if (!servidor.isEmpty())
        ini.gravarTexto(QStringLiteral("QURM"), QStringLiteral("Servidor"), servidor);
    definirPastaPrograma(caminhos.pastaPrograma);
    // Joined without a separator, so caminhos.raiz has to end in one for both folders to fall
    // inside the installation.
    saida = caminhos.raiz + QStringLiteral("SAIDA");
    relatorios = caminhos.raiz + QStringLiteral("RELATORIOS");
    // mkpath also succeeds on a folder that already exists, so an installation can be opened
    // again.
    for (const QString& pasta : {saida, relatorios})
        if (!QDir().mkpath(pasta))
            throw Excecao(QStringLiteral("Não foi possível criar a pasta %1").arg(pasta));
    iniciaModulos(relatorios);
}

AmbienteBench::~AmbienteBench()
{
    // The modules close while the program folder is still set; only then is it cleared.
    encerraModulos();
    definirPastaPrograma(QString());
}

EntradaVerificacoes AmbienteBench::entradaDoMes(int mes) const
{
    // the entity's row as the screen looks it up when its field is left
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("SELECT CODMIRTEK, CPF_CONT, CPF_GESTOR, TIPO FROM TABEMPRESA WHERE EMPRESA = 1"));
    if (p.linhas.isEmpty())
        throw Excecao(QStringLiteral("Entidade 1 não encontrada"));
    const QVariantList& e = p.linhas.first();
    EntradaVerificacoes entrada;
    std::tie(entrada.inicio, entrada.fim) = periodoDoMes(2020, mes);
    // execucaoDaTela turns these two characters into the month number, so they must be digits:
    // "01" gives 1.
    entrada.mesEscolhido = linhaDoMes(mes).left(2);
    entrada.edEmpresa = QStringLiteral("1");
    entrada.edUnidade = e.value(0).toString();
    entrada.edCaminho = saida;
    entrada.edContador = e.value(1).toString();
    entrada.edGestor = e.value(2).toString();
    // Trimmed because a padded column value such as "1 " must still count as consolidated.
    entrada.consolidado = e.value(3).toString().trimmed() == QStringLiteral("1");
    return entrada;
}

void AmbienteBench::preparaExecucao(ListaStatusXml* lista)
{
    geral->mexer = QStringLiteral("2020");
    geral->ComErro = false;
    geral->ARQUIVOEXPORTAR = false;
    geral->_Parar = false;
    // Only the pointer is kept, so lista must outlive the run.
    geral->listaStatus = lista;
    geral->esvaziaLogErros();
    dialogos.limpar();
}

bool AmbienteBench::verifica(const EntradaVerificacoes& entrada, ResultadoVerificacoes& resultado)
{
    TVerificacoesExportacao verificacoes;
    // The checks run first, as the dialogs and reports counted after them are theirs; a file
    // already in relatorios also makes this false.
    return verificacoes.executa(entrada, resultado) && dialogos.pedidos().isEmpty() && relatoriosImpressos() == 0;
}

Execucao AmbienteBench::execucaoDaTela(const EntradaVerificacoes& entrada, const ResultadoVerificacoes& resultado,
                                       const QString& pasta) const
{
    const PacoteDados cliente = dm->Conexao->consultar(QStringLiteral("SELECT FORMATO_EMP FROM CADCLI"));
    const PacoteDados empresa =
        dm->Conexao->consultar(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 1"));
    Execucao e;
    e.inicio = entrada.inicio;
    e.fim = entrada.fim;
    e.mes = entrada.mesEscolhido.toInt();
    e.exercicio = geral->mexer;
    e.consolidado = entrada.consolidado;
    e.empresas = resultado.empresas;
    e.empresa = entrada.edEmpresa;
    e.pasta = pasta + QLatin1Char('/');
    e.codigoUnidade = entrada.edUnidade;
    // value(0) on an empty result yields an empty name instead of failing.
    e.nomeUnidade = empresa.linhas.value(0).value(0).toString();
    e.cpfContador = entrada.edContador;
    e.cpfGestor = entrada.edGestor;
    e.usuario = resultado.usuario;
    e.versaoExecutavel = resultado.versaoExecutavel;
    e.versaoEventos = resultado.versaoEventos;
    // No row or a null falls back to "P"; an empty text that is not null is kept.
    e.tipoNEMPG = cliente.linhas.isEmpty() || cliente.linhas.first().value(0).isNull()
                      ? QStringLiteral("P")
                      : cliente.linhas.first().value(0).toString();
    e.retorno = retorno.get();
    return e;
}

int AmbienteBench::relatoriosImpressos() const
{
    return int(QDir(relatorios).entryList(QDir::Files).size());
}
