#include "ui/app/endsignals.h"

#include "ui/jobs/exitprogram.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace calverdon {
namespace {

// The signal handler may only do what is safe at any instruction: it writes a byte to a
// socket that the event loop watches, and the loop does the rest.
std::array<int, 2> wakeUp = {-1, -1};

extern "C" void NoteEndSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[0], &byte, 1);
    errno = saved;
}

} // namespace

void EndProgramOnSignals()
{
    if (wakeUp[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wakeUp.data()) != 0)
        return; // without the socket the signals keep their default: the program still ends
    auto* notifier = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        char bytes[16];
        while (::read(wakeUp[1], bytes, sizeof bytes) > 0) {}
        // A second signal while the program ends changes nothing.
        notifier->setEnabled(false);
        ExitProgram();
    });

    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

} // namespace calverdon
