// The built-in texts: the languages a program switches between, and the patterns whose figures every
// language must take alike.
#include "BuiltInLanguage.h"

#include <doctest/doctest.h>
#include <string>
#include <vector>

namespace {

// The conversions of a swprintf pattern in order ("d", ".1f", "u"), without the literal "%%".
std::vector<std::wstring> Conversions(const std::wstring& pattern) {
    std::vector<std::wstring> conversions;
    // Each pass starts at a percent sign and ends at the first character that is no flag, digit or
    // length sign. In "within %.1f px" that is the f, so ".1f" is kept.
    for (size_t at = pattern.find(L'%'); at != std::wstring::npos; at = pattern.find(L'%', at)) {
        const size_t end = pattern.find_first_not_of(L"0123456789.-+ #l", at + 1);
        // The pattern ends before a conversion letter. The rest is kept, so that it shows in the
        // comparison; going on would wrap end + 1 to 0 and scan from the start again.
        if (end == std::wstring::npos) {
            conversions.push_back(pattern.substr(at + 1));
            break;
        }
        if (pattern[end] != L'%') conversions.push_back(pattern.substr(at + 1, end - at));
        // Resuming behind the closing character keeps the second sign of "%%" from opening a
        // conversion.
        at = end + 1;
    }
    return conversions;
}

}  // namespace

TEST_CASE("every text takes the same figures, in the same order, in both languages") {
    const BuiltInLanguage english = BuiltInLanguage::English();
    const BuiltInLanguage chinese = BuiltInLanguage::Chinese();
    // Tries the helper first: if it found nothing anywhere, the comparisons below would all pass.
    CHECK(Conversions(L"Good within %.1f px (1 %% of it)") == std::vector<std::wstring>{L".1f"});
    for (size_t i = 0; i < kTextCount; ++i) {
        const auto id = static_cast<TextId>(i);
        CAPTURE(i);
        // swprintf takes its arguments by position, so a swapped or different conversion would
        // misread them.
        CHECK(Conversions(english.Text(id)) == Conversions(chinese.Text(id)));
    }
}

TEST_CASE("the language switch turns English into Chinese and back, and its button names where it goes") {
    const BuiltInLanguage english = BuiltInLanguage::English();
    const BuiltInLanguage chinese = BuiltInLanguage::Chinese();
    CHECK(english != chinese);
    CHECK(english.Switched() == chinese);
    CHECK(chinese.Switched() == english);
    CHECK(std::wstring(english.Text(TextId::LanguageSwitch)) == L"中文");
    CHECK(std::wstring(chinese.Text(TextId::LanguageSwitch)) == L"English");
    CHECK(std::string(english.Tag()) == "en");
    CHECK(std::string(chinese.Tag()) == "zh-cn");
}
