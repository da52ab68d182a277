/*
 * Reports success or failure through one of two dialog templates, picked by a flag at
 * construction. The layout chosen there supplies the control IDs that OnInitDialog fills with
 * Chinese text when asked, and both OK buttons lead to one handler. A callback runs as the window
 * is destroyed.
 */
#include "ResetResultDialog.h"

#include "resource.h"

namespace {

constexpr const wchar_t* kChineseCaption = L"状态";
constexpr const wchar_t* kChineseOk = L"确定";

}  // namespace

// Each template has only one of the two OK buttons.
BEGIN_MESSAGE_MAP(ResetResultDialog, COkDialog)
    ON_BN_CLICKED(IDC_SAVE_OK, &ResetResultDialog::OnBnClickedOk)
    ON_BN_CLICKED(IDC_SAVE_FAILED_OK, &ResetResultDialog::OnBnClickedOk)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const ResetResultDialog::Layout& ResetResultDialog::LayoutFor(bool saved) {
    static const Layout kSaved{IDD_SAVE_SUCCEEDED, IDC_SAVE_MESSAGE, IDC_SAVE_OK, L"保存成功"};
    static const Layout kNotSaved{IDD_SAVE_FAILED, IDC_SAVE_FAILED_MESSAGE, IDC_SAVE_FAILED_OK, L"保存失败"};
    return saved ? kSaved : kNotSaved;
}

ResetResultDialog::ResetResultDialog(bool saved, bool chinese, std::function<void()> onClosed)
    : COkDialog(LayoutFor(saved).templateId), m_layout(LayoutFor(saved)), m_chinese(chinese),
      m_onClosed(std::move(onClosed)) {}

BOOL ResetResultDialog::OnInitDialog() {
    if (m_chinese) {
        SetWindowText(kChineseCaption);
        SetDlgItemText(m_layout.messageId, m_layout.chineseMessage);
        SetDlgItemText(m_layout.buttonId, kChineseOk);
    }
    return COkDialog::OnInitDialog();
}

void ResetResultDialog::OnDestroy() {
    // Tested because calling an empty std::function throws; a caller may therefore pass no
    // callback.
    if (m_onClosed) m_onClosed();
}
