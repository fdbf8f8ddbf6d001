// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The latitude and longitude ranges of a municipality (TABMUNICIPIO, by IBGE
// city code) and whether a coordinate lies within them. MG stores its bounds
// with the opposite sign. A coordinate is compared as the user typed it,
// every digit of it: nothing is rounded to a column's scale first.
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

/// A decimal number kept digit by digit, so that no typed digit is dropped or
/// rounded however many there are.
struct NumeroExato {
    bool negativo = false;
    QString inteiros;  // no leading zeros
    QString decimais;  // no trailing zeros

    /// Reads "41", "-40.25", "+040,50", ".5" (point or comma); throws
    /// ErroConversao for anything else.
    static NumeroExato deTexto(const QString& textoOriginal)
    {
        const QString texto = textoOriginal.trimmed();
        NumeroExato n;
        qsizetype i = 0;
        if (!texto.isEmpty() && (texto[0] == QLatin1Char('-') || texto[0] == QLatin1Char('+'))) {
            n.negativo = texto[0] == QLatin1Char('-');
            ++i;
        }
        const auto invalido = [&] {
            return ErroConversao(QStringLiteral("'%1' não é um valor numérico válido.").arg(textoOriginal));
        };
        bool separador = false;
        bool algumDigito = false;
        for (; i < texto.size(); ++i) {
            const QChar c = texto[i];
            if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
                if (separador)
                    throw invalido();
                separador = true;
                continue;
            }
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                throw invalido();
            algumDigito = true;
            (separador ? n.decimais : n.inteiros).append(c);
        }
        if (!algumDigito)
            throw invalido();
        while (n.inteiros.startsWith(QLatin1Char('0')))
            n.inteiros.remove(0, 1);
        while (n.decimais.endsWith(QLatin1Char('0')))
            n.decimais.chop(1);
        if (n.inteiros.isEmpty() && n.decimais.isEmpty())
            n.negativo = false;  // -0 is 0
        return n;
    }

    NumeroExato negado() const
    {
        NumeroExato n = *this;
        n.negativo = !negativo && !(inteiros.isEmpty() && decimais.isEmpty());
        return n;
    }
};

/// Compares the magnitudes: below zero, equal or above zero.
int comparaModulos(const NumeroExato& a, const NumeroExato& b)
{
    if (a.inteiros.size() != b.inteiros.size())
        return a.inteiros.size() < b.inteiros.size() ? -1 : 1;
    if (const int c = a.inteiros.compare(b.inteiros); c != 0)
        return c;
    // without trailing zeros, the shorter of two equal beginnings is the smaller
    return a.decimais.compare(b.decimais);
}

bool menorOuIgual(const NumeroExato& a, const NumeroExato& b)
{
    if (a.negativo != b.negativo)
        return a.negativo;
    const int c = comparaModulos(a, b);
    return a.negativo ? c >= 0 : c <= 0;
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
        NumeroExato c = NumeroExato::deTexto(QString(valor).replace(QLatin1Char(','), QLatin1Char('.')));
        if (UF == QLatin1String("MG"))
            c = c.negado();
        // the bounds come to the client as they are stored and the comparison
        // is made here: the database would first round the coordinate to a
        // scale of its own
        q.fechar();
        q.setSql(QStringLiteral("SELECT %1_MINIMA AS MINIMO, %1_MAXIMA AS MAXIMO FROM TABMUNICIPIO"
                                " WHERE CODIGO = :codigo")
                     .arg(eixo));
        q.setParametro(QStringLiteral("codigo"), codigo);
        q.abrir();
        bool dentro = false;
        for (q.primeiro(); !q.eof() && !dentro; q.proximo()) {
            const Valor minimo = q.campo(QStringLiteral("MINIMO"));
            const Valor maximo = q.campo(QStringLiteral("MAXIMO"));
            // a missing bound encloses nothing
            dentro = !minimo.nulo() && !maximo.nulo()
                && menorOuIgual(NumeroExato::deTexto(minimo.decimal().paraTexto()), c)
                && menorOuIgual(c, NumeroExato::deTexto(maximo.decimal().paraTexto()));
        }
        q.fechar();
        return dentro;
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
