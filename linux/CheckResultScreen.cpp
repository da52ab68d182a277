/*
 * Shows the outcome of a touch check on the full-screen window and waits until it is dismissed.
 * The texts are formatted first, because the font face is chosen by the characters they contain;
 * everything is then drawn once onto a canvas that the window shows. From there the screen is
 * static, and an event loop waits for a closing event, a touch on the button or a stop signal.
 * Drawing and hit testing each build a ResultLayout from the same size, which keeps the touchable
 * button where the drawn one is.
 */
#include "CheckResultScreen.h"

#include "CheckPicture.h"
#include "CheckReport.h"
#include "FontChoice.h"
#include "InstructionLayout.h"
#include "ScreenDrawing.h"
#include "ScreenEvents.h"
#include "TextFont.h"
#include "WideText.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The caption at the instructions' size; the figures as large as fits their column, down to a size still
// read at arm's length.
constexpr int kCaptionEmPixels = kInstructionEmPixels;
constexpr int kLargestFiguresEmPixels = 18;
constexpr int kSmallestFiguresEmPixels = 10;
// Shares of the screen: the margin (of the height), the picture's column and where the figures' column
// starts (of the width).
constexpr int kMarginDivisor = 24;
constexpr float kPictureColumnShare = 0.45f;
constexpr float kFiguresColumnShare = 0.5f;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 36;
// The picture's marks: touches within the "Good" limit green, beyond it red; the limit's circles grey.
constexpr Colour kWithinLimit{0x00, 0x80, 0x00};
constexpr Colour kBeyondLimit{0xC0, 0x00, 0x00};
constexpr Colour kLimitCircle{0xA0, 0xA0, 0xA0};
constexpr float kPictureTouchReach = 4.0f;
// The targets in the picture: small enough that a touch a few pixels off shows beside them.
constexpr float kPictureTargetScale = 0.2f;

// Leaves the newline as the only line end, so that no carriage return is handed to the font as one
// more character.
std::u32string WithoutCarriageReturns(std::u32string text) {
    std::erase(text, U'\r');
    return text;
}

// The language flag travels with the texts because the legend can be formatted only once the
// picture's magnification is known, in DrawResult.
struct ResultTexts {
    std::u32string caption;
    std::u32string ok;
    std::u32string figures;
    bool chinese;
};

// The largest size at which every line of the figures fits the column unwrapped.
std::unique_ptr<TextFont> FiguresFont(const FontFace& face, const std::u32string& figures, float columnWidth) {
    // Null when a size fails to open. When even the smallest size wraps, that font is returned all
    // the same and the figures are drawn wrapped.
    std::unique_ptr<TextFont> font;
    for (int size = kLargestFiguresEmPixels; size >= kSmallestFiguresEmPixels; --size) {
        font = TextFont::Open(face, size);
        if (!font) return nullptr;
        const std::vector<TextLine> lines = font->LayOut(figures, columnWidth);
        // Counts newlines, so the figures must end with one: 12 newlines laid out as 13 lines mean
        // that a line wrapped, and the next smaller size is tried. Without the final newline an
        // unwrapped text would fail this test too.
        const auto paragraphs = static_cast<size_t>(std::count(figures.begin(), figures.end(), U'\n'));
        if (lines.size() <= paragraphs) return font;
    }
    return font;
}

void DrawPicture(Canvas& canvas, const CheckPicture& picture) {
    const PictureBox& outline = picture.outline;
    canvas.DrawRectOutline(
        SDL_Rect{static_cast<int>(std::lround(outline.left)), static_cast<int>(std::lround(outline.top)),
                 static_cast<int>(std::lround(outline.width)), static_cast<int>(std::lround(outline.height))},
        kInk);
    // Within a mark the order matters: the circle and target go down first, so that the line and
    // the touch mark stay visible on top of them.
    for (const CheckPicture::Mark& mark : picture.marks) {
        canvas.DrawCircle(mark.target, picture.limitRadius, kLimitCircle);
        DrawTarget(canvas, mark.target, kPictureTargetScale);
        const Colour colour = mark.withinLimit ? kWithinLimit : kBeyondLimit;
        canvas.DrawLine(mark.target, mark.touch, colour);
        DrawTouchMark(canvas, mark.touch, kPictureTouchReach, colour);
    }
}

// On a 1920 x 1080 screen the margin is 45 and the button starts at (900, 999). The picture takes
// 819 pixels from x = 45 to 864, and the figures take 915 from x = 960, ending one margin short of
// the right edge.
class ResultLayout {
public:
    ResultLayout(int width, int height)
        : margin(static_cast<float>(height / kMarginDivisor)), button{(width - kButtonWidth) / 2,
                                                                      height - static_cast<int>(margin) - kButtonHeight,
                                                                      kButtonWidth, kButtonHeight},
          figuresLeft(width * kFiguresColumnShare), figuresWidth(width - figuresLeft - margin),
          pictureWidth(width * kPictureColumnShare - margin) {}

    // Keep this order: members are initialised as declared, the button needs the margin, and
    // figuresWidth needs both the margin and figuresLeft.
    float margin;
    SDL_Rect button;
    float figuresLeft;
    float figuresWidth;
    float pictureWidth;
};

void DrawResult(Canvas& canvas, const CheckFigures& figures, const CheckScreen& screen, const ResultTexts& texts,
                const FontFace& face) {
    canvas.Fill(kBackground);
    const ResultLayout layout(canvas.Width(), canvas.Height());
    const std::unique_ptr<TextFont> captionFont = TextFont::Open(face, kCaptionEmPixels);
    const std::unique_ptr<TextFont> figuresFont = FiguresFont(face, texts.figures, layout.figuresWidth);
    // Only the background is left on the canvas then; the caller still shows it and still accepts
    // touches where the button would be.
    if (!captionFont || !figuresFont) return;

    captionFont->Draw(canvas, captionFont->LayOut(texts.caption, static_cast<float>(canvas.Width())), layout.margin,
                      layout.margin, kInk);
    const float contentTop = layout.margin * 2 + static_cast<float>(captionFont->LineSkip());
    figuresFont->Draw(canvas, figuresFont->LayOut(texts.figures, layout.figuresWidth), layout.figuresLeft, contentTop,
                      kInk);

    // The picture with its one-line legend right under it, both above the button.
    const float lineSkip = static_cast<float>(figuresFont->LineSkip());
    // Worked upwards from the button: one margin, the legend's line, half a margin. With the
    // button at 999, a margin of 45 and a line skip of 24 the picture may reach down to 907.5.
    const float pictureBottom = static_cast<float>(layout.button.y) - layout.margin - lineSkip - layout.margin / 2;
    const PictureBox box{layout.margin, contentTop, layout.pictureWidth, pictureBottom - contentTop};
    const CheckPicture picture = LayOutCheckPicture(figures, screen, box);
    DrawPicture(canvas, picture);
    // The legend is placed by the outline that was actually laid out, not by the box offered to
    // it, so it follows the picture.
    const std::u32string legend = CodePoints(FormatPictureLegend(picture.magnification, texts.chinese));
    figuresFont->Draw(canvas, figuresFont->LayOut(legend, layout.pictureWidth), picture.outline.left,
                      picture.outline.top + picture.outline.height + layout.margin / 2, kInk);

    canvas.DrawRectOutline(layout.button, kInk);
    const float okWidth = captionFont->Measure(texts.ok);
    captionFont->Draw(canvas, captionFont->LayOut(texts.ok, static_cast<float>(layout.button.w)),
                      layout.button.x + (layout.button.w - okWidth) / 2,
                      layout.button.y + (layout.button.h - captionFont->LineSkip()) / 2.0f, kInk);
}

// The right and bottom edges are outside: a button at x = 900, 120 wide, takes 900 to 1019.
bool Inside(const SDL_Rect& rect, PixelPoint point) {
    return point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
}

bool ClosesResult(const SDL_Event& event) {
    return AsksToEnd(event) || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE);
}

}  // namespace

void ShowCheckResult(FullScreenWindow& window, const CheckFigures& figures, const CheckScreen& screen, bool chinese,
                     const StopSignals& signals) {
    const ResultTexts texts{CodePoints(CheckReportCaption(chinese)), CodePoints(CheckReportOkText(chinese)),
                            WithoutCarriageReturns(CodePoints(FormatCheckReport(figures, screen, chinese))), chinese};
    // The real magnification comes only from the layout, which needs the font, so a legend with 0
    // supplies its wording for the choice of face.
    const std::u32string everything =
        texts.caption + texts.ok + texts.figures + CodePoints(FormatPictureLegend(0, chinese));
    const std::optional<FontFace> face = FindInstructionFace(chinese, everything);

    Canvas canvas(window.Width(), window.Height());
    if (face) DrawResult(canvas, figures, screen, texts, *face);
    window.Show(canvas);
    const ResultLayout layout(window.Width(), window.Height());
    while (!signals.Requested()) {
        SDL_Event event;
        // The timeout lets the loop look at the stop signals again even when no event arrives.
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(StopSignals::kPollInterval.count()))) continue;
        if (ClosesResult(event)) return;
        if (AsksToRepaint(event)) window.Refresh();
        const std::optional<PixelPoint> touch = window.TouchedPixel(event);
        if (touch && Inside(layout.button, *touch)) return;
    }
}
