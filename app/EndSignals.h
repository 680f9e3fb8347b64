#pragma once

#include <functional>

// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) end the
// stand-alone application as its quit does, rather than at once with what
// waits for the quit. The handler only writes a byte into a pipe, which is
// all a handler may safely do in the middle of any code; the message loop
// reads it and runs `end` on the message thread. A second signal of the
// same kind ends the process at once, as the system would. The plug-in never
// installs it: its host's process owns the signals. One at a time.
class EndSignals
{
public:
    explicit EndSignals(std::function<void()> end);
    // The handlers from before are back.
    ~EndSignals();

    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

private:
    void Read(int fd);

    std::function<void()> end;
    bool ended = false;
};
