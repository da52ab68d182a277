// The frame's lock on Linux, on a file that stands for the node: another program's flock keeps it (a
// descriptor of this test's own, since flock keeps apart descriptors as it keeps apart processes), the
// kernel frees it when that holder ends, and within one process it belongs to a thread as a mutex does.
// The files pass for the frame's node, except where a case says otherwise.
#include "Discovery.h"
#include "FakeSysfs.h"
#include "FrameReportDescriptor.h"
#include "LinuxFrameLock.h"
#include "LinuxHidEnumerator.h"
#include "ScriptedHidrawCalls.h"

#include <chrono>
#include <doctest/doctest.h>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// A "node" of a test's own, and the lock path made of it.
struct Node {
    FakeSysfs folder;
    std::string path = folder.DevicePath(0);
    std::u16string lockPath{path.begin(), path.end()};

    Node() { ::close(::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600)); }
};

// Another program holding the node's lock, until it ends.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        REQUIRE(m_fd >= 0);
        REQUIRE(::flock(m_fd, LOCK_EX | LOCK_NB) == 0);
    }
    ~OtherProgram() { End(); }
    // Ends without letting go: the kernel drops the lock with the program's last descriptor.
    void End() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

// How long past its wait a try for the lock may take before it counts as a wait without end.
constexpr std::chrono::seconds kHangMargin{5};

// Tries the lock against `other`'s hold on a thread of its own. A try that outlasts its wait by
// kHangMargin is a wait without end: the test says so, and `other` ends to let it return.
bool TakenDespite(OtherProgram& other, FrameLock& lock, std::chrono::milliseconds wait) {
    std::future<bool> taken = std::async(std::launch::async, [&] { return lock.TryLock(wait); });
    if (taken.wait_for(wait + kHangMargin) == std::future_status::timeout) {
        FAIL_CHECK("a try for the lock with a wait of " << wait.count() << " ms was still waiting "
                                                        << kHangMargin.count()
                                                        << " s later: the wait for another program has no end");
        other.End();
    }
    return taken.get();
}

bool AnyFile(int, const std::string&) { return true; }

std::unique_ptr<FrameLock> LockOf(const std::u16string& path) { return OpenNodeFrameLock(path, AnyFile); }

bool TakenOnAnotherThread(FrameLock& lock, std::chrono::milliseconds wait) {
    return std::async(std::launch::async,
                      [&] {
                          const bool taken = lock.TryLock(wait);
                          if (taken) lock.Unlock();
                          return taken;
                      })
        .get();
}

}  // namespace

TEST_CASE("another program's hold: waited for until the wait runs out, free once that program ends") {
    Node node;
    const std::unique_ptr<FrameLock> lock = LockOf(node.lockPath);
    OtherProgram other(node.path);
    const auto start = std::chrono::steady_clock::now();
    CHECK_FALSE(TakenDespite(other, *lock, 50ms));
    CHECK(std::chrono::steady_clock::now() - start >= 50ms);
    other.End();
    REQUIRE(lock->TryLock(0ms));
    // Held now against other programs in turn.
    const int probe = ::open(node.path.c_str(), O_RDONLY | O_CLOEXEC);
    CHECK(::flock(probe, LOCK_EX | LOCK_NB) != 0);
    lock->Unlock();
    CHECK(::flock(probe, LOCK_EX | LOCK_NB) == 0);
    ::close(probe);
}

TEST_CASE("another program's hold let go in the middle of a wait: taken at the next look, not at the wait's end") {
    constexpr std::chrono::milliseconds kLongWait{5000};
    constexpr std::chrono::milliseconds kHeldFor{50};
    // Many looks' worth, for a loaded machine; far short of the wait.
    constexpr std::chrono::milliseconds kSeenWithin{1000};
    Node node;
    const std::unique_ptr<FrameLock> lock = LockOf(node.lockPath);
    OtherProgram other(node.path);
    auto takenAt = std::async(std::launch::async, [&] {
        const bool taken = lock->TryLock(kLongWait);
        const auto at = std::chrono::steady_clock::now();
        if (taken) lock->Unlock();
        return std::make_pair(taken, at);
    });
    std::this_thread::sleep_for(kHeldFor);
    other.End();
    const auto letGo = std::chrono::steady_clock::now();
    const auto [taken, at] = takenAt.get();
    CHECK(taken);
    const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(at - letGo);
    CHECK_MESSAGE(late < kSeenWithin, "taken " << late.count() << " ms after the other program let go, of a "
                                               << kLongWait.count()
                                               << " ms wait: the wait does not look at another program's lock again");
}

TEST_CASE("within one process: the holding thread may take it again, other threads wait until it is let go") {
    Node node;
    const std::unique_ptr<FrameLock> lock = LockOf(node.lockPath);
    const std::unique_ptr<FrameLock> sameNode = LockOf(node.lockPath);  // another link's
    REQUIRE(lock->TryLock(0ms));
    CHECK(sameNode->TryLock(0ms));  // the same thread, through another lock of the node
    CHECK_FALSE(TakenOnAnotherThread(*lock, 30ms));
    sameNode->Unlock();
    CHECK_FALSE(TakenOnAnotherThread(*sameNode, 30ms));  // still held once
    lock->Unlock();
    CHECK(TakenOnAnotherThread(*sameNode, 0ms));
}

TEST_CASE("a waiting thread takes the lock as soon as the holding thread lets go") {
    Node node;
    const std::unique_ptr<FrameLock> lock = LockOf(node.lockPath);
    REQUIRE(lock->TryLock(0ms));
    auto waiter = std::async(std::launch::async, [&] { return TakenOnAnotherThread(*lock, 5s); });
    std::this_thread::sleep_for(20ms);
    lock->Unlock();
    CHECK(waiter.get());
}

TEST_CASE("a node that is gone has nothing to lock between programs") {
    Node node;
    const std::unique_ptr<FrameLock> lock = LockOf(node.lockPath + u"-unplugged");
    CHECK(lock->TryLock(0ms));
    lock->Unlock();
}

TEST_CASE("a node that, opened, is not the node sysfs lists under its name is not locked, nor kept open") {
    Node node;
    std::string checkedPath;
    const std::unique_ptr<FrameLock> lock = OpenNodeFrameLock(node.lockPath, [&](int fd, const std::string& path) {
        checkedPath = path;
        return fd < 0;  // never: the lock asks of the node it has open
    });
    OtherProgram other(node.path);
    CHECK(lock->TryLock(0ms));  // another device's node: nothing to wait for
    CHECK(checkedPath == node.path);
    other.End();
    const int probe = ::open(node.path.c_str(), O_RDONLY | O_CLOEXEC);
    CHECK(::flock(probe, LOCK_EX | LOCK_NB) == 0);  // the lock holds no flock on it
    ::close(probe);
    lock->Unlock();
}

TEST_CASE("a lock made after discovery locks the node while it is the device discovery found there, not after") {
    constexpr uint16_t kFrameVendor = 0x1FF7;
    constexpr uint16_t kKeyboardVendor = 0x046D;
    constexpr uint16_t kProduct = 0x0C30;
    struct Case {
        std::string name;
        std::string ueventAtLock;  // of the device that has the frame's node name when the lock is taken
        bool locksNode;
    };
    const Case cases[] = {
        {"still the frame", FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame"), true},
        {"the name gone to a keyboard, with the frame's minor", FakeSysfs::Uevent(kKeyboardVendor, 0xC31C, "Keyboard"),
         false},
    };
    for (const Case& c : cases) {
        CAPTURE(c.name);
        Node node;
        ScriptedHidrawCalls calls;
        node.folder.AddNode(0, FakeSysfs::Uevent(kFrameVendor, kProduct, "Frame"), FrameReportDescriptor());
        calls.IdentifyAsListed(node.folder.Roots());
        LinuxHidEnumerator nodes(node.folder.Roots(), calls);
        const std::unique_ptr<HidInterface> frame = FindFrameInterface(nodes);  // open while the lock is used
        REQUIRE(frame);
        // Sysfs and the node itself agree on who has the name now.
        node.folder.AddNode(0, c.ueventAtLock, FrameReportDescriptor());
        calls.IdentifyAsListed(node.folder.Roots());

        const std::unique_ptr<FrameLock> lock = OpenHidrawFrameLock(node.lockPath, node.folder.Roots(), calls);
        REQUIRE(lock->TryLock(0ms));
        const int probe = ::open(node.path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool lockedNode = ::flock(probe, LOCK_EX | LOCK_NB) != 0;
        ::close(probe);
        lock->Unlock();
        CHECK_MESSAGE(lockedNode == c.locksNode,
                      std::string(lockedNode
                                      ? "the lock holds the node of a device that is not the frame discovery found"
                                      : "the lock holds nothing on the frame's node"));
    }
}
