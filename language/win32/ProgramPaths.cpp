#include "ProgramPaths.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr size_t kExtensionLength = 4;  // ".exe"
constexpr const wchar_t* kSettingsExtension = L".ini";
}  // namespace

std::wstring ExecutablePath() {
    // One character more than accepted, so that a path that does not fit is told from one that just fits.
    wchar_t path[kMaxPathLength + 2] = {};
    const DWORD length = ::GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A path cut to the buffer fills it all but the last character, which leaves it too long to use.
    return std::wstring(path, std::min<size_t>(length, std::size(path) - 1));
}

std::wstring SettingsPathFor(const std::wstring& executablePath) {
    if (executablePath.size() < kExtensionLength) return executablePath + kSettingsExtension;
    return executablePath.substr(0, executablePath.size() - kExtensionLength) + kSettingsExtension;
}

std::wstring DirectoryOf(const std::wstring& path) {
    const size_t lastBackslash = path.rfind(L'\\');
    return lastBackslash == std::wstring::npos ? std::wstring() : path.substr(0, lastBackslash + 1);
}
