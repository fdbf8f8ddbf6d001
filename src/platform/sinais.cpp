// SPDX-License-Identifier: LicenseRef-Vardelo-Proprietary
#include "sinais.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_par[2] = {-1, -1};

void aoSinal(int)
{
    const char c = 1;
    // only async-signal-safe work here: wake the event loop
    [[maybe_unused]] const auto n = ::write(g_par[0], &c, 1);
}
} // namespace

void encerrarLacoPorSinal()
{
    if (g_par[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_par) != 0)
        return;
    auto* aviso = new QSocketNotifier(g_par[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(aviso, &QSocketNotifier::activated, aviso, [] {
        char c = 0;
        [[maybe_unused]] const auto n = ::read(g_par[1], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
}
