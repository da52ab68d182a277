// The instructions are drawn in a family that GDI+ looks up by name and does not replace when it is
// missing: without it the calibration screen shows no text at all. The family must exist on every
// machine the tool runs on, including the test prefix, where a metric twin answers to the name.

#include "calibration_gdiplus_session.h"

#include <doctest/doctest.h>
#include <string>

namespace {

constexpr const wchar_t* kInstructionFamily = L"Times New Roman";
constexpr const wchar_t* kMissingFamily = L"Quenrick Missing Face";

std::string Utf8(const wchar_t* text) {
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 1) return {};
    std::string converted(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, converted.data(), bytes, nullptr, nullptr);
    converted.pop_back();  // the terminating zero
    return converted;
}

}  // namespace

TEST_CASE("GDI+ makes the instruction family from its name, and refuses a name no font has") {
    const GdiplusSession gdiplus;
    REQUIRE(gdiplus.Started());

    const Gdiplus::FontFamily instructionFamily(kInstructionFamily);
    REQUIRE(instructionFamily.GetLastStatus() == Gdiplus::Ok);
    wchar_t face[LF_FACESIZE] = {};
    REQUIRE(instructionFamily.GetFamilyName(face) == Gdiplus::Ok);
    CHECK(face[0] != L'\0');
    MESSAGE("GDI+ answers \"Times New Roman\" with the family \"" << Utf8(face) << "\"");

    // Only an installed face is found, so the success above is not a lookup that accepts any name.
    const Gdiplus::FontFamily missingFamily(kMissingFamily);
    CHECK(missingFamily.GetLastStatus() == Gdiplus::FontFamilyNotFound);
}
