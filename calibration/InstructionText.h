#pragma once
// The instruction text of the calibration screen: built in, or the two paragraphs of a language file.

#include <string>

// The built-in text in the chosen language: item 1, an empty line, item 2 after five tabs, an empty line.
const wchar_t* BuiltInInstructions(bool chinese);

// The language file's paragraphs win when either is non-empty, each followed by an empty line; with
// both empty the built-in text stands.
std::wstring ChooseInstructions(bool chinese, const std::wstring& firstParagraph, const std::wstring& secondParagraph);
