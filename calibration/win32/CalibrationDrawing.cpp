/*
 * Chooses the renderer anew on each call: StartGdiplus returns the bound functions while GDI+ is
 * running, and null sends the same arguments to the plain GDI routines. Both drawings therefore
 * follow the same choice within a pass.
 */
#include "CalibrationDrawing.h"

#include "GdiplusDrawing.h"
#include "GdiplusFunctions.h"
#include "PlainGdiDrawing.h"

void DrawInstructionText(HDC dc, uint32_t screenWidth, uint32_t screenHeight, const std::wstring& text) {
    if (const GdiplusFunctions* gdiplus = StartGdiplus())
        DrawInstructionTextWith(*gdiplus, dc, screenWidth, screenHeight, text);
    else
        DrawInstructionTextWithGdi(dc, screenWidth, screenHeight, text);
}

void DrawTargetAt(HDC dc, TargetCentre centre) {
    if (const GdiplusFunctions* gdiplus = StartGdiplus())
        DrawTargetWith(*gdiplus, dc, centre);
    else
        DrawTargetWithGdi(dc, centre);
}
