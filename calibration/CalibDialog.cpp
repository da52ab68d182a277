#include "CalibDialog.h"

#include "CalibrationDrawing.h"
#include "GdiplusFunctions.h"
#include "InstructionText.h"
#include "LanguageFile.h"
#include "LinkedExchanges.h"
#include "MonitorChoice.h"
#include "SleepClock.h"
#include "TargetRelay.h"
#include "WorkerThread.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CCalibDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCalibDialog::CCalibDialog(DeviceLink& link, std::atomic<bool>& quit)
    : CDialog(IDD_CALIBRATION), m_link(link), m_bQuit(quit) {}

CCalibDialog::~CCalibDialog() { m_bQuit = true; }

BOOL CCalibDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    // Only this window draws with GDI+, so the program starts it with the first of them, not at its own
    // start; a system without it gets the plain GDI drawing.
    StartGdiplus();
    // The user brings the main window, this window's owner, onto the display the frame is mounted on.
    const HMONITOR monitor = CalibrationMonitorFor(::GetWindow(GetSafeHwnd(), GW_OWNER));
    const CalibrationPlacement placement = PlacementOnMonitor(MonitorRectOf(monitor));
    m_orientation = MonitorOrientationOf(monitor);
    m_nScreenHeight = placement.height;
    m_nScreenWidth = placement.width;
    ::MoveWindow(GetSafeHwnd(), placement.left, placement.top, static_cast<int>(m_nScreenWidth),
                 static_cast<int>(m_nScreenHeight), TRUE);

    m_relay = std::make_shared<TargetRelay>(*this);
    StartWorkerThread([relay = m_relay, &link = m_link] {
        SleepClock clock;
        RunCalibrationSequence(link, clock, relay->m_bAbort,
                               [&relay](int nextTarget) { relay->AdvanceTarget(nextTarget); });
    });
    return TRUE;
}

void CCalibDialog::OnDestroy() {
    if (m_relay) m_relay->Detach();
}

void CCalibDialog::ShowTarget(int target) {
    // Stored before the repaint request, so that the pass it causes draws the new target.
    m_nTarget = target;
    Invalidate();
}

void CCalibDialog::OnPaint() {
    // A paint pass validates the window, so a target on screen costs nothing until the next request.
    CPaintDC dc(GetSafeHwnd());
    DrawInstructions(dc);
    DrawTarget(dc);
}

namespace {
constexpr const wchar_t* kInstructionSection = L"Text";
constexpr const wchar_t* kFirstParagraphKey = L"2";
constexpr const wchar_t* kSecondParagraphKey = L"3";
}  // namespace

void CCalibDialog::DrawInstructions(CDC& dc) {
    // Read on every pass: the language file is the user's to change while the program runs.
    const std::wstring text = ChooseInstructions(m_bChinese, LanguageFileText(kInstructionSection, kFirstParagraphKey),
                                                 LanguageFileText(kInstructionSection, kSecondParagraphKey));
    DrawInstructionText(dc.GetSafeHdc(), m_nScreenWidth, m_nScreenHeight, text);
}

void CCalibDialog::DrawTarget(CDC& dc) {
    const std::optional<TargetCentre> centre =
        PanelTargetCentreFor(m_nTarget, m_nScreenWidth, m_nScreenHeight, m_orientation);
    if (!centre) {
        Finish();
        return;
    }
    if (centre->x > kMinimumDrawableX) DrawTargetAt(dc.GetSafeHdc(), *centre);
}

void CCalibDialog::Finish() {
    // The exchange has told the frame to leave calibration already, while it still held the frame.
    ::SendMessageW(GetSafeHwnd(), WM_CLOSE, 0, 0);
}
