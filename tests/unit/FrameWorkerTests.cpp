// The frame worker: commands run one after another in the order they were asked for, on the interface of
// the latest discovery; the exit command is the last thing the frame hears; a stalled frame cannot keep
// the program from ending. Real threads on the simulated frame; every wait is bounded (RealThreads.h).
#include "CalibrationExchange.h"
#include "DevicePrinting.h"
#include "Discovery.h"
#include "ExchangePrinting.h"
#include "FrameWorker.h"
#include "RealThreads.h"
#include "Reports.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

std::unique_ptr<HidInterface> Discover(const std::shared_ptr<SimulatedFrame>& frame) {
    SimulatedEnumerator interfaces;
    if (frame) interfaces.AddFrame(frame, "frame");
    return FindFrameInterface(interfaces);
}

// A reply the test waits for: the value, or nullopt when none came within the hang limit.
template <class T>
class Awaited {
public:
    std::function<void(T)> Reply() const {
        return [promise = m_promise](T value) { promise->set_value(std::move(value)); };
    }
    std::optional<T> Get() const {
        if (m_future.wait_for(kHangLimit) != std::future_status::ready) return std::nullopt;
        return m_future.get();
    }
    bool Came() const { return m_future.wait_for(0s) == std::future_status::ready; }

private:
    std::shared_ptr<std::promise<T>> m_promise = std::make_shared<std::promise<T>>();
    std::shared_future<T> m_future = m_promise->get_future().share();
};

// A program's worker on the frame that discovery finds (none while `present` is null).
struct Program {
    FastRealClock clock;
    std::shared_ptr<SimulatedFrame> present = SimulatedFrame::Create();
    std::mutex presentMutex;
    FrameWorker worker{{clock,
                        [this] {
                            std::lock_guard guard(presentMutex);
                            return Discover(present);
                        },
                        {},
                        nullptr}};

    void Plug(std::shared_ptr<SimulatedFrame> frame) {
        std::lock_guard guard(presentMutex);
        present = std::move(frame);
    }
    bool DiscoverNow() {
        Awaited<bool> found;
        worker.Discover(found.Reply());
        return found.Get().value_or(false);
    }
    void Seal(FrameWorker::AfterCalibration afterCalibration = FrameWorker::AfterCalibration::SendAgain) {
        Awaited<bool> sealed;
        worker.ExitAndSeal(afterCalibration, [reply = sealed.Reply()] { reply(true); });
        REQUIRE(sealed.Get());
    }
};

size_t CountSends(const SimulatedFrame& frame, const std::vector<uint8_t>& report) {
    const std::vector<WireEvent> traffic = frame.Traffic();
    return static_cast<size_t>(std::count_if(traffic.begin(), traffic.end(), [&](const WireEvent& event) {
        return event.kind == WireEvent::Kind::Send && event.bytes == report;
    }));
}

// The exit command's three reports, and nothing after them.
void CheckExitCommandLast(const SimulatedFrame& frame) {
    const std::vector<WireEvent> traffic = frame.Traffic();
    CAPTURE(TraceOf(frame));
    REQUIRE(traffic.size() >= static_cast<size_t>(kExitSendCount));
    for (size_t i = traffic.size() - kExitSendCount; i < traffic.size(); ++i)
        CHECK(traffic[i].bytes == ToVector(ExitReport));
    CHECK(CountSends(frame, ToVector(ExitReport)) == static_cast<size_t>(kExitSendCount));
}

}  // namespace

TEST_CASE("commands run one after another, first come first served, with no call overlapping another") {
    Program program;
    // Slow calls: an exchange that did not wait for the one before would overlap it on the wire.
    program.present->ChangeSettings([](FrameSettings& s) {
        s.callDuration = 2ms;
        s.infoReply = std::nullopt;  // the query takes all its tries
    });
    REQUIRE(program.DiscoverNow());

    ArrivalLog replies;
    Awaited<bool> lastDone;
    program.worker.ReadInformation([&](std::optional<std::u16string>) { replies.Add("information"); });
    program.worker.Reset([&](ResetOutcome) { replies.Add("reset"); });
    program.worker.Probe([&](std::optional<uint8_t>) { replies.Add("probe"); });
    program.worker.Reset([&, reply = lastDone.Reply()](ResetOutcome) {
        replies.Add("reset");
        reply(true);
    });
    REQUIRE(lastDone.Get());

    CHECK(replies.Names() == std::vector<std::string>{"information", "reset", "probe", "reset"});
    const std::vector<WireEvent> traffic = program.present->Traffic();
    CHECK(std::none_of(traffic.begin(), traffic.end(), [](const WireEvent& event) { return event.overlapped; }));
    // The query's seven tries came whole before the reset's first report.
    REQUIRE(traffic.size() > 2 * kMaxFailedReads + 1);
    CHECK(traffic[2 * kMaxFailedReads].bytes == ToVector(InfoQueryReport));
    CHECK(traffic[2 * kMaxFailedReads + 1].bytes == ToVector(ResetReport));
}

TEST_CASE("the exchanges use the interface of the latest discovery that found the frame") {
    Program program;
    const std::shared_ptr<SimulatedFrame> first = program.present;
    first->ChangeSettings([](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(1); });
    const auto probe = [&] {
        Awaited<std::optional<uint8_t>> value;
        program.worker.Probe(value.Reply());
        return value.Get().value_or(std::nullopt);
    };

    SUBCASE("a new frame: the old interface is closed at once") {
        REQUIRE(program.DiscoverNow());
        const std::shared_ptr<SimulatedFrame> second = SimulatedFrame::Create();
        second->ChangeSettings([](FrameSettings& s) { s.probeReply = ProbeReplyWithValue(2); });
        program.Plug(second);
        REQUIRE(program.DiscoverNow());
        CHECK(first->OpenHandleCount() == 0);
        CHECK(probe() == std::optional<uint8_t>(2));
    }
    SUBCASE("nothing found: the interface it had stays") {
        REQUIRE(program.DiscoverNow());
        program.Plug(nullptr);
        CHECK_FALSE(program.DiscoverNow());
        CHECK(probe() == std::optional<uint8_t>(1));
    }
    SUBCASE("unplugged and plugged in again: the old handle gets no answer until a discovery mends it") {
        REQUIRE(program.DiscoverNow());
        first->Unplug();
        first->Plug();
        CHECK(probe() == std::nullopt);
        REQUIRE(program.DiscoverNow());
        CHECK(probe() == std::optional<uint8_t>(1));
    }
    SUBCASE("no frame ever found: each exchange ends at once, reset failed and the others with nothing, and the "
            "exit sends nothing") {
        program.Plug(nullptr);
        CHECK_FALSE(program.DiscoverNow());
        CHECK(probe() == std::nullopt);
        Awaited<ResetOutcome> reset;
        program.worker.Reset(reset.Reply());
        CHECK(reset.Get() == ResetOutcome::Failed);
        Awaited<std::optional<std::u16string>> information;
        program.worker.ReadInformation(information.Reply());
        const std::optional<std::optional<std::u16string>> informationAnswer = information.Get();
        REQUIRE(informationAnswer.has_value());
        CHECK(*informationAnswer == std::nullopt);
        program.Seal();
        CHECK(first->Traffic().empty());
    }
}

TEST_CASE("the exit command is the frame's last: it stops the running exchange and drops every other") {
    Program program;
    program.present->ChangeSettings([](FrameSettings& s) {
        s.callDuration = 2ms;
        s.reset = ResetBehaviour::Never;
    });
    REQUIRE(program.DiscoverNow());
    std::atomic<int> replies{0};
    program.worker.Reset([&](ResetOutcome) { ++replies; });
    program.worker.Probe([&](std::optional<uint8_t>) { ++replies; });
    program.worker.ReadInformation([&](std::optional<std::u16string>) { ++replies; });
    REQUIRE(WaitUntil([&] { return CountOf(*program.present, WireEvent::Kind::Read) > 0; }));

    program.Seal();
    // Asked after the exit command: never run, never answered.
    Awaited<bool> found;
    program.worker.Discover(found.Reply());
    program.worker.Probe([&](std::optional<uint8_t>) { ++replies; });
    program.worker.End();

    CHECK_FALSE(found.Came());
    CHECK(replies == 0);  // the reset was stopped, the others dropped
    CheckExitCommandLast(*program.present);
    CHECK(CountSends(*program.present, ToVector(ProbeReport)) == 0);
    CHECK(CountSends(*program.present, ToVector(InfoQueryReport)) == 0);
    CHECK(program.present->OpenHandleCount() == 0);  // let go for good
}

TEST_CASE("a call stalled in the frame cannot hold the program's end: it is abandoned, and no exit report goes") {
    // Far longer than the exit command's limit: the end must not wait for it.
    constexpr auto kStalledCall = 10s;
    Program program;
    REQUIRE(program.DiscoverNow());
    program.present->ChangeSettings([&](FrameSettings& s) { s.callDuration = kStalledCall; });
    program.worker.Probe({});
    // The probe's first report is then surely in its stalled call.
    std::this_thread::sleep_for(50ms);

    const auto escape = std::chrono::steady_clock::now();
    program.worker.ExitAndSeal(FrameWorker::AfterCalibration::SendAgain, {});
    program.worker.End();
    const auto ended = std::chrono::steady_clock::now() - escape;

    MESSAGE("ended " << std::chrono::duration_cast<std::chrono::milliseconds>(ended).count() << " ms after Escape");
    // A bound on blocking, not on speed: the stalled call alone would take ten seconds.
    CHECK(ended < kStalledCall / 2);
    CHECK(program.present->Traffic().empty());  // the stalled report was cut short; the exit reports never went
}

TEST_CASE("the calibration: its targets, its own abort, and the exit command after it") {
    struct Case {
        std::string name;
        bool completes;
        FrameWorker::AfterCalibration afterCalibration;
        size_t exitReports;
    };
    const Case cases[] = {
        {"completed, then Escape in the window tool: the exit command again", true,
         FrameWorker::AfterCalibration::SendAgain, 2 * kExitSendCount},
        {"completed, then the calibration screen ends: the exit command once", true,
         FrameWorker::AfterCalibration::SkipWhenSent, kExitSendCount},
        {"aborted, then the calibration screen ends: the exit command once", false,
         FrameWorker::AfterCalibration::SkipWhenSent, kExitSendCount},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Program program;
        program.present->ChangeSettings(
            [&](FrameSettings& s) { s.SetAck(c.completes ? AckBehaviour::AtOnce() : AckBehaviour::Never()); });
        REQUIRE(program.DiscoverNow());
        std::stop_source abort;
        ArrivalLog targets;
        Awaited<bool> done;
        program.worker.Calibrate(abort.get_token(), [&, reply = done.Reply()](int next) {
            targets.Add(std::to_string(next));
            if (next == kFirstPoint + kPointCount) reply(true);
        });
        if (c.completes) {
            REQUIRE(done.Get());
            CHECK(targets.Names() == std::vector<std::string>{"2", "3", "4", "5"});
        } else {
            REQUIRE(WaitUntil([&] { return CountOf(*program.present, WireEvent::Kind::Read) > 0; }));
            abort.request_stop();
            Awaited<std::optional<uint8_t>> after;  // runs once the calibration has ended
            program.worker.Probe(after.Reply());
            REQUIRE(after.Get());
            CHECK(targets.Names().empty());
            CHECK(CountSends(*program.present, ToVector(ExitReport)) == 0);  // an abort alone sends none
        }
        program.Seal(c.afterCalibration);
        CHECK(CountSends(*program.present, ToVector(ExitReport)) == c.exitReports);
    }
}
