#pragma once
// Lets doctest show the harness's values in failed checks: wide strings as UTF-8 (Windows), exit codes that
// may be missing, lists of texts. For test programs only; the harness itself does not depend on doctest.

#include <doctest/doctest.h>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace doctest {

#ifdef _WIN32
template <>
struct StringMaker<std::wstring> {
    static String convert(const std::wstring& text) {
        const int size =
            WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                            nullptr);
        return String("L\"") + String(utf8.c_str()) + String("\"");
    }
};
#endif

template <typename T>
struct StringMaker<std::optional<T>> {
    static String convert(const std::optional<T>& value) { return value ? toString(*value) : String("nothing"); }
};

template <typename T>
struct StringMaker<std::vector<T>> {
    static String convert(const std::vector<T>& values) {
        String text("{");
        for (size_t i = 0; i < values.size(); ++i) {
            if (i > 0) text += String(", ");
            text += toString(values[i]);
        }
        return text + String("}");
    }
};

}  // namespace doctest
