#pragma once
// Quenrick-demo.exe started as a user starts it and connected to its simulated frame, with the frame
// told how to behave, its traffic recorded and its cable in the test's hand. Each session keeps its
// files in a scratch folder of its own.

#include "program_session.h"
#include "scratch_folder.h"
#include "wire_record.h"

#include <filesystem>
#include <vector>

namespace e2e {

// Environment variables of the demo that tell its frame how to behave (QUENRICK_DEMO_ACK and the like).
using FrameSettings = std::vector<EnvironmentVariable>;

// A feature report length longer than any report the program sends, for a frame to declare: as on
// Windows, every call must then hand over a buffer of that length.
inline constexpr size_t kLongDeclaredReport = 64;
// `settings`, and unless `length` is 0 the frame declaring feature reports of `length` bytes
// (QUENRICK_DEMO_FEATURE_LENGTH). With 0 the frame declares none and takes every report as it comes.
FrameSettings DeclaringReportLength(FrameSettings settings, size_t length);

class DemoSession {
public:
    // Starts the demo (the program under test, or `program` when given) with its frame so set and plugged
    // in, and waits until the frame has been found: the four buttons enabled. Throws HarnessError when that
    // does not happen.
    explicit DemoSession(const FrameSettings& frameSettings = {}, const std::filesystem::path& program = {});

    const Process& Program() const { return m_program.process; }
    HWND MainWindow() const { return m_program.mainWindow; }

    // What the frame has seen so far.
    WireRecord Record() const;
    // Puts the cable in or pulls it out; the demo notices at its next discovery.
    void SetPlugged(bool plugged) const;

private:
    // Declared first so that it goes last, after the program that writes into it has been ended.
    ScratchFolder m_folder;
    std::filesystem::path m_recordFile;
    std::filesystem::path m_cableFile;
    ProgramSession m_program;
};

}  // namespace e2e
