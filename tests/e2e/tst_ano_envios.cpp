// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The ways a municipality sends its year, each on the year's database of
// tst_ano_completo and each run's files reconciled the same way, by the
// rules of conciliacaoano.h, right after the run (the database as it was
// then):
// - the prefecture (entities 1 and 3, consolidated under unit 1147) and the
//   chamber (entity 2, unit 1148) sending apart, month after month from
//   January to April (the chamber's own activity is March's): each unit's
//   files hold its own entities' rows and none of the other's; the two share
//   the one history of suppliers sent, so that one's run clears what the
//   other stored under the month, and the other sends those again;
// - a month sent again after a change: a new commitment to a new supplier,
//   an annulment booked by the journal, and a commitment's supplier
//   replaced (and a supplier already sent given a new address);
// - runs cancelled while a section is being filled, March's and, later,
//   January's, each followed by the next month: a cancelled run leaves the
//   snapshot tables as they were and the month folder untouched, and a
//   supplier of the cancelled month goes with the next published one;
// - the closing month 13 run before December.
#include "conciliacaoano.h"

#include <QtTest>

using namespace conciliacao;

class TstAnoEnvios : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br"); }
    void cleanupTestCase() { qunsetenv("NORVA_ENDERECO_TRIBUNAL"); }
    void init();
    void cleanup();

    void prefeituraECamara();
    void mesReenviado();
    void execucaoCancelada();
    void encerramentoAntesDeDezembro();

private:
    std::unique_ptr<AmbienteExportacao> m_amb;
    std::unique_ptr<QTemporaryDir> m_saidas;

    Conexao& conexao() { return *m_amb->dm->Conexao; }
    QString saida(const Unidade& u) const { return m_saidas->filePath(QString::number(u.empresa)); }
    /// The month run for the conciliador's unit and reconciled.
    void envia(Conciliador& conciliador, int mes, const QString& cancelarEm = {});
    static void relata(const QList<Conciliador*>& conciliadores);
};

void TstAnoEnvios::init()
{
    m_amb = std::make_unique<AmbienteExportacao>();
    m_saidas = std::make_unique<QTemporaryDir>();
    try {
        carregaAno(conexao());
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
}

void TstAnoEnvios::cleanup()
{
    m_saidas.reset();
    m_amb.reset();
}

void TstAnoEnvios::envia(Conciliador& conciliador, int mes, const QString& cancelarEm)
{
    // what a run that publishes nothing must leave as it was
    const auto historico = [this] {
        return linhasDaTabela(conexao(), QStringLiteral("TELMIR_FORNECEDOR"), QStringLiteral("CPFCNPJ"))
               + linhasDaTabela(conexao(), QStringLiteral("TELMIR_CONCILIA"), QStringLiteral("ID"));
    };
    const QStringList antes = cancelarEm.isEmpty() ? QStringList() : historico();
    const Mes m = executaMes(*m_amb, conciliador.unidade(), mes, saida(conciliador.unidade()), cancelarEm);
    if (!cancelarEm.isEmpty()) {
        if (!m.cancelada)
            conciliador.falha(mes, QStringLiteral("a seção %1 não chegou a ser executada").arg(cancelarEm));
        else if (!m.mensagens.contains(QStringLiteral("Operação Cancelada pelo Usuário!")))
            conciliador.falha(mes, QStringLiteral("execução cancelada terminou com: ") + m.mensagens);
        if (historico() != antes)
            conciliador.falha(mes, QStringLiteral("execução cancelada em %1 mudou TELMIR_FORNECEDOR ou TELMIR_CONCILIA")
                                       .arg(cancelarEm));
    }
    conciliador.confere(m);
}

void TstAnoEnvios::relata(const QList<Conciliador*>& conciliadores)
{
    QStringList falhas;
    for (Conciliador* c : conciliadores) {
        c->confereAno();
        falhas << c->falhas;
    }
    for (const QString& f : std::as_const(falhas))
        qInfo("%s", qPrintable(f));
    QVERIFY2(falhas.isEmpty(), qPrintable(QStringLiteral("%1 divergências, listadas acima").arg(falhas.size())));
}

void TstAnoEnvios::prefeituraECamara()
{
    Conciliador daPrefeitura(conexao(), prefeitura());
    Conciliador daCamara(conexao(), camara());
    // one history of the suppliers sent for both: a run of either clears
    // what the month (or, in January, the year) held, the other's included,
    // and the other then sends those suppliers again (the README says so)
    daPrefeitura.compartilhaHistoricoCom(daCamara);
    for (int mes = 1; mes <= 4; ++mes) {
        envia(daPrefeitura, mes);
        envia(daCamara, mes);
    }
    relata({&daPrefeitura, &daCamara});
}

void TstAnoEnvios::mesReenviado()
{
    Conciliador conciliador(conexao(), prefeitura());
    for (int mes = 1; mes <= 3; ++mes)
        envia(conciliador, mes);

    Conexao& c = conexao();
    executarScript(c, QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, TELEF) "
        "VALUES (708, 'SERRALHERIA BOA ESPERANÇA LTDA', '11.222.333/0001-81', '11222333000181', '02', "
        "'RUA DO FERRO', '88', 'INDUSTRIAL', '68990-400', 'SANTA ROSA DO NORTE', 'QX', '(99) 3521-9090');"
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, TELEF) "
        "VALUES (709, 'AUTO ELÉTRICA DO SERTÃO LTDA', '11.444.777/0001-61', '11444777000161', '02', "
        "'AVENIDA DO CONTORNO', '1500', 'CENTRO', '68990-100', 'SANTA ROSA DO NORTE', 'QX', NULL);"
        // the repair of March goes to another shop; the journal says so too
        "UPDATE DESPES SET CODIF = 709 WHERE PKEMP = 321;"
        "UPDATE CONDIA_TCE SET FORN_IDENT = '11444777000161' WHERE PKEMP = 321 AND FORN_IDENT IS NOT NULL;"
        // the shop already sent in February moves: it is not sent again
        "UPDATE DESFOR SET ENDER = 'RUA NOVA DO COMÉRCIO', NUMERO = '9' WHERE CODIF = 5;"
        // 500.00 of the repair annulled on the 27th
        "INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, DATAE, VADEM, HISTO) "
        "VALUES (321, 9, 'A', '2020-03-27', -500.00, 'ANULAÇÃO PARCIAL DO CONSERTO');"));
    // a new commitment of the 25th to the new supplier
    copia(c, QStringLiteral("DESPES"), QStringLiteral("PKEMP = 321"),
          {{"PKEMP", "390"}, {"NEMPG", "390"}, {"CODIF", "708"}, {"VADEM", "1234.56"}, {"DATAE", "'2020-03-25'"}}, 0);
    // the annulment in the journal: February's annulment entry (its budget
    // lines apart, as the ledger numbers them) on the repair of March
    const QMap<QString, QString> anulacao{
        {"DATAE", "'2020-03-27'"},
        {"DATA_XML", "IIF(DATA_XML IS NULL, NULL, DATE '2020-03-27')"},
        {"DEBIT", "IIF(DEBIT IS NULL, NULL, 500.00)"},
        {"CREDI", "IIF(CREDI IS NULL, NULL, 500.00)"},
        {"PKEMP", "IIF(PKEMP IS NULL, NULL, 321)"},
        {"NDOC", "IIF(NDOC IS NULL, NULL, '321')"}};
    copiaLancamento(c, QStringLiteral("SEQ_TELMIR = 22"), 3025, 30000, anulacao);
    copiaLancamento(c, QStringLiteral("SEQ_TELMIR = 122"), 3125, 31000, anulacao);

    envia(conciliador, 3);
    relata({&conciliador});
}

void TstAnoEnvios::execucaoCancelada()
{
    // March's grocery buys from a new supplier: one the cancelled March
    // would have sent
    executarScript(conexao(), QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, INSMF, MIRTEK_NUMERO, CODTIP, ENDER, NUMERO, BAIRRO, CEP, CEPCI, UF, TELEF) "
        "VALUES (709, 'AUTO ELÉTRICA DO SERTÃO LTDA', '11.444.777/0001-61', '11444777000161', '02', "
        "'AVENIDA DO CONTORNO', '1500', 'CENTRO', '68990-100', 'SANTA ROSA DO NORTE', 'QX', NULL);"
        "UPDATE DESPES SET CODIF = 709 WHERE PKEMP = 323;"));
    Conciliador conciliador(conexao(), prefeitura());
    envia(conciliador, 1);
    envia(conciliador, 2);
    envia(conciliador, 3, QStringLiteral("LancamentoContabil"));
    envia(conciliador, 4);
    envia(conciliador, 1, QStringLiteral("Empenho"));
    envia(conciliador, 5);
    relata({&conciliador});
}

void TstAnoEnvios::encerramentoAntesDeDezembro()
{
    Conciliador conciliador(conexao(), prefeitura());
    for (int mes : {1, 13, 12, 14})
        envia(conciliador, mes);
    relata({&conciliador});
}

QTEST_MAIN(TstAnoEnvios)
#include "tst_ano_envios.moc"
