// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "classecadcli.h"

#include "conexao.h"
#include "excecoes.h"
#include "query.h"

#include <QRegularExpression>

// Holds a row of cadcli in memory and reads or writes its columns through a connection it borrows
// and does not delete. Construction goes through refreshConnection to CarregaCampos, which fills
// the plain fields; other getters query the table when called. Each select and update on cadcli
// takes its row condition from FiltraDB, which depends on DB and, through it, on the script number
// EstruturaDB reads. The readers of cadcli share one FQuery, so a value must be copied out before
// the next statement is set.
TCadCli::TCadCli(Conexao* _Conexao, int _db) : FQuery(std::make_unique<Query>(_Conexao)), FConexao(_Conexao)
{
    FEstruturaDB = false;
    FDB = _db;
    vNROSCRIPT = -1;
    refreshConnection(_db);
}

TCadCli::~TCadCli()
{
    FQuery->fechar();
}

bool TCadCli::conectado() const
{
    return FConexao && FConexao->conectado();
}

void TCadCli::refreshConnection(int _db)
{
    FDB = _db;
    // A negative number forgets the script number, so EstruturaDB reads VERSAO again, and it opens
    // no connection; one already open still gets its row reloaded below.
    if (_db < 0)
        vNROSCRIPT = -1;
    else if (!conectado())
        FConexao->conectar();
    if (conectado())
        CarregaCampos();
}

void TCadCli::CarregaCampos()
{
    if (!conectado())
        return;
    FQuery->setSql(QStringLiteral("select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, ENDERE, "
                                  "PCASP from cadcli ")
                   + FiltraDB(QString(), QStringLiteral("WHERE")));
    try {
        FQuery->abrir();
        FQuery->fechar();
    } catch (const Excecao&) {
        // an older database: add the three columns it lacks, each on its own
        // (one may already be there)
        for (const char* ddl : {"ALTER TABLE CADCLI ADD SEMXML VARCHAR(1);", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER;",
                                "ALTER TABLE CADCLI ADD PCASP VARCHAR(1);"}) {
            try {
                FConexao->executarDireto(QString::fromLatin1(ddl).chopped(1));
            } catch (const Excecao&) {
            }
        }
    }
    FQuery->setSql(QStringLiteral("select est, mexer, cgc, SEMXML, clnt1, CICLO_PPA, CONTROLE_RESERVA, cid, CGC, ENDERE, "
                                  "PCASP, CIDADE_IBGE from cadcli ")
                   + FiltraDB(QString(), QStringLiteral("WHERE")));
    // Opened outside the try: if the table still cannot be read as asked, the exception reaches
    // the caller, the constructor included.
    FQuery->abrir();
    const auto texto = [&](const char* c) { return FQuery->campo(QString::fromLatin1(c)).texto(); };
    FExercicio = texto("mexer");
    FEstado = texto("est");
    FCNPJ = texto("cgc");
    FSEMXML = texto("SEMXML") == QStringLiteral("S");
    FCLNT1 = texto("CLNT1");
    FCicloPPA = FQuery->campo(QStringLiteral("CICLO_PPA")).inteiro();
    FCONTROLE_RESERVA = texto("CONTROLE_RESERVA") == QStringLiteral("S");
    FCidade = texto("cid");
    FENDERECO = texto("endere");
    FPCASP = texto("PCASP") == QStringLiteral("S");
    FCidade_IBGE = texto("CIDADE_IBGE");
    FQuery->fechar();
}

bool TCadCli::EstruturaDB()
{
    // Once a script number has been read the answer is kept; without a connection the last answer
    // is given, which is false at first.
    if (!conectado() || vNROSCRIPT >= 0)
        return FEstruturaDB;
    FEstruturaDB = false;
    // A query of its own, because FiltraDB leads here while a statement for FQuery is being put
    // together.
    Query q(FConexao);
    q.setSql(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
    q.abrir();
    // An empty VERSAO leaves vNROSCRIPT at -1, so the next call asks again. With a row, 15343
    // gives false and 15344 gives true.
    if (!q.eof()) {
        vNROSCRIPT = q.campo(QStringLiteral("NROSCRIPT")).inteiro();
        FEstruturaDB = vNROSCRIPT >= 15344;
    }
    q.fechar();
    return FEstruturaDB;
}

int TCadCli::DB()
{
    return EstruturaDB() ? FDB : -1;
}

QString TCadCli::FiltraDB(const QString& ALIAS, const QString& TPFILTRO)
{
    const int db = DB();
    if (db < 0)
        return QString();
    QString prefixo;
    if (!TPFILTRO.trimmed().isEmpty())
        prefixo = QLatin1Char(' ') + TPFILTRO.trimmed() + QLatin1Char(' ');
    if (!ALIAS.trimmed().isEmpty())
        prefixo += ALIAS.trimmed() + QLatin1Char('.');
    // Alias B, kind AND and number 3 give "AND B.DB = 3" with blanks around it, so it joins a
    // statement at either end. With both arguments empty only "DB = 3" remains.
    return QLatin1Char(' ') + prefixo + QStringLiteral("DB = ") + QString::number(db) + QLatin1Char(' ');
}

QString TCadCli::leColuna(const QString& sql, const QString& coluna)
{
    if (!conectado())
        return QString();
    FQuery->setSql(sql);
    FQuery->abrir();
    const QString r = FQuery->campo(coluna).texto();
    FQuery->fechar();
    return r;
}

QString TCadCli::Empresa()
{
    return leColuna(QStringLiteral("select empresa from cadcli ") + FiltraDB(QStringLiteral("CADCLI"), QStringLiteral("WHERE")),
                    QStringLiteral("empresa"));
}

QString TCadCli::EmpresaTipo()
{
    // The statement has no WHERE, so the filter enters with AND and extends the ON condition,
    // which narrows an inner join just the same.
    return leColuna(QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa ")
                        + FiltraDB(QStringLiteral("B"), QStringLiteral("AND")),
                    QStringLiteral("Tipo"));
}

QString TCadCli::CHAVE()
{
    return leColuna(QStringLiteral("select CHAVE FROM CADCLI ") + FiltraDB(QString(), QStringLiteral("WHERE")),
                    QStringLiteral("CHAVE"));
}

QString TCadCli::GetCampo(const QString& campo)
{
    if (!conectado())
        return QString();
    FQuery->setSql(QStringLiteral("select * from cadcli ") + FiltraDB(QString(), QStringLiteral("WHERE")));
    FQuery->abrir();
    if (!FQuery->temCampo(campo))
        throw Excecao(QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.\r\n")
                      + QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte"));
    return FQuery->campo(campo).texto();
}

void TCadCli::SetCampo(const QString& campo, const QString& valor)
{
    if (!conectado())
        return;
    // the column name goes into the text, so it must be a plain column name
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!identificador.match(campo).hasMatch())
        throw Excecao(QStringLiteral("Campo inválido: ") + campo);
    // An empty value is stored as NULL; any other travels as the parameter VALOR, outside the
    // statement's text. When FiltraDB gives nothing there is no WHERE, and the update reaches
    // every row of the table.
    if (!valor.isEmpty())
        FConexao->executar(QStringLiteral("UPDATE CADCLI SET ") + campo + QStringLiteral(" = :VALOR")
                               + FiltraDB(QString(), QStringLiteral("WHERE")),
                           {{QStringLiteral("VALOR"), valor}});
    else
        FConexao->executar(QStringLiteral("UPDATE CADCLI SET ") + campo + QStringLiteral(" = NULL ")
                           + FiltraDB(QString(), QStringLiteral("WHERE")));
}

QString TCadCli::leTrava(QString& cache, const QString& coluna)
{
    // The cache is a member passed by reference and filled on first use. A blank value does not
    // count as cached: it is read again on each call while connected.
    if (conectado() && cache.trimmed().isEmpty())
        cache = leColuna(QStringLiteral("select ") + coluna + QStringLiteral(" FROM CADCLI ")
                             + FiltraDB(QString(), QStringLiteral("WHERE")),
                         coluna);
    return cache;
}

QString TCadCli::TRAVA()
{
    return leTrava(FTRAVA, QStringLiteral("TRAVA"));
}

QString TCadCli::TRAVADIARIO()
{
    return leTrava(FTRAVADIARIO, QStringLiteral("TRAVADIARIO"));
}

void TCadCli::setTRAVA(const QString& valor)
{
    if (conectado())
        SetCampo(QStringLiteral("TRAVA"), valor);
}

void TCadCli::setTRAVADIARIO(const QString& valor)
{
    if (conectado())
        SetCampo(QStringLiteral("TRAVADIARIO"), valor);
}
