// The system's HID interfaces described one by one, each opened as discovery opens it.

#include "HidBackend.h"
#include "Win32HidEnumerator.h"
#include "Win32HidInterface.h"
#include "Win32SystemError.h"

HidInterfaceListing ListHidInterfaces() {
    HidInterfaceListing listing;
    if (!Win32HidEnumerator::LibrariesAvailable()) return listing;  // a system without them lists nothing
    Win32HidEnumerator interfaces;
    while (const std::optional<std::wstring> path = interfaces.NextPath()) {
        HidInterfaceDescription description;
        description.path.assign(path->begin(), path->end());
        const HANDLE handle = Win32HidEnumerator::OpenForExchanges(*path);
        if (handle == INVALID_HANDLE_VALUE) {
            description.openError = Win32SystemError(::GetLastError());
        } else {
            // Owns the handle, and closes it before the next interface is opened.
            const Win32HidInterface opened(handle);
            description.attributes = Win32HidInterface::ReadAttributes(handle);
            description.capabilities = Win32HidInterface::ReadCapabilities(handle);
            description.product = Win32HidInterface::ReadProductString(handle);
        }
        listing.push_back(std::move(description));
    }
    return listing;
}
