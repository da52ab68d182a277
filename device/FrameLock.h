// What keeps two programs from talking to one frame at once: a lock shared by every program of the
// machine, one per frame interface, held by every exchange. The frame answers the last report it was
// sent, so another program's query or reset between two reports of an exchange would corrupt both.
// The Windows implementation is a named mutex (device/win32/Win32FrameLock.h).
#pragma once

#include "SystemError.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class FrameLock {
public:
    virtual ~FrameLock() = default;

    // Takes the lock for the calling thread, waiting `wait` at most; false when another holder kept it
    // that long, or when the system refused this program the lock itself (RefusalError). A holder that
    // ended without letting go (a program killed in an exchange) leaves it free.
    virtual bool TryLock(std::chrono::milliseconds wait) = 0;
    // The system's error that refused this program the lock itself at the last TryLock (Windows: the
    // mutex of a program that admits no one like this one), as opposed to another holder keeping it; OK
    // when nothing refused it. A lock that cannot be refused keeps this default.
    virtual SystemError RefusalError() const { return {}; }
    // Lets go of the lock; on the thread that took it.
    virtual void Unlock() = 0;
};

// Makes the lock of the frame interface at `path`, the device path the system lists it under: programs
// that name the same path share one lock.
using FrameLockMaker = std::function<std::unique_ptr<FrameLock>(const std::u16string& path)>;

// A taken lock, let go as this goes (on the thread that took it). Empty: nothing held.
class FrameHold {
public:
    FrameHold() = default;
    // Takes over a lock that the calling thread has just taken.
    explicit FrameHold(std::shared_ptr<FrameLock> taken) : m_lock(std::move(taken)) {}
    FrameHold(FrameHold&& other) noexcept = default;
    FrameHold& operator=(FrameHold&& other) noexcept {
        if (this != &other) {
            LetGo();
            m_lock = std::move(other.m_lock);
        }
        return *this;
    }
    FrameHold(const FrameHold&) = delete;
    FrameHold& operator=(const FrameHold&) = delete;
    ~FrameHold() { LetGo(); }

private:
    void LetGo() {
        if (m_lock) m_lock->Unlock();
        m_lock.reset();
    }

    std::shared_ptr<FrameLock> m_lock;
};
