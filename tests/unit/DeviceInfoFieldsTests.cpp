// The decoding of the information string into the nine texts of the information dialog.
#include "DeviceInfoFields.h"
#include "Reports.h"

#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <vector>

TEST_CASE("each of the nine fields shows its own bytes") {
    struct Case {
        std::string name;
        Report24 reply;
        DeviceInfoFields shown;
    };
    // Every shown byte of a reply differs from the others and from zero, and both lamp counts need their
    // high byte: a field taken from another's place, or a count missing a byte, shows a different text.
    const std::vector<Case> cases{
        {"ascending bytes",
         {0x10, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
          0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13},
         {"1", "2", "772", "1286", "7", "8", "9", "0a0b-0c-0d", "0e-0f-10-11-12-13"}},
        {"bytes above 127 are never negative",
         {0x10, 0xFF, 0xFF, 0xFF, 0x00, 0xFF, 0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9,
          0xF8, 0xF7, 0xF6, 0xF5, 0xF4, 0xF3, 0xF2, 0xF1, 0xF0, 0xEF, 0xEE, 0xED},
         {"255", "254", "65020", "64506", "249", "248", "247", "f6f5-f4-f3", "f2-f1-f0-ef-ee-ed"}},
        {"a frame of 540 by 360 lamps made on 2013-05-09: the date's bytes are printed, not converted",
         {0x10, 0xFF, 0xFF, 0xFF, 0x00, 0x21, 0x06, 0x02, 0x1C, 0x01, 0x68, 0x03,
          0x04, 0x0A, 0x20, 0x13, 0x05, 0x09, 0x7E, 0xAB, 0xCD, 0xEF, 0x10, 0x36},
         {"33", "6", "540", "360", "3", "4", "10", "2013-05-09", "7e-ab-cd-ef-10-36"}},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        const std::optional<DeviceInfoFields> fields = DecodeDeviceInfo(InformationString(c.reply));
        REQUIRE(fields);
        for (size_t field = 0; field < kDeviceInfoFieldCount; ++field) {
            CAPTURE(field);
            CHECK((*fields)[field] == c.shown[field]);
        }
    }
}

TEST_CASE("a string that is not exactly 24 characters long is ignored") {
    const std::u16string information =
        InformationString(Report24{0x10, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x02, 0x01, 0x2C});
    for (const std::u16string& wrong :
         {information.substr(0, information.size() - 1), information + u'\x01', std::u16string()}) {
        CAPTURE(wrong.size());
        CHECK_FALSE(DecodeDeviceInfo(wrong));
    }
}
