#pragma once
// The device information dialog: nine labelled values decoded from the frame's information string, empty
// until the string is shown. It talks to no device: the window that asks for the string shows it here.

#include "BuiltInLanguage.h"
#include "DeviceInfoFields.h"
#include "OkDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

class DeviceInformationDialog : public COkDialog {
public:
    // Captioned and labelled in `language`. `startQuery` starts the asking as the window opens, so that no
    // answer can come before there is a window to show it in.
    DeviceInformationDialog(BuiltInLanguage language, std::function<void()> startQuery);

    BOOL OnInitDialog() override;
    // While the window is open. A string that does not decode (not 24 characters) leaves the values as
    // they are.
    void ShowInformation(const std::u16string& information) const;

protected:
    DECLARE_MESSAGE_MAP()

private:
    struct FontDeleter {
        void operator()(HFONT font) const { ::DeleteObject(font); }
    };

    void ApplyTexts();
    void ApplyLabelFont();

    const BuiltInLanguage m_language;
    const std::function<void()> m_startQuery;
    // The labels use it until the window is destroyed, which comes before the object's end.
    std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> m_labelFont;
};
