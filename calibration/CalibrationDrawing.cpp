/*
 * Draws the two layers of a calibration paint pass with the GDI+ classes, the instruction text and
 * the current target. Both scale from m_nScreenWidth and m_nScreenHeight, so the size must be
 * stored before a pass can show anything useful. DrawTarget also reads m_nTarget and ends the
 * window through Finish once that number has no place on the screen. The GDI+ objects are locals
 * built anew in each pass, and they need GDI+ to have been started beforehand.
 */
#include "CalibDialog.h"

#include "InstructionText.h"
#include "LanguageFile.h"
#include "TargetGeometry.h"

#include <gdiplus.h>

namespace {

constexpr Gdiplus::REAL kInstructionEmSize = 20.0f;
constexpr const wchar_t* kInstructionFontFamily = L"Times New Roman";
constexpr double kInstructionLeftFraction = 0.25;
constexpr double kInstructionWidthFraction = 0.67;
constexpr float kInstructionTopDivisor = 3.0f;
constexpr Gdiplus::REAL kTargetPenWidth = 1.0f;
const Gdiplus::Color kInk(255, 0, 0, 0);

constexpr const wchar_t* kInstructionSection = L"Text";
constexpr const wchar_t* kFirstParagraphKey = L"2";
constexpr const wchar_t* kSecondParagraphKey = L"3";

}  // namespace

void CCalibDialog::DrawInstructions(CDC& dc) {
    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    Gdiplus::FontFamily family(kInstructionFontFamily);
    Gdiplus::Font font(&family, kInstructionEmSize, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    Gdiplus::StringFormat format(0, LANG_NEUTRAL);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoClip);
    format.SetTrimming(Gdiplus::StringTrimmingWord);
    Gdiplus::SolidBrush brush(kInk);

    // Read on every pass: the language file is the user's to change while the program runs.
    const std::wstring text = ChooseInstructions(m_bChinese, LanguageFileText(kInstructionSection, kFirstParagraphKey),
                                                 LanguageFileText(kInstructionSection, kSecondParagraphKey));
    const int length = static_cast<int>(text.size());

    // A height of 0 leaves the text unbounded downwards, so only the width wraps it: 1920 pixels
    // give a limit of 1286.4.
    const Gdiplus::SizeF widthLimit(static_cast<Gdiplus::REAL>(m_nScreenWidth * kInstructionWidthFraction), 0.0f);
    Gdiplus::SizeF measured;
    graphics.MeasureString(text.c_str(), length, &font, widthLimit, nullptr, &measured);

    // The box takes the measured size, so a longer text grows downwards from a fixed corner, (480,
    // 360) on 1920 x 1080.
    const Gdiplus::RectF box(static_cast<Gdiplus::REAL>(m_nScreenWidth * kInstructionLeftFraction),
                             static_cast<Gdiplus::REAL>(m_nScreenHeight) / kInstructionTopDivisor, measured.Width,
                             measured.Height);
    graphics.DrawString(text.c_str(), length, &font, box, &format, &brush);
}

void CCalibDialog::DrawTarget(CDC& dc) {
    const std::optional<TargetCentre> centre = TargetCentreFor(m_nTarget, m_nScreenWidth, m_nScreenHeight);
    // Target numbers outside 1 to 4 have no centre, so 5, which follows the last point, closes the
    // window from within the paint pass.
    if (!centre) {
        Finish();
        return;
    }
    // With a width still 0 the centre lies at x = 0, and the pass leaves the target out without
    // finishing.
    if (centre->x <= kMinimumDrawableX) return;

    Gdiplus::Graphics graphics(dc.GetSafeHdc());
    Gdiplus::Pen pen(kInk, kTargetPenWidth);
    const float x = centre->x;
    const float y = centre->y;
    const float outer = kTargetOuterRadius;
    const float inner = kTargetInnerRadius;
    graphics.DrawLine(&pen, x - outer, y, x + outer, y);
    graphics.DrawLine(&pen, x, y - outer, x, y + outer);
    // DrawEllipse takes the bounding box's corner and size, not a centre and radius, hence the
    // subtraction and the doubling.
    graphics.DrawEllipse(&pen, x - inner, y - inner, 2 * inner, 2 * inner);
    graphics.DrawEllipse(&pen, x - outer, y - outer, 2 * outer, 2 * outer);
}
