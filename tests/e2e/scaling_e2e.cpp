// Quenrick-demo.exe on a scaled display (scripts/wine-variant.sh log-pixels-N: 144 is 150 %, 192 is
// 200 %). The program declares itself DPI-aware, so the calibration's targets stand on the same physical
// pixels as at 100 %, and the system lays its dialogs out from their dialog units at the larger font.

// The program runs on Windows 7 and later; this test runs only under Wine 8, which has the Windows 10
// function that tells the system's DPI.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#undef WINVER
#define WINVER 0x0A00

#include "calibration_screen.h"
#include "check_session.h"
#include "demo_session.h"
#include "demo_settings.h"
#include "harness/doctest_printing.h"
#include "harness/input.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"
#include "program_session.h"

#include <doctest/doctest.h>
#include <string>

using namespace e2e;

namespace {

constexpr UINT kUnscaledDpi = 96;
constexpr auto kTargetTimeout = 5s;
// The display of the prefix's virtual desktop, in physical pixels whatever the scaling.
constexpr RECT kDesktop{0, 0, 1024, 768};
// The nine value fields of the information dialog, from the CPU type to the extra information.
constexpr int kInformationFirstValue = 1004;
constexpr int kInformationLastValue = 1012;

// The check's result dialog, after touches 5 px right of every target.
constexpr wchar_t kCheckCaption[] = L"Calibration check";
constexpr int kCheckTouchOffset = 5;
// The picture and the OK button are laid out in dialog units, 246 and 50 wide: their widths keep that
// ratio at any scaling, give or take the rounding of each to pixels.
constexpr double kPictureToButtonWidth = 246.0 / 50.0;
constexpr double kWidthRatioTolerance = 0.05;

// The harness measures in physical pixels, as the program does.
const bool kHarnessDpiAware = SetProcessDPIAware() != FALSE;

UINT ScaledDpi() {
    REQUIRE(kHarnessDpiAware);
    const UINT dpi = GetDpiForSystem();
    REQUIRE_MESSAGE(dpi > kUnscaledDpi, "the display is not scaled: run through scripts/wine-variant.sh log-pixels-N");
    return dpi;
}

std::wstring ShotName(UINT dpi, const wchar_t* what) { return L"scaling-" + std::to_wstring(dpi) + L"-" + what; }

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Wine 8 gives a program that is not DPI-aware the same physical pixels, so under Wine only the
// executable itself tells whether it declares the awareness the system needs to see.
std::string ApplicationManifestOf(const std::filesystem::path& program) {
    const HMODULE image =
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    REQUIRE(image != nullptr);
    std::string manifest;
    if (const HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const HGLOBAL loaded = LoadResource(image, found);
        const char* text = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
        if (text) manifest.assign(text, SizeofResource(image, found));
    }
    FreeLibrary(image);
    return manifest;
}

// Whether the control shows anything dark (text) on screen yet.
bool ShowsInk(HWND control) {
    const Bitmap shown = CaptureWindow(control);
    return FindInk(shown, PixelBox{0, 0, shown.Width() - 1, shown.Height() - 1}, {}).has_value();
}

// The dialog fits on the display, and each visible control lies wholly within its client area.
void CheckLaidOutWithinItself(HWND dialog) {
    const RECT frame = ScreenRect(dialog);
    CHECK(Inside(frame, kDesktop));
    RECT client{};
    REQUIRE(GetClientRect(dialog, &client));
    MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
    for (const HWND control : ChildControlsOf(dialog)) {
        if (!IsVisible(control)) continue;
        CAPTURE(GetDlgCtrlID(control));
        CHECK(Inside(ScreenRect(control), client));
    }
}

}  // namespace

TEST_CASE("scaled display: the program is DPI-aware and its targets stand on the 10 % and 90 % physical pixels") {
    const UINT dpi = ScaledDpi();
    CAPTURE(dpi);
    const std::string manifest = ApplicationManifestOf(ProgramUnderTest());
    CHECK(manifest.find("<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>") !=
          std::string::npos);

    const DemoSession demo(FrameSettings{{kDemoAck, kAcksByItself}});

    ClickButton(ControlById(demo.MainWindow(), kCalibrationButton));
    const HWND calibration = WaitForCalibrationWindow(demo.Program().Id(), kReactionTimeout);
    REQUIRE(calibration != nullptr);
    const RECT covered = ScreenRect(calibration);
    CHECK(EqualRect(&covered, &kDesktop));
    for (int target = kFirstTarget; target <= kLastTarget; ++target) {
        CAPTURE(target);
        const std::optional<Bitmap> screen = WaitForTargetOn(kDesktop, target, kTargetTimeout);
        REQUIRE(screen.has_value());
        if (target == kFirstTarget) {
            CHECK(InstructionFirstLine(*screen).has_value());
            SavePng(*screen, ScreenshotPath(ShotName(dpi, L"target-1")));
        }
    }
    CHECK(WaitUntil([&] { return !IsWindow(calibration); }, kTargetTimeout));
}

TEST_CASE("scaled display: the main window and the information dialog are laid out whole") {
    const UINT dpi = ScaledDpi();
    CAPTURE(dpi);
    const DemoSession demo;
    for (const int id : kMainButtons) {
        const HWND button = ControlById(demo.MainWindow(), id);
        REQUIRE(WaitUntil([&] { return IsEnabled(button) && ShowsInk(button); }, kReactionTimeout));
    }
    CheckLaidOutWithinItself(demo.MainWindow());
    SaveScreenshotOf(demo.MainWindow(), ShotName(dpi, L"main-window"));

    ClickButton(ControlById(demo.MainWindow(), kVersionInfoButton));
    const HWND information =
        WaitForTopLevelWindow(demo.Program().Id(), WindowQuery{kInformationCaption, kDialogClass}, kReactionTimeout);
    REQUIRE(information != nullptr);
    // The query fills the fields one after another: the picture waits for the last of them.
    for (int id = kInformationFirstValue; id <= kInformationLastValue; ++id) {
        CAPTURE(id);
        const HWND value = ControlById(information, id);
        CHECK(WaitUntil([&] { return !WindowText(value).empty() && ShowsInk(value); }, kReactionTimeout));
    }
    CheckLaidOutWithinItself(information);
    SaveScreenshotOf(information, ShotName(dpi, L"device-information"));
    PressKey(information, VK_ESCAPE);
    CHECK(WaitUntil([&] { return !IsWindow(information); }, kReactionTimeout));
}

TEST_CASE("scaled display: the check's result grows with the dialog's font and is laid out whole on the display") {
    const UINT dpi = ScaledDpi();
    CAPTURE(dpi);
    const DemoSession demo;
    const HWND pane = OpenCheck(demo, kReactionTimeout);
    REQUIRE(pane != nullptr);
    const HWND result = TouchAllCheckTargets(demo, pane, kCheckTouchOffset, kCheckCaption, kReactionTimeout);
    const HWND picture = ControlById(result, kCheckPictureControl);
    const HWND ok = ControlById(result, IDOK);
    REQUIRE(WaitUntil([&] { return ShowsInk(picture) && ShowsInk(ok); }, kReactionTimeout));

    const RECT pictureRect = ScreenRect(picture);
    const RECT okRect = ScreenRect(ok);
    const double widthRatio = static_cast<double>(pictureRect.right - pictureRect.left) / (okRect.right - okRect.left);
    CHECK(widthRatio == doctest::Approx(kPictureToButtonWidth).epsilon(kWidthRatioTolerance));
    // A display too short for the whole dialog takes from the picture's height, so that it fits.
    CheckLaidOutWithinItself(result);
    SaveScreenshotOf(result, ShotName(dpi, L"check-result"));
    ClickButton(ok);
    CHECK(WaitUntil([&] { return !IsWindow(result); }, kReactionTimeout));
}
