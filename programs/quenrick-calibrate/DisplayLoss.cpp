#include "DisplayLoss.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

// Xlib as SDL's X11 backend loaded it: the program neither links it nor needs its headers, and finds it
// loaded exactly when that backend runs.
constexpr const char* kXlibName = "libX11.so.6";
constexpr const char* kSetHandlerName = "XSetIOErrorHandler";
struct XlibDisplay;
using XIoErrorHandler = int (*)(XlibDisplay*);
using XIoErrorHandlerSetter = XIoErrorHandler (*)(XIoErrorHandler);

// Read by the handler, which Xlib calls on the thread that found the server gone: the main thread, as
// nothing else calls SDL.
std::string g_complaint;
int g_exitCode = EXIT_FAILURE;

[[noreturn]] int EndProgram(XlibDisplay*) {
    std::fputs(g_complaint.c_str(), stderr);
    std::fflush(stderr);
    std::quick_exit(g_exitCode);
}

void TakeOverXlibEnd() {
    void* xlib = ::dlopen(kXlibName, RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;  // not on X
    if (auto setHandler = reinterpret_cast<XIoErrorHandlerSetter>(::dlsym(xlib, kSetHandlerName)))
        setHandler(EndProgram);
    // SDL holds Xlib loaded for as long as it uses it.
    ::dlclose(xlib);
}

}  // namespace

void EndOnDisplayLoss(std::string complaint, int exitCode) {
    g_complaint = std::move(complaint);
    g_exitCode = exitCode;
    TakeOverXlibEnd();
}
