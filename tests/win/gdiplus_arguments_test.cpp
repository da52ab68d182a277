// The calibration drawing's GDI+ calls as GDI+ receives them: the program's binding is filled from the
// tests' recording gdiplus.dll instead of the system's, and the first calls of a paint pass must bring their
// float arguments intact.

#include "GdiplusDrawing.h"
#include "GdiplusFunctions.h"
#include "recording_gdiplus/recorded_gdiplus_calls.h"

#include <windows.h>
#include <doctest/doctest.h>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Beside the test, in a folder of its own, so that nothing loads it by its name by chance.
constexpr wchar_t kRecordingDll[] = L"recording-gdiplus\\gdiplus.dll";

std::filesystem::path RecordingDllPath() {
    wchar_t self[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    return std::filesystem::path(std::wstring(self, length)).parent_path() / kRecordingDll;
}

std::vector<RecordedGdiplusCall> RecordedCalls(HMODULE recording) {
    const auto calls = reinterpret_cast<RecordedGdiplusCallsFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(recording, kRecordedGdiplusCallsExport)));
    const bool exported = calls != nullptr;
    REQUIRE(exported);
    size_t count = 0;
    const RecordedGdiplusCall* first = calls(&count);
    return std::vector<RecordedGdiplusCall>(first, first + count);
}

// The float arguments of the `ordinal`-th call (0: the first) of `name`; empty when there was none.
std::vector<float> FloatsOf(const std::vector<RecordedGdiplusCall>& calls, const std::string& name, int ordinal = 0) {
    for (const RecordedGdiplusCall& call : calls) {
        if (name != call.name || ordinal-- > 0) continue;
        return std::vector<float>(call.floats, call.floats + call.floatCount);
    }
    return {};
}

}  // namespace

TEST_CASE("the first GDI+ calls of a paint pass get their float arguments: font size, pen width, the target") {
    HMODULE recording = ::LoadLibraryW(RecordingDllPath().c_str());
    REQUIRE(recording != nullptr);
    GdiplusFunctions gdiplus;
    REQUIRE(BindGdiplusFunctions(recording, gdiplus));
    HDC dc = ::CreateCompatibleDC(nullptr);
    REQUIRE(dc != nullptr);

    // A paint pass showing target 1 of a 1024 x 768 screen, whose centre lies on fractional coordinates.
    constexpr float x = 102.4f;
    constexpr float y = 76.8f;
    DrawInstructionTextWith(gdiplus, dc, 1024, 768, L"Touch the centre of the target.");
    DrawTargetWith(gdiplus, dc, TargetCentre{x, y});
    ::DeleteDC(dc);

    const std::vector<RecordedGdiplusCall> calls = RecordedCalls(recording);
    std::string order;
    for (const RecordedGdiplusCall& call : calls) order += std::string(call.name) + " ";
    CAPTURE(order);
    CHECK(FloatsOf(calls, "GdipCreateFont") == std::vector<float>{20.0f});
    CHECK(FloatsOf(calls, "GdipCreatePen1") == std::vector<float>{1.0f});
    CHECK(FloatsOf(calls, "GdipDrawLine", 0) == std::vector<float>{x - 40.0f, y, x + 40.0f, y});
    CHECK(FloatsOf(calls, "GdipDrawLine", 1) == std::vector<float>{x, y - 40.0f, x, y + 40.0f});
    CHECK(FloatsOf(calls, "GdipDrawEllipse", 0) == std::vector<float>{x - 20.0f, y - 20.0f, 40.0f, 40.0f});
    CHECK(FloatsOf(calls, "GdipDrawEllipse", 1) == std::vector<float>{x - 40.0f, y - 40.0f, 80.0f, 80.0f});
}

TEST_CASE("a gdiplus.dll that lacks one of the functions is not bound") {
    GdiplusFunctions gdiplus;
    CHECK_FALSE(BindGdiplusFunctions(::GetModuleHandleW(L"kernel32.dll"), gdiplus));
}
