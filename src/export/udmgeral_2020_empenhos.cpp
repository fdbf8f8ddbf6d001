// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// EmpenhoseRP.xml: the commitments of the period, the withholdings on their
// payments, the payables carried over at the turn of the year and the
// withholdings on the payments of those payables.
#include "udmgeral_2020.h"

#include "basedados.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "query.h"
#include "secoesxml.h"
#include "trataerros.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"
#include "verificacoes_cadastro.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <functional>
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

/// The period's date literal as it goes into a query: only a quoted
/// 'dd.mm.yyyy' is accepted, anything else ends the run.
QString literalData(const QString& literal)
{
    static const QRegularExpression formato(QStringLiteral("^'\\d{2}\\.\\d{2}\\.\\d{4}'$"));
    if (!formato.match(literal).hasMatch())
        throw Excecao(QStringLiteral("Data do período inválida: %1").arg(literal));
    return literal;
}

using secoesxml::abreConsulta;
using secoesxml::avancaBarra;
using secoesxml::filtroEmpresa;

/// The run's period as it follows a BETWEEN: 'start' AND 'end'.
QString entreDatasDoPeriodo()
{
    return literalData(udmGeral->sDtIni) + QStringLiteral(" AND ") + literalData(udmGeral->sDtFim);
}

/// Writes a money element. An amount wider than the layout's 16 characters
/// is never cut: the element stays in its place, empty (so the court
/// rejects it rather than take a wrong amount), and falha is told the
/// problem's text, naming the element and the amount.
void escreveDinheiro(NoXml& no, const QString& elemento, const Decimal& valor,
                     const std::function<void(const QString& erro)>& falha)
{
    const std::optional<QString> texto = ValorXml(valor);
    // too wide for the layout: written whole, never cut, and logged
    no.adicionaFilho(elemento, texto.value_or(FormataValor(FloatFixo(valor, 2), 16)));
    if (!texto)
        falha(QStringLiteral("VALOR DE ") + elemento + QStringLiteral(" (") + FloatFixo(valor, 2) +
              QStringLiteral(") NÃO CABE NOS 16 CARACTERES DO LEIAUTE"));
}

/// The solution of an amount too wide for the layout.
const QString solucaoValor = QStringLiteral(
    "O LEIAUTE ACEITA ATÉ 13 DÍGITOS INTEIROS E 2 DECIMAIS: VERIFIQUE O VALOR NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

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
void numeroAnoLicitacao(const QString& numlic, bool comTesteNumerico, QString& numero, QString& ano)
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
        ano = udmGeral->mexer;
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

/// A commitment number as the court expects it, ten characters.
QString numeroDoEmpenho(const QString& nempg)
{
    return FormataCodigo(TudmGeral::DEVOLVE_NEMPG(nempg, udmGeral->TipoNEMPG), 10);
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

/// A commitment's budget classification, as the commitments' and the
/// payables' queries give it on the current row.
struct Classificacao {
    QString unidade, funcao, subfuncao, programa, acao;
    QString categoria, grupo, modalidade, elemento, desdobro, fonro;

    explicit Classificacao(const ClientDataSet& c)
    {
        const auto t = [&c](const char* nome) { return c.campo(QString::fromLatin1(nome)).texto(); };
        unidade = t("UNIDADE");
        funcao = t("FUNCAO");
        subfuncao = t("SUBFUNCAO");
        programa = t("PROGRAMA");
        acao = t("PROJATIV");
        categoria = t("CATEGORIA");
        grupo = t("GRUPO");
        modalidade = t("MODALIDADE");
        elemento = t("ELEMENTO");
        desdobro = t("DESDOBRO");
        fonro = t("FONRO");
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

/// The payment document, kind, origin and value of a withholding row; an
/// amount too wide for the layout is logged under the row's key (unit,
/// commitment, payables kind when there is one, document and kind) in the
/// section seq named tipoErro, and condicao becomes "0".
void escreveRetencao(NoXml& no, const ClientDataSet& c, int seq, const QString& tipoErro, QString& condicao)
{
    const auto t = [&c](const char* nome) { return c.campo(QString::fromLatin1(nome)).texto(); };
    no.adicionaFilho(QStringLiteral("numeroDocuLiquOuPagamento"), FormataCodigo(t("NUMLIQ"), 25));
    no.adicionaFilho(QStringLiteral("tipoRetencao"), t("TIPO").trimmed());
    no.adicionaFilho(QStringLiteral("tipoOrigRetencao"), QStringLiteral("1"));
    const QString elemento = QStringLiteral("valorRetencao");
    escreveDinheiro(no, elemento, c.campo(QStringLiteral("VAREC")).decimal(), [&](const QString& erro) {
        QStringList chave{t("UNIDADE"), t("NEMPG")};
        if (c.temCampo(QStringLiteral("TIPORP")))
            chave.append(t("TIPORP"));
        chave << t("NUMLIQ") << t("TIPO").trimmed();
        udmGeral->ESCREVE_ERRO(seq, tipoErro, elemento + QLatin1Char(':') + chave.join(QLatin1Char('/')), erro,
                               solucaoValor + QStringLiteral(" (EMPENHO:") + t("NEMPG") + QLatin1Char(')'));
        condicao = QStringLiteral("0");
    });
}

/// The withholding kind from the revenue name, in the database.
const QString casoTipoRetencao = QStringLiteral(
    "CASE "
    "WHEN UPPER(W.NOMRE) LIKE '%ISS%' THEN '1' "
    "WHEN UPPER(W.NOMRE) LIKE '%IRRF%' THEN '2' "
    "WHEN UPPER(W.NOMRE) LIKE '%CONSIGNAÇÕES%' THEN '5' "
    "WHEN UPPER(W.NOMRE) LIKE '%INSS%' AND UPPER(W.NOMRE) LIKE '%SAÚDE%' THEN '6' "
    "WHEN UPPER(W.NOMRE) LIKE '%INSS%' AND UPPER(W.NOMRE) LIKE '%FUNDEB%' AND UPPER(W.NOMRE) LIKE '%60%' THEN '7' "
    "WHEN UPPER(W.NOMRE) LIKE '%INSS%' AND UPPER(W.NOMRE) LIKE '%EDUCAÇÃO%' THEN '8' "
    "WHEN UPPER(W.NOMRE) LIKE '%INSS%' AND UPPER(W.NOMRE) LIKE '%CAMARA%' THEN '9' "
    "WHEN UPPER(W.NOMRE) LIKE '%INSS%' AND UPPER(W.NOMRE) LIKE '%DEMAIS%' THEN '10' "
    "WHEN UPPER(W.NOMRE) LIKE '%PREVID%' AND UPPER(W.NOMRE) LIKE '%SAÚDE%' THEN '11' "
    "WHEN UPPER(W.NOMRE) LIKE '%PREVID%' AND UPPER(W.NOMRE) LIKE '%FUNDEB%' AND UPPER(W.NOMRE) LIKE '%60%' THEN '12' "
    "WHEN UPPER(W.NOMRE) LIKE '%PREVID%' AND UPPER(W.NOMRE) LIKE '%EDUCAÇÃO%' THEN '13' "
    "WHEN UPPER(W.NOMRE) LIKE '%PREVID%' AND UPPER(W.NOMRE) LIKE '%CAMARA%' THEN '14' "
    "WHEN UPPER(W.NOMRE) LIKE '%PREVID%' AND UPPER(W.NOMRE) LIKE '%DEMAIS%' THEN '15' "
    "WHEN UPPER(W.NOMRE) LIKE '%INSS%' AND UPPER(W.NOMRE) LIKE '%FUNDEB%' AND UPPER(W.NOMRE) LIKE '%40%' THEN '16' "
    "WHEN UPPER(W.NOMRE) LIKE '%PREVID%' AND UPPER(W.NOMRE) LIKE '%FUNDEB%' AND UPPER(W.NOMRE) LIKE '%40%' THEN '17' "
    "WHEN UPPER(W.NOMRE) LIKE '%CONSIGNADO%' THEN '18' "
    "WHEN UPPER(W.NOMRE) LIKE '%PENSÃO%' THEN '19' "
    "WHEN UPPER(W.NOMRE) LIKE '%SINDICAL%' THEN '20' "
    "WHEN UPPER(W.NOMRE) LIKE '%FALTAS%' THEN '21' "
    "ELSE '5' END");

/// The joins of both withholding queries.
const QString joinsRetencao = QStringLiteral(
    "FROM RECEIT A "
    "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
    "INNER JOIN DESFOR E ON E.CODIF = B.CODIF "
    "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
    "INNER JOIN RECDIS D ON D.FICHA = A.FICHA "
    "INNER JOIN RECTAB W ON W.CODRE = D.CODRE "
    "INNER JOIN SUBORD O ON O.PKEMP = A.PKEMP AND O.NUMSUB = A.NUMSUB "
    "INNER JOIN ORDPAG P ON P.ORDPG = O.ORDPG "
    "INNER JOIN DESFOR F ON F.CODIF = B.CODIF "
    "LEFT JOIN DESSUB Q ON Q.PKEMP = O.PKEMP AND Q.NUMSUB = O.NUMSUB "
    "LEFT JOIN VIEWLIQ VL ON VL.PKEMP = Q.PKEMP AND VL.NUMSUB = Q.NUMLIQ "
    "LEFT JOIN SUBORD OA ON OA.PKEMP = Q.PKEMP AND OA.NUMSUB = Q.NUMSUBA "
    "LEFT JOIN ORDPAG PA ON PA.ORDPG = OA.ORDPG "
    "LEFT JOIN DESFOR DES ON DES.CODIF = D.CODFOR ");

const QString colunaNumLiq = QStringLiteral(
    "CASE WHEN CAST(VL.VADEM AS NUMERIC(14,2)) < 0 THEN VL.NUMSUBA ELSE VL.NUMSUB END AS NUMLIQ");
} // namespace

void TdmGeral2020::cabecalhoEmpenhoseRP()
{
    // in this file the header block is emp: and its children aux:
    escreveCabecalho(*vXMLDoc, QStringLiteral("emp:EmpenhoseRP"), QStringLiteral("empenhoseRP"),
                     {QStringLiteral("gen=genericos"), QStringLiteral("tab=tabelasInternas"),
                      QStringLiteral("aux=cadastrosAuxiliares"), QStringLiteral("xs="), QStringLiteral("xsi=")},
                     NodeEmpenhoseRP, QStringLiteral("aux:"));
    NodePrestacao = NodeEmpenhoseRP;
}

void TdmGeral2020::Gera_EmpenhoseRP(const Execucao& execucao)
{
    const Vigencia vigencia = iniciaExecucao(execucao);
    udmGeral->_lblStatusCaption = QStringLiteral("CADASTROS DE EMPENHOS E RESTOS");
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
    const QString tipoErro = QStringLiteral("EMPENHOS");
    executaSecao({15, QStringLiteral("15. EMPENHOS"), QStringLiteral("Empenho"), tipoErro, arquivoEmpenhos},
                 [this, &tipoErro](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const QString sql =
                         QStringLiteral(
                             "SELECT DISTINCT A.PKEMP, B.EMPRESA, B.CODLO AS UNIDADE, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, B.PROJATIV, "
                             "A.CATEGORIA, A.GRUPO, A.MODALIDADE, A.ELEMENTO, A.DESDOBRO, "
                             "E.PROCLIC AS NUMLIC, A.NEMPG, A.TPEM, A.DATAE, A.VADEM, "
                             "C.INSMF, C.CODTIP, C.CODIF, A.PRODU, COALESCE(B.FONRO, A.FONRO) AS FONRO, "
                             "CAST(CASE WHEN A.NUMLIC IS NULL THEN '1' "
                             "WHEN E.CARONA = 'S' AND E.REGISTROPRECO = 'S' THEN '4' ELSE '2' END AS VARCHAR(1)) "
                             "AS TIPO_PROCLIC, "
                             "(SELECT FIRST 1 DF.MIRTEK_NUMERO FROM DESFOR DF WHERE DF.NOME = E.NOME_ORGAO_CARONA_RP ORDER BY DF.CODIF) "
                             "AS CNPJ_ORGAO_CARONA_RP, "
                             "E.NOME_ORGAO_CARONA_RP, "
                             "CAST(CASE WHEN F.CODMOD_TCE IS NOT NULL THEN CAST(F.CODMOD_TCE AS VARCHAR(10)) "
                             "WHEN A.NUMLIC IS NULL THEN '33' ") +
                         casoModalidade(QStringLiteral("F.DESCMODLEI")) +
                         QStringLiteral(
                             "END AS VARCHAR(10)) AS COD_MODALI_LICIT, "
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
                             "WHERE A.VADEM <> 0 AND B.EXTRA = 'N' AND A.DATAE BETWEEN ") +
                         entreDatasDoPeriodo() + filtroEmpresa(QStringLiteral("B.EMPRESA")) +
                         QStringLiteral(" ORDER BY B.CODLO, A.NEMPG, A.PKEMP");
                     if (!abreConsulta(sql)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const bool comSubelementos = haTabelaSubelementos();
                     const ClientDataSet& c = *dmXML->cdsAux;
                     const auto t = [&c](const char* nome) { return c.campo(QString::fromLatin1(nome)).texto(); };
                     const auto erro = [&](const QString& id, const QString& texto, const QString& solucao) {
                         g.ESCREVE_ERRO(15, tipoErro, id, texto, solucao);
                         condicao = QStringLiteral("0");
                     };
                     while (!c.eof()) {
                         const Classificacao cl(c);
                         const QString nempg = t("NEMPG");
                         const QString tipoProcLic = t("TIPO_PROCLIC");
                         const QString modalidade = t("COD_MODALI_LICIT");

                         QString numero, ano;
                         numeroAnoLicitacao(t("NUMLIC"), true, numero, ano);

                         const bool dispensado = credorDispensado(cl.categoria, cl.grupo, cl.elemento, false);
                         const QString credor = cpfCnpjCredor(dispensado, t("CODTIP"), t("INSMF"));
                         if (!dispensado && t("INSMF").isEmpty())
                             erro(t("CODIF"), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
                                  QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES (EMPENHO:") +
                                      nempg + QLatin1Char(')'));
                         if (LimpaTextoXml(t("AG_CPF")).trimmed().isEmpty())
                             erro(cl.unidade, QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                                  solucaoOrdenador);
                         if (c.campo(QStringLiteral("AG_VINCULOS")).inteiro() > 1)
                             erro(unidadeNaData(cl.unidade, c.campo(QStringLiteral("DATAE")).data()),
                                  erroVariosOrdenadores, solucaoOrdenador);
                         if (modalidade == QStringLiteral("6") || modalidade == QStringLiteral("33")) {
                             numero = QStringLiteral("000000");
                             ano = QStringLiteral("0000");
                         }
                         const QString tipo = tipoEmpenho(t("TPEM"), false);
                         const QString historicoEmpenho = historico(t("PRODU"), 1000, 10);
                         for (const QString& problema : cl.problemas(comSubelementos, QStringLiteral(" NA ENTIDADE  ") + t("EMPRESA")))
                             erro(nempg, problema, solucaoClassificacao);

                         const QDate datae = c.campo(QStringLiteral("DATAE")).data();
                         Empenho_t = NodeEmpenhoseRP.adicionaFilho(QStringLiteral("Empenho"));
                         cl.escreve(Empenho_t);
                         Empenho_t.adicionaFilho(QStringLiteral("tipoFontRecurso"), cl.fonte());
                         Empenho_t.adicionaFilho(QStringLiteral("codigoSubeDespesa"), cl.subelemento());
                         Empenho_t.adicionaFilho(QStringLiteral("anoEmisEmpenho"), anoDaData(datae));
                         Empenho_t.adicionaFilho(QStringLiteral("numeroEmpenho"), numeroDoEmpenho(nempg));
                         Empenho_t.adicionaFilho(QStringLiteral("dataEmisEmpenho"), DataXml(datae));
                         Empenho_t.adicionaFilho(QStringLiteral("tipoProcessoLicitatorio"), tipoProcLic);
                         OrgaoRespAtaRegPrecos_t = Empenho_t.adicionaFilho(QStringLiteral("OrgaoRespAtaRegPrecos"));
                         const bool carona = tipoProcLic == QStringLiteral("4");
                         OrgaoRespAtaRegPrecos_t.adicionaFilho(QStringLiteral("gen:cnpj"),
                                                               FormataCodigo(carona ? t("CNPJ_ORGAO_CARONA_RP") : QString(), 14));
                         OrgaoRespAtaRegPrecos_t.adicionaFilho(QStringLiteral("gen:nome"),
                                                               carona ? t("NOME_ORGAO_CARONA_RP").left(100) : QString());
                         Empenho_t.adicionaFilhoInteiro(QStringLiteral("tipoModaLicitacao"), inteiroDoTexto(modalidade));
                         naProcLicitatorio_t = escreveProcLicitatorio(Empenho_t, numero, ano);

                         naContrato_t = escreveVinculo(Empenho_t, "Contrato", t("NRO_CONTRATO"), t("TIPO_CONTRATO"),
                                                       t("ANO_CONTRATO"));
                         naConvenio_t = escreveVinculo(Empenho_t, "Convenio", t("NRO_CONVENIO"), t("TIPO_CONVENIO"),
                                                       t("ANO_CONVENIO"));
                         Empenho_t.adicionaFilho(QStringLiteral("historicoEmpenho"), historicoEmpenho);
                         Empenho_t.adicionaFilho(QStringLiteral("cpfOrdeDespesa"), cpfOrdenador(t("AG_CPF")));
                         Empenho_t.adicionaFilho(QStringLiteral("cpfCnpjCredor"), credor);
                         Empenho_t.adicionaFilho(QStringLiteral("tipoEmpenho"), tipo);
                         escreveDinheiro(Empenho_t, QStringLiteral("valorEmpenho"), c.campo(QStringLiteral("VADEM")).decimal(),
                                         [&](const QString& texto) {
                                             erro(QStringLiteral("valorEmpenho:") + cl.unidade + QLatin1Char('/') + nempg,
                                                  texto, solucaoValor + QStringLiteral(" (EMPENHO:") + nempg + QLatin1Char(')'));
                                         });
                         ++vRegistros;
                         avancaBarra();
                         dmXML->cdsAux->proximo();
                     }
                 });
}

void TdmGeral2020::Retencao()
{
    const QString tipoErro = QStringLiteral("RETENCAO DE EMPENHOS");
    executaSecao({16, QStringLiteral("16. RETENCAO DE EMPENHOS"), QStringLiteral("Retencao"), tipoErro, arquivoEmpenhos},
                 [this, &tipoErro](QString& condicao) {
                     // the grouping is the row's key; the entity (one per
                     // unit) orders a consolidated run's rows by entity
                     const QString sql = QStringLiteral("SELECT DISTINCT C.CODLO AS UNIDADE, B.NEMPG, ") + casoTipoRetencao +
                                         QStringLiteral(" AS TIPO, ") + colunaNumLiq +
                                         QStringLiteral(", SUM(A.VAREC) AS VAREC, MIN(C.EMPRESA) AS EMPRESA ") + joinsRetencao +
                                         QStringLiteral("WHERE A.DTLAN BETWEEN ") + entreDatasDoPeriodo() +
                                         filtroEmpresa(QStringLiteral("C.EMPRESA")) +
                                         QStringLiteral(" AND A.VAREC > 0 AND C.EXTRA = 'N' GROUP BY 1, 2, 3, 4 "
                                                        "ORDER BY 6, 1, 2, 3, 4");
                     if (!abreConsulta(sql)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     while (!c.eof()) {
                         RetencaoEmpenho_t = NodeEmpenhoseRP.adicionaFilho(QStringLiteral("Retencao"));
                         RetencaoEmpenho_t.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"),
                                                         FormataCodigo(c.campo(QStringLiteral("UNIDADE")).texto(), 6));
                         RetencaoEmpenho_t.adicionaFilho(QStringLiteral("numeroEmpenho"),
                                                         numeroDoEmpenho(c.campo(QStringLiteral("NEMPG")).texto()));
                         escreveRetencao(RetencaoEmpenho_t, c, 16, tipoErro, condicao);
                         ++vRegistros;
                         avancaBarra();
                         c.proximo();
                     }
                 });
}

void TdmGeral2020::RetencaoRP()
{
    const QString tipoErro = QStringLiteral("RETENÇÃO DE RP");
    executaSecao({18, QStringLiteral("18. RETENÇÃO DE RP"), QStringLiteral("RetencaoRP"), tipoErro, arquivoEmpenhos},
                 [this, &tipoErro](QString& condicao) {
                     const auto perna = [&](const QString& tipoRP, const QString& condicaoPerna) {
                         return QStringLiteral("SELECT DISTINCT C.CODLO AS UNIDADE, B.NEMPG, "
                                               "EXTRACT(YEAR FROM B.DATAE) AS ANOEMPENHO, ") +
                                casoTipoRetencao + QStringLiteral(" AS TIPO, ") + colunaNumLiq +
                                QStringLiteral(", CAST('") + tipoRP + QStringLiteral("' AS VARCHAR(1)) AS TIPORP, "
                                                                     "SUM(A.VAREC) AS VAREC, "
                                                                     "MIN(C.EMPRESA) AS EMPRESA ") +
                                joinsRetencao + QStringLiteral("WHERE A.DTLAN BETWEEN ") + entreDatasDoPeriodo() +
                                QStringLiteral(" AND A.VAREC > 0 AND C.EXTRA = 'S' AND C.BALCO LIKE '3211%' AND ") +
                                condicaoPerna + filtroEmpresa(QStringLiteral("C.EMPRESA")) +
                                QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6");
                     };
                     // a payable without debit account is not "in
                     // liquidation": it belongs to the not-processed leg; the
                     // union's rows are unique as a whole, so ordering by all
                     // the columns, the entity first, fixes their order
                     const QString sql =
                         perna(QStringLiteral("3"), QStringLiteral("C.RPROC = 'N' AND B.BALCO_DEBITO LIKE ('2%')")) +
                         QStringLiteral(" UNION ") + perna(QStringLiteral("1"), QStringLiteral("C.RPROC = 'S'")) +
                         QStringLiteral(" UNION ") +
                         perna(QStringLiteral("2"),
                               QStringLiteral("C.RPROC = 'N' AND COALESCE(B.BALCO_DEBITO, '') NOT LIKE ('2%')")) +
                         QStringLiteral(" ORDER BY 8, 1, 2, 3, 4, 5, 6, 7");
                     if (!abreConsulta(sql)) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     ClientDataSet& c = *dmXML->cdsAux;
                     while (!c.eof()) {
                         RetencaoRP_t = NodeEmpenhoseRP.adicionaFilho(QStringLiteral("RetencaoRP"));
                         RetencaoRP_t.adicionaFilho(QStringLiteral("codigoUnidOrcamentaria"),
                                                    FormataCodigo(c.campo(QStringLiteral("UNIDADE")).texto(), 6));
                         RetencaoRP_t.adicionaFilho(QStringLiteral("anoEmisRp"), c.campo(QStringLiteral("ANOEMPENHO")).texto());
                         RetencaoRP_t.adicionaFilho(QStringLiteral("numeroEmpenho"),
                                                    numeroDoEmpenho(c.campo(QStringLiteral("NEMPG")).texto()));
                         RetencaoRP_t.adicionaFilho(QStringLiteral("tipoRestPagar"), c.campo(QStringLiteral("TIPORP")).texto());
                         escreveRetencao(RetencaoRP_t, c, 18, tipoErro, condicao);
                         ++vRegistros;
                         avancaBarra();
                         c.proximo();
                     }
                 });
}

namespace {
/// The exercise year as it goes into a query: four digits only.
QString anoExercicio()
{
    static const QRegularExpression formato(QStringLiteral("^\\d{4}$"));
    const QString ano = udmGeral->mexer.trimmed();
    if (!formato.match(ano).hasMatch())
        throw Excecao(QStringLiteral("Exercício inválido: %1").arg(ano));
    return ano;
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

/// The payables carried over into the year from earlier years.
QString consultaRestosJaneiro()
{
    const QString ano = anoExercicio();
    const QString saldo = QStringLiteral("CAST(A.VADEM AS NUMERIC(14,2)) - COALESCE(LQ.LIQUIDADO, 0)");
    const QString base = QStringLiteral(
        "FROM DESPES A "
        "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
        "INNER JOIN DESFOR C ON C.CODIF = A.CODIF ") +
        joinsLicitacaoRP +
        QStringLiteral("LEFT JOIN (SELECT L.PKEMP, SUM(CAST(L.VADEM AS NUMERIC(14,2))) AS LIQUIDADO FROM VIEWLIQ L "
                       "WHERE EXTRACT(YEAR FROM L.DATAE) < %1 GROUP BY L.PKEMP) LQ ON LQ.PKEMP = A.PKEMP "
                       "WHERE B.BALCO LIKE '3211%' AND EXTRACT(YEAR FROM A.DATAE) < %1 ")
            .arg(ano);
    const QString filtro = filtroEmpresa(QStringLiteral("B.EMPRESA"));
    const auto colunas = [&](const char* tipo, const QString& vadem) {
        return colunasRP(QStringLiteral("A.CODLO_ANT"), QStringLiteral("A.CFPRO_ANT"), QStringLiteral("A.CATEC_ANT"),
                         QStringLiteral("'%1'").arg(QLatin1String(tipo)), QStringLiteral("0"), vadem);
    };
    return colunas("3", QStringLiteral("SUM(") + saldo + QLatin1Char(')')) + base +
           QStringLiteral("AND B.RPROC = 'N' AND EXTRACT(YEAR FROM A.DATAE) >= 2013 AND A.BALCO_DEBITO LIKE ('2%') AND ") +
           saldo + QStringLiteral(" <> 0") + filtro + agrupamentoRP + QStringLiteral(" UNION ") +
           colunas("1", QStringLiteral("SUM(CAST(A.VADEM AS NUMERIC(14,2)))")) + base + QStringLiteral("AND B.RPROC = 'S'") +
           filtro + agrupamentoRP + QStringLiteral(" UNION ") +
           colunas("2", QStringLiteral("SUM(") + saldo + QLatin1Char(')')) + base +
           // without a debit account a payable is not in liquidation
           QStringLiteral("AND B.RPROC = 'N' AND COALESCE(A.BALCO_DEBITO, '') NOT LIKE ('2%') AND ") + saldo +
           QStringLiteral(" <> 0") + filtro + agrupamentoRP + ordemRP();
}

/// The payables the year leaves to the next, at 31 December.
QString consultaRestosEncerramento()
{
    const QString ano = anoExercicio();
    const QString base = QStringLiteral(
        "FROM CALCULA_APAGAR('31.12.%1') Z "
        "INNER JOIN DESPES A ON A.PKEMP = Z.PKEMP "
        "INNER JOIN DESDIS B ON B.FICHA = Z.FICHA "
        "INNER JOIN DESFOR C ON C.CODIF = Z.CODIF ")
        .arg(ano) + joinsLicitacaoRP;
    // a liquidation of the year, tested once per payable so that several
    // liquidations do not multiply its amount; the third leg repeats rows
    // of the first (the payables fichas of earlier years), so the legs are
    // united without repeating a row
    const QString liquidadoNoAno =
        QStringLiteral(" AND EXISTS (SELECT 1 FROM VIEWLIQ W WHERE W.PKEMP = A.PKEMP AND EXTRACT(YEAR FROM W.DATAE) = %1)")
            .arg(ano);
    const QString filtro = filtroEmpresa(QStringLiteral("B.EMPRESA"));
    const auto colunas = [&](const QString& tipo, const QString& valor, const QString& vadem) {
        return colunasRP(QStringLiteral("COALESCE(A.CODLO_ANT, B.CODLO)"), QStringLiteral("COALESCE(A.CFPRO_ANT, B.CFPRO)"),
                         QStringLiteral("COALESCE(A.CATEC, B.CATEC, A.CATEC_ANT)"), tipo, valor, vadem);
    };
    return colunas(QStringLiteral("'1'"), QStringLiteral("Z.NPROCESSADO"), QStringLiteral("SUM(Z.PROCESSADO)")) + base +
           QStringLiteral("WHERE Z.PROCESSADO > 0 AND (B.EXTRA = 'N' OR B.BALCO LIKE '3211%') AND A.TPEM <> 'EX'") +
           liquidadoNoAno + filtro + agrupamentoRP + QStringLiteral(" UNION ") +
           colunas(QStringLiteral("CASE WHEN A.BALCO_DEBITO LIKE '2%' THEN '3' ELSE '2' END"), QStringLiteral("Z.PROCESSADO"),
                   QStringLiteral("SUM(Z.NPROCESSADO)")) +
           base + QStringLiteral("WHERE Z.NPROCESSADO > 0 AND B.EXTRA = 'N'") + filtro + agrupamentoRP +
           QStringLiteral(" UNION ") +
           colunas(QStringLiteral("'1'"), QStringLiteral("Z.NPROCESSADO"), QStringLiteral("Z.PROCESSADO")) + base +
           QStringLiteral("WHERE Z.PROCESSADO > 0 AND B.BALCO LIKE '3211%'") + liquidadoNoAno + filtro + ordemRP();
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
} // namespace

void TdmGeral2020::RestosInscritos()
{
    const QString tipoErro = QStringLiteral("RESTOS INSCRITOS");
    executaSecao({17, QStringLiteral("17. RESTOS INSCRITOS "), QStringLiteral("RestosApagar"), tipoErro, arquivoEmpenhos},
                 [this, &tipoErro](QString& condicao) {
                     TudmGeral& g = *udmGeral;
                     const bool janeiro = literalData(g.sDtIni).mid(4, 2) == QStringLiteral("01");
                     if (!janeiro && g.cboMesTELMIR.left(2) != QStringLiteral("13"))
                         return;
                     if (!abreConsulta(janeiro ? consultaRestosJaneiro() : consultaRestosEncerramento())) {
                         condicao = QStringLiteral("3");
                         return;
                     }
                     const bool comSubelementos = haTabelaSubelementos();
                     const QDate inicio = secoesxml::dataDoLiteral(literalData(g.sDtIni));
                     ClientDataSet& c = *dmXML->cdsAux;
                     const auto t = [&c](const char* nome) { return c.campo(QString::fromLatin1(nome)).texto(); };
                     const auto erro = [&](const QString& id, const QString& texto, const QString& solucao) {
                         g.ESCREVE_ERRO(17, tipoErro, id, texto, solucao);
                         condicao = QStringLiteral("0");
                     };
                     while (!c.eof()) {
                         const Classificacao cl(c);
                         const QString nempg = t("NEMPG");
                         const QString modalidade = t("COD_MODALI_LICIT");
                         const OrdenadorVigente ordenador = ordenadorNaData(cl.unidade, inicio);
                         const QString& cpf = ordenador.cpf;

                         QString numero, ano;
                         numeroAnoLicitacao(t("NUMLIC"), false, numero, ano);
                         QString credor;
                         if (t("CODLO_ANT").left(2) == QStringLiteral("99")) {
                             erro(nempg + QLatin1Char('/') + t("EMPRESA"),
                                  QStringLiteral("EMPENHO/ENTIDADE - UNIDADE ORÇAMENTÁRIA INVÁLIDA"),
                                  QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > \"EMPENHOS\", ALTERE E CORRIJA A UNIDADE ORÇAMENTÁRIA"));
                         } else {
                             const bool dispensado = credorDispensado(cl.categoria, cl.grupo, cl.elemento, true);
                             credor = cpfCnpjCredor(dispensado, t("CODTIP"), t("INSMF"));
                             if (!dispensado && t("INSMF").isEmpty())
                                 erro(t("CODIF"), QStringLiteral("CPF/CNPJ CREDOR INVALIDO"),
                                      QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
                             if (LimpaTextoXml(cpf).trimmed().isEmpty())
                                 erro(t("CODLO"), QStringLiteral("UNIDADE ORÇ. SEM ORDENADOR DE DESPESA"),
                                      solucaoOrdenador);
                             if (ordenador.vinculos > 1)
                                 erro(unidadeNaData(t("CODLO"), inicio), erroVariosOrdenadores, solucaoOrdenador);
                             if (cl.funcao.isEmpty() || cl.subfuncao.isEmpty() || cl.programa.isEmpty() || cl.acao.isEmpty())
                                 erro(nempg, QStringLiteral("EMPENHO - FUNCAO, SUB, PROG,PROJATIV IVALIDO"),
                                      QStringLiteral("INFORME NO MODULO CONTAS MENU DESPESA > 7 > 9 (CLIQUE EM MANUTENCAO TIPO)"));
                         }
                         if (modalidade == QStringLiteral("6") || modalidade == QStringLiteral("33"))
                             numero.clear();
                         else
                             numero = FormataCodigo(numero, 8);
                         const QString tipo = tipoEmpenho(t("TPEM"), true);
                         const QString historicoRp = historico(t("PRODU"), 510, 50);
                         for (const QString& problema : cl.problemas(comSubelementos, QString()))
                             erro(nempg, problema, solucaoClassificacao);

                         const QDate datae = c.campo(QStringLiteral("DATAE")).data();
                         RestosApagar_t = NodeEmpenhoseRP.adicionaFilho(QStringLiteral("RestosApagar"));
                         cl.escreve(RestosApagar_t);
                         RestosApagar_t.adicionaFilho(QStringLiteral("codigoSubeDespesa"), cl.subelemento());
                         RestosApagar_t.adicionaFilho(QStringLiteral("tipoFontRecurso"), cl.fonte());
                         RestosApagar_t.adicionaFilho(QStringLiteral("anoEmisEmpenho"), anoDaData(datae));
                         RestosApagar_t.adicionaFilho(QStringLiteral("numeroRp"), numeroDoEmpenho(nempg));
                         RestosApagar_t.adicionaFilho(QStringLiteral("dataEmisRp"), DataXml(datae));
                         RestosApagar_t.adicionaFilhoInteiro(QStringLiteral("tipoModaLicitacao"), inteiroDoTexto(modalidade));
                         naProcLicitatorioRP_t = escreveProcLicitatorio(RestosApagar_t, numero, ano);
                         RestosApagar_t.adicionaFilho(QStringLiteral("historicoRp"), historicoRp);
                         RestosApagar_t.adicionaFilho(QStringLiteral("cpfOrdeDespesa"), cpfOrdenador(cpf));
                         RestosApagar_t.adicionaFilho(QStringLiteral("cpfCnpjCredor"), credor);
                         RestosApagar_t.adicionaFilho(QStringLiteral("codigoAplicacao"), QStringLiteral("999"));
                         RestosApagar_t.adicionaFilho(QStringLiteral("tipoEmpenho"), tipo);
                         escreveDinheiro(RestosApagar_t, QStringLiteral("valorEmpenho"), c.campo(QStringLiteral("VADEM")).decimal(),
                                         [&](const QString& texto) {
                                             erro(QStringLiteral("valorEmpenho:") + cl.unidade + QLatin1Char('/') + nempg +
                                                      QLatin1Char('/') + t("TIPORP"),
                                                  texto, solucaoValor + QStringLiteral(" (EMPENHO:") + nempg + QLatin1Char(')'));
                                         });
                         RestosApagar_t.adicionaFilho(QStringLiteral("tipoRestPagar"), t("TIPORP"));
                         ++vRegistros;
                         avancaBarra();
                         c.proximo();
                     }
                 });
}
