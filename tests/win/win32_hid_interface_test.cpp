// The Win32 interface alone, over the tests' own hid.dll (fake_hid): the buffers it hands to the
// system for each feature call, sized by the declared feature report length it keeps from the
// capabilities discovery reads.
#include "Reports.h"
#include "Win32HidInterface.h"
#include "fake_hid.h"

#include <windows.h>
#include <algorithm>
#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// What the capabilities give the interface.
enum class Caps { Declared, NoPreparsedData, Unreadable };

struct CapsCase {
    std::string name;
    Caps caps;
    uint16_t declared;  // FeatureReportByteLength, when readable
};

// A fresh fake and an interface that has been through discovery's capability test. The interface owns
// a real handle (an event) so that its destructor closes something it may close.
struct Rig {
    explicit Rig(const CapsCase& c) {
        TheFakeHid() = FakeHid{};
        TheFakeHid().hasPreparsedData = c.caps != Caps::NoPreparsedData;
        TheFakeHid().capsSucceed = c.caps != Caps::Unreadable;
        TheFakeHid().featureReportByteLength = c.declared;
        usage = device.TopLevelUsage();
    }

    Win32HidInterface device{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::optional<HidUsage> usage;
};

template <size_t N>
Bytes Padded(const std::array<uint8_t, N>& frame, size_t length) {
    Bytes bytes(std::max(N, length), 0x00);
    std::copy(frame.begin(), frame.end(), bytes.begin());
    return bytes;
}

const CapsCase kEqualsShort{"declares 8", Caps::Declared, 8};
const CapsCase kEqualsLong{"declares 24", Caps::Declared, 24};
const CapsCase kLonger{"declares 64", Caps::Declared, 64};
const CapsCase kNoFeatureReports{"declares none", Caps::Declared, 0};
const CapsCase kNoPreparsedData{"no preparsed data", Caps::NoPreparsedData, 64};
const CapsCase kUnreadableCaps{"capabilities unreadable", Caps::Unreadable, 64};

}  // namespace

TEST_CASE("the declared length comes from the one capability read of discovery's usage test") {
    Rig rig(kLonger);
    CHECK(rig.usage == std::optional<HidUsage>(HidUsage{0xFF00, 0x0001}));
    CHECK(TheFakeHid().preparsedDataFetched == 1);
    CHECK(TheFakeHid().preparsedDataFreed == 1);
    CHECK(rig.device.DeclaredFeatureLength() == 64);
    // Feature calls do not ask for the capabilities again.
    rig.device.SetFeature(ResetReport.data(), ResetReport.size());
    Report8 buffer = FreshReceiveBuffer<kShortReportLength>();
    rig.device.GetFeature(buffer.data(), buffer.size());
    CHECK(TheFakeHid().preparsedDataFetched == 1);
}

TEST_CASE("a send hands hid.dll the frame's bytes, then zeros to the declared length") {
    struct Case {
        const CapsCase& caps;
        size_t shortSent;  // what the 8-byte reset report goes out as
        size_t longSent;   // what the 24-byte probe report goes out as
    };
    const Case cases[] = {
        {kEqualsShort, 8, 24},  // the probe longer than declared goes as it is: the system cuts it
        {kEqualsLong, 24, 24},      {kLonger, 64, 64},
        {kNoFeatureReports, 8, 24},  // every report at its own length, as before
        {kNoPreparsedData, 8, 24},  {kUnreadableCaps, 8, 24},
    };
    for (const Case& c : cases) {
        CAPTURE(c.caps.name);
        Rig rig(c.caps);
        rig.device.SetFeature(ResetReport.data(), ResetReport.size());
        rig.device.SetFeature(ProbeReport.data(), ProbeReport.size());
        REQUIRE(TheFakeHid().setFeatureBuffers.size() == 2);
        CHECK(TheFakeHid().setFeatureBuffers[0] == Padded(ResetReport, c.shortSent));
        CHECK(TheFakeHid().setFeatureBuffers[1] == Padded(ProbeReport, c.longSent));
    }
}

TEST_CASE("a read asks hid.dll for the declared length and hands back the report's length") {
    constexpr uint8_t kBeyond = 0xEE;  // the caller's bytes after the report, never written
    struct Case {
        const CapsCase& caps;
        size_t asked;  // the buffer handed to HidD_GetFeature for an 8-byte report
    };
    const Case cases[] = {
        {kEqualsShort, 8},      {kEqualsLong, 24},     {kLonger, 64},
        {kNoFeatureReports, 8}, {kNoPreparsedData, 8}, {kUnreadableCaps, 8},
    };
    for (const Case& c : cases) {
        CAPTURE(c.caps.name);
        Rig rig(c.caps);
        // The device answers the whole buffer: the reset's acknowledgement, then bytes it fills with 77.
        Bytes reply{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};
        reply.resize(c.asked, 0x77);
        TheFakeHid().reply = reply;
        // An 8-byte receive buffer 10 01 02 ... with the caller's memory going on after it.
        std::array<uint8_t, kShortReportLength + 4> memory{kReportId, 1, 2, 3, 4, 5, 6, 7};
        std::fill(memory.begin() + kShortReportLength, memory.end(), kBeyond);

        CHECK(rig.device.GetFeature(memory.data(), kShortReportLength).Ok());
        REQUIRE(TheFakeHid().getFeatureBuffers.size() == 1);
        Bytes handed{kReportId, 1, 2, 3, 4, 5, 6, 7};
        handed.resize(c.asked, 0x00);
        CHECK(TheFakeHid().getFeatureBuffers[0] == handed);
        CHECK(Bytes(memory.begin(), memory.begin() + kShortReportLength) ==
              Bytes(reply.begin(), reply.begin() + kShortReportLength));
        CHECK(std::all_of(memory.begin() + kShortReportLength, memory.end(), [](uint8_t b) { return b == kBeyond; }));
    }
}

TEST_CASE("a failed read, or a report longer than declared, leaves the caller's buffer unchanged and says why") {
    SUBCASE("hid.dll fails the padded read") {
        Rig rig(kLonger);
        TheFakeHid().readSucceeds = false;
        Report8 buffer{kReportId, 1, 2, 3, 4, 5, 6, 7};
        const SystemError outcome = rig.device.GetFeature(buffer.data(), buffer.size());
        CHECK(outcome.Code() == ERROR_GEN_FAILURE);
        CHECK_FALSE(outcome.Words().empty());  // the system's own, whichever language it has
        CHECK(buffer == Report8{kReportId, 1, 2, 3, 4, 5, 6, 7});
        CHECK(TheFakeHid().getFeatureBuffers.size() == 1);
    }
    SUBCASE("a 24-byte report on a collection that declares 8 cannot come back whole: hid.dll is not asked") {
        Rig rig(kEqualsShort);
        TheFakeHid().reply = Bytes(kLongReportLength, kReplyMarker);
        Report24 buffer = FreshReceiveBuffer<kLongReportLength>();
        const SystemError outcome = rig.device.GetFeature(buffer.data(), buffer.size());
        CHECK(outcome.Code() == ERROR_INVALID_PARAMETER);
        CHECK_FALSE(outcome.Words().empty());
        CHECK(buffer == FreshReceiveBuffer<kLongReportLength>());
        CHECK(TheFakeHid().getFeatureBuffers.empty());
    }
}

TEST_CASE("the product string: up to its zero, whole when it fills the buffer without one, none when hid.dll fails") {
    struct Case {
        std::string name;
        std::optional<std::u16string> reported;
        std::optional<std::u16string> read;
    };
    const std::u16string longest(126, u'x');
    const std::u16string withoutZero(127, u'y');
    const Case cases[] = {
        {"a name", u"IR Touch", u"IR Touch"},
        {"the longest a USB string can be", longest, longest},
        {"a buffer full, no zero", withoutZero, withoutZero},
        {"none", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        TheFakeHid() = FakeHid{};
        TheFakeHid().productString = c.reported;
        const HANDLE handle = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        CHECK((Win32HidInterface::ReadProductString(handle) == c.read));
        ::CloseHandle(handle);
    }
}
