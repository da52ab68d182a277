#pragma once
// The signals that ask the program to end (SIGINT from a terminal, SIGTERM from a service manager or
// kill, SIGHUP from a closed terminal or session) do not end it at once: the screens notice them between
// events and leave as Escape does, so the frame still gets its exit command.

#include <chrono>

class StopSignals {
public:
    // How often a screen waiting for events looks at the signals.
    static constexpr std::chrono::milliseconds kPollInterval{50};

    // Installs the handlers; the previous ones come back when the object goes.
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Whether one of the signals arrived since the handlers were installed.
    bool Requested() const;
};
