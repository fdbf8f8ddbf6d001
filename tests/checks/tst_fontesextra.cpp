// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// SP's extra source-of-funds rules: when extra codes exist, when the
// entity's setting makes them obligatory, and the messages of the extra and
// budget item validations.
#include "entidadesteste.h"
#include "excecoes.h"

#include <QtTest>

namespace {

// A single carriage return, without a line feed, separates the sentence from the expected codes in
// the messages.
const QString quebra = QStringLiteral("\r");

} // namespace

// The tests share one entity and one row of its settings table, and what a test writes there stays
// for the next. Each test therefore sets CONTROLE_EXTRA itself before checking anything, which
// keeps the result independent of the order in which tests run.
class TstFontesExtra : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;

    // An UPDATE changes nothing when no row matches, so the demo data must already hold this
    // setting. A default QVariant is what the "null" row passes, as distinct from an empty string.
    void controleExtra(const QVariant& valor)
    {
        m_entidades->entidadePropria()->executar(
            QStringLiteral("UPDATE CONFIG_QURM SET VALOR = :valor WHERE MODULO = 'CONTAS' AND PARAMETRO = "
                           "'CONTROLE_EXTRA'"),
            {{QStringLiteral("valor"), valor}});
    }

    // Shorthand for the only state with these rules; the year stays a parameter because 2020 and
    // 2021 behave differently. The object belongs to the fixture, so callers must not keep the
    // reference beyond cleanupTestCase.
    TVerificacoesCadastro& sp(const char* ano)
    {
        return m_entidades->objeto(QStringLiteral("SP"), QString::fromLatin1(ano));
    }

private Q_SLOTS:
    void initTestCase() { m_entidades = std::make_unique<EntidadesTeste>(); }
    void cleanupTestCase() { m_entidades.reset(); }
    void obrigacao_data();
    void obrigacao();
    void codigosExtra();
    void fichaExtra_data();
    void fichaExtra();
    void fichaOrcamentaria_data();
    void fichaOrcamentaria();
    void semObrigacao();
    void outrosEstados();
};

// Two answers are kept apart: whether extra codes exist depends on state and year, and whether
// they are obligatory depends on the setting as well. SP 2021 with "N" therefore gives true and
// false.
void TstFontesExtra::obrigacao_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<bool>("obriga");

    QTest::newRow("SP 2021 S") << "SP" << "2021" << QVariant(QStringLiteral("S")) << true << true;
    // Blanks on either side of the setting are ignored, but its case is not: "S " and " S" switch
    // the rule on, while "s" two rows below leaves it off.
    QTest::newRow("SP 2021 'S '") << "SP" << "2021" << QVariant(QStringLiteral("S ")) << true << true;
    QTest::newRow("SP 2021 ' S'") << "SP" << "2021" << QVariant(QStringLiteral(" S")) << true << true;
    QTest::newRow("SP 2021 s") << "SP" << "2021" << QVariant(QStringLiteral("s")) << true << false;
    QTest::newRow("SP 2021 N") << "SP" << "2021" << QVariant(QStringLiteral("N")) << true << false;
    // Null and empty both count as not obligatory, and neither may raise an error.
    QTest::newRow("SP 2021 null") << "SP" << "2021" << QVariant() << true << false;
    QTest::newRow("SP 2021 empty") << "SP" << "2021" << QVariant(QString()) << true << false;
    // The rule has no end in the years tested: it starts with 2021 and still holds in 2030,
    // whereas 2020 in the next row is too early even with "S".
    QTest::newRow("SP 2030 S") << "SP" << "2030" << QVariant(QStringLiteral("S")) << true << true;
    QTest::newRow("SP 2020 S") << "SP" << "2020" << QVariant(QStringLiteral("S")) << false << false;
    QTest::newRow("QX 2022 S") << "QX" << "2022" << QVariant(QStringLiteral("S")) << false << false;
    // The year 20X1 is no number, yet the answer is a plain false, because outside SP it is not
    // converted.
    QTest::newRow("MG 20X1 S") << "MG" << "20X1" << QVariant(QStringLiteral("S")) << false << false;
}

void TstFontesExtra::obrigacao()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(QVariant, valor);
    QFETCH(bool, existe);
    QFETCH(bool, obriga);
    controleExtra(valor);
    TVerificacoesCadastro& v = m_entidades->objeto(uf, ano);
    QCOMPARE(v.Existe_Fonte_Extra(), existe);
    QCOMPARE(v.Obriga_fonte_extra_tce(), obriga);
    // the setting is read at every call
    controleExtra(QStringLiteral("N"));
    // On the rows that expected true, this shows the change from "S" to "N" taking effect on the
    // same object, so a value cached at the first call would fail here.
    QVERIFY(!v.Obriga_fonte_extra_tce());
}

// Covers the table of extra codes first and then the comparison against it, moving the setting
// from "N" to "S" halfway. The same code "7" is accepted before that change and refused after it.
void TstFontesExtra::codigosExtra()
{
    controleExtra(QStringLiteral("N"));  // the table does not depend on it
    TVerificacoesCadastro& v = sp("2021");
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral("FONGRUPO")), QStringLiteral("19"));
    // The kind is matched without regard to case, but a leading blank is not forgiven: " FONGRUPO"
    // below finds nothing.
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral("vingrupo")), QStringLiteral("190"));
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral("VINCODIGO")), QStringLiteral("000"));
    // The joined kind is the two application parts written together, "190" followed by "000".
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral("vingrupovincodigo")), QStringLiteral("190000"));
    // Kinds without an extra code give an empty string, not an error, and Fonte_Extra_Valida then
    // compares against that empty string.
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral("FONRO")), QString());
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral("FONINDUSO")), QString());
    QCOMPARE(v.Retorna_Fonte_Extra(QStringLiteral(" FONGRUPO")), QString());
    // In 2020 the same four kinds that have a code in 2021 give an empty string, as the table
    // starts with 2021.
    for (const char* tipo : {"FONGRUPO", "VINGRUPO", "VINCODIGO", "VINGRUPOVINCODIGO"})
        QCOMPARE(sp("2020").Retorna_Fonte_Extra(QString::fromLatin1(tipo)), QString());

    // a code is compared as it is, only while the codes are obligatory
    QVERIFY(v.Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), QStringLiteral("7")));
    controleExtra(QStringLiteral("S"));
    QVERIFY(v.Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), QStringLiteral("19")));
    // Unlike the setting, the code is not trimmed: "19 " differs from "19".
    QVERIFY(!v.Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), QStringLiteral("19 ")));
    QVERIFY(!v.Fonte_Extra_Valida(QStringLiteral("FONGRUPO"), QStringLiteral("7")));
    // FONRO has no extra code, so while the rule is on only an empty code equals the expected one;
    // "1" is refused.
    QVERIFY(v.Fonte_Extra_Valida(QStringLiteral("FONRO"), QString()));
    QVERIFY(!v.Fonte_Extra_Valida(QStringLiteral("FONRO"), QStringLiteral("1")));
}

// The rows fix the order of the checks and the sentence for each kind of item. The group is tested
// before the application code, and the kind selects the wording whatever its case.
void TstFontesExtra::fichaExtra_data()
{
    QTest::addColumn<QString>("fongrupo");
    QTest::addColumn<QString>("vingrupo");
    QTest::addColumn<QString>("vincodigo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("mensagem");

    const QString grupo = quebra + QStringLiteral("F.R.Grupo Extra: 19");
    const QString aplicacao = quebra + QStringLiteral("C.A.Grupo Extra: 190 e C.A.Código Extra: 000");

    QTest::newRow("extra codes") << "19" << "190" << "000" << "FICHA" << true << QString();
    // The two application parts are compared joined, not one by one: "1900" with "00" gives
    // 190000, the same text as "190" with "000".
    QTest::newRow("joined 1900+00") << "19" << "1900" << "00" << "FICHA" << true << QString();
    QTest::newRow("group with blank")
        << " 19" << "190" << "000" << "FICHA" << false
        << QStringLiteral("Conforme parametrizado, nas fichas extras deve ser informado o Grupo da Fonte de Recurso "
                          "Extra!")
               + grupo;
    QTest::newRow("group receita")
        << "20" << "190" << "000" << "receita" << false
        << QStringLiteral("Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária "
                          "com o Grupo da Fonte de Recurso Extra!")
               + grupo;
    // Group and application code are both missing, but the message names only the group, since the
    // first failure decides.
    QTest::newRow("group pagamento")
        << "" << "" << "" << "Pagamento" << false
        << QStringLiteral("Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária "
                          "com o Grupo da Fonte de Recurso Extra!")
               + grupo;
    // Joined, this is 190001 instead of 190000, so a wrong last part is enough for a refusal even
    // with the right group "190".
    QTest::newRow("application ficha")
        << "19" << "190" << "001" << "FICHA" << false
        << QStringLiteral("Conforme parametrizado, nas fichas extras deve ser informado o Código de Aplicação Extra!")
               + aplicacao;
    QTest::newRow("application receita")
        << "19" << "" << "" << "RECEITA" << false
        << QStringLiteral("Conforme parametrizado, lançamento de receita extra deve ser realizado em conta bancária "
                          "com o Código de Aplicação Extra!")
               + aplicacao;
    QTest::newRow("application pagamento")
        << "19" << "110" << "000" << "PAGAMENTO" << false
        << QStringLiteral("Conforme parametrizado, pagamento de empenho extra deve ser realizado em conta bancária "
                          "com o Código de Aplicação Extra!")
               + aplicacao;
    // A kind with no sentence of its own is still refused, but with an empty message. Callers must
    // go by the returned value and not by whether a text came back.
    QTest::newRow("other kind, broken") << "20" << "190" << "000" << "EMPENHO" << false << QString();
    QTest::newRow("other kind, sound") << "19" << "190" << "000" << "EMPENHO" << true << QString();
}

// The message starts with leftover text, so a validation that succeeds without clearing it fails
// the second comparison.
void TstFontesExtra::fichaExtra()
{
    QFETCH(QString, fongrupo);
    QFETCH(QString, vingrupo);
    QFETCH(QString, vincodigo);
    QFETCH(QString, tipo);
    QFETCH(bool, valido);
    QFETCH(QString, mensagem);
    controleExtra(QStringLiteral("S"));
    QString msg = QStringLiteral("left from before");
    // The arguments "1", "00" and "10010000" are the same on every row, so the outcome varies only
    // with the group, the application parts and the kind.
    QCOMPARE(sp("2021").Valida_Fonte_Extra(QStringLiteral("1"), fongrupo, QStringLiteral("00"),
                                           QStringLiteral("10010000"), vingrupo, vincodigo, tipo, msg),
             valido);
    QCOMPARE(msg, mensagem);
}

// The mirror of fichaExtra_data(): here the extra codes 19 and 190 are what gets an item refused,
// and other codes pass.
void TstFontesExtra::fichaOrcamentaria_data()
{
    QTest::addColumn<QString>("fongrupo");
    QTest::addColumn<QString>("vingrupo");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("mensagem");

    const QString grupo = quebra + QStringLiteral("F.R.Grupo Extra: 19");
    // Only the application group is named here, without the C.A.Código part that the extra item
    // messages carry.
    const QString aplicacao = quebra + QStringLiteral("C.A.Grupo Extra: 190");

    QTest::newRow("budget codes") << "01" << "110" << "FICHA" << true << QString();
    // The exact comparison works the other way round here: "19 " is not recognised as the extra
    // group "19", nor "190 " as "190", so the item passes.
    QTest::newRow("group with blank") << "19 " << "190 " << "FICHA" << true << QString();
    // Both codes are forbidden, and the single message speaks of the group because it is tested
    // first.
    QTest::newRow("both, group wins")
        << "19" << "190" << "FICHA" << false
        << QStringLiteral("Não é permitido cadastrar ficha orçamentária com Grupo da Fonte de Recurso Extra! ") + grupo;
    QTest::newRow("group receita")
        << "19" << "110" << "Receita" << false
        << QStringLiteral("Não é permitido lançar receita orçamentária em conta bancária com Grupo da Fonte de "
                          "Recurso Extra! ")
               + grupo;
    QTest::newRow("group pagamento")
        << "19" << "110" << "PAGAMENTO" << false
        << QStringLiteral("Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária "
                          "com Grupo da Fonte de Recurso Extra! ")
               + grupo;
    QTest::newRow("application ficha")
        << "01" << "190" << "ficha" << false
        << QStringLiteral("Não é permitido cadastrar ficha orçamentária com Grupo do Código de Aplicação Extra! ")
               + aplicacao;
    QTest::newRow("application receita")
        << "01" << "190" << "RECEITA" << false
        << QStringLiteral("Não é permitido lançar receita orçamentária em conta bancária com Grupo do Código de "
                          "Aplicação Extra! ")
               + aplicacao;
    QTest::newRow("application pagamento")
        << "01" << "190" << "PAGAMENTO" << false
        << QStringLiteral("Não é permitido realizar pagamento de empenho orçamentário ou restos em conta bancária "
                          "com Grupo do Código de Aplicação Extra! ")
               + aplicacao;
    // As with extra items, an unlisted kind is refused with an empty message.
    QTest::newRow("other kind") << "19" << "110" << "EXTRA" << false << QString();
}

void TstFontesExtra::fichaOrcamentaria()
{
    QFETCH(QString, fongrupo);
    QFETCH(QString, vingrupo);
    QFETCH(QString, tipo);
    QFETCH(bool, valido);
    QFETCH(QString, mensagem);
    // the budget rule applies whatever the setting says
    for (const char* valor : {"S", "N"}) {
        controleExtra(QString::fromLatin1(valor));
        // Reset on each pass, so the second setting cannot succeed on the message the first one
        // left.
        QString msg = QStringLiteral("left from before");
        QCOMPARE(sp("2021").Valida_Fonte_Orcam(QStringLiteral("1"), fongrupo, QStringLiteral("00"),
                                               QStringLiteral("10010000"), vingrupo, QStringLiteral("000"), tipo,
                                               msg),
                 valido);
        QCOMPARE(msg, mensagem);
    }
}

// Separates two reasons for letting extra items through: in 2021 the setting is off, in 2020 the
// codes do not exist. Only the second also frees budget items from the check.
void TstFontesExtra::semObrigacao()
{
    // SP 2021 without the setting: any extra item passes, budget items
    // are still checked
    controleExtra(QStringLiteral("N"));
    QString msg = QStringLiteral("x");
    // Group "20" and application "110" are both wrong for an extra item and would be refused with
    // the setting at "S".
    QVERIFY(sp("2021").Valida_Fonte_Extra({}, QStringLiteral("20"), {}, {}, QStringLiteral("110"), {},
                                          QStringLiteral("FICHA"), msg));
    QCOMPARE(msg, QString());
    QVERIFY(!sp("2021").Valida_Fonte_Orcam({}, QStringLiteral("19"), {}, {}, {}, {}, QStringLiteral("FICHA"), msg));
    // It is enough here that some text is given; the exact wording is covered by
    // fichaOrcamentaria().
    QVERIFY(!msg.isEmpty());

    // SP 2020: no extra codes at all
    controleExtra(QStringLiteral("S"));
    // The refusal above left its text in msg, so it is seeded again to show that the next call
    // clears it.
    msg = QStringLiteral("x");
    QVERIFY(sp("2020").Valida_Fonte_Extra({}, QStringLiteral("20"), {}, {}, QStringLiteral("110"), {},
                                          QStringLiteral("FICHA"), msg));
    QCOMPARE(msg, QString());
    msg = QStringLiteral("x");
    // Both 19 and 190 are refused for a budget item in 2021; in 2020 they are ordinary codes and
    // pass.
    QVERIFY(sp("2020").Valida_Fonte_Orcam({}, QStringLiteral("19"), {}, {}, QStringLiteral("190"), {},
                                          QStringLiteral("FICHA"), msg));
    QCOMPARE(msg, QString());
}

// The unreadable year 20X1 acts as a probe: any attempt to convert it throws, so a normal return
// shows that the year was left alone.
void TstFontesExtra::outrosEstados()
{
    // the year is never read outside SP
    controleExtra(QStringLiteral("S"));
    for (const char* uf : {"QX", "MG", "sp"}) {
        TVerificacoesCadastro& v = m_entidades->objeto(QString::fromLatin1(uf), QStringLiteral("20X1"));
        QString msg = QStringLiteral("x");
        if (QLatin1String(uf) == QLatin1String("sp")) {
            // stored in lower case, read as SP: the year is converted
            QVERIFY_THROWS_EXCEPTION(ErroConversao, v.Existe_Fonte_Extra());
            // The remaining checks expect normal answers, which this state cannot give with such a
            // year.
            continue;
        }
        QVERIFY(!v.Existe_Fonte_Extra());
        // Even with the setting at "S", wrong extra codes and forbidden budget codes pass outside
        // SP, each with a cleared message.
        QVERIFY(v.Valida_Fonte_Extra({}, QStringLiteral("20"), {}, {}, {}, {}, QStringLiteral("FICHA"), msg));
        QCOMPARE(msg, QString());
        QVERIFY(v.Valida_Fonte_Orcam({}, QStringLiteral("19"), {}, {}, QStringLiteral("190"), {},
                                     QStringLiteral("FICHA"), msg));
        QCOMPARE(msg, QString());
    }
}

QTEST_MAIN(TstFontesExtra)
#include "tst_fontesextra.moc"
