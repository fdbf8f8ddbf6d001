// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Whether the court chart of accounts must be reloaded: each row gives the
// accounts CONPLA_TCE holds, the state, year and standard-chart flag, and
// the answer.
#include "entidadesteste.h"
#include "esperadoteste.h"

#include <QtTest>

namespace {

// accounts written "BALCO TIPO D_C ISF USUARIO" with "-" for null, then
// optional "|COLUMN=value" pairs
using Contas = QStringList;

// Adds one table row. The streaming order must stay that of the columns in regras_data: state,
// year, flag, accounts, answer.
void linha(const char* nome, const char* uf, const char* ano, bool padrao, const Contas& contas, Esperado e)
{
    QTest::newRow(nome) << QString::fromUtf8(uf) << QString::fromUtf8(ano) << padrao << contas << e;
}

constexpr auto V = Esperado::Valido;  // must be reloaded
// The check answers false: the chart can stay as it is.
constexpr auto F = Esperado::Invalido;
// The call must raise ErroConversao; a returned answer, true or false, fails the row.
constexpr auto E = Esperado::Erro;

const QString base = QStringLiteral("111111111 A D P x");  // some account that triggers nothing

} // namespace

// Each row rewrites CONPLA_TCE through the test's own connection and then asks a
// TVerificacoesCadastro object for its answer. EntidadesTeste keeps one object per combination, so
// rows such as "empty chart" and "QX current" share an object while the accounts change under it:
// the check has to read the table at each call.
class TstAtualizacaoPlano : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;
    std::unique_ptr<Conexao> m_banco;

    // Replaces the whole chart with the given accounts. "2311 A C - -" becomes BALCO 2311, TIPO A,
    // D_C C and two nulls; each part after a "|" adds one more column to that account's INSERT.
    void gravaContas(const Contas& contas)
    {
        m_banco->executar(QStringLiteral("DELETE FROM CONPLA_TCE"));
        for (const QString& conta : contas) {
            const QStringList partes = conta.split(u'|');
            // Empty parts are kept, so two blanks in a row give a column an empty string, which
            // differs from the null that "-" gives.
            const QStringList c = partes.first().split(u' ');
            Parametros p;
            QStringList colunas{QStringLiteral("BALCO"), QStringLiteral("TIPO"), QStringLiteral("D_C"),
                                QStringLiteral("IDENTIFICADOR_SUP_FINAN"), QStringLiteral("USUARIO")};
            QStringList valores;
            for (int i = 0; i < colunas.size(); ++i) {
                // A value left off the end counts as "-" and is stored as null.
                const QString v = c.value(i, QStringLiteral("-"));
                valores << QStringLiteral(":p%1").arg(i);
                p.definir(QStringLiteral("p%1").arg(i), v == QLatin1String("-") ? QVariant() : QVariant(v));
            }
            for (int i = 1; i < partes.size(); ++i) {
                // The first "=" separates column and value, so the value may hold blanks or
                // further "=" signs: "GRUPO= " stores a single blank. Each optional part needs its
                // "=".
                const int igual = int(partes[i].indexOf(u'='));
                colunas << partes[i].left(igual);
                valores << QStringLiteral(":x%1").arg(i);
                p.definir(QStringLiteral("x%1").arg(i), partes[i].mid(igual + 1));
            }
            // Column names cannot be bound as parameters, so they go into the text, while the
            // values are bound as :p0 to :p4 and :x1 onwards.
            m_banco->executar(QStringLiteral("INSERT INTO CONPLA_TCE (%1) VALUES (%2)")
                                  .arg(colunas.join(u','), valores.join(u',')),
                              p);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_entidades = std::make_unique<EntidadesTeste>();
        m_banco = m_entidades->entidadePropria();
    }
    void cleanupTestCase()
    {
        // The connection is to a database of the installation, so it is closed before the
        // installation goes.
        m_banco.reset();
        m_entidades.reset();
    }
    void regras_data();
    void regras();
};

void TstAtualizacaoPlano::regras_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("padrao");
    QTest::addColumn<Contas>("contas");
    QTest::addColumn<Esperado>("esperado");

    linha("empty chart", "QX", "2020", false, {}, V);
    // An empty chart is answered before the year is converted; with one account present, the next
    // row expects the same year to raise the conversion error.
    linha("empty chart, year not a number", "QX", "20X0", false, {}, V);
    linha("year not a number", "QX", "20X0", false, {base}, E);
    linha("QX current", "QX", "2020", false, {base}, F);
    // The 23 rule needs all its conditions at once: the next three rows each change one of them,
    // the user, the year or the type, and the answer turns false.
    linha("QX 2021 23 without user nor indicator", "QX", "2021", false, {base, "2311 A C - -"}, V);
    linha("QX 2021 23 with user", "QX", "2021", false, {base, "2311 A C - joao"}, F);
    linha("QX 2020 23 without user nor indicator", "QX", "2020", false, {base, "2311 A C - -"}, F);
    linha("QX 2021 synthetic 23", "QX", "2021", false, {base, "2311 S C - -"}, F);
    linha("standard 2019 lacking 1237501", "QX", "2019", true, {base, "812311101 A D P x|DETALHA_ABERTURA=S"}, V);
    linha("standard 2019 complete", "QX", "2019", true,
          {base, "812311101 A D P x|DETALHA_ABERTURA=S", "123750101 A D P x"}, F);
    // The account is there but with type S, which does not count as having it.
    linha("standard 2019 synthetic 1237501", "QX", "2019", true,
          {base, "812311101 A D P x|DETALHA_ABERTURA=S", "123750101 S D P x"}, V);
    linha("standard 2020 lacking 114111603 F", "PE", "2020", true, {base, "114111603 A D P x"}, V);
    linha("standard 2020 complete", "QX", "2020", true, {base, "11411160301 A D F x"}, F);
    linha("standard off 2019", "QX", "2019", false, {base}, F);
    linha("PE 237 without indicator", "PE", "2018", false, {base, "237 A C - x"}, V);
    linha("PE 237 blank indicator", "PE", "2018", false, {base, "237 A C   x"}, V);
    // For PE the code must be exactly 237; 2370 and 23711 also lack the indicator and still
    // trigger nothing.
    linha("PE 2370 is not 237", "PE", "2018", false, {base, "2370 A C - x", "23711 A C - x"}, F);
    linha("RO 2016 lacking 452230100000000 C", "RO", "2016", false, {base}, V);
    linha("RO 2016 complete", "RO", "2016", false, {base, "452230100000000 A C P x"}, F);
    linha("PR 2016 synthetic 33231", "PR", "2016", false, {base, "332310000 S C P x"}, V);
    linha("PR 2016 no 33231", "PR", "2016", false, {base}, F);
    linha("PR 2015 23581 missing", "PR", "2015", false, {base, "853150000 A C P x"}, V);
    linha("PR 2015 23581 present", "PR", "2015", false, {base, "235810000 A C P x"}, F);
    // The first account alone gives false, as in the row above; the second, whose ESPECIFIC is
    // left null, turns the answer to true.
    linha("PR 2015 empty ESPECIFIC wins", "PR", "2015", false,
          {base, "235810000 A C P x", "2188101010101000000 A C P x"}, V);
    linha("PB blank group", "PB", "2020", false, {"111111111 A D P x|GRUPO= "}, V);
    linha("PB group set", "PB", "2020", false, {"111111111 A D P x|GRUPO=1"}, F);
    linha("RS 2019 marker missing", "RS", "2019", false, {base}, V);
    linha("RS 2019 marker present", "RS", "2019", false, {base, "464010100000000 A C P x"}, F);
    linha("RS 2018 has no marker", "RS", "2018", false, {base}, F);
    // In this row the presence of the marker asks for the reload, the reverse of the RS 2019 rows.
    linha("PA 2019 marker present", "PA", "2019", false, {base, "21881010101 A C P x"}, V);
    linha("PA 2020 237 indicator not P", "PA", "2020", false, {base, "23711 A C F x"}, V);
    linha("PA 2020 237 indicator P", "PA", "2020", false, {base, "23711 A C P x"}, F);
    linha("RR 2016 marker text", "RR", "2016", false,
          {base, QStringLiteral("622130100 A C P x|ESPECIFIC=(9) Emissão de empenho e   (7) Liquidação")}, V);
    // The base account is left out because its N2 would be null, and the next row shows that one
    // null N2 is enough for a reload.
    linha("MS 2021 every account with N2", "MS", "2021", false,
          {"11351080101 A D P x|N2=1"}, F);
    linha("MS 2021 with a null N2", "MS", "2021", false, {"11351080101 A D P x|N2=1", "111111111 A D P x"}, V);
}

void TstAtualizacaoPlano::regras()
{
    QFETCH(QString, uf);
    QFETCH(QString, ano);
    QFETCH(bool, padrao);
    QFETCH(Contas, contas);
    gravaContas(contas);
    auto& v = m_entidades->objeto(uf, ano, padrao);
    // The call is wrapped in a lambda so that it runs inside confere, where a conversion error can
    // be caught and compared.
    confere([&] { return v.VERIFICA_SE_ATUALIZA_PLANO(); });
}

QTEST_MAIN(TstAtualizacaoPlano)
#include "tst_atualizacaoplano.moc"
