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
