// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// What the year tests share: the year's data (movimento.sql, February's
// activity repeated in every month from March to December, and ano.sql), a
// month run through the generation screen for an entity (cancelled, when
// asked, while a section is being filled) and its three files read back
// element by element, and the reconciliation of each run's files with the
// database by this test's own queries, field by field.
//
// The rules, each element kind by its own identity (a kind whose identity
// is shared is matched on a looser key, so that a wrong value shows as a
// field that differs rather than as a row missing and another left over):
// - Header block (every file): the managing unit's code, the year, the
//   month and the period's first and last days.
// - Entries (months 1-14): the lines a month sends are the numbered lines
//   of its days whose kind it takes (IE below 32 in months 1-12; 32 and 33
//   on 31 December in month 13; 34 in month 14) of the unit's entities.
//   Per entry number its headers are the distinct (date, reversal, movement
//   band, unit) of its lines whose account is in the court's plan (the unit:
//   the line's own for accounts of classes 5 and 6, else the entity's); its
//   items (direction, account, amount) are those lines, each once, and each
//   item carries the conta-corrente element of its account's kind with its
//   line's unit, commitment, creditor document (the digits of a valid one,
//   else zeros; a credit's digits as they are), liquidation, payment order,
//   annulled commitment, year, payable kind (the line's, else its account's:
//   532 and 632 processed, 6312 in liquidation, any other not processed),
//   source of funds and dates (an inscription before the year on 1
//   January). A negative line, a line whose account is not in the plan or
//   that no month takes, an entry none of whose lines has an amount, and a
//   creditor CPF/CNPJ with wrong check digits an item carries, must each
//   have an error row naming it (the line's key, its entry number or the
//   document); a line whose account is missing may then be absent.
// - Commitments (months 1-12): each commitment of the unit's budget issued
//   in the month with a nonzero value is one Empenho, by unit and number,
//   with its classification (the budget record's unit, function,
//   subfunction, program and action, the commitment's nature, the source of
//   the budget record or else the commitment's), year, number, date, bidding
//   kind (none, adhesion to another body's price record, own), the court's
//   modality when the modality table gives one, the spending authoriser in
//   force at its date, the creditor's document (zeros for personnel and for
//   creditors neither person nor company), its type and its amount; a
//   negative amount, a supplier the supplier table lacks and a creditor
//   CPF/CNPJ with wrong check digits each need an error row.
// - Liquidations and payments (months 1-12), those the journal books on
//   their day: each liquidation is the credit items of the liquidation kinds
//   naming its commitment and number, for its amount; each payment order of
//   a commitment's payments the credit items of the payment kinds carrying
//   its number, for its share, and per commitment the month's payments.
// - Withholdings (months 1-12): a withholding of the month on a payment of
//   the unit's commitments with a positive amount reaches its payment through
//   the lowest of the payment's orders that ORDPAG holds; one Retencao (the
//   year's commitments) or RetencaoRP (the payables of earlier years) per
//   unit, commitment, document (the payment's liquidation, or the one a
//   negative liquidation undoes) and kind (from the revenue's name), for
//   their sum, RetencaoRP with the commitment's year and its payable kind
//   (processed by the budget record, else in liquidation when the
//   commitment's debit account is a liability, else not processed). A
//   negative one, or one whose payment has no such order, or whose revenue
//   or supplier is missing, needs an error row naming it.
// - Carried-over payables (months 1 and 13 only): January sends each payable
//   of earlier years' records (processed: its value; not processed or in
//   liquidation: its value less what was liquidated before the year, when
//   nonzero); month 13 sends, at 31 December, what was liquidated and not
//   paid of the commitments liquidated during the year (processed) and what
//   was not liquidated of the year's commitments (in liquidation or not
//   processed); each with its unit, year, number, date, creditor, type, kind
//   and amount. A payable not sent needs an error row naming it.
// - Bank reconciliation: the items of the database's reconciliation at the
//   month's end for the unit's accounts (the statement balances alone in
//   months 13 and 14), each once with its bank, agency, account, court
//   classification, item type, description, date, cheque and amount, all
//   numbered apart in the unit's files; a negative one needs an error row.
// - Registrations (months 1-12): the programs, actions, budget units (of the
//   budget, of the commitments, of the payables open at the month's start,
//   and in January the entities' own) and the unit's bank accounts (with the
//   cash row in January, or in a month a cash account was inserted in),
//   those of the month by their registration date (January for those of
//   January or without a date), and the decrees of the month's days, each
//   with its fields; an action whose type is none of 1-4 goes with an empty
//   type and an error row naming it.
// - Suppliers (months 1-12): a supplier of the unit's commitments up to the
//   month's end (of a person or company, unless no commitment at all is of
//   personnel), of its journal lines of the month with a document, and in
//   January the payroll, is sent once, in the first month whose published
//   file sends it; a published January starts the history afresh, a re-sent
//   month replaces what that month sent, a run that publishes nothing
//   changes nothing. Its fields are DESFOR's, and the history table holds
//   under the month just what the month's file sent.
// A run that logged error rows must end saying so. Every discrepancy is
// listed.
#pragma once

#include "ajudasteste.h"
#include "ambienteexportacao.h"
#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "execucao.h"
#include "listagravada.h"
#include "query.h"
#include "script.h"
#include "udmgeralmondeza.h"
#include "ugeraarquivoxml.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QtTest>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cmath>
#include <functional>
#include <memory>

namespace conciliacao {

inline constexpr int exercicio = 2020;

// ---------------------------------------------------------------------------
// The data: February's rows copied to another month or into special rows
// ---------------------------------------------------------------------------

/// Copies the rows of tabela that onde selects, with the columns of valores
/// replaced by their expressions and every date moved by meses months.
inline void copia(Conexao& c, const QString& tabela, const QString& onde, const QMap<QString, QString>& valores,
                  int meses)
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
inline void repeteFevereiro(Conexao& c, int mes)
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
inline void copiaLancamento(Conexao& c, const QString& onde, int numero, int deslocamento,
                            QMap<QString, QString> valores)
{
    valores.insert(QStringLiteral("SEQ_TELMIR"), QString::number(numero));
    valores.insert(QStringLiteral("SEQUENCIA"), QStringLiteral("SEQUENCIA + %1").arg(deslocamento));
    copia(c, QStringLiteral("CONDIA_TCE"), onde, valores, 0);
}

/// The whole year on the demo's database.
inline void carregaAno(Conexao& c)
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
// Values as both sides give them
// ---------------------------------------------------------------------------

inline qint64 centavos(const QString& texto)
{
    return std::llround(texto.trimmed().toDouble() * 100.0);
}

inline qint64 centavos(const Valor& v)
{
    return v.nulo() ? 0 : std::llround(v.flutuante() * 100.0);
}

inline QString reais(qint64 c)
{
    return QStringLiteral("%1%2.%3")
        .arg(c < 0 ? QStringLiteral("-") : QString())
        .arg(std::llabs(c) / 100)
        .arg(std::llabs(c) % 100, 2, 10, QLatin1Char('0'));
}

inline QString somenteDigitos(const QString& texto)
{
    QString d;
    for (QChar ch : texto)
        if (ch.isDigit())
            d += ch;
    return d;
}

/// A code or number as a number: its digits without leading zeros ("0"
/// for none), so that "020200", "20200" and "02.02.00" are one.
inline QString numero(const QString& texto)
{
    QString d = somenteDigitos(texto);
    while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

/// A text's letters and digits, in capitals, without accents: what is left
/// of a name whatever the file's cleaning did to its blanks and signs.
inline QString simples(const QString& texto)
{
    QString r;
    for (QChar ch : texto.normalized(QString::NormalizationForm_KD)) {
        const QChar m = ch.toUpper();
        if ((m >= QLatin1Char('A') && m <= QLatin1Char('Z')) || (m >= QLatin1Char('0') && m <= QLatin1Char('9')))
            r += m;
    }
    return r;
}

/// Whether the file's text is the database's, cut or completed as the file
/// does: the same first letters and digits.
inline bool parecido(const QString& arquivo, const QString& banco)
{
    const QString a = simples(arquivo);
    const QString b = simples(banco);
    const qsizetype k = qMin<qsizetype>(30, b.size());
    return a.size() >= k && a.left(k) == b.left(k) && (k > 0 || a.isEmpty());
}

/// Check digits of a CPF (11 digits) or CNPJ (14 digits).
inline bool documentoValido(const QString& texto)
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

inline const QString quatorzeZeros = QStringLiteral("00000000000000");

/// A document as the court takes it: its digits when valid, else zeros.
inline QString documentoEnviado(const QString& texto)
{
    return documentoValido(texto) ? somenteDigitos(texto) : quatorzeZeros;
}

inline QString dataIso(const Valor& v)
{
    return v.nulo() ? QStringLiteral("1899-12-30") : v.data().toString(Qt::ISODate);
}

/// The first and the last day of month mes (1-14), as SQL date texts.
inline QString inicioDe(int mes)
{
    return periodoDoMes(exercicio, mes).first.toString(Qt::ISODate);
}

inline QString fimDe(int mes)
{
    return periodoDoMes(exercicio, mes).second.toString(Qt::ISODate);
}

/// The month (1-14) that sends a line of that date and kind; 0 when none.
inline int mesDaLinha(const QDate& data, const Valor& ie)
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

/// The month that sends a registration of that date; 0 when none.
inline int mesDoCadastro(const Valor& data)
{
    if (data.nulo() || data.data() <= QDate(exercicio, 1, 31))
        return 1;
    return data.data().year() == exercicio ? data.data().month() : 0;
}

/// Whether an expense nature is one whose creditor the court does not ask
/// for (personnel and the like); com13 adds element 13, as the payables do.
inline bool credorDispensado(const QString& categoria, const QString& grupo, const QString& elemento, bool com13)
{
    if (categoria != QStringLiteral("3"))
        return false;
    if (grupo == QStringLiteral("1"))
        return QStringList{"01", "03", "04", "05", "10", "11", "16", "92"}.contains(elemento)
               || (com13 && elemento == QStringLiteral("13"));
    return grupo == QStringLiteral("3") && QStringList{"18", "46", "48"}.contains(elemento);
}

/// The creditor's document of a commitment: zeros where it is not asked
/// for and for creditors other than persons and companies.
inline QString credorDoEmpenho(bool dispensado, const QString& codtip, const QString& insmf)
{
    if (!dispensado && (codtip == QStringLiteral("01") || codtip == QStringLiteral("02")))
        return somenteDigitos(insmf);
    return quatorzeZeros;
}

/// The court's commitment type; empty for any other.
inline QString tipoEmpenho(const QString& tpem, bool comExtra)
{
    const QString t = tpem.trimmed();
    if (t == QStringLiteral("OR") || t == QStringLiteral("AD") || (comExtra && t == QStringLiteral("EX")))
        return QStringLiteral("1");
    if (t == QStringLiteral("ES") || t == QStringLiteral("RD"))
        return QStringLiteral("2");
    if (t == QStringLiteral("GL"))
        return QStringLiteral("3");
    if (t == QStringLiteral("AN") || t == QStringLiteral("DA"))
        return QStringLiteral("4");
    return {};
}

/// The withholding kind a revenue name gives: the first row whose texts the
/// name in capitals holds all of; 5 when none.
inline QString tipoRetencao(const QString& nomeReceita)
{
    struct Linha {
        const char* tipo;
        QStringList textos;
    };
    static const QList<Linha> tabela{
        {"1", {"ISS"}},
        {"2", {"IRRF"}},
        {"5", {"CONSIGNAÇÕES"}},
        {"6", {"INSS", "SAÚDE"}},
        {"7", {"INSS", "FUNDEB", "60"}},
        {"8", {"INSS", "EDUCAÇÃO"}},
        {"9", {"INSS", "CAMARA"}},
        {"10", {"INSS", "DEMAIS"}},
        {"11", {"PREVID", "SAÚDE"}},
        {"12", {"PREVID", "FUNDEB", "60"}},
        {"13", {"PREVID", "EDUCAÇÃO"}},
        {"14", {"PREVID", "CAMARA"}},
        {"15", {"PREVID", "DEMAIS"}},
        {"16", {"INSS", "FUNDEB", "40"}},
        {"17", {"PREVID", "FUNDEB", "40"}},
        {"18", {"CONSIGNADO"}},
        {"19", {"PENSÃO"}},
        {"20", {"SINDICAL"}},
        {"21", {"FALTAS"}},
    };
    const QString nome = nomeReceita.toUpper();
    for (const Linha& l : tabela)
        if (std::all_of(l.textos.cbegin(), l.textos.cend(), [&nome](const QString& t) { return nome.contains(t); }))
            return QString::fromLatin1(l.tipo);
    return QStringLiteral("5");
}

/// A payable's kind by the journal line's account, when the line has none.
inline QString tipoRestoDaConta(const QString& conta)
{
    if (conta.startsWith(QStringLiteral("532")) || conta.startsWith(QStringLiteral("632")))
        return QStringLiteral("1");
    if (conta.startsWith(QStringLiteral("6312")))
        return QStringLiteral("3");
    return QStringLiteral("2");
}

/// The conta-corrente element of an account's kind code, "(n)".
inline QString elementoDaEspecie(const QString& especific)
{
    static const QMap<QString, QString> elementos{
        {"(0)", "ContaGenerica"},
        {"(1)", "DisponibilidadeFinanceira"},
        {"(2)", "DomicilioBancario"},
        {"(3)", "CredorFornecedor"},
        {"(4)", "IdentificadorReceitas"},
        {"(5)", "ReceitaArrecadar"},
        {"(6)", "PrevisaoReceitaOrcamentaria"},
        {"(7)", "DotacaoOrcamentaria"},
        {"(8)", "AltDotacaoOrcamentaria"},
        {"(9)", "EmissaoEmpenho"},
        {"(10)", "AnulacaoEmpenho"},
        {"(11)", "LiquidacaoEmpenho"},
        {"(12)", "PagamentoEmpenho"},
        {"(13)", "InscricaoRP"},
        {"(14)", "CancelamentoRP"},
        {"(15)", "LiquidacaoRP"},
        {"(16)", "PagamentoRP"},
        {"(17)", "CreditosAPagar"},
        {"(18)", "UnidOrcamentariaRecebedor"},
        {"(19)", "UnidOrcamentariaConcesso"},
        {"(20)", "Competencia"},
        {"(21)", "ContaGenerica"},
    };
    return elementos.value(especific.left(4).trimmed());
}

// ---------------------------------------------------------------------------
// The files as read back
// ---------------------------------------------------------------------------

inline QString nome(const xmlNode* n)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(n->name));
}

inline QString conteudo(const xmlNode* n)
{
    xmlChar* t = xmlNodeGetContent(n);
    const QString s = QString::fromUtf8(reinterpret_cast<const char*>(t));
    xmlFree(t);
    return s;
}

/// The element children of n, by local name (all when local is empty).
inline QList<const xmlNode*> filhos(const xmlNode* n, const QString& local = {})
{
    QList<const xmlNode*> r;
    for (const xmlNode* f = n ? n->children : nullptr; f; f = f->next)
        if (f->type == XML_ELEMENT_NODE && (local.isEmpty() || nome(f) == local))
            r << f;
    return r;
}

/// The values under n by local name, a container's children as
/// "container/child"; an element with children is not a value itself.
inline void achata(const xmlNode* n, const QString& prefixo, QMap<QString, QString>& campos)
{
    for (const xmlNode* f : filhos(n)) {
        const QString chave = prefixo + nome(f);
        if (filhos(f).isEmpty())
            campos.insert(chave, conteudo(f).trimmed());
        else
            achata(f, chave + QLatin1Char('/'), campos);
    }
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

/// An element of a file: its local name and its values.
struct Elemento {
    QString tipo;
    QMap<QString, QString> campos;
    QString operator[](const QString& campo) const { return campos.value(campo); }
};

/// One item of the entries file.
struct Item {
    int lancamento = 0;
    int natureza = 0; // 1 debit, 2 credit
    QString conta;
    qint64 valor = 0;
    QString tipo; // the conta-corrente element
    QMap<QString, QString> campos; // the conta-corrente element's values
    QString campo(const QString& c) const { return campos.value(c); }
};

/// An entry's header.
struct Cabecalho {
    int numero = 0;
    QString chave; // date, reversal, movement band and unit
};

/// An error row of LOG_ERROS.XML: the section and its texts.
struct Erro {
    QString secao;
    QString texto; // ID, ERRO and SOLUCAO together
    QSet<qint64> numeros;
};

inline QSet<qint64> numerosEm(const QString& texto)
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
    bool gerou = false;     // its files are in the month folder (cancelled: the folder changed)
    bool cancelada = false; // "Cancelar" was pressed while it ran
    QString mensagens;
    QMap<QString, QMap<QString, QString>> prestacao; // file, header block
    QList<Cabecalho> cabecalhos;
    QList<Item> itens;
    QList<Elemento> empenhos;  // the elements of EmpenhoseRP.xml
    QList<Elemento> cadastros; // the elements of CadastrosAuxiliares.xml
    QList<Erro> erros;

    QList<Elemento> elementos(const QString& tipo) const
    {
        QList<Elemento> r;
        for (const QList<Elemento>* l : {&empenhos, &cadastros})
            for (const Elemento& e : *l)
                if (e.tipo == tipo)
                    r << e;
        return r;
    }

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

inline int inteiro(const QString& t)
{
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok ? v : -1;
}

inline void lePrestacao(Mes& m, const QString& arquivo, const xmlNode* raiz)
{
    const QList<const xmlNode*> p = filhos(raiz, QStringLiteral("PrestacaoContas"));
    if (!p.isEmpty())
        achata(p.first(), QString(), m.prestacao[arquivo]);
}

inline void leLancamentos(Mes& m, const QByteArray& texto)
{
    Documento d(texto);
    lePrestacao(m, QStringLiteral("LancamentosContabeis"), d.raiz());
    for (const xmlNode* l : filhos(d.raiz(), QStringLiteral("LancamentoContabil"))) {
        QMap<QString, QString> c;
        for (const xmlNode* f : filhos(l))
            if (filhos(f).isEmpty())
                c.insert(nome(f), conteudo(f).trimmed());
        const int numero = inteiro(c.value(QStringLiteral("numeroRegiOuLancamento")));
        m.cabecalhos.append({numero, QStringList{c.value(QStringLiteral("dataRegiOuLancamento")),
                                                 c.value(QStringLiteral("tipoLancContabil")),
                                                 c.value(QStringLiteral("tipoMoviContabil")),
                                                 conciliacao::numero(c.value(QStringLiteral("codigoUnidOrcamentaria")))}
                                         .join(QLatin1Char(' '))});
        for (const xmlNode* i : filhos(l, QStringLiteral("LancamentoContabilItem"))) {
            Item item;
            item.lancamento = numero;
            QMap<QString, QString> v;
            achata(i, QString(), v);
            item.natureza = inteiro(v.value(QStringLiteral("tipoNatuLancamento")));
            item.valor = centavos(v.value(QStringLiteral("valorLancado")));
            const QList<const xmlNode*> cc = filhos(filhos(i, QStringLiteral("ContaCorrente")).value(0));
            if (!cc.isEmpty()) {
                item.tipo = nome(cc.first());
                achata(cc.first(), QString(), item.campos);
            }
            item.conta = item.campo(QStringLiteral("codigoContContabil"));
            m.itens << item;
        }
    }
}

/// The elements of a document-built file, its header block apart.
inline void leElementos(Mes& m, const QString& arquivo, const QByteArray& texto, QList<Elemento>& destino)
{
    Documento d(texto);
    lePrestacao(m, arquivo, d.raiz());
    for (const xmlNode* e : filhos(d.raiz())) {
        Elemento el;
        el.tipo = nome(e);
        if (el.tipo == QStringLiteral("PrestacaoContas"))
            continue;
        achata(e, QString(), el.campos);
        destino << el;
    }
}

inline void leErros(Mes& m, const QByteArray& texto)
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
// A month through the screen
// ---------------------------------------------------------------------------

/// Who sends: the entity typed on the screen, the entities whose rows its
/// files carry, and its managing unit's code.
struct Unidade {
    QString nome; // in the messages
    int empresa = 0;
    QList<int> entidades;
    QString codigo;

    /// The entities as an SQL list.
    QString em() const
    {
        QStringList l;
        for (int e : entidades)
            l << QString::number(e);
        return QLatin1Char('(') + l.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
};

/// The prefecture sends its entities 1 and 3 consolidated, the chamber its
/// entity 2 alone.
inline Unidade prefeitura()
{
    return {QStringLiteral("prefeitura"), 1, {1, 3}, QStringLiteral("1147")};
}

inline Unidade camara()
{
    return {QStringLiteral("câmara"), 2, {2}, QStringLiteral("1148")};
}

/// The files a folder holds, by name.
inline QMap<QString, QByteArray> arquivosDe(const QString& pasta)
{
    QMap<QString, QByteArray> r;
    const QDir dir(pasta);
    for (const QString& f : dir.entryList(QDir::Files))
        r.insert(f, leArquivo(dir.filePath(f)));
    return r;
}

/// The month through the screen, as the accountant runs it for the unit
/// into saida, read back; with cancelarEm, "Cancelar" is pressed as the
/// status row of that element starts.
inline Mes executaMes(AmbienteExportacao& amb, const Unidade& u, int mes, const QString& saida,
                      const QString& cancelarEm = {})
{
    Mes m;
    m.mes = mes;
    if (!QDir().mkpath(saida))
        return m;
    const QString pastaMes = TfrmGeraArquivoXML::pastaDoMes(saida, mes);
    const QMap<QString, QByteArray> antes = arquivosDe(pastaMes);
    auto tela = abreTelaGeracao();
    if (!tela)
        return m;
    tela->cboMesTELMIR->setCurrentIndex(mes <= 12 ? mes - 1 : mes); // a separator row before 13
    tela->edCaminho->setText(saida);
    tela->edEmpresa->setText(QString::number(u.empresa));
    tela->edEmpresaExit();
    amb.dialogos.limpar();
    if (!cancelarEm.isEmpty())
        QObject::connect(tela->lstStatus->model(), &QAbstractItemModel::rowsInserted, tela.get(), [&] {
            if (m.cancelada || !tela->ilst || tela->ilst->text(0) != cancelarEm)
                return;
            m.cancelada = true;
            tela->BitParar->click();
        });
    tela->btnGeraArq->click();
    m.mensagens = amb.dialogos.textos().join(QLatin1Char('\n'));
    const bool comErros = udmGeral->cdsXML_Erros->quantidade() > 0;
    tela.reset();
    QFile::remove(TfrmGeraArquivoXML::arquivoParametros());

    const QMap<QString, QByteArray> depois = arquivosDe(pastaMes);
    if (m.cancelada) {
        // nothing of a cancelled run is published: the folder is as it was
        m.gerou = depois != antes;
        return m;
    }
    const auto arquivo = [&depois](const char* nome) { return depois.value(QString::fromLatin1(nome)); };
    // a month sent again replaces its files (the reconciliation items, at
    // least, are numbered anew): files left as they were are an earlier run's
    m.gerou = (!arquivo("EmpenhoseRP.xml").isEmpty() || !arquivo("CadastrosAuxiliares.xml").isEmpty())
              && (antes.isEmpty() || depois != antes);
    leLancamentos(m, arquivo("LancamentosContabeis.xml"));
    leElementos(m, QStringLiteral("EmpenhoseRP"), arquivo("EmpenhoseRP.xml"), m.empenhos);
    leElementos(m, QStringLiteral("CadastrosAuxiliares"), arquivo("CadastrosAuxiliares.xml"), m.cadastros);
    if (comErros)
        leErros(m, leArquivo(TudmGeral::arquivoLogErros()));
    return m;
}

/// The rows of a table, every column, in key order: what a run must leave
/// as it was when it publishes nothing.
inline QStringList linhasDaTabela(Conexao& c, const QString& tabela, const QString& chave)
{
    QStringList r;
    const PacoteDados linhas = c.consultar(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(tabela, chave));
    for (const QVariantList& linha : linhas.linhas) {
        QStringList valores;
        for (const QVariant& v : linha)
            valores << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        r << valores.join(QLatin1Char('|'));
    }
    return r;
}

// ---------------------------------------------------------------------------
// Expected elements and their comparison
// ---------------------------------------------------------------------------

/// How a value of the file is compared with the database's.
enum class Como { Exato, Numero, Texto, Centavos };

struct Campo {
    QString valor;
    Como como = Como::Exato;
};

inline Campo exato(const QString& v)
{
    return {v, Como::Exato};
}
inline Campo numerico(const QString& v)
{
    return {v, Como::Numero};
}
inline Campo textual(const QString& v)
{
    return {v, Como::Texto};
}
inline Campo dinheiro(qint64 c)
{
    return {QString::number(c), Como::Centavos};
}

inline bool confereCampo(const Campo& e, const QString& arquivo)
{
    switch (e.como) {
    case Como::Exato: return arquivo == e.valor;
    case Como::Numero: return numero(arquivo) == numero(e.valor);
    case Como::Texto: return parecido(arquivo, e.valor);
    case Como::Centavos: return centavos(arquivo) == e.valor.toLongLong();
    }
    return false;
}

inline QString mostra(const Campo& e)
{
    return e.como == Como::Centavos ? reais(e.valor.toLongLong()) : e.valor;
}

/// An element the database says the file must hold: its identity, the
/// looser identity a wrong value still leaves it, how the messages name it,
/// and its values.
struct Esperado {
    QString chave;
    QString chaveFraca;
    QString descricao;
    QMap<QString, Campo> campos;
    bool podeFaltar = false; // its absence is accounted for (an error row)
};

using ChaveDe = std::function<QString(const Elemento&)>;

/// A query of this test's own, open.
struct Leitura : Query {
    Leitura(Conexao& c, const QString& sql) : Query(&c)
    {
        setSql(sql);
        abrir();
    }
};

class Conciliador {
public:
    Conciliador(Conexao& c, Unidade u) : m_c(c), m_u(std::move(u)) {}

    const Unidade& unidade() const { return m_u; }
    QStringList falhas;

    /// Another unit of the same database: its runs and this one's follow
    /// one suppliers' history, the one table both store into.
    void compartilhaHistoricoCom(Conciliador& outro) { outro.m_historico = m_historico; }

    void falha(int mes, const QString& texto)
    {
        falhas << QStringLiteral("%1, mês %2: %3").arg(m_u.nome).arg(mes, 2, 10, QLatin1Char('0')).arg(texto);
    }

    /// A run's files set against the database as it is now. Runs are given
    /// in the order they were made: the suppliers' history follows them.
    void confere(const Mes& m)
    {
        if (m.cancelada) {
            if (m.gerou)
                falha(m.mes, QStringLiteral("execução cancelada mudou a pasta do mês"));
            return;
        }
        if (!m.gerou) {
            falha(m.mes, QStringLiteral("execução recusada: ") + m.mensagens);
            return;
        }
        if (!m.erros.isEmpty() && !m.mensagens.contains(QStringLiteral("Com Erro")))
            falha(m.mes, QStringLiteral("erros registrados, mas a execução terminou com: ") + m.mensagens);
        m_publicados[m.mes] = m;
        confereCabecalhos(m);
        confereLinhas({{m.mes, m}}, false);
        confereEmpenhos(m);
        if (m.mes <= 12)
            confereLiquidacoesEPagamentos(m);
        confereRetencoes(m);
        confereRestos(m);
        confereConciliacao(m);
        confereCadastros(m);
        confereFornecedores(m);
    }

    /// The year as published: the reconciliation items are numbered apart,
    /// and, when every month was published, the lines no month takes are
    /// named by an error row.
    void confereAno()
    {
        bool anoInteiro = true;
        for (int mes = 1; mes <= 14; ++mes)
            anoInteiro = anoInteiro && m_publicados.contains(mes);
        if (anoInteiro)
            confereLinhas(m_publicados, true);
        QMap<QString, int> sequenciais;
        for (const Mes& m : std::as_const(m_publicados))
            for (const Elemento& e : m.elementos(QStringLiteral("ConciliacaoBancaria"))) {
                const QString s = e[QStringLiteral("numeroSequencial")];
                if (numero(s) == QStringLiteral("0") || sequenciais.contains(s))
                    falha(m.mes, QStringLiteral("ConciliacaoBancaria da conta %1: número sequencial %2 repetido ou nulo")
                                     .arg(e[QStringLiteral("numeroContBancaria")], s));
                sequenciais.insert(s, m.mes);
            }
    }

private:
    Conexao& m_c;
    Unidade m_u;
    QMap<int, Mes> m_publicados; // the last published run of each month
    /// The suppliers sent so far, by key: the month of the run that sent
    /// them (a supplier January takes in without sending, 0). The history
    /// table has no entity: units of one database that send apart share it.
    struct HistoricoFornecedores {
        QMap<QString, int> fornecedores;
        bool janeiroPublicado = false;
    };
    std::shared_ptr<HistoricoFornecedores> m_historico = std::make_shared<HistoricoFornecedores>();

    QString entidades() const { return m_u.em(); }

    /// Each expected element against the file's of its kind, by identity,
    /// then by the looser one; each value compared; what is left over named.
    void comparaElementos(int mes, const QString& tipo, const QList<Esperado>& esperados, QList<Elemento> arquivo,
                          const ChaveDe& chave, const ChaveDe& chaveFraca);
    void confereCabecalhos(const Mes& m);
    /// The lines of the months given against their files; with soSemMes,
    /// only that the lines no month takes are named by an error row.
    void confereLinhas(const QMap<int, Mes>& meses, bool soSemMes);
    void confereEmpenhos(const Mes& m);
    void confereLiquidacoesEPagamentos(const Mes& m);
    void confereRetencoes(const Mes& m);
    void confereRestos(const Mes& m);
    void confereConciliacao(const Mes& m);
    void confereCadastros(const Mes& m);
    QList<Esperado> fornecedoresDoMes(int mes);
    void confereFornecedores(const Mes& m);
};

inline void Conciliador::comparaElementos(int mes, const QString& tipo, const QList<Esperado>& esperados,
                                          QList<Elemento> arquivo, const ChaveDe& chave, const ChaveDe& chaveFraca)
{
    QList<std::pair<const Esperado*, Elemento>> pares;
    QList<const Esperado*> faltam;
    for (const Esperado& e : esperados) {
        const auto it = std::find_if(arquivo.begin(), arquivo.end(), [&](const Elemento& a) { return chave(a) == e.chave; });
        if (it == arquivo.end()) {
            faltam << &e;
            continue;
        }
        pares.append({&e, *it});
        arquivo.erase(it);
    }
    for (const Esperado* e : std::as_const(faltam)) {
        const auto it = std::find_if(arquivo.begin(), arquivo.end(),
                                     [&](const Elemento& a) { return chaveFraca(a) == e->chaveFraca; });
        if (it == arquivo.end()) {
            if (!e->podeFaltar)
                falha(mes, QStringLiteral("%1 %2: ausente do arquivo").arg(tipo, e->descricao));
            continue;
        }
        pares.append({e, *it});
        arquivo.erase(it);
    }
    for (const auto& [e, a] : std::as_const(pares))
        for (auto c = e->campos.cbegin(); c != e->campos.cend(); ++c)
            if (!confereCampo(c.value(), a[c.key()]))
                falha(mes, QStringLiteral("%1 %2: %3 \"%4\" no arquivo, \"%5\" pelo banco")
                               .arg(tipo, e->descricao, c.key(), a.campos.contains(c.key()) ? a[c.key()] : "<ausente>",
                                    mostra(c.value())));
    for (const Elemento& a : std::as_const(arquivo))
        falha(mes, QStringLiteral("%1 %2 do arquivo: sem correspondente no banco (ou repetido)").arg(tipo, chave(a)));
}

// ---------------------------------------------------------------------------
// The header block
// ---------------------------------------------------------------------------

inline void Conciliador::confereCabecalhos(const Mes& m)
{
    const auto [inicio, fim] = periodoDoMes(exercicio, m.mes);
    const QMap<QString, QString> esperado{
        {QStringLiteral("codigoUnidGestora"), m_u.codigo},
        {QStringLiteral("anoReferencia"), QString::number(exercicio)},
        {QStringLiteral("mesReferencia"), QStringLiteral("%1").arg(m.mes, 2, 10, QLatin1Char('0'))},
        {QStringLiteral("diaInicPresContas"), inicio.toString(QStringLiteral("dd"))},
        {QStringLiteral("diaFinaPresContas"), fim.toString(QStringLiteral("dd"))},
    };
    for (const QString& arquivo : {QStringLiteral("EmpenhoseRP"), QStringLiteral("CadastrosAuxiliares")})
        if (!m.prestacao.contains(arquivo))
            falha(m.mes, arquivo + QStringLiteral(": sem PrestacaoContas"));
    for (auto a = m.prestacao.cbegin(); a != m.prestacao.cend(); ++a)
        for (auto e = esperado.cbegin(); e != esperado.cend(); ++e)
            if (a.value().value(e.key()) != e.value())
                falha(m.mes, QStringLiteral("%1: %2 \"%3\", deveria ser \"%4\"")
                                 .arg(a.key(), e.key(), a.value().value(e.key()), e.value()));
}

// ---------------------------------------------------------------------------
// Entries
// ---------------------------------------------------------------------------

/// What an item of the line must carry, for each conta-corrente value the
/// item may have (only those it has are compared).
inline QMap<QString, Campo> camposDaLinha(const Query& q)
{
    const auto t = [&q](const char* c) { return q.campo(QString::fromLatin1(c)).texto(); };
    const QString credor = t("CREDOR");
    QString tipoRp = t("NDOC_TIPO");
    if (tipoRp.isEmpty())
        tipoRp = tipoRestoDaConta(t("BALCO"));
    const QDate inscricao = q.campo(QStringLiteral("DTREF")).data();
    const QDate inicioDoAno(exercicio, 1, 1);
    return {
        {QStringLiteral("codigoUnidOrcamentaria"), numerico(t("CODLO"))},
        {QStringLiteral("codigoUnidOrcaRecebedora"), numerico(t("ORGAORECEBEDOR"))},
        {QStringLiteral("codigoUnidOrcaConcessora"), numerico(t("ORGAOCONCESSOR"))},
        {QStringLiteral("numeroEmpenho"), numerico(t("NDOC"))},
        {QStringLiteral("numeroDocuLiquidacao"), numerico(t("NUMLIQ"))},
        {QStringLiteral("numeroDocuPagamento"), numerico(t("ORDPGSEQ"))},
        {QStringLiteral("numeroDocuAnulacao"), numerico(t("PKEMP"))},
        {QStringLiteral("anoEmisRp"), numerico(t("ANO_DOC"))},
        {QStringLiteral("anoEmisEmpenho"), numerico(t("ANO_DOC"))},
        {QStringLiteral("tipoRestPagar"), exato(tipoRp)},
        {QStringLiteral("tipoFontRecurso"), numerico(t("FONRO"))},
        {QStringLiteral("dataLiquidacao"), exato(dataIso(q.campo(QStringLiteral("DATA_XML"))))},
        {QStringLiteral("dataPagamento"), exato(dataIso(q.campo(QStringLiteral("DATA_XML"))))},
        {QStringLiteral("dataEmisAnulacao"), exato(dataIso(q.campo(QStringLiteral("DATA_XML"))))},
        {QStringLiteral("dataCancelamento"), exato(dataIso(q.campo(QStringLiteral("DATA_XML"))))},
        {QStringLiteral("dataCredito"), exato(dataIso(q.campo(QStringLiteral("DATAE"))))},
        {QStringLiteral("dataInscricao"),
         exato((inscricao.isValid() && inscricao > inicioDoAno ? inscricao : inicioDoAno).toString(Qt::ISODate))},
        // a credit's document as the line has it; the creditor's, when valid
        {QStringLiteral("cpfCnpjCredor"), exato(somenteDigitos(credor))},
    };
}

inline void Conciliador::confereLinhas(const QMap<int, Mes>& meses, bool soSemMes)
{
    Leitura q(m_c,
        QStringLiteral(
            "SELECT C.SEQUENCIA, C.SEQ_TELMIR, C.DATAE, C.IE, C.ESTORNO, TRIM(C.BALCO) AS BALCO, C.DEBIT, C.CREDI, "
            "C.CODLO, C.NDOC, C.NDOC_TIPO, C.ANO_DOC, C.NUMLIQ, C.ORDPGSEQ, C.PKEMP, C.FONRO, C.DATA_XML, C.DTREF, "
            "C.ORGAORECEBEDOR, C.ORGAOCONCESSOR, TRIM(C.FORN_IDENT) AS CREDOR, E.CODLO_TCE, P.ESPECIFIC, "
            "IIF(P.BALCO IS NULL, 0, 1) AS NO_PLANO "
            "FROM CONDIA_TCE C LEFT JOIN CONPLA_TCE P ON P.BALCO = C.BALCO LEFT JOIN TABEMPRESA E ON E.EMPRESA = C.UG "
            "WHERE C.SEQ_TELMIR IS NOT NULL AND C.BALCO IS NOT NULL "
            "AND C.DATAE BETWEEN '%1-01-01' AND '%1-12-31' AND C.UG IN %2 ORDER BY C.SEQ_TELMIR, C.SEQUENCIA")
            .arg(exercicio)
            .arg(entidades()));
    // per month and entry, the items still to be matched, and the headers
    QMap<int, QMap<int, QList<Item>>> sobra;
    QMap<int, QMap<int, QSet<QString>>> cabecalhos;
    for (const Mes& m : meses) {
        if (soSemMes)
            break;
        for (const Item& i : m.itens)
            sobra[m.mes][i.lancamento] << i;
        for (const Cabecalho& c : m.cabecalhos)
            cabecalhos[m.mes][c.numero].insert(c.chave);
    }
    QMap<int, QMap<int, QSet<QString>>> cabecalhosEsperados;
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
        const QDate data = q.campo(QStringLiteral("DATAE")).data();
        const int mes = mesDaLinha(data, q.campo(QStringLiteral("IE")));
        const QString conta = q.campo(QStringLiteral("BALCO")).texto();
        const bool debito = !q.campo(QStringLiteral("DEBIT")).nulo();
        const qint64 v = centavos(q.campo(debito ? QStringLiteral("DEBIT") : QStringLiteral("CREDI")));
        const QString linha = QStringLiteral("linha %1 do lançamento %2 (%3 %4 %5)")
                                  .arg(sequencia)
                                  .arg(numero)
                                  .arg(debito ? QStringLiteral("D") : QStringLiteral("C"), conta, reais(v));
        if (mes == 0) {
            if (soSemMes && !nomeadoNoAno({sequencia, numero}))
                falha(data.month(), linha + QStringLiteral(": nenhum mês a envia e nenhum erro a nomeia"));
            continue;
        }
        if (soSemMes || !meses.contains(mes))
            continue;
        const Mes& m = meses[mes];
        algumValor[mes][numero] = algumValor[mes][numero] || v != 0;
        const bool noPlano = q.campo(QStringLiteral("NO_PLANO")).inteiro() > 0;
        if (noPlano) {
            // the entry's header: the line's own unit for the budget's
            // classes, else the entity's
            const QString codlo = q.campo(QStringLiteral("CODLO")).texto().trimmed();
            const bool orcamento = conta.startsWith(QLatin1Char('5')) || conta.startsWith(QLatin1Char('6'));
            const int ie = q.campo(QStringLiteral("IE")).inteiro();
            const QString banda = ie < 4 ? QStringLiteral("1")
                                  : ie <= 31 ? QStringLiteral("2")
                                  : ie <= 33 ? QStringLiteral("3")
                                  : ie == 34 ? QStringLiteral("4")
                                             : QStringLiteral("0");
            cabecalhosEsperados[mes][numero].insert(
                QStringList{data.toString(Qt::ISODate),
                            q.campo(QStringLiteral("ESTORNO")).texto() == QStringLiteral("S") ? QStringLiteral("2")
                                                                                               : QStringLiteral("1"),
                            banda,
                            conciliacao::numero(orcamento && !codlo.isEmpty()
                                                    ? codlo
                                                    : q.campo(QStringLiteral("CODLO_TCE")).texto())}
                    .join(QLatin1Char(' ')));
        }
        if (!noPlano && !m.nomeia({sequencia, numero}))
            falha(mes, linha + QStringLiteral(": conta fora do plano do tribunal sem linha de erro"));
        if (v < 0 && !m.nomeia({sequencia, numero}))
            falha(mes, linha + QStringLiteral(": valor negativo sem linha de erro"));
        if (v == 0)
            continue;
        QList<Item>& itens = sobra[mes][numero];
        const auto mesmoLancamento = [&](const Item& i) {
            return i.natureza == (debito ? 1 : 2) && i.conta == conta && i.valor == std::llabs(v);
        };
        // the line's conta-corrente values; of two items alike, the one
        // that carries them
        const QMap<QString, Campo> campos = camposDaLinha(q);
        const QString credor = q.campo(QStringLiteral("CREDOR")).texto();
        const QString elemento = elementoDaEspecie(q.campo(QStringLiteral("ESPECIFIC")).texto());
        const auto diferencas = [&](const Item& i) {
            QStringList r;
            if (!elemento.isEmpty() && i.tipo != elemento)
                r << QStringLiteral("conta-corrente %1, deveria ser %2").arg(i.tipo, elemento);
            for (auto c = i.campos.cbegin(); c != i.campos.cend(); ++c) {
                if (!campos.contains(c.key()))
                    continue;
                Campo e = campos[c.key()];
                if (c.key() == QStringLiteral("cpfCnpjCredor") && i.tipo != QStringLiteral("CreditosAPagar"))
                    e = exato(documentoEnviado(credor));
                if (!confereCampo(e, c.value()))
                    r << QStringLiteral("%1 \"%2\", deveria ser \"%3\"").arg(c.key(), c.value(), mostra(e));
            }
            return r;
        };
        auto it = std::find_if(itens.begin(), itens.end(),
                               [&](const Item& i) { return mesmoLancamento(i) && diferencas(i).isEmpty(); });
        if (it == itens.end())
            it = std::find_if(itens.begin(), itens.end(), mesmoLancamento);
        if (it == itens.end()) {
            if (noPlano)
                falha(mes, linha + QStringLiteral(": ausente do arquivo"));
            continue;
        }
        for (const QString& d : diferencas(*it))
            falha(mes, linha + QStringLiteral(": ") + d);
        // a creditor's document the item sends (or replaces) must be valid
        if (!it->campo(QStringLiteral("cpfCnpjCredor")).isEmpty() && !credor.isEmpty() && credor.toLongLong() != 0
            && !documentoValido(credor) && !m.nomeia({sequencia, numero}, QStringLiteral("FORNECEDORES"), credor))
            falha(mes, linha + QStringLiteral(": documento do credor %1 inválido sem linha de erro").arg(credor));
        itens.erase(it);
    }
    if (soSemMes)
        return;
    for (auto mes = algumValor.cbegin(); mes != algumValor.cend(); ++mes)
        for (auto e = mes->cbegin(); e != mes->cend(); ++e)
            if (!e.value() && !meses[mes.key()].nomeia({e.key()}))
                falha(mes.key(),
                      QStringLiteral("lançamento %1: nenhuma linha tem valor, e nenhum erro o nomeia").arg(e.key()));
    for (auto mes = sobra.cbegin(); mes != sobra.cend(); ++mes)
        for (auto e = mes->cbegin(); e != mes->cend(); ++e)
            for (const Item& i : e.value())
                falha(mes.key(),
                      QStringLiteral("item do lançamento %1 (%2 %3 %4) sem linha no diário")
                          .arg(i.lancamento)
                          .arg(i.natureza == 1 ? QStringLiteral("D") : QStringLiteral("C"), i.conta, reais(i.valor)));
    for (const Mes& m : meses) {
        const QMap<int, QSet<QString>> esperados = cabecalhosEsperados.value(m.mes);
        const QMap<int, QSet<QString>> noArquivo = cabecalhos.value(m.mes);
        QSet<int> numeros(esperados.keyBegin(), esperados.keyEnd());
        numeros.unite(QSet<int>(noArquivo.keyBegin(), noArquivo.keyEnd()));
        for (int n : std::as_const(numeros))
            if (esperados.value(n) != noArquivo.value(n))
                falha(m.mes, QStringLiteral("cabeçalhos do lançamento %1: [%2] no arquivo, [%3] pelo diário")
                                 .arg(n)
                                 .arg(QStringList(noArquivo.value(n).values()).join(QStringLiteral("; ")),
                                      QStringList(esperados.value(n).values()).join(QStringLiteral("; "))));
    }
}

// ---------------------------------------------------------------------------
// Commitments, liquidations and payments
// ---------------------------------------------------------------------------

inline QString chaveEmpenho(const Elemento& e)
{
    return numero(e[QStringLiteral("codigoUnidOrcamentaria")]) + QLatin1Char('/') +
           numero(e[QStringLiteral("numeroEmpenho")]);
}

inline QString doisDigitos(const QString& t)
{
    return t.trimmed().rightJustified(2, QLatin1Char('0'));
}

inline void Conciliador::confereEmpenhos(const Mes& m)
{
    QList<Esperado> esperados;
    if (m.mes <= 12) {
        Leitura q(m_c, 
            QStringLiteral(
                "SELECT A.PKEMP, A.NEMPG, A.CODIF, A.DATAE, A.VADEM, A.TPEM, A.NUMLIC, "
                "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, COALESCE(B.FONRO, A.FONRO) AS FONRO, "
                "B.CODLO, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                "F.CODIF AS FORNECEDOR, F.INSMF, F.CODTIP, M.CODMOD_TCE, L.CARONA, L.REGISTROPRECO, "
                "(SELECT FIRST 1 X.CPF FROM NORDU_ORDENADOR Z JOIN NORDU_AGENTEPOLITICO X ON X.CODIGO = Z.CODIGO_AG "
                " WHERE Z.UNIDADE = B.CODLO AND Z.DTINI <= A.DATAE AND (Z.DTFIM IS NULL OR Z.DTFIM >= A.DATAE) "
                " ORDER BY Z.DTINI DESC) AS ORDENADOR "
                "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC LEFT JOIN CADLIC L ON L.NUMLIC = D.NUMLIC "
                "LEFT JOIN MODLIC M ON M.CODMOD = L.CODMOD "
                "WHERE A.DATAE BETWEEN '%1' AND '%2' AND A.VADEM <> 0 AND B.EXTRA = 'N' AND B.EMPRESA IN %3")
                .arg(inicioDe(m.mes), fimDe(m.mes), entidades()));
        for (q.primeiro(); !q.eof(); q.proximo()) {
            const auto t = [&q](const char* c) { return q.campo(QString::fromLatin1(c)).texto().trimmed(); };
            const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
            const int codif = q.campo(QStringLiteral("CODIF")).inteiro();
            const qint64 v = centavos(q.campo(QStringLiteral("VADEM")));
            const bool semFornecedor = q.campo(QStringLiteral("FORNECEDOR")).nulo();
            Esperado e;
            e.chave = numero(t("CODLO")) + QLatin1Char('/') + numero(t("NEMPG"));
            e.chaveFraca = numero(t("NEMPG"));
            e.descricao = QStringLiteral("%1/%2 (%3)").arg(t("CODLO")).arg(nempg).arg(reais(v));
            // a supplier the table lacks keeps the commitment out, logged
            e.podeFaltar = semFornecedor && m.nomeia({nempg, codif});
            if (semFornecedor && !e.podeFaltar)
                falha(m.mes, QStringLiteral("empenho %1: fornecedor %2 inexistente sem linha de erro")
                                 .arg(e.descricao)
                                 .arg(codif));
            if (v < 0 && !m.nomeia({nempg}))
                falha(m.mes, QStringLiteral("empenho %1: valor negativo sem linha de erro").arg(e.descricao));
            const bool dispensado = credorDispensado(t("CATEGORIA"), t("GRUPO"), t("ELEMENTO"), false);
            const QString credor = credorDoEmpenho(dispensado, t("CODTIP"), t("INSMF"));
            if (!semFornecedor && credor != quatorzeZeros && !somenteDigitos(t("INSMF")).isEmpty()
                && !documentoValido(credor)
                && !m.nomeia({nempg, codif}, QStringLiteral("FORNECEDORES"), somenteDigitos(t("INSMF"))))
                falha(m.mes, QStringLiteral("empenho %1: documento do credor %2 inválido sem linha de erro")
                                 .arg(e.descricao)
                                 .arg(codif));
            const bool semLicitacao = q.campo(QStringLiteral("NUMLIC")).nulo();
            const bool carona = t("CARONA") == QStringLiteral("S") && t("REGISTROPRECO") == QStringLiteral("S");
            const QDate data = q.campo(QStringLiteral("DATAE")).data();
            e.campos = {
                {QStringLiteral("codigoUnidOrcamentaria"), numerico(t("CODLO"))},
                {QStringLiteral("codigoFuncao"), numerico(t("FUNCAO"))},
                {QStringLiteral("codigoSubFuncao"), numerico(t("SUBFUNCAO"))},
                {QStringLiteral("codigoPrograma"), numerico(t("PROGRAMA"))},
                {QStringLiteral("codigoAcao"), numerico(t("PROJATIV"))},
                {QStringLiteral("codigoCateEconomica"), numerico(t("CATEGORIA"))},
                {QStringLiteral("codigoNatuDespesa"), numerico(t("GRUPO"))},
                {QStringLiteral("codigoModaAplicacao"), numerico(t("MODALIDADE"))},
                {QStringLiteral("codigoElemDespesa"), numerico(t("ELEMENTO"))},
                {QStringLiteral("tipoFontRecurso"), numerico(t("FONRO"))},
                {QStringLiteral("codigoSubeDespesa"), exato(doisDigitos(t("ELEMENTO")) + doisDigitos(t("DESDOBRO")))},
                {QStringLiteral("anoEmisEmpenho"), exato(QString::number(data.year()))},
                {QStringLiteral("numeroEmpenho"), numerico(t("NEMPG"))},
                {QStringLiteral("dataEmisEmpenho"), exato(data.toString(Qt::ISODate))},
                {QStringLiteral("tipoProcessoLicitatorio"),
                 exato(semLicitacao ? QStringLiteral("1") : carona ? QStringLiteral("4") : QStringLiteral("2"))},
                {QStringLiteral("cpfOrdeDespesa"),
                 exato(somenteDigitos(t("ORDENADOR")).rightJustified(11, QLatin1Char('0')))},
                {QStringLiteral("cpfCnpjCredor"), exato(credor)},
                {QStringLiteral("tipoEmpenho"), exato(tipoEmpenho(t("TPEM"), false))},
                {QStringLiteral("valorEmpenho"), dinheiro(std::llabs(v))},
            };
            if (semLicitacao)
                e.campos.insert(QStringLiteral("tipoModaLicitacao"), numerico(QStringLiteral("33")));
            else if (!q.campo(QStringLiteral("CODMOD_TCE")).nulo())
                e.campos.insert(QStringLiteral("tipoModaLicitacao"), numerico(t("CODMOD_TCE")));
            esperados << e;
        }
    }
    comparaElementos(m.mes, QStringLiteral("Empenho"), esperados, m.elementos(QStringLiteral("Empenho")), chaveEmpenho,
                     [](const Elemento& a) { return numero(a[QStringLiteral("numeroEmpenho")]); });
}

inline void Conciliador::confereLiquidacoesEPagamentos(const Mes& m)
{
    Leitura q(m_c,
        QStringLiteral("SELECT S.PKEMP, S.NUMSUB, S.TIPO, S.VADEM, A.NEMPG, EXTRACT(YEAR FROM A.DATAE) AS ANO_EMP, "
                       "(SELECT LIST(P.ORDPGSEQ || ':' || O.VALOR) FROM SUBORD O JOIN ORDPAG P ON P.ORDPG = O.ORDPG "
                       " WHERE O.PKEMP = S.PKEMP AND O.NUMSUB = S.NUMSUB) AS ORDENS "
                       "FROM DESSUB S JOIN DESPES A ON A.PKEMP = S.PKEMP "
                       "WHERE S.TIPO IN ('L', 'P') AND S.DATAE BETWEEN '%1' AND '%2' AND A.EMPRESA IN %3 "
                       // booked by the journal on the movement's day
                       "AND EXISTS (SELECT 1 FROM CONDIA_TCE L WHERE L.PKEMP = S.PKEMP AND L.DATAE = S.DATAE "
                       "  AND L.SEQ_TELMIR IS NOT NULL AND IIF(S.TIPO = 'L', L.NUMLIQ, L.ORDPGSEQ) IS NOT NULL "
                       "  AND (S.TIPO = 'P' OR L.NUMLIQ = S.NUMSUB)) "
                       "ORDER BY S.PKEMP, S.NUMSUB")
            .arg(inicioDe(m.mes), fimDe(m.mes), entidades()));
    QMap<int, qint64> pagos;
    QMap<int, QMap<int, qint64>> porOrdem; // commitment, order number: its share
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
                porOrdem[nempg][o.section(QLatin1Char(':'), 0, 0).trimmed().toInt()] +=
                    centavos(o.section(QLatin1Char(':'), 1, 1));
            continue;
        }
        const int numsub = q.campo(QStringLiteral("NUMSUB")).inteiro();
        const QString tipo = anterior ? QStringLiteral("LiquidacaoRP") : QStringLiteral("LiquidacaoEmpenho");
        qint64 noArquivo = 0;
        for (const Item& i : m.itens)
            if (i.tipo == tipo && i.natureza == 2 && inteiro(numero(i.campo(QStringLiteral("numeroEmpenho")))) == nempg
                && inteiro(numero(i.campo(QStringLiteral("numeroDocuLiquidacao")))) == numsub)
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
        QMap<int, qint64> ordensNoArquivo;
        for (const Item& i : m.itens)
            if (i.tipo == tipo && i.natureza == 2
                && inteiro(numero(i.campo(QStringLiteral("numeroEmpenho")))) == it.key()) {
                noArquivo += i.valor;
                ordensNoArquivo[inteiro(numero(i.campo(QStringLiteral("numeroDocuPagamento"))))] += i.valor;
            }
        if (noArquivo != it.value())
            falha(m.mes, QStringLiteral("pagamentos do empenho %1 (%2): %3 no arquivo")
                             .arg(it.key())
                             .arg(reais(it.value()), reais(noArquivo)));
        const QMap<int, qint64> ordens = porOrdem.value(it.key());
        if (!ordens.isEmpty() && ordensNoArquivo != ordens) {
            const auto mostraOrdens = [](const QMap<int, qint64>& o) {
                QStringList l;
                for (auto i = o.cbegin(); i != o.cend(); ++i)
                    l << QStringLiteral("%1: %2").arg(i.key()).arg(reais(i.value()));
                return l.join(QStringLiteral(", "));
            };
            falha(m.mes, QStringLiteral("pagamentos do empenho %1 por ordem: %2 no banco, %3 no arquivo")
                             .arg(it.key())
                             .arg(mostraOrdens(ordens), mostraOrdens(ordensNoArquivo)));
        }
    }
}

// ---------------------------------------------------------------------------
// Withholdings
// ---------------------------------------------------------------------------

inline void Conciliador::confereRetencoes(const Mes& m)
{
    QMap<QString, Esperado> doAno, deRestos; // by key, the amounts summed
    if (m.mes <= 12) {
        Leitura q(m_c, 
            QStringLiteral(
                "SELECT R.ID, R.VAREC, A.NEMPG, A.CODIF, EXTRACT(YEAR FROM A.DATAE) AS ANO_EMP, A.BALCO_DEBITO, "
                "B.CODLO, B.EXTRA, B.RPROC, B.BALCO, W.NOMRE, "
                "(SELECT COUNT(*) FROM DESFOR F WHERE F.CODIF = A.CODIF) AS FORNECEDOR, "
                // the payment reached through an order ORDPAG holds
                "(SELECT COUNT(*) FROM SUBORD O JOIN ORDPAG P ON P.ORDPG = O.ORDPG "
                " WHERE O.PKEMP = R.PKEMP AND O.NUMSUB = R.NUMSUB) AS ORDENS, "
                "L.NUMSUB AS LIQUIDACAO, L.NUMSUBA AS DESFEITA, L.VADEM AS VALOR_LIQUIDACAO "
                "FROM RECEIT R JOIN DESPES A ON A.PKEMP = R.PKEMP JOIN DESDIS B ON B.FICHA = A.FICHA "
                "LEFT JOIN RECDIS D ON D.FICHA = R.FICHA LEFT JOIN RECTAB W ON W.CODRE = D.CODRE "
                "LEFT JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB "
                "LEFT JOIN DESSUB L ON L.PKEMP = S.PKEMP AND L.NUMSUB = S.NUMLIQ AND L.TIPO = 'L' "
                "WHERE R.PKEMP IS NOT NULL AND R.DTLAN BETWEEN '%1' AND '%2' AND B.EMPRESA IN %3")
                .arg(inicioDe(m.mes), fimDe(m.mes), entidades()));
        for (q.primeiro(); !q.eof(); q.proximo()) {
            const auto t = [&q](const char* c) { return q.campo(QString::fromLatin1(c)).texto().trimmed(); };
            const int id = q.campo(QStringLiteral("ID")).inteiro();
            const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
            const qint64 v = centavos(q.campo(QStringLiteral("VAREC")));
            const bool doExercicio = t("EXTRA") == QStringLiteral("N");
            const bool resto = t("EXTRA") == QStringLiteral("S") && t("BALCO").startsWith(QStringLiteral("3211"))
                               && (t("RPROC") == QStringLiteral("N") || t("RPROC") == QStringLiteral("S"));
            if (v == 0 || (!doExercicio && !resto))
                continue;
            const QString retencao = QStringLiteral("retenção %1 do empenho %2 (%3)").arg(id).arg(nempg).arg(reais(v));
            QString porque;
            if (v < 0)
                porque = QStringLiteral("negativa");
            else if (q.campo(QStringLiteral("ORDENS")).inteiro() == 0)
                porque = QStringLiteral("pagamento sem ordem de pagamento cadastrada");
            else if (q.campo(QStringLiteral("NOMRE")).nulo())
                porque = QStringLiteral("receita inexistente");
            else if (q.campo(QStringLiteral("FORNECEDOR")).inteiro() == 0)
                porque = QStringLiteral("fornecedor inexistente");
            if (!porque.isEmpty()) {
                if (!m.nomeia({id, nempg}))
                    falha(m.mes, retencao + QStringLiteral(": ") + porque + QStringLiteral(", sem linha de erro"));
                continue;
            }
            const QString documento = centavos(q.campo(QStringLiteral("VALOR_LIQUIDACAO"))) < 0
                                          ? t("DESFEITA")
                                          : t("LIQUIDACAO");
            const QString tipo = tipoRetencao(q.campo(QStringLiteral("NOMRE")).texto());
            const QString ano = t("ANO_EMP");
            const QString chaveFraca = numero(t("CODLO")) + QLatin1Char('/') + (resto ? ano + QLatin1Char('/') : QString()) +
                                       QString::number(nempg);
            const QString chave = chaveFraca + QLatin1Char('/') + numero(documento) + QLatin1Char('/') + tipo;
            Esperado& e = (resto ? deRestos : doAno)[chave];
            if (e.chave.isEmpty()) {
                e.chave = chave;
                e.chaveFraca = chaveFraca;
                e.descricao = QStringLiteral("%1 do empenho %2, documento %3, tipo %4")
                                  .arg(t("CODLO"), resto ? ano + QLatin1Char('/') + QString::number(nempg)
                                                         : QString::number(nempg),
                                       numero(documento), tipo);
                e.campos = {
                    {QStringLiteral("codigoUnidOrcamentaria"), numerico(t("CODLO"))},
                    {QStringLiteral("numeroEmpenho"), numerico(QString::number(nempg))},
                    {QStringLiteral("numeroDocuLiquOuPagamento"), numerico(documento)},
                    {QStringLiteral("tipoRetencao"), exato(tipo)},
                    {QStringLiteral("tipoOrigRetencao"), exato(QStringLiteral("1"))},
                    {QStringLiteral("valorRetencao"), dinheiro(0)},
                };
                if (resto) {
                    e.campos.insert(QStringLiteral("anoEmisRp"), exato(ano));
                    e.campos.insert(QStringLiteral("tipoRestPagar"),
                                    exato(t("RPROC") == QStringLiteral("S")                  ? QStringLiteral("1")
                                          : t("BALCO_DEBITO").startsWith(QLatin1Char('2')) ? QStringLiteral("3")
                                                                                          : QStringLiteral("2")));
                }
            }
            e.campos[QStringLiteral("valorRetencao")] =
                dinheiro(e.campos[QStringLiteral("valorRetencao")].valor.toLongLong() + v);
        }
    }
    const auto chaveFraca = [](const QString& comAno) {
        return [comAno](const Elemento& a) {
            return numero(a[QStringLiteral("codigoUnidOrcamentaria")]) + QLatin1Char('/') +
                   (comAno.isEmpty() ? QString() : a[comAno] + QLatin1Char('/')) + numero(a[QStringLiteral("numeroEmpenho")]);
        };
    };
    const auto chave = [&chaveFraca](const QString& comAno) {
        return [fraca = chaveFraca(comAno)](const Elemento& a) {
            return fraca(a) + QLatin1Char('/') + numero(a[QStringLiteral("numeroDocuLiquOuPagamento")]) +
                   QLatin1Char('/') + a[QStringLiteral("tipoRetencao")];
        };
    };
    comparaElementos(m.mes, QStringLiteral("Retencao"), doAno.values(), m.elementos(QStringLiteral("Retencao")),
                     chave(QString()), chaveFraca(QString()));
    comparaElementos(m.mes, QStringLiteral("RetencaoRP"), deRestos.values(), m.elementos(QStringLiteral("RetencaoRP")),
                     chave(QStringLiteral("anoEmisRp")), chaveFraca(QStringLiteral("anoEmisRp")));
}

// ---------------------------------------------------------------------------
// Carried-over payables
// ---------------------------------------------------------------------------

inline void Conciliador::confereRestos(const Mes& m)
{
    QList<Esperado> esperados;
    if (m.mes == 1 || m.mes == 13) {
        const bool janeiro = m.mes == 1;
        const QString fimDoAno = QStringLiteral("%1-12-31").arg(exercicio);
        const QString inicioDoAno = QStringLiteral("%1-01-01").arg(exercicio);
        const QString soma = QStringLiteral("COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S WHERE S.PKEMP = A.PKEMP "
                                            "AND S.TIPO = '%1' AND S.DATAE %2 '%3'), 0)");
        Leitura q(m_c, 
            QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.CODIF, A.DATAE, A.VADEM, COALESCE(A.TPEM_RESTO, A.TPEM) AS TPEM, "
                           "A.TPEM AS TPEM_EMPENHO, %1 AS UNIDADE, %2 AS CATEC, A.BALCO_DEBITO, B.EXTRA, B.RPROC, B.BALCO, "
                           "F.CODIF AS FORNECEDOR, F.INSMF, F.CODTIP, "
                           "%3 AS LIQUIDADO_ANTES, %4 AS ANULADO, %5 AS LIQUIDADO, %6 AS PAGO, "
                           "(SELECT COUNT(*) FROM DESSUB S WHERE S.PKEMP = A.PKEMP AND S.TIPO = 'L' "
                           " AND S.DATAE BETWEEN '%7' AND '%8') AS LIQUIDACOES_NO_ANO "
                           "FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR F ON F.CODIF = A.CODIF "
                           "WHERE B.EMPRESA IN %9 AND ")
                    .arg(janeiro ? QStringLiteral("A.CODLO_ANT") : QStringLiteral("COALESCE(A.CODLO_ANT, B.CODLO)"),
                         janeiro ? QStringLiteral("A.CATEC_ANT") : QStringLiteral("COALESCE(A.CATEC, B.CATEC, A.CATEC_ANT)"),
                         soma.arg(QStringLiteral("L"), QStringLiteral("<"), inicioDoAno),
                         soma.arg(QStringLiteral("A"), QStringLiteral("<="), fimDoAno),
                         soma.arg(QStringLiteral("L"), QStringLiteral("<="), fimDoAno),
                         soma.arg(QStringLiteral("P"), QStringLiteral("<="), fimDoAno), inicioDoAno, fimDoAno)
                    .arg(entidades()) +
            (janeiro ? QStringLiteral("A.DATAE < '%1' AND B.BALCO LIKE '3211%'").arg(inicioDoAno)
                     : QStringLiteral("A.DATAE <= '%1'").arg(fimDoAno)));
        for (q.primeiro(); !q.eof(); q.proximo()) {
            const auto t = [&q](const char* c) { return q.campo(QString::fromLatin1(c)).texto().trimmed(); };
            const auto c = [&q](const char* col) { return centavos(q.campo(QString::fromLatin1(col))); };
            const QDate data = q.campo(QStringLiteral("DATAE")).data();
            const bool dividaPassiva = t("BALCO_DEBITO").startsWith(QLatin1Char('2'));
            // the payable's legs: kind and amount
            QList<std::pair<QString, qint64>> pernas;
            if (janeiro) {
                if (t("RPROC") == QStringLiteral("S"))
                    pernas.append({QStringLiteral("1"), c("VADEM")});
                else if (t("RPROC") == QStringLiteral("N") && (!dividaPassiva || data.year() >= 2013)) {
                    const qint64 saldo = c("VADEM") - c("LIQUIDADO_ANTES");
                    if (saldo != 0)
                        pernas.append({dividaPassiva ? QStringLiteral("3") : QStringLiteral("2"), saldo});
                }
            } else {
                const qint64 processado = c("LIQUIDADO") - c("PAGO");
                const qint64 naoProcessado = c("VADEM") + c("ANULADO") - c("LIQUIDADO");
                const bool liquidadoNoAno = q.campo(QStringLiteral("LIQUIDACOES_NO_ANO")).inteiro() > 0;
                const bool fichaDeRestos = t("BALCO").startsWith(QStringLiteral("3211"));
                if (processado > 0 && liquidadoNoAno
                    && ((t("EXTRA") == QStringLiteral("N") && t("TPEM_EMPENHO") != QStringLiteral("EX")) || fichaDeRestos))
                    pernas.append({QStringLiteral("1"), processado});
                if (naoProcessado > 0 && t("EXTRA") == QStringLiteral("N"))
                    pernas.append({dividaPassiva ? QStringLiteral("3") : QStringLiteral("2"), naoProcessado});
            }
            const int nempg = q.campo(QStringLiteral("NEMPG")).inteiro();
            const int codif = q.campo(QStringLiteral("CODIF")).inteiro();
            const QString catec = t("CATEC");
            const bool dispensado = credorDispensado(catec.mid(0, 1), catec.mid(2, 1), catec.mid(7, 2), true);
            const bool unidadeInvalida = t("UNIDADE").startsWith(QStringLiteral("99"));
            const bool semFornecedor = q.campo(QStringLiteral("FORNECEDOR")).nulo();
            for (const auto& [tipo, valor] : pernas) {
                Esperado e;
                e.chaveFraca = QString::number(data.year()) + QLatin1Char('/') + QString::number(nempg);
                e.chave = e.chaveFraca + QLatin1Char('/') + tipo;
                e.descricao = QStringLiteral("%1/%2 tipo %3 (%4)").arg(data.year()).arg(nempg).arg(tipo, reais(valor));
                if (semFornecedor || valor < 0) {
                    e.podeFaltar = m.nomeia({nempg, codif});
                    if (!e.podeFaltar)
                        falha(m.mes, QStringLiteral("resto a pagar %1: %2 sem linha de erro")
                                         .arg(e.descricao, semFornecedor ? QStringLiteral("fornecedor inexistente")
                                                                         : QStringLiteral("valor negativo")));
                }
                e.campos = {
                    {QStringLiteral("codigoUnidOrcamentaria"), numerico(t("UNIDADE"))},
                    {QStringLiteral("anoEmisEmpenho"), exato(QString::number(data.year()))},
                    {QStringLiteral("numeroRp"), numerico(QString::number(nempg))},
                    {QStringLiteral("dataEmisRp"), exato(data.toString(Qt::ISODate))},
                    {QStringLiteral("cpfCnpjCredor"),
                     exato(unidadeInvalida ? QString() : credorDoEmpenho(dispensado, t("CODTIP"), t("INSMF")))},
                    {QStringLiteral("tipoEmpenho"), exato(tipoEmpenho(t("TPEM"), true))},
                    {QStringLiteral("valorEmpenho"), dinheiro(std::llabs(valor))},
                    {QStringLiteral("tipoRestPagar"), exato(tipo)},
                };
                esperados << e;
            }
        }
    }
    comparaElementos(
        m.mes, QStringLiteral("RestosApagar"), esperados, m.elementos(QStringLiteral("RestosApagar")),
        [](const Elemento& a) {
            return a[QStringLiteral("anoEmisEmpenho")] + QLatin1Char('/') + numero(a[QStringLiteral("numeroRp")]) +
                   QLatin1Char('/') + a[QStringLiteral("tipoRestPagar")];
        },
        [](const Elemento& a) {
            return a[QStringLiteral("anoEmisEmpenho")] + QLatin1Char('/') + numero(a[QStringLiteral("numeroRp")]);
        });
}

// ---------------------------------------------------------------------------
// Bank reconciliation
// ---------------------------------------------------------------------------

inline void Conciliador::confereConciliacao(const Mes& m)
{
    const auto [inicio, fim] = periodoDoMes(exercicio, m.mes);
    const QDate primeiro(fim.year(), fim.month(), 1);
    Leitura q(m_c, QStringLiteral("SELECT TRIM(I.CONTA) AS CONTA, I.GRUPO, I.NOME, I.CHEQN, I.CREDI, I.DEBIT, "
                                      "D.BANCO, D.AGENCIA, D.CLASSPI, D.BALCO "
                                      "FROM CONCILIA('%1') I JOIN DESCON D ON D.CONTA = I.CONTA "
                                      "WHERE D.EMPRESA IN %2 AND D.DT_INSERIR <= '%1' AND I.GRUPO BETWEEN 0 AND %3")
                           .arg(fim.toString(Qt::ISODate), entidades())
                           .arg(m.mes <= 12 ? 4 : 0));
    QList<Esperado> esperados;
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const auto t = [&q](const char* c) { return q.campo(QString::fromLatin1(c)).texto().trimmed(); };
        const QString conta = t("CONTA");
        const int grupo = q.campo(QStringLiteral("GRUPO")).inteiro();
        const qint64 v = centavos(q.campo(QStringLiteral("CREDI"))) + centavos(q.campo(QStringLiteral("DEBIT")));
        const bool caixa = t("BALCO").startsWith(QStringLiteral("3111"));
        static const QStringList tipos{"1", "2", "5", "3", "4"};
        Esperado e;
        e.chaveFraca = numero(caixa ? QString() : conta) + QLatin1Char('/') + QString::number(std::llabs(v));
        e.chave = e.chaveFraca + QLatin1Char('/') + tipos.value(grupo) + QLatin1Char('/') + numero(t("CHEQN"));
        e.descricao = QStringLiteral("da conta %1, grupo %2 (%3)").arg(conta).arg(grupo).arg(reais(v));
        e.campos = {
            {QStringLiteral("codigoBanco"), numerico(caixa ? QString() : t("BANCO"))},
            {QStringLiteral("codigoAgencia"), numerico(caixa ? QString() : somenteDigitos(t("AGENCIA")).left(4))},
            {QStringLiteral("numeroContBancaria"), numerico(caixa ? QString() : conta)},
            {QStringLiteral("tipoContBancaria"),
             exato(caixa ? QStringLiteral("0") : t("CLASSPI").isEmpty() ? QStringLiteral("X") : t("CLASSPI"))},
            {QStringLiteral("tipoConcBancaria"), exato(tipos.value(grupo))},
            {QStringLiteral("descricaoSobrValoConciliado"), textual(t("NOME"))},
            {QStringLiteral("dataFatoConciliado"), exato((grupo == 0 ? fim : primeiro).toString(Qt::ISODate))},
            {QStringLiteral("numeroChequedocumento"), numerico(t("CHEQN"))},
            {QStringLiteral("numeroDocDebiAutomatico"), exato(QStringLiteral("00000000000"))},
            {QStringLiteral("valorConciliado"), dinheiro(std::llabs(v))},
        };
        // the amount as a number of its own, with a point or a comma
        const QRegularExpression quantia(QStringLiteral("(?<![\\d.,])%1[.,]%2(?!\\d)")
                                             .arg(std::llabs(v) / 100)
                                             .arg(std::llabs(v) % 100, 2, 10, QLatin1Char('0')));
        if (v < 0
            && std::none_of(m.erros.cbegin(), m.erros.cend(), [&](const Erro& r) { return r.texto.contains(quantia); }))
            falha(m.mes, QStringLiteral("item de conciliação %1: valor negativo sem linha de erro").arg(e.descricao));
        esperados << e;
    }
    comparaElementos(
        m.mes, QStringLiteral("ConciliacaoBancaria"), esperados, m.elementos(QStringLiteral("ConciliacaoBancaria")),
        [](const Elemento& a) {
            return numero(a[QStringLiteral("numeroContBancaria")]) + QLatin1Char('/') +
                   QString::number(centavos(a[QStringLiteral("valorConciliado")])) + QLatin1Char('/') +
                   a[QStringLiteral("tipoConcBancaria")] + QLatin1Char('/') +
                   numero(a[QStringLiteral("numeroChequedocumento")]);
        },
        [](const Elemento& a) {
            return numero(a[QStringLiteral("numeroContBancaria")]) + QLatin1Char('/') +
                   QString::number(centavos(a[QStringLiteral("valorConciliado")]));
        });
}

// ---------------------------------------------------------------------------
// Registrations
// ---------------------------------------------------------------------------

inline void Conciliador::confereCadastros(const Mes& m)
{
    struct Cadastro {
        QString tipo;
        QString chaveDoArquivo; // the element's value that identifies it
        QString sql;            // the key, the registration date, then the values by element name
        std::function<void(const Query&, Esperado&)> valores;
    };
    const auto t = [](const Query& q, const char* c) { return q.campo(QString::fromLatin1(c)).texto().trimmed(); };
    const QString inicio = inicioDe(qMin(m.mes, 12));
    // a commitment's movements of a kind up to the month's start
    const auto movimento = [&inicio](const QString& tipo) {
        return QStringLiteral("COALESCE((SELECT SUM(S.VADEM) FROM DESSUB S WHERE S.PKEMP = A.PKEMP AND S.TIPO = '%1' "
                              "AND S.DATAE <= '%2'), 0)")
            .arg(tipo, inicio);
    };
    const QList<Cadastro> cadastros{
        {QStringLiteral("Programa"), QStringLiteral("codigoPrograma"),
         QStringLiteral("SELECT A.PROGRAMA, A.DT_INSERIR, A.NOME, B.OBJETIVOS FROM TABPROGRAMA A "
                        "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA"),
         [&](const Query& q, Esperado& e) {
             const QString objetivos = t(q, "OBJETIVOS");
             e.campos = {{QStringLiteral("codigoPrograma"), numerico(t(q, "PROGRAMA"))},
                         {QStringLiteral("denominacaoPrograma"), textual(t(q, "NOME"))},
                         {QStringLiteral("descricaoObjePrograma"),
                          textual(objetivos.isEmpty() ? QStringLiteral("NADA INFORMADO") : objetivos)}};
         }},
        {QStringLiteral("Acao"), QStringLiteral("codigoAcao"),
         QStringLiteral("SELECT PROJATIV, DT_INSERIR, NOME, TIPO FROM TABPROJATIV"),
         [&](const Query& q, Esperado& e) {
             static const QMap<QString, QString> tipos{{"1", "1"}, {"2", "2"}, {"3", "0"}, {"4", "0"}};
             const QString tipo = tipos.value(t(q, "TIPO"));
             // a type the layout has no code for goes empty, logged
             if (tipo.isEmpty() && !m.nomeia({t(q, "PROJATIV").toLongLong()}))
                 falha(m.mes, QStringLiteral("Acao %1: tipo %2 sem código no leiaute, sem linha de erro")
                                  .arg(t(q, "PROJATIV"), t(q, "TIPO")));
             e.campos = {{QStringLiteral("codigoAcao"), numerico(t(q, "PROJATIV"))},
                         {QStringLiteral("denominacaoAcao"), textual(t(q, "NOME"))},
                         {QStringLiteral("tipoAcao"), exato(tipo)}};
         }},
        {QStringLiteral("UnidadeOrcamentaria"), QStringLiteral("codigoUnidOrcamentaria"),
         // the budget's units, the commitments', the payables' open at the
         // month's start and, in January, the entities' own
         QStringLiteral("SELECT X.CODLO, T.DT_INSERIR, T.NOME FROM ("
                        "SELECT U.CODLO FROM TABUNIDADE U JOIN DESDIS D ON D.CODLO = U.CODLO "
                        " JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA WHERE D.EXTRA = 'N' "
                        "UNION SELECT A.CODLO_ANT FROM DESPES A JOIN TABUNIDADE U ON U.CODLO = A.CODLO_ANT "
                        " JOIN DESDIS D ON D.FICHA = A.FICHA JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                        // still payable at the start: liquidated and not paid,
                        // or not liquidated
                        "UNION SELECT A.CODLO_ANT FROM DESPES A JOIN DESDIS D ON D.FICHA = A.FICHA "
                        " WHERE D.BALCO LIKE '3211%' AND A.DATAE <= '%1' AND A.VADEM > 0 AND ("
                        " %2 - %3 <> 0 OR A.VADEM + %4 - %2 <> 0) ")
                 .arg(inicio, movimento(QStringLiteral("L")), movimento(QStringLiteral("P")),
                      movimento(QStringLiteral("A"))) +
             (m.mes == 1
                  ? QStringLiteral("UNION SELECT U.CODLO FROM TABEMPRESA E JOIN TABUNIDADE U ON U.CODLO = E.CODLO_TCE ")
                  : QString()) +
             QStringLiteral(") X LEFT JOIN TABUNIDADE T ON T.CODLO = X.CODLO WHERE COALESCE(X.CODLO, '') <> ''"),
         [&](const Query& q, Esperado& e) {
             const QString nome = q.campo(QStringLiteral("NOME")).texto().left(60);
             e.campos = {{QStringLiteral("codigoUnidOrcamentaria"), numerico(t(q, "CODLO"))},
                         {QStringLiteral("nomeUnidOrcamentaria"),
                          textual(nome.trimmed().isEmpty() ? QStringLiteral("UNIDADE ORÇAMENTARIA") : nome)}};
         }},
        {QStringLiteral("Decreto"), QStringLiteral("numeroDecreto/numero"),
         QStringLiteral("SELECT D.DECRETONUM, D.DTLAN, COALESCE(D.LEI, (SELECT FIRST 1 LEI FROM PARAMORC)) AS LEI, "
                        "D.DATAPUB FROM CADDECRETO D"),
         [&](const Query& q, Esperado& e) {
             e.campos = {{QStringLiteral("numeroDecreto/numero"), numerico(t(q, "DECRETONUM"))},
                         {QStringLiteral("numeroDecreto/ano"), exato(QString::number(exercicio))},
                         {QStringLiteral("numeroLeiQueAutorizou/numero"), numerico(t(q, "LEI"))},
                         {QStringLiteral("numeroLeiQueAutorizou/ano"), exato(QString::number(exercicio))},
                         {QStringLiteral("dataDecreto"), exato(dataIso(q.campo(QStringLiteral("DTLAN"))))},
                         {QStringLiteral("dataPublDecreto"), exato(dataIso(q.campo(QStringLiteral("DATAPUB"))))},
                         {QStringLiteral("tipoPublicacao"), exato(QStringLiteral("1"))}};
         }},
        {QStringLiteral("CadastroContaBancaria"), QStringLiteral("numeroContBancaria"),
         QStringLiteral("SELECT CONTA, DT_INSERIR, BANCO, AGENCIA, CLASSPI, RECUR, TIPO FROM DESCON "
                        "WHERE BALCO_TCE NOT LIKE '111110100%' AND EMPRESA IN ") +
             entidades() +
             // the cash row: in January, and in a month a cash account was
             // inserted in
             QStringLiteral(" UNION ALL SELECT '0', CAST('%2' AS DATE), '000', '000000', '0', 'CONTA CAIXA', 'CM' "
                            "FROM RDB$DATABASE WHERE %1 = 1 OR EXISTS (SELECT 1 FROM DESCON "
                            "WHERE BALCO_TCE LIKE '111110100%' AND DT_INSERIR BETWEEN '%2' AND '%3')")
                 .arg(m.mes)
                 .arg(inicio, fimDe(qMin(m.mes, 12))),
         [&](const Query& q, Esperado& e) {
             static const QMap<QString, QString> destinos{{"CM", "1"},  {"FU", "3"},  {"FA", "3"},  {"QE", "5"},
                                                          {"CE", "9"},  {"CS", "10"}, {"ED", "12"}, {"EA", "12"},
                                                          {"SD", "13"}, {"SA", "13"}};
             e.campos = {{QStringLiteral("codigoBanco"), numerico(t(q, "BANCO"))},
                         {QStringLiteral("codigoAgencia"), numerico(somenteDigitos(t(q, "AGENCIA")).left(4))},
                         {QStringLiteral("numeroContBancaria"), numerico(t(q, "CONTA"))},
                         {QStringLiteral("tipoContBancaria"), exato(t(q, "CLASSPI"))},
                         {QStringLiteral("descricaoContBancaria"), textual(t(q, "RECUR"))},
                         {QStringLiteral("tipoDestRecursos"), exato(destinos.value(t(q, "TIPO"), QStringLiteral("1")))}};
         }},
    };
    for (const Cadastro& cad : cadastros) {
        QList<Esperado> esperados;
        if (m.mes <= 12) {
            Leitura q(m_c, cad.sql);
            for (q.primeiro(); !q.eof(); q.proximo()) {
                // the decrees go by their own date, the others by their
                // registration date
                const Valor data = q.campo(1);
                const bool doMes = cad.tipo == QStringLiteral("Decreto")
                                       ? !data.nulo() && data.data().year() == exercicio && data.data().month() == m.mes
                                       : mesDoCadastro(data) == m.mes;
                if (!doMes)
                    continue;
                Esperado e;
                cad.valores(q, e);
                e.chave = e.chaveFraca = numero(e.campos.value(cad.chaveDoArquivo).valor);
                e.descricao = q.campo(0).texto().trimmed();
                esperados << e;
            }
        }
        comparaElementos(m.mes, cad.tipo, esperados, m.elementos(cad.tipo),
                         [&cad](const Elemento& a) { return numero(a[cad.chaveDoArquivo]); },
                         [&cad](const Elemento& a) { return numero(a[cad.chaveDoArquivo]); });
    }
}

// ---------------------------------------------------------------------------
// Suppliers
// ---------------------------------------------------------------------------

/// A supplier's identity in the files: its document, or its name when it
/// goes without one.
inline QString chaveFornecedor(const QString& documento, const QString& nome)
{
    return documento == quatorzeZeros || documento.isEmpty() ? QStringLiteral("nome ") + simples(nome) : documento;
}

/// The suppliers the unit's data names up to month mes (its commitments up
/// to the month's end, its journal lines of the month, January's payroll),
/// each once by its identity, the lowest code of those sharing one.
inline QList<Esperado> Conciliador::fornecedoresDoMes(int mes)
{
    const QString pessoal =
        QStringLiteral("((X.CATEGORIA = '3' AND X.GRUPO = '1' AND X.ELEMENTO IN ('01', '03', '04', '05', '10', '11', '16', "
                       "'92')) OR (X.CATEGORIA = '3' AND X.GRUPO = '3' AND X.ELEMENTO IN ('18', '46', '48')) "
                       "OR (SUBSTRING(X.CATEC_ANT FROM 1 FOR 1) = '3' AND SUBSTRING(X.CATEC_ANT FROM 3 FOR 1) = '1' "
                       "AND SUBSTRING(X.CATEC_ANT FROM 8 FOR 2) IN ('01', '03', '04', '05', '10', '11', '16', '92')) "
                       "OR (SUBSTRING(X.CATEC_ANT FROM 1 FOR 1) = '3' AND SUBSTRING(X.CATEC_ANT FROM 3 FOR 1) = '3' "
                       "AND SUBSTRING(X.CATEC_ANT FROM 8 FOR 2) IN ('18', '46', '48')))");
    Leitura q(m_c,
        QStringLiteral("SELECT F.CODIF, F.INSMF, F.NOME, F.ENDER, F.NUMERO, F.BAIRRO, F.CEP, F.TELEF, "
                       "COALESCE(F.CEPCI, (SELECT FIRST 1 CID FROM CADCLI)) AS CIDADE, "
                       "COALESCE(F.UF, (SELECT FIRST 1 EST FROM CADCLI)) AS UF FROM DESFOR F WHERE F.CODIF IN ("
                       "SELECT P.CODIF FROM DESPES P JOIN DESDIS D ON D.FICHA = P.FICHA JOIN DESFOR G ON G.CODIF = P.CODIF "
                       "WHERE P.DATAE <= '%2' AND (D.EXTRA = 'N' OR D.BALCO LIKE '3211%') AND P.VADEM <> 0 "
                       "AND D.EMPRESA IN %3 AND (G.CODTIP IN ('01', '02') OR NOT EXISTS (SELECT 1 FROM DESPES X "
                       "JOIN DESDIS Y ON Y.FICHA = X.FICHA WHERE X.VADEM <> 0 AND (Y.EXTRA = 'N' OR Y.BALCO LIKE '3211%') "
                       "AND %4)) "
                       "UNION SELECT G.CODIF FROM DESFOR G JOIN CONDIA_TCE L ON L.FORN_IDENT = G.MIRTEK_NUMERO "
                       "WHERE L.DATAE BETWEEN '%1' AND '%2' AND COALESCE(G.INSMF, '') <> '' AND L.UG IN %3) "
                       "ORDER BY F.CODIF")
            .arg(inicioDe(mes), fimDe(mes), entidades(), pessoal));
    QList<Esperado> r;
    QSet<QString> vistos;
    const auto acrescenta = [&](Esperado e) {
        if (!vistos.contains(e.chave)) {
            vistos.insert(e.chave);
            r << e;
        }
    };
    if (mes == 1) {
        Leitura folha(m_c, QStringLiteral("SELECT E.ENDERECO, E.BAIRRO, E.CEP, E.FONE, C.CID, C.EST FROM TABEMPRESA E, "
                                              "CADCLI C WHERE E.EMPRESA = %1")
                                   .arg(m_u.empresa));
        const auto t = [&folha](const char* c) { return folha.campo(QString::fromLatin1(c)).texto().trimmed(); };
        const QString cep = somenteDigitos(t("CEP"));
        Esperado e;
        e.chave = e.chaveFraca = chaveFornecedor(quatorzeZeros, QStringLiteral("FOLHA DE PAGAMENTO"));
        e.descricao = QStringLiteral("FOLHA DE PAGAMENTO");
        e.campos = {{QStringLiteral("cpfCnpjCredor"), exato(quatorzeZeros)},
                    {QStringLiteral("nomeDenoOuRazaJuridica"), textual(QStringLiteral("FOLHA DE PAGAMENTO"))},
                    {QStringLiteral("endereco"),
                     textual(t("ENDERECO").isEmpty() ? QStringLiteral("SEM ENDERECO") : t("ENDERECO"))},
                    {QStringLiteral("numero"), numerico(QStringLiteral("0"))},
                    {QStringLiteral("bairro"), textual(t("BAIRRO").isEmpty() ? QStringLiteral("SEM BAIRRO") : t("BAIRRO"))},
                    {QStringLiteral("numeroCep"), exato(cep.isEmpty() ? QStringLiteral("00000000") : cep)},
                    {QStringLiteral("telefone"), textual(t("FONE").isEmpty() ? QStringLiteral("0000-0000") : t("FONE"))},
                    {QStringLiteral("tipoCredor"), exato(QStringLiteral("3"))},
                    {QStringLiteral("siglaUf"), exato(t("EST"))},
                    {QStringLiteral("municipio"), textual(t("CID"))}};
        acrescenta(e);
    }
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const auto t = [&q](const char* c) { return q.campo(QString::fromLatin1(c)).texto().trimmed(); };
        const auto ouNaoInformado = [](const QString& v) { return v.isEmpty() ? QStringLiteral("NAO INFORMADO") : v; };
        const QString insmf = t("INSMF");
        const QString documento = documentoEnviado(insmf);
        const QString cep = somenteDigitos(t("CEP"));
        Esperado e;
        e.chave = e.chaveFraca = chaveFornecedor(documento, t("NOME"));
        e.descricao = QStringLiteral("%1 (%2)").arg(t("CODIF"), t("NOME"));
        e.campos = {
            {QStringLiteral("cpfCnpjCredor"), exato(documento)},
            {QStringLiteral("nomeDenoOuRazaJuridica"), textual(t("NOME"))},
            {QStringLiteral("endereco"), textual(ouNaoInformado(t("ENDER")))},
            {QStringLiteral("numero"), numerico(t("NUMERO"))},
            {QStringLiteral("bairro"), textual(ouNaoInformado(t("BAIRRO")))},
            {QStringLiteral("numeroCep"), exato(cep.isEmpty() ? QStringLiteral("00000000") : cep)},
            {QStringLiteral("telefone"), textual(ouNaoInformado(t("TELEF")))},
            // a person's CPF is written with 14 characters, a CNPJ with 18
            {QStringLiteral("tipoCredor"), exato(documento == quatorzeZeros ? QStringLiteral("3")
                                                 : insmf.size() == 14      ? QStringLiteral("1")
                                                                           : QStringLiteral("2"))},
            {QStringLiteral("siglaUf"), exato(t("UF"))},
            {QStringLiteral("municipio"), textual(t("CIDADE"))},
        };
        acrescenta(e);
    }
    return r;
}

inline void Conciliador::confereFornecedores(const Mes& m)
{
    if (m.mes > 12) {
        comparaElementos(m.mes, QStringLiteral("Fornecedor"), {}, m.elementos(QStringLiteral("Fornecedor")),
                         [](const Elemento& a) { return a[QStringLiteral("cpfCnpjCredor")]; },
                         [](const Elemento& a) { return a[QStringLiteral("cpfCnpjCredor")]; });
        return;
    }
    // a January starts the year's history; a month sent again replaces what
    // its first sending sent; a month sent before any January takes in
    // January's suppliers unsent
    if (m.mes == 1) {
        m_historico->fornecedores.clear();
        m_historico->janeiroPublicado = true;
    }
    for (auto it = m_historico->fornecedores.begin(); it != m_historico->fornecedores.end();)
        it = it.value() == m.mes ? m_historico->fornecedores.erase(it) : std::next(it);
    if (!m_historico->janeiroPublicado) {
        for (const Esperado& e : fornecedoresDoMes(1))
            m_historico->fornecedores.insert(e.chave, 0);
        m_historico->janeiroPublicado = true;
    }
    QList<Esperado> esperados;
    for (const Esperado& e : fornecedoresDoMes(m.mes))
        if (!m_historico->fornecedores.contains(e.chave)) {
            esperados << e;
            m_historico->fornecedores.insert(e.chave, m.mes);
        }
    QList<Elemento> arquivo = m.elementos(QStringLiteral("Fornecedor"));
    const auto chave = [](const Elemento& a) {
        return chaveFornecedor(a[QStringLiteral("cpfCnpjCredor")], a[QStringLiteral("nomeDenoOuRazaJuridica")]);
    };
    // one sent before is named as such
    for (auto it = arquivo.begin(); it != arquivo.end();) {
        const int antes = m_historico->fornecedores.value(chave(*it), -1);
        if (antes >= 0 && antes != m.mes) {
            falha(m.mes, QStringLiteral("Fornecedor %1 enviado de novo (já no histórico desde o mês %2)")
                             .arg(chave(*it))
                             .arg(antes));
            it = arquivo.erase(it);
        } else {
            ++it;
        }
    }
    comparaElementos(m.mes, QStringLiteral("Fornecedor"), esperados, arquivo, chave, chave);

    // the year's history holds under the month what its file sent
    QStringList enviados, guardados;
    for (const Elemento& a : m.elementos(QStringLiteral("Fornecedor")))
        enviados << chave(a);
    Leitura q(m_c, QStringLiteral("SELECT CPFCNPJ, NOME, TIPO FROM TELMIR_FORNECEDOR WHERE REF = '%1.%2'")
                       .arg(m.mes, 2, 10, QLatin1Char('0'))
                       .arg(exercicio));
    for (q.primeiro(); !q.eof(); q.proximo())
        guardados << chaveFornecedor(q.campo(QStringLiteral("TIPO")).texto().trimmed() == QStringLiteral("3")
                                         ? quatorzeZeros
                                         : documentoEnviado(q.campo(QStringLiteral("CPFCNPJ")).texto()),
                                     q.campo(QStringLiteral("NOME")).texto());
    enviados.sort();
    guardados.sort();
    if (enviados != guardados)
        falha(m.mes, QStringLiteral("TELMIR_FORNECEDOR do mês guarda [%1], o arquivo enviou [%2]")
                         .arg(guardados.join(QStringLiteral(", ")), enviados.join(QStringLiteral(", "))));
}

} // namespace conciliacao
