#pragma once
// Dialogs built from resource templates and run modally by their own message loop, on any thread.

#include "MessageMap.h"
#include "Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    // The application's main window owns the dialog when it lives on the same thread; a dialog run on
    // a worker thread has no owner, so it never blocks on another thread's window.
    explicit CDialog(UINT templateId) : m_templateId(templateId) {}
    // From a template built in memory, which must outlive every DoModal.
    explicit CDialog(const DLGTEMPLATE* memoryTemplate) : m_memoryTemplate(memoryTemplate) {}

    // Creates the window from its template, disables the owner, runs the modal loop until EndDialog,
    // then enables the owner again and destroys the window. Returns the EndDialog result, or -1 when
    // the window could not be created.
    INT_PTR DoModal();
    void EndDialog(INT_PTR result);

    virtual BOOL OnInitDialog();
    // Gets the first look at every message of the modal loop; TRUE means it was handled. The base gives
    // key messages to the usual dialog key handling (Tab, Enter, Escape).
    virtual BOOL PreTranslateMessage(MSG* message);

protected:
    virtual void DoDataExchange(CDataExchange* exchange);
    BOOL UpdateData(BOOL saveAndValidate);
    virtual void OnOK();
    virtual void OnCancel();

    // The platform's handling of the message being dispatched, for handlers that add to it.
    LRESULT Default();
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnPaint();

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    const MessageMapEntry* FindHandler(UINT message, WPARAM wParam) const;
    HWND ResolveOwner() const;
    void RunModalLoop();

    UINT m_templateId = 0;
    const DLGTEMPLATE* m_memoryTemplate = nullptr;
    bool m_bEndRequested = false;
    INT_PTR m_nModalResult = -1;
    MSG m_currentMessage{};
};

// The extended dialog base of the platform; the program uses none of its extras.
using CDialogEx = CDialog;
