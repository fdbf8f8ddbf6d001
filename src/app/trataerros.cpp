// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "trataerros.h"

#include "ambiente.h"
#include "arquivocomum.h"
#include "arquivoini.h"
#include "conexao.h"
#include "dialogos.h"
#include "query.h"
#include "valor.h"
#include "excecoes.h"
#include "gravacaoarquivo.h"
#include "uappexception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Locates the program's settings file, turns short codes into folder and database paths built from
// its keys, and translates database error texts into messages for the user. PastaConfiguracao
// chooses between the program folder and a per-user copy, and ArquivoQurmIni names the file found
// there. CaminhoPorCodigo reads the keys afresh on every call and hands them to one of two
// builders, depending on whether a server is configured. The connection test and the error
// translator's own lookups use the same codes, so a change to a code's path reaches them too.
const QString secaoQurm = QStringLiteral("QURM");
// The separator of this computer's own view of QURM's folders.
const QString sepLocal = QStringLiteral("/");

/// The domain of the product's maker, whose users share one per-user copy.
QString dominioFabricante()
{
    // The built-in name serves only when the variable is not set; a variable set to nothing gives
    // an empty domain. Trimming and upper case match what PastaConfiguracao does to USERDOMAIN
    // before comparing the two.
    return qEnvironmentVariable("NORVA_DOMINIO_FABRICANTE", QStringLiteral("VARDELO")).trimmed().toUpper();
}

/// The per-user copy goes through the program's save routine, so a full
/// disk leaves no half-written copy for the next start to read; false when
/// the copy could not be made.
bool copiaArquivo(const QString& origem, const QString& destino)
{
    try {
        const std::optional<QByteArray> conteudo = leArquivoComum(origem);
        if (!conteudo)
            return false;
        salvaArquivo(destino, *conteudo);
    } catch (const ErroLeituraArquivo&) {
        // Only read and file errors become false, which sends the caller back to the program
        // folder. Other exceptions pass through.
        return false;
    } catch (const ErroArquivo&) {
        return false;
    }
    return true;
}

bool terminaComSeparador(const QString& s)
{
    return s.endsWith(QLatin1Char('/')) || s.endsWith(QLatin1Char('\\'));
}

/// The folder text up to and including the first "QURM_8", that part in
/// upper case; the whole text when it has none.
QString ParteBase(const QString& pasta)
{
    // "/srv/qurm_8/dados/" becomes "/srv/QURM_8", with no separator at the end, whereas a text
    // without the mark comes back whole and may end in one. Callers therefore check before adding
    // a separator.
    const qsizetype i = pasta.indexOf(QStringLiteral("QURM_8"), 0, Qt::CaseInsensitive);
    if (i < 0)
        return pasta;
    return pasta.left(i) + QStringLiteral("QURM_8");
}

// Called only for codes that point to another year. A year key that is not a number makes those
// codes throw, while codes for the current year use its text unchanged.
int anoNumero(const QString& ano)
{
    bool ok = false;
    const int n = ano.trimmed().toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(ano));
    return n;
}

/// The n of a DA, DS, BA or BS code: 1 when nothing follows the letters.
int numeroDoCodigo(const QString& codigo)
{
    // "DA" gives 1, "DA3" gives 3 and "BS12" gives 12. Other text after the letters, as in "DAX",
    // throws and is not treated as an unknown code.
    const QString resto = codigo.mid(2);
    if (resto.isEmpty())
        return 1;
    bool ok = false;
    const int n = resto.toInt(&ok);
    if (!ok)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(resto));
    return n;
}

void criaPasta(const QString& pasta, bool comPais)
{
    QDir dir;
    if (dir.exists(pasta))
        return;
    // Without comPais only the last level is made, so a missing parent folder ends in the
    // exception below.
    const bool ok = comPais ? dir.mkpath(pasta) : dir.mkdir(pasta);
    if (!ok)
        throw Excecao(QStringLiteral("Não é possível criar o diretório: ") + pasta);
}

// The settings with their fallbacks already applied. The "caminho" fields are paths as the server
// sees them, joined with sep; the "diretorio" fields are the same areas as this computer reaches
// them, joined with '/'. Names such as "ARQ" are appended directly to the base paths, so those
// values need to end in a separator.
struct ChavesQurm {
    QString ano, servidor, servidorFotos, servidorMorsil, sep, caminhoBase, caminhoFotos, diretorioServidor,
        caminhoBaseMorsil, diretorioMorsil, diretorioFotos;
};

ChavesQurm leChaves()
{
    const ArquivoIni ini(ArquivoQurmIni());
    const auto le = [&](const QString& chave) { return ini.lerTexto(secaoQurm, chave); };
    ChavesQurm k;
    k.ano = le(QStringLiteral("Ano"));
    k.servidor = le(QStringLiteral("Servidor"));
    k.servidorFotos = le(QStringLiteral("ServidorFOTOS"));
    k.servidorMorsil = le(QStringLiteral("ServidorMORSIL"));
    // The fallbacks depend on the reading order: each one copies a field that must have been read
    // before it.
    if (k.servidorMorsil.isEmpty())
        k.servidorMorsil = k.servidor;
    const QString so = ini.lerTexto(secaoQurm, QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
    // Only the exact text "LINUX" selects '/'; a missing key or any other spelling gives the
    // backslash.
    k.sep = so == QStringLiteral("LINUX") ? QStringLiteral("/") : QStringLiteral("\\");
    k.caminhoBase = le(QStringLiteral("Caminho_Base_Dados"));
    k.caminhoFotos = le(QStringLiteral("Caminho_Base_Fotos"));
    k.diretorioServidor = le(QStringLiteral("Diretorio_Servidor"));
    k.caminhoBaseMorsil = le(QStringLiteral("Caminho_Base_Dados_MORSIL"));
    // The fallback is cut at the "QURM_8" folder, because the MORSIL folder sits directly under it
    // and not under a deeper base path.
    if (k.caminhoBaseMorsil.isEmpty())
        k.caminhoBaseMorsil = ParteBase(k.caminhoBase);
    k.diretorioMorsil = le(QStringLiteral("Diretorio_Servidor_MORSIL"));
    if (k.diretorioMorsil.trimmed().isEmpty())
        k.diretorioMorsil = k.diretorioServidor;
    k.diretorioFotos = le(QStringLiteral("Diretorio_Servidor_FOTOS"));
    if (k.diretorioFotos.trimmed().isEmpty())
        k.diretorioFotos = k.diretorioServidor;
    return k;
}

QString bancoFotos(const ChavesQurm& k)
{
    QString r = k.caminhoFotos;
    // A setting that ends in .fdb, in either case, already names the database file and is kept.
    // Otherwise it is taken as a folder: "C:\QURM_8\" becomes "C:\QURM_8\FOTOS\QURMFOTOS.FDB".
    if (QFileInfo(k.caminhoFotos.trimmed()).suffix().toUpper() != QStringLiteral("FDB"))
        r += QStringLiteral("FOTOS") + k.sep + QStringLiteral("QURMFOTOS.FDB");
    return r;
}

// Expects the code in upper case. With server srv, base "C:\QURM_8\", local folder "/mnt/QURM_8/"
// and year 2024, D gives "/mnt/QURM_8/ARQ2024/", B gives "srv:C:\QURM_8\ARQ2024\" for connecting,
// and BK gives the same path without the server name.
QString comServidor(const QString& codigo, const ChavesQurm& k)
{
    const QString& ds = k.diretorioServidor;
    const QString ano = k.ano;
    const QString bancos = k.servidor + QLatin1Char(':') + k.caminhoBase + QStringLiteral("ARQ");
    // Kept as a lambda so the year is converted only when a code needs it; a bad year then leaves
    // the other codes working.
    const auto anoMenos = [&](int n) { return QString::number(anoNumero(ano) - n); };

    if (codigo == QStringLiteral("D"))
        return ds + QStringLiteral("ARQ") + ano + sepLocal;
    if (codigo == QStringLiteral("DF"))
        return k.diretorioFotos + QStringLiteral("FOTOS") + sepLocal;
    if (codigo == QStringLiteral("B"))
        return bancos + ano + k.sep;
    if (codigo == QStringLiteral("BF"))
        return k.servidorFotos + QLatin1Char(':') + bancoFotos(k);
    if (codigo == QStringLiteral("TD")) {
        QString r = ParteBase(k.diretorioMorsil);
        if (!terminaComSeparador(r))
            r += sepLocal;
        r += QStringLiteral("MORSIL") + sepLocal;
        criaPasta(r, true);
        return r;
    }
    if (codigo == QStringLiteral("TB")) {
        QString r = k.servidorMorsil + QLatin1Char(':') + k.caminhoBaseMorsil;
        // This path belongs to the server, so only the server's own separator counts as an ending.
        if (!r.endsWith(k.sep))
            r += k.sep;
        return r + QStringLiteral("MORSIL") + k.sep;
    }
    if (codigo == QStringLiteral("BK"))
        return k.caminhoBase + QStringLiteral("ARQ") + ano + k.sep;
    if (codigo == QStringLiteral("BKF"))
        return bancoFotos(k);
    if (codigo == QStringLiteral("BKA"))
        return k.caminhoBase + QStringLiteral("ARQ") + anoMenos(1) + k.sep;
    if (codigo == QStringLiteral("BKT"))
        return k.caminhoBase + QStringLiteral("ARQ") + ano + k.sep + QStringLiteral("TEMP") + k.sep;
    // Both codes name one folder from two sides. It is created through the local path in either
    // case, since that is the side this computer can reach.
    if (codigo == QStringLiteral("BKAD") || codigo == QStringLiteral("BKAB")) {
        const QString local = ds + QStringLiteral("ARQ") + ano + sepLocal + QStringLiteral("BCK") + sepLocal;
        criaPasta(local, true);
        if (codigo == QStringLiteral("BKAD"))
            return local;
        return k.caminhoBase + QStringLiteral("ARQ") + ano + QStringLiteral("\\BCK\\");
    }
    if (codigo == QStringLiteral("AP"))
        return ds;
    if (codigo == QStringLiteral("TPD") || codigo == QStringLiteral("TPB")) {
        const QString local = ds + QStringLiteral("ARQ") + ano + sepLocal + QStringLiteral("TEMP") + sepLocal;
        // Made without parents: the year's folder must already exist, or this throws. The backup,
        // export and import folders, by contrast, are made with any missing parents.
        criaPasta(local, false);
        if (codigo == QStringLiteral("TPD"))
            return local;
        return k.caminhoBase + QStringLiteral("ARQ") + ano + QStringLiteral("\\TEMP\\");
    }
    if (codigo == QStringLiteral("DE") || codigo == QStringLiteral("DI")) {
        const QString r = ds + QStringLiteral("ARQ") + ano + sepLocal
            + (codigo == QStringLiteral("DE") ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + sepLocal;
        criaPasta(r, true);
        return r;
    }
    if (codigo == QStringLiteral("RTM")) {
        const QString r = ds + QStringLiteral("RTM") + sepLocal;
        criaPasta(r, false);
        return r;
    }
    if (codigo == QStringLiteral("EXE")) {
        QString r = ParteBase(ds);
        if (!terminaComSeparador(r))
            r += sepLocal;
        return r;
    }
    // Only the first three characters are compared, and the digit in the middle is the number of
    // years back: B3A with year 2024 gives the 2021 folder.
    const QString tres = codigo.left(3);
    if (tres == QStringLiteral("B2A") || tres == QStringLiteral("B3A") || tres == QStringLiteral("B4A"))
        return bancos + anoMenos(tres[1].digitValue()) + k.sep;
    // The families with an optional number come after the whole codes. With year 2024, DA gives
    // the local folder of 2023 and DS2 that of 2026; BA and BS do the same for the server's path.
    const QString dois = codigo.left(2);
    if (dois == QStringLiteral("DA"))
        return ds + QStringLiteral("ARQ") + anoMenos(numeroDoCodigo(codigo)) + sepLocal;
    if (dois == QStringLiteral("DS"))
        return ds + QStringLiteral("ARQ") + QString::number(anoNumero(ano) + numeroDoCodigo(codigo)) + sepLocal;
    if (dois == QStringLiteral("BA"))
        return bancos + anoMenos(numeroDoCodigo(codigo)) + k.sep;
    if (dois == QStringLiteral("BS"))
        return bancos + QString::number(anoNumero(ano) + numeroDoCodigo(codigo)) + k.sep;
    // With a server configured, an unknown code gives an empty text, so a caller joining a file
    // name to it gets the bare name.
    return QString();
}

QString semServidor(const QString& codigo, const ChavesQurm& k)
{
    const QString& base = k.caminhoBase;
    const QString& sep = k.sep;
    const QString ano = k.ano;
    const QString doAno = base + QStringLiteral("ARQ") + ano + sep;
    const auto anoMenos = [&](int n) { return QString::number(anoNumero(ano) - n); };

    // Without a server there is only one view of the folders, so the local, connection and
    // server-side codes all give the same path.
    if (codigo == QStringLiteral("B") || codigo == QStringLiteral("D") || codigo == QStringLiteral("BK"))
        return doAno;
    if (codigo == QStringLiteral("AP"))
        return base;
    if (codigo == QStringLiteral("BKAD") || codigo == QStringLiteral("BKAB")) {
        const QString r = doAno + QStringLiteral("BCK") + sep;
        criaPasta(r, true);
        return r;
    }
    if (codigo == QStringLiteral("TPB") || codigo == QStringLiteral("TPD")) {
        const QString r = doAno + QStringLiteral("TEMP") + sep;
        criaPasta(r, false);
        return r;
    }
    if (codigo == QStringLiteral("DE") || codigo == QStringLiteral("DI")) {
        const QString r = doAno + (codigo == QStringLiteral("DE") ? QStringLiteral("EXPORTA") : QStringLiteral("IMPORTA")) + sep;
        criaPasta(r, true);
        return r;
    }
    if (codigo == QStringLiteral("RTM")) {
        const QString r = base + QStringLiteral("RTM") + sep;
        criaPasta(r, false);
        return r;
    }
    // Both the program folder code and the final return need the base folder to end in a
    // separator, so it is added once, before either.
    QString baseParte = ParteBase(base);
    if (!baseParte.endsWith(sep))
        baseParte += sep;
    if (codigo == QStringLiteral("EXE"))
        return baseParte;
    const QString tres = codigo.left(3);
    if (tres == QStringLiteral("B2A") || tres == QStringLiteral("B3A") || tres == QStringLiteral("B4A"))
        return base + QStringLiteral("ARQ") + anoMenos(tres[1].digitValue()) + sep;
    const QString dois = codigo.left(2);
    if (dois == QStringLiteral("BA") || dois == QStringLiteral("DA"))
        return base + QStringLiteral("ARQ") + anoMenos(numeroDoCodigo(codigo)) + sep;
    // every other code names the table folder
    return baseParte + QStringLiteral("MORSIL") + sep;
}

} // namespace

// Finds a file whatever the case of its name: asked for "QURM.INI" in a folder holding "qurm.ini",
// it returns the path of the latter. An exact match wins over the search. When nothing matches it
// still returns a path, with the name as given, so callers must check that the file exists.
QString ArquivoSemCaixa(const QString& pasta, const QString& nome)
{
    const QDir dir(pasta);
    if (dir.exists(nome))
        return dir.filePath(nome);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(nome);
}

QString LeVariavelAmbiente(const QString& Nome)
{
    // An unset variable and an empty one both come back as empty text, and callers treat them
    // alike.
    return qEnvironmentVariable(Nome.toLocal8Bit().constData());
}

void InstalaTratadorExcecao()
{
    TfrmAppException::instalar();
}

// Returns the folder from which the named file should be read. The per-user folder is returned
// only when APPDATA is set, the program's settings ask for it with "S", and the file is there or
// can be copied there. In every other case the answer is the program folder, so a failed copy does
// not stop the program.
QString PastaConfiguracao(const QString& Arquivo)
{
    // Asking for the folder also installs the exception handler, except in the program of this
    // name.
    if (QFileInfo(arquivoPrograma()).completeBaseName().toLower().trimmed() != QStringLiteral("kdz_servidor"))
        InstalaTratadorExcecao();

    const QString programa = pastaPrograma();
    QString resultado = programa;

    // The per-user copy. Without APPDATA there is no per-user folder, and
    // the program folder's file is read.
    const QString appData = LeVariavelAmbiente(QStringLiteral("APPDATA"));
    if (appData.trimmed().isEmpty())
        return resultado;
    // The new levels follow the style of APPDATA itself: one '/' in it selects '/', otherwise the
    // backslash is used.
    const QString sep = appData.contains(QLatin1Char('/')) ? QStringLiteral("/") : QStringLiteral("\\");
    QString pastaUsuario = appData + sep + QStringLiteral("Vardelo") + sep;
    if (LeVariavelAmbiente(QStringLiteral("USERDOMAIN")).trimmed().toUpper() != dominioFabricante()) {
        // the name of the folder that holds the program folder tells installations apart
        QString caminho = programa;
        caminho.replace(QLatin1Char(' '), QLatin1Char('_'));
        caminho = caminho.trimmed();
        // One separator makes the split simple. "/srv/casa um/QURM_8/" becomes
        // "\srv\casa_um\QURM_8\", which splits into five parts, the first and last empty; the
        // third from the end is "casa_um". The size check below keeps that index inside the list.
        caminho.replace(QLatin1Char('/'), QLatin1Char('\\'));
        const QStringList partes = caminho.split(QLatin1Char('\\'));
        if (partes.size() > 2 && !partes[partes.size() - 3].trimmed().isEmpty())
            pastaUsuario += partes[partes.size() - 3].trimmed() + sep;
    }
    pastaUsuario += QStringLiteral("QURM_8") + sep;
    // on this system the folder is opened with '/', whatever separator built it
    const QString pastaUsuarioLocal = QString(pastaUsuario).replace(QLatin1Char('\\'), QLatin1Char('/'));

    // Read straight from the program folder. Going through ArquivoQurmIni would call this function
    // again without end.
    const QString terminal = ArquivoIni(ArquivoSemCaixa(programa, QStringLiteral("QURM.INI")))
                                 .lerTexto(QStringLiteral("QURM"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"))
                                 .trimmed();
    if (terminal != QStringLiteral("S"))
        return resultado;

    const auto temArquivo = [&] { return QFileInfo::exists(ArquivoSemCaixa(pastaUsuarioLocal, Arquivo)); };
    // A copy the user already has is left as it is, so later changes to the program folder's file
    // do not reach it.
    if (!temArquivo()) {
        const QString origem = ArquivoSemCaixa(programa, Arquivo);
        if (!QDir().mkpath(pastaUsuarioLocal) || !copiaArquivo(origem, QDir(pastaUsuarioLocal).filePath(Arquivo)))
            return resultado;
    }
    // Looked up again after the copy, so the per-user folder is returned only when the file can
    // really be found in it.
    if (temArquivo())
        resultado = pastaUsuarioLocal;
    return resultado;
}

QString ArquivoQurmIni()
{
    return ArquivoSemCaixa(PastaConfiguracao(QStringLiteral("QURM.INI")), QStringLiteral("QURM.INI"));
}

// Codes are accepted in either case. The settings are read on each call, so an edited key counts
// from the next call on. Some codes also create their folder, and a folder that cannot be made or
// a year that is not a number ends in an exception.
QString CaminhoPorCodigo(const QString& Codigo)
{
    const ChavesQurm k = leChaves();
    const QString codigo = Codigo.toUpper();
    return k.servidor.isEmpty() ? semServidor(codigo, k) : comServidor(codigo, k);
}

bool TestaConexaoBanco(const QString& Arquivo, const QString& Modo)
{
    // the client library is kept as configured; the system's client serves
    QString dll = ArquivoIni(ArquivoQurmIni()).lerTexto(secaoQurm, QStringLiteral("DLL"));
    if (dll.isEmpty())
        dll = QStringLiteral("fbclient.dll");
    QString modo = Modo;
    // Folder codes are turned into their database counterparts by replacing the first D: "D"
    // becomes "B", "DA1" becomes "BA1" and "TD" becomes "TB". A mode without a D is used as it is.
    const qsizetype d = modo.indexOf(QLatin1Char('D'), 0, Qt::CaseInsensitive);
    if (d >= 0)
        modo[d] = QLatin1Char('B');
    return Conexao::testaAbertura(CaminhoPorCodigo(modo) + Arquivo);
}

namespace {

/// A line feed and the text from a position up to and including the next
/// double quote (or to the end).
QString CopiaNomeRestricao(qsizetype Posicao, const QString& TextoErro)
{
    // From the position of FK_ in the text constraint "FK_ITEM" on table, this returns FK_ITEM and
    // its closing quote, after a line feed.
    const qsizetype aspas = TextoErro.indexOf(QLatin1Char('"'), Posicao);
    const qsizetype fim = aspas < 0 ? TextoErro.size() : aspas + 1;
    return QLatin1Char('\n') + TextoErro.mid(Posicao, fim - Posicao);
}

/// Only a to z upper-cased; accented letters stay as they are.
QString maiusculasAscii(const QString& s)
{
    // Each character is replaced one for one, so the length does not change. TrataErroBanco relies
    // on that when it finds a position in the upper-cased text and uses it on the original.
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

/// A throw-away connection to the year's entity database, for the
/// translator's own reads.
PacoteDados consultaBancoAno(const QString& sql)
{
    const QString ano = ArquivoIni(ArquivoQurmIni()).lerTexto(secaoQurm, QStringLiteral("Ano"));
    Conexao c;
    // With year 2024 this is the file QURM2024.FDB in the folder of code B. Failures to connect or
    // read leave as exceptions, which the callers catch.
    c.setDatabase(CaminhoPorCodigo(QStringLiteral("B")) + QStringLiteral("QURM") + ano + QStringLiteral(".FDB"));
    c.conectar();
    PacoteDados p = c.consultar(sql);
    c.desconectar();
    return p;
}

QString valorTexto(const PacoteDados& p, const QString& campo)
{
    const int i = indiceCampo(p.campos, campo);
    // Only the first row is read. A missing field or an empty result gives empty text, which then
    // matches none of the values the callers compare with.
    if (i < 0 || p.linhas.isEmpty())
        return QString();
    return textoDeValor(p.linhas.first()[i]);
}

void mostra(const QString& texto, const QString& titulo = QStringLiteral("Erro"), TipoDialogo tipo = TipoDialogo::Erro)
{
    // Pending events are handled first, so the windows behind can repaint before the dialog takes
    // over.
    QCoreApplication::processEvents();
    dialogos().mostrar({titulo, texto, tipo, BotaoOK, BotaoNenhum});
}

} // namespace

void TrataErroBanco(const QString& TextoErro)
{
    const QString upper = maiusculasAscii(TextoErro);
    // The tests below are independent, not alternatives: a text holding both FK_ and PK_ shows two
    // messages. This flag only records whether one was shown, so the general message can fill in
    // when none was.
    bool mostrou = false;

    if (upper.contains(QStringLiteral("UNQ1_DESCON_DETALHE")) && upper.contains(QStringLiteral("_RECEIT_DESCON_DETALHE"))
        && upper.contains(QStringLiteral("_DESCSUB")) && upper.contains(QStringLiteral("_SUBORD"))) {
        try {
            const QString receita = valorTexto(
                consultaBancoAno(QStringLiteral("SELECT A.* FROM CONFIG_QURM A WHERE A.modulo = 'CONTAS' AND "
                                                "A.parametro = 'RECEITA_DETALHE' ")),
                QStringLiteral("VALOR")).trimmed();
            const QString desconto = valorTexto(
                consultaBancoAno(QStringLiteral("SELECT A.* FROM CONFIG_QURM A WHERE A.modulo = 'CONTAS' AND "
                                                "A.parametro = 'CTA_PAG_DESCO' ")),
                QStringLiteral("VALOR")).trimmed();
            // The special explanation applies only under these settings. With other values, or
            // when the lookups fail, nothing is shown here and the text goes on to the tests
            // below.
            if (receita == QStringLiteral("N") || receita == QStringLiteral("ME") || desconto == QStringLiteral("N")) {
                mostra(QStringLiteral("Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                                      "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                                      "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da "
                                      "Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação "
                                      "ocorre independente do Detalhamento da Conta Corrente possuir data de "
                                      "encerramento. \r\rDescrição do problema: \r")
                           + TextoErro,
                       QStringLiteral("Atenção"), TipoDialogo::Aviso);
                mostrou = true;
            }
        } catch (const Excecao&) {
            // its own reads failing: counts as not shown
        }
    }
    if (upper.contains(QStringLiteral("DEADLOCK"))) {
        mostra(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema "
                              "entre em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
                              "Descrição do problema: \r")
                   + TextoErro,
               QStringLiteral("Atenção"), TipoDialogo::Aviso);
        mostrou = true;
        // This only asks the event loop to end, with code 1, and then returns, so the remaining
        // tests still run on the same text.
        QCoreApplication::exit(1);
    }
    if (const qsizetype p = upper.indexOf(QStringLiteral("VALOR_MENOR_ANULADO")); p >= 0) {
        // The position comes from the upper-cased text, but the name is cut from the original, so
        // the user sees it as the database wrote it.
        mostra(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                              "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
               + CopiaNomeRestricao(p, TextoErro));
        mostrou = true;
    }
    if (const qsizetype p = upper.indexOf(QStringLiteral("FK_")); p >= 0) {
        mostra(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                              "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
               + CopiaNomeRestricao(p, TextoErro));
        mostrou = true;
    }
    if (upper.contains(QStringLiteral("UNIQUE INDEX")) || upper.contains(QStringLiteral("PK_"))) {
        mostra(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                              "cancelada.\r")
               + upper);
        mostrou = true;
    }
    if (upper.contains(QStringLiteral("MUST HAVE A VALUE"))) {
        mostra(QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
        mostrou = true;
    }
    if (upper.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        mostra(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                              "MORSIL...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                              "Encontrado:")
               + upper);
        mostrou = true;
    }
    // The accented letters are in lower case because maiusculasAscii changes only a to z; writing
    // them in upper case here would stop the match.
    if (upper.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || upper.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        try {
            const PacoteDados p = consultaBancoAno(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            // The lock message appears only if the client table confirms the lock; otherwise the
            // database's own text is shown. If the table cannot be read, the general message at
            // the end takes over.
            if (valorTexto(p, QStringLiteral("BLOQBANCO")) == QStringLiteral("S"))
                mostra(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                                      "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
                       + valorTexto(p, QStringLiteral("BLOQNOME")) + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ")
                       + valorTexto(p, QStringLiteral("BLOQMSG")) + QStringLiteral("\r") + QStringLiteral("\r")
                       + QStringLiteral("Erro: ") + TextoErro);
            else
                mostra(TextoErro);
            mostrou = true;
        } catch (const Excecao&) {
            mostrou = false;
        }
    }
    if (!mostrou)
        mostra(QStringLiteral("Ocorreram Problemas...\r") + TextoErro);
}

bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos)
{
    // The started program runs on its own and outlives this one. True means only that it started,
    // not that it finished well. Arguments go as a list, so one containing spaces needs no
    // quoting.
    return QProcess::startDetached(Programa, Argumentos);
}
