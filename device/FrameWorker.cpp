/*
 * Queues commands from other threads and runs them one at a time on a single thread, which makes
 * the calls into the frame. A command is a closure: Ask queues it, NextCommand hands it to Run,
 * and Run gives it a fresh stop flag, which the stop requests raise. An exchange first takes the
 * frame's lock through TakeFrame and holds it to its end. m_queueMutex guards the queue and the
 * state of the ending; m_frameMutex guards replacing or closing the frame against End, which may
 * abandon a call from outside. ExitAndSeal puts the exit command in place of the queue, and after
 * it the thread finishes.
 */
#include "FrameWorker.h"

#include "CalibrationExchange.h"
#include "FrameHolding.h"
#include "Reports.h"

#include <algorithm>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Turns a stop request (the exit command's, or a calibration's own abort) into the flag the exchanges
// look at.
struct RaiseFlag {
    std::atomic<bool>* flag;
    void operator()() const noexcept { flag->store(true); }
};

// Rounds up, so that a deadline 0.3 ms away gives 1 ms and 0 means it has really passed; one 5 ms
// ago gives 0, not a negative wait.
std::chrono::milliseconds Until(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, 0ms);
}

// A caller may pass no reply: calling an empty std::function would throw on the worker's thread.
template <class Result>
void Answer(const std::function<void(Result)>& reply, Result result) {
    if (reply) reply(std::move(result));
}

}  // namespace

FrameWorker::FrameWorker(Setup setup)
    : m_clock(setup.clock), m_findFrame(std::move(setup.findFrame)), m_makeFrameLock(std::move(setup.makeFrameLock)),
      m_frameUnavailable(std::move(setup.frameUnavailable)) {
    if (setup.frame) {
        // The lock comes first, as LockOf reads the path from the interface that the next line
        // moves away.
        m_frameLock = LockOf(*setup.frame);
        m_frame = std::move(setup.frame);
    }
    // Started once the frame and its lock are in place, so the constructor sets them without
    // m_frameMutex.
    m_thread = std::jthread([this] { Run(); });
}

FrameWorker::~FrameWorker() { End(); }

void FrameWorker::Discover(std::function<void(bool found)> reply) {
    Ask({[this, reply = std::move(reply)](const std::atomic<bool>&) { FindFrame(reply); }, {}});
}

void FrameWorker::Probe(std::function<void(std::optional<uint8_t> value)> reply) {
    Ask({[this, reply = std::move(reply)](const std::atomic<bool>& stop) {
             std::optional<uint8_t> value;
             // The hold lives as long as this if statement, so the frame's lock is let go before
             // the reply runs.
             if (std::optional<FrameHold> hold = TakeFrame(stop, FrameWait::Bounded); hold && m_frame)
                 value = RunConnectProbe(*m_frame, m_clock, stop);
             if (!stop.load()) Answer(reply, value);
         },
         {}});
}

void FrameWorker::Reset(std::function<void(ResetOutcome outcome)> reply) {
    Ask({[this, reply = std::move(reply)](const std::atomic<bool>& stop) {
             ResetOutcome outcome = ResetOutcome::Failed;
             // Without a hold, a raised flag tells a stop from a frame that stayed busy or was
             // refused; only the stop goes unanswered.
             if (std::optional<FrameHold> hold = TakeFrame(stop, FrameWait::Bounded); hold && m_frame)
                 outcome = RunCalibrationReset(*m_frame, m_clock, stop);
             else if (stop.load())
                 outcome = ResetOutcome::Stopped;
             if (outcome != ResetOutcome::Stopped) Answer(reply, outcome);
         },
         {}});
}

void FrameWorker::ReadInformation(std::function<void(std::optional<std::u16string> information)> reply) {
    Ask({[this, reply = std::move(reply)](const std::atomic<bool>& stop) {
             std::optional<std::u16string> information;
             if (std::optional<FrameHold> hold = TakeFrame(stop, FrameWait::Bounded); hold && m_frame)
                 information = RunDeviceInfoQuery(*m_frame, m_clock, stop);
             if (!stop.load()) Answer(reply, std::move(information));
         },
         {}});
}

void FrameWorker::Calibrate(std::stop_token abort, std::function<void(int nextTarget)> onPointAcknowledged) {
    Ask({[this, onPointAcknowledged = std::move(onPointAcknowledged)](const std::atomic<bool>& stop) {
             RunCalibration(stop, onPointAcknowledged);
         },
         std::move(abort)});
}

void FrameWorker::ExitAndSeal(AfterCalibration afterCalibration, std::function<void()> sealed) {
    // The commands dropped, let go after the unlock: a reply's destructor may call this worker again.
    std::deque<Command> dropped;
    {
        std::unique_lock lock(m_queueMutex);
        if (m_sealed) {
            lock.unlock();
            if (sealed) sealed();
            return;
        }
        if (m_exitAsked || m_ending) return;
        m_exitAsked = true;
        // Counted from the request, not from when the command runs: an exchange that takes 300 ms
        // to stop leaves 700 ms for the lock.
        m_exitDeadline = std::chrono::steady_clock::now() + kExitLimit;
        dropped.swap(m_queue);
        m_queue.push_back({[this, afterCalibration, sealed = std::move(sealed)](const std::atomic<bool>&) {
                               SendExitCommand(afterCalibration);
                               {
                                   // Set before the callback and released again, so that a
                                   // callback asking for the exit once more is answered at once
                                   // instead of deadlocking.
                                   std::lock_guard guard(m_queueMutex);
                                   m_sealed = true;
                               }
                               if (sealed) sealed();
                           },
                           {}});
    }
    // After the swap, so that the worker coming out of its exchange finds the exit command next,
    // not a dropped one.
    m_stopExchanges.request_stop();
    m_queueChanged.notify_all();
}

void FrameWorker::End() {
    // A second caller waits here until the first is done. Not for the worker's own thread, which
    // would wait for itself to finish.
    std::call_once(m_ended, [this] {
        std::deque<Command> dropped;
        std::unique_lock lock(m_queueMutex);
        m_ending = true;
        // An exit command asked for is all the queue holds, and it stays.
        if (!m_exitAsked) dropped.swap(m_queue);
        // The running exchange sees its stop at its next look, within a pause; given as long as an exit
        // command would be before its call is abandoned.
        const auto waitUntil = m_exitAsked ? m_exitDeadline : std::chrono::steady_clock::now() + kExitLimit;
        lock.unlock();
        // Let go outside the lock, as in ExitAndSeal.
        dropped.clear();
        m_stopExchanges.request_stop();
        m_queueChanged.notify_all();
        lock.lock();
        bool finished = m_queueChanged.wait_until(lock, waitUntil, [this] { return m_finished; });
        // Again until the thread is out: a call may begin just after the abandon it should have seen.
        while (!finished) {
            // The worker needs m_queueMutex to report that it finished, so the lock is not kept
            // during the abandon.
            lock.unlock();
            AbandonCallInFlight();
            lock.lock();
            finished = m_queueChanged.wait_for(lock, kWaitSlice, [this] { return m_finished; });
        }
        lock.unlock();
        m_thread.join();
    });
}

void FrameWorker::Ask(Command command) {
    {
        std::lock_guard guard(m_queueMutex);
        // A refused command is destroyed with its reply on the caller's thread, after the guard
        // has let go.
        if (m_exitAsked || m_ending) return;
        m_queue.push_back(std::move(command));
    }
    m_queueChanged.notify_all();
}

std::optional<FrameWorker::Command> FrameWorker::NextCommand() {
    std::unique_lock lock(m_queueMutex);
    // An ending worker still runs what the queue holds, which is how an exit command asked for
    // before End gets its turn.
    m_queueChanged.wait(lock, [this] { return !m_queue.empty() || m_ending || m_sealed; });
    if (m_queue.empty() || m_sealed) {
        m_finished = true;
        lock.unlock();
        m_queueChanged.notify_all();
        return std::nullopt;
    }
    Command next = std::move(m_queue.front());
    m_queue.pop_front();
    return next;
}

void FrameWorker::Run() {
    while (std::optional<Command> command = NextCommand()) {
        // Declared before the callbacks, so destroyed after them: a stop requested late never
        // writes to a dead flag. Once the exit is asked for, the flag is raised from the start,
        // and the exit command ignores it.
        std::atomic<bool> stop{false};
        const std::stop_callback onExit(m_stopExchanges.get_token(), RaiseFlag{&stop});
        const std::stop_callback onAbort(command->abort, RaiseFlag{&stop});
        command->run(stop);
    }
}

void FrameWorker::FindFrame(const std::function<void(bool)>& reply) {
    std::unique_ptr<HidInterface> found = m_findFrame ? m_findFrame() : nullptr;
    const bool wasFound = found != nullptr;
    if (found) {
        std::shared_ptr<FrameLock> lock = LockOf(*found);
        std::unique_ptr<HidInterface> replaced;
        {
            std::lock_guard guard(m_frameMutex);
            // The frame and its lock change together, since a lock made for the old path would not
            // protect the new frame.
            replaced = std::exchange(m_frame, std::move(found));
            m_frameLock = std::move(lock);
        }
        m_calibrationSentExit = false;
        // replaced closes here, outside the lock End() takes to abandon a call.
    }
    Answer(reply, wasFound);
}

std::shared_ptr<FrameLock> FrameWorker::LockOf(const HidInterface& frame) const {
    const std::u16string path = frame.Path();
    if (!m_makeFrameLock || path.empty()) return nullptr;
    return m_makeFrameLock(path);
}

std::optional<FrameHold> FrameWorker::TakeFrame(const std::atomic<bool>& stop, FrameWait wait) {
    // An exchange after a completed calibration may change the frame's state, so SkipWhenSent must
    // not rely on the earlier exit reports.
    m_calibrationSentExit = false;
    // An empty hold still counts as success: with no lock to share, the exchange goes ahead. Only
    // nullopt means it must not run.
    if (!m_frameLock) return FrameHold();
    const auto giveUpAt = std::chrono::steady_clock::now() + kFrameBusyWait;
    // A free frame is taken whatever the flag says, so that an exchange keeps its own first look at it.
    bool taken = m_frameLock->TryLock(0ms);
    while (!taken && !stop.load()) {
        std::chrono::milliseconds slice = kWaitSlice;
        if (wait == FrameWait::Bounded) {
            const SystemError refusal = m_frameLock->RefusalError();
            const std::chrono::milliseconds left = Until(giveUpAt);
            if (!refusal.Ok() || left == 0ms) {
                if (m_frameUnavailable) m_frameUnavailable(refusal);
                return std::nullopt;
            }
            // With 4 ms left the wait is 4 ms, not a whole slice, which keeps the bound exact.
            slice = std::min(slice, left);
        }
        taken = m_frameLock->TryLock(slice);
    }
    // Stopped while waiting: frameUnavailable is not told, as the frame was not given up on.
    if (!taken) return std::nullopt;
    return FrameHold(m_frameLock);
}

void FrameWorker::RunCalibration(const std::atomic<bool>& stop, const std::function<void(int)>& onPointAcknowledged) {
    constexpr int kAfterLastPoint = kFirstPoint + kPointCount;
    const std::optional<FrameHold> hold = TakeFrame(stop, FrameWait::UntilStopped);
    if (!hold || !m_frame) return;
    RunCalibrationSequence(*m_frame, m_clock, stop, [&](int nextTarget) {
        // Still under the frame's lock: no exchange of another program comes between the last point and
        // the exit reports.
        if (nextTarget == kAfterLastPoint) {
            ::SendExitCommand(*m_frame, m_clock);
            m_calibrationSentExit = true;
        }
        // Runs with the frame's lock held, so a slow callback keeps other programs waiting too.
        if (onPointAcknowledged) onPointAcknowledged(nextTarget);
    });
}

void FrameWorker::SendExitCommand(AfterCalibration afterCalibration) {
    const bool alreadySent = afterCalibration == AfterCalibration::SkipWhenSent && m_calibrationSentExit;
    if (m_frame && !alreadySent) {
        std::chrono::steady_clock::time_point deadline;
        {
            // Copied out, so that the wait below does not hold up Ask or End on m_queueMutex.
            std::lock_guard guard(m_queueMutex);
            deadline = m_exitDeadline;
        }
        FrameHold hold;
        // Not through TakeFrame, which would give up after one try because the stop is already
        // raised, and would clear m_calibrationSentExit. Past the deadline this is a single try
        // without waiting.
        const bool taken = !m_frameLock || m_frameLock->TryLock(Until(deadline));
        if (m_frameLock && taken) hold = FrameHold(m_frameLock);
        if (taken) ::SendExitCommand(*m_frame, m_clock);
    }
    // Sealed: the frame is let go for good.
    std::unique_ptr<HidInterface> closed;
    {
        // End sees either the whole interface or none; it is destroyed only after the guard is
        // gone.
        std::lock_guard guard(m_frameMutex);
        closed = std::move(m_frame);
        m_frameLock.reset();
    }
}

void FrameWorker::AbandonCallInFlight() {
    // Keeps the worker from closing the frame during Abandon. The worker must not hold this mutex
    // during an exchange, or a stalled call would block its own rescue.
    std::lock_guard guard(m_frameMutex);
    if (m_frame) m_frame->Abandon();
}
