// How the calibration reads a monitor's orientation, through the real display settings: what the test
// display reports, and a monitor whose settings cannot be read, which must count as the default so that
// the targets stay where they always stood.

#include "MonitorChoice.h"

#include <windows.h>
#include <doctest/doctest.h>

TEST_CASE("the primary monitor's orientation is the one its current display settings report") {
    const HMONITOR primary = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    DEVMODEW settings{};
    settings.dmSize = sizeof settings;
    REQUIRE(EnumDisplaySettingsExW(nullptr, ENUM_CURRENT_SETTINGS, &settings, 0));
    REQUIRE((settings.dmFields & DM_DISPLAYORIENTATION) != 0);
    CHECK(static_cast<DWORD>(MonitorOrientationOf(primary)) == settings.dmDisplayOrientation);
}

TEST_CASE("a monitor whose settings cannot be read counts as not turned") {
    CHECK(MonitorOrientationOf(nullptr) == DisplayOrientation::Default);
    // A handle no monitor has.
    CHECK(MonitorOrientationOf(reinterpret_cast<HMONITOR>(static_cast<INT_PTR>(0x5EED))) ==
          DisplayOrientation::Default);
}
