// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The items of LancamentosContabeis.xml for the budget accounts (revenue
// identifier, revenue to collect, revenue forecast and collection, dotation
// and its changes): each kind's conta-corrente children, its checks and the
// error rows they leave, the conversions that end the run; and the
// renumbering of a period's entries.
#include "ambientelancamentos.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {

// the entries the tests add are numbered from here, in June 2020
constexpr int primeiraLinha = 3000;
// ISO text rather than a QDate; linha parses it with Qt::ISODate. Any other format would give an
// invalid date for each line that does not set its own DATAE.
const QString dia = QStringLiteral("2020-06-15");

/// The file's items as "direction|value|element|child|child...": the value
/// elements by their text and, inside lan:ContaCorrente, the enclosing
/// elements by their name, all in document order.
QStringList itensDoArquivo(const QByteArray& xml)
{
    QStringList r;
    QStringList partes;
    bool noItem = false;
    bool naConta = false;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        // Copied into a QString because readElementText() below moves the reader on, while the
        // name is still needed afterwards.
        const QString nome = x.qualifiedName().toString();
        if (x.isStartElement() && nome == u"lan:LancamentoContabilItem") {
            noItem = true;
            partes.clear();
        } else if (x.isStartElement() && nome == u"lan:ContaCorrente") {
            naConta = true;
        } else if (x.isStartElement() && noItem) {
            // The character at index 3 is the first one after a prefix such as "cc:". An
            // upper-case letter there marks an enclosing element, as in cc:DotacaoOrcamentaria.
            // cc:numeroDecreto begins in lower case but encloses the number and the year, hence
            // its own test. The names must have at least four characters.
            const bool envolve = naConta && (nome.at(3).isUpper() || nome == u"cc:numeroDecreto");
            // readElementText() accepts no child elements: called on an enclosing element it
            // raises a reader error, which ends the loop and loses the item. So the enclosing ones
            // give their name and the walk goes on into their children.
            partes.append(envolve ? nome : x.readElementText());
        } else if (x.isEndElement() && nome == u"lan:LancamentoContabilItem") {
            r.append(partes.join(QLatin1Char('|')));
            // Both flags fall together, so that the elements between two items are skipped and the
            // direction and value of the next item are read as text again.
            noItem = naConta = false;
        }
    }
    return r;
}

/// Every row of the error log, "section|name|id|error|solution", sorted.
QStringList linhasDoLog(ClientDataSet* log)
{
    QStringList r;
    for (log->primeiro(); !log->eof(); log->proximo()) {
        QStringList c;
        for (const char* n : {"SEQ", "TIPO", "ID", "ERRO", "SOLUCAO"})
            c.append(log->campo(QString::fromLatin1(n)).texto().trimmed());
        r.append(c.join(QLatin1Char('|')));
    }
    // Sorting makes the result independent of the order in which the errors were logged. The
    // expected lists have to be written in this same text order.
    r.sort();
    return r;
}

/// A journal line of the prefecture: the given columns over a debit of 10
/// dated in June, of entry kind 10, without a court number.
void linha(Conexao& c, int sequencia, const QVariantMap& colunas)
{
    // The defaults that a caller's columns may replace. SEQUENCIA must be primeiraLinha or more,
    // since cleanup deletes from that key on.
    QVariantMap v{{QStringLiteral("SEQUENCIA"), sequencia}, {QStringLiteral("UG"), 1},
                  {QStringLiteral("DATAE"), QDate::fromString(dia, Qt::ISODate)},
                  {QStringLiteral("IE"), 10}, {QStringLiteral("ESTORNO"), QStringLiteral("N")},
                  {QStringLiteral("DEBIT"), QStringLiteral("10.00")}};
    // A key already in the map gets the caller's value. A null given for DEBIT therefore keeps the
    // column in the INSERT and stores null there instead of 10.00.
    v.insert(colunas);
    Parametros p;
    QStringList marcas;
    // The map iterates in key order, the same order in which keys() lists the columns below, so
    // each marker stands under its own column. The values are bound as parameters; the column
    // names go into the SQL text itself.
    for (auto it = v.cbegin(); it != v.cend(); ++it) {
        p.definir(it.key(), it.value());
        marcas.append(QLatin1Char(':') + it.key());
    }
    c.executar(QStringLiteral("INSERT INTO CONDIA_TCE (%1) VALUES (%2)")
                   .arg(v.keys().join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
               p);
}

using Colunas = QVariantMap;

// the classification of the demo's office-material dotation
Colunas dotacao(const QString& balco)
{
    // Values picked to show the conversions: function "04" comes out as 4, programme "0002" keeps
    // its zeros, act "12/2020" becomes 00000012, and of the nature 3.3.90.30.00 the first four
    // groups are written.
    return {{QStringLiteral("BALCO"), balco},
            {QStringLiteral("CODLO"), QStringLiteral("020100")},
            {QStringLiteral("CDFUNCAO"), QStringLiteral("04")},
            {QStringLiteral("CDSUBFUNCAO"), QStringLiteral("122")},
            {QStringLiteral("CDPROGRAMA"), QStringLiteral("0002")},
            {QStringLiteral("CDPROJATIV"), QStringLiteral("2002")},
            {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.30.00")},
            {QStringLiteral("FONRO"), 10010000},
            {QStringLiteral("NUMEROATO"), QStringLiteral("12/2020")},
            {QStringLiteral("DECRETO_TIPOALT"), QStringLiteral("2")}};
}

Colunas receita(const QString& balco)
{
    // The file carries 17180120 for this CODRE. Its first eight digits are 17180121, so the
    // expected code is not a mere cut of the column.
    return {{QStringLiteral("BALCO"), balco},
            {QStringLiteral("CODRE"), QStringLiteral("171801210000")},
            {QStringLiteral("FONRO"), 10010000}};
}

// The base comes by value, so the caller's map stays as it was and one base can serve several
// lines. On equal keys the changes win.
Colunas com(Colunas base, const Colunas& mudancas)
{
    base.insert(mudancas);
    return base;
}

// Given as a column's value it stores null, which differs from leaving the column out: then the
// default of linha, if there is one, would apply.
const QVariant nulo{};

} // namespace

// One environment, with its database, serves all the tests. Qt Test calls init and cleanup around
// each data row, so the lines a row adds are gone before the next one, whereas a generator's value
// stays and is set again by each test that depends on it.
class TstItensOrcamento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void demoDeJaneiro();
    void filhos_data();
    void filhos();
    void verificacoes_data();
    void verificacoes();
    void conversaoEncerra_data();
    void conversaoEncerra();
    void acertaSequenciaGrupos_data();
    void acertaSequenciaGrupos();
    void acertaSequenciaPeriodo();
    void acertaSequenciaMuitasLinhas();

private:
    /// Sets the run's period, two literals 'dd.mm.yyyy'.
    void periodo(int mes, const QDate& inicio, const QDate& fim);
    /// Writes the entries file of the month; its bytes.
    QByteArray gera(int mes, const QDate& inicio, const QDate& fim);
    /// Writes June's entries file; the items of its entries, in order.
    QStringList geraJunho();
    /// The court numbers of the lines, by line key, in key order.
    QList<int> numeros(int de, int ate) const;

    // Created in initTestCase and released in cleanupTestCase; the slots in between use it without
    // checking it for null.
    std::unique_ptr<AmbienteLancamentos> m_amb;
};

void TstItensOrcamento::initTestCase()
{
    // Set before the environment is built, so that code reading the variable during construction
    // already finds it.
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteLancamentos>();
    // a revenue-identifier account among the assets, where the
    // financial-surplus indicator is checked
    m_amb->dm->Conexao->executar(
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ESPECIFIC, IDENTIFICADOR_SUP_FINAN) "
                       "VALUES ('113810100', 'CRÉDITOS A RECEBER', 'A', 'D', '(4) IDENTIFICADOR DE RECEITAS', 'X')"));
}

void TstItensOrcamento::init()
{
    m_amb->prepara();
    // verificacoes compares this flag with the errors of its own row, so a true left by an earlier
    // row must not reach the next one.
    m_amb->geral->ComErro = false;
}

void TstItensOrcamento::cleanup()
{
    // The demo's entries have keys below primeiraLinha and survive. Qt Test runs this even after a
    // failed check, so a failing row leaves no lines behind to disturb the following ones.
    m_amb->dm->Conexao->executar(QStringLiteral("DELETE FROM CONDIA_TCE WHERE SEQUENCIA >= :S"),
                                 {{QStringLiteral("S"), primeiraLinha}});
}

void TstItensOrcamento::cleanupTestCase()
{
    // The environment goes first, while the variable it was built under is still set.
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

// AcertaSequenciaTELMIR takes no dates of its own, so the tests that call it directly must call
// this first.
void TstItensOrcamento::periodo(int mes, const QDate& inicio, const QDate& fim)
{
    m_amb->definePeriodo(mes, inicio, fim);
}

QByteArray TstItensOrcamento::gera(int mes, const QDate& inicio, const QDate& fim)
{
    return m_amb->gera(mes, inicio, fim);
}

// The callers compare the whole list or its size, which works because the demo has no entries in
// June: what comes back are the items of the lines the test added.
QStringList TstItensOrcamento::geraJunho()
{
    return itensDoArquivo(
        gera(6, QDate(2020, 6, 1), QDate(2020, 6, 30)));
}

QList<int> TstItensOrcamento::numeros(int de, int ate) const
{
    const PacoteDados p = m_amb->dm->Conexao->consultar(
        QStringLiteral("SELECT SEQ_TELMIR FROM CONDIA_TCE WHERE SEQUENCIA BETWEEN :DE AND :ATE ORDER BY SEQUENCIA"),
        {{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}});
    QList<int> r;
    // A null number becomes -1, so a line without a number cannot be taken for one numbered 0.
    // Position i is line de + i as long as the keys have no gaps.
    for (const QVariantList& l : p.linhas)
        r.append(l.first().isValid() ? l.first().toInt() : -1);
    return r;
}

void TstItensOrcamento::demoDeJaneiro()
{
    // the demo's supplementary credit: the change and the available credit
    const QByteArray xml =
        gera(1, QDate(2020, 1, 1), QDate(2020, 1, 31));
    QCOMPARE(blocos(QString::fromUtf8(xml), QStringLiteral("<lan:LancamentoContabil>")).size(), 4);
    // the last entry's items are the file's last
    const QStringList itens = itensDoArquivo(xml);
    // Within the entry the credit item comes first, direction 2, and then the debit, direction 1.
    // The change carries the decree's number and year and, after the source, the type of change;
    // the available credit has none of them.
    QCOMPARE(itens.mid(itens.size() - 2),
             (QStringList{QStringLiteral("2|0000000001200.00|cc:DotacaoOrcamentaria|020100|4|122|0002|2002|3|3|90|30|"
                                         "10010000|622110000"),
                          QStringLiteral("1|0000000001200.00|cc:AltDotacaoOrcamentaria|cc:numeroDecreto|00000012|2020|"
                                         "020100|4|122|0002|2002|3|3|90|30|10010000|2|522120100")}));
    QVERIFY(m_amb->geral->cdsXML_Erros->vazio());
}

void TstItensOrcamento::filhos_data()
{
    QTest::addColumn<Colunas>("colunas");
    QTest::addColumn<QString>("esperado");

    // No ISF is given here, and the item carries F.
    QTest::newRow("identificador") << receita(QStringLiteral("452110100"))
                                   << "1|0000000000010.00|cc:IdentificadorReceitas|17180120|F|10010000|452110100";
    QTest::newRow("identificador permanente")
        << com(receita(QStringLiteral("452110100")), {{QStringLiteral("ISF"), QStringLiteral("P")}})
        << "1|0000000000010.00|cc:IdentificadorReceitas|17180120|P|10010000|452110100";
    // An indicator X is also written as F. The same line gives an error row in verificacoes, so
    // the file alone does not show the problem.
    QTest::newRow("identificador sem indicador") << com(receita(QStringLiteral("113810100")),
                                                        {{QStringLiteral("ISF"), QStringLiteral("X")}})
                                                 << "1|0000000000010.00|cc:IdentificadorReceitas|17180120|F|10010000|113810100";
    // With DEBIT null the value comes from CREDI: the direction turns to 2 and 7.5 is written with
    // two decimals, padded to sixteen characters.
    QTest::newRow("receita a arrecadar a credito")
        << com(receita(QStringLiteral("621100000")), {{QStringLiteral("DEBIT"), nulo}, {QStringLiteral("CREDI"), 7.5}})
        << "2|0000000000007.50|cc:ReceitaArrecadar|17180120|10010000|621100000";
    QTest::newRow("previsao") << receita(QStringLiteral("521110000"))
                              << "1|0000000000010.00|cc:PrevisaoReceitaOrcamentaria|17180120|10010000|521110000";
    // A revenue code without a counterpart leaves its element present but empty, hence the two
    // bars in a row.
    QTest::newRow("receita sem codigo do tribunal")
        << com(receita(QStringLiteral("621200000")), {{QStringLiteral("CODRE"), QStringLiteral("999999999999")}})
        << "1|0000000000010.00|cc:PrevisaoReceitaOrcamentaria||10010000|621200000";
    // A source with fewer than eight digits is filled with zeros on the left: 1001 becomes
    // 00001001.
    QTest::newRow("fonte curta") << com(receita(QStringLiteral("621200000")), {{QStringLiteral("FONRO"), 1001}})
                                 << "1|0000000000010.00|cc:PrevisaoReceitaOrcamentaria|17180120|00001001|621200000";

    // The fifth group of 3.3.90.39.01 is dropped; the element written is 39.
    QTest::newRow("dotacao") << com(dotacao(QStringLiteral("522110100")),
                                    {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.39.01")}})
                             << "1|0000000000010.00|cc:DotacaoOrcamentaria|020100|4|122|0002|2002|3|3|90|39|10010000|"
                                "522110100";
    QTest::newRow("dotacao elemento 00") << com(dotacao(QStringLiteral("522110100")),
                                                {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.00")}})
                                         << "1|0000000000010.00|cc:DotacaoOrcamentaria|020100|4|122|0002|2002|3|3|90|"
                                            "00|10010000|522110100";
    // A null unit is written as six zeros. Function and subfunction pass through a number, so
    // "031" becomes 31, which is also why text that is not a number ends the run in
    // conversaoEncerra.
    QTest::newRow("dotacao sem unidade") << com(dotacao(QStringLiteral("622110000")),
                                                {{QStringLiteral("CODLO"), nulo}, {QStringLiteral("CDFUNCAO"), QStringLiteral("10")},
                                                 {QStringLiteral("CDSUBFUNCAO"), QStringLiteral("031")}})
                                         << "1|0000000000010.00|cc:DotacaoOrcamentaria|000000|10|31|0002|2002|3|3|90|30|"
                                            "10010000|622110000";
    QTest::newRow("alteracao") << dotacao(QStringLiteral("522120100"))
                               << "1|0000000000010.00|cc:AltDotacaoOrcamentaria|cc:numeroDecreto|00000012|2020|020100|4|"
                                  "122|0002|2002|3|3|90|30|10010000|2|522120100";
    // Only the number is taken from the act: "15/2019" gives 00000015, but the year written is
    // 2020.
    QTest::newRow("ato de outro ano") << com(dotacao(QStringLiteral("522190400")),
                                             {{QStringLiteral("NUMEROATO"), QStringLiteral("15/2019")}})
                                      << "1|0000000000010.00|cc:AltDotacaoOrcamentaria|cc:numeroDecreto|00000015|2020|"
                                         "020100|4|122|0002|2002|3|3|90|30|10010000|2|522190400";
    // Without a slash no number is found in the act and eight zeros are written, even though the
    // text is "15". The null type of change leaves an empty element before the account.
    QTest::newRow("ato sem barra") << com(dotacao(QStringLiteral("522120100")),
                                          {{QStringLiteral("NUMEROATO"), QStringLiteral("15")},
                                           {QStringLiteral("DECRETO_TIPOALT"), nulo}})
                                   << "1|0000000000010.00|cc:AltDotacaoOrcamentaria|cc:numeroDecreto|00000000|2020|"
                                      "020100|4|122|0002|2002|3|3|90|30|10010000||522120100";
}

void TstItensOrcamento::filhos()
{
    QFETCH(Colunas, colunas);
    QFETCH(QString, esperado);
    // The entry number equals the line key, 3000. The second line below shares it, so if it gave
    // an item, that item would appear as an extra element in the compared list.
    linha(*m_amb->dm->Conexao, primeiraLinha, com(colunas, {{QStringLiteral("SEQ_TELMIR"), primeiraLinha}}));
    // a line worth nothing at two decimals gives no item
    linha(*m_amb->dm->Conexao, primeiraLinha + 1,
          com(colunas, {{QStringLiteral("SEQ_TELMIR"), primeiraLinha}, {QStringLiteral("DEBIT"), nulo},
                        {QStringLiteral("CREDI"), QStringLiteral("0.004")}}));
    QCOMPARE(geraJunho(), QStringList{esperado});
}

void TstItensOrcamento::verificacoes_data()
{
    QTest::addColumn<Colunas>("colunas");
    QTest::addColumn<QStringList>("erros");

    // The 3000 in these texts is primeiraLinha, which verificacoes also stores as SEQ_TELMIR.
    // Changing the constant means changing the texts too.
    const QString receitaVazia = QStringLiteral("CÓDIGO DA RECEITA VAZIO OU INEXISTENTE, Nº TELMIR = 3000|INFORME NO MENU "
                                                "LATERAL RELACIONAMENTO DAS TABELAS");
    // Ends open, because each row appends its own account.
    const QString fonte =
        QStringLiteral("FONTE DE RECURSO INVÁLIDO|CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = 3000 CONTA = ");
    const QString elemento = QStringLiteral("CATEGORIA ECONOMICA INVÁLIDA, O ELEMENTO NÃO PODE SER \"00\"|CONTATE O "
                                            "SUPORTE PARA CORRIGIR ESSE PROBLEMA, E GERE NOVAMENTE O DIÁRIO/RAZÃO");
    const QString unidade = QStringLiteral("CÓDIGO DA UNIDADE ORÇAMENTÁRIA VAZIO|VERIFIQUE NO MÓDULO DIÁRIO/RAZÃO, "
                                           "CONTA CONTÁBIL = %1, Nº TELMIR = 3000");

    QTest::newRow("sem problemas") << receita(QStringLiteral("452110100")) << QStringList{};
    // Two errors of one item stay as two rows because their identifiers differ: the source is
    // logged under the entry, the revenue code under the code itself. "3000" sorts before
    // "999999999999", which fixes the order of the list.
    QTest::newRow("identificador sem codigo e com fonte invalida")
        << com(receita(QStringLiteral("452110100")),
               {{QStringLiteral("CODRE"), QStringLiteral("999999999999")}, {QStringLiteral("FONRO"), 99999999}})
        << QStringList{QStringLiteral("4|IDENTIFICADOR DE RECEITAS|3000|") + fonte + QStringLiteral("452110100"),
                       QStringLiteral("4|IDENTIFICADOR DE RECEITAS|999999999999|") + receitaVazia};
    QTest::newRow("identificador sem superavit")
        << com(receita(QStringLiteral("113810100")), {{QStringLiteral("ISF"), QStringLiteral("X")}})
        << QStringList{QStringLiteral("4|IDENTIFICADOR DE RECEITAS|113810100|INFICADOR DE SUPERAVIT FINANCEIRO "
                                      "INESISTENTE, Nº TELMIR = 3000|CONTATE O SUPORTE!")};
    // The identifier is the missing code itself, so the column is empty and two bars meet.
    QTest::newRow("receita sem codigo") << com(receita(QStringLiteral("621100000")), {{QStringLiteral("CODRE"), nulo}})
                                        << QStringList{QStringLiteral("5|RECEITA A ARRECADAR||") + receitaVazia};
    QTest::newRow("previsao com fonte invalida")
        << com(receita(QStringLiteral("521110000")), {{QStringLiteral("FONRO"), 99999999}})
        << QStringList{QStringLiteral("6|PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA|3000|") + fonte +
                       QStringLiteral("521110000")};
    // ten digits, too many for the state's rules to compare: invalid, and the run goes on
    QTest::newRow("previsao com fonte que nao converte")
        << com(receita(QStringLiteral("521110000")), {{QStringLiteral("FONRO"), Q_INT64_C(3000000000)}})
        << QStringList{QStringLiteral("6|PREVISÃO/ARRECADAÇÃO DA RECEITA ORÇAMENTÁRIA|3000|") + fonte +
                       QStringLiteral("521110000")};
    // the unit and the source are both identified by the entry: the first stays
    QTest::newRow("dotacao com as tres falhas")
        << com(dotacao(QStringLiteral("522110100")), {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.00")},
                                                      {QStringLiteral("CODLO"), QStringLiteral("  ")},
                                                      {QStringLiteral("FONRO"), 99999999}})
        << QStringList{QStringLiteral("7|DOTAÇÃO ORÇAMENTÁRIA|3.3.90.00|") + elemento,
                       QStringLiteral("7|DOTAÇÃO ORÇAMENTÁRIA|3000|") + unidade.arg(QStringLiteral("522110100"))};
    // With the unit present, nothing else is logged under entry 3000 and the source error shows.
    // In the row above, the unit's error holds that identifier and the source's is not kept. The
    // nature 3.3.90.30.00 gives no error: a 00 in the fifth group does not count.
    QTest::newRow("dotacao com fonte invalida")
        << com(dotacao(QStringLiteral("622110000")), {{QStringLiteral("FONRO"), 99999999}})
        << QStringList{QStringLiteral("7|DOTAÇÃO ORÇAMENTÁRIA|3000|") + fonte + QStringLiteral("622110000")};
    QTest::newRow("alteracao sem unidade")
        << com(dotacao(QStringLiteral("522120100")), {{QStringLiteral("CODLO"), nulo}})
        << QStringList{QStringLiteral("8|ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA|3000|") +
                       unidade.arg(QStringLiteral("522120100"))};
    // Here the fourth group is 00, which is logged under the nature's full text, not under the
    // entry.
    QTest::newRow("alteracao elemento 00")
        << com(dotacao(QStringLiteral("522190400")), {{QStringLiteral("CDCATEC"), QStringLiteral("3.1.90.00.00")}})
        << QStringList{QStringLiteral("8|ALTERAÇÃO DA DOTAÇÃO ORÇAMENTÁRIA|3.1.90.00.00|") + elemento};
}

void TstItensOrcamento::verificacoes()
{
    QFETCH(Colunas, colunas);
    QFETCH(QStringList, erros);
    linha(*m_amb->dm->Conexao, primeiraLinha, com(colunas, {{QStringLiteral("SEQ_TELMIR"), primeiraLinha}}));
    // the item is written whatever its problems
    QCOMPARE(geraJunho().size(), 1);
    // Read after geraJunho(), since that run is what fills the log, the flag and the list of
    // messages checked here.
    QCOMPARE(linhasDoLog(m_amb->geral->cdsXML_Erros), erros);
    QCOMPARE(m_amb->geral->ComErro, !erros.isEmpty());
    // Icon 1 goes with an item without errors and icon 0 with one that left any. It must be the
    // run's last message.
    QCOMPARE(m_amb->lista.linhas.last(),
             QStringLiteral("LancamentoContabilItem 1 LancamentosContabeis.xml icone %1").arg(erros.isEmpty() ? 1 : 0));
}

// Values that cannot be converted, unlike the invalid ones in verificacoes: an element "00" is a
// number and is only logged, while "XX" or a missing fourth group throws.
void TstItensOrcamento::conversaoEncerra_data()
{
    QTest::addColumn<Colunas>("colunas");
    QTest::newRow("funcao") << com(dotacao(QStringLiteral("522110100")), {{QStringLiteral("CDFUNCAO"), QStringLiteral("A4")}});
    QTest::newRow("subfuncao") << com(dotacao(QStringLiteral("522120100")),
                                      {{QStringLiteral("CDSUBFUNCAO"), QStringLiteral("1.2")}});
    QTest::newRow("natureza sem elemento") << com(dotacao(QStringLiteral("522110100")),
                                                  {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90")}});
    QTest::newRow("natureza sem elemento na alteracao")
        << com(dotacao(QStringLiteral("522120100")), {{QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.XX")}});
}

void TstItensOrcamento::conversaoEncerra()
{
    QFETCH(Colunas, colunas);
    const QString arquivo = m_amb->arquivo();
    // An earlier test may have left the file there; without this removal the last check would fail
    // for a file this run did not write.
    QFile::remove(arquivo);
    linha(*m_amb->dm->Conexao, primeiraLinha, com(colunas, {{QStringLiteral("SEQ_TELMIR"), primeiraLinha}}));
    // The exception must be ErroConversao or derived from it; another type fails the test.
    QVERIFY_THROWS_EXCEPTION(ErroConversao, geraJunho());
    QVERIFY(!QFile::exists(arquivo));
}

void TstItensOrcamento::acertaSequenciaGrupos_data()
{
    // the lines differ from a first line of class 1 by one attribute; the
    // answer is whether they still make one entry
    QTest::addColumn<Colunas>("segunda");
    QTest::addColumn<bool>("juntas");
    QTest::addColumn<int>("entradas");
    // Classes 1 and 4 make one entry. With the pair of classes 5 and 6 and the pair of 7 and 8
    // that gives three entries.
    QTest::newRow("classe patrimonial") << Colunas{{QStringLiteral("BALCO"), QStringLiteral("452110100")}} << true << 3;
    // The second line leaves the first but joins the lines of classes 5 and 6, whose other
    // attributes are equal, so the count stays at three. The next row does the same with classes 7
    // and 8.
    QTest::newRow("classe orcamentaria") << Colunas{{QStringLiteral("BALCO"), QStringLiteral("621200000")}} << false << 3;
    QTest::newRow("classe de controle") << Colunas{{QStringLiteral("BALCO"), QStringLiteral("721110000")}} << false << 3;
    // A different entry kind fits none of the groups, so the line stands alone and makes a fourth
    // entry. The same holds for the event, key, entity and day below.
    QTest::newRow("outro tipo") << Colunas{{QStringLiteral("IE"), 11}} << false << 4;
    QTest::newRow("outro evento") << Colunas{{QStringLiteral("EVTCE"), QStringLiteral("520")}} << false << 4;
    QTest::newRow("outra chave") << Colunas{{QStringLiteral("CHAVE"), QStringLiteral("REC 9")}} << false << 4;
    QTest::newRow("outra entidade") << Colunas{{QStringLiteral("UG"), 2}} << false << 4;
    QTest::newRow("outro dia") << Colunas{{QStringLiteral("DATAE"), QDate(2020, 6, 16)}} << false << 4;
    // The history and the unit do not take part in the grouping.
    QTest::newRow("outro historico e unidade")
        << Colunas{{QStringLiteral("DISCRI"), QStringLiteral("OUTRO")}, {QStringLiteral("CODLO"), QStringLiteral("020300")}}
        << true << 3;
}

void TstItensOrcamento::acertaSequenciaGrupos()
{
    QFETCH(Colunas, segunda);
    QFETCH(bool, juntas);
    QFETCH(int, entradas);
    Conexao& c = *m_amb->dm->Conexao;
    c.executarDireto(QStringLiteral("SET GENERATOR GEN_CONPLA_TELMIR_ID TO 700"));
    // All the lines start with the same number, 9, so the old number cannot be what separates
    // them, and a line left out of the renumbering would show up as 9 below the expected 701.
    const Colunas base{{QStringLiteral("BALCO"), QStringLiteral("111110200")},
                       {QStringLiteral("CHAVE"), QStringLiteral("REC 8")},
                       {QStringLiteral("EVTCE"), QStringLiteral("510")},
                       {QStringLiteral("SEQ_TELMIR"), 9}};
    linha(c, primeiraLinha, base);
    linha(c, primeiraLinha + 1, com(base, segunda));
    // lines of classes 5 and 6, and of 7 and 8, balance each other
    linha(c, primeiraLinha + 2, com(base, {{QStringLiteral("BALCO"), QStringLiteral("521110000")}}));
    linha(c, primeiraLinha + 3, com(base, {{QStringLiteral("BALCO"), QStringLiteral("621100000")}}));
    linha(c, primeiraLinha + 4, com(base, {{QStringLiteral("BALCO"), QStringLiteral("821110100")}}));
    linha(c, primeiraLinha + 5, com(base, {{QStringLiteral("BALCO"), QStringLiteral("721110000")}}));

    periodo(6, QDate(2020, 6, 1), QDate(2020, 6, 30));
    m_amb->geral->AcertaSequenciaTELMIR(m_amb->geracao);

    const QList<int> n = numeros(primeiraLinha, primeiraLinha + 5);
    QCOMPARE(n[2], n[3]);
    QCOMPARE(n[4], n[5]);
    QCOMPARE(n[0] == n[1], juntas);
    // numbers taken from the generator, one per entry, none left unused
    QList<int> distintos = n;
    // std::unique removes only neighbouring duplicates, so the numbers must be sorted first.
    std::sort(distintos.begin(), distintos.end());
    distintos.erase(std::unique(distintos.begin(), distintos.end()), distintos.end());
    QCOMPARE(distintos.first(), 701);
    // Distinct whole numbers that start at 701 and end at 700 plus their count leave no gap: three
    // entries must be 701, 702 and 703.
    QCOMPARE(distintos.last(), 700 + int(distintos.size()));
    QCOMPARE(distintos.size(), entradas);
    // An increment of 0 reads the generator without drawing a number. With three entries it must
    // stand at 703; a higher value would mean a number drawn and not used.
    QCOMPARE(c.gerador(QStringLiteral("GEN_CONPLA_TELMIR_ID"), 0), qint64(700 + distintos.size()));
}

void TstItensOrcamento::acertaSequenciaPeriodo()
{
    Conexao& c = *m_amb->dm->Conexao;
    c.executarDireto(QStringLiteral("SET GENERATOR GEN_CONPLA_TELMIR_ID TO 40"));
    // inserted in the opposite order of their dates; one outside the period
    linha(c, primeiraLinha, {{QStringLiteral("BALCO"), QStringLiteral("111110200")},
                             {QStringLiteral("DATAE"), QDate(2020, 6, 30)}, {QStringLiteral("SEQ_TELMIR"), 3}});
    linha(c, primeiraLinha + 1, {{QStringLiteral("BALCO"), QStringLiteral("111110200")},
                                 {QStringLiteral("DATAE"), QDate(2020, 6, 2)}, {QStringLiteral("SEQ_TELMIR"), 3}});
    linha(c, primeiraLinha + 2, {{QStringLiteral("BALCO"), QStringLiteral("111110200")},
                                 {QStringLiteral("DATAE"), QDate(2020, 7, 1)}, {QStringLiteral("SEQ_TELMIR"), 3}});
    periodo(6, QDate(2020, 6, 1), QDate(2020, 6, 30));
    m_amb->geral->AcertaSequenciaTELMIR(m_amb->geracao);
    // Numbers follow the dates, not the line keys: 2 June gets 41 and 30 June gets 42, which also
    // shows that the period's last day is included. The line of 1 July keeps its 3.
    QCOMPARE(numeros(primeiraLinha, primeiraLinha + 2), (QList<int>{42, 41, 3}));
    // the demo's January entries keep their numbers
    QCOMPARE(numeros(1, 16), (QList<int>{1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4}));

    // a period without lines takes no number
    periodo(8, QDate(2020, 8, 1), QDate(2020, 8, 31));
    m_amb->geral->AcertaSequenciaTELMIR(m_amb->geracao);
    // Still 42, the last number that June took.
    QCOMPARE(c.gerador(QStringLiteral("GEN_CONPLA_TELMIR_ID"), 0), qint64(42));
}

void TstItensOrcamento::acertaSequenciaMuitasLinhas()
{
    // more lines than one sending of the changes holds: every line numbered,
    // each pair of lines (one key) one entry
    Conexao& c = *m_amb->dm->Conexao;
    c.executarDireto(QStringLiteral("SET GENERATOR GEN_CONPLA_TELMIR_ID TO 0"));
    const int total = 3002;
    {
        // All the inserts share one transaction, confirmed before the renumbering reads the lines.
        Transacao t(c);
        for (int i = 0; i < total; ++i)
            linha(c, primeiraLinha + i, {{QStringLiteral("BALCO"), QStringLiteral("111110200")},
                                         {QStringLiteral("CHAVE"), QStringLiteral("K%1").arg(i / 2, 5, 10, QLatin1Char('0'))}});
        t.confirma();
    }
    periodo(6, QDate(2020, 6, 1), QDate(2020, 6, 30));
    m_amb->geral->AcertaSequenciaTELMIR(m_amb->geracao);
    const QList<int> n = numeros(primeiraLinha, primeiraLinha + total - 1);
    // Checked before the loop, because a failed QCOMPARE leaves the function and n[i] is then
    // never read past the end.
    QCOMPARE(n.size(), total);
    for (int i = 0; i < total; ++i)
        QCOMPARE(n[i], i / 2 + 1);
}

// Supplies main(). The include below it is needed because the Q_OBJECT class is declared in this
// source file, so moc's output has to be compiled together with it.
QTEST_MAIN(TstItensOrcamento)
#include "tst_itens_orcamento.moc"
