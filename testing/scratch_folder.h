#pragma once
// A folder of a test's own under the temporary folder, removed with everything in it when the test is done.

#include <filesystem>

namespace e2e {

class ScratchFolder {
public:
    // Throws HarnessError when no new folder can be made.
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace e2e
