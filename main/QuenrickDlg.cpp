#include "QuenrickDlg.h"

#include "AboutDlg.h"
#include "BuiltInTexts.h"
#include "CalibDialog.h"
#include "CalibrationCheck.h"
#include "CheckMenuItem.h"
#include "DataExchange.h"
#include "Dc.h"
#include "LanguageFile.h"
#include "LinkedExchanges.h"
#include "ProcessState.h"
#include "ResultDialogs.h"
#include "SleepClock.h"
#include "WinApp.h"
#include "WorkerThread.h"
#include "resource.h"

namespace {

constexpr LCID kChineseLocale = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
constexpr DWORD kWaitBetweenDiscoveriesMs = 100;
constexpr UINT kSystemCommandMask = 0xFFF0;

// Disabled at start and enabled once the frame is found, in this order.
constexpr int kMainControls[] = {IDC_RESET, IDC_CALIBRATION, IDC_PROBE_VALUE, IDC_VERSION_INFO, IDC_TOGGLE_LANGUAGE};

}  // namespace

BEGIN_MESSAGE_MAP(CQuenrickDlg, CDialogEx)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_RESET, &CQuenrickDlg::OnBnClickedReset)
    ON_BN_CLICKED(IDC_CALIBRATION, &CQuenrickDlg::OnBnClickedCalibration)
    ON_BN_CLICKED(IDC_VERSION_INFO, &CQuenrickDlg::OnBnClickedVersionInfo)
    ON_BN_CLICKED(IDC_TOGGLE_LANGUAGE, &CQuenrickDlg::OnBnClickedToggleLanguage)
END_MESSAGE_MAP()

CQuenrickDlg::CQuenrickDlg()
    : CDialogEx(IDD_QUENRICK_DIALOG), m_hIcon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

void CQuenrickDlg::DoDataExchange(CDataExchange* exchange) { DDX_Control(exchange, IDC_PROBE_VALUE, m_combo); }

BOOL CQuenrickDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    ApplyLanguageTexts(GetSafeHwnd(), IDD_QUENRICK_DIALOG);
    AddAboutItemToSystemMenu();
    AppendCheckMenuItem(GetSafeHwnd(), m_bChinese);
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));
    for (int id : kMainControls) EnableDlgItem(id, false);
    m_bChinese = ::GetSystemDefaultLCID() == kChineseLocale;
    ApplyBuiltInTexts();
    // Without the device-wait thread the buttons would stay disabled for ever. Each button runs its own
    // discovery before it acts, so they can do without it.
    if (!StartWorkerThread([self = shared_from_this()] { self->WaitForDevice(); })) EnableMainButtons();
    return TRUE;
}

void CQuenrickDlg::AddAboutItemToSystemMenu() {
    HMENU systemMenu = ::GetSystemMenu(GetSafeHwnd(), FALSE);
    if (!systemMenu) return;
    const wchar_t* aboutText = nullptr;
    // With a zero buffer size LoadString hands out the read-only resource text itself (not terminated).
    const int length = ::LoadStringW(AfxGetResourceHandle(), IDS_ABOUTBOX, reinterpret_cast<LPWSTR>(&aboutText), 0);
    if (length <= 0) return;
    const std::wstring text(aboutText, static_cast<size_t>(length));
    ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, text.c_str());
}

void CQuenrickDlg::ApplyBuiltInTexts() {
    const bool chinese = m_bChinese;
    for (const MainWindowText& text : kMainWindowTexts) {
        const wchar_t* value = chinese ? text.chinese : text.english;
        if (text.controlId == 0)
            SetWindowText(value);
        else
            SetDlgItemText(text.controlId, value);
    }
    ShowCheckMenuItemText(GetSafeHwnd(), chinese);
}

void CQuenrickDlg::EnableMainButtons() {
    for (int id : kMainControls) EnableDlgItem(id, true);
}

void CQuenrickDlg::WaitForDevice() {
    if (g_bQuit) return;
    for (;;) {
        if (std::unique_ptr<HidInterface> frame = DiscoverTouchDevice()) {
            // Escape may have come while discovery ran: then the exit reports are already on the wire, and
            // nothing may follow them (a sealed link refuses the frame too, should Escape come just after
            // this look).
            if (g_bQuit) return;
            g_deviceLink.Attach(std::move(frame));
            EnableMainButtons();
            Invalidate();
            SleepClock clock;
            if (std::optional<uint8_t> value = RunConnectProbe(g_deviceLink, clock, g_bShutdown))
                ::SetDlgItemInt(GetSafeHwnd(), IDC_PROBE_VALUE, *value, TRUE);
            return;
        }
        ::Sleep(kWaitBetweenDiscoveriesMs);
        Invalidate();
        if (g_bQuit) return;
    }
}

BOOL CQuenrickDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
        // First the flags: the exchange in progress ends at its next look and lets the frame go to the exit
        // command, and the device-wait thread attaches nothing more.
        g_bQuit = true;
        g_bShutdown = true;
        // The last thing the frame hears from this program; it waits about a second at most for a stalled
        // frame, and releases the device.
        SleepClock clock;
        SendExitCommandAndSeal(g_deviceLink, clock);
        EndDialog(0);
    }
    return CDialogEx::PreTranslateMessage(message);
}

void CQuenrickDlg::OnDestroy() {
    // The window's workers outlive it, so they are told here, when it goes, rather than when the object dies.
    g_bQuit = true;
    g_bShutdown = true;
    g_deviceLink.Release();
}

void CQuenrickDlg::OnSysCommand(UINT command, LPARAM lParam) {
    if ((command & kSystemCommandMask) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else if ((command & kSystemCommandMask) == IDM_CHECK_CALIBRATION) {
        // It only watches where touches land, so it needs no frame.
        RunCalibrationCheck(GetSafeHwnd(), m_bChinese);
    } else {
        CDialogEx::OnSysCommand(command, lParam);
    }
}

void CQuenrickDlg::OnPaint() {
    if (!::IsIconic(GetSafeHwnd())) {
        CDialogEx::OnPaint();
        return;
    }
    CPaintDC dc(GetSafeHwnd());
    ::SendMessageW(GetSafeHwnd(), WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = ::GetSystemMetrics(SM_CXICON);
    const int iconHeight = ::GetSystemMetrics(SM_CYICON);
    RECT client;
    ::GetClientRect(GetSafeHwnd(), &client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CQuenrickDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CQuenrickDlg::OnBnClickedToggleLanguage() {
    m_bChinese = !m_bChinese;
    ApplyBuiltInTexts();
}

void CQuenrickDlg::OnBnClickedCalibration() {
    CCalibDialog calibration(g_deviceLink, g_bQuit);
    if (FindTouchDevice()) {
        calibration.m_bChinese = m_bChinese;
        calibration.DoModal();
    }
}

void CQuenrickDlg::OnBnClickedReset() {
    if (!FindTouchDevice()) return;
    const bool started = StartWorkerThread([self = shared_from_this()] {
        SleepClock clock;
        const ResetOutcome outcome = RunCalibrationReset(g_deviceLink, clock, g_bShutdown);
        if (outcome != ResetOutcome::Stopped) self->OnResetResult(outcome == ResetOutcome::Acknowledged);
    });
    // The exchange's first read comes 200 ms after its start, so no result can arrive before this. A
    // reset that never started would never enable the button again.
    if (started) EnableDlgItem(IDC_RESET, false);
}

void CQuenrickDlg::OnResetResult(bool ok) {
    std::unique_ptr<CResultDialog> result;
    if (ok)
        result = std::make_unique<Cmysave>();
    else
        result = std::make_unique<CmySave2>();
    result->m_bChinese = m_bChinese;
    result->DoModal();
    EnableDlgItem(IDC_RESET, true);
}

void CQuenrickDlg::OnBnClickedVersionInfo() {
    if (!FindTouchDevice()) return;
    auto dialog = std::make_shared<CHardWareInfo>();
    dialog->m_bChinese = m_bChinese;
    m_pInfoDlg = dialog;
    StartWorkerThread([self = shared_from_this()] {
        SleepClock clock;
        if (std::optional<std::u16string> information = RunDeviceInfoQuery(g_deviceLink, clock, g_bShutdown)) {
            if (std::shared_ptr<CHardWareInfo> shown = self->m_pInfoDlg.load()) shown->SetDeviceInfo(*information);
        }
    });
    dialog->DoModal();
    m_pInfoDlg.store(nullptr);
}
