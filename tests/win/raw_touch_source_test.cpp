// The raw input source on a system with no touch screen of the frame's (Wine's own devices are a mouse and
// a keyboard): it says why it has nothing, and its window, hidden from the user, goes with it.
#include "RawTouchSource.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <vector>

namespace {

struct RecordingFeed : TouchFeed {
    std::vector<TouchSourceFault> faults;
    int screens = 0;
    int reports = 0;
    void TouchScreenFound(const FoundTouchScreen&) override { ++screens; }
    void TouchReportReceived(std::span<const uint8_t>) override { ++reports; }
    void TouchSourceFailed(const TouchSourceFault& fault) override { faults.push_back(fault); }
};

HWND SourceWindow() { return ::FindWindowExW(HWND_MESSAGE, nullptr, L"QuenrickRawTouch", nullptr); }

}  // namespace

TEST_CASE("no touch screen of the frame's: the source says why, and its message-only window goes with it") {
    RecordingFeed feed;
    {
        const RawTouchSource source(u"\\\\?\\hid#vid_1ff7&pid_0c30&mi_00#7&1a2b3c&0&0000#{4d1e55b2}", feed);
        CHECK(!source.Listening());
        // Message-only: no desktop window of the user's, yet there while the source is.
        CHECK(SourceWindow() != nullptr);
    }
    CHECK(SourceWindow() == nullptr);
    REQUIRE(feed.faults.size() == 1);
    CHECK(feed.faults[0].what == "no touch screen has the frame's USB ids");
    CHECK(feed.faults[0].error.Ok());
    CHECK(feed.screens == 0);
}

TEST_CASE("two sources one after the other: the window class of the first does not stop the second") {
    for (int round = 0; round < 2; ++round) {
        CAPTURE(round);
        RecordingFeed feed;
        const RawTouchSource source(u"\\\\?\\hid#vid_1ff7&pid_0c30#1&0&0&0#{4d1e55b2}", feed);
        REQUIRE(feed.faults.size() == 1);
        CHECK(feed.faults[0].what == "no touch screen has the frame's USB ids");
    }
}
