/*
 * Runs a dialog as a modeless window with a message loop of its own that imitates modality.
 * DoModal creates the window, and DialogProc ties it to the object on WM_INITDIALOG through
 * DWLP_USER. Later messages go through HandleMessage, which looks for a handler in the message
 * maps and falls back to OnOK and OnCancel. EndDialog only records the result and a flag; the loop
 * sees the flag, and DoModal then destroys the window.
 */
#include "Dialog.h"

#include "DataExchange.h"
#include "WinApp.h"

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

}  // namespace

const MessageMap* CDialog::GetThisMessageMap() {
    static const MessageMapEntry noEntries[] = {{0, 0, 0, nullptr}};
    static const MessageMap map{nullptr, noEntries};
    return &map;
}

const MessageMap* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

HWND CDialog::ResolveOwner() const {
    CWnd* mainWindow = AfxGetMainWnd();
    // The main window's own dialog comes here too and must not own itself.
    if (!mainWindow || mainWindow == this) return nullptr;
    HWND candidate = mainWindow->GetSafeHwnd();
    if (!candidate || ::GetWindowThreadProcessId(candidate, nullptr) != ::GetCurrentThreadId()) return nullptr;
    return candidate;
}

INT_PTR CDialog::DoModal() {
    HWND owner = ResolveOwner();
    // An owner that is already disabled, perhaps by another modal dialog, is left alone and so is
    // not enabled too early afterwards.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);

    // Reset before creation, because OnInitDialog runs inside the create call and may already call
    // EndDialog. The ShowWindow below is then skipped and the loop makes no pass.
    m_bEndRequested = false;
    // Remains the result when creation fails, or when the loop stops on WM_QUIT or a GetMessageW
    // error without an EndDialog.
    m_nModalResult = -1;
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    HWND hwnd =
        m_memoryTemplate
            ? ::CreateDialogIndirectParamW(AfxGetResourceHandle(), m_memoryTemplate, owner, DialogProc, self)
            : ::CreateDialogParamW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_templateId), owner, DialogProc, self);
    if (hwnd) {
        if (!m_bEndRequested && !::IsWindowVisible(hwnd)) ::ShowWindow(hwnd, SW_SHOWNORMAL);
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
    return m_nModalResult;
}

void CDialog::RunModalLoop() {
    MSG message;
    while (!m_bEndRequested) {
        // The null window filter takes messages for every window of this thread, so its other
        // windows stay responsive while the dialog runs.
        const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            // Someone asked the thread to quit: end this run and leave the request for the outer loop.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (got == -1) break;
        if (!PreTranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

void CDialog::EndDialog(INT_PTR result) {
    m_nModalResult = result;
    // The window lives on until DoModal destroys it, so a handler may still use it after this
    // call.
    m_bEndRequested = true;
    // Wake the modal loop in case the request came from outside a message it is dispatching.
    ::PostMessageW(GetSafeHwnd(), WM_NULL, 0, 0);
}

BOOL CDialog::PreTranslateMessage(MSG* message) {
    HWND hwnd = GetSafeHwnd();
    if (!hwnd || message->message < WM_KEYFIRST || message->message > WM_KEYLAST) return FALSE;
    return ::IsDialogMessageW(hwnd, message);
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

// Binding controls is the same in both directions, the only exchange this layer offers.
BOOL CDialog::UpdateData(BOOL /*saveAndValidate*/) {
    CDataExchange exchange(this);
    DoDataExchange(&exchange);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

LRESULT CDialog::Default() {
    // Replays the message saved by HandleMessage, so it is meaningful only while a handler runs.
    return ::DefWindowProcW(GetSafeHwnd(), m_currentMessage.message, m_currentMessage.wParam, m_currentMessage.lParam);
}

void CDialog::OnSysCommand(UINT, LPARAM) { Default(); }

void CDialog::OnPaint() { Default(); }

const MessageMapEntry* CDialog::FindHandler(UINT message, WPARAM wParam) const {
    // Walks from the most derived map to its bases, so a derived entry hides a base entry for the
    // same message. A null invoke ends each table.
    for (const MessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
        for (const MessageMapEntry* entry = map->entries; entry->invoke; ++entry) {
            if (entry->message != message) continue;
            // WM_COMMAND packs two values: wParam 0x00000001 is control 1 (IDOK) with notification
            // 0 (BN_CLICKED), and both must match the entry.
            if (message == WM_COMMAND && (entry->controlId != LOWORD(wParam) || entry->notification != HIWORD(wParam)))
                continue;
            return entry;
        }
    }
    return nullptr;
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A handler can cause another message to be sent to this dialog before it returns. The outer
    // message is therefore restored at the end, or a later Default would replay the inner one.
    const MSG previous = m_currentMessage;
    m_currentMessage = MSG{GetSafeHwnd(), message, wParam, lParam, 0, {}};
    INT_PTR handled = FALSE;
    if (const MessageMapEntry* entry = FindHandler(message, wParam)) {
        const LRESULT result = entry->invoke(*this, wParam, lParam);
        if (ReturnsResultDirectly(message)) {
            handled = static_cast<INT_PTR>(result);
        } else {
            ::SetWindowLongPtrW(GetSafeHwnd(), DWLP_MSGRESULT, result);
            handled = TRUE;
        }
    } else if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED) && LOWORD(wParam) == IDOK) {
        // Reached only when no map entry took the command. IsDialogMessageW can also produce IDOK
        // from Enter and IDCANCEL from Escape, with no click.
        OnOK();
        handled = TRUE;
    } else if (message == WM_COMMAND && (HIWORD(wParam) == BN_CLICKED) && LOWORD(wParam) == IDCANCEL) {
        OnCancel();
        handled = TRUE;
    }
    m_currentMessage = previous;
    return handled;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CDialog*>(lParam);
        ::SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        self->Attach(hwnd);
        return self->OnInitDialog();
    }
    // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no object here and get
    // the default handling.
    auto* self = reinterpret_cast<CDialog*>(::GetWindowLongPtrW(hwnd, DWLP_USER));
    if (!self) return FALSE;
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, DWLP_USER, 0);
        // This is the window's last message; the object may outlive it, and GetSafeHwnd gives null
        // from now on.
        self->Attach(nullptr);
        return FALSE;
    }
    return self->HandleMessage(message, wParam, lParam);
}
