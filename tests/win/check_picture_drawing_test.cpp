// The check's picture drawn with GDI onto a bitmap, into a box that does not start at the bitmap's corner,
// as the result dialog's picture control is drawn: the monitor, each touch in its verdict's colour, the
// targets, nothing outside the box, and the context left as it was found. The drawing is kept under
// <build>/screenshots for people to look at.

#include "CheckPicture.h"
#include "CheckPictureDrawing.h"
#include "TouchCheck.h"
#include "calibration_canvas.h"
#include "calibration_ink.h"
#include "harness/png_file.h"

#include <doctest/doctest.h>
#include <vector>

namespace {

constexpr COLORREF kCanvasBackground = RGB(40, 80, 120);
constexpr int kCanvasWidth = 460;
constexpr int kCanvasHeight = 260;
constexpr RECT kBox{30, 40, 430, 240};
constexpr CheckScreen kScreen{1024, 768, 271, 203};
// A digit of the dialog's font lies within this many pixels of its anchor, across and up or down.
constexpr int kDigitRoom = 8;

bool IsGreen(e2e::Rgb pixel) { return pixel.green > 100 && pixel.red < 60 && pixel.blue < 60; }
bool IsRed(e2e::Rgb pixel) { return pixel.red > 150 && pixel.green < 60 && pixel.blue < 60; }
bool IsWhite(e2e::Rgb pixel) { return pixel.red == 255 && pixel.green == 255 && pixel.blue == 255; }

// The figures of a check on `screen` whose touch i landed `offsets[i]` from target i + 1.
CheckFigures FiguresOf(const CheckScreen& screen, const std::vector<PixelPoint>& offsets) {
    TouchCheck check(screen);
    for (size_t i = 0; i < offsets.size(); ++i) {
        const PixelPoint target = CheckTargetPixel(static_cast<int>(i) + 1, screen.widthPx, screen.heightPx);
        check.Touch(PixelPoint{target.x + offsets[i].x, target.y + offsets[i].y});
    }
    REQUIRE(check.Finished());
    return check.Figures();
}

// Targets 1, 3 and 5 within the limit, 2 and 4 beyond it (12.8 px).
CheckFigures MixedFigures() { return FiguresOf(kScreen, {{5, 0}, {14, 0}, {0, -6}, {-10, -10}, {3, 4}}); }

struct DcSettings {
    HGDIOBJ pen;
    HGDIOBJ brush;
    HGDIOBJ font;
    COLORREF textColour;
    int backgroundMode;

    static DcSettings Of(HDC dc) {
        return DcSettings{::GetCurrentObject(dc, OBJ_PEN), ::GetCurrentObject(dc, OBJ_BRUSH),
                          ::GetCurrentObject(dc, OBJ_FONT), ::GetTextColor(dc), ::GetBkMode(dc)};
    }
};

}  // namespace

TEST_CASE("the picture lands in its box: monitor, touches in their verdict's colour, targets, numbers") {
    Canvas canvas(kCanvasWidth, kCanvasHeight, kCanvasBackground);
    const int boxWidth = kBox.right - kBox.left;
    const int boxHeight = kBox.bottom - kBox.top;
    const CheckPicture picture = LayOutCheckPicture(MixedFigures(), kScreen, boxWidth, boxHeight);
    REQUIRE(picture.marks.size() == kCheckTargetCount);

    const DcSettings before = DcSettings::Of(canvas.Dc());
    const HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    DrawCheckPicture(canvas.Dc(), kBox, picture, font);
    const e2e::Bitmap image = canvas.Capture();
    e2e::SavePng(image, "screenshots/check-picture-drawing.png");

    SUBCASE("the context is left as it was found") {
        const DcSettings after = DcSettings::Of(canvas.Dc());
        CHECK(after.pen == before.pen);
        CHECK(after.brush == before.brush);
        CHECK(after.font == before.font);
        CHECK(after.textColour == before.textColour);
        CHECK(after.backgroundMode == before.backgroundMode);
    }
    SUBCASE("nothing outside the box") {
        const PixelBox all{0, 0, kCanvasWidth - 1, kCanvasHeight - 1};
        CHECK(StrayPixels(image, RgbOf(kCanvasBackground), all, [](int x, int y) {
                  return x >= kBox.left && x < kBox.right && y >= kBox.top && y < kBox.bottom;
              }) == "");
    }
    SUBCASE("the box in the dialog's colour, the monitor white within its edge") {
        CHECK(image.Pixel(kBox.left, kBox.top) == RgbOf(::GetSysColor(COLOR_BTNFACE)));
        CHECK(image.Pixel(kBox.right - 1, kBox.bottom - 1) == RgbOf(::GetSysColor(COLOR_BTNFACE)));
        const PictureRect& outline = picture.outline;
        const int middleY = kBox.top + (outline.top + outline.bottom) / 2;
        const int middleX = kBox.left + (outline.left + outline.right) / 2;
        CHECK_FALSE(IsWhite(image.Pixel(kBox.left + outline.left, middleY)));
        CHECK_FALSE(IsWhite(image.Pixel(kBox.left + outline.right - 1, middleY)));
        CHECK_FALSE(IsWhite(image.Pixel(middleX, kBox.top + outline.top)));
        CHECK(IsWhite(image.Pixel(kBox.left + outline.left + 2, middleY)));
    }
    SUBCASE("each touch where the layout puts it, green within the limit and red beyond") {
        for (const PictureMark& mark : picture.marks) {
            CAPTURE(mark.target);
            const e2e::Rgb touch = image.Pixel(kBox.left + mark.touch.x, kBox.top + mark.touch.y);
            CHECK(IsGreen(touch) == mark.withinLimit);
            CHECK(IsRed(touch) == !mark.withinLimit);
            // The target's cross is drawn over its line, in black.
            CHECK(IsInk(image.Pixel(kBox.left + mark.centre.x - picture.crossReach, kBox.top + mark.centre.y)));
            CHECK(IsInk(image.Pixel(kBox.left + mark.centre.x, kBox.top + mark.centre.y + picture.crossReach)));
            // Its number beside it, level with it, within the monitor.
            const int anchorX = kBox.left + mark.labelAnchor.x;
            const int anchorY = kBox.top + mark.labelAnchor.y;
            const PixelBox number =
                mark.labelLeft ? PixelBox{anchorX - kDigitRoom, anchorY - kDigitRoom, anchorX, anchorY + kDigitRoom}
                               : PixelBox{anchorX, anchorY - kDigitRoom, anchorX + kDigitRoom, anchorY + kDigitRoom};
            const bool numbered = FindInk(image, number, {}).has_value();
            CHECK(numbered);
        }
    }
}

TEST_CASE("touches exactly on the limit are drawn green, as the verdict calls them Good") {
    // 3000 x 4000: "Good" up to exactly 50 px, which 30 across and 40 down reach exactly.
    constexpr CheckScreen onLimitScreen{3000, 4000, 0, 0};
    const CheckFigures figures = FiguresOf(onLimitScreen, std::vector<PixelPoint>(kCheckTargetCount, {30, 40}));
    REQUIRE(figures.good);
    Canvas canvas(kCanvasWidth, kCanvasHeight, kCanvasBackground);
    const CheckPicture picture =
        LayOutCheckPicture(figures, onLimitScreen, kBox.right - kBox.left, kBox.bottom - kBox.top);
    REQUIRE(picture.marks.size() == kCheckTargetCount);
    DrawCheckPicture(canvas.Dc(), kBox, picture, static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    const e2e::Bitmap image = canvas.Capture();
    for (const PictureMark& mark : picture.marks) {
        CAPTURE(mark.target);
        CHECK(IsGreen(image.Pixel(kBox.left + mark.touch.x, kBox.top + mark.touch.y)));
    }
}

TEST_CASE("an empty picture fills its box with the dialog's colour and draws nothing else") {
    Canvas canvas(kCanvasWidth, kCanvasHeight, kCanvasBackground);
    DrawCheckPicture(canvas.Dc(), kBox, CheckPicture{}, nullptr);
    const e2e::Bitmap image = canvas.Capture();
    const e2e::Rgb face = RgbOf(::GetSysColor(COLOR_BTNFACE));
    CHECK(StrayPixels(image, face, PixelBox{kBox.left, kBox.top, kBox.right - 1, kBox.bottom - 1},
                      [](int, int) { return false; }) == "");
}
