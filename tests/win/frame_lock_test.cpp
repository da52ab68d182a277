// The frame's lock as Windows keeps it: a named mutex that another thread (standing in for another
// program) holds, lets go, or leaves behind when it ends; and what its security lets a program do.

#include "Win32FrameLock.h"

#include <windows.h>
#include <aclapi.h>
#include <chrono>
#include <cstdio>
#include <doctest/doctest.h>
#include <future>
#include <memory>
#include <sddl.h>
#include <set>
#include <string>

namespace {

using namespace std::chrono_literals;

constexpr char16_t kFramePath[] =
    u"\\\\?\\hid#vid_1ff7&pid_0c30&col03#8&2f1a3b4c&0&0002#{4d1e55b2-f16f-11cf-88cb-001111000030}";
constexpr char16_t kOtherFramePath[] =
    u"\\\\?\\hid#vid_1ff7&pid_0c30&col03#8&99aa0b1c&0&0002#{4d1e55b2-f16f-11cf-88cb-001111000030}";

std::string Hex(DWORD value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(value));
    return text;
}

// Takes a lock of `path` on a thread of its own, as another program would, and keeps it until told to
// let go; `letGo` false: the thread ends holding it, as a program killed in an exchange.
class OtherProgram {
public:
    OtherProgram(const std::u16string& path, bool letGo) {
        std::promise<bool> taken;
        m_taken = taken.get_future();
        m_thread = std::async(std::launch::async, [this, path, letGo, taken = std::move(taken)]() mutable {
            const std::unique_ptr<FrameLock> lock = OpenSystemFrameLock(path);
            taken.set_value(lock->TryLock(0ms));
            m_end.get_future().wait();
            if (letGo) lock->Unlock();
        });
    }
    ~OtherProgram() { End(); }

    bool Holds() { return m_taken.get(); }
    void End() {
        if (!m_thread.valid()) return;
        m_end.set_value();
        m_thread.get();
    }

private:
    std::promise<void> m_end;
    std::future<bool> m_taken;
    std::future<void> m_thread;
};

}  // namespace

TEST_CASE("the frame's lock: held by another program, let go, abandoned, and one lock per frame") {
    const std::unique_ptr<FrameLock> lock = OpenSystemFrameLock(kFramePath);

    SUBCASE("held by another program: not taken; taken once it lets go") {
        OtherProgram other(kFramePath, true);
        REQUIRE(other.Holds());
        CHECK_FALSE(lock->TryLock(50ms));
        other.End();
        CHECK(lock->TryLock(0ms));
        lock->Unlock();
    }
    SUBCASE("left behind by a program that ended in an exchange: free") {
        OtherProgram other(kFramePath, false);
        REQUIRE(other.Holds());
        other.End();
        CHECK(lock->TryLock(0ms));
        lock->Unlock();
    }
    SUBCASE("another frame's lock is another mutex") {
        OtherProgram other(kOtherFramePath, true);
        REQUIRE(other.Holds());
        CHECK(lock->TryLock(0ms));
        lock->Unlock();
    }
}

TEST_CASE("the lock's name: Global, then a hash of the whole path") {
    const std::wstring name = FrameLockName(kFramePath);
    CHECK(name.rfind(L"Global\\Quenrick-frame-", 0) == 0);
    CHECK(name.size() == std::wstring(L"Global\\Quenrick-frame-").size() + 16);
    CHECK(name == FrameLockName(kFramePath));
    CHECK(name != FrameLockName(kOtherFramePath));
}

TEST_CASE("the lock's security: waiting on it and letting go of it, for every logged-on account and SYSTEM, and "
          "nothing more") {
    const std::unique_ptr<FrameLock> lock = OpenSystemFrameLock(kFramePath);  // made by this program
    const std::wstring name = FrameLockName(kFramePath);

    HANDLE waitable = ::OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, name.c_str());
    CHECK_MESSAGE(waitable, "opened for waiting and letting go: error " << ::GetLastError());
    if (waitable) ::CloseHandle(waitable);

    // Windows refuses the owner this very request (the owner-rights entry withdraws its implicit rights);
    // Wine grants it, and the entries can be read back.
    HANDLE readable = ::OpenMutexW(READ_CONTROL, FALSE, name.c_str());
    if (!readable) {
        CHECK(::GetLastError() == ERROR_ACCESS_DENIED);
        return;
    }
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    REQUIRE(::GetSecurityInfo(readable, SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &descriptor) == ERROR_SUCCESS);
    ::CloseHandle(readable);
    REQUIRE(dacl != nullptr);  // a null DACL would let everyone do everything

    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    REQUIRE(::GetSecurityDescriptorControl(descriptor, &control, &revision));
    CHECK((control & SE_DACL_PROTECTED) != 0);
    std::set<std::string> trustees;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        REQUIRE(::GetAce(dacl, i, &entry));
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        CAPTURE(i);
        CHECK(allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE);
        CHECK(allowed->Mask == (SYNCHRONIZE | MUTEX_MODIFY_STATE));
        LPSTR sid = nullptr;
        REQUIRE(::ConvertSidToStringSidA(const_cast<DWORD*>(&allowed->SidStart), &sid));
        trustees.insert(sid);
        ::LocalFree(sid);
    }
    ::LocalFree(descriptor);
    // Authenticated users (whatever the logon: console, Remote Desktop, network, service, a scheduled task
    // run whether the user is logged on or not), SYSTEM, owner rights.
    std::string listed;  // in order, as text that a failure shows
    for (const std::string& trustee : trustees) listed += trustee + " ";
    CHECK(listed == "S-1-3-4 S-1-5-11 S-1-5-18 ");
}

TEST_CASE("the lock asks for no more than waiting and letting go, all its access list grants another account") {
    // Wine grants more than the list does, so the request itself is what the test can see.
    DWORD requested = 0;
    const std::unique_ptr<FrameLock> lock =
        OpenFrameLockWith(kFramePath, [&](SECURITY_ATTRIBUTES* security, const wchar_t* name, DWORD access) {
            requested = access;
            return ::CreateMutexExW(security, name, 0, access);
        });
    CAPTURE(Hex(requested));
    CHECK_MESSAGE(requested == (SYNCHRONIZE | MUTEX_MODIFY_STATE),
                  "a mutex made by another account's program would refuse this request");
    CHECK(lock->TryLock(0ms));
    lock->Unlock();
}

TEST_CASE("a mutex whose access list leaves this program out: refused with the system's error, not taken as busy") {
    // Made first by a program that admits no one (an empty access list), as an older version's may.
    PSECURITY_DESCRIPTOR admitsNoOne = nullptr;
    REQUIRE(::ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:P", SDDL_REVISION_1, &admitsNoOne, nullptr));
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), admitsNoOne, FALSE};
    HANDLE other = ::CreateMutexW(&attributes, FALSE, FrameLockName(kFramePath).c_str());
    ::LocalFree(admitsNoOne);
    REQUIRE(other != nullptr);

    const std::unique_ptr<FrameLock> lock = OpenSystemFrameLock(kFramePath);
    CHECK_FALSE(lock->TryLock(0ms));
    CHECK(lock->RefusalError().Code() == ERROR_ACCESS_DENIED);
    CHECK_FALSE(lock->RefusalError().Words().empty());  // the system's own, whichever language it has

    // Gone with its last handle: made afresh, with this program's access list.
    ::CloseHandle(other);
    CHECK(lock->TryLock(0ms));
    CHECK(lock->RefusalError().Ok());
    lock->Unlock();

    // Another program's hold is no refusal.
    OtherProgram holder(kFramePath, true);
    const std::unique_ptr<FrameLock> later = OpenSystemFrameLock(kFramePath);
    REQUIRE(holder.Holds());
    CHECK_FALSE(later->TryLock(0ms));
    CHECK(later->RefusalError().Ok());
}
