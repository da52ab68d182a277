// A stand-in for gdiplus.dll, of the tests' own making: it answers the flat functions the calibration
// drawing calls as if they succeeded, and records each call with the float arguments it received, so a
// test sees what reached GDI+ through the program's binding. It draws nothing.

#include "recorded_gdiplus_calls.h"

#include <windows.h>
#include <cstring>
#include <initializer_list>

namespace {

using Status = int;  // GDI+'s Status; 0 is Ok
constexpr Status kOk = 0;
// More than a paint pass makes; later calls are not recorded.
constexpr size_t kMostCalls = 256;

RecordedGdiplusCall g_calls[kMostCalls];
size_t g_callCount = 0;

// Each object the DLL hands out is the address of one of these: never null, never read.
int g_graphics, g_fontFamily, g_font, g_stringFormat, g_brush, g_pen;

Status Record(const char* name, std::initializer_list<float> floats = {}) {
    if (g_callCount == kMostCalls) return kOk;
    RecordedGdiplusCall& call = g_calls[g_callCount++];
    std::strncpy(call.name, name, RecordedGdiplusCall::kNameLength - 1);
    call.name[RecordedGdiplusCall::kNameLength - 1] = '\0';
    call.floatCount = 0;
    for (float value : floats) {
        if (call.floatCount == RecordedGdiplusCall::kMostFloats) break;
        call.floats[call.floatCount++] = value;
    }
    return kOk;
}

template <class Object>
Status HandOut(const char* name, Object** made, int& object, std::initializer_list<float> floats = {}) {
    *made = reinterpret_cast<Object*>(&object);
    return Record(name, floats);
}

}  // namespace

// Exported through recording_gdiplus.def under the names gdiplus.dll gives them.
extern "C" {

const RecordedGdiplusCall* RecordedGdiplusCalls(size_t* count) {
    *count = g_callCount;
    return g_calls;
}

Status WINAPI GdiplusStartup(ULONG_PTR* token, const void*, void*) {
    *token = 1;
    return Record("GdiplusStartup");
}
void WINAPI GdiplusShutdown(ULONG_PTR) { Record("GdiplusShutdown"); }

Status WINAPI GdipCreateFromHDC(HDC, void** graphics) { return HandOut("GdipCreateFromHDC", graphics, g_graphics); }
Status WINAPI GdipDeleteGraphics(void*) { return Record("GdipDeleteGraphics"); }

Status WINAPI GdipCreateFontFamilyFromName(const WCHAR*, void*, void** family) {
    return HandOut("GdipCreateFontFamilyFromName", family, g_fontFamily);
}
Status WINAPI GdipDeleteFontFamily(void*) { return Record("GdipDeleteFontFamily"); }
Status WINAPI GdipCreateFont(const void*, float emSize, INT, INT, void** font) {
    return HandOut("GdipCreateFont", font, g_font, {emSize});
}
Status WINAPI GdipDeleteFont(void*) { return Record("GdipDeleteFont"); }

Status WINAPI GdipCreateStringFormat(INT, LANGID, void** format) {
    return HandOut("GdipCreateStringFormat", format, g_stringFormat);
}
Status WINAPI GdipSetStringFormatAlign(void*, INT) { return Record("GdipSetStringFormatAlign"); }
Status WINAPI GdipSetStringFormatFlags(void*, INT) { return Record("GdipSetStringFormatFlags"); }
Status WINAPI GdipSetStringFormatTrimming(void*, INT) { return Record("GdipSetStringFormatTrimming"); }
Status WINAPI GdipDeleteStringFormat(void*) { return Record("GdipDeleteStringFormat"); }

Status WINAPI GdipCreateSolidFill(DWORD, void** brush) { return HandOut("GdipCreateSolidFill", brush, g_brush); }
Status WINAPI GdipDeleteBrush(void*) { return Record("GdipDeleteBrush"); }
Status WINAPI GdipCreatePen1(DWORD, float width, INT, void** pen) {
    return HandOut("GdipCreatePen1", pen, g_pen, {width});
}
Status WINAPI GdipDeletePen(void*) { return Record("GdipDeletePen"); }

// The layout rectangles come by address, not in registers: not recorded.
Status WINAPI GdipMeasureString(void*, const WCHAR*, INT, const void*, const void*, const void*, float* boundingBox,
                                INT*, INT*) {
    std::memset(boundingBox, 0, 4 * sizeof(float));
    return Record("GdipMeasureString");
}
Status WINAPI GdipDrawString(void*, const WCHAR*, INT, const void*, const void*, const void*, const void*) {
    return Record("GdipDrawString");
}
Status WINAPI GdipDrawLine(void*, void*, float x1, float y1, float x2, float y2) {
    return Record("GdipDrawLine", {x1, y1, x2, y2});
}
Status WINAPI GdipDrawEllipse(void*, void*, float x, float y, float width, float height) {
    return Record("GdipDrawEllipse", {x, y, width, height});
}

}  // extern "C"
