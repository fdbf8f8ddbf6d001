// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "servidorfirebird.h"

#include "ambiente.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// How long the server may take to start before the caller gives up.
constexpr int esperaServidorMs = 60000;

/// The Firebird root folder of Debian's packages: messages, character sets.
const QString raizPacote = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");

/// A free TCP port on the loopback address, or 0.
int portaLivre()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname then reads which one it bound.
    a.sin_port = 0;
    socklen_t n = sizeof a;
    int porta = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0
        && ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
        porta = ntohs(a.sin_port);
    ::close(s);
    // Still 0 when bind or getsockname failed, which prepara() reports as no free port.
    return porta;
}

/// Whether something accepts connections on the loopback port.
bool aceita(int porta)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(quint16(porta));
    // Only the handshake matters: no data is sent, and the connection is closed at once whatever
    // the result.
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// Returns the first candidate that can be run, so the order of the list is a preference. An
// absolute path is tested as it stands, a bare name is looked up in PATH, and an empty text means
// none was found.
QString executavel(const QStringList& candidatos)
{
    for (const QString& c : candidatos) {
        if (c.startsWith(QLatin1Char('/'))) {
            if (QFileInfo(c).isExecutable())
                return c;
        } else if (const QString p = QStandardPaths::findExecutable(c); !p.isEmpty()) {
            return p;
        }
    }
    return QString();
}

// True only when every byte was accepted and flushed: QFile buffers its writes, so a disk error
// may show up only at the flush.
bool grava(const QString& arquivo, const QByteArray& conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo) == conteudo.size() && f.flush();
}

} // namespace

// Must succeed before inicia(), which relies on the program path, port, configuration and user
// database left here. Each step returns its message at the first failure, and the later steps are
// not tried.
QString ServidorFirebird::prepara()
{
    m_programa = executavel({QStringLiteral("/usr/sbin/firebird")});
    if (m_programa.isEmpty())
        return QStringLiteral("servidor Firebird não encontrado (pacote firebird3.0-server; scripts/dependencias.sh o instala)");
    if (!QFileInfo::exists(raizPacote + QStringLiteral("/firebird.msg")))
        return QStringLiteral("arquivos do Firebird não encontrados em ") + raizPacote;
    // isql-fb comes first because other packages, such as unixODBC, also install a program called
    // isql.
    const QString isql = executavel({QStringLiteral("isql-fb"), QStringLiteral("isql")});
    if (isql.isEmpty())
        return QStringLiteral("isql do Firebird não encontrado (pacote firebird3.0-utils)");
    if (!m_dir.isValid())
        return QStringLiteral("pasta temporária: ") + m_dir.errorString();
    // Chosen once and kept for the object's life, so nome() stays the same when the server is
    // stopped and started again.
    m_porta = portaLivre();
    if (m_porta == 0)
        return QStringLiteral("nenhuma porta livre em 127.0.0.1");
    const QDir d(m_dir.path());
    // These are the two folders that ambiente() hands to the engine, so their names must match the
    // ones there.
    if (!d.mkpath(QStringLiteral("lock")) || !d.mkpath(QStringLiteral("tmp")))
        return QStringLiteral("não foi possível criar as pastas do servidor em ") + d.path();
    const QString seguranca = d.filePath(QStringLiteral("security3.fdb"));
    // only the loopback address, its own port and its own user database
    const QByteArray conf = QStringLiteral("RemoteServicePort = %1\n"
                                           "RemoteBindAddress = 127.0.0.1\n"
                                           "SecurityDatabase = %2\n"
                                           "ServerMode = Super\n")
                                .arg(m_porta)
                                .arg(seguranca)
                                .toUtf8();
    // The two empty files pass the check in grava() too: 0 bytes written equals a size of 0.
    if (!grava(d.filePath(QStringLiteral("firebird.conf")), conf)
        || !grava(d.filePath(QStringLiteral("databases.conf")), QByteArray())
        || !grava(d.filePath(QStringLiteral("plugins.conf")), QByteArray()))
        return QStringLiteral("não foi possível gravar a configuração do servidor em ") + d.path();
    // the character sets' module is looked for under the root folder,
    // which is now the private one; a copy, since the engine does not
    // take a link to it for the module its configuration names
    if (!d.mkpath(QStringLiteral("intl"))
        || !QFile::copy(raizPacote + QStringLiteral("/intl/libfbintl.so"), d.filePath(QStringLiteral("intl/libfbintl.so"))))
        return QStringLiteral("não foi possível copiar os conjuntos de caracteres de ") + raizPacote;

    // The user database is made by the engine that isql embeds, under the
    // same private configuration, so the user is created there and
    // nowhere else.
    const LoginBanco login = loginBanco();
    // A quote inside an SQL literal is written twice: a'b becomes a''b, so the password cannot end
    // the literal early.
    const QString aspas = QString(login.senha).replace(QLatin1Char('\''), QStringLiteral("''"));
    // A quoted user name keeps its case, while Firebird folds an unquoted one to upper case;
    // toUpper() makes the two agree. The three values go into a single arg() call, so a password
    // that contains %1 is not taken for a placeholder.
    const QByteArray script = QStringLiteral("CREATE DATABASE '%1';\n"
                                             "CREATE USER \"%2\" PASSWORD '%3';\n"
                                             "COMMIT;\n")
                                  .arg(seguranca, login.usuario.toUpper(), aspas)
                                  .toUtf8();
    QProcess p;
    p.setProcessEnvironment(ambiente());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // With -b isql stops at the first failing statement and returns an error code, which the check
    // of exitCode() below depends on. The script goes through standard input, so the password does
    // not appear among the arguments.
    p.start(isql, {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"), login.usuario});
    if (!p.waitForStarted(esperaServidorMs))
        return QStringLiteral("isql não iniciou: ") + p.errorString();
    p.write(script);
    // The end of input is what makes isql finish; without it the wait below would run to its 60 s
    // limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(esperaServidorMs)) {
        // Waits again after the kill so that p is not destroyed while its process is still
        // running.
        p.kill();
        p.waitForFinished();
        return QStringLiteral("isql não terminou a base de usuários a tempo");
    }
    const QString saida = QString::fromLocal8Bit(p.readAll());
    // The exit code means something only after a normal exit, so that is tested first; the file
    // must exist as well. The merged channels put isql's error text into saida.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !QFileInfo::exists(seguranca))
        return QStringLiteral("isql falhou ao criar a base de usuários: ") + saida;
    return QString();
}

// Can be called again after para(): it makes a new QProcess but reuses the port, folders and user
// database from prepara().
QString ServidorFirebird::inicia()
{
    m_processo = std::make_unique<QProcess>();
    m_processo->setProcessEnvironment(ambiente());
    m_processo->setProcessChannelMode(QProcess::MergedChannels);
    // the server dies with the program, even when it is killed or aborts
    m_processo->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_processo->start(m_programa, {});
    if (!m_processo->waitForStarted(esperaServidorMs))
        return QStringLiteral("o servidor Firebird não iniciou: ") + m_processo->errorString();
    // waitForStarted() only tells that the program was launched, not that it is listening, so the
    // port is polled. The deadline begins here, apart from the time already spent on the launch.
    const QDeadlineTimer prazo(esperaServidorMs);
    while (!aceita(m_porta)) {
        if (m_processo->state() != QProcess::Running) {
            const QString saida = QString::fromLocal8Bit(m_processo->readAll());
            return QStringLiteral("o servidor Firebird terminou ao iniciar (código %1): %2")
                .arg(m_processo->exitCode())
                .arg(saida);
        }
        if (prazo.hasExpired()) {
            // para() also resets m_processo, so the message below may use only values kept outside
            // it, such as m_porta.
            para();
            return QStringLiteral("o servidor Firebird não aceitou conexões na porta %1 em %2 s")
                .arg(m_porta)
                .arg(esperaServidorMs / 1000);
        }
        // A pause between attempts keeps the loop from spinning: at 50 ms each, at most about 1200
        // attempts fit in the 60 s.
        QThread::msleep(50);
    }
    return QString();
}

// Does nothing when no process is held, so a second call is harmless. The destructor relies on it
// to end the server before m_dir removes the folder the server works in.
void ServidorFirebird::para()
{
    if (!m_processo)
        return;
    if (m_processo->state() != QProcess::NotRunning) {
        m_processo->kill();
        // kill() only sends the signal; waiting lets the process go, and its port with it, before
        // another inicia() needs that port.
        m_processo->waitForFinished(esperaServidorMs);
    }
    m_processo.reset();
}

// Shared by isql and the server, so both find the same configuration and therefore the same user
// database. insert() replaces an inherited value, so a FIREBIRD already set in the caller's
// environment does not win.
QProcessEnvironment ServidorFirebird::ambiente() const
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    const QDir d(m_dir.path());
    e.insert(QStringLiteral("FIREBIRD"), d.path());
    e.insert(QStringLiteral("FIREBIRD_LOCK"), d.filePath(QStringLiteral("lock")));
    e.insert(QStringLiteral("FIREBIRD_TMP"), d.filePath(QStringLiteral("tmp")));
    // the engine's messages stay where the package put them
    e.insert(QStringLiteral("FIREBIRD_MSG"), raizPacote);
    return e;
}
