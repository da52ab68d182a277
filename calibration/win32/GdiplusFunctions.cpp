#include "GdiplusFunctions.h"

#include "SystemDlls.h"

namespace {

template <class Function>
bool Bind(HMODULE module, const char* name, Function& function) {
    // Through the generic function type, the one GCC accepts as a go-between without a warning.
    function = reinterpret_cast<Function>(reinterpret_cast<void (*)()>(::GetProcAddress(module, name)));
    return function != nullptr;
}

// GDI+ as StartGdiplus left it: bound and started, or not.
struct StartedGdiplus {
    GdiplusFunctions functions;
    ULONG_PTR token = 0;  // 0: not started
};

StartedGdiplus& TheGdiplus() {
    static StartedGdiplus gdiplus;
    return gdiplus;
}

bool Start(StartedGdiplus& gdiplus) {
    HMODULE module = LoadSystemDll(L"gdiplus.dll");
    if (!module || !BindGdiplusFunctions(module, gdiplus.functions)) return false;
    const Gdiplus::GdiplusStartupInput input(nullptr, FALSE, FALSE);
    return gdiplus.functions.GdiplusStartup(&gdiplus.token, &input, nullptr) == Gdiplus::Ok && gdiplus.token != 0;
}

}  // namespace

bool BindGdiplusFunctions(HMODULE module, GdiplusFunctions& functions) {
    bool bound = Bind(module, "GdiplusStartup", functions.GdiplusStartup) &&
                 Bind(module, "GdiplusShutdown", functions.GdiplusShutdown);
#define QUENRICK_BIND_GDIPLUS(name) bound = bound && Bind(module, #name, functions.name);
    QUENRICK_GDIPLUS_FLAT_FUNCTIONS(QUENRICK_BIND_GDIPLUS)
#undef QUENRICK_BIND_GDIPLUS
    return bound;
}

const GdiplusFunctions* StartGdiplus() {
    // Tried once: a system without GDI+ does not gain it while the program runs.
    static const bool started = Start(TheGdiplus());
    return started && TheGdiplus().token != 0 ? &TheGdiplus().functions : nullptr;
}

void StopGdiplus() {
    StartedGdiplus& gdiplus = TheGdiplus();
    if (gdiplus.token == 0) return;
    gdiplus.functions.GdiplusShutdown(gdiplus.token);
    gdiplus.token = 0;
}
