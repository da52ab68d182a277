/*
 * Shows the figures as text and as a picture in a dialog whose template is built in memory.
 * OnInitDialog fills in the texts, fits the dialog to the monitor's height, lays out the picture
 * for the size its control then has, and finally places the dialog. Later paints reach OnDrawItem,
 * which draws the stored m_picture without laying it out again. The order matters: a picture laid
 * out before the fitting would be made for the wrong height.
 */
#include "CheckResultDialog.h"

#include "CheckPictureDrawing.h"
#include "CheckReport.h"
#include "DialogTemplate.h"

#include <algorithm>
#include <utility>

namespace {

// Layout in dialog units, so that it grows with the system's font and DPI: the picture, its legend, the
// figures, OK centred below.
constexpr short kDialogWidth = 260;
constexpr short kMargin = 7;
constexpr short kGap = 3;
constexpr short kContentWidth = kDialogWidth - 2 * kMargin;
constexpr short kPictureTop = kMargin;
constexpr short kPictureHeight = 100;
// Each top follows from the part above it, so a changed height moves everything below: legend at 7
// + 100 + 3 = 110, report at 110 + 9 + 3 = 122, button at 122 + 100 + 7 = 229, and the dialog is
// 229 + 14 + 7 = 250 high.
constexpr short kLegendTop = kPictureTop + kPictureHeight + kGap;
constexpr short kLegendHeight = 9;
constexpr short kReportTop = kLegendTop + kLegendHeight + kGap;
constexpr short kReportHeight = 100;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonTop = kReportTop + kReportHeight + kMargin;
constexpr short kDialogHeight = kButtonTop + kButtonHeight + kMargin;
constexpr WORD kFontPoints = 9;
constexpr const wchar_t* kFontFace = L"MS Shell Dlg";

// On a monitor too short for the whole dialog (a small display at a large scaling) the picture gives up
// height first, down to this share of it; the figures keep their room.
constexpr int kSmallestPicturePercent = 40;

// SetWindowPos takes a child's position in its parent's client coordinates, while GetWindowRect
// gives screen ones; the 2 maps the rectangle's two corners as points.
RECT RectInParent(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

const DLGTEMPLATE* ResultTemplate() {
    // Static, because the returned pointer must outlive this call; the template is built on first
    // use and shared by later dialogs.
    static const DialogTemplate layout = [] {
        DialogTemplate made(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kDialogWidth,
                            kDialogHeight, kFontFace, kFontPoints);
        // SS_OWNERDRAW makes the control send its parent WM_DRAWITEM, which is what brings
        // OnDrawItem into play.
        made.AddControl(DialogTemplate::kStaticClass, SS_OWNERDRAW, kMargin, kPictureTop, kContentWidth, kPictureHeight,
                        CheckResultDialog::kPictureControlId, L"");
        made.AddControl(DialogTemplate::kStaticClass, SS_CENTER | SS_NOPREFIX, kMargin, kLegendTop, kContentWidth,
                        kLegendHeight, CheckResultDialog::kLegendControlId, L"");
        made.AddControl(DialogTemplate::kEditClass,
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, kMargin,
                        kReportTop, kContentWidth, kReportHeight, CheckResultDialog::kReportControlId, L"");
        made.AddControl(DialogTemplate::kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, (kDialogWidth - kButtonWidth) / 2,
                        kButtonTop, kButtonWidth, kButtonHeight, IDOK, L"OK");
        return made;
    }();
    return layout.Get();
}

}  // namespace

BEGIN_MESSAGE_MAP(CheckResultDialog, CDialog)
    ON_MESSAGE(WM_DRAWITEM, &CheckResultDialog::OnDrawItem)
END_MESSAGE_MAP()

CheckResultDialog::CheckResultDialog(CheckFigures figures, const CheckScreen& screen, BuiltInLanguage language,
                                     const RECT& monitorRect)
    : CDialog(ResultTemplate()), m_figures(std::move(figures)), m_screen(screen), m_language(language),
      m_monitorRect(monitorRect) {}

BOOL CheckResultDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_language.Text(TextId::CheckResultCaption));
    SetDlgItemText(kReportControlId, FormatCheckReport(m_figures, m_screen, m_language).c_str());
    SetDlgItemText(IDOK, m_language.Text(TextId::OkButton));

    FitOnMonitor();
    RECT pictureBox{};
    ::GetClientRect(GetDlgItem(kPictureControlId), &pictureBox);
    m_picture = LayOutCheckPicture(m_figures, m_screen, pictureBox.right, pictureBox.bottom);
    // The legend has to wait for the layout, which determines the magnification.
    SetDlgItemText(kLegendControlId, FormatPictureLegend(m_picture.magnification, m_language).c_str());

    // Centring uses the window's current size, so it comes after the fitting.
    PlaceOnMonitor();
    // The focus starts on OK, so that the figures are not shown all selected and Enter closes the dialog.
    ::SetFocus(GetDlgItem(IDOK));
    // FALSE keeps the focus set above; TRUE would let the system give it to the first tab stop,
    // the report.
    return FALSE;
}

void CheckResultDialog::FitOnMonitor() {
    const HWND dialog = GetSafeHwnd();
    RECT own;
    ::GetWindowRect(dialog, &own);
    const int excess = (own.bottom - own.top) - (m_monitorRect.bottom - m_monitorRect.top);
    if (excess <= 0) return;
    const HWND picture = GetDlgItem(kPictureControlId);
    const RECT pictureRect = RectInParent(picture);
    const int pictureHeight = pictureRect.bottom - pictureRect.top;
    // A picture 200 pixels high keeps at least 80, so at most 120 can be taken. An excess of 50 is
    // removed entirely; of an excess of 150, 30 remain and the dialog is still taller than the
    // monitor.
    const int taken = std::min(excess, pictureHeight - ::MulDiv(pictureHeight, kSmallestPicturePercent, 100));
    ::SetWindowPos(picture, nullptr, 0, 0, pictureRect.right - pictureRect.left, pictureHeight - taken,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Everything below the picture moves up by the height it lost, which keeps the gaps as they
    // were; a control added below it belongs in this list.
    for (const int below : {kLegendControlId, kReportControlId, IDOK}) {
        const HWND control = GetDlgItem(below);
        const RECT at = RectInParent(control);
        ::SetWindowPos(control, nullptr, at.left, at.top - taken, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ::SetWindowPos(dialog, nullptr, 0, 0, own.right - own.left, own.bottom - own.top - taken,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CheckResultDialog::PlaceOnMonitor() {
    RECT own;
    ::GetWindowRect(GetSafeHwnd(), &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    // Centred; on a monitor too small for the whole dialog its caption stays on the monitor, where the
    // dialog can be taken and moved.
    const int left =
        std::max(m_monitorRect.left, m_monitorRect.left + (m_monitorRect.right - m_monitorRect.left - width) / 2);
    // A dialog 1100 high on a monitor from 0 to 1080 would centre at -10; the maximum makes that
    // 0, so the overhang is at the bottom.
    const int top =
        std::max(m_monitorRect.top, m_monitorRect.top + (m_monitorRect.bottom - m_monitorRect.top - height) / 2);
    ::SetWindowPos(GetSafeHwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CheckResultDialog::OnDrawItem(WPARAM, LPARAM lParam) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID != kPictureControlId) return FALSE;
    // The dialog's own font, so that the numbers match the other controls; a null answer is
    // allowed by DrawCheckPicture.
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(GetSafeHwnd(), WM_GETFONT, 0, 0));
    DrawCheckPicture(item->hDC, item->rcItem, m_picture, font);
    return TRUE;
}
