// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The application-wide handler: which dialog each exception becomes, the
// reconnect after a lost connection, silent aborts, and that nothing
// escapes the event loop.
#include "ajudasteste.h"
#include "bancoteste.h"
#include "basedados.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "uappexception.h"

#include <QtTest>

#include <memory>

// Feeds ready-made exceptions to the application's handler and compares the dialogs that
// DialogosRoteirizados records for them. The rows of regras_data pair one exception with one
// expected dialog, and regras runs each row without any data module. The later tests build a Tdm
// over an InstalacaoTeste, break its connection in different ways and check when the handler opens
// it again. Tests that depend on events reaching the handler need the application object made in
// main. The metatype declared here lets a shared exception travel through a test table column.
Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

namespace {
using Ex = std::shared_ptr<std::exception>;

Ex cliente(long codigo, const QString& msg = QStringLiteral("detalhe"))
{
    // The message stays one entry even if it held line breaks, unlike in banco, which splits its
    // text into lines.
    return std::make_shared<ErroClienteFirebird>(codigo, QStringList{msg});
}
Ex dataset(const QString& msg)
{
    return std::make_shared<ErroDataSet>(msg);
}
Ex banco(const QString& msg)
{
    return std::make_shared<ErroBanco>(335544569, msg.split(QLatin1Char('\n')));
}
/// A driver error with the engine's status codes, the first one first.
Ex bancoCodigos(const QList<long>& codigos, const QString& msg)
{
    // The list must hold at least one code, because first() on an empty QList is undefined.
    return std::make_shared<ErroBanco>(codigos.first(), msg.split(QLatin1Char('\n')), QString(), codigos);
}

/// The main data module on a test installation, counting how often its
/// connection is opened again after the first time.
struct ModuloContado {
    // Held by pointer so that a test can destroy the module at a chosen moment with reset(), while
    // the installation and the dialog recorder still exist.
    std::unique_ptr<Tdm> modulo;
    // Lives outside the module, so a reference to it stays valid after the module is reset.
    int aberturas = 0;
    ModuloContado() : modulo(std::make_unique<Tdm>(QCoreApplication::instance()))
    {
        // The first opening happens here, before the hook below is wrapped, which is why the count
        // starts at the second one.
        modulo->DataModuleCreate();
        const auto antes = modulo->Conexao->antesDeConectar;
        // The old hook is captured by value because this assignment replaces the member that held
        // it. The count rises before the old hook runs, so an attempt that the old hook stops by
        // throwing is counted too. Capturing this ties the hook to this object's address, so the
        // struct must not be moved.
        modulo->Conexao->antesDeConectar = [this, antes](Conexao& c) {
            ++aberturas;
            antes(c);
        };
    }
};

const QString estrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString atencao = QStringLiteral("Atenção");

/// An object whose event handler throws.
class Lancador : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Only the posted User event throws; events that Qt sends on its own account go to QObject
        // as usual.
        if (e->type() == QEvent::User)
            throw ErroDataSet(QStringLiteral("Dataset not in edit or insert mode"));
        return QObject::event(e);
    }
};
} // namespace

class TstAppException : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void regras_data();
    void regras();
    void silenciosas();
    void nadaEscapaDoLaco();
    void reconectaConexaoDoDm();
    void reconexaoSemBancoEncerra();
    void anexoEncerradoReconecta();
    void reconexaoEsperaUnidade();
};

// The text is compared whole, so every space, line break and quotation mark in an expected message
// counts. A new rule in the handler needs a new row here.
void TstAppException::regras_data()
{
    QTest::addColumn<Ex>("excecao");
    QTest::addColumn<QString>("texto");   // empty: nothing is shown
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<int>("tipo");

    const int info = int(TipoDialogo::Informacao);
    // The default detail "detalhe" does not appear in the expected text: for this code the fixed
    // sentence replaces it. In the next row the detail "srv" follows the sentence after a space.
    QTest::newRow("cliente: chave primária") << cliente(335544665)
        << QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado") << atencao << info;
    QTest::newRow("cliente: código com mensagem") << cliente(335544706, QStringLiteral("srv"))
        << QStringLiteral("O Nome do Servidor não foi Encontrado srv") << atencao << info;
    // The empty text means silence, so the title and kind in this row are not compared.
    QTest::newRow("cliente: código fora da tabela") << cliente(335544999) << QString() << QString() << info;
    // Both names come out of the message: NOME from between the quotes, cdsAgentes from before the
    // colon.
    QTest::newRow("campo não encontrado") << dataset(QStringLiteral("cdsAgentes: Field 'NOME' not found"))
        << QStringLiteral("O Campo \"NOME\" não foi encontrado na tabela cdsAgentes!! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORSIL\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.")
        << estrutura << info;
    QTest::newRow("tipo de campo") << dataset(QStringLiteral("Type mismatch: Field 'VALOR' is not of the expected type"))
        << QStringLiteral("O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site.")
        << estrutura << info;
    // The exact text without a final point gives a warning. The same words with a point, in the
    // next row, give an information dialog that repeats the original message after its own.
    QTest::newRow("violação de chave exata") << dataset(QStringLiteral("Key violation"))
        << QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!") << atencao << int(TipoDialogo::Aviso);
    QTest::newRow("violação de chave com ponto") << dataset(QStringLiteral("Key violation."))
        << QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation.") << atencao << info;
    QTest::newRow("campo obrigatório") << dataset(QStringLiteral("Field 'NOME' must have a value"))
        << QStringLiteral("O Campo 'NOME' deve ser preenchido!!") << atencao << info;
    QTest::newRow("dataset fechado") << dataset(QStringLiteral("Cannot perform this operation on a closed dataset"))
        << QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!") << atencao << info;
    QTest::newRow("fora de edição") << dataset(QStringLiteral("Dataset not in edit or insert mode"))
        << QStringLiteral("O Arquivo não está em modo edição ou inserção!!") << atencao << info;
    QTest::newRow("tabela vazia") << dataset(QStringLiteral("Cannot perform this operation on an empty dataset"))
        << QStringLiteral("Operação inválida em uma tabela vazia!!") << atencao << info;
    // The value 150 and the two limits are taken from the message, and the field name PercPerda is
    // turned into a readable label.
    QTest::newRow("faixa PercPerda") << dataset(QStringLiteral("150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100."))
        << QStringLiteral("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <0>  e  <100.%>")
        << atencao << info;
    // An unrecognised dataset message is shown as it came, with no lead-in. An unrecognised
    // database error further down gets a lead-in and the error kind instead.
    QTest::newRow("dataset: outra mensagem") << dataset(QStringLiteral("algo novo"))
        << QStringLiteral("algo novo") << atencao << info;
    QTest::newRow("conversão") << Ex(std::make_shared<ErroConversao>(QStringLiteral("'x' não é um valor inteiro válido")))
        << QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O seguinte Erro Ocorreu: 'x' não é um valor inteiro válido")
        << atencao << info;
    // This error has a lead-in of its own and must not fall under the invalid date or number text
    // of the row above.
    QTest::newRow("texto que não cabe na base")
        << Ex(std::make_shared<ErroTextoNaoGravavel>(QStringLiteral("O caractere \"Ƒ\" (U+0191) não pode ser gravado na "
                                                                    "base de dados (conjunto de caracteres WIN1252).")))
        << QStringLiteral("O texto digitado não pode ser gravado na base de dados.\rO caractere \"Ƒ\" (U+0191) não pode "
                          "ser gravado na base de dados (conjunto de caracteres WIN1252).")
        << atencao << info;
    // a broken file is nothing typed: its own message, the parser's detail after it
    QTest::newRow("arquivo corrompido")
        << Ex(std::make_shared<ErroArquivoCorrompido>(QStringLiteral("/tabelas/NORVA_SUBELEMDESP_2020.XML"),
                                                      QStringLiteral("Pacote de dados inválido: XML malformado na linha 1, "
                                                                     "coluna 1 (Start tag expected.).")))
        << QStringLiteral("O arquivo /tabelas/NORVA_SUBELEMDESP_2020.XML está corrompido ou não é o arquivo esperado.\n"
                          "Obtenha o arquivo novamente (pela atualização do sistema ou de onde ele veio) e repita a "
                          "operação.\n\nDetalhe: Pacote de dados inválido: XML malformado na linha 1, coluna 1 (Start "
                          "tag expected.).")
        << atencao << int(TipoDialogo::Aviso);
    // The table name is the entry after "Table unknown", here the fourth of five. In the column
    // row below, which lacks the SQL code line, the name is the third, so a fixed position would
    // not serve both.
    QTest::newRow("tabela desconhecida") << banco(QStringLiteral("Dynamic SQL Error\nSQL error code = -204\nTable unknown\nNORDU_X\nAt line 1, column 15"))
        << QStringLiteral("A Tabela \"NORDU_X\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORSIL\" pelo atualizador automático ou pela internet no site. ")
        << estrutura << info;
    QTest::newRow("coluna desconhecida") << banco(QStringLiteral("Dynamic SQL Error\nColumn unknown\nSEMXML\nAt line 1"))
        << QStringLiteral("O Campo \"SEMXML\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"MORSIL\" através do módulo \"atualizador automático via internet\" ou pelo site.")
        << estrutura << info;
    QTest::newRow("outro erro de banco") << banco(QStringLiteral("lock conflict on no wait transaction"))
        << QStringLiteral("O seguinte erro ocorreu...\rErro: lock conflict on no wait transaction") << atencao
        << int(TipoDialogo::Erro);
    // The engine's text follows this prefix directly, without a space or line break between them.
    const QString falha = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
    QTest::newRow("anexo encerrado") << bancoCodigos({335544856}, QStringLiteral("connection shutdown"))
        << falha + QStringLiteral("connection shutdown") << atencao << info;
    QTest::newRow("banco desligado") << bancoCodigos({335544528}, QStringLiteral("database /d/QURM2020.FDB shutdown"))
        << falha + QStringLiteral("database /d/QURM2020.FDB shutdown") << atencao << info;
    QTest::newRow("leitura da rede") << bancoCodigos({335544726, 335544727}, QStringLiteral("Error reading data from the connection."))
        << falha + QStringLiteral("Error reading data from the connection.") << atencao << info;
    // The first code is the one banco uses for ordinary errors and the second reports the loss.
    // The row still expects the lost connection message, not the table, column or general one.
    QTest::newRow("perda abaixo de outro código") << bancoCodigos({335544569, 335544741}, QStringLiteral("Dynamic SQL Error\nConnection lost to database"))
        << falha + QStringLiteral("Dynamic SQL Error\nConnection lost to database") << atencao << info;
    QTest::newRow("exceção qualquer") << Ex(std::make_shared<Excecao>(QStringLiteral("Não é possível criar o diretório: /x")))
        << QStringLiteral("O seguinte erro ocorreu...\rErro: Não é possível criar o diretório: /x") << atencao
        << int(TipoDialogo::Erro);
}

// No Tdm exists here, so the rows for lost connections yield only their message and there is
// nothing to open again.
void TstAppException::regras()
{
    QFETCH(Ex, excecao);
    QFETCH(QString, texto);
    QFETCH(QString, titulo);
    QFETCH(int, tipo);
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    // The pointer's static type is std::exception, so the handler can choose its rule only by the
    // object's run-time type.
    TfrmAppException::instancia()->AppException(nullptr, *excecao);
    // Silent rows must leave here, because the checks below read the first request and there is
    // none.
    if (texto.isEmpty()) {
        QVERIFY(d.pedidos().isEmpty());
        return;
    }
    QCOMPARE(d.pedidos().size(), 1);
    QCOMPARE(d.pedidos()[0].texto, texto);
    QCOMPARE(d.pedidos()[0].titulo, titulo);
    QCOMPARE(int(d.pedidos()[0].tipo), tipo);
}

void TstAppException::silenciosas()
{
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    TfrmAppException::instancia()->AppException(nullptr, Abortar());
    // Both calls share one recorder, so the single check below fails if either exception produces
    // a dialog.
    TfrmAppException::instancia()->AppException(nullptr, FimPrograma(1));
    QVERIFY(d.pedidos().isEmpty());
}

void TstAppException::nadaEscapaDoLaco()
{
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    Lancador l;
    // The event must come from the heap, since postEvent takes ownership of it. Delivery waits
    // until processEvents, where the exception leaves the object's event handler. Had nothing
    // caught it there, it would come out of processEvents and fail the test.
    QCoreApplication::postEvent(&l, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    QCOMPARE(d.textos(), QStringList{QStringLiteral("O Arquivo não está em modo edição ou inserção!!")});
}

void TstAppException::reconectaConexaoDoDm()
{
    // Declared first so that it is destroyed last, after the module whose databases it holds.
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    ModuloContado contado;
    Tdm* modulo = contado.modulo.get();
    int& aberturas = contado.aberturas;
    TfrmAppException::instancia()->AppException(
        nullptr, ErroBanco(335544721, {QStringLiteral("Unable to complete network request to host \"srv\".")}));
    QCOMPARE(d.textos(), QStringList{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\".")});
    QCOMPARE(aberturas, 1);
    QVERIFY(modulo->Conexao->conectado());
    // Destroying the module here sets up the second half of the test. From this point the pointer
    // modulo dangles and must not be used.
    contado.modulo.reset();

    // no main data module: only the message
    d.limpar();
    // The second case uses another exception type and a lower-case start of the message. One
    // request means the attempt to reconnect added no dialog of its own.
    TfrmAppException::instancia()->AppException(nullptr, ErroDataSet(QStringLiteral("unable to complete")));
    QCOMPARE(d.pedidos().size(), 1);
}

void TstAppException::reconexaoSemBancoEncerra()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    auto* modulo = new Tdm(QCoreApplication::instance());
    modulo->DataModuleCreate();
    // The file disappears only after the module has opened it, so its absence is met at the next
    // opening, the one the handler asks for.
    QVERIFY(QFile::rename(inst.caminhos().bancoAno, inst.caminhos().bancoAno + QStringLiteral(".fora")));
    // the handler must not throw, whatever the reconnect meets
    TfrmAppException::instancia()->AppException(nullptr, Excecao(QStringLiteral("Unable to complete network request")));
    // Two dialogs are expected in order: the report of the lost connection, then the missing
    // database met by the reconnect.
    QCOMPARE(d.textos().size(), 2);
    QCOMPARE(d.textos()[1], QStringLiteral("Base de Dados do sistema não encontrada !!! O Sistema será finalizado."));
    QVERIFY(!modulo->Conexao->conectado());
    delete modulo;
}

void TstAppException::anexoEncerradoReconecta()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    ModuloContado contado;
    Tdm* modulo = contado.modulo.get();
    int& aberturas = contado.aberturas;
    // Kept to prove later that the connection in use is a different attachment and not the old one
    // still alive.
    const qint64 id = anexoAtual(*modulo->Conexao);

    // another attachment of the same database ends the module's
    encerraAnexo(inst.caminhos().bancoAno, id);
    // A check that fails inside a called function returns only from that function, so the test has
    // to stop itself here.
    if (QTest::currentTestFailed())
        return;

    // the next statement runs in an event handler, as a screen's would
    class Leitor : public QObject {
    public:
        ::Conexao* conexao = nullptr;
        // Starts as true so that the test also fails when the statement raises no error and the
        // catch block is not entered.
        bool conectadaAposErro = true;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            try {
                conexao->consultar(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
            } catch (const ErroBanco&) {
                // The state has to be noted here: by the time processEvents returns, the handler
                // has opened the connection again and the loss can no longer be seen.
                conectadaAposErro = conexao->conectado();
                // The same exception goes on to the application's guarded delivery, which hands it
                // to the handler.
                throw;
            }
            return true;
        }
    } leitor;
    leitor.conexao = modulo->Conexao;
    QCoreApplication::postEvent(&leitor, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    // the connection knew it was gone, then the handler opened it again
    QVERIFY(!leitor.conectadaAposErro);
    QCOMPARE(d.textos(), QStringList{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown")});
    QCOMPARE(aberturas, 1);
    QVERIFY(modulo->Conexao->conectado());
    const qint64 novo = anexoAtual(*modulo->Conexao);
    QVERIFY(novo != id);
    // Counted once more after the attachment number was asked for, so the new number belongs to
    // the connection the handler opened and not to a further opening.
    QCOMPARE(aberturas, 1);
    contado.modulo.reset();
}

void TstAppException::reconexaoEsperaUnidade()
{
    InstalacaoTeste inst;
    DialogosRoteirizados d;
    TfrmAppException::instalar();
    ModuloContado contado;
    Conexao& conexao = *contado.modulo->Conexao;
    // Opened before the attachment is ended, and held by pointer so that the test decides when the
    // unit finishes.
    auto unidade = std::make_unique<Transacao>(conexao);
    const qint64 id = anexoAtual(conexao);
    encerraAnexo(inst.caminhos().bancoAno, id);
    if (QTest::currentTestFailed())
        return;

    // an event handler meets the lost connection while the unit is open:
    // the user is told, the connection is not opened again under the unit
    try {
        // The handler is called straight from the catch block here, without the event loop, so the
        // checks can look at the connection right after it.
        conexao.consultar(QStringLiteral("SELECT COUNT(*) FROM CADCLI"));
        QFAIL("read on an ended attachment");
    } catch (const ErroBanco& e) {
        TfrmAppException::instancia()->AppException(nullptr, e);
    }
    QCOMPARE(d.textos(), QStringList{QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!connection shutdown")});
    QCOMPARE(contado.aberturas, 0);
    // The unit still counts as open although its attachment is gone.
    QVERIFY(conexao.emTransacao());
    // A write in the same unit must fail. If it ran on a new attachment, it would be stored
    // without the earlier work of the unit, which was lost with the old one.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, conexao.executar(QStringLiteral("UPDATE CADCLI SET CLNT1 = CLNT1")));
    // a second error of the same unit asks for nothing more
    TfrmAppException::instancia()->AppException(nullptr, ErroBanco(335544856, {QStringLiteral("connection shutdown")}));
    QCOMPARE(contado.aberturas, 0);

    // the unit ends: the connection is opened again, once
    unidade.reset();
    // Two errors were handled while the unit was open, yet its end brings only one opening.
    QCOMPARE(contado.aberturas, 1);
    QVERIFY(conexao.conectado());
    QVERIFY(anexoAtual(conexao) != id);
    // The reference conexao points into the module and is not valid after this.
    contado.modulo.reset();
}

// QTEST_MAIN would create a stock Qt application, whose event delivery lets exceptions through,
// and the tests that post events would break. The application is made before the test object
// because the modules take it as their parent. The value returned is the one from qExec, which is
// zero only when nothing failed.
int main(int argc, char* argv[])
{
    // the program's own application, whose event delivery guards every handler
    AplicacaoNorva app(argc, argv);
    TstAppException t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_appexception.moc"
