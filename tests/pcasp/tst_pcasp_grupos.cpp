// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The chart-of-accounts service's fund-source group filters, month movement,
// complement-code pick lists and predicates, on real databases.
#include "bancoteste.h"
#include "clientdataset.h"
#include "conexao.h"
#include "excecoes.h"
#include "modelodataset.h"
#include "pacotedados.h"
#include "utpcasp.h"

#include <QComboBox>
#include <QListWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

/// The service's queries on real connections, counted.
class DadosReais : public IPCASPDataAccess {
public:
    // Points one connection at the entity's year database and the other at the reference database.
    // The two are given by position as plain strings, so swapping the arguments would still
    // compile and send each query to the wrong tables.
    DadosReais(const QString& entidade, const QString& referencia)
    {
        m_entidade.setDatabase(entidade);
        m_referencia.setDatabase(referencia);
    }
    // Counts both query routes together. It goes up before the query runs, so a query that throws
    // is counted as well; movimentoSemConsulta compares the number before and after a run of
    // calls.
    int consultas = 0;
    // Moves the entity side to another file while a service already holds this object. The open
    // connection is dropped first and the reference side is left as it was.
    void trocaEntidade(const QString& banco)
    {
        m_entidade.desconectar();
        m_entidade.setDatabase(banco);
    }
    // Queries on the shared plan tables, such as ESTADOS_PCASP and TABCATEC in these tests, go to
    // the reference connection.
    PacoteDados ConsultaPCASP(const QString& sql, const Parametros& parametros) override
    {
        ++consultas;
        return m_referencia.consultar(sql, parametros);
    }
    // Queries on the entity's own tables, such as the journal and the forecasts, go to the year
    // database.
    PacoteDados ConsultaEntidade(const QString& sql, const Parametros& parametros) override
    {
        ++consultas;
        return m_entidade.consultar(sql, parametros);
    }

private:
    Conexao m_entidade;
    Conexao m_referencia;
};

// Drops the first and last characters without checking what they are, so the text must be wrapped
// in one outer pair: "((a) OR (b))" becomes "(a) OR (b)". An empty text stays empty.
QString semParenteses(const QString& s)
{
    return s.mid(1, s.size() - 2);
}

// Full captions in list order, so a comparison checks wording and position together.
QStringList itens(const QListWidget& box)
{
    QStringList l;
    for (int i = 0; i < box.count(); ++i)
        l.append(box.item(i)->text());
    return l;
}

// Only the first four characters of each entry, which is the code part: "0000-Não se Aplica" gives
// "0000". The caption text has to be checked separately.
QStringList itens(const QComboBox& box)
{
    QStringList l;
    for (int i = 0; i < box.count(); ++i)
        l.append(box.itemText(i).left(4));
    return l;
}

// Chooses which of the service's three filter methods filtro calls. Data tables carry it as an int
// and the tests cast it back, so the numeric values matter only inside this program.
enum Familia { CovidEmenda, Fonte, Recurso };

} // namespace

class TstPCASPGrupos : public QObject {
    Q_OBJECT
private:
    // Owns the test installation and supplies the database paths. It is declared before m_banco,
    // so it is destroyed after it and the connection goes away while the installation still
    // exists.
    std::unique_ptr<InstalacaoTeste> m_inst;
    // The tests' own connection to the same year database that the service reads through
    // DadosReais. Fixture rows are written here, and the generated conditions are run here.
    std::unique_ptr<Conexao> m_banco;

    // Each call opens a fresh pair of connections. A test that needs the counter or the database
    // switch keeps the returned pointer and hands the same one to the service.
    std::shared_ptr<DadosReais> dados() const
    {
        return std::make_shared<DadosReais>(m_inst->caminhos().bancoAno, m_inst->caminhos().bancoPcasp);
    }
    // Builds a new service for each call, so nothing remembered for one state or year can reach
    // the next case. The alias r matters only to Recurso; the other two families take n alone. The
    // group number also carries the special modes that fill a list or read its ticks.
    QString filtro(Familia f, const QString& estado, const QString& ano, const QString& n, const QString& r, int grupo,
                   QObject* lista = nullptr) const
    {
        TPCASP p(estado, ano, dados());
        switch (f) {
        case CovidEmenda: return p.FiltroGrupoCovidEmenda(n, quint8(grupo), lista);
        case Fonte: return p.FiltroGrupoFonte(n, quint8(grupo), lista);
        case Recurso: return p.FiltroGrupoRecurso(n, r, TGrupoRecurso(grupo), lista);
        }
        // Reached only if f holds a number outside the enumeration, since the three cases all
        // return.
        return QString();
    }
    /// IDs of the rows of T_GRUPO that a condition selects, aliased n and r.
    QList<int> selecionados(const QString& n, const QString& r, const QString& condicao) const
    {
        QString sql;
        // With both aliases the table is joined to itself on ID, so n and r are the same row and a
        // condition may test either. With one alias only that name exists, and a condition naming
        // the other would not run. With both blank the alias is n.
        if (!n.isEmpty() && !r.isEmpty())
            sql = QStringLiteral("select n.ID from T_GRUPO n join T_GRUPO r on r.ID = n.ID where ");
        else if (!r.isEmpty())
            sql = QStringLiteral("select r.ID from T_GRUPO r where ");
        else
            sql = QStringLiteral("select n.ID from T_GRUPO n where ");
        // Ordering by the only column makes the result comparable with a plain list, so expected
        // IDs have to be written in ascending order.
        const PacoteDados p = m_banco->consultar(sql + condicao + QStringLiteral(" order by 1"));
        QList<int> ids;
        for (const auto& l : p.linhas)
            ids.append(l.first().toInt());
        return ids;
    }

private Q_SLOTS:
    void initTestCase();
    void init();
    void preencheLista_data();
    void preencheLista();
    void marcados_data();
    void marcados();
    void listaInteiros();
    void textos_data();
    void textos();
    void consultasReais_data();
    void consultasReais();
    void movimentoMes_data();
    void movimentoMes();
    void movimentoSemConsulta();
    void movimentoErroBanco();
    void complemento_data();
    void complemento();
    void complemento2022_data();
    void complemento2022();
    void catecNacional();
    void materialConsumo_data();
    void materialConsumo();
    void padrao2022_data();
    void padrao2022();
};

// Runs once before all the tests. The T_GRUPO rows and lookup rows made here are shared by the
// whole run and no test changes them, which is why the expected IDs can be fixed numbers.
void TstPCASPGrupos::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2023, false);
    m_banco = std::make_unique<Conexao>();
    m_banco->setDatabase(m_inst->caminhos().bancoAno);
    // the plan flag the program adds to the client record at start-up
    m_banco->executarDireto(QStringLiteral("ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"));
    // One flat table holds the columns the filters refer to, so a condition can be tried without
    // the joins of a full query. A filter that starts to use another column needs it added here
    // and a value for it in each row below.
    m_banco->executarDireto(QStringLiteral(
        "CREATE TABLE T_GRUPO (ID INTEGER NOT NULL PRIMARY KEY, FONTE_STN VARCHAR(12), COMPFR_STN VARCHAR(10), "
        "CFPRO VARCHAR(20), FUNCAO VARCHAR(2), SUBFUNCAO VARCHAR(3), TIPO_QURM VARCHAR(2), TIPO_MSC VARCHAR(2), "
        "FONRO BIGINT, FONCODIGO VARCHAR(5), VINGRUPO VARCHAR(4), VINCODIGO VARCHAR(4), CONTA VARCHAR(20), "
        "BALCO VARCHAR(21), CFPRO_ANT VARCHAR(20), EVGRUPO VARCHAR(4), EVCODIGO VARCHAR(4))"));
    // The inserts name no columns, so values follow the order of the CREATE TABLE. The first
    // number is the ID expected in consultasReais. Row 6 has no FUNCAO and keeps its
    // classification in CFPRO_ANT, with a BALCO starting with 3211. Row 7 is tied to COVID-19 in
    // several ways at once: its source, FONRO 77000, the 002/001 pair and the 9/1 pair.
    const char* linhas[] = {
        // own education resources, infant day-care
        "1, '1.500.0000', '1001', '12.365.0001.2001', '12', '365', 'CR', 'ED', NULL, NULL, '001', '000', 'C1', '62213', NULL, NULL, NULL",
        // FUNDEB teachers, fundamental
        "2, '1.540.0000', '1070', '12.361.0001.2002', '12', '361', 'EF', NULL, NULL, NULL, '001', '000', 'C1', '62213', NULL, NULL, NULL",
        // own health resources
        "3, '1.500.0000', '1002', '10.301.0001.2003', '10', '301', NULL, 'SD', NULL, NULL, '001', '000', 'C1', '62213', NULL, NULL, NULL",
        // unbound resources
        "4, '1.500.0000', '0', '04.122.0001.2004', '04', '122', NULL, NULL, NULL, NULL, '001', '000', 'C1', '62213', NULL, NULL, NULL",
        // individual parliamentary amendment
        "5, '1.706.0000', '3110', '15.451.0001.1001', '15', '451', NULL, NULL, NULL, NULL, '001', '000', 'C1', '62213', NULL, NULL, NULL",
        // a payable of an earlier year: own education resources, infant day-care
        "6, '1.500.0000', '1001', NULL, NULL, NULL, 'CR', NULL, NULL, NULL, NULL, NULL, 'C1', '32110101', '12.365.0001.2001', NULL, NULL",
        // COVID-19 money
        "7, '2.602.0000', NULL, '10.302.0001.2005', '10', '302', NULL, NULL, 77000, NULL, '002', '001', 'C1', '62213', NULL, '9', '1'",
        // ordinary resources spent in education (before 2022)
        "8, '1.001.0000', NULL, '12.361.0001.2002', '12', '361', 'EF', 'ED', NULL, NULL, '001', '000', 'C1', '62213', NULL, NULL, NULL",
    };
    for (const char* l : linhas)
        m_banco->executar(QStringLiteral("INSERT INTO T_GRUPO VALUES (%1)").arg(QLatin1String(l)));
    // The next three rows give each code pair or number of row 7 a record marked COVID19. Filters
    // that look the mark up in these tables, instead of listing numbers, find row 7 through them.
    m_banco->executar(QStringLiteral(
        "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, FILTROPADRAO) VALUES ('002', '001', 'COVID-19', 'COVID19')"));
    m_banco->executar(QStringLiteral("INSERT INTO FONRO (FONRO, DESCRICAO, FILTROPADRAO) VALUES (77000, 'COVID-19', 'COVID19')"));
    m_banco->executar(QStringLiteral("INSERT INTO EVCODIGO (EVGRUPO, EVCODIGO, DESCRICAO, FILTROPADRAO) VALUES ('9', '1', 'COVID-19', 'COVID19')"));
    // Record 1 is ordinary and record 2 is marked EXTRA; both belong to entity 1. movimentoMes
    // relies on the difference: a forecast for record 1 counts as movement and one for record 2
    // does not.
    m_banco->executar(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
    m_banco->executar(QStringLiteral("INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA) VALUES (2, 1, 'S')"));
    m_banco->executar(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N')"));
    // Journal entries carry only an account and its detail. These two rows tie account C1, detail
    // 01, to entity 1, so an entry can be matched to an entity.
    m_banco->executar(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('C1', 1)"));
    m_banco->executar(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('C1', '01')"));

    Conexao ref;
    // A local connection to the reference database, gone when this method returns. The services
    // open their own later.
    ref.setDatabase(m_inst->caminhos().bancoPcasp);
    // Four states with known flags for padrao2022: SP and MG marked 'S', QX and RS marked 'N'. MA
    // is deliberately absent from these inserts, because the test also asks about it.
    ref.executar(QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, EXERC_INICIAL, UTILIZA_PLANO_PADRAO) VALUES ('SP', '2014', 'S')"));
    ref.executar(QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, EXERC_INICIAL, UTILIZA_PLANO_PADRAO) VALUES ('MG', '2015', 'S')"));
    ref.executar(QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, EXERC_INICIAL, UTILIZA_PLANO_PADRAO) VALUES ('QX', '2020', 'N')"));
    ref.executar(QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, EXERC_INICIAL, UTILIZA_PLANO_PADRAO) VALUES ('RS', '2015', 'N')"));
}

// Qt Test calls this before every test function and again before every data row. Without it a
// forecast left by one row would turn a later "no movement" case true. Only the three movement
// tables are emptied; a test that adds rows elsewhere must remove them or be sure they disturb
// nothing.
void TstPCASPGrupos::init()
{
    m_banco->executar(QStringLiteral("DELETE FROM ORDCAI"));
    m_banco->executar(QStringLiteral("DELETE FROM RECALP"));
    m_banco->executar(QStringLiteral("DELETE FROM DESALD"));
}

// ------------------------------------------------------------ check lists

void TstPCASPGrupos::preencheLista_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<int>("modo");
    QTest::addColumn<QStringList>("legendas");
    // The mode that fills the list comes after the real groups. This family has groups 0 to 2,
    // then 3 for the ticked items and 4 for filling.
    QTest::newRow("covid e emendas") << int(CovidEmenda) << 4
                                     << QStringList{QStringLiteral("COVID-19"),
                                                    QStringLiteral("Transf.União Emenda Parlam. individual"),
                                                    QStringLiteral("Transf.União Emenda Parlam. bancada")};
    // Groups 0 to 7 match the eight captions by position, 8 reads the ticks and 9 fills the list.
    // The position in the list is the group number, so the order of the captions is part of the
    // contract.
    QTest::newRow("fontes") << int(Fonte) << 9
                            << QStringList{QStringLiteral("Ensino R.Próprios (25%)"), QStringLiteral("Ensino Vinculado (100%)"),
                                           QStringLiteral("Fundeb Magistério"), QStringLiteral("Fundeb Outros"),
                                           QStringLiteral("COVID-19"), QStringLiteral("Saúde R.Próprios (15%)"),
                                           QStringLiteral("Saúde Vínculado (100%)"), QStringLiteral("Recurso não Vinculado")};
    // The sixteen captions come from the service's own conversion, so this case checks that the
    // list follows the enumeration order; it does not pin the wording.
    QStringList recursos;
    for (int i = 0; i < 16; ++i)
        recursos.append(GrupoRecursoToStr(TGrupoRecurso(i)));
    QTest::newRow("recursos") << int(Recurso) << int(TGrupoRecurso::grCarregarLista) << recursos;
}

void TstPCASPGrupos::preencheLista()
{
    QFETCH(int, familia);
    QFETCH(int, modo);
    QFETCH(QStringList, legendas);
    QListWidget box;
    // An old entry is put in first, so the comparison below also proves that filling replaces the
    // content and does not add to it.
    box.addItem(QStringLiteral("item antigo"));
    // Filling a list yields no condition: the returned text must be empty.
    QCOMPARE(filtro(Familia(familia), QStringLiteral("QX"), QStringLiteral("2023"), QStringLiteral("n"),
                    QStringLiteral("r"), modo, &box),
             QString());
    QCOMPARE(itens(box), legendas);
    // Each entry must come with a check box and start unticked, because the ticked mode reads
    // those states later.
    for (int i = 0; i < box.count(); ++i) {
        QVERIFY(box.item(i)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(box.item(i)->checkState(), Qt::Unchecked);
    }
    // another object is left alone
    QComboBox outro;
    outro.addItem(QStringLiteral("x"));
    // The call has to cope with an object that is not the expected list widget, and the single
    // entry must survive.
    filtro(Familia(familia), QStringLiteral("QX"), QStringLiteral("2023"), QStringLiteral("n"), QString(), modo, &outro);
    QCOMPARE(outro.count(), 1);
}

// Each row names the mode that fills the list, the mode that reads the ticks, and the positions to
// tick. Positions are given in ascending order because the expected text is joined in that order.
void TstPCASPGrupos::marcados_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<int>("modoLista");
    QTest::addColumn<int>("modoMarcados");
    QTest::addColumn<QList<int>>("marcar");
    QTest::addColumn<int>("alem"); // items appended to the list beyond the family
    QTest::newRow("recursos 0 e 13") << int(Recurso) << int(TGrupoRecurso::grCarregarLista)
                                     << int(TGrupoRecurso::grMarcados) << QList<int>{0, 13} << 0;
    QTest::newRow("recursos nenhum") << int(Recurso) << int(TGrupoRecurso::grCarregarLista)
                                     << int(TGrupoRecurso::grMarcados) << QList<int>{} << 0;
    QTest::newRow("fontes 1 2 e 7") << int(Fonte) << 9 << 8 << QList<int>{1, 2, 7} << 0;
    QTest::newRow("fontes nenhum") << int(Fonte) << 9 << 8 << QList<int>{} << 0;
    QTest::newRow("emendas") << int(CovidEmenda) << 4 << 3 << QList<int>{1, 2} << 0;
    // The family fills positions 0 to 2, so position 3 is the one appended item. It is ticked but
    // must add nothing to the condition.
    QTest::newRow("emendas e um item além") << int(CovidEmenda) << 4 << 3 << QList<int>{1, 2, 3} << 1;
    QTest::newRow("emendas, último além") << int(CovidEmenda) << 4 << 3 << QList<int>{0, 4} << 2;
    // Positions 8 and 9 both lie past the eight sources. Ticks exist but none maps to a group, so
    // the result must be empty, the same as with no ticks.
    QTest::newRow("fontes, só itens além") << int(Fonte) << 9 << 8 << QList<int>{8, 9} << 2;
    QTest::newRow("recursos 1 e além") << int(Recurso) << int(TGrupoRecurso::grCarregarLista)
                                       << int(TGrupoRecurso::grMarcados) << QList<int>{1, 16, 17} << 2;
}

// Builds the expected text from the single-group filters and compares it with what the ticked mode
// returns for the same groups. The wording of each group is therefore not checked here; textos and
// consultasReais do that.
void TstPCASPGrupos::marcados()
{
    QFETCH(int, familia);
    QFETCH(int, modoLista);
    QFETCH(int, modoMarcados);
    QFETCH(QList<int>, marcar);
    QFETCH(int, alem);
    const QString estado = QStringLiteral("QX"), ano = QStringLiteral("2023"), n = QStringLiteral("n");
    QListWidget box;
    filtro(Familia(familia), estado, ano, n, QString(), modoLista, &box);
    // Taken before the extra items are added, so it marks the border between positions that are
    // groups and positions that are not.
    const int tamanhoFamilia = box.count();
    for (int i = 0; i < alem; ++i) {
        // Giving the list as parent appends the item at the end. The list also owns it, so nothing
        // has to be deleted here.
        auto* item = new QListWidgetItem(QStringLiteral("além %1").arg(i), &box);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    QStringList esperado;
    // Each single filter comes wrapped in its own outer pair. Groups giving "(A)" and "(B)" are
    // stripped to A and B, and the check below expects "(A OR B)", with one outer pair for the
    // whole.
    for (int i : marcar) {
        box.item(i)->setCheckState(Qt::Checked);
        // a position beyond the family has no group and so no condition
        if (i < tamanhoFamilia)
            esperado.append(semParenteses(filtro(Familia(familia), estado, ano, n, QString(), i)));
    }
    const QString obtido = filtro(Familia(familia), estado, ano, n, QString(), modoMarcados, &box);
    // No usable group must give an empty text, not "()", which would break a query it was added
    // to.
    if (esperado.isEmpty()) {
        QCOMPARE(obtido, QString());
    } else {
        QCOMPARE(obtido, QLatin1Char('(') + esperado.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
        // and the database takes it
        selecionados(n, QString(), obtido);
    }
    // without a list the ticked mode gives nothing
    QCOMPARE(filtro(Familia(familia), estado, ano, n, QString(), modoMarcados, nullptr), QString());
}

// The ticked mode also accepts an object that simply holds group numbers, with no widget involved.
// The same rule applies: numbers past the family are skipped.
void TstPCASPGrupos::listaInteiros()
{
    TListaGrupos lista;
    lista.grupos = {10, 16};
    // Group 10 alone is the reference. With 16 dropped, only one term is left, and joining a
    // single term must give exactly the single-group text.
    const QString so10 = filtro(Recurso, QStringLiteral("QX"), QStringLiteral("2023"), QStringLiteral("n"), QString(), 10);
    // If this were empty, the comparison below could pass on two empty texts and prove nothing.
    QVERIFY(!so10.isEmpty());
    QCOMPARE(filtro(Recurso, QStringLiteral("QX"), QStringLiteral("2023"), QStringLiteral("n"), QString(),
                    int(TGrupoRecurso::grMarcados), &lista),
             so10);
    // All three numbers are outside the family, whose last group is 15, so no condition remains.
    lista.grupos = {16, 17, 40};
    QCOMPARE(filtro(Recurso, QStringLiteral("QX"), QStringLiteral("2023"), QStringLiteral("n"), QString(),
                    int(TGrupoRecurso::grMarcados), &lista),
             QString());
}

// Pins the exact text of chosen filters, spaces and letter case included, so even a harmless
// rewording in the service fails here. Use consultasReais for what a filter selects.
void TstPCASPGrupos::textos_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("r");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QString>("esperado");
    // The lookup form of the COVID-19 test, written for alias n. One row below reuses it with the
    // alias removed.
    const QString vinN = QStringLiteral("(exists (select z.vingrupo from vincodigo z where z.vingrupo = n.vingrupo and "
                                        "z.vincodigo = n.vincodigo and upper(filtropadrao) = 'COVID19'))");
    // In LIKE, the underscore stands for exactly one character, so '_.113%' accepts 1.113.0000 and
    // 2.113.0000 alike. The patterns ending in 0040 are narrower: 1.116.0040 matches and
    // 1.116.0000 does not.
    QTest::newRow("fonte 3 em 2021")
        << int(Fonte) << "QX" << "2021" << "n" << "" << 3
        << "((n.FONTE_STN LIKE '_.113%' OR n.FONTE_STN LIKE '_.115%' OR n.FONTE_STN LIKE '_.116.0040%' OR "
           "n.FONTE_STN LIKE '_.117.0040%' OR n.FONTE_STN LIKE '_.119%' OR n.FONTE_STN LIKE '_.129.0040%'))";
    // For this state the FONRO list and the source codes are alternatives. The space before the
    // closing brackets is part of the expected text.
    QTest::newRow("fonte 4 MT 2023")
        << int(Fonte) << "MT" << "2023" << "n" << "" << 4
        << "((((n.FONRO in (72000,73000,74000,75000,76000,77000,80000))) OR n.FONTE_STN LIKE '_.602%' OR "
           "n.FONTE_STN LIKE '_.603%' ))";
    // A blank alias leaves the dot in place, giving ".vingrupo". Only the text is compared; it is
    // not run on the database. The next row shows the same state and year taking the FONRO list
    // once an alias is given.
    QTest::newRow("covid MT alias em branco")
        << int(CovidEmenda) << "MT" << "2021" << "" << "" << 0
        << "(" + QString(vinN).replace(QStringLiteral("n."), QStringLiteral(".")) + ")";
    QTest::newRow("covid MT 2021") << int(CovidEmenda) << "MT" << "2021" << "n" << "" << 0
                                   << "((n.FONRO IN (72000,73000,74000,75000,76000,77000,80000) ))";
    // An alias other than n shows that the name passed in is carried into the condition.
    QTest::newRow("emenda bancada") << int(CovidEmenda) << "QX" << "2019" << "x" << "" << 2 << "((x.compfr_stn = '3120'))";
    // With both aliases the filter has two halves. Row 5 of T_GRUPO passes the first, having
    // FUNCAO '15' and code 3110. Row 6 reaches the second, since 32110101 starts with 3211, but
    // fails it because its code is 1001.
    QTest::newRow("recurso 14 com restos")
        << int(Recurso) << "QX" << "2023" << "n" << "r" << 14
        << "((n.FUNCAO IS NOT NULL and n.compfr_stn = '3110') OR ((n.BALCO LIKE '3211%') AND (r.compfr_stn = '3110')))";
    // This and the following rows cover input with no filter to give: no aliases at all, or a
    // group number past the family. The answer is an empty text, so callers have to test for it
    // before adding it to a query.
    QTest::newRow("recurso RS sem aliases") << int(Recurso) << "RS" << "2023" << "" << "" << 10 << "";
    QTest::newRow("recurso fora da familia") << int(Recurso) << "QX" << "2023" << "n" << "r" << 40 << "";
    QTest::newRow("fonte fora da familia") << int(Fonte) << "QX" << "2023" << "n" << "" << 12 << "";
    QTest::newRow("covid fora da familia") << int(CovidEmenda) << "QX" << "2023" << "n" << "" << 7 << "";
}

void TstPCASPGrupos::textos()
{
    QFETCH(int, familia);
    QFETCH(QString, estado);
    QFETCH(QString, ano);
    QFETCH(QString, n);
    QFETCH(QString, r);
    QFETCH(int, grupo);
    QFETCH(QString, esperado);
    QCOMPARE(filtro(Familia(familia), estado, ano, n, r, grupo), esperado);
}

// Each row gives a filter and the T_GRUPO IDs it must select. An empty list means a valid
// condition that matches nothing, which is different from an empty condition.
void TstPCASPGrupos::consultasReais_data()
{
    QTest::addColumn<int>("familia");
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("r");
    QTest::addColumn<int>("grupo");
    QTest::addColumn<QList<int>>("ids");
    using L = QList<int>;
    // The first three rows separate the aliases. Row 1 is found through n and row 6 only through
    // r, so n alone gives 1, both give 1 and 6, and r alone gives 6.
    QTest::newRow("creche próprios") << int(Recurso) << "QX" << "2023" << "n" << "" << 0 << L{1};
    QTest::newRow("creche próprios com restos") << int(Recurso) << "QX" << "2023" << "n" << "r" << 0 << L{1, 6};
    QTest::newRow("creche próprios só restos") << int(Recurso) << "QX" << "2023" << "" << "r" << 0 << L{6};
    QTest::newRow("fundamental próprios 2023") << int(Recurso) << "QX" << "2023" << "n" << "r" << 2 << L{};
    // The same group over four years. Row 8, with source 1.001.0000, is found in 2020 only, so the
    // year decides which source codes the filter accepts.
    QTest::newRow("vinculado 2023") << int(Recurso) << "QX" << "2023" << "n" << "r" << 3 << L{};
    QTest::newRow("vinculado 2021") << int(Recurso) << "QX" << "2021" << "n" << "r" << 3 << L{};
    QTest::newRow("vinculado 2020") << int(Recurso) << "QX" << "2020" << "n" << "r" << 3 << L{8};
    QTest::newRow("vinculado 2019") << int(Recurso) << "QX" << "2019" << "n" << "r" << 3 << L{};
    QTest::newRow("fundeb fundamental") << int(Recurso) << "QX" << "2023" << "n" << "r" << 6 << L{2};
    QTest::newRow("fundeb outros fundamental") << int(Recurso) << "QX" << "2023" << "n" << "r" << 9 << L{};
    QTest::newRow("saúde próprios") << int(Recurso) << "QX" << "2023" << "n" << "r" << 11 << L{3};
    QTest::newRow("saúde vinculado") << int(Recurso) << "QX" << "2023" << "n" << "r" << 12 << L{7};
    QTest::newRow("saúde vinculado 2021") << int(Recurso) << "QX" << "2021" << "n" << "r" << 12 << L{};
    QTest::newRow("não vinculado") << int(Recurso) << "QX" << "2023" << "n" << "r" << 13 << L{4};
    QTest::newRow("não vinculado 2019") << int(Recurso) << "QX" << "2019" << "n" << "r" << 13 << L{};
    QTest::newRow("emenda individual") << int(Recurso) << "QX" << "2023" << "n" << "r" << 14 << L{5};
    // COVID-19 is recognised differently from state to state. Row 7 satisfies every variant tried
    // here, so these cases check that each one runs and finds it, with and without payables.
    QTest::newRow("covid QX") << int(Recurso) << "QX" << "2023" << "n" << "" << 10 << L{7};
    QTest::newRow("covid QX restos") << int(Recurso) << "QX" << "2023" << "n" << "r" << 10 << L{7};
    QTest::newRow("covid MT") << int(Recurso) << "MT" << "2023" << "n" << "" << 10 << L{7};
    QTest::newRow("covid MT restos") << int(Recurso) << "MT" << "2023" << "n" << "r" << 10 << L{7};
    QTest::newRow("covid MT só restos") << int(Recurso) << "MT" << "2023" << "" << "r" << 10 << L{7};
    QTest::newRow("covid RS") << int(Recurso) << "RS" << "2023" << "n" << "r" << 10 << L{7};
    QTest::newRow("covid SP") << int(Recurso) << "SP" << "2023" << "n" << "" << 10 << L{7};
    QTest::newRow("covid RN restos") << int(Recurso) << "RN" << "2023" << "n" << "r" << 10 << L{7};
    // The source family finds row 6 through n alone, unlike the resource family above, so a
    // missing FUNCAO does not exclude a row here.
    QTest::newRow("fonte ensino próprio") << int(Fonte) << "QX" << "2023" << "n" << "" << 0 << L{1, 6};
    QTest::newRow("fonte ensino próprio 2020") << int(Fonte) << "QX" << "2020" << "n" << "" << 0 << L{8};
    QTest::newRow("fonte vinculado") << int(Fonte) << "QX" << "2023" << "n" << "" << 1 << L{};
    QTest::newRow("fonte magistério") << int(Fonte) << "QX" << "2023" << "n" << "" << 2 << L{2};
    QTest::newRow("fonte fundeb outros") << int(Fonte) << "QX" << "2023" << "n" << "" << 3 << L{};
    QTest::newRow("fonte covid") << int(Fonte) << "QX" << "2023" << "n" << "" << 4 << L{7};
    QTest::newRow("fonte covid MT") << int(Fonte) << "MT" << "2021" << "n" << "" << 4 << L{7};
    QTest::newRow("fonte saúde próprios") << int(Fonte) << "QX" << "2023" << "n" << "" << 5 << L{3};
    QTest::newRow("fonte saúde vinculado") << int(Fonte) << "QX" << "2023" << "n" << "" << 6 << L{};
    QTest::newRow("fonte saúde vinculado 2021") << int(Fonte) << "QX" << "2021" << "n" << "" << 6 << L{};
    QTest::newRow("fonte não vinculado") << int(Fonte) << "QX" << "2023" << "n" << "" << 7 << L{4};
    QTest::newRow("fonte não vinculado 2019") << int(Fonte) << "QX" << "2019" << "n" << "" << 7 << L{};
    QTest::newRow("covid emendas 0") << int(CovidEmenda) << "QX" << "2023" << "n" << "" << 0 << L{7};
    // Row 7 is not selected for this state and year, though the filter still produces a condition.
    QTest::newRow("covid emendas 0 RS") << int(CovidEmenda) << "RS" << "2021" << "n" << "" << 0 << L{};
    QTest::newRow("covid emendas 1") << int(CovidEmenda) << "QX" << "2023" << "n" << "" << 1 << L{5};
}

void TstPCASPGrupos::consultasReais()
{
    QFETCH(int, familia);
    QFETCH(QString, estado);
    QFETCH(QString, ano);
    QFETCH(QString, n);
    QFETCH(QString, r);
    QFETCH(int, grupo);
    QFETCH(QList<int>, ids);
    const QString c = filtro(Familia(familia), estado, ano, n, r, grupo);
    // An empty condition would leave "where" with nothing after it and fail as a broken query, so
    // it is caught here with a clearer message.
    QVERIFY(!c.isEmpty());
    QCOMPARE(selecionados(n, r, c), ids);
}

// ------------------------------------------------------------ month movement

void TstPCASPGrupos::movimentoMes_data()
{
    QTest::addColumn<QStringList>("linhas");
    QTest::addColumn<int>("mes");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<bool>("esperado");
    // Shared starts of the insert statements; each row adds only the values. Journal entries are
    // tied to an entity by account, forecasts and credits by the record number in FICHA.
    const QString ordcai = QStringLiteral("INSERT INTO ORDCAI (REG, CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES ");
    const QString recalp = QStringLiteral("INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES ");
    const QString desald = QStringLiteral("INSERT INTO DESALD (NLANC, FICHA, DTLAN, VALOR) VALUES ");
    QTest::newRow("nada") << QStringList{} << 3 << "" << false;
    QTest::newRow("abertura do diário") << QStringList{} << 0 << "" << false;
    // An entry dated 1 January does not count as movement of month 1, while the next row shows
    // that one dated the 2nd does.
    QTest::newRow("lançamento de 1º de janeiro")
        << QStringList{ordcai + "(1, 'C1', '01', '2023-01-01', 10, 0)"} << 1 << "" << false;
    QTest::newRow("lançamento de 2 de janeiro")
        << QStringList{ordcai + "(1, 'C1', '01', '2023-01-02', 0, 10)"} << 1 << "1" << true;
    // Account C1 belongs to entity 1, so asking for entity 2 finds nothing. A blank entity, used
    // in other rows, puts no limit on it.
    QTest::newRow("lançamento de outra entidade")
        << QStringList{ordcai + "(1, 'C1', '01', '2023-01-02', 0, 10)"} << 1 << "2" << false;
    // The entry exists and its date qualifies, but debit and credit are both zero, so it is not
    // movement.
    QTest::newRow("lançamento zerado") << QStringList{ordcai + "(1, 'C1', '01', '2023-01-02', 0, 0)"} << 1 << "" << false;
    QTest::newRow("previsão de março") << QStringList{recalp + "(1, 1, '2023-03-15', 40000)"} << 3 << "" << true;
    QTest::newRow("previsão de março, outra entidade")
        << QStringList{recalp + "(1, 1, '2023-03-15', 40000)"} << 3 << "2" << false;
    // Date and value match the March case that counts; only the record differs. Record 2 is marked
    // EXTRA, and that alone makes the answer false.
    QTest::newRow("previsão extra") << QStringList{recalp + "(1, 2, '2023-03-15', 40000)"} << 3 << "" << false;
    QTest::newRow("previsão em abril") << QStringList{recalp + "(1, 1, '2023-04-15', 40000)"} << 3 << "" << false;
    QTest::newRow("crédito de fevereiro") << QStringList{desald + "(1, 1, '2023-02-10', 25000)"} << 2 << "1" << true;
}

void TstPCASPGrupos::movimentoMes()
{
    QFETCH(QStringList, linhas);
    QFETCH(int, mes);
    QFETCH(QString, empresa);
    QFETCH(bool, esperado);
    // The rows go in through the tests' own connection before the service is built. The tables
    // were emptied by init, so these are the only movements on file.
    for (const QString& l : linhas)
        m_banco->executar(l);
    TPCASP p(QStringLiteral("QX"), QStringLiteral("2023"), dados());
    QCOMPARE(p.PossuiMovimentoMes(quint8(mes), empresa), esperado);
}

void TstPCASPGrupos::movimentoSemConsulta()
{
    // A real March movement is on file, so the false answers below cannot be put down to empty
    // tables.
    m_banco->executar(QStringLiteral("INSERT INTO RECALP (NLANC, FICHA, DTLAN, VALOR) VALUES (1, 1, '2023-03-15', 1)"));
    const auto d = dados();
    TPCASP p(QStringLiteral("QX"), QStringLiteral("2023"), d);
    // The count is compared with this starting value and not with zero, so queries made while the
    // service was being built do not matter.
    const int antes = d->consultas;
    // the closing months and anything after them have no movement to ask for
    for (const int mes : {13, 14, 15, 99, 255}) {
        // Tried with no entity and with one, since both paths must stop before reaching the
        // database.
        QVERIFY(!p.PossuiMovimentoMes(quint8(mes), QString()));
        QVERIFY(!p.PossuiMovimentoMes(quint8(mes), QStringLiteral("1")));
    }
    QCOMPARE(d->consultas, antes);
    // the journal is open for the year for an entity with no dates
    m_banco->executar(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (7, 'FUNDO MUNICIPAL')"));
    // Month 0 is answered from the entity's record and not from movement rows: entity 7 has none,
    // yet the answer is true.
    QVERIFY(p.PossuiMovimentoMes(0, QStringLiteral("7")));
    // Filling DATA_EXT with a date before the service's year turns the same question false. The
    // same service object is used, so the record has to be read again on each call.
    m_banco->executar(QStringLiteral("UPDATE TABEMPRESA SET DATA_EXT = '2022-06-30' WHERE EMPRESA = 7"));
    QVERIFY(!p.PossuiMovimentoMes(0, QStringLiteral("7")));
    // init does not clear TABEMPRESA, so the extra entity is removed here to keep it out of later
    // tests.
    m_banco->executar(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA = 7"));
}

void TstPCASPGrupos::movimentoErroBanco()
{
    // The pointer is kept so that the database can be switched after the service is built.
    // Construction sees the proper database, and only the movement query meets the missing tables.
    const auto d = dados();
    TPCASP p(QStringLiteral("QX"), QStringLiteral("2023"), d);
    // a reference database in place of the entity's: the tables are missing
    d->trocaEntidade(m_inst->caminhos().bancoPcasp);
    // The error must reach the caller. Answering false instead would make a database failure look
    // like a month without movement.
    QVERIFY_THROWS_EXCEPTION(ErroBanco, p.PossuiMovimentoMes(5, QString()));
}

// ------------------------------------------------------------ complement codes

void TstPCASPGrupos::complemento_data()
{
    // Each row gives a source with its context, the codes expected in order, and the value
    // returned. That value is false where only "0000" is offered or nothing at all.
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("receita");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<bool>("especifica");
    using S = QStringList;
    // With the same source 500, the function decides the own-resources code: 12 offers 1001 and 10
    // offers 1002.
    QTest::newRow("500 educação") << "QX" << "2023" << "1.500.0000" << "D" << "12" << "" << S{"0000", "1001", "3110", "3120"} << true;
    QTest::newRow("500 saúde") << "QX" << "2023" << "1.500.0000" << "D" << "10" << "" << S{"0000", "1002", "3110", "3120"} << true;
    QTest::newRow("fundeb") << "QX" << "2023" << "1.541.0000" << "D" << "12" << "" << S{"0000", "1070"} << true;
    QTest::newRow("previdência") << "QX" << "2022" << "1.800.0000" << "D" << "09" << "" << S{"0000", "1111", "1121"} << true;
    QTest::newRow("repartição") << "QX" << "2022" << "1.801.0000" << "D" << "09" << "" << S{"0000", "2111", "2121"} << true;
    QTest::newRow("sem regra") << "QX" << "2023" << "1.600.0000" << "D" << "10" << "" << S{"0000"} << false;
    // Revenue rows use type R, leave the function blank and pass a revenue code instead. For
    // source 500 that code leads to both 1001 and 1002.
    QTest::newRow("receita fundeb") << "QX" << "2023" << "1.540.0000" << "R" << "" << "1.7.5.1.50.0.1" << S{"0000", "1070"} << true;
    QTest::newRow("receita emenda") << "QX" << "2023" << "1.706.0000" << "R" << "" << "1.7.1.9.99.0.1" << S{"0000", "3110", "3120"} << true;
    QTest::newRow("receita impostos") << "QX" << "2023" << "1.500.0000" << "R" << "" << "1.1.1.2.50.0.1" << S{"0000", "1001", "1002"} << true;
    // In 2021 "0000" comes last for these sources, where later years put it first. The comparison
    // is ordered, so moving it would fail.
    QTest::newRow("2021 previdência") << "QX" << "2021" << "1.410.0000" << "D" << "" << "" << S{"1111", "1121", "1123", "0000"} << true;
    QTest::newRow("2021 financeiro") << "QX" << "2021" << "1.420.0000" << "D" << "" << "" << S{"2111", "2121", "2123", "0000"} << true;
    QTest::newRow("2021 550") << "QX" << "2021" << "1.550.0000" << "D" << "" << "" << S{"3110"} << true;
    QTest::newRow("2021 940") << "QX" << "2021" << "1.940.0000" << "D" << "" << "" << S{"0000", "3110", "3120"} << true;
    // Nothing is offered here, and the list must end up empty even though it held an old entry.
    QTest::newRow("2021 RS 970") << "RS" << "2021" << "1.970.0000" << "D" << "" << "" << S{} << false;
    QTest::newRow("2021 RS 2") << "RS" << "2021" << "1.297.0000" << "D" << "" << "" << S{"0000", "3110", "3120"} << true;
    QTest::newRow("2021 comum") << "QX" << "2021" << "1.001.0000" << "D" << "" << "" << S{"0000", "3110", "3120"} << true;
    QTest::newRow("2021 970") << "QX" << "2021" << "1.970.0000" << "D" << "" << "" << S{} << false;
}

// Runs the same request against four targets: a combo box, a blank source, a data grid and an
// unrelated widget. The combo result serves as the expected value for the grid.
void TstPCASPGrupos::complemento()
{
    QFETCH(QString, estado);
    QFETCH(QString, ano);
    QFETCH(QString, fonte);
    QFETCH(QString, tipo);
    QFETCH(QString, funcao);
    QFETCH(QString, receita);
    QFETCH(QStringList, codigos);
    QFETCH(bool, especifica);
    TPCASP p(estado, ano, dados());
    QComboBox combo;
    combo.addItem(QStringLiteral("antigo"), QStringLiteral("9"));
    QCOMPARE(p.CarregaComplementoFonte(&combo, fonte, tipo, funcao, receita), especifica);
    QCOMPARE(itens(combo), codigos);
    // The stored data may lack leading zeros, so it is padded to four before comparing: "0"
    // becomes "0000". The indexes are valid because the comparison above has already fixed the
    // number of entries.
    for (int i = 0; i < combo.count(); ++i)
        QCOMPARE(combo.itemData(i).toString().rightJustified(4, QLatin1Char('0')), codigos[i]);
    if (!codigos.isEmpty() && codigos.first() == QStringLiteral("0000"))
        QCOMPARE(combo.itemText(0), QStringLiteral("0000-Não se Aplica"));
    // a blank source leaves the list alone
    QComboBox intacto;
    intacto.addItem(QStringLiteral("antigo"));
    // A source with only spaces and dots counts as blank. The answer is false and the old entry
    // stays, unlike a source without codes, which empties the list.
    QVERIFY(!p.CarregaComplementoFonte(&intacto, QStringLiteral(" . "), tipo, funcao, receita));
    QCOMPARE(intacto.count(), 1);
    // a data grid: the first COMPFR_STN column (any case) gets the captions
    ClientDataSet ds;
    ListaCampos campos;
    // Two columns differ only in letter case, at positions 1 and 2. This shows both that the
    // search ignores case and that it stops at the first match.
    for (const char* nome : {"FICHA", "compfr_stn", "COMPFR_STN"}) {
        CampoDef c;
        c.nome = QLatin1String(nome);
        campos.append(c);
    }
    ds.definirCampos(campos);
    ds.criarDataSet();
    ModeloDataSet modelo(&ds);
    // Old choices are placed on column 1, so the check below proves they are replaced.
    modelo.setListaEscolha(1, {QStringLiteral("antigo")});
    QTableView grade;
    grade.setModel(&modelo);
    QCOMPARE(p.CarregaComplementoFonte(&grade, fonte, tipo, funcao, receita), especifica);
    // The grid offers captions only, so the whole combo texts are expected, not just their codes.
    // For a source without codes this is an empty list.
    QStringList legendas;
    for (int i = 0; i < combo.count(); ++i)
        legendas.append(combo.itemText(i));
    QCOMPARE(modelo.listaEscolha(1), legendas);
    QVERIFY(modelo.listaEscolha(0).isEmpty());
    QVERIFY(modelo.listaEscolha(2).isEmpty());
    // any other object is left alone
    QListWidget outro;
    outro.addItem(QStringLiteral("antigo"));
    // The return value depends on the source and its context, not on the target: it is the same
    // here although no list is filled.
    QCOMPARE(p.CarregaComplementoFonte(&outro, fonte, tipo, funcao, receita), especifica);
    QCOMPARE(outro.count(), 1);
}

// This variant receives neither type nor function, so it offers the wider set: source 500 lists
// 1001 and 1002 together, where the other method picks by function.
void TstPCASPGrupos::complemento2022_data()
{
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("fonte");
    QTest::addColumn<QStringList>("codigos");
    QTest::addColumn<bool>("especifica");
    using S = QStringList;
    QTest::newRow("500") << "2023" << "1.500.0000" << S{"0000", "1001", "1002", "3110", "3120"} << true;
    QTest::newRow("800") << "2022" << "1.800.0000"
                         << S{"0000", "1111", "1121", "1122", "1123", "1124", "1125", "1131", "1132", "1141", "1151"} << true;
    QTest::newRow("801") << "2022" << "1.801.0000"
                         << S{"0000", "2111", "2121", "2122", "2123", "2124", "2125", "2131", "2132", "2141", "2151"} << true;
    // The leading digit is 2 here and the rule still applies.
    QTest::newRow("543") << "2023" << "2.543.0000" << S{"0000", "1070"} << true;
    QTest::newRow("sem regra") << "2023" << "1.660.0000" << S{"0000"} << false;
    // Before 2022 there are no codes: the old entry is removed and the answer is false. A blank
    // source, tested below, leaves the entry in place.
    QTest::newRow("antes de 2022") << "2021" << "1.500.0000" << S{} << false;
}

// Checks the codes, the returned value and the untouched list for a blank source, with a fresh
// service for each row.
void TstPCASPGrupos::complemento2022()
{
    QFETCH(QString, ano);
    QFETCH(QString, fonte);
    QFETCH(QStringList, codigos);
    QFETCH(bool, especifica);
    TPCASP p(QStringLiteral("QX"), ano, dados());
    QComboBox combo;
    combo.addItem(QStringLiteral("antigo"));
    QCOMPARE(p.CarregaComplementoFonte2022(&combo, fonte), especifica);
    QCOMPARE(itens(combo), codigos);
    QComboBox intacto;
    intacto.addItem(QStringLiteral("antigo"));
    QVERIFY(!p.CarregaComplementoFonte2022(&intacto, QString()));
    QCOMPARE(intacto.count(), 1);
}

// ------------------------------------------------------------ predicates

void TstPCASPGrupos::catecNacional()
{
    Conexao ref;
    ref.setDatabase(m_inst->caminhos().bancoPcasp);
    // Three rows of which one should be returned. The 2022 row has the wrong year and the SP row
    // the wrong UF, so each tests one half of the selection.
    ref.executar(QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO) VALUES "
                                "('339030', 'ZZ', '2023', 'MATERIAL DE CONSUMO', 'A')"));
    ref.executar(QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO) VALUES "
                                "('339030', 'ZZ', '2022', 'MATERIAL DE CONSUMO', 'A')"));
    ref.executar(QStringLiteral("INSERT INTO TABCATEC (CATEC, UF, ANO, DESCRICAO, TIPO) VALUES "
                                "('339039', 'SP', '2023', 'OUTROS SERVIÇOS DE TERCEIROS', 'A')"));
    // The service is built for QX, yet the row expected back has UF 'ZZ', so its own state must
    // not narrow this table.
    TPCASP p(QStringLiteral("QX"), QStringLiteral("2023"), dados());
    const QVariant v = p.TabelaCatecNacional();
    // The table travels as XML inside the variant and has to be decoded before its fields and rows
    // can be checked.
    const PacoteDados pacote = pacoteDeXml(v.toByteArray());
    QCOMPARE(pacote.campos.size(), 3);
    QCOMPARE(pacote.campos[0].nome, QStringLiteral("CATEC"));
    QCOMPARE(pacote.linhas.size(), 1);
    // Column 1 is the description. Checking it as well as the row count confirms the fields arrive
    // in the expected order.
    QCOMPARE(pacote.linhas.first()[1].toString(), QStringLiteral("MATERIAL DE CONSUMO"));
}

void TstPCASPGrupos::materialConsumo_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<bool>("esperado");
    // The fourth group of the code is what separates these cases. 32 counts as consumption
    // material for MT from 2020 on, and not in 2019 or for QX.
    QTest::newRow("32 MT 2020") << "MT" << "2020" << "3.3.90.32.00" << true;
    QTest::newRow("32 MT 2019") << "MT" << "2019" << "3.3.90.32.00" << false;
    QTest::newRow("32 QX") << "QX" << "2023" << "3.3.90.32.00" << false;
    // The third group can overrule the fourth: with 71 in place of 90 the answer is false, even
    // for MT in 2023. The same holds for 30 further down.
    QTest::newRow("32 MT consórcio") << "MT" << "2023" << "3.3.71.32.00" << false;
    QTest::newRow("30") << "QX" << "2023" << "3.3.90.30.00" << true;
    QTest::newRow("30 consórcio") << "QX" << "2023" << "3.3.71.30.00" << false;
    QTest::newRow("39") << "MT" << "2023" << "3.3.90.39.00" << false;
}

void TstPCASPGrupos::materialConsumo()
{
    QFETCH(QString, estado);
    QFETCH(QString, ano);
    QFETCH(QString, natureza);
    QFETCH(bool, esperado);
    TPCASP p(estado, ano, dados());
    QCOMPARE(p.NaturezaMaterialConsumo(natureza), esperado);
}

void TstPCASPGrupos::padrao2022_data()
{
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("ano");
    QTest::addColumn<bool>("esperado");
    // The flag is 'N' for QX and 'S' for SP and MG, and in 2023 the answers follow it.
    QTest::newRow("QX 2023 plano próprio") << "QX" << "2023" << false;
    QTest::newRow("SP 2023") << "SP" << "2023" << true;
    QTest::newRow("MG 2023 plano padrão") << "MG" << "2023" << true;
    // RS is also marked 'N', yet 2022 gives true and 2021 false, so for this state the year
    // outweighs the flag.
    QTest::newRow("RS 2022") << "RS" << "2022" << true;
    QTest::newRow("RS 2021") << "RS" << "2021" << false;
    // No record for this state was inserted in the reference database by this test's setup, and
    // the expected answer is false.
    QTest::newRow("MA 2022") << "MA" << "2022" << false;
}

void TstPCASPGrupos::padrao2022()
{
    QFETCH(QString, estado);
    QFETCH(QString, ano);
    QFETCH(bool, esperado);
    TPCASP p(estado, ano, dados());
    QCOMPARE(p.UtilizaPadrao2022(), esperado);
}

// The tests create widgets, so they need the application object that this macro sets up. The moc
// include after it is required because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TstPCASPGrupos)
#include "tst_pcasp_grupos.moc"
