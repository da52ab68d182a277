#pragma once
// A display as the video system describes it, and the listing of --list-displays.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DisplayDescription {
    int index = 0;     // as --display takes it
    std::string name;  // as the video system gives it: escaped wherever it is shown (ShownText.h)
    // The bounds in the desktop's coordinates.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    // The physical size; 0 where the system does not know it.
    uint32_t widthMm = 0;
    uint32_t heightMm = 0;
};

// The millimetres that `pixels` span at `dotsPerInch`; 0 when the resolution is unknown (0 or less).
uint32_t MillimetresAcross(int pixels, float dotsPerInch);

// One line a display: "0: DUMMY0, 800 x 600 at (0, 0), 211 x 158 mm (primary)", its name escaped as the
// command line shows device text.
std::string FormatDisplayList(const std::vector<DisplayDescription>& displays);

// What to tell the user when the window system put the window on display `landed` (-1: it cannot tell)
// rather than on display `asked`: a plain sentence naming both, the landed one with its name where it is
// among `displays`. Nothing when the window is where it was asked, or nobody can tell.
std::optional<std::string> MisplacedWindowMessage(int landed, int asked,
                                                  const std::vector<DisplayDescription>& displays);
