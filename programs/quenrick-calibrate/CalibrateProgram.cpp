#include "CalibrateProgram.h"

#include "BuiltInLanguage.h"
#include "CalibrateCommandLine.h"
#include "CalibrateExitCodes.h"
#include "CalibrationPicture.h"
#include "CalibrationRun.h"
#include "CheckJson.h"
#include "CheckReport.h"
#include "CheckResultScreen.h"
#include "CheckRun.h"
#include "Discovery.h"
#include "DisplayLoss.h"
#include "FontChoice.h"
#include "FrameHolding.h"
#include "HidBackend.h"
#include "InstructionLayout.h"
#include "ProgramEnvironment.h"
#include "SdlCalibrationScreen.h"
#include "SdlVideo.h"
#include "SleepClock.h"
#include "StopSignals.h"
#include "Utf8.h"
#include "WideText.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

constexpr const char* kProgramName = "quenrick-calibrate";
// How long the window system may take to place a new window before the program looks where it went.
constexpr std::chrono::milliseconds kPlacementWait{1000};
constexpr std::chrono::milliseconds kPlacementPoll{20};

void Say(FILE* stream, const std::string& text) {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
}

std::string Complaint(const std::string& text) { return std::string(kProgramName) + ": " + text + "\n"; }

void Complain(const std::string& text) { Say(stderr, Complaint(text)); }

constexpr const char* kDisplayLost = "the connection to the display was lost";
constexpr const char* kExitCommandLost =
    "the frame did not take the exit command (a call to it stalled or failed); if it is still plugged in and "
    "touches do not work, plug it in again";

std::string TerminalText(std::wstring_view text) {
    std::u32string points = CodePoints(text);
    std::erase(points, U'\r');
    return Utf8FromUtf32(points);
}

// Waits for the window system to place the window, then tells whether it is on the display asked for;
// says plainly where it went when it is not. A display it cannot tell counts as the one asked for.
bool LandedOnDisplay(const FullScreenWindow& window, const SdlVideo& video, int display) {
    const auto deadline = std::chrono::steady_clock::now() + kPlacementWait;
    int landed = window.LandedDisplay();
    while (landed != display && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPlacementPoll);
        SDL_PumpEvents();
        landed = window.LandedDisplay();
    }
    const std::optional<std::string> misplaced = MisplacedWindowMessage(landed, display, video.Displays());
    if (misplaced) Complain(*misplaced);
    return !misplaced;
}

class Session {
public:
    // `frame` is the calibration's, already found; null for the check and the listing, which need none.
    Session(const CalibrateRequest& request, BuiltInLanguage language, std::unique_ptr<HidInterface> frame)
        : m_request(request), m_language(language), m_frame(std::move(frame)) {}

    int Run() {
        std::string error;
        m_video = SdlVideo::Start(PreferredVideoDrivers(std::getenv), error);
        if (!m_video) {
            Complain("no display: " + error);
            return kExitNoDisplay;
        }
        EndOnDisplayLoss(Complaint(kDisplayLost), kExitEndedEarly);
        if (m_request.mode == CalibrateMode::ListDisplays) {
            Say(stdout, FormatDisplayList(m_video->Displays()));
            return kExitDone;
        }
        const std::vector<DisplayDescription> displays = m_video->Displays();
        if (m_request.display >= static_cast<int>(displays.size())) {
            Complain("there is no display " + std::to_string(m_request.display) + "; --list-displays shows them");
            return kExitNoDisplay;
        }
        const DisplayDescription& display = displays[m_request.display];
        m_window = FullScreenWindow::Open(m_request.display, kProgramName, error);
        if (!m_window) {
            Complain("no window on display " + std::to_string(m_request.display) + ": " + error);
            return kExitNoDisplay;
        }
        if (!LandedOnDisplay(*m_window, *m_video, m_request.display)) return kExitNoDisplay;
        return m_request.mode == CalibrateMode::Check ? RunCheck(display) : RunCalibrationScreen();
    }

private:
    int RunCalibrationScreen() {
        const std::u32string instructions = CodePoints(m_language.Text(TextId::CalibrationInstructions));
        const std::unique_ptr<TextFont> font = InstructionFont(instructions);
        const CalibrationPicture picture(static_cast<uint32_t>(m_window->Width()),
                                         static_cast<uint32_t>(m_window->Height()), font.get(), instructions);
        SdlCalibrationScreen screen(*m_window, picture, m_signals);
        // Without a frame lock of its own: the program holds the frame's for its whole run, on this thread.
        const CalibrationEnd end = RunCalibration(screen, std::move(m_frame), m_clock, Complaint(kExitCommandLost));
        m_window.reset();
        return ExitCodeOf(end);
    }

    // The instructions' face and size for `text`; says so when no installed face shows all of it.
    std::unique_ptr<TextFont> InstructionFont(std::u32string_view text) const {
        const std::optional<FontFace> face = FindInstructionFace(m_language, text);
        if (face && !face->coversText)
            Complain("no installed font shows every character of the instructions (" + face->family +
                     " is used); install a font such as fonts-noto-cjk");
        return face ? TextFont::Open(*face, kInstructionEmPixels) : nullptr;
    }

    int RunCheck(const DisplayDescription& display) {
        // The window's own size: the display's, unless the window system scales it.
        const CheckScreen screen{static_cast<uint32_t>(m_window->Width()), static_cast<uint32_t>(m_window->Height()),
                                 display.widthMm, display.heightMm};
        const std::u32string instruction = CodePoints(m_language.Text(TextId::CheckPaneInstruction));
        const std::unique_ptr<TextFont> font = InstructionFont(instruction);
        const std::optional<CheckFigures> figures =
            RunCheckTargets(*m_window, screen, font.get(), instruction, m_signals);
        if (!figures) {
            Complain("the check was ended before its fifth target");
            return kExitEndedEarly;
        }
        // Printed at once, for a remote shell, while the result stays on the screen.
        Say(stdout, m_request.json ? FormatCheckJson(*figures, screen)
                                   : TerminalText(FormatCheckReport(*figures, screen, m_language)));
        const int verdict = figures->good ? kExitDone : kExitCheckFailed;
        // The verdict is out: a display lost now only takes its picture away.
        EndOnDisplayLoss(Complaint(kDisplayLost), verdict);
        ShowCheckResult(*m_window, *figures, screen, m_language, m_signals);
        return verdict;
    }

    CalibrateRequest m_request;
    BuiltInLanguage m_language;
    StopSignals m_signals;
    FontLibrary m_fonts;
    SleepClock m_clock;
    std::unique_ptr<HidInterface> m_frame;  // the calibration's; none for the check and the listing
    std::unique_ptr<SdlVideo> m_video;
    std::unique_ptr<FullScreenWindow> m_window;
};

}  // namespace

int RunCalibrateProgram(const std::vector<std::string>& arguments, const FrameLockMaker& frameLock) {
    const std::optional<CalibrateRequest> request = ParseCalibrateCommandLine(arguments);
    if (!request) {
        Say(stderr, CalibrateUsageText());
        return kExitBadCommandLine;
    }
    switch (request->mode) {
    case CalibrateMode::Help: Say(stdout, CalibrateUsageText()); return kExitDone;
    case CalibrateMode::Version:
        Say(stdout, std::string(kProgramName) + " " + QUENRICK_VERSION_TEXT + "\n");
        return kExitDone;
    default: break;
    }
    std::unique_ptr<HidInterface> frame;
    // Held from before anything is shown until after the exit command (the session ends first): no other
    // program's exchange comes into the calibration.
    std::optional<FrameHold> hold;
    if (request->mode == CalibrateMode::Calibrate) {
        // Found and taken before anything is shown, as quenrick-cli does.
        std::unique_ptr<HidEnumerator> interfaces = OpenHidEnumerator();
        frame = FindFrameInterface(*interfaces);
        if (!frame) {
            Complain("no frame found; `quenrick-cli list` tells what each HID interface is");
            return kExitFrameMissing;
        }
        // Nothing refuses this program the Linux lock itself (LinuxFrameLock.h): only another program keeps it.
        hold = HoldFrameForCommand(frameLock, *frame).hold;
        if (!hold) {
            Complain("the frame is busy with another program");
            return kExitFrameBusy;
        }
    }
    Session session(*request, BuiltInLanguageFromLocale(std::getenv), std::move(frame));
    return session.Run();
}
