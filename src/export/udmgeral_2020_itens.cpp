// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The item writers of LancamentosContabeis.xml: every posting line of an
// entry becomes one lan:LancamentoContabilItem with its direction, value and
// the conta-corrente block of its account's kind. All writers share one
// frame (the query, the skipping of zero values, the checks, the posting
// log and the item skeleton); here are the frame and the writers of the
// kinds that describe the account itself.
#include "udmgeral_2020.h"
#include "udmgeral_2020_itens.h"

#include "basedados.h"
#include "clientdataset.h"
#include "execucao.h"
#include "decimal.h"
#include "excecoes.h"
#include "formatadores.h"
#include "funcoes.h"
#include "secoesxml.h"
#include "udmgeralmondeza.h"
#include "udmlcontabil.h"
#include "verificacoes_cadastro.h"
#include "pacotedados.h"
#include "win1252.h"
#include "conexao.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

#include <functional>

namespace itenslancamento {

QString expressaoTipoLancamento()
{
    return QStringLiteral("CAST(CASE WHEN CONDIA_TCE.ESTORNO = 'S' THEN '2' ELSE '1' END AS VARCHAR(1))");
}

QString expressaoTipoMovimento()
{
    return QStringLiteral("CAST(CASE WHEN CONDIA_TCE.IE < 4 THEN '1' WHEN CONDIA_TCE.IE BETWEEN 4 AND 31 THEN '2'"
                          " WHEN CONDIA_TCE.IE IN (32, 33) THEN '3' WHEN CONDIA_TCE.IE = 34 THEN '4' ELSE '0' END"
                          " AS VARCHAR(1))");
}

QString expressaoUnidade(const QString& tabelaEmpresa)
{
    const QString daEntidade = tabelaEmpresa.isEmpty()
                                   ? QStringLiteral("(SELECT EU.CODLO_TCE FROM TABEMPRESA EU WHERE EU.EMPRESA = CONDIA_TCE.UG)")
                                   : tabelaEmpresa + QStringLiteral(".CODLO_TCE");
    return QStringLiteral("CAST(CASE WHEN SUBSTRING(CONDIA_TCE.BALCO FROM 1 FOR 1) IN ('5', '6')"
                          " THEN COALESCE(CONDIA_TCE.CODLO, %1) ELSE %1 END AS VARCHAR(10))")
        .arg(daEntidade);
}

QString expressaoEspecie()
{
    // an account without a kind is written as a generic one
    return QStringLiteral("CAST(CASE WHEN COALESCE(TRIM(CONPLA_TCE.ESPECIFIC), '') = '' THEN '(0)'"
                          " ELSE TRIM(SUBSTRING(CONPLA_TCE.ESPECIFIC FROM 1 FOR 4)) END AS VARCHAR(50))");
}

namespace {

/// The kinds whose lines the file writes, and the plan's kind of the
/// columns each reads: an account without a kind reads the generic one's.
struct Especie {
    QString codigo;
    int tipoColunas;
};

const std::vector<Especie>& especies()
{
    static const std::vector<Especie> lista = [] {
        std::vector<Especie> l{{QStringLiteral("(0)"), 21}};
        for (int n = 1; n <= 21; ++n)
            l.push_back({QStringLiteral("(%1)").arg(n), n});
        return l;
    }();
    return lista;
}

/// The items of a select list, split at its top-level commas.
QStringList itensDaLista(const QString& lista)
{
    QStringList itens;
    int nivel = 0;
    bool aspas = false;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < lista.size(); ++i) {
        const QChar c = lista.at(i);
        if (c == u'\'')
            aspas = !aspas;
        else if (!aspas && c == u'(')
            ++nivel;
        else if (!aspas && c == u')')
            --nivel;
        else if (!aspas && nivel == 0 && c == u',') {
            itens.append(lista.mid(inicio, i - inicio).trimmed());
            inicio = i + 1;
        }
    }
    const QString ultimo = lista.mid(inicio).trimmed();
    if (!ultimo.isEmpty())
        itens.append(ultimo);
    return itens;
}

/// A select item as its expression and the name it is read by: the alias
/// after its last top-level AS, else the column after the table's dot.
std::pair<QString, QString> expressaoENome(const QString& item)
{
    // an AS inside parentheses (a CAST) cannot end the item: only the alias can
    static const QRegularExpression apelido(QStringLiteral("^(.*\\S)\\s+AS\\s+(\\w+)$"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = apelido.match(item);
    if (m.hasMatch())
        return {m.captured(1), m.captured(2).toUpper()};
    return {item, item.section(QLatin1Char('.'), -1).trimmed().toUpper()};
}

} // namespace

const QHash<QString, int>* ColunasLinhas::mapa(const QString& especie) const
{
    const auto it = m_porEspecie.constFind(especie);
    return it == m_porEspecie.constEnd() ? nullptr : &it.value();
}

const std::vector<int>& ColunasLinhas::lidas(const QString& especie) const
{
    auto it = m_lidas.constFind(especie);
    if (it == m_lidas.constEnd()) {
        std::vector<int> indices(m_comuns.cbegin(), m_comuns.cend());
        if (const QHash<QString, int>* m = mapa(especie))
            for (const int i : *m)
                indices.push_back(i);
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
        it = m_lidas.insert(especie, std::move(indices));
    }
    return it.value();
}

void ColunasLinhas::defineTipos(const ListaCampos& campos)
{
    for (qsizetype i = 0; i < campos.size() && i < qsizetype(m_tipos.size()); ++i)
        m_tipos[std::size_t(i)] = campos.at(i).tipo;
}

Valor LinhaItem::campo(const QString& nome) const
{
    int i = m_mapa ? m_mapa->value(nome, -1) : -1;
    if (i < 0)
        i = m_colunas->comum(nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("Field '%1' not found").arg(nome));
    return Valor(m_valores.at(std::size_t(i)), m_colunas->tipo(i), nome);
}

std::pair<int, const QString*> ColunasLinhas::posicao(const QHash<QString, int>* mapa, const char* nome) const
{
    const std::pair<const void*, const char*> chave{mapa, nome};
    const Resolvidas::value_type*& ultima = m_ultimas[HashPar()(chave) % ultimasGuardadas];
    if (!ultima || ultima->first != chave || std::strcmp(ultima->second.chave.constData(), nome) != 0) {
        auto it = m_resolvidas.find(chave);
        if (it == m_resolvidas.end() || std::strcmp(it->second.chave.constData(), nome) != 0) {
            QString texto = QString::fromLatin1(nome);
            int i = mapa ? mapa->value(texto, -1) : -1;
            if (i < 0)
                i = comum(texto);
            it = m_resolvidas.insert_or_assign(chave, Resolvida{QByteArray(nome), std::move(texto), i}).first;
        }
        ultima = &*it;
    }
    return {ultima->second.indice, &ultima->second.nome};
}

Valor LinhaItem::campo(const char* nome) const
{
    const auto [i, texto] = m_colunas->posicao(m_mapa, nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("Field '%1' not found").arg(*texto));
    return Valor(m_valores.at(std::size_t(i)), m_colunas->tipo(i), *texto);
}

QString LinhaItem::texto(const char* nome) const
{
    const auto [i, nomeColuna] = m_colunas->posicao(m_mapa, nome);
    if (i < 0)
        throw ErroDataSet(QStringLiteral("Field '%1' not found").arg(*nomeColuna));
    // most columns are text: the line's own string is shared, not converted
    const QVariant& v = m_valores.at(std::size_t(i));
    return v.typeId() == QMetaType::QString ? *static_cast<const QString*>(v.constData()) : textoDeValor(v);
}

namespace {

const QString juncaoLinhas = QStringLiteral(" JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
                                            " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG");

/// The entry kinds (IE) the month sends: the closing ones in months 13 and
/// 14, those of the year in the others (a null IE never passes).
QString condicaoTipoDoMes(const Execucao& execucao)
{
    return execucao.mes == 13   ? QStringLiteral("CONDIA_TCE.IE IN (32, 33)")
           : execucao.mes == 14 ? QStringLiteral("CONDIA_TCE.IE = 34")
                                : QStringLiteral("CONDIA_TCE.IE < 32");
}

/// A line no month sends: no IE, an IE above the closing ones, or a closing
/// IE dated before 31 December. Never true of a line of the month's kinds
/// (the closing months' period is 31 December).
const QString condicaoSemTipoEnviado = QStringLiteral(
    "(CONDIA_TCE.IE IS NULL OR CONDIA_TCE.IE > 34 OR (CONDIA_TCE.IE BETWEEN 32 AND 34"
    " AND (EXTRACT(MONTH FROM CONDIA_TCE.DATAE) <> 12 OR EXTRACT(DAY FROM CONDIA_TCE.DATAE) <> 31)))");

/// A line's direction, "1" debit or "2" credit, and its amount: its debit,
/// else its credit.
const QString expressaoNatureza =
    QStringLiteral("CAST(CASE WHEN COALESCE(CONDIA_TCE.DEBIT, 0) = 0 THEN '2' ELSE '1' END AS VARCHAR(1))");
const QString expressaoValor =
    QStringLiteral("CASE WHEN COALESCE(CONDIA_TCE.DEBIT, 0) = 0 THEN CONDIA_TCE.CREDI ELSE CONDIA_TCE.DEBIT END");

/// The period's numbered lines of the entities, after WHERE.
QString condicaoPeriodo(const Execucao& execucao)
{
    return QStringLiteral("CONDIA_TCE.DATAE >= :INI AND CONDIA_TCE.DATAE <= :FIM AND CONDIA_TCE.SEQ_TELMIR IS NOT NULL") +
           execucao.filtroEmpresa();
}

/// The month's conditions on the lines it sends, after WHERE.
QString condicaoLinhas(const Execucao& execucao)
{
    return condicaoPeriodo(execucao) + QStringLiteral(" AND CONDIA_TCE.BALCO IS NOT NULL AND ") +
           condicaoTipoDoMes(execucao);
}

} // namespace

QString origemLinhas(const Execucao& execucao)
{
    return QStringLiteral(" FROM CONDIA_TCE") + juncaoLinhas + QStringLiteral(" WHERE ") + condicaoLinhas(execucao);
}

Consulta consultaLinhas(const Execucao& execucao, ColunasLinhas* saida)
{
    ColunasLinhas colunas;
    QStringList lista;
    const auto acrescenta = [&](const QString& expressao, const QString& nome, const QString& apelido = {}) {
        lista.append(expressao + QStringLiteral(" AS ") + (apelido.isEmpty() ? nome : apelido));
        colunas.m_nomes.push_back(nome);
        colunas.m_tipos.push_back(TipoCampo::Texto);
        return int(colunas.m_nomes.size()) - 1;
    };
    const auto comum = [&](const QString& expressao, const QString& nome) {
        colunas.m_comuns.insert(nome, acrescenta(expressao, nome));
    };
    comum(QStringLiteral("CONDIA_TCE.SEQ_TELMIR"), QStringLiteral("SEQ_TELMIR"));
    comum(QStringLiteral("CONDIA_TCE.SEQUENCIA"), QStringLiteral("LINHA_SEQUENCIA"));
    comum(expressaoEspecie(), QStringLiteral("ESPECIE"));
    comum(expressaoTipoLancamento(), QStringLiteral("CAB_TIPOLANC"));
    comum(QStringLiteral("CONDIA_TCE.DATAE"), QStringLiteral("CAB_DATAE"));
    comum(expressaoTipoMovimento(), QStringLiteral("CAB_TIPO"));
    comum(expressaoUnidade(QStringLiteral("TABEMPRESA")), QStringLiteral("CAB_UNIDADE"));
    comum(expressaoNatureza, QStringLiteral("TIPONATULANCAMENTO"));
    comum(expressaoValor, QStringLiteral("VALOR"));
    // what becomes of the line: sent; left out because no month sends its
    // kind or because its account is missing from the court's chart; or
    // another month's
    comum(QStringLiteral("CAST(CASE WHEN ") + condicaoSemTipoEnviado + QStringLiteral(" THEN 'T' WHEN NOT (") +
              condicaoTipoDoMes(execucao) +
              QStringLiteral(") THEN 'O' WHEN CONPLA_TCE.BALCO IS NULL THEN 'C' ELSE 'E' END AS VARCHAR(1))"),
          QStringLiteral("LINHA_SITUACAO"));
    comum(QStringLiteral("CONDIA_TCE.DISCRI"), QStringLiteral("LINHA_DISCRI"));
    comum(QStringLiteral("CONDIA_TCE.BALCO"), QStringLiteral("LINHA_CONTA"));
    comum(QStringLiteral("CONDIA_TCE.IE"), QStringLiteral("LINHA_IE"));

    // the conta-corrente columns of every kind, each once; a kind that names
    // a column computed otherwise than the others keep theirs apart
    const IPCASPRef pcasp = udmGeral->getPCASP_OBJ();
    if (!pcasp)
        throw Excecao(QStringLiteral("Plano de contas não carregado."));
    QHash<QString, QString> expressoes; // shared column name -> its expression
    QHash<QString, int> posicoes;       // shared column name -> its position
    const auto colunasDaEspecie = [&](const QString& codigo, const QString& select) {
        QHash<QString, int>& mapa = colunas.m_porEspecie[codigo];
        for (const QString& item : itensDaLista(select)) {
            const auto [expressao, nome] = expressaoENome(item);
            if (mapa.contains(nome))
                continue;
            const auto existente = expressoes.constFind(nome);
            if (existente == expressoes.constEnd()) {
                expressoes.insert(nome, expressao);
                const int p = acrescenta(expressao, nome);
                posicoes.insert(nome, p);
                mapa.insert(nome, p);
            } else if (existente.value() == expressao) {
                mapa.insert(nome, posicoes.value(nome));
            } else {
                mapa.insert(nome, acrescenta(expressao, QStringLiteral("E%1_%2")
                                                            .arg(QString(codigo).remove(QLatin1Char('(')).remove(QLatin1Char(')')), nome)));
            }
        }
    };
    for (const Especie& e : especies())
        colunasDaEspecie(e.codigo, pcasp->CamposContaCorrente(e.tipoColunas, QStringLiteral("S")).toString());
    // the commitment kinds' tables, joined only to the lines of their kinds:
    // each table's columns shared by its kinds (a kind's own column of the
    // same name comes first)
    QString juncoes;
    for (const TabelaDasEspecies& t : tabelasDasEspecies()) {
        for (const QString& item : itensDaLista(t.colunas)) {
            const auto [expressao, nome] = expressaoENome(item);
            // the select list's alias kept apart from a column of the same name
            const int p = acrescenta(expressao, nome,
                                     posicoes.contains(nome) || colunas.m_comuns.contains(nome) ? QStringLiteral("T_") + nome
                                                                                                : QString());
            for (const QString& especie : t.especies) {
                QHash<QString, int>& mapa = colunas.m_porEspecie[especie];
                if (!mapa.contains(nome))
                    mapa.insert(nome, p);
            }
        }
        // the line's key only for the lines of the table's kinds, none for
        // the others: the engine looks up the table only where a row can
        // come of it (with the kind as a condition of its own, it looked
        // up every line's key and dropped what the kind did not take)
        juncoes += QStringLiteral(" LEFT JOIN ") + t.tabela + QStringLiteral(" ON ") + t.chave +
                   QStringLiteral(" = CASE WHEN ") +
                   secoesxml::especieDaContaEntre(QStringLiteral("CONPLA_TCE"), t.especies) + QStringLiteral(" THEN ") +
                   t.chaveLinha + QStringLiteral(" END");
        if (!t.condicao.isEmpty())
            juncoes += QStringLiteral(" AND ") + t.condicao;
    }

    Consulta c;
    // every numbered line of the period: each entry's description is taken
    // over all of its lines, whatever becomes of them
    c.sql = QStringLiteral("SELECT ") + lista.join(QStringLiteral(", ")) +
            QStringLiteral(" FROM CONDIA_TCE JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG"
                           " LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO") +
            juncoes + QStringLiteral(" WHERE ") + condicaoPeriodo(execucao) +
            // entries in number order: the engine walks the entry number's
            // index instead of sorting the month's wide rows; the generator
            // orders each entry's few lines itself (by kind, then line)
            QStringLiteral(" ORDER BY CONDIA_TCE.SEQ_TELMIR");
    c.parametros = execucao.parametros();
    if (saida)
        *saida = std::move(colunas);
    return c;
}

Consulta consultaLinhasDeixadas(const Execucao& execucao)
{
    return {QStringLiteral("SELECT CONDIA_TCE.SEQ_TELMIR, CONDIA_TCE.SEQUENCIA, CONDIA_TCE.BALCO, CONDIA_TCE.IE,"
                           " CONDIA_TCE.DATAE, ") +
                expressaoNatureza + QStringLiteral(" AS TIPONATULANCAMENTO, ") + expressaoValor +
                QStringLiteral(" AS VALOR, CAST(CASE WHEN ") + condicaoSemTipoEnviado +
                QStringLiteral(" THEN 'T' ELSE 'C' END AS VARCHAR(1)) AS MOTIVO"
                               " FROM CONDIA_TCE JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG WHERE ") +
                condicaoPeriodo(execucao) + QStringLiteral(" AND (") + condicaoSemTipoEnviado + QStringLiteral(" OR (") +
                condicaoTipoDoMes(execucao) +
                QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE P WHERE P.BALCO = CONDIA_TCE.BALCO)))"
                               " ORDER BY CONDIA_TCE.SEQ_TELMIR, CONDIA_TCE.SEQUENCIA"),
            execucao.parametros()};
}

Consulta consultaHistoricosDivergentes(const Execucao& execucao)
{
    // the lines differ when their bytes do, as the generator compares
    // them: compared as octets (text holds "A" and "A  " alike, and some
    // collations "a" and "A") and by length (octets are padded with
    // zeros). Grouped over the two columns alone: the engine walks the
    // entry number's index, or sorts no more than these
    const QString octetos = QStringLiteral("CAST(L.DISCRI AS VARCHAR(32765) CHARACTER SET OCTETS)");
    return {QStringLiteral("SELECT L.SEQ_TELMIR, MIN(L.DISCRI) AS DISCRI FROM (SELECT CONDIA_TCE.SEQ_TELMIR,"
                           " CONDIA_TCE.DISCRI FROM CONDIA_TCE JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG"
                           " WHERE ") +
                condicaoPeriodo(execucao) +
                QStringLiteral(") L GROUP BY L.SEQ_TELMIR HAVING COUNT(*) = COUNT(L.DISCRI)"
                               " AND (MIN(OCTET_LENGTH(L.DISCRI)) <> MAX(OCTET_LENGTH(L.DISCRI)) OR MIN(") +
                octetos + QStringLiteral(") <> MAX(") + octetos + QStringLiteral(")) ORDER BY L.SEQ_TELMIR"),
            execucao.parametros()};
}

bool historicosNaOrdemDaPaginaDeCodigo(Conexao& conexao)
{
    // the column's own collation, else its domain's, else the character
    // set's first (its own, by the code page)
    const PacoteDados p = conexao.consultar(QStringLiteral(
        "SELECT CS.RDB$CHARACTER_SET_NAME, CO.RDB$COLLATION_NAME FROM RDB$RELATION_FIELDS RF "
        "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "JOIN RDB$COLLATIONS CO ON CO.RDB$CHARACTER_SET_ID = F.RDB$CHARACTER_SET_ID "
        "AND CO.RDB$COLLATION_ID = COALESCE(RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) "
        "WHERE RF.RDB$RELATION_NAME = 'CONDIA_TCE' AND RF.RDB$FIELD_NAME = 'DISCRI'"));
    const QString codigo = QStringLiteral("WIN1252");
    return p.linhas.size() == 1 && p.linhas.first().value(0).toString().trimmed() == codigo &&
           p.linhas.first().value(1).toString().trimmed() == codigo;
}

bool antesNaPaginaDeCodigo(const QString& a, const QString& b)
{
    // trailing blanks do not count; then byte for byte, the shorter first
    const auto semBrancosAoFim = [](QByteArray texto) {
        qsizetype fim = texto.size();
        while (fim > 0 && texto[fim - 1] == ' ')
            --fim;
        texto.truncate(fim);
        return texto;
    };
    const QByteArray x = semBrancosAoFim(paraWin1252(a));
    const QByteArray y = semBrancosAoFim(paraWin1252(b));
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
        return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
    });
}

Consulta consultaHistorico(const Execucao& execucao, int sequencia)
{
    Parametros parametros = execucao.parametros();
    parametros.definir(QStringLiteral("SEQ_TELMIR"), sequencia);
    return {QStringLiteral("SELECT MIN(CONDIA_TCE.DISCRI) FROM CONDIA_TCE"
                           " JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CONDIA_TCE.UG"
                           " WHERE CONDIA_TCE.SEQ_TELMIR = :SEQ_TELMIR"
                           " AND CONDIA_TCE.DATAE >= :INI AND CONDIA_TCE.DATAE <= :FIM") +
                execucao.filtroEmpresa(),
            parametros};
}

void valor(ISipXmlSaxBuilder& w, const QString& nome, const QString& texto)
{
    w.tagValue(nome, texto);
}

QString texto(const LinhaItem& ds, const char* campo)
{
    return ds.texto(campo);
}

void escreveItens(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO,
                  const LinhasItem& linhas, const Verificacoes& verifica, const Filhos& filhos)
{
    TudmGeral& g = *udmGeral;
    if (!ger.vXMLDocNovo)
        throw Excecao(QStringLiteral("Arquivo de lançamentos contábeis não iniciado."));
    RetornoExecucao& retorno = ger.retorno();
    retorno.legenda(e.legenda);

    ISipXmlSaxBuilder& w = *ger.vXMLDocNovo;
    const auto erro = [&](const QString& id, const QString& mensagem, const QString& solucao) {
        retorno.erro(e.secao, e.nomeSecao, id, mensagem, solucao);
        g.ERRO_LANCAMENTO_CONTABIL = QStringLiteral("0");
    };
    for (const LinhaItem* linha : linhas) {
        const LinhaItem& ds = *linha;
        const Decimal v = ds.campo("VALOR").decimal();
        if (v.comEscala(2).zero())
            continue;
        verifica(ds, erro);
        const QString natureza = texto(ds, "TIPONATULANCAMENTO");
        if (ger.registraLogLancamentos)
            g.SALVA_LOG(SEQUENCIA, natureza, texto(ds, "BALCO"), TIPO, e.observacao ? e.observacao(ds) : QString(), v);

        w.beginTag(QStringLiteral("lan:LancamentoContabilItem"));
        valor(w, QStringLiteral("lan:tipoNatuLancamento"), natureza);
        // an amount too wide for the layout is written whole, never cut
        const QString valorLancado = ValorXmlInteiro(v);
        if (valorLancado.size() > 16)
            erro(SEQUENCIA, QStringLiteral("VALOR LANÇADO MAIOR QUE O ACEITO PELO LAYOUT (lan:valorLancado), Nº TELMIR = ") +
                                SEQUENCIA + QStringLiteral(" CONTA = ") + texto(ds, "BALCO"),
                 QStringLiteral("VERIFIQUE O VALOR DO LANÇAMENTO NO MÓDULO DIÁRIO/RAZÃO"));
        // the layout's amount has no sign: a negative one is logged with its line
        if (v.unidades() < 0) {
            const QString linhaDiario = texto(ds, "LINHA_SEQUENCIA");
            if (const auto negativo = secoesxml::valorNegativo(
                    QStringLiteral("lan:valorLancado"),
                    QStringLiteral("Nº TELMIR = ") + SEQUENCIA + QStringLiteral(" LINHA = ") + linhaDiario +
                        QStringLiteral(" CONTA = ") + texto(ds, "BALCO"),
                    v))
                erro(QStringLiteral("NEGATIVO:") + SEQUENCIA + QLatin1Char('/') + linhaDiario, *negativo,
                     QStringLiteral("VERIFIQUE O VALOR DO LANÇAMENTO NO MÓDULO DIÁRIO/RAZÃO"));
        }
        valor(w, QStringLiteral("lan:valorLancado"), valorLancado);
        w.beginTag(QStringLiteral("lan:ContaCorrente"));
        w.beginTag(e.elemento);
        filhos(w, ds);
        valor(w, QStringLiteral("cc:codigoContContabil"), texto(ds, "BALCO"));
        w.endTag(e.elemento);
        w.endTag(QStringLiteral("lan:ContaCorrente"));
        w.endTag(QStringLiteral("lan:LancamentoContabilItem"));
    }
}

QString atributoSuperavit(const LinhaItem& ds)
{
    const QString isf = texto(ds, "ISF");
    const QString t = isf.trimmed();
    return t.isEmpty() || t == QStringLiteral("X") ? QStringLiteral("F") : isf;
}

void verificaSuperavit(const LinhaItem& ds, const QString& SEQUENCIA, const Erro& erro)
{
    const QString isf = texto(ds, "ISF").trimmed();
    if (texto(ds, "BALCO").startsWith(QLatin1Char('1')) && isf != QStringLiteral("F") && isf != QStringLiteral("P"))
        erro(texto(ds, "BALCO"), QStringLiteral("INFICADOR DE SUPERAVIT FINANCEIRO INESISTENTE, Nº TELMIR = ") + SEQUENCIA,
             QStringLiteral("CONTATE O SUPORTE!"));
}

void verificaFonte(const LinhaItem& ds, const QString& SEQUENCIA, const Erro& erro)
{
    if (!secoesxml::fonteValidaNaExportacao(texto(ds, "FONRO")))
        erro(SEQUENCIA, QStringLiteral("FONTE DE RECURSO INVÁLIDO"),
             QStringLiteral("CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") + SEQUENCIA +
                 QStringLiteral(" CONTA = ") + texto(ds, "BALCO"));
}

QString solucaoDiarioRazao(const LinhaItem& ds, const QString& SEQUENCIA)
{
    return QStringLiteral("VERIFIQUE NO MÓDULO DIÁRIO/RAZÃO, CONTA CONTÁBIL = ") + texto(ds, "BALCO") +
        QStringLiteral(", Nº TELMIR = ") + SEQUENCIA;
}

} // namespace itenslancamento

using namespace itenslancamento;

namespace {

/// The receiving and granting units: the unit column, its check and element.
void escreveUnidade(TdmGeral2020& ger, const Escritor& e, const QString& SEQUENCIA, const QString& TIPO,
                    const LinhasItem& linhas, const char* coluna,
                    const QString& mensagem, const QString& elementoUnidade)
{
    escreveItens(
        ger, e, SEQUENCIA, TIPO, linhas,
        [&](const LinhaItem& ds, const Erro& erro) {
            if (texto(ds, coluna).trimmed().isEmpty())
                erro(SEQUENCIA, mensagem,
                     QStringLiteral("INFORME NO MENU LATERAL \"RELACIONAMENTOS\" DAS TABELAS\" ITEM \"RELACIONAMENTO "
                                    "DAS ENTIDADES (UG./UO.)\""));
        },
        [&](ISipXmlSaxBuilder& w, const LinhaItem& ds) { valor(w, elementoUnidade, FormataCodigo(texto(ds, coluna), 6)); });
}

} // namespace

void TdmGeral2020::Gera_ContaGenerica(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(*this, {QStringLiteral("21. CONTA GENÉRICA "), 21,
                  QStringLiteral("CONTA GENÉRICA"), QStringLiteral("cc:ContaGenerica")},
                 SEQUENCIA, TIPO, linhas, [&](const LinhaItem& ds, const Erro& erro) { verificaSuperavit(ds, SEQUENCIA, erro); },
                 [](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                 });
}

void TdmGeral2020::Gera_DisponibilidadeFinanceira(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(*this, {QStringLiteral("1. DISPONIBILIDADE FINANCEIRA "), 1,
                  QStringLiteral("DISPONIBILIDADE FINANCEIRA"), QStringLiteral("cc:DisponibilidadeFinanceira")},
                 SEQUENCIA, TIPO, linhas,
                 [&](const LinhaItem& ds, const Erro& erro) {
                     verificaFonte(ds, SEQUENCIA, erro);
                     verificaSuperavit(ds, SEQUENCIA, erro);
                 },
                 [](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
                     valor(w, QStringLiteral("cc:tipoFontRecurso"), FormataCodigo(texto(ds, "FONRO"), 8));
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                 });
}

void TdmGeral2020::Gera_DomicilioBancario(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(
        *this, {QStringLiteral("2. DOMICÍLIO BANCÁRIO "), 2,
         QStringLiteral("DOMICÍLIO BANCÁRIO"), QStringLiteral("cc:DomicilioBancario")},
        SEQUENCIA, TIPO, linhas,
        [&](const LinhaItem& ds, const Erro& erro) {
            if (texto(ds, "BALCO").trimmed() == QStringLiteral("111110100") &&
                texto(ds, "CONTA_TIPO").trimmed() != QStringLiteral("0"))
                erro(texto(ds, "CONTA_XML"),
                     QStringLiteral("CLASSIFICAÇÃO DA CONTA NOR-VA INCORRETA, Nº TELMIR = ") + SEQUENCIA,
                     QStringLiteral("INFORME NO MÓDULO \"CONTAS\" EM \"MANUTENÇÃO DAS CONTAS CORRENTES\", ATENÇÃO SERÁ "
                                    "NECESSÁRIO RE-GERAR O DIÁRIO!"));
            verificaSuperavit(ds, SEQUENCIA, erro);
        },
        [](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            const QString banco = FormataCodigo(texto(ds, "BANCO"), 3);
            QString tipoConta;
            if (banco == QStringLiteral("000")) {
                tipoConta = QStringLiteral("0");
            } else {
                tipoConta = texto(ds, "CONTA_TIPO");
                if (tipoConta.isEmpty()) {
                    ClientDataSet* aux = dm->cdsAUX2;
                    aux->fechar();
                    aux->setComandoSql(QStringLiteral("SELECT CLASSPI FROM DESCON WHERE CONTA = :CONTA"));
                    aux->parametros() = Parametros{{QStringLiteral("CONTA"), texto(ds, "CONTA")}};
                    aux->abrir();
                    if (!aux->vazio())
                        tipoConta = aux->campo(QStringLiteral("CLASSPI")).texto();
                    aux->fechar();
                }
            }
            valor(w, QStringLiteral("cc:codigoBanco"), banco);
            valor(w, QStringLiteral("cc:codigoAgencia"), FormataCodigo(texto(ds, "AGENCIA"), 6));
            valor(w, QStringLiteral("cc:numeroContBancaria"),
                  FormataCodigo(texto(ds, "CONTA_XML") + texto(ds, "DVCONTA_XML"), 13));
            valor(w, QStringLiteral("cc:tipoContBancaria"), tipoConta);
            valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
        });
}

void TdmGeral2020::Gera_CredorFornecedor(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(*this, {QStringLiteral("3. CREDOR/FORNECEDOR "), 8,
                  QStringLiteral("LANÇAMENTO CONTÁBIL"), QStringLiteral("cc:CredorFornecedor")},
                 SEQUENCIA, TIPO, linhas,
                 [&](const LinhaItem& ds, const Erro& erro) {
                     if (texto(ds, "FORN_IDENT").trimmed().isEmpty())
                         erro(SEQUENCIA, QStringLiteral("CNPJ/CPF DO CREDOR/FORNECEDOR INVÁLIDO"),
                              QStringLiteral("CORRIJA NO MODULO \"DIÁRIO RAZÃO\", Nº TELMIR = ") + SEQUENCIA +
                                  QStringLiteral(" CONTA = ") + texto(ds, "BALCO") + QStringLiteral(" TAG = (3)"));
                     // a document with wrong check digits goes as fourteen zeros
                     else if (!secoesxml::documentoValido(texto(ds, "FORN_IDENT")))
                         erro(SEQUENCIA,
                              QStringLiteral("CNPJ/CPF DO CREDOR/FORNECEDOR COM DÍGITO VERIFICADOR INVÁLIDO (") +
                                  texto(ds, "FORN_IDENT").trimmed() + QStringLiteral("), ENVIADO COMO ZEROS"),
                              QStringLiteral("CORRIJA NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES, Nº TELMIR = ") +
                                  SEQUENCIA + QStringLiteral(" CONTA = ") + texto(ds, "BALCO") + QStringLiteral(" TAG = (3)"));
                     verificaSuperavit(ds, SEQUENCIA, erro);
                 },
                 [](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
                     valor(w, QStringLiteral("cc:cpfCnpjCredor"), udmGeral->VALIDA_CPF_CNPJ(texto(ds, "FORN_IDENT")));
                     valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
                 });
}

void TdmGeral2020::Gera_UnidOrcamentariaRecebedor(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveUnidade(*this, {QStringLiteral("18. ORGAO RECEBEDOR "), 18, QStringLiteral("ORGÃO RECEBEDOR"), QStringLiteral("cc:UnidOrcamentariaRecebedor")},
                   SEQUENCIA, TIPO, linhas, "ORGAORECEBEDOR", QStringLiteral("UNIDADE ORÇAMENTÁRIA DO RECEBEDOR INVÁLIDA"),
                   QStringLiteral("cc:codigoUnidOrcaRecebedora"));
}

void TdmGeral2020::Gera_UnidOrcamentariaConcesso(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveUnidade(*this, {QStringLiteral("19. ORGAO CONCESSOR "), 19, QStringLiteral("ORGÃO CONCESSOR"), QStringLiteral("cc:UnidOrcamentariaConcesso")},
                   SEQUENCIA, TIPO, linhas, "ORGAOCONCESSOR", QStringLiteral("UNIDADE ORÇAMENTÁRIA DO CONCESSOR INVÁLIDA"),
                   QStringLiteral("cc:codigoUnidOrcaConcessora"));
}

void TdmGeral2020::Gera_Competencia(const QString& SEQUENCIA, const QString& TIPO, const LinhasItem& linhas)
{
    escreveItens(
        *this, {QStringLiteral("20. COMPETENCIA "), 20, QStringLiteral("COMPETENCIA"),
         QStringLiteral("cc:Competencia")},
        SEQUENCIA, TIPO, linhas,
        [&](const LinhaItem& ds, const Erro& erro) {
            const QString ndoc = texto(ds, "NDOC");
            if (texto(ds, "BALCO").startsWith(QStringLiteral("2188")) &&
                (ndoc.startsWith(QLatin1Char('D')) || ndoc.startsWith(QLatin1Char('R'))))
                erro(ndoc,
                     QStringLiteral("LANÇAMENTO DE ABERTURA SEM CORRELACIONAMENTO DE EMPENHO VÁLIDO!  Nº TELMIR = ") +
                         SEQUENCIA,
                     QStringLiteral("FAÇA O RELACIONAMENTO CORRETO"));
            verificaSuperavit(ds, SEQUENCIA, erro);
        },
        [this](ISipXmlSaxBuilder& w, const LinhaItem& ds) {
            valor(w, QStringLiteral("cc:codigoUnidOrcamentaria"), FormataCodigo(texto(ds, "CODLO"), 6));
            valor(w, QStringLiteral("cc:numeroEmpenho"),
                  FormataCodigo(TudmGeral::DEVOLVE_NEMPG(texto(ds, "NDOC"), execucao().tipoNEMPG), 10));
            valor(w, QStringLiteral("cc:atributoSupeFinanceiro"), atributoSuperavit(ds));
        });
}
