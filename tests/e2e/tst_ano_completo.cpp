// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A whole year through the generation screen on one database: the demo, the
// busy February of movimento.sql, February's activity repeated in every month
// from March to December, and the rows of ano.sql and of the copies below
// (a payment split over two orders, negative amounts, rows that point at
// nothing, numbered lines no month sends, an entry that rounds to zero,
// the closing entries). Months 1 to 14 are run in order, and each month's
// files are read back and set against the database by this test's own
// queries. The rules:
// - Lines: the lines a month sends are the numbered lines of its days whose
//   kind it takes (IE below 32 in months 1-12; 32 and 33 on 31 December in
//   month 13; 34 on 31 December in month 14). Per entry number, the file's
//   items (direction, account, amount) are those lines, each once; an item
//   with no such line is a failure. A line whose amount is negative, whose
//   account is not in the court's plan, or that no month takes at all, and
//   an entry none of whose lines has an amount, must each have an error row
//   naming it (the line's key or its entry number); a line whose account
//   is missing may then be absent from the file. So must a creditor
//   CPF/CNPJ with wrong check digits that an item carries (a row outside
//   the supplier section, naming the line, its entry or the document).
// - Commitments (months 1-12): each commitment of the year's budget issued in
//   the month with a nonzero value is one Empenho with its number and
//   amount; a negative amount and a supplier the supplier table lacks each
//   need an error row naming the commitment or its supplier code, and a
//   creditor CPF/CNPJ with wrong check digits one outside the supplier
//   section.
// - Liquidations and payments (months 1-12), those the journal books on
//   their day: the liquidations of the month are the credit items of the liquidation kinds naming the commitment and
//   the liquidation, for its amount; the payments of the month are, per
//   commitment, the credit items of the payment kinds, for the month's
//   total, carrying the numbers of every payment order of the payment.
// - Withholdings (months 1-12): per commitment, the file's withholdings
//   (Retencao for the year's commitments, RetencaoRP for earlier ones) sum
//   to the month's positive withheld amounts whose payment has an order;
//   a negative one, or one whose payment has no order, needs an error row
//   naming it (its key or the commitment).
// - Carried-over payables: January sends each earlier commitment open on
//   1 January, month 13 each commitment of the year open on 31 December
//   and each earlier one liquidated during the year, each for its open
//   amount (value, less annulments and payments up to that day); an open
//   commitment not sent needs an error row naming it.
// - Bank reconciliation: the items the database's reconciliation lists at
//   the month's end for the entity's accounts (the statement balances
//   alone in months 13 and 14) are the file's items, each once with its
//   amount; a negative one needs an error row giving the amount.
// - Registrations: every program, action, decree and bank account of the
//   entity, and every unit of the year's budget, is sent exactly once in the
//   year, in the month of its registration date (January for those of
//   January or without a date).
// A run that logged error rows must end saying so. Every discrepancy is
// listed; the test fails when there is any.
#include "ajudasteste.h"
#include "ambienteexportacao.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "listagravada.h"
#include "query.h"
#include "script.h"
#include "udmgeralmondeza.h"
#include "ugeraarquivoxml.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <memory>

namespace {

const int exercicio = 2020;

// ---------------------------------------------------------------------------
// The data: February's rows copied to another month or into special rows
// ---------------------------------------------------------------------------

/// Copies the rows of tabela that onde selects, with the columns of valores
/// replaced by their expressions and every date moved by meses months.
void copia(Conexao& c, const QString& tabela, const QString& onde, const QMap<QString, QString>& valores, int meses)
{
    Query q(&c);
    q.setSql(QStringLiteral("SELECT TRIM(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = '%1' AND F.RDB$COMPUTED_SOURCE IS NULL "
                            "ORDER BY R.RDB$FIELD_POSITION")
                 .arg(tabela));
    q.abrir();
    QStringList colunas, expressoes;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const QString coluna = q.campo(0).texto();
        colunas << coluna;
        if (valores.contains(coluna))
            expressoes << valores.value(coluna);
        else if (q.campo(1).inteiro() == 12 && meses != 0) // DATE
            expressoes << QStringLiteral("DATEADD(%1 MONTH TO %2)").arg(meses).arg(coluna);
        else
            expressoes << coluna;
    }
    if (colunas.isEmpty())
        throw std::runtime_error("tabela sem colunas: " + tabela.toStdString());
    Query ins(&c);
    ins.setSql(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4")
                   .arg(tabela, colunas.join(QStringLiteral(", ")), expressoes.join(QStringLiteral(", ")), onde));
    if (ins.executar() == 0)
        throw std::runtime_error("nada a copiar: " + tabela.toStdString() + " " + onde.toStdString());
}

/// February's activity in month mes: the repair (commitment 21), the
/// payroll (22) and the grocery (23) with their liquidations, payments,
/// orders, withholdings and entries, the FPM share, the IPTU, the decree,
/// the transfer to the health fund and the reconciliation items. Keys move
/// by mes*100 (commitments, orders, withholdings, items, decrees) and
/// mes*1000 (entry numbers; line keys also by 500 more).
void repeteFevereiro(Conexao& c, int mes)
{
    const int n = mes * 100;
    const int s = mes * 1000;
    const int k = mes - 2;
    const auto soma = [](const QString& coluna, int d) { return QStringLiteral("%1 + %2").arg(coluna).arg(d); };
    const QString dos = QStringLiteral("PKEMP IN (21, 22, 23)");
    copia(c, QStringLiteral("DESPES"), dos, {{"PKEMP", soma("PKEMP", n)}, {"NEMPG", soma("NEMPG", n)}}, k);
    copia(c, QStringLiteral("DESSUB"), dos, {{"PKEMP", soma("PKEMP", n)}}, k);
    copia(c, QStringLiteral("NOTA"), QStringLiteral("PKEMP = 21"), {{"PKEMP", soma("PKEMP", n)}}, k);
    copia(c, QStringLiteral("ORDPAG"), QStringLiteral("ORDPG IN (5, 7)"),
          {{"ORDPG", soma("ORDPG", n)}, {"ORDPGSEQ", soma("ORDPGSEQ", n)}}, k);
    copia(c, QStringLiteral("SUBORD"), QStringLiteral("ORDPG IN (5, 7)"),
          {{"PKEMP", soma("PKEMP", n)}, {"ORDPG", soma("ORDPG", n)}}, k);
    copia(
        c, QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("ORDPG IN (5, 7)"),
        {{"ID", soma("ID", n)}, {"ORDPG", soma("ORDPG", n)}, {"PKEMP", soma("PKEMP", n)}, {"NEMPG", soma("NEMPG", n)}},
        k);
    copia(c, QStringLiteral("RECEIT"), QStringLiteral("ID IN (5, 6, 7)"),
          {{"ID", soma("ID", n)}, {"PKEMP", soma("PKEMP", n)}}, k);
    copia(c, QStringLiteral("CONCILIACAO"), QStringLiteral("ID BETWEEN 8 AND 13"), {{"ID", soma("ID", n)}}, k);
    copia(c, QStringLiteral("CADDECRETO"), QStringLiteral("CODIGO = 3"),
          {{"CODIGO", soma("CODIGO", n)}, {"DECRETONUM", QStringLiteral("'%1'").arg(n + 15)}}, k);
    copia(
        c, QStringLiteral("CONDIA_TCE"),
        QStringLiteral("DATAE BETWEEN '%1-02-01' AND '%1-02-29' "
                       "AND MOD(SEQ_TELMIR, 100) IN (7, 8, 9, 10, 11, 13, 15, 17, 18, 19, 20, 21, 23)")
            .arg(exercicio),
        {{"SEQUENCIA", soma("SEQUENCIA", s + 500)},
         {"SEQ_TELMIR", soma("SEQ_TELMIR", s)},
         {"PKEMP", QStringLiteral("CASE WHEN PKEMP IN (21, 22, 23) THEN PKEMP + %1 ELSE PKEMP END").arg(n)},
         {"NDOC",
          QStringLiteral("CASE WHEN PKEMP IN (21, 22, 23) THEN CAST(PKEMP + %1 AS VARCHAR(10)) ELSE NDOC END").arg(n)},
         {"ORDPGSEQ", QStringLiteral("CASE WHEN ORDPGSEQ IN (5, 7) THEN ORDPGSEQ + %1 ELSE ORDPGSEQ END").arg(n)}},
        k);
}

/// Lines copied from an entry into a new one (its lines' keys moved by
/// deslocamento), with the columns of valores replaced.
void copiaLancamento(Conexao& c, const QString& onde, int numero, int deslocamento, QMap<QString, QString> valores)
{
    valores.insert(QStringLiteral("SEQ_TELMIR"), QString::number(numero));
    valores.insert(QStringLiteral("SEQUENCIA"), QStringLiteral("SEQUENCIA + %1").arg(deslocamento));
    copia(c, QStringLiteral("CONDIA_TCE"), onde, valores, 0);
}

void carregaAno(Conexao& c)
{
    const auto script = [&c](const QString& nome) {
        if (!executaScriptDoArquivo(c, QStringLiteral(NORVA_E2E_FONTES "/") + nome, exercicio))
            throw std::runtime_error("script vazio: " + nome.toStdString());
    };
    script(QStringLiteral("movimento.sql"));
    for (int mes = 3; mes <= 12; ++mes)
        repeteFevereiro(c, mes);

    const QString entrada = QStringLiteral("SEQ_TELMIR = %1");
    // March: the FPM share booked again with every amount negative (entry 931)
    copiaLancamento(c, entrada.arg(3008), 931, 20000,
                    {{"DEBIT", QStringLiteral("-DEBIT")}, {"CREDI", QStringLiteral("-CREDI")}});
    // April: the second payment order's share of the repair's payment
    copiaLancamento(c, QStringLiteral("SEQ_TELMIR IN (4015, 4115) AND BALCO = '622130400' AND PKEMP = 421"), 0, 20000,
                    {{"CREDI", QStringLiteral("3600.00")}, {"ORDPGSEQ", QStringLiteral("495")}});
    // September: numbered lines no month takes: no kind, a kind no month
    // sends, a closing kind before 31 December
    copiaLancamento(c, entrada.arg(9020), 951, 20000, {{"IE", QStringLiteral("NULL")}});
    copiaLancamento(c, entrada.arg(9013), 952, 21000, {{"IE", QStringLiteral("40")}});
    copiaLancamento(c, entrada.arg(9013), 953, 22000, {{"IE", QStringLiteral("33")}});
    // October: an entry whose amounts all round to zero
    const QString quaseZero = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL ELSE 0.004 END");
    copiaLancamento(
        c, entrada.arg(10020), 954, 20000,
        {{"DEBIT", quaseZero.arg(QStringLiteral("DEBIT"))}, {"CREDI", quaseZero.arg(QStringLiteral("CREDI"))}});
    // 31 December: the closing entries
    const QString fimDoAno = QStringLiteral("'%1-12-31'").arg(exercicio);
    copiaLancamento(c, entrada.arg(12008), 990, 20000, {{"IE", QStringLiteral("32")}, {"DATAE", fimDoAno}});
    copiaLancamento(c, entrada.arg(12008), 991, 21000, {{"IE", QStringLiteral("33")}, {"DATAE", fimDoAno}});
    copiaLancamento(c, entrada.arg(12008), 992, 22000, {{"IE", QStringLiteral("34")}, {"DATAE", fimDoAno}});

    script(QStringLiteral("ano.sql"));
    executarScript(c, QStringLiteral("SET GENERATOR GEN_CONDIA_TCE_ID TO 100000;"));
}

// ---------------------------------------------------------------------------
// The files as read back
// ---------------------------------------------------------------------------

qint64 centavos(const QString& texto)
{
    return std::llround(texto.trimmed().toDouble() * 100.0);
}

qint64 centavos(const Valor& v)
{
    return v.nulo() ? 0 : std::llround(v.flutuante() * 100.0);
}

QString reais(qint64 c)
{
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(c) / 100)
        .arg(std::llabs(c) % 100, 2, 10, QLatin1Char('0'));
}

QString nome(const xmlNode* n)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

QString conteudo(const xmlNode* n)
{
    xmlChar* t = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return s;
}

/// The element children of n, by local name (all when nome is empty).
QList<const xmlNode*> filhos(const xmlNode* n, const QString& local = {})
{
    QList<const xmlNode*> r;
    for (const xmlNode* f = n ? n->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && (local.isEmpty() || nome(f) == local))
            r << f;
    return r;
}

/// The text of the first descendant of n with that local name; empty when none.
QString valor(const xmlNode* n, const QString& local)
{
    for (const xmlNode* f = n ? n->children : nullptr; f; f = f->next) {
        if (f->type != XML_ELEMENT_NODE)
            continue;
        if (nome(f) == local)
            return conteudo(f).trimmed();
        if (const QString v = valor(f, local); !v.isEmpty())
            return v;
    }
    return {};
}

struct Documento {
    xmlDocPtr doc = nullptr;
    explicit Documento(const QByteArray& texto)
    {
        if (!texto.isEmpty())
            doc = xmlReadMemory(texto.constData(), int(texto.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    }
    ~Documento() { xmlFreeDoc(doc); }
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;
    const xmlNode* raiz() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }
};

/// One item of the entries file.
struct Item {
    int lancamento = 0;
    int natureza = 0; // 1 debit, 2 credit
    QString conta;
    qint64 valor = 0;
    QString tipo; // the conta-corrente element
    int empenho = -1;
    int liquidacao = -1;
    int pagamento = -1;
    int anoRp = 0;
    bool credor = false; // carries the creditor's CPF/CNPJ
};

/// An error row of LOG_ERROS.XML: the section and its texts.
struct Erro {
    QString secao;
    QString texto; // ID, ERRO and SOLUCAO together
    QSet<qint64> numeros;
};

QSet<qint64> numerosEm(const QString& texto)
{
    QSet<qint64> r;
    static const QRegularExpression digitos(QStringLiteral("\\d+"));
    for (auto it = digitos.globalMatch(texto); it.hasNext();)
        r.insert(it.next().captured().toLongLong());
    return r;
}

/// One month's run as read back.
struct Mes {
    int mes = 0;
    bool gerou = false;
    QString mensagens;
    QList<Item> itens;
    QSet<int> lancamentos;                          // entry numbers with a header
    QList<std::pair<int, qint64>> empenhos;         // commitment number, amount
    QList<std::tuple<int, qint64, bool>> retencoes; // commitment number, amount, carried over
    QList<std::tuple<int, int, qint64>> restos;     // number, year, amount
    QMultiMap<QString, QString> cadastros;          // kind, key
    QList<std::pair<qint64, qint64>> conciliacao;   // account number, amount
    QList<Erro> erros;

    /// Whether an error row (of a section other than foraDe) names one of
    /// the numbers, or holds the text.
    bool nomeia(std::initializer_list<qint64> chaves, const QString& foraDe = {}, const QString& texto = {}) const
    {
        for (const Erro& e : erros) {
            if (!texto.isEmpty() && e.secao != foraDe && e.texto.contains(texto))
                return true;
            for (qint64 chave : chaves)
                if (e.secao != foraDe || foraDe.isEmpty())
                    if (e.numeros.contains(chave))
                        return true;
        }
        return false;
    }
};

int inteiro(const QString& t)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : -1;
}

void leLancamentos(Mes& m, const QByteArray& texto)
{
    Documento d(texto);
    for (const xmlNode* l : filhos(d.raiz(), QStringLiteral("LancamentoContabil"))) {
        const int numero = inteiro(valor(l, QStringLiteral("numeroRegiOuLancamento")));
        m.lancamentos.insert(numero);
        for (const xmlNode* i : filhos(l, QStringLiteral("LancamentoContabilItem"))) {
            Item item;
            item.lancamento = numero;
            item.natureza = inteiro(valor(i, QStringLiteral("tipoNatuLancamento")));
            item.valor = centavos(valor(i, QStringLiteral("valorLancado")));
            item.conta = valor(i, QStringLiteral("codigoContContabil"));
            const auto cc = filhos(filhos(i, QStringLiteral("ContaCorrente")).value(0));
            item.tipo = cc.isEmpty() ? QString() : nome(cc.first());
            item.empenho = inteiro(valor(i, QStringLiteral("numeroEmpenho")));
            item.liquidacao = inteiro(valor(i, QStringLiteral("numeroDocuLiquidacao")));
            item.pagamento = inteiro(valor(i, QStringLiteral("numeroDocuPagamento")));
            item.anoRp = inteiro(valor(i, QStringLiteral("anoEmisRp")));
            item.credor = !valor(i, QStringLiteral("cpfCnpjCredor")).isEmpty();
            m.itens << item;
        }
    }
}

void leEmpenhos(Mes& m, const QByteArray& texto)
{
    Documento d(texto);
    for (const xmlNode* e : filhos(d.raiz())) {
        const QString n = nome(e);
        if (n == QStringLiteral("Empenho"))
            m.empenhos.append({inteiro(valor(e, QStringLiteral("numeroEmpenho"))),
                               centavos(valor(e, QStringLiteral("valorEmpenho")))});
        else if (n == QStringLiteral("Retencao") || n == QStringLiteral("RetencaoRP"))
            m.retencoes.append({inteiro(valor(e, QStringLiteral("numeroEmpenho"))),
                                centavos(valor(e, QStringLiteral("valorRetencao"))),
                                n == QStringLiteral("RetencaoRP")});
        else if (n == QStringLiteral("RestosApagar"))
            m.restos.append({inteiro(valor(e, QStringLiteral("numeroRp"))),
                             inteiro(valor(e, QStringLiteral("anoEmisEmpenho"))),
                             centavos(valor(e, QStringLiteral("valorEmpenho")))});
    }
}

void leCadastros(Mes& m, const QByteArray& texto)
{
    Documento d(texto);
    for (const xmlNode* e : filhos(d.raiz())) {
        const QString n = nome(e);
        if (n == QStringLiteral("UnidadeOrcamentaria"))
            m.cadastros.insert(n, valor(e, QStringLiteral("codigoUnidOrcamentaria")));
        else if (n == QStringLiteral("Programa"))
            m.cadastros.insert(n, valor(e, QStringLiteral("codigoPrograma")));
        else if (n == QStringLiteral("Acao"))
            m.cadastros.insert(n, valor(e, QStringLiteral("codigoAcao")));
        else if (n == QStringLiteral("Decreto"))
            m.cadastros.insert(n, valor(filhos(e, QStringLiteral("numeroDecreto")).value(0), QStringLiteral("numero")));
        else if (n == QStringLiteral("ConciliacaoBancaria"))
            m.conciliacao.append({valor(e, QStringLiteral("numeroContBancaria")).toLongLong(),
                                  centavos(valor(e, QStringLiteral("valorConciliado")))});
        else if (n == QStringLiteral("CadastroContaBancaria"))
            m.cadastros.insert(n, valor(e, QStringLiteral("codigoBanco")) + QLatin1Char('/')
                                      + valor(e, QStringLiteral("codigoAgencia")) + QLatin1Char('/')
                                      + valor(e, QStringLiteral("numeroContBancaria")));
    }
}

void leErros(Mes& m, const QByteArray& texto)
{
    Documento d(texto);
    for (const xmlNode* pacote : filhos(d.raiz(), QStringLiteral("ROWDATA")))
        for (const xmlNode* r : filhos(pacote, QStringLiteral("ROW"))) {
            const auto atributo = [r](const char* a) {
                xmlChar* v = xmlGetProp(r, reinterpret_cast<const xmlChar*>(a));
                const QString s = QString::fromUtf8(reinterpret_cast<const char*>(v));
                xmlFree(v);
                return s;
            };
            Erro e;
            e.secao = atributo("TIPO");
            e.texto =
                atributo("ID") + QStringLiteral(" | ") + atributo("ERRO") + QStringLiteral(" | ") + atributo("SOLUCAO");
            e.numeros = numerosEm(atributo("ID") + QLatin1Char(' ') + atributo("ERRO"));
            m.erros << e;
        }
}

// ---------------------------------------------------------------------------
// The database as this test reads it
// ---------------------------------------------------------------------------

/// The entities the runs read: those of the prefecture's managing unit.
const QString entidades = QStringLiteral("(SELECT E.EMPRESA FROM TABEMPRESA E WHERE E.CODMIRTEK = (SELECT P.CODMIRTEK "
                                         "FROM TABEMPRESA P WHERE P.EMPRESA = 1))");

/// The month (1-14) that sends a line of that date and kind; 0 when none.
int mesDaLinha(const QDate& data, const Valor& ie)
{
    if (ie.nulo() || data.year() != exercicio)
        return 0;
    const int k = ie.inteiro();
    const bool fimDoAno = data == QDate(exercicio, 12, 31);
    if (k < 32)
        return data.month();
    if (fimDoAno && (k == 32 || k == 33))
        return 13;
    if (fimDoAno && k == 34)
        return 14;
    return 0;
}

/// The first and the last day of month mes (1-12), as SQL date texts.
QString inicioDe(int mes)
{
    return periodoDoMes(exercicio, mes).first.toString(Qt::ISODate);
}

QString fimDe(int mes)
{
    return periodoDoMes(exercicio, mes).second.toString(Qt::ISODate);
}

/// The month that sends a registration of that date.
int mesDoCadastro(const Valor& data)
{
    if (data.nulo() || data.data() <= QDate(exercicio, 1, 31))
        return 1;
    return data.data().year() == exercicio ? data.data().month() : 0;
}

QString somenteDigitos(const QString& texto)
{
    QString d;
    for (QChar ch : texto)
        if (ch.isDigit())
            d += ch;
    return d;
}

/// Check digits of a CPF (11 digits) or CNPJ (14 digits).
bool documentoValido(const QString& texto)
{
    const QString d = somenteDigitos(texto);
    const auto digito = [&d](int n, const QList<int>& pesos) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d.at(i).digitValue() * pesos.at(i);
        const int r = soma % 11;
        return r < 2 ? 0 : 11 - r;
    };
    if (d.size() == 11) {
        if (d == QString(11, d.at(0)))
            return false;
        return digito(9, {10, 9, 8, 7, 6, 5, 4, 3, 2}) == d.at(9).digitValue()
               && digito(10, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}) == d.at(10).digitValue();
    }
    if (d.size() == 14)
        return digito(12, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d.at(12).digitValue()
               && digito(13, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) == d.at(13).digitValue();
    return false;
}

/// The numbers in order, joined by commas.
QString lista(QList<int> numeros)
{
    std::sort(numeros.begin(), numeros.end());
    QStringList l;
    for (int n : numeros)
        l << QString::number(n);
    return l.join(QStringLiteral(", "));
}

/// A registration's key as both sides can give it: a code as a number; a
/// bank account as its bank and its account number without the mask.
QString chaveCadastro(const QString& tipo, const QString& chave)
{
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    const auto numero = [](QString t) { return QString::number(t.remove(naoDigito).toLongLong()); };
    if (tipo == QStringLiteral("CadastroContaBancaria"))
        return numero(chave.section(QLatin1Char('/'), 0, 0)) + QLatin1Char('/')
               + numero(chave.section(QLatin1Char('/'), 2, 2));
    return chave.trimmed().isEmpty() ? QString() : numero(chave);
}

} // namespace

class TstAnoCompleto : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void ano();

private:
    Mes executa(AmbienteExportacao& amb, int mes, const QString& pasta);

    QStringList m_falhas;
    void falha(int mes, const QString& texto)
    {
        m_falhas << QStringLiteral("mês %1: %2").arg(mes, 2, 10, QLatin1Char('0')).arg(texto);
    }

    void confereLinhas(Conexao& c, const QList<Mes>& meses);
    void confereEmpenhos(Conexao& c, const Mes& m);
    void confereLiquidacoesEPagamentos(Conexao& c, const Mes& m);
    void confereRetencoes(Conexao& c, const Mes& m);
    void confereRestos(Conexao& c, const Mes& m);
    void confereCadastros(Conexao& c, const QList<Mes>& meses);
    void confereConciliacao(Conexao& c, const Mes& m);
};

void TstAnoCompleto::initTestCase()
{
    qputenv("NORVA_ENDERECO_TRIBUNAL", "http://www.tcm.qx.gov.br");
}

void TstAnoCompleto::cleanupTestCase()
{
    qunsetenv("NORVA_ENDERECO_TRIBUNAL");
}

/// The month through the screen, as the accountant runs it, read back.
Mes TstAnoCompleto::executa(AmbienteExportacao& amb, int mes, const QString& pasta)
{
    Mes m;
    m.mes = mes;
    if (!QDir().mkpath(pasta))
        return m;
    auto tela = abreTelaGeracao();
    if (!tela)
        return m;
    preencheTelaGeracao(*tela, amb.dialogos, mes <= 12 ? mes - 1 : mes, pasta); // a separator row before 13
    tela->btnGeraArq->click();
    m.mensagens = amb.dialogos.textos().join(QLatin1Char('\n'));

    const QDir dir(TfrmGeraArquivoXML::pastaDoMes(pasta, mes));
    const QByteArray lancamentos = leArquivo(dir.filePath(QStringLiteral("LancamentosContabeis.xml")));
    const QByteArray empenhos = leArquivo(dir.filePath(QStringLiteral("EmpenhoseRP.xml")));
    const QByteArray cadastros = leArquivo(dir.filePath(QStringLiteral("CadastrosAuxiliares.xml")));
    m.gerou = !empenhos.isEmpty() || !cadastros.isEmpty();
    leLancamentos(m, lancamentos);
    leEmpenhos(m, empenhos);
    leCadastros(m, cadastros);
    if (udmGeral->cdsXML_Erros->quantidade() > 0)
        leErros(m, leArquivo(TudmGeral::arquivoLogErros()));
    tela.reset();
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());
    return m;
}

void TstAnoCompleto::confereLinhas(Conexao& c, const QList<Mes>& meses)
{
    Query q(&c);
    q.setSql(
        QStringLiteral(
            "SELECT C.SEQUENCIA, C.SEQ_TELMIR, C.DATAE, C.IE, TRIM(C.BALCO) AS BALCO, C.DEBIT, C.CREDI, "
            "(SELECT COUNT(*) FROM CONPLA_TCE P WHERE P.BALCO = C.BALCO) AS NO_PLANO, TRIM(C.FORN_IDENT) AS CREDOR "
            "FROM CONDIA_TCE C WHERE C.SEQ_TELMIR IS NOT NULL AND C.BALCO IS NOT NULL "
            "AND C.DATAE BETWEEN '%1-01-01' AND '%1-12-31' AND C.UG IN %2 ORDER BY C.SEQ_TELMIR, C.SEQUENCIA")
            .arg(exercicio)
            .arg(entidades));
    q.abrir();
    // per month and entry, the items still to be matched
    QMap<int, QMap<int, QList<Item>>> sobra;
    for (const Mes& m : meses)
        for (const Item& i : m.itens)
            sobra[m.mes][i.lancamento] << i;
    QMap<int, QMap<int, bool>> algumValor; // month, entry: whether a line has an amount
    const auto nomeadoNoAno = [&meses](std::initializer_list<qint64> chaves) {
        for (const Mes& m : meses)
            if (m.nomeia(chaves))
                return true;
        return false;
    };
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const int sequencia = q.campo(QStringLiteral("SEQUENCIA")).inteiro();
        const int numero = q.campo(QStringLiteral("SEQ_TELMIR")).inteiro();
        const int mes = mesDaLinha(q.campo(QStringLiteral("DATAE")).data(), q.campo(QStringLiteral("IE")));
        const QString conta = q.campo(QStringLiteral("BALCO")).texto();
        const bool debito = !q.campo(QStringLiteral("DEBIT")).nulo();
        const qint64 v = centavos(q.campo(debito ? QStringLiteral("DEBIT") : QStringLiteral("CREDI")));
        const QString linha = QStringLiteral("linha %1 do lançamento %2 (%3 %4 %5)")
                                  .arg(sequencia)
                                  .arg(numero)
                                  .arg(debito ? QStringLiteral("D") : QStringLiteral("C"), conta, reais(v));
        if (mes == 0) {
            if (!nomeadoNoAno({sequencia, numero}))
                falha(q.campo(QStringLiteral("DATAE")).data().month(),
                      linha + QStringLiteral(": nenhum mês a envia e nenhum erro a nomeia"));
            continue;
        }
        const Mes& m = meses.at(mes - 1);
        if (!m.gerou)
            continue; // the refused run is reported by itself
        algumValor[mes][numero] = algumValor[mes][numero] || v != 0;
        const bool noPlano = q.campo(QStringLiteral("NO_PLANO")).inteiro() > 0;
        if (!noPlano && !m.nomeia({sequencia, numero}))
            falha(mes, linha + QStringLiteral(": conta fora do plano do tribunal sem linha de erro"));
        if (v < 0 && !m.nomeia({sequencia, numero}))
            falha(mes, linha + QStringLiteral(": valor negativo sem linha de erro"));
        if (v == 0)
            continue;
        QList<Item>& itens = sobra[mes][numero];
        const auto it = std::find_if(itens.begin(), itens.end(), [&](const Item& i) {
            return i.natureza == (debito ? 1 : 2) && i.conta == conta && i.valor == std::llabs(v);
        });
        if (it == itens.end()) {
            if (noPlano)
                falha(mes, linha + QStringLiteral(": ausente do arquivo"));
            continue;
        }
        // a creditor's document the item sends (or replaces) must be valid
        const QString credor = q.campo(QStringLiteral("CREDOR")).texto();
        if (it->credor && !credor.isEmpty() && credor.toLongLong() != 0 && !documentoValido(credor)
            && !m.nomeia({sequencia, numero}, QStringLiteral("FORNECEDORES"), credor))
            falha(mes, linha + QStringLiteral(": documento do credor %1 inválido sem linha de erro").arg(credor));
        itens.erase(it);
    }
    for (auto mes = algumValor.cbegin(); mes != algumValor.cend(); ++mes)
        for (auto e = mes->cbegin(); e != mes->cend(); ++e)
            if (!e.value() && !meses.at(mes.key() - 1).nomeia({e.key()}))
                falha(mes.key(),
                      QStringLiteral("lançamento %1: nenhuma linha tem valor, e nenhum erro o nomeia").arg(e.key()));
    for (auto mes = sobra.cbegin(); mes != sobra.cend(); ++mes)
        for (auto e = mes->cbegin(); e != mes->cend(); ++e)
            for (const Item& i : e.value())
                falha(mes.key(),
                      QStringLiteral("item do lançamento %1 (%2 %3 %4) sem linha no diário")
                          .arg(i.lancamento)
                          .arg(i.natureza == 1 ? QStringLiteral("D") : QStringLiteral("C"), i.conta, reais(i.valor)));
}

void TstAnoCompleto::confereEmpenhos(Conexao& c, const Mes& m)
{
    Query q(&c);
    q.setSql(QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.CODIF, A.VADEM, F.CODIF AS FORNECEDOR, F.INSMF, F.CODTIP, "
                            "A.CATEGORIA, A.GRUPO, A.ELEMENTO FROM DESPES A "
                            "LEFT JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                            "WHERE A.DATAE BETWEEN '%1' AND '%2' AND A.VADEM <> 0 AND COALESCE(B.EXTRA, 'N') <> 'S' "
                            "AND COALESCE(B.EMPRESA, A.EMPRESA) IN %3")
                 .arg(inicioDe(m.mes), fimDe(m.mes), entidades));
    q.abrir();
    QList<std::pair<int, qint64>> sobra = m.empenhos;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
        const int codif = q.campo(QStringLiteral("CODIF")).inteiro();
        const qint64 v = centavos(q.campo(QStringLiteral("VADEM")));
        const QString empenho = QStringLiteral("empenho %1 (%2)").arg(nempg).arg(reais(v));
        const bool semFornecedor = q.campo(QStringLiteral("FORNECEDOR")).nulo();
        const auto it = std::find(sobra.begin(), sobra.end(), std::pair<int, qint64>{nempg, std::llabs(v)});
        if (it != sobra.end())
            sobra.erase(it);
        else if (!semFornecedor || !m.nomeia({nempg, codif}))
            falha(m.mes,
                  empenho + QStringLiteral(": ausente do arquivo")
                      + (semFornecedor ? QStringLiteral(" (fornecedor inexistente), sem linha de erro") : QString()));
        if (v < 0 && !m.nomeia({nempg}))
            falha(m.mes, empenho + QStringLiteral(": valor negativo sem linha de erro"));
        if (semFornecedor && it != sobra.end() && !m.nomeia({nempg, codif}))
            falha(m.mes, empenho + QStringLiteral(": fornecedor %1 inexistente sem linha de erro").arg(codif));
        // the creditor's document, where the commitment sends one
        const QString cat = q.campo(QStringLiteral("CATEGORIA")).texto().trimmed();
        const QString grupo = q.campo(QStringLiteral("GRUPO")).texto().trimmed();
        const QString elem = q.campo(QStringLiteral("ELEMENTO")).texto().trimmed();
        const bool semCredor = cat == QStringLiteral("3")
                               && ((grupo == QStringLiteral("1")
                                    && QStringList{"01", "03", "04", "05", "10", "11", "16", "92"}.contains(elem))
                                   || (grupo == QStringLiteral("3") && QStringList{"18", "46", "48"}.contains(elem)));
        const QString tipo = q.campo(QStringLiteral("CODTIP")).texto().trimmed();
        if (!semFornecedor && !semCredor && (tipo == QStringLiteral("01") || tipo == QStringLiteral("02"))
            && !documentoValido(q.campo(QStringLiteral("INSMF")).texto())
            && !m.nomeia({nempg, codif}, QStringLiteral("FORNECEDORES"),
                         somenteDigitos(q.campo(QStringLiteral("INSMF")).texto())))
            falha(m.mes, empenho + QStringLiteral(": documento do credor %1 inválido sem linha de erro").arg(codif));
    }
    for (const auto& [nempg, v] : sobra)
        falha(m.mes,
              QStringLiteral("Empenho %1 (%2) do arquivo sem empenho no banco (ou repetido)").arg(nempg).arg(reais(v)));
}

void TstAnoCompleto::confereLiquidacoesEPagamentos(Conexao& c, const Mes& m)
{
    Query q(&c);
    q.setSql(
        QStringLiteral("SELECT S.PKEMP, S.NUMSUB, S.TIPO, S.VADEM, A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANO_EMP, "
                       "(SELECT LIST(P.ORDPGSEQ) FROM SUBORD O JOIN ORDPAG P ON P.ORDPG = O.ORDPG "
                       " WHERE O.PKEMP = S.PKEMP AND O.NUMSUB = S.NUMSUB) AS ORDENS "
                       "FROM DESSUB S JOIN DESPES A ON A.PKEMP = S.PKEMP "
                       "WHERE S.TIPO IN ('L', 'P') AND S.DATAE BETWEEN '%1' AND '%2' AND A.EMPRESA IN %3 "
                       // booked by the journal on the movement's day
                       "AND EXISTS (SELECT 1 FROM CONDIA_TCE L WHERE L.PKEMP = S.PKEMP AND L.DATAE = S.DATAE "
                       "  AND L.SEQ_TELMIR IS NOT NULL AND IIF(S.TIPO = 'L', L.NUMLIQ, L.ORDPGSEQ) IS NOT NULL "
                       "  AND (S.TIPO = 'P' OR L.NUMLIQ = S.NUMSUB)) "
                       "ORDER BY S.PKEMP, S.NUMSUB")
            .arg(inicioDe(m.mes), fimDe(m.mes), entidades));
    q.abrir();
    QMap<int, qint64> pagos;
    QMap<int, QSet<int>> ordens;
    QMap<int, bool> rp;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
        const bool anterior = q.campo(QStringLiteral("ANO_EMP")).inteiro() < exercicio;
        const qint64 v = centavos(q.campo(QStringLiteral("VADEM")));
        if (q.campo(QStringLiteral("TIPO")).texto() == QStringLiteral("P")) {
            pagos[nempg] += v;
            rp[nempg] = anterior;
            for (const QString& o :
                 q.campo(QStringLiteral("ORDENS")).texto().split(QLatin1Char(','), Qt::SkipEmptyParts))
                ordens[nempg].insert(o.trimmed().toInt());
            continue;
        }
        const int numsub = q.campo(QStringLiteral("NUMSUB")).inteiro();
        const QString tipo = anterior ? QStringLiteral("LiquidacaoRP") : QStringLiteral("LiquidacaoEmpenho");
        qint64 noArquivo = 0;
        for (const Item& i : m.itens)
            if (i.tipo == tipo && i.natureza == 2 && i.empenho == nempg && i.liquidacao == numsub)
                noArquivo += i.valor;
        if (noArquivo != std::llabs(v))
            falha(m.mes, QStringLiteral("liquidação %1 do empenho %2 (%3): %4 no arquivo")
                             .arg(numsub)
                             .arg(nempg)
                             .arg(reais(v), reais(noArquivo)));
    }
    for (auto it = pagos.cbegin(); it != pagos.cend(); ++it) {
        const QString tipo = rp.value(it.key()) ? QStringLiteral("PagamentoRP") : QStringLiteral("PagamentoEmpenho");
        qint64 noArquivo = 0;
        QSet<int> ordensNoArquivo;
        for (const Item& i : m.itens)
            if (i.tipo == tipo && i.natureza == 2 && i.empenho == it.key()) {
                noArquivo += i.valor;
                ordensNoArquivo.insert(i.pagamento);
            }
        if (noArquivo != it.value())
            falha(m.mes, QStringLiteral("pagamentos do empenho %1 (%2): %3 no arquivo")
                             .arg(it.key())
                             .arg(reais(it.value()), reais(noArquivo)));
        if (!ordens.value(it.key()).isEmpty() && ordensNoArquivo != ordens.value(it.key()))
            falha(m.mes, QStringLiteral("pagamentos do empenho %1: ordens %2 no banco, %3 no arquivo")
                             .arg(it.key())
                             .arg(lista(ordens.value(it.key()).values()), lista(ordensNoArquivo.values())));
    }
}

void TstAnoCompleto::confereRetencoes(Conexao& c, const Mes& m)
{
    Query q(&c);
    q.setSql(QStringLiteral("SELECT R.ID, R.VAREC, A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANO_EMP, "
                            "(SELECT COUNT(*) FROM SUBORD O WHERE O.PKEMP = R.PKEMP AND O.NUMSUB = R.NUMSUB) AS ORDENS "
                            "FROM RECEIT R JOIN DESPES A ON A.PKEMP = R.PKEMP "
                            "WHERE R.PKEMP IS NOT NULL AND R.DTLAN BETWEEN '%1' AND '%2' AND A.EMPRESA IN %3")
                 .arg(inicioDe(m.mes), fimDe(m.mes), entidades));
    q.abrir();
    QMap<std::pair<int, bool>, qint64> devido;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const int id = q.campo(QStringLiteral("ID")).inteiro();
        const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
        const qint64 v = centavos(q.campo(QStringLiteral("VAREC")));
        const bool anterior = q.campo(QStringLiteral("ANO_EMP")).inteiro() < exercicio;
        const QString retencao = QStringLiteral("retenção %1 do empenho %2 (%3)").arg(id).arg(nempg).arg(reais(v));
        if (v < 0) {
            if (!m.nomeia({id, nempg}))
                falha(m.mes, retencao + QStringLiteral(": negativa, sem linha de erro"));
            continue;
        }
        if (q.campo(QStringLiteral("ORDENS")).inteiro() == 0) {
            if (!m.nomeia({id, nempg}))
                falha(m.mes, retencao + QStringLiteral(": pagamento sem ordem, sem linha de erro"));
            continue;
        }
        devido[{nempg, anterior}] += v;
    }
    QMap<std::pair<int, bool>, qint64> enviado;
    for (const auto& [nempg, v, anterior] : m.retencoes)
        enviado[{nempg, anterior}] += v;
    for (auto it = devido.cbegin(); it != devido.cend(); ++it)
        if (enviado.value(it.key()) != it.value())
            falha(m.mes, QStringLiteral("retenções%1 do empenho %2: %3 no banco, %4 no arquivo")
                             .arg(it.key().second ? QStringLiteral(" de restos") : QString())
                             .arg(it.key().first)
                             .arg(reais(it.value()), reais(enviado.value(it.key()))));
    for (auto it = enviado.cbegin(); it != enviado.cend(); ++it)
        if (!devido.contains(it.key()))
            falha(m.mes, QStringLiteral("retenções do empenho %1 no arquivo (%2) sem retenção no banco")
                             .arg(it.key().first)
                             .arg(reais(it.value())));
}

void TstAnoCompleto::confereRestos(Conexao& c, const Mes& m)
{
    // open on the day: the value less the annulments and payments up to it;
    // January: the commitments of earlier years, month 13: those of the year
    // and the earlier ones liquidated during it
    const QDate dia = m.mes == 1 ? QDate(exercicio - 1, 12, 31) : QDate(exercicio, 12, 31);
    const QDate desde = m.mes == 1 ? QDate(1900, 1, 1) : QDate(exercicio, 1, 1);
    Query q(&c);
    q.setSql(QStringLiteral(
                 "SELECT A.NEMPG, A.CODIF, EXTRACT(YEAR FROM A.DATAE) AS ANO_EMP, A.VADEM "
                 " + COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S WHERE S.PKEMP = A.PKEMP AND S.TIPO = 'A' AND S.DATAE "
                 "<= '%1'), 0) "
                 " - COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S WHERE S.PKEMP = A.PKEMP AND S.TIPO = 'P' AND S.DATAE "
                 "<= '%1'), 0) AS ABERTO "
                 "FROM DESPES A WHERE A.DATAE <= '%1' AND A.EMPRESA IN %2 AND (A.DATAE >= '%3' "
                 " OR EXISTS (SELECT 1 FROM DESSUB L WHERE L.PKEMP = A.PKEMP AND L.TIPO = 'L' AND L.DATAE >= '%3'))")
                 .arg(dia.toString(Qt::ISODate), entidades, desde.toString(Qt::ISODate)));
    q.abrir();
    QMap<std::pair<int, int>, qint64> enviado;
    for (const auto& [numero, anoEmp, v] : m.restos)
        enviado[{numero, anoEmp}] += v;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const qint64 aberto = centavos(q.campo(QStringLiteral("ABERTO")));
        if (aberto <= 0)
            continue;
        const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
        const std::pair<int, int> chave{nempg, q.campo(QStringLiteral("ANO_EMP")).inteiro()};
        const qint64 v = enviado.take(chave);
        if (v == aberto)
            continue;
        if (v == 0 && m.nomeia({nempg, q.campo(QStringLiteral("CODIF")).inteiro()}))
            continue;
        falha(m.mes, QStringLiteral("resto a pagar %1/%2: %3 em aberto, %4 no arquivo")
                         .arg(chave.first)
                         .arg(chave.second)
                         .arg(reais(aberto), reais(v)));
    }
    for (auto it = enviado.cbegin(); it != enviado.cend(); ++it)
        falha(m.mes, QStringLiteral("RestosApagar %1/%2 (%3) sem empenho em aberto")
                         .arg(it.key().first)
                         .arg(it.key().second)
                         .arg(reais(it.value())));
}

void TstAnoCompleto::confereConciliacao(Conexao& c, const Mes& m)
{
    const QDate dia = m.mes <= 12 ? QDate(exercicio, m.mes, 1).addMonths(1).addDays(-1) : QDate(exercicio, 12, 31);
    Query q(&c);
    q.setSql(QStringLiteral(
                 "SELECT TRIM(I.CONTA) AS CONTA, I.GRUPO, COALESCE(I.CREDI, I.DEBIT) AS VALOR FROM CONCILIA('%1') I "
                 "JOIN DESCON D ON D.CONTA = I.CONTA WHERE D.EMPRESA IN %2 AND D.DT_INSERIR <= '%1' "
                 "AND I.GRUPO BETWEEN 0 AND %3")
                 .arg(dia.toString(Qt::ISODate), entidades)
                 .arg(m.mes <= 12 ? 4 : 0));
    q.abrir();
    QList<std::pair<qint64, qint64>> sobra = m.conciliacao;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const QString conta = q.campo(QStringLiteral("CONTA")).texto();
        const qint64 v = centavos(q.campo(QStringLiteral("VALOR")));
        const QString item = QStringLiteral("item de conciliação da conta %1, grupo %2 (%3)")
                                 .arg(conta, q.campo(QStringLiteral("GRUPO")).texto(), reais(v));
        const auto it =
            std::find(sobra.begin(), sobra.end(), std::pair<qint64, qint64>{conta.toLongLong(), std::llabs(v)});
        if (it != sobra.end())
            sobra.erase(it);
        else
            falha(m.mes, item + QStringLiteral(": ausente do arquivo"));
        // the amount as a number of its own, with a point or a comma
        const QRegularExpression quantia(QStringLiteral("(?<![\\d.,])%1[.,]%2(?!\\d)")
                                             .arg(std::llabs(v) / 100)
                                             .arg(std::llabs(v) % 100, 2, 10, QLatin1Char('0')));
        if (v < 0
            && std::none_of(m.erros.cbegin(), m.erros.cend(), [&](const Erro& e) { return e.texto.contains(quantia); }))
            falha(m.mes, item + QStringLiteral(": valor negativo sem linha de erro"));
    }
    for (const auto& [conta, v] : sobra)
        falha(m.mes, QStringLiteral("ConciliacaoBancaria da conta %1 (%2) sem item no banco").arg(conta).arg(reais(v)));
}

void TstAnoCompleto::confereCadastros(Conexao& c, const QList<Mes>& meses)
{
    struct Cadastro {
        QString tipo;
        QString sql; // key, registration date, whether it must be sent
    };
    const QList<Cadastro> cadastros{
        {QStringLiteral("Programa"), QStringLiteral("SELECT TRIM(PROGRAMA), DT_INSERIR, 1 FROM TABPROGRAMA")},
        {QStringLiteral("Acao"), QStringLiteral("SELECT TRIM(PROJATIV), DT_INSERIR, 1 FROM TABPROJATIV")},
        {QStringLiteral("UnidadeOrcamentaria"),
         QStringLiteral("SELECT TRIM(T.CODLO), T.DT_INSERIR, (SELECT COUNT(*) FROM DESDIS D WHERE D.CODLO = T.CODLO "
                        "AND D.EXTRA = 'N' AND D.EMPRESA IN ")
             + entidades + QStringLiteral(") FROM TABUNIDADE T")},
        {QStringLiteral("Decreto"), QStringLiteral("SELECT TRIM(DECRETONUM), DTLAN, 1 FROM CADDECRETO")},
        {QStringLiteral("CadastroContaBancaria"),
         QStringLiteral("SELECT TRIM(BANCO) || '/' || TRIM(AGENCIA) || '/' || TRIM(CONTA), DT_INSERIR, "
                        "IIF(EMPRESA IN ")
             + entidades + QStringLiteral(", 1, 0) FROM DESCON WHERE BALCO_TCE NOT LIKE '111110100%'")},
    };
    for (const Cadastro& cad : cadastros) {
        Query q(&c);
        q.setSql(cad.sql);
        q.abrir();
        for (q.primeiro(); !q.eof(); q.proximo()) {
            const QString chave = q.campo(0).texto();
            const int mes = mesDoCadastro(q.campo(1));
            const bool obrigatorio = q.campo(2).inteiro() > 0;
            QList<int> enviados;
            for (const Mes& m : meses)
                for (const QString& k : m.cadastros.values(cad.tipo))
                    if (chaveCadastro(cad.tipo, k) == chaveCadastro(cad.tipo, chave))
                        enviados << m.mes;
            const QString nome = cad.tipo + QLatin1Char(' ') + chave;
            if (enviados.size() > 1)
                falha(enviados.last(), nome + QStringLiteral(": enviado nos meses ") + lista(enviados));
            else if (enviados.size() == 1 && enviados.first() != mes)
                falha(enviados.first(), nome + QStringLiteral(": enviado fora do mês do cadastro (%1)").arg(mes));
            else if (enviados.isEmpty() && obrigatorio && mes > 0 && meses.at(mes - 1).gerou)
                falha(mes, nome + QStringLiteral(": não enviado"));
        }
    }
}

void TstAnoCompleto::ano()
{
    AmbienteExportacao amb;
    Conexao& c = *amb.dm->Conexao;
    try {
        carregaAno(c);
    } catch (const std::exception& e) {
        QFAIL(e.what());
    }
    {
        Query q(&c);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE WHERE BALCO = '621390099'"));
        q.abrir();
        QCOMPARE(q.campo(0).inteiro(), 0);
    }

    QTemporaryDir saidas;
    QList<Mes> meses;
    for (int mes = 1; mes <= 14; ++mes) {
        Mes m = executa(amb, mes, saidas.filePath(QStringLiteral("mes%1").arg(mes)));
        if (!m.gerou)
            falha(mes, QStringLiteral("execução recusada: ") + m.mensagens);
        else if (!m.erros.isEmpty() && !m.mensagens.contains(QStringLiteral("Com Erro")))
            falha(mes, QStringLiteral("erros registrados, mas a execução terminou com: ") + m.mensagens);
        meses << m;
    }

    confereLinhas(c, meses);
    confereCadastros(c, meses);
    for (const Mes& m : meses) {
        if (!m.gerou)
            continue;
        if (m.mes <= 12) {
            confereEmpenhos(c, m);
            confereLiquidacoesEPagamentos(c, m);
            confereRetencoes(c, m);
        }
        if (m.mes == 1 || m.mes == 13)
            confereRestos(c, m);
        confereConciliacao(c, m);
    }
    m_falhas.sort();
    for (const QString& f : std::as_const(m_falhas))
        qInfo("%s", qPrintable(f));
    QVERIFY2(m_falhas.isEmpty(), qPrintable(QStringLiteral("%1 divergências, listadas acima").arg(m_falhas.size())));
}

QTEST_MAIN(TstAnoCompleto)
#include "tst_ano_completo.moc"
