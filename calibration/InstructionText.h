#pragma once
// The instruction text of the calibration screen: built in, or the two paragraphs of a language file.

#include "BuiltInLanguage.h"

#include <string>

// The language file's paragraphs win when either is non-empty, each followed by an empty line; with
// both empty the built-in text stands.
std::wstring ChooseInstructions(BuiltInLanguage language, const std::wstring& firstParagraph,
                                const std::wstring& secondParagraph);
