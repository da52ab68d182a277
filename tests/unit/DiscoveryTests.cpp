// Discovery's decision on a table of simulated enumerations.
#include "Discovery.h"
#include "SimulatedEnumerator.h"
#include "SimulatedFailure.h"
#include "SimulatedFrame.h"

#include <doctest/doctest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Discovery accepts this pair alone among the usages used here. kVendor2 shares its page and
// differs only in the usage id, so the cases built on it show that both halves are compared.
constexpr HidUsage kVendor1{0xFF00, 0x0001};
constexpr HidUsage kVendor2{0xFF00, 0x0002};
constexpr HidUsage kKeyboard{0x0001, 0x0006};

// A dynamic_cast of a null pointer gives null, so an empty result reads "(none)", and so would an
// interface of some other type.
std::string LabelOf(const std::unique_ptr<HidInterface>& chosen) {
    const auto* simulated = dynamic_cast<const SimulatedInterface*>(chosen.get());
    return simulated ? simulated->Label() : std::string("(none)");
}

// Every interface opened and not chosen was closed before the next one was opened.
void CheckClosedBeforeNextOpen(const std::vector<std::string>& log) {
    // One label is enough because at most one interface may be open at a time. "skip" entries
    // match neither branch and change nothing. A last "open" without its "close" is allowed, since
    // that is the chosen interface.
    std::string open;  // the label of the interface open now, if any
    for (const std::string& entry : log) {
        CAPTURE(entry);
        if (entry.rfind("open ", 0) == 0) {
            CHECK(open.empty());
            // Cuts off the five characters of "open ", so "open A:FF00/0001" leaves "A:FF00/0001";
            // the "close " branch cuts six.
            open = entry.substr(5);
        } else if (entry.rfind("close ", 0) == 0) {
            CHECK(entry.substr(6) == open);
            open.clear();
        }
    }
}

}  // namespace

TEST_CASE("the six accepted vendor ids, and their neighbours") {
    for (uint16_t id : {0x13FF, 0x1400, 0x1401, 0x1FF7, 0x29DB, 0x4623}) {
        CAPTURE(id);
        CHECK(IsAcceptedVendorId(id));
    }
    // 0x13FF, 0x1400 and 0x1401 form one run, so only its outer neighbours 0x13FE and 0x1402 can
    // be listed as rejected. The other three ids stand alone and have a rejected neighbour on each
    // side.
    for (uint16_t id : {0x0000, 0x13FE, 0x1402, 0x1FF6, 0x1FF8, 0x29DA, 0x29DC, 0x4622, 0x4624, 0xFFFF}) {
        CAPTURE(id);
        CHECK_FALSE(IsAcceptedVendorId(id));
    }
}

TEST_CASE("discovery on a table of enumerations") {
    // The cases share these two frames, so a handle left open by one case would still be counted
    // in the checks after the loop.
    auto frameA = SimulatedFrame::Create();
    auto frameB = SimulatedFrame::Create({}, 0x4623);

    struct Case {
        const char* name;
        std::function<void(SimulatedEnumerator&)> build;
        std::string chosen;
        std::vector<std::string> log;  // up to the moment discovery returned
    };
    // The logs pin the order of the search as well as its result. For frame A, collection
    // 0001/0002 is skipped without being opened, 000D/0004 is opened and closed again for its
    // usage, and FF00/0001 is opened and kept, which ends the search.
    const std::vector<Case> cases{
        {"one frame with three collections: only the vendor collection stays open",
         [&](SimulatedEnumerator& e) { e.AddFrame(frameA, "A"); },
         "A:FF00/0001",
         {"skip A:0001/0002", "open A:000D/0004", "close A:000D/0004", "open A:FF00/0001"}},
        {"two frames: the first match wins, the second is not looked at",
         [&](SimulatedEnumerator& e) { e.AddFrame(frameA, "A").AddFrame(frameB, "B"); },
         "A:FF00/0001",
         {"skip A:0001/0002", "open A:000D/0004", "close A:000D/0004", "open A:FF00/0001"}},
        {"vendor 0x1402 with the vendor collection: closed and skipped",
         [&](SimulatedEnumerator& e) {
             // 0x1402 lies one above the accepted 0x1401 and the usage is right, so the vendor id
             // alone causes the rejection.
             e.AddForeign({"x1402", 0x1402, kVendor1}).AddFrame(frameB, "B");
         },
         "B:FF00/0001",
         {"open x1402", "close x1402", "skip B:0001/0002", "open B:000D/0004", "close B:000D/0004",
          "open B:FF00/0001"}},
        {"an accepted vendor with usage page FF00 usage 2: closed and skipped",
         [&](SimulatedEnumerator& e) {
             // The reverse of the case before: both vendor ids are accepted, so only usage 2
             // against usage 1 decides.
             e.AddForeign({"usage2", 0x1FF7, kVendor2}).AddForeign({"usage1", 0x29DB, kVendor1});
         },
         "usage1",
         {"open usage2", "close usage2", "open usage1"}},
        {"no HID device at all", [](SimulatedEnumerator&) {}, "(none)", {}},
        {"unreadable attributes and missing preparsed data: closed and skipped",
         [&](SimulatedEnumerator& e) {
             // The first four each fail for one reason: no vendor id, no usage, a wrong usage, and
             // an interface that cannot be opened, which is logged as "skip" with no "close".
             // "after" would match as well; its absence from the log shows that the search stops
             // at "good".
             e.AddForeign({"noattributes", std::nullopt, kVendor1})
                 .AddForeign({"nopreparsed", 0x1400, std::nullopt})
                 .AddForeign({"keyboard", 0x1400, kKeyboard})
                 .AddForeign({"exclusive", 0x13FF, kVendor1, false})
                 .AddForeign({"good", 0x13FF, kVendor1})
                 .AddForeign({"after", 0x13FF, kVendor1});
         },
         "good",
         {"open noattributes", "close noattributes", "open nopreparsed", "close nopreparsed", "open keyboard",
          "close keyboard", "skip exclusive", "open good"}},
        {"only foreign devices: nothing found, everything closed",
         [&](SimulatedEnumerator& e) {
             e.AddForeign({"mouse", 0x046D, HidUsage{0x0001, 0x0002}}).AddForeign({"other", 0x1402, kVendor1});
         },
         "(none)",
         {"open mouse", "close mouse", "open other", "close other"}},
    };

    for (const Case& c : cases) {
        CAPTURE(c.name);
        SimulatedEnumerator enumerator;
        c.build(enumerator);
        std::unique_ptr<HidInterface> chosen = FindFrameInterface(enumerator);
        CHECK(LabelOf(chosen) == c.chosen);
        // A copy taken before the chosen interface is closed below, because that close adds one
        // more entry to the enumerator's log.
        const std::vector<std::string> log = enumerator.Log()->Entries();
        CHECK(log == c.log);
        CheckClosedBeforeNextOpen(log);
        // The guard also protects log.back(): with no HID device the log is empty, and back() on
        // an empty vector is undefined.
        if (chosen) {
            // The chosen one is still open; closing it is its owner's business.
            CHECK(log.back() == "open " + c.chosen);
            chosen.reset();
            CHECK(enumerator.Log()->Entries().back() == "close " + c.chosen);
        }
    }
    CHECK(frameA->OpenHandleCount() == 0);
    CHECK(frameB->OpenHandleCount() == 0);
}

TEST_CASE("a frame without its vendor collection is not found") {
    auto frame = SimulatedFrame::Create();
    // Neither pair is FF00/0001: the first has another page, the second the right page with usage
    // 2. The result must be null with both handles given back.
    frame->SetCollections({{HidUsage{0x000D, 0x0004}, true}, {kVendor2, true}});
    SimulatedEnumerator enumerator;
    enumerator.AddFrame(frame, "A");
    CHECK_FALSE(FindFrameInterface(enumerator));
    CHECK(frame->OpenHandleCount() == 0);
}

TEST_CASE("an unplugged frame is not enumerated; plugged in again it is found anew") {
    auto frame = SimulatedFrame::Create();
    frame->Unplug();
    {
        SimulatedEnumerator enumerator;
        enumerator.AddFrame(frame, "A");
        CHECK_FALSE(FindFrameInterface(enumerator));
        // Not even a "skip" entry: an unplugged frame is missing from the enumeration, unlike an
        // interface that is listed but cannot be opened.
        CHECK(enumerator.Log()->Entries().empty());
    }
    frame->Plug();
    SimulatedEnumerator enumerator;
    enumerator.AddFrame(frame, "A");
    std::unique_ptr<HidInterface> chosen = FindFrameInterface(enumerator);
    CHECK(LabelOf(chosen) == "A:FF00/0001");
    // Checked while `chosen` is alive, so the one handle is its own; collections opened on the way
    // to it must be closed already.
    CHECK(frame->OpenHandleCount() == 1);
}

namespace {

// Records which questions discovery asked.
class QuestionedInterface final : public HidInterface {
public:
    // The list is held by reference and must outlive the interface. The test below passes one list
    // to three interfaces and clears it between them.
    QuestionedInterface(std::optional<uint16_t> vendor, std::vector<std::string>& asked)
        : m_vendor(vendor), m_asked(asked) {}
    std::optional<uint16_t> VendorId() override {
        m_asked.push_back("vendor");
        return m_vendor;
    }
    // The usage is the accepted one whatever the vendor id, so the vendor answer alone decides the
    // result.
    std::optional<HidUsage> TopLevelUsage() override {
        m_asked.push_back("usage");
        return kVendor1;
    }
    // Sends and reads are recorded too, so the exact comparison of the lists below would fail if
    // discovery exchanged a single report.
    SystemError SetFeature(const uint8_t*, size_t) override {
        m_asked.push_back("send");
        return {};
    }
    SystemError GetFeature(uint8_t*, size_t) override {
        m_asked.push_back("read");
        return OwnSimulatedError(SimulatedFailure::NoSuchReport);
    }
    void Abandon() override {}

private:
    std::optional<uint16_t> m_vendor;
    std::vector<std::string>& m_asked;
};

}  // namespace

TEST_CASE("the attributes are read first; capabilities only of an accepted vendor; nothing is sent") {
    std::vector<std::string> asked;
    QuestionedInterface foreign(0x1402, asked);
    CHECK_FALSE(IsFrameInterface(foreign));
    CHECK(asked == std::vector<std::string>{"vendor"});

    asked.clear();
    // An unreadable vendor id counts as not accepted and ends the questions just as a foreign one
    // does.
    QuestionedInterface unreadable(std::nullopt, asked);
    CHECK_FALSE(IsFrameInterface(unreadable));
    CHECK(asked == std::vector<std::string>{"vendor"});

    asked.clear();
    QuestionedInterface accepted(0x1401, asked);
    CHECK(IsFrameInterface(accepted));
    CHECK(asked == std::vector<std::string>{"vendor", "usage"});
}
