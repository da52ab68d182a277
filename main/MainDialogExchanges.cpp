// What the main window asks of the frame: the discovery, the device wait, the connect probe, the reset, the
// information and the calibration. Workers run only the discovery and the exchanges and post their results
// back; the windows and message boxes are the main window's own, on its thread.
#include "CalibrationDialog.h"
#include "DeviceInformationDialog.h"
#include "Discovery.h"
#include "DiscoveryFailure.h"
#include "HidBackend.h"
#include "LinkedExchanges.h"
#include "MainDialog.h"
#include "ProcessState.h"
#include "ResetResultDialog.h"
#include "SleepClock.h"
#include "WindowRelay.h"
#include "WorkerThread.h"
#include "resource.h"

namespace {

constexpr DWORD kWaitBetweenDiscoveriesMs = 100;

// The frame's interface among the system's HID interfaces; nullptr when it is not there.
std::unique_ptr<HidInterface> DiscoverFrame() {
    std::unique_ptr<HidEnumerator> interfaces = OpenHidEnumerator();
    return FindFrameInterface(*interfaces);
}

}  // namespace

bool MainDialog::FindTouchDevice() {
    std::unique_ptr<HidInterface> frame = DiscoverFrame();
    if (!frame) {
        ::Sleep(kDiscoveryWaitBeforeMessageMs);
        ShowDiscoveryFailure();
        ::Sleep(kDiscoveryWaitAfterMessageMs);
        return false;
    }
    // Exchanges from now on use the newest handle; the one it replaces closes when no exchange needs it.
    g_deviceLink.Attach(std::move(frame));
    return true;
}

void MainDialog::ShowDiscoveryFailure() {
    ::MessageBoxExW(GetSafeHwnd(), m_builtInLanguage.Text(TextId::FrameNotFoundMessage),
                    m_builtInLanguage.Text(TextId::FrameNotFoundCaption), MB_OK, kMessageBoxButtonLanguage);
}

void MainDialog::SearchForFrame() {
    const bool started =
        StartWorkerThread([relay = m_relay] { relay->PostValue(kFrameSearchedMessage, 0, DiscoverFrame()); });
    // Without the device wait the buttons would stay disabled for ever. Each button runs its own discovery
    // before it acts, so they can do without it.
    if (!started) EnableMainButtons();
}

LRESULT MainDialog::OnFrameSearched(WPARAM, LPARAM frame) {
    std::unique_ptr<std::unique_ptr<HidInterface>> found = TakePosted<std::unique_ptr<HidInterface>>(frame);
    if (!*found) {
        ::SetTimer(GetSafeHwnd(), kFailureMessageTimer, kDiscoveryWaitBeforeMessageMs, nullptr);
        return 0;
    }
    g_deviceLink.Attach(std::move(*found));
    EnableMainButtons();
    Invalidate();
    StartProbe();
    return 0;
}

void MainDialog::OnTimer(UINT_PTR timer) {
    ::KillTimer(GetSafeHwnd(), timer);
    if (timer == kFailureMessageTimer) {
        ShowDiscoveryFailure();
        ::SetTimer(GetSafeHwnd(), kNextSearchTimer, kDiscoveryWaitAfterMessageMs + kWaitBetweenDiscoveriesMs, nullptr);
    } else if (timer == kNextSearchTimer) {
        Invalidate();
        SearchForFrame();
    }
}

void MainDialog::StartProbe() {
    StartWorkerThread([relay = m_relay] {
        SleepClock clock;
        if (const std::optional<uint8_t> value = RunConnectProbe(g_deviceLink, clock, g_shutdown))
            relay->Post(kProbeAnsweredMessage, *value);
    });
}

LRESULT MainDialog::OnProbeAnswered(WPARAM value, LPARAM) {
    ::SetDlgItemInt(GetSafeHwnd(), IDC_PROBE_VALUE, static_cast<UINT>(value), TRUE);
    return 0;
}

void MainDialog::OnBnClickedCalibration() {
    if (!FindTouchDevice()) return;
    CalibrationDialog calibration(g_deviceLink, m_language, m_builtInLanguage);
    calibration.DoModal(GetSafeHwnd());
}

void MainDialog::OnBnClickedReset() {
    if (!FindTouchDevice()) return;
    const bool started = StartWorkerThread([relay = m_relay] {
        SleepClock clock;
        const ResetOutcome outcome = RunCalibrationReset(g_deviceLink, clock, g_shutdown);
        if (outcome != ResetOutcome::Stopped) relay->Post(kResetDoneMessage, outcome == ResetOutcome::Acknowledged);
    });
    // The exchange's first read comes 200 ms after its start, so no result can arrive before this. A
    // reset that never started would never enable the button again.
    if (started) EnableDlgItem(IDC_RESET, false);
}

LRESULT MainDialog::OnResetDone(WPARAM saved, LPARAM) {
    // Reset stays disabled until the result is closed. The result speaks the language of the moment it came.
    m_resetResult = std::make_unique<Modeless<ResetResultDialog>>(saved != 0, m_builtInLanguage,
                                                                  [this] { EnableDlgItem(IDC_RESET, true); });
    if (!m_resetResult->Create()) EnableDlgItem(IDC_RESET, true);
    return 0;
}

void MainDialog::OnBnClickedVersionInfo() {
    if (!FindTouchDevice()) return;
    const unsigned request = ++m_informationRequest;
    DeviceInformationDialog dialog(m_builtInLanguage, [relay = m_relay, request] {
        return StartWorkerThread([relay, request] {
            SleepClock clock;
            if (std::optional<std::u16string> information = RunDeviceInfoQuery(g_deviceLink, clock, g_shutdown))
                relay->PostValue(kInformationReadMessage, request, std::move(*information));
        });
    });
    m_informationDialog = &dialog;
    dialog.DoModal(GetSafeHwnd());
    m_informationDialog = nullptr;
}

LRESULT MainDialog::OnInformationRead(WPARAM request, LPARAM information) {
    const std::unique_ptr<std::u16string> text = TakePosted<std::u16string>(information);
    // The answer of an earlier showing that was closed before it came is dropped.
    if (m_informationDialog && request == m_informationRequest) m_informationDialog->ShowInformation(*text);
    return 0;
}
