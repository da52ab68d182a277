#pragma once
// The full-screen calibration window: the instructions and one target at a time, advanced by the
// calibration exchange as the frame acknowledges each point.

#include "Dc.h"
#include "Dialog.h"

#include <atomic>
#include <cstdint>
#include <memory>

class CalibrationLink;

class CCalibDialog : public CDialog {
public:
    CCalibDialog();
    ~CCalibDialog() override;

    BOOL OnInitDialog() override;

    // The size of the monitor the window covers, taken once as it opens.
    uint32_t m_nScreenWidth = 0;
    uint32_t m_nScreenHeight = 0;
    // 1 to 4: the target on screen; 5 once the fourth point is done. Written by the calibration thread.
    std::atomic<int32_t> m_nTarget{1};
    bool m_bChinese = false;

protected:
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void DrawInstructions(CDC& dc);
    void DrawTarget(CDC& dc);
    void Finish();

    std::shared_ptr<CalibrationLink> m_link;
};
