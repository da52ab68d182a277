// The one thread of a program that talks to the frame. It owns the frame's interface, and the lock that
// keeps other programs off the frame while an exchange runs, and runs the commands it is given one after
// another, in the order they were asked for: so no two exchanges can interleave on the wire, and "nothing
// after the exit command" holds because the exit command is the worker's last.
//
// Commands are asked for from any thread and never wait. Each result comes back through the command's
// reply, called on the worker's thread: a window posts it to itself, a screen loop stores it where it looks.
// A command that never ran (asked after the exit command, or dropped by it) gets no reply.
#pragma once

#include "Clock.h"
#include "Exchanges.h"
#include "FrameLock.h"
#include "HidInterface.h"
#include "SystemError.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

class FrameWorker {
public:
    // How often a wait for another program's exchange looks whether the exchange was called off.
    static constexpr std::chrono::milliseconds kWaitSlice{10};
    // How long the exit command may wait for the frame, in all, from the moment it is asked for; the rest
    // of it is then not sent. Escape must end the program however stalled the frame.
    static constexpr std::chrono::milliseconds kExitLimit{1000};

    // Whether the exit command goes to a frame that a completed calibration has just sent it to.
    enum class AfterCalibration {
        SendAgain,     // the Windows tool: Escape always sends it, as the frame may be in any mode
        SkipWhenSent,  // the calibration screen: it ends once, with the calibration or with the exit command
    };

    struct Setup {
        Clock& clock;                                              // the exchanges' pauses; outlives the worker
        std::function<std::unique_ptr<HidInterface>()> findFrame;  // Discover: the frame, or nullptr
        FrameLockMaker makeFrameLock;         // empty: the caller holds the frame for the whole run itself
        std::unique_ptr<HidInterface> frame;  // a frame found before the worker starts, or nullptr
        // Called on the worker's thread when an exchange gives up on the frame's lock: `refusal` is the
        // system's error when the system refused this program the lock, OK when another program kept the
        // frame past kFrameBusyWait.
        std::function<void(const SystemError& refusal)> frameUnavailable = {};
    };

    // Starts the thread; throws std::system_error when it cannot.
    explicit FrameWorker(Setup setup);
    // End(), and no reply comes after it.
    ~FrameWorker();
    FrameWorker(const FrameWorker&) = delete;
    FrameWorker& operator=(const FrameWorker&) = delete;

    // Finds the frame again; the new interface replaces the one the worker had, which is closed. Nothing
    // found keeps the one it had. Replies whether it found one.
    void Discover(std::function<void(bool found)> reply);
    // The exchanges, each holding the frame's lock for its whole run. One waits for another program's
    // exchange kFrameBusyWait at most, as a command of the command line does, and not at all when the system
    // refuses this program the lock; it then tells frameUnavailable, and ends as with no frame found yet:
    // Probe and ReadInformation answer nullopt, Reset answers ResetOutcome::Failed.
    void Probe(std::function<void(std::optional<uint8_t> value)> reply);
    void Reset(std::function<void(ResetOutcome outcome)> reply);
    void ReadInformation(std::function<void(std::optional<std::u16string> information)> reply);
    // The four points; onPointAcknowledged(next target) after each, the fifth (past the last target) once
    // the exit command has gone to the frame after the fourth point, still under the frame's lock. The
    // calibration ends there, or at the next look at `abort` once a stop is requested of it. It waits for
    // another program's exchange until then, however long: its window shows the first target meanwhile,
    // and the user, who paces it, ends it with Escape.
    void Calibrate(std::stop_token abort, std::function<void(int nextTarget)> onPointAcknowledged);
    // The exit command, the worker's last: queued commands are dropped, the running exchange ends at its
    // next look at its stop flag, and no command asked for later runs. Its reports wait for another
    // program's exchange until kExitLimit after this call at most, and are not sent after that. `sealed`
    // is called once the worker has let the frame go for good: at once when it already had, never when
    // the exit command was asked for before (the first reply stands). A call stalled in the frame holds
    // it until End(): a window waits for the reply with a timer of its own.
    void ExitAndSeal(AfterCalibration afterCalibration, std::function<void()> sealed);

    // Ends the worker: drops what is queued and stops the running exchange; waits for the thread until
    // kExitLimit after the exit command was asked for, or after this call when it was not; then abandons
    // the frame's call in flight, which may never return on its own, and joins the thread. Later calls
    // return at once.
    void End();

private:
    struct Command {
        std::function<void(const std::atomic<bool>& stop)> run;
        std::stop_token abort;  // the command's own stop, besides the worker's
    };

    void Ask(Command command);
    void Run();
    std::optional<Command> NextCommand();
    // The steps each command takes on the worker's thread.
    void FindFrame(const std::function<void(bool)>& reply);
    // The lock other programs share for `frame`; null without a maker, or for a frame without a path.
    std::shared_ptr<FrameLock> LockOf(const HidInterface& frame) const;
    // How long an exchange waits for another program's: kFrameBusyWait at most and none on a refusal, or
    // (the calibration) until its stop.
    enum class FrameWait { Bounded, UntilStopped };
    // The frame's hold, or nullopt when the exchange was stopped or gave up (frameUnavailable told).
    std::optional<FrameHold> TakeFrame(const std::atomic<bool>& stop, FrameWait wait);
    void RunCalibration(const std::atomic<bool>& stop, const std::function<void(int)>& onPointAcknowledged);
    void SendExitCommand(AfterCalibration afterCalibration);
    void AbandonCallInFlight();

    Clock& m_clock;
    const std::function<std::unique_ptr<HidInterface>()> m_findFrame;
    const FrameLockMaker m_makeFrameLock;
    const std::function<void(const SystemError&)> m_frameUnavailable;

    // The worker's own, but End() on another thread reaches the interface under m_frameMutex to abandon a
    // call that does not return: the one touch from outside, which the interface allows (Abandon).
    std::mutex m_frameMutex;
    std::unique_ptr<HidInterface> m_frame;
    std::shared_ptr<FrameLock> m_frameLock;  // null: no maker, or a frame without a path
    bool m_calibrationSentExit = false;      // the last command was a completed calibration

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::deque<Command> m_queue;
    bool m_ending = false;    // End() was called
    bool m_finished = false;  // the thread has run its last command
    bool m_exitAsked = false;
    std::chrono::steady_clock::time_point m_exitDeadline;
    bool m_sealed = false;
    std::stop_source m_stopExchanges;  // the running exchange's stop, requested by the exit command and End

    std::once_flag m_ended;
    std::jthread m_thread;  // last: started once everything it uses is made; End() joins it
};
