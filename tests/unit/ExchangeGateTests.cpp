// The exchange gate alone, on real threads: who enters after a hand-over. A waiter without a stop flag
// (as on the call gate) gets in only when a hand-over wakes it, never by looking again after a wait
// slice; the waits are bounded, so a hand-over that wakes the wrong waiter fails a check instead of
// hanging the run.
#include "ExchangeGate.h"
#include "RealThreads.h"
#include "TestSupport.h"

#include <atomic>
#include <chrono>
#include <doctest/doctest.h>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

enum class Asks { WithoutFlag, PollingItsFlag };

struct Waiter {
    std::string name;
    Asks asks;
};

// How often a polling waiter looks at its flag. It gets in on its own once its turn has come, and each
// look puts it behind the others among the threads waiting for a wake-up; the hand-overs take far less.
constexpr auto kPollSlice = 20ms;
// Long enough for a polling waiter to have looked at its flag.
constexpr auto kSettle = 3 * kPollSlice;

// What the test shares with its threads.
struct GateScene {
    ExchangeGate gate;
    ArrivalLog entries;
    std::atomic<bool> neverStopped{false};
    std::atomic<bool> holding{false};
    std::atomic<bool> leave{false};
};

}  // namespace

TEST_CASE("a holder that leaves and asks again at once enters after those already waiting, in their order") {
    struct Case {
        std::string name;
        std::vector<Waiter> waiters;  // in the order they ask
    };
    // Behind a waiter that polls its flag, the first to be woken is not the first in the queue: each
    // hand-over must wake every waiter, or the one whose turn it is may sleep on.
    const Case cases[] = {
        {"one waiter", {{"A", Asks::WithoutFlag}}},
        {"three waiters", {{"A", Asks::WithoutFlag}, {"B", Asks::WithoutFlag}, {"C", Asks::WithoutFlag}}},
        {"three waiters behind one that polls its flag",
         {{"P", Asks::PollingItsFlag}, {"A", Asks::WithoutFlag}, {"B", Asks::WithoutFlag}, {"C", Asks::WithoutFlag}}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        auto scene = std::make_shared<GateScene>();
        BoundedThread holder([scene] {
            scene->gate.Enter();
            scene->holding = true;
            WaitUntil([&] { return scene->leave.load(); });
            scene->gate.Leave();
            scene->gate.Enter();
            scene->entries.Add("holder");
            scene->gate.Leave();
        });
        REQUIRE(WaitUntil([&] { return scene->holding.load(); }));

        std::vector<BoundedThread> waiters;
        std::vector<std::string> expected;
        for (const Waiter& waiter : c.waiters) {
            waiters.emplace_back([scene, waiter] {
                if (waiter.asks == Asks::WithoutFlag)
                    scene->gate.Enter();
                else
                    scene->gate.Enter(scene->neverStopped, kPollSlice);
                scene->entries.Add(waiter.name);
                scene->gate.Leave();
            });
            REQUIRE(WaitUntil([&] { return scene->gate.Waiting() == waiters.size(); }));  // queued before the next
            expected.push_back(waiter.name);
        }
        expected.push_back("holder");
        std::this_thread::sleep_for(kSettle);
        scene->leave = true;

        CHECK(holder.Join());
        for (size_t i = 0; i < waiters.size(); ++i) {
            CAPTURE(c.waiters[i].name);
            CHECK(waiters[i].Join());
        }
        CHECK(Join(scene->entries.Names()) == Join(expected));
    }
}
