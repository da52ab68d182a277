#pragma once
// The small dialog that shows the check's result, centred on the monitor the check ran on: a picture of
// the touches against their targets, and the figures in a read-only edit control so that the user can
// select and copy them.

#include "BuiltInLanguage.h"
#include "CheckPicture.h"
#include "Dialog.h"
#include "TouchCheck.h"

#include <string>

class CheckResultDialog : public CDialog {
public:
    CheckResultDialog(CheckFigures figures, const CheckScreen& screen, BuiltInLanguage language,
                      const RECT& monitorRect);

    BOOL OnInitDialog() override;

    // The controls: the figures, the picture and the line that tells its magnification.
    static constexpr int kReportControlId = 100;
    static constexpr int kPictureControlId = 101;
    static constexpr int kLegendControlId = 102;

protected:
    LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Shortens the picture when the monitor is shorter than the dialog, then centres the dialog on it.
    void FitOnMonitor();
    void PlaceOnMonitor();

    CheckFigures m_figures;
    CheckScreen m_screen;
    BuiltInLanguage m_language;
    RECT m_monitorRect;
    // Laid out once the picture control has its size in pixels.
    CheckPicture m_picture;
};
