// The calibration's instructions in Chinese under LANG=zh_CN.UTF-8, drawn with a face that has the
// characters: the instruction area differs from the English one, and from the same text drawn by a system
// whose fonts have no Chinese (there the font's missing-glyph boxes stand in for the characters).
#include "calibrate_demo.h"
#include "calibration_ink.h"
#include "harness/doctest_printing.h"
#include "harness/png_file.h"
#include "harness/program_under_test.h"
#include "scratch_folder.h"
#include "x_server.h"

#include <doctest/doctest.h>
#include <fontconfig/fontconfig.h>
#include <fstream>
#include <string>

namespace {

constexpr int kSamePixelsAtMost = 0;

// The instruction area: from a quarter of the width and a third of the height, down to the middle.
const PixelBox kInstructionArea{e2e::kCalibrateScreenWidth / 4 - 2, e2e::kCalibrateScreenHeight / 3 - 2,
                                e2e::kCalibrateScreenWidth - 1, e2e::kCalibrateScreenHeight / 2};

// The folder of a face that has no Chinese (the Latin faces the instructions' family maps to).
std::filesystem::path LatinFontFolder() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Serif"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::filesystem::path folder;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        folder = std::filesystem::path(reinterpret_cast<const char*>(file)).parent_path();
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcFini();
    return folder;
}

// A fontconfig set-up that knows only that folder.
std::filesystem::path LatinOnlyConfiguration(const e2e::ScratchFolder& folder) {
    const std::filesystem::path file = folder.Path() / "fonts.conf";
    std::ofstream(file) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                        << "  <dir>" << LatinFontFolder().string() << "</dir>\n"
                        << "  <cachedir>" << (folder.Path() / "cache").string() << "</cachedir>\n</fontconfig>\n";
    return file;
}

struct Shown {
    e2e::Bitmap screen;
    std::string errors;
};

// Target 1 with its instructions, in the language and with the fonts the environment gives.
Shown FirstScreen(const std::map<std::string, std::optional<std::string>>& environment) {
    const e2e::XServer server = e2e::XServer::StartXvfb(e2e::kCalibrateScreenWidth, e2e::kCalibrateScreenHeight);
    const e2e::XDisplay display(server.Display());
    e2e::CalibrateDemo demo(e2e::ProgramUnderTest(), server.Display(), {{}, environment});
    const std::optional<e2e::Bitmap> shown =
        e2e::WaitForTarget(display, e2e::WholeScreen(display), e2e::kFirstTarget, e2e::kCalibrateShowTimeout);
    REQUIRE(shown.has_value());
    display.TypeKey("Escape");
    demo.Process().WaitForExit(e2e::kCalibrateShowTimeout);
    return Shown{*shown, demo.StandardError()};
}

int DifferingPixels(const e2e::Bitmap& one, const e2e::Bitmap& other, const PixelBox& area) {
    int differing = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) differing += one.Pixel(x, y) == other.Pixel(x, y) ? 0 : 1;
    }
    return differing;
}

}  // namespace

TEST_CASE("Chinese instructions: drawn with a face that has the characters, not as missing-glyph boxes") {
    const e2e::ScratchFolder folder;
    const Shown english = FirstScreen({});
    const Shown chinese = FirstScreen({{"LANG", "zh_CN.UTF-8"}});
    const Shown boxes =
        FirstScreen({{"LANG", "zh_CN.UTF-8"}, {"FONTCONFIG_FILE", LatinOnlyConfiguration(folder).string()}});
    e2e::SavePng(chinese.screen, "linux-calibration-chinese-target-1.png");
    e2e::SavePng(boxes.screen, "linux-calibration-chinese-without-chinese-fonts.png");

    const std::optional<InkExtent> chineseInk = FindInk(chinese.screen, kInstructionArea, {});
    REQUIRE(chineseInk.has_value());
    CHECK(DifferingPixels(chinese.screen, english.screen, kInstructionArea) > kSamePixelsAtMost);
    CHECK(DifferingPixels(chinese.screen, boxes.screen, kInstructionArea) > kSamePixelsAtMost);
    CHECK(chinese.errors == "");
    // Without a face for the characters the program says so, and its screen is the reference for boxes.
    CHECK(boxes.errors.find("no installed font shows every character") != std::string::npos);
}
