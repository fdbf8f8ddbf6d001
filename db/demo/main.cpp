// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// norva-instalacao <pasta> [ano]: makes a QURM installation with the demo
// entity in <pasta>, for the demo run.
#include "excecoes.h"
#include "instalacao.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        err << "uso: norva-instalacao <pasta> [ano]\n";
        return 2;
    }
    bool ok = true;
    const int ano = args.size() == 3 ? args[2].toInt(&ok) : 2020;
    if (!ok || ano < 1900 || ano > 9999) {
        err << "ano inválido: " << args[2] << '\n';
        return 2;
    }
    try {
        const Instalacao i = criarInstalacao(args[1], ano, true);
        QTextStream(stdout) << i.pastaPrograma << '\n';
        return 0;
    } catch (const Excecao& e) {
        err << e.mensagem() << '\n';
        return 1;
    }
}
