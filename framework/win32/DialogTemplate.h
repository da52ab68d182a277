#pragma once
// A dialog template built in memory, for a dialog that has no template among the program's resources.
// Sizes are in dialog units, as in a resource script.

#include <windows.h>
#include <vector>

class DialogTemplate {
public:
    // The predefined control classes a template names by number.
    static constexpr WORD kButtonClass = 0x0080;
    static constexpr WORD kEditClass = 0x0081;
    static constexpr WORD kStaticClass = 0x0082;

    // `style` must include DS_SETFONT: the dialog takes the font named here.
    DialogTemplate(DWORD style, short width, short height, const wchar_t* fontFace, WORD pointSize);

    void AddControl(WORD classAtom, DWORD style, short x, short y, short width, short height, WORD id,
                    const wchar_t* text);

    // Valid until the next AddControl or the end of this object.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void AppendDword(DWORD value);
    void AppendString(const wchar_t* text);
    void AlignToDword();

    std::vector<WORD> m_words;
};
