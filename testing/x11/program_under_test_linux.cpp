// ProgramUnderTest (harness/program_under_test.h) on Linux: an argument of the test program's own command
// line that is not an option.

#include "harness/harness_error.h"
#include "harness/program_under_test.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace e2e {
namespace {

// The kernel keeps the command line as arguments each ended by a NUL.
std::vector<std::string> CommandLineArguments() {
    std::ifstream stream("/proc/self/cmdline", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    std::vector<std::string> arguments;
    size_t start = 0;
    for (size_t end = text.find('\0'); end != std::string::npos; end = text.find('\0', start)) {
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

}  // namespace

std::filesystem::path ProgramUnderTest(size_t which) {
    const std::vector<std::string> arguments = CommandLineArguments();
    for (size_t i = 1; i < arguments.size(); ++i) {
        if (arguments[i].empty() || arguments[i].front() == '-' || which-- != 0) continue;
        const std::filesystem::path program = arguments[i];
        if (!std::filesystem::exists(program))
            throw HarnessError("the program under test does not exist: " + program.string());
        return program;
    }
    throw HarnessError("name the program under test on the command line");
}

}  // namespace e2e
