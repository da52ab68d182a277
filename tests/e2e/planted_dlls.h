#pragma once
// A copy of a program in a folder of its own, with a hid.dll, setupapi.dll and gdiplus.dll planted beside
// it, each leaving a marker file when something loads it.

#include "scratch_folder.h"

#include <filesystem>
#include <string>

namespace e2e {

class ProgramBesidePlantedDlls {
public:
    // Throws HarnessError when the program or the planted DLLs cannot be copied.
    explicit ProgramBesidePlantedDlls(const std::filesystem::path& program);

    const std::filesystem::path& Program() const { return m_program; }
    // The file names of the planted DLLs that something has loaded so far, each followed by a space;
    // empty when none has been loaded.
    std::wstring LoadedPlantedDlls() const;

private:
    ScratchFolder m_folder;
    std::filesystem::path m_program;
};

// Whether the loader takes a planted file over the system's DLL of the same name wherever it searches the
// program's folder, as Windows does for every DLL that is not a KnownDLL. Wine's loader does so only when
// the test's environment tells it to (WINEDLLOVERRIDES, which the test runner sets); without that, a test
// could not tell a safe program from an unsafe one.
bool LoaderPrefersPlantedDlls();

}  // namespace e2e
