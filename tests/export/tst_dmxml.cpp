// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The generators' work datasets on the demo installation: the fixed queries
// of the pre-run checks, the sub-element table of the table folder and the
// per-kind datasets that write back by entry number.
#include "bancoteste.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "dialogosroteirizados.h"
#include "excecoes.h"
#include "udmlcontabil.h"
#include "udmxml.h"

#include <QDate>
#include <QFile>
#include <QtTest>

#include <memory>

// Runs the export generators' work datasets against one shared demo database and compares what
// they read with hand-worked rows or with a separate query. initTestCase builds the installation,
// publishes the data module through the global dm and only then builds the two dataset modules.
// Most slots open a dataset, read it and close it again. Nothing is rolled back between slots: the
// updates made for one case stay for the later ones, so the declaration order that Qt Test follows
// is part of the fixture.
class TstDmXML : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void erroUnidadeInexistente();
    void unidadeRel();
    void fichaPorUnidade();
    void subelementos();
    void subelementosArquivoRuim();
    void especiesAtualizamPorLancamento();

private:
    // Members are destroyed in reverse order of declaration, so the dataset modules would go
    // before the data module and the installation last, even without cleanupTestCase.
    std::unique_ptr<InstalacaoTeste> m_inst;
    std::unique_ptr<DialogosRoteirizados> m_dialogos;
    std::unique_ptr<Tdm> m_dm;
    std::unique_ptr<TdmXML> m_xml;
    std::unique_ptr<TdmLContabil> m_lcontabil;

    QStringList linhas(ClientDataSet* ds, const QStringList& campos) const;
};

// Walks the whole dataset and leaves its cursor at the end, so a caller that needs a given row has
// to position it again. Values are trimmed, which keeps fixed-width padding out of the comparison:
// fields CODLO and EMPENHO give a row such as "010100|412".
QStringList TstDmXML::linhas(ClientDataSet* ds, const QStringList& campos) const
{
    QStringList r;
    for (ds->primeiro(); !ds->eof(); ds->proximo()) {
        QStringList v;
        for (const QString& c : campos)
            v.append(ds->campo(c).texto().trimmed());
        r.append(v.join(QLatin1Char('|')));
    }
    return r;
}

void TstDmXML::initTestCase()
{
    m_inst = std::make_unique<InstalacaoTeste>(2020);
    m_dialogos = std::make_unique<DialogosRoteirizados>();
    m_dm = std::make_unique<Tdm>();
    m_dm->DataModuleCreate();
    // The slots reach the connection through this global. It is set before the dataset modules are
    // built, and the two checks below confirm that their datasets hold the same connection.
    dm = m_dm.get();
    m_xml = std::make_unique<TdmXML>();
    m_lcontabil = std::make_unique<TdmLContabil>();
    QCOMPARE(m_xml->cdsErro->conexao(), dm->Conexao);
    QCOMPARE(m_lcontabil->cdsCompetencia->conexao(), dm->Conexao);
}

void TstDmXML::cleanupTestCase()
{
    m_lcontabil.reset();
    m_xml.reset();
    // Cleared before the object is destroyed, so the global is not left pointing at a dead module.
    dm = nullptr;
    m_dm.reset();
    m_dialogos.reset();
    m_inst.reset();
}

// Opens the same query twice with the same date, before and after one UPDATE, so the row found the
// second time can only come from that change.
void TstDmXML::erroUnidadeInexistente()
{
    ClientDataSet* ds = m_xml->cdsErro;
    // the payables open at 1 January of the exercise: the demo's keep units
    // of the year
    ds->parametros() = {{QStringLiteral("DATA"), QDate(2020, 1, 1)}};
    ds->abrir();
    QCOMPARE(ds->quantidade(), 0);
    // Closed so that the second abrir reads the changed commitment. DATA is not set again and
    // carries over.
    ds->fechar();

    // payable 388, committed in 2019, under a unit that is gone
    dm->Conexao->executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '990100' WHERE PKEMP = 2"));
    ds->abrir();
    QCOMPARE(linhas(ds, {"EMPRESA", "TIPO", "CHAVE", "VALOR", "ERRO", "SOLUCAO"}),
             QStringList{QStringLiteral("1|EMPENHO|388|990100|CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO "
                                        "EXERCÍCIO ATUAL|ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA "
                                        "UNIDADE EXISTENTE")});
    ds->fechar();
}

void TstDmXML::unidadeRel()
{
    // commitment 412 (entity 1) filed under the chamber's unit, whose
    // records belong to entity 2; the chamber's president manages the unit
    // (the manager's unit '010100' is met by the unit's court code 10100)
    dm->Conexao->executar(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '010100' WHERE PKEMP = 3"));

    ClientDataSet* ds = m_xml->cdsUNIDADE_REL;
    ds->abrir();
    const QStringList l = linhas(ds, {"CODLO", "UNIDADE", "EMPENHO", "ENTIDADE", "CPF", "ACAO"});
    // Checked before at(0) and at(1), which assert on a short list. The joined rows become the
    // failure message.
    QVERIFY2(l.size() >= 2, qPrintable(l.join(QLatin1Char('\n'))));
    QCOMPARE(l.at(0), QStringLiteral("010100|10100|0|2|674.215.938-37|OK"));
    QCOMPARE(l.at(1), QStringLiteral("010100|10100|412|1|674.215.938-37|CORRIGIR"));
    QCOMPARE(l.filter(QStringLiteral("|CORRIGIR")).size(), 1);
    for (ds->primeiro(); !ds->eof(); ds->proximo()) {
        // EMPENHO 0 marks a row about the unit itself, and another number marks a commitment filed
        // under it.
        const bool unidade = ds->campo(QStringLiteral("EMPENHO")).inteiro() == 0;
        QCOMPARE(ds->campo(QStringLiteral("ACAO")).texto(), unidade ? QStringLiteral("OK") : QStringLiteral("CORRIGIR"));
        if (unidade)
            QCOMPARE(ds->campo(QStringLiteral("DATA")).dataHora().date(), QDate(2020, 1, 1));
    }
    ds->fechar();
}

void TstDmXML::fichaPorUnidade()
{
    ClientDataSet* ds = m_xml->cdsFICHA;
    ds->abrir();
    // The expected count comes from the tables with an inner join, so a ficha whose unit is not in
    // TABUNIDADE counts on neither side.
    const PacoteDados n = dm->Conexao->consultar(
        QStringLiteral("SELECT COUNT(*) FROM DESDIS D JOIN TABUNIDADE U ON U.CODLO = D.CODLO WHERE D.EXTRA = 'N'"));
    QCOMPARE(ds->quantidade(), n.linhas.at(0).at(0).toInt());
    QVERIFY(ds->quantidade() > 3);
    // Tuples compare field by field and the test is strict, so it proves the order and rejects a
    // repeated key. The starting value lies below any key without negative parts.
    std::tuple<int, int, int> anterior{-1, -1, -1};
    for (ds->primeiro(); !ds->eof(); ds->proximo()) {
        const std::tuple<int, int, int> atual{ds->campo(QStringLiteral("TELMI")).inteiro(),
                                              ds->campo(QStringLiteral("EMPRESA")).inteiro(),
                                              ds->campo(QStringLiteral("FICHA")).inteiro()};
        QVERIFY(anterior < atual);
        anterior = atual;
        QVERIFY(ds->campo(QStringLiteral("FICHA")).inteiro() < 9000);
    }
    // localizar also moves the cursor to the row found, which the two reads below depend on.
    QVERIFY(ds->localizar(QStringLiteral("FICHA"), {8}));
    QCOMPARE(ds->campo(QStringLiteral("CODLO")).texto(), QStringLiteral("020900"));
    QCOMPARE(ds->campo(QStringLiteral("ENTIDADE")).texto(), QStringLiteral("FUNDO MUNICIPAL DE SAÚDE"));
    ds->fechar();
}

void TstDmXML::subelementos()
{
    m_xml->carregaSubelementos();
    // every pair the demo's commitments use is in the table
    const PacoteDados usados =
        dm->Conexao->consultar(QStringLiteral("SELECT DISTINCT ELEMENTO, DESDOBRO FROM DESPES"));
    QVERIFY(!usados.linhas.isEmpty());
    for (const QVariantList& l : usados.linhas)
        QVERIFY2(m_xml->subelementoExiste(l.at(0).toString(), l.at(1).toString()),
                 qPrintable(l.at(0).toString() + l.at(1).toString()));
    QVERIFY(m_xml->subelementoExiste(QStringLiteral("30"), QStringLiteral("07")));
    // Reads the row on which the successful lookup just above left cdsSUB, so no other lookup may
    // come between them.
    QCOMPARE(m_xml->cdsSUB->campo(QStringLiteral("NOME")).texto(), QStringLiteral("GÊNEROS DE ALIMENTAÇÃO"));
    QVERIFY(!m_xml->subelementoExiste(QStringLiteral("30"), QStringLiteral("98")));
    QCOMPARE(m_xml->cdsSUB->indice(), QStringLiteral("SUBELEMENTO"));
}

void TstDmXML::subelementosArquivoRuim()
{
    QTemporaryDir pasta;
    // Only a path at first: nothing creates the file until the second half, which writes broken
    // content under the same name.
    const QString ausente = pasta.filePath(QStringLiteral("NORVA_SUBELEMDESP_2020.XML"));
    try {
        m_xml->carregaSubelementos(ausente);
        QFAIL("a missing file must throw");
    } catch (const Excecao& e) {
        QVERIFY2(e.mensagem().contains(ausente), qPrintable(e.mensagem()));
    }

    QFile f(ausente);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Cut inside an attribute value, so the text cannot be parsed as XML.
    f.write("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"SUB");
    f.close();
    // a broken table names itself and what to do, not the typed data
    try {
        m_xml->carregaSubelementos(ausente);
        QFAIL("a broken file must throw");
    } catch (const ErroArquivoCorrompido& e) {
        QCOMPARE(e.arquivo(), ausente);
        QVERIFY2(e.mensagem().startsWith(QStringLiteral("O arquivo %1 está corrompido ou não é o arquivo esperado.")
                                             .arg(ausente)),
                 qPrintable(e.mensagem()));
    }
}

// Each dataset writes a text of its own, "HISTÓRICO 1" up to "HISTÓRICO 21", so what an earlier
// one wrote cannot pass for the work of the present one.
void TstDmXML::especiesAtualizamPorLancamento()
{
    // entry 1 has several lines: a resolver keyed by the entry number writes
    // them all, one keyed by the line would write only the line read
    const QList<ClientDataSet*> especies = m_lcontabil->conjuntosPorEspecie();
    QCOMPARE(especies.size(), 21);
    int n = 0;
    for (ClientDataSet* ds : especies) {
        const QString texto = QStringLiteral("HISTÓRICO %1").arg(++n);
        // SEQUENCIA picks a single line, while SEQ_TELMIR, the entry number, is the only key
        // column selected.
        ds->setComandoSql(QStringLiteral("SELECT SEQ_TELMIR, DISCRI FROM CONDIA_TCE WHERE SEQUENCIA = 1"));
        ds->abrir();
        ds->editar();
        ds->setCampo(QStringLiteral("DISCRI"), texto);
        ds->postar();
        QCOMPARE(ds->aplicarAtualizacoes(0), 0);
        ds->fechar();
        // Read through the connection and not through the dataset, so it shows what reached the
        // table for the whole entry.
        const PacoteDados p = dm->Conexao->consultar(
            QStringLiteral("SELECT DISCRI FROM CONDIA_TCE WHERE SEQ_TELMIR = 1 ORDER BY SEQUENCIA"));
        QVERIFY(p.linhas.size() > 1);
        for (const QVariantList& l : p.linhas)
            QVERIFY2(l.at(0).toString() == texto, qPrintable(ds->objectName()));
    }
}

QTEST_MAIN(TstDmXML)
#include "tst_dmxml.moc"
