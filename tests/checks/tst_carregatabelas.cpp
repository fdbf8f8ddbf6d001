// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The official code-table loader: the national treasury's sources by year,
// its row writers, the state blocks it holds rows for, and its failures.
#include "clientdataset.h"
#include "dialogosroteirizados.h"
#include "entidadesteste.h"

#include <QtTest>

namespace {

qint64 conta(Conexao& c, const QString& sql)
{
    return c.consultar(sql).linhas.value(0).value(0).toLongLong();
}

QVariant valor(Conexao& c, const QString& sql)
{
    const PacoteDados p = c.consultar(sql);
    return p.linhas.isEmpty() ? QVariant() : p.linhas.first().value(0);
}

} // namespace

class TstCarregaTabelas : public QObject {
    Q_OBJECT

    std::unique_ptr<EntidadesTeste> m_entidades;
    std::unique_ptr<Conexao> m_banco;

    TVerificacoesCadastro& objeto(const QString& uf, const QString& ano) { return m_entidades->objeto(uf, ano); }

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

private Q_SLOTS:
    void initTestCase()
    {
        m_entidades = std::make_unique<EntidadesTeste>();
        m_banco = m_entidades->entidadePropria();
    }
    void cleanupTestCase()
    {
        m_banco.reset();
        m_entidades.reset();
    }
    void init() { esvazia(); }

    void nacional_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<qint64>("linhas");
        QTest::addColumn<QString>("codigo");  // a code and the name it must have afterwards
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("ausente");

        const QString ins = QStringLiteral("INSERT INTO FONTE_STN (FONTE_STN, NOME) VALUES ('%1', '%2')");
        QTest::newRow("2019 curto e 1.941")
            << "2019" << QStringList{ins.arg("1.001", "velho"), ins.arg("1.941.0000", "x")} << qint64(186)
            << "1.001.0000" << "Recursos Ordinários - Recursos do Exercício Corrente" << "1.941.0000";
        QTest::newRow("2019 sem curtos nem 1.941")
            << "2019" << QStringList{ins.arg("1.001.0000", "velho")} << qint64(1) << "1.001.0000" << "velho"
            << "2.001.0000";
        QTest::newRow("2019 vazia") << "2019" << QStringList{} << qint64(0) << "" << "" << "1.001.0000";
        QTest::newRow("2020 vazia") << "2020" << QStringList{} << qint64(130) << "2.001.0000"
                                    << "Recursos Ordinários - Recursos de Exercícios Anteriores" << "";
        QTest::newRow("2020 com marcador") << "2020" << QStringList{ins.arg("1.214.2100", "m")} << qint64(1) << ""
                                           << "" << "1.001.0000";
        QTest::newRow("2021 curto") << "2021" << QStringList{ins.arg("1.129.0040", "m"), ins.arg("2.001", "v")}
                                    << qint64(142) << "2.001.0000" << "Recursos Ordinários" << "2.001";
        QTest::newRow("2022 vazia") << "2022" << QStringList{} << qint64(222) << "9.500"
                                    << "Recursos não vinculados de Impostos (Recursos Condicionados)" << "";
        QTest::newRow("2018") << "2018" << QStringList{} << qint64(0) << "" << "" << "";
    }
    void nacional()
    {
        QFETCH(QString, ano);
        QFETCH(QStringList, antes);
        QFETCH(qint64, linhas);
        QFETCH(QString, codigo);
        QFETCH(QString, nome);
        QFETCH(QString, ausente);
        executa(antes);
        DialogosRoteirizados d;
        TVerificacoesCadastro& v = objeto(QStringLiteral("XX"), ano);
        for (int vez = 0; vez < 2; ++vez) {  // the markers keep a second run from writing again
            v.ATUALIZA_FONTES();
            QCOMPARE(conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONTE_STN")), linhas);
            if (!codigo.isEmpty())
                QCOMPARE(valor(*m_banco, QStringLiteral("SELECT NOME FROM FONTE_STN WHERE FONTE_STN = '%1'")
                                             .arg(codigo))
                             .toString(),
                         nome);
            if (!ausente.isEmpty())
                QCOMPARE(conta(*m_banco,
                               QStringLiteral("SELECT COUNT(*) FROM FONTE_STN WHERE FONTE_STN = '%1'").arg(ausente)),
                         qint64(0));
        }
        QVERIFY(d.pedidos().isEmpty());
    }

    void anoInvalido()
    {
        DialogosRoteirizados d;
        TVerificacoesCadastro& v = objeto(QStringLiteral("BA"), QStringLiteral("abcd"));
        v.ATUALIZA_FONTES();
        QVERIFY2(v.Erros().startsWith(QStringLiteral("Atualizando Fontes \rErro: ")), qPrintable(v.Erros()));
        QCOMPARE(d.pedidos().size(), 1);
        QCOMPARE(d.pedidos().first().tipo, TipoDialogo::Erro);
        QCOMPARE(d.pedidos().first().texto, v.Erros());
        QCOMPARE(conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONCODIGO")), qint64(0));
    }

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
        v.GravaFonRo(QStringLiteral("2190000000"), QStringLiteral("depois"));
        v.GravaFonRo(QStringLiteral("0000"), QStringLiteral("zero"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = 2190000000")).toString(),
                 QStringLiteral("depois"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT DESCRICAO FROM FONRO WHERE FONRO = 0")).toString(),
                 QStringLiteral("zero"));
        QCOMPARE(conta(*m_banco, QStringLiteral("SELECT COUNT(*) FROM FONRO")), qint64(2));

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONGRUPO"));
        v.GravaFonGrupo(QStringLiteral("001"), QStringLiteral(" "), QStringLiteral("b"));
        QVERIFY(valor(*m_banco, QStringLiteral("SELECT FONTIPO FROM FONGRUPO WHERE FONGRUPO = '001'")).isNull());

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONTE_STN"));
        v.GravaFonteStn(QStringLiteral("1.500"), QStringLiteral("b"), QString());
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT FUNCAO FROM FONTE_STN")).toString(), QStringLiteral("função"));

        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM VINCODIGO"));
        v.GravaVinCodigo(QStringLiteral("116"), QStringLiteral("040"), QStringLiteral("novo"));
        QCOMPARE(m_banco->consultar(QStringLiteral("SELECT VINCODIGONOME, DETALHAMENTO, PADRAO FROM VINCODIGO"))
                     .linhas.first(),
                 (QVariantList{QStringLiteral("novo"), QStringLiteral("d"), QStringLiteral("N")}));

        // over guard rows an existing key is refused: the row stays and nothing is reported
        v.AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONRO WHERE FONRO = -1"));
        v.GravaFonRo(QStringLiteral("2190000000"), QStringLiteral("recusada"));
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

        v.GravaVinculo(QStringLiteral("60"), QStringLiteral("X"));
        QCOMPARE(valor(*m_banco, QStringLiteral("SELECT VINGRUPONOME FROM VINGRUPO WHERE VINGRUPO = '060'")).toString(),
                 QStringLiteral("X"));
        QCOMPARE(m_banco
                     ->consultar(QStringLiteral("SELECT VINCODIGO, VINCODIGONOME, DETALHAMENTO, PADRAO FROM VINCODIGO "
                                                "WHERE VINGRUPO = '060'"))
                     .linhas,
                 (QList<QVariantList>{{QStringLiteral("000"), QStringLiteral("X"), QStringLiteral("X"),
                                       QStringLiteral("S")}}));
        v.GravaVinculo(QStringLiteral("7"), QStringLiteral("G"), QStringLiteral("C"), QStringLiteral("1"),
                       QStringLiteral("D"));
        QCOMPARE(m_banco
                     ->consultar(QStringLiteral("SELECT VINCODIGO, VINCODIGONOME, DETALHAMENTO FROM VINCODIGO "
                                                "WHERE VINGRUPO = '007'"))
                     .linhas,
                 (QList<QVariantList>{{QStringLiteral("001"), QStringLiteral("C"), QStringLiteral("D")}}));
    }

    void estados_data()
    {
        QTest::addColumn<QString>("uf");
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QStringList>("antes");
        QTest::addColumn<QString>("consulta");  // one text per row, in order
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<QStringList>("avisos");

        const QString fonro = QStringLiteral("SELECT FONRO || ' ' || DESCRICAO FROM FONRO ORDER BY FONRO DESC");
        const QString usos = QStringLiteral("SELECT FONINDUSO || ' ' || DESCRICAO FROM FONINDUSO ORDER BY 1");
        QTest::newRow("RR 2021 detalhes gerados")
            << "RR" << "2021" << QStringList{} << fonro
            << QStringList{"2020 Recursos de 2020 Não Comprometidos (Livres)",
                           "2019 Recursos de 2019 Não Comprometidos (Livres)",
                           "2018 Recursos de 2018 Não Comprometidos (Livres)",
                           "2017 Recursos de 2017 Não Comprometidos (Livres)",
                           "2016 Recursos de 2016 Não Comprometidos (Livres)"}
            << QStringList{};
        QTest::newRow("BA 2020 sem o 55")
            << "BA" << "2020" << QStringList{}
            << "SELECT FONCODIGO || TIPO || VINCULADO || ' ' || FONCODIGODESC FROM FONCODIGO"
            << QStringList{"55PN TRANSFERÊNCIA ESPECIAL DA UNIÃO - EMENDAS"} << QStringList{};
        QTest::newRow("BA 2020 com o 55")
            << "BA" << "2020"
            << QStringList{"INSERT INTO FONCODIGO (FONCODIGO, TIPO, FONCODIGODESC) VALUES ('55', 'S', 'meu')"}
            << "SELECT FONCODIGO || TIPO || ' ' || FONCODIGODESC FROM FONCODIGO" << QStringList{"55S meu"}
            << QStringList{};
        QTest::newRow("BA 2019") << "BA" << "2019" << QStringList{} << "SELECT FONCODIGO FROM FONCODIGO"
                                 << QStringList{} << QStringList{};
        QTest::newRow("PI 2019 aviso em toda execução")
            << "PI" << "2019" << QStringList{} << usos
            << QStringList{"1 Recursos do Exercício Corrente", "2 Recursos de Exercícios Anteriores"}
            << QStringList{"TABELA DE FONTE DE RECURSO E CODIGO DE APLICAÇÃO FORAM ATUALIZADOS PARA A TABELA DO "
                           "TELMIR 2019!"};
        QTest::newRow("PI 2020 linhas de guarda")
            << "PI" << "2020" << QStringList{"INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('1', 'meu')"}
            << usos << QStringList{"1 meu", "2 Recursos de Exercícios Anteriores"} << QStringList{};
        QTest::newRow("TO 2022")
            << "TO" << "2022" << QStringList{} << "SELECT FONRO || '|' || COALESCE(DESCRICAO, '') FROM FONRO"
            << QStringList{"0|"} << QStringList{};
        QTest::newRow("RR 2018 sem detalhes")
            << "RR" << "2018" << QStringList{} << fonro << QStringList{} << QStringList{};
        QTest::newRow("CE 2022 sem usos") << "CE" << "2022" << QStringList{} << usos << QStringList{} << QStringList{};
        QTest::newRow("PI 2022 grupo 500 existente")
            << "PI" << "2022"
            << QStringList{"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('500', 'meu')"}
            << "SELECT FONGRUPO || ' ' || FONGRUPODESC FROM FONGRUPO" << QStringList{"500 meu"} << QStringList{};
        QTest::newRow("MA 2022 marcadores")
            << "MA" << "2022" << QStringList{}
            << "SELECT 'g' || FONGRUPO || ' ' || FONGRUPODESC FROM FONGRUPO UNION ALL "
               "SELECT 'r' || FONRO || ' ' || DESCRICAO FROM FONRO UNION ALL "
               "SELECT 'u' || FONINDUSO FROM FONINDUSO"
            << QStringList{"g500 Recursos não Vinculados de Impostos", "r500 Recursos não Vinculados de Impostos",
                           "u1", "u2", "u9"}
            << QStringList{};
        QTest::newRow("MA 2022 grupo 500 já na tabela")
            << "MA" << "2022"
            << QStringList{"INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('500', 'Recursos não Vinculados de "
                           "Impostos')",
                           "INSERT INTO FONINDUSO (FONINDUSO, DESCRICAO) VALUES ('1', 'meu')"}
            << "SELECT 'g' || FONGRUPO || ' ' || FONGRUPODESC FROM FONGRUPO UNION ALL "
               "SELECT 'r' || FONRO FROM FONRO UNION ALL "
               "SELECT 'u' || FONINDUSO || ' ' || DESCRICAO FROM FONINDUSO"
            << QStringList{"g500 Recursos não Vinculados de Impostos", "r500", "u1 meu"} << QStringList{};
        // the count and ends of the table (rows outside the year's list
        // stay), a description taken from the national source and ones kept
        // from their rows
        const QString qx = QStringLiteral(
            "SELECT 'n' || COUNT(*) || ' ' || MIN(FONRO) || ' ' || MAX(FONRO) FROM FONRO UNION ALL "
            "SELECT FONRO || ' ' || COALESCE(DESCRICAO, '') FROM FONRO WHERE FONRO IN (15000000, 11110000, 18001111) ORDER BY 1");
        const QStringList meuDetalhe{"INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (11110000, 'meu')",
                                     "INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (18001111, 'meu')"};
        QTest::newRow("QX 2021 detalhes")
            << "QX" << "2021" << meuDetalhe << qx
            << QStringList{"11110000 meu", "18001111 meu", "n195 10010000 29903120"} << QStringList{};
        QTest::newRow("QX 2022 detalhes")
            << "QX" << "2022" << meuDetalhe << qx
            << QStringList{"11110000 meu", "15000000 Recursos não vinculados de Impostos (Exerc.Corrente)",
                           "18001111 meu", "n298 11110000 98800000"}
            << QStringList{};
        QTest::newRow("QX 2019") << "QX" << "2019" << QStringList{} << fonro << QStringList{} << QStringList{};
        QTest::newRow("AL 2022 como QX")
            << "AL" << "2022" << QStringList{} << QStringLiteral("SELECT COUNT(*) FROM FONRO") << QStringList{"297"}
            << QStringList{};
        QTest::newRow("AL 2021") << "AL" << "2021" << QStringList{} << fonro << QStringList{} << QStringList{};
        QTest::newRow("PA 2022") << "PA" << "2022" << QStringList{} << QStringLiteral("SELECT COUNT(*) FROM FONRO")
                                 << QStringList{"189"} << QStringList{};
        QTest::newRow("PA 2022 com o marcador")
            << "PA" << "2022" << QStringList{"INSERT INTO FONRO (FONRO, DESCRICAO) VALUES (28990000, 'meu')"}
            << QStringLiteral("SELECT COUNT(*) FROM FONRO") << QStringList{"1"} << QStringList{};
        QTest::newRow("MG 2018 grupo 060")
            << "MG" << "2018" << QStringList{}
            << "SELECT VINGRUPO || VINCODIGO || ' ' || VINCODIGONOME FROM VINCODIGO"
            << QStringList{"060000 TRANSF.UNIÃO-BÔNUS ASS.CONTR. PART.PROD."} << QStringList{};
    }
    void estados()
    {
        QFETCH(QString, uf);
        QFETCH(QString, ano);
        QFETCH(QStringList, antes);
        QFETCH(QString, consulta);
        QFETCH(QStringList, esperado);
        QFETCH(QStringList, avisos);
        executa(antes);
        DialogosRoteirizados d;
        TVerificacoesCadastro& v = objeto(uf, ano);
        for (int vez = 0; vez < 2; ++vez) {  // a second run changes nothing
            d.limpar();
            v.ATUALIZA_FONTES();
            QStringList obtido;
            for (const QVariantList& l : m_banco->consultar(consulta).linhas)
                obtido.append(l.value(0).toString());
            QCOMPARE(obtido, esperado);
            QCOMPARE(d.textos(), avisos);
        }
    }
};

QTEST_MAIN(TstCarregaTabelas)
#include "tst_carregatabelas.moc"
