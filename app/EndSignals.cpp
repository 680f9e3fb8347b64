#include "app/EndSignals.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace
{
constexpr std::array endingSignals{SIGTERM, SIGHUP};

// The pipe's ends, read by the handler: set before it is installed.
std::array<int, 2> pipeEnds{-1, -1};
std::array<struct sigaction, endingSignals.size()> handlersBefore{};

extern "C" void CaughtEndSignal(int)
{
    const auto saved = errno;
    const char byte = 1;
    // A full pipe holds a signal already: this one may be dropped.
    [[maybe_unused]] const auto written = write(pipeEnds[1], &byte, 1);
    errno = saved;
}
} // namespace

EndSignals::EndSignals(std::function<void()> onEnd) : end(std::move(onEnd))
{
    if (pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0)
    {
        pipeEnds = {-1, -1};
        return;
    }
    juce::LinuxEventLoop::registerFdCallback(pipeEnds[0], [this](int fd) { Read(fd); });
    struct sigaction action
    {
    };
    action.sa_handler = CaughtEndSignal;
    sigemptyset(&action.sa_mask);
    // The next one of the kind takes the system's own way: the end at once.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (size_t i = 0; i < endingSignals.size(); ++i)
        sigaction(endingSignals[i], &action, &handlersBefore[i]);
}

EndSignals::~EndSignals()
{
    if (pipeEnds[0] < 0) return;
    for (size_t i = 0; i < endingSignals.size(); ++i)
        sigaction(endingSignals[i], &handlersBefore[i], nullptr);
    juce::LinuxEventLoop::unregisterFdCallback(pipeEnds[0]);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds = {-1, -1};
}

void EndSignals::Read(int fd)
{
    char bytes[16];
    while (read(fd, bytes, sizeof bytes) > 0)
    {
    }
    if (ended) return;
    ended = true;
    end();
}
