// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The entries file's tests: the export environment with the posting-log
// module (the global dmLContabil while it lives), a folder for the file and
// a status list kept per section.
#pragma once

#include "ambienteexportacao.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "listagravada.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"

#include <QTemporaryDir>

class AmbienteLancamentos : public AmbienteExportacao {
public:
    AmbienteLancamentos() : lcontabil(nullptr, dm->Conexao) { dmLContabil = &lcontabil; }
    ~AmbienteLancamentos() { dmLContabil = nullptr; }

    /// Before each test: a new generation into the folder, an empty list.
    void prepara()
    {
        preparaGeracao(saida.path(), &lista);
        lista.linhas.clear();
    }

    QString arquivo() const { return saida.filePath(QStringLiteral("LancamentosContabeis.xml")); }

    /// Writes the month's entries file for the period; the file's bytes,
    /// none when it was not written.
    QByteArray gera(int mes, const QDate& inicio, const QDate& fim)
    {
        definePeriodo(mes, inicio, fim);
        geradores->Gera_LancamentosContabeis(geracao);
        return leArquivo(arquivo());
    }

    /// The error log's rows of a section, "TIPO|ID|ERRO|SOLUCAO", in log order.
    QStringList erros(int secao) const
    {
        ClientDataSet* log = geral->cdsXML_Erros;
        QStringList r;
        for (log->primeiro(); !log->eof(); log->proximo())
            if (log->campo(QStringLiteral("SEQ")).inteiro() == secao)
                r.append(QStringList{log->campo(QStringLiteral("TIPO")).texto(),
                                     log->campo(QStringLiteral("ID")).texto(),
                                     log->campo(QStringLiteral("ERRO")).texto(),
                                     log->campo(QStringLiteral("SOLUCAO")).texto()}
                             .join(QLatin1Char('|')));
        return r;
    }

    TdmLContabil lcontabil;
    QTemporaryDir saida;
    ListaPorSecao lista;
};
