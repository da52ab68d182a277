// What the main window asks of the frame worker: the discovery, the device wait, the connect probe, the
// reset, the information, the calibration and the exit command. The worker's replies come back as
// messages; the windows, the message boxes and the waits around them are the main window's own, on its
// thread, which never waits for the frame.
#include "CalibrationDialog.h"
#include "DeviceInformationDialog.h"
#include "DiscoveryFailure.h"
#include "MainDialog.h"
#include "ResetResultDialog.h"
#include "WindowRelay.h"
#include "resource.h"

namespace {

constexpr DWORD kWaitBetweenDiscoveriesMs = 100;

}  // namespace

void MainDialog::SearchForFrame(Search purpose) {
    m_search = purpose;
    ShowWhetherClicksAreTaken();
    m_worker.Discover([relay = m_relay](bool found) { relay->Post(kFrameSearchedMessage, found); });
}

void MainDialog::ShowDiscoveryFailure() {
    ::MessageBoxExW(GetSafeHwnd(), m_builtInLanguage.Text(TextId::FrameNotFoundMessage),
                    m_builtInLanguage.Text(TextId::FrameNotFoundCaption), MB_OK, kMessageBoxButtonLanguage);
}

bool MainDialog::TakeClick() const { return !m_search && !m_exitAsked; }

LRESULT MainDialog::OnFrameSearched(WPARAM found, LPARAM) {
    if (!m_search || m_exitAsked) return 0;
    if (!found) {
        ::SetTimer(GetSafeHwnd(), kFailureMessageTimer, kDiscoveryWaitBeforeMessageMs, nullptr);
        return 0;
    }
    const Search purpose = *m_search;
    m_search.reset();
    ShowWhetherClicksAreTaken();
    RunFoundCommand(purpose);
    return 0;
}

void MainDialog::OnTimer(UINT_PTR timer) {
    ::KillTimer(GetSafeHwnd(), timer);
    if (timer == kFailureMessageTimer) {
        ShowDiscoveryFailure();
        // The device wait looks again a little later than a button takes clicks again.
        const DWORD wait =
            kDiscoveryWaitAfterMessageMs + (m_search == Search::DeviceWait ? kWaitBetweenDiscoveriesMs : 0);
        ::SetTimer(GetSafeHwnd(), kFailureOverTimer, wait, nullptr);
    } else if (timer == kFailureOverTimer) {
        Invalidate();
        if (m_search == Search::DeviceWait) {
            SearchForFrame(Search::DeviceWait);
        } else {
            m_search.reset();
            ShowWhetherClicksAreTaken();
        }
    } else if (timer == kExitLimitTimer) {
        CloseAfterEscape();
    }
}

void MainDialog::RunFoundCommand(Search purpose) {
    switch (purpose) {
    case Search::DeviceWait:
        EnableDlgItem(IDC_PROBE_VALUE, true);
        Invalidate();
        StartProbe();
        break;
    case Search::Calibration: RunCalibration(); break;
    case Search::Reset: StartReset(); break;
    case Search::Information: ShowInformation(); break;
    }
}

void MainDialog::StartProbe() {
    m_worker.Probe([relay = m_relay](std::optional<uint8_t> value) {
        if (value) relay->Post(kProbeAnsweredMessage, *value);
    });
}

LRESULT MainDialog::OnProbeAnswered(WPARAM value, LPARAM) {
    ::SetDlgItemInt(GetSafeHwnd(), IDC_PROBE_VALUE, static_cast<UINT>(value), TRUE);
    return 0;
}

void MainDialog::OnBnClickedCalibration() {
    if (TakeClick()) SearchForFrame(Search::Calibration);
}

void MainDialog::RunCalibration() {
    CalibrationDialog calibration(m_worker, m_language, m_builtInLanguage);
    calibration.DoModal(GetSafeHwnd());
}

void MainDialog::OnBnClickedReset() {
    if (TakeClick()) SearchForFrame(Search::Reset);
}

void MainDialog::StartReset() {
    m_worker.Reset([relay = m_relay](ResetOutcome outcome) {
        relay->Post(kResetDoneMessage, outcome == ResetOutcome::Acknowledged);
    });
    // The result comes as a message, so always after this.
    m_resetOpen = true;
    ShowWhetherClicksAreTaken();
}

LRESULT MainDialog::OnResetDone(WPARAM saved, LPARAM) {
    // Reset stays disabled until the result is closed. The result speaks the language of the moment it came.
    const auto closed = [this] {
        m_resetOpen = false;
        ShowWhetherClicksAreTaken();
    };
    m_resetResult = std::make_unique<Modeless<ResetResultDialog>>(saved != 0, m_builtInLanguage, closed);
    if (!m_resetResult->Create()) closed();
    return 0;
}

void MainDialog::OnBnClickedVersionInfo() {
    if (TakeClick()) SearchForFrame(Search::Information);
}

void MainDialog::ShowInformation() {
    const unsigned request = ++m_informationRequest;
    DeviceInformationDialog dialog(m_builtInLanguage, [this, request] {
        m_worker.ReadInformation([relay = m_relay, request](std::optional<std::u16string> information) {
            if (information) relay->PostValue(kInformationReadMessage, request, std::move(*information));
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

void MainDialog::AskForExit() {
    m_exitAsked = true;
    ShowWhetherClicksAreTaken();
    // A failed discovery's box and waits have nothing left to say.
    ::KillTimer(GetSafeHwnd(), kFailureMessageTimer);
    ::KillTimer(GetSafeHwnd(), kFailureOverTimer);
    // The last thing the frame hears from this program: the exchange in progress ends at its next look and
    // lets the frame go to it. A stalled frame holds it at most the worker's limit, and the window waits no
    // longer either.
    m_worker.ExitAndSeal(FrameWorker::AfterCalibration::SendAgain, [relay = m_relay] { relay->Post(kSealedMessage); });
    ::SetTimer(GetSafeHwnd(), kExitLimitTimer, static_cast<UINT>(FrameWorker::kExitLimit.count()), nullptr);
}

LRESULT MainDialog::OnSealed(WPARAM, LPARAM) {
    CloseAfterEscape();
    return 0;
}

void MainDialog::CloseAfterEscape() {
    ::KillTimer(GetSafeHwnd(), kExitLimitTimer);
    EndDialog(0);
}
