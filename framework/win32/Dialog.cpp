#include "Dialog.h"

#include "WinApp.h"

#include <vector>

namespace {

// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ReturnsResultDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

// The dialogs of this thread whose windows are open, oldest first: the message filters of its modal loops.
thread_local std::vector<CDialog*> t_openDialogs;

void Forget(CDialog* dialog) { std::erase(t_openDialogs, dialog); }

// Offers the message to the open dialogs, the newest first, until one takes it. A filter may open or close
// dialogs, so the list is read afresh at every step.
bool RouteToFilters(MSG* message) {
    for (size_t i = t_openDialogs.size(); i-- > 0;) {
        if (i < t_openDialogs.size() && t_openDialogs[i]->PreTranslateMessage(message)) return true;
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, MessageMapRoot)
    ON_BN_CLICKED(IDOK, &CDialog::OnOK)
    ON_BN_CLICKED(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

HWND CDialog::CreateFromTemplate(HWND owner) {
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    return m_memoryTemplate
               ? ::CreateDialogIndirectParamW(AfxGetResourceHandle(), m_memoryTemplate, owner, DialogProc, self)
               : ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_templateId), owner, DialogProc, self);
}

INT_PTR CDialog::DoModal(HWND owner) {
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);

    m_run = Run::Modal;
    m_endRequested = false;
    m_modalResult = -1;
    HWND hwnd = CreateFromTemplate(owner);
    if (hwnd) {
        if (!m_endRequested && !::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOWNORMAL);
        RunModalLoop();
    }
    // The owner is enabled before the window hides, as the system's own dialogs do, so that activation
    // and the keyboard focus go back to the owner and not to some other window.
    if (disableOwner) ::EnableWindow(owner, TRUE);
    if (hwnd) {
        const bool wasActive = ::GetActiveWindow() == hwnd;
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && wasActive) ::SetActiveWindow(owner);
        ::DestroyWindow(hwnd);
    }
    m_run = Run::None;
    return m_modalResult;
}

bool CDialog::Create(HWND owner) {
    m_run = Run::Modeless;
    HWND hwnd = CreateFromTemplate(owner);
    if (!hwnd) {
        m_run = Run::None;
        return false;
    }
    if (GetSafeHwnd() && !::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOWNORMAL);
    return true;
}

void CDialog::RunModalLoop() {
    MSG message;
    while (!m_endRequested) {
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to quit: end this run and leave the request for the outer loop.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        if (!RouteToFilters(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

void CDialog::EndDialog(INT_PTR result) {
    if (m_run == Run::Modeless) {
        if (HWND window = GetSafeHwnd()) ::DestroyWindow(window);
        return;
    }
    m_modalResult = result;
    m_endRequested = true;
    // Wake the modal loop in case the request came from outside a message it is dispatching.
    ::PostMessageW(GetSafeHwnd(), WM_NULL, 0, 0);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    if (!IsOwnMessage(*message) || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessageW(GetSafeHwnd(), message);
}

BOOL CDialog::OnInitDialog() { return TRUE; }

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// A dialog procedure must not call DefWindowProc: the dialog manager's own default (DefDlgProc) is what a
// FALSE from the procedure asks for.
void CDialog::Default() { m_defaultRequested = true; }

void CDialog::OnSysCommand(UINT, LPARAM) { Default(); }

void CDialog::OnPaint() { Default(); }

const MessageMapEntry* CDialog::FindHandler(UINT message, WPARAM wParam) const {
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->invoke; ++entry) {
            if (entry->message != message) continue;
            if (message == WM_COMMAND && (entry->controlId != LOWORD(wParam) || entry->notification != HIWORD(wParam)))
                continue;
            return entry;
        }
    }
    return nullptr;
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const MessageMapEntry* entry = FindHandler(message, wParam);
    if (!entry) return FALSE;
    HWND hwnd = GetSafeHwnd();
    // A handler may dispatch other messages (a modal run of its own) before it returns.
    const bool outerDefaultRequested = m_defaultRequested;
    m_defaultRequested = false;
    const LRESULT result = entry->invoke(*this, wParam, lParam);
    const bool defaultRequested = m_defaultRequested;
    m_defaultRequested = outerDefaultRequested;
    if (defaultRequested) return FALSE;
    if (ReturnsResultDirectly(message)) return static_cast<INT_PTR>(result);
    // A handler may have destroyed its own modeless window; the system then has no result to take.
    if (::IsWindow(hwnd)) ::SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        self->Attach(hwnd);
        t_openDialogs.push_back(self);
        return self->OnInitDialog();
    }
    auto* self = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        Forget(self);
        self->Attach(nullptr);
        return FALSE;
    }
    return self->HandleMessage(message, wParam, lParam);
}
