// How threads share the device link: exchanges are handed the link in the order they asked for it, and
// the device sees one feature call at a time, the unserialised exit command included. Real threads; the
// tests wait for states of the link, never for a stretch of time, and every wait is bounded
// (RealThreads.h), so that a thread a fault leaves stuck fails its check within seconds.
#include "DeviceLink.h"
#include "LinkedExchanges.h"
#include "RealThreads.h"
#include "Reports.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <list>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// An exchange that asks for the link; its flag ends its wait.
struct Contender {
    explicit Contender(std::string contenderName) : name(std::move(contenderName)) {}
    const std::string name;
    std::atomic<bool> stop{false};
};

// What the test shares with the contenders' threads.
struct Contest {
    DeviceLink link;
    ArrivalLog handOvers;             // who took the link, and who gave up waiting, in that order
    std::list<Contender> contenders;  // a list: a running contender never moves
};

// On a thread of its own: takes the link, notes the name, lets go at once.
BoundedThread StartContender(std::shared_ptr<Contest> contest, Contender& contender) {
    return BoundedThread([contest, &contender] {
        std::optional<DeviceSession> session = contest->link.Acquire(contender.stop);
        contest->handOvers.Add(session ? contender.name : contender.name + " gave up");
    });
}

}  // namespace

TEST_CASE("the link goes to the waiting exchanges in the order they asked; a stopped waiter leaves the queue") {
    struct Case {
        const char* name;
        std::vector<std::string> waiters;  // in the order they ask
        std::vector<std::string> stopped;  // stopped while the holder still has the link
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"two waiters", {"A", "B"}, {}, {"A", "B"}},
        {"four waiters", {"A", "B", "C", "D"}, {}, {"A", "B", "C", "D"}},
        {"the first waiter stops", {"A", "B"}, {"A"}, {"A gave up", "B"}},
        {"a middle waiter stops", {"A", "B", "C"}, {"B"}, {"B gave up", "A", "C"}},
    };
    for (const Case& c : cases) {
        const std::string caseName = c.name;
        CAPTURE(caseName);
        auto contest = std::make_shared<Contest>();
        std::atomic<bool> holderStop{false};
        std::optional<DeviceSession> holder = contest->link.Acquire(holderStop);
        REQUIRE(holder);

        struct Running {
            Contender& contender;
            BoundedThread thread;
        };
        std::list<Running> running;
        for (const std::string& name : c.waiters) {
            Contender& contender = contest->contenders.emplace_back(name);
            running.push_back(Running{contender, StartContender(contest, contender)});
            // Queued before the next one asks.
            REQUIRE(WaitUntil([&] { return contest->link.WaitingExchanges() == running.size(); }));
        }
        for (Running& r : running) {
            if (std::find(c.stopped.begin(), c.stopped.end(), r.contender.name) == c.stopped.end()) continue;
            CAPTURE(r.contender.name);
            r.contender.stop = true;
            CHECK(r.thread.Join());
        }
        CHECK(contest->link.WaitingExchanges() == c.waiters.size() - c.stopped.size());

        holder.reset();
        for (Running& r : running) {
            CAPTURE(r.contender.name);
            CHECK(r.thread.Join());
        }
        CHECK(Join(contest->handOvers.Names()) == Join(c.expected));
    }
}

TEST_CASE("the exit command on another thread never overlaps a feature call of the running exchange") {
    // Each call takes this long, so that a second call begun meanwhile is caught in the act.
    constexpr auto kCallDuration = 50ms;
    struct Scene {
        std::shared_ptr<SimulatedFrame> frame = SimulatedFrame::Create();
        DeviceLink link;
        std::atomic<bool> stop{false};
        std::atomic<bool> probeOnTheWire{false};
    };
    auto scene = std::make_shared<Scene>();
    // The probe tries seven times, call after call.
    scene->frame->ChangeSettings([&](FrameSettings& s) {
        s.probeReply = std::nullopt;
        s.callDuration = kCallDuration;
    });
    scene->link.Attach(scene->frame->Open());
    scene->frame->SetObserver([onTheWire = &scene->probeOnTheWire](const WireEvent&) { *onTheWire = true; });

    // Virtual pauses: the probe's thread is inside a feature call nearly all the time.
    BoundedThread probe([scene] {
        VirtualClock clock;
        CHECK_FALSE(RunConnectProbe(scene->link, clock, scene->stop));
    });
    REQUIRE(WaitUntil([&] { return scene->probeOnTheWire.load(); }));
    // As Escape sends it on the user-interface thread; a thread of its own here, so that a wait of its
    // that never ends fails the check instead of hanging the test.
    BoundedThread exitCommand([scene] {
        VirtualClock clock;
        SendExitCommandAndSeal(scene->link, clock);
    });
    CHECK(exitCommand.Join());
    CHECK(probe.Join());
    scene->frame->SetObserver(nullptr);

    const std::vector<WireEvent> traffic = scene->frame->Traffic();
    size_t overlapped = 0;
    std::vector<size_t> exits;
    for (size_t i = 0; i < traffic.size(); ++i) {
        overlapped += traffic[i].overlapped ? 1 : 0;
        if (traffic[i].kind == WireEvent::Kind::Send && traffic[i].bytes == ToVector(ExitReport)) exits.push_back(i);
    }
    CHECK(overlapped == 0);
    REQUIRE(exits.size() == static_cast<size_t>(kExitSendCount));
    // The exit command came while the probe was on the wire, and the probe's calls after it were dropped.
    CHECK(exits.front() > 0);
    CHECK(exits.back() + 1 == traffic.size());
    // Calls are taken in turn: each exit report waits for the one call in flight, not for a run of them.
    for (size_t i = 1; i < exits.size(); ++i) {
        CAPTURE(i);
        CHECK(exits[i] - exits[i - 1] <= 2);
    }
}
