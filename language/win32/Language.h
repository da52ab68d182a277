#pragma once
// The language the program speaks, chosen once at start-up before any window exists: the language file
// beside the executable ("*.lng") that states the remembered language, the font it names and its texts.
// The windows that use it are handed the value. Everything is read and written through the Windows
// profile functions, so their reading rules (sections and keys without regard to case, quotes and blanks
// around values, UTF-16LE with a byte-order mark or 8-bit text, values cut to the buffer) are the
// platform's own.

#include <windows.h>
#include <memory>
#include <string>
#include <type_traits>

struct InstructionParagraphs {
    std::wstring first;
    std::wstring second;
};

class Language {
public:
    // No language file: every window keeps its built-in texts and its template's font.
    Language() = default;
    Language(WORD id, std::wstring file, HFONT font);

    // The language id the file states; 0 without a file.
    WORD Id() const { return m_id; }
    // The file's full path; empty without a file.
    const std::wstring& File() const { return m_file; }
    // The font the file names, owned by this value; null for none.
    HFONT Font() const { return m_font.get(); }

    // Puts the file's texts for the template's section, and the font, on a dialog and every window inside
    // it; a window without a text keeps its own. Nothing at all without a file.
    void ApplyTexts(HWND dialog, UINT templateId) const;
    // The calibration instructions' paragraphs, read anew at every call: the file is the user's to change
    // while the program runs. Empty when missing or without a file.
    InstructionParagraphs Instructions() const;

private:
    struct FontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };
    struct TextApplication;
    // Puts the text and the font on one window; shaped for EnumChildWindows, always TRUE.
    static BOOL CALLBACK ApplyControlText(HWND window, LPARAM application);

    // A text of the file, at most 1023 characters; empty when missing or without a file.
    std::wstring Text(const std::wstring& section, const std::wstring& key) const;

    WORD m_id = 0;
    std::wstring m_file;
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> m_font;
};

// The language of the program at `executablePath`: the settings file's language (the user's default
// language when it names none), and the first language file beside the program, in listing order, that
// states it. Once a file is chosen its language is remembered in the settings file. A path longer than
// 259 characters, or language 0, gives no language file and writes nothing.
Language SelectLanguage(const std::wstring& executablePath);
