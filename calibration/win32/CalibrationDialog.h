#pragma once
// The full-screen calibration window: the instructions and one target at a time. It asks the frame worker
// for the calibration, whose reply posts each acknowledged point; the window advances its target on that
// message, and after the fourth point, which the exchange follows with the exit command, it closes.

#include "BuiltInLanguage.h"
#include "Dc.h"
#include "Dialog.h"
#include "TargetGeometry.h"

#include <cstdint>
#include <memory>
#include <stop_token>

class FrameWorker;
class Language;
class WindowRelay;

class CalibrationDialog : public CDialog {
public:
    // The calibration is asked of `worker`; the instructions come from `language` or are built in, in
    // `builtInLanguage`. Both outlive the window.
    CalibrationDialog(FrameWorker& worker, const Language& language, BuiltInLanguage builtInLanguage);

    BOOL OnInitDialog() override;

protected:
    void OnPaint();
    LRESULT OnPointAcknowledged(WPARAM nextTarget, LPARAM);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DrawInstructions(CDC& dc);
    void DrawTarget(CDC& dc);
    void Finish();

    FrameWorker& m_worker;
    const Language& m_language;
    const BuiltInLanguage m_builtInLanguage;
    // The size of the monitor the window covers, taken once as it opens.
    uint32_t m_screenWidth = 0;
    uint32_t m_screenHeight = 0;
    // How the desktop is turned on that monitor, taken with its size: the targets go to the panel's own
    // corners.
    DisplayOrientation m_orientation = DisplayOrientation::Default;
    // 1 to 4: the target on screen; kTargetDone once the fourth point is done.
    int m_target = kFirstTarget;
    // The exchange's way back, and its stop: both go with the window, whether it closes on the last point
    // or on Escape.
    std::shared_ptr<WindowRelay> m_relay;
    std::stop_source m_stopExchange;
};
