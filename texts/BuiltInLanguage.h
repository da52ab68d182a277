#pragma once
// The language of the program's built-in texts, as a value: chosen once where a program starts, from the
// system's locale, switched by the main window's language button, and handed to every window and screen
// that shows a built-in text. The language files (.lng) are another matter: they are chosen apart.

#include "TextId.h"

struct TextTable;

class BuiltInLanguage {
public:
    static BuiltInLanguage English();
    static BuiltInLanguage Chinese();

    // Never null nor empty; a pattern for swprintf where its id says so.
    const wchar_t* Text(TextId id) const;
    // The language's tag as fontconfig and the locales write it ("en", "zh-cn").
    const char* Tag() const;
    // The other language: the main window's switch turns to it.
    BuiltInLanguage Switched() const;

    bool operator==(const BuiltInLanguage&) const = default;

private:
    explicit BuiltInLanguage(const TextTable& table) : m_table(&table) {}

    const TextTable* m_table;
};
