#include "FirstFrame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
// Windows vanish between the query and the look; such errors are expected.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

long windowPid(Display* d, Window w)
{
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
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

bool middleRowPainted(Display* d, Window w, const XWindowAttributes& a)
{
    XImage* row = XGetImage(d, w, 0, a.height / 2, static_cast<unsigned>(a.width), 1, AllPlanes, ZPixmap);
    if (row == nullptr) return false;
    bool any = false;
    for (int x = 0; x < a.width && !any; ++x) any = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
    XDestroyImage(row);
    return any;
}
} // namespace

FirstFrameProbe::FirstFrameProbe()
{
    display = XOpenDisplay(nullptr);
    if (display != nullptr) XSetErrorHandler(ignoreErrors);
}

FirstFrameProbe::~FirstFrameProbe()
{
    if (display != nullptr) XCloseDisplay(display);
}

bool FirstFrameProbe::painted(int pid)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i)
    {
        XWindowAttributes a{};
        if (XGetWindowAttributes(display, children[i], &a) == 0 || a.map_state != IsViewable) continue;
        if (windowPid(display, children[i]) != pid) continue;
        found = middleRowPainted(display, children[i], a);
    }
    if (children != nullptr) XFree(children);
    return found;
}

double FirstFrameProbe::Measure(const std::string& program, const std::string& home, double timeoutMs)
{
    if (display == nullptr) return -1.0;
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0) env.emplace_back(*e);
    env.push_back("HOME=" + home);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1.0;

    double elapsed = -1.0;
    while (true)
    {
        const double ms = std::chrono::duration<double, std::milli>(clock::now() - start).count();
        if (painted(pid))
        {
            elapsed = ms;
            break;
        }
        if (ms > timeoutMs || waitpid(pid, nullptr, WNOHANG) == pid) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return elapsed;
}
