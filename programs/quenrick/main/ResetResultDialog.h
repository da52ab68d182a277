#pragma once
// The dialog that reports the calibration reset: template 134 when the frame saved it, 135 when it did not,
// in the built-in language. It has no owner and no loop of its own: the main window
// stays usable while it is up, and is told when it goes.

#include "BuiltInLanguage.h"
#include "OkDialog.h"

#include <functional>

class ResetResultDialog : public COkDialog {
public:
    ResetResultDialog(bool saved, BuiltInLanguage language, std::function<void()> onClosed);

    BOOL OnInitDialog() override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Layout {
        UINT templateId;
        int messageId;
        int buttonId;
        TextId message;
    };
    static const Layout& LayoutFor(bool saved);

    const Layout& m_layout;
    const BuiltInLanguage m_language;
    std::function<void()> m_onClosed;
};
