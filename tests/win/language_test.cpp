// The language files and the settings file under Wine, through the real profile functions: each case
// puts real files in a fresh folder, chooses the language for a program there as the program chooses it at
// start-up, and checks what it selected, the font, the texts, and what it wrote (language_test_case.h).
//
// Wine lists a directory sorted by name, so names such as "a-junk.lng" and "z-good.lng" make the search
// meet the file that it must pass over before the one that it must select. The expected file is the first
// selectable one in the listing as the test reads it, so the cases hold under any order of listing.

#include "BuiltInLanguage.h"
#include "harness/doctest_printing.h"
#include "language_test_case.h"
#include "language_test_window.h"

#include <doctest/doctest.h>
#include <memory>
#include <type_traits>

namespace {

namespace window = language_window;

// 2052 is 0x0804, simplified Chinese, and 1033 is 0x0409, US English.
constexpr WORD kChinese = 2052;
constexpr WORD kEnglish = 1033;
constexpr int kExpectedDotsPerInch = 96;
// LF_FACESIZE counts the terminating null, so a face name has room for 31 characters.
constexpr size_t kFaceNameLimit = LF_FACESIZE - 1;
// The length to which the cases expect a text value to be cut.
constexpr size_t kTextLimit = 1023;
constexpr size_t kJunkSize = 64 * 1024;
constexpr size_t kMegabyteLineLength = 1024 * 1024;
// MAX_PATH is 260 with the terminating null, which leaves 259 characters for the path itself.
constexpr size_t kLongestUsablePath = MAX_PATH - 1;
constexpr size_t kFarTooLongPath = 300;
// No character occurs twice, so a cut at the wrong place or from the wrong end gives a different
// face. The first 31 end in "abcde".
constexpr std::string_view kFortyCharacterFace = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
static_assert(kFortyCharacterFace.size() == 40);
// Larger than any 32-bit number.
constexpr std::string_view kHugeNumber = "99999999999999999999";

// The language that the program takes when the settings file names none. Cases that need a particular
// language name it in the settings file instead.
WORD UserLanguage() { return ::GetUserDefaultLangID(); }

// Differs from the argument whatever the machine's language is: 2052 gives 1033, while 1033 or,
// say, 1031 gives 2052.
WORD LanguageOtherThan(WORD language) { return language == kChinese ? kEnglish : kChinese; }

std::string LanguageLine(std::string_view id) { return "Language=" + std::string(id); }

std::string LanguageLine(WORD id) { return LanguageLine(std::to_string(id)); }

// Takes the number as text, so that a case can store what no WORD holds, such as 65536 or a number
// of twenty digits.
FolderEntry Settings(std::string_view storedLanguage) {
    return EightBitFile(std::wstring(kSettingsFileName), {"[Main]", LanguageLine(storedLanguage)});
}

// States a language and nothing more. With no FontName in it, selecting such a file is expected to
// leave the program without a language font.
FolderEntry LanguageFile(std::wstring name, std::string_view statedLanguage) {
    return EightBitFile(std::move(name), {"[Language]", LanguageLine(statedLanguage)});
}

FolderEntry LanguageFile(std::wstring name, WORD statedLanguage) {
    return LanguageFile(std::move(name), std::to_string(statedLanguage));
}

// Widens byte by byte without decoding, so it is right for ASCII alone.
std::wstring Wide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// A blank line follows both paragraphs even when one is empty: an empty first paragraph still puts
// two line feeds ahead of the second.
std::wstring ComposedInstructions(std::wstring_view first, std::wstring_view second) {
    return std::wstring(first) + L"\n\n" + std::wstring(second) + L"\n\n";
}

// A view does not convert to std::wstring implicitly, so the braced tables of window texts have to
// spell the conversion out.
std::wstring Key(std::wstring_view key) { return std::wstring(key); }

// A line of text that no buffer of the program holds: the same sixteen characters over and over.
std::wstring MegabyteLine() {
    // 1,048,576 is a multiple of 16, so the loop ends at exactly that length after 65,536 rounds.
    // Changing the pattern's length could make the line overshoot.
    constexpr std::wstring_view kPattern = L"0123456789abcdef";
    std::wstring line;
    while (line.size() < kMegabyteLineLength) line += kPattern;
    return line;
}

// A name for a file beside the program whose full path is `pathLength` characters long, when the
// program's own path is `programPathLength` characters long.
std::wstring LanguageFileNameFor(size_t pathLength, size_t programPathLength) {
    constexpr std::wstring_view kExtension = L".lng";
    // The program's path less its file name is the folder with its closing separator, and the rest
    // of `pathLength` is left for the new name. With both lengths 259 the name is as long as the
    // program's; with 260 and 259 it is one character longer. The result must leave room for the
    // extension, since the subtraction is unsigned.
    const size_t nameLength = pathLength - (programPathLength - kProgramFileName.size());
    return std::wstring(nameLength - kExtension.size(), L'u') + std::wstring(kExtension);
}

int DisplayDotsPerInch() {
    // A device context from GetDC goes back through ReleaseDC, not DeleteDC, hence the deleter.
    const auto release = [](HDC screen) { ::ReleaseDC(nullptr, screen); };
    const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(release)> screen(::GetDC(nullptr), release);
    return ::GetDeviceCaps(screen.get(), LOGPIXELSY);
}

}  // namespace

// In these tables an empty `selectable` means that no file may be selected, a missing `font` that
// there must be no language font, and a missing `storedId` that the folder must stay exactly as it
// was. Window texts, window fonts and instructions are different: left out, they are not checked.
TEST_CASE("The remembered language selects the first language file that states it") {
    // Read at run time, because the case without a settings file depends on the machine's own
    // language. Its other file states a different language, so that just one of the two can match.
    const WORD user = UserLanguage();
    // The wide numbers test the cut to 16 bits: 67588 is 65536 + 2052, so its low half is 2052,
    // and 65536 has a low half of 0, which stands for no language. The cut applies to the
    // remembered number and not to the one a file states, which is why a-wide.lng is passed over
    // although both say 67588. After that case the settings file must hold 2052 in place of 67588.
    const std::vector<LanguageCase> cases = {
        {.name = "two files state the language: the first listed is selected; another language is passed over",
         .entries = {Settings("2052"), LanguageFile(L"english.lng", kEnglish), LanguageFile(L"first.lng", kChinese),
                     LanguageFile(L"second.lng", kChinese)},
         .selectedId = kChinese,
         .selectable = {L"first.lng", L"second.lng"},
         .storedId = kChinese},
        {.name = "no settings file: the user's language is selected, its font made, and a settings file created",
         .entries = {LanguageFile(L"other.lng", LanguageOtherThan(user)),
                     EightBitFile(L"user.lng", {"[Language]", LanguageLine(user), "FontName=Tahoma", "FontSize=9"})},
         .selectedId = user,
         .selectable = {L"user.lng"},
         .font = ExpectedFont{-12, L"Tahoma"},
         .storedId = user},
        {.name = "only the low 16 bits of the remembered number count: 67588 is 2052, and a file stating 67588 "
                 "matches nothing",
         .entries = {Settings("67588"), LanguageFile(L"a-wide.lng", "67588"), LanguageFile(L"b-chinese.lng", kChinese)},
         .selectedId = kChinese,
         .selectable = {L"b-chinese.lng"},
         .storedId = kChinese},
        {.name = "language 0: nothing is selected, not even a file that states 0 or none, and nothing is written",
         .entries = {Settings("0"), LanguageFile(L"zero.lng", "0"),
                     EightBitFile(L"unstated.lng", {"[Language]", "FontName=Tahoma"})}},
        {.name = "65536 is language 0",
         .entries = {Settings("65536"), LanguageFile(L"zero.lng", "0"), LanguageFile(L"wide.lng", "65536")}},
        {.name = "no language file states the language: the template's texts and font stay, nothing is written",
         .entries = {Settings("2052"), LanguageFile(L"english.lng", kEnglish),
                     EightBitFile(L"unstated.lng", {"[Language]", "FontName=Tahoma", "[102]", "0=Caption"}),
                     LanguageFile(L"not-a-language-file.txt", kChinese)},
         .windowTexts = {{Key(window::kCaptionKey), std::wstring(window::kCaption)},
                         {Key(window::kButton.key), std::wstring(window::kButton.text)}},
         .everyWindowFont = WindowFont::Template,
         .instructions = BuiltInLanguage::English().Text(TextId::CalibrationInstructions)},
    };
    for (const LanguageCase& languageCase : cases) CheckLanguageCase(languageCase);
}

// The height is points times 96 / 72, rounded to the nearest pixel: 9 gives 12, 10 gives 13.33 and
// so 13, 11 gives 14.67 and so 15. It is negative because a negative lfHeight asks for a character
// height, a positive one for a cell height. A height of 0 lets the system choose its default.
TEST_CASE("The language font: the face the file names, its size in points at the display's resolution") {
    // REQUIRE ends the test case here at another resolution, where the heights below would fail
    // for no fault of the program.
    REQUIRE_MESSAGE(DisplayDotsPerInch() == kExpectedDotsPerInch, "the heights below are those of 96 dots per inch");
    // `fontLines` go into the file's "Language" section as written; an empty `font` means that no
    // font may be made.
    struct FontCase {
        std::string name;
        std::vector<std::string> fontLines;
        std::optional<ExpectedFont> font;
    };
    const std::string fortyCharacterFace(kFortyCharacterFace);
    // Two rules show in the table. A size that is missing, not a number or too large costs the
    // size alone: the face is kept with height 0. A face that is missing or empty costs the whole
    // font, even beside a valid size. Sizes 10 and 11 are there because they round in opposite
    // directions; 9 divides evenly and would not tell rounding from truncation.
    const std::vector<FontCase> cases = {
        {"FontSize 9", {"FontName=Tahoma", "FontSize=9"}, ExpectedFont{-12, L"Tahoma"}},
        {"FontSize 10: 13.33 pixels", {"FontName=Tahoma", "FontSize=10"}, ExpectedFont{-13, L"Tahoma"}},
        {"FontSize 11: 14.67 pixels", {"FontName=Tahoma", "FontSize=11"}, ExpectedFont{-15, L"Tahoma"}},
        {"no FontSize: the face's default size", {"FontName=Tahoma"}, ExpectedFont{0, L"Tahoma"}},
        {"FontSize not a number", {"FontName=Tahoma", "FontSize=large"}, ExpectedFont{0, L"Tahoma"}},
        {"FontSize beyond 32 bits: no pixel height fits, the face's default size",
         {"FontName=Tahoma", "FontSize=" + std::string(kHugeNumber)},
         ExpectedFont{0, L"Tahoma"}},
        {"FontName of 40 characters: the first 31 are the face",
         {"FontName=" + fortyCharacterFace, "FontSize=9"},
         ExpectedFont{-12, Wide(kFortyCharacterFace.substr(0, kFaceNameLimit))}},
        {"FontName empty: no font", {"FontName=", "FontSize=9"}, std::nullopt},
        {"no FontName: no font", {"FontSize=9"}, std::nullopt},
    };
    for (const FontCase& fontCase : cases) {
        // The font lines follow without another section header, so they belong to "Language" as
        // well.
        std::vector<std::string> lines{"[Language]", LanguageLine(kChinese)};
        lines.insert(lines.end(), fontCase.fontLines.begin(), fontCase.fontLines.end());
        // The file states the remembered language in every row, so it is selected even where no
        // font comes of it: a bad font line must not cost the selection.
        CheckLanguageCase({.name = fontCase.name,
                           .entries = {Settings("2052"), EightBitFile(L"font.lng", lines)},
                           .selectedId = kChinese,
                           .selectable = {L"font.lng"},
                           .font = fontCase.font,
                           .storedId = kChinese});
    }
}

// Windows are named by their keys in section 102, and the key 4294967295 is -1 written as an
// unsigned 32-bit number. A window missing from `windowTexts` has its text unchecked, but
// `everyWindowFont` covers it all the same.
TEST_CASE("The language file's texts: the main window's caption and controls, the calibration instructions") {
    // The first file mixes the ways a value can be written: spaces around a text and a pair of
    // quotes are expected to be dropped, while the empty 1000 and the absent 1030 leave the
    // template's text. In the last case the paragraphs are given as empty strings on purpose: that
    // demands an empty result, where leaving them out would skip the check. A pair of quotes with
    // nothing between them counts as empty too, so neither paragraph replaces the built-in
    // instructions.
    const std::vector<LanguageCase> cases = {
        {.name = "UTF-16: every window gets the font and its text; an empty value and a missing key keep the "
                 "template's text",
         .entries = {Settings("2052"),
                     Utf16File(L"chinese.lng", {L"[Language]", L"Language=2052", L"FontName=Tahoma", L"FontSize=9",
                                                L"[102]", L"0=校准设置", L"1000=", L"4294967295=  标签  ",
                                                L"1025=\"隐藏\"", L"1031=内部", L"[Text]", L"2=第一段", L"3=第二段"})},
         .selectedId = kChinese,
         .selectable = {L"chinese.lng"},
         .font = ExpectedFont{-12, L"Tahoma"},
         .storedId = kChinese,
         .windowTexts = {{Key(window::kCaptionKey), L"校准设置"},
                         {Key(window::kButton.key), std::wstring(window::kButton.text)},
                         {Key(window::kLabel.key), L"标签"},
                         {Key(window::kHidden.key), L"隐藏"},
                         {Key(window::kContainer.key), std::wstring(window::kContainer.text)},
                         {Key(window::kInside.key), L"内部"}},
         .everyWindowFont = WindowFont::Language,
         .instructions = ComposedInstructions(L"第一段", L"第二段")},
        {.name = "8-bit text, names in another case, no FontName: texts apply, the template's font stays; "
                 "\"Text\" \"2\" alone",
         .entries = {Settings("2052"), EightBitFile(L"plain.lng", {"[LANGUAGE]", "LANGUAGE=2052", "[102]", "1000=Start",
                                                                   "[TEXT]", "2=Touch each target"})},
         .selectedId = kChinese,
         .selectable = {L"plain.lng"},
         .storedId = kChinese,
         .windowTexts = {{Key(window::kButton.key), L"Start"}},
         .everyWindowFont = WindowFont::Template,
         .instructions = ComposedInstructions(L"Touch each target", L"")},
        {.name = "\"Text\" \"3\" alone",
         .entries = {Settings("2052"),
                     EightBitFile(L"second.lng", {"[Language]", "Language=2052", "[Text]", "3=Hold until it moves"})},
         .selectedId = kChinese,
         .selectable = {L"second.lng"},
         .storedId = kChinese,
         .instructions = ComposedInstructions(L"", L"Hold until it moves")},
        {.name = "\"Text\" \"2\" and \"3\" empty: the built-in instructions",
         .entries = {Settings("2052"),
                     EightBitFile(L"empty-texts.lng", {"[Language]", "Language=2052", "[Text]", "2=", "3=\"\""})},
         .selectedId = kChinese,
         .selectable = {L"empty-texts.lng"},
         .storedId = kChinese,
         .firstParagraph = L"",
         .secondParagraph = L"",
         .instructions = BuiltInLanguage::English().Text(TextId::CalibrationInstructions)},
    };
    for (const LanguageCase& languageCase : cases) CheckLanguageCase(languageCase);
}

// The bad files have names that sort ahead of z-good.lng, so a search that stopped at one of them
// would miss the good file and fail the case.
TEST_CASE("Damaged and unreadable files, and a settings file that cannot be written, do no harm") {
    // Needed where the settings path is a directory: no number can be read there, so the user's
    // language is the one expected.
    const WORD user = UserLanguage();
    const std::wstring megabyteLine = MegabyteLine();
    // The expected remains of the long line. The pattern repeats every sixteen characters, so a
    // start at the wrong offset would show as well as a wrong length.
    const std::wstring cutLine = megabyteLine.substr(0, kTextLimit);
    // Where `storedId` is missing although a file is selected, the choice holds for the run but
    // the folder must not change: the write-locked settings file still says 67588, and the
    // directory in place of a settings file stays a directory. The exclusively locked file states
    // the right language, yet `selectable` is empty because it cannot be opened to find that out.
    // The "X" after the UTF-16 text is a single byte, half a code unit. Fonts of height 0 come
    // from files that give a face and no size.
    const std::vector<LanguageCase> cases = {
        {.name = "junk, with and without a byte-order mark, is never selected and does not end the listing",
         .entries = {Settings("2052"), RawFile(L"a-junk.lng", JunkBytes(kJunkSize)),
                     RawFile(L"b-junk16.lng", Utf16Bytes({}) + JunkBytes(kJunkSize)),
                     LanguageFile(L"z-good.lng", kChinese)},
         .selectedId = kChinese,
         .selectable = {L"z-good.lng"},
         .storedId = kChinese},
        {.name = "empty files, and one of a byte-order mark alone, are never selected",
         .entries = {Settings("2052"), RawFile(L"a-empty.lng", ""), RawFile(L"b-mark.lng", Utf16Bytes({})),
                     LanguageFile(L"z-good.lng", kChinese)},
         .selectedId = kChinese,
         .selectable = {L"z-good.lng"},
         .storedId = kChinese},
        {.name = "UTF-16 of odd length: the stray last byte is left out, the rest is read",
         .entries = {Settings("2052"),
                     RawFile(L"odd.lng", Utf16Bytes({L"[Language]", L"Language=2052", L"FontName=Tahoma", L"[Text]",
                                                     L"2=第一段", L"3=末尾"}) +
                                             "X")},
         .selectedId = kChinese,
         .selectable = {L"odd.lng"},
         .font = ExpectedFont{0, L"Tahoma"},
         .storedId = kChinese,
         .instructions = ComposedInstructions(L"第一段", L"末尾")},
        {.name = "values of a megabyte on one line are cut to the buffers",
         .entries = {Settings("2052"),
                     Utf16File(L"long.lng", {L"[Language]", L"Language=2052", L"FontName=" + megabyteLine, L"[102]",
                                             L"1000=" + megabyteLine, L"[Text]", L"2=" + megabyteLine, L"3=after"})},
         .selectedId = kChinese,
         .selectable = {L"long.lng"},
         .font = ExpectedFont{0, megabyteLine.substr(0, kFaceNameLimit)},
         .storedId = kChinese,
         .windowTexts = {{Key(window::kButton.key), cutLine}},
         .firstParagraph = cutLine,
         .instructions = ComposedInstructions(cutLine, L"after")},
        {.name = "numbers beyond 32 bits in both files match nothing, and nothing is written",
         .entries = {Settings(kHugeNumber), LanguageFile(L"huge.lng", kHugeNumber),
                     LanguageFile(L"chinese.lng", kChinese)}},
        {.name = "directories named like language files are passed over",
         .entries = {Settings("2052"), Directory(L"a.lng"), Directory(L"b.lng"), LanguageFile(L"z-good.lng", kChinese)},
         .selectedId = kChinese,
         .selectable = {L"z-good.lng"},
         .storedId = kChinese},
        {.name = "a language file that cannot be read is as good as absent",
         .entries = {Settings("2052"), Locked(LanguageFile(L"locked.lng", kChinese), Lock::Exclusive)}},
        {.name = "the settings path is a directory: the user's language holds for this run, nothing is created",
         .entries = {Directory(std::wstring(kSettingsFileName)),
                     EightBitFile(L"user.lng", {"[Language]", LanguageLine(user), "FontName=Tahoma"})},
         .selectedId = user,
         .selectable = {L"user.lng"},
         .font = ExpectedFont{0, L"Tahoma"}},
        {.name = "the settings file cannot be written: the selection holds, the file keeps its old number",
         .entries = {Locked(Settings("67588"), Lock::AgainstWriting), LanguageFile(L"chinese.lng", kChinese)},
         .selectedId = kChinese,
         .selectable = {L"chinese.lng"}},
    };
    for (const LanguageCase& languageCase : cases) CheckLanguageCase(languageCase);
}

TEST_CASE("An executable path longer than 259 characters is as if there were no language file") {
    // None of these folders starts with a settings file, so the user's language is what the files
    // must state to be selectable.
    const WORD user = UserLanguage();
    const size_t longest = kLongestUsablePath;
    // The program's path and the language file's path are limited separately. The second case
    // keeps the program at 259 and lengthens the file's name by one character, so just the file's
    // path passes the limit. In the last two the program's own path is too long, and a short,
    // matching user.lng beside it must still go unselected. Only the first case selects a file,
    // and only there may a settings file appear.
    const std::vector<LanguageCase> cases = {
        {.name = "259 characters, and a language file's path of 259: selected, and the settings file created",
         .entries = {LanguageFile(LanguageFileNameFor(longest, longest), user)},
         .selectedId = user,
         .selectable = {LanguageFileNameFor(longest, longest)},
         .storedId = user,
         .programPathLength = longest},
        {.name = "259 characters, but a language file's path of 260: never selected",
         .entries = {LanguageFile(LanguageFileNameFor(longest + 1, longest), user)},
         .programPathLength = longest},
        {.name = "260 characters: no language file, nothing written",
         .entries = {LanguageFile(L"user.lng", user)},
         .programPathLength = longest + 1},
        {.name = "300 characters: no language file, nothing written",
         .entries = {LanguageFile(L"user.lng", user)},
         .programPathLength = kFarTooLongPath},
    };
    for (const LanguageCase& languageCase : cases) CheckLanguageCase(languageCase);
}
