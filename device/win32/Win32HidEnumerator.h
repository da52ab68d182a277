#pragma once
// Walks the present HID interfaces of the system in SetupAPI's order and opens each for reading and
// writing with sharing, as discovery needs them.

#include "HidInterface.h"

#include <windows.h>
#include <optional>
#include <setupapi.h>
#include <string>

class Win32HidEnumerator final : public HidEnumerator {
public:
    // Whether hid.dll and setupapi.dll can be loaded from the system folder. Both are bound on their first
    // call, which would end the program if either could not be loaded: ask this before making an enumerator.
    static bool LibrariesAvailable();

    Win32HidEnumerator();
    ~Win32HidEnumerator() override;
    Win32HidEnumerator(const Win32HidEnumerator&) = delete;
    Win32HidEnumerator& operator=(const Win32HidEnumerator&) = delete;

    std::unique_ptr<HidInterface> OpenNext() override;
    // The device path of the next listed interface, without opening it; nullopt when none is left.
    std::optional<std::wstring> NextPath();

    // Opens a path as discovery opens it; INVALID_HANDLE_VALUE (and GetLastError) when it cannot.
    static HANDLE OpenForExchanges(const std::wstring& path);

private:
    GUID m_hidClass{};
    HDEVINFO m_deviceList;
    DWORD m_nextIndex = 0;
};
