/*
 * Joins the language file's paragraphs into one string, or takes the built-in text when both are
 * empty.
 */
#include "InstructionText.h"

namespace {
constexpr const wchar_t* kParagraphBreak = L"\n\n";
}

std::wstring ChooseInstructions(BuiltInLanguage language, const std::wstring& firstParagraph,
                                const std::wstring& secondParagraph) {
    if (firstParagraph.empty() && secondParagraph.empty()) return language.Text(TextId::CalibrationInstructions);
    // With "A" and an empty second paragraph this gives "A\n\n\n\n".
    return firstParagraph + kParagraphBreak + secondParagraph + kParagraphBreak;
}
