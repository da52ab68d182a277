#pragma once
// The main window: four buttons that stay disabled until the touch frame is found, the hidden combo box
// that receives the connect probe's value, the language switch, the About and check items and Escape.

#include "ComboBox.h"
#include "Dialog.h"
#include "HardWareInfo.h"
#include "HidInterface.h"

#include <atomic>
#include <memory>

class CQuenrickDlg : public CDialogEx, public std::enable_shared_from_this<CQuenrickDlg> {
public:
    CQuenrickDlg();

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

    // Worker threads read the language flag while the UI thread may flip it.
    std::atomic<bool> m_bChinese{false};
    // The information dialog while it is being shown; the query thread delivers into whatever it holds.
    // Shared, so that a delivery racing with the dialog's end never meets a destroyed object.
    std::atomic<std::shared_ptr<CHardWareInfo>> m_pInfoDlg;

protected:
    void DoDataExchange(CDataExchange* exchange) override;

    void OnSysCommand(UINT command, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnDestroy();
    void OnBnClickedReset();
    void OnBnClickedCalibration();
    void OnBnClickedVersionInfo();
    void OnBnClickedToggleLanguage();

    DECLARE_MESSAGE_MAP()

private:
    // Opens the frame for the exchanges; on failure waits, shows the failure message and waits again
    // (about 3 s plus the time the message is open) and returns false.
    bool FindTouchDevice();
    // The discovery of FindTouchDevice, with its waits and failure message, without handing the frame to
    // the exchanges: nullptr when it is not found.
    std::unique_ptr<HidInterface> DiscoverTouchDevice();
    // Body of the device-wait thread: repeats discovery until the frame is found or the program ends.
    void WaitForDevice();
    // Reports the reset on the reset thread: shows the result dialog there, then enables Reset again.
    void OnResetResult(bool ok);

    void ApplyBuiltInTexts();
    void EnableMainButtons();
    void AddAboutItemToSystemMenu();

    HICON m_hIcon;
    CComboBox m_combo;
};
