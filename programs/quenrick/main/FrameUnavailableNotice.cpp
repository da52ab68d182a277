/*
 * Carries a refusal from the worker's thread to the window's and words it for the user. Tell posts
 * through the relay that Reach has set; ShowFrameUnavailable then builds the message box text from
 * the error.
 */
#include "FrameUnavailableNotice.h"

#include "MessageBoxLanguage.h"
#include "WindowRelay.h"

#include <string>
#include <utility>

namespace {

// The system's words, or its code where it has none.
std::wstring SystemWords(const SystemError& refusal) {
    const std::string& words = refusal.Words();
    if (words.empty()) return std::to_wstring(refusal.Code());
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), nullptr, 0);
    // A failed conversion gives size 0, and so an empty string.
    std::wstring wide(static_cast<size_t>(size > 0 ? size : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, words.data(), static_cast<int>(words.size()), wide.data(), size);
    return wide;
}

}  // namespace

void FrameUnavailableNotice::Tell(const SystemError& refusal) {
    std::lock_guard guard(m_mutex);
    // Before Reach there is no relay, and the refusal is dropped.
    if (m_relay) m_relay->PostValue(m_message, 0, refusal);
}

void FrameUnavailableNotice::Reach(std::shared_ptr<WindowRelay> relay, UINT message) {
    // One lock covers both fields, so Tell cannot pair a new relay with an old message number.
    std::lock_guard guard(m_mutex);
    m_relay = std::move(relay);
    m_message = message;
}

void ShowFrameUnavailable(HWND owner, BuiltInLanguage language, const SystemError& refusal) {
    std::wstring text = language.Text(refusal.Ok() ? TextId::FrameInUseMessage : TextId::FrameRefusedMessage);
    if (!refusal.Ok()) text += L"\n\n" + SystemWords(refusal);
    ::MessageBoxExW(owner, text.c_str(), language.Text(TextId::FrameUnavailableCaption), MB_OK | MB_ICONWARNING,
                    kMessageBoxButtonLanguage);
}
