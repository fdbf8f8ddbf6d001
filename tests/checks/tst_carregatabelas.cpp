// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The official code-table loader: its row writers, the tables it holds whole
// (written whole, twice over), the tables it does not hold (left as they
// were and named in its answer), its failures, and the README's account of
// what it loads and holds back.
#include "clientdataset.h"
#include "dialogosroteirizados.h"
#include "entidadesteste.h"

#include <QFile>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

// First cell of the result as a number. A result without rows gives 0, not a failure, because
// value(0) falls back to an empty row and an empty variant.
qint64 conta(Conexao& c, const QString& sql)
{
    return c.consultar(sql).linhas.value(0).value(0).toLongLong();
}

// First cell of the result, or a null variant when there is no row. As text both a null column and
// an absent row read as empty, so the callers compare with non-empty text.
QVariant valor(Conexao& c, const QString& sql)
{
    const PacoteDados p = c.consultar(sql);
    return p.linhas.isEmpty() ? QVariant() : p.linhas.first().value(0);
}

// Every row of the seven code tables, as "TABLE|key|values", in order.
QStringList retrato(Conexao& c)
{
    // In SQL, joining text with a null gives null, which would wipe out the whole line; COALESCE
    // puts "~" there, so a null also stays distinct from an empty string. The key of VINCODIGO is
    // group and code run together: group 060 and code 000 read as 060000.
    static const QString sql = QStringLiteral(
        "SELECT 'FONTE_STN|' || FONTE_STN || '|' || COALESCE(NOME, '~') || '/' || COALESCE(FUNCAO, '~') "
        "FROM FONTE_STN UNION ALL "
        "SELECT 'FONINDUSO|' || FONINDUSO || '|' || COALESCE(DESCRICAO, '~') FROM FONINDUSO UNION ALL "
        "SELECT 'FONGRUPO|' || FONGRUPO || '|' || COALESCE(FONGRUPODESC, '~') || '/' || COALESCE(FONTIPO, '~') "
        "FROM FONGRUPO UNION ALL "
        "SELECT 'FONCODIGO|' || FONCODIGO || '|' || COALESCE(TIPO, '~') || '/' || COALESCE(FONCODIGODESC, '~') "
        "|| '/' || COALESCE(VINCULADO, '~') FROM FONCODIGO UNION ALL "
        "SELECT 'FONRO|' || FONRO || '|' || COALESCE(DESCRICAO, '~') FROM FONRO UNION ALL "
        "SELECT 'VINGRUPO|' || VINGRUPO || '|' || COALESCE(VINGRUPONOME, '~') FROM VINGRUPO UNION ALL "
        "SELECT 'VINCODIGO|' || VINGRUPO || VINCODIGO || '|' || COALESCE(VINCODIGONOME, '~') || '/' "
        "|| COALESCE(DETALHAMENTO, '~') || '/' || COALESCE(PADRAO, '~') FROM VINCODIGO");
    QStringList linhas;
    for (const QVariantList& l : c.consultar(sql).linhas)
        linhas.append(l.value(0).toString());
    // UNION ALL promises no order, so the lines are sorted here and in depois, and the two lists
    // can be compared directly.
    linhas.sort();
    return linhas;
}

// The client's own rows: names, descriptions and types of its making, an
// old short national code and the 2019 marker code.
const QStringList linhasDoCliente{
    QStringLiteral("FONTE_STN|1.001|velho/~"),
    QStringLiteral("FONTE_STN|1.500|meu nome/minha função"),
    QStringLiteral("FONTE_STN|1.941.0000|x/~"),
    QStringLiteral("FONINDUSO|1|meu uso"),
    QStringLiteral("FONGRUPO|001|meu grupo/1"),
    QStringLiteral("FONGRUPO|500|meu grupo 500/91"),
    QStringLiteral("FONCODIGO|0000|S/meu código/N"),
    QStringLiteral("FONRO|0|meu zero"),
    QStringLiteral("FONRO|15000000|meu detalhe"),
    QStringLiteral("VINGRUPO|060|meu vínculo"),
    QStringLiteral("VINCODIGO|060000|meu código/meu detalhamento/N"),
};

// What a database holds after a run: the rows before it, with those of the
// same key replaced by the rows written.
QStringList depois(const QStringList& antes, const QStringList& escritas)
{
    QStringList linhas;
    for (const QString& l : antes) {
        // The key is table and code with the closing bar, as in "FONRO|1|". Without that last bar,
        // a key such as "FONINDUSO|1" would also match codes that merely begin with 1.
        const QString chave = l.section(u'|', 0, 1) + u'|';
        // A former row survives only if no written row has its key. With "FONINDUSO|1|Recursos do
        // Exercício Corrente" written, the client's "FONINDUSO|1|meu uso" drops out.
        if (std::none_of(escritas.cbegin(), escritas.cend(), [&](const QString& e) { return e.startsWith(chave); }))
            linhas.append(l);
    }
    linhas += escritas;
    linhas.sort();
    return linhas;
}

// One item of the README's list of what the module does not do, as one line.
QString itemDoLeiaMe(const QString& inicio)
{
    // A README that cannot be opened gives an empty item, which leiaMe reports as a failure.
    QFile f(QStringLiteral(NORVA_LEIAME));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString item;
    bool dentro = false;
    for (const QString& linha : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // This test for the end comes before the test for the start. In the other order the item's
        // own "- " line would end it at once.
        if (dentro && (linha.trimmed().isEmpty() || linha.trimmed().startsWith(QLatin1String("- "))))
            break;
        if (linha.trimmed().startsWith(QStringLiteral("- ") + inicio))
            dentro = true;
        if (dentro)
            item += u' ' + linha.trimmed();
    }
    // Wrapped lines become one line with single blanks, so the patterns in leiaMe match wherever
    // the README breaks its lines.
    return item.simplified();
}

/// The states and years a README sentence names: "MG in every year, RO from
/// 2022 and MT up to 2020 and in 2022". Unreadable parts land in erros.
std::function<bool(const QString&, int)> estadosEAnos(const QString& texto, QStringList& erros)
{
    QList<std::function<bool(const QString&, int)>> regras;
    // The state carries over to the parts after it: "MT up to 2020 and in 2022" splits into "MT up
    // to 2020" and "in 2022", and the second still belongs to MT.
    QString uf;
    // The list has to be written without a comma before its "and": ", and RO" would be cut at the
    // comma and leave "and RO", which the next pattern does not accept.
    static const QRegularExpression partes(QStringLiteral(",\\s*|\\s+and\\s+"));
    // Group 1 is the state, 3 the first year, 4 the last year, 5 a single year after "in" and 6 a
    // bare year, which continues a list such as "in 2020 and 2022".
    static const QRegularExpression parte(QStringLiteral("^(?:([A-Z]{2}) )?(in every year|from (\\d{4})|up to "
                                                          "(\\d{4})|in (\\d{4})|(\\d{4}))$"));
    for (const QString& p : texto.split(partes, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = parte.match(p);
        // A period that comes before any state is refused too, since it would have nothing to
        // apply to.
        if (!m.hasMatch() || (m.captured(1).isEmpty() && uf.isEmpty())) {
            erros.append(p);
            continue;
        }
        if (!m.captured(1).isEmpty())
            uf = m.captured(1);
        // -1 stands for a bound that was not given. At most one of the three is set; when none is,
        // the part was "in every year".
        const int de = m.hasCaptured(3) ? m.captured(3).toInt() : -1;
        const int ate = m.hasCaptured(4) ? m.captured(4).toInt() : -1;
        const int em = m.hasCaptured(5) ? m.captured(5).toInt() : (m.hasCaptured(6) ? m.captured(6).toInt() : -1);
        // Captured by value, as uf changes on later turns and the rule outlives the loop. For "RO
        // from 2022", de is 2022, so 2021 gives false and 2023 true; with all three at -1 the
        // state alone decides.
        regras.append([uf, de, ate, em](const QString& e, int a) {
            return e == uf && (de >= 0 ? a >= de : ate >= 0 ? a <= ate : em >= 0 ? a == em : true);
        });
    }
    // The parts add up: "MT up to 2020 and in 2022" is true for 2020 and 2022 and false for 2021.
    // The list is copied into the lambda because the local one ends with this function. An empty
    // text gives no rules, hence false for everything, and no error.
    return [regras](const QString& e, int a) {
        return std::any_of(regras.cbegin(), regras.cend(), [&](const auto& r) { return r(e, a); });
    };
}

// First group of the first match, or an empty string when the pattern is not found; read as a
// number that is 0, which leiaMe checks for.
QString capturado(const QString& texto, const QString& padrao)
{
    return QRegularExpression(padrao).match(texto).captured(1);
}

} // namespace

// Runs ATUALIZA_FONTES and the row writers on one test installation and reads the tables back
// through a separate connection. The tables are emptied before each slot and each data row, but
// the objects from EntidadesTeste are kept for the whole run, with the last error they recorded.
// Tests therefore compare Erros() with its earlier value and do not expect it to be empty.
class TstCarregaTabelas : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;
    // Separate from the connections of the tested objects, so the checks see what reached the
    // database and not what an object still holds in its own datasets.
    std::unique_ptr<Conexao> m_banco;

    // Leaves the standard-chart flag and the CNPJ at their defaults, so asking twice for a state
    // and year returns the same object.
    TVerificacoesCadastro& objeto(const QString& uf, const QString& ano) { return m_entidades->objeto(uf, ano); }

    // VINCODIGO rows name a VINGRUPO, so they are deleted before the groups, an order that holds
    // with or without a foreign key. A table name cannot be bound as a parameter and is put into
    // the text.
    void esvazia()
    {
        for (const char* t : {"FONTE_STN", "FONINDUSO", "FONGRUPO", "FONCODIGO", "FONRO", "VINCODIGO", "VINGRUPO"})
            m_banco->executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    void executa(const QStringList& comandos)
    {
        for (const QString& c : comandos)
            m_banco->executar(c);
    }
    // Stores in the database the rows that linhasDoCliente describes. The two are separate copies
    // of the same data, so a change to one needs the same change in the other.
    void preencheComoCliente()
    {
        executa({QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.001', 'velho')"),
                 QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME, FUNCAO) VALUES ('1.500', 'meu nome', "
                                "'minha função')"),
                 QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('1.941.0000', 'x')"),
                 QStringLiteral("INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('1', 'meu uso')"),
                 QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONTIPO) VALUES ('001', 'meu grupo', "
                                "'1')"),
                 QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONTIPO) VALUES ('500', "
                                "'meu grupo 500', '91')"),
                 QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, TIPO, FONCODIGODESC, VINCULADO) VALUES ('0000', "
                                "'S', 'meu código', 'N')"),
                 QStringLiteral("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (0, 'meu zero')"),
                 QStringLiteral("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (15000000, 'meu detalhe')"),
                 QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('060', 'meu vínculo')"),
                 QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO) "
                                "VALUES ('060', '000', 'meu código', 'meu detalhamento', 'N')")});
        // With nothing written, depois only sorts the list, so this proves that the inserts and
        // linhasDoCliente agree. A failure here is recorded, but it leaves this helper only and
        // not the slot that called it.
        QCOMPARE(retrato(*m_banco), depois(linhasDoCliente, {}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_entidades = std::make_unique<EntidadesTeste>();
        m_banco = m_entidades->entidadePropria();
    }
    void cleanupTestCase()
    {
        // Closed before the installation whose database it uses.
        m_banco.reset();
        m_entidades.reset();
    }
    // Qt Test calls this before each slot and also before each data row, so no row of carga sees
    // what the one before it wrote. CADCLI is not touched.
    void init() { esvazia(); }

    // A year that is no number stops the run: the same text is kept in Erros() and shown in a
    // single error dialog.
    void anoInvalido()
    {
        // Has to exist before the call, since it records the dialogs the call asks for.
        DialogosRoteirizados d;
        TVerificacoesCadastro& v = objeto(QStringLiteral("BA"), QStringLiteral("abcd"));
        v.ATUALIZA_FONTES();
        QVERIFY2(v.Erros().startsWith(QStringLiteral("Atualizando Fontes \rErro: ")), qPrintable(v.Erros()));
        QCOMPARE(d.pedidos().size(), 1);
        QCOMPARE(d.pedidos().first().tipo, TipoDialogo::Erro);
        QCOMPARE(d.pedidos().first().texto, v.Erros());
        // For BA in 2020 the loader writes a row into FONCODIGO; none here shows that the failed
        // run wrote nothing to that table.
        QCOMPARE(conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONCODIGO")), qint64(0));
    }

    // Drives the row writers one by one, without the loader. AbreTabelaCodigos opens the rows that
    // the following Grava calls search and write, so each group of calls first opens its own
    // table.
    void escritores()
    {
        executa({QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC, FONTIPO) VALUES ('001', 'a', '91')"),
                 QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME, FUNCAO) VALUES ('1.500', 'a', 'função')"),
                 QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('116', 'g')"),
                 QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO) "
                                "VALUES ('116', '040', 'n', 'd', 'N')"),
                 QStringLiteral("INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (2190000000, 'antes')")});
        TVerificacoesCadastro& v = objeto(QStringLiteral("XX"), QStringLiteral("2020"));
        const QString errosAntes = v.Erros();

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONRO"));
        // The key is above 2147483647, so a signed 32-bit number could not hold it. The row exists
        // already and must be found and changed, not added again.
        v.GravaFonRo(QStringLiteral("2190000000"), QStringLiteral("depois"));
        // The column is numeric, so "0000" is stored as 0 and found below as FONRO = 0.
        v.GravaFonRo(QStringLiteral("0000"), QStringLiteral("zero"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = 2190000000")).toString(),
                 QStringLiteral("depois"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = 0")).toString(),
                 QStringLiteral("zero"));
        // One row changed and one added: a count of 3 would mean the existing key had been
        // inserted a second time.
        QCOMPARE(conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONRO")), qint64(2));

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONGRUPO"));
        // a blank type keeps the client's; a given one is written, on a new row too
        v.GravaFonGrupo(QStringLiteral("001"), QStringLiteral(" "), QStringLiteral("b"));
        // There is no earlier type to keep on a new row, so a blank one leaves the column null,
        // seen below as "002c~".
        v.GravaFonGrupo(QStringLiteral("002"), QStringLiteral(" "), QStringLiteral("c"));
        v.GravaFonGrupo(QStringLiteral("003"), QStringLiteral("1"), QStringLiteral("d"));
        // Code, description and type run together: "001b91" has the new description b and the type
        // 91 it had before.
        QCOMPARE(m_banco
                     ->consultar(QStringLiteral("SELECT FONGRUPO || FONGRUPODESC || COALESCE(FONTIPO, '~') "
                                                "FROM FONGRUPO ORDER BY 1"))
                     .linhas,
                 (QList<QVariantList>{{QStringLiteral("001b91")}, {QStringLiteral("002c~")},
                                      {QStringLiteral("003d1")}}));

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONTE_STN"));
        // As with the group type, an empty function leaves the stored one in place.
        v.GravaFonteStn(QStringLiteral("1.500"), QStringLiteral("b"), QString());
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT FUNCAO FROM FONTE_STN")).toString(), QStringLiteral("função"));

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM VINCODIGO"));
        // An existing row takes only the new name; its detail and its PADRAO stay.
        v.GravaVinCodigo(QStringLiteral("116"), QStringLiteral("040"), QStringLiteral("novo"));
        QCOMPARE(m_banco->consultar(QStringLiteral("SELECT VINCODIGONOME, DETALHAMENTO, PADRAO FROM VINCODIGO"))
                     .linhas.first(),
                 (QVariantList{QStringLiteral("novo"), QStringLiteral("d"), QStringLiteral("N")}));

        // over guard rows an existing key is refused: the row stays and nothing is reported
        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONRO WHERE FONRO = -1"));
        // The query above opens no rows, so the writer cannot find this key among them and tries
        // an insert, which the existing row makes the database refuse.
        v.GravaFonRo(QStringLiteral("2190000000"), QStringLiteral("recusada"));
        // The refusal must not leave the dataset unusable: the next key is still inserted.
        v.GravaFonRo(QStringLiteral("5"), QStringLiteral("nova"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = 2190000000")).toString(),
                 QStringLiteral("depois"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = 5")).toString(),
                 QStringLiteral("nova"));
        QCOMPARE(v.Erros(), errosAntes);

        // an exception is kept as the last error and the next row still goes
        v.GravaFonRo(QStringLiteral("x1"), QStringLiteral("ruim"));
        QVERIFY2(v.Erros().startsWith(QStringLiteral("Erro :")), qPrintable(v.Erros()));
        v.GravaFonRo(QStringLiteral("6"), QStringLiteral("seguinte"));
        QCOMPARE(conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONRO WHERE FONRO = 6")), qint64(1));

        // With two arguments the group is padded to three digits, "60" to "060", and gets one code
        // "000" that takes the group's name as its name and its detail, with PADRAO S. No
        // AbreTabelaCodigos comes before it, although FONRO was the last table opened.
        v.GravaVinculo(QStringLiteral("60"), QStringLiteral("X"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '060'")).toString(),
                 QStringLiteral("X"));
        QCOMPARE(m_banco
                     ->consultar(QStringLiteral("SELECT VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO FROM VINCODIGO "
                                                "WHERE VINGRUPO = '060'"))
                     .linhas,
                 (QList<QVariantList>{{QStringLiteral("000"), QStringLiteral("X"), QStringLiteral("X"),
                                       QStringLiteral("S")}}));
        // With all five arguments the code is padded as well, "1" to "001", and name and detail
        // are taken as given.
        v.GravaVinculo(QStringLiteral("7"), QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("1"),
                       QStringLiteral("D"));
        QCOMPARE(m_banco
                     ->consultar(QStringLiteral("SELECT VINCODIGO, VINCODIGONOME, DETALHAMENTO FROM VINCODIGO "
                                                "WHERE VINGRUPO = '007'"))
                     .linhas,
                 (QList<QVariantList>{{QStringLiteral("001"), QStringLiteral("C"), QStringLiteral("D")}}));
    }

    // Each combination gives the rows the run must write and the tables it must name as not
    // loaded. The second list follows the order of the loader's answer, because carga compares it
    // as a list.
    void carga_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<bool>("doCliente");      // the database holds the client's rows first
        QTest::addColumn<QStringList>("escritas"); // the rows the run writes, whole
        QTest::addColumn<QStringList>("retidas");  // "table year origin" of each table not loaded

        const QStringList usos{"FONINDUSO|1|Recursos do Exercício Corrente",
                               "FONINDUSO|2|Recursos de Exercícios Anteriores"};
        // The lists for 2022 add use 9 to the two earlier ones.
        const QStringList usos2022 = usos + QStringList{"FONINDUSO|9|Recursos Condicionados"};
        // Adds two rows per combination, one over empty tables and one over the client's rows. The
        // written rows are given separately for each, since a run may leave some of the client's
        // rows alone; the tables held back are the same for both.
        const auto ambas = [](const char* nome, const QString& uf, const QString& ano, const QStringList& escritas,
                              const QStringList& retidas, const QStringList& escritasCliente) {
            QTest::addRow("%s nova", nome) << uf << ano << false << escritas << retidas;
            QTest::addRow("%s do cliente", nome) << uf << ano << true << escritasCliente << retidas;
        };

        // the national lists: no year of them is held, so no row, no marker
        // and no repair of the short codes
        ambas("XX 2019", "XX", "2019", {}, {"FONTE_STN 2019 nacional"}, {});
        ambas("XX 2020", "XX", "2020", {}, {"FONTE_STN 2020 nacional"}, {});
        ambas("XX 2021", "XX", "2021", {}, {"FONTE_STN 2021 nacional"}, {});
        ambas("XX 2022", "XX", "2022", {}, {"FONTE_STN 2022 nacional"}, {});
        // Nothing is written or named here: in these rows the national list is first named for
        // 2019.
        ambas("XX 2018", "XX", "2018", {}, {}, {});

        // details known by code only keep the client's descriptions
        ambas("QX 2022", "QX", "2022", {}, {"FONTE_STN 2022 nacional", "FONRO 2022 QX"}, {});
        ambas("QX 2021", "QX", "2021", {}, {"FONTE_STN 2021 nacional", "FONRO 2021 QX"}, {});
        // Unlike 2021 and 2022, this year names no FONRO table for the state.
        ambas("QX 2019", "QX", "2019", {}, {"FONTE_STN 2019 nacional"}, {});
        ambas("AL 2022", "AL", "2022", {}, {"FONTE_STN 2022 nacional", "FONRO 2022 AL"}, {});
        ambas("PA 2022", "PA", "2022", {}, {"FONTE_STN 2022 nacional", "FONRO 2022 PA"}, {});
        ambas("CE 2022", "CE", "2022", {}, {"FONTE_STN 2022 nacional", "FONRO 2022 CE"}, {});

        // the uses are held: written whole over the whole table
        ambas("CE 2020", "CE", "2020", usos,
              {"FONTE_STN 2020 nacional", "VINGRUPO/VINCODIGO 2020 CE", "FONRO 2020 CE"}, usos);
        ambas("RN 2021", "RN", "2021", usos, {"FONTE_STN 2021 nacional", "FONGRUPO 2021 RN", "FONCODIGO 2021 RN"},
              usos);
        ambas("RN 2022", "RN", "2022", usos2022,
              {"FONTE_STN 2022 nacional", "FONGRUPO 2022 RN", "FONCODIGO 2022 RN"}, usos2022);
        // RR words the two uses in its own way for 2021; in 2022 it takes the common list of
        // three.
        const QStringList usosRR{"FONINDUSO|1|Recursos do Exercício Corrente ou Recursos de Exercícios Anteriores "
                                 "Comprometidos",
                                 "FONINDUSO|2|Recursos de Exercícios Anteriores Não Comprometidos (Livres)"};
        ambas("RR 2021", "RR", "2021", usosRR,
              {"FONTE_STN 2021 nacional", "FONRO 2021 RR", "FONGRUPO 2021 RR"}, usosRR);
        // Even with no uses written and no national list, the state's groups are still named.
        ambas("RR 2018", "RR", "2018", {}, {"FONGRUPO 2018 RR"}, {});
        const QStringList retidasRR2022{"FONTE_STN 2022 nacional", "FONGRUPO 2022 RR", "FONCODIGO 2022 RR",
                                        "FONRO 2022 RR", "VINGRUPO/VINCODIGO 2022 RR"};
        ambas("RR 2022", "RR", "2022", usos2022, retidasRR2022, usos2022);
        ambas("PB 2022", "PB", "2022", usos2022,
              {"FONTE_STN 2022 nacional", "FONGRUPO 2022 PB", "FONCODIGO 2022 PB", "FONRO 2022 PB",
               "VINGRUPO/VINCODIGO 2022 PB"},
              usos2022);
        // The groups and codes are named as in 2022, but no uses are written for this year.
        ambas("PB 2020", "PB", "2020", {}, {"FONTE_STN 2020 nacional", "FONGRUPO 2020 PB", "FONCODIGO 2020 PB"}, {});
        // no notice of a completed update: the year's groups are not held
        ambas("PI 2019", "PI", "2019", usos,
              {"FONTE_STN 2019 nacional", "FONGRUPO 2019 PI", "VINGRUPO/VINCODIGO 2019 PI"}, usos);
        // over guard rows the client's use 1 stays
        ambas("PI 2020", "PI", "2020", usos,
              {"FONTE_STN 2020 nacional", "FONGRUPO 2020 PI", "VINGRUPO/VINCODIGO 2020 PI", "FONRO 2020 PI"},
              {usos.at(1)});
        // Here the client's use 1 is replaced. In the 2020 row above only use 2 is expected as
        // written over the client's rows, so depois keeps "FONINDUSO|1|meu uso".
        ambas("PI 2022", "PI", "2022", usos2022,
              {"FONTE_STN 2022 nacional", "FONGRUPO 2022 PI", "VINGRUPO/VINCODIGO 2022 PI", "FONRO 2022 PI"},
              usos2022);
        // the detail 0 is written only where there is none
        ambas("TO 2022", "TO", "2022", usos2022 + QStringList{"FONRO|0|"},
              {"FONTE_STN 2022 nacional", "FONGRUPO 2022 TO", "FONCODIGO 2022 TO"}, usos2022);
        ambas("MA 2022", "MA", "2022", usos2022,
              {"FONTE_STN 2022 nacional", "FONGRUPO 2022 MA", "FONCODIGO 2022 MA", "FONRO 2022 MA"}, usos2022);
        ambas("MA 2020", "MA", "2020", {},
              {"FONTE_STN 2020 nacional", "FONGRUPO 2020 MA", "FONCODIGO 2020 MA", "FONRO 2020 MA"}, {});
        // A single FONCODIGO row, shown as type, description and VINCULADO. Its key 55 is not
        // among the client's, so their code 0000 stays beside it.
        const QStringList emendas{"FONCODIGO|55|P/TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS/N"};
        ambas("BA 2020", "BA", "2020", emendas, {"FONTE_STN 2020 nacional"}, emendas);
        ambas("BA 2019", "BA", "2019", {}, {"FONTE_STN 2019 nacional"}, {});
        // One group and its code 000, in the shape GravaVinculo gives with two arguments: the name
        // is repeated as the code's name and detail, and PADRAO is S.
        const QStringList bonus{"VINGRUPO|060|TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD.",
                                "VINCODIGO|060000|TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD./"
                                "TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD./S"};
        // The client already has group 060 and code 060000, and both are replaced. The one group
        // is written although the table as a whole is still named as not loaded.
        ambas("MG 2018", "MG", "2018", bonus,
              {"FONINDUSO 2018 MG", "FONGRUPO 2018 MG", "FONCODIGO 2018 MG", "VINGRUPO/VINCODIGO 2018 MG"}, bonus);
        ambas("SP 2021", "SP", "2021", {},
              {"FONTE_STN 2021 nacional", "FONGRUPO 2021 SP", "VINGRUPO/VINCODIGO 2021 SP"}, {});
        ambas("MS 2020", "MS", "2020", {},
              {"FONTE_STN 2020 nacional", "FONGRUPO 2020 MS", "FONCODIGO 2020 MS", "VINGRUPO/VINCODIGO 2020 MS"},
              {});
    }
    // Runs the loader twice for one row of the table, comparing after each run the full content of
    // the seven tables, the tables named in the answer, the dialogs and the last error.
    void carga()
    {
        QFETCH(QString, uf);
        QFETCH(QString, ano);
        QFETCH(bool, doCliente);
        QFETCH(QStringList, escritas);
        QFETCH(QStringList, retidas);
        if (doCliente)
            preencheComoCliente();
        // Worked out before the run from the rows put in and the rows to be written. On empty
        // tables it is just the written rows, sorted.
        const QStringList esperado = depois(doCliente ? linhasDoCliente : QStringList{}, escritas);

        // The three groups are table, year and origin, the origin being "nacional" or a state. The
        // row count may be a sum such as "56 + 6", hence the blank and the plus sign in its
        // character class.
        static const QRegularExpression formato(QStringLiteral(
            "^Tabela (\\S+) de (\\d+) \\((\\w+)\\) não carregada: o programa não tem as linhas oficiais completas "
            "\\([0-9 +]+ linhas, com [^)]+\\)\\.$"));
        DialogosRoteirizados d;
        TVerificacoesCadastro& v = objeto(uf, ano);
        // The object for XX in 2020 is shared with escritores, which leaves an error text in it,
        // so the text must stay unchanged but need not be empty.
        const QString errosAntes = v.Erros();
        for (int vez = 0; vez < 2; ++vez) {  // a second run finds the same and does the same
            // Drops the dialogs of the first run, so that each run is judged on its own.
            d.limpar();
            const QStringList resposta = v.ATUALIZA_FONTES();
            // Covers all seven tables, so a change to a row the run should have left alone fails
            // here, as does a row inserted again by the second run.
            QCOMPARE(retrato(*m_banco), esperado);
            QStringList obtidas;
            for (const QString& linha : resposta) {
                const QRegularExpressionMatch m = formato.match(linha);
                QVERIFY2(m.hasMatch(), qPrintable(linha));
                obtidas.append(m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3));
            }
            // The order counts as well: the answer must name the tables in the order given in
            // carga_data.
            QCOMPARE(obtidas, retidas);
            QCOMPARE(d.textos(), QStringList{});  // no notice: no year of a notice is held whole
            QCOMPARE(v.Erros(), errosAntes);
        }
    }

    // For every state with tables of its own (and one without) and every
    // year around the courts' lists: what the loader names as held back, and
    // the uses it writes, are what the README says.
    void leiaMe()
    {
        const QString retidas = itemDoLeiaMe(QStringLiteral("Held back:"));
        const QString carregadas = itemDoLeiaMe(QStringLiteral("Loaded:"));
        // Stops here when the README cannot be read or has no such item, and prints its path.
        QVERIFY2(!retidas.isEmpty() && !carregadas.isEmpty(), NORVA_LEIAME);
        QStringList erros;
        // The capture takes as little as it can, up to the first "; whose"-like turn of the
        // sentence, here ", whose". These patterns follow the README's wording, so rewording those
        // sentences means changing them too.
        const auto usosRetidos = estadosEAnos(
            capturado(retidas, QStringLiteral("the use identifiers \\(`FONINDUSO`\\) of (.+?), whose")), erros);
        const auto usosCarregados = estadosEAnos(
            capturado(carregadas, QStringLiteral("Loaded: the use identifiers \\(`FONINDUSO`\\) of (.+?);")), erros);
        const auto detalhesRetidos = estadosEAnos(
            capturado(retidas, QStringLiteral("the details \\(`FONRO`\\) of (.+?), whose")), erros);
        const int stnDesde =
            capturado(retidas, QStringLiteral("sources \\(`FONTE_STN`\\) of every year from (\\d{4})")).toInt();
        const QString tabelasDosTribunais =
            capturado(retidas, QStringLiteral("application groups(?: and codes)? of (.+?), in every year their"));
        QStringList outrasRetidas = tabelasDosTribunais.split(QRegularExpression(QStringLiteral(",\\s*|\\s+and\\s+")));
        // All parts must be readable before anything is compared; a part that was skipped would
        // make its rule answer false and produce misleading differences below.
        QVERIFY2(erros.isEmpty(), qPrintable(erros.join(u'|')));
        // Splitting an empty text still gives one empty entry, so a pattern that did not match
        // shows as a size of 1, and a year that was not found as 0.
        QVERIFY2(stnDesde > 0 && outrasRetidas.size() > 1, qPrintable(retidas));

        // Looser than the pattern in carga: only table, year and origin are needed here, and the
        // rest of the sentence is checked there.
        static const QRegularExpression formato(
            QStringLiteral("^Tabela (\\S+) de (\\d+) \\((\\w+)\\) não carregada: .*$"));
        // Collected over the 228 runs, 19 states by 12 years, and reported together, so that one
        // failure shows the full extent of a mismatch.
        QStringList diferencas;
        QSet<QString> comRetidas;
        for (const char* estado : {"CE", "RN", "RR", "PB", "PI", "TO", "QX", "BA", "AL", "SP", "PA", "PE", "MG", "RO",
                                   "GO", "MA", "MT", "MS", "XX"}) {
            const QString uf = QLatin1String(estado);
            for (int ano = 2013; ano <= 2024; ++ano) {
                // Emptied before each run because any row found in it afterwards is taken as
                // written by that run. The other tables are not looked at here and may fill up.
                m_banco->executar(QStringLiteral("DELETE FROM FONINDUSO"));
                // Has to come before the object is made, which belongs to the state and year that
                // CADCLI then names.
                m_banco->executar(QStringLiteral("UPDATE CADCLI SET EST = :uf, MEXER = :ano"),
                                  {{QStringLiteral("uf"), uf}, {QStringLiteral("ano"), QString::number(ano)}});
                QStringList resposta;
                {
                    // Declared before the object so that it is destroyed after it. The block ends
                    // both on each turn, so connections do not pile up over the runs; only the
                    // answer outlives it.
                    QObject dono;
                    DialogosRoteirizados d;
                    TVerificacoesCadastro v(&dono, QString(), m_entidades->instalacao().caminhos().bancoAno,
                                            m_entidades->instalacao().caminhos().bancoPcasp, false);
                    resposta = v.ATUALIZA_FONTES();
                }
                const QString onde = uf + u' ' + QString::number(ano) + QStringLiteral(": ");
                // The three flags record what this answer names, and are compared with the
                // README's rules once the answer has been read.
                bool stn = false;
                bool usos = false;
                bool detalhes = false;
                for (const QString& linha : resposta) {
                    const QRegularExpressionMatch m = formato.match(linha);
                    if (!m.hasMatch()) {
                        diferencas.append(onde + linha);
                        continue;
                    }
                    const QString tabela = m.captured(1);
                    const QString origem = m.captured(3);
                    // The order of these branches matters. The national list is recognised first,
                    // so any other line whose origin is not the state is a difference. FONRO
                    // counts as a detail only where the README says so; otherwise it must belong
                    // to a state listed for its own tables, or it is a difference too.
                    if (origem == QLatin1String("nacional") && tabela == QLatin1String("FONTE_STN") && ano >= stnDesde)
                        stn = true;
                    else if (origem != uf)
                        diferencas.append(onde + linha);
                    else if (tabela == QLatin1String("FONINDUSO"))
                        usos = true;
                    else if (tabela == QLatin1String("FONRO") && detalhesRetidos(uf, ano))
                        detalhes = true;
                    else if (outrasRetidas.contains(uf))
                        comRetidas.insert(uf);
                    else
                        diferencas.append(onde + linha);
                }
                // Catches a national list that the README announces and the answer leaves out. The
                // opposite case has already been noted in the loop above.
                if (stn != (ano >= stnDesde))
                    diferencas.append(onde + QStringLiteral("FONTE_STN retida: ") + QString::number(stn));
                if (usos != usosRetidos(uf, ano))
                    diferencas.append(onde + QStringLiteral("FONINDUSO retida: ") + QString::number(usos));
                // As for FONTE_STN, this finds details that were announced but not named;
                // unannounced ones were sorted by the branches above.
                if (detalhes != detalhesRetidos(uf, ano))
                    diferencas.append(onde + QStringLiteral("FONRO retida: ") + QString::number(detalhes));
                // Reads the table itself, since the answer names only what was not loaded and says
                // nothing of the uses written.
                const bool escritos = conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONINDUSO")) > 0;
                if (escritos != usosCarregados(uf, ano))
                    diferencas.append(onde + QStringLiteral("FONINDUSO escrita: ") + QString::number(escritos));
            }
        }
        QVERIFY2(diferencas.isEmpty(), qPrintable(diferencas.join(u'\n')));
        // each state the README names holds back some table in some year
        outrasRetidas.sort();
        // A set has no order, so both lists are sorted before they are compared. Only states from
        // the README's list enter the set, so a mismatch means a listed state held back none of
        // its own tables in these years.
        QStringList nomeadas = comRetidas.values();
        nomeadas.sort();
        QCOMPARE(nomeadas, outrasRetidas);
    }

    // Compares the sentences letter by letter, row counts included, where carga accepts any count
    // and any column list that fit its pattern.
    void textoDaResposta()
    {
        DialogosRoteirizados d;
        // In a full run this object was already made for carga, and CADCLI has since been set to
        // other states by leiaMe. The test relies on an object keeping the state and year it was
        // made with.
        QCOMPARE(objeto(QStringLiteral("QX"), QStringLiteral("2022")).ATUALIZA_FONTES(),
                 (QStringList{QStringLiteral("Tabela FONTE_STN de 2022 (nacional) não carregada: o programa não tem "
                                             "as linhas oficiais completas (222 linhas, com códigos, nomes e "
                                             "especificações)."),
                              QStringLiteral("Tabela FONRO de 2022 (QX) não carregada: o programa não tem as linhas "
                                             "oficiais completas (297 linhas, com códigos e descrições).")}));
        // The third line of the answer, after FONTE_STN and FONGRUPO, as listed for MS 2020 in
        // carga_data. With fewer lines value(2) gives an empty string, so the comparison fails
        // cleanly.
        QCOMPARE(objeto(QStringLiteral("MS"), QStringLiteral("2020")).ATUALIZA_FONTES().value(2),
                 QStringLiteral("Tabela FONCODIGO de 2020 (MS) não carregada: o programa não tem as linhas oficiais "
                                "completas (56 + 6 linhas, com códigos e descrições)."));
    }
};

QTEST_MAIN(TstCarregaTabelas)
#include "tst_carregatabelas.moc"
