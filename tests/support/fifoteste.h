// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
// A FIFO where the program reads or writes a file. A read that opens it
// waits for a writer, for good: while the test's action runs, a watchdog
// thread waits for it a bounded time and then plays the writer, so the
// action sees an end of file and returns. The test then fails instead of
// hanging.
#pragma once

#include <QFile>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class FifoTeste {
public:
    explicit FifoTeste(QString caminho) : m_caminho(std::move(caminho))
    {
        m_criado = ::mkfifo(QFile::encodeName(m_caminho).constData(), 0600) == 0;
    }

    bool criado() const { return m_criado; }

    /// Runs acao on this thread; true when it ended by itself within the
    /// bound, false when the FIFO had to be opened from the other end.
    bool executaSemTravar(const std::function<void()>& acao, std::chrono::seconds limite = std::chrono::seconds(10))
    {
        std::mutex m;
        std::condition_variable cv;
        bool terminou = false;
        bool interveio = false;
        std::thread vigia([&] {
            std::unique_lock<std::mutex> trava(m);
            if (cv.wait_for(trava, limite, [&] { return terminou; }))
                return;
            interveio = true;
            while (!terminou) {
                trava.unlock();
                // a reader waiting in open lets a writer in without waiting;
                // its close is the reader's end of file
                const int fd = ::open(QFile::encodeName(m_caminho).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
                trava.lock();
                cv.wait_for(trava, std::chrono::milliseconds(100), [&] { return terminou; });
            }
        });
        const auto fim = [&] {
            {
                std::lock_guard<std::mutex> trava(m);
                terminou = true;
            }
            cv.notify_all();
            vigia.join();
        };
        try {
            acao();
        } catch (...) {
            fim();
            throw;
        }
        fim();
        return !interveio;
    }

private:
    QString m_caminho;
    bool m_criado = false;
};
