// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The export's data modules start with their checkers as the export expects.
#include "echkcnpj.h"
#include "echkcpf.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QtTest>

class TstInstancias : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkersIniciais();
};

void TstInstancias::checkersIniciais()
{
    TdmXML xml;
    QVERIFY(xml.EvCheckCPF1->Valid());
    QVERIFY(!xml.EvCheckCNPJ1->Valid());
    // written a valid CNPJ and then the same text: stays valid
    xml.EvCheckCNPJ1->setCNPJ(QStringLiteral("11.444.777/0001-61"));
    QVERIFY(xml.EvCheckCNPJ1->Valid());
    xml.EvCheckCPF1->setCPF(QStringLiteral("111.111.111-11"));
    QVERIFY(!xml.EvCheckCPF1->Valid());
    TudmGeral geral;
    QVERIFY(geral.EvCheckCPF1->Valid());
}

QTEST_MAIN(TstInstancias)
#include "tst_instancias.moc"
