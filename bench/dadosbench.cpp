// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "dadosbench.h"

#include "conexao.h"
#include "decimal.h"
#include "echkcpf.h"
#include "excecoes.h"
#include "instalacao.h"

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <array>

namespace {

// The one place that sets the month of the bench: the commitments, the biddings and the accounting
// entries all take their January dates from it.
const QDate inicioMes(2020, 1, 1);

/// The month's day for the n-th record, spread over the 31 days.
QDate diaDoMes(int n)
{
    // Record 0 falls on the 1st, record 30 on the 31st and record 31 on the 1st again. A negative
    // number would give a day before the month.
    return inicioMes.addDays(n % 31);
}

/// One table's INSERT, prepared once by the connection and run with bound
/// values; a statement that stores anything but one row stops the bench.
class Insercao {
public:
    // Keeps a reference to the connection, which must outlive the object. Table and column names
    // go into the SQL as they are, so they come from literals in the code; only the values are
    // bound.
    Insercao(Conexao& conexao, const QString& tabela, const QStringList& colunas) : m_conexao(conexao), m_tabela(tabela)
    {
        QStringList marcas;
        // Each column gets a marker of its own name: columns A and B of table T give INSERT INTO T
        // (A, B) VALUES (:A, :B). The keys passed to insere are therefore the column names without
        // the colon.
        for (const QString& c : colunas)
            marcas.append(QLatin1Char(':') + c);
        m_sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }

    // Throws when the statement reports anything but one row. The exception leaves
    // preparaInstalacao before its confirmation, so a partly filled month is never confirmed.
    void insere(const Parametros& valores)
    {
        if (m_conexao.executar(m_sql, valores) != 1)
            throw Excecao(QStringLiteral("%1: a linha não foi gravada").arg(m_tabela));
        // Counted only after the check, so linhas() gives the rows really stored.
        ++m_linhas;
    }
    qint64 linhas() const { return m_linhas; }

private:
    Conexao& m_conexao;
    QString m_tabela;
    QString m_sql;
    qint64 m_linhas = 0;
};

/// A CNPJ with its check digits: the mask and the bare digits.
struct Cnpj {
    QString mascara;
    QString digitos;
};

// Pads the root to eight digits and adds branch 0001, then the two check digits: 10000007 becomes
// 10.000.007/0001- and its two digits. The root must be non-negative and have at most eight
// digits, since a longer one is not cut and would shift each group of the mask.
Cnpj cnpj(int raiz)
{
    const QString doze = QStringLiteral("%1").arg(raiz, 8, 10, QLatin1Char('0')) + QStringLiteral("0001");
    const auto [primeiro, segundo] = EChk::verificadoresCNPJ(doze);
    const QString d = doze + QString::number(primeiro) + QString::number(segundo);
    return {d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
                QLatin1Char('-') + d.mid(12),
            d};
}

/// A value in cents as the text a NUMERIC column takes.
QString dinheiro(qint64 centavos)
{
    // Amounts stay whole cents until this point, so that no binary rounding enters them; the 2 is
    // the number of decimal places.
    return Decimal(centavos, 2).paraTexto();
}

// keys above the demo's own rows
constexpr int primeiroFornecedor = 1000;
// Used twice: insereEmpenhos numbers the commitments from here, and insereLancamentos computes the
// same keys again without a query. The two must go on sharing it.
constexpr int primeiroEmpenho = 1000;
constexpr int primeiraLicitacao = 100;
// The first SEQUENCIA of the accounting lines, one number for each line.
constexpr int primeiraLinha = 1000000;
// The first SEQ_TELMIR, one number for each entry and so shared by its three lines.
constexpr int primeiroLancamento = 100000;
// Each commitment has two numbers set aside from here, whether it is paid or not.
constexpr int primeiroRateio = 1000;
constexpr int primeiroAgente = 100;

QString nomeFornecedor(int i)
{
    // The number is padded to five digits, so supplier 0 is FORNECEDOR 00001. The biddings repeat
    // this text to name a supplier, so both must come from this function to match letter for
    // letter.
    return QStringLiteral("FORNECEDOR %1 COMÉRCIO E SERVIÇOS LTDA").arg(i + 1, 5, 10, QLatin1Char('0'));
}

/// The month's commitments with their suppliers, biddings, liquidations,
/// payments (allocated to their commitments, the withheld amount apart)
/// and withholdings; then the year's later suppliers, half as many again,
/// each with a commitment of its own in one of the months from February to
/// December (a January run leaves them out).
qint64 insereEmpenhos(Conexao& c, int quantos)
{
    // The ten statements are built once, ahead of the loops, and each counts its own rows for the
    // total returned at the end.
    Insercao fornecedor(c, QStringLiteral("DESFOR"),
                        {QStringLiteral("CODIF"), QStringLiteral("NOME"), QStringLiteral("FANTASIA"), QStringLiteral("INSMF"),
                         QStringLiteral("MIRTEK_NUMERO"), QStringLiteral("CODTIP"), QStringLiteral("ENDER"),
                         QStringLiteral("NUMERO"), QStringLiteral("BAIRRO"), QStringLiteral("CEP"), QStringLiteral("CEPCI"),
                         QStringLiteral("UF"), QStringLiteral("TELEF")});
    Insercao processo(c, QStringLiteral("CADLIC"),
                      {QStringLiteral("NUMLIC"), QStringLiteral("PROCLIC"), QStringLiteral("CODMOD"), QStringLiteral("OBJETO"),
                       QStringLiteral("DATALIC"), QStringLiteral("CARONA"), QStringLiteral("REGISTROPRECO"),
                       QStringLiteral("NOME_ORGAO_CARONA_RP")});
    Insercao licitacao(c, QStringLiteral("CADLICITACAO"),
                       {QStringLiteral("NLICITACAO"), QStringLiteral("NUMLIC"), QStringLiteral("CODIF"), QStringLiteral("VALOR")});
    Insercao empenho(c, QStringLiteral("DESPES"),
                     {QStringLiteral("PKEMP"), QStringLiteral("EMPRESA"), QStringLiteral("FICHA"), QStringLiteral("CODIF"),
                      QStringLiteral("NEMPG"), QStringLiteral("TPEM"), QStringLiteral("DATAE"), QStringLiteral("VADEM"),
                      QStringLiteral("VALIQ"), QStringLiteral("VAPAG"), QStringLiteral("ANULA"), QStringLiteral("PRODU"),
                      QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"), QStringLiteral("MODALIDADE"),
                      QStringLiteral("ELEMENTO"), QStringLiteral("DESDOBRO"), QStringLiteral("CATEC"), QStringLiteral("FONRO"),
                      QStringLiteral("BALCO_DEBITO"), QStringLiteral("LICIT"), QStringLiteral("NUMLIC"),
                      QStringLiteral("PROCLIC")});
    Insercao movimento(c, QStringLiteral("DESSUB"),
                       {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("TIPO"), QStringLiteral("DATAE"),
                        QStringLiteral("VADEM"), QStringLiteral("NUMLIQ"), QStringLiteral("DOC"), QStringLiteral("CONTA"),
                        QStringLiteral("HISTO")});
    Insercao nota(c, QStringLiteral("NOTA"),
                  {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("SEQ"), QStringLiteral("NOTA"),
                   QStringLiteral("SERIE"), QStringLiteral("DATANF"), QStringLiteral("VALOR")});
    Insercao ordem(c, QStringLiteral("ORDPAG"),
                   {QStringLiteral("ORDPG"), QStringLiteral("ORDPGSEQ"), QStringLiteral("EMPRESA"), QStringLiteral("COMP"),
                    QStringLiteral("DTPAG"), QStringLiteral("VALOR"), QStringLiteral("CONTA"), QStringLiteral("HISTO")});
    Insercao suborden(c, QStringLiteral("SUBORD"),
                      {QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("ORDPG"), QStringLiteral("VALOR")});
    Insercao rateio(c, QStringLiteral("RATEIO_PAGAMENTO"),
                    {QStringLiteral("ID"), QStringLiteral("ORDPG"), QStringLiteral("PKEMP"), QStringLiteral("NEMPG"),
                     QStringLiteral("ITEM"), QStringLiteral("VALOR"), QStringLiteral("DTLAN")});
    Insercao retencao(c, QStringLiteral("RECEIT"),
                      {QStringLiteral("ID"), QStringLiteral("EMPRESA"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"),
                       QStringLiteral("VAREC"), QStringLiteral("PKEMP"), QStringLiteral("NUMSUB"), QStringLiteral("HISTO")});

    // Integer division: 1000 commitments bring 500 later suppliers, and a single one brings none.
    const int depois = quantos / 2;
    for (int i = 0; i < quantos + depois; ++i) {
        // The supplier's position alone decides its CNPJ. insereLancamentos builds the same number
        // from the same root to name the creditor, so a change to 10000000 has to be made in both
        // places.
        const Cnpj doc = cnpj(10000000 + i);
        fornecedor.insere({{QStringLiteral("CODIF"), primeiroFornecedor + i},
                           {QStringLiteral("NOME"), nomeFornecedor(i)},
                           {QStringLiteral("FANTASIA"), QStringLiteral("FORNECEDOR %1").arg(i + 1)},
                           {QStringLiteral("INSMF"), doc.mascara},
                           {QStringLiteral("MIRTEK_NUMERO"), doc.digitos},
                           {QStringLiteral("CODTIP"), QStringLiteral("02")},
                           {QStringLiteral("ENDER"), QStringLiteral("RUA PROJETADA %1").arg(i % 400 + 1)},
                           {QStringLiteral("NUMERO"), QString::number(i % 2000 + 1)},
                           {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO %1").arg(i % 40 + 1)},
                           {QStringLiteral("CEP"), QStringLiteral("68990-%1").arg(i % 1000, 3, 10, QLatin1Char('0'))},
                           {QStringLiteral("CEPCI"), QStringLiteral("SANTA ROSA DO NORTE")},
                           {QStringLiteral("UF"), QStringLiteral("QX")},
                           {QStringLiteral("TELEF"), QStringLiteral("(99) 3521-%1").arg(i % 10000, 4, 10, QLatin1Char('0'))}});
    }

    // the adhesions: one process for each twenty commitments, each naming
    // a supplier as the body whose record was adhered to
    const int processos = std::max(1, quantos / 20);
    // There is at least one process even below twenty commitments, which also keeps the remainder
    // by processos further down from dividing by zero.
    for (int k = 0; k < processos; ++k) {
        // The body adhered to is picked by a remainder below quantos, so it is one of the month's
        // own suppliers: with 1000 commitments, process 1 takes position 919, named FORNECEDOR
        // 00920.
        processo.insere({{QStringLiteral("NUMLIC"), primeiraLicitacao + k},
                         {QStringLiteral("PROCLIC"), QStringLiteral("%1/2020").arg(k + 1, 3, 10, QLatin1Char('0'))},
                         {QStringLiteral("CODMOD"), 7},
                         {QStringLiteral("OBJETO"), QStringLiteral("ADESÃO À ATA DE REGISTRO DE PREÇOS %1").arg(k + 1)},
                         {QStringLiteral("DATALIC"), inicioMes},
                         {QStringLiteral("CARONA"), QStringLiteral("S")},
                         {QStringLiteral("REGISTROPRECO"), QStringLiteral("S")},
                         {QStringLiteral("NOME_ORGAO_CARONA_RP"), nomeFornecedor((k * 7919) % quantos)}});
        // One bidding for each process, under the same number. Its supplier is at position k,
        // which exists because there are never more processes than month's commitments.
        licitacao.insere({{QStringLiteral("NLICITACAO"), primeiraLicitacao + k},
                          {QStringLiteral("NUMLIC"), primeiraLicitacao + k},
                          {QStringLiteral("CODIF"), primeiroFornecedor + k},
                          {QStringLiteral("VALOR"), QStringLiteral("250000.00")}});
    }

    // the month's commitments, then the later months' (one a supplier,
    // liquidated in their month, neither paid nor adhered): the suppliers'
    // table and the commitments hold the whole year
    for (int i = 0; i < quantos + depois; ++i) {
        // The first quantos positions are the January commitments; the rest belong to the later
        // months and have neither payment nor adhesion.
        const bool doMes = i < quantos;
        const int pkemp = primeiroEmpenho + i;
        // Negative for the month's own commitments, which do not use it.
        const int j = i - quantos;
        // Later commitments go round the months from February to December and move on a day after
        // each round: j 0 is 1 February, 10 is 1 December and 11 is 2 February. The offset stops
        // at 27, so the day is at most the 28th and never spills into the next month.
        const QDate data = doMes ? diaDoMes(i) : QDate(2020, 2 + j % 11, 1).addDays((j / 11) % 28);
        // Amounts run from 100.00 to 50,099.99; position 3 gives 33757 cents, or 337.57. 7919
        // shares no factor with 5,000,000, so they do not repeat before that many rows. The
        // product is made in 64 bits because it would pass the range of int on a large volume.
        const qint64 centavos = 10000 + (qint64(i) * 7919) % 5000000;
        const QString valor = dinheiro(centavos);
        // One commitment in three is paid, in full and on its own date.
        const bool pago = doMes && i % 3 == 0;
        // One in four comes from an adhesion. A multiple of four is even, so these are all
        // services too, and the mix of the three conditions repeats every twelve commitments.
        const bool carona = doMes && i % 4 == 0;
        const bool servico = doMes && i % 2 == 0;
        // The commitment is liquidated in full, and its paid amount is either the whole or zero.
        // The element, the CATEC code and the description follow the same condition and must go on
        // agreeing. The adhesions share out the processes in turn: with 50 of them, position 4
        // takes process 1 and position 200 is back at process 0.
        empenho.insere({{QStringLiteral("PKEMP"), pkemp},
                        {QStringLiteral("EMPRESA"), 1},
                        {QStringLiteral("FICHA"), 3},
                        {QStringLiteral("CODIF"), primeiroFornecedor + i},
                        {QStringLiteral("NEMPG"), pkemp},
                        {QStringLiteral("TPEM"), QStringLiteral("OR")},
                        {QStringLiteral("DATAE"), data},
                        {QStringLiteral("VADEM"), valor},
                        {QStringLiteral("VALIQ"), valor},
                        {QStringLiteral("VAPAG"), pago ? valor : QStringLiteral("0.00")},
                        {QStringLiteral("ANULA"), QStringLiteral("0.00")},
                        {QStringLiteral("PRODU"), servico ? QStringLiteral("PRESTAÇÃO DE SERVIÇOS DE MANUTENÇÃO - ORDEM %1").arg(pkemp)
                                                          : QStringLiteral("AQUISIÇÃO DE MATERIAL DE EXPEDIENTE - PEDIDO %1").arg(pkemp)},
                        {QStringLiteral("CATEGORIA"), QStringLiteral("3")},
                        {QStringLiteral("GRUPO"), QStringLiteral("3")},
                        {QStringLiteral("MODALIDADE"), QStringLiteral("90")},
                        {QStringLiteral("ELEMENTO"), servico ? QStringLiteral("39") : QStringLiteral("30")},
                        {QStringLiteral("DESDOBRO"), QStringLiteral("16")},
                        {QStringLiteral("CATEC"), servico ? QStringLiteral("3.3.90.39.16") : QStringLiteral("3.3.90.30.16")},
                        {QStringLiteral("FONRO"), 10010000},
                        {QStringLiteral("BALCO_DEBITO"), QStringLiteral("331110100")},
                        {QStringLiteral("LICIT"), carona ? QStringLiteral("PREGAO ELETRONICO") : QStringLiteral("DISPENSA")},
                        {QStringLiteral("NUMLIC"), carona ? QVariant(primeiraLicitacao + (i / 4) % processos) : QVariant()},
                        {QStringLiteral("PROCLIC"), QVariant()}});
        // Movement 1 is the liquidation, for the whole amount; the invoice below and the payment's
        // NUMLIQ both refer to it by that number.
        movimento.insere({{QStringLiteral("PKEMP"), pkemp},
                          {QStringLiteral("NUMSUB"), 1},
                          {QStringLiteral("TIPO"), QStringLiteral("L")},
                          {QStringLiteral("DATAE"), data},
                          {QStringLiteral("VADEM"), valor},
                          {QStringLiteral("NUMLIQ"), QVariant()},
                          {QStringLiteral("DOC"), QStringLiteral("NOTA FISCAL")},
                          {QStringLiteral("CONTA"), QVariant()},
                          {QStringLiteral("HISTO"), QStringLiteral("NF %1").arg(pkemp)}});
        // The invoice hangs from movement 1, with the same date and amount as the liquidation.
        nota.insere({{QStringLiteral("PKEMP"), pkemp},
                     {QStringLiteral("NUMSUB"), 1},
                     {QStringLiteral("SEQ"), 1},
                     {QStringLiteral("NOTA"), QString::number(pkemp)},
                     {QStringLiteral("SERIE"), QStringLiteral("1")},
                     {QStringLiteral("DATANF"), data},
                     {QStringLiteral("VALOR"), valor}});
        // From here on there are only payment rows. A paid commitment is one of the month's, so
        // the later months' never pass this point.
        if (!pago)
            continue;
        // Movement 2 is the payment, and its NUMLIQ of 1 names the liquidation it settles.
        movimento.insere({{QStringLiteral("PKEMP"), pkemp},
                          {QStringLiteral("NUMSUB"), 2},
                          {QStringLiteral("TIPO"), QStringLiteral("P")},
                          {QStringLiteral("DATAE"), data},
                          {QStringLiteral("VADEM"), valor},
                          {QStringLiteral("NUMLIQ"), 1},
                          {QStringLiteral("DOC"), QVariant()},
                          {QStringLiteral("CONTA"), QStringLiteral("101")},
                          {QStringLiteral("HISTO"), QStringLiteral("PAGAMENTO DA NF %1").arg(pkemp)}});
        // Each paid commitment has one order of its own, so the commitment's key serves as the
        // order's number without clashes.
        ordem.insere({{QStringLiteral("ORDPG"), pkemp},
                      {QStringLiteral("ORDPGSEQ"), pkemp},
                      {QStringLiteral("EMPRESA"), 1},
                      {QStringLiteral("COMP"), QStringLiteral("S")},
                      {QStringLiteral("DTPAG"), data},
                      {QStringLiteral("VALOR"), valor},
                      {QStringLiteral("CONTA"), QStringLiteral("101")},
                      {QStringLiteral("HISTO"), QStringLiteral("PAGAMENTO DA NF %1").arg(pkemp)}});
        // Ties movement 2, the payment, to its order.
        suborden.insere({{QStringLiteral("PKEMP"), pkemp},
                         {QStringLiteral("NUMSUB"), 2},
                         {QStringLiteral("ORDPG"), pkemp},
                         {QStringLiteral("VALOR"), valor}});
        // the order allocated to its commitment: the amount paid to the
        // creditor, and the row of what was withheld from it
        rateio.insere({{QStringLiteral("ID"), primeiroRateio + 2 * i},
                       {QStringLiteral("ORDPG"), pkemp},
                       {QStringLiteral("PKEMP"), pkemp},
                       {QStringLiteral("NEMPG"), pkemp},
                       {QStringLiteral("ITEM"), QStringLiteral("00001")},
                       {QStringLiteral("VALOR"), valor},
                       {QStringLiteral("DTLAN"), data}});
        // The pair takes an even and an odd offset: position 3 uses 1006 and 1007. Unpaid
        // commitments leave gaps but no number repeats. The withheld amount is a twentieth, cut to
        // the cent: 33757 gives 1687, or 16.87.
        rateio.insere({{QStringLiteral("ID"), primeiroRateio + 2 * i + 1},
                       {QStringLiteral("ORDPG"), pkemp},
                       {QStringLiteral("PKEMP"), pkemp},
                       {QStringLiteral("NEMPG"), pkemp},
                       {QStringLiteral("ITEM"), QStringLiteral("99999")},
                       {QStringLiteral("VALOR"), dinheiro(centavos / 20)},
                       {QStringLiteral("DTLAN"), data}});
        // Records the same withheld amount as the allocation row above, on the payment movement;
        // the two divisions must stay equal for the figures to agree.
        retencao.insere({{QStringLiteral("ID"), pkemp},
                         {QStringLiteral("EMPRESA"), 1},
                         {QStringLiteral("FICHA"), 9003},
                         {QStringLiteral("DTLAN"), data},
                         {QStringLiteral("VAREC"), dinheiro(centavos / 20)},
                         {QStringLiteral("PKEMP"), pkemp},
                         {QStringLiteral("NUMSUB"), 2},
                         {QStringLiteral("HISTO"), QStringLiteral("ISS RETIDO DA NF %1").arg(pkemp)}});
    }

    // With 1000 commitments, 334 are paid and the sum is 8104 rows.
    return fornecedor.linhas() + processo.linhas() + licitacao.linhas() + empenho.linhas() + movimento.linhas() +
        nota.linhas() + ordem.linhas() + suborden.linhas() + rateio.linhas() + retencao.linhas();
}

/// An entry of three lines on accounts of the demo's court plan; together
/// the shapes reach every conta-corrente kind, (0) to (21).
struct Modelo {
    // Written to the IE column of each of the entry's lines.
    int ie;
    // UTF-8 text whose %1 takes the number of the commitment, also where the wording speaks of a
    // batch or a decree.
    const char* historico;
    // One account for each line, in order: the first is debited and the other two credited.
    std::array<const char*, 3> contas;
    // Makes the lines refer to a document of 2019 instead of 2020 and fills NDOC_TIPO, which is
    // otherwise null.
    bool restos;
};

// Taken in turn, so it needs eight entries, or 24 lines, to use each shape once; a smaller volume
// leaves some account kinds out. The loop takes the size from the array, but a shape added here
// also changes which commitment each entry gets.
const std::array<Modelo, 8> modelos{{
    {5, "EMPENHO Nº %1 - AQUISIÇÃO DE MATERIAL DE EXPEDIENTE", {"622110000", "622130100", "821120100"}, false}, // (7) (9) (1)
    {6, "LIQUIDAÇÃO DO EMPENHO Nº %1 - NOTA FISCAL", {"331110100", "213110100", "622130300"}, false},      // (0) (3) (11)
    {8, "PAGAMENTO DO EMPENHO Nº %1 - TRANSFERÊNCIA", {"622130400", "111110200", "218810101"}, false},     // (12) (2) (20)
    {4, "ARRECADAÇÃO DA COTA-PARTE DO FPM - LOTE %1", {"452110100", "621100000", "621200000"}, false},    // (4) (5) (6)
    {7, "DECRETO Nº %1 - CRÉDITO SUPLEMENTAR", {"522120100", "622920109", "237110100"}, false},          // (8) (10) (21)
    {8, "RESTOS A PAGAR DO EMPENHO Nº %1", {"631100000", "631900000", "631200000"}, true},              // (13) (14) (15)
    {8, "PAGAMENTO DE RESTOS A PAGAR DO EMPENHO Nº %1", {"631400000", "218910100", "451120100"}, true},  // (16) (17) (18)
    {9, "TRANSFERÊNCIA FINANCEIRA CONCEDIDA Nº %1", {"351120100", "311110100", "721110000"}, false},       // (19) (21) (1)
}};

/// What the n-th line of an entry (from 0) says of it: the entry's own
/// description, or, on the lines after the first of an entry whose lines
/// differ, that description with what the line records (the entry's then
/// is the first line's, the least of them in the database's order).
QString historicoDaLinha(const QString& historico, int linha, bool difere)
{
    static const std::array<const char*, 3> complementos{"", " - CONTRAPARTIDA", " - CONTROLE"};
    return difere ? historico + QString::fromUtf8(complementos[std::size_t(linha % 3)]) : historico;
}

/// The month's numbered entries: lines in groups of three, every column
/// the kinds read filled, commitments and suppliers taken in turn from the
/// month's own; with historicosDiferentes, the lines of one entry in five
/// differ in their description.
qint64 insereLancamentos(Conexao& c, int linhas, int empenhos, bool historicosDiferentes)
{
    // These names must match the keys given to each insertion below, since the markers of the
    // statement are made from them.
    const QStringList colunas{
        QStringLiteral("SEQUENCIA"), QStringLiteral("SEQ_TELMIR"), QStringLiteral("UG"), QStringLiteral("DATAE"),
        QStringLiteral("IE"), QStringLiteral("ESTORNO"), QStringLiteral("DISCRI"), QStringLiteral("BALCO"),
        QStringLiteral("ISF"), QStringLiteral("DEBIT"), QStringLiteral("CREDI"), QStringLiteral("CODLO"),
        QStringLiteral("UO"), QStringLiteral("FICHA_DES"), QStringLiteral("CDFUNCAO"), QStringLiteral("CDSUBFUNCAO"),
        QStringLiteral("CDPROGRAMA"), QStringLiteral("CDPROJATIV"), QStringLiteral("CDCATEC"),
        QStringLiteral("FONINDUSO"), QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"), QStringLiteral("FONRO"),
        QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("CODRE"), QStringLiteral("BANCO"),
        QStringLiteral("AGENCIA"), QStringLiteral("DVAGENCIA"), QStringLiteral("CONTA"), QStringLiteral("CONTA_XML"),
        QStringLiteral("DVCONTA_XML"), QStringLiteral("CONTA_TIPO"), QStringLiteral("PKEMP"), QStringLiteral("NDOC"),
        QStringLiteral("NDOC_TIPO"), QStringLiteral("ANO_DOC"), QStringLiteral("TPEM_NDOC"), QStringLiteral("NUMLIQ"),
        QStringLiteral("ORDPGSEQ"), QStringLiteral("DATA_XML"), QStringLiteral("DTREF"), QStringLiteral("FORN_TIPO"),
        QStringLiteral("FORN_IDENT"), QStringLiteral("NUMEROATO"), QStringLiteral("DECRETO_TIPOALT"),
        QStringLiteral("ORGAORECEBEDOR"), QStringLiteral("ORGAOCONCESSOR")};
    Insercao linha(c, QStringLiteral("CONDIA_TCE"), colunas);

    // Rounds up, so that the count of lines is reached exactly: 100 lines make 34 entries, the
    // last of them with its debit line alone.
    const int lancamentos = (linhas + 2) / 3;
    // Counts lines across all the entries; it both numbers SEQUENCIA and stops the loops.
    int feitas = 0;
    for (int e = 0; e < lancamentos && feitas < linhas; ++e) {
        const Modelo& m = modelos[std::size_t(e % int(modelos.size()))];
        const int seq = primeiroLancamento + e;
        // Advances once every eight entries, so one round of the shapes shares a commitment and a
        // creditor. Entry 17 has shape 1 and n of 2, hence commitment 1002.
        const int n = e / int(modelos.size());
        // Needs at least one commitment, or the remainder divides by zero; preparaInstalacao gives
        // a pool whenever there are lines to write. With 1000 commitments the keys start again
        // after 8000 entries.
        const int pkemp = primeiroEmpenho + n % empenhos;
        // Follows the entry's position, not its commitment's date, so the two dates usually
        // differ.
        const QDate data = diaDoMes(e);
        // one entry in fifty is a reversal
        const bool estorno = e % 50 == 49;
        // From 10.00 to 90,009.99. The 64-bit product matters early here: from entry 20506 on it
        // no longer fits a 32-bit int.
        const qint64 centavos = 1000 + (qint64(e) * 104729) % 9000000;
        // The same remainder as the commitment's key, so the creditor is the supplier that
        // insereEmpenhos gave to that commitment.
        const Cnpj credor = cnpj(10000000 + n % empenhos);
        const QString historico = QString::fromUtf8(m.historico).arg(pkemp);
        // Entries 2, 7, 12 and so on. Five and eight share no factor, so the differing
        // descriptions pass through all eight shapes within forty entries.
        const bool difere = historicosDiferentes && e % 5 == 2;
        // The second condition cuts the last entry short when the requested lines are not a
        // multiple of three.
        for (int l = 0; l < 3 && feitas < linhas; ++l, ++feitas) {
            linha.insere({{QStringLiteral("SEQUENCIA"), primeiraLinha + feitas},
                          {QStringLiteral("SEQ_TELMIR"), seq},
                          {QStringLiteral("UG"), 1},
                          {QStringLiteral("DATAE"), data},
                          {QStringLiteral("IE"), m.ie},
                          {QStringLiteral("ESTORNO"), estorno ? QStringLiteral("S") : QStringLiteral("N")},
                          {QStringLiteral("DISCRI"), historicoDaLinha(historico, l, difere)},
                          {QStringLiteral("BALCO"), QString::fromLatin1(m.contas[std::size_t(l)])},
                          {QStringLiteral("ISF"), QStringLiteral("F")},
                          {QStringLiteral("DEBIT"), l == 0 ? QVariant(dinheiro(centavos)) : QVariant()},
                          {QStringLiteral("CREDI"), l == 0 ? QVariant() : QVariant(dinheiro(centavos))},
                          {QStringLiteral("CODLO"), QStringLiteral("020100")},
                          {QStringLiteral("UO"), QStringLiteral("020100")},
                          {QStringLiteral("FICHA_DES"), 3},
                          {QStringLiteral("CDFUNCAO"), QStringLiteral("04")},
                          {QStringLiteral("CDSUBFUNCAO"), QStringLiteral("122")},
                          {QStringLiteral("CDPROGRAMA"), QStringLiteral("0002")},
                          {QStringLiteral("CDPROJATIV"), QStringLiteral("2002")},
                          {QStringLiteral("CDCATEC"), QStringLiteral("3.3.90.39.16")},
                          {QStringLiteral("FONINDUSO"), 1},
                          {QStringLiteral("FONGRUPO"), QStringLiteral("001")},
                          {QStringLiteral("FONCODIGO"), QStringLiteral("00")},
                          {QStringLiteral("FONRO"), 10010000},
                          {QStringLiteral("VINGRUPO"), QStringLiteral("001")},
                          {QStringLiteral("VINCODIGO"), QStringLiteral("000")},
                          {QStringLiteral("CODRE"), QStringLiteral("171801210000")},
                          {QStringLiteral("BANCO"), QStringLiteral("001")},
                          {QStringLiteral("AGENCIA"), QStringLiteral("2417")},
                          {QStringLiteral("DVAGENCIA"), QStringLiteral("3")},
                          {QStringLiteral("CONTA"), QStringLiteral("101")},
                          {QStringLiteral("CONTA_XML"), QStringLiteral("58231")},
                          {QStringLiteral("DVCONTA_XML"), QStringLiteral("7")},
                          {QStringLiteral("CONTA_TIPO"), QStringLiteral("1")},
                          {QStringLiteral("PKEMP"), pkemp},
                          {QStringLiteral("NDOC"), QString::number(pkemp)},
                          {QStringLiteral("NDOC_TIPO"), m.restos ? QVariant(QStringLiteral("2")) : QVariant()},
                          {QStringLiteral("ANO_DOC"), m.restos ? QStringLiteral("2019") : QStringLiteral("2020")},
                          {QStringLiteral("TPEM_NDOC"), QStringLiteral("1")},
                          {QStringLiteral("NUMLIQ"), 1},
                          {QStringLiteral("ORDPGSEQ"), pkemp},
                          {QStringLiteral("DATA_XML"), data},
                          {QStringLiteral("DTREF"), data},
                          {QStringLiteral("FORN_TIPO"), QStringLiteral("2")},
                          {QStringLiteral("FORN_IDENT"), credor.digitos},
                          {QStringLiteral("NUMEROATO"), QStringLiteral("%1/2020").arg(n % 900 + 1)},
                          {QStringLiteral("DECRETO_TIPOALT"), QStringLiteral("1")},
                          {QStringLiteral("ORGAORECEBEDOR"), QStringLiteral("020300")},
                          {QStringLiteral("ORGAOCONCESSOR"), QStringLiteral("020100")}});
        }
    }
    return linha.linhas();
}

/// A CPF with its check digits and mask.
QString cpf(int raiz)
{
    // Nine digits with leading zeros, then the two check digits: 213457000 becomes 213.457.000-
    // and its two digits. The root must have at most nine digits for the mask to fall in place.
    const QString nove = QStringLiteral("%1").arg(raiz, 9, 10, QLatin1Char('0'));
    const auto [primeiro, segundo] = EChk::verificadoresCPF(nove);
    const QString d = nove + QString::number(primeiro) + QString::number(segundo);
    return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9);
}

/// The budget units' spending authorisers and managers over the years, 64
/// links of each over the demo's units (in place of the demo's own): every
/// unit a chain of terms, one after the other, so that one authoriser is in
/// force at any date; six units since 2013 (ten terms each, mostly changing
/// in January, the last change in January 2020), the social-assistance fund
/// since its creation in March 2020 (four terms). Their 24 agents are
/// secretaries registered over those years.
qint64 insereVinculos(Conexao& c)
{
    // The demo's links go first, or their periods would overlap the chains written below. The
    // deletion is part of the caller's transaction and does not enter the count of rows.
    c.executar(QStringLiteral("DELETE FROM NORDU_ORDENADOR"));
    c.executar(QStringLiteral("DELETE FROM NORDU_GESTOR"));
    constexpr int agentes = 24;
    Insercao agente(c, QStringLiteral("NORDU_AGENTEPOLITICO"),
                    {QStringLiteral("CODIGO"), QStringLiteral("CPF"), QStringLiteral("RG"), QStringLiteral("ORGAO"),
                     QStringLiteral("NOME"), QStringLiteral("MUNICIPIO"), QStringLiteral("UF"), QStringLiteral("EMAIL"),
                     QStringLiteral("TIPO"), QStringLiteral("DATA")});
    // The agents are written before the links that name them. Their registration dates are 100
    // days apart, from 1 January 2013 to 20 April 2019 for the last.
    for (int a = 0; a < agentes; ++a)
        agente.insere({{QStringLiteral("CODIGO"), primeiroAgente + a},
                       {QStringLiteral("CPF"), cpf(213457000 + a * 7919)},
                       {QStringLiteral("RG"), QString::number(3100000 + a * 131)},
                       {QStringLiteral("ORGAO"), QStringLiteral("SSP/QX")},
                       {QStringLiteral("NOME"), QStringLiteral("SECRETÁRIO MUNICIPAL %1").arg(a + 1, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("MUNICIPIO"), QStringLiteral("SANTA ROSA DO NORTE")},
                       {QStringLiteral("UF"), QStringLiteral("QX")},
                       {QStringLiteral("EMAIL"), QStringLiteral("secretario%1@santarosadonorte.qx.gov.br").arg(a + 1)},
                       {QStringLiteral("TIPO"), QStringLiteral("5")},
                       {QStringLiteral("DATA"), QDate(2013, 1, 1).addDays(a * 100)}});
    Insercao ordenador(c, QStringLiteral("NORDU_ORDENADOR"),
                       {QStringLiteral("CODIGO"), QStringLiteral("CODIGO_AG"), QStringLiteral("UNIDADE"),
                        QStringLiteral("DTINI"), QStringLiteral("DTFIM")});
    Insercao gestor(c, QStringLiteral("NORDU_GESTOR"),
                    {QStringLiteral("CODIGO"), QStringLiteral("CODIGO_AG"), QStringLiteral("UNIDADE"),
                     QStringLiteral("DTINI"), QStringLiteral("DTFIM"), QStringLiteral("TIPO")});
    const std::array<const char*, 6> unidades{"010100", "020100", "020200", "020300", "020400", "020900"};
    // Writes an authoriser and a manager for the same unit and period. The manager is seven places
    // further round the 24 agents, so the two are never the same person.
    const auto vinculo = [&](int agenteDoTermo, const QString& unidade, const QDate& inicio, const QVariant& fim) {
        // The remainder brings any term number back to an existing agent: the highest one used,
        // 29, becomes agent 5, with key 105.
        ordenador.insere({{QStringLiteral("CODIGO"), 0},
                          {QStringLiteral("CODIGO_AG"), primeiroAgente + agenteDoTermo % agentes},
                          {QStringLiteral("UNIDADE"), unidade},
                          {QStringLiteral("DTINI"), inicio},
                          {QStringLiteral("DTFIM"), fim}});
        gestor.insere({{QStringLiteral("CODIGO"), 0},
                       {QStringLiteral("CODIGO_AG"), primeiroAgente + (agenteDoTermo + 7) % agentes},
                       {QStringLiteral("UNIDADE"), unidade},
                       {QStringLiteral("DTINI"), inicio},
                       {QStringLiteral("DTFIM"), fim},
                       {QStringLiteral("TIPO"), QVariant()}});
    };
    // The unit's position shifts some of its dates by a few days and chooses its agents, so the
    // units do not all change hands at once.
    for (int u = 0; u < int(unidades.size()); ++u) {
        const QString unidade = QString::fromLatin1(unidades[std::size_t(u)]);
        // where one term ends and the next begins
        const std::array<QDate, 9> trocas{QDate(2014, 1, 1),          QDate(2015, 7, 1).addDays(u),
                                          QDate(2016, 1, 1),          QDate(2017, 1, 1),
                                          QDate(2017, 9, 15).addDays(3 * u), QDate(2018, 4, 1),
                                          QDate(2019, 1, 1),          QDate(2019, 8, 1).addDays(u),
                                          QDate(2020, 1, 11).addDays(2 * u)};
        // The first term opens here, and each later one starts at the change that closed the one
        // before.
        QDate inicio(2013, 1, 1);
        // One pass more than there are changes: nine dates separate ten terms, and the last pass
        // has no date to read.
        for (int t = 0; t <= int(trocas.size()); ++t) {
            const bool ultimo = t == int(trocas.size());
            // the last term open on half the units
            const QVariant fim = !ultimo ? QVariant(trocas[std::size_t(t)].addDays(-1))
                                 : u % 2 == 0 ? QVariant()
                                              : QVariant(QDate(2020, 12, 31));
            // A term ends on the day before the next begins, with no gap or overlap: the first
            // runs from 1 January to 31 December 2013. Starting four agents further on for each
            // unit, with ten terms in a row, gives a unit ten different agents.
            vinculo(u * 4 + t, unidade, inicio, fim);
            if (!ultimo)
                inicio = trocas[std::size_t(t)];
        }
    }
    // The dates on which the fund's terms begin; they must stay in ascending order, since each end
    // is computed from the next start.
    const std::array<QDate, 4> fundo{QDate(2020, 3, 2), QDate(2020, 5, 1), QDate(2020, 8, 17), QDate(2020, 11, 3)};
    // The first term runs from 2 March to 30 April 2020, and the last stays open with a null end.
    // The authorisers are agents 5 to 8.
    for (int t = 0; t < int(fundo.size()); ++t)
        vinculo(5 + t, QStringLiteral("021000"), fundo[std::size_t(t)],
                t + 1 < int(fundo.size()) ? QVariant(fundo[std::size_t(t) + 1].addDays(-1)) : QVariant());
    // 24 agents and 64 links of each kind: 152 rows, whatever the volume asked for.
    return agente.linhas() + ordenador.linhas() + gestor.linhas();
}

} // namespace

// Creates the installation for 2020 under raiz, fills the year's database in one transaction and
// returns the number of rows inserted. Neither the demo's own rows nor the deleted links are
// counted.
qint64 preparaInstalacao(const QString& raiz, const VolumeBench& volume)
{
    const Instalacao inst = criarInstalacao(raiz, 2020);
    Conexao c;
    c.setDatabase(inst.bancoAno);
    c.conectar();
    qint64 linhas = 0;
    {
        // The inner block ends the transaction object's life before the connection is closed.
        Transacao transacao(c);
        // the entries' commitments: at least a pool to point at
        const int empenhos = volume.empenhos > 0 ? volume.empenhos : (volume.linhas > 0 ? 1000 : 0);
        // The fallback pool is written like any other commitments and counted too: 300 lines with
        // no commitments asked for give 8104, 300 and 152 rows, 8556 in all. With both volumes at
        // zero only the links are written.
        if (empenhos > 0)
            linhas += insereEmpenhos(c, empenhos);
        // Runs after insereEmpenhos because the entries point at its commitments and suppliers,
        // and takes the same count so that the computed keys exist.
        if (volume.linhas > 0)
            linhas += insereLancamentos(c, volume.linhas, empenhos, volume.historicosDiferentes);
        linhas += insereVinculos(c);
        // Reached only if each insertion stored its row.
        transacao.confirma();
    }
    c.desconectar();
    return linhas;
}
