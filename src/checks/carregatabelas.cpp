// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The official code-table loader: its row writers, the national treasury's
// source codes (FONTE_STN) and the frame of the run. The state courts'
// tables are in tabelasestaduais.cpp.
//
// Every row is applied on its own (no transaction spans the run): a row the
// database refuses is cancelled and the run goes on, so an interrupted run
// keeps the rows applied before it.
#include "clientdataset.h"
#include "conexao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "leituracodigos.h"
#include "query.h"
#include "verificacoes_cadastro.h"

#include <QHash>
#include <QStringList>

using leituraCodigos::branco;
using leituraCodigos::inteiro32;

namespace {

QString mensagemDe(const std::exception& e)
{
    if (const auto* x = dynamic_cast<const Excecao*>(&e))
        return x->mensagem();
    return QString::fromUtf8(e.what());
}

// The names of the treasury's sources that this program holds. The
// treasury's full name lists (and, from 2022, the texts that describe each
// source's use) are not held here: a code without a held name keeps the name
// its row already has, and a new one is written without a name.
const QHash<int, QString>& nomesFontesStn()
{
    static const QHash<int, QString> nomes = {
        {1, QStringLiteral("Recursos Ordinários")},
        {500, QStringLiteral("Recursos não vinculados de Impostos")},
    };
    return nomes;
}

QString sufixoExercicio(int ano, QChar digito)
{
    if (ano >= 2022) {
        if (digito == u'1')
            return QStringLiteral(" (Exerc.Corrente)");
        if (digito == u'2')
            return QStringLiteral(" (Exerc.Anterior)");
        return QStringLiteral(" (Recursos Condicionados)");
    }
    if (ano == 2021)
        return {};
    return digito == u'1' ? QStringLiteral(" - Recursos do Exercício Corrente")
                          : QStringLiteral(" - Recursos de Exercícios Anteriores");
}

const QString sqlCodigosCurtos =
    QStringLiteral("select * from fonte_stn where substring(fonte_stn from 10 for 1) = ''");

} // namespace

void TVerificacoesCadastro::FechaTabelaCodigos()
{
    CDSAUX->fechar();
    CDSAUX->parametros().limpar();
    CDSAUX->setCamposIndice({});
}

void TVerificacoesCadastro::AbreTabelaCodigos(const QString& sql)
{
    CDSAUX->fechar();
    CDSAUX->parametros().limpar();
    CDSAUX->setComandoSql(sql);
    CDSAUX->abrir();
}

void TVerificacoesCadastro::PostaEAplicaCodigo()
{
    CDSAUX->postar();
    if (CDSAUX->aplicarAtualizacoes(-1) > 0)
        CDSAUX->cancelarAlteracoes();
}

namespace {

/// Runs one row writer's body; an exception leaves its text in erros and
/// drops the half-written row, so the next writer starts from a browsing
/// dataset.
template<typename F>
void gravaProtegido(ClientDataSet* cds, QString& erros, F&& corpo)
{
    try {
        corpo();
    } catch (const std::exception& e) {
        erros = QStringLiteral("Erro :") + mensagemDe(e);
        try {
            if (cds->estado() == ClientDataSet::Estado::Editando || cds->estado() == ClientDataSet::Estado::Inserindo)
                cds->cancelar();
        } catch (const std::exception&) {
        }
    }
}

} // namespace

void TVerificacoesCadastro::GravaFonteStn(const QString& codigo, const QString& nome, const QString& funcao)
{
    gravaProtegido(CDSAUX, vErros, [&] {
        if (CDSAUX->localizar(QStringLiteral("FONTE_STN"), {codigo}))
            CDSAUX->editar();
        else
            CDSAUX->acrescentar();
        CDSAUX->setCampo(QStringLiteral("FONTE_STN"), codigo);
        CDSAUX->setCampo(QStringLiteral("NOME"), nome);
        if (!branco(funcao))
            CDSAUX->setCampo(QStringLiteral("FUNCAO"), funcao);
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::GravaFonIduso(const QString& codigo, const QString& descricao)
{
    gravaProtegido(CDSAUX, vErros, [&] {
        if (CDSAUX->localizar(QStringLiteral("FONINDUSO"), {codigo}))
            CDSAUX->editar();
        else
            CDSAUX->acrescentar();
        CDSAUX->setCampo(QStringLiteral("FONINDUSO"), codigo);
        CDSAUX->setCampo(QStringLiteral("DESCRICAO"), descricao);
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::GravaFonGrupo(const QString& codigo, const QString& tipo, const QString& descricao)
{
    gravaProtegido(CDSAUX, vErros, [&] {
        if (CDSAUX->localizar(QStringLiteral("FONGRUPO"), {codigo}))
            CDSAUX->editar();
        else
            CDSAUX->acrescentar();
        CDSAUX->setCampo(QStringLiteral("FONGRUPO"), codigo);
        CDSAUX->setCampo(QStringLiteral("FONGRUPODESC"), descricao);
        CDSAUX->setCampo(QStringLiteral("FONTIPO"), branco(tipo) ? QVariant() : QVariant(tipo));
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::GravaFonCodigo(const QString& codigo, const QString& tipo, const QString& descricao,
                                           const QString& vinculado)
{
    gravaProtegido(CDSAUX, vErros, [&] {
        if (CDSAUX->localizar(QStringLiteral("FONCODIGO"), {codigo}))
            CDSAUX->editar();
        else
            CDSAUX->acrescentar();
        CDSAUX->setCampo(QStringLiteral("FONCODIGO"), codigo);
        CDSAUX->setCampo(QStringLiteral("TIPO"), tipo);
        CDSAUX->setCampo(QStringLiteral("FONCODIGODESC"), descricao);
        CDSAUX->setCampo(QStringLiteral("VINCULADO"), vinculado);
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::GravaFonRo(const QString& codigo, const QString& descricao)
{
    gravaProtegido(CDSAUX, vErros, [&] {
        // ten-digit details pass the 32-bit range
        const qint64 valor = leituraCodigos::inteiro(codigo, 0, 999'999'999'999'999'999LL);
        if (CDSAUX->localizar(QStringLiteral("FONRO"), {valor}))
            CDSAUX->editar();
        else
            CDSAUX->acrescentar();
        CDSAUX->setCampo(QStringLiteral("FONRO"), codigo);
        CDSAUX->setCampo(QStringLiteral("DESCRICAO"), descricao);
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::GravaVinCodigo(const QString& grupo, const QString& codigo, const QString& nome)
{
    gravaProtegido(CDSAUX, vErros, [&] {
        if (CDSAUX->localizar(QStringLiteral("VINGRUPO;VINCODIGO"), {grupo, codigo})) {
            CDSAUX->editar();
        } else {
            CDSAUX->inserir();
            CDSAUX->setCampo(QStringLiteral("VINGRUPO"), grupo);
            CDSAUX->setCampo(QStringLiteral("VINCODIGO"), codigo);
        }
        CDSAUX->setCampo(QStringLiteral("VINCODIGONOME"), nome);
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::GravaVinculo(const QString& grupo, const QString& nomeGrupo, const QString& nomeCodigo,
                                         const QString& codigo, const QString& detalhamento)
{
    QString g;
    QString c;
    bool lidos = false;
    gravaProtegido(CDSAUX, vErros, [&] {
        g = QStringLiteral("%1").arg(inteiro32(grupo), 3, 10, QLatin1Char('0'));
        c = branco(codigo) ? QStringLiteral("000")
                           : QStringLiteral("%1").arg(inteiro32(codigo), 3, 10, QLatin1Char('0'));
        lidos = true;
    });
    if (!lidos)
        return;

    // the keys are bound, not spliced into the statements
    gravaProtegido(CDSAUX, vErros, [&] {
        CDSAUX->fechar();
        CDSAUX->setComandoSql(QStringLiteral("SELECT * FROM VINGRUPO WHERE VINGRUPO= :GRUPO"));
        CDSAUX->setParametro(QStringLiteral("GRUPO"), g);
        CDSAUX->abrir();
        if (CDSAUX->vazio())
            CDSAUX->acrescentar();
        else
            CDSAUX->editar();
        CDSAUX->setCampo(QStringLiteral("VINGRUPO"), g);
        CDSAUX->setCampo(QStringLiteral("VINGRUPONOME"), nomeGrupo);
        PostaEAplicaCodigo();
    });
    gravaProtegido(CDSAUX, vErros, [&] {
        CDSAUX->fechar();
        CDSAUX->setComandoSql(
            QStringLiteral("SELECT * FROM VINCODIGO WHERE VINGRUPO= :GRUPO AND VINCODIGO= :CODIGO "));
        CDSAUX->setParametro(QStringLiteral("GRUPO"), g);
        CDSAUX->setParametro(QStringLiteral("CODIGO"), c);
        CDSAUX->abrir();
        if (CDSAUX->vazio())
            CDSAUX->acrescentar();
        else
            CDSAUX->editar();
        const QString nome = branco(nomeCodigo) ? nomeGrupo : nomeCodigo;
        CDSAUX->setCampo(QStringLiteral("VINGRUPO"), g);
        CDSAUX->setCampo(QStringLiteral("VINCODIGO"), c);
        CDSAUX->setCampo(QStringLiteral("VINCODIGONOME"), nome);
        CDSAUX->setCampo(QStringLiteral("DETALHAMENTO"), branco(detalhamento) ? nome : detalhamento);
        CDSAUX->setCampo(QStringLiteral("PADRAO"), QStringLiteral("S"));
        PostaEAplicaCodigo();
    });
}

void TVerificacoesCadastro::AtualizaFontesStn(int ano)
{
    if (ano < 2019)
        return;
    struct Fecha {
        TVerificacoesCadastro* v;
        ~Fecha() { v->FechaTabelaCodigos(); }
    } fecha{this};

    const auto temLinha = [this](const QString& sql) { return !Conexao->consultar(sql).linhas.isEmpty(); };
    const auto marcador = [&](const QString& codigo) {
        return temLinha(QStringLiteral("SELECT * FROM FONTE_STN WHERE FONTE_STN = '%1'").arg(codigo));
    };

    const bool curtos = ano <= 2021 && temLinha(sqlCodigosCurtos);
    bool carrega = false;
    if (ano == 2019)
        carrega = curtos || marcador(QStringLiteral("1.941.0000"));
    else if (ano == 2020)
        carrega = curtos || !marcador(QStringLiteral("1.214.2100"));
    else if (ano == 2021)
        carrega = curtos || !marcador(QStringLiteral("1.129.0040"));
    else
        carrega = !marcador(QStringLiteral("9.711"));
    if (!carrega)
        return;

    if (curtos)
        Conexao->executar(QStringLiteral(
            "UPDATE FONTE_STN SET FONTE_STN = FONTE_STN||'.0000' where substring(fonte_stn from 10 for 1) = ''"));
    if (ano == 2019)
        Conexao->executar(QStringLiteral("DELETE FROM FONTE_STN WHERE FONTE_STN = '1.941.0000'"));

    QStringList codigos;
    for (QString item : RETORNA_LISTA_FONTE_STN().split(QStringLiteral(", "), Qt::SkipEmptyParts))
        codigos.append(item.remove(u'\''));
    if (ano == 2019)
        codigos << QStringLiteral("1.410.0391") << QStringLiteral("2.410.0391");

    AbreTabelaCodigos(QStringLiteral("SELECT * FROM FONTE_STN"));
    for (const QString& codigo : codigos) {
        const int fonte = codigo.mid(2, 3).toInt();
        QString nome;
        if (auto it = nomesFontesStn().constFind(fonte); it != nomesFontesStn().cend())
            nome = *it + sufixoExercicio(ano, codigo.at(0));
        else if (CDSAUX->localizar(QStringLiteral("FONTE_STN"), {codigo}))
            nome = CDSAUX->campo(QStringLiteral("NOME")).texto();
        // the texts of 2022 that describe each source's use are not held:
        // FUNCAO keeps what it has
        GravaFonteStn(codigo, nome, QString());
    }
}

void TVerificacoesCadastro::ATUALIZA_FONTES()
{
    try {
        const int ano = inteiro32(Mexer);
        AtualizaFontesStn(ano);
        AtualizaTabelasEstaduais(ano);
    } catch (const std::exception& e) {
        vErros = QStringLiteral("Atualizando Fontes ") + u'\r' + QStringLiteral("Erro: ") + mensagemDe(e);
        dialogos().mostrar({{}, vErros, TipoDialogo::Erro, BotaoOK});
    }
}
