// The touch layout of a collection as Windows lists its fields (no descriptor, each field's bits found
// by the Windows layer), and the choice of the frame's touch screen among those a system lists.
#include "FrameReportDescriptor.h"
#include "HidUsages.h"
#include "TouchDeviceChoice.h"
#include "TouchListing.h"
#include "TouchScans.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// Lists of touch fields are put together by hand, turned into a layout by TouchLayoutOfListing and
// checked bit by bit, then compared with the layout ParseTouchDescriptor gets from the frame's
// descriptor. HybridListing and HybridReport describe the same 16 bytes, one as fields and one as
// data, and have to change together, because reports built by the one are read through the layout
// made from the other. The last two cases work on device paths alone: ChooseFrameTouchDevice picks
// a touch screen or gives a reason, and UsbIdsOfPath reads the ids.
constexpr uint8_t kTouchReportId = 0x30;
constexpr uint8_t kMaximumReportId = 3;
constexpr uint16_t kTouchScreen = 0;  // the system's number of the touch screen collection itself
constexpr int32_t kLargestXY = 4095;

// A physical maximum times ten to the exponent gives the length in the unit. The exponent is a
// signed nibble, so values from 8 up are negative: 0xE is 14 - 16 = -2, and 4064 becomes 40.64.
struct Unit {
    uint32_t code;      // 0x11 centimetres, 0x13 inches
    uint32_t exponent;  // the Unit Exponent item's nibble, as Windows lists it
    int32_t physicalX, physicalY;
};
constexpr Unit kCentimetres{0x11, 0xE, 4064, 2540};  // 40.64 cm by 25.40 cm (exponent -2)
constexpr Unit kInches{0x13, 0xD, 16000, 10000};     // 16.000 in by 10.000 in (exponent -3): the same frame

// What a hybrid touch screen of two fingers a report declares, where its fields differ from frame to frame.
struct Screen {
    uint8_t reportId;
    uint8_t maximumReportId;
    int32_t largestId;
    int32_t largestXY;
    int32_t largestCount;
    Unit unit;
};
constexpr Screen kTestScreen{kTouchReportId, kMaximumReportId, 15, kLargestXY, 127, kCentimetres};

// An input field at the given place; members not set here keep the defaults of ListedTouchField.
// The bit offset starts after the report id byte, so bit 0 is the first bit of the report's second
// byte.
ListedTouchField Input(uint8_t reportId, HidUsage usage, uint16_t collection, uint32_t bitOffset, uint32_t bitSize,
                       int32_t maximum) {
    ListedTouchField field;
    field.reportId = reportId;
    field.usage = usage;
    field.collection = collection;
    field.bitOffset = bitOffset;
    field.bitSize = bitSize;
    field.logicalMaximum = maximum;
    return field;
}

// Two fingers a report (tip, 7 bits of padding, id, X, Y: 6 bytes each), then Scan Time and Contact Count,
// listed as Windows lists them: by kind of field, not in the order of their bits. Contact Count Maximum is
// a feature report of its own.
std::vector<ListedTouchField> HybridListing(const Screen& screen) {
    const uint8_t id = screen.reportId;
    // Count and scan time lie behind both fingers in the report but come first in the list. Code
    // that took the order of the list for the order of the bits would fail on it.
    std::vector<ListedTouchField> fields{Input(id, kContactCountUsage, kTouchScreen, 112, 8, screen.largestCount),
                                         Input(id, kScanTimeUsage, kTouchScreen, 96, 16, 65535)};
    // The loop variable is also the finger's collection number and starts at 1, because 0 is the
    // screen itself. The fingers' 48 bits start at bit 0 and bit 48.
    for (uint16_t finger = 1; finger <= 2; ++finger) {
        const uint32_t base = (finger - 1) * 48u;
        fields.push_back(Input(id, kTipSwitchUsage, finger, base, 1, 1));
        // Y is listed before X although X has the lower bits: for the second finger X is at 48 +
        // 16 = 64 and Y at 48 + 32 = 80.
        for (const HidUsage axis : {kTouchYUsage, kTouchXUsage}) {
            ListedTouchField field =
                Input(id, axis, finger, base + (axis == kTouchXUsage ? 16 : 32), 16, screen.largestXY);
            field.physicalMaximum = axis == kTouchXUsage ? screen.unit.physicalX : screen.unit.physicalY;
            field.unit = screen.unit.code;
            field.unitExponent = screen.unit.exponent;
            fields.push_back(field);
        }
        fields.push_back(Input(id, kContactIdentifierUsage, finger, base + 8, 8, screen.largestId));
    }
    // This field starts at bit 0 like the first finger's tip switch. The two do not collide, since
    // an offset counts within its own report, and this one has another id and is marked as a
    // feature.
    ListedTouchField maximum = Input(screen.maximumReportId, kContactCountMaximumUsage, kTouchScreen, 0, 8, 255);
    maximum.feature = true;
    fields.push_back(maximum);
    return fields;
}

std::vector<ListedTouchField> HybridListing(Unit unit) {
    Screen screen = kTestScreen;
    screen.unit = unit;
    return HybridListing(screen);
}

using Bytes = std::vector<uint8_t>;

struct Finger {
    uint8_t id;
    bool tip;
    uint16_t x, y;
};

// Builds the bytes HybridListing describes, under kTouchReportId: the id, two finger slots of 6
// bytes, scan time and count, 16 bytes in all.
Bytes HybridReport(uint8_t count, uint16_t scanTime, std::vector<Finger> fingers) {
    Bytes report{kTouchReportId};
    // The report's length is fixed, so a missing finger becomes a slot of six zero bytes; fingers
    // beyond the second would be cut off.
    fingers.resize(2);
    for (const Finger& f : fingers)
        report.insert(report.end(),
                      {static_cast<uint8_t>(f.tip), f.id, static_cast<uint8_t>(f.x), static_cast<uint8_t>(f.x >> 8),
                       static_cast<uint8_t>(f.y), static_cast<uint8_t>(f.y >> 8)});
    // Low byte first, as for X and Y above: a scan time of 700 is 0x02BC and goes out as BC 02.
    report.insert(report.end(), {static_cast<uint8_t>(scanTime), static_cast<uint8_t>(scanTime >> 8), count});
    return report;
}

}  // namespace

TEST_CASE("a listed hybrid collection: every field where its bits were found, and reports read through it") {
    const TouchDescriptor listed = TouchLayoutOfListing(HybridListing(kCentimetres));
    REQUIRE_MESSAGE(listed.layout, listed.error);
    const TouchLayout& layout = *listed.layout;
    CHECK(layout.reportId == kTouchReportId);
    CHECK(layout.reportLength == 1 + 2 * 6 + 3);
    REQUIRE(layout.contacts.size() == 2);
    for (size_t finger = 0; finger < 2; ++finger) {
        CAPTURE(finger);
        const uint32_t base = static_cast<uint32_t>(finger) * 48;
        const ContactFields& contact = layout.contacts[finger];
        // A ReportField is written as bit offset, width in bits, smallest and largest value. With
        // a base of 48 the second finger's tip is the single bit 48, and its id the 8 bits from
        // 56.
        CHECK(contact.tip == ReportField{base, 1, 0, 1});
        CHECK(contact.id == ReportField{base + 8, 8, 0, 15});
        CHECK(contact.x.field == ReportField{base + 16, 16, 0, kLargestXY});
        CHECK(contact.y.field == ReportField{base + 32, 16, 0, kLargestXY});
    }
    CHECK(layout.scanTime == ReportField{96, 16, 0, 65535});
    CHECK(layout.contactCount == ReportField{112, 8, 0, 127});
    REQUIRE(layout.contactCountMaximum);
    CHECK(layout.contactCountMaximum->reportId == kMaximumReportId);
    // The report id byte and one byte for the 8-bit value.
    CHECK(layout.contactCountMaximum->reportLength == 2);

    // A scan of three fingers in two reports, the count in the first only.
    TouchReportReader reader(layout);
    // Three contacts are announced and two are carried, so the reader has to keep these and give
    // no scan yet.
    CHECK(!reader.Take(HybridReport(3, 700, {{4, true, 100, 200}, {7, true, 4095, 0}})).scan);
    // A count of 0 continues the scan already begun. One contact is still due, so finger 9
    // completes it, and the zero slot behind it must not turn into a fourth contact.
    const TouchReportOutcome last = reader.Take(HybridReport(0, 700, {{9, false, 2048, 1024}}));
    CHECK(last.diagnostic.empty());
    REQUIRE(last.scan);
    CHECK(last.scan->scanTime == 700);
    REQUIRE(last.scan->contacts.size() == 3);
    // Contacts keep the order of their arrival across the two reports: 4, 7, then 9.
    const TouchContact& lifted = last.scan->contacts[2];
    CHECK(lifted.id == 9);
    CHECK(!lifted.tip);
    CHECK(lifted.x == 2048);
    CHECK(lifted.y == 1024);
    // Finger 7 is at X 4095, the far end of the axis, so its position is the whole width: 40.64
    // cm, or 406.4 mm.
    CHECK(last.scan->contacts[1].xMm.value_or(0) == doctest::Approx(406.4));
}

TEST_CASE("listed physical units: centimetres and inches give the same millimetres") {
    for (const Unit& unit : {kCentimetres, kInches}) {
        CAPTURE(unit.code);
        const TouchDescriptor listed = TouchLayoutOfListing(HybridListing(unit));
        REQUIRE_MESSAGE(listed.layout, listed.error);
        // 4064 hundredths of a centimetre and 16000 thousandths of an inch are both 406.4 mm (16 *
        // 25.4). An extent that was not worked out counts as 0 and fails.
        CHECK(listed.layout->contacts[0].x.extentMm.value_or(0) == doctest::Approx(406.4));
        CHECK(listed.layout->contacts[0].y.extentMm.value_or(0) == doctest::Approx(254.0));
    }
}

TEST_CASE("the frame's own touch collection as Windows lists it reads as its descriptor does") {
    // Report 2, ids 0..127, X and Y 0..32767 over 708 mm by 398 mm (tenths of a centimetre), the contact
    // count up to 127, and the Contact Count Maximum as the feature report 3.
    const Screen frame{2, 3, 127, 32767, 127, Unit{0x11, 0xF, 708, 398}};
    // The same screen by two routes, field list and raw descriptor. The numbers in `frame` have to
    // follow the descriptor when that changes.
    const TouchDescriptor listed = TouchLayoutOfListing(HybridListing(frame));
    const TouchDescriptor parsed = ParseTouchDescriptor(FrameReportDescriptor());
    REQUIRE_MESSAGE(listed.layout, listed.error);
    REQUIRE_MESSAGE(parsed.layout, parsed.error);
    const TouchLayout& a = *listed.layout;
    const TouchLayout& b = *parsed.layout;
    CHECK(a.reportId == b.reportId);
    CHECK(a.reportLength == b.reportLength);
    CHECK(a.contactCount == b.contactCount);
    CHECK(a.scanTime == b.scanTime);
    REQUIRE(a.contactCountMaximum);
    REQUIRE(b.contactCountMaximum);
    CHECK(a.contactCountMaximum->reportId == b.contactCountMaximum->reportId);
    CHECK(a.contactCountMaximum->field.bitOffset == b.contactCountMaximum->field.bitOffset);
    REQUIRE(a.contacts.size() == b.contacts.size());
    for (size_t i = 0; i < a.contacts.size(); ++i) {
        CAPTURE(i);
        CHECK(a.contacts[i].tip == b.contacts[i].tip);
        CHECK(a.contacts[i].id == b.contacts[i].id);
        CHECK(a.contacts[i].x.field == b.contacts[i].x.field);
        CHECK(a.contacts[i].y.field == b.contacts[i].y.field);
        // The two fallbacks differ on purpose: if neither layout had an extent, 0 would be
        // compared with -1 and the check would fail instead of passing on two missing values.
        CHECK(a.contacts[i].x.extentMm.value_or(0) == doctest::Approx(b.contacts[i].x.extentMm.value_or(-1)));
        CHECK(a.contacts[i].y.extentMm.value_or(0) == doctest::Approx(b.contacts[i].y.extentMm.value_or(-1)));
    }
}

TEST_CASE("listings that make no layout say why") {
    struct Case {
        const char* what;
        std::vector<ListedTouchField> fields;
        const char* error;
    };
    // Only the second finger loses its Y; the first stays whole, so the message has to name
    // contact 2, counted from 1.
    std::vector<ListedTouchField> noY = HybridListing(kCentimetres);
    std::erase_if(noY, [](const ListedTouchField& f) { return f.usage == kTouchYUsage && f.collection == 2; });
    std::vector<ListedTouchField> twoReports = HybridListing(kCentimetres);
    // The first field listed is the contact count. Moved to report 0x31, it leaves the fingers and
    // the scan time behind in 0x30.
    twoReports[0].reportId = kTouchReportId + 1;
    const Case cases[] = {
        {"a finger without its Y", noY, "contact 2 lacks its tip switch, identifier, X or Y"},
        {"touch fields in two input reports", twoReports, "touch fields in input reports"},
        {"nothing listed", {}, "the touch screen collection declares no contact"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        const TouchDescriptor listed = TouchLayoutOfListing(c.fields);
        CHECK(!listed.layout);
        CHECK(listed.error.find(c.error) != std::string::npos);
    }
}

TEST_CASE("the frame's touch screen among those the system lists") {
    const std::u16string frame = u"\\\\?\\hid#vid_1ff7&pid_0c30&mi_00&col03#7&1a2b3c&0&0002#{4d1e55b2}";
    // Differs from the frame's path in letter case, in the collection number and in the last
    // number of the instance. None of these may keep it from counting as the frame's neighbour.
    const std::u16string sameInterface = u"\\\\?\\HID#VID_1FF7&PID_0C30&MI_00&Col02#7&1A2B3C&0&0001#{4d1e55b2}";
    const std::u16string otherInterface = u"\\\\?\\hid#vid_1ff7&pid_0c30&mi_01#7&9f8e7d&0&0000#{4d1e55b2}";
    // Has the frame's ids and interface 01 like the path before it, but another instance, as a
    // second frame of the same model would.
    const std::u16string secondFrame = u"\\\\?\\hid#vid_1ff7&pid_0c30&mi_01#7&5c5c5c&0&0000#{4d1e55b2}";
    // Shares product id, interface and instance with the frame's neighbour and differs in the
    // vendor id, so a match on the product id alone would wrongly take it.
    const std::u16string otherScreen = u"\\\\?\\hid#vid_0eef&pid_0c30&mi_00&col02#7&1a2b3c&0&0001#{4d1e55b2}";
    struct Case {
        const char* what;
        std::u16string frame;
        std::vector<std::u16string> touch;
        // An index into `touch`. In the first case it is 2, although the path at 1 also has the
        // frame's ids: being beside the frame counts for more than coming earlier in the list.
        std::optional<size_t> chosen;
        const char* why;
    };
    const Case cases[] = {
        {"the collection beside the frame's, in any letter case, before another with its ids",
         frame,
         {otherScreen, otherInterface, sameInterface},
         2,
         ""},
        {"the only one with the frame's ids, on another interface", frame, {otherScreen, otherInterface}, 1, ""},
        {"two with the frame's ids, neither beside it",
         frame,
         {otherInterface, secondFrame},
         std::nullopt,
         "2 touch screens have the frame's USB ids"},
        {"another maker's touch screen only", frame, {otherScreen}, std::nullopt, "no touch screen has the frame's"},
        {"a frame path without ids",
         u"\\\\?\\root#simulated#0000",
         {otherInterface},
         std::nullopt,
         "the frame's path names no USB ids"},
    };
    for (const Case& c : cases) {
        CAPTURE(c.what);
        const TouchDeviceChoice choice = ChooseFrameTouchDevice(c.frame, c.touch);
        CHECK(choice.chosen == c.chosen);
        CHECK(choice.why.find(c.why) != std::string::npos);
    }
}

// An id is read as four hexadecimal digits in either letter case. If one of the two cannot be
// read, there is no result at all, even when the other is well formed.
TEST_CASE("the USB ids a device path names") {
    struct Case {
        std::u16string path;
        std::optional<uint16_t> vendor, product;
    };
    const Case cases[] = {
        {u"\\\\?\\HID#VID_1FF7&PID_0C30&MI_00&Col02#7&1a2b3c&0&0001#{4d1e55b2}", 0x1FF7, 0x0C30},
        {u"\\\\?\\hid#vid_29db&pid_abcd#0&0000&0&1#{4d1e55b2}", 0x29DB, 0xABCD},
        {u"\\\\?\\hid#vid_29db&pid_abc#0&0000&0&1#{4d1e55b2}", std::nullopt, std::nullopt},   // 3 digits
        {u"\\\\?\\hid#vid_29dg&pid_abcd#0&0000&0&1#{4d1e55b2}", std::nullopt, std::nullopt},  // not hexadecimal
        {u"\\\\?\\root#simulated#0000", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<UsbIds> ids = UsbIdsOfPath(c.path);
        CHECK(ids.has_value() == c.vendor.has_value());
        // Nothing is left to compare when no ids were expected, and after a mismatch, which the
        // check above has already reported, reading either optional would be undefined.
        if (!ids || !c.vendor) continue;
        CHECK(ids->vendorId == *c.vendor);
        CHECK(ids->productId == *c.product);
    }
}
