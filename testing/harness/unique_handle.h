/*
 * Wraps a HANDLE in a move-only owner that closes it on destruction or when another is moved over
 * it. Moving leaves null in the source, so its destructor then closes nothing.
 */
#pragma once
// Sole owner of a kernel handle: closed once, when the owner goes away.

#include <windows.h>
#include <utility>

namespace e2e {

class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : m_handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) {
            Close();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { Close(); }

    HANDLE Get() const { return m_handle; }

private:
    void Close() {
        // CreateFileW reports failure as INVALID_HANDLE_VALUE, other calls as null; neither is a
        // handle to close.
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE) {
            CloseHandle(m_handle);
        }
        m_handle = nullptr;
    }

    HANDLE m_handle = nullptr;
};

}  // namespace e2e
