// The frame's touch reports through raw input on Wine's own HID stack, inside the virtual machine of the
// test on that stack (WineHidTests.cpp): finds the frame as discovery does, listens to its touch screen
// with the tool's raw input source, and prints what it hears, a line each, until it has heard
// SCANS scans or SECONDS have passed.
//
// Usage: raw_touch_listener.exe SECONDS SCANS
// Exit: 0 once it heard SCANS scans, 1 when time ran out first, 2 with no frame, 3 when the source failed.
#include "Discovery.h"
#include "HidBackend.h"
#include "RawTouchSource.h"
#include "TouchScans.h"
#include "Utf8.h"

#include <windows.h>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr UINT_PTR kTimeLimitTimer = 1;
constexpr UINT kMillisecondsPerSecond = 1000;
enum Exit { kHeard = 0, kTimeRanOut = 1, kNoFrame = 2, kSourceFailed = 3 };

void PrintFault(const char* what, const TouchSourceFault& fault) {
    std::printf("%s: %s: error %u (%s)\n", what, fault.what.c_str(), fault.error.Code(), fault.error.Words().c_str());
}

class PrintingFeed : public TouchFeed {
public:
    explicit PrintingFeed(long scansWanted) : m_scansWanted(scansWanted) {}

    void TouchScreenFound(const FoundTouchScreen& screen) override {
        std::printf("touch screen: report %u, %zu contacts a report, %zu bytes\n", screen.layout.reportId,
                    screen.layout.contacts.size(), screen.layout.reportLength);
        if (screen.maximumFault) PrintFault("contact count maximum", *screen.maximumFault);
        if (screen.declaredMaximum) std::printf("contact count maximum: %lld\n", (long long)*screen.declaredMaximum);
        m_reader.emplace(screen.layout);
        if (screen.declaredMaximum) m_reader->Assembler().SetDeclaredMaximum(*screen.declaredMaximum);
        std::fflush(stdout);
    }

    void TouchReportReceived(std::span<const uint8_t> report) override {
        if (!m_reader) return;
        const TouchReportOutcome outcome = m_reader->Take(report);
        if (!outcome.diagnostic.empty()) std::printf("! %s\n", outcome.diagnostic.c_str());
        if (outcome.scan) {
            std::string line = "scan t=" + std::to_string(outcome.scan->scanTime.value_or(-1));
            for (const TouchContact& c : outcome.scan->contacts)
                line += " " + std::to_string(c.id) + (c.tip ? "+" : "-") + "(" + std::to_string(c.x) + "," +
                        std::to_string(c.y) + ")";
            std::printf("%s\n", line.c_str());
            if (++m_scans == m_scansWanted) ::PostQuitMessage(kHeard);
        }
        std::fflush(stdout);
    }

    void TouchSourceFailed(const TouchSourceFault& fault) override {
        PrintFault("failed", fault);
        std::fflush(stdout);
        m_failed = true;
    }

    bool Failed() const { return m_failed; }

private:
    long m_scansWanted;
    long m_scans = 0;
    bool m_failed = false;
    std::optional<TouchReportReader> m_reader;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: raw_touch_listener.exe SECONDS SCANS\n");
        return kNoFrame;
    }
    // Lines end in "\n" alone, as the test compares them.
    _setmode(_fileno(stdout), _O_BINARY);
    const long seconds = std::wcstol(argv[1], nullptr, 10);
    PrintingFeed feed(std::wcstol(argv[2], nullptr, 10));

    std::u16string framePath;
    {
        const std::unique_ptr<HidEnumerator> enumerator = OpenHidEnumerator();
        const std::unique_ptr<HidInterface> frame = FindFrameInterface(*enumerator);
        if (!frame) {
            std::printf("no frame\n");
            return kNoFrame;
        }
        framePath = frame->Path();
    }
    std::printf("frame: %s\n", Utf8FromUtf16(framePath).c_str());

    const RawTouchSource source(framePath, feed);
    if (!source.Listening() || feed.Failed()) return kSourceFailed;
    std::printf("listening\n");
    std::fflush(stdout);
    ::SetTimer(nullptr, kTimeLimitTimer, static_cast<UINT>(seconds) * kMillisecondsPerSecond, nullptr);
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER && message.hwnd == nullptr) return kTimeRanOut;
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
