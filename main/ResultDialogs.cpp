/*
 * Puts Chinese text into a result dialog when m_bChinese is set before it is initialised, and ties
 * each template's OK button to its handler.
 */
#include "ResultDialogs.h"

BEGIN_MESSAGE_MAP(Cmysave, CResultDialog)
    ON_BN_CLICKED(IDC_SAVE_OK, &Cmysave::OnBnClickedOk)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CmySave2, CResultDialog)
    ON_BN_CLICKED(IDC_SAVE_FAILED_OK, &CmySave2::OnBnClickedOk)
END_MESSAGE_MAP()

BOOL CResultDialog::OnInitDialog() {
    if (m_bChinese) {
        SetWindowText(L"状态");
        SetDlgItemText(m_messageControlId, m_chineseMessage);
        SetDlgItemText(m_buttonControlId, L"确定");
    }
    return COkDialog::OnInitDialog();
}
