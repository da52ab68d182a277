/*
 * Picks Chinese or English wording by one flag and shows it in an error box, whose button language
 * comes from a constant instead.
 */
#include "WorkerNotStarted.h"

#include "MessageBoxLanguage.h"

const wchar_t* WorkerNotStartedText(bool chinese) {
    return chinese ? L"无法开始与触摸框通信。" : L"Could not start talking to the touch frame.";
}

const wchar_t* WorkerNotStartedCaption(bool chinese) { return chinese ? L"错误" : L"Error"; }

void ShowWorkerNotStarted(HWND owner, bool chinese) {
    ::MessageBoxExW(owner, WorkerNotStartedText(chinese), WorkerNotStartedCaption(chinese), MB_OK | MB_ICONERROR,
                    kMessageBoxButtonLanguage);
}
