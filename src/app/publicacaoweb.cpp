// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "publicacaoweb.h"

#include "ambiente.h"
#include "clientdataset.h"
#include "configuracao.h"
#include "conexao.h"
#include "ecripto.h"
#include "excecoes.h"
#include "funcoes.h"
#include "query.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
// The scrambler under its default key, unless a test put another in place.
EmbaralhadorPermissao& embaralhador()
{
    static EmbaralhadorPermissao e{[](const QString& t) { return TEvCriptografa().TextToCriptoBin(t); },
                                   [](const QString& t) { return TEvCriptografa().CriptoBinToText(t); }};
    return e;
}

const QString sqlLinhaWeb = QStringLiteral(
    "select * from TAB_TRANSP_WEB where EXERCICIO = :EXERCICIO and ENTIDADE = :ENTIDADE and GRUPO = :GRUPO "
    "and SUBGRUPO = :SUBGRUPO and CODIGOREL = :CODIGOREL and (PERIODO = :PERIODO or PERIODO is null)");
} // namespace

void defineEmbaralhadorPermissao(EmbaralhadorPermissao e)
{
    embaralhador() = std::move(e);
}

bool LePermissaoUsuario(Conexao* Conexao)
{
    const EmbaralhadorPermissao& e = embaralhador();
    if (!e.textoParaBin || !e.binParaTexto)
        return false;
    Query senha(Conexao);
    senha.setSql(QStringLiteral("SELECT CODIGO, PERMISSAO FROM SENHA WHERE CODIGO = :CODIGO"));
    senha.setParametro(QStringLiteral("CODIGO"), e.textoParaBin(argumentoLinhaComando(2)));
    senha.abrir();
    if (senha.vazio())
        return false;
    const QString permissao = e.binParaTexto(senha.campo(QStringLiteral("PERMISSAO")).texto());
    return permissao.size() >= 20 && permissao.at(19) == QLatin1Char('S');
}

bool PodePublicarWeb(Conexao* Conexao)
{
    if (modoDesenvolvedor())
        return true;
    try {
        Query cliente(Conexao);
        cliente.setSql(QStringLiteral("SELECT TRANSP_WEB FROM CADCLI"));
        cliente.abrir();
        const bool publica = !cliente.vazio() && cliente.campo(QStringLiteral("TRANSP_WEB")).texto() == QStringLiteral("S");
        return publica && LePermissaoUsuario(Conexao);
    } catch (...) {
        return false;
    }
}

void GeraRelatorioPDF(QTextDocument* Relatorio, DestinoRelatorio Dispositivo, const QString& Arquivo)
{
    if (!Relatorio)
        throw Excecao(QStringLiteral("Relatório não informado."));
    imprimeRelatorio(*Relatorio, Dispositivo, QStringLiteral("QURM"), Arquivo);
}

bool SalvaRelatorioWeb(const QString& EXERCICIO, const QString& ENTIDADE, const QString& GRUPO,
                       const QString& SUBGRUPO, const QString& CODIGOREL, const QString& RELATORIO,
                       const QString& PERIODO, const QString& ARQUIVO, QTextDocument* Relatorio,
                       ClientDataSet* TabelaWeb, const QString& ITEM)
{
    try {
        QString pdf = ARQUIVO;
        const bool impressoAqui = pdf.isEmpty();
        if (impressoAqui) {
            pdf = QCoreApplication::applicationFilePath() + CODIGOREL + QStringLiteral(".PDF");
            GeraRelatorioPDF(Relatorio, DestinoRelatorio::Pdf, pdf);
        }
        if (QFileInfo::exists(pdf)) {
            QFile arquivo(pdf);
            if (!arquivo.open(QIODevice::ReadOnly))
                throw Excecao(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(pdf, arquivo.errorString()));
            const QByteArray conteudo = arquivo.readAll();
            arquivo.close();

            TabelaWeb->fechar();
            TabelaWeb->setComandoSql(sqlLinhaWeb);
            TabelaWeb->setParametro(QStringLiteral("EXERCICIO"), EXERCICIO);
            TabelaWeb->setParametro(QStringLiteral("ENTIDADE"), ENTIDADE);
            TabelaWeb->setParametro(QStringLiteral("GRUPO"), GRUPO);
            TabelaWeb->setParametro(QStringLiteral("SUBGRUPO"), SUBGRUPO);
            TabelaWeb->setParametro(QStringLiteral("CODIGOREL"), CODIGOREL);
            TabelaWeb->setParametro(QStringLiteral("PERIODO"), PERIODO);
            TabelaWeb->abrir();
            if (!TabelaWeb->vazio()) {
                TabelaWeb->editar();
            } else {
                TabelaWeb->acrescentar();
                TabelaWeb->setCampo(QStringLiteral("CODIGO"), 0);
            }
            TabelaWeb->setCampo(QStringLiteral("EXERCICIO"), EXERCICIO);
            TabelaWeb->setCampo(QStringLiteral("GRUPO"), GRUPO);
            TabelaWeb->setCampo(QStringLiteral("SUBGRUPO"), SUBGRUPO);
            TabelaWeb->setCampo(QStringLiteral("RELATORIO"), RELATORIO);
            TabelaWeb->setCampo(QStringLiteral("CODIGOREL"), CODIGOREL);
            if (!ITEM.isEmpty())
                TabelaWeb->setCampo(QStringLiteral("ITEM"), ITEM);
            if (!PERIODO.isEmpty())
                TabelaWeb->setCampo(QStringLiteral("PERIODO"), PERIODO);
            if (!ENTIDADE.isEmpty())
                TabelaWeb->setCampo(QStringLiteral("ENTIDADE"), ENTIDADE);
            TabelaWeb->setCampo(QStringLiteral("PDF"), conteudo);
            TabelaWeb->postar();
            // a row the database refused (its handler has told the user) is no publication
            const bool gravou = TabelaWeb->aplicarAtualizacoes(-1) == 0;
            if (impressoAqui)
                QFile::remove(pdf);
            return gravou;
        }
        return true;
    } catch (const Excecao& e) {
        MensagemOK(QStringLiteral("O seguinte erro ocorreu:") + QuebraLinha() + e.mensagem(), TipoDialogo::Erro);
        return false;
    } catch (const std::exception& e) {
        MensagemOK(QStringLiteral("O seguinte erro ocorreu:") + QuebraLinha() + QString::fromUtf8(e.what()),
                   TipoDialogo::Erro);
        return false;
    }
}
