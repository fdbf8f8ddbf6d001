// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The run as a value: its entity condition with the values bound, run on
// the demo's entities, and the auxiliary-registrations generator reporting
// to a recorder: its error rows, the user's stop and the cash-account
// question reach the run's reporter, not the screen's.
#include "ambienteexportacao.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "funcoes.h"
#include "gravadorexecucao.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

namespace {

const QString arquivoCadastros = QStringLiteral("CadastrosAuxiliares.xml");

/// The screen's status list: it must stay empty while the run reports to
/// its own reporter.
class ListaDaTela : public ListaStatusXml {
public:
    QStringList linhas;
    void adicionaElemento(const QString& e) override { linhas.append(e); }
    void defineIcone(int i) override { linhas.append(QString::number(i)); }
    void defineRegistros(const QString& r, const QString&) override { linhas.append(r); }
    void defineDetalhesArquivo(const QString&, const QString&, const QString&, const QString& n) override
    {
        linhas.append(n);
    }
};

/// The values of a query's parameters, "NOME=valor", for the names given.
QStringList valores(const Parametros& p, const QStringList& nomes)
{
    QStringList r;
    for (const QString& n : nomes)
        if (p.contem(n))
            r.append(n + QLatin1Char('=') + p.valor(n).toString());
    return r;
}

const QStringList nomesEmpresas{QStringLiteral("EMPRESA_0"), QStringLiteral("EMPRESA_1"), QStringLiteral("EMPRESA_2"),
                                QStringLiteral("EMPRESA_3")};

} // namespace

class TstExecucao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void condicaoDeEmpresas_data();
    void condicaoDeEmpresas();
    void periodoDoMes_data();
    void periodoDoMes();
    void cancelarNoMeioDosCadastros();
    void errosChegamAoGravador();
    void perguntaDaContaCaixa_data();
    void perguntaDaContaCaixa();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    std::unique_ptr<QTemporaryDir> m_saida;
    std::unique_ptr<Transacao> m_transacao;
    ListaDaTela m_lista;
    GravadorExecucao m_gravador;

    QString arquivo() const { return m_amb->geracao.pasta + arquivoCadastros; }
    void executa(const QString& sql) { m_amb->dm->Conexao->executar(sql); }
};

void TstExecucao::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    m_amb = std::make_unique<AmbienteExportacao>();
}

void TstExecucao::init()
{
    // January of the prefecture into a new folder, reported to a new
    // recorder; what the test and the run store is rolled back at its end
    m_saida = std::make_unique<QTemporaryDir>();
    m_lista.linhas.clear();
    m_amb->preparaGeracao(m_saida->path(), &m_lista);
    m_amb->defineMes(1);
    m_gravador = GravadorExecucao();
    m_amb->geracao.retorno = &m_gravador;
    m_amb->dialogos.limpar();
    m_transacao = std::make_unique<Transacao>(*m_amb->dm->Conexao);
}

void TstExecucao::cleanup()
{
    m_transacao.reset();
    m_saida.reset();
}

void TstExecucao::cleanupTestCase()
{
    m_amb.reset();
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

// ------------------------------------------------------------ the period

void TstExecucao::periodoDoMes_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("janeiro") << 2020 << 1 << QDate(2020, 1, 1) << QDate(2020, 1, 31);
    QTest::newRow("fevereiro bissexto") << 2020 << 2 << QDate(2020, 2, 1) << QDate(2020, 2, 29);
    QTest::newRow("fevereiro") << 2021 << 2 << QDate(2021, 2, 1) << QDate(2021, 2, 28);
    QTest::newRow("abril") << 2020 << 4 << QDate(2020, 4, 1) << QDate(2020, 4, 30);
    QTest::newRow("dezembro") << 2020 << 12 << QDate(2020, 12, 1) << QDate(2020, 12, 31);
    QTest::newRow("movimento 13") << 2020 << 13 << QDate(2020, 12, 31) << QDate(2020, 12, 31);
    QTest::newRow("movimento 14") << 2021 << 14 << QDate(2021, 12, 31) << QDate(2021, 12, 31);
}

void TstExecucao::periodoDoMes()
{
    QFETCH(int, ano);
    QFETCH(int, mes);
    const auto [inicio, fim] = ::periodoDoMes(ano, mes);
    QTEST(inicio, "inicio");
    QTEST(fim, "fim");
}

// ------------------------------------------------------------ the entities

void TstExecucao::condicaoDeEmpresas_data()
{
    QTest::addColumn<QList<int>>("empresas");
    QTest::addColumn<bool>("consolidado");
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QStringList>("parametros");
    QTest::addColumn<QStringList>("selecionadas");

    // the demo's entities 1, 2 and 3, with entity 0 (the shared
    // registrations) and a row without entity beside them
    QTest::newRow("consolidado, uma entidade")
        << QList<int>{1} << true << " AND (X.EMPRESA IN (:EMPRESA_0) OR X.EMPRESA IS NULL)"
        << QStringList{"EMPRESA_0=1"} << QStringList{"1", "null"};
    QTest::newRow("consolidado, duas entidades")
        << QList<int>{1, 3} << true << " AND (X.EMPRESA IN (:EMPRESA_0, :EMPRESA_1) OR X.EMPRESA IS NULL)"
        << QStringList{"EMPRESA_0=1", "EMPRESA_1=3"} << QStringList{"1", "3", "null"};
    QTest::newRow("consolidado, três entidades")
        << QList<int>{3, 1, 2} << true
        << " AND (X.EMPRESA IN (:EMPRESA_0, :EMPRESA_1, :EMPRESA_2) OR X.EMPRESA IS NULL)"
        << QStringList{"EMPRESA_0=3", "EMPRESA_1=1", "EMPRESA_2=2"} << QStringList{"1", "2", "3", "null"};
    QTest::newRow("consolidado sem entidade") << QList<int>{} << true
                                              << " AND (X.EMPRESA IN (NULL) OR X.EMPRESA IS NULL)" << QStringList{}
                                              << QStringList{"null"};
    QTest::newRow("não consolidado") << QList<int>{2} << false << " AND (X.EMPRESA = 0 OR X.EMPRESA = :EMPRESA_0)"
                                     << QStringList{"EMPRESA_0=2"} << QStringList{"0", "2"};
    QTest::newRow("não consolidado, lista de duas")
        << QList<int>{1, 3} << false << " AND (X.EMPRESA = 0 OR X.EMPRESA = :EMPRESA_0 OR X.EMPRESA = :EMPRESA_1)"
        << QStringList{"EMPRESA_0=1", "EMPRESA_1=3"} << QStringList{"0", "1", "3"};
}

void TstExecucao::condicaoDeEmpresas()
{
    QFETCH(QList<int>, empresas);
    QFETCH(bool, consolidado);
    QFETCH(QString, condicao);
    QFETCH(QStringList, parametros);
    QFETCH(QStringList, selecionadas);

    Execucao e;
    e.inicio = QDate(2020, 3, 1);
    e.fim = QDate(2020, 3, 31);
    e.empresas = empresas;
    e.consolidado = consolidado;
    const QString coluna = QStringLiteral("X.EMPRESA");
    QCOMPARE(e.filtroEmpresa(coluna), condicao);
    QCOMPARE(filtroEmpresas(empresas, consolidado, coluna), condicao);
    QCOMPARE(e.filtroEmpresa(), QString(condicao).replace(coluna, QStringLiteral("TABEMPRESA.EMPRESA")));
    Parametros soEmpresas;
    e.parametrosEmpresa(soEmpresas);
    QCOMPARE(valores(soEmpresas, nomesEmpresas), parametros);
    QVERIFY(!soEmpresas.contem(QStringLiteral("INI")));
    // the run's parameters: the period and the entities
    const Parametros todos = e.parametros();
    QCOMPARE(valores(todos, nomesEmpresas), parametros);
    QCOMPARE(todos.valor(QStringLiteral("INI")).toDate(), QDate(2020, 3, 1));
    QCOMPARE(todos.valor(QStringLiteral("FIM")).toDate(), QDate(2020, 3, 31));

    // on the database, with the period's parameters bound beside them
    const PacoteDados p = m_amb->dm->Conexao->consultar(
        QStringLiteral("SELECT X.EMPRESA FROM ("
                       "  SELECT EMPRESA FROM TABEMPRESA"
                       "  UNION ALL SELECT 0 FROM RDB$DATABASE"
                       "  UNION ALL SELECT CAST(NULL AS INTEGER) FROM RDB$DATABASE) X "
                       "WHERE CAST(:INI AS DATE) <= CAST(:FIM AS DATE)")
            + e.filtroEmpresa(coluna) + QStringLiteral(" ORDER BY 1 NULLS LAST"),
        todos);
    QStringList achadas;
    for (const QVariantList& linha : p.linhas)
        achadas.append(linha.first().isNull() ? QStringLiteral("null") : linha.first().toString());
    QCOMPARE(achadas, selecionadas);
}

// ------------------------------------------------------------ the generator with the recorder

void TstExecucao::cancelarNoMeioDosCadastros()
{
    // "Cancelar" pressed while the third section runs: seen when it ends
    m_gravador.pararApos(3);
    QVERIFY_THROWS_EXCEPTION(Abortar, m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao));
    QVERIFY(!QFile::exists(arquivo()));
    QCOMPARE(QDir(m_saida->path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(m_gravador.passosGeral, 3);
    // the sections begun: the first three, none after the stop
    QStringList iniciadas;
    for (const QString& e : std::as_const(m_gravador.estados))
        if (e.section(QLatin1Char(' '), 1, 1) == QStringLiteral("2"))
            iniciadas.append(e.section(QLatin1Char(' '), 0, 0));
    QCOMPARE(iniciadas, (QStringList{QStringLiteral("Orcamento"), QStringLiteral("UnidadeOrcamentaria"),
                                     QStringLiteral("Programas")}));
    // the screen's side saw nothing of it
    QVERIFY(m_lista.linhas.isEmpty());
}

void TstExecucao::errosChegamAoGravador()
{
    // two programs without a name: one row, as both have the same (empty)
    // identifier
    executa(QStringLiteral("UPDATE TABPROGRAMA SET NOME = '' WHERE PROGRAMA IN ('0001', '0002')"));
    m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao);
    QVERIFY(QFile::exists(arquivo()));
    QCOMPARE(m_gravador.errosDaSecao(3),
             QStringList{QStringLiteral("PROGRAMAS||DENOMINACAO DO PROGRAMA INVALIDO|INFORME NO MODULO PPA/LDO MENU "
                                        "CADASTRO, TABELA DE PROGRAMAS")});
    QVERIFY(m_gravador.estados.filter(QRegularExpression(QStringLiteral("^Programas 0 \\d+$"))).size() == 1);
    QVERIFY(m_gravador.exportado);
    QVERIFY(m_gravador.passosGeral > 0);
    QVERIFY(m_gravador.chamadasElemento > 0);
    QVERIFY(!m_gravador.legendas.isEmpty());
    // not logged by the screen's reporter
    QCOMPARE(m_amb->geral->cdsXML_Erros->quantidade(), 0);
    QVERIFY(m_lista.linhas.isEmpty());
}

void TstExecucao::perguntaDaContaCaixa_data()
{
    QTest::addColumn<bool>("interrompe");
    QTest::newRow("sim: interrompe") << true;
    QTest::newRow("não: segue") << false;
}

void TstExecucao::perguntaDaContaCaixa()
{
    QFETCH(bool, interrompe);
    // the prefecture's cash account classified as a bank account
    executa(QStringLiteral("UPDATE DESCON SET CLASSPI = '1' WHERE CONTA = '100'"));
    m_gravador.resposta = interrompe;
    if (interrompe) {
        QVERIFY_THROWS_EXCEPTION(Abortar, m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao));
        QVERIFY(!QFile::exists(arquivo()));
    } else {
        m_amb->geradores->Gera_CadastrosAuxiliares(m_amb->geracao);
        QVERIFY(QFile::exists(arquivo()));
    }
    QCOMPARE(m_gravador.perguntas,
             QStringList{QStringLiteral("Erro na Classificação da Conta Caixa, Será Necessário Corrigir e Relançar o "
                                        "Diário.")
                         + QuebraLinha() + QuebraLinha() + QStringLiteral("Deseja Interromper a Geração dos Arquivos?")});
    // asked of the run, not shown by the screen's dialogs
    QVERIFY(m_amb->dialogos.pedidos().isEmpty());
    QVERIFY(m_gravador.errosDaSecao(5).value(0).startsWith(
        QStringLiteral("CADASTRO DE CONTA BANCARIA|100|CLASSIF. QX INVÁLIDA PARA CONTA CAIXA, ENTIDADE [1]|")));
}

QTEST_MAIN(TstExecucao)
#include "tst_execucao.moc"
