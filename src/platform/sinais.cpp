// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/signalfd.h>
#include <unistd.h>

// Turns SIGINT and SIGTERM into an ordinary quit by reading them from a descriptor in the event
// loop. The application object must exist first, as it owns the notifier; a second call after
// success does nothing.
void encerrarLacoPorSinal()
{
    static int fd = -1;
    if (fd >= 0)
        return;
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGINT);
    sigaddset(&sinais, SIGTERM);
    // threads started from now on inherit the mask
    if (pthread_sigmask(SIG_BLOCK, &sinais, nullptr) != 0)
        return;
    fd = signalfd(-1, &sinais, SFD_CLOEXEC | SFD_NONBLOCK);
    if (fd < 0)
        return;
    auto* aviso = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        signalfd_siginfo info{};
        // The descriptor does not block, so this empties it and stops.
        while (::read(fd, &info, sizeof info) == sizeof info) {
        }
        QCoreApplication::quit();
    });
}
