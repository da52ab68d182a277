#pragma once
// Dialogs built from resource templates, on the thread that runs the program's windows: modal ones run by
// a message loop of their own, modeless ones alongside. Every dialog is a message filter while its window
// is open (WTL's habit): each modal loop offers a message to the open dialogs, the newest first, and a
// dialog takes only the messages of its own window and the windows inside it.

#include "MessageMap.h"
#include "Wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId) : m_templateId(templateId) {}
    // From a template built in memory, which must outlive the window.
    explicit CDialog(const DLGTEMPLATE* memoryTemplate) : m_memoryTemplate(memoryTemplate) {}

    // Creates the window from its template, owned by `owner` (none when null), disables the owner, runs
    // the modal loop until EndDialog, then enables the owner again and destroys the window. Returns the
    // EndDialog result, or -1 when the window could not be created.
    INT_PTR DoModal(HWND owner = nullptr);
    // Ends the modal run with `result`, or destroys the modeless window.
    void EndDialog(INT_PTR result);

    virtual BOOL OnInitDialog();
    // The first look at every message of a modal loop while the window is open; TRUE means it was handled.
    // The base gives the key messages of this window and its controls to the usual dialog key handling
    // (Tab, Enter, Escape), and leaves every other message alone.
    virtual BOOL PreTranslateMessage(MSG* message);

protected:
    // Creates and shows the window without a loop of its own: it lives beside the other windows until
    // EndDialog or the end of the object (Modeless). False when it could not be created.
    bool Create(HWND owner = nullptr);

    // IDOK and IDCANCEL, from the dialog's own message map.
    virtual void OnOK();
    virtual void OnCancel();

    // For a handler that adds to the platform's handling of the message being dispatched: the dialog
    // manager does it once the handler returns. What the handler returns is then not used.
    void Default();
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnPaint();

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    enum class Run { None, Modal, Modeless };

    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    const MessageMapEntry* FindHandler(UINT message, WPARAM wParam) const;
    HWND CreateFromTemplate(HWND owner);
    void RunModalLoop();

    UINT m_templateId = 0;
    const DLGTEMPLATE* m_memoryTemplate = nullptr;
    Run m_run = Run::None;
    bool m_endRequested = false;
    INT_PTR m_modalResult = -1;
    bool m_defaultRequested = false;
};

// A dialog shown beside the others (Create). Its window goes as the object goes, while the object is
// still whole, so the dialog's own WM_DESTROY handling runs: the base class's destructor would come too
// late, when the object is no longer the dialog it was.
template <class Dialog>
class Modeless final : public Dialog {
public:
    using Dialog::Dialog;
    ~Modeless() override {
        if (HWND window = this->GetSafeHwnd()) ::DestroyWindow(window);
    }
    using Dialog::Create;
};
