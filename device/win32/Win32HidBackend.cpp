#include "HidBackend.h"
#include "Win32HidEnumerator.h"

namespace {

// What a system without its HID libraries offers: no interface at all.
class NoHidInterfaces final : public HidEnumerator {
public:
    std::unique_ptr<HidInterface> OpenNext() override { return nullptr; }
};

}  // namespace

std::unique_ptr<HidEnumerator> OpenHidEnumerator() {
    if (!Win32HidEnumerator::LibrariesAvailable()) return std::make_unique<NoHidInterfaces>();
    return std::make_unique<Win32HidEnumerator>();
}
