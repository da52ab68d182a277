// libFuzzer target: descriptors and input reports as a device might send them, into the touch layout
// parser and the scan assembler. The first byte chooses: even, the frame's own descriptor and every
// later byte reports; odd, a descriptor of the next two bytes' length first. A crash, a sanitizer's
// finding or a scan larger than the bound is the fault.
#include "FrameReportDescriptor.h"
#include "TouchLayout.h"
#include "TouchScans.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> input(data, size);
    if (input.empty()) return 0;
    const bool ownDescriptor = (input[0] & 1) == 0;
    input = input.subspan(1);
    std::vector<uint8_t> descriptor;
    if (ownDescriptor) {
        descriptor = FrameReportDescriptor();
    } else {
        if (input.size() < 2) return 0;
        const size_t length = std::min<size_t>(input[0] | (size_t{input[1]} << 8), input.size() - 2);
        descriptor.assign(input.begin() + 2, input.begin() + 2 + static_cast<ptrdiff_t>(length));
        input = input.subspan(2 + length);
    }
    const TouchDescriptor parsed = ParseTouchDescriptor(descriptor);
    if (!parsed.layout) return 0;
    TouchReportReader reader(*parsed.layout);
    if (!input.empty()) {
        reader.Assembler().SetDeclaredMaximum(static_cast<int8_t>(input[0]));
        input = input.subspan(1);
    }
    // Each report: a length byte, then up to that many bytes.
    while (!input.empty()) {
        const size_t length = std::min<size_t>(input[0], input.size() - 1);
        const TouchReportOutcome outcome = reader.Take(input.subspan(1, length));
        if (outcome.scan && static_cast<int64_t>(outcome.scan->contacts.size()) > kMostContactsInAScan) std::abort();
        input = input.subspan(1 + length);
    }
    return 0;
}
