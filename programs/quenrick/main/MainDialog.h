#pragma once
// The main window: four buttons that stay disabled until the touch frame is found, the hidden combo box
// that receives the connect probe's value, the language switch, the About and check items and Escape.
// It asks the program's frame worker for the discovery and the exchanges, and the worker's replies come
// back to it as messages; the waits around a failed discovery run on its timers. A button that would not
// act on a click is disabled for as long as that lasts, so that no click goes unanswered without a sign.

#include "BuiltInLanguage.h"
#include "Dialog.h"
#include "FrameWorker.h"

#include <memory>
#include <optional>

class DeviceInformationDialog;
class FrameUnavailableNotice;
class Language;
class ResetResultDialog;
class WindowRelay;

class MainDialog : public CDialog {
public:
    // `language`, `worker` and `frameUnavailable` (the worker's word that an exchange gave up on the frame)
    // outlive the window. The built-in texts start in `builtInLanguage`.
    MainDialog(const Language& language, BuiltInLanguage builtInLanguage, FrameWorker& worker,
               FrameUnavailableNotice& frameUnavailable);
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
    // The worker's replies.
    LRESULT OnFrameSearched(WPARAM found, LPARAM);
    LRESULT OnProbeAnswered(WPARAM value, LPARAM);
    LRESULT OnResetDone(WPARAM saved, LPARAM);
    LRESULT OnInformationRead(WPARAM request, LPARAM information);
    LRESULT OnSealed(WPARAM, LPARAM);
    LRESULT OnFrameUnavailable(WPARAM, LPARAM refusal);
    DECLARE_MESSAGE_MAP()

private:
    // What the worker's replies post, each with its result by value.
    static constexpr UINT kFrameSearchedMessage = WM_APP + 1;     // WPARAM: whether the frame was found
    static constexpr UINT kProbeAnsweredMessage = WM_APP + 2;     // WPARAM: the probe's value
    static constexpr UINT kResetDoneMessage = WM_APP + 3;         // WPARAM: whether the frame saved
    static constexpr UINT kInformationReadMessage = WM_APP + 4;   // WPARAM: the request; the string (PostValue)
    static constexpr UINT kSealedMessage = WM_APP + 5;            // the exit command is out; the frame let go
    static constexpr UINT kFrameUnavailableMessage = WM_APP + 6;  // an exchange gave up; the SystemError (PostValue)
    // The pauses after a discovery that found nothing, and Escape's limit on its wait for the exit command.
    static constexpr UINT_PTR kFailureMessageTimer = 1;
    static constexpr UINT_PTR kFailureOverTimer = 2;
    static constexpr UINT_PTR kExitLimitTimer = 3;

    // What a discovery is for: the device wait, which looks again until the frame is found, or the command
    // of the button that asked for it, which runs once the frame is found.
    enum class Search { DeviceWait, Calibration, Reset, Information };

    // Asks the worker for a discovery for `purpose`; its reply comes as kFrameSearchedMessage.
    void SearchForFrame(Search purpose);
    // A click of one of the four buttons, unless a button's discovery or its failure waits still run, or
    // the program is ending: a click then is not acted on.
    bool TakeClick() const;
    // Enables the four buttons when TakeClick would take their clicks (Reset not while its own exchange or
    // result is open), disables them otherwise; called on every change of what TakeClick looks at.
    void ShowWhetherClicksAreTaken();
    void ShowDiscoveryFailure();
    void RunFoundCommand(Search purpose);
    void StartProbe();
    void StartReset();
    void RunCalibration();
    void ShowInformation();
    // Escape: the exit command asked of the worker, and the window closed once it is out or at the limit.
    void AskForExit();
    void CloseAfterEscape();

    void ApplyBuiltInTexts();
    void AddAboutItemToSystemMenu();

    const Language& m_language;
    FrameWorker& m_worker;
    FrameUnavailableNotice& m_frameUnavailable;
    HICON m_icon;
    BuiltInLanguage m_builtInLanguage;
    std::shared_ptr<WindowRelay> m_relay;
    // The discovery under way, or whose failure waits run; none once its command has started or its
    // waits are over.
    std::optional<Search> m_search;
    bool m_exitAsked = false;  // Escape was pressed: the window closes on the worker's reply or at the limit
    bool m_resetOpen = false;  // a reset runs, or its result is shown: Reset stays disabled
    // The button that had the keyboard when it was disabled: it takes it back once enabled again.
    HWND m_focusWhileDisabled = nullptr;
    bool m_showingFrameUnavailable = false;  // its message box is open: one at a time
    // The information dialog while it is shown, and the query whose answer it waits for.
    DeviceInformationDialog* m_informationDialog = nullptr;
    unsigned m_informationRequest = 0;
    std::unique_ptr<Modeless<ResetResultDialog>> m_resetResult;
};
