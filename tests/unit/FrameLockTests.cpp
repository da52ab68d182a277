// Two programs on one frame, whose locks are one (FakeFrameLocks): the worker's exchange waits for the other
// program's, kFrameBusyWait at most and not at all when the system refuses the lock; the exit command stops
// that wait, and then waits about a second at most for the frame; every exchange holds the lock for each
// of its reports.
#include "CalibrationExchange.h"
#include "DevicePrinting.h"
#include "Discovery.h"
#include "ExchangePrinting.h"
#include "FakeFrameLocks.h"
#include "FrameHolding.h"
#include "FrameWorker.h"
#include "LockRequiringFrame.h"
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
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The frame's vendor collection, opened as discovery opens it: with the path the system lists it under.
std::unique_ptr<HidInterface> Discover(const std::shared_ptr<SimulatedFrame>& frame) {
    SimulatedEnumerator interfaces;
    interfaces.AddFrame(frame, "frame");
    return FindFrameInterface(interfaces);
}

long long Milliseconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// What the tool's worker uses: kept, with the worker, for as long as its thread runs. A worker that does
// not end within the hang limit is left running with them, and the test fails with its message instead of
// hanging in the worker's end.
struct ToolParts {
    FakeFrameLocks locks;
    std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
    std::u16string path = SimulatedEnumerator::FrameInterfacePath(*frame);
    FastRealClock clock;
    // Runs on the worker's thread at the start of each discovery; set before the discovery is asked for.
    std::function<void()> onDiscovery;
    std::mutex toldMutex;
    std::vector<SystemError> told;  // what frameUnavailable was told, in order
    std::unique_ptr<FrameWorker> worker;
};

// The window tool's worker, and the other program played by the test's own thread with its own handle;
// the frame requires one of them to hold its lock for every report. `makeLock` replaces the shared locks
// for the tool (a lock the system refuses).
struct TwoPrograms {
    explicit TwoPrograms(const FrameLockMaker& makeLock = {})
        : tool(StartTool(parts, makeLock ? makeLock : parts->locks.Maker())) {
        RequireLockForEveryCall(*frame, locks);
        REQUIRE(DiscoverNow());
    }
    ~TwoPrograms() {
        BoundedThread ending([parts = parts] { parts->worker.reset(); });
        if (!ending.Join())
            FAIL_CHECK("the frame worker did not end within " << kHangLimit.count()
                                                              << " s: its exchange no longer looks at its stop");
    }
    TwoPrograms(const TwoPrograms&) = delete;
    TwoPrograms& operator=(const TwoPrograms&) = delete;

    bool DiscoverNow() const {
        auto found = std::make_shared<std::promise<bool>>();
        std::future<bool> answer = found->get_future();
        tool.Discover([found](bool f) { found->set_value(f); });
        return answer.wait_for(kHangLimit) == std::future_status::ready && answer.get();
    }
    bool ToolWaits() const {
        return WaitUntil([&] { return locks.Waiting(path) > 0; });
    }
    static FrameWorker& StartTool(const std::shared_ptr<ToolParts>& parts, FrameLockMaker makeLock) {
        parts->worker = std::make_unique<FrameWorker>(FrameWorker::Setup{parts->clock,
                                                                         [parts] {
                                                                             if (parts->onDiscovery)
                                                                                 parts->onDiscovery();
                                                                             return Discover(parts->frame);
                                                                         },
                                                                         std::move(makeLock), nullptr,
                                                                         [parts](const SystemError& refusal) {
                                                                             std::lock_guard guard(parts->toldMutex);
                                                                             parts->told.push_back(refusal);
                                                                         }});
        return *parts->worker;
    }
    std::vector<SystemError> Told() const {
        std::lock_guard guard(parts->toldMutex);
        return parts->told;
    }

    std::shared_ptr<ToolParts> parts = std::make_shared<ToolParts>();
    FakeFrameLocks& locks = parts->locks;
    std::shared_ptr<SimulatedFrame> frame = parts->frame;
    const std::u16string path = parts->path;
    FrameWorker& tool;
    std::unique_ptr<HidInterface> otherHandle = Discover(frame);
    std::unique_ptr<FrameLock> otherLock = locks.Maker()(path);
};

// The exchanges a window asks of the worker, and the answer each gave, as text: "nothing" for an empty
// one, "no answer" when none came within the hang limit.
enum class Exchange { Probe, Reset, Information };

std::string AnswerOf(FrameWorker& worker, Exchange exchange) {
    auto answer = std::make_shared<std::promise<std::string>>();
    std::future<std::string> answered = answer->get_future();
    const auto give = [answer](doctest::String text) { answer->set_value(text.c_str()); };
    switch (exchange) {
    case Exchange::Probe: worker.Probe([give](std::optional<uint8_t> value) { give(doctest::toString(value)); }); break;
    case Exchange::Reset: worker.Reset([give](ResetOutcome outcome) { give(toString(outcome)); }); break;
    case Exchange::Information:
        worker.ReadInformation([give](std::optional<std::u16string> text) { give(doctest::toString(text)); });
        break;
    }
    if (answered.wait_for(kHangLimit) != std::future_status::ready) return "no answer";
    return answered.get();
}

}  // namespace

TEST_CASE("every exchange of the worker talks to the frame only while it holds the frame's lock") {
    struct Case {
        std::string name;
        // Runs the exchange to its end; whether it ended as it should.
        bool (*run)(TwoPrograms& programs);
    };
    const Case cases[] = {
        {"probe", [](TwoPrograms& p) { return AnswerOf(p.tool, Exchange::Probe) == "1"; }},
        {"reset", [](TwoPrograms& p) { return AnswerOf(p.tool, Exchange::Reset) == "Acknowledged"; }},
        {"information", [](TwoPrograms& p) { return AnswerOf(p.tool, Exchange::Information).front() == '"'; }},
        {"calibration",
         [](TwoPrograms& p) {
             auto done = std::make_shared<std::promise<void>>();
             std::future<void> ended = done->get_future();
             p.tool.Calibrate({}, [done](int next) {
                 if (next == kFirstPoint + kPointCount) done->set_value();
             });
             return ended.wait_for(kHangLimit) == std::future_status::ready;
         }},
        {"exit command",
         [](TwoPrograms& p) {
             auto sealed = std::make_shared<std::promise<void>>();
             std::future<void> seal = sealed->get_future();
             p.tool.ExitAndSeal(FrameWorker::AfterCalibration::SendAgain, [sealed] { sealed->set_value(); });
             return seal.wait_for(kHangLimit) == std::future_status::ready &&
                    CountOf(*p.frame, WireEvent::Kind::Send) == static_cast<size_t>(kExitSendCount);
         }},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        TwoPrograms programs;
        programs.frame->ChangeSettings([](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
        // A report sent without the lock fails the check here, naming the report.
        CHECK(c.run(programs));
        CAPTURE(TraceOf(*programs.frame));
        CHECK(CountOf(*programs.frame, WireEvent::Kind::Send) > 0);
        CHECK(programs.Told().empty());
    }
}

TEST_CASE("an exchange gives up on a frame another program keeps or the system refuses: it answers as with no "
          "frame, tells why, and the next command runs") {
    const SystemError kAccessDenied{5, "Access denied."};
    struct Case {
        std::string name;
        bool refused;  // the system refuses the lock; otherwise the other program keeps it
        Exchange exchange;
        std::string answer;
    };
    const Case cases[] = {
        {"refused: probe", true, Exchange::Probe, "nothing"},
        {"refused: reset", true, Exchange::Reset, "Failed"},
        {"refused: information", true, Exchange::Information, "nothing"},
        {"kept by another program: reset", false, Exchange::Reset, "Failed"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const FrameLockMaker refusing = [&](const std::u16string&) {
            return std::make_unique<FrameLockRefused>(kAccessDenied);
        };
        TwoPrograms programs(c.refused ? refusing : FrameLockMaker());
        REQUIRE(programs.otherLock->TryLock(0ms));

        const auto asked = std::chrono::steady_clock::now();
        CHECK(AnswerOf(programs.tool, c.exchange) == c.answer);
        const auto waited = std::chrono::steady_clock::now() - asked;
        MESSAGE("answered " << Milliseconds(waited) << " ms after it was asked");
        CHECK(programs.Told() == std::vector<SystemError>{c.refused ? kAccessDenied : SystemError()});
        if (c.refused) {
            // At once: waiting would not change the system's mind within the wait.
            CHECK(waited < kFrameBusyWait / 2);
        } else {
            CHECK(waited >= kFrameBusyWait);
            // A bound on blocking: the worker gives up as the command line does.
            CHECK(waited < kFrameBusyWait + kFrameBusyWait / 2);
        }
        CHECK(programs.DiscoverNow());
        CHECK(programs.frame->Traffic().empty());
        programs.otherLock->Unlock();
    }
}

TEST_CASE("the calibration waits for the frame past the exchanges' limit, until its own abort ends the wait") {
    TwoPrograms programs;
    REQUIRE(programs.otherLock->TryLock(0ms));
    std::stop_source abort;
    programs.tool.Calibrate(abort.get_token(), {});
    REQUIRE(programs.ToolWaits());
    std::this_thread::sleep_for(kFrameBusyWait + kFrameBusyWait / 10);
    CHECK(programs.locks.Waiting(programs.path) > 0);
    CHECK(programs.Told().empty());

    abort.request_stop();
    // Queued behind the calibration: answers once its wait is over.
    CHECK_MESSAGE(programs.DiscoverNow(), "the abort did not end the calibration's wait for the frame");
    CHECK(programs.frame->Traffic().empty());
    programs.otherLock->Unlock();
}

TEST_CASE("an exchange waits for another program's exchange on the frame, and runs once it is over") {
    TwoPrograms programs;
    REQUIRE(programs.otherLock->TryLock(0ms));
    programs.otherHandle->SetFeature(PointStartReport(1).data(), kShortReportLength);

    std::promise<ResetOutcome> reset;
    programs.tool.Reset([&](ResetOutcome outcome) { reset.set_value(outcome); });
    REQUIRE(programs.ToolWaits());
    programs.otherHandle->SetFeature(PointStatusReport(1).data(), kShortReportLength);
    programs.otherLock->Unlock();

    std::future<ResetOutcome> outcome = reset.get_future();
    REQUIRE(outcome.wait_for(kHangLimit) == std::future_status::ready);
    CHECK(outcome.get() == ResetOutcome::Acknowledged);
    const std::vector<WireEvent> traffic = programs.frame->Traffic();
    CAPTURE(TraceOf(*programs.frame));
    REQUIRE(traffic.size() == 4);
    CHECK(traffic[1].bytes == ToVector(PointStatusReport(1)));  // the other program's reports came first
    CHECK(traffic[2].bytes == ToVector(ResetReport));
}

TEST_CASE("a calibration holds the frame through its exit reports, which go before the window hears of the end") {
    TwoPrograms programs;
    programs.frame->ChangeSettings([&](FrameSettings& s) { s.SetAck(AckBehaviour::AtOnce()); });
    std::promise<std::vector<WireEvent>> trafficAtEnd;
    std::atomic<bool> otherWaited{false};
    std::future<bool> other;

    programs.tool.Calibrate({}, [&](int nextTarget) {
        if (nextTarget == 2) {
            // The other program asks for the frame while the calibration holds it.
            other = std::async(std::launch::async, [&] { return programs.otherLock->TryLock(kHangLimit); });
            otherWaited = programs.ToolWaits();
        }
        if (nextTarget == kFirstPoint + kPointCount) trafficAtEnd.set_value(programs.frame->Traffic());
    });
    std::future<std::vector<WireEvent>> end = trafficAtEnd.get_future();
    REQUIRE(end.wait_for(kHangLimit) == std::future_status::ready);
    const std::vector<WireEvent> atEnd = end.get();

    CHECK(otherWaited);
    CAPTURE(TraceOf(*programs.frame));
    REQUIRE(atEnd.size() >= static_cast<size_t>(kExitSendCount));
    for (size_t i = atEnd.size() - kExitSendCount; i < atEnd.size(); ++i) CHECK(atEnd[i].bytes == ToVector(ExitReport));
    // The other program has the frame only once the calibration let it go.
    REQUIRE(other.get());
    programs.otherHandle->SetFeature(ResetReport.data(), ResetReport.size());
    const std::vector<WireEvent> traffic = programs.frame->Traffic();
    REQUIRE(traffic.size() == atEnd.size() + 1);
    CHECK(traffic.back().bytes == ToVector(ResetReport));
}

TEST_CASE("the exit command ends the wait for another program's exchange, waits a second for the frame, and "
          "seals without sending") {
    TwoPrograms programs;
    REQUIRE(programs.otherLock->TryLock(0ms));
    std::atomic<bool> answered{false};
    programs.tool.ReadInformation([&](std::optional<std::u16string>) { answered = true; });
    REQUIRE(programs.ToolWaits());

    std::promise<void> sealed;
    const auto escape = std::chrono::steady_clock::now();
    programs.tool.ExitAndSeal(FrameWorker::AfterCalibration::SendAgain, [&] { sealed.set_value(); });
    std::future<void> seal = sealed.get_future();
    REQUIRE(seal.wait_for(kHangLimit) == std::future_status::ready);
    const auto waited = std::chrono::steady_clock::now() - escape;
    MESSAGE("sealed " << Milliseconds(waited) << " ms after Escape");

    CHECK_FALSE(answered);
    CHECK(programs.frame->Traffic().empty());
    // The exchange's wait ended with the exit command, not at its own limit: nothing to tell the user.
    CHECK_MESSAGE(programs.Told().empty(), "the user would be told of a frame that the exit command gave up");
    // Not a bound on speed: the wait must not have ended before its time, nor lasted until the exchange's
    // own limit.
    CHECK(waited >= FrameWorker::kExitLimit);
    CHECK_MESSAGE(waited < kFrameBusyWait, "the exit command did not end the exchange's wait for the frame");
    programs.otherLock->Unlock();
}

TEST_CASE("the exit command's wait for the frame counts from Escape, not from when the worker gets to it") {
    TwoPrograms programs;
    REQUIRE(programs.otherLock->TryLock(0ms));
    // A discovery that takes half the exit command's limit (the system slow to list its devices) runs
    // when Escape comes; the exit command runs after it.
    auto entered = std::make_shared<std::promise<void>>();
    auto release = std::make_shared<std::promise<void>>();
    std::future<void> discovering = entered->get_future();
    programs.parts->onDiscovery = [entered, released = release->get_future().share()] {
        entered->set_value();
        released.wait();
    };
    programs.tool.Discover({});
    REQUIRE(discovering.wait_for(kHangLimit) == std::future_status::ready);

    std::promise<void> sealed;
    const auto escape = std::chrono::steady_clock::now();
    programs.tool.ExitAndSeal(FrameWorker::AfterCalibration::SendAgain, [&] { sealed.set_value(); });
    std::this_thread::sleep_for(FrameWorker::kExitLimit / 2);
    release->set_value();
    std::future<void> seal = sealed.get_future();
    REQUIRE(seal.wait_for(kHangLimit) == std::future_status::ready);
    const auto waited = std::chrono::steady_clock::now() - escape;
    MESSAGE("sealed " << Milliseconds(waited) << " ms after Escape");

    CHECK(waited >= FrameWorker::kExitLimit);
    // Counted from when it ran, the wait would end half a limit later.
    CHECK_MESSAGE(waited < FrameWorker::kExitLimit + FrameWorker::kExitLimit / 4,
                  "the exit command's wait for the frame was counted from when it ran, not from Escape");
    CHECK(programs.frame->Traffic().empty());
    programs.otherLock->Unlock();
}
