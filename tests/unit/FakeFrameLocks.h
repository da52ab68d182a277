// The frame locks of several programs, played by frame workers (or a command line) in one test process:
// every lock made for one path shares one holder, as a named mutex does across processes. The holder is
// a thread; the thread that holds it may take it again, as with a mutex.
#pragma once

#include "FrameLock.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class FakeFrameLocks {
public:
    FrameLockMaker Maker() {
        return [state = m_state](const std::u16string& path) -> std::unique_ptr<FrameLock> {
            std::lock_guard guard(state->mutex);
            std::shared_ptr<Holder>& holder = state->holders[path];
            if (!holder) holder = std::make_shared<Holder>();
            return std::make_unique<Lock>(holder);
        };
    }

    // Threads waiting for the lock of `path` now.
    size_t Waiting(const std::u16string& path) const {
        const std::shared_ptr<Holder> holder = HolderOf(*m_state, path);
        if (!holder) return 0;
        std::lock_guard guard(holder->mutex);
        return holder->waiting;
    }

    // Asks, each time it is called, whether some thread holds the lock of `path`.
    std::function<bool()> Holding(const std::u16string& path) const {
        return [state = m_state, path] {
            const std::shared_ptr<Holder> holder = HolderOf(*state, path);
            if (!holder) return false;
            std::lock_guard guard(holder->mutex);
            return holder->depth > 0;
        };
    }

private:
    struct Holder {
        std::mutex mutex;
        std::condition_variable released;
        std::thread::id owner;
        int depth = 0;
        size_t waiting = 0;
    };
    struct State;

    // Null while no lock of `path` has been made.
    static std::shared_ptr<Holder> HolderOf(const State& state, const std::u16string& path) {
        std::lock_guard guard(state.mutex);
        const auto found = state.holders.find(path);
        return found == state.holders.end() ? nullptr : found->second;
    }

    class Lock final : public FrameLock {
    public:
        explicit Lock(std::shared_ptr<Holder> holder) : m_holder(std::move(holder)) {}

        bool TryLock(std::chrono::milliseconds wait) override {
            Holder& h = *m_holder;
            std::unique_lock lock(h.mutex);
            const std::thread::id self = std::this_thread::get_id();
            ++h.waiting;
            const bool free = h.released.wait_for(lock, wait, [&] { return h.depth == 0 || h.owner == self; });
            --h.waiting;
            if (!free) return false;
            h.owner = self;
            ++h.depth;
            return true;
        }

        void Unlock() override {
            Holder& h = *m_holder;
            {
                std::lock_guard lock(h.mutex);
                if (--h.depth == 0) h.owner = {};
            }
            h.released.notify_all();
        }

    private:
        std::shared_ptr<Holder> m_holder;
    };

    struct State {
        mutable std::mutex mutex;
        std::map<std::u16string, std::shared_ptr<Holder>> holders;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The lock of a frame that another program holds throughout: every try fails at once, and tells how long
// it was asked to wait.
class FrameHeldElsewhere final : public FrameLock {
public:
    explicit FrameHeldElsewhere(std::chrono::milliseconds& asked) : m_asked(asked) {}
    bool TryLock(std::chrono::milliseconds wait) override {
        m_asked = wait;
        return false;
    }
    void Unlock() override {}

private:
    std::chrono::milliseconds& m_asked;
};

// The lock of a frame that the system refuses this program, with `error`, as Windows refuses a mutex whose
// access list leaves the program out.
class FrameLockRefused final : public FrameLock {
public:
    explicit FrameLockRefused(SystemError error) : m_error(std::move(error)) {}
    bool TryLock(std::chrono::milliseconds) override { return false; }
    void Unlock() override {}
    SystemError RefusalError() const override { return m_error; }

private:
    SystemError m_error;
};
