/*
 * Hands out values bound to the English or the Chinese table; a text is found by using its id as
 * the table's index.
 */
#include "BuiltInLanguage.h"

#include "TextTable.h"

BuiltInLanguage BuiltInLanguage::English() { return BuiltInLanguage(kEnglishTable); }

BuiltInLanguage BuiltInLanguage::Chinese() { return BuiltInLanguage(kChineseTable); }

const wchar_t* BuiltInLanguage::Text(TextId id) const { return m_table->entries[static_cast<std::size_t>(id)].text; }

const char* BuiltInLanguage::Tag() const { return m_table->tag; }

BuiltInLanguage BuiltInLanguage::Switched() const { return *this == English() ? Chinese() : English(); }
