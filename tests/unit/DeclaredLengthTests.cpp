// The exchanges on a frame whose vendor collection declares a feature report length, under the system's
// rule for it (a shorter buffer is refused, a longer one cut), through the interface discovery chooses:
// the interface pads every call to the declared length it read with the capabilities.
#include "CalibrationExchange.h"
#include "Discovery.h"
#include "Exchanges.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <algorithm>
#include <atomic>
#include <doctest/doctest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kProbeValue = 0xC8;
// A calibration whose points are captured at once takes 1.6 s; one that has not ended long after is
// stuck (its points have no limit of their own) and is aborted.
constexpr uint64_t kCalibrationGiveUpMs = 60'000;
const std::vector<int> kAllTargets{2, 3, 4, 5};

struct Rig {
    explicit Rig(size_t declaredLength) {
        frame->SetFeatureReportLength(declaredLength);
        frame->ChangeSettings([&](FrameSettings& s) {
            s.probeReply = ProbeReplyWithValue(kProbeValue);
            s.SetAck(AckBehaviour::AtOnce());
        });
        SimulatedEnumerator interfaces;
        interfaces.AddFrame(frame, "frame");
        device = FindFrameInterface(interfaces);
    }

    VirtualClock clock;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create(clock.TimeSource());
    std::unique_ptr<HidInterface> device;
    std::atomic<bool> stop{false};
    std::atomic<bool> abortCalibration{false};
};

// The frames that reached the simulated frame whose command byte is `command`, as sent.
std::vector<WireEvent> SendsOf(const SimulatedFrame& frame, uint8_t command) {
    std::vector<WireEvent> sends = frame.Traffic();
    std::erase_if(sends, [command](const WireEvent& e) {
        return e.kind != WireEvent::Kind::Send || e.bytes.size() <= kCommandIndex || e.bytes[kCommandIndex] != command;
    });
    return sends;
}

// Every send of `frame` reached the frame as `wireLength` bytes: the frame's own bytes as far as they
// go, then zeros.
template <size_t N>
void CheckSentAs(const SimulatedFrame& simulated, const std::array<uint8_t, N>& frame, size_t wireLength) {
    CAPTURE(FormatBytes(ToVector(frame)));
    const std::vector<WireEvent> sends = SendsOf(simulated, frame[kCommandIndex]);
    REQUIRE_FALSE(sends.empty());
    std::vector<uint8_t> expected(wireLength, 0x00);
    std::copy_n(frame.begin(), std::min(N, wireLength), expected.begin());
    for (const WireEvent& send : sends) {
        CHECK(send.ok);
        CHECK(send.bytes == expected);
    }
}

}  // namespace

TEST_CASE("declared feature report lengths: every exchange through the padding interface") {
    struct Case {
        size_t declared;
        // What the program gets.
        std::optional<uint8_t> probe;
        ResetOutcome reset;
        bool informationDelivered;
        std::vector<int> targets;
        // How the 8- and 24-byte reports reach the frame.
        size_t shortOnWire;
        size_t longOnWire;
        size_t reads;  // reads the frame answered: none of the 24-byte replies when they cannot fit
    };
    // The probe, the reset and the query are answered at their first read; a point echoed and captured
    // at once takes two reads.
    constexpr size_t kCalibrationReads = kPointCount * 2;
    constexpr size_t kAnsweredReads = 1 + 1 + 1 + kCalibrationReads;
    constexpr size_t kShortReads = 1 + kCalibrationReads;
    const Case cases[] = {
        // 8: the 8-byte exchanges all succeed. The 24-byte reports reach the frame cut to 8 bytes and
        // their replies cannot come back whole: every such read fails, as with a frame that does not
        // answer them, so no probe value and no information (nothing half-read is shown).
        {8, std::nullopt, ResetOutcome::Acknowledged, false, kAllTargets, 8, 8, kShortReads},
        // 24: the 8-byte reports go padded to 24 bytes; everything succeeds.
        {24, kProbeValue, ResetOutcome::Acknowledged, true, kAllTargets, 24, 24, kAnsweredReads},
        // 64: every report goes padded to 64 bytes; everything succeeds.
        {64, kProbeValue, ResetOutcome::Acknowledged, true, kAllTargets, 64, 64, kAnsweredReads},
    };
    for (const Case& c : cases) {
        CAPTURE(c.declared);
        Rig rig(c.declared);
        REQUIRE(rig.device);

        CHECK(RunConnectProbe(*rig.device, rig.clock, rig.stop) == c.probe);
        CHECK(RunCalibrationReset(*rig.device, rig.clock, rig.stop) == c.reset);
        const std::optional<std::u16string> information = RunDeviceInfoQuery(*rig.device, rig.clock, rig.stop);
        if (c.informationDelivered)
            CHECK(information == InformationString(DefaultInfoReply()));
        else
            CHECK_FALSE(information.has_value());
        std::vector<int> targets;
        rig.clock.At(rig.clock.NowMs() + kCalibrationGiveUpMs, [&] { rig.abortCalibration = true; });
        RunCalibrationSequence(*rig.device, rig.clock, rig.abortCalibration,
                               [&](int next) { targets.push_back(next); });
        CHECK(targets == c.targets);
        SendExitCommand(*rig.device, rig.clock);

        CheckSentAs(*rig.frame, ProbeReport, c.longOnWire);
        CheckSentAs(*rig.frame, InfoQueryReport, c.longOnWire);
        CheckSentAs(*rig.frame, ResetReport, c.shortOnWire);
        CheckSentAs(*rig.frame, ExitReport, c.shortOnWire);
        for (int point = kFirstPoint; point < kFirstPoint + kPointCount; ++point) {
            CAPTURE(point);
            CheckSentAs(*rig.frame, PointStartReport(point), c.shortOnWire);
        }
        // Every read that reached the frame was answered, at the declared length.
        CHECK(CountOf(*rig.frame, WireEvent::Kind::Read) == c.reads);
        for (const WireEvent& event : rig.frame->Traffic()) {
            if (event.kind != WireEvent::Kind::Read) continue;
            CHECK(event.ok);
            CHECK(event.bytes.size() == c.declared);
        }
    }
}
