// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "pesqagentepublico.h"

#include "basedados.h"
#include "clientdataset.h"
#include "excecoes.h"
#include "funcoes.h"
#include "unidadesorcamentarias.h"

// Searches the agents of NORDU_AGENTEPOLITICO inside the shared search-list form. The base form's
// search button calls executarPesquisa, which hands the text and option to the data module; that
// builds the command and its parameters and reopens Query1, the dataset the grid is bound to.
TFrmPesqAgentePublico* FrmPesqAgentePublico = nullptr;

namespace {
// NORDU_AGENTEPOLITICO.NOME
constexpr int tamanhoNome = 60;
} // namespace

TdmPesqAgentePublico::TdmPesqAgentePublico(QObject* dono) : QObject(dono)
{
    Query1 = new ClientDataSet(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    CampoDef codigo;
    codigo.nome = QStringLiteral("CODIGO");
    codigo.tipo = TipoCampo::Inteiro;
    codigo.obrigatorio = true;
    CampoDef cpf;
    cpf.nome = QStringLiteral("CPF");
    cpf.tamanho = 15;
    CampoDef nome;
    nome.nome = QStringLiteral("NOME");
    nome.tamanho = tamanhoNome;
    CampoDef tipo;
    tipo.nome = QStringLiteral("TIPO");
    // Matches the CAST to VARCHAR(20) in pesquisar; the longest caption, SECRETARIO MUNICIPAL, has
    // exactly 20 characters.
    tipo.tamanho = 20;
    Query1->definirCampos({codigo, cpf, nome, tipo});
    Query1->criarDataSet();
}

void TdmPesqAgentePublico::pesquisar(const QString& campo, int opcaoIndex)
{
    // Type 9 passes the filter but has no WHEN, so its caption is blank.
    QString sql = QStringLiteral(
        "SELECT CODIGO, CPF, NOME, CAST(CASE TIPO WHEN '0' THEN 'CONTADOR' WHEN '1' THEN 'PREFEITO' "
        "WHEN '2' THEN 'VICE-PREFEITO' WHEN '3' THEN 'VEREADOR' WHEN '4' THEN 'VEREADOR-PRESIDENTE' "
        "WHEN '5' THEN 'SECRETARIO MUNICIPAL' WHEN '6' THEN 'GESTOR DE FUNDO' "
        "WHEN '7' THEN 'DIRETOR/PRESIDENTE' WHEN '8' THEN 'SUPERINTENDENTE' ELSE '' END AS VARCHAR(20)) AS TIPO "
        "FROM NORDU_AGENTEPOLITICO "
        // TIPO is one character: the types above 0 are the digits 1 to 9,
        // compared as text so that a stray letter leaves only its agent out
        "WHERE TIPO IN ('1', '2', '3', '4', '5', '6', '7', '8', '9')");
    Parametros parametros;
    const QString texto = campo.trimmed();
    // A blank text adds no condition and lists every agent with one of these types.
    if (!texto.isEmpty()) {
        if (opcaoIndex == 0) {
            bool numero = false;
            const int codigo = texto.toInt(&numero);
            // Thrown before Query1 is closed, so the previous list stays on screen.
            if (!numero)
                throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
            sql += QStringLiteral(" AND CODIGO = :CODIGO");
            parametros.definir(QStringLiteral("CODIGO"), codigo);
        } else {
            // The first word is a prefix match and later ones are contains matches. Option 1
            // passes SILVA as typed, so names must begin with it; option 2 passes ";SILVA", which
            // moves it to second place, so it may stand anywhere.
            const FiltroLike f =
                MontaFiltroLike(QStringLiteral("NOME"), opcaoIndex == 1 ? texto : QLatin1Char(';') + texto, tamanhoNome);
            // The parentheses keep the whole name condition under the AND with the TIPO filter,
            // however many parts it has.
            sql += QStringLiteral(" AND (") + f.condicao + QLatin1Char(')');
            parametros = f.parametros;
        }
    }
    sql += QStringLiteral(" ORDER BY CODIGO");
    Query1->fechar();
    Query1->setConexao(dm->Conexao);
    Query1->setComandoSql(sql);
    // Replaces the whole set, so a CODIGO or FILTRO_LIKE value of the previous search does not
    // linger.
    Query1->parametros() = parametros;
    AbreOuEsvazia(Query1);
}

TFrmPesqAgentePublico::TFrmPesqAgentePublico(QWidget* dono) : TFrmPesquisaLista(dono)
{
    setObjectName(QStringLiteral("FrmPesqAgentePublico"));
    setWindowTitle(QStringLiteral("Pesquisa de Agentes Políticos"));
    _dmPesqAgentePublico = new TdmPesqAgentePublico(this);
    ligarDataSet(_dmPesqAgentePublico->Query1,
                 {QStringLiteral("CODIGO"), QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("TIPO")},
                 {QStringLiteral("COD"), QStringLiteral("CPF"), QStringLiteral("NOME"), QStringLiteral("TIPO")});
}

TFrmPesqAgentePublico::~TFrmPesqAgentePublico()
{
    delete _dmPesqAgentePublico;
    _dmPesqAgentePublico = nullptr;
}

void TFrmPesqAgentePublico::executarPesquisa(const QString& campo, int opcaoIndex)
{
    _dmPesqAgentePublico->pesquisar(campo, opcaoIndex);
}
