// quenrick-cli.exe itself, on the system's own HID libraries: under Wine there is no frame, so every
// command that needs one ends with its no-frame code, and a hid.dll, setupapi.dll or gdiplus.dll planted
// beside the program is never loaded. The release's test runs the plain cases on the program unpacked from
// the download.
#include "ProductVersion.h"
#include "console_run.h"
#include "harness/doctest_printing.h"
#include "harness/program_under_test.h"
#include "planted_dlls.h"
#include "scratch_folder.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kCommandTimeout = 20s;
constexpr int kExitNoFrame = 2;
constexpr char kNoFrameFound[] = "no frame found";

e2e::ConsoleRun RunCli(const std::filesystem::path& program, const std::vector<std::wstring>& arguments) {
    const e2e::ScratchFolder folder;
    return e2e::RunConsoleProgram(program, arguments, {}, folder.Path(), kCommandTimeout);
}

}  // namespace

TEST_CASE("without a frame every command ends with the no-frame code") {
    for (const std::vector<std::wstring>& arguments :
         std::vector<std::vector<std::wstring>>{{L"list"}, {L"probe"}, {L"info", L"--json"}, {L"reset"}}) {
        CAPTURE(arguments.front());
        const e2e::ConsoleRun run = RunCli(e2e::ProgramUnderTest(), arguments);
        CHECK(run.exitCode == kExitNoFrame);
        if (arguments.front() != L"list") CHECK(run.err.starts_with(kNoFrameFound));
    }
}

TEST_CASE("--version prints the version of the program's version resource") {
    const e2e::ConsoleRun run = RunCli(e2e::ProgramUnderTest(), {L"--version"});
    CHECK(run.exitCode == 0);
    CHECK(run.out == "quenrick-cli " QUENRICK_VERSION_TEXT "\n");
}

TEST_CASE("with hid.dll, setupapi.dll and gdiplus.dll planted beside it, list loads none of them") {
    REQUIRE(e2e::LoaderPrefersPlantedDlls());
    const e2e::ProgramBesidePlantedDlls copy(e2e::ProgramUnderTest());
    const e2e::ConsoleRun run = RunCli(copy.Program(), {L"list"});
    CHECK(run.exitCode == kExitNoFrame);
    CHECK(copy.LoadedPlantedDlls() == L"");
}
