#include "helpers/XErrorTolerance.h"

#if defined (__linux__)
 #include <X11/Xlib.h>
 #include <dlfcn.h>

namespace
{
    int ignoreError (Display*, XErrorEvent*)
    {
        return 0;
    }
}

void XErrorTolerance::install()
{
    // JUCE loads Xlib at run time too, so the handler is set through the same library
    // without linking against it.
    static const bool installed = []
    {
        auto* library = dlopen ("libX11.so.6", RTLD_LAZY);

        if (library == nullptr)
            return false;

        using SetErrorHandler = XErrorHandler (*) (XErrorHandler);
        auto setErrorHandler = reinterpret_cast<SetErrorHandler> (dlsym (library, "XSetErrorHandler"));

        if (setErrorHandler == nullptr)
            return false;

        setErrorHandler (ignoreError);
        return true;
    }();

    (void) installed;
}
#else
void XErrorTolerance::install()
{
}
#endif
