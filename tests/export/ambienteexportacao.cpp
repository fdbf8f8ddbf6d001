// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambienteexportacao.h"

#include "basedados.h"
#include "query.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "ugeraarquivoxml.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

AmbienteExportacao::AmbienteExportacao(int ano) : instalacao(ano)
{
    iniciaModulos(relatorios.path());
}

AmbienteExportacao::~AmbienteExportacao()
{
    // before the installation goes
    encerraModulos();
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

std::unique_ptr<TfrmGeraArquivoXML> abreTelaGeracao()
{
    auto tela = std::make_unique<TfrmGeraArquivoXML>();
    tela->resize(1000, 720);
    tela->show();
    if (!QTest::qWaitForWindowExposed(tela.get()))
        return nullptr;
    return tela;
}

void preencheTelaGeracao(TfrmGeraArquivoXML& tela, DialogosRoteirizados& dialogos, std::optional<int> linhaMes,
                         const QString& pasta)
{
    if (linhaMes)
        tela.cboMesTELMIR->setCurrentIndex(*linhaMes);
    tela.edCaminho->setText(pasta);
    tela.edEmpresa->setText(QStringLiteral("1"));
    tela.edEmpresaExit();
    dialogos.limpar();
}
