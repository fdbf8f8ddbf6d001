// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The official code-table loader: its row writers, the national treasury's
// source codes (FONTE_STN) and the frame of the run. The state courts'
// tables are in tabelasestaduais.cpp.
//
// Every row is applied on its own (no transaction spans the run): a row the
// database refuses is cancelled and the run goes on, so an interrupted run
// keeps the rows applied before it.
//
// A table is written only when this program holds every official row of it
// with its values: a part of a table, or a row without its name, would be
// taken by every later run (and by the client) for the whole table. The
// tables not held are named in the loader's answer and left as they are.
#include "clientdataset.h"
#include "conexao.h"
#include "dialogos.h"
#include "excecoes.h"
#include "leituracodigos.h"
#include "query.h"
#include "verificacoes_cadastro.h"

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
        // the client's type stays when the official row gives none
        if (!branco(tipo))
            CDSAUX->setCampo(QStringLiteral("FONTIPO"), tipo);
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

void TVerificacoesCadastro::NaoCarregada(const QString& tabela, int ano, const QString& origem, const QString& linhas,
                                         const QString& valores)
{
    vNaoCarregadas.append(QStringLiteral("Tabela %1 de %2 (%3) não carregada: o programa não tem as linhas "
                                         "oficiais completas (%4 linhas, com %5).")
                              .arg(tabela)
                              .arg(ano)
                              .arg(origem)
                              .arg(linhas)
                              .arg(valores));
}

void TVerificacoesCadastro::AtualizaFontesStn(int ano)
{
    // The treasury's names of its sources (and, from 2022, the texts of
    // their use) are not held, so no year's list is written: not its rows,
    // not the marker that stands for them, not the repair of the old short
    // codes that comes with them.
    if (ano < 2019)
        return;
    QString linhas = QStringLiteral("222");
    if (ano == 2019)
        linhas = QStringLiteral("186");
    else if (ano == 2020)
        linhas = QStringLiteral("130");
    else if (ano == 2021)
        linhas = QStringLiteral("142");
    NaoCarregada(QStringLiteral("FONTE_STN"), ano, QStringLiteral("nacional"), linhas,
                 ano >= 2022 ? QStringLiteral("códigos, nomes e especificações") : QStringLiteral("códigos e nomes"));
}

QStringList TVerificacoesCadastro::ATUALIZA_FONTES()
{
    vNaoCarregadas.clear();
    try {
        const int ano = inteiro32(Mexer);
        AtualizaFontesStn(ano);
        AtualizaTabelasEstaduais(ano);
    } catch (const std::exception& e) {
        vErros = QStringLiteral("Atualizando Fontes ") + u'\r' + QStringLiteral("Erro: ") + mensagemDe(e);
        dialogos().mostrar({{}, vErros, TipoDialogo::Erro, BotaoOK});
    }
    return vNaoCarregadas;
}
