#include "scratch_folder.h"

#include "harness/harness_error.h"

#include <random>
#include <string>
#include <system_error>

namespace e2e {
namespace {

// Names already taken (by a test program of another run that left its folder, or one running beside this
// one) are skipped.
constexpr int kNameAttempts = 100;

}  // namespace

ScratchFolder::ScratchFolder() {
    static int made = 0;
    // Tells this test program's folders from those of others running at the same time.
    static const unsigned program = std::random_device{}();
    const std::filesystem::path temporary = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::filesystem::path candidate =
            temporary / ("quenrick-e2e-" + std::to_string(program) + "-" + std::to_string(++made));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            m_path = candidate;
            return;
        }
    }
    throw HarnessError("no scratch folder could be made under " + temporary.string());
}

ScratchFolder::~ScratchFolder() {
    // A program that still has a file open keeps it; the temporary folder is the system's to clean then.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace e2e
