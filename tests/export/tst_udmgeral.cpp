// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The run state: the error log and its file, the status rows, the progress
// protocol and the generators' shared lookups.
#include "ambiente.h"
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "pacotedados.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QStandardPaths>
#include <QtTest>

namespace {

/// A status list that records what the generators asked of it.
class ListaGravada : public ListaStatusXml {
public:
    // Entries go in call order, so a test compares what was asked of the list and also the
    // sequence. A "+" marks a new row and "icone n" a change of icon.
    QStringList eventos;
    void adicionaElemento(const QString& e) override { eventos.append(QStringLiteral("+") + e); }
    void defineIcone(int i) override { eventos.append(QStringLiteral("icone %1").arg(i)); }
    void defineRegistros(const QString& r, const QString& a) override { eventos.append(r + QLatin1Char(' ') + a); }
    void defineDetalhesArquivo(const QString& l, const QString& d, const QString& t, const QString& n) override
    {
        eventos.append(QStringList{l, d, t, n}.join(QLatin1Char('|')));
    }
};

// Gives one "number|type|id|error" line per row in the dataset's own order, so a comparison also
// fixes the sort. Column 1 is skipped. The three texts are filled in together in one pass, so a
// percent mark inside a text is not taken for another placeholder.
QStringList linhasLog(ClientDataSet* log)
{
    QStringList r;
    for (int i = 0; i < log->quantidade(); ++i)
        r.append(QStringLiteral("%1|%2|%3|%4")
                     .arg(log->valorNaPosicao(i, 0).toInt())
                     .arg(log->valorNaPosicao(i, 2).toString(), log->valorNaPosicao(i, 3).toString(),
                          log->valorNaPosicao(i, 4).toString()));
    return r;
}

} // namespace

// The temporary folder is shared by the tests, the run state is not: init builds a new TudmGeral
// and TdmXML before each test function and data row, so a log row or a flag left by one does not
// reach the next.
class TstUdmGeral : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void escreveErro();
    void statusXml();
    void progresso_data();
    void progresso();
    void progressoMantemJanelaViva();
    void validaCpfCnpj_data();
    void validaCpfCnpj();
    void devolveNempg_data();
    void devolveNempg();
    void salvaLogForaDoModo();
    void logErrosArquivo();
    void logComCaracteresForaDoXml_data();
    void logComCaracteresForaDoXml();
    void devolveReceita();
    void unidadeDuplicada();
    void defineExecucao_data();
    void defineExecucao();

private:
    std::unique_ptr<TdmXML> m_xml;
    std::unique_ptr<TudmGeral> m_geral;
    QTemporaryDir m_pasta;
};

void TstUdmGeral::init()
{
    m_xml = std::make_unique<TdmXML>();
    // dmXML is a plain global pointer that owns nothing; m_xml keeps the object alive. It is set
    // before TudmGeral is built, so the run state finds it in place from its construction on.
    dmXML = m_xml.get();
    m_geral = std::make_unique<TudmGeral>();
    definirPastaPrograma(m_pasta.path());
}

void TstUdmGeral::cleanup()
{
    // The reverse of init: the run state goes while dmXML still points to a live object, and the
    // pointer is cleared before that object is freed.
    m_geral.reset();
    dmXML = nullptr;
    m_xml.reset();
    definirPastaPrograma(QString());
}

// Fixes what makes two log rows the same: the number, the section and the first 60 characters of
// the identifier. The message plays no part, so "segundo" and "b" are dropped and the text logged
// first stays.
void TstUdmGeral::escreveErro()
{
    TudmGeral& g = *m_geral;
    QVERIFY(!g.ComErro);
    g.ESCREVE_ERRO(5, QStringLiteral("FORNECEDOR"), QStringLiteral("123"), QStringLiteral("primeiro"), QStringLiteral("s"));
    QVERIFY(g.ComErro);
    g.ComErro = false;
    g.ESCREVE_ERRO(5, QStringLiteral("FORNECEDOR"), QStringLiteral("123"), QStringLiteral("segundo"), QStringLiteral("s"));
    QVERIFY(!g.ComErro); // the repeated pair logs nothing
    // an identifier longer than its field is the same row as its first 60 characters
    const QString longo = QString(70, QLatin1Char('x'));
    // The 70 letters are cut to 60, and the 60 letters plus "y" of the next call are cut to the
    // same 60, so that call finds its row already there.
    g.ESCREVE_ERRO(2, QStringLiteral("UNIDADE"), longo, QStringLiteral("a"), QString());
    g.ESCREVE_ERRO(2, QStringLiteral("UNIDADE"), longo.left(60) + QStringLiteral("y"), QStringLiteral("b"), QString());
    // two sections sharing a number keep each its own rows
    g.ESCREVE_ERRO(5, QStringLiteral("CONTA BANCÁRIA"), QStringLiteral("123"), QStringLiteral("outra seção"), QString());
    // An empty identifier is still a key. Logged last with number 1, this row comes first in the
    // comparison: rows are ordered by number, and the two numbered 5 keep the order in which they
    // were logged.
    g.ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QString(), QStringLiteral("sem id"), QString());
    QCOMPARE(linhasLog(g.cdsXML_Erros),
             (QStringList{QStringLiteral("1|ORÇAMENTO||sem id"), QStringLiteral("2|UNIDADE|") + longo.left(60) + QStringLiteral("|a"),
                          QStringLiteral("5|FORNECEDOR|123|primeiro"), QStringLiteral("5|CONTA BANCÁRIA|123|outra seção")}));
    // texts cut to their fields, the summary computed
    g.ESCREVE_ERRO(9, QString(80, QLatin1Char('T')), QStringLiteral("id"), QString(300, QLatin1Char('e')),
                   QString(400, QLatin1Char('s')));
    // localizar also moves the current row, which the campo reads below depend on.
    QVERIFY(g.cdsXML_Erros->localizar(QStringLiteral("SEQ"), {9}));
    QCOMPARE(g.cdsXML_Erros->campo(QStringLiteral("TIPO")).texto().size(), 60);
    // The 300 characters given are cut to 256, while the 400 of the solution fit whole in their
    // field. The summary is that same solution cut to 250.
    QCOMPARE(g.cdsXML_Erros->campo(QStringLiteral("ERRO")).texto().size(), 256);
    QCOMPARE(g.cdsXML_Erros->campo(QStringLiteral("SOLUCAO")).texto().size(), 400);
    QCOMPARE(g.cdsXML_Erros->campo(QStringLiteral("RESUMO_SOULUCAO")).texto().size(), 250);
    QCOMPARE(g.cdsXML_Erros->campo(QStringLiteral("STATUS")).texto(), QStringLiteral("E"));
}

// The third argument is a state. "2" opens a row; "1" closes it with its count and icon 1, or with
// icon 3 alone when the count is 0; "0" writes the count and icon 0; "3" gives icon 3 alone. So
// the two "Orcamento" calls leave three entries: the row, "12 CadastrosAuxiliares.xml" and "icone
// 1".
void TstUdmGeral::statusXml()
{
    ListaGravada lista;
    m_geral->listaStatus = &lista;
    m_geral->ESCREVE_ESTATUS_XML(QStringLiteral("Orcamento"), QStringLiteral("CadastrosAuxiliares"), QStringLiteral("2"), 0);
    m_geral->ESCREVE_ESTATUS_XML(QStringLiteral("Orcamento"), QStringLiteral("CadastrosAuxiliares"), QStringLiteral("1"), 12);
    m_geral->ESCREVE_ESTATUS_XML(QStringLiteral("Acao"), QStringLiteral("CadastrosAuxiliares"), QStringLiteral("2"), 0);
    m_geral->ESCREVE_ESTATUS_XML(QStringLiteral("Acao"), QStringLiteral("CadastrosAuxiliares"), QStringLiteral("1"), 0);
    m_geral->ESCREVE_ESTATUS_XML(QStringLiteral("Conta"), QStringLiteral("CadastrosAuxiliares"), QStringLiteral("0"), 3);
    m_geral->ESCREVE_ESTATUS_XML(QStringLiteral("Nada"), QString(), QStringLiteral("3"), 0);
    QCOMPARE(lista.eventos, (QStringList{QStringLiteral("+Orcamento"), QStringLiteral("12 CadastrosAuxiliares.xml"),
                                         QStringLiteral("icone 1"), QStringLiteral("+Acao"), QStringLiteral("icone 3"),
                                         QStringLiteral("3 CadastrosAuxiliares.xml"), QStringLiteral("icone 0"),
                                         QStringLiteral("icone 3")}));
    // a text file's row: lines, date, size, name; an empty file finds nothing
    lista.eventos.clear();
    const QString arquivo = m_pasta.filePath(QStringLiteral("ORCAMENTO.TXT"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file has 2048 + 1 + 1024 + 1 = 3074 bytes in two lines. 3074 / 1024 is about 3.002,
    // which the row shows as "3,00 Kb".
    f.write(QByteArray(2048, 'x') + "\n" + QByteArray(1024, 'y') + "\n");
    f.close();
    m_geral->ESCREVE_ESTATUS(arquivo, QStringLiteral("1"));
    QCOMPARE(lista.eventos, (QStringList{QStringLiteral("2|%1|3,00 Kb|ORCAMENTO.TXT").arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                                         QStringLiteral("icone 1")}));
    lista.eventos.clear();
    const QString vazio = m_pasta.filePath(QStringLiteral("VAZIO.TXT"));
    QFile(vazio).open(QIODevice::WriteOnly);
    m_geral->ESCREVE_ESTATUS(vazio, QStringLiteral("1"));
    // State "1" was asked for, yet the file has no lines, so the row ends on icon 3, as a count of
    // 0 does above.
    QCOMPARE(lista.eventos.last(), QStringLiteral("icone 3"));
    // lista is a local object, so the run state lets go of its address before the function
    // returns.
    m_geral->listaStatus = nullptr;
}

// Advancing wins over adding: with both flags set the bar goes from 3 to 4 and the total of 50 is
// ignored. Adding alone raises the maximum, 10 + 5 = 15, and leaves the 3. With neither flag the
// bar restarts at 0 with the total, 16, as its maximum.
void TstUdmGeral::progresso_data()
{
    QTest::addColumn<bool>("somaTotal");
    QTest::addColumn<bool>("avanca");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("valor");
    // the bar starts at 3 of 10
    QTest::newRow("avança vence tudo") << true << true << 50 << 10 << 4;
    QTest::newRow("soma ao total") << true << false << 5 << 15 << 3;
    QTest::newRow("recomeça") << false << false << 16 << 16 << 0;
}

void TstUdmGeral::progresso()
{
    QFETCH(bool, somaTotal);
    QFETCH(bool, avanca);
    QFETCH(int, total);
    QFETCH(int, maximo);
    QFETCH(int, valor);
    QProgressBar barra;
    barra.setMaximum(10);
    barra.setValue(3);
    aplicaProgresso(&barra, somaTotal, avanca, total);
    QCOMPARE(barra.maximum(), maximo);
    QCOMPARE(barra.value(), valor);
}

void TstUdmGeral::progressoMantemJanelaViva()
{
    QProgressBar barra;
    QLabel rotulo;
    // A zero timer fires only when events are processed, and the test itself enters no event loop
    // before the first check of this flag. If it is true there, the progress callback let the
    // queue through.
    bool cancelou = false;
    // a click on "Cancelar" waits in the queue until the run lets it through
    QTimer::singleShot(0, [&] { cancelou = true; });
    // the caption as a run reports it to the screen
    RetornoUdmGeral(*m_geral).legenda(QStringLiteral("3 - Gerando Programas"));
    const TProgresso progresso = progressoDaBarra(&barra, &rotulo);
    const int linhas = 200000;
    progresso(nullptr, false, false, linhas);
    QVERIFY(cancelou);
    QCOMPARE(rotulo.text(), QStringLiteral("3 - Gerando Programas"));
    QCOMPARE(barra.maximum(), linhas);
    QCOMPARE(barra.value(), 0);

    // a section's rows move the bar now and then, not on every row, and its
    // last row shows the whole; a step beyond the total leaves it there
    int mudancas = 0;
    connect(&barra, &QProgressBar::valueChanged, &barra, [&] { ++mudancas; });
    for (int i = 0; i < linhas; ++i)
        progresso(nullptr, false, true, 0);
    // Steps held back are not lost: the one that reaches the maximum is shown however little time
    // has passed since the last change, so the section ends on 200000 and not just short of it.
    QCOMPARE(barra.value(), linhas);
    QVERIFY2(mudancas < linhas / 100, qPrintable(QString::number(mudancas)));
    progresso(nullptr, false, true, 0);
    QCOMPARE(barra.value(), linhas);

    // a step after the screen's pace is shown at once, and what waits in
    // the window's queue goes through
    progresso(nullptr, false, false, 10);
    QCOMPARE(barra.value(), 0);
    // Ten milliseconds more than the interval, so the next step is due. The timer is armed after
    // the wait because qWait processes events itself and would fire it, hiding whether the step
    // did.
    QTest::qWait(int(RitmoDaTela::intervaloMs) + 10);
    cancelou = false;
    QTimer::singleShot(0, [&] { cancelou = true; });
    progresso(nullptr, false, true, 0);
    QCOMPARE(barra.value(), 1);
    QVERIFY(cancelou);

    // steps not yet shown do not outlive the screen setting the bar itself
    progresso(nullptr, false, true, 0);
    // The bar shows 1 and the step just taken is still held back. Writing 0 from outside discards
    // it: after the wait the next step gives 0 + 1 = 1.
    barra.setValue(0);
    QTest::qWait(int(RitmoDaTela::intervaloMs) + 10);
    progresso(nullptr, false, true, 0);
    QCOMPARE(barra.value(), 1);
    // steps added to the total keep the steps taken
    progresso(nullptr, false, true, 0);
    // Adding to the total brings the held step in: 1 shown plus 1 held is 2, and the maximum
    // becomes 10 + 5 = 15.
    progresso(nullptr, true, false, 5);
    QCOMPARE(barra.maximum(), 15);
    QCOMPARE(barra.value(), 2);
}

// A rejected document, the empty one included, comes back as fourteen zeros. For 529.982.247-25
// the weights 10 to 2 give 295, remainder 9 by 11, so the first check digit is 11 - 9 = 2; the
// weights 11 to 2 give 347, remainder 6, so the second is 5. An ending of 26 therefore fails.
void TstUdmGeral::validaCpfCnpj_data()
{
    QTest::addColumn<QString>("documento");
    QTest::addColumn<QString>("esperado");
    const QString zeros = QStringLiteral("00000000000000");
    QTest::newRow("vazio") << QString() << zeros;
    // Eleven ones satisfy the arithmetic: the sums 54 and 65 both leave remainder 10, which gives
    // the digits 1 and 1. Rejecting them takes a rule of its own.
    QTest::newRow("dígitos iguais") << QStringLiteral("111.111.111-11") << zeros;
    QTest::newRow("CPF pontuado") << QStringLiteral("529.982.247-25") << QStringLiteral("52998224725");
    QTest::newRow("CPF com dígito errado") << QStringLiteral("529.982.247-26") << zeros;
    QTest::newRow("CNPJ pontuado") << QStringLiteral("11.444.777/0001-61") << QStringLiteral("11444777000161");
    QTest::newRow("CNPJ só dígitos") << QStringLiteral("11444777000161") << QStringLiteral("11444777000161");
    QTest::newRow("CNPJ inválido") << QStringLiteral("11.444.777/0001-62") << zeros;
    QTest::newRow("letra") << QStringLiteral("529.982.247-2X") << zeros;
}

void TstUdmGeral::validaCpfCnpj()
{
    QFETCH(QString, documento);
    QFETCH(QString, esperado);
    QCOMPARE(m_geral->VALIDA_CPF_CNPJ(documento), esperado);
}

// For "D" the slash goes and the number is filled to seven digits: "123/456" gives "0123456",
// while "1234/567" already has seven. For "M" six digits get a leading zero and seven stay. "P"
// comes back untouched, slash included.
void TstUdmGeral::devolveNempg_data()
{
    QTest::addColumn<QString>("empenho");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("D sete") << "123/456" << "D" << "0123456";
    QTest::newRow("D oito") << "1234/567" << "D" << "1234567";
    QTest::newRow("M seis") << "123456" << "M" << "0123456";
    QTest::newRow("M outro") << "1234567" << "M" << "1234567";
    QTest::newRow("P") << "123/456" << "P" << "123/456";
}

void TstUdmGeral::devolveNempg()
{
    QFETCH(QString, empenho);
    QFETCH(QString, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(TudmGeral::DEVOLVE_NEMPG(empenho, tipo), esperado);
}

// With the variable unset SALVA_LOG must store nothing. cdsTEMP is then either closed or open and
// empty, and it is asked whether it is empty only once it is known to be open.
void TstUdmGeral::salvaLogForaDoModo()
{
    qunsetenv("NORVA_MODO_DESENVOLVEDOR");
    m_geral->SALVA_LOG(QStringLiteral("1"), QStringLiteral("D"), QStringLiteral("111110100"), QStringLiteral("1"),
                       QStringLiteral("obs"), Decimal(1000, 2));
    QVERIFY(!m_geral->cdsTEMP->ativo() || m_geral->cdsTEMP->vazio());
}

void TstUdmGeral::logErrosArquivo()
{
    m_geral->esvaziaLogErros();
    QVERIFY(QFileInfo::exists(TudmGeral::arquivoLogErros()));
    m_geral->ESCREVE_ERRO(3, QStringLiteral("AÇÃO"), QStringLiteral("0001"), QStringLiteral("Ação – sem programa"),
                          QStringLiteral("Linha 1\r\nLinha 2"));
    m_geral->ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("y"));
    m_geral->salvaLogErros();

    TudmGeral outro;
    outro.carregaLogErros();
    QCOMPARE(linhasLog(outro.cdsXML_Erros), linhasLog(m_geral->cdsXML_Erros));
    QVERIFY(outro.cdsXML_Erros->localizar(QStringLiteral("SEQ"), {3}));
    // An XML parser turns a bare CR LF into a single LF, so the pair comes back whole only if the
    // saved form protects it.
    QCOMPARE(outro.cdsXML_Erros->campo(QStringLiteral("SOLUCAO")).texto(), QStringLiteral("Linha 1\r\nLinha 2"));
    QCOMPARE(outro.cdsXML_Erros->campo(QStringLiteral("RESUMO_SOULUCAO")).texto(), QStringLiteral("Linha 1\r\nLinha 2"));
    // a row already in the file is not logged again after reading it back
    outro.ESCREVE_ERRO(3, QStringLiteral("AÇÃO"), QStringLiteral("0001"), QStringLiteral("de novo"), QString());
    QCOMPARE(outro.cdsXML_Erros->quantidade(), 2);

    // the printed report: its title and one block per row
    const QString pdf = m_pasta.filePath(QStringLiteral("erros.pdf"));
    outro.mexer = QStringLiteral("2020");
    outro.imprimeRelErro(DestinoRelatorio::Pdf, QStringLiteral("MUNICIPIO DE SANTA ROSA DO NORTE"),
                         QStringLiteral("PRAÇA DA MATRIZ, 100"), QStringLiteral("05.132.874/0001-16"), pdf);
    QVERIFY(QFileInfo(pdf).size() > 0);
    // Reading the report's text needs this outside tool. Where it is missing the test ends as
    // skipped, after the PDF has been checked for size.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    QProcess p;
    p.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY(texto.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO TELMIR")));
    QVERIFY(texto.contains(QStringLiteral("Exercício: 2020")));
    QCOMPARE(texto.count(QStringLiteral("TIPO: ")), 2);
    QVERIFY(texto.contains(QStringLiteral("ERRO:Ação – sem programa")));
}

// campo is an index used twice, into valores to place the text and into nomes to read it back, so
// both arrays must keep this order.
void TstUdmGeral::logComCaracteresForaDoXml_data()
{
    QTest::addColumn<int>("campo"); // 0 TIPO, 1 ID, 2 ERRO, 3 SOLUCAO
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("controle no erro") << 2 << QStringLiteral("FORNECEDOR NÃO CADASTRADO [ENTIDADE\u0001 X]")
                                      << QStringLiteral("FORNECEDOR NÃO CADASTRADO [ENTIDADE X]");
    QTest::newRow("controle na chave") << 1 << QStringLiteral("05.132\u001F.874") << QStringLiteral("05.132.874");
    // The escape takes exactly four hexadecimal digits, so the B and the C after the two codes are
    // letters of the text. XML allows neither U+FFFE nor U+FFFF, and "ABC" is left.
    QTest::newRow("não caractere na solução") << 3 << QStringLiteral("A\uFFFEB\uFFFFC") << QStringLiteral("ABC");
    // The lone half of a surrogate pair is added as a QChar and must go, while the full pair of
    // U+1F600 in the next row must stay. A surrogate has to be judged together with its neighbour.
    QTest::newRow("substituto sozinho no tipo") << 0 << QStringLiteral("TIPO") + QChar(0xD800) + QStringLiteral("X")
                                                << QStringLiteral("TIPOX");
    // what XML carries stays: line ends, tabs, characters beyond the basic plane
    QTest::newRow("texto que o XML leva") << 2 << QStringLiteral("A\tB\r\nC \U0001F600")
                                          << QStringLiteral("A\tB\r\nC \U0001F600");
}

void TstUdmGeral::logComCaracteresForaDoXml()
{
    QFETCH(int, campo);
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    m_geral->esvaziaLogErros();
    m_geral->ComErro = false;
    QStringList valores{QStringLiteral("FORNECEDORES"), QStringLiteral("05.132.874"), QStringLiteral("ERRO"),
                        QStringLiteral("SOLUCAO")};
    valores[campo] = texto;
    m_geral->ESCREVE_ERRO(10, valores[0], valores[1], valores[2], valores[3]);
    QVERIFY(m_geral->ComErro);
    // the log is saved and read back, without what XML cannot carry
    m_geral->salvaLogErros();
    TudmGeral outro;
    outro.carregaLogErros();
    QCOMPARE(outro.cdsXML_Erros->quantidade(), 1);
    outro.cdsXML_Erros->primeiro();
    const char* nomes[] = {"TIPO", "ID", "ERRO", "SOLUCAO"};
    QCOMPARE(outro.cdsXML_Erros->campo(QString::fromLatin1(nomes[campo])).texto(), esperado);
}

void TstUdmGeral::devolveReceita()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    Tdm modulo;
    dm = &modulo;
    modulo.DataModuleCreate();
    QCOMPARE(m_geral->DEVOLVE_RECEITA(QStringLiteral("111801110000")), QStringLiteral("11180110"));
    QCOMPARE(m_geral->DEVOLVE_RECEITA(QStringLiteral("9517180121")), QStringLiteral("9517180120"));
    QCOMPARE(m_geral->DEVOLVE_RECEITA(QStringLiteral("999")), QString());
    QCOMPARE(m_geral->DEVOLVE_RECEITA(QStringLiteral("  ")), QString());
    // the table stays loaded: a code mapped twice is seen only by a new run state
    modulo.Conexao->executar(QStringLiteral(
        "INSERT INTO RECORC_DEDUCOES (CODIGO, CODRE, COD_TCE) VALUES (2, '1.7.2.8.01.1.1.00.00', '95.1.7.1.8.01.2.1')"));
    // Without its dots the code just inserted is 9517180121, so that code now has two targets.
    // m_geral answers from the table it loaded earlier; novo loads it afresh, finds both and
    // returns an empty string instead of picking one.
    QCOMPARE(m_geral->DEVOLVE_RECEITA(QStringLiteral("9517180121")), QStringLiteral("9517180120"));
    TudmGeral novo;
    QCOMPARE(novo.DEVOLVE_RECEITA(QStringLiteral("9517180121")), QString());
    // the journal's checks on the demo, then broken on purpose
    QVERIFY(m_geral->VerificaRP());
    QVERIFY(m_geral->VerificaContas());
    modulo.Conexao->executar(QStringLiteral("UPDATE CONDIA_TCE SET CONTA_TIPO = '9' WHERE CONTA IS NOT NULL"));
    QVERIFY(!m_geral->VerificaContas());

    // the XML store keeps the packet under the upper-cased name and marks the file
    const QString arquivoXml = m_pasta.filePath(QStringLiteral("Erros_Jan.xml"));
    QFile(arquivoXml).open(QIODevice::WriteOnly);
    m_geral->ESCREVE_ERRO(1, QStringLiteral("ORÇAMENTO"), QStringLiteral("X"), QStringLiteral("e"), QStringLiteral("s"));
    // The file on disk is empty while the dataset has one row. The packet read back below has that
    // one row, so what is stored comes from the dataset; the file is just renamed, keeping its own
    // letter case.
    m_geral->SAVE_XML_DB_VAZIO(m_geral->cdsXML_Erros, arquivoXml);
    QVERIFY(!QFileInfo::exists(arquivoXml));
    QVERIFY(QFileInfo::exists(m_pasta.filePath(QStringLiteral("_IMPORTADO_Erros_Jan.xml"))));
    const PacoteDados guardado = modulo.Conexao->consultar(
        QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'ERROS_JAN.XML'"));
    QCOMPARE(guardado.linhas.size(), 1);
    const PacoteDados lido = pacoteDeXml(guardado.linhas.first().first().toByteArray());
    QCOMPARE(lido.linhas.size(), 1);

    // the report header's entity: from TABEMPRESA when MNOME is "T"
    QCOMPARE(m_geral->Retorna_Entidade(QStringLiteral("NOME"), QStringLiteral("2")),
             QStringLiteral("CÂMARA MUNICIPAL DE SANTA ROSA DO NORTE"));
    QCOMPARE(m_geral->Retorna_Entidade(QStringLiteral("CNPJ"), QStringLiteral("2")), QStringLiteral("05.987.321/0001-45"));
    modulo.Conexao->executar(QStringLiteral("UPDATE TABEMPRESA SET MNOME = 'N' WHERE EMPRESA = 2"));
    QCOMPARE(m_geral->Retorna_Entidade(QStringLiteral("NOME"), QStringLiteral("2")),
             QStringLiteral("MUNICIPIO DE SANTA ROSA DO NORTE"));
    QCOMPARE(m_geral->Retorna_Entidade(QStringLiteral("CNPJ"), QStringLiteral("2")), QString());
    QCOMPARE(m_geral->Retorna_Entidade(QStringLiteral("CIDADE"), QStringLiteral("2")), QStringLiteral("SANTA ROSA DO NORTE"));
    QCOMPARE(m_geral->Retorna_Entidade(QStringLiteral("OUTRO"), QStringLiteral("2")), QString());
    dm = nullptr;
}

void TstUdmGeral::unidadeDuplicada()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    Tdm modulo;
    dm = &modulo;
    modulo.DataModuleCreate();
    TdmXML xml(nullptr, modulo.Conexao);
    // The store made by init was not given this connection, so a local one takes its place. The
    // pointer goes back to m_xml at the end, because xml dies with the function.
    dmXML = &xml;
    m_geral->mexer = QStringLiteral("2020");
    m_geral->destinoRelatorios = DestinoRelatorio::Pdf;
    m_geral->pastaRelatorios = m_pasta.path();
    const QList<int> todas{1, 2, 3};
    QVERIFY(!m_geral->UNIDADE_ORCAMENTARIA_DUPLICADA(todas, true));
    QVERIFY(d.pedidos().isEmpty());

    // the chamber's budget record on the prefecture's unit
    modulo.Conexao->executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, CODLO) VALUES (777, 2, 'N', '020100')"));
    QVERIFY(m_geral->UNIDADE_ORCAMENTARIA_DUPLICADA(todas, true));
    QCOMPARE(d.pedidos().size(), 1);
    QVERIFY(d.pedidos()[0].texto.startsWith(QStringLiteral("Existem Unidade Orçamentárias Duplicadas,\r")));
    QVERIFY(QFileInfo(m_pasta.filePath(QStringLiteral("RelUNIDADE.pdf"))).size() > 0);
    QVERIFY(QFileInfo(m_pasta.filePath(QStringLiteral("RelFICHA.pdf"))).size() > 0);
    QVERIFY(!xml.cdsUNIDADE_REL->filtrado());

    // narrowed to the prefecture's unit, to the prefecture alone or to the
    // chamber alone nothing is duplicated
    const struct {
        // The added record puts entity 2 on a unit of entity 1, so the clash shows only in a run
        // that takes in both. {1, 3}, {1} and {2} each hold one side of it.
        QList<int> empresas;
        bool consolidado;
    } restritas[] = {{{1, 3}, true}, {{1}, false}, {{2}, false}};
    for (const auto& r : restritas) {
        d.limpar();
        QVERIFY(!m_geral->UNIDADE_ORCAMENTARIA_DUPLICADA(r.empresas, r.consolidado));
        QVERIFY(d.pedidos().isEmpty());
    }
    dmXML = m_xml.get();
    dm = nullptr;
}

QTEST_MAIN(TstUdmGeral)

void TstUdmGeral::defineExecucao_data()
{
    QTest::addColumn<int>("mes");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QList<int>>("empresas");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("linhaMes");
    QTest::newRow("uma entidade") << 3 << false << QList<int>{1}
                                  << " AND (TABEMPRESA.EMPRESA = 0 OR TABEMPRESA.EMPRESA = :EMPRESA_0)"
                                  << "03 - Março";
    // One placeholder per entity, in list order. The number in its name is the position and not
    // the entity's code: in the row above, entity 1 is bound to :EMPRESA_0.
    QTest::newRow("consolidado") << 13 << true << QList<int>{0, 1, 2}
                                 << " AND (TABEMPRESA.EMPRESA IN (:EMPRESA_0, :EMPRESA_1, :EMPRESA_2)"
                                    " OR TABEMPRESA.EMPRESA IS NULL)"
                                 << "13 - Movimento 13";
    // An empty list becomes IN (NULL), which is valid SQL and matches no row, where IN () would be
    // an error. What remains are the rows without an entity.
    QTest::newRow("unidade sem entidades") << 14 << true << QList<int>{}
                                           << " AND (TABEMPRESA.EMPRESA IN (NULL) OR TABEMPRESA.EMPRESA IS NULL)"
                                           << "14 - Movimento 14";
}

void TstUdmGeral::defineExecucao()
{
    QFETCH(int, mes);
    QFETCH(bool, consolidado);
    QFETCH(QList<int>, empresas);
    Execucao e;
    e.mes = mes;
    e.inicio = QDate(2020, 12, 31);
    e.fim = QDate(2020, 12, 31);
    e.consolidado = consolidado;
    e.empresas = empresas;
    m_geral->defineExecucao(e);
    // the condition the queries bind, and the month as the screen's row
    QTEST(m_geral->FILTRO_EMPRESA, "filtro");
    QCOMPARE(m_geral->FILTRO_EMPRESA, e.filtroEmpresa());
    QTEST(m_geral->cboMesTELMIR, "linhaMes");
    QCOMPARE(m_geral->sDtIni, QStringLiteral("'31.12.2020'"));
}

#include "tst_udmgeral.moc"
