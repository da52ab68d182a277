/*
 * Makes the folders and files of a case on disk and reads them back. CaseFolder creates the root
 * and the program's folder, Put fills a folder from entries, and HoldLocks then opens the files
 * that are to be held, which must exist by then. SnapshotOf and ListingOf report the contents
 * through ForEachEntry, which RemoveTree uses too. The handles from HoldLocks must be closed
 * before CaseFolder is destroyed, because a file held open without delete sharing cannot be
 * deleted.
 */
#include "language_test_folder.h"

#include "harness/doctest_printing.h"

#include <windows.h>
#include <algorithm>
#include <doctest/doctest.h>
#include <functional>
#include <memory>
#include <type_traits>

namespace {

// Windows takes a path with this prefix literally, so it has to be a full path with backslashes
// and without "." or ".." parts.
constexpr std::wstring_view kExtendedLengthPrefix = L"\\\\?\\";
constexpr std::wstring_view kRootPrefix = L"quenrick-language-";
constexpr std::wstring_view kProgramFolderName = L"program";
constexpr wchar_t kNestedFolderLetter = L'd';
// Well under the 255 characters that a single name may have.
constexpr size_t kLongestNestedFolderName = 100;
constexpr size_t kReadChunkSize = 64 * 1024;

struct ListingCloser {
    void operator()(HANDLE listing) const { ::FindClose(listing); }
};
using Listing = std::unique_ptr<std::remove_pointer_t<HANDLE>, ListingCloser>;

// Calls `visit` for every entry of `directory` (ending with a backslash) that matches `pattern`, in listing
// order, "." and ".." aside.
void ForEachEntry(const std::wstring& directory, const std::wstring& pattern,
                  const std::function<void(const WIN32_FIND_DATAW&)>& visit) {
    WIN32_FIND_DATAW entry;
    const HANDLE first = ::FindFirstFileW(ExtendedLengthPath(directory + pattern).c_str(), &entry);
    // A pattern without matches ends here as well: no visit, and no failure.
    if (first == INVALID_HANDLE_VALUE) return;
    // Closes the search even when `visit` throws, as a failed REQUIRE inside ReadBytes does.
    const Listing listing(first);
    do {
        const std::wstring_view name = entry.cFileName;
        if (name != L"." && name != L"..") visit(entry);
    } while (::FindNextFileW(listing.get(), &entry));
}

bool IsDirectory(const WIN32_FIND_DATAW& entry) { return (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

// `directory` without a final backslash.
void RemoveTree(const std::wstring& directory) {
    // RemoveDirectoryW takes only an empty folder, so the contents go first, subfolders by
    // recursion. ForEachEntry has closed its search by the time it returns; a search still open on
    // the folder could keep it from going.
    ForEachEntry(directory + L"\\", L"*", [&directory](const WIN32_FIND_DATAW& entry) {
        const std::wstring path = directory + L"\\" + entry.cFileName;
        if (IsDirectory(entry)) {
            RemoveTree(path);
        } else {
            ::DeleteFileW(ExtendedLengthPath(path).c_str());
        }
    });
    ::RemoveDirectoryW(ExtendedLengthPath(directory).c_str());
}

void MakeDirectory(const std::wstring& path) {
    INFO("creating the folder ", path);
    REQUIRE(::CreateDirectoryW(ExtendedLengthPath(path).c_str(), nullptr));
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // CREATE_NEW fails when the name is already there, so two entries of the same name stop the
    // test instead of one replacing the other.
    const e2e::UniqueHandle file(
        ::CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    REQUIRE(file.Get() != INVALID_HANDLE_VALUE);
    DWORD written = 0;
    REQUIRE(::WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    REQUIRE(written == bytes.size());
}

// Adds nested folders to `directory` until, with its final backslash, it is `length` characters long.
std::wstring NestedTo(std::wstring directory, size_t length) {
    REQUIRE(length > directory.size() + 2);  // room for at least one folder of one letter
    // What is still to be added, the final backslash set aside. From 40 characters to a length of
    // 300 that is 259: folders of 100, 100 and 56 letters, each with its backslash, use 101 + 101
    // + 57. With 102 remaining, a name of 100 would leave 1, so it takes 99 and the last folder
    // gets one letter.
    size_t remaining = length - 1 - directory.size();
    while (remaining > 0) {
        size_t nameLength = std::min(kLongestNestedFolderName, remaining - 1);
        // A single character left over could not make a folder: leave two instead.
        if (remaining - (nameLength + 1) == 1) --nameLength;
        directory += L"\\" + std::wstring(nameLength, kNestedFolderLetter);
        MakeDirectory(directory);
        remaining -= nameLength + 1;
    }
    return directory;
}

}  // namespace

std::wstring ExtendedLengthPath(const std::wstring& path) { return std::wstring(kExtendedLengthPrefix) + path; }

std::string ReadBytes(const std::wstring& path) {
    // Sharing for writing lets this open succeed beside a handle that writes, if that handle
    // shares reading. A file held with Lock::Exclusive fails the REQUIRE below, so its lock must
    // be released before a snapshot is taken.
    const e2e::UniqueHandle file(::CreateFileW(ExtendedLengthPath(path).c_str(), GENERIC_READ,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    REQUIRE(file.Get() != INVALID_HANDLE_VALUE);
    std::string bytes;
    char chunk[kReadChunkSize];
    // At the end of a file ReadFile succeeds with nothing read, so the loop has to test the count
    // as well as the result. An empty file gives an empty string.
    DWORD read = 0;
    while (::ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}

CaseFolder::CaseFolder(size_t programDirectoryLength) {
    static unsigned caseNumber = 0;
    wchar_t temporary[MAX_PATH + 1] = {};
    REQUIRE(::GetTempPathW(MAX_PATH + 1, temporary) > 0);
    // The process id keeps runs side by side apart, the counter the cases of one run. GetTempPathW
    // ends its path with a backslash, so the name follows directly.
    m_root = temporary + std::wstring(kRootPrefix) + std::to_wstring(::GetCurrentProcessId()) + L"-" +
             std::to_wstring(++caseNumber);
    MakeDirectory(m_root);
    std::wstring programDirectory = m_root + L"\\" + std::wstring(kProgramFolderName);
    MakeDirectory(programDirectory);
    if (programDirectoryLength > 0) programDirectory = NestedTo(programDirectory, programDirectoryLength);
    m_programDirectory = programDirectory + L"\\";
}

CaseFolder::~CaseFolder() { RemoveTree(m_root); }

void Put(const std::wstring& directory, const FolderEntry& entry) {
    const std::wstring path = directory + entry.name;
    if (entry.directory) {
        MakeDirectory(path);
    } else {
        WriteBytes(path, entry.bytes);
    }
}

FolderSnapshot SnapshotOf(const std::wstring& directory) {
    FolderSnapshot snapshot;
    ForEachEntry(directory, L"*", [&](const WIN32_FIND_DATAW& entry) {
        const std::wstring path = directory + entry.cFileName;
        // A subfolder is recorded as present but not entered, so its contents play no part when
        // snapshots are compared.
        snapshot[entry.cFileName] = IsDirectory(entry) ? EntryState{true, {}} : EntryState{false, ReadBytes(path)};
    });
    return snapshot;
}

std::vector<std::wstring> ListingOf(const std::wstring& directory, const std::wstring& pattern) {
    std::vector<std::wstring> names;
    ForEachEntry(directory, pattern, [&names](const WIN32_FIND_DATAW& entry) { names.push_back(entry.cFileName); });
    return names;
}

std::vector<e2e::UniqueHandle> HoldLocks(const std::wstring& directory, const std::vector<FolderEntry>& entries) {
    std::vector<e2e::UniqueHandle> locks;
    for (const FolderEntry& entry : entries) {
        if (entry.lock == Lock::None) continue;
        const DWORD sharing = entry.lock == Lock::AgainstWriting ? FILE_SHARE_READ : 0;
        // The lock lies in the sharing mode, not in the access asked for, so GENERIC_READ serves
        // both kinds. It works for files: opening a directory would need
        // FILE_FLAG_BACKUP_SEMANTICS, and without it the REQUIRE fails.
        e2e::UniqueHandle lock(::CreateFileW(ExtendedLengthPath(directory + entry.name).c_str(), GENERIC_READ, sharing,
                                             nullptr, OPEN_EXISTING, 0, nullptr));
        REQUIRE(lock.Get() != INVALID_HANDLE_VALUE);
        locks.push_back(std::move(lock));
    }
    return locks;
}
