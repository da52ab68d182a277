#include "Win32FrameLock.h"

#include "Win32SystemError.h"

#include <windows.h>
#include <algorithm>
#include <cstdint>
#include <sddl.h>

namespace {

// 64-bit FNV-1a over the path's UTF-16 code units: a device path holds backslashes, which a kernel
// object's name may not, and may be longer than a name should be.
constexpr uint64_t kFnvOffsetBasis = 0xCBF29CE484222325ULL;
constexpr uint64_t kFnvPrime = 0x100000001B3ULL;
constexpr int kBitsPerByte = 8;
constexpr char16_t kLowByte = 0xFF;

constexpr wchar_t kNamePrefix[] = L"Global\\Quenrick-frame-";
constexpr int kHashDigits = 16;

// Waiting on the mutex, and letting go of it once taken (MUTEX_MODIFY_STATE: the right to release), for
// every account that may run a program on the frame: every logged-on account (authenticated users: at the
// console, over Remote Desktop or the network, services, scheduled tasks run whether the user is logged
// on or not), the system itself (SYSTEM: management agents, deployment scripts), and the mutex's owner
// (its creator, however it logged on), whose implicit right to rewrite the mutex's security is thereby
// withdrawn. Nobody may do more.
constexpr wchar_t kSecurity[] = L"D:P"
                                L"(A;;0x00100001;;;AU)"   // authenticated users
                                L"(A;;0x00100001;;;SY)"   // SYSTEM
                                L"(A;;0x00100001;;;OW)";  // owner rights
constexpr DWORD kAccess = SYNCHRONIZE | MUTEX_MODIFY_STATE;

uint64_t PathHash(const std::u16string& path) {
    uint64_t hash = kFnvOffsetBasis;
    for (char16_t unit : path) {
        for (int shift = 0; shift < 2 * kBitsPerByte; shift += kBitsPerByte) {
            hash ^= static_cast<uint64_t>((unit >> shift) & kLowByte);
            hash *= kFnvPrime;
        }
    }
    return hash;
}

class Win32FrameLock final : public FrameLock {
public:
    Win32FrameLock(std::wstring name, MutexOpener open) : m_name(std::move(name)), m_open(std::move(open)) { Open(); }
    ~Win32FrameLock() override {
        if (m_mutex) ::CloseHandle(m_mutex);
    }
    Win32FrameLock(const Win32FrameLock&) = delete;
    Win32FrameLock& operator=(const Win32FrameLock&) = delete;

    bool TryLock(std::chrono::milliseconds wait) override {
        if (!m_mutex && !Open()) {
            // Refused: made by a program whose access list leaves this one out (an older version's), or
            // the name taken by another kind of object. Asked again once the wait is over, as the mutex
            // goes with its last holder.
            ::Sleep(Milliseconds(wait));
            if (!Open()) return false;
            wait = std::chrono::milliseconds::zero();
        }
        const DWORD result = ::WaitForSingleObject(m_mutex, Milliseconds(wait));
        return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
    }

    void Unlock() override { ::ReleaseMutex(m_mutex); }

    SystemError RefusalError() const override { return m_refusal; }

private:
    static DWORD Milliseconds(std::chrono::milliseconds wait) {
        return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INFINITE - 1));
    }

    // Keeps the system's error in m_refusal when the mutex cannot be had.
    bool Open() {
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(kSecurity, SDDL_REVISION_1, &descriptor, nullptr)) {
            m_refusal = Win32SystemError(::GetLastError());
            return false;
        }
        SECURITY_ATTRIBUTES attributes{sizeof(attributes), descriptor, FALSE};
        // Opens the mutex when another program made it first.
        m_mutex = m_open(&attributes, m_name.c_str(), kAccess);
        m_refusal = m_mutex ? SystemError() : Win32SystemError(::GetLastError());
        ::LocalFree(descriptor);
        return m_mutex != nullptr;
    }

    std::wstring m_name;
    MutexOpener m_open;
    HANDLE m_mutex = nullptr;
    SystemError m_refusal;
};

}  // namespace

std::wstring FrameLockName(const std::u16string& path) {
    constexpr wchar_t kHexDigits[] = L"0123456789ABCDEF";
    constexpr int kBitsPerDigit = 4;
    constexpr uint64_t kDigitMask = 0xF;
    const uint64_t hash = PathHash(path);
    std::wstring name = kNamePrefix;
    for (int digit = kHashDigits - 1; digit >= 0; --digit)
        name += kHexDigits[(hash >> (digit * kBitsPerDigit)) & kDigitMask];
    return name;
}

std::unique_ptr<FrameLock> OpenSystemFrameLock(const std::u16string& path) {
    return OpenFrameLockWith(path, [](SECURITY_ATTRIBUTES* security, const wchar_t* name, DWORD access) {
        return ::CreateMutexExW(security, name, 0, access);
    });
}

std::unique_ptr<FrameLock> OpenFrameLockWith(const std::u16string& path, MutexOpener open) {
    return std::make_unique<Win32FrameLock>(FrameLockName(path), std::move(open));
}
