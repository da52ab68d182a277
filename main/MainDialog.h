#pragma once
// The main window: four buttons that stay disabled until the touch frame is found, the hidden combo box
// that receives the connect probe's value, the language switch, the About and check items and Escape.
// Its workers run the discovery and the exchanges and post their results back to it.

#include "BuiltInLanguage.h"
#include "Dialog.h"
#include "HidInterface.h"

#include <memory>

class DeviceInformationDialog;
class Language;
class ResetResultDialog;
class WindowRelay;

class MainDialog : public CDialog {
public:
    // `language` outlives the window.
    explicit MainDialog(const Language& language);
    ~MainDialog() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* message) override;

protected:
    void OnSysCommand(UINT command, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR timer);
    void OnDestroy();
    void OnBnClickedReset();
    void OnBnClickedCalibration();
    void OnBnClickedVersionInfo();
    void OnBnClickedToggleLanguage();
    // The workers' reports.
    LRESULT OnFrameSearched(WPARAM, LPARAM frame);
    LRESULT OnProbeAnswered(WPARAM value, LPARAM);
    LRESULT OnResetDone(WPARAM saved, LPARAM);
    LRESULT OnInformationRead(WPARAM request, LPARAM information);
    DECLARE_MESSAGE_MAP()

private:
    // What the workers post, each with its result by value.
    static constexpr UINT kFrameSearchedMessage = WM_APP + 1;    // the frame found, or none (PostValue)
    static constexpr UINT kProbeAnsweredMessage = WM_APP + 2;    // WPARAM: the probe's value
    static constexpr UINT kResetDoneMessage = WM_APP + 3;        // WPARAM: whether the frame saved
    static constexpr UINT kInformationReadMessage = WM_APP + 4;  // WPARAM: the request; the string (PostValue)
    // The device wait's pauses after a discovery that found nothing.
    static constexpr UINT_PTR kFailureMessageTimer = 1;
    static constexpr UINT_PTR kNextSearchTimer = 2;

    // Opens the frame for the exchanges; on failure waits, shows the failure message and waits again
    // (about 3 s plus the time the message is open) and returns false.
    bool FindTouchDevice();
    void ShowDiscoveryFailure();
    // The device wait: one discovery on a worker; when it finds nothing, the failure message and the
    // waits around it on timers, then the next discovery.
    void SearchForFrame();
    void StartProbe();

    void ApplyBuiltInTexts();
    void EnableMainButtons();
    void AddAboutItemToSystemMenu();

    const Language& m_language;
    HICON m_icon;
    BuiltInLanguage m_builtInLanguage = BuiltInLanguage::English();
    std::shared_ptr<WindowRelay> m_relay;
    // The information dialog while it is shown, and the query whose answer it waits for.
    DeviceInformationDialog* m_informationDialog = nullptr;
    unsigned m_informationRequest = 0;
    std::unique_ptr<Modeless<ResetResultDialog>> m_resetResult;
};
