/*
 * Launches a program as a child process and watches the X display from outside until that
 * program's window shows a picture. Both public measurements take the same path: start spawns the
 * child, paintedRow is polled with short pauses until a row comes back, the time runs out or the
 * child ends, and stop kills it. An empty pixel row is the shared signal for "nothing painted
 * yet". Windows are matched to the child by the process id they publish, so a program that sets no
 * _NET_WM_PID is never found.
 */
#include "FirstFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace
{
// Windows vanish between the query and the look; such errors are expected.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Gives -1 when the window names no process, which matches no child since start hands out positive
// ids.
long windowPid(Display* d, Window w)
{
    // True means the atom is not created: if it does not exist yet, no window can carry the
    // property.
    const Atom pidAtom = XInternAtom(d, "_NET_WM_PID", True);
    if (pidAtom == None) return -1;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(d, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr)
    {
        // Xlib hands over format 32 data as an array of long, even where long has 64 bits, hence
        // the cast.
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

// The window's middle row, empty when it cannot be read or is all black.
std::vector<unsigned long> middleRow(Display* d, Window w, const XWindowAttributes& a)
{
    std::vector<unsigned long> pixels;
    XImage* row = XGetImage(d, w, 0, a.height / 2, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
    if (row == nullptr) return pixels;
    bool any = false;
    for (int x = 0; x < a.width; ++x)
    {
        // The mask keeps the 24 colour bits, so set bits above them cannot make a black pixel
        // count as painted.
        pixels.push_back(XGetPixel(row, x, 0) & 0xFFFFFF);
        any = any || pixels.back() != 0;
    }
    XDestroyImage(row);
    if (!any) pixels.clear();
    return pixels;
}

// Reads the VmRSS line of the process status; stol skips the blanks before the number and stops at
// the unit. Gives -1 when the file or the line is absent, as for a process that has ended.
long residentKB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

double since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// WNOHANG makes waitpid return 0 at once while the child runs, so the polling loops never block
// here.
bool ended(int pid)
{
    return waitpid(pid, nullptr, WNOHANG) == pid;
}

void shortPause()
{
    std::this_thread::sleep_for(std::chrono::microseconds(500));
}
} // namespace

FirstFrameProbe::FirstFrameProbe()
{
    display = XOpenDisplay(nullptr);
    // Xlib's default handler would end the whole process when a window vanishes in mid-query. The
    // replacement applies to the entire process, not just this connection.
    if (display != nullptr) XSetErrorHandler(ignoreErrors);
}

FirstFrameProbe::~FirstFrameProbe()
{
    if (display != nullptr) XCloseDisplay(display);
}

// Looks only at direct children of the root window and stops at the first one of this process that
// has a painted row.
std::vector<unsigned long> FirstFrameProbe::paintedRow(int pid)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<unsigned long> row;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return row;
    for (unsigned i = 0; i < count && row.empty(); ++i)
    {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable) continue;
        if (windowPid(display, children[i]) != pid) continue;
        row = middleRow(display, children[i], a);
    }
    if (children != nullptr) XFree(children);
    return row;
}

int FirstFrameProbe::start(const std::string& program, const std::string& home)
{
    // The inherited HOME is left out before the new one is added, so the child sees exactly one.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
    env.push_back("HOME=" + home);
    // These pointers lead into the strings of env, so env must be complete first: a later
    // push_back could move the strings and leave the pointers dangling.
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

void FirstFrameProbe::stop(int pid)
{
    // SIGKILL cannot be caught, so the blocking wait that collects the child ends soon.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

double FirstFrameProbe::Measure(const std::string& program, const std::string& home, double timeoutMs)
{
    if (display == nullptr) return -1.0;
    const auto started = std::chrono::steady_clock::now();
    const int pid = start(program, home);
    if (pid < 0) return -1.0;
    double elapsed = -1.0;
    while (true)
    {
        // Taken before the windows are queried, so the cost of the successful look is not part of
        // the result.
        const double ms = since(started);
        if (!paintedRow(pid).empty())
        {
            elapsed = ms;
            break;
        }
        if (ms > timeoutMs || ended(pid)) break;
        shortPause();
    }
    stop(pid);
    return elapsed;
}

long FirstFrameProbe::ResidentAfterStart(const std::string& program, const std::string& home,
                                         double timeoutMs, bool untilPictureChanges, double settleMs)
{
    if (display == nullptr) return -1;
    const auto started = std::chrono::steady_clock::now();
    const int pid = start(program, home);
    if (pid < 0) return -1;
    std::vector<unsigned long> first;
    bool over = false;
    while (!over && since(started) <= timeoutMs && !ended(pid))
    {
        const auto row = paintedRow(pid);
        // Keeps the first painted row as the reference. With rows empty, A, empty, B, it becomes A
        // in the second round; the wait ends there, or with untilPictureChanges at B, because an
        // empty row does not count as a change.
        if (first.empty()) first = row;
        over = !first.empty() && (!untilPictureChanges || (!row.empty() && row != first));
        shortPause();
    }
    long kb = -1;
    // Memory is read only if the awaited picture came; after a timeout or an early end the result
    // stays -1.
    if (over)
    {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(settleMs));
        kb = residentKB(pid);
    }
    stop(pid);
    return kb;
}
