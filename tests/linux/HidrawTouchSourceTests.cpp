// The frame's touch screen on Linux over a fake sysfs tree and scripted calls: which node holds it (the
// frame's own, or another interface's of the same USB device, never another device's), and what the
// opened node's reports and failures become.
#include "FakeSysfs.h"
#include "FrameReportDescriptor.h"
#include "HidrawTouchSource.h"
#include "ScriptedHidrawCalls.h"
#include "TouchDigitizer.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// The kernel's side of the input reads, played from a script: each wait's result, each read's bytes.
class ScriptedInputCalls final : public HidrawInputCalls {
public:
    struct Read {
        int wait;                      // the poll's result
        int read = 0;                  // the read's result when the wait gave 1: bytes, or -errno
        std::vector<uint8_t> bytes{};  // what it reads
    };
    std::deque<Read> reads;

    int WaitForInput(int, int) override {
        if (reads.empty()) return 0;
        const int wait = reads.front().wait;
        if (wait != 1) reads.pop_front();
        return wait;
    }
    int ReadInput(int, uint8_t* buffer, size_t length) override {
        const Read read = reads.front();
        reads.pop_front();
        std::copy_n(read.bytes.begin(), std::min(read.bytes.size(), length), buffer);
        return read.read;
    }
};

constexpr uint16_t kVendor = 0x1FF7;
constexpr uint16_t kProduct = 0x0C30;

// hidraw0: a frame's vendor interface on USB device 1-1, whose touch screen is hidraw2, its second
// interface; hidraw1: another frame's touch screen on USB device 1-2, numbered between them; hidraw3: a
// whole frame on no USB device (uhid); hidraw4: a vendor collection alone on no USB device.
struct TouchTree {
    FakeSysfs sysfs;
    ScriptedHidrawCalls calls;
    ScriptedInputCalls input;

    TouchTree() {
        const std::string uevent = FakeSysfs::Uevent(kVendor, kProduct, "Frame");
        sysfs.AddUsbNode(0, "1-1", 0, uevent, VendorOnlyReportDescriptor());
        sysfs.AddUsbNode(1, "1-2", 1, uevent, TouchDigitizerCollection());
        sysfs.AddUsbNode(2, "1-1", 1, uevent, TouchDigitizerCollection());
        sysfs.AddNode(3, uevent, FrameReportDescriptor());
        sysfs.AddNode(4, uevent, VendorOnlyReportDescriptor());
        calls.IdentifyAsListed(sysfs.Roots());
    }

    HidrawTouchOpening Open(unsigned frameNode) {
        return OpenHidrawTouchSource(sysfs.Roots(), calls, input, sysfs.DevicePath(frameNode));
    }
};

}  // namespace

TEST_CASE("the touch screen's node: the frame's own, else its USB device's other interface, never another device's") {
    struct Case {
        std::string name;
        unsigned frameNode;
        std::optional<unsigned> touchNode;
    };
    const std::vector<Case> cases{
        {"a frame of two interfaces: the second one's node, not the lower-numbered node of another device", 0, 2},
        {"a frame whose node holds its touch screen", 3, 3},
        {"a frame on no USB device without a touch screen has no others to look in", 4, std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        TouchTree tree;
        tree.calls.Queue({2, ContactCountMaximumReport()});
        const HidrawTouchOpening opening = tree.Open(c.frameNode);
        if (!c.touchNode) {
            CHECK(!opening.source);
            CHECK(opening.noTouchScreen);
            CHECK(tree.calls.CountOf("open") == 0);
            continue;
        }
        REQUIRE_MESSAGE(opening.source, opening.why);
        CHECK(opening.source->Facts().path == tree.sysfs.DevicePath(*c.touchNode));
        CHECK(opening.source->Facts().declaredMaximum == touch_digitizer::kContacts);
        CHECK(opening.source->Facts().vendorId == kVendor);
    }
}

TEST_CASE("the opened node: reports read beside the driver, a signal, and the device gone") {
    TouchTree tree;
    tree.calls.Queue({2, ContactCountMaximumReport()});
    const std::vector<std::vector<uint8_t>> reports =
        DigitizerReports({{4, true, 100, 200}, {5, true, 300, 400}, {6, false, 500, 600}}, 7);
    tree.input.reads = {{0},
                        {1, int(reports[0].size()), reports[0]},
                        {-EINTR},
                        {1, 3, {0x01, 0x02, 0x03}},
                        {1, int(reports[1].size()), reports[1]},
                        {1, -ENODEV}};
    const HidrawTouchOpening opening = tree.Open(3);
    REQUIRE(opening.source);
    TouchReportSource& source = *opening.source;
    using Kind = TouchSourceEvent::Kind;
    CHECK(source.Next(std::chrono::milliseconds(100)).kind == Kind::Quiet);
    const TouchSourceEvent first = source.Next(std::chrono::milliseconds(100));
    REQUIRE(first.kind == Kind::Report);
    CHECK(first.values.contactCount == 3);
    CHECK(first.values.scanTime == 7 * touch_digitizer::kScanTimeUnitsPerMs);
    CHECK(first.values.slots.at(1).contact.x == 300);
    CHECK(source.Next(std::chrono::milliseconds(100)).kind == Kind::Quiet);  // Ctrl+C cut the wait short
    CHECK(source.Next(std::chrono::milliseconds(100)).kind == Kind::Quiet);  // the mouse's report
    const TouchSourceEvent second = source.Next(std::chrono::milliseconds(100));
    REQUIRE(second.kind == Kind::Report);
    CHECK(second.values.slots.at(0).contact.id == 6);
    const TouchSourceEvent gone = source.Next(std::chrono::milliseconds(100));
    CHECK(gone.kind == Kind::Failed);
    CHECK(gone.error.Code() == ENODEV);
}

TEST_CASE("a touch screen node that will not open, or is not who sysfs says, gives no source and says why") {
    TouchTree refused;
    refused.calls.SetOpenResult(refused.sysfs.DevicePath(2), -EACCES);
    const HidrawTouchOpening closed = refused.Open(0);
    CHECK(!closed.source);
    CHECK(!closed.noTouchScreen);
    CHECK(closed.error.Code() == EACCES);
    CHECK(closed.why.find("would not open: error 13") != std::string::npos);

    TouchTree impostor;
    impostor.calls.SetIdentity(impostor.sysfs.DevicePath(2), NodeIdentity{HidIds{3, 0x046D, 0xC31C}, 0});
    const HidrawTouchOpening other = impostor.Open(0);
    CHECK(!other.source);
    CHECK(other.why.find("is not the device sysfs lists") != std::string::npos);
    CHECK(impostor.calls.CountOf("close") == 1);
}

TEST_CASE("a touch screen collection that cannot be read is named, with why") {
    FakeSysfs sysfs;
    ScriptedHidrawCalls calls;
    ScriptedInputCalls input;
    // The frame's descriptor with the first finger's X cut out (09 30, Usage X, after 09 04, Touch Screen).
    std::vector<uint8_t> descriptor = FrameReportDescriptor();
    const std::vector<uint8_t> touchScreen{0x09, 0x04}, usageX{0x09, 0x30};
    const auto collection = std::search(descriptor.begin(), descriptor.end(), touchScreen.begin(), touchScreen.end());
    const auto x = std::search(collection, descriptor.end(), usageX.begin(), usageX.end());
    REQUIRE(x != descriptor.end());
    descriptor.erase(x, x + 2);
    sysfs.AddNode(0, FakeSysfs::Uevent(kVendor, kProduct, "Frame"), descriptor);
    const HidrawTouchOpening opening = OpenHidrawTouchSource(sysfs.Roots(), calls, input, sysfs.DevicePath(0));
    CHECK(!opening.source);
    CHECK(opening.noTouchScreen);
    CHECK_MESSAGE(opening.why.ends_with("; the touch screen collection of " + sysfs.DevicePath(0) +
                                        " cannot be read: contact 1 lacks its tip switch, identifier, X or Y"),
                  opening.why);
}
