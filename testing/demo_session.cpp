/*
 * Starts the demo against two files in a scratch folder and talks to its simulated frame only
 * through them. The cable file is written here and tells the demo whether the frame is plugged in;
 * the record file is read back as the traffic seen. Both paths reach the demo as environment
 * variables, so they must be settled before it starts.
 */
#include "demo_session.h"

#include "demo_settings.h"
#include "harness/harness_error.h"
#include "harness/program_under_test.h"
#include "harness/wait.h"
#include "harness/window_state.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace e2e {
namespace {

constexpr char kPlugged[] = "plugged";
constexpr char kUnplugged[] = "unplugged";

// The first discovery runs as soon as the window is up; a fresh Wine server can be slow to get there.
constexpr auto kFrameFoundTimeout = 10s;

void WriteCable(const std::filesystem::path& file, bool plugged) {
    // Truncating replaces the earlier state, so the file holds one word and a line end.
    std::ofstream stream(file, std::ios::trunc);
    stream << (plugged ? kPlugged : kUnplugged) << '\n';
    if (!stream) throw HarnessError("cannot write the demo's cable file " + file.string());
}

ProgramSession StartPlugged(const std::filesystem::path& program, const std::filesystem::path& recordFile,
                            const std::filesystem::path& cableFile, FrameSettings environment) {
    // The cable file has to exist before the program starts, so that its first discovery already
    // finds the frame plugged in.
    WriteCable(cableFile, true);
    environment.push_back({kDemoRecord, recordFile.wstring()});
    environment.push_back({kDemoControl, cableFile.wstring()});
    return StartProgram(program.empty() ? ProgramUnderTest() : program, StartOptions{std::move(environment), {}});
}

bool AllButtonsEnabled(HWND mainWindow) {
    return std::all_of(std::begin(kMainButtons), std::end(kMainButtons),
                       [mainWindow](int id) { return IsEnabled(ControlById(mainWindow, id)); });
}

}  // namespace

// Members are built in the order the class declares them: the folder, the two paths, then the
// program that is given those paths.
DemoSession::DemoSession(const FrameSettings& frameSettings, const std::filesystem::path& program)
    : m_recordFile(m_folder.Path() / L"wire-record.txt"), m_cableFile(m_folder.Path() / L"cable.txt"),
      m_program(StartPlugged(program, m_recordFile, m_cableFile, frameSettings)) {
    // If this throws, the members already built are still destroyed, the program before the
    // folder.
    if (!WaitUntil([this] { return AllButtonsEnabled(MainWindow()); }, kFrameFoundTimeout)) {
        throw HarnessError("the demo did not find its frame: the main buttons stayed disabled");
    }
}

FrameSettings DeclaringReportLength(FrameSettings settings, size_t length) {
    if (length != 0) settings.push_back({kDemoFeatureLength, std::to_wstring(length)});
    return settings;
}

WireRecord DemoSession::Record() const { return ReadWireRecord(m_recordFile); }

void DemoSession::SetPlugged(bool plugged) const { WriteCable(m_cableFile, plugged); }

}  // namespace e2e
