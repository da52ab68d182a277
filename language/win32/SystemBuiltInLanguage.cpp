/*
 * Compares the system's whole default locale id, so another Chinese sublanguage or sort order
 * gives English.
 */
#include "SystemBuiltInLanguage.h"

#include <windows.h>

namespace {
constexpr LCID kChineseLocale = MAKELCID(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), SORT_DEFAULT);
}

BuiltInLanguage SystemBuiltInLanguage() {
    return ::GetSystemDefaultLCID() == kChineseLocale ? BuiltInLanguage::Chinese() : BuiltInLanguage::English();
}
