// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The monthly snapshots of suppliers and of the bank reconciliation that the
// auxiliary-registrations file reads back: TELMIR_FORNECEDOR keeps every
// supplier once, under the month it was first sent; TELMIR_CONCILIA keeps
// each month's reconciliation items, numbered by the database. Each stores
// its reference in one transaction, committed once at the end.
#include "udmgeralmondeza.h"

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "echkcnpj.h"
#include "echkcpf.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "secoesxml.h"
#include "udmxml.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using secoesxml::comecaLeitura;
using secoesxml::LinhaSecao;
using secoesxml::valorUnico;
using secoesxml::avancaBarra;
using secoesxml::empresaParametro;
using secoesxml::periodoDeJaneiro;

namespace {

const QString tipoFornecedores = QStringLiteral("FORNECEDORES");
const QString solucaoFornecedor = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");

/// The database's message on one line, for an error row.
QString mensagemDaFalha(const Excecao& e)
{
    return e.mensagem().simplified();
}

/// Runs one row's statement inside the open transaction: a row the database
/// refuses is undone alone (the engine runs every statement under a
/// savepoint of its own and undoes a failed one whole, its triggers' work
/// included) and its message returned, the transaction going on with the
/// others. The statement's text is the same for every row (or batch), so
/// it is prepared once. A lost connection fails the whole unit (thrown).
std::optional<QString> gravaLinha(Conexao& conexao, const QString& sql, const Parametros& valores)
{
    try {
        conexao.executar(sql, valores);
    } catch (const ErroBanco& e) {
        if (e.conexaoPerdida())
            throw;
        return mensagemDaFalha(e);
    } catch (const ErroConversao& e) {
        return mensagemDaFalha(e);
    }
    return std::nullopt;
}

/// The columns of a stored supplier, each the name of its parameter.
const QStringList colunasFornecedorGravado{
    QStringLiteral("CPFCNPJ"), QStringLiteral("REF"), QStringLiteral("NOME"),  QStringLiteral("ENDERECO"),
    QStringLiteral("NUMERO"),  QStringLiteral("BAIRRO"), QStringLiteral("CEP"), QStringLiteral("FONE"),
    QStringLiteral("TIPO"),    QStringLiteral("UF"),  QStringLiteral("CIDADE")};
/// The columns of a stored reconciliation item (ID 0: the insert trigger
/// numbers it).
const QStringList colunasItemConciliacao{
    QStringLiteral("ID"),       QStringLiteral("EMPRESA"),   QStringLiteral("REF"),          QStringLiteral("BANCO"),
    QStringLiteral("AGENCIA"),  QStringLiteral("CONTA"),     QStringLiteral("TIPOCONTA"),    QStringLiteral("TIPOCONCILIA"),
    QStringLiteral("DESCRICAO"), QStringLiteral("DATAFATO"), QStringLiteral("CHEQUE"),       QStringLiteral("DOC"),
    QStringLiteral("VALOR"),    QStringLiteral("SALDO")};

/// Rows of one table stored a batch at a time: one statement inserts up to
/// porLote rows (in their order), so that a server is asked once a batch
/// rather than once a row. A batch the database refuses is sent again row by
/// row, so that only the rows it refuses stay out. Each row's outcome is
/// handed to resultado once its batch is sent: no failure, or the
/// database's message. Linha holds its values in valores.
template <typename Linha>
class GravacaoEmLotes {
public:
    using Resultado = std::function<void(const Linha& linha, const std::optional<QString>& falha)>;
    static constexpr qsizetype porLote = 50;

    GravacaoEmLotes(Conexao& conexao, QString tabela, QStringList colunas, Resultado resultado)
        : m_conexao(conexao), m_tabela(std::move(tabela)), m_colunas(std::move(colunas)),
          m_resultado(std::move(resultado)),
          m_sqlLinha(QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") +
                     m_colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:") +
                     m_colunas.join(QStringLiteral(", :")) + QStringLiteral(")"))
    {
    }

    void grava(Linha linha)
    {
        m_lote.push_back(std::move(linha));
        if (qsizetype(m_lote.size()) >= porLote)
            envia();
    }

    /// Sends what waits in the batch.
    void envia()
    {
        if (m_lote.empty())
            return;
        const bool sozinha = m_lote.size() == 1;
        const std::optional<QString> falha = sozinha ? gravaLinha(m_conexao, m_sqlLinha, m_lote.front().valores)
                                                     : gravaLinha(m_conexao, sqlDoLote(qsizetype(m_lote.size())), valoresDoLote());
        const std::vector<Linha> lote = std::exchange(m_lote, {});
        for (const Linha& linha : lote)
            m_resultado(linha, falha && !sozinha ? gravaLinha(m_conexao, m_sqlLinha, linha.valores) : falha);
    }

private:
    /// One insert of n rows, each a select of its values cast to the
    /// columns' own types; the text is the same for every full batch, so it
    /// is prepared once.
    const QString& sqlDoLote(qsizetype n)
    {
        if (m_tamanhoSql != n) {
            QStringList linhas;
            for (qsizetype k = 0; k < n; ++k) {
                QStringList valores;
                for (const QString& coluna : std::as_const(m_colunas))
                    valores.append(QStringLiteral("CAST(:%1_%2 AS TYPE OF COLUMN %3.%1)").arg(coluna).arg(k).arg(m_tabela));
                linhas.append(QStringLiteral("SELECT ") + valores.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM RDB$DATABASE"));
            }
            m_sql = QStringLiteral("INSERT INTO ") + m_tabela + QStringLiteral(" (") + m_colunas.join(QStringLiteral(", ")) +
                    QStringLiteral(") ") + linhas.join(QStringLiteral(" UNION ALL "));
            m_tamanhoSql = n;
        }
        return m_sql;
    }

    Parametros valoresDoLote() const
    {
        Parametros p;
        for (std::size_t k = 0; k < m_lote.size(); ++k)
            for (const QString& coluna : m_colunas)
                p.definir(coluna + QLatin1Char('_') + QString::number(k), m_lote[k].valores.valor(coluna));
        return p;
    }

    Conexao& m_conexao;
    const QString m_tabela;
    const QStringList m_colunas;
    Resultado m_resultado;
    const QString m_sqlLinha;
    std::vector<Linha> m_lote;
    QString m_sql;
    qsizetype m_tamanhoSql = 0;
};

const QString tipoConciliacao = QStringLiteral("CONCILIAÇÃO BANCARIA");
const QString solucaoGravacao = QStringLiteral("CORRIJA O PROBLEMA INDICADO E GERE OS ARQUIVOS NOVAMENTE");

/// The columns of a supplier of the period, as both reads below give them.
const QString colunasFornecedor = QStringLiteral(
    "F.INSMF, F.NOME, F.CODIF, F.ENDER, F.NUMERO, F.BAIRRO, F.CEP, F.TELEF, "
    "COALESCE(F.CEPCI, (SELECT FIRST 1 CID FROM CADCLI)) AS CEPCI, "
    "COALESCE(F.UF, (SELECT FIRST 1 EST FROM CADCLI)) AS UF ");

/// The suppliers of the period: those of the commitments up to its end and
/// those of its journal entries, by code (the payroll, in January, is read
/// apart: consultaFolhaDoPeriodo). Which suppliers they are is found
/// first, by code alone; their columns are read after, by DESFOR's key.
/// Every column is the supplier's own (or the same for all), so the
/// suppliers' codes being distinct is their rows being distinct; and the
/// engine, which sorts every column a distinct or union pass carries, sorts
/// the codes alone there, and the rows once, for their order.
Consulta consultaFornecedoresDoPeriodo(const Execucao& execucao)
{
    // personnel expense, by the nature's columns or by the old nature text
    const QString pessoal = QStringLiteral(
        "((X.CATEGORIA = '3' AND X.GRUPO = '1' AND X.ELEMENTO IN ('01', '03', '04', '05', '10', '11', '16', '92')) "
        "OR (X.CATEGORIA = '3' AND X.GRUPO = '3' AND X.ELEMENTO IN ('18', '46', '48')) "
        "OR (SUBSTRING(X.CATEC_ANT FROM 1 FOR 1) = '3' AND SUBSTRING(X.CATEC_ANT FROM 3 FOR 1) = '1' "
        "AND SUBSTRING(X.CATEC_ANT FROM 8 FOR 2) IN ('01', '03', '04', '05', '10', '11', '16', '92')) "
        "OR (SUBSTRING(X.CATEC_ANT FROM 1 FOR 1) = '3' AND SUBSTRING(X.CATEC_ANT FROM 3 FOR 1) = '3' "
        "AND SUBSTRING(X.CATEC_ANT FROM 8 FOR 2) IN ('18', '46', '48')))");
    // the first of the suppliers sharing a document is the one stored: by
    // code, DESFOR's key
    return {QStringLiteral("SELECT ") + colunasFornecedor +
                QStringLiteral("FROM (SELECT F.CODIF FROM DESFOR F "
                               "JOIN DESPES P ON P.CODIF = F.CODIF "
                               "JOIN DESDIS ON DESDIS.FICHA = P.FICHA "
                               "WHERE P.DATAE <= :FIM "
                               "AND (DESDIS.EXTRA = 'N' OR DESDIS.BALCO STARTING WITH '3211') "
                               "AND P.VADEM <> 0 "
                               "AND (F.CODTIP IN ('01', '02') OR NOT EXISTS (SELECT 1 FROM DESPES X "
                               "JOIN DESDIS Y ON Y.FICHA = X.FICHA "
                               "WHERE X.VADEM <> 0 AND (Y.EXTRA = 'N' OR Y.BALCO STARTING WITH '3211') AND ") +
                pessoal + QStringLiteral("))") + execucao.filtroEmpresa(QStringLiteral("DESDIS.EMPRESA")) +
                QStringLiteral(" UNION SELECT F.CODIF FROM DESFOR F "
                               "JOIN CONDIA_TCE ON CONDIA_TCE.FORN_IDENT = F.MIRTEK_NUMERO "
                               "WHERE CONDIA_TCE.DATAE >= :INI AND CONDIA_TCE.DATAE <= :FIM "
                               "AND COALESCE(F.INSMF, '') <> ''") +
                execucao.filtroEmpresa(QStringLiteral("CONDIA_TCE.UG")) +
                QStringLiteral(") K JOIN DESFOR F ON F.CODIF = K.CODIF ORDER BY 3, 1"),
            execucao.parametros()};
}

/// The payroll as a supplier, in January only (none otherwise), in the
/// order of the suppliers' read, with which it is merged.
std::optional<Consulta> consultaFolhaDoPeriodo(const Execucao& execucao)
{
    if (!periodoDeJaneiro(execucao))
        return std::nullopt;
    Consulta q{QStringLiteral("SELECT DISTINCT '00.000.000/0000-00' AS INSMF, 'FOLHA DE PAGAMENTO' AS NOME, 0 AS CODIF, "
                              "COALESCE(E.ENDERECO, 'SEM ENDERECO') AS ENDER, '000' AS NUMERO, "
                              "COALESCE(E.BAIRRO, 'SEM BAIRRO') AS BAIRRO, COALESCE(E.CEP, '00000000') AS CEP, "
                              "COALESCE(E.FONE, '0000-0000') AS TELEF, C.CID AS CEPCI, C.EST AS UF "
                              "FROM CADCLI C LEFT JOIN TABEMPRESA E ON E.EMPRESA = :EMPRESA ORDER BY 3, 1"),
               {{QStringLiteral("EMPRESA"), empresaParametro(execucao.empresa)}}};
    return q;
}

/// The suppliers' columns, in the order both reads give them.
const char* const camposFornecedor[] = {"INSMF", "NOME", "CODIF", "ENDER", "NUMERO",
                                        "BAIRRO", "CEP", "TELEF", "CEPCI", "UF"};

/// Whether the payroll's row a goes before the supplier's row b in the
/// order by code then document (the engine's: a null first).
bool folhaAntes(const LinhaSecao& a, const LinhaSecao& b)
{
    const qint64 ca = a.campo(QStringLiteral("CODIF")).inteiroLongo();
    const qint64 cb = b.campo(QStringLiteral("CODIF")).inteiroLongo();
    if (ca != cb)
        return ca < cb;
    const Valor da = a.campo(QStringLiteral("INSMF"));
    const Valor db = b.campo(QStringLiteral("INSMF"));
    if (da.nulo() || db.nulo())
        return da.nulo() && !db.nulo();
    return da.texto() < db.texto();
}

/// Whether two rows hold the same values in every column (the union of
/// the suppliers and the payroll gave such rows once).
bool mesmaLinha(const LinhaSecao& a, const LinhaSecao& b)
{
    for (const char* nome : camposFornecedor) {
        const Valor va = a.campo(QString::fromLatin1(nome));
        const Valor vb = b.campo(QString::fromLatin1(nome));
        if (va.nulo() != vb.nulo() || (!va.nulo() && va.texto() != vb.texto()))
            return false;
    }
    return true;
}

/// A text column's value, or "NAO INFORMADO" when it is blank.
QString ouNaoInformado(const QString& texto)
{
    const QString limpo = LimpaTextoXml(texto);
    return limpo.trimmed().isEmpty() ? QStringLiteral("NAO INFORMADO") : limpo;
}

/// The 'mm.yyyy' of a reference as the month's first and last days.
std::pair<QDate, QDate> mesDaReferencia(const QString& referencia)
{
    static const QRegularExpression formato(QStringLiteral("^(\\d{2})\\.(\\d{4})$"));
    const QRegularExpressionMatch m = formato.match(referencia);
    const int mes = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int ano = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (mes < 1 || mes > 12)
        throw ErroConversao(QStringLiteral("Referência inválida: %1").arg(referencia));
    return {QDate(ano, mes, 1), QDate(ano, mes, UltimoDiaMes(mes, ano))};
}

/// Logs a supplier's problem (section 10) and marks the suppliers' element
/// as sent with errors.
using Registra = std::function<void(const QString& id, const QString& erro, const QString& solucao)>;

/// The registrations' own problems: an entity that is no supplier, a
/// document shared by suppliers.
void confereCadastroDeFornecedores(Conexao& conexao, const Registra& registra)
{
    // the entities must be suppliers themselves
    const PacoteDados entidades = conexao.consultar(QStringLiteral(
        "SELECT EMPRESA, NOME, CGC FROM TABEMPRESA WHERE TIPO IN (1, 2) "
        "UNION SELECT EMPRESA, NOME, CGC FROM TABEMPRESA E "
        "WHERE COALESCE(E.TIPO, 0) NOT IN (1, 2) AND NOT EXISTS (SELECT 1 FROM TABEMPRESA T "
        "WHERE T.TIPO IN (1, 2) AND T.CGC = E.CGC)"));
    for (const QVariantList& linha : entidades.linhas) {
        const QString cgc = linha.value(2).toString();
        const int quantos =
            valorUnico(QStringLiteral("SELECT COUNT(*) FROM DESFOR WHERE INSMF = :CGC"), {{QStringLiteral("CGC"), cgc}})
                .toInt();
        if (quantos == 0)
            registra(cgc, QStringLiteral("FORNECEDOR NÃO CADASTRADO [") + linha.value(1).toString() + QStringLiteral("]"),
                     QStringLiteral("FAÇA O CADASTRO NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    }

    // one document, one supplier
    const PacoteDados duplicados = conexao.consultar(QStringLiteral(
        "SELECT INSMF, COUNT(*) FROM DESFOR WHERE COALESCE(INSMF, '') <> '' "
        "GROUP BY INSMF HAVING COUNT(*) > 1 ORDER BY 2"));
    for (const QVariantList& linha : duplicados.linhas)
        registra(linha.value(0).toString(), QStringLiteral("FORNECEDOR EM DUPLICIDADE"),
                 QStringLiteral("INFORME NESSE MESMO MÓDULO EM UTILITÁRIOS > ACERTA CADASTRO DUPLICADOS"));
}

/// A supplier of the period as the snapshot stores it.
struct LinhaFornecedor {
    QString chave; ///< the document as stored, or the code when there is none
    QString nome;
    Parametros valores;
};

/// The current supplier's problems, logged, and its row under referencia
/// (stored whatever was logged).
LinhaFornecedor confereFornecedor(const LinhaSecao& c, const QString& referencia, const Registra& registra)
{
    const QString insmf = c.campo(QStringLiteral("INSMF")).texto();
    const QString nome = c.campo(QStringLiteral("NOME")).texto();
    const QString codif = c.campo(QStringLiteral("CODIF")).texto();
    const bool folha = codif == QStringLiteral("0");

    if (insmf.trimmed().isEmpty())
        registra(codif, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), solucaoFornecedor);
    else if (nome.trimmed().isEmpty())
        registra(codif, QStringLiteral("NOME DO FORNECEDOR INVALIDO"), solucaoFornecedor);
    else if (insmf.size() < 14)
        registra(codif, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), solucaoFornecedor);

    const QString idLocal = folha ? QStringLiteral("FOLHA (INTERNO)") : codif;
    const QString solucaoLocal =
        folha ? QStringLiteral("*INFORME NO MODULO CONTAS MENU PARAMETROS 5-SISTEMA >> 2-INFORMAÇÕES DA ENTIDADE")
              : solucaoFornecedor;
    const QString cidade = c.campo(QStringLiteral("CEPCI")).texto();
    const QString uf = c.campo(QStringLiteral("UF")).texto();
    if (cidade.trimmed().isEmpty())
        registra(idLocal, QStringLiteral("CIDADE DO FORNECEDOR INVALIDO"), solucaoLocal);
    if (uf.trimmed().isEmpty())
        registra(idLocal, QStringLiteral("UF DO FORNECEDOR INVALIDO"), solucaoLocal);

    // a formatted CPF has 14 characters, a formatted CNPJ 18
    QString tipo = insmf.size() == 14 ? QStringLiteral("1") : QStringLiteral("2");
    if (!folha) {
        bool valido = true;
        if (tipo == QStringLiteral("1")) {
            dmXML->EvCheckCPF1->setCPF(insmf.trimmed());
            valido = dmXML->EvCheckCPF1->Valid();
        } else if (insmf.size() == 18) {
            dmXML->EvCheckCNPJ1->setCNPJ(insmf.trimmed());
            valido = dmXML->EvCheckCNPJ1->Valid();
        }
        if (!valido)
            registra(codif, QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO"), solucaoFornecedor);
    }

    QString chave;
    if (!LimpaTextoXml(insmf).isEmpty()) {
        chave = FormataCodigo(insmf, tipo == QStringLiteral("1") ? 11 : 14);
    } else {
        chave = FormataCodigo(LimpaTextoXml(codif), 14);
        tipo = QStringLiteral("3");
    }

    QString numero = SomenteDigitos(c.campo(QStringLiteral("NUMERO")).texto());
    if (numero.isEmpty())
        numero = QStringLiteral("0");
    bool numeroOk = false;
    const qlonglong valorNumero = numero.toLongLong(&numeroOk);
    if (!numeroOk || valorNumero > 99999)
        registra(codif, QStringLiteral("NÚMERO DO ENDEREÇO DO FORNECEDOR INVÁLIDO. DEVE ESTAR ENTRE 0 E 99999"),
                 solucaoFornecedor);
    QString cep = SomenteDigitos(c.campo(QStringLiteral("CEP")).texto());
    if (cep.isEmpty())
        cep = QStringLiteral("00000000");
    if (!nome.trimmed().isEmpty() && nome.trimmed().size() < 10)
        registra(codif, QStringLiteral("NOME DO FORNECEDOR INVALIDO, DEVE TER NO MINIMO 10 CARACTERES"), solucaoFornecedor);

    // the name is cut to its column: a long name must not keep the supplier
    // out of the file
    return {chave, nome,
            Parametros{{QStringLiteral("CPFCNPJ"), chave},
                       {QStringLiteral("REF"), referencia},
                       {QStringLiteral("NOME"), LimpaTextoXml(nome).left(80)},
                       {QStringLiteral("ENDERECO"), ouNaoInformado(c.campo(QStringLiteral("ENDER")).texto())},
                       {QStringLiteral("NUMERO"), numero},
                       {QStringLiteral("BAIRRO"), ouNaoInformado(c.campo(QStringLiteral("BAIRRO")).texto())},
                       {QStringLiteral("CEP"), cep},
                       {QStringLiteral("FONE"), ouNaoInformado(c.campo(QStringLiteral("TELEF")).texto())},
                       {QStringLiteral("TIPO"), tipo},
                       {QStringLiteral("UF"), LimpaTextoXml(uf)},
                       {QStringLiteral("CIDADE"), LimpaTextoXml(cidade)}}};
}

/// The reconciliation items at the month's last day of the run's entities'
/// accounts; in the closing months the statement balances only.
Consulta consultaItensConciliacao(const Execucao& execucao, const QDate& ultimoDia)
{
    const bool fechamento = execucao.mes == 13 || execucao.mes == 14;
    const QString caixa = QStringLiteral("DESCON.BALCO STARTING WITH '3111'");
    // the account and the group decide the first five columns; every item
    // is a row of its own, even one equal to another in every column (the
    // procedure gives no key), so the order, and with it the numbering, is
    // total but between rows that cannot be told apart
    Consulta q{QStringLiteral("SELECT "
                              "CASE WHEN ") + caixa + QStringLiteral(" THEN '000' ELSE DESCON.BANCO END AS BANCO, "
                              "CASE WHEN ") + caixa + QStringLiteral(" THEN '000000' ELSE DESCON.AGENCIA END AS AGENCIA, "
                              "CASE WHEN ") + caixa + QStringLiteral(" THEN '000000000000' ELSE P.CONTA END AS CONTA, "
                              "CASE WHEN ") + caixa + QStringLiteral(" THEN '0' ELSE COALESCE(DESCON.CLASSPI, 'X') END AS CLASSPI, "
                              "CASE P.GRUPO WHEN 0 THEN '1' WHEN 1 THEN '2' WHEN 2 THEN '5' WHEN 3 THEN '3' WHEN 4 THEN '4' END "
                              "AS GRUPO, "
                              "P.NOME, P.CHEQN, COALESCE(P.CREDI, 0) + COALESCE(P.DEBIT, 0) AS VALOR, P.DTLAN, P.SALDO, "
                              "P.CONTA AS CONTA_ITEM, P.GRUPO AS GRUPO_ITEM "
                              "FROM CONCILIA(:DATA) P "
                              "JOIN DESCON ON DESCON.CONTA = P.CONTA "
                              "WHERE ") +
                   (fechamento ? QStringLiteral("P.GRUPO = 0") : QStringLiteral("P.GRUPO BETWEEN 0 AND 4")) +
                   QStringLiteral(" AND DESCON.DT_INSERIR <= :DATA") +
                   execucao.filtroEmpresa(QStringLiteral("DESCON.EMPRESA")) +
                   QStringLiteral(" ORDER BY 11, 9, 12 DESC, 6, 7, 8, 10"),
               {{QStringLiteral("DATA"), ultimoDia}}};
    execucao.parametrosEmpresa(q.parametros);
    return q;
}

/// One reconciliation item as the snapshot stores it.
struct ItemConciliacao {
    QString conta; ///< the account's key, which names it in the log
    Parametros valores;
};

/// The current item's row; none, logged, when its account's codes do not
/// fit the table.
std::optional<ItemConciliacao> confereItemConciliacao(RetornoExecucao& r, const LinhaSecao& c,
                                                      const QString& referencia, const QVariant& empresa,
                                                      const QDate& primeiroDia, const QDate& ultimoDia)
{
    const QString conta = c.campo(QStringLiteral("CONTA_ITEM")).texto();
    const QString banco = FormataCodigo(c.campo(QStringLiteral("BANCO")).texto(), 3);
    const QString agencia = FormataCodigo(FormataAgencia(c.campo(QStringLiteral("AGENCIA")).texto()), 6);
    const QString numero = FormataCodigo(FormataContaBancaria(c.campo(QStringLiteral("CONTA")).texto()), 12);
    // the formatters never cut a code, and a code cut to its column would
    // name another account: such an account stays out, logged
    if (banco.size() > 3 || agencia.size() > 6 || numero.size() > 12) {
        r.erro(7, tipoConciliacao, conta,
               QStringLiteral("BANCO, AGÊNCIA OU CONTA MAIOR QUE O ACEITO NA CONCILIAÇÃO (BANCO ") + banco +
                   QStringLiteral(", AGÊNCIA ") + agencia + QStringLiteral(", CONTA ") + numero +
                   QStringLiteral("): ITENS DA CONTA NÃO ENVIADOS"),
               QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO"));
        return std::nullopt;
    }
    const QString grupo = c.campo(QStringLiteral("GRUPO")).texto();
    // the description is cut to its column: a long text must not cost its
    // account the reconciliation
    return ItemConciliacao{
        conta,
        Parametros{{QStringLiteral("ID"), 0},
                   {QStringLiteral("EMPRESA"), empresa},
                   {QStringLiteral("REF"), referencia},
                   {QStringLiteral("BANCO"), banco},
                   {QStringLiteral("AGENCIA"), agencia},
                   {QStringLiteral("CONTA"), numero},
                   {QStringLiteral("TIPOCONTA"), c.campo(QStringLiteral("CLASSPI")).texto()},
                   {QStringLiteral("TIPOCONCILIA"), grupo},
                   {QStringLiteral("DESCRICAO"), LimpaTextoXml(c.campo(QStringLiteral("NOME")).texto()).left(80)},
                   {QStringLiteral("DATAFATO"), grupo == QStringLiteral("1") ? ultimoDia : primeiroDia},
                   {QStringLiteral("CHEQUE"), FormataCodigo(SomenteDigitos(c.campo(QStringLiteral("CHEQN")).texto()), 6)},
                   {QStringLiteral("DOC"), QStringLiteral("00000000000")},
                   {QStringLiteral("VALOR"), QVariant::fromValue(c.campo(QStringLiteral("VALOR")).decimal())},
                   {QStringLiteral("SALDO"), 0}}};
}

} // namespace

void TudmGeral::GRAVA_Fornecedores(const Execucao& execucao, const QString& REFERENCIA)
{
    RetornoExecucao& r = execucao.reporta();
    r.legenda(QStringLiteral("10. GRAVANDO ... FORNECEDORES"));
    const Registra registra = [this, &r](const QString& id, const QString& erro, const QString& solucao) {
        r.erro(10, tipoFornecedores, id, erro, solucao);
        STATUS_TXT_FORNECEDOR = QStringLiteral("0");
    };
    Conexao& conexao = *dm->Conexao;
    confereCadastroDeFornecedores(conexao, registra);

    // the reference is replaced whole, in one transaction committed once
    Transacao transacao(conexao);
    conexao.executar(QStringLiteral("DELETE FROM TELMIR_FORNECEDOR WHERE REF = :REF"),
                     {{QStringLiteral("REF"), REFERENCIA}});
    const Consulta q = consultaFornecedoresDoPeriodo(execucao);
    LinhaSecao c(q);
    const std::optional<Consulta> qFolha = consultaFolhaDoPeriodo(execucao);
    std::optional<LinhaSecao> folha;
    if (qFolha)
        folha.emplace(*qFolha);
    const bool semFolha = !folha || folha->eof();
    if (comecaLeitura(execucao, !c.eof() || semFolha ? c : *folha)) {
        vRegistros = 0;
        // the documents any reference of the year already holds
        QSet<QString> gravados;
        for (const QVariantList& linha : conexao.consultar(QStringLiteral("SELECT CPFCNPJ FROM TELMIR_FORNECEDOR")).linhas)
            gravados.insert(linha.value(0).toString());
        // a supplier the snapshot lacks is one the court never gets; logged
        // under its key, so that a problem of its code logged before does
        // not hide this one
        // (a document is in gravados once its row is stored, in pendentes
        // while its batch waits)
        QSet<QString> pendentes;
        GravacaoEmLotes<LinhaFornecedor> gravacao(
            conexao, QStringLiteral("TELMIR_FORNECEDOR"), colunasFornecedorGravado,
            [&](const LinhaFornecedor& linha, const std::optional<QString>& falha) {
                pendentes.remove(linha.chave);
                if (!falha)
                    gravados.insert(linha.chave);
                else
                    registra(linha.chave,
                             QStringLiteral("FORNECEDOR NÃO GRAVADO [") + LimpaTextoXml(linha.nome) + QStringLiteral("]: ") +
                                 *falha,
                             solucaoGravacao);
            });
        // a document stored already is not stored again; one waiting in the
        // batch is settled first, so that a second supplier of the same
        // document is stored when the first was refused
        const auto grava = [&](LinhaFornecedor linha) {
            if (pendentes.contains(linha.chave))
                gravacao.envia();
            if (gravados.contains(linha.chave))
                return;
            pendentes.insert(linha.chave);
            gravacao.grava(std::move(linha));
        };

        // the suppliers and the payroll merged in their common order, a
        // payroll row equal to a supplier's taken once
        while (!c.eof() || (folha && !folha->eof())) {
            LinhaSecao* atual = &c;
            if (folha && !folha->eof()) {
                if (!c.eof() && mesmaLinha(*folha, c)) {
                    folha->proximo();
                    continue;
                }
                if (c.eof() || folhaAntes(*folha, c))
                    atual = &*folha;
            }
            grava(confereFornecedor(*atual, REFERENCIA, registra));
            ++vRegistros;
            avancaBarra(execucao);
            atual->proximo();
        }
        gravacao.envia();
    }
    transacao.confirma();
}

bool TudmGeral::GRAVA_ConciliacaoBancaria(const Execucao& execucao, const QString& REFERENCIA, const QString& EMPRESA)
{
    RetornoExecucao& r = execucao.reporta();
    Conexao& conexao = *dm->Conexao;
    // keep the sequence from falling behind the rows already numbered
    const qlonglong atual =
        valorUnico(QStringLiteral("SELECT GEN_ID(GEN_TELMIR_CONCILIA_ID, 0) FROM RDB$DATABASE")).toLongLong();
    const qlonglong maior = valorUnico(QStringLiteral("SELECT MAX(ID) FROM TELMIR_CONCILIA")).toLongLong();
    if (atual < maior)
        valorUnico(QStringLiteral("SELECT GEN_ID(GEN_TELMIR_CONCILIA_ID, CAST(:PASSO AS BIGINT)) FROM RDB$DATABASE"),
                   {{QStringLiteral("PASSO"), maior - atual}});

    const auto [primeiroDia, ultimoDia] = mesDaReferencia(REFERENCIA);
    r.legenda(QStringLiteral("7. GRAVANDO ... CONCILIACAOBANCARIA"));

    QList<ItemConciliacao> itens;
    bool completa = true;
    const Consulta q = consultaItensConciliacao(execucao, ultimoDia);
    LinhaSecao c(q);
    if (comecaLeitura(execucao, c)) {
        vRegistros = 0;
        const QVariant empresa = empresaParametro(EMPRESA);
        for (; !c.eof(); c.proximo()) {
            ++vRegistros;
            avancaBarra(execucao);
            if (std::optional<ItemConciliacao> item =
                    confereItemConciliacao(r, c, REFERENCIA, empresa, primeiroDia, ultimoDia))
                itens.append(std::move(*item));
            else
                completa = false;
        }
    }

    // the month is replaced whole, in one transaction committed once; an
    // item the database refuses is undone alone, logged under its account,
    // and the others are stored
    Transacao transacao(conexao);
    conexao.executar(QStringLiteral("DELETE FROM TELMIR_CONCILIA WHERE REF = :REF"), {{QStringLiteral("REF"), REFERENCIA}});
    GravacaoEmLotes<ItemConciliacao> gravacao(
        conexao, QStringLiteral("TELMIR_CONCILIA"), colunasItemConciliacao,
        [&](const ItemConciliacao& item, const std::optional<QString>& falha) {
            if (!falha)
                return;
            r.erro(7, tipoConciliacao, item.conta, QStringLiteral("ITEM DA CONCILIAÇÃO NÃO GRAVADO: ") + *falha,
                   solucaoGravacao);
            completa = false;
        });
    for (ItemConciliacao& item : itens)
        gravacao.grava(std::move(item));
    gravacao.envia();
    transacao.confirma();
    return completa;
}
