/*
 * Collects touches from mouse and pointer messages and lets m_check judge them. Both handlers end
 * in TakeTouch with client coordinates, and the outcome decides whether nothing happens, the pane
 * repaints or the dialog ends. Painting keeps no state of its own: it draws everything afresh from
 * m_check, so a taken touch needs no more than an Invalidate.
 */
#include "CheckPane.h"

#include "CalibrationDrawing.h"
#include "CheckPaneLayout.h"
#include "Dc.h"
#include "InstructionLayout.h"
#include "PlainGdiDrawing.h"
#include "resource.h"

#include <windowsx.h>

namespace {

// Pointer input of Windows 8 and later; older systems send only the mouse messages made from touches.
constexpr UINT kPointerDownMessage = 0x0246;

// LineTo leaves out its end point, so both strokes aim one pixel further: with a reach of 3 around
// x = 10 they cover 7 to 13.
void DrawTouchMark(HDC dc, PixelPoint at) {
    const ScopedGdiSelection pen(dc, ::GetStockObject(BLACK_PEN));
    ::MoveToEx(dc, at.x - kTouchMarkReach, at.y - kTouchMarkReach, nullptr);
    ::LineTo(dc, at.x + kTouchMarkReach + 1, at.y + kTouchMarkReach + 1);
    ::MoveToEx(dc, at.x - kTouchMarkReach, at.y + kTouchMarkReach, nullptr);
    ::LineTo(dc, at.x + kTouchMarkReach + 1, at.y - kTouchMarkReach - 1);
}

constexpr COLORREF kInk = RGB(0, 0, 0);

void DrawInstructionLine(HDC dc, int paneWidth, const wchar_t* text) {
    const OwnedGdiObject font(CreateInstructionFont());
    // Without a font only the instructions are missing; the marks and the target are still drawn.
    if (!font.Get()) return;
    const ScopedDcState state(dc);
    const ScopedGdiSelection fontSelection(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, kInk);
    RECT line{0, kPaneInstructionTop, paneWidth, kPaneInstructionTop + 2 * kInstructionEmPixels};
    ::DrawTextW(dc, text, -1, &line, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

BEGIN_MESSAGE_MAP(CheckPane, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(WM_LBUTTONDOWN, &CheckPane::OnMousePress)
    // Two quick touches close together arrive as a double click: the second is a touch all the same.
    ON_MESSAGE(WM_LBUTTONDBLCLK, &CheckPane::OnMousePress)
    ON_MESSAGE(kPointerDownMessage, &CheckPane::OnPointerDown)
END_MESSAGE_MAP()

// The calibration window's template: a pop-up without caption, border or controls.
CheckPane::CheckPane(const RECT& monitorRect, const CheckScreen& screen, BuiltInLanguage language)
    : CDialog(IDD_CALIBRATION), m_monitorRect(monitorRect), m_check(screen), m_language(language) {}

BOOL CheckPane::OnInitDialog() {
    // The template's size is in dialog units; the move replaces it with the monitor's rectangle in
    // pixels.
    CDialog::OnInitDialog();
    ::MoveWindow(GetSafeHwnd(), m_monitorRect.left, m_monitorRect.top, m_monitorRect.right - m_monitorRect.left,
                 m_monitorRect.bottom - m_monitorRect.top, TRUE);
    return TRUE;
}

void CheckPane::OnPaint() {
    CPaintDC dc(GetSafeHwnd());
    const CheckScreen& screen = m_check.Screen();
    DrawInstructionLine(dc.GetSafeHdc(), static_cast<int>(screen.widthPx),
                        m_language.Text(TextId::CheckPaneInstruction));
    for (const PixelPoint& landing : m_check.Landings()) DrawTouchMark(dc.GetSafeHdc(), landing);
    // No target is drawn when there is no centre for the current one.
    if (const auto centre = CheckTargetCentre(m_check.CurrentTarget(), screen.widthPx, screen.heightPx))
        DrawTargetAt(dc.GetSafeHdc(), *centre);
}

LRESULT CheckPane::OnMousePress(WPARAM, LPARAM lParam) {
    TakeTouch(PixelPoint{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    return 0;
}

// Pointer messages carry screen coordinates, unlike the mouse messages. They can be negative, and
// the macros keep the sign: on a monitor whose left edge is at -1920, screen x -1800 becomes
// client x 120.
LRESULT CheckPane::OnPointerDown(WPARAM, LPARAM lParam) {
    // Handled here, a touch makes no mouse press as well, so it is taken once.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(GetSafeHwnd(), &point);
    TakeTouch(PixelPoint{point.x, point.y});
    return 0;
}

void CheckPane::TakeTouch(PixelPoint clientPoint) {
    switch (m_check.Touch(clientPoint)) {
    case TouchCheck::Outcome::Misclick: return;
    case TouchCheck::Outcome::Taken: Invalidate(); return;
    // The caller asks Check().Finished() and does not look at the dialog's return value.
    case TouchCheck::Outcome::Finished: EndDialog(IDOK); return;
    }
}
