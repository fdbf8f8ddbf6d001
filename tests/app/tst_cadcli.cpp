// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "classecadcli.h"
#include "conexao.h"
#include "excecoes.h"
#include "instalacao.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Runs TCadCli against a real database that init creates for each test and cleanup removes. The
// tests change CADCLI or VERSAO through the same connection, behind the object's back, and then
// ask the object again. That tells apart what it keeps from construction, what it keeps after a
// first read and what it asks the database each time. Writes made through the object are checked
// the other way round, by reading the table directly.
QVariant escalar(Conexao& c, const QString& sql)
{
    const PacoteDados p = c.consultar(sql);
    // An empty result gives an invalid QVariant, whose isNull() is true, so a caller cannot tell a
    // missing row from a NULL value.
    if (p.linhas.isEmpty())
        return QVariant();
    return p.linhas.first().first();
}

QStringList colunasCadcli(Conexao& c)
{
    QStringList r;
    // The system table pads names with blanks, hence the TRIM. The fixed order lets two lists be
    // compared as a whole.
    const PacoteDados p = c.consultar(QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'CADCLI' ORDER BY 1"));
    for (const QVariantList& l : p.linhas)
        r.append(l.first().toString());
    return r;
}

} // namespace

class TstCadCli : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reparaColunasUmaVez();
    void indicadores_data();
    void indicadores();
    void estruturaDB_data();
    void estruturaDB();
    void versaoVaziaPerguntaDeNovo_data();
    void versaoVaziaPerguntaDeNovo();
    void leitores_data();
    void leitores();
    void getCampo_data();
    void getCampo();
    void setCampo_data();
    void setCampo();
    void travaGuardada_data();
    void travaGuardada();

private:
    // Declared before the connection, so that on destruction the connection goes first and the
    // folder after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Conexao> m_con;
};

void TstCadCli::init()
{
    // the demo database as the accounts module leaves it: no SEMXML, CICLO_PPA, PCASP
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const QString banco = m_dir->filePath(QStringLiteral("QURM2020.FDB"));
    criarBancoEntidade(banco, 2020, true);
    m_con = std::make_unique<Conexao>();
    m_con->setDatabase(banco);
    m_con->conectar();
}

void TstCadCli::cleanup()
{
    // The connection is released first, so the database file is no longer in use when its folder
    // is deleted.
    m_con.reset();
    m_dir.reset();
}

void TstCadCli::reparaColunasUmaVez()
{
    const QStringList antes = colunasCadcli(*m_con);
    // Proves the starting point: if the three columns were already there, the checks below would
    // say nothing about the repair.
    for (const char* c : {"SEMXML", "CICLO_PPA", "PCASP"})
        QVERIFY(!antes.contains(QLatin1String(c)));

    // Construction alone adds the columns; no other call is made before they are listed again.
    TCadCli cad(m_con.get(), -1);
    const QStringList depois = colunasCadcli(*m_con);
    // The exact count shows that nothing was added beyond the three columns.
    QCOMPARE(depois.size(), antes.size() + 3);
    for (const char* c : {"SEMXML", "CICLO_PPA", "PCASP"})
        QVERIFY(depois.contains(QLatin1String(c)));

    QCOMPARE(cad.Exercicio(), QStringLiteral("2020"));
    QCOMPARE(cad.Estado(), QStringLiteral("QX"));
    QCOMPARE(cad.CLNT1(), QStringLiteral("MUNICIPIO DE SANTA ROSA DO NORTE"));
    QCOMPARE(cad.CNPJ(), QStringLiteral("05132874000116"));
    QCOMPARE(cad.CIDADE(), QStringLiteral("SANTA ROSA DO NORTE"));
    QCOMPARE(cad.ENDERECO(), QStringLiteral("PRAÇA DA MATRIZ, 100 - CENTRO"));
    QCOMPARE(cad.Cidade_IBGE(), QStringLiteral("9900101"));

    // A second object on the repaired table must find the columns and leave the structure as it
    // is.
    TCadCli outro(m_con.get(), -1);
    QCOMPARE(colunasCadcli(*m_con), depois);
    QCOMPARE(outro.CLNT1(), cad.CLNT1());
}

void TstCadCli::indicadores_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor"); // SQL text
    QTest::addColumn<int>("esperado");  // the flag as 0 or 1, or CICLO_PPA

    // Only a capital S counts as set. A small s, an N and NULL must all read as 0, which makes
    // four rows for each of the three flags.
    for (const char* c : {"SEMXML", "CONTROLE_RESERVA", "PCASP"}) {
        QTest::addRow("%s S", c) << c << "'S'" << 1;
        QTest::addRow("%s s", c) << c << "'s'" << 0;
        QTest::addRow("%s N", c) << c << "'N'" << 0;
        // The values are pieces of SQL, so texts carry their own quotes and NULL stands without
        // any.
        QTest::addRow("%s nulo", c) << c << "NULL" << 0;
    }
    QTest::newRow("CICLO_PPA nulo") << "CICLO_PPA" << "NULL" << 0;
    QTest::newRow("CICLO_PPA 2022") << "CICLO_PPA" << "2022" << 2022;
}

void TstCadCli::indicadores()
{
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(int, esperado);

    // Has to come before the UPDATE, because its constructor adds three of the four columns that
    // the rows name.
    TCadCli cad(m_con.get(), -1);
    m_con->executar(QStringLiteral("UPDATE CADCLI SET %1 = %2").arg(coluna, valor));
    // The object was built before the UPDATE, so it is made to read the row again.
    cad.refreshConnection(-1);
    // The flags are turned into 0 or 1 so that they fit the same column of expected values as the
    // year in CICLO_PPA.
    const int lido = coluna == QStringLiteral("SEMXML")             ? int(cad.SEMXML())
                   : coluna == QStringLiteral("CONTROLE_RESERVA") ? int(cad.CONTROLE_RESERVA())
                   : coluna == QStringLiteral("PCASP")            ? int(cad.PCASP())
                                                                  : cad.CICLO_PPA();
    QCOMPARE(lido, esperado);
}

void TstCadCli::estruturaDB_data()
{
    QTest::addColumn<int>("nroscript");
    QTest::addColumn<int>("db");
    QTest::addColumn<int>("esperadoDB");
    QTest::addColumn<QString>("filtro"); // FiltraDB("CADCLI", "WHERE")
    QTest::addColumn<QString>("cliente");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("empresaTipo");

    const QString prefeitura = QStringLiteral("MUNICIPIO DE SANTA ROSA DO NORTE");
    const QString camara = QStringLiteral("CAMARA MUNICIPAL DE SANTA ROSA DO NORTE");
    // Asking for -1 means no selection, even when the script number would allow one: the filter is
    // empty and the first row is read.
    QTest::newRow("-1 com 15344") << 15344 << -1 << -1 << "" << prefeitura << "1" << "1";
    // 15343 is one below the number from which the selection works, so the request for 2 is
    // dropped. The result is -1, an empty filter and the prefecture's row.
    QTest::newRow("2 com 15343") << 15343 << 2 << -1 << "" << prefeitura << "1" << "1";
    // At 15344 the same request holds: the filter names DB = 2 and every reader returns the
    // chamber's row.
    QTest::newRow("2 com 15344") << 15344 << 2 << 2 << "  WHERE CADCLI.DB = 2 " << camara << "2" << "2";
    QTest::newRow("1 com 20000") << 20000 << 1 << 1 << "  WHERE CADCLI.DB = 1 " << prefeitura << "1" << "1";
}

void TstCadCli::estruturaDB()
{
    QFETCH(int, nroscript);
    QFETCH(int, db);
    QFETCH(int, esperadoDB);
    QFETCH(QString, filtro);
    QFETCH(QString, cliente);
    QFETCH(QString, empresa);
    QFETCH(QString, empresaTipo);

    // two databases in one CADCLI: the prefecture's row first, then the chamber's
    m_con->executarDireto(QStringLiteral("ALTER TABLE CADCLI ADD DB INTEGER"));
    // Runs before the INSERT, so that only the existing row receives 1.
    m_con->executar(QStringLiteral("UPDATE CADCLI SET DB = 1"));
    m_con->executar(QStringLiteral(
        "INSERT INTO CADCLI (EST, MEXER, CGC, CLNT1, CID, CIDADE_IBGE, EMPRESA, CONTROLE_RESERVA, DB) "
        "VALUES ('QX', '2020', '05987321000145', 'CAMARA MUNICIPAL DE SANTA ROSA DO NORTE', 'SANTA ROSA DO NORTE', "
        "'9900101', 2, 'S', 2)"));
    // Must be set before the object is built, which reads its row according to this number.
    m_con->executar(QStringLiteral("UPDATE VERSAO SET NROSCRIPT = %1").arg(nroscript));

    TCadCli cad(m_con.get(), db);
    QCOMPARE(cad.DB(), esperadoDB);
    QCOMPARE(cad.FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")), filtro);
    // Blanks around either argument must not change the filter.
    QCOMPARE(cad.FiltraDB(QStringLiteral(" CADCLI "), QStringLiteral(" WHERE  ")), filtro);
    QCOMPARE(cad.CLNT1(), cliente);
    // The inserted row has S in this column, so the flag shows which of the two rows was read.
    QCOMPARE(cad.CONTROLE_RESERVA(), cliente.startsWith(QStringLiteral("CAMARA")));
    QCOMPARE(cad.Empresa(), empresa);
    QCOMPARE(cad.EmpresaTipo(), empresaTipo);
    QCOMPARE(cad.GetCampo(QStringLiteral("CLNT1")), cliente);
}

void TstCadCli::versaoVaziaPerguntaDeNovo_data()
{
    QTest::addColumn<bool>("versaoVazia");
    QTest::addColumn<int>("dbDepois");

    QTest::newRow("VERSAO vazia: pergunta de novo") << true << 2;
    QTest::newRow("VERSAO lida: fica guardada") << false << -1;
}

void TstCadCli::versaoVaziaPerguntaDeNovo()
{
    QFETCH(bool, versaoVazia);
    QFETCH(int, dbDepois);

    // Both cases begin with no usable script number, one because the table is empty and the other
    // because 15343 is too low, so the first answer is -1 in each.
    m_con->executar(versaoVazia ? QStringLiteral("DELETE FROM VERSAO")
                                : QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 15343"));
    TCadCli cad(m_con.get(), 2);
    QCOMPARE(cad.DB(), -1);
    m_con->executar(versaoVazia ? QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)")
                                : QStringLiteral("UPDATE VERSAO SET NROSCRIPT = 15344"));
    // The same object is asked again after the table says 15344. With the table empty before,
    // nothing had been kept, so it asks again and gives 2. The 15343 already read is kept, so the
    // answer stays -1.
    QCOMPARE(cad.DB(), dbDepois);
}

void TstCadCli::leitores_data()
{
    QTest::addColumn<bool>("conectado");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QString>("empresaTipo");
    QTest::addColumn<QString>("chave");

    QTest::newRow("conectado") << true << "1" << "1" << "QX7F-20A4-91CE-5B3D";
    QTest::newRow("desconectado") << false << "" << "" << "";
}

void TstCadCli::leitores()
{
    QFETCH(bool, conectado);
    QFETCH(QString, empresa);
    QFETCH(QString, empresaTipo);
    QFETCH(QString, chave);

    TCadCli cad(m_con.get(), -1);
    // Disconnected only after construction, which itself needs the database.
    if (!conectado)
        m_con->desconectar();
    QCOMPARE(cad.Empresa(), empresa);
    QCOMPARE(cad.EmpresaTipo(), empresaTipo);
    QCOMPARE(cad.CHAVE(), chave);
    // The readers must return blanks on a closed connection without opening it.
    QCOMPARE(m_con->conectado(), conectado);
}

void TstCadCli::getCampo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("esperado"); // the value, or the error's message

    QTest::newRow("CHAVE") << "CHAVE" << "QX7F-20A4-91CE-5B3D";
    // The column name is accepted in small letters too.
    QTest::newRow("minúsculas") << "cid" << "SANTA ROSA DO NORTE";
    QTest::newRow("inteiro") << "EMPRESA" << "1";
    // A NULL comes back as an empty string, not as an error.
    QTest::newRow("nulo") << "BLOQNOME" << "";
    QTest::newRow("coluna ausente")
        << "X" << "Campo: X não encontrado na tabela cadcli.\r\nPor favor atualizar o sistema ou entra em contato com o "
                  "nosso suporte";
}

void TstCadCli::getCampo()
{
    QFETCH(QString, campo);
    QFETCH(QString, esperado);

    TCadCli cad(m_con.get(), -1);
    QString obtido;
    // The value and the error message end up in the same string, so one expected column serves
    // both outcomes.
    try {
        obtido = cad.GetCampo(campo);
    } catch (const Excecao& e) {
        obtido = e.mensagem();
    }
    QCOMPARE(obtido, esperado);
}

void TstCadCli::setCampo_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QVariant>("gravado");

    QTest::newRow("aspas") << "CLNT1" << "O'Brien" << QVariant(QStringLiteral("O'Brien"));
    // The quote, the semicolon and the double hyphen would end or cut a statement if they were
    // pasted into it; they must be stored as typed.
    QTest::newRow("acentos e ponto e vírgula")
        << "BLOQMSG" << "Manutenção; 'x' -- fim" << QVariant(QStringLiteral("Manutenção; 'x' -- fim"));
    // An empty string is stored as NULL, not as a text of length zero.
    QTest::newRow("vazio grava nulo") << "CLNT1" << "" << QVariant();
    QTest::newRow("data") << "TRAVA" << "2021-03-31" << QVariant(QDate(2021, 3, 31));
}

void TstCadCli::setCampo()
{
    QFETCH(QString, campo);
    QFETCH(QString, valor);
    QFETCH(QVariant, gravado);

    TCadCli cad(m_con.get(), -1);
    cad.SetCampo(campo, valor);
    // Read straight from the table and not through the object, so the check covers what was really
    // written.
    const QVariant lido = escalar(*m_con, QStringLiteral("SELECT %1 FROM CADCLI").arg(campo));
    // Whether both are null is compared separately, because a NULL from the database may carry a
    // column type that an empty QVariant lacks.
    QCOMPARE(lido.isNull(), gravado.isNull());
    if (!gravado.isNull())
        QCOMPARE(lido, gravado);
}

void TstCadCli::travaGuardada_data()
{
    QTest::addColumn<QString>("coluna");
    QTest::newRow("TRAVA") << "TRAVA";
    QTest::newRow("TRAVADIARIO") << "TRAVADIARIO";
}

void TstCadCli::travaGuardada()
{
    QFETCH(QString, coluna);
    const bool diario = coluna == QStringLiteral("TRAVADIARIO");

    TCadCli cad(m_con.get(), -1);
    // Both lock columns follow the same rules, so the reader is chosen by name and the steps below
    // are written once.
    const auto le = [&] { return diario ? cad.TRAVADIARIO() : cad.TRAVA(); };
    const auto muda = [&](const char* data) {
        m_con->executar(QStringLiteral("UPDATE CADCLI SET %1 = '%2'").arg(coluna, QLatin1String(data)));
    };

    // a blank value is asked again each time
    QCOMPARE(le(), QString());
    muda("2021-03-31");
    // The blank read before was not kept, so the new date is seen. It is returned as day, month
    // and year: 2021-03-31 becomes 31/03/2021.
    QCOMPARE(le(), QStringLiteral("31/03/2021"));

    // once read it stays, whatever the database says afterwards
    muda("2022-01-01");
    QCOMPARE(le(), QStringLiteral("31/03/2021"));

    // writing goes to the database and leaves the value read
    if (diario)
        cad.setTRAVADIARIO(QStringLiteral("2023-06-30"));
    else
        cad.setTRAVA(QStringLiteral("2023-06-30"));
    QCOMPARE(escalar(*m_con, QStringLiteral("SELECT %1 FROM CADCLI").arg(coluna)).toDate(), QDate(2023, 6, 30));
    // The table now holds 2023-06-30, but this object goes on returning the first date it read.
    // Code that needs the new one cannot rely on the same object after a write.
    QCOMPARE(le(), QStringLiteral("31/03/2021"));
}

QTEST_MAIN(TstCadCli)
#include "tst_cadcli.moc"
