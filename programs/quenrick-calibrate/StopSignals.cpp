#include "StopSignals.h"

#include <array>
#include <atomic>
#include <csignal>

namespace {

constexpr std::array<int, 3> kStopSignals{SIGINT, SIGTERM, SIGHUP};

// Written by the handler: a lock-free atomic is safe to store from a signal handler.
std::atomic<bool> g_stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

std::array<struct sigaction, kStopSignals.size()> g_previous{};

void NoteStop(int) { g_stopRequested.store(true); }

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = NoteStop;
    sigemptyset(&action.sa_mask);
    // A system call the signal interrupts carries on: the handler only notes it.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &action, &g_previous[i]);
}

StopSignals::~StopSignals() {
    for (size_t i = 0; i < kStopSignals.size(); ++i) sigaction(kStopSignals[i], &g_previous[i], nullptr);
}

bool StopSignals::Requested() const { return g_stopRequested.load(); }
