// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The latitude and longitude ranges of a municipality (TABMUNICIPIO, by IBGE
// city code) and whether a coordinate lies within them. MG stores its bounds
// with the opposite sign.
#include "verificacoes_cadastro.h"

#include "decimal.h"
#include "dialogos.h"
#include "excecoes.h"
#include "leituracodigos.h"
#include "query.h"

namespace {

void mostraErro(const QString& texto, const std::exception& e)
{
    const auto* ex = dynamic_cast<const Excecao*>(&e);
    const QString detalhe = ex ? ex->mensagem() : QString::fromUtf8(e.what());
    PedidoDialogo pedido;
    pedido.texto = texto + QStringLiteral("\r") + detalhe;
    pedido.tipo = TipoDialogo::Erro;
    pedido.botoes = BotaoOK;
    dialogos().mostrar(pedido);
}

// The field's text carries the column's full scale ("9,500000"); the user
// reads the bound as written, "9,5".
QString semZerosFinais(QString texto)
{
    if (!texto.contains(QLatin1Char(',')))
        return texto;
    while (texto.endsWith(QLatin1Char('0')))
        texto.chop(1);
    if (texto.endsWith(QLatin1Char(',')))
        texto.chop(1);
    if (texto == QLatin1String("-0"))
        return QStringLiteral("0");
    return texto;
}

} // namespace

QString TVerificacoesCadastro::intervaloCoordenada(const QString& codCidade_IBGE, const QString& eixo,
                                                   const QString& rotulo, const QString& msgErro)
{
    const QString codigo = leituraCodigos::aparado(codCidade_IBGE);
    if (codigo.isEmpty())
        return {};
    try {
        Query& q = qrxEntidade();
        const QString minimo = eixo + QStringLiteral("_MINIMA");
        const QString maximo = eixo + QStringLiteral("_MAXIMA");
        const bool invertido = UF == QLatin1String("MG");
        q.fechar();
        q.setSql(invertido ? QStringLiteral("SELECT -%2 AS %1, -%1 AS %2 FROM TABMUNICIPIO WHERE CODIGO = :codigo")
                                 .arg(minimo, maximo)
                           : QStringLiteral("SELECT %1, %2 FROM TABMUNICIPIO WHERE CODIGO = :codigo")
                                 .arg(minimo, maximo));
        q.setParametro(QStringLiteral("codigo"), codigo);
        q.abrir();
        if (q.vazio())
            return {};
        return rotulo + semZerosFinais(q.campo(minimo).texto()) + QStringLiteral(" e ")
               + semZerosFinais(q.campo(maximo).texto());
    } catch (const std::exception& e) {
        mostraErro(msgErro, e);
        return {};
    }
}

bool TVerificacoesCadastro::coordenadaPermitida(const QString& codCidade_IBGE, const QString& coordenada,
                                                const QString& eixo, const QString& msgErro, bool respostaErro)
{
    const QString codigo = leituraCodigos::aparado(codCidade_IBGE);
    const QString valor = leituraCodigos::aparado(coordenada);
    if (codigo.isEmpty() || valor.isEmpty())
        return true;
    try {
        Query& q = qrxEntidade();
        Decimal c = Decimal::deTexto(QString(valor).replace(QLatin1Char(','), QLatin1Char('.')));
        if (UF == QLatin1String("MG"))
            c = -c;
        q.fechar();
        q.setSql(QStringLiteral("SELECT FIRST 1 CODIGO FROM TABMUNICIPIO WHERE CODIGO = :codigo"
                                " AND CAST(:coordenada AS NUMERIC(18,9)) BETWEEN %1_MINIMA AND %1_MAXIMA")
                     .arg(eixo));
        q.setParametro(QStringLiteral("codigo"), codigo);
        q.setParametro(QStringLiteral("coordenada"), c.paraTexto());
        q.abrir();
        return !q.vazio();
    } catch (const std::exception& e) {
        mostraErro(msgErro, e);
        return respostaErro;
    }
}

QString TVerificacoesCadastro::getIntervaloLatitude(const QString& codCidade_IBGE)
{
    return intervaloCoordenada(codCidade_IBGE, QStringLiteral("LATITUDE"), QStringLiteral("Latitude entre: "),
                               QStringLiteral("Erro ao buscar intervalo de latitude! "));
}

QString TVerificacoesCadastro::getIntervaloLongitude(const QString& codCidade_IBGE)
{
    return intervaloCoordenada(codCidade_IBGE, QStringLiteral("LONGITUDE"), QStringLiteral("Longitude entre: "),
                               QStringLiteral("Erro ao buscar intervalo de longitude! "));
}

bool TVerificacoesCadastro::latitudePermitida(const QString& codCidade_IBGE, const QString& latitude)
{
    return coordenadaPermitida(codCidade_IBGE, latitude, QStringLiteral("LATITUDE"),
                               QStringLiteral("Erro ao verificar se a latitude está dentro do intervalo permitido! "),
                               false);
}

bool TVerificacoesCadastro::longitudePermitida(const QString& codCidade_IBGE, const QString& longitude)
{
    return coordenadaPermitida(codCidade_IBGE, longitude, QStringLiteral("LONGITUDE"),
                               QStringLiteral("Erro ao verificar se a longitude está dentro do intervalo permitido! "),
                               false);
}
