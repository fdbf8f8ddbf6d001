// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A Firebird server of a test's own, or of the bench's: Debian's
// firebird3.0-server run as a child process on a private loopback port, with
// its own configuration, lock and temporary folders and user database (the
// program's login), so that an installation's QURM.INI can name it in
// Servidor.
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

/// Every method returns an empty text on success, otherwise what went wrong.
/// The server process is killed, whatever happens, when the object goes.
class ServidorFirebird {
public:
    ServidorFirebird() = default;
    ~ServidorFirebird() { para(); }
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    /// The private folders and configuration, and the user database with
    /// the program's login.
    QString prepara();
    /// Starts the server and waits until it accepts connections.
    QString inicia();
    /// Kills the server, as a power cut or a crash would end it.
    void para();

    bool rodando() const { return m_processo && m_processo->state() == QProcess::Running; }
    /// The server as QURM.INI names it: address and port.
    QString nome() const { return QStringLiteral("127.0.0.1/%1").arg(m_porta); }

private:
    QProcessEnvironment ambiente() const;

    QTemporaryDir m_dir;
    QString m_programa;
    int m_porta = 0;
    std::unique_ptr<QProcess> m_processo;
};
