/*
 * Reports whether a reset was saved, in a window of its own. `LayoutFor` turns the flag into one
 * of two layouts, and the constructor and `OnInitDialog` take the template, message and button ids
 * from there without testing the flag again.
 */
#include "ResetResultDialog.h"

#include "resource.h"

// Each template has only one of the two OK buttons.
BEGIN_MESSAGE_MAP(ResetResultDialog, COkDialog)
    ON_BN_CLICKED(IDC_SAVE_OK, &ResetResultDialog::OnBnClickedOk)
    ON_BN_CLICKED(IDC_SAVE_FAILED_OK, &ResetResultDialog::OnBnClickedOk)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const ResetResultDialog::Layout& ResetResultDialog::LayoutFor(bool saved) {
    // Static, because `m_layout` keeps a reference to one of these for the dialog's whole life.
    static const Layout kSaved{IDD_SAVE_SUCCEEDED, IDC_SAVE_MESSAGE, IDC_SAVE_OK, TextId::ResetSavedMessage};
    static const Layout kNotSaved{IDD_SAVE_FAILED, IDC_SAVE_FAILED_MESSAGE, IDC_SAVE_FAILED_OK,
                                  TextId::ResetNotSavedMessage};
    return saved ? kSaved : kNotSaved;
}

ResetResultDialog::ResetResultDialog(bool saved, BuiltInLanguage language, std::function<void()> onClosed)
    : COkDialog(LayoutFor(saved).templateId), m_layout(LayoutFor(saved)), m_language(language),
      m_onClosed(std::move(onClosed)) {}

BOOL ResetResultDialog::OnInitDialog() {
    SetWindowText(m_language.Text(TextId::ResetResultCaption));
    SetDlgItemText(m_layout.messageId, m_language.Text(m_layout.message));
    SetDlgItemText(m_layout.buttonId, m_language.Text(TextId::OkButton));
    return COkDialog::OnInitDialog();
}

// A dialog whose window never came into being gets no WM_DESTROY, so the main window runs the same
// callback itself when `Create` fails.
void ResetResultDialog::OnDestroy() {
    if (m_onClosed) m_onClosed();
}
