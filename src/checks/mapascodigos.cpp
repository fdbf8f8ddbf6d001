// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// MG and GO: the MG court's maps from an application-code group to the use
// identifier and source group it implies, the test for MG's configured
// municipal chamber, and the revenue-source links that the reference table
// TABRECEITA_FONTE gives by state and year.
#include "conexao.h"
#include "leituracodigos.h"
#include "query.h"
#include "verificacoes_cadastro.h"

#include <QStringList>

#include <algorithm>

using leituraCodigos::aparado;
using leituraCodigos::branco;
using leituraCodigos::Faixa;
using leituraCodigos::pertence;
using leituraCodigos::somenteDigitos;

namespace {

/// One row of the MG map: the application-code groups and the group of
/// sources they imply (its first digit is the use identifier).
struct GrupoGlavo {
    const char* grupoFonte;
    std::initializer_list<Faixa> vingrupos;
};

const GrupoGlavo mapaGlavoMG[] = {
    {"00", {0, 70}},
    {"10", {2}},
    {"11", {21, {48, 54}, 59}},
    {"12", {55}},
    {"13", {23, {76, 78}}},
    {"14", {12, 79, 80, 88}},
    {"20", {1}},
    {"21", {18, 19, 66, 67}},
    {"22", {{43, 47}}},
    {"23", {6}},
    {"24", {22, {71, 73}}},
    {"25", {7, 13, 20, 74, 75, 89}},
    {"30", {29}},
    {"31", {56}},
    {"32", {42}},
    {"40", {{3, 5}, 8, 16, 17, 24, 30, 31, 57, 58, {60, 65}, 68, 69, {81, 87}, {90, 93}}},
};

/// The source group that the application-code group implies; empty for a
/// blank text and for a group the map does not name.
QString grupoGlavo(const QString& VINGRUPO)
{
    if (aparado(VINGRUPO).isEmpty())
        return {};
    const int vingrupo = leituraCodigos::inteiro32(VINGRUPO);
    for (const GrupoGlavo& g : mapaGlavoMG)
        if (pertence(vingrupo, g.vingrupos))
            return QString::fromLatin1(g.grupoFonte);
    return {};
}

bool campoVingrupo(const QString& campoFonteRetorno)
{
    return aparado(campoFonteRetorno).toUpper() == QLatin1String("VINGRUPO");
}

/// The pieces of a list of linked values, each reduced to its digits.
QStringList digitosDasPecas(const QString& valores)
{
    QStringList pecas;
    for (const QString& peca : valores.split(u','))
        pecas.append(somenteDigitos(aparado(peca)));
    return pecas;
}

} // namespace

QString TVerificacoesCadastro::RetornaFoniduso_GLAVOMG(const QString& VINGRUPO) const
{
    return grupoGlavo(VINGRUPO).left(1);
}

QString TVerificacoesCadastro::RetornaFongrupo_GLAVOMG(const QString& VINGRUPO) const
{
    return grupoGlavo(VINGRUPO);
}

bool TVerificacoesCadastro::Verifica_CamaraTelvoMG() const
{
    return !vCnpjCamaraTelvoMG.isEmpty() && CGC == vCnpjCamaraTelvoMG && leituraCodigos::inteiro32(Mexer) <= 2017;
}

bool TVerificacoesCadastro::utilizaVinculoReceitaFonte() const
{
    return UF == QLatin1String("GO") || (UF == QLatin1String("MG") && !Verifica_CamaraTelvoMG());
}

QString TVerificacoesCadastro::RetornaFiltroVincReceita(const QString& Codre, const QString& campoSQL,
                                                        const QString& campoFonteRetorno,
                                                        const QStringList* filtros)
{
    QString resultado;
    const QString digitos = somenteDigitos(Codre);
    const bool raiz9 = digitos.startsWith(u'9') && !digitos.startsWith(QLatin1String("999"));
    QString prefixo;
    const bool go = UF == QLatin1String("GO");
    if (UF == QLatin1String("MG") && !Verifica_CamaraTelvoMG())
        prefixo = digitos.left(raiz9 ? 10 : 8);
    else if (go)
        prefixo = digitos.left(raiz9 ? 8 : 7);

    // The lookup leaves the query closed and back on the entity's database,
    // where the other operations expect it, and the reference database
    // disconnected, whether it ran, found nothing or failed.
    const auto limpa = [this] {
        qrx->fechar();
        qrx->setConexao(Conexao);
        ConexaoPCASP->desconectar();
    };
    try {
        if (!prefixo.isEmpty())
            resultado = vinculosReceita(prefixo, go ? filtros : nullptr, campoSQL, campoFonteRetorno);
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
    return resultado;
}

QString TVerificacoesCadastro::vinculosReceita(const QString& prefixo, const QStringList* filtros,
                                               const QString& campoSQL, const QString& campoFonteRetorno)
{
    // GO narrows the links by the source columns the caller names. The
    // values travel as parameters.
    QString filtro;
    Parametros parametros;
    if (filtros) {
        int n = 0;
        for (const QString& entrada : *filtros) {
            const qsizetype igual = entrada.indexOf(u'=');
            const QString nome = igual < 0 ? entrada : entrada.left(igual);
            const QString valor = igual < 0 ? QString() : entrada.mid(igual + 1);
            if (branco(valor) || (nome != QLatin1String("FRG") && nome != QLatin1String("FRC")))
                continue;
            const QString parametro = QStringLiteral("filtro%1").arg(++n);
            // cast: the parameter would take the column's size, and a longer
            // value would fail instead of matching nothing
            filtro += QStringLiteral(" AND (%1 LIKE CAST(:%2 AS VARCHAR(250))) ").arg(nome, parametro);
            parametros.definir(parametro, valor + u'%');
        }
    }

    ConexaoPCASP->conectar();
    qrx->fechar();
    qrx->setConexao(ConexaoPCASP);
    qrx->setSql(QStringLiteral("select distinct ") + campoSQL + QStringLiteral(" ")
                + QStringLiteral("from TABRECEITA_FONTE ")
                + QStringLiteral("where (replace (codre, '.', '') like :prefixo) ")
                + QStringLiteral("  and exercicio = :exercicio") + QStringLiteral("  and uf = :uf ")
                + QStringLiteral("  and fonte_origem <> 'S' ") + filtro
                + QStringLiteral("order by exercicio, uf, codre, frg, frc, vingrupo "));
    qrx->parametros() = parametros;
    qrx->setParametro(QStringLiteral("prefixo"), prefixo + u'%');
    qrx->setParametro(QStringLiteral("exercicio"), Mexer);
    qrx->setParametro(QStringLiteral("uf"), UF);
    qrx->abrir();
    QString resultado;
    for (; !qrx->eof(); qrx->proximo()) {
        const QString valor = qrx->campo(campoFonteRetorno).texto();
        if (branco(valor))
            continue;
        if (!resultado.isEmpty())
            resultado += QStringLiteral(", ");
        resultado += valor;
    }
    return resultado;
}

bool TVerificacoesCadastro::validaVinculoReceitaFonte(const QString& Codre, const QString& fonte,
                                                      const QString& campoFonteRetorno, const QStringList* filtros)
{
    if (UF == QLatin1String("GO") && campoVingrupo(campoFonteRetorno))
        return true;
    if (branco(Codre) || branco(fonte) || branco(campoFonteRetorno))
        return true;
    const QString vinculados = RetornaFiltroVincReceita(Codre, campoFonteRetorno, campoFonteRetorno, filtros);
    if (branco(vinculados))
        return true;
    const QString fonteAparada = aparado(fonte);
    const QStringList pecas = digitosDasPecas(vinculados);
    return std::any_of(pecas.cbegin(), pecas.cend(),
                       [&fonteAparada](const QString& digitos) { return fonteAparada.startsWith(digitos); });
}

QString TVerificacoesCadastro::montaFiltroVinculoReceitaFonte(const QString& campoSQL, const QString& Codre,
                                                              const QString& campoFonteRetorno,
                                                              const QStringList* filtros)
{
    QString resultado;
    if (UF == QLatin1String("GO") && campoVingrupo(campoFonteRetorno))
        return resultado;
    if (branco(campoSQL) || branco(Codre) || branco(campoFonteRetorno))
        return resultado;
    const QString vinculados = RetornaFiltroVincReceita(Codre, campoFonteRetorno, campoFonteRetorno, filtros);
    if (branco(vinculados))
        return resultado;
    // the values are digits only: they go into the condition as they are
    for (const QString& digitos : digitosDasPecas(vinculados)) {
        if (digitos.isEmpty())
            continue;
        resultado += resultado.isEmpty() ? QStringLiteral(" AND (") : QStringLiteral(" OR ");
        resultado += QStringLiteral("(") + campoSQL + QStringLiteral(" LIKE '") + digitos + QStringLiteral("%')");
    }
    if (!branco(resultado))
        resultado += QStringLiteral(") ");
    return resultado;
}
