#include "CalibrationDialog.h"

#include "CalibrationDrawing.h"
#include "FrameWorker.h"
#include "GdiplusFunctions.h"
#include "InstructionText.h"
#include "Language.h"
#include "MonitorChoice.h"
#include "Reports.h"
#include "WindowRelay.h"
#include "resource.h"

namespace {

// Posted by the exchange after each acknowledged point, with the number of the target that follows.
constexpr UINT kPointAcknowledgedMessage = WM_APP + 1;

// The exchange reports targets 2 to kFirstPoint + kPointCount, the last once it has sent the exit command;
// that last one must be the one that finishes the window.
static_assert(kFirstPoint + kPointCount == kTargetDone, "the exchange's last report must finish the calibration");
static_assert(kFirstPoint == kFirstTarget, "point n is shown as target n");

}  // namespace

BEGIN_MESSAGE_MAP(CalibrationDialog, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(kPointAcknowledgedMessage, &CalibrationDialog::OnPointAcknowledged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CalibrationDialog::CalibrationDialog(FrameWorker& worker, const Language& language, BuiltInLanguage builtInLanguage)
    : CDialog(IDD_CALIBRATION), m_worker(worker), m_language(language), m_builtInLanguage(builtInLanguage) {}

BOOL CalibrationDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Only this window draws with GDI+, so the program starts it with the first of them, not at its own
    // start; a system without it gets the plain GDI drawing.
    StartGdiplus();
    // The user brings the main window, this window's owner, onto the display the frame is mounted on.
    const HMONITOR monitor = CalibrationMonitorFor(::GetWindow(GetSafeHwnd(), GW_OWNER));
    const CalibrationPlacement placement = PlacementOnMonitor(MonitorRectOf(monitor));
    m_orientation = MonitorOrientationOf(monitor);
    m_screenHeight = placement.height;
    m_screenWidth = placement.width;
    ::MoveWindow(GetSafeHwnd(), placement.left, placement.top, static_cast<int>(m_screenWidth),
                 static_cast<int>(m_screenHeight), TRUE);

    m_relay = std::make_shared<WindowRelay>(GetSafeHwnd());
    m_worker.Calibrate(m_stopExchange.get_token(), [relay = m_relay](int nextTarget) {
        relay->Post(kPointAcknowledgedMessage, static_cast<WPARAM>(nextTarget));
    });
    return TRUE;
}

void CalibrationDialog::OnDestroy() {
    m_stopExchange.request_stop();
    if (m_relay) m_relay->Close();
}

LRESULT CalibrationDialog::OnPointAcknowledged(WPARAM nextTarget, LPARAM) {
    m_target = static_cast<int>(nextTarget);
    Invalidate();
    if (m_target == kTargetDone) {
        // The screen shows the instructions alone before the window goes, as a paint pass leaves it.
        ::UpdateWindow(GetSafeHwnd());
        Finish();
    }
    return 0;
}

void CalibrationDialog::OnPaint() {
    // A paint pass validates the window, so a target on screen costs nothing until the next request.
    CPaintDC dc(GetSafeHwnd());
    DrawInstructions(dc);
    DrawTarget(dc);
}

void CalibrationDialog::DrawInstructions(CDC& dc) {
    const InstructionParagraphs paragraphs = m_language.Instructions();
    const std::wstring text = ChooseInstructions(m_builtInLanguage, paragraphs.first, paragraphs.second);
    DrawInstructionText(dc.GetSafeHdc(), m_screenWidth, m_screenHeight, text);
}

void CalibrationDialog::DrawTarget(CDC& dc) {
    const std::optional<TargetCentre> centre =
        PanelTargetCentreFor(m_target, m_screenWidth, m_screenHeight, m_orientation);
    if (centre && centre->x > kMinimumDrawableX) DrawTargetAt(dc.GetSafeHdc(), *centre);
}

void CalibrationDialog::Finish() {
    // The exchange has told the frame to leave calibration already, while it still held the frame.
    EndDialog(IDCANCEL);
}
