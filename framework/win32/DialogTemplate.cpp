#include "DialogTemplate.h"

namespace {
constexpr WORD kNoMenuOrClass = 0;
constexpr WORD kAtomFollows = 0xFFFF;
constexpr WORD kNoCreationData = 0;
// Where DLGTEMPLATE keeps its control count, in words from its start (after style and extended style).
constexpr size_t kControlCountIndex = 4;
}  // namespace

DialogTemplate::DialogTemplate(DWORD style, short width, short height, const wchar_t* fontFace, WORD pointSize) {
    AppendDword(style);
    AppendDword(0);        // extended style
    m_words.push_back(0);  // control count, raised by AddControl
    for (short value : {short{0}, short{0}, width, height}) m_words.push_back(static_cast<WORD>(value));
    m_words.push_back(kNoMenuOrClass);  // menu
    m_words.push_back(kNoMenuOrClass);  // window class: the dialog's own
    AppendString(L"");                  // caption, set by the dialog
    m_words.push_back(pointSize);
    AppendString(fontFace);
}

void DialogTemplate::AddControl(WORD classAtom, DWORD style, short x, short y, short width, short height, WORD id,
                                const wchar_t* text) {
    AlignToDword();
    AppendDword(style | WS_CHILD | WS_VISIBLE);
    AppendDword(0);  // extended style
    for (short value : {x, y, width, height}) m_words.push_back(static_cast<WORD>(value));
    m_words.push_back(id);
    m_words.push_back(kAtomFollows);
    m_words.push_back(classAtom);
    AppendString(text);
    m_words.push_back(kNoCreationData);
    ++m_words[kControlCountIndex];
}

void DialogTemplate::AppendDword(DWORD value) {
    m_words.push_back(LOWORD(value));
    m_words.push_back(HIWORD(value));
}

void DialogTemplate::AppendString(const wchar_t* text) {
    for (const wchar_t* c = text; *c; ++c) m_words.push_back(static_cast<WORD>(*c));
    m_words.push_back(0);
}

void DialogTemplate::AlignToDword() {
    // The vector's storage is aligned for any object, so an even word count is a DWORD boundary.
    if (m_words.size() % 2 != 0) m_words.push_back(0);
}
