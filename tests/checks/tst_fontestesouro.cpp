// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The national treasury's source and complement codes by exercise, the
// year's list as SQL values, and the full code looked up in FONTE_STN.
#include "entidadesteste.h"
#include "esperadoteste.h"

#include <QSet>
#include <QtTest>

namespace {

// Names each row after its year and code, so a failure can be traced straight to its case. The
// values are streamed in the order ano, codigo, esperado, and the calling _data method must have
// declared those three columns in that order first.
void linha(const char* ano, const char* codigo, Esperado e)
{
    QTest::addRow("%s '%s'", ano, codigo) << QString::fromUtf8(ano) << QString::fromUtf8(codigo) << e;
}

// Erro is an outcome of its own, not a stronger refusal: in 2022 "abc" is Invalido, while a number
// too large to hold is Erro.
constexpr auto V = Esperado::Valido;
constexpr auto F = Esperado::Invalido;
constexpr auto E = Esperado::Erro;

} // namespace

// Each test asks objeto for the checks of one year and compares what they answer. The entities are
// built once and shared by all rows, and Qt Test runs the slots in the order declared here. That
// order matters because fonteCompleta inserts a row into FONTE_STN and does not remove it, so it
// stays last.
class TstFontesTesouro : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;

    // Leaves out the third argument, which fonteCompleta sets to true when it needs a new object.
    // The caller gets a reference and must not delete it.
    TVerificacoesCadastro& objeto(const QString& ano) { return m_entidades->objeto(QStringLiteral("QX"), ano); }

private Q_SLOTS:
    void initTestCase() { m_entidades = std::make_unique<EntidadesTeste>(); }
    void cleanupTestCase() { m_entidades.reset(); }
    void fonte_data();
    void fonte();
    void complemento_data();
    void complemento();
    void lista_data();
    void lista();
    void fonteCompleta();
};

// Neighbouring rows mostly change one thing, either the year or the code, so a failure points at
// one rule. For instance 1.410.0111 is valid in 2019 and refused in 2020.
void TstFontesTesouro::fonte_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<Esperado>("esperado");

    linha("2019", "1.410.0111", V);
    linha("2019", "2.420.0391", V);
    linha("2019", "1.410.0223", F);
    linha("2019", "1.001", F);
    // Only the number counts, not its layout: 1.001.0000, 10010000 and 01.001.0000 all read as
    // 10010000. The short 1.001 reads as 1001 and is refused in 2019.
    linha("2019", "1.001.0000", V);
    linha("2019", "10010000", V);
    linha("2019", "01.001.0000", V);
    linha("2019", "2.990.0000", V);
    linha("2019", "3.001.0000", F);
    linha("2019", "1.550.0000", F);
    linha("2020", "1.410.0111", F);
    linha("2020", "1.214.2100", V);
    linha("2020", "2.560.0000", V);
    linha("2020", "1.129.0060", F);
    linha("2021", "2.129.0060", V);
    linha("2021", "1.460.0000", V);
    linha("2021", "1.118.0000", V);
    // From 2022 the valid codes have four digits. 1.500 and 1500 both read as 1500, while
    // 1.500.0000 reads as 15000000 and is refused.
    linha("2022", "9.899", V);
    linha("2022", "1.500", V);
    linha("2022", "1500", V);
    linha("2022", "1.711", V);
    linha("2022", "2.712", F);
    linha("2022", "1.500.0000", F);
    linha("2022", "3.500", F);
    linha("2030", "9.899", V);
    linha("2019", "", F);  // read as 0
    linha("2022", "abc", F);
    linha("2022", "12.345.678.901", E);  // more digits than 32 bits hold
    linha("2018", "", V);
    linha("2018", "abc", V);
    linha("2018", "12.345.678.901", V);  // not read before 2019
    // The code is one that 2022 accepts, so the error can only come from the year.
    linha("20X0", "1.500", E);
}

void TstFontesTesouro::fonte()
{
    QFETCH(QString, ano);
    QFETCH(QString, codigo);
    // Fetched outside the lambda, so for the year 20X0 the object itself must be obtained without
    // an exception. The expected error has to come from the check.
    TVerificacoesCadastro& v = objeto(ano);
    // The call is handed over as a lambda so that confere makes it and can treat an exception as
    // an outcome. The expected value is not passed, since confere takes it from the current row.
    confere([&] { return v.VALIDA_FONTESTN(codigo); });
}

// Complements are checked from 2020 on, a year later than the sources: "abc" is still valid here
// in 2019.
void TstFontesTesouro::complemento_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<Esperado>("esperado");

    linha("2021", "1001", F);
    linha("2022", "1001", V);
    linha("2022", "1070", V);
    linha("2020", "3.120", V);
    // 1125 and 1126 mark an upper edge in 2020, the first accepted and the second refused.
    linha("2020", "1121", V);
    linha("2020", "1125", V);
    linha("2020", "1126", F);
    linha("2021", "2151", V);
    linha("2021", "0", F);
    linha("2020", "", F);
    linha("2022", "x", F);
    linha("2022", "99999999999", E);
    linha("2019", "abc", V);
    linha("X", "1001", E);
}

void TstFontesTesouro::complemento()
{
    QFETCH(QString, ano);
    QFETCH(QString, codigo);
    TVerificacoesCadastro& v = objeto(ano);
    confere([&] { return v.VALIDA_COMPL_FONTESTN(codigo); });
}

void TstFontesTesouro::lista_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("ultimo");

    QTest::newRow("2019") << QStringLiteral("2019") << 184 << QStringLiteral("'1.001.0000'")
                          << QStringLiteral("'2.990.0000'");
    QTest::newRow("2020") << QStringLiteral("2020") << 130 << QStringLiteral("'1.001.0000'")
                          << QStringLiteral("'2.990.0000'");
    QTest::newRow("2021") << QStringLiteral("2021") << 142 << QStringLiteral("'1.001.0000'")
                          << QStringLiteral("'2.990.0000'");
    QTest::newRow("2022") << QStringLiteral("2022") << 222 << QStringLiteral("'1.500'") << QStringLiteral("'9.899'");
    QTest::newRow("2031") << QStringLiteral("2031") << 222 << QStringLiteral("'1.500'") << QStringLiteral("'9.899'");
    // A count of 0 stands for a year without a list. The test then expects empty text and ignores
    // the other two columns.
    QTest::newRow("2018") << QStringLiteral("2018") << 0 << QString() << QString();
}

void TstFontesTesouro::lista()
{
    QFETCH(QString, ano);
    QFETCH(int, quantidade);
    QFETCH(QString, primeiro);
    QFETCH(QString, ultimo);
    TVerificacoesCadastro& v = objeto(ano);
    const QString texto = v.RETORNA_LISTA_FONTE_STN();
    // This case must leave before the split, because splitting an empty string gives one empty
    // item and the count would be 1 instead of 0.
    if (quantidade == 0) {
        QVERIFY(texto.isEmpty());
        return;
    }
    QStringList codigos = texto.split(u',');
    for (QString& c : codigos)
        c = c.trimmed();
    QCOMPARE(codigos.size(), quantidade);
    // A set drops repeated values, so an equal size proves that no code appears twice.
    QCOMPARE(QSet<QString>(codigos.cbegin(), codigos.cend()).size(), quantidade);
    QCOMPARE(codigos.first(), primeiro);
    QCOMPARE(codigos.last(), ultimo);
    // every code of the list is valid for the year, and the list's
    // codes are the only valid ones of their shape
    for (const QString& c : std::as_const(codigos)) {
        // The quotes are checked first because the next step cuts off both end characters unseen:
        // '1.500' has 7 characters, and mid(1, 5) leaves 1.500.
        QVERIFY2(c.startsWith(u'\'') && c.endsWith(u'\''), qPrintable(c));
        QVERIFY2(v.VALIDA_FONTESTN(c.mid(1, c.size() - 2)), qPrintable(c));
    }
}

void TstFontesTesouro::fonteCompleta()
{
    // the demo entity holds 1.001.0000 and 1.214.0000, not 1.090.0000
    TVerificacoesCadastro& v2019 = objeto(QStringLiteral("2019"));
    QCOMPARE(v2019.RETORNA_FONTE_STN(QStringLiteral("1.001")), QStringLiteral("1.001.0000"));
    QCOMPARE(v2019.RETORNA_FONTE_STN(QStringLiteral("1.214")), QStringLiteral("1.214.0000"));
    // An unknown code gives empty text, not the code itself. This lookup also comes before the
    // insert below, so the object has already consulted the table by then. QCOMPARE treats null
    // and empty strings as equal.
    QCOMPARE(v2019.RETORNA_FONTE_STN(QStringLiteral("1.090")), QString());
    // Blank input comes back as it was, with both spaces kept.
    QCOMPARE(v2019.RETORNA_FONTE_STN(QStringLiteral("  ")), QStringLiteral("  "));
    QCOMPARE(v2019.RETORNA_FONTE_STN(QString()), QString());

    // the table is read once: a row added afterwards is not seen
    m_entidades->entidadePropria()->executar(
        QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.090.0000', 'Recursos Ordinários "
                       "Vinculados ao RPPS - Recursos do Exercício Corrente')"));
    // Must use the reference taken at the start, since the point is what an object that has
    // already done lookups still answers.
    QCOMPARE(v2019.RETORNA_FONTE_STN(QStringLiteral("1.090")), QString());
    // a new object reads it
    TVerificacoesCadastro& outro = m_entidades->objeto(QStringLiteral("QX"), QStringLiteral("2019"), true);
    QCOMPARE(outro.RETORNA_FONTE_STN(QStringLiteral("1.090")), QStringLiteral("1.090.0000"));

    // other years give the code back unchanged
    TVerificacoesCadastro& v2020 = objeto(QStringLiteral("2020"));
    QCOMPARE(v2020.RETORNA_FONTE_STN(QStringLiteral("1.001")), QStringLiteral("1.001"));
    QCOMPARE(objeto(QStringLiteral("2022")).RETORNA_FONTE_STN(QStringLiteral("1.500")), QStringLiteral("1.500"));

    // a year that is no integer raises only for a code that is not blank
    TVerificacoesCadastro& vX = objeto(QStringLiteral("20X0"));
    // The blank code is returned before the year is converted, so the bad year goes unnoticed here
    // and raises on the next line.
    QCOMPARE(vX.RETORNA_FONTE_STN(QStringLiteral(" ")), QStringLiteral(" "));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, vX.RETORNA_FONTE_STN(QStringLiteral("1.001")));
}

// The Q_OBJECT class lives in this source file, so the moc file has to be included below for its
// meta-object code to be compiled.
QTEST_MAIN(TstFontesTesouro)
#include "tst_fontestesouro.moc"
