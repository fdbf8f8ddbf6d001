// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The combinations of the court's auxiliary tables in PI's form: source with
// application group and complement with source, by year, with the messages
// that explain a refusal.
#include "combinacoespi.h"
#include "excecoes.h"

#include <QtTest>

namespace {

// The opening words of a refusal end in a blank, because the quoted source or complement is joined
// straight after them. These texts are compared whole, so every blank and accent counts.
const QString inicioGrupo =
    QStringLiteral("Conforme tabela auxiliar do TELMIR as possíveis combinações corretas para a Fonte ");
const QString inicioComplemento = QStringLiteral(
    "Conforme tabela auxiliar do TELMIR as possíveis combinações corretas para o complemnto de fonte ");

/// The refusal of a source and group: the source and the list text quoted.
QString recusaGrupo(const char* fonte, const char* lista)
{
    // For source 970 and list 000 the tail reads "970" seriam apenas os grupos de código de
    // aplicação "000", quotes included. Both values go in as given, so a row can expect odd
    // spacing.
    return inicioGrupo + u'"' + QString::fromUtf8(fonte) + u'"'
           + QStringLiteral(" seriam apenas os grupos de código de aplicação ") + u'"' + QString::fromUtf8(lista)
           + u'"';
}

QString fonteInvalida(const char* fonte)
{
    return QStringLiteral("Fonte de recurso \"") + QString::fromUtf8(fonte) + QStringLiteral("\" inválido para o TELMIR!");
}

/// The refusal of a complement and source; an empty list leaves nothing after
/// the last words.
QString recusaComplemento(const char* complemento, const char* lista)
{
    const QString l = QString::fromUtf8(lista);
    // The parentheses keep the choice to the last piece; without them + would bind first and the
    // whole text would become the condition. With an empty list the message ends in the blank
    // after Fontes, without quotes.
    return inicioComplemento + u'"' + QString::fromUtf8(complemento) + u'"'
           + QStringLiteral(" seriam apenas as Fontes ") + (l.isEmpty() ? QString() : u'"' + l + u'"');
}

/// The columns of a table of source and group, or complement and source:
/// codigo is the group or the complement.
void colunas()
{
    // The order here must match the order in which ok() and nao() stream their values, and the
    // names and types must match the QFETCH lines of confere().
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("msg");
}

// Adds a row that must be accepted. The expected message is empty, so an accepted pair must also
// clear the text held before.
void ok(const char* nome, const char* ano, const char* fonte, const char* codigo)
{
    QTest::newRow(nome) << QString::fromUtf8(ano) << QString::fromUtf8(fonte) << QString::fromUtf8(codigo) << true
                        << QString();
}

// Adds a row that must be refused with exactly msg. The source comes before the group or
// complement, although the row names in complemento_data() put the complement first.
void nao(const char* nome, const char* ano, const char* fonte, const char* codigo, const QString& msg)
{
    QTest::newRow(nome) << QString::fromUtf8(ano) << QString::fromUtf8(fonte) << QString::fromUtf8(codigo) << false
                        << msg;
}

/// Calls the validation with the current row and compares its answer and the
/// message it leaves: nothing held before may remain.
void confere(bool (*validacao)(const QString&, const QString&, const QString&, QString&))
{
    QFETCH(QString, ano);
    QFETCH(QString, fonte);
    QFETCH(QString, codigo);
    QFETCH(bool, valido);
    QFETCH(QString, msg);
    QString m = QStringLiteral("left from before");
    QCOMPARE(validacao(ano, fonte, codigo, m), valido);
    QCOMPARE(m, msg);
}

} // namespace

// Qt Test runs each _data slot first to fill a table, then calls the slot of the same name once
// per row. Those two slots only hand their validation to confere(). Cases that must raise have no
// answer to compare, so erros() loops over them itself.
class TstCombinacoesPI : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grupo_data();
    void grupo();
    void complemento_data();
    void complemento();
    void erros();
};

void TstCombinacoesPI::grupo_data()
{
    colunas();
    // up to 2017
    ok("2017 008 230", "2017", "008", "230");
    ok("2017 008 240", "2017", "008", "240");
    nao("2017 908 230", "2017", "908", "230", recusaGrupo("908", "200,210,220"));
    ok("2010 901 500", "2010", "901", "500");
    nao("2017 11 100", "2017", "11", "100", recusaGrupo("11", "500,510,520,530"));
    // 2018
    nao("2018 110 250", "2018", "110", "250", recusaGrupo("110", "230, 240, 270 , 280"));
    ok("2018 117 200", "2018", "117", "200");
    ok("2018 970 000", "2018", "970", "000");
    nao("2018 970 100", "2018", "970", "100", recusaGrupo("970", "000"));
    // 2019
    nao("2019 090 200", "2019", "090", "200",
        recusaGrupo("090", "100, 110, 115, 120, 135, 140, 150, 160, 170, 210,  310, 400"));
    ok("2019 311 116", "2019", "311", "116");
    // 2020 and 2021
    ok("2020 001 100", "2020", "001", "100");
    nao("2020 001 130", "2020", "001", "130",
        recusaGrupo("001", "100, 110, 115, 120, 135, 140, 150, 160, 170, 200, 210, 215, 220, 300, 310, 315, 340, "
                           "345, 400"));
    nao("2021 090 200", "2021", "090", "200",
        recusaGrupo("090", "100, 110, 115, 120, 135, 140, 150, 160, 170, 210, 310, 400"));
    ok("2021 118 230", "2021", "118", "230");
    // The same pair is accepted for 2021 in the row above, so 2020 and 2021 differ in the sources
    // they know. An unknown source gets the short message without a list.
    nao("2020 118 unknown", "2020", "118", "230", fonteInvalida("118"));
    ok("2020 trimmed", "2020", " 001 ", " 100 ");
    ok("2021 962 115", "2021", "962", "115");
    // 2022 and later
    ok("2022 860 any", "2022", "860", "abc");
    ok("2022 500 1501", "2022", "500", "1501");
    nao("2022 500 100", "2022", "500", "100", recusaGrupo("500", "120, 1501, 200, 215, 220, 300, 315,999"));
    nao("2022 542 100", "2022", "542", "100", recusaGrupo("542", "215, 220, 230 ou 999"));
    nao("2030 880 120", "2030", "880", "120", recusaGrupo("880", "200, 215, 220, 300, 315 ou 999"));
    ok("2022 710 999", "2022", "710", "999");
    nao("2022 unknown source", "2022", "760", "999", fonteInvalida("760"));
    // a blank group, in every year, before the year is read
    nao("blank 2017", "2017", "001", "", fonteInvalida("001"));
    nao("blank 2022", "2022", "001", "  ", fonteInvalida("001"));
    // Neither the year abc nor the source is converted when the group is blank, so this is a
    // refusal and not an exception. The message keeps the leading blank of the source.
    nao("blank bad year", "abc", " 001", "", fonteInvalida(" 001"));
}

void TstCombinacoesPI::grupo()
{
    confere(validaVingrupoTelmirPI);
}

void TstCombinacoesPI::complemento_data()
{
    colunas();
    ok("2021 2100 214", "2021", "214", "2100");
    // Source 214 is accepted with this complement in 2021 but not in 2020, where the complement
    // has no sources to list and the message ends without quotes.
    nao("2020 2100 unknown", "2020", "214", "2100", recusaComplemento("2100", ""));
    // An empty, blank or zero complement counts as none, so the source is not read and abc passes.
    // With 1111 as complement, a source that is no integer raises in erros().
    ok("2020 empty any source", "2020", "abc", "");
    ok("2020 blank any source", "2020", "abc", "  ");
    ok("2020 0 any source", "2020", "abc", "0");
    nao("2020 9999 410", "2020", "410", "9999", recusaComplemento("9999", "410,420"));
    ok("2020 9999 411", "2020", "411", "9999");
    ok("2020 1111 001", "2020", "001", "1111");
    nao("2021 1121 500", "2021", "500", "1121", recusaComplemento("1121", "001, 090, 410, 930, 940, 990"));
    ok("2021 3120 221", "2021", "221", "3120");
    ok("2021 9130 940", "2021", "940", "9130");
    // The sources of a complement change with the year: 1111 takes 001 in 2020 and refuses it in
    // 2022.
    nao("2022 1111 001", "2022", "001", "1111",
        recusaComplemento("1111", "500, 501, 749, 755, 756, 799, 800, 899"));
    ok("2022 9120 899", "2022", "899", "9120");
    nao("2022 9130 unknown", "2022", "940", "9130", recusaComplemento("9130", ""));
    nao("2022 3111 604", "2022", "604", "3111", recusaComplemento("3111", "600, 601, 602, 603, 631 ou 659"));
    nao("2022 3120 604", "2022", "604", "3120",
        recusaComplemento("3120", "569, 570, 599, 600, 601, 602, 603, 631, 659,660, 665, 669, 700, 749, 799, 899"));
    nao("2022 9999 801", "2022", "801", "9999", recusaComplemento("9999", "800 e 801"));
    ok("2022 9999 410", "2022", "410", "9999");
    // The blank is ignored in the lookup, since the list of 3112 is found, but the message quotes
    // the complement as it was passed.
    nao("2022 unchanged complement", "2022", "500", " 3112", recusaComplemento(" 3112", "569, 570, 599, 660, 665, "
                                                                                        "669, 700, 706, 749, 799 "
                                                                                        "ou 899"));
    // Within the table's years an unknown complement is refused with an empty list; the same pair
    // passes in 2019 and 2023.
    nao("unknown complement", "2021", "001", "1234", recusaComplemento("1234", ""));
    // outside the table's years nothing is restricted
    ok("2019", "2019", "001", "1234");
    ok("2023", "2023", "001", "1234");
}

void TstCombinacoesPI::complemento()
{
    confere(validaComplFonteTelmirPI);
}

void TstCombinacoesPI::erros()
{
    // A year, source, group or complement that is read and is no integer
    // raises, and the message stays empty.
    struct Caso {
        // Selects the validation: true for complement and source, false for source and group. It
        // also decides whether outro holds a complement or a group.
        bool complemento;
        const char* ano;
        const char* fonte;
        const char* outro;
    };
    // The list type is spelled out because nested braces alone give the compiler nothing to deduce
    // Caso from.
    for (const Caso& c : std::initializer_list<Caso>{
             {false, "abc", "001", "100"},
             {false, "2020", "", "100"},
             {false, "2020", "abc", "100"},
             {false, "2020", "001", "1x"},
             {true, "abc", "001", "1111"},
             {true, "2020", "001", "abc"},
             {true, "2020", "", "1111"},
             {true, "2020", "x", "9999"},
         }) {
        // Starting from a filled text shows that the message is cleared before the conversion
        // fails.
        QString m = QStringLiteral("left from before");
        const QString ano = QString::fromUtf8(c.ano);
        const QString fonte = QString::fromUtf8(c.fonte);
        const QString outro = QString::fromUtf8(c.outro);
        if (c.complemento)
            QVERIFY_THROWS_EXCEPTION(ErroConversao, validaComplFonteTelmirPI(ano, fonte, outro, m));
        else
            QVERIFY_THROWS_EXCEPTION(ErroConversao, validaVingrupoTelmirPI(ano, fonte, outro, m));
        // The text shown on failure is the group or complement of the case, which helps to find it
        // in the list.
        QVERIFY2(m.isEmpty(), c.outro);
    }
}

// Generates main() for this class. The moc include after it is needed because a Q_OBJECT class
// defined in a .cpp file has its meta-object code compiled with it.
QTEST_MAIN(TstCombinacoesPI)
#include "tst_combinacoespi.moc"
