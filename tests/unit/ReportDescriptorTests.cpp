// The report descriptor parser on real descriptors and on the items they may hold: which top-level
// collections a node holds, and how long each feature report is.
#include "DevicePrinting.h"
#include "Discovery.h"
#include "FrameReportDescriptor.h"
#include "ReportDescriptor.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// Takes two hex digits at every third position, so exactly one character must stand between two
// bytes: "06 00" gives two bytes, read at positions 0 and 3. Parts joined without that space would
// shift everything after the joint, which is why the cases below add " " between them. Upper and
// lower case digits both work, as the tables need.
std::vector<uint8_t> Hex(const std::string& text) {
    std::vector<uint8_t> bytes;
    // The sum stands on the left because the size is unsigned: `text.size() - 1` would wrap around
    // to a huge limit for an empty text. As written, an empty text gives no bytes, and a lone
    // digit at the end is left out.
    for (size_t i = 0; i + 1 < text.size(); i += 3)
        bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The reverse of the function above, with the same single space between bytes, so bytes turned
// into text and back come out unchanged. The first test needs it because the frame's descriptor
// comes as bytes while its table holds text.
std::string Hex(const std::vector<uint8_t>& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Only the first byte finds `text` still empty and so gets no space before it. The sum has to
    // start with a std::string for the + to append characters. For A1, the high half 10 picks 'A'
    // and the low half 1 picks '1'.
    for (uint8_t b : bytes) text += std::string(text.empty() ? "" : " ") + digits[b >> 4] + digits[b & 0xF];
    return text;
}

// The type is the data byte of a Collection item: A1 01 opens an application collection, A1 02 a
// logical one. An A0 item has no data byte, and the table below expects type 0 for it.
constexpr uint8_t kApplication = 0x01;
constexpr uint8_t kLogical = 0x02;

// Builds an expected collection. Each entry of `features` is a report id and a length in bytes
// that includes the byte of the report id itself: seven data bytes are written as 8, even in a
// descriptor that uses no report ids, where the id is 0.
HidCollection Collection(uint16_t page, uint16_t usage, std::vector<HidFeatureReport> features = {},
                         uint8_t type = kApplication) {
    return HidCollection{HidUsage{page, usage}, type, std::move(features)};
}

// The frame's own descriptor (FrameReportDescriptor), with its vendor collection written out so that
// the cases below can change it.
const std::string kFrameMouse = "05 01 09 02 A1 01 85 01 09 01 A1 00 05 09 19 01 29 02 15 00 25 01 95 02 75 01 81 02 "
                                "95 06 81 03 05 01 09 30 09 31 15 81 25 7F 75 08 95 02 81 06 C0 C0";
// Ends with the touch screen's outer collection still open: the C0 in it closes only the inner A1
// 02. Whoever uses it must add the missing C0, either at once, which makes what follows top-level,
// or after the vendor collection, which nests that inside the touch screen.
const std::string kFrameTouchOpen = "05 0D 09 04 A1 01 85 02 09 22 A1 02 09 42 15 00 25 01 75 01 95 01 81 02 95 07 "
                                    "81 03 09 51 25 7F 75 08 95 01 81 02 05 01 09 30 09 31 26 FF 7F 75 10 95 02 81 "
                                    "02 C0 05 0D 09 54 25 7F 75 08 95 01 81 02";
// Starts at the Collection item, without the usage page and usage before it, so that a case can
// put other items there: usage 0, a four-byte usage, or a page set after the usage. It closes its
// own collection, so it can stand at depth 0 or inside another.
const std::string kVendorBody = "A1 01 85 10 09 01 15 00 26 FF 00 75 08 95 17 B1 02 C0";
// Built from kVendorBody when the program starts. Within one source file such constants are
// initialized from top to bottom, so this line must stay below the one it reads.
const std::string kVendor = "06 00 FF 09 01 " + kVendorBody;

// The two collections as the text constants above declare them, with no feature report. The touch
// screen of FrameReportDescriptor() does have one, report 3, so the first case below spells its
// collection out instead of using kTouchScreen.
const HidCollection kMouse = Collection(0x0001, 0x0002);
const HidCollection kTouchScreen = Collection(0x000D, 0x0004);
// The 24 follows from kVendorBody: 75 08 sets 8 bits per field and 95 17 sets 23 fields, which
// makes 23 bytes, and the report id adds one. A change to either item there changes this number
// too.
const HidCollection kFrameVendor = Collection(0xFF00, 0x0001, {{0x10, 24}});

}  // namespace

TEST_CASE("real and constructed descriptors: their top-level collections and feature report lengths") {
    // `collections` lists what is expected in the order of the descriptor, since comparing two
    // vectors depends on order. The feature reports inside a collection also stand in the order in
    // which they first appear, not by number: the pen collection of the digitizer has 0C before
    // 0B.
    struct Case {
        std::string origin;
        std::string hex;
        std::vector<HidCollection> collections;
    };
    // How the lengths of some rows come about. Nested Push and Pop: two items of 2 bytes, one of
    // 23 and the id byte give 28. Items of one report: 3 + 5 + 16 bits are 3 bytes, 4 with the id,
    // while the 3 bits of report 12 round up to 1 byte, so 2. Shared report id: 8 + 15 + 1 is 24,
    // and both collections list that sum. Longest report: 12288 + 4095 + 1 is 16384. In the nested
    // vendor case, report 10 counts for the outermost collection, the touch screen.
    const std::vector<Case> cases{
        {"the frame's layout: a mouse, a multitouch screen with its Contact Count Maximum in report 3, and the "
         "vendor collection FF00/0001 with report 10",
         Hex(FrameReportDescriptor()),
         {kMouse, Collection(0x000D, 0x0004, {{0x03, 2}}), kFrameVendor}},
        {"an infrared touch frame, from the published HID recordings of the Linux kernel's self-tests: a vendor "
         "usage FF00/0001 as a feature item inside its pen collection is no collection; report 10 is the mouse's "
         "input",
         "05 01 09 02 a1 01 85 10 09 01 a1 00 05 09 19 01 29 02 15 00 25 01 95 02 75 01 81 02 95 06 81 03 05 01 09 "
         "30 09 31 15 00 26 ff 7f 75 10 95 02 81 02 c0 c0 05 0d 09 04 a1 01 85 30 09 22 a1 02 09 42 15 00 25 01 75 "
         "01 95 01 81 02 09 32 81 02 09 47 81 02 95 05 81 03 09 51 75 08 95 01 81 02 05 01 09 30 26 ff 7f 55 0f 65 "
         "11 35 00 46 51 02 75 10 95 01 81 02 09 31 35 00 46 73 01 81 02 c0 a1 02 05 0d 09 42 15 00 25 01 75 01 95 "
         "01 81 02 09 32 81 02 09 47 81 02 95 05 81 03 09 51 75 08 95 01 81 02 05 01 09 30 26 ff 7f 55 0f 65 11 35 "
         "00 46 51 02 75 10 95 01 81 02 09 31 35 00 46 73 01 81 02 c0 05 0d 09 54 15 00 26 02 00 75 08 95 01 81 02 "
         "85 03 09 55 15 00 26 ff 00 75 08 95 01 b1 02 c0 05 0d 09 0e a1 01 85 02 09 52 09 53 15 00 26 ff 00 75 08 "
         "95 02 b1 02 c0 05 0d 09 02 a1 01 85 20 09 20 a1 00 09 42 15 00 25 01 75 01 95 01 81 02 95 07 81 03 05 01 "
         "09 30 26 ff 7f 55 0f 65 11 35 00 46 51 02 75 10 95 01 81 02 09 31 35 00 46 73 01 81 02 85 01 06 00 ff 09 "
         "01 75 08 95 01 b1 02 c0 c0",
         {kMouse, Collection(0x000D, 0x0004, {{0x03, 2}}), Collection(0x000D, 0x000E, {{0x02, 3}}),
          Collection(0x000D, 0x0002, {{0x01, 2}})}},
        {"a capacitive touch screen from the same recordings: its vendor collection FF00/0001 has input and output "
         "reports but no feature report; Push and Pop inside its pen collection",
         "05 0d 09 04 a1 01 85 04 09 22 a1 00 09 42 15 00 25 01 75 01 95 01 81 02 09 32 15 00 25 01 81 02 09 51 75 "
         "05 95 01 16 00 00 26 10 00 81 02 09 47 75 01 95 01 15 00 25 01 81 02 05 01 09 30 75 10 95 01 55 0d 65 33 "
         "35 00 46 34 49 26 ff 7f 81 02 09 31 75 10 95 01 55 0d 65 33 35 00 46 37 29 26 ff 7f 81 02 05 0d 09 55 25 "
         "08 75 08 95 01 b1 02 c0 c0 05 01 09 01 a1 01 85 01 09 01 a1 00 05 09 19 01 29 02 15 00 25 01 95 02 75 01 "
         "81 02 95 01 75 06 81 01 05 01 09 30 09 31 16 00 00 26 ff 0f 36 00 00 46 ff 0f 66 00 00 75 10 95 02 81 02 "
         "c0 c0 06 00 ff 09 01 a1 01 09 01 15 00 26 ff 00 85 03 75 08 95 3f 81 02 06 00 ff 09 01 15 00 26 ff 00 75 "
         "08 95 3f 91 02 c0 05 0d 09 04 a1 01 85 02 09 20 a1 00 09 42 09 32 15 00 25 01 95 02 75 01 81 02 95 06 75 "
         "01 81 03 05 01 09 30 75 10 95 01 a4 55 0d 65 33 36 00 00 46 34 49 16 00 00 26 ff 0f 81 02 09 31 16 00 00 "
         "26 ff 0f 36 00 00 46 37 29 81 02 b4 c0 c0 05 0d 09 0e a1 01 85 05 09 22 a1 00 09 52 09 53 15 00 25 0a 75 "
         "08 95 02 b1 02 c0 c0",
         {Collection(0x000D, 0x0004, {{0x04, 2}}), Collection(0x0001, 0x0001), Collection(0xFF00, 0x0001),
          Collection(0x000D, 0x0004), Collection(0x000D, 0x000E, {{0x05, 3}})}},
        {"a pen and touch digitizer from the same recordings: global items before its first collection, a vendor "
         "collection of page FF0B with feature reports of up to 511 bytes, two-byte counts, a four-byte maximum",
         "75 08 15 00 26 ff 00 06 0b ff 09 0b a1 01 95 0f 09 29 85 29 b1 02 95 1f 09 2a 85 2a b1 02 95 3e 09 2b 85 "
         "2b b1 02 95 fe 09 2c 85 2c b1 02 96 fe 01 09 2d 85 2d b1 02 95 02 09 48 85 48 b1 02 95 0f 09 2e 85 2e 81 "
         "02 95 1f 09 2f 85 2f 81 02 95 3e 09 30 85 30 81 02 95 fe 09 31 85 31 81 02 96 fe 01 09 32 85 32 81 02 75 "
         "08 96 fe 0f 09 35 85 35 81 02 c0 05 0d 09 02 a1 01 85 01 09 20 35 00 a1 00 09 32 09 42 09 44 09 3c 09 45 "
         "15 00 25 01 75 01 95 05 81 02 95 03 81 03 05 01 09 30 75 10 95 01 a4 55 0e 65 11 46 15 0a 26 80 25 81 02 "
         "09 31 46 b4 05 26 20 1c 81 02 b4 05 0d 09 30 26 00 01 81 02 06 00 ff 09 01 81 02 c0 85 0c 06 00 ff 09 0c "
         "75 08 95 06 26 ff 00 b1 02 85 0b 09 0b 95 02 b1 02 85 11 09 11 b1 02 85 15 09 15 95 05 b1 02 85 18 09 18 "
         "95 0c b1 02 c0 05 0d 09 04 a1 01 85 03 06 00 ff 09 01 75 10 95 01 15 00 27 ff ff 00 00 81 02 05 0d 09 22 "
         "a1 02 09 42 15 00 25 01 75 01 95 01 81 02 95 01 81 03 09 47 81 02 95 05 81 03 75 10 09 51 27 ff ff 00 00 "
         "95 01 81 02 05 01 09 30 75 10 95 02 a4 55 0e 65 11 46 15 0a 26 80 25 81 02 09 31 46 b4 05 26 20 1c 81 02 "
         "05 0d 09 48 95 01 26 80 25 81 02 09 49 26 20 1c 81 02 b4 06 00 ff 09 02 75 08 95 04 15 00 26 ff 00 81 02 "
         "c0 05 0d 09 22 a1 02 09 42 15 00 25 01 75 01 95 01 81 02 95 01 81 03 09 47 81 02 95 05 81 03 75 10 09 51 "
         "27 ff ff 00 00 95 01 81 02 05 01 09 30 75 10 95 02 a4 55 0e 65 11 46 15 0a 26 80 25 81 02 09 31 46 b4 05 "
         "26 20 1c 81 02 05 0d 09 48 95 01 26 80 25 81 02 09 49 26 20 1c 81 02 b4 06 00 ff 09 02 75 08 95 04 15 00 "
         "26 ff 00 81 02 c0 05 0d 09 54 95 01 75 08 81 02 09 56 75 20 95 01 27 ff ff ff 0f 81 02 85 04 09 55 75 08 "
         "95 01 25 0b b1 02 85 0a 06 00 ff 09 03 15 00 b1 02 85 1b 06 00 ff 09 c5 15 00 26 ff 00 75 08 96 00 01 b1 "
         "02 c0 05 01 09 02 a1 01 85 02 09 01 a1 00 05 09 19 01 29 02 15 00 25 01 75 01 95 02 81 02 95 06 81 03 05 "
         "01 09 30 09 31 15 81 25 7f 75 08 95 02 81 06 c0 c0",
         {Collection(0xFF0B, 0x000B, {{0x29, 16}, {0x2A, 32}, {0x2B, 63}, {0x2C, 255}, {0x2D, 511}, {0x48, 3}}),
          Collection(0x000D, 0x0002, {{0x0C, 7}, {0x0B, 3}, {0x11, 3}, {0x15, 6}, {0x18, 13}}),
          Collection(0x000D, 0x0004, {{0x04, 2}, {0x0A, 2}, {0x1B, 257}}), kMouse}},
        {"a keyboard's interface, from a published device listing: a top-level FF00/0001 collection with a "
         "feature report of its own (report 5), as another vendor's device has it",
         "05 01 09 80 A1 01 85 01 19 81 29 83 15 00 25 01 75 01 95 03 81 02 95 05 81 01 C0 05 0C 09 01 A1 01 85 02 "
         "19 00 2A 3C 02 15 00 26 3C 02 75 10 95 01 81 00 C0 06 00 FF 09 01 A1 01 85 05 19 01 29 02 15 00 26 FF 00 "
         "75 08 95 05 B1 02 C0 05 01 09 06 A1 01 85 06 05 07 19 E0 29 E7 15 00 25 01 75 01 95 08 81 02 05 07 19 00 "
         "29 9F 15 00 25 01 75 01 95 A0 81 02 C0",
         {Collection(0x0001, 0x0080), Collection(0x000C, 0x0001), Collection(0xFF00, 0x0001, {{0x05, 6}}),
          Collection(0x0001, 0x0006)}},
        // Constructed from the frame's descriptor:
        {"negative: the vendor collection nested inside the touch screen's collection",
         kFrameMouse + " " + kFrameTouchOpen + " " + kVendor + " C0",
         {kMouse, Collection(0x000D, 0x0004, {{0x10, 24}})}},
        {"negative: FF00 with usage 0",
         kFrameMouse + " " + kFrameTouchOpen + " C0 06 00 FF 09 00 " + kVendorBody,
         {kMouse, kTouchScreen, Collection(0xFF00, 0x0000, {{0x10, 24}})}},
        {"negative: the vendor collection declaring no feature report",
         "06 00 FF 09 01 A1 01 85 10 09 01 75 08 95 17 81 02 C0",
         {Collection(0xFF00, 0x0001)}},
        {"a four-byte usage carries its own page, whatever page is in effect",
         "05 0D 0B 01 00 00 FF " + kVendorBody,
         {kFrameVendor}},
        {"a short usage takes the page in effect at its main item, even one set after it",
         "09 01 06 00 FF " + kVendorBody,
         {kFrameVendor}},
        {"a collection without a usage: usage 0 of the page in effect; Usage Minimum when there is no Usage",
         "05 0D A1 01 C0 06 00 FF 19 01 29 03 A1 01 C0",
         {Collection(0x000D, 0x0000), Collection(0xFF00, 0x0001)}},
        {"long items are skipped, before and inside a collection",
         "FE 03 A0 11 22 33 06 00 FF 09 01 A1 01 FE 00 01 85 10 09 01 75 08 95 17 B1 02 C0",
         {kFrameVendor}},
        {"Push and Pop: the report size and count popped are those of the Push",
         "06 00 FF 09 01 A1 01 85 10 75 08 95 17 A4 75 10 95 01 B4 B1 02 C0",
         {kFrameVendor}},
        // Two items after the first Pop and one after the second, so that restoring the states in the
        // wrong order also gives another length.
        {"two nested Push and Pop pairs: each Pop restores the newest state saved (2 bytes twice, then 23)",
         "06 00 FF 09 01 A1 01 85 10 75 08 95 17 A4 75 10 95 01 A4 75 20 95 02 B4 B1 02 B1 02 B4 B1 02 C0",
         {Collection(0xFF00, 0x0001, {{0x10, 28}})}},
        {"a Usage after a Usage Minimum and Maximum does not win over the range, as on Linux",
         "06 00 FF 19 01 29 03 09 05 A1 01 C0",
         {Collection(0xFF00, 0x0001)}},
        {"a report id used in two top-level collections is one report, as on Linux: 8 and 15 bytes",
         "06 00 FF 09 01 A1 01 85 10 75 08 95 08 B1 02 C0 06 00 FF 09 02 A1 01 85 10 75 08 95 0F B1 02 C0",
         {Collection(0xFF00, 0x0001, {{0x10, 24}}), Collection(0xFF00, 0x0002, {{0x10, 24}})}},
        {"a report of exactly 16 KiB, the longest Linux accepts",
         "06 00 FF 09 01 A1 01 85 10 75 08 96 00 30 B1 02 96 FF 0F B1 02 C0",
         {Collection(0xFF00, 0x0001, {{0x10, 16384}})}},
        {"the feature items of one report add up, rounded up to whole bytes; each report id counts for itself",
         "06 00 FF 09 01 A1 01 85 10 75 01 95 03 B1 02 85 11 75 08 95 02 B1 02 85 10 75 05 95 01 B1 03 75 08 95 "
         "02 B1 02 85 12 75 01 95 03 B1 02 C0",
         {Collection(0xFF00, 0x0001, {{0x10, 4}, {0x11, 3}, {0x12, 2}})}},
        {"collections of any type count at depth 0; items without data bytes",
         "05 0D 09 04 A1 02 C0 09 05 A0 C0",
         {Collection(0x000D, 0x0004, {}, kLogical), Collection(0x000D, 0x0005, {}, 0x00)}},
        {"a descriptor without report ids: the length still counts the report id's byte",
         "06 00 FF 09 01 A1 01 75 08 95 07 B1 02 C0",
         {Collection(0xFF00, 0x0001, {{0x00, 8}})}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        // Puts the row's description into the message of a failed check, since the line number is
        // the same for every row.
        CAPTURE(c.origin);
        const ReportDescriptor parsed = ParseReportDescriptor(Hex(c.hex));
        // Compared with "" instead of asked whether it is empty, so that a failure prints the
        // parser's error text. As a CHECK it lets the next line run as well, which shows what was
        // found besides the error.
        CHECK(parsed.error == "");
        CHECK(parsed.topLevelCollections == c.collections);
    }
}

// Works on the parser's result alone, without a device. The choice goes by usage first and by
// position only when no collection has the wanted usage.
TEST_CASE("the node discovery takes for the frame: a top-level FF00/0001 collection, or else its first") {
    // The vendor collection stands last, so a choice that merely took the first entry would give
    // the mouse and fail.
    const std::vector<HidCollection> frame{kMouse, kTouchScreen, kFrameVendor};
    const HidCollection* chosen = CollectionForDiscovery(frame);
    // Must be a REQUIRE: it ends the test on a null pointer, where a CHECK would go on to the
    // lines below that dereference it.
    REQUIRE(chosen);
    CHECK(*chosen == kFrameVendor);
    CHECK(chosen->FeatureReportLength(0x10) == 24);
    // A report the collection does not declare gives no value at all, which a caller can tell
    // apart from a length of 0.
    CHECK(chosen->FeatureReportLength(0x11) == std::nullopt);

    // Here the vendor collection lies inside the touch screen's, closed by the added C0, so only
    // the mouse and the touch screen are top-level. Neither is FF00/0001, and the choice falls
    // back to the first, the mouse.
    const std::vector<HidCollection> nested =
        ParseReportDescriptor(Hex(kFrameMouse + " " + kFrameTouchOpen + " " + kVendor + " C0")).topLevelCollections;
    REQUIRE(CollectionForDiscovery(nested));
    CHECK(CollectionForDiscovery(nested)->usage == kMouse.usage);
    // With no collections there is no first one to fall back to, so the result is null and callers
    // have to test for it.
    CHECK(CollectionForDiscovery({}) == nullptr);
}

TEST_CASE("descriptors at fault: an error naming the item, and no collections") {
    // `error` is the whole text, so a change of wording in the parser has to be made here too. Its
    // numbers are decimal: report 10 of the descriptor appears as "report 16". The position is
    // that of the item's first byte, counted from 0, except for a collection left open, where it
    // is the descriptor's length.
    struct Case {
        std::string fault;
        std::string hex;
        std::string error;
    };
    // The limits are tested one step beyond: 76 01 01 is a size of 257, 96 01 30 a count of 12289,
    // and 12288 + 4096 data bytes with the id byte make 16385. That last error is reported at byte
    // 19, the second feature item, which crosses the limit, not at the first. The input row shows
    // that the limit holds for input reports as well, although no length of theirs is returned:
    // 12288 bytes still fit, the second 12288 do not.
    const Case cases[] = {
        {"a two-byte usage page cut after one byte", "06 00", "truncated item at byte 0"},
        {"a four-byte usage cut", "06 00 FF 0B 01 00 00", "truncated item at byte 3"},
        {"a long item's header cut", "06 00 FF FE 05", "truncated long item at byte 3"},
        {"a long item's data cut", "FE 05 00 11 22 33 44", "truncated long item at byte 0"},
        {"a collection left open", "06 00 FF 09 01 A1 01 85 10", "a collection is not closed at the end at byte 9"},
        {"End Collection without a Collection", "A1 01 C0 C0", "End Collection without a Collection at byte 3"},
        {"Pop without a Push", "A4 B4 B4", "Pop without a Push at byte 2"},
        {"report id 0", "85 00", "Report ID 0 at byte 0"},
        {"report size beyond Linux's limit", "76 01 01", "Report Size above 256 at byte 0"},
        {"report count beyond Linux's limit", "96 01 30", "Report Count above 12288 at byte 0"},
        {"a feature report one byte longer than Linux's 16 KiB",
         "06 00 FF 09 01 A1 01 85 10 75 08 96 00 30 B1 02 96 00 10 B1 02 C0",
         "report 16 longer than 16384 bytes at byte 19"},
        {"one feature item of 256 x 12288 bits, 384 KiB", "06 00 FF 09 01 A1 01 85 10 76 00 01 96 00 30 B1 02 C0",
         "report 16 longer than 16384 bytes at byte 15"},
        {"an input report beyond 16 KiB outside every collection", "75 08 96 00 30 81 02 81 02",
         "report 0 longer than 16384 bytes at byte 7"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.fault);
        const ReportDescriptor parsed = ParseReportDescriptor(Hex(c.hex));
        CHECK(parsed.error == c.error);
        // An error discards collections that were already complete: in "A1 01 C0 C0" the first C0
        // closes one properly, yet none may be returned because of the second.
        CHECK(parsed.topLevelCollections.empty());
    }
}

// Which cuts must give an error is left open. The test only demands that a result is one or the
// other: an error with nothing else, or collections that agree with those of the whole descriptor.
TEST_CASE("every cut of the frame's descriptor: an error, or the collections closed before the cut") {
    const std::vector<uint8_t> whole = FrameReportDescriptor();
    // The reference comes from the parser itself, so this test shows agreement only. That the
    // collections of the whole descriptor are right is checked by the first row of the first
    // table.
    const std::vector<HidCollection> all = ParseReportDescriptor(whole).topLevelCollections;
    // Starts at 0, the empty descriptor, and stops one byte short of the whole, so every round
    // lacks at least the last byte.
    for (size_t length = 0; length < whole.size(); ++length) {
        CAPTURE(length);
        // A copy of exactly `length` bytes: under AddressSanitizer a read past it is caught.
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        const ReportDescriptor parsed = ParseReportDescriptor(cut);
        if (!parsed.error.empty()) {
            CHECK(parsed.topLevelCollections.empty());
            continue;
        }
        // Must come before the comparison and must end the test on failure: std::equal with three
        // iterators reads as many elements from `all` as were parsed, and would run past its end
        // if there were more of them. It is strictly less because the cut takes away the end of
        // the last collection.
        REQUIRE(parsed.topLevelCollections.size() < all.size());
        CHECK(std::equal(parsed.topLevelCollections.begin(), parsed.topLevelCollections.end(), all.begin()));
    }
}
