// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "script.h"

#include <QTest>

// Checks divideScript, which cuts an SQL script into the list of its commands, by comparing that
// list exactly with the one expected. Most rows put a terminator where it must not cut, such as in
// quotes, in a comment or in a trigger body under SET TERM. Others try empty commands and a
// missing last terminator.
class TstScript : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void divide_data();
    void divide();
};

void TstScript::divide_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("comandos");

    QTest::newRow("terminadores")
        << "CREATE TABLE A (X INTEGER);\n  INSERT INTO A VALUES (1) ;\n\n"
        << QStringList{"CREATE TABLE A (X INTEGER)", "INSERT INTO A VALUES (1)"};
    QTest::newRow("último sem terminador") << "A;\nB" << QStringList{"A", "B"};
    // Nothing but blanks between two terminators makes no command, so only A is left.
    QTest::newRow("comandos vazios") << ";;\n A ;; ;" << QStringList{"A"};
    QTest::newRow("COMMIT fica") << "A;\nCOMMIT;\nB;\nCOMMIT WORK;"
                                 << QStringList{"A", "COMMIT", "B", "COMMIT WORK"};
    QTest::newRow("';' entre aspas simples")
        << "INSERT INTO A VALUES ('x; y');B;" << QStringList{"INSERT INTO A VALUES ('x; y')", "B"};
    QTest::newRow("aspas dobradas com ';'")
        << "INSERT INTO A VALUES ('d''água; e');B;"
        << QStringList{"INSERT INTO A VALUES ('d''água; e')", "B"};
    QTest::newRow("';' entre aspas duplas")
        << "SELECT \"A;B\" FROM T;B;" << QStringList{"SELECT \"A;B\" FROM T", "B"};
    QTest::newRow("'--' entre aspas") << "SELECT '--' FROM T;B;" << QStringList{"SELECT '--' FROM T", "B"};
    // A comment ahead of a command stays part of it, while one after the last terminator has no
    // command to belong to and is dropped.
    QTest::newRow("comentário de linha com ';'")
        << "-- cria; depois insere\nA;\nB; -- fim; de verdade\n"
        << QStringList{"-- cria; depois insere\nA", "B"};
    // The lone quote inside the comment must not open a string, or everything after it would be
    // swallowed.
    QTest::newRow("comentário de bloco com ';' e aspas")
        << "/* um; 'dois */ A;\nB /* ; */ C;" << QStringList{"/* um; 'dois */ A", "B /* ; */ C"};
    QTest::newRow("só comentários") << "-- nada aqui\n/* nem aqui; */\n" << QStringList{};
    QTest::newRow("comentário sem fim de linha") << "A; -- fim" << QStringList{"A"};

    // The body holds semicolons and, inside quotes, the ^ used as terminator below, so quotes must
    // protect the new terminator too.
    const QString gatilho = QStringLiteral(
        "CREATE TRIGGER T_BI FOR T ACTIVE BEFORE INSERT AS\n"
        "BEGIN\n  IF (NEW.ID IS NULL) THEN NEW.ID = GEN_ID(G, 1);\n  NEW.S = ';^';\nEND");
    // SET TERM is obeyed and not returned. The one that restores the semicolon still ends in ^,
    // the terminator in force at that point.
    QTest::newRow("SET TERM")
        << "CREATE TABLE T (ID INTEGER);\nSET TERM ^ ;\n" + gatilho + "^\nSET TERM ; ^\nCOMMIT;"
        << QStringList{"CREATE TABLE T (ID INTEGER)", gatilho, "COMMIT"};
    QTest::newRow("set term minúsculo, terminador de dois caracteres")
        << "set term !! ;\nA; B!!\nC; D !!\nset term ; !!\nE;"
        << QStringList{"A; B", "C; D", "E"};
    // Comments before SET TERM disappear together with it.
    QTest::newRow("comentário antes do SET TERM")
        << "A;\n-- gatilhos\nSET TERM ^ ;\n" + gatilho + "^\n/* volta */ SET TERM ; ^\nB;"
        << QStringList{"A", gatilho, "B"};
}

void TstScript::divide()
{
    QFETCH(QString, script);
    QFETCH(QStringList, comandos);
    QCOMPARE(divideScript(script), comandos);
}

QTEST_GUILESS_MAIN(TstScript)
#include "tst_script.moc"
