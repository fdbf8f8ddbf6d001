// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The area and subarea pick lists, in description and value mode.
#include "areas.h"

#include <QtTest>

// Checks areasOCA and subareasOCA against fixed tables. Each _data slot fills the rows that Qt
// Test feeds, one at a time, to the slot of the same name, which fetches the columns by name and
// compares the returned list with the expected one. Whole lists are compared, so the order of the
// entries, their number and their accents all count. Mode "D" expects a code and its description
// joined by " - ", and mode "V" the bare code. Input that matches nothing expects an empty list,
// not an error.
class TstAreas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void areas_data();
    void areas();
    void subareas_data();
    void subareas();
};

// Values are streamed by position, so each row must follow the order and types of the columns
// added here.
void TstAreas::areas_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("subfuncao");
    QTest::addColumn<QString>("tp");
    QTest::addColumn<QStringList>("lista");
    QTest::newRow("health D") << "10" << "302" << "D"
                              << QStringList{QStringLiteral("1.1 - Combate à Mortalidade na Infância e Materna"),
                                             QStringLiteral("1.2 - Promoção da Saúde"),
                                             QStringLiteral("1.3 - Desnutrição"),
                                             QStringLiteral("1.7 - Combate a Doenças e Agravos")};
    // Same pair as the row above: the four codes must come in the same order with the descriptions
    // dropped.
    QTest::newRow("health V") << "10" << "302" << "V" << QStringList{"1.1", "1.2", "1.3", "1.7"};
    QTest::newRow("research 10") << "10" << "304" << "V" << QStringList{"1.8", "1.9"};
    QTest::newRow("education") << "12" << "361" << "V" << QStringList{"2.2", "2.8", "2.9"};
    QTest::newRow("administration") << "04" << "999" << "D"
                                    << QStringList{QStringLiteral("1.10 - Atividades Administrativas")};
    QTest::newRow("sport") << "27" << "122" << "V" << QStringList{"2.12"};
    QTest::newRow("social D") << "08" << "243" << "D"
                              << QStringList{QStringLiteral("3.2 - Exploração Sexual"),
                                             QStringLiteral("3.3 - Trabalho Infantil"),
                                             QStringLiteral("3.4 - Assistência Social")};
    QTest::newRow("research 08") << "08" << "571" << "D" << QStringList{QStringLiteral("3.6 - Pesquisas")};
    QTest::newRow("research 14") << "14" << "572" << "V" << QStringList{"3.6"};
    // Function 14 gives 3.1 here and 3.6 with subfunction 572, so the subfunction chooses the area
    // within a function.
    QTest::newRow("rights") << "14" << "846" << "V" << QStringList{"3.1"};
    QTest::newRow("sanitation") << "17" << "512" << "D" << QStringList{QStringLiteral("1.4 - Saneamento")};
    QTest::newRow("housing") << "16" << "481" << "V" << QStringList{"1.5"};
    QTest::newRow("culture") << "13" << "392" << "V" << QStringList{"2.11"};
    QTest::newRow("school meals") << "12" << "845" << "V" << QStringList{"2.7"};
    // Subfunction 122 gives 2.12 under function 27 but nothing under 10: the pair decides, not
    // either part alone.
    QTest::newRow("subfunction not offered") << "10" << "122" << "V" << QStringList();
    QTest::newRow("function of one digit") << "4" << "122" << "V" << QStringList();
    QTest::newRow("function with a blank") << " 04" << "122" << "V" << QStringList();
    // Codes are compared as written. "302" gives four areas under function 10, while "302 " with a
    // trailing blank gives none, so trimming the input would break this row.
    QTest::newRow("subfunction with a blank") << "10" << "302 " << "V" << QStringList();
    QTest::newRow("blank subfunction") << "04" << "  " << "V" << QStringList();
    QTest::newRow("blank function") << "" << "302" << "V" << QStringList();
    QTest::newRow("function without areas") << "11" << "333" << "D" << QStringList();
    // The mode is case sensitive: the same pair gives four areas with "D".
    QTest::newRow("mode lower case") << "10" << "302" << "d" << QStringList();
    QTest::newRow("unknown mode") << "10" << "302" << "X" << QStringList();
}

void TstAreas::areas()
{
    QFETCH(QString, funcao);
    QFETCH(QString, subfuncao);
    QFETCH(QString, tp);
    QFETCH(QStringList, lista);
    QCOMPARE(areasOCA(funcao, subfuncao, tp), lista);
}

void TstAreas::subareas_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("tp");
    QTest::addColumn<QStringList>("lista");
    QTest::newRow("3.4 V") << "3.4" << "V" << QStringList{"3.4.1", "3.4.2", "3.4.3"};
    QTest::newRow("3.4 D") << "3.4" << "D"
                           << QStringList{QStringLiteral("3.4.1 - Assistência à Criança e ao Adolescente"),
                                          QStringLiteral("3.4.2 - Assistência Comunitária"),
                                          QStringLiteral("3.4.3 - Geração de Renda")};
    QTest::newRow("1.4 D") << "1.4" << "D"
                           << QStringList{QStringLiteral("1.4.1 - Abastecimento de Água"),
                                          QStringLiteral("1.4.2 - Esgotamento Sanitário"),
                                          QStringLiteral("1.4.3 - Coleta de Lixo"),
                                          QStringLiteral("1.4.4 - Saneamento")};
    QTest::newRow("2.2 D") << "2.2" << "D"
                           << QStringList{QStringLiteral("2.2.1 - Ensino Fundamental"),
                                          QStringLiteral("2.2.2 - FUNDEF")};
    QTest::newRow("3.1 V") << "3.1" << "V" << QStringList{"3.1.1", "3.1.2", "3.1.3"};
    // Area 1.1 is one that areasOCA offers, yet it has no subareas; a caller must accept an empty
    // list for a valid area.
    QTest::newRow("area without subareas") << "1.1" << "D" << QStringList();
    QTest::newRow("3.2") << "3.2" << "V" << QStringList();
    QTest::newRow("leading blank") << " 1.4" << "V" << QStringList();
    QTest::newRow("blank") << " " << "V" << QStringList();
    // Area 1.4 has four subareas, so the empty list here comes from the lower-case mode alone.
    QTest::newRow("unknown mode") << "1.4" << "v" << QStringList();
}

void TstAreas::subareas()
{
    QFETCH(QString, area);
    QFETCH(QString, tp);
    QFETCH(QStringList, lista);
    QCOMPARE(subareasOCA(area, tp), lista);
}

// The class is declared in this .cpp, so its moc output has to be included below; without it the
// meta-object that Qt Test uses to find the slots would not be linked.
QTEST_MAIN(TstAreas)
#include "tst_areas.moc"
