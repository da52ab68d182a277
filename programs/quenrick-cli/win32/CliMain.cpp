// quenrick-cli: the console program's entry. Everything it decides is in RunCli; this file only hands
// it the arguments, the console, the clock and the linked HID backend.

#include "CliProgram.h"
#include "ConsoleSink.h"
#include "HidBackend.h"
#include "SleepClock.h"
#include "SystemDlls.h"
#include "TouchOpening.h"
#include "Utf8.h"
#include "VersionResource.h"
#include "Win32FrameLock.h"

#include <windows.h>
#include <utility>

int wmain(int argc, wchar_t** argv) {
    RestrictDllSearchToSystemFolder();  // before anything can load a DLL that is not a KnownDLL
    std::function<uint64_t()> sinceStart = MillisecondsFromNow();
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8FromUtf16(reinterpret_cast<const char16_t*>(argv[i])));

    SleepClock clock;
    CliPlatform platform{
        ListHidInterfaces,
        OpenHidEnumerator,
        clock,
        std::move(sinceStart),
        OwnFileVersion(),
        {},
        OpenSystemFrameLock,
        OpenWindowsTouchSource,
        // Only `touches` asks it, and so only that command stays alive on Ctrl+C, to end as asked.
        [] {
            static const std::function<bool()> stopped = StopOnCtrlC();
            return stopped();
        },
    };
    ConsoleSink out(STD_OUTPUT_HANDLE);
    ConsoleSink err(STD_ERROR_HANDLE);
    return RunCli(arguments, platform, out, err);
}
