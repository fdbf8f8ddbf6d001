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
    g.edUnidade = QStringLiteral("1147");
    g.lblNome = QStringLiteral("PREFEITURA MUNICIPAL DE SANTA ROSA & NORTE");
    g.edContador = QStringLiteral("318.447.206-08");
    g.edGestor = QStringLiteral("529.163.870-21");
    g.FILTRO_EMPRESA = QStringLiteral(" AND (TABEMPRESA.EMPRESA = 0 OR TABEMPRESA.EMPRESA = 1)");
    g.CaminhoTXT = pasta + QLatin1Char('/');
    g._Parar = false;
    g.ARQUIVOEXPORTAR = false;
    g.FProgressoBar1 = nullptr;
    g.FProgressoBar2 = nullptr;
    g.listaStatus = lista;
    g.esvaziaLogErros();
    geradores->USUARIO = QStringLiteral("Maria da Silva");
    geradores->VRS_EXE = QStringLiteral("8.0.1");
    geradores->VRS_EVENTO = QStringLiteral("2020.02");
}
