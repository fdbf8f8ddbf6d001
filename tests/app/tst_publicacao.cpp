// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "bancoteste.h"
#include "basedados.h"
#include "cadastrosteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "ecripto.h"
#include "excecoes.h"
#include "pacotedados.h"
#include "publicacaoweb.h"
#include "trataerros.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {
// the user code this run is started with (second argument)
const char* const codigoUsuario = "0042";

// Returns the first cell of the first row as a number. An empty result also gives 0, because
// value(0) falls back to a default-made row and cell instead of failing, so a check for 0 needs a
// query that does return a count.
int contaLinhas(const QString& sql, const Parametros& p = {})
{
    return dm->Conexao->consultar(sql, p).linhas.value(0).value(0).toInt();
}

// Stands in for a scrambler in the permission tests. It is its own inverse: "0042" becomes "2400",
// and "2400" becomes "0042" again, so one function can serve for both directions.
QString invertido(const QString& s)
{
    QString r = s;
    std::reverse(r.begin(), r.end());
    return r;
}

// Creates the file or empties an existing one before writing, which lets a test call it twice on
// one path to change the content. The file is closed when f goes out of scope, so the bytes are on
// disk before the caller goes on. A failed QVERIFY leaves this helper only, not the test that
// called it.
void gravaArquivo(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

/// Makes the database refuse what stores a name or a report code: "linha"
/// refuses the row itself (a trigger on its insert), "confirmacao" the commit
/// of a transaction that holds it.
void recusaLinha(teste::ObjetosTeste& objetos, const QString& recusa, const QString& tabela, const QString& condicao)
{
    // The exception must exist before either trigger, since both raise it by name. Its text,
    // "linha recusada", is what relatorioWebRecusado later looks for in the message shown to the
    // user. Each object is registered together with the statement that drops it.
    objetos.criar(QStringLiteral("CREATE EXCEPTION E_TESTE_LINHA 'linha recusada'"),
                  QStringLiteral("DROP EXCEPTION E_TESTE_LINHA"));
    // The condition has to start with a column name and compare that one column. The row trigger
    // puts NEW. in front of it, giving for example NEW.NOMEARQUIVO = 'LOTE.XML', while the commit
    // trigger uses the same text as a plain WHERE clause. Any value of recusa other than "linha"
    // selects the commit trigger.
    if (recusa == QStringLiteral("linha"))
        objetos.criar(QStringLiteral("CREATE TRIGGER T_TESTE_LINHA FOR %1 ACTIVE BEFORE INSERT OR UPDATE POSITION 0 AS "
                                     "BEGIN IF (NEW.%2) THEN EXCEPTION E_TESTE_LINHA; END")
                          .arg(tabela, condicao),
                      QStringLiteral("DROP TRIGGER T_TESTE_LINHA"));
    else
        objetos.criar(QStringLiteral("CREATE TRIGGER T_TESTE_LINHA ACTIVE ON TRANSACTION COMMIT POSITION 0 AS BEGIN "
                                     "IF (EXISTS(SELECT 1 FROM %1 WHERE %2)) THEN EXCEPTION E_TESTE_LINHA; END")
                          .arg(tabela, condicao),
                      QStringLiteral("DROP TRIGGER T_TESTE_LINHA"));
}

/// The store's rows of a name, as another user sees them.
int linhasVistasPorOutro(const QString& nome)
{
    // A second connection to the same database has its own transaction, so work not yet committed
    // on dm->Conexao stays invisible to it. Counting through dm->Conexao itself would show the row
    // too early and prove nothing about the commit.
    Conexao outro;
    outro.setDatabase(dm->Conexao->database());
    return outro
        .consultar(QStringLiteral("select count(*) from XMLFORFILES where NOMEARQUIVO = :NOME"),
                   {{QStringLiteral("NOME"), nome}})
        .linhas.value(0)
        .value(0)
        .toInt();
}

// Builds an open dataset with the single text field NOME and one posted row for each name, in the
// order given. An empty list gives an open dataset that has its field but no rows, which is the
// case guardaDataSetVazio needs. The dataset belongs to dono, so callers can use the result inline
// without deleting it.
ClientDataSet* dataSetEmMemoria(QObject* dono, const QStringList& nomes)
{
    auto* ds = new ClientDataSet(dono);
    CampoDef c;
    c.nome = QStringLiteral("NOME");
    c.tamanho = 40;
    // The field has to be defined before criarDataSet, which makes the dataset from the
    // definitions, and rows can be added only after that.
    ds->definirCampos({c});
    ds->criarDataSet();
    for (const QString& n : nomes) {
        ds->acrescentar();
        ds->setCampo(QStringLiteral("NOME"), n);
        ds->postar();
    }
    return ds;
}
} // namespace

// Exercises the storing of XML packets in XMLFORFILES and the publishing of reports in
// TAB_TRANSP_WEB against a test database. Qt Test runs the private slots in declaration order,
// calling a slot once for each row of its _data partner. The slots share the global dm, the
// installation and one temporary folder; cleanup empties the tables between them but leaves the
// folder's files, so a test that reuses a name must first remove what an earlier row left.
class TstPublicacao : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void guardaDataSetVazio();
    void guardaECarrega();
    void arquivoDoDiscoEntraNoBanco();
    void apagaDoBanco();
    void recentes();
    void parametro_data();
    void parametro();
    void relatorioWeb();
    void relatorioWebSemPeriodoCasa();
    void relatorioWebErro();
    void relatorioWebImpresso();
    void permissao_data();
    void permissao();
    void salvaWebPergunta();
    void arquivoRecusadoFicaNoDisco_data();
    void arquivoRecusadoFicaNoDisco();
    void renomeadoSoDepoisDaConfirmacao_data();
    void renomeadoSoDepoisDaConfirmacao();
    void arquivoRuimNaoSubstituiGuardado_data();
    void arquivoRuimNaoSubstituiGuardado();
    void relatorioWebRecusado_data();
    void relatorioWebRecusado();
    void permissaoEmBytes_data();
    void permissaoEmBytes();
    void relatorioImpressoNaPastaTemporaria_data();
    void relatorioImpressoNaPastaTemporaria();

private:
    // Held by pointer so that it can be made in initTestCase and destroyed in cleanupTestCase, at
    // a chosen point relative to dm.
    std::unique_ptr<InstalacaoTeste> m_inst;
    // Lives as long as the test object and is not emptied between tests, so files and _IMPORTADO_
    // copies from one data row are still there for the next.
    QTemporaryDir m_pasta;
};

// The installation is made before the data module and outlives it. The 2020 given here is also the
// year that salvaWebPergunta expects in the published row and in the report header.
void TstPublicacao::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    dm = new Tdm;
    dm->DataModuleCreate();
}

void TstPublicacao::cleanupTestCase()
{
    // Reverse order of initTestCase: the data module goes first, while the installation it was
    // created in still exists. Clearing dm keeps the global from pointing at a deleted object.
    delete dm;
    dm = nullptr;
    m_inst.reset();
}

// Qt Test calls this after each test function and after each data row, also when one failed. It
// undoes the global state that would leak into the next case: the scrambler pair, the developer
// variable and the rows of three tables. CADCLI and CONFIG_QURM are not restored, so tests that
// depend on values there set them themselves.
void TstPublicacao::cleanup()
{
    defineEmbaralhadorPermissao({});
    qunsetenv("NORVA_MODO_DESENVOLVEDOR");
    dm->Conexao->executar(QStringLiteral("delete from XMLFORFILES"));
    dm->Conexao->executar(QStringLiteral("delete from TAB_TRANSP_WEB"));
    dm->Conexao->executar(QStringLiteral("delete from SENHA"));
}

void TstPublicacao::guardaDataSetVazio()
{
    const QString arquivo = m_pasta.filePath(QStringLiteral("Vazio.xml"));
    // This content is not a packet. The test still passes with it because both calls below take
    // their data from the dataset, and the file on disk only shows whether it was renamed.
    gravaArquivo(arquivo, "<x/>");
    QObject dono;
    ClientDataSet* ds = dataSetEmMemoria(&dono, {});
    // nothing to store: the store and the disk stay as they were
    dm->SAVE_XML_DB(ds, arquivo);
    // SAVE_XML_DB treats a dataset without rows as nothing to do, so neither a row is written nor
    // the file renamed.
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from XMLFORFILES")), 0);
    QVERIFY(QFile::exists(arquivo));
    // the empty packet is stored all the same by the other method
    dm->SAVE_XML_DB_VAZIO(ds, arquivo);
    // The key in the store is the file name without its folder and in upper case: a path ending in
    // Vazio.xml is stored as VAZIO.XML. The renamed file, in contrast, keeps the original case
    // after its prefix.
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from XMLFORFILES where NOMEARQUIVO = 'VAZIO.XML'")), 1);
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY(QFile::exists(m_pasta.filePath(QStringLiteral("_IMPORTADO_Vazio.xml"))));
    ClientDataSet lido;
    // The file no longer stands under this path, so the packet comes from the store. An empty
    // packet still carries its field definitions, hence the dataset opens with NOME and no rows.
    dm->LOAD_XML_DB(&lido, arquivo);
    QVERIFY(lido.ativo());
    QCOMPARE(lido.quantidade(), 0);
    QVERIFY(lido.temCampo(QStringLiteral("NOME")));
}

void TstPublicacao::guardaECarrega()
{
    // a name with a quote: it travels as a parameter
    const QString arquivo = m_pasta.filePath(QStringLiteral("d'oeste.xml"));
    QObject dono;
    ClientDataSet* ds = dataSetEmMemoria(&dono, {QStringLiteral("SANT'ANA"), QStringLiteral("\"ASPAS\"")});
    dm->SAVE_XML_DB(ds, arquivo);
    // Storing also settles the dataset's change log: the rows just posted no longer count as
    // pending.
    QCOMPARE(ds->alteracoesPendentes(), 0);
    QVERIFY(!QFile::exists(arquivo)); // never on disk: nothing to rename
    QVERIFY(dm->XML_DB_EXISTE(arquivo));
    // Another folder and another case still find the row, since only the upper-case file name
    // takes part in the lookup. Two files of the same name in different folders therefore share
    // one stored packet.
    QVERIFY(dm->XML_DB_EXISTE(QStringLiteral("/outra/pasta/D'OESTE.XML")));

    // storing again replaces the stored packet
    ds->acrescentar();
    ds->setCampo(QStringLiteral("NOME"), QStringLiteral("TERCEIRO"));
    ds->postar();
    dm->SAVE_XML_DB(ds, arquivo);
    // The second save uses the same key, so the count stays at 1 instead of rising to 2, and the
    // packet now holds the two earlier rows plus TERCEIRO.
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from XMLFORFILES")), 1);

    ClientDataSet lido;
    dm->LOAD_XML_DB(&lido, arquivo);
    QCOMPARE(lido.quantidade(), 3);
    QStringList nomes;
    for (lido.primeiro(); !lido.eof(); lido.proximo())
        nomes << lido.campo(QStringLiteral("NOME")).texto();
    // Quotes of both kinds come back unchanged, and the rows keep the order in which they were
    // added.
    QCOMPARE(nomes, (QStringList{QStringLiteral("SANT'ANA"), QStringLiteral("\"ASPAS\""), QStringLiteral("TERCEIRO")}));

    // a name never stored leaves the dataset alone
    ClientDataSet nada;
    dm->LOAD_XML_DB(&nada, m_pasta.filePath(QStringLiteral("nunca.xml")));
    // LOAD_XML_DB neither raises nor opens the dataset when the name is in neither place, so
    // ativo() is how a caller can tell that nothing was loaded.
    QVERIFY(!nada.ativo());
    QVERIFY(!dm->XML_DB_EXISTE(m_pasta.filePath(QStringLiteral("nunca.xml"))));
}

void TstPublicacao::arquivoDoDiscoEntraNoBanco()
{
    QObject dono;
    PacoteDados p = dataSetEmMemoria(&dono, {QStringLiteral("DO DISCO")})->pacote();
    const QString arquivo = m_pasta.filePath(QStringLiteral("Disco.xml"));
    gravaArquivo(arquivo, pacoteParaXml(p));
    ClientDataSet lido;
    dm->LOAD_XML_DB(&lido, arquivo);
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY(QFile::exists(m_pasta.filePath(QStringLiteral("_IMPORTADO_Disco.xml"))));
    QCOMPARE(lido.quantidade(), 1);
    QCOMPARE(lido.campo(QStringLiteral("NOME")).texto(), QStringLiteral("DO DISCO"));

    // the bytes stored are the file's own, as read
    const QString outro = m_pasta.filePath(QStringLiteral("Outro.xml"));
    // Kept in a variable so that the stored column can be compared byte for byte. Comparing loaded
    // datasets would not notice if the packet had been parsed and written out anew.
    const QByteArray bytes = pacoteParaXml(dataSetEmMemoria(&dono, {QStringLiteral("OUTRO")})->pacote());
    gravaArquivo(outro, bytes);
    QVERIFY(dm->XML_DB_EXISTE(outro));
    QVERIFY(!QFile::exists(outro));
    QCOMPARE(dm->Conexao
                 ->consultar(QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = 'OUTRO.XML'"))
                 .linhas[0][0]
                 .toByteArray(),
             bytes);
}

void TstPublicacao::apagaDoBanco()
{
    QObject dono;
    dm->SAVE_XML_DB(dataSetEmMemoria(&dono, {QStringLiteral("A")}), QStringLiteral("apagar.xml"));
    QVERIFY(dm->XML_DB_EXISTE(QStringLiteral("apagar.xml")));
    // The folder and the case differ from those used when saving, and the row is still found, as
    // both names come down to APAGAR.XML.
    QVERIFY(dm->XML_DB_DELETE(QStringLiteral("c:/qualquer/Apagar.xml")));
    QVERIFY(!dm->XML_DB_EXISTE(QStringLiteral("apagar.xml")));
    // Deleting a name that was never stored also returns true, so the result does not tell whether
    // a row existed.
    QVERIFY(dm->XML_DB_DELETE(QStringLiteral("nao-existe.xml")));
}

// The recent-files list holds one entry per path, the latest at the end. Adding MARÇO, ABRIL and
// MARÇO again leaves ABRIL, MARÇO: the repeated path moves to the end with a new time instead of
// appearing twice.
void TstPublicacao::recentes()
{
    const QString arquivo = CaminhoPorCodigo(QStringLiteral("D")) + QStringLiteral("ARQMIRTEKRECENTE.XML");
    // The list lives outside the temporary folder, so entries of an earlier run have to be removed
    // or the count of 2 would not hold.
    QFile::remove(arquivo);
    dm->XML_RECENTES(QStringLiteral("C:\\QURM\\MARÇO.XML"));
    dm->XML_RECENTES(QStringLiteral("C:\\QURM\\ABRIL.XML"));
    // The stored time has no milliseconds, so it can lie before the moment of the call. A call at
    // 10:00:05.700 is stored as 10:00:05.000, which is earlier than the call itself but still
    // later than the limit of 10:00:04.700 taken here.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    dm->XML_RECENTES(QStringLiteral("C:\\QURM\\MARÇO.XML"));
    QVERIFY(QFile::exists(arquivo));
    ClientDataSet ds;
    ds.carregarArquivo(arquivo);
    QCOMPARE(ds.quantidade(), 2);
    QStringList nomes;
    for (ds.primeiro(); !ds.eof(); ds.proximo())
        nomes << ds.campo(QStringLiteral("ARQUIVO")).texto();
    QCOMPARE(nomes, (QStringList{QStringLiteral("C:\\QURM\\ABRIL.XML"), QStringLiteral("C:\\QURM\\MARÇO.XML")}));
    ds.ultimo();
    const QDateTime quando = ds.campo(QStringLiteral("DATAHORA")).dataHora();
    QVERIFY(quando >= antes);
    QCOMPARE(quando.time().msec(), 0);

    // the last row goes as well as any other
    dm->XML_RECENTES(QStringLiteral("C:\\QURM\\MARÇO.XML"));
    ClientDataSet denovo;
    denovo.carregarArquivo(arquivo);
    // Here the repeated path is already the last row, a case apart from the one above, where it
    // was the first. The list must neither lose it nor grow to 3.
    QCOMPARE(denovo.quantidade(), 2);
}

void TstPublicacao::parametro_data()
{
    QTest::addColumn<QString>("modulo");
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("existe") << QStringLiteral("CONTAS") << QStringLiteral("HABIL_FONRO") << QStringLiteral("N");
    QTest::newRow("nao existe") << QStringLiteral("CONTAS") << QStringLiteral("NAO_HA") << QString();
    // If the values were pasted into the SQL text, the quote would end the literal and the OR part
    // could match other rows. As parameters they are plain text that matches nothing, so the
    // answer is empty.
    QTest::newRow("aspas no valor pedido") << QStringLiteral("CON'TAS") << QStringLiteral("X' OR '1'='1")
                                           << QString();
    // The value is written with two blanks on each side and expected without them, while the
    // blanks between the words stay.
    QTest::newRow("valor com brancos") << QStringLiteral("NORVA") << QStringLiteral("ESPACOS")
                                       << QStringLiteral("VALOR COM BRANCOS");
}

void TstPublicacao::parametro()
{
    QFETCH(QString, modulo);
    QFETCH(QString, parametro);
    QFETCH(QString, esperado);
    // Runs before each data row, so it must work whether or not the parameter exists. With
    // matching (MODULO, PARAMETRO) it updates the existing row instead of adding a second one.
    dm->Conexao->executar(QStringLiteral("update or insert into CONFIG_QURM (MODULO, PARAMETRO, VALOR) "
                                         "values ('NORVA', 'ESPACOS', '  VALOR COM BRANCOS  ') matching (MODULO, PARAMETRO)"));
    QCOMPARE(dm->RETORNA_PARAMETRO(modulo, parametro), esperado);
    // The lookup leaves its dataset closed, also when the parameter was not found.
    QVERIFY(!dm->CdsConfig_QURM()->ativo());
}

// Publishing twice with the same year, entity, group, subgroup, report code and period updates one
// row, and a different period adds another. The title is not part of that identity: it changes
// from the quoted text to "Balanço Novo" without creating a row. Quotes in the code and the title
// show that both reach the database intact.
void TstPublicacao::relatorioWeb()
{
    DialogosRoteirizados d;
    const QString pdf = m_pasta.filePath(QStringLiteral("balanco.pdf"));
    gravaArquivo(pdf, "%PDF-1 primeiro");
    QVERIFY(SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                              QStringLiteral("BALANÇOS"), QStringLiteral("BAL'01"), QStringLiteral("Balanço \"Geral\""),
                              QStringLiteral("01/2020"), pdf, nullptr, dm->DSTABWEB(), QStringLiteral("3")));
    gravaArquivo(pdf, "%PDF-1 segundo");
    // This call leaves out the last argument, the item. The row keeps the "3" of the first call,
    // so an omitted item does not erase a stored one.
    QVERIFY(SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                              QStringLiteral("BALANÇOS"), QStringLiteral("BAL'01"), QStringLiteral("Balanço Novo"),
                              QStringLiteral("01/2020"), pdf, nullptr, dm->DSTABWEB()));
    QVERIFY(d.textos().isEmpty());
    const PacoteDados p = dm->Conexao->consultar(
        QStringLiteral("select CODIGO, RELATORIO, PDF, ITEM, PERIODO, ENTIDADE, CODIGOREL from TAB_TRANSP_WEB"));
    QCOMPARE(p.linhas.size(), 1);
    // The caller gives no CODIGO, so a positive value shows that the row received a number while
    // being stored.
    QVERIFY(p.linhas[0][0].toInt() > 0);
    QCOMPARE(p.linhas[0][1].toString(), QStringLiteral("Balanço Novo"));
    QCOMPARE(p.linhas[0][2].toByteArray(), QByteArray("%PDF-1 segundo"));
    QCOMPARE(p.linhas[0][3].toString(), QStringLiteral("3"));
    QCOMPARE(p.linhas[0][4].toString(), QStringLiteral("01/2020"));
    QCOMPARE(p.linhas[0][5].toInt(), 1);
    QCOMPARE(p.linhas[0][6].toString(), QStringLiteral("BAL'01"));
    QVERIFY(QFile::exists(pdf)); // a file given by the caller is kept

    // another period is another row
    QVERIFY(SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                              QStringLiteral("BALANÇOS"), QStringLiteral("BAL'01"), QStringLiteral("Balanço"),
                              QStringLiteral("02/2020"), pdf, nullptr, dm->DSTABWEB()));
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from TAB_TRANSP_WEB")), 2);
}

// A row without a period is taken over by a publication that has one, provided the other
// identifying values agree. The row inserted here has PERIODO null; publishing for "1º
// QUADRIMESTRE" fills in that period, the title and the PDF, and the count stays at 1.
void TstPublicacao::relatorioWebSemPeriodoCasa()
{
    dm->Conexao->executar(QStringLiteral(
        "insert into TAB_TRANSP_WEB (CODIGO, EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, RELATORIO, CODIGOREL) "
        "values (0, '2020', 2, 'PRESTACAO', 'LRF', 'Antigo', 'RGF')"));
    const QString pdf = m_pasta.filePath(QStringLiteral("rgf.pdf"));
    gravaArquivo(pdf, "%PDF rgf");
    DialogosRoteirizados d;
    QVERIFY(SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("2"), QStringLiteral("PRESTACAO"),
                              QStringLiteral("LRF"), QStringLiteral("RGF"), QStringLiteral("Gestão Fiscal"),
                              QStringLiteral("1º QUADRIMESTRE"), pdf, nullptr, dm->DSTABWEB()));
    const PacoteDados p =
        dm->Conexao->consultar(QStringLiteral("select RELATORIO, PERIODO, PDF from TAB_TRANSP_WEB"));
    QCOMPARE(p.linhas.size(), 1);
    QCOMPARE(p.linhas[0][0].toString(), QStringLiteral("Gestão Fiscal"));
    QCOMPARE(p.linhas[0][1].toString(), QStringLiteral("1º QUADRIMESTRE"));
    QCOMPARE(p.linhas[0][2].toByteArray(), QByteArray("%PDF rgf"));
}

// Two cases that look alike end differently. With neither a file name nor a document the call
// returns false and shows an error; with the name of a file that does not exist it returns true,
// shows nothing and stores nothing. A true result therefore does not prove that a row was written.
void TstPublicacao::relatorioWebErro()
{
    DialogosRoteirizados d;
    // no file and no report to print
    QVERIFY(!SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                               QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QString(), QString(),
                               nullptr, dm->DSTABWEB()));
    QCOMPARE(d.textos().size(), 1);
    QVERIFY(d.textos().first().startsWith(QStringLiteral("O seguinte erro ocorreu:")));
    // a file that is not there stores nothing and is no error
    d.limpar();
    QVERIFY(SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                              QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z"), QString(),
                              m_pasta.filePath(QStringLiteral("sumiu.pdf")), nullptr, dm->DSTABWEB()));
    QVERIFY(d.textos().isEmpty());
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from TAB_TRANSP_WEB")), 0);
}

// With an empty file name and a document, the report is printed to a PDF first and its bytes are
// stored. Only the leading %PDF is compared, since the rest of a printed PDF is not fixed text.
void TstPublicacao::relatorioWebImpresso()
{
    DialogosRoteirizados d;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Demonstrativo da Receita"));
    QVERIFY(SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                              QStringLiteral("RREO"), QStringLiteral("RREO1"), QStringLiteral("Anexo 1"),
                              QStringLiteral("6º BIMESTRE"), QString(), &doc, dm->DSTABWEB()));
    QVERIFY(d.textos().isEmpty());
    const QByteArray pdf = dm->Conexao->consultar(QStringLiteral("select PDF from TAB_TRANSP_WEB")).linhas[0][0].toByteArray();
    QVERIFY(pdf.startsWith("%PDF"));
    // the file printed here is deleted afterwards
    QVERIFY(!QFile::exists(QCoreApplication::applicationFilePath() + QStringLiteral("RREO1.PDF")));
}

void TstPublicacao::permissao_data()
{
    QTest::addColumn<QString>("transpWeb");
    QTest::addColumn<bool>("comEmbaralhador");
    QTest::addColumn<QString>("permissao");
    QTest::addColumn<bool>("modoDesenvolvedor");
    QTest::addColumn<bool>("esperado");
    // Character 20, index 19, decides whether a user may publish. The two strings are opposites at
    // each position, so a check that read a neighbouring character would give the wrong answer in
    // both rows.
    const QString pode = QString(19, QLatin1Char('N')) + QStringLiteral("SN");
    const QString naoPode = QString(19, QLatin1Char('S')) + QStringLiteral("NS");
    QTest::newRow("entidade e usuario publicam") << "S" << true << pode << false << true;
    QTest::newRow("usuario sem permissao") << "S" << true << naoPode << false << false;
    // All four characters are S, but there is no character 20. A string that is too short means no
    // permission and must not be read past its end.
    QTest::newRow("permissao curta") << "S" << true << QStringLiteral("SSSS") << false << false;
    QTest::newRow("entidade nao publica") << "N" << true << pode << false << false;
    // An empty permission makes the test insert no SENHA row at all, so this is a user missing
    // from the table, not one with an empty string.
    QTest::newRow("usuario desconhecido") << "S" << true << QString() << false << false;
    QTest::newRow("sem embaralhador") << "S" << false << pode << false << false;
    // Developer mode wins over the rest: the entity does not publish, there is no scrambler and no
    // user row, and the answer is still yes.
    QTest::newRow("modo desenvolvedor") << "N" << false << QString() << true << true;
}

void TstPublicacao::permissao()
{
    QFETCH(QString, transpWeb);
    QFETCH(bool, comEmbaralhador);
    QFETCH(QString, permissao);
    QFETCH(bool, modoDesenvolvedor);
    QFETCH(bool, esperado);
    // There is no WHERE clause, so each entity in CADCLI gets the value and it does not matter
    // which one the check reads.
    dm->Conexao->executar(QStringLiteral("update CADCLI set TRANSP_WEB = :T"), {{QStringLiteral("T"), transpWeb}});
    // The same function fills both places of the pair, which works because reversing twice gives
    // the original text. Without this call the pair stays empty, as cleanup left it.
    if (comEmbaralhador)
        defineEmbaralhadorPermissao({invertido, invertido});
    // The code and the permission are both stored scrambled: user 0042 is the row with CODIGO
    // 2400. A row with the plain code would not be found.
    if (!permissao.isEmpty())
        dm->Conexao->executar(QStringLiteral("insert into SENHA (CODIGO, NOME, PERMISSAO) values (:C, 'CONTADOR', :P)"),
                              {{QStringLiteral("C"), invertido(QString::fromLatin1(codigoUsuario))},
                               {QStringLiteral("P"), invertido(permissao)}});
    // The variable holds the user code itself and not a mere flag. It is the code main gives the
    // application as its second argument.
    if (modoDesenvolvedor)
        qputenv("NORVA_MODO_DESENVOLVEDOR", codigoUsuario);
    QCOMPARE(PodePublicarWeb(dm->Conexao), esperado);
}

void TstPublicacao::salvaWebPergunta()
{
    // Uses developer mode so that the test needs no SENHA row or scrambler and can look at the
    // question and its answers alone.
    qputenv("NORVA_MODO_DESENVOLVEDOR", codigoUsuario);
    const QString pdf = m_pasta.filePath(QStringLiteral("web.pdf"));
    gravaArquivo(pdf, "%PDF web");
    {
        // Each half has its own dialog recorder in its own block, so the requests counted in one
        // do not include those of the other.
        DialogosRoteirizados d; // no answer given: the default button, No
        dm->SALVA_WEB(QStringLiteral("LRF"), QStringLiteral("RGF"), QStringLiteral("Gestão Fiscal"), QString(), pdf);
        QCOMPARE(d.pedidos().size(), 1);
        QCOMPARE(d.pedidos().first().titulo, QStringLiteral("PUBLICAR WEB ?"));
        QCOMPARE(d.pedidos().first().texto,
                 QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?"));
        QCOMPARE(contaLinhas(QStringLiteral("select count(*) from TAB_TRANSP_WEB")), 0);
    }
    {
        DialogosRoteirizados d;
        // The answer is queued before the call, because the question is asked and answered inside
        // SALVA_WEB.
        d.responder({BotaoSim});
        dm->SALVA_WEB(QStringLiteral("LRF"), QStringLiteral("RGF"), QStringLiteral("Gestão Fiscal"), QString(), pdf);
        // The year and the group are not among the arguments of SALVA_WEB. It supplies them
        // itself: the year of the installation, 2020, and the fixed group PRESTACAO.
        const PacoteDados p = dm->Conexao->consultar(
            QStringLiteral("select EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, CODIGOREL, RELATORIO from TAB_TRANSP_WEB"));
        QCOMPARE(p.linhas.size(), 1);
        QCOMPARE(p.linhas[0][0].toString(), QStringLiteral("2020"));
        QCOMPARE(p.linhas[0][2].toString(), QStringLiteral("PRESTACAO"));
        QCOMPARE(p.linhas[0][3].toString(), QStringLiteral("LRF"));
        QCOMPARE(p.linhas[0][4].toString(), QStringLiteral("RGF"));
        QCOMPARE(p.linhas[0][5].toString(), QStringLiteral("Gestão Fiscal"));
    }
    // the report-header view
    ClientDataSet* cab = dm->cdsCabRel();
    QVERIFY(cab->campo(QStringLiteral("Ano")).texto().startsWith(QStringLiteral("Orçamento Programa     -     Exercício de  2020")));
    // Checks only the shape at the end of the text: 14 digits grouped as in 12.345.678/0001-90.
    // The digits themselves depend on the entity in the test database and are left open.
    QVERIFY(cab->campo(QStringLiteral("End_CGC")).texto().contains(QRegularExpression(
        QStringLiteral("  -  CNPJ: \\d\\d\\.\\d\\d\\d\\.\\d\\d\\d/\\d\\d\\d\\d-\\d\\d$"))));
}

void TstPublicacao::arquivoRecusadoFicaNoDisco_data()
{
    QTest::addColumn<int>("entrada"); // 0 a dataset stored, 1 a file loaded, 2 a file looked for
    QTest::addColumn<QString>("recusa");

    const std::pair<const char*, QString> recusas[] = {{"linha recusada", QStringLiteral("linha")},
                                                       {"confirmação recusada", QStringLiteral("confirmacao")}};
    // Three ways in and two kinds of refusal give six rows. A refused insert fails at the
    // statement, a refused commit only after the insert had succeeded, so a rename done between
    // the two would pass the first kind and fail the second.
    for (const auto& [nome, recusa] : recusas) {
        QTest::addRow("dataset guardado, %s", nome) << 0 << recusa;
        QTest::addRow("arquivo carregado, %s", nome) << 1 << recusa;
        QTest::addRow("arquivo procurado, %s", nome) << 2 << recusa;
    }
}

// The order under test is store, commit, rename. If the file were renamed before the database
// accepted it, a refusal would leave the data neither in the store nor under its own name.
void TstPublicacao::arquivoRecusadoFicaNoDisco()
{
    QFETCH(int, entrada);
    QFETCH(QString, recusa);
    const QString arquivo = m_pasta.filePath(QStringLiteral("Recusado.xml"));
    const QString importado = m_pasta.filePath(QStringLiteral("_IMPORTADO_Recusado.xml"));
    // The previous data row ended with a successful import, so its renamed file is still in the
    // shared folder and would spoil the check that none appears after a refusal.
    QFile::remove(importado);
    QObject dono;
    ClientDataSet* ds = dataSetEmMemoria(&dono, {QStringLiteral("GUARDADO")});
    // The file and the dataset hold different names on purpose. The value read back at the end
    // tells which of the two was stored.
    gravaArquivo(arquivo, pacoteParaXml(dataSetEmMemoria(&dono, {QStringLiteral("NO DISCO")})->pacote()));
    // The same call is made twice, once while the trigger refuses it and once after, so the second
    // run also shows that a refused attempt can simply be repeated.
    const auto entra = [&] {
        ClientDataSet lido;
        if (entrada == 0)
            dm->SAVE_XML_DB(ds, arquivo);
        else if (entrada == 1)
            dm->LOAD_XML_DB(&lido, arquivo);
        else
            dm->XML_DB_EXISTE(arquivo);
    };

    DialogosRoteirizados d;
    {
        // The block limits the life of the trigger: it has to be gone before entra() is called
        // again below.
        teste::ObjetosTeste objetos(dm->Conexao);
        recusaLinha(objetos, recusa, QStringLiteral("XMLFORFILES"), QStringLiteral("NOMEARQUIVO = 'RECUSADO.XML'"));
        // the refusal is raised, and the file stays on disk under its own name
        QVERIFY_THROWS_EXCEPTION(ErroBanco, entra());
        // A refused operation must not leave its transaction open, or later statements would
        // silently join it.
        QVERIFY(!dm->Conexao->emTransacao());
        QVERIFY(QFile::exists(arquivo));
        QVERIFY(!QFile::exists(importado));
        QCOMPARE(contaLinhas(QStringLiteral("select count(*) from XMLFORFILES")), 0);
    }
    // once the database takes it, the file is stored and only then marked as imported
    entra();
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from XMLFORFILES where NOMEARQUIVO = 'RECUSADO.XML'")), 1);
    QVERIFY(!QFile::exists(arquivo));
    QVERIFY(QFile::exists(importado));
    ClientDataSet lido;
    // The file has been renamed by now, so this reads the store. Saving the dataset stored
    // GUARDADO even though a file of that name lay on disk; the other two ways stored the file's
    // content.
    dm->LOAD_XML_DB(&lido, arquivo);
    QCOMPARE(lido.campo(QStringLiteral("NOME")).texto(),
             entrada == 0 ? QStringLiteral("GUARDADO") : QStringLiteral("NO DISCO"));
    // The failure reached the caller as an exception and no dialog was shown along the way.
    QVERIFY(d.pedidos().isEmpty());
}

void TstPublicacao::renomeadoSoDepoisDaConfirmacao_data()
{
    QTest::addColumn<int>("fim"); // 0 the outer work committed, 1 given up, 2 its commit refused

    QTest::newRow("confirmada") << 0;
    QTest::newRow("desfeita") << 1;
    QTest::newRow("confirmação recusada") << 2;
}

// When a transaction is already open, the import joins it and the rename waits for the outer
// commit, not for the end of LOAD_XML_DB. The loading side sees the data at once, but the file
// keeps its name until the row is final. A rollback or a refused commit leaves the file in place,
// ready to be imported again.
void TstPublicacao::renomeadoSoDepoisDaConfirmacao()
{
    QFETCH(int, fim);
    const QString arquivo = m_pasta.filePath(QStringLiteral("Lote.xml"));
    const QString importado = m_pasta.filePath(QStringLiteral("_IMPORTADO_Lote.xml"));
    // The row that commits leaves its renamed file in the shared folder, and the rows after it
    // expect none.
    QFile::remove(importado);
    QObject dono;
    gravaArquivo(arquivo, pacoteParaXml(dataSetEmMemoria(&dono, {QStringLiteral("DO LOTE")})->pacote()));
    // Declared before the transaction block, so the outer transaction has ended by the time the
    // trigger is dropped.
    teste::ObjetosTeste objetos(dm->Conexao);
    if (fim == 2)
        recusaLinha(objetos, QStringLiteral("confirmacao"), QStringLiteral("XMLFORFILES"),
                    QStringLiteral("NOMEARQUIVO = 'LOTE.XML'"));

    {
        // the file is taken in as part of a larger unit of work
        Transacao externa(*dm->Conexao);
        ClientDataSet lido;
        dm->LOAD_XML_DB(&lido, arquivo);
        QCOMPARE(lido.campo(QStringLiteral("NOME")).texto(), QStringLiteral("DO LOTE"));
        // not committed yet: nobody else sees the row, the file keeps its name
        QCOMPARE(linhasVistasPorOutro(QStringLiteral("LOTE.XML")), 0);
        QVERIFY(QFile::exists(arquivo));
        QVERIFY(!QFile::exists(importado));
        // For the value 1 nothing is called: leaving the block with the transaction unconfirmed is
        // what gives the work up.
        if (fim == 0)
            externa.confirma();
        else if (fim == 2)
            QVERIFY_THROWS_EXCEPTION(ErroBanco, externa.confirma());
    }
    QVERIFY(!dm->Conexao->emTransacao());
    // The three checks below must agree: either the row is visible to others and the file renamed,
    // or there is no row and the file is untouched. Only a successful outer commit gives the first
    // outcome.
    const bool guardado = fim == 0;
    QCOMPARE(linhasVistasPorOutro(QStringLiteral("LOTE.XML")), guardado ? 1 : 0);
    QCOMPARE(QFile::exists(arquivo), !guardado);
    QCOMPARE(QFile::exists(importado), guardado);
}

// Four kinds of bad file, each met by loading and by looking up, since both ways import. Three
// kinds share the message about a corrupted file and the link has its own. The texts begin with
// the separator because the test joins them directly to the file path.
void TstPublicacao::arquivoRuimNaoSubstituiGuardado_data()
{
    QTest::addColumn<bool>("carrega"); // LOAD_XML_DB, or XML_DB_EXISTE
    QTest::addColumn<QString>("ruim");
    QTest::addColumn<QString>("mensagem"); // what the message says after the file's name
    const QString corrompido = QStringLiteral(" está corrompido ou não é o arquivo esperado.");
    const QString link = QStringLiteral(": no lugar do arquivo há um link simbólico");
    for (const bool carrega : {true, false}) {
        const char* como = carrega ? "carregado" : "procurado";
        QTest::addRow("truncado, %s", como) << carrega << "truncado" << corrompido;
        QTest::addRow("binário, %s", como) << carrega << "binario" << corrompido;
        QTest::addRow("não é pacote, %s", como) << carrega << "outro" << corrompido;
        QTest::addRow("link, %s", como) << carrega << "link" << link;
    }
}

void TstPublicacao::arquivoRuimNaoSubstituiGuardado()
{
    QFETCH(bool, carrega);
    QFETCH(QString, ruim);
    QFETCH(QString, mensagem);
    const QString arquivo = m_pasta.filePath(QStringLiteral("Guardado.xml"));
    const QString importado = m_pasta.filePath(QStringLiteral("_IMPORTADO_Guardado.xml"));
    // The bad file of the previous row is still there, as it is never renamed. It has to go before
    // the good packet is saved, and removing a link removes only the link and not its target.
    QFile::remove(arquivo);
    QFile::remove(importado);
    QObject dono;
    dm->SAVE_XML_DB(dataSetEmMemoria(&dono, {QStringLiteral("GUARDADO")}), arquivo);
    const QString sqlGuardado = QStringLiteral("select ARQUIVO from XMLFORFILES where NOMEARQUIVO = 'GUARDADO.XML'");
    // The stored bytes before the bad file appears. The check below compares against them, so even
    // a rewrite with equivalent content would be noticed.
    const QByteArray guardado = dm->Conexao->consultar(sqlGuardado).linhas.value(0).value(0).toByteArray();
    QVERIFY(guardado.contains("GUARDADO"));

    // what another user left under the name: a broken file, or a link to
    // a file of this user's that holds a packet
    QTemporaryDir outra;
    const QString alheio = outra.filePath(QStringLiteral("alheio.xml"));
    gravaArquivo(alheio, pacoteParaXml(dataSetEmMemoria(&dono, {QStringLiteral("ALHEIO")})->pacote()));
    if (ruim == QStringLiteral("truncado"))
        gravaArquivo(arquivo, pacoteParaXml(dataSetEmMemoria(&dono, {QStringLiteral("NOVO")})->pacote()).left(60));
    else if (ruim == QStringLiteral("binario"))
        gravaArquivo(arquivo, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01", 18));
    else if (ruim == QStringLiteral("outro"))
        gravaArquivo(arquivo, "<conteudo/>");
    else
        QVERIFY(QFile::link(alheio, arquivo));
    const QFileInfo antes(arquivo);

    DialogosRoteirizados d;
    ClientDataSet lido;
    // A try block is used instead of the throwing macro because the message is checked as well: it
    // must name the file in full, followed by the reason.
    try {
        if (carrega)
            dm->LOAD_XML_DB(&lido, arquivo);
        else
            dm->XML_DB_EXISTE(arquivo);
        QFAIL("the bad file must raise");
    } catch (const Excecao& e) {
        QVERIFY2(e.mensagem().contains(arquivo + mensagem), qPrintable(e.mensagem()));
    }
    QVERIFY(!dm->Conexao->emTransacao());
    // The packet stored earlier survives unchanged, so the file is checked before it replaces
    // anything.
    QCOMPARE(dm->Conexao->consultar(sqlGuardado).linhas.value(0).value(0).toByteArray(), guardado);
    QCOMPARE(contaLinhas(QStringLiteral("select count(*) from XMLFORFILES")), 1);
    // the file keeps its name, and what it was
    QVERIFY(!QFileInfo::exists(importado));
    QCOMPARE(QFileInfo(arquivo).isSymLink(), antes.isSymLink());
    QVERIFY(QFileInfo::exists(alheio));
    QVERIFY(d.pedidos().isEmpty());
}

void TstPublicacao::relatorioWebRecusado_data()
{
    QTest::addColumn<QString>("recusa");
    QTest::newRow("linha recusada") << QStringLiteral("linha");
    QTest::newRow("confirmação recusada") << QStringLiteral("confirmacao");
}

// Unlike the XML store, which raises to its caller, SalvaRelatorioWeb turns a database refusal
// into a message and returns false. Both a refused insert and a refused commit must end that way,
// with no row left and the caller's PDF still on disk.
void TstPublicacao::relatorioWebRecusado()
{
    QFETCH(QString, recusa);
    const QString pdf = m_pasta.filePath(QStringLiteral("recusado.pdf"));
    gravaArquivo(pdf, "%PDF recusado");
    const auto publica = [&pdf] {
        return SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                                 QStringLiteral("LRF"), QStringLiteral("RECUSADO"), QStringLiteral("Recusado"),
                                 QStringLiteral("01/2020"), pdf, nullptr, dm->DSTABWEB());
    };
    {
        teste::ObjetosTeste objetos(dm->Conexao);
        recusaLinha(objetos, recusa, QStringLiteral("TAB_TRANSP_WEB"), QStringLiteral("CODIGOREL = 'RECUSADO'"));
        DialogosRoteirizados d;
        // refused: no publication, and the user told why
        QVERIFY(!publica());
        QVERIFY(!dm->Conexao->emTransacao());
        QCOMPARE(contaLinhas(QStringLiteral("select count(*) from TAB_TRANSP_WEB")), 0);
        QCOMPARE(d.pedidos().size(), 1);
        // Both triggers raise the same exception, so its text is expected in the message for
        // either kind of refusal.
        QVERIFY2(d.textos().first().contains(QStringLiteral("linha recusada")), qPrintable(d.textos().first()));
        QVERIFY(QFile::exists(pdf));
    }
    // taken: published, the row stored
    DialogosRoteirizados d;
    QVERIFY(publica());
    QVERIFY(d.pedidos().isEmpty());
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral("select CODIGOREL, PDF from TAB_TRANSP_WEB"));
    QCOMPARE(p.linhas.size(), 1);
    QCOMPARE(p.linhas[0][0].toString(), QStringLiteral("RECUSADO"));
    QCOMPARE(p.linhas[0][1].toByteArray(), QByteArray("%PDF recusado"));
}

// The keys are chosen so that scrambling yields bytes from 0x80 to 0x9F. In WIN1252 the bytes
// 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and 0x80 is the euro sign, so passing them
// through a text conversion would lose or change them and the user would no longer be found.
void TstPublicacao::permissaoEmBytes_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<int>("tamanho");    // of the permission string
    QTest::addColumn<bool>("publica");   // its character 20 is "S"
    // the key's second character gives the code's first scrambled byte
    QTest::newRow("codigo com 0x80") << QStringLiteral("#\u00B1&*") << 20 << true;
    QTest::newRow("codigo com 0x81") << QStringLiteral("#\u00B2&*") << 20 << true;
    QTest::newRow("codigo com 0x8D") << QStringLiteral("#\u00BE&*") << 20 << true;
    QTest::newRow("codigo com 0x8F") << QStringLiteral("#\u00BC&*") << 20 << true;
    QTest::newRow("codigo com 0x90") << QStringLiteral("#\u00A1&*") << 20 << true;
    QTest::newRow("codigo com 0x9D") << QStringLiteral("#\u00AE&*") << 20 << true;
    // a punctuation key over a long permission string: character 20 is
    // stored as 0x9C, and the string holds 0x81, 0x8D and 0x9D elsewhere
    QTest::newRow("permissao longa") << QStringLiteral("#~&*") << 100 << true;
    // Differs from the row above only in character 20, which shows that the answer comes from the
    // decoded string and not merely from finding the user.
    QTest::newRow("permissao longa, nao publica") << QStringLiteral("#~&*") << 100 << false;
    QTest::newRow("permissao de 86") << QStringLiteral("~~~~") << 86 << true;
}

void TstPublicacao::permissaoEmBytes()
{
    QFETCH(QString, chave);
    QFETCH(int, tamanho);
    QFETCH(bool, publica);
    dm->Conexao->executar(QStringLiteral("update CADCLI set TRANSP_WEB = 'S'"));
    TEvCriptografa c;
    c.setKey(chave);
    // Both functions capture the key by value because they stay installed after this function has
    // returned, until cleanup replaces them. Each call makes its own TEvCriptografa and sets the
    // key, so no state passes from one call to the next.
    defineEmbaralhadorPermissao({[chave](const QString& t) {
                                     TEvCriptografa e;
                                     e.setKey(chave);
                                     return e.TextToCriptoBin(t);
                                 },
                                 [chave](const QString& t) {
                                     TEvCriptografa e;
                                     e.setKey(chave);
                                     return e.CriptoBinToText(t);
                                 }});
    // the row as QURM writes it: the Bin form's characters as bytes
    const auto bytes = [](const QString& bin) {
        QByteArray r;
        for (QChar ch : bin) {
            if (ch.unicode() > 0xFF)
                return QByteArray();
            r.append(char(ch.unicode()));
        }
        return r;
    };
    QString permissao(tamanho, QLatin1Char('N'));
    // Index 19 is character 20. The rest is N, so an S read from any other position is impossible.
    permissao[19] = publica ? QLatin1Char('S') : QLatin1Char('N');
    const QByteArray codigo = bytes(c.TextToCriptoBin(QString::fromLatin1(codigoUsuario)));
    const QByteArray permissaoBin = bytes(c.TextToCriptoBin(permissao));
    QVERIFY(!codigo.isEmpty() && !permissaoBin.isEmpty());
    // every row carries a byte of the range WIN1252 gives other characters or none
    QVERIFY(std::any_of(codigo.cbegin(), codigo.cend(), [](char b) { return (b & 0xE0) == 0x80; })
            || std::any_of(permissaoBin.cbegin(), permissaoBin.cend(), [](char b) { return (b & 0xE0) == 0x80; }));
    // The values are bound as byte arrays and not as strings, so that the scrambled bytes are not
    // treated as text on the way in.
    dm->Conexao->executar(QStringLiteral("insert into SENHA (CODIGO, NOME, PERMISSAO) values (:C, 'CONTADOR', :P)"),
                          {{QStringLiteral("C"), codigo}, {QStringLiteral("P"), permissaoBin}});
    // stored as written
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral(
        "select cast(CODIGO as varchar(20) character set octets), cast(PERMISSAO as varchar(100) character set octets) "
        "from SENHA"));
    QCOMPARE(p.linhas.size(), 1);
    QCOMPARE(p.linhas[0][0].toByteArray(), codigo);
    QCOMPARE(p.linhas[0][1].toByteArray(), permissaoBin);
    QCOMPARE(PodePublicarWeb(dm->Conexao), publica);
}

// The first row blocks the place beside the program and expects success; the second makes the
// temporary folder unusable and expects an error. Together they show that the report is printed in
// the temporary folder and nowhere else.
void TstPublicacao::relatorioImpressoNaPastaTemporaria_data()
{
    QTest::addColumn<bool>("temporariaUtil"); // TMPDIR names a folder
    QTest::addColumn<bool>("ocupado");        // a folder stands where the report was once printed, beside the program
    QTest::addColumn<bool>("salvo");
    QTest::newRow("pasta do programa ocupada") << true << true << true;
    QTest::newRow("pasta temporaria e um arquivo") << false << false << false;
}

void TstPublicacao::relatorioImpressoNaPastaTemporaria()
{
    QFETCH(bool, temporariaUtil);
    QFETCH(bool, ocupado);
    QFETCH(bool, salvo);
    const QString aoLadoDoPrograma = QCoreApplication::applicationFilePath() + QStringLiteral("RREO1.PDF");
    // A folder under that exact name makes it impossible to create a file there, so printing
    // beside the program would fail.
    if (ocupado)
        QVERIFY(QDir().mkpath(aoLadoDoPrograma));
    // Created before TMPDIR is changed, so it is still placed in the regular temporary folder.
    QTemporaryDir temporaria;
    const QString arquivoNoCaminho = m_pasta.filePath(QStringLiteral("nao-e-pasta"));
    gravaArquivo(arquivoNoCaminho, "x");
    const QByteArray tmpdirAntes = qgetenv("TMPDIR");
    // In the failing case TMPDIR names an ordinary file, and no file can be created beneath it.
    qputenv("TMPDIR", (temporariaUtil ? temporaria.path() : arquivoNoCaminho).toLocal8Bit());
    DialogosRoteirizados d;
    QTextDocument doc;
    doc.setPlainText(QStringLiteral("Demonstrativo da Receita"));
    // The result is kept and checked only after the environment and the folder are restored. A
    // failing check returns from the function at once and would otherwise leave both altered for
    // the rest of the run.
    const bool r = SalvaRelatorioWeb(QStringLiteral("2020"), QStringLiteral("1"), QStringLiteral("PRESTACAO"),
                                     QStringLiteral("RREO"), QStringLiteral("RREO1"), QStringLiteral("Anexo 1"),
                                     QStringLiteral("6º BIMESTRE"), QString(), &doc, dm->DSTABWEB());
    // A null result means the variable was not set, which differs from set but empty. Unsetting it
    // in that case restores the original state exactly.
    if (tmpdirAntes.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdirAntes);
    if (ocupado)
        QDir().rmdir(aoLadoDoPrograma);
    QVERIFY(!QFileInfo::exists(aoLadoDoPrograma));
    QCOMPARE(r, salvo);
    const PacoteDados p = dm->Conexao->consultar(QStringLiteral("select PDF from TAB_TRANSP_WEB"));
    if (salvo) {
        QVERIFY(d.textos().isEmpty());
        QCOMPARE(p.linhas.size(), 1);
        QVERIFY(p.linhas[0][0].toByteArray().startsWith("%PDF"));
    } else {
        QCOMPARE(d.textos().size(), 1);
        QVERIFY(d.textos().first().startsWith(QStringLiteral("O seguinte erro ocorreu:")));
        QCOMPARE(p.linhas.size(), 0);
    }
    // nothing is left in the temporary folder
    QCOMPARE(QDir(temporaria.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

int main(int argc, char** argv)
{
    // the run's user code is the second argument, as QURM starts the module
    QByteArray p0(argv[0]), p1("1"), p2(codigoUsuario), p3("CONTADOR");
    // QApplication keeps using the argument count and the array for as long as it lives, so these
    // are locals declared before it and destroyed after it. The count of 4 leaves out the closing
    // null pointer.
    char* argumentos[] = {p0.data(), p1.data(), p2.data(), p3.data(), nullptr};
    int n = 4;
    QApplication app(n, argumentos);
    TstPublicacao t;
    // Qt Test receives the real command line, so its own options such as a test name still work,
    // while the application sees only the made-up arguments.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_publicacao.moc"
