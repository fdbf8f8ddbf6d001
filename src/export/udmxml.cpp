// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "udmxml.h"

#include "basedados.h"
#include "clientdataset.h"
#include "conexao.h"
#include "echkcnpj.h"
#include "echkcpf.h"
#include "excecoes.h"
#include "pacotedados.h"
#include "trataerros.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

// Sets up the work datasets and document checkers that the XML generators share, with the SQL of
// the pre-run checks. The constructor only wires things: connection, entry-number order, fixed
// queries and the calculated ACAO column; it opens nothing. The sub-element table takes another
// path: carregaSubelementos() reads it from a file into cdsSUB, and subelementoExiste() then
// answers from memory. RelErro() prints whatever cdsErro holds, so that dataset must be opened,
// with its DATA parameter set, before the report is asked for.
TdmXML* dmXML = nullptr;

// RelErro() reads the columns TIPO, CHAVE, VALOR, ERRO and SOLUCAO by these aliases, so renaming
// one here means changing it there too. A commitment with a null CODLO_ANT is not listed, because
// NOT IN yields unknown for null.
const QString SqlErroUnidadeInexistente = QStringLiteral(
    "SELECT DISTINCT D.EMPRESA,\n"
    "       CAST('EMPENHO' AS VARCHAR(60)) AS TIPO,\n"
    "       CAST(P.NEMPG AS VARCHAR(30)) AS CHAVE,\n"
    "       CAST(P.CODLO_ANT AS VARCHAR(30)) AS VALOR,\n"
    "       CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS ERRO,\n"
    "       CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' AS VARCHAR(250)) AS SOLUCAO\n"
    "FROM CALCULA_APAGAR(:DATA) A\n"
    "JOIN DESDIS D ON D.FICHA = A.FICHA\n"
    "JOIN DESPES P ON P.PKEMP = A.PKEMP\n"
    "WHERE P.CODLO_ANT NOT IN (SELECT U.CODLO FROM TABUNIDADE U)\n"
    "ORDER BY 1, 2");

// The manager's unit holds the unit's court code; the entity of a unit is
// the one of its first budget record (lowest record number).
const QString SqlUnidadeRel = QStringLiteral(
    "SELECT DISTINCT U.CODLO, U.CODMIRTEK AS UNIDADE, 0 AS EMPENHO,\n"
    "       CAST(CAST('01.01.' || C.MEXER AS DATE) AS TIMESTAMP) AS DATA,\n"
    "       COALESCE(D.EMPRESA, 0) AS ENTIDADE, E.NOME AS NOME_ENTIDADE,\n"
    "       CAST(SUBSTRING(A.CPF FROM 1 FOR 15) AS VARCHAR(15)) AS CPF\n"
    "FROM DESDIS D\n"
    "JOIN TABUNIDADE U ON U.CODLO = D.CODLO\n"
    "CROSS JOIN CADCLI C\n"
    "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
    "LEFT JOIN NORDU_GESTOR G ON G.UNIDADE = U.CODMIRTEK\n"
    "LEFT JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG\n"
    "WHERE D.EXTRA = 'N' AND COALESCE(TRIM(D.CODLO), '') <> ''\n"
    "UNION\n"
    "SELECT U.CODLO, U.CODMIRTEK, P.NEMPG, CAST(P.DATAE AS TIMESTAMP),\n"
    "       D.EMPRESA, E.NOME, CAST(SUBSTRING(A.CPF FROM 1 FOR 15) AS VARCHAR(15))\n"
    "FROM DESPES P\n"
    "JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT\n"
    "JOIN DESDIS D ON D.FICHA = P.FICHA\n"
    "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
    "LEFT JOIN NORDU_GESTOR G ON G.UNIDADE = U.CODMIRTEK\n"
    "LEFT JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG\n"
    "WHERE COALESCE(TRIM(P.CODLO_ANT), '') <> '' AND D.EMPRESA IS NOT NULL\n"
    "  AND D.EMPRESA <> (SELECT FIRST 1 X.EMPRESA FROM DESDIS X\n"
    "                    WHERE X.CODLO = U.CODLO AND X.EXTRA = 'N' ORDER BY X.FICHA)\n"
    "UNION\n"
    "SELECT U.CODLO, U.CODMIRTEK, P.NEMPG, CAST(P.DATAE AS TIMESTAMP),\n"
    "       D.EMPRESA, E.NOME, CAST(SUBSTRING(A.CPF FROM 1 FOR 15) AS VARCHAR(15))\n"
    "FROM CALCULA_APAGAR((SELECT FIRST 1 CAST('01.01.' || C.MEXER AS DATE) FROM CADCLI C)) R\n"
    "JOIN DESPES P ON P.PKEMP = R.PKEMP\n"
    "JOIN DESDIS D ON D.FICHA = R.FICHA\n"
    "JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT\n"
    "LEFT JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA\n"
    "LEFT JOIN NORDU_GESTOR G ON G.UNIDADE = U.CODMIRTEK\n"
    "LEFT JOIN NORDU_AGENTEPOLITICO A ON A.CODIGO = G.CODIGO_AG\n"
    "WHERE D.BALCO STARTING WITH '3211' AND R.VADEM > 0\n"
    "  AND COALESCE(TRIM(P.CODLO_ANT), '') <> '' AND D.EMPRESA IS NOT NULL\n"
    "  AND D.EMPRESA <> (SELECT FIRST 1 X.EMPRESA FROM DESDIS X\n"
    "                    WHERE X.CODLO = U.CODLO AND X.EXTRA = 'N' ORDER BY X.FICHA)\n"
    "ORDER BY 1, 3");

// The order is unit court code, entity, then record number. NOME is cut to 60 characters before
// the cast, since Firebird raises an error when a cast would truncate text. Records whose unit is
// not in TABUNIDADE drop out through the inner join.
const QString SqlFichaPorUnidade = QStringLiteral(
    "SELECT DISTINCT U.CODMIRTEK AS TELMI, U.CODLO, D.EMPRESA, D.FICHA,\n"
    "       CAST(SUBSTRING(U.NOME FROM 1 FOR 60) AS VARCHAR(60)) AS ENTIDADE\n"
    "FROM DESDIS D\n"
    "JOIN TABUNIDADE U ON U.CODLO = D.CODLO\n"
    "WHERE D.EXTRA = 'N'\n"
    "ORDER BY 1, 3, 4");

const QString ArquivoSubelementos = QStringLiteral("NORVA_SUBELEMDESP_2020.XML");

namespace {

// tamanho matters for text fields and stays 0 when not given. nome is read as Latin-1, so keep it
// to plain field names.
CampoDef campo(const char* nome, TipoCampo tipo, int tamanho = 0)
{
    CampoDef c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = tipo;
    c.tamanho = tamanho;
    return c;
}

// The order here is the column order of the packet that carregaSubelementos() builds. The four
// characters of SUBELEMENTO hold two digits of element and two of sub-element.
ListaCampos camposSubelementos()
{
    return {campo("SUBELEMENTO", TipoCampo::Texto, 4), campo("NOME", TipoCampo::Texto, 256),
            campo("OBSERVACOES", TipoCampo::Texto, 256)};
}

} // namespace

// Everything created here is a child of the module, so Qt frees it with the module.
TdmXML::TdmXML(QObject* dono, Conexao* conexao)
    : QObject(dono), EvCheckCPF1(new TEvCheckCPF(this)), EvCheckCNPJ1(new TEvCheckCNPJ(this)),
      cdsAux(new ClientDataSet(this)), cdsSUB(new ClientDataSet(this)), cdsLANCdiscri(new ClientDataSet(this)),
      cdsLANC_Zero(new ClientDataSet(this)), cdsErro(new ClientDataSet(this)), cdsUNIDADE(new ClientDataSet(this)),
      cdsUNIDADE_REL(new ClientDataSet(this)), cdsFICHA(new ClientDataSet(this))
{
    setObjectName(QStringLiteral("dmXML"));
    EvCheckCPF1->setObjectName(QStringLiteral("EvCheckCPF1"));
    EvCheckCNPJ1->setObjectName(QStringLiteral("EvCheckCNPJ1"));
    // the module's resource stores Valid True for the CPF checker: with the
    // empty number that makes it start valid; the CNPJ checker starts invalid
    EvCheckCPF1->setValid(true);

    // The fallback is taken once, at construction: the main data module must already exist by
    // then, or the datasets are left with a null connection.
    if (!conexao && dm)
        conexao = dm->Conexao;
    // cdsSUB is missing from this table because it is filled from a file and runs no query, so it
    // needs a name but no connection.
    const struct {
        ClientDataSet* ds;
        const char* nome;
    } conjuntos[] = {{cdsAux, "cdsAux"},         {cdsLANCdiscri, "cdsLANCdiscri"}, {cdsLANC_Zero, "cdsLANC_Zero"},
                     {cdsErro, "cdsErro"},       {cdsUNIDADE, "cdsUNIDADE"},       {cdsUNIDADE_REL, "cdsUNIDADE_REL"},
                     {cdsFICHA, "cdsFICHA"}};
    for (const auto& c : conjuntos) {
        c.ds->setObjectName(QString::fromLatin1(c.nome));
        c.ds->setConexao(conexao);
    }
    cdsSUB->setObjectName(QStringLiteral("cdsSUB"));

    // the entries generator finds the history and the balance of an entry by its
    // number; the order holds for every query the generator sets
    cdsLANCdiscri->setCamposIndice(QStringLiteral("SEQ_TELMIR"));
    cdsLANC_Zero->setCamposIndice(QStringLiteral("SEQ_TELMIR"));

    // These three queries are only stored here. The one of cdsErro still needs its DATA parameter
    // before it is opened.
    cdsErro->setComandoSql(SqlErroUnidadeInexistente);
    cdsFICHA->setComandoSql(SqlFichaPorUnidade);
    cdsUNIDADE_REL->setComandoSql(SqlUnidadeRel);
    cdsUNIDADE_REL->adicionarCampoCalculado([] {
        CampoDef c = campo("ACAO", TipoCampo::Texto, 10);
        c.calculado = true;
        return c;
    }());
    // SqlUnidadeRel puts a constant 0 in EMPENHO for the plain unit rows, which therefore read OK;
    // a commitment row carries its own number, so 1532 gives CORRIGIR. The longer word has 8
    // characters and fits the field's 10.
    cdsUNIDADE_REL->aoCalcular = [](ClientDataSet& ds) {
        ds.setCampo(QStringLiteral("ACAO"), ds.campo(QStringLiteral("EMPENHO")).inteiro() <= 0
                                                ? QStringLiteral("OK")
                                                : QStringLiteral("CORRIGIR"));
    };
}

// The new packet is built in full before cdsSUB is touched, so a missing file, a malformed one or
// an absent field throws while the table loaded earlier is still in place.
void TdmXML::carregaSubelementos(const QString& arquivo)
{
    const QString caminho =
        arquivo.isEmpty() ? ArquivoSemCaixa(CaminhoPorCodigo(QStringLiteral("TD")), ArquivoSubelementos) : arquivo;
    // isFile() is also false for a folder, so a path to a directory is refused here as well.
    if (!QFileInfo(caminho).isFile())
        throw Excecao(QStringLiteral("Arquivo de parâmetros de subelementos não encontrado: %1").arg(caminho));

    // a broken table is reported as such, naming the file
    const PacoteDados lido = lerPacote(caminho);
    // only the three fields matter: the packet may carry them in any order,
    // with others beside them
    PacoteDados pacote;
    pacote.campos = camposSubelementos();
    // For each wanted field, its position in the packet read. A file with the columns NOME,
    // SUBELEMENTO, OBSERVACOES gives 1, 0, 2.
    QList<int> origem;
    for (const CampoDef& c : std::as_const(pacote.campos)) {
        // Names match whatever their case; if a name occurs twice, the last column wins.
        int i = -1;
        for (int k = 0; k < lido.campos.size(); ++k)
            if (lido.campos[k].nome.compare(c.nome, Qt::CaseInsensitive) == 0)
                i = k;
        if (i < 0)
            throw ErroArquivoCorrompido(
                caminho, QStringLiteral("a tabela de subelementos não tem o campo %1.").arg(c.nome));
        origem.append(i);
    }
    for (const QVariantList& l : std::as_const(lido.linhas)) {
        QVariantList v;
        // A row shorter than the field list, or a null cell, becomes a null value rather than an
        // empty text; other values are stored as text. With the positions 1, 0, 2, a row of only
        // "Diárias", "1401" becomes "1401", "Diárias", null.
        for (int i : std::as_const(origem))
            v.append(i < l.size() && l[i].isValid() && !l[i].isNull() ? QVariant(l[i].toString()) : QVariant());
        pacote.linhas.append(v);
    }

    // The old indexes go before the new packet comes in, so that a second load can add the index
    // SUBELEMENTO again under the same name.
    cdsSUB->fechar();
    cdsSUB->limparIndices();
    cdsSUB->carregarPacote(pacote);
    cdsSUB->adicionarIndice(QStringLiteral("SUBELEMENTO"), QStringLiteral("SUBELEMENTO"));
    cdsSUB->setIndice(QStringLiteral("SUBELEMENTO"));
}

// The key is the two codes joined: "14" and "01" look for "1401". Both need their leading zeros,
// or the joined text will not match. While the table is not loaded the answer is false, the same
// as for an unknown pair.
bool TdmXML::subelementoExiste(const QString& elemento2, const QString& sub2)
{
    if (!cdsSUB->ativo())
        return false;
    return cdsSUB->localizar(QStringLiteral("SUBELEMENTO"), {elemento2 + sub2});
}

// Walks cdsErro from first row to last and so moves its cursor. The dataset must have a
// connection, which is also used to read the client's data for the heading.
void TdmXML::RelErro(DestinoRelatorio destino, const QString& arquivoPdf)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat titulo;
    titulo.setFontWeight(QFont::Bold);
    titulo.setFontPointSize(12);
    QTextCharFormat normal;
    normal.setFontPointSize(9);
    c.insertText(QStringLiteral("RELAÇÃO DE PROBLEMAS ENCONTRADOS"), titulo);
    // cliente() below takes these columns by position: 0 the exercise, 1 the name, 2 the address,
    // 3 the CNPJ. Keep the SELECT order and the indexes in step.
    const PacoteDados cli =
        cdsErro->conexao()->consultar(QStringLiteral("SELECT MEXER, CLNT1, ENDERE, CGC FROM CADCLI"));
    // With no row in CADCLI the heading prints blanks instead of failing on first().
    const auto cliente = [&](int i) { return cli.linhas.isEmpty() ? QString() : textoDeValor(cli.linhas.first()[i]); };
    c.insertBlock();
    c.insertText(QStringLiteral("Exercício: ") + cliente(0), normal);
    c.insertBlock();
    c.insertText(cliente(1), normal);
    c.insertBlock();
    c.insertText(cliente(2) + QStringLiteral("   CNPJ: ") + cliente(3), normal);
    // Starts empty, which no key can equal because each key contains the separator; the first row
    // therefore opens a group even if its type and key are blank.
    QString grupo;
    for (cdsErro->primeiro(); !cdsErro->eof(); cdsErro->proximo()) {
        const auto t = [&](const char* n) { return cdsErro->campo(QString::fromLatin1(n)).texto(); };
        // The control character keeps the two parts apart: without it, "AB" with "C" and "A" with
        // "BC" would be the same group.
        const QString chave = t("TIPO") + QChar(0x1F) + t("CHAVE");
        if (chave != grupo) {
            grupo = chave;
            // Two blocks, so that an empty line separates this group from what is above it.
            c.insertBlock();
            c.insertBlock();
            c.insertText(QStringLiteral("Tipo: ") + t("TIPO") + QStringLiteral("   ID: ") + t("CHAVE"), normal);
        }
        c.insertBlock();
        c.insertText(QStringLiteral("CAMPO: ") + t("VALOR"), normal);
        c.insertBlock();
        c.insertText(QStringLiteral("Erro: ") + t("ERRO"), normal);
        c.insertBlock();
        c.insertText(QStringLiteral("Solução: ") + t("SOLUCAO"), normal);
    }
    imprimeRelatorio(doc, destino, QStringLiteral("RelErro"), arquivoPdf);
}
