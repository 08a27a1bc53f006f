// Kept apart from JUCE's headers: Xlib's names clash with JUCE's.
#include <X11/Xlib.h>

namespace test_support
{
namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

void ignoreXErrors()
{
    // JUCE installs its own X error handler only for applications; without any handler Xlib exits
    // the test program on the first harmless error (BadAtom from addToDesktop under Xvfb).
    XSetErrorHandler (ignoreXError);
}
} // namespace test_support
