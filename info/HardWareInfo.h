#pragma once
// The device information dialog: nine labelled values decoded from the frame's information string.
// The string is delivered from the query thread, possibly before the window exists or after it is gone.

#include "DeviceInfoFields.h"
#include "OkDialog.h"

#include <mutex>
#include <optional>
#include <string>

class CHardWareInfo : public COkDialog {
public:
    CHardWareInfo();
    ~CHardWareInfo() override;

    BOOL OnInitDialog() override;
    // Thread-safe. A string that does not decode (not 24 characters) is dropped whenever it comes; one
    // that decodes is shown at once when the window exists, held for it when it does not exist yet, and
    // dropped once it has been closed.
    void SetDeviceInfo(std::u16string information);

    bool m_bChinese = false;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ApplyChineseTexts();
    void ApplyLabelFont();
    void ShowFields(HWND window, const DeviceInfoFields& fields) const;

    HFONT m_labelFont = nullptr;  // owned; the labels use it until the window is destroyed

    enum class WindowState { NotYetCreated, Open, Closed };
    std::mutex m_deliveryMutex;  // guards the two members below; never held while a window is written
    WindowState m_windowState = WindowState::NotYetCreated;
    std::optional<DeviceInfoFields> m_pendingFields;
};
