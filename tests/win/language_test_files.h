#pragma once
// What a case puts into the probe's folder before the probe starts.

#include <string>
#include <vector>

// How the test holds an entry open while the probe runs.
enum class Lock {
    None,
    Exclusive,       // no sharing: nobody else can open it, so it cannot be read
    AgainstWriting,  // read sharing only: others can read it but not write it
};

struct FolderEntry {
    std::wstring name;
    bool directory = false;
    std::string bytes;
    Lock lock = Lock::None;
};

// The byte-order mark and the lines in UTF-16LE, each line ended by CR LF.
std::string Utf16Bytes(const std::vector<std::wstring>& lines);
// Bytes that are no text: a fixed pseudo-random sequence, NULs and byte-order marks among them.
std::string JunkBytes(size_t count);

FolderEntry Utf16File(std::wstring name, const std::vector<std::wstring>& lines);
// 8-bit text, each line ended by CR LF.
FolderEntry EightBitFile(std::wstring name, const std::vector<std::string>& lines);
FolderEntry RawFile(std::wstring name, std::string bytes);
FolderEntry Directory(std::wstring name);
FolderEntry Locked(FolderEntry entry, Lock lock);
