#include "CheckResultDialog.h"

#include "CheckReport.h"
#include "DialogTemplate.h"

namespace {

// Layout in dialog units: the figures above, OK centred below.
constexpr short kDialogWidth = 260;
constexpr short kDialogHeight = 140;
constexpr short kMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kReportHeight = kDialogHeight - 3 * kMargin - kButtonHeight;
constexpr WORD kFontPoints = 9;
constexpr const wchar_t* kFontFace = L"MS Shell Dlg";

const DLGTEMPLATE* ResultTemplate() {
    static const DialogTemplate layout = [] {
        DialogTemplate made(DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, kDialogWidth,
                            kDialogHeight, kFontFace, kFontPoints);
        made.AddControl(DialogTemplate::kEditClass,
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP, kMargin,
                        kMargin, kDialogWidth - 2 * kMargin, kReportHeight, CheckResultDialog::kReportControlId, L"");
        made.AddControl(DialogTemplate::kButtonClass, BS_DEFPUSHBUTTON | WS_TABSTOP, (kDialogWidth - kButtonWidth) / 2,
                        kDialogHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, IDOK, L"OK");
        return made;
    }();
    return layout.Get();
}

}  // namespace

CheckResultDialog::CheckResultDialog(std::wstring report, bool chinese, const RECT& monitorRect)
    : CDialog(ResultTemplate()), m_report(std::move(report)), m_chinese(chinese), m_monitorRect(monitorRect) {}

BOOL CheckResultDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(CheckReportCaption(m_chinese));
    SetDlgItemText(kReportControlId, m_report.c_str());
    SetDlgItemText(IDOK, CheckReportOkText(m_chinese));

    RECT own;
    ::GetWindowRect(GetSafeHwnd(), &own);
    const int width = own.right - own.left;
    const int height = own.bottom - own.top;
    const int left = m_monitorRect.left + (m_monitorRect.right - m_monitorRect.left - width) / 2;
    const int top = m_monitorRect.top + (m_monitorRect.bottom - m_monitorRect.top - height) / 2;
    ::SetWindowPos(GetSafeHwnd(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    // The focus starts on OK, so that the figures are not shown all selected and Enter closes the dialog.
    ::SetFocus(GetDlgItem(IDOK));
    return FALSE;
}
