// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "ambiente.h"
#include "arquivoini.h"
#include "bancoteste.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "trataerros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

const QString qurm = QStringLiteral("QURM");

/// Writes "Chave=Valor" lines into [QURM] of an INI file, {T} standing for a folder.
void gravaChaves(const QString& arquivo, const QStringList& chaves, const QString& t)
{
    ArquivoIni ini(arquivo);
    for (const QString& linha : chaves) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        ini.gravarTexto(qurm, linha.left(igual), QString(linha.mid(igual + 1)).replace(QStringLiteral("{T}"), t));
    }
}

// The fixed openings of the expected messages, written out in full so that a changed word, space
// or line break in the program fails the test. Rows add the variable tail themselves; here that is
// "\n" and the constraint's name.
const QString avisoFk = QStringLiteral(
    "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
    "A Operação será cancelada.\r\r Erro de chave estrangeira:");
const QString avisoPk = QStringLiteral(
    "Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
const QString avisoObrigatorio = QStringLiteral(
    "Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");
const QString avisoColuna = QStringLiteral(
    "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do MORSIL...\r\r"
    "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não Encontrado:");
const QString avisoDeadlock = QStringLiteral(
    "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em contato "
    "com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r");
const QString avisoBloqueio = QStringLiteral(
    "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será cancelada."
    "\r\rUsuário responsável pelo bloqueio: ");
const QString avisoGeral = QStringLiteral("Ocorreram Problemas...\r");

// The order matters: init() saves the values by position and cleanup() puts them back with the
// same index.
const char* const variaveis[] = {"APPDATA", "USERDOMAIN", "NORVA_DOMINIO_FABRICANTE"};

} // namespace

// Data-driven tests of the path, configuration, connection and database error functions. The
// installation is built once, while init() and cleanup() run around every data row. The two path
// tests work on an INI file in a temporary folder of their own; the two database tests use the
// shared installation, so whatever they change in its INI must be undone before the next row.
class TstTrataErros : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void caminhoPorCodigo_data();
    void caminhoPorCodigo();
    void pastaConfiguracao_data();
    void pastaConfiguracao();
    void testaConexaoBanco_data();
    void testaConexaoBanco();
    void trataErroBanco_data();
    void trataErroBanco();

private:
    // Made in initTestCase() and shared by all rows; it has to exist before init() runs, which
    // reads its program folder.
    std::unique_ptr<InstalacaoTeste> m_inst;
    // One entry for each name in variaveis. An empty optional means the variable was not set,
    // which is kept apart from one set to an empty value.
    QList<std::optional<QByteArray>> m_ambiente;
};

void TstTrataErros::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    // A file that exists in the year's folder but holds plain text, so that its row in
    // testaConexaoBanco fails on the content and not on a missing file. QFile makes no folders, so
    // the installation has to come first.
    QFile lixo(m_inst->caminhos().pastaDados + QStringLiteral("ARQ2020/LIXO.FDB"));
    QVERIFY(lixo.open(QIODevice::WriteOnly));
    lixo.write("isto não é um banco de dados");
}

void TstTrataErros::init()
{
    // Emptied at each row; otherwise the list would grow and cleanup() would index past the end of
    // variaveis.
    m_ambiente.clear();
    for (const char* v : variaveis) {
        m_ambiente.append(qEnvironmentVariableIsSet(v) ? std::optional<QByteArray>(qgetenv(v)) : std::nullopt);
        // The variables of the computer running the tests must not decide a result, so each row
        // starts without them and sets the ones it needs.
        qunsetenv(v);
    }
    // The program folder outlives a single row, and two of the tests point it at a temporary
    // folder that is deleted when the row ends.
    definirPastaPrograma(m_inst->caminhos().pastaPrograma);
}

void TstTrataErros::cleanup()
{
    // The restoring is done here and not at the end of the tests because a failed check returns
    // from the test function at once, while cleanup() still runs.
    for (qsizetype i = 0; i < m_ambiente.size(); ++i) {
        if (m_ambiente[i])
            qputenv(variaveis[i], *m_ambiente[i]);
        else
            qunsetenv(variaveis[i]);
    }
    definirPastaPrograma(m_inst->caminhos().pastaPrograma);
}

// The rows fall into three groups: data on a server (srv), data on this computer (loc) and a base
// folder outside the usual layout (cidades). A number in the code counts years from Ano, A going
// back and S forward: with 2020, BA3 gives 2017, B2A gives 2018 and BS2 gives 2022. Without a
// number the step is one year.
void TstTrataErros::caminhoPorCodigo_data()
{
    QTest::addColumn<QStringList>("chaves");    // [QURM] of QURM.INI; {T} is a temporary folder
    QTest::addColumn<QStringList>("preparar");  // folders made under {T} first; "arquivo X" makes a file
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("esperado");      // the path, or the message of an Excecao
    QTest::addColumn<QString>("erro");          // "", "ErroConversao" or "Excecao"
    QTest::addColumn<bool>("criada");           // the folder exists afterwards

    const QStringList srv = {QStringLiteral("Servidor=SRV"), QStringLiteral("Caminho_Base_Dados=C:\\QURM_8\\DADOS\\"),
                             QStringLiteral("Ano=2020"), QStringLiteral("SO_Servidor=LINUX"),
                             QStringLiteral("Diretorio_Servidor={T}/mapa/QURM_8/DADOS/")};
    // SO_Servidor now stands twice in the list; gravaChaves writes WINDOWS after LINUX, so WINDOWS
    // is the value read.
    const QStringList srvWin = QStringList(srv) << QStringLiteral("SO_Servidor=WINDOWS");
    // With a server, B codes give the path as the server sees it, with the "SRV:" prefix, and D
    // codes give the folder reached from this computer through Diretorio_Servidor.
    const QString bancos = QStringLiteral("SRV:C:\\QURM_8\\DADOS\\ARQ");
    const QString dados = QStringLiteral("{T}/mapa/QURM_8/DADOS/ARQ");

    QTest::newRow("srv B") << srv << QStringList() << "B" << bancos + "2020/" << "" << false;
    QTest::newRow("srv BA") << srv << QStringList() << "BA" << bancos + "2019/" << "" << false;
    QTest::newRow("srv BA3") << srv << QStringList() << "BA3" << bancos + "2017/" << "" << false;
    QTest::newRow("srv BS") << srv << QStringList() << "BS" << bancos + "2021/" << "" << false;
    QTest::newRow("srv BS2") << srv << QStringList() << "BS2" << bancos + "2022/" << "" << false;
    QTest::newRow("srv ba minúsculo") << srv << QStringList() << "ba" << bancos + "2019/" << "" << false;
    QTest::newRow("srv bs2 minúsculo") << srv << QStringList() << "bs2" << bancos + "2022/" << "" << false;
    QTest::newRow("srv B2A") << srv << QStringList() << "B2A" << bancos + "2018/" << "" << false;
    QTest::newRow("srv B4A") << srv << QStringList() << "b4a" << bancos + "2016/" << "" << false;
    QTest::newRow("srv WINDOWS B") << srvWin << QStringList() << "B" << bancos + "2020\\" << "" << false;
    QTest::newRow("srv WINDOWS BA3") << srvWin << QStringList() << "BA3" << bancos + "2017\\" << "" << false;
    // Without SO_Servidor the path ends in a backslash, as for WINDOWS.
    QTest::newRow("srv SO ausente") << QStringList{"Servidor=SRV", "Caminho_Base_Dados=C:\\QURM_8\\DADOS\\", "Ano=2020"}
                                    << QStringList() << "B" << bancos + "2020\\" << "" << false;
    // The value is compared with its case: "linux" is not LINUX, so the path ends in a backslash.
    QTest::newRow("srv SO linux minúsculo") << (QStringList(srv) << "SO_Servidor=linux") << QStringList() << "B"
                                            << bancos + "2020\\" << "" << false;
    QTest::newRow("srv D") << srv << QStringList() << "D" << dados + "2020/" << "" << false;
    // SO_Servidor changes only the server's own paths; a D path keeps the slash even when the
    // server runs WINDOWS.
    QTest::newRow("srv WINDOWS D é pasta deste computador") << srvWin << QStringList() << "D" << dados + "2020/" << ""
                                                           << false;
    QTest::newRow("srv DA sem número") << srv << QStringList() << "DA" << dados + "2019/" << "" << false;
    QTest::newRow("srv DA2") << srv << QStringList() << "DA2" << dados + "2018/" << "" << false;
    QTest::newRow("srv DS") << srv << QStringList() << "DS" << dados + "2021/" << "" << false;
    // The tables may live on another server than the data. The base folder is given here without a
    // closing separator, and one is put in before MORSIL.
    QTest::newRow("srv TB do servidor de tabelas")
        << (QStringList(srv) << "ServidorMORSIL=SRVT" << "Caminho_Base_Dados_MORSIL=/srv/tabelas")
        << QStringList() << "TB" << "SRVT:/srv/tabelas/MORSIL/" << "" << false;
    // The tables folder stands beside DADOS, not inside it: {T}/mapa/QURM_8/DADOS/ leads to
    // {T}/mapa/QURM_8/MORSIL/. Nothing is prepared, so the parent folders have to be made as well.
    QTest::newRow("srv TD cria a pasta") << srv << QStringList() << "TD" << "{T}/mapa/QURM_8/MORSIL/" << "" << true;
    QTest::newRow("srv DE cria com as pastas-mãe") << srv << QStringList() << "DE" << dados + "2020/EXPORTA/" << ""
                                                   << true;
    // The year's folder is prepared first because TPD makes only its last level, as the local row
    // without that folder shows; DE and DI make the parents too.
    QTest::newRow("srv TPD cria") << srv << QStringList{"mapa/QURM_8/DADOS/ARQ2020"} << "TPD"
                                  << dados + "2020/TEMP/" << "" << true;
    // With a server an unknown code gives an empty path and no error; on local data the same code
    // gives the tables folder.
    QTest::newRow("srv código desconhecido") << srv << QStringList() << "XYZ" << "" << "" << false;
    // What follows DA is read as a number, so the X ends in a conversion error and not in the
    // unknown code's result.
    QTest::newRow("srv DAX") << srv << QStringList() << "DAX" << "" << "ErroConversao" << false;
    QTest::newRow("srv ano não numérico") << (QStringList(srv) << "Ano=20x0") << QStringList() << "BA" << ""
                                          << "ErroConversao" << false;

    // An empty Servidor means local data: B and D then name the same folder, with no server
    // prefix.
    const QStringList loc = {QStringLiteral("Servidor="), QStringLiteral("Caminho_Base_Dados={T}/QURM_8/DADOS/"),
                             QStringLiteral("Ano=2020"), QStringLiteral("SO_Servidor=LINUX")};
    const QString doAno = QStringLiteral("{T}/QURM_8/DADOS/ARQ");
    const QString tabelas = QStringLiteral("{T}/QURM_8/MORSIL/");

    QTest::newRow("local B") << loc << QStringList() << "B" << doAno + "2020/" << "" << false;
    QTest::newRow("local D igual a B") << loc << QStringList() << "D" << doAno + "2020/" << "" << false;
    QTest::newRow("local TD é a pasta de tabelas, sem criar") << loc << QStringList() << "TD" << tabelas << ""
                                                               << false;
    QTest::newRow("local TB") << loc << QStringList() << "TB" << tabelas << "" << false;
    // On local data BKF, DS and unknown codes all end in the tables folder, although DS means the
    // following year when there is a server.
    QTest::newRow("local BKF dá a pasta de tabelas") << loc << QStringList() << "BKF" << tabelas << "" << false;
    QTest::newRow("local DS dá a pasta de tabelas") << loc << QStringList() << "DS" << tabelas << "" << false;
    QTest::newRow("local código desconhecido") << loc << QStringList() << "XYZ" << tabelas << "" << false;
    QTest::newRow("local ba minúsculo") << loc << QStringList() << "ba" << doAno + "2019/" << "" << false;
    QTest::newRow("local DA sem número") << loc << QStringList() << "DA" << doAno + "2019/" << "" << false;
    QTest::newRow("local B3A") << loc << QStringList() << "B3A" << doAno + "2017/" << "" << false;
    QTest::newRow("local AP") << loc << QStringList() << "AP" << "{T}/QURM_8/DADOS/" << "" << false;
    QTest::newRow("local DE cria") << loc << QStringList() << "DE" << doAno + "2020/EXPORTA/" << "" << true;
    QTest::newRow("local DI cria") << loc << QStringList() << "di" << doAno + "2020/IMPORTA/" << "" << true;
    QTest::newRow("local TPD cria") << loc << QStringList{"QURM_8/DADOS/ARQ2020"} << "TPD" << doAno + "2020/TEMP/"
                                    << "" << true;
    // For an Excecao the expected column holds the whole message, including the path that could
    // not be made.
    QTest::newRow("local TPD sem a pasta do ano")
        << loc << QStringList() << "TPD"
        << QStringLiteral("Não é possível criar o diretório: ") + doAno + "2020/TEMP/" << "Excecao" << false;
    // A plain file stands where a parent folder is needed, so even DE, which makes its parents,
    // cannot go on.
    QTest::newRow("local DE com um arquivo no caminho")
        << QStringList{"Servidor=", "Caminho_Base_Dados={T}/ocupado/", "Ano=2020", "SO_Servidor=LINUX"}
        << QStringList{"arquivo ocupado"} << "DE"
        << QStringLiteral("Não é possível criar o diretório: {T}/ocupado/ARQ2020/EXPORTA/") << "Excecao" << false;
    QTest::newRow("local DAX") << loc << QStringList() << "DAX" << "" << "ErroConversao" << false;
    QTest::newRow("local ano não numérico") << (QStringList(loc) << "Ano=dois mil") << QStringList() << "DA" << ""
                                            << "ErroConversao" << false;

    const QStringList cidades = {QStringLiteral("Servidor="), QStringLiteral("Caminho_Base_Dados=D:\\Sistemas\\qurm_8\\cidades\\"),
                                 QStringLiteral("Ano=2020"), QStringLiteral("SO_Servidor=WINDOWS")};
    QTest::newRow("parte base TD") << cidades << QStringList() << "TD" << "D:\\Sistemas\\QURM_8\\MORSIL\\" << ""
                                   << false;
    QTest::newRow("parte base EXE") << cidades << QStringList() << "EXE" << "D:\\Sistemas\\QURM_8\\" << "" << false;
    QTest::newRow("parte base não vale para B") << cidades << QStringList() << "B"
                                                << "D:\\Sistemas\\qurm_8\\cidades\\ARQ2020\\" << "" << false;
}

void TstTrataErros::caminhoPorCodigo()
{
    QFETCH(QStringList, chaves);
    QFETCH(QStringList, preparar);
    QFETCH(QString, codigo);
    QFETCH(QString, esperado);
    QFETCH(QString, erro);
    QFETCH(bool, criada);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString t = dir.path();
    const QString programa = t + QStringLiteral("/programa/");
    QVERIFY(QDir().mkpath(programa));
    gravaChaves(programa + QStringLiteral("QURM.INI"), chaves, t);
    definirPastaPrograma(programa);
    for (const QString& p : preparar) {
        // The prefix with its space is 8 characters long, so "arquivo ocupado" makes an empty file
        // named ocupado; any other entry is a folder, made with its parents.
        if (p.startsWith(QStringLiteral("arquivo "))) {
            QFile f(t + QLatin1Char('/') + p.mid(8));
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(t + QLatin1Char('/') + p));
        }
    }
    // The expected text gets the same folder that gravaChaves put into the INI, since the
    // temporary path differs at each run.
    esperado.replace(QStringLiteral("{T}"), t);

    QString resultado;
    QString erroObtido;
    QString mensagem;
    try {
        resultado = CaminhoPorCodigo(codigo);
    } catch (const ErroConversao& e) {
        // Handlers are tried in order, so with this one first a conversion error is reported under
        // its own name even if its type derives from Excecao.
        erroObtido = QStringLiteral("ErroConversao");
        mensagem = e.mensagem();
    } catch (const Excecao& e) {
        erroObtido = QStringLiteral("Excecao");
        mensagem = e.mensagem();
    }
    // When nothing is thrown erroObtido stays null, which compares equal to the empty text of the
    // rows. For ErroConversao only the kind is checked; neither message nor path is compared.
    QCOMPARE(erroObtido, erro);
    if (erro == QStringLiteral("Excecao"))
        QCOMPARE(mensagem, esperado);
    else if (erro.isEmpty())
        QCOMPARE(resultado, esperado);

    // A folder that should not have been made is looked for only under the temporary folder.
    // Server and drive paths mean nothing on this disk, and after an exception resultado is empty.
    if (criada)
        QVERIFY(QFileInfo(resultado).isDir());
    else if (resultado.startsWith(t))
        QVERIFY2(!QFileInfo::exists(resultado), qPrintable(resultado));
}

// The user's folder is chosen only for a TERMINAL_SERVICES of exactly "S" with APPDATA set; in the
// other rows the program's folder stays. Under the user's folder, the installation's name is part
// of the path unless USERDOMAIN is the manufacturer's domain.
void TstTrataErros::pastaConfiguracao_data()
{
    QTest::addColumn<QString>("terminal");        // TERMINAL_SERVICES; null: no key
    QTest::addColumn<bool>("comAppData");
    QTest::addColumn<QString>("dominio");         // USERDOMAIN; null: unset
    QTest::addColumn<QString>("fabricante");      // NORVA_DOMINIO_FABRICANTE; null: unset
    QTest::addColumn<bool>("copiaExistente");     // the user's folder already holds a QURM.INI of year 1999
    QTest::addColumn<QString>("esperado");        // {P} program folder, {A} APPDATA
    QTest::addColumn<QString>("anoLido");         // Ano of the QURM.INI then read

    const QString porUsuario = QStringLiteral("{A}/Vardelo/Cidade_Alta/QURM_8/");
    const QString semInstalacao = QStringLiteral("{A}/Vardelo/QURM_8/");
    // Null stands for a key or variable that is not there; the test asks isNull(), so an empty
    // text would be written as a real value.
    const QString nulo;

    QTest::newRow("S copia para o usuário") << "S" << true << "PREFEITURA" << nulo << false << porUsuario << "2020";
    // The copy already there is not overwritten: the year read is its 1999 and not the program
    // folder's 2020.
    QTest::newRow("S mantém a cópia existente") << "S" << true << "PREFEITURA" << nulo << true << porUsuario << "1999";
    QTest::newRow("S sem USERDOMAIN") << "S" << true << nulo << nulo << false << porUsuario << "2020";
    QTest::newRow("s minúsculo") << "s" << true << "PREFEITURA" << nulo << false << "{P}" << "2020";
    QTest::newRow("N") << "N" << true << "PREFEITURA" << nulo << false << "{P}" << "2020";
    QTest::newRow("sem a chave") << nulo << true << "PREFEITURA" << nulo << false << "{P}" << "2020";
    QTest::newRow("S sem APPDATA") << "S" << false << "PREFEITURA" << nulo << false << "{P}" << "2020";
    // The domain is compared without its outer spaces and without regard to case.
    QTest::newRow("domínio do fabricante") << "S" << true << " vardelo " << nulo << false << semInstalacao << "2020";
    QTest::newRow("domínio do fabricante configurado") << "S" << true << "ACME" << "acme" << false << semInstalacao
                                                       << "2020";
    // A configured domain takes the place of the built-in one instead of adding to it, so the
    // built-in name now counts as any other domain.
    QTest::newRow("VARDELO fora do domínio configurado") << "S" << true << "VARDELO" << "ACME" << false << porUsuario
                                                         << "2020";
}

void TstTrataErros::pastaConfiguracao()
{
    QFETCH(QString, terminal);
    QFETCH(bool, comAppData);
    QFETCH(QString, dominio);
    QFETCH(QString, fabricante);
    QFETCH(bool, copiaExistente);
    QFETCH(QString, esperado);
    QFETCH(QString, anoLido);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The space in the installation's folder is deliberate input: in the user's path it has to
    // come out as an underscore, Cidade_Alta.
    const QString programa = dir.path() + QStringLiteral("/Cidade Alta/QURM_8/");
    const QString appData = dir.path() + QStringLiteral("/usuario/AppData");
    QVERIFY(QDir().mkpath(programa));
    ArquivoIni ini(programa + QStringLiteral("QURM.INI"));
    ini.gravarTexto(qurm, QStringLiteral("Ano"), QStringLiteral("2020"));
    if (!terminal.isNull())
        ini.gravarTexto(qurm, QStringLiteral("TERMINAL_SERVICES"), terminal);
    definirPastaPrograma(programa);

    if (comAppData)
        qputenv("APPDATA", appData.toLocal8Bit());
    if (!dominio.isNull())
        qputenv("USERDOMAIN", dominio.toLocal8Bit());
    if (!fabricante.isNull())
        qputenv("NORVA_DOMINIO_FABRICANTE", fabricante.toLocal8Bit());
    // The copy's place when the installation's name is in the path. For the manufacturer's domain
    // the copy goes one level higher, so this file must then be absent.
    const QString copia = appData + QStringLiteral("/Vardelo/Cidade_Alta/QURM_8/QURM.INI");
    if (copiaExistente) {
        QVERIFY(QDir().mkpath(QFileInfo(copia).path()));
        ArquivoIni(copia).gravarTexto(qurm, QStringLiteral("Ano"), QStringLiteral("1999"));
    }

    esperado.replace(QStringLiteral("{P}"), programa).replace(QStringLiteral("{A}"), appData);
    // Both calls come before the disk is looked at, so the checks below see the copy whichever of
    // them makes it.
    QCOMPARE(PastaConfiguracao(QStringLiteral("QURM.INI")), esperado);
    QCOMPARE(ArquivoIni(ArquivoQurmIni()).lerTexto(qurm, QStringLiteral("Ano")), anoLido);
    // the user's copy is made only when it is the one to read
    QCOMPARE(QFileInfo::exists(copia), esperado == QFileInfo(copia).path() + QLatin1Char('/'));
    // This also covers the manufacturer's domain, where the copy lies outside the place that copia
    // names.
    if (esperado != programa)
        QVERIFY(QFileInfo::exists(esperado + QStringLiteral("QURM.INI")));
}

// The mode is a folder code as in caminhoPorCodigo: D for the year's folder, DA for the year
// before and TD for the tables.
void TstTrataErros::testaConexaoBanco_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("modo");
    QTest::addColumn<bool>("abre");

    QTest::newRow("banco do ano") << "QURM2020.FDB" << "D" << true;
    QTest::newRow("banco do ano anterior") << "QURM2019.FDB" << "DA" << true;
    // The database exists, as the row above shows, but in the folder of 2019; the function must
    // not search beyond the folder of the mode.
    QTest::newRow("anterior na pasta do ano") << "QURM2019.FDB" << "D" << false;
    QTest::newRow("banco de tabelas") << "TCE_PCASP.FDB" << "TD" << true;
    QTest::newRow("arquivo ausente") << "QURM2031.FDB" << "D" << false;
    QTest::newRow("arquivo que não é banco") << "LIXO.FDB" << "D" << false;
}

void TstTrataErros::testaConexaoBanco()
{
    QFETCH(QString, arquivo);
    QFETCH(QString, modo);
    QFETCH(bool, abre);
    QCOMPARE(TestaConexaoBanco(arquivo, modo), abre);
}

// Each row gives a database message and the dialogs it must raise; textos and titulos run in
// parallel, one entry for each dialog in order. The kinds of error are looked for without regard
// to case, and one message may match more than one kind.
void TstTrataErros::trataErroBanco_data()
{
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("bloqueio"); // BLOQBANCO to write first; "sem banco": the year's database is missing
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QStringList>("titulos");

    const QStringList erro = {QStringLiteral("Erro")};

    const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_EMPENHO_FICHA\" on table \"EMPENHO\"");
    // The name is taken from FK_ up to and including the closing quote, which is why the expected
    // text ends in a quote and leaves out the table.
    QTest::newRow("FK_") << fk << "" << QStringList{avisoFk + "\nFK_EMPENHO_FICHA\""} << erro;
    const QString fkMinusculo = QStringLiteral("violation of foreign key constraint \"fk_x\" on table \"t\"");
    QTest::newRow("fk_ minúsculo") << fkMinusculo << "" << QStringList{avisoFk + "\nfk_x\""} << erro;
    // With no closing quote the name runs to the end of the message.
    QTest::newRow("FK_ sem aspas de fecho") << "constraint FK_ABERTO" << ""
                                            << QStringList{avisoFk + "\nFK_ABERTO"} << erro;

    const QString pk = QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"pk_cadage\" on table \"cadage\"");
    QTest::newRow("PK_") << pk << "" << QStringList{avisoPk + pk.toUpper()} << erro;
    // Only the unaccented letters are raised: "violação" becomes "VIOLAçãO". The expected text is
    // therefore written by hand, as toUpper() would raise the accented letters too.
    const QString unico = QStringLiteral("attempt to store duplicate value in unique index \"RDB$1\" – violação");
    QTest::newRow("UNIQUE INDEX, acentos mantidos")
        << unico << ""
        << QStringList{avisoPk + QStringLiteral("ATTEMPT TO STORE DUPLICATE VALUE IN UNIQUE INDEX \"RDB$1\" – VIOLAçãO")}
        << erro;
    QTest::newRow("MUST HAVE A VALUE") << "Field CODIGO must have a value" << "" << QStringList{avisoObrigatorio}
                                       << erro;
    const QString coluna = QStringLiteral("Dynamic SQL Error\nSQL error code = -206\nColumn unknown\nnovo_campo");
    QTest::newRow("COLUMN UNKNOWN") << coluna << "" << QStringList{avisoColuna + coluna.toUpper()} << erro;
    // A message of no known kind is shown as it came, without the change to capitals.
    const QString outro = QStringLiteral("lock conflict on no wait transaction");
    QTest::newRow("qualquer outro") << outro << "" << QStringList{avisoGeral + outro} << erro;

    // The deadlock notice does not end the handling: the same message goes on to raise the foreign
    // key dialog as a second one.
    const QString ambos = QStringLiteral("deadlock\nupdate conflicts with concurrent update\n") + fk;
    QTest::newRow("DEADLOCK e FK_") << ambos << ""
                                    << QStringList{avisoDeadlock + ambos, avisoFk + "\nFK_EMPENHO_FICHA\""}
                                    << QStringList{"Atenção", "Erro"};

    const QString bloqueado = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
    // The user's name and the message in the expected text come from the record that the test
    // writes to CADCLI before the call.
    QTest::newRow("banco bloqueado")
        << bloqueado << "S"
        << QStringList{avisoBloqueio + "Maria d'Ajuda\rMensagem do usuário: Fechamento do mês\r\rErro: " + bloqueado}
        << erro;
    QTest::newRow("falha catastrófica, bloqueado")
        << "FALHA catastrófica" << "S"
        << QStringList{avisoBloqueio + "Maria d'Ajuda\rMensagem do usuário: Fechamento do mês\r\rErro: FALHA catastrófica"}
        << erro;
    // The lock message with no lock in force is shown bare, without even the general opening.
    QTest::newRow("mensagem de bloqueio sem bloqueio") << bloqueado << "N" << QStringList{bloqueado} << erro;
    // With the year's database missing the lock cannot be looked up, and the message falls back to
    // the general notice.
    QTest::newRow("bloqueio sem o banco do ano") << bloqueado << "sem banco" << QStringList{avisoGeral + bloqueado}
                                                 << erro;
    const QString fkBloqueado = fk + QLatin1Char('\n') + bloqueado;
    QTest::newRow("FK_ e bloqueio sem o banco")
        << fkBloqueado << "sem banco" << QStringList{avisoFk + "\nFK_EMPENHO_FICHA\"", avisoGeral + fkBloqueado}
        << QStringList{"Erro", "Erro"};
}

void TstTrataErros::trataErroBanco()
{
    QFETCH(QString, mensagem);
    QFETCH(QString, bloqueio);
    QFETCH(QStringList, textos);
    QFETCH(QStringList, titulos);

    // Set before the year is changed, and run on every way out, including a failed check; a year
    // left at 2031 would make the following rows look for a database that is not there.
    const auto restaura = qScopeGuard([this] { m_inst->gravaIni(QStringLiteral("Ano"), QStringLiteral("2020")); });
    if (bloqueio == QStringLiteral("sem banco")) {
        m_inst->gravaIni(QStringLiteral("Ano"), QStringLiteral("2031"));
    } else if (!bloqueio.isEmpty()) {
        // This block ends before the error is handled, so the test's own connection object is gone
        // by then. The lock itself is not undone: it stays in the shared database, and a row that
        // depends on it has to name its own value.
        Conexao c;
        c.setDatabase(m_inst->caminhos().bancoAno);
        c.executar(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = :B, BLOQNOME = :N, BLOQMSG = :M"),
                   {{QStringLiteral("B"), bloqueio},
                    {QStringLiteral("N"), QStringLiteral("Maria d'Ajuda")},
                    {QStringLiteral("M"), QStringLiteral("Fechamento do mês")}});
    }

    // It has to exist before the call, so that the dialogs are recorded for the comparisons below.
    DialogosRoteirizados dialogos;
    TrataErroBanco(mensagem);
    QCOMPARE(dialogos.textos(), textos);
    QStringList titulosObtidos;
    for (const PedidoDialogo& p : dialogos.pedidos()) {
        titulosObtidos.append(p.titulo);
        // The dialog's type must agree with its title: "Atenção", used for the deadlock, goes with
        // a warning and the other titles with an error.
        QCOMPARE(p.tipo, p.titulo == QStringLiteral("Atenção") ? TipoDialogo::Aviso : TipoDialogo::Erro);
        QCOMPARE(p.botoes, int(BotaoOK));
    }
    QCOMPARE(titulosObtidos, titulos);
}

QTEST_MAIN(TstTrataErros)
#include "tst_trataerros.moc"
