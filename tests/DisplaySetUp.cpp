/*
 * Sets Xlib's process-wide threading and error handling.
 */
#include "DisplaySetUp.h"

#include <X11/Xlib.h>

namespace
{
int ignoreErrors(Display*, XErrorEvent*)
{
    // Xlib ignores the value; returning lets the process go on.
    return 0;
}
} // namespace

void cqstest::PrepareDisplay()
{
    XInitThreads();
    XSetErrorHandler(ignoreErrors);
}
