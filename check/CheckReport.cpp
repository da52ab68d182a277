#include "CheckReport.h"

#include <cwchar>

namespace {

struct ReportTexts {
    const wchar_t* target;       // "Target %d at (%d, %d): "
    const wchar_t* offset;       // "dx = %d px, dy = %d px, distance %.1f px"
    const wchar_t* distanceMm;   // " = %.1f mm"
    const wchar_t* sizeUnknown;  // appended to a distance when the physical size is unknown
    const wchar_t* largest;      // "Largest distance: %.1f px"
    const wchar_t* mean;         // "Mean distance: %.1f px"
    const wchar_t* screenPx;     // "Screen: %u x %u px"
    const wchar_t* screenMm;     // ", %u x %u mm"
    const wchar_t* limit;        // "Good within %.1f px (1 % of the screen's diagonal)"
    const wchar_t* verdictGood;
    const wchar_t* verdictAgain;
};

constexpr ReportTexts kEnglish{
    L"Target %d at (%d, %d): ",
    L"dx = %d px, dy = %d px, distance %.1f px",
    L" = %.1f mm",
    L" (size unknown)",
    L"Largest distance: %.1f px",
    L"Mean distance: %.1f px",
    L"Screen: %u x %u px",
    L", %u x %u mm",
    L"Good within %.1f px (1 %% of the screen's diagonal)",
    L"Verdict: Good",
    L"Verdict: Calibrate again",
};

constexpr ReportTexts kChinese{
    L"目标 %d (%d, %d): ",
    L"dx = %d 像素, dy = %d 像素, 距离 %.1f 像素",
    L" = %.1f 毫米",
    L" (尺寸未知)",
    L"最大距离: %.1f 像素",
    L"平均距离: %.1f 像素",
    L"屏幕: %u x %u 像素",
    L", %u x %u 毫米",
    L"合格范围: %.1f 像素以内 (屏幕对角线的 1 %%)",
    L"结论: 良好",
    L"结论: 请重新校准",
};

constexpr const wchar_t* kLineEnd = L"\r\n";
// Room for any one formatted piece: a few numbers and a short label.
constexpr size_t kPieceCapacity = 128;

template <typename... Values>
std::wstring Format(const wchar_t* pattern, Values... values) {
    wchar_t piece[kPieceCapacity];
    const int length = std::swprintf(piece, kPieceCapacity, pattern, values...);
    return length > 0 ? std::wstring(piece, static_cast<size_t>(length)) : std::wstring();
}

// A distance in millimetres follows its figure in pixels, or the note that the size is unknown.
std::wstring MillimetreText(const ReportTexts& texts, const std::optional<double>& mm) {
    return mm ? Format(texts.distanceMm, *mm) : std::wstring(texts.sizeUnknown);
}

}  // namespace

std::wstring FormatCheckReport(const CheckFigures& figures, const CheckScreen& screen, bool chinese) {
    const ReportTexts& texts = chinese ? kChinese : kEnglish;
    std::wstring report;
    for (size_t i = 0; i < figures.touches.size(); ++i) {
        const int target = static_cast<int>(i) + 1;
        const PixelPoint at = CheckTargetPixel(target, screen.widthPx, screen.heightPx);
        const TouchOffset& touch = figures.touches[i];
        report += Format(texts.target, target, at.x, at.y);
        report += Format(texts.offset, touch.dx, touch.dy, touch.distancePx);
        report += MillimetreText(texts, touch.distanceMm) + kLineEnd;
    }
    report += kLineEnd;
    report += Format(texts.largest, figures.largestPx) + MillimetreText(texts, figures.largestMm) + kLineEnd;
    report += Format(texts.mean, figures.meanPx) + MillimetreText(texts, figures.meanMm) + kLineEnd;
    report += Format(texts.screenPx, screen.widthPx, screen.heightPx);
    report += PhysicalSizeKnown(screen) ? Format(texts.screenMm, screen.widthMm, screen.heightMm)
                                        : std::wstring(texts.sizeUnknown);
    report += kLineEnd;
    report += Format(texts.limit, figures.goodLimitPx) + kLineEnd;
    report += figures.good ? texts.verdictGood : texts.verdictAgain;
    report += kLineEnd;
    return report;
}

const wchar_t* CheckReportCaption(bool chinese) { return chinese ? L"校准检查" : L"Calibration check"; }

const wchar_t* CheckReportOkText(bool chinese) { return chinese ? L"确定" : L"OK"; }

std::wstring FormatPictureLegend(int magnification, bool chinese) {
    return Format(chinese ? L"偏移放大 %d 倍。触点落在目标的圆圈内即为良好。"
                          : L"Offsets × %d. A touch inside its target's circle is Good.",
                  magnification);
}
