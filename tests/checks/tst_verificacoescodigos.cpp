// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The registration-check object's function, application, composition, pick
// list and PI combination operations over a real installation: they answer
// by the state, year, CNPJ and standard-chart flag that the object read at
// creation, and show no dialog.
#include "dialogosroteirizados.h"
#include "entidadesteste.h"
#include "excecoes.h"

#include <QtTest>

// Asks registration-check objects of several states and years for answers whose rules differ, and
// pins where state, year, standard chart or chamber CNPJ changes the result. The tests share one
// set of entities and one scripted dialog recorder, both made in initTestCase. Since the recorder
// covers the whole run, a single look at it in cleanupTestCase proves that no test raised a
// dialog.
class TstVerificacoesCodigos : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void entidadeQX();
    void estadoGuardadoEmMinusculas();
    void planoPadraoRR();
    void camaraMG();
    void aplicacaoSP();
    void composicoesMA();
    void combinacoesPIIgnoramOEstado();

private:
    std::unique_ptr<EntidadesTeste> m_entidades;
    std::unique_ptr<DialogosRoteirizados> m_dialogos;
};

void TstVerificacoesCodigos::initTestCase()
{
    // The recorder comes first so that a dialog shown while the entities are being made is caught
    // too.
    m_dialogos = std::make_unique<DialogosRoteirizados>();
    m_entidades = std::make_unique<EntidadesTeste>();
}

void TstVerificacoesCodigos::cleanupTestCase()
{
    // Has to run before the resets below, while the recorder still exists.
    QVERIFY(m_dialogos->pedidos().isEmpty());
    m_entidades.reset();
    m_dialogos.reset();
}

void TstVerificacoesCodigos::entidadeQX()
{
    const TVerificacoesCadastro& v = m_entidades->objeto(QStringLiteral("QX"), QStringLiteral("2020"));
    QVERIFY(v.VALIDA_FUNCAO(QStringLiteral("10")));
    QVERIFY(!v.VALIDA_FUNCAO(QStringLiteral("77")));
    QVERIFY(!v.VALIDA_SUBFUNCAO(QStringLiteral("601"), QString()));
    // The second argument replaces the object's year, and an empty one leaves 2020 in force: 601
    // is refused above and accepted here for 2013.
    QVERIFY(v.VALIDA_SUBFUNCAO(QStringLiteral("601"), QStringLiteral("2013")));
    QVERIFY(v.VALIDA_SUBFUNCAO(QStringLiteral("12.2"), QString()));
    QVERIFY(v.VALIDA_FUNCAOSUBFUNCAO(QString(), QStringLiteral("abc")));

    QVERIFY(v.VERIFICA_GRUPO_VINCULO(QString()));
    QVERIFY(v.VERIFICA_GRUPO_VINCULO(QStringLiteral("abc")));
    // The two group checks are not interchangeable: for QX the one above accepts an empty group,
    // while this one refuses empty and blank text yet takes abc.
    QVERIFY(!v.VALIDA_VINGRUPO(QString()));
    QVERIFY(!v.VALIDA_VINGRUPO(QStringLiteral("  ")));
    QVERIFY(v.VALIDA_VINGRUPO(QStringLiteral("abc")));
    QVERIFY(v.VALIDA_APLICACAO(QString(), QString()));

    // Named variables because the call can write to its arguments; for QX they must come back
    // empty.
    QString a, b, c, d;
    QVERIFY(v.Composicao_valida(a, b, c, d));
    QVERIFY(a.isEmpty() && d.isEmpty());
    QVERIFY(v.Composicao_valida_string(QString()).isEmpty());
    QVERIFY(v.Composicoes(QStringLiteral("QX")).isEmpty());
    // the list is the state's given, in the object's year
    QCOMPARE(v.Composicoes(QStringLiteral("MA")).size(), 73);

    QCOMPARE(v.CarregaComboarea_OCA(QStringLiteral("12"), QStringLiteral("361"), QStringLiteral("V"), true),
             (QStringList{"2.2", "2.8", "2.9"}));
    // For this function and subfunction the last flag makes no difference to the list.
    QCOMPARE(v.CarregaComboarea_OCA(QStringLiteral("12"), QStringLiteral("361"), QStringLiteral("V"), false),
             (QStringList{"2.2", "2.8", "2.9"}));
    // These entries join code and name with " - ", unlike the bare codes of the area list above.
    QCOMPARE(v.CarregaComboSubArea_OCA(QStringLiteral("2.1"), QStringLiteral("D"), true),
             (QStringList{QStringLiteral("2.1.1 - Creche"), QStringLiteral("2.1.2 - Educação Pré-Escolar")}));
}

void TstVerificacoesCodigos::estadoGuardadoEmMinusculas()
{
    const TVerificacoesCadastro& v = m_entidades->objeto(QStringLiteral("mt"), QStringLiteral("2016"));
    // QX refuses 77, so acceptance here shows that "mt" reached the rules of MT.
    QVERIFY(v.VALIDA_FUNCAO(QStringLiteral("77")));
    QVERIFY(v.VALIDA_SUBFUNCAO(QStringLiteral("779"), QString()));
    QVERIFY(!v.VALIDA_SUBFUNCAO(QStringLiteral("368"), QString()));
}

void TstVerificacoesCodigos::planoPadraoRR()
{
    // State and year are the same for both objects, so the differing answers come from the
    // standard-chart flag alone.
    const TVerificacoesCadastro& padrao = m_entidades->objeto(QStringLiteral("RR"), QStringLiteral("2020"), true);
    QVERIFY(padrao.VALIDA_FUNCAO(QStringLiteral("0")));
    QVERIFY(padrao.VALIDA_SUBFUNCAO(QStringLiteral("312"), QString()));
    QVERIFY(padrao.VERIFICA_GRUPO_VINCULO(QStringLiteral("abc")));
    const TVerificacoesCadastro& proprio = m_entidades->objeto(QStringLiteral("RR"), QStringLiteral("2020"), false);
    QVERIFY(!proprio.VALIDA_FUNCAO(QStringLiteral("0")));
    QVERIFY(!proprio.VALIDA_SUBFUNCAO(QStringLiteral("312"), QString()));
    // Without the standard chart the group is converted, so the text that passed above now raises.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, proprio.VERIFICA_GRUPO_VINCULO(QStringLiteral("abc")));
    QVERIFY(proprio.VALIDA_VINGRUPO(QStringLiteral("131")));
}

void TstVerificacoesCodigos::camaraMG()
{
    // The entity's own CNPJ and the configured chamber CNPJ are separate values; the chamber rules
    // apply once the two match.
    const QString cnpjCamara = QStringLiteral("18715383000140");
    TVerificacoesCadastro& camara2017 =
        m_entidades->objeto(QStringLiteral("MG"), QStringLiteral("2017"), false, cnpjCamara);
    // without the chamber's setting it is an MG entity like any other
    QVERIFY(!camara2017.VALIDA_VINGRUPO(QStringLiteral("5")));
    QVERIFY_THROWS_EXCEPTION(ErroConversao, camara2017.VERIFICA_GRUPO_VINCULO(QString()));
    // The same object changes its answers after this call, so the setting has to be consulted at
    // each check and not fixed at creation.
    camara2017.setCnpjCamaraTelvoMG(cnpjCamara);
    QVERIFY(camara2017.VERIFICA_GRUPO_VINCULO(QString()));
    QVERIFY(camara2017.VALIDA_VINGRUPO(QStringLiteral("5")));

    TVerificacoesCadastro& camara2019 =
        m_entidades->objeto(QStringLiteral("MG"), QStringLiteral("2019"), false, cnpjCamara);
    camara2019.setCnpjCamaraTelvoMG(cnpjCamara);
    // The chamber's exception ends with the year: 5 passed in 2017 and is refused in 2019, where
    // 93 is accepted.
    QVERIFY(!camara2019.VALIDA_VINGRUPO(QStringLiteral("5")));
    QVERIFY(camara2019.VALIDA_VINGRUPO(QStringLiteral("93")));
}

void TstVerificacoesCodigos::aplicacaoSP()
{
    const TVerificacoesCadastro& v = m_entidades->objeto(QStringLiteral("SP"), QStringLiteral("2021"));
    QVERIFY(v.VALIDA_APLICACAO(QStringLiteral("261"), QStringLiteral("1")));
    // The pair decides, not the application alone: 261 goes with 1 but not with 3 or an empty
    // second value.
    QVERIFY(!v.VALIDA_APLICACAO(QStringLiteral("261"), QStringLiteral("3")));
    QVERIFY(!v.VALIDA_APLICACAO(QStringLiteral("261"), QString()));
    QVERIFY(v.VALIDA_SUBFUNCAO(QStringLiteral("312"), QString()));
    // Passing 2022 overrides the object's 2021, and the subfunction accepted above is refused.
    QVERIFY(!v.VALIDA_SUBFUNCAO(QStringLiteral("312"), QStringLiteral("2022")));
}

void TstVerificacoesCodigos::composicoesMA()
{
    const TVerificacoesCadastro& v = m_entidades->objeto(QStringLiteral("MA"), QStringLiteral("2018"));
    // The parts must be variables, since a valid composition is normalised in place: detalhe goes
    // in as 8 and comes out padded to six digits, 000008.
    QString uso = QStringLiteral("0"), grupo = QStringLiteral("1"), codigo = QStringLiteral("14"),
            detalhe = QStringLiteral("8");
    QVERIFY(v.Composicao_valida(uso, grupo, codigo, detalhe));
    QCOMPARE(detalhe, QStringLiteral("000008"));
    QCOMPARE(v.Composicoes(QStringLiteral("MA")).size(), 56);
    // A partial composition returns the full ones that begin with it: 0.2.9 gives 0.2.92.000000
    // and 0.2.93.000000. The leading carriage return and the two spaces after each entry belong to
    // the expected text.
    QCOMPARE(v.Composicao_valida_string(QStringLiteral("0.2.9")), QStringLiteral("\r0.2.92.000000  0.2.93.000000  "));
}

void TstVerificacoesCodigos::combinacoesPIIgnoramOEstado()
{
    // One variable serves all the calls, so the checks also show what each call leaves in it.
    QString msg;
    // A QX object gets real answers here, although its state has no rules in other checks: these
    // combinations do not look at the state.
    const TVerificacoesCadastro& qx = m_entidades->objeto(QStringLiteral("QX"), QStringLiteral("2020"));
    QVERIFY(qx.VALIDA_VINGRUPO_TELMIR_PI(QStringLiteral("001"), QStringLiteral("100"), msg));
    QVERIFY(msg.isEmpty());
    QVERIFY(!qx.VALIDA_VINGRUPO_TELMIR_PI(QStringLiteral("001"), QString(), msg));
    QCOMPARE(msg, QStringLiteral("Fonte de recurso \"001\" inválido para o TELMIR!"));
    QVERIFY(!qx.VALIDA_COMPL_FONTE_TELMIR_PI(QStringLiteral("410"), QStringLiteral("9999"), msg));
    QVERIFY(msg.endsWith(QStringLiteral(" seriam apenas as Fontes \"410,420\"")));
    const TVerificacoesCadastro& pi = m_entidades->objeto(QStringLiteral("PI"), QStringLiteral("2022"));
    QVERIFY(pi.VALIDA_COMPL_FONTE_TELMIR_PI(QStringLiteral("899"), QStringLiteral("9120"), msg));
    // msg still held the refusal from the call before, so a success must clear it and not merely
    // leave it untouched.
    QVERIFY(msg.isEmpty());
}

QTEST_MAIN(TstVerificacoesCodigos)
#include "tst_verificacoescodigos.moc"
