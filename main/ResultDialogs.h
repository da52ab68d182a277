#pragma once
// The two dialogs that report the calibration reset: in the English of their templates, or in Chinese
// when m_bChinese is set before they run.

#include "OkDialog.h"
#include "resource.h"

class CResultDialog : public COkDialog {
public:
    BOOL OnInitDialog() override;

    bool m_bChinese = false;

protected:
    CResultDialog(UINT templateId, int messageControlId, int buttonControlId, const wchar_t* chineseMessage)
        : COkDialog(templateId), m_messageControlId(messageControlId), m_buttonControlId(buttonControlId),
          m_chineseMessage(chineseMessage) {}

private:
    int m_messageControlId;
    int m_buttonControlId;
    const wchar_t* m_chineseMessage;
};

// The frame acknowledged the reset.
class Cmysave : public CResultDialog {
public:
    Cmysave() : CResultDialog(IDD_SAVE_SUCCEEDED, IDC_SAVE_MESSAGE, IDC_SAVE_OK, L"保存成功") {}

protected:
    DECLARE_MESSAGE_MAP()
};

// The frame did not acknowledge the reset.
class CmySave2 : public CResultDialog {
public:
    CmySave2() : CResultDialog(IDD_SAVE_FAILED, IDC_SAVE_FAILED_MESSAGE, IDC_SAVE_FAILED_OK, L"保存失败") {}

protected:
    DECLARE_MESSAGE_MAP()
};
