/*
 * Finds the hidraw node that carries a frame's touch reports and reads touch events from it.
 * OpenHidrawTouchSource goes through the nodes TouchCandidateNodes gives, parses each one's report
 * descriptor out of sysfs and opens the first that yields a layout. The opened node must pass
 * IdentityMismatch before its contact count is asked for; its descriptor then passes to a
 * HidrawTouchSource, which closes it when destroyed. Next waits for input, reads one report and
 * decodes it with the layout found at opening.
 */
#include "HidrawTouchSource.h"

#include "ErrnoError.h"
#include "HidItems.h"
#include "OpenedNodeCheck.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>

namespace fs = std::filesystem;

namespace {

// A USB device's folder in sysfs is the one that tells its ids and its place on the bus.
bool IsUsbDevice(const fs::path& folder) {
    std::error_code ignored;
    // The error_code overloads do not throw: a folder that cannot be looked into counts as no USB
    // device, and the climb in UsbDeviceOf goes on.
    return fs::exists(folder / "idVendor", ignored) && fs::exists(folder / "busnum", ignored);
}

fs::path ClassFolder(const HidrawRoots& roots, const std::string& name) {
    return roots.sysfs / "class" / "hidraw" / name;
}

// The USB device a node's HID device sits on: a HID device's folder is inside its interface's, inside
// the device's.
std::optional<fs::path> UsbDeviceOf(const HidrawRoots& roots, const std::string& name) {
    std::error_code error;
    // The links must be resolved first, since the climb below follows parent folders of the real
    // device tree, not of the class folder.
    fs::path folder = fs::canonical(ClassFolder(roots, name) / "device", error);
    if (error) return std::nullopt;
    // At the root parent_path gives the root again, so the loop has to end once no relative part
    // is left.
    while (folder.has_relative_path()) {
        folder = folder.parent_path();
        if (IsUsbDevice(folder)) return folder;
    }
    return std::nullopt;
}

std::vector<uint8_t> DescriptorBytes(const HidrawRoots& roots, const std::string& name) {
    std::ifstream file(ClassFolder(roots, name) / "device" / "report_descriptor", std::ios::binary);
    std::vector<uint8_t> bytes;
    // A file that does not open gives no bytes, and a longer one is cut at kHidMaxReportLength.
    for (auto byte = std::istreambuf_iterator<char>(file);
         byte != std::istreambuf_iterator<char>() && bytes.size() < kHidMaxReportLength; ++byte)
        bytes.push_back(static_cast<uint8_t>(*byte));
    return bytes;
}

std::string NameOf(const std::string& devicePath) { return fs::path(devicePath).filename().string(); }

class HidrawTouchSource final : public TouchReportSource {
public:
    HidrawTouchSource(HidrawCalls& calls, HidrawInputCalls& input, int fd, TouchLayout layout, TouchSourceFacts facts)
        : m_calls(calls), m_input(input), m_fd(fd), m_layout(std::move(layout)), m_facts(std::move(facts)),
          m_buffer(kHidMaxReportLength) {}
    ~HidrawTouchSource() override { m_calls.Close(m_fd); }
    HidrawTouchSource(const HidrawTouchSource&) = delete;
    HidrawTouchSource& operator=(const HidrawTouchSource&) = delete;

    const TouchSourceFacts& Facts() const override { return m_facts; }

    TouchSourceEvent Next(std::chrono::milliseconds limit) override {
        const int ready = m_input.WaitForInput(m_fd, static_cast<int>(limit.count()));
        // A wait that ran out and one cut short by a signal both give an empty event, so a caller
        // may get one before `limit` has passed.
        if (ready == 0 || ready == -EINTR) return {};
        if (ready < 0) return Failure(-ready);
        const int read = m_input.ReadInput(m_fd, m_buffer.data(), m_buffer.size());
        if (read == -EINTR || read == -EAGAIN) return {};
        if (read < 0) return Failure(-read);
        // A node whose device is gone reads nothing.
        if (read == 0) return Failure(ENODEV);
        // Only the bytes just read are decoded: the buffer is reused, and what lies behind them
        // may be left from a longer, earlier report.
        std::optional<TouchSourceEvent> event =
            EventOfReportBytes(m_layout, std::span<const uint8_t>(m_buffer.data(), static_cast<size_t>(read)));
        // A report that does not decode looks to the caller like a wait without input, not like a
        // failure.
        return event ? std::move(*event) : TouchSourceEvent{};
    }

private:
    // Takes the positive errno value, so callers negate the results of the calls first.
    static TouchSourceEvent Failure(int error) {
        return TouchSourceEvent{TouchSourceEvent::Kind::Failed, {}, {}, ErrnoError(error)};
    }

    HidrawCalls& m_calls;
    HidrawInputCalls& m_input;
    const int m_fd;
    const TouchLayout m_layout;
    const TouchSourceFacts m_facts;
    std::vector<uint8_t> m_buffer;
};

// The frame's answer to the read of its Contact Count Maximum; nullopt when it gives none.
std::optional<int64_t> ReadContactCountMaximum(HidrawCalls& calls, int fd, const TouchLayout& layout) {
    if (!layout.contactCountMaximum) return std::nullopt;
    const FeatureField& feature = *layout.contactCountMaximum;
    std::vector<uint8_t> buffer(feature.reportLength, 0);
    // The feature ioctl takes the number of the wanted report from the first byte of the buffer.
    buffer[0] = feature.reportId;
    const int read = RetryInterrupted([&] { return calls.GetFeatureReport(fd, buffer.data(), buffer.size()); });
    if (read < 0) return std::nullopt;
    return feature.Read(std::span<const uint8_t>(buffer.data(), static_cast<size_t>(read)));
}

}  // namespace

std::vector<HidrawNode> TouchCandidateNodes(const HidrawRoots& roots, const std::string& frameNode) {
    const std::vector<HidrawNode> nodes = ReadHidrawNodes(roots);
    const std::string frameName = NameOf(frameNode);
    const std::optional<fs::path> usbDevice = UsbDeviceOf(roots, frameName);
    std::vector<HidrawNode> candidates;
    // Two passes put the frame's own node first wherever it was listed: with hidraw0, hidraw1 and
    // hidraw2 on one USB device and the frame at hidraw1, the order is 1, 0, 2.
    for (const HidrawNode& node : nodes)
        if (NameOf(node.devicePath) == frameName) candidates.push_back(node);
    // Without the test of usbDevice, two nodes that are both on no USB device would compare equal
    // as nullopt and be taken for neighbours.
    for (const HidrawNode& node : nodes)
        if (NameOf(node.devicePath) != frameName && usbDevice &&
            UsbDeviceOf(roots, NameOf(node.devicePath)) == usbDevice)
            candidates.push_back(node);
    return candidates;
}

HidrawTouchOpening OpenHidrawTouchSource(const HidrawRoots& roots, HidrawCalls& calls, HidrawInputCalls& input,
                                         const std::string& frameNode) {
    std::string unreadable;  // a touch screen collection that could not be read, and why
    for (const HidrawNode& node : TouchCandidateNodes(roots, frameNode)) {
        const TouchDescriptor parsed = ParseTouchDescriptor(DescriptorBytes(roots, NameOf(node.devicePath)));
        // Only the first such error is kept, and it is told only if no later node yields a layout.
        if (!parsed.layout && parsed.hasTouchScreen && unreadable.empty())
            unreadable = "; the touch screen collection of " + node.devicePath + " cannot be read: " + parsed.error;
        if (!parsed.layout) continue;
        const int fd = RetryInterrupted([&] { return calls.Open(node.devicePath); });
        // A node with a layout that will not open ends the search; later candidates are not tried.
        if (fd < 0) {
            const SystemError error = ErrnoError(-fd);
            return {nullptr, false, error,
                    node.devicePath + " would not open: error " + std::to_string(error.Code()) + " (" + error.Words() +
                        ")"};
        }
        // No source owns the descriptor yet, so this path has to close it itself.
        if (const std::string mismatch = IdentityMismatch(calls, fd, node.ListedIdentity()); !mismatch.empty()) {
            calls.Close(fd);
            return {nullptr, false, {}, node.devicePath + " is not the device sysfs lists: " + mismatch};
        }
        TouchSourceFacts facts = FactsOfLayout(*parsed.layout);
        if (node.uevent.ids) {
            facts.vendorId = node.uevent.ids->vendorId;
            facts.productId = node.uevent.ids->productId;
        }
        facts.path = node.devicePath;
        // A frame that gives no answer here leaves the maximum unset and still gets its source.
        facts.declaredMaximum = ReadContactCountMaximum(calls, fd, *parsed.layout);
        return {std::make_unique<HidrawTouchSource>(calls, input, fd, *parsed.layout, std::move(facts)), false, {}, {}};
    }
    return {nullptr,
            true,
            {},
            "the frame " + frameNode +
                " has no readable touch screen collection, nor has any other node of its USB device" + unreadable};
}
