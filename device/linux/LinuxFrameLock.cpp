#include "LinuxFrameLock.h"

#include "DiscoveredNodes.h"
#include "OpenedNodeCheck.h"

#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// How often a wait looks again at a lock that another program holds: flock cannot wait for a time.
constexpr std::chrono::milliseconds kPollInterval{10};

// This process's side of one node's lock.
struct Holder {
    explicit Holder(std::string nodePath) : path(std::move(nodePath)) {}

    const std::string path;
    std::mutex mutex;
    std::condition_variable released;
    std::thread::id owner;
    int depth = 0;
    int fd = -1;  // open while this process holds the lock
};

// The holder of `path`'s lock, shared by every lock made for it while one exists. Never destroyed: a
// worker thread may still take a lock while the process ends.
std::shared_ptr<Holder> HolderOf(const std::string& path) {
    static std::mutex* const registryMutex = new std::mutex;
    static auto* const registry = new std::map<std::string, std::weak_ptr<Holder>>;
    std::lock_guard guard(*registryMutex);
    std::weak_ptr<Holder>& entry = (*registry)[path];
    std::shared_ptr<Holder> holder = entry.lock();
    if (!holder) {
        holder = std::make_shared<Holder>(path);
        entry = holder;
    }
    return holder;
}

class NodeFrameLock final : public FrameLock {
public:
    NodeFrameLock(std::shared_ptr<Holder> holder, FrameNodeCheck isFrameNode)
        : m_holder(std::move(holder)), m_isFrameNode(std::move(isFrameNode)) {}

    bool TryLock(std::chrono::milliseconds wait) override {
        Holder& h = *m_holder;
        const auto deadline = std::chrono::steady_clock::now() + wait;
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lock(h.mutex);
        for (;;) {
            if (h.depth > 0 && h.owner == self) break;
            if (h.depth == 0 && TakeNode(h, m_isFrameNode)) break;
            if (std::chrono::steady_clock::now() >= deadline) {
                if (h.depth == 0) CloseNode(h);
                return false;
            }
            // Another thread of this process lets go with a notification; another program without one.
            const auto poll = std::chrono::steady_clock::now() + kPollInterval;
            h.released.wait_until(lock, h.depth > 0 ? deadline : std::min(poll, deadline));
        }
        h.owner = self;
        ++h.depth;
        return true;
    }

    void Unlock() override {
        Holder& h = *m_holder;
        {
            std::lock_guard lock(h.mutex);
            if (--h.depth > 0) return;
            h.owner = {};
            CloseNode(h);  // lets go of the flock
        }
        h.released.notify_all();
    }

private:
    // Takes the node's flock for this process; false while another program holds it. The node stays
    // open for the next look while the wait goes on.
    static bool TakeNode(Holder& h, const FrameNodeCheck& isFrameNode) {
        if (h.fd < 0) {
            do {
                h.fd = ::open(h.path.c_str(), O_RDONLY | O_CLOEXEC);
            } while (h.fd < 0 && errno == EINTR);
            if (h.fd < 0) return true;  // no node, no frame: nothing to keep other programs from
            if (!isFrameNode(h.fd, h.path)) {
                CloseNode(h);  // another device's node now: not the frame's to lock
                return true;
            }
        }
        int result;
        do {
            result = ::flock(h.fd, LOCK_EX | LOCK_NB);
        } while (result != 0 && errno == EINTR);
        return result == 0;
    }

    static void CloseNode(Holder& h) {
        if (h.fd >= 0) ::close(h.fd);
        h.fd = -1;
    }

    std::shared_ptr<Holder> m_holder;
    const FrameNodeCheck m_isFrameNode;
};

}  // namespace

std::unique_ptr<FrameLock> OpenNodeFrameLock(const std::u16string& path, FrameNodeCheck isFrameNode) {
    // Node paths are the kernel's ASCII names under /dev.
    return std::make_unique<NodeFrameLock>(HolderOf(std::string(path.begin(), path.end())), std::move(isFrameNode));
}

std::unique_ptr<FrameLock> OpenHidrawFrameLock(const std::u16string& path, const HidrawRoots& roots,
                                               HidrawCalls& calls) {
    const std::string nodePath(path.begin(), path.end());
    std::optional<NodeIdentity> frame = DiscoveredIdentity(nodePath);
    if (!frame) frame = ReadHidrawNode(roots, std::filesystem::path(nodePath).filename().string()).ListedIdentity();
    return OpenNodeFrameLock(
        path, [frame, &calls](int fd, const std::string&) { return IdentityMismatch(calls, fd, frame).empty(); });
}

std::unique_ptr<FrameLock> OpenSystemFrameLock(const std::u16string& path) {
    return OpenHidrawFrameLock(path, HidrawRoots{}, SystemHidrawCalls());
}
