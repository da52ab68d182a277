/*
 * Builds the entries of a case in memory, without touching the disk. Lines of text become UTF-16LE
 * or 8-bit bytes, and both text builders pass their result to RawFile, which leaves the entry
 * unlocked. Locked takes a finished entry and returns it with its lock set, so it can wrap what
 * another builder returns.
 */
#include "language_test_files.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kUtf16ByteOrderMark = "\xFF\xFE";
constexpr std::wstring_view kWideLineEnd = L"\r\n";
constexpr std::string_view kLineEnd = "\r\n";

// A linear congruential generator (the constants of Numerical Recipes): the same junk on every run.
constexpr uint32_t kJunkSeed = 20240611;
constexpr uint32_t kJunkMultiplier = 1664525;
constexpr uint32_t kJunkIncrement = 1013904223;
constexpr int kJunkByteShift = 24;

}  // namespace

std::string Utf16Bytes(const std::vector<std::wstring>& lines) {
    std::string bytes(kUtf16ByteOrderMark);
    const auto append = [&bytes](std::wstring_view text) {
        for (wchar_t unit : text) {
            // The low byte goes first whatever the machine's own byte order: L'A' (0x0041) gives
            // 41 00. Two bytes hold a whole unit because wchar_t has 16 bits on Windows.
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
    };
    for (const std::wstring& line : lines) {
        append(line);
        append(kWideLineEnd);
    }
    return bytes;
}

std::string JunkBytes(size_t count) {
    std::string bytes;
    uint32_t state = kJunkSeed;
    for (size_t i = 0; i < count; ++i) {
        state = state * kJunkMultiplier + kJunkIncrement;
        // The state wraps modulo 2^32. Its top byte is used because the low bits of such a
        // generator repeat quickly: with an odd multiplier and an odd increment the lowest bit
        // merely alternates.
        bytes += static_cast<char>(state >> kJunkByteShift);
    }
    return bytes;
}

FolderEntry Utf16File(std::wstring name, const std::vector<std::wstring>& lines) {
    return RawFile(std::move(name), Utf16Bytes(lines));
}

FolderEntry EightBitFile(std::wstring name, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += kLineEnd;
    }
    return RawFile(std::move(name), std::move(bytes));
}

FolderEntry RawFile(std::wstring name, std::string bytes) {
    return FolderEntry{std::move(name), false, std::move(bytes), Lock::None};
}

FolderEntry Directory(std::wstring name) { return FolderEntry{std::move(name), true, {}, Lock::None}; }

FolderEntry Locked(FolderEntry entry, Lock lock) {
    entry.lock = lock;
    return entry;
}
