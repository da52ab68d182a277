/*
 * Turns what is known of the displays into text for the user, and a resolution into a physical
 * size, with 0 standing for a size that is not known.
 */
#include "DisplayDescription.h"

#include "CalibrateCommandLine.h"
#include "ShownText.h"

#include <cmath>

namespace {
constexpr double kMillimetresPerInch = 25.4;
}

uint32_t MillimetresAcross(int pixels, float dotsPerInch) {
    // Written as a negated comparison so that a resolution that is not a number gives 0 as well.
    if (!(dotsPerInch > 0) || pixels <= 0) return 0;
    // 800 pixels at 96 dots per inch are 211.67 mm, which rounds to 212.
    return static_cast<uint32_t>(std::lround(pixels * kMillimetresPerInch / dotsPerInch));
}

std::string FormatDisplayList(const std::vector<DisplayDescription>& displays) {
    std::string text;
    for (const DisplayDescription& display : displays) {
        text += std::to_string(display.index) + ": " + ShownText(display.name) + ", " + std::to_string(display.width) +
                " x " + std::to_string(display.height) + " at (" + std::to_string(display.left) + ", " +
                std::to_string(display.top) + ")";
        // Both sides must be known, or the size is left out.
        if (display.widthMm > 0 && display.heightMm > 0)
            text += ", " + std::to_string(display.widthMm) + " x " + std::to_string(display.heightMm) + " mm";
        if (display.index == kPrimaryDisplay) text += " (primary)";
        text += "\n";
    }
    return text;
}

std::optional<std::string> MisplacedWindowMessage(int landed, int asked,
                                                  const std::vector<DisplayDescription>& displays) {
    if (landed == asked || landed < 0) return std::nullopt;
    // An index past the end of the list is reported by its number alone; negative ones have
    // returned above.
    const std::string name =
        landed < static_cast<int>(displays.size()) ? " (" + ShownText(displays[landed].name) + ")" : "";
    return "the window system put the window on display " + std::to_string(landed) + name + ", not on display " +
           std::to_string(asked) + " as asked; ending, so that no target is shown on the wrong display";
}
