// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambienteexportacao.h"

#include "basedados.h"
#include "query.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

AmbienteExportacao::AmbienteExportacao(int ano) : instalacao(ano)
{
    // the order of the program's start: the run state, the main data
    // module, then the generators' modules on its connection
    geral = std::make_unique<TudmGeral>();
    geral->destinoRelatorios = DestinoRelatorio::Pdf;
    geral->pastaRelatorios = relatorios.path();
    dm = new Tdm(nullptr);
    ::dm = dm;
    dm->DataModuleCreate();
    geral->qrAtualiza->setConexao(dm->Conexao);
    xml = std::make_unique<TdmXML>(nullptr, dm->Conexao);
    dmXML = xml.get();
    geradores = std::make_unique<TdmGeral2020>();
    dmGeral2020 = geradores.get();
    retorno = std::make_unique<RetornoUdmGeral>(*geral);
}

AmbienteExportacao::~AmbienteExportacao()
{
    geradores.reset();
    dmGeral2020 = nullptr;
    xml.reset();
    dmXML = nullptr;
    delete dm;
    ::dm = nullptr;
    geral.reset();
}

void AmbienteExportacao::preparaGeracao(const QString& pasta, ListaStatusXml* lista)
{
    TudmGeral& g = *geral;
    g.mexer = QStringLiteral("2020");
    // the screen's side of the run: no cancel, no bars, the status list
    g._Parar = false;
    g.ARQUIVOEXPORTAR = false;
    g.FProgressoBar1 = nullptr;
    g.FProgressoBar2 = nullptr;
    g.listaStatus = lista;
    g.esvaziaLogErros();

    geracao = Execucao{};
    geracao.exercicio = QStringLiteral("2020");
    geracao.empresas = {1};
    geracao.empresa = QStringLiteral("1");
    geracao.pasta = pasta + QLatin1Char('/');
    geracao.codigoUnidade = QStringLiteral("1147");
    geracao.nomeUnidade = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA & NORTE");
    geracao.cpfContador = QStringLiteral("318.447.206-08");
    geracao.cpfGestor = QStringLiteral("529.163.870-21");
    geracao.usuario = QStringLiteral("Maria da Silva");
    geracao.versaoExecutavel = QStringLiteral("8.0.1");
    geracao.versaoEventos = QStringLiteral("2020.02");
    geracao.retorno = retorno.get();
}

void AmbienteExportacao::defineMes(int mes)
{
    const auto [inicio, fim] = periodoDoMes(2020, mes);
    definePeriodo(mes, inicio, fim);
}

void AmbienteExportacao::definePeriodo(int mes, const QDate& inicio, const QDate& fim)
{
    geracao.mes = mes;
    geracao.inicio = inicio;
    geracao.fim = fim;
    // the run state's own fields follow the run before any generator
    // starts (the generators set them again; the snapshots are handed the
    // run itself, the checks their own input)
    geral->defineExecucao(geracao);
}
