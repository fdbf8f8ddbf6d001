// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// Times the accounting-entries file on a busy month: a test installation
// whose June holds 30,000 numbered entries (by default; the first argument
// changes the count), each of three lines of the account kinds whose items
// are written, inserted in one transaction; then one run of the generator,
// with its time, entries per second and the process's peak memory.
#include "ambienteexportacao.h"
#include "basedados.h"
#include "conexao.h"
#include "udmgeral_2020.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <sys/resource.h>

namespace {

// Takes every status call and drops it, so that the measured time holds the generator's work and
// no cost of showing progress.
class ListaVazia : public ListaStatusXml {
public:
    void adicionaElemento(const QString&) override {}
    void defineIcone(int) override {}
    void defineRegistros(const QString&, const QString&) override {}
    void defineDetalhesArquivo(const QString&, const QString&, const QString&, const QString&) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number becomes 0 here, which inserts nothing and still runs the
    // generator.
    const int entradas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 30000;
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
    QTextStream out(stdout);

    AmbienteExportacao amb;
    TdmLContabil lcontabil(nullptr, amb.dm->Conexao);
    // The global points at a local object, so it holds only while main runs; it is cleared again
    // before the return.
    dmLContabil = &lcontabil;
    Conexao& c = *amb.dm->Conexao;

    QElapsedTimer relogio;
    relogio.start();
    Transacao transacao(c);
    const QString sql = QStringLiteral(
        "INSERT INTO CONDIA_TCE (SEQUENCIA, SEQ_TELMIR, UG, DATAE, IE, ESTORNO, DISCRI, BALCO, ISF, DEBIT, CREDI, "
        "FONRO, BANCO, AGENCIA, CONTA, CONTA_XML, DVCONTA_XML, CONTA_TIPO, FORN_IDENT) "
        "VALUES (:SEQUENCIA, :SEQ, 1, :DATAE, 10, 'N', :DISCRI, :BALCO, NULL, :DEBIT, :CREDI, 10010000, '001', "
        "'2417', '101', '58231', '7', '1', '28417365000135')");
    // The first account of each entry takes the debit and the other two a credit each.
    const char* contas[] = {"111110200", "213110100", "821110100"};
    int linha = 100000;
    for (int e = 0; e < entradas; ++e) {
        const int seq = 100000 + e;
        // June has 30 days, so the remainder keeps the date valid: entry 29 falls on the 30th and
        // entry 30 on the 1st again.
        const QDate data(2020, 6, 1 + e % 30);
        for (int l = 0; l < 3; ++l) {
            // The entry gives the whole part and the line the cents: entry 1234 has 244.00, 244.07
            // and 244.14. The padding to two digits keeps 7 cents from reading as 70.
            const QString valor = QStringLiteral("%1.%2").arg(10 + e % 1000).arg(l * 7 % 100, 2, 10, QLatin1Char('0'));
            // SEQUENCIA grows with each line, from 100001, while the three lines of an entry share
            // one SEQ_TELMIR; that shared number is what makes them one entry.
            c.executar(sql, {{QStringLiteral("SEQUENCIA"), ++linha},
                             {QStringLiteral("SEQ"), seq},
                             {QStringLiteral("DATAE"), data},
                             {QStringLiteral("DISCRI"), QStringLiteral("PAGAMENTO DA ORDEM %1").arg(seq)},
                             {QStringLiteral("BALCO"), QString::fromLatin1(contas[l])},
                             {QStringLiteral("DEBIT"), l == 0 ? QVariant(valor) : QVariant()},
                             {QStringLiteral("CREDI"), l == 0 ? QVariant() : QVariant(valor)}});
        }
    }
    // Confirmed before the clock is read, so the insertion time includes the commit.
    transacao.confirmar();
    out << "inserted " << entradas << " entries in " << relogio.elapsed() << " ms" << Qt::endl;

    ListaVazia lista;
    amb.preparaGeracao(amb.relatorios.path(), &lista);
    TudmGeral& g = *amb.geral;
    // The period has to cover the dates inserted above. The two dates carry their own single
    // quotes as part of the text.
    g.cboMesTELMIR = QStringLiteral("06 - Junho");
    g.sDtIni = QStringLiteral("'01.06.2020'");
    g.sDtFim = QStringLiteral("'30.06.2020'");
    // Restarted only now, so that preparing the generation stays out of the measured time.
    relogio.restart();
    amb.geradores->Gera_LancamentosContabeis();
    const qint64 ms = relogio.elapsed();
    const QFileInfo arquivo(amb.relatorios.filePath(QStringLiteral("LancamentosContabeis.xml")));
    // Linux gives ru_maxrss in kilobytes, hence the division by 1024 below. It is the peak of the
    // whole process, the insertions included.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    out << "Gera_LancamentosContabeis: " << amb.geradores->vRegistros << " entries, " << arquivo.size()
        << " bytes, " << ms << " ms, " << (ms > 0 ? amb.geradores->vRegistros * 1000 / ms : 0)
        << " entries/s, peak memory " << uso.ru_maxrss / 1024 << " MB" << Qt::endl;
    dmLContabil = nullptr;
    // The exit status is 0 only when the generator counted as many entries as were asked for.
    return amb.geradores->vRegistros == entradas ? 0 : 1;
}
