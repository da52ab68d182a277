/*
 * Shows a modal error box whose text follows the given language while its button stays English.
 */
#include "WorkerNotStarted.h"

#include "MessageBoxLanguage.h"

void ShowWorkerNotStarted(HWND owner, BuiltInLanguage language) {
    ::MessageBoxExW(owner, language.Text(TextId::WorkerNotStartedMessage),
                    language.Text(TextId::WorkerNotStartedCaption), MB_OK | MB_ICONERROR, kMessageBoxButtonLanguage);
}
