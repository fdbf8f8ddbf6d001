// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "publicacaomes.h"

#include "excecoes.h"
#include "motivosistema.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace publicacaomes {

// Hook called by passo before a rename, a file or folder removal, the placing of a record or
// marker, and the making of ".anteriores". These are the steps of one protocol: a run writes into
// its own folder, a marker commits the set, files move into the month folder, and the run folder
// is taken apart. Because the call comes before the action, a hook that throws leaves that step
// undone, just as a crash at that point would. An empty hook is skipped.
std::function<void(const QString& passo)> antesDoPasso;

// The fixed names that make up a set. Publishing, checking a marker and restoring earlier files
// all go through this list, so a file in the run folder under another name is not published and is
// deleted with the folder.
const QStringList& arquivosDoConjunto()
{
    static const QStringList nomes{QStringLiteral("CadastrosAuxiliares.xml"), QStringLiteral("LancamentosContabeis.xml"),
                                   QStringLiteral("EmpenhoseRP.xml")};
    return nomes;
}

namespace {

// The lock's name has a point where prefixoExecucao has a hyphen, so the search for leftover run
// folders, which tests that prefix, does not pick up the lock file.
const QString nomeTrava = QStringLiteral(".norva.trava");
const QString prefixoExecucao = QStringLiteral(".norva-");
const QString nomeRegistro = QStringLiteral(".execucao");
// The commit point of a publication. With this file in the run folder, an interrupted run is
// carried forward to the new set; without it, the run is undone and the earlier files stay.
const QString nomeMarca = QStringLiteral(".completo");
const QString nomeAnteriores = QStringLiteral(".anteriores");
const QString sufixoNovo = QStringLiteral(".novo");
// Headers are compared whole when a file is read back, so changing this text, number included,
// makes folders left by runs with the former text unrecognised: they are then reported and left in
// place.
const QByteArray cabecalhoRegistro = QByteArrayLiteral("NOR-VA geracao 1");
const QByteArray cabecalhoMarca = QByteArrayLiteral("NOR-VA conjunto 1");
/// No record or marker the module writes comes near this; a bigger one is
/// not read at all.
constexpr qint64 tamanhoMaximoPequeno = 4096;
// Read, write and search for the owner alone. examinaResto demands exactly these bits before it
// accepts a folder as a run's, so the folder must be made with them.
constexpr mode_t modoPrivado = S_IRWXU;

// File name in the byte encoding the system calls take. The result is a temporary: its constData()
// is good within the one call expression, so code that needs the name for several calls keeps the
// QByteArray.
QByteArray nativo(const QString& nome)
{
    return QFile::encodeName(nome);
}

void passo(const QString& descricao)
{
    if (antesDoPasso)
        antesDoPasso(descricao);
}

/// A descriptor closed when it goes.
class Descritor {
public:
    Descritor() = default;
    // Takes over the descriptor: from here on this object closes it. A failed open gives -1, which
    // is accepted and makes valido() false, with errno still there for the caller to report.
    explicit Descritor(int fd) : m_fd(fd) {}
    ~Descritor() { fecha(); }
    // Declaring the moves removes the implicit copies, so one descriptor number has one owner. The
    // source is left at -1 and its destructor then closes nothing; a second close could hit a
    // number the system had already given to another file.
    Descritor(Descritor&& o) noexcept : m_fd(std::exchange(o.m_fd, -1)) {}
    Descritor& operator=(Descritor&& o) noexcept
    {
        // Without this test a self-assignment would close the descriptor and then keep -1.
        if (this != &o) {
            fecha();
            m_fd = std::exchange(o.m_fd, -1);
        }
        return *this;
    }
    int fd() const { return m_fd; }
    bool valido() const { return m_fd >= 0; }

private:
    void fecha()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
};

/// What is at `nome` inside the folder `pasta`, never following a link;
/// nullopt when nothing is there.
std::optional<struct stat> examinaEm(int pasta, const QString& nome, const QString& descricao)
{
    struct stat st {};
    if (::fstatat(pasta, nativo(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return st;
    // Only "not there" counts as an absence. Other errors throw, because callers move or delete
    // files on the strength of this answer, and a permission or disk error read as absence would
    // send them the wrong way.
    if (errno == ENOENT)
        return std::nullopt;
    throw Excecao(QStringLiteral("Não foi possível examinar %1: %2").arg(descricao, motivoDoSistema(errno)));
}

// Device and inode together identify a file or folder whatever its name. An inode number alone is
// unique only within one file system. While a descriptor stays open on the object its inode is not
// given to another, so a match against that descriptor is conclusive.
bool mesmoObjeto(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

/// A folder inside `pasta`, opened without following a link.
Descritor abrePastaEm(int pasta, const QString& nome)
{
    // On failure the result is invalid and errno is left as openat set it, for the caller's
    // message. A link under this name makes the open fail instead of leading to another folder.
    return Descritor(::openat(pasta, nativo(nome).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

/// The names in a folder, "." and ".." left out.
QStringList entradas(int pasta, const QString& descricao)
{
    // closedir closes the descriptor it was given, so the listing works on a duplicate and the
    // caller's stays open. The duplicate shares its read position with the original, hence the
    // rewind: without it a second listing of the same folder would start where the first ended.
    const int copia = ::dup(pasta);
    DIR* d = copia >= 0 ? ::fdopendir(copia) : nullptr;
    if (!d) {
        const int erro = errno;
        if (copia >= 0)
            ::close(copia);
        throw Excecao(QStringLiteral("Não foi possível ler a pasta %1: %2").arg(descricao, motivoDoSistema(erro)));
    }
    ::rewinddir(d);
    QStringList nomes;
    // readdir returns null both at the end and on an error, and leaves errno alone at the end.
    // errno is therefore cleared before each call, and a non-zero value after the loop means the
    // list is incomplete.
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const QString nome = QFile::decodeName(e->d_name);
        if (nome != QLatin1String(".") && nome != QLatin1String(".."))
            nomes.append(nome);
        errno = 0;
    }
    // Saved before closedir, which may change errno.
    const int erro = errno;
    ::closedir(d);
    if (erro != 0)
        throw Excecao(QStringLiteral("Não foi possível ler a pasta %1: %2").arg(descricao, motivoDoSistema(erro)));
    // readdir gives no fixed order; sorting makes the order of removals and of reported lines the
    // same from run to run.
    nomes.sort();
    return nomes;
}

// Flushes a file's contents or a folder's entries. A rename or removal is sure to survive a crash
// only once its folder has been flushed, so callers place this between two steps whose order must
// hold on disk. A read-only file system is passed over too; other failures throw and stop the
// sequence.
void sincroniza(int fd, const QString& descricao)
{
    // a file system that cannot sync a folder (EINVAL) keeps no journal of it to lose
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        throw ErroArquivo(descricao, motivoDoSistema(errno));
}

void renomeiaEm(int dePasta, const QString& deNome, int paraPasta, const QString& paraNome, const QString& de,
                const QString& para)
{
    passo(QStringLiteral("renomeia %1 -> %2").arg(de, para));
    // Atomic within one file system, and it replaces a file already under the target name. Callers
    // that must not lose that file move it aside or test for it first.
    if (::renameat(dePasta, nativo(deNome).constData(), paraPasta, nativo(paraNome).constData()) != 0)
        throw Excecao(QStringLiteral("Não foi possível mover o arquivo %1 para %2: %3")
                          .arg(QDir::toNativeSeparators(de), QDir::toNativeSeparators(para), motivoDoSistema(errno)));
}

// Removes the entry itself, so a link goes and its target stays. A missing file is an error here;
// callers that allow for absence look with examinaEm beforehand.
void removeArquivoEm(int pasta, const QString& nome, const QString& descricao)
{
    passo(QStringLiteral("remove %1").arg(descricao));
    if (::unlinkat(pasta, nativo(nome).constData(), 0) != 0)
        throw Excecao(QStringLiteral("Não foi possível remover o arquivo %1: %2")
                          .arg(QDir::toNativeSeparators(descricao), motivoDoSistema(errno)));
}

void removePastaVaziaEm(int pasta, const QString& nome, const QString& descricao)
{
    passo(QStringLiteral("remove a pasta %1").arg(descricao));
    // The system refuses a folder that still has entries, so something that appeared after the
    // listing stops the removal with an error instead of being lost.
    if (::unlinkat(pasta, nativo(nome).constData(), AT_REMOVEDIR) != 0)
        throw Excecao(QStringLiteral("Não foi possível remover a pasta %1: %2")
                          .arg(QDir::toNativeSeparators(descricao), motivoDoSistema(errno)));
}

/// Removes `nome` from `pasta` with everything under it, folder by folder
/// through their descriptors: a link is removed as a link, never followed.
void removeArvoreEm(int pasta, const QString& nome, const QString& descricao)
{
    // An absent name is no error, so a removal that was interrupted can be run again from the
    // start.
    const std::optional<struct stat> st = examinaEm(pasta, nome, descricao);
    if (!st)
        return;
    if (!S_ISDIR(st->st_mode)) {
        removeArquivoEm(pasta, nome, descricao);
        return;
    }
    const Descritor sub = abrePastaEm(pasta, nome);
    if (!sub.valido())
        throw Excecao(QStringLiteral("Não foi possível abrir a pasta %1: %2")
                          .arg(QDir::toNativeSeparators(descricao), motivoDoSistema(errno)));
    // entradas has read the whole folder before the first deletion, so deleting does not disturb
    // the listing. One descriptor stays open per level of depth while the recursion goes down.
    for (const QString& e : entradas(sub.fd(), descricao))
        removeArvoreEm(sub.fd(), e, descricao + QLatin1Char('/') + e);
    removePastaVaziaEm(pasta, nome, descricao);
}

/// A small file of this user (a record, a marker) inside `pasta`. nullopt
/// with `motivo` empty when nothing is there; nullopt with `motivo` saying
/// why when what is there is not such a file.
std::optional<QByteArray> lePequeno(int pasta, const QString& nome, QString& motivo)
{
    motivo.clear();
    // Without O_NONBLOCK, opening a FIFO left under this name would wait for a writer. The type is
    // then checked on the open descriptor, so the checks and the read concern the same file even
    // if the name is replaced meanwhile.
    const Descritor fd(::openat(pasta, nativo(nome).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valido()) {
        if (errno != ENOENT)
            motivo = errno == ELOOP ? QStringLiteral("%1 é um link simbólico").arg(nome)
                                    : QStringLiteral("%1 não pôde ser lido: %2").arg(nome, motivoDoSistema(errno));
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.fd(), &st) != 0) {
        motivo = QStringLiteral("%1 não pôde ser lido: %2").arg(nome, motivoDoSistema(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        motivo = QStringLiteral("%1 não é um arquivo comum").arg(nome);
        return std::nullopt;
    }
    if (st.st_uid != ::geteuid()) {
        motivo = QStringLiteral("%1 pertence a outro usuário").arg(nome);
        return std::nullopt;
    }
    // A file of exactly 4096 bytes is still read; one of 4097 is refused before any memory is set
    // aside for it.
    if (st.st_size > tamanhoMaximoPequeno) {
        motivo = QStringLiteral("%1 tem %2 bytes, mais do que um arquivo desses tem").arg(nome).arg(st.st_size);
        return std::nullopt;
    }
    QByteArray conteudo(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
    qsizetype lidos = 0;
    // read may return fewer bytes than asked for, so the loop goes on until the size seen by fstat
    // is reached. If the file shrank meanwhile, read gives 0 and the uninitialised tail is cut off
    // by the truncate below.
    while (lidos < conteudo.size()) {
        const ssize_t n = ::read(fd.fd(), conteudo.data() + lidos, static_cast<size_t>(conteudo.size() - lidos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            motivo = QStringLiteral("%1 não pôde ser lido: %2").arg(nome, motivoDoSistema(errno));
            return std::nullopt;
        }
        if (n == 0)
            break;
        lidos += n;
    }
    conteudo.truncate(lidos);
    return conteudo;
}

/// Writes a small file into a folder of the run's own, under a name of its
/// own first, and puts it in place by a rename: a crash never leaves it
/// half written under its real name.
void gravaPequeno(int pasta, const QString& nome, const QByteArray& conteudo, const QString& descricao)
{
    const QString novo = nome + sufixoNovo;
    // A run stopped before the rename may have left this temporary file, and O_EXCL below would
    // then refuse to create it.
    if (::unlinkat(pasta, nativo(novo).constData(), 0) != 0 && errno != ENOENT)
        throw ErroArquivo(descricao, motivoDoSistema(errno));
    {
        const Descritor fd(::openat(pasta, nativo(novo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                    S_IRUSR | S_IWUSR));
        if (!fd.valido())
            throw ErroArquivo(descricao, motivoDoSistema(errno));
        const char* dados = conteudo.constData();
        qsizetype falta = conteudo.size();
        while (falta > 0) {
            const ssize_t n = ::write(fd.fd(), dados, static_cast<size_t>(falta));
            if (n < 0 && errno == EINTR)
                continue;
            // A write that takes nothing without an error is reported as a full disk; going on
            // would loop for ever.
            if (n <= 0)
                throw ErroArquivo(descricao, motivoDoSistema(n < 0 ? errno : ENOSPC));
            dados += n;
            falta -= n;
        }
        // The contents reach the disk before the rename gives them the real name. The other way
        // round, a crash could leave the real name on an empty or partial file.
        sincroniza(fd.fd(), descricao);
    }
    passo(QStringLiteral("grava %1").arg(descricao));
    if (::renameat(pasta, nativo(novo).constData(), pasta, nativo(nome).constData()) != 0)
        throw ErroArquivo(descricao, motivoDoSistema(errno));
    // Flushes the folder so that the new name lasts. publica depends on this for the marker: on
    // return it is on disk, before the first file of the month folder moves.
    sincroniza(pasta, descricao);
}

/// One file of a set: its name, size and SHA-256.
struct ItemConjunto {
    QString nome;
    qint64 tamanho = 0;
    QByteArray resumo; ///< hexadecimal

    // Name, size and digest must all agree. acertaExecucao uses this to compare a file on disk
    // with what the marker says of it.
    bool operator==(const ItemConjunto&) const = default;
};

/// The size and digest of the regular file `nome` in `pasta`; nullopt when
/// nothing, or anything but a regular file, is there. The file is flushed to
/// disk on the way when `sincronizar`.
std::optional<ItemConjunto> resumoEm(int pasta, const QString& nome, const QString& descricao, bool sincronizar)
{
    const Descritor fd(::openat(pasta, nativo(nome).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valido()) {
        // A link counts as "no such regular file", the same as an absence, so it can never match a
        // marker. Other failures throw, as they say nothing about the file.
        if (errno == ENOENT || errno == ELOOP)
            return std::nullopt;
        throw ErroLeituraArquivo(descricao, motivoDoSistema(errno));
    }
    struct stat st {};
    if (::fstat(fd.fd(), &st) != 0)
        throw ErroLeituraArquivo(descricao, motivoDoSistema(errno));
    if (!S_ISREG(st.st_mode))
        return std::nullopt;
    // Flushed before it is read, so that a digest going into a marker belongs to contents already
    // on disk.
    if (sincronizar)
        sincroniza(fd.fd(), descricao);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    qint64 tamanho = 0;
    // Reads blocks of up to 1 MiB, so memory use does not grow with the file. With full reads,
    // 2,500,000 bytes come as 1,048,576 twice and then 402,848. The size is the sum of the bytes
    // hashed, not the one from fstat, so size and digest describe the same data.
    for (;;) {
        const ssize_t n = ::read(fd.fd(), bloco.data(), static_cast<size_t>(bloco.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw ErroLeituraArquivo(descricao, motivoDoSistema(errno));
        if (n == 0)
            break;
        hash.addData(QByteArrayView(bloco.constData(), n));
        tamanho += n;
    }
    return ItemConjunto{nome, tamanho, hash.result().toHex()};
}

// One header line, then a line per file with digest, size and name parted by single blanks, for
// example 64 hexadecimal digits, "2048" and "EmpenhoseRP.xml". leMarca accepts exactly this form,
// so the two must change together.
QByteArray textoDaMarca(const QList<ItemConjunto>& itens)
{
    QByteArray r = cabecalhoMarca + '\n';
    for (const ItemConjunto& i : itens)
        r += i.resumo + ' ' + QByteArray::number(i.tamanho) + ' ' + i.nome.toUtf8() + '\n';
    return r;
}

/// The set a marker names; nullopt when it is not a marker of a set of the
/// run's files (a header of its own, each name of the set at most once).
std::optional<QList<ItemConjunto>> leMarca(const QByteArray& texto)
{
    // Fifteen digits at most keep the size well inside a signed 64-bit integer, so toLongLong
    // cannot overflow. The name takes no blanks, and the names of the set have none.
    static const QRegularExpression linha(QStringLiteral("^([0-9a-f]{64}) ([0-9]{1,15}) (\\S+)$"));
    const QList<QByteArray> linhas = texto.split('\n');
    // A marker for one file splits into three parts: the header, the line, and the empty text
    // after the final line feed. Fewer than three means it names no file; a last part that is not
    // empty means the text was cut short.
    if (linhas.size() < 3 || linhas.first() != cabecalhoMarca || !linhas.last().isEmpty())
        return std::nullopt;
    QList<ItemConjunto> itens;
    for (qsizetype i = 1; i + 1 < linhas.size(); ++i) {
        const QRegularExpressionMatch m = linha.match(QString::fromUtf8(linhas[i]));
        if (!m.hasMatch())
            return std::nullopt;
        const QString nome = m.captured(3);
        // Limiting names to the set also keeps out path separators, so a marker cannot direct a
        // move to another folder. A repeated name is refused because the second move of the same
        // file would find nothing.
        if (!arquivosDoConjunto().contains(nome)
            || std::any_of(itens.cbegin(), itens.cend(), [&nome](const ItemConjunto& x) { return x.nome == nome; }))
            return std::nullopt;
        itens.append({nome, m.captured(2).toLongLong(), m.captured(1).toLatin1()});
    }
    return itens;
}

/// A run's record as written and as read back.
struct Registro {
    QString pasta;
    QString maquina;
    QString processo;
    QString inicio;
};

// Keys are written in the order leRegistro expects them, one per line with a closing line feed.
// The folder comes first and is the one value compared later; the other three serve the messages.
QByteArray textoDoRegistro(const Registro& r)
{
    return cabecalhoRegistro + '\n' + "pasta=" + r.pasta.toUtf8() + '\n' + "maquina=" + r.maquina.toUtf8() + '\n'
           + "processo=" + r.processo.toUtf8() + '\n' + "inicio=" + r.inicio.toUtf8() + '\n';
}

std::optional<Registro> leRegistro(const QByteArray& texto)
{
    const QList<QByteArray> linhas = texto.split('\n');
    // Six parts: the header, four values, and the empty text after the last line feed. A cut or
    // lengthened record fails here.
    if (linhas.size() != 6 || linhas.first() != cabecalhoRegistro || !linhas.last().isEmpty())
        return std::nullopt;
    QStringList valores;
    const char* const chaves[] = {"pasta=", "maquina=", "processo=", "inicio="};
    for (int i = 0; i < 4; ++i) {
        if (!linhas[i + 1].startsWith(chaves[i]))
            return std::nullopt;
        // The value is what follows the key: "processo=4321" loses the nine bytes of "processo="
        // and gives "4321".
        valores.append(QString::fromUtf8(linhas[i + 1].mid(qstrlen(chaves[i]))));
    }
    // Without a folder the record cannot be tied to a month. The other values may be empty, since
    // they are only shown.
    if (valores[0].isEmpty())
        return std::nullopt;
    return Registro{valores[0], valores[1], valores[2], valores[3]};
}

QString descricaoDoRegistro(const Registro& r)
{
    const QDateTime inicio = QDateTime::fromString(r.inicio, Qt::ISODate);
    // A start time that does not parse is shown as it stands in the record. The three texts go
    // into one arg call, so a "%" followed by a digit inside a station name is not taken for a
    // placeholder.
    return QStringLiteral("iniciada em %1 na estação %2, processo %3")
        .arg(inicio.isValid() ? inicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : r.inicio, r.maquina, r.processo);
}

// Resolves links, so the same month folder reached by two paths gives the same text in the record
// and in the later comparison. canonicalFilePath is empty for a path that does not exist; the
// cleaned absolute path then stands in.
QString canonica(const QString& pastaMes)
{
    const QString c = QFileInfo(pastaMes).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(pastaMes).absoluteFilePath()) : c;
}

QString caminhoEm(const QString& pasta, const QString& nome)
{
    return QDir::cleanPath(pasta + QLatin1Char('/') + nome);
}

/// Removes a run folder of this module, in the order a crash can stop
/// anywhere in: what the run kept aside and wrote first, the marker and the
/// record last, so that the folder is never left with a marker beside an
/// earlier set it no longer holds. `identidade` is the folder as it was
/// made or examined: a folder put in its place meanwhile is not touched.
void removeExecucao(int mes, const QString& pastaMes, const QString& nome, int propria, const struct stat& identidade)
{
    const QString caminho = caminhoEm(pastaMes, nome);
    const std::optional<struct stat> agora = examinaEm(mes, nome, caminho);
    struct stat aberta {};
    // Both the name in the month folder and the open descriptor must still be the expected folder.
    // The contents are deleted through the descriptor but the folder itself by name, so checking
    // one alone could empty one folder and remove another.
    if (!agora || !mesmoObjeto(*agora, identidade) || ::fstat(propria, &aberta) != 0 || !mesmoObjeto(aberta, identidade))
        throw Excecao(QStringLiteral("A pasta %1 não é mais a desta geração; ela não foi removida.")
                          .arg(QDir::toNativeSeparators(caminho)));
    // The earlier files go first, while the marker still stands. A crash here leaves a marker
    // whose files are already in the month folder, so the next settling finds them there, moves
    // nothing and resumes the removal.
    removeArvoreEm(propria, nomeAnteriores, caminhoEm(caminho, nomeAnteriores));
    for (const QString& e : entradas(propria, caminho))
        if (e != nomeMarca && e != nomeRegistro)
            removeArvoreEm(propria, e, caminhoEm(caminho, e));
    // The deletions must be on disk before the marker goes. If the marker vanished first, a crash
    // could leave earlier files without a marker, and settling would take that for a run to be
    // undone.
    sincroniza(propria, caminho);
    if (examinaEm(propria, nomeMarca, caminho)) {
        removeArquivoEm(propria, nomeMarca, caminhoEm(caminho, nomeMarca));
        sincroniza(propria, caminho);
    }
    // The record goes after everything else because examinaResto knows the folder by it. A crash
    // right after this leaves an empty folder, which examinaResto accepts as a finished removal.
    if (examinaEm(propria, nomeRegistro, caminho))
        removeArquivoEm(propria, nomeRegistro, caminhoEm(caminho, nomeRegistro));
    removePastaVaziaEm(mes, nome, caminho);
    sincroniza(mes, pastaMes);
}

/// ".anteriores" of a run folder, a real folder; made when `cria` and
/// missing. Invalid when missing and not made.
Descritor abreAnteriores(int propria, const QString& caminho, bool cria)
{
    const QString descricao = caminhoEm(caminho, nomeAnteriores);
    const std::optional<struct stat> st = examinaEm(propria, nomeAnteriores, descricao);
    if (!st) {
        // An invalid descriptor without an exception tells the caller that nothing was ever set
        // aside.
        if (!cria)
            return {};
        passo(QStringLiteral("cria a pasta %1").arg(descricao));
        if (::mkdirat(propria, nativo(nomeAnteriores).constData(), modoPrivado) != 0)
            throw Excecao(QStringLiteral("Não foi possível criar a pasta %1: %2")
                              .arg(QDir::toNativeSeparators(descricao), motivoDoSistema(errno)));
        sincroniza(propria, caminho);
    } else if (!S_ISDIR(st->st_mode)) {
        // A link counts as not a folder here, since examinaEm looks at the link itself; files
        // moved aside cannot end up somewhere else.
        throw Excecao(QStringLiteral("%1 não é uma pasta.").arg(QDir::toNativeSeparators(descricao)));
    }
    Descritor fd = abrePastaEm(propria, nomeAnteriores);
    if (!fd.valido())
        throw Excecao(QStringLiteral("Não foi possível abrir a pasta %1: %2")
                          .arg(QDir::toNativeSeparators(descricao), motivoDoSistema(errno)));
    return fd;
}

/// Why a ".norva-*" entry of the month folder is not a run folder of this
/// user for this month folder; empty when it is one, `pasta` then open on
/// it, `identidade` and `registro` filled, or `vazia` set when it is such a
/// folder already emptied by its removal.
QString examinaResto(int mes, const QString& nome, const QString& canonicaMes, Descritor& pasta,
                     struct stat& identidade, Registro& registro, bool& vazia)
{
    // The exact shape PastaDaExecucao gives its names: the prefix and twelve lower-case
    // hexadecimal digits.
    static const QRegularExpression forma(QStringLiteral("^\\.norva-[0-9a-f]{12}$"));
    struct stat st {};
    if (::fstatat(mes, nativo(nome).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return QStringLiteral("não pôde ser examinado: %1").arg(motivoDoSistema(errno));
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("é um link simbólico");
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("não é uma pasta");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("pertence a outro usuário");
    // The mask 07777 takes in the set-ID and sticky bits besides the permissions, so an extra bit
    // is enough to refuse the folder. The message shows four octal digits, such as 0755.
    if ((st.st_mode & 07777) != modoPrivado)
        return QStringLiteral("não é uma pasta privada de geração (permissões %1)")
            .arg(static_cast<uint>(st.st_mode & 07777), 4, 8, QLatin1Char('0'));
    if (!forma.match(nome).hasMatch())
        return QStringLiteral("não tem o nome de uma pasta de geração do NOR-VA");
    Descritor fd = abrePastaEm(mes, nome);
    struct stat aberta {};
    // The checks above looked at a name and this one at the opened folder. If the two differ, the
    // name was given to something else in between and those checks no longer apply.
    if (!fd.valido() || ::fstat(fd.fd(), &aberta) != 0 || !mesmoObjeto(aberta, st))
        return QStringLiteral("mudou enquanto era examinado");
    QString motivo;
    const std::optional<QByteArray> texto = lePequeno(fd.fd(), nomeRegistro, motivo);
    // Three conditions together: no record, no error in looking for it, and no entries. A folder
    // with files but no record is left alone, as nothing shows which run it belongs to.
    if (!texto && motivo.isEmpty() && entradas(fd.fd(), nome).isEmpty()) {
        // a run's folder whose removal stopped between its record and the
        // folder itself: empty, so nothing can be lost in removing it
        pasta = std::move(fd);
        identidade = st;
        vazia = true;
        return {};
    }
    if (!texto)
        return motivo.isEmpty() ? QStringLiteral("não tem o registro de uma geração do NOR-VA")
                                : QStringLiteral("o registro da geração não serve: %1").arg(motivo);
    const std::optional<Registro> r = leRegistro(*texto);
    if (!r)
        return QStringLiteral("o registro da geração não é de uma geração do NOR-VA");
    // A run folder copied or moved here along with another month's folder is refused: its files
    // belong to that other month, and settling would publish or restore them in this one.
    if (r->pasta != canonicaMes)
        return QStringLiteral("é de uma geração de outra pasta (%1)").arg(QDir::toNativeSeparators(r->pasta));
    // The outputs are filled only once all checks have passed, so a caller given a reason holds no
    // open folder.
    pasta = std::move(fd);
    identidade = st;
    registro = *r;
    return {};
}

/// Settles one run folder of this user: completes its set when its marker
/// holds and every file it names is there as named, restores the earlier set
/// when there is no marker; then removes it. Returns the line that says
/// what was done, or why the folder was left.
Acerto acertaExecucao(int mes, const QString& pastaMes, const QString& nome, int propria,
                      const struct stat& identidade, const Registro& registro)
{
    const QString caminho = caminhoEm(pastaMes, nome);
    const QString geracao = descricaoDoRegistro(registro);
    QString motivo;
    const std::optional<QByteArray> marca = lePequeno(propria, nomeMarca, motivo);
    // A marker that exists but cannot be read is not the same as none. Files may be half moved,
    // and undoing the run on that basis could mix two sets, so nothing is touched.
    if (!marca && !motivo.isEmpty())
        return {QStringLiteral("a pasta da geração %1 (%2) foi deixada como está: o marcador da geração não serve (%3).")
                    .arg(geracao, nome, motivo),
                true};
    if (marca) {
        const std::optional<QList<ItemConjunto>> itens = leMarca(*marca);
        if (!itens)
            return {QStringLiteral("a pasta da geração %1 (%2) foi deixada como está: o marcador da geração está "
                                   "incompleto ou não é de uma geração do NOR-VA.")
                        .arg(geracao, nome),
                    true};
        // every file the marker names, as it names it: still in the run
        // folder, or already moved in
        QList<bool> naPropria;
        // Checks all the files before moving the first one, so a mismatch leaves both folders as
        // they were. If a crash came after the first of two files was moved in, the first is
        // verified in the month folder and the second in the run folder, naPropria holds false and
        // true, and only the second is moved.
        for (const ItemConjunto& item : *itens) {
            // The copy in the run folder takes precedence. While it is there the move has not
            // happened, and a file of that name in the month folder is still the earlier one.
            const bool aqui = examinaEm(propria, item.nome, caminho).has_value();
            const std::optional<ItemConjunto> visto = aqui ? resumoEm(propria, item.nome, caminhoEm(caminho, item.nome), false)
                                                           : resumoEm(mes, item.nome, caminhoEm(pastaMes, item.nome), false);
            if (!visto || *visto != item)
                return {QStringLiteral("a pasta da geração %1 (%2) foi deixada como está: o arquivo %3 não confere "
                                       "com o marcador da geração.")
                            .arg(geracao, nome, item.nome),
                        true};
            naPropria.append(aqui);
        }
        const Descritor anteriores = abreAnteriores(propria, caminho, true);
        const QString caminhoAnteriores = caminhoEm(caminho, nomeAnteriores);
        for (const QString& arquivo : arquivosDoConjunto()) {
            const bool doConjunto =
                std::any_of(itens->cbegin(), itens->cend(), [&arquivo](const ItemConjunto& x) { return x.nome == arquivo; });
            // An earlier file that the new set does not have would otherwise stay beside it and
            // mix two runs. One whose name is in the set needs no move: the rename below replaces
            // it, or it is already the new file.
            if (!doConjunto && examinaEm(mes, arquivo, caminhoEm(pastaMes, arquivo)))
                renomeiaEm(mes, arquivo, anteriores.fd(), arquivo, caminhoEm(pastaMes, arquivo),
                           caminhoEm(caminhoAnteriores, arquivo));
        }
        sincroniza(anteriores.fd(), caminhoAnteriores);
        for (qsizetype i = 0; i < itens->size(); ++i)
            if (naPropria[i])
                renomeiaEm(propria, itens->at(i).nome, mes, itens->at(i).nome, caminhoEm(caminho, itens->at(i).nome),
                           caminhoEm(pastaMes, itens->at(i).nome));
        // The new names must be on disk before removeExecucao deletes the earlier files and then
        // the marker.
        sincroniza(mes, pastaMes);
        removeExecucao(mes, pastaMes, nome, propria, identidade);
        return {QStringLiteral("a publicação interrompida da geração %1 foi concluída: o novo conjunto de arquivos "
                               "está na pasta.")
                    .arg(geracao)};
    }
    // no whole new set: the earlier one stays, what was moved aside goes back
    if (const Descritor anteriores = abreAnteriores(propria, caminho, false); anteriores.valido()) {
        const QString caminhoAnteriores = caminhoEm(caminho, nomeAnteriores);
        for (const QString& arquivo : arquivosDoConjunto()) {
            const std::optional<struct stat> guardado =
                examinaEm(anteriores.fd(), arquivo, caminhoEm(caminhoAnteriores, arquivo));
            // Puts a file back only where the month folder has none of that name, so a restoration
            // never overwrites what is there.
            if (guardado && S_ISREG(guardado->st_mode) && !examinaEm(mes, arquivo, caminhoEm(pastaMes, arquivo)))
                renomeiaEm(anteriores.fd(), arquivo, mes, arquivo, caminhoEm(caminhoAnteriores, arquivo),
                           caminhoEm(pastaMes, arquivo));
        }
        // The restored names are flushed before the run folder is removed; after that no other
        // copy of them is left.
        sincroniza(mes, pastaMes);
    }
    removeExecucao(mes, pastaMes, nome, propria, identidade);
    return {QStringLiteral("a geração interrompida %1 foi desfeita: os arquivos anteriores foram mantidos.").arg(geracao)};
}

Descritor abreMes(const QString& pastaMes)
{
    // A link is followed here, unlike inside the folder: the month folder itself may be reached
    // through one. After this, work goes through the descriptor, so renaming the folder does not
    // divert it.
    Descritor fd(::open(nativo(pastaMes).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valido())
        throw Excecao(QStringLiteral("Não foi possível abrir a pasta %1: %2")
                          .arg(QDir::toNativeSeparators(pastaMes), motivoDoSistema(errno)));
    return fd;
}

// Must run with the month's lock held. The run folder of a generation still at work looks just
// like an interrupted one, and would be undone or completed under it.
QList<Acerto> acertaAberta(int mes, const QString& pastaMes, const QString& rotulo)
{
    const QString canonicaMes = canonica(pastaMes);
    QList<Acerto> linhas;
    for (const QString& nome : entradas(mes, pastaMes)) {
        if (!nome.startsWith(prefixoExecucao))
            continue;
        // Declared inside the loop, so that the descriptor of one leftover is closed and no value
        // carries over to the next.
        Descritor pasta;
        struct stat identidade {};
        Registro registro;
        bool vazia = false;
        const QString motivo = examinaResto(mes, nome, canonicaMes, pasta, identidade, registro, vazia);
        // Tested before the reason, because an emptied folder and a valid one both come back with
        // an empty reason, and this one has no record to settle by.
        if (vazia) {
            // Looked up again just before the removal, which goes by name: a folder put in its
            // place since then is left, and no line is reported for it.
            const std::optional<struct stat> agora = examinaEm(mes, nome, caminhoEm(pastaMes, nome));
            if (agora && mesmoObjeto(*agora, identidade)) {
                removePastaVaziaEm(mes, nome, caminhoEm(pastaMes, nome));
                sincroniza(mes, pastaMes);
                linhas.append({QStringLiteral("%1: a pasta vazia \"%2\" de uma geração encerrada foi removida.").arg(rotulo, nome)});
            }
            continue;
        }
        if (!motivo.isEmpty()) {
            linhas.append({QStringLiteral("%1: \"%2\" foi deixado como está: %3. O NOR-VA não o criou nesta pasta; "
                                          "se não for seu, pode ser removido.")
                               .arg(rotulo, nome, motivo),
                           true});
            continue;
        }
        try {
            Acerto a = acertaExecucao(mes, pastaMes, nome, pasta.fd(), identidade, registro);
            a.texto = rotulo + QStringLiteral(": ") + a.texto;
            linhas.append(a);
        } catch (const Excecao& e) {
            // left for a later try; the run goes on with its own folder
            linhas.append({QStringLiteral("%1: a pasta \"%2\" de uma geração interrompida não pôde ser acertada: %3")
                               .arg(rotulo, nome, e.mensagem()),
                           true});
        }
    }
    return linhas;
}

} // namespace

// ------------------------------------------------------------ the lock

TravaDoMes::TravaDoMes(const QString& pastaMes)
{
    if (!pega(pastaMes))
        throw Excecao(QStringLiteral("A pasta %1 está sendo usada por outra geração do NOR-VA (nesta ou em outra "
                                     "estação). Aguarde o fim dela e gere o mês novamente.")
                          .arg(QDir::toNativeSeparators(pastaMes)));
}

// Returns null only when the lock is held by another run. A month folder that cannot be opened, or
// a lock file of the wrong kind, still throws.
std::unique_ptr<TravaDoMes> TravaDoMes::tenta(const QString& pastaMes)
{
    std::unique_ptr<TravaDoMes> trava(new TravaDoMes);
    if (!trava->pega(pastaMes))
        return nullptr;
    return trava;
}

bool TravaDoMes::pega(const QString& pastaMes)
{
    m_pastaMes = pastaMes;
    Descritor mes = abreMes(pastaMes);
    const QString caminho = caminhoEm(pastaMes, nomeTrava);
    // the lock file may have been removed and made again by the run that
    // held it: the lock counts only on the file that is there now
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        const QByteArray nome = nativo(nomeTrava);
        // Asks for read and write for everyone, cut by the umask, so that other users of a shared
        // folder can open the same lock file.
        Descritor fd(::openat(mes.fd(), nome.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                              S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH));
        // A lock file made by another user may allow reading only. flock does not need write
        // access on a local file system, so a read-only descriptor will do.
        if (!fd.valido() && errno == EACCES)
            fd = Descritor(::openat(mes.fd(), nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.valido()) {
            // The file was removed between the two opens, which happens as its holder finishes;
            // the next attempt makes a new one.
            if (errno == ENOENT)
                continue;
            throw Excecao(QStringLiteral("Não foi possível abrir o arquivo de trava %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), motivoDoSistema(errno)));
        }
        struct stat aberto {};
        if (::fstat(fd.fd(), &aberto) != 0 || !S_ISREG(aberto.st_mode))
            throw Excecao(QStringLiteral("O arquivo de trava %1 não é um arquivo comum; remova-o e gere o mês novamente.")
                              .arg(QDir::toNativeSeparators(caminho)));
        // Does not wait: a lock held elsewhere gives false at once, and the caller chooses between
        // an error and a notice. A call interrupted by a signal is answered the same way.
        if (::flock(fd.fd(), LOCK_EX | LOCK_NB) != 0) {
            if (errno == EWOULDBLOCK || errno == EINTR)
                return false;
            throw Excecao(QStringLiteral("Não foi possível travar o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(caminho), motivoDoSistema(errno)));
        }
        struct stat agora {};
        // Suppose this run opened inode 10, and its holder then removed the file and let go. The
        // lock on inode 10 succeeds, but another run may have made inode 11 under the name and
        // locked that. The numbers differ, so this attempt is dropped and the loop tries the file
        // there now.
        if (::fstatat(mes.fd(), nome.constData(), &agora, AT_SYMLINK_NOFOLLOW) == 0 && mesmoObjeto(agora, aberto)) {
            // An flock lock belongs to the open file, which duplicates share. The local
            // descriptors close on return, and the lock lasts as long as m_trava stays open.
            m_pasta = ::dup(mes.fd());
            m_trava = ::dup(fd.fd());
            if (m_pasta < 0 || m_trava < 0)
                throw Excecao(QStringLiteral("Não foi possível travar o arquivo %1: %2")
                                  .arg(QDir::toNativeSeparators(caminho), motivoDoSistema(errno)));
            return true;
        }
    }
    throw Excecao(QStringLiteral("Não foi possível travar o arquivo %1: ele é trocado o tempo todo.")
                      .arg(QDir::toNativeSeparators(caminho)));
}

TravaDoMes::~TravaDoMes()
{
    // the lock file goes while it is still held: whoever opens it meanwhile
    // finds, once it holds the lock, that it is no longer the file there
    if (m_pasta >= 0 && m_trava >= 0) {
        struct stat aberto {};
        struct stat agora {};
        // Removes the name only if it still leads to the file locked here; otherwise it would take
        // away a lock file that another run may be holding.
        if (::fstat(m_trava, &aberto) == 0
            && ::fstatat(m_pasta, nativo(nomeTrava).constData(), &agora, AT_SYMLINK_NOFOLLOW) == 0
            && mesmoObjeto(aberto, agora))
            ::unlinkat(m_pasta, nativo(nomeTrava).constData(), 0);
    }
    // Closing this descriptor releases the lock, so it comes after the removal above.
    if (m_trava >= 0)
        ::close(m_trava);
    if (m_pasta >= 0)
        ::close(m_pasta);
}

// ------------------------------------------------------------ the run's folder

PastaDaExecucao::PastaDaExecucao(const TravaDoMes& trava) : m_pastaMes(trava.pastaMes())
{
    m_pasta = ::open(nativo(m_pastaMes).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_pasta < 0)
        throw Excecao(QStringLiteral("Não foi possível abrir a pasta %1: %2")
                          .arg(QDir::toNativeSeparators(m_pastaMes), motivoDoSistema(errno)));
    m_canonica = canonica(m_pastaMes);
    try {
        for (int tentativa = 0; tentativa < 100 && m_nome.isEmpty(); ++tentativa) {
            // Keeps 48 random bits, which is at most twelve hexadecimal digits, and pads shorter
            // values: 0xabc becomes "000000000abc". examinaResto requires the full twelve.
            const QString nome =
                prefixoExecucao + QString::number(QRandomGenerator::system()->generate64() & 0xffffffffffffULL, 16)
                                      .rightJustified(12, QLatin1Char('0'));
            // mkdirat fails if the name exists, so a folder obtained here is new. A taken name
            // leads to another draw, up to 100 times; other errors end the attempt.
            if (::mkdirat(m_pasta, nativo(nome).constData(), modoPrivado) == 0)
                m_nome = nome;
            else if (errno != EEXIST)
                throw Excecao(QStringLiteral("Não foi possível criar a pasta desta geração em %1: %2")
                                  .arg(QDir::toNativeSeparators(m_pastaMes), motivoDoSistema(errno)));
        }
        if (m_nome.isEmpty())
            throw Excecao(QStringLiteral("Não foi possível criar a pasta desta geração em %1.")
                              .arg(QDir::toNativeSeparators(m_pastaMes)));
        m_propria = ::openat(m_pasta, nativo(m_nome).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat st {};
        // private whatever the user's umask
        if (m_propria < 0 || ::fchmod(m_propria, modoPrivado) != 0 || ::fstat(m_propria, &st) != 0)
            throw Excecao(QStringLiteral("Não foi possível preparar a pasta desta geração %1: %2")
                              .arg(QDir::toNativeSeparators(caminho()), motivoDoSistema(errno)));
        // Device and inode are kept as the folder's identity. Publishing and removal compare them
        // with what is under the name at that time.
        m_dispositivo = st.st_dev;
        m_inode = st.st_ino;
        const Registro r{m_canonica, QSysInfo::machineHostName(), QString::number(::getpid()),
                         QDateTime::currentDateTime().toString(Qt::ISODate)};
        // Written before the constructor returns, so a run that stops later leaves a folder that
        // settling can recognise as its own.
        gravaPequeno(m_propria, nomeRegistro, textoDoRegistro(r), caminhoEm(caminho(), nomeRegistro));
        sincroniza(m_pasta, m_pastaMes);
    } catch (...) {
        // If the folder was made but could not be opened, it stays behind empty.
        if (m_propria >= 0) {
            try {
                removeExecucao(m_pasta, m_pastaMes, m_nome, m_propria, identidade());
            } catch (const Excecao&) {
                // a folder without a marker: the next run of the month removes it
            }
            ::close(m_propria);
        }
        ::close(m_pasta);
        throw;
    }
}

// Fills in device and inode only, which is what mesmoObjeto compares. The other fields are zero
// and must not be read as facts about the folder.
struct stat PastaDaExecucao::identidade() const
{
    struct stat st {};
    st.st_dev = m_dispositivo;
    st.st_ino = m_inode;
    return st;
}

PastaDaExecucao::~PastaDaExecucao()
{
    // After a successful publica this is skipped even if the folder is still there; the next
    // settling then removes it.
    if (!m_encerrada && m_propria >= 0) {
        // unpublished: what the run wrote goes. A folder left with its marker
        // (a roll-back that could not finish) holds the only whole copy of a
        // set and stays for the next opening to settle
        try {
            if (!examinaEm(m_propria, nomeMarca, caminho())) {
                removeExecucao(m_pasta, m_pastaMes, m_nome, m_propria, identidade());
            }
        } catch (const Excecao&) {
            // left for the next opening of the screen or run of the month,
            // which settles it and says so
        }
    }
    if (m_propria >= 0)
        ::close(m_propria);
    if (m_pasta >= 0)
        ::close(m_pasta);
}

QString PastaDaExecucao::caminho() const
{
    return caminhoEm(m_pastaMes, m_nome);
}

// Returns an empty text when all is done, or a warning when the files are in place but the run
// folder could not be removed. Up to the marker, failures leave the month folder unchanged. After
// it, a failure moves the files back before the exception goes on, and a crash is completed by
// acertaExecucao.
QString PastaDaExecucao::publica()
{
    const QString propria = caminho();
    const auto recusa = [this](const QString& porque) {
        return Excecao(QStringLiteral("Nada foi publicado em %1: %2 A pasta do mês ficou como estava.")
                           .arg(QDir::toNativeSeparators(m_pastaMes), porque));
    };
    if (m_encerrada)
        throw recusa(QStringLiteral("esta geração já foi publicada."));

    // still this run's own folder, with this run's record
    struct stat aberta {};
    const std::optional<struct stat> agora = examinaEm(m_pasta, m_nome, propria);
    // A removed folder can still be used through an open descriptor, and its link count of zero
    // gives it away. Publishing from it would leave nothing on disk for settling to find after a
    // crash.
    if (::fstat(m_propria, &aberta) != 0 || aberta.st_nlink == 0 || aberta.st_ino != m_inode
        || aberta.st_dev != m_dispositivo || !agora || !mesmoObjeto(*agora, aberta))
        throw recusa(QStringLiteral("a pasta desta geração (%1) não existe mais ou foi trocada por outra.")
                         .arg(QDir::toNativeSeparators(propria)));
    QString motivo;
    const std::optional<QByteArray> texto = lePequeno(m_propria, nomeRegistro, motivo);
    const std::optional<Registro> registro = texto ? leRegistro(*texto) : std::nullopt;
    if (!registro || registro->pasta != m_canonica)
        throw recusa(QStringLiteral("o registro desta geração em %1 sumiu ou foi trocado.")
                         .arg(QDir::toNativeSeparators(propria)));

    // the set: every file of the run written here, each a regular file
    QList<ItemConjunto> itens;
    // A file the run did not write is skipped, so a set may have one, two or three files. An empty
    // set is refused below; it would otherwise clear the month folder and put nothing in.
    for (const QString& nome : arquivosDoConjunto()) {
        const QString arquivo = caminhoEm(propria, nome);
        const std::optional<struct stat> st = examinaEm(m_propria, nome, arquivo);
        if (!st)
            continue;
        if (!S_ISREG(st->st_mode))
            throw recusa(QStringLiteral("%1 não é um arquivo comum.").arg(QDir::toNativeSeparators(arquivo)));
        const std::optional<ItemConjunto> item = resumoEm(m_propria, nome, arquivo, true);
        if (!item)
            throw recusa(QStringLiteral("%1 não é um arquivo comum.").arg(QDir::toNativeSeparators(arquivo)));
        itens.append(*item);
    }
    if (itens.isEmpty())
        throw recusa(QStringLiteral("nenhum arquivo desta geração foi encontrado em %1.")
                         .arg(QDir::toNativeSeparators(propria)));
    for (const QString& nome : arquivosDoConjunto()) {
        const QString noMes = caminhoEm(m_pastaMes, nome);
        // Refused while nothing has moved yet. Otherwise the folder would be moved aside like an
        // earlier file and then deleted with everything in it when the run folder is removed.
        if (const std::optional<struct stat> st = examinaEm(m_pasta, nome, noMes); st && S_ISDIR(st->st_mode))
            throw recusa(QStringLiteral("%1 é uma pasta, não um arquivo; remova-a ou troque-lhe o nome.")
                             .arg(QDir::toNativeSeparators(noMes)));
    }

    // Made and flushed before the marker, so the place for the earlier files exists by the time
    // the moves begin.
    const Descritor anteriores = abreAnteriores(m_propria, propria, true);
    const QString caminhoAnteriores = caminhoEm(propria, nomeAnteriores);
    sincroniza(m_propria, propria);
    // From this line on a crash leads forward to the new set. The files it names were flushed
    // while their digests were taken, so the marker does not vouch for contents that are not on
    // disk.
    gravaPequeno(m_propria, nomeMarca, textoDaMarca(itens), caminhoEm(propria, nomeMarca));

    struct Movimento {
        int dePasta;
        int paraPasta;
        QString nome;
        QString de;
        QString para;
    };
    // Completed moves in order, kept for the way back. A move is added only after its rename
    // succeeded, so the one that failed is not undone.
    QList<Movimento> feitos;
    const auto move = [&feitos](int dePasta, int paraPasta, const QString& nome, const QString& de, const QString& para) {
        renomeiaEm(dePasta, nome, paraPasta, nome, de, para);
        feitos.append({dePasta, paraPasta, nome, de, para});
    };
    try {
        // Goes through all the names of the set, not just those written this time, so an earlier
        // file that this run does not replace leaves the month folder too.
        for (const QString& nome : arquivosDoConjunto())
            if (examinaEm(m_pasta, nome, caminhoEm(m_pastaMes, nome)))
                move(m_pasta, anteriores.fd(), nome, caminhoEm(m_pastaMes, nome), caminhoEm(caminhoAnteriores, nome));
        // The earlier files are safely recorded in their new place before new ones take their
        // names.
        sincroniza(anteriores.fd(), caminhoAnteriores);
        for (const ItemConjunto& item : std::as_const(itens))
            move(m_propria, m_pasta, item.nome, caminhoEm(propria, item.nome), caminhoEm(m_pastaMes, item.nome));
        sincroniza(m_pasta, m_pastaMes);
    } catch (const Excecao& erro) {
        // the month folder goes back to the earlier set, flushed, and only
        // then the marker goes: a crash before that completes the new set
        try {
            // Newest move first. With files A and B, the new B and A leave the month folder before
            // the earlier B and A return. In the original order the earlier A would come back onto
            // the new A and destroy it.
            for (auto it = feitos.crbegin(); it != feitos.crend(); ++it)
                renomeiaEm(it->paraPasta, it->nome, it->dePasta, it->nome, it->para, it->de);
            sincroniza(anteriores.fd(), caminhoAnteriores);
            sincroniza(m_pasta, m_pastaMes);
            sincroniza(m_propria, propria);
            // Once the marker is gone the run counts as unpublished, and the destructor removes
            // its folder. It goes after the three flushes, when the earlier set is on disk again.
            removeArquivoEm(m_propria, nomeMarca, caminhoEm(propria, nomeMarca));
            sincroniza(m_propria, propria);
        } catch (const Excecao& volta) {
            // The marker is still there in this case, so the destructor leaves the folder and the
            // next settling can finish the set. The message carries both errors: the one that
            // stopped publishing and the one that stopped the way back.
            throw Excecao(erro.mensagem()
                          + QStringLiteral("\nA pasta do mês não pôde voltar aos arquivos anteriores (%1); "
                                           "a geração será concluída quando a tela de geração for aberta de novo.")
                                .arg(volta.mensagem()));
        }
        throw;
    }
    // Set before the clean-up: from here the new set stands whatever happens to the run folder,
    // and a second call is refused.
    m_encerrada = true;

    try {
        removeExecucao(m_pasta, m_pastaMes, m_nome, m_propria, identidade());
    } catch (const Excecao& e) {
        // Returned rather than thrown, since the files are published and an exception would tell
        // the caller otherwise.
        return QStringLiteral("Os arquivos foram publicados, mas a pasta desta geração não pôde ser removida (%1); "
                              "ela será removida na próxima geração deste mês.")
            .arg(e.mensagem());
    }
    return {};
}

// ------------------------------------------------------------ settling

QList<Acerto> acerta(const TravaDoMes& trava, const QString& rotulo)
{
    const Descritor mes = abreMes(trava.pastaMes());
    return acertaAberta(mes.fd(), trava.pastaMes(), rotulo);
}

QList<Acerto> acerta(const QString& pastaMes, const QString& rotulo)
{
    struct stat st {};
    // A month folder that does not exist yet has nothing to settle, so this gives an empty list,
    // not an error.
    if (::stat(nativo(pastaMes).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    {
        // nothing to settle: no lock taken, nothing written into the folder
        const Descritor mes = abreMes(pastaMes);
        const QStringList nomes = entradas(mes.fd(), pastaMes);
        // A quick look without the lock that decides only whether to go on. The folder is listed
        // again once the lock is held, so a leftover that vanishes in between does no harm.
        if (std::none_of(nomes.cbegin(), nomes.cend(), [](const QString& n) { return n.startsWith(prefixoExecucao); }))
            return {};
    }
    // Held until this function returns, so no run can start in the folder while it is being
    // settled. If one is already at work, its folder is what was seen above, and the caller gets a
    // notice.
    const std::unique_ptr<TravaDoMes> trava = TravaDoMes::tenta(pastaMes);
    if (!trava)
        return {{QStringLiteral("%1: uma geração está em andamento na pasta %2; nada foi acertado nela.")
                     .arg(rotulo, QDir::toNativeSeparators(pastaMes)),
                 true}};
    return acerta(*trava, rotulo);
}

} // namespace publicacaomes
