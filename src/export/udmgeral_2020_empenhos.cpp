// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// EmpenhoseRP.xml: the commitments of the period, the withholdings on their
// payments, the payables carried over at the turn of the year and the
// withholdings on the payments of those payables.
#include "udmgeral_2020.h"

#include "basedados.h"
#include "conexao.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "secoesxml.h"
#include "trataerros.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace {
const QString arquivoEmpenhos = QStringLiteral("EmpenhoseRP");

/// Where a commitment's sub-element and source of funds are corrected.
const QString solucaoClassificacao = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

/// A unit with more than one authoriser link in force at a date: the
/// export takes the link begun last and says so.
const QString erroVariosOrdenadores = QStringLiteral("UNIDADE ORÇ. COM MAIS DE UM ORDENADOR DE DESPESA");

/// The identifier of that row: the unit and the date, so that the unit's
/// row "without authoriser" at another date is logged as well.
QString unidadeNaData(const QString& unidade, const QDate& data)
{
    return unidade + QStringLiteral(" EM ") + data.toString(QStringLiteral("dd/MM/yyyy"));
}

/// Where a unit's spending authorisers are registered.
const QString solucaoOrdenador =
    QStringLiteral("INFORME NESSE MÓDULO NO MENU \"CADASTROS AUXILIARES\"> \"CADASTRO DE ORDENADORES DE DESPESA\"");

using secoesxml::avancaBarra;
using secoesxml::comecaLeitura;
using secoesxml::LinhaSecao;
using secoesxml::Problemas;
using secoesxml::texto;
using secoesxml::valorNegativo;

/// The problem of an amount wider than the layout's 16 characters, naming
/// the element and the amount; none when it fits.
std::optional<QString> valorQueNaoCabe(const QString& elemento, const Decimal& valor)
{
    if (ValorXml(valor))
        return std::nullopt;
    return QStringLiteral("VALOR DE ") + elemento + QStringLiteral(" (") + FloatFixo(valor, 2) +
           QStringLiteral(") NÃO CABE NOS 16 CARACTERES DO LEIAUTE");
}

/// Writes a money element. An amount wider than the layout is never cut:
/// it is written whole, so that the court rejects it rather than take a
/// wrong amount (the checks log it, valorQueNaoCabe).
void escreveDinheiro(NoXml& no, const QString& elemento, const Decimal& valor)
{
    no.adicionaFilho(elemento, ValorXmlInteiro(valor));
}

/// The solution of a commitment's amount too wide for the layout.
QString solucaoValor(const QString& nempg)
{
    return QStringLiteral("O LEIAUTE ACEITA ATÉ 13 DÍGITOS INTEIROS E 2 DECIMAIS: VERIFIQUE O VALOR NO MODULO CONTAS MENU "
                          "\"DESPESA\", 1-EMPENHOS (EMPENHO:") +
           nempg + QLatin1Char(')');
}

/// The integer a code's text stands for; 0 when it holds no number.
qint64 inteiroDoTexto(const QString& texto)
{
    bool ok = false;
    const qint64 v = texto.trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

/// The year of a date, four digits (the empty date's year when null).
QString anoDaData(const QDate& data)
{
    return DataXml(data).left(4);
}

/// The commitment's history for the court: the cleaned text cut to
/// tamanho characters, a fixed text when there is none, and the
/// complement when it is shorter than minimo.
QString historico(const QString& produ, int tamanho, int minimo)
{
    QString h = LimpaTextoXml(RetiraQuebraLinha(produ)).left(tamanho);
    if (h.isEmpty())
        h = QStringLiteral("NADA FOI INFORMADO NO HISTORICO DO EMPENHO DE DESPESA");
    if (h.size() < minimo)
        h += QStringLiteral(" TEXTO COMPLEMENTAR DO EMPENHO DE DESPESA DA ENTIDADE");
    return h;
}

/// Whether the court's sub-element table is present in the table folder:
/// without it the sub-element check is skipped.
bool haTabelaSubelementos()
{
    return QFileInfo(ArquivoSemCaixa(CaminhoPorCodigo(QStringLiteral("TD")), ArquivoSubelementos)).isFile();
}

/// The court's modality code from the modality's name, when the table has
/// none of its own; nome is the name column.
QString casoModalidade(const QString& nome)
{
    return QStringLiteral("WHEN %1 LIKE '%CONVITE%' THEN '1' "
                          "WHEN %1 LIKE '%TOMADA%' THEN '2' "
                          "WHEN %1 LIKE '%CONCORR%' THEN '3' "
                          "WHEN %1 LIKE '%DISPE%' THEN '4' "
                          "WHEN %1 LIKE '%INEXIGI%' THEN '5' "
                          "WHEN %1 LIKE '%PREG%' AND %1 LIKE '%PRESE%' THEN '8' "
                          "WHEN %1 LIKE '%PREG%' AND %1 LIKE '%ELETR%' THEN '9' "
                          "WHEN %1 LIKE '%CONCURSO%' THEN '10' ")
        .arg(nome);
}

/// The licitation number and year of a process number ("NNN/AA" or a bare
/// number): the number cut to its last five characters before a slash, or
/// padded to six without one; the year after the slash (20 + it when it is
/// not four digits), or the exercise year. comTesteNumerico adds the
/// commitments' test of the number's value.
void numeroAnoLicitacao(const QString& numlic, bool comTesteNumerico, const QString& exercicio, QString& numero,
                        QString& ano)
{
    numero.clear();
    ano.clear();
    const qsizetype barra = numlic.indexOf(QLatin1Char('/'));
    if (barra >= 0) {
        // a year already written with four digits keeps them; a short one is
        // of this century
        static const QRegularExpression anoCompleto(QStringLiteral("^\\d{4}$"));
        const QString depois = numlic.mid(barra + 1).trimmed().left(10);
        ano = anoCompleto.match(depois).hasMatch() ? depois : QStringLiteral("20") + depois;
        numero = numlic.left(barra);
        if (numero.size() > 5)
            numero = numero.right(5);
    } else if (!numlic.isEmpty()) {
        numero = CompletaZerosEsquerda(numlic, 6);
        ano = exercicio;
    }
    if (numero.trimmed().isEmpty())
        numero = QStringLiteral("000000");
    if (ano.trimmed().isEmpty() || numero == QStringLiteral("000000")
        || (comTesteNumerico && FormataNumero(numero, 6) == QStringLiteral("000000")))
        ano = QStringLiteral("0000");
}

/// The court's commitment type of QURM's type; empty for any other.
QString tipoEmpenho(const QString& tpem, bool aceitaExtra)
{
    if (tpem == QStringLiteral("OR") || tpem == QStringLiteral("AD") || (aceitaExtra && tpem == QStringLiteral("EX")))
        return QStringLiteral("1");
    if (tpem == QStringLiteral("ES") || tpem == QStringLiteral("RD"))
        return QStringLiteral("2");
    if (tpem == QStringLiteral("GL"))
        return QStringLiteral("3");
    if (tpem == QStringLiteral("AN") || tpem == QStringLiteral("DA"))
        return QStringLiteral("4");
    return {};
}

/// Whether the expense nature is one whose creditor the court does not ask
/// for (personnel and the like): fourteen zeros then.
bool credorDispensado(const QString& categoria, const QString& grupo, const QString& elemento, bool comElemento13)
{
    if (categoria != QStringLiteral("3"))
        return false;
    if (grupo == QStringLiteral("1")) {
        static const QStringList elementos{QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("04"),
                                           QStringLiteral("05"), QStringLiteral("10"), QStringLiteral("11"),
                                           QStringLiteral("16"), QStringLiteral("92")};
        return elementos.contains(elemento) || (comElemento13 && elemento == QStringLiteral("13"));
    }
    if (grupo == QStringLiteral("3"))
        return elemento == QStringLiteral("18") || elemento == QStringLiteral("46") || elemento == QStringLiteral("48");
    return false;
}

/// A CPF as the court expects it: the cleaned text's digits, eleven of
/// them (eleven zeros when there is none).
QString cpfOrdenador(const QString& cpf)
{
    return FormataCodigo(SomenteDigitos(LimpaTextoXml(cpf)), 11);
}

/// A commitment number as the court expects it, ten characters, in the
/// entity's format of commitment numbers.
QString numeroDoEmpenho(const QString& nempg, const QString& tipoNEMPG)
{
    return FormataCodigo(TudmGeral::DEVOLVE_NEMPG(nempg, tipoNEMPG), 10);
}

/// The creditor's document: fourteen zeros where the court does not ask
/// for it (dispensado) and for creditors other than persons and companies
/// (types 01 and 02), else the document's digits.
QString cpfCnpjCredor(bool dispensado, const QString& codtip, const QString& insmf)
{
    if (!dispensado && (codtip == QStringLiteral("01") || codtip == QStringLiteral("02")))
        return SomenteDigitos(insmf).trimmed();
    return FormataCodigo(QStringLiteral("0"), 14);
}

/// The solution of a commitment's amount below zero.
QString solucaoValorNegativo(const QString& nempg)
{
    return QStringLiteral("O LEIAUTE NÃO ACEITA VALOR NEGATIVO: VERIFIQUE O VALOR NO MODULO CONTAS MENU \"DESPESA\", "
                          "1-EMPENHOS (EMPENHO:") +
           nempg + QLatin1Char(')');
}

/// Where a commitment's creditor document is corrected.
QString solucaoCredor(const QString& nempg)
{
    return QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES (EMPENHO:") + nempg +
           QLatin1Char(')');
}

/// The problem of a creditor document the file sends with wrong check
/// digits; none when they are right, and none for a document left empty
/// (logged apart) or not sent (zeros).
std::optional<QString> credorComDigitosErrados(bool dispensado, const QString& codtip, const QString& insmf)
{
    const QString documento = cpfCnpjCredor(dispensado, codtip, insmf);
    if (SomenteDigitos(insmf).isEmpty() || documento == FormataCodigo(QStringLiteral("0"), 14) ||
        secoesxml::documentoValido(documento))
        return std::nullopt;
    return QStringLiteral("CPF/CNPJ DO CREDOR COM DÍGITO VERIFICADOR INVALIDO (") + documento + QLatin1Char(')');
}

/// A commitment's budget classification, as the commitments' and the
/// payables' queries give it on the current row.
struct Classificacao {
    QString unidade, funcao, subfuncao, programa, acao;
    QString categoria, grupo, modalidade, elemento, desdobro, fonro;

    explicit Classificacao(const LinhaSecao& c)
    {
        unidade = texto(c, "UNIDADE");
        funcao = texto(c, "FUNCAO");
        subfuncao = texto(c, "SUBFUNCAO");
        programa = texto(c, "PROGRAMA");
        acao = texto(c, "PROJATIV");
        categoria = texto(c, "CATEGORIA");
        grupo = texto(c, "GRUPO");
        modalidade = texto(c, "MODALIDADE");
        elemento = texto(c, "ELEMENTO");
        desdobro = texto(c, "DESDOBRO");
        fonro = texto(c, "FONRO");
    }

    QString subelemento() const { return FormataCodigo(elemento, 2) + FormataCodigo(desdobro, 2); }
    QString fonte() const { return FormataCodigo(fonro, 8); }

    /// Writes the unit, the functional classification and the expense
    /// nature down to the element.
    void escreve(NoXml& no) const
    {
        no.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(unidade, 6));
        no.adicionaFilhoInteiro(QStringLiteral("codigoFuncao"), inteiroDoTexto(funcao));
        no.adicionaFilhoInteiro(QStringLiteral("codigoSubFuncao"), inteiroDoTexto(subfuncao));
        no.adicionaFilho(QStringLiteral("codigoPrograma"), FormataCodigo(programa, 4));
        no.adicionaFilho(QStringLiteral("codigoAcao"), FormataCodigo(acao, 4));
        no.adicionaFilho(QStringLiteral("codigoCateEconomica"), FormataCodigo(categoria, 1));
        no.adicionaFilho(QStringLiteral("codigoNatuDespesa"), FormataCodigo(grupo, 1));
        no.adicionaFilho(QStringLiteral("codigoModaAplicacao"), FormataCodigo(modalidade, 2));
        no.adicionaFilho(QStringLiteral("codigoElemDespesa"), FormataCodigo(elemento, 2));
    }

    /// The problems of the sub-element (checked when the court's table is
    /// there) and of the source of funds, in that order; onde goes into
    /// each text after the code shown.
    QStringList problemas(bool comSubelementos, const QString& onde) const
    {
        QStringList r;
        if (comSubelementos && !dmXML->subelementoExiste(FormataCodigo(elemento, 2), FormataCodigo(desdobro, 2)))
            r.append(QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + categoria + QLatin1Char('.') + grupo +
                     QLatin1Char('.') + modalidade + QLatin1Char('.') + elemento + QStringLiteral(" (") + desdobro +
                     QStringLiteral(") ]") + onde + QStringLiteral(" NÃO É VÁLIDO"));
        if (!secoesxml::fonteValidaNaExportacao(fonro))
            r.append(QStringLiteral("FONTE DE RECURSO INFORMADA NO EMPENHO - [Fr.Detalhe: ") + fonro + QLatin1Char(']') +
                     onde + QStringLiteral(" NÃO É VÁLIDO"));
        return r;
    }
};

/// The bidding process of a commitment: its number and year.
NoXml escreveProcLicitatorio(NoXml& pai, const QString& numero, const QString& ano)
{
    NoXml no = pai.adicionaFilho(QStringLiteral("naProcLicitatorio"));
    no.adicionaFilho(QStringLiteral("gen:numero"), FormataNumero(numero, 8));
    no.adicionaFilho(QStringLiteral("gen:ano"), ano);
    return no;
}

/// A commitment's contract or agreement (vinculo "Contrato", "Convenio"):
/// nil without a number, else its kind (empty when there is none), its
/// number in eight characters and its year.
NoXml escreveVinculo(NoXml& pai, const char* vinculo, const QString& numero, const QString& tipo, const QString& ano)
{
    const QString v = QLatin1String(vinculo);
    NoXml no = pai.adicionaFilho(QStringLiteral("na") + v);
    if (numero.trimmed().isEmpty()) {
        no.defineNulo();
        return no;
    }
    if (tipo.trimmed().isEmpty())
        no.adicionaFilho(QStringLiteral("gen:tipo") + v, QString());
    else
        no.adicionaFilhoInteiro(QStringLiteral("gen:tipo") + v, inteiroDoTexto(tipo));
    no.adicionaFilho(QStringLiteral("gen:nr") + v, FormataCodigo(numero, 8));
    no.adicionaFilho(QStringLiteral("gen:ano") + v, ano.trimmed());
    return no;
}

/// The key a withholding row is logged under: unit, commitment, payables
/// kind when there is one, document and kind.
QString chaveRetencao(const LinhaSecao& c)
{
    QStringList chave{texto(c, "UNIDADE"), texto(c, "NEMPG")};
    if (c.temCampo(QStringLiteral("TIPORP")))
        chave.append(texto(c, "TIPORP"));
    chave << texto(c, "NUMLIQ") << texto(c, "TIPO").trimmed();
    return chave.join(QLatin1Char('/'));
}

/// The checks of a withholding row: an amount too wide for the layout.
void verificaRetencao(const LinhaSecao& c, const Problemas& erro)
{
    const QString elemento = QStringLiteral("valorRetencao");
    if (const auto problema = valorQueNaoCabe(elemento, c.campo(QStringLiteral("VAREC")).decimal()))
        erro(elemento + QLatin1Char(':') + chaveRetencao(c), *problema,
             solucaoValor(c.campo(QStringLiteral("NEMPG")).texto()));
}

/// The payment document, kind, origin and value of a withholding row.
void escreveRetencao(NoXml& no, const LinhaSecao& c)
{
    no.adicionaFilho(QStringLiteral("numeroDocuLiquOuPagamento"), FormataCodigo(texto(c, "NUMLIQ"), 25));
    no.adicionaFilho(QStringLiteral("tipoRetencao"), texto(c, "TIPO").trimmed());
    no.adicionaFilho(QStringLiteral("tipoOrigRetencao"), QStringLiteral("1"));
    escreveDinheiro(no, QStringLiteral("valorRetencao"), c.campo(QStringLiteral("VAREC")).decimal());
}

/// The withholding kind from the revenue name (W.NOMRE), in the database:
/// the first kind whose texts the name, in capitals, holds all of; '5'
/// when none.
QString casoTipoRetencao()
{
    struct Tipo {
        const char* tipo;
        std::array<const char*, 3> textos; ///< the texts, the unused ones null
    };
    const Tipo tipos[] = {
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
    QString r = QStringLiteral("CASE ");
    for (const auto& [tipo, textos] : tipos) {
        QStringList condicoes;
        for (const char* t : textos) {
            if (t)
                condicoes.append(secoesxml::maiusculasContem(QStringLiteral("W.NOMRE"), QString::fromUtf8(t)));
        }
        r += QStringLiteral("WHEN ") + condicoes.join(QStringLiteral(" AND ")) + QStringLiteral(" THEN '") +
             QLatin1String(tipo) + QStringLiteral("' ");
    }
    return r + QStringLiteral("ELSE '5' END");
}

/// The joins of both withholding queries.
/// A payment split over several payment orders counts each withholding
/// once: the payment (of withholding A) is read through its lowest
/// registered order, SUBORD O: an order of the payment that ORDPAG holds,
/// with no registered one lower. An order ORDPAG lacks is passed over, so
/// that it never hides a registered one. Compared with the lowest as a
/// subquery, the same order took the engine a fifth more work per
/// withholding.
const QString menorOrdemDoPagamento =
    QStringLiteral("O.PKEMP = A.PKEMP AND O.NUMSUB = A.NUMSUB "
                   "AND EXISTS (SELECT 1 FROM ORDPAG P0 WHERE P0.ORDPG = O.ORDPG) AND NOT EXISTS "
                   "(SELECT 1 FROM SUBORD O1 JOIN ORDPAG P1 ON P1.ORDPG = O1.ORDPG "
                   "WHERE O1.PKEMP = A.PKEMP AND O1.NUMSUB = A.NUMSUB AND O1.ORDPG < O.ORDPG) ");

const QString joinsRetencao = QStringLiteral(
    "FROM RECEIT A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "INNER JOIN RECTAB W ON W.CODRE = D.CODRE "
    "INNER JOIN SUBORD O ON ") + menorOrdemDoPagamento + QStringLiteral(
    "INNER JOIN ORDPAG P ON P.ORDPG = O.ORDPG "
    "LEFT JOIN DESSUB Q ON Q.PKEMP = O.PKEMP AND Q.NUMSUB = O.NUMSUB "
    "LEFT JOIN VIEWLIQ VL ON VL.PKEMP = Q.PKEMP AND VL.NUMSUB = Q.NUMLIQ ");

const QString colunaNumLiq = QStringLiteral(
    "CASE WHEN CAST(VL.VADEM AS NUMERIC(14,2)) < 0 THEN VL.NUMSUBA ELSE VL.NUMSUB END AS NUMLIQ");

// ------------------------------------------------------------------ Empenho

/// The period's commitments of the budget's fichas, as the commitments'
/// read and the report of those it leaves out take them.
const QString condicaoEmpenhos =
    QStringLiteral("A.VADEM <> 0 AND B.EXTRA = 'N' AND A.DATAE BETWEEN :INI AND :FIM");

/// The commitments of the period. The document of the body whose price
/// record a commitment adheres to is not read here but once per name
/// (OrgaosCarona): as a subquery it read the whole supplier table for
/// every commitment, with a name or not. The other subqueries, the
/// authoriser's, read a unit's links through their unit index.
///
/// The engine sorts the rows it orders with every column they carry, held
/// in memory up to its sort cache. So the sort carries no more than it
/// must: the history (2,000 characters) is read by the commitment's key
/// as each ordered row is fetched, not sorted with it; and the rows are not
/// made distinct, as every join is on the joined table's key and the
/// commitment's key is among the columns: no two rows can be alike, and
/// the order, which ends in that key, has no ties.
Consulta consultaEmpenhos(const Execucao& execucao)
{
    Consulta r;
    r.sql = QStringLiteral(
                "SELECT A.PKEMP, B.EMPRESA, B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, "
                "E.PROCLIC AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, "
                "C.INSMF, C.CODTIP, C.CODIF, (SELECT H.PRODU FROM DESPES H WHERE H.PKEMP = A.PKEMP) AS PRODU, "
                "COALESCE(B.FONRO, A.FONRO) AS FONRO, "
                "CAST(CASE WHEN A.NUMLIC IS NULL THEN '1' "
                "WHEN E.CARONA = 'S' AND E.REGISTROPRECO = 'S' THEN '4' ELSE '2' END AS VARCHAR(1)) "
                "AS TIPO_PROCLIC, "
                "E.NOME_ORGAO_CARONA_RP, "
                "CAST(CASE WHEN F.CODMOD_TCE IS NOT NULL THEN CAST(F.CODMOD_TCE AS VARCHAR(10)) "
                "WHEN A.NUMLIC IS NULL THEN '33' ") +
            casoModalidade(QStringLiteral("F.DESCMODLEI")) +
            QStringLiteral("END AS VARCHAR(10)) AS COD_MODALI_LICIT, "
                           "W.TIPOCO AS TIPO_CONTRATO, "
                           "COALESCE(W.CONTRATO_XML, W.CONTRATONUM, "
                           "CASE WHEN POSITION('/' IN W.CODIGO) > 0 "
                           "THEN SUBSTRING(W.CODIGO FROM 1 FOR POSITION('/' IN W.CODIGO) - 1) ELSE W.CODIGO END) "
                           "AS NRO_CONTRATO, "
                           "W.ANO AS ANO_CONTRATO, "
                           "CAST(CASE WHEN TRIM(G.TIPO) = '11' THEN '1' "
                           "WHEN TRIM(G.TIPO) IN ('1', '2', '3', '8') THEN '3' "
                           "WHEN TRIM(G.TIPO) = '12' THEN '4' "
                           "WHEN TRIM(G.TIPO) IN ('4', '5', '6', '7') THEN '5' "
                           "WHEN TRIM(G.TIPO) = '13' THEN '6' "
                           "WHEN TRIM(G.TIPO) = '14' THEN '7' "
                           "WHEN TRIM(G.TIPO) = '15' THEN '8' END AS VARCHAR(1)) AS TIPO_CONVENIO, "
                           "G.NUMCONV AS NRO_CONVENIO, G.ANO AS ANO_CONVENIO, ") +
            secoesxml::cpfOrdenadorVigente(QStringLiteral("B.CODLO"), QStringLiteral("A.DATAE")) +
            QStringLiteral(" AS AG_CPF, ") +
            secoesxml::quantosOrdenadoresVigentes(QStringLiteral("B.CODLO"), QStringLiteral("A.DATAE")) +
            QStringLiteral(" AS AG_VINCULOS "
                           "FROM DESPES A "
                           "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
                           "LEFT JOIN CONTRATOS W ON W.CODIGO = A.CONTRATO "
                           "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
                           "LEFT JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
                           "LEFT JOIN MODLIC F ON F.CODMOD = E.CODMOD "
                           "LEFT JOIN CADCONV G ON G.CONVENIO = A.CONVENIO "
                           "WHERE ") +
            condicaoEmpenhos + execucao.filtroEmpresa(QStringLiteral("B.EMPRESA")) +
            QStringLiteral(" ORDER BY B.CODLO, A.NEMPG, A.PKEMP");
    r.parametros = execucao.parametros();
    return r;
}

/// Whether the commitment adheres to another body's price record (carona).
bool adereAAta(const LinhaSecao& c)
{
    return c.campo(QStringLiteral("TIPO_PROCLIC")).texto() == QStringLiteral("4");
}

/// The documents of the bodies whose price records commitments adhere to,
/// by the body's name as the bidding process gives it: the first supplier
/// of that name by code. The names the period's adhesions give are resolved
/// together, in one read joining them to the supplier table (which has no
/// index on the name: a read per name walked the whole table each time), at
/// the first commitment that needs one.
class OrgaosCarona {
public:
    explicit OrgaosCarona(const Execucao& execucao) : m_execucao(execucao) {}

    QString cnpj(const Valor& nome)
    {
        // a process without the body's name matches no supplier
        if (nome.nulo())
            return QString();
        if (!m_lidos) {
            le();
            m_lidos = true;
        }
        return m_cnpjs.value(chave(nome.texto()));
    }

private:
    /// The database compares names blank-padded: names that differ only in
    /// trailing blanks are one.
    static QString chave(const QString& nome)
    {
        qsizetype n = nome.size();
        while (n > 0 && nome.at(n - 1) == QLatin1Char(' '))
            --n;
        return nome.left(n);
    }

    void le()
    {
        // every adhesion's name of the period (more than the section writes
        // does no harm), against the suppliers of the same name, the lowest
        // code first
        Parametros parametros;
        parametros.definir(QStringLiteral("INI"), m_execucao.inicio);
        parametros.definir(QStringLiteral("FIM"), m_execucao.fim);
        Cursor c(*dm->Conexao,
                 QStringLiteral("SELECT N.NOME, DF.MIRTEK_NUMERO FROM "
                                "(SELECT DISTINCT E.NOME_ORGAO_CARONA_RP AS NOME FROM DESPES A "
                                "INNER JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
                                "INNER JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
                                "WHERE A.DATAE BETWEEN :INI AND :FIM AND E.CARONA = 'S' AND E.REGISTROPRECO = 'S' "
                                "AND E.NOME_ORGAO_CARONA_RP IS NOT NULL) N "
                                "INNER JOIN DESFOR DF ON DF.NOME = N.NOME ORDER BY DF.CODIF"),
                 parametros);
        while (c.proximo()) {
            const QString nome = chave(c.campo(0).texto());
            if (!m_cnpjs.contains(nome))
                m_cnpjs.insert(nome, c.campo(1).texto());
        }
    }

    const Execucao& m_execucao;
    bool m_lidos = false;
    QHash<QString, QString> m_cnpjs;
};

/// The checks of a commitment, in the order its rows go into the log.
void verificaEmpenho(const LinhaSecao& c, const Classificacao& cl, bool comSubelementos, const Problemas& erro)
{
    const QString nempg = texto(c, "NEMPG");
    if (!credorDispensado(cl.categoria, cl.grupo, cl.elemento, false) && texto(c, "INSMF").isEmpty())
        erro(texto(c, "CODIF"), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"), solucaoCredor(nempg));
    if (const auto problema = credorComDigitosErrados(credorDispensado(cl.categoria, cl.grupo, cl.elemento, false),
                                                      texto(c, "CODTIP"), texto(c, "INSMF")))
        erro(texto(c, "CODIF"), *problema, solucaoCredor(nempg));
    if (LimpaTextoXml(texto(c, "AG_CPF")).trimmed().isEmpty())
        erro(cl.unidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"), solucaoOrdenador);
    if (c.campo(QStringLiteral("AG_VINCULOS")).inteiro() > 1)
        erro(unidadeNaData(cl.unidade, c.campo(QStringLiteral("DATAE")).data()), erroVariosOrdenadores, solucaoOrdenador);
    for (const QString& problema : cl.problemas(comSubelementos, QStringLiteral(" NA ENTIDADE  ") + texto(c, "EMPRESA")))
        erro(nempg, problema, solucaoClassificacao);
    if (const auto problema = valorQueNaoCabe(QStringLiteral("valorEmpenho"), c.campo(QStringLiteral("VADEM")).decimal()))
        erro(QStringLiteral("valorEmpenho:") + cl.unidade + QLatin1Char('/') + nempg, *problema, solucaoValor(nempg));
    if (const auto problema = valorNegativo(QStringLiteral("valorEmpenho"),
                                            QStringLiteral("EMPENHO ") + cl.unidade + QLatin1Char('/') + nempg,
                                            c.campo(QStringLiteral("VADEM")).decimal()))
        erro(QStringLiteral("valorEmpenho NEGATIVO:") + cl.unidade + QLatin1Char('/') + nempg, *problema,
             solucaoValorNegativo(nempg));
}

/// Writes a commitment; cnpjCarona is the document of the body whose price
/// record it adheres to (none when it adheres to none).
void escreveEmpenho(NoXml& pai, const LinhaSecao& c, const Classificacao& cl, const QString& cnpjCarona,
                    const Execucao& execucao)
{
    const QString modalidade = texto(c, "COD_MODALI_LICIT");
    QString numero, ano;
    numeroAnoLicitacao(texto(c, "NUMLIC"), true, execucao.exercicio, numero, ano);
    if (modalidade == QStringLiteral("6") || modalidade == QStringLiteral("33")) {
        numero = QStringLiteral("000000");
        ano = QStringLiteral("0000");
    }
    const bool dispensado = credorDispensado(cl.categoria, cl.grupo, cl.elemento, false);
    const QDate datae = c.campo(QStringLiteral("DATAE")).data();

    NoXml no = pai.adicionaFilho(QStringLiteral("Empenho"));
    cl.escreve(no);
    no.adicionaFilho(QStringLiteral("tipoFontRecurso"), cl.fonte());
    no.adicionaFilho(QStringLiteral("codigoSubeDespesa"), cl.subelemento());
    no.adicionaFilho(QStringLiteral("anoEmisEmpenho"), anoDaData(datae));
    no.adicionaFilho(QStringLiteral("numeroEmpenho"), numeroDoEmpenho(texto(c, "NEMPG"), execucao.tipoNEMPG));
    no.adicionaFilho(QStringLiteral("dataEmisEmpenho"), DataXml(datae));
    no.adicionaFilho(QStringLiteral("tipoProcessoLicitatorio"), texto(c, "TIPO_PROCLIC"));
    NoXml orgao = no.adicionaFilho(QStringLiteral("OrgaoRespAtaRegPrecos"));
    const bool carona = adereAAta(c);
    orgao.adicionaFilho(QStringLiteral("gen:cnpj"), FormataCodigo(carona ? cnpjCarona : QString(), 14));
    orgao.adicionaFilho(QStringLiteral("gen:nome"), carona ? texto(c, "NOME_ORGAO_CARONA_RP").left(100) : QString());
    no.adicionaFilhoInteiro(QStringLiteral("tipoModaLicitacao"), inteiroDoTexto(modalidade));
    escreveProcLicitatorio(no, numero, ano);
    escreveVinculo(no, "Contrato", texto(c, "NRO_CONTRATO"), texto(c, "TIPO_CONTRATO"), texto(c, "ANO_CONTRATO"));
    escreveVinculo(no, "Convenio", texto(c, "NRO_CONVENIO"), texto(c, "TIPO_CONVENIO"), texto(c, "ANO_CONVENIO"));
    no.adicionaFilho(QStringLiteral("historicoEmpenho"), historico(texto(c, "PRODU"), 1000, 10));
    no.adicionaFilho(QStringLiteral("cpfOrdeDespesa"), cpfOrdenador(texto(c, "AG_CPF")));
    no.adicionaFilho(QStringLiteral("cpfCnpjCredor"), cpfCnpjCredor(dispensado, texto(c, "CODTIP"), texto(c, "INSMF")));
    no.adicionaFilho(QStringLiteral("tipoEmpenho"), tipoEmpenho(texto(c, "TPEM"), false));
    escreveDinheiro(no, QStringLiteral("valorEmpenho"), c.campo(QStringLiteral("VADEM")).decimal());
}

// ----------------------------------------------------------------- Retencao

/// The withholdings made on the period's payments of the year's
/// commitments. The grouping is the row's key; the entity (one per unit)
/// orders a consolidated run's rows by entity. The withholdings are
/// grouped as the derived table gives them, with just the columns the
/// grouping takes: grouping the joins' rows themselves made the engine sort
/// every column the joins read, of every table.
Consulta consultaRetencao(const Execucao& execucao)
{
    Consulta r;
    r.sql = QStringLiteral("SELECT R.UNIDADE, R.NEMPG, R.TIPO, R.NUMLIQ, "
                           "SUM(R.VAREC) AS VAREC, MIN(R.EMPRESA) AS EMPRESA FROM ("
                           "SELECT C.CODLO AS UNIDADE, B.NEMPG, ") +
            casoTipoRetencao() + QStringLiteral(" AS TIPO, ") + colunaNumLiq +
            QStringLiteral(", A.VAREC, C.EMPRESA ") + joinsRetencao +
            QStringLiteral("WHERE A.DTLAN BETWEEN :INI AND :FIM") + execucao.filtroEmpresa(QStringLiteral("C.EMPRESA")) +
            QStringLiteral(" AND A.VAREC > 0 AND C.EXTRA = 'N') R GROUP BY 1, 2, 3, 4 "
                           "ORDER BY 6, 1, 2, 3, 4");
    r.parametros = execucao.parametros();
    return r;
}

void escreveRetencaoEmpenho(NoXml& pai, const LinhaSecao& c, const Execucao& execucao)
{
    NoXml no = pai.adicionaFilho(QStringLiteral("Retencao"));
    no.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(c.campo(QStringLiteral("UNIDADE")).texto(), 6));
    no.adicionaFilho(QStringLiteral("numeroEmpenho"),
                     numeroDoEmpenho(c.campo(QStringLiteral("NEMPG")).texto(), execucao.tipoNEMPG));
    escreveRetencao(no, c);
}

// --------------------------------------------------------------- RetencaoRP

/// The withholdings made on the period's payments of carried-over
/// payables, with the kind of their payable: processed ('1') when the
/// ficha says so; otherwise "in liquidation" ('3') when the payable has a
/// liability debit account, not processed ('2') when it has none or
/// another. The kinds exclude each other, so the withholdings are read once
/// and grouped with their kind, over a derived table of just the columns
/// the grouping takes as the year's withholdings are: a leg per kind read
/// every withholding of the period three times over. Ordering by all the
/// columns, the entity first, fixes the rows' order.
Consulta consultaRetencaoRP(const Execucao& execucao)
{
    Consulta r;
    r.sql = QStringLiteral("SELECT R.UNIDADE, R.NEMPG, R.ANOEMPENHO, R.TIPO, R.NUMLIQ, R.TIPORP, "
                           "SUM(R.VAREC) AS VAREC, MIN(R.EMPRESA) AS EMPRESA FROM ("
                           "SELECT C.CODLO AS UNIDADE, B.NEMPG, EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, ") +
            casoTipoRetencao() + QStringLiteral(" AS TIPO, ") + colunaNumLiq +
            QStringLiteral(", CAST(CASE WHEN C.RPROC = 'S' THEN '1' WHEN B.BALCO_DEBITO LIKE ('2%') THEN '3' "
                           "ELSE '2' END AS VARCHAR(1)) AS TIPORP, A.VAREC, C.EMPRESA ") +
            joinsRetencao +
            QStringLiteral("WHERE A.DTLAN BETWEEN :INI AND :FIM"
                           " AND A.VAREC > 0 AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND C.RPROC IN ('N', 'S')") +
            execucao.filtroEmpresa(QStringLiteral("C.EMPRESA")) +
            QStringLiteral(") R GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 8, 1, 2, 3, 4, 5, 6, 7");
    r.parametros = execucao.parametros();
    return r;
}

void escreveRetencaoRP(NoXml& pai, const LinhaSecao& c, const Execucao& execucao)
{
    NoXml no = pai.adicionaFilho(QStringLiteral("RetencaoRP"));
    no.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"), FormataCodigo(texto(c, "UNIDADE"), 6));
    no.adicionaFilho(QStringLiteral("anoEmisRp"), texto(c, "ANOEMPENHO"));
    no.adicionaFilho(QStringLiteral("numeroEmpenho"), numeroDoEmpenho(texto(c, "NEMPG"), execucao.tipoNEMPG));
    no.adicionaFilho(QStringLiteral("tipoRestPagar"), texto(c, "TIPORP"));
    escreveRetencao(no, c);
}

// ------------------------------------------------------------ RestosApagar

/// The exercise year, as the payables queries compare it: four digits
/// only, anything else ends the run.
int anoExercicio(const Execucao& execucao)
{
    static const QRegularExpression formato(QStringLiteral("^\\d{4}$"));
    const QString ano = execucao.exercicio.trimmed();
    if (!formato.match(ano).hasMatch())
        throw Excecao(QStringLiteral("Exercício inválido: %1").arg(ano));
    return ano.toInt();
}

/// The court's modality code of a carried-over payable: the modality's own
/// code, else the one its name gives, else the one the commitment's
/// modality text gives.
QString colunaModalidadeRP()
{
    return QStringLiteral("COALESCE(F.CODMOD_TCE, CAST(CASE WHEN A.NUMLIC IS NULL THEN '33' ") +
           casoModalidade(QStringLiteral("F.DESCMODLEI")) + QStringLiteral("END AS INTEGER), CAST(CASE ") +
           casoModalidade(QStringLiteral("A.LICIT")) + QStringLiteral("END AS INTEGER)) AS COD_MODALI_LICIT");
}

/// The select list of a payables leg: the unit, the functional
/// classification and the expense nature come from the given texts.
QString colunasRP(const QString& unidade, const QString& cfpro, const QString& catec, const QString& tipoRP,
                  const QString& valor, const QString& vadem)
{
    return QStringLiteral("SELECT DISTINCT %1 AS CODLO_ANT, B.EMPRESA, %1 AS UNIDADE, "
                          "SUBSTRING(%1 FROM 2 FOR 5) AS CODLO, "
                          "SUBSTRING(%2 FROM 1 FOR 2) AS FUNCAO, SUBSTRING(%2 FROM 4 FOR 3) AS SUBFUNCAO, "
                          "SUBSTRING(%2 FROM 8 FOR 4) AS PROGRAMA, SUBSTRING(%2 FROM 13 FOR 4) AS PROJATIV, "
                          "SUBSTRING(%3 FROM 1 FOR 1) AS CATEGORIA, SUBSTRING(%3 FROM 3 FOR 1) AS GRUPO, "
                          "SUBSTRING(%3 FROM 5 FOR 2) AS MODALIDADE, SUBSTRING(%3 FROM 8 FOR 2) AS ELEMENTO, "
                          "SUBSTRING(%3 FROM 11 FOR 2) AS DESDOBRO, ")
               .arg(unidade, cfpro, catec) +
           colunaModalidadeRP() +
           QStringLiteral(", A.PROCLIC AS NUMLIC, A.NEMPG, COALESCE(A.TPEM_RESTO, A.TPEM) AS TPEM, "
                          "A.DATAE, C.INSMF, C.CODTIP, C.CODIF, A.FONRO, A.PRODU, "
                          "CAST(%1 AS VARCHAR(1)) AS TIPORP, CAST(%2 AS NUMERIC(15,2)) AS VALOR, %3 AS VADEM ")
               .arg(tipoRP, valor, vadem);
}

const QString joinsLicitacaoRP = QStringLiteral(
    "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
    "LEFT JOIN CADLIC E ON E.NUMLIC = D.NUMLIC "
    "LEFT JOIN MODLIC F ON F.CODMOD = E.CODMOD ");

const QString agrupamentoRP =
    QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25");

/// The order of both payables queries: entity, unit, commitment and kind,
/// then every other column, as the union's rows are unique only as a whole.
QString ordemRP()
{
    QStringList colunas{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("16"), QStringLiteral("24")};
    for (int i = 1; i <= 26; ++i)
        if (!colunas.contains(QString::number(i)))
            colunas.append(QString::number(i));
    return QStringLiteral(" ORDER BY ") + colunas.join(QStringLiteral(", "));
}

// The payables' conditions, shared by each section's read and by the report
// of the payables it leaves out for a missing supplier.

/// January's: what a payable of earlier years still owes, the liquidations
/// of earlier years it is counted against, the payables' fichas, and the
/// legs: in liquidation (a debit account), processed, not in liquidation.
const QString saldoRestosJaneiro = QStringLiteral("CAST(A.VADEM AS NUMERIC(14,2)) - COALESCE(LQ.LIQUIDADO, 0)");
const QString liquidadoAntesDoAno = QStringLiteral(
    "LEFT JOIN (SELECT L.PKEMP, SUM(CAST(L.VADEM AS NUMERIC(14,2))) AS LIQUIDADO FROM VIEWLIQ L "
    "WHERE EXTRACT(YEAR FROM L.DATAE) < :ANO GROUP BY L.PKEMP) LQ ON LQ.PKEMP = A.PKEMP ");
const QString condicaoRestosJaneiro = QStringLiteral("B.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) < :ANO");
const QString pernaJaneiroEmLiquidacao =
    QStringLiteral("B.RPROC = 'N' AND EXTRACT(YEAR FROM A.DATAE) >= 2013 AND A.BALCO_DEBITO LIKE ('2%') AND ") +
    saldoRestosJaneiro + QStringLiteral(" <> 0");
const QString pernaJaneiroProcessados = QStringLiteral("B.RPROC = 'S'");
// without a debit account a payable is not in liquidation
const QString pernaJaneiroNaoLiquidados =
    QStringLiteral("B.RPROC = 'N' AND COALESCE(A.BALCO_DEBITO, '') NOT LIKE ('2%') AND ") + saldoRestosJaneiro +
    QStringLiteral(" <> 0");

/// The closing's legs, over CALCULA_APAGAR at 31 December: processed with a
/// liquidation of the year (tested once per payable, so that several
/// liquidations do not multiply its amount), not processed, and the
/// payables fichas' processed ones.
const QString liquidadoNoAno =
    QStringLiteral("EXISTS (SELECT 1 FROM VIEWLIQ W WHERE W.PKEMP = A.PKEMP AND EXTRACT(YEAR FROM W.DATAE) = :ANO)");
const QString pernaEncerramentoProcessados =
    QStringLiteral("Z.PROCESSADO > 0 AND (B.EXTRA = 'N' OR B.BALCO LIKE '3211%') AND A.TPEM <> 'EX' AND ") + liquidadoNoAno;
const QString pernaEncerramentoNaoProcessados = QStringLiteral("Z.NPROCESSADO > 0 AND B.EXTRA = 'N'");
const QString pernaEncerramentoRestos = QStringLiteral("Z.PROCESSADO > 0 AND B.BALCO LIKE '3211%' AND ") + liquidadoNoAno;

/// The payables carried over into the year from earlier years. The legs
/// exclude each other (processed, or not: with a liability debit account
/// in liquidation, without one not liquidated), so the payables are read
/// once, each grouped with its kind and summed by its kind's rule: a leg
/// per kind read every payable of earlier years three times over.
Consulta consultaRestosJaneiro(const Execucao& execucao)
{
    const QString& saldo = saldoRestosJaneiro;
    Consulta r;
    r.sql = colunasRP(QStringLiteral("A.CODLO_ANT"), QStringLiteral("A.CFPRO_ANT"), QStringLiteral("A.CATEC_ANT"),
                      QStringLiteral("CASE WHEN B.RPROC = 'S' THEN '1' WHEN A.BALCO_DEBITO LIKE ('2%') THEN '3' ELSE '2' END"),
                      QStringLiteral("0"),
                      QStringLiteral("SUM(CASE WHEN B.RPROC = 'S' THEN CAST(A.VADEM AS NUMERIC(14,2)) ELSE ") + saldo +
                          QStringLiteral(" END)")) +
            QStringLiteral("FROM DESPES A "
                           "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "INNER JOIN DESFOR C ON C.CODIF = A.CODIF ") +
            joinsLicitacaoRP + liquidadoAntesDoAno + QStringLiteral("WHERE ") + condicaoRestosJaneiro +
            QStringLiteral(" AND ((") + pernaJaneiroEmLiquidacao + QStringLiteral(") OR ") + pernaJaneiroProcessados +
            QStringLiteral(" OR (") + pernaJaneiroNaoLiquidados + QStringLiteral("))") +
            execucao.filtroEmpresa(QStringLiteral("B.EMPRESA")) + agrupamentoRP + ordemRP();
    r.parametros.definir(QStringLiteral("ANO"), anoExercicio(execucao));
    execucao.parametrosEmpresa(r.parametros);
    return r;
}

/// The payables the year leaves to the next, at 31 December.
Consulta consultaRestosEncerramento(const Execucao& execucao)
{
    const QString base = QStringLiteral(
        "FROM CALCULA_APAGAR(:ENCERRAMENTO) Z "
        "INNER JOIN DESPES A ON A.PKEMP = Z.PKEMP "
        "INNER JOIN DESDIS B ON B.FICHA = Z.FICHA "
        "INNER JOIN DESFOR C ON C.CODIF = Z.CODIF ") + joinsLicitacaoRP;
    // the third leg repeats rows of the first (the payables fichas of
    // earlier years), so the legs are united without repeating a row
    const QString filtro = execucao.filtroEmpresa(QStringLiteral("B.EMPRESA"));
    const auto colunas = [&](const QString& tipo, const QString& valor, const QString& vadem) {
        return colunasRP(QStringLiteral("COALESCE(A.CODLO_ANT, B.CODLO)"), QStringLiteral("COALESCE(A.CFPRO_ANT, B.CFPRO)"),
                         QStringLiteral("COALESCE(A.CATEC, B.CATEC, A.CATEC_ANT)"), tipo, valor, vadem);
    };
    Consulta r;
    r.sql = colunas(QStringLiteral("'1'"), QStringLiteral("Z.NPROCESSADO"), QStringLiteral("SUM(Z.PROCESSADO)")) + base +
            QStringLiteral("WHERE ") + pernaEncerramentoProcessados + filtro + agrupamentoRP + QStringLiteral(" UNION ") +
            colunas(QStringLiteral("CASE WHEN A.BALCO_DEBITO LIKE '2%' THEN '3' ELSE '2' END"), QStringLiteral("Z.PROCESSADO"),
                    QStringLiteral("SUM(Z.NPROCESSADO)")) +
            base + QStringLiteral("WHERE ") + pernaEncerramentoNaoProcessados + filtro + agrupamentoRP +
            QStringLiteral(" UNION ") +
            colunas(QStringLiteral("'1'"), QStringLiteral("Z.NPROCESSADO"), QStringLiteral("Z.PROCESSADO")) + base +
            QStringLiteral("WHERE ") + pernaEncerramentoRestos + filtro + ordemRP();
    const int ano = anoExercicio(execucao);
    r.parametros.definir(QStringLiteral("ENCERRAMENTO"), QDate(ano, 12, 31));
    r.parametros.definir(QStringLiteral("ANO"), ano);
    execucao.parametrosEmpresa(r.parametros);
    return r;
}

/// The unit's spending authoriser at a date: the CPF (empty when the unit
/// has none) and how many links are in force then.
struct OrdenadorVigente {
    QString cpf;
    qint64 vinculos = 0;
};

OrdenadorVigente ordenadorNaData(const QString& unidade, const QDate& data)
{
    Query& q = *dm->qrAux;
    q.fechar();
    q.parametros().limpar();
    q.setSql(QStringLiteral("SELECT ") + secoesxml::cpfOrdenadorVigente(QStringLiteral(":UNIDADE"), QStringLiteral(":DATA")) +
             QStringLiteral(" AS CPF, ") +
             secoesxml::quantosOrdenadoresVigentes(QStringLiteral(":UNIDADE"), QStringLiteral(":DATA")) +
             QStringLiteral(" AS VINCULOS FROM RDB$DATABASE"));
    q.setParametro(QStringLiteral("DATA"), data);
    q.setParametro(QStringLiteral("UNIDADE"), unidade);
    q.abrir();
    OrdenadorVigente r;
    const QString cpf = q.campo(QStringLiteral("CPF")).texto();
    if (!cpf.isEmpty())
        r.cpf = cpfOrdenador(cpf);
    r.vinculos = q.campo(QStringLiteral("VINCULOS")).inteiroLongo();
    q.fechar();
    return r;
}

/// The spending authorisers of the units at one date, each unit read once
/// per section: the carried-over payables of a unit all take the same one.
class OrdenadoresNaData {
public:
    explicit OrdenadoresNaData(const QDate& data) : m_data(data) {}
    OrdenadorVigente da(const QString& unidade)
    {
        // a unit without a value binds null, which is not the empty text
        if (unidade.isNull()) {
            if (!m_semUnidade)
                m_semUnidade = ordenadorNaData(unidade, m_data);
            return *m_semUnidade;
        }
        auto it = m_porUnidade.constFind(unidade);
        if (it == m_porUnidade.constEnd())
            it = m_porUnidade.insert(unidade, ordenadorNaData(unidade, m_data));
        return it.value();
    }

private:
    QDate m_data;
    QHash<QString, OrdenadorVigente> m_porUnidade;
    std::optional<OrdenadorVigente> m_semUnidade;
};

/// Whether the payable is filed under a unit the court does not take (a
/// "99" unit): its creditor and authoriser are not checked then.
bool unidadeInvalida(const LinhaSecao& c)
{
    return c.campo(QStringLiteral("CODLO_ANT")).texto().left(2) == QStringLiteral("99");
}

/// The checks of a payable, in the order its rows go into the log; the
/// authoriser is the unit's at the period's start (inicio).
void verificaResto(const LinhaSecao& c, const Classificacao& cl, const OrdenadorVigente& ordenador,
                   const QDate& inicio, bool comSubelementos, const Problemas& erro)
{
    const QString nempg = texto(c, "NEMPG");
    if (unidadeInvalida(c)) {
        erro(nempg + QLatin1Char('/') + texto(c, "EMPRESA"), QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
             QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA"));
    } else {
        if (!credorDispensado(cl.categoria, cl.grupo, cl.elemento, true) && texto(c, "INSMF").isEmpty())
            erro(texto(c, "CODIF"), QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        else if (const auto problema = credorComDigitosErrados(credorDispensado(cl.categoria, cl.grupo, cl.elemento, true),
                                                               texto(c, "CODTIP"), texto(c, "INSMF")))
            erro(texto(c, "CODIF"), *problema, solucaoCredor(nempg));
        if (LimpaTextoXml(ordenador.cpf).trimmed().isEmpty())
            erro(texto(c, "CODLO"), QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"), solucaoOrdenador);
        if (ordenador.vinculos > 1)
            erro(unidadeNaData(texto(c, "CODLO"), inicio), erroVariosOrdenadores, solucaoOrdenador);
        if (cl.funcao.isEmpty() || cl.subfuncao.isEmpty() || cl.programa.isEmpty() || cl.acao.isEmpty())
            erro(nempg, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"),
                 QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO TIPO)"));
    }
    for (const QString& problema : cl.problemas(comSubelementos, QString()))
        erro(nempg, problema, solucaoClassificacao);
    if (const auto problema = valorQueNaoCabe(QStringLiteral("valorEmpenho"), c.campo(QStringLiteral("VADEM")).decimal()))
        erro(QStringLiteral("valorEmpenho:") + cl.unidade + QLatin1Char('/') + nempg + QLatin1Char('/') + texto(c, "TIPORP"),
             *problema, solucaoValor(nempg));
    const QString chave = cl.unidade + QLatin1Char('/') + nempg + QLatin1Char('/') + texto(c, "TIPORP");
    if (const auto problema = valorNegativo(QStringLiteral("valorEmpenho"), QStringLiteral("RESTO A PAGAR ") + chave,
                                            c.campo(QStringLiteral("VADEM")).decimal()))
        erro(QStringLiteral("valorEmpenho NEGATIVO:") + chave, *problema, solucaoValorNegativo(nempg));
}

/// Writes a payable; cpf is its unit's authoriser's.
void escreveResto(NoXml& pai, const LinhaSecao& c, const Classificacao& cl, const QString& cpf,
                  const Execucao& execucao)
{
    const QString modalidade = texto(c, "COD_MODALI_LICIT");
    QString numero, ano;
    numeroAnoLicitacao(texto(c, "NUMLIC"), false, execucao.exercicio, numero, ano);
    if (modalidade == QStringLiteral("6") || modalidade == QStringLiteral("33"))
        numero.clear();
    else
        numero = FormataCodigo(numero, 8);
    // a payable of a "99" unit goes without its creditor
    const QString credor = unidadeInvalida(c)
                               ? QString()
                               : cpfCnpjCredor(credorDispensado(cl.categoria, cl.grupo, cl.elemento, true), texto(c, "CODTIP"),
                                               texto(c, "INSMF"));
    const QDate datae = c.campo(QStringLiteral("DATAE")).data();

    NoXml no = pai.adicionaFilho(QStringLiteral("RestosApagar"));
    cl.escreve(no);
    no.adicionaFilho(QStringLiteral("codigoSubeDespesa"), cl.subelemento());
    no.adicionaFilho(QStringLiteral("tipoFontRecurso"), cl.fonte());
    no.adicionaFilho(QStringLiteral("anoEmisEmpenho"), anoDaData(datae));
    no.adicionaFilho(QStringLiteral("numeroRp"), numeroDoEmpenho(texto(c, "NEMPG"), execucao.tipoNEMPG));
    no.adicionaFilho(QStringLiteral("dataEmisRp"), DataXml(datae));
    no.adicionaFilhoInteiro(QStringLiteral("tipoModaLicitacao"), inteiroDoTexto(modalidade));
    escreveProcLicitatorio(no, numero, ano);
    no.adicionaFilho(QStringLiteral("historicoRp"), historico(texto(c, "PRODU"), 510, 50));
    no.adicionaFilho(QStringLiteral("cpfOrdeDespesa"), cpfOrdenador(cpf));
    no.adicionaFilho(QStringLiteral("cpfCnpjCredor"), credor);
    no.adicionaFilho(QStringLiteral("codigoAplicacao"), QStringLiteral("999"));
    no.adicionaFilho(QStringLiteral("tipoEmpenho"), tipoEmpenho(texto(c, "TPEM"), true));
    escreveDinheiro(no, QStringLiteral("valorEmpenho"), c.campo(QStringLiteral("VADEM")).decimal());
    no.adicionaFilho(QStringLiteral("tipoRestPagar"), texto(c, "TIPORP"));
}
// ------------------------------------------------- rows the joins leave out

/// Where a commitment's supplier is registered or corrected.
QString solucaoFornecedor(const QString& nempg)
{
    return QStringLiteral("CADASTRE O FORNECEDOR NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES, OU CORRIJA O "
                          "FORNECEDOR DO EMPENHO NO MENU \"DESPESA\", 1-EMPENHOS (EMPENHO:") +
           nempg + QLatin1Char(')');
}

/// The condition that a commitment's supplier (a column) has no DESFOR row.
QString semFornecedor(const QString& codif)
{
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM DESFOR SF WHERE SF.CODIF = %1)").arg(codif);
}

/// Logs each commitment the read gives (PKEMP, NEMPG, CODIF, EMPRESA,
/// UNIDADE, VALOR), whose supplier is missing from DESFOR: the section's
/// join drops it, so it is not sent.
void relataSemFornecedor(const Consulta& consulta, const QString& oQue, const Problemas& erro)
{
    Cursor c(*dm->Conexao, consulta.sql, consulta.parametros);
    while (c.proximo()) {
        const QString nempg = c.campo(1).texto();
        const QString empresa = c.campo(3).texto();
        erro(QStringLiteral("EMPENHO ") + nempg + QLatin1Char('/') + empresa,
             oQue + QStringLiteral(" ") + nempg + QStringLiteral(" (ENTIDADE ") + empresa + QStringLiteral(", UNIDADE ") +
                 c.campo(4).texto() + QStringLiteral(", VALOR ") + FloatFixo(c.campo(5).decimal(), 2) +
                 QStringLiteral(") NÃO É ENVIADO: O FORNECEDOR ") + c.campo(2).texto() +
                 QStringLiteral(" NÃO ESTÁ CADASTRADO (DESFOR)"),
             solucaoFornecedor(nempg));
    }
}

/// The period's commitments the commitments' read leaves out because
/// their supplier has no DESFOR row (same rows otherwise).
Consulta consultaEmpenhosSemFornecedor(const Execucao& execucao)
{
    Consulta r;
    r.sql = QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.CODIF, B.EMPRESA, B.CODLO AS UNIDADE, A.VADEM AS VALOR "
                           "FROM DESPES A "
                           "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
                           "WHERE ") +
            condicaoEmpenhos + execucao.filtroEmpresa(QStringLiteral("B.EMPRESA")) + semFornecedor(QStringLiteral("A.CODIF")) +
            QStringLiteral(" ORDER BY B.CODLO, A.NEMPG, A.PKEMP");
    r.parametros = execucao.parametros();
    return r;
}

/// The withholdings of the period on the section's fichas (condicaoFichas,
/// on DESDIS C) that the withholdings' joins leave out, with why (MOTIVO,
/// the first that applies): 'O' the payment has no payment order (SUBORD),
/// 'P' its lowest order (ORDEM) is not in ORDPAG, 'R' the withholding's
/// revenue ficha has no RECDIS row, 'T' that ficha's revenue is not in
/// RECTAB, 'F' the commitment's supplier has no DESFOR row; or, the joins
/// keeping it, 'N' its amount is below zero, which the layout cannot carry.
/// The key is RECEIT's own.
Consulta consultaRetencoesDeixadas(const Execucao& execucao, const QString& condicaoFichas)
{
    Consulta r;
    r.sql = QStringLiteral("SELECT X.* FROM (SELECT A.ID, A.VAREC, A.NUMSUB, B.NEMPG, B.CODIF, C.CODLO AS UNIDADE, "
                           "A.FICHA, (SELECT MIN(O2.ORDPG) FROM SUBORD O2 "
                           "WHERE O2.PKEMP = A.PKEMP AND O2.NUMSUB = A.NUMSUB) AS ORDEM, CAST(CASE "
                           "WHEN O.ORDPG IS NULL AND NOT EXISTS (SELECT 1 FROM SUBORD O2 "
                           "WHERE O2.PKEMP = A.PKEMP AND O2.NUMSUB = A.NUMSUB) THEN 'O' "
                           "WHEN O.ORDPG IS NULL THEN 'P' "
                           "WHEN NOT EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = A.FICHA) THEN 'R' "
                           "WHEN NOT EXISTS (SELECT 1 FROM RECDIS D JOIN RECTAB W ON W.CODRE = D.CODRE "
                           "WHERE D.FICHA = A.FICHA) THEN 'T' "
                           "WHEN NOT EXISTS (SELECT 1 FROM DESFOR F WHERE F.CODIF = B.CODIF) THEN 'F' "
                           "WHEN A.VAREC < 0 THEN 'N' "
                           "END AS VARCHAR(1)) AS MOTIVO "
                           "FROM RECEIT A "
                           "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
                           "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
                           // the payment read through its lowest registered order, as the
                           // section reads it; none when the payment has none registered
                           "LEFT JOIN SUBORD O ON ") + menorOrdemDoPagamento + QStringLiteral(
                           "WHERE A.DTLAN BETWEEN :INI AND :FIM AND A.VAREC <> 0 AND ") +
            condicaoFichas + execucao.filtroEmpresa(QStringLiteral("C.EMPRESA")) +
            QStringLiteral(") X WHERE X.MOTIVO IS NOT NULL ORDER BY X.ID");
    r.parametros = execucao.parametros();
    return r;
}

/// The payables the payables' read of the run (January's or the
/// closing's, by the same legs) leaves out because their supplier has no
/// DESFOR row: each commitment once, with what it carries.
Consulta consultaRestosSemFornecedor(const Execucao& execucao, bool janeiro)
{
    const QString filtro = execucao.filtroEmpresa(QStringLiteral("B.EMPRESA"));
    const int ano = anoExercicio(execucao);
    Consulta r;
    if (janeiro) {
        r.sql = QStringLiteral("SELECT A.PKEMP, A.NEMPG, A.CODIF, B.EMPRESA, A.CODLO_ANT AS UNIDADE, "
                               "CASE WHEN B.RPROC = 'S' THEN CAST(A.VADEM AS NUMERIC(14,2)) ELSE ") +
                saldoRestosJaneiro +
                QStringLiteral(" END AS VALOR FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA ") +
                liquidadoAntesDoAno + QStringLiteral("WHERE ") + condicaoRestosJaneiro + QStringLiteral(" AND ((") +
                pernaJaneiroEmLiquidacao + QStringLiteral(") OR ") + pernaJaneiroProcessados + QStringLiteral(" OR (") +
                pernaJaneiroNaoLiquidados + QStringLiteral("))") + filtro + semFornecedor(QStringLiteral("A.CODIF")) +
                QStringLiteral(" ORDER BY B.EMPRESA, A.NEMPG, A.PKEMP");
    } else {
        r.sql = QStringLiteral("SELECT A.PKEMP, A.NEMPG, Z.CODIF, B.EMPRESA, COALESCE(A.CODLO_ANT, B.CODLO) AS UNIDADE, "
                               "SUM(COALESCE(Z.PROCESSADO, 0) + COALESCE(Z.NPROCESSADO, 0)) AS VALOR "
                               "FROM CALCULA_APAGAR(:ENCERRAMENTO) Z "
                               "INNER JOIN DESPES A ON A.PKEMP = Z.PKEMP "
                               "INNER JOIN DESDIS B ON B.FICHA = Z.FICHA "
                               "WHERE ((") +
                pernaEncerramentoProcessados + QStringLiteral(") OR (") + pernaEncerramentoNaoProcessados +
                QStringLiteral(") OR (") + pernaEncerramentoRestos + QStringLiteral("))") + filtro +
                semFornecedor(QStringLiteral("Z.CODIF")) +
                QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 4, 2, 1");
        r.parametros.definir(QStringLiteral("ENCERRAMENTO"), QDate(ano, 12, 31));
    }
    r.parametros.definir(QStringLiteral("ANO"), ano);
    execucao.parametrosEmpresa(r.parametros);
    return r;
}

/// Logs each withholding the read of consultaRetencoesDeixadas gives.
void relataRetencoesDeixadas(const Consulta& consulta, const Problemas& erro)
{
    Cursor c(*dm->Conexao, consulta.sql, consulta.parametros);
    while (c.proximo()) {
        const QString nempg = c.campo(3).texto();
        const QString ficha = c.campo(6).texto();
        const QString porque = c.campo(8).texto();
        const QString receita = c.campo(0).texto();
        if (porque == QStringLiteral("N")) {
            const QString elemento = QStringLiteral("valorRetencao");
            const QString chave = QStringLiteral("RETENÇÃO Nº ") + receita + QStringLiteral(", EMPENHO ") +
                                  c.campo(5).texto() + QLatin1Char('/') + nempg;
            if (const auto problema = valorNegativo(elemento, chave, c.campo(1).decimal()))
                erro(elemento + QStringLiteral(" NEGATIVO:") + receita, *problema + QStringLiteral(" (RETENÇÃO NÃO ENVIADA)"),
                     solucaoValorNegativo(nempg));
            continue;
        }
        const QString solucaoOrdem = QStringLiteral("VINCULE O PAGAMENTO A UMA ORDEM DE PAGAMENTO NO MODULO CONTAS MENU "
                                                    "\"CONTA CORRENTE\" - \"6-ORDEM DE PAGAMENTO\" (EMPENHO:") +
                                     nempg + QLatin1Char(')');
        const QString solucaoReceita =
            QStringLiteral("CORRIJA A FICHA DE RECEITA DA RETENÇÃO OU CADASTRE SUA RECEITA NO MODULO CONTAS (EMPENHO:") +
            nempg + QLatin1Char(')');
        QString motivo, solucao;
        if (porque == QStringLiteral("O")) {
            motivo = QStringLiteral("O PAGAMENTO ") + c.campo(2).texto() + QStringLiteral(" NÃO TEM ORDEM DE PAGAMENTO (SUBORD)");
            solucao = solucaoOrdem;
        } else if (porque == QStringLiteral("P")) {
            motivo = QStringLiteral("NENHUMA ORDEM DE PAGAMENTO DO PAGAMENTO ") + c.campo(2).texto() +
                     QStringLiteral(" ESTÁ CADASTRADA (ORDPAG); A MENOR É A ") + c.campo(7).texto();
            solucao = solucaoOrdem;
        } else if (porque == QStringLiteral("R")) {
            motivo = QStringLiteral("A FICHA DE RECEITA ") + ficha + QStringLiteral(" NÃO ESTÁ CADASTRADA (RECDIS)");
            solucao = solucaoReceita;
        } else if (porque == QStringLiteral("T")) {
            motivo = QStringLiteral("A RECEITA DA FICHA ") + ficha + QStringLiteral(" NÃO ESTÁ CADASTRADA (RECTAB)");
            solucao = solucaoReceita;
        } else {
            motivo = QStringLiteral("O FORNECEDOR ") + c.campo(4).texto() +
                     QStringLiteral(" DO EMPENHO NÃO ESTÁ CADASTRADO (DESFOR)");
            solucao = solucaoFornecedor(nempg);
        }
        erro(QStringLiteral("RETENÇÃO ") + c.campo(0).texto(),
             QStringLiteral("RETENÇÃO ") + c.campo(0).texto() + QStringLiteral(" (EMPENHO ") + nempg +
                 QStringLiteral(", UNIDADE ") + c.campo(5).texto() + QStringLiteral(", VALOR ") +
                 FloatFixo(c.campo(1).decimal(), 2) + QStringLiteral(") NÃO É ENVIADA: ") + motivo,
             solucao);
    }
}

} // namespace

void TdmGeral2020::cabecalhoEmpenhoseRP()
{
    // in this file the header block is emp: and its children aux:
    escreveCabecalho(*vXMLDoc, QStringLiteral("emp:EmpenhoseRP"), QStringLiteral("empenhoseRP"),
                     {QStringLiteral("gen=genericos"), QStringLiteral("tab=tabelasInternas"),
                      QStringLiteral("aux=cadastrosAuxiliares"), QStringLiteral("xs="), QStringLiteral("xsi=")},
                     NodeEmpenhoseRP, QStringLiteral("aux:"));
}

void TdmGeral2020::Gera_EmpenhoseRP(const Execucao& execucao)
{
    const Vigencia vigencia = iniciaExecucao(execucao);
    retorno().legenda(QStringLiteral("CADASTROS DE EMPENHOS E RESTOS"));
    geraDocumento(QStringLiteral("EmpenhoseRP.xml"), [this] { cabecalhoEmpenhoseRP(); },
                  [this](int mes) {
                      if (mes >= 1 && mes <= 12) {
                          Empenhos();
                          Retencao();
                          RestosInscritos();
                          RetencaoRP();
                      } else if (mes == 13) {
                          RestosInscritos();
                      }
                  });
}

void TdmGeral2020::Empenhos()
{
    executaSecao({15, QStringLiteral("15. EMPENHOS"), QStringLiteral("Empenho"), QStringLiteral("EMPENHOS"),
                  arquivoEmpenhos},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     relataSemFornecedor(consultaEmpenhosSemFornecedor(e), QStringLiteral("EMPENHO"), erro);
                     const Consulta consulta = consultaEmpenhos(e);
                     LinhaSecao c(consulta, Cursor::Leitura::Antecipada);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const bool comSubelementos = haTabelaSubelementos();
                     OrgaosCarona orgaos(e);
                     while (!c.eof()) {
                         const Classificacao cl(c);
                         verificaEmpenho(c, cl, comSubelementos, erro);
                         const QString cnpjCarona =
                             adereAAta(c) ? orgaos.cnpj(c.campo(QStringLiteral("NOME_ORGAO_CARONA_RP"))) : QString();
                         escreveEmpenho(NodeEmpenhoseRP, c, cl, cnpjCarona, e);
                         ++vRegistros;
                         avancaBarra(e);
                         c.proximo();
                     }
                 });
}

void TdmGeral2020::Retencao()
{
    executaSecao({16, QStringLiteral("16. RETENCAO DE EMPENHOS"), QStringLiteral("Retencao"),
                  QStringLiteral("RETENCAO DE EMPENHOS"), arquivoEmpenhos},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     relataRetencoesDeixadas(consultaRetencoesDeixadas(e, QStringLiteral("C.EXTRA = 'N'")), erro);
                     const Consulta consulta = consultaRetencao(e);
                     LinhaSecao c(consulta, Cursor::Leitura::Antecipada);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     while (!c.eof()) {
                         verificaRetencao(c, erro);
                         escreveRetencaoEmpenho(NodeEmpenhoseRP, c, e);
                         ++vRegistros;
                         avancaBarra(e);
                         c.proximo();
                     }
                 });
}

void TdmGeral2020::RetencaoRP()
{
    executaSecao({18, QStringLiteral("18. RETENÇÃO DE RP"), QStringLiteral("RetencaoRP"), QStringLiteral("RETENÇÃO DE RP"),
                  arquivoEmpenhos},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     relataRetencoesDeixadas(
                         consultaRetencoesDeixadas(
                             e, QStringLiteral("C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND C.RPROC IN ('N', 'S')")),
                         erro);
                     const Consulta consulta = consultaRetencaoRP(e);
                     LinhaSecao c(consulta, Cursor::Leitura::Antecipada);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     while (!c.eof()) {
                         verificaRetencao(c, erro);
                         escreveRetencaoRP(NodeEmpenhoseRP, c, e);
                         ++vRegistros;
                         avancaBarra(e);
                         c.proximo();
                     }
                 });
}

void TdmGeral2020::RestosInscritos()
{
    executaSecao({17, QStringLiteral("17. RESTOS INSCRITOS "), QStringLiteral("RestosApagar"),
                  QStringLiteral("RESTOS INSCRITOS"), arquivoEmpenhos},
                 [this](QString& condicao, const Problemas& erro) {
                     const Execucao& e = execucao();
                     // January sends the payables carried into the year, the
                     // closing month those the year leaves
                     const bool janeiro = secoesxml::periodoDeJaneiro(e);
                     if (!janeiro && e.mes != 13)
                         return;
                     relataSemFornecedor(consultaRestosSemFornecedor(e, janeiro), QStringLiteral("RESTO A PAGAR DO EMPENHO"),
                                         erro);
                     const Consulta consulta = janeiro ? consultaRestosJaneiro(e) : consultaRestosEncerramento(e);
                     LinhaSecao c(consulta, Cursor::Leitura::Antecipada);
                     if (!comecaLeitura(e, c)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const bool comSubelementos = haTabelaSubelementos();
                     OrdenadoresNaData ordenadores(e.inicio);
                     while (!c.eof()) {
                         const Classificacao cl(c);
                         const OrdenadorVigente ordenador = ordenadores.da(cl.unidade);
                         verificaResto(c, cl, ordenador, e.inicio, comSubelementos, erro);
                         escreveResto(NodeEmpenhoseRP, c, cl, ordenador.cpf, e);
                         ++vRegistros;
                         avancaBarra(e);
                         c.proximo();
                     }
                 });
}
