// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"

#include "ambiente.h"
#include "arquivoini.h"

InstalacaoTeste::InstalacaoTeste(int ano, bool comDemo)
{
    m_inst = criarInstalacao(m_dir.path(), ano, comDemo);
    definirPastaPrograma(m_inst.pastaPrograma);
}

InstalacaoTeste::~InstalacaoTeste()
{
    // The destructor body runs before the members are destroyed, so the program folder stops
    // pointing at the temporary tree before QTemporaryDir removes it.
    definirPastaPrograma(QString());
}

void InstalacaoTeste::gravaIni(const QString& chave, const QString& valor, const QString& secao) const
{
    ArquivoIni(m_inst.ini).gravarTexto(secao, chave, valor);
}
