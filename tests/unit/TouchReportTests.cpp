// The touch screen collection read from descriptors, and input reports put together into scans: both
// ways frames send several fingers, and what a device's garbage turns into.
#include "TouchLayout.h"
#include "TouchScans.h"

#include <cstdio>
#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A short item with the smallest data that holds the value.
Bytes Item(uint8_t prefix, int64_t value) {
    // The low two bits of a short item's prefix tell its data size: 1 for one byte, 2 for two. The
    // one-byte range stops at 127, so 255 takes two bytes and cannot be read back as -1.
    if (value >= -128 && value <= 127) return {static_cast<uint8_t>(prefix | 1), static_cast<uint8_t>(value)};
    if (value >= -32768 && value <= 65535)
        return {static_cast<uint8_t>(prefix | 2), static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    // Size code 3 stands for four bytes, not three. The bytes go lowest first, as in the two-byte
    // form.
    return {static_cast<uint8_t>(prefix | 3), static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

namespace prefix {
// The prefixes have their two size bits clear, because `Item` fills them in from the value.
constexpr uint8_t kUsagePage = 0x04, kUsage = 0x08, kCollection = 0xA0, kReportId = 0x84;
constexpr uint8_t kLogicalMinimum = 0x14, kLogicalMaximum = 0x24, kPhysicalMaximum = 0x44;
constexpr uint8_t kUnitExponent = 0x54, kUnit = 0x64, kReportSize = 0x74, kReportCount = 0x94;
constexpr uint8_t kInput = 0x80, kFeature = 0xB0, kPush = 0xA4, kPop = 0xB4;
}  // namespace prefix
// Written out by hand, since `Item` puts at least one data byte after a prefix and this item has
// none.
const Bytes kEndCollection{0xC0};
// Bit 1 makes the field a variable one, with a value for each usage; bit 0 makes it constant,
// which is how padding is marked.
constexpr int64_t kData = 0x02, kPadding = 0x03;
constexpr int64_t kApplication = 1, kLogical = 2;
constexpr uint8_t kTouchReportId = 5, kMaximumReportId = 6;
constexpr int64_t kLargestId = 15;
constexpr int64_t kLargestXY = 4095;

struct Unit {
    int64_t code;  // the Unit item: 0x11 centimetres, 0x13 inches
    // The power of ten by which the physical values are multiplied: 4064 with -2 is 40.64.
    int64_t exponent;
    // The physical maximums that stand for the logical maximum of each axis. The descriptor states
    // no physical minimum.
    int64_t physicalX, physicalY;
};
constexpr Unit kCentimetres{0x11, -2, 4064, 2540};  // 40.64 cm by 25.40 cm
constexpr Unit kInches{0x13, -3, 16000, 10000};     // 16.000 in by 10.000 in: the same frame

// A touch screen with `slots` finger collections per report (tip, confidence, id 0..15, X and Y 0..4095
// over the unit's extent), then Scan Time and Contact Count, and Contact Count Maximum as report 6.
Bytes ScreenDescriptor(int slots, Unit unit = kCentimetres) {
    using namespace prefix;
    // Usage page 0x0D with usage 0x04 is the digitizer page's touch screen. The report id comes
    // before any field, so the fields below belong to that report and its first byte is the id.
    Bytes d = Join(
        {Item(kUsagePage, 0x0D), Item(kUsage, 0x04), Item(kCollection, kApplication), Item(kReportId, kTouchReportId)});
    // Each slot takes six bytes: tip and confidence in a bit each with six bits of padding, a byte
    // of id, then two bytes each for X and Y. Push and Pop keep the axes' unit, exponent, physical
    // and logical maximums and usage page from reaching the next slot or the fields after the
    // last. The exponent is a signed four-bit number, so -2 is sent as 0x0E and -3 as 0x0D.
    for (int i = 0; i < slots; ++i)
        d = Join({d,
                  Item(kUsage, 0x22),
                  Item(kCollection, kLogical),
                  Item(kUsagePage, 0x0D),
                  Item(kLogicalMinimum, 0),
                  Item(kLogicalMaximum, 1),
                  Item(kReportSize, 1),
                  Item(kReportCount, 1),
                  Item(kUsage, 0x42),
                  Item(kInput, kData),
                  Item(kUsage, 0x47),
                  Item(kInput, kData),
                  Item(kReportCount, 6),
                  Item(kInput, kPadding),
                  Item(kReportSize, 8),
                  Item(kReportCount, 1),
                  Item(kLogicalMaximum, kLargestId),
                  Item(kUsage, 0x51),
                  Item(kInput, kData),
                  Item(kPush, 0),
                  Item(kUsagePage, 0x01),
                  Item(kLogicalMaximum, kLargestXY),
                  Item(kReportSize, 16),
                  Item(kUnit, unit.code),
                  Item(kUnitExponent, unit.exponent & 0xF),
                  Item(kUsage, 0x30),
                  Item(kPhysicalMaximum, unit.physicalX),
                  Item(kInput, kData),
                  Item(kUsage, 0x31),
                  Item(kPhysicalMaximum, unit.physicalY),
                  Item(kInput, kData),
                  Item(kPop, 0),
                  kEndCollection});
    // The logical minimum of 0 set in the slots still holds here, since global items last until
    // they are changed. In the same way the feature field of report 6 takes its eight bits, count
    // of one and maximum of 127 from the Contact Count before it. The last item closes the
    // application collection.
    return Join({d, Item(kUsagePage, 0x0D), Item(kLogicalMaximum, 65535), Item(kReportSize, 16), Item(kReportCount, 1),
                 Item(kUsage, 0x56), Item(kInput, kData), Item(kLogicalMaximum, 127), Item(kReportSize, 8),
                 Item(kUsage, 0x54), Item(kInput, kData), Item(kReportId, kMaximumReportId), Item(kUsage, 0x55),
                 Item(kFeature, kData), kEndCollection});
}

// The values a slot is to carry, not limited to what the descriptor allows, so a test can send an
// id outside its range.
struct Finger {
    int64_t id;
    bool tip;
    int64_t x, y;
};

// A report of ScreenDescriptor(slots): the fingers fill the first slots, the rest hold leftovers.
Bytes TouchReport(int slots, int64_t count, std::vector<Finger> fingers, int64_t scanTime = 0) {
    // The report starts with its id byte, then the slots, the scan time and the count, in the
    // descriptor's order; a change to one must be made in the other. Fingers beyond `slots` are
    // left out, so the caller must spread them over several reports.
    Bytes r{kTouchReportId};
    for (int i = 0; i < slots; ++i) {
        // The leftover is a finger that is down, with an id inside the valid range. A reader that
        // took a spare slot for a contact would therefore show it as 9+(77,77) instead of passing
        // over it unseen.
        const Finger f = i < static_cast<int>(fingers.size()) ? fingers[i] : Finger{9, true, 77, 77};
        // Bit 0 is the tip and bit 1 the confidence, so a lifted finger is 0x02: still a confident
        // contact, only no longer touching.
        r.insert(r.end(),
                 {static_cast<uint8_t>(f.tip ? 0x03 : 0x02), static_cast<uint8_t>(f.id), static_cast<uint8_t>(f.x),
                  static_cast<uint8_t>(f.x >> 8), static_cast<uint8_t>(f.y), static_cast<uint8_t>(f.y >> 8)});
    }
    // The count is cut to one byte, which still holds 128, one more than the descriptor's logical
    // maximum.
    r.insert(r.end(),
             {static_cast<uint8_t>(scanTime), static_cast<uint8_t>(scanTime >> 8), static_cast<uint8_t>(count)});
    return r;
}

// Shortens a report from its end, leaving the id byte in place so that it still counts as the
// touch screen's.
Bytes Cut(Bytes report, size_t length) {
    report.resize(length);
    return report;
}

// "t=<scan time> <id><+ down, - up>(x,y) ..." per scan, "! <diagnostic>" per diagnostic, a line each.
std::string Feed(TouchReportReader& reader, const std::vector<Bytes>& reports) {
    // All reports go through one reader in order, since a scan can begin in one report and end in
    // another. The result is text so that a whole run can be compared at once, order included.
    std::string seen;
    for (const Bytes& report : reports) {
        const TouchReportOutcome outcome = reader.Take(report);
        // The diagnostic comes before the scan because one report can yield both: it ends an
        // unfinished scan, which is dropped, and completes its own.
        if (!outcome.diagnostic.empty()) seen += "! " + outcome.diagnostic + "\n";
        // A report that only adds to a scan not yet complete has neither a scan nor a diagnostic,
        // and leaves no line.
        if (!outcome.scan) continue;
        // A missing scan time shows as -1, which no report can send, as the field is unsigned.
        std::string line = "t=" + std::to_string(outcome.scan->scanTime.value_or(-1));
        for (const TouchContact& c : outcome.scan->contacts)
            line += " " + std::to_string(c.id) + (c.tip ? "+" : "-") + "(" + std::to_string(c.x) + "," +
                    std::to_string(c.y) + ")";
        seen += line + "\n";
    }
    return seen;
}

TouchReportReader Reader(const Bytes& descriptor, std::optional<int64_t> declaredMaximum = std::nullopt) {
    // A descriptor without a layout ends the test at the next line, with the parser's reason,
    // before the layout is used.
    const TouchDescriptor parsed = ParseTouchDescriptor(descriptor);
    REQUIRE_MESSAGE(parsed.layout, parsed.error);
    TouchReportReader reader(*parsed.layout);
    // Takes the place of a value read from the device's feature report. Left unset, the assembler
    // has only the descriptor's own range to bound the count.
    if (declaredMaximum) reader.Assembler().SetDeclaredMaximum(*declaredMaximum);
    return reader;
}

}  // namespace

TEST_CASE("the touch layout: each slot's fields where the descriptor puts them, and the feature report") {
    const TouchDescriptor parsed = ParseTouchDescriptor(ScreenDescriptor(2));
    REQUIRE_MESSAGE(parsed.layout, parsed.error);
    const TouchLayout& layout = *parsed.layout;
    CHECK(layout.reportId == kTouchReportId);
    // One byte of report id, two slots of six bytes, then two bytes of scan time and one of count:
    // 16.
    CHECK(layout.reportLength == 1 + 2 * 6 + 3);
    REQUIRE(layout.contacts.size() == 2);
    const ContactFields& second = layout.contacts[1];
    // A field is its bit offset, its width in bits and its logical range. Offsets start after the
    // report id byte, so the second slot begins at 6 * 8 = 48; its id follows the two flags and
    // six bits of padding at 56.
    CHECK(second.tip == ReportField{48, 1, 0, 1});
    CHECK(second.confidence == ReportField{49, 1, 0, 1});
    CHECK(second.id == ReportField{56, 8, 0, kLargestId});
    CHECK(second.x.field == ReportField{64, 16, 0, kLargestXY});
    CHECK(second.y.field == ReportField{80, 16, 0, kLargestXY});
    // The descriptor has no width usage, and a field that is not there must be empty, not zero
    // wide.
    CHECK(!second.width);
    // The two slots end at bit 96. The maximum 65535 is sent as 0xFFFF and has to come back as a
    // positive number, not as -1.
    CHECK(layout.scanTime == ReportField{96, 16, 0, 65535});
    CHECK(layout.contactCount == ReportField{112, 8, 0, 127});
    REQUIRE(layout.contactCountMaximum);
    CHECK(layout.contactCountMaximum->reportId == kMaximumReportId);
    // The length counts the id byte as well as the one byte of data, while the field's own offset
    // starts from 0 after it.
    CHECK(layout.contactCountMaximum->reportLength == 2);
    CHECK(layout.contactCountMaximum->field == ReportField{0, 8, 0, 127});
}

TEST_CASE("real descriptors: a capacitive screen in inches, one contact a report, and an infrared frame's") {
    // From the published HID recordings of the Linux kernel's self-tests: no contact count, so each report
    // is a scan; its unit, 0x33, is a cubic inch, no length, so it gives no millimetres (Linux gives its
    // axes no resolution either).
    const Bytes capacitive{
        0x05, 0x0d, 0x09, 0x04, 0xa1, 0x01, 0x85, 0x04, 0x09, 0x22, 0xa1, 0x00, 0x09, 0x42, 0x15, 0x00, 0x25,
        0x01, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02, 0x09, 0x32, 0x15, 0x00, 0x25, 0x01, 0x81, 0x02, 0x09, 0x51,
        0x75, 0x05, 0x95, 0x01, 0x16, 0x00, 0x00, 0x26, 0x10, 0x00, 0x81, 0x02, 0x09, 0x47, 0x75, 0x01, 0x95,
        0x01, 0x15, 0x00, 0x25, 0x01, 0x81, 0x02, 0x05, 0x01, 0x09, 0x30, 0x75, 0x10, 0x95, 0x01, 0x55, 0x0d,
        0x65, 0x33, 0x35, 0x00, 0x46, 0x34, 0x49, 0x26, 0xff, 0x7f, 0x81, 0x02, 0x09, 0x31, 0x75, 0x10, 0x95,
        0x01, 0x55, 0x0d, 0x65, 0x33, 0x35, 0x00, 0x46, 0x37, 0x29, 0x26, 0xff, 0x7f, 0x81, 0x02, 0x05, 0x0d,
        0x09, 0x55, 0x25, 0x08, 0x75, 0x08, 0x95, 0x01, 0xb1, 0x02, 0xc0, 0xc0,
    };
    const TouchDescriptor screen = ParseTouchDescriptor(capacitive);
    REQUIRE_MESSAGE(screen.layout, screen.error);
    CHECK(screen.layout->reportId == 4);
    // The id byte, one byte shared by tip, in-range, a five-bit id and confidence, then two bytes
    // for each axis.
    CHECK(screen.layout->reportLength == 6);
    REQUIRE(screen.layout->contacts.size() == 1);
    // The id lies inside a byte: it starts at bit 2, after tip and in-range, and is five bits
    // wide.
    CHECK(screen.layout->contacts[0].id == ReportField{2, 5, 0, 16});
    CHECK(!screen.layout->contacts[0].x.extentMm);
    CHECK(!screen.layout->contactCount);
    // The maximum is a feature report under the same id as the input report, so the id alone does
    // not tell the two apart.
    CHECK(screen.layout->contactCountMaximum->reportId == 4);
    TouchReportReader reader(*screen.layout);
    // The second byte is 0x1D: tip set, id 7 from bit 2 on, confidence clear. The contact is kept
    // all the same. X is 0xFF, 0x7F with the low byte first, 32767.
    const TouchReportOutcome lone = reader.Take(Bytes{4, 0x01 | (7 << 2), 0xFF, 0x7F, 0x00, 0x00});
    REQUIRE(lone.scan);
    CHECK(lone.scan->contacts.size() == 1);
    CHECK(lone.scan->contacts[0].id == 7);
    CHECK(lone.scan->contacts[0].x == 32767);
    CHECK(!lone.scan->contacts[0].xMm);

    // From the published HID recordings of the Linux kernel's self-tests: X 0..32767 over 593 tenths of a
    // centimetre (unit exponent -1 as the nibble 0x0F), Y over 371.
    const Bytes infrared{0x05, 0x0d, 0x09, 0x04, 0xa1, 0x01, 0x85, 0x30, 0x09, 0x22, 0xa1, 0x02, 0x09, 0x42, 0x15, 0x00,
                         0x25, 0x01, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02, 0x09, 0x32, 0x81, 0x02, 0x09, 0x47, 0x81, 0x02,
                         0x95, 0x05, 0x81, 0x03, 0x09, 0x51, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x05, 0x01, 0x09, 0x30,
                         0x26, 0xff, 0x7f, 0x55, 0x0f, 0x65, 0x11, 0x35, 0x00, 0x46, 0x51, 0x02, 0x75, 0x10, 0x95, 0x01,
                         0x81, 0x02, 0x09, 0x31, 0x35, 0x00, 0x46, 0x73, 0x01, 0x81, 0x02, 0xc0, 0xa1, 0x02, 0x05, 0x0d,
                         0x09, 0x42, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x01, 0x81, 0x02, 0x09, 0x32, 0x81, 0x02,
                         0x09, 0x47, 0x81, 0x02, 0x95, 0x05, 0x81, 0x03, 0x09, 0x51, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02,
                         0x05, 0x01, 0x09, 0x30, 0x26, 0xff, 0x7f, 0x55, 0x0f, 0x65, 0x11, 0x35, 0x00, 0x46, 0x51, 0x02,
                         0x75, 0x10, 0x95, 0x01, 0x81, 0x02, 0x09, 0x31, 0x35, 0x00, 0x46, 0x73, 0x01, 0x81, 0x02, 0xc0,
                         0x05, 0x0d, 0x09, 0x54, 0x15, 0x00, 0x26, 0x02, 0x00, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0x85,
                         0x03, 0x09, 0x55, 0x15, 0x00, 0x26, 0xff, 0x00, 0x75, 0x08, 0x95, 0x01, 0xb1, 0x02, 0xc0};
    const TouchDescriptor parsed = ParseTouchDescriptor(infrared);
    REQUIRE_MESSAGE(parsed.layout, parsed.error);
    CHECK(parsed.layout->reportId == 0x30);
    // The last byte is the contact count; this descriptor has no scan time.
    CHECK(parsed.layout->reportLength == 1 + 2 * 6 + 1);
    // The second finger's collection follows the first without a usage of its own, and it still
    // has to be found as a contact.
    REQUIRE(parsed.layout->contacts.size() == 2);
    // The first slot takes 48 bits, then the second's flags and id take a byte each: 48 + 8 + 8.
    CHECK(parsed.layout->contacts[1].x.field.bitOffset == 64);
    // 593 tenths of a centimetre are 593 mm. A missing extent would compare as 0 and fail the
    // check without ending the test.
    CHECK(parsed.layout->contacts[1].x.extentMm.value_or(0) == doctest::Approx(593.0));
    CHECK(parsed.layout->contacts[1].y.extentMm.value_or(0) == doctest::Approx(371.0));
    CHECK(parsed.layout->contactCountMaximum->reportId == 3);
}

TEST_CASE("scans put together from reports: both ways of sending several fingers, and garbage") {
    struct Case {
        std::string name;
        int slots;
        // Empty means that no maximum is set on the assembler.
        std::optional<int64_t> declaredMaximum;
        std::vector<Bytes> reports;
        // What `Feed` is to give, a line for each entry. Reports that leave nothing to see have no
        // entry.
        std::vector<std::string> seen;

        // Ends each line as `Feed` does, so the two texts can be compared directly, and no entries
        // give an empty text.
        std::string Lines() const {
            std::string lines;
            for (const std::string& line : seen) lines += line + "\n";
            return lines;
        }
    };
    // Each finger has its own id and place, so a contact that is mixed up, lost or put in another
    // scan shows in the text.
    const Finger a{1, true, 100, 200}, b{2, true, 300, 400}, c{3, true, 500, 600}, d{4, true, 700, 800};
    // The same id and place as `a` with the tip up: a lift is a contact too and takes up one of
    // the counted places.
    const Finger aUp{1, false, 100, 200};
    // The first report of a scan carries the full count and those that continue it carry 0. With a
    // count of 3 and two slots, the first report gives two contacts and the second one more, so
    // its other slot is left alone; the scan keeps the first report's time, 42, not 43. A refused
    // count opens no scan, which is why the report of count 0 after 11 is dropped as well. The
    // count of 127 is accepted, but only two contacts have come, so it leaves no line.
    const std::vector<Case> cases{
        {"hybrid: three fingers in two reports, the second's spare slot ignored",
         2,
         10,
         {TouchReport(2, 3, {a, b}, 42), TouchReport(2, 0, {c}, 43)},
         {"t=42 1+(100,200) 2+(300,400) 3+(500,600)"}},
        {"hybrid: a scan that fills its reports ends with its last",
         2,
         10,
         {TouchReport(2, 4, {a, b}, 7), TouchReport(2, 0, {c, d}, 7), TouchReport(2, 1, {aUp}, 8)},
         {"t=7 1+(100,200) 2+(300,400) 3+(500,600) 4+(700,800)", "t=8 1-(100,200)"}},
        {"one report per contact",
         1,
         10,
         {TouchReport(1, 3, {a}, 5), TouchReport(1, 0, {b}, 5), TouchReport(1, 0, {c}, 5)},
         {"t=5 1+(100,200) 2+(300,400) 3+(500,600)"}},
        {"an id reused after its finger lifted is a new touch in a later scan",
         1,
         10,
         {TouchReport(1, 1, {a}, 1), TouchReport(1, 1, {aUp}, 2), TouchReport(1, 2, {{1, true, 900, 900}}, 3),
          TouchReport(1, 0, {b}, 3)},
         {"t=1 1+(100,200)", "t=2 1-(100,200)", "t=3 1+(900,900) 2+(300,400)"}},
        {"a report cut short drops it and the scan it belonged to; the next scan is whole",
         2,
         10,
         {TouchReport(2, 3, {a, b}, 1), Cut(TouchReport(2, 0, {c}, 1), 8), TouchReport(2, 1, {d}, 2)},
         {"! report of 8 bytes, 16 declared: dropped, with the scan it belonged to", "t=2 4+(700,800)"}},
        {"a scan ended by the next one's first report is dropped",
         1,
         10,
         {TouchReport(1, 2, {a}, 1), TouchReport(1, 1, {b}, 2)},
         {"! a scan ended after 1 of 2 contacts: dropped", "t=2 2+(300,400)"}},
        {"a count above the declared maximum",
         2,
         10,
         {TouchReport(2, 11, {a, b}), TouchReport(2, 0, {c})},
         {"! contact count 11 outside 0 to 10: report dropped",
          "! a report of contact count 0 continues no scan: dropped"}},
        {"without a feature read, the contact count's logical maximum bounds the count",
         2,
         std::nullopt,
         {TouchReport(2, 128, {a, b}), TouchReport(2, 127, {a, b})},
         {"! contact count 128 outside 0 to 127: report dropped"}},
        {"an id outside its logical range",
         2,
         10,
         {TouchReport(2, 2, {a, {200, true, 1, 1}})},
         {"! contact id 200 outside 0 to 15: scan dropped"}},
        {"an id twice in one scan",
         2,
         10,
         {TouchReport(2, 3, {a, b}), TouchReport(2, 0, {a})},
         {"! contact id 1 twice in one scan: scan dropped"}},
        {"reports of other ids and an empty report are not the touch screen's", 2, 10, {{0x10, 1, 2, 3}, {}}, {}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        // A new reader for each case, so that a scan left unfinished by one does not run into the
        // next.
        TouchReportReader reader = Reader(ScreenDescriptor(c.slots), c.declaredMaximum);
        CHECK(Feed(reader, c.reports) == c.Lines());
    }
}

// X at its logical maximum must give the full width: 40.64 cm and 16 in are both 406.4 mm. Y at
// 2048 gives 254 * 2048 / 4095, about 127.03 mm, so the scale divides by the logical maximum of
// 4095, not by 4096 steps.
TEST_CASE("millimetres: a frame described in centimetres and the same frame in inches agree") {
    struct Case {
        std::string name;
        Unit unit;
    };
    for (const Case& c :
         std::vector<Case>{{"centimetres, exponent -2", kCentimetres}, {"inches, exponent -3", kInches}}) {
        CAPTURE(c.name);
        TouchReportReader reader = Reader(ScreenDescriptor(1, c.unit), 10);
        const TouchReportOutcome outcome = reader.Take(TouchReport(1, 1, {{1, true, kLargestXY, 2048}}));
        REQUIRE(outcome.scan);
        const TouchContact& contact = outcome.scan->contacts.at(0);
        // A contact without millimetres compares as -1, which fails the check instead of throwing.
        CHECK(contact.xMm.value_or(-1) == doctest::Approx(406.4));
        CHECK(contact.yMm.value_or(-1) == doctest::Approx(254.0 * 2048 / kLargestXY));
    }
}

TEST_CASE("descriptors that give no touch layout say why") {
    using namespace prefix;
    // Three items of two bytes each, so whatever is joined after it starts at byte 6, the offset
    // named for the truncated item.
    const Bytes touchOpen = Join({Item(kUsagePage, 0x0D), Item(kUsage, 0x04), Item(kCollection, kApplication)});
    // Size and count are global items, so they hold for each field that follows in a case.
    const Bytes field8 = Join({Item(kReportSize, 8), Item(kReportCount, 1)});
    struct Case {
        std::string name;
        Bytes descriptor;
        std::string error;
    };
    // Each descriptor has one fault for the parser to name. Five Pushes of two bytes start at
    // bytes 0, 2, 4, 6 and 8, so the fifth, the first beyond four, is reported at byte 8. The
    // prefix 0x26 promises two data bytes and only one follows. A tip and an id outside any finger
    // collection are still counted as contact 1, which then lacks its axes.
    const std::vector<Case> cases{
        {"no touch screen collection", {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0xC0}, "no touch screen collection"},
        {"a contact without X or Y",
         Join({touchOpen, field8, Item(kUsage, 0x42), Item(kInput, kData), Item(kUsage, 0x51), Item(kInput, kData),
               kEndCollection}),
         "contact 1 lacks its tip switch, identifier, X or Y"},
        {"a field wider than 32 bits",
         Join({touchOpen, Item(kReportSize, 40), Item(kReportCount, 1), Item(kUsage, 0x51), Item(kInput, kData),
               kEndCollection}),
         "40 bits wide"},
        {"a logical range upside down",
         Join({touchOpen, field8, Item(kLogicalMinimum, 9), Item(kLogicalMaximum, 1), Item(kUsage, 0x51),
               Item(kInput, kData), kEndCollection}),
         "logical range 9 to 1"},
        {"touch fields in two input reports",
         Join({touchOpen, field8, Item(kReportId, 1), Item(kUsage, 0x42), Item(kInput, kData), Item(kReportId, 2),
               Item(kUsage, 0x51), Item(kInput, kData), kEndCollection}),
         "touch fields in input reports 1 and 2"},
        {"Pushes beyond the kernel's stack",
         Join({Item(kPush, 0), Item(kPush, 0), Item(kPush, 0), Item(kPush, 0), Item(kPush, 0), touchOpen,
               kEndCollection}),
         "more than 4 Pushes at byte 8"},
        {"a descriptor cut in an item", Join({touchOpen, {0x26, 0xFF}}), "truncated item at byte 6"},
        {"a collection left open", touchOpen, "a collection is not closed at the end"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const TouchDescriptor parsed = ParseTouchDescriptor(c.descriptor);
        CHECK(!parsed.layout);
        // Looks for a part of the message, so the parser may say more around it; the full error is
        // shown when the part is not found.
        CHECK_MESSAGE(parsed.error.find(c.error) != std::string::npos, parsed.error);
    }
}
