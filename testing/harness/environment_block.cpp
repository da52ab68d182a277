/*
 * Builds the environment block for a child process from this process's own variables and a list of
 * overrides. The inherited block is split into entries, those with an overridden name are dropped,
 * and the rest are joined again with the overrides behind them.
 */
#include "harness/environment_block.h"

#include "harness/harness_error.h"

#include <windows.h>
#include <algorithm>
#include <memory>
#include <string_view>

namespace e2e {
namespace {

struct EnvironmentStringsDeleter {
    void operator()(wchar_t* strings) const { FreeEnvironmentStringsW(strings); }
};

std::vector<std::wstring> InheritedEntries() {
    const std::unique_ptr<wchar_t, EnvironmentStringsDeleter> strings(GetEnvironmentStringsW());
    if (!strings) {
        ThrowLastError("GetEnvironmentStringsW");
    }
    std::vector<std::wstring> entries;
    // Entries lie one after another, each closed by a null, and an empty one ends the block. The
    // step is the length of the entry just stored plus its null: "A=1" moves on by 4.
    for (const wchar_t* entry = strings.get(); *entry != L'\0'; entry += entries.back().size() + 1) {
        entries.emplace_back(entry);
    }
    return entries;
}

// Entries such as "=C:=C:\dir" (the per-drive current directories) start with '='; their name runs to
// the second '='.
std::wstring_view NameOf(std::wstring_view entry) { return entry.substr(0, entry.find(L'=', 1)); }

bool SameName(std::wstring_view a, std::wstring_view b) {
    // Lengths are passed because a name cut out of an entry has no null behind it.
    return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
           CSTR_EQUAL;
}

}  // namespace

std::wstring EnvironmentBlockWith(const std::vector<EnvironmentVariable>& extra) {
    const auto replaced = [&extra](std::wstring_view entry) {
        return std::any_of(extra.begin(), extra.end(), [entry](const EnvironmentVariable& variable) {
            return SameName(NameOf(entry), variable.name);
        });
    };
    std::wstring block;
    for (const std::wstring& entry : InheritedEntries()) {
        if (!replaced(entry)) {
            block += entry;
            block += L'\0';
        }
    }
    for (const EnvironmentVariable& variable : extra) {
        block += variable.name + L'=' + variable.value;
        block += L'\0';
    }
    // This second null in a row marks the end of the block.
    block += L'\0';
    return block;
}

}  // namespace e2e
