// How threads share the device link: exchanges are handed the link in the order they asked for it, and
// the device sees one feature call at a time, the unserialised exit command included. Real threads; the
// tests wait for states of the link, never for a stretch of time.
#include "DeviceLink.h"
#include "Frames.h"
#include "LinkedExchanges.h"
#include "SimulatedFrame.h"
#include "TestSupport.h"
#include "VirtualClock.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <future>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The names of the exchanges in the order they took the link, and of those that gave up waiting.
class HandOvers {
public:
    void Add(std::string entry) {
        std::lock_guard lock(m_mutex);
        m_entries.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() const {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// One exchange on a thread of its own: takes the link, notes its name, lets go at once.
struct Contender {
    std::string name;
    std::atomic<bool> stop{false};
    std::thread thread;

    void Start(DeviceLink& link, HandOvers& handOvers) {
        thread = std::thread([this, &link, &handOvers] {
            std::optional<DeviceSession> session = link.Acquire(stop);
            handOvers.Add(session ? name : name + " gave up");
        });
    }
};

// Waits until exactly `count` exchanges wait for the link; false if that never comes.
bool WaitForWaiters(const DeviceLink& link, size_t count) {
    const auto limit = std::chrono::steady_clock::now() + 10s;
    while (link.WaitingExchanges() != count) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::yield();
    }
    return true;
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
        DeviceLink link;
        HandOvers handOvers;
        std::atomic<bool> holderStop{false};
        std::optional<DeviceSession> holder = link.Acquire(holderStop);
        REQUIRE(holder);

        std::list<Contender> contenders;  // a list: a running contender never moves
        for (const std::string& name : c.waiters) {
            Contender& contender = contenders.emplace_back();
            contender.name = name;
            contender.Start(link, handOvers);
            REQUIRE(WaitForWaiters(link, contenders.size()));  // queued before the next one asks
        }
        for (const std::string& name : c.stopped) {
            for (Contender& contender : contenders) {
                if (contender.name != name) continue;
                contender.stop = true;
                contender.thread.join();
            }
        }
        CHECK(link.WaitingExchanges() == c.waiters.size() - c.stopped.size());

        holder.reset();
        for (Contender& contender : contenders) {
            if (contender.thread.joinable()) contender.thread.join();
        }
        CHECK(Join(handOvers.Entries()) == Join(c.expected));
    }
}

TEST_CASE("the exit command on another thread never overlaps a feature call of the running exchange") {
    // Each call takes this long, so that a second call begun meanwhile is caught in the act.
    constexpr auto kCallDuration = 50ms;
    auto frame = SimulatedFrame::Create();
    frame->SetProbeReply(std::nullopt);  // the probe tries seven times, call after call
    frame->SetCallDuration(kCallDuration);
    DeviceLink link;
    link.Attach(frame->Open());
    std::atomic<bool> stop{false};

    std::promise<void> probeOnTheWire;
    std::atomic<bool> signalled{false};
    frame->SetObserver([&](const WireEvent&) {
        if (!signalled.exchange(true)) probeOnTheWire.set_value();
    });
    // Virtual pauses: the probe's thread is inside a feature call nearly all the time.
    std::thread probe([&] {
        VirtualClock clock;
        CHECK_FALSE(RunConnectProbe(link, clock, stop));
    });
    probeOnTheWire.get_future().wait();
    VirtualClock exitClock;
    SendExitCommandAndSeal(link, exitClock);  // as Escape does, on the user-interface thread
    probe.join();
    frame->SetObserver(nullptr);

    const std::vector<WireEvent> traffic = frame->Traffic();
    size_t overlapped = 0;
    std::vector<size_t> exits;
    for (size_t i = 0; i < traffic.size(); ++i) {
        overlapped += traffic[i].overlapped ? 1 : 0;
        if (traffic[i].kind == WireEvent::Kind::Send && traffic[i].bytes == ToVector(ExitFrame)) exits.push_back(i);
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
