// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Names of columns and elements are found by their characters: a name made
// while the program runs, and a buffer that holds one name and then
// another, get the column and the element of the text they hold.
#include "ambienteexportacao.h"
#include "excecoes.h"
#include "secoesxml.h"
#include "usipxmlsaxbuilder.h"

#include <QtTest>

#include <cstring>
#include <memory>

namespace {

/// What the writer hands over, whole.
class SaidaGuardada : public SaidaXml {
public:
    void escreve(QByteArrayView b) override { bytes += b; }
    void conclui() override {}
    QByteArray bytes;
};

} // namespace

class TstNomesMontados : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void elementosPeloTexto();
    void colunasPeloTexto();
};

void TstNomesMontados::elementosPeloTexto()
{
    SaidaGuardada saida;
    TSipXmlSaxBuilder w(saida);
    w.beginTag(QStringLiteral("r"));
    // the same text as a literal, made while running
    w.tagValue(QStringLiteral("cc:ano"), QStringLiteral("1"));
    w.tagValue(QStringLiteral("cc:") + QStringLiteral("ano"), QStringLiteral("2"));
    // one buffer, one name after another at the same address and size; the
    // element opened under the first name keeps it
    char16_t buffer[] = u"cc:mes";
    const auto nomeNoBuffer = [&buffer] { return QString::fromRawData(reinterpret_cast<const QChar*>(buffer), 6); };
    w.tagValue(nomeNoBuffer(), QStringLiteral("3"));
    w.beginTag(nomeNoBuffer());
    std::memcpy(buffer, u"cc:dia", sizeof buffer);
    w.tagValue(nomeNoBuffer(), QStringLiteral("4"));
    w.beginTag(nomeNoBuffer()).endTag(QString());
    std::memcpy(buffer, u"cc:mes", sizeof buffer);
    w.tagValue(nomeNoBuffer(), QStringLiteral("5"));
    w.endTag(QString()).endTag(QStringLiteral("r"));
    w.writeToFile();
    QCOMPARE(saida.bytes, QByteArray("\xEF\xBB\xBF<r><cc:ano>1</cc:ano><cc:ano>2</cc:ano><cc:mes>3</cc:mes>"
                                     "<cc:mes><cc:dia>4</cc:dia><cc:dia/><cc:mes>5</cc:mes></cc:mes></r>"));
}

void TstNomesMontados::colunasPeloTexto()
{
    const auto ambiente = std::make_unique<AmbienteExportacao>();
    const secoesxml::LinhaSecao c(Consulta{QStringLiteral("SELECT 'um' AS UM, 'dois' AS DOIS, 'tres' AS TRES, "
                                                          "'outro' AS UM FROM RDB$DATABASE"),
                                           {}});
    QVERIFY(!c.eof());
    QCOMPARE(secoesxml::texto(c, "DOIS"), QStringLiteral("dois"));
    // a name made while running, in another case too
    const QByteArray dois = QByteArray("DO") + QByteArray("IS");
    QCOMPARE(c.campo(dois.constData()).texto(), QStringLiteral("dois"));
    const QByteArray tres = QByteArray("tr") + QByteArray("es");
    QCOMPARE(secoesxml::texto(c, tres.constData()), QStringLiteral("tres"));
    // one buffer, one name after another: each its own column; the first of
    // two columns of one name answers
    char buffer[8] = "UM";
    QCOMPARE(secoesxml::texto(c, buffer), QStringLiteral("um"));
    std::strcpy(buffer, "TRES");
    QCOMPARE(secoesxml::texto(c, buffer), QStringLiteral("tres"));
    std::strcpy(buffer, "DOIS");
    QCOMPARE(c.campo(buffer).texto(), QStringLiteral("dois"));
    std::strcpy(buffer, "um");
    QCOMPARE(secoesxml::texto(c, buffer), QStringLiteral("um"));
    std::strcpy(buffer, "NAOHA");
    QVERIFY_THROWS_EXCEPTION(ErroDataSet, secoesxml::texto(c, buffer));
    std::strcpy(buffer, "TRES");
    QCOMPARE(secoesxml::texto(c, buffer), QStringLiteral("tres"));
    // every case of two names, more than the section's names at first: each
    // is found again among the others, twice over
    for (int vez = 0; vez < 2; ++vez) {
        for (int caixa = 0; caixa < 16; ++caixa) {
            QByteArray d("DOIS");
            QByteArray t("TRES");
            for (int i = 0; i < 4; ++i) {
                if (caixa & (1 << i)) {
                    d[i] = char(d[i] - 'A' + 'a');
                    t[i] = char(t[i] - 'A' + 'a');
                }
            }
            QCOMPARE(secoesxml::texto(c, d.constData()), QStringLiteral("dois"));
            QCOMPARE(secoesxml::texto(c, t.constData()), QStringLiteral("tres"));
        }
    }
}

QTEST_MAIN(TstNomesMontados)
#include "tst_nomesmontados.moc"
