#pragma once
// The full-screen calibration window: the instructions and one target at a time, advanced by the
// calibration exchange as the frame acknowledges each point.

#include "Dc.h"
#include "Dialog.h"
#include "TargetGeometry.h"

#include <atomic>
#include <cstdint>
#include <memory>

class DeviceLink;
class TargetRelay;

class CCalibDialog : public CDialog {
public:
    // The exchange is made on `link`; `quit` is set as the window object goes.
    CCalibDialog(DeviceLink& link, std::atomic<bool>& quit);
    ~CCalibDialog() override;

    BOOL OnInitDialog() override;

    bool m_bChinese = false;

protected:
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    friend class TargetRelay;
    // On the calibration thread: the next target, drawn by the paint pass the call asks for.
    void ShowTarget(int target);

    void DrawInstructions(CDC& dc);
    void DrawTarget(CDC& dc);
    void Finish();

    DeviceLink& m_link;
    std::atomic<bool>& m_bQuit;
    // The size of the monitor the window covers, taken once as it opens.
    uint32_t m_nScreenWidth = 0;
    uint32_t m_nScreenHeight = 0;
    // How the desktop is turned on that monitor, taken with its size: the targets go to the panel's own
    // corners.
    DisplayOrientation m_orientation = DisplayOrientation::Default;
    // 1 to 4: the target on screen; kTargetDone once the fourth point is done. Written by the calibration
    // thread.
    std::atomic<int32_t> m_nTarget{kFirstTarget};
    std::shared_ptr<TargetRelay> m_relay;
};
