/*
 * Runs a program with both output streams sent to files, then reads those files back once it is
 * over.
 */
#include "console_run.h"

#include <fstream>
#include <sstream>

namespace e2e {

ConsoleRun RunConsoleProgram(const std::filesystem::path& program, const std::vector<std::wstring>& arguments,
                             const std::vector<EnvironmentVariable>& environment, const std::filesystem::path& folder,
                             std::chrono::milliseconds timeout) {
    StartOptions options;
    options.environment = environment;
    options.arguments = arguments;
    options.standardOutput = folder / "out.txt";
    options.standardError = folder / "err.txt";
    ConsoleRun run;
    {
        // The inner scope destroys the process object before the files are read. On a timeout
        // exitCode keeps kNotEnded, and whatever was written by then is still returned.
        const Process console = Process::Start(program, options);
        if (const std::optional<DWORD> code = console.WaitForExit(timeout)) run.exitCode = static_cast<int>(*code);
    }
    run.out = ReadWholeFile(options.standardOutput);
    run.err = ReadWholeFile(options.standardError);
    return run;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as written, so CR LF is not turned into LF.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace e2e
