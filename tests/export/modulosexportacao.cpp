// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "modulosexportacao.h"

#include "basedados.h"
#include "query.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

// Construction starts nothing, so a derived class can set up its installation before calling
// iniciaModulos, where later modules take the connection or run state of earlier ones.
ModulosExportacao::ModulosExportacao() = default;

ModulosExportacao::~ModulosExportacao()
{
    // Repeats harmlessly after a derived destructor's own call, since every pointer is null by
    // then.
    encerraModulos();
}

void ModulosExportacao::iniciaModulos(const QString& pastaRelatorios)
{
    geral = std::make_unique<TudmGeral>();
    geral->destinoRelatorios = DestinoRelatorio::Pdf;
    geral->pastaRelatorios = pastaRelatorios;
    dm = new Tdm(nullptr);
    ::dm = dm;
    // Runs with the global already set; the member dm hides it, hence the :: above.
    dm->DataModuleCreate();
    geral->qrAtualiza->setConexao(dm->Conexao);
    xml = std::make_unique<TdmXML>(nullptr, dm->Conexao);
    dmXML = xml.get();
    geradores = std::make_unique<TdmGeral2020>();
    dmGeral2020 = geradores.get();
    retorno = std::make_unique<RetornoUdmGeral>(*geral);
}

void ModulosExportacao::encerraModulos()
{
    retorno.reset();
    geradores.reset();
    dmGeral2020 = nullptr;
    xml.reset();
    dmXML = nullptr;
    // Owned through a raw pointer; xml, built on its connection, is already gone.
    delete dm;
    dm = nullptr;
    ::dm = nullptr;
    geral.reset();
}
