// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// The XSD check reads the XML file and the schemas it is given, and nothing
// else: a schema whose entity or import names a web address or another
// local file is reported as unreadable, with no connection made and no
// other file read. A listener on 127.0.0.1 tells whether anything tried.
#include "ajudasteste.h"
#include "excecoes.h"
#include "validacaoxsd.h"

#include <QTemporaryDir>
#include <QTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

/// Counts the connections made to a port of 127.0.0.1 while it lives, and
/// answers each with a 404 so that nothing waits on it.
class OuvinteLocal {
public:
    // The port left at zero in endereco asks the system for a free one, and getsockname then tells
    // which it was. If any call fails, porta() stays 0 and no thread is started, which the test
    // checks before going on.
    OuvinteLocal()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        // Each call needs the one before it, and || stops at the first failure. The socket is
        // already listening when the constructor returns, so a connection made at once is queued
        // and not refused.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco) != 0
            || ::listen(m_socket, 8) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0)
            return;
        m_porta = ntohs(endereco.sin_port);
        m_thread = std::thread([this] { atende(); });
    }
    ~OuvinteLocal()
    {
        // The flag goes first, then the join, then the close. atende sees the flag after at most
        // 50 ms, or about a second more if it is waiting for a request. Closing before the join
        // would leave the thread polling a descriptor that is no longer its own. The thread is not
        // joinable when the constructor gave up early.
        m_fim = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    // The running thread holds this, so the object must stay where it is. Deleting the copies
    // rules out moves as well.
    OuvinteLocal(const OuvinteLocal&) = delete;
    OuvinteLocal& operator=(const OuvinteLocal&) = delete;

    int porta() const { return m_porta; }
    int conexoes() const { return m_conexoes; }

private:
    void atende()
    {
        while (!m_fim) {
            pollfd p{m_socket, POLLIN, 0};
            // The short timeout lets the loop look at m_fim again; a blocking accept would keep
            // the destructor waiting for a connection that may never come. Errors and timeouts
            // take the same way back.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
            if (c < 0)
                continue;
            // Counted on connecting, before any request is read, so a client that connects and
            // sends nothing is noticed too.
            ++m_conexoes;
            char pedido[4096];
            pollfd pc{c, POLLIN, 0};
            // Waits up to a second for the request, whose content does not matter, so a silent
            // client cannot hold the thread for good.
            if (::poll(&pc, 1, 1000) > 0) {
                [[maybe_unused]] const ssize_t lidos = ::recv(c, pedido, sizeof pedido, 0);
            }
            static const char resposta[] = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            // The size less one leaves out the closing zero of the literal. With MSG_NOSIGNAL a
            // client that has already gone gives an error, where SIGPIPE would end the test
            // program.
            [[maybe_unused]] const ssize_t enviados = ::send(c, resposta, sizeof resposta - 1, MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int m_socket = -1;
    int m_porta = 0;
    // Atomic, like m_fim, because the test and the listener thread use it at the same time.
    std::atomic<int> m_conexoes{0};
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
};

// The schemas, the XML files and the list given to validarXmlComXsd must agree on this namespace.
const QByteArray ns = "urn:teste:cadastros";

// doctype goes before the root and antes comes first inside it, where xs:import has to stand,
// ahead of the elements. documentacao lands in an annotation, so an entity used there does not
// change what the schema declares.
QByteArray esquema(const QByteArray& doctype, const QByteArray& antes, const QByteArray& documentacao)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype
        + "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"" + ns
        + "\" elementFormDefault=\"qualified\">\n" + antes
        + "  <xs:element name=\"cadastro\">\n"
          "    <xs:annotation><xs:documentation>"
        + documentacao
        + "</xs:documentation></xs:annotation>\n"
          "    <xs:complexType><xs:sequence>\n"
          "      <xs:element name=\"quantidade\" type=\"xs:int\"/>\n"
          "    </xs:sequence></xs:complexType>\n"
          "  </xs:element>\n"
          "</xs:schema>\n";
}

} // namespace

class TstValidacaoXsd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nadaAlemDosArquivos_data();
    void nadaAlemDosArquivos();
    void esquemasLocaisValidam();
};

// Both entity rows use &x; in the documentation, because declaring an entity alone gives the
// parser no need to load it. The import row needs no entity.
void TstValidacaoXsd::nadaAlemDosArquivos_data()
{
    QTest::addColumn<QByteArray>("doctype"); // %PORTA% and %SEGREDO% are filled in
    QTest::addColumn<QByteArray>("antes");
    QTest::addColumn<QByteArray>("documentacao");
    QTest::newRow("entidade http") << QByteArray("<!DOCTYPE xs:schema [<!ENTITY x SYSTEM \"http://127.0.0.1:%PORTA%/x\">]>\n")
                                   << QByteArray() << QByteArray("&x;");
    QTest::newRow("entidade file") << QByteArray("<!DOCTYPE xs:schema [<!ENTITY x SYSTEM \"file://%SEGREDO%\">]>\n")
                                   << QByteArray() << QByteArray("&x;");
    QTest::newRow("import http") << QByteArray()
                                 << QByteArray("  <xs:import namespace=\"urn:remoto\" "
                                               "schemaLocation=\"http://127.0.0.1:%PORTA%/remoto.xsd\"/>\n")
                                 << QByteArray("cadastro");
}

void TstValidacaoXsd::nadaAlemDosArquivos()
{
    QFETCH(QByteArray, doctype);
    QFETCH(QByteArray, antes);
    QFETCH(QByteArray, documentacao);
    QTemporaryDir pasta;
    const QString segredo = pasta.filePath(QStringLiteral("segredo.txt"));
    criaArquivo(segredo, "conteudo que nao sai daqui");
    OuvinteLocal ouvinte;
    QVERIFY(ouvinte.porta() > 0);
    // Takes its argument by value because QByteArray::replace changes the array in place. The port
    // and the path are known only at run time, hence the placeholders in the table.
    const auto preenche = [&](QByteArray b) {
        return b.replace("%PORTA%", QByteArray::number(ouvinte.porta())).replace("%SEGREDO%", QFile::encodeName(segredo));
    };
    const QString xsd = pasta.filePath(QStringLiteral("CadastrosAuxiliares.xsd"));
    criaArquivo(xsd, esquema(preenche(doctype), preenche(antes), documentacao));
    const QString xml = pasta.filePath(QStringLiteral("CadastrosAuxiliares.xml"));
    // The document fits the schema, so whatever is reported comes from loading the schema.
    criaArquivo(xml, "<?xml version=\"1.0\"?>\n<c:cadastro xmlns:c=\"" + ns + "\"><c:quantidade>1</c:quantidade></c:cadastro>\n");

    // Stays empty if nothing is thrown, and the check on its start then fails.
    QString mensagem;
    try {
        validarXmlComXsd(xml, {{QString::fromUtf8(ns), xsd}});
    } catch (const Excecao& e) {
        mensagem = e.mensagem();
    }
    QCOMPARE(ouvinte.conexoes(), 0);
    QVERIFY2(mensagem.startsWith(QStringLiteral("Esquema XSD ilegível: ") + xsd), qPrintable(mensagem));
    QVERIFY2(mensagem.contains(QStringLiteral("que não é carregado")), qPrintable(mensagem));
    // The other file's text must not reach the user through the message either.
    QVERIFY(!mensagem.contains(QStringLiteral("conteudo que nao sai daqui")));
}

void TstValidacaoXsd::esquemasLocaisValidam()
{
    // a schema that imports another one it was given still works
    QTemporaryDir pasta;
    const QByteArray nsGen = "urn:teste:genericos";
    const QString generico = pasta.filePath(QStringLiteral("Genericos.xsd"));
    criaArquivo(generico, "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\""
                              + nsGen + "\">\n  <xs:simpleType name=\"quantidade\"><xs:restriction base=\"xs:int\"/></xs:simpleType>\n"
                                        "</xs:schema>\n");
    const QString xsd = pasta.filePath(QStringLiteral("CadastrosAuxiliares.xsd"));
    // quantidade takes its type from the imported schema, so this one is of no use unless the
    // import is resolved. schemaLocation is a bare file name in the same folder.
    criaArquivo(xsd, "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:g=\"" + nsGen
                         + "\" targetNamespace=\"" + ns + "\" elementFormDefault=\"qualified\">\n"
                           "  <xs:import namespace=\"" + nsGen + "\" schemaLocation=\"Genericos.xsd\"/>\n"
                           "  <xs:element name=\"cadastro\"><xs:complexType><xs:sequence>\n"
                           "    <xs:element name=\"quantidade\" type=\"g:quantidade\"/>\n"
                           "  </xs:sequence></xs:complexType></xs:element>\n</xs:schema>\n");
    const QString xml = pasta.filePath(QStringLiteral("CadastrosAuxiliares.xml"));
    // Each pair gives a namespace and its file. The imported schema is listed too, which is what
    // sets it apart from the import refused in nadaAlemDosArquivos.
    const QList<std::pair<QString, QString>> esquemas{{QString::fromUtf8(ns), xsd}, {QString::fromUtf8(nsGen), generico}};
    criaArquivo(xml, "<?xml version=\"1.0\"?>\n<c:cadastro xmlns:c=\"" + ns + "\"><c:quantidade>1</c:quantidade></c:cadastro>\n");
    QVERIFY(validarXmlComXsd(xml, esquemas).valido);
    // The same file is written again with a word where xs:int wants a number. The schemas still
    // load, so this is an invalid result and not an exception.
    criaArquivo(xml, "<?xml version=\"1.0\"?>\n<c:cadastro xmlns:c=\"" + ns + "\"><c:quantidade>um</c:quantidade></c:cadastro>\n");
    const ResultadoValidacao r = validarXmlComXsd(xml, esquemas);
    QVERIFY(!r.valido);
    // The XML declaration takes the first line and the whole document sits on the second.
    QCOMPARE(r.linha, 2);
}

QTEST_GUILESS_MAIN(TstValidacaoXsd)
#include "tst_validacaoxsd.moc"
