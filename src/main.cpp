// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// NOR-VA: the QURM module that writes the state audit court's monthly files.
// Started by QURM's launcher: norva <origem> <código do usuário> <nome do usuário>.
#include "basedados.h"
#include "excecoes.h"
#include "principalqx.h"
#include "query.h"
#include "sinais.h"
#include "traducaoqt.h"
#include "uagpolitico.h"
#include "uagpoliticogestorunidade.h"
#include "uagpoliticoordenador.h"
#include "uappexception.h"
#include "ugeraarquivoxml.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"
#include "udmxml.h"
#include "uimg.h"
#include "utelmientidade.h"

#include <QLocale>

int main(int argc, char* argv[])
{
    AplicacaoNorva app(argc, argv);
    encerrarLacoPorSinal();
    QApplication::setApplicationName(QStringLiteral("NOR-VA [TELMIR]"));
    QApplication::setApplicationVersion(QStringLiteral(NORVA_VERSAO));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // the toolkit's own texts (the dialogs' buttons, the print preview) in
    // Portuguese too; without the translations installed they stay in English
    instalaTraducaoQt(app);

    // The order is binding: dm writes the year into udmGeral, the main
    // window reads dm and udmGeral, and each global holds its object before
    // the object's creation work starts.
    try {
        udmGeral = new TudmGeral(&app);
        dm = new Tdm(&app, [](const QString& ano) {
            if (udmGeral)
                udmGeral->mexer = ano;
        });
        dm->DataModuleCreate();
        udmGeral->qrAtualiza->setConexao(dm->Conexao);
        FrmPrincipalQX = new TFrmPrincipalQX();
        FrmPrincipalQX->criaTelaGeracao = [] { return new TfrmGeraArquivoXML(); };
        FrmPrincipalQX->criaTelaEntidades = [] { return new TFTelmiEntidade(FrmPrincipalQX); };
        FrmPrincipalQX->criaTelaAgentes = [] { return new TFrmAgPolitico(FrmPrincipalQX); };
        FrmPrincipalQX->criaTelaOrdenadores = [] { return new TFrmAgPoliticoOrdenador(FrmPrincipalQX); };
        FrmPrincipalQX->criaTelaGestores = [] { return new TFrmAgPoliticoGestorUnidade(FrmPrincipalQX); };
        dmXML = new TdmXML(&app);
        dmLContabil = new TdmLContabil(&app);
        dmGeral2020 = new TdmGeral2020(&app);
        DMImg = new TDMImg(&app);
    } catch (const FimPrograma& e) {
        return e.codigoSaida();
    } catch (...) {
        // a half-made start is reported and ends the program
        trataExcecaoAtual();
        return 1;
    }

    FrmPrincipalQX->show();
    const int resultado = QApplication::exec();
    // the main window goes first: its destruction disconnects the entity database
    delete FrmPrincipalQX;
    FrmPrincipalQX = nullptr;
    return resultado;
}
