// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "publicacaoweb.h"

#include "ambiente.h"
#include "arquivocomum.h"
#include "clientdataset.h"
#include "configuracao.h"
#include "conexao.h"
#include "ecripto.h"
#include "excecoes.h"
#include "funcoes.h"
#include "motivosistema.h"
#include "query.h"
#include "win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace {
// The scrambler under its default key, unless a test put another in place.
EmbaralhadorPermissao& embaralhador()
{
    static EmbaralhadorPermissao e{[](const QString& t) { return TEvCriptografa().TextToCriptoBin(t); },
                                   [](const QString& t) { return TEvCriptografa().CriptoBinToText(t); }};
    return e;
}

// The user table holds the Bin form as QURM wrote it, one byte a character.
// Those bytes travel as OCTETS, past the WIN1252 conversion, which has no
// character for five of the bytes 0x80 to 0x9F and reads the others as
// characters beyond one byte (and will not write a character of those
// codes at all): a code or permission holding them would not be found or
// read back as it was stored.
QByteArray binEmBytes(const QString& bin)
{
    QByteArray r(bin.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bin.size(); ++i)
        r[i] = char(bin.at(i).unicode() & 0xFF);
    return r;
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
    // the code as QURM holds it, in WIN1252 bytes, scrambled byte by byte
    const QString codigo = QString::fromLatin1(paraWin1252(argumentoLinhaComando(2)));
    Query senha(Conexao);
    senha.setSql(QStringLiteral(
        "SELECT CAST(PERMISSAO AS VARCHAR(100) CHARACTER SET OCTETS) AS PERMISSAO FROM SENHA "
        "WHERE CAST(CODIGO AS VARCHAR(20) CHARACTER SET OCTETS) = :CODIGO"));
    senha.setParametro(QStringLiteral("CODIGO"), binEmBytes(e.textoParaBin(codigo)));
    senha.abrir();
    if (senha.vazio())
        return false;
    const QString permissao =
        e.binParaTexto(QString::fromLatin1(senha.campo(QStringLiteral("PERMISSAO")).bytes()));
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
        // the report printed here goes to a folder of its own under the
        // system's temporary folder (the program's folder may be read-only
        // or shared), which goes with everything in it however this ends
        std::optional<QTemporaryDir> pastaTemporaria;
        if (impressoAqui) {
            // empty when TMPDIR names no existing folder
            const QString temporaria = QDir::tempPath();
            if (temporaria.isEmpty())
                throw Excecao(QStringLiteral("A pasta temporária do sistema não existe."));
            pastaTemporaria.emplace(temporaria + QStringLiteral("/QURM_XXXXXX"));
            if (!pastaTemporaria->isValid())
                throw Excecao(QStringLiteral("Não foi possível criar a pasta temporária em %1: %2")
                                  .arg(temporaria, motivoEmPortugues(pastaTemporaria->errorString())));
            pdf = pastaTemporaria->filePath(QStringLiteral("relatorio.pdf"));
            GeraRelatorioPDF(Relatorio, DestinoRelatorio::Pdf, pdf);
        }
        if (const std::optional<QByteArray> lido = leArquivoComum(pdf)) {
            const QByteArray& conteudo = *lido;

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
            return TabelaWeb->aplicarAtualizacoes(-1) == 0;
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
