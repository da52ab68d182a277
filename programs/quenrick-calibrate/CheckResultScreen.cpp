/*
 * Shows a finished check: it gathers the texts, finds one face for all of them, paints everything
 * once into a canvas and then waits for an event that closes the screen. The painting and the
 * event loop each build a ResultLayout from the same width and height, so the button that is drawn
 * and the one tested for touches are the same rectangle. The picture is laid out in coordinates of
 * its own and moved to its place while it is drawn. When no face is found the canvas is shown
 * unpainted, and the loop runs all the same.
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
// Line feeds stay in: FiguresFont counts them to tell whether a line was wrapped.
std::u32string WithoutCarriageReturns(std::u32string text) {
    std::erase(text, U'\r');
    return text;
}

// The language travels with the finished texts because the picture's legend can be worded only in
// DrawResult, once the magnification is known.
struct ResultTexts {
    std::u32string caption;
    std::u32string ok;
    std::u32string figures;
    BuiltInLanguage language;
};

// The largest size at which every line of the figures fits the column unwrapped.
std::unique_ptr<TextFont> FiguresFont(const FontFace& face, const std::u32string& figures, float columnWidth) {
    std::unique_ptr<TextFont> font;
    // Goes down one pixel at a time from the largest size, so the first size that passes is the
    // largest that fits.
    for (int size = kLargestFiguresEmPixels; size >= kSmallestFiguresEmPixels; --size) {
        font = TextFont::Open(face, size);
        if (!font) return nullptr;
        const std::vector<TextLine> lines = font->LayOut(figures, columnWidth);
        const auto paragraphs = static_cast<size_t>(std::count(figures.begin(), figures.end(), U'\n'));
        // A wrapped line adds to the layout's lines but not to the line feeds. With 12 line feeds,
        // 12 lines pass and a 13th sends the loop on to the next smaller size. The last line of
        // the text counts only if it ends in a line feed too.
        if (lines.size() <= paragraphs) return font;
    }
    // No size passed, so this is the font opened last, at the smallest size, and the caller's
    // layout may wrap its lines.
    return font;
}

Colour ColourOf(PictureColour colour) { return Colour{colour.red, colour.green, colour.blue}; }

// The picture's coordinates are its box's own; the box stands at `origin` on the canvas.
struct Placed {
    TargetCentre origin;
    TargetCentre At(PicturePoint point) const { return TargetCentre{origin.x + point.x, origin.y + point.y}; }
};

// As the Windows result dialog draws it (CheckPictureDrawing): the monitor, the circles, each touch with
// the line from its target, the targets' crosses and their numbers.
void DrawPicture(Canvas& canvas, const CheckPicture& picture, const Placed& at, const TextFont& labelFont) {
    const PictureRect& outline = picture.outline;
    // An outline without width leaves out the whole picture, the marks included.
    if (outline.right <= outline.left) return;
    const TargetCentre topLeft = at.At(PicturePoint{outline.left, outline.top});
    const SDL_Rect monitor{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), outline.right - outline.left,
                           outline.bottom - outline.top};
    canvas.FillRect(monitor, ColourOf(kPictureMonitorFace));
    canvas.DrawRectOutline(monitor, ColourOf(kPictureMonitorEdge), picture.lineWidth);
    // Each kind of figure is drawn for all marks before the next kind starts. Merging these loops
    // would let one mark's circle cover a neighbour's touch or cross where they overlap.
    for (const PictureMark& mark : picture.marks)
        canvas.DrawCircle(at.At(mark.centre), static_cast<float>(picture.limitRadius), ColourOf(kPictureLimitCircle),
                          picture.lineWidth);
    for (const PictureMark& mark : picture.marks) {
        const Colour colour = ColourOf(mark.withinLimit ? kPictureWithinLimit : kPictureBeyondLimit);
        canvas.DrawLine(at.At(mark.centre), at.At(mark.touch), colour, picture.lineWidth);
        canvas.FillCircle(at.At(mark.touch), static_cast<float>(picture.touchRadius), colour);
    }
    const Colour ink = ColourOf(kPictureTarget);
    for (const PictureMark& mark : picture.marks) {
        const TargetCentre centre = at.At(mark.centre);
        // The reach goes to both sides of the centre: with a reach of 4 and the centre at x = 50
        // the arm runs from 46 to 54, nine pixels, as both ends are drawn.
        const auto reach = static_cast<float>(picture.crossReach);
        canvas.DrawLine({centre.x - reach, centre.y}, {centre.x + reach, centre.y}, ink, picture.lineWidth);
        canvas.DrawLine({centre.x, centre.y - reach}, {centre.x, centre.y + reach}, ink, picture.lineWidth);
        // The number ends at its anchor on the left, starts there on the right; centred on its height.
        const std::u32string number = CodePoints(std::to_wstring(mark.target));
        const TargetCentre anchor = at.At(mark.labelAnchor);
        // With the anchor at x = 100 and a number 24 pixels wide, the text starts at 76 when the
        // label is on the left and at 100 otherwise.
        const float left = mark.labelLeft ? anchor.x - labelFont.Measure(number) : anchor.x;
        labelFont.Draw(canvas, labelFont.LayOut(number, static_cast<float>(canvas.Width())), left,
                       anchor.y - labelFont.LineSkip() / 2.0f, ink);
    }
}

// The bottom of what the picture draws: its outline, or a circle or touch that reaches below it.
int LowestDrawn(const CheckPicture& picture) {
    // Measured in the picture's own coordinates, so the caller adds the top of the content. An
    // outline ending at 200 with a target at y = 190 and a limit radius of 15 gives 205.
    int lowest = picture.outline.bottom;
    for (const PictureMark& mark : picture.marks) {
        lowest = std::max({lowest, mark.centre.y + picture.limitRadius, mark.touch.y + picture.touchRadius});
    }
    return lowest;
}

// Members are initialised in the order they are declared, so margin has to stay before button, and
// figuresLeft before figuresWidth, as their initialisers read the earlier ones. On 1920 x 1080 the
// margin is 45, the button stands at (900, 999), the figures start at 960 and are 915 wide, and
// the picture is 819 wide, from 45 to 864.
class ResultLayout {
public:
    ResultLayout(int width, int height)
        : margin(static_cast<float>(height / kMarginDivisor)), button{(width - kButtonWidth) / 2,
                                                                      height - static_cast<int>(margin) - kButtonHeight,
                                                                      kButtonWidth, kButtonHeight},
          figuresLeft(width * kFiguresColumnShare), figuresWidth(width - figuresLeft - margin),
          pictureWidth(width * kPictureColumnShare - margin) {}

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
    // The background is filled by now, so a font that does not open leaves a plain screen.
    if (!captionFont || !figuresFont) return;

    captionFont->Draw(canvas, captionFont->LayOut(texts.caption, static_cast<float>(canvas.Width())), layout.margin,
                      layout.margin, kInk);
    // The figures and the picture share this top edge: a margin, one caption line and another
    // margin. A margin of 45 and a line of 40 pixels give 130.
    const float contentTop = layout.margin * 2 + static_cast<float>(captionFont->LineSkip());
    figuresFont->Draw(canvas, figuresFont->LayOut(texts.figures, layout.figuresWidth), layout.figuresLeft, contentTop,
                      kInk);

    // The picture with its one-line legend right under it, both above the button.
    const float lineSkip = static_cast<float>(figuresFont->LineSkip());
    // Works upwards from the button, keeping a margin, one legend line and half a margin free.
    // With the button at 999, a margin of 45 and a line of 20 this is 911.5, which leaves the
    // picture 781 pixels below a top of 130.
    const float pictureBottom = static_cast<float>(layout.button.y) - layout.margin - lineSkip - layout.margin / 2;
    const CheckPicture picture = LayOutCheckPicture(figures, screen, static_cast<int>(layout.pictureWidth),
                                                    static_cast<int>(pictureBottom - contentTop));
    DrawPicture(canvas, picture, Placed{{layout.margin, contentTop}}, *figuresFont);
    const std::u32string legend = CodePoints(FormatPictureLegend(picture.magnification, texts.language));
    figuresFont->Draw(canvas, figuresFont->LayOut(legend, layout.pictureWidth), layout.margin,
                      contentTop + LowestDrawn(picture) + layout.margin / 2, kInk);

    canvas.DrawRectOutline(layout.button, kInk);
    const float okWidth = captionFont->Measure(texts.ok);
    captionFont->Draw(canvas, captionFont->LayOut(texts.ok, static_cast<float>(layout.button.w)),
                      layout.button.x + (layout.button.w - okWidth) / 2,
                      layout.button.y + (layout.button.h - captionFont->LineSkip()) / 2.0f, kInk);
}

// The right and bottom edges lie outside: a button at x = 900 with a width of 120 takes 900 to
// 1019.
bool Inside(const SDL_Rect& rect, PixelPoint point) {
    return point.x >= rect.x && point.x < rect.x + rect.w && point.y >= rect.y && point.y < rect.y + rect.h;
}

// Space is accepted here in addition to what AsksToEnd answers to, which is the only test the run
// of the targets makes.
bool ClosesResult(const SDL_Event& event) {
    return AsksToEnd(event) || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_SPACE);
}

}  // namespace

void ShowCheckResult(FullScreenWindow& window, const CheckFigures& figures, const CheckScreen& screen,
                     BuiltInLanguage language, const StopSignals& signals) {
    const ResultTexts texts{CodePoints(language.Text(TextId::CheckResultCaption)),
                            CodePoints(language.Text(TextId::OkButton)),
                            WithoutCarriageReturns(CodePoints(FormatCheckReport(figures, screen, language))), language};
    // The face is chosen for all texts together. The legend goes in with a magnification of 0,
    // because the real one depends on the picture's height, and that on the line height of a font
    // already opened.
    const std::u32string everything =
        texts.caption + texts.ok + texts.figures + CodePoints(FormatPictureLegend(0, language));
    const std::optional<FontFace> face = FindInstructionFace(language, everything);

    Canvas canvas(window.Width(), window.Height());
    if (face) DrawResult(canvas, figures, screen, texts, *face);
    window.Show(canvas);
    const ResultLayout layout(window.Width(), window.Height());
    while (!signals.Requested()) {
        SDL_Event event;
        // The wait is limited so that a stop signal is noticed even when no event arrives.
        if (!SDL_WaitEventTimeout(&event, static_cast<int>(StopSignals::kPollInterval.count()))) continue;
        if (ClosesResult(event)) return;
        if (AsksToRepaint(event)) window.Refresh();
        const std::optional<PixelPoint> touch = window.TouchedPixel(event);
        if (touch && Inside(layout.button, *touch)) return;
    }
}
