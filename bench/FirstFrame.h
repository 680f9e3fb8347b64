#pragma once

#include <string>
#include <vector>

// Starts a program on the X display and measures the time until one of its
// windows is on the screen and painted. Unpainted window area shows the root
// window behind it, so the display's root must be black (Xvfb's -br): a window
// counts as painted once its middle row holds a pixel that is not black.
class FirstFrameProbe
{
public:
    FirstFrameProbe();
    ~FirstFrameProbe();
    FirstFrameProbe(const FirstFrameProbe&) = delete;
    FirstFrameProbe& operator=(const FirstFrameProbe&) = delete;

    bool HasDisplay() const { return display != nullptr; }

    // Milliseconds from starting `program` with HOME set to `home` to its
    // first painted frame; the program is killed afterwards. Negative when no
    // frame came within timeoutMs or the program could not start.
    double Measure(const std::string& program, const std::string& home, double timeoutMs);

    // The program's resident memory in kB once its start is over: after the
    // first painted frame (and, with untilPictureChanges, once the window's
    // middle row shows something else, as when a splash gives way to the
    // screen behind it), settleMs later. Negative when a step did not come
    // within timeoutMs.
    long ResidentAfterStart(const std::string& program, const std::string& home, double timeoutMs,
                            bool untilPictureChanges, double settleMs);

private:
    int start(const std::string& program, const std::string& home);
    // The middle row of the program's painted window, empty while none is.
    std::vector<unsigned long> paintedRow(int pid);
    static void stop(int pid);

    struct _XDisplay* display = nullptr;
};
