// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "secoesxml.h"

#include "clientdataset.h"
#include "excecoes.h"
#include "udmgeralmondeza.h"
#include "udmxml.h"

#include <QRegularExpression>

namespace secoesxml {

QDate dataDoLiteral(const QString& literal)
{
    static const QRegularExpression formato(QStringLiteral("^'(\\d{2})\\.(\\d{2})\\.(\\d{4})'$"));
    const QRegularExpressionMatch m = formato.match(literal);
    const QDate d = m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()) : QDate();
    if (!d.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(literal));
    return d;
}

QDate inicioPeriodo()
{
    return dataDoLiteral(udmGeral->sDtIni);
}

QDate fimPeriodo()
{
    return dataDoLiteral(udmGeral->sDtFim);
}

bool periodoDeJaneiro()
{
    return udmGeral->sDtIni.mid(4, 2) == QStringLiteral("01");
}

QString filtroEmpresa(const QString& coluna)
{
    return QString(udmGeral->FILTRO_EMPRESA).replace(QStringLiteral("TABEMPRESA.EMPRESA"), coluna);
}

QVariant empresaParametro(const QString& empresa)
{
    bool ok = false;
    const int codigo = empresa.trimmed().toInt(&ok);
    return ok ? QVariant(codigo) : QVariant();
}

bool abreConsulta(const QString& sql, const Parametros& parametros)
{
    ClientDataSet* cds = dmXML->cdsAux;
    cds->fechar();
    cds->setComandoSql(sql);
    cds->parametros() = parametros;
    cds->abrir();
    if (cds->vazio())
        return false;
    TudmGeral& g = *udmGeral;
    g.ARQUIVOEXPORTAR = true;
    if (g.FProgressoBar1)
        g.FProgressoBar1(nullptr, false, false, cds->quantidade());
    cds->primeiro();
    return true;
}

void avancaBarra()
{
    if (udmGeral->FProgressoBar1)
        udmGeral->FProgressoBar1(nullptr, false, true, 0);
}

} // namespace secoesxml
