// Drives the fixture program through the harness, as the end-to-end tests drive the real program.

#include "fixture/fixture_contract.h"
#include "harness/doctest_printing.h"
#include "harness/harness_error.h"
#include "harness/input.h"
#include "harness/left_button_hold.h"
#include "harness/message_box.h"
#include "harness/png_file.h"
#include "harness/process.h"
#include "harness/program_under_test.h"
#include "harness/screen_capture.h"
#include "harness/top_level_windows.h"
#include "harness/wait.h"
#include "harness/window_state.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <doctest/doctest.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// The first program in a fresh Wine server takes about 2 s to show its window.
constexpr auto kWindowTimeout = 10s;
// Upper limit for one reaction of a fixture that is already running, so shorter than the wait for
// its first window.
constexpr auto kReactionTimeout = 5s;
// The fixture's background, well below its status lines, in client coordinates.
constexpr int kBackgroundMarginFromBottom = 10;

// The dialog handle is good only while the process runs, and the process ends with this struct. A
// test therefore keeps it in a local for as long as it uses the window or its controls.
struct RunningFixture {
    e2e::Process process;
    HWND dialog;
};

// Starts the fixture and hands it over once its dialog is found. If the dialog does not come in
// time, REQUIRE throws out of the test case, and the local Process ends the program on the way
// out.
RunningFixture StartFixture(const e2e::StartOptions& options = {}) {
    e2e::Process process = e2e::Process::Start(e2e::ProgramUnderTest(), options);
    // Writing L"" before a contract macro joins the two literals into one wide string.
    const HWND dialog = e2e::WaitForTopLevelWindow(
        process.Id(), e2e::WindowQuery{L"" FIXTURE_CAPTION, e2e::kDialogClass}, kWindowTimeout);
    REQUIRE(dialog != nullptr);
    return RunningFixture{std::move(process), dialog};
}

// A client rectangle starts at 0,0, so its right and bottom are the width and height. A client
// area of 300 by 200 gives 150,190, which is then moved to screen coordinates for the mouse and
// screenshot tests.
POINT BackgroundPointOnScreen(HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    POINT point{client.right / 2, client.bottom - kBackgroundMarginFromBottom};
    ClientToScreen(dialog, &point);
    return point;
}

// Builds the text the fixture should show for a mouse event, in client coordinates, such as "down
// 150,190". The point is passed by value, so the conversion leaves the caller's screen point as it
// was.
std::wstring MouseStateText(const wchar_t* state, HWND dialog, POINT screenPoint) {
    ScreenToClient(dialog, &screenPoint);
    return std::wstring(state) + L" " + std::to_wstring(screenPoint.x) + L"," + std::to_wstring(screenPoint.y);
}

// Windows writes a folder with or without a closing separator; compare them with one.
std::filesystem::path AsFolder(const std::filesystem::path& path) { return (path / L"").lexically_normal(); }

// The window's text once it is `expected`, or the last one read.
std::optional<std::wstring> TextOnceItIs(HWND window, const std::wstring& expected) {
    // The fixture handles input in its own process, so its text may change a little after the
    // input is sent. Returning the last text lets a failed check show what was there instead.
    return e2e::ReadUntilEqual([&] { return e2e::ReadWindowText(window); }, expected, kReactionTimeout);
}

// A PNG file starts with its signature, then the header chunk's length and type, then the image's width
// and height as 4-byte big-endian numbers.
constexpr std::array<unsigned char, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// 8 bytes of signature, 4 of length and 4 of type put the width at 16; its 4 bytes put the height
// at 20, and the part to read ends at 24.
constexpr size_t kPngWidthOffset = 16;
constexpr size_t kPngHeightOffset = 20;
constexpr size_t kPngStartSize = 24;

// Reads four bytes, which the caller must have. Each is widened to unsigned before its shift,
// since a byte of 0x80 or more shifted by 24 would not fit a signed int. The bytes 00 00 01 2C
// give 256 + 44 = 300.
std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

}  // namespace

TEST_CASE("a dialog of another process reads as the user sees it") {
    const RunningFixture fixture = StartFixture();
    CHECK(e2e::WindowText(fixture.dialog) == L"" FIXTURE_CAPTION);

    struct Button {
        int id;
        std::wstring text;
        bool enabled;
    };
    const Button buttons[] = {
        {FIXTURE_GREET_BUTTON, L"" FIXTURE_GREET_TEXT, true},
        {FIXTURE_DISABLED_BUTTON, L"" FIXTURE_DISABLED_TEXT, false},
    };
    for (const Button& button : buttons) {
        CAPTURE(button.id);
        const HWND control = e2e::ControlById(fixture.dialog, button.id);
        CHECK(e2e::WindowText(control) == button.text);
        CHECK(e2e::IsEnabled(control) == button.enabled);
        CHECK(e2e::IsVisible(control));
    }

    std::vector<int> tabOrder;
    for (HWND control : e2e::ChildControlsOf(fixture.dialog)) {
        tabOrder.push_back(GetDlgCtrlID(control));
    }
    // Comparing whole vectors checks the order and also that the dialog has no further child
    // controls.
    CHECK(tabOrder == std::vector<int>{FIXTURE_GREET_BUTTON, FIXTURE_DISABLED_BUTTON, FIXTURE_MOUSE_STATE,
                                       FIXTURE_WORKING_DIRECTORY});

    // The loop above has already found this button, so the error comes from ClickButton, which
    // refuses a disabled button before posting anything.
    CHECK_THROWS_AS(e2e::ClickButton(e2e::ControlById(fixture.dialog, FIXTURE_DISABLED_BUTTON)), e2e::HarnessError);
}

TEST_CASE("a program starts in the folder it is given, else in its own") {
    const std::filesystem::path program = e2e::ProgramUnderTest();
    const std::filesystem::path elsewhere = std::filesystem::temp_directory_path();
    struct Case {
        std::filesystem::path given;
        std::filesystem::path expected;
    };
    // The empty path stands for no folder given, where the program's own folder is expected.
    for (const Case& start : {Case{elsewhere, elsewhere}, Case{{}, program.parent_path()}}) {
        CAPTURE(start.given.string());
        const RunningFixture fixture = StartFixture(e2e::StartOptions{{}, start.given});
        const std::wstring shown = e2e::WindowText(e2e::ControlById(fixture.dialog, FIXTURE_WORKING_DIRECTORY));
        CHECK(AsFolder(shown).wstring() == AsFolder(start.expected).wstring());
    }
}

TEST_CASE("a pressed button opens a message box that can be read and answered") {
    // Space goes to the control with the keyboard focus, the first button, as a user's key would.
    struct Press {
        std::string how;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*act)(HWND dialog);
    };
    const Press presses[] = {
        {"click", [](HWND dialog) { e2e::ClickButton(e2e::ControlById(dialog, FIXTURE_GREET_BUTTON)); }},
        {"Space", [](HWND dialog) { e2e::PressKey(dialog, VK_SPACE); }},
    };
    // Not ASCII, so that the environment and the box's text both have to carry it whole.
    const std::wstring name = L"Zoë 张";
    for (const Press& press : presses) {
        CAPTURE(press.how);
        const RunningFixture fixture = StartFixture(e2e::StartOptions{{{L"" FIXTURE_NAME_VARIABLE, name}}, {}});

        // Both actions post their messages and return at once. A click sent with SendMessage would
        // come back only after the button's handler, which the open message box holds up, and the
        // test could not answer the box.
        press.act(fixture.dialog);
        const HWND box = e2e::WaitForMessageBox(fixture.process.Id(), L"" FIXTURE_GREETING_CAPTION, kReactionTimeout);
        REQUIRE(box != nullptr);
        CHECK(e2e::OwnerOf(box) == fixture.dialog);
        CHECK(e2e::MessageBoxText(box) == L"Hello, " + name + L"!");

        e2e::PressMessageBoxButton(box, IDOK);
        CHECK(e2e::WaitUntil([box] { return !IsWindow(box); }, kReactionTimeout));
        // Answering the box must close the box alone, not the program behind it.
        CHECK(fixture.process.IsRunning());
    }
}

TEST_CASE("a program ends the way a user ends it, with its exit code") {
    struct Ending {
        std::string how;
        void (*act)(HWND dialog);
        DWORD exitCode;
    };
    const Ending endings[] = {
        {"Escape", [](HWND dialog) { e2e::PressKey(dialog, VK_ESCAPE); }, FIXTURE_EXIT_ON_ESCAPE},
        {"close box", e2e::PressCloseBox, FIXTURE_EXIT_ON_CLOSE},
    };
    for (const Ending& ending : endings) {
        CAPTURE(ending.how);
        const RunningFixture fixture = StartFixture();
        ending.act(fixture.dialog);
        // The comparison fails both for a wrong exit code and for a program still running at the
        // timeout, when the result is empty.
        CHECK(fixture.process.WaitForExit(kReactionTimeout) == std::optional<DWORD>{ending.exitCode});
    }
}

TEST_CASE("a program the test leaves running ends with its Process") {
    HANDLE watched = nullptr;
    {
        const RunningFixture fixture = StartFixture();
        // The Process and its handle are gone after this block, so the test needs a handle of its
        // own. The right to wait is all it asks for, and an open handle keeps the process object
        // there to be asked after the program has ended.
        REQUIRE(DuplicateHandle(GetCurrentProcess(), fixture.process.Handle(), GetCurrentProcess(), &watched,
                                SYNCHRONIZE, FALSE, 0));
    }
    const e2e::UniqueHandle ended(watched);
    // With a timeout of 0 this only asks: the program must have ended by the time its Process was
    // destroyed, not some time later.
    CHECK(WaitForSingleObject(ended.Get(), 0) == WAIT_OBJECT_0);
}

TEST_CASE("the left button is pressed and released at a point of the window") {
    const RunningFixture fixture = StartFixture();
    const HWND state = e2e::ControlById(fixture.dialog, FIXTURE_MOUSE_STATE);
    const POINT point = BackgroundPointOnScreen(fixture.dialog);

    const std::wstring down = MouseStateText(L"down", fixture.dialog, point);
    const std::wstring up = MouseStateText(L"up", fixture.dialog, point);
    e2e::LeftButtonHold hold(fixture.dialog, point);
    // The press must show before the release is sent, or the fixture could pass on to "up" without
    // the test having seen "down".
    CHECK(TextOnceItIs(state, down) == down);
    hold.Release();
    CHECK(TextOnceItIs(state, up) == up);
}

TEST_CASE("a screenshot holds the window's pixels and is saved as PNG") {
    const RunningFixture fixture = StartFixture();
    // The bitmap starts at the window's top left corner, so this rectangle turns screen points
    // into pixels: with the window's left at 100, a point at x 250 is pixel 150.
    const RECT window = e2e::ScreenRect(fixture.dialog);
    const POINT background = BackgroundPointOnScreen(fixture.dialog);
    const e2e::Rgb backgroundColour{FIXTURE_BACKGROUND_RED, FIXTURE_BACKGROUND_GREEN, FIXTURE_BACKGROUND_BLUE};

    // The window paints after it is shown; until then the screen holds what was there before.
    std::optional<e2e::Bitmap> shot;
    // Each try replaces the shot, so the size checks and the PNG below use the very capture that
    // was last compared.
    const bool painted = e2e::WaitUntil(
        [&] {
            shot = e2e::CaptureWindow(fixture.dialog);
            return shot->Pixel(background.x - window.left, background.y - window.top) == backgroundColour;
        },
        kReactionTimeout);
    CHECK(painted);
    CHECK(shot->Width() == window.right - window.left);
    CHECK(shot->Height() == window.bottom - window.top);

    const std::filesystem::path file = std::filesystem::current_path() / "screenshots" / "harness-fixture.png";
    // A picture left by an earlier run could otherwise pass the checks below even if nothing was
    // saved now.
    std::filesystem::remove(file);
    e2e::SavePng(*shot, file);
    // Starts as zeros, so a file that cannot be opened leaves no signature here and fails the
    // first check.
    std::array<unsigned char, kPngStartSize> start{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(start.data()), start.size());
    CHECK(std::equal(kPngSignature.begin(), kPngSignature.end(), start.begin()));
    CHECK(BigEndian32(&start[kPngWidthOffset]) == static_cast<std::uint32_t>(shot->Width()));
    CHECK(BigEndian32(&start[kPngHeightOffset]) == static_cast<std::uint32_t>(shot->Height()));
}
