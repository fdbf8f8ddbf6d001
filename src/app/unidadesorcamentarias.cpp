// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "unidadesorcamentarias.h"

#include "basedados.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "funcoes.h"
#include "query.h"
#include "win1252.h"

#include <QStringList>

namespace {

// the unit's name cut to 60, or the generic name when it has none
const QString nomeUnidade = QStringLiteral(
    "CAST(COALESCE(NULLIF(TRIM(SUBSTRING(U.NOME FROM 1 FOR 60)), ''), 'UNIDADE ORÇAMENTARIA') AS VARCHAR(60))");

// the length the code's pattern is bound with
constexpr int tamanhoPadraoCodigo = 100;

QString filtro(const QString& campoCodigo, int Opcao, const QString& condicaoNome, bool comTexto, bool codigoCabe)
{
    if (!comTexto)
        return {};
    if (Opcao == 0) {
        // a code with a character the column cannot hold is no unit's
        if (!codigoCabe)
            return QStringLiteral(" AND 1 = 0");
        return QStringLiteral(" AND %1 LIKE CAST(:CODIGO_UNIDADE AS VARCHAR(%2))").arg(campoCodigo).arg(tamanhoPadraoCodigo);
    }
    return QStringLiteral(" AND ") + condicaoNome;
}

} // namespace

ConsultaUnidades SqlUnidadesOrcamentarias(const QString& Ano, const QString& Texto, int Opcao)
{
    ConsultaUnidades r;
    const QString texto = Texto.trimmed();
    const bool comTexto = !texto.isEmpty();
    const bool codigoCabe = cabeEmWin1252(texto);
    QString condicaoNome;
    if (comTexto) {
        if (Opcao == 0) {
            // a code longer than the pattern's length is no unit's: cut, it
            // finds nothing instead of being refused
            if (codigoCabe)
                r.parametros.definir(QStringLiteral("CODIGO_UNIDADE"), CabeNoPadrao(texto, tamanhoPadraoCodigo, 1) + QLatin1Char('%'));
        } else {
            const FiltroLike f =
                MontaFiltroLike(QStringLiteral("U.NOME"), Opcao == 1 ? texto : QLatin1Char(';') + texto,
                                100); // TABUNIDADE.NOME
            condicaoNome = QLatin1Char('(') + f.condicao + QLatin1Char(')');
            r.parametros = f.parametros;
        }
    }

    // the year is written into the statement as a date literal: keep only digits
    bool numero = false;
    const int ano = Ano.trimmed().toInt(&numero);
    if (!numero)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(Ano));
    const QString data = QStringLiteral("01.01.%1").arg(ano, 4, 10, QLatin1Char('0'));

    QStringList partes;
    // 1. the units of the budget
    partes << QStringLiteral("SELECT CAST(U.CODLO AS VARCHAR(8)) AS UNIDADE, %1 AS NOME FROM TABUNIDADE U "
                             "WHERE EXISTS (SELECT 1 FROM DESDIS D JOIN TABEMPRESA E ON E.EMPRESA = D.EMPRESA "
                             "WHERE D.CODLO = U.CODLO AND D.EXTRA = 'N') AND U.CODLO <> ''")
                      .arg(nomeUnidade)
                  + filtro(QStringLiteral("U.CODLO"), Opcao, condicaoNome, comTexto, codigoCabe);
    // 2. the previous units of the commitments
    partes << QStringLiteral("SELECT CAST(P.CODLO_ANT AS VARCHAR(8)), %1 FROM DESPES P "
                             "JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT WHERE P.CODLO_ANT <> ''")
                      .arg(nomeUnidade)
                  + filtro(QStringLiteral("P.CODLO_ANT"), Opcao, condicaoNome, comTexto, codigoCabe);
    // 3. the units of the payables carried over
    partes << QStringLiteral("SELECT CAST(P.CODLO_ANT AS VARCHAR(8)), %1 FROM CALCULA_APAGAR('%2') A "
                             "JOIN DESDIS D ON D.FICHA = A.FICHA JOIN DESPES P ON P.PKEMP = A.PKEMP "
                             "LEFT JOIN TABUNIDADE U ON U.CODLO = P.CODLO_ANT "
                             "WHERE D.BALCO LIKE '3211%' AND A.VADEM > 0 AND P.CODLO_ANT <> ''")
                      .arg(nomeUnidade, data)
                  + filtro(QStringLiteral("P.CODLO_ANT"), Opcao, condicaoNome, comTexto, codigoCabe);
    // 4. the entities' own units
    partes << QStringLiteral("SELECT CAST(E.CODLO_TCE AS VARCHAR(8)), %1 FROM TABEMPRESA E "
                             "LEFT JOIN TABUNIDADE U ON U.CODLO = E.CODLO_TCE WHERE E.CODLO_TCE <> ''")
                      .arg(nomeUnidade)
                  + filtro(QStringLiteral("U.CODLO"), Opcao, condicaoNome, comTexto, codigoCabe);

    r.sql = partes.join(QStringLiteral(" UNION ")) + QStringLiteral(" ORDER BY 1");
    return r;
}

QString AnoExercicioCliente()
{
    if (!dm->qrCliente->ativo())
        dm->qrCliente->abrir();
    return dm->qrCliente->campo(QStringLiteral("MEXER")).texto().trimmed();
}

void AbreUnidadesOrcamentarias(ClientDataSet* DataSet, const QString& Texto, int Opcao)
{
    const ConsultaUnidades c = SqlUnidadesOrcamentarias(AnoExercicioCliente(), Texto, Opcao);
    DataSet->fechar();
    DataSet->setConexao(dm->Conexao);
    DataSet->setComandoSql(c.sql);
    DataSet->parametros() = c.parametros;
    AbreOuEsvazia(DataSet);
}

void AbreOuEsvazia(ClientDataSet* DataSet)
{
    try {
        DataSet->abrir();
    } catch (...) {
        // a failed read leaves the list open and empty, with its columns:
        // a closed one would show a grid without titles, and its last
        // record count would still be on the status bar
        if (!DataSet->ativo())
            DataSet->criarDataSet();
        throw;
    }
}
