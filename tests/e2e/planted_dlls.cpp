/*
 * Copies a program into a scratch folder together with the planted DLLs from the build's folder,
 * and later tells from marker files which of them were loaded. The constructor does all the
 * copying, so the copy can be started as soon as the object exists. LoaderPrefersPlantedDlls needs
 * no such object: it looks only at its own process.
 */
#include "planted_dlls.h"

#include "harness/harness_error.h"

#include <windows.h>
#include <system_error>

namespace e2e {
using namespace std::string_literals;

namespace {

constexpr const wchar_t* kPlantedDlls[] = {L"hid.dll", L"setupapi.dll", L"gdiplus.dll"};
constexpr wchar_t kMarkerSuffix[] = L".loaded";
// The build puts the planted DLLs into this folder beside the test program.
constexpr wchar_t kPlantedFolder[] = L"planted";
constexpr wchar_t kDllOverridesVariable[] = L"WINEDLLOVERRIDES";
// Native (a file) first, then builtin, for the three names.
constexpr wchar_t kPreferPlanted[] = L"hid,setupapi,gdiplus=n,b";
constexpr DWORD kOverridesCapacity = 1024;

std::filesystem::path TestProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path cut short gives a length of MAX_PATH, so that is refused like the 0 of a failure.
    if (length == 0 || length >= MAX_PATH) throw HarnessError("the test program's own path is unknown");
    return std::filesystem::path(std::wstring(path, length)).parent_path();
}

void CopyInto(const std::filesystem::path& file, const std::filesystem::path& folder) {
    std::error_code error;
    // Without copy options an existing file of that name is an error, not overwritten.
    std::filesystem::copy_file(file, folder / file.filename(), error);
    if (error) throw HarnessError("cannot copy " + file.string() + ": " + error.message());
}

}  // namespace

ProgramBesidePlantedDlls::ProgramBesidePlantedDlls(const std::filesystem::path& program)
    : m_program(m_folder.Path() / program.filename()) {
    CopyInto(program, m_folder.Path());
    const std::filesystem::path planted = TestProgramFolder() / kPlantedFolder;
    for (const wchar_t* dll : kPlantedDlls) CopyInto(planted / dll, m_folder.Path());
}

std::wstring ProgramBesidePlantedDlls::LoadedPlantedDlls() const {
    std::wstring loaded;
    for (const wchar_t* dll : kPlantedDlls) {
        // The order is that of kPlantedDlls, not of loading: "hid.dll gdiplus.dll " for these two.
        if (std::filesystem::exists(m_folder.Path() / (std::wstring(dll) + kMarkerSuffix))) loaded += dll + L" "s;
    }
    return loaded;
}

bool LoaderPrefersPlantedDlls() {
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    // Only Wine's ntdll exports this function.
    const bool underWine = ntdll && ::GetProcAddress(ntdll, "wine_get_version");
    if (!underWine) return true;
    wchar_t overrides[kOverridesCapacity];
    const DWORD length = ::GetEnvironmentVariableW(kDllOverridesVariable, overrides, kOverridesCapacity);
    // An unset variable gives 0, one too long the size it needs: both count as no.
    return length > 0 && length < kOverridesCapacity &&
           std::wstring(overrides, length).find(kPreferPlanted) != std::wstring::npos;
}

}  // namespace e2e
