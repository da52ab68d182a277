// Feature reports on a hidraw node, with the kernel's answers scripted: the lengths handed to the
// kernel, the errors kept (EPIPE, ETIMEDOUT, ENODEV, an interrupted call), and the replies the kernel
// passes on without checking them (short, or of another report).
#include "Exchanges.h"
#include "FrameReportDescriptor.h"
#include "HidrawCallPrinting.h"
#include "LinuxHidInterface.h"
#include "Reports.h"
#include "ScriptedHidrawCalls.h"
#include "VirtualClock.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// No real descriptor stands behind it; it only has to come back in the recorded calls.
constexpr int kFd = 7;
// An int, as the scripted answers are: a count of bytes when positive, a negated errno when
// negative.
constexpr int kWhole = static_cast<int>(kLongReportLength);  // the declared length of report 10

// Goes through the same two parsers as the text and bytes of a real node, so no test here needs a
// sysfs tree.
HidrawNode FrameNode() {
    HidrawNode node;
    node.devicePath = "/dev/hidraw0";
    node.uevent = ParseHidUevent("HID_ID=0003:00001FF7:00000C30\nHID_NAME=Frame\n");
    node.descriptor = ParseReportDescriptor(FrameReportDescriptor());
    return node;
}

// An interface on the frame's node as discovery leaves it: its declared length read.
struct OpenedFrame {
    // Must stay declared before the device: the device closes its descriptor through these calls
    // when destroyed, and members are destroyed in reverse order.
    ScriptedHidrawCalls calls;
    LinuxHidInterface device{calls, kFd, FrameNode()};
    OpenedFrame() { REQUIRE(device.TopLevelUsage() == HidUsage{0xFF00, 0x0001}); }
};

// Fills up with zeros to the long report length, so 8 bytes become those 8 and 16 zeros.
std::vector<uint8_t> Padded(std::vector<uint8_t> bytes) {
    bytes.resize(kLongReportLength, 0x00);
    return bytes;
}

// The report's id and command, then acknowledgement bytes to the end of the short report.
const Report8 kResetAck{kReportId, kCmdReset, kAck, kAck, kAck, kAck, kAck, kAck};
const std::vector<uint8_t> kAckReply = Padded({kResetAck.begin(), kResetAck.end()});

// What the C library says of an errno value; nothing for success.
std::string StrerrorWords(uint32_t error) {
    // strerror has words for 0 as well, so success is singled out to give an empty text.
    return error == 0 ? std::string() : std::strerror(static_cast<int>(error));
}

// An interface that keeps the outcome of the latest feature call made through it.
class LastOutcomeKept final : public HidInterface {
public:
    // Only refers to the wrapped interface, which must outlive this one.
    explicit LastOutcomeKept(HidInterface& device) : m_device(device) {}
    std::optional<uint16_t> VendorId() override { return m_device.VendorId(); }
    std::optional<HidUsage> TopLevelUsage() override { return m_device.TopLevelUsage(); }
    SystemError SetFeature(const uint8_t* report, size_t length) override {
        return last = m_device.SetFeature(report, length);
    }
    SystemError GetFeature(uint8_t* buffer, size_t length) override {
        return last = m_device.GetFeature(buffer, length);
    }
    void Abandon() override { m_device.Abandon(); }

    // Overwritten by each send and each read, so after a whole exchange it holds the outcome of
    // the final call. RunCalibrationReset itself returns only a ResetOutcome, without the system
    // error.
    SystemError last;

private:
    HidInterface& m_device;
};

}  // namespace

TEST_CASE("a send: the report padded to the declared 24 bytes, and its error with the C library's words") {
    using Answer = ScriptedHidrawCalls::Answer;
    // One scripted send: the kernel's answers in order, the error the caller should see (0 for
    // success), and how many kernel calls that takes.
    struct Case {
        std::string name;
        std::vector<Answer> answers;
        uint32_t error;
        size_t calls;
    };
    // Only an interrupted call is made again: two EINTR answers and a success make three calls. A
    // stall, a timeout or a count of 8 instead of 24 ends the send after one call.
    const Case cases[] = {
        {"taken whole", {{kWhole}}, 0, 1},
        {"the device stalls the request", {{-EPIPE}}, EPIPE, 1},
        {"the device does not answer in time", {{-ETIMEDOUT}}, ETIMEDOUT, 1},
        {"interrupted by a signal, then taken", {{-EINTR}, {-EINTR}, {kWhole}}, 0, 3},
        {"fewer bytes taken than handed over", {{8}}, EPROTO, 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // A new frame for each case, so no answer or recorded call carries over from the case
        // before.
        OpenedFrame frame;
        for (const Answer& answer : c.answers) frame.calls.Queue(answer);
        const SystemError outcome = frame.device.SetFeature(ResetReport.data(), ResetReport.size());
        CHECK(outcome.Code() == c.error);
        CHECK(outcome.Words() == StrerrorWords(c.error));
        // Counts all recorded calls, so it also shows that reading the usage in OpenedFrame asked
        // nothing of the kernel.
        REQUIRE(frame.calls.Calls().size() == c.calls);
        for (const ScriptedHidrawCalls::Call& call : frame.calls.Calls()) {
            CHECK(call.kind == "send");
            CHECK(call.fd == kFd);
            // Holds for the repeated calls too: after an interruption the same 24 bytes are handed
            // over again, not a remainder.
            CHECK(call.bytes == Padded({ResetReport.begin(), ResetReport.end()}));
        }
    }
}

TEST_CASE("a read: 24 bytes asked for; a failed, short or foreign reply leaves the caller's buffer as it was") {
    using Answer = ScriptedHidrawCalls::Answer;
    std::vector<uint8_t> otherReport = kAckReply;
    // Differs from the good reply in the report id alone, so nothing else can be the reason it is
    // refused.
    otherReport[0] = kReportId + 1;
    struct Case {
        std::string name;
        std::vector<Answer> answers;
        bool read;
        uint32_t error;
        size_t calls;
    };
    // The short reply carries the bytes of a full acknowledgement but a count of 8, so only the
    // returned count can give it away.
    const Case cases[] = {
        {"answered", {{kWhole, kAckReply}}, true, 0, 1},
        {"interrupted by a signal, then answered", {{-EINTR}, {kWhole, kAckReply}}, true, 0, 2},
        {"the device stalls the request", {{-EPIPE}}, false, EPIPE, 1},
        {"the device does not answer in time", {{-ETIMEDOUT}}, false, ETIMEDOUT, 1},
        {"the device is gone", {{-ENODEV}}, false, ENODEV, 1},
        {"a short reply: 8 of the 24 bytes", {{8, kAckReply}}, false, EPROTO, 1},
        {"a reply of another report", {{kWhole, otherReport}}, false, EBADMSG, 1},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        OpenedFrame frame;
        for (const Answer& answer : c.answers) frame.calls.Queue(answer);
        // The caller asks with 8 bytes while the kernel is asked for 24; on success the first 8 of
        // the reply land here.
        Report8 buffer = FreshReceiveBuffer<kShortReportLength>();
        const SystemError outcome = frame.device.GetFeature(buffer.data(), buffer.size());
        CHECK(outcome.Ok() == c.read);
        CHECK(outcome.Code() == c.error);
        CHECK(buffer == (c.read ? kResetAck : FreshReceiveBuffer<kShortReportLength>()));
        CHECK(frame.calls.CountOf("read") == c.calls);
        // The recorded buffer has the length handed to the kernel, not the caller's 8 bytes.
        CHECK(frame.calls.Calls().front().bytes.size() == kLongReportLength);
    }
}

TEST_CASE("a read longer than the declared report is refused without asking the kernel, as on Windows") {
    OpenedFrame frame;
    // One byte more than declared, 25 against 24. The report id is the right one, so the length
    // alone causes the refusal.
    std::vector<uint8_t> buffer(kLongReportLength + 1, 0x00);
    buffer[0] = kReportId;
    CHECK(frame.device.GetFeature(buffer.data(), buffer.size()).Code() == EINVAL);
    CHECK(frame.calls.Calls().empty());
}

TEST_CASE("unplugged mid-exchange: the reset goes on to its end on ENODEV and reports no acknowledgement") {
    OpenedFrame frame;
    // No further answer is queued, so the ENODEV checked below is what the script gives once it
    // has run out.
    frame.calls.Queue({kWhole});  // the first send reaches the frame; then it is gone
    VirtualClock clock;
    // Stays false, so the exchange ends by itself and is not cancelled.
    const std::atomic<bool> stop{false};
    LastOutcomeKept device(frame.device);
    CHECK(RunCalibrationReset(device, clock, stop) == ResetOutcome::Failed);
    // The gone device does not cut the exchange short: after the one send that succeeded, six more
    // sends and six reads are still tried.
    CHECK(frame.calls.CountOf("send") == 7);
    CHECK(frame.calls.CountOf("read") == 6);
    CHECK(device.last.Code() == ENODEV);
    // Virtual time, so the seven pauses cost the test no real waiting.
    CHECK(clock.NowMs() == 7 * kExchangePauseMs);
}

TEST_CASE("the interface keeps its one descriptor until it is destroyed, and closes it once") {
    ScriptedHidrawCalls calls;
    {
        // The inner scope destroys the interface while the record of calls outlives it and can
        // still be examined.
        LinuxHidInterface device(calls, kFd, FrameNode());
        device.TopLevelUsage();
        calls.Queue({kWhole});
        device.SetFeature(ResetReport.data(), ResetReport.size());
        CHECK(calls.CountOf("close") == 0);
    }
    // Being the last call shows that nothing used the descriptor after its close; the count below
    // shows that it was closed once.
    CHECK(calls.Calls().back() == ScriptedHidrawCalls::Call{"close", kFd, {}, {}});
    CHECK(calls.CountOf("close") == 1);
}
