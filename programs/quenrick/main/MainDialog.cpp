#include "MainDialog.h"

#include "AboutDialog.h"
#include "CalibrationCheck.h"
#include "CheckMenuItem.h"
#include "Dc.h"
#include "DeviceInformationDialog.h"
#include "FrameUnavailableNotice.h"
#include "Language.h"
#include "MainWindowTexts.h"
#include "ResetResultDialog.h"
#include "WinApp.h"
#include "WindowRelay.h"
#include "resource.h"

namespace {

constexpr UINT kSystemCommandMask = 0xFFF0;

// Disabled at start and enabled once the frame is found.
constexpr int kMainControls[] = {IDC_RESET, IDC_CALIBRATION, IDC_PROBE_VALUE, IDC_VERSION_INFO, IDC_TOGGLE_LANGUAGE};
// The controls whose clicks TakeClick decides.
constexpr int kClickedControls[] = {IDC_RESET, IDC_CALIBRATION, IDC_VERSION_INFO, IDC_TOGGLE_LANGUAGE};

}  // namespace

BEGIN_MESSAGE_MAP(MainDialog, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_RESET, &MainDialog::OnBnClickedReset)
    ON_BN_CLICKED(IDC_CALIBRATION, &MainDialog::OnBnClickedCalibration)
    ON_BN_CLICKED(IDC_VERSION_INFO, &MainDialog::OnBnClickedVersionInfo)
    ON_BN_CLICKED(IDC_TOGGLE_LANGUAGE, &MainDialog::OnBnClickedToggleLanguage)
    ON_MESSAGE(kFrameSearchedMessage, &MainDialog::OnFrameSearched)
    ON_MESSAGE(kProbeAnsweredMessage, &MainDialog::OnProbeAnswered)
    ON_MESSAGE(kResetDoneMessage, &MainDialog::OnResetDone)
    ON_MESSAGE(kInformationReadMessage, &MainDialog::OnInformationRead)
    ON_MESSAGE(kSealedMessage, &MainDialog::OnSealed)
    ON_MESSAGE(kFrameUnavailableMessage, &MainDialog::OnFrameUnavailable)
END_MESSAGE_MAP()

MainDialog::MainDialog(const Language& language, BuiltInLanguage builtInLanguage, FrameWorker& worker,
                       FrameUnavailableNotice& frameUnavailable)
    : CDialog(IDD_QUENRICK_DIALOG), m_language(language), m_worker(worker), m_frameUnavailable(frameUnavailable),
      m_icon(::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))), m_builtInLanguage(builtInLanguage) {
}

MainDialog::~MainDialog() = default;

BOOL MainDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_language.ApplyTexts(GetSafeHwnd(), IDD_QUENRICK_DIALOG);
    AddAboutItemToSystemMenu();
    AppendCheckMenuItem(GetSafeHwnd(), m_builtInLanguage);
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_icon));
    ::SendMessageW(GetSafeHwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_icon));
    for (int id : kMainControls) EnableDlgItem(id, false);
    ApplyBuiltInTexts();
    m_relay = std::make_shared<WindowRelay>(GetSafeHwnd());
    m_frameUnavailable.Reach(m_relay, kFrameUnavailableMessage);
    SearchForFrame(Search::DeviceWait);
    return TRUE;
}

void MainDialog::AddAboutItemToSystemMenu() {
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

void MainDialog::ApplyBuiltInTexts() {
    for (const MainWindowText& text : kMainWindowTexts) {
        const wchar_t* value = m_builtInLanguage.Text(text.text);
        if (text.controlId == 0)
            SetWindowText(value);
        else
            SetDlgItemText(text.controlId, value);
    }
}

void MainDialog::ShowWhetherClicksAreTaken() {
    const bool taken = TakeClick();
    const HWND focus = ::GetFocus();
    for (int id : kClickedControls) {
        const HWND control = GetDlgItem(id);
        const bool enabled = taken && !(id == IDC_RESET && m_resetOpen);
        if (!enabled && control == focus) m_focusWhileDisabled = control;
        ::EnableWindow(control, enabled);
    }
    // A disabled control loses the keyboard, which would then reach no window, and Escape no handler: the
    // window keeps it meanwhile, and gives it back once the control is enabled again. Only while the window
    // is the one in front: taking the keyboard would otherwise bring it there.
    if (!m_focusWhileDisabled || ::GetForegroundWindow() != GetSafeHwnd()) return;
    if (::IsWindowEnabled(m_focusWhileDisabled)) {
        ::SendMessageW(GetSafeHwnd(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_focusWhileDisabled), TRUE);
        m_focusWhileDisabled = nullptr;
    } else if (::GetFocus() != GetSafeHwnd()) {
        ::SetFocus(GetSafeHwnd());
    }
}

BOOL MainDialog::PreTranslateMessage(MSG* message) {
    // Escape belongs to the main window only while it or one of its controls has the keyboard.
    if (IsOwnMessage(*message) && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
        if (!m_exitAsked) AskForExit();
        // Taken here: the dialog's own Escape would close the window at once, before the exit command.
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

void MainDialog::OnDestroy() {
    // Replies that come later go nowhere. No exit command: the worker's owner ends it after this window,
    // which stops what still runs.
    if (m_relay) m_relay->Close();
    m_resetResult.reset();
}

void MainDialog::OnSysCommand(UINT command, LPARAM lParam) {
    if ((command & kSystemCommandMask) == IDM_ABOUTBOX) {
        AboutDialog about;
        about.DoModal(GetSafeHwnd());
    } else if ((command & kSystemCommandMask) == IDM_CHECK_CALIBRATION) {
        // It only watches where touches land, so it needs no frame.
        RunCalibrationCheck(GetSafeHwnd(), m_builtInLanguage);
    } else {
        CDialog::OnSysCommand(command, lParam);
    }
}

void MainDialog::OnPaint() {
    if (!::IsIconic(GetSafeHwnd())) {
        CDialog::OnPaint();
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
    dc.DrawIcon(x, y, m_icon);
}

HCURSOR MainDialog::OnQueryDragIcon() { return static_cast<HCURSOR>(m_icon); }

LRESULT MainDialog::OnFrameUnavailable(WPARAM, LPARAM refusal) {
    const std::unique_ptr<SystemError> error = TakePosted<SystemError>(refusal);
    // After Escape the user has left; while one box is open, another would say the same.
    if (m_exitAsked || m_showingFrameUnavailable) return 0;
    m_showingFrameUnavailable = true;
    ShowFrameUnavailable(GetSafeHwnd(), m_builtInLanguage, *error);
    m_showingFrameUnavailable = false;
    return 0;
}

void MainDialog::OnBnClickedToggleLanguage() {
    if (!TakeClick()) return;
    m_builtInLanguage = m_builtInLanguage.Switched();
    ApplyBuiltInTexts();
    ShowCheckMenuItemText(GetSafeHwnd(), m_builtInLanguage);
}
