/*
 * Writes the report by filling the language's patterns with the figures: one line per touch, a
 * blank line, then the largest and mean distance, the screen, the limit and the verdict. The
 * patterns are looked up at run time, so the compiler cannot check them against their arguments.
 * Each language's pattern must take the same types in the same order.
 */
#include "CheckReport.h"

#include <cwchar>

namespace {

constexpr const wchar_t* kLineEnd = L"\r\n";
// Room for any one formatted piece: a few numbers and a short label.
constexpr size_t kPieceCapacity = 128;

// swprintf returns a negative number when the text and its terminator do not fit, so a piece of
// 128 characters or more comes back empty rather than cut short.
template <typename... Values>
std::wstring Format(const wchar_t* pattern, Values... values) {
    wchar_t piece[kPieceCapacity];
    const int length = std::swprintf(piece, kPieceCapacity, pattern, values...);
    return length > 0 ? std::wstring(piece, static_cast<size_t>(length)) : std::wstring();
}

// A distance in millimetres follows its figure in pixels, or the note that the size is unknown.
std::wstring MillimetreText(BuiltInLanguage language, const std::optional<double>& mm) {
    // The pattern receives a double.
    return mm ? Format(language.Text(TextId::CheckReportDistanceMm), *mm)
              : std::wstring(language.Text(TextId::CheckReportSizeUnknown));
}

}  // namespace

std::wstring FormatCheckReport(const CheckFigures& figures, const CheckScreen& screen, BuiltInLanguage language) {
    const auto text = [language](TextId id) { return language.Text(id); };
    std::wstring report;
    for (size_t i = 0; i < figures.touches.size(); ++i) {
        const int target = static_cast<int>(i) + 1;
        const PixelPoint at = CheckTargetPixel(target, screen.widthPx, screen.heightPx);
        const TouchOffset& touch = figures.touches[i];
        // The line is joined from separately formatted pieces, so the buffer's limit applies to
        // each piece and not to the whole line.
        report += Format(text(TextId::CheckReportTarget), target, at.x, at.y);
        // Two ints, then a double: a touch 3 right of and 4 below its target passes 3, 4 and 5.0.
        report += Format(text(TextId::CheckReportOffset), touch.dx, touch.dy, touch.distancePx);
        report += MillimetreText(language, touch.distanceMm) + kLineEnd;
    }
    report += kLineEnd;
    report += Format(text(TextId::CheckReportLargest), figures.largestPx) +
              MillimetreText(language, figures.largestMm) + kLineEnd;
    report +=
        Format(text(TextId::CheckReportMean), figures.meanPx) + MillimetreText(language, figures.meanMm) + kLineEnd;
    report += Format(text(TextId::CheckReportScreenPixels), screen.widthPx, screen.heightPx);
    report += PhysicalSizeKnown(screen) ? Format(text(TextId::CheckReportScreenMm), screen.widthMm, screen.heightMm)
                                        : std::wstring(text(TextId::CheckReportSizeUnknown));
    report += kLineEnd;
    report += Format(text(TextId::CheckReportGoodLimit), figures.goodLimitPx) + kLineEnd;
    // Without touches, good keeps its initial false, and the report ends in the Again text.
    report += text(figures.good ? TextId::CheckReportVerdictGood : TextId::CheckReportVerdictAgain);
    report += kLineEnd;
    return report;
}

std::wstring FormatPictureLegend(int magnification, BuiltInLanguage language) {
    return Format(language.Text(TextId::CheckPictureLegend), magnification);
}
