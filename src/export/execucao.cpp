// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "execucao.h"

#include "excecoes.h"

namespace {

// Builds the entity condition of a query and the parameters that fill it, plus a month's label and
// dates. The SQL carries placeholders, which filtroEmpresas and parametrosEmpresas both name by
// list position through nomeParametro, so both need the same list in the same order. Execucao's
// methods pass its own empresas to both, which keeps them matched.
QString nomeParametro(qsizetype i)
{
    return QStringLiteral("EMPRESA_%1").arg(i);
}

} // namespace

QString filtroEmpresas(const QList<int>& empresas, bool consolidado, const QString& coluna)
{
    QStringList marcas;
    for (qsizetype i = 0; i < empresas.size(); ++i)
        marcas.append(QLatin1Char(':') + nomeParametro(i));
    // With no entities the list becomes IN (NULL), which matches nothing but keeps the SQL valid,
    // so only rows without entity remain.
    if (consolidado) {
        // the unit's entities; a row without entity belongs to none of them
        // but was always sent with the consolidated run
        const QString lista = marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QStringLiteral(", "));
        return QStringLiteral(" AND (%1 IN (%2) OR %1 IS NULL)").arg(coluna, lista);
    }
    // the shared registrations (entity 0) come with the entity chosen
    QString r = QStringLiteral(" AND (%1 = 0").arg(coluna);
    // Two entities give " AND (X = 0 OR X = :EMPRESA_0 OR X = :EMPRESA_1)"; the parentheses keep
    // the ORs inside the AND.
    for (const QString& m : std::as_const(marcas))
        r += QStringLiteral(" OR %1 = %2").arg(coluna, m);
    return r + QLatin1Char(')');
}

Parametros parametrosEmpresas(const QList<int>& empresas, Parametros parametros)
{
    for (qsizetype i = 0; i < empresas.size(); ++i)
        parametros.definir(nomeParametro(i), empresas.at(i));
    return parametros;
}

QString linhaDoMes(int mes)
{
    static const QStringList nomes{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                   QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                                   QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                                   QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    const QString numero = QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    // value() yields an empty name for a month below 1 instead of failing: 0 becomes "00 - ".
    return numero + QStringLiteral(" - ") + (mes <= 12 ? nomes.value(mes - 1) : QStringLiteral("Movimento ") + numero);
}

std::pair<QDate, QDate> periodoDoMes(int ano, int mes)
{
    // Tested first because QDate has no month 13 or 14 and would be invalid.
    if (mes > 12)
        return {QDate(ano, 12, 31), QDate(ano, 12, 31)};
    const QDate inicio(ano, mes, 1);
    // The month's own length covers leap years: February 2020 ends on day 29.
    return {inicio, QDate(ano, mes, inicio.daysInMonth())};
}

QString Execucao::mesTexto() const
{
    return QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
}

Parametros Execucao::periodo() const
{
    return Parametros{{QStringLiteral("INI"), inicio}, {QStringLiteral("FIM"), fim}};
}

QString Execucao::filtroEmpresa(const QString& coluna) const
{
    return filtroEmpresas(empresas, consolidado, coluna);
}

void Execucao::parametrosEmpresa(Parametros& parametros) const
{
    // The caller's set is moved in and the extended one assigned back.
    parametros = parametrosEmpresas(empresas, std::move(parametros));
}

Parametros Execucao::parametros() const
{
    return parametrosEmpresas(empresas, periodo());
}

RetornoExecucao& Execucao::reporta() const
{
    if (!retorno)
        throw Excecao(QStringLiteral("Execução da exportação sem destino para os avisos."));
    return *retorno;
}
