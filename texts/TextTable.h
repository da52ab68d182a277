#pragma once
// One language's built-in texts, known to this folder only: the other folders ask a BuiltInLanguage.

#include "TextId.h"

#include <array>

struct TextEntry {
    TextId id;
    const wchar_t* text;
};

struct TextTable {
    const char* tag;
    // Written with their ids so that a text out of place shows; in TextId's order.
    std::array<TextEntry, kTextCount> entries;
};

// Every id once, in order, each with a text that is not empty: a table cut short leaves its last entries
// without one.
constexpr bool IsComplete(const TextTable& table) {
    for (std::size_t i = 0; i < kTextCount; ++i) {
        const TextEntry& entry = table.entries[i];
        if (entry.id != static_cast<TextId>(i) || entry.text == nullptr || *entry.text == L'\0') return false;
    }
    return true;
}

extern const TextTable kEnglishTable;
extern const TextTable kChineseTable;
