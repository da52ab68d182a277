#pragma once
// The folders the language test puts beside a program's path, and what it finds in them afterwards. Paths here are
// plain Windows paths, directories named with their final backslash; every file operation goes through
// the \\?\ form of a path, which has no length limit.

#include "harness/unique_handle.h"
#include "language_test_files.h"

#include <map>
#include <string>
#include <vector>

// A fresh folder under the temporary folder for one case, removed with all it holds when the case ends.
class CaseFolder {
public:
    // `programDirectoryLength`: the length of the program's directory, final backslash included, reached
    // with nested folders; 0 keeps it short.
    explicit CaseFolder(size_t programDirectoryLength = 0);
    ~CaseFolder();
    CaseFolder(const CaseFolder&) = delete;
    CaseFolder& operator=(const CaseFolder&) = delete;

    // Ends with a backslash.
    const std::wstring& ProgramDirectory() const { return m_programDirectory; }

private:
    std::wstring m_root;
    std::wstring m_programDirectory;
};

struct EntryState {
    bool directory = false;
    std::string bytes;
    bool operator==(const EntryState&) const = default;
};
using FolderSnapshot = std::map<std::wstring, EntryState>;

std::wstring ExtendedLengthPath(const std::wstring& path);
std::string ReadBytes(const std::wstring& path);
void Put(const std::wstring& directory, const FolderEntry& entry);
FolderSnapshot SnapshotOf(const std::wstring& directory);
// The names of the entries that match `pattern`, in the order in which the directory listing returns them.
std::vector<std::wstring> ListingOf(const std::wstring& directory, const std::wstring& pattern);
// The handles that carry the entries' locks; the locks hold while the handles live.
std::vector<e2e::UniqueHandle> HoldLocks(const std::wstring& directory, const std::vector<FolderEntry>& entries);
