// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Latitude and longitude ranges of a municipality and the coordinate checks,
// over the demo's TABMUNICIPIO rows; MG reads the stored bounds with the
// opposite sign.
#include "dialogosroteirizados.h"
#include "entidadesteste.h"

#include <QtTest>

namespace {

const QString portoVelho = QStringLiteral("1100205");  // lat -10.01 to -7.97, long -66.81 to -62.24
// Its bounds 40.25, 41, -41 and -40.25 are exact in binary floating point, so an acceptance or
// refusal near them comes from the typed coordinate and not from a rounded bound.
const QString estreita = QStringLiteral("9999998");    // lat 40.25 to 41, long -41 to -40.25

} // namespace

// The slots share one database fixture, which initTestCase fills with two extra municipalities and
// the later slots only query. Qt Test calls each _data slot first and then its partner once per
// row, so a row can fail without stopping the others.
class TstCoordenadas : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;

private Q_SLOTS:
    // Both rows must be in place before a check asks for codes 9999999 and 9999998; the slots
    // themselves insert nothing.
    void initTestCase()
    {
        m_entidades = std::make_unique<EntidadesTeste>();
        // a municipality whose stored latitudes are positive, for the MG rule
        auto c = m_entidades->entidadePropria();
        c->executar(QStringLiteral("INSERT INTO TABMUNICIPIO (CODIGO, NOME, UF, LATITUDE_MINIMA, LATITUDE_MAXIMA,"
                                   " LONGITUDE_MINIMA, LONGITUDE_MAXIMA) VALUES ('9999999', 'TESTE', 'MG', 9.5,"
                                   " 10.5, 40, 41)"));
        // bounds that a few digits beyond the ninth decimal must not reach
        c->executar(QStringLiteral("INSERT INTO TABMUNICIPIO (CODIGO, NOME, UF, LATITUDE_MINIMA, LATITUDE_MAXIMA,"
                                   " LONGITUDE_MINIMA, LONGITUDE_MAXIMA) VALUES ('9999998', 'ESTREITA', 'QX', 40.25,"
                                   " 41, -41, -40.25)"));
    }
    // Released while the application object made by QTEST_MAIN still exists, rather than when the
    // test object is destroyed.
    void cleanupTestCase() { m_entidades.reset(); }
    void intervalos_data();
    void intervalos();
    void permitida_data();
    void permitida();
    void erro_data();
    void erro();
};

// The expected texts use a decimal comma and drop trailing zeros, so 10.5 appears as 10,5 and 41
// as 41. An empty expected text means that no range is known.
void TstCoordenadas::intervalos_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");

    QTest::newRow("known") << "QX" << portoVelho << "Latitude entre: -10,01 e -7,97"
                           << "Longitude entre: -66,81 e -62,24";
    // Blanks around the code are ignored, so this row must give the same texts as the one above.
    QTest::newRow("code with blanks") << "QX" << " 1100205 " << "Latitude entre: -10,01 e -7,97"
                                      << "Longitude entre: -66,81 e -62,24";
    QTest::newRow("unknown") << "QX" << "1234567" << "" << "";
    QTest::newRow("blank") << "QX" << "  " << "" << "";
    // Changing the sign also swaps the ends: the stored latitudes 9.5 to 10.5 become -10.5 to
    // -9.5, so the stored maximum supplies the lower end. Negating without swapping would leave an
    // empty range.
    QTest::newRow("MG inverted") << "MG" << "9999999" << "Latitude entre: -10,5 e -9,5"
                                 << "Longitude entre: -41 e -40";
}

void TstCoordenadas::intervalos()
{
    QFETCH(QString, uf);
    QFETCH(QString, cidade);
    DialogosRoteirizados dialogos;
    auto& v = m_entidades->objeto(uf, QStringLiteral("2020"));
    QTEST(v.getIntervaloLatitude(cidade), "latitude");
    QTEST(v.getIntervaloLongitude(cidade), "longitude");
    // An unknown or blank municipality yields empty text silently; a dialog request on any row
    // fails here.
    QVERIFY(dialogos.pedidos().isEmpty());
}

// Latitude and longitude have separate expected results, so each row exercises both checks, and a
// slip in one axis is not hidden by the other.
void TstCoordenadas::permitida_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("cidade");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<bool>("latOk");
    QTest::addColumn<bool>("longOk");

    QTest::newRow("inside") << "QX" << portoVelho << "-8.76" << "-63.9" << true << true;
    QTest::newRow("decimal comma") << "QX" << portoVelho << "-8,76" << "-63,9" << true << true;
    // The bounds are inclusive: -10.01 is the lowest latitude and -62.24 the highest longitude of
    // the municipality.
    QTest::newRow("on the bounds") << "QX" << portoVelho << "-10.01" << "-62.24" << true << true;
    // One hundredth past the same two bounds: -10.02 is below -10.01, and -62.23 is above -62.24.
    QTest::newRow("outside") << "QX" << portoVelho << "-10.02" << "-62.23" << false << false;
    // An unknown municipality refuses the coordinate, while a blank one, in the next row, accepts
    // it. The two cases must stay apart.
    QTest::newRow("unknown city") << "QX" << "1234567" << "-8.76" << "-63.9" << false << false;
    // With no municipality the coordinate is not judged: "abc" passes without a dialog here,
    // though erro() expects an error for the same text once a municipality is given.
    QTest::newRow("blank city") << "QX" << "" << "abc" << "abc" << true << true;
    QTest::newRow("blank coordinate") << "QX" << portoVelho << " " << "" << true << true;
    QTest::newRow("MG inverted inside") << "MG" << "9999999" << "-10" << "-40.5" << true << true;
    // The stored numbers themselves, 10 and 40.5, are refused because the range in force is -10.5
    // to -9.5 and -41 to -40.
    QTest::newRow("MG stored sign refused") << "MG" << "9999999" << "10" << "40.5" << false << false;

    // the coordinate is compared as typed, every digit of it
    QTest::newRow("exact bounds") << "QX" << estreita << "41" << "-40.25" << true << true;
    QTest::newRow("lower bounds") << "QX" << estreita << "40.25" << "-41" << true << true;
    // Rounding to nine decimals would turn 41.0000000004 into 41 and wrongly accept it.
    QTest::newRow("just above the upper bound")
        << "QX" << estreita << "41.0000000004" << "-40.2499999996" << false << false;
    QTest::newRow("just below the lower bound")
        << "QX" << estreita << "40.2499999996" << "-41.0000000004" << false << false;
    // A double cannot hold this difference: the latitude would become exactly 41 and pass, so the
    // comparison has to work on the decimal digits.
    QTest::newRow("beyond eighteen decimals")
        << "QX" << estreita << "41,0000000000000000001" << "-40.2499999999999999999" << false << false;
    // Trailing zeros add length but no value, so a limit on the number of digits must not refuse
    // them.
    QTest::newRow("bound with many trailing zeros")
        << "QX" << estreita << "41.000000000000000000000000" << "-40,250000000000000000000000" << true << true;
    // Thirty integer digits exceed a 64-bit integer, yet this is a plain refusal, not an error:
    // permitida() also demands that no dialog appears.
    QTest::newRow("many integer digits")
        << "QX" << estreita << "123456789012345678901234567890" << "-123456789012345678901234567890" << false << false;
    QTest::newRow("sign and leading zeros") << "QX" << estreita << "+040.50" << "-040,5" << true << true;
    // Inside means further from zero here: -9.5000000001 is below the upper bound -9.5, while
    // -9.4999999999 in the next row is above it.
    QTest::newRow("MG just inside the inverted bound")
        << "MG" << "9999999" << "-9.5000000001" << "-40.0000000001" << true << true;
    QTest::newRow("MG just past the inverted bound")
        << "MG" << "9999999" << "-9.4999999999" << "-39.9999999999" << false << false;
}

void TstCoordenadas::permitida()
{
    QFETCH(QString, uf);
    QFETCH(QString, cidade);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    DialogosRoteirizados dialogos;
    auto& v = m_entidades->objeto(uf, QStringLiteral("2020"));
    QTEST(v.latitudePermitida(cidade, latitude), "latOk");
    QTEST(v.longitudePermitida(cidade, longitude), "longOk");
    QVERIFY(dialogos.pedidos().isEmpty());
}

// These texts cannot be read as a number, in contrast to the out-of-range values of
// permitida_data(), which are refused silently.
void TstCoordenadas::erro_data()
{
    QTest::addColumn<QString>("eixo");
    QTest::addColumn<QString>("coordenada");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("latitude not a number") << "latitude" << "abc"
                                           << "Erro ao verificar se a latitude está dentro do intervalo permitido! \r";
    QTest::newRow("latitude two points") << "latitude" << "1.2.3"
                                         << "Erro ao verificar se a latitude está dentro do intervalo permitido! \r";
    QTest::newRow("longitude not a number")
        << "longitude" << "abc" << "Erro ao verificar se a longitude está dentro do intervalo permitido! \r";
    QTest::newRow("longitude two points")
        << "longitude" << "1.2.3" << "Erro ao verificar se a longitude está dentro do intervalo permitido! \r";
}

void TstCoordenadas::erro()
{
    QFETCH(QString, eixo);
    QFETCH(QString, coordenada);
    QFETCH(QString, mensagem);
    DialogosRoteirizados dialogos;
    auto& v = m_entidades->objeto(QStringLiteral("QX"), QStringLiteral("2020"));
    // a coordinate that could not be checked is never a permitted one
    const bool permitida = eixo == QLatin1String("latitude") ? v.latitudePermitida(portoVelho, coordenada)
                                                             : v.longitudePermitida(portoVelho, coordenada);
    QCOMPARE(permitida, false);
    // Exactly one request is needed before index 0 is read below; a failed QCOMPARE leaves the
    // function, so an empty list is never indexed.
    QCOMPARE(dialogos.pedidos().size(), 1);
    QCOMPARE(dialogos.pedidos().at(0).tipo, TipoDialogo::Erro);
    // Only the beginning up to the carriage return is fixed, leaving the detail after it free to
    // vary.
    QVERIFY2(dialogos.textos().at(0).startsWith(mensagem), qPrintable(dialogos.textos().at(0)));
    // the general query still serves the object's other checks afterwards
    QCOMPARE(v.getIntervaloLatitude(portoVelho), QStringLiteral("Latitude entre: -10,01 e -7,97"));
    QCOMPARE(v.getIntervaloLongitude(portoVelho), QStringLiteral("Longitude entre: -66,81 e -62,24"));
}

QTEST_MAIN(TstCoordenadas)
#include "tst_coordenadas.moc"
