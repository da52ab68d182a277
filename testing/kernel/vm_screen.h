// The display of the virtual machine of scripts/host-vm.sh --screen, as its virtual GPU scans it out:
// QEMU dumps it on request, so a picture shows what reached the screen, whatever drew it.
#pragma once

#include "harness/bitmap.h"

#include <optional>

class VmScreen {
public:
    // Opens the machine's port for screen dumps; throws std::runtime_error when the machine has none.
    VmScreen();
    ~VmScreen();
    VmScreen(const VmScreen&) = delete;
    VmScreen& operator=(const VmScreen&) = delete;

    // What the screen shows now; nothing when QEMU could not dump it (no mode set yet).
    std::optional<e2e::Bitmap> Dump();

private:
    int m_port = -1;
};
