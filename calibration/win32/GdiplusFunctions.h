#pragma once
// GDI+ bound by hand: a table of the functions the calibration drawing calls, filled once with
// GetProcAddress from the system folder's gdiplus.dll before the first call through it.
//
// Not delay-loaded like hid.dll and setupapi.dll: while a delay-load stub resolves a function on its
// first call, the 64-bit stub keeps only the integer argument registers, and the loader's helper may
// change XMM0 to XMM5, where the font size, the pen width and the target's coordinates travel. The first
// target of a calibration could then be drawn in the wrong place. The calls into hid.dll and
// setupapi.dll take no float, so delay-loading stays safe for them.

#include <windows.h>
#include <gdiplus.h>

// The flat functions the drawing calls, each named once.
#define QUENRICK_GDIPLUS_FLAT_FUNCTIONS(X)                                                                             \
    X(GdipCreateFromHDC)                                                                                               \
    X(GdipDeleteGraphics)                                                                                              \
    X(GdipCreateFontFamilyFromName)                                                                                    \
    X(GdipDeleteFontFamily)                                                                                            \
    X(GdipCreateFont)                                                                                                  \
    X(GdipDeleteFont)                                                                                                  \
    X(GdipCreateStringFormat)                                                                                          \
    X(GdipSetStringFormatAlign)                                                                                        \
    X(GdipSetStringFormatFlags)                                                                                        \
    X(GdipSetStringFormatTrimming)                                                                                     \
    X(GdipDeleteStringFormat)                                                                                          \
    X(GdipCreateSolidFill)                                                                                             \
    X(GdipDeleteBrush)                                                                                                 \
    X(GdipCreatePen1)                                                                                                  \
    X(GdipDeletePen)                                                                                                   \
    X(GdipMeasureString)                                                                                               \
    X(GdipDrawString)                                                                                                  \
    X(GdipDrawLine)                                                                                                    \
    X(GdipDrawEllipse)

// Each member has the type and the name of the function it points to.
struct GdiplusFunctions {
    decltype(&Gdiplus::GdiplusStartup) GdiplusStartup = nullptr;
    decltype(&Gdiplus::GdiplusShutdown) GdiplusShutdown = nullptr;
#define QUENRICK_GDIPLUS_MEMBER(name) decltype(&Gdiplus::DllExports::name) name = nullptr;
    QUENRICK_GDIPLUS_FLAT_FUNCTIONS(QUENRICK_GDIPLUS_MEMBER)
#undef QUENRICK_GDIPLUS_MEMBER
};

// Fills `functions` from a loaded gdiplus.dll. False when the module lacks one of them; the table is then
// not to be used.
bool BindGdiplusFunctions(HMODULE module, GdiplusFunctions& functions);

// The system folder's GDI+, loaded, bound and started on the first call, which the first calibration window
// makes: the rest of the program never draws with it. nullptr when it cannot be loaded or started; the
// calibration is then drawn with plain GDI. User-interface thread only.
const GdiplusFunctions* StartGdiplus();
// Shuts GDI+ down if StartGdiplus started it; at the program's end, when no window draws any more.
void StopGdiplus();
