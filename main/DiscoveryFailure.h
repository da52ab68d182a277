#pragma once
// What a user is told when the touch frame cannot be found, and the waits around it.

#include "MessageBoxLanguage.h"

#include <windows.h>

inline constexpr DWORD kDiscoveryWaitBeforeMessageMs = 1000;
inline constexpr DWORD kDiscoveryWaitAfterMessageMs = 2000;

inline const wchar_t* DiscoveryFailureText(bool chinese) {
    return chinese ? L"设备无法连接!" : L"Device isn't Connected!";
}

inline const wchar_t* DiscoveryFailureCaption(bool chinese) { return chinese ? L"连接失败!" : L"Alert!"; }
