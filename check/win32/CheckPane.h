#pragma once
// The full-screen pane of the check: a line of instructions at the top, one target at a time on the
// chosen monitor, a mark where each taken touch landed. It sends nothing to the frame; it only watches
// where touches land.

#include "BuiltInLanguage.h"
#include "Dialog.h"
#include "TouchCheck.h"

class CheckPane : public CDialog {
public:
    CheckPane(const RECT& monitorRect, const CheckScreen& screen, BuiltInLanguage language);

    BOOL OnInitDialog() override;

    // Finished once all five targets were touched; Escape ends the pane before that.
    const TouchCheck& Check() const { return m_check; }

protected:
    void OnPaint();
    LRESULT OnMousePress(WPARAM wParam, LPARAM lParam);
    LRESULT OnPointerDown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void TakeTouch(PixelPoint clientPoint);

    RECT m_monitorRect;
    TouchCheck m_check;
    BuiltInLanguage m_language;
};
