/*
 * Registers a window class, creates a message-only window of it and ties the owner to it.
 */
#include "MessageOnlyWindow.h"

#include "Win32SystemError.h"

MessageOnlyWindow CreateMessageOnlyWindow(const wchar_t* className, WNDPROC procedure, void* owner) {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className;
    // A second window of the class finds it already registered and keeps the first call's
    // procedure.
    if (!::RegisterClassExW(&windowClass) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return {nullptr, "RegisterClassEx", Win32SystemError(::GetLastError())};
    // Creation itself sends messages, which reach the procedure while OwnerOf still gives nullptr.
    HWND window = ::CreateWindowExW(0, className, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, nullptr);
    if (window == nullptr) return {nullptr, "CreateWindowEx", Win32SystemError(::GetLastError())};
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    return {window, {}, {}};
}
