// Reading a touch test's session: what `quenrick-cli touches --json` writes reads back as it was, the
// touch test's own line adds its steps, and anything else is refused with the line and the reason.
#include "TouchContacts.h"
#include "TouchLines.h"
#include "TouchSession.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

TouchSourceFacts Frame(bool physical) {
    TouchSourceFacts frame;
    frame.vendorId = 0x1FF7;
    frame.productId = 0x0C30;
    frame.path = "/dev/hidraw1";
    frame.contactsByLayout = 10;
    frame.declaredMaximum = 10;
    frame.xMaximum = 32767;
    frame.yMaximum = 32767;
    if (physical) {
        frame.widthMm = 708;
        frame.heightMm = 398;
    }
    return frame;
}

const std::string kHeader = TouchHeaderJson(Frame(true));
// A finger with id 3 down at (1000, 5000), 120 ms into the recording, with a scan time of 1200
// from the device. The refusal of a time that goes back relies on the 120.
const std::string kScan = TouchScanJson(120, TouchScan{1200, {Contact(3, true, 1000, 5000)}});

// Returns the refusal so that the caller can compare it whole. The check does not stop the test,
// so a text accepted by mistake fails here and again at the comparison, where its text is shown.
std::string Error(const std::string& text) {
    const LoadedSession loaded = LoadTouchSession(text);
    CHECK_FALSE(loaded.session);
    return loaded.error;
}

}  // namespace

TEST_CASE("a recording of `touches --json` reads back as the command wrote it") {
    // Without physical lengths the frame's width and height stay unset, and they have to come back
    // as unset, not as zero.
    for (bool physical : {true, false}) {
        CAPTURE(physical);
        // Covers what kScan lacks: no scan time, a contact that lifts, and two contacts in one
        // scan.
        const TouchScan lifted{std::nullopt, {Contact(3, false, 1010, 5005), Contact(4, true, 7, 8)}};
        // kScan already ends its line, so the extra line feed leaves an empty line between the
        // scans, which the loader has to pass over.
        const LoadedSession loaded =
            LoadTouchSession(TouchHeaderJson(Frame(physical)) + kScan + "\n" + TouchScanJson(130, lifted));
        REQUIRE_MESSAGE(loaded.session, loaded.error);
        const TouchSession& session = *loaded.session;
        CHECK(session.frame.vendorId == 0x1FF7);
        CHECK(session.frame.productId == 0x0C30);
        CHECK(session.DeclaredContacts() == 10);
        CHECK(session.frame.declaredMaximum == 10);
        CHECK(session.frame.widthMm == (physical ? std::optional<double>(708) : std::nullopt));
        // Steps and device information come only from the touch test's own line, which this
        // recording does not have.
        CHECK(session.steps.empty());
        CHECK_FALSE(session.deviceInfo);
        REQUIRE(session.scans.size() == 2);
        CHECK(session.scans[0].timeMs == 120);
        CHECK(session.scans[0].scan.scanTime == 1200);
        CHECK(session.scans[1].scan.scanTime == std::nullopt);
        REQUIRE(session.scans[1].scan.contacts.size() == 2);
        // Contacts keep the order they were written in, and a lift is kept as a contact whose tip
        // is false, with its last position.
        const TouchContact& up = session.scans[1].scan.contacts[0];
        CHECK((up.id == 3 && !up.tip && up.x == 1010 && up.y == 5005));
    }
}

TEST_CASE("the touch test's line gives the device information and the steps with their guides") {
    // The second step leaves out "fingers" and carries a key named "later": the first has to
    // default to 1 and the second must not cause a refusal.
    const std::string line =
        R"({"quenrick_touch_test": 1, "device_info": ["3", "1", "120", "68", "1", "1", "12", "2024-05-01", "x"],)"
        R"( "steps": [{"step": "hold", "from_ms": 100, "to_ms": 2100, "fingers": 1, "guide": [[16383, 16383]]},)"
        R"( {"step": "line", "from_ms": 3000, "to_ms": 5000, "guide": [[0, 0], [32767, 32767]], "later": 1}]})";
    // The raw string has no line feed of its own, so one is added before the scan.
    const LoadedSession loaded = LoadTouchSession(kHeader + line + "\n" + kScan);
    REQUIRE_MESSAGE(loaded.session, loaded.error);
    const TouchSession& session = *loaded.session;
    REQUIRE(session.deviceInfo);
    CHECK((*session.deviceInfo)[2] == "120");
    REQUIRE(session.steps.size() == 2);
    CHECK(session.steps[0].kind == StepMark::Kind::Hold);
    CHECK(session.steps[0].fromMs == 100);
    CHECK(session.steps[0].toMs == 2100);
    CHECK(session.steps[1].kind == StepMark::Kind::Line);
    CHECK(session.steps[1].fingers == 1);
    REQUIRE(session.steps[1].guide.size() == 2);
    CHECK(session.steps[1].guide[1].x == 32767);
    CHECK(session.scans.size() == 1);
}

TEST_CASE("garbage is refused with its line and what is wrong") {
    struct Case {
        std::string text;
        std::string error;
    };
    // The start of a scan line, up to its open list of contacts; a case closes it with a faulty
    // contact and "]}".
    const std::string scan = R"({"time_ms": 5, "scan_time": null, "count": 1, "contacts": [)";
    const std::vector<Case> cases = {
        {"", "empty: no header of `quenrick-cli touches --json`"},
        {"\n\n", "empty: no header of `quenrick-cli touches --json`"},
        {"{\"quenrick_touches\": 1,", "line 1: not JSON"},
        {"[1, 2]\n", "line 1: not a header of `quenrick-cli touches --json`"},
        {kScan, "line 1: not a header of `quenrick-cli touches --json`"},
        {R"({"quenrick_touches": 1, "vendor_id": "1FF7", "product_id": 3072})",
         "line 1: vendor_id and product_id must be four hexadecimal digits"},
        {R"({"quenrick_touches": 1, "vendor_id": "1FF7", "product_id": "0C30", "max_contacts": 100000})",
         "line 1: max_contacts must be 1 to 256"},
        {R"({"quenrick_touches": 1, "vendor_id": "1FF7", "product_id": "0C30", "max_contacts": 10, "x_max": 0,)"
         R"( "y_max": 5})",
         "line 1: x_max and y_max must be 1 to 65535"},
        {R"({"quenrick_touches": 1, "vendor_id": "1FF7", "product_id": "0C30", "max_contacts": 10, "x_max": 9,)"
         R"( "y_max": 9, "width_mm": -4, "height_mm": null})",
         "line 1: width_mm and height_mm must be positive lengths or both null"},
        {kHeader + "\n\"text\"", "line 3: a line must be a JSON object"},
        {kHeader + R"({"time_ms": -1, "contacts": []})", "line 2: time_ms must be a count of milliseconds"},
        {kHeader + R"({"time_ms": 1})", "line 2: a scan needs its contacts"},
        {kHeader + scan + R"({"id": 1, "x": 1, "y": 2}]})", "line 2: a contact needs id, tip, x and y"},
        {kHeader + scan + R"(7]})", "line 2: a contact must be an object"},
        {kHeader + kScan + TouchScanJson(100, TouchScan{}), "line 3: time_ms goes back"},
        {kHeader + R"({"quenrick_touch_test": 1, "device_info": ["1"]})",
         "line 2: device_info must be the 9 information fields"},
        {kHeader + R"({"quenrick_touch_test": 1, "steps": [{"step": "dance", "from_ms": 1, "to_ms": 2}]})",
         "line 2: a step is cover, hold, line or fingers"},
        {kHeader + R"({"quenrick_touch_test": 1, "steps": [{"step": "hold", "from_ms": 9, "to_ms": 2}]})",
         "line 2: a step needs from_ms and to_ms, in order"},
        {kHeader + R"({"quenrick_touch_test": 1, "steps": [{"step": "hold", "from_ms": 1, "to_ms": 2,)"
                   R"( "guide": [[1, "2"]]}]})",
         "line 2: a guide's point is [x, y]"},
        {kHeader + R"({"quenrick_touch_test": 0})", "line 2: the touch test's line has no version"},
        {kHeader + std::string(kLongestSessionLine + 1, '{'), "line 2: longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.text);
        CHECK(Error(c.text) == c.error);
    }
}

TEST_CASE("a scan of more contacts than any frame tracks is refused before it is kept") {
    std::string contacts;
    // The loop includes the limit itself: with 256 allowed, i runs from 0 to 256 and writes 257
    // contacts. They all share id 1, and the refusal still has to name the number of contacts.
    for (int i = 0; i <= kMostContactsInAScan; ++i)
        contacts += std::string(i == 0 ? "" : ", ") + R"({"id": 1, "tip": true, "x": 1, "y": 1})";
    CHECK(Error(kHeader + R"({"time_ms": 1, "contacts": [)" + contacts + "]}") ==
          "line 2: a scan holds more than 256 contacts");
}
