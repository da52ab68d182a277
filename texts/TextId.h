#pragma once
// What each of the programs' built-in texts says, by name. Every language's table holds one text for each,
// in this order. The language files (.lng) have texts of their own: of the built-in ones only the
// calibration's instructions give way to them (InstructionText.h).

#include <cstddef>

enum class TextId {
    // The main window's caption and buttons. The switch names the language it switches to.
    MainWindowCaption,
    CalibrationButton,
    ResetButton,
    VersionInfoButton,
    LanguageSwitch,
    // The message box when no frame is found.
    FrameNotFoundMessage,
    FrameNotFoundCaption,
    // The message box when the worker that would run a window's exchange cannot be started.
    WorkerNotStartedMessage,
    WorkerNotStartedCaption,
    // The message box when an exchange gave up on the frame: another program kept it, or the system refused
    // it to this one (its own words for why follow the message).
    FrameInUseMessage,
    FrameRefusedMessage,
    FrameUnavailableCaption,
    // The result of the calibration reset.
    ResetResultCaption,
    ResetSavedMessage,
    ResetNotSavedMessage,
    // The reset result's and the check result's button.
    OkButton,
    // The device information dialog: its caption and its labels, in the order of the decoded fields.
    InformationCaption,
    CpuTypeLabel,
    HardwareTypeLabel,
    XLampCountLabel,
    YLampCountLabel,
    XFirstLampLabel,
    YFirstLampLabel,
    FirmwareVersionLabel,
    ProductionDateLabel,
    ExtraInfoLabel,
    // The calibration screen's instructions: item 1, an empty line, item 2 after five tabs, an empty line.
    CalibrationInstructions,
    // The check: its system-menu item, the one line at the top of its pane, its result's caption, and the
    // line under the result's picture (a pattern of the magnification).
    CheckMenuItem,
    CheckPaneInstruction,
    CheckResultCaption,
    CheckPictureLegend,
    // The pieces of the check's report, each a pattern of its figures.
    CheckReportTarget,        // target number, x, y
    CheckReportOffset,        // dx, dy, distance in pixels
    CheckReportDistanceMm,    // the distance in millimetres
    CheckReportSizeUnknown,   // in place of millimetres when the physical size is unknown
    CheckReportLargest,       // pixels
    CheckReportMean,          // pixels
    CheckReportScreenPixels,  // width, height
    CheckReportScreenMm,      // width, height
    CheckReportGoodLimit,     // pixels
    CheckReportVerdictGood,
    CheckReportVerdictAgain,

    Count
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TextId::Count);
