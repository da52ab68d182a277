/*
 * Plays a list of timed touch scans into a TouchFeed. The constructor expands the script into
 * scans, and Start makes the window and timer and announces the touch screen; after that each
 * timer message passes through WindowProcedure to PlayDueScans. The thread that creates the source
 * must dispatch messages, or no scan is played. What is due depends on elapsed time, not on the
 * number of timer messages, so a late timer catches up.
 */
#include "DemoTouchSource.h"

#include "FrameReportDescriptor.h"
#include "MessageOnlyWindow.h"
#include "TouchDigitizer.h"
#include "Win32SystemError.h"

#include <span>

namespace {

constexpr wchar_t kWindowClass[] = L"QuenrickDemoTouch";
constexpr UINT_PTR kScanTimer = 1;

constexpr uint16_t kMiddleY = touch_digitizer::kLogicalMaximum / 2;
constexpr uint16_t kQuarterX = touch_digitizer::kLogicalMaximum / 4;
constexpr uint16_t kMiddleX = touch_digitizer::kLogicalMaximum / 2;
constexpr uint16_t kThreeQuartersX = kMiddleX + kQuarterX;
constexpr uint16_t kFingerGap = 1000;  // apart enough to make no ghost
constexpr uint64_t kStrokeMs = 1000;

}  // namespace

TouchScript DemoTouchScript() {
    TouchScript script;
    script.strokes = {
        Stroke{1, 0, kStrokeMs, {{kMiddleX - kFingerGap, kMiddleY}, {kQuarterX, kMiddleY}}},
        Stroke{2, 0, kStrokeMs, {{kMiddleX + kFingerGap, kMiddleY}, {kThreeQuartersX, kMiddleY}}},
    };
    return script;
}

DemoTouchSource::DemoTouchSource(TouchScript script, TouchFeed& feed) : m_feed(feed), m_scans(PlayTouchScript(script)) {
    Start(script.scanIntervalMs);
}

DemoTouchSource::~DemoTouchSource() {
    // The timer goes first, while its window still exists. Both tests are needed because Start may
    // have stopped before making either one.
    if (m_timer != 0) ::KillTimer(m_window, m_timer);
    if (m_window != nullptr) ::DestroyWindow(m_window);
}

void DemoTouchSource::Start(uint64_t scanIntervalMs) {
    const MessageOnlyWindow made = CreateMessageOnlyWindow(kWindowClass, WindowProcedure, this);
    if (made.window == nullptr) {
        m_feed.TouchSourceFailed({made.failedCall, made.error});
        return;
    }
    m_window = made.window;
    m_timer = ::SetTimer(m_window, kScanTimer, static_cast<UINT>(scanIntervalMs), nullptr);
    if (m_timer == 0) {
        m_feed.TouchSourceFailed({"SetTimer", Win32SystemError(::GetLastError())});
        return;
    }
    m_startMs = ::GetTickCount64();

    // The simulated frame's own descriptor and its answer to the Contact Count Maximum's read.
    TouchDescriptor described = ParseTouchDescriptor(FrameReportDescriptor());
    if (!described.layout) {
        m_feed.TouchSourceFailed({"the simulated frame's touch screen: " + described.error, {}});
        return;
    }
    FoundTouchScreen screen{std::move(*described.layout), std::nullopt, std::nullopt};
    const std::vector<uint8_t> maximum = ContactCountMaximumReport();
    // The field is read from the bytes after the first, which holds the report's ID. A layout
    // without this field leaves the declared maximum empty.
    if (screen.layout.contactCountMaximum)
        screen.declaredMaximum =
            screen.layout.contactCountMaximum->field.Read(std::span<const uint8_t>(maximum).subspan(1));
    m_feed.TouchScreenFound(screen);
}

// Sends every scan whose time has come and stops at the first that is not due, so the scans must
// be in time order. In round 1, which starts at 2000 ms, a scan at 10 ms waits until 2010 ms have
// elapsed. Reports carry that planned time rather than the current one, so their spacing holds
// even when several go out together.
void DemoTouchSource::PlayDueScans() {
    const uint64_t elapsed = ::GetTickCount64() - m_startMs;
    while (!m_scans.empty()) {
        const uint64_t roundStart = m_round * kDemoTouchRoundMs;
        const TimedScan& scan = m_scans[m_next];
        if (roundStart + scan.timeMs > elapsed) return;
        for (const std::vector<uint8_t>& report : DigitizerReports(scan.contacts, roundStart + scan.timeMs))
            m_feed.TouchReportReceived(report);
        if (++m_next == m_scans.size()) {
            m_next = 0;
            ++m_round;
        }
    }
}

LRESULT CALLBACK DemoTouchSource::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* source = OwnerOf<DemoTouchSource>(window);
    // Messages that arrive while no owner is found, and those other than this timer's, get the
    // default handling.
    if (source != nullptr && message == WM_TIMER && wParam == kScanTimer) {
        source->PlayDueScans();
        return 0;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}
