// The demo's touch source: the simulated frame's digitizer, played on the thread that opened the source,
// read back through the frame's own descriptor as any source's reports are.
#include "DemoTouchSource.h"
#include "TouchScans.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <optional>
#include <vector>

namespace {

constexpr ULONGLONG kPatienceMs = 10000;  // far more than a round of the script

struct ScanCollector : TouchFeed {
    std::optional<FoundTouchScreen> screen;
    std::optional<TouchReportReader> reader;
    std::vector<TouchScan> scans;
    std::vector<std::string> diagnostics;
    std::vector<TouchSourceFault> faults;

    void TouchScreenFound(const FoundTouchScreen& found) override {
        screen = found;
        reader.emplace(found.layout);
        if (found.declaredMaximum) reader->Assembler().SetDeclaredMaximum(*found.declaredMaximum);
    }
    void TouchReportReceived(std::span<const uint8_t> report) override {
        REQUIRE(reader);
        TouchReportOutcome outcome = reader->Take(report);
        if (!outcome.diagnostic.empty()) diagnostics.push_back(outcome.diagnostic);
        if (outcome.scan) scans.push_back(std::move(*outcome.scan));
    }
    void TouchSourceFailed(const TouchSourceFault& fault) override { faults.push_back(fault); }
};

// The thread's messages, until `enough` or the patience runs out.
template <typename Condition>
bool PumpUntil(Condition enough) {
    const ULONGLONG deadline = ::GetTickCount64() + kPatienceMs;
    while (!enough()) {
        if (::GetTickCount64() > deadline) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&message);
    }
    return true;
}

}  // namespace

TEST_CASE("the demo's touch screen: the frame's layout and maximum, then the script's scans in order, twice") {
    const std::vector<TimedScan> expected = PlayTouchScript(DemoTouchScript());
    REQUIRE(!expected.empty());
    ScanCollector feed;
    {
        const std::unique_ptr<TouchSource> source = OpenTouchSource(u"", feed);
        REQUIRE(source->Listening());
        REQUIRE(feed.screen);
        CHECK(feed.screen->declaredMaximum == 10);
        CHECK(feed.screen->layout.contacts.size() == 2);
        // Two rounds: the second shows the script repeats with the frame's clock running on.
        CHECK(PumpUntil([&] { return feed.scans.size() >= 2 * expected.size(); }));
    }
    CHECK(feed.faults.empty());
    CHECK(feed.diagnostics.empty());
    REQUIRE(feed.scans.size() >= 2 * expected.size());
    for (size_t i = 0; i < 2 * expected.size(); ++i) {
        CAPTURE(i);
        const TimedScan& scripted = expected[i % expected.size()];
        const TouchScan& heard = feed.scans[i];
        REQUIRE(heard.contacts.size() == scripted.contacts.size());
        for (size_t c = 0; c < heard.contacts.size(); ++c) {
            CHECK(heard.contacts[c].id == scripted.contacts[c].id);
            CHECK(heard.contacts[c].tip == scripted.contacts[c].tip);
            CHECK(heard.contacts[c].x == scripted.contacts[c].x);
            CHECK(heard.contacts[c].y == scripted.contacts[c].y);
        }
    }
    // The frame's clock counts on through the second round.
    CHECK(feed.scans[expected.size()].scanTime > feed.scans[expected.size() - 1].scanTime);
}
