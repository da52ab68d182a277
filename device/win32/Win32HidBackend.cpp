#include "HidBackend.h"

#include "SystemDlls.h"
#include "Win32HidEnumerator.h"

namespace {

// What a system without its HID libraries offers: no interface at all.
class NoHidInterfaces final : public HidEnumerator {
public:
    std::unique_ptr<HidInterface> OpenNext() override { return nullptr; }
};

}  // namespace

std::unique_ptr<HidEnumerator> OpenHidEnumerator() {
    // Both are bound on their first call, which would end the program if either could not be loaded.
    static const bool hidLibrariesAvailable = SystemDllAvailable(L"hid.dll") && SystemDllAvailable(L"setupapi.dll");
    if (!hidLibrariesAvailable) return std::make_unique<NoHidInterfaces>();
    return std::make_unique<Win32HidEnumerator>();
}
